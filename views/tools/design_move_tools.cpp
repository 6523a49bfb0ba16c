/*
 * Drags the selection of a design sheet along with the wire ends attached to it, slides pins round
 * the outline of their owner, and adapts handle drags to connections and zone frames. The move
 * tool gathers its link records once, at construction, draws its feedback from them and writes
 * them back in CreateResult, whereas the symbol handle tool gathers them anew at each drawing. The
 * pin tool counts in places along the outline instead of offsets and moves copies until the real
 * pins are stepped. Records and pin lists hold plain pointers to shapes, which must stay alive as
 * long as the tool.
 */
#include "views/tools/design_move_tools.h"

#include "documents/drawing/drawing_doc.h"
#include "documents/drawing/selection_set.h"
#include "elements/blocks/net_element.h"
#include "elements/instances/instance_element.h"
#include "elements/instances/instance_pin.h"
#include "graphics/objects/group.h"
#include "graphics/shapes/block_shape.h"
#include "graphics/shapes/box_group_shape.h"
#include "graphics/shapes/instance_pin_shape.h"
#include "graphics/shapes/instance_shape.h"
#include "graphics/shapes/label_shape.h"
#include "graphics/shapes/pin_position.h"
#include "graphics/shapes/point_list_shape.h"
#include "graphics/shapes/shape_types.h"
#include "graphics/shapes/symbol_box_shape.h"
#include "graphics/shapes/symbol_shape.h"
#include "graphics/shapes/zone_frame.h"
#include "platform/win/user/input.h"
#include "views/tools/tool_context.h"

IMPLEMENT_DYNAMIC(CDesignHandleTool, CEditToolH)
IMPLEMENT_DYNAMIC(CDesignMoveTool, CEditToolH)
IMPLEMENT_DYNAMIC(CPinMoveTool, CEditToolH)
IMPLEMENT_DYNAMIC(CConnectionHandleTool, CEditToolI)
IMPLEMENT_DYNAMIC(CZoneFrameHandleTool, CEditToolI)

namespace {

// The selection state of a link with some of its handles selected, and of a whole link.
constexpr int kPartlySelected = 9998;
// Apart from 0, for a link that is not selected, and the two values here, m_nSelect is used as the
// number of the selected handle.
constexpr int kWhollySelected = 9999;

BOOL IsKeyDown(int nKey) {
    // The high bit of the key state means pressed, which makes the signed result negative.
    return ::GetKeyState(nKey) < 0;
}

BOOL IsLinkShape(const CDrawObj* pObj) {
    const int nType = pObj->GetType();
    return nType == kTypePointListShape || nType == kTypeRangePointListShape;
}

// The handle of the link at the point (hit at 100 %), recorded when there is one.
void RecordLinkAt(CPointListShape* pLink, CPoint point, std::vector<CLinkDragRecord>& records) {
    // A selected link gets its record from its own selection; a second one from an attached object
    // would move the same end twice.
    if (pLink == nullptr || pLink->m_nSelect != 0)
        return;
    const int nHandle = pLink->HitTestHandle(point, 100);
    // A miss must not be recorded: handle 0 in a record stands for the whole link and would drag
    // all of it.
    if (nHandle != 0)
        records.push_back({nHandle, pLink});
}

// Every selected object, with the document of its entry.
template <class F>
void ForEachSelected(CSelectionSet* pSelection, F&& f) {
    if (pSelection == nullptr)
        return;
    POSITION pos = pSelection->GetStartPosition();
    while (pos != nullptr) {
        CSelectionEntry* pEntry = pSelection->GetNextEntry(pos);
        f(pEntry->GetDrawObj(), pEntry->GetDocument());
    }
}

// Draws the link records' feedback: each handle stretched by the offset (handle 0 the whole link).
void DrawLinkRecords(const std::vector<CLinkDragRecord>& records, CDC* pDC, CGdiCache* pCache, int nZoom,
                     CPoint offset) {
    // Handle numbers other than 0 stretch the link, so an end that is not dragged can stay where
    // it is.
    for (const CLinkDragRecord& record : records) {
        if (record.nHandle == 0)
            record.pLink->DrawXor(pDC, pCache, nZoom, &offset);
        else
            record.pLink->DrawResizeFeedback(pDC, pCache, nZoom, record.nHandle, offset, nullptr, 0);
    }
}

} // namespace

