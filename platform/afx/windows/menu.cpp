/*
 * Binds menu handles to CMenu objects through one handle map and passes the menu operations on to
 * the system calls. The creating and loading members all end in Attach, which stores the handle
 * and enters the object as its permanent owner. DestroyMenu, also run by the destructor, consults
 * that entry, so an object that merely refers to a menu leaves it alive. Lookups for menus without
 * an entry are answered with temporary objects, freed by DeleteTempMap.
 */
#include "platform/afx/windows/menu.h"

#include "platform/afx/windows/wnd.h"

IMPLEMENT_DYNCREATE(CMenu, CObject)

namespace {

// Built on first use, so it is ready even for a menu wrapped during static initialisation.
wd::afx::HandleMap<CMenu, HMENU, &CMenu::m_hMenu>& Map() {
    static wd::afx::HandleMap<CMenu, HMENU, &CMenu::m_hMenu> map;
    return map;
}

} // namespace

CMenu::~CMenu() {
    DestroyMenu();
}

CMenu* CMenu::FromHandle(HMENU hMenu) {
    return Map().FromHandle(hMenu);
}

CMenu* CMenu::FromHandlePermanent(HMENU hMenu) {
    return Map().FromHandlePermanent(hMenu);
}

void CMenu::DeleteTempMap() {
    Map().DeleteTemp();
}

BOOL CMenu::Attach(HMENU hMenu) {
    // An object holds one menu at a time; call Detach or DestroyMenu before giving it another.
    if (!hMenu || m_hMenu)
        return FALSE;
    m_hMenu = hMenu;
    Map().SetPermanent(hMenu, this);
    return TRUE;
}

HMENU CMenu::Detach() {
    HMENU hMenu = m_hMenu;
    // The check against this keeps a temporary object from removing the entry of the object that
    // owns the same handle.
    if (hMenu && Map().FromHandlePermanent(hMenu) == this)
        Map().RemoveHandle(hMenu);
    m_hMenu = nullptr;
    return hMenu;
}

BOOL CMenu::CreateMenu() {
    return Attach(::CreateMenu());
}

BOOL CMenu::CreatePopupMenu() {
    return Attach(::CreatePopupMenu());
}

BOOL CMenu::LoadMenu(UINT nIDResource) {
    return Attach(::LoadMenuA(nullptr, MAKEINTRESOURCE(nIDResource)));
}

BOOL CMenu::LoadMenu(LPCSTR lpszResourceName) {
    return Attach(::LoadMenuA(nullptr, lpszResourceName));
}

BOOL CMenu::LoadMenuIndirect(const WdMenuTemplateItem* items, size_t count) {
    return Attach(::LoadMenuIndirectA(items, count));
}

BOOL CMenu::DestroyMenu() {
    // A temporary object (or one that never had a menu) destroys nothing.
    if (!m_hMenu || Map().FromHandlePermanent(m_hMenu) != this)
        return FALSE;
    // Detach runs first, so the map entry is gone before the handle becomes invalid.
    return ::DestroyMenu(Detach());
}

BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, LPCSTR lpszNewItem) {
    return ::AppendMenuA(m_hMenu, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCSTR lpszNewItem) {
    return ::InsertMenuA(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, LPCSTR lpszNewItem) {
    return ::ModifyMenuA(m_hMenu, nPosition, nFlags, nIDNewItem, lpszNewItem);
}

BOOL CMenu::DeleteMenu(UINT nPosition, UINT nFlags) {
    return ::DeleteMenu(m_hMenu, nPosition, nFlags);
}

BOOL CMenu::RemoveMenu(UINT nPosition, UINT nFlags) {
    return ::RemoveMenu(m_hMenu, nPosition, nFlags);
}

UINT CMenu::EnableMenuItem(UINT nIDEnableItem, UINT nEnable) {
    return ::EnableMenuItem(m_hMenu, nIDEnableItem, nEnable);
}

UINT CMenu::CheckMenuItem(UINT nIDCheckItem, UINT nCheck) {
    return ::CheckMenuItem(m_hMenu, nIDCheckItem, nCheck);
}

BOOL CMenu::CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags) {
    return ::CheckMenuRadioItem(m_hMenu, nIDFirst, nIDLast, nIDItem, nFlags);
}

UINT CMenu::GetMenuState(UINT nID, UINT nFlags) const {
    return ::GetMenuState(m_hMenu, nID, nFlags);
}

UINT CMenu::GetMenuItemCount() const {
    return static_cast<UINT>(::GetMenuItemCount(m_hMenu));
}

UINT CMenu::GetMenuItemID(int nPos) const {
    return ::GetMenuItemID(m_hMenu, nPos);
}

int CMenu::GetMenuString(UINT nIDItem, LPSTR lpString, int nMaxCount, UINT nFlags) const {
    return ::GetMenuStringA(m_hMenu, nIDItem, lpString, nMaxCount, nFlags);
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const {
    // The first call has no buffer and just measures. "Open" gives 4, so the second call gets 5
    // characters, one for the terminator. An empty or missing text leaves rString empty.
    int length = ::GetMenuStringA(m_hMenu, nIDItem, nullptr, 0, nFlags);
    if (length <= 0) {
        rString.Empty();
        return 0;
    }
    ::GetMenuStringA(m_hMenu, nIDItem, rString.GetBuffer(length + 1), length + 1, nFlags);
    rString.ReleaseBuffer();
    return rString.GetLength();
}

CMenu* CMenu::GetSubMenu(int nPos) const {
    // The submenu still belongs to this menu. The object may be a temporary one, so do not keep
    // the pointer across messages.
    return FromHandle(::GetSubMenu(m_hMenu, nPos));
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect) {
    // The zero is the reserved argument. With TPM_RETURNCMD in nFlags the result is the chosen
    // command ID and not a success flag.
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd ? pWnd->m_hWnd : nullptr, lpRect);
}
