// The symbol editor in the running program, on a new design of the second family: the templates
// in their order, a symbol's list, part lists, views and default texts as they are made, the
// symbol opened from its tree line (once per symbol), parts and views stepped through, pins
// placed with the clash check, the removal rule, the hand-back, the check before a save, and a
// creation that fails half-way leaving nothing behind.
#include "app/log_doc.h"
#include "app/main_frame.h"
#include "app/symbol_doc.h"
#include "app/symbol_view.h"
#include "dbcore/document/model_document.h"
#include "dbcore/document/name_registry.h"
#include "dbcore/drawings/titled_drawing.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "dialogs/item_edit_dialog.h"
#include "dialogs/item_table.h"
#include "dialogs/text_dialogs.h"
#include "documents/design/copy_target_dialog.h"
#include "documents/design/design_create_record.h"
#include "documents/design/design_doc.h"
#include "documents/drawing/selection_properties.h"
#include "documents/sheet/sheet_doc.h"
#include "documents/tree/tree_node.h"
#include "foundation/app_exception.h"
#include "foundation/error_report.h"
#include "foundation/path_name.h"
#include "graphics/objects/group.h"
#include "graphics/objects/rect.h"
#include "graphics/shapes/attr_record.h"
#include "graphics/shapes/element_shapes.h"
#include "graphics/shapes/graphic_shapes.h"
#include "graphics/shapes/label_shape.h"
#include "graphics/shapes/symbol_box_shape.h"
#include "graphics/text/text_item.h"
#include "platform/afx/core/cmd_ui.h"
#include "platform/afx/views/view.h"
#include "platform/grid/grid.h"
#include "platform/win/dialogs/message_box.h"
#include "resources/symbol_ids.h"
#include "tests/app/editor_fixture.h"
#include "tests/support/when_idle.h"
#include "views/tools/pin_tool.h"
#include "views/tools/tool_base.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace wd::test {
namespace {

// Builds symbols straight in a design's model, opens them as documents, and checks the document's
// state against the named lists, part lists and drawings in the model. SymbolDocTest supplies the
// project, the model and the helpers Make, Open and View; PinPlacement adds an open symbol and a
// pin template, SymbolViewTest works on the page view, and SymbolCopyTest adds a second design and
// points the helpers at it. Message boxes are answered from a script and modal dialogs by queued
// work, so both have to be set up before the call that shows them.
CString Text(UINT nId) {
    CString text;
    text.LoadString(nId);
    return text;
}

// The last line of a message text: the reason a failure gives.
std::string Reason(UINT nId) {
    // ReverseFind gives -1 when there is no line break, so the Mid starts at 0 and the whole text
    // is the reason. With "a\nb" the break is at 1 and Mid(2) gives "b".
    const CString text = Text(nId);
    return text.Mid(text.ReverseFind('\n') + 1).GetString();
}

// What a command state handler decided.
class CRecordedCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn = TRUE) override { m_bEnabled = bOn; }
    void SetCheck(int nCheck = 1) override { m_nCheck = nCheck; }
    // A radio mark is recorded in the same field as a check mark, so a test reads m_nCheck
    // whichever of the two the handler uses.
    void SetRadio(BOOL bOn = TRUE) override { m_nCheck = bOn ? 1 : 0; }
    void SetText(LPCSTR) override {}
    // Starts disabled, so a handler that leaves Enable uncalled reads the same as one that
    // disables. A test that must tell the two apart sets the opposite value first.
    BOOL m_bEnabled = FALSE;
    // Stays at -1 until a handler sets a check or radio state, which keeps "not touched" apart
    // from 0, "not checked".
    int m_nCheck = -1;
};

CDesignTypeView* PageViewOf(CDocument* pDoc);

// Collects the entry names in list order. These are the bare suffixes, such as A and B; a one-part
// symbol yields a single empty string, not an empty vector.
std::vector<CString> PartSuffixes(CNamedList* pList) {
    std::vector<CString> suffixes;
    CStatus status;
    for (int i = 0; i < pList->GetCount(status); ++i)
        suffixes.push_back(pList->GetItem(i, status)->GetEntryName());
    return suffixes;
}

// Base fixture: a started program with one new design, and helpers that act on whatever m_pProject
// and m_pModel point at. Derived fixtures rely on this and repoint the two members to make the
// same helpers work on another design, so both have to be changed together.
class SymbolDocTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // The flag is a global that outlasts the test. It is saved before the first ASSERT because
        // TearDown runs even when SetUp stops early, and would otherwise write back a value that
        // was not read from the global.
        m_bBoxes = g_messageBoxesOn;
        g_messageBoxesOn = TRUE;
        ASSERT_TRUE(Start());
        m_pProject = NewSecondTypeDesign();
        ASSERT_NE(m_pProject, nullptr);
        m_pModel = m_pProject->GetModelDoc();
        ASSERT_NE(m_pModel, nullptr);
    }
    void TearDown() override {
        // A box that no test scripted turns up here as a non-empty description, so a test that
        // expects no box need not say so itself.
        EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
        EditorTest::TearDown();
        g_messageBoxesOn = m_bBoxes;
    }

    CNamedList* Make(const char* lpszName, int nParts, BOOL bShared, BOOL bSecondView = FALSE,
                     BOOL bLetters = TRUE) {
        // Every symbol made here carries the view text "view", which the default-text test reads
        // back. BuildSymbol reports a name that is taken by throwing, so a clash inside Make ends
        // the test with an exception and not with a null result.
        CNewSymbolLayout layout;
        layout.name = lpszName;
        layout.viewText = "view";
        layout.nParts = nParts;
        layout.bSharedViews = bShared;
        layout.bSecondView = bSecondView;
        layout.bLetters = bLetters;
        return BuildSymbol(m_pModel, layout);
    }

    // The symbol opened from its line of the design tree, as a double click opens it.
    CDesignTypeDoc* Open(CNamedList* pList) {
        // Make writes to the model alone, so the tree is rebuilt before the symbol's line is
        // looked up in it.
        m_pProject->RebuildTree(FALSE);
        CStatus status;
        const int nLine = m_pProject->FindLineByName(pList->GetName(status), WD_KIND_NAMED_LIST, nullptr);
        EXPECT_GE(nLine, 0);
        // EXPECT_GE records the failure but does not leave the function; this return keeps a
        // negative line number out of ActivateLine.
        if (nLine < 0)
            return nullptr;
        m_pProject->ActivateLine(0, nLine, 0);
        // Activating the line returns no document, so the opened one is looked up through its
        // template by the symbol it shows. A null result therefore means either that the template
        // is not there or that no document holds this list; callers assert on it before they go
        // on.
        auto* pTemplate = dynamic_cast<CDesignTypeDocTemplate*>(LookupTemplateById(4006));
        return pTemplate != nullptr ? pTemplate->FindSymbolDocument(pList) : nullptr;
    }

    // Gives null both when no element has the name and when the element is not a titled drawing,
    // so the tests use it to prove that a view is gone as well as to fetch one.
    CTitledDrawing* View(const char* lpszName) {
        CStatus status;
        return dynamic_cast<CTitledDrawing*>(m_pModel->LoadElement(24, lpszName, status));
    }

    CString Name(CModelObject* pObject) {
        CStatus status;
        return pObject != nullptr ? pObject->GetName(status) : CString("(none)");
    }

    CDesignDoc* m_pProject = nullptr;
    CModelDocument* m_pModel = nullptr;
    BOOL m_bBoxes = TRUE;
};

TEST_F(SymbolDocTest, TheTemplatesAreRegisteredInTheirOrder) {
    // Templates of other classes are passed over: GetNextDocTemplate has already moved the
    // position when the cast gives null, so the loop still reaches the end. The order of the ids
    // is part of the expectation, not just their presence.
    std::vector<UINT> ids;
    POSITION position = m_app->GetFirstDocTemplatePosition();
    while (position != nullptr)
        if (auto* pTemplate = dynamic_cast<CPaletteDocTemplate*>(m_app->GetNextDocTemplate(position)))
            ids.push_back(pTemplate->m_nIDResource);
    EXPECT_EQ(ids, (std::vector<UINT>{2003, 4003, 4006, 4012, 4008, 4010}));
}

TEST_F(SymbolDocTest, PartSuffixesFollowTheCountAndTheLetterChoice) {
    struct Case {
        int nParts;
        BOOL bLetters;
        const char* first;
        const char* last;
    };
    // The rows sit on the edges of the rule. One part has no suffix even with letters asked for,
    // 26 parts just fit the alphabet, and with 27 all the parts go over to numbers, the first
    // included, so that letters and numbers do not mix in one symbol.
    const Case cases[] = {{1, TRUE, "", ""},
                          {2, TRUE, "A", "B"},
                          {26, TRUE, "A", "Z"},
                          {27, TRUE, "1", "27"},
                          {3, FALSE, "1", "3"}};
    // Only the two ends are checked, index 0 and index count - 1. For the one-part row both are
    // index 0, so the empty suffix is asked for twice.
    for (const Case& c : cases) {
        EXPECT_EQ(SymbolPartSuffix(0, c.nParts, c.bLetters), c.first) << c.nParts;
        EXPECT_EQ(SymbolPartSuffix(c.nParts - 1, c.nParts, c.bLetters), c.last) << c.nParts;
    }
}

TEST_F(SymbolDocTest, OwnViewsGiveEachPartItsListAndViewsWithTheDefaultTexts) {
    CNamedList* pList = Make("U", 2, FALSE, TRUE);
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(PartSuffixes(pList), (std::vector<CString>{"A", "B"}));
    CStatus status;
    EXPECT_EQ(pList->GetItem(0, status)->GetTargetName(), "UA");
    EXPECT_EQ(pList->GetItem(1, status)->GetTargetName(), "UB");
    const CString first = Text(kFirstViewWord);
    const CString second = Text(kSecondViewWord);
    for (const char* lpszPart : {"UA", "UB"}) {
        // The second letter of the part's name gives the entry's index: 'A' - 'A' is 0 for UA and
        // 'B' - 'A' is 1 for UB. GetTarget then follows the entry to its part list, which has to
        // exist and not just be named.
        CStringListItem* pPart = pList->GetItem(lpszPart[1] - 'A', status)->GetTarget(status);
        ASSERT_NE(pPart, nullptr);
        ASSERT_EQ(pPart->GetDrawingNames().GetSize(), 2);
        EXPECT_EQ(pPart->GetDrawingNames()[0], CString(lpszPart) + "." + first);
        EXPECT_EQ(pPart->GetDrawingNames()[1], CString(lpszPart) + "." + second);
        for (INT_PTR v = 0; v < 2; ++v) {
            CTitledDrawing* pView = View(pPart->GetDrawingNames()[v]);
            ASSERT_NE(pView, nullptr);
            const RECT bounds = pView->GetBounds(status);
            // A new view starts with a page of 50 by 50, and the label positions checked below are
            // reckoned from that size.
            EXPECT_EQ(CRect(bounds), CRect(0, 0, 50, 50));
            EXPECT_EQ(pView->GetText3(status), "view");
            ASSERT_EQ(pView->GetLabelCount(), 2);
            CPropertyItem* pFirst = pView->GetLabel(0);
            CPropertyItem* pSecond = pView->GetLabel(1);
            EXPECT_EQ(pFirst->GetName(status), Text(3600));
            EXPECT_EQ(pSecond->GetName(status), Text(3448));
            // Placed by their measured size: the first above the page, the second centred below.
            std::unique_ptr<CLabelShape> pMeasure(CreatePropertyLabelShape(pSecond, pView, 0, 0, nullptr));
            // The label's width depends on how its text is measured, so the test builds a
            // temporary shape for the same item and takes the width from it instead of fixing a
            // number. The unique_ptr frees the shape at the end of each round.
            const CRect size = pMeasure->m_rect;
            // Half of what the label leaves free on a page 50 wide: a label 20 wide starts at (50
            // - 20) >> 1 = 15. Its vertical place, 54, is four units past the page's bottom edge
            // at 50.
            EXPECT_EQ(pSecond->GetValue1(), (50 - size.Width()) >> 1);
            EXPECT_EQ(pSecond->GetValue2(), 54);
            EXPECT_LT(pFirst->GetValue2(), 0);
        }
    }
}

