// The application object: its profile and recent-file list, which messages end idle time, how
// many idle rounds it asks for and how its loop waits after them, the printer settings it frees,
// the owner of its message boxes, help that cannot be shown, and the name and command line the
// start gives it (and the name it has without one).
#include "platform/afx/afx.h"
#include "platform/win/dialogs/common_dialogs.h"
#include "platform/win/dialogs/message_box.h"
#include "tests/afx/window_fixture.h"
#include "tests/support/when_idle.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace wd::test {
namespace {

// Refuses to start, so that AfxWinMain returns at once; opens only the file named m_strOpens.
class CQuickApp : public CWinApp {
public:
    using CWinApp::CWinApp;
    BOOL InitInstance() override { return FALSE; }
    CDocument* OpenDocumentFile(LPCSTR lpszFileName) override {
        return m_strOpens == lpszFileName ? &m_opened : nullptr;
    }
    CString m_strOpens;
    CDocument m_opened;
};

class WinAppTest : public AfxWindowTest {
protected:
    void SetUp() override {
        AfxWindowTest::SetUp();
        WdResetMessageBoxScript();
        std::string pattern = (std::filesystem::temp_directory_path() / "wd-afxapp-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        m_profile = m_dir + "/profile.ini";
        m_app.m_pszProfileName = m_profile.c_str();
    }
    void TearDown() override {
        WdResetMessageBoxScript();
        AfxWindowTest::TearDown();
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    std::string m_dir, m_profile;
    CQuickApp m_app{"Quick"};
};

TEST_F(WinAppTest, AMessageBoxWithoutAnIconGetsTheOneItsButtonsCallFor) {
    const struct {
        UINT type, icon;
    } cases[] = {
        {MB_OK, MB_ICONEXCLAMATION}, {MB_OKCANCEL, MB_ICONEXCLAMATION},
        {MB_YESNO, MB_ICONQUESTION}, {MB_YESNOCANCEL, MB_ICONQUESTION},
        {MB_RETRYCANCEL, 0},         {MB_YESNO | MB_ICONSTOP, MB_ICONSTOP},
    };
    for (const auto& c : cases) {
        WdResetMessageBoxScript();
        WdScriptMessageBoxAnswers({IDOK});
        m_app.DoMessageBox("text", c.type, 0);
        const std::vector<WdShownMessageBox> shown = WdShownMessageBoxes();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].type & MB_ICONMASK, c.icon) << c.type;
    }
}

// A box of a string from the resources is known by that string's number for help, unless the
// caller names another.
TEST_F(WinAppTest, AMessageBoxOfAResourceStringTakesItsNumberForHelp) {
    class CHelpIdApp : public CQuickApp {
    public:
        using CQuickApp::CQuickApp;
        int DoMessageBox(LPCSTR, UINT, UINT nIDPrompt) override {
            m_helpIds.push_back(nIDPrompt);
            return IDOK;
        }
        std::vector<UINT> m_helpIds;
    };
    CHelpIdApp app{"HelpIds"};
    AfxMessageBox(AFX_IDP_COMMAND_FAILURE);
    AfxMessageBox(AFX_IDP_COMMAND_FAILURE, MB_OK, 77);
    EXPECT_EQ(app.m_helpIds, (std::vector<UINT>{AFX_IDP_COMMAND_FAILURE, 77}));
}

TEST_F(WinAppTest, ARecentFileIsOpenedOnlyFromAListThatHasItAndStaysThereOnlyIfItOpens) {
    EXPECT_FALSE(m_app.OnOpenRecentFile(ID_FILE_MRU_FILE1)) << "no list";
    m_app.LoadStdProfileSettings(4);
    EXPECT_FALSE(m_app.OnOpenRecentFile(ID_FILE_MRU_FILE1)) << "an empty list";
    // A file that opens stays on the list; one that does not leaves it.
    m_app.AddToRecentFileList("/designs/gone.wdp");
    m_app.AddToRecentFileList("/designs/here.wdp");
    m_app.m_strOpens = "/designs/here.wdp";
    EXPECT_TRUE(m_app.OnOpenRecentFile(ID_FILE_MRU_FILE1));
    EXPECT_EQ(m_app.m_pRecentFileList->GetCount(), 2);
    EXPECT_TRUE(m_app.OnOpenRecentFile(ID_FILE_MRU_FILE1 + 1));
    ASSERT_EQ(m_app.m_pRecentFileList->GetCount(), 1);
    EXPECT_STREQ((*m_app.m_pRecentFileList)[0], "/designs/here.wdp");
}

TEST_F(WinAppTest, AProfileValueLongerThanTheFirstBufferReadsBackWhole) {
    const std::string value(300, 'v');
    ASSERT_TRUE(m_app.WriteProfileString("Settings", "Long", value.c_str()));
    EXPECT_EQ(std::string(m_app.GetProfileString("Settings", "Long")), value);
}

TEST_F(WinAppTest, TheRecentFileListReadsBackTheNamesItWrote) {
    CRecentFileList written(0, "Recent File List", "File%d", 4);
    written.Add("/designs/b.wdp");
    written.Add("/designs/a.wdp");
    written.WriteList();
    CRecentFileList read(0, "Recent File List", "File%d", 4);
    read.ReadList();
    ASSERT_EQ(read.GetCount(), 2);
    EXPECT_EQ(read[0], "/designs/a.wdp");
    EXPECT_EQ(read[1], "/designs/b.wdp");
    read.Remove(-1);
    read.Remove(2);
    EXPECT_EQ(read.GetCount(), 2) << "no entry there to remove";
    read.Remove(0);
    ASSERT_EQ(read.GetCount(), 1);
    EXPECT_EQ(read[0], "/designs/b.wdp");
    // A list made shorter than the one written reads only as many names as it holds.
    for (const char* name : {"/designs/c.wdp", "/designs/d.wdp", "/designs/e.wdp"})
        written.Add(name);
    written.WriteList();
    CRecentFileList shorter(0, "Recent File List", "File%d", 3);
    shorter.ReadList();
    ASSERT_EQ(shorter.GetCount(), 3);
    EXPECT_EQ(shorter[2], "/designs/c.wdp");
}

TEST(WinApp, TheOleLibrariesNeedNoStart) {
    EXPECT_TRUE(AfxOleInit());
}

TEST_F(WinAppTest, OnlyANewMousePositionOrAnotherKindOfMessageEndsIdleTime) {
    MSG move{nullptr, WM_MOUSEMOVE, 0, 0, 0, {917, 31}};
    EXPECT_TRUE(m_app.IsIdleMessage(&move));
    EXPECT_FALSE(m_app.IsIdleMessage(&move)); // the same place again
    move.pt.x += 1;
    EXPECT_TRUE(m_app.IsIdleMessage(&move));
    MSG key{nullptr, WM_KEYDOWN, 'A', 0, 0, {917, 31}};
    EXPECT_TRUE(m_app.IsIdleMessage(&key));
    EXPECT_TRUE(m_app.IsIdleMessage(&key));
    for (UINT message : {UINT(WM_PAINT), UINT(WM_TIMER)}) {
        MSG msg{nullptr, message, 0, 0, 0, {0, 0}};
        EXPECT_FALSE(m_app.IsIdleMessage(&msg)) << message;
    }
}

// Counts its idle times.
class CIdleCountTemplate : public CMultiDocTemplate {
public:
    explicit CIdleCountTemplate(int* pnIdle)
        : CMultiDocTemplate(0, nullptr, nullptr, nullptr), m_pnIdle(pnIdle) {}
    void OnIdle() override {
        ++*m_pnIdle;
        CMultiDocTemplate::OnIdle();
    }
    int* m_pnIdle;
};

TEST_F(WinAppTest, IdleWorkTakesTwoRoundsAndThenAsksForNoMore) {
    int nTemplateIdle = 0;
    m_app.AddDocTemplate(new CIdleCountTemplate(&nTemplateIdle)); // the application's
    EXPECT_TRUE(m_app.OnIdle(0));
    EXPECT_FALSE(m_app.OnIdle(1));
    EXPECT_EQ(nTemplateIdle, 1) << "the templates idle in the second round";
    EXPECT_FALSE(m_app.OnIdle(2));
    EXPECT_EQ(nTemplateIdle, 1) << "and only then";
}

// A main window that is no frame has the idle update sent to every window inside it, not only to
// its children; a window with no object of the library is not sent the library's message.
TEST_F(WinAppTest, IdleUpdatesReachEveryWindowInsideAMainWindowThatIsNoFrame) {
    static int s_nForeignUpdates = 0;
    s_nForeignUpdates = 0;
    WNDCLASSA foreign{};
    foreign.lpfnWndProc = [](HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == WM_IDLEUPDATECMDUI)
            ++s_nForeignUpdates;
        return ::DefWindowProcA(hWnd, message, wParam, lParam);
    };
    foreign.lpszClassName = "WdForeignIdleWindow";
    ::RegisterClassA(&foreign);
    CWnd top, child;
    CMessageCounter<CWnd, WM_IDLEUPDATECMDUI> grandchild;
    ASSERT_TRUE(top.CreateEx(0, AFX_WNDFRAMEORVIEW, "top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200,
                             nullptr, nullptr));
    ASSERT_TRUE(child.CreateEx(0, AFX_WNDFRAMEORVIEW, "", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100, top.m_hWnd,
                               reinterpret_cast<HMENU>(1)));
    ASSERT_TRUE(grandchild.CreateEx(0, AFX_WNDFRAMEORVIEW, "", WS_CHILD | WS_VISIBLE, 0, 0, 50, 50,
                                    child.m_hWnd, reinterpret_cast<HMENU>(2)));
    ASSERT_NE(::CreateWindowExA(0, "WdForeignIdleWindow", "", WS_CHILD | WS_VISIBLE, 0, 0, 20, 20,
                                child.m_hWnd, reinterpret_cast<HMENU>(3), nullptr, nullptr),
              nullptr);
    m_app.m_pMainWnd = &top;
    EXPECT_TRUE(m_app.OnIdle(0));
    m_app.m_pMainWnd = nullptr;
    EXPECT_EQ(grandchild.m_nCounted, 1);
    EXPECT_EQ(s_nForeignUpdates, 0);
}

