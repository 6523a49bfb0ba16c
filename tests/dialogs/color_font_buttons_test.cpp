// The colour and font buttons: a control attached by id, the colour shown and chosen (a colour
// other than the button's is taken, the same one or Cancel is not), the font chosen or kept with
// the caption of the caller's title; the point rescaled between resolutions; and the modal sheet
// whose OK and Cancel stand centred under the page, never left of the tab margin.
#include "dialogs/app_property_sheet.h"
#include "dialogs/color_font_buttons.h"
#include "dialogs/ui_helpers.h"
#include "platform/afx/windows/window_dc.h"
#include "platform/win/dialogs/common_dialogs.h"
#include "platform/win/kernel/crt.h"
#include "tests/app/frame_fixture.h"
#include "tests/support/when_idle.h"

#include <cstring>
#include <memory>
#include <string>

namespace wd::test {
namespace {

constexpr UINT kButtonId = 100;

// Gives the window's title, cut to 255 characters by the buffer. The buffer starts empty, so a
// window without text yields an empty string.
std::string WindowText(HWND hWnd) {
    char text[256] = "";
    ::GetWindowTextA(hWnd, text, sizeof text);
    return text;
}

class ColorFontButtons : public FrameTest {
protected:
    // The host has to exist first, because the button is created as its child and the tests look
    // the button up by id through the host.
    void SetUp() override {
        FrameTest::SetUp();
        m_parent = std::make_unique<CWnd>();
        ASSERT_TRUE(m_parent->CreateEx(0, "Static", "host", WS_POPUP | WS_VISIBLE, CRect(0, 0, 200, 100),
                                       nullptr, 0));
        // For a child window the menu argument carries the control id. At 120 by 30 pixels, the
        // button's centre is its client point (60, 15).
        m_hButton = ::CreateWindowExA(0, "Button", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 10, 10, 120, 30,
                                      m_parent->m_hWnd, reinterpret_cast<HMENU>(kButtonId), nullptr, nullptr);
        ASSERT_NE(m_hButton, nullptr);
    }
    // Destroying the host also destroys the button. The button objects are locals of the tests and
    // are already gone here, so each test detaches its own with UnsubclassWindow and leaves the
    // window for this step.
    void TearDown() override {
        m_parent->DestroyWindow();
        m_parent.reset();
        FrameTest::TearDown();
    }

