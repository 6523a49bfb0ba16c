// The view: the splitter it shares scroll bars with, the focus and active view it takes when
// activated or clicked, the background it erases to, the drops a plain view refuses, and the
// commands it takes before its document and the rest of the route.
#include "platform/afx/core/win_app.h"
#include "platform/afx/documents/create_context.h"
#include "platform/afx/documents/document.h"
#include "platform/afx/frames/frame_wnd.h"
#include "platform/afx/frames/splitter_wnd.h"
#include "platform/afx/views/view.h"
#include "tests/afx/window_fixture.h"

#include <vector>

namespace wd::test {

// Runs CView against real windows: each test puts views into a frame, a splitter or a plain
// window, sends a message or calls a handler directly, then checks focus, active view, pixels or
// counters. The pane class draws nothing, so what the tests see comes from CView itself. The
// frame's reply to a click is set by the test, and the last test sends commands through the frame
// to a view, a document and an application that record what reaches them. Views live on the heap
// and go with their windows, while splitters, edit controls and documents are locals.
class CViewTestPane : public CView {
    DECLARE_DYNCREATE(CViewTestPane)
public:
    void OnDraw(CDC*) override {}
};

IMPLEMENT_DYNCREATE(CViewTestPane, CView)

namespace {

// A frame that answers a click on its views as the test says.
class CAnsweringFrame : public CFrameWnd {
public:
    LRESULT m_mouseActivate = MA_ACTIVATE;
    // Replies before CFrameWnd sees the message, so the answer under test does not depend on the
    // frame's own handling.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_MOUSEACTIVATE)
            return m_mouseActivate;
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

class ViewTest : public AfxFrameTest<CAnsweringFrame> {
protected:
    // Failure is reported with EXPECT because the fatal ASSERT macros cannot be used in a function
    // that returns a value.
    CView* NewView(CWnd* pParent, UINT nID) {
        auto* pView = new CViewTestPane;
        EXPECT_TRUE(
            pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), pParent, nID));
        return pView;
    }
};

TEST_F(ViewTest, AViewHasASplitterWhenItIsSplitOrAskedInAnyState) {
    EXPECT_EQ(CView::GetParentSplitter(NewView(m_pFrame, 1), TRUE), nullptr);
    CCreateContext context;
    // With one column only the TRUE query finds the splitter; with two, both queries do.
    for (int nCols : {1, 2}) {
        SCOPED_TRACE(nCols);
        CSplitterWnd splitter;
        ASSERT_TRUE(splitter.CreateStatic(m_pFrame, 1, nCols));
        for (int col = 0; col < nCols; ++col)
            ASSERT_TRUE(splitter.CreateView(0, col, RUNTIME_CLASS(CViewTestPane), CSize(50, 50), &context));
        CWnd* pPane = splitter.GetPane(0, 0);
        EXPECT_EQ(CView::GetParentSplitter(pPane, TRUE), &splitter);
        EXPECT_EQ(CView::GetParentSplitter(pPane, FALSE), nCols == 2 ? &splitter : nullptr);
        // Destroyed while the splitter object is still whole, before its destructors run.
        splitter.DestroyWindow();
    }
}

TEST_F(ViewTest, TheOnePaneOfAStaticSplitterScrollsWithItsBars) {
    CSplitterWnd splitter;
    ASSERT_TRUE(splitter.CreateStatic(m_pFrame, 1, 1, WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL));
    CCreateContext context;
    ASSERT_TRUE(splitter.CreateView(0, 0, RUNTIME_CLASS(CViewTestPane), CSize(50, 50), &context));
    auto* pPane = static_cast<CView*>(splitter.GetPane(0, 0));
    for (int nBar : {SB_HORZ, SB_VERT}) {
        // Checked first, since two null results would pass the comparison below.
        EXPECT_NE(pPane->GetScrollBarCtrl(nBar), nullptr) << nBar;
        EXPECT_EQ(pPane->GetScrollBarCtrl(nBar), splitter.GetScrollBarCtrlOf(pPane, nBar)) << nBar;
    }
    splitter.DestroyWindow();
}

TEST_F(ViewTest, OnlyTheViewBeingActivatedTakesTheFocus) {
    CView* pView = NewView(m_pFrame, 1);
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, CRect(0, 200, 100, 220), m_pFrame, 2));
    // With the frame active from the start, focus that stays put below is down to the arguments
    // passed, not to an inactive window.
    ASSERT_EQ(::GetActiveWindow(), m_pFrame->m_hWnd);
    edit.SetFocus();
    pView->OnActivateView(FALSE, pView, pView); // its frame's activation went elsewhere
    EXPECT_EQ(::GetFocus(), edit.m_hWnd);
    pView->OnActivateView(TRUE, nullptr, pView); // another view is activated
    EXPECT_EQ(::GetFocus(), edit.m_hWnd);
    // The two calls above each miss one condition: the flag was FALSE, or the activated view was
    // another. Here both hold, so the focus moves.
    pView->OnActivateView(TRUE, pView, nullptr);
    EXPECT_EQ(::GetFocus(), pView->m_hWnd);
    edit.DestroyWindow();
}

