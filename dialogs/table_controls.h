// Window objects for the grid library's windows (platform/grid): the grid itself and its cell
// editor windows. Each wrapper creates its kind of window, takes over one that exists (owned, as
// CWnd::Attach does, or borrowed: held without the handle map) and destroys its window with itself.
// The grid and the drop-down wrapper call their initialisation hook when they create a window.
#pragma once

#include "platform/afx/windows/wnd.h"

// What every wrapper does with its handle.
class CTableWnd : public CWnd {
public:
    BOOL Borrow(HWND hWnd);
    // A borrowed window is let go as it was taken: the handle map is not touched.
    HWND Detach();

protected:
    CTableWnd() = default;
    // For the wrappers' destructors: the window goes with its wrapper; a borrowed one was never in
    // the handle map.
    void DestroyWithWrapper();
    // The grid library's window of that class, the library made ready first.
    BOOL CreateTableWindow(const char* className, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                           CWnd* pParentWnd, UINT nID);

    BOOL m_bBorrowed = FALSE;
};

// The grid window.
class CTableGridCtrl : public CTableWnd {
    DECLARE_DYNCREATE(CTableGridCtrl)
public:
    CTableGridCtrl() = default;
    ~CTableGridCtrl() override;

    using CWnd::Create;
    BOOL Create(LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    BOOL AttachDlgItem(HWND hParent, int nID);
    // Holds the dialog's control without the handle map; TRUE even when there is none.
    BOOL BorrowDlgItem(HWND hParent, int nID);
    // The window handle; 0 for no object.
    static HWND GetHwnd(const CTableGridCtrl* pCtrl) { return pCtrl ? pCtrl->m_hWnd : nullptr; }
    BOOL IsBorrowed() const { return m_bBorrowed; }

    // The grid class's own window procedure, looked up (until found) among the classes of the
    // resource module.
    virtual WNDPROC* GetSuperWndProcAddr();
    // Runs after Create made the window.
    virtual void OnInitialize() {}

    static const char* const s_className;
};

// The edit cell window: the system's edit control under the grid's class name.
class CTableEditCtrl : public CTableWnd {
    DECLARE_DYNCREATE(CTableEditCtrl)
public:
    CTableEditCtrl() = default;
    ~CTableEditCtrl() override;

    using CWnd::Create;
    BOOL Create(LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // The system edit class's procedure, looked up once (0 when there is no such class).
    virtual WNDPROC* GetSuperWndProcAddr();

    static const char* const s_className;
    static const char* const s_systemClassName;
};

// The drop-down cell window.
class CTableDropCtrl : public CTableWnd {
    DECLARE_DYNCREATE(CTableDropCtrl)
public:
    CTableDropCtrl() = default;
    ~CTableDropCtrl() override;

    using CWnd::Create;
    BOOL Create(LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    virtual WNDPROC* GetSuperWndProcAddr();
    virtual void OnInitialize() {}

    static const char* const s_className;
};

// The common base of the further cell windows; they take the style last.
class CTableCellCtrl : public CTableWnd {
    DECLARE_DYNCREATE(CTableCellCtrl)
public:
    CTableCellCtrl() = default;
    ~CTableCellCtrl() override;

    using CWnd::Create;
    BOOL Create(LPCSTR lpszWindowName, const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwStyle);
    virtual WNDPROC* GetSuperWndProcAddr();
    // The window class this wrapper stands for.
    virtual const char* GetClassNameText() const;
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
