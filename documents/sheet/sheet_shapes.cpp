// The shapes of a sheet: the full build from the page's lists, the update that follows an edit
// (the page's edit capture names what changed), the removal of the database objects of deleted
// shapes and the lookups between elements and shapes.
#include "documents/sheet/sheet_doc.h"

#include "dbcore/document/model_document.h"
#include "dbcore/named_lists/named_list.h"
#include "elements/blocks/block_element.h"
#include "elements/blocks/kind65_element.h"
#include "elements/blocks/net_element.h"
#include "elements/blocks/table_element.h"
#include "elements/instances/instance_element.h"
#include "elements/pages/drawing_page.h"
#include "elements/pages/edit_session.h"
#include "elements/wires/connector.h"
#include "elements/wires/polyline_element.h"
#include "foundation/app_exception.h"
#include "graphics/objects/group.h"
#include "graphics/shapes/block_shape.h"
#include "graphics/shapes/connector_shape.h"
#include "graphics/shapes/element_shapes.h"
#include "graphics/shapes/graphic_shapes.h"
#include "graphics/shapes/instance_pin_shape.h"
#include "graphics/shapes/instance_shape.h"
#include "graphics/shapes/label_shape.h"
#include "graphics/shapes/object_shape.h"
#include "graphics/shapes/point_list_shape.h"
#include "graphics/shapes/shape_makers.h"
#include "graphics/shapes/shape_types.h"
#include "graphics/shapes/symbol_shape.h"
#include "platform/afx/core/win_app.h"
#include "views/commands/edit_command.h"

#include <array>
#include <cmath>

namespace {

// The element whose shape a list key names: which colour value the element carries.
int ElementColorValue(CModelObject* pElement) {
    // Each class keeps its colour under another getter. An element of any other class counts as
    // having the default value, so the full build gives its shape the default colour of its type
    // when it is asked to look at colours.
    if (auto* pList = dynamic_cast<CPolylineElement*>(pElement))
        return pList->GetColour();
    if (auto* pConnector = dynamic_cast<CConnector*>(pElement))
        return pConnector->GetColor();
    if (auto* pTable = dynamic_cast<CTableElement*>(pElement))
        return pTable->GetDisplayByte();
    return kColorDefaultValue;
}

int KindOf(CModelObject* pElement) {
    CStatus status;
    return pElement->GetKind(status);
}

bool IsGraphicKind(int nKind) {
    return nKind >= 55 && nKind <= 62;
}

// How an update brings an existing shape in line with its element.
enum class EShapeRefresh {
    kKeep,             // the shape stays as it is, undrawn
    kSymbolRedrawn,    // drawn again around the symbol's update
    kSymbol,           // the symbol follows its element
    kConnector,        // the connector's shape follows its element
    kBlock,            // the element shape reloads; one without a reload is made again
    kReplaceInContext, // made again in its own hierarchy context
};

// The kinds whose new shape is made with no context and added with the row's flags. A shape
// added with a redraw is drawn already; the others are drawn once their update is done.
struct CShapeSyncRow {
    std::array<int, 8> kinds; // 0 ends the list
    BOOL bRedraw;
    BOOL bUpdateCounts;
    bool bDefaultColor; // the new shape takes its type's default colour
    bool bSelect;       // the new shape joins the selection when the update asks
    EShapeRefresh refresh;
};

// A row steers SyncElement for its kinds. A new kind-23 shape is added with a redraw and the
// update ends there; a new kind-78 shape is added undrawn and invalidated at the end. An existing
// kind-77 shape is left untouched, and a new one does not join the selection.
const CShapeSyncRow s_shapeSyncRows[] = {
    {{23, 37, 38}, TRUE, FALSE, false, true, EShapeRefresh::kSymbolRedrawn},
    {{WD_KIND_CONNECTOR}, FALSE, FALSE, true, true, EShapeRefresh::kConnector},
    {{55, 56, 57, 58, 59, 60, 61, 62}, TRUE, TRUE, false, true, EShapeRefresh::kBlock},
    {{65}, FALSE, FALSE, false, true, EShapeRefresh::kReplaceInContext},
    {{77}, FALSE, FALSE, false, false, EShapeRefresh::kKeep},
    {{78}, FALSE, FALSE, false, true, EShapeRefresh::kSymbol},
};

// Null is a normal answer: SyncElement then goes on to the kinds it handles by hand, such as
// instances, pins and polylines.
const CShapeSyncRow* FindShapeSyncRow(int nKind) {
    for (const CShapeSyncRow& row : s_shapeSyncRows) {
        for (int nRowKind : row.kinds) {
            if (nRowKind == nKind)
                return &row;
        }
    }
    return nullptr;
}

// The list's first object, or null.
CDrawObj* FirstOf(CObList* pList) {
    return pList != nullptr && !pList->IsEmpty() ? static_cast<CDrawObj*>(pList->GetHead()) : nullptr;
}

} // namespace

