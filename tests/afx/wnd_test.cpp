// CWnd: attaching during creation, the handle maps, subclassing and Default, reflection (parent
// notifications too), messages to descendants, command routing through WM_COMMAND,
// PreTranslateMessage and the main window.
#include "platform/afx/core/cmd_ui.h"
#include "platform/afx/core/exception.h"
#include "tests/afx/window_fixture.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace wd::test {
namespace {

std::vector<std::string> g_calls;

// Logs every message it sees, first to last, and what its handlers do.
class CLogWnd : public CWnd {
public:
    std::vector<UINT> m_messages;
    bool m_deleteOnNcDestroy = false;
    bool* m_pDeleted = nullptr;
    bool m_failCreate = false;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        m_messages.push_back(message);
        return CWnd::WindowProc(message, wParam, lParam);
    }
    int OnCreate(LPCREATESTRUCT cs) {
        g_calls.push_back(std::string("create ") + (cs->lpszName ? cs->lpszName : ""));
        if (m_failCreate)
            AfxThrowUserException();
        return CWnd::OnCreate(cs);
    }
    void OnSize(UINT, int cx, int cy) {
        g_calls.push_back("size " + std::to_string(cx) + "x" + std::to_string(cy));
    }
    void OnLButtonDown(UINT, CPoint point) {
        g_calls.push_back("down " + std::to_string(point.x) + "," + std::to_string(point.y));
    }
    void OnFileOpen() { g_calls.push_back("open"); }
    void OnGrayed() { g_calls.push_back("grayed ran"); }
    void OnUpdateGrayed(CCmdUI* ui) { ui->Enable(FALSE); }
    void OnChildClicked() { g_calls.push_back("parent clicked"); }
    void PostNcDestroy() override {
        g_calls.push_back("post nc destroy");
        if (m_deleteOnNcDestroy) {
            if (m_pDeleted)
                *m_pDeleted = true;
            delete this;
        }
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CLogWnd, CWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_COMMAND(1001, OnFileOpen)
ON_COMMAND(1002, OnGrayed)
ON_UPDATE_COMMAND_UI(1002, OnUpdateGrayed)
ON_BN_CLICKED(7, OnChildClicked)
END_MESSAGE_MAP()

// A button that takes its own clicks (reflected); with m_passOn the parent hears of them too.
class CSelfButton : public CButton {
public:
    BOOL m_passOn = FALSE;
    BOOL OnReflectedClick() {
        g_calls.push_back("button clicked");
        return !m_passOn;
    }
    void OnLButtonDown(UINT nFlags, CPoint point) {
        g_calls.push_back("button down");
        CButton::OnLButtonDown(nFlags, point); // Default: the button's own procedure presses it
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CSelfButton, CButton)
ON_CONTROL_REFLECT_EX(BN_CLICKED, OnReflectedClick)
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

// An owner-drawn list box that draws and deletes its items itself. Its map names those members for
// the reflected messages too, as a control written for reflection would: each still runs once.
class COwnerList : public CListBox {
public:
    std::vector<UINT> m_drawn;
    std::vector<UINT> m_deleted;
    void DrawItem(LPDRAWITEMSTRUCT dis) override { m_drawn.push_back(dis->itemID); }
    void MeasureItem(LPMEASUREITEMSTRUCT mis) override { mis->itemHeight = 20; }
    void DeleteItem(LPDELETEITEMSTRUCT dis) override { m_deleted.push_back(dis->itemID); }
    void OnSelChange() { g_calls.push_back("list selection"); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(COwnerList, CListBox)
ON_CONTROL_REFLECT(LBN_SELCHANGE, OnSelChange)
ON_WM_DRAWITEM_REFLECT()
ON_WM_DELETEITEM_REFLECT()
END_MESSAGE_MAP()

// An owner-drawn list without strings, sorted by the numbers its items hold.
class CNumberList : public COwnerList {
public:
    int CompareItem(LPCOMPAREITEMSTRUCT cis) override {
        return cis->itemData1 < cis->itemData2 ? -1 : cis->itemData1 > cis->itemData2 ? 1 : 0;
    }
};

class CFilterWnd : public CLogWnd {
public:
    UINT m_swallow = 0;
    BOOL PreTranslateMessage(MSG* pMsg) override {
        if (pMsg->message == WM_KEYDOWN) {
            g_calls.push_back("filter " + std::to_string(pMsg->wParam));
            return pMsg->wParam == m_swallow;
        }
        return FALSE;
    }
};

// Notes the parent notifications reflected to it.
class CNotedChild : public CWnd {
public:
    std::vector<UINT> m_events;
    void ParentNotify(UINT message, LPARAM) { m_events.push_back(LOWORD(message)); }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNotedChild, CWnd)
ON_WM_PARENTNOTIFY_REFLECT()
END_MESSAGE_MAP()

class WndTest : public AfxWindowTest {
protected:
    void SetUp() override {
        AfxWindowTest::SetUp();
        g_calls.clear();
    }
    // Creates a top-level window; what its creation logged is cleared.
    static bool CreateTop(CWnd& wnd, const char* title = "top",
                          DWORD style = WS_OVERLAPPEDWINDOW | WS_VISIBLE) {
        bool created = wnd.CreateEx(0, AFX_WNDFRAMEORVIEW, title, style, 40, 40, 400, 300, nullptr, nullptr);
        g_calls.clear();
        return created;
    }
    // An owner-drawn list (id 9) of two items, "one" and "two".
    static bool CreateOwnerList(CListBox& list, CWnd& parent) {
        if (!list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, CRect(10, 10, 200, 150),
                         &parent, 9))
            return false;
        list.AddString("one");
        list.AddString("two");
        return true;
    }
    static bool CreateChild(CWnd& wnd, CWnd& parent, const char* cls, const char* text, DWORD style, UINT id,
                            RECT rect = {10, 10, 110, 40}) {
        return wnd.Create(cls, text, style | WS_VISIBLE, rect, &parent, id);
    }
};

TEST_F(WndTest, TheObjectIsAttachedBeforeTheWindowsFirstMessage) {
    CLogWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, AFX_WNDFRAMEORVIEW, "first", WS_OVERLAPPEDWINDOW, 40, 40, 400, 300, nullptr,
                             nullptr));
    EXPECT_EQ(CWnd::FromHandlePermanent(wnd.m_hWnd), &wnd);
    ASSERT_GE(wnd.m_messages.size(), 4u);
    // An overlapped, sizable window: its size limits, then creation proper, as the window manager sends them.
    EXPECT_EQ((std::vector<UINT>(wnd.m_messages.begin(), wnd.m_messages.begin() + 4)),
              (std::vector<UINT>{WM_GETMINMAXINFO, WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE}));
    EXPECT_EQ(g_calls.front(), "create first");
}

TEST_F(WndTest, AFailingCreateHandlerFailsCreationAndReleasesTheObject) {
    bool deleted = false;
    auto* wnd = new CLogWnd;
    wnd->m_failCreate = true;
    wnd->m_deleteOnNcDestroy = true;
    wnd->m_pDeleted = &deleted;
    EXPECT_FALSE(CreateTop(*wnd, "fails"));
    EXPECT_TRUE(deleted);
    EXPECT_EQ(::FindWindowA(nullptr, "fails"), nullptr);
}

TEST_F(WndTest, AWindowOfAClassNobodyRegisteredIsNotMadeAndReleasesTheObject) {
    bool deleted = false;
    auto* wnd = new CLogWnd;
    wnd->m_deleteOnNcDestroy = true;
    wnd->m_pDeleted = &deleted;
    EXPECT_FALSE(
        wnd->CreateEx(0, "WdNoSuchClass", "unmade", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr));
    EXPECT_TRUE(deleted);
}

// The last position a bar scrolls to is where its last page begins; a window without the bar has
// none.
TEST_F(WndTest, TheScrollLimitIsWhereTheLastPageBegins) {
    CWnd wnd;
    ASSERT_TRUE(CreateTop(wnd, "top", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_VSCROLL));
    SCROLLINFO info{};
    info.fMask = SIF_RANGE | SIF_PAGE;
    info.nMin = 0;
    info.nMax = 100;
    info.nPage = 10;
    wnd.SetScrollInfo(SB_VERT, &info);
    EXPECT_EQ(wnd.GetScrollLimit(SB_VERT), 91);
    CScrollBar unmade;
    EXPECT_EQ(unmade.GetScrollLimit(), 0);
    wnd.DestroyWindow();
}

// A class asked for again is the one registered the first time; each has the style it was asked for.
TEST_F(WndTest, ARegisteredClassHasTheStyleAskedForAndIsRegisteredOnce) {
    LPCSTR lpszDouble = AfxRegisterWndClass(CS_DBLCLKS);
    LPCSTR lpszRedraw = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW);
    ASSERT_NE(lpszDouble, nullptr);
    ASSERT_NE(lpszRedraw, nullptr);
    for (const auto& [lpszClass, nStyle] :
         {std::pair{lpszDouble, UINT{CS_DBLCLKS}}, std::pair{lpszRedraw, UINT{CS_HREDRAW | CS_VREDRAW}}}) {
        WNDCLASSA wc{};
        ASSERT_TRUE(::GetClassInfoA(nullptr, lpszClass, &wc)) << lpszClass;
        EXPECT_EQ(wc.style, nStyle) << lpszClass;
    }
    EXPECT_EQ(AfxRegisterWndClass(CS_DBLCLKS), lpszDouble);

    // Registering a name that is taken succeeds and keeps the first registration.
    WNDCLASSA again{};
    again.style = CS_HREDRAW;
    again.lpfnWndProc = ::DefWindowProcA;
    again.lpszClassName = lpszDouble;
    EXPECT_TRUE(AfxRegisterClass(&again));
    WNDCLASSA wc{};
    ASSERT_TRUE(::GetClassInfoA(nullptr, lpszDouble, &wc));
    EXPECT_EQ(wc.style, UINT{CS_DBLCLKS});
}

TEST_F(WndTest, ScrollingByTheWindowsOwnBarsGoesToTheDefaultHandling) {
    CLogWnd wnd;
    ASSERT_TRUE(CreateTop(wnd));
    // No scroll bar control sent these: there is none to reflect them to.
    EXPECT_EQ(wnd.SendMessage(WM_VSCROLL, SB_LINEDOWN, 0), 0);
    EXPECT_EQ(wnd.SendMessage(WM_HSCROLL, SB_LINERIGHT, 0), 0);
    wnd.DestroyWindow();
}

TEST_F(WndTest, DestroyingTheWindowDetachesAndLetsTheObjectDeleteItself) {
    bool deleted = false;
    auto* wnd = new CLogWnd;
    wnd->m_deleteOnNcDestroy = true;
    wnd->m_pDeleted = &deleted;
    ASSERT_TRUE(CreateTop(*wnd));
    HWND hWnd = wnd->m_hWnd;
    ::DestroyWindow(hWnd);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
    EXPECT_EQ(g_calls.back(), "post nc destroy");
    CWnd unmade;
    EXPECT_FALSE(unmade.DestroyWindow()) << "no window, nothing destroyed";
}

TEST_F(WndTest, ModifyingAStyleSaysWhetherItChangedAnything) {
    CLogWnd wnd;
    ASSERT_TRUE(CreateTop(wnd));
    EXPECT_TRUE(wnd.ModifyStyle(0, WS_HSCROLL, SWP_FRAMECHANGED));
    EXPECT_NE(wnd.GetStyle() & WS_HSCROLL, 0u);
    EXPECT_FALSE(wnd.ModifyStyle(0, WS_HSCROLL, SWP_FRAMECHANGED)) << "it has it already";
    EXPECT_FALSE(wnd.ModifyStyleEx(WS_EX_TOOLWINDOW, 0)) << "it never had it";
    EXPECT_TRUE(wnd.ModifyStyleEx(0, WS_EX_TOOLWINDOW));
    EXPECT_NE(wnd.GetExStyle() & WS_EX_TOOLWINDOW, 0u);
}

// Ends its modal loop at the first idle stretch, noting its count.
class CIdleEndingWnd : public CWnd {
public:
    std::vector<LPARAM> m_kicks;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message != WM_KICKIDLE)
            return CWnd::WindowProc(message, wParam, lParam);
        m_kicks.push_back(lParam);
        EndModalLoop(IDOK);
        return 0;
    }
};

