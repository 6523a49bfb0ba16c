/*
 * Shows a symbol's parts as a grid of framed pictures, on screen and on paper. LayoutCells builds
 * a CGridCell for each part from the document, and the cell places and scales its own picture
 * shape; painting, hit tests and keys then work on that list, and m_pCurrentCell points into it.
 * Zooming, showing the grid and a changed current part rebuild the list. A print job goes through
 * OnPreparePrinting, OnBeginPrinting and OnPrint in that order, the second fixing the scale and
 * columns that the third uses.
 */
#include "documents/design_type/grid_view.h"

#include "app/design_app.h"
#include "app/main_frame.h"
#include "app/symbol_doc.h"
#include "dbcore/drawings/titled_drawing.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "documents/design_type/grid_layout.h"
#include "documents/design_type/symbol_properties.h"
#include "documents/drawing/drawing_doc.h"
#include "foundation/hint.h"
#include "graphics/host.h"
#include "graphics/objects/group.h"
#include "graphics/shapes/symbol_box_shape.h"
#include "platform/afx/core/win_app.h"
#include "platform/afx/gdi/gdi_object.h"
#include "platform/afx/printing/print_info.h"
#include "platform/afx/windows/window_dc.h"
#include "platform/afx/windows/wnd_message_map.h"
#include "resources/frame_ids.h"
#include "resources/symbol_ids.h"
#include "views/print_dialog_ex.h"
#include "views/print_preview_view.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CGridView, CScrollView)

BEGIN_MESSAGE_MAP(CGridView, CScrollView)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_KEYDOWN()
ON_COMMAND(ID_SYMBOL_NEXT_PART, OnNextCell)
ON_COMMAND(ID_SYMBOL_PREVIOUS_PART, OnPreviousCell)
ON_UPDATE_COMMAND_UI(ID_SYMBOL_NEXT_PART, OnUpdateStepCell)
ON_UPDATE_COMMAND_UI(ID_SYMBOL_PREVIOUS_PART, OnUpdateStepCell)
ON_COMMAND(ID_VIEW_ZOOM_IN, OnZoomIn)
ON_COMMAND(ID_VIEW_ZOOM_OUT, OnZoomOut)
ON_UPDATE_COMMAND_UI(ID_VIEW_ZOOM_IN, OnUpdateZoomIn)
ON_UPDATE_COMMAND_UI(ID_VIEW_ZOOM_OUT, OnUpdateZoomOut)
ON_COMMAND(ID_SYMBOL_OPEN_PART, OnOpenCurrentCell)
ON_UPDATE_COMMAND_UI(ID_SYMBOL_OPEN_PART, OnUpdateEnabled)
ON_COMMAND(ID_SYMBOL_PROPERTIES, OnSymbolProperties)
ON_COMMAND(kShownCommand, OnGridShown)
ON_COMMAND(kHiddenCommand, OnGridHidden)
ON_COMMAND(ID_FILE_PRINT, OnGridPrint)
ON_COMMAND(ID_FILE_PRINT_DIRECT, OnGridPrintDirect)
ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnGridPrintPreview)
// What edits the page's objects has nothing to act on in the grid.
ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateDisabled)
ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateDisabled)
ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateDisabled)
ON_UPDATE_COMMAND_UI(ID_EDIT_CLEAR, OnUpdateDisabled)
ON_UPDATE_COMMAND_UI(ID_EDIT_SELECT_ALL, OnUpdateDisabled)
ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, OnUpdateDisabled)
ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, OnUpdateDisabled)
ON_UPDATE_COMMAND_UI(ID_EDIT_REPEAT, OnUpdateDisabled)
ON_UPDATE_COMMAND_UI(ID_VIEW_ZOOM_EXTENTS, OnUpdateDisabled)
ON_UPDATE_COMMAND_UI(ID_VIEW_GRID, OnUpdateDisabled)
ON_UPDATE_COMMAND_UI(ID_EDIT_ITEM_PROPERTIES, OnUpdateDisabled)
ON_UPDATE_COMMAND_UI(ID_TOOL_POINTER, OnUpdateDisabled)
ON_UPDATE_COMMAND_UI(ID_TOOL_TEXT, OnUpdateDisabled)
ON_UPDATE_COMMAND_UI(ID_TOOL_WIRE, OnUpdateDisabled)
ON_UPDATE_COMMAND_UI(ID_TOOL_INSTANCE, OnUpdateDisabled)
END_MESSAGE_MAP()

