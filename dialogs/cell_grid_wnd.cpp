/*
 * Keeps one image number per cell and paints the cells through a cached picture of the whole
 * client. The keyboard and mouse handlers change image numbers, put the touched cells on the dirty
 * lists and invalidate the window; DrawItem then redraws the listed cells in the cache and copies
 * it to the screen. The host's buffer is read in SetMatrix and written in UpdateMatrix, so edits
 * reach it when the host calls the latter. SubclassDlgItem has to run before painting and hit
 * tests, because it fixes the cells' places and loads the bitmaps.
 */
#include "dialogs/cell_grid_wnd.h"

#include "platform/afx/gdi/dc.h"
#include "platform/afx/windows/wnd_message_map.h"

#include <algorithm>
#include <cstring>

IMPLEMENT_DYNAMIC(CCellGridWnd, CButton)

BEGIN_MESSAGE_MAP(CCellGridWnd, CButton)
ON_WM_KEYDOWN()
ON_WM_KEYUP()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
END_MESSAGE_MAP()

namespace {

// The position in this array is the state number, and twice that is the cell's normal image: 'W'
// is state 1, image 2. The bitmap order and the numbers HandleKey sets depend on this order.
constexpr char kStates[] = {'-', 'W', 'E'};
constexpr int kStateCount = 3;
constexpr COLORREF kBackground = RGB(192, 192, 192);
constexpr int kLabelHeight = 14;
constexpr int kRowLabelWidth = 100;
constexpr int kRowLabelGap = 5;
// The rising labels start 9 pixels above a diagonal cell, 9 short of its right edge.
constexpr int kColumnLabelInset = 9;
constexpr int kColumnLabelRise = 9;
// Virtual-key codes of letters equal their capital ASCII codes, so these match with or without
// Shift.
constexpr UINT kKeyE = 0x45, kKeyN = 0x4E, kKeyW = 0x57;

// The escapement counts tenths of a degree, so 450 tilts the text by 45 degrees. The structure
// starts zeroed, and copying at most one byte less than the face name holds keeps it terminated.
LOGFONT LabelFont(int nEscapement) {
    LOGFONT font{};
    font.lfHeight = kLabelHeight;
    font.lfEscapement = nEscapement;
    std::strncpy(font.lfFaceName, CCellGridWnd::kLabelFace, sizeof font.lfFaceName - 1);
    return font;
}

} // namespace

CCellGridWnd::CCellGridWnd() {
    // A cell whose place the matrix never gave a state shows '-'.
    m_anImage.fill(0);
    // The strings' ids must run without a gap: label 0 is 7300 and label 15 is 7315.
    for (int i = 0; i < kCount; ++i)
        m_labels[static_cast<size_t>(i)].LoadString(kFirstLabel + static_cast<UINT>(i));
    m_dirtyRows.SetSize(0, 5);
    m_dirtyColumns.SetSize(0, 5);
}

CCellGridWnd::~CCellGridWnd() = default;

// Needs a parent with a window and a control of that id, and returns FALSE before touching any
// member otherwise. A client of 500 by 300 puts the grid at (120, 40), and with 320 by 240 pixels
// of cells it ends at (440, 280).
BOOL CCellGridWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
    if (pParent == nullptr || pParent->m_hWnd == nullptr ||
        ::GetDlgItem(pParent->m_hWnd, static_cast<int>(nID)) == nullptr ||
        !CWnd::SubclassDlgItem(nID, pParent))
        return FALSE;
    CRect client;
    GetClientRect(&client);
    // A client smaller than the grid would put cells at negative places, out of reach.
    const int nLeft = std::max(0, client.right - kGridLeftFromRight);
    const int nTop = std::max(0, client.bottom - kGridTopFromBottom);
    // HitTest and GetCellRect calculate from this rectangle while painting uses the origins stored
    // below, so both must come from the same corner and cell size.
    m_rcGrid.SetRect(nLeft, nTop, nLeft + kCount * m_nCellWidth, nTop + kCount * m_nCellHeight);
    for (int nRow = 0; nRow < kCount; ++nRow)
        for (int nColumn = 0; nColumn <= nRow; ++nColumn)
            m_aptOrigin[static_cast<size_t>(Index(nRow, nColumn))] =
                CPoint(nLeft + m_nCellWidth * nColumn, nTop + m_nCellHeight * nRow);
    // Slot i must hold the bitmap for image number i, since painting indexes this array with the
    // cell's image.
    for (size_t i = 0; i < m_apBitmaps.size(); ++i) {
        auto pBitmap = std::make_unique<CBitmap>();
        // One that cannot be loaded stays null: its cells draw nothing of their own.
        if (pBitmap->LoadBitmap(kFirstBitmap + static_cast<UINT>(i)))
            m_apBitmaps[i] = std::move(pBitmap);
    }
    ShowWindow(SW_SHOW);
    return TRUE;
}