TEST_F(SymbolDocTest, SharedViewsMeanOnePartListForAllEntries) {
    CNamedList* pList = Make("S", 3, TRUE);
    ASSERT_NE(pList, nullptr);
    CStatus status;
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(pList->GetItem(i, status)->GetTargetName(), "S");
    // The three entries name the same target, so following the first one is enough to look at the
    // views of them all.
    CStringListItem* pPart = pList->GetItem(0, status)->GetTarget(status);
    ASSERT_NE(pPart, nullptr);
    EXPECT_EQ(pPart->GetDrawingNames().GetSize(), 1) << "no second view asked for";
    // One part: no suffix, so list, part list and view carry the symbol's own name.
    CNamedList* pSingle = Make("ONE", 1, FALSE);
    ASSERT_NE(pSingle, nullptr);
    EXPECT_EQ(PartSuffixes(pSingle), (std::vector<CString>{""}));
    EXPECT_EQ(pSingle->GetItem(0, status)->GetTargetName(), "ONE");
    EXPECT_NE(View("ONE." + Text(kFirstViewWord)), nullptr);
}

TEST_F(SymbolDocTest, ACreationThatFailsHalfWayLeavesNothingOfItself) {
    // The second part's view cannot be made: its name is taken.
    CStatus status;
    // With two parts and their own views the build needs the names UA and UB and a view under
    // each. Taking the view name of the second part lets the first part be valid, so the undo has
    // to cover a finished part as well as the one that failed.
    CModelObject* pTaken = m_pModel->CreateTitledDrawing(status, "UB." + Text(kFirstViewWord));
    ASSERT_NE(pTaken, nullptr);
    CNewSymbolLayout layout;
    layout.name = "U";
    layout.nParts = 2;
    layout.bSharedViews = FALSE;
    BOOL bThrown = FALSE;
    try {
        BuildSymbol(m_pModel, layout);
    } catch (CException* pException) {
        bThrown = TRUE;
        // Class-library exceptions are thrown as pointers and belong to whoever catches them;
        // Delete releases the object if it was made on the heap.
        pException->Delete();
    }
    EXPECT_TRUE(bThrown);
    EXPECT_EQ(m_pModel->LoadNamedList("U", status), nullptr);
    EXPECT_EQ(m_pModel->LoadElement(WD_KIND_STRING_LIST_ITEM, "UA", status), nullptr);
    EXPECT_EQ(View("UA." + Text(kFirstViewWord)), nullptr);
    EXPECT_EQ(m_pModel->LoadElement(WD_KIND_STRING_LIST_ITEM, "UB", status), nullptr);
    // Comparing the pointer, not just the name, shows that the undo left the earlier drawing alone
    // and did not delete and remake it.
    EXPECT_EQ(View("UB." + Text(kFirstViewWord)), pTaken) << "what was there before stays";
    // The names are free again.
    EXPECT_NE(Make("U", 1, TRUE), nullptr);
}

TEST_F(SymbolDocTest, ASymbolOpensOnceAndShowsItsFirstPartsFirstView) {
    CNamedList* pList = Make("U", 2, FALSE, TRUE);
    CDesignTypeDoc* pDoc = Open(pList);
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(pDoc->GetSymbol(), pList);
    CStatus status;
    EXPECT_EQ(pDoc->GetCurrentPart(), pList->GetItem(0, status));
    EXPECT_EQ(Name(pDoc->GetCurrentDrawing()), "UA." + Text(kFirstViewWord));
    ASSERT_NE(pDoc->GetCurrentSymbolShape(), nullptr);
    EXPECT_NE(pDoc->GetTitle().Find(" - U"), -1);
    EXPECT_FALSE(pDoc->IsModified());

    // Moves off the first part and marks the document modified, so that the second opening has
    // both a position and a flag to reset. Without these two calls the last expectations would
    // hold even if reopening did nothing.
    pDoc->OnNextPart();
    pDoc->SetModifiedFlag(TRUE);
    auto* pTemplate = dynamic_cast<CDesignTypeDocTemplate*>(LookupTemplateById(4006));
    // The record names the same model, project and symbol as the first opening. OpenDocument is
    // expected to answer it with the document already there, which the count of the template's
    // documents confirms.
    CDesignCreateRecord record(m_pModel, m_pProject, nullptr, pList);
    EXPECT_EQ(pTemplate->OpenDocument(CDocOpenRequest(&record), TRUE), pDoc);
    int nDocuments = 0;
    // The loop header counts and the body advances: GetNextDoc moves the position on and
    // nDocuments goes up once per document, so an empty template would give 0.
    for (POSITION position = pTemplate->GetFirstDocPosition(); position != nullptr; ++nDocuments)
        pTemplate->GetNextDoc(position);
    EXPECT_EQ(nDocuments, 1);
    EXPECT_EQ(pDoc->GetCurrentPart(), pList->GetItem(0, status)) << "the first part again";
    EXPECT_FALSE(pDoc->IsModified());
}

// New Symbol in the symbol editor asks for a new symbol, as the project's command does.
TEST_F(SymbolDocTest, NewSymbolInTheEditorAsksForANewSymbol) {
    CDesignTypeDoc* pDoc = Open(Make("U", 1, TRUE));
    ASSERT_NE(pDoc, nullptr);
    std::string caption;
    Steps({[&caption] {
        char text[64] = "";
        ::GetWindowTextA(::GetActiveWindow(), text, sizeof text);
        caption = text;
        ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDCANCEL, 0);
    }});
    // The call shows a modal dialog and returns when it is closed, so the step that reads the
    // caption and cancels has to be queued first. The caption is checked afterwards, back in the
    // test's own flow.
    pDoc->OnNewSymbol();
    EXPECT_EQ(caption, "New Symbol");
}

// A symbol without parts, or none, has no first view to show; nor has one whose first part lost
// its first view, though that part is found.
TEST_F(SymbolDocTest, ASymbolWithoutPartsOrWithoutItsFirstViewHasNoFirstView) {
    // A count of 0 still makes a list under the symbol's name, only without entries. This is the
    // case of a symbol that exists but has no part to show.
    CNamedList* pEmpty = Make("E", 0, TRUE);
    ASSERT_NE(pEmpty, nullptr);
    CStatus status;
    ASSERT_EQ(pEmpty->GetCount(status), 0);
    CNamedList* pViewless = Make("F", 1, TRUE, TRUE);
    ASSERT_NE(pViewless, nullptr);
    ASSERT_NE(View("F." + Text(kFirstViewWord)), nullptr);
    // The second view is left in place on purpose: FindFirstView must not fall back to it when the
    // first one is gone.
    m_pModel->DeleteTitledDrawing(status, View("F." + Text(kFirstViewWord)));
    ASSERT_EQ(View("F." + Text(kFirstViewWord)), nullptr);
    ASSERT_NE(View("F." + Text(kSecondViewWord)), nullptr);
    struct Case {
        CNamedList* pSymbol;
        CListEntry* pPart;
    };
    for (const Case c :
         {Case{pEmpty, nullptr}, Case{nullptr, nullptr}, Case{pViewless, pViewless->GetItem(0, status)}}) {
        // Both out parameters are cleared for each case. The function may fill the entry and still
        // return FALSE: for the symbol without its first view it hands back entry 0 but no
        // drawing. A caller therefore has to go by the result or the drawing and not by the entry.
        CTitledDrawing* pDrawing = nullptr;
        CListEntry* pEntry = nullptr;
        EXPECT_FALSE(CDesignTypeDoc::FindFirstView(c.pSymbol, pDrawing, pEntry));
        EXPECT_EQ(pDrawing, nullptr);
        EXPECT_EQ(pEntry, c.pPart);
    }
}

// A request that names no design object, a file, or an object that is not a symbol opens no
// symbol document.
TEST_F(SymbolDocTest, ARequestWithoutASymbolOpensNothing) {
    ASSERT_NE(Make("U", 1, TRUE), nullptr);
    // The record is complete and names an existing object, but that object is a view's drawing and
    // not a named list, so the refusal comes from the object's type.
    CDesignCreateRecord drawing(m_pModel, m_pProject, nullptr, View("U." + Text(kFirstViewWord)));
    ASSERT_NE(drawing.m_pObject, nullptr);
    CDocument other; // a record of another kind
    for (const CDocOpenRequest& request :
         {CDocOpenRequest(), CDocOpenRequest("U.wdd"), CDocOpenRequest(&other), CDocOpenRequest(&drawing)}) {
        SCOPED_TRACE(request.HasPath() ? "a file" : request.HasRecord() ? "a record" : "nothing");
        // A fresh document for each request, so that a symbol set by one request could not be
        // mistaken for the result of the next. After a refusal both the symbol and the drawing
        // must still be null.
        CDesignTypeDoc doc;
        EXPECT_FALSE(doc.OnOpenRequest(request));
        EXPECT_EQ(doc.GetSymbol(), nullptr);
        EXPECT_EQ(doc.GetCurrentDrawing(), nullptr);
    }
}

// The symbol editor shows a view's outlines and leaves its fills out.
TEST_F(SymbolDocTest, TheEditorLeavesAViewsFillsOut) {
    CNamedList* pList = Make("F", 1, TRUE);
    CTitledDrawing* pView = nullptr;
    CListEntry* pEntry = nullptr;
    ASSERT_TRUE(CDesignTypeDoc::FindFirstView(pList, pView, pEntry));
    CStatus status;
    // Added to the drawing before the symbol is opened, so the shape counted below is made while
    // the element is already there.
    ASSERT_NE(pView->AddElement83(status, 15, 25, 1, 3), nullptr);
    CDesignTypeDoc* pDoc = Open(pList);
    ASSERT_NE(pDoc, nullptr);
    ASSERT_NE(pDoc->GetCurrentShape(), nullptr);
    EXPECT_EQ(CountFillAreas(pDoc->GetCurrentShape()), 0);
}

TEST_F(SymbolDocTest, PartsStepRoundAndKeepTheirViewWord) {
    // Three parts are needed to tell the directions apart: with two, the previous and the next
    // part of either one are the same. From UA, one step back has to give UC and one step on from
    // there UA again.
    CNamedList* pList = Make("U", 3, FALSE, TRUE);
    CDesignTypeDoc* pDoc = Open(pList);
    ASSERT_NE(pDoc, nullptr);
    const CString second = Text(kSecondViewWord);
    pDoc->OnShowSecondView();
    EXPECT_EQ(Name(pDoc->GetCurrentDrawing()), "UA." + second);
    pDoc->OnPreviousPart();
    EXPECT_EQ(Name(pDoc->GetCurrentDrawing()), "UC." + second) << "from the first to the last";
    pDoc->OnNextPart();
    EXPECT_EQ(Name(pDoc->GetCurrentDrawing()), "UA." + second) << "from the last to the first";
    pDoc->OnShowFirstView();
    EXPECT_EQ(Name(pDoc->GetCurrentDrawing()), "UA." + Text(kFirstViewWord));

    // A word the part lacks changes nothing.
    CModelObject* pBefore = pDoc->GetCurrentDrawing();
    // A failed switch returns FALSE and leaves the shown drawing as it was, so a caller may try a
    // view word without first asking whether the part has it.
    EXPECT_FALSE(pDoc->SwitchToView("Missing", pDoc->GetCurrentPart()));
    EXPECT_EQ(pDoc->GetCurrentDrawing(), pBefore);

    CRecordedCmdUI second4732;
    // The command is enabled because the part has a second view, and unchecked because the first
    // one is being shown. The two states are decided separately.
    pDoc->OnUpdateShowSecondView(&second4732);
    EXPECT_TRUE(second4732.m_bEnabled);
    EXPECT_EQ(second4732.m_nCheck, 0);
    CRecordedCmdUI step;
    pDoc->OnUpdateStepPart(&step);
    EXPECT_TRUE(step.m_bEnabled);
}

