// Drawing of a design-tree line: the bitmap of the node's type with its key colour transparent,
// the text beside it, and the connector lines to the parent, the siblings and the children.
#include "documents/tree/tree_node.h"

#include "platform/afx/gdi/dc.h"
#include "platform/afx/gdi/gdi_object.h"

namespace {

// Bitmap pixels of this colour (cyan) let the background show through.
constexpr COLORREF kKeyColour = 0xFFFF00;
constexpr COLORREF kGreyText = RGB(0xC0, 0xC0, 0xC0);
// Horizontal step per level, and the line's offsets: the bitmap, the text, the centre column.
constexpr int kIndent = 20;
constexpr int kMargin = 5;
constexpr int kTextOffset = 27;
constexpr int kBitmapCentre = 8;
constexpr int kRectExtra = 32;
constexpr int kMid = kTreeLineHeight / 2;
constexpr char kLineFace[] = "DejaVu Sans";

// Whether any node of a chain leads a connector.
BOOL ChainHasConnector(const CTreeNode* pFirst) {
    for (const CTreeNode* p = pFirst; p != nullptr; p = p->GetNextSibling())
        if (p->HasConnector())
            return TRUE;
    return FALSE;
}

BOOL NextHasConnector(const CTreeNode* pNode) {
    return pNode->GetNextSibling() != nullptr && pNode->GetNextSibling()->HasConnector();
}

void Segment(CDC* pDC, int x1, int y1, int x2, int y2) {
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
}

} // namespace

void DrawTransparentBitmap(CDC* pDC, CBitmap* pBitmap, int x, int y, COLORREF keyColour) {
    CDC source;
    if (!source.CreateCompatibleDC(pDC))
        return;
    CBitmap* pOldSource = source.SelectObject(pBitmap);
    source.SetMapMode(pDC->GetMapMode());
    BITMAP info{};
    pBitmap->GetBitmap(&info);
    CPoint size(info.bmWidth, info.bmHeight);
    source.DPtoLP(&size, 1);

    // The mask is set where the bitmap has the key colour.
    CDC mask;
    mask.CreateCompatibleDC(pDC);
    CBitmap maskBits;
    maskBits.CreateBitmap(size.x, size.y, 1, 1, nullptr);
    CBitmap* pOldMask = mask.SelectObject(&maskBits);
    const COLORREF oldSourceBack = source.SetBkColor(keyColour);
    mask.BitBlt(0, 0, size.x, size.y, &source, 0, 0, SRCCOPY);
    source.SetBkColor(oldSourceBack);

    // Device xor bitmap, cleared where the mask is not set, xor bitmap again: the key colour's
    // pixels come out as the device had them, the others as the bitmap's. The mask's bits become
    // white and black on the device, whatever colours it was given.
    const COLORREF oldText = pDC->SetTextColor(RGB(0, 0, 0));
    const COLORREF oldBack = pDC->SetBkColor(RGB(0xFF, 0xFF, 0xFF));
    pDC->BitBlt(x, y, size.x, size.y, &source, 0, 0, SRCINVERT);
    pDC->BitBlt(x, y, size.x, size.y, &mask, 0, 0, SRCAND);
    pDC->BitBlt(x, y, size.x, size.y, &source, 0, 0, SRCINVERT);
    pDC->SetBkColor(oldBack);
    pDC->SetTextColor(oldText);

    mask.SelectObject(pOldMask);
    source.SelectObject(pOldSource);
}

int CTreeNode::Draw(CDC* pDC, int x, int y) {
    const UINT nBitmap = GetBitmapId();
    DrawRow(pDC, x, y, nBitmap);
    return static_cast<int>(nBitmap);
}

