// The sheet frame in the running editor, on a generated project: a sheet without zones shows no
// rulers; the project's switches bring the item views or the sheet's own views, each once; a frame
// showing its item views puts the sheet's palette away while it is active, and the palette comes
// back with the next sheet that shows its own views.
#include "app/palette_doc_template.h"
#include "dbcore/model_engine.h"
#include "documents/design/design_doc.h"
#include "documents/sheet/sheet_doc.h"
#include "documents/tree/tree_node.h"
#include "platform/afx/frames/mdi_frame_wnd.h"
#include "platform/afx/views/view.h"
#include "resources/view_ids.h"
#include "tests/generator/project_generator.h"
#include "tests/views/command_state.h"
#include "tests/views/sheet_view_fixture.h"
#include "views/ruler_wnd.h"
#include "views/sheet_frame.h"
#include "views/sheet_item_view.h"
#include "views/sheet_view.h"

#include <string>
#include <vector>

namespace wd::test {
namespace {

class SheetFrameTest : public SheetViewTest {
protected:
    void SetUp() override {
        SheetViewTest::SetUp();
        const std::string path = TempPath("frames.wdp");
        CModelEngine engine;
        ASSERT_FALSE(wd_gen::WriteProjectFile(engine, path.c_str(), wd_gen::CProjectShape()).IsFailure());
        m_project = dynamic_cast<CDesignDoc*>(m_app->OpenDocumentFile(path.c_str()));
        ASSERT_NE(m_project, nullptr);
        const int nCore = Line("CORE");
        ASSERT_GE(nCore, 0);
        m_project->ExpandLine(m_project->GetNode(nCore), nCore, nullptr);
        Pump();
    }
    int Line(const CString& text) const {
        for (int i = 0; i < m_project->GetCount(); ++i)
            if (m_project->GetNode(i)->GetText() == text)
                return i;
        return -1;
    }
    // The sheet of the tree line opened in its own window, and that window.
    CSheetFrame* OpenFrame(const CString& name) {
        const int nCount = m_project->GetSheetDocumentCount();
        m_project->ActivateLine(0, Line(name), 0);
        Pump();
        if (m_project->GetSheetDocumentCount() != nCount + 1)
            return nullptr;
        auto* pSheet = dynamic_cast<CDocument*>(m_project->GetSheetDocument(nCount));
        if (pSheet == nullptr)
            return nullptr;
        POSITION position = pSheet->GetFirstViewPosition();
        CView* pView = position != nullptr ? pSheet->GetNextView(position) : nullptr;
        return pView != nullptr ? dynamic_cast<CSheetFrame*>(pView->GetParentFrame()) : nullptr;
    }
    void Activate(CSheetFrame* pFrame) {
        static_cast<CMDIFrameWnd*>(MainFrame())->MDIActivate(pFrame);
        Pump();
    }

