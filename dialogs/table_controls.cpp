#include "dialogs/table_controls.h"

#include "platform/afx/core/win_app.h"
#include "platform/afx/windows/wnd_message_map.h"
#include "platform/grid/grid.h"

IMPLEMENT_DYNCREATE(CTableGridCtrl, CWnd)
IMPLEMENT_DYNCREATE(CTableEditCtrl, CWnd)
IMPLEMENT_DYNCREATE(CTableDropCtrl, CWnd)
IMPLEMENT_DYNCREATE(CTableCellCtrl, CWnd)
IMPLEMENT_DYNCREATE(CTableByteCtrl, CTableCellCtrl)
IMPLEMENT_DYNCREATE(CTableCellCtrlF, CTableByteCtrl)
IMPLEMENT_DYNCREATE(CTableCellCtrlG, CTableCellCtrl)
IMPLEMENT_DYNCREATE(CTableCellCtrlH, CTableByteCtrl)

const char* const CTableGridCtrl::s_className = kGridClassName;
const char* const CTableEditCtrl::s_className = kGridEditClassName;
const char* const CTableEditCtrl::s_systemClassName = "Edit";
const char* const CTableDropCtrl::s_className = kGridDropClassName;

namespace {

WNDPROC s_gridProc = nullptr;
WNDPROC s_editProc = nullptr;
WNDPROC s_dropProc = nullptr;
WNDPROC s_cellProc = nullptr;

// The class's window procedure, looked up until it is found and then kept in rProc.
WNDPROC* ClassProc(WNDPROC& rProc, HINSTANCE hInstance, const char* className) {
    if (!rProc) {
        WNDCLASSA wc{};
        if (::GetClassInfoA(hInstance, className, &wc))
            rProc = wc.lpfnWndProc;
    }
    return &rProc;
}

} // namespace

// ---- What every wrapper does with its handle ----

BOOL CTableWnd::Borrow(HWND hWnd) {
    m_hWnd = hWnd;
    m_bBorrowed = TRUE;
    return TRUE;
}

HWND CTableWnd::Detach() {
    if (!m_bBorrowed)
        return CWnd::Detach();
    HWND hWnd = m_hWnd;
    m_hWnd = nullptr;
    m_bBorrowed = FALSE;
    return hWnd;
}

void CTableWnd::DestroyWithWrapper() {
    if (!m_hWnd)
        return;
    if (m_bBorrowed) {
        ::DestroyWindow(m_hWnd);
        m_hWnd = nullptr;
        return;
    }
    DestroyWindow();
}

BOOL CTableWnd::CreateTableWindow(const char* className, LPCSTR lpszWindowName, DWORD dwStyle,
                                  const RECT& rect, CWnd* pParentWnd, UINT nID) {
    GridInit();
    return CWnd::Create(className, lpszWindowName, dwStyle, rect, pParentWnd, nID, nullptr);
}

// ---- The grid ----

CTableGridCtrl::~CTableGridCtrl() {
    DestroyWithWrapper();
}

BOOL CTableGridCtrl::Create(LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                            UINT nID) {
    const BOOL bCreated = CreateTableWindow(s_className, lpszWindowName, dwStyle, rect, pParentWnd, nID);
    if (bCreated)
        OnInitialize();
    return bCreated;
}

BOOL CTableGridCtrl::AttachDlgItem(HWND hParent, int nID) {
    return Attach(::GetDlgItem(hParent, nID));
}

BOOL CTableGridCtrl::BorrowDlgItem(HWND hParent, int nID) {
    return Borrow(::GetDlgItem(hParent, nID));
}

WNDPROC* CTableGridCtrl::GetSuperWndProcAddr() {
    return ClassProc(s_gridProc, AfxGetResourceHandle(), s_className);
}

// ---- The edit cell ----

CTableEditCtrl::~CTableEditCtrl() {
    DestroyWithWrapper();
}

BOOL CTableEditCtrl::Create(LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                            UINT nID) {
    return CreateTableWindow(s_className, lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

WNDPROC* CTableEditCtrl::GetSuperWndProcAddr() {
    return ClassProc(s_editProc, nullptr, s_systemClassName);
}

// ---- The drop-down cell ----

CTableDropCtrl::~CTableDropCtrl() {
    DestroyWithWrapper();
}

BOOL CTableDropCtrl::Create(LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                            UINT nID) {
    const BOOL bCreated = CreateTableWindow(s_className, lpszWindowName, dwStyle, rect, pParentWnd, nID);
    if (bCreated)
        OnInitialize();
    return bCreated;
}

WNDPROC* CTableDropCtrl::GetSuperWndProcAddr() {
    return &s_dropProc;
}

// ---- The further cells ----

CTableCellCtrl::~CTableCellCtrl() {
    DestroyWithWrapper();
}

BOOL CTableCellCtrl::Create(LPCSTR lpszWindowName, const RECT& rect, CWnd* pParentWnd, UINT nID,
                            DWORD dwStyle) {
    return CreateTableWindow(GetClassNameText(), lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

WNDPROC* CTableCellCtrl::GetSuperWndProcAddr() {
    return &s_cellProc;
}

const char* CTableCellCtrl::GetClassNameText() const {
    return kGridCellClassName;
}

const char* CTableByteCtrl::GetClassNameText() const {
    return kGridByteClassName;
}

const char* CTableCellCtrlF::GetClassNameText() const {
    return kGridCellFClassName;
}

const char* CTableCellCtrlG::GetClassNameText() const {
    return kGridCellGClassName;
}

const char* CTableCellCtrlH::GetClassNameText() const {
    return kGridCellHClassName;
}