// Null is a normal result for an element that gets no shape, so the callers test it before they
// add or replace anything. The new shape is in no list yet; the caller has to add it.
CDrawObj* CSheetDoc::MakeShape(CModelObject* pElement, CHierarchyContext* pContext) {
    CShapeMakeContext context;
    context.pDoc = this;
    context.pInstanceContext = pContext;
    context.pModelDoc = GetModelDocument();
    return MakeShapeForElement(pElement, context);
}

// ---- Full build -------------------------------------------------------------------------

void CSheetDoc::BuildShapes(CDrawingPage* pPage) {
    m_pDesignObject = pPage;
    // The last command has to let go of its shapes before DeleteAllObjects, or its list would name
    // shapes that are gone. With a null page the method stops after this clearing, and the views
    // get no hint from here.
    ForgetCommandShapes();
    DeleteAllObjects();
    if (pPage == nullptr)
        return;

    CStatus status;
    const SIZE paper = pPage->GetPaperSize(status);
    if (paper.cx == 0 || paper.cy == 0) {
        // The default paper is in drawing units, as the sheet reports its paper; the page keeps
        // measure units, ten drawing units to its unit length.
        const int64_t nUnit = pPage->GetRecord().unitLength;
        // The product is formed in 64 bits before the division: a side of 500 drawing units at a
        // unit length of 20 is stored as 500 * 20 / 10 = 1000.
        pPage->SetPaperSize(status, static_cast<int>(kDefaultPaperWidth * nUnit / 10),
                            static_cast<int>(kDefaultPaperHeight * nUnit / 10));
    }

    // Each shape a maker makes is added; an element whose kind has no maker, or whose maker makes
    // none, goes without a shape.
    auto add = [&](CModelObject* pElement, CHierarchyContext* pContext, bool bOwnColor) -> CDrawObj* {
        CDrawObj* pShape = MakeShape(pElement, pContext);
        if (pShape == nullptr)
            return nullptr;
        // An element with a colour of its own keeps it; only the default value is replaced, by the
        // colour set for the shape's type.
        if (bOwnColor && ElementColorValue(pElement) == kColorDefaultValue)
            pShape->SetColor(GetDefaultColor(pShape->GetType()));
        AddObject(pShape, FALSE, FALSE, TRUE);
        return pShape;
    };
    auto walk = [&](CDrawingPage::EList list, auto&& each) {
        const CShortPtrArray& elements = pPage->GetList(list);
        for (int i = 0; i < elements.GetSize(); ++i)
            each(static_cast<CModelObject*>(elements.GetAt(i)));
    };

    walk(CDrawingPage::kPolylines, [&](CModelObject* pElement) {
        auto* pList = dynamic_cast<CPolylineElement*>(pElement);
        // A polyline's shape starts at its first point, so an empty one gets none; SyncElement
        // makes it once there are points.
        if (pList != nullptr && pList->GetPointCount() > 0)
            add(pElement, nullptr, true);
    });
    walk(CDrawingPage::kConnectors, [&](CModelObject* pElement) { add(pElement, nullptr, true); });
    walk(CDrawingPage::kBlockElements, [&](CModelObject* pElement) {
        // Only the kinds 55 to 62 of this list are given shapes by the build.
        if (IsGraphicKind(KindOf(pElement)))
            add(pElement, nullptr, true);
    });
    walk(CDrawingPage::kKind23List, [&](CModelObject* pElement) { add(pElement, nullptr, false); });
    walk(CDrawingPage::kKind38List, [&](CModelObject* pElement) { add(pElement, nullptr, false); });
    walk(CDrawingPage::kKind37List, [&](CModelObject* pElement) {
        if (add(pElement, nullptr, false) == nullptr)
            return;
        // The connection point follows the orientation once the shape exists.
        if (auto* pNet = dynamic_cast<CNetElement*>(pElement)) {
            CStatus result;
            pNet->SetOrientation(result, pNet->GetOrientation());
        }
    });
    walk(CDrawingPage::kKind77List, [&](CModelObject* pElement) { add(pElement, nullptr, false); });
    // Instances are made in the sheet's hierarchy context, the lists before them with none.
    // OnInstanceShapesBuilt has to wait until this walk has added the last instance shape.
    walk(CDrawingPage::kInstances, [&](CModelObject* pElement) { add(pElement, m_pInstanceContext, false); });
    OnInstanceShapesBuilt();
    walk(CDrawingPage::kKind78List, [&](CModelObject* pElement) { add(pElement, nullptr, false); });
    // The kind-65 shapes depend on a display switch, so they come from AddObjectShapes, which page
    // setup also calls when the switch is turned on.
    if (GetPageWord128() != 0)
        AddObjectShapes();

    UpdateAllViews(nullptr, kHintCurrentPart, nullptr);
    UpdateAllViews(nullptr, kHintPageSize, nullptr);
}

// ---- Incremental update -----------------------------------------------------------------

CDrawObj* CSheetDoc::FindElementShape(CModelObject* pElement) {
    return GetObjectShape(pElement);
}

