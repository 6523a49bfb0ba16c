// CZoneFrame: the drawing border of a sheet. An outer and an inner rectangle inset from the page
// edges by two margins, the band between them cut into columns and rows, each zone labelled at
// both ends of the band. Not bound to the database: the frame is placed by its margins alone and
// refits itself to the page whenever they change.
//
// Zone labels are those of the rulers (FormatZoneLabel): letters A to Z, then AA, AB, ..., or
// numbers from 1; counted from the left (top) edge when ascending, from the far edge otherwise.
//
// Handle codes: 0 outside, 1 inside the inner rectangle, 2 in the band; 3..6 the inner corners
// (top-left, top-right, bottom-left, bottom-right), 10..13 the inner ends of the row and column
// division lines (left, top, right, bottom); the same codes negated for the outer rectangle.
#pragma once

#include "graphics/objects/draw_obj.h"
#include "platform/win/gdi_types.h"

constexpr int kTypeZoneFrame = 4675;

// What the frame asks of its sheet document.
class CZoneFrameSheet {
public:
    // The page size in sheet units.
    virtual CSize GetPageSize() = 0;
    // Whether the frame shows when printing, resp. on the screen.
    virtual BOOL IsZoneFrameShown(BOOL bPrinting) = 0;

protected:
    ~CZoneFrameSheet() = default;
};

// A pen of the frame: a width class and a pen style code of the GDI cache.
struct CZonePen {
    int nWidth = 0;
    int nStyle = 0;
};

// The values the frame dialog edits: colours as colours, pen widths as device widths, and the
// four label choices as 0 for letters / ascending, 1 otherwise.
struct CZoneFrameDlgData {
    LOGFONT labelFont{};
    COLORREF labelColor = 0;
    COLORREF lineColor = 0;
    CPoint outerMargin;
    BOOL bOuterShown = FALSE;
    CPoint innerMargin;
    BOOL bInnerShown = FALSE;
    CZonePen outerPen, innerPen, columnPen, rowPen;
    BOOL bColumnLines = FALSE;
    BOOL bRowLines = FALSE;
    int nColumns = 0;
    int nRows = 0;
    int nColumnLetters = 0;
    int nColumnsAscending = 0;
    int nRowLetters = 0;
    int nRowsAscending = 0;
};

// The zone index a label names on an axis of nCount zones, or -1: the reverse of
// FormatZoneLabel. One letter is its code - 65, two letters second + first * 26 - 1729, and
// longer runs go on in the same base 26 without a zero digit.
int ParseZoneLabel(const CString& label, int nCount, BOOL bLetters, BOOL bAscending);

// The frame dialog (template 4052) of the front end; TRUE on OK, with the edited values.
using ZoneFrameDialogProc = BOOL (*)(CZoneFrameDlgData& data);
// Installs the dialog (null: none, and the frame's edit answers 0); answers the one it replaces.
ZoneFrameDialogProc SetZoneFrameDialog(ZoneFrameDialogProc pfnDialog);

class CZoneFrame : public CDrawObj {
    DECLARE_SERIAL(CZoneFrame)
public:
    CZoneFrame() = default;
    CZoneFrame(CZoneFrameSheet* pSheet, const LOGFONT& labelFont, int nLineColor, int nLabelColor,
               CPoint outerMargin, BOOL bOuterShown, CPoint innerMargin, BOOL bInnerShown, CZonePen outerPen,
               CZonePen innerPen, CZonePen columnPen, BOOL bColumnLines, BOOL bRowLines, CZonePen rowPen,
               int nColumns, BOOL bColumnLetters, BOOL bColumnsAscending, int nRows, BOOL bRowLetters,
               BOOL bRowsAscending);
    // The frame command's defaults for a page: outer margin 0 (hidden), inner 50 (shown), lines
    // shown, a zone every 200 units, columns lettered ascending, rows numbered descending.
    static CZoneFrame* CreateDefault(CZoneFrameSheet* pSheet, const LOGFONT& labelFont, int nColor,
                                     CZonePen pen);

