// The drawing options sheet driven as a user drives it: a colour chosen in the colour dialog
// reaches the GDI cache only on OK, then the profile; the numbers pages refuse values out of their
// ranges on their field; Cancel leaves the cache, the templates' settings and the general
// settings as they were and writes nothing into the profile.
#include "graphics/cache/design_gdi_cache.h"
#include "graphics/cache/gdi_cache.h"
#include "params/items/enum_prop_item.h"
#include "params/items/number_prop_item.h"
#include "params/sets/general_settings.h"
#include "params/sets/param_set.h"
#include "params/sheets/drawing_options_sheet.h"
#include "platform/win/dialogs/common_dialogs.h"
#include "platform/win/dialogs/message_box.h"
#include "platform/win/kernel/crt.h"
#include "platform/win/profile/profile.h"
#include "tests/params/sheet_fixture.h"
#include "tests/support/when_idle.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace wd::test {
namespace {

constexpr UINT kSelectionColor = 27001;

// The view settings a sheet template keeps, as the pages read them.
std::unique_ptr<CNamedCollection> TemplateSettings(const char* name) {
    auto pSettings = std::make_unique<CNamedCollection>(name);
    for (int nId : {2302, 2316, 2304, 2307})
        pSettings->AddItem(new CBoolPropItem(std::to_string(nId).c_str(), static_cast<BYTE>(1), nId), FALSE);
    for (int nId : {2318, 2308})
        pSettings->AddItem(new CChoicePropItem(std::to_string(nId).c_str(), 0, nId), FALSE);
    const std::pair<int, int> numbers[] = {{2321, 10}, {2320, 5}, {2305, 2}, {2310, 10}};
    for (auto [nId, nValue] : numbers)
        pSettings->AddItem(new CNumberPropItem(std::to_string(nId).c_str(), nValue, nullptr, nId), FALSE);
    return pSettings;
}

class DrawingOptions : public SheetTest {
protected:
    void SetUp() override {
        SheetTest::SetUp();
        m_pCache = std::make_unique<CDesignGdiCache>(15);
        m_pGeneral = std::make_unique<CGeneralSettings>();
    }
    void TearDown() override {
        m_pGeneral.reset();
        m_pCache.reset();
        SheetTest::TearDown();
    }
    std::unique_ptr<CDrawingOptionsSheet> MakeSheet() {
        return std::make_unique<CDrawingOptionsSheet>(m_pCache.get(), m_sheetSettings.get(),
                                                      m_symbolSettings.get(), m_pGeneral.get(), nullptr);
    }
    // The colour dialog that a swatch opened: the colour typed in and confirmed.
    static void ChooseInDialog(COLORREF color) {
        HWND hDialog = ::GetActiveWindow();
        ::SetDlgItemInt(hDialog, COLOR_RED, GetRValue(color), FALSE);
        ::SetDlgItemInt(hDialog, COLOR_GREEN, GetGValue(color), FALSE);
        ::SetDlgItemInt(hDialog, COLOR_BLUE, GetBValue(color), FALSE);
        ::PostMessageA(hDialog, WM_COMMAND, IDOK, 0);
    }