// --- Cells ---

int CCellGridWnd::StateOf(char ch) {
    for (int i = 0; i < kStateCount; ++i)
        if (kStates[i] == ch)
            return i;
    return -1;
}

// Integer division drops the pressed bit: 3 becomes 2, and 2 stays 2. The test for no image comes
// first because -1 / 2 * 2 would give 0, the image of '-'.
int CCellGridWnd::GetNormalImage(int nRow, int nColumn) const {
    const int nImage = m_anImage[static_cast<size_t>(Index(nRow, nColumn))];
    return nImage == kNoImage ? kNoImage : nImage / 2 * 2;
}

// Going through the normal image makes this repeatable: a cell already pressed stays pressed, 3
// giving 3 and not 4.
int CCellGridWnd::GetPressedImage(int nRow, int nColumn) const {
    const int nNormal = GetNormalImage(nRow, nColumn);
    return nNormal == kNoImage ? kNoImage : nNormal + 1;
}

// Steps through '-', 'W', 'E' and back to '-', from either the normal or the pressed image.
// Pressed 'W' is 3, so normal 2, state 1, next state 2, image 4; pressed 'E' is 5 and wraps to 0.
int CCellGridWnd::GetNextImage(int nRow, int nColumn) const {
    const int nNormal = GetNormalImage(nRow, nColumn);
    return nNormal == kNoImage ? kNoImage : (nNormal / 2 + 1) % kStateCount * 2;
}

// Ignoring kNoImage lets callers pass a getter's result straight in. The row and column are not
// checked here, so callers must hold a real cell.
void CCellGridWnd::SetImage(int nRow, int nColumn, int nImage) {
    if (nImage != kNoImage)
        m_anImage[static_cast<size_t>(Index(nRow, nColumn))] = nImage;
}

// A row or column of -1 means no focus cell, and the cast to WORD would turn it into 65535.
// Callers may therefore pass the focus unchecked. Both lists grow together, and entry i of one
// belongs to entry i of the other; a cell listed twice is just drawn twice.
void CCellGridWnd::AddDirtyCell(int nRow, int nColumn) {
    if (nRow < 0 || nColumn < 0)
        return;
    m_dirtyRows.Add(static_cast<WORD>(nRow));
    m_dirtyColumns.Add(static_cast<WORD>(nColumn));
}

// The window may not exist yet when the matrix is set. Erasing is left out because DrawItem copies
// a picture of the whole client, and an erase before it would flicker.
void CCellGridWnd::InvalidateCells() {
    if (m_hWnd != nullptr)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_NOERASE);
}

// The rectangle test must precede the divisions: they round towards zero, so a point 5 pixels left
// of the grid would otherwise land in column 0. From the grid's corner, (45, 50) is column 2, row
// 3 and a hit; (50, 20) is column 2, row 1 and lies above the diagonal. On a miss the outputs keep
// their values.
BOOL CCellGridWnd::HitTest(CPoint point, int& rRow, int& rColumn) const {
    if (!m_rcGrid.PtInRect(point))
        return FALSE;
    const int nColumn = (point.x - m_rcGrid.left) / m_nCellWidth;
    const int nRow = (point.y - m_rcGrid.top) / m_nCellHeight;
    // The upper triangle is empty space.
    if (nRow < nColumn)
        return FALSE;
    rRow = nRow;
    rColumn = nColumn;
    return TRUE;
}

