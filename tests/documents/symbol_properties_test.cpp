// The symbol properties command on an open symbol of a project: dialog 4058 driven as a user
// would, then the documents brought up to date: fewer parts while a removed part is shown, the
// second view turned off while it is shown, a changed referring name that rebuilds the tree but no
// shape, a rename, and Cancel that changes nothing.
#include "app/symbol_doc.h"
#include "dbcore/document/model_document.h"
#include "dbcore/drawings/titled_drawing.h"
#include "dbcore/model_engine.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "dialogs/named_list_dialog.h"
#include "dialogs/named_list_edit_record.h"
#include "documents/design/design_create_record.h"
#include "documents/design/design_doc.h"
#include "documents/design_type/grid_view.h"
#include "documents/design_type/symbol_properties.h"
#include "documents/tree/tree_node.h"
#include "platform/win/dialogs/message_box.h"
#include "resources/symbol_ids.h"
#include "storage/stored_item_container.h"
#include "tests/app/editor_fixture.h"
#include "tests/generator/project_generator.h"
#include "tests/support/when_idle.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace wd::test {
namespace {

// The words that name a symbol's views are string resources. Reading them here keeps the drawing
// names built by MakeShared and the words passed to SwitchToView the same.
CString Word(UINT nID) {
    CString text;
    text.LoadString(nID);
    return text;
}

// The order of the names does not count, their number and bytes do: {"A", "B"} against {"B", "A"}
// is no change, against {"A", "b"} it is one.
TEST(SymbolProperties, ReferringNamesChangeWithTheirCountOrANewName) {
    const std::vector<CString> before{"A", "B"};
    EXPECT_FALSE(ReferringNamesChanged(before, {"B", "A"}));
    EXPECT_TRUE(ReferringNamesChanged(before, {"A"}));
    EXPECT_TRUE(ReferringNamesChanged(before, {"A", "b"})) << "compared by their bytes";
    EXPECT_TRUE(ReferringNamesChanged({}, {"A"}));
    EXPECT_FALSE(ReferringNamesChanged({}, {}));
}

// A test first builds its symbol with MakeShared, then calls Open, which sets m_doc, m_frame and
// m_grid, and then Run, which sends the command through m_grid and so depends on Open.
class SymbolPropertiesTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        const std::string path = TempPath("props.wdp");
        // This engine serves to write the project file; the editor started below reads the project
        // back from disk and has a model document of its own, kept in m_model.
        CModelEngine engine;
        wd_gen::CProjectShape shape;
        shape.bSecondFormat = false;
        ASSERT_FALSE(wd_gen::WriteProjectFile(engine, path.c_str(), shape).IsFailure());
        ASSERT_TRUE(Start());
        m_project = dynamic_cast<CDesignDoc*>(m_app->OpenDocumentFile(path.c_str()));
        ASSERT_NE(m_project, nullptr);
        m_model = m_project->GetModelDocument();
        ASSERT_NE(m_model, nullptr);
    }

    // A symbol of n parts sharing one part list, with its second view when asked.
    CNamedList* MakeShared(const char* pszName, int nParts, bool bSecondView) {
        // The entries inserted at the end all refer to one string list, and the drawings hang on
        // that list. Parts therefore share their drawings, and a symbol of four parts with both
        // views has two drawings, not eight.
        CStatus status;
        auto* pSymbol = static_cast<CNamedList*>(m_model->CreateNamedList(status, pszName));
        auto* pList = static_cast<CStringListItem*>(m_model->CreateStringListItem(status, pszName));
        for (UINT nWord : {kFirstViewWord, kSecondViewWord}) {
            if (nWord == kSecondViewWord && !bSecondView)
                continue;
            // A drawing is called after the symbol and its view word, joined by a dot.
            auto* pDrawing = static_cast<CDrawing*>(
                m_model->CreateTitledDrawing(status, CString(pszName) + "." + Word(nWord)));
            pDrawing->SetBounds(status, 0, 0, 60, 40);
            pDrawing->AddSignal(status, "P1", 4, -10, 20, 0, 20, 1, -1);
            pList->AddDrawing(status, pDrawing);
        }
        // Suffixes depend on the index and the number of parts: index 0 is the part the tests call
        // A, index 1 is B.
        for (int i = 0; i < nParts; ++i)
            pSymbol->InsertEntry(CNamedListEditRecord::EntrySuffix(i, nParts, true), i, pList, status);
        m_model->TouchNamedListTree(status, pSymbol);
        // The symbol was made straight in the model, so the project's tree has to be rebuilt
        // before Line can find it.
        m_project->RebuildTree(FALSE);
        return pSymbol;
    }
    // Opens the symbol for the project and shows its grid.
    void Open(CNamedList* pSymbol) {
        // The record names the symbol together with its project; template 4006 takes it in the
        // place of a path and opens the symbol's document.
        CDesignCreateRecord record(m_model, m_project, nullptr, pSymbol);
        m_doc =
            dynamic_cast<CDesignTypeDoc*>(LookupTemplateById(4006)->OpenDocument(CDocOpenRequest(&record)));
        ASSERT_NE(m_doc, nullptr);
        POSITION pos = m_doc->GetFirstViewPosition();
        m_frame = dynamic_cast<CDesignTypeFrame*>(m_doc->GetNextView(pos)->GetParentFrame());
        ASSERT_NE(m_frame, nullptr);
        // The grid is the frame's extra view, while the frame itself is reached through the
        // document's first view. Showing it here means the tests work with the grid on screen.
        m_frame->ShowExtraView();
        m_grid = dynamic_cast<CGridView*>(m_frame->GetExtraView());
        ASSERT_NE(m_grid, nullptr);
    }
    // Runs the command; the dialog, once it shows, gets the edit and then the button.
    void Run(std::function<void(CNamedListDlg4058*)> edit, UINT nButton = IDOK) {
        // Queued before the command is sent, because SendMessage returns only when the handler has
        // finished, and the handler waits for the dialog. Queued afterwards, the edit would come
        // too late to answer it.
        WhenIdle([edit, nButton] {
            auto* pDialog = dynamic_cast<CNamedListDlg4058*>(CWnd::FromHandle(::GetActiveWindow()));
            ASSERT_NE(pDialog, nullptr) << "dialog 4058 is not the active window";
            // An empty function is allowed and means that the button is pressed without an edit.
            if (edit)
                edit(pDialog);
            pDialog->SendMessage(WM_COMMAND, nButton, 0);
        });
        m_grid->SendMessage(WM_COMMAND, ID_SYMBOL_PROPERTIES, 0);
    }
    // Index of the first tree node with exactly this text, or -1. An index holds only until the
    // next rebuild of the tree, so it is looked up again after a command.
    int Line(const char* text) const {
        for (int i = 0; i < m_project->GetCount(); ++i)
            if (m_project->GetNode(i)->GetText() == text)
                return i;
        return -1;
    }

    CDesignDoc* m_project = nullptr;
    CModelDocument* m_model = nullptr;
    // These three stay null until Open has run.
    CDesignTypeDoc* m_doc = nullptr;
    CDesignTypeFrame* m_frame = nullptr;
    CGridView* m_grid = nullptr;
};