// Adds a record for each linked pin whose connection point lies on a handle of its link. The
// records are appended and not cleared first, so one list can collect several objects; an object
// that is no instance shape, or has no element, adds nothing. With bEveryPin the pin length is not
// tested.
void CollectPinLinks(CDrawObj* pObject, CDocument* pDoc, BOOL bEveryPin,
                     std::vector<CLinkDragRecord>& records) {
    auto* pShape = dynamic_cast<CInstanceShape*>(pObject);
    auto* pElement = pShape != nullptr ? dynamic_cast<CElementItem*>(pShape->GetElement()) : nullptr;
    if (pElement == nullptr)
        return;
    for (int i = 0; i < pElement->GetPinCount(); ++i) {
        CPin* pPin = pElement->GetPin(i);
        if (pPin == nullptr || pPin->GetLink() == nullptr)
            continue;
        CStatus status;
        if (!bEveryPin) {
            // A pin of no length (its body-side point on its end point) carries no wire.
            CModelObject* pSignal = pPin->GetSignal(status);
            // A pin whose two points are both (20, 30) is passed over; one from (20, 30) to (30,
            // 30) goes on to the search for its link.
            const POINT body = wd_signal::FirstPoint(pSignal), end = wd_signal::SecondPoint(pSignal);
            if (body.x == end.x && body.y == end.y)
                continue;
        }
        // The end is found by position: if no handle lies at the connection point, the wire stays
        // behind. A link with both ends on the same symbol gives two records, one per end.
        RecordLinkAt(ToolPointListShape(pDoc, pPin->GetLink()), CPoint(pPin->GetConnectionPoint(status)),
                     records);
    }
}

// ---- The handle drag of a symbol: its wire ends found while drawing ---------------------------

CDesignHandleTool::CDesignHandleTool(CSelectionSet* pSelection, CPoint point)
    : CEditToolH(pSelection, point, point, 0) {}

void CDesignHandleTool::DrawFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pPoint) {
    const std::optional<CPoint> dragged = TrackedOffset(pPoint);
    if (!dragged)
        return;
    const CPoint offset = *dragged;
    ForEachSelected(m_pSelection, [&](CDrawObj* pObj, CDocument* pDoc) {
        // Selected objects of other types, and symbols that may not move, get no feedback from
        // this tool.
        if (pObj->GetType() != kTypeInstanceShape || !pObj->CanMove())
            return;
        // Collected afresh for each symbol at each drawing, so the count compared below is that of
        // this symbol's own wire ends.
        std::vector<CLinkDragRecord> ends;
        CollectPinLinks(pObj, pDoc, TRUE, ends);
        DrawLinkRecords(ends, pDC, pCache, nZoom, offset);
        // The constructor passes 0 as the threshold, so one attached wire end is enough to switch
        // from the full drawing to the move feedback.
        if (static_cast<int>(ends.size()) > m_nThreshold)
            pObj->DrawMoveFeedback(pDC, pCache, nZoom, &offset);
        else
            pObj->DrawXor(pDC, pCache, nZoom, &offset);
    });
}

// ---- The drag of the selection with its wire ends ----------------------------------------------

CDesignMoveTool::CDesignMoveTool(CSelectionSet* pSelection, CPoint point, int nThreshold)
    : CEditToolH(pSelection, point, point, nThreshold) {
    // The records are fixed from here on; feedback and result both work from the same list.
    CollectLinkDrags();
}

