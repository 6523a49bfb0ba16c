// The element shapes: the free graphics of a sheet or symbol (lines, arcs, rectangles, ellipses,
// texts, polylines, polygons), each a figure of the matching kind that also keeps its graphic
// element and, on a sheet, the wrapper (the sheet's block-bound table element that carries the
// element as its block). Moves, turns, mirrors and reshapes write the new geometry back through
// the wrapper's setters, which record the change with the page's edit capture; a shape without a
// wrapper (inside a symbol, made by a tool) changes only itself, and its owner writes it into the
// database through CreateElement, WritePosition and RemoveElement.
//
// The archive form is the figure's record; element and wrapper are not stored.
#pragma once

#include "foundation/status.h"
#include "graphics/objects/line.h"
#include "graphics/objects/poly.h"
#include "graphics/objects/rect.h"
#include "graphics/shapes/shape_types.h"
#include "graphics/text/draw_text.h"

#include <functional>

class CBoxGroupShape;
class CBlockElement;
class CDrawing;
class CGraphicElement;
class CModelObject;

// What a shape inside a symbol being edited offers its symbol: the element is created in the
// symbol's design object, its geometry written relative to the symbol's body, and removed.
class CSymbolChildShape {
public:
    virtual void CreateElement(CBoxGroupShape* pOwner) = 0;
    virtual void WritePosition(CBoxGroupShape* pOwner) = 0;
    virtual void RemoveElement(CBoxGroupShape* pOwner) = 0;

protected:
    ~CSymbolChildShape() = default;
};

// The symbol-child side of a graphic object, or null.
CSymbolChildShape* AsSymbolChild(CDrawObj* pObj);

// The binding of an element shape: element and wrapper, never owned. The wrapper's shape link
// names the shape from construction on and is cleared when the shape goes while it still does,
// so a shape must go before its wrapper (the sheet document deletes the shapes of elements that
// an edit replay takes off the page before it deletes the elements).
class CElementShape : public CSymbolChildShape {
public:
    CGraphicElement* GetElement() const { return m_pElement; }
    CBlockElement* GetWrapper() const { return m_pWrapper; }

    // Takes every value again from the element (and the colour from the wrapper).
    virtual int Reload() = 0;
    // Writes geometry and style through the wrapper's setters, in order, stopping at the first
    // failure (0; its status stays in g_ignoredStatus); 1 on success and without a wrapper.
    virtual int WriteBack() = 0;
    // The wrapper's own operation with the argument; a failure is thrown as a status exception.
    virtual void ApplyObjectOp(int nArgument);

    void RemoveElement(CBoxGroupShape* pOwner) override;

    // The element shape behind a graphic object, or null.
    static CElementShape* From(CDrawObj* pObj);

protected:
    CElementShape() = default;
    ~CElementShape();
    CElementShape(const CElementShape&) = delete;
    CElementShape& operator=(const CElementShape&) = delete;

    // Keeps both and registers the shape in the wrapper.
    void Bind(CDrawObj* pSelf, CGraphicElement* pElement, CBlockElement* pWrapper);
    // The wrapper's colour byte with 48 as the class default; nFallback without a wrapper.
    int WrapperColor(int nDefault, int nFallback) const;
    // The geometry operations' tail: with the flag and a wrapper, WriteBack's answer; else nResult.
    int WriteBackIf(BOOL bWriteBack, int nResult);
    // The wrapper's move by the offset: 1 unless it fails.
    int MoveWrapper(CPoint offset);
    // A copy of the wrapper on its page, moved by the offset (no shape is made: the sheet document
    // builds the copy's shape itself).
    CBlockElement* CopyWrapper(CPoint offset);
    // The element made in the owner's design object, kept as the shape's; a failure throws the
    // creation's status.
    void CreateIn(CBoxGroupShape* pOwner, const std::function<CGraphicElement*(CDrawing&, CStatus&)>& make);
    void AdoptCreated(CGraphicElement* pCreated, const CStatus& status);
    // A shape without an element creates it (which writes its geometry too): true then.
    bool CreatedFirst(CBoxGroupShape* pOwner);
    CDrawObj* m_pSelf = nullptr;
    CGraphicElement* m_pElement = nullptr;
    CBlockElement* m_pWrapper = nullptr;
};

// The value ranges that the element creations of a symbol accept; outside them 0 (hatch 6).
int ClampWidthClass(int nValue);
int ClampPenStyle(int nValue);
int ClampBrushStyle(int nValue);
int ClampHatch(int nValue);

