// The text style dialog of a text tool's settings: the colour list (49 opens as 48, the chosen
// entry comes back as the colour index), the orientation from and back into the font's
// escapement, and OK only while there is a text. On a text element: the element's values shown
// and written back (a placed text's colour byte and orientation, a symbol's text in its owner's
// colour), a font without TrueType outlines turns nothing, and Cancel writes nothing.
#include "dbcore/drawings/drawing.h"
#include "dbcore/drawings/graphic_element.h"
#include "dialogs/font_style_dialog.h"
#include "dialogs/owner_draw_lists.h"
#include "elements/blocks/block_element.h"
#include "graphics/cache/gdi_cache.h"
#include "graphics/host.h"
#include "platform/win/dialogs/common_dialogs.h"
#include "platform/win/kernel/crt.h"
#include "tests/app/frame_fixture.h"
#include "tests/generator/design_generator.h"
#include "tests/support/when_idle.h"

#include <cstring>
#include <string>

namespace wd::test {
namespace {

// Opens the text style dialog modally, first on plain values or a font and then on text elements,
// and checks what it shows and what it gives or writes back. A test prepares the dialog object,
// queues lambdas with Steps and calls DoModal, which returns only after a lambda has posted IDOK
// or IDCANCEL. The lambdas reach the open window through Dialog() and copy what they see into
// captured locals, since the controls are gone by the time the checks run. The element tests use a
// second fixture that holds a generated design, so that the written values can be read back from
// its elements.
class FontStyleDialog : public FrameTest {};

// Gives whichever dialog is active at the moment of the call. It is right only inside a step, and
// while a font chooser lies over the style dialog it gives the chooser.
HWND Dialog() {
    return ::GetActiveWindow();
}

TEST_F(FontStyleDialog, TheColourListStartsOnTheToolsColourAndGivesBackTheChosenOne) {
    // The own colour is what the custom entry (48) shows; 0xffff: the cache's text colour.
    struct Case {
        int nColor;
        int nShown;
        int nOwnColor;
    };
    // Both cases later choose entry 5, so the stored number coming back unchanged (49 or 7) would
    // be noticed.
    for (const Case c : {Case{49, 48, 0x123456}, Case{7, 7, 0xffff}}) {
        // The element tests pass their element as the first argument. With 0 there is none to read
        // from or write into, so the test fills the members itself before DoModal and reads them
        // afterwards.
        CFontStyleDlg dialog(0, nullptr, 2045);
        dialog.m_strText = "T";
        dialog.m_nColor = c.nColor;
        dialog.m_nOwnColor = c.nOwnColor;
        // -1 is no list entry, so a step that never ran fails the check.
        int nShown = -1;
        COLORREF custom = 0;
        // OK is posted and not sent, so that the step returns before the dialog starts to close.
        Steps({[&] {
            HWND hList = ::GetDlgItem(Dialog(), CFontStyleDlg::kColorList);
            nShown = static_cast<int>(::SendMessageA(hList, CB_GETCURSEL, 0, 0));
            // Only a list that already has a COwnerDrawList attached to its handle is asked.
            // Otherwise custom stays 0, which fails the case with the own colour 0x123456.
            if (auto* pList = dynamic_cast<COwnerDrawList*>(CWnd::FromHandlePermanent(hList)))
                pList->GetEntryColor(48, &custom);
            ::SendMessageA(hList, CB_SETCURSEL, 5, 0);
            ::PostMessageA(Dialog(), WM_COMMAND, IDOK, 0);
        }});
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(nShown, c.nShown);
        // CB_SETCURSEL sends no selection notification to the dialog, so the 5 has to be read from
        // the list itself.
        EXPECT_EQ(dialog.m_nColor, 5);
        const CGdiCache* pCache = GetAppGdiCache();
        const COLORREF textColour = pCache != nullptr ? pCache->GetColor(CFontStyleDlg::kTextColorIndex) : 0;
        EXPECT_EQ(custom, c.nOwnColor != 0xffff ? static_cast<COLORREF>(c.nOwnColor) : textColour);
    }
    // The name dialog has no colour list: its colour stays as given.
    CFontStyleDlg name(0, nullptr, 4106);
    name.m_strText = "N";
    // Far above the list's highest entry, 48, so treating it as an entry number would visibly
    // change it.
    name.m_nColor = 0x00ff00;
    Steps({[] { ::PostMessageA(Dialog(), WM_COMMAND, IDOK, 0); }});
    ASSERT_EQ(name.DoModal(), IDOK);
    EXPECT_EQ(name.m_nColor, 0x00ff00);
}

TEST_F(FontStyleDialog, TheOrientationComesFromTheEscapementAndGoesBackIntoIt) {
    LOGFONT font{};
    font.lfHeight = -16;
    std::strcpy(font.lfFaceName, "DejaVu Sans");
    // Escapement counts tenths of a degree: 2700 is 270 degrees, or 3 times 900, which belongs to
    // the button at kFirstOrientation + 3.
    font.lfEscapement = 2700;
    CFontStyleDlg dialog("Pin", 0, font, 48, 0xffff, 0, nullptr, FALSE, nullptr, 2045);
    // The three results start as the opposite of what is expected, so a step that is skipped
    // cannot pass.
    BOOL bTurned = FALSE;
    BOOL bOkWithoutText = TRUE;
    BOOL bFontButton = FALSE;
    Steps({[&] {
               bTurned = ::IsDlgButtonChecked(Dialog(), CFontStyleDlg::kFirstOrientation + 3) == BST_CHECKED;
               bFontButton = ::IsWindowEnabled(::GetDlgItem(Dialog(), CFontStyleDlg::kFontButton));
               ::SetDlgItemTextA(Dialog(), CFontStyleDlg::kTextControl, "");
           },
           [&] {
               // Read in a step of its own, after the dialog has had its turn to react to the
               // emptied text.
               bOkWithoutText = ::IsWindowEnabled(::GetDlgItem(Dialog(), IDOK));
               ::SetDlgItemTextA(Dialog(), CFontStyleDlg::kTextControl, "Pin 2");
               ::CheckRadioButton(Dialog(), CFontStyleDlg::kFirstOrientation,
                                  CFontStyleDlg::kFirstOrientation + 3, CFontStyleDlg::kFirstOrientation + 1);
               ::PostMessageA(Dialog(), WM_COMMAND, IDOK, 0);
           }});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(bTurned) << "2700 is three quarter turns";
    EXPECT_FALSE(bOkWithoutText);
    EXPECT_TRUE(bFontButton) << "a dialog given a font offers the chooser";
    EXPECT_EQ(dialog.m_nOrientation, 1);
    // The way back: orientation 1 times 900 tenths of a degree.
    EXPECT_EQ(dialog.m_logFont.lfEscapement, 900);
    EXPECT_EQ(dialog.m_strText, CString("Pin 2"));
}

// The dialog opens on the text with all of it selected: what is typed first replaces it.
TEST_F(FontStyleDialog, WhatIsTypedOnOpeningReplacesTheWholeText) {
    CFontStyleDlg dialog(0, nullptr, 2045);
    dialog.m_strText = "Old";
    // The typing names no control, so it reaches the text only if that field has the focus on
    // opening. OK waits for the second step so that the keys are handled first.
    Steps({[] { Display().TypeText("New"); }, [] { ::PostMessageA(Dialog(), WM_COMMAND, IDOK, 0); }});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // With nothing selected the letters would join the old ones, as in "NewOld".
    EXPECT_EQ(dialog.m_strText, CString("New"));
}

// A font confirmed in the chooser is the text's own and changed; a cancelled chooser changes nothing.
TEST_F(FontStyleDialog, TheFontChooserGivesTheTextAFontOfItsOwnOnlyOnOk) {
    for (const int nAnswer : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(nAnswer);
        LOGFONT font{};
        font.lfHeight = -16;
        std::strcpy(font.lfFaceName, "DejaVu Sans");
        // The flag for the default font starts as TRUE here, so the cancelled run shows it
        // untouched and the confirmed run shows it cleared.
        CFontStyleDlg dialog("Pin", 0, font, 48, 0xffff, 0, nullptr, TRUE, nullptr, 2045);
        // One step for each window in turn: style dialog, chooser, style dialog. The first click
        // is posted because a sent one would run the chooser's modal loop inside the step and hold
        // up the steps that have to answer it.
        Steps({[] {
                   ::PostMessageA(
                       Dialog(), WM_COMMAND, MAKEWPARAM(CFontStyleDlg::kFontButton, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(Dialog(), CFontStyleDlg::kFontButton)));
               },
               [nAnswer] {
                   ::SetDlgItemTextA(Dialog(), cmb3, "24");
                   ::PostMessageA(Dialog(), WM_COMMAND, static_cast<WPARAM>(nAnswer), 0);
               },
               [] { ::PostMessageA(Dialog(), WM_COMMAND, IDOK, 0); }});
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(dialog.m_bFontChanged, nAnswer == IDOK);
        EXPECT_EQ(dialog.m_bUseDefault, nAnswer != IDOK);
        // Points become pixels at 96 dots per inch: 24 * 96 / 72 = 32, so the height is -32. The
        // minus sign asks for character height and not cell height.
        EXPECT_EQ(dialog.m_logFont.lfHeight, nAnswer == IDOK ? -::MulDiv(24, 96, 72) : -16);
    }
}

TEST_F(FontStyleDialog, TheDefaultFontButtonTakesTheOfferedFontAndTheCaptionAndListFollowTheCaller) {
    LOGFONT offered{};
    offered.lfHeight = -21;
    std::strcpy(offered.lfFaceName, "DejaVu Serif");
    struct Case {
        BOOL bOffer;
        BOOL bColorFromOwner;
    };
    // The first case offers a font and leaves the colour to the list; the second offers none and
    // takes the colour from the owner, so each case has one of the two controls disabled.
    for (const Case c : {Case{TRUE, FALSE}, Case{FALSE, TRUE}}) {
        CFontStyleDlg dialog(0, nullptr, 2045);
        dialog.m_strText = "T";
        // The id of a string whose text has to turn up as the window's caption.
        dialog.m_nCaptionId = 2389;
        dialog.m_bColorFromOwner = c.bColorFromOwner;
        if (c.bOffer)
            dialog.SetFont(offered, FALSE);
        char caption[64] = "";
        BOOL bFontButton = FALSE, bListEnabled = FALSE;
        // BM_CLICK is sent and so is fully handled before OK is posted. The enabled states are
        // read before the click, as it may change them.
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
        // The button takes the offered height, -21; with no font offered the height stays 0.
        EXPECT_EQ(dialog.m_logFont.lfHeight, c.bOffer ? -21 : 0);
        EXPECT_EQ(dialog.m_logFont.lfFaceName[0], '\0') << "the default font keeps no face name of its own";
    }
}

} // namespace
} // namespace wd::test

