// The drawing editor in the running program, on a new design of the second family: new drawings
// through dialog 4130 (its name limits, each kind's page and first slot, an attempt that fails
// half-way leaving nothing), the title, the refused pin removal, the close prompt's answers, and
// the copy into a design that keeps the target's drawing until the copy stands.
#include "app/aux_sheet_doc.h"
#include "app/main_frame.h"
#include "app/palette_doc_template.h"
#include "dbcore/document/model_document.h"
#include "dbcore/document/name_registry.h"
#include "dbcore/drawings/drawing.h"
#include "dbcore/drawings/signal_item.h"
#include "dbcore/named_lists/named_list.h"
#include "dialogs/new_drawing_dialog.h"
#include "documents/design/design_create_record.h"
#include "documents/design/design_doc.h"
#include "foundation/app_exception.h"
#include "foundation/error_report.h"
#include "foundation/path_name.h"
#include "graphics/objects/draw_obj.h"
#include "graphics/shapes/box_group_shape.h"
#include "platform/win/dialogs/message_box.h"
#include "tests/app/editor_fixture.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace wd::test {
namespace {

// Steps run while the modal dialog pumps messages, and the active window of the thread is then
// that dialog. Called with no dialog up, this gives some other window or null.
HWND Dialog() {
    return ::GetActiveWindow();
}

// A drawing document whose new drawings fail once they are made.
class CFailingBuildDoc : public CAuxSheetDoc {
protected:
    // The base class builds first, so the drawing already has its content when the exception
    // leaves; the caller has a finished drawing to take back, not an empty one.
    void BuildNewDrawing(CDrawing* pDrawing, int nKind) override {
        CAuxSheetDoc::BuildNewDrawing(pDrawing, nKind);
        ThrowStatusException(CStatus(WD_E_GENERAL));
    }
};

// Each test gets a fresh design in a running program. Message boxes are answered from a script
// that must be set before the call that shows them, and a box outside the script fails the test in
// TearDown.
class DrawingDocTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // Saved ahead of the ASSERT lines: googletest calls TearDown even after a fatal failure in
        // SetUp, and it must put back the real setting, not the member's initial TRUE.
        m_bBoxes = g_messageBoxesOn;
        g_messageBoxesOn = TRUE;
        ASSERT_TRUE(Start());
        m_pProject = NewSecondTypeDesign();
        ASSERT_NE(m_pProject, nullptr);
        m_pModel = m_pProject->GetModelDoc();
        ASSERT_NE(m_pModel, nullptr);
    }
    void TearDown() override {
        // Checked here for the whole fixture, so a test that never counts its boxes still fails on
        // an unexpected one.
        EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
        EditorTest::TearDown();
        g_messageBoxesOn = m_bBoxes;
    }

    // Dialog 4130 answered with the name and the kind's button.
    static void AnswerNewDrawing(const std::string& name, UINT nKindButton) {
        // Capturing by value copies the name, which is needed because the step runs only once the
        // dialog is up, after this function has returned. The button click is sent, so the kind is
        // set at once; OK is posted, so the step ends before the dialog handles it.
        Steps({[=] {
            ::SetDlgItemTextA(Dialog(), CNewDrawingDlg4130::kNameEdit, name.c_str());
            ::SendMessageA(::GetDlgItem(Dialog(), static_cast<int>(nKindButton)), BM_CLICK, 0, 0);
            ::PostMessageA(Dialog(), WM_COMMAND, IDOK, 0);
        }});
    }

    // A new drawing made the way the project's command makes it.
    CAuxSheetDoc* NewDrawing(const std::string& name, UINT nKindButton = CNewDrawingDlg4130::kKind33Button) {
        // The answer has to be queued first, as the command below does not return until its dialog
        // has been closed.
        AnswerNewDrawing(name, nKindButton);
        m_pProject->CreateDesignTypeDocument(FALSE);
        CStatus status;
        // The drawing is looked up again by name and its document by the drawing. Null therefore
        // means that the drawing was not made, that no document shows it, or that the document is
        // of another class.
        CModelObject* pDrawing = m_pModel->LoadDrawing(name.c_str(), status);
        return dynamic_cast<CAuxSheetDoc*>(pDrawing != nullptr ? m_pProject->FindSheetFor(pDrawing)
                                                               : nullptr);
    }

    // Looks in the registry only and drops the status, so a lookup that fails reads as "not held".
    BOOL Holds(const char* lpszName) const {
        CStatus status;
        return m_pModel->GetDrawings()->Find(lpszName, status) != nullptr;
    }

    CDesignDoc* m_pProject = nullptr;
    CModelDocument* m_pModel = nullptr;
    BOOL m_bBoxes = TRUE;
};

