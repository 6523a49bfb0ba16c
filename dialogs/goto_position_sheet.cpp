#include "dialogs/goto_position_sheet.h"

#include "dbcore/drawings/page_record.h"
#include "documents/sheet/sheet_doc.h"
#include "elements/blocks/table_element.h"
#include "elements/pages/drawing_page.h"
#include "graphics/shapes/zone_frame.h"
#include "platform/afx/dialogs/data_exchange.h"
#include "platform/afx/windows/controls.h"
#include "views/ruler_wnd.h"
#include "views/sheet_view.h"

#include <cmath>

IMPLEMENT_DYNAMIC(CPositionPage, CPropertyPage)
IMPLEMENT_DYNAMIC(CCoordinatePage, CPositionPage)
IMPLEMENT_DYNAMIC(CZonePage, CPositionPage)
IMPLEMENT_DYNAMIC(CNamedPointPage, CPositionPage)
IMPLEMENT_DYNAMIC(CGotoPositionSheet, CAppPropertySheet)

namespace {

constexpr char kCaption[] = "Go To Position";

// Sheet coordinates hold 32 bits: a typed value beyond them names no point.
int ToCoordinate(double value) {
    return static_cast<int>(std::clamp(std::trunc(value), double{INT32_MIN}, double{INT32_MAX}));
}

// A combo box of a page, reached as a CComboBox for as long as this lives: the page keeps no object
// of that class for it, and the window it hands out for the control is a plain CWnd.
class CPageCombo {
public:
    CPageCombo(CWnd* pPage, UINT nID) {
        if (CWnd* pItem = pPage->GetDlgItem(static_cast<int>(nID)))
            m_combo.Attach(pItem->m_hWnd);
    }
    ~CPageCombo() { m_combo.Detach(); }
    CPageCombo(const CPageCombo&) = delete;
    CPageCombo& operator=(const CPageCombo&) = delete;
    CComboBox* Get() { return m_combo.m_hWnd != nullptr ? &m_combo : nullptr; }

private:
    CComboBox m_combo;
};

// The zone labels of an axis as the combo lists them (one character behind a space).
template <class Label>
void FillZoneCombo(CWnd* pPage, UINT nID, int nCount, Label label) {
    CPageCombo combo(pPage, nID);
    CComboBox* pCombo = combo.Get();
    if (pCombo == nullptr)
        return;
    pCombo->ResetContent();
    for (int i = 0; i < nCount; ++i) {
        CString text = label(i);
        if (text.GetLength() == 1)
            text = " " + text;
        pCombo->AddString(text);
    }
    pCombo->SetCurSel(0);
}

// The centre of zone nIndex of nCount over the extent from nStart.
int ZoneCentre(int nStart, int nExtent, int nIndex, int nCount) {
    return nStart + static_cast<int>(int64_t{nExtent} * (2 * nIndex + 1) / (2 * int64_t{nCount}));
}

} // namespace

BOOL CPositionPage::OnSetActive() {
    if (auto* pSheet = dynamic_cast<CGotoPositionSheet*>(CWnd::FromHandlePermanent(::GetParent(m_hWnd))))
        pSheet->m_pShownPage = this;
    return CPropertyPage::OnSetActive();
}

// ---- Coordinates ---------------------------------------------------------------------------

CCoordinatePage::CCoordinatePage(CDrawingPage* pPage, CPoint reference)
    : CPositionPage(kTemplate), m_pPage(pPage), m_reference(reference) {}

double CCoordinatePage::Factor() const {
    return m_pPage != nullptr ? m_pPage->GetUnitsFactor() : 1.0;
}

