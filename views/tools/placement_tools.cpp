/*
 * Places a copy of a graphic, a symbol or a new block on a design sheet, with a preview that
 * follows the pointer until the release. The stamp tool clones a loose shape and hands the clone
 * back from CreateResult. The symbol tool builds a real element on a private scratch page,
 * previews that element's shape, and on placement copies the element onto the sheet's page. The
 * block tool turns the dragged rectangle into an element with two texts. The last two change the
 * page themselves and so return null from CreateResult, and both report an application error
 * before passing it on.
 */
#include "views/tools/placement_tools.h"

#include "dbcore/document/model_document.h"
#include "dbcore/drawings/drawing.h"
#include "dbcore/properties/property_item.h"
#include "documents/drawing/drawing_doc.h"
#include "documents/drawing/palette_bar.h"
#include "elements/blocks/kind65_element.h"
#include "elements/blocks/net_element.h"
#include "elements/blocks/table_element.h"
#include "elements/pages/drawing_page.h"
#include "foundation/app_exception.h"
#include "graphics/cache/gdi_cache.h"
#include "graphics/host.h"
#include "graphics/shapes/block_record.h"
#include "graphics/shapes/object_shape.h"
#include "graphics/shapes/symbol_shape.h"
#include "graphics/shapes/typed_labels.h"
#include "platform/afx/views/view.h"
#include "views/tools/tool_context.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CStampTool, CShapeTool)
IMPLEMENT_DYNAMIC(CSymbolPlacementTool, CShapeTool)
IMPLEMENT_DYNAMIC(CBlockTool, CRectTool)

namespace {

// The message under which the placement of a block or symbol reports an application error.
constexpr UINT kPlacementFailed = 6523;
// The block tool's rectangle: colour 214, a hollow brush, hatch 4.
constexpr int kBlockColor = 214;

} // namespace

int GridOffset(int nOffset, int nBase, int nGridStep) {
    // A step of zero or less counts as 1, which keeps the remainder defined, and the wide type
    // keeps the sum of base and offset from overflowing.
    const long long g = std::max(nGridStep, 1);
    long long r = (static_cast<long long>(nBase) + nOffset) % g;
    // The remainder takes the sign of the dividend, so a negative sum needs the step added to
    // round down rather than towards zero. With step 5, base 7 and offset 10 the sum is 17, r is 2
    // and the result 8 lands on 15. Base -7 with offset 0 gives -2, corrected to 3, and the result
    // -3 lands on -10.
    if (r < 0)
        r += g;
    return static_cast<int>(nOffset - r);
}

// ---- Stamps ---------------------------------------------------------------------------------------

CStampTool::CStampTool(int nToolId, CPoint point, const CObjectToolOptions& option, CView* pView)
    : CShapeTool(nToolId, point, 40, pView, FALSE) {
    // An option without an object leaves the preview null. The methods below that change or copy
    // the preview test for that and then do nothing.
    if (option.m_pObject != nullptr) {
        m_pPreview.reset(option.m_pObject->CloneOffset(CPoint(0, 0), 0));
        if (m_pPreview != nullptr)
            m_pPreview->MoveBy(CPoint(point - m_pPreview->m_rect.TopLeft()), FALSE);
    }
}

CStampTool::~CStampTool() = default;

BOOL CStampTool::Release(CPoint point) {
    Track(point);
    return TRUE;
}

void CStampTool::DrawFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pPoint) {
    DrawPreview(m_pPreview.get(), pDC, pCache, nZoom, pPoint);
}

void CStampTool::StoreOption() {
    CDrawingDoc* pDoc = ToolDrawingDoc(m_pView);
    CPaletteBar* pBar = pDoc != nullptr ? pDoc->GetPaletteBar() : nullptr;
    if (pBar == nullptr || m_pPreview == nullptr)
        return;
    // The option gets a clone of its own, so later turns of the preview do not reach it. When
    // SetTool declines the option it still belongs to this method and is deleted here.
    auto* pOption = new CObjectToolOptions(m_pPreview->CloneOffset(CPoint(0, 0), 0));
    if (!pBar->SetTool(kStampCommand, pOption))
        delete pOption;
}

void CStampTool::Rotate() {
    if (m_pPreview == nullptr)
        return;
    // The feedback is drawn in exclusive-or mode, so it must be erased while the preview still has
    // the shape it was drawn with. Turning first would leave the old image on the screen.
    EraseFeedback();
    m_pPreview->Rotate(90, RectCenter(m_pPreview->m_rect), TRUE, 0, TRUE);
    StoreOption();
    RedrawFeedback();
}

void CStampTool::Mirror(BOOL bHorizontal, BOOL bVertical) {
    if (m_pPreview == nullptr)
        return;
    EraseFeedback();
    m_pPreview->Mirror(bHorizontal, bVertical, RectCenter(m_pPreview->m_rect), TRUE, 0, TRUE);
    StoreOption();
    RedrawFeedback();
}

