/*
 * Shapes on the drawing surface stand for graphic elements of the document: lines, arcs,
 * rectangles, ellipses, texts, polylines and polygons. Each shape points to its element and, for a
 * graphic placed on a page, also to a wrapper block element. Model values reach the shape through
 * Reload, and edits of a wrapped shape go back through WriteBack, setter by setter until one
 * fails. A shape inside a symbol has no wrapper: its CreateElement and WritePosition store the
 * geometry in the element relative to the owner's body, creating the element on first use. The
 * makers at the end choose the shape class from the kind number, and RegisterElementShapeMakers
 * must run before the maker table can build page graphics.
 */
#include "graphics/shapes/element_shapes.h"

#include "dbcore/document/model_document.h"
#include "dbcore/drawings/drawing.h"
#include "dbcore/drawings/graphic_element.h"
#include "elements/blocks/block_element.h"
#include "elements/pages/drawing_page.h"
#include "foundation/app_exception.h"
#include "graphics/cache/gdi_cache.h"
#include "graphics/host.h"
#include "graphics/shapes/box_group_shape.h"
#include "graphics/shapes/instance_shape.h"
#include "graphics/shapes/shape_makers.h"
#include "graphics/shapes/shape_services.h"
#include "platform/afx/archive/archive.h"

#include <cstring>

// The runtime-class parent named here is the figure class, not the CElementShapeOf or
// CBoxFigureShape template in between, so the runtime-class chain steps straight from CLineShape
// to CDrawLine. The last argument is the archive schema number.
IMPLEMENT_SERIAL(CLineShape, CDrawLine, 1)
IMPLEMENT_SERIAL(CArcShape, CDrawArc, 1)
IMPLEMENT_SERIAL(CRectShape, CDrawRectObj, 1)
IMPLEMENT_SERIAL(CEllipseShape, CDrawEllipse, 1)
IMPLEMENT_SERIAL(CTextShape, CDrawText, 1)
IMPLEMENT_SERIAL(CPolylineShape, CDrawPolyline, 1)
IMPLEMENT_SERIAL(CPolygonShape, CDrawPolygon, 1)

namespace {

// Context menus: the object properties and, for the figures, delete.
constexpr DrawObjCommand kFigureCommands[] = {{2129, 2129}, {2130, 2130}, {0, 0}};
// GetCommandTable hands out a bare pointer without a length, so the {0, 0} entry has to stay last
// in both tables.
constexpr DrawObjCommand kTextCommands[] = {{2129, 2129}, {2130, 2130}, {2137, 2137}, {0, 0}};

// Element values by kind (graphic_element.h).
enum : int { kPenStyle = 0, kWidthClass = 1, kBrushStyle = 2, kHatch = 3 };

// An index at or past the value count reads as 0, so an element with few values gives zero
// coordinates and style 0 instead of an out-of-range read. Negative indexes are not caught; the
// callers pass fixed ones.
int Value(const CGraphicElement* pElement, int nIndex) {
    return nIndex < pElement->GetValueCount() ? pElement->GetValue(nIndex) : 0;
}

// The index of the first style value of the kind.
int StyleBase(const CGraphicElement* pElement) {
    // The style values follow the coordinates, so the base equals the number of coordinates: four
    // for two points or a rectangle, eight for an arc's rectangle plus its two ends. Point-list
    // graphics keep their points in a separate list and start with the style at 0. The Reload
    // methods read the coordinates by the same layout, so both must change together.
    switch (pElement->Kind()) {
    case WD_KIND_GRAPHIC40:
    case WD_KIND_GRAPHIC41:
    case WD_KIND_GRAPHIC43:
        return 4;
    case WD_KIND_GRAPHIC42:
        return 8;
    default:
        return 0; // polygon and polyline
    }
}

// The width class (1) of a line is value 4 + 1 = 5, that of an arc 8 + 1 = 9 and that of a
// polyline 0 + 1 = 1.
int StyleValue(const CGraphicElement* pElement, int nStyle) {
    return Value(pElement, StyleBase(pElement) + nStyle);
}

// Returns an empty list when no iterator can be made.
std::vector<CPoint> ElementPoints(const CGraphicElement* pElement) {
    std::vector<CPoint> points;
    CStatus status;
    auto pIter = pElement->CreatePointIter(status);
    if (pIter == nullptr)
        return points;
    POINT point{};
    // Next runs before the test, so the point of a failing call is not added. Any failure ends the
    // loop, the end of the list included, and the points read up to then are kept.
    for (pIter->Next(status, point); !status.IsFailure(); pIter->Next(status, point))
        points.emplace_back(point.x, point.y);
    return points;
}

// One setter call of a write-back: its status goes to g_ignoredStatus; FALSE on failure.
template <class TCall>
bool Step(TCall&& call) {
    // Clearing the shared status first keeps an earlier failure from being taken for this call's.
    // The callers chain steps with &&, so the first failure skips the later setters, while values
    // already written stay written.
    g_ignoredStatus = 0;
    call(g_ignoredStatus);
    return !g_ignoredStatus.IsFailure();
}

// Gives null without an owner and also when its design object is not a CDrawing. CreateIn turns
// that null into an exception; RemoveElement merely skips the removal.
CDrawing* DrawingOf(CBoxGroupShape* pOwner) {
    return pOwner != nullptr ? dynamic_cast<CDrawing*>(pOwner->GetDesignObject()) : nullptr;
}

// Elements inside a symbol are stored relative to this corner. With a body at (100, 50), a shape
// point (130, 70) is written as (30, 20). Without an owner nothing is subtracted.
CPoint BodyOrigin(CBoxGroupShape* pOwner) {
    return pOwner != nullptr ? pOwner->GetBody().TopLeft() : CPoint(0, 0);
}

// Writes the points into the element's list, minus the origin; the statuses are logged only.
void WritePoints(CGraphicElement* pElement, const std::vector<CPoint>& points, CPoint origin) {
    // The list is rebuilt from empty because the shape may have gained or lost points since the
    // last write. A failing insert does not stop the loop.
    CStatus status;
    pElement->ClearPoints(status);
    LogIgnoredStatus(status, "Clearing the points of a graphic");
    for (size_t i = 0; i < points.size(); ++i) {
        pElement->InsertPoint(status, points[i].x - origin.x, points[i].y - origin.y, static_cast<int>(i));
        LogIgnoredStatus(status, "Writing a point of a graphic");
    }
}

// The first and second point of a line, an arc's ends or a rectangle's corners, minus the origin.
void WriteEnds(CGraphicElement* pElement, CPoint first, CPoint second, CPoint origin, LPCSTR lpszWhat) {
    // The second point is written even if the first one failed, and the caller gets no result.
    CStatus status;
    pElement->SetPoint1(status, first.x - origin.x, first.y - origin.y);
    LogIgnoredStatus(status, lpszWhat);
    pElement->SetPoint2(status, second.x - origin.x, second.y - origin.y);
    LogIgnoredStatus(status, lpszWhat);
}

// A text as the user wrote it: the soft breaks of the layout become spaces again.
CString WrittenText(const CString& text) {
    CString result;
    const int n = text.GetLength();
    for (int i = 0; i < n; ++i) {
        const char c = text[i];
        // Only a '\r' without a following '\n' is a soft break: "ab\rcd\r\nef" becomes "ab
        // cd\r\nef". A '\r' at the very end has no '\n' after it and turns into a space too.
        result += c == '\r' && (i + 1 >= n || text[i + 1] != '\n') ? ' ' : c;
    }
    return result;
}

} // namespace

