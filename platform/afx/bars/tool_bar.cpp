/*
 * Lays out, draws and runs a row of buttons held in m_buttons, with m_nCount mirroring the
 * vector's size. State changes from command updates and from the mouse meet in SetButtonStyle,
 * which repaints a button when its style really differs. The mouse handlers share
 * m_iButtonCapture: a press sets it, moves read it, and a release or a cancel puts it back to -1.
 * GetItemRect gives the button positions for hit testing, invalidating and painting, so these
 * agree when a derived bar overrides it. DoPaint draws through DrawButton, and disabled images
 * come from pixels cached for the length of a paint.
 */
#include "platform/afx/bars/tool_bar.h"

#include "platform/afx/core/win_app.h"
#include "platform/afx/frames/frame_wnd.h"
#include "platform/afx/windows/window_dc.h"
#include "platform/afx/windows/wnd_message_map.h"
#include "platform/win/kernel/resource.h"

#include <cstdint>
#include <vector>

IMPLEMENT_DYNAMIC(CToolBar, CControlBar)

BEGIN_MESSAGE_MAP(CToolBar, CControlBar)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_CANCELMODE()
ON_WM_PAINT()
END_MESSAGE_MAP()

namespace {

// Stored in a separator's iImage, which holds a width in pixels there and not an image number.
constexpr int kSeparatorWidth = 8;

} // namespace

// The state of one button, set by its command's update handler.
class CToolCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn) override {
        m_bEnableChanged = TRUE;
        auto* pBar = static_cast<CToolBar*>(m_pOther);
        // The other bits stay, TBBS_PRESSED among them, so an update during a click does not
        // release the button.
        UINT style = pBar->GetButtonStyle(static_cast<int>(m_nIndex)) & ~TBBS_DISABLED;
        if (!bOn)
            style |= TBBS_DISABLED;
        pBar->SetButtonStyle(static_cast<int>(m_nIndex), style);
    }
    void SetCheck(int nCheck) override {
        auto* pBar = static_cast<CToolBar*>(m_pOther);
        // Both bits go first, so a button is never checked and indeterminate at once: style 0x0202
        // with nCheck 2 becomes 0x0002, then 0x0802.
        UINT style = pBar->GetButtonStyle(static_cast<int>(m_nIndex)) & ~(TBBS_CHECKED | TBBS_INDETERMINATE);
        if (nCheck == 1)
            style |= TBBS_CHECKED;
        else if (nCheck == 2)
            style |= TBBS_INDETERMINATE;
        pBar->SetButtonStyle(static_cast<int>(m_nIndex), style | TBBS_CHECKBOX);
    }
    void SetRadio(BOOL bOn) override { SetCheck(bOn ? 1 : 0); }
    void SetText(LPCSTR) override {} // buttons show no text
};

CToolBar::CToolBar() {
    m_cxLeftBorder = 8;
    m_cyTopBorder = 3;
    m_cyBottomBorder = 3;
}

CToolBar::~CToolBar() {
    // The bar owns the bitmap given to SetBitmap, so a caller must not delete it as well.
    if (m_hbmImageWell)
        ::DeleteObject(m_hbmImageWell);
}

BOOL CToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
    // The CBRS bits are kept here and masked out of the window style below. They are stored before
    // the window is created, so messages handled during creation already find them.
    m_dwStyle = dwStyle & CBRS_ALL;
    return CWnd::Create(AFX_WNDCONTROLBAR, nullptr, (dwStyle & ~CBRS_ALL) | WS_CHILD | WS_CLIPSIBLINGS,
                        CRect(0, 0, 0, 0), pParentWnd, nID);
}

