#include "graphics/shapes/pin_position.h"

#include <cstdio>
#include <cstdlib>

CPinPosition::CPinPosition(const CRect& body, int nGridStep, int nSide, CPoint point)
    : m_nSide(nSide), m_body(body), m_nGrid(nGridStep > 0 ? nGridStep : 1) {
    SetFromPoint(point.x, point.y);
}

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
    m_nIndex = ((m_nIndex + n) % nPlaces + nPlaces) % nPlaces;
    UpdateText();
}

void CPinPosition::ParseText(char& cLetter, int& nOffset) const {
    cLetter = m_text.IsEmpty() ? 'R' : m_text[0];
    nOffset = 0;
    if (m_text.GetLength() > 1)
        std::sscanf(static_cast<LPCSTR>(m_text) + 1, "%d", &nOffset);
}

void CPinPosition::GetTextPoint(CPoint& point, int d) const {
    char c = 0;
    int n = 0;
    ParseText(c, n);
    const BOOL bAlongX = c == 'T' || c == 'B';
    int v = m_nGrid * n + (bAlongX ? m_body.left : m_body.top);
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

int CPinPosition::LabelDistance() const {
    return 0;
}
