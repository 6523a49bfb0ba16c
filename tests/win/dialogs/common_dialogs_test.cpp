/*
 * Drives the file, colour, font and print dialogs as a user would and checks the structures they
 * fill in. The dialog calls return only when the dialog closes, so a test first queues its keys
 * and clicks with WhenIdle or Steps and then makes the call. The queued steps find the dialog as
 * the active window, note what it shows and close it; the checks on the results come after the
 * call. Message boxes are answered from a script set beforehand, and teardown fails the test if an
 * unexpected one came up. Each test gets a fresh folder with a few files.
 */
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/common_dialogs.h"
#include "platform/win/gdi/device_caps.h"
#include "platform/win/kernel/global_memory.h"
#include "tests/win/dialogs/dialogs_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace wd::test {
namespace {

namespace fs = std::filesystem;

class CommonDialogs : public DialogsTest {
protected:
    void SetUp() override {
        DialogsTest::SetUp();
        WdResetMessageBoxScript();
        // mkdtemp writes the name it chose over the X's, so the pattern has to be a writable array
        // and not a pointer to a literal.
        char pattern[] = "/tmp/wd_dialogs_XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_folder = pattern;
        for (const char* name : {"a.wdd", "b.wdd", "notes.txt", "sub/c.wdd"}) {
            // For "sub/c.wdd" this makes the subfolder; for the other names the folder is there
            // already and nothing happens.
            fs::create_directories(fs::path(m_folder + "/" + name).parent_path());
            std::ofstream(m_folder + "/" + name) << "x";
        }
        m_frame = CreateTop("Frame");
        SetActiveWindow(m_frame);
        Pump();
    }
    void TearDown() override {
        // Has to be read before the reset below, which clears the record for the next test.
        EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
        WdResetMessageBoxScript();
        fs::remove_all(m_folder);
        DialogsTest::TearDown();
    }
    // Fills in a request whose pointers lead into the fixture, so they stay good for the whole
    // test. It also empties m_file: a result has to be checked before the next request is made.
    OPENFILENAMEA Ofn(DWORD flags) {
        OPENFILENAMEA ofn{};
        ofn.lStructSize = sizeof ofn;
        ofn.hwndOwner = m_frame;
        // Pairs of a label and a pattern, each ended by a null; the literal's own closing null
        // ends the list. The filter index counts from 1, so 1 is the designs.
        ofn.lpstrFilter = "Designs (*.wdd)\0*.wdd\0All files (*.*)\0*.*\0";
        ofn.nFilterIndex = 1;
        ofn.lpstrFile = m_file;
        ofn.nMaxFile = sizeof m_file;
        ofn.lpstrInitialDir = m_folder.c_str();
        ofn.lpstrDefExt = "wdd";
        ofn.Flags = flags;
        m_file[0] = '\0';
        return ofn;
    }
    // An open dialog is the active window, so inside a queued step this is the dialog under test.
    static HWND Current() { return GetActiveWindow(); }
    static std::string ItemTextOf(int id) {
        char text[128];
        GetDlgItemTextA(Current(), id, text, sizeof text);
        return text;
    }
    static int Count(int id) {
        return static_cast<int>(SendDlgItemMessageA(Current(), id, LB_GETCOUNT, 0, 0));
    }
    // Clicks the list item of a list box control of the dialog that shows.
    void ClickItem(int id, int index, bool twice = false) {
        HWND list = GetDlgItem(Current(), id);
        RECT r;
        SendMessageA(list, LB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
        Click(list, r.left + 5, (r.top + r.bottom) / 2);
        if (twice)
            Click(list, r.left + 5, (r.top + r.bottom) / 2);
    }

    std::string m_folder;
    HWND m_frame = nullptr;
    char m_file[260] = {};
};

TEST_F(CommonDialogs, OpenChoosesAFileByTypingAndByClicking) {
    OPENFILENAMEA ofn = Ofn(OFN_FILEMUSTEXIST | OFN_HIDEREADONLY);
    // The -1 is a count no list can give, so a step that did not run cannot pass for an empty
    // list.
    int files = -1, folders = -1;
    WhenIdle([&] {
        files = Count(lst1);
        folders = Count(lst2);
        Type("b");
        Key(VK_RETURN); // the default extension completes the name
    });
    ASSERT_TRUE(GetOpenFileNameA(&ofn));
    EXPECT_EQ(files, 2) << "only the designs show";
    EXPECT_EQ(folders, 2) << "the parent and sub";
    EXPECT_EQ(std::string(m_file), m_folder + "/b.wdd");
    // The offsets count characters from the start of the full path: one past the folder and its
    // slash for the name, and just past the dot for the extension.
    EXPECT_EQ(ofn.nFileOffset, m_folder.size() + 1);
    EXPECT_STREQ(m_file + ofn.nFileExtension, "wdd");

    ofn = Ofn(OFN_FILEMUSTEXIST | OFN_HIDEREADONLY);
    Steps({
        [&] { ClickItem(lst1, 0); }, // a.wdd, sorted first
        [&] { Click(GetDlgItem(Current(), IDOK), 10, 10); },
    });
    ASSERT_TRUE(GetOpenFileNameA(&ofn));
    EXPECT_EQ(std::string(m_file), m_folder + "/a.wdd");

    // Into the subfolder by a double click, and a double click on the file there.
    ofn = Ofn(OFN_FILEMUSTEXIST | OFN_HIDEREADONLY);
    // In the folder list entry 0 is the parent and 1 is "sub". The file list has to be filled anew
    // before its only entry can be clicked, hence two steps.
    Steps({
        [&] { ClickItem(lst2, 1, true); },
        [&] {
            EXPECT_EQ(Count(lst1), 1);
            ClickItem(lst1, 0, true);
        },
    });
    ASSERT_TRUE(GetOpenFileNameA(&ofn));
    EXPECT_EQ(std::string(m_file), m_folder + "/sub/c.wdd");
}

TEST_F(CommonDialogs, OpenRefusesMissingFilesAndCancels) {
    OPENFILENAMEA ofn = Ofn(OFN_FILEMUSTEXIST);
    // The answer for the "File not found" box has to be in place before the dialog runs.
    WdScriptMessageBoxAnswers({IDOK});
    Steps({
        [&] {
            Type("missing.wdd");
            Key(VK_RETURN); // "File not found", and the dialog stays
        },
        [&] {
            EXPECT_TRUE(IsWindowVisible(Current()));
            Key(VK_ESCAPE);
        },
    });
    EXPECT_FALSE(GetOpenFileNameA(&ofn));
    // A cancelled dialog and a failed one both answer FALSE; only the extended error, 0 here,
    // tells them apart.
    EXPECT_EQ(CommDlgExtendedError(), 0u) << "cancel is no error";
    ASSERT_EQ(WdShownMessageBoxes().size(), 1u);
    EXPECT_NE(WdShownMessageBoxes()[0].text.find("File not found"), std::string::npos);

    // Another filter shows the other files; a pattern typed filters too.
    ofn = Ofn(0);
    int all = -1, typed = -1;
    Steps({
        [&] {
            HWND types = GetDlgItem(Current(), cmb1);
            SetFocus(types);
            Key(VK_DOWN); // All files
        },
        [&] {
            all = Count(lst1);
            SetFocus(GetDlgItem(Current(), edt1));
            Type("*.txt");
            Key(VK_RETURN);
        },
        [&] {
            typed = Count(lst1);
            Key(VK_ESCAPE);
        },
    });
    EXPECT_FALSE(GetOpenFileNameA(&ofn));
    // All files are a.wdd, b.wdd and notes.txt; c.wdd is in the subfolder and does not count.
    EXPECT_EQ(all, 3);
    EXPECT_EQ(typed, 1);
    // The filter the user chose is written back even when the dialog is cancelled.
    EXPECT_EQ(ofn.nFilterIndex, 2u);
}

TEST_F(CommonDialogs, SaveAsksBeforeReplacingAndReportsAShortBuffer) {
    OPENFILENAMEA ofn = Ofn(OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY);
    WdScriptMessageBoxAnswers({IDNO});
    Steps({
        [&] {
            Type("a");
            Key(VK_RETURN); // a.wdd exists: not replaced
        },
        [&] {
            // After the No the dialog is still open with the old name in it; selecting that name
            // lets the typing replace it.
            SendDlgItemMessageA(Current(), edt1, EM_SETSEL, 0, -1);
            Type("new");
            Key(VK_RETURN);
        },
    });
    ASSERT_TRUE(GetSaveFileNameA(&ofn));
    EXPECT_EQ(std::string(m_file), m_folder + "/new.wdd");
    ASSERT_EQ(WdShownMessageBoxes().size(), 1u);
    EXPECT_EQ(WdShownMessageBoxes()[0].type & MB_TYPEMASK, static_cast<UINT>(MB_YESNO));

    ofn = Ofn(0);
    // Eight bytes cannot hold the folder's path and the name, so the call fails after the choice
    // is made.
    ofn.nMaxFile = 8;
    WhenIdle([&] {
        Type("long_name");
        Key(VK_RETURN);
    });
    EXPECT_FALSE(GetSaveFileNameA(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(FNERR_BUFFERTOOSMALL));
    // A wrong structure size is refused before a dialog shows, so no step is queued for this call.
    ofn.lStructSize = 3;
    EXPECT_FALSE(GetOpenFileNameA(&ofn));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_STRUCTSIZE));
}

// The hook is a plain function and cannot capture, so it leaves what it saw in a global for the
// test.
OPENFILENAMEA* g_hookSaw = nullptr;
UINT_PTR CALLBACK FileHook(HWND dialog, UINT message, WPARAM, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        g_hookSaw = reinterpret_cast<OPENFILENAMEA*>(lParam);
        SetDlgItemTextA(dialog, edt1, "b.wdd"); // the hook may preset what shows
    }
    // Zero leaves the message to the dialog's own handling.
    return 0;
}

