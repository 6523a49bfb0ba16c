/*
 * Shows the reference's instance shape under the mouse and, on release, puts a clone of it on a
 * page. Rotate, Mirror and ToolCommand change the preview itself, so the next clone takes those
 * changes along. The preview is borrowed from the placement reference, which must outlive the
 * tool.
 */
#include "views/tools/instance_tool.h"

#include "dialogs/placement_ref.h"
#include "graphics/shapes/instance_shape.h"

IMPLEMENT_DYNAMIC(CInstanceTool, CShapeTool)

CInstanceTool::CInstanceTool(int nToolId, CPoint point, CPlacementRef& ref, CDrawingPage* pPage,
                             int nGridStep, CView* pView)
    : CShapeTool(nToolId, point, 40, pView, TRUE), m_pPage(pPage), m_pPreview(ref.m_pShape.get()),
      m_pInstance(ref.m_pInstance), m_nGridStep(nGridStep) {
    m_pDrawing = OpenRefDrawing(ref);
    m_pEntry = OpenRefListItem(ref);
}

CPoint CInstanceTool::OffsetTo(CPoint point) const {
    RECT body{};
    m_pPreview->GetBodyRect(&body);
    // The snapping applies to the offset, not to the point, and is left to the shape.
    CPoint offset(point.x - body.left, point.y - body.top);
    m_pPreview->SnapPointToGrid(offset);
    return offset;
}

BOOL CInstanceTool::Release(CPoint point) {
    Track(point);
    return TRUE;
}

void CInstanceTool::DrawFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pPoint) {
    if (!m_bTracking || m_pPreview == nullptr)
        return;
    const CPoint offset = OffsetTo(pPoint != nullptr ? *pPoint : m_ptCurrent);
    if (offset != CPoint(0, 0))
        m_pPreview->DrawXor(pDC, pCache, nZoom, &offset);
}

void CInstanceTool::Rotate() {
    if (m_pPreview == nullptr)
        return;
    // The old picture is erased while the shape still has its old form; after the turn, an
    // exclusive-or drawing would no longer match what is on the screen.
    EraseFeedback();
    m_pPreview->Rotate(90, RectCenter(m_pPreview->m_rect), TRUE, 0, TRUE);
    RedrawFeedback();
}

void CInstanceTool::Mirror(BOOL bHorizontal, BOOL bVertical) {
    if (m_pPreview == nullptr)
        return;
    EraseFeedback();
    m_pPreview->Mirror(bHorizontal, bVertical, RectCenter(m_pPreview->m_rect), TRUE, 0, TRUE);
    RedrawFeedback();
}

void CInstanceTool::ToolCommand(CView*) {
    if (m_pPreview != nullptr)
        m_pPreview->EditProperties(0, 0, nullptr);
}

const ToolCommandEntry* CInstanceTool::GetCommandTable() {
    return m_pPreview != nullptr ? m_pPreview->GetCommandTable() : nullptr;
}

// A copy of the preview on the sheet's page, its body's corner at the current point on the grid.
CDrawObj* CInstanceTool::CreateResult(int) {
    if (m_pPreview == nullptr || m_pPage == nullptr)
        return nullptr;
    // The preview stays where it is, so the tool can place further copies.
    CInstanceShape* pShape = m_pPreview->CloneIntoPage(m_pPage);
    if (pShape == nullptr)
        return nullptr;
    // The clone's own body is measured, and the offset is then found the same way as in OffsetTo.
    RECT body{};
    pShape->GetBodyRect(&body);
    CPoint offset(m_ptCurrent.x - body.left, m_ptCurrent.y - body.top);
    pShape->SnapPointToGrid(offset);
    pShape->MoveBy(offset, TRUE);
    return pShape;
}
