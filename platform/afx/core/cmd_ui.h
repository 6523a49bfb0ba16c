// CCmdUI: what an update handler is given to set a command's state where it shows. For a menu
// item it holds the menu and the item's position; a bar or control sets m_pOther (and no menu) and
// overrides the setters for its own items.
#pragma once

#include "platform/afx/core/cmd_target.h"

class CMenu;
class CWnd;

class CCmdUI {
public:
    CCmdUI() = default;
    virtual ~CCmdUI() = default;

    UINT m_nID = 0;
    UINT m_nIndex = 0;              // position of the item in its menu or bar
    CMenu* m_pMenu = nullptr;       // the menu of the item, or null
    CMenu* m_pSubMenu = nullptr;    // the popup the item opens, or null
    CMenu* m_pParentMenu = nullptr; // the menu of that popup, when updating a popup's own item
    CWnd* m_pOther = nullptr;       // the window that shows the command (a bar, a control), or null
    UINT m_nIndexMax = 0;           // number of items of the menu or bar
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;

    virtual void Enable(BOOL bOn = TRUE);
    // 0 unchecked, 1 checked, 2 indeterminate.
    virtual void SetCheck(int nCheck = 1);
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCSTR lpszText);
    // Lets the update go on to the next target of the routing.
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Routes the update through pTarget. When no update handler decides the state and
    // bDisableIfNoHndler is set, the command is enabled only if it has a handler. TRUE when an
    // update handler took it.
    BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
};

// Records whether a command is enabled, and nothing else: asked before a menu or accelerator
// command runs.
class CTestCmdUI : public CCmdUI {
public:
    BOOL m_bEnabled = TRUE;

    void Enable(BOOL bOn = TRUE) override {
        m_bEnabled = bOn;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCSTR) override {}
};
