// The text settings of a text property: the colour list draws each colour and the chosen entry is
// written into the settings on OK; Cancel on a property that had no settings leaves it without;
// an empty text keeps OK disabled.
#include "dialogs/item_name_dialog.h"
#include "dialogs/owner_draw_lists.h"
#include "params/items/enum_prop_item.h"
#include "params/items/text_prop_item.h"
#include "params/items/text_settings.h"
#include "platform/win/controls/controls.h"
#include "tests/app/frame_fixture.h"
#include "tests/support/dialog_input.h"
#include "tests/support/when_idle.h"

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

} // namespace
} // namespace wd::test