    std::unique_ptr<CDesignGdiCache> m_pCache;
    std::unique_ptr<CGeneralSettings> m_pGeneral;
    std::unique_ptr<CNamedCollection> m_sheetSettings = TemplateSettings("Sheets");
    std::unique_ptr<CNamedCollection> m_symbolSettings = TemplateSettings("Symbols");
};

TEST_F(DrawingOptions, AChosenSelectionColourReachesTheCacheOnOkAndNothingOnCancel) {
    const COLORREF before = m_pCache->GetPaletteColor(kColorSelection);
    const COLORREF green = RGB(0, 200, 0);
    for (const int nEnd : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(nEnd == IDOK ? "OK" : "Cancel");
        auto pSheet = MakeSheet();
        COLORREF shown = 0;
        Steps({[&] { Press(::GetDlgItem(pSheet->GetColorPage().m_hWnd, static_cast<int>(kSelectionColor))); },
               [&] {
                   // The button shows the new colour at once; the cache has not changed.
                   shown = pSheet->GetColorPage().GetColor(kSelectionColor);
                   EXPECT_EQ(m_pCache->GetPaletteColor(kColorSelection), before);
                   Press(::GetDlgItem(pSheet->m_hWnd, nEnd));
               }});
        WhenIdle([&] { ChooseInDialog(green); });
        EXPECT_EQ(pSheet->DoModal(), nEnd);
        EXPECT_EQ(shown, green);
        pSheet.reset();
        if (nEnd == IDCANCEL) {
            EXPECT_EQ(m_pCache->GetPaletteColor(kColorSelection), before);
            EXPECT_EQ(ProfileText().find(CDesignGdiCache::kPaletteSection), std::string::npos);
            EXPECT_EQ(ProfileText().find(CGeneralSettings::s_szName), std::string::npos);
        } else {
            EXPECT_EQ(m_pCache->GetPaletteColor(kColorSelection), green);
            EXPECT_NE(ProfileText().find(CDesignGdiCache::kPaletteSection), std::string::npos);
        }
    }
}

// Each field of the flags, numbers and palette pages shows the item of its own template: the
// sheets' and the symbols' settings differ in every item here.
TEST_F(DrawingOptions, EachFieldShowsItsOwnTemplatesItem) {
    for (int nId : {2302, 2316, 2304, 2307})
        FindSetItem<CBoolPropItem>(*m_symbolSettings, nId)->SetValue(0);
    for (int nId : {2318, 2308})
        FindSetItem<CChoicePropItem>(*m_symbolSettings, nId)->SetValue(1);
    const std::pair<int, int> numbers[] = {{2321, 20}, {2320, 7}, {2305, 3}, {2310, 30}};
    for (auto [nId, nValue] : numbers)
        FindSetItem<CNumberPropItem>(*m_symbolSettings, nId)->SetValue(nValue);
    // Control, symbols' or sheets', what it shows: a box or the first radio button checked, or a
    // number.
    struct Shown {
        int nControl;
        int nShown;
    };
    const std::vector<Shown> pages[] = {
        {{5335, 1}, {5355, 1}, {5357, 1}, {5365, 0}, {5356, 0}, {5358, 0}, {5336, 1}, {5339, 0}},
        {{5234, 10}, {5235, 20}, {5233, 7}, {5237, 3}, {5232, 5}, {5236, 2}},
        {{5338, 10}, {5366, 30}, {5353, 1}, {5354, 0}, {5239, 1}, {5240, 0}},
    };
    auto pSheet = MakeSheet();
    std::vector<std::function<void()>> steps;
    std::vector<std::pair<int, int>> shown;
    for (int nPage = 1; nPage <= 3; ++nPage) {
        steps.push_back([&, nPage] { pSheet->SetActivePage(nPage); });
        steps.push_back([&, nPage] {
            HWND hPage = pSheet->GetActivePage()->m_hWnd;
            for (const Shown& field : pages[nPage - 1]) {
                BOOL bNumber = FALSE;
                const UINT nValue = ::GetDlgItemInt(hPage, field.nControl, &bNumber, FALSE);
                shown.emplace_back(field.nControl, bNumber ? static_cast<int>(nValue)
                                                           : ::IsDlgButtonChecked(hPage, field.nControl));
            }
        });
    }
    steps.push_back([&] { PressCancel(*pSheet); });
    Steps(steps);
    EXPECT_EQ(pSheet->DoModal(), IDCANCEL);
    std::vector<std::pair<int, int>> expected;
    for (const auto& page : pages)
        for (const Shown& field : page)
            expected.emplace_back(field.nControl, field.nShown);
    EXPECT_EQ(shown, expected);
}

// Without the sheets' template settings the flags page reads nothing: no box is ticked and no
// radio button chosen. OK writes nothing back either: the other template keeps its own flags.
TEST_F(DrawingOptions, WithoutATemplatesSettingsTheFlagsPageShowsNothingChosen) {
    auto pSheet = std::make_unique<CDrawingOptionsSheet>(m_pCache.get(), nullptr, m_symbolSettings.get(),
                                                         m_pGeneral.get(), nullptr);
    std::vector<UINT> shown;
    Steps({[&] { pSheet->SetActivePage(1); },
           [&] {
               for (int nControl : {5335, 5365, 5336, 5339})
                   shown.push_back(::IsDlgButtonChecked(pSheet->GetActivePage()->m_hWnd, nControl));
               PressOk(*pSheet);
           }});
    EXPECT_EQ(pSheet->DoModal(), IDOK);
    EXPECT_EQ(shown, (std::vector<UINT>{BST_UNCHECKED, BST_UNCHECKED, BST_UNCHECKED, BST_UNCHECKED}));
    auto* pFlag = dynamic_cast<CChoicePropItem*>(m_symbolSettings->LookupById(2302));
    ASSERT_NE(pFlag, nullptr);
    EXPECT_EQ(pFlag->GetValue(), 1);
}

TEST_F(DrawingOptions, NumbersOutOfTheirRangeStayOnTheirFieldAndWriteNothing) {
    struct Case {
        int nField;
        const char* text;
        bool bTaken;
    };
    const Case cases[] = {
        {5234, "10000", true}, {5234, "10001", false}, {5236, "2", true},  {5236, "10", true},
        {5236, "1", false},    {5236, "11", false},    {5233, "x", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.nField) + " " + c.text);
        WdResetMessageBoxScript();
        if (!c.bTaken)
            WdScriptMessageBoxAnswers({IDOK});
        auto pSheet = MakeSheet();
        int nFocus = 0;
        std::vector<std::function<void()>> steps = {[&] { pSheet->SetActivePage(2); },
                                                    [&] {
                                                        ::SetDlgItemTextA(pSheet->GetActivePage()->m_hWnd,
                                                                          c.nField, c.text);
                                                        Press(::GetDlgItem(pSheet->m_hWnd, IDOK));
                                                    }};
        if (!c.bTaken)
            steps.push_back([&] {
                nFocus = ::GetDlgCtrlID(::GetFocus());
                Press(::GetDlgItem(pSheet->m_hWnd, IDCANCEL));
            });
        Steps(steps);
        EXPECT_EQ(pSheet->DoModal(), c.bTaken ? IDOK : IDCANCEL);
        const auto* pItem = FindSetItem<CNumberPropItem>(*m_sheetSettings, c.nField == 5234 ? 2321 : 2305);
        const auto* pSecond = FindSetItem<CNumberPropItem>(*m_symbolSettings, 2320);
        if (c.bTaken) {
            EXPECT_EQ(pItem->GetValue(), std::atoi(c.text));
        } else {
            EXPECT_EQ(nFocus, c.nField);
            EXPECT_EQ(WdShownMessageBoxes().size(), 1u);
            EXPECT_EQ(pSecond->GetValue(), 5);
        }
        // Put back for the next case.
        FindSetItem<CNumberPropItem>(*m_sheetSettings, 2321)->SetValue(10);
        FindSetItem<CNumberPropItem>(*m_sheetSettings, 2305)->SetValue(2);
    }
}