namespace {

// Null for a plain print dialog too; OnPreparePrinting then sets one up, and OnBeginPrinting falls
// back to scale 100 without margins.
CPrintDialogEx* PrintDialogOf(CPrintInfo* pInfo) {
    return pInfo ? dynamic_cast<CPrintDialogEx*>(pInfo->m_pPD) : nullptr;
}

grid_layout::CPrinterCaps CapsOf(CDC* pDC) {
    // In a print preview the output context is the screen while the attribute context describes
    // the printer, so the measures are asked of the latter.
    HDC hAttrib = pDC->m_hAttribDC ? pDC->m_hAttribDC : pDC->m_hDC;
    grid_layout::CPrinterCaps caps;
    caps.nHorzRes = ::GetDeviceCaps(hAttrib, HORZRES);
    caps.nVertRes = ::GetDeviceCaps(hAttrib, VERTRES);
    caps.nDpiX = ::GetDeviceCaps(hAttrib, LOGPIXELSX);
    caps.nDpiY = ::GetDeviceCaps(hAttrib, LOGPIXELSY);
    return caps;
}

} // namespace

// ---- CGridCell ---------------------------------------------------------------------------------

CGridCell::CGridCell(CGridView* pView, int nRow, int nColumn, int nIndex, std::unique_ptr<CDrawObj> pShape,
                     int nScale, int g)
    : m_nRow(nRow), m_nColumn(nColumn), m_nIndex(nIndex), m_pShape(std::move(pShape)),
      m_rect(grid_layout::CellRect(nRow, nColumn, nScale, g)), m_centre(grid_layout::CellCentre(m_rect)),
      m_pView(pView) {
    // A cell without a picture still has its place and frame. Members initialise in declaration
    // order, so m_rect has to be declared before m_centre, which is computed from it.
    if (!m_pShape)
        return;
    CRect box = m_pShape->m_rect;
    // A group that has no rectangle yet works it out here. With an empty box FitZoom would answer
    // 100 whatever the picture's real size, and the centring would be off.
    if (IsRectZero(box)) {
        if (auto* pGroup = dynamic_cast<CDrawGroup*>(m_pShape.get()))
            pGroup->RecalcRect();
        box = m_pShape->m_rect;
    }
    const int zoom = grid_layout::FitZoom(box.right - box.left, box.bottom - box.top, g);
    // The picture is the grid's own: nothing of the move or the scale reaches the drawing.
    m_pShape->MoveBy(grid_layout::CentreOffset(box, m_rect), FALSE);
    // The fit and the grid's zoom multiply: a fit of 81 at zoom 2 scales to 162 percent, about the
    // centre that the move has just put the picture on.
    m_pShape->Scale(zoom * nScale, zoom * nScale, m_centre);
}

CGridCell::~CGridCell() = default;

BOOL CGridCell::IsCurrent() const {
    return m_pView != nullptr && m_pView->GetCurrentCell() == this;
}

