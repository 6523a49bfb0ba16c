// CInstanceTool: places an instance of the part the picker chose. The preview is the reference's
// instance shape, drawn under the mouse with its body's corner on the grid; the release clones it
// onto the sheet's page.
#pragma once

#include "views/tools/shape_tools.h"

class CDrawing;
class CDrawingPage;
class CInstancePreviewShape;
class CListEntry;
class CPlacementRef;
class CTableElement;

constexpr int kInstanceCommand = 6215;

class CInstanceTool : public CShapeTool {
    DECLARE_DYNAMIC(CInstanceTool)
public:
    CInstanceTool(int nToolId, CPoint point, CPlacementRef& ref, CDrawingPage* pPage, int nGridStep,
                  CView* pView);

    CDrawingPage* m_pPage;
    CInstancePreviewShape* m_pPreview; // the reference's
    CTableElement* m_pInstance;        // the reference's detached element
    CDrawing* m_pDrawing = nullptr;
    CListEntry* m_pEntry = nullptr;
    int m_nGridStep;

    BOOL Release(CPoint point) override;
    void DrawFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pPoint) override;
    void Rotate() override;
    void Mirror(BOOL bHorizontal, BOOL bVertical) override;
    void ToolCommand(CView* pView) override;
    const ToolCommandEntry* GetCommandTable() override;
    CDrawObj* CreateResult(int nFlag) override;

    // The offset from the preview's body corner to the point, snapped to the grid.
    CPoint OffsetTo(CPoint point) const;
};