TEST_F(WndTest, AModalLoopWithNothingToDoBeginsWithItsIdleWork) {
    CIdleEndingWnd wnd;
    ASSERT_TRUE(
        wnd.CreateEx(0, AFX_WNDFRAMEORVIEW, "idle", WS_OVERLAPPEDWINDOW, 40, 40, 400, 300, nullptr, nullptr));
    Pump(); // no message waits: only the idle work can end the loop
    EXPECT_EQ(wnd.RunModalLoop(MLF_NOIDLEMSG), IDOK);
    EXPECT_EQ(wnd.m_kicks, std::vector<LPARAM>{0});
    EXPECT_FALSE(wnd.IsWindowVisible());
    // Asked to, the loop shows the hidden window when it is first idle.
    EXPECT_EQ(wnd.RunModalLoop(MLF_NOIDLEMSG | MLF_SHOWONIDLE), IDOK);
    EXPECT_TRUE(wnd.IsWindowVisible());
}

TEST_F(WndTest, DeletingTheObjectDestroysItsWindow) {
    HWND hWnd;
    {
        CLogWnd wnd;
        ASSERT_TRUE(CreateTop(wnd));
        hWnd = wnd.m_hWnd;
    }
    EXPECT_FALSE(::IsWindow(hWnd));
    EXPECT_EQ(CWnd::FromHandlePermanent(hWnd), nullptr);
}