// The figure side of an element shape: the geometry operations write back through the wrapper.
template <class TFigure>
class CElementShapeOf : public TFigure, public CElementShape {
public:
    using TFigure::TFigure;
    CElementShapeOf() = default;

    // The base move; with the flag and a wrapper also the wrapper's move (0 when it fails).
    int MoveBy(CPoint offset, BOOL bWriteBack = TRUE) override;
    // The base operation, then with the flag and a wrapper WriteBack's answer.
    int Rotate(int nAngle, CPoint center, BOOL bNormalize, int nReserved, BOOL bWriteBack) override;
    int Mirror(BOOL bHorizontal, BOOL bVertical, CPoint center, BOOL bNormalize, int nReserved,
               BOOL bWriteBack) override;
    int SetRectFromHandle(int nHandle, CPoint delta, const CPoint* pSecondDelta, int nMode, BOOL bWriteBack,
                          const CLinkedObjList* pHandles = nullptr) override;
    // Without a wrapper the figure's clone; with one the wrapper is copied on its page and moved,
    // and no shape is answered (the sheet document builds the copy's shape).
    CDrawObj* CloneOffset(CPoint offset, int nReserved) override;
    // The style dialog on the wrapper (or the element); after OK the values are taken again.
    BOOL EditProperties(int nSelect, int nDocValue, CDrawObjDocument* pDoc) override;
    // The validity of an editor item on the wrapper (or the element).
    BOOL WantsSelectionNotice(int nSelect, CDrawObjDocument* pDoc) override;
    int GetDefaultColor() const override { return kColorElementShape; }

protected:
    // Whether the figure has brush style and hatch (the filled figures' dialog).
    virtual BOOL HasFill() const { return FALSE; }
    // Without a wrapper, what the style dialog left in the element.
    virtual void TakeStyleFromElement() {}
};

class CLineShape : public CElementShapeOf<CDrawLine> {
    DECLARE_SERIAL(CLineShape)
public:
    CLineShape() = default;
    CLineShape(CGraphicElement* pElement, CBlockElement* pWrapper, int nColor);
    CLineShape(CGraphicElement* pElement, int nColor);
    CLineShape(CPoint start, CPoint end, int nColor, int nWidth, int nPenStyle);

    int Reload() override;
    int WriteBack() override;
    void CreateElement(CBoxGroupShape* pOwner) override;
    void WritePosition(CBoxGroupShape* pOwner) override;
    const DrawObjCommand* GetCommandTable() const override;

protected:
    void TakeStyleFromElement() override;
};

class CArcShape : public CElementShapeOf<CDrawArc> {
    DECLARE_SERIAL(CArcShape)
public:
    CArcShape() = default;
    CArcShape(CGraphicElement* pElement, CBlockElement* pWrapper, int nColor);
    CArcShape(CGraphicElement* pElement, int nColor);
    CArcShape(const CRect& circle, CPoint start, CPoint end, int nColor, int nWidth, int nPenStyle);

    int Reload() override;
    int WriteBack() override;
    void CreateElement(CBoxGroupShape* pOwner) override;
    void WritePosition(CBoxGroupShape* pOwner) override;
    const DrawObjCommand* GetCommandTable() const override;

protected:
    void TakeStyleFromElement() override;
};

// The rectangle and the ellipse share their values: corners, pen style, width class, brush style
// and hatch.
template <class TFigure>
class CBoxFigureShape : public CElementShapeOf<TFigure> {
public:
    CBoxFigureShape() = default;
    CBoxFigureShape(CGraphicElement* pElement, CBlockElement* pWrapper, int nColor);
    CBoxFigureShape(CGraphicElement* pElement, int nColor);
    CBoxFigureShape(CPoint corner, CPoint opposite, int nColor, int nWidth, int nPenStyle, int nBrushStyle,
                    int nHatch);

    int Reload() override;

protected:
    BOOL HasFill() const override { return TRUE; }
    void TakeStyleFromElement() override;
    // The wrapper's style setters after the geometry: pen style, width class, brush style, hatch;
    // 0 at the first failure.
    int WriteStyle();
    void TakeElementValues();
};

class CRectShape : public CBoxFigureShape<CDrawRectObj> {
    DECLARE_SERIAL(CRectShape)
public:
    using CBoxFigureShape::CBoxFigureShape;
    CRectShape() = default;
    int WriteBack() override;
    void CreateElement(CBoxGroupShape* pOwner) override;
    void WritePosition(CBoxGroupShape* pOwner) override;
    const DrawObjCommand* GetCommandTable() const override;
};

