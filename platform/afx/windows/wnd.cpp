/*
 * Connects window handles to CWnd objects and turns window messages into calls on them. During
 * creation a CBT hook attaches the waiting object and installs AfxWndProc; from then on a message
 * runs through AfxCallWndProc, WindowProc and OnWndMsg to a message map entry, or else to the
 * window's former procedure. The message in progress is kept per thread, which is what Default and
 * the reflection of notifications to child controls read. WM_NCDESTROY breaks the link and calls
 * PostNcDestroy, after which the object may be gone. Modal loops, owner choice and thin wrappers
 * over the window calls build on this.
 */
#include "platform/afx/windows/wnd.h"

#include "platform/afx/core/cmd_ui.h"
#include "platform/afx/core/exception.h"
#include "platform/afx/dialogs/dialog.h"
#include "platform/afx/gdi/dc.h"
#include "platform/afx/windows/wnd_message_map.h"
#include "platform/win/kernel/sync.h"
#include "platform/win/user/ctl_color.h"
#include "platform/win/user/hook.h"

#include <cstdio>
#include <deque>
#include <string>

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)

const CWnd CWnd::wndTop(HWND_TOP);
// The markers carry special insert-after values in m_hWnd, so SetWindowPos can take them like
// ordinary windows. They are not entered in the handle map.
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

namespace {

// Kept per thread because messages and window creation belong to the thread that runs them.
// pWndInit is set just from arming the hook until the hook takes it or creation has failed.
struct ThreadState {
    MSG current{};                 // the message being handled
    CWnd* pWndInit = nullptr;      // the object waiting for the window being created
    HHOOK hook = nullptr;          // the CBT hook that attaches it
    HWND hLockoutNotify = nullptr; // a window whose control notifications are ignored (data exchange)
};

ThreadState& State() {
    thread_local ThreadState state;
    return state;
}

using WndMap = wd::afx::HandleMap<CWnd, HWND, &CWnd::m_hWnd>;

WndMap& Map() {
    static WndMap map;
    return map;
}

// Points at the application's own main window variable, so a later change there is seen here
// without another call.
CWnd** g_mainWndSlot = nullptr;

// The temporary GDI objects and DCs are freed with the window objects.
class GdiTempMaps final : public wd::afx::HandleMapBase {
public:
    void DeleteTemp() override {
        CDC::DeleteTempMap();
        CGdiObject::DeleteTempMap();
    }
};

GdiTempMaps s_gdiTempMaps;

// Compares addresses and not handles: the marker values are small constants, and wndTop's is even
// null.
bool IsPlacementMarker(const CWnd* wnd) {
    return wnd == &CWnd::wndTop || wnd == &CWnd::wndBottom || wnd == &CWnd::wndTopMost ||
           wnd == &CWnd::wndNoTopMost;
}

// Both creation paths call this first, so the classes exist before a window needs them. The flag
// makes later calls return at once.
void RegisterDefaultClasses() {
    static bool done = false;
    if (done)
        return;
    done = true;
    struct Default {
        const char* name;
        UINT style;
        // The +1 is the class background convention that tells colour index 0 from no brush:
        // COLOR_WINDOW is 5 and is stored as 6. A class with 0 gets no default erasing.
        int background; // system colour + 1, or 0
    };
    const Default classes[] = {
        {AFX_WND, CS_DBLCLKS, 0},
        {AFX_WNDFRAMEORVIEW, CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, COLOR_WINDOW + 1},
        {AFX_WNDMDIFRAME, CS_DBLCLKS, COLOR_APPWORKSPACE + 1},
        {AFX_WNDCONTROLBAR, 0, COLOR_BTNFACE + 1},
    };
    for (const Default& d : classes) {
        WNDCLASSA wc{};
        wc.style = d.style;
        wc.lpfnWndProc = AfxWndProc;
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(d.background));
        wc.lpszClassName = d.name;
        AfxRegisterClass(&wc);
    }
}

// The hook is installed once per thread and stays; setting pWndInit is what arms it. Call this
// immediately before creating the window, because the next window created on the thread takes the
// object.
void HookWindowCreate(CWnd* pWnd) {
    ThreadState& state = State();
    if (!state.hook)
        state.hook = SetWindowsHookExA(WH_CBT, WdCbtFilterHook, nullptr, GetCurrentThreadId());
    state.pWndInit = pWnd;
}

// TRUE when the hook took the object (the window reached creation).
bool UnhookWindowCreate() {
    ThreadState& state = State();
    // A pointer still set means that the hook did not see a window. It is cleared here so that the
    // next, unrelated window does not get this object.
    if (state.pWndInit) {
        state.pWndInit = nullptr;
        return false;
    }
    return true;
}

} // namespace

void AfxHookWindowCreate(CWnd* pWnd) {
    HookWindowCreate(pWnd);
}

BOOL AfxUnhookWindowCreate() {
    return UnhookWindowCreate();
}

// Runs at HCBT_CREATEWND, before the window has had its first message, so the object receives
// WM_NCCREATE and WM_CREATE like the later ones. Windows created while no object waits pass
// through untouched.
LRESULT CALLBACK WdCbtFilterHook(int code, WPARAM wParam, LPARAM lParam) {
    ThreadState& state = State();
    if (code == HCBT_CREATEWND && state.pWndInit) {
        CWnd* pWnd = state.pWndInit;
        // Cleared before anything else runs: PreSubclassWindow or a later WM_CREATE handler may
        // create child windows, and those must not be attached to this object.
        state.pWndInit = nullptr;
        auto hWnd = reinterpret_cast<HWND>(wParam);
        // The map entry has to exist before the procedure is replaced, because AfxWndProc finds
        // the object by its handle.
        pWnd->Attach(hWnd);
        pWnd->PreSubclassWindow();
        auto old = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
        // A class registered with AfxWndProc has no other procedure to remember, so m_pfnSuper
        // stays null and DefWindowProc uses the system default. For a standard control the old
        // value is the control's own procedure.
        if (old != &AfxWndProc)
            pWnd->m_pfnSuper = old;
    }
    return CallNextHookEx(state.hook, code, wParam, lParam);
}

BOOL AfxCreateDialogWindow(CWnd* pWnd, LPCDLGTEMPLATE lpTemplate, HWND hWndOwner) {
    if (!lpTemplate)
        return FALSE;
    RegisterDefaultClasses();
    // The template also creates the dialog's controls, but the dialog window comes first and takes
    // the object.
    HookWindowCreate(pWnd);
    HWND hWnd = ::CreateDialogIndirectParamA(nullptr, lpTemplate, hWndOwner, AfxDlgProc, 0);
    if (!UnhookWindowCreate()) {
        // No window means no WM_NCDESTROY, so an object that deletes itself is told here. Do not
        // touch pWnd after this call.
        pWnd->PostNcDestroy();
        return FALSE;
    }
    return hWnd != nullptr;
}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // Permanent objects only: a window without one gets default processing, and no temporary
    // object is made for it.
    CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
    if (!pWnd)
        return ::DefWindowProcA(hWnd, message, wParam, lParam);
    return AfxCallWndProc(pWnd, hWnd, message, wParam, lParam);
}

// The central entry for messages to an object, also called directly by SendMessageToDescendants.
// It records the message, dispatches it, turns a thrown CException into a refusal and puts the
// outer message back.
LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam) {
    ThreadState& state = State();
    // Handlers send messages themselves, so calls nest. Without saving and restoring, Default and
    // the reflection code would see the inner message once it returned.
    MSG saved = state.current;
    state.current = MSG{hWnd, nMsg, wParam, lParam, 0, {0, 0}};
    AfxLockTempMaps();
    LRESULT result = 0;
    try {
        result = pWnd->WindowProc(nMsg, wParam, lParam);
    } catch (CException* e) {
        // A failing handler tells the user and the message counts as refused; the program goes on.
        e->ReportError();
        e->Delete();
        // -1 from WM_CREATE makes the creation fail, so a window whose setup threw does not stay
        // half built.
        result = nMsg == WM_CREATE ? -1 : 0;
    }
    // A handler of WM_NCDESTROY that did not call its base still lets the object go.
    if (nMsg == WM_NCDESTROY && CWnd::FromHandlePermanent(hWnd) == pWnd)
        pWnd->NcDestroyed();
    // By now PostNcDestroy may have deleted pWnd, so just locals and thread state are used from
    // here on.
    AfxUnlockTempMaps();
    state.current = saved;
    return result;
}

