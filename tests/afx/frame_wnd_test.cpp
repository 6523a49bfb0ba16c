// Frames: a frame whose menu cannot be loaded is not made, the menu a frame shows (and leaves to
// its owner when it goes), the menu items it updates and grays, the bar commands it takes and those
// it passes on to the application, files dropped on it, and an MDI child that has no MDI frame.
#include "platform/afx/bars/status_bar.h"
#include "platform/afx/core/afx_res.h"
#include "platform/afx/core/cmd_ui.h"
#include "platform/afx/core/win_app.h"
#include "platform/afx/documents/document.h"
#include "platform/afx/frames/frame_wnd.h"
#include "platform/afx/frames/mdi_frame_wnd.h"
#include "platform/afx/views/view.h"
#include "resources/editor_ids.h"
#include "tests/afx/window_fixture.h"

#include <algorithm>
#include <string>
#include <utility>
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

// A frame loaded from a resource is captioned with the resource's string up to its first line
// break: a main frame with its whole one-line string, a document's frame (whose string begins with
// a break) with none.
TEST_F(FrameWndTest, ALoadedFrameIsCaptionedWithItsStringUpToTheFirstLineBreak) {
    for (const auto& [nIDResource, caption] :
         {std::pair{IDR_MAINFRAME, "Wiredraw"}, std::pair{IDR_LOGTYPE, ""}}) {
        auto* frame = new CFrameWnd; // deletes itself with its window
        ASSERT_TRUE(frame->LoadFrame(nIDResource, WS_OVERLAPPEDWINDOW));
        CString text;
        frame->GetWindowText(text);
        EXPECT_EQ(text, CString(caption)) << nIDResource;
        frame->DestroyWindow();
    }
}

