// The symbol dialog driven as a user drives it: the part count and name checks that keep it open
// with the focus on the field, what an existing symbol may not change, the database failure that
// is reported and still ends with OK, and a cancel that leaves the symbol's record as the design
// has it. Then the alias list and the small question dialogs.
#include "dialogs/alias_list_dialog.h"
#include "dialogs/design_list.h"
#include "dialogs/item_dialogs.h"
#include "dialogs/item_edit_dialog.h"
#include "dialogs/named_list_dialog.h"
#include "dialogs/named_list_edit_record.h"
#include "dialogs/named_list_texts.h"
#include "dialogs/text_dialogs.h"
#include "params/items/prop_item.h"
#include "platform/win/dialogs/common_dialogs.h"
#include "platform/win/dialogs/message_box.h"
#include "tests/app/frame_fixture.h"
#include "tests/dialogs/named_list_fixture.h"
#include "tests/support/when_idle.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace wd::test {
namespace {

// Looked up again on each call, so the helpers below act on whichever window is active at that
// moment. Once a nested dialog has opened, the same call reaches that dialog, and after it closes
// the outer one again. Call it from inside a step; before DoModal there is no dialog to find.
HWND Dialog() {
    return ::GetActiveWindow();
}

// The id is searched in the active window, so an id of one dialog finds nothing of use while
// another dialog is in front.
HWND Item(UINT nId) {
    return ::GetDlgItem(Dialog(), static_cast<int>(nId));
}

void SetText(UINT nId, const std::string& text) {
    ::SetDlgItemTextA(Dialog(), static_cast<int>(nId), text.c_str());
}

std::string Text(HWND hWnd) {
    // Starts empty, so a read that yields nothing gives an empty string. Text longer than 255
    // characters is cut, which would break a comparison with a longer path.
    char text[256] = "";
    ::GetWindowTextA(hWnd, text, sizeof text);
    return text;
}

// The click is sent, not posted: the call returns after the handler has run, so the next line of a
// step can read the result. If the button opens a modal dialog, the call does not return until
// that dialog has closed, and whatever drives it must be arranged beforehand.
void PressButton(UINT nId) {
    ::SendMessageA(Item(nId), BM_CLICK, 0, 0);
}

// Posted, so the step returns first and the dialog's message loop handles the command afterwards.
// That lets a step end the dialog it runs in.
void PostCommand(UINT nId) {
    ::PostMessageA(Dialog(), WM_COMMAND, nId, 0);
}

// Tests build a record, put a dialog on it, hand Steps the actions and then block in DoModal. What
// a step sees goes into locals that are checked after DoModal, because a failed ASSERT inside a
// lambda would leave just the lambda and not the test.
class NamedListDialog : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        LoadNamedListItemNames();
        WdResetMessageBoxScript();
    }
    void TearDown() override {
        // Must come before the reset, which also clears the record of the boxes shown. A test that
        // expects a box therefore scripts its answer first.
        EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
        WdResetMessageBoxScript();
        FrameTest::TearDown();
    }
    // The texts in the order the boxes appeared since the last reset, so a comparison checks their
    // number and order as well as their wording.
    static std::vector<std::string> BoxTexts() {
        std::vector<std::string> texts;
        for (const WdShownMessageBox& box : WdShownMessageBoxes())
            texts.push_back(box.text);
        return texts;
    }
    // A record with neither view nor entry, which the dialog treats as a new symbol. It starts as
    // a shared symbol with one part and no alternate, with letters for the parts.
    std::unique_ptr<CNamedListEditRecord> NewRecord() {
        return std::make_unique<CNamedListEditRecord>("", "", "view", 1, 1, 0, 1);
    }
    // Gives the record both an entry and a view, which makes the dialog open it as an existing
    // symbol. The list needs an entry at index 0, and that entry needs a view. The record takes
    // over the symbol's state at this moment, so aliases and attributes have to be added to the
    // design first.
    std::unique_ptr<CNamedListEditRecord> RecordOf(CNamedList* pList) {
        CListEntry* pEntry = m_design.Entry(pList, 0);
        return std::make_unique<CNamedListEditRecord>(m_design.FirstView(pEntry), pEntry);
    }

    // Google Test builds a new fixture object for every test, so symbols of one test do not clash
    // with the same names in another. Rounds of a loop inside one test do share the design.
    SymbolDesign m_design;
};