// ---- The binding --------------------------------------------------------------------------

CSymbolChildShape* AsSymbolChild(CDrawObj* pObj) {
    return dynamic_cast<CSymbolChildShape*>(pObj);
}

// The argument is a CDrawObj, so this is a cast across the object to its element part. It gives
// null for a null pointer and for shapes that are not bound to elements.
CElementShape* CElementShape::From(CDrawObj* pObj) {
    return dynamic_cast<CElementShape*>(pObj);
}

// In a base class destructor a dynamic_cast no longer sees the complete object, so the CDrawObj
// pointer stored by Bind is used to name the shape to be detached.
CElementShape::~CElementShape() {
    DetachShapeFromObject(m_pWrapper, m_pSelf);
}

// Links both ways: the shape keeps the element and wrapper, and the wrapper is told of the shape.
// The constructors that take an element call it after filling the figure, so the wrapper is not
// given a half-filled shape. The pointers stored here are the ones the destructor detaches with.
void CElementShape::Bind(CDrawObj* pSelf, CGraphicElement* pElement, CBlockElement* pWrapper) {
    m_pSelf = pSelf;
    m_pElement = pElement;
    m_pWrapper = pWrapper;
    AttachShapeToObject(pWrapper, pSelf);
}

// Without a wrapper there is no display byte to read, so the fallback is returned; the Reload
// methods pass the current colour there and thereby keep it.
int CElementShape::WrapperColor(int nDefault, int nFallback) const {
    if (m_pWrapper == nullptr)
        return nFallback;
    return ShapeColor(m_pWrapper->GetDisplayByte(), nDefault);
}

// The callers pass the figure's own operation as nResult. Arguments are evaluated before the call,
// so the shape has already changed when WriteBack reads its members. When something is written,
// WriteBack's result replaces the figure's.
int CElementShape::WriteBackIf(BOOL bWriteBack, int nResult) {
    if (bWriteBack && m_pWrapper != nullptr)
        return WriteBack();
    return nResult;
}

// Needs a wrapper; the caller checks. The status is left in g_ignoredStatus, where Step leaves its
// own, and the result follows the WriteBack convention of 1 for success and 0 for failure.
int CElementShape::MoveWrapper(CPoint offset) {
    CStatus status;
    m_pWrapper->MoveBy(status, offset.x, offset.y);
    g_ignoredStatus = status;
    return status.IsFailure() ? 0 : 1;
}

// Needs a wrapper. A failed move is only logged: the copy exists by then and is still returned, at
// the place where the copying put it.
CBlockElement* CElementShape::CopyWrapper(CPoint offset) {
    CStatus status;
    auto* pCopy = static_cast<CBlockElement*>(m_pWrapper->GetPage()->CopyBlockElement(m_pWrapper, status));
    if (pCopy == nullptr) {
        LogIgnoredStatus(status, "Copying a graphic");
        return nullptr;
    }
    pCopy->MoveBy(status, offset.x, offset.y);
    LogIgnoredStatus(status, "Moving a copied graphic");
    return pCopy;
}

void CElementShape::ApplyObjectOp(int nArgument) {
    ApplyElementOperation(m_pWrapper, nArgument);
}

void CElementShape::CreateIn(CBoxGroupShape* pOwner,
                             const std::function<CGraphicElement*(CDrawing&, CStatus&)>& make) {
    CDrawing* pDrawing = DrawingOf(pOwner);
    // The status starts as a failure, so that an owner without a drawing, for which make is not
    // called, ends in an exception from AdoptCreated instead of a null element.
    CStatus status(WD_E_GENERAL);
    CGraphicElement* pCreated = pDrawing != nullptr ? make(*pDrawing, status) : nullptr;
    AdoptCreated(pCreated, status);
}

// A null element and a failing status both throw. A null element with a successful status is
// reported as WD_E_GENERAL. m_pElement is assigned only after the check, so a throw leaves the old
// value in place.
void CElementShape::AdoptCreated(CGraphicElement* pCreated, const CStatus& status) {
    if (pCreated == nullptr || status.IsFailure())
        ThrowStatusException(status.IsFailure() ? status : CStatus(WD_E_GENERAL));
    m_pElement = pCreated;
}

// Lets WritePosition work on a shape with no element yet. WritePosition calls this, which calls
// CreateElement; for all shapes but the text, that calls WritePosition again, and the inner call
// finds the element and writes the geometry. True then tells the outer call that the work is done.
// CreateElement must therefore set m_pElement before it calls WritePosition, or the two would call
// each other without end.
bool CElementShape::CreatedFirst(CBoxGroupShape* pOwner) {
    if (m_pElement != nullptr)
        return false;
    CreateElement(pOwner);
    return true;
}

// The pointer is dropped even when the removal failed or there was no drawing, so the next
// WritePosition creates a new element.
void CElementShape::RemoveElement(CBoxGroupShape* pOwner) {
    if (CDrawing* pDrawing = DrawingOf(pOwner); pDrawing != nullptr && m_pElement != nullptr) {
        CStatus status;
        pDrawing->RemoveElement(status, m_pElement);
        LogIgnoredStatus(status, "Removing a graphic from a symbol");
    }
    m_pElement = nullptr;
}

// The clamps guard the values handed over when an element is created; the WriteBack methods pass
// the members unclamped. A value outside the range becomes 0, not the nearest bound: width class 3
// gives 0, not 2.
int ClampWidthClass(int nValue) {
    return nValue >= 0 && nValue <= 2 ? nValue : 0;
}

int ClampPenStyle(int nValue) {
    return nValue >= 0 && nValue <= 4 ? nValue : 0;
}

int ClampBrushStyle(int nValue) {
    return nValue >= 0 && nValue <= 2 ? nValue : 0;
}

// Unlike the other clamps, the fallback lies outside the accepted range: 5 stays 5, while 6, 40
// and -1 all give 6.
int ClampHatch(int nValue) {
    return nValue >= 0 && nValue <= 5 ? nValue : 6;
}

// ---- The geometry operations of every element shape --------------------------------------

template <class TFigure>
int CElementShapeOf<TFigure>::MoveBy(CPoint offset, BOOL bWriteBack) {
    // A move is passed to the wrapper as an offset instead of going through WriteBack, so points
    // and style are not rewritten. The wrapper's result then replaces the figure's.
    const int nResult = TFigure::MoveBy(offset, bWriteBack);
    if (bWriteBack && m_pWrapper != nullptr)
        return MoveWrapper(offset);
    return nResult;
}

template <class TFigure>
int CElementShapeOf<TFigure>::Rotate(int nAngle, CPoint center, BOOL bNormalize, int nReserved,
                                     BOOL bWriteBack) {
    return WriteBackIf(bWriteBack, TFigure::Rotate(nAngle, center, bNormalize, nReserved, bWriteBack));
}

