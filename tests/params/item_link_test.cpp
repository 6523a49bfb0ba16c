// Item links as the editors use them: the modal item editor answers OK with the change applied
// and Cancel (the values kept) or nothing to edit with FALSE, an item property dialog applies only
// on OK, each gives the lent item back, and a reference link takes the editor's name only when
// asked to.
#include "dialogs/item_dialogs.h"
#include "dialogs/item_edit_dialog.h"
#include "params/items/item_link.h"
#include "params/items/text_prop_item.h"
#include "tests/params/sheet_fixture.h"
#include "tests/support/dialog_input.h"
#include "tests/support/when_idle.h"

#include <string>
#include <vector>

namespace wd::test {
namespace {

class ItemLinkEdit : public SheetTest {
protected:
    void SetUp() override {
        SheetTest::SetUp();
        m_set.AddItem(new CTextPropItem("NOTE", "old", CTextPairDialog::kValueField), FALSE);
    }
    std::string Note() const {
        return static_cast<const CPropItem*>(m_set.LookupByName("NOTE"))->GetValueText().GetString();
    }

    CNamedCollection m_set{"Items"};
    CItemRefLink m_link{&m_set};
};

TEST_F(ItemLinkEdit, TheModalEditorAnswersOkAndGivesTheItemBackOnCancel) {
    for (const int nClose : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(nClose);
        // Enter in the value field takes the value into the editor's copy and keeps it open. A
        // text property offers its text settings.
        bool bSettings = false;
        Steps({[&bSettings] {
                   SelectListRow(CItemEditDialog::kPropertyList, "NOTE");
                   bSettings =
                       ::IsWindowEnabled(::GetDlgItem(ActiveDialog(), CItemEditDialog::kSettingsButton));
                   ::SetFocus(::GetDlgItem(ActiveDialog(), CItemEditDialog::kValueField));
                   ::SetDlgItemTextA(ActiveDialog(), CItemEditDialog::kValueField, "typed");
                   ::PostMessageA(ActiveDialog(), WM_COMMAND, IDOK, 0);
               },
               [nClose] {
                   ::SetFocus(::GetDlgItem(ActiveDialog(), CItemEditDialog::kPropertyList));
                   ::PostMessageA(ActiveDialog(), WM_COMMAND, static_cast<WPARAM>(nClose), 0);
               }});
        EXPECT_EQ(m_link.EditItemModal(), nClose == IDOK);
        EXPECT_TRUE(bSettings);
        EXPECT_EQ(Note(), nClose == IDOK ? "typed" : "old") << "Cancel drops the editor's copy";
        ASSERT_EQ(m_link.GetItem(), &m_set) << "the link has its item back";
        m_link.ReleaseItem(FALSE);
    }
    // A link with nothing to lend opens no editor and says so.
    WdScriptMessageBoxAnswers({IDOK});
    CItemRefLink empty(nullptr);
    EXPECT_FALSE(empty.EditItemModal());
    EXPECT_EQ(WdShownMessageBoxes().size(), 1u);
}

// A link that keeps whether each return of its item was applied.
class RecordingLink : public CItemRefLink {
public:
    using CItemRefLink::CItemRefLink;
    void ReleaseItem(BOOL bApplied) override {
        m_released.push_back(bApplied != FALSE);
        CItemRefLink::ReleaseItem(bApplied);
    }
    std::vector<bool> m_released;
};

TEST_F(ItemLinkEdit, AnItemDialogAppliesOnlyOnOkAndGivesTheItemBack) {
    RecordingLink link(&m_set);
    for (const int nClose : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(nClose);
        link.m_released.clear();
        Steps({[nClose] {
            ::SetDlgItemTextA(::GetActiveWindow(), CTextPairDialog::kValueField, "typed");
            ::PostMessageA(::GetActiveWindow(), WM_COMMAND, static_cast<WPARAM>(nClose), 0);
        }});
        EXPECT_EQ(link.EditInDialog(CTextPairDialog::kTemplate), nClose == IDOK);
        EXPECT_EQ(Note(), nClose == IDOK ? "typed" : "old");
        EXPECT_EQ(link.m_released, std::vector<bool>{false}) << "given back once, as not applied by the link";
        ASSERT_EQ(link.GetItem(), &m_set);
        link.ReleaseItem(FALSE);
    }
}

TEST(ItemRefLink, TakesTheEditorsNameOnlyWhenAskedTo) {
    CNamedCollection renamed("Renamed");
    CNamedCollection unnamed;
    struct Case {
        BOOL bTakesName;
        CNamedCollection* pCollection;
        BOOL bTaken;
        const char* name;
    };
    for (const Case& c : {Case{TRUE, &renamed, TRUE, "Renamed"}, Case{TRUE, &unnamed, TRUE, "Kept"},
                          Case{FALSE, &renamed, FALSE, "Kept"}, Case{TRUE, nullptr, FALSE, "Kept"}}) {
        CTextPropItem item("Kept", "", -1);
        CItemRefLink link(&item, 0, c.bTakesName);
        EXPECT_EQ(link.SetWorkCollection(c.pCollection), c.bTaken) << c.bTakesName;
        EXPECT_STREQ(item.GetName(), c.name);
    }
}

} // namespace
} // namespace wd::test