// A bar that notes whether its update is to disable the commands that no one handles.
class CDisablingBar : public CControlBar {
public:
    BOOL m_bDisableIfNoHandler = -1;
    void OnUpdateCmdUI(CFrameWnd*, BOOL bDisableIfNoHndler) override {
        m_bDisableIfNoHandler = bDisableIfNoHndler;
    }
};

// At idle time the bars of the main window disable the commands that no one handles, whether the
// main window is their frame or a window that holds it.
TEST_F(WinAppTest, TheIdleUpdateOfTheMainWindowDisablesTheCommandsNoOneHandles) {
    for (const bool bFrameMain : {true, false}) {
        SCOPED_TRACE(bFrameMain ? "a frame main window" : "a frame inside the main window");
        CWnd top;
        if (!bFrameMain) {
            ASSERT_TRUE(top.CreateEx(0, AFX_WNDFRAMEORVIEW, "top", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                     400, 300, nullptr, nullptr));
        }
        auto* pFrame = new CFrameWnd; // deletes itself with its window
        ASSERT_TRUE(pFrame->Create(nullptr, "frame",
                                   (bFrameMain ? WS_OVERLAPPEDWINDOW : WS_CHILD) | WS_VISIBLE,
                                   CRect(0, 0, 400, 300), bFrameMain ? nullptr : &top));
        {
            CDisablingBar bar;
            ASSERT_TRUE(bar.Create(AFX_WNDCONTROLBAR, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 30),
                                   pFrame, AFX_IDW_CONTROLBAR_FIRST + 1));
            m_app.m_pMainWnd = bFrameMain ? pFrame : &top;
            EXPECT_TRUE(m_app.OnIdle(0));
            m_app.m_pMainWnd = nullptr;
            EXPECT_EQ(bar.m_bDisableIfNoHandler, TRUE);
        }
        pFrame->DestroyWindow();
    }
}