void CSheetDoc::ForgetCommandShapes() {
    // The last command's list names shapes, and shapes are about to be made anew.
    if (CEditCommand* pCommand = GetLastCommand())
        pCommand->OnShapesRebuilt();
}

// Brings the shapes in line with the page after an edit, without a full build. The walker pairs
// each change with the shape linked to it: a change with an element goes to SyncElement, which
// makes or updates the shape, and one that has only a shape left goes to SyncRemoved. A change
// with neither is passed over.
void CSheetDoc::SyncShapes(BOOL bSelectNew) {
    if (m_pDesignObject == nullptr)
        return;
    ForgetCommandShapes();
    CWaitCursor wait;
    CStatus status;
    CEditSession::Rebuild(m_pDesignObject, status, FALSE);

    CChangeWalker walker(m_pDesignObject);
    for (;;) {
        CModelObject* pElement = nullptr;
        void* pLinked = nullptr;
        // A negative answer ends the walk, whether the changes have run out or the walker failed;
        // the status is not looked at.
        if (walker.Next(status, &pElement, &pLinked) < 0)
            break;
        auto* pShape = static_cast<CDrawObj*>(pLinked);
        if (pElement != nullptr) {
            // A record stays in the capture until the command ends: the element's own link names
            // the shape an earlier update made for it.
            if (pShape == nullptr)
                pShape = FindElementShape(pElement);
            SyncElement(pElement, pShape, bSelectNew);
        } else if (pShape != nullptr) {
            SyncRemoved(pShape);
        }
    }
}