TEST_F(WndTest, UnwrappedWindowsGetTemporaryObjectsUntilIdle) {
    HWND plain =
        ::CreateWindowExA(0, "Static", "plain", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(plain), nullptr);
    CWnd* temporary = CWnd::FromHandle(plain);
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(temporary->m_hWnd, plain);
    EXPECT_EQ(CWnd::FromHandle(plain), temporary);
    CString text;
    temporary->GetWindowText(text);
    EXPECT_EQ(text, "plain");
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);

    // Freeing the temporary objects leaves their windows alone.
    EXPECT_TRUE(AfxDeleteTempMaps());
    EXPECT_TRUE(::IsWindow(plain));

    // While a window procedure runs, the maps are kept: a handler up the stack may hold an object.
    AfxLockTempMaps();
    EXPECT_FALSE(AfxDeleteTempMaps());
    AfxUnlockTempMaps();

    // Attaching makes the object permanent in place of any temporary one.
    CWnd::FromHandle(plain);
    CWnd owner;
    EXPECT_TRUE(owner.Attach(plain));
    EXPECT_EQ(CWnd::FromHandle(plain), &owner);
    EXPECT_EQ(owner.Detach(), plain);
    EXPECT_EQ(CWnd::FromHandlePermanent(plain), nullptr);
    ::DestroyWindow(plain);
}