// Checks the range but not the triangle, so a place above the diagonal gets a rectangle too. With
// the grid at (120, 40), row 2, column 1 gives left 140, top 70, right 160, bottom 85.
BOOL CCellGridWnd::GetCellRect(int nRow, int nColumn, CRect& rRect) const {
    if (nRow < 0 || nRow >= kCount || nColumn < 0 || nColumn >= kCount)
        return FALSE;
    const int nLeft = m_rcGrid.left + nColumn * m_nCellWidth;
    const int nTop = m_rcGrid.top + nRow * m_nCellHeight;
    rRect.SetRect(nLeft, nTop, nLeft + m_nCellWidth, nTop + m_nCellHeight);
    return TRUE;
}

// --- The matrix ---

void CCellGridWnd::SetMatrix(char* pMatrix) {
    // The pointer is kept, not the characters, so the buffer has to live until another call
    // replaces it. Null turns off painting and the keys. A character that is no known state leaves
    // the cell's image as it was.
    m_pMatrix = pMatrix;
    if (m_pMatrix != nullptr)
        for (int nRow = 0; nRow < kCount; ++nRow)
            for (int nColumn = 0; nColumn <= nRow; ++nColumn)
                if (const int nState = StateOf(m_pMatrix[Index(nRow, nColumn)]); nState >= 0)
                    m_anImage[static_cast<size_t>(Index(nRow, nColumn))] = nState * 2;
    // The background and the labels in the cache stay as they are: the next paint draws every
    // cell anew over them (the cells are all the matrix changes), or everything when there is
    // no cache yet. Every cell dirty takes in whatever was dirty before.
    m_dirtyRows.SetSize(0, kCount * (kCount + 1) / 2);
    // The lower triangle with its diagonal has 16 * 17 / 2 = 136 cells; growing by that many at
    // once avoids repeated reallocation while the loop fills the lists.
    m_dirtyColumns.SetSize(0, kCount * (kCount + 1) / 2);
    for (int nRow = 0; nRow < kCount; ++nRow)
        for (int nColumn = 0; nColumn <= nRow; ++nColumn)
            AddDirtyCell(nRow, nColumn);
    InvalidateCells();
}

void CCellGridWnd::UpdateMatrix() {
    if (m_pMatrix == nullptr)
        return;
    for (int nRow = 0; nRow < kCount; ++nRow)
        for (int nColumn = 0; nColumn <= nRow; ++nColumn) {
            const int nImage = m_anImage[static_cast<size_t>(Index(nRow, nColumn))];
            // A pressed cell is in the middle of a change: the buffer keeps what it held.
            if (nImage == kNoImage || nImage % 2 != 0)
                continue;
            const char ch = kStates[nImage / 2];
            // On the diagonal both writes hit the same place; elsewhere the pair keeps the matrix
            // symmetric, as row 5, column 2 goes to 82 and 37.
            m_pMatrix[Index(nRow, nColumn)] = ch;
            m_pMatrix[Index(nColumn, nRow)] = ch;
        }
}

// --- Painting ---

