// The property set editor as a user drives it: a new property named in the text pair dialog (a
// name the set holds already is refused and asked again), a colour and a font chosen through the
// choosers beside a value that only they change, and the modeless editor that commits on OK,
// drops the edit on Cancel and is reused for its owner.
#include "dialogs/item_dialogs.h"
#include "dialogs/item_edit_dialog.h"
#include "dialogs/item_name_dialog.h"
#include "params/items/group_prop_item.h"
#include "params/items/item_link.h"
#include "params/items/linked_prop_item.h"
#include "params/items/number_prop_item.h"
#include "params/items/text_prop_item.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/common_dialogs.h"
#include "platform/win/dialogs/message_box.h"
#include "tests/app/frame_fixture.h"
#include "tests/dialogs/refusing_set.h"
#include "tests/support/dialog_input.h"
#include "tests/support/when_idle.h"

#include <memory>
#include <string>
#include <vector>

namespace wd::test {
namespace {

// A click on the button once the step is over, so a dialog it opens runs in the next steps.
void PostClick(UINT nId) {
    ::PostMessageA(ActiveDialog(), WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED),
                   reinterpret_cast<LPARAM>(DialogItem(nId)));
}

// The default argument is evaluated at each call, so a step that leaves it out gets the dialog
// active at that moment. The modeless tests pass the editor's own handle instead.
void SelectRow(LPCSTR lpszName, HWND hDialog = ActiveDialog()) {
    SelectListRow(CItemEditDialog::kPropertyList, lpszName, hDialog);
}

// A missing name and a member that is no CPropItem both give "<missing>", since dynamic_cast of a
// null pointer is null, so a lost property fails a comparison with a readable text instead of a
// crash. The std::string is built inside the return expression, while a temporary returned by
// GetValueText is still alive.
std::string Value(const CRegistryItem& set, LPCSTR lpszName) {
    const auto* pItem = dynamic_cast<const CPropItem*>(set.LookupByName(lpszName));
    return pItem != nullptr ? pItem->GetValueText().GetString() : "<missing>";
}

// Looks the control up in the active dialog, so call it inside a step while that dialog is up. The
// tests store the answer in a local and check it after the modal call has returned.
BOOL Visible(UINT nId) {
    return ::IsWindowVisible(DialogItem(nId));
}

// Each test starts from the same three properties, one of each kind the value field treats
// differently: a plain text, a colour and a composed font. The tests change m_set itself through
// m_link, so a loop inside a test sees what its earlier rounds committed.
class ItemEditDialogTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        WdResetMessageBoxScript();
        m_set.AddItem(new CTextPropItem("NOTE", "x", -1), FALSE);
        m_set.AddItem(new CRgbTextPropItem("INK", RGB(1, 2, 3), -1), FALSE);
        m_set.AddItem(new CComposedPropItem("FACE", nullptr, -1), FALSE);
    }
    void TearDown() override {
        // Each test of the fixture ends here, so a message box outside its script fails it even
        // when its own checks pass.
        EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
        FrameTest::TearDown();
    }

    // Declared before m_link, which holds its address: members are destroyed in reverse order, so
    // the link goes first.
    CNamedCollection m_set{"Items"};
    // The rename tests depend on the two extra arguments. A link built from the set alone, as in
    // ASetWithoutAnOwnerTakingItsNameShowsTheNameOnly, shows the set's name read-only.
    CItemRefLink m_link{&m_set, 0, TRUE};
};

// The steps are queued before EditItemModal because that call blocks in the dialog's own message
// loop. Each step acts on whichever dialog is active by then: the editor, the pair dialog with the
// known name, the pair dialog asked again, and the editor once more.
TEST_F(ItemEditDialogTest, ANewPropertyIsNamedInThePairDialogAndAKnownNameIsAskedAgain) {
    // One answer for one box, the refusal of the second NOTE.
    WdScriptMessageBoxAnswers({IDOK});
    Steps({[] { PostClick(CItemEditDialog::kExtraButton); },
           [] {
               ::SetDlgItemTextA(ActiveDialog(), CTextPairDialog::kNameField, "NOTE");
               ::SetDlgItemTextA(ActiveDialog(), CTextPairDialog::kValueField, "y");
               ::PostMessageA(ActiveDialog(), WM_COMMAND, IDOK, 0);
           },
           [] {
               ::SetDlgItemTextA(ActiveDialog(), CTextPairDialog::kNameField, "COLOUR");
               ::SetDlgItemTextA(ActiveDialog(), CTextPairDialog::kValueField, "red");
               ::PostMessageA(ActiveDialog(), WM_COMMAND, IDOK, 0);
           },
           [] { ::PostMessageA(ActiveDialog(), WM_COMMAND, IDOK, 0); }});
    EXPECT_TRUE(m_link.EditItemModal());
    // An ASSERT, as the next line reads element 0.
    ASSERT_EQ(WdShownMessageBoxes().size(), 1u);
    EXPECT_NE(WdShownMessageBoxes()[0].text.find("NOTE"), std::string::npos);
    // The refused entry carried the value "y"; "x" here shows that it did not overwrite the
    // property that already had the name.
    EXPECT_EQ(Value(m_set, "NOTE"), "x");
    EXPECT_EQ(Value(m_set, "COLOUR"), "red");

    // Cancel after a new property leaves the set as it was.
    Steps({[] { PostClick(CItemEditDialog::kExtraButton); },
           [] {
               ::SetDlgItemTextA(ActiveDialog(), CTextPairDialog::kNameField, "SIZE");
               ::PostMessageA(ActiveDialog(), WM_COMMAND, IDOK, 0);
           },
           [] { ::PostMessageA(ActiveDialog(), WM_COMMAND, IDCANCEL, 0); }});
    // The pair dialog was closed with OK, so SIZE had been accepted there. It still does not reach
    // m_set, because the editor's own Cancel drops what was added.
    EXPECT_FALSE(m_link.EditItemModal());
    EXPECT_EQ(m_set.LookupByName("SIZE"), nullptr);
}