TEST_F(WndTest, ASubclassedControlSeesItsMessagesFirstAndKeepsItsBehaviour) {
    CLogWnd parent;
    ASSERT_TRUE(CreateTop(parent));
    HWND hButton = ::CreateWindowExA(0, "Button", "Press", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 100,
                                     30, parent.m_hWnd, reinterpret_cast<HMENU>(7), nullptr, nullptr);
    CSelfButton button;
    button.m_passOn = TRUE;
    ASSERT_TRUE(button.SubclassDlgItem(7, &parent));
    EXPECT_EQ(CWnd::FromHandlePermanent(hButton), &button);
    CSelfButton other;
    EXPECT_FALSE(other.SubclassWindow(hButton)) << "the button has its object already";
    EXPECT_EQ(other.m_hWnd, nullptr);

    Click(hButton, 5, 5);
    Pump();
    // The subclass heard the press, the button's own procedure made the click, and the click
    // reached the button itself (reflected) before its parent.
    EXPECT_EQ(g_calls, (std::vector<std::string>{"button down", "button clicked", "parent clicked"}));

    // Taken back, the button's messages no longer reach the object.
    g_calls.clear();
    EXPECT_EQ(button.UnsubclassWindow(), hButton);
    Click(hButton, 5, 5);
    Pump();
    EXPECT_EQ(g_calls, std::vector<std::string>{"parent clicked"});
}

// Each of the library's window classes erases its windows with its own system colour.
TEST_F(WndTest, TheLibrarysWindowClassesEraseWithTheirColours) {
    const struct {
        LPCSTR lpszClass;
        int nColor;
    } cases[] = {
        {AFX_WNDFRAMEORVIEW, COLOR_WINDOW},
        {AFX_WNDMDIFRAME, COLOR_APPWORKSPACE},
        {AFX_WNDCONTROLBAR, COLOR_BTNFACE},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lpszClass);
        CWnd wnd;
        ASSERT_TRUE(
            wnd.CreateEx(0, c.lpszClass, "", WS_POPUP | WS_VISIBLE, 10, 10, 60, 40, nullptr, nullptr));
        wnd.UpdateWindow();
        HDC hDC = ::GetDC(wnd.m_hWnd);
        EXPECT_EQ(::GetPixel(hDC, 20, 20), ::GetSysColor(c.nColor));
        ::ReleaseDC(wnd.m_hWnd, hDC);
    }
}

