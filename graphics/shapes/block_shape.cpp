/*
 * Shows a block and its pins as shapes on a sheet and writes moves, resizes and pin edits back to
 * the database element. One rectangle, child 0 of the graphics group, is the body that resizing,
 * hit tests and pin placing measure by; the pin shapes reach it through their owner pointer. A
 * resize runs from the body outwards: rectangle, pins and labels, the block's position and bounds,
 * then the pins' stored places. Those places are relative to the body turned back to zero degrees,
 * so WritePosition turns back what Rebuild turns forward. The diagonals and the centre are cached
 * and have to be refreshed when the body changes.
 */
#include "graphics/shapes/block_shape.h"

#include "dbcore/drawings/signal_item.h"
#include "dbcore/drawings/titled_drawing.h"
#include "elements/instances/instance_pin.h"
#include "elements/instances/kind12_element.h"
#include "elements/pages/drawing_page.h"
#include "foundation/app_exception.h"
#include "foundation/error_report.h"
#include "graphics/shapes/attr_record.h"
#include "graphics/shapes/block_record.h"
#include "graphics/shapes/label_shape.h"
#include "graphics/shapes/placed_services.h"
#include "graphics/shapes/shape_makers.h"
#include "graphics/shapes/shape_services.h"
#include "platform/afx/archive/archive.h"

#include <cstdlib>

IMPLEMENT_SERIAL(CBlockBodyShape, CRectMarkShape, 1)
IMPLEMENT_SERIAL(CPlacedShape, CInstanceShape, 1)
IMPLEMENT_SERIAL(CBlockPinShape, CGroupShapeEx, 1)

namespace {

constexpr UINT kAddFailedMessage = 6523;
// The name a block pin shows while the block hides its pin names.
const char kHiddenPinName[] = "";

// The block's turn in degrees (bits 8-9 of its placement word).
int BlockDegrees(const CKind12Element* pBlock) {
    // Counts quarter turns, so an orientation of 3 gives 270. A missing block counts as not
    // turned.
    return pBlock != nullptr ? pBlock->GetOrientation() * 90 : 0;
}

// Whether the block shows its pins' names (bit 0 of its drawing's flags).
BOOL BlockShowsNames(CKind12Element* pBlock) {
    return pBlock != nullptr && (wd_signal::DefinitionFlags(pBlock->GetDefinition()) & 1) != 0;
}

} // namespace

// ---- CBlockBodyShape --------------------------------------------------------------------

CBlockBodyShape::CBlockBodyShape(CPoint topLeft, CPoint bottomRight, int nColor)
    : CRectMarkShape(topLeft, bottomRight), m_nOwnColor(nColor) {
    // The base class draws with m_nColor, which Draw switches for highlighting; m_nOwnColor keeps
    // the colour to return to.
    m_nColor = nColor;
}

int CBlockBodyShape::Draw(CDC* pDC, CGdiCache* pCache, int nZoom) {
    // A highlighted body is drawn by CRectMarkShape in the default mark colour. The own colour is
    // put back straight after, so that code reading m_nColor between two paints does not see the
    // highlight colour.
    if (m_nHighlighted != 0) {
        m_nColor = kRectMarkDefaultColor;
        const int nResult = CRectMarkShape::Draw(pDC, pCache, nZoom);
        m_nColor = m_nOwnColor;
        return nResult;
    }
    m_nColor = m_nOwnColor;
    // Calls past CRectMarkShape on purpose: a body without highlight is drawn as an ordinary
    // rectangle.
    return CDrawRectObj::Draw(pDC, pCache, nZoom);
}

// ---- PinSide ------------------------------------------------------------------------------

int PinSide(CRect p, const CRect& b) {
    // Answers 0 for the right edge, 1 left, 2 top, 3 bottom and -1 for none. Edges must match
    // exactly, and one unit off already gives -1. Only p is normalized here, so b has to arrive
    // with left below right and top below bottom.
    NormalizeBounds(p);
    // Width equal to height, which includes a single point, tells nothing about the pin's
    // direction, so all four edges are tried, left and right first. In a body (0,0)-(100,60) the
    // point (40,0) gives 2, while the corner (0,0) gives 1.
    if (p.left + (p.bottom - p.top) == p.right) {
        if (b.left == p.left)
            return 1;
        if (b.right == p.right)
            return 0;
        if (b.top == p.top)
            return 2;
        if (b.bottom == p.bottom)
            return 3;
        return -1;
    }
    // A lying pin can stand only on the left or right edge and an upright one only on the top or
    // bottom. A wide pin that merely touches the top edge therefore gives -1.
    if (p.Width() > p.Height()) {
        if (b.left == p.left)
            return 1;
        if (b.right == p.right)
            return 0;
        return -1;
    }
    if (b.top == p.top)
        return 2;
    if (b.bottom == p.bottom)
        return 3;
    return -1;
}