// Fills the list of link parts that follow the drag. A selected link contributes what its own
// selection state says; a symbol, block or net symbol contributes the ends of unselected links
// attached to it. Alt leaves those attached ends out.
void CDesignMoveTool::CollectLinkDrags() {
    // The keys are read once, as the drag tool is made; pressing or releasing them later does not
    // change which wires follow.
    const BOOL bAlt = IsKeyDown(VK_MENU);
    const BOOL bCtrl = IsKeyDown(VK_CONTROL);
    if (bCtrl)
        return; // the drag copies: no wire follows
    ForEachSelected(m_pSelection, [&](CDrawObj* pObj, CDocument* pDoc) {
        const int nType = pObj->GetType();
        if (IsLinkShape(pObj)) {
            auto* pLink = static_cast<CPointListShape*>(pObj);
            if (pLink->m_nSelect == kPartlySelected) {
                for (int i = 0; i < pLink->m_selectedHandles.GetCount(); ++i) {
                    const CLinkEntry* pEntry = pLink->m_selectedHandles.GetAt(i);
                    // The record takes the owner named by the entry, not pLink, and an entry whose
                    // owner is no point list is dropped.
                    if (auto* pOwner = dynamic_cast<CPointListShape*>(pEntry->m_pOwner))
                        m_linkDrags.push_back({pEntry->m_nHandle, pOwner});
                }
            } else {
                // The selection state doubles as the handle number: a link with handle 3 selected
                // is recorded as 3, a wholly selected one as 9999. Both then take the handle calls
                // and not the branch for handle 0.
                m_linkDrags.push_back({pLink->m_nSelect, pLink});
            }
            return;
        }
        // Placed after the link branch on purpose of order: with Alt down, selected links still
        // move, and only wires attached to other objects stay.
        if (bAlt)
            return;
        if ((nType == kTypeInstanceShape || nType == kTypeBlockShape) && pObj->CanMove()) {
            // A block asks for every linked pin, while an instance leaves out its pins of no
            // length.
            CollectPinLinks(pObj, pDoc, nType == kTypeBlockShape, m_linkDrags);
            return;
        }
        // A net symbol has a single attach point, so at most one link end follows it. For other
        // shapes pElement stays null and no wire is carried.
        CNetElement* pElement = nullptr;
        if (auto* pGroup = dynamic_cast<CNetSymbolGroupShape*>(pObj))
            pElement = pGroup->GetElement();
        else if (auto* pSymbol = dynamic_cast<CSymbolShape*>(pObj);
                 pSymbol != nullptr && (nType == kTypeNetSymbolShapeC || nType == kTypeNetSymbolShapeA ||
                                        nType == kTypeNetSymbolShapeB))
            pElement = pSymbol->GetElement();
        if (pElement != nullptr && pElement->GetLink() != nullptr)
            RecordLinkAt(ToolPointListShape(pDoc, pElement->GetLink()), CPoint(pElement->GetAttachPoint()),
                         m_linkDrags);
    });
}

void CDesignMoveTool::DrawFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pPoint) {
    const std::optional<CPoint> dragged = TrackedOffset(pPoint);
    if (!dragged)
        return;
    const CPoint offset = *dragged;
    DrawLinkRecords(m_linkDrags, pDC, pCache, nZoom, offset);
    // The whole selection is counted, links included. With a threshold of 5, five objects are
    // drawn in full and six with the move feedback.
    const BOOL bOutlines = m_pSelection->GetCount() > m_nThreshold;
    ForEachSelected(m_pSelection, [&](CDrawObj* pObj, CDocument*) {
        // Links were drawn from the records already; a second exclusive-or drawing in the same
        // place would wipe out the first.
        if (IsLinkShape(pObj))
            return;
        if (bOutlines)
            pObj->DrawMoveFeedback(pDC, pCache, nZoom, &offset);
        else
            pObj->DrawXor(pDC, pCache, nZoom, &offset);
    });
}