void CCoordinatePage::DoDataExchange(CDataExchange* pDX) {
    CPositionPage::DoDataExchange(pDX);
    const double factor = Factor();
    const SIZE area = m_pPage != nullptr ? m_pPage->GetPrintableArea(false) : SIZE{0, 0};
    DDX_Radio(pDX, kAbsoluteRadio, m_nMode);
    const CPoint from = m_nMode == 1 ? m_reference : CPoint(0, 0);
    DDX_Text(pDX, kXField, m_x);
    DDV_MinMaxDouble(pDX, m_x, -from.x / factor, (area.cx - from.x) / factor);
    DDX_Text(pDX, kYField, m_y);
    DDV_MinMaxDouble(pDX, m_y, -from.y / factor, (area.cy - from.y) / factor);
}

BOOL CCoordinatePage::GetPosition(CPoint& point) {
    const double factor = Factor();
    point = CPoint(ToCoordinate(factor * m_x), ToCoordinate(factor * m_y));
    if (m_nMode == 1)
        point += m_reference;
    return TRUE;
}

// ---- Zones ---------------------------------------------------------------------------------

CZonePage::CZonePage(CSheetView* pView)
    : CPositionPage(kTemplate), m_strColumn(" A"), m_strRow(" 1"), m_pView(pView) {}

CZoneFrame* CZonePage::GetZoneFrame() const {
    CSheetDoc* pDoc = m_pView != nullptr ? m_pView->GetSheetDoc() : nullptr;
    return pDoc != nullptr ? dynamic_cast<CZoneFrame*>(pDoc->GetPageFrameShape()) : nullptr;
}

BOOL CZonePage::OnInitDialog() {
    int nColumns = 0, nRows = 0;
    if (const CZoneFrame* pFrame = GetZoneFrame()) {
        nColumns = pFrame->m_nColumns;
        nRows = pFrame->m_nRows;
        FillZoneCombo(this, kRowCombo, nRows, [pFrame](int i) { return pFrame->GetRowLabel(i); });
        FillZoneCombo(this, kColumnCombo, nColumns, [pFrame](int i) { return pFrame->GetColumnLabel(i); });
    } else if (m_pView != nullptr) {
        const ZoneGeometry g = m_pView->GetZoneGeometry();
        nColumns = g.columns;
        nRows = g.rows;
        FillZoneCombo(this, kRowCombo, nRows,
                      [&g](int i) { return FormatZoneLabel(i, g.rows, g.bRowLetters, g.bRowsAscending); });
        FillZoneCombo(this, kColumnCombo, nColumns, [&g](int i) {
            return FormatZoneLabel(i, g.columns, g.bColumnLetters, g.bColumnsAscending);
        });
    }
    // The first zones are what the page offers first.
    if (nRows > 0)
        GetDlgItemText(kRowCombo, m_strRow);
    if (nColumns > 0)
        GetDlgItemText(kColumnCombo, m_strColumn);
    return CPositionPage::OnInitDialog();
}

void CZonePage::DoDataExchange(CDataExchange* pDX) {
    CPositionPage::DoDataExchange(pDX);
    DDX_Text(pDX, kColumnCombo, m_strColumn);
    DDX_Text(pDX, kRowCombo, m_strRow);
}

BOOL CZonePage::GetPosition(CPoint& point) {
    CString column = m_strColumn, row = m_strRow;
    column.TrimLeft();
    column.TrimRight();
    row.TrimLeft();
    row.TrimRight();
    column.MakeUpper();
    row.MakeUpper();
    // The sheet's zone frame names its zones; without one the rulers' zones count, across the
    // drawing area inside the margins. A blank label, or any on an axis without zones, parses to
    // no zone.
    if (const CZoneFrame* pFrame = GetZoneFrame())
        return pFrame->GetZoneCentre(column, row, point) != 0;
    if (m_pView == nullptr)
        return FALSE;
    const ZoneGeometry g = m_pView->GetZoneGeometry();
    const int nColumn = ParseZoneLabel(column, g.columns, g.bColumnLetters, g.bColumnsAscending);
    const int nRow = ParseZoneLabel(row, g.rows, g.bRowLetters, g.bRowsAscending);
    if (nColumn < 0 || nRow < 0)
        return FALSE;
    const CSize area = g.Area();
    point = CPoint(ZoneCentre(g.hMargin, area.cx, nColumn, g.columns),
                   ZoneCentre(g.vMargin, area.cy, nRow, g.rows));
    return TRUE;
}