TEST_F(CommonDialogs, TheHookSeesTheDialogFirst) {
    OPENFILENAMEA ofn = Ofn(OFN_ENABLEHOOK | OFN_FILEMUSTEXIST);
    ofn.lpfnHook = FileHook;
    ofn.lpstrTitle = "Pick a design";
    std::string title;
    WhenIdle([&] {
        char text[64];
        GetWindowTextA(Current(), text, sizeof text);
        title = text;
        // Nothing is typed: Return accepts the name the hook put there, which proves that the
        // preset text counts as a choice.
        Key(VK_RETURN);
    });
    ASSERT_TRUE(GetOpenFileNameA(&ofn));
    // WM_INITDIALOG carries the caller's own structure, not a copy of it.
    EXPECT_EQ(g_hookSaw, &ofn);
    EXPECT_EQ(title, "Pick a design");
    EXPECT_EQ(std::string(m_file), m_folder + "/b.wdd");
}

TEST_F(CommonDialogs, ColourIsPickedFromTheSwatchesOrMixed) {
    COLORREF custom[16] = {};
    CHOOSECOLORA cc{};
    cc.lStructSize = sizeof cc;
    cc.hwndOwner = m_frame;
    cc.lpCustColors = custom;
    // This flag keeps the dialog from being opened to its mixing half, so the button for that must
    // be disabled.
    cc.Flags = CC_PREVENTFULLOPEN;
    bool mixDisabled = false;
    Steps({
        [&] {
            mixDisabled = !IsWindowEnabled(GetDlgItem(Current(), COLOR_MIX));
            // The basic grid starts under its label: the second row's first swatch is pure red.
            RECT cell{4, 14, 144, 86};
            // The rectangle is in dialog units, whose size in pixels depends on the dialog's font.
            MapDialogRect(Current(), &cell);
            // The grid has 8 columns and 6 rows. A sixteenth of the width is the middle of the
            // first column, and three twelfths of the height is the middle of the second row.
            Click(Current(), cell.left + (cell.right - cell.left) / 16,
                  cell.top + (cell.bottom - cell.top) * 3 / 12);
        },
        [&] { Click(GetDlgItem(Current(), IDOK), 10, 10); },
    });
    ASSERT_TRUE(ChooseColorA(&cc));
    EXPECT_TRUE(mixDisabled);
    EXPECT_EQ(cc.rgbResult, RGB(255, 0, 0));

    // Mixed from its channels, and added to the custom colours.
    cc.Flags = CC_FULLOPEN | CC_RGBINIT;
    // CC_RGBINIT makes the dialog start from this colour, so each of the three channels has to be
    // typed to reach the result.
    cc.rgbResult = RGB(0, 0, 0);
    Steps({
        [&] { Type("10"); }, // the red value has the focus, its text selected
        [&] {
            // Tab selects the text of the next field, so the digits replace the 0 there and are
            // not added to it.
            Key(VK_TAB);
            Type("20");
        },
        [&] {
            Key(VK_TAB);
            Type("30");
        },
        [&] { Click(GetDlgItem(Current(), COLOR_ADD), 10, 10); },
        [&] { Click(GetDlgItem(Current(), IDOK), 10, 10); },
    });
    ASSERT_TRUE(ChooseColorA(&cc));
    EXPECT_EQ(cc.rgbResult, RGB(10, 20, 30));
    // The 16 custom colours belong to the caller, and the dialog writes the added one straight
    // into the first place.
    EXPECT_EQ(custom[0], RGB(10, 20, 30));

    cc.rgbResult = RGB(1, 2, 3);
    WhenIdle([&] { Key(VK_ESCAPE); });
    EXPECT_FALSE(ChooseColorA(&cc));
    EXPECT_EQ(cc.rgbResult, RGB(1, 2, 3)) << "cancel changes nothing";
}

