// Message-map entries of window messages: ON_WM_xxx() names the handler OnXxx of the class with
// the signature CWnd declares for it, and the entry cracks wParam and lParam into its arguments.
// Control notifications (ON_BN_CLICKED and friends) and reflected messages (ON_WM_xxx_REFLECT)
// are here too.
#pragma once

#include "platform/afx/gdi/dc.h"
#include "platform/afx/windows/controls.h"
#include "platform/afx/windows/menu.h"
#include "platform/afx/windows/wnd.h"

// WM_CTLCOLOR* are mapped through this one number, as 16-bit Windows sent them.
#define WD_WM_CTLCOLOR 0x0019

namespace wd::afx::wm {

using msgmap::Check;
using msgmap::Self;

// The device context of a message; dependent on D so that CDC need only be complete where used.
template <class D>
D* Dc(WPARAM w) {
    return D::FromHandle(reinterpret_cast<HDC>(w));
}
inline CWnd* Wnd(LPARAM l) {
    return CWnd::FromHandle(reinterpret_cast<HWND>(l));
}
inline CWnd* Wnd(WPARAM w, int) {
    return CWnd::FromHandle(reinterpret_cast<HWND>(w));
}
inline CPoint Point(LPARAM l) {
    return CPoint(GET_X_LPARAM(l), GET_Y_LPARAM(l));
}
inline UINT Lo(WPARAM w) {
    return LOWORD(static_cast<DWORD>(w));
}
inline UINT Hi(WPARAM w) {
    return HIWORD(static_cast<DWORD>(w));
}

// One thunk per handler shape: the name says what the handler takes.
#define WD_WM_THUNK(name, sig, call)                                                                         \
    template <class T, auto Fn>                                                                              \
    LRESULT name(CCmdTarget* t, const WdMsgCall& c) {                                                        \
        static_assert(Check<T, Fn, sig>());                                                                  \
        [[maybe_unused]] WPARAM w = c.wParam;                                                                \
        [[maybe_unused]] LPARAM l = c.lParam;                                                                \
        [[maybe_unused]] T* s = Self<T>(t);                                                                  \
        call;                                                                                                \
    }

WD_WM_THUNK(Void, void(), (s->*Fn)(); return 0)
WD_WM_THUNK(Create, int(LPCREATESTRUCT), return (s->*Fn)(reinterpret_cast<LPCREATESTRUCT>(l)))
WD_WM_THUNK(NcCreate, BOOL(LPCREATESTRUCT), return (s->*Fn)(reinterpret_cast<LPCREATESTRUCT>(l)))
WD_WM_THUNK(EraseBkgnd, BOOL(CDC*), return (s->*Fn)(Dc<CDC>(w)))
WD_WM_THUNK(Size, void(UINT, int, int),
            (s->*Fn)(static_cast<UINT>(w), static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l)));
            return 0)
WD_WM_THUNK(Move, void(int, int), (s->*Fn)(static_cast<short>(LOWORD(l)), static_cast<short>(HIWORD(l)));
            return 0)
WD_WM_THUNK(ShowWindow, void(BOOL, UINT), (s->*Fn)(static_cast<BOOL>(w), static_cast<UINT>(l)); return 0)
WD_WM_THUNK(MinMax, void(MINMAXINFO*), (s->*Fn)(reinterpret_cast<MINMAXINFO*>(l)); return 0)
WD_WM_THUNK(WindowPos, void(WINDOWPOS*), (s->*Fn)(reinterpret_cast<WINDOWPOS*>(l)); return 0)
WD_WM_THUNK(Activate, void(UINT, CWnd*, BOOL), (s->*Fn)(Lo(w), Wnd(l), static_cast<BOOL>(Hi(w))); return 0)
WD_WM_THUNK(ActivateApp, void(BOOL, DWORD), (s->*Fn)(static_cast<BOOL>(w), static_cast<DWORD>(l)); return 0)
WD_WM_THUNK(NcActivate, BOOL(BOOL), return (s->*Fn)(static_cast<BOOL>(w)))
WD_WM_THUNK(MouseActivate, int(CWnd*, UINT, UINT), return (s->*Fn)(Wnd(w, 0), Lo(l), Hi(l)))
WD_WM_THUNK(Focus, void(CWnd*), (s->*Fn)(Wnd(w, 0)); return 0)
WD_WM_THUNK(Enable, void(BOOL), (s->*Fn)(static_cast<BOOL>(w)); return 0)
WD_WM_THUNK(Timer, void(UINT_PTR), (s->*Fn)(static_cast<UINT_PTR>(w)); return 0)
WD_WM_THUNK(SetCursor, BOOL(CWnd*, UINT, UINT), return (s->*Fn)(Wnd(w, 0), Lo(l), Hi(l)))
WD_WM_THUNK(Key, void(UINT, UINT, UINT), (s->*Fn)(static_cast<UINT>(w), LOWORD(l), HIWORD(l)); return 0)
WD_WM_THUNK(Mouse, void(UINT, CPoint), (s->*Fn)(static_cast<UINT>(w), Point(l)); return 0)
WD_WM_THUNK(MouseWheel, BOOL(UINT, short, CPoint),
            return (s->*Fn)(GET_KEYSTATE_WPARAM(w), GET_WHEEL_DELTA_WPARAM(w), Point(l)))
