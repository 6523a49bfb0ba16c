#include "views/tools/pin_tool.h"

#include "graphics/shapes/attr_record.h"
#include "graphics/shapes/block_shape.h"
#include "graphics/shapes/box_group_shape.h"
#include "graphics/shapes/pin_position.h"
#include "graphics/shapes/symbol_box_shape.h"

IMPLEMENT_DYNAMIC(CPinTool, CShapeTool)

CPinTool::CPinTool(int nToolId, CPoint point, CAttrRecordBase* pTemplate, CBoxGroupShape* pOwner)
    : CShapeTool(nToolId, point, 40, nullptr, TRUE), m_pOwner(pOwner), m_pTemplate(pTemplate) {
    MakeCandidates();
}

CPinTool::~CPinTool() = default;

void CPinTool::MakeCandidates() {
    if (m_pTemplate == nullptr)
        return;
    const CPoint a = m_ptAnchor;
    const int d = m_pTemplate->m_nLabelDistance;
    const CPoint ends[4] = {{a.x + d, a.y}, {a.x - d, a.y}, {a.x, a.y - d}, {a.x, a.y + d}};
    for (int k = 0; k < 4; ++k) {
        if (m_nToolId == kSymbolPinCommand) {
            if (auto* pRecord = dynamic_cast<CAttrRecord*>(m_pTemplate)) {
                CRect segment(a, ends[k]);
                m_candidates[static_cast<size_t>(k)] = std::make_unique<CSymbolPinShape>(segment, *pRecord);
            }
        } else if (auto* pRecord = dynamic_cast<CBlockPinRecord*>(m_pTemplate)) {
            m_candidates[static_cast<size_t>(k)] = std::make_unique<CBlockPinShape>(a.x, a.y, *pRecord);
        }
    }
}

int CPinTool::SideOf(CPoint& point) const {
    if (m_pOwner == nullptr)
        return 0;
    const int nSide = m_pOwner->ProjectToOutline(point);
    return nSide >= 0 && nSide < 4 ? nSide : 0;
}

// The inner end of the candidate's graphics (a symbol pin's wedge keeps 3 units off the edge).
CPoint CPinTool::AttachPoint(int nSide) const {
    const CObjectGroupShape* pCandidate = m_candidates[static_cast<size_t>(nSide)].get();
    if (pCandidate == nullptr)
        return m_ptAnchor;
    const CRect r = pCandidate->GetGraphicsRect();
    const BOOL bSymbol = m_nToolId == kSymbolPinCommand;
    const int w = bSymbol && m_pTemplate != nullptr && m_pTemplate->GetInnerWedge() != 0 ? 3 : 0;
    const int midX = r.left + ((r.right - r.left) >> 1);
    const int midY = r.top + ((r.bottom - r.top) >> 1);
    switch (nSide) {
    case 0:
        return CPoint(bSymbol ? r.left + w : r.right, midY);
    case 1:
        return CPoint(bSymbol ? r.right - w : r.left, midY);
    case 2:
        return CPoint(midX, bSymbol ? r.bottom - w : r.top);
    default:
        return CPoint(midX, bSymbol ? r.top + w : r.bottom);
    }
}

CObjectGroupShape* CPinTool::CandidateFor(CPoint point, CPoint* pOffset) const {
    const int nSide = SideOf(point);
    if (pOffset != nullptr)
        *pOffset = CPoint(point - AttachPoint(nSide));
    return m_candidates[static_cast<size_t>(nSide)].get();
}

BOOL CPinTool::Release(CPoint point) {
    Track(point);
    return TRUE;
}

BOOL CPinTool::NeedsRedraw(int x, int y) {
    if (CPoint(x, y) != m_ptCurrent)
        return TRUE;
    CPoint a(x, y), b = m_ptCurrent;
    return SideOf(a) != SideOf(b);
}

void CPinTool::DrawFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pPoint) {
    if (!m_bTracking)
        return;
    CPoint offset;
    CObjectGroupShape* pCandidate = CandidateFor(pPoint != nullptr ? *pPoint : m_ptCurrent, &offset);
    if (pCandidate != nullptr && offset != CPoint(0, 0))
        pCandidate->DrawXor(pDC, pCache, nZoom, &offset);
}

const ToolCommandEntry* CPinTool::GetCommandTable() {
    static CSymbolPinShape s_pinShape;
    return s_pinShape.GetCommandTable();
}

// A copy of the side's candidate, named and numbered by the template, which steps on.
CDrawObj* CPinTool::CreateResult(int) {
    CPoint offset;
    CObjectGroupShape* pCandidate = CandidateFor(m_ptCurrent, &offset);
    if (pCandidate == nullptr || m_pTemplate == nullptr)
        return nullptr;
    CDrawObj* pClone = pCandidate->CloneOffset(CPoint(0, 0), 0);
    if (pClone == nullptr)
        return nullptr;
    if (auto* pHolder = dynamic_cast<CPinShapeRecord*>(pClone)) {
        if (CAttrRecordBase* pRecord = pHolder->GetPinRecord()) {
            pRecord->GetNameText() = m_pTemplate->GetNameText();
            pRecord->GetNumberText() = m_pTemplate->GetNumberText();
        }
    }
    m_pTemplate->StepNumbers(1);
    pClone->MoveBy(offset, TRUE);
    return pClone;
}