TEST_F(ViewTest, AClickMakesAViewActiveUnlessItsFrameSaysNotToActivate) {
    const LRESULT answers[] = {MA_ACTIVATE, MA_ACTIVATEANDEAT, MA_NOACTIVATE, MA_NOACTIVATEANDEAT};
    for (LRESULT answer : answers) {
        SCOPED_TRACE(answer);
        CView* pFirst = NewView(m_pFrame, 1);
        CView* pSecond = NewView(m_pFrame, 2);
        m_pFrame->SetActiveView(pFirst);
        m_pFrame->m_mouseActivate = answer;
        // The low word holds the hit-test code and the high word the mouse message. The frame's
        // answer must come back unchanged, even when the view makes itself active.
        EXPECT_EQ(pSecond->SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(m_pFrame->m_hWnd),
                                       MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)),
                  answer);
        // The two EANDEAT answers differ from their partners only in discarding the click, so they
        // count the same for activation.
        bool activates = answer == MA_ACTIVATE || answer == MA_ACTIVATEANDEAT;
        EXPECT_EQ(m_pFrame->GetActiveView(), activates ? pSecond : pFirst);
        pFirst->DestroyWindow();
        pSecond->DestroyWindow();
    }
    // A view outside any frame takes the click with no frame to tell.
    CWnd plain;
    ASSERT_TRUE(plain.CreateEx(0, AFX_WND, "plain", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 200, nullptr,
                               nullptr));
    CView* pLoose = NewView(&plain, 1);
    EXPECT_EQ(pLoose->SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(plain.m_hWnd),
                                  MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN)),
              MA_ACTIVATE);
    plain.DestroyWindow();
}

TEST_F(ViewTest, AViewErasesToTheWindowColour) {
    CView* pView = NewView(m_pFrame, 1);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    HBITMAP bitmap = ::CreateCompatibleBitmap(nullptr, 20, 20);
    HGDIOBJ old = ::SelectObject(dc.m_hDC, bitmap);
    // A nonzero result tells the sender that the background has been erased.
    EXPECT_NE(pView->SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.m_hDC)), 0);
    EXPECT_EQ(::GetPixel(dc.m_hDC, 10, 10), ::GetSysColor(COLOR_WINDOW));
    ::SelectObject(dc.m_hDC, old);
    ::DeleteObject(bitmap);
}

// Counts the erasings of its background.
using CErasingPane = CMessageCounter<CViewTestPane, WM_ERASEBKGND>;

TEST_F(ViewTest, AnUpdateOfItsDocumentRepaintsTheViewFromItsBackground) {
    auto* pView = new CErasingPane; // deletes itself with its window
    ASSERT_TRUE(pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), m_pFrame, 1));
    // Works off the paint still pending from creation, so that the count reset next covers only
    // the update.
    pView->UpdateWindow();
    pView->m_nCounted = 0;
    pView->OnUpdate(nullptr, 0, nullptr);
    // Sends the pending paint at once instead of leaving it to a message loop. One erasing shows
    // that OnUpdate invalidated the background too.
    pView->UpdateWindow();
    EXPECT_EQ(pView->m_nCounted, 1);
}

