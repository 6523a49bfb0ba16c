#include "documents/tree/tree_print.h"

#include "app/design_app.h"
#include "app/log_doc.h"
#include "app/palette_doc_template.h"
#include "app/symbol_doc.h"
#include "connect/instance_item.h"
#include "dbcore/document/doc_enumerator.h"
#include "dbcore/document/model_document.h"
#include "documents/design/design_create_record.h"
#include "documents/design/design_doc.h"
#include "documents/design_type/grid_view.h"
#include "documents/sheet/sheet_doc.h"
#include "documents/sheet/sheet_templates.h"
#include "documents/tree/design_tree_view.h"
#include "elements/pages/drawing_page.h"
#include "params/sets/design_settings.h"
#include "platform/afx/dialogs/print_dialog.h"
#include "platform/afx/gdi/dc.h"
#include "platform/afx/printing/print_info.h"
#include "platform/afx/views/view.h"
#include "views/print_dialog_ex.h"
#include "views/print_preview_view.h"
#include "views/sheet_view_base.h"

#include <algorithm>
#include <cmath>

namespace tree_print {
namespace {

// A divisor of zero (or less) counts as one.
int64_t Divisor(int64_t n) {
    return n > 0 ? n : 1;
}

// A negative offset counts as none (a float with its sign bit set).
double Clamped(float f) {
    return std::signbit(f) ? 0.0 : static_cast<double>(f);
}

// Pages are counted in 32 bits; more than that is no print job anyone means.
int32_t PagesOf(double value) {
    return static_cast<int32_t>(std::clamp(std::trunc(value), 0.0, 32767.0)) + 1;
}

} // namespace

CPrintItemRecord LayoutSheet(const CTreePrintChoices& choices, const CPrinterArea& area, double dUnits,
                             CSize extent, BOOL* pbOnePreviewPage) {
    const int64_t pw = Divisor(static_cast<int64_t>(dUnits * area.nWidth / Divisor(area.nDpiX)));
    const int64_t ph = Divisor(static_cast<int64_t>(dUnits * area.nHeight / Divisor(area.nDpiY)));
    const int64_t cx = Divisor(extent.cx);
    const int64_t cy = Divisor(extent.cy);
    CPrintItemRecord record;
    record.fOffsetX = choices.fOffsetX;
    record.fOffsetY = choices.fOffsetY;
    if (choices.bMetric) {
        record.fOffsetX = static_cast<float>(record.fOffsetX * kMetricOffsetFactor);
        record.fOffsetY = static_cast<float>(record.fOffsetY * kMetricOffsetFactor);
    }
    int64_t scale = 100;
    if (choices.nScaleMode == 0) {
        *pbOnePreviewPage = TRUE;
        scale = std::min(pw * 100 / cx, ph * 100 / cy);
    } else if (choices.nScaleMode == 2) {
        scale = static_cast<int64_t>(choices.fScale * kScaleFactor);
    } else {
        *pbOnePreviewPage = TRUE;
        double sw = choices.sheetSize.cx, sh = choices.sheetSize.cy;
        if (choices.bMetric) {
            sw = std::trunc(sw * kMetricSizeFactor);
            sh = std::trunc(sh * kMetricSizeFactor);
        }
        const auto w = static_cast<int64_t>(sw) / 10;
        const auto h = static_cast<int64_t>(sh) / 10;
        scale = std::min(w * 100 / cx, h * 100 / cy);
    }
    record.nScale = static_cast<int32_t>(std::clamp<int64_t>(scale, 0, INT32_MAX));
    const double across = (Clamped(record.fOffsetX) * kScaleFactor + double(record.nScale * cx / 100)) / pw;
    const double down = (Clamped(record.fOffsetY) * kScaleFactor + double(record.nScale * cy / 100)) / ph;
    record.nPageCount = PagesOf(across) * PagesOf(down);
    return record;
}

CPrintItemRecord LayoutSymbol(const CTreePrintChoices& choices, const CPrinterArea& area, CSize extent,
                              BOOL* pbOnePreviewPage) {
    const int64_t pw = Divisor(static_cast<int64_t>(area.nWidth * kSymbolPageFactor / Divisor(area.nDpiX)));
    const int64_t ph = Divisor(static_cast<int64_t>(area.nHeight * kSymbolPageFactor / Divisor(area.nDpiY)));
    const int64_t cx = Divisor(extent.cx);
    const int64_t cy = Divisor(extent.cy);
    CPrintItemRecord record;
    record.fOffsetX = choices.fOffsetX;
    record.fOffsetY = choices.fOffsetY;
    int64_t scale = 100;
    if (choices.nScaleMode == 0) {
        *pbOnePreviewPage = TRUE;
        scale = std::min(pw * 100 / cx, ph * 100 / cy);
    } else if (choices.nScaleMode == 2) {
        scale = static_cast<int64_t>(choices.fScale * kScaleFactor);
    }
    record.nScale = static_cast<int32_t>(std::clamp<int64_t>(scale, 0, INT32_MAX));
    const auto oy = static_cast<int64_t>(Clamped(choices.fOffsetY));
    const int64_t down = (record.nScale * cy / 100 + oy * 100) / ph;
    record.nPageCount = SymbolPagesAcross(record, area, extent) * PagesOf(static_cast<double>(down));
    return record;
}

int SymbolPagesAcross(const CPrintItemRecord& record, const CPrinterArea& area, CSize extent) {
    const int64_t pw = Divisor(static_cast<int64_t>(area.nWidth * kSymbolPageFactor / Divisor(area.nDpiX)));
    const auto ox = static_cast<int64_t>(Clamped(record.fOffsetX));
    const int64_t across = (int64_t{record.nScale} * Divisor(extent.cx) / 100 + ox * 100) / pw;
    return PagesOf(static_cast<double>(across));
}

BOOL FindItemOfPage(const std::vector<CPrintItemRecord>& records, uint32_t nPage, int& rItem,
                    int& rPageInItem) {
    uint64_t before = 0;
    for (size_t i = 0; i < records.size(); ++i) {
        const uint64_t end = before + static_cast<uint64_t>(std::max(records[i].nPageCount, 0));
        if (nPage >= 1 && nPage <= end) {
            rItem = static_cast<int>(i);
            rPageInItem = static_cast<int>(nPage - before - 1);
            return TRUE;
        }
        before = end;
    }
    return FALSE;
}

} // namespace tree_print

