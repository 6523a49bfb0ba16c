// The design settings and page setup sheets driven as a user drives them: the defaults a fresh
// profile shows, values out of range kept on their field with their message, OK writing the
// settings and then the profile, Cancel writing nothing (the profile neither), the unit switch
// converting from what is stored so that it never drifts, and a page written whole or not at all.
#include "elements/pages/drawing_page.h"
#include "params/items/number_prop_item.h"
#include "params/pages/text_settings_page.h"
#include "params/sets/design_settings.h"
#include "params/sets/param_set.h"
#include "params/sheets/doc_settings_sheet.h"
#include "params/sheets/settings_commit.h"
#include "platform/win/dialogs/common_dialogs.h"
#include "platform/win/dialogs/message_box.h"
#include "platform/win/kernel/crt.h"
#include "platform/win/profile/profile.h"
#include "tests/elements/page_test_fixture.h"
#include "tests/params/sheet_fixture.h"
#include "tests/support/when_idle.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace wd::test {
namespace {

// Runs the settings sheets as real modal dialogs and checks what they leave behind. Each test
// queues its actions with Steps before DoModal, which then carries them out one after another.
// They press buttons, type into controls and note what is shown in local variables, which are
// checked once the sheet has closed. A page hands its values to the sheet's working data when it
// is left or accepted, and OK passes them on to the settings or the drawing page, while Cancel
// drops them. A derived fixture adds a page to set up, and the last tests call the write-back
// directly with collections that fail.
class SettingsSheets : public SheetTest {
protected:
    static std::string Text(CPropertyPage& page, int nId) {
        CString text;
        page.GetDlgItemText(nId, text);
        return std::string(text);
    }
    static void SetText(CPropertyPage& page, int nId, const char* text) {
        ::SetDlgItemTextA(page.m_hWnd, nId, text);
    }
    static bool Checked(CPropertyPage& page, int nId) {
        return ::IsDlgButtonChecked(page.m_hWnd, nId) == BST_CHECKED;
    }
    // Presses the radio button instead of setting its state, so that the page's own handler runs
    // and changes the values shown. A value of 1 means millimetres, anything else inches, as in
    // the records' metric flag.
    static void ChooseUnits(CSheetSizePage& page, int nUnits) {
        Press(::GetDlgItem(page.m_hWnd, nUnits == 1 ? IDC_SHEET_UNITS_METRIC : IDC_SHEET_UNITS_INCH));
    }
};

// ---- Design settings ----------------------------------------------------------------------------

TEST_F(SettingsSheets, AFreshProfileShowsTheDefaultsAndCancelWritesNothingAnywhere) {
    CDesignSettings settings;
    const int nGrid = settings.GetNumberSetting6751();
    {
        // The sheet lives in an inner scope, so that it and its working copy are destroyed before
        // the settings and the profile are looked at.
        CDocSettingsSheet sheet(&settings, nullptr);
        std::string grid, widthA, heightE, value1, value2;
        bool inch = false, sizeA = false;
        // Showing a page is a step by itself, since a property page's window and controls are
        // created when it is first activated.
        Steps({[&] { sheet.SetActivePage(2); },
               [&] {
                   CSheetSizePage& page = sheet.GetSheetSizePage();
                   grid = Text(page, IDC_SHEET_GRID);
                   widthA = Text(page, 5318);
                   heightE = Text(page, 5296);
                   inch = Checked(page, IDC_SHEET_UNITS_INCH);
                   sizeA = Checked(page, IDC_SHEET_SIZE_FIRST);
                   // This grid is valid and the page is then left, so the working copy takes it.
                   // That makes it a stronger check of Cancel than the 20 below, typed on a page
                   // that is never accepted.
                   SetText(page, IDC_SHEET_GRID, "0.2");
                   sheet.SetActivePage(3);
               },
               [&] {
                   value1 = Text(sheet.GetPageLayoutPage(), IDC_LAYOUT_VALUE1);
                   value2 = Text(sheet.GetPageLayoutPage(), IDC_LAYOUT_VALUE2);
                   SetText(sheet.GetPageLayoutPage(), IDC_LAYOUT_VALUE1, "20");
                   PressCancel(sheet);
               }});
        EXPECT_EQ(sheet.DoModal(), IDCANCEL);
        // Stored thousandths are shown with three decimals: 100 reads 0.100 and 9700 reads 9.700.
        EXPECT_EQ(grid, "0.100");
        EXPECT_EQ(widthA, "9.700");
        EXPECT_EQ(heightE, "32.200");
        EXPECT_TRUE(inch);
        EXPECT_TRUE(sizeA);
        EXPECT_EQ(value1, "8");
        EXPECT_EQ(value2, "6");
    }
    // The pages wrote into the working copy only, and it went without a word to the profile.
    EXPECT_EQ(settings.GetNumberSetting6751(), nGrid);
    EXPECT_EQ(settings.GetNumberSetting(5082), 8);
    // The settings object is still alive here. Its save on destruction would write the section, so
    // the check has to come before that.
    EXPECT_EQ(ProfileText().find("Design Settings"), std::string::npos);
}

TEST_F(SettingsSheets, OkWritesTheSettingsThenTheProfile) {
    CDesignSettings settings;
    CDocSettingsSheet sheet(&settings, nullptr);
    Steps({[&] { sheet.SetActivePage(2); },
           [&] {
               CSheetSizePage& page = sheet.GetSheetSizePage();
               // The typed inches are stored as thousandths: 0.05 becomes 50, 12.25 becomes 12250,
               // and the margin of 0.25 below becomes 250.
               SetText(page, IDC_SHEET_GRID, "0.05");
               SetText(page, IDC_SHEET_CUSTOM_WIDTH, "12.25");
               Press(::GetDlgItem(page.m_hWnd, 5264)); // custom
               sheet.SetActivePage(3);
           },
           [&] {
               SetText(sheet.GetPageLayoutPage(), IDC_LAYOUT_VALUE1, "12");
               SetText(sheet.GetPageLayoutPage(), IDC_LAYOUT_MARGIN_X, "0.25");
               sheet.SetActivePage(5);
           },
           [&] {
               ::SetDlgItemTextA(sheet.GetActivePage()->m_hWnd, CTextEntriesPage::kFirstEntry + 2, "Rev 7");
               PressOk(sheet);
           }});
    static std::vector<std::string> s_attached;
    // Installed after the steps are queued but before they run, so the handler is in place for
    // everything that happens inside DoModal. The old one is put back before the checks.
    const CollectionAttachedProc pfnOld =
        SetCollectionAttachedHandler([](LPCSTR lpszName) { s_attached.push_back(lpszName); });
    EXPECT_EQ(sheet.DoModal(), IDOK);
    SetCollectionAttachedHandler(pfnOld);
    EXPECT_TRUE(s_attached.empty()) << "the settings tell their members, not the application";
    EXPECT_EQ(settings.GetNumberSetting6751(), 50);
    EXPECT_EQ(settings.GetCustomSheetWidth(), 12250);
    // The custom size follows the five standard ones, which have the indexes 0 to 4.
    EXPECT_EQ(settings.GetSheetSizeIndex(), 5);
    EXPECT_EQ(settings.GetNumberSetting(5082), 12);
    EXPECT_EQ(settings.GetNumberSetting(5589), 250);
    // Slots count from 1 and controls from 0, so the text typed at the first entry plus 2 belongs
    // to slot 3.
    EXPECT_EQ(settings.GetTextSlotSetting(3), "Rev 7");
    // The profile already holds what OK wrote, before the settings themselves are saved at exit.
    char buffer[64] = {};
    GetProfileStringA(CDesignSettings::s_szName, "Grid", "", buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "50");
    GetProfileStringA(CDesignSettings::s_szName, "Document text 3", "", buffer, sizeof buffer);
    EXPECT_STREQ(buffer, "Rev 7");
}

// The text settings page shows each stored text and OK keeps what was typed over it.
TEST_F(SettingsSheets, TheTextSettingsPageShowsTheStoredTextsAndKeepsTheTypedOnes) {
    CDesignSettings settings;
    settings.SetTextSetting(g_textSettingIds[0], "stored");
    settings.SetTextSetting(g_textSettingIds[10], "kept");
    CDocSettingsSheet sheet(&settings, nullptr);
    std::string shown;
    Steps({[&] { sheet.SetActivePage(1); },
           [&] {
               CTextSettingsPage& page = sheet.GetTextSettingsPage();
               // The id of a text setting is also the id of its control on the page, so one table
               // serves both.
               shown = Text(page, g_textSettingIds[0]);
               SetText(page, g_textSettingIds[0], "typed");
               PressOk(sheet);
           }});
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(shown, "stored");
    EXPECT_EQ(settings.GetTextSetting(g_textSettingIds[0]), "typed");
    // A text that was shown but not touched goes through OK unchanged.
    EXPECT_EQ(settings.GetTextSetting(g_textSettingIds[10]), "kept");
}

// All eight document texts come to the texts page, the last one too, and OK keeps each.
TEST_F(SettingsSheets, TheEightDocumentTextsAreShownAndKept) {
    CDesignSettings settings;
    settings.SetTextSlotSetting(1, "first");
    settings.SetTextSlotSetting(8, "eighth");
    CDocSettingsSheet sheet(&settings, nullptr);
    std::string first, last;
    Steps({[&] { sheet.SetActivePage(5); },
           [&] {
               // The entries have consecutive control ids, so slot 8 is the first entry plus 7.
               // The first and the last slot together would show a loop that starts late or stops
               // early.
               HWND hPage = sheet.GetActivePage()->m_hWnd;
               char text[64] = {};
               ::GetDlgItemTextA(hPage, CTextEntriesPage::kFirstEntry, text, sizeof text);
               first = text;
               ::GetDlgItemTextA(hPage, CTextEntriesPage::kFirstEntry + 7, text, sizeof text);
               last = text;
               ::SetDlgItemTextA(hPage, CTextEntriesPage::kFirstEntry + 7, "typed");
               PressOk(sheet);
           }});
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(first, "first");
    EXPECT_EQ(last, "eighth");
    EXPECT_EQ(settings.GetTextSlotSetting(1), "first");
    EXPECT_EQ(settings.GetTextSlotSetting(8), "typed");
}

// Without the design's settings the sheet shows the defaults.
TEST_F(SettingsSheets, WithoutSettingsTheSheetShowsTheDefaults) {
    // Neither settings nor a parent window is given. The sheet must still open and fill its pages
    // from defaults.
    CDocSettingsSheet sheet(nullptr, nullptr);
    std::string first;
    Steps({[&] { sheet.SetActivePage(5); },
           [&] {
               char text[64] = {};
               ::GetDlgItemTextA(sheet.GetActivePage()->m_hWnd, CTextEntriesPage::kFirstEntry, text,
                                 sizeof text);
               first = text;
               PressCancel(sheet);
           }});
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(first, "Untitled");
}

TEST_F(SettingsSheets, AValueOutOfRangeStaysOnItsFieldWithItsMessage) {
    struct Case {
        int nPage;
        int nField;
        const char* text;
        int nUnits;        // the size page's units before typing (-1: as it is)
        const char* grid;  // typed into the grid first, or null
        const char* shown; // the start of the message, or null for none
    };
    // The metric limit depends on the grid. 16-bit coordinates end at 32767, and with ten of them
    // to a grid step that is 3276.7 steps: at 2.54 mm this gives 8322.818 mm. The inch cases are
    // bounded by 65 in instead, as a grid of 0.1 in would allow 327.67 in.
    const Case cases[] = {
        {2, IDC_SHEET_GRID, "0.0005", 0, nullptr, "Enter a number from 0.001 to 10."},
        {2, 5318, "70", 0, nullptr, "Enter a number from 0.12 to 65."},
        {2, 5318, "0.1", 0, nullptr, "Enter a number from 0.12 to 65."},
        {2, 5318, "wide", 0, nullptr, nullptr}, // not a number: the exchange's own message
        // At the metric grid of 2.54 mm a page reaches past the 16-bit coordinates beyond 8322.8 mm.
        {2, 5318, "11000", 1, nullptr, "Enter a number from 3 to 8322.818."},
        {2, 5318, "2", 1, nullptr, "Enter a number from 3 to "},
        {3, IDC_LAYOUT_VALUE1, "0", -1, nullptr, nullptr},
        {3, IDC_LAYOUT_VALUE2, "601", -1, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nField) + " " + c.text);
        // Clears the boxes recorded by the previous case, so that the count below is this case's
        // alone. The one scripted answer closes the message that OK brings up.
        WdResetMessageBoxScript();
        WdScriptMessageBoxAnswers({IDOK});
        CDesignSettings settings;
        CDocSettingsSheet sheet(&settings, nullptr);
        bool stillOpen = false;
        int nFocus = 0;
        int nActive = -1;
        Steps({[&] { sheet.SetActivePage(2); },
               [&] {
                   // The units are chosen before the text is typed, because the switch replaces
                   // the sizes shown and would wipe it out.
                   if (c.nUnits >= 0)
                       ChooseUnits(sheet.GetSheetSizePage(), c.nUnits);
                   sheet.SetActivePage(c.nPage);
               },
               [&] {
                   SetText(*sheet.GetActivePage(), c.nField, c.text);
                   PressOk(sheet);
               },
               [&] {
                   // Runs after the refused OK. Had the value been accepted, the sheet would have
                   // closed and this step could not have found it open.
                   stillOpen = sheet.m_hWnd != nullptr && sheet.IsWindowVisible();
                   nFocus = ::GetDlgCtrlID(::GetFocus());
                   nActive = sheet.GetActiveIndex();
                   PressCancel(sheet);
               }});
        EXPECT_EQ(sheet.DoModal(), IDCANCEL);
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(nFocus, c.nField);
        EXPECT_EQ(nActive, c.nPage);
        const std::vector<WdShownMessageBox> shown = WdShownMessageBoxes();
        // Stops the test here if it fails, since the next lines index the first box. A count of
        // one also shows that cancelling afterwards raises no second message.
        ASSERT_EQ(shown.size(), 1u);
        if (c.shown != nullptr) {
            // A search limited to position 0 is a test for "begins with", so the rest of the
            // message is left open.
            EXPECT_EQ(shown[0].text.rfind(c.shown, 0), 0u) << shown[0].text;
        }
        // Two of the cases had switched to millimetres before the refusal. That change was in the
        // working copy and went with it.
        EXPECT_EQ(settings.GetSheetWidthA(), 9700);
        EXPECT_EQ(settings.GetBoolSetting6712(), 0);
    }
}