BOOL CToolBar::LoadToolBar(UINT nIDResource) {
    const WdResourceEntry* entry = WdFindResource(241 /* RT_TOOLBAR */, static_cast<WORD>(nIDResource));
    // The data is cast to WdToolBarTemplate below, so an entry of another size is refused before
    // the bar is changed.
    if (!entry || entry->size != sizeof(WdToolBarTemplate))
        return FALSE;
    const auto* bar = static_cast<const WdToolBarTemplate*>(entry->data);
    // The 7 extra pixels leave room for the edge and the pressed offset: a 16 x 15 image gives a
    // 23 x 22 button, the same as the member defaults.
    SetSizes(CSize(bar->wWidth + 7, bar->wHeight + 7), CSize(bar->wWidth, bar->wHeight));
    if (!SetButtons(bar->items, static_cast<int>(bar->count)))
        return FALSE;
    // When this fails, the new sizes and buttons stay in place along with the previous bitmap.
    return LoadBitmap(nIDResource);
}

BOOL CToolBar::LoadBitmap(UINT nIDResource) {
    HBITMAP hBitmap = ::LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(nIDResource));
    if (!hBitmap)
        return FALSE;
    SetBitmap(hBitmap);
    return TRUE;
}

void CToolBar::SetBitmap(HBITMAP hbmImageWell) {
    // Setting the same handle again must not delete the bitmap that is about to be used.
    if (m_hbmImageWell && m_hbmImageWell != hbmImageWell)
        ::DeleteObject(m_hbmImageWell);
    m_hbmImageWell = hbmImageWell;
    if (m_hWnd)
        Invalidate();
}

void CToolBar::SetSizes(SIZE sizeButton, SIZE sizeImage) {
    m_sizeButton = sizeButton;
    m_sizeImage = sizeImage;
    if (m_hWnd)
        Invalidate();
}

BOOL CToolBar::SetButtons(const UINT* lpIDArray, int nIDCount) {
    m_buttons.clear();
    int image = 0;
    for (int i = 0; i < nIDCount; ++i) {
        // A null array makes nIDCount separators, placeholders that SetButtonInfo can fill in
        // later.
        UINT id = lpIDArray ? lpIDArray[i] : 0;
        // Separators do not advance the image number, so the strip needs no blank cells: ids 100,
        // 0, 101 get image 0, a gap of 8 pixels and image 1.
        if (id == ID_SEPARATOR)
            m_buttons.push_back(Button{0, TBBS_SEPARATOR, kSeparatorWidth});
        else
            m_buttons.push_back(Button{id, TBBS_BUTTON, image++});
    }
    m_nCount = static_cast<int>(m_buttons.size());
    if (m_hWnd)
        Invalidate();
    return TRUE;
}

int CToolBar::CommandToIndex(UINT nIDFind) const {
    // A separator has id 0, so the style test keeps a search for 0 from returning a gap. With
    // duplicate ids the first button wins.
    for (size_t i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i].nID == nIDFind && !(m_buttons[i].nStyle & TBBS_SEPARATOR))
            return static_cast<int>(i);
    return -1;
}

UINT CToolBar::GetItemID(int nIndex) const {
    // 0 comes back both for a separator and for an index out of range.
    return nIndex >= 0 && nIndex < m_nCount ? m_buttons[static_cast<size_t>(nIndex)].nID : 0;
}

void CToolBar::GetItemRect(int nIndex, LPRECT lpRect) const {
    CRect inside;
    const_cast<CToolBar*>(this)->GetClientRect(&inside);
    CalcInsideRect(inside, TRUE);
    int x = inside.left;
    for (int i = 0; i < m_nCount; ++i) {
        const Button& button = m_buttons[static_cast<size_t>(i)];
        // Neighbours share one pixel column, so a button advances x by one less than its width.
        // With inside.left at 8 and 23-pixel buttons, button 0 spans 8 to 31 and button 1 spans 30
        // to 53. CalcFixedLayout adds up the same steps and must change together with this.
        int cx = (button.nStyle & TBBS_SEPARATOR) ? button.iImage : m_sizeButton.cx - 1;
        if (i == nIndex) {
            ::SetRect(lpRect, x, inside.top, x + cx + 1, inside.top + m_sizeButton.cy);
            return;
        }
        x += cx;
    }
    ::SetRectEmpty(lpRect);
}

UINT CToolBar::GetButtonStyle(int nIndex) const {
    return nIndex >= 0 && nIndex < m_nCount ? m_buttons[static_cast<size_t>(nIndex)].nStyle : 0;
}