TEST_F(SymbolPropertiesTest, FewerPartsWhileARemovedOneIsShownMakesTheFirstCurrentInTheSameView) {
    CNamedList* pSymbol = MakeShared("Q", 4, false);
    Open(pSymbol);
    CStatus status;
    // Index 2 is the third of four parts. Cutting the count to 2 keeps indexes 0 and 1, so the
    // part on show is one of those removed.
    ASSERT_TRUE(m_doc->SwitchToView(Word(kFirstViewWord), pSymbol->GetItem(2, status)));
    ASSERT_EQ(m_grid->GetCells().size(), 4u);
    Run([](CNamedListDlg4058* pDialog) { pDialog->SetDlgItemText(CNamedListDlg4058::kCountEdit, "2"); });
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
    ASSERT_EQ(pSymbol->GetCount(status), 2);
    EXPECT_EQ(m_doc->GetCurrentPart(), pSymbol->GetItem(0, status)) << "part A";
    EXPECT_EQ(m_doc->GetCurrentViewWord().CompareNoCase(Word(kFirstViewWord)), 0);
    EXPECT_EQ(m_grid->GetCells().size(), 2u) << "the grid is laid out again";
    // The current cell must follow the document to part A; the cells were made again, so it is
    // compared with the new first cell.
    EXPECT_EQ(m_grid->GetCurrentCell(), m_grid->GetCells()[0].get());
}

TEST_F(SymbolPropertiesTest, FewerPartsWhileAKeptOneIsShownKeepItCurrent) {
    CNamedList* pSymbol = MakeShared("K", 4, false);
    Open(pSymbol);
    CStatus status;
    // Index 1 is the last part that a count of 2 keeps, the nearest case to the one removed in the
    // test above.
    ASSERT_TRUE(m_doc->SwitchToView(Word(kFirstViewWord), pSymbol->GetItem(1, status)));
    Run([](CNamedListDlg4058* pDialog) { pDialog->SetDlgItemText(CNamedListDlg4058::kCountEdit, "2"); });
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
    ASSERT_EQ(pSymbol->GetCount(status), 2);
    EXPECT_EQ(m_doc->GetCurrentPart(), pSymbol->GetItem(1, status)) << "part B";
    ASSERT_EQ(m_grid->GetCells().size(), 2u);
    EXPECT_EQ(m_grid->GetCurrentCell(), m_grid->GetCells()[1].get());
}