TEST_F(WndTest, AReflectedNotificationThatTheControlTakesStopsThere) {
    CLogWnd parent;
    ASSERT_TRUE(CreateTop(parent));
    CSelfButton button;
    ASSERT_TRUE(CreateChild(button, parent, "Button", "Own", BS_PUSHBUTTON, 7));
    Click(button.m_hWnd, 5, 5);
    Pump();
    EXPECT_EQ(g_calls, (std::vector<std::string>{"button down", "button clicked"}));
    // The parent answers the notification as handled.
    g_calls.clear();
    EXPECT_EQ(
        parent.SendMessage(WM_COMMAND, MAKEWPARAM(7, BN_CLICKED), reinterpret_cast<LPARAM>(button.m_hWnd)),
        1);
    EXPECT_EQ(g_calls, std::vector<std::string>{"button clicked"});
    // A message that is no notification is not taken: the parent goes on with its own handling.
    LRESULT result = 0;
    EXPECT_FALSE(static_cast<CWnd&>(button).OnChildNotify(WM_KEYDOWN, 0, 0, &result));
}

// A button drawn by its own object is drawn there only: the parent's window procedure, under its
// object, is not given the drawing as well.
TEST_F(WndTest, AnOwnerDrawnButtonDrawsItselfAndItsParentsProcedureDoesNot) {
    static int s_nParentDrawn = 0;
    s_nParentDrawn = 0;
    WNDCLASSA cls{};
    cls.lpfnWndProc = [](HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        if (message == WM_DRAWITEM)
            ++s_nParentDrawn;
        return ::DefWindowProcA(hWnd, message, wParam, lParam);
    };
    cls.lpszClassName = "WdOwnerDrawParent";
    ::RegisterClassA(&cls);
    CWnd parent;
    ASSERT_TRUE(parent.SubclassWindow(::CreateWindowExA(0, "WdOwnerDrawParent", "parent",
                                                        WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 300, 200,
                                                        nullptr, nullptr, nullptr, nullptr)));
    class COwnerButton : public CButton {
    public:
        int m_nDrawn = 0;
        void DrawItem(LPDRAWITEMSTRUCT) override { ++m_nDrawn; }
    } button;
    ASSERT_TRUE(CreateChild(button, parent, "Button", "Own", BS_OWNERDRAW, 7));
    button.UpdateWindow();
    EXPECT_GT(button.m_nDrawn, 0);
    EXPECT_EQ(s_nParentDrawn, 0);
}

TEST_F(WndTest, AChildHearsOfItsCreationAndDestructionThroughItsParent) {
    CLogWnd parent;
    ASSERT_TRUE(CreateTop(parent));
    CNotedChild child;
    ASSERT_TRUE(CreateChild(child, parent, AFX_WND, "child", WS_CHILD, 5));
    Click(child.m_hWnd, 3, 3); // a click notifies the parent too, but names no window to reflect to
    Pump();
    child.DestroyWindow();
    EXPECT_EQ(child.m_events, (std::vector<UINT>{WM_CREATE, WM_DESTROY}));
}

TEST_F(WndTest, MessagesGoToTheChildrenOrAllDescendantsAndAMissingItemIsNoControl) {
    CLogWnd parent, child, grandchild;
    ASSERT_TRUE(CreateTop(parent));
    ASSERT_TRUE(CreateChild(child, parent, AFX_WND, "child", WS_CHILD, 5));
    ASSERT_TRUE(CreateChild(grandchild, child, AFX_WND, "grandchild", WS_CHILD, 6));
    const auto heard = [](const CLogWnd& wnd) {
        return std::count(wnd.m_messages.begin(), wnd.m_messages.end(), UINT(WM_USER + 9));
    };
    parent.SendMessageToDescendants(WM_USER + 9, 0, 0, FALSE);
    EXPECT_EQ(heard(child), 1);
    EXPECT_EQ(heard(grandchild), 0);
    parent.SendMessageToDescendants(WM_USER + 9, 0, 0, TRUE);
    EXPECT_EQ(heard(child), 2);
    EXPECT_EQ(heard(grandchild), 1);
    CWnd missing;
    EXPECT_FALSE(missing.SubclassDlgItem(77, &parent)) << "the parent has no item 77";
    EXPECT_EQ(missing.m_hWnd, nullptr);
}

