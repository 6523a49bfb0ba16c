// The text settings of a text property: the colour list draws each colour and the chosen entry is
// written into the settings on OK; Cancel on a property that had no settings leaves it without;
// an empty text keeps OK disabled.
#include "dialogs/item_name_dialog.h"
#include "dialogs/owner_draw_lists.h"
#include "foundation/window_utils.h"
#include "params/items/enum_prop_item.h"
#include "params/items/text_prop_item.h"
#include "params/items/text_settings.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/common_dialogs.h"
#include "platform/win/kernel/crt.h"
#include "tests/app/frame_fixture.h"
#include "tests/support/dialog_input.h"
#include "tests/support/when_idle.h"

#include <cstring>
#include <string>
#include <vector>

namespace wd::test {
namespace {

class ItemNameDialogTest : public FrameTest {};

TEST_F(ItemNameDialogTest, TheColourListShowsEachColourAndTheChosenOneIsWritten) {
    CTextPropItem item("NOTE", "hello", -1);
    CItemNameDialog dialog(&item, TRUE, nullptr, TRUE);
    BOOL bOwnerDrawn = FALSE, bSwatch = FALSE;
    Steps({[&] {
        HWND hList = DialogItem(CItemNameDialog::kColorList);
        auto* pList = dynamic_cast<COwnerDrawList*>(CWnd::FromHandlePermanent(hList));
        bOwnerDrawn = pList != nullptr && pList->IsColorList();
        COLORREF swatch = 0;
        bSwatch = pList != nullptr && pList->GetEntryColor(3, &swatch);
        ::CheckDlgButton(ActiveDialog(), CItemNameDialog::kOwnSettings, BST_CHECKED);
        ::SendMessageA(hList, CB_SETCURSEL, 3, 0);
        ::PostMessageA(ActiveDialog(), WM_COMMAND, IDOK, 0);
    }});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(bOwnerDrawn);
    EXPECT_TRUE(bSwatch);
    POINT position{};
    int nOrigin = 0, nExtra = 0;
    LOGFONT font{}, defaultFont{};
    BOOL bDefault = FALSE;
    ASSERT_TRUE(ReadTextPropItems(&item, position, nOrigin, nExtra, font, defaultFont, bDefault));
    CColorPropItem probe("probe", static_cast<BYTE>(0), -1);
    BYTE nThird = 0;
    ASSERT_TRUE(probe.GetValueAt(3, nThird));
    EXPECT_EQ(nExtra, nThird);
}

TEST_F(ItemNameDialogTest, CancelLeavesAPropertyWithoutSettingsWithoutAndAnEmptyTextKeepsOkOff) {
    CTextPropItem item("NOTE", "hello", -1);
    CItemNameDialog dialog(&item, TRUE, nullptr, TRUE);
    BOOL bOkWithText = FALSE, bOkWithoutText = TRUE;
    Steps({[&] {
               bOkWithText = ::IsWindowEnabled(DialogItem(IDOK));
               ::SetWindowTextA(DialogItem(CItemNameDialog::kTextField), "");
           },
           [&] {
               bOkWithoutText = ::IsWindowEnabled(DialogItem(IDOK));
               ::PostMessageA(ActiveDialog(), WM_COMMAND, IDCANCEL, 0);
           }});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(bOkWithText);
    EXPECT_FALSE(bOkWithoutText);
    EXPECT_TRUE(item.IsEmpty());
    EXPECT_EQ(item.GetValueText(), "hello");
}

// The settings of a text that carries them already and an option font, which it follows when
// it has no font of its own; answers the option font.
LOGFONT AddSettings(CTextPropItem& item, BOOL bNoOwnFont = FALSE) {
    LOGFONT font{}, option{};
    for (LOGFONT* pFont : {&font, &option})
        std::strcpy(pFont->lfFaceName, "DejaVu Sans");
    font.lfHeight = -16;
    option.lfHeight = -20;
    AddTextPropItems(&item, 0, 0, 0, kDefaultTextExtra, &font, &option, bNoOwnFont);
    return option;
}

struct Settings {
    LOGFONT font{}, option{};
    BOOL bNoOwnFont = FALSE;
};

Settings ReadSettings(const CTextPropItem& item) {
    Settings settings;
    POINT position{};
    int nOrigin = 0, nExtra = 0;
    EXPECT_TRUE(ReadTextPropItems(&item, position, nOrigin, nExtra, settings.font, settings.option,
                                  settings.bNoOwnFont));
    return settings;
}

void ClickButton(UINT nId) {
    ::SendMessageA(ActiveDialog(), WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED),
                   reinterpret_cast<LPARAM>(DialogItem(nId)));
}

// With its own settings and a TrueType font the text turns, and with an option font the default
// font is offered: chosen, it is what OK keeps, marked as no font of the text's own.
TEST_F(ItemNameDialogTest, ATextWithAnOptionFontOffersItAsTheDefaultAndATrueTypeFontTurns) {
    CTextPropItem item("NOTE", "hello", -1);
    AddSettings(item);
    CItemNameDialog dialog(&item, TRUE, nullptr, TRUE);
    BOOL bDefaultOffered = FALSE, bTurns = FALSE;
    Steps({[&] {
        bDefaultOffered = ::IsWindowEnabled(DialogItem(CItemNameDialog::kDefaultFontButton));
        bTurns = ::IsWindowEnabled(DialogItem(CItemNameDialog::kFirstOrientation + 1));
        ClickButton(CItemNameDialog::kDefaultFontButton);
        ::PostMessageA(ActiveDialog(), WM_COMMAND, IDOK, 0);
    }});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(bDefaultOffered);
    EXPECT_TRUE(bTurns);
    const Settings after = ReadSettings(item);
    EXPECT_TRUE(after.bNoOwnFont);
    EXPECT_EQ(after.font.lfHeight, -20) << "the default font's size";

    // Without an option font there is no default to offer.
    CTextPropItem plain("NOTE", "hello", -1);
    CItemNameDialog plainDialog(&plain, TRUE, nullptr, TRUE);
    BOOL bPlainOffered = TRUE;
    Steps({[&] {
        ::CheckDlgButton(ActiveDialog(), CItemNameDialog::kOwnSettings, BST_CHECKED);
        ClickButton(CItemNameDialog::kOwnSettings);
        bPlainOffered = ::IsWindowEnabled(DialogItem(CItemNameDialog::kDefaultFontButton));
        ::PostMessageA(ActiveDialog(), WM_COMMAND, IDCANCEL, 0);
    }});
    EXPECT_EQ(plainDialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(bPlainOffered);
}

// The font button's chooser: OK takes its font as the text's own; after Cancel no font was chosen,
// and the text keeps none of its own.
TEST_F(ItemNameDialogTest, TheFontChooserGivesTheTextAFontOfItsOwnOnlyOnOk) {
    for (const int nAnswer : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(nAnswer);
        CTextPropItem item("NOTE", "hello", -1);
        AddSettings(item);
        CItemNameDialog dialog(&item, TRUE, nullptr, TRUE);
        Steps({[] {
                   ::PostMessageA(ActiveDialog(), WM_COMMAND,
                                  MAKEWPARAM(CItemNameDialog::kFontButton, BN_CLICKED),
                                  reinterpret_cast<LPARAM>(DialogItem(CItemNameDialog::kFontButton)));
               },
               [nAnswer] {
                   ::SetDlgItemTextA(ActiveDialog(), cmb3, "24");
                   ::PostMessageA(ActiveDialog(), WM_COMMAND, static_cast<WPARAM>(nAnswer), 0);
               },
               [] { ::PostMessageA(ActiveDialog(), WM_COMMAND, IDOK, 0); }});
        ASSERT_EQ(dialog.DoModal(), IDOK);
        const Settings after = ReadSettings(item);
        EXPECT_EQ(after.font.lfHeight, nAnswer == IDOK ? -::MulDiv(24, 96, 72) : 0)
            << "a font not chosen is none of the text's own";
        EXPECT_FALSE(after.bNoOwnFont) << "a chosen font does not follow the option font";
    }
}

// The font line names the font the text is shown in: its own, or the option font it follows,
// marked as the default. A text given settings only now has a font of its own to keep.
TEST_F(ItemNameDialogTest, TheFontLineNamesTheOwnFontOrTheFollowedOptionFont) {
    CTextPropItem plain("NOTE", "hello", -1);
    CTextPropItem following("NOTE", "hello", -1);
    const LOGFONT option = AddSettings(following, TRUE);
    CString suffix;
    suffix.LoadString(2389);
    for (CTextPropItem* pItem : {&plain, &following}) {
        SCOPED_TRACE(pItem == &plain ? "plain" : "following");
        CItemNameDialog dialog(pItem, TRUE, nullptr, TRUE);
        std::string shown, expected;
        Steps({[&] {
            char text[128] = "";
            ::GetDlgItemTextA(ActiveDialog(), CItemNameDialog::kFontText, text, sizeof text);
            shown = text;
            if (pItem == &following) {
                CString text;
                HDC hDC = ::GetDC(ActiveDialog());
                DescribeFont(hDC, option, text);
                ::ReleaseDC(ActiveDialog(), hDC);
                expected = std::string(text.GetString()) + " " + suffix.GetString();
            }
            ::CheckDlgButton(ActiveDialog(), CItemNameDialog::kOwnSettings, BST_CHECKED);
            ::PostMessageA(ActiveDialog(), WM_COMMAND, IDOK, 0);
        }});
        ASSERT_EQ(dialog.DoModal(), IDOK);
        if (pItem == &plain) {
            EXPECT_EQ(shown.find(suffix.GetString()), std::string::npos) << shown;
            EXPECT_FALSE(ReadSettings(plain).bNoOwnFont);
        } else {
            EXPECT_EQ(shown, expected);
            EXPECT_TRUE(ReadSettings(following).bNoOwnFont);
        }
    }
}

// The own-settings box is offered only where the caller allows it, and the settings under it,
// the four orientations among them, are on only while it is checked.
TEST_F(ItemNameDialogTest, TheSettingsFollowTheOwnSettingsBoxWhereItIsOffered) {
    for (const BOOL bCheckAllowed : {FALSE, TRUE}) {
        SCOPED_TRACE(bCheckAllowed);
        CTextPropItem item("NOTE", "hello", -1);
        CItemNameDialog dialog(&item, TRUE, nullptr, bCheckAllowed);
        BOOL bBoxOn = !bCheckAllowed;
        std::vector<BOOL> unchecked, checked;
        const auto orientations = [] {
            std::vector<BOOL> enabled;
            for (UINT nId = CItemNameDialog::kFirstOrientation; nId <= CItemNameDialog::kLastOrientation;
                 ++nId)
                enabled.push_back(::IsWindowEnabled(DialogItem(nId)));
            return enabled;
        };
        Steps({[&] {
            bBoxOn = ::IsWindowEnabled(DialogItem(CItemNameDialog::kOwnSettings));
            unchecked = orientations();
            ::CheckDlgButton(ActiveDialog(), CItemNameDialog::kOwnSettings, BST_CHECKED);
            ClickButton(CItemNameDialog::kOwnSettings);
            checked = orientations();
            ::PostMessageA(ActiveDialog(), WM_COMMAND, IDCANCEL, 0);
        }});
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(bBoxOn, bCheckAllowed);
        EXPECT_EQ(unchecked, std::vector<BOOL>(4, FALSE));
        EXPECT_EQ(checked, std::vector<BOOL>(4, TRUE));
    }
}

// A text that cannot be edited is shown as a label with a note saying so.
TEST_F(ItemNameDialogTest, AFixedTextIsShownAsALabelWithItsNote) {
    for (const BOOL bEditable : {FALSE, TRUE}) {
        SCOPED_TRACE(bEditable);
        CTextPropItem item("NOTE", "hello", -1);
        CItemNameDialog dialog(&item, bEditable, nullptr, TRUE);
        BOOL bNote = !bEditable, bField = bEditable;
        std::string label;
        Steps({[&] {
            bNote = ::IsWindowVisible(DialogItem(CItemNameDialog::kFixedTextNote));
            bField = ::IsWindowVisible(DialogItem(CItemNameDialog::kTextField));
            char text[32] = "";
            ::GetDlgItemTextA(ActiveDialog(), CItemNameDialog::kTextStatic, text, sizeof text);
            label = text;
            ::PostMessageA(ActiveDialog(), WM_COMMAND, IDCANCEL, 0);
        }});
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(bNote, !bEditable);
        EXPECT_EQ(bField, bEditable);
        if (!bEditable) {
            EXPECT_EQ(label, "hello");
        }
    }
}

} // namespace
} // namespace wd::test
