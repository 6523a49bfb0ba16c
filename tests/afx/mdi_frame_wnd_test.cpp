// MDI frames and their children: the active child and whether it is maximized, a click that
// activates a child, the menu the frame shows for its active child or for none, the views told
// when their child comes and goes, the caption naming the active child's document, the popup that
// is the Window menu, the size a child is made at, the child active after one goes, and the numbers
// of a document's windows.
#include "platform/afx/core/afx_res.h"
#include "platform/afx/core/win_app.h"
#include "platform/afx/documents/doc_template.h"
#include "platform/afx/documents/document.h"
#include "platform/afx/frames/mdi_frame_wnd.h"
#include "platform/afx/views/view.h"
#include "platform/win/kernel/sync.h"
#include "resources/editor_ids.h"
#include "tests/afx/window_fixture.h"

#include <string_view>
#include <vector>

namespace wd::test {

class CNumberedDoc : public CDocument {
    DECLARE_DYNCREATE(CNumberedDoc)
};

class CNumberedView : public CView {
    DECLARE_DYNCREATE(CNumberedView)
public:
    void OnDraw(CDC*) override {}
};

IMPLEMENT_DYNCREATE(CNumberedDoc, CDocument)
IMPLEMENT_DYNCREATE(CNumberedView, CView)

namespace {

// Notes what it is told of its activation.
class CActivationLog : public CView {
public:
    std::vector<BOOL> m_told;
    void OnDraw(CDC*) override {}
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override {
        m_told.push_back(bActivate);
        CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
    }
};

class MdiFrameWndTest : public AfxFrameTest<CMDIFrameWnd> {
protected:
    CMDIChildWnd* NewChild(const RECT& rect = CFrameWnd::rectDefault) {
        auto* child = new CMDIChildWnd;
        EXPECT_TRUE(
            child->Create(nullptr, "child", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, rect, m_pFrame));
        m_pFrame->MDIActivate(child);
        return child;
    }
};

// An MDI frame whose menu cannot be loaded is not made, and says so; one whose menu loads is made
// with that menu as its default.
TEST_F(MdiFrameWndTest, AFrameIsLoadedOnlyWithItsMenuWhichBecomesItsDefault) {
    constexpr UINT kNoSuchMenu = 0x7FF3;
    CMDIFrameWnd frame;
    EXPECT_FALSE(frame.LoadFrame(kNoSuchMenu, WS_OVERLAPPEDWINDOW));
    EXPECT_EQ(frame.m_hWnd, nullptr);
    auto* loaded = new CMDIFrameWnd; // deletes itself with its window
    ASSERT_TRUE(loaded->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
    EXPECT_NE(loaded->m_hMenuDefault, nullptr);
    EXPECT_EQ(::GetMenu(loaded->m_hWnd), loaded->m_hMenuDefault);
    loaded->DestroyWindow();
}

// An MDI frame whose client window cannot be made is not made.
TEST_F(MdiFrameWndTest, AFrameWhoseClientCannotBeMadeIsNotMade) {
    static HHOOK s_hook = nullptr;
    s_hook = ::SetWindowsHookExA(
        WH_CBT,
        [](int nCode, WPARAM wParam, LPARAM lParam) -> LRESULT {
            if (nCode == HCBT_CREATEWND) {
                LPCSTR lpszClass = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs->lpszClass;
                if (!IS_INTRESOURCE(lpszClass) && std::string_view(lpszClass) == "MDICLIENT")
                    return 1; // refused
            }
            return ::CallNextHookEx(s_hook, nCode, wParam, lParam);
        },
        nullptr, ::GetCurrentThreadId());
    ASSERT_NE(s_hook, nullptr);
    auto* frame = new CMDIFrameWnd; // deletes itself with its window
    const BOOL bMade = frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW);
    ::UnhookWindowsHookEx(s_hook);
    EXPECT_FALSE(bMade);
    if (bMade)
        frame->DestroyWindow();
}

// The Window menu's arrangements are the frame's own commands: each is handled there.
TEST_F(MdiFrameWndTest, TheWindowArrangementsAreHandledByTheFrame) {
    NewChild();
    NewChild();
    for (UINT nID : {ID_WINDOW_CASCADE, ID_WINDOW_ARRANGE, ID_WINDOW_TILE_HORZ, ID_WINDOW_TILE_VERT})
        EXPECT_TRUE(m_pFrame->OnCmdMsg(nID, CN_COMMAND, nullptr, nullptr)) << nID;
}

// Ctrl+F6 goes to the next child and is taken by the frame, so that no window sees the key as well.
TEST_F(MdiFrameWndTest, ControlF6GoesToTheNextChildAndIsTaken) {
    CMDIChildWnd* first = NewChild();
    first->ActivateFrame(); // shown: the next child is a visible one
    CMDIChildWnd* second = NewChild();
    second->ActivateFrame();
    ASSERT_EQ(m_pFrame->MDIGetActive(), second);
    MSG msg{second->m_hWnd, WM_KEYDOWN, VK_F6, 0, 0, {}};
    Display().Key(VK_CONTROL, true);
    Pump();
    const BOOL bTaken = m_pFrame->PreTranslateMessage(&msg);
    Display().Key(VK_CONTROL, false);
    Pump();
    EXPECT_TRUE(bTaken);
    EXPECT_EQ(m_pFrame->MDIGetActive(), first);
    EXPECT_FALSE(m_pFrame->PreTranslateMessage(&msg)) << "without Ctrl, F6 is the window's";
    EXPECT_EQ(m_pFrame->MDIGetActive(), first);
}

TEST_F(MdiFrameWndTest, TheActiveChildIsReportedMaximizedWhenItIs) {
    NewChild();
    CMDIChildWnd* second = NewChild();
    BOOL maximized = TRUE;
    EXPECT_EQ(m_pFrame->MDIGetActive(&maximized), second);
    EXPECT_FALSE(maximized);
    second->MDIMaximize();
    EXPECT_EQ(m_pFrame->MDIGetActive(), second);
    EXPECT_EQ(m_pFrame->MDIGetActive(&maximized), second);
    EXPECT_TRUE(maximized);
}

TEST_F(MdiFrameWndTest, AChildFirstBroughtForwardShowsMaximizedLikeTheActiveOne) {
    CMDIChildWnd* first = NewChild();
    first->ActivateFrame();
    EXPECT_TRUE(first->IsWindowVisible());
    first->MDIMaximize();
    auto* second = new CMDIChildWnd; // deletes itself with its window
    ASSERT_TRUE(
        second->Create(nullptr, "second", WS_CHILD | WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, m_pFrame));
    ASSERT_FALSE(second->IsWindowVisible());
    second->ActivateFrame();
    EXPECT_TRUE(second->IsWindowVisible());
    BOOL maximized = FALSE;
    EXPECT_EQ(m_pFrame->MDIGetActive(&maximized), second);
    EXPECT_TRUE(maximized);
}

TEST_F(MdiFrameWndTest, AClickActivatesAChildThatIsNotActive) {
    CMDIChildWnd* first = NewChild();
    NewChild();
    first->SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(m_pFrame->m_hWnd),
                       MAKELPARAM(HTCLIENT, WM_LBUTTONDOWN));
    EXPECT_EQ(m_pFrame->MDIGetActive(), first);
}

TEST_F(MdiFrameWndTest, TheFrameShowsItsActiveChildsMenuOrElseItsOwn) {
    HMENU hDefault = ::CreateMenu();
    m_pFrame->m_hMenuDefault = hDefault; // the frame destroys its default menu
    m_pFrame->OnUpdateFrameMenu(nullptr);
    EXPECT_EQ(::GetMenu(m_pFrame->m_hWnd), hDefault);
    CMDIChildWnd* child = NewChild();
    HMENU hShared = ::CreateMenu();
    child->m_hMenuShared = hShared;
    m_pFrame->OnUpdateFrameMenu(nullptr);
    EXPECT_EQ(::GetMenu(m_pFrame->m_hWnd), hShared);
    HMENU hGiven = ::CreateMenu();
    m_pFrame->OnUpdateFrameMenu(hGiven);
    EXPECT_EQ(::GetMenu(m_pFrame->m_hWnd), hGiven) << "a menu given goes up in place of the child's";
    child->m_hMenuShared = nullptr;
    m_pFrame->OnUpdateFrameMenu(nullptr);
    EXPECT_EQ(::GetMenu(m_pFrame->m_hWnd), hDefault);
    ::DestroyMenu(hShared);
    ::DestroyMenu(hGiven);
}

TEST_F(MdiFrameWndTest, AChildsViewIsToldWhenItsChildGoesAndComesBack) {
    CMDIChildWnd* first = NewChild();
    auto* view = new CActivationLog; // deletes itself with its window
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), first,
                             AFX_IDW_PANE_FIRST));
    first->SetActiveView(view, FALSE);
    NewChild();
    ASSERT_FALSE(view->m_told.empty());
    EXPECT_FALSE(view->m_told.back());
    m_pFrame->MDIActivate(first);
    EXPECT_TRUE(view->m_told.back());
}