// Only the answer given to the colour chooser varies between the rounds; the editor itself is
// closed with OK both times. A cancelled chooser must therefore leave the old colour in place even
// though the editor commits.
TEST_F(ItemEditDialogTest, AColourIsChosenThroughItsButtonAndTakenOnOk) {
    // Cancel has to come first: m_set lives through both rounds, and after the OK round the colour
    // would no longer be RGB(1,2,3).
    for (const int nAnswer : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(nAnswer);
        // Each flag starts at the opposite of the value expected, so a step that never ran fails
        // the checks too.
        BOOL bButtonShown = FALSE, bChooserShown = FALSE, bFontChooserShown = TRUE;
        std::string caption;
        Steps({[&] {
                   SelectRow("INK");
                   bButtonShown = Visible(CItemEditDialog::kColorButton);
                   bChooserShown = Visible(WD_CHOOSE_COLOR);
                   bFontChooserShown = Visible(WD_CHOOSE_FONT);
                   // Posted and not sent: the chooser is modal, and a sent click would not return
                   // before it closed, so this step could not end and let the next one run.
                   PostClick(WD_CHOOSE_COLOR);
               },
               [&] {
                   char text[128] = "";
                   ::GetWindowTextA(ActiveDialog(), text, sizeof text);
                   // COLOR_RED, COLOR_GREEN and COLOR_BLUE are the number fields of the common
                   // colour dialog. The 200, 100 and 50 typed there come back as "RGB(200,100,50)"
                   // when the chooser is closed with OK.
                   caption = text;
                   ::SetDlgItemInt(ActiveDialog(), COLOR_RED, 200, FALSE);
                   ::SetDlgItemInt(ActiveDialog(), COLOR_GREEN, 100, FALSE);
                   ::SetDlgItemInt(ActiveDialog(), COLOR_BLUE, 50, FALSE);
                   ::PostMessageA(ActiveDialog(), WM_COMMAND, static_cast<WPARAM>(nAnswer), 0);
               },
               [] { ::PostMessageA(ActiveDialog(), WM_COMMAND, IDOK, 0); }});
        // TRUE in the round with the cancelled chooser as well, since this reports how the editor
        // was closed.
        EXPECT_TRUE(m_link.EditItemModal());
        EXPECT_TRUE(bButtonShown);
        EXPECT_TRUE(bChooserShown);
        EXPECT_FALSE(bFontChooserShown);
        EXPECT_NE(caption.find("INK"), std::string::npos) << caption;
        EXPECT_EQ(Value(m_set, "INK"), nAnswer == IDOK ? "RGB(200,100,50)" : "RGB(1,2,3)");
    }
}

// The value field cannot be typed in for this property, so the chooser is the way to change it.
// The test compares three texts: the one before, the one the field shows after the chooser closes,
// and the one stored after OK.
TEST_F(ItemEditDialogTest, AFontIsChosenThroughItsChooserWhileItsFieldStaysReadOnly) {
    // Taken as a CString of its own before the edit, so the comparison at the end does not look at
    // the changed item twice.
    CString before = static_cast<CPropItem*>(m_set.LookupByName("FACE"))->GetDisplayText();
    BOOL bReadOnly = FALSE, bChooserShown = FALSE;
    CString shown;
    Steps({[&] {
               SelectRow("FACE");
               // Read from the window style, where an edit control keeps its read-only state as
               // the ES_READONLY bit.
               bReadOnly =
                   (::GetWindowLongA(DialogItem(CItemEditDialog::kValueField), GWL_STYLE) & ES_READONLY) != 0;
               bChooserShown = Visible(WD_CHOOSE_FONT);
               // The next step types 24 into cmb3, the size box of the common font dialog.
               PostClick(WD_CHOOSE_FONT);
           },
           [] {
               ::SetDlgItemTextA(ActiveDialog(), cmb3, "24");
               ::PostMessageA(ActiveDialog(), WM_COMMAND, IDOK, 0);
           },
           [&] {
               // Read before the editor's OK is posted, so it shows that the field is refreshed as
               // soon as the chooser closes and not only on commit.
               char text[128] = "";
               ::GetWindowTextA(DialogItem(CItemEditDialog::kValueField), text, sizeof text);
               shown = text;
               ::PostMessageA(ActiveDialog(), WM_COMMAND, IDOK, 0);
           }});
    EXPECT_TRUE(m_link.EditItemModal());
    EXPECT_TRUE(bReadOnly);
    EXPECT_TRUE(bChooserShown);
    const CString after = static_cast<CPropItem*>(m_set.LookupByName("FACE"))->GetDisplayText();
    // Both checks are needed: a changed text alone could come from another part of the font, and a
    // "24" alone could have been there from the start.
    EXPECT_NE(after, before);
    EXPECT_NE(after.Find("24"), -1) << after.GetString();
    EXPECT_EQ(shown, after);
}

