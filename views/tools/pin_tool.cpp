/*
 * Places pins on the edge of a box, with one prepared candidate for each of its four sides. The
 * constructors of the derived tools build the candidates at the anchor. During tracking the mouse
 * point is projected onto the outline, which gives the side, and that side's candidate is drawn so
 * that its attach point meets the projected point. CreateResult clones the candidate, gives the
 * clone the template's current names and numbers, and moves the template on, so repeated placing
 * continues the series.
 */
#include "views/tools/pin_tool.h"

#include "graphics/objects/group.h"
#include "graphics/shapes/attr_record.h"
#include "graphics/shapes/block_shape.h"
#include "graphics/shapes/box_group_shape.h"
#include "graphics/shapes/pin_position.h"
#include "graphics/shapes/symbol_box_shape.h"

#include <vector>

IMPLEMENT_DYNAMIC(CEdgePinTool, CShapeTool)
IMPLEMENT_DYNAMIC(CPinTool, CEdgePinTool)
IMPLEMENT_DYNAMIC(CPinRowTool, CEdgePinTool)

namespace {

// The ends of the four sides' pin segments from the anchor at the label distance.
std::array<CPoint, 4> SideEnds(CPoint a, int d) {
    // The array index is the side number. From (100, 100) with a distance of 30 the ends are (130,
    // 100), (70, 100), (100, 70) and (100, 130).
    return {CPoint(a.x + d, a.y), CPoint(a.x - d, a.y), CPoint(a.x, a.y - d), CPoint(a.x, a.y + d)};
}

// The inner end of a pin's graphics on a side: a symbol pin's wedge keeps w units off the edge;
// a block pin attaches at its outer corner.
CPoint PinAttachPoint(const CRect& r, int nSide, BOOL bSymbol, int w) {
    // Halving the extent gives the middle rounded down: 100 to 107 gives 103.
    const int midX = r.left + ((r.right - r.left) >> 1);
    const int midY = r.top + ((r.bottom - r.top) >> 1);
    switch (nSide) {
    case 0:
        // The two kinds attach at opposite ends: on side 0 a symbol pin by its left end, a block
        // pin by its right.
        return CPoint(bSymbol ? r.left + w : r.right, midY);
    case 1:
        return CPoint(bSymbol ? r.right - w : r.left, midY);
    case 2:
        return CPoint(midX, bSymbol ? r.bottom - w : r.top);
    default:
        return CPoint(midX, bSymbol ? r.top + w : r.bottom);
    }
}

} // namespace

// ---- The candidates by side ------------------------------------------------------------------

CEdgePinTool::CEdgePinTool(int nToolId, CPoint point, CBoxGroupShape* pOwner)
    : CShapeTool(nToolId, point, 40, nullptr, TRUE), m_pOwner(pOwner) {}

CEdgePinTool::~CEdgePinTool() = default;

// The point is changed in place to its projection on the outline. Without an owner it stays as it
// is and side 0 is answered.
int CEdgePinTool::SideOf(CPoint& point) const {
    if (m_pOwner == nullptr)
        return 0;
    // The outline answers the sector the point lies in, one of the four sides.
    return m_pOwner->ProjectToOutline(point);
}

CDrawObj* CEdgePinTool::CandidateFor(CPoint point, CPoint* pOffset) const {
    // SideOf must come first: it moves the local point onto the outline, and the offset below is
    // measured from there.
    const int nSide = SideOf(point);
    if (pOffset != nullptr)
        *pOffset = CPoint(point - AttachPoint(nSide));
    return m_candidates[static_cast<size_t>(nSide)].get();
}

BOOL CEdgePinTool::Release(CPoint point) {
    Track(point);
    return TRUE;
}

BOOL CEdgePinTool::NeedsRedraw(int x, int y) {
    if (CPoint(x, y) != m_ptCurrent)
        return TRUE;
    CPoint a(x, y), b = m_ptCurrent;
    return SideOf(a) != SideOf(b);
}

void CEdgePinTool::DrawFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pPoint) {
    if (!m_bTracking)
        return;
    CPoint offset;
    CDrawObj* pCandidate = CandidateFor(pPoint != nullptr ? *pPoint : m_ptCurrent, &offset);
    if (pCandidate != nullptr && offset != CPoint(0, 0))
        pCandidate->DrawXor(pDC, pCache, nZoom, &offset);
}