TEST_F(DrawingDocTest, TheNewDrawingDialogTakesThirtyOneCharactersAndRefusesMoreOrNone) {
    // One answer for three presses of OK: only the name that is too long may bring up a box.
    WdScriptMessageBoxAnswers({IDOK});
    CNewDrawingDlg4130 dialog(m_pModel, nullptr);
    // The handle is kept from the first step so that later steps test and fill this same window.
    // The locals may be captured by reference because DoModal returns before they go out of scope.
    HWND hDialog = nullptr;
    BOOL bOpenAfterEmpty = FALSE, bOpenAfterLong = FALSE;
    DWORD nSelection = 0;
    size_t nBoxesAfterEmpty = 0;
    Steps({[&] {
               // OK is pressed with the name field untouched, which is the empty-name case.
               hDialog = Dialog();
               ::PostMessageA(hDialog, WM_COMMAND, IDOK, 0);
           },
           [&] {
               // Runs after the first OK has been handled. The results are stored now and compared
               // after DoModal, when the window no longer exists.
               bOpenAfterEmpty = ::IsWindow(hDialog);
               nBoxesAfterEmpty = WdShownMessageBoxes().size();
               ::SetDlgItemTextA(hDialog, CNewDrawingDlg4130::kNameEdit, std::string(32, 'L').c_str());
               ::PostMessageA(hDialog, WM_COMMAND, IDOK, 0);
           },
           [&] {
               // The 32-character name did arrive in full: setting the text from code is not held
               // back by an edit control's typing limit, so the check at OK is what refuses it.
               bOpenAfterLong = ::IsWindow(hDialog);
               // EM_GETSEL returns the start of the selection in the low word and its end in the
               // high word, so 0 to 32 compares equal to MAKELONG(0, 32).
               nSelection = static_cast<DWORD>(
                   ::SendMessageA(::GetDlgItem(hDialog, CNewDrawingDlg4130::kNameEdit), EM_GETSEL, 0, 0));
               ::SetDlgItemTextA(hDialog, CNewDrawingDlg4130::kNameEdit, std::string(31, 'S').c_str());
               ::SendMessageA(::GetDlgItem(hDialog, CNewDrawingDlg4130::kKind64Button), BM_CLICK, 0, 0);
               ::PostMessageA(hDialog, WM_COMMAND, IDOK, 0);
           }});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(bOpenAfterEmpty);
    EXPECT_EQ(nBoxesAfterEmpty, 0u) << "an empty name only keeps the dialog open";
    EXPECT_TRUE(bOpenAfterLong);
    ASSERT_EQ(WdShownMessageBoxes().size(), 1u);
    EXPECT_NE(WdShownMessageBoxes()[0].text.find("31"), std::string::npos);
    EXPECT_EQ(nSelection, MAKELONG(0, 32)) << "the whole long name is selected";
    EXPECT_EQ(dialog.GetName(), CString(std::string(31, 'S').c_str()));
    EXPECT_EQ(dialog.GetKind(), 64);
}