WD_WM_THUNK(NcMouse, void(UINT, CPoint), (s->*Fn)(static_cast<UINT>(w), Point(l)); return 0)
WD_WM_THUNK(ContextMenu, void(CWnd*, CPoint), (s->*Fn)(Wnd(w, 0), Point(l)); return 0)
WD_WM_THUNK(Scroll, void(UINT, UINT, CScrollBar*),
            (s->*Fn)(Lo(w), Hi(w), AfxWndFromHandleAs<CScrollBar>(reinterpret_cast<HWND>(l)));
            return 0)
WD_WM_THUNK(InitMenu, void(CMenu*), (s->*Fn)(CMenu::FromHandle(reinterpret_cast<HMENU>(w))); return 0)
WD_WM_THUNK(InitMenuPopup, void(CMenu*, UINT, BOOL),
            (s->*Fn)(CMenu::FromHandle(reinterpret_cast<HMENU>(w)), Lo(static_cast<WPARAM>(l)),
                     static_cast<BOOL>(Hi(static_cast<WPARAM>(l))));
            return 0)
WD_WM_THUNK(MenuSelect, void(UINT, UINT, HMENU), (s->*Fn)(Lo(w), Hi(w), reinterpret_cast<HMENU>(l)); return 0)
WD_WM_THUNK(EnterIdle, void(UINT, CWnd*), (s->*Fn)(static_cast<UINT>(w), Wnd(l)); return 0)
WD_WM_THUNK(SysCommand, void(UINT, LPARAM), (s->*Fn)(static_cast<UINT>(w), l); return 0)
WD_WM_THUNK(QueryEndSession, BOOL(), return (s->*Fn)())
WD_WM_THUNK(EndSession, void(BOOL), (s->*Fn)(static_cast<BOOL>(w)); return 0)
WD_WM_THUNK(SettingChange, void(UINT, LPCSTR), (s->*Fn)(static_cast<UINT>(w), reinterpret_cast<LPCSTR>(l));
            return 0)
WD_WM_THUNK(GetDlgCode, UINT(), return (s->*Fn)())
WD_WM_THUNK(ParentNotify, void(UINT, LPARAM), (s->*Fn)(static_cast<UINT>(w), l); return 0)
WD_WM_THUNK(CtlColor, HBRUSH(CDC*, CWnd*, UINT),
            return reinterpret_cast<LRESULT>((s->*Fn)(Dc<CDC>(w), Wnd(l), c.message - WM_CTLCOLORMSGBOX)))
WD_WM_THUNK(CtlColorReflect, HBRUSH(CDC*, UINT),
            return reinterpret_cast<LRESULT>((s->*Fn)(Dc<CDC>(w),
                                                      c.message - WM_REFLECT_BASE - WM_CTLCOLORMSGBOX)))
WD_WM_THUNK(DrawItem, void(int, LPDRAWITEMSTRUCT),
            (s->*Fn)(static_cast<int>(w), reinterpret_cast<LPDRAWITEMSTRUCT>(l));
            return TRUE)
WD_WM_THUNK(MeasureItem, void(int, LPMEASUREITEMSTRUCT),
            (s->*Fn)(static_cast<int>(w), reinterpret_cast<LPMEASUREITEMSTRUCT>(l));
            return TRUE)
WD_WM_THUNK(CompareItem, int(int, LPCOMPAREITEMSTRUCT),
            return (s->*Fn)(static_cast<int>(w), reinterpret_cast<LPCOMPAREITEMSTRUCT>(l)))
WD_WM_THUNK(DeleteItem, void(int, LPDELETEITEMSTRUCT),
            (s->*Fn)(static_cast<int>(w), reinterpret_cast<LPDELETEITEMSTRUCT>(l));
            return TRUE)