const ToolCommandEntry* CEdgePinTool::GetCommandTable() {
    // The table comes from a shape of its own, so it is there even when no candidate could be
    // made.
    static CSymbolPinShape s_pinShape;
    return s_pinShape.GetCommandTable();
}

// ---- One pin ----------------------------------------------------------------------------------

CPinTool::CPinTool(int nToolId, CPoint point, CAttrRecordBase* pTemplate, CBoxGroupShape* pOwner)
    : CEdgePinTool(nToolId, point, pOwner), m_pTemplate(pTemplate) {
    // Called here because the base constructor runs before m_pTemplate is set.
    MakeCandidates();
}

CPinTool::~CPinTool() = default;

void CPinTool::MakeCandidates() {
    if (m_pTemplate == nullptr)
        return;
    const CPoint a = m_ptAnchor;
    const std::array<CPoint, 4> ends = SideEnds(a, m_pTemplate->m_nLabelDistance);
    for (size_t k = 0; k < 4; ++k) {
        if (m_nToolId == kSymbolPinCommand) {
            // If the template is not of the class the tool's command needs, the candidates stay
            // null; then nothing is drawn and CreateResult answers null.
            if (auto* pRecord = dynamic_cast<CAttrRecord*>(m_pTemplate))
                m_candidates[k] = std::make_unique<CSymbolPinShape>(CRect(a, ends[k]), *pRecord);
        } else if (auto* pRecord = dynamic_cast<CBlockPinRecord*>(m_pTemplate)) {
            // A block pin is built from the anchor alone, so the side does not enter here, only in
            // AttachPoint.
            m_candidates[k] = std::make_unique<CBlockPinShape>(a.x, a.y, *pRecord);
        }
    }
}

CPoint CPinTool::AttachPoint(int nSide) const {
    const auto* pCandidate =
        dynamic_cast<const CObjectGroupShape*>(m_candidates[static_cast<size_t>(nSide)].get());
    if (pCandidate == nullptr)
        return m_ptAnchor;
    const BOOL bSymbol = m_nToolId == kSymbolPinCommand;
    const int w = bSymbol && m_pTemplate != nullptr && m_pTemplate->GetInnerWedge() != 0 ? 3 : 0;
    return PinAttachPoint(pCandidate->GetGraphicsRect(), nSide, bSymbol, w);
}

// A copy of the side's candidate, named and numbered by the template, which steps on.
CDrawObj* CPinTool::CreateResult(int) {
    CPoint offset;
    CDrawObj* pCandidate = CandidateFor(m_ptCurrent, &offset);
    if (pCandidate == nullptr || m_pTemplate == nullptr)
        return nullptr;
    // Cloning leaves the candidate at the anchor, where the next placement needs it.
    CDrawObj* pClone = pCandidate->CloneOffset(CPoint(0, 0), 0);
    if (pClone == nullptr)
        return nullptr;
    if (auto* pHolder = dynamic_cast<CPinShapeRecord*>(pClone)) {
        if (CAttrRecordBase* pRecord = pHolder->GetPinRecord()) {
            // The texts are taken from the template now, because it may have stepped on since the
            // candidates were built.
            pRecord->GetNameText() = m_pTemplate->GetNameText();
            pRecord->GetNumberText() = m_pTemplate->GetNumberText();
        }
    }
    // The step comes after the texts are copied; stepping first would skip the number shown.
    m_pTemplate->StepNumbers(1);
    pClone->MoveBy(offset, TRUE);
    return pClone;
}

// ---- Rows of symbol pins ----------------------------------------------------------------------

CPinRowTool::CPinRowTool(int nToolId, CPoint point, CPinRowRecord* pTemplate, CBoxGroupShape* pOwner)
    : CEdgePinTool(nToolId, point, pOwner), m_pTemplate(pTemplate) {
    MakeCandidates();
}

CPinRowTool::~CPinRowTool() = default;