// A template whose documents are let go when all are saved, or not (a save prompt cancelled).
class CSavingTemplate : public CMultiDocTemplate {
public:
    CSavingTemplate() : CMultiDocTemplate(0, nullptr, nullptr, nullptr) {}
    BOOL SaveAllModified() override {
        ++m_nAsked;
        return m_bLetGo;
    }
    BOOL m_bLetGo = TRUE;
    int m_nAsked = 0;
};

TEST_F(WinAppTest, SavingAllStopsAtTheFirstTemplateWhoseDocumentsAreNotLetGo) {
    auto* first = new CSavingTemplate; // the application's
    auto* second = new CSavingTemplate;
    m_app.AddDocTemplate(first);
    m_app.AddDocTemplate(second);
    EXPECT_TRUE(m_app.SaveAllModified());
    EXPECT_EQ(second->m_nAsked, 1);
    first->m_bLetGo = FALSE;
    EXPECT_FALSE(m_app.SaveAllModified()) << "the program must not close what the user kept";
    EXPECT_EQ(second->m_nAsked, 1);
}

// The types the file dialog of the application offers, and the one it shows first. It is cancelled.
std::vector<std::string> OfferedTypes(CWinApp& app, CDocTemplate* pTemplate, std::string& selected) {
    std::vector<std::string> types;
    Steps({[&] {
        HWND combo = ::GetDlgItem(::GetActiveWindow(), cmb1);
        char text[256] = "";
        const auto count = static_cast<int>(::SendMessageA(combo, CB_GETCOUNT, 0, 0));
        for (int i = 0; i < count; ++i) {
            ::SendMessageA(combo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            types.push_back(text);
        }
        const auto index = static_cast<int>(::SendMessageA(combo, CB_GETCURSEL, 0, 0));
        selected = index >= 0 && index < count ? types[static_cast<size_t>(index)] : "none";
        ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDCANCEL, 0);
    }});
    CString name;
    EXPECT_FALSE(app.DoPromptFileName(name, AFX_IDS_OPENFILE, 0, TRUE, pTemplate));
    return types;
}