TEST_F(WndTest, TheCheckedRadioButtonOfAGroupIsFoundUpToItsLast) {
    CLogWnd parent;
    ASSERT_TRUE(CreateTop(parent));
    CButton buttons[3];
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(CreateChild(buttons[i], parent, "Button", "radio", BS_RADIOBUTTON, 20 + i,
                                CRect(10, 10 + 20 * i, 100, 28 + 20 * i)));
    EXPECT_EQ(parent.GetCheckedRadioButton(20, 22), 0);
    for (int id : {20, 22}) {
        parent.CheckRadioButton(20, 22, id);
        EXPECT_EQ(parent.GetCheckedRadioButton(20, 22), id);
    }
}

TEST_F(WndTest, OwnerDrawnItemsAreDrawnAndDeletedByTheListItself) {
    CLogWnd parent;
    ASSERT_TRUE(CreateTop(parent));
    COwnerList list;
    ASSERT_TRUE(CreateOwnerList(list, parent));
    list.UpdateWindow();
    parent.UpdateWindow();
    EXPECT_EQ(list.GetItemHeight(0), 20);
    EXPECT_EQ(list.m_drawn, (std::vector<UINT>{0, 1}));
    list.DeleteString(0);
    EXPECT_EQ(list.m_deleted, std::vector<UINT>{0});
}

TEST_F(WndTest, AListSaysWhichItemIsUnderAPointAndHearsItsOwnNotifications) {
    CLogWnd parent;
    ASSERT_TRUE(CreateTop(parent));
    COwnerList list;
    ASSERT_TRUE(CreateOwnerList(list, parent));
    BOOL bOutside = TRUE;
    EXPECT_EQ(list.ItemFromPoint(CPoint(5, 25), bOutside), 1u); // items are 20 high
    EXPECT_FALSE(bOutside);
    list.ItemFromPoint(CPoint(5, 100), bOutside);
    EXPECT_TRUE(bOutside);
    // A notification the list reflects to itself reaches its own map through the item handling.
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(9, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list.m_hWnd));
    EXPECT_EQ(g_calls, std::vector<std::string>{"list selection"});
}

// A list's and a combo box's item text reads back whole; an index past the items gives no text,
// not what the string held before.
TEST_F(WndTest, AnItemsTextReadsBackAndAMissingItemHasNone) {
    CLogWnd parent;
    ASSERT_TRUE(CreateTop(parent));
    CListBox list;
    ASSERT_TRUE(CreateOwnerList(list, parent));
    CComboBox combo;
    ASSERT_TRUE(
        combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 160, 200, 300), &parent, 10));
    combo.AddString("one");
    combo.AddString("wire");
    const struct {
        std::function<void(int, CString&)> read;
        const char* second;
    } readers[] = {
        {[&](int nIndex, CString& text) { list.GetText(nIndex, text); }, "two"},
        {[&](int nIndex, CString& text) { combo.GetLBText(nIndex, text); }, "wire"},
    };
    for (const auto& reader : readers) {
        CString text = "stale";
        reader.read(1, text);
        EXPECT_EQ(text, reader.second);
        reader.read(5, text);
        EXPECT_EQ(text, "") << "after " << reader.second;
    }
}

TEST_F(WndTest, AnEditScrollsToItsSelectionUnlessToldNotTo) {
    CLogWnd parent;
    ASSERT_TRUE(CreateTop(parent));
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(10, 10, 200, 40), &parent, 5));
    edit.SetWindowText("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10");
    const int end = edit.GetWindowTextLength();
    edit.SetSel(end, end, TRUE);
    EXPECT_EQ(edit.GetFirstVisibleLine(), 0);
    edit.SetSel(end, end);
    EXPECT_GT(edit.GetFirstVisibleLine(), 0);
}

TEST_F(WndTest, AListSortsItsItemsByWhatItsOwnCompareSays) {
    CLogWnd parent;
    ASSERT_TRUE(CreateTop(parent));
    CNumberList list;
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_SORT, CRect(10, 10, 200, 150),
                            &parent, 9));
    for (LPARAM number : {30, 10, 20})
        list.SendMessage(LB_ADDSTRING, 0, number);
    std::vector<DWORD_PTR> order;
    for (int i = 0; i < list.GetCount(); ++i)
        order.push_back(list.GetItemData(i));
    EXPECT_EQ(order, (std::vector<DWORD_PTR>{10, 20, 30}));
}