WD_WM_THUNK(ItemKey, int(UINT, CListBox*, UINT),
            return (s->*Fn)(Lo(w), AfxWndFromHandleAs<CListBox>(reinterpret_cast<HWND>(l)), Hi(w)))
WD_WM_THUNK(NcHitTest, LRESULT(CPoint), return (s->*Fn)(Point(l)))
WD_WM_THUNK(NcCalcSize, void(BOOL, NCCALCSIZE_PARAMS*),
            (s->*Fn)(static_cast<BOOL>(w), reinterpret_cast<NCCALCSIZE_PARAMS*>(l));
            return 0)
WD_WM_THUNK(PaletteChanged, void(CWnd*), (s->*Fn)(Wnd(w, 0)); return 0)
WD_WM_THUNK(QueryNewPalette, BOOL(), return (s->*Fn)())
WD_WM_THUNK(MDIActivate, void(BOOL, CWnd*, CWnd*),
            (s->*Fn)(reinterpret_cast<HWND>(l) == s->m_hWnd, Wnd(l), Wnd(w, 0));
            return 0)
// Reflected owner-draw and list messages: the control draws, measures, compares or deletes itself.
WD_WM_THUNK(DrawItemReflect, void(LPDRAWITEMSTRUCT), (s->*Fn)(reinterpret_cast<LPDRAWITEMSTRUCT>(l));
            return TRUE)
WD_WM_THUNK(MeasureItemReflect, void(LPMEASUREITEMSTRUCT), (s->*Fn)(reinterpret_cast<LPMEASUREITEMSTRUCT>(l));
            return TRUE)
WD_WM_THUNK(CompareItemReflect, int(LPCOMPAREITEMSTRUCT),
            return (s->*Fn)(reinterpret_cast<LPCOMPAREITEMSTRUCT>(l)))
WD_WM_THUNK(DeleteItemReflect, void(LPDELETEITEMSTRUCT), (s->*Fn)(reinterpret_cast<LPDELETEITEMSTRUCT>(l));
            return TRUE)
WD_WM_THUNK(ScrollReflect, void(UINT, UINT), (s->*Fn)(Lo(w), Hi(w)); return 0)
WD_WM_THUNK(ParentNotifyReflect, void(UINT, LPARAM), (s->*Fn)(static_cast<UINT>(w), l); return 0)

#undef WD_WM_THUNK

} // namespace wd::afx::wm

#define WD_ON_WM(message, kind, memberFxn)                                                                   \
    wd::afx::msgmap::Msg(message, &wd::afx::wm::kind<ThisClass, &ThisClass::memberFxn>),