void CGridCell::DrawFrame(CDC* pDC, BOOL bErase, int nPercent) const {
    CRect r = m_rect;
    if (pDC->IsPrinting())
        ScaleRectPercent(r, nPercent);
    const POINT outline[5] = {
        {r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}, {r.left, r.top}};
    CPen* pPen = m_pView->FramePen(IsCurrent() ? CGridView::kCurrentFrame : CGridView::kFrame);
    CPen* pOld = nullptr;
    if (bErase) {
        // White goes over the old frame first: the current frame is 2 wide, and a thin line drawn
        // straight over it would leave part of it behind. pOld keeps the context's first pen,
        // which is put back at the end.
        pOld = pDC->SelectObject(m_pView->FramePen(CGridView::kErasedFrame));
        pDC->Polyline(outline, 5);
        pDC->SelectObject(pPen);
    } else {
        pOld = pDC->SelectObject(pPen);
    }
    pDC->Polyline(outline, 5);
    pDC->SelectObject(pOld);
}

void CGridCell::Invalidate() const {
    // No rectangle goes along, so the whole view is invalidated and not just this cell.
    if (m_pView != nullptr)
        m_pView->OnUpdate(nullptr, kHintGridRect, nullptr);
}

// ---- Construction and layout -------------------------------------------------------------------

CGridView::CGridView()
    : m_pGdiCache(GetAppGdiCache()), m_nGridUnit(grid_layout::GridUnitFor(::GetSystemMetrics(SM_CXSCREEN))) {
    // Width 0 gives a one-pixel line under any mapping. The pens last as long as the view, and the
    // cells borrow them in DrawFrame.
    m_framePens[kFrame].CreatePen(PS_SOLID, 0, RGB(0, 0, 0));
    m_framePens[kCurrentFrame].CreatePen(PS_SOLID, 2, RGB(0, 0, 0));
    m_framePens[kErasedFrame].CreatePen(PS_SOLID, 2, RGB(255, 255, 255));
}

CGridView::~CGridView() {
    // This points into m_cells, so it is dropped before the cells go.
    m_pCurrentCell = nullptr;
    m_cells.clear();
}

CDesignTypeDoc* CGridView::GetSymbolDocument() const {
    return dynamic_cast<CDesignTypeDoc*>(GetDocument());
}

BOOL CGridView::PreCreateWindow(CREATESTRUCT& cs) {
    const BOOL bResult = CScrollView::PreCreateWindow(cs);
    // The frame shows the grid when it switches to it.
    cs.style &= ~WS_VISIBLE;
    return bResult;
}

void CGridView::OnInitialUpdate() {
    CScrollView::OnInitialUpdate();
    // A scroll view needs a mapping mode and a size before it prepares a context or paints;
    // LayoutCells sets the real size later.
    SetScaleSizes(CSize(100, 100));
}

void CGridView::SetScaleSizes(CSize size) {
    SetScrollSizes(MM_TEXT, size);
}

CModelObject* CGridView::ViewOfWord(CListEntry* pEntry, const CString& word) {
    if (pEntry == nullptr)
        return nullptr;
    CStatus status;
    CStringListItem* pPart = pEntry->GetTarget(status);
    if (pPart == nullptr)
        return nullptr;
    const CStringArray& names = pPart->GetDrawingNames();
    for (int i = 0; i < names.GetSize(); ++i) {
        // A fresh status for each name keeps one failed lookup from affecting the next; a drawing
        // that is not found is passed over.
        CStatus found;
        CModelObject* pDrawing = pPart->FindDrawing(names[i], found);
        // The first match in the order of the names wins, with case ignored; null means the part
        // lacks this view.
        if (pDrawing != nullptr && ViewWordOf(pDrawing).CompareNoCase(word) == 0)
            return pDrawing;
    }
    return nullptr;
}