// A template with the given document strings.
class CStringsTemplate : public CMultiDocTemplate {
public:
    explicit CStringsTemplate(LPCSTR lpszStrings) : CMultiDocTemplate(0, nullptr, nullptr, nullptr) {
        m_strDocStrings = lpszStrings;
    }
};

// Each template's file type, then all files; the first shown first. A template without a file type
// offers all files only.
TEST_F(WinAppTest, TheFileDialogOffersEachTemplatesTypeAndShowsTheFirst) {
    auto* note = new CStringsTemplate("\nNote\nNote\nNote Files (*.note)\n.note"); // the application's
    auto* bare = new CStringsTemplate("\nBare\nBare");
    auto* log = new CStringsTemplate("\nLog\nLog\nLog Files (*.log)\n.log");
    for (CDocTemplate* pTemplate : {static_cast<CDocTemplate*>(note), static_cast<CDocTemplate*>(bare),
                                    static_cast<CDocTemplate*>(log)})
        m_app.AddDocTemplate(pTemplate);
    CString all;
    all.LoadString(AFX_IDS_ALLFILTER);
    const std::string allFiles(all);
    std::string selected;
    EXPECT_EQ(OfferedTypes(m_app, nullptr, selected),
              (std::vector<std::string>{"Note Files (*.note)", "Log Files (*.log)", allFiles}));
    EXPECT_EQ(selected, "Note Files (*.note)");
    EXPECT_EQ(OfferedTypes(m_app, log, selected), (std::vector<std::string>{"Log Files (*.log)", allFiles}));
    EXPECT_EQ(selected, "Log Files (*.log)");
    EXPECT_EQ(OfferedTypes(m_app, bare, selected), std::vector<std::string>{allFiles});
    EXPECT_EQ(selected, allFiles);
}