TEST_F(ViewTest, APlainViewRefusesWhatIsDraggedOntoItSelectsNothingAndDoesNotScroll) {
    CView* pView = NewView(m_pFrame, 1);
    EXPECT_FALSE(pView->IsSelected(nullptr));
    // The low byte is the horizontal scroll code and the high byte the vertical one, so this asks
    // for a line in both directions.
    EXPECT_FALSE(pView->OnScroll(MAKEWORD(SB_LINEDOWN, SB_LINEDOWN), 0, TRUE));
    EXPECT_FALSE(pView->OnScrollBy(CSize(0, 10), TRUE));
    // The data object is null in all three drag calls, so the refusal must come without reading
    // it.
    EXPECT_EQ(pView->OnDragEnter(nullptr, 0, CPoint(5, 5)), DROPEFFECT_NONE);
    EXPECT_EQ(pView->OnDragOver(nullptr, 0, CPoint(5, 5)), DROPEFFECT_NONE);
    EXPECT_FALSE(pView->OnDrop(nullptr, DROPEFFECT_COPY, CPoint(5, 5)));
}

constexpr UINT kViewCommand = 0x8131, kDocumentCommand = 0x8132, kOtherCommand = 0x8133;

// Handles one command itself.
class CCommandView : public CViewTestPane {
public:
    int m_nHandled = 0;
    void OnViewCommand() { ++m_nHandled; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCommandView, CViewTestPane)
ON_COMMAND(kViewCommand, OnViewCommand)
END_MESSAGE_MAP()

// Handles one command.
class CCommandDoc : public CDocument {
public:
    // The document is a local in the test; with automatic deletion on, losing its last view would
    // delete a stack object.
    CCommandDoc() { m_bAutoDelete = FALSE; }
    int m_nHandled = 0;
    void OnDocumentCommand() { ++m_nHandled; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CCommandDoc, CDocument)
ON_COMMAND(kDocumentCommand, OnDocumentCommand)
END_MESSAGE_MAP()

// Notes the commands that reach it; it handles one of them.
class CCommandApp : public CWinApp {
public:
    std::vector<UINT> m_commands;
    BOOL OnCmdMsg(UINT nID, int nCode, void*, AFX_CMDHANDLERINFO* pHandlerInfo) override {
        // A non-null pHandlerInfo only asks who would handle the command, and other codes include
        // menu updates; neither is a command carried out, so neither is noted.
        if (nCode == CN_COMMAND && !pHandlerInfo)
            m_commands.push_back(nID);
        return nCode == CN_COMMAND && nID == kOtherCommand;
    }
};

TEST_F(ViewTest, TheActiveViewTakesItsCommandsThenItsDocumentAndTheRestGoOn) {
    CCommandApp app;
    CCommandDoc document;
    auto* pView = new CCommandView; // deletes itself with its window
    ASSERT_TRUE(pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), m_pFrame, 1));
    // Links the view to the document, which is how a command the view does not handle gets there.
    document.AddView(pView);
    m_pFrame->SetActiveView(pView);
    // With a zero high word and no control handle, each message looks like a menu choice.
    for (UINT nID : {kViewCommand, kDocumentCommand, kOtherCommand})
        m_pFrame->SendMessage(WM_COMMAND, nID);
    EXPECT_EQ(pView->m_nHandled, 1);
    EXPECT_EQ(document.m_nHandled, 1);
    // 0x8131 stops at the view and 0x8132 at the document, so only 0x8133 gets as far as the
    // application.
    EXPECT_EQ(app.m_commands, std::vector<UINT>{kOtherCommand}) << "only the one neither handles";
    // The view goes while its document still exists, because a view detaches itself from its
    // document when destroyed.
    pView->DestroyWindow();
}

} // namespace
} // namespace wd::test