// Rebuilds the cells from the document's symbol at the current zoom, showing each part in the same
// view as the current drawing. A cell fixes its rectangle and picture scale when it is made, so a
// change of zoom, parts or view has to come through here. Cell pointers held from before are dead
// afterwards.
void CGridView::LayoutCells() {
    CWaitCursor wait;
    m_pCurrentCell = nullptr;
    m_cells.clear();
    m_nRows = m_nColumns = 0;
    CDesignTypeDoc* pDoc = GetSymbolDocument();
    CNamedList* pSymbol = pDoc ? pDoc->GetSymbol() : nullptr;
    CStatus status;
    const int n = pSymbol ? pSymbol->GetCount(status) : 0;
    // Setting the scroll sizes repaints the whole view on a fresh background.
    if (n <= 0) {
        SetScaleSizes(CSize(100, 100));
        return;
    }
    const CString word = ViewWordOf(pDoc->GetCurrentDrawing());
    const grid_layout::CGridShape shape = grid_layout::ShapeFor(n);
    m_nRows = shape.nRows;
    m_nColumns = shape.nColumns;
    m_cells.reserve(static_cast<size_t>(n));
    CPoint extent(0, 0);
    for (int i = 0; i < n; ++i) {
        CStatus entryStatus;
        CListEntry* pEntry = pSymbol->GetItem(i, entryStatus);
        std::unique_ptr<CDrawObj> pShape;
        // A part with no drawing of this view, or with one that is not a CDrawing, gets a cell
        // without a picture, so cell i still stands for part i.
        if (auto* pDrawing = dynamic_cast<CDrawing*>(ViewOfWord(pEntry, word)))
            pShape = std::make_unique<CSymbolEntryShape>(pDrawing, pEntry, TRUE, FALSE, TRUE);
        auto pCell = std::make_unique<CGridCell>(this, i / m_nColumns, i % m_nColumns, i, std::move(pShape),
                                                 m_nScale, m_nGridUnit);
        extent.x = std::max(extent.x, pCell->m_rect.right);
        extent.y = std::max(extent.y, pCell->m_rect.bottom);
        // After a rebuild the current cell follows the document's current part, not the cell last
        // chosen with the mouse or keys.
        if (pEntry != nullptr && pEntry == pDoc->GetCurrentPart())
            m_pCurrentCell = pCell.get();
        m_cells.push_back(std::move(pCell));
    }
    // CellRect puts a gap before each cell; this adds the one after the last.
    const int gap = grid_layout::GapOf(m_nGridUnit);
    SetScaleSizes(CSize(extent.x + gap, extent.y + gap));
}

CSize CGridView::GetTotalGridSize() const {
    if (m_cells.empty())
        return CSize(0, 0);
    const CGridCell& last = *m_cells.back();
    // m_nScale takes no part, so zooming on screen leaves this size alone; the doubling below
    // stands for zoom 2. For a grid unit of 384 the pitch is 96 + 384 = 480.
    const int pitch = grid_layout::GapOf(m_nGridUnit) + m_nGridUnit;
    return CSize((last.m_nColumn + 1) * pitch * 2, (last.m_nRow + 1) * pitch * 2);
}

// ---- Hints and drawing -------------------------------------------------------------------------

void CGridView::OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) {
    (void)pSender;
    switch (lHint) {
    case kHintGridRect: {
        auto* pRectHint = dynamic_cast<CRectHint*>(pHint);
        InvalidateGridRect(pRectHint ? &pRectHint->m_rect : nullptr);
        break;
    }
    case kHintCurrentPart:
        LayoutCells();
        break;
    case kHintRedrawAll:
        if (m_hWnd != nullptr)
            Invalidate(TRUE);
        break;
    default:
        break;
    }
}

void CGridView::InvalidateGridRect(const CRect* pRect) {
    if (m_hWnd == nullptr)
        return;
    if (pRect == nullptr) {
        Invalidate(FALSE);
        return;
    }
    CClientDC dc(this);
    // Brings in the scroll position, without which LPtoDP would give the rectangle's place in an
    // unscrolled view.
    OnPrepareDC(&dc);
    CRect device = *pRect;
    dc.LPtoDP(&device);
    InvalidateRect(&device, FALSE);
}

