// Window objects for the grid library's windows (platform/grid): the grid itself and its cell
// editor windows. Each wrapper creates its kind of window, takes over one that exists (owned, as
// CWnd::Attach does, or borrowed: held without the handle map) and destroys its window with itself.
// The grid and the drop-down wrapper call their initialisation hook when they create a window.
#pragma once

#include "platform/afx/windows/wnd.h"

// The grid window.
class CTableGridCtrl : public CWnd {
    DECLARE_DYNCREATE(CTableGridCtrl)
public:
    CTableGridCtrl() = default;
    ~CTableGridCtrl() override;

    using CWnd::Create;
    BOOL Create(LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    BOOL AttachDlgItem(HWND hParent, int nID);
    // Holds the dialog's control without the handle map; TRUE even when there is none.
    BOOL BorrowDlgItem(HWND hParent, int nID);
    BOOL Borrow(HWND hWnd);
    // A borrowed window is let go as it was taken: the handle map is not touched.
    HWND Detach();
    // The window handle; 0 for no object.
    static HWND GetHwnd(const CTableGridCtrl* pCtrl) { return pCtrl ? pCtrl->m_hWnd : nullptr; }
    BOOL IsBorrowed() const { return m_bBorrowed; }

    // The grid class's own window procedure, looked up (until found) among the classes of the
    // resource module.
    virtual WNDPROC* GetSuperWndProcAddr();
    // Runs after Create made the window.
    virtual void OnInitialize() {}

    static const char* const s_className;

protected:
    BOOL m_bBorrowed = FALSE;
};

// The edit cell window: the system's edit control under the grid's class name.
class CTableEditCtrl : public CWnd {
    DECLARE_DYNCREATE(CTableEditCtrl)
public:
    CTableEditCtrl() = default;
    ~CTableEditCtrl() override;

    using CWnd::Create;
    BOOL Create(LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    BOOL Borrow(HWND hWnd);
    HWND Detach();
    // The system edit class's procedure, looked up once (0 when there is no such class).
    virtual WNDPROC* GetSuperWndProcAddr();

    static const char* const s_className;
    static const char* const s_systemClassName;

protected:
    BOOL m_bBorrowed = FALSE;
};

// The drop-down cell window.
class CTableDropCtrl : public CWnd {
    DECLARE_DYNCREATE(CTableDropCtrl)
public:
    CTableDropCtrl() = default;
    ~CTableDropCtrl() override;

    using CWnd::Create;
    BOOL Create(LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    BOOL Borrow(HWND hWnd);
    HWND Detach();
    virtual WNDPROC* GetSuperWndProcAddr();
    virtual void OnInitialize() {}

    static const char* const s_className;

protected:
    BOOL m_bBorrowed = FALSE;
};

// The common base of the further cell windows; they take the style last.
class CTableCellCtrl : public CWnd {
    DECLARE_DYNCREATE(CTableCellCtrl)
public:
    CTableCellCtrl() = default;
    ~CTableCellCtrl() override;

    using CWnd::Create;
    BOOL Create(LPCSTR lpszWindowName, const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwStyle);
    BOOL Borrow(HWND hWnd);
    HWND Detach();
    virtual WNDPROC* GetSuperWndProcAddr();
    // The window class this wrapper stands for.
    virtual const char* GetClassNameText() const;

protected:
    BOOL m_bBorrowed = FALSE;
};

// The one-byte cell window.
class CTableByteCtrl : public CTableCellCtrl {
    DECLARE_DYNCREATE(CTableByteCtrl)
public:
    const char* GetClassNameText() const override;
};

class CTableCellCtrlF : public CTableByteCtrl {
    DECLARE_DYNCREATE(CTableCellCtrlF)
public:
    const char* GetClassNameText() const override;
};

class CTableCellCtrlG : public CTableCellCtrl {
    DECLARE_DYNCREATE(CTableCellCtrlG)
public:
    const char* GetClassNameText() const override;
};

class CTableCellCtrlH : public CTableByteCtrl {
    DECLARE_DYNCREATE(CTableCellCtrlH)
public:
    const char* GetClassNameText() const override;
};
