// The design tree in the running editor: a generated first-family project opened into its
// two-pane frame, Enter on a container's line opening it and on a sheet's line opening the sheet
// in template 4003 once, the container kept open while its sheet is, and a screenshot of the tree
// pane, and the status bar counting several selected lines.
#include "app/child_frames.h"
#include "app/main_frame.h"
#include "app/palette_doc_template.h"
#include "app/progress.h"
#include "dialogs/progress_dialog.h"
#include "documents/design/design_doc.h"
#include "documents/sheet/sheet_doc.h"
#include "documents/tree/design_tree_view.h"
#include "documents/tree/tree_node.h"
#include "elements/pages/drawing_page.h"
#include "platform/afx/frames/frame_wnd.h"
#include "platform/win/user/paint.h"
#include "tests/app/editor_fixture.h"
#include "tests/generator/project_generator.h"

#include <string>
#include <vector>

namespace wd::test {
namespace {

class DesignTreeProjectTest : public EditorTest {
protected:
    void Pump() {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
    // Selects the line alone and presses Enter in the tree pane.
    void EnterOn(CDesignDoc* pProject, CDesignTreeView* pView, int nLine) {
        pProject->ClearSelection();
        pProject->SelectRange(nLine, kBeforeFirst, kAfterLast);
        pView->SetFocus();
        Key(VK_RETURN);
        Pump();
    }

    // Writes a generated project under the name, starts the editor and opens the project: its
    // document, its frame and the frame's tree pane.
    void OpenProject(const std::string& name) {
        const std::string path = TempPath(name);
        {
            CModelEngine engine;
            ASSERT_FALSE(wd_gen::WriteProjectFile(engine, path.c_str(), wd_gen::CProjectShape{}).IsFailure());
        }
        ASSERT_TRUE(Start());
        m_pProject = dynamic_cast<CDesignDoc*>(m_app->OpenDocumentFile(path.c_str()));
        ASSERT_NE(m_pProject, nullptr);
        POSITION position = m_pProject->GetFirstViewPosition();
        m_pFrame = dynamic_cast<CTwoPaneFrame*>(m_pProject->GetNextView(position)->GetParentFrame());
        ASSERT_NE(m_pFrame, nullptr);
        m_pView = dynamic_cast<CDesignTreeView*>(m_pFrame->GetTreePane());
        ASSERT_NE(m_pView, nullptr);
        Pump();
    }

    CDesignDoc* m_pProject = nullptr;
    CTwoPaneFrame* m_pFrame = nullptr;
    CDesignTreeView* m_pView = nullptr;
};

TEST_F(DesignTreeProjectTest, EnterOpensAContainerAndThenItsSheetInTheSheetTemplate) {
    ASSERT_NO_FATAL_FAILURE(OpenProject("tree.wdp"));
    CDesignDoc* pProject = m_pProject;
    CTwoPaneFrame* pFrame = m_pFrame;
    CDesignTreeView* pView = m_pView;
    ASSERT_GE(pProject->GetCount(), 3);
    EXPECT_EQ(pProject->GetNode(0)->GetText(), "CORE");
    EXPECT_EQ(pProject->GetNode(0)->GetType(), kNodeOwnContainer);
    EXPECT_TRUE(pProject->GetNode(pProject->GetCount() - 1)->IsLibraryRoot());

    EnterOn(pProject, pView, 0);
    ASSERT_TRUE(pProject->GetNode(1)->IsItemNode()) << "Enter opened the container";
    EXPECT_EQ(pProject->GetNode(0)->GetType(), kNodeOwnContainerOpen);
    EXPECT_EQ(pProject->GetNode(2)->GetText(), "CORE_S2");

    EnterOn(pProject, pView, 2);
    ASSERT_EQ(pProject->GetSheetDocumentCount(), 1);
    auto* pSheet = dynamic_cast<CSheetDoc*>(pProject->GetSheetDocument(0));
    ASSERT_NE(pSheet, nullptr);
    EXPECT_EQ(pSheet->GetDocTemplate(), LookupTemplateById(4003));
    EXPECT_EQ(pProject->GetUseCount(pSheet->GetPage()), 1);
    EXPECT_EQ(pSheet->GetPage(), pProject->GetNode(2)->GetCachedObject());
    EnterOn(pProject, pView, 2);
    EXPECT_EQ(pProject->GetSheetDocumentCount(), 1) << "the same sheet again: the same document";
    EXPECT_EQ(pProject->GetUseCount(pSheet->GetPage()), 1);

    // While the sheet is open its container stays open; closed, Enter closes the container.
    EnterOn(pProject, pView, 0);
    EXPECT_TRUE(pProject->GetNode(1)->IsItemNode());
    // Also when only another of its items is loaded: the container shows an open sheet.
    pProject->RebuildTree(FALSE);
    ASSERT_TRUE(pProject->ExpandLine(pProject->GetNode(0), 0, nullptr));
    pProject->GetNode(1)->GetObject();
    EnterOn(pProject, pView, 0);
    EXPECT_TRUE(pProject->GetNode(1)->IsItemNode());
    EnterOn(pProject, pView, 2);

    // The tree pane as the user sees it, with the sheet's line selected.
    pFrame->ActivateFrame(-1);
    pProject->UpdateAllViews(nullptr, 0, nullptr);
    Pump();
    RECT rect;
    ::GetWindowRect(pView->m_hWnd, &rect);
    const std::string shot = std::string(WD_TEST_OUTPUT_DIR) + "/design-tree-pane.png";
    EXPECT_TRUE(Display().SavePng(Display().WindowAt(POINT{rect.left + 5, rect.top + 5}), shot));

    pSheet->OnCloseDocument();
    Pump();
    EnterOn(pProject, pView, 0);
    EXPECT_FALSE(pProject->GetNode(1)->IsItemNode()) << "nothing shown: the container closes";
}

// The main frame's first status pane counts the tree's selected lines when there are several, and
// is cleared for one.
TEST_F(DesignTreeProjectTest, TheStatusBarCountsSeveralSelectedLines) {
    ASSERT_NO_FATAL_FAILURE(OpenProject("count.wdp"));
    CDesignDoc* pProject = m_pProject;
    CDesignTreeView* pView = m_pView;
    auto* pMain = dynamic_cast<CMainFrameBase*>(MainFrame());
    ASSERT_NE(pMain, nullptr);
    ASSERT_GE(pProject->GetCount(), 2);
    CPaneStatusBar& bar = pMain->GetStatusBar();
    ASSERT_NE(bar.m_hWnd, nullptr);
    // Wide enough for the first pane to have width beside the fixed one.
    pMain->MoveWindow(0, 0, 1000, 600);
    pMain->RecalcLayout();

    pProject->ClearSelection();
    pProject->SelectRange(0, kBeforeFirst, kAfterLast);
    pProject->SelectRange(1, kBeforeFirst, kAfterLast);
    ::ValidateRect(bar.m_hWnd, nullptr);
    pView->ShowSelectionCount();
    EXPECT_EQ(bar.GetPaneText(0), CString("2 lines selected"));
    EXPECT_TRUE(::GetUpdateRect(bar.m_hWnd, nullptr, FALSE)) << "the pane is painted again with the count";
    pProject->ClearSelection();
    pProject->SelectRange(1, kBeforeFirst, kAfterLast);
    pView->ShowSelectionCount();
    EXPECT_EQ(bar.GetPaneText(0), CString(""));
}

// A long open shows the progress window while the tree is made (here at once, with no delay), and
// closes it; Cancel in it closes the design again, with no box, and the file opens afterwards.
TEST_F(DesignTreeProjectTest, AnOpenShowsItsProgressAndCancelThereClosesTheDesign) {
    const std::string path = TempPath("progress.wdp");
    {
        CModelEngine engine;
        ASSERT_FALSE(wd_gen::WriteProjectFile(engine, path.c_str(), wd_gen::CProjectShape{}).IsFailure());
    }
    ASSERT_TRUE(Start());
    struct CDelay {
        DWORD dwOld = CDelayedProgress::SetDelay(0);
        ~CDelay() { CDelayedProgress::SetDelay(dwOld); }
    } delay;

    // An operation already under way: the open reports in its window, whose Cancel was pressed.
    BeginProgress("Outer", "Working");
    CProgressDialog* pWindow = GetProgressWindow();
    ASSERT_NE(pWindow, nullptr);
    ::PostMessageA(pWindow->m_hWnd, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(pWindow->m_hWnd, IDCANCEL)));
    EXPECT_EQ(m_app->OpenDocumentFile(path.c_str()), nullptr);
    EXPECT_EQ(GetProgressWindow(), nullptr);
    EndProgress();

    auto* pProject = dynamic_cast<CDesignDoc*>(m_app->OpenDocumentFile(path.c_str()));
    ASSERT_NE(pProject, nullptr) << "the cancelled open let the file go";
    EXPECT_GE(pProject->GetCount(), 3);
    EXPECT_EQ(GetProgressWindow(), nullptr) << "the open closed the window it showed";
}

} // namespace
} // namespace wd::test
