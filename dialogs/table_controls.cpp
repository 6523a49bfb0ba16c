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

// What every wrapper does with its handle.
BOOL Borrow(CWnd& wnd, BOOL& bBorrowed, HWND hWnd) {
    wnd.m_hWnd = hWnd;
    bBorrowed = TRUE;
    return TRUE;
}

HWND Release(CWnd& wnd, BOOL& bBorrowed) {
    if (!bBorrowed)
        return wnd.Detach();
    HWND hWnd = wnd.m_hWnd;
    wnd.m_hWnd = nullptr;
    bBorrowed = FALSE;
    return hWnd;
}

// The window goes with its wrapper; a borrowed one was never in the handle map.
void DestroyWith(CWnd& wnd, BOOL bBorrowed) {
    if (!wnd.m_hWnd)
        return;
    if (bBorrowed) {
        ::DestroyWindow(wnd.m_hWnd);
        wnd.m_hWnd = nullptr;
        return;
    }
    wnd.DestroyWindow();
}

BOOL CreateOf(CWnd& wnd, const char* className, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
              CWnd* pParentWnd, UINT nID) {
    GridInit();
    return wnd.CWnd::Create(className, lpszWindowName, dwStyle, rect, pParentWnd, nID, nullptr);
}

WNDPROC s_gridProc = nullptr;
WNDPROC s_editProc = nullptr;
bool s_editLooked = false;
WNDPROC s_dropProc = nullptr;
WNDPROC s_cellProc = nullptr;

} // namespace

// ---- The grid ----

CTableGridCtrl::~CTableGridCtrl() {
    DestroyWith(*this, m_bBorrowed);
}

BOOL CTableGridCtrl::Create(LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                            UINT nID) {
    const BOOL bCreated = CreateOf(*this, s_className, lpszWindowName, dwStyle, rect, pParentWnd, nID);
    if (bCreated)
        OnInitialize();
    return bCreated;
}

BOOL CTableGridCtrl::AttachDlgItem(HWND hParent, int nID) {
    return Attach(::GetDlgItem(hParent, nID));
}

BOOL CTableGridCtrl::BorrowDlgItem(HWND hParent, int nID) {
    return ::Borrow(*this, m_bBorrowed, ::GetDlgItem(hParent, nID));
}

BOOL CTableGridCtrl::Borrow(HWND hWnd) {
    return ::Borrow(*this, m_bBorrowed, hWnd);
}

HWND CTableGridCtrl::Detach() {
    return Release(*this, m_bBorrowed);
}

WNDPROC* CTableGridCtrl::GetSuperWndProcAddr() {
    if (!s_gridProc) {
        WNDCLASSA wc{};
        if (::GetClassInfoA(AfxGetResourceHandle(), s_className, &wc))
            s_gridProc = wc.lpfnWndProc;
    }
    return &s_gridProc;
}

// ---- The edit cell ----

CTableEditCtrl::~CTableEditCtrl() {
    DestroyWith(*this, m_bBorrowed);
}

BOOL CTableEditCtrl::Create(LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                            UINT nID) {
    return CreateOf(*this, s_className, lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

BOOL CTableEditCtrl::Borrow(HWND hWnd) {
    return ::Borrow(*this, m_bBorrowed, hWnd);
}

HWND CTableEditCtrl::Detach() {
    return Release(*this, m_bBorrowed);
}

WNDPROC* CTableEditCtrl::GetSuperWndProcAddr() {
    if (!s_editLooked) {
        s_editLooked = true;
        WNDCLASSA wc{};
        if (::GetClassInfoA(nullptr, s_systemClassName, &wc))
            s_editProc = wc.lpfnWndProc;
    }
    return &s_editProc;
}

// ---- The drop-down cell ----

CTableDropCtrl::~CTableDropCtrl() {
    DestroyWith(*this, m_bBorrowed);
}

BOOL CTableDropCtrl::Create(LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                            UINT nID) {
    const BOOL bCreated = CreateOf(*this, s_className, lpszWindowName, dwStyle, rect, pParentWnd, nID);
    if (bCreated)
        OnInitialize();
    return bCreated;
}

BOOL CTableDropCtrl::Borrow(HWND hWnd) {
    return ::Borrow(*this, m_bBorrowed, hWnd);
}

HWND CTableDropCtrl::Detach() {
    return Release(*this, m_bBorrowed);
}

WNDPROC* CTableDropCtrl::GetSuperWndProcAddr() {
    return &s_dropProc;
}

// ---- The further cells ----

CTableCellCtrl::~CTableCellCtrl() {
    DestroyWith(*this, m_bBorrowed);
}

BOOL CTableCellCtrl::Create(LPCSTR lpszWindowName, const RECT& rect, CWnd* pParentWnd, UINT nID,
                            DWORD dwStyle) {
    return CreateOf(*this, GetClassNameText(), lpszWindowName, dwStyle, rect, pParentWnd, nID);
}

BOOL CTableCellCtrl::Borrow(HWND hWnd) {
    return ::Borrow(*this, m_bBorrowed, hWnd);
}

HWND CTableCellCtrl::Detach() {
    return Release(*this, m_bBorrowed);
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