// Updates one element's shape, or makes it when pShape is null. Kinds with a row in the table are
// finished in the first half; the switch below it serves those whose shapes need several steps. A
// kind found in neither place is left alone.
void CSheetDoc::SyncElement(CModelObject* pElement, CDrawObj* pShape, BOOL bSelectNew) {
    const int nKind = KindOf(pElement);
    auto selectNew = [&](CDrawObj* pNew) {
        if (bSelectNew)
            Select(pNew, 2, FALSE, FALSE, FALSE);
    };
    auto invalidate = [&](CDrawObj* pObj, BOOL bRedraw) { InvalidateShape(pObj, bRedraw, FALSE); };
    // A shape with no refresh of its own is made again in the same place of its list.
    auto replace = [&](CDrawObj* pOld, CHierarchyContext* pContext) -> CDrawObj* {
        CDrawObj* pNew = MakeShape(pElement, pContext);
        // With no new shape the old one stays and is returned, so the caller can go on with the
        // result either way.
        if (pNew == nullptr)
            return pOld;
        invalidate(pOld, TRUE);
        // The selection is asked while the old shape is still listed, so that the new one can take
        // over its place there.
        const BOOL bSelected = GetSelectionSet().FindEntry(pOld) != nullptr;
        CObList& list = GetTypeList(static_cast<WORD>(pOld->GetType()));
        POSITION position = list.Find(pOld);
        if (position != nullptr)
            list.SetAt(position, pNew);
        else
            CDrawingDoc::AddObject(pNew, FALSE, FALSE, TRUE);
        // The old shape has to leave the selection before it is deleted below, or the selection
        // would hold a dangling pointer.
        if (bSelected) {
            Deselect(pOld, FALSE, FALSE);
            Select(pNew, 2, FALSE, FALSE, TRUE);
        }
        // SetAt has already taken the old shape out of its list, so a plain delete is enough; one
        // that was not found there goes through DeleteShape.
        if (position != nullptr)
            delete pOld;
        else
            DeleteShape(pOld);
        return pNew;
    };

    if (const CShapeSyncRow* pRow = FindShapeSyncRow(nKind)) {
        if (pShape == nullptr) {
            pShape = MakeShape(pElement, nullptr);
            if (pShape == nullptr)
                return;
            if (pRow->bDefaultColor)
                pShape->SetColor(GetDefaultColor(pShape->GetType()));
            AddObject(pShape, pRow->bRedraw, pRow->bUpdateCounts, TRUE);
            if (pRow->bSelect)
                selectNew(pShape);
            // AddObject has drawn this shape already, so the invalidation at the end of the block
            // would only repeat the work.
            if (pRow->bRedraw)
                return;
        } else {
            switch (pRow->refresh) {
            case EShapeRefresh::kKeep:
                return;
            case EShapeRefresh::kSymbolRedrawn:
                // The area is marked before the update as well as after it: the symbol may move or
                // shrink, and its old place has to be painted over.
                invalidate(pShape, TRUE);
                [[fallthrough]];
            case EShapeRefresh::kSymbol:
                if (auto* pSymbol = dynamic_cast<CSymbolShape*>(pShape))
                    pSymbol->UpdateFromElement(this);
                break;
            case EShapeRefresh::kConnector:
                invalidate(pShape, FALSE);
                if (auto* pConnectorShape = dynamic_cast<CConnectorShape*>(pShape))
                    pConnectorShape->Refresh();
                invalidate(pShape, TRUE);
                break;
            case EShapeRefresh::kBlock:
                // A shape that can reload stays the same object. Otherwise replace may delete it,
                // so pShape has to take the result before it is invalidated.
                if (CElementShape* pElementShape = CElementShape::From(pShape))
                    pElementShape->Reload();
                else
                    pShape = replace(pShape, nullptr);
                invalidate(pShape, TRUE);
                break;
            case EShapeRefresh::kReplaceInContext:
                // The context is read from the old shape before replace can delete it. The sheet's
                // current context would not do, as the shape may belong to another one.
                pShape = replace(pShape, static_cast<CObjectShape*>(pShape)->m_pContext);
                break;
            }
        }
        // Reached by new shapes that were added undrawn and by updated ones; kKeep and shapes
        // added with a redraw have returned before.
        invalidate(pShape, TRUE);
        return;
    }

    bool bFinalInvalidate = true;
    switch (nKind) {
    case 11:
    case 12:
    case 13:
        // Instance shapes are made in the sheet's hierarchy context, as in the full build, and
        // their pins are synchronised once the shape is in the document.
        if (pShape == nullptr) {
            pShape = MakeShape(pElement, m_pInstanceContext);
            if (pShape == nullptr)
                return;
            AddObject(pShape, FALSE, FALSE, TRUE);
            if (auto* pInstance = dynamic_cast<CInstanceShape*>(pShape))
                pInstance->SyncPins(GetDisplayState(), this);
            selectNew(pShape);
        } else {
            // This marks the place where the instance stood; the invalidation at the end of the
            // method marks where it stands after the update.
            invalidate(pShape, TRUE);
            if (auto* pInstance = dynamic_cast<CInstanceShape*>(pShape)) {
                // A placed block keeps its own body and follows from where it shows its element.
                if (pInstance->GetType() == kTypeInstanceShape)
                    pInstance->RebuildChildren(this);
                else
                    pInstance->PlaceAndMarkPins(TRUE);
                // The order counts: body and pins first, then the labels, and the rectangle last,
                // so that it is computed from their final places.
                pInstance->SyncPins(GetDisplayState(), this);
                pInstance->UpdateLabels(this);
                pInstance->RecalcRect();
            }
        }
        break;
    case 15:
    case 16:
    case 17: {
        // A pin: the pin's shape in its owner's shape follows it.
        bFinalInvalidate = false;
        // The shape passed in is not used for a pin. FindPinShape searches the instance shapes
        // instead, and a pin whose owner has no shape is passed over. The final invalidation is
        // switched off for pins.
        if (CGroupShapeEx* pPinShape = FindPinShape(pElement)) {
            pPinShape->RefreshMark();
            pPinShape->RefreshTexts(this);
        }
        break;
    }
    case 19:
    case 20:
    case 21: {
        auto* pList = dynamic_cast<CPolylineElement*>(pElement);
        if (pList == nullptr)
            return;
        if (pShape == nullptr) {
            if (pList->GetPointCount() == 0)
                return;
            const POINT first = pList->GetPoint(0);
            // Kind 21 gets the range shape in the bus colour; kinds 19 and 20 share the plain
            // point list shape in the wire colour.
            if (nKind == 21)
                pShape = new CRangePointListShape(CPoint(first.x, first.y), pList, kBusColor, this);
            else
                pShape = new CPointListShape(CPoint(first.x, first.y), pList, kWireColor, FALSE, this);
            AddObject(pShape, FALSE, FALSE, TRUE);
            selectNew(pShape);
        } else if (auto* pListShape = dynamic_cast<CPointListShape*>(pShape)) {
            // Refresh takes over the list's present points, so the old course has to be marked
            // before it runs.
            invalidate(pShape, TRUE);
            pListShape->Refresh(pList, this);
        }
        break;
    }
    case 49:
        // This kind is given no shape here; one that exists already is only drawn again.
        if (pShape == nullptr)
            return;
        invalidate(pShape, TRUE);
        break;
    default:
        return;
    }
    if (bFinalInvalidate && pShape != nullptr)
        invalidate(pShape, TRUE);
}

void CSheetDoc::SyncRemoved(CDrawObj* pShape) {
    // The area is marked while the shape still has its place; after the deletion there would be
    // nothing to take it from.
    InvalidateShape(pShape, TRUE, FALSE);
    if (auto* pObjectShape = dynamic_cast<CObjectShape*>(pShape)) {
        // The link is cut on both sides before the deletion, so the object does not keep a pointer
        // to a deleted shape and the shape no longer refers to the object.
        DetachShapeFromObject(pObjectShape->m_pObject, pObjectShape);
        pObjectShape->m_pObject = nullptr;
    }
    if (auto* pListShape = dynamic_cast<CPointListShape*>(pShape)) {
        // The decorations are shapes of the document: they go first.
        while (pListShape->GetDecorationCount() > 0) {
            CDrawObj* pDecoration = pListShape->GetDecoration(pListShape->GetDecorationCount() - 1);
            pListShape->RemoveDecoration(pDecoration);
            DeleteShape(pDecoration);
        }
    }
    DeleteShape(pShape);
}