void CStampTool::ToolCommand(CView* pView) {
    if (m_pPreview == nullptr)
        return;
    EraseFeedback();
    // Only an edit that reports success becomes the starting point of later stamps. The feedback
    // is redrawn either way, since it was erased before the edit.
    if (m_pPreview->EditProperties(0, 0, ToolDrawingDoc(pView)))
        StoreOption();
    RedrawFeedback();
}

const ToolCommandEntry* CStampTool::GetCommandTable() {
    return m_pPreview != nullptr ? m_pPreview->GetCommandTable() : nullptr;
}

CDrawObj* CStampTool::CreateResult(int) {
    if (m_pPreview == nullptr)
        return nullptr;
    // The preview stays with the tool and the caller receives a fresh clone, moved so that its
    // top-left corner lies on the current point. With the preview's corner at (100, 100) and the
    // current point at (130, 90) the clone moves by (30, -10).
    CDrawObj* pClone = m_pPreview->CloneOffset(CPoint(0, 0), 0);
    if (pClone != nullptr)
        pClone->MoveBy(CPoint(m_ptCurrent - m_pPreview->m_rect.TopLeft()), TRUE);
    return pClone;
}

// ---- Net symbols and placed objects ---------------------------------------------------------------

CSymbolPlacementTool::CSymbolPlacementTool(int nToolId, CPoint point, CDrawing* pDrawing, CDrawingPage* pPage,
                                           LPCSTR lpszName, CView* pView)
    : CShapeTool(nToolId, point, 40, pView, TRUE), m_pDrawing(pDrawing), m_pPage(pPage), m_strName(lpszName),
      m_nGridStep(ToolGridStep(pView)) {
    // Without a page there is neither a scratch page nor a preview, and CreateResult gives up on
    // the same test.
    if (m_pPage == nullptr)
        return;
    MakeScratch();
    if (m_pPreview != nullptr)
        CenterPreviewAt(point);
}

// The scratch element turned and mirrored as the palette places symbols.
void CSymbolPlacementTool::MakeScratch() {
    // The preview is a shape over the scratch element, so it goes first. The element pointer is
    // cleared next, because replacing the scratch page destroys the element it points to.
    m_pPreview.reset();
    m_pElement = nullptr;
    m_pScratch = std::make_unique<CDrawingPage>(m_pPage->GetOwner(), CString());
    m_pScratch->GetRecord() = m_pPage->GetRecord();
    m_pScratch->BoundPointIndex();
    MakeScratchElement();
    if (m_pPreview == nullptr)
        return;
    // One centre, taken before either change, serves both. The mirror comes before the turn, and
    // Mirror below relies on this order when it converts the stored angle.
    const CPoint center = RectCenter(m_pPreview->m_rect);
    if (ToolPlacementMirror(m_pView))
        m_pPreview->Mirror(TRUE, FALSE, center, TRUE, 0, TRUE);
    if (const int nAngle = ToolPlacementAngle(m_pView); nAngle != 0)
        m_pPreview->Rotate(nAngle, center, TRUE, 0, TRUE);
}

// A placed object whose drawing the design lacks gets one when it is placed, so that a tool that
// is only shown and given up leaves the design as it was.
void CSymbolPlacementTool::CreateMissingDrawing() {
    CStatus status;
    CModelDocument* pDocument = m_pPage->GetDocument(status);
    if (pDocument == nullptr)
        return;
    CString name = m_strName;
    auto* pDrawing = dynamic_cast<CDrawing*>(pDocument->CreateElement(status, WD_KIND_DRAWING76, name));
    // On failure m_pDrawing stays null and the earlier scratch element is kept, so CreateResult
    // goes on with that element.
    if (pDrawing == nullptr) {
        LogIgnoredStatus(status, "Placed object drawing");
        return;
    }
    const RECT r{0, 0, 10, 10};
    pDrawing->AddElement43(status, r, 0, 0, 1, 0);
    pDrawing->SetBounds(status, r.left, r.top, r.right, r.bottom);
    LogIgnoredStatus(status, "Placed object drawing");
    // The scratch element was made without a drawing, so it is built again with the new one before
    // CreateResult copies it. The new preview is not centred here, as the copy takes its place
    // from the current point.
    m_pDrawing = pDrawing;
    MakeScratch();
}

// The preview's shape goes before the scratch page, which deletes the element with itself.
CSymbolPlacementTool::~CSymbolPlacementTool() {
    m_pPreview.reset();
    m_pScratch.reset();
}