// ---- CPlacedShape -------------------------------------------------------------------------

CPlacedShape::CPlacedShape(CKind12Element* pBlock, CShapeDocument* pDoc) : m_pDoc(pDoc) {
    // The groups come first because the later steps fill them. pBlock must not be null, since its
    // bounds are read below; pDoc may be null, and the shape is then built without an instance
    // context.
    InitGroups();
    CHierarchyContext* pContext = pDoc != nullptr ? pDoc->GetInstanceContext() : nullptr;
    Build(pBlock, pContext, pDoc);
    m_bPlaced = TRUE;
    PlaceAndMarkPins(TRUE);
    CStatus status;
    const CRect rect = pBlock->GetBounds(status);
    // The body has to exist before the next call, which takes the diagonals and the centre from
    // it.
    AddBody(rect.TopLeft(), rect.BottomRight());
    UpdateBodyGeometry();
    PlacePinTexts();
}

CKind12Element* CPlacedShape::GetBlock() const {
    return dynamic_cast<CKind12Element*>(m_pElement);
}

// The body is found by its position alone. Anything that reorders the graphics group must keep it
// at index 0, or this answers null and resizing, handles and highlight stop working.
CBlockBodyShape* CPlacedShape::GetBodyShape() const {
    CDrawGroup* pGraphics = GetGraphicsGroup();
    return pGraphics != nullptr && pGraphics->GetChildCount() > 0
               ? dynamic_cast<CBlockBodyShape*>(pGraphics->GetChild(0))
               : nullptr;
}

void CPlacedShape::AddBody(CPoint topLeft, CPoint bottomRight) {
    CDrawGroup* pGraphics = GetGraphicsGroup();
    if (pGraphics == nullptr)
        return;
    // The body goes in front of the drawing's graphics: child 0.
    std::vector<CDrawObj*> graphics;
    for (int i = 0; i < pGraphics->GetChildCount(); ++i)
        graphics.push_back(pGraphics->GetChild(i));
    // The same child pointers are added again below, so this step has to take them out of the
    // group without deleting them.
    pGraphics->RemoveAllChildren();
    pGraphics->AddChild(new CBlockBodyShape(topLeft, bottomRight, m_nColor));
    for (CDrawObj* pChild : graphics)
        pGraphics->AddChild(pChild);
    RecalcRect();
}

void CPlacedShape::UpdateBodyGeometry() {
    const CRect b = GetBody();
    // The first diagonal runs from top left to bottom right, the second from bottom left to top
    // right. The centre is rounded down for odd sizes: left 10 and right 25 give 10 + 7 = 17.
    m_diagonal1.Init(b.left, b.top, b.right, b.bottom);
    m_diagonal2.Init(b.left, b.bottom, b.right, b.top);
    m_bodyCentre = CPoint(b.left + ((b.right - b.left) >> 1), b.top + ((b.bottom - b.top) >> 1));
}

int CPlacedShape::GetBodyHighlight() const {
    CBlockBodyShape* pBody = GetBodyShape();
    return pBody != nullptr ? pBody->m_nHighlighted : 0;
}

void CPlacedShape::SetBodyHighlight(int nValue) {
    if (CBlockBodyShape* pBody = GetBodyShape())
        pBody->m_nHighlighted = nValue;
}

CGroupShapeEx* CPlacedShape::CreatePinShape(CPin* pPin, CHierarchyContext*) {
    // The pin shape gets this block as its owner, from which it later asks for the body, the turn
    // and whether names are shown.
    return new CBlockPinShape(pPin, this, m_pDoc);
}

void CPlacedShape::GetBodyRect(RECT* pRect) const {
    if (CBlockBodyShape* pBody = GetBodyShape()) {
        *pRect = pBody->m_rect;
        return;
    }
    // Used as long as AddBody has not put a body in the group.
    CInstanceShape::GetBodyRect(pRect);
}

void CPlacedShape::GetDiagonals(CLinearMap* pMap1, CLinearMap* pMap2) const {
    *pMap1 = m_diagonal1;
    *pMap2 = m_diagonal2;
}

void CPlacedShape::GetBodyCentre(POINT* pPoint) const {
    *pPoint = m_bodyCentre;
}