TEST_F(SymbolDocTest, TheViewWordIsTheTextAfterTheLastFullStop) {
    CNamedList* pList = Make("U", 1, TRUE);
    CDesignTypeDoc* pDoc = Open(pList);
    ASSERT_NE(pDoc, nullptr);
    struct Case {
        const char* name;
        const char* word;
    };
    // The word starts after the last full stop, so "a.b.rear" gives "rear" and not "b.rear". A
    // name that begins with a full stop still has a word, and a name without one gives an empty
    // word instead of the whole name.
    const Case cases[] = {{"U.front", "front"}, {".front", "front"}, {"a.b.rear", "rear"}, {"plain", ""}};
    for (const Case& c : cases) {
        CStatus status;
        // The shown drawing is renamed in place, so the document is asked about the name its
        // drawing has now. The document's method and the free function ViewWordOf have to agree on
        // each name.
        m_pModel->RenameElement(status, pDoc->GetCurrentDrawing(), c.name);
        ASSERT_FALSE(status.IsFailure()) << c.name;
        EXPECT_EQ(pDoc->GetCurrentViewWord(), c.word) << c.name;
        EXPECT_EQ(ViewWordOf(pDoc->GetCurrentDrawing()), c.word) << c.name;
    }
}

TEST_F(SymbolDocTest, SharedViewsKeepTheDrawingWhileThePartChanges) {
    CNamedList* pList = Make("S", 2, TRUE);
    CDesignTypeDoc* pDoc = Open(pList);
    ASSERT_NE(pDoc, nullptr);
    // Both entries lead to one part list and so to one drawing. After the step the current part
    // differs while this pointer must not, which shows that the document keeps the two apart.
    CModelObject* pDrawing = pDoc->GetCurrentDrawing();
    CStatus status;
    pDoc->OnNextPart();
    EXPECT_EQ(pDoc->GetCurrentPart(), pList->GetItem(1, status));
    EXPECT_EQ(pDoc->GetCurrentDrawing(), pDrawing);
    CRecordedCmdUI secondView;
    pDoc->OnUpdateShowSecondView(&secondView);
    EXPECT_FALSE(secondView.m_bEnabled) << "the parts have no second view";

    CNamedList* pSingle = Make("ONE", 1, TRUE);
    CDesignTypeDoc* pSingleDoc = Open(pSingle);
    ASSERT_NE(pSingleDoc, nullptr);
    CRecordedCmdUI step;
    // With a single part there is nowhere to step to, so the command is off; the three-part symbol
    // of the stepping test has it on.
    pSingleDoc->OnUpdateStepPart(&step);
    EXPECT_FALSE(step.m_bEnabled);
}

// A pin tool over the document's symbol, its template owned by the test.
BOOL LogHolds(const CString& text) {
    // Looks for the text anywhere within a line. When there is no log document the loop condition
    // stops at once and the answer is FALSE, so the function can be asked before anything has been
    // logged.
    CLogDoc* pLog = GetLogDocument();
    for (int i = 0; pLog != nullptr && i < pLog->GetCount(); ++i)
        if (pLog->GetLine(i)->GetText().Find(text) >= 0)
            return TRUE;
    return FALSE;
}

// Opens a symbol with one part and puts pins on it through the real tool. The tool receives
// m_template as a plain pointer and steps its texts on after each pin, from D1 to D2, so the
// template has to outlive the tool and a test can read or set the next texts in it. Tests that
// need another symbol replace m_pList and m_pDoc, and the helpers follow, since they fetch the
// shape through m_pDoc on each call.
class PinPlacement : public SymbolDocTest {
protected:
    void SetUp() override {
        SymbolDocTest::SetUp();
        m_pList = Make("U", 1, TRUE);
        m_pDoc = Open(m_pList);
        ASSERT_NE(m_pDoc, nullptr);
        m_template = std::make_unique<CAttrRecord>("D1", "1", 0, 0, 1, 0, 4, kAttrLabelDistance);
    }

    // Places one pin on the left edge of the body, where the pointer is released.
    void PlaceAt(CPoint point) {
        // The body shape is fetched for each placement because showing a part again replaces it,
        // and the tool works on the shape it is given.
        CBoxGroupShape* pBox = m_pDoc->GetCurrentShape();
        auto* pTool = new CPinTool(kSymbolPinCommand, point, m_template.get(), pBox);
        pTool->m_nMode = kToolModeCreateObject;
        // The document takes the tool from here on, so the test does not delete it. It stays
        // active after the placement, which is why tests that go on to work with the selection
        // call DropActiveTool.
        m_pDoc->SetActiveTool(pTool);
        // Press, move and release all happen at one point, as a plain click does. The pin reaches
        // the symbol in ApplyToolResult, so the clash question comes up there and its answer must
        // be scripted before PlaceAt is called.
        pTool->Begin(point);
        pTool->Track(point);
        pTool->Release(point);
        m_pDoc->ApplyToolResult(100, 0);
    }

    CPoint LeftEdge() {
        // Takes the point from the body's present rectangle, 20 below its top. Tests add a
        // vertical offset for a second pin, because the same point again means a clash.
        const CRect body = m_pDoc->GetCurrentShape()->GetBody();
        return CPoint(body.left, body.top + 20);
    }

    int PinCount() { return m_pDoc->GetCurrentShape()->GetPinCount(); }

    // Selects the part's body and its first label alone and opens their properties window: its
    // editor, or null when it did not open.
    HWND OpenPropertiesOfTheBodyAndALabel() {
        // The old selection is dropped first so that the window is opened for exactly two objects.
        // The caller gets the bare window handle because that can still be put to IsWindow after
        // the editor has been destroyed, when a pointer to it could not be used.
        CBoxGroupShape* pBox = m_pDoc->GetCurrentShape();
        m_pDoc->DeselectAll(FALSE, FALSE, TRUE);
        m_pDoc->Select(pBox->GetLabelsGroup()->GetChild(0), 2, FALSE, FALSE, TRUE);
        m_pDoc->Select(pBox, 2, FALSE, FALSE, TRUE);
        return m_pDoc->GetPropertiesWindow().Open() != nullptr
                   ? m_pDoc->GetPropertiesWindow().GetEditor()->m_hWnd
                   : nullptr;
    }

    // A step to the next part whose storing of the shown one fails: the step goes on and the
    // failure is in the log.
    void ExpectTheStepGoesOnAndIsLogged() {
        // The heading is the last line of the message text. It must not be in the log before the
        // step; otherwise finding it afterwards would prove nothing about this step.
        CString heading;
        heading.LoadString(6510);
        heading = heading.Mid(heading.ReverseFind('\n') + 1);
        ASSERT_FALSE(LogHolds(heading));
        m_pDoc->OnNextPart();
        CStatus status;
        // Needs a symbol of at least two parts with the first one shown, since entry 1 is the one
        // expected after the step. Callers make such a symbol before they call this.
        EXPECT_EQ(m_pDoc->GetCurrentPart(), m_pList->GetItem(1, status)) << "the step went on";
        EXPECT_TRUE(LogHolds(heading)) << "and the failure is in the log";
    }

    CNamedList* m_pList = nullptr;
    CDesignTypeDoc* m_pDoc = nullptr;
    std::unique_ptr<CAttrRecord> m_template;
};

// A view that keeps the rectangles its document asks it to repaint.
class RepaintedRects : public CView {
public:
    // The hint code tells what the hint object is, so the cast is made for repaint hints alone;
    // other updates carry different objects or none and are passed over.
    void OnUpdate(CView*, LPARAM lHint, CObject* pHint) override {
        if (lHint == kHintRepaintRect)
            m_rects.push_back(static_cast<CRectHint*>(pHint)->m_rect);
    }
    void OnDraw(CDC*) override {}
    std::vector<CRect> m_rects;
};

// A placed pin is selected alone: the selection it replaces is repainted away.
TEST_F(PinPlacement, APlacedPinRepaintsTheSelectionItReplaces) {
    PlaceAt(LeftEdge());
    ASSERT_EQ(PinCount(), 1);
    CDrawObj* pFirst = m_pDoc->GetCurrentShape()->GetPin(0);
    ASSERT_EQ(m_pDoc->GetSelection(), std::vector<CDrawObj*>{pFirst});
    // Worked on as a copy, because a shape's rectangle may have its corners swapped and
    // NormalizeRect must not alter the pin. PtInRect needs ordered corners to give a meaningful
    // answer, so the recorded rectangles are normalized in the same way below.
    CRect place = pFirst->m_rect;
    place.NormalizeRect();
    const CPoint first = place.CenterPoint();
    RepaintedRects view;
    // The view is attached for the second placement alone, so the repaint caused by placing the
    // first pin is not among the recorded rectangles. It lives on the stack and has to be removed
    // again before the test ends, or the document would keep a pointer to it.
    m_pDoc->AddView(&view);
    // 60 units down keeps the new pin away from the first, so a rectangle that covers the first
    // pin's centre speaks for the old selection and not for the new pin.
    PlaceAt(LeftEdge() + CPoint(0, 60));
    m_pDoc->RemoveView(&view);
    ASSERT_EQ(PinCount(), 2);
    EXPECT_EQ(m_pDoc->GetSelection().size(), 1u);
    EXPECT_TRUE(std::any_of(view.m_rects.begin(), view.m_rects.end(), [&](CRect rect) {
        rect.NormalizeRect();
        return rect.PtInRect(first) != FALSE;
    })) << "the first pin's place";
}

// Nothing placed clashes with nothing and asks nothing.
TEST_F(PinPlacement, NothingPlacedClashesWithNothing) {
    ASSERT_NE(m_pDoc->GetCurrentShape(), nullptr);
    // TRUE means that the placement may go on. No box is scripted, so a question asked here would
    // fail the test in TearDown.
    EXPECT_TRUE(m_pDoc->CheckPinClash(nullptr));
}

TEST_F(PinPlacement, APinOnAPinAsksAndCancelLeavesTheDrawingAndTheOption) {
    PlaceAt(LeftEdge());
    ASSERT_EQ(PinCount(), 1);
    // The first pin was placed as D1 with number 1. The document already offers the texts for the
    // next one, D2 and 2, and the template the tool works from has been stepped on with it.
    EXPECT_EQ(m_pDoc->GetNextPinTextB(), "D2") << "the option's texts after the placement";
    EXPECT_EQ(m_pDoc->GetNextPinTextA(), "2");
    EXPECT_EQ(m_template->GetNameText(), "D2");

    WdScriptMessageBoxAnswers({IDCANCEL});
    PlaceAt(LeftEdge());
    ASSERT_EQ(WdShownMessageBoxes().size(), 1u);
    EXPECT_EQ(PinCount(), 1);
    // The cancelled pin was to be D2. Had its texts been used up, the template would now say D3
    // and the next pin would leave a gap in the row of names.
    EXPECT_EQ(m_template->GetNameText(), "D2") << "the option steps back";

    WdScriptMessageBoxAnswers({IDOK});
    PlaceAt(LeftEdge());
    EXPECT_EQ(PinCount(), 1) << "the new pin in place of the old";
    // The count is 1 whether the old or the new pin survived, so the record's name decides: the
    // pin there before was D1, and D2 can only be the replacement.
    auto* pPin = dynamic_cast<CSymbolPinShape*>(m_pDoc->GetCurrentShape()->GetPin(0));
    ASSERT_NE(pPin, nullptr);
    EXPECT_EQ(pPin->GetRecord()->GetNameText(), "D2");
}