class CTitledDocument : public CDocument {
public:
    CTitledDocument() {
        m_bAutoDelete = FALSE;
        m_strTitle = "Alpha";
    }
};

TEST_F(MdiFrameWndTest, TheCaptionNamesTheActiveChildsDocumentAgainWhenTheChildIsResizedAndNoneWhenItGoes) {
    CTitledDocument document;
    m_pFrame->ModifyStyle(0, FWS_ADDTOTITLE);
    m_pFrame->SetTitle("App");
    CMDIChildWnd* child = NewChild();
    auto* view = new CActivationLog; // deletes itself with its window
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), child,
                             AFX_IDW_PANE_FIRST));
    document.AddView(view);
    child->SetActiveView(view, FALSE);
    m_pFrame->SetWindowText("App");
    child->SetWindowPos(nullptr, 0, 0, 200, 150, SWP_NOZORDER | SWP_NOMOVE);
    CString caption;
    m_pFrame->GetWindowText(caption);
    EXPECT_EQ(caption, "App - Alpha");
    child->DestroyWindow();
    Pump();
    m_pFrame->GetWindowText(caption);
    EXPECT_EQ(caption, "App") << "with no child left the caption names no document";
}

TEST_F(MdiFrameWndTest, TheCaptionNamesTheDocumentOfTheChildMadeActive) {
    CTitledDocument alpha, beta;
    beta.SetTitle("Beta");
    m_pFrame->ModifyStyle(0, FWS_ADDTOTITLE);
    m_pFrame->SetTitle("App");
    CMDIChildWnd* children[2];
    CTitledDocument* documents[2] = {&alpha, &beta};
    for (int i = 0; i < 2; ++i) {
        children[i] = NewChild();
        auto* view = new CActivationLog; // deletes itself with its window
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), children[i],
                                 AFX_IDW_PANE_FIRST));
        documents[i]->AddView(view);
        children[i]->SetActiveView(view, FALSE);
    }
    for (const auto& [child, expected] :
         {std::pair{children[0], "App - Alpha"}, std::pair{children[1], "App - Beta"}}) {
        m_pFrame->MDIActivate(child);
        CString caption;
        m_pFrame->GetWindowText(caption);
        EXPECT_EQ(caption, expected);
    }
    for (CMDIChildWnd* child : children)
        child->DestroyWindow(); // before their documents go
}