int CPlacedShape::PinsOnGrid() const {
    if (!IsOnGrid())
        return 0;
    CKind12Element* pBlock = GetBlock();
    for (int i = 0; pBlock != nullptr && i < pBlock->GetPinCount(); ++i) {
        CStatus status;
        CModelObject* pSignal = pBlock->GetPin(i)->GetSignal(status);
        // A pin without a signal counts as standing at (0,0), which is on the grid. A pin at
        // (30,25) fails because 25 leaves a remainder of 5, and one such pin decides for the whole
        // block.
        const POINT p = pSignal != nullptr ? wd_signal::FirstPoint(pSignal) : POINT{0, 0};
        if (p.x % 10 != 0 || p.y % 10 != 0)
            return 0;
    }
    return 1;
}

int CPlacedShape::GetGridStep() const {
    // One pin off the grid is enough to let the block move in single units.
    return PinsOnGrid() ? PlacedShapeServices().GetSheetGridFactor() : 1;
}

void CPlacedShape::AddBlockChild(CDrawObj* pShape, CHierarchyContext* pContext) {
    CDrawGroup* pGroup = GetChildGroupFor(pShape);
    if (pGroup == nullptr)
        return;
    pGroup->AddChild(pShape);
    try {
        if (pShape->GetType() == kTypeBlockPinShape) {
            auto* pPin = static_cast<CBlockPinShape*>(pShape);
            // The owner must be set before the element is made: CreatePinElement returns without
            // doing anything when it finds no block through its owner.
            pPin->SetOwner(this);
            pPin->CreatePinElement(pContext);
        }
    } catch (CException* e) {
        // Takes the shape out again, so that the block does not show a pin that could not be made.
        pGroup->DetachChild(pShape);
        if (auto* pApp = dynamic_cast<CAppException*>(e))
            pApp->ReportId(kAddFailedMessage, TRUE, nullptr);
        else
            ShowErrorId(kAddFailedMessage, TRUE, nullptr);
        // The user has seen the message by now, but the exception is passed on undeleted. The
        // caller has to free it and must not count the shape as added.
        throw;
    }
    RecalcRect();
}

void CPlacedShape::RemoveBlockChild(CDrawObj* pShape, CHierarchyContext*) {
    if (pShape->GetType() == kTypeBlockPinShape) {
        auto* pPinShape = static_cast<CBlockPinShape*>(pShape);
        if (CPin* pPin = pPinShape->GetPin()) {
            // The labels go first, while the pin pointer they are looked up by is still valid; the
            // next call removes the pin from the block.
            RemoveLabelsOf(pPin);
            pPinShape->DeletePinElement();
        }
    }
    if (CDrawGroup* pGroup = GetChildGroupFor(pShape))
        pGroup->DetachChild(pShape);
    RecalcRect();
}

int CPlacedShape::ResizeBody(int nHandle, CPoint delta, const CPoint* pSecondDelta, int nMode,
                             BOOL bWriteBack, int) {
    // Returns 0 when there is no body or the new rectangle would be empty, else 1. Without
    // bWriteBack only the rectangle on screen changes: pins, labels and database stay as they are.
    CBlockBodyShape* pBody = GetBodyShape();
    if (pBody == nullptr)
        return 0;
    const CRect old = pBody->m_rect;
    pBody->SetRectFromHandle(nHandle, delta, pSecondDelta, nMode, FALSE);
    CRect n = pBody->m_rect;
    // Normalizing has to come before the test for emptiness. A left handle dragged past the right
    // edge gives, say, left 120 and right 100, which IsRectEmpty would take for empty although it
    // is a proper body from 100 to 120.
    NormalizeBounds(n);
    if (n.IsRectEmpty()) {
        pBody->m_rect = old;
        return 0;
    }
    pBody->m_rect = n;
    RecalcRect();
    if (!bWriteBack || n == old)
        return 1;
    FitBodyToPins(n, old);
    MoveLabelsWithResize(n, old);
    // Stored again after the two calls above, so that the body has the rectangle as fitted to the
    // pins. Everything written below uses this n.
    pBody->m_rect = n;
    CKind12Element* pBlock = GetBlock();
    if (pBlock != nullptr) {
        CStatus status;
        // The position is the corner of the body as it stands on the sheet, turned. A failure here
        // or below is logged and the resize goes on.
        pBlock->SetPosition(status, n.left, n.top);
        LogIgnoredStatus(status, "moving a block");
        m_ptShown = n.TopLeft();
        CRect box = n;
        // The definition's bounds are kept unturned and start at (0,0). A block turned by 90
        // degrees that stands 40 wide and 100 high is turned back to 100 by 40 and stored as
        // (0,0)-(100,40).
        RotateRect(box, -BlockDegrees(pBlock), n.TopLeft(), TRUE);
        box.OffsetRect(-box.left, -box.top);
        pBlock->SetDefinitionBounds(status, box.left, box.top, box.right, box.bottom);
        LogIgnoredStatus(status, "resizing a block");
    }
    // Only now do the body and the block agree on the new size, so the pins can work out their
    // places relative to it.
    WriteAllPins();
    StoreLabelPositions();
    UpdateBodyGeometry();
    RecalcRect();
    return 1;
}