TEST_F(SettingsSheets, TheLeastAndTheGreatestSizeAreTaken) {
    // Both limits belong to the accepted range, next to the refused 0.1 and 70 of the test above.
    for (const char* text : {"0.12", "65"}) {
        SCOPED_TRACE(text);
        CDesignSettings settings;
        CDocSettingsSheet sheet(&settings, nullptr);
        Steps({[&] { sheet.SetActivePage(2); },
               [&] {
                   SetText(sheet.GetSheetSizePage(), 5318, text);
                   PressOk(sheet);
               }});
        EXPECT_EQ(sheet.DoModal(), IDOK);
        // Adding 0.5 before the cast rounds to the nearest thousandth, as 0.12 has no exact binary
        // form. The results are 120 and 65000.
        EXPECT_EQ(settings.GetSheetWidthA(), static_cast<int>(std::atof(text) * 1000 + 0.5));
    }
}

TEST_F(SettingsSheets, AMetricSizeWithinTheCoordinatesOfItsGridIsTaken) {
    CDesignSettings settings;
    CDocSettingsSheet sheet(&settings, nullptr);
    Steps({[&] { sheet.SetActivePage(2); }, [&] { ChooseUnits(sheet.GetSheetSizePage(), 1); },
           [&] {
               // The size is checked against the grid typed along with it: 3.4 mm allows 3276.7 x
               // 3.4 = 11140.78 mm, so 11000 fits. At the default grid of 2.54 mm the same width
               // is refused.
               SetText(sheet.GetSheetSizePage(), IDC_SHEET_GRID, "3.4");
               SetText(sheet.GetSheetSizePage(), 5318, "11000");
               PressOk(sheet);
           }});
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(settings.GetBoolSetting6712(), 1);
    // Millimetres are stored in thousandths as well, so a width needs far more than 16 bits. The
    // coordinate limit applies to grid units, not to this value.
    EXPECT_EQ(settings.GetSheetWidthA(), 11000000);
    EXPECT_EQ(settings.GetNumberSetting6751(), 3400);
    EXPECT_EQ(settings.GetSheetHeightE(), 841000); // the metric defaults replaced the inch sizes
}

