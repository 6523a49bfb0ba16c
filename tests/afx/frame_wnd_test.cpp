// Frames: a frame whose menu cannot be loaded is not made, the menu a frame shows and the
// submenus it updates, and an MDI child that has no MDI frame to live in.
#include "platform/afx/core/cmd_ui.h"
#include "platform/afx/documents/document.h"
#include "platform/afx/frames/frame_wnd.h"
#include "platform/afx/frames/mdi_frame_wnd.h"
#include "platform/afx/views/view.h"
#include "tests/afx/window_fixture.h"

#include <vector>

namespace wd::test {
namespace {

constexpr UINT kNoSuchMenu = 0x7FF3;

using FrameWndTest = AfxWindowTest;

TEST_F(FrameWndTest, AFrameWhoseMenuCannotBeLoadedIsNotMade) {
    CFrameWnd frame;
    EXPECT_FALSE(frame.Create(nullptr, "frame", WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, nullptr,
                              MAKEINTRESOURCEA(kNoSuchMenu)));
    EXPECT_EQ(frame.m_hWnd, nullptr);
}

TEST_F(FrameWndTest, AFrameShowsTheMenuItIsGivenOrElseItsDefault) {
    auto* frame = new CFrameWnd; // deletes itself with its window
    ASSERT_TRUE(frame->Create(nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
    HMENU hDefault = ::CreateMenu();
    HMENU hOther = ::CreateMenu();
    frame->m_hMenuDefault = hDefault; // the frame destroys its default menu
    frame->OnUpdateFrameMenu(hOther);
    EXPECT_EQ(::GetMenu(frame->m_hWnd), hOther);
    frame->OnUpdateFrameMenu(nullptr);
    EXPECT_EQ(::GetMenu(frame->m_hWnd), hDefault);
    ::DestroyMenu(hOther);
    frame->DestroyWindow();
}

// Notes the commands it is asked to update, and the submenu each update of command 201 is for.
class CUpdateLogFrame : public CFrameWnd {
public:
    std::vector<UINT> m_updated;
    std::vector<HMENU> m_subMenus;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO*) override {
        if (nCode == CN_UPDATE_COMMAND_UI)
            m_updated.push_back(nID);
        if (nCode != CN_UPDATE_COMMAND_UI || nID != 201)
            return FALSE;
        CMenu* pSub = static_cast<CCmdUI*>(pExtra)->m_pSubMenu;
        m_subMenus.push_back(pSub ? pSub->GetSafeHmenu() : nullptr);
        return TRUE;
    }
};

TEST_F(FrameWndTest, ASubmenuIsUpdatedWithTheCommandOfItsFirstItem) {
    auto* frame = new CUpdateLogFrame; // deletes itself with its window
    ASSERT_TRUE(frame->Create(nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
    HMENU hMenu = ::CreatePopupMenu();
    HMENU hSub = ::CreatePopupMenu();
    ::AppendMenuA(hSub, MF_STRING, 201, "First");
    ::AppendMenuA(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hSub), "Sub");
    // Submenus that start with a separator or with a submenu of their own have no command.
    HMENU hSeparated = ::CreatePopupMenu();
    ::AppendMenuA(hSeparated, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuA(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hSeparated), "Separated");
    HMENU hNested = ::CreatePopupMenu();
    ::AppendMenuA(hNested, MF_POPUP, reinterpret_cast<UINT_PTR>(::CreatePopupMenu()), "Inner");
    ::AppendMenuA(hMenu, MF_POPUP, reinterpret_cast<UINT_PTR>(hNested), "Nested");
    frame->OnInitMenuPopup(CMenu::FromHandle(hMenu), 0, FALSE);
    EXPECT_EQ(frame->m_subMenus, std::vector<HMENU>{hSub});
    EXPECT_EQ(frame->m_updated, std::vector<UINT>{201});
    ::DestroyMenu(hMenu);
    frame->DestroyWindow();
}

// Counts its layouts.
class CLayoutCountFrame : public CFrameWnd {
public:
    int m_nLayouts = 0;
    void RecalcLayout(BOOL bNotify = TRUE) override {
        ++m_nLayouts;
        CFrameWnd::RecalcLayout(bNotify);
    }
};

TEST_F(FrameWndTest, ALayoutAskedForIsDoneOnceAtTheNextIdleUpdate) {
    auto* frame = new CLayoutCountFrame; // deletes itself with its window
    ASSERT_TRUE(frame->Create(nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
    frame->RecalcLayout();
    frame->m_nLayouts = 0;
    frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_EQ(frame->m_nLayouts, 0) << "laid out already";
    frame->DelayRecalcLayout();
    frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_EQ(frame->m_nLayouts, 1);
    frame->DestroyWindow();
}

class CCountingView : public CView {
public:
    int m_nActivated = 0;
    void OnDraw(CDC*) override {}
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override {
        if (bActivate)
            ++m_nActivated;
        CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
    }
};

class CTitledDoc : public CDocument {
public:
    explicit CTitledDoc(const char* title) {
        m_bAutoDelete = FALSE;
        m_strTitle = title;
    }
};

// A frame with a view of each document; the first is active.
class FrameViewsTest : public FrameWndTest {
protected:
    void SetUp() override {
        FrameWndTest::SetUp();
        m_pFrame = new CFrameWnd; // frame and views delete themselves with their windows
        ASSERT_TRUE(
            m_pFrame->Create(nullptr, "App", WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, CRect(0, 0, 400, 300)));
        for (int i = 0; i < 2; ++i) {
            m_pViews[i] = new CCountingView;
            ASSERT_TRUE(m_pViews[i]->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100),
                                            m_pFrame, i == 0 ? AFX_IDW_PANE_FIRST : AFX_IDW_PANE_FIRST + 1));
            m_docs[i].AddView(m_pViews[i]);
        }
    }
    CString Caption() const {
        CString text;
        m_pFrame->GetWindowText(text);
        return text;
    }
    CTitledDoc m_docs[2]{CTitledDoc("Alpha"), CTitledDoc("Beta")};
    CFrameWnd* m_pFrame = nullptr;
    CCountingView* m_pViews[2] = {};
};

TEST_F(FrameViewsTest, TheFirstPaneBecomesTheActiveViewAndHearsItOnce) {
    m_pFrame->InitialUpdateFrame(nullptr, TRUE);
    EXPECT_EQ(m_pFrame->GetActiveView(), m_pViews[0]);
    EXPECT_EQ(m_pViews[0]->m_nActivated, 1);
    EXPECT_EQ(Caption(), "App - Alpha");
}

TEST_F(FrameViewsTest, TheCaptionFollowsTheActiveDocumentAtTheIdleUpdate) {
    m_pFrame->InitialUpdateFrame(nullptr, TRUE);
    m_pFrame->SetActiveView(m_pViews[1], FALSE);
    m_pFrame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_EQ(Caption(), "App - Beta");
}

// Notes whether it still has its views when it is closed.
class CCloseNotingDoc : public CDocument {
public:
    explicit CCloseNotingDoc(bool* pHadViews) : m_pHadViews(pHadViews) {}
    void OnCloseDocument() override {
        *m_pHadViews = GetFirstViewPosition() != nullptr;
        CDocument::OnCloseDocument();
    }
    bool* m_pHadViews;
};

TEST_F(FrameWndTest, ClosingTheLastFrameOfADocumentClosesTheDocumentWhileItHasItsViews) {
    bool hadViews = false;
    auto* pDoc = new CCloseNotingDoc(&hadViews); // deletes itself when closed
    auto* frame = new CFrameWnd;                 // frame and view delete themselves with their windows
    ASSERT_TRUE(frame->Create(nullptr, "App", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
    auto* view = new CCountingView;
    ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), frame,
                             AFX_IDW_PANE_FIRST));
    pDoc->AddView(view);
    frame->SetActiveView(view);
    HWND hFrame = frame->m_hWnd;
    frame->SendMessage(WM_CLOSE);
    EXPECT_FALSE(::IsWindow(hFrame));
    EXPECT_TRUE(hadViews) << "the document is closed first, and takes its frame down";
}

TEST_F(FrameWndTest, AnMdiChildNeedsAnMdiFrameWithItsClientWindow) {
    CMDIFrameWnd noClient; // never made: it has no MDI client window
    CMDIChildWnd child;
    EXPECT_FALSE(child.Create(nullptr, "child", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                              CFrameWnd::rectDefault, &noClient));
    EXPECT_EQ(child.m_hWnd, nullptr);
}

} // namespace
} // namespace wd::test