// The name is built from the arguments, so equal arguments give an equal name and share one class.
// The returned pointer needs no freeing.
LPCSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
    // A deque does not move its elements when it grows at the end. The c_str pointers handed out
    // earlier depend on that; a vector would invalidate them.
    static std::deque<std::string> s_names; // class names stay valid for the program's life
    char name[96];
    std::snprintf(name, sizeof name, "Afx:%x:%p:%p:%p", nClassStyle, static_cast<void*>(hCursor),
                  static_cast<void*>(hbrBackground), static_cast<void*>(hIcon));
    for (const std::string& known : s_names)
        if (known == name)
            return known.c_str();
    WNDCLASSA wc{};
    wc.style = nClassStyle;
    wc.lpfnWndProc = AfxWndProc;
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.hIcon = hIcon;
    wc.lpszClassName = name;
    if (!AfxRegisterClass(&wc))
        return nullptr;
    return s_names.emplace_back(name).c_str();
}

BOOL AfxRegisterClass(WNDCLASSA* lpWndClass) {
    WNDCLASSA existing;
    // A class already known under this name counts as success, even if its other settings differ,
    // so repeated registration does no harm.
    if (::GetClassInfoA(lpWndClass->hInstance, lpWndClass->lpszClassName, &existing))
        return TRUE;
    return ::RegisterClassA(lpWndClass) != 0;
}

void AfxSetMainWndSlot(CWnd** slot) {
    g_mainWndSlot = slot;
}

CWnd* AfxGetMainWnd() {
    // Null until a slot is set, and again after the main window has been destroyed.
    return g_mainWndSlot ? *g_mainWndSlot : nullptr;
}

namespace {

std::function<BOOL(MSG*)>& PreTranslateFilter() {
    static std::function<BOOL(MSG*)> filter;
    return filter;
}

} // namespace

void AfxSetPreTranslateFilter(std::function<BOOL(MSG*)> filter) {
    PreTranslateFilter() = std::move(filter);
}

BOOL AfxPreTranslateMessage(MSG* pMsg) {
    // An installed filter replaces the walk below altogether. It has to call WalkPreTranslateTree
    // itself if the windows are still to see the message.
    if (const auto& filter = PreTranslateFilter())
        return filter(pMsg);
    CWnd* pMainWnd = AfxGetMainWnd();
    // Starting at the message's window, the walk goes up to and including the main window. TRUE
    // means that the message is used up and must not be dispatched.
    return CWnd::WalkPreTranslateTree(pMainWnd ? pMainWnd->m_hWnd : nullptr, pMsg);
}

// These entries let any parent reflect owner-draw, scroll, colour and similar messages to its
// controls without entries of its own. A derived map is searched first, and a handler there that
// skips its base also skips the reflection.
BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
ON_WM_NCDESTROY()
ON_WM_DRAWITEM()
ON_WM_MEASUREITEM()
ON_WM_COMPAREITEM()
ON_WM_DELETEITEM()
ON_WM_CHARTOITEM()
ON_WM_VKEYTOITEM()
ON_WM_HSCROLL()
ON_WM_VSCROLL()
ON_WM_PARENTNOTIFY()
ON_MESSAGE(WD_WM_CTLCOLOR, OnCtlColorDefault)
END_MESSAGE_MAP()

CWnd::CWnd() = default;

// Sets the handle without a map entry, so FromHandlePermanent does not find a marker.
CWnd::CWnd(HWND marker) : m_hWnd(marker) {}

CWnd::~CWnd() {
    // The window is destroyed just when this object is its permanent one. Temporary objects and
    // markers refer to a handle without owning it.
    if (m_hWnd && !IsPlacementMarker(this) && FromHandlePermanent(m_hWnd) == this) {
        // The window goes with its object; its last messages no longer reach a derived class.
        HWND hWnd = m_hWnd;
        if (m_pfnSuper)
            SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
        // With the map entry gone, messages sent by DestroyWindow cannot reach this partly
        // destroyed object. PostNcDestroy is not called either, so a self-deleting class is not
        // deleted twice.
        Detach();
        ::DestroyWindow(hWnd);
    }
}

// Handles

CWnd* CWnd::FromHandle(HWND hWnd) {
    return Map().FromHandle(hWnd);
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
    return Map().FromHandlePermanent(hWnd);
}

void CWnd::DeleteTempMap() {
    Map().DeleteTemp();
}

// Keeps the link one to one: fails for a null handle, for an object that already has a window, and
// for a window that already has a permanent object.
BOOL CWnd::Attach(HWND hWndNew) {
    if (!hWndNew || m_hWnd || FromHandlePermanent(hWndNew))
        return FALSE;
    m_hWnd = hWndNew;
    Map().SetPermanent(hWndNew, this);
    return TRUE;
}

// Breaks the link alone. The window stays alive and keeps its current procedure; UnsubclassWindow
// also puts the old procedure back.
HWND CWnd::Detach() {
    HWND hWnd = m_hWnd;
    if (hWnd && FromHandlePermanent(hWnd) == this)
        Map().RemoveHandle(hWnd);
    m_hWnd = nullptr;
    return hWnd;
}

// Creation

BOOL CWnd::Create(LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, CCreateContext* pContext) {
    // Adds WS_CHILD itself, and passes the control ID in the menu argument, which is where child
    // windows carry it. Edges become a size: left 10 and right 110 give a width of 100.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle,
                    const RECT& rect, CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
    // Unlike Create this does not add WS_CHILD. The last but one argument is the child ID when
    // dwStyle has that bit, and a menu handle otherwise.
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top,
                    rect.right - rect.left, rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr,
                    reinterpret_cast<HMENU>(static_cast<UINT_PTR>(nID)), lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCSTR lpszClassName, LPCSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam) {
    RegisterDefaultClasses();
    // The initialisers follow the member order of the structure, which puts height before width
    // and y before x. A swap would compile without complaint.
    CREATESTRUCTA cs{lpParam,
                     nullptr,
                     nIDorHMenu,
                     hWndParent,
                     nHeight,
                     nWidth,
                     y,
                     x,
                     static_cast<LONG>(dwStyle),
                     lpszWindowName,
                     lpszClassName,
                     dwExStyle};
    // An override may change any field of cs, which is why the creation below reads the values
    // back from cs and not from the parameters.
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }
    // Armed after PreCreateWindow, so windows created by an override there do not take the object.
    HookWindowCreate(this);
    HWND hWnd =
        ::CreateWindowExA(cs.dwExStyle, cs.lpszClass, cs.lpszName, static_cast<DWORD>(cs.style), cs.x, cs.y,
                          cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    if (!UnhookWindowCreate()) {
        // The window never came to be: an object that owns itself goes now.
        PostNcDestroy();
        return FALSE;
    }
    // If the hook took the object but creation then failed, as when WM_CREATE answers -1, the
    // cleanup belongs to WM_NCDESTROY. PostNcDestroy is not called a second time here.
    return hWnd != nullptr;
}

// Overrides adjust class, style or position before the window exists; FALSE cancels the creation.
// A null class name means the plain AFX_WND class.
BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs) {
    if (!cs.lpszClass)
        cs.lpszClass = AFX_WND;
    return TRUE;
}

// The object is released from inside this call, when WM_NCDESTROY arrives. If its PostNcDestroy
// deletes it, the pointer is dead on return.
BOOL CWnd::DestroyWindow() {
    if (!m_hWnd)
        return FALSE;
    return ::DestroyWindow(m_hWnd);
}

// The hook for classes that own themselves: an override can delete this. It runs after the window
// has gone and also when creation never produced one, so m_hWnd is null.
void CWnd::PostNcDestroy() {}

void CWnd::NcDestroyed() {
    if (g_mainWndSlot && *g_mainWndSlot == this) {
        // The main window going ends the application's message loop.
        *g_mainWndSlot = nullptr;
        ::PostQuitMessage(0);
    }
    // Detach comes first because PostNcDestroy may delete the object. The destructor then finds no
    // handle and does not destroy the window again. Nothing may touch this after the next line.
    Detach();
    PostNcDestroy();
}