void CPlacedShape::WriteAllPins() {
    CDrawGroup* pPins = GetPinsGroup();
    for (int i = 0; pPins != nullptr && i < pPins->GetChildCount(); ++i)
        if (auto* pPin = dynamic_cast<CBlockPinShape*>(pPins->GetChild(i)))
            pPin->WritePosition();
}

void CPlacedShape::StoreLabelPositions() {
    CDrawGroup* pLabels = GetLabelsGroup();
    for (int i = 0; pLabels != nullptr && i < pLabels->GetChildCount(); ++i)
        if (auto* pLabel = dynamic_cast<CLabelShape*>(pLabels->GetChild(i)))
            pLabel->StorePosition(this);
}

// A group answers null for an index past its children.
CDrawObj* CPlacedShape::GetSelectedChild(int nSelector) const {
    // Negative selectors mean pins, counted from -1: -1 is pin 0 and -3 is pin 2. From
    // kLabelHandleBase upwards they mean labels, the base itself being label 0. Values between
    // belong to the block and have no child.
    if (nSelector < 0) {
        CDrawGroup* pPins = GetPinsGroup();
        const int i = -nSelector - 1;
        return pPins != nullptr ? pPins->GetChild(i) : nullptr;
    }
    if (nSelector >= kLabelHandleBase) {
        CDrawGroup* pLabels = GetLabelsGroup();
        const int i = nSelector - kLabelHandleBase;
        return pLabels != nullptr ? pLabels->GetChild(i) : nullptr;
    }
    return nullptr;
}

BOOL CPlacedShape::IsHandleValid(int nHandle) const {
    return nHandle >= kHandleTopLeft && nHandle <= kHandleBottomRight;
}

int CPlacedShape::HitTestHandle(CPoint& point, int nZoom) {
    const int nHit = CBoxGroupShape::HitTestHandle(point, nZoom);
    // Only a plain hit on the figure is looked at more closely; whatever else the group found
    // stands.
    if (nHit != kHitFigure)
        return nHit;
    CBlockBodyShape* pBody = GetBodyShape();
    if (pBody == nullptr)
        return nHit;
    const int nBody = pBody->HitTestHandle(point, nZoom);
    // A hit inside the body is reported as a hit on the figure, so that callers see the block and
    // not its rectangle. Corner handles and misses pass through as they are.
    return nBody == kHitInside ? kHitFigure : nBody;
}

int CPlacedShape::MoveBy(CPoint offset, BOOL bWriteBack) {
    const int nResult = CInstanceShape::MoveBy(offset, bWriteBack);
    // The base class moves the children, the body among them, but knows nothing of the cached
    // diagonals and centre.
    UpdateBodyGeometry();
    return nResult;
}

int CPlacedShape::Rotate(int nAngle, CPoint center, BOOL bNormalize, int nReserved, BOOL bWriteBack) {
    const int nResult = CInstanceShape::Rotate(nAngle, center, bNormalize, nReserved, bWriteBack);
    UpdateBodyGeometry();
    return nResult;
}

CDrawObj* CPlacedShape::CloneOffset(CPoint offset, int) {
    CKind12Element* pBlock = GetBlock();
    if (pBlock == nullptr || pBlock->GetPage() == nullptr)
        return nullptr;
    CStatus status;
    // The copy is made as an element of the page, not as a shape, so the answer is null after
    // success too. A copy that fails throws, with WD_E_GENERAL when the status itself shows no
    // failure.
    CModelObject* pCopy = pBlock->GetPage()->CopyElement12(pBlock, status);
    if (pCopy == nullptr || status.IsFailure())
        ThrowStatusException(status.IsFailure() ? status : CStatus(WD_E_GENERAL));
    if (auto* pElement = dynamic_cast<CTableElement*>(pCopy)) {
        // A refused move is only logged, and the copy is kept.
        pElement->MoveBy(status, offset.x, offset.y);
        LogIgnoredStatus(status, "moving a copied block");
    }
    return nullptr;
}