// A frame that makes no client window, so that it has no children to activate.
class CClientlessFrame : public CMDIFrameWnd {
public:
    BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext*) override { return TRUE; }
};

TEST_F(MdiFrameWndTest, AFrameWithoutAClientCaptionsItselfWithItsOwnTitle) {
    auto* frame = new CClientlessFrame; // deletes itself with its window
    ASSERT_TRUE(frame->Create(nullptr, "stale", WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, CRect(0, 0, 300, 200)));
    ASSERT_EQ(frame->m_hWndMDIClient, nullptr);
    frame->SetTitle("App");
    frame->OnUpdateFrameTitle(TRUE);
    CString caption;
    frame->GetWindowText(caption);
    EXPECT_EQ(caption, "App");
    frame->DestroyWindow();
}

TEST_F(MdiFrameWndTest, TheWindowMenuIsThePopupWithTheWindowCommandsOrElseTheOneBeforeTheLast) {
    const auto bar = [](std::vector<UINT> firstIds) {
        HMENU hBar = ::CreateMenu();
        for (UINT id : firstIds) {
            HMENU hPopup = ::CreatePopupMenu();
            ::AppendMenuA(hPopup, MF_STRING, id, "item");
            ::AppendMenuA(hBar, MF_POPUP, reinterpret_cast<UINT_PTR>(hPopup), "popup");
        }
        return hBar;
    };
    HMENU hWithWindow = bar({ID_FILE_NEW, ID_EDIT_COPY, ID_WINDOW_TILE_VERT});
    HMENU hWithout = bar({ID_FILE_NEW, ID_EDIT_COPY, ID_APP_ABOUT});
    HMENU hWindowFirst = bar({ID_WINDOW_TILE_VERT, ID_FILE_NEW, ID_APP_ABOUT});
    HMENU hTwo = bar({ID_FILE_NEW, ID_APP_ABOUT});
    HMENU hNewWindowFirst = bar({ID_WINDOW_NEW, ID_FILE_NEW, ID_APP_ABOUT});
    EXPECT_EQ(m_pFrame->GetWindowMenuPopup(hWithWindow), ::GetSubMenu(hWithWindow, 2));
    EXPECT_EQ(m_pFrame->GetWindowMenuPopup(hWithout), ::GetSubMenu(hWithout, 1));
    EXPECT_EQ(m_pFrame->GetWindowMenuPopup(hWindowFirst), ::GetSubMenu(hWindowFirst, 0));
    EXPECT_EQ(m_pFrame->GetWindowMenuPopup(hTwo), ::GetSubMenu(hTwo, 0));
    EXPECT_EQ(m_pFrame->GetWindowMenuPopup(hNewWindowFirst), ::GetSubMenu(hNewWindowFirst, 0));
    EXPECT_EQ(m_pFrame->GetWindowMenuPopup(nullptr), nullptr);
    for (HMENU hBar : {hWithWindow, hWithout, hWindowFirst, hTwo, hNewWindowFirst})
        ::DestroyMenu(hBar);
}