TEST_F(NamedListDialog, ANewSymbolTakesTheTypedValuesOnOk) {
    auto pRecord = NewRecord();
    CNamedListDlg4058 dialog(pRecord.get(), &m_design.Doc(), nullptr);
    std::string caption, count;
    BOOL bTextsEnabled = FALSE, bSharedEnabled = FALSE, bTextsAtStart = FALSE, bTextsBack = FALSE;
    // Registered before DoModal, since DoModal does not return while the dialog is open.
    Steps({[&] {
        caption = Text(Dialog());
        bTextsAtStart = ::IsWindowEnabled(Item(CNamedListDlg4058::kDrawingTextsButton));
        count = Text(Item(CNamedListDlg4058::kCountEdit));
        bSharedEnabled = ::IsWindowEnabled(Item(CNamedListDlg4058::kSharedRadio));
        SetText(CNamedListDlg4058::kNameEdit, "U");
        SetText(CNamedListDlg4058::kCountEdit, "2");
        // The press has been handled when it returns, so the enabled state read next is already
        // the new one. The sequence is own, shared, own: the button goes off, comes back, and the
        // record ends with m_sharedSymbol 0 although it started at 1.
        PressButton(CNamedListDlg4058::kOwnSymbolsRadio);
        bTextsEnabled = ::IsWindowEnabled(Item(CNamedListDlg4058::kDrawingTextsButton));
        PressButton(CNamedListDlg4058::kSharedRadio);
        bTextsBack = ::IsWindowEnabled(Item(CNamedListDlg4058::kDrawingTextsButton));
        PressButton(CNamedListDlg4058::kOwnSymbolsRadio);
        PressButton(CNamedListDlg4058::kAlternateCheck);
        PostCommand(IDOK);
    }});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(caption, "New Symbol");
    EXPECT_EQ(count, "1");
    EXPECT_TRUE(bSharedEnabled);
    EXPECT_TRUE(bTextsAtStart);
    EXPECT_FALSE(bTextsEnabled) << "the drawing texts belong to a shared symbol";
    EXPECT_TRUE(bTextsBack) << "and come back with it";
    EXPECT_EQ(pRecord->m_name, CString("U"));
    EXPECT_EQ(pRecord->m_entryCount, 2);
    EXPECT_EQ(pRecord->m_sharedSymbol, 0);
    EXPECT_EQ(pRecord->m_hasAlternate, 1);
    EXPECT_EQ(pRecord->m_useLetters, 1);
    // The dialog was not asked to change this text, so the value given by NewRecord has to survive
    // the OK.
    EXPECT_EQ(pRecord->m_listText1, CString("view"));

    // A symbol with views of its own opens with its drawing texts off.
    auto pOwn = NewRecord();
    pOwn->m_sharedSymbol = 0;
    CNamedListDlg4058 own(pOwn.get(), &m_design.Doc(), nullptr);
    // Starts with the opposite of the expected value, so the check fails if the step did not run.
    BOOL bOwnTexts = TRUE;
    Steps({[&] {
        bOwnTexts = ::IsWindowEnabled(Item(CNamedListDlg4058::kDrawingTextsButton));
        PostCommand(IDCANCEL);
    }});
    EXPECT_EQ(own.DoModal(), IDCANCEL);
    EXPECT_FALSE(bOwnTexts);
}

// The drawing texts and the property value are each edited in a dialog of their own and taken only
// on its OK.
TEST_F(NamedListDialog, TheDrawingTextsAndThePropertyValueAreTakenOnlyOnTheirDialogsOk) {
    struct Case {
        UINT nButton, nEdit;
        // A pointer to member lets one loop body set and check a different text of the record for
        // each case.
        CString CNamedListEditRecord::*pText;
    };
    for (const Case& c : {Case{CNamedListDlg4058::kDrawingTextsButton, CTwoTextDlg4108::kFirstTextEdit,
                               &CNamedListEditRecord::m_drawingText1},
                          Case{CNamedListDlg4058::kPropertyValueButton, COneTextDlg4078::kTextEdit,
                               &CNamedListEditRecord::m_propertyValue}}) {
        // Each button is tried with both answers: from "old", a cancel of the inner dialog leaves
        // "old" and an OK gives "new".
        for (const int nAnswer : {IDCANCEL, IDOK}) {
            SCOPED_TRACE(testing::Message() << c.nButton << " " << nAnswer);
            auto pRecord = NewRecord();
            (*pRecord).*c.pText = "old";
            CNamedListDlg4058 dialog(pRecord.get(), &m_design.Doc(), nullptr);
            std::string shown;
            // The click is posted because its handler runs the inner dialog's own modal loop. A
            // sent click would hold this step until the inner dialog had closed, and the next step
            // is the one that closes it.
            Steps({[&c] {
                       ::PostMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(c.nButton, BN_CLICKED),
                                      reinterpret_cast<LPARAM>(Item(c.nButton)));
                   },
                   [&] {
                       // The inner dialog is active by now, so Item finds its edit field and the
                       // command posted below ends it. The third step then reaches the symbol
                       // dialog again.
                       shown = Text(Item(c.nEdit));
                       SetText(c.nEdit, "new");
                       PostCommand(static_cast<UINT>(nAnswer));
                   },
                   [] { PostCommand(IDCANCEL); }});
            // The symbol dialog is cancelled in both rounds. A "new" in the record therefore came
            // from the inner dialog's OK and not from an OK of the symbol dialog.
            EXPECT_EQ(dialog.DoModal(), IDCANCEL);
            EXPECT_EQ(shown, "old");
            EXPECT_EQ((*pRecord).*c.pText, CString(nAnswer == IDOK ? "new" : "old"));
        }
    }
}