// Moves the carried wire ends and the selected objects with write-back; the document does not
// move them again.
BOOL CDesignMoveTool::CreateResult(CDrawingDoc* pDoc) {
    // From an anchor at (100, 100) to a current point of (130, 90) the offset is (30, -10). A drag
    // that comes back to its anchor changes nothing but still counts as handled.
    const CPoint offset(m_ptCurrent - m_ptAnchor);
    if (offset == CPoint(0, 0) || m_pSelection == nullptr)
        return TRUE;
    // Called before and after each move, so that both the place left and the place reached are
    // repainted. Without a document the objects still move, just without repainting.
    auto invalidate = [pDoc](CDrawObj* pObj) {
        if (pDoc == nullptr)
            return;
        CRect rect;
        pObj->GetInvalidRect(&rect);
        pDoc->InvalidateRect(&rect, TRUE, FALSE);
    };
    for (const CLinkDragRecord& record : m_linkDrags) {
        invalidate(record.pLink);
        // A link recorded by both ends passes here twice, each time shifting one handle by the
        // same offset.
        if (record.nHandle == 0)
            record.pLink->MoveBy(offset, TRUE);
        else
            record.pLink->SetRectFromHandle(record.nHandle, offset, nullptr, 0, TRUE);
        invalidate(record.pLink);
    }
    ForEachSelected(m_pSelection, [&](CDrawObj* pObj, CDocument*) {
        // The records have moved the selected links; moving them here too would double their
        // offset.
        if (IsLinkShape(pObj))
            return;
        invalidate(pObj);
        pObj->MoveBy(offset, TRUE);
        invalidate(pObj);
    });
    // Has to follow all the moves, as the bounds are taken from the objects' new places.
    m_pSelection->RecalcBounds();
    return TRUE;
}

// ---- Pins around their owner ---------------------------------------------------------------------

namespace {

BOOL IsPinShape(const CDrawObj* pObj) {
    const int nType = pObj->GetType();
    return nType == kTypeSymbolPinShape || nType == kTypeBlockPinShape;
}

// A copy of a pin shape in place; null for anything else and when it cannot be copied.
CDrawObj* ClonePinShape(CDrawObj* pObj) {
    return IsPinShape(pObj) ? pObj->CloneOffset(CPoint(0, 0), 0) : nullptr;
}

// Steps a pin shape by n perimeter places and rebuilds it there.
void StepPin(CDrawObj* pPin, CBoxGroupShape* pOwner, int n) {
    auto* pGroup = dynamic_cast<CObjectGroupShape*>(pPin);
    // With no step to make the shape is left as it is and not rebuilt.
    if (pGroup == nullptr || n == 0)
        return;
    CPinPosition position(pGroup, pOwner);
    position.Step(n);
    position.Apply();
}

} // namespace

CPinMoveTool::CPinMoveTool(CSelectionSet* pSelection, const std::vector<CDrawObj*>& pins, CPoint exactPoint,
                           CPoint snappedPoint, CBoxGroupShape* pOwner)
    : CEditToolH(pSelection, exactPoint, snappedPoint, 0), m_pOwner(pOwner), m_pins(pins) {
    // The exact point is used here, since snapping to the grid could shift the hit to a
    // neighbouring pin.
    BuildPreview(exactPoint);
}

CPinMoveTool::~CPinMoveTool() = default;

// Builds a group of pin copies to drag and picks the reference pin, the one whose distance to the
// pointer sets the step for all of them. Shapes that cannot be copied as pins are left out.
void CPinMoveTool::BuildPreview(CPoint point) {
    m_pPreview = std::make_unique<CDrawGroup>();
    // The reference copy lives in the preview group, so its pointer is cleared along with the
    // group it led into.
    m_pReferenceClone = nullptr;
    m_pReferencePin = nullptr;
    CDrawObj* pFirstClone = nullptr;
    CDrawObj* pFirstPin = nullptr;
    for (CDrawObj* pPin : m_pins) {
        CDrawObj* pClone = ClonePinShape(pPin);
        if (pClone == nullptr)
            continue;
        m_pPreview->AddChild(pClone);
        if (pFirstClone == nullptr) {
            pFirstClone = pClone;
            pFirstPin = pPin;
        }
        // The search does not stop at a hit: where several pins lie within 4 of the point, the
        // last one becomes the reference.
        if (pPin->HitTestRect(point, 4)) {
            m_pReferenceClone = pClone;
            m_pReferencePin = pPin;
        }
    }
    // When the point hits no pin, the first copied pin serves. If nothing could be copied both
    // pointers stay null, and the tool then creates nothing.
    if (m_pReferenceClone == nullptr) {
        m_pReferenceClone = pFirstClone;
        m_pReferencePin = pFirstPin;
    }
    m_pPreview->RecalcRect();
}

