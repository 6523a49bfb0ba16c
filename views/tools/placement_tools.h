// The placement tools of a design sheet: a stamped copy of a graphic, a net symbol or placed
// object made on a scratch page and copied onto the sheet, and a new block drawn as a rectangle.
// Each shows its preview in exclusive-or mode under the mouse; the release places it.
#pragma once

#include "views/tools/shape_tools.h"

#include <memory>

class CDrawing;
class CDrawingPage;
class CModelObject;
class CNamedRecord;
class CObjectToolOptions;
class CTableElement;

// The palette commands.
constexpr int kStampCommand = 6217;
constexpr int kBlockCommand = 6212;
constexpr int kNoteSymbolCommand = 6216;
constexpr int kSymbolCommand = 6232;
constexpr int kSymbolCommand5 = 6205;
constexpr int kSymbolCommand6 = 6206;
constexpr int kNetSymbolCommand = 5177;

// The offset that moves the value onto the grid's multiple at or below it (the step counts as at
// least 1): d - floor((base + d) mod g).
int GridOffset(int nOffset, int nBase, int nGridStep);

class CStampTool : public CShapeTool {
    DECLARE_DYNAMIC(CStampTool)
public:
    CStampTool(int nToolId, CPoint point, const CObjectToolOptions& option, CView* pView);
    ~CStampTool() override;

    std::unique_ptr<CDrawObj> m_pPreview; // its top-left corner at the press point

    BOOL Release(CPoint point) override;
    void DrawFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pPoint) override;
    void Rotate() override;
    void Mirror(BOOL bHorizontal, BOOL bVertical) override;
    void ToolCommand(CView* pView) override;
    const ToolCommandEntry* GetCommandTable() override;
    CDrawObj* CreateResult(int nFlag) override;

    // Keeps the preview as the stamp command's option, so that later stamps start from it.
    void StoreOption();
};

class CSymbolPlacementTool : public CShapeTool {
    DECLARE_DYNAMIC(CSymbolPlacementTool)
public:
    // A placed object's tool (6216) may come without its drawing: placing makes one.
    CSymbolPlacementTool(int nToolId, CPoint point, CDrawing* pDrawing, CDrawingPage* pPage, LPCSTR lpszName,
                         CView* pView);
    ~CSymbolPlacementTool() override;

    std::unique_ptr<CDrawingPage> m_pScratch; // never stored: destroyed with the tool
    CDrawing* m_pDrawing;
    CDrawingPage* m_pPage;
    CString m_strName;
    int m_nGridStep;
    CModelObject* m_pElement = nullptr; // on the scratch page
    std::unique_ptr<CDrawObj> m_pPreview;

    BOOL Release(CPoint point) override;
    void DrawFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pPoint) override;
    void Rotate() override;
    void Mirror(BOOL bHorizontal, BOOL bVertical) override;
    void ToolCommand(CView* pView) override;
    const ToolCommandEntry* GetCommandTable() override;
    CDrawObj* CreateResult(int nFlag) override;

protected:
    // A new scratch page with the element of the command on it, and its preview.
    void MakeScratch();
    void MakeScratchElement();
    void CreateMissingDrawing();
    // Moves the preview so that its centre is at the point, snapped to the sheet's grid.
    void CenterPreviewAt(CPoint point);
};

class CBlockTool : public CRectTool {
    DECLARE_DYNAMIC(CBlockTool)
public:
    CBlockTool(int nToolId, CPoint point, CNamedRecord* pRecord, CView* pView);

    CNamedRecord* m_pRecord; // the palette's, not owned

    CDrawObj* CreateResult(int nFlag) override;
};