int CPlacedShape::SetRectFromHandle(int nHandle, CPoint delta, const CPoint* pSecondDelta, int nMode,
                                    BOOL bWriteBack, const CLinkedObjList*) {
    return ResizeBody(nHandle, delta, pSecondDelta, nMode, bWriteBack, 0);
}

int CPlacedShape::DrawHandles(CDC* pDC, CGdiCache* pCache, int nZoom) {
    CBlockBodyShape* pBody = GetBodyShape();
    if (pBody == nullptr || m_nSelect == 0)
        return 1;
    DrawCornerHandles(pDC, pCache, nZoom, pBody->m_rect, TRUE);
    return 1;
}

BOOL CPlacedShape::GetHandlePoint(int nHandle, CPoint* pPoint) const {
    CBlockBodyShape* pBody = GetBodyShape();
    return pBody != nullptr ? pBody->GetHandlePoint(nHandle, pPoint) : FALSE;
}

int CPlacedShape::DrawResizeFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, int nHandle, CPoint delta,
                                     const CPoint* pSecondDelta, int nMode) {
    CBlockBodyShape* pBody = GetBodyShape();
    return pBody != nullptr
               ? pBody->DrawResizeFeedback(pDC, pCache, nZoom, nHandle, delta, pSecondDelta, nMode)
               : 1;
}

int CPlacedShape::SetSelection(int nSelect, CDrawObjDocument* pDoc) {
    CDrawGroup* pPins = GetPinsGroup();
    // With three pins, -3 names the last one and passes, while -4 does not. Whatever part is
    // chosen, the block itself is selected as well at the end.
    const BOOL bPin = nSelect < 0 && pPins != nullptr && -nSelect - 1 < pPins->GetChildCount();
    if (bPin || nSelect >= kLabelHandleBase)
        if (CDrawObj* pPart = FindPart(nSelect))
            pPart->SetSelection(1, pDoc);
    return CDrawGroup::SetSelection(1, pDoc);
}

BOOL CPlacedShape::WantsSelectionNotice(int, CDrawObjDocument*) {
    return TRUE;
}

BOOL CPlacedShape::EditProperties(int, int, CDrawObjDocument* pDoc) {
    if (GetBlock() == nullptr)
        return FALSE;
    // The dialog makes its own record and applies it before it closes with IDOK, so only the
    // labels remain to be brought up to date here.
    CBlockDlg dialog(GetBlock(), pDoc, nullptr);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    if (pDoc != nullptr)
        UpdateLabels(pDoc);
    return TRUE;
}

// ---- CBlockPinShape -----------------------------------------------------------------------

CBlockPinShape::CBlockPinShape(CPin* pPin, CPlacedShape* pOwner, CShapeDocument* pDoc)
    : m_pRecord(std::make_unique<CBlockPinRecord>(pPin, pDoc)), m_pOwner(pOwner), m_pDoc(pDoc) {
    // The pin has to be set before BuildFromPin, which draws nothing without one. The record is
    // already loaded by then and supplies the texts and the label distance.
    SetPin(pPin);
    BuildFromPin();
}

CBlockPinShape::CBlockPinShape(int x, int y, const CBlockPinRecord& record)
    : m_pRecord(std::make_unique<CBlockPinRecord>()), m_toolPoint(x, y), m_bToolPoint(TRUE) {
    // A shape of the pin tool has neither pin nor owner yet. It works on its own copy of the
    // tool's record, so a later change there does not reach it, and both its ends lie at the drop
    // point.
    m_pRecord->CopyFrom(record);
    CObjectGroupShape::Build(x, y, x, y, m_pRecord->m_name, m_pRecord->m_number, m_pRecord->GetInnerWedge(),
                             m_pRecord->GetDot(), m_pRecord->GetDiamondA(), m_pRecord->GetDiamondB(),
                             m_pRecord->m_nRanged == 1, nullptr);
}