    CZoneFrameSheet* m_pSheet = nullptr;
    LOGFONT m_labelFont{};
    CPoint m_outerMargin;
    CPoint m_innerMargin;
    int m_nLabelColor = 40;
    CZonePen m_outerPen, m_innerPen, m_columnPen, m_rowPen;
    int m_nColumns = 0;
    int m_nRows = 0;
    BOOL m_bOuterShown = FALSE;
    BOOL m_bInnerShown = TRUE;
    BOOL m_bColumnLetters = TRUE;
    BOOL m_bColumnsAscending = TRUE;
    BOOL m_bColumnLines = TRUE;
    BOOL m_bRowLetters = FALSE;
    BOOL m_bRowsAscending = FALSE;
    BOOL m_bRowLines = TRUE;

    // The rectangle becomes the outer rectangle for the current page size.
    void FitToPage();
    // (margin.x, margin.y, W - margin.x, H - margin.y).
    void GetFrameRect(CPoint margin, CRect& rect) const;
    CRect GetOuterRect() const;
    CRect GetInnerRect() const;
    // The label of a column (row) by its index from the left (top) edge.
    CString GetColumnLabel(int nColumn) const;
    CString GetRowLabel(int nRow) const;
    // 1 and the centre of the zone the two labels name; 0, the point untouched, when either
    // label names no zone of the frame.
    int GetZoneCentre(const CString& column, const CString& row, CPoint& point) const;
    // 1 and the labels of the zone holding the point; 0 when the point is not inside the inner
    // rectangle.
    int FindZone(CPoint point, CString& column, CString& row) const;
    // The point of a handle: 3..6 the corners, 10 and 12 an x, 11 and 13 a y (the other
    // coordinate 0); negative codes the outer rectangle. 0 for any other code.
    int GetHandlePoint(int nHandle, CPoint& point) const;
    // Dragging a handle by the delta moves the margin it belongs to (both sides at once).
    int MoveHandle(int nHandle, CPoint delta);

    void Serialize(CArchive& ar) override;
    void CopyFrom(const CDrawObj* pSource) override;
    int Draw(CDC* pDC, CGdiCache* pCache, int nZoom) override;
    int DrawHandles(CDC* pDC, CGdiCache* pCache, int nZoom) override;
    int HitTestHandle(CPoint& point, int nZoom) override;
    BOOL GetHandlePoint(int nHandle, CPoint* pPoint) const override;
    int SetRectFromHandle(int nHandle, CPoint delta, const CPoint* pSecondDelta, int nMode, BOOL bWriteBack,
                          const CLinkedObjList* pHandles = nullptr) override;
    BOOL IsHandleValid(int nHandle) const override;
    int DrawResizeFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, int nHandle, CPoint delta,
                           const CPoint* pSecondDelta, int nMode) override;
    BOOL EditProperties(int nSelect, int nDocValue, CDrawObjDocument* pDoc) override;
    BOOL WantsSelectionNotice(int nSelect, CDrawObjDocument* pDoc) override;
    // The frame stays where the page puts it.
    BOOL CanDuplicate() const override;
    int GetType() const override;

    // The frame's values for its dialog, and back.
    void FillDialogData(CGdiCache* pCache, CZoneFrameDlgData& data) const;
    void TakeDialogData(CGdiCache* pCache, const CZoneFrameDlgData& data);

private:
    CSize PageSize() const;
    // x of column division i (0..n) of the inner rectangle r, y of row division i.
    int ColumnEdge(const CRect& r, int i) const;
    int RowEdge(const CRect& r, int i) const;
    // The handle of the rectangle near the point (codes positive; the caller negates them for
    // the outer one), 0 when none.
    int HitRectHandles(const CRect& rect, BOOL bShown, CPoint point) const;
    void DrawLabels(CDC* pDC, CGdiCache* pCache, int nZoom, const CRect& r1, const CRect& r2, int nColor);
};