template <class TFigure>
int CElementShapeOf<TFigure>::Mirror(BOOL bHorizontal, BOOL bVertical, CPoint center, BOOL bNormalize,
                                     int nReserved, BOOL bWriteBack) {
    return WriteBackIf(bWriteBack,
                       TFigure::Mirror(bHorizontal, bVertical, center, bNormalize, nReserved, bWriteBack));
}

template <class TFigure>
int CElementShapeOf<TFigure>::SetRectFromHandle(int nHandle, CPoint delta, const CPoint* pSecondDelta,
                                                int nMode, BOOL bWriteBack, const CLinkedObjList* pHandles) {
    return WriteBackIf(bWriteBack,
                       TFigure::SetRectFromHandle(nHandle, delta, pSecondDelta, nMode, bWriteBack, pHandles));
}

template <class TFigure>
CDrawObj* CElementShapeOf<TFigure>::CloneOffset(CPoint offset, int nReserved) {
    // With a wrapper the copy is made in the document, as a new block element on the same page,
    // and no shape is returned. Null is thus the normal result here and does not tell a made copy
    // from a failed one.
    if (m_pWrapper == nullptr)
        return TFigure::CloneOffset(offset, nReserved);
    CopyWrapper(offset);
    return nullptr;
}

template <class TFigure>
BOOL CElementShapeOf<TFigure>::EditProperties(int, int, CDrawObjDocument*) {
    // The wrapper takes precedence as the object to edit. The cast gives both branches of the
    // conditional a common type.
    CModelObject* pTarget = m_pWrapper != nullptr ? static_cast<CModelObject*>(m_pWrapper) : m_pElement;
    if (pTarget == nullptr || !ShapeServices().EditGraphicStyle(pTarget, HasFill()))
        return FALSE;
    // A wrapped shape is read again in full. Without a wrapper only the style is taken: the shape
    // may have been shifted by an offset that the element does not know, as
    // MakeGraphicElementShape does, and a full Reload would put it back on the element's own
    // coordinates.
    if (m_pWrapper != nullptr)
        Reload();
    else
        TakeStyleFromElement();
    return TRUE;
}

template <class TFigure>
BOOL CElementShapeOf<TFigure>::WantsSelectionNotice(int, CDrawObjDocument*) {
    // The property item is made just to ask whether the target has a valid one; the selection
    // number and document play no part.
    CModelObject* pTarget = m_pWrapper != nullptr ? static_cast<CModelObject*>(m_pWrapper) : m_pElement;
    auto pItem = ShapeServices().CreateDesignPropItem(pTarget, nullptr, nullptr, nullptr, 0);
    return pItem != nullptr && pItem->IsValid();
}

// The template's methods are defined here and not in the header, so each figure class needs its
// instantiation in this list, or the link fails for a new one.
template class CElementShapeOf<CDrawLine>;
template class CElementShapeOf<CDrawArc>;
template class CElementShapeOf<CDrawRectObj>;
template class CElementShapeOf<CDrawEllipse>;
template class CElementShapeOf<CDrawText>;
template class CElementShapeOf<CDrawPolyline>;
template class CElementShapeOf<CDrawPolygon>;

// ---- Line ---------------------------------------------------------------------------------

CLineShape::CLineShape(CGraphicElement* pElement, CBlockElement* pWrapper, int nColor) {
    // Reload returns at once on a null element, so the pointer is set before it and not left to
    // Bind. The wrapper is still null while Reload runs; the colour therefore comes from nColor,
    // set afterwards. The arc, box, polyline and polygon constructors follow the same order.
    m_pElement = pElement;
    Reload();
    m_nColor = ShapeColor(nColor, kColorElementShape);
    Bind(this, pElement, pWrapper);
}

CLineShape::CLineShape(CGraphicElement* pElement, int nColor) : CLineShape(pElement, nullptr, nColor) {}

// Builds a line that is not bound to any element. Bind is not called; the element comes later
// through CreateElement.
CLineShape::CLineShape(CPoint start, CPoint end, int nColor, int nWidth, int nPenStyle)
    : CElementShapeOf(start, end, ShapeColor(nColor, kColorElementShape), nWidth, nPenStyle) {}

void CLineShape::TakeStyleFromElement() {
    m_nPenStyle = StyleValue(m_pElement, kPenStyle);
    m_nWidth = StyleValue(m_pElement, kWidthClass);
}

int CLineShape::Reload() {
    if (m_pElement == nullptr)
        return 0;
    // Values 0 to 3 are the two ends as x, y pairs. RecalcRect has to follow them, because the
    // bounds depend on the points.
    m_ptStart = CPoint(Value(m_pElement, 0), Value(m_pElement, 1));
    m_ptEnd = CPoint(Value(m_pElement, 2), Value(m_pElement, 3));
    TakeStyleFromElement();
    m_nColor = WrapperColor(kColorElementShape, m_nColor);
    RecalcRect();
    return 1;
}

int CLineShape::WriteBack() {
    if (m_pWrapper == nullptr)
        return 1;
    // Field numbers are one above the style constants used for reading: 1 is the pen style
    // (kPenStyle, 0) and 2 the width class (kWidthClass, 1). The other shapes number them the same
    // way, with 3 for the brush style and 4 for the hatch.
    CBlockElement* w = m_pWrapper;
    const bool bOk = Step([&](CStatus& s) { w->SetPoint1(s, m_ptStart.x, m_ptStart.y); }) &&
                     Step([&](CStatus& s) { w->SetPoint2(s, m_ptEnd.x, m_ptEnd.y); }) &&
                     Step([&](CStatus& s) { w->SetField(s, 2, m_nWidth); }) &&
                     Step([&](CStatus& s) { w->SetField(s, 1, m_nPenStyle); });
    return bOk ? 1 : 0;
}

void CLineShape::CreateElement(CBoxGroupShape* pOwner) {
    // The element is created with zero coordinates and the clamped style; WritePosition then fills
    // in the real ends. CreateIn throws on failure, so that call finds an element.
    CreateIn(pOwner, [&](CDrawing& drawing, CStatus& status) {
        return drawing.AddElement41(status, 0, 0, 0, 0, ClampPenStyle(m_nPenStyle),
                                    ClampWidthClass(m_nWidth));
    });
    WritePosition(pOwner);
}

void CLineShape::WritePosition(CBoxGroupShape* pOwner) {
    if (CreatedFirst(pOwner))
        return;
    WriteEnds(m_pElement, m_ptStart, m_ptEnd, BodyOrigin(pOwner), "Writing a line into a symbol");
}

const DrawObjCommand* CLineShape::GetCommandTable() const {
    return kFigureCommands;
}

// ---- Arc ----------------------------------------------------------------------------------

CArcShape::CArcShape(CGraphicElement* pElement, CBlockElement* pWrapper, int nColor) {
    m_pElement = pElement;
    Reload();
    m_nColor = ShapeColor(nColor, kColorElementShape);
    Bind(this, pElement, pWrapper);
}