void CBlockPinShape::BuildFromPin() {
    CPin* pPin = GetPin();
    if (pPin == nullptr)
        return;
    CStatus status;
    CModelObject* pSignal = pPin->GetSignal(status);
    // These points are relative to the unturned body; the caller has to move and turn the finished
    // shape.
    const POINT edge = pSignal != nullptr ? wd_signal::FirstPoint(pSignal) : POINT{0, 0};
    // The inner end lies the record's label distance (negative: inside) from the edge, away from
    // the side of the box the pin stands on.
    RECT bounds{};
    if (auto* pBlock = dynamic_cast<CKind12Element*>(pPin->GetOwner()))
        bounds = pBlock->GetDrawing()->GetBounds(status);
    // With a label distance of -10, d is 10: a pin on the right edge at x = 100 gets its inner end
    // at 90, and one on the top edge at y = 0 gets it at 10. A pin on no edge keeps both ends at
    // one point.
    const int d = -m_pRecord->m_nLabelDistance;
    CPoint inner(edge.x, edge.y);
    if (edge.x == bounds.right)
        inner.x -= d;
    else if (edge.x == bounds.left)
        inner.x += d;
    else if (edge.y == bounds.top)
        inner.y += d;
    else if (edge.y == bounds.bottom)
        inner.y -= d;
    CKind12Element* pBlock = m_pOwner != nullptr ? m_pOwner->GetBlock() : nullptr;
    // Only the name depends on the block's setting, and without an owner it is hidden; the number
    // is passed on in either case.
    const CString name = BlockShowsNames(pBlock) ? m_pRecord->m_name : CString(kHiddenPinName);
    CObjectGroupShape::Build(inner.x, inner.y, edge.x, edge.y, name, m_pRecord->m_number, FALSE, FALSE, TRUE,
                             TRUE, FALSE, m_pOwner);
}

void CBlockPinShape::Build(int x1, int y1, int x2, int y2, LPCSTR lpszName, LPCSTR lpszNumber,
                           BOOL bInnerWedge, BOOL bDot, BOOL bDiamondA, BOOL bDiamondB, BOOL bWide,
                           CBoxGroupShape* pOwner) {
    CGroupShapeEx::Build(x1, y1, x2, y2, lpszName, lpszNumber, bInnerWedge, bDot, bDiamondA, bDiamondB, bWide,
                         pOwner);
}

int CBlockPinShape::MoveBy(CPoint offset, BOOL bWriteBack) {
    // The drop point must travel with the shape, because WritePosition may still place the pin by
    // it.
    m_toolPoint.Offset(offset);
    return CGroupShapeEx::MoveBy(offset, bWriteBack);
}

void CBlockPinShape::SetPinElement(CPin* pPin, CShapeDocument* pDoc) {
    SetPin(pPin);
    m_pDoc = pDoc;
    // A direction of 0 keeps the one the record already has.
    if (m_pRecord != nullptr)
        m_pRecord->SetTarget(pPin, pDoc, 0);
}

void CBlockPinShape::CreatePinElement(CHierarchyContext* pContext) {
    CKind12Element* pBlock = m_pOwner != nullptr ? m_pOwner->GetBlock() : nullptr;
    if (pBlock == nullptr || m_pRecord == nullptr)
        return;
    const CString name = m_pRecord->m_name;
    CStatus status;
    // Block pins attach to the wires at their point: the signal is made not excluded. It is made
    // shown: the block's shape builds pin shapes only for shown signals, so a hidden one would be
    // gone from the sheet once it is opened again.
    CPin* pPin =
        m_pRecord->m_nRanged == 0
            ? static_cast<CPin*>(pBlock->AddSignalPin(status, name, m_pRecord->GetTypeCode(), 0, 0, 0, 0, 1))
            : static_cast<CPin*>(
                  pBlock->AddRangeSignalPin(status, name, m_pRecord->GetTypeCode(), 0, 0, 0, 0, 1));
    if (pPin == nullptr)
        ThrowStatusException(status.IsFailure() ? status : CStatus(WD_E_GENERAL));
    try {
        // The flags are written one by one and the first refusal throws. The handler then removes
        // the pin made above, so no half-made pin stays in the block, and the removal's own status
        // is dropped in favour of the first error.
        pPin->ForwardSetFlag8(status, m_pRecord->GetDiamondA());
        CheckWriteBack(status);
        pPin->ForwardSetFlag10(status, m_pRecord->GetDiamondB());
        CheckWriteBack(status);
        pPin->ForwardSetFlag4(status, m_pRecord->GetDot());
        CheckWriteBack(status);
        pPin->ForwardSetFlag2(status, m_pRecord->GetInnerWedge());
        CheckWriteBack(status);
    } catch (...) {
        CStatus ignored;
        pBlock->RemoveSignalPin(ignored, pPin);
        throw;
    }
    // Binds shape and record to the new pin. Update needs this, since neither the position nor the
    // record is written without a pin.
    SetPinElement(pPin, m_pDoc);
    Update(pContext);
    // Must wait until Update has used the drop point. From here on the pin is placed by its drawn
    // graphics.
    m_bToolPoint = FALSE;
    // Draws the pin again from its stored place, now with the block's turn and its choice about
    // names.
    Rebuild();
}

