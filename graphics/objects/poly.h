// CDrawPolyline, an open chain of points, and CDrawPolygon, which closes and fills it. Vertex i
// has the handle code -(i + 1); segment k (vertex k to k + 1) has -(n + 1 + k).
#pragma once

#include "graphics/objects/draw_obj.h"

#include <vector>

class CDrawPolyline : public CDrawObj {
    DECLARE_SERIAL(CDrawPolyline)
public:
    CDrawPolyline() = default;
    CDrawPolyline(CPoint first, int nColor, int nWidth, int nPenStyle);

    std::vector<CPoint> m_points;
    int m_nWidth = 0;
    int m_nPenStyle = 0;

    virtual void AddPoint(CPoint point);
    void RecalcRect();
    int GetPointCount() const { return static_cast<int>(m_points.size()); }
    // The segment that starts at the vertex of handle h; FALSE when there is none.
    BOOL GetSegmentPoints(int nHandle, CPoint* pStart, CPoint* pEnd) const;

    void Serialize(CArchive& ar) override;
    void CopyFrom(const CDrawObj* pSource) override;
    CDrawObj* CloneOffset(CPoint offset, int nReserved) override;
    int MoveBy(CPoint offset, BOOL bWriteBack = TRUE) override;
    int Scale(int nXPercent, int nYPercent, CPoint center) override;
    using CDrawObj::Scale;
    int Rotate(int nAngle, CPoint center, BOOL bNormalize, int nReserved, BOOL bWriteBack) override;
    int Mirror(BOOL bHorizontal, BOOL bVertical, CPoint center, BOOL bNormalize, int nReserved,
               BOOL bWriteBack) override;
    int SetRectFromHandle(int nHandle, CPoint delta, const CPoint* pSecondDelta, int nMode, BOOL bWriteBack,
                          const CLinkedObjList* pHandles = nullptr) override;
    int Draw(CDC* pDC, CGdiCache* pCache, int nZoom) override;
    int DrawHandles(CDC* pDC, CGdiCache* pCache, int nZoom) override;
    BOOL IsHandleValid(int nHandle) const override;
    int DrawResizeFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, int nHandle, CPoint delta,
                           const CPoint* pSecondDelta, int nMode) override;
    int HitTestHandle(CPoint& point, int nZoom) override;
    BOOL GetAnchorPoint(int nHandle, CPoint* pPoint) const override;
    BOOL GetHandlePoint(int nHandle, CPoint* pPoint) const override;
    int GetType() const override;

protected:
    // The zoomed points, for one drawing call.
    std::vector<POINT> ZoomedPoints(int nZoom) const;
};

class CDrawPolygon : public CDrawPolyline {
    DECLARE_SERIAL(CDrawPolygon)
public:
    CDrawPolygon() = default;
    CDrawPolygon(CPoint first, int nColor, int nWidth, int nPenStyle, int nBrushStyle, int nHatch);

    int m_nBrushStyle = 0;
    int m_nHatch = 0;

    void Serialize(CArchive& ar) override;
    void CopyFrom(const CDrawObj* pSource) override;
    int HitTestHandle(CPoint& point, int nZoom) override;
    int Draw(CDC* pDC, CGdiCache* pCache, int nZoom) override;
    int GetType() const override;
};