CArcShape::CArcShape(CGraphicElement* pElement, int nColor) : CArcShape(pElement, nullptr, nColor) {}

CArcShape::CArcShape(const CRect& circle, CPoint start, CPoint end, int nColor, int nWidth, int nPenStyle)
    : CElementShapeOf(circle, start, end, ShapeColor(nColor, kColorElementShape), nWidth, nPenStyle) {}

void CArcShape::TakeStyleFromElement() {
    m_nPenStyle = StyleValue(m_pElement, kPenStyle);
    m_nWidth = StyleValue(m_pElement, kWidthClass);
}

int CArcShape::Reload() {
    if (m_pElement == nullptr)
        return 0;
    // Values 0 to 3 are the rectangle of the full ellipse, 4 and 5 the start and 6 and 7 the end,
    // which is why an arc's style starts at 8.
    m_rectCircle.SetRect(Value(m_pElement, 0), Value(m_pElement, 1), Value(m_pElement, 2),
                         Value(m_pElement, 3));
    m_ptStart = CPoint(Value(m_pElement, 4), Value(m_pElement, 5));
    m_ptEnd = CPoint(Value(m_pElement, 6), Value(m_pElement, 7));
    TakeStyleFromElement();
    m_nColor = WrapperColor(kColorElementShape, m_nColor);
    RecalcRect();
    return 1;
}

// The ellipse rectangle is written, not the arc's bounds, so that a reload gives the same arc.
int CArcShape::WriteBack() {
    if (m_pWrapper == nullptr)
        return 1;
    CBlockElement* w = m_pWrapper;
    const CRect& c = m_rectCircle;
    const bool bOk = Step([&](CStatus& s) { w->SetPoint1(s, m_ptStart.x, m_ptStart.y); }) &&
                     Step([&](CStatus& s) { w->SetPoint2(s, m_ptEnd.x, m_ptEnd.y); }) &&
                     Step([&](CStatus& s) { w->SetRect(s, c.left, c.top, c.right, c.bottom); }) &&
                     Step([&](CStatus& s) { w->SetField(s, 2, m_nWidth); }) &&
                     Step([&](CStatus& s) { w->SetField(s, 1, m_nPenStyle); });
    return bOk ? 1 : 0;
}

void CArcShape::CreateElement(CBoxGroupShape* pOwner) {
    CreateIn(pOwner, [&](CDrawing& drawing, CStatus& status) {
        return drawing.AddElement42(status, RECT{0, 0, 0, 0}, 0, 0, 0, 0, ClampPenStyle(m_nPenStyle),
                                    ClampWidthClass(m_nWidth));
    });
    WritePosition(pOwner);
}

void CArcShape::WritePosition(CBoxGroupShape* pOwner) {
    if (CreatedFirst(pOwner))
        return;
    const CPoint o = BodyOrigin(pOwner);
    WriteEnds(m_pElement, m_ptStart, m_ptEnd, o, "Writing an arc into a symbol");
    CStatus status;
    // OffsetRect changes its rectangle in place, so a copy is shifted and the shape keeps its own
    // coordinates.
    CRect c = m_rectCircle;
    c.OffsetRect(-o.x, -o.y);
    m_pElement->SetRect(status, c.left, c.top, c.right, c.bottom);
    LogIgnoredStatus(status, "Writing an arc into a symbol");
}

const DrawObjCommand* CArcShape::GetCommandTable() const {
    return kFigureCommands;
}

// ---- Rectangle and ellipse ----------------------------------------------------------------

template <class TFigure>
CBoxFigureShape<TFigure>::CBoxFigureShape(CGraphicElement* pElement, CBlockElement* pWrapper, int nColor) {
    // The base class depends on TFigure, so its members are found only through this->; without it
    // the name lookup in the template fails.
    this->m_pElement = pElement;
    Reload();
    this->m_nColor = ShapeColor(nColor, kColorElementShape);
    this->Bind(this, pElement, pWrapper);
}

template <class TFigure>
CBoxFigureShape<TFigure>::CBoxFigureShape(CGraphicElement* pElement, int nColor)
    : CBoxFigureShape(pElement, nullptr, nColor) {}

template <class TFigure>
CBoxFigureShape<TFigure>::CBoxFigureShape(CPoint corner, CPoint opposite, int nColor, int nWidth,
                                          int nPenStyle, int nBrushStyle, int nHatch)
    : CElementShapeOf<TFigure>(corner, opposite, ShapeColor(nColor, kColorElementShape), nWidth, nPenStyle,
                               nBrushStyle, nHatch) {}

template <class TFigure>
void CBoxFigureShape<TFigure>::TakeStyleFromElement() {
    const CGraphicElement* e = this->m_pElement;
    this->m_nPenStyle = StyleValue(e, kPenStyle);
    this->m_nWidth = StyleValue(e, kWidthClass);
    this->m_nBrushStyle = StyleValue(e, kBrushStyle);
    this->m_nHatch = StyleValue(e, kHatch);
}

// For these figures m_rect is the geometry itself, so no RecalcRect is needed. NormalizeBounds is
// applied because the element's two corners are taken over in whatever order they are stored.
template <class TFigure>
void CBoxFigureShape<TFigure>::TakeElementValues() {
    const CGraphicElement* e = this->m_pElement;
    this->m_rect.SetRect(Value(e, 0), Value(e, 1), Value(e, 2), Value(e, 3));
    NormalizeBounds(this->m_rect);
    TakeStyleFromElement();
}

template <class TFigure>
int CBoxFigureShape<TFigure>::Reload() {
    if (this->m_pElement == nullptr)
        return 0;
    TakeElementValues();
    this->m_nColor = this->WrapperColor(kColorElementShape, this->m_nColor);
    return 1;
}

template <class TFigure>
int CBoxFigureShape<TFigure>::WriteStyle() {
    // Needs a wrapper. The rectangle and the ellipse call it only after their geometry was
    // written, so a geometry failure leaves the style fields untouched.
    CBlockElement* w = this->m_pWrapper;
    const bool bOk = Step([&](CStatus& s) { w->SetField(s, 1, this->m_nPenStyle); }) &&
                     Step([&](CStatus& s) { w->SetField(s, 2, this->m_nWidth); }) &&
                     Step([&](CStatus& s) { w->SetField(s, 3, this->m_nBrushStyle); }) &&
                     Step([&](CStatus& s) { w->SetField(s, 4, this->m_nHatch); });
    return bOk ? 1 : 0;
}

template class CBoxFigureShape<CDrawRectObj>;
template class CBoxFigureShape<CDrawEllipse>;

int CRectShape::WriteBack() {
    if (m_pWrapper == nullptr)
        return 1;
    // A rectangle is written as two corner points and an ellipse as one SetRect call, matching the
    // way their elements are created, from four numbers and from a RECT. The shared style part
    // follows in WriteStyle.
    CBlockElement* w = m_pWrapper;
    const CRect& r = m_rect;
    const bool bOk = Step([&](CStatus& s) { w->SetPoint1(s, r.left, r.top); }) &&
                     Step([&](CStatus& s) { w->SetPoint2(s, r.right, r.bottom); });
    return bOk ? WriteStyle() : 0;
}