void CBlockPinShape::WritePosition() {
    CPin* pPin = GetPin();
    if (m_pOwner == nullptr || pPin == nullptr)
        return;
    CRect b = m_pOwner->GetBody();
    CRect p = GetGraphicsRect();
    if (PinSide(p, b) < 0) {
        // A pin dropped off the edges (the pin tool's) goes to the nearest place on the outline.
        CPoint c = m_bToolPoint ? m_toolPoint : p.CenterPoint();
        m_pOwner->ProjectToOutline(c);
        // An empty rectangle counts as square in PinSide, so the projected point is tried against
        // all four edges.
        p = CRect(c, c);
    }
    // The corner is copied before b is turned, because body and pin must turn about the same point
    // to keep their places relative to each other.
    const CPoint o = b.TopLeft();
    const int r = BlockDegrees(m_pOwner->GetBlock());
    RotateRect(b, -r, o, TRUE);
    RotateRect(p, -r, o, TRUE);
    CPoint position;
    // The side is asked for again after turning back: a pin on the top of a block turned by 90
    // degrees belongs to a left or right edge of the unturned body. For an unturned body
    // (200,300)-(300,340) and a pin (290,310)-(300,320) the side is 0 and the stored place is
    // (100,15): the full width and the middle of the pin.
    switch (PinSide(p, b)) {
    case 0:
        position = CPoint(b.right - b.left, p.top + ((p.bottom - p.top) >> 1) - b.top);
        break;
    case 1:
        position = CPoint(0, p.top + ((p.bottom - p.top) >> 1) - b.top);
        break;
    case 2:
        position = CPoint(p.left + ((p.right - p.left) >> 1) - b.left, 0);
        break;
    case 3:
        position = CPoint(p.left + ((p.right - p.left) >> 1) - b.left, b.bottom - b.top);
        break;
    default:
        return; // on no edge: the stored place stays
    }
    CStatus status;
    pPin->ForwardSetFirstPoint(status, position.x, position.y);
    LogIgnoredStatus(status, "placing a block pin");
    // Both points get the same place, since a block pin is a single point in the database; its
    // visible length comes from the label distance in BuildFromPin.
    pPin->ForwardSetSecondPoint(status, position.x, position.y);
    LogIgnoredStatus(status, "placing a block pin");
}

void CBlockPinShape::Update(CHierarchyContext* pContext) {
    // The place is written first and its failures are only logged, while Apply may throw. An
    // exception from here can therefore leave the pin already moved.
    WritePosition();
    if (m_pRecord != nullptr)
        m_pRecord->Apply(this, pContext);
}

void CBlockPinShape::Rebuild() {
    if (m_pOwner == nullptr || GetPin() == nullptr)
        return;
    // Body and turn are read from the owner before this shape is emptied.
    const CRect body = m_pOwner->GetBody();
    const int nTurn = BlockDegrees(m_pOwner->GetBlock());
    Clear();
    // Built afresh from the pin's points, which are relative to the body turned back about its
    // corner (as WritePosition stores them): placed there, turned with the block, texts placed.
    m_bBuilt = FALSE;
    BuildFromPin();
    CRect unturned = body;
    RotateRect(unturned, -nTurn, body.TopLeft(), TRUE);
    // The turned-back body seldom shares the sheet body's top-left corner. (200,300)-(240,400)
    // turned back a quarter about (200,300) comes to lie above or to the left of that point, so
    // the pin is shifted by the new corner and then turned about the old one.
    MoveBy(unturned.TopLeft(), FALSE);
    if (nTurn != 0)
        CGroupShapeEx::Rotate(nTurn, body.TopLeft(), TRUE, 1, FALSE);
    PlaceTexts(m_pOwner, FALSE);
    RefreshMark();
}

void CBlockPinShape::DeletePinElement() {
    CPin* pPin = GetPin();
    CKind12Element* pBlock = m_pOwner != nullptr ? m_pOwner->GetBlock() : nullptr;
    if (pPin == nullptr || pBlock == nullptr)
        return;
    CStatus status;
    pBlock->RemoveSignalPin(status, pPin);
    LogIgnoredStatus(status, "deleting a block pin");
    // Both references are cleared even when the removal was refused, so that later calls of Update
    // or Rebuild on this shape find no pin and leave the database alone.
    SetPin(nullptr);
    if (m_pRecord != nullptr)
        m_pRecord->m_pPin = nullptr;
}