void CCellGridWnd::DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) {
    if (m_pMatrix == nullptr || lpDrawItemStruct == nullptr)
        return;
    CRect client;
    GetClientRect(&client);
    CDC* pDC = CDC::FromHandle(lpDrawItemStruct->hDC);
    CDC memory;
    // A return here, or when the cache cannot be made below, comes before the lists are emptied,
    // so the dirty cells wait for the next paint.
    if (!memory.CreateCompatibleDC(pDC))
        return;
    CBitmap* pOldBitmap = nullptr;
    if (m_pCache != nullptr) {
        pOldBitmap = memory.SelectObject(m_pCache.get());
        CDC cellDC;
        cellDC.CreateCompatibleDC(pDC);
        for (int i = 0; i < m_dirtyRows.GetSize(); ++i) {
            const int nRow = m_dirtyRows[i];
            const int nColumn = m_dirtyColumns[i];
            // Keeps entries above the diagonal or past the last row from being drawn.
            if (nRow < nColumn || nRow >= kCount)
                continue;
            const int nImage = m_anImage[static_cast<size_t>(Index(nRow, nColumn))];
            if (nImage == kNoImage || m_apBitmaps[static_cast<size_t>(nImage)] == nullptr)
                continue;
            CBitmap* pOldCell = cellDC.SelectObject(m_apBitmaps[static_cast<size_t>(nImage)].get());
            const CPoint origin = GetCellOrigin(nRow, nColumn);
            memory.BitBlt(origin.x, origin.y, m_nCellWidth, m_nCellHeight, &cellDC, 0, 0, SRCCOPY);
            // The cell's bitmap leaves the DC before the next one is selected, so that it is free
            // for later paints; a bitmap can be in one DC at a time.
            cellDC.SelectObject(pOldCell);
        }
    } else {
        auto pCache = std::make_unique<CBitmap>();
        // Made from the screen DC on purpose: a new memory DC holds a one-pixel monochrome bitmap,
        // and a cache compatible with that would lose its colours.
        if (!pCache->CreateCompatibleBitmap(pDC, client.Width(), client.Height()))
            return;
        m_pCache = std::move(pCache);
        pOldBitmap = memory.SelectObject(m_pCache.get());
        DrawGrid(&memory, lpDrawItemStruct);
    }
    // Emptied before the focus cell is added below; the other way round, that entry would be lost
    // and the old frame would stay in the cache.
    m_dirtyRows.SetSize(0, 5);
    m_dirtyColumns.SetSize(0, 5);
    // The frame goes into the cache itself, two nested one-pixel rectangles over the cell's
    // bitmap. It shows while this control has the keyboard focus, though the focus cell is
    // remembered without it.
    if (HasFocusCell()) {
        if (::GetFocus() == m_hWnd) {
            CRect frame;
            GetCellRect(m_nFocusRow, m_nFocusColumn, frame);
            CBrush black(RGB(0, 0, 0));
            memory.FrameRect(&frame, &black);
            frame.DeflateRect(1, 1);
            memory.FrameRect(&frame, &black);
        }
        // The next paint takes the frame away again.
        AddDirtyCell(m_nFocusRow, m_nFocusColumn);
    }
    pDC->BitBlt(0, 0, client.Width(), client.Height(), &memory, 0, 0, SRCCOPY);
    // Taking the cache out of this temporary DC lets the next paint select it again.
    memory.SelectObject(pOldBitmap);
}

// Draws into the memory DC that DrawItem has set up with a new cache, so the bitmaps and labels
// drawn here last across paints. The background has to go first, since it fills the whole item.
void CCellGridWnd::DrawGrid(CDC* pDC, LPDRAWITEMSTRUCT lpDrawItemStruct) {
    CBrush background(kBackground);
    CBrush* pOldBrush = pDC->SelectObject(&background);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    pDC->Rectangle(&lpDrawItemStruct->rcItem);

    CDC cellDC;
    if (cellDC.CreateCompatibleDC(pDC)) {
        cellDC.SetMapMode(pDC->GetMapMode());
        for (int nRow = 0; nRow < kCount; ++nRow)
            for (int nColumn = 0; nColumn <= nRow; ++nColumn) {
                const int nImage = m_anImage[static_cast<size_t>(Index(nRow, nColumn))];
                if (nImage == kNoImage || m_apBitmaps[static_cast<size_t>(nImage)] == nullptr)
                    continue;
                CBitmap* pOldCell = cellDC.SelectObject(m_apBitmaps[static_cast<size_t>(nImage)].get());
                const CPoint origin = GetCellOrigin(nRow, nColumn);
                pDC->BitBlt(origin.x, origin.y, m_nCellWidth, m_nCellHeight, &cellDC, 0, 0, SRCCOPY);
                cellDC.SelectObject(pOldCell);
            }
    }

    CFont rowFont;
    CFont columnFont;
    const LOGFONT rowLogFont = LabelFont(0);
    const LOGFONT columnLogFont = LabelFont(450);
    rowFont.CreateFontIndirect(&rowLogFont);
    columnFont.CreateFontIndirect(&columnLogFont);
    CFont* pOldFont = pDC->SelectObject(&rowFont);
    for (int nRow = 0; nRow < kCount; ++nRow) {
        const CPoint origin = GetCellOrigin(nRow, 0);
        // With the first cell at x = 120 the label's box runs from 20 to 115, and right alignment
        // ends the text 5 pixels before the cells.
        CRect label(origin.x - kRowLabelWidth, origin.y, origin.x - kRowLabelGap, origin.y + m_nCellHeight);
        pDC->DrawText(m_labels[static_cast<size_t>(nRow)], &label, DT_RIGHT | DT_VCENTER | DT_SINGLELINE);
    }
    pDC->SelectObject(&columnFont);
    for (int nColumn = 0; nColumn < kCount; ++nColumn) {
        // The diagonal cell is the topmost one shown in its column, so the label rises from there
        // into the empty triangle.
        const CPoint origin = GetCellOrigin(nColumn, nColumn);
        pDC->TextOut(origin.x + m_nCellWidth - kColumnLabelInset, origin.y - kColumnLabelRise,
                     m_labels[static_cast<size_t>(nColumn)]);
    }
    // The fonts and the brush are locals, so they must be out of the DC before they are destroyed
    // at the end of the method.
    pDC->SelectObject(pOldFont);
    pDC->SelectObject(pOldBrush);
    pDC->SetBkMode(nOldMode);
}