TEST_F(SettingsSheets, SwitchingUnitsShowsTheOtherDefaultsAndComesBackToTheStoredSizes) {
    CDesignSettings settings;
    settings.SetNumberSetting(6710, 10500);
    CDocSettingsSheet sheet(&settings, nullptr);
    std::vector<std::string> shown;
    // Gathers the custom width, the width of the largest size, the grid, the unit label and the
    // caption of the second size button. One string for each step then shows whether they changed
    // together.
    auto note = [&] {
        CSheetSizePage& page = sheet.GetSheetSizePage();
        shown.push_back(Text(page, IDC_SHEET_CUSTOM_WIDTH) + " " + Text(page, 5293) + " " +
                        Text(page, IDC_SHEET_GRID) + " " + Text(page, 5596) + " " + Text(page, 5248));
    };
    Steps({[&] { sheet.SetActivePage(2); },
           [&] {
               note();
               ChooseUnits(sheet.GetSheetSizePage(), 1);
           },
           [&] {
               note();
               ChooseUnits(sheet.GetSheetSizePage(), 0);
           },
           [&] {
               note();
               PressCancel(sheet);
           }});
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    // The design's sheet loads the other unit's defaults and does not convert: 10.5 in would be
    // 266.7 mm, but 297.000 appears. Switching back brings the stored 10.500 again.
    EXPECT_EQ(shown, (std::vector<std::string>{"10.500 42.200 0.100 in &B", "297.000 1189.000 2.540 mm A&3",
                                               "10.500 42.200 0.100 in &B"}));
    EXPECT_EQ(settings.GetBoolSetting6712(), 0);
}