// The placement drops the selection before it asks: a cancelled pin leaves nothing selected
// and the selection's properties window closed.
TEST_F(PinPlacement, ACancelledPinLeavesNothingSelectedAndThePropertiesWindowClosed) {
    PlaceAt(LeftEdge());
    const HWND hEditor = OpenPropertiesOfTheBodyAndALabel();
    ASSERT_NE(hEditor, nullptr);
    WdScriptMessageBoxAnswers({IDCANCEL});
    PlaceAt(LeftEdge());
    ASSERT_EQ(WdShownMessageBoxes().size(), 1u);
    EXPECT_EQ(PinCount(), 1);
    EXPECT_EQ(m_pDoc->GetSelectionCount(), 0);
    EXPECT_FALSE(::IsWindow(hEditor));
}

TEST_F(PinPlacement, TheFirstPartShownProposesTheTextsAfterItsGreatestPin) {
    // The getter returns a reference, so assigning to it changes the template itself. This pin is
    // D1 with number 7; the texts are set again before the second pin because the placement has
    // stepped them on.
    m_template->GetNumberText() = "7";
    PlaceAt(LeftEdge());
    // Placed last but with the smaller number. If the proposal followed the latest pin it would be
    // C6 and 4; following the greatest number it is D2 and 8.
    m_template->GetNameText() = "C5";
    m_template->GetNumberText() = "3";
    PlaceAt(LeftEdge() + CPoint(0, 20));
    ASSERT_EQ(PinCount(), 2);
    // The proposal is worked out when the first part is shown, so the document is closed and
    // opened again. The old pointer is of no use after the close and is replaced at once.
    m_pDoc->OnCloseDocument();
    m_pDoc = Open(m_pList);
    ASSERT_NE(m_pDoc, nullptr);
    EXPECT_EQ(m_pDoc->GetNextPinTextB(), "D2") << "the pin numbered 7, its name stepped on";
    EXPECT_EQ(m_pDoc->GetNextPinTextA(), "8");
    EXPECT_TRUE(m_pDoc->SelectSheetObject(m_pDoc->GetCurrentDrawing(), m_pDoc->GetCurrentPart()))
        << "what is current stays current";
}

// The row's pins keep their numbers: each added pin shows and stores the number the row gave it.
TEST_F(PinPlacement, ARowOfPinsKeepsItsNumbers) {
    // The row starts at A1 and 1 and holds three pins, each one step on in name and number, which
    // gives A1 with 1, A2 with 2 and A3 with 3.
    CPinRowRecord row("A1", "1", 3, 1, 1, 0, 0, 1, 0, 4, kAttrLabelDistance);
    const CPoint point = LeftEdge();
    auto* pTool = new CPinRowTool(kPinRowCommand, point, &row, m_pDoc->GetCurrentShape());
    pTool->m_nMode = kToolModeCreateObject;
    m_pDoc->SetActiveTool(pTool);
    pTool->Begin(point);
    pTool->Track(point);
    pTool->Release(point);
    m_pDoc->ApplyToolResult(100, 0);
    // The tool holds the address of row, a local of this test, so it is dropped while the record
    // still exists.
    m_pDoc->DropActiveTool();
    CBoxGroupShape* pBox = m_pDoc->GetCurrentShape();
    ASSERT_EQ(pBox->GetPinCount(), 3);
    // Keyed by name, so the check does not depend on the order in which the body lists its pins;
    // it ties each number to the name it belongs to.
    std::map<CString, CString> numbers;
    for (int i = 0; i < pBox->GetPinCount(); ++i) {
        CObjectGroupShape* pPin = pBox->GetPin(i);
        numbers[pBox->GetPinNameText(pPin, 0)] = pBox->GetPinNumberText(pPin, 0);
    }
    EXPECT_EQ(numbers, (std::map<CString, CString>{{"A1", "1"}, {"A2", "2"}, {"A3", "3"}}));
    // Rebuilding makes the shapes anew from what the drawing stores, so the shape pointer taken
    // before is out of date and is fetched again. Looking up a name that was not there before
    // would add an empty number to the map, and the comparison would fail.
    m_pDoc->RebuildCurrentView();
    pBox = m_pDoc->GetCurrentShape();
    ASSERT_EQ(pBox->GetPinCount(), 3);
    for (int i = 0; i < pBox->GetPinCount(); ++i) {
        CObjectGroupShape* pPin = pBox->GetPin(i);
        EXPECT_EQ(pBox->GetPinNumberText(pPin, 0), numbers[pBox->GetPinNameText(pPin, 0)])
            << "as the drawing stores it";
    }
}

TEST_F(PinPlacement, APinGoesWithOthersOnlyWhenEverythingGoes) {
    PlaceAt(LeftEdge());
    PlaceAt(LeftEdge() + CPoint(0, 20));
    m_pDoc->DropActiveTool();
    CBoxGroupShape* pBox = m_pDoc->GetCurrentShape();
    // Handed to the document by AddObject and not freed here. It gives the drawing an object that
    // is neither pin nor label, so that a selection can mix the two kinds.
    auto* pRect = new CDrawRectObj(CPoint(10, 10), CPoint(20, 20), 40, 1, PS_SOLID, BS_NULL, 0);
    m_pDoc->AddObject(pRect, FALSE, FALSE, TRUE);
    m_pDoc->DeselectAll(FALSE, FALSE, TRUE);
    m_pDoc->Select(pBox->GetPin(0), 2, FALSE, FALSE, TRUE);
    m_pDoc->Select(pBox->GetPin(1), 2, FALSE, FALSE, TRUE);
    EXPECT_TRUE(m_pDoc->CanRemoveSelection()) << "pins alone";
    // The same two pins that could go a moment ago now may not: something else is selected with
    // them while the default labels are not, so the selection is mixed without being everything.
    m_pDoc->Select(pRect, 2, FALSE, FALSE, TRUE);
    EXPECT_FALSE(m_pDoc->CanRemoveSelection()) << "pins with a rectangle";
    // A group goes alone unless a pin is inside it.
    auto* pGroup = new CDrawGroup;
    pGroup->AddChild(new CDrawRectObj(CPoint(30, 30), CPoint(40, 40), 40, 1, PS_SOLID, BS_NULL, 0));
    m_pDoc->AddObject(pGroup, FALSE, FALSE, TRUE);
    m_pDoc->DeselectAll(FALSE, FALSE, TRUE);
    m_pDoc->Select(pGroup, 2, FALSE, FALSE, TRUE);
    EXPECT_TRUE(m_pDoc->CanRemoveSelection()) << "a group of rectangles";
    // A clone is put in the group, so the shown pin keeps its own place in the symbol. The group
    // is still the only selected object and the answer changes with its content alone, which shows
    // that the rule looks inside groups.
    pGroup->AddChild(pBox->GetPin(0)->CloneOffset(CPoint(0, 0), 0));
    EXPECT_FALSE(m_pDoc->CanRemoveSelection()) << "a group holding a pin";
}

TEST_F(PinPlacement, PinsThatStandOnOnePinRemoveItOnce) {
    PlaceAt(LeftEdge());
    ASSERT_EQ(PinCount(), 1);
    // Both clones are made with an offset of zero, so each of them stands on the same old pin and
    // the clash is found twice.
    CObjectGroupShape* pOld = m_pDoc->GetCurrentShape()->GetPin(0);
    // Two dropped pins at the place of the one there.
    CDrawGroup dropped;
    dropped.AddChild(pOld->CloneOffset(CPoint(0, 0), 0));
    dropped.AddChild(pOld->CloneOffset(CPoint(0, 0), 0));
    // One answer for two clashing pins: the question is asked once for the whole drop. The old pin
    // must also be taken out of the symbol once, although two dropped pins name it. The count then
    // falls to 0, because the dropped group itself has not been added to the document.
    WdScriptMessageBoxAnswers({IDOK});
    EXPECT_TRUE(m_pDoc->ResolvePinOverlaps(&dropped));
    EXPECT_EQ(PinCount(), 0);
}

TEST_F(SymbolDocTest, TheRemovalRuleGuardsLabelsAndPinsOfAPartlySelectedSymbol) {
    CNamedList* pList = Make("U", 1, TRUE);
    CDesignTypeDoc* pDoc = Open(pList);
    ASSERT_NE(pDoc, nullptr);
    CBoxGroupShape* pBox = pDoc->GetCurrentShape();
    CDrawGroup* pLabels = pBox->GetLabelsGroup();
    ASSERT_GT(pLabels->GetChildCount(), 0) << "the default texts have labels";
    auto* pRect = new CDrawRectObj(CPoint(10, 10), CPoint(20, 20), 40, 1, PS_SOLID, BS_NULL, 0);
    pDoc->AddObject(pRect, FALSE, FALSE, TRUE);

    pDoc->DeselectAll(FALSE, FALSE, TRUE);
    EXPECT_FALSE(pDoc->CanRemoveSelection()) << "nothing selected";
    // A plain rectangle may go at any time. Adding one label to the same selection turns the
    // answer round, since the rest of the symbol is not selected.
    pDoc->Select(pRect, 2, FALSE, FALSE, TRUE);
    EXPECT_TRUE(pDoc->CanRemoveSelection());
    pDoc->Select(pLabels->GetChild(0), 2, FALSE, FALSE, TRUE);
    EXPECT_FALSE(pDoc->CanRemoveSelection()) << "a label, not everything";
    // The label is still selected, but now as part of the whole, and then it may go. The guard is
    // about taking labels away from a symbol that stays.
    pDoc->SelectAll();
    EXPECT_TRUE(pDoc->CanRemoveSelection()) << "everything";
}

TEST_F(SymbolDocTest, TheHandBackKeepsTheShownSymbolLoaded) {
    CNamedList* pList = Make("U", 2, FALSE);
    CDesignTypeDoc* pDoc = Open(pList);
    ASSERT_NE(pDoc, nullptr);
    // Taken before the commit, so the comparison holds whatever the number is. The hand-back must
    // leave as many uses as it found, or the list could be unloaded while the document still shows
    // it.
    const int nUses = m_pProject->GetUseCount(pList);
    pDoc->SetModifiedFlag(TRUE);
    EXPECT_TRUE(pDoc->CommitCurrentEdit());
    EXPECT_EQ(m_pProject->GetUseCount(pList), nUses);
    CStatus status;
    // The same pointer under the same name shows that the list was neither dropped nor loaded
    // anew. The step to UB that follows relies on this, as it goes through the list the document
    // holds.
    EXPECT_EQ(m_pModel->FindLoaded(WD_KIND_NAMED_LIST, "U", status), pList);
    pDoc->OnNextPart();
    EXPECT_EQ(Name(pDoc->GetCurrentDrawing()), "UB." + Text(kFirstViewWord));
}