// --- Keyboard ---

BOOL CCellGridWnd::HandleKey(UINT nKey) {
    if (m_pMatrix == nullptr || !HasFocusCell())
        return FALSE;
    // The focus cell is marked before and after the switch, so that both the cell left and the
    // cell entered are redrawn.
    AddDirtyCell(m_nFocusRow, m_nFocusColumn);
    switch (nKey) {
    case VK_LEFT:
        SetImage(m_nFocusRow, m_nFocusColumn, GetNormalImage(m_nFocusRow, m_nFocusColumn));
        if (--m_nFocusColumn < 0)
            m_nFocusColumn = m_nFocusRow;
        break;
    case VK_UP:
        SetImage(m_nFocusRow, m_nFocusColumn, GetNormalImage(m_nFocusRow, m_nFocusColumn));
        if (--m_nFocusRow < m_nFocusColumn)
            m_nFocusRow = kCount - 1;
        break;
    case VK_RIGHT:
        SetImage(m_nFocusRow, m_nFocusColumn, GetNormalImage(m_nFocusRow, m_nFocusColumn));
        if (++m_nFocusColumn > m_nFocusRow)
            m_nFocusColumn = 0;
        break;
    case VK_DOWN:
        SetImage(m_nFocusRow, m_nFocusColumn, GetNormalImage(m_nFocusRow, m_nFocusColumn));
        if (++m_nFocusRow > kCount - 1)
            m_nFocusRow = m_nFocusColumn;
        break;
    case kKeyE:
        SetImage(m_nFocusRow, m_nFocusColumn, 2 * 2);
        break;
    case kKeyN:
        SetImage(m_nFocusRow, m_nFocusColumn, 0);
        break;
    case kKeyW:
        SetImage(m_nFocusRow, m_nFocusColumn, 1 * 2);
        break;
    default:
        return FALSE;
    }
    AddDirtyCell(m_nFocusRow, m_nFocusColumn);
    InvalidateCells();
    return TRUE;
}

// Space shows the focus cell pressed, and the change follows on release. Ctrl takes the press back
// and clears m_bPressed, so the release then does nothing. Auto-repeat of Space is harmless
// because a pressed cell maps to itself. Default is not called, so the button adds no click of its
// own.
void CCellGridWnd::OnKeyDown(UINT nChar, UINT, UINT) {
    if (m_pMatrix == nullptr || !HasFocusCell())
        return;
    if (nChar == VK_CONTROL) {
        AddDirtyCell(m_nFocusRow, m_nFocusColumn);
        SetImage(m_nFocusRow, m_nFocusColumn, GetNormalImage(m_nFocusRow, m_nFocusColumn));
        m_bPressed = FALSE;
        InvalidateCells();
    } else if (nChar == VK_SPACE) {
        AddDirtyCell(m_nFocusRow, m_nFocusColumn);
        SetImage(m_nFocusRow, m_nFocusColumn, GetPressedImage(m_nFocusRow, m_nFocusColumn));
        m_bPressed = TRUE;
        InvalidateCells();
    }
}