TEST_F(DrawingDocTest, TheNewDrawingDialogRefusesTheNamesKeptForTheProgramsOwnDrawings) {
    WdScriptMessageBoxAnswers({IDOK});
    CNewDrawingDlg4130 dialog(m_pModel, nullptr);
    HWND hDialog = nullptr;
    BOOL bOpenAfterTilde = FALSE;
    // No kind button is pressed in either step, so the accepted OK also shows that the dialog
    // starts with a usable kind.
    Steps({[&] {
               hDialog = Dialog();
               ::SetDlgItemTextA(hDialog, CNewDrawingDlg4130::kNameEdit, "~check");
               ::PostMessageA(hDialog, WM_COMMAND, IDOK, 0);
           },
           [&] {
               bOpenAfterTilde = ::IsWindow(hDialog);
               ::SetDlgItemTextA(hDialog, CNewDrawingDlg4130::kNameEdit, "check~");
               ::PostMessageA(hDialog, WM_COMMAND, IDOK, 0);
           }});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(bOpenAfterTilde);
    ASSERT_EQ(WdShownMessageBoxes().size(), 1u);
    EXPECT_NE(WdShownMessageBoxes()[0].text.find("~"), std::string::npos);
    EXPECT_EQ(dialog.GetName(), "check~") << "a '~' further in is the user's";
}

TEST_F(DrawingDocTest, ANewDrawingGetsThePageAndFirstSlotOfItsKindAndIsShownUnderItsDesign) {
    // The page is a square from 0,0, so nSide is both its right and its bottom. The signal type is
    // compared only when nSlots is above 0: the 0 of kinds 34 and 35 is a real expectation, that
    // of kind 64 just fills the field.
    struct Case {
        UINT nButton;
        int nKind;
        LONG nSide;
        int nSlots;
        int32_t nSignalType; // of the first slot
    };
    const Case cases[] = {{CNewDrawingDlg4130::kKind33Button, 33, 50, 1, 7},
                          {CNewDrawingDlg4130::kKind34Button, 34, 50, 1, 0},
                          {CNewDrawingDlg4130::kKind35Button, 35, 50, 1, 0},
                          {CNewDrawingDlg4130::kKind64Button, 64, 100, 0, 0}};
    int nIndex = 0;
    for (const Case& c : cases) {
        // D1 to D4 differ because the loop closes nothing and all four drawings end up in the same
        // design.
        const std::string name = "D" + std::to_string(++nIndex);
        CAuxSheetDoc* pDoc = NewDrawing(name, c.nButton);
        ASSERT_NE(pDoc, nullptr) << c.nKind;
        auto* pDrawing = dynamic_cast<CDrawing*>(pDoc->GetCurrentDrawing());
        ASSERT_NE(pDrawing, nullptr);
        CStatus status;
        EXPECT_EQ(pDrawing->GetKind(status), c.nKind);
        const RECT bounds = pDrawing->GetBounds(status);
        EXPECT_EQ(bounds.left, 0);
        EXPECT_EQ(bounds.top, 0);
        EXPECT_EQ(bounds.right, c.nSide) << c.nKind;
        EXPECT_EQ(bounds.bottom, c.nSide) << c.nKind;
        EXPECT_EQ(pDrawing->CountSignals(status), c.nSlots) << c.nKind;
        if (c.nSlots > 0) {
            CSignalItem* pSlot = pDrawing->GetSignalAt(0, status);
            ASSERT_NE(pSlot, nullptr) << c.nKind;
            EXPECT_EQ(pSlot->GetSignalType(), c.nSignalType) << c.nKind;
        }
        EXPECT_TRUE(pDoc->IsModified());
        const std::string title = pDoc->GetTitle().GetString();
        // The 3 is the length of " - ". For D1 the last 2 + 3 = 5 characters are compared, " -
        // D1", which leaves the design's part of the title open.
        EXPECT_EQ(title.substr(title.size() - name.size() - 3), " - " + name);
        EXPECT_NE(pDoc->GetCurrentShape(), nullptr);
    }
}