TEST_F(SymbolDocTest, ASecondViewWithOtherPinsFailsTheCheckAndCancelEndsTheSave) {
    CNamedList* pList = Make("U", 1, TRUE, TRUE);
    ASSERT_TRUE(CDesignTypeDoc::CheckSymbol(pList)) << "no pins anywhere";
    EXPECT_TRUE(CDesignTypeDoc::CheckSymbol(nullptr)) << "no symbol, nothing to question";
    CDesignTypeDoc* pDoc = Open(pList);
    ASSERT_NE(pDoc, nullptr);
    CStatus status;
    CTitledDrawing* pSecond = View("U." + Text(kSecondViewWord));
    ASSERT_NE(pSecond, nullptr);
    // The pin goes straight into the second view's drawing and the first view stays without one,
    // so the two views of the part no longer have the same pins.
    pSecond->AddSignal(status, "P", 4, 0, 10, -10, 10, 1, -1);
    ASSERT_FALSE(status.IsFailure());
    EXPECT_FALSE(CDesignTypeDoc::CheckSymbol(pList));

    WdScriptMessageBoxAnswers({IDCANCEL});
    // Cancel at the check's question ends the save with FALSE before anything is written. The
    // design is new and has no file yet, so finding none at its path confirms it.
    EXPECT_FALSE(pDoc->SaveSymbol());
    ASSERT_EQ(WdShownMessageBoxes().size(), 1u);
    EXPECT_NE(WdShownMessageBoxes()[0].type & MB_ICONSTOP, 0u);
    EXPECT_FALSE(CanOpenFile(m_pModel->GetPathName(), 0)) << "nothing was written";
}

TEST_F(SymbolDocTest, AnInPlaceSymbolCannotSaveItself) {
    CNamedList* pList = Make("U", 1, TRUE);
    auto* pTemplate = dynamic_cast<CDesignTypeDocTemplate*>(LookupTemplateById(4006));
    CDocument dummySheet;
    // A record with a sheet and no project makes the edit an in-place one. The document refers to
    // that sheet, here a local of the test, and so has to be closed before the test ends.
    CDesignCreateRecord record(m_pModel, nullptr, &dummySheet, pList);
    auto* pDoc = dynamic_cast<CDesignTypeDoc*>(pTemplate->OpenDocument(CDocOpenRequest(&record), TRUE));
    ASSERT_NE(pDoc, nullptr);
    CRecordedCmdUI save;
    pDoc->OnUpdateFileSave(&save);
    EXPECT_FALSE(save.m_bEnabled);
    pDoc->OnCloseDocument(); // before the sheet it names goes
    // The counterpart: opened through the project's tree, a symbol has a project to save into, and
    // the same handler enables the command.
    CDesignTypeDoc* pOwn = Open(Make("V", 1, TRUE));
    ASSERT_NE(pOwn, nullptr);
    pOwn->OnUpdateFileSave(&save);
    EXPECT_TRUE(save.m_bEnabled);
}

} // namespace
} // namespace wd::test

namespace wd::test {
namespace {

// A second design that holds a symbol U of one shared part, saved to a file, beside the design
// whose symbol U of two parts with their own views is open in the editor.
class SymbolCopyTest : public SymbolDocTest {
protected:
    // The order matters: the source symbol is made and opened while m_pProject and m_pModel still
    // name the first design. After the switch to the new design, Make, Open, View and Holds all
    // work on the target, and a test that needs them on the source switches the two members
    // itself.
    void SetUp() override {
        SymbolDocTest::SetUp();
        m_pSourceProject = m_pProject;
        m_pSource = Make("U", 2, FALSE);
        m_pDoc = Open(m_pSource);
        ASSERT_NE(m_pDoc, nullptr);
        dynamic_cast<CMainFrameEx*>(MainFrame())->OnNewDesignSecondType();
        CPaletteDocTemplate* pTemplate = LookupTemplateById(4010);
        // The command that makes a design returns no document, so the new one is found as the
        // project of this template that is not the source. GetNextDoc moves the position on before
        // the name check, so the loop ends even when nothing matches.
        for (POSITION position = pTemplate->GetFirstDocPosition(); position != nullptr;)
            if (auto* pProject = dynamic_cast<CDesignDoc*>(pTemplate->GetNextDoc(position));
                pProject != m_pSourceProject)
                m_pTargetProject = pProject;
        ASSERT_NE(m_pTargetProject, nullptr);
        m_pProject = m_pTargetProject;
        m_pModel = m_pTargetProject->GetModelDoc();
        m_pOld = Make("U", 1, TRUE);
        ASSERT_NE(m_pOld, nullptr);
        // The target is written to a file so that a test can name it by path in the copy dialog.
        m_targetPath = TempPath("target.wdd");
        ASSERT_TRUE(m_pTargetProject->SaveDesign(m_targetPath.c_str(), TRUE, 0, 0));
    }

    // Asks the target's model, or whichever one m_pModel names at the time. The tests pass 6 with
    // the names of part lists and 24 with the names of views.
    BOOL Holds(int nKind, const char* lpszName) {
        CStatus status;
        return m_pModel->LoadElement(nKind, lpszName, status) != nullptr;
    }

    CDesignDoc* m_pSourceProject = nullptr;
    CDesignDoc* m_pTargetProject = nullptr;
    CNamedList* m_pSource = nullptr;
    CNamedList* m_pOld = nullptr;
    CDesignTypeDoc* m_pDoc = nullptr;
    std::string m_targetPath;
};

TEST_F(SymbolCopyTest, TheCopyTakesThePlaceOfTheTargetsSymbolAndTheDocumentMovesWithIt) {
    // Steps to the second part first, so that "the same part shown" cannot be met by a document
    // that simply starts again at part one. The source has two parts with their own views and the
    // old symbol one shared part, so the result can only have the copy's shape.
    m_pDoc->OnNextPart();
    ASSERT_TRUE(m_pDoc->CopySymbolInto(m_pTargetProject, m_pOld, "U"));
    CStatus status;
    auto* pList = dynamic_cast<CNamedList*>(m_pModel->LoadNamedList("U", status));
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(PartSuffixes(pList), (std::vector<CString>{"A", "B"}));
    EXPECT_EQ(pList->GetItem(0, status)->GetTargetName(), "UA");
    EXPECT_TRUE(Holds(24, "UB." + Text(kFirstViewWord)));
    // During the exchange a symbol may stand under a provisional name; after a success no list of
    // that name may be left.
    EXPECT_EQ(m_pModel->GetNamedLists()->Find("U_1", status), nullptr) << "nothing left aside";
    // The document that was editing the source now edits the copy, with the target as its design.
    // The source project's count of documents falls to 0, while the target counts the new list as
    // in use.
    EXPECT_EQ(m_pDoc->GetSymbol(), pList);
    EXPECT_EQ(m_pDoc->GetCurrentPart(), pList->GetItem(1, status)) << "the same part shown";
    EXPECT_EQ(m_pDoc->GetDesignDocument(), m_pTargetProject);
    EXPECT_TRUE(m_pTargetProject->IsObjectInUse(pList));
    EXPECT_EQ(m_pSourceProject->GetSheetDocumentCount(), 0) << "the old project let go of it";
}

TEST_F(SymbolCopyTest, ANumberedSymbolComesInWithItsPartsNumbered) {
    // A second symbol of the source design, its two parts numbered, each with its own view.
    m_pModel = m_pSourceProject->GetModelDoc();
    m_pProject = m_pSourceProject;
    CNamedList* pNumbered = Make("N", 2, FALSE, FALSE, FALSE);
    ASSERT_NE(pNumbered, nullptr);
    CDesignTypeDoc* pDoc = Open(pNumbered);
    ASSERT_NE(pDoc, nullptr);
    // The helpers go back to the target before the copy, so the lookups below search there. The
    // open document is not affected, as it keeps its own project.
    m_pModel = m_pTargetProject->GetModelDoc();
    m_pProject = m_pTargetProject;
    // Null for the symbol to replace: the target has none named N, so nothing has to move aside.
    ASSERT_TRUE(pDoc->CopySymbolInto(m_pTargetProject, nullptr, "N"));
    CStatus status;
    auto* pList = dynamic_cast<CNamedList*>(m_pModel->LoadNamedList("N", status));
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(PartSuffixes(pList), (std::vector<CString>{"1", "2"}));
    EXPECT_EQ(pList->GetItem(0, status)->GetTargetName(), "N1");
    EXPECT_EQ(pList->GetItem(1, status)->GetTargetName(), "N2");
    for (const char* lpszPart : {"N1", "N2"}) {
        EXPECT_TRUE(Holds(6, lpszPart)) << lpszPart;
        // The parentheses are needed: "." is joined to the CString first, and the pointer can then
        // be added in front. Without them two plain character pointers would be added, which does
        // not compile.
        EXPECT_TRUE(Holds(24, lpszPart + ("." + Text(kFirstViewWord)))) << lpszPart;
    }
    EXPECT_EQ(pDoc->GetSymbol(), pList);
}

TEST_F(SymbolCopyTest, ACopyThatCannotTakeItsNamesGoesAndTheOldSymbolStays) {
    // A drawing of the target takes the name the copy's second view needs.
    CStatus status;
    CModelObject* pStray = m_pModel->CreateTitledDrawing(status, "UB." + Text(kFirstViewWord));
    ASSERT_NE(pStray, nullptr);
    WdScriptMessageBoxAnswers({IDOK});
    EXPECT_FALSE(m_pDoc->CopySymbolInto(m_pTargetProject, m_pOld, "U"));
    // The pointer shows that it is the old symbol itself that holds the name U, and not a rebuilt
    // one. Its part list and view have to be back under their names as well, while UA and UB,
    // which belonged to the copy, must be gone.
    EXPECT_EQ(m_pModel->LoadNamedList("U", status), m_pOld) << "the old symbol under its name";
    EXPECT_TRUE(Holds(6, "U"));
    EXPECT_TRUE(Holds(24, "U." + Text(kFirstViewWord)));
    EXPECT_FALSE(Holds(6, "UA"));
    EXPECT_FALSE(Holds(6, "UB"));
    EXPECT_FALSE(Holds(24, "UA." + Text(kFirstViewWord)));
    EXPECT_EQ(m_pModel->LoadElement(24, "UB." + Text(kFirstViewWord), status), pStray);
    std::vector<CString> lists;
    // Goes through the registry itself because a leftover could have any name, and LoadNamedList
    // can be asked only about names known beforehand. Entries marked deleted stay in the registry
    // and are not counted.
    POSITION position = m_pModel->GetNamedLists()->GetStartPosition();
    while (CNameRegistryEntry* pEntry = m_pModel->GetNamedLists()->IterNext(position, status))
        if (!pEntry->deleted)
            lists.push_back(pEntry->name);
    EXPECT_EQ(lists, (std::vector<CString>{"U"})) << "no provisional list stays";
    EXPECT_EQ(m_pDoc->GetSymbol(), m_pSource) << "the document still edits its own symbol";
    EXPECT_NE(m_pDoc->GetCurrentShape(), nullptr);
}

// The old symbol's view moves aside under a name no drawing of the target has, though a drawing
// already holds the first name a view of its part would take aside.
TEST_F(SymbolCopyTest, TheOldSymbolsViewMovesAsideUnderANameNoDrawingHas) {
    CStatus status;
    CModelObject* pTaken = m_pModel->CreateTitledDrawing(status, "U_0." + Text(kFirstViewWord));
    ASSERT_NE(pTaken, nullptr);
    EXPECT_TRUE(m_pDoc->CopySymbolInto(m_pTargetProject, m_pOld, "U"));
    EXPECT_TRUE(WdShownMessageBoxes().empty());
    auto* pList = dynamic_cast<CNamedList*>(m_pModel->LoadNamedList("U", status));
    ASSERT_NE(pList, nullptr);
    EXPECT_NE(pList, m_pOld);
    // The drawing that held the name first is still the same object under it, so the move aside
    // took a different name instead of pushing this one out.
    EXPECT_EQ(m_pModel->LoadElement(24, "U_0." + Text(kFirstViewWord), status), pTaken);
}

TEST_F(SymbolCopyTest, AFailedCopyTellsWhyAndKeepsTheSelection) {
    CStatus status;
    ASSERT_NE(m_pModel->CreateTitledDrawing(status, "UB." + Text(kFirstViewWord)), nullptr);
    CBoxGroupShape* pBox = m_pDoc->GetCurrentShape();
    ASSERT_NE(pBox, nullptr);
    m_pDoc->DeselectAll(FALSE, FALSE, TRUE);
    m_pDoc->Select(pBox->GetLabelsGroup()->GetChild(0), 2, FALSE, FALSE, TRUE);
    ASSERT_EQ(m_pDoc->GetSelectionCount(), 1);
    WdScriptMessageBoxAnswers({IDOK});
    EXPECT_FALSE(m_pDoc->CopySymbolInto(m_pTargetProject, m_pOld, "U"));
    const auto shown = WdShownMessageBoxes();
    ASSERT_EQ(shown.size(), 1u);
    // Compares with the last line of the message text alone, the reason, so the wording around it
    // in the box does not matter.
    EXPECT_NE(shown[0].text.find(Reason(3247)), std::string::npos) << "a drawing of that name is there";
    // The same shape pointer means that the failed copy did not rebuild the view. The selection
    // consists of shapes of that view and would have been lost with it.
    EXPECT_EQ(m_pDoc->GetCurrentShape(), pBox) << "the shown view was not made anew";
    EXPECT_EQ(m_pDoc->GetSelectionCount(), 1);
}

TEST_F(SymbolCopyTest, ASourceWithAMissingPartIsNotCopiedAndSaysWhy) {
    m_pModel = m_pSourceProject->GetModelDoc();
    m_pProject = m_pSourceProject;
    CNamedList* pSource = Make("M", 2, FALSE);
    ASSERT_NE(pSource, nullptr);
    CDesignTypeDoc* pDoc = Open(pSource);
    ASSERT_NE(pDoc, nullptr);
    CStatus status;
    // Removes the part list that the second entry points to, after the symbol has been opened. The
    // entry still names it, so the copy meets a name with nothing behind it.
    m_pModel->DeleteElement(status, pSource->GetItem(1, status)->GetTarget(status));
    m_pModel = m_pTargetProject->GetModelDoc();
    m_pProject = m_pTargetProject;
    WdScriptMessageBoxAnswers({IDOK});
    EXPECT_FALSE(pDoc->CopySymbolInto(m_pTargetProject, nullptr, "M"));
    const auto shown = WdShownMessageBoxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].text.find(Reason(3218)), std::string::npos)
        << "the part is missing: " << shown[0].text;
    // The failure leaves no half-made list in the target, and the document goes on editing its own
    // symbol.
    EXPECT_EQ(m_pModel->LoadNamedList("M", status), nullptr);
    EXPECT_EQ(pDoc->GetSymbol(), pSource);
}

