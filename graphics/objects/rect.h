// The closed figures whose geometry is their bounding rectangle (CDrawRectObj, CDrawEllipse),
// drawn with a pen and, unless hollow (brush style 1), filled; and CDrawFilledArea, a flood fill
// from a seed point (the rectangle's top-left corner, zero size) up to a boundary colour.
#pragma once

#include "graphics/objects/draw_obj.h"

// The fields and record the rectangle and the ellipse share (both are CDrawObj classes to the
// run-time class system).
class CDrawBoxFigure : public CDrawObj {
public:
    CDrawBoxFigure() = default;
    CDrawBoxFigure(CPoint corner, CPoint opposite, int nColor, int nWidth, int nPenStyle, int nBrushStyle,
                   int nHatch);

    int m_nWidth = 0;
    int m_nPenStyle = 0;
    int m_nBrushStyle = 0;
    int m_nHatch = 0;

    BOOL IsFilled() const { return m_nBrushStyle != BS_NULL; }

    void Serialize(CArchive& ar) override;
    void CopyFrom(const CDrawObj* pSource) override;
};

class CDrawRectObj : public CDrawBoxFigure {
    DECLARE_SERIAL(CDrawRectObj)
public:
    using CDrawBoxFigure::CDrawBoxFigure;

    int HitTestHandle(CPoint& point, int nZoom) override;
    int Draw(CDC* pDC, CGdiCache* pCache, int nZoom) override;
    int GetType() const override;
};

class CDrawEllipse : public CDrawBoxFigure {
    DECLARE_SERIAL(CDrawEllipse)
public:
    using CDrawBoxFigure::CDrawBoxFigure;

    int HitTestHandle(CPoint& point, int nZoom) override;
    BOOL HitTest(CPoint point) override;
    int Draw(CDC* pDC, CGdiCache* pCache, int nZoom) override;
    int GetType() const override;
};

class CDrawFilledArea : public CDrawObj {
    DECLARE_SERIAL(CDrawFilledArea)
public:
    CDrawFilledArea() = default;
    CDrawFilledArea(CPoint seed, int nColor, int nBoundaryColor, int nBrushStyle, int nHatch);

    int m_nBoundaryColor = 40;
    int m_nBrushStyle = 0;
    int m_nHatch = 128;

    void Serialize(CArchive& ar) override;
    void CopyFrom(const CDrawObj* pSource) override;
    int HitTestHandle(CPoint& point, int nZoom) override;
    // The seed point inside the rectangle counts, whole or not.
    BOOL IntersectsRect(const CRect& rect, BOOL bWholly) override;
    int Draw(CDC* pDC, CGdiCache* pCache, int nZoom) override;
    // A flood fill has no rubber-band form.
    int DrawXor(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pOffset) override;
    BOOL IsHandleValid(int nHandle) const override;
    int GetType() const override;
};