TEST_F(DrawingDocTest, ANewDrawingThatFailsAfterItWasMadeLeavesNothingInTheDesign) {
    WdScriptMessageBoxAnswers({IDOK});
    // The document is made here and called directly, since the project's own command would create
    // its usual document class and not the failing one.
    CFailingBuildDoc doc;
    AnswerNewDrawing("HALF", CNewDrawingDlg4130::kKind33Button);
    EXPECT_FALSE(doc.CreateNewDrawing(m_pModel));
    EXPECT_FALSE(Holds("HALF"));
    ASSERT_EQ(WdShownMessageBoxes().size(), 1u);
    CString failed;
    failed.LoadString(6508);
    EXPECT_NE(failed.Find("could not be created"), -1);
    // The name is free for the next attempt.
    EXPECT_NE(NewDrawing("HALF"), nullptr);
}

// A drawing that belongs to no design file cannot be shown, and the document that tried says so
// and then has nothing to save.
TEST_F(DrawingDocTest, ADrawingOfNoFileIsNotShownAndLeavesNothingToSave) {
    CAuxSheetDoc* pDoc = NewDrawing("SHOWN");
    ASSERT_NE(pDoc, nullptr);
    // Has no owner and lives on the stack; it stays alive until after the document that was asked
    // to show it has closed.
    CDrawing loose(nullptr, "LOOSE", 33);
    WdResetMessageBoxScript();
    // Two answers, one for the refusal to show the drawing and one for the save that finds nothing
    // to write.
    WdScriptMessageBoxAnswers({IDOK, IDOK});
    EXPECT_FALSE(pDoc->SelectDrawing(&loose));
    EXPECT_EQ(WdShownMessageBoxes().size(), 1u);
    EXPECT_FALSE(pDoc->SaveDrawing());
    EXPECT_EQ(WdShownMessageBoxes().size(), 2u);
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
    pDoc->SetModifiedFlag(FALSE);
    pDoc->OnCloseDocument();
}

// An object that is not a drawing is refused and the shown drawing stays as it was, with no message.
TEST_F(DrawingDocTest, AnObjectThatIsNoDrawingIsNotShown) {
    CAuxSheetDoc* pDoc = NewDrawing("KEPT");
    ASSERT_NE(pDoc, nullptr);
    CModelObject* pShown = pDoc->GetCurrentDrawing();
    ASSERT_NE(pShown, nullptr);
    // A model object, so SelectDrawing accepts the pointer, but not a CDrawing; the refusal has to
    // come from a check of the type at run time.
    CNamedList list(nullptr, "LIST");
    WdResetMessageBoxScript();
    EXPECT_FALSE(pDoc->SelectDrawing(&list));
    EXPECT_EQ(pDoc->GetCurrentDrawing(), pShown);
    EXPECT_NE(pDoc->GetCurrentShape(), nullptr);
    EXPECT_TRUE(WdShownMessageBoxes().empty());
    pDoc->SetModifiedFlag(FALSE);
    pDoc->OnCloseDocument();
}

// A document whose new drawing was cancelled has its design file but no drawing: it has nothing
// to save, and says so.
TEST_F(DrawingDocTest, ACancelledNewDrawingLeavesNothingToSave) {
    CAuxSheetDoc doc;
    // The last argument is the drawing to open. Null asks for a new one, which is what brings up
    // the dialog that the step below cancels.
    CDesignCreateRecord record(m_pModel, nullptr, nullptr, nullptr);
    Steps({[] { ::PostMessageA(Dialog(), WM_COMMAND, IDCANCEL, 0); }});
    EXPECT_FALSE(doc.OnOpenRequest(CDocOpenRequest(&record)));
    EXPECT_EQ(doc.GetCurrentDrawing(), nullptr);
    WdResetMessageBoxScript();
    WdScriptMessageBoxAnswers({IDOK});
    EXPECT_FALSE(doc.SaveDrawing());
    EXPECT_EQ(WdShownMessageBoxes().size(), 1u);
}