void CSymbolPlacementTool::MakeScratchElement() {
    CStatus status;
    // The command decides the kind of element, and CreateResult must copy with the matching call,
    // so a new command needs a case in both switches. An unlisted command leaves the element and
    // the preview null.
    switch (m_nToolId) {
    case kNetSymbolCommand:
        m_pElement = m_pScratch->AddKind65Element(status, m_pDrawing, m_strName);
        if (auto* pObject = dynamic_cast<CKind65Element*>(m_pElement))
            m_pPreview = std::make_unique<CObjectShape>(pObject, nullptr);
        break;
    case kSymbolCommand5:
    case kSymbolCommand6:
        m_pElement = m_pScratch->AddKind37Element(status, m_strName, m_pDrawing, 0, 0, 0, 0);
        if (auto* pNet = dynamic_cast<CNetElement*>(m_pElement))
            m_pPreview = std::make_unique<CSymbolShape222>(pNet);
        break;
    case kNoteSymbolCommand:
        m_pElement = m_pScratch->AddKind78Element(status, m_strName, m_pDrawing, 0, 0, 0, 0);
        if (auto* pNet = dynamic_cast<CNetElement*>(m_pElement))
            m_pPreview = std::make_unique<CSymbolShape220>(pNet);
        break;
    case kSymbolCommand:
        m_pElement = m_pScratch->AddKind38Element(status, m_strName, m_pDrawing, 0, 0, 0, 0);
        if (auto* pNet = dynamic_cast<CNetElement*>(m_pElement))
            m_pPreview = std::make_unique<CSymbolShape246>(pNet);
        break;
    default:
        break;
    }
    LogIgnoredStatus(status, "Symbol preview");
}

void CSymbolPlacementTool::CenterPreviewAt(CPoint point) {
    // The snap is applied to the offset, not to the resulting centre, so the centre can end beside
    // the point.
    CPoint offset(point - RectCenter(m_pPreview->m_rect));
    ToolSnapToGrid(m_pView, offset);
    m_pPreview->MoveBy(offset, TRUE);
}

BOOL CSymbolPlacementTool::Release(CPoint point) {
    Track(point);
    return TRUE;
}

void CSymbolPlacementTool::DrawFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pPoint) {
    DrawPreview(m_pPreview.get(), pDC, pCache, nZoom, pPoint);
}

void CSymbolPlacementTool::Rotate() {
    // The angle is held outside the tool and changed through a reference, even when there is no
    // preview, so the next scratch element starts with it. It wraps at a full turn: 270 becomes 0.
    int& rAngle = ToolPlacementAngle(m_pView);
    rAngle = (rAngle + 90) % 360;
    if (m_pPreview == nullptr)
        return;
    EraseFeedback();
    m_pPreview->Rotate(90, RectCenter(m_pPreview->m_rect), TRUE, 0, TRUE);
    CenterPreviewAt(m_ptAnchor);
    RedrawFeedback();
}

// A mirror turns the quarter angles over; the vertical one is the horizontal one turned by 180.
void CSymbolPlacementTool::Mirror(BOOL bHorizontal, BOOL bVertical) {
    int& rAngle = ToolPlacementAngle(m_pView);
    BOOL& rMirror = ToolPlacementMirror(m_pView);
    // Since the stored mirror is applied before the stored angle, mirroring a turned symbol
    // reverses its angle, and 0 and 180 are their own reverses. A vertical mirror at 90 gives 270,
    // then 270 + 180 = 450, which wraps to 90, with the mirror flag flipped.
    if (rAngle == 90)
        rAngle = 270;
    else if (rAngle == 270)
        rAngle = 90;
    if (bHorizontal || bVertical)
        rMirror = !rMirror;
    if (bVertical)
        rAngle = (rAngle + 180) % 360;
    if (m_pPreview == nullptr)
        return;
    EraseFeedback();
    m_pPreview->Mirror(bHorizontal, bVertical, RectCenter(m_pPreview->m_rect), TRUE, 0, TRUE);
    CenterPreviewAt(m_ptAnchor);
    RedrawFeedback();
}

void CSymbolPlacementTool::ToolCommand(CView*) {
    if (m_pPreview != nullptr)
        m_pPreview->EditProperties(0, 0, nullptr);
}

const ToolCommandEntry* CSymbolPlacementTool::GetCommandTable() {
    return m_pPreview != nullptr ? m_pPreview->GetCommandTable() : nullptr;
}