// The layout page opens in the design's own unit, without the size page being shown first.
TEST_F(SettingsSheets, TheLayoutPageShowsItsMarginsInTheDesignsUnit) {
    for (const auto& [nMetric, unit] : {std::pair{0, "in"}, std::pair{1, "mm"}}) {
        SCOPED_TRACE(unit);
        CDesignSettings settings;
        // Set before the sheet is built, because the sheet works on a copy of the settings.
        settings.SetBoolSetting6712(static_cast<BYTE>(nMetric));
        CDocSettingsSheet sheet(&settings, nullptr);
        std::string shown;
        Steps({[&] { sheet.SetActivePage(3); },
               [&] {
                   // The two controls are the unit labels beside the margin fields.
                   shown =
                       Text(sheet.GetPageLayoutPage(), 5591) + " " + Text(sheet.GetPageLayoutPage(), 5592);
                   PressCancel(sheet);
               }});
        EXPECT_EQ(sheet.DoModal(), IDCANCEL);
        EXPECT_EQ(shown, std::string(unit) + " " + unit);
        EXPECT_EQ(sheet.GetPageLayoutPage().GetUnits(), nMetric);
    }
}

TEST_F(SettingsSheets, AFontChosenOnTheFontsPageReachesTheSettingsOnlyOnOk) {
    // One id names the font setting, its button on the page and the item read back afterwards.
    constexpr UINT kPinName = 5267;
    for (const int nEnd : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(nEnd == IDOK ? "OK" : "Cancel");
        CDesignSettings settings;
        LOGFONT before{};
        settings.GetFontSetting(kPinName, before);
        CDocSettingsSheet sheet(&settings, nullptr);
        LONG nShown = 0;
        // The pin name font's button opens the font dialog.
        Steps({[&] { Press(::GetDlgItem(sheet.GetFontsPage().m_hWnd, static_cast<int>(kPinName))); },
               [&] {
                   // The button takes the chosen font at once, whichever way the sheet is closed
                   // later. The settings have to wait for OK.
                   nShown = sheet.GetFontsPage().GetButton(kPinName)->m_font.lfHeight;
                   Press(::GetDlgItem(sheet.m_hWnd, nEnd));
               }});
        // The font dialog is modal within the sheet, so it needs an action of its own. The
        // callback finds it as the active window, enters 20 in its size box and posts OK, which
        // the dialog handles after the callback has returned.
        WhenIdle([] {
            HWND hDialog = ::GetActiveWindow();
            ::SetDlgItemTextA(hDialog, cmb3, "20");
            ::PostMessageA(hDialog, WM_COMMAND, IDOK, 0);
        });
        EXPECT_EQ(sheet.DoModal(), nEnd);
        // Points become a negative character height at 96 dots per inch: 20 x 96 / 72 is 26.67,
        // which MulDiv rounds to 27.
        EXPECT_EQ(nShown, -::MulDiv(20, 96, 72));
        LOGFONT after{};
        settings.GetFontSetting(kPinName, after);
        // After Cancel the height is the one noted before the sheet was opened, after OK the one
        // the button showed.
        EXPECT_EQ(after.lfHeight, nEnd == IDOK ? nShown : before.lfHeight);
    }
}

// Only a click on a font button opens the font dialog: the button's other notifications do not.
TEST_F(SettingsSheets, AFontButtonsFocusNotificationOpensNoFontDialog) {
    constexpr UINT kPinName = 5267;
    CDesignSettings settings;
    CDocSettingsSheet sheet(&settings, nullptr);
    bool bOpened = false;
    Steps({[&] {
               CFontsPage& page = sheet.GetFontsPage();
               ::PostMessageA(
                   page.m_hWnd, WM_COMMAND, MAKEWPARAM(kPinName, BN_KILLFOCUS),
                   reinterpret_cast<LPARAM>(::GetDlgItem(page.m_hWnd, static_cast<int>(kPinName))));
           },
           [&] {
               // If a dialog did open, it is the active window now. It is cancelled so that the
               // sheet can go on to its last step and the test fails instead of hanging.
               HWND hActive = ::GetActiveWindow();
               bOpened = hActive != sheet.m_hWnd;
               if (bOpened)
                   ::PostMessageA(hActive, WM_COMMAND, IDCANCEL, 0);
           },
           [&] { PressCancel(sheet); }});
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_FALSE(bOpened);
}

// The fonts page, shown for the first time after another page, takes the focus to its first button.
TEST_F(SettingsSheets, TheFontsPageShownForTheFirstTimeHasTheFocus) {
    CDesignSettings settings;
    CDocSettingsSheet sheet(&settings, nullptr);
    // Chosen before DoModal, so the sheet opens on page 1 and the fonts page is first created by
    // the later switch.
    sheet.SetActivePage(1);
    bool bInPage = false;
    Steps({[&] { sheet.SetActivePage(0); },
           [&] {
               bInPage = ::IsChild(sheet.GetFontsPage().m_hWnd, ::GetFocus()) != FALSE;
               PressCancel(sheet);
           }});
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_TRUE(bInPage);
}

// ---- Page setup -------------------------------------------------------------------------------

constexpr int kSizeButtons[5] = {5245, 5248, 5252, 5256, 5260};