// Children at the default place cascade down from the client's corner; others stay where asked.
TEST_F(MdiFrameWndTest, OnlyTheDefaultRectangleGivesAChildTheDefaultSizeAndPlace) {
    const auto placeOf = [this](CMDIChildWnd* child) {
        CRect rect;
        child->GetWindowRect(&rect);
        ::MapWindowPoints(nullptr, m_pFrame->m_hWndMDIClient, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    };
    const CRect made = placeOf(NewChild(CRect(0, 0, 0, 0))); // as small as a frame can be
    const CRect standard = placeOf(NewChild());
    EXPECT_LT(made.Width(), standard.Width());
    EXPECT_LT(made.Height(), standard.Height());
    EXPECT_EQ(placeOf(NewChild(CRect(30, 20, 230, 170))).TopLeft(), CPoint(30, 20));
    // A rectangle that ends at the client's corner is a place of its own, not the default one.
    EXPECT_EQ(placeOf(NewChild(CRect(-200, -150, 0, 0))), CRect(-200, -150, 0, 0));
    const CRect next = placeOf(NewChild());
    EXPECT_GT(next.left, standard.left);
    EXPECT_EQ(next.left - standard.left, next.top - standard.top);
}

TEST_F(MdiFrameWndTest, AChildThatIsDestroyedSaysSoAndOneWithoutAWindowSaysNot) {
    CMDIChildWnd* child = NewChild();
    HWND hChild = child->m_hWnd;
    EXPECT_TRUE(child->DestroyWindow()); // the child deletes itself with its window
    EXPECT_FALSE(::IsWindow(hChild));
    CMDIChildWnd unmade;
    EXPECT_FALSE(unmade.DestroyWindow());
}

TEST_F(MdiFrameWndTest, ANewWindowOfADocumentNumbersItsWindowsFromOne) {
    CWinApp app;
    app.m_pMainWnd = m_pFrame;
    auto* pTemplate = new CMultiDocTemplate(0, RUNTIME_CLASS(CNumberedDoc), RUNTIME_CLASS(CMDIChildWnd),
                                            RUNTIME_CLASS(CNumberedView)); // the application's
    app.AddDocTemplate(pTemplate);
    CDocument* pDocument = pTemplate->OpenDocumentFile(nullptr);
    ASSERT_NE(pDocument, nullptr);
    CMDIChildWnd* first = m_pFrame->MDIGetActive();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->m_nWindow, -1) << "the document's only window";
    m_pFrame->SendMessage(WM_COMMAND, ID_WINDOW_NEW);
    CMDIChildWnd* second = m_pFrame->MDIGetActive();
    ASSERT_NE(second, first);
    EXPECT_EQ(first->m_nWindow, 1);
    EXPECT_EQ(second->m_nWindow, 2);
    const CString title = pDocument->GetTitle();
    ASSERT_FALSE(title.IsEmpty());
    CString caption;
    first->GetWindowText(caption);
    EXPECT_EQ(caption, title + ":1");
    second->DestroyWindow(); // deletes itself with its window
    first->GetWindowText(caption);
    EXPECT_EQ(caption, title) << "the only window again goes by the document's name alone";
    pDocument->OnCloseDocument();
    app.m_pMainWnd = nullptr;
}

TEST_F(MdiFrameWndTest, AChildDestroyedLeavesTheOtherOrNoneActive) {
    CMDIChildWnd* children[3];
    for (CMDIChildWnd*& child : children) {
        child = NewChild();
        child->ActivateFrame(); // shown, and so one the client may activate
    }
    children[0]->DestroyWindow(); // not the active one
    EXPECT_EQ(m_pFrame->MDIGetActive(), children[2]);
    children[2]->DestroyWindow();
    EXPECT_EQ(m_pFrame->MDIGetActive(), children[1]);
    ::DestroyWindow(children[1]->m_hWnd); // past the client: the frame forgets it all the same
    EXPECT_EQ(m_pFrame->MDIGetActive(), nullptr);
}

} // namespace
} // namespace wd::test