void CGridView::OnDraw(CDC* pDC) {
    int percent = 100;
    // While printing, m_nScale is the printing zoom that CPrintingScale put there and
    // m_nSavedScale the screen's, so a printing draw has to run within that object's lifetime.
    if (pDC->IsPrinting())
        percent = grid_layout::PrintPercent(m_nPrintScale, m_nScale, m_nSavedScale);
    // Cells outside the area being painted are passed over (a picture never leaves its cell by
    // more than the gap).
    CRect clip;
    const BOOL bClipped = pDC->GetClipBox(&clip) > NULLREGION;
    const int margin = grid_layout::GapOf(m_nGridUnit);
    for (const auto& pCell : m_cells) {
        if (bClipped) {
            CRect area = pCell->m_rect;
            area.InflateRect(margin, margin);
            if (pDC->IsPrinting())
                ScaleRectPercent(area, percent);
            if (!CRect().IntersectRect(&area, &clip))
                continue;
        }
        if (pCell->m_pShape)
            pCell->m_pShape->Draw(pDC, m_pGdiCache, percent);
        pCell->DrawFrame(pDC, FALSE, percent);
    }
}

void CGridView::OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView) {
    CScrollView::OnActivateView(bActivate, pActivateView, pDeactiveView);
    // The third status pane belongs to the grid while it is the active view.
    if (auto* pMain = dynamic_cast<CMainFrameEx*>(AfxGetMainWnd()))
        pMain->SetStatusLayout(!bActivate);
}

// ---- The current cell --------------------------------------------------------------------------

CGridCell* CGridView::HitTest(CPoint device) {
    CClientDC dc(this);
    OnPrepareDC(&dc);
    CPoint logical = device;
    dc.DPtoLP(&logical);
    // A point in a gap belongs to no cell and gives null, which the mouse handlers treat as a
    // click beside the cells.
    for (const auto& pCell : m_cells)
        if (RectContains(pCell->m_rect, logical))
            return pCell.get();
    return nullptr;
}

void CGridView::SetCurrentCell(CGridCell* pCell) {
    if (pCell == m_pCurrentCell)
        return;
    CGridCell* pOld = m_pCurrentCell;
    // Set before drawing, since DrawFrame asks IsCurrent which pen to use: the old cell then gets
    // the thin frame and the new one the thick. Both are painted at once, without invalidating the
    // view.
    m_pCurrentCell = pCell;
    if (m_hWnd == nullptr)
        return;
    CClientDC dc(this);
    OnPrepareDC(&dc);
    if (pOld != nullptr)
        pOld->DrawFrame(&dc, TRUE, 100);
    if (pCell != nullptr)
        pCell->DrawFrame(&dc, TRUE, 100);
}

void CGridView::OpenCell(CGridCell* pCell) {
    CDesignTypeDoc* pDoc = GetSymbolDocument();
    if (pCell == nullptr || pDoc == nullptr)
        return;
    auto* pShape = dynamic_cast<CSymbolEntryShape*>(pCell->m_pShape.get());
    if (pShape == nullptr)
        return; // a part without the view: nothing to open
    // On failure the grid stays in front. Nothing of the cell is used after this call: a
    // current-part hint to this view rebuilds the cells and would destroy it.
    if (!pDoc->SelectSheetObject(pShape->GetDrawing(), pShape->GetEntry()))
        return;
    if (auto* pFrame = dynamic_cast<CDesignTypeFrame*>(GetParentFrame()))
        pFrame->ShowPagesFromGrid();
}

int CGridView::CurrentIndex() const {
    return m_pCurrentCell ? m_pCurrentCell->m_nIndex : -1;
}

void CGridView::StepCurrent(int nTarget) {
    // The -1 of the index functions ends here, and the current cell stays as it is.
    if (nTarget >= 0 && nTarget < static_cast<int>(m_cells.size()))
        SetCurrentCell(m_cells[static_cast<size_t>(nTarget)].get());
}