TEST_F(SymbolPropertiesTest, TurningTheShownSecondViewOffShowsTheFirstViewOfThePart) {
    CNamedList* pSymbol = MakeShared("V", 2, true);
    Open(pSymbol);
    CStatus status;
    // The entry can be held across the command because the number of parts does not change; the
    // same pointer must still be current afterwards.
    CListEntry* pPart = pSymbol->GetItem(1, status);
    ASSERT_TRUE(m_doc->SwitchToView(Word(kSecondViewWord), pPart));
    Run([](CNamedListDlg4058* pDialog) {
        pDialog->CheckDlgButton(CNamedListDlg4058::kAlternateCheck, BST_UNCHECKED);
    });
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
    EXPECT_EQ(m_doc->GetCurrentPart(), pPart);
    EXPECT_EQ(m_doc->GetCurrentViewWord().CompareNoCase(Word(kFirstViewWord)), 0);
    // The drawing on show belonged to the view that was turned off, so the document must have
    // moved on to the first view's drawing and not be left without one.
    ASSERT_NE(m_doc->GetCurrentDrawing(), nullptr);
}

// The apply deletes the second view shown: what follows must not read it again.
TEST_F(SymbolPropertiesTest, FewerPartsAndNoSecondViewWhileARemovedPartsSecondViewIsShown) {
    CNamedList* pSymbol = MakeShared("W", 4, true);
    Open(pSymbol);
    CStatus status;
    ASSERT_TRUE(m_doc->SwitchToView(Word(kSecondViewWord), pSymbol->GetItem(2, status)));
    // Both edits go in with a single OK, so the current part and the drawing on show disappear in
    // the same apply. The document has to fall back twice, to part A and to the first view.
    Run([](CNamedListDlg4058* pDialog) {
        pDialog->SetDlgItemText(CNamedListDlg4058::kCountEdit, "2");
        pDialog->CheckDlgButton(CNamedListDlg4058::kAlternateCheck, BST_UNCHECKED);
    });
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
    ASSERT_EQ(pSymbol->GetCount(status), 2);
    EXPECT_EQ(m_doc->GetCurrentPart(), pSymbol->GetItem(0, status)) << "part A";
    ASSERT_NE(m_doc->GetCurrentDrawing(), nullptr);
    EXPECT_EQ(m_doc->GetCurrentViewWord().CompareNoCase(Word(kFirstViewWord)), 0);
    EXPECT_EQ(m_grid->GetCells().size(), 2u);
}

TEST_F(SymbolPropertiesTest, ANewReferringNameRebuildsTheTreeAndTheTitleButNoShape) {
    CNamedList* pSymbol = MakeShared("R", 2, false);
    CStatus status;
    auto* pContainer = dynamic_cast<CStoredItemContainer*>(
        m_model->LoadItemContainer(wd_gen::ProjectContainerName(0).c_str(), status));
    ASSERT_NE(pContainer, nullptr);
    CDrawingPage* pPage = pContainer->FindItem(wd_gen::ProjectSheetName(0, 0).c_str(), status);
    ASSERT_NE(pPage, nullptr);
    // A sheet is opened beforehand so that the test can tell whether rebuilding the tree closes
    // the project's sheets.
    CDocument* pSheet = m_project->OpenSheetDocument(pPage, nullptr);
    ASSERT_NE(pSheet, nullptr);
    Open(pSymbol);
    const int nLine = Line("R");
    ASSERT_GE(nLine, 0);
    // The old node's address is kept for comparison only and is not read after the command, since
    // the rebuild may have freed it.
    const CTreeNode* pBefore = m_project->GetNode(nLine);
    CBoxGroupShape* pShape = m_doc->GetCurrentShape();
    const CGridCell* pCell = m_grid->GetCells()[0].get();
    // The selection is a second witness beside the shape's address: shapes made anew would lose
    // it, as the next test shows.
    m_doc->OnEditSelectAll();
    const int nSelected = m_doc->GetSelectionCount();
    ASSERT_GT(nSelected, 0);
    // The alias is added to the dialog's record directly, not through a control; OK then applies
    // it with the rest of the record.
    Run([](CNamedListDlg4058* pDialog) { pDialog->GetRecord()->m_aliases.AddTail("RALIAS"); });
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
    const std::vector<CString> names = ReferringNames(pSymbol);
    EXPECT_NE(std::find(names.begin(), names.end(), CString("RALIAS")), names.end());
    const int nAfter = Line("R");
    ASSERT_GE(nAfter, 0);
    // The line keeps its text "R", so an equal text proves nothing; a different node behind it
    // shows the rebuild.
    EXPECT_NE(m_project->GetNode(nAfter), pBefore) << "the tree was built anew";
    // The project's sheets stay open.
    const CObArray& sheets = m_project->GetSheetDocuments();
    ASSERT_EQ(sheets.GetSize(), 1);
    EXPECT_EQ(sheets.GetAt(0), pSheet);
    EXPECT_EQ(m_doc->GetCurrentShape(), pShape) << "no shape was made again";
    EXPECT_EQ(m_doc->GetSelectionCount(), nSelected) << "what was selected stays selected";
    EXPECT_EQ(m_grid->GetCells()[0].get(), pCell) << "nor the grid";
}