TEST_F(NamedListDialog, ABadCountOrNameKeepsTheDialogOpenWithTheFocusOnTheField) {
    struct Case {
        std::string count;
        std::string name;
        UINT nFocus;
        std::string message; // empty: none
    };
    // Stored in capitals while the case below types "taken": names that differ just in case count
    // as the same symbol.
    m_design.Symbol("TAKEN", {""}, true, false);
    // An empty count and a count that is no number are refused like 0. The 32 character name is
    // one over the limit of 31. The empty name gets the focus back without any message box.
    for (const Case& c :
         {Case{"0", "U", CNamedListDlg4058::kCountEdit, "A symbol needs at least one part."},
          Case{"", "U", CNamedListDlg4058::kCountEdit, "A symbol needs at least one part."},
          Case{"x", "U", CNamedListDlg4058::kCountEdit, "A symbol needs at least one part."},
          Case{"1", "", CNamedListDlg4058::kNameEdit, ""},
          Case{"1", std::string(32, 'N'), CNamedListDlg4058::kNameEdit,
               "A name may have at most 31 characters."},
          Case{"1", "taken", CNamedListDlg4058::kNameEdit, "The design has a symbol named taken already."}}) {
        // Clears the boxes of the round before, so BoxTexts below holds this round's message
        // alone.
        WdResetMessageBoxScript();
        if (!c.message.empty())
            WdScriptMessageBoxAnswers({IDOK});
        auto pRecord = NewRecord();
        CNamedListDlg4058 dialog(pRecord.get(), &m_design.Doc(), nullptr);
        int nFocus = 0;
        DWORD selection = 0;
        Steps({[&] {
                   SetText(CNamedListDlg4058::kCountEdit, c.count);
                   SetText(CNamedListDlg4058::kNameEdit, c.name);
                   PostCommand(IDOK);
               },
               [&] {
                   nFocus = ::GetDlgCtrlID(::GetFocus());
                   // EM_GETSEL packs the start of the selection in the low word and its end in the
                   // high word. For "taken" a full selection reads 0 and 5; for an empty field
                   // both are 0.
                   selection = static_cast<DWORD>(::SendMessageA(::GetFocus(), EM_GETSEL, 0, 0));
                   // A good count and a 31-character name pass.
                   SetText(CNamedListDlg4058::kCountEdit, "3");
                   SetText(CNamedListDlg4058::kNameEdit, std::string(31, 'M'));
                   PostCommand(IDOK);
               }});
        ASSERT_EQ(dialog.DoModal(), IDOK) << c.count << "/" << c.name;
        EXPECT_EQ(nFocus, static_cast<int>(c.nFocus)) << c.count << "/" << c.name;
        const size_t nLength = c.nFocus == CNamedListDlg4058::kCountEdit ? c.count.size() : c.name.size();
        EXPECT_EQ(LOWORD(selection), 0u);
        EXPECT_EQ(HIWORD(selection), nLength) << "the whole text is selected";
        EXPECT_EQ(BoxTexts(),
                  c.message.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.message});
        // The first OK was refused and the second carried "3", so the record must hold the
        // corrected count and not the refused one.
        EXPECT_EQ(pRecord->m_entryCount, 3);
    }
}

TEST_F(NamedListDialog, ANameThatIsAnAliasOfTheSymbolIsRefused) {
    CNamedList* pList = m_design.Symbol("U", {"A", "B"}, true, false);
    CStatus status;
    m_design.Doc().AddNamedString(status, pList, "U_OLD");
    // Made after the alias was added, so that the record's alias list contains U_OLD for the name
    // check to find.
    auto pRecord = RecordOf(pList);
    WdScriptMessageBoxAnswers({IDOK});
    CNamedListDlg4058 dialog(pRecord.get(), &m_design.Doc(), nullptr);
    Steps({[&] {
               SetText(CNamedListDlg4058::kNameEdit, "U_OLD");
               PostCommand(IDOK);
           },
           [&] { PostCommand(IDCANCEL); }});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"The name is one of the symbol's aliases."});
    // Read from the design and not from the record: the refused name must not have been written.
    EXPECT_EQ(pList->GetName(status), CString("U"));
}

TEST_F(NamedListDialog, AnExistingSymbolKeepsItsSymbolFormAndOwnPartsTheirCount) {
    struct Case {
        bool bShared;
        BOOL bCountEnabled;
    };
    for (const Case c : {Case{true, TRUE}, Case{false, FALSE}}) {
        // Both rounds use the same design, so the two symbols need different names.
        CNamedList* pList = m_design.Symbol(c.bShared ? "S" : "O", {"A", "B"}, c.bShared, false);
        auto pRecord = RecordOf(pList);
        CNamedListDlg4058 dialog(pRecord.get(), &m_design.Doc(), nullptr);
        std::string caption, document;
        // Each flag starts opposite to what is expected, so a step that did not run cannot pass
        // for a correct state.
        BOOL bShared = TRUE, bOwn = TRUE, bCount = !c.bCountEnabled, bCountLabel = !c.bCountEnabled;
        Steps({[&] {
            caption = Text(Dialog());
            document = Text(Item(CNamedListDlg4058::kDocumentLabel));
            bShared = ::IsWindowEnabled(Item(CNamedListDlg4058::kSharedRadio));
            bOwn = ::IsWindowEnabled(Item(CNamedListDlg4058::kOwnSymbolsRadio));
            bCount = ::IsWindowEnabled(Item(CNamedListDlg4058::kCountEdit));
            bCountLabel = ::IsWindowEnabled(Item(CNamedListDlg4058::kCountLabel));
            PostCommand(IDCANCEL);
        }});
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        CStatus status;
        EXPECT_EQ(caption, "Symbol Properties");
        EXPECT_EQ(document, std::string(m_design.Doc().GetName(status).GetString()));
        EXPECT_FALSE(bShared);
        EXPECT_FALSE(bOwn);
        // The count of a shared symbol can be changed later; with own parts the field is locked,
        // and its label is disabled along with it.
        EXPECT_EQ(bCount, c.bCountEnabled) << (c.bShared ? "shared" : "own parts");
        EXPECT_EQ(bCountLabel, c.bCountEnabled);
    }
}

