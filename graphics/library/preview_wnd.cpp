/*
 * Paints one borrowed object centred in a child window. SetObject stores the pointer and computes
 * the zoom, and OnPaint uses both, so the object has to live as long as it is set. The cache is
 * fetched once, at construction; if there was none then, nothing is drawn.
 */
#include "graphics/library/preview_wnd.h"

#include "graphics/host.h"
#include "graphics/objects/draw_obj.h"
#include "platform/afx/windows/window_dc.h"
#include "platform/afx/windows/wnd_message_map.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CPreviewWnd, CWnd)

BEGIN_MESSAGE_MAP(CPreviewWnd, CWnd)
ON_WM_PAINT()
END_MESSAGE_MAP()

CPreviewWnd::CPreviewWnd() : m_pCache(GetAppGdiCache()) {}

int CPreviewWnd::FitZoom(const CRect& client, const CRect& object) {
    const int w = object.Width();
    const int h = object.Height();
    if (w <= 0 || h <= 0)
        return 0;
    // The smaller ratio wins so that both axes fit. Client 200 x 100 and object 40 x 30: 8500 / 30
    // = 283 and 17000 / 40 = 425, so the zoom is 283.
    return std::min(client.Height() * 85 / h, client.Width() * 85 / w);
}

void CPreviewWnd::SetObject(CDrawObj* pObject) {
    m_pObject = pObject;
    // With no window there is no client area to measure, so the object is kept and the zoom stays.
    if (pObject == nullptr || m_hWnd == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    const int nZoom = FitZoom(client, pObject->m_rect);
    if (nZoom > 0)
        m_nZoom = nZoom;
}

BOOL CPreviewWnd::AttachToDlgItem(UINT nID, CWnd* pDialog) {
    if (pDialog == nullptr || ::GetDlgItem(pDialog->m_hWnd, static_cast<int>(nID)) == nullptr)
        return FALSE;
    return SubclassDlgItem(nID, pDialog);
}

BOOL CPreviewWnd::CreateOver(UINT nID, CWnd* pDialog) {
    HWND hPlace = ::GetDlgItem(pDialog->m_hWnd, static_cast<int>(nID));
    if (hPlace == nullptr)
        return FALSE;
    RECT rect;
    ::GetWindowRect(hPlace, &rect);
    ::ScreenToClient(pDialog->m_hWnd, reinterpret_cast<POINT*>(&rect.left));
    ::ScreenToClient(pDialog->m_hWnd, reinterpret_cast<POINT*>(&rect.right));
    // The placeholder would paint over the preview.
    ::ShowWindow(hPlace, SW_HIDE);
    // The offset of 1000 keeps the preview's id apart from that of the hidden control.
    return Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_BORDER, rect, pDialog, nID + 1000);
}

BOOL CPreviewWnd::PreCreateWindow(CREATESTRUCT& cs) {
    if (cs.lpszClass == nullptr)
        cs.lpszClass = AfxRegisterWndClass(CS_HREDRAW | CS_VREDRAW, nullptr,
                                           reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1)));
    return CWnd::PreCreateWindow(cs);
}

void CPreviewWnd::OnPaint() {
    // Constructed before the early return, because its BeginPaint validates the window; otherwise
    // WM_PAINT would keep coming.
    CPaintDC dc(this);
    dc.SetMapMode(MM_TEXT);
    if (m_pObject == nullptr || m_pCache == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    CRect r = m_pObject->m_rect;
    ScaleRectPercent(r, m_nZoom);
    // Half the spare room, less the object's own origin: client width 200 and r from 10 to 90 give
    // 60 - 10 = 50, so the left edge lands at 60.
    dc.SetViewportOrg(((client.Width() - r.right + r.left) >> 1) - r.left,
                      ((client.Height() - r.bottom + r.top) >> 1) - r.top);
    m_pObject->Draw(&dc, m_pCache, m_nZoom);
}
