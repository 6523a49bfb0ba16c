/*
 * Hosts one child list box in a view and ties its fonts, size and lifetime to the view's window.
 * Creation builds the fonts and then the list, sizing moves the list below the top band, and
 * destruction calls the derived view's hook before the entries go. The entry operations send list
 * box messages and cope with a missing list.
 */
#include "dialogs/list_host_view.h"

#include "dialogs/ui_helpers.h"
#include "platform/afx/windows/wnd_message_map.h"

IMPLEMENT_DYNCREATE(CListHostView, CView)

BEGIN_MESSAGE_MAP(CListHostView, CView)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
END_MESSAGE_MAP()

CListHostView::~CListHostView() {
    // A child that outlived the window goes with the view; the fonts free their GDI objects.
    if (m_pList && m_pList->m_hWnd)
        m_pList->DestroyWindow();
    m_pList.reset();
}

void CListHostView::GetViewFont(LOGFONT* pLogFont) {
    InitDefaultLogFont(pLogFont);
}

void CListHostView::GetListFont(LOGFONT* pLogFont) {
    InitDefaultLogFont(pLogFont);
}

void CListHostView::CreateFonts() {
    LOGFONT viewFont{};
    LOGFONT listFont{};
    GetViewFont(&viewFont);
    GetListFont(&listFont);
    // A font object holds one GDI handle, so the earlier one is deleted before a new one is
    // created into it.
    if (m_viewFont.m_hObject)
        m_viewFont.DeleteObject();
    if (m_listFont.m_hObject)
        m_listFont.DeleteObject();
    m_viewFont.CreateFontIndirect(&viewFont);
    m_listFont.CreateFontIndirect(&listFont);
    if (m_hWnd)
        SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_viewFont.m_hObject), TRUE);
}

CRect CListHostView::ListFrameRect() {
    CRect rect;
    GetClientRect(&rect);
    // With borders of one pixel, a client area of 200 by 100 gives the rectangle from (-1, -1) to
    // (201, 101).
    rect.InflateRect(::GetSystemMetrics(SM_CXBORDER), ::GetSystemMetrics(SM_CYBORDER));
    return rect;
}

DWORD CListHostView::GetListStyle() const {
    return WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | LBS_NOTIFY | LBS_SORT | LBS_HASSTRINGS |
           LBS_NOINTEGRALHEIGHT | LBS_EXTENDEDSEL;
}

BOOL CListHostView::CreateList() {
    auto pList = std::make_unique<CListBox>();
    if (!pList->Create(GetListStyle(), ListFrameRect(), this, m_nChildId))
        return FALSE;
    pList->SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(m_listFont.m_hObject), TRUE);
    // The member is set once the window exists, so a failed creation leaves no windowless list
    // behind it.
    m_pList = std::move(pList);
    return TRUE;
}

// With LBS_HASSTRINGS the value is a pointer to the text. LBS_SORT makes the answer the sorted
// position, whereas InsertEntry puts the text exactly where it is told.
int CListHostView::AddEntry(LPARAM lValue) {
    return m_pList ? static_cast<int>(m_pList->SendMessage(LB_ADDSTRING, 0, lValue)) : LB_ERR;
}

int CListHostView::InsertEntry(int nIndex, LPARAM lValue) {
    return m_pList
               ? static_cast<int>(m_pList->SendMessage(LB_INSERTSTRING, static_cast<WPARAM>(nIndex), lValue))
               : LB_ERR;
}

int CListHostView::DeleteEntry(int nIndex) {
    return m_pList ? static_cast<int>(m_pList->SendMessage(LB_DELETESTRING, static_cast<WPARAM>(nIndex), 0))
                   : LB_ERR;
}

void CListHostView::ResetList() {
    if (m_pList)
        m_pList->SendMessage(LB_RESETCONTENT, 0, 0);
}

void CListHostView::OnDraw(CDC*) {}

int CListHostView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
    // The fonts come first because CreateList sends the list font to the new child.
    CreateFonts();
    CreateList();
    return CView::OnCreate(lpCreateStruct);
}

void CListHostView::OnDestroy() {
    CView::OnDestroy();
    if (m_pList) {
        // A parent gets WM_DESTROY before its children are destroyed, which is why the hook can
        // still read the entries.
        OnDestroyList();
        if (m_pList->m_hWnd)
            m_pList->DestroyWindow();
        m_pList.reset();
    }
}

void CListHostView::OnSize(UINT nType, int cx, int cy) {
    CView::OnSize(nType, cx, cy);
    if (!m_pList || !m_pList->m_hWnd)
        return;
    CRect rect = ListFrameRect();
    // Moves the top edge and leaves the bottom: in the example of 200 by 100 with a band of 30,
    // the top becomes 29 and the height 72.
    rect.top += GetListTop();
    m_pList->MoveWindow(rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
}