// A record holds a symbol only with both its view and its entry: a view alone opens as a new symbol.
TEST_F(NamedListDialog, ARecordWithAViewButNoEntryOpensAsANewSymbol) {
    CTitledDrawing* pView = m_design.View(m_design.Part("P", false), kAlternateWord);
    auto pRecord = std::make_unique<CNamedListEditRecord>(pView, nullptr);
    // With own parts an existing symbol would have its count field locked. The field is enabled
    // here all the same, which shows that the lock depends on the symbol being an existing one and
    // not on this value alone.
    pRecord->m_sharedSymbol = 0;
    CNamedListDlg4058 dialog(pRecord.get(), &m_design.Doc(), nullptr);
    std::string caption;
    BOOL bShared = FALSE, bCount = FALSE;
    Steps({[&] {
        caption = Text(Dialog());
        bShared = ::IsWindowEnabled(Item(CNamedListDlg4058::kSharedRadio));
        bCount = ::IsWindowEnabled(Item(CNamedListDlg4058::kCountEdit));
        PostCommand(IDCANCEL);
    }});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(caption, "New Symbol");
    EXPECT_TRUE(bShared);
    EXPECT_TRUE(bCount);
}

TEST_F(NamedListDialog, AnExistingSymbolIsAppliedOnOk) {
    CNamedList* pList = m_design.Symbol("U", {"A", "B"}, true, false);
    auto pRecord = RecordOf(pList);
    CNamedListDlg4058 dialog(pRecord.get(), &m_design.Doc(), nullptr);
    Steps({[&] {
        SetText(CNamedListDlg4058::kNameEdit, "GATE");
        SetText(CNamedListDlg4058::kCountEdit, "3");
        // Switches the part suffixes from letters to numbers. Together with the count of 3, the
        // parts A and B become 1, 2 and 3.
        PressButton(CNamedListDlg4058::kNumbersRadio);
        PostCommand(IDOK);
    }});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    CStatus status;
    // Checked on the design's own list: for an existing symbol, OK writes through to the design as
    // well as to the record.
    EXPECT_EQ(pList->GetName(status), CString("GATE"));
    EXPECT_EQ(SymbolDesign::Suffixes(pList), (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(NamedListDialog, AFailedApplyIsReportedAndEndsWithOkOnWhatTheDesignHolds) {
    CNamedList* pList = m_design.Symbol("U", {"A", "B"}, true, false);
    m_design.Symbol("V", {""}, true, false);
    auto pRecord = RecordOf(pList);
    WdScriptMessageBoxAnswers({IDOK});
    CNamedListDlg4058 dialog(pRecord.get(), &m_design.Doc(), nullptr);
    Steps({[&] {
        // V belongs to another symbol. The name passes the dialog's own checks and fails when the
        // change is written, so the one box shown is about writing, and the dialog still ends with
        // OK.
        SetText(CNamedListDlg4058::kNameEdit, "V");
        PostCommand(IDOK);
    }});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(WdShownMessageBoxes().size(), 1u);
    EXPECT_NE(WdShownMessageBoxes()[0].text.find("could not be written"), std::string::npos)
        << WdShownMessageBoxes()[0].text;
    EXPECT_EQ(pRecord->m_name, CString("U")) << "reloaded from the design";
}

TEST_F(NamedListDialog, CancelLeavesTheRecordOfAnExistingSymbolAsTheDesignHasIt) {
    CNamedList* pList = m_design.Symbol("U", {"A", "B"}, true, false);
    auto pRecord = RecordOf(pList);
    WdScriptMessageBoxAnswers({IDOK});
    CNamedListDlg4058 dialog(pRecord.get(), &m_design.Doc(), nullptr);
    Steps({[&] {
               // A refused OK has read the fields into the record.
               SetText(CNamedListDlg4058::kNameEdit, "GATE");
               // This count makes the OK fail after GATE has been read into the record. The cancel
               // has to bring back U and 2; if it merely closed the dialog, the record would keep
               // values that the design does not have.
               SetText(CNamedListDlg4058::kCountEdit, "0");
               PostCommand(IDOK);
           },
           [&] { PostCommand(IDCANCEL); }});
    ASSERT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(pRecord->m_name, CString("U"));
    EXPECT_EQ(pRecord->m_entryCount, 2);
}

TEST_F(NamedListDialog, TheAttributeEditorCarriesTheFieldsAndReadsNamedAttributesIntoThem) {
    CNamedList* pList = m_design.Symbol("U", {"A", "B"}, true, false);
    CStatus status;
    pList->AddUserProperty("VENDOR", "ACME", status);
    // Named like the count field on purpose. The symbol has two parts, so a 3 in the field after
    // the attribute editor closes can have come from this attribute alone.
    pList->AddUserProperty("Entry count", "3", status);
    auto pRecord = RecordOf(pList);
    CNamedListDlg4058 dialog(pRecord.get(), &m_design.Doc(), nullptr);
    std::string count;
    int nAttributes = 0;
    Steps({[&] {
               SetText(CNamedListDlg4058::kNameEdit, "TYPED");
               // Has to be arranged before the press, because PressButton does not return until
               // the attribute editor has closed. The callback runs while the editor is active, so
               // its OK goes to the editor and not to the symbol dialog.
               WhenIdle([] { PostCommand(IDOK); });
               PressButton(CNamedListDlg4058::kAttributesButton);
           },
           [&] {
               count = Text(Item(CNamedListDlg4058::kCountEdit));
               // VENDOR and "Entry count": reading an attribute into a field does not take it out
               // of the record.
               nAttributes = pRecord->m_attributes->GetCount();
               PostCommand(IDCANCEL);
           }});
    ASSERT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(count, "3") << "an attribute named like the count field is read into it";
    EXPECT_EQ(nAttributes, 2) << "the record's attributes stay";
    EXPECT_EQ(pList->GetUserPropertyText("VENDOR", status), CString("ACME"));
}

// An attribute made in the attribute editor (its add button shown, its fields editable) joins the
// record's attributes, of a new symbol too.
TEST_F(NamedListDialog, AnAttributeMadeInTheAttributeEditorJoinsTheRecord) {
    auto pRecord = NewRecord();
    CNamedListDlg4058 dialog(pRecord.get(), &m_design.Doc(), nullptr);
    // Posts the click so the step can end before the next dialog opens. Each following step then
    // runs inside the dialog that the one before it opened.
    const auto click = [](UINT nId) {
        ::PostMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(nId, BN_CLICKED),
                       reinterpret_cast<LPARAM>(Item(nId)));
    };
    BOOL bAddShown = FALSE, bValueReadOnly = TRUE;
    Steps({[&] {
               SetText(CNamedListDlg4058::kNameEdit, "U");
               click(CNamedListDlg4058::kAttributesButton);
           },
           [&] {
               bAddShown = ::IsWindowVisible(Item(CItemEditDialog::kExtraButton));
               bValueReadOnly =
                   (::GetWindowLongA(Item(CItemEditDialog::kValueField), GWL_STYLE) & ES_READONLY) != 0;
               click(CItemEditDialog::kExtraButton);
           },
           [] {
               SetText(CTextPairDialog::kNameField, "MAKER");
               SetText(CTextPairDialog::kValueField, "ACME");
               // Three dialogs are open here, one above the other. This OK closes the name and
               // value pair, and the two steps after it close the attribute editor and then the
               // symbol dialog.
               PostCommand(IDOK);
           },
           [] { PostCommand(IDOK); }, [] { PostCommand(IDOK); }});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_NE(pRecord->m_attributes, nullptr);
    // The cast gives null both for a missing attribute and for one of another type, so the next
    // check covers both.
    const auto* pMaker = dynamic_cast<const CPropItem*>(pRecord->m_attributes->LookupByName("MAKER"));
    ASSERT_NE(pMaker, nullptr);
    EXPECT_EQ(pMaker->GetValueText(), CString("ACME"));
    EXPECT_EQ(pRecord->m_name, CString("U"));
    EXPECT_TRUE(bAddShown);
    EXPECT_FALSE(bValueReadOnly) << "the fields can be edited";
}

// ---- The alias list ---------------------------------------------------------------------

class AliasListDialog : public NamedListDialog {
protected:
    // Adds the name through the name dialog that the add button opens.
    static std::function<void()> AddStep(const std::string& name) {
        // Captures the name by value, since the step runs long after AddStep has returned.
        return [name] {
            // Arranged before the click below, so that the name dialog finds its driver waiting.
            // If the name is refused, the box that follows takes the next scripted answer.
            WhenIdle([name] {
                SetText(CNameDlg4200::kNameEdit, name);
                PostCommand(IDOK);
            });
            ::PostMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(CAliasListDlg4105::kAddButton, BN_CLICKED),
                           reinterpret_cast<LPARAM>(Item(CAliasListDlg4105::kAddButton)));
        };
    }
    static std::vector<std::string> ListTexts() {
        std::vector<std::string> texts;
        HWND hList = Item(CAliasListDlg4105::kAliasList);
        const int n = static_cast<int>(::SendMessageA(hList, LB_GETCOUNT, 0, 0));
        for (int i = 0; i < n; ++i) {
            char text[256] = "";
            ::SendMessageA(hList, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            texts.push_back(text);
        }
        return texts;
    }
    // Setting a selection by message does not make a list box notify its parent as a user's click
    // does. The helper sends LBN_SELCHANGE itself; without it the dialog would not learn of the
    // selection and the remove button would keep its old state.
    static void Select(std::initializer_list<int> indices) {
        HWND hList = Item(CAliasListDlg4105::kAliasList);
        for (int i : indices)
            ::SendMessageA(hList, LB_SETSEL, TRUE, i);
        ::SendMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(CAliasListDlg4105::kAliasList, LBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(hList));
    }
};

TEST_F(AliasListDialog, NamesInUseAreRefusedUntilRemovedAndOkReplacesTheAliases) {
    CNamedList* pList = m_design.Symbol("U", {""}, true, false);
    m_design.Symbol("V", {""}, true, false);
    CStatus status;
    m_design.Doc().AddNamedString(status, pList, "U_A");
    auto pRecord = RecordOf(pList);
    // The typed name, another symbol, the record's own alias (in the design's table), a fresh
    // name twice: refused, refused, refused, taken, refused.
    WdScriptMessageBoxAnswers({IDOK, IDOK, IDOK, IDOK});
    // The first argument is the name as it stands in the symbol dialog. It is refused as an alias
    // although no symbol of the design has it yet.
    CAliasListDlg4105 dialog("TYPED", pRecord.get(), &m_design.Doc(), nullptr);
    BOOL bRemoveAtStart = TRUE, bRemoveSelected = FALSE;
    std::vector<std::string> afterAdds, afterReAdd;
    Steps({[&] { bRemoveAtStart = ::IsWindowEnabled(Item(CAliasListDlg4105::kRemoveButton)); },
           AddStep("TYPED"), AddStep("V"), AddStep("U_A"), AddStep("FRESH"), AddStep("FRESH"),
           [&] {
               afterAdds = ListTexts();
               Select({1}); // U_A (the list is sorted)
               bRemoveSelected = ::IsWindowEnabled(Item(CAliasListDlg4105::kRemoveButton));
               // Taking U_A out of the list frees the name at once: the next step adds it again
               // without a box, before any OK has been given.
               PressButton(CAliasListDlg4105::kRemoveButton);
           },
           AddStep("U_A"), [&] { afterReAdd = ListTexts(); }, [&] { PostCommand(IDOK); }});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_FALSE(bRemoveAtStart);
    EXPECT_TRUE(bRemoveSelected);
    // Five names are added before the removal and one after it. TYPED, V, U_A and the second FRESH
    // are refused, which makes exactly four boxes.
    EXPECT_EQ(BoxTexts(), std::vector<std::string>(4, "The name is used in the design already."));
    EXPECT_EQ(afterAdds, (std::vector<std::string>{"FRESH", "U_A"}));
    EXPECT_EQ(afterReAdd, (std::vector<std::string>{"FRESH", "U_A"}));
    std::vector<std::string> aliases;
    for (POSITION pos = pRecord->m_aliases.GetHeadPosition(); pos != nullptr;)
        aliases.push_back(pRecord->m_aliases.GetNext(pos).GetString());
    // U_A appears once although the record held it before the dialog opened, so OK replaces the
    // record's list and does not append to it.
    EXPECT_EQ(aliases, (std::vector<std::string>{"FRESH", "U_A"}));
}

TEST_F(AliasListDialog, RemovingSeveralTakesExactlyThoseAndCancelKeepsTheRecord) {
    CNamedList* pList = m_design.Symbol("U", {""}, true, false);
    auto pRecord = RecordOf(pList);
    for (const char* pszName : {"A1", "A2", "A3", "A4", "A5"})
        pRecord->m_aliases.AddTail(pszName);
    CAliasListDlg4105 dialog("U", pRecord.get(), &m_design.Doc(), nullptr);
    std::vector<std::string> left;
    BOOL bRemoveAfter = TRUE;
    Steps({[&] {
               // Indices 3, 0 and 2 are A4, A1 and A3, which leaves A2 and A5. Positions shift as
               // entries go: with A1 removed first, index 2 would mean A4 and no longer A3.
               Select({3, 0, 2});
               PressButton(CAliasListDlg4105::kRemoveButton);
           },
           [&] {
               left = ListTexts();
               // The selected entries are gone, so nothing is left to remove and the button must
               // be off again.
               bRemoveAfter = ::IsWindowEnabled(Item(CAliasListDlg4105::kRemoveButton));
               PostCommand(IDCANCEL);
           }});
    ASSERT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(left, (std::vector<std::string>{"A2", "A5"}));
    EXPECT_FALSE(bRemoveAfter);
    // The dialog works on its own list until OK, so the removals do not reach the record when it
    // is cancelled.
    EXPECT_EQ(pRecord->m_aliases.GetCount(), 5);
}

TEST_F(AliasListDialog, TheNameDialogNeedsANameAndKeepsItsFocus) {
    CNameDlg4200 dialog(nullptr);
    HWND hFocus = nullptr, hEdit = nullptr;
    Steps({[&] {
               // The handle is kept so that the next step can tell whether the focus came back to
               // this very field. The empty name is refused without a box.
               hEdit = Item(CNameDlg4200::kNameEdit);
               SetText(CNameDlg4200::kNameEdit, "");
               PostCommand(IDOK);
           },
           [&] {
               hFocus = ::GetFocus();
               SetText(CNameDlg4200::kNameEdit, "ALIAS");
               PostCommand(IDOK);
           }});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(hFocus, hEdit);
    EXPECT_EQ(dialog.m_name, CString("ALIAS"));
}

// ---- The question dialogs ---------------------------------------------------------------

TEST_F(NamedListDialog, TheChoiceAnswersWithItsButtonAndEscapeCancels) {
    for (UINT nPress : {CChoiceDlg4104::kFirstButton, CChoiceDlg4104::kSecondButton,
                        CChoiceDlg4104::kThirdButton, static_cast<UINT>(IDCANCEL)}) {
        CChoiceDlg4104 dialog(nullptr);
        Steps({[&] {
            // The fourth round has no button of its own among the three, so it goes through the
            // keyboard to check that Escape ends the dialog with IDCANCEL.
            if (nPress == IDCANCEL)
                Display().TypeKey(VK_ESCAPE);
            else
                PressButton(nPress);
        }});
        EXPECT_EQ(dialog.DoModal(), static_cast<INT_PTR>(nPress));
    }
    for (int nAnswer : {IDYES, IDNO}) {
        CYesNoDlg4180 dialog(nullptr);
        Steps({[&] { PressButton(static_cast<UINT>(nAnswer)); }});
        EXPECT_EQ(dialog.DoModal(), nAnswer);
    }
}

// The colours painted over the 32 by 32 square at the top left of a question's icon place.
std::vector<COLORREF> IconPlaceColours(UINT nPlace) {
    HWND hDialog = Dialog();
    ::InvalidateRect(hDialog, nullptr, TRUE);
    ::UpdateWindow(hDialog);
    // The origin of the icon's control is converted to the dialog's client coordinates, because
    // the pixels are read from the dialog. A control at (10, 12) gives the square from (10, 12) to
    // (41, 43).
    POINT at{0, 0};
    ::MapWindowPoints(Item(nPlace), hDialog, &at, 1);
    std::vector<COLORREF> colours;
    HDC hDC = ::GetDC(hDialog);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const COLORREF colour = ::GetPixel(hDC, at.x + x, at.y + y);
            // Keeps each colour once. A place where nothing was drawn over the dialog face gives a
            // single entry, which is why the test asks for more than one.
            if (std::find(colours.begin(), colours.end(), colour) == colours.end())
                colours.push_back(colour);
        }
    ::ReleaseDC(hDialog, hDC);
    return colours;
}

// Each question shows its icon at its place: a picture, not the plain dialog face.
TEST_F(NamedListDialog, TheQuestionsPaintTheirIconAtItsPlace) {
    std::vector<COLORREF> choice, yesNo;
    {
        CChoiceDlg4104 dialog(nullptr);
        Steps({[&] {
            choice = IconPlaceColours(CChoiceDlg4104::kIconPlace);
            PostCommand(IDCANCEL);
        }});
        dialog.DoModal();
    }
    {
        CYesNoDlg4180 dialog(nullptr);
        Steps({[&] {
            yesNo = IconPlaceColours(CYesNoDlg4180::kIconPlace);
            PressButton(IDNO);
        }});
        dialog.DoModal();
    }
    EXPECT_GT(choice.size(), 1u);
    EXPECT_GT(yesNo.size(), 1u);
}

TEST_F(NamedListDialog, TheTwoTextsShowTheCaptionAndPromptAndRefuseLongTexts) {
    WdScriptMessageBoxAnswers({IDOK});
    CTwoTextDlg4108 dialog(nullptr, 6772, 6773);
    dialog.m_firstText = "one";
    dialog.m_secondText = "two";
    std::string caption, prompt, first;
    BOOL bStillOpen = FALSE;
    HWND hDialog = nullptr;
    Steps({[&] {
               hDialog = Dialog();
               caption = Text(hDialog);
               prompt = Text(Item(CTwoTextDlg4108::kPromptText));
               first = Text(Item(CTwoTextDlg4108::kFirstTextEdit));
               // 129 characters are too long and bring up the single scripted box; the short path
               // typed in the next step is accepted.
               SetText(CTwoTextDlg4108::kSecondTextEdit, std::string(129, 'x'));
               PostCommand(IDOK);
           },
           [&] {
               // Asks about the handle saved in the first step, because Dialog() would give
               // whichever window is active now.
               bStillOpen = ::IsWindow(hDialog);
               SetText(CTwoTextDlg4108::kSecondTextEdit, "path/to/model");
               PostCommand(IDOK);
           }});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(caption, "First text");
    EXPECT_EQ(prompt, "Second text");
    EXPECT_EQ(first, "one");
    EXPECT_TRUE(bStillOpen);
    EXPECT_EQ(dialog.m_secondText, CString("path/to/model"));
    EXPECT_EQ(WdShownMessageBoxes().size(), 1u);
}

// The file dialog that a browse button opens: its title, then the chosen path (empty: cancel).
std::function<void()> BrowseStep(UINT nButton, std::string* pTitle, const std::string& path,
                                 std::string* pOkCaption = nullptr) {
    // Copies its arguments, as the step runs after BrowseStep has returned. The strings behind
    // pTitle and pOkCaption are not copied and must live until DoModal ends.
    return [=] {
        // Waits for the file dialog, which opens inside the press below. That press returns after
        // the file dialog has closed, so the step that follows already sees the result in the text
        // field.
        WhenIdle([=] {
            *pTitle = Text(Dialog());
            if (pOkCaption != nullptr)
                *pOkCaption = Text(Item(IDOK));
            if (path.empty()) {
                PostCommand(IDCANCEL);
                return;
            }
            // edt1 is the file name field of the common file dialog, so the path is entered as if
            // typed there.
            SetText(edt1, path);
            ::SendMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                           reinterpret_cast<LPARAM>(Item(IDOK)));
        });
        PressButton(nButton);
    };
}