void CGridView::OnLButtonDown(UINT nFlags, CPoint point) {
    if (CGridCell* pCell = HitTest(point)) {
        SetCurrentCell(pCell);
        return;
    }
    CScrollView::OnLButtonDown(nFlags, point);
}

void CGridView::OnLButtonDblClk(UINT nFlags, CPoint point) {
    (void)nFlags;
    if (CGridCell* pCell = HitTest(point))
        OpenCell(pCell);
    else
        OnSymbolProperties();
}

void CGridView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    using grid_layout::Key;
    Key key;
    switch (nChar) {
    case VK_TAB:
        key = ::GetKeyState(VK_SHIFT) < 0 ? Key::BackTab : Key::Tab;
        break;
    case VK_RETURN:
        OpenCell(m_pCurrentCell);
        return;
    case VK_END:
        key = Key::End;
        break;
    case VK_HOME:
        key = Key::Home;
        break;
    case VK_LEFT:
        key = Key::Left;
        break;
    case VK_RIGHT:
        key = Key::Right;
        break;
    case VK_UP:
        key = Key::Up;
        break;
    case VK_DOWN:
        key = Key::Down;
        break;
    default:
        CScrollView::OnKeyDown(nChar, nRepCnt, nFlags);
        return;
    }
    const grid_layout::CGridShape shape{m_nRows, m_nColumns};
    const int count = static_cast<int>(m_cells.size());
    const int index = CurrentIndex();
    // End and Home need no current cell; the others move from it.
    if (index < 0 && key != Key::End && key != Key::Home)
        return;
    // End and Home get index 0 in place of -1, which KeyTarget would refuse; for an empty grid it
    // still answers -1.
    const int from = index < 0 ? 0 : index;
    StepCurrent(grid_layout::KeyTarget(key, static_cast<int>(nRepCnt), from, shape, count));
}

// ---- Commands ----------------------------------------------------------------------------------

void CGridView::OnNextCell() {
    // With no current cell the step counts from cell 0, so this goes to cell 1 and OnPreviousCell
    // to the last cell.
    if (m_cells.size() > 1)
        StepCurrent(grid_layout::NextIndex(std::max(CurrentIndex(), 0), static_cast<int>(m_cells.size())));
}

void CGridView::OnPreviousCell() {
    if (m_cells.size() > 1)
        StepCurrent(
            grid_layout::PreviousIndex(std::max(CurrentIndex(), 0), static_cast<int>(m_cells.size())));
}

void CGridView::OnUpdateStepCell(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_cells.size() > 1);
}

void CGridView::Zoom(int nScale) {
    m_nScale = nScale;
    LayoutCells(); // redraws the whole view
}

void CGridView::OnZoomIn() {
    // From the 1 that OnGridShown sets, doubling gives 2, 4 and 8, and stops there.
    if (m_nScale < grid_layout::kMaxScale)
        Zoom(m_nScale * 2);
}

void CGridView::OnZoomOut() {
    if (m_nScale >= 2)
        Zoom(m_nScale / 2);
}

void CGridView::OnUpdateZoomIn(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_nScale < grid_layout::kMaxScale);
}

void CGridView::OnUpdateZoomOut(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_nScale > 1);
}

void CGridView::OnOpenCurrentCell() {
    OpenCell(m_pCurrentCell);
}

void CGridView::OnSymbolProperties() {
    if (CDesignTypeDoc* pDoc = GetSymbolDocument())
        EditSymbolProperties(pDoc, this);
}

void CGridView::OnUpdateDisabled(CCmdUI* pCmdUI) {
    pCmdUI->Enable(FALSE);
}

void CGridView::OnUpdateEnabled(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TRUE);
}