// Subclassing

BOOL CWnd::SubclassWindow(HWND hWnd) {
    // Fails without side effects if the window already has an object. Attaching before the swap
    // lets AfxWndProc find the object for the first message it gets.
    if (!Attach(hWnd))
        return FALSE;
    // m_hWnd is valid here, but the window still has its old procedure, so messages sent from an
    // override do not yet reach this object's map.
    PreSubclassWindow();
    auto old = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    // If AfxWndProc was already installed, storing it as the former procedure would make default
    // processing call itself endlessly.
    if (old != &AfxWndProc)
        m_pfnSuper = old;
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
    // pParent must be a valid object whose controls already exist. A missing ID gives FALSE.
    HWND hWndControl = ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID));
    return hWndControl ? SubclassWindow(hWndControl) : FALSE;
}

HWND CWnd::UnsubclassWindow() {
    // The procedure has to go back before Detach, which clears the handle needed for it.
    if (m_pfnSuper)
        SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    return Detach();
}

void CWnd::PreSubclassWindow() {}

// Message processing

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // An unhandled message goes to the former procedure, and that procedure's answer becomes the
    // result.
    if (!OnWndMsg(message, wParam, lParam, &result))
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

// Three routes: WM_COMMAND and WM_NOTIFY go through their virtual members and on to command
// routing, the rest are looked up in the message map. FALSE means unhandled, and *pResult is then
// left unwritten.
BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    LRESULT result = 0;
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam))
            return FALSE;
        result = 1;
    } else if (message == WM_NOTIFY) {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        if (!header || !OnNotify(wParam, lParam, &result))
            return FALSE;
    } else {
        UINT lookup = message;
        // The separate WM_CTLCOLOR messages share one map entry, both in direct and in reflected
        // form. The call record keeps the original message, so the handler can still tell which
        // kind of control asked.
        if (IsCtlColorMessage(message))
            lookup = WD_WM_CTLCOLOR;
        else if (message >= WM_REFLECT_BASE + WM_CTLCOLORMSGBOX &&
                 message <= WM_REFLECT_BASE + WM_CTLCOLORSTATIC)
            lookup = WM_REFLECT_BASE + WD_WM_CTLCOLOR;
        const AFX_MSGMAP_ENTRY* entry = AfxFindMessageEntry(GetMessageMap(), lookup);
        if (!entry)
            return FALSE;
        WdMsgCall call;
        call.message = message;
        call.wParam = wParam;
        call.lParam = lParam;
        result = entry->pfn(this, call);
        // A control that gives no brush leaves its colours to its parent.
        if (lookup == WM_REFLECT_BASE + WD_WM_CTLCOLOR && !result)
            return FALSE;
    }
    if (pResult)
        *pResult = result;
    return TRUE;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A subclassed control keeps its built-in behaviour through this pointer. Calling
    // DefWindowProcA for it instead would lose its drawing and input handling.
    if (m_pfnSuper)
        return ::CallWindowProcA(m_pfnSuper, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default() {
    // Repeats the message with the parameters it arrived with. A handler that wants other values
    // to count must call DefWindowProc with them.
    const MSG& m = State().current;
    return DefWindowProc(m.message, m.wParam, m.lParam);
}

const MSG* CWnd::GetCurrentMessage() {
    // The pointer leads to the thread's live record, which changes while nested messages run; copy
    // the fields that must last.
    return &State().current;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    // wParam packs the ID in the low word and the notification code in the high word: 0x03000064
    // is ID 100 with code 0x0300, EN_CHANGE from an edit control. A null lParam means a menu or an
    // accelerator.
    UINT nID = LOWORD(static_cast<DWORD>(wParam));
    auto hWndCtrl = reinterpret_cast<HWND>(lParam);
    int nCode = HIWORD(static_cast<DWORD>(wParam));
    if (!hWndCtrl) {
        // A menu item or accelerator: a command that has become disabled does not run.
        if (nID == 0)
            return FALSE;
        // Asks the command's update handler for its state now, because an accelerator can fire
        // while the menu item has not been refreshed. A disabled command answers TRUE, so it
        // counts as handled and goes no further.
        CTestCmdUI state;
        state.m_nID = nID;
        OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &state, nullptr);
        if (!state.m_bEnabled)
            return TRUE;
        // Menus and accelerators arrive with different codes in the high word; both become
        // CN_COMMAND and match the same map entries.
        nCode = CN_COMMAND;
    } else {
        // Swallows control notifications while data exchange fills this window, so handlers do not
        // react to changes the program makes itself.
        if (State().hLockoutNotify == m_hWnd)
            return TRUE;
        // The control gets its own notification first. If it handles it, the parent's map is not
        // asked.
        if (ReflectLastMsg(hWndCtrl))
            return TRUE;
        if (nID == 0)
            return FALSE;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    HWND hWndCtrl = header->hwndFrom;
    UINT nID = static_cast<UINT>(header->idFrom);
    if (State().hLockoutNotify == m_hWnd)
        return TRUE;
    if (ReflectLastMsg(hWndCtrl, pResult))
        return TRUE;
    // Handlers write their answer through this structure. The routed code combines both parts:
    // NM_CLICK, which is -2, becomes 0xFFFE in the low word, with WM_NOTIFY (0x4E) in the high
    // word, together 0x004EFFFE.
    AFX_NOTIFY notify{pResult, header};
    return OnCmdMsg(nID, static_cast<int>(MAKELONG(static_cast<WORD>(header->code), WM_NOTIFY)), &notify,
                    nullptr);
}

BOOL CWnd::PreTranslateMessage(MSG*) {
    // FALSE lets the message go on to translation and dispatch; an override answers TRUE to
    // consume it.
    return FALSE;
}

BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg) {
    // GetParent leads from a popup to its owner, so the owner's object also sees the message. The
    // stop window is tested after its turn and is therefore included; a null one lets the walk run
    // to the top.
    for (HWND hWnd = pMsg->hwnd; hWnd; hWnd = ::GetParent(hWnd)) {
        if (CWnd* pWnd = FromHandlePermanent(hWnd); pWnd && pWnd->PreTranslateMessage(pMsg))
            return TRUE;
        if (hWnd == hWndStop)
            break;
    }
    return FALSE;
}

// Reflection

BOOL CWnd::OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    return ReflectChildNotify(message, wParam, lParam, pResult);
}

// Looks in the control's own map under the message number plus WM_REFLECT_BASE. The offset
// separates a notification about the control, say WM_HSCROLL sent to its parent, from the same
// message sent to the control itself.
BOOL CWnd::ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    switch (message) {
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_PARENTNOTIFY:
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_COMPAREITEM:
        // Qualified with CWnd, so an override of OnWndMsg does not see reflected messages.
        return CWnd::OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
    case WM_COMMAND: {
        // The control's own map only: a reflected notification is not routed on.
        int code = HIWORD(static_cast<DWORD>(wParam));
        // The ID is 0 because a control's map handles its own notifications whatever ID the parent
        // gave it.
        if (CCmdTarget::OnCmdMsg(
                0, static_cast<int>(MAKELONG(static_cast<WORD>(code), WM_REFLECT_BASE + WM_COMMAND)), nullptr,
                nullptr)) {
            if (pResult)
                *pResult = 1;
            return TRUE;
        }
        return FALSE;
    }
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        AFX_NOTIFY notify{pResult, header};
        // The handler's answer reaches the parent through pResult, which OnNotify passed along.
        return CCmdTarget::OnCmdMsg(
            0, static_cast<int>(MAKELONG(static_cast<WORD>(header->code), WM_REFLECT_BASE + WM_NOTIFY)),
            &notify, nullptr);
    }
    default:
        if (IsCtlColorMessage(message))
            return CWnd::OnWndMsg(WM_REFLECT_BASE + message, wParam, lParam, pResult);
        return FALSE;
    }
}

BOOL CWnd::ReflectLastMsg(HWND hWndChild, LRESULT* pResult) {
    // Needs a permanent object. A control that nobody wrapped cannot have a handler, so the parent
    // carries on.
    CWnd* pWnd = FromHandlePermanent(hWndChild);
    return pWnd ? pWnd->SendChildNotifyLastMsg(pResult) : FALSE;
}

