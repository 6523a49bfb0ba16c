// The tools that draw the electrical connections of a design sheet: wires and buses (click by
// click, ending on a point node or an element), the connector that joins a wire to a bus, the
// marker on a point, and the switch of a pin's unconnected mark. Wires, buses and connectors are
// created as elements on the sheet's drawing page; the sheet document builds their shapes.
#pragma once

#include "views/tools/design_tools.h"

#include <memory>

class CConnectorShape;
class CDrawGroup;
class CDrawingDoc;
class CDrawingPage;

// The commands of the sheet palette.
constexpr int kWireCommand = 6207;
constexpr int kBusCommand = 6208;
constexpr int kConnectorCommand = 6209;
constexpr int kMarkerCommand = 6210;
constexpr int kPinMarkCommand = 6231;

class CWireTool : public CDesignPolylineTool {
    DECLARE_DYNAMIC(CWireTool)
public:
    CWireTool(CPoint point, CView* pView);

    BOOL PressWhileTracking(CPoint point) override;
    CDrawObj* CreateResult(int nFlag) override;

protected:
    CWireTool(int nToolId, CPoint point, int nWidth, CView* pView);
    // The sheet's page that the connection drawn is added to; null when there is none or fewer
    // than two vertices were drawn.
    CDrawingPage* ResultPage() const;
};

class CBusTool : public CWireTool {
    DECLARE_DYNAMIC(CBusTool)
public:
    CBusTool(CPoint point, CView* pView);

    CDrawObj* CreateResult(int nFlag) override;

    // Asks for the new bus's name until the page takes it, the user cancels or refuses again.
    void NameBus(CModelObject* pBus);
};

class CConnectorTool : public CShapeTool {
    DECLARE_DYNAMIC(CConnectorTool)
public:
    CConnectorTool(CPoint point, CPoint end, CView* pView);
    ~CConnectorTool() override;

    std::unique_ptr<CConnectorShape> m_pPreview; // bound to no element

    // Shift draws the preview thin; the create mode stays as the view gave it.
    void SetConstrained(BOOL bConstrained) override;
    void DrawFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pPoint) override;
    void Rotate() override;
    const ToolCommandEntry* GetCommandTable() override;
    CDrawObj* CreateResult(int nFlag) override;

    // The end the factory gives the preview: 10 to the left and 10 below, or above for the
    // palette's connector angles 90 and 270.
    static CPoint DefaultEnd(CPoint point, int nAngle);
};

class CMarkerTool : public CShapeTool {
    DECLARE_DYNAMIC(CMarkerTool)
public:
    explicit CMarkerTool(CPoint point);

    void DrawFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pPoint) override;
    CDrawObj* CreateResult(int nFlag) override;
};

class CPinMarkTool : public CShapeTool {
    DECLARE_DYNAMIC(CPinMarkTool)
public:
    CPinMarkTool(CPoint point, CDrawingPage* pPage, CView* pView);
    ~CPinMarkTool() override;

    std::unique_ptr<CDrawGroup> m_pPreview; // the cross of an unconnected pin's mark
    CDrawingPage* m_pPage;
    CView* m_pToolView;

    void DrawFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pPoint) override;
    CDrawObj* CreateResult(int nFlag) override;
};

// Stores the palette index of the colour as the document's net-label colour; a colour the
// palette does not hold changes nothing.
void StoreLabelColor(CDrawingDoc* pDoc, COLORREF color);

// The single pin attached at the point of the page, or null (no node, no pin, or several).
CModelObject* FindPinAtPoint(CDrawingPage* pPage, CPoint point);