// There is no modal loop here, so commands go through SendMessage, which returns once the editor
// has handled them; the next line can check the result at once. After a command that closes the
// editor the test no longer uses pEditor, only the count of open editors and a window handle saved
// earlier.
TEST_F(ItemEditDialogTest, AModelessEditorCommitsOnOkDropsOnCancelAndIsReusedForItsOwner) {
    CItemEditDialog* pEditor = CItemEditDialog::OpenItemEditor(&m_link, nullptr, FALSE, nullptr);
    ASSERT_NE(pEditor, nullptr);
    EXPECT_TRUE(pEditor->IsValid());
    EXPECT_TRUE(::IsWindowVisible(::GetDlgItem(pEditor->m_hWnd, CItemEditDialog::kExtraButton)))
        << "a modeless editor offers the buttons that add and delete properties";
    ASSERT_EQ(CItemEditDialog::GetOpenEditorCount(), 1);
    // A null second argument makes the editor work on the set of the link.
    EXPECT_EQ(pEditor->GetSet(), &m_set);
    // The owner lends its set to one editor at a time: nothing to edit (a message).
    WdScriptMessageBoxAnswers({IDOK});
    // FALSE as the third argument asks for an editor of its own, which cannot be had while the
    // first one holds the link's set. The caller gets null and must check for it.
    EXPECT_EQ(CItemEditDialog::OpenItemEditor(&m_link, nullptr, FALSE, nullptr), nullptr);
    EXPECT_EQ(WdShownMessageBoxes().size(), 1u);
    CNamedCollection other("Other");
    // With TRUE the editor already open for this owner is handed back and turned to the set named.
    // The pointer stays the same and the count stays at 1.
    EXPECT_EQ(CItemEditDialog::OpenItemEditor(&m_link, &other, TRUE, nullptr), pEditor);
    EXPECT_EQ(pEditor->GetSet(), &other);
    EXPECT_EQ(CItemEditDialog::GetOpenEditorCount(), 1);
    pEditor->SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(CItemEditDialog::GetOpenEditorCount(), 0);

    // A value taken into the row is dropped by Cancel.
    pEditor = CItemEditDialog::OpenItemEditor(&m_link, nullptr, FALSE, nullptr);
    // Opening on the link's own set works again here, so the reused editor no longer holds it.
    ASSERT_NE(pEditor, nullptr);
    SelectRow("NOTE", pEditor->m_hWnd);
    ::SetFocus(::GetDlgItem(pEditor->m_hWnd, CItemEditDialog::kValueField));
    ::SetDlgItemTextA(pEditor->m_hWnd, CItemEditDialog::kValueField, "y");
    pEditor->SendMessage(WM_COMMAND, IDOK, 0);
    // The focus was put in the value field, so the first OK only moves "y" into the row. The
    // Cancel that follows then has an accepted value to drop, and NOTE is still "x" in m_set.
    ASSERT_EQ(CItemEditDialog::GetOpenEditorCount(), 1) << "OK in the value field takes the value only";
    pEditor->SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(Value(m_set, "NOTE"), "x");

    pEditor = CItemEditDialog::OpenItemEditor(&m_link, nullptr, FALSE, nullptr);
    ASSERT_NE(pEditor, nullptr);
    // Kept apart because pEditor must not be used once the editor has closed, while IsWindow can
    // still be asked about the handle.
    HWND hEditor = pEditor->m_hWnd;
    SelectRow("NOTE", hEditor);
    ::SetDlgItemTextA(hEditor, CItemEditDialog::kValueField, "z");
    // The focus is not put in the value field this time, so a single OK commits "z" and closes the
    // editor.
    pEditor->SendMessage(WM_COMMAND, IDOK, 0);
    EXPECT_FALSE(::IsWindow(hEditor));
    EXPECT_EQ(CItemEditDialog::GetOpenEditorCount(), 0);
    EXPECT_EQ(Value(m_set, "NOTE"), "z");
    // The set is back with its owner.
    EXPECT_EQ(m_link.GetItem(), &m_set);
    // Ends the loan taken by the GetItem call above. The link lends its set to one user at a time.
    m_link.ReleaseItem(FALSE);

    // A set named by the caller is the one edited, not the owner's.
    other.AddItem(new CTextPropItem("TAG", "t", -1), FALSE);
    // Reuse is off and no editor is open, so this is a new one. It gets a set other than the
    // link's own, without having to turn an open editor to it.
    pEditor = CItemEditDialog::OpenItemEditor(&m_link, &other, FALSE, nullptr);
    ASSERT_NE(pEditor, nullptr);
    EXPECT_EQ(pEditor->GetSet(), &other);
    pEditor->SendMessage(WM_COMMAND, IDCANCEL, 0);
}