// The shapes show the symbol's text: a new one makes them anew, which drops their selection.
TEST_F(SymbolPropertiesTest, ANewTextOfTheSymbolMakesItsShapesAnew) {
    CNamedList* pSymbol = MakeShared("T", 2, false);
    Open(pSymbol);
    m_doc->OnEditSelectAll();
    ASSERT_GT(m_doc->GetSelectionCount(), 0);
    Run([](CNamedListDlg4058* pDialog) {
        pDialog->SetDlgItemText(CNamedListDlg4058::kFirstTextEdit, "TNEW");
    });
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
    // The box called kFirstTextEdit sets the text that GetSecondText returns, so the two names
    // must not be matched by their numbers.
    EXPECT_EQ(pSymbol->GetSecondText(), CString("TNEW"));
    ASSERT_NE(m_doc->GetCurrentShape(), nullptr);
    // Zero selected with a current shape present means that the shapes were replaced, not merely
    // removed.
    EXPECT_EQ(m_doc->GetSelectionCount(), 0);
}

TEST_F(SymbolPropertiesTest, ARenameTakesTheSymbolInUnderItsNewNameAndRetitlesTheDocument) {
    CNamedList* pSymbol = MakeShared("OLD", 1, false);
    Open(pSymbol);
    Run([](CNamedListDlg4058* pDialog) { pDialog->SetDlgItemText(CNamedListDlg4058::kNameEdit, "NEW"); });
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
    CStatus status;
    EXPECT_EQ(pSymbol->GetName(status), CString("NEW"));
    // Looking the new name up must give the same object, which shows that the symbol was renamed
    // in place and not copied.
    EXPECT_EQ(m_model->LoadNamedList("NEW", status), pSymbol);
    // Find answers -1 when the text is missing; the title may hold more than the name, so it is
    // searched and not compared.
    EXPECT_NE(m_doc->GetTitle().Find("NEW"), -1) << m_doc->GetTitle().GetString();
    EXPECT_GE(Line("NEW"), 0);
    EXPECT_TRUE(m_doc->IsModified());
}

TEST_F(SymbolPropertiesTest, CancelChangesNothing) {
    CNamedList* pSymbol = MakeShared("C", 3, false);
    Open(pSymbol);
    CBoxGroupShape* pShape = m_doc->GetCurrentShape();
    const CString title = m_doc->GetTitle();
    // A count of 1 is typed before Cancel, so there is an edit to throw away; had it been applied,
    // two of the three parts would be gone.
    Run([](CNamedListDlg4058* pDialog) { pDialog->SetDlgItemText(CNamedListDlg4058::kCountEdit, "1"); },
        IDCANCEL);
    CStatus status;
    EXPECT_EQ(pSymbol->GetCount(status), 3);
    EXPECT_EQ(m_doc->GetCurrentShape(), pShape);
    EXPECT_EQ(m_doc->GetTitle(), title);
    EXPECT_EQ(m_grid->GetCells().size(), 3u);
}

TEST_F(SymbolPropertiesTest, ADoubleClickOutsideTheCellsRunsTheCommand) {
    CNamedList* pSymbol = MakeShared("DC", 1, false);
    Open(pSymbol);
    bool bShown = false;
    // The callback notes what it found and then cancels the dialog. Without the cancel the double
    // click below would not return, and the check after it would not be reached.
    WhenIdle([&bShown] {
        auto* pDialog = dynamic_cast<CNamedListDlg4058*>(CWnd::FromHandle(::GetActiveWindow()));
        bShown = pDialog != nullptr;
        if (pDialog != nullptr)
            pDialog->SendMessage(WM_COMMAND, IDCANCEL, 0);
    });
    // The point 2, 2 lies in the corner of the grid, outside its one cell; the message reaches the
    // view directly, without a real mouse.
    m_grid->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(2, 2));
    EXPECT_TRUE(bShown);
}

} // namespace
} // namespace wd::test