TEST_F(CommonDialogs, FontIsPickedWithStyleSizeAndEffects) {
    LOGFONTA lf{};
    // At 96 dots per inch, 10 points are 10 * 96 / 72 = 13.3 pixels, rounded to 13. The 14 points
    // typed below come to 18.7 and so to the height of -19.
    lf.lfHeight = -13; // 10 points
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "%s", "DejaVu Sans");
    CHOOSEFONTA cf{};
    cf.lStructSize = sizeof cf;
    cf.hwndOwner = m_frame;
    cf.lpLogFont = &lf;
    cf.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS;
    std::string face, size;
    Steps({
        [&] {
            face = ItemTextOf(cmb1);
            size = ItemTextOf(cmb3);
            // Alt with a label's letter moves the focus to the control it names, so the steps do
            // not depend on the tab order.
            KeyWith(VK_MENU, 'Y'); // Font style
            Key(VK_DOWN);
            Key(VK_DOWN);          // Bold
            KeyWith(VK_MENU, 'S'); // Size
            // The cursor goes to the end and two Backspaces remove the "10" before the new size is
            // typed.
            Key(VK_END);
            Key(VK_BACK);
            Key(VK_BACK);
            Type("14");
            KeyWith(VK_MENU, 'U'); // Underline
        },
        [&] { Key(VK_RETURN); },
    });
    ASSERT_TRUE(ChooseFontA(&cf));
    EXPECT_EQ(face, "DejaVu Sans");
    EXPECT_EQ(size, "10");
    EXPECT_STREQ(lf.lfFaceName, "DejaVu Sans");
    EXPECT_EQ(lf.lfWeight, FW_BOLD);
    EXPECT_FALSE(lf.lfItalic);
    EXPECT_TRUE(lf.lfUnderline);
    EXPECT_EQ(lf.lfHeight, -19);
    // The point size is given in tenths of a point: 140 is 14 points.
    EXPECT_EQ(cf.iPointSize, 140);
    EXPECT_TRUE(cf.nFontType & BOLD_FONTTYPE);

    LOGFONTA before = lf;
    WhenIdle([&] { Key(VK_ESCAPE); });
    EXPECT_FALSE(ChooseFontA(&cf));
    // Compares the whole structure byte by byte, so a change to a field not named in this test
    // would show too.
    EXPECT_EQ(std::memcmp(&before, &lf, sizeof lf), 0) << "cancel changes nothing";
}

} // namespace
} // namespace wd::test

