// CMenu: the library object of a menu handle. A CMenu that made or attached its menu destroys it
// with itself; FromHandle answers a temporary object for a menu nobody wrapped.
#pragma once

#include "platform/afx/core/handle_map.h"
#include "platform/afx/core/object.h"
#include "platform/afx/core/string.h"
#include "platform/win/menus/menu.h"

class CWnd;

// Copying the raw handle does not share ownership: the handle dies with its permanent object, so
// take it out with Detach if it must live longer.
class CMenu : public CObject {
    DECLARE_DYNCREATE(CMenu)
public:
    CMenu() = default;
    ~CMenu() override;

    // Assigning this directly bypasses the map, and DestroyMenu would then refuse the handle. Use
    // Attach.
    HMENU m_hMenu = nullptr;

    operator HMENU() const { return m_hMenu; }
    HMENU GetSafeHmenu() const { return m_hMenu; }

    static CMenu* FromHandle(HMENU hMenu);
    // Finds attached objects and creates nothing, whereas FromHandle makes a temporary object when
    // there is none.
    static CMenu* FromHandlePermanent(HMENU hMenu);
    static void DeleteTempMap();
    BOOL Attach(HMENU hMenu);
    HMENU Detach();

    BOOL CreateMenu();
    BOOL CreatePopupMenu();
    BOOL LoadMenu(UINT nIDResource);
    BOOL LoadMenu(LPCSTR lpszResourceName);
    BOOL LoadMenuIndirect(const WdMenuTemplateItem* items, size_t count);
    BOOL DestroyMenu();

    BOOL AppendMenu(UINT nFlags, UINT_PTR nIDNewItem = 0, LPCSTR lpszNewItem = nullptr);
    BOOL InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCSTR lpszNewItem = nullptr);
    BOOL ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem = 0, LPCSTR lpszNewItem = nullptr);
    // nFlags decides whether nPosition is a command ID (MF_BYCOMMAND, which is 0) or a zero-based
    // index (MF_BYPOSITION). A submenu under the item is destroyed with it.
    BOOL DeleteMenu(UINT nPosition, UINT nFlags);
    // Unlike DeleteMenu, leaves a submenu alive, and the caller then has to destroy it.
    BOOL RemoveMenu(UINT nPosition, UINT nFlags);
    UINT EnableMenuItem(UINT nIDEnableItem, UINT nEnable);
    UINT CheckMenuItem(UINT nIDCheckItem, UINT nCheck);
    BOOL CheckMenuRadioItem(UINT nIDFirst, UINT nIDLast, UINT nIDItem, UINT nFlags);
    UINT GetMenuState(UINT nID, UINT nFlags) const;
    UINT GetMenuItemCount() const;
    UINT GetMenuItemID(int nPos) const;
    int GetMenuString(UINT nIDItem, LPSTR lpString, int nMaxCount, UINT nFlags) const;
    int GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const;
    CMenu* GetSubMenu(int nPos) const;
    BOOL TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect = nullptr);
};