void CRectShape::CreateElement(CBoxGroupShape* pOwner) {
    CreateIn(pOwner, [&](CDrawing& drawing, CStatus& status) {
        return drawing.AddElement40(status, 0, 0, 0, 0, ClampPenStyle(m_nPenStyle), ClampWidthClass(m_nWidth),
                                    ClampBrushStyle(m_nBrushStyle), ClampHatch(m_nHatch));
    });
    WritePosition(pOwner);
}

void CRectShape::WritePosition(CBoxGroupShape* pOwner) {
    if (CreatedFirst(pOwner))
        return;
    WriteEnds(m_pElement, m_rect.TopLeft(), m_rect.BottomRight(), BodyOrigin(pOwner),
              "Writing a rectangle into a symbol");
}

const DrawObjCommand* CRectShape::GetCommandTable() const {
    return kFigureCommands;
}

int CEllipseShape::WriteBack() {
    if (m_pWrapper == nullptr)
        return 1;
    CBlockElement* w = m_pWrapper;
    const CRect& r = m_rect;
    return Step([&](CStatus& s) { w->SetRect(s, r.left, r.top, r.right, r.bottom); }) ? WriteStyle() : 0;
}

void CEllipseShape::CreateElement(CBoxGroupShape* pOwner) {
    CreateIn(pOwner, [&](CDrawing& drawing, CStatus& status) {
        return drawing.AddElement43(status, RECT{0, 0, 0, 0}, ClampPenStyle(m_nPenStyle),
                                    ClampWidthClass(m_nWidth), ClampBrushStyle(m_nBrushStyle),
                                    ClampHatch(m_nHatch));
    });
    WritePosition(pOwner);
}

void CEllipseShape::WritePosition(CBoxGroupShape* pOwner) {
    if (CreatedFirst(pOwner))
        return;
    // The ellipse has no separate end points, so both corners of its rectangle are shifted here
    // instead of in WriteEnds.
    const CPoint o = BodyOrigin(pOwner);
    CStatus status;
    m_pElement->SetRect(status, m_rect.left - o.x, m_rect.top - o.y, m_rect.right - o.x, m_rect.bottom - o.y);
    LogIgnoredStatus(status, "Writing an ellipse into a symbol");
}

const DrawObjCommand* CEllipseShape::GetCommandTable() const {
    return kFigureCommands;
}

// ---- Text ---------------------------------------------------------------------------------

namespace {

// The document slot of the element's text font: 14 under a kind-64 drawing, else 13.
int TextFontSlot(CGraphicElement* pElement) {
    CStatus status;
    CModelObject* pOwner = pElement->GetOwnerObject(status);
    return pOwner != nullptr && pOwner->Kind() == WD_KIND_DRAWING64 ? 14 : 13;
}

// The font service is asked first, then the element; if neither has a font, a zeroed LOGFONT is
// returned. The result is a copy, so callers may change it without touching the model's font.
LOGFONT WrapperFont(CBlockElement* pWrapper, CGraphicElement* pElement) {
    CStatus status;
    const LOGFONT* pFont = nullptr;
    if (pWrapper != nullptr && CBlockElement::Services().pfnGetFont != nullptr)
        pFont = CBlockElement::Services().pfnGetFont(pWrapper->GetBlock(), status);
    if (pFont == nullptr)
        pFont = pElement->GetFont(status);
    return pFont != nullptr ? *pFont : LOGFONT{};
}

} // namespace

CTextShape::CTextShape(CGraphicElement* pElement, CBlockElement* pWrapper) {
    m_pElement = pElement;
    // The wrapper is set before Bind because WrapperColor reads it at once. Text does not fill
    // itself through Reload as the other shapes do, since the font source and rotation have to be
    // settled first.
    m_pWrapper = pWrapper;
    m_nColor = WrapperColor(kColorTextShape, kColorTextShape);
    const int nRotation = pWrapper != nullptr ? TenthsOfRotationCode(pWrapper->GetOrientation()) : 0;
    TakeElementText(WrapperFont(pWrapper, pElement), nRotation, 13);
    Bind(this, pElement, pWrapper);
}

CTextShape::CTextShape(CGraphicElement* pElement, int nColor) {
    m_pElement = pElement;
    m_nColor = ShapeColor(nColor, kColorTextShape);
    CStatus status;
    const LOGFONT* pFont = pElement->GetFont(status);
    // A text without a wrapper has no orientation to read, so it starts unrotated, and its
    // document font slot depends on the drawing that owns the element.
    TakeElementText(pFont != nullptr ? *pFont : LOGFONT{}, 0, TextFontSlot(pElement));
    Bind(this, pElement, nullptr);
}

CTextShape::CTextShape(LPCSTR lpszText, CPoint corner, CPoint opposite, const LOGFONT& logFont, int nColor,
                       DWORD nFormat)
    : CElementShapeOf(lpszText, corner, opposite, logFont, ShapeColor(nColor, kColorTextShape), nFormat) {}

void CTextShape::TakeElementText(const LOGFONT& font, int nRotation, int nDocumentSlot) {
    RECT r{};
    m_pElement->GetRect(r);
    const CPoint corner(r.left, r.top), opposite(r.right, r.bottom);
    CStatus status;
    CModelDocument* pDoc = m_pElement->GetDocument(status);
    // Font index 0 stands for the document's font: the text is then tied to the document and its
    // slot, and the font argument is not used. Any other index, or an element without a document,
    // uses the given LOGFONT.
    if (m_pElement->GetFontIndex() == 0 && pDoc != nullptr) {
        SetFromFontRef(m_pElement->GetText(), corner, opposite, pDoc, pDoc->GetFontSlot(nDocumentSlot),
                       kTextWordBreak);
    } else {
        LOGFONT rotated = font;
        // The rotation passed in replaces any escapement stored in the font.
        rotated.lfEscapement = nRotation;
        SetFromLogFont(m_pElement->GetText(), corner, opposite, rotated, kTextWordBreak);
    }
    // Set for both branches, because the call with the document font passes no rotation.
    m_nAngle = nRotation;
    MeasureText(TRUE);
}

