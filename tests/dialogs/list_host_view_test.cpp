// The list host view: the child list made with the window and placed below the band by the first
// size, fonts made again without leaking, and the child gone with the window.
#include "dialogs/list_host_view.h"
#include "platform/afx/documents/create_context.h"
#include "platform/afx/documents/document.h"
#include "platform/afx/frames/frame_wnd.h"
#include "platform/win/gdi/object.h"
#include "tests/app/frame_fixture.h"

#include <memory>

namespace wd::test {
namespace {

class ListHostView : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        m_doc = std::make_unique<CDocument>();
        m_doc->m_bAutoDelete = FALSE;
        m_frame = std::make_unique<CFrameWnd>();
        ASSERT_TRUE(
            m_frame->Create(nullptr, "List", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
    }
    void TearDown() override {
        m_frame.reset();
        m_doc.reset();
        FrameTest::TearDown();
    }
    CListHostView* MakeView() {
        CCreateContext context;
        context.m_pCurrentDoc = m_doc.get();
        context.m_pNewViewClass = RUNTIME_CLASS(CListHostView);
        return static_cast<CListHostView*>(m_frame->CreateView(&context));
    }
    static CRect ListRect(CListHostView* pView) {
        CRect rect;
        pView->GetList()->GetWindowRect(&rect);
        pView->ScreenToClient(&rect);
        return rect;
    }

    std::unique_ptr<CDocument> m_doc;
    std::unique_ptr<CFrameWnd> m_frame;
};

TEST_F(ListHostView, TheListLiesBelowTheBandWithItsBorderOutsideTheView) {
    CListHostView* pView = MakeView();
    ASSERT_NE(pView, nullptr);
    ASSERT_NE(pView->GetList(), nullptr);
    EXPECT_EQ(pView->GetList()->GetDlgCtrlID(), static_cast<int>(CListHostView::kDefaultChildId));
    const int bx = ::GetSystemMetrics(SM_CXBORDER), by = ::GetSystemMetrics(SM_CYBORDER);
    pView->MoveWindow(0, 0, 300, 200);
    CRect client;
    pView->GetClientRect(&client);
    EXPECT_EQ(ListRect(pView), CRect(-bx, 30 - by, client.right + bx, client.bottom + by));
    EXPECT_TRUE(pView->GetList()->GetStyle() & LBS_SORT);
    EXPECT_TRUE(pView->GetList()->GetStyle() & LBS_EXTENDEDSEL);
}

TEST_F(ListHostView, FontsMadeAgainReplaceTheEarlierOnes) {
    // The view's fonts through pointers to its members: the view is no Probe.
    struct Probe : CListHostView {
        static std::pair<HGDIOBJ, HGDIOBJ> Fonts(const CListHostView* pView) {
            return {(pView->*&Probe::m_viewFont).m_hObject, (pView->*&Probe::m_listFont).m_hObject};
        }
    };
    CListHostView* pView = MakeView();
    ASSERT_NE(pView, nullptr);
    const auto before = Probe::Fonts(pView);
    ASSERT_NE(before.first, nullptr);
    ASSERT_NE(before.second, nullptr);
    pView->CreateFonts();
    const auto after = Probe::Fonts(pView);
    // Each earlier font is deleted, unless one of the new ones took its handle again.
    for (HGDIOBJ hOld : {before.first, before.second})
        EXPECT_TRUE(::GetObjectType(hOld) == 0 || hOld == after.first || hOld == after.second);
    EXPECT_NE(after.first, after.second);
}

} // namespace
} // namespace wd::test