void CToolBar::SetButtonStyle(int nIndex, UINT nStyle) {
    if (nIndex < 0 || nIndex >= m_nCount)
        return;
    Button& button = m_buttons[static_cast<size_t>(nIndex)];
    // Command updates set the style again and again, mostly to the same value; without this test
    // the buttons would be redrawn each time.
    if (button.nStyle != nStyle) {
        button.nStyle = nStyle;
        InvalidateButton(nIndex);
    }
}

void CToolBar::GetButtonInfo(int nIndex, UINT& nID, UINT& nStyle, int& iImage) const {
    // Unlike the other accessors, this one throws std::out_of_range for a bad index, a negative
    // one included.
    const Button& button = m_buttons.at(static_cast<size_t>(nIndex));
    nID = button.nID;
    nStyle = button.nStyle;
    iImage = button.iImage;
}

void CToolBar::SetButtonInfo(int nIndex, UINT nID, UINT nStyle, int iImage) {
    if (nIndex < 0 || nIndex >= m_nCount)
        return;
    m_buttons[static_cast<size_t>(nIndex)] = Button{nID, nStyle, iImage};
    // The whole bar is redrawn because a new separator width, or a button turned into a separator,
    // moves the buttons after it.
    if (m_hWnd)
        Invalidate();
}

CSize CToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    CSize size = CControlBar::CalcFixedLayout(bStretch, bHorz);
    CRect border(0, 0, 0, 0);
    CalcInsideRect(border, bHorz);
    // The rectangle starts empty, so taking the borders off leaves negative sizes, and subtracting
    // those adds the borders to the bar. With just the 3-pixel top and bottom borders the height
    // is -6, and a 22-pixel button gives a bar 28 high.
    size.cy = m_sizeButton.cy - border.Height();
    if (!bStretch) {
        int width = 0;
        for (const Button& button : m_buttons)
            width += (button.nStyle & TBBS_SEPARATOR) ? button.iImage : m_sizeButton.cx - 1;
        // The 1 restores the last button's shared column: two 23-pixel buttons around an 8-pixel
        // gap take 22 + 8 + 22 + 1 = 53.
        size.cx = width + 1 - border.Width();
    }
    return size;
}

void CToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
    CToolCmdUI state;
    state.m_pOther = this;
    state.m_nIndexMax = static_cast<UINT>(m_nCount);
    // The index lives in the state object because Enable and SetCheck use it to find the button
    // they change.
    for (state.m_nIndex = 0; state.m_nIndex < state.m_nIndexMax; ++state.m_nIndex) {
        const Button& button = m_buttons[state.m_nIndex];
        if (button.nStyle & TBBS_SEPARATOR)
            continue;
        state.m_nID = button.nID;
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}

int CToolBar::HitTest(CPoint point) const {
    for (int i = 0; i < m_nCount; ++i) {
        if (m_buttons[static_cast<size_t>(i)].nStyle & TBBS_SEPARATOR)
            continue;
        CRect rect;
        GetItemRect(i, &rect);
        // In the column two neighbours share, the lower index wins. Disabled buttons are found
        // too, so the caller has to test for them.
        if (rect.PtInRect(point))
            return i;
    }
    return -1;
}

void CToolBar::InvalidateButton(int nIndex) {
    if (!m_hWnd)
        return;
    CRect rect;
    GetItemRect(nIndex, &rect);
    InvalidateRect(&rect, TRUE);
}

void CToolBar::OnLButtonDown(UINT nFlags, CPoint point) {
    (void)nFlags;
    int index = HitTest(point);
    if (index < 0 || (GetButtonStyle(index) & TBBS_DISABLED))
        return;
    m_iButtonCapture = index;
    SetButtonStyle(index, GetButtonStyle(index) | TBBS_PRESSED);
    // With the capture, moves and the release still arrive here when the pointer has left the bar.
    SetCapture();
    // Shows the pressed look at once, without waiting for the next paint message.
    UpdateWindow();
}

