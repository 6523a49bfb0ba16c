#include "app/bar_base.h"

#include "dialogs/ui_helpers.h"
#include "platform/afx/core/win_app.h"
#include "platform/afx/frames/frame_wnd.h"
#include "platform/afx/gdi/gdi_object.h"
#include "platform/afx/windows/window_dc.h"
#include "platform/afx/windows/wnd_message_map.h"
#include "platform/win/user/metrics.h"

#include <algorithm>

const char kBarWindowClass[] = "WiredrawButtonBar";

BOOL RegisterBarWindowClass() {
    WNDCLASSA wc{};
    if (::GetClassInfoA(AfxGetInstanceHandle(), kBarWindowClass, &wc))
        return TRUE;
    if (!::GetClassInfoA(AfxGetInstanceHandle(), AFX_WNDCONTROLBAR, &wc)) {
        // The library registers its classes with its first window; the bar's class is that one's.
        wc = WNDCLASSA{};
        wc.lpfnWndProc = AfxWndProc;
        wc.hCursor = ::LoadCursorA(nullptr, IDC_ARROW);
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    }
    wc.lpszClassName = kBarWindowClass;
    return ::RegisterClassA(&wc) != 0;
}

// ---------------------------------------------------------------------------------------------
// CBarBase

IMPLEMENT_DYNAMIC(CBarBase, CToolBar)

BEGIN_MESSAGE_MAP(CBarBase, CToolBar)
ON_WM_MOUSEMOVE()
ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
END_MESSAGE_MAP()

CBarBase::CBarBase() {
    m_cxLeftBorder = m_cxRightBorder = 3;
    m_cyTopBorder = m_cyBottomBorder = 3;
}

CBarBase::~CBarBase() {
    for (auto& [id, hBitmap] : m_buttonBitmaps)
        if (hBitmap != m_hbmImageWell)
            ::DeleteObject(hBitmap);
}

BOOL CBarBase::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID, LPCSTR lpszClassName) {
    if (!lpszClassName) {
        if (!RegisterBarWindowClass())
            return FALSE;
        lpszClassName = kBarWindowClass;
    }
    m_dwStyle = dwStyle & CBRS_ALL;
    return CWnd::Create(lpszClassName, nullptr, (dwStyle & ~CBRS_ALL) | WS_CHILD | WS_CLIPSIBLINGS,
                        CRect(0, 0, 0, 0), pParentWnd, nID);
}

BOOL CBarBase::SetButtonRecords(const UINT* lpIDArray, int nIDCount, int nWrap, BOOL bOwnBitmaps) {
    if (!CToolBar::SetButtons(lpIDArray, nIDCount))
        return FALSE;
    m_nWrap = nWrap > 0 ? nWrap : nIDCount;
    if (bOwnBitmaps)
        for (Button& button : m_buttons)
            if (!(button.nStyle & TBBS_SEPARATOR))
                button.iImage = 0;
    return TRUE;
}

BOOL CBarBase::SetButtons(UINT nBitmapID, const UINT* lpIDArray, int nIDCount, int nWrap) {
    m_bitmapIDs.clear();
    if (!LoadBitmap(nBitmapID) || !SetButtonRecords(lpIDArray, nIDCount, nWrap, FALSE))
        return FALSE;
    RecalcBarLayout();
    return TRUE;
}

BOOL CBarBase::SetButtonsWithBitmaps(const UINT* lpBitmapIDs, const UINT* lpIDArray, int nIDCount,
                                     int nWrap) {
    m_bitmapIDs.clear();
    if (!LoadBitmap(kCommonButtonBitmap) || !SetButtonRecords(lpIDArray, nIDCount, nWrap, TRUE))
        return FALSE;
    for (int i = 0; i < nIDCount; ++i)
        m_bitmapIDs.push_back(static_cast<WORD>(lpBitmapIDs[i] & 0xFFFF));
    RecalcBarLayout();
    return TRUE;
}