// A new drawing without a design to hold it is refused before any dialog asks for its name.
TEST_F(DrawingDocTest, ANewDrawingWithoutADesignIsRefused) {
    CAuxSheetDoc doc;
    // No step is queued, so a dialog that opened here would find nobody to answer it.
    CDesignCreateRecord record(nullptr, nullptr, nullptr, nullptr);
    EXPECT_FALSE(doc.OnOpenRequest(CDocOpenRequest(&record)));
    EXPECT_EQ(doc.GetCurrentDrawing(), nullptr);
    EXPECT_EQ(doc.GetCurrentShape(), nullptr);
}

TEST_F(DrawingDocTest, APinOfTheDrawingIsNotRemoved) {
    CAuxSheetDoc* pDoc = NewDrawing("PINS");
    ASSERT_NE(pDoc, nullptr);
    // The map groups the shown objects by type and may have no list for a type, hence the null
    // test before the list is used.
    CObList* pPins = pDoc->GetTypeMap().Lookup(kListSymbolPin);
    ASSERT_TRUE(pPins != nullptr && !pPins->IsEmpty()) << "the first slot shows as a pin";
    auto* pPin = static_cast<CDrawObj*>(pPins->GetHead());
    WdScriptMessageBoxAnswers({IDOK});
    // A result of 0 means nothing was removed. The count, the message and the missing last command
    // confirm that the refusal came before any change was recorded.
    EXPECT_EQ(pDoc->RemoveObject(pPin), 0);
    EXPECT_EQ(pPins->GetCount(), 1);
    ASSERT_EQ(WdShownMessageBoxes().size(), 1u);
    CString refused;
    refused.LoadString(6509);
    EXPECT_NE(refused.Find("pin"), -1);
    EXPECT_EQ(pDoc->GetLastCommand(), nullptr);
}

// The drawing editor shows a drawing's outlines and leaves its fills out.
TEST_F(DrawingDocTest, TheEditorLeavesADrawingsFillsOut) {
    CAuxSheetDoc* pDoc = NewDrawing("FILLED");
    ASSERT_NE(pDoc, nullptr);
    auto* pDrawing = dynamic_cast<CDrawing*>(pDoc->GetCurrentDrawing());
    ASSERT_NE(pDrawing, nullptr);
    CStatus status;
    ASSERT_NE(pDrawing->AddElement83(status, 15, 25, 1, 3), nullptr);
    // The element was added to the drawing behind the document's back. Without the rebuild the old
    // shape would be counted, and 0 would prove nothing about the fill.
    pDoc->Rebuild();
    ASSERT_NE(pDoc->GetCurrentShape(), nullptr);
    EXPECT_EQ(CountFillAreas(pDoc->GetCurrentShape()), 0);
}

TEST_F(DrawingDocTest, ARebuildShowsTheSameDrawingAgainWithItsPin) {
    CAuxSheetDoc* pDoc = NewDrawing("AGAIN");
    ASSERT_NE(pDoc, nullptr);
    CModelObject* pDrawing = pDoc->GetCurrentDrawing();
    ASSERT_NE(pDrawing, nullptr);
    pDoc->Rebuild();
    EXPECT_EQ(pDoc->GetCurrentDrawing(), pDrawing);
    ASSERT_NE(pDoc->GetCurrentShape(), nullptr);
    // Exactly one pin: a rebuild that added to the old lists without emptying them would show two.
    CObList* pPins = pDoc->GetTypeMap().Lookup(kListSymbolPin);
    EXPECT_TRUE(pPins != nullptr && pPins->GetCount() == 1);
}

// A drawing of the design opened again has nothing to save yet: its document closes without a
// question.
TEST_F(DrawingDocTest, ADrawingOpenedFromTheDesignHasNothingToSaveAndClosesWithoutAQuestion) {
    CAuxSheetDoc* pNew = NewDrawing("OPENED");
    ASSERT_NE(pNew, nullptr);
    // A second document on a drawing that the first still shows with unsaved changes. The modified
    // flag belongs to the document, so this one starts out unmodified.
    CAuxSheetDoc doc;
    CDesignCreateRecord record(m_pModel, m_pProject, nullptr, pNew->GetCurrentDrawing());
    ASSERT_TRUE(doc.OnOpenRequest(CDocOpenRequest(&record)));
    EXPECT_EQ(doc.GetCurrentDrawing(), pNew->GetCurrentDrawing());
    EXPECT_FALSE(doc.IsModified());
    WdResetMessageBoxScript();
    EXPECT_TRUE(doc.SaveModified());
    EXPECT_TRUE(WdShownMessageBoxes().empty());
}