TEST_F(SymbolCopyTest, TheTargetsSecondViewsMoveAsideAndGo) {
    // A one-part symbol with second views, copied over the target's symbol of the same shape.
    m_pModel = m_pSourceProject->GetModelDoc();
    m_pProject = m_pSourceProject;
    CNamedList* pSource = Make("W", 1, TRUE, TRUE);
    ASSERT_NE(pSource, nullptr);
    CDesignTypeDoc* pDoc = Open(pSource);
    ASSERT_NE(pDoc, nullptr);
    m_pModel = m_pTargetProject->GetModelDoc();
    m_pProject = m_pTargetProject;
    CNamedList* pOld = Make("T", 1, TRUE, TRUE);
    ASSERT_NE(pOld, nullptr);
    CModelObject* pOldSecond = View("T." + Text(kSecondViewWord));
    ASSERT_NE(pOldSecond, nullptr);
    // The source is called W but the copy is to be T, so its part list and views take the names
    // that the old symbol's hold. The old second view has to give up its name as the first one
    // does, or the copy could not be completed.
    ASSERT_TRUE(pDoc->CopySymbolInto(m_pTargetProject, pOld, "T"));
    CStatus status;
    auto* pList = dynamic_cast<CNamedList*>(m_pModel->LoadNamedList("T", status));
    ASSERT_NE(pList, nullptr);
    EXPECT_NE(pList, pOld);
    EXPECT_EQ(pDoc->GetSymbol(), pList);
    CModelObject* pSecond = View("T." + Text(kSecondViewWord));
    ASSERT_NE(pSecond, nullptr);
    // The name alone would also fit the old drawing; the differing pointer shows that the copy's
    // own view stands there now.
    EXPECT_NE(pSecond, pOldSecond);
    EXPECT_NE(View("T." + Text(kFirstViewWord)), nullptr);
}

TEST_F(SymbolCopyTest, ATargetSymbolWithAMissingPartIsStillReplaced) {
    // The target's symbol has a second entry whose part list and view are gone.
    CStatus status;
    auto* pBroken = Make("B", 2, FALSE);
    ASSERT_NE(pBroken, nullptr);
    // Deleting the part list leaves the entry in place, and GetTarget gives null for it from then
    // on. The view is deleted separately, as it does not go with its part list.
    m_pModel->DeleteElement(status, pBroken->GetItem(1, status)->GetTarget(status));
    m_pModel->DeleteElement(status, View("BB." + Text(kFirstViewWord)));
    ASSERT_EQ(pBroken->GetItem(1, status)->GetTarget(status), nullptr);
    // The copy stands and is shown; the old symbol, which cannot go whole, is reported.
    WdScriptMessageBoxAnswers({IDOK});
    EXPECT_FALSE(m_pDoc->CopySymbolInto(m_pTargetProject, pBroken, "B"));
    EXPECT_EQ(WdShownMessageBoxes().size(), 1u);
    // FALSE here speaks of the old symbol that could not go whole, not of the copy, which is
    // complete and shown. After a name clash FALSE means that the document kept its source, so a
    // caller has to look at GetSymbol to know which of the two happened.
    auto* pList = dynamic_cast<CNamedList*>(m_pModel->LoadNamedList("B", status));
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(m_pDoc->GetSymbol(), pList);
    EXPECT_EQ(PartSuffixes(pList), (std::vector<CString>{"A", "B"}));
    for (int i = 0; i < 2; ++i)
        EXPECT_NE(pList->GetItem(i, status)->GetTarget(status), nullptr) << "part " << i;
    EXPECT_TRUE(Holds(24, "BA." + Text(kFirstViewWord)));
    EXPECT_TRUE(Holds(24, "BB." + Text(kFirstViewWord))) << "the copy keeps its second part's view";
}

TEST_F(SymbolCopyTest, ATargetSymbolWhosePartNamesAMissingViewIsReplaced) {
    // The target's second part list still names its view, which is gone.
    CStatus status;
    auto* pBroken = Make("M", 2, FALSE);
    ASSERT_NE(pBroken, nullptr);
    // Only the view goes here; the part list MB stays. That is less than in the test before, and
    // the replacement succeeds without a box.
    m_pModel->DeleteElement(status, View("MB." + Text(kFirstViewWord)));
    ASSERT_EQ(View("MB." + Text(kFirstViewWord)), nullptr);
    EXPECT_TRUE(m_pDoc->CopySymbolInto(m_pTargetProject, pBroken, "M"));
    auto* pList = dynamic_cast<CNamedList*>(m_pModel->LoadNamedList("M", status));
    ASSERT_NE(pList, nullptr);
    EXPECT_NE(pList, pBroken);
    EXPECT_EQ(m_pDoc->GetSymbol(), pList);
    EXPECT_TRUE(Holds(24, "MA." + Text(kFirstViewWord)));
    EXPECT_TRUE(Holds(24, "MB." + Text(kFirstViewWord)));
}

TEST_F(SymbolCopyTest, ADocumentWithoutASymbolCopiesNothing) {
    // Made directly and not through the template, so it has no symbol. The copy is refused before
    // anything reaches the target, and no answer is scripted because no box is expected.
    auto pEmpty = std::make_unique<CDesignTypeDoc>();
    EXPECT_FALSE(pEmpty->CopySymbolInto(m_pTargetProject, nullptr, "E"));
    CStatus status;
    EXPECT_EQ(m_pModel->LoadNamedList("E", status), nullptr);
}

TEST_F(SymbolCopyTest, IntoItsOwnDesignUnderItsOwnNameTheSymbolIsOnlySaved) {
    const std::string path = TempPath("source.wdd");
    // The source design needs a file of its own, so that the dialog can be given a path that leads
    // back to the very design being edited.
    ASSERT_TRUE(m_pSourceProject->SaveDesign(path.c_str(), TRUE, 0, 0));
    m_pDoc->SetModifiedFlag(TRUE);
    // The dialog is modal, so the work that answers it is queued before OnCopyIntoDesign is
    // called. Only the path is filled in; the name is left as the dialog proposes it.
    WhenIdle([path] {
        HWND hDialog = ::GetActiveWindow();
        ::SetDlgItemTextA(hDialog, CCopyTargetDlg::kPathField, path.c_str());
        ::SendMessageA(hDialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(hDialog, IDOK)));
    });
    m_pDoc->OnCopyIntoDesign();
    EXPECT_TRUE(WdShownMessageBoxes().empty()) << "its own symbol is not a name in use";
    EXPECT_FALSE(m_pDoc->IsModified()) << "saved";
    EXPECT_EQ(m_pDoc->GetSymbol(), m_pSource);
    EXPECT_EQ(m_pDoc->GetDesignDocument(), m_pSourceProject);
    CStatus status;
    // A copy into the same design would have needed a second name beside U. Finding none shows
    // that the command went to the save instead.
    EXPECT_EQ(m_pSourceProject->GetModelDoc()->GetNamedLists()->Find("U_0", status), nullptr)
        << "no copy made";
}

TEST_F(SymbolCopyTest, ATargetThatShowsItsSymbolRefusesTheName) {
    // Showing the old symbol in an editor puts it in use, and a symbol in use cannot be replaced.
    // The copy gives up after the second box and leaves both designs' symbols as they were.
    CDesignTypeDoc* pShown = Open(m_pOld);
    ASSERT_NE(pShown, nullptr);
    WdScriptMessageBoxAnswers({IDOK, IDOK});
    // A local copy, because a lambda can capture a local variable by name but not a member of the
    // fixture.
    const std::string path = m_targetPath;
    WhenIdle([path] {
        HWND hDialog = ::GetActiveWindow();
        ::SetDlgItemTextA(hDialog, CCopyTargetDlg::kPathField, path.c_str());
        ::SendMessageA(hDialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(hDialog, IDOK)));
    });
    m_pDoc->OnCopyIntoDesign();
    const auto shown = WdShownMessageBoxes();
    ASSERT_EQ(shown.size(), 2u) << "the name taken, then the name in use";
    EXPECT_NE(shown[1].text.find("U"), std::string::npos);
    CStatus status;
    EXPECT_EQ(m_pModel->LoadNamedList("U", status), m_pOld);
    EXPECT_EQ(m_pDoc->GetSymbol(), m_pSource);
}

} // namespace
} // namespace wd::test