TEST_F(WndTest, AnEditLineIsReadIntoAnyBufferThatHoldsItsSizeWord) {
    CLogWnd parent;
    ASSERT_TRUE(CreateTop(parent));
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, CRect(10, 10, 200, 40), &parent, 5));
    edit.SetWindowText("ab\r\nwire");
    char buffer[8] = {};
    EXPECT_EQ(edit.GetLine(1, buffer, 1), 0) << "no room for the size word";
    EXPECT_EQ(edit.GetLine(1, buffer, 2), 2);
    EXPECT_EQ(std::string(buffer, 2), "wi");
    EXPECT_EQ(edit.GetLine(1, buffer, 8), 4);
    EXPECT_EQ(std::string(buffer, 4), "wire");
}

TEST_F(WndTest, MenuCommandsRouteThroughTheMapUnlessTheirUpdateDisablesThem) {
    CLogWnd wnd;
    ASSERT_TRUE(CreateTop(wnd));
    // The result says whether the command was taken, as a splitter asks before passing it on.
    EXPECT_EQ(wnd.SendMessage(WM_COMMAND, 1001, 0), 1);
    wnd.SendMessage(WM_COMMAND, 1002, 0); // its update handler says disabled: it does not run
    EXPECT_EQ(wnd.SendMessage(WM_COMMAND, 1003, 0), 0) << "nobody handles it";
    EXPECT_EQ(wnd.SendMessage(WM_COMMAND, 0, 0), 0) << "a command numbered 0 is no command";
    EXPECT_EQ(g_calls, std::vector<std::string>{"open"});
}

TEST_F(WndTest, WindowMessagesAreCrackedForTheirHandlers) {
    CLogWnd wnd;
    ASSERT_TRUE(CreateTop(wnd, "cracked", WS_POPUP | WS_VISIBLE));
    wnd.SetWindowPos(nullptr, 0, 0, 123, 45, SWP_NOMOVE | SWP_NOZORDER);
    wnd.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(static_cast<WORD>(-3), 7));
    EXPECT_EQ(g_calls, (std::vector<std::string>{"size 123x45", "down -3,7"}));
}

TEST_F(WndTest, PreTranslateMessageWalksFromTheFocusWindowUp) {
    CFilterWnd top;
    ASSERT_TRUE(CreateTop(top));
    top.m_swallow = 'B';
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(10, 10, 200, 40), &top, 5));
    edit.SetFocus();
    for (WPARAM key : {WPARAM('A'), WPARAM('B')}) {
        MSG msg{edit.m_hWnd, WM_KEYDOWN, key, 0, 0, {0, 0}};
        EXPECT_EQ(CWnd::WalkPreTranslateTree(top.m_hWnd, &msg), key == 'B');
    }
    EXPECT_EQ(g_calls, (std::vector<std::string>{"filter 65", "filter 66"}));
}

TEST_F(WndTest, TheMainWindowGoingEndsTheMessageLoop) {
    CWnd* slot = nullptr;
    AfxSetMainWndSlot(&slot);
    CLogWnd main;
    ASSERT_TRUE(CreateTop(main));
    slot = &main;
    EXPECT_EQ(AfxGetMainWnd(), &main);
    main.DestroyWindow();
    EXPECT_EQ(AfxGetMainWnd(), nullptr);
    MSG msg;
    EXPECT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    AfxSetMainWndSlot(nullptr);
}

TEST_F(WndTest, DialogControlsTakeTheirStateFromTheTargetsUpdates) {
    CLogWnd bar;
    ASSERT_TRUE(CreateTop(bar));
    CButton open, grayed, orphan, check;
    ASSERT_TRUE(CreateChild(open, bar, "Button", "Open", BS_PUSHBUTTON, 1001));
    ASSERT_TRUE(CreateChild(grayed, bar, "Button", "Gray", BS_PUSHBUTTON, 1002));
    ASSERT_TRUE(CreateChild(orphan, bar, "Button", "None", BS_PUSHBUTTON, 1500));
    ASSERT_TRUE(CreateChild(check, bar, "Button", "Auto", BS_AUTOCHECKBOX, 1501));
    bar.UpdateDialogControls(&bar, TRUE);
    EXPECT_TRUE(open.IsWindowEnabled());
    EXPECT_FALSE(grayed.IsWindowEnabled());
    EXPECT_FALSE(orphan.IsWindowEnabled()); // a push button without a handler
    EXPECT_TRUE(check.IsWindowEnabled());   // automatic check boxes are left alone
}