// A popup menu of the one recent-file item, updated for the application as the menu is opened
// (the caller destroys it); `handled` is whether the update found a handler.
// `pIndex` takes the position where the menu's update goes on.
HMENU RecentFileMenu(CWinApp& app, BOOL* handled = nullptr, UINT* pIndex = nullptr) {
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuA(hMenu, MF_STRING, ID_FILE_MRU_FILE1, "Recent File");
    CCmdUI state;
    state.m_nID = ID_FILE_MRU_FILE1;
    state.m_pMenu = CMenu::FromHandle(hMenu);
    state.m_nIndexMax = 1;
    const BOOL found = state.DoUpdate(&app, FALSE);
    if (handled)
        *handled = found;
    if (pIndex)
        *pIndex = state.m_nIndex;
    return hMenu;
}

TEST_F(WinAppTest, ARecentFileItemIsDisabledWithoutAList) {
    BOOL handled = FALSE;
    HMENU hMenu = RecentFileMenu(m_app, &handled);
    EXPECT_TRUE(handled);
    EXPECT_NE(::GetMenuState(hMenu, 0, MF_BYPOSITION) & MF_GRAYED, 0u);
    ::DestroyMenu(hMenu);
}

TEST_F(WinAppTest, TheRecentFilesAreListedInTheMenuByNameNumberedFromOneAndEnabled) {
    m_app.LoadStdProfileSettings(4);
    m_app.AddToRecentFileList("/designs/b.wdp");
    m_app.AddToRecentFileList("/designs/a.wdp");
    UINT nIndex = 0;
    HMENU hMenu = RecentFileMenu(m_app, nullptr, &nIndex);
    EXPECT_EQ(nIndex, 1u) << "the menu's update goes on after the last file's item";
    char first[64] = "", second[64] = "";
    ::GetMenuStringA(hMenu, 0, first, sizeof first, MF_BYPOSITION);
    ::GetMenuStringA(hMenu, 1, second, sizeof second, MF_BYPOSITION);
    EXPECT_STREQ(first, "&1 a.wdp");
    EXPECT_STREQ(second, "&2 b.wdp");
    EXPECT_EQ(::GetMenuItemCount(hMenu), 2) << "one item a file";
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(::GetMenuState(hMenu, static_cast<UINT>(i), MF_BYPOSITION) & MF_GRAYED, 0u) << i;
    ::DestroyMenu(hMenu);
}

TEST_F(WinAppTest, SelectingAPrinterFreesOnlyTheSettingsItReplaces) {
    HGLOBAL hNames = ::GlobalAlloc(GMEM_MOVEABLE, 16);
    HGLOBAL hOldMode = ::GlobalAlloc(GMEM_MOVEABLE, 16);
    HGLOBAL hNewMode = ::GlobalAlloc(GMEM_MOVEABLE, 16);
    m_app.SelectPrinter(hNames, hOldMode, TRUE);
    m_app.SelectPrinter(hNames, hNewMode, TRUE); // the same printer with new settings
    m_app.SelectPrinter(hNames, hNewMode, TRUE); // and the same again: nothing is freed
    EXPECT_NE(::GlobalFlags(hNames), UINT{GMEM_INVALID_HANDLE});
    EXPECT_EQ(::GlobalFlags(hOldMode), UINT{GMEM_INVALID_HANDLE});
    EXPECT_NE(::GlobalFlags(hNewMode), UINT{GMEM_INVALID_HANDLE});
    m_app.SelectPrinter(nullptr, nullptr, TRUE);
    EXPECT_EQ(::GlobalFlags(hNames), UINT{GMEM_INVALID_HANDLE});
    EXPECT_EQ(::GlobalFlags(hNewMode), UINT{GMEM_INVALID_HANDLE});
}