BOOL CBarBase::AddButton(UINT nID, UINT nBitmapID) {
    if (m_bitmapIDs.empty())
        return FALSE;
    std::vector<UINT> ids, bitmaps;
    for (size_t i = 0; i < m_buttons.size(); ++i) {
        ids.push_back(m_buttons[i].nID);
        bitmaps.push_back(m_bitmapIDs[i]);
    }
    ids.push_back(nID);
    bitmaps.push_back(nBitmapID);
    int count = static_cast<int>(ids.size());
    int wrap = m_nWrap == count - 1 ? count : m_nWrap;
    return CBarBase::SetButtonsWithBitmaps(bitmaps.data(), ids.data(), count, wrap);
}

BOOL CBarBase::RemoveLastButton() {
    if (m_bitmapIDs.empty())
        return FALSE;
    std::vector<UINT> ids, bitmaps;
    for (size_t i = 0; i + 1 < m_buttons.size(); ++i) {
        ids.push_back(m_buttons[i].nID);
        bitmaps.push_back(m_bitmapIDs[i]);
    }
    int count = static_cast<int>(ids.size());
    int wrap = m_nWrap == count + 1 ? count : m_nWrap;
    BOOL ok = CBarBase::SetButtonsWithBitmaps(bitmaps.data(), ids.data(), count, wrap);
    if (ok && count == 0)
        m_bitmapIDs.clear();
    return ok;
}

void CBarBase::SetSizes(int cxButton, int cyButton, int cxImage, int cyImage, int nWrap) {
    CToolBar::SetSizes(CSize(cxButton, cyButton), CSize(cxImage, cyImage));
    m_nWrap = nWrap > 0 ? nWrap : m_nCount;
    RecalcBarLayout();
}

void CBarBase::SetBorders(int cxLeft, int cyTop, int cxRight, int cyBottom) {
    if (cxLeft != -1)
        m_cxLeftBorder = cxLeft;
    if (cyTop != -1)
        m_cyTopBorder = cyTop;
    if (cxRight != -1)
        m_cxRightBorder = cxRight;
    if (cyBottom != -1)
        m_cyBottomBorder = cyBottom;
}

UINT CBarBase::GetButtonBitmap(int nIndex) const {
    return nIndex >= 0 && static_cast<size_t>(nIndex) < m_bitmapIDs.size()
               ? m_bitmapIDs[static_cast<size_t>(nIndex)]
               : 0;
}

int CBarBase::ItemWidth(int nIndex) const {
    const Button& button = m_buttons[static_cast<size_t>(nIndex)];
    return (button.nStyle & TBBS_SEPARATOR) ? button.iImage : m_sizeButton.cx;
}

int CBarBase::RowCount() const {
    int wrap = std::max(m_nWrap, 1);
    return (m_nCount + wrap - 1) / wrap;
}

int CBarBase::RowHeight(int nRow) const {
    int wrap = std::max(m_nWrap, 1);
    int first = nRow * wrap;
    int last = std::min(first + wrap, m_nCount);
    for (int i = first; i < last; ++i)
        if (!(m_buttons[static_cast<size_t>(i)].nStyle & TBBS_SEPARATOR))
            return m_sizeButton.cy;
    return m_sizeButton.cy / 4;
}

CSize CBarBase::GetContentSize() const {
    int wrap = std::max(m_nWrap, 1);
    CSize size(0, 0);
    for (int row = 0, rows = RowCount(); row < rows; ++row) {
        int width = 0;
        for (int i = row * wrap; i < std::min((row + 1) * wrap, m_nCount); ++i)
            width += ItemWidth(i) - 1;
        size.cx = std::max(size.cx, width + 1);
        size.cy += RowHeight(row);
    }
    return size;
}

void CBarBase::GetItemRect(int nIndex, LPRECT lpRect) const {
    if (nIndex < 0 || nIndex >= m_nCount) {
        ::SetRectEmpty(lpRect);
        return;
    }
    CRect inside;
    const_cast<CBarBase*>(this)->GetClientRect(&inside);
    CalcInsideRect(inside, TRUE);
    int wrap = std::max(m_nWrap, 1);
    int row = nIndex / wrap;
    int y = inside.top;
    for (int r = 0; r < row; ++r)
        y += RowHeight(r);
    int x = inside.left;
    for (int i = row * wrap; i < nIndex; ++i)
        x += ItemWidth(i) - 1;
    ::SetRect(lpRect, x, y, x + ItemWidth(nIndex), y + RowHeight(row));
}