// The open editors are kept in the order they were last activated in, the front one last.
TEST_F(ItemEditDialogTest, TheEditorActivatedLastIsTheLastOpenEditor) {
    CNamedCollection second("Second");
    second.AddItem(new CTextPropItem("TAG", "t", -1), FALSE);
    // Declared after second, whose address it holds, so it is destroyed before it.
    CItemRefLink secondLink(&second, 0, TRUE);
    CItemEditDialog* pFirst = CItemEditDialog::OpenItemEditor(&m_link, nullptr, FALSE, nullptr);
    ASSERT_NE(pFirst, nullptr);
    // Reuse looks only at the editors of the same owner.
    CItemEditDialog* pSecond = CItemEditDialog::OpenItemEditor(&secondLink, nullptr, TRUE, nullptr);
    // Reuse was asked for with pFirst open, yet a second editor appears, because pFirst belongs to
    // m_link.
    ASSERT_NE(pSecond, nullptr);
    ASSERT_EQ(CItemEditDialog::GetOpenEditorCount(), 2);
    EXPECT_EQ(pSecond->GetSet(), &second);
    EXPECT_EQ(pFirst->GetSet(), &m_set);
    // Each round brings the editor at the back to the front. The first round already tells the two
    // orders apart: by opening, index 1 would be pSecond, but activating pFirst must move it
    // there.
    for (CItemEditDialog* pFront : {pFirst, pSecond, pFirst}) {
        ::SetActiveWindow(pFront->m_hWnd);
        // Indexes count from 0, so with two editors open 1 is the last place.
        EXPECT_EQ(CItemEditDialog::GetOpenEditor(1), pFront);
    }
    // Both are closed by hand, as other tests here check the count of open editors against exact
    // numbers.
    for (CItemEditDialog* pEditor : {pFirst, pSecond})
        pEditor->SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(CItemEditDialog::GetOpenEditorCount(), 0);
}

// Reads from the active dialog, so it belongs inside a step. The buffer cuts a longer text to 127
// characters and the closing null.
std::string Text(UINT nId) {
    char text[128] = "";
    ::GetWindowTextA(DialogItem(nId), text, sizeof text);
    return text;
}

// Both rounds type the same name and the same value and differ only in the closing command, so the
// name and the properties must be kept or dropped together.
TEST_F(ItemEditDialogTest, TheSetIsRenamedOnOkAndKeepsItsNameOnCancel) {
    struct Case {
        int nClose;
        const char* expectedName;
        const char* expectedNote;
    };
    // The Cancel row stands first because each round also expects the field to open on "Items",
    // which no longer holds once the OK row has renamed the set.
    for (const Case& c : {Case{IDCANCEL, "Items", "x"}, Case{IDOK, "Parts", "y"}}) {
        SCOPED_TRACE(c.nClose);
        std::string shown;
        Steps({[&] {
            shown = Text(CItemEditDialog::kSetNameField);
            SelectRow("NOTE");
            ::SetDlgItemTextA(ActiveDialog(), CItemEditDialog::kValueField, "y");
            ::SetDlgItemTextA(ActiveDialog(), CItemEditDialog::kSetNameField, "Parts");
            ::PostMessageA(ActiveDialog(), WM_COMMAND, static_cast<WPARAM>(c.nClose), 0);
        }});
        // A BOOL is compared with a bool here, so the call has to return exactly 1 for OK, not
        // just some non-zero value.
        EXPECT_EQ(m_link.EditItemModal(), c.nClose == IDOK);
        EXPECT_EQ(shown, "Items");
        EXPECT_EQ(std::string(m_set.GetName()), c.expectedName);
        EXPECT_EQ(Value(m_set, "NOTE"), c.expectedNote);
        // The owner has its set back either way.
        ASSERT_EQ(m_link.GetItem(), &m_set);
        // Pairs with the GetItem in the check above; without it the set would still be on loan
        // when the next round opens the editor.
        m_link.ReleaseItem(FALSE);
    }
}

// A set that tells its owner of every member deleted from it (as an edit buffer does).
class CDeletionRecordingSet : public CNamedCollection {
public:
    using CNamedCollection::CNamedCollection;
    // Notes the call before the base class acts, so m_deleted lists each name asked for, whether
    // or not the base finds it. The text is copied first, so the record does not depend on the
    // caller's pointer staying valid through the deletion.
    BOOL DeleteByName(LPCSTR lpszName) override {
        m_deleted.emplace_back(lpszName);
        return CNamedCollection::DeleteByName(lpszName);
    }
    std::vector<std::string> m_deleted;
};

// A rename drops the properties deleted before it, and only those: the properties kept are not
// deleted and made again (an owner would lose them in between).
TEST_F(ItemEditDialogTest, ARenameDropsThePropertiesDeletedBeforeItAndNoOthers) {
    // A local set and link stand in for the fixture's, since the deletions have to be seen on the
    // set the edit is written to.
    CDeletionRecordingSet set("Items");
    set.AddItem(new CTextPropItem("NOTE", "x", -1), FALSE);
    set.AddItem(new CTextPropItem("TAG", "t", -1), FALSE);
    CItemRefLink link(&set, 0, TRUE);
    Steps({[] {
        // The delete click below is sent, not posted, so NOTE is gone from the edit before the new
        // name is typed and OK is posted in the same step.
        SelectRow("NOTE");
        ::SendMessageA(ActiveDialog(), WM_COMMAND, MAKEWPARAM(CItemEditDialog::kDeleteButton, BN_CLICKED),
                       reinterpret_cast<LPARAM>(DialogItem(CItemEditDialog::kDeleteButton)));
        ::SetDlgItemTextA(ActiveDialog(), CItemEditDialog::kSetNameField, "Parts");
        ::PostMessageA(ActiveDialog(), WM_COMMAND, IDOK, 0);
    }});
    EXPECT_TRUE(link.EditItemModal());
    EXPECT_EQ(std::string(set.GetName()), "Parts");
    EXPECT_EQ(set.LookupByName("NOTE"), nullptr);
    // The whole list is compared. Had the rename deleted TAG and added it again, TAG would appear
    // here although the set would look right at the end.
    EXPECT_EQ(set.m_deleted, (std::vector<std::string>{"NOTE"}));
    EXPECT_EQ(Value(set, "TAG"), "t");
}