BOOL CWnd::SendChildNotifyLastMsg(LRESULT* pResult) {
    // Uses the thread's current message, so this works just while the parent is still handling the
    // message to be reflected.
    const MSG& m = State().current;
    return OnChildNotify(m.message, m.wParam, m.lParam, pResult);
}

// Modal loops

int CWnd::RunModalLoop(DWORD dwFlags) {
    // WF_CONTINUEMODAL is what keeps the loop going; EndModalLoop clears it, and the loop notices
    // at its next turn.
    m_nFlags |= WF_MODALLOOP | WF_CONTINUEMODAL;
    // Copied because m_hWnd becomes null when the window is destroyed inside the loop, and the
    // IsWindow checks below still need the handle.
    HWND hWnd = m_hWnd;
    HWND hWndOwner = ::GetWindow(hWnd, GW_OWNER);
    // Counts as shown unless MLF_SHOWONIDLE was asked for and the window is still hidden; the
    // first idle moment then shows it.
    bool shown = !(dwFlags & MLF_SHOWONIDLE) || (GetStyle() & WS_VISIBLE);
    bool idle = true;
    LPARAM idleCount = 0;
    while (ContinueModal()) {
        MSG msg;
        if (!::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (idle) {
                // Once per idle stretch: show a window that waited for it, tell the owner, kick the
                // window's own idle work (command updates of its controls).
                idle = false;
                if (!shown) {
                    shown = true;
                    ::ShowWindow(hWnd, SW_SHOWNORMAL);
                    ::UpdateWindow(hWnd);
                }
                if (!(dwFlags & MLF_NOIDLEMSG) && hWndOwner)
                    ::SendMessageA(hWndOwner, WM_ENTERIDLE, MSGF_DIALOGBOX, reinterpret_cast<LPARAM>(hWnd));
                if (!(dwFlags & MLF_NOKICKIDLE) && ::IsWindow(hWnd))
                    ::SendMessageA(hWnd, WM_KICKIDLE, MSGF_DIALOGBOX, idleCount++);
                // Goes back to test the flag and look for messages before waiting, because the
                // idle work may have ended the loop or posted something.
                continue;
            }
            ::WaitMessage();
            continue;
        }
        // A message starts a new stretch, so the idle work runs once more when the queue next
        // empties.
        idle = true;
        if (msg.message == WM_QUIT) {
            // The loop ends; the quit is for the loop outside.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            break;
        }
        if (!AfxPreTranslateMessage(&msg)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
        // The window may have been destroyed by the message just dispatched. The object itself
        // must survive, since its flags and result are used below.
        if (!::IsWindow(hWnd))
            break;
    }
    m_nFlags &= ~(WF_MODALLOOP | WF_CONTINUEMODAL);
    return m_nModalResult;
}

BOOL CWnd::ContinueModal() {
    return (m_nFlags & WF_CONTINUEMODAL) != 0;
}

void CWnd::EndModalLoop(int nResult) {
    m_nModalResult = nResult;
    // Ending the loop twice is harmless: the result is replaced, but the wake-up message is not
    // posted again. The message is needed because the loop may be asleep in WaitMessage.
    if (m_nFlags & WF_CONTINUEMODAL) {
        m_nFlags &= ~WF_CONTINUEMODAL;
        ::PostMessageA(m_hWnd, WM_NULL, 0, 0); // wakes the loop
    }
}

// Disables the owner, lets the callback create the window, runs the loop, then undoes the steps in
// reverse with the window destroyed last. The object must outlive the call, so its PostNcDestroy
// must not delete it.
INT_PTR CWnd::RunModalWindow(CWnd* pParent, const std::function<BOOL(HWND hWndOwner)>& create) {
    HWND hWndTop = nullptr;
    CWnd* pOwner = GetSafeOwner(pParent, &hWndTop);
    HWND hWndOwner = pOwner ? pOwner->m_hWnd : nullptr;
    // An owner that is already disabled, for instance by an outer modal window, is left alone and
    // therefore not enabled too early afterwards.
    if (hWndOwner && ::IsWindowEnabled(hWndOwner)) {
        ::EnableWindow(hWndOwner, FALSE);
        m_hWndOwnerDisabled = hWndOwner;
    }
    // Owned by a popup of the main window (a floating palette clicked last), the dialog keeps the
    // main window from input too: a click on a sheet behind it would reach the sheet.
    HWND hWndTopDisabled = nullptr;
    if (hWndTop && hWndTop != hWndOwner && ::IsWindowEnabled(hWndTop)) {
        ::EnableWindow(hWndTop, FALSE);
        hWndTopDisabled = hWndTop;
    }
    // This is the answer if creation fails or the window goes without setting a result.
    m_nModalResult = -1;
    m_nFlags |= WF_CONTINUEMODAL; // ending while it is made ends it before it shows
    if (create(hWndOwner) && m_hWnd) {
        // The flag may already be clear: a handler that ran during creation can call
        // EndModalWindow, and the window is then not shown at all.
        if (m_nFlags & WF_CONTINUEMODAL) {
            ShowWindow(SW_SHOWNORMAL);
            ::SetActiveWindow(m_hWnd);
            UpdateWindow();
            RunModalLoop(GetStyle() & DS_NOIDLEMSG ? MLF_NOIDLEMSG : 0);
        }
        // Hides the window first, so it is off the screen while the owner gets input and
        // activation back. m_hWnd is null if the loop ended because the window was destroyed.
        if (m_hWnd)
            ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                           SWP_HIDEWINDOW | SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
    }
    m_nFlags &= ~WF_CONTINUEMODAL;
    if (hWndTopDisabled && ::IsWindow(hWndTopDisabled))
        ::EnableWindow(hWndTopDisabled, TRUE);
    // The owner must be enabled before the window is destroyed; with its owner still disabled, the
    // system would pass activation to some other window.
    if (m_hWndOwnerDisabled) {
        if (::IsWindow(m_hWndOwnerDisabled))
            ::EnableWindow(m_hWndOwnerDisabled, TRUE);
        m_hWndOwnerDisabled = nullptr;
    }
    // Activation returns to the owner just if this window still has it. If the user has switched
    // elsewhere, nothing is pulled back.
    if (hWndOwner && m_hWnd && ::GetActiveWindow() == m_hWnd)
        ::SetActiveWindow(hWndOwner);
    if (m_hWnd)
        DestroyWindow();
    return m_nModalResult;
}

void CWnd::EndModalWindow(int nResult) {
    if (m_hWndOwnerDisabled && ::IsWindow(m_hWndOwnerDisabled)) {
        ::EnableWindow(m_hWndOwnerDisabled, TRUE);
        // Cleared so that RunModalWindow does not enable the owner a second time, which would undo
        // a disabling done in between.
        m_hWndOwnerDisabled = nullptr;
    }
    EndModalLoop(nResult);
    m_nModalResult = nResult;
}

// Picks a window fit to own a dialog: the given parent, or else the main window, then up out of
// any child windows. pWndTop receives the root of the owner chain, which RunModalWindow disables
// as well when it differs from the owner.
CWnd* CWnd::GetSafeOwner(CWnd* pParent, HWND* pWndTop) {
    HWND hWnd = pParent ? pParent->m_hWnd : nullptr;
    if (!hWnd) {
        CWnd* pMainWnd = AfxGetMainWnd();
        hWnd = pMainWnd ? pMainWnd->m_hWnd : nullptr;
    }
    // A popup cannot be owned by a child window.
    while (hWnd && (::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD))
        hWnd = ::GetParent(hWnd);
    HWND hWndTop = hWnd;
    // Unlike the loop before it, this one climbs through popups to their owners. For a palette
    // owned by the main frame it ends at the frame.
    for (HWND up = hWnd; up; up = ::GetParent(up))
        hWndTop = up;
    // Without an explicit parent the new dialog goes on top of the popup used last. An explicit
    // parent is respected as given.
    if (!pParent && hWnd)
        hWnd = ::GetLastActivePopup(hWnd);
    if (pWndTop)
        *pWndTop = hWndTop;
    return FromHandle(hWnd);
}

// Data exchange

void CWnd::DoDataExchange(CDataExchange*) {}

void CWnd::LockoutNotifications(HWND hWnd, HWND* previous) {
    *previous = State().hLockoutNotify;
    // One window per thread can be locked. The caller hands the previous value back afterwards, so
    // nested exchanges unwind correctly.
    State().hLockoutNotify = hWnd;
}

// Goes through the direct children and lets each one's handler enable, check or relabel it;
// RunModalLoop's idle message is one occasion for it. The same CCmdUI object is reused with a new
// ID and control each time.
void CWnd::UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
    CCmdUI state;
    for (HWND hWndChild = ::GetTopWindow(m_hWnd); hWndChild;
         hWndChild = ::GetNextWindow(hWndChild, GW_HWNDNEXT)) {
        CWnd* pChild = FromHandle(hWndChild);
        state.m_nID = static_cast<UINT>(::GetDlgCtrlID(hWndChild));
        state.m_pOther = pChild;
        // The control's own update handler (reflected) first, then the window's, then the target's.
        if (CWnd* pPermanent = FromHandlePermanent(hWndChild);
            pPermanent &&
            pPermanent->CCmdTarget::OnCmdMsg(
                0, static_cast<int>(MAKELONG(0xFFFF, WM_REFLECT_BASE + WM_COMMAND)), &state, nullptr))
            continue;
        // A handler in this window settles the control, and pTarget is not asked.
        if (CCmdTarget::OnCmdMsg(state.m_nID, CN_UPDATE_COMMAND_UI, &state, nullptr))
            continue;
        BOOL disable = bDisableIfNoHndler;
        if (disable) {
            // Only push buttons are disabled for want of a handler.
            if (!(::SendMessageA(hWndChild, WM_GETDLGCODE, 0, 0) & DLGC_BUTTON)) {
                disable = FALSE;
            } else {
                // The low four bits hold the button type. Check boxes, radio buttons and group
                // boxes of these types keep their state, since a missing handler does not mean
                // that they are out of use.
                UINT style = static_cast<UINT>(::GetWindowLongA(hWndChild, GWL_STYLE)) & 0x0F;
                if (style == BS_AUTOCHECKBOX || style == BS_AUTO3STATE || style == BS_GROUPBOX ||
                    style == BS_AUTORADIOBUTTON)
                    disable = FALSE;
            }
        }
        state.DoUpdate(pTarget, disable);
    }
}