void CGridView::OnGridShown() {
    // Each showing starts at zoom 1 with newly built cells, so parts changed while the pages were
    // in front are picked up.
    m_nScale = 1;
    LayoutCells();
    CDocument* pDoc = GetDocument();
    if (auto* pTemplate = dynamic_cast<CPaletteDocTemplate*>(pDoc ? pDoc->GetDocTemplate() : nullptr))
        if (pTemplate->IsPaletteVisible())
            pTemplate->HidePaletteBar(FALSE);
}

void CGridView::OnGridHidden() {
    CDocument* pDoc = GetDocument();
    // The bar shows again only where its setting is on; ShowPaletteBar asks that itself.
    if (auto* pTemplate = dynamic_cast<CPaletteDocTemplate*>(pDoc ? pDoc->GetDocTemplate() : nullptr))
        pTemplate->ShowPaletteBar(FALSE, pDoc);
}

// ---- Printing ----------------------------------------------------------------------------------

// The grid's zoom while one page draws: the printer's pixels per view unit. Put back however the
// drawing ends, so that an object that fails mid-page leaves the grid as it was.
class CGridView::CPrintingScale {
public:
    // Saves the screen's zoom first, because the printing zoom is computed from it and
    // PrintPercent divides by it. Without a document the divisor is 10: at 600 dpi and zoom 1,
    // m_nScale becomes 60 for the page.
    CPrintingScale(CGridView* pView, CDC* pDC, BOOL bPreview) : m_pView(pView) {
        CDesignTypeDoc* pDoc = pView->GetSymbolDocument();
        const int divisor = pDoc ? pDoc->GetUnitDivisor() : 10;
        const int dpi = CapsOf(pDC).nDpiX;
        pView->m_nSavedScale = pView->m_nScale;
        // This branch also multiplies in the document's scale; at 100 percent the two branches
        // agree but for truncation.
        if (bPreview && pDoc && pDoc->GetActiveLayer() == kLayerSecond)
            pView->m_nScale =
                grid_layout::ScaleInPreviewOfLayer(pDoc->GetScale(), dpi, divisor, pView->m_nSavedScale);
        else
            pView->m_nScale = grid_layout::ScaleWhilePrinting(dpi, divisor, pView->m_nSavedScale);
    }
    ~CPrintingScale() {
        m_pView->m_nScale = m_pView->m_nSavedScale;
        m_pView->m_nSavedScale = -1;
    }
    // A copy would restore twice, and the second time would make the -1 left by the first the
    // view's zoom.
    CPrintingScale(const CPrintingScale&) = delete;
    CPrintingScale& operator=(const CPrintingScale&) = delete;

private:
    CGridView* m_pView;
};

namespace {

// What the print dialog and the print settings ask of the application before a job or a preview.
void AllowPrinting(int nMode, CDocument* pDoc) {
    if (CDesignApp* pApp = GetDesignApp()) {
        pApp->m_nPrintMode = nMode;
        pApp->m_pPrintingDocument = pDoc;
    }
}

} // namespace

void CGridView::OnGridPrint() {
    AllowPrinting(1, GetSymbolDocument());
    OnFilePrint();
}

void CGridView::OnGridPrintDirect() {
    AllowPrinting(0, GetSymbolDocument());
    OnFilePrint();
}

void CGridView::OnGridPrintPreview() {
    AllowPrinting(1, GetSymbolDocument());
    // On the heap, because a preview that starts outlives this call and goes on using the state;
    // only after a failed start is it deleted here.
    auto* pState = new CPrintPreviewState;
    if (!DoPrintPreview(AFX_IDD_PREVIEW_TOOLBAR, this, RUNTIME_CLASS(CPrintPreviewView), pState)) {
        delete pState;
        AfxMessageBox(AFX_IDP_COMMAND_FAILURE);
    }
}

void CGridView::SetPrintLayout(int nPrintScale, float fMarginX, float fMarginY, int nAcross) {
    m_nPrintScale = nPrintScale;
    m_fMarginX = fMarginX;
    m_fMarginY = fMarginY;
    m_nPrintColumns = std::max(nAcross, 1);
}