// The first step clears the name and presses OK, which must be refused with a box. The second runs
// in the same editor and gives a usable name, so the modal call still ends with OK.
TEST_F(ItemEditDialogTest, AnEmptySetNameIsRefusedAndKeptOnItsField) {
    WdScriptMessageBoxAnswers({IDOK});
    BOOL bStillOpen = FALSE, bFocusOnName = FALSE;
    Steps({[] {
               ::SetDlgItemTextA(ActiveDialog(), CItemEditDialog::kSetNameField, "");
               ::PostMessageA(ActiveDialog(), WM_COMMAND, IDOK, 0);
           },
           [&] {
               // The field is looked up again in the active dialog, so this holds only if the
               // editor is still the one in front.
               bStillOpen = ::IsWindow(DialogItem(CItemEditDialog::kSetNameField));
               // Read before the step touches anything, so it shows where the refusal itself left
               // the focus.
               bFocusOnName = ::GetFocus() == DialogItem(CItemEditDialog::kSetNameField);
               ::SetDlgItemTextA(ActiveDialog(), CItemEditDialog::kSetNameField, "Parts");
               ::PostMessageA(ActiveDialog(), WM_COMMAND, IDOK, 0);
           }});
    EXPECT_TRUE(m_link.EditItemModal());
    EXPECT_TRUE(bStillOpen);
    EXPECT_TRUE(bFocusOnName);
    ASSERT_EQ(WdShownMessageBoxes().size(), 1u);
    EXPECT_EQ(WdShownMessageBoxes()[0].text, "The set needs a name.");
    EXPECT_EQ(std::string(m_set.GetName()), "Parts");
}

TEST_F(ItemEditDialogTest, ASetWithoutAnOwnerTakingItsNameShowsTheNameOnly) {
    // A link that keeps its item's name (a settings collection), and no link at all.
    CItemRefLink keeping(&m_set);
    // The casts give both entries one type; a braced list mixing a link pointer and a bare nullptr
    // could not be deduced.
    for (CItemLink* pOwner : {static_cast<CItemLink*>(&keeping), static_cast<CItemLink*>(nullptr)}) {
        SCOPED_TRACE(pOwner != nullptr);
        // The two constructors cover the two cases: one takes the owner and finds the set through
        // it, the other takes the set directly and has no owner to rename it for.
        std::unique_ptr<CItemEditDialog> pDialog =
            pOwner != nullptr ? std::make_unique<CItemEditDialog>(pOwner, nullptr, nullptr, TRUE, TRUE)
                              : std::make_unique<CItemEditDialog>(&m_set, TRUE, FALSE, nullptr);
        ASSERT_TRUE(pDialog->IsValid());
        BOOL bReadOnly = FALSE;
        Steps({[&] {
            // ES_READONLY stops typing but not SetDlgItemTextA, so "Parts" does reach the field
            // below. The final check on the name therefore shows that the dialog ignores the
            // field, not merely that nobody could type in it.
            bReadOnly =
                (::GetWindowLongA(DialogItem(CItemEditDialog::kSetNameField), GWL_STYLE) & ES_READONLY) != 0;
            ::SetDlgItemTextA(ActiveDialog(), CItemEditDialog::kSetNameField, "Parts");
            ::PostMessageA(ActiveDialog(), WM_COMMAND, IDOK, 0);
        }});
        EXPECT_EQ(pDialog->DoModal(), IDOK);
        // DoModal only ends the dialog; writing to the set is this separate call when the dialog
        // is run directly.
        EXPECT_TRUE(pDialog->CommitEdit(TRUE, FALSE));
        EXPECT_TRUE(bReadOnly);
        EXPECT_EQ(std::string(m_set.GetName()), "Items");
    }
}

// A text that differs between the objects edited together is typed in a list offering each of
// its values; a plain text keeps the plain field.
TEST_F(ItemEditDialogTest, ATextThatDiffersBetweenObjectsIsTypedInAListOfItsValues) {
    // Merging two different values makes the property a varied one. Merge receives a temporary
    // that is gone at the end of the statement, so what the item keeps must not point into it.
    auto* pValues = new CLinkedPropItem("VALUES", -1);
    for (const char* value : {"10k", "22k"})
        pValues->Merge(CTextPropItem("VALUES", value, -1));
    m_set.AddItem(pValues, FALSE);
    BOOL bListForVaried = FALSE, bFieldForVaried = TRUE, bListForPlain = TRUE, bFieldForPlain = FALSE;
    Steps({[&] {
        SelectRow("VALUES");
        bListForVaried = Visible(CItemEditDialog::kEditableList);
        bFieldForVaried = Visible(CItemEditDialog::kValueField);
        // The plain row is chosen after the varied one, so the editor has to hide the list and
        // bring the field back, not merely start out with the field.
        SelectRow("NOTE");
        bListForPlain = Visible(CItemEditDialog::kEditableList);
        bFieldForPlain = Visible(CItemEditDialog::kValueField);
        ::PostMessageA(ActiveDialog(), WM_COMMAND, IDCANCEL, 0);
    }});
    EXPECT_FALSE(m_link.EditItemModal());
    EXPECT_TRUE(bListForVaried);
    EXPECT_FALSE(bFieldForVaried);
    EXPECT_FALSE(bListForPlain);
    EXPECT_TRUE(bFieldForPlain);
}