CSize CBarBase::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    CSize size = CControlBar::CalcFixedLayout(bStretch, bHorz);
    CRect border(0, 0, 0, 0);
    CalcInsideRect(border, bHorz);
    CSize content = GetContentSize();
    size.cy = content.cy - border.Height();
    if (!bStretch || size.cx == 0)
        size.cx = content.cx - border.Width();
    return size;
}

void CBarBase::RecalcBarLayout() {
    if (!m_hWnd)
        return;
    if (IsFloating()) {
        CRect border(0, 0, 0, 0);
        CalcInsideRect(border, TRUE);
        CSize content = GetContentSize();
        CRect rect(0, 0, content.cx - border.Width(), content.cy - border.Height());
        ::AdjustWindowRectEx(&rect, GetStyle(), FALSE, GetExStyle());
        SetWindowPos(nullptr, 0, 0, rect.Width(), rect.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    Invalidate();
}

HBITMAP CBarBase::ButtonBitmap(UINT nBitmapID) {
    auto it = m_buttonBitmaps.find(nBitmapID);
    if (it != m_buttonBitmaps.end())
        return it->second;
    HBITMAP hBitmap = ::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nBitmapID));
    m_buttonBitmaps.emplace(nBitmapID, hBitmap);
    return hBitmap;
}

void CBarBase::DoPaint(CDC* pDC) {
    CControlBar::DoPaint(pDC);
    HBITMAP hCommon = m_hbmImageWell;
    CRect clip;
    pDC->GetClipBox(&clip);
    for (int i = 0; i < m_nCount; ++i) {
        if (m_buttons[static_cast<size_t>(i)].nStyle & TBBS_SEPARATOR)
            continue;
        CRect rect, visible;
        GetItemRect(i, &rect);
        if (!visible.IntersectRect(&rect, &clip))
            continue;
        if (HasButtonBitmaps()) {
            HBITMAP hOwn = ButtonBitmap(GetButtonBitmap(i));
            m_hbmImageWell = hOwn ? hOwn : hCommon;
        }
        DrawButton(pDC->m_hDC, i, rect);
    }
    m_hbmImageWell = hCommon;
}

void CBarBase::OnMouseMove(UINT nFlags, CPoint point) {
    int index = HitTest(point);
    if (index >= 0 && !(GetButtonStyle(index) & TBBS_DISABLED)) {
        // The status bar shows the button's prompt.
        // The owner, which is the parent for a bar that was given none.
        CWnd* pOwner = GetOwner();
        if (pOwner)
            pOwner->SendMessage(WM_SETMESSAGESTRING, GetItemID(index));
        CToolBar::OnMouseMove(nFlags, point);
    } else if (m_iButtonCapture >= 0) {
        CToolBar::OnMouseMove(nFlags, point); // a press in progress stops looking pressed
    }
}

LRESULT CBarBase::OnSizeParent(WPARAM wParam, LPARAM lParam) {
    CRect client;
    GetClientRect(&client);
    CRect column(client.right - 1, client.top, client.right, client.bottom);
    InvalidateRect(&column);
    return CControlBar::OnSizeParent(wParam, lParam);
}

// ---------------------------------------------------------------------------------------------
// CBarBase2

IMPLEMENT_DYNAMIC(CBarBase2, CBarBase)

BEGIN_MESSAGE_MAP(CBarBase2, CBarBase)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_MOUSEACTIVATE()
ON_WM_NCACTIVATE()
END_MESSAGE_MAP()

const RECT CBarBase2::kCloseBox = {0, 0, 10, 7};

CBarBase2::CBarBase2() {
    m_cyTopBorder = 10;
}

BOOL CBarBase2::Create(CWnd* pParentWnd, int x, int y, LPCSTR lpszClassName) {
    if (!lpszClassName) {
        if (!RegisterBarWindowClass())
            return FALSE;
        lpszClassName = kBarWindowClass;
    }
    m_dwStyle = 0; // floating: no edge of the frame
    if (!CreateEx(0, lpszClassName, nullptr, WS_POPUP | WS_BORDER, x, y, 0, 0,
                  pParentWnd ? pParentWnd->m_hWnd : nullptr, nullptr))
        return FALSE;
    // The frame's layout does not place a palette.
    if (m_pFrame) {
        m_pFrame->RemoveControlBar(this);
        m_pFrame = nullptr;
    }
    return TRUE;
}