class PageSetup : public SettingsSheets {
protected:
    // The settings read and write the profile: they live within the test's own profile folder,
    // never in the profile of the user running the tests.
    void SetUp() override {
        SettingsSheets::SetUp();
        // The test framework constructs the fixture's members before it calls SetUp, so a plain
        // member would read the profile before the folder is redirected. The optional delays
        // construction until the base has done that.
        m_settings.emplace();
    }
    void TearDown() override {
        // Destroying the settings saves them, so this must come before the base restores the
        // environment and removes the folder.
        m_settings.reset();
        SettingsSheets::TearDown();
    }
    // Writes the record directly, without the checks of a sheet. Sizes, grid and margins are in
    // thousandths of the unit chosen by nMetric.
    void SetPage(int32_t nWidth, int32_t nHeight, int32_t nGrid, int32_t nMetric, uint32_t nMargin) {
        PageRecord& record = m_page.GetRecord();
        record.width = static_cast<uint32_t>(nWidth);
        record.height = static_cast<uint32_t>(nHeight);
        record.unitLength = static_cast<uint32_t>(nGrid);
        record.metric = nMetric;
        record.verticalMargin = nMargin;
        // Half the vertical margin, so that a mix-up of the two margins shows in the checks.
        record.horizontalMargin = nMargin / 2;
        record.zoneColumns = 8;
        record.zoneRows = 6;
    }

    wd_test::CTestOwner m_owner;
    // The page keeps the owner's address, so the owner is declared before it and outlives it. The
    // name is the key under which the owner is asked about changes.
    CDrawingPage m_page{&m_owner, "Sheet 1"};
    std::optional<CDesignSettings> m_settings;
};

TEST_F(PageSetup, EveryStandardSizeIsChosenAndComesBackWholeFromTheOtherUnit) {
    struct Size {
        int32_t nWidth, nHeight, nGrid, nMetric;
    };
    // Five inch sizes from A to E, then five metric ones from A4 to A0. The remainder of the index
    // by 5 is therefore the size button in either unit.
    const Size sizes[] = {
        {9700, 7200, 100, 0},       {15200, 9700, 100, 0},     {20200, 15200, 100, 0},
        {32200, 20200, 100, 0},     {42200, 32200, 100, 0},    {297000, 210000, 2540, 1},
        {420000, 297000, 2540, 1},  {594000, 420000, 2540, 1}, {841000, 594000, 2540, 1},
        {1189000, 841000, 2540, 1},
    };
    for (size_t i = 0; i < std::size(sizes); ++i) {
        const Size& s = sizes[i];
        SCOPED_TRACE(i);
        SetPage(s.nWidth, s.nHeight, s.nGrid, s.nMetric, s.nMetric != 0 ? 10000 : 400);
        CStatus status;
        m_page.SetPageText(status, "");
        // A copy, since GetRecord returns a reference to the record that OK is about to rewrite.
        const PageRecord before = m_page.GetRecord();
        CPageSetupSheet sheet(&*m_settings, &m_page, nullptr);
        bool chosen = false;
        std::vector<std::function<void()>> steps;
        // Noted before anything is pressed: the sheet has to recognise the size from the page's
        // measurements.
        steps.push_back([&] { chosen = Checked(sheet.GetSheetSizePage(), kSizeButtons[i % 5]); });
        // Back and forth three times, the layout page accepted in each unit on the way.
        for (int n = 0; n < 3; ++n) {
            // One minus the flag is the other unit. Converting the shown text back and forth would
            // drift: 297 mm is 11.693 in at three decimals, and that is 297.002 mm again. The
            // exact comparisons below demand that the original values are kept.
            steps.push_back([&] { ChooseUnits(sheet.GetSheetSizePage(), 1 - s.nMetric); });
            // Leaving the size page and then the layout page makes each hand over its values in
            // the current unit, which is where rounded text could replace the exact numbers.
            steps.push_back([&] { sheet.SetActivePage(1); });
            steps.push_back([&] { sheet.SetActivePage(0); });
            steps.push_back([&] { ChooseUnits(sheet.GetSheetSizePage(), s.nMetric); });
            steps.push_back([&] { sheet.SetActivePage(1); });
            steps.push_back([&] { sheet.SetActivePage(0); });
        }
        steps.push_back([&] { PressOk(sheet); });
        Steps(steps);
        EXPECT_EQ(sheet.DoModal(), IDOK);
        EXPECT_TRUE(chosen);
        const PageRecord& after = m_page.GetRecord();
        EXPECT_EQ(after.width, before.width);
        EXPECT_EQ(after.height, before.height);
        EXPECT_EQ(after.unitLength, before.unitLength);
        EXPECT_EQ(after.metric, before.metric);
        EXPECT_EQ(after.verticalMargin, before.verticalMargin);
        EXPECT_EQ(after.horizontalMargin, before.horizontalMargin);
        EXPECT_EQ(m_page.GetSecondText(), CSheetSizePage::PaperName(static_cast<int>(i % 5), s.nMetric));
    }
    for (const int nMetric : {0, 1})
        EXPECT_EQ(CSheetSizePage::PaperName(5, nMetric), "Custom") << "past the standard sizes";
}

// A margin typed on the layout page alone is what the next unit switch converts.
TEST_F(PageSetup, AMarginTypedAloneIsConvertedByTheNextUnitSwitch) {
    // An inch page with margins of 0.5 and 0.25 in, so 0.750 is a value the sheet can know from
    // the typing alone.
    SetPage(11000, 8500, 100, 0, 500);
    CPageSetupSheet sheet(&*m_settings, &m_page, nullptr);
    std::string marginShown;
    Steps({[&] { sheet.SetActivePage(1); },
           [&] {
               ::SetDlgItemTextA(sheet.GetPageLayoutPage().m_hWnd, IDC_LAYOUT_MARGIN_Y, "0.750");
               // Leaving the layout page passes the typed margin on. The size page was not edited,
               // so the conversion must not depend on a change there.
               sheet.SetActivePage(0);
           },
           [&] {
               ChooseUnits(sheet.GetSheetSizePage(), 1);
               sheet.SetActivePage(1);
           },
           [&] {
               marginShown = Text(sheet.GetPageLayoutPage(), IDC_LAYOUT_MARGIN_Y);
               PressCancel(sheet);
           }});
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    // 0.75 in x 25.4 is 19.05 mm. The old margin of 0.25 in would have shown 6.350.
    EXPECT_EQ(marginShown, "19.050");
}