// A read-only property is shown in the plain read-only field, whatever list its kind offers.
TEST_F(ItemEditDialogTest, AReadOnlyChoiceOrVariedTextIsShownInTheReadOnlyField) {
    // The second argument is the current value, and AddChoice pairs a text with a value. The value
    // 1 belongs to "right", which is the text expected at the end.
    auto* pChoice = new CChoicePropItem("SIDE", 1, -1);
    pChoice->AddChoice("left", 0);
    pChoice->AddChoice("right", 1);
    auto* pValues = new CLinkedPropItem("VALUES", -1);
    for (const char* value : {"10k", "22k"})
        pValues->Merge(CTextPropItem("VALUES", value, -1));
    for (CPropItem* pItem : {static_cast<CPropItem*>(pChoice), static_cast<CPropItem*>(pValues)}) {
        // Set only after the choices and the merged values are in. Both items would otherwise be
        // edited through a list, so only this flag accounts for the plain field.
        pItem->SetReadOnly(TRUE);
        m_set.AddItem(pItem, FALSE);
    }
    struct Shown {
        // The defaults are the reverse of what is expected, so a Shown that was never filled
        // fails.
        BOOL bField = FALSE, bChoices = TRUE, bEditable = TRUE, bReadOnly = FALSE;
        std::string text;
    };
    Shown side, values;
    // Must run right after SelectRow in the same step, as it reads the controls for the row
    // selected at that moment.
    const auto read = [](Shown& shown) {
        shown.bField = Visible(CItemEditDialog::kValueField);
        shown.bChoices = Visible(CItemEditDialog::kChoiceList);
        shown.bEditable = Visible(CItemEditDialog::kEditableList);
        shown.bReadOnly =
            (::GetWindowLongA(DialogItem(CItemEditDialog::kValueField), GWL_STYLE) & ES_READONLY) != 0;
        char text[64] = "";
        ::GetDlgItemTextA(ActiveDialog(), CItemEditDialog::kValueField, text, sizeof text);
        shown.text = text;
    };
    Steps({[&] {
        SelectRow("SIDE");
        read(side);
        SelectRow("VALUES");
        read(values);
        ::PostMessageA(ActiveDialog(), WM_COMMAND, IDCANCEL, 0);
    }});
    EXPECT_FALSE(m_link.EditItemModal());
    for (const Shown* pShown : {&side, &values}) {
        EXPECT_TRUE(pShown->bField && pShown->bReadOnly);
        EXPECT_FALSE(pShown->bChoices || pShown->bEditable);
    }
    EXPECT_EQ(side.text, "right");
}

