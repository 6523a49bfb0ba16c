// The text style dialog of a text tool's settings: the colour list (49 opens as 48, the chosen
// entry comes back as the colour index), the orientation from and back into the font's
// escapement, and OK only while there is a text.
#include "dialogs/font_style_dialog.h"
#include "tests/app/frame_fixture.h"
#include "tests/support/when_idle.h"

#include <cstring>

namespace wd::test {
namespace {

class FontStyleDialog : public FrameTest {};

HWND Dialog() {
    return ::GetActiveWindow();
}

TEST_F(FontStyleDialog, TheColourListStartsOnTheToolsColourAndGivesBackTheChosenOne) {
    struct Case {
        int nColor;
        int nShown;
    };
    for (const Case c : {Case{49, 48}, Case{7, 7}}) {
        CFontStyleDlg dialog(0, nullptr, 2045);
        dialog.m_strText = "T";
        dialog.m_nColor = c.nColor;
        int nShown = -1;
        Steps({[&] {
            HWND hList = ::GetDlgItem(Dialog(), CFontStyleDlg::kColorList);
            nShown = static_cast<int>(::SendMessageA(hList, CB_GETCURSEL, 0, 0));
            ::SendMessageA(hList, CB_SETCURSEL, 5, 0);
            ::PostMessageA(Dialog(), WM_COMMAND, IDOK, 0);
        }});
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(nShown, c.nShown);
        EXPECT_EQ(dialog.m_nColor, 5);
    }
    // The name dialog has no colour list: its colour stays as given.
    CFontStyleDlg name(0, nullptr, 4106);
    name.m_strText = "N";
    name.m_nColor = 0x00ff00;
    Steps({[] { ::PostMessageA(Dialog(), WM_COMMAND, IDOK, 0); }});
    ASSERT_EQ(name.DoModal(), IDOK);
    EXPECT_EQ(name.m_nColor, 0x00ff00);
}

TEST_F(FontStyleDialog, TheOrientationComesFromTheEscapementAndGoesBackIntoIt) {
    LOGFONT font{};
    font.lfHeight = -16;
    std::strcpy(font.lfFaceName, "DejaVu Sans");
    font.lfEscapement = 2700;
    CFontStyleDlg dialog("Pin", 0, font, 48, 0xffff, 0, nullptr, FALSE, nullptr, 2045);
    BOOL bTurned = FALSE;
    BOOL bOkWithoutText = TRUE;
    Steps({[&] {
               bTurned = ::IsDlgButtonChecked(Dialog(), CFontStyleDlg::kFirstOrientation + 3) == BST_CHECKED;
               ::SetDlgItemTextA(Dialog(), CFontStyleDlg::kTextControl, "");
           },
           [&] {
               bOkWithoutText = ::IsWindowEnabled(::GetDlgItem(Dialog(), IDOK));
               ::SetDlgItemTextA(Dialog(), CFontStyleDlg::kTextControl, "Pin 2");
               ::CheckRadioButton(Dialog(), CFontStyleDlg::kFirstOrientation,
                                  CFontStyleDlg::kFirstOrientation + 3, CFontStyleDlg::kFirstOrientation + 1);
               ::PostMessageA(Dialog(), WM_COMMAND, IDOK, 0);
           }});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(bTurned) << "2700 is three quarter turns";
    EXPECT_FALSE(bOkWithoutText);
    EXPECT_EQ(dialog.m_nOrientation, 1);
    EXPECT_EQ(dialog.m_logFont.lfEscapement, 900);
    EXPECT_EQ(dialog.m_strText, CString("Pin 2"));
}

TEST_F(FontStyleDialog, TheDefaultFontButtonTakesTheOfferedFontAndTheCaptionAndListFollowTheCaller) {
    LOGFONT offered{};
    offered.lfHeight = -21;
    std::strcpy(offered.lfFaceName, "DejaVu Serif");
    struct Case {
        BOOL bOffer;
        BOOL bColorFromOwner;
    };
    for (const Case c : {Case{TRUE, FALSE}, Case{FALSE, TRUE}}) {
        CFontStyleDlg dialog(0, nullptr, 2045);
        dialog.m_strText = "T";
        dialog.m_nCaptionId = 2389;
        dialog.m_bColorFromOwner = c.bColorFromOwner;
        if (c.bOffer)
            dialog.SetFont(offered, FALSE);
        char caption[64] = "";
        BOOL bFontButton = FALSE, bListEnabled = FALSE;
        Steps({[&] {
            ::GetWindowTextA(Dialog(), caption, sizeof caption);
            bFontButton = ::IsWindowEnabled(::GetDlgItem(Dialog(), CFontStyleDlg::kFontButton));
            bListEnabled = ::IsWindowEnabled(::GetDlgItem(Dialog(), CFontStyleDlg::kColorList));
            ::SendMessageA(::GetDlgItem(Dialog(), CFontStyleDlg::kDefaultFontButton), BM_CLICK, 0, 0);
            ::PostMessageA(Dialog(), WM_COMMAND, IDOK, 0);
        }});
        ASSERT_EQ(dialog.DoModal(), IDOK);
        SCOPED_TRACE(c.bOffer);
        EXPECT_EQ(std::string(caption), "(default font)");
        EXPECT_EQ(bFontButton, c.bOffer) << "the font button needs a font";
        EXPECT_EQ(bListEnabled, !c.bColorFromOwner);
        EXPECT_TRUE(dialog.m_bUseDefault);
        EXPECT_EQ(dialog.m_logFont.lfHeight, c.bOffer ? -21 : 0);
        EXPECT_EQ(dialog.m_logFont.lfFaceName[0], '\0') << "the default font keeps no face name of its own";
    }
}

} // namespace
} // namespace wd::test