    CDesignDoc* m_project = nullptr;
};

// A sheet without zones has no ruler strip: its view starts at the splitter's corner and both
// rulers stay hidden.
TEST_F(SheetFrameTest, ASheetWithoutZonesShowsItsViewWithoutRulers) {
    CSheetFrame* pFrame = OpenFrame("CORE_S1");
    ASSERT_NE(pFrame, nullptr);
    auto* pView = dynamic_cast<CSheetView*>(pFrame->GetActiveView());
    ASSERT_NE(pView, nullptr);
    ASSERT_EQ(pView->GetRulerStrip(), CSize(0, 0));
    CRect rect;
    pView->GetWindowRect(&rect);
    pView->GetParent()->ScreenToClient(&rect);
    EXPECT_EQ(rect.TopLeft(), CPoint(0, 0));
    for (int nOrientation : {0, 1}) {
        CRulerWnd* pRuler = pView->GetRuler(nOrientation);
        ASSERT_NE(pRuler, nullptr);
        EXPECT_FALSE(pRuler->IsWindowVisible()) << nOrientation;
    }
}

// The instance tree's switch shows the item views and leaves them as they are when they show;
// the container tree's brings back the sheet's own view that was active, and leaves it too. Only
// the splitter of the views shown is visible, and the Item Views command is checked while the item
// views show.
TEST_F(SheetFrameTest, EachTreesSwitchShowsItsViewsOnce) {
    CSheetFrame* pFrame = OpenFrame("CORE_S1");
    ASSERT_NE(pFrame, nullptr);
    CView* pSheetView = pFrame->GetActiveView();
    ASSERT_NE(dynamic_cast<CSheetView*>(pSheetView), nullptr);
    auto expectShown = [pFrame](BOOL bItems) {
        EXPECT_EQ(pFrame->GetMainSplitter().IsWindowVisible(), !bItems);
        EXPECT_EQ(pFrame->GetItemSplitter().IsWindowVisible(), bItems);
        EXPECT_EQ(StateOf(pFrame, ID_SHEET_ITEM_VIEWS).bChecked, bItems);
    };
    expectShown(FALSE);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        pFrame->RefreshIfNotLocked();
        EXPECT_EQ(pFrame->GetMode(), 1);
        EXPECT_NE(dynamic_cast<CSheetItemView*>(pFrame->GetActiveView()), nullptr);
        expectShown(TRUE);
    }
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        pFrame->EnsureMainViews();
        EXPECT_EQ(pFrame->GetMode(), 0);
        EXPECT_EQ(pFrame->GetActiveView(), pSheetView);
        expectShown(FALSE);
    }
}

// A frame resized while either set of views shows gives both splitters its whole client area.
TEST_F(SheetFrameTest, AResizedFrameGivesBothItsSplittersItsClientArea) {
    CSheetFrame* pFrame = OpenFrame("CORE_S1");
    ASSERT_NE(pFrame, nullptr);
    CWnd* pMain = pFrame->GetActiveView()->GetParent();
    pFrame->RefreshIfNotLocked();
    ASSERT_EQ(pFrame->GetMode(), 1);
    CWnd* pItems = pFrame->GetActiveView()->GetParent();
    ASSERT_NE(pItems, pMain);
    CRect frame;
    pFrame->GetWindowRect(&frame);
    for (const int nGrow : {60, -30}) {
        SCOPED_TRACE(nGrow);
        pFrame->SetWindowPos(nullptr, 0, 0, frame.Width() + nGrow, frame.Height() + nGrow,
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        Pump();
        CRect client;
        pFrame->GetClientRect(&client);
        for (CWnd* pSplitter : {pMain, pItems}) {
            CRect rect;
            pSplitter->GetWindowRect(&rect);
            pFrame->ScreenToClient(&rect);
            EXPECT_EQ(rect, client);
        }
        pFrame->EnsureMainViews();
    }
}

TEST_F(SheetFrameTest, TheItemViewsPutThePaletteAwayUntilASheetShowsItsOwnViewsAgain) {
    CSheetFrame* pItems = OpenFrame("CORE_S1");
    ASSERT_NE(pItems, nullptr);
    auto* pTemplate = dynamic_cast<CPaletteDocTemplate*>(pItems->GetActiveDocument()->GetDocTemplate());
    ASSERT_NE(pTemplate, nullptr);
    pItems->SendMessage(WM_COMMAND, ID_SHEET_ITEM_VIEWS, 0);
    ASSERT_EQ(pItems->GetMode(), 1);
    CSheetFrame* pSheet = OpenFrame("CORE_S2");
    ASSERT_NE(pSheet, nullptr);
    ASSERT_EQ(pSheet->GetMode(), 0);
    EXPECT_TRUE(pTemplate->IsPaletteVisible());
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        Activate(pItems);
        EXPECT_FALSE(pTemplate->IsPaletteVisible()) << "the item views";
        Activate(pSheet);
        EXPECT_TRUE(pTemplate->IsPaletteVisible()) << "the sheet's own views";
    }
}

} // namespace
} // namespace wd::test