// The page's information shows its paper size in the page's own unit.
TEST_F(PageSetup, TheInformationPageGivesThePaperSizeInThePagesUnit) {
    for (const int nMetric : {0, 1}) {
        // The same numbers are used for both units. The flag selects the unit text and converts
        // nothing, and trailing zeros are dropped, so 8500 reads 8.5.
        SetPage(11000, 8500, 100, nMetric, 500);
        CStatus status;
        m_page.SetPageText(status, "");
        CPageSetupSheet sheet(&*m_settings, &m_page, nullptr);
        std::string paper;
        Steps({[&] { sheet.SetActivePage(2); },
               [&] {
                   paper = Text(*sheet.GetActivePage(), CPageInfoPage::kPaperText);
                   PressCancel(sheet);
               }});
        EXPECT_EQ(sheet.DoModal(), IDCANCEL);
        CString unit;
        // The expected unit is loaded from the program's string resources, so the check does not
        // depend on its wording.
        unit.LoadString(nMetric != 0 ? CSheetSizePage::kMetricUnitText : CSheetSizePage::kInchUnitText);
        EXPECT_EQ(paper, "11 x 8.5 " + std::string(unit)) << nMetric;
    }
    // Without a page it has nothing to tell.
    CPageSetupSheet sheet(&*m_settings, nullptr, nullptr);
    // Starts with a text the page would not give, so that the empty result proves the step ran.
    std::string paper = "unread";
    sheet.SetActivePage(2); // opens there: the size page has no size of a page to check
    Steps({[&] {
        paper = Text(*sheet.GetActivePage(), CPageInfoPage::kPaperText);
        PressCancel(sheet);
    }});
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_EQ(paper, "");
}

TEST_F(PageSetup, AnInchPageBecomesA3InMillimetresWithItsMarginsConverted) {
    SetPage(11000, 8500, 100, 0, 500); // 11 x 8.5 in, half an inch top and bottom
    CPageSetupSheet sheet(&*m_settings, &m_page, nullptr);
    bool custom = false;
    std::string marginShown, unitShown;
    Steps({[&] {
               // 11 by 8.5 in matches none of the standard sizes, so the sheet opens with the
               // custom button checked.
               custom = Checked(sheet.GetSheetSizePage(), 5264);
               ChooseUnits(sheet.GetSheetSizePage(), 1);
           },
           [&] {
               Press(::GetDlgItem(sheet.GetSheetSizePage().m_hWnd, 5248)); // A3
               sheet.SetActivePage(1);
           },
           [&] {
               // This field shows the record's vertical margin, despite the X in its id: 0.5 in is
               // 12.700 mm, whereas the horizontal margin of 0.25 in would read 6.350.
               marginShown = Text(sheet.GetPageLayoutPage(), IDC_LAYOUT_MARGIN_X);
               unitShown = Text(sheet.GetPageLayoutPage(), 5591);
               ::SetDlgItemTextA(sheet.GetPageLayoutPage().m_hWnd, IDC_LAYOUT_VALUE1, "12");
               PressOk(sheet);
           }});
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_TRUE(custom);
    EXPECT_EQ(m_page.GetRecord().zoneColumns, 12) << "the layout page's zones reach the page";
    EXPECT_EQ(m_page.GetRecord().zoneColumnsLettered, 1) << "its numbering choices come back as they were";
    EXPECT_EQ(m_page.GetRecord().zoneRowsFromOrigin, 1);
    EXPECT_EQ(marginShown, "12.700");
    EXPECT_EQ(unitShown, "mm");
    const PageRecord& r = m_page.GetRecord();
    // A3 brings its own width and height, so the 11 by 8.5 in are replaced and not converted. The
    // margins are converted: 500 and 250 become 12700 and 6350.
    EXPECT_EQ(r.width, 420000u);
    EXPECT_EQ(r.height, 297000u);
    EXPECT_EQ(r.metric, 1);
    EXPECT_EQ(r.unitLength, 2540u);
    EXPECT_EQ(r.verticalMargin, 12700u);
    EXPECT_EQ(r.horizontalMargin, 6350u);
    EXPECT_EQ(m_page.GetSecondText(), "A3");
    CStatus status;
    EXPECT_EQ(m_page.GetPaperSize(status).cx, 420000);
    // The owner is told of the change. After a Cancel it must not be, as a later test checks.
    EXPECT_TRUE(m_owner.IsPageModified("Sheet 1"));
}

TEST_F(PageSetup, AStandardSizeChosenOnACustomPageGivesItsOwnWidthAndHeight) {
    SetPage(11000, 6000, 100, 0, 400); // 11 x 6 in: no standard size
    CPageSetupSheet sheet(&*m_settings, &m_page, nullptr);
    // The button alone decides the size: the page's own 11 by 6 in must not be kept or mixed with
    // the measurements of A.
    Steps({[&] { Press(::GetDlgItem(sheet.GetSheetSizePage().m_hWnd, kSizeButtons[0])); },
           [&] { PressOk(sheet); }});
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(m_page.GetRecord().width, 9700u);
    EXPECT_EQ(m_page.GetRecord().height, 7200u);
    EXPECT_EQ(m_page.GetSecondText(), "A");
}