#define ON_WM_CREATE() WD_ON_WM(WM_CREATE, Create, OnCreate)
#define ON_WM_NCCREATE() WD_ON_WM(WM_NCCREATE, NcCreate, OnNcCreate)
#define ON_WM_DESTROY() WD_ON_WM(WM_DESTROY, Void, OnDestroy)
#define ON_WM_NCDESTROY() WD_ON_WM(WM_NCDESTROY, Void, OnNcDestroy)
#define ON_WM_CLOSE() WD_ON_WM(WM_CLOSE, Void, OnClose)
#define ON_WM_PAINT() WD_ON_WM(WM_PAINT, Void, OnPaint)
#define ON_WM_NCPAINT() WD_ON_WM(WM_NCPAINT, Void, OnNcPaint)
#define ON_WM_ERASEBKGND() WD_ON_WM(WM_ERASEBKGND, EraseBkgnd, OnEraseBkgnd)
#define ON_WM_SIZE() WD_ON_WM(WM_SIZE, Size, OnSize)
#define ON_WM_MOVE() WD_ON_WM(WM_MOVE, Move, OnMove)
#define ON_WM_SHOWWINDOW() WD_ON_WM(WM_SHOWWINDOW, ShowWindow, OnShowWindow)
#define ON_WM_GETMINMAXINFO() WD_ON_WM(WM_GETMINMAXINFO, MinMax, OnGetMinMaxInfo)
#define ON_WM_WINDOWPOSCHANGING() WD_ON_WM(WM_WINDOWPOSCHANGING, WindowPos, OnWindowPosChanging)
#define ON_WM_WINDOWPOSCHANGED() WD_ON_WM(WM_WINDOWPOSCHANGED, WindowPos, OnWindowPosChanged)
#define ON_WM_ACTIVATE() WD_ON_WM(WM_ACTIVATE, Activate, OnActivate)
#define ON_WM_ACTIVATEAPP() WD_ON_WM(WM_ACTIVATEAPP, ActivateApp, OnActivateApp)
#define ON_WM_NCACTIVATE() WD_ON_WM(WM_NCACTIVATE, NcActivate, OnNcActivate)
#define ON_WM_MOUSEACTIVATE() WD_ON_WM(WM_MOUSEACTIVATE, MouseActivate, OnMouseActivate)
#define ON_WM_SETFOCUS() WD_ON_WM(WM_SETFOCUS, Focus, OnSetFocus)
#define ON_WM_KILLFOCUS() WD_ON_WM(WM_KILLFOCUS, Focus, OnKillFocus)
#define ON_WM_ENABLE() WD_ON_WM(WM_ENABLE, Enable, OnEnable)
#define ON_WM_TIMER() WD_ON_WM(WM_TIMER, Timer, OnTimer)
#define ON_WM_SETCURSOR() WD_ON_WM(WM_SETCURSOR, SetCursor, OnSetCursor)
#define ON_WM_KEYDOWN() WD_ON_WM(WM_KEYDOWN, Key, OnKeyDown)
#define ON_WM_KEYUP() WD_ON_WM(WM_KEYUP, Key, OnKeyUp)
#define ON_WM_CHAR() WD_ON_WM(WM_CHAR, Key, OnChar)
#define ON_WM_SYSKEYDOWN() WD_ON_WM(WM_SYSKEYDOWN, Key, OnSysKeyDown)
#define ON_WM_SYSKEYUP() WD_ON_WM(WM_SYSKEYUP, Key, OnSysKeyUp)
#define ON_WM_SYSCHAR() WD_ON_WM(WM_SYSCHAR, Key, OnSysChar)
#define ON_WM_MOUSEMOVE() WD_ON_WM(WM_MOUSEMOVE, Mouse, OnMouseMove)
#define ON_WM_LBUTTONDOWN() WD_ON_WM(WM_LBUTTONDOWN, Mouse, OnLButtonDown)
#define ON_WM_LBUTTONUP() WD_ON_WM(WM_LBUTTONUP, Mouse, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() WD_ON_WM(WM_LBUTTONDBLCLK, Mouse, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() WD_ON_WM(WM_RBUTTONDOWN, Mouse, OnRButtonDown)
#define ON_WM_RBUTTONUP() WD_ON_WM(WM_RBUTTONUP, Mouse, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() WD_ON_WM(WM_RBUTTONDBLCLK, Mouse, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() WD_ON_WM(WM_MBUTTONDOWN, Mouse, OnMButtonDown)
#define ON_WM_MBUTTONUP() WD_ON_WM(WM_MBUTTONUP, Mouse, OnMButtonUp)
#define ON_WM_MOUSEWHEEL() WD_ON_WM(WM_MOUSEWHEEL, MouseWheel, OnMouseWheel)
#define ON_WM_NCLBUTTONDOWN() WD_ON_WM(WM_NCLBUTTONDOWN, NcMouse, OnNcLButtonDown)
#define ON_WM_NCLBUTTONDBLCLK() WD_ON_WM(WM_NCLBUTTONDBLCLK, NcMouse, OnNcLButtonDblClk)
#define ON_WM_NCMOUSEMOVE() WD_ON_WM(WM_NCMOUSEMOVE, NcMouse, OnNcMouseMove)
#define ON_WM_NCHITTEST() WD_ON_WM(WM_NCHITTEST, NcHitTest, OnNcHitTest)
#define ON_WM_NCCALCSIZE() WD_ON_WM(WM_NCCALCSIZE, NcCalcSize, OnNcCalcSize)
#define ON_WM_CAPTURECHANGED() WD_ON_WM(WM_CAPTURECHANGED, Focus, OnCaptureChanged)
#define ON_WM_CANCELMODE() WD_ON_WM(WM_CANCELMODE, Void, OnCancelMode)
#define ON_WM_CONTEXTMENU() WD_ON_WM(WM_CONTEXTMENU, ContextMenu, OnContextMenu)
#define ON_WM_HSCROLL() WD_ON_WM(WM_HSCROLL, Scroll, OnHScroll)
#define ON_WM_VSCROLL() WD_ON_WM(WM_VSCROLL, Scroll, OnVScroll)
#define ON_WM_INITMENU() WD_ON_WM(WM_INITMENU, InitMenu, OnInitMenu)
#define ON_WM_INITMENUPOPUP() WD_ON_WM(WM_INITMENUPOPUP, InitMenuPopup, OnInitMenuPopup)
#define ON_WM_MENUSELECT() WD_ON_WM(WM_MENUSELECT, MenuSelect, OnMenuSelect)
#define ON_WM_ENTERIDLE() WD_ON_WM(WM_ENTERIDLE, EnterIdle, OnEnterIdle)
#define ON_WM_SYSCOMMAND() WD_ON_WM(WM_SYSCOMMAND, SysCommand, OnSysCommand)
#define ON_WM_QUERYENDSESSION() WD_ON_WM(WM_QUERYENDSESSION, QueryEndSession, OnQueryEndSession)
#define ON_WM_SYSCOLORCHANGE() WD_ON_WM(WM_SYSCOLORCHANGE, Void, OnSysColorChange)
#define ON_WM_SETTINGCHANGE() WD_ON_WM(WM_SETTINGCHANGE, SettingChange, OnSettingChange)
#define ON_WM_GETDLGCODE() WD_ON_WM(WM_GETDLGCODE, GetDlgCode, OnGetDlgCode)
#define ON_WM_PARENTNOTIFY() WD_ON_WM(WM_PARENTNOTIFY, ParentNotify, OnParentNotify)
#define ON_WM_CTLCOLOR() WD_ON_WM(WD_WM_CTLCOLOR, CtlColor, OnCtlColor)
#define ON_WM_DRAWITEM() WD_ON_WM(WM_DRAWITEM, DrawItem, OnDrawItem)
#define ON_WM_MEASUREITEM() WD_ON_WM(WM_MEASUREITEM, MeasureItem, OnMeasureItem)
#define ON_WM_COMPAREITEM() WD_ON_WM(WM_COMPAREITEM, CompareItem, OnCompareItem)
#define ON_WM_DELETEITEM() WD_ON_WM(WM_DELETEITEM, DeleteItem, OnDeleteItem)
#define ON_WM_CHARTOITEM() WD_ON_WM(WM_CHARTOITEM, ItemKey, OnCharToItem)
#define ON_WM_VKEYTOITEM() WD_ON_WM(WM_VKEYTOITEM, ItemKey, OnVKeyToItem)
#define ON_WM_PALETTECHANGED() WD_ON_WM(WM_PALETTECHANGED, PaletteChanged, OnPaletteChanged)
#define ON_WM_QUERYNEWPALETTE() WD_ON_WM(WM_QUERYNEWPALETTE, QueryNewPalette, OnQueryNewPalette)
#define ON_WM_MDIACTIVATE() WD_ON_WM(WM_MDIACTIVATE, MDIActivate, OnMDIActivate)
#define ON_WM_CHILDACTIVATE() WD_ON_WM(WM_CHILDACTIVATE, Void, OnChildActivate)