TEST_F(DrawingOptions, TheChannelSwitchChangesOnlyOnOkAndCancelLeavesTheProfileAlone) {
    const int nBefore = m_pGeneral->GetBoolSetting3();
    for (const int nEnd : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(nEnd == IDOK ? "OK" : "Cancel");
        auto pSheet = MakeSheet();
        Steps({[&] { pSheet->SetActivePage(4); },
               [&] {
                   ::CheckDlgButton(pSheet->GetStylePage().m_hWnd, CStyleOptionsPage::kSwitch3,
                                    nBefore ? BST_UNCHECKED : BST_CHECKED);
                   pSheet->SetActivePage(0); // the page is left: its values go to the copy
               },
               [&] { Press(::GetDlgItem(pSheet->m_hWnd, nEnd)); }});
        EXPECT_EQ(pSheet->DoModal(), nEnd);
        pSheet.reset();
        if (nEnd == IDCANCEL) {
            EXPECT_EQ(m_pGeneral->GetBoolSetting3(), nBefore);
            EXPECT_EQ(ProfileText().find(CGeneralSettings::s_szName), std::string::npos);
        } else {
            EXPECT_EQ(m_pGeneral->GetBoolSetting3(), nBefore ? 0 : 1);
            EXPECT_NE(ProfileText().find(CGeneralSettings::s_szName), std::string::npos);
        }
    }
}