void CBarBase2::SetBorders(int cxLeft, int cyTop, int cxRight, int cyBottom) {
    CBarBase::SetBorders(cxLeft, cyTop == -1 ? -1 : cyTop + kCaptionHeight, cxRight, cyBottom);
}

void CBarBase2::DoPaint(CDC* pDC) {
    CBarBase::DoPaint(pDC);
    CRect client;
    GetClientRect(&client);
    CRect border(client.left, client.top, client.right - 1, client.bottom - 1);
    Draw3dBorder(pDC, &border, 1, TRUE);
    DrawCaption(pDC);
}

void CBarBase2::DrawCaption(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    HDC hDC = pDC->m_hDC;
    CRect line(client.left, kCaptionHeight, client.right, kCaptionHeight + 1);
    ::FillRect(hDC, &line, ::GetSysColorBrush(COLOR_WINDOWFRAME));
    CRect box = kCloseBox;
    ::FillRect(hDC, &box, ::GetSysColorBrush(m_bClosePressed ? COLOR_BTNSHADOW : COLOR_INACTIVEBORDER));
    CRect inner(box.left + 3, box.top + 2, box.right - 3, box.bottom - 2);
    ::FrameRect(hDC, &inner, ::GetSysColorBrush(COLOR_WINDOWFRAME));
    CRect strip(box.right, client.top, client.right, kCaptionHeight);
    BOOL active = ::GetActiveWindow() == m_hWnd;
    ::FillRect(hDC, &strip, ::GetSysColorBrush(active ? COLOR_ACTIVECAPTION : COLOR_INACTIVECAPTION));
}

void CBarBase2::RedrawCaption() {
    if (!m_hWnd || IsIconic())
        return;
    CClientDC dc(this);
    DrawCaption(&dc);
}

BOOL CBarBase2::IsInButtonArea(CPoint point) const {
    CRect inside;
    const_cast<CBarBase2*>(this)->GetClientRect(&inside);
    CalcInsideRect(inside, TRUE);
    return inside.PtInRect(point);
}

void CBarBase2::InvertDragFrame(CPoint topLeft) {
    CRect window;
    GetWindowRect(&window);
    CRect frame(topLeft, window.Size());
    HDC hDC = ::GetDC(nullptr);
    HBRUSH hOld = static_cast<HBRUSH>(::SelectObject(hDC, ::GetStockObject(GRAY_BRUSH)));
    constexpr int kEdge = 2;
    ::PatBlt(hDC, frame.left, frame.top, frame.Width(), kEdge, PATINVERT);
    ::PatBlt(hDC, frame.left, frame.bottom - kEdge, frame.Width(), kEdge, PATINVERT);
    ::PatBlt(hDC, frame.left, frame.top + kEdge, kEdge, frame.Height() - 2 * kEdge, PATINVERT);
    ::PatBlt(hDC, frame.right - kEdge, frame.top + kEdge, kEdge, frame.Height() - 2 * kEdge, PATINVERT);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(nullptr, hDC);
}

void CBarBase2::OnLButtonDown(UINT nFlags, CPoint point) {
    if (IsInButtonArea(point)) {
        CToolBar::OnLButtonDown(nFlags, point);
        return;
    }
    if (::PtInRect(&kCloseBox, point)) {
        m_bClosing = TRUE;
        m_bClosePressed = TRUE;
        SetCapture();
        RedrawCaption();
        return;
    }
    // The caption: the window follows a frame that follows the mouse.
    CRect window;
    GetWindowRect(&window);
    CPoint screen = point;
    ClientToScreen(&screen);
    m_bMoving = TRUE;
    m_ptOffset = screen - window.TopLeft();
    m_ptFrame = screen - m_ptOffset;
    SetCapture();
    InvertDragFrame(m_ptFrame);
}