// ---- Removing the database objects of deleted shapes ------------------------------------

int CSheetDoc::RemoveShapeElement(CDrawObj* pShape) {
    return RemoveShapeElements(pShape, TRUE);
}

// Each child of a group gets the result so far, and the cases without an answer of their own hand
// it back. A polyline that is only cut gives 0, a kind-23 symbol after it leaves 0, and an
// instance after that gives 1. An empty group gives 1.
int CSheetDoc::RemoveShapeElements(CDrawObj* pShape, BOOL bDeleteUnbound) {
    if (pShape->GetType() != kTypeGroup)
        return RemoveOneShapeElement(pShape, 1, bDeleteUnbound);
    auto* pGroup = static_cast<CDrawGroup*>(pShape);
    int nResult = 1;
    // Children pass FALSE so that one with no database object is not deleted while the group still
    // holds it.
    for (int i = 0; i < pGroup->GetChildCount(); ++i)
        nResult = RemoveOneShapeElement(pGroup->GetChild(i), nResult, FALSE);
    return nResult;
}

// Takes the database object behind one shape off the page, chosen by the shape's type. Except for
// shapes with no object, the shape itself is not deleted here. A failed removal is thrown for
// kind-78 symbols, connectors, block elements and pictures, so callers must be ready for an
// exception.
int CSheetDoc::RemoveOneShapeElement(CDrawObj* pShape, int nResult, BOOL bDeleteUnbound) {
    CDrawingPage* pPage = m_pDesignObject;
    auto throwIfFailed = [](const CStatus& status) {
        if (status.IsFailure())
            ThrowStatusException(status);
    };
    const int nType = pShape->GetType();
    switch (nType) {
    case kTypePointListShape:
    case kTypeRangePointListShape: {
        auto* pListShape = static_cast<CPointListShape*>(pShape);
        CPolylineElement* pList = pListShape->GetPointList();
        if (pList == nullptr || pPage == nullptr)
            return nResult;
        // With either of these marks the polyline goes as a whole; otherwise the marks on its
        // segments decide.
        if (pShape->m_nSelect == 9999 || pShape->m_nSelect == 2) {
            pPage->RemovePolylineElement(pList);
            return 1;
        }
        // Only the segments marked deleted go: each run of them cuts the list once.
        const int nSegments = pListShape->GetSegmentCount();
        for (int k = 0; k < nSegments; ++k) {
            CDrawLine* pSegment = pListShape->GetSegment(k);
            // A run is handled at its last segment. With segments 1, 2 and 4 marked, k = 1 is
            // passed over because 2 is marked too, and the cuts come at k = 2 and k = 4.
            const bool bNextDeleted = k + 1 < nSegments && pListShape->GetSegment(k + 1)->m_nSelect != 0;
            if (pSegment->m_nSelect == 0 || bNextDeleted)
                continue;
            // When the only segment is marked nothing of the polyline would remain, so the element
            // is removed instead of being cut.
            if (nSegments == 1) {
                pPage->RemovePolylineElement(pList);
                break;
            }
            CStatus status;
            pList->CutBetweenPoints(pSegment->m_ptStart.x, pSegment->m_ptStart.y, pSegment->m_ptEnd.x,
                                    pSegment->m_ptEnd.y, status);
        }
        return 0;
    }
    case kTypeBlockShape:
        // The highlight has to let go of the block before its element is removed; the rest is the
        // same as for an instance.
        if (pShape == m_pHighlight)
            SetHighlight(nullptr);
        [[fallthrough]];
    case kTypeInstanceShape: {
        auto* pInstance = static_cast<CInstanceShape*>(pShape);
        if (pPage != nullptr && pInstance->GetElement() != nullptr)
            pPage->RemoveInstanceElement(pInstance->GetElement());
        return 1;
    }
    case kTypeNetSymbolShapeC:
    case kTypeNetSymbolShapeA:
    case kTypeNetSymbolShapeB:
    case kListSymbol77:
    case kListSymbol78: {
        auto* pSymbol = static_cast<CSymbolShape*>(pShape);
        if (pPage == nullptr || pSymbol->GetElement() == nullptr)
            return nResult;
        // The status is thrown for kind 78 only. Kind 77 answers 1, and the other symbols pass on
        // the result they were given.
        const CStatus status = pPage->RemoveElementOfKind(pSymbol->GetElement());
        if (nType == kListSymbol78)
            throwIfFailed(status);
        return nType == kListSymbol77 ? 1 : nResult;
    }
    case kListObject: {
        auto* pObjectShape = static_cast<CObjectShape*>(pShape);
        if (pPage != nullptr && pObjectShape->m_pObject != nullptr)
            pPage->RemoveElement65(pObjectShape->m_pObject);
        return 1;
    }
    case kTypeBlockPinShape:
        // A piece of the highlighted shape: its owner takes it out.
        if (auto* pOwner = dynamic_cast<CPlacedShape*>(m_pHighlight)) {
            pOwner->RemoveBlockChild(pShape, m_pInstanceContext);
            InvalidateShape(pOwner, TRUE, TRUE);
        }
        return 1;
    case kTypeLabelShape: {
        auto* pLabel = dynamic_cast<CLabelShape*>(pShape);
        if (pLabel == nullptr)
            return nResult;
        // A label has no element of its own. Its property and object go to OnPropertyRemoved,
        // which answers 0 when no shape owns the label.
        return OnPropertyRemoved(pLabel->m_pItem, pLabel->m_pObject);
    }
    case kTypeConnectorShape: {
        auto* pConnectorShape = static_cast<CConnectorShape*>(pShape);
        if (pPage == nullptr || pConnectorShape->GetConnector() == nullptr)
            return nResult;
        CStatus status;
        pPage->RemoveConnector(status, pConnectorShape->GetConnector());
        throwIfFailed(status);
        return nResult;
    }
    case kTypeInstancePinShape:
        // A pin belongs to its instance, so nothing is removed and the result so far stands.
        return nResult;
    default:
        break;
    }
    // Element shapes and pictures are told by their class, not their type number, so these tests
    // follow the switch.
    if (CElementShape* pElementShape = CElementShape::From(pShape)) {
        if (pPage != nullptr && pElementShape->GetWrapper() != nullptr)
            throwIfFailed(pPage->RemoveBlockElement(pElementShape->GetWrapper()));
        return 1;
    }
    if (auto* pPicture = dynamic_cast<CPictureShape*>(pShape)) {
        if (pPage != nullptr && pPicture->GetWrapper() != nullptr)
            throwIfFailed(pPage->RemoveBlockElement(pPicture->GetWrapper()));
        return 1;
    }
    // A shape with no database object: it only leaves the lists.
    if (!bDeleteUnbound)
        return 1;
    // The shape is deleted only if it was found in the document's lists; otherwise it is left
    // alone and the answer is 0.
    if (UnindexObject(pShape)) {
        delete pShape;
        return 1;
    }
    return 0;
}