TEST_F(DrawingDocTest, TheCloseQuestionSavesHandsBackOrKeepsTheDocument) {
    const std::string path = TempPath("design.wdd");
    ASSERT_TRUE(m_pProject->SaveDesign(path.c_str(), TRUE, 0, 0));
    struct Case {
        std::vector<int> answers;
        bool bLoose; // a drawing the design does not hold under its name
        BOOL bCloses;
        BOOL bModifiedAfter;
    };
    // No closes without saving and leaves the flag set, while Yes saves and clears it. For a loose
    // drawing No leads to a second question, where Cancel keeps the document and OK lets it close.
    const Case cases[] = {
        {{IDCANCEL}, false, FALSE, TRUE},      {{IDYES}, false, TRUE, FALSE},    {{IDNO}, false, TRUE, TRUE},
        {{IDNO, IDCANCEL}, true, FALSE, TRUE}, {{IDNO, IDOK}, true, TRUE, TRUE},
    };
    int nIndex = 0;
    for (const Case& c : cases) {
        const std::string name = "C" + std::to_string(++nIndex);
        CAuxSheetDoc* pDoc = NewDrawing(name);
        ASSERT_NE(pDoc, nullptr);
        // Fetched before the registry entry goes: afterwards the name no longer leads to the
        // drawing, and the loose cases still have to delete it.
        CModelObject* pDrawing = pDoc->GetCurrentDrawing();
        CStatus status;
        // Taken out of the registry, the drawing is no longer the design's under its name.
        if (c.bLoose)
            m_pModel->GetDrawings()->Remove(status, name.c_str());
        pDoc->SetModifiedFlag(TRUE);
        // Clears the boxes of the previous case, so the count below covers this case's questions
        // alone.
        WdResetMessageBoxScript();
        for (int nAnswer : c.answers)
            WdScriptMessageBoxAnswers({nAnswer});
        EXPECT_EQ(pDoc->SaveModified(), c.bCloses) << name;
        EXPECT_EQ(pDoc->IsModified(), c.bModifiedAfter) << name;
        EXPECT_EQ(WdShownMessageBoxes().size(), c.answers.size()) << name;
        if (c.answers.size() == 2) {
            // The second question must have its second button as the default, so that a plain
            // Enter does not pick the first.
            EXPECT_EQ(WdShownMessageBoxes()[1].type & MB_DEFMASK, static_cast<UINT>(MB_DEFBUTTON2));
        }
        EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
        // The document is closed before a loose drawing is deleted, because it shows that drawing
        // until then.
        pDoc->SetModifiedFlag(FALSE);
        pDoc->OnCloseDocument();
        if (c.bLoose)
            delete pDrawing; // nothing owns it any more
    }
    EXPECT_TRUE(CanOpenFile(path.c_str(), 0));
}

