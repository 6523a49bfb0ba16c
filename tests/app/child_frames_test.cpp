// The child frames of palette templates: the palette shows while one of the template's frames is
// the active, visible child, stays up between two of them, and goes with a minimised frame or one
// of another template.
#include "app/bar_base.h"
#include "app/child_frames.h"
#include "app/doc_base.h"
#include "app/palette_doc_template.h"
#include "platform/afx/views/view.h"
#include "resources/editor_ids.h"
#include "tests/app/editor_fixture.h"
#include "tests/app/frame_fixture.h"

namespace wd::test {
namespace {

class CPaletteTestDoc : public CDocBase {
    // The template is handed its document, view and frame as CRuntimeClass pointers and makes the
    // objects from them, so each needs the DYNCREATE pair; DECLARE_DYNAMIC alone would leave it no
    // way to create one.
    DECLARE_DYNCREATE(CPaletteTestDoc)
};
IMPLEMENT_DYNCREATE(CPaletteTestDoc, CDocBase)

class CPaletteTestView : public CView {
    DECLARE_DYNCREATE(CPaletteTestView)
public:
    // CView leaves OnDraw pure, so without this empty body the class would stay abstract and could
    // not be created by name.
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CPaletteTestView, CView)

constexpr WORD kPaletteImages = 26093;

// A template whose palette is a button bar of its own; it counts how often the palette hides.
class CTestPaletteTemplate : public CPaletteDocTemplate {
public:
    // Both templates share the document, view and resource id; the frame class is what tells them
    // apart.
    explicit CTestPaletteTemplate(CRuntimeClass* pFrameClass)
        : CPaletteDocTemplate(IDR_LOGTYPE, RUNTIME_CLASS(CPaletteTestDoc), pFrameClass,
                              RUNTIME_CLASS(CPaletteTestView), FALSE) {}
    // The bar hangs on the main window and takes its pictures from kPaletteImages, so a template
    // may be asked for its palette once the program has started and the bitmap is registered.
    CWnd* CreatePaletteBar() override {
        auto* pBar = new CButtonBar;
        pBar->CreateBar(AfxGetMainWnd(), 10, 10, FALSE, FALSE);
        const UINT ids[] = {2126, 2131};
        pBar->SetButtons(kPaletteImages, ids, 2, 0);
        return pBar;
    }
};

class PaletteFrames : public EditorTest {
protected:
    // The bitmap is registered before a template can build its bar. AddDocTemplate hands both
    // templates to the application, which deletes them as MFC does, so the fixture holds plain
    // pointers and frees nothing.
    void SetUp() override {
        EditorTest::SetUp();
        RegisterTestBitmap(kPaletteImages, 32, 15, [](int, int) { return RGB(0, 0, 0); });
        ASSERT_TRUE(Start());
        m_pFirst = new CTestPaletteTemplate(RUNTIME_CLASS(CChildFrameBase));
        m_pSecond = new CTestPaletteTemplate(RUNTIME_CLASS(CSplitChildFrame));
        m_app->AddDocTemplate(m_pFirst);
        m_app->AddDocTemplate(m_pSecond);
    }
    // Goes from the new document to its first view and from there to the frame around it, which is
    // what the tests activate, minimise and compare.
    CFrameWnd* Open(CTestPaletteTemplate* pTemplate) {
        CDocument* pDoc = pTemplate->OpenDocument(CDocOpenRequest());
        EXPECT_NE(pDoc, nullptr);
        POSITION pos = pDoc->GetFirstViewPosition();
        return pDoc->GetNextView(pos)->GetParentFrame();
    }
    CMDIFrameWnd* Main() { return static_cast<CMDIFrameWnd*>(MainFrame()); }