int CBlockPinShape::GetSide(CBoxGroupShape* pOwner, BOOL bFlag) {
    CBoxGroupShape* pBox = pOwner != nullptr ? pOwner : m_pOwner;
    if (pBox == nullptr)
        return CGroupShapeEx::GetSide(pOwner, bFlag);
    CRect b = pBox->GetBody();
    // With bFlag set, the comparison is made in the body's own coordinates, turned back and
    // starting at (0,0), as BuildFromPin lays out the points. Otherwise both rectangles are taken
    // as they stand on the sheet.
    if (bFlag) {
        // A pin being built stands relative to the unturned body; a block on the sheet shows
        // its body turned.
        auto* pPlaced = dynamic_cast<CPlacedShape*>(pBox);
        if (pPlaced != nullptr && pPlaced->IsPlacedOnSheet())
            RotateRect(b, -BlockDegrees(pPlaced->GetBlock()), b.TopLeft(), TRUE);
        b.OffsetRect(-b.left, -b.top);
    }
    // A shape without children has no graphics to measure, so its own rectangle stands in.
    CRect p = GetChildCount() > 0 ? GetGraphicsRect() : m_rect;
    const int nSide = PinSide(p, b);
    return nSide >= 0 ? nSide : CGroupShapeEx::GetSide(pOwner, bFlag);
}

void CBlockPinShape::CopyFrom(const CDrawObj* pSource) {
    CGroupShapeEx::CopyFrom(pSource);
    if (const auto* pPin = dynamic_cast<const CBlockPinShape*>(pSource)) {
        m_pOwner = pPin->m_pOwner;
        m_pDoc = pPin->m_pDoc;
        // The old record is dropped first, so a source without one leaves none here. The new
        // record is a separate copy with its pin cleared, while owner and document are shared
        // pointers to the same objects.
        m_pRecord.reset();
        if (pPin->m_pRecord != nullptr) {
            m_pRecord = std::make_unique<CBlockPinRecord>();
            m_pRecord->CopyFrom(*pPin->m_pRecord);
        }
    }
}

int CBlockPinShape::HitTestHandle(CPoint& point, int) {
    CDrawGroup* pGraphics = GetGraphicsGroup();
    // Only the graphics count as a hit, not the name or number text, and a hit anywhere in them is
    // reported as the one handle a pin has.
    return pGraphics != nullptr && RectContains(pGraphics->m_rect, point) ? kHandleTopLeft : kHitNone;
}

BOOL CBlockPinShape::HitTestRect(CPoint point, int nTolerance) const {
    return CDrawObj::HitTestRect(point, nTolerance);
}

BOOL CBlockPinShape::EditProperties(int, int, CDrawObjDocument* pDoc) {
    CShapeDocument* pShapeDoc = pDoc != nullptr ? AsShapeDocument(pDoc) : m_pDoc;
    if (m_pRecord == nullptr || GetPin() == nullptr ||
        !PlacedShapeServices().EditBlockPin(GetPin(), pShapeDoc))
        return FALSE;
    // The editor worked on the pin, not on this record. Without the reload a later Update would
    // write the old values back.
    m_pRecord->Load();
    // Invalidated before and after Rebuild, because m_rect changes in between: the first call
    // clears the old picture, the second paints the new one.
    if (pDoc != nullptr)
        pDoc->InvalidateRect(&m_rect, TRUE, TRUE);
    Rebuild();
    if (pDoc != nullptr)
        pDoc->InvalidateRect(&m_rect, TRUE, TRUE);
    return TRUE;
}

// ---- The maker ----------------------------------------------------------------------------

namespace {

CDrawObj* MakeBlockShape(CModelObject* pElement, const CShapeMakeContext& context) {
    auto* pBlock = dynamic_cast<CKind12Element*>(pElement);
    // An element of another class gives null instead of a shape, which also keeps a null block
    // away from the constructor.
    return pBlock != nullptr ? new CPlacedShape(pBlock, context.pDoc) : nullptr;
}

} // namespace

void RegisterBlockShapeMakers() {
    // 12 is the kind number of blocks, so from here on the table answers that kind with
    // MakeBlockShape.
    CShapeMakerTable::Set(12, MakeBlockShape);
}