TEST_F(DrawingDocTest, ACopyIntoTheDesignReplacesItsDrawingOnlyOnceTheCopyStands) {
    CAuxSheetDoc* pDoc = NewDrawing("SRC");
    ASSERT_NE(pDoc, nullptr);
    // The returned document is not kept, but it stays open on OLD and is found again through the
    // drawing further down.
    NewDrawing("OLD");
    CStatus status;
    CModelObject* pSource = pDoc->GetCurrentDrawing();
    CModelObject* pOld = m_pModel->LoadDrawing("OLD", status);
    ASSERT_NE(pOld, nullptr);
    // A name the design cannot store fails the copy after the old drawing moved aside: the
    // design keeps it under its name and nothing of the copy.
    WdScriptMessageBoxAnswers({IDOK});
    EXPECT_FALSE(pDoc->CopyDrawingInto(m_pProject, pOld, "OLD!"));
    EXPECT_EQ(m_pModel->LoadDrawing("OLD", status), pOld);
    EXPECT_EQ(pOld->GetName(status), CString("OLD"));
    // Iteration also visits entries marked deleted, so these are skipped. The names are sorted to
    // make the comparison independent of registry order; a drawing left under a temporary name
    // would appear as a third.
    std::vector<CString> names;
    CNameRegistry* pDrawings = m_pModel->GetDrawings();
    for (POSITION position = pDrawings->GetStartPosition(); position != nullptr;)
        if (CNameRegistryEntry* pEntry = pDrawings->IterNext(position, status);
            pEntry != nullptr && !pEntry->deleted)
            names.push_back(pEntry->name);
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<CString>{"OLD", "SRC"}));
    EXPECT_EQ(pDoc->GetCurrentDrawing(), pSource) << "the document shows its drawing again";
    EXPECT_EQ(WdShownMessageBoxes().size(), 1u);

    // Closed, the old drawing can be replaced: the copy stands under its name, the old is gone.
    m_pProject->FindSheetFor(pOld)->OnCloseDocument();
    ASSERT_TRUE(pDoc->CopyDrawingInto(m_pProject, pOld, "OLD"));
    // Looked up afresh, since pOld must not be used once the copy has replaced it.
    CModelObject* pCopy = m_pModel->LoadDrawing("OLD", status);
    ASSERT_NE(pCopy, nullptr);
    EXPECT_NE(pCopy, pSource);
    // After a successful copy the document moves on to the copy, and the project finds it by the
    // copy as well.
    EXPECT_EQ(pDoc->GetCurrentDrawing(), pCopy);
    EXPECT_EQ(m_pProject->FindSheetFor(pCopy), pDoc);
    EXPECT_EQ(m_pModel->GetDrawings()->Find("REPLACED_1", status), nullptr);
}

TEST_F(DrawingDocTest, TheTitleFollowsTheDrawingsRenameAndTheDesignsNotices) {
    CAuxSheetDoc* pDoc = NewDrawing("T1");
    ASSERT_NE(pDoc, nullptr);
    CStatus status;
    // Renames in the model only. The title is built again when notice 13 arrives, so notice 14
    // must still leave " - T1" in place.
    m_pModel->RenameElement(status, pDoc->GetCurrentDrawing(), "T2");
    ASSERT_FALSE(status.IsFailure());
    pDoc->OnAfterDesignChange(14, pDoc->GetCurrentDrawing());
    EXPECT_NE(std::string(pDoc->GetTitle().GetString()).find(" - T1"), std::string::npos)
        << "another notice leaves the title";
    pDoc->OnAfterDesignChange(13, pDoc->GetCurrentDrawing());
    const std::string title = pDoc->GetTitle().GetString();
    EXPECT_EQ(title.substr(title.size() - 5), " - T2");
}

TEST_F(DrawingDocTest, ACopyThatFailsWithoutADrawingToReplaceLeavesNothingOfItself) {
    CAuxSheetDoc* pDoc = NewDrawing("ONLY");
    ASSERT_NE(pDoc, nullptr);
    WdScriptMessageBoxAnswers({IDOK});
    // Null means there is no drawing to move aside, so undoing the failed copy has only the copy
    // itself to take away.
    EXPECT_FALSE(pDoc->CopyDrawingInto(m_pProject, nullptr, "NEW!"));
    int nLive = 0;
    CStatus status;
    CNameRegistry* pDrawings = m_pModel->GetDrawings();
    for (POSITION position = pDrawings->GetStartPosition(); position != nullptr;)
        if (CNameRegistryEntry* pEntry = pDrawings->IterNext(position, status);
            pEntry != nullptr && !pEntry->deleted)
            ++nLive;
    // The count alone could be met by a leftover copy, so the name is checked as well.
    EXPECT_EQ(nLive, 1) << "only the drawing itself";
    EXPECT_TRUE(Holds("ONLY"));
}

} // namespace
} // namespace wd::test
