// CDrawObj: the root of the retained-mode graphic object model (figures, groups, link objects,
// bitmaps, texts and the shapes above them), with the free geometry and percent-scaling helpers
// that views, tools and shapes share. Coordinates are document units, y downwards; a rectangle
// whose four values are 0 is empty. Drawing takes the zoom as a percentage.
#pragma once

#include "platform/afx/collections/position.h"
#include "platform/afx/core/geometry.h"
#include "platform/afx/core/object.h"
#include "platform/afx/gdi/dc.h"

class CArchive;
class CDrawObjDocument;
class CGdiCache;
class CLinkedObjList;

// Type codes (the drawing tools' command ids).
constexpr int kTypeLine = 2131;
constexpr int kTypeArc = 2132;
constexpr int kTypePolyline = 2133; // also the link object's
constexpr int kTypeRect = 2134;
constexpr int kTypeEllipse = 2136;
constexpr int kTypeText = 2137;
constexpr int kTypePolygon = 2138;
constexpr int kTypeGroup = 2139;
constexpr int kTypeBitmap = 2141;
constexpr int kTypeDrawObj = 2142;
constexpr int kTypeTextBlock = 2145;
constexpr int kTypeFilledArea = 65535;

// Handle codes: 0 miss, 1 inside off the figure, 2 on the figure, 3..6 corners (top-left,
// top-right, bottom-left, bottom-right), 8 and 9 line ends, 10..13 rectangle edges (left, top,
// right, bottom); negative codes are vertices and segments.
constexpr int kHitNone = 0;
constexpr int kHitInside = 1;
constexpr int kHitFigure = 2;
constexpr int kHandleTopLeft = 3;
constexpr int kHandleTopRight = 4;
constexpr int kHandleBottomLeft = 5;
constexpr int kHandleBottomRight = 6;
constexpr int kHandleStart = 8;
constexpr int kHandleEnd = 9;
constexpr int kEdgeLeft = 10;
constexpr int kEdgeTop = 11;
constexpr int kEdgeRight = 12;
constexpr int kEdgeBottom = 13;

// A context-menu entry {command id, string id}; a table ends with command id 0.
struct DrawObjCommand {
    int32_t nCommand;
    int32_t nString;
};

class CDrawObj : public CObject {
    DECLARE_SERIAL(CDrawObj)
public:
    CDrawObj();
    explicit CDrawObj(int nColor);
    ~CDrawObj() override;

    CRect m_rect;
    int m_nId;
    int m_nColor = 40;
    int m_nSelect = 0;
    BOOL m_bVisible = TRUE;

    static int s_nLastId;

    void Serialize(CArchive& ar) override;