// ---- Kind-65 object shapes --------------------------------------------------------------

void CSheetDoc::AddObjectShapes() {
    if (m_pDesignObject == nullptr)
        return;
    const CShortPtrArray& objects = m_pDesignObject->GetList(CDrawingPage::kKind65List);
    for (int i = 0; i < objects.GetSize(); ++i) {
        auto* pElement = static_cast<CModelObject*>(objects.GetAt(i));
        auto* pShape = dynamic_cast<CObjectShape*>(GetObjectShape(pElement));
        // Without a hierarchy context any existing shape will do. With one, a shape made for
        // another context does not count, and a further shape is made for this context. This test
        // lets the method run again without doubling shapes.
        if (pShape != nullptr && (m_pInstanceContext == nullptr || pShape->m_pContext == m_pInstanceContext))
            continue;
        if (CDrawObj* pNew = MakeShape(pElement, m_pInstanceContext))
            CDrawingDoc::AddObject(pNew, FALSE, FALSE, TRUE);
    }
}

void CSheetDoc::RemoveObjectShapes() {
    if (m_pDesignObject == nullptr)
        return;
    const CShortPtrArray& objects = m_pDesignObject->GetList(CDrawingPage::kKind65List);
    for (int i = 0; i < objects.GetSize(); ++i) {
        auto* pElement = static_cast<CModelObject*>(objects.GetAt(i));
        CDrawObj* pShape = GetObjectShape(pElement);
        if (pShape == nullptr)
            continue;
        // The shape leaves the selection first, so that the selection does not keep a shape the
        // document no longer has.
        Deselect(pShape, FALSE, FALSE);
        // Only the shape goes: the sheet's own RemoveObject would take the object off the page.
        CDrawingDoc::RemoveObject(pShape);
        // With the link cleared, AddObjectShapes finds no shape for the element and makes a new
        // one when the display is switched on again.
        AttachShapeToObject(pElement, nullptr);
    }
}