// The number of outline places by which the pin must step to reach the place nearest the point, as
// StepPin takes it. A null pin or a missing owner gives 0, which means no move.
int CPinMoveTool::PlacesTo(CDrawObj* pPin, CPoint point) const {
    auto* pGroup = dynamic_cast<CObjectGroupShape*>(pPin);
    if (pGroup == nullptr || m_pOwner == nullptr)
        return 0;
    return CPinPosition(point, m_pOwner).Compare(CPinPosition(pGroup, m_pOwner));
}

void CPinMoveTool::PlacePreview(CPoint point) {
    // Measured from the reference copy, which is stepped along with the others. A second call with
    // the same point therefore finds 0 and leaves the preview in place, as drawing it again to
    // erase it requires.
    const int n = PlacesTo(m_pReferenceClone, point);
    if (n == 0)
        return;
    POSITION pos = m_pPreview->GetFirstChild();
    // One step count for all copies keeps their spacing: with the reference going from place 2 to
    // 4, a pin at place 5 goes to 7.
    while (pos != nullptr)
        StepPin(m_pPreview->GetNextChild(pos), m_pOwner, n);
    m_pPreview->RecalcRect();
}

void CPinMoveTool::Hover(CPoint point, CView* pView) {
    if (!DetectDrag(pView))
        return;
    Track(point);
    const BOOL bInSymbol = m_pOwner != nullptr && m_pOwner->GetType() == kTypeSymbolEntryShape;
    // Ctrl copies pins in a symbol but just moves them under any other owner. Once the mode is
    // set, neither condition holds again, so the choice made at the start of the drag stays.
    if (m_nMode == kToolModeClickCtrl && bInSymbol)
        m_nMode = kToolModeCopySelection;
    else if (m_nMode == kToolModeClickCtrl || m_nMode == kToolModeClick)
        m_nMode = kToolModeMoveSelection;
}

BOOL CPinMoveTool::NeedsRedraw(int x, int y) {
    if (CPoint(x, y) != m_ptCurrent || m_pOwner == nullptr)
        return TRUE;
    CPoint a(x, y), b = m_ptCurrent;
    return m_pOwner->ProjectToOutline(a) != m_pOwner->ProjectToOutline(b);
}

void CPinMoveTool::DrawFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pPoint) {
    if (!m_bTracking || m_pPreview == nullptr)
        return;
    // The copies are stepped to their place first, which is why they are then drawn without an
    // offset.
    PlacePreview(pPoint != nullptr ? *pPoint : m_ptCurrent);
    m_pPreview->DrawXor(pDC, pCache, nZoom, nullptr);
}

BOOL CPinMoveTool::CreateResult(CDrawingDoc* pDoc) {
    if (m_pReferencePin == nullptr)
        return TRUE;
    // Measured once, before the loop, and from the real pin: the preview copy has already
    // travelled, and after the reference pin's own step the distance would come out as 0.
    const int n = PlacesTo(m_pReferencePin, m_ptCurrent);
    CRect oldLabels(0, 0, 0, 0), newLabels(0, 0, 0, 0);
    for (CDrawObj* pPin : m_pins) {
        if (!IsPinShape(pPin))
            continue;
        StepPin(pPin, m_pOwner, n);
        auto* pBlockPin = dynamic_cast<CGroupShapeEx*>(pPin);
        if (m_pOwner == nullptr || pBlockPin == nullptr || pBlockPin->GetPin() == nullptr)
            continue;
        // The labels are placed after their pin was stepped, because they are set anew around its
        // new position.
        std::vector<CLabelShape*> labels;
        m_pOwner->CollectLabelsOf(pBlockPin->GetPin(), labels);
        for (CLabelShape* pLabel : labels) {
            CRect rect = pLabel->m_rect;
            // The old rectangle has to be added before AutoPlace changes it; the new one is
            // collected afterwards.
            UnionRectNonEmpty(oldLabels, rect);
            pLabel->AutoPlace(m_pOwner);
            rect = pLabel->m_rect;
            UnionRectNonEmpty(newLabels, rect);
        }
    }
    if (pDoc != nullptr) {
        pDoc->InvalidateRect(&oldLabels, TRUE, FALSE);
        pDoc->InvalidateRect(&newLabels, TRUE, TRUE);
        // A selected group must take in its moved pins first, so that the selection bounds
        // computed below see its new rectangle.
        if (CDrawObj* pSingle = pDoc->GetSingle(FALSE);
            pSingle != nullptr && pSingle->GetType() == kTypeGroup)
            static_cast<CDrawGroup*>(pSingle)->RecalcRect();
    }
    if (m_pSelection != nullptr)
        m_pSelection->RecalcBounds();
    return TRUE;
}