namespace wd::test {
namespace {

// Gives the first view of the page class, or null if the document has none. Views of other classes
// are passed over: GetNextView has advanced the position by the time the cast fails.
CDesignTypeView* PageViewOf(CDocument* pDoc) {
    for (POSITION position = pDoc->GetFirstViewPosition(); position != nullptr;)
        if (auto* pView = dynamic_cast<CDesignTypeView*>(pDoc->GetNextView(position)))
            return pView;
    return nullptr;
}

// A rectangle that looks at the page when it is drawn: where the drawing's corner lands on the
// device and where the other objects are; it throws when asked to.
class CProbeObj : public CDrawRectObj {
public:
    CProbeObj(CRect rect, CDrawObj* pWatched, BOOL bThrow)
        : CDrawRectObj(rect.TopLeft(), rect.BottomRight(), 40, 1, PS_SOLID, BS_NULL, 0), m_pWatched(pWatched),
          m_bThrow(bThrow) {}
    int Draw(CDC* pDC, CGdiCache*, int nZoom) override {
        // Scales the corner by the zoom and turns it into device coordinates with the context it
        // is drawn on, so an origin shifted for printing shows up in the result. It is recorded
        // before the throw, and so can be checked in the failing case as well.
        m_corner = CPoint(ScalePercent(m_rect.left, nZoom), ScalePercent(m_rect.top, nZoom));
        pDC->LPtoDP(&m_corner);
        // Noted in the middle of drawing, because objects that were moved for printing and moved
        // back afterwards would look untouched once DrawLayer has returned.
        m_watchedWhileDrawn = m_pWatched->m_rect;
        if (m_bThrow)
            ThrowAppErrorText("a shape that cannot draw");
        return 1;
    }
    CDrawObj* m_pWatched;
    BOOL m_bThrow;
    CPoint m_corner{-1, -1};
    CRect m_watchedWhileDrawn;
};

class SymbolViewTest : public PinPlacement {
protected:
    // Hides the base fixture's View(name): in these tests View() is the window view on the page,
    // not a drawing of the model.
    CDesignTypeView* View() { return PageViewOf(m_pDoc); }

    // A memory device context that says it prints, or that it is the screen.
    struct CMemoryDC {
        explicit CMemoryDC(BOOL bPrinting) {
            dc.CreateCompatibleDC(nullptr);
            bitmap.CreateBitmap(400, 400, 1, 32, nullptr);
            dc.SelectObject(&bitmap);
            // The flag is set by hand, so a context in memory takes the printing path without a
            // printer.
            dc.m_bPrinting = bPrinting;
        }
        CDC dc;
        CBitmap bitmap;
    };
};

TEST_F(SymbolViewTest, PrintingStartsAtTheExtentsCornerAndMovesNoObject) {
    CDesignTypeView* pView = View();
    ASSERT_NE(pView, nullptr);
    CBoxGroupShape* pBox = m_pDoc->GetCurrentShape();
    const CRect extent = m_pDoc->GetExtentRect();
    const CRect boxBefore = pBox->m_rect;
    // Run once without and once with a shape that throws, because the origin of the device context
    // has to be put back on both ways out of DrawLayer.
    for (BOOL bThrow : {FALSE, TRUE}) {
        auto* pProbe = new CProbeObj(extent, pBox, bThrow);
        // The qualified name calls the base class's version directly, past any override in the
        // symbol document. The probe has the size of the extent, so it does not make the extent
        // larger.
        m_pDoc->CDrawingDoc::AddObject(pProbe, FALSE, FALSE, FALSE);
        CMemoryDC printer(TRUE);
        const CPoint origin = printer.dc.GetWindowOrg();
        BOOL bThrown = FALSE;
        try {
            pView->DrawLayer(&printer.dc, m_pDoc, CRect(-10000, -10000, 10000, 10000));
        } catch (CException* pException) {
            bThrown = TRUE;
            pException->Delete();
        }
        EXPECT_EQ(bThrown, bThrow);
        EXPECT_EQ(pProbe->m_corner, CPoint(0, 0)) << "the extent's corner on the paper's";
        EXPECT_EQ(pProbe->m_watchedWhileDrawn, boxBefore) << "the symbol stays where it is";
        EXPECT_EQ(pBox->m_rect, boxBefore);
        EXPECT_EQ(printer.dc.GetWindowOrg(), origin) << "the device context as it was";
        m_pDoc->CDrawingDoc::RemoveObject(pProbe);
    }
    // On the screen the objects are drawn where they are.
    ASSERT_NE(extent.TopLeft(), CPoint(0, 0));
    // The same rectangle without the printing flag. The assertion before it rules out an extent
    // that starts at 0, 0, where the screen and the paper would give the same corner; here the
    // corner has to be the extent's own, scaled by the view's zoom.
    auto* pProbe = new CProbeObj(extent, pBox, FALSE);
    m_pDoc->CDrawingDoc::AddObject(pProbe, FALSE, FALSE, FALSE);
    CMemoryDC screen(FALSE);
    pView->DrawLayer(&screen.dc, m_pDoc, CRect(-10000, -10000, 10000, 10000));
    const int nZoom = pView->GetZoom();
    EXPECT_EQ(pProbe->m_corner, CPoint(ScalePercent(extent.left, nZoom), ScalePercent(extent.top, nZoom)));
    m_pDoc->CDrawingDoc::RemoveObject(pProbe);
    CSize page;
    pView->GetPageSize(&page);
    EXPECT_EQ(page, CSize(extent.Width(), extent.Height()));
}

TEST_F(SymbolViewTest, TheReservedCommandsKeepTheirStatesNewSymbolIsOnAndAViewWithoutADocumentEditsNoPins) {
    CDesignTypeView* pView = View();
    ASSERT_NE(pView, nullptr);
    for (const auto& [nID, bEnabled] :
         {std::pair{ID_SYMBOL_RESERVED_OFF, FALSE}, {ID_SYMBOL_RESERVED_ON, TRUE}, {ID_SYMBOL_NEW, TRUE}}) {
        CRecordedCmdUI command;
        command.m_nID = nID;
        // Set to the opposite of what is expected, so a handler that leaves the state untouched
        // fails the check.
        command.m_bEnabled = !bEnabled;
        EXPECT_TRUE(pView->OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &command, nullptr)) << nID;
        EXPECT_EQ(command.m_bEnabled, bEnabled) << nID;
    }

    // A view without a document: its handler must cope with finding none and turn the command off.
    // The state is set to enabled first so that the change can be seen.
    auto pLoose = std::make_unique<CDesignTypeView>();
    CRecordedCmdUI pins;
    pins.m_nID = ID_SYMBOL_EDIT_PINS;
    pins.m_bEnabled = TRUE;
    EXPECT_TRUE(pLoose->OnCmdMsg(ID_SYMBOL_EDIT_PINS, CN_UPDATE_COMMAND_UI, &pins, nullptr));
    EXPECT_FALSE(pins.m_bEnabled);
}

TEST_F(SymbolViewTest, ATakenToolDeselectsAndRepaintsWhatWasSelected) {
    CDesignTypeView* pView = View();
    ASSERT_NE(pView, nullptr);
    const HWND hEditor = OpenPropertiesOfTheBodyAndALabel();
    ASSERT_NE(hEditor, nullptr);
    ::ValidateRect(pView->m_hWnd, nullptr);
    // Creating the tool is what drops the selection; the tool is not handed to the document, so
    // the test owns it.
    std::unique_ptr<CEditTool> pTool(pView->CreateToolForCommand(kPlacePinCommand, LeftEdge()));
    EXPECT_EQ(m_pDoc->GetSelectionCount(), 0);
    // The window was declared valid just before the tool was created, so an update region found
    // now was added by the deselection.
    RECT update{};
    EXPECT_TRUE(::GetUpdateRect(pView->m_hWnd, &update, FALSE)) << "the label's handles are painted away";
    EXPECT_FALSE(::IsWindow(hEditor)) << "the selection's properties window closes with it";
}

TEST_F(SymbolViewTest, TheTableEditsTwoOrMorePinsAndOneObjectGetsItsOwnAction) {
    PlaceAt(LeftEdge());
    PlaceAt(LeftEdge() + CPoint(0, 20));
    ASSERT_EQ(PinCount(), 2);
    CDesignTypeView* pView = View();
    ASSERT_NE(pView, nullptr);
    CRecordedCmdUI state;
    // Placing pins leaves the tool active, and with an active tool the command is enabled even
    // though nothing is selected. Once the tool is dropped, the same empty selection disables it.
    ASSERT_NE(m_pDoc->GetActiveTool(), nullptr);
    m_pDoc->DeselectAll(FALSE, FALSE, TRUE);
    pView->OnUpdateEditSelection(&state);
    EXPECT_TRUE(state.m_bEnabled) << "the active tool takes the command";
    m_pDoc->DropActiveTool();
    CBoxGroupShape* pBox = m_pDoc->GetCurrentShape();
    m_pDoc->DeselectAll(FALSE, FALSE, TRUE);
    pView->OnUpdateEditSelection(&state);
    EXPECT_FALSE(state.m_bEnabled) << "nothing selected";
    m_pDoc->Select(pBox->GetPin(0), 2, FALSE, FALSE, TRUE);
    m_pDoc->Select(pBox->GetPin(1), 2, FALSE, FALSE, TRUE);
    pView->OnUpdateEditSelection(&state);
    EXPECT_TRUE(state.m_bEnabled) << "two pins";
    // Cleared so that the flag found after OnEditSelection can only come from the table's OK.
    m_pDoc->SetModifiedFlag(FALSE);
    // The first row hides its pin; the second stays as it was.
    WhenIdle([] {
        HWND hDialog = ::GetActiveWindow();
        auto* pTable = dynamic_cast<CItemTable*>(CWnd::FromHandlePermanent(::GetDlgItem(hDialog, 2501)));
        ASSERT_NE(pTable, nullptr);
        const auto& columns = pTable->GetColumns();
        // The column is found by its name because the cell is addressed by column index. The row
        // is 0, the first of the selected pins.
        for (size_t i = 0; i < columns.size(); ++i)
            if (columns[i]->GetName() == "Shown") {
                const int32_t hidden = 0;
                EXPECT_TRUE(GridSetCell(pTable->m_hWnd, static_cast<WORD>(i), 0, &hidden));
            }
        ::SendMessageA(hDialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(hDialog, IDOK)));
    });
    // Reads the property from the pin's item each time it is called, so the same call shows the
    // state before and after the edit. A shape that is no symbol pin gives an empty text, which
    // matches neither "0" nor "1".
    auto shown = [&](int nPin) {
        CStatus status;
        auto* pPin = dynamic_cast<CSymbolPinShape*>(pBox->GetPin(nPin));
        return pPin != nullptr ? std::string(pPin->GetItem()->GetPropertyText("Shown", status).GetString())
                               : "";
    };
    ASSERT_EQ(shown(0), "1");
    pView->OnEditSelection();
    EXPECT_TRUE(m_pDoc->IsModified()) << "OK writes the pins back";
    EXPECT_EQ(PinCount(), 2);
    EXPECT_EQ(shown(0), "0");
    EXPECT_EQ(shown(1), "1");

    // One pin and one label make two selected objects, but not two pins. The command counts as
    // off, since the table is for pins alone.
    m_pDoc->DeselectAll(FALSE, FALSE, TRUE);
    m_pDoc->Select(pBox->GetPin(0), 2, FALSE, FALSE, TRUE);
    m_pDoc->Select(pBox->GetLabelsGroup()->GetChild(0), 2, FALSE, FALSE, TRUE);
    ASSERT_EQ(m_pDoc->GetSelectionCount(), 2);
    pView->OnUpdateEditSelection(&state);
    EXPECT_FALSE(state.m_bEnabled) << "pins and a label";
    // Reached all the same, the table passes over what is no pin.
    m_pDoc->Select(pBox->GetPin(1), 2, FALSE, FALSE, TRUE);
    m_pDoc->SetModifiedFlag(FALSE);
    bool bShown = false;
    // The flag is captured by reference, which is sound because OnEditSelection does not return
    // before its dialog is closed. Cancel ends this round, so the document has to stay unmodified.
    WhenIdle([&bShown] {
        HWND hDialog = ::GetActiveWindow();
        bShown = CWnd::FromHandlePermanent(::GetDlgItem(hDialog, 2501)) != nullptr;
        ::PostMessageA(hDialog, WM_COMMAND, IDCANCEL, 0);
    });
    pView->OnEditSelection();
    EXPECT_TRUE(bShown) << "the two pins' table";
    EXPECT_FALSE(m_pDoc->IsModified());
    // Drops work that is still waiting, since the last lambda refers to a local variable of this
    // test.
    ResetIdleWork();
}

} // namespace
} // namespace wd::test

