// CRulerWnd: a zone ruler of a sheet view, along the top (horizontal) or the left (vertical) edge:
// the labels of the sheet's reference zones at the middle of each zone, a line at every zone
// boundary and, at the middle of an even count when the page asks for it, a centre marker. The
// marks come from the sheet's geometry, the view's zoom and its scroll position.
#pragma once

#include "platform/afx/windows/wnd.h"
#include "platform/win/gdi_types.h"

#include <vector>

class CDrawingPage;
class CSheetView;

// What the rulers and the printed zone bands read of a sheet.
struct ZoneGeometry {
    CSize page{0, 0};     // document units
    int hMargin = 0;      // left and right, document units
    int vMargin = 0;      // top and bottom
    int pageUnits = 100;  // measure units per ten document units
    BOOL bMetric = FALSE; // measure units are thousandths of a millimetre
    int columns = 0;      // zone columns and rows
    int rows = 0;
    BOOL bColumnLetters = TRUE;
    BOOL bColumnsAscending = TRUE;
    BOOL bRowLetters = TRUE;
    BOOL bRowsAscending = TRUE;
    BOOL bMiddle = FALSE; // the middle zone boundary carries a centre marker
    LOGFONT style{};      // the zone text style

    // The drawing area in document units.
    CSize Area() const { return CSize(page.cx - 2 * hMargin, page.cy - 2 * vMargin); }
    // A margin in ruler pixels (0 while the sheet frame is hidden).
    int Band(int nMargin, BOOL bFrameShown) const;
};

ZoneGeometry ZoneGeometryOf(CDrawingPage* pPage, CSize page);

class CRulerWnd : public CWnd {
    DECLARE_DYNAMIC(CRulerWnd)
public:
    static constexpr int kThickness = 16;
    // The label font's height relative to the band, and the centre marker's half base to its height.
    static constexpr double kFontFactor = 0.6;
    static constexpr double kMarkerFactor = 0.6;

    // One mark of a ruler, in its client coordinates along its axis.
    struct Mark {
        enum Kind { Label, Line, Marker } kind;
        int pos; // x for the horizontal ruler, y for the vertical one
        CString text;
    };

    CRulerWnd(CSheetView* pView, int nOrientation);

    BOOL Create(CWnd* pParent, const CRect& rect);
    int GetOrientation() const { return m_nOrientation; }
    CSheetView* GetView() const { return m_pView; }

    // The marks of an axis of the geometry at a zoom and a scroll position; the horizontal ruler's
    // positions start after the vertical ruler (nOffset). Nothing without columns or rows.
    static std::vector<Mark> ComputeMarks(const ZoneGeometry& geometry, int nOrientation, int nZoom,
                                          int nScroll, int nOffset);
    // The label of zone i of an axis (letters A..Z, AA.., or numbers from 1).
    static CString ZoneLabel(int nIndex, int nCount, BOOL bLetters, BOOL bAscending);
    // A filled triangle whose tip is at the point; nDirection 0 up (points down), 1 down, 2 right,
    // 3 left (points right).
    static void DrawCentreMarker(CDC* pDC, CPoint tip, int nSize, int nDirection, int nColor);

    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);

    DECLARE_MESSAGE_MAP()

private:
    CSheetView* m_pView;
    int m_nOrientation; // 0 horizontal (above the sheet), 1 vertical (at its left)
};