// Only a click on a swatch opens the colour dialog: the swatch's other notifications do not.
TEST_F(DrawingOptions, ASwatchsFocusNotificationOpensNoColourDialog) {
    auto pSheet = MakeSheet();
    bool bOpened = false;
    Steps({[&] {
               HWND hPage = pSheet->GetColorPage().m_hWnd;
               ::PostMessageA(
                   hPage, WM_COMMAND, MAKEWPARAM(kSelectionColor, BN_KILLFOCUS),
                   reinterpret_cast<LPARAM>(::GetDlgItem(hPage, static_cast<int>(kSelectionColor))));
           },
           [&] {
               HWND hActive = ::GetActiveWindow();
               bOpened = hActive != pSheet->m_hWnd;
               if (bOpened)
                   ::PostMessageA(hActive, WM_COMMAND, IDCANCEL, 0);
           },
           [&] { Press(::GetDlgItem(pSheet->m_hWnd, IDCANCEL)); }});
    EXPECT_EQ(pSheet->DoModal(), IDCANCEL);
    EXPECT_FALSE(bOpened);
}

// The colour page, shown for the first time after another page, takes the focus to its first
// swatch.
TEST_F(DrawingOptions, TheColourPageShownForTheFirstTimeHasTheFocus) {
    auto pSheet = MakeSheet();
    pSheet->SetActivePage(1);
    bool bInPage = false;
    Steps({[&] { pSheet->SetActivePage(0); },
           [&] {
               bInPage = ::IsChild(pSheet->GetColorPage().m_hWnd, ::GetFocus()) != FALSE;
               Press(::GetDlgItem(pSheet->m_hWnd, IDCANCEL));
           }});
    EXPECT_EQ(pSheet->DoModal(), IDCANCEL);
    EXPECT_TRUE(bInPage);
}

// The style page shows the general settings' switch and default font; a font chosen with its
// button reaches the settings on OK.
TEST_F(DrawingOptions, TheStylePageShowsTheGeneralSettingsAndAChosenFontReachesThemOnOk) {
    m_pGeneral->SetBoolSetting3(1);
    LOGFONT font{};
    m_pGeneral->GetDefaultFont(font);
    font.lfHeight = -17;
    m_pGeneral->SetDefaultFont(font);
    auto pSheet = MakeSheet();
    bool bChecked = false;
    LONG nShown = 0;
    Steps({[&] { pSheet->SetActivePage(4); },
           [&] {
               CStyleOptionsPage& page = pSheet->GetStylePage();
               bChecked = ::IsDlgButtonChecked(page.m_hWnd, CStyleOptionsPage::kSwitch3) == BST_CHECKED;
               nShown = page.m_fontButton.m_font.lfHeight;
               WhenIdle([] {
                   HWND hDialog = ::GetActiveWindow();
                   ::SetDlgItemTextA(hDialog, cmb3, "20");
                   ::PostMessageA(hDialog, WM_COMMAND, IDOK, 0);
               });
               Press(::GetDlgItem(page.m_hWnd, CStyleOptionsPage::kFontButton));
           },
           [&] { Press(::GetDlgItem(pSheet->m_hWnd, IDOK)); }});
    EXPECT_EQ(pSheet->DoModal(), IDOK);
    pSheet.reset();
    EXPECT_TRUE(bChecked);
    EXPECT_EQ(nShown, -17);
    EXPECT_EQ(m_pGeneral->GetBoolSetting3(), 1);
    m_pGeneral->GetDefaultFont(font);
    EXPECT_EQ(font.lfHeight, -::MulDiv(20, 96, 72));
}

} // namespace
} // namespace wd::test