// ---- On a text element --------------------------------------------------------------------------

namespace wd::test {
namespace {

// Fields not set here stay zero. The face name has to fit into lfFaceName, 32 characters with its
// terminator, because the copy checks no length.
LOGFONT Face(const char* lpszFace, int nHeight) {
    LOGFONT font{};
    font.lfHeight = nHeight;
    font.lfWeight = 400;
    std::strcpy(font.lfFaceName, lpszFace);
    return font;
}

// A dialog whose fonts measure as no TrueType font (the machine's fonts all are).
class CBitmapFontStyleDlg : public CFontStyleDlg {
public:
    using CFontStyleDlg::CFontStyleDlg;

protected:
    // Lets a test reach the dialog's behaviour for fonts that cannot be turned, whatever fonts the
    // machine has.
    BOOL IsTrueTypeFont(const LOGFONT&) override { return FALSE; }
};

// Holds two texts with different sources for their values: a placed one with colour byte 7 and
// orientation 1 of its own, and one inside a symbol of colour 9. As the numbers differ, a value
// read from the wrong object shows up.
class FontStyleOnElement : public FrameTest {
protected:
    // As a member built in the constructor, the design exists before SetUp and lives until after
    // TearDown.
    FontStyleOnElement() : m_design(wd_gen::GraphicsSheet()) {}