TEST_F(WndTest, MenuItemsTakeTheStateTheirUpdateSets) {
    CMenu menu;
    ASSERT_TRUE(menu.CreatePopupMenu());
    menu.AppendMenu(MF_STRING, 11, "&One");
    menu.AppendMenu(MF_STRING, 12, "&Two");
    EXPECT_EQ(CMenu::FromHandlePermanent(menu.m_hMenu), &menu);
    CCmdUI ui;
    ui.m_pMenu = &menu;
    ui.m_nIndexMax = 2;
    ui.m_nIndex = 0;
    ui.m_nID = 11;
    ui.Enable(FALSE);
    ui.SetCheck(1);
    ui.m_nIndex = 1;
    ui.m_nID = 12;
    ui.SetRadio(TRUE);
    ui.SetText("&Second");
    EXPECT_EQ(menu.GetMenuState(0, MF_BYPOSITION) & (MF_GRAYED | MF_CHECKED), UINT(MF_GRAYED | MF_CHECKED));
    EXPECT_TRUE(menu.GetMenuState(1, MF_BYPOSITION) & MF_CHECKED);
    CString text;
    menu.GetMenuString(1, text, MF_BYPOSITION);
    EXPECT_EQ(text, "&Second");
    EXPECT_EQ(menu.GetMenuItemID(1), 12u);
    ui.SetRadio(FALSE);
    EXPECT_FALSE(menu.GetMenuState(1, MF_BYPOSITION) & MF_CHECKED);
}

// A window that hears a registered message, a plain one and a notification, and a control that
// takes its own notifications (reflected) unless told to pass them on.
UINT g_wmPing = 0;

class CNoticeWnd : public CWnd {
public:
    LRESULT OnPing(WPARAM wParam, LPARAM lParam) {
        g_calls.push_back("ping " + std::to_string(wParam) + " " + std::to_string(lParam));
        return 77;
    }
    LRESULT OnPlain(WPARAM, LPARAM) {
        g_calls.push_back("plain");
        return 5;
    }
    void OnChildNotice(NMHDR* header, LRESULT* result) {
        g_calls.push_back("parent notice " + std::to_string(header->idFrom));
        *result = 9;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNoticeWnd, CWnd)
ON_REGISTERED_MESSAGE(g_wmPing, OnPing)
ON_MESSAGE(WM_USER + 5, OnPlain)
ON_NOTIFY(1234u, 21, OnChildNotice)
ON_NOTIFY(1234u, 22, OnChildNotice)
END_MESSAGE_MAP()

class CNoticeChild : public CWnd {
public:
    BOOL m_passOn = FALSE;
    BOOL OnOwnNotice(NMHDR*, LRESULT* result) {
        g_calls.push_back("child notice");
        *result = 3;
        return !m_passOn;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CNoticeChild, CWnd)
ON_NOTIFY_REFLECT_EX(1234u, OnOwnNotice)
END_MESSAGE_MAP()

TEST_F(WndTest, RegisteredMessagesAndNotificationsReachTheirEntries) {
    g_wmPing = ::RegisterWindowMessageA("WdAfxTestPing");
    CNoticeWnd wnd;
    ASSERT_TRUE(CreateTop(wnd));
    EXPECT_EQ(wnd.SendMessage(g_wmPing, 4, 2), 77);
    EXPECT_EQ(wnd.SendMessage(WM_USER + 5), 5);
    EXPECT_EQ(wnd.SendMessage(::RegisterWindowMessageA("WdAfxTestOther")), 0); // no entry: default

    CNoticeChild own, passes;
    passes.m_passOn = TRUE;
    ASSERT_TRUE(CreateChild(own, wnd, AFX_WND, "", 0, 21));
    ASSERT_TRUE(CreateChild(passes, wnd, AFX_WND, "", 0, 22));
    auto notify = [&](CWnd& from) {
        NMHDR header{from.m_hWnd, static_cast<UINT_PTR>(from.GetDlgCtrlID()), 1234u};
        return wnd.SendMessage(WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
    };
    EXPECT_EQ(notify(own), 3);
    EXPECT_EQ(notify(passes), 9);
    EXPECT_EQ(g_calls, (std::vector<std::string>{"ping 4 2", "plain", "child notice", "child notice",
                                                 "parent notice 22"}));
}

} // namespace
} // namespace wd::test