namespace {

CTreePrintChoices ChoicesOf(CPrintInfo* pInfo) {
    CTreePrintChoices choices;
    auto* pDialog = dynamic_cast<CPrintDialogEx*>(pInfo->m_pPD);
    const CDesignApp* pApp = GetDesignApp();
    const CDesignSettings* pSettings = pApp ? pApp->GetDesignSettings() : nullptr;
    if (pDialog) {
        choices.nScaleMode = pDialog->m_nScaleMode;
        choices.fScale = static_cast<float>(pDialog->m_fPercent / 100.0);
        choices.fOffsetX = pDialog->m_fOffsetX;
        choices.fOffsetY = pDialog->m_fOffsetY;
        if (pSettings) {
            static constexpr int kWidths[] = {6700, 6702, 6704, 6706, 6708, 6710};
            static constexpr int kHeights[] = {6699, 6701, 6703, 6705, 6707, 6709};
            const int i = std::clamp(pDialog->m_nSizeIndex, 0, 5);
            choices.sheetSize =
                CSize(pSettings->GetNumberSetting(kWidths[i]), pSettings->GetNumberSetting(kHeights[i]));
        }
    }
    choices.bMetric = pSettings && pSettings->GetBoolSetting6712() == 1;
    return choices;
}

CPrinterArea AreaOf(CDC* pDC) {
    HDC hAttrib = pDC->m_hAttribDC ? pDC->m_hAttribDC : pDC->m_hDC;
    CPrinterArea area;
    area.nDpiX = ::GetDeviceCaps(hAttrib, LOGPIXELSX);
    area.nDpiY = ::GetDeviceCaps(hAttrib, LOGPIXELSY);
    area.nWidth = ::GetDeviceCaps(hAttrib, HORZRES) - area.nDpiX / 8;
    area.nHeight = ::GetDeviceCaps(hAttrib, VERTRES) - area.nDpiY / 8;
    return area;
}

CView* FirstViewOf(CDocument* pDoc) {
    POSITION pos = pDoc->GetFirstViewPosition();
    return pos ? pDoc->GetNextView(pos) : nullptr;
}

// A grid that was never shown has no cells yet: the symbol's extent and pages come from them.
void BringGridUpToDate(CDesignTypeDoc* pDoc) {
    if (auto* pGrid = pDoc ? dynamic_cast<CGridView*>(FirstViewOf(pDoc)) : nullptr)
        if (pGrid->GetCells().empty())
            pGrid->LayoutCells();
}

void LogSkipped(CModelObject* pObject) {
    CStatus status;
    CString text = "Printing: ";
    text += pObject ? pObject->GetName(status) : CString("(none)");
    text += " has no document to print with and is left out.";
    AddLogText(text);
}

} // namespace