// The Ctrl drag in a symbol: copies of the pins at the new place, selected instead.
BOOL CPinMoveTool::EndsAfterCreate(CDrawingDoc* pDoc) {
    if (pDoc == nullptr || m_pReferencePin == nullptr)
        return TRUE;
    // The originals stay where they are here, so the distance is taken from the reference pin and
    // applied to fresh copies, not to those of the preview.
    const int n = PlacesTo(m_pReferencePin, m_ptCurrent);
    std::vector<CDrawObj*> clones;
    for (CDrawObj* pPin : m_pins) {
        CDrawObj* pClone = ClonePinShape(pPin);
        if (pClone == nullptr)
            continue;
        StepPin(pClone, m_pOwner, n);
        pDoc->AddObject(pClone, TRUE, TRUE, TRUE);
        clones.push_back(pClone);
    }
    // The old pins are deselected after all copies were added and before any is selected; clearing
    // later would drop the copies from the selection too.
    pDoc->DeselectAll(TRUE, TRUE, FALSE);
    for (CDrawObj* pClone : clones)
        pDoc->Select(pClone, 2, TRUE, TRUE, FALSE);
    return TRUE;
}

// ---- Handles of connections and of the zone frame ---------------------------------------------------

void CConnectionHandleTool::DrawFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pPoint) {
    if (!m_bTracking)
        return;
    const CPoint offset = OffsetFromAnchor(pPoint);
    auto* pLink = dynamic_cast<CPointListShape*>(m_pObject);
    // Any other object gets the base tool's feedback.
    if (pLink == nullptr) {
        CEditToolI::DrawFeedback(pDC, pCache, nZoom, pPoint);
        return;
    }
    // The handle comes from the link's own selection state, which may also be 9999 for the whole
    // link.
    pLink->DrawResizeFeedback(pDC, pCache, nZoom, pLink->m_nSelect, offset, nullptr,
                              m_nMode == kToolModeHandleConstrained ? 1 : 0);
    // The decorations shift by the full offset, which fits only when the whole link moves; with a
    // single handle selected they are not drawn.
    if (pLink->m_nSelect == kWhollySelected) {
        for (int i = 0; i < pLink->GetDecorationCount(); ++i)
            pLink->GetDecoration(i)->DrawXor(pDC, pCache, nZoom, &offset);
    }
}

// Corrects the point before the base tracks it, so that the two rectangles of a zone frame cannot
// cross. Objects of other types are tracked with the point unchanged.
void CZoneFrameHandleTool::Track(CPoint point) {
    if (auto* pFrame = dynamic_cast<CZoneFrame*>(m_pObject)) {
        if (m_nHandle <= 0) {
            const CRect inner = pFrame->GetInnerRect();
            // A point between the inner edges goes to the nearer one: with edges at 100 and 200,
            // 130 becomes 100 and 170 becomes 200, while 150 ties and goes left. Each axis is
            // treated by itself, so x is corrected even when y lies outside the inner rectangle.
            if (inner.left < point.x && point.x < inner.right)
                point.x = inner.right - point.x < point.x - inner.left ? inner.right : inner.left;
            if (inner.top < point.y && point.y < inner.bottom)
                point.y = inner.bottom - point.y < point.y - inner.top ? inner.bottom : inner.top;
        } else {
            const CRect outer = pFrame->GetOuterRect();
            // Positive handles are held within the outer rectangle: with its right edge at 400, an
            // x of 450 becomes 400. The clamp needs a normalized rectangle, left not above right
            // and top not above bottom.
            point.x = std::clamp(point.x, outer.left, outer.right);
            point.y = std::clamp(point.y, outer.top, outer.bottom);
        }
    }
    CEditToolA::Track(point);
}