int CTextShape::Reload() {
    if (m_pElement == nullptr)
        return 0;
    BOOL bChanged = FALSE;
    // Text and font are replaced only when they differ, and bChanged then decides how the text is
    // laid out again.
    if (TextDiffers(m_pElement->GetText())) {
        SetText(m_pElement->GetText());
        bChanged = TRUE;
    }
    m_nAngle = m_pWrapper != nullptr ? TenthsOfRotationCode(m_pWrapper->GetOrientation()) : 0;
    CStatus status;
    const LOGFONT* pFont = m_pElement->GetFont(status);
    const LOGFONT current = GetLogFont();
    // Height, weight, pitch and family, and face name decide whether the font is taken over. The
    // escapement is left out of the comparison because the new font gets the shape's own angle
    // anyway.
    if (pFont != nullptr && (pFont->lfHeight != current.lfHeight || pFont->lfWeight != current.lfWeight ||
                             pFont->lfPitchAndFamily != current.lfPitchAndFamily ||
                             std::strncmp(pFont->lfFaceName, current.lfFaceName, LF_FACESIZE) != 0)) {
        LOGFONT font = *pFont;
        font.lfEscapement = m_nAngle;
        SetLogFont(font);
        bChanged = TRUE;
    }
    // The handle is moved by (0, 0), so no new size is asked for. The CDrawText:: qualifier
    // bypasses the override that could call WriteBack, which would write to the model in the
    // middle of reading it.
    if (bChanged)
        CDrawText::SetRectFromHandle(kHandleBottomRight, CPoint(0, 0), nullptr, 0, FALSE);
    else
        MeasureText(FALSE);
    // The text and font are already up to date here. The 0 only says that no colour and position
    // were taken from a wrapper.
    if (m_pWrapper == nullptr)
        return 0;
    m_nColor = WrapperColor(kColorTextShape, m_nColor);
    // Values 4 and 5 are the anchor, and the move brings the top left corner onto it: with the
    // anchor at (200, 80) and m_rect starting at (190, 85), the offset is (10, -5). The base call
    // with FALSE keeps this from being written back.
    const CPoint anchor(Value(m_pElement, 4), Value(m_pElement, 5));
    CDrawText::MoveBy(CPoint(anchor.x - m_rect.left, anchor.y - m_rect.top), FALSE);
    return 1;
}

int CTextShape::WriteBack() {
    if (m_pWrapper == nullptr)
        return 1;
    CBlockElement* w = m_pWrapper;
    const CRect& r = m_rect;
    const LOGFONT font = GetLogFont();
    const CString text = WrittenText(m_strText);
    // The position of a text is kept twice, as the wrapper's position and as the element's
    // rectangle, so both are written. The rectangle goes straight to the element; the font and
    // text go through the wrapper.
    const bool bOk = Step([&](CStatus& s) { w->SetPosition(s, r.left, r.top); }) &&
                     Step([&](CStatus& s) { m_pElement->SetRect(s, r.left, r.top, r.right, r.bottom); }) &&
                     Step([&](CStatus& s) { w->SetFont(s, font); }) &&
                     Step([&](CStatus& s) { w->SetText(s, text); });
    if (!bOk)
        return 0;
    // Degrees brought into 0..359; angles off the quarter turns write no code.
    int nDegrees = m_nAngle / 10;
    // The term counts the whole turns to add to a negative angle: -90 gives (359 + 90) / 360 = 1
    // turn and so 270, -400 gives 759 / 360 = 2 turns and so 320, and -360 gives exactly 0.
    if (nDegrees < 0)
        nDegrees += 360 * ((359 - nDegrees) / 360);
    const int nCode = RotationCodeOf(nDegrees * 10);
    // A negative code means there is no code for this angle, and the wrapper keeps its old
    // orientation. A failing SetOrientation is logged, but the write-back still counts as done.
    if (nCode >= 0) {
        CStatus status;
        w->SetOrientation(status, nCode);
        LogIgnoredStatus(status, "Writing the rotation of a text");
    }
    return 1;
}

int CTextShape::MoveBy(CPoint offset, BOOL bWriteBack) {
    // Unlike the other shapes, a moved text goes through the full WriteBack, because the element's
    // rectangle has to follow the wrapper's position. If the base move gives 0, nothing is
    // written.
    if (CDrawText::MoveBy(offset, bWriteBack) == 0)
        return 0;
    return WriteBackIf(bWriteBack, 1);
}

CDrawObj* CTextShape::CloneOffset(CPoint offset, int nReserved) {
    if (m_pWrapper == nullptr)
        return CDrawText::CloneOffset(offset, nReserved);
    CStatus status;
    auto* pCopy = static_cast<CBlockElement*>(m_pWrapper->GetPage()->CopyBlockElement(m_pWrapper, status));
    if (pCopy == nullptr) {
        LogIgnoredStatus(status, "Copying a text");
        return nullptr;
    }
    // The copy is placed by absolute coordinates, the shape's rectangle plus the offset, and not
    // moved relative to where it was made. As in WriteBack, both the wrapper's position and the
    // element's rectangle are set.
    CRect moved = m_rect;
    moved.OffsetRect(offset);
    pCopy->SetPosition(status, moved.left, moved.top);
    LogIgnoredStatus(status, "Placing a copied text");
    if (auto* pBlock = dynamic_cast<CGraphicElement*>(pCopy->GetBlock())) {
        pBlock->SetRect(status, moved.left, moved.top, moved.right, moved.bottom);
        LogIgnoredStatus(status, "Placing a copied text");
    }
    return nullptr;
}

BOOL CTextShape::EditProperties(int, int, CDrawObjDocument* pDoc) {
    CShapeServices& services = ShapeServices();
    if (m_pWrapper != nullptr) {
        CFontStyleRequest request;
        request.pWrapper = m_pWrapper;
        if (!services.EditFontStyle(request))
            return FALSE;
        // Reload can move or resize the text, so the old rectangle is copied first and both areas
        // are invalidated. The shape is up to date before the document is asked to redraw.
        const CRect old = m_rect;
        Reload();
        if (pDoc != nullptr) {
            pDoc->InvalidateRect(&old, FALSE, FALSE);
            pDoc->InvalidateRect(&m_rect, TRUE, FALSE);
        }
        return TRUE;
    }
    // Without a wrapper the request carries the values themselves: it is filled from the shape and
    // document, changed by the service, and then copied into the element and the shape.
    CFontStyleRequest request;
    request.strText = m_strText;
    // RotationCodeOf gives a negative number for an angle without a code; such a text is offered
    // as code 0.
    request.nRotationCode = std::max(0, RotationCodeOf(GetLogFont().lfEscapement));
    if (m_pElement != nullptr) {
        CStatus status;
        if (CModelDocument* pFontDoc = m_pElement->GetDocument(status))
            request.logFont = *pFontDoc->GetFont(pFontDoc->GetFontSlot(13));
    }
    request.nColor = kColorDefaultValue;
    // The colour of the document's default text colour index; 0 without a document.
    request.nColor2 = 0;
    if (pDoc != nullptr) {
        CShapeDocument* pShapeDoc = AsShapeDocument(pDoc);
        // A document that is not a shape document, or has no cache of its own, falls back to the
        // application's cache. With neither, nColor2 stays 0.
        CGdiCache* pCache = pShapeDoc != nullptr ? pShapeDoc->GetGdiCache() : nullptr;
        if (pCache == nullptr)
            pCache = GetAppGdiCache();
        if (pCache != nullptr)
            request.nColor2 = static_cast<int>(pCache->GetColor(kColorTextShape));
    }
    if (!services.EditFontStyle(request))
        return FALSE;
    // An accepted edit changes the element, if there is one, and in any case the shape. A refused
    // one has returned above with both unchanged.
    if (m_pElement != nullptr) {
        CStatus status;
        m_pElement->SetText(status, request.strText);
        m_pElement->SetFont(status, request.logFont);
    }
    SetText(request.strText);
    SetLogFont(request.logFont);
    MeasureText(FALSE);
    return TRUE;
}