// Messages

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessageA(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::PostMessageA(m_hWnd, message, wParam, lParam);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep,
                                    BOOL bOnlyPerm) const {
    SendMessageToDescendants(m_hWnd, message, wParam, lParam, bDeep, bOnlyPerm);
}

// Visits a child before its own descendants. With bOnlyPerm the object is called directly, which
// skips windows that have no permanent object but still searches their children.
void CWnd::SendMessageToDescendants(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep,
                                    BOOL bOnlyPerm) {
    for (HWND hWndChild = ::GetTopWindow(hWnd); hWndChild;
         hWndChild = ::GetNextWindow(hWndChild, GW_HWNDNEXT)) {
        if (bOnlyPerm) {
            if (CWnd* pWnd = FromHandlePermanent(hWndChild))
                AfxCallWndProc(pWnd, hWndChild, message, wParam, lParam);
        } else {
            ::SendMessageA(hWndChild, message, wParam, lParam);
        }
        // The message may have destroyed the child, so the handle is checked before going deeper.
        if (bDeep && ::IsWindow(hWndChild))
            SendMessageToDescendants(hWndChild, message, wParam, lParam, bDeep, bOnlyPerm);
    }
}

// State and text

DWORD CWnd::GetStyle() const {
    return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_STYLE));
}

DWORD CWnd::GetExStyle() const {
    return static_cast<DWORD>(::GetWindowLongA(m_hWnd, GWL_EXSTYLE));
}