// Rebuilds the labels of the kind-65 shapes and moves each object whose word is not 0 so that its
// scaled size ends at the far edges of the area inside the margins. With an area of 1000 by 800,
// scale 1 and an object of 200 by 100, the target is (800, 700); one at (790, 700) moves by (10,
// 0).
void CSheetDoc::PlaceObjectShapes() {
    if (m_pDesignObject == nullptr)
        return;
    CStatus status;
    SIZE area = m_pDesignObject->GetPrintableArea(true);
    // The margin is taken off twice, once for each side.
    area.cx -= 2 * m_pDesignObject->GetHorizontalMargin(status);
    area.cy -= 2 * m_pDesignObject->GetVerticalMargin(status);
    const double scale = m_pDesignObject->GetRoundedScale();
    const CShortPtrArray& objects = m_pDesignObject->GetList(CDrawingPage::kKind65List);
    for (int i = 0; i < objects.GetSize(); ++i) {
        auto* pElement = static_cast<CKind65Element*>(objects.GetAt(i));
        auto* pShape = dynamic_cast<CObjectShape*>(GetObjectShape(pElement));
        if (pShape != nullptr)
            pShape->RebuildLabels(pElement, this);
        // An object whose word is 0 keeps its place; its labels have been rebuilt by then.
        if (pElement->GetWord() == 0)
            continue;
        const RECT rect = pElement->GetBounds(status);
        const CPoint origin(pElement->GetX(), pElement->GetY());
        const int x = area.cx - static_cast<int>(std::lround(scale * (rect.right - rect.left)));
        const int y = area.cy - static_cast<int>(std::lround(scale * (rect.bottom - rect.top)));
        const CPoint offset(x - origin.x, y - origin.y);
        // An object already in place is not moved, which spares the page an edit that changes
        // nothing.
        if (offset == CPoint(0, 0))
            continue;
        // The element moves even when it has no shape, as while the display is off; a shape that
        // exists follows by the same offset.
        pElement->MoveBy(status, offset.x, offset.y);
        if (pShape != nullptr)
            pShape->MoveBy(offset, FALSE);
    }
}

// ---- Instance shapes and labels ---------------------------------------------------------

void CSheetDoc::RefreshInstanceShapes() {
    if (m_pDesignObject == nullptr)
        return;
    const CShortPtrArray& instances = m_pDesignObject->GetList(CDrawingPage::kInstances);
    for (int i = 0; i < instances.GetSize(); ++i)
        if (auto* pShape =
                dynamic_cast<CInstanceShape*>(GetObjectShape(static_cast<CModelObject*>(instances.GetAt(i)))))
            pShape->SyncPins(GetDisplayState(), this);
}

void CSheetDoc::RefreshSharedInstanceShapes() {
    if (m_pDesignObject == nullptr)
        return;
    CStatus status;
    const CShortPtrArray& instances = m_pDesignObject->GetList(CDrawingPage::kInstances);
    for (int i = 0; i < instances.GetSize(); ++i) {
        auto* pElement = dynamic_cast<CKind13Element*>(static_cast<CModelObject*>(instances.GetAt(i)));
        // Only elements whose list counts more than one entry are refreshed: a count of 1 is
        // skipped, a count of 2 is not.
        if (pElement == nullptr || pElement->GetList() == nullptr ||
            pElement->GetList()->GetCount(status) <= 1)
            continue;
        if (auto* pShape = dynamic_cast<CInstanceShape*>(GetObjectShape(pElement)))
            pShape->SyncPins(GetDisplayState(), this);
    }
}

void CSheetDoc::RefreshLabelTexts() {
    CDrawObjIterator iterator(this);
    while (CDrawObj* pShape = iterator.Next()) {
        // A label met by itself is reloaded and invalidated here, while a box group is asked to
        // refresh the labels it holds.
        if (auto* pLabel = dynamic_cast<CLabelShape*>(pShape)) {
            pLabel->Reload();
            InvalidateShape(pLabel, FALSE, FALSE);
        } else if (auto* pBox = dynamic_cast<CBoxGroupShape*>(pShape)) {
            pBox->RefreshLabelTexts(this);
        }
    }
}

namespace {

// The shape whose labels show the user properties of an element.
CDrawObj* LabelOwnerShape(CModelObject* pObject, bool bChange) {
    // A pin's labels hang on the shape of its owner, so the pin kinds lead there. Kind 66 has a
    // label owner only for a change; for a removal the answer is null, and OnPropertyRemoved then
    // returns 0.
    const int nKind = KindOf(pObject);
    switch (nKind) {
    case 15:
    case 16:
    case 17:
    case 18:
        if (auto* pPin = dynamic_cast<CPin*>(pObject))
            return GetObjectShape(pPin->GetOwner());
        return nullptr;
    case 66:
        return bChange ? GetObjectShape(pObject) : nullptr;
    default:
        return GetObjectShape(pObject);
    }
}

} // namespace

int CSheetDoc::OnPropertyAdded(CPropertyItem*, CModelObject* pObject, BOOL) {
    // The labels are rebuilt from the object as a whole, so an added property takes the same path
    // as a changed one and need not be named.
    return OnPropertyChanged(nullptr, pObject, FALSE);
}

int CSheetDoc::OnPropertyRemoved(CPropertyItem* pProperty, CModelObject* pObject) {
    if (pObject == nullptr)
        return 0;
    CDrawObj* pOwner = LabelOwnerShape(pObject, false);
    if (pOwner == nullptr)
        return 0;
    // The label leaves the selection before the rebuild, which may replace the label shapes and
    // would leave the selection with a dead one.
    if (CDrawObj* pLabel = FindPropertyLabel(pProperty))
        Deselect(pLabel, FALSE, FALSE);
    return OnPropertyChanged(pProperty, pObject, FALSE);
}