// A size that no page can have (nothing wide, high or no grid) leaves the page as it was.
TEST_F(PageSetup, ASizeOfNothingIsNotTaken) {
    SetPage(9700, 7200, 100, 0, 400);
    // Each record is wrong in a single value: width 0, height 0, grid 0, and a negative width,
    // which would become a huge number in the page's unsigned field.
    const CSheetSizeRecord sizes[] = {
        {0, 5000, 100, 0, "W"}, {5000, 0, 100, 0, "H"}, {5000, 5000, 0, 0, "G"}, {-1, 5000, 100, 0, "N"}};
    for (const CSheetSizeRecord& size : sizes) {
        SCOPED_TRACE(size.strPaperName.GetString());
        // Called without a sheet, so the refusal comes from the function itself and not from the
        // checks on the dialog's fields. The rest of the setup is a default layout.
        ApplyPageSetup(m_page, size, CPageLayoutRecord{});
        EXPECT_EQ(m_page.GetRecord().width, 9700u);
        EXPECT_EQ(m_page.GetRecord().height, 7200u);
        EXPECT_EQ(m_page.GetRecord().unitLength, 100u);
    }
}

// The design's sheet edits the standard sizes in fields; a page's sheet only shows them.
TEST_F(PageSetup, OnlyTheDesignsSheetEditsTheStandardSizes) {
    SetPage(9700, 7200, 100, 0, 400);
    auto shown = [](CSheetSizePage& page, int nId) {
        // Reads the control's own style bit. IsWindowVisible would also depend on the parent
        // windows, and so on whether the page is in front.
        return (::GetWindowLongA(::GetDlgItem(page.m_hWnd, nId), GWL_STYLE) & WS_VISIBLE) != 0;
    };
    // The field and the label are two controls for the same measurement, of which each sheet shows
    // one.
    constexpr int kWidthOfA = 5268;
    constexpr int kWidthLabelOfA = 5370;
    CDocSettingsSheet designSheet(&*m_settings, nullptr);
    Steps({[&] { designSheet.SetActivePage(2); },
           [&] {
               EXPECT_TRUE(shown(designSheet.GetSheetSizePage(), kWidthOfA));
               EXPECT_FALSE(shown(designSheet.GetSheetSizePage(), kWidthLabelOfA));
               PressCancel(designSheet);
           }});
    EXPECT_EQ(designSheet.DoModal(), IDCANCEL);
    CPageSetupSheet pageSheet(&*m_settings, &m_page, nullptr);
    // No page has to be chosen first: the size page is the first one of this sheet, but the third
    // of the design's.
    Steps({[&] {
        EXPECT_FALSE(shown(pageSheet.GetSheetSizePage(), kWidthOfA));
        EXPECT_TRUE(shown(pageSheet.GetSheetSizePage(), kWidthLabelOfA));
        PressCancel(pageSheet);
    }});
    EXPECT_EQ(pageSheet.DoModal(), IDCANCEL);
}

TEST_F(PageSetup, ATypedSizeIsWhatTheUnitSwitchConverts) {
    SetPage(9700, 7200, 100, 0, 400); // size A
    CPageSetupSheet sheet(&*m_settings, &m_page, nullptr);
    std::string shown;
    Steps({[&] {
               SetText(sheet.GetSheetSizePage(), IDC_SHEET_CUSTOM_WIDTH, "10");
               Press(::GetDlgItem(sheet.GetSheetSizePage().m_hWnd, 5264)); // custom
               sheet.SetActivePage(1);                                     // the size page's values are taken
           },
           [&] { sheet.SetActivePage(0); }, [&] { ChooseUnits(sheet.GetSheetSizePage(), 1); },
           [&] {
               shown = Text(sheet.GetSheetSizePage(), IDC_SHEET_CUSTOM_WIDTH);
               PressOk(sheet);
           }});
    EXPECT_EQ(sheet.DoModal(), IDOK);
    // 10 in is 254 mm. Had the switch used the width the page came with, 9.7 in, the field would
    // read 246.380.
    EXPECT_EQ(shown, "254.000");
    EXPECT_EQ(m_page.GetRecord().width, 254000u);
    EXPECT_EQ(m_page.GetRecord().metric, 1);
}

TEST_F(PageSetup, CancelAndARefusedGridLeaveThePageAsItWas) {
    SetPage(9700, 7200, 100, 0, 400); // size A
    const PageRecord before = m_page.GetRecord();
    WdScriptMessageBoxAnswers({IDOK});
    CPageSetupSheet sheet(&*m_settings, &m_page, nullptr);
    bool stillOpen = false;
    int nFocus = 0;
    Steps({[&] {
               // Size E (42.2 in) at a grid of 0.01 in would reach 4220 units past the 16-bit ones.
               Press(::GetDlgItem(sheet.GetSheetSizePage().m_hWnd, kSizeButtons[4]));
               // Both the size and the grid are within their own ranges. It is the combination
               // that is refused: 42.2 / 0.01 is 4220 grid steps, more than the 3276.7 the
               // coordinates can hold.
               SetText(sheet.GetSheetSizePage(), IDC_SHEET_GRID, "0.01");
               PressOk(sheet);
           },
           [&] {
               stillOpen = sheet.IsWindowVisible() != FALSE;
               nFocus = ::GetDlgCtrlID(::GetFocus());
               // A usable grid lets the size page be left, so its values are taken into the
               // working data. The Cancel that follows has something to discard on both pages.
               SetText(sheet.GetSheetSizePage(), IDC_SHEET_GRID, "0.1");
               sheet.SetActivePage(1);
           },
           [&] {
               SetText(sheet.GetPageLayoutPage(), IDC_LAYOUT_VALUE1, "12");
               PressCancel(sheet);
           }});
    EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    EXPECT_TRUE(stillOpen);
    // The focus goes to the grid and not to the size, as the message asks for a larger grid.
    EXPECT_EQ(nFocus, IDC_SHEET_GRID);
    ASSERT_EQ(WdShownMessageBoxes().size(), 1u);
    // 42.2 / 3276.7 is 0.01288, which must be rounded up to three decimals. Rounding down to 0.012
    // would suggest a grid that is refused again.
    EXPECT_NE(WdShownMessageBoxes()[0].text.find("at least 0.013"), std::string::npos)
        << WdShownMessageBoxes()[0].text;
    // Compares the whole record, so a field that no other check names would show as well.
    EXPECT_TRUE(m_page.GetRecord() == before);
    EXPECT_FALSE(m_owner.IsPageModified("Sheet 1"));
}