namespace {

// Removes first and then adds, so a bit given in both ends up set: 0110 without 0010 and with 1000
// becomes 1100. FALSE means that nothing changed, and not that something failed.
BOOL ModifyWord(HWND hWnd, int index, DWORD remove, DWORD add, UINT flags) {
    DWORD style = static_cast<DWORD>(::GetWindowLongA(hWnd, index));
    DWORD changed = (style & ~remove) | add;
    if (style == changed)
        return FALSE;
    ::SetWindowLongA(hWnd, index, static_cast<LONG>(changed));
    // The frame is not recalculated by the style change alone; callers pass SWP_FRAMECHANGED for
    // border or caption bits. Position, size and order stay untouched.
    if (flags)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
    return TRUE;
}

} // namespace

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    return ModifyWord(m_hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    return ModifyWord(m_hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

int CWnd::GetDlgCtrlID() const {
    return ::GetDlgCtrlID(m_hWnd);
}

int CWnd::SetDlgCtrlID(int nID) {
    // Returns the previous ID, as SetWindowLongA does.
    return static_cast<int>(::SetWindowLongA(m_hWnd, GWL_ID, nID));
}

void CWnd::SetWindowText(LPCSTR lpszString) {
    ::SetWindowTextA(m_hWnd, lpszString);
}

int CWnd::GetWindowText(LPSTR lpszStringBuf, int nMaxCount) const {
    return ::GetWindowTextA(m_hWnd, lpszStringBuf, nMaxCount);
}

void CWnd::GetWindowText(CString& rString) const {
    // The length leaves out the terminator, hence the + 1 twice. ReleaseBuffer then sets the
    // string's length from what was actually copied.
    int length = ::GetWindowTextLengthA(m_hWnd);
    ::GetWindowTextA(m_hWnd, rString.GetBuffer(length + 1), length + 1);
    rString.ReleaseBuffer();
}

int CWnd::GetWindowTextLength() const {
    return ::GetWindowTextLengthA(m_hWnd);
}

BOOL CWnd::ShowWindow(int nCmdShow) {
    return ::ShowWindow(m_hWnd, nCmdShow);
}

BOOL CWnd::IsWindowVisible() const {
    return ::IsWindowVisible(m_hWnd);
}

BOOL CWnd::EnableWindow(BOOL bEnable) {
    return ::EnableWindow(m_hWnd, bEnable);
}

BOOL CWnd::IsWindowEnabled() const {
    return ::IsWindowEnabled(m_hWnd);
}

BOOL CWnd::IsIconic() const {
    return ::IsIconic(m_hWnd);
}

BOOL CWnd::IsZoomed() const {
    return ::IsZoomed(m_hWnd);
}

BOOL CWnd::IsChild(const CWnd* pWnd) const {
    return pWnd && ::IsChild(m_hWnd, pWnd->m_hWnd);
}

BOOL CWnd::IsFrameWnd() const {
    return FALSE;
}

// The tree

CWnd* CWnd::GetParent() const {
    // The result may be a temporary object, as with the other lookups through FromHandle here. Use
    // it at once and do not store it; keep the HWND if it is needed later.
    return FromHandle(::GetParent(m_hWnd));
}

CWnd* CWnd::SetParent(CWnd* pWndNewParent) {
    // A null parent makes the window a child of the desktop. The result is the former parent.
    return FromHandle(::SetParent(m_hWnd, pWndNewParent ? pWndNewParent->m_hWnd : nullptr));
}

CWnd* CWnd::GetOwner() const {
    HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    // Child windows have no owner, so their parent answers instead.
    return FromHandle(owner ? owner : ::GetParent(m_hWnd));
}

void CWnd::SetOwner(CWnd* pOwnerWnd) {
    ::SetWindowLongPtrA(m_hWnd, GWLP_HWNDPARENT,
                        reinterpret_cast<LONG_PTR>(pOwnerWnd ? pOwnerWnd->m_hWnd : nullptr));
}

CWnd* CWnd::GetTopLevelParent() const {
    HWND hWnd = m_hWnd;
    // Stops at the first window without WS_CHILD. For a button in a dialog owned by the main frame
    // the answer is the dialog, while GetTopLevelOwner goes on to the frame.
    while (hWnd && (::GetWindowLongA(hWnd, GWL_STYLE) & WS_CHILD))
        hWnd = ::GetParent(hWnd);
    return FromHandle(hWnd);
}

CWnd* CWnd::GetTopLevelOwner() const {
    HWND hWnd = m_hWnd;
    // Each step takes the owner if there is one and the parent otherwise, until neither exists.
    for (HWND next;
         hWnd && (next = ::GetWindow(hWnd, GW_OWNER) ? ::GetWindow(hWnd, GW_OWNER) : ::GetParent(hWnd));)
        hWnd = next;
    return FromHandle(hWnd);
}

CWnd* CWnd::GetDlgItem(int nID) const {
    return FromHandle(::GetDlgItem(m_hWnd, nID));
}

void CWnd::GetDlgItem(int nID, HWND* phWnd) const {
    *phWnd = ::GetDlgItem(m_hWnd, nID);
}

CWnd* CWnd::GetWindow(UINT nCmd) const {
    return FromHandle(::GetWindow(m_hWnd, nCmd));
}

CWnd* CWnd::GetNextWindow(UINT nFlag) const {
    return FromHandle(::GetNextWindow(m_hWnd, nFlag));
}

CWnd* CWnd::GetTopWindow() const {
    return FromHandle(::GetTopWindow(m_hWnd));
}

CWnd* CWnd::GetLastActivePopup() const {
    return FromHandle(::GetLastActivePopup(m_hWnd));
}

CWnd* CWnd::GetDescendantWindow(int nID, BOOL bOnlyPerm) const {
    for (HWND hWndChild = ::GetTopWindow(m_hWnd); hWndChild;
         hWndChild = ::GetNextWindow(hWndChild, GW_HWNDNEXT)) {
        if (::GetDlgCtrlID(hWndChild) == nID) {
            // With bOnlyPerm a matching window that has no permanent object does not end the
            // search; its children and siblings are still tried.
            CWnd* pWnd = bOnlyPerm ? FromHandlePermanent(hWndChild) : FromHandle(hWndChild);
            if (pWnd)
                return pWnd;
        }
        // The recursion needs some object to call, so a temporary one is used even under
        // bOnlyPerm. It is not itself returned.
        if (CWnd* found = FromHandle(hWndChild)->GetDescendantWindow(nID, bOnlyPerm))
            return found;
    }
    return nullptr;
}

CWnd* CWnd::ChildWindowFromPoint(POINT point) const {
    return FromHandle(::ChildWindowFromPoint(m_hWnd, point));
}

CWnd* CWnd::WindowFromPoint(POINT point) {
    return FromHandle(::WindowFromPoint(point));
}

CWnd* CWnd::GetFocus() {
    return FromHandle(::GetFocus());
}

CWnd* CWnd::SetFocus() {
    // Returns the window that had the focus before, or null if there was none.
    return FromHandle(::SetFocus(m_hWnd));
}

CWnd* CWnd::GetActiveWindow() {
    return FromHandle(::GetActiveWindow());
}

CWnd* CWnd::SetActiveWindow() {
    return FromHandle(::SetActiveWindow(m_hWnd));
}

CWnd* CWnd::GetCapture() {
    return FromHandle(::GetCapture());
}

CWnd* CWnd::SetCapture() {
    return FromHandle(::SetCapture(m_hWnd));
}

CWnd* CWnd::GetDesktopWindow() {
    return FromHandle(::GetDesktopWindow());
}

CWnd* CWnd::FindWindow(LPCSTR lpszClassName, LPCSTR lpszWindowName) {
    return FromHandle(::FindWindowA(lpszClassName, lpszWindowName));
}

BOOL CWnd::SetForegroundWindow() {
    return ::SetForegroundWindow(m_hWnd);
}

CWnd* CWnd::GetForegroundWindow() {
    return FromHandle(::GetForegroundWindow());
}

// Placement

void CWnd::GetWindowRect(LPRECT lpRect) const {
    ::GetWindowRect(m_hWnd, lpRect);
}

void CWnd::GetClientRect(LPRECT lpRect) const {
    ::GetClientRect(m_hWnd, lpRect);
}

void CWnd::ClientToScreen(LPPOINT lpPoint) const {
    ::ClientToScreen(m_hWnd, lpPoint);
}

// A RECT is laid out as two POINTs, so one call maps both corners. With the client origin at (100,
// 50), the rectangle (0, 0, 20, 10) becomes (100, 50, 120, 60).
void CWnd::ClientToScreen(LPRECT lpRect) const {
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::ScreenToClient(LPPOINT lpPoint) const {
    ::ScreenToClient(m_hWnd, lpPoint);
}

void CWnd::ScreenToClient(LPRECT lpRect) const {
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(lpRect), 2);
}

// A null pwndTo means screen coordinates.
void CWnd::MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const {
    ::MapWindowPoints(m_hWnd, pwndTo ? pwndTo->m_hWnd : nullptr, lpPoint, nCount);
}

void CWnd::MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const {
    ::MapWindowPoints(m_hWnd, pwndTo ? pwndTo->m_hWnd : nullptr, reinterpret_cast<LPPOINT>(lpRect), 2);
}

void CWnd::MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint) {
    ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
}

void CWnd::MoveWindow(LPCRECT lpRect, BOOL bRepaint) {
    ::MoveWindow(m_hWnd, lpRect->left, lpRect->top, lpRect->right - lpRect->left,
                 lpRect->bottom - lpRect->top, bRepaint);
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
    // A null pWndInsertAfter has the value of HWND_TOP, so pass SWP_NOZORDER when the order should
    // stay as it is.
    return ::SetWindowPos(m_hWnd, pWndInsertAfter ? pWndInsertAfter->m_hWnd : nullptr, x, y, cx, cy, nFlags);
}

BOOL CWnd::GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const {
    return ::GetWindowPlacement(m_hWnd, lpwndpl);
}

BOOL CWnd::SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl) {
    return ::SetWindowPlacement(m_hWnd, lpwndpl);
}

void CWnd::BringWindowToTop() {
    ::BringWindowToTop(m_hWnd);
}

// Centres over the given window, or else over the parent of a child or the owner of a popup, and
// keeps the result on the primary screen. Works in screen coordinates until the last step.
void CWnd::CenterWindow(CWnd* pAlternateOwner) {
    HWND hWndCenter = pAlternateOwner ? pAlternateOwner->m_hWnd : nullptr;
    DWORD style = GetStyle();
    if (!hWndCenter)
        hWndCenter = (style & WS_CHILD) ? ::GetParent(m_hWnd) : ::GetWindow(m_hWnd, GW_OWNER);
    RECT area{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    RECT center = area;
    // A missing, hidden or minimised window has no useful position, so the screen itself is used
    // as the centre.
    if (hWndCenter && ::IsWindowVisible(hWndCenter) && !::IsIconic(hWndCenter))
        ::GetWindowRect(hWndCenter, &center);
    RECT window;
    ::GetWindowRect(m_hWnd, &window);
    int width = window.right - window.left, height = window.bottom - window.top;
    // Half the sum of the edges less the size: edges 100 and 500 with a width of 200 give (600 -
    // 200) / 2 = 200.
    int x = (center.left + center.right - width) / 2;
    int y = (center.top + center.bottom - height) / 2;
    // The right edge is applied first and the left edge last, so a window wider than the screen
    // starts at the left with its caption corner visible. On a screen 800 wide, x = 700 with width
    // 200 becomes 600.
    x = std::max<int>(area.left, std::min<int>(x, area.right - width));
    y = std::max<int>(area.top, std::min<int>(y, area.bottom - height));
    // SetWindowPos places a child relative to its parent's client area, so the screen position has
    // to be converted.
    if (style & WS_CHILD) {
        POINT origin{x, y};
        ::ScreenToClient(::GetParent(m_hWnd), &origin);
        x = origin.x;
        y = origin.y;
    }
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Painting

void CWnd::Invalidate(BOOL bErase) {
    ::InvalidateRect(m_hWnd, nullptr, bErase);
}

void CWnd::InvalidateRect(LPCRECT lpRect, BOOL bErase) {
    ::InvalidateRect(m_hWnd, lpRect, bErase);
}

void CWnd::InvalidateRgn(HRGN hRgn, BOOL bErase) {
    ::InvalidateRgn(m_hWnd, hRgn, bErase);
}

void CWnd::ValidateRect(LPCRECT lpRect) {
    ::ValidateRect(m_hWnd, lpRect);
}

void CWnd::UpdateWindow() {
    ::UpdateWindow(m_hWnd);
}

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, HRGN hrgnUpdate, UINT flags) {
    return ::RedrawWindow(m_hWnd, lpRectUpdate, hrgnUpdate, flags);
}

BOOL CWnd::GetUpdateRect(LPRECT lpRect, BOOL bErase) {
    return ::GetUpdateRect(m_hWnd, lpRect, bErase);
}

// Turning redraw back on does not repaint what changed in the meantime; invalidate the window
// afterwards.
void CWnd::SetRedraw(BOOL bRedraw) {
    ::SendMessageA(m_hWnd, WM_SETREDRAW, static_cast<WPARAM>(bRedraw), 0);
}

void CWnd::ScrollWindow(int xAmount, int yAmount, LPCRECT lpRect, LPCRECT lpClipRect) {
    ::ScrollWindow(m_hWnd, xAmount, yAmount, lpRect, lpClipRect);
}

// Scroll bars

int CWnd::GetScrollPos(int nBar) const {
    return ::GetScrollPos(m_hWnd, nBar);
}

int CWnd::SetScrollPos(int nBar, int nPos, BOOL bRedraw) {
    return ::SetScrollPos(m_hWnd, nBar, nPos, bRedraw);
}

void CWnd::GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const {
    ::GetScrollRange(m_hWnd, nBar, lpMinPos, lpMaxPos);
}

void CWnd::SetScrollRange(int nBar, int nMinPos, int nMaxPos, BOOL bRedraw) {
    ::SetScrollRange(m_hWnd, nBar, nMinPos, nMaxPos, bRedraw);
}

BOOL CWnd::GetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, UINT nMask) {
    // Size and mask are filled in here, overwriting what the caller had there, so a plain
    // structure is enough.
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    lpScrollInfo->fMask = nMask;
    return ::GetScrollInfo(m_hWnd, nBar, lpScrollInfo);
}