void CBarBase2::OnMouseMove(UINT nFlags, CPoint point) {
    if (m_bClosing) {
        BOOL inside = ::PtInRect(&kCloseBox, point);
        if (inside != m_bClosePressed) {
            m_bClosePressed = inside;
            RedrawCaption();
        }
        return;
    }
    if (m_bMoving) {
        CPoint screen = point;
        ClientToScreen(&screen);
        InvertDragFrame(m_ptFrame);
        m_ptFrame = screen - m_ptOffset;
        InvertDragFrame(m_ptFrame);
        return;
    }
    CBarBase::OnMouseMove(nFlags, point);
}

void CBarBase2::OnLButtonUp(UINT nFlags, CPoint point) {
    if (m_bClosing) {
        m_bClosing = FALSE;
        m_bClosePressed = FALSE;
        ::ReleaseCapture();
        RedrawCaption();
        if (::PtInRect(&kCloseBox, point))
            PostMessage(WM_CLOSE);
        return;
    }
    if (m_bMoving) {
        m_bMoving = FALSE;
        ::ReleaseCapture();
        InvertDragFrame(m_ptFrame);
        CPoint screen = point;
        ClientToScreen(&screen);
        CPoint topLeft = screen - m_ptOffset - CSize(1, 1);
        // A popup's position is in screen coordinates.
        SetWindowPos(nullptr, topLeft.x, topLeft.y, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        return;
    }
    CToolBar::OnLButtonUp(nFlags, point);
}

int CBarBase2::OnMouseActivate(CWnd*, UINT, UINT) {
    return MA_ACTIVATE;
}

BOOL CBarBase2::OnNcActivate(BOOL bActive) {
    BOOL result = static_cast<BOOL>(Default());
    (void)bActive;
    RedrawCaption();
    return result;
}

// ---------------------------------------------------------------------------------------------
// CButtonBar

IMPLEMENT_DYNAMIC(CButtonBar, CBarBase2)

BEGIN_MESSAGE_MAP(CButtonBar, CBarBase2)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_GETDLGCODE()
END_MESSAGE_MAP()

CButtonBar::CButtonBar() = default;

CButtonBar::~CButtonBar() {
    if (m_hDragCursor)
        ::DestroyCursor(m_hDragCursor);
}

BOOL CButtonBar::CreateBar(CWnd* pParentWnd, int x, int y, BOOL bToggle, BOOL bDrag) {
    m_bToggle = bToggle;
    m_bDrag = bDrag;
    return CBarBase2::Create(pParentWnd, x, y);
}

namespace {

std::vector<WORD> LowWords(const UINT* lpIDArray, int nIDCount) {
    std::vector<WORD> words;
    for (int i = 0; i < nIDCount; ++i)
        words.push_back(static_cast<WORD>(lpIDArray[i] & 0xFFFF));
    return words;
}

} // namespace

BOOL CButtonBar::SetButtons(UINT nBitmapID, const UINT* lpIDArray, int nIDCount, int nWrap) {
    if (!CBarBase::SetButtons(nBitmapID, lpIDArray, nIDCount, nWrap))
        return FALSE;
    m_commandIDs = LowWords(lpIDArray, nIDCount);
    return TRUE;
}

BOOL CButtonBar::SetButtonsWithBitmaps(const UINT* lpBitmapIDs, const UINT* lpIDArray, int nIDCount,
                                       int nWrap) {
    if (!CBarBase::SetButtonsWithBitmaps(lpBitmapIDs, lpIDArray, nIDCount, nWrap))
        return FALSE;
    m_commandIDs = LowWords(lpIDArray, nIDCount);
    return TRUE;
}

BOOL CButtonBar::AddButton(UINT nID, UINT nBitmapID) {
    if (!CBarBase::AddButton(nID, nBitmapID))
        return FALSE;
    m_commandIDs.push_back(static_cast<WORD>(nID & 0xFFFF));
    return TRUE;
}

BOOL CButtonBar::RemoveLastButton() {
    if (!CBarBase::RemoveLastButton())
        return FALSE;
    if (!m_commandIDs.empty())
        m_commandIDs.pop_back();
    if (m_nChecked >= m_nCount)
        m_nChecked = -1;
    return TRUE;
}

void CButtonBar::SetStyleBit(int nIndex, UINT nBit, BOOL bOn) {
    if (nIndex < 0 || nIndex >= m_nCount)
        return;
    UINT style = GetButtonStyle(nIndex) & ~nBit;
    SetButtonStyle(nIndex, bOn ? style | nBit : style);
}

void CButtonBar::SetCheckedButton(int nIndex) {
    if (nIndex == m_nChecked)
        return;
    m_rectDrag.SetRectEmpty();
    SetStyleBit(m_nChecked, TBBS_CHECKED, FALSE);
    m_nChecked = nIndex;
    SetStyleBit(nIndex, TBBS_CHECKED, TRUE); // (nothing for an index of no button)
}

int CButtonBar::GetCheckedCommand() const {
    if (m_nChecked < 0 || static_cast<size_t>(m_nChecked) >= m_commandIDs.size())
        return -1;
    return m_commandIDs[static_cast<size_t>(m_nChecked)];
}

void CButtonBar::SetButtonChecked(int nIndex, BOOL bOn) {
    SetStyleBit(nIndex, TBBS_CHECKED, bOn);
}

void CButtonBar::EnableButton(int nIndex, BOOL bOn) {
    SetStyleBit(nIndex, TBBS_DISABLED, !bOn);
}

void CButtonBar::FindButton(UINT nID) {
    for (size_t i = 0; i < m_commandIDs.size(); ++i)
        if (m_commandIDs[i] == nID && !(GetButtonStyle(static_cast<int>(i)) & TBBS_SEPARATOR)) {
            OnButtonSelected(static_cast<int>(i), 0);
            return;
        }
}

void CButtonBar::OnButtonSelected(int nIndex, int nFlag) {
    (void)nFlag;
    SetCheckedButton(nIndex);
}

UINT CButtonBar::OnGetDlgCode() {
    return static_cast<UINT>(Default()) | DLGC_WANTALLKEYS;
}

void CButtonBar::ShowStatusText(UINT nID) {
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->SendMessage(WM_SETMESSAGESTRING, nID);
}

void CButtonBar::OnLButtonDown(UINT nFlags, CPoint point) {
    if (!IsInButtonArea(point)) {
        CBarBase2::OnLButtonDown(nFlags, point); // the caption and its close box
        return;
    }
    int index = HitTest(point);
    if (index < 0 || (GetButtonStyle(index) & TBBS_DISABLED))
        return;
    if (m_bDrag)
        MakeDragRect(point.x, point.y, &m_rectDrag);
    else
        m_rectDrag.SetRectEmpty();
    m_nPressed = index;
    m_bDragging = FALSE;
    SetCapture();
    SetStyleBit(index, TBBS_PRESSED, TRUE);
    UpdateWindow();
    ShowStatusText(GetItemID(index));
}

void CButtonBar::OnMouseMove(UINT nFlags, CPoint point) {
    if (m_nPressed < 0) {
        CBarBase2::OnMouseMove(nFlags, point);
        return;
    }
    if (::GetCapture() != m_hWnd) {
        // Someone took the mouse: the press ends without a selection.
        SetStyleBit(m_nPressed, TBBS_PRESSED | TBBS_CHECKED, FALSE);
        SetStyleBit(m_nChecked, TBBS_CHECKED, TRUE);
        m_nPressed = -1;
        m_bDragging = FALSE;
        return;
    }
    if (m_bDrag && !m_bDragging && !m_rectDrag.IsRectEmpty() && !m_rectDrag.PtInRect(point)) {
        m_bDragging = TRUE;
        if (m_nChecked != m_nPressed)
            SetStyleBit(m_nChecked, TBBS_CHECKED, FALSE);
        if (!m_hDragCursor)
            m_hDragCursor = MakeDragCursor();
        m_hOldCursor = ::SetCursor(m_hDragCursor);
    }
    if (m_bDragging) {
        ::SetCursor(m_hDragCursor);
        SetStyleBit(m_nPressed, TBBS_PRESSED, FALSE);
        SetStyleBit(m_nPressed, TBBS_CHECKED, TRUE);
    } else {
        SetStyleBit(m_nPressed, TBBS_PRESSED, HitTest(point) == m_nPressed);
    }
}

void CButtonBar::EndPress() {
    SetStyleBit(m_nPressed, TBBS_PRESSED, FALSE);
    if (m_bDragging) {
        if (m_nPressed != m_nChecked)
            SetStyleBit(m_nPressed, TBBS_CHECKED, FALSE);
        SetStyleBit(m_nChecked, TBBS_CHECKED, TRUE);
        ::SetCursor(m_hOldCursor);
        if (m_hDragCursor)
            ::DestroyCursor(m_hDragCursor);
        m_hDragCursor = nullptr;
        m_hOldCursor = nullptr;
        m_bDragging = FALSE;
    }
}

void CButtonBar::OnLButtonUp(UINT nFlags, CPoint point) {
    if (m_nPressed < 0) {
        CBarBase2::OnLButtonUp(nFlags, point);
        return;
    }
    int pressed = m_nPressed;
    EndPress();
    if (::GetCapture() == m_hWnd) {
        ::ReleaseCapture();
        if (HitTest(point) == pressed) {
            if (pressed != m_nChecked)
                OnButtonSelected(pressed, 0);
            else if (m_bToggle)
                OnButtonSelected(0, 0);
            if (CWnd* pMain = AfxGetMainWnd())
                pMain->SetFocus();
        }
    }
    m_nPressed = -1;
    UpdateWindow();
    ShowStatusText(AFX_IDS_IDLEMESSAGE);
}

// ---------------------------------------------------------------------------------------------
// The drag cursor

bool DragCursorMasks::IsBlack(int x, int y) const {
    int stride = ((cx + 15) / 16) * 2;
    BYTE bit = static_cast<BYTE>(0x80 >> (x % 8));
    return !(andMask[static_cast<size_t>(y * stride + x / 8)] & bit);
}

DragCursorMasks BuildDragCursorMasks(HBITMAP hButtonImage, int cxImage, int cyImage, HBITMAP hArrow) {
    DragCursorMasks masks;
    masks.cx = ::GetSystemMetrics(SM_CXCURSOR);
    masks.cy = ::GetSystemMetrics(SM_CYCURSOR);
    int stride = ((masks.cx + 15) / 16) * 2;
    masks.andMask.assign(static_cast<size_t>(stride * masks.cy), 0xFF);
    masks.xorMask.assign(masks.andMask.size(), 0x00);
    auto blacken = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= masks.cx || y >= masks.cy)
            return;
        masks.andMask[static_cast<size_t>(y * stride + x / 8)] &= static_cast<BYTE>(~(0x80 >> (x % 8)));
    };
    HDC hDC = ::CreateCompatibleDC(nullptr);
    if (hButtonImage) {
        HGDIOBJ old = ::SelectObject(hDC, hButtonImage);
        int left = 12 - cxImage / 3, top = 20 - cyImage / 3;
        for (int y = 0; y < cyImage; ++y)
            for (int x = 0; x < cxImage; ++x)
                if ((::GetPixel(hDC, x, y) & 0xFFFFFF) == 0)
                    blacken(left + x, top + y);
        ::SelectObject(hDC, old);
    }
    if (hArrow) {
        HGDIOBJ old = ::SelectObject(hDC, hArrow);
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 12; ++x) {
                COLORREF pixel = ::GetPixel(hDC, x, y);
                if (pixel != CLR_INVALID && (pixel & 0xFFFFFF) != 0xFFFFFF)
                    blacken(x, y);
            }
        ::SelectObject(hDC, old);
    }
    ::DeleteDC(hDC);
    return masks;
}

HCURSOR CButtonBar::MakeDragCursor() {
    HBITMAP hImage = nullptr;
    if (HasButtonBitmaps())
        hImage = ButtonBitmap(GetButtonBitmap(m_nPressed));
    HBITMAP hArrow = ::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kDragArrowBitmap));
    DragCursorMasks masks = BuildDragCursorMasks(hImage, m_sizeImage.cx, m_sizeImage.cy, hArrow);
    if (hArrow)
        ::DeleteObject(hArrow);
    return ::CreateCursor(AfxGetInstanceHandle(), 0, 0, masks.cx, masks.cy, masks.andMask.data(),
                          masks.xorMask.data());
}