void CTreeNode::DrawRow(CDC* pDC, int x, int y, UINT nBitmap) {
    CBitmap bitmap;
    const BOOL bBitmap = nBitmap != 0 && bitmap.LoadBitmap(nBitmap);
    CFont font;
    CFont* pOldFont = nullptr;
    if (font.CreateFont(-8, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, 0, OUT_DEFAULT_PRECIS,
                        CLIP_DEFAULT_PRECIS, 1, 0, kLineFace))
        pOldFont = pDC->SelectObject(&font);

    const CSize text = pDC->GetTextExtent(m_strText);
    const int nLevel = GetLevel();
    const int x0 = x + kIndent * nLevel + kMargin;
    m_rectLine.SetRect(x0, y, x0 + text.cx + kRectExtra, y + kTreeLineHeight);

    const COLORREF oldColour = pDC->SetTextColor(m_bGrey ? kGreyText : RGB(0, 0, 0));
    if (bBitmap)
        DrawTransparentBitmap(pDC, &bitmap, x0 + kMargin, y, kKeyColour);
    pDC->TextOut(x0 + kTextOffset, y + kMid - (text.cy >> 1), m_strText);

    const int c = x0 + kMargin + kBitmapCentre;
    const int p = x + kIndent * nLevel - 2;
    if (ChainHasConnector(GetFirstChild()))
        Segment(pDC, c, y + kTreeLineHeight - 1, c, y + kTreeLineHeight);
    if (NextHasConnector(this))
        Segment(pDC, p, y + kMid, p, y + kTreeLineHeight);
    if (const CTreeNode* pParent = GetParent()) {
        if (m_bConnector || ChainHasConnector(pParent->GetFirstChild()))
            Segment(pDC, p, y, p, y + kMid);
        if (m_bConnector)
            Segment(pDC, p, y + kMid, x0 + kMargin, y + kMid);
    }
    for (const CTreeNode* pAncestor = GetParent(); pAncestor != nullptr; pAncestor = pAncestor->GetParent()) {
        if (NextHasConnector(pAncestor)) {
            const int column = x + kIndent * pAncestor->GetLevel() - 2;
            Segment(pDC, column, y, column, y + kTreeLineHeight);
        }
    }

    pDC->SetTextColor(oldColour);
    if (pOldFont != nullptr)
        pDC->SelectObject(pOldFont);
}

void CTreeNode::DrawFocus(CDC* pDC) {
    pDC->DrawFocusRect(&m_rectLine);
}

void CTreeNode::DrawMark(CDC* pDC, CPoint point) {
    (void)point;
    DrawFocus(pDC);
}

void CTreeNode::DrawRange(CDC* pDC, CPoint point, int nStart, int nEnd) {
    (void)nStart;
    (void)nEnd;
    if (m_rectLine.IsRectEmpty())
        return;
    const CRect band(m_rectLine.left + kTextOffset - 2, point.y, m_rectLine.right, point.y + kTreeLineHeight);
    pDC->InvertRect(&band);
}

CSize CTreeNode::GetSize(CDC* pDC) {
    (void)pDC;
    return CSize(m_rectLine.right - m_rectLine.left, kTreeLineHeight);
}

CSize CTreeNode::GetExtent(CSize* pSize, CDC* pDC) {
    *pSize = GetSize(pDC);
    return *pSize;
}

// ---- Bitmaps by type --------------------------------------------------------------------

UINT CTreeNode::GetBitmapId() const {
    return m_nType == kNodePlainObject ? 4088 : 4090;
}

UINT CContainerNode::GetBitmapId() const {
    if (m_bGrey)
        return 4094;
    switch (m_nType) {
    case kNodeContainer:
        return 4074;
    case kNodeInstance:
        return 4131;
    case kNodeOwnContainer:
        return 4100;
    case kNodeTopInstance:
        return 4103;
    case kNodeContainerOpen:
        return 4070;
    case kNodeInstanceOpen:
        return 4132;
    case kNodeOwnContainerOpen:
        return 4099;
    case kNodeTopInstanceOpen:
        return 4133;
    default:
        return 0;
    }
}

UINT CItemNode::GetBitmapId() const {
    switch (m_nType) {
    case 13:
    case 15:
        return 4071;
    case 14:
    case 16:
        return 4175;
    default:
        return 0;
    }
}

UINT CNamedListNode::GetBitmapId() const {
    return m_nType == kNodeNamedList ? 4088 : (m_nType == kNodeNamedString ? 4197 : 0);
}

UINT CDrawingNode::GetBitmapId() const {
    switch (m_nType) {
    case kNodeDrawing33:
        return 4090;
    case kNodeDrawing34:
        return 4091;
    case kNodeDrawing35:
        return 4093;
    case kNodeDrawing64:
        return 4092;
    case kNodeDrawing75:
        return 4060;
    case kNodeDrawing76:
        return 4021;
    case kNodeDrawing:
        return 4152;
    default:
        return 0;
    }
}

UINT CAltDocumentNode::GetBitmapId() const {
    return m_nType == kNodeAltDocCollapsed ? 4073 : (m_nType == kNodeAltDocExpanded ? 4072 : 0);
}

UINT CModelDocumentNode::GetBitmapId() const {
    return m_nType == kNodeModelDocCollapsed ? 4069 : (m_nType == kNodeModelDocExpanded ? 4068 : 0);
}

UINT CLibraryRootNode::GetBitmapId() const {
    return m_nType == kNodeLibraryOpen ? 4097 : (m_nType == kNodeLibraryClosed ? 4098 : 0);
}