namespace wd::test {
namespace {

// The editor shows every pin of a part, also one whose name is hidden.
TEST_F(PinPlacement, APinWithAHiddenNameStaysShownWhenThePartChanges) {
    m_pList = Make("W", 2, TRUE);
    m_pDoc = Open(m_pList);
    ASSERT_NE(m_pDoc, nullptr);
    // Differs from the fixture's template in the fifth argument, 0 in place of 1, and the pin made
    // from it has its name switched off. The flag checked at the end shows this.
    m_template = std::make_unique<CAttrRecord>("D1", "1", 0, 0, 0, 0, 4, kAttrLabelDistance);
    PlaceAt(LeftEdge());
    ASSERT_EQ(PinCount(), 1);
    // The step stores the shown part and builds the next one. Both parts share one view, so the
    // pin has to turn up again in the new shape although its name is hidden.
    m_pDoc->OnNextPart();
    CStatus status;
    ASSERT_EQ(m_pDoc->GetCurrentPart(), m_pList->GetItem(1, status));
    ASSERT_EQ(PinCount(), 1);
    auto* pPin = dynamic_cast<CSymbolPinShape*>(m_pDoc->GetCurrentShape()->GetPin(0));
    ASSERT_TRUE(pPin != nullptr && pPin->GetItem() != nullptr);
    EXPECT_EQ(pPin->GetItem()->GetFlags() & kPinFlagNameVisible, 0) << "the name stays hidden";
}

// A graphic of the part that fails with a class-library exception when its place is stored.
class CFailingGraphic : public CDrawRectObj, public CSymbolChildShape {
public:
    // Being a symbol child in the graphics group, it is reached when the part is stored, and its
    // WritePosition then throws. The other two operations do nothing, so the failure comes from
    // this one step.
    CFailingGraphic() : CDrawRectObj(CPoint(10, 10), CPoint(20, 20), 40, 1, PS_SOLID, BS_NULL, 0) {}
    void CreateElement(CBoxGroupShape*) override {}
    void WritePosition(CBoxGroupShape*) override { AfxThrowMemoryException(); }
    void RemoveElement(CBoxGroupShape*) override {}
};

// A step whose storing fails with any exception goes on; the failure reaches the log, not a box.
TEST_F(PinPlacement, AStepWhoseStoringThrowsAnyExceptionLogsItWithoutABox) {
    // The fixture's own symbol has one part and so no step to make; a two-part symbol takes its
    // place.
    m_pList = Make("W", 2, TRUE);
    m_pDoc = Open(m_pList);
    ASSERT_NE(m_pDoc, nullptr);
    m_pDoc->GetCurrentShape()->GetGraphicsGroup()->AddChild(new CFailingGraphic);
    ExpectTheStepGoesOnAndIsLogged();
}

TEST_F(PinPlacement, AStepThatCannotStoreThePartGoesOnAndSaysSo) {
    m_pList = Make("W", 2, TRUE);
    m_pDoc = Open(m_pList);
    ASSERT_NE(m_pDoc, nullptr);
    PlaceAt(LeftEdge());
    PlaceAt(LeftEdge() + CPoint(0, 20));
    ASSERT_EQ(PinCount(), 2);
    // The first pin's record asks for the number the second pin has: storing it is refused.
    auto* pFirst = dynamic_cast<CSymbolPinShape*>(m_pDoc->GetCurrentShape()->GetPin(0));
    auto* pSecond = dynamic_cast<CSymbolPinShape*>(m_pDoc->GetCurrentShape()->GetPin(1));
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    // The two pins were numbered 1 and 2, and the first record now asks for 2 as well. Only the
    // record is changed here, so the clash comes to light when the step stores the part.
    pFirst->GetRecord()->GetNumberText() = pSecond->GetRecord()->GetNumberText();
    ExpectTheStepGoesOnAndIsLogged();
}

} // namespace
} // namespace wd::test

namespace wd::test {
namespace {

TEST_F(SymbolDocTest, TheTitleNamesTheDesignAndTheSymbolAndFollowsARename) {
    CNamedList* pList = Make("U", 1, TRUE);
    CDesignTypeDoc* pDoc = Open(pList);
    ASSERT_NE(pDoc, nullptr);
    // A title of the test's own makes a refresh visible: as long as it stands, the document has
    // not rebuilt its title.
    pDoc->SetTitle("Given");
    EXPECT_EQ(pDoc->GetTitle(), "Given");
    CStatus status;
    m_pModel->RenameNamedListTree(status, pList, "V");
    ASSERT_FALSE(status.IsFailure());
    // Renaming in the model does not reach the title by itself; the project has to pass the change
    // on. The document acts on the kind of change, so 12 leaves the title alone and 13 rebuilds it
    // with the new name V.
    m_pProject->AfterDesignChange(12, pList);
    EXPECT_EQ(pDoc->GetTitle(), "Given") << "another kind of change";
    m_pProject->AfterDesignChange(13, pList);
    EXPECT_NE(pDoc->GetTitle().Find(" - V"), -1);
}

TEST_F(SymbolDocTest, ClosingAModifiedSymbolAsksAndCancelKeepsIt) {
    CNamedList* pList = Make("U", 1, TRUE);
    CDesignTypeDoc* pDoc = Open(pList);
    ASSERT_NE(pDoc, nullptr);
    EXPECT_TRUE(pDoc->SaveModified()) << "nothing to ask";
    pDoc->SetModifiedFlag(TRUE);
    // The answers are used in order. Cancel gives FALSE and leaves the document modified, so the
    // second call asks again and No lets it go without a save. The earlier call on the unmodified
    // document used up no answer.
    WdScriptMessageBoxAnswers({IDCANCEL, IDNO});
    EXPECT_FALSE(pDoc->SaveModified());
    EXPECT_TRUE(pDoc->SaveModified());
    EXPECT_EQ(WdShownMessageBoxes().size(), 2u);
}

TEST_F(SymbolDocTest, AnInPlaceSymbolThatFailsTheCheckStaysOpenOnCancel) {
    CNamedList* pList = Make("U", 1, TRUE, TRUE);
    CStatus status;
    View("U." + Text(kSecondViewWord))->AddSignal(status, "P", 4, 0, 10, -10, 10, 1, -1);
    auto* pTemplate = dynamic_cast<CDesignTypeDocTemplate*>(LookupTemplateById(4006));
    CDocument sheet;
    CDesignCreateRecord record(m_pModel, nullptr, &sheet, pList);
    auto* pDoc = dynamic_cast<CDesignTypeDoc*>(pTemplate->OpenDocument(CDocOpenRequest(&record), TRUE));
    ASSERT_NE(pDoc, nullptr);
    CView* pView = PageViewOf(pDoc);
    ASSERT_NE(pView, nullptr);
    // The same failing check is met twice. Cancel keeps the frame open with the symbol as it was,
    // and OK lets it close in spite of the differing pins.
    WdScriptMessageBoxAnswers({IDCANCEL, IDOK});
    EXPECT_FALSE(pDoc->CanCloseFrame(pView->GetParentFrame()));
    EXPECT_TRUE(pDoc->CanCloseFrame(pView->GetParentFrame()));
    EXPECT_EQ(WdShownMessageBoxes().size(), 2u);
    EXPECT_TRUE(pDoc->SaveModified()) << "an in-place edit never asks to save";
    pDoc->OnCloseDocument(); // before the sheet it names goes
}

TEST_F(SymbolDocTest, ClosingAnInPlaceSymbolAsksItsSheetWhatBecomesOfTheEdit) {
    CNamedList* pList = Make("U", 1, TRUE);
    auto* pTemplate = dynamic_cast<CDesignTypeDocTemplate*>(LookupTemplateById(4006));
    CSheetDoc sheet;
    // The sheet lives on the stack, so the document class must not delete it when it is closed.
    sheet.m_bAutoDelete = FALSE;
    CDesignCreateRecord record(m_pModel, nullptr, &sheet, pList);
    auto* pDoc = dynamic_cast<CDesignTypeDoc*>(pTemplate->OpenDocument(CDocOpenRequest(&record), TRUE));
    ASSERT_NE(pDoc, nullptr);
    CFrameWnd* pFrame = PageViewOf(pDoc)->GetParentFrame();
    // No choice (the question closed) keeps the document; "nothing" lets it close.
    Steps({[] { ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDCANCEL, 0); }});
    EXPECT_FALSE(pDoc->CanCloseFrame(pFrame));
    // Each question needs its own queued step, since the first one was used up by the call before.
    Steps({[] { ::PostMessageA(::GetActiveWindow(), WM_COMMAND, CChoiceDlg4104::kSecondButton, 0); }});
    EXPECT_TRUE(pDoc->CanCloseFrame(pFrame));
    EXPECT_EQ(sheet.GetInPlaceChoice(), 0);
    pDoc->OnCloseDocument(); // before the sheet it names goes
}

TEST_F(SymbolDocTest, TheFrameShowsThePagesOrTheGrid) {
    CDesignTypeDoc* pDoc = Open(Make("U", 2, TRUE));
    ASSERT_NE(pDoc, nullptr);
    auto* pFrame = dynamic_cast<CDesignTypeFrame*>(PageViewOf(pDoc)->GetParentFrame());
    ASSERT_NE(pFrame, nullptr);
    CRecordedCmdUI pages;
    CRecordedCmdUI grid;
    pFrame->OnUpdateShowPages(&pages);
    pFrame->OnUpdateShowGrid(&grid);
    EXPECT_TRUE(pages.m_bEnabled);
    EXPECT_EQ(pages.m_nCheck, 1);
    EXPECT_TRUE(grid.m_bEnabled);
    EXPECT_EQ(grid.m_nCheck, 0);
    // Going to the grid commits the edit first, and the modified flag gives that commit something
    // to do. Message boxes are switched by a global, so it must be on again once the commit is
    // over.
    pDoc->SetModifiedFlag(TRUE);
    pFrame->OnShowGrid();
    EXPECT_EQ(pFrame->GetMode(), 1);
    EXPECT_TRUE(g_messageBoxesOn) << "back on after the commit";
    pFrame->OnUpdateShowPages(&pages);
    EXPECT_EQ(pages.m_nCheck, 0);
    // The grid keeps the palette away while it is active or resized, but the choice to show it
    // stays: back on the pages, the palette comes back.
    CPaletteDocTemplate* pTemplate = pDoc->GetPaletteTemplate();
    ASSERT_NE(pTemplate, nullptr);
    pFrame->OnMDIActivate(TRUE, pFrame, nullptr);
    EXPECT_FALSE(pTemplate->IsPaletteVisible());
    EXPECT_TRUE(pTemplate->IsPaletteEnabled());
    // The resize sends the frame its size messages, the second way in which the palette could come
    // back over the grid.
    pFrame->SetWindowPos(nullptr, 0, 0, 400, 300, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_FALSE(pTemplate->IsPaletteVisible());
    EXPECT_TRUE(pTemplate->IsPaletteEnabled()) << "after a resize";
    pFrame->ShowPagesFromGrid();
    EXPECT_EQ(pFrame->GetMode(), 0);
    // Activating the frame is what shows the palette again; in mode 0 nothing holds it back, and
    // the choice to show it has been kept through the time on the grid.
    pFrame->OnMDIActivate(TRUE, pFrame, nullptr);
    EXPECT_TRUE(pTemplate->IsPaletteVisible());
}

} // namespace
} // namespace wd::test