void CCellGridWnd::OnKeyUp(UINT nChar, UINT, UINT) {
    if (m_pMatrix == nullptr || nChar != VK_SPACE || !HasFocusCell() || !m_bPressed)
        return;
    AddDirtyCell(m_nFocusRow, m_nFocusColumn);
    // A cell showing 'W' goes from 2 to 3 on key-down and to 4, 'E', here.
    SetImage(m_nFocusRow, m_nFocusColumn, GetNextImage(m_nFocusRow, m_nFocusColumn));
    InvalidateCells();
}

// --- Mouse ---

void CCellGridWnd::OnLButtonDown(UINT, CPoint point) {
    // The old focus is kept for OnLButtonUp, which restores it when the press missed the cells.
    // Clearing the focus meanwhile makes OnMouseMove ignore such a drag.
    m_nPreviousRow = m_nFocusRow;
    m_nPreviousColumn = m_nFocusColumn;
    m_nFocusRow = m_nFocusColumn = -1;
    int nRow = 0, nColumn = 0;
    if (HitTest(point, nRow, nColumn)) {
        m_nFocusRow = nRow;
        m_nFocusColumn = nColumn;
        SetImage(nRow, nColumn, GetPressedImage(nRow, nColumn));
        AddDirtyCell(nRow, nColumn);
    }
    InvalidateCells();
    // The message still goes to the button, which takes the keyboard focus and the mouse capture
    // itself.
    Default();
}

// The focus stays on the cell where the press began. That cell looks pressed while the pointer is
// over it and normal elsewhere, so dragging away and back shows it pressed again.
void CCellGridWnd::OnMouseMove(UINT nFlags, CPoint point) {
    if ((nFlags & MK_LBUTTON) != 0 && HasFocusCell()) {
        AddDirtyCell(m_nFocusRow, m_nFocusColumn);
        int nRow = 0, nColumn = 0;
        const BOOL bHit = HitTest(point, nRow, nColumn);
        if (bHit)
            AddDirtyCell(nRow, nColumn);
        const BOOL bOnFocus = bHit && nRow == m_nFocusRow && nColumn == m_nFocusColumn;
        SetImage(m_nFocusRow, m_nFocusColumn,
                 bOnFocus ? GetPressedImage(m_nFocusRow, m_nFocusColumn)
                          : GetNormalImage(m_nFocusRow, m_nFocusColumn));
        InvalidateCells();
    }
    Default();
}

// The state advances when the button comes up on the cell where it went down. A release elsewhere
// returns that cell to its normal image without a change. After a press beside the cells the focus
// is -1, which no hit can equal, so no image changes.
void CCellGridWnd::OnLButtonUp(UINT, CPoint point) {
    AddDirtyCell(m_nFocusRow, m_nFocusColumn);
    int nRow = 0, nColumn = 0;
    if (HitTest(point, nRow, nColumn)) {
        AddDirtyCell(nRow, nColumn);
        if (nRow == m_nFocusRow && nColumn == m_nFocusColumn)
            SetImage(m_nFocusRow, m_nFocusColumn, GetNextImage(m_nFocusRow, m_nFocusColumn));
        else if (HasFocusCell())
            SetImage(m_nFocusRow, m_nFocusColumn, GetNormalImage(m_nFocusRow, m_nFocusColumn));
    } else if (HasFocusCell()) {
        SetImage(m_nFocusRow, m_nFocusColumn, GetNormalImage(m_nFocusRow, m_nFocusColumn));
    }
    // A press beside the cells leaves the focus where it was.
    if (!HasFocusCell()) {
        m_nFocusRow = m_nPreviousRow;
        m_nFocusColumn = m_nPreviousColumn;
    }
    // Needed for the restored focus cell, which was not the focus when the first line marked one.
    AddDirtyCell(m_nFocusRow, m_nFocusColumn);
    InvalidateCells();
    Default();
}