BOOL CWnd::SetScrollInfo(int nBar, LPSCROLLINFO lpScrollInfo, BOOL bRedraw) {
    // Here fMask stays the caller's choice and decides which fields take effect.
    lpScrollInfo->cbSize = sizeof(SCROLLINFO);
    ::SetScrollInfo(m_hWnd, nBar, lpScrollInfo, bRedraw);
    return TRUE;
}

int CWnd::GetScrollLimit(int nBar) {
    SCROLLINFO info{};
    if (!GetScrollInfo(nBar, &info, SIF_RANGE | SIF_PAGE))
        return 0;
    // The last position the thumb can reach: a page of 10 over 0 to 99 stops at 99 - 9 = 90. The
    // inner max treats a page of 0 as no page, and the outer one gives nMin when the page is
    // larger than the range.
    return std::max(info.nMin, info.nMax - std::max(static_cast<int>(info.nPage) - 1, 0));
}

void CWnd::ShowScrollBar(UINT nBar, BOOL bShow) {
    ::ShowScrollBar(m_hWnd, static_cast<int>(nBar), bShow);
}

BOOL CWnd::EnableScrollBar(int nSBFlags, UINT nArrowFlags) {
    return ::EnableScrollBar(m_hWnd, static_cast<UINT>(nSBFlags), nArrowFlags);
}

// Menus, timers

CMenu* CWnd::GetMenu() const {
    return CMenu::FromHandle(::GetMenu(m_hWnd));
}

BOOL CWnd::SetMenu(CMenu* pMenu) {
    // A null pMenu removes the menu bar. The menu that was there is not destroyed, so its owner
    // still has to do that.
    return ::SetMenu(m_hWnd, pMenu ? pMenu->m_hMenu : nullptr);
}

void CWnd::DrawMenuBar() {
    ::DrawMenuBar(m_hWnd);
}

UINT_PTR CWnd::SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer) {
    // Without a callback the ticks arrive as WM_TIMER with nIDEvent. Setting a timer again under
    // the same ID replaces it.
    return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
}

BOOL CWnd::KillTimer(UINT_PTR nIDEvent) {
    return ::KillTimer(m_hWnd, nIDEvent);
}

// Dialog helpers

void CWnd::CheckDlgButton(int nIDButton, UINT nCheck) {
    ::CheckDlgButton(m_hWnd, nIDButton, nCheck);
}

void CWnd::CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton) {
    ::CheckRadioButton(m_hWnd, nIDFirstButton, nIDLastButton, nIDCheckButton);
}

int CWnd::GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) {
    // Relies on the group having consecutive IDs. The first checked one wins, and 0 means none, so
    // 0 cannot serve as a button ID here.
    for (int id = nIDFirstButton; id <= nIDLastButton; ++id)
        if (::IsDlgButtonChecked(m_hWnd, id))
            return id;
    return 0;
}

UINT CWnd::IsDlgButtonChecked(int nIDButton) const {
    return ::IsDlgButtonChecked(m_hWnd, nIDButton);
}

int CWnd::GetDlgItemText(int nID, LPSTR lpStr, int nMaxCount) const {
    return static_cast<int>(::GetDlgItemTextA(m_hWnd, nID, lpStr, nMaxCount));
}

int CWnd::GetDlgItemText(int nID, CString& rString) const {
    // Emptied first, so a missing control gives an empty string and 0 instead of the caller's old
    // text.
    rString.Empty();
    if (HWND hWnd = ::GetDlgItem(m_hWnd, nID))
        FromHandle(hWnd)->GetWindowText(rString);
    return rString.GetLength();
}

void CWnd::SetDlgItemText(int nID, LPCSTR lpszString) {
    ::SetDlgItemTextA(m_hWnd, nID, lpszString);
}

UINT CWnd::GetDlgItemInt(int nID, BOOL* lpTrans, BOOL bSigned) const {
    // The value 0 may be a real number or a failed conversion; pass lpTrans to tell them apart.
    return ::GetDlgItemInt(m_hWnd, nID, lpTrans, bSigned);
}

void CWnd::SetDlgItemInt(int nID, UINT nValue, BOOL bSigned) {
    ::SetDlgItemInt(m_hWnd, nID, nValue, bSigned);
}

LRESULT CWnd::SendDlgItemMessage(int nID, UINT message, WPARAM wParam, LPARAM lParam) {
    return ::SendDlgItemMessageA(m_hWnd, nID, message, wParam, lParam);
}

CWnd* CWnd::GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious) const {
    return FromHandle(::GetNextDlgTabItem(m_hWnd, pWndCtl ? pWndCtl->m_hWnd : nullptr, bPrevious));
}

CWnd* CWnd::GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious) const {
    return FromHandle(::GetNextDlgGroupItem(m_hWnd, pWndCtl ? pWndCtl->m_hWnd : nullptr, bPrevious));
}

void CWnd::NextDlgCtrl() const {
    ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 0, 0);
}

// With lParam 0, wParam is a direction: 0 moves the focus forward and 1 back. GotoDlgCtrl sends
// lParam 1, which makes wParam a window handle.
void CWnd::PrevDlgCtrl() const {
    ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, 1, 0);
}

void CWnd::GotoDlgCtrl(CWnd* pWndCtrl) {
    ::SendMessageA(m_hWnd, WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(pWndCtrl->m_hWnd), 1);
}

int CWnd::MessageBox(LPCSTR lpszText, LPCSTR lpszCaption, UINT nType) {
    return ::MessageBoxA(m_hWnd, lpszText, lpszCaption, nType);
}

void CWnd::WinHelp(DWORD_PTR dwData, UINT nCmd) {
    // Help is asked for in the name of the top-level window, so it does not hang on a control that
    // may soon go.
    CWnd* pTop = GetTopLevelParent();
    ::WinHelpA(pTop ? pTop->m_hWnd : m_hWnd, nullptr, nCmd, dwData);
}

// Handlers with default processing