CTreePrinter::~CTreePrinter() {
    ReleaseAll(TRUE);
}

std::vector<CTreePrinter::CPrintEntry> CTreePrinter::SelectedItems(BOOL* pbSymbols) const {
    std::vector<CPrintEntry> items;
    *pbSymbols = FALSE;
    if (m_pProject == nullptr)
        return items;
    if (m_pProject->SelectionHasKind(10) || m_pProject->SelectionHasKind(9)) {
        m_pProject->VisitSelectedPages([&](CDrawingPage* pPage, CInstanceItem* pInstance) {
            items.push_back({pPage, pInstance});
        });
    } else if (m_pProject->SelectionHasKind(31)) {
        *pbSymbols = TRUE;
        CUniqueItemEnumerator symbols(m_pProject, 1);
        for (;;) {
            CModelObject* pObject = symbols.Next();
            if (pObject == nullptr) {
                if (symbols.IsFinished())
                    break;
                continue;
            }
            items.push_back({pObject, nullptr});
        }
    }
    return items;
}

CDocument* CTreePrinter::DocumentOf(const CPrintEntry& entry, BOOL bSymbol, BOOL* pbOpened) {
    *pbOpened = FALSE;
    if (bSymbol)
        return SymbolDocumentOf(entry, pbOpened);
    auto* pPage = dynamic_cast<CDrawingPage*>(entry.pObject);
    auto* pTemplate = dynamic_cast<CSheetDocTemplate*>(LookupTemplateById(4003));
    if (pPage == nullptr || pTemplate == nullptr) {
        LogSkipped(entry.pObject);
        return nullptr;
    }
    auto* pContext = dynamic_cast<CHierarchyContext*>(static_cast<CModelObject*>(entry.pInstance));
    if (CSheetDoc* pOpen = pTemplate->FindSheetDocument(pPage, pContext))
        return pOpen;
    CShapeRef ref(pPage, pContext, m_pProject);
    CDocument* pDoc = pTemplate->OpenDocument(CDocOpenRequest(&ref), FALSE);
    if (pDoc == nullptr) {
        LogSkipped(entry.pObject);
        return nullptr;
    }
    if (m_pProject->AddSheetDocument(pDoc, pPage))
        if (auto* pSheet = dynamic_cast<CSheetDoc*>(pDoc))
            pSheet->SetDesignDocument(m_pProject);
    *pbOpened = TRUE;
    return pDoc;
}

CDocument* CTreePrinter::SymbolDocumentOf(const CPrintEntry& entry, BOOL* pbOpened) {
    auto* pTemplate = dynamic_cast<CDesignTypeDocTemplate*>(LookupTemplateById(4006));
    CStatus status;
    auto* pModel =
        entry.pObject ? dynamic_cast<CModelDocument*>(entry.pObject->GetDocument(status)) : nullptr;
    if (pTemplate == nullptr || pModel == nullptr) {
        LogSkipped(entry.pObject);
        return nullptr;
    }
    if (CDesignTypeDoc* pOpen = pTemplate->FindSymbolDocument(entry.pObject))
        return pOpen;
    CDesignCreateRecord record(pModel, m_pProject, nullptr, entry.pObject);
    CDocument* pDoc = pTemplate->OpenDocument(CDocOpenRequest(&record), FALSE);
    if (pDoc == nullptr) {
        LogSkipped(entry.pObject);
        return nullptr;
    }
    if (m_pProject->AddSheetDocument(pDoc, entry.pObject))
        if (auto* pSymbolDoc = dynamic_cast<CDesignTypeDoc*>(pDoc))
            pSymbolDoc->SetDesignDocument(m_pProject);
    *pbOpened = TRUE;
    return pDoc;
}