TEST_F(NamedListDialog, BrowsingFillsTheTextWithThePathAndACancelLeavesIt) {
    const std::string path = std::string(WD_TEST_OUTPUT_DIR) + "/browsed.lib";
    std::ofstream(path) << "library";
    {
        CTwoTextDlg4108 dialog(nullptr, 6772, 6773);
        dialog.m_secondText = "old";
        std::string title, first, second, afterCancel;
        // Browsing rewrites the fields from the dialog's members. This text has to be read into
        // its member before that, or it would be lost when the chosen path is shown.
        Steps({[&] { SetText(CTwoTextDlg4108::kFirstTextEdit, "typed first"); },
               BrowseStep(CTwoTextDlg4108::kBrowseButton, &title, path),
               [&] {
                   first = Text(Item(CTwoTextDlg4108::kFirstTextEdit));
                   second = Text(Item(CTwoTextDlg4108::kSecondTextEdit));
               },
               BrowseStep(CTwoTextDlg4108::kBrowseButton, &title, ""),
               [&] {
                   afterCancel = Text(Item(CTwoTextDlg4108::kSecondTextEdit));
                   PostCommand(IDOK);
               }});
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(title, "Choose a File");
        EXPECT_EQ(first, "typed first") << "the typed text stays";
        EXPECT_EQ(second, path);
        // The second browse is cancelled, so the path from the first one stays in the field.
        EXPECT_EQ(afterCancel, path);
        EXPECT_EQ(dialog.m_firstText, CString("typed first"));
    }
    {
        COneTextDlg4078 dialog(nullptr);
        dialog.m_text = "old";
        std::string title, shown;
        Steps({[&] { SetText(COneTextDlg4078::kTextEdit, "typed"); },
               BrowseStep(COneTextDlg4078::kBrowseButton, &title, path),
               [&] {
                   shown = Text(Item(COneTextDlg4078::kTextEdit));
                   PostCommand(IDOK);
               }});
        ASSERT_EQ(dialog.DoModal(), IDOK);
        // The chosen path replaces "typed" in the field, and the OK then stores that same path in
        // m_text.
        EXPECT_EQ(shown, path) << "every control is refreshed from the members";
        EXPECT_EQ(dialog.m_text, CString(path.c_str()));
    }
}

