// Printing the sheets (or symbols) selected in the design tree: each item prints through its own
// document's view; the tree view lays the items out on pages (a scale and a page count for every
// item), numbers the pages of all items one after the other, and has each page printed by the
// item's view. Documents that are not open are opened for the run and closed at its end.
#pragma once

#include "platform/afx/core/geometry.h"

#include <cstdint>
#include <vector>

class CDC;
class CDesignDoc;
class CDocument;
class CDrawingPage;
class CInstanceItem;
class CModelObject;
class CPrintInfo;
class CView;

// One printed item: its pages, its scale in percent and the print dialog's offsets.
struct CPrintItemRecord {
    int32_t nPageCount = 0;
    int32_t nScale = 100;
    float fOffsetX = 0.0f;
    float fOffsetY = 0.0f;
};
static_assert(sizeof(CPrintItemRecord) == 16);

// What the print dialog chose, and the sheet size of its index (thousandths of the unit).
struct CTreePrintChoices {
    int nScaleMode = 0; // 0 fit to the printable area, 2 the given scale, otherwise a sheet size
    float fScale = 1.0f;
    float fOffsetX = 0.0f;
    float fOffsetY = 0.0f;
    CSize sheetSize{0, 0};
    BOOL bMetric = FALSE;
};

// The printer's printable area (pixels, less an eighth of an inch) and resolution.
struct CPrinterArea {
    int nWidth = 0;
    int nHeight = 0;
    int nDpiX = 0;
    int nDpiY = 0;
};

namespace tree_print {

// Turns the dialog's scale into percent and, for sheets, its offsets (inches) into page units.
constexpr double kScaleFactor = 100.0;
// Symbol units per inch of the printer page.
constexpr double kSymbolPageFactor = 100.0;
// Millimetres to inches, for the offsets and the sheet sizes when the design is metric.
constexpr double kMetricOffsetFactor = 1.0 / 25.4;
constexpr double kMetricSizeFactor = 1.0 / 25.4;

// The layout of a sheet of extent (units) at U units per inch. bOnePage tells whether the
// preview shows one page at a time. A zero divisor counts as 1.
CPrintItemRecord LayoutSheet(const CTreePrintChoices& choices, const CPrinterArea& area, double dUnits,
                             CSize extent, BOOL* pbOnePreviewPage);
CPrintItemRecord LayoutSymbol(const CTreePrintChoices& choices, const CPrinterArea& area, CSize extent,
                              BOOL* pbOnePreviewPage);
// The pages across of a laid-out symbol (its view prints the tiles row by row).
int SymbolPagesAcross(const CPrintItemRecord& record, const CPrinterArea& area, CSize extent);
// The item of page nPage (from 1) and the page's index within it; FALSE past the last page.
BOOL FindItemOfPage(const std::vector<CPrintItemRecord>& records, uint32_t nPage, int& rItem,
                    int& rPageInItem);

} // namespace tree_print

// The print state of one design tree view.
class CTreePrinter {
public:
    CTreePrinter(CView* pTreeView, CDesignDoc* pProject) : m_pTreeView(pTreeView), m_pProject(pProject) {}
    ~CTreePrinter();
    CTreePrinter(const CTreePrinter&) = delete;
    CTreePrinter& operator=(const CTreePrinter&) = delete;

    // The print dialog of the program (pages 1 to the last); FALSE when it was cancelled.
    BOOL PreparePrinting(CPrintInfo* pInfo);
    // Lays out the selected sheets (else the selected symbols); the page count is the last page.
    void BeginPrinting(CDC* pDC, CPrintInfo* pInfo);
    void PrintPage(CDC* pDC, CPrintInfo* pInfo);
    void EndPrinting();
    void EndPreview();

    const std::vector<CPrintItemRecord>& GetRecords() const { return m_records; }
    uint32_t GetTotalPages() const { return m_nTotalPages; }
    int GetOpenedCount() const { return static_cast<int>(m_opened.size()); }

private:
    struct CPrintEntry {
        CModelObject* pObject = nullptr;
        CInstanceItem* pInstance = nullptr;
    };
    // The items of the selection, in layout order: sheets when any is selected, else symbols.
    std::vector<CPrintEntry> SelectedItems(BOOL* pbSymbols) const;
    // The open document of the item, or one opened for printing (bOpened set); null when the
    // item has no document to print with (logged).
    CDocument* DocumentOf(const CPrintEntry& entry, BOOL bSymbol, BOOL* pbOpened);
    // The symbol document of the item: the open one, or one opened for printing.
    CDocument* SymbolDocumentOf(const CPrintEntry& entry, BOOL* pbOpened);
    void CloseOpened(CDocument* pDoc);
    void ReleaseAll(BOOL bCurrentToo);

    CView* m_pTreeView;
    CDesignDoc* m_pProject;
    std::vector<CPrintItemRecord> m_records;
    std::vector<CPrintEntry> m_items;
    std::vector<CDocument*> m_opened;
    CDocument* m_pCurrent = nullptr;
    BOOL m_bCurrentOpened = FALSE;
    int m_nLastItem = -1;
    BOOL m_bSymbols = FALSE;
    uint32_t m_nTotalPages = 0;
};