BOOL CGridView::OnPreparePrinting(CPrintInfo* pInfo) {
    // OnBeginPrinting reads the scaling mode and margins from a CPrintDialogEx, so one has to be
    // in place before DoPreparePrinting runs.
    if (PrintDialogOf(pInfo) == nullptr)
        SetupPrintDialog(pInfo);
    pInfo->m_pPD->m_pd.nFromPage = static_cast<WORD>(pInfo->GetMinPage());
    pInfo->m_pPD->m_pd.nToPage = static_cast<WORD>(std::min<UINT>(pInfo->GetMaxPage(), 0xFFFF));
    if (!DoPreparePrinting(pInfo))
        return FALSE;
    pInfo->m_strPageDesc.LoadString(AFX_IDS_PREVIEWPAGEDESC);
    pInfo->m_nNumPreviewPages = 1;
    return TRUE;
}

void CGridView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
    const grid_layout::CPrinterCaps caps = CapsOf(pDC);
    const CSize page = grid_layout::PageHundredths(caps);
    CDesignTypeDoc* pDoc = GetSymbolDocument();
    const CSize total = GetTotalGridSize();
    // PrintScale and PageTiles set the extent against the page, so both have to be in hundredths
    // of an inch; without a document the view's size divided by 10 serves.
    const CPoint extent = pDoc ? pDoc->GetPrintExtent() : CPoint(total.cx / 10, total.cy / 10);
    int mode = 1;
    double percent = 100.0;
    // Cleared first, so that margins of an earlier job do not carry over when the dialog is of
    // another kind.
    m_fMarginX = m_fMarginY = 0.0f;
    if (CPrintDialogEx* pDialog = PrintDialogOf(pInfo)) {
        mode = pDialog->m_nScaleMode;
        percent = pDialog->m_fPercent;
        m_fMarginX = pDialog->m_fOffsetX;
        m_fMarginY = pDialog->m_fOffsetY;
    }
    // The scale comes before the tiles, which are counted from it. In mode 0 an extent of 1600 by
    // 800 on a page of 800 by 1000 gives min(50, 125) = 50.
    m_nPrintScale = grid_layout::PrintScale(mode, percent, page, extent);
    const CSize tiles = grid_layout::PageTiles(m_nPrintScale, extent, page);
    m_nPrintColumns = tiles.cx;
    // Stays below 0xFFFF, the last page a CPrintInfo starts with while the real one is not known.
    pInfo->SetMaxPage(static_cast<UINT>(std::min<int64_t>(int64_t{tiles.cx} * tiles.cy, 0xFFFE)));
}

void CGridView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
    const grid_layout::CPrinterCaps caps = CapsOf(pDC);
    const CPoint origin = grid_layout::TileOrigin(static_cast<int>(pInfo->m_nCurPage), m_nPrintColumns,
                                                  grid_layout::TileSize(caps), m_fMarginX, m_fMarginY, caps);
    // Puts the corner of this page's tile at the paper's origin: without margins, the second page
    // across shows the grid from one tile width on.
    pDC->SetViewportOrg(-origin.x, -origin.y);
    {
        // The block ends the printing zoom right after the drawing, so the screen's zoom is back
        // before anything else runs.
        CPrintingScale scale(this, pDC, pInfo->m_bPreview);
        OnDraw(pDC);
    }
    if (pInfo->m_nCurPage >= pInfo->GetMaxPage())
        pInfo->m_bContinuePrinting = FALSE;
}

void CGridView::OnEndPrinting(CDC* pDC, CPrintInfo* pInfo) {
    CScrollView::OnEndPrinting(pDC, pInfo);
    // Cleared only while it is still this document, so an entry made for another one stays.
    if (CDesignApp* pApp = GetDesignApp(); pApp && pApp->m_pPrintingDocument == GetDocument())
        pApp->m_pPrintingDocument = nullptr;
}