// The scratch element copied onto the sheet, centred at the current point with its corner on the
// grid; the sheet document makes its shape.
CDrawObj* CSymbolPlacementTool::CreateResult(int) {
    if (m_pPage == nullptr)
        return nullptr;
    // This must come before the element is tested and copied, because it replaces m_pElement.
    if (m_pDrawing == nullptr && m_nToolId == kNoteSymbolCommand)
        CreateMissingDrawing();
    if (m_pElement == nullptr)
        return nullptr;
    CStatus status;
    CModelObject* pCopy = nullptr;
    switch (m_nToolId) {
    case kNetSymbolCommand:
        pCopy = m_pPage->CopyElement65(m_pElement, status);
        break;
    case kSymbolCommand5:
    case kSymbolCommand6:
        pCopy = m_pPage->CopyElement37(m_pElement, status);
        break;
    case kNoteSymbolCommand:
        pCopy = m_pPage->CopyElement78(m_pElement, status);
        break;
    case kSymbolCommand:
        pCopy = m_pPage->CopyElement38(m_pElement, status);
        break;
    default:
        break;
    }
    auto* pElement = dynamic_cast<CTableElement*>(pCopy);
    if (pElement == nullptr) {
        // A failed copy is raised as an exception, while a null or unsuitable result without a
        // failure just ends the placement.
        if (status.IsFailure())
            ThrowStatusException(status);
        return nullptr;
    }
    try {
        pElement->SetPosition(status, m_ptCurrent.x, m_ptCurrent.y);
    } catch (CAppException* e) {
        e->ReportId(kPlacementFailed, TRUE, nullptr);
        throw;
    }
    // The bounds can be read only once the element has its position, so it is first put at the
    // current point and then shifted. With x at 103, bounds from 103 to 143 and step 10, the
    // centre is 123 and dx is -20. That would put the left edge at 83, so GridOffset makes it -23
    // and the edge lands on 80.
    const CRect r(pElement->GetBounds(status));
    const CPoint c = RectCenter(r);
    int dx = m_ptCurrent.x - c.x;
    int dy = m_ptCurrent.y - c.y;
    const BOOL bEmpty = IsRectZero(r);
    dx = GridOffset(dx, bEmpty ? 0 : r.left, m_nGridStep);
    dy = GridOffset(dy, bEmpty ? 0 : r.top, m_nGridStep);
    pElement->MoveBy(status, dx, dy);
    LogIgnoredStatus(status, "Symbol placement");
    return nullptr;
}

// ---- Blocks -----------------------------------------------------------------------------------------

CBlockTool::CBlockTool(int nToolId, CPoint point, CNamedRecord* pRecord, CView* pView)
    : CRectTool(nToolId, point, kBlockColor, 0, 0, BS_NULL, 4, pView), m_pRecord(pRecord) {}

namespace {

// Adds the text of the property to the block, then places it at y by its measured height.
void AddBlockText(CTableElement* pBlock, UINT nPropertyId, int y, BOOL bAbove) {
    CString name;
    name.LoadString(nPropertyId);
    const LOGFONT font{};
    CStatus status;
    CPropertyItem* pItem = pBlock->AddPropertyItem(status, name, 0, 0, 0, font, 48);
    // A null item ends in an exception even if the status shows no failure, so the code below can
    // rely on the item.
    if (pItem == nullptr)
        ThrowStatusException(status.IsFailure() ? status : CStatus(WD_E_INVALID_ARG));
    // A temporary label shape exists only to measure the text. A height of 20 puts a text above
    // the block at -24, leaving a gap of 4, while a text below uses y as given.
    const int nHeight = CTypeLabelShape11(pItem, pBlock, 0, 0, nullptr).m_rect.Height();
    pItem->SetPosition(status, 0, static_cast<int16_t>(bAbove ? -(nHeight + 4) : y));
    LogIgnoredStatus(status, "Block text");
}

} // namespace

CDrawObj* CBlockTool::CreateResult(int) {
    // A press without a drag has no size and makes no block.
    if (m_ptCurrent == m_ptAnchor || m_pRecord == nullptr)
        return nullptr;
    CDrawingPage* pPage = ToolSheetPage(m_pView);
    if (pPage == nullptr)
        return nullptr;
    try {
        CRect r(m_ptAnchor, m_ptCurrent);
        // The drag may go in any direction. From (80, 60) to (20, 100) the normalized rectangle
        // starts at (20, 60) and measures 60 by 40, and the block's own rectangle then runs from
        // (0, 0) to (60, 40).
        r.NormalizeRect();
        CStatus status;
        auto* pBlock = dynamic_cast<CTableElement*>(pPage->AddKind12ElementAt(
            status, m_pRecord->m_name, {0, 0, r.Width(), r.Height()}, r.left, r.top, 0, 0, 48));
        if (pBlock == nullptr)
            ThrowStatusException(status);
        AddBlockText(pBlock, kBlockNameProperty, 0, TRUE);
        AddBlockText(pBlock, kBlockFirstTextProperty, r.Height() + 4, FALSE);
        // The palette's record serves further blocks, so a copy is tied to the new element and
        // applied.
        CNamedRecord copy(*m_pRecord);
        copy.SetObject(pBlock);
        copy.Apply();
    } catch (CAppException* e) {
        e->ReportId(kPlacementFailed, TRUE, nullptr);
        throw;
    }
    return nullptr;
}