    void SetUp() override {
        FrameTest::SetUp();
        CStatus status;
        // 61 - 55 is index 6. The static_cast checks nothing, so the generated sheet has to keep a
        // block element in that place.
        m_pPlaced = static_cast<CBlockElement*>(m_design.m_graphics.at(61 - 55));
        m_pPlaced->SetDisplayByte(status, 7);
        m_pPlaced->SetOrientation(status, 1);
        // A face that differs from the symbol text's own, so a test can tell by the name which
        // font was offered as the default.
        m_design.Document().SetFontSlot(status, 14, Face("DejaVu Serif", -14));
        m_pSymbol = static_cast<CDrawing*>(m_design.Document().CreateDrawing(status, 64, "SYM"));
        m_pSymbol->SetColour(status, 9);
        m_pText =
            m_pSymbol->AddElement46(status, RECT{0, 0, 40, 12}, 0, 0, Face("DejaVu Sans Mono", -12), "Pin");
        // A fatal failure in SetUp keeps the test body from running on a null text.
        ASSERT_NE(m_pText, nullptr);
    }
    // A placed text is split over two objects: the block element has the colour byte and
    // orientation, its block the text and font index. A test of what was written has to look at
    // both.
    CGraphicElement* PlacedText() { return static_cast<CGraphicElement*>(m_pPlaced->GetBlock()); }