// A printer's names as the print dialog gives them: driver, device and port after the header.
HGLOBAL PrinterNames(const std::string& device) {
    const std::string texts[] = {"winspool", device, ""};
    size_t size = sizeof(DEVNAMES);
    for (const std::string& text : texts)
        size += text.size() + 1;
    HGLOBAL hNames = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    auto* names = static_cast<DEVNAMES*>(::GlobalLock(hNames));
    WORD* offsets[] = {&names->wDriverOffset, &names->wDeviceOffset, &names->wOutputOffset};
    size_t at = sizeof(DEVNAMES);
    for (size_t i = 0; i < std::size(texts); ++i) {
        *offsets[i] = static_cast<WORD>(at);
        std::memcpy(reinterpret_cast<char*>(names) + at, texts[i].c_str(), texts[i].size() + 1);
        at += texts[i].size() + 1;
    }
    ::GlobalUnlock(hNames);
    return hNames;
}

class CPlainView : public CView {
public:
    void OnDraw(CDC*) override {}
};

TEST_F(WinAppTest, APreviewIsPreparedOnlyForAPrinterWhoseDCCanBeMade) {
    CPlainView view;
    for (const char* device : {"Colour Printer", "No Such Printer"}) {
        SCOPED_TRACE(device);
        m_app.SelectPrinter(PrinterNames(device), nullptr, TRUE);
        CPrintInfo info;
        info.m_bPreview = TRUE;
        const bool known = std::string(device) == "Colour Printer";
        EXPECT_EQ(view.DoPreparePrinting(&info), known);
        EXPECT_EQ(info.m_pPD->m_pd.hDC != nullptr, known); // the print info deletes it
    }
    m_app.SelectPrinter(nullptr, nullptr, TRUE);
}

// A print dialog answered OK without a DC to print on prepares no printing.
TEST_F(WinAppTest, APrintDialogAnsweredWithoutADCPreparesNoPrinting) {
    class COkWithoutDC : public CPrintDialog {
    public:
        COkWithoutDC() : CPrintDialog(FALSE) {}
        INT_PTR DoModal() override { return IDOK; }
    };
    CPlainView view;
    CPrintInfo info;
    delete info.m_pPD; // the print info deletes the one put in its place
    info.m_pPD = new COkWithoutDC;
    EXPECT_FALSE(view.DoPreparePrinting(&info));
}

TEST_F(WinAppTest, APrinterWhoseNamesCannotBeReadMakesNoDC) {
    m_app.SelectPrinter(::GlobalAlloc(GMEM_MOVEABLE, 0), nullptr, TRUE); // an empty block
    CDC dc;
    EXPECT_FALSE(m_app.CreatePrinterDC(dc));
    EXPECT_EQ(dc.m_hDC, nullptr);
    m_app.SelectPrinter(nullptr, nullptr, TRUE);
}

TEST_F(WinAppTest, AMessageBoxBelongsToTheLastPopupUnlessItIsDisabled) {
    CWnd main, popup;
    ASSERT_TRUE(main.CreateEx(0, AFX_WND, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                              nullptr));
    m_app.m_pMainWnd = &main;
    ASSERT_TRUE(
        popup.CreateEx(0, AFX_WND, "popup", WS_POPUP | WS_VISIBLE, 10, 10, 100, 80, main.m_hWnd, nullptr));
    popup.SetActiveWindow();
    ASSERT_EQ(::GetLastActivePopup(main.m_hWnd), popup.m_hWnd);
    WdScriptMessageBoxAnswers({IDOK, IDOK});
    AfxMessageBox("enabled");
    popup.EnableWindow(FALSE);
    AfxMessageBox("disabled");
    auto boxes = WdShownMessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].owner, popup.m_hWnd);
    EXPECT_EQ(boxes[1].owner, main.m_hWnd);
    m_app.m_pMainWnd = nullptr;
}