void CTreePrinter::CloseOpened(CDocument* pDoc) {
    if (pDoc == nullptr)
        return;
    if (m_pProject)
        m_pProject->RemoveSheetDocument(pDoc);
    pDoc->OnCloseDocument();
}

void CTreePrinter::ReleaseAll(BOOL bCurrentToo) {
    m_records.clear();
    if (bCurrentToo) {
        if (m_bCurrentOpened)
            CloseOpened(m_pCurrent);
        m_pCurrent = nullptr;
        m_bCurrentOpened = FALSE;
    }
    while (!m_opened.empty()) {
        CDocument* pDoc = m_opened.back();
        m_opened.pop_back();
        CloseOpened(pDoc);
    }
}

BOOL CTreePrinter::PreparePrinting(CPrintInfo* pInfo) {
    m_pCurrent = nullptr;
    m_bCurrentOpened = FALSE;
    m_nLastItem = -1;
    if (!dynamic_cast<CPrintDialogEx*>(pInfo->m_pPD))
        SetupPrintDialog(pInfo);
    pInfo->m_pPD->m_pd.nFromPage = static_cast<WORD>(pInfo->GetMinPage());
    pInfo->m_pPD->m_pd.nToPage = static_cast<WORD>(std::min<UINT>(pInfo->GetMaxPage(), 0xFFFF));
    return m_pTreeView->DoPreparePrinting(pInfo);
}

void CTreePrinter::BeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
    pInfo->m_nNumPreviewPages = 2;
    pInfo->m_nCurPage = 1;
    m_pTreeView->OnPrepareDC(pDC, nullptr);
    const CPrinterArea area = AreaOf(pDC);
    const CTreePrintChoices choices = ChoicesOf(pInfo);
    ReleaseAll(FALSE);
    m_items = SelectedItems(&m_bSymbols);
    uint64_t total = 0;
    for (const CPrintEntry& entry : m_items) {
        BOOL bOpened = FALSE;
        CDocument* pDoc = DocumentOf(entry, m_bSymbols, &bOpened);
        CPrintItemRecord record;
        record.nPageCount = 0;
        if (pDoc) {
            BOOL bOne = FALSE;
            if (auto* pSymbolDoc = dynamic_cast<CDesignTypeDoc*>(pDoc)) {
                BringGridUpToDate(pSymbolDoc);
                record = tree_print::LayoutSymbol(choices, area, CSize(pSymbolDoc->GetPrintExtent()), &bOne);
            } else {
                auto* pSheet = dynamic_cast<CSheetDoc*>(pDoc);
                auto* pPage = dynamic_cast<CDrawingPage*>(entry.pObject);
                const double units = pSheet && pPage ? pPage->GetUnitsPerInch() : 100.0;
                const CSize extent = pSheet ? pSheet->GetPageSize() : CSize(0, 0);
                record = tree_print::LayoutSheet(choices, area, units, extent, &bOne);
            }
            if (bOne)
                pInfo->m_nNumPreviewPages = 1;
            if (bOpened)
                m_opened.push_back(pDoc);
        }
        // An item without a document keeps its place with no pages.
        m_records.push_back(record);
        total += static_cast<uint64_t>(record.nPageCount);
    }
    // The count is kept in 32 bits; the print dialog's range stops at its 16-bit end instead of
    // wrapping round to a small count.
    m_nTotalPages = static_cast<uint32_t>(std::min<uint64_t>(total, 0xFFFFFFFEu));
    pInfo->SetMaxPage(std::min<uint32_t>(m_nTotalPages, 0xFFFF));
}