// Reflected to the control: HBRUSH CtlColor(CDC*, UINT), void DrawItem(LPDRAWITEMSTRUCT), ...
#define ON_WM_CTLCOLOR_REFLECT() WD_ON_WM(WM_REFLECT_BASE + WD_WM_CTLCOLOR, CtlColorReflect, CtlColor)
#define ON_WM_DRAWITEM_REFLECT() WD_ON_WM(WM_REFLECT_BASE + WM_DRAWITEM, DrawItemReflect, DrawItem)
#define ON_WM_MEASUREITEM_REFLECT()                                                                          \
    WD_ON_WM(WM_REFLECT_BASE + WM_MEASUREITEM, MeasureItemReflect, MeasureItem)
#define ON_WM_COMPAREITEM_REFLECT()                                                                          \
    WD_ON_WM(WM_REFLECT_BASE + WM_COMPAREITEM, CompareItemReflect, CompareItem)
#define ON_WM_DELETEITEM_REFLECT() WD_ON_WM(WM_REFLECT_BASE + WM_DELETEITEM, DeleteItemReflect, DeleteItem)
#define ON_WM_HSCROLL_REFLECT() WD_ON_WM(WM_REFLECT_BASE + WM_HSCROLL, ScrollReflect, HScroll)
#define ON_WM_VSCROLL_REFLECT() WD_ON_WM(WM_REFLECT_BASE + WM_VSCROLL, ScrollReflect, VScroll)
#define ON_WM_PARENTNOTIFY_REFLECT()                                                                         \
    WD_ON_WM(WM_REFLECT_BASE + WM_PARENTNOTIFY, ParentNotifyReflect, ParentNotify)

// Control notifications to the parent: void f().
#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SELCANCEL(id, memberFxn) ON_CONTROL(LBN_SELCANCEL, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_STN_DBLCLK(id, memberFxn) ON_CONTROL(STN_DBLCLK, id, memberFxn)