// The second text's browse looks for design files: a name typed without extension gets theirs.
TEST_F(NamedListDialog, BrowsingForTheSecondTextGivesANameWithoutExtensionTheDesignsOne) {
    // The file on disk has the extension and the typed name does not, so the result matches just
    // when the dialog adds ".wdd".
    const std::string base = std::string(WD_TEST_OUTPUT_DIR) + "/browsed-design";
    std::ofstream(base + ".wdd") << "design";
    CTwoTextDlg4108 dialog(nullptr, 6772, 6773);
    std::string title, okCaption;
    Steps({BrowseStep(CTwoTextDlg4108::kBrowseButton, &title, base, &okCaption), [] { PostCommand(IDOK); }});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_secondText, CString((base + ".wdd").c_str()));
    EXPECT_EQ(okCaption, "&Open") << "a file to read, not one to write";
}

TEST_F(NamedListDialog, ConfirmingTheLogAnsweredNoReturnsNo) {
    WdScriptMessageBoxAnswers({IDNO});
    EXPECT_EQ(ConfirmAndActivateFrame(), IDNO);
    ASSERT_EQ(WdShownMessageBoxes().size(), 1u);
    // The mask keeps the bits of both flags and compares them together: 0x04 and 0x30 give 0x34. A
    // yes/no box with the question icon would give 0x24 and fail.
    EXPECT_EQ(WdShownMessageBoxes()[0].type & (MB_YESNO | MB_ICONEXCLAMATION),
              static_cast<UINT>(MB_YESNO | MB_ICONEXCLAMATION));
}

} // namespace
} // namespace wd::test