void CTreePrinter::PrintPage(CDC* pDC, CPrintInfo* pInfo) {
    int nItem = -1, nPage = 0;
    if (!tree_print::FindItemOfPage(m_records, pInfo->m_nCurPage, nItem, nPage))
        return;
    const BOOL bChanged = nItem != m_nLastItem;
    if (bChanged) {
        if (m_bCurrentOpened)
            CloseOpened(m_pCurrent);
        m_pCurrent = nullptr;
        m_bCurrentOpened = FALSE;
        m_nLastItem = nItem;
    }
    BOOL bSymbols = FALSE;
    const std::vector<CPrintEntry> items = SelectedItems(&bSymbols);
    if (nItem >= static_cast<int>(items.size()))
        return;
    BOOL bOpened = FALSE;
    CDocument* pDoc = DocumentOf(items[static_cast<size_t>(nItem)], bSymbols, &bOpened);
    if (pDoc == nullptr)
        return;
    // A document the layout opened stays the layout's to close.
    if (bOpened && std::find(m_opened.begin(), m_opened.end(), pDoc) == m_opened.end())
        m_bCurrentOpened = bChanged ? TRUE : m_bCurrentOpened;
    else if (bChanged)
        m_bCurrentOpened = FALSE;
    m_pCurrent = pDoc;
    CView* pFirst = FirstViewOf(pDoc);
    auto* pGrid = dynamic_cast<CGridView*>(pFirst);
    auto* pView = dynamic_cast<CSheetViewBase*>(pFirst);
    if (pGrid == nullptr && pView == nullptr)
        return;
    m_pTreeView->OnPrepareDC(pDC, nullptr);
    CPrintInfo pageInfo;
    pageInfo.m_bContinuePrinting = TRUE;
    pageInfo.m_nCurPage = static_cast<UINT>(nPage + 1);
    pageInfo.m_rectDraw = pInfo->m_rectDraw;
    const CPrintItemRecord& record = m_records[static_cast<size_t>(nItem)];
    if (pGrid != nullptr) {
        auto* pSymbolDoc = dynamic_cast<CDesignTypeDoc*>(pDoc);
        BringGridUpToDate(pSymbolDoc);
        const CSize extent = pSymbolDoc ? CSize(pSymbolDoc->GetPrintExtent()) : CSize(0, 0);
        pGrid->SetPrintLayout(std::max(record.nScale, 1), record.fOffsetX, record.fOffsetY,
                              tree_print::SymbolPagesAcross(record, AreaOf(pDC), extent));
        pGrid->OnPrint(pDC, &pageInfo);
        return;
    }
    pView->SetPrintScale(std::max(record.nScale, 1));
    pView->SetPrintOffsets(record.fOffsetX, record.fOffsetY);
    pView->OnPrint(pDC, &pageInfo);
}

void CTreePrinter::EndPrinting() {
    ReleaseAll(TRUE);
}

void CTreePrinter::EndPreview() {
    ReleaseAll(FALSE);
}

// ---- The tree view's printing ----

CTreePrinter& CDesignTreeView::Printer() {
    if (!m_pPrinter)
        m_pPrinter = std::make_unique<CTreePrinter>(this, GetDesignDocument());
    return *m_pPrinter;
}

BOOL CDesignTreeView::OnPreparePrinting(CPrintInfo* pInfo) {
    return Printer().PreparePrinting(pInfo);
}

void CDesignTreeView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
    Printer().BeginPrinting(pDC, pInfo);
}

void CDesignTreeView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
    Printer().PrintPage(pDC, pInfo);
}

void CDesignTreeView::OnEndPrinting(CDC*, CPrintInfo*) {
    Printer().EndPrinting();
}

void CDesignTreeView::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView) {
    Printer().EndPreview();
    CItemView::OnEndPrintPreview(pDC, pInfo, point, pView);
}

void CDesignTreeView::OnTreePrint() {
    if (CDesignApp* pApp = GetDesignApp())
        pApp->m_nPrintMode = 1;
    OnFilePrint();
}

void CDesignTreeView::OnTreePrintDirect() {
    if (CDesignApp* pApp = GetDesignApp())
        pApp->m_nPrintMode = 0;
    OnFilePrint();
}

void CDesignTreeView::OnTreePrintPreview() {
    if (CDesignApp* pApp = GetDesignApp())
        pApp->m_nPrintMode = 1;
    auto* pState = new CPrintPreviewState;
    if (!DoPrintPreview(AFX_IDD_PREVIEW_TOOLBAR, this, RUNTIME_CLASS(CPrintPreviewView), pState)) {
        AfxMessageBox(AFX_IDP_COMMAND_FAILURE);
        delete pState;
    }
}
