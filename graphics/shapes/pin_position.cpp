/*
 * Turns a pin's place on a box outline into an index, a text such as R2 and a point, and back. The
 * shape and point constructors read body and grid through TakeOwner before SetFromPoint works out
 * the index, because that division needs both. Index changes flow through UpdateText into the
 * text; the points and Apply read only the text. A text given to SetText therefore moves the pin
 * but leaves the index alone, and the next Step counts from the old index and overwrites that
 * text.
 */
#include "graphics/shapes/pin_position.h"

#include "graphics/shapes/attr_record.h"
#include "graphics/shapes/box_group_shape.h"
#include "graphics/shapes/object_group_shape.h"

#include <cstdio>
#include <cstdlib>

// A grid step of zero or less becomes 1, since Width, Height and SetFromPoint divide by it.
CPinPosition::CPinPosition(const CRect& body, int nGridStep, int nSide, CPoint point)
    : m_nSide(nSide), m_body(body), m_nGrid(nGridStep > 0 ? nGridStep : 1) {
    SetFromPoint(point.x, point.y);
}

// The side codes are 0 right, 1 left, 2 top and 3 bottom. With w = 4, h = 3 and grid 10, a point
// 20 below the top gives 4 + 1 + 2 = 7 on the right side and 17 - 2 = 15 on the left. Another side
// code keeps the previous index.
void CPinPosition::SetFromPoint(int x, int y) {
    const int w = Width();
    const int h = Height();
    m_nLastIndex = 2 * (w + h) + 3;
    switch (m_nSide) {
    case 0:
        m_nIndex = w + 1 + (y - m_body.top) / m_nGrid;
        break;
    case 1:
        m_nIndex = 2 * w + 2 * h + 3 - (y - m_body.top) / m_nGrid;
        break;
    case 2:
        m_nIndex = (x - m_body.left) / m_nGrid;
        break;
    case 3:
        m_nIndex = 2 * w + h + 2 - (x - m_body.left) / m_nGrid;
        break;
    default:
        break;
    }
    UpdateText();
}

// Offsets on the left and bottom are subtracted from the corner index, so the text counts from the
// top or left edge although the index runs clockwise. With w = 4 and h = 3, index 7 reads R2, 12
// reads B1 and 15 reads L2.
void CPinPosition::UpdateText() {
    const int w = Width();
    const int h = Height();
    if (m_nIndex <= w)
        m_text.Format("T%d", m_nIndex);
    else if (m_nIndex <= w + h + 1)
        m_text.Format("R%d", m_nIndex - w - 1);
    else if (m_nIndex > 2 * w + h + 2)
        m_text.Format("L%d", 2 * w + 2 * h + 3 - m_nIndex);
    else
        m_text.Format("B%d", 2 * w + h + 2 - m_nIndex);
}

void CPinPosition::Step(int n) {
    // A true modulo: any step, however far backwards, stays on the body.
    const int nPlaces = m_nLastIndex + 1;
    // With 18 places, one step back from 0 gives (-1 + 18) % 18 = 17, which is L0: the same corner
    // as T0, but on the left side.
    m_nIndex = ((m_nIndex + n) % nPlaces + nPlaces) % nPlaces;
    UpdateText();
}

void CPinPosition::ParseText(char& cLetter, int& nOffset) const {
    cLetter = m_text.IsEmpty() ? 'R' : m_text[0];
    // Stays 0 when no number follows the letter, because sscanf then stores nothing.
    nOffset = 0;
    if (!m_text.IsEmpty())
        std::sscanf(static_cast<LPCSTR>(m_text) + 1, "%d", &nOffset);
}

void CPinPosition::GetTextPoint(CPoint& point, int d) const {
    char c = 0;
    int n = 0;
    ParseText(c, n);
    const BOOL bAlongX = c == 'T' || c == 'B';
    int v = m_nGrid * n + (bAlongX ? m_body.left : m_body.top);
    // Drops the remainder to the grid: left edge 13, grid 10 and T3 give 43, then 40.
    v -= std::abs(v) % m_nGrid;
    switch (c) {
    case 'T':
        point = CPoint(v, m_body.top - d);
        break;
    case 'L':
        point = CPoint(m_body.left - d, v);
        break;
    case 'B':
        point = CPoint(v, m_body.bottom + d);
        break;
    default:
        point = CPoint(m_body.right + d, v);
        break;
    }
}