    virtual CDrawObj* CloneOffset(CPoint offset, int nReserved);
    virtual void CopyFrom(const CDrawObj* pSource);
    virtual void Open(CObject* pView);
    virtual BOOL CanOpen() const;
    virtual BOOL EditProperties(int nSelect, int nDocValue, CDrawObjDocument* pDoc);
    virtual BOOL WantsSelectionNotice(int nSelect, CDrawObjDocument* pDoc);
    virtual BOOL Accepts(int nCommand) const;
    virtual BOOL IsGridAligned() const;
    virtual BOOL HitTest(CPoint point);
    // Left and top inclusive, right and bottom exclusive, the rectangle grown by the tolerance.
    virtual BOOL HitTestRect(CPoint point, int nTolerance) const;
    // A vertex hit may move the point onto the vertex, so that a drag starts exactly on it.
    virtual int HitTestHandle(CPoint& point, int nZoom);
    virtual BOOL IntersectsRect(const CRect& rect, BOOL bWholly);
    virtual int SetSelection(int nSelect, CDrawObjDocument* pDoc);
    virtual BOOL SelectInRect(const CRect& rect, CDrawObjDocument* pDoc);
    virtual int SetSelectionQuiet(int nSelect, CDrawObjDocument* pDoc);
    virtual int ClearSelection();
    // The write-back flag tells shapes to write their new geometry into the database.
    virtual int MoveBy(CPoint offset, BOOL bWriteBack = TRUE);
    virtual int MoveTo(CPoint point);
    virtual int Scale(int nXPercent, int nYPercent, CPoint center);
    // The link object takes a list of handles to move together in pHandles.
    virtual int SetRectFromHandle(int nHandle, CPoint delta, const CPoint* pSecondDelta, int nMode,
                                  BOOL bWriteBack, const CLinkedObjList* pHandles = nullptr);
    virtual int Rotate(int nAngle, CPoint center, BOOL bNormalize, int nReserved, BOOL bWriteBack);
    virtual int Mirror(BOOL bHorizontal, BOOL bVertical, CPoint center, BOOL bNormalize, int nReserved,
                       BOOL bWriteBack);
    virtual int Draw(CDC* pDC, CGdiCache* pCache, int nZoom);
    virtual int DrawMarks(CDC* pDC, CGdiCache* pCache, int nZoom);
    // Exclusive-or drawing in the cache's white mode: the same call draws and erases.
    virtual int DrawXor(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pOffset);
    virtual int DrawMoveFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pOffset);
    virtual int DrawHandles(CDC* pDC, CGdiCache* pCache, int nZoom);
    virtual CDrawObj* FindPart(int nSelect);
    virtual POSITION GetFirstChild() const;
    virtual CDrawObj* GetNextChild(POSITION& rPosition) const;
    virtual BOOL IsHandleValid(int nHandle) const;
    virtual BOOL CanMove() const;
    virtual BOOL CanDuplicate() const;
    virtual BOOL CanRotate() const;
    virtual BOOL CanMirror() const;
    virtual BOOL CanGroup() const;
    virtual BOOL GetAnchorPoint(int nHandle, CPoint* pPoint) const;
    virtual BOOL GetHandlePoint(int nHandle, CPoint* pPoint) const;
    // Draws the object as a handle drag would leave it, in XOR, and puts it back.
    virtual int DrawResizeFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, int nHandle, CPoint delta,
                                   const CPoint* pSecondDelta, int nMode);
    virtual int GetType() const;
    virtual const DrawObjCommand* GetCommandTable() const;
    virtual void GetInvalidRect(CRect* pRect) const;
    virtual int GetDefaultColor() const;
    virtual void SetColor(int nColor);
    virtual void SerializeObject(CArchive& ar);
    virtual void Notify(int nValue);
    // The two texts the status bar shows beside the zoom while the object is the one reported;
    // empty for a plain graphic.
    virtual void GetStatusTexts(CString& rFirst, CString& rSecond) const;

    int Scale(int nPercent, CPoint center) { return Scale(nPercent, nPercent, center); }
    POSITION FindChildPosition(const CDrawObj* pChild) const;

protected:
    // The hit tolerance at a zoom, in document units.
    static int Tolerance(int nZoom);
    // The base corner test: 3..6, else 1 inside the tolerance-grown rectangle, else 0.
    int HitTestCorners(CPoint point, int nZoom) const;
};

// Registers the thirteen archivable classes of the draw-object family in their order. The
// program, its tests and the fuzz targets call it once at start-up.
void RegisterDrawObjClasses();

// ---- Percent scaling: value x percent / 100 in integers (the fraction dropped) ----------

int ScalePercent(int nValue, int nPercent);
int UnscalePercent(int nValue, int nPercent);
void ScaleRectPercent(CRect& rect, int nPercent);
void UnscaleRectPercent(CRect& rect, int nPercent);
void ScalePointPercent(CPoint& point, int nPercent);
void UnscalePointPercent(CPoint& point, int nPercent);
void ScaleSizePercent(CSize& size, int nPercent);
void UnscaleSizePercent(CSize& size, int nPercent);

// ---- Geometry ---------------------------------------------------------------------------

// Quarter turns (90, 180, 270 and their negatives), counter-clockwise on the screen; other angles
// leave the point unchanged.
void RotatePoint(CPoint& point, int nAngle, CPoint center);
void RotateRect(CRect& rect, int nAngle, CPoint center, BOOL bNormalize);
void MirrorPoint(CPoint& point, BOOL bHorizontal, BOOL bVertical, CPoint center);
void MirrorRect(CRect& rect, BOOL bHorizontal, BOOL bVertical, CPoint center, BOOL bNormalize);
void ScalePointAbout(CPoint& point, int nXPercent, int nYPercent, CPoint center);
void ScaleRectAbout(CRect& rect, int nXPercent, int nYPercent, CPoint center);
void NormalizeBounds(CRect& rect);
// An empty other adds nothing; an empty target becomes a copy of the (normalised) other.
void UnionRectNonEmpty(CRect& target, CRect& other);
// An empty rectangle becomes the point; else it grows to hold it.
void ExtendRectToPoint(CRect& rect, CPoint point);
void ExtendRect(CRect& rect, CPoint point);
void UnionRectRaw(CRect& target, const CRect& other);
BOOL IsRectZero(const RECT& rect);
BOOL IsPointZero(POINT point);
// Whole degrees 0..359, counter-clockwise on the screen.
int AngleOf(CPoint from, CPoint to);
BOOL PointsNearlyEqual(CPoint a, CPoint b);
// Within 4 units of the segment (5 for axis-parallel ones), independent of the zoom.
BOOL PointNearSegment(CPoint start, CPoint end, CPoint point);
BOOL SegmentIntersectsRect(CPoint start, CPoint end, const CRect& rect);
// Left and top inclusive, right and bottom exclusive.
BOOL RectContains(const CRect& rect, CPoint point);

