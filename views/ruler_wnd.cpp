/*
 * Draws the zone rulers beside a sheet and supplies the geometry they share with the printed zone
 * bands. ZoneGeometryOf turns a page's record into plain numbers, ComputeMarks turns those plus
 * zoom and scroll into labels, lines and markers along one axis, and OnPaint draws the marks.
 * ComputeMarks and DrawCentreMarker are static and keep no state, so the sheet view's printing
 * code calls them too, with its own offsets. A ruler stores just its view and its orientation, and
 * asks the view for geometry, zoom and scroll at each paint.
 */
#include "views/ruler_wnd.h"

#include "connect/page_nets.h"
#include "dbcore/drawings/page_record.h"
#include "documents/sheet/sheet_doc.h"
#include "elements/pages/drawing_page.h"
#include "graphics/cache/gdi_cache.h"
#include "graphics/host.h"
#include "graphics/objects/draw_obj.h"
#include "platform/afx/core/win_app.h"
#include "platform/afx/windows/window_dc.h"
#include "platform/afx/windows/wnd_message_map.h"
#include "views/sheet_view.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(CRulerWnd, CWnd)

BEGIN_MESSAGE_MAP(CRulerWnd, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

int ZoneGeometry::Band(int nMargin, BOOL bFrameShown) const {
    if (!bFrameShown)
        return 0;
    // The product is taken in 64 bits before the division, so a large margin cannot overflow. A
    // margin of 50 with pageUnits 100 gives 50 * 100 / 100 = 50 pixels; in a metric sheet
    // pageUnits 2540 gives the same 50.
    const int64_t divisor = bMetric ? 2540 : 100;
    return static_cast<int>(int64_t{nMargin} * pageUnits / divisor);
}

ZoneGeometry ZoneGeometryOf(CDrawingPage* pPage, CSize page) {
    ZoneGeometry g;
    g.page = page;
    // The style is filled in before the page is tested, so a result without a page still has a
    // text style. Its zero columns and rows are what callers read as "no zones".
    g.style = CPageNets::GetDefaultStyleRecord();
    if (!pPage)
        return g;
    CStatus status;
    const PageRecord& record = pPage->GetRecord();
    g.hMargin = pPage->GetHorizontalMargin(status);
    g.vMargin = pPage->GetVerticalMargin(status);
    g.pageUnits = static_cast<int>(record.unitLength);
    g.bMetric = record.metric != 0;
    g.columns = record.zoneColumns;
    g.rows = record.zoneRows;
    g.bColumnLetters = record.zoneColumnsLettered != 0;
    g.bColumnsAscending = record.zoneColumnsFromOrigin != 0;
    g.bRowLetters = record.zoneRowsLettered != 0;
    g.bRowsAscending = record.zoneRowsFromOrigin != 0;
    g.bMiddle = record.switch96 != 0;
    return g;
}

CRulerWnd::CRulerWnd(CSheetView* pView, int nOrientation) : m_pView(pView), m_nOrientation(nOrientation) {}

BOOL CRulerWnd::Create(CWnd* pParent, const CRect& rect) {
    static const char kClassName[] = "WiredrawZoneRuler";
    // The window class is looked up first because it is registered once per module, while a ruler
    // pair is made for each view.
    WNDCLASSA existing{};
    if (!::GetClassInfoA(AfxGetInstanceHandle(), kClassName, &existing)) {
        WNDCLASSA wc{};
        wc.style = CS_HREDRAW | CS_VREDRAW;
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.hInstance = AfxGetInstanceHandle();
        wc.hCursor = ::LoadCursor(nullptr, IDC_ARROW);
        wc.lpszClassName = kClassName;
        ::RegisterClassA(&wc);
    }
    return CWnd::Create(kClassName, "", WS_CHILD | WS_VISIBLE, rect, pParent, 0);
}

CString CRulerWnd::ZoneLabel(int nIndex, int nCount, BOOL bLetters, BOOL bAscending) {
    return FormatZoneLabel(nIndex, nCount, bLetters, bAscending);
}

std::vector<CRulerWnd::Mark> CRulerWnd::ComputeMarks(const ZoneGeometry& geometry, int nOrientation,
                                                     int nZoom, int nScroll, int nOffset) {
    std::vector<Mark> marks;
    // Also keeps the divisions by count below away from zero.
    if (geometry.columns <= 0 || geometry.rows <= 0)
        return marks;
    const BOOL bHorizontal = nOrientation == 0;
    const int count = bHorizontal ? geometry.columns : geometry.rows;
    const CSize area = geometry.Area();
    const int64_t extent = ScalePercent(bHorizontal ? area.cx : area.cy, nZoom);
    const int zone = static_cast<int>(extent / count);
    const BOOL bLetters = bHorizontal ? geometry.bColumnLetters : geometry.bRowLetters;
    const BOOL bAscending = bHorizontal ? geometry.bColumnsAscending : geometry.bRowsAscending;
    for (int i = 0; i < count; ++i) {
        // Multiplying before dividing keeps rounding errors from adding up: an extent of 1000 in 3
        // zones starts them at 0, 333 and 666. With offset 16 and scroll 100 the second zone then
        // lies at 333 + 16 - 100 = 249.
        const int pos = static_cast<int>(i * extent / count) + nOffset - nScroll;
        if (pos + zone / 2 > nOffset)
            marks.push_back({Mark::Label, pos + zone / 2, ZoneLabel(i, count, bLetters, bAscending)});
        // Zone 0 gets no line, since its start is the edge of the drawing area, which the callers
        // draw as part of the frame. Lines scrolled to or before the offset are dropped.
        if (i > 0 && pos > nOffset) {
            marks.push_back({Mark::Line, pos, CString()});
            // Only an even count has a boundary in the middle: with 4 zones it is the one before
            // zone 2. The marker follows its line in the list and shares its position.
            if (geometry.bMiddle && count % 2 == 0 && i == count / 2)
                marks.push_back({Mark::Marker, pos, CString()});
        }
    }
    return marks;
}

void CRulerWnd::DrawCentreMarker(CDC* pDC, CPoint tip, int nSize, int nDirection, int nColor) {
    // The triangle is half as high as nSize, and its half base is 0.6 of that height, both cut to
    // whole pixels: size 16 gives height 8 and half base 4.
    const int height = static_cast<int>(nSize * 0.5);
    const int half = static_cast<int>(height * kMarkerFactor);
    POINT points[3] = {tip, tip, tip};
    switch (nDirection) {
    case 0: // body above the tip
        points[1] = {tip.x - half, tip.y - height};
        points[2] = {tip.x + half, tip.y - height};
        break;
    case 1:
        points[1] = {tip.x - half, tip.y + height};
        points[2] = {tip.x + half, tip.y + height};
        break;
    case 2:
        points[1] = {tip.x + height, tip.y - half};
        points[2] = {tip.x + height, tip.y + half};
        break;
    default: // body left of the tip
        points[1] = {tip.x - height, tip.y - half};
        points[2] = {tip.x - height, tip.y + half};
        break;
    }
    CGdiCache* pCache = GetAppGdiCache();
    if (!pCache)
        return;
    CPen* pOldPen = pDC->SelectObject(pCache->GetPen(nColor, 0, 0, FALSE));
    CBrush* pOldBrush = pDC->SelectObject(pCache->GetBrush(nColor, 128, 0, FALSE));
    pDC->Polygon(points, 3);
    pDC->SelectObject(pOldBrush);
    pDC->SelectObject(pOldPen);
}

BOOL CRulerWnd::OnEraseBkgnd(CDC* pDC) {
    (void)pDC;
    return TRUE; // the paint fills the whole ruler
}

void CRulerWnd::OnPaint() {
    // Constructed before any early return, because BeginPaint validates the update region; without
    // it Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    CSheetDoc* pDoc = m_pView ? m_pView->GetSheetDoc() : nullptr;
    CDrawingPage* pPage = pDoc ? pDoc->GetPage() : nullptr;
    if (!pPage)
        return;
    const ZoneGeometry geometry = m_pView->GetZoneGeometry();
    if (geometry.columns <= 0 || geometry.rows <= 0) {
        // No zones: the rulers go, and the view takes their band back.
        pPage->SetAttr136(0);
        // Must follow the clearing of the switch: the layout asks GetRulerStrip, which now yields
        // an empty strip, and so hides the rulers.
        m_pView->RecalcRulerLayout();
        return;
    }
    CGdiCache* pCache = GetAppGdiCache();
    if (!pCache)
        return;
    const BOOL bHorizontal = m_nOrientation == 0;
    const BOOL bFrame = m_pView->IsSheetFrameShown();
    // The horizontal ruler runs along the top, so its thickness is compared with the vertical
    // margin, and the other way round.
    int band = geometry.Band(bHorizontal ? geometry.vMargin : geometry.hMargin, bFrame);
    // The labels fit the ruler: a band wider than it (or none) takes the ruler's thickness.
    if (band <= 0 || band > kThickness)
        band = kThickness;
    LOGFONT font = geometry.style;
    const int styleHeight = font.lfHeight != 0 ? std::abs(static_cast<int>(font.lfHeight)) : band;
    // Scales the style so that the text is 0.6 of the band high: band 16 gives 9.6, rounded to 10.
    // The width takes the same factor to keep the letters' proportions, and a width of 0 stays 0.
    // A style without a height counts as one of the band's height.
    const double factor = double(band) / styleHeight * kFontFactor;
    font.lfHeight = static_cast<LONG>(std::lround(styleHeight * factor));
    font.lfWidth = static_cast<LONG>(std::lround(font.lfWidth * factor));
    CRect client;
    GetClientRect(&client);
    dc.FillRect(&client, pCache->GetBrush(kColorSheetBackground, 128, 0, FALSE));
    CPen* pOldPen = dc.SelectObject(pCache->GetPen(kColorSheetFrame, 0, 0, FALSE));
    CFont* pOldFont = dc.SelectObject(pCache->GetFont(&font));
    dc.SetTextColor(pCache->GetColor(kColorSheetFrame));
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    TEXTMETRIC metrics{};
    // Needs the ruler's font to be selected already, as tmHeight centres the labels below.
    dc.GetTextMetrics(&metrics);
    const CPoint scroll = m_pView->GetDeviceScrollPosition();
    const int zoom = m_pView->GetZoom();
    // The horizontal ruler also covers the corner above the vertical one, so its zones start one
    // thickness further in.
    const int offset = bHorizontal ? kThickness : 0;
    const CSize area(ScalePercent(geometry.Area().cx, zoom), ScalePercent(geometry.Area().cy, zoom));
    if (bHorizontal) {
        // The far edge is capped at 32767, the largest signed 16-bit coordinate, for large sheets
        // at high zoom.
        const int right = std::min(area.cx + kThickness - scroll.x, 32767);
        // Three sides only: the side towards the sheet stays open, here the bottom and for the
        // vertical ruler the right.
        dc.MoveTo(kThickness - scroll.x, client.bottom);
        dc.LineTo(kThickness - scroll.x, client.top);
        dc.LineTo(right, client.top);
        dc.LineTo(right, client.bottom);
    } else {
        const int bottom = std::min(area.cy - scroll.y, 32767);
        dc.MoveTo(client.right, -scroll.y);
        dc.LineTo(client.left, -scroll.y);
        dc.LineTo(client.left, bottom);
        dc.LineTo(client.right, bottom);
    }
    const auto marks =
        ComputeMarks(geometry, m_nOrientation, zoom, bHorizontal ? scroll.x : scroll.y, offset);
    dc.SetTextAlign(TA_CENTER | TA_TOP);
    for (const Mark& mark : marks) {
        switch (mark.kind) {
        case Mark::Label:
            if (bHorizontal)
                dc.TextOut(mark.pos, band / 2 - metrics.tmHeight / 2, mark.text);
            else
                dc.TextOut(band / 2, mark.pos - metrics.tmHeight / 2, mark.text);
            break;
        case Mark::Line:
            if (bHorizontal) {
                dc.MoveTo(mark.pos, client.top);
                dc.LineTo(mark.pos, client.bottom);
            } else {
                dc.MoveTo(client.left, mark.pos);
                dc.LineTo(client.right, mark.pos);
            }
            break;
        case Mark::Marker:
            // The tip touches the ruler's edge next to the sheet and the body lies inside the
            // ruler.
            if (bHorizontal)
                DrawCentreMarker(&dc, CPoint(mark.pos, client.bottom), kThickness, 0, kColorSheetFrame);
            else
                DrawCentreMarker(&dc, CPoint(client.right, mark.pos), kThickness, 3, kColorSheetFrame);
            break;
        }
    }
    dc.SetBkMode(oldMode);
    dc.SelectObject(pOldFont);
    dc.SelectObject(pOldPen);
}