void CToolBar::OnMouseMove(UINT nFlags, CPoint point) {
    (void)nFlags;
    if (m_iButtonCapture < 0)
        return;
    // The button looks pressed while the pointer is over it.
    UINT style = GetButtonStyle(m_iButtonCapture) & ~TBBS_PRESSED;
    // Sliding off the button raises it and sliding back presses it again; the captured index stays
    // the same throughout.
    if (HitTest(point) == m_iButtonCapture)
        style |= TBBS_PRESSED;
    SetButtonStyle(m_iButtonCapture, style);
}

void CToolBar::OnLButtonUp(UINT nFlags, CPoint point) {
    (void)nFlags;
    int index = m_iButtonCapture;
    if (index < 0)
        return;
    // Cleared before the capture is released, so a message handled during the release finds no
    // press in progress.
    m_iButtonCapture = -1;
    ::ReleaseCapture();
    SetButtonStyle(index, GetButtonStyle(index) & ~TBBS_PRESSED);
    // Letting go away from the button that was pressed drops the click.
    if (HitTest(point) != index)
        return;
    UINT id = GetItemID(index);
    // The command runs after the bar has drawn itself released.
    UpdateWindow();
    // SendMessage returns after the command has run, and the command may rebuild or destroy the
    // bar. The id is therefore read beforehand, and no member is touched afterwards. Without a
    // docking frame the click has no effect.
    if (CFrameWnd* pFrame = GetDockingFrame())
        pFrame->SendMessage(WM_COMMAND, id, 0);
}

void CToolBar::OnCancelMode() {
    // An interrupted press is undone without sending its command.
    if (m_iButtonCapture >= 0) {
        SetButtonStyle(m_iButtonCapture, GetButtonStyle(m_iButtonCapture) & ~TBBS_PRESSED);
        m_iButtonCapture = -1;
        ::ReleaseCapture();
    }
    CWnd::OnCancelMode();
}