TEST_F(WinAppTest, HelpThatCannotBeShownSaysSo) {
    WdScriptMessageBoxAnswers({IDOK});
    m_app.WinHelp(0, HELP_QUIT); // nothing to show, and nothing failed
    EXPECT_TRUE(WdShownMessageBoxes().empty());
    m_app.WinHelp(0, 0x7777); // a command the help does not know
    EXPECT_EQ(WdShownMessageBoxes().size(), 1u);
}

TEST_F(WinAppTest, TheMessageLoopRunsUntilTheQuitMessageAndEndsWithItsCode) {
    class CCountingWnd : public CWnd {
    public:
        int m_nHeard = 0;
        LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
            if (message == WM_USER + 5)
                ++m_nHeard;
            return CWnd::WindowProc(message, wParam, lParam);
        }
    } wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AFX_WND, "loop", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    wnd.PostMessage(WM_USER + 5);
    wnd.PostMessage(WM_USER + 5);
    ::PostQuitMessage(7);
    EXPECT_EQ(m_app.Run(), 7);
    EXPECT_EQ(wnd.m_nHeard, 2);
}

// An application that starts as any does runs its message loop, to the quit message's code.
TEST_F(WinAppTest, TheStartOfAnApplicationThatKeepsTheDefaultStartRunsTheLoop) {
    char program[] = "/opt/wiredraw/bin/wdtool";
    char* argv[] = {program};
    CWinApp plain("Plain");
    plain.m_pszProfileName = m_profile.c_str();
    ::PostQuitMessage(7);
    EXPECT_EQ(AfxWinMain(1, argv), 7);
}

TEST_F(WinAppTest, TheStartNamesAnUnnamedApplicationAfterItsProgramAndGivesItsArguments) {
    char program[] = "/opt/wiredraw/bin/wdtool", first[] = "a.wdp", second[] = "-x";
    char* argv[] = {program, first, second};
    {
        CQuickApp named("Named");
        named.m_pszProfileName = m_profile.c_str();
        AfxWinMain(3, argv);
        EXPECT_STREQ(named.m_pszAppName, "Named");
        EXPECT_STREQ(named.m_lpCmdLine, "a.wdp -x");
    }
    {
        char* none[] = {nullptr};
        CQuickApp nameless(nullptr);
        nameless.m_pszProfileName = m_profile.c_str();
        AfxWinMain(0, none); // a start that gives not even the program's name
        EXPECT_EQ(nameless.m_pszExeName, nullptr);
        EXPECT_STREQ(nameless.m_lpCmdLine, "");
    }
    CQuickApp unnamed(nullptr);
    unnamed.m_pszProfileName = m_profile.c_str();
    AfxWinMain(1, argv);
    EXPECT_STREQ(unnamed.m_pszAppName, "wdtool");
}

// Notes the idle rounds of its loop; the second asks for no more and ends the loop a little
// later, with no message in between (a third ends it at once).
class CIdleLogApp : public CWinApp {
public:
    std::vector<LONG> m_rounds;
    BOOL OnIdle(LONG lCount) override {
        m_rounds.push_back(lCount);
        if (lCount == 0)
            return TRUE;
        if (lCount > 1) {
            ::PostQuitMessage(4);
            return FALSE;
        }
        ::SetTimer(nullptr, 0, 30, [](HWND, UINT, UINT_PTR nID, DWORD) {
            ::KillTimer(nullptr, nID);
            ::PostQuitMessage(3);
        });
        return FALSE;
    }
};

using WinAppLoopTest = AfxWindowTest;

TEST_F(WinAppLoopTest, IdleWorkThatAsksForNoMoreWaitsForTheNextMessage) {
    CIdleLogApp app;
    EXPECT_EQ(app.Run(), 3);
    EXPECT_EQ(app.m_rounds, (std::vector<LONG>{0, 1}));
}

TEST(WinApp, WithoutAnApplicationTheNameIsEmpty) {
    EXPECT_STREQ(AfxGetAppName(), "");
}

} // namespace
} // namespace wd::test