class CEllipseShape : public CBoxFigureShape<CDrawEllipse> {
    DECLARE_SERIAL(CEllipseShape)
public:
    using CBoxFigureShape::CBoxFigureShape;
    CEllipseShape() = default;
    int WriteBack() override;
    void CreateElement(CBoxGroupShape* pOwner) override;
    void WritePosition(CBoxGroupShape* pOwner) override;
    const DrawObjCommand* GetCommandTable() const override;
};

class CTextShape : public CElementShapeOf<CDrawText> {
    DECLARE_SERIAL(CTextShape)
public:
    CTextShape() = default;
    // The colour and the rotation come from the wrapper.
    CTextShape(CGraphicElement* pElement, CBlockElement* pWrapper);
    CTextShape(CGraphicElement* pElement, int nColor);
    CTextShape(LPCSTR lpszText, CPoint corner, CPoint opposite, const LOGFONT& logFont, int nColor,
               DWORD nFormat);

    int Reload() override;
    int WriteBack() override;
    void CreateElement(CBoxGroupShape* pOwner) override;
    void WritePosition(CBoxGroupShape* pOwner) override;

    int GetDefaultColor() const override { return kColorTextShape; }
    // 0 when the text's own move fails; else with the flag and a wrapper WriteBack's answer.
    int MoveBy(CPoint offset, BOOL bWriteBack = TRUE) override;
    CDrawObj* CloneOffset(CPoint offset, int nReserved) override;
    BOOL EditProperties(int nSelect, int nDocValue, CDrawObjDocument* pDoc) override;
    // Not in a sheet shown through an instance.
    BOOL WantsSelectionNotice(int nSelect, CDrawObjDocument* pDoc) override;
    const DrawObjCommand* GetCommandTable() const override;

private:
    // The element's text and font: the document's text font when its slot is 0, else the given
    // font (the wrapper's, or the element's own) with the rotation as escapement.
    void TakeElementText(const LOGFONT& font, int nRotation, int nDocumentSlot);
};

class CPolylineShape : public CElementShapeOf<CDrawPolyline> {
    DECLARE_SERIAL(CPolylineShape)
public:
    CPolylineShape() = default;
    CPolylineShape(CGraphicElement* pElement, CBlockElement* pWrapper, int nColor);
    // Every point moved by the offset.
    CPolylineShape(CGraphicElement* pElement, int nColor, CPoint offset);
    CPolylineShape(CPoint first, int nColor, int nWidth, int nPenStyle);

    int Reload() override;
    int WriteBack() override;
    void CreateElement(CBoxGroupShape* pOwner) override;
    void WritePosition(CBoxGroupShape* pOwner) override;
    // Inside a group element: the polyline is created in it, its points relative to the group
    // shape's rectangle; a failure throws.
    void CreateInGroupElement(CDrawObj* pGroupShape, CGraphicElement* pGroupElement);
    void WriteGroupPoints(CPoint origin);

    BOOL EditProperties(int nSelect, int nDocValue, CDrawObjDocument* pDoc) override;
    const DrawObjCommand* GetCommandTable() const override;

protected:
    void TakeStyleFromElement() override;
};

class CPolygonShape : public CElementShapeOf<CDrawPolygon> {
    DECLARE_SERIAL(CPolygonShape)
public:
    CPolygonShape() = default;
    CPolygonShape(CGraphicElement* pElement, CBlockElement* pWrapper, int nColor);
    CPolygonShape(CGraphicElement* pElement, int nColor);
    CPolygonShape(CPoint first, int nColor, int nWidth, int nPenStyle, int nBrushStyle, int nHatch);

    int Reload() override;
    int WriteBack() override;
    void CreateElement(CBoxGroupShape* pOwner) override;
    void WritePosition(CBoxGroupShape* pOwner) override;
    const DrawObjCommand* GetCommandTable() const override;

protected:
    BOOL HasFill() const override { return TRUE; }
    void TakeStyleFromElement() override;
};

// The shape of a block-bound sheet graphic (kinds 55 to 61) from its block; null for another
// kind or a wrapper without a block.
CDrawObj* MakeBlockElementShape(CBlockElement* pWrapper);
// The shape of a graphic element without a wrapper (kinds 40 to 46), offset by the point;
// null for another kind.
CDrawObj* MakeGraphicElementShape(CGraphicElement* pElement, int nColor, CPoint offset);