// ---- Handles ----------------------------------------------------------------------------

void DrawHandleSquare(CDC* pDC, CGdiCache* pCache, int nZoom, CPoint point, BOOL bFilled);
void DrawHandlePair(CDC* pDC, CGdiCache* pCache, int nZoom, CPoint first, CPoint second, BOOL bFilled);
void DrawCornerHandles(CDC* pDC, CGdiCache* pCache, int nZoom, const CRect& rect, BOOL bFilled);

// ---- The drawing rule of the figures ----------------------------------------------------

// A printing DC whose attribute DC has at most two colours.
BOOL IsMonoPrinter(CDC* pDC);
// A printing DC on a plotter.
BOOL IsPlotter(CDC* pDC);
// Whether the object draws as selected: it is, and the DC is no printer's (paper shows each
// object in its own colour, with no selection marks).
BOOL DrawsSelected(CDC* pDC, const CDrawObj& obj);
// 40 on a monochrome printer, else 251 for an object that draws as selected, else its own colour.
int DrawColorIndex(CDC* pDC, const CDrawObj& obj);
// The zoom-scaled pen for printers (not plotters) and below 100 % (or for a wide line, when
// bWide); else the plain one. Keeps the printing flag as the keep-colour flag.
CPen* GetDrawPen(CDC* pDC, CGdiCache* pCache, int nZoom, int nColor, int nWidth, int nPenStyle, BOOL bWide);

// Selects an object for a scope and puts the previous one back; selects nothing for null.
class CSelectScope {
public:
    CSelectScope(CDC* pDC, CGdiObject* pObject) : m_pDC(pDC) {
        if (pObject != nullptr)
            m_hOld = pDC->SelectObject(pObject->m_hObject);
    }
    ~CSelectScope() {
        if (m_hOld != nullptr)
            m_pDC->SelectObject(m_hOld);
    }
    CSelectScope(const CSelectScope&) = delete;
    CSelectScope& operator=(const CSelectScope&) = delete;

private:
    CDC* m_pDC;
    HGDIOBJ m_hOld = nullptr;
};

// Sets the background mode for a scope.
class CBkModeScope {
public:
    CBkModeScope(CDC* pDC, int nMode) : m_pDC(pDC), m_nOld(pDC->SetBkMode(nMode)) {}
    ~CBkModeScope() { m_pDC->SetBkMode(m_nOld); }
    CBkModeScope(const CBkModeScope&) = delete;
    CBkModeScope& operator=(const CBkModeScope&) = delete;

private:
    CDC* m_pDC;
    int m_nOld;
};

// Sets the drawing mode for a scope.
class CRop2Scope {
public:
    CRop2Scope(CDC* pDC, int nMode) : m_pDC(pDC), m_nOld(pDC->SetROP2(nMode)) {}
    ~CRop2Scope() { m_pDC->SetROP2(m_nOld); }
    CRop2Scope(const CRop2Scope&) = delete;
    CRop2Scope& operator=(const CRop2Scope&) = delete;

private:
    CDC* m_pDC;
    int m_nOld;
};

// Archives hold 16-bit words for the small fields; they read back zero-extended.
void StoreWord(CArchive& ar, int nValue);
int LoadWord(CArchive& ar);
void StorePoint(CArchive& ar, CPoint point);
CPoint LoadPoint(CArchive& ar);
void StoreRect(CArchive& ar, const CRect& rect);
CRect LoadRect(CArchive& ar);
// One field of a record that is written and read in the same order: stored while the archive
// stores, else loaded into the field.
void ArchiveWord(CArchive& ar, int& nValue);
void ArchivePoint(CArchive& ar, CPoint& point);
void ArchiveRect(CArchive& ar, CRect& rect);