TEST_F(FrameWndTest, ALoadedFrameTakesTheAcceleratorsOfItsResourceUnlessItHasATable) {
    auto* loaded = new CFrameWnd; // deletes itself with its window
    ASSERT_TRUE(loaded->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
    EXPECT_NE(loaded->m_hAccelTable, nullptr);
    loaded->DestroyWindow();
    auto* given = new CFrameWnd;
    const HACCEL hGiven = ::LoadAcceleratorsA(AfxGetResourceHandle(), MAKEINTRESOURCEA(IDR_LOGTYPE));
    ASSERT_NE(hGiven, nullptr);
    given->m_hAccelTable = hGiven;
    ASSERT_TRUE(given->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
    EXPECT_EQ(given->m_hAccelTable, hGiven);
    given->DestroyWindow();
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

// Notes the commands it is asked to update, and the submenu each update of command 201 is for;
// the update of command 202 takes its item out of the menu.
class CUpdateLogFrame : public CFrameWnd {
public:
    std::vector<UINT> m_updated;
    std::vector<HMENU> m_subMenus;
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO*) override {
        if (nCode == CN_UPDATE_COMMAND_UI)
            m_updated.push_back(nID);
        if (nCode == CN_UPDATE_COMMAND_UI && nID == 202)
            return static_cast<CCmdUI*>(pExtra)->m_pMenu->DeleteMenu(202, MF_BYCOMMAND);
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

TEST_F(FrameWndTest, TheItemsAfterOneThatItsUpdateTookAwayAreUpdatedToo) {
    auto* frame = new CUpdateLogFrame; // deletes itself with its window
    ASSERT_TRUE(frame->Create(nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
    HMENU hMenu = ::CreatePopupMenu();
    for (const UINT nID : {200u, 202u, 203u, 204u})
        ::AppendMenuA(hMenu, MF_STRING, nID, "Item");
    frame->OnInitMenuPopup(CMenu::FromHandle(hMenu), 0, FALSE);
    EXPECT_EQ(frame->m_updated, (std::vector<UINT>{200, 202, 203, 204}));
    EXPECT_EQ(::GetMenuItemCount(hMenu), 3);
    ::DestroyMenu(hMenu);
    frame->DestroyWindow();
}

TEST_F(FrameWndTest, TheSystemMenuIsNotUpdated) {
    auto* frame = new CUpdateLogFrame; // deletes itself with its window
    ASSERT_TRUE(frame->Create(nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuA(hMenu, MF_STRING, 200, "Item");
    frame->OnInitMenuPopup(CMenu::FromHandle(hMenu), 0, TRUE);
    EXPECT_TRUE(frame->m_updated.empty());
    ::DestroyMenu(hMenu);
    frame->DestroyWindow();
}

// A menu item of each kind: a command with no handler, and a system command.
TEST_F(FrameWndTest, OnlyCommandsWithoutAHandlerAreGrayedAndOnlyWhileTheFrameAsksForIt) {
    auto* frame = new CFrameWnd; // deletes itself with its window
    ASSERT_TRUE(frame->Create(nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
    constexpr UINT kNoHandler = 300;
    HMENU hMenu = ::CreatePopupMenu();
    ::AppendMenuA(hMenu, MF_STRING, kNoHandler, "Nothing");
    ::AppendMenuA(hMenu, MF_STRING, SC_CLOSE, "Close");
    const auto grayed = [&](UINT nID) { return (::GetMenuState(hMenu, nID, MF_BYCOMMAND) & MF_GRAYED) != 0; };
    frame->OnInitMenuPopup(CMenu::FromHandle(hMenu), 0, FALSE);
    EXPECT_TRUE(grayed(kNoHandler));
    EXPECT_FALSE(grayed(SC_CLOSE)) << "system commands are left as they are";
    ::EnableMenuItem(hMenu, kNoHandler, MF_BYCOMMAND | MF_ENABLED);
    frame->m_bAutoMenuEnable = FALSE;
    frame->OnInitMenuPopup(CMenu::FromHandle(hMenu), 0, FALSE);
    EXPECT_FALSE(grayed(kNoHandler));
    ::DestroyMenu(hMenu);
    frame->DestroyWindow();
}

TEST_F(FrameWndTest, AMenuShownInPlaceOfTheDefaultOutlivesTheFrame) {
    auto* frame = new CFrameWnd; // deletes itself with its window
    ASSERT_TRUE(frame->Create(nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
    frame->m_hMenuDefault = ::CreateMenu(); // the frame destroys its default menu
    HMENU hShared = ::CreateMenu();
    frame->OnUpdateFrameMenu(hShared);
    frame->DestroyWindow();
    EXPECT_TRUE(::IsMenu(hShared));
    ::DestroyMenu(hShared);
    // Without a default menu, the menu a frame shows is its own: an update that names no menu
    // leaves it up, and it goes with the frame.
    frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
    HMENU hOwn = ::CreateMenu();
    ::SetMenu(frame->m_hWnd, hOwn);
    frame->OnUpdateFrameMenu(nullptr);
    EXPECT_EQ(::GetMenu(frame->m_hWnd), hOwn);
    frame->DestroyWindow();
    EXPECT_FALSE(::IsMenu(hOwn));
}

TEST_F(FrameWndTest, TheMessageBarIsTheStatusBarObjectWhereverItLies) {
    auto* frame = new CFrameWnd; // deletes itself with its window, and its children with it
    ASSERT_TRUE(frame->Create(nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
    // A window of the bar's number that no bar object owns is no message bar.
    HWND hPlain = ::CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, frame->m_hWnd,
                                    reinterpret_cast<HMENU>(AFX_IDW_STATUS_BAR), nullptr, nullptr);
    ASSERT_NE(hPlain, nullptr);
    EXPECT_EQ(frame->GetMessageBar(), nullptr);
    ::DestroyWindow(hPlain);
    CWnd holder;
    ASSERT_TRUE(holder.Create(nullptr, "holder", WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), frame, 1));
    CStatusBar bar;
    ASSERT_TRUE(bar.Create(&holder));
    EXPECT_EQ(frame->GetMessageBar(), &bar);
    frame->DestroyWindow();
}

// A command's prompt is its string up to the first line break (the rest is its tip).
TEST_F(FrameWndTest, ThePromptOfACommandIsItsStringUpToTheFirstLineBreak) {
    CFrameWnd frame;
    const std::pair<UINT, const char*> cases[] = {{ID_LOG_TOGGLE, "Shows or closes the message log"},
                                                  {IDR_LOGTYPE, ""},
                                                  {AFX_IDS_UNTITLED, "Untitled"}};
    for (const auto& [nID, prompt] : cases) {
        CString text;
        frame.GetMessageString(nID, text);
        EXPECT_STREQ(text, prompt) << nID;
    }
}

// A frame whose status bar has one pane, for its messages, after the first idle update.
CFrameWnd* NewFrameWithMessagePane(CStatusBar& bar) {
    auto* frame = new CFrameWnd; // deletes itself with its window
    EXPECT_TRUE(frame->Create(nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
    EXPECT_TRUE(bar.Create(frame));
    const UINT message[] = {ID_SEPARATOR};
    EXPECT_TRUE(bar.SetIndicators(message, 1));
    frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    return frame;
}

TEST_F(FrameWndTest, TheMessagePaneStartsWithTheIdleTextAndKeepsAPromptThroughTheIdleUpdates) {
    CStatusBar bar;
    CFrameWnd* frame = NewFrameWithMessagePane(bar);
    EXPECT_STREQ(bar.GetPaneText(0), "Ready");
    frame->SetMessageText(AFX_IDS_UNTITLED); // a prompt by its number, as a menu item's is shown
    frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_STREQ(bar.GetPaneText(0), "Untitled");
    frame->DestroyWindow();
}

// A menu's selected item shows its prompt; a submenu or a separator leaves the pane as it is.
TEST_F(FrameWndTest, ASelectedMenuItemShowsItsPromptButASubmenuOrSeparatorDoesNot) {
    CStatusBar bar;
    CFrameWnd* frame = NewFrameWithMessagePane(bar);
    for (const UINT nFlags : {UINT(MF_POPUP), UINT(MF_SEPARATOR)}) {
        frame->OnMenuSelect(ID_LOG_TOGGLE, nFlags, nullptr);
        EXPECT_STREQ(bar.GetPaneText(0), "Ready") << nFlags;
    }
    frame->OnMenuSelect(ID_LOG_TOGGLE, MF_STRING, nullptr);
    EXPECT_STREQ(bar.GetPaneText(0), "Shows or closes the message log");
    frame->OnMenuSelect(0, 0xFFFF, nullptr); // the menu closes
    EXPECT_STREQ(bar.GetPaneText(0), "Ready");
    frame->DestroyWindow();
}

// Counts the layouts its frame asks of it.
using CSizeParentCounter = CMessageCounter<CWnd, WM_SIZEPARENT>;

// The bars laid out are the children whose ids lie in the range, both ends included, and none
// when the frame only asks what room is left.
TEST_F(FrameWndTest, TheBarsLaidOutAreThoseInTheRangeBothEndsIncluded) {
    auto* frame = new CFrameWnd; // deletes itself with its window
    ASSERT_TRUE(frame->Create(nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
    CSizeParentCounter bar;
    ASSERT_TRUE(bar.Create(AFX_WND, "bar", WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), frame, 100));
    const struct {
        UINT nFirst, nLast;
        BOOL bQuery;
        int nAsked;
    } cases[] = {{100, 100, FALSE, 1},
                 {90, 100, FALSE, 1},
                 {101, 200, FALSE, 0},
                 {90, 99, FALSE, 0},
                 {100, 100, TRUE, 0}};
    for (const auto& c : cases) {
        bar.m_nCounted = 0;
        CRect room;
        frame->RepositionBars(c.nFirst, c.nLast, 0, c.bQuery, &room);
        EXPECT_EQ(bar.m_nCounted, c.nAsked) << c.nFirst << ".." << c.nLast << " query " << c.bQuery;
    }
    frame->DestroyWindow();
}

// Handles the commands it is given, notes each one that reaches it, and the files it is asked to
// open.
class CCommandLogApp : public CWinApp {
public:
    std::vector<UINT> m_handled, m_commands;
    std::vector<std::string> m_opened;
    BOOL OnCmdMsg(UINT nID, int nCode, void*, AFX_CMDHANDLERINFO* pHandlerInfo) override {
        if (nCode != CN_COMMAND || std::find(m_handled.begin(), m_handled.end(), nID) == m_handled.end())
            return FALSE;
        if (!pHandlerInfo)
            m_commands.push_back(nID);
        return TRUE;
    }
    CDocument* OpenDocumentFile(LPCSTR lpszFileName) override {
        m_opened.emplace_back(lpszFileName);
        return nullptr;
    }
};

class FrameCommandsTest : public AfxFrameTest<CFrameWnd> {
protected:
    CCommandLogApp m_app;
};

TEST_F(FrameCommandsTest, ABarCommandShowsOrHidesItsBarAndWithoutTheBarGoesOnToTheApplication) {
    m_app.m_handled = {ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR};
    CStatusBar bar;
    ASSERT_TRUE(bar.Create(m_pFrame));
    ASSERT_TRUE(bar.IsWindowVisible());
    m_pFrame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
    EXPECT_FALSE(bar.IsWindowVisible());
    m_pFrame->SendMessage(WM_COMMAND, ID_VIEW_STATUS_BAR);
    EXPECT_TRUE(bar.IsWindowVisible());
    m_pFrame->SendMessage(WM_COMMAND, ID_VIEW_TOOLBAR); // the frame has no tool bar
    EXPECT_EQ(m_app.m_commands, std::vector<UINT>{ID_VIEW_TOOLBAR});
}

// A key that goes down is looked up in the frame's accelerators; other messages are not.
TEST_F(FrameCommandsTest, AKeyGoingDownOnAnAcceleratorIsTakenAsItsCommand) {
    constexpr UINT kAccelCommand = 0x8124;
    m_app.m_handled = {kAccelCommand};
    ACCEL accel{FVIRTKEY, VK_F5, static_cast<WORD>(kAccelCommand)};
    m_pFrame->m_hAccelTable = ::CreateAcceleratorTable(&accel, 1); // the frame destroys it
    const std::pair<UINT, BOOL> messages[] = {
        {WM_KEYDOWN, TRUE}, {WM_SYSKEYDOWN, TRUE}, {WM_MOUSEMOVE, FALSE}};
    for (const auto& [message, bTaken] : messages) {
        MSG msg{m_pFrame->m_hWnd, message, VK_F5, 0, 0, {}};
        EXPECT_EQ(m_pFrame->PreTranslateMessage(&msg), bTaken) << message;
    }
    EXPECT_EQ(m_app.m_commands, (std::vector<UINT>{kAccelCommand, kAccelCommand}));
}

TEST_F(FrameCommandsTest, ACommandInAnMdiChildReachesTheApplicationOnce) {
    constexpr UINT kAppCommand = 0x8123;
    m_app.m_handled = {kAppCommand};
    auto* frame = new CMDIFrameWnd; // the frame and its child delete themselves with their windows
    ASSERT_TRUE(frame->Create(nullptr, "mdi", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
    auto* child = new CMDIChildWnd;
    ASSERT_TRUE(child->Create(nullptr, "child", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                              CFrameWnd::rectDefault, frame));
    frame->MDIActivate(child);
    frame->SendMessage(WM_COMMAND, kAppCommand);
    EXPECT_EQ(m_app.m_commands, std::vector<UINT>{kAppCommand});
    frame->DestroyWindow();
}

TEST_F(FrameCommandsTest, FilesDroppedOnTheFrameAreEachOpenedOnce) {
    ::DragAcceptFiles(m_pFrame->m_hWnd, TRUE);
    Display().DropFiles(POINT{200, 150}, {"/designs/a.wdp", "/designs/b.wdp"});
    Pump();
    EXPECT_EQ(m_app.m_opened, (std::vector<std::string>{"/designs/a.wdp", "/designs/b.wdp"}));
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
    int m_nDeactivated = 0;
    int m_nInitialUpdates = 0;
    void OnDraw(CDC*) override {}
    void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) override {
        ++(bActivate ? m_nActivated : m_nDeactivated);
        CView::OnActivateView(bActivate, pActivateView, pDeactiveView);
    }
    void OnInitialUpdate() override {
        ++m_nInitialUpdates;
        CView::OnInitialUpdate();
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

TEST_F(FrameViewsTest, AnotherActiveViewIsToldSoAndTheOneItReplacesIsToldItIsLeft) {
    m_pFrame->SetActiveView(m_pViews[0], FALSE);
    m_pFrame->SetActiveView(m_pViews[1]);
    EXPECT_EQ(m_pFrame->GetActiveView(), m_pViews[1]);
    EXPECT_EQ(m_pViews[1]->m_nActivated, 1);
    EXPECT_EQ(m_pViews[1]->m_nDeactivated, 0);
    EXPECT_EQ(m_pViews[0]->m_nDeactivated, 1);
    EXPECT_EQ(m_pViews[0]->m_nActivated, 0);
}

// Puts a view inside a plain window of its client area.
class CNestedViewFrame : public CFrameWnd {
public:
    CWnd m_holder;
    CCountingView* m_pView = nullptr;
    BOOL OnCreateClient(LPCREATESTRUCT, CCreateContext*) override {
        m_pView = new CCountingView; // deletes itself with its window
        return m_holder.Create(AFX_WND, "holder", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 200), this, 1) &&
               m_pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), &m_holder, 2);
    }
};

TEST_F(FrameWndTest, AFrameLoadedWithoutAContextUpdatesEveryViewWithinItOnce) {
    auto* frame = new CNestedViewFrame; // deletes itself with its window
    ASSERT_TRUE(frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW));
    EXPECT_EQ(frame->m_pView->m_nInitialUpdates, 1);
    frame->DestroyWindow();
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

TEST_F(FrameWndTest, ActivatingAHiddenFrameShowsItAsAsked) {
    auto* frame = new CFrameWnd; // deletes itself with its window
    ASSERT_TRUE(frame->Create(nullptr, "frame", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
    ASSERT_FALSE(frame->IsWindowVisible());
    frame->ActivateFrame(SW_SHOWMAXIMIZED);
    EXPECT_TRUE(frame->IsWindowVisible());
    EXPECT_TRUE(frame->IsZoomed());
    frame->DestroyWindow();
}

TEST_F(FrameWndTest, ClosingAFrameWithNoDocumentDestroysItMainOrNot) {
    CWinApp app;
    auto* frame = new CFrameWnd; // deletes itself with its window
    ASSERT_TRUE(frame->Create(nullptr, "other", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
    HWND hFrame = frame->m_hWnd;
    frame->SendMessage(WM_CLOSE);
    EXPECT_FALSE(::IsWindow(hFrame));

    frame = new CFrameWnd;
    ASSERT_TRUE(frame->Create(nullptr, "main", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 400, 300)));
    app.m_pMainWnd = frame;
    hFrame = frame->m_hWnd;
    frame->SendMessage(WM_CLOSE);
    EXPECT_FALSE(::IsWindow(hFrame));
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    Pump(); // the quit the main window's end posts
}

// A window's frame is found through plain child windows, and not past a top-level window that is
// no frame, even one the frame owns.
TEST_F(FrameWndTest, AWindowsFrameIsFoundThroughItsParentsUpToTheFirstTopLevelOne) {
    auto* frame = new CFrameWnd; // deletes itself with its window
    ASSERT_TRUE(frame->Create(nullptr, "frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200)));
    CWnd outer, inner, owned, ownedChild;
    ASSERT_TRUE(outer.Create(AFX_WND, "outer", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), frame, 1));
    ASSERT_TRUE(inner.Create(AFX_WND, "inner", WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), &outer, 2));
    EXPECT_EQ(inner.GetParentFrame(), frame);
    ASSERT_TRUE(
        owned.CreateEx(0, AFX_WND, "owned", WS_POPUP | WS_VISIBLE, 0, 0, 80, 80, frame->m_hWnd, nullptr));
    ASSERT_TRUE(ownedChild.Create(AFX_WND, "child", WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), &owned, 3));
    EXPECT_EQ(ownedChild.GetParentFrame(), nullptr);
    owned.DestroyWindow();
    frame->DestroyWindow();
}

TEST_F(FrameWndTest, TheTopLevelFrameIsTheOutermostFrameAroundAWindow) {
    auto* outer = new CFrameWnd; // frames delete themselves with their windows
    ASSERT_TRUE(outer->Create(nullptr, "outer", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 300, 200)));
    auto* inner = new CFrameWnd;
    ASSERT_TRUE(inner->Create(nullptr, "inner", WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), outer));
    CWnd plain;
    ASSERT_TRUE(plain.Create(AFX_WND, "plain", WS_CHILD | WS_VISIBLE, CRect(0, 0, 20, 20), inner, 3));
    EXPECT_EQ(plain.GetTopLevelFrame(), outer);
    EXPECT_EQ(inner->GetTopLevelFrame(), outer);
    EXPECT_EQ(outer->GetTopLevelFrame(), outer);
    outer->DestroyWindow();
}

TEST_F(FrameWndTest, OnlyTheDefaultRectangleGivesAFrameTheDefaultSize) {
    CRect made, standard;
    for (auto [rect, size] :
         {std::pair{CRect(0, 0, 0, 0), &made}, std::pair{CFrameWnd::rectDefault, &standard}}) {
        auto* frame = new CFrameWnd; // deletes itself with its window
        ASSERT_TRUE(frame->Create(nullptr, "frame", WS_OVERLAPPEDWINDOW, rect));
        frame->GetWindowRect(size);
        frame->DestroyWindow();
    }
    EXPECT_LT(made.Width(), standard.Width()) << "as narrow as a frame can be";
    EXPECT_LT(made.Height(), standard.Height());
}

TEST_F(FrameWndTest, AnMdiChildNeedsAnMdiFrameWithItsClientWindow) {
    CMDIFrameWnd noClient; // never made: it has no MDI client window
    CMDIChildWnd child;
    EXPECT_FALSE(child.Create(nullptr, "child", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                              CFrameWnd::rectDefault, &noClient));
    EXPECT_EQ(child.m_hWnd, nullptr);
    EXPECT_FALSE(child.LoadFrame(IDR_LOGTYPE, WS_CHILD | WS_OVERLAPPEDWINDOW, &noClient));
    EXPECT_EQ(child.m_hWnd, nullptr);
}

} // namespace
} // namespace wd::test
