// CDrawLine, the straight segment (also the link object's segments and a text block's overbars),
// and CDrawArc, the circular arc running counter-clockwise on the screen from its start point to
// its end point. Both draw with a pen only.
#pragma once

#include "graphics/objects/draw_obj.h"

class CDrawLine : public CDrawObj {
    DECLARE_SERIAL(CDrawLine)
public:
    CDrawLine();
    CDrawLine(CPoint start, CPoint end, int nColor, int nWidth, int nPenStyle);

    CPoint m_ptStart;
    CPoint m_ptEnd;
    int m_nWidth = 0;
    int m_nPenStyle = 0;

    // The bounds become the normalised rectangle of the two points.
    void RecalcRect();

    void Serialize(CArchive& ar) override;
    int Draw(CDC* pDC, CGdiCache* pCache, int nZoom) override;
    int DrawHandles(CDC* pDC, CGdiCache* pCache, int nZoom) override;
    BOOL IsHandleValid(int nHandle) const override;
    int DrawResizeFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, int nHandle, CPoint delta,
                           const CPoint* pSecondDelta, int nMode) override;
    int DrawXor(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pOffset) override;
    void CopyFrom(const CDrawObj* pSource) override;
    CDrawObj* CloneOffset(CPoint offset, int nReserved) override;
    BOOL HitTest(CPoint point) override;
    BOOL IntersectsRect(const CRect& rect, BOOL bWholly) override;
    int HitTestHandle(CPoint& point, int nZoom) override;
    BOOL GetAnchorPoint(int nHandle, CPoint* pPoint) const override;
    BOOL GetHandlePoint(int nHandle, CPoint* pPoint) const override;
    int MoveBy(CPoint offset, BOOL bWriteBack = TRUE) override;
    int Scale(int nXPercent, int nYPercent, CPoint center) override;
    using CDrawObj::Scale;
    int SetRectFromHandle(int nHandle, CPoint delta, const CPoint* pSecondDelta, int nMode, BOOL bWriteBack,
                          const CLinkedObjList* pHandles = nullptr) override;
    int Rotate(int nAngle, CPoint center, BOOL bNormalize, int nReserved, BOOL bWriteBack) override;
    int Mirror(BOOL bHorizontal, BOOL bVertical, CPoint center, BOOL bNormalize, int nReserved,
               BOOL bWriteBack) override;
    int GetType() const override;

    // For consecutive segments of a link object: the other segment is a point, this one
    // reversed, or doubles back over this one along the same axis.
    virtual BOOL FoldsBackOver(const CDrawLine* pOther) const;
    virtual BOOL IsAxisParallel() const;
    virtual BOOL IsSteep() const;
    virtual BOOL IsFlat() const;
};

class CDrawArc : public CDrawObj {
    DECLARE_SERIAL(CDrawArc)
public:
    CDrawArc();
    CDrawArc(const CRect& circle, CPoint start, CPoint end, int nColor, int nWidth, int nPenStyle);
    CDrawArc(CPoint center, int nRadius, CPoint start, CPoint end, int nColor, int nWidth, int nPenStyle);

    CRect m_rectCircle; // the square around the full circle
    CPoint m_ptStart;
    CPoint m_ptEnd;
    int m_nWidth = 0;
    int m_nPenStyle = 0;

    void GetCenter(CPoint* pCenter) const;
    // The bounds: both ends and every axis extreme of the circle that the arc passes.
    void RecalcRect();

    void Serialize(CArchive& ar) override;
    int Draw(CDC* pDC, CGdiCache* pCache, int nZoom) override;
    int DrawHandles(CDC* pDC, CGdiCache* pCache, int nZoom) override;
    BOOL IsHandleValid(int nHandle) const override;
    int DrawResizeFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, int nHandle, CPoint delta,
                           const CPoint* pSecondDelta, int nMode) override;
    CDrawObj* CloneOffset(CPoint offset, int nReserved) override;
    int MoveBy(CPoint offset, BOOL bWriteBack = TRUE) override;
    int Scale(int nXPercent, int nYPercent, CPoint center) override;
    using CDrawObj::Scale;
    int Rotate(int nAngle, CPoint center, BOOL bNormalize, int nReserved, BOOL bWriteBack) override;
    int Mirror(BOOL bHorizontal, BOOL bVertical, CPoint center, BOOL bNormalize, int nReserved,
               BOOL bWriteBack) override;
    // The dragged end moves by delta, the other by the second delta; the circle keeps its centre
    // and takes the dragged end's distance as its radius.
    int SetRectFromHandle(int nHandle, CPoint delta, const CPoint* pSecondDelta, int nMode, BOOL bWriteBack,
                          const CLinkedObjList* pHandles = nullptr) override;
    int HitTestHandle(CPoint& point, int nZoom) override;
    BOOL GetAnchorPoint(int nHandle, CPoint* pPoint) const override;
    BOOL GetHandlePoint(int nHandle, CPoint* pPoint) const override;
    void CopyFrom(const CDrawObj* pSource) override;
    int GetType() const override;

private:
    int Radius() const { return (m_rectCircle.right - m_rectCircle.left) / 2; }
};