namespace wd::test {
namespace {

TEST_F(CommonDialogs, Screenshots) {
    // Makes the step that saves the open dialog and then closes it with Escape, which is why the
    // calls below answer FALSE. The name is captured by value, because the step runs after shoot
    // has returned.
    auto shoot = [&](const char* name) {
        return [this, name] {
            RECT r;
            GetWindowRect(Current(), &r);
            // Eight pixels of the surroundings are kept on each side of the dialog.
            InflateRect(&r, 8, 8);
            EXPECT_TRUE(SaveScreen(r, OutputPath(name)));
            Key(VK_ESCAPE);
        };
    };
    OPENFILENAMEA ofn = Ofn(OFN_HIDEREADONLY);
    WhenIdle(shoot("open_dialog.png"));
    EXPECT_FALSE(GetOpenFileNameA(&ofn));
    LOGFONTA lf{};
    CHOOSEFONTA cf{};
    cf.lStructSize = sizeof cf;
    cf.hwndOwner = m_frame;
    cf.lpLogFont = &lf;
    cf.Flags = CF_SCREENFONTS | CF_EFFECTS;
    WhenIdle(shoot("font_dialog.png"));
    EXPECT_FALSE(ChooseFontA(&cf));
    COLORREF custom[16] = {};
    CHOOSECOLORA cc{};
    cc.lStructSize = sizeof cc;
    cc.hwndOwner = m_frame;
    cc.rgbResult = RGB(255, 0, 0);
    cc.lpCustColors = custom;
    cc.Flags = CC_FULLOPEN | CC_RGBINIT;
    WhenIdle(shoot("colour_dialog.png"));
    EXPECT_FALSE(ChooseColorA(&cc));
}

} // namespace
} // namespace wd::test