// The least grid the refusal asks for is taken: size E (42.2 in) at 0.013 in stays within the
// 16-bit coordinates.
TEST_F(PageSetup, TheLeastGridTheSizeAllowsIsTaken) {
    SetPage(9700, 7200, 100, 0, 400); // size A
    CPageSetupSheet sheet(&*m_settings, &m_page, nullptr);
    Steps({[&] {
               Press(::GetDlgItem(sheet.GetSheetSizePage().m_hWnd, kSizeButtons[4]));
               // At 0.013 in the width takes 3246.2 grid steps, just below the limit of 3276.7.
               SetText(sheet.GetSheetSizePage(), IDC_SHEET_GRID, "0.013");
               PressOk(sheet);
           },
           [&] { PressCancel(sheet); }}); // reached only when the grid was refused
    EXPECT_EQ(sheet.DoModal(), IDOK);
    EXPECT_EQ(m_page.GetRecord().width, 42200u);
    EXPECT_EQ(m_page.GetRecord().unitLength, 13u);
}

// ---- Writing working copies back ----------------------------------------------------------------

// A member whose copy cannot be made: the write back fails part-way.
class CUncopiedItem : public CRegistryItem {
public:
    CUncopiedItem() : CRegistryItem("Uncopied") {}
    // Throws whenever a copy is asked for, so the failure comes from making the copy and not from
    // a collection taking it in.
    CRegistryItem* Clone(const CCopyContext&, BOOL) const override { throw std::runtime_error("no copy"); }
};

// A collection that, once armed, takes one member and refuses the next, once: its write back
// fails after it changed.
class CRefusingList : public CNamedObList {
public:
    void AddItem(CRegistryItem* pMember, BOOL bMerge) override {
        // The counter moves only while the list is armed, because the condition stops at the first
        // test. The first armed call finds 0 and passes; the second finds 1 and is refused.
        if (m_bArmed && m_nTaken++ == 1) {
            // Disarmed before throwing, so that putting the old members back, which may come
            // through here again, is not refused as well.
            m_bArmed = false;
            // The list takes ownership of a member handed to it, so a refused one is deleted here
            // and does not leak.
            delete pMember;
            throw std::runtime_error("refused");
        }
        CNamedObList::AddItem(pMember, bMerge);
    }
    bool m_bArmed = false;
    int m_nTaken = 0;
};

TEST_F(SettingsSheets, AWriteBackThatFailsWhileTakenPutsBackWhatItWrote) {
    CNamedObList first;
    first.AddItem(new CNumberPropItem("One", 1, nullptr, 1), FALSE);
    CRefusingList second;
    second.AddItem(new CNumberPropItem("Two", 2, nullptr, 2), FALSE);
    second.AddItem(new CNumberPropItem("Three", 3, nullptr, 3), FALSE);
    // Armed after its own two members are in, so that they are not counted.
    second.m_bArmed = true;
    CNamedObList firstCopy;
    firstCopy.AddItem(new CNumberPropItem("One", 10, nullptr, 1), FALSE);
    CNamedObList secondCopy;
    secondCopy.AddItem(new CNumberPropItem("Two", 20, nullptr, 2), FALSE);
    secondCopy.AddItem(new CNumberPropItem("Three", 30, nullptr, 3), FALSE);
    // Each pair names the target first and its working copy second. The first collection is to
    // receive 10, and the second takes 20 for Two before it refuses Three, so there are changes in
    // both to undo.
    EXPECT_THROW(CommitWorkingCopies({{&first, &firstCopy}, {&second, &secondCopy}}), std::runtime_error);
    EXPECT_EQ(FindSetItem<CNumberPropItem>(first, 1)->GetValue(), 1);
    // This value had been taken before the refusal, so 2 here means it was put back and not merely
    // left alone.
    EXPECT_EQ(FindSetItem<CNumberPropItem>(second, 2)->GetValue(), 2);
    EXPECT_EQ(FindSetItem<CNumberPropItem>(second, 3)->GetValue(), 3);
}

TEST_F(SettingsSheets, AWriteBackThatFailsPartWayLeavesEveryCollectionAsItWas) {
    CNamedObList first;
    first.AddItem(new CNumberPropItem("One", 1, nullptr, 1), FALSE);
    CNamedObList second;
    second.AddItem(new CNumberPropItem("Two", 2, nullptr, 2), FALSE);
    CNamedObList firstCopy;
    firstCopy.AddItem(new CNumberPropItem("One", 10, nullptr, 1), FALSE);
    CNamedObList secondCopy;
    secondCopy.AddItem(new CNumberPropItem("Two", 20, nullptr, 2), FALSE);
    // Placed after a member that can be copied, and in the second collection, so that the failure
    // comes when part of the work may already be done.
    secondCopy.AddItem(new CUncopiedItem, FALSE);
    EXPECT_THROW(CommitWorkingCopies({{&first, &firstCopy}, {&second, &secondCopy}}), std::runtime_error);
    EXPECT_EQ(FindSetItem<CNumberPropItem>(first, 1)->GetValue(), 1);
    EXPECT_EQ(FindSetItem<CNumberPropItem>(second, 2)->GetValue(), 2);
    // The item was created without an id and is found under 0. With it gone the same call
    // succeeds, which shows that the failed attempt left the working copies intact and fit for
    // another try.
    secondCopy.DeleteById(0);
    CommitWorkingCopies({{&first, &firstCopy}, {&second, &secondCopy}});
    EXPECT_EQ(FindSetItem<CNumberPropItem>(first, 1)->GetValue(), 10);
    EXPECT_EQ(FindSetItem<CNumberPropItem>(second, 2)->GetValue(), 20);
}

} // namespace
} // namespace wd::test