    wd_gen::CGeneratedDesign m_design;
    // This and the next two pointers refer to objects of m_design; the fixture does not delete
    // them.
    CBlockElement* m_pPlaced = nullptr;
    CDrawing* m_pSymbol = nullptr;
    CGraphicElement* m_pText = nullptr;
};

// Reads at most 63 characters; a longer text is cut.
std::string Text(UINT nControl) {
    char text[64] = "";
    ::GetDlgItemTextA(Dialog(), static_cast<int>(nControl), text, sizeof text);
    return text;
}

TEST_F(FontStyleOnElement, APlacedTextShowsItsValuesAndOkWritesTheChosenOnes) {
    CFontStyleDlg dialog(m_pPlaced, nullptr, 2045);
    std::string caption, shownText;
    int nShownColour = -1;
    BOOL bTurned = FALSE, bListEnabled = FALSE, bOkWithoutText = TRUE, bFontButton = FALSE;
    Steps({[&] {
               char text[64] = "";
               ::GetWindowTextA(Dialog(), text, sizeof text);
               caption = text;
               shownText = Text(CFontStyleDlg::kTextControl);
               // SetUp gave orientation 1, so the second of the four buttons should be the checked
               // one.
               bTurned = ::IsDlgButtonChecked(Dialog(), CFontStyleDlg::kFirstOrientation + 1) == BST_CHECKED;
               HWND hList = ::GetDlgItem(Dialog(), CFontStyleDlg::kColorList);
               nShownColour = static_cast<int>(::SendMessageA(hList, CB_GETCURSEL, 0, 0));
               bListEnabled = ::IsWindowEnabled(hList);
               bFontButton = ::IsWindowEnabled(::GetDlgItem(Dialog(), CFontStyleDlg::kFontButton));
               ::SetDlgItemTextA(Dialog(), CFontStyleDlg::kTextControl, "");
           },
           [&] {
               // The text was emptied in the step before, so this shows OK's state without a text.
               bOkWithoutText = ::IsWindowEnabled(::GetDlgItem(Dialog(), IDOK));
               ::SetDlgItemTextA(Dialog(), CFontStyleDlg::kTextControl, "Title");
               ::CheckRadioButton(Dialog(), CFontStyleDlg::kFirstOrientation,
                                  CFontStyleDlg::kFirstOrientation + 3, CFontStyleDlg::kFirstOrientation + 3);
               ::SendDlgItemMessageA(Dialog(), CFontStyleDlg::kColorList, CB_SETCURSEL, 2, 0);
               ::SendMessageA(::GetDlgItem(Dialog(), CFontStyleDlg::kDefaultFontButton), BM_CLICK, 0, 0);
               ::PostMessageA(Dialog(), WM_COMMAND, IDOK, 0);
           }});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(caption, "Text Style");
    // The text comes from the generated sheet; SetUp does not set it.
    EXPECT_EQ(shownText, "Note");
    EXPECT_TRUE(bTurned) << "orientation 1 from the colour field";
    EXPECT_EQ(nShownColour, 7);
    EXPECT_TRUE(bListEnabled);
    EXPECT_FALSE(bOkWithoutText);
    EXPECT_TRUE(bFontButton) << "the element's font counts as set";
    EXPECT_TRUE(dialog.m_bFontChanged) << "the default font was chosen";
    EXPECT_FALSE(dialog.m_bColorFromOwner);
    // Written into the element: the text, the colour byte, the orientation and the document's font.
    EXPECT_EQ(PlacedText()->GetText(), CString("Title"));
    // The chosen list position is stored as it is: entry 2 replaces byte 7.
    EXPECT_EQ(m_pPlaced->GetDisplayByte(), 2);
    EXPECT_EQ(m_pPlaced->GetOrientation(), 3);
    EXPECT_EQ(PlacedText()->GetFontIndex(), 0) << "the default font is the document's, by reference";
}

TEST_F(FontStyleOnElement, ATextWithoutAFontOfItsOwnKeepsFollowingTheDocumentsFont) {
    CStatus status;
    // An empty LOGFONT takes the text's own font away. The check on index 0 below makes sure of
    // that before the dialog opens.
    PlacedText()->SetFont(status, LOGFONT{});
    ASSERT_EQ(PlacedText()->GetFontIndex(), 0);
    CFontStyleDlg dialog(m_pPlaced, nullptr, 2045);
    Steps({[] { ::PostMessageA(Dialog(), WM_COMMAND, IDOK, 0); }});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(dialog.m_bUseDefault);
    // Had OK stored the default font's values as a font of the text's own, the index would no
    // longer be 0 and later changes of the document's font would pass the text by.
    EXPECT_EQ(PlacedText()->GetFontIndex(), 0);
}

TEST_F(FontStyleOnElement, ASymbolsTextKeepsItsOwnersColourAndOffersTheKind64TextFont) {
    CFontStyleDlg dialog(m_pText, nullptr, 2045);
    int nShownColour = -1;
    BOOL bListEnabled = TRUE;
    Steps({[&] {
        HWND hList = ::GetDlgItem(Dialog(), CFontStyleDlg::kColorList);
        nShownColour = static_cast<int>(::SendMessageA(hList, CB_GETCURSEL, 0, 0));
        bListEnabled = ::IsWindowEnabled(hList);
        ::SetDlgItemTextA(Dialog(), CFontStyleDlg::kTextControl, "Pin 1");
        ::PostMessageA(Dialog(), WM_COMMAND, IDOK, 0);
    }});
    // Taken before DoModal, and so before OK can write anything.
    const int16_t nOwnFont = m_pText->GetFontIndex();
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(dialog.m_bColorFromOwner);
    EXPECT_FALSE(bListEnabled);
    EXPECT_EQ(nShownColour, 9) << "the symbol's colour";
    // Confirming the text must not write a colour back into the symbol.
    EXPECT_EQ(m_pSymbol->GetColour(), 9);
    EXPECT_EQ(m_pText->GetText(), CString("Pin 1"));
    EXPECT_FALSE(dialog.m_bUseDefault);
    EXPECT_EQ(m_pText->GetFontIndex(), nOwnFont) << "its own font stays";
    EXPECT_EQ(std::string(dialog.m_defaultFont.lfFaceName), "DejaVu Serif")
        << "slot 14 under a kind-64 drawing";
}

TEST_F(FontStyleOnElement, ANonTrueTypeFontForcesOrientationZeroAndCancelWritesNothing) {
    CStatus status;
    // Starts on a turned text, so that the forced 0 is a visible change.
    m_pPlaced->SetOrientation(status, 2);
    {
        CBitmapFontStyleDlg dialog(m_pPlaced, nullptr, 2045);
        BOOL bButtonsEnabled = TRUE, bFirstChecked = FALSE;
        Steps({[&] {
            // Looks at the button of the stored orientation 2, which must be disabled while the
            // first one is checked.
            bButtonsEnabled = ::IsWindowEnabled(::GetDlgItem(Dialog(), CFontStyleDlg::kFirstOrientation + 2));
            bFirstChecked = ::IsDlgButtonChecked(Dialog(), CFontStyleDlg::kFirstOrientation) == BST_CHECKED;
            ::PostMessageA(Dialog(), WM_COMMAND, IDOK, 0);
        }});
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_FALSE(bButtonsEnabled);
        EXPECT_TRUE(bFirstChecked);
        // OK writes the forced orientation even though no button was touched.
        EXPECT_EQ(m_pPlaced->GetOrientation(), 0);
    }
    // The first part left 0 behind. Setting 2 again makes an unwanted write by the cancelled
    // dialog visible.
    m_pPlaced->SetOrientation(status, 2);
    CFontStyleDlg dialog(m_pPlaced, nullptr, 2045);
    Steps({[] {
        ::SetDlgItemTextA(Dialog(), CFontStyleDlg::kTextControl, "Changed");
        ::SendDlgItemMessageA(Dialog(), CFontStyleDlg::kColorList, CB_SETCURSEL, 4, 0);
        ::PostMessageA(Dialog(), WM_COMMAND, IDCANCEL, 0);
    }});
    const int16_t nFont = PlacedText()->GetFontIndex();
    ASSERT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(PlacedText()->GetText(), CString("Note"));
    // Entry 4 was selected before Cancel, yet the byte from SetUp stays.
    EXPECT_EQ(m_pPlaced->GetDisplayByte(), 7);
    EXPECT_EQ(m_pPlaced->GetOrientation(), 2);
    EXPECT_EQ(PlacedText()->GetFontIndex(), nFont);
}

} // namespace
} // namespace wd::test