    CTestPaletteTemplate* m_pFirst = nullptr;
    CTestPaletteTemplate* m_pSecond = nullptr;
};

TEST_F(PaletteFrames, ThePaletteShowsWithItsTemplatesFramesAndGoesWithAnotherTemplates) {
    CFrameWnd* pA1 = Open(m_pFirst);
    EXPECT_TRUE(m_pFirst->IsPaletteVisible());
    CFrameWnd* pA2 = Open(m_pFirst);
    EXPECT_TRUE(m_pFirst->IsPaletteVisible()) << "a second frame of the template keeps it";
    Main()->MDIActivate(pA1);
    EXPECT_TRUE(m_pFirst->IsPaletteVisible());
    // The extra object follows the activation back to the older frame's document; it does not stay
    // with the one opened last.
    EXPECT_EQ(m_pFirst->GetExtraObject(), pA1->GetActiveDocument());

    CFrameWnd* pB = Open(m_pSecond);
    EXPECT_FALSE(m_pFirst->IsPaletteVisible()) << "another template's frame hides it";
    EXPECT_TRUE(m_pSecond->IsPaletteVisible());
    ASSERT_NE(dynamic_cast<CSplitChildFrame*>(pB), nullptr);
    // AFX_IDW_PANE_FIRST is the id a frame's layout gives the remaining client area to; with
    // another id the splitter would not fill the frame.
    EXPECT_EQ(static_cast<CSplitChildFrame*>(pB)->m_wndSplitter.GetDlgCtrlID(), AFX_IDW_PANE_FIRST);

    // Goes straight from the second template's frame to one of the first's, so a single activation
    // must hide one palette and show the other.
    Main()->MDIActivate(pA2);
    EXPECT_TRUE(m_pFirst->IsPaletteVisible());
    EXPECT_FALSE(m_pSecond->IsPaletteVisible());
    // Minimised, the active frame takes its palette away; restored, it brings it back.
    pA2->ShowWindow(SW_MINIMIZE);
    EXPECT_FALSE(m_pFirst->IsPaletteVisible());
    pA2->ShowWindow(SW_RESTORE);
    // Minimising may leave another child active, so pA2 is activated explicitly before its palette
    // is expected back.
    Main()->MDIActivate(pA2);
    EXPECT_TRUE(m_pFirst->IsPaletteVisible());
}

TEST_F(PaletteFrames, ANewFrameOpensMaximisedWhileTheActiveOneIs) {
    CFrameWnd* pFirst = Open(m_pFirst);
    Main()->MDIMaximize(pFirst);
    BOOL maximised = FALSE;
    Main()->MDIGetActive(&maximised);
    ASSERT_TRUE(maximised);
    CFrameWnd* pSecond = Open(m_pSecond);
    // MDIGetActive answers twice here: it returns the new frame and refills the flag, which still
    // holds TRUE from the first call.
    EXPECT_EQ(Main()->MDIGetActive(&maximised), pSecond);
    EXPECT_TRUE(maximised);
    EXPECT_TRUE(pSecond->IsZoomed());
}

TEST_F(PaletteFrames, AFrameWithoutAPaletteTemplateShowsNoneAndTheFrameItReplacesHidesItsOwn) {
    Open(m_pFirst);
    ASSERT_TRUE(m_pFirst->IsPaletteVisible());
    // Built by hand without a template or a view, so there is no document or palette to find. The
    // frame deletes itself when its window is destroyed, hence the bare new and the MDIDestroy at
    // the end.
    auto* pFrame = new CChildFrameBase;
    ASSERT_TRUE(pFrame->Create(nullptr, "Plain", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                               CFrameWnd::rectDefault, Main()));
    EXPECT_EQ(pFrame->GetPaneDocument(), nullptr);
    EXPECT_EQ(pFrame->GetPaletteTemplate(), nullptr);
    Main()->MDIActivate(pFrame);
    EXPECT_FALSE(m_pFirst->IsPaletteVisible()) << "another window is active: the first hides its own";
    pFrame->MDIDestroy();
}

} // namespace
} // namespace wd::test