namespace wd::test {
namespace {

std::vector<UINT> g_setupHookSaw;
PRINTDLGA* g_setupHookInit = nullptr;
// Notes the structure passed at the start and each change of selection in the printer list;
// notifications of other kinds or from other controls are passed over.
UINT_PTR CALLBACK SetupHook(HWND, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG)
        g_setupHookInit = reinterpret_cast<PRINTDLGA*>(lParam);
    if (message == WM_COMMAND && LOWORD(wParam) == cmb1 && HIWORD(wParam) == CBN_SELCHANGE)
        g_setupHookSaw.push_back(CBN_SELCHANGE);
    return 0;
}

// The names in a DEVNAMES block are found by offsets from the start of the block, so the text is
// copied out before the block is unlocked.
std::string DeviceOf(HGLOBAL names) {
    auto* block = static_cast<const char*>(GlobalLock(names));
    DEVNAMES dn;
    std::memcpy(&dn, block, sizeof dn);
    std::string device = block + dn.wDeviceOffset;
    GlobalUnlock(names);
    return device;
}

SHORT OrientationOf(HGLOBAL mode) {
    SHORT orientation = static_cast<const DEVMODEA*>(GlobalLock(mode))->dmOrientation;
    GlobalUnlock(mode);
    return orientation;
}

TEST_F(CommonDialogs, PrintSetupChoosesPrinterAndOrientationThroughTheHook) {
    PRINTDLGA pd{};
    pd.lStructSize = sizeof pd;
    pd.hwndOwner = m_frame;
    pd.Flags = PD_PRINTSETUP | PD_ENABLESETUPHOOK;
    pd.lpfnSetupHook = SetupHook;
    g_setupHookSaw.clear();
    Steps({
        [&] {
            KeyWith(VK_MENU, 'N'); // the printer list
            // One step down from the first printer, so the test needs at least two of them and
            // expects the second by name.
            Key(VK_DOWN);
            KeyWith(VK_MENU, 'A'); // Landscape
        },
        [&] {
            RECT r;
            GetWindowRect(Current(), &r);
            InflateRect(&r, 8, 8);
            EXPECT_TRUE(SaveScreen(r, OutputPath("print_setup.png")));
            Key(VK_RETURN);
        },
    });
    ASSERT_TRUE(PrintDlgA(&pd));
    EXPECT_EQ(g_setupHookInit, &pd);
    // One key press makes one selection change; filling the list at the start must not show up
    // here as a change by the user.
    EXPECT_EQ(g_setupHookSaw, std::vector<UINT>{CBN_SELCHANGE});
    ASSERT_NE(pd.hDevNames, nullptr);
    ASSERT_NE(pd.hDevMode, nullptr);
    std::vector<std::string> printers = WdPrinterNames();
    ASSERT_GE(printers.size(), 2u);
    EXPECT_EQ(DeviceOf(pd.hDevNames), printers[1]);
    EXPECT_EQ(OrientationOf(pd.hDevMode), DMORIENT_LANDSCAPE);

    // Run again on those blocks: they come back as chosen; Cancel keeps them.
    pd.Flags = PD_PRINTSETUP;
    // The blocks from the first run are still in pd, and the hook's flag is gone. The dialog must
    // show their printer and orientation before Escape closes it.
    std::string shown;
    bool landscape = false;
    WhenIdle([&] {
        shown = ItemTextOf(cmb1);
        landscape = IsDlgButtonChecked(Current(), rad2) == BST_CHECKED;
        Key(VK_ESCAPE);
    });
    EXPECT_FALSE(PrintDlgA(&pd));
    EXPECT_EQ(shown, printers[1]);
    EXPECT_TRUE(landscape);
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    // Both blocks belong to the caller once PrintDlgA has given them out, and cancelling the
    // second run did not change that.
    GlobalFree(pd.hDevMode);
    GlobalFree(pd.hDevNames);
}

// A print template of the caller's own: the standard ids it keeps work, one of its own is filled by
// the hook, and what it leaves out keeps its value.
const WdDialogItemTemplate kOwnPrintItems[] = {
    {"Static", "", stc1, WS_VISIBLE, 6, 6, 120, 9},
    {"Edit", "", 5114, WS_VISIBLE | WS_BORDER | WS_TABSTOP, 6, 20, 60, 12},
    {"Button", "OK", IDOK, WS_VISIBLE | BS_DEFPUSHBUTTON | WS_TABSTOP, 130, 6, 50, 14},
    {"Button", "Cancel", IDCANCEL, WS_VISIBLE | WS_TABSTOP, 130, 24, 50, 14},
};
// The 4 is the number of entries in kOwnPrintItems and has to follow any change to that array.
const WdDialogTemplate kOwnPrint = {
    DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU,
    0,
    0,
    186,
    44,
    "Print",
    kOwnPrintItems,
    4,
};
const WdResourceEntry kOwnPrintResource[] = {{5 /* RT_DIALOG */, 26096, &kOwnPrint, sizeof kOwnPrint}};

UINT_PTR CALLBACK PrintHook(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message == WM_INITDIALOG)
        SetDlgItemTextA(dialog, 5114, "100");
    return 0;
}