void CPinPosition::GetEdgePoint(CPoint& point) const {
    GetTextPoint(point, 0);
}

void CPinPosition::GetOuterPoint(CPoint& point) const {
    GetTextPoint(point, LabelDistance());
}

namespace {

// A cross-cast between unrelated bases; it answers null for a shape that does not implement the
// record interface.
CPinShapeRecord* RecordSideOf(CObjectGroupShape* pPinShape) {
    return dynamic_cast<CPinShapeRecord*>(pPinShape);
}

} // namespace

CPinPosition::CPinPosition(CObjectGroupShape* pPinShape, CBoxGroupShape* pOwner) : m_pPinShape(pPinShape) {
    CPinShapeRecord* pHolder = RecordSideOf(pPinShape);
    m_pOwner = pOwner != nullptr ? pOwner : pHolder != nullptr ? pHolder->GetPinOwner() : nullptr;
    TakeOwner();
    m_nSide = pPinShape->GetSide(m_pOwner, FALSE);
    const CRect r = pPinShape->GetGraphicsRect();
    CPoint p;
    // The pin's graphics lie outside the body, so the edge facing the body gives the point: for a
    // pin on the right side that is the left edge of its graphics.
    switch (m_nSide) {
    case 0:
        p = CPoint(r.left, r.top + (r.bottom - r.top) / 2);
        break;
    case 1:
        p = CPoint(r.right, r.top + (r.bottom - r.top) / 2);
        break;
    case 2:
        p = CPoint(r.left + (r.right - r.left) / 2, r.bottom);
        break;
    default:
        p = CPoint(r.left + (r.right - r.left) / 2, r.top);
        break;
    }
    SetFromPoint(p.x, p.y);
}

CPinPosition::CPinPosition(CPoint point, CBoxGroupShape* pOwner) : m_pOwner(pOwner) {
    TakeOwner();
    if (pOwner != nullptr)
        m_nSide = pOwner->ProjectToOutline(point);
    SetFromPoint(point.x, point.y);
}

void CPinPosition::TakeOwner() {
    if (m_pOwner == nullptr)
        return;
    m_body = m_pOwner->GetBody();
    const int nStep = m_pOwner->GetGridStep();
    m_nGrid = nStep > 0 ? nStep : 1;
}

int CPinPosition::LabelDistance() const {
    CPinShapeRecord* pHolder = m_pPinShape != nullptr ? RecordSideOf(m_pPinShape) : nullptr;
    CAttrRecordBase* pRecord = pHolder != nullptr ? pHolder->GetPinRecord() : nullptr;
    return pRecord != nullptr ? pRecord->m_nLabelDistance : 0;
}

void CPinPosition::Apply() {
    CPinShapeRecord* pHolder = m_pPinShape != nullptr ? RecordSideOf(m_pPinShape) : nullptr;
    CAttrRecordBase* pRecord = pHolder != nullptr ? pHolder->GetPinRecord() : nullptr;
    if (pRecord == nullptr)
        return;
    // Read before the children are deleted, so that the selection can be put back after Build.
    const BOOL bSelected = m_pPinShape->m_nSelect != 0;
    CPoint edge, outer;
    GetEdgePoint(edge);
    GetOuterPoint(outer);
    m_pPinShape->DeleteChildren(nullptr);
    m_pPinShape->Build(edge.x, edge.y, outer.x, outer.y, pRecord->GetNameText(), pRecord->GetNumberText(),
                       pRecord->GetInnerWedge(), pRecord->GetDot(), pRecord->GetDiamondA(),
                       pRecord->GetDiamondB(), pRecord->m_nRanged == 1, m_pOwner);
    if (bSelected)
        m_pPinShape->SetSelection(2, nullptr);
}