// ---- Named parts ---------------------------------------------------------------------------

CNamedPointPage::CNamedPointPage(CDrawingPage* pPage) : CPositionPage(kTemplate), m_pPage(pPage) {}

BOOL CNamedPointPage::OnInitDialog() {
    CPageCombo combo(this, kNameCombo);
    CComboBox* pCombo = combo.Get();
    if (pCombo != nullptr && m_pPage != nullptr) {
        pCombo->ResetContent();
        m_points.clear();
        const CShortPtrArray& parts = m_pPage->GetList(CDrawingPage::kInstances);
        for (int i = 0; i < parts.GetSize(); ++i) {
            auto* pPart = static_cast<CModelObject*>(parts.GetAt(i));
            CStatus status;
            const CString name = wd_table_rows::Name(pPart, status);
            const CPoint at(wd_table_rows::PositionX(pPart, status), wd_table_rows::PositionY(pPart, status));
            if (status.IsFailure() || name.IsEmpty())
                continue;
            const int nItem = pCombo->AddString(name);
            if (nItem < 0)
                continue;
            pCombo->SetItemData(nItem, m_points.size());
            m_points.push_back(at);
        }
        pCombo->SetCurSel(0);
    }
    return CPositionPage::OnInitDialog();
}

void CNamedPointPage::DoDataExchange(CDataExchange* pDX) {
    CPositionPage::DoDataExchange(pDX);
    if (!pDX->m_bSaveAndValidate)
        return;
    CPageCombo combo(this, kNameCombo);
    CComboBox* pCombo = combo.Get();
    const int nItem = pCombo != nullptr ? pCombo->GetCurSel() : CB_ERR;
    const DWORD_PTR nPoint = nItem != CB_ERR ? pCombo->GetItemData(nItem) : 0;
    m_bValid = nItem != CB_ERR && nPoint < m_points.size();
    if (m_bValid) {
        m_x = m_points[nPoint].x;
        m_y = m_points[nPoint].y;
    }
}

BOOL CNamedPointPage::GetPosition(CPoint& point) {
    if (m_bValid)
        point = CPoint(m_x, m_y);
    return m_bValid;
}

// ---- The sheet -----------------------------------------------------------------------------

CGotoPositionSheet::CGotoPositionSheet(CSheetView* pView, const POINT* pScreenPoint)
    : CAppPropertySheet(kCaption, nullptr, 0), m_pView(pView) {
    CPoint point;
    if (pScreenPoint != nullptr)
        point = *pScreenPoint;
    else
        ::GetCursorPos(&point);
    CDrawingPage* pPage = nullptr;
    if (m_pView != nullptr) {
        m_pView->ScreenToClient(&point);
        m_pView->ClientToDocExact(point);
        CSheetDoc* pDoc = m_pView->GetSheetDoc();
        pPage = pDoc != nullptr ? pDoc->GetPage() : nullptr;
    }
    m_pCoordinatePage = std::make_unique<CCoordinatePage>(pPage, point);
    m_pZonePage = std::make_unique<CZonePage>(m_pView);
    m_pNamedPointPage = std::make_unique<CNamedPointPage>(pPage);
    AddPage(m_pCoordinatePage.get());
    AddPage(m_pZonePage.get());
    AddPage(m_pNamedPointPage.get());
}

CGotoPositionSheet::~CGotoPositionSheet() = default;

BOOL CGotoPositionSheet::GetPosition(CPoint& point) {
    CPositionPage* pPage =
        m_pShownPage != nullptr ? m_pShownPage : dynamic_cast<CPositionPage*>(GetActivePage());
    return pPage != nullptr && pPage->GetPosition(point);
}