void CToolBar::DrawButton(HDC hDC, int nIndex, const RECT& rect) {
    const Button& button = m_buttons[static_cast<size_t>(nIndex)];
    RECT face = rect;
    ::FillRect(hDC, &face, ::GetSysColorBrush(COLOR_BTNFACE));
    // A checked button looks the same as a pressed one; the indeterminate state does not change
    // the edge.
    BOOL pushed = (button.nStyle & (TBBS_PRESSED | TBBS_CHECKED)) != 0;
    ::DrawEdge(hDC, &face, pushed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    if (!m_hbmImageWell)
        return;
    // Centres the image and shifts it by one pixel when pushed: a 16-pixel image in a 23-pixel
    // button starts 3 pixels in, or 4 when pushed.
    int x = rect.left + (rect.right - rect.left - m_sizeImage.cx) / 2 + (pushed ? 1 : 0);
    int y = rect.top + (rect.bottom - rect.top - m_sizeImage.cy) / 2 + (pushed ? 1 : 0);
    if (button.nStyle & TBBS_DISABLED) {
        DrawGrayedImage(hDC, button.iImage, x, y);
        return;
    }
    HDC hMem = ::CreateCompatibleDC(hDC);
    // The well has to be out of hMem again before ReadWell can use it, since GetDIBits requires a
    // bitmap that is not selected into a device context.
    HGDIOBJ old = ::SelectObject(hMem, m_hbmImageWell);
    ::BitBlt(hDC, x, y, m_sizeImage.cx, m_sizeImage.cy, hMem, button.iImage * m_sizeImage.cx, 0, SRCCOPY);
    ::SelectObject(hMem, old);
    ::DeleteDC(hMem);
}

void CToolBar::OnPaint() {
    // While this is set, ReadWell keeps what it has read, so disabled buttons drawn inside the
    // base call share one read. Clearing m_wells afterwards keeps old pixels from being used for a
    // changed bitmap.
    m_bPainting = true;
    CControlBar::OnPaint();
    m_bPainting = false;
    m_wells.clear();
}

const CToolBar::WellPixels* CToolBar::ReadWell(HDC hDC) {
    // The returned pointer leads into m_wells, so it holds until the next call or the end of the
    // paint, whichever comes first.
    if (!m_bPainting)
        m_wells.clear();
    for (const WellPixels& well : m_wells)
        if (well.hWell == m_hbmImageWell)
            return &well;
    const int cy = m_sizeImage.cy;
    BITMAP well{};
    if (cy <= 0 || !::GetObjectA(m_hbmImageWell, sizeof(well), &well))
        return nullptr;
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = well.bmWidth;
    // A negative height asks for rows from the top down, which lets row j start at j * nWidth.
    info.bmiHeader.biHeight = -cy;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    // 32-bit rows need no padding, so a well 160 wide with 15 rows takes exactly 2400 elements.
    std::vector<uint32_t> rows(static_cast<size_t>(well.bmWidth) * static_cast<size_t>(cy));
    const int lines =
        ::GetDIBits(hDC, m_hbmImageWell, 0, static_cast<UINT>(cy), rows.data(), &info, DIB_RGB_COLORS);
    if (lines <= 0)
        return nullptr;
    // The line count is the one GetDIBits reports, so a later draw uses no more rows than were
    // read.
    m_wells.push_back(WellPixels{m_hbmImageWell, well.bmWidth, lines, std::move(rows)});
    return &m_wells.back();
}

// Grayed: the image's dark pixels in the shadow colour, the rest the face. The image's rows come
// from the well's pixels and the button is written as one block of 32-bit pixels, top row first.
void CToolBar::DrawGrayedImage(HDC hDC, int iImage, int x, int y) {
    const int cx = m_sizeImage.cx;
    if (cx <= 0)
        return;
    const WellPixels* pWell = ReadWell(hDC);
    // An image past the right end would take its pixels from the following row. A well 160 wide
    // with 16-pixel images holds 0 to 9; image 10 would need 176.
    if (pWell == nullptr || (iImage + 1) * cx > pWell->nWidth)
        return;
    const int lines = pWell->nLines;
    // DIB pixels hold blue in the low byte, COLORREFs red.
    const auto dib = [](COLORREF c) -> uint32_t {
        // RGB(1, 2, 3) is the COLORREF 0x00030201 and becomes 0x00010203.
        return static_cast<uint32_t>(GetRValue(c)) << 16 | static_cast<uint32_t>(GetGValue(c)) << 8 |
               GetBValue(c);
    };
    const uint32_t face = dib(::GetSysColor(COLOR_BTNFACE)), shadow = dib(::GetSysColor(COLOR_BTNSHADOW));
    std::vector<uint32_t> image(static_cast<size_t>(cx) * static_cast<size_t>(lines));
    for (int j = 0; j < lines; ++j)
        for (int i = 0; i < cx; ++i) {
            // In a well 160 wide, row 1 of image 2 at 16 pixels each starts at 160 + 32 = 192.
            const uint32_t pixel = pWell->rows[static_cast<size_t>(j) * pWell->nWidth + iImage * cx + i];
            const int light = static_cast<int>((pixel >> 16 & 0xFF) + (pixel >> 8 & 0xFF) + (pixel & 0xFF));
            // Dark means that the three channels average below 128, a sum under 384. Light gray
            // (192, 192, 192) sums to 576 and becomes face; pure red sums to 255 and becomes
            // shadow.
            image[static_cast<size_t>(j) * cx + i] = light < 3 * 128 ? shadow : face;
        }
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = cx;
    info.bmiHeader.biHeight = -lines;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    ::SetDIBitsToDevice(hDC, x, y, static_cast<DWORD>(cx), static_cast<DWORD>(lines), 0, 0, 0,
                        static_cast<UINT>(lines), image.data(), &info, DIB_RGB_COLORS);
}

void CToolBar::DoPaint(CDC* pDC) {
    // The base paints first, so the buttons land on top of whatever it draws.
    CControlBar::DoPaint(pDC);
    for (int i = 0; i < m_nCount; ++i) {
        if (m_buttons[static_cast<size_t>(i)].nStyle & TBBS_SEPARATOR)
            continue;
        CRect rect;
        GetItemRect(i, &rect);
        DrawButton(pDC->m_hDC, i, rect);
    }
}