// Any entry of a choice list is taken on OK, the first one as well as the others.
TEST_F(ItemEditDialogTest, AChoiceTakesTheEntryChosenInItsList) {
    // Starts on "right", so ending on "left" needs a real change. The entry picked has index 0,
    // which must count as a choice and not as nothing selected.
    auto* pChoice = new CChoicePropItem("SIDE", 1, -1);
    pChoice->AddChoice("left", 0);
    pChoice->AddChoice("right", 1);
    m_set.AddItem(pChoice, FALSE);
    Steps({[] {
        SelectRow("SIDE");
        // CB_SETCURSEL does not notify the parent, so the step sends CBN_SELCHANGE itself, as a
        // pick by the user would.
        HWND hList = DialogItem(CItemEditDialog::kChoiceList);
        ::SendMessageA(hList, CB_SETCURSEL, 0, 0);
        ::SendMessageA(ActiveDialog(), WM_COMMAND, MAKEWPARAM(CItemEditDialog::kChoiceList, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(hList));
        ::PostMessageA(ActiveDialog(), WM_COMMAND, IDOK, 0);
    }});
    EXPECT_TRUE(m_link.EditItemModal());
    EXPECT_EQ(Value(m_set, "SIDE"), "left");
}

// A choice that shares its value with an earlier one is shown as that one, and OK keeps the value
// even when another entry's text begins with the shown one.
TEST_F(ItemEditDialogTest, AChoiceSharingItsValueIsShownAsTheFirstChoiceWithIt) {
    auto* pChoice = new CChoicePropItem("SIDE", 2, -1);
    // The list holds "leftmost" (2), "left" (0) and "west" (0). Picking index 2 gives the value 0,
    // whose first choice is "left". As "leftmost" comes earlier and begins with "left", a search
    // by prefix would stop there and turn the value into 2; only a match of the whole text keeps
    // 0.
    pChoice->AddChoice("leftmost", 2);
    pChoice->AddChoice("left", 0);
    pChoice->AddChoice("west", 0);
    m_set.AddItem(pChoice, FALSE);
    std::string shown;
    Steps({[&] {
        SelectRow("SIDE");
        HWND hList = DialogItem(CItemEditDialog::kChoiceList);
        ::SendMessageA(hList, CB_SETCURSEL, 2, 0);
        ::SendMessageA(ActiveDialog(), WM_COMMAND, MAKEWPARAM(CItemEditDialog::kChoiceList, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(hList));
        // The notification was sent, so the list has already been brought up to date when its text
        // is read.
        char text[32] = "";
        ::GetWindowTextA(hList, text, sizeof text);
        shown = text;
        ::PostMessageA(ActiveDialog(), WM_COMMAND, IDOK, 0);
    }});
    EXPECT_TRUE(m_link.EditItemModal());
    EXPECT_EQ(shown, "left");
    EXPECT_EQ(Value(m_set, "SIDE"), "left");
}

// The buttons that add, delete and set up properties are there only when the caller asks for them.
TEST_F(ItemEditDialogTest, TheExtraButtonsAreShownOnlyWhenAskedFor) {
    // The dialog is built anew for each round, since the choice is made by a constructor argument.
    for (const BOOL bShowExtra : {FALSE, TRUE}) {
        SCOPED_TRACE(bShowExtra);
        CItemEditDialog dialog(&m_set, bShowExtra, FALSE, nullptr);
        ASSERT_TRUE(dialog.IsValid());
        std::vector<BOOL> shown;
        Steps({[&] {
            for (UINT nId : {CItemEditDialog::kExtraButton, CItemEditDialog::kDeleteButton,
                             CItemEditDialog::kSettingsButton})
                shown.push_back(Visible(nId));
            ::PostMessageA(ActiveDialog(), WM_COMMAND, IDCANCEL, 0);
        }});
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        // Parentheses make three copies of bShowExtra, either {0,0,0} or {1,1,1}; braces would
        // make a list of two numbers. An empty vector from a step that never ran does not match
        // either.
        EXPECT_EQ(shown, std::vector<BOOL>(3, bShowExtra));
    }
}

// The set's refusal keeps OK from ending the dialog, and a commit it refuses answers so and writes
// nothing; once it takes the changes they are written.
TEST_F(ItemEditDialogTest, ChangesTheSetRefusesKeepTheDialogOpenAndAreNotCommitted) {
    RefusingSet set("Items");
    set.AddItem(new CTextPropItem("NOTE", "x", -1), FALSE);
    // A non-zero m_nRefusal makes the set refuse and 0 makes it accept, so the test switches the
    // refusal by writing this field.
    set.m_nRefusal = 2323; // any text the set names
    CItemEditDialog dialog(&set, TRUE, FALSE, nullptr);
    ASSERT_TRUE(dialog.IsValid());
    // Two answers for two refusals: the OK inside the dialog and the CommitEdit after it. The
    // count of 2 below checks that each shows just one box.
    WdScriptMessageBoxAnswers({IDOK, IDOK});
    BOOL bStillOpen = FALSE;
    Steps({[] {
               SelectRow("NOTE");
               ::SetDlgItemTextA(ActiveDialog(), CItemEditDialog::kValueField, "y");
               ::PostMessageA(ActiveDialog(), WM_COMMAND, IDOK, 0);
           },
           [&] {
               bStillOpen = ::IsWindow(DialogItem(CItemEditDialog::kValueField));
               // The refusal is lifted between the two OKs and "y" is not typed again, so the
               // dialog must have kept the edit through the refusal.
               set.m_nRefusal = 0;
               ::PostMessageA(ActiveDialog(), WM_COMMAND, IDOK, 0);
           }});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(bStillOpen);
    // Refusing again after the dialog has ended shows that CommitEdit asks the set itself and does
    // not rely on the earlier OK.
    set.m_nRefusal = 2323;
    EXPECT_FALSE(dialog.CommitEdit(TRUE, FALSE));
    EXPECT_EQ(WdShownMessageBoxes().size(), 2u);
    EXPECT_EQ(Value(set, "NOTE"), "x");
    set.m_nRefusal = 0;
    // The same dialog object commits after a failed try, so a refused commit must leave the edit
    // intact for the next one.
    EXPECT_TRUE(dialog.CommitEdit(TRUE, FALSE));
    EXPECT_EQ(Value(set, "NOTE"), "y");
}

// The focus decides what OK means: in the value field it moves the text into the row and the
// editor stays open. The row then shows "z" while m_set keeps "x", as Cancel follows.
TEST_F(ItemEditDialogTest, OkInTheValueFieldTakesTheValueAndStaysOpen) {
    std::string row;
    BOOL bStillOpen = FALSE;
    Steps({[] {
               SelectRow("NOTE");
               ::SetFocus(DialogItem(CItemEditDialog::kValueField));
               ::SetDlgItemTextA(ActiveDialog(), CItemEditDialog::kValueField, "z");
               ::PostMessageA(ActiveDialog(), WM_COMMAND, IDOK, 0);
           },
           [&] {
               bStillOpen = ::IsWindow(DialogItem(CItemEditDialog::kValueField));
               // A row is its columns joined by tabs. rfind with position 0 matches only at the
               // start, so this picks the row whose first column begins with NOTE.
               for (const std::string& r : ListRows(CItemEditDialog::kPropertyList))
                   if (r.rfind("NOTE", 0) == 0)
                       row = r;
               ::PostMessageA(ActiveDialog(), WM_COMMAND, IDCANCEL, 0);
           }});
    EXPECT_FALSE(m_link.EditItemModal());
    EXPECT_TRUE(bStillOpen);
    // "NOTE", the tab and "z" make 6 characters. On an empty row substr(0, 6) is just empty, so a
    // missing row fails the check without throwing.
    EXPECT_EQ(row.substr(0, 6), "NOTE\tz");
    EXPECT_EQ(Value(m_set, "NOTE"), "x");
}

// The text settings open on the text just typed, in a field where it can be changed, and the value
// field shows the text they kept and goes on feeding the row once they are closed.
TEST_F(ItemEditDialogTest, TheTextSettingsOpenOnTheTypedTextAndTheRowFollowsLaterEdits) {
    std::string settingsText, shownAfter, row;
    BOOL bTextEditable = FALSE;
    Steps({[] {
               SelectRow("NOTE");
               ::SetDlgItemTextA(ActiveDialog(), CItemEditDialog::kValueField, "typed");
               // No OK comes between typing and the click, so the editor has to take the text out
               // of the value field itself before it opens the settings.
               PostClick(CItemEditDialog::kSettingsButton);
           },
           [&] {
               char text[64] = "";
               ::GetDlgItemTextA(ActiveDialog(), CItemNameDialog::kTextField, text, sizeof text);
               settingsText = text;
               bTextEditable = Visible(CItemNameDialog::kTextField);
               ::SetDlgItemTextA(ActiveDialog(), CItemNameDialog::kTextField, "retyped");
               ::PostMessageA(ActiveDialog(), WM_COMMAND, IDOK, 0);
           },
           [&] {
               char text[64] = "";
               ::GetDlgItemTextA(ActiveDialog(), CItemEditDialog::kValueField, text, sizeof text);
               // Writing the next text does not move the focus, so the step then sends
               // EN_KILLFOCUS itself; that is what makes the editor carry "later" into the row
               // before the rows are read.
               shownAfter = text;
               ::SetDlgItemTextA(ActiveDialog(), CItemEditDialog::kValueField, "later");
               ::SendMessageA(ActiveDialog(), WM_COMMAND,
                              MAKEWPARAM(CItemEditDialog::kValueField, EN_KILLFOCUS),
                              reinterpret_cast<LPARAM>(DialogItem(CItemEditDialog::kValueField)));
               for (const std::string& r : ListRows(CItemEditDialog::kPropertyList))
                   if (r.rfind("NOTE", 0) == 0)
                       row = r;
               ::PostMessageA(ActiveDialog(), WM_COMMAND, IDCANCEL, 0);
           }});
    EXPECT_FALSE(m_link.EditItemModal());
    EXPECT_EQ(settingsText, "typed");
    EXPECT_TRUE(bTextEditable);
    EXPECT_EQ(shownAfter, "retyped") << "the text the settings kept";
    // "NOTE", the tab and "later" make 10 characters.
    EXPECT_EQ(row.substr(0, 10), "NOTE\tlater") << row;
}

// First a value that is no number is refused on OK, leaving the editor, the typed text and the
// current item as they were. Then the same editor is asked for again with reuse, which changes
// what it holds but not its window.
TEST_F(ItemEditDialogTest, ALinksModelessEditorKeepsARefusedValueOnItsFieldAndReuseTakesItsSetAway) {
    m_set.AddItem(new CNumberPropItem("COUNT", 3, "", -1), FALSE);
    CItemEditDialog* pEditor = m_link.EditModeless(FALSE);
    ASSERT_NE(pEditor, nullptr);
    HWND hEditor = pEditor->m_hWnd;
    SelectRow("COUNT", hEditor);
    ::SetDlgItemTextA(hEditor, CItemEditDialog::kValueField, "many");
    // Scripted before the command is sent, since SendMessage returns only after the box has been
    // answered.
    WdScriptMessageBoxAnswers({IDOK});
    pEditor->SendMessage(WM_COMMAND, IDOK, 0);
    ASSERT_TRUE(::IsWindow(hEditor)) << "a refused value keeps the editor open";
    ASSERT_EQ(WdShownMessageBoxes().size(), 1u);
    EXPECT_EQ(WdShownMessageBoxes()[0].text, "The value does not fit a property of type Number.");
    char text[32] = "";
    ::GetDlgItemTextA(hEditor, CItemEditDialog::kValueField, text, sizeof text);
    EXPECT_EQ(std::string(text), "many");
    // The current item is the one in the working copy, not the COUNT in m_set, so nothing done in
    // the editor touches the set before a commit.
    EXPECT_EQ(pEditor->GetCurrentItem(), pEditor->GetWorkingCopy()->LookupByName("COUNT"));
    EXPECT_EQ(Value(m_set, "COUNT"), "3");

    // With reuse, the open editor gives the link's set up: its OK writes nothing.
    EXPECT_EQ(m_link.EditModeless(TRUE), pEditor);
    // Unlike reuse with a set named by the caller, where the editor turns to that set, here it is
    // left with none, and Cancel still has to close it properly.
    EXPECT_EQ(pEditor->GetSet(), nullptr);
    pEditor->SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(::IsWindow(hEditor));
    EXPECT_EQ(Value(m_set, "COUNT"), "3");
}

TEST_F(ItemEditDialogTest, EditInDialogAppliesOnOkAndGivesTheItemBackUnchangedOnCancel) {
    // The text pair template's value field stands for the member of its id.
    m_set.AddItem(new CTextPropItem("PAIR", "old", CTextPairDialog::kValueField), FALSE);
    // Cancel comes first because its round expects "old", which the OK round replaces for good.
    for (const int nClose : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(nClose);
        Steps({[&] {
            ::SetDlgItemTextA(ActiveDialog(), CTextPairDialog::kValueField, "new");
            ::PostMessageA(ActiveDialog(), WM_COMMAND, static_cast<WPARAM>(nClose), 0);
        }});
        // Takes a dialog template and no editor: the value is carried to and from PAIR because the
        // item was made with the id of the template's value field. The fixture's other items have
        // -1 there.
        EXPECT_EQ(m_link.EditInDialog(CTextPairDialog::kTemplate), nClose == IDOK);
        EXPECT_EQ(Value(m_set, "PAIR"), nClose == IDOK ? "new" : "old");
        ASSERT_EQ(m_link.GetItem(), &m_set) << "the link has its item back";
        // Gives back what the check above borrowed, so that the second round can edit the set
        // again.
        m_link.ReleaseItem(FALSE);
    }
}

} // namespace
} // namespace wd::test