// Takes one label shape out of its owner and deletes it; the property behind it is not touched.
// The answer is 0, with nothing changed, when the shape is no label, has no owner shape or is not
// in the owner's labels group.
int CSheetDoc::RemoveLabelShape(CDrawObj* pLabel) {
    auto* pShape = dynamic_cast<CLabelShape*>(pLabel);
    CModelObject* pObject = pShape != nullptr ? pShape->m_pObject : nullptr;
    auto* pOwner =
        dynamic_cast<CBoxGroupShape*>(pObject != nullptr ? LabelOwnerShape(pObject, false) : nullptr);
    CDrawGroup* pLabels = pOwner != nullptr ? pOwner->GetLabelsGroup() : nullptr;
    if (pLabels == nullptr || pLabels->IndexOfChild(pLabel) < 0)
        return 0;
    // The owner's rectangle holds the label until it is recomputed.
    InvalidateShape(pOwner, TRUE, FALSE);
    pLabels->DetachChild(pLabel);
    pOwner->RecalcRect();
    InvalidateShape(pOwner, TRUE, FALSE);
    // Once detached, the label is no longer a child of the group and is deleted here; before that
    // the group would have kept a dead pointer.
    delete pLabel;
    return 1;
}

// Which property changed plays no part: a box group rebuilds its labels, a polyline's shape
// refreshes from its list, and any other shape is only drawn again. The result is 1 once an owner
// shape is found, otherwise 0.
int CSheetDoc::OnPropertyChanged(CPropertyItem*, CModelObject* pObject, BOOL) {
    if (pObject == nullptr)
        return 0;
    CDrawObj* pOwner = LabelOwnerShape(pObject, true);
    if (pOwner == nullptr)
        return 0;
    InvalidateShape(pOwner, TRUE, FALSE);
    if (auto* pBox = dynamic_cast<CBoxGroupShape*>(pOwner)) {
        pBox->RebuildLabels(pObject, this);
        pBox->RecalcRect();
    } else if (auto* pListShape = dynamic_cast<CPointListShape*>(pOwner)) {
        pListShape->Refresh(pListShape->GetPointList(), this);
    }
    // The second invalidation covers the new extent, which longer or additional labels may have
    // widened.
    InvalidateShape(pOwner, TRUE, FALSE);
    return 1;
}

// ---- Lookups ----------------------------------------------------------------------------

CPointListShape* CSheetDoc::FindPointListShape(const CModelObject* pElement) {
    // Both polyline lists are searched one shape after the other. The casts rely on these two
    // lists holding nothing but point list shapes.
    for (WORD nType : {kListPointList, kListRangePointList}) {
        CObList& list = GetTypeList(nType);
        for (POSITION position = list.GetHeadPosition(); position != nullptr;) {
            auto* pShape = static_cast<CPointListShape*>(list.GetNext(position));
            if (pShape->GetPointList() == pElement)
                return pShape;
        }
    }
    return nullptr;
}

// Searches the range shapes only, so a polyline shown by a plain point list shape gives null here,
// though FindPointListShape finds it.
CPointListShape* CSheetDoc::FindRangePointListShape(const CModelObject* pElement) {
    CObList& list = GetTypeList(kListRangePointList);
    for (POSITION position = list.GetHeadPosition(); position != nullptr;) {
        auto* pShape = static_cast<CPointListShape*>(list.GetNext(position));
        if (pShape->GetPointList() == pElement)
            return pShape;
    }
    return nullptr;
}

// A pin's shape is in no type list of its own, so each instance shape and then each placed block
// is asked for it. Null means that none of them shows the pin.
CGroupShapeEx* CSheetDoc::FindPinShape(const CModelObject* pPin) {
    for (WORD nType : {kListInstance, kListPlaced}) {
        CObList& list = GetTypeList(nType);
        for (POSITION position = list.GetHeadPosition(); position != nullptr;) {
            auto* pShape = static_cast<CInstanceShape*>(list.GetNext(position));
            if (CGroupShapeEx* pPinShape = pShape->FindPinShape(pPin))
                return pPinShape;
        }
    }
    return nullptr;
}

void CSheetDoc::RefreshContainerShapes() {
    CDrawObjIterator iterator(this);
    while (CDrawObj* pShape = iterator.Next())
        InvalidateShape(pShape, TRUE, FALSE);
}

CDrawObj* CSheetDoc::GetPageFrameShape() {
    const int nLayer = m_nActiveLayer;
    // The type map is looked up for the active layer, so the second layer is made active for this
    // one lookup. The old layer has to be back before the return, or later lookups would go to the
    // wrong layer; an early return must not be put in between.
    m_nActiveLayer = kLayerSecond;
    CDrawObj* pFrame = FirstOf(GetTypeMap().Lookup(kListPageFrame));
    m_nActiveLayer = nLayer;
    return pFrame;
}