BOOL CTextShape::WantsSelectionNotice(int nSelect, CDrawObjDocument* pDoc) {
    // Within an instance context the answer is FALSE without asking for a property item.
    if (InstanceContextOf(pDoc) != nullptr)
        return FALSE;
    return CElementShapeOf::WantsSelectionNotice(nSelect, pDoc);
}

void CTextShape::CreateElement(CBoxGroupShape* pOwner) {
    LOGFONT font = GetLogFont();
    // With m_pFontDoc set, the shape takes its font from a document, so the element is created
    // without a face name of its own.
    if (m_pFontDoc != nullptr)
        font.lfFaceName[0] = '\0';
    CreateIn(pOwner, [&](CDrawing& drawing, CStatus& status) {
        return drawing.AddElement46(status, RECT{0, 0, 0, 0}, 0, 0, font, WrittenText(m_strText));
    });
    // Unlike the other shapes, this writes the rectangle itself instead of calling WritePosition.
    // The font and text were already passed at creation, so just the rectangle relative to the
    // body is missing.
    CStatus status;
    const CPoint o = BodyOrigin(pOwner);
    m_pElement->SetRect(status, m_rect.left - o.x, m_rect.top - o.y, m_rect.right - o.x, m_rect.bottom - o.y);
    LogIgnoredStatus(status, "Writing a text into a symbol");
}

void CTextShape::WritePosition(CBoxGroupShape* pOwner) {
    if (CreatedFirst(pOwner))
        return;
    CStatus status;
    // The rectangle is first written in the shape's own coordinates, followed by the position. A
    // failure in either of the two throws, while the font and the final rectangle below are only
    // logged.
    m_pElement->SetRect(status, m_rect.left, m_rect.top, m_rect.right, m_rect.bottom);
    if (!status.IsFailure())
        m_pElement->SetPosition(status, m_rect.left, m_rect.top);
    if (status.IsFailure())
        ThrowStatusException(status);
    LOGFONT font = GetLogFont();
    font.lfEscapement = m_nAngle;
    m_pElement->SetFont(status, font);
    LogIgnoredStatus(status, "Writing the font of a text into a symbol");
    const CPoint o = BodyOrigin(pOwner);
    // This second SetRect must stay after the first, as it leaves the rectangle relative to the
    // body: with a body at (100, 50), a text from (130, 70) to (190, 90) ends up stored as (30,
    // 20) to (90, 40).
    m_pElement->SetRect(status, m_rect.left - o.x, m_rect.top - o.y, m_rect.right - o.x, m_rect.bottom - o.y);
    LogIgnoredStatus(status, "Writing a text into a symbol");
}

const DrawObjCommand* CTextShape::GetCommandTable() const {
    return kTextCommands;
}

// ---- Polyline -----------------------------------------------------------------------------

CPolylineShape::CPolylineShape(CGraphicElement* pElement, CBlockElement* pWrapper, int nColor) {
    m_pElement = pElement;
    Reload();
    m_nColor = ShapeColor(nColor, kColorElementShape);
    Bind(this, pElement, pWrapper);
}

// The offset shifts only the shape's points, not the element's. The bounds were computed from the
// unshifted points by the constructor called first, so they are computed again.
CPolylineShape::CPolylineShape(CGraphicElement* pElement, int nColor, CPoint offset)
    : CPolylineShape(pElement, nullptr, nColor) {
    for (CPoint& point : m_points)
        point += offset;
    RecalcRect();
}

CPolylineShape::CPolylineShape(CPoint first, int nColor, int nWidth, int nPenStyle)
    : CElementShapeOf(first, ShapeColor(nColor, kColorElementShape), nWidth, nPenStyle) {}

void CPolylineShape::TakeStyleFromElement() {
    m_nPenStyle = StyleValue(m_pElement, kPenStyle);
    m_nWidth = StyleValue(m_pElement, kWidthClass);
}

int CPolylineShape::Reload() {
    if (m_pElement == nullptr)
        return 0;
    // The shape's points are replaced by the element's, so unsaved changes to them are lost; a
    // polygon behaves differently here.
    m_points = ElementPoints(m_pElement);
    TakeStyleFromElement();
    m_nColor = WrapperColor(kColorElementShape, m_nColor);
    RecalcRect();
    return 1;
}

namespace {

// The frame and position of a point-list graphic, then the two style values; 0 at the first
// failure. The points follow without their statuses being examined.
template <class TShape>
bool WriteListFrame(TShape& shape) {
    // Needs a wrapper; both WriteBack methods check for one first.
    CBlockElement* w = shape.GetWrapper();
    const CRect& r = shape.m_rect;
    return Step([&](CStatus& s) { w->SetFrame(s, r.left, r.top, r.right, r.bottom); }) &&
           Step([&](CStatus& s) { w->SetPosition(s, r.left, r.top); }) &&
           Step([&](CStatus& s) { w->SetField(s, 1, shape.m_nPenStyle); }) &&
           Step([&](CStatus& s) { w->SetField(s, 2, shape.m_nWidth); });
}

} // namespace

int CPolylineShape::WriteBack() {
    if (m_pWrapper == nullptr)
        return 1;
    if (!WriteListFrame(*this))
        return 0;
    // A wrapped polyline keeps its points unshifted, hence the zero origin, in contrast to
    // WritePosition, which subtracts the body's corner. The points are reached only if the frame
    // and style were written, and their own failures do not change the result.
    WritePoints(m_pElement, m_points, CPoint(0, 0));
    return 1;
}

void CPolylineShape::CreateElement(CBoxGroupShape* pOwner) {
    CreateIn(pOwner, [&](CDrawing& drawing, CStatus& status) {
        return drawing.AddElement45(status, ClampPenStyle(m_nPenStyle), ClampWidthClass(m_nWidth));
    });
    WritePosition(pOwner);
}

void CPolylineShape::WritePosition(CBoxGroupShape* pOwner) {
    if (CreatedFirst(pOwner))
        return;
    WritePoints(m_pElement, m_points, BodyOrigin(pOwner));
}

void CPolylineShape::CreateInGroupElement(CDrawObj* pGroupShape, CGraphicElement* pGroupElement) {
    // Works like CreateIn, but the parent is a group element instead of a drawing. Without a group
    // element the initial failure status makes AdoptCreated throw.
    CStatus status(WD_E_GENERAL);
    CGraphicElement* pCreated = nullptr;
    if (pGroupElement != nullptr)
        pCreated = pGroupElement->AddPolyline(status, ClampPenStyle(m_nPenStyle), ClampWidthClass(m_nWidth));
    AdoptCreated(pCreated, status);
    // Points inside a group are relative to the group shape's top left corner, not to a symbol's
    // body. WriteGroupPoints has to be given the same origin later.
    const CPoint origin = pGroupShape != nullptr ? pGroupShape->m_rect.TopLeft() : CPoint(0, 0);
    WritePoints(m_pElement, m_points, origin);
}

void CPolylineShape::WriteGroupPoints(CPoint origin) {
    // Does nothing before CreateInGroupElement or another call has supplied the element.
    if (m_pElement != nullptr)
        WritePoints(m_pElement, m_points, origin);
}