int CWnd::OnCreate(LPCREATESTRUCT) {
    // -1 from here makes the creation fail. An override should call its base first and pass a -1
    // on.
    return static_cast<int>(Default());
}
void CWnd::OnDestroy() {
    Default();
}
void CWnd::OnNcDestroy() {
    // The window's own procedure sees the message, then the object lets go of the window.
    auto proc = GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC);
    // Must come before NcDestroyed, which clears the handle and may delete the object.
    Default();
    // The former procedure goes back just if the one noted before is still installed; a change
    // made during Default is left in place.
    if (m_pfnSuper && GetWindowLongPtrA(m_hWnd, GWLP_WNDPROC) == proc)
        SetWindowLongPtrA(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_pfnSuper));
    m_pfnSuper = nullptr;
    NcDestroyed();
}
BOOL CWnd::OnNcCreate(LPCREATESTRUCT) {
    return static_cast<BOOL>(Default());
}
void CWnd::OnClose() {
    // Default processing destroys the window, so an override that wants to keep it open simply
    // does not call this.
    Default();
}
void CWnd::OnPaint() {
    // Default processing validates the window. An override must create a CPaintDC or call this, or
    // else WM_PAINT keeps coming.
    Default();
}
BOOL CWnd::OnEraseBkgnd(CDC*) {
    return static_cast<BOOL>(Default());
}
void CWnd::OnSize(UINT, int, int) {
    Default();
}
void CWnd::OnMove(int, int) {
    Default();
}
void CWnd::OnShowWindow(BOOL, UINT) {
    Default();
}
void CWnd::OnGetMinMaxInfo(MINMAXINFO*) {
    Default();
}
void CWnd::OnWindowPosChanging(WINDOWPOS*) {
    Default();
}
void CWnd::OnWindowPosChanged(WINDOWPOS*) {
    // Default processing is what sends WM_SIZE and WM_MOVE. An override that does not call this
    // loses OnSize and OnMove.
    Default();
}
void CWnd::OnActivate(UINT, CWnd*, BOOL) {
    Default();
}
void CWnd::OnActivateApp(BOOL, DWORD) {
    Default();
}
BOOL CWnd::OnNcActivate(BOOL) {
    return static_cast<BOOL>(Default());
}
int CWnd::OnMouseActivate(CWnd*, UINT, UINT) {
    return static_cast<int>(Default());
}
void CWnd::OnSetFocus(CWnd*) {
    Default();
}
void CWnd::OnKillFocus(CWnd*) {
    Default();
}
void CWnd::OnEnable(BOOL) {
    Default();
}
void CWnd::OnTimer(UINT_PTR) {
    Default();
}
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) {
    return static_cast<BOOL>(Default());
}
void CWnd::OnKeyDown(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnKeyUp(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnChar(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnSysKeyDown(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnSysKeyUp(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnSysChar(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnMouseMove(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonDblClk(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonDblClk(UINT, CPoint) {
    Default();
}
void CWnd::OnMButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnMButtonUp(UINT, CPoint) {
    Default();
}
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) {
    return static_cast<BOOL>(Default());
}
void CWnd::OnCaptureChanged(CWnd*) {
    Default();
}
void CWnd::OnCancelMode() {
    Default();
}
void CWnd::OnContextMenu(CWnd*, CPoint) {
    Default();
}
void CWnd::OnHScroll(UINT, UINT, CScrollBar* pScrollBar) {
    // pScrollBar is null for the bars on the window's own edge; those have no control to reflect
    // to.
    if (pScrollBar && ReflectLastMsg(pScrollBar->m_hWnd))
        return;
    Default();
}
void CWnd::OnVScroll(UINT, UINT, CScrollBar* pScrollBar) {
    if (pScrollBar && ReflectLastMsg(pScrollBar->m_hWnd))
        return;
    Default();
}
void CWnd::OnInitMenu(CMenu*) {
    Default();
}
void CWnd::OnInitMenuPopup(CMenu*, UINT, BOOL) {
    Default();
}
void CWnd::OnMenuSelect(UINT, UINT, HMENU) {
    Default();
}
void CWnd::OnEnterIdle(UINT, CWnd*) {
    Default();
}
void CWnd::OnSysCommand(UINT, LPARAM) {
    Default();
}
BOOL CWnd::OnQueryEndSession() {
    return static_cast<BOOL>(Default());
}
void CWnd::OnEndSession(BOOL) {
    Default();
}
void CWnd::OnSysColorChange() {
    Default();
}
void CWnd::OnSettingChange(UINT, LPCSTR) {
    Default();
}
UINT CWnd::OnGetDlgCode() {
    return static_cast<UINT>(Default());
}
void CWnd::OnParentNotify(UINT message, LPARAM lParam) {
    // lParam is a child's handle for these two events alone. For mouse clicks it holds coordinates
    // and must not be taken for a window.
    if ((LOWORD(message) == WM_CREATE || LOWORD(message) == WM_DESTROY) &&
        ReflectLastMsg(reinterpret_cast<HWND>(lParam)))
        return;
    Default();
}
LRESULT CWnd::OnCtlColorDefault(WPARAM, LPARAM lParam) {
    LRESULT result = 0;
    // The control's handler supplies the brush. A null brush counts as unhandled in OnWndMsg, so
    // the default colours apply.
    if (ReflectLastMsg(reinterpret_cast<HWND>(lParam), &result))
        return result;
    return Default();
}
HBRUSH CWnd::OnCtlColor(CDC*, CWnd* pWnd, UINT) {
    const MSG& m = State().current;
    // Rebuilds the raw parameters from the current message, so an override of OnCtlColor that
    // calls its base still gets the reflection.
    return reinterpret_cast<HBRUSH>(
        OnCtlColorDefault(m.wParam, pWnd ? reinterpret_cast<LPARAM>(pWnd->m_hWnd) : 0));
}
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT lpDrawItemStruct) {
    // For a menu item hwndItem holds a menu handle, so the type is tested before it is used as a
    // window.
    if (lpDrawItemStruct->CtlType != ODT_MENU && ReflectLastMsg(lpDrawItemStruct->hwndItem))
        return;
    Default();
}
void CWnd::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
    if (lpMeasureItemStruct->CtlType != ODT_MENU) {
        // This structure has no window handle, so the control is looked up by its ID. It must
        // already have its object when the message comes.
        if (HWND hWndChild = ::GetDlgItem(m_hWnd, nIDCtl); hWndChild && ReflectLastMsg(hWndChild))
            return;
    }
    Default();
}
int CWnd::OnCompareItem(int, LPCOMPAREITEMSTRUCT lpCompareItemStruct) {
    LRESULT result = 0;
    // The control's CompareItem result comes back through result; a sorted list needs that number
    // and not merely the fact that it was handled.
    if (ReflectLastMsg(lpCompareItemStruct->hwndItem, &result))
        return static_cast<int>(result);
    return static_cast<int>(Default());
}
void CWnd::OnDeleteItem(int, LPDELETEITEMSTRUCT lpDeleteItemStruct) {
    if (ReflectLastMsg(lpDeleteItemStruct->hwndItem))
        return;
    Default();
}
int CWnd::OnCharToItem(UINT, CListBox* pListBox, UINT) {
    LRESULT result = 0;
    // The answer tells the list what to do: -1 for its default action, -2 for nothing more, or the
    // index of an item to act on.
    if (pListBox && ReflectLastMsg(pListBox->m_hWnd, &result))
        return static_cast<int>(result);
    return static_cast<int>(Default());
}
int CWnd::OnVKeyToItem(UINT, CListBox* pListBox, UINT) {
    LRESULT result = 0;
    if (pListBox && ReflectLastMsg(pListBox->m_hWnd, &result))
        return static_cast<int>(result);
    return static_cast<int>(Default());
}
void CWnd::OnNcPaint() {
    Default();
}
LRESULT CWnd::OnNcHitTest(CPoint) {
    return Default();
}
void CWnd::OnNcCalcSize(BOOL, NCCALCSIZE_PARAMS*) {
    Default();
}
void CWnd::OnNcLButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnNcLButtonDblClk(UINT, CPoint) {
    Default();
}
void CWnd::OnNcMouseMove(UINT, CPoint) {
    Default();
}
void CWnd::OnPaletteChanged(CWnd*) {
    Default();
}
BOOL CWnd::OnQueryNewPalette() {
    return static_cast<BOOL>(Default());
}
void CWnd::OnMDIActivate(BOOL, CWnd*, CWnd*) {
    Default();
}
void CWnd::OnChildActivate() {
    Default();
}