TEST_F(CommonDialogs, PrintRunsTheCallersTemplateWithItsHook) {
    // A static initializer runs once in the process, so repeating the test does not register the
    // same resource again.
    static const bool s_registered = (WdRegisterResources(kOwnPrintResource), true);
    ASSERT_TRUE(s_registered);
    PRINTDLGA pd{};
    pd.lStructSize = sizeof pd;
    pd.hwndOwner = m_frame;
    pd.Flags = PD_ENABLEPRINTTEMPLATE | PD_ENABLEPRINTHOOK;
    pd.lpPrintTemplateName = MAKEINTRESOURCE(26096);
    pd.lpfnPrintHook = PrintHook;
    pd.nCopies = 3;
    std::string percent, printer;
    WhenIdle([&] {
        percent = ItemTextOf(5114);
        printer = ItemTextOf(stc1);
        Key(VK_RETURN);
    });
    ASSERT_TRUE(PrintDlgA(&pd));
    EXPECT_EQ(percent, "100");
    // The template leaves stc1 empty, so the printer's name there comes from the dialog.
    EXPECT_EQ(printer, WdPrinterNames().front());
    // The template has no field for copies, so the caller's 3 comes back unchanged.
    EXPECT_EQ(pd.nCopies, 3);
    GlobalFree(pd.hDevMode);
    GlobalFree(pd.hDevNames);
    // The freed handles are cleared before pd is used again, as the dialog takes non-null ones for
    // settings to start from. No template is registered here under the next id, so the call fails.
    pd.hDevMode = pd.hDevNames = nullptr;
    pd.lpPrintTemplateName = MAKEINTRESOURCE(26095);
    EXPECT_FALSE(PrintDlgA(&pd));
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(CDERR_FINDRESFAILURE));
}