BOOL CPolylineShape::EditProperties(int nSelect, int nDocValue, CDrawObjDocument* pDoc) {
    // Copied before the edit, because the Reload it triggers can change m_rect. Both areas are
    // invalidated, and only after an accepted edit.
    const CRect old = m_rect;
    const BOOL bAccepted = CElementShapeOf::EditProperties(nSelect, nDocValue, pDoc);
    if (bAccepted && pDoc != nullptr) {
        pDoc->InvalidateRect(&old, TRUE, FALSE);
        pDoc->InvalidateRect(&m_rect, TRUE, FALSE);
    }
    return bAccepted;
}

const DrawObjCommand* CPolylineShape::GetCommandTable() const {
    return kFigureCommands;
}

// ---- Polygon ------------------------------------------------------------------------------

CPolygonShape::CPolygonShape(CGraphicElement* pElement, CBlockElement* pWrapper, int nColor) {
    m_pElement = pElement;
    // Reload leaves a polygon's points alone, so they are fetched once here, and before it,
    // because its RecalcRect needs them for the bounds.
    m_points = ElementPoints(pElement);
    Reload();
    m_nColor = ShapeColor(nColor, kColorElementShape);
    Bind(this, pElement, pWrapper);
}

CPolygonShape::CPolygonShape(CGraphicElement* pElement, int nColor)
    : CPolygonShape(pElement, nullptr, nColor) {}

CPolygonShape::CPolygonShape(CPoint first, int nColor, int nWidth, int nPenStyle, int nBrushStyle, int nHatch)
    : CElementShapeOf(first, ShapeColor(nColor, kColorElementShape), nWidth, nPenStyle, nBrushStyle, nHatch) {
}

void CPolygonShape::TakeStyleFromElement() {
    m_nPenStyle = StyleValue(m_pElement, kPenStyle);
    m_nWidth = StyleValue(m_pElement, kWidthClass);
    m_nBrushStyle = StyleValue(m_pElement, kBrushStyle);
    m_nHatch = StyleValue(m_pElement, kHatch);
}

// The points are not reloaded: the shape keeps its own.
int CPolygonShape::Reload() {
    if (m_pElement == nullptr)
        return 0;
    TakeStyleFromElement();
    m_nColor = WrapperColor(kColorElementShape, m_nColor);
    RecalcRect();
    return 1;
}

int CPolygonShape::WriteBack() {
    if (m_pWrapper == nullptr)
        return 1;
    CBlockElement* w = m_pWrapper;
    // The steps run from left to right: frame, position, pen style, width, brush style, hatch. The
    // first failure returns 0 before the point list is cleared.
    if (!WriteListFrame(*this) || !Step([&](CStatus& s) { w->SetField(s, 3, m_nBrushStyle); }) ||
        !Step([&](CStatus& s) { w->SetField(s, 4, m_nHatch); }))
        return 0;
    WritePoints(m_pElement, m_points, CPoint(0, 0));
    return 1;
}

void CPolygonShape::CreateElement(CBoxGroupShape* pOwner) {
    CreateIn(pOwner, [&](CDrawing& drawing, CStatus& status) {
        return drawing.AddElement44(status, ClampPenStyle(m_nPenStyle), ClampWidthClass(m_nWidth),
                                    ClampBrushStyle(m_nBrushStyle), ClampHatch(m_nHatch));
    });
    WritePosition(pOwner);
}

void CPolygonShape::WritePosition(CBoxGroupShape* pOwner) {
    if (CreatedFirst(pOwner))
        return;
    WritePoints(m_pElement, m_points, BodyOrigin(pOwner));
}

const DrawObjCommand* CPolygonShape::GetCommandTable() const {
    return kFigureCommands;
}

// ---- Makers -------------------------------------------------------------------------------

CDrawObj* MakeBlockElementShape(CBlockElement* pWrapper) {
    // A null wrapper, a block that is not a graphic element and a kind outside the switch all give
    // null, so callers must expect it.
    auto* pBlock = pWrapper != nullptr ? dynamic_cast<CGraphicElement*>(pWrapper->GetBlock()) : nullptr;
    if (pBlock == nullptr)
        return nullptr;
    const int nColor = pWrapper->GetDisplayByte();
    switch (pWrapper->Kind()) {
    case 55:
        return new CRectShape(pBlock, pWrapper, nColor);
    case 56:
        return new CLineShape(pBlock, pWrapper, nColor);
    case 57:
        return new CArcShape(pBlock, pWrapper, nColor);
    case 58:
        return new CEllipseShape(pBlock, pWrapper, nColor);
    case 59:
        return new CPolygonShape(pBlock, pWrapper, nColor);
    case 60:
        return new CPolylineShape(pBlock, pWrapper, nColor);
    // Text gets no colour argument, because its constructor reads the wrapper's display byte
    // itself.
    case 61:
        return new CTextShape(pBlock, pWrapper);
    default:
        return nullptr;
    }
}

// Makes shapes without a wrapper, for graphics inside a symbol or similar. The switch goes by the
// element's own kind, not the wrapper's, and the colour has to come from the caller.
CDrawObj* MakeGraphicElementShape(CGraphicElement* pElement, int nColor, CPoint offset) {
    if (pElement == nullptr)
        return nullptr;
    CDrawObj* pShape = nullptr;
    switch (pElement->Kind()) {
    case WD_KIND_GRAPHIC40:
        pShape = new CRectShape(pElement, nColor);
        break;
    case WD_KIND_GRAPHIC41:
        pShape = new CLineShape(pElement, nColor);
        break;
    case WD_KIND_GRAPHIC42:
        pShape = new CArcShape(pElement, nColor);
        break;
    case WD_KIND_GRAPHIC43:
        pShape = new CEllipseShape(pElement, nColor);
        break;
    case WD_KIND_POLYGON:
        pShape = new CPolygonShape(pElement, nColor);
        break;
    // The polyline's constructor applies the offset itself, so this returns directly; going on to
    // the MoveBy below would shift it twice.
    case WD_KIND_POLYLINE_GRAPHIC:
        return new CPolylineShape(pElement, nColor, offset);
    case WD_KIND_TEXT_GRAPHIC:
        pShape = new CTextShape(pElement, nColor);
        break;
    default:
        return nullptr;
    }
    // FALSE keeps the move within the shape; the element's coordinates stay as they are.
    if (offset != CPoint(0, 0))
        pShape->MoveBy(offset, FALSE);
    return pShape;
}

namespace {

// An object that is not a block element casts to null, which MakeBlockElementShape answers with
// null.
CDrawObj* MakeSheetGraphicShape(CModelObject* pElement, const CShapeMakeContext&) {
    return MakeBlockElementShape(dynamic_cast<CBlockElement*>(pElement));
}

} // namespace

// The range 55 to 61, both ends included, has to match the cases in MakeBlockElementShape: a kind
// handled there but not registered here gets no maker from this function.
void RegisterElementShapeMakers() {
    for (int nKind = 55; nKind <= 61; ++nKind)
        CShapeMakerTable::Set(nKind, MakeSheetGraphicShape);
}