    std::unique_ptr<CWnd> m_parent;
    HWND m_hButton = nullptr;
};

// Id 101 belongs to no child of the host, so both attach calls must fail. The colour button is
// detached before the font button takes the same control, since one window belongs to one object
// at a time.
TEST_F(ColorFontButtons, TheButtonsAttachOnlyAControlThatIsThere) {
    CColorButton color;
    CFontButton font;
    EXPECT_FALSE(color.SubclassDlgControl(kButtonId + 1, m_parent.get()));
    EXPECT_FALSE(font.SubclassDlgControl(kButtonId + 1, m_parent.get()));
    ASSERT_TRUE(color.SubclassDlgControl(kButtonId, m_parent.get()));
    EXPECT_EQ(color.m_hWnd, m_hButton);
    color.UnsubclassWindow();
    ASSERT_TRUE(font.SubclassDlgControl(kButtonId, m_parent.get()));
    font.UnsubclassWindow();
}

TEST_F(ColorFontButtons, TheColourButtonIsFilledWithItsColourAtOnce) {
    CColorButton button;
    ASSERT_TRUE(button.SubclassDlgControl(kButtonId, m_parent.get()));
    EXPECT_EQ(button.m_color, RGB(0, 0, 0));
    button.SetColor(RGB(200, 30, 40));
    // No paint is requested or pumped between SetColor and this read, so the pixel matches only if
    // SetColor draws before it returns.
    HDC hDC = ::GetDC(m_hButton);
    EXPECT_EQ(::GetPixel(hDC, 60, 15), RGB(200, 30, 40));
    ::ReleaseDC(m_hButton, hDC);
    button.UnsubclassWindow();
}

TEST_F(ColorFontButtons, OnlyAConfirmedOtherColourIsTaken) {
    struct Case {
        const char* name;
        COLORREF typed;
        int nButton;
        BOOL bChosen;
        COLORREF after;
    };
    const COLORREF start = RGB(10, 20, 30);
    // The middle case shows that OK alone is not enough: confirming the colour already held
    // answers FALSE, just as Cancel does.
    for (const Case& c : {Case{"other colour, OK", RGB(1, 2, 3), IDOK, TRUE, RGB(1, 2, 3)},
                          Case{"same colour, OK", start, IDOK, FALSE, start},
                          Case{"other colour, Cancel", RGB(1, 2, 3), IDCANCEL, FALSE, start}}) {
        SCOPED_TRACE(c.name);
        CColorButton button;
        ASSERT_TRUE(button.SubclassDlgControl(kButtonId, m_parent.get()));
        button.SetColor(start);
        std::string caption;
        // Starts TRUE so that the check below fails if the script never reaches the dialog.
        BOOL bMixEnabled = TRUE;
        // ChooseColor blocks until its dialog closes, so the script is handed over beforehand and
        // runs while the dialog is up. It copies out what the checks need, because the dialog is
        // gone afterwards, and posts the button command so that the step finishes before the
        // dialog acts on it.
        Steps({[&] {
            HWND hDialog = ::GetActiveWindow();
            caption = WindowText(hDialog);
            bMixEnabled = ::IsWindowEnabled(::GetDlgItem(hDialog, COLOR_MIX));
            ::SetDlgItemInt(hDialog, COLOR_RED, GetRValue(c.typed), FALSE);
            ::SetDlgItemInt(hDialog, COLOR_GREEN, GetGValue(c.typed), FALSE);
            ::SetDlgItemInt(hDialog, COLOR_BLUE, GetBValue(c.typed), FALSE);
            ::PostMessageA(hDialog, WM_COMMAND, static_cast<WPARAM>(c.nButton), 0);
        }});
        EXPECT_EQ(button.ChooseColor("Pins"), c.bChosen);
        EXPECT_EQ(button.m_color, c.after);
        EXPECT_NE(caption.find("Pins"), std::string::npos) << caption;
        EXPECT_FALSE(bMixEnabled);
        button.UnsubclassWindow();
    }
}

TEST_F(ColorFontButtons, TheFontDialogStartsOnTheButtonsFontAndItsOkReplacesIt) {
    CFontButton button;
    ASSERT_TRUE(button.SubclassDlgControl(kButtonId, m_parent.get()));
    EXPECT_EQ(button.m_font.lfHeight, 0);
    InitDefaultLogFont(&button.m_font);
    // A negative height is the character height in pixels: at 96 dpi, 16 pixels are 12 points,
    // which differs from the 20 points typed below.
    button.m_font.lfHeight = -16;
    std::string caption, shownFace;
    Steps({[&] {
        HWND hDialog = ::GetActiveWindow();
        caption = WindowText(hDialog);
        // In the common font dialog cmb1 is the face list and cmb3 the size box.
        shownFace = WindowText(::GetDlgItem(hDialog, cmb1));
        ::SetDlgItemTextA(hDialog, cmb3, "20");
        ::PostMessageA(hDialog, WM_COMMAND, IDOK, 0);
    }});
    EXPECT_TRUE(button.ChooseFont("Labels"));
    EXPECT_NE(caption.find("Labels"), std::string::npos) << caption;
    EXPECT_EQ(shownFace, "DejaVu Sans");
    EXPECT_STREQ(button.m_font.lfFaceName, "DejaVu Sans");
    // 20 points at 96 dpi are 20 * 96 / 72 = 26.67, which MulDiv rounds to 27, so the height
    // becomes -27.
    EXPECT_EQ(button.m_font.lfHeight, -::MulDiv(20, 96, 72));

    // Cancel keeps the font and still answers TRUE.
    const LOGFONTA before = button.m_font;
    Steps({[] {
        HWND hDialog = ::GetActiveWindow();
        ::SetDlgItemTextA(hDialog, cmb3, "30");
        ::PostMessageA(hDialog, WM_COMMAND, IDCANCEL, 0);
    }});
    // As Cancel also answers TRUE, the return value does not tell a caller whether the font
    // changed; the comparison of the whole structure does.
    EXPECT_TRUE(button.ChooseFont(nullptr));
    EXPECT_EQ(std::memcmp(&before, &button.m_font, sizeof before), 0);
    button.UnsubclassWindow();
}

TEST_F(ColorFontButtons, APointScalesByTheResolutionsOfBothDevices) {
    CClientDC screen(nullptr);
    CDC printer;
    // An information context is enough here: it answers questions about the device without being
    // drawn on.
    ASSERT_TRUE(printer.CreateIC(nullptr, "Colour Printer", nullptr, nullptr));
    POINT point{96, -48};
    // From 96 to 300 dpi the factor is 3.125, so 96 becomes 300 and -48 becomes -150. Both are
    // exact, so the way back restores the point without rounding loss.
    RescalePointBetweenDCs(&point, &screen, &printer);
    EXPECT_EQ(point.x, 300);
    EXPECT_EQ(point.y, -150);
    RescalePointBetweenDCs(&point, &printer, &screen);
    EXPECT_EQ(point.x, 96);
    EXPECT_EQ(point.y, -48);
    RescalePointBetweenDCs(&point, &screen, &screen);
    EXPECT_EQ(point.x, 96);
    EXPECT_EQ(point.y, -48);
}

const WdDialogItemTemplate s_pageItems[] = {
    {"Static", "Value:", 0xFFFF, WS_VISIBLE, 5, 7, 30, 8},
};

class CTestPage : public CPropertyPage {
public:
    // Only the pointer is kept, so the template must outlive the page.
    explicit CTestPage(const WdDialogTemplate* pTemplate) { m_lpDialogTemplate = pTemplate; }
};

// Where the sheet's standard buttons stand, in its client coordinates.
struct SheetButtons {
    CRect ok, cancel, page;
    // Starts TRUE so that a sheet that was never measured fails the check for a hidden Apply.
    BOOL bApplyShown = TRUE;
    int nMargin = 0;
};

// Builds a one-page sheet, cxPage dialog units wide, and measures it while its windows exist. The
// template, the page and the sheet are declared in that order, so each outlives the one that
// refers to it.
SheetButtons RunSheet(short cxPage, BOOL bModeless) {
    const WdDialogTemplate page = {DS_CONTROL | WS_CHILD, 0, 0, cxPage, 60, "Page", s_pageItems,
                                   std::size(s_pageItems)};
    CTestPage first(&page);
    CAppPropertySheet sheet("Options");
    sheet.AddPage(&first);
    SheetButtons shown;
    auto look = [&] {
        HWND hSheet = sheet.m_hWnd;
        // A rectangle is mapped as two points, from screen to sheet client coordinates, so that
        // buttons and page can be compared directly.
        auto rectOf = [hSheet](HWND hWnd) {
            CRect r;
            ::GetWindowRect(hWnd, &r);
            ::MapWindowPoints(nullptr, hSheet, reinterpret_cast<POINT*>(&r), 2);
            return r;
        };
        shown.ok = rectOf(::GetDlgItem(hSheet, IDOK));
        shown.cancel = rectOf(::GetDlgItem(hSheet, IDCANCEL));
        shown.page = rectOf(first.m_hWnd);
        shown.bApplyShown = ::IsWindowVisible(::GetDlgItem(hSheet, ID_APPLY_NOW));
        // Seven dialog units, turned into pixels by the sheet's own font, so the expected margin
        // follows the font instead of being a fixed number.
        CRect margin(0, 0, 7, 7);
        ::MapDialogRect(hSheet, &margin);
        shown.nMargin = margin.Width();
    };
    if (bModeless) {
        // Create returns with the sheet standing, so it can be measured directly. DoModal returns
        // only after closing, so there the measuring has to happen in a step that then cancels the
        // sheet.
        EXPECT_TRUE(sheet.Create(nullptr));
        look();
        sheet.DestroyWindow();
    } else {
        Steps({[&] {
            look();
            ::PostMessageA(sheet.m_hWnd, WM_COMMAND, IDCANCEL, 0);
        }});
        EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    }
    return shown;
}

TEST_F(ColorFontButtons, AModalSheetCentresOkAndCancelUnderItsPageAndHidesApply) {
    const SheetButtons wide = RunSheet(200, FALSE);
    EXPECT_FALSE(wide.bApplyShown);
    EXPECT_EQ(wide.ok.top, wide.cancel.top);
    EXPECT_GT(wide.ok.top, wide.page.bottom);
    EXPECT_EQ(wide.ok.Width(), wide.cancel.Width());
    // The gap between the two is centred on the page's width.
    const int middle = (wide.ok.right + wide.cancel.left) / 2;
    // Positions count from the left edge of the sheet's client area. The one pixel of tolerance
    // absorbs the fractions dropped by the two halvings.
    EXPECT_NEAR(middle, wide.page.Width() / 2, 1);

    // The two buttons side by side are wider than this page, so centring them would push OK past
    // the margin. OK must stop exactly on it, with Cancel still clear to its right.
    const SheetButtons narrow = RunSheet(40, FALSE);
    EXPECT_EQ(narrow.ok.left, narrow.nMargin);
    EXPECT_GT(narrow.cancel.left, narrow.ok.right);

    // A modeless sheet keeps the class library's layout: Apply stays.
    const SheetButtons modeless = RunSheet(200, TRUE);
    EXPECT_TRUE(modeless.bApplyShown);
}

} // namespace
} // namespace wd::test