TEST_F(CommonDialogs, PrintTakesAPageRangeAndReturnsTheDC) {
    PRINTDLGA pd{};
    pd.lStructSize = sizeof pd;
    pd.hwndOwner = m_frame;
    pd.Flags = PD_RETURNDC | PD_NOSELECTION | PD_USEDEVMODECOPIES;
    pd.nMinPage = 1;
    pd.nMaxPage = 5;
    pd.nFromPage = 1;
    pd.nToPage = 5;
    // One OK, for the box that refuses page 9 because nMaxPage is 5.
    WdScriptMessageBoxAnswers({IDOK});
    Steps({
        [&] {
            KeyWith(VK_MENU, 'P'); // Pages
            Key(VK_TAB);
            Type("2");
            Key(VK_TAB);
            Type("9");
            Key(VK_RETURN); // beyond the last page: refused
        },
        [&] {
            EXPECT_TRUE(IsWindowVisible(Current()));
            // Only the last page is corrected; the 2 typed as the first page is still there, which
            // gives pages 2 to 3.
            SetDlgItemTextA(Current(), edt2, "3");
            KeyWith(VK_MENU, 'C'); // copies
            Type("2");
            Key(VK_RETURN);
        },
    });
    ASSERT_TRUE(PrintDlgA(&pd));
    EXPECT_TRUE(pd.Flags & PD_PAGENUMS);
    EXPECT_EQ(pd.nFromPage, 2);
    EXPECT_EQ(pd.nToPage, 3);
    // With PD_USEDEVMODECOPIES the number typed goes to dmCopies and nCopies comes back as 1, so a
    // caller who multiplied the two would still print 2 copies.
    EXPECT_EQ(pd.nCopies, 1) << "the copies are in the device mode";
    auto* dm = static_cast<DEVMODEA*>(GlobalLock(pd.hDevMode));
    EXPECT_EQ(dm->dmCopies, 2);
    GlobalUnlock(pd.hDevMode);
    ASSERT_NE(pd.hDC, nullptr);
    EXPECT_GT(GetDeviceCaps(pd.hDC, LOGPIXELSX), 96) << "a printer's DC";
    // PD_RETURNDC hands the DC to the caller, who has to delete it.
    DeleteDC(pd.hDC);
    ASSERT_EQ(WdShownMessageBoxes().size(), 1u);

    PRINTDLGA defaults{};
    defaults.lStructSize = sizeof defaults;
    defaults.Flags = PD_RETURNDEFAULT;
    ASSERT_TRUE(PrintDlgA(&defaults)) << "no dialog shows";
    EXPECT_EQ(DeviceOf(defaults.hDevNames), WdPrinterNames().front());
    // PD_RETURNDEFAULT requires both handles to be null on entry. The first call filled them, so
    // the same structure is refused the second time.
    EXPECT_FALSE(PrintDlgA(&defaults)) << "blocks given with PD_RETURNDEFAULT";
    EXPECT_EQ(CommDlgExtendedError(), static_cast<DWORD>(PDERR_RETDEFFAILURE));
    GlobalFree(pd.hDevMode);
    GlobalFree(pd.hDevNames);
    // The refused call left the blocks of the first one in place, so they still have to be freed
    // here.
    GlobalFree(defaults.hDevMode);
    GlobalFree(defaults.hDevNames);
}

} // namespace
} // namespace wd::test