void CPinRowTool::MakeCandidates() {
    // With no pins to make, all four candidates stay null and the tool places nothing.
    if (m_pTemplate == nullptr || m_pTemplate->m_nCount < 1)
        return;
    const CPoint a = m_ptAnchor;
    const std::array<CPoint, 4> ends = SideEnds(a, m_pTemplate->m_nLabelDistance);
    // The pitch counts grid steps: a grid of 10 and a pitch of 2 put the pins 20 units apart.
    const int s = (m_pOwner != nullptr ? m_pOwner->GetGridStep() : 1) * m_pTemplate->m_nPitch;
    for (size_t k = 0; k < 4; ++k) {
        auto pGroup = std::make_unique<CDrawGroup>();
        const CPoint spacing = k < 2 ? CPoint(0, s) : CPoint(s, 0);
        CDrawObj* pPrevious = new CSymbolPinShape(CRect(a, ends[k]), *m_pTemplate);
        pGroup->AddChild(pPrevious);
        for (int i = 1; i < m_pTemplate->m_nCount; ++i) {
            // Each pin is cloned from the one before it, so numbers and positions add up along the
            // row: with a spacing of 20 the pins lie at 0, 20 and 40. A failed clone ends the row
            // early and keeps the pins made so far.
            CDrawObj* pNext = pPrevious->CloneOffset(CPoint(0, 0), 0);
            if (pNext == nullptr)
                break;
            if (auto* pPin = dynamic_cast<CSymbolPinShape*>(pNext)) {
                if (CAttrRecord* pRecord = pPin->GetRecord()) {
                    pRecord->StepNumbers(m_pTemplate->m_nStep);
                    // The texts are built again because stepping the record does not by itself
                    // change what the pin displays.
                    pPin->BuildTexts(pRecord->GetNameText(), pRecord->GetNumberText(), m_pOwner);
                }
            }
            pNext->MoveBy(spacing, FALSE);
            pGroup->AddChild(pNext);
            pPrevious = pNext;
        }
        pGroup->RecalcRectFromChildren();
        m_candidates[k] = std::move(pGroup);
    }
}

CPoint CPinRowTool::AttachPoint(int nSide) const {
    // MakeCandidates stores nothing but CDrawGroup objects here, which the static_cast relies on.
    auto* pGroup = static_cast<CDrawGroup*>(m_candidates[static_cast<size_t>(nSide)].get());
    POSITION pos = pGroup != nullptr ? pGroup->GetFirstChild() : nullptr;
    auto* pFirst = pos != nullptr ? dynamic_cast<CObjectGroupShape*>(pGroup->GetNextChild(pos)) : nullptr;
    if (pFirst == nullptr)
        return m_ptAnchor;
    // A first pin exists only if there was a template to build it from, so the template needs no
    // test here.
    const int w = m_pTemplate->GetInnerWedge() != 0 ? 3 : 0;
    return PinAttachPoint(pFirst->GetGraphicsRect(), nSide, TRUE, w);
}

// A copy of the side's row, its pins named and numbered by the template's row; the template then
// goes on by a whole row.
CDrawObj* CPinRowTool::CreateResult(int) {
    CPoint offset;
    CDrawObj* pCandidate = CandidateFor(m_ptCurrent, &offset);
    if (pCandidate == nullptr || m_pTemplate == nullptr)
        return nullptr;
    auto* pClone = dynamic_cast<CDrawGroup*>(pCandidate->CloneOffset(CPoint(0, 0), 0));
    if (pClone == nullptr)
        return nullptr;
    // The pins are listed in row order, so that the loops below give the same pin its name and its
    // number.
    std::vector<CSymbolPinShape*> pins;
    for (POSITION pos = pClone->GetFirstChild(); pos != nullptr;)
        if (auto* pPin = dynamic_cast<CSymbolPinShape*>(pClone->GetNextChild(pos)))
            if (pPin->GetRecord() != nullptr)
                pins.push_back(pPin);
    // Names first, then numbers: the template counts the row's pins through each series.
    for (size_t i = 0; i < pins.size(); ++i)
        pins[i]->GetRecord()->GetNameText() = i == 0 ? m_pTemplate->FirstName() : m_pTemplate->NextName();
    for (size_t i = 0; i < pins.size(); ++i)
        pins[i]->GetRecord()->GetNumberText() =
            i == 0 ? m_pTemplate->FirstNumber() : m_pTemplate->NextNumber();
    // The texts are built once both series are complete, so that they show the final name and
    // number.
    for (CSymbolPinShape* pPin : pins)
        pPin->BuildTexts(pPin->GetRecord()->GetNameText(), pPin->GetRecord()->GetNumberText(), m_pOwner);
    // The template advances only after the whole row has read its names and numbers; earlier, the
    // row would get those of the next one.
    m_pTemplate->AdvanceRow();
    pClone->MoveBy(offset, TRUE);
    return pClone;
}
