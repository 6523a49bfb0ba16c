// What meets where on a page: point nodes, vertices where something touches a segment, joining
// and cutting point lists, and attaching pins, net elements and connectors to them.
#include "connect/net_objects.h"
#include "connect/page_nets.h"
#include "dbcore/objects/attribute.h"
#include "dbcore/objects/typed_value.h"
#include "dbcore/properties/property_item.h"
#include "elements/blocks/net_element.h"
#include "elements/instances/instance_pin.h"
#include "elements/pages/drawing_page.h"
#include "elements/pages/edit_session.h"
#include "elements/wires/connection_item.h"
#include "elements/wires/connection_names.h"
#include "elements/wires/connector.h"
#include "elements/wires/label.h"
#include "elements/wires/point_node.h"
#include "elements/wires/polyline_element.h"
#include "elements/wires/quad_node.h"
#include "elements/wires/segment_geometry.h"

#include <algorithm>
#include <cstring>
#include <memory>

using namespace wd_connect;

namespace wd_connect {

// Addresses are compared as they are, without a cast, so the pointer passed must be of the same
// base type as the one stored. Where a class has several bases, pointers to two bases of one
// object can differ and the search would miss it.
int IndexIn(const CShortPtrArray& list, const void* p) {
    for (int i = 0; i < list.GetSize(); ++i)
        if (list.GetAt(i) == p)
            return i;
    return -1;
}

bool AddOnce(CShortPtrArray& list, void* p) {
    if (Holds(list, p))
        return false;
    list.Add(p);
    return true;
}

// One entry goes per call. A node lists a point list once for each vertex there, so a list with
// two vertices at one point still has an entry after the first call.
bool RemoveFirst(CShortPtrArray& list, const void* p) {
    int i = IndexIn(list, p);
    if (i < 0)
        return false;
    list.RemoveAt(i);
    return true;
}

// A copy to walk through while the array itself is being changed.
std::vector<CModelObject*> Snapshot(const CShortPtrArray& list) {
    std::vector<CModelObject*> objects;
    objects.reserve(list.GetSize());
    for (int i = 0; i < list.GetSize(); ++i)
        objects.push_back(ObjectAt(list, i));
    return objects;
}

} // namespace wd_connect

namespace {

bool At(const CPointNode* pNode, int32_t x, int32_t y) {
    return pNode->GetX() == x && pNode->GetY() == y;
}

// A segment may be drawn in either direction: (10, 5) to (2, 5) becomes left 2, top 5, right 10,
// bottom 5.
RECT Normalised(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return RECT{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// The nodes in the leaves that touch the segment's rectangle and lie on the segment, in the
// iterator's order.
std::vector<CPointNode*> NodesOnSegment(CDrawingPage* pPage, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    // The nodes are collected before the caller sees them, because callers insert vertices, which
    // changes the point index the iterator walks. The rectangle is a coarse filter: around a
    // sloped segment it also takes in points beside the line, hence the test of each node.
    std::vector<CPointNode*> nodes;
    CQuadPointIter iter(&pPage->GetPointIndex(), Normalised(x1, y1, x2, y2));
    CStatus status;
    while (CPointNode* pNode = iter.Next(status))
        if (PointOnSegment(pNode->GetX(), pNode->GetY(), x1, y1, x2, y2))
            nodes.push_back(pNode);
    return nodes;
}

// The point lists whose bounds hold the point, in the order of the quadtree's probe: down the
// point's path, each node's items in order. Every item of a page's quadtree is a point list,
// inserted with its indexed bounds, so the rectangle the node keeps is the one to test.
std::vector<CPolylineElement*> PointListsAt(CDrawingPage* pPage, int32_t x, int32_t y) {
    // Answered as a copy because callers take lists out of the index and put them back while going
    // through the result. Bounds that hold the point do not put it on the outline, so callers
    // still test that.
    std::vector<CPolylineElement*> lists;
    for (const CQuadNode* pNode = &pPage->GetPointIndex(); pNode != nullptr;) {
        pNode->ForEachItemAt(x, y, [&](const RECT&, CQuadItem* pItem) {
            lists.push_back(static_cast<CPolylineElement*>(pItem));
        });
        pNode = pNode->IsLeaf() ? nullptr : pNode->GetChild(pNode->QuadrantOfPoint(x, y));
    }
    return lists;
}

// Any kind other than 23 and 37 gets the kind 38 array, so the kind has to be known as a net
// element's before the call.
CShortPtrArray& NetElementArray(CPolylineElement* pList, int nKind) {
    switch (nKind) {
    case 23:
        return pList->GetKind23Elements();
    case 37:
        return pList->GetKind37Elements();
    default:
        return pList->GetKind38Elements();
    }
}

// Sets the element's side of the link only; entering it in the point list's array or taking it out
// is left to the caller. The status is dropped.
void SetNetLink(CModelObject* pElement, CPolylineElement* pList) {
    CStatus ignored;
    static_cast<CNetElement*>(pElement)->SetLink(ignored, pList);
}

} // namespace

// --- Notes ---

void CPageNets::Note(CModelObject* pObject) {
    // A pin is noted with the page it belongs to, which need not be the page of this view; a pin
    // without a page falls back to the view's.
    CDrawingPage* pPage = m_pPage;
    if (IsPinKind(pObject->Kind()))
        if (CDrawingPage* pOwn = static_cast<CPin*>(pObject)->GetPage())
            pPage = pOwn;
    CEditSession::NoteChange(pPage, pObject, 1);
}

// --- Point nodes ---

CPointNode* CPageNets::FindPointNode(int32_t x, int32_t y) const {
    return m_pPage->GetPointIndex().FindPoint(x, y);
}

CPointNode* CPageNets::AttachAtPoint(int32_t x, int32_t y, CModelObject* pObject) {
    return ::AttachAtPoint(m_pPage->GetPointIndex(), x, y, pObject, IsPointListKind(pObject->Kind()));
}

BOOL CPageNets::DetachAtPoint(int32_t x, int32_t y, CModelObject* pObject) {
    return ::DetachAtPoint(m_pPage->GetPointIndex(), x, y, pObject);
}

// --- Vertices ---

void CPageNets::InsertVertexAt(CPolylineElement* pList, int32_t x, int32_t y, int nIndex) {
    // The quadtree keeps the list under its bounds, and a vertex can change them, so the list is
    // taken out before the change and entered again after it. Nothing is noted here: the caller
    // notes the list first.
    pList->Unindex();
    pList->GetVertexArray().InsertAt(nIndex, AttachAtPoint(x, y, pList));
    pList->Reindex();
}

void CPageNets::RemoveVertex(CPolylineElement* pList, int nIndex) {
    // The coordinates are read while the vertex is still in the array, since DetachAtPoint looks
    // the node up by its point after the vertex has gone.
    CPointNode* pNode = pList->GetPointNode(nIndex);
    const int32_t x = pNode->GetX(), y = pNode->GetY();
    pList->Unindex();
    pList->GetVertexArray().RemoveAt(nIndex);
    pList->Reindex();
    DetachAtPoint(x, y, pList);
}

// TRUE means that a vertex stands at the point now, whether it was there or was just inserted.
// With vertices (0,0), (10,0), (10,10) and the point (10,4), the segment ending at index 2 holds
// it, and inserting at 2 gives (0,0), (10,0), (10,4), (10,10).
BOOL CPageNets::EnsureVertexAt(int32_t x, int32_t y, CPolylineElement* pList) {
    const int n = pList->GetPointCount();
    if (n == 0)
        return FALSE;
    if (At(pList->GetPointNode(0), x, y) || At(pList->GetPointNode(n - 1), x, y))
        return TRUE;
    for (int i = 1; i < n; ++i) {
        // The segment's far vertex is tested before the segment itself, which contains its ends;
        // otherwise a point on an existing vertex would get a second one. The near vertex was
        // tested in the pass before, or above for index 0.
        if (At(pList->GetPointNode(i), x, y))
            return TRUE;
        POINT a = pList->GetPoint(i - 1), b = pList->GetPoint(i);
        if (PointOnSegment(x, y, a.x, a.y, b.x, b.y)) {
            Note(pList);
            InsertVertexAt(pList, x, y, i);
            return TRUE;
        }
    }
    return FALSE;
}

// True says that the outline passes through the point, not that a vertex was added; MergeAtPoint
// relies on this to join nets that already have a vertex there.
bool CPageNets::InsertOnOutline(CPolylineElement* pList, int32_t x, int32_t y) {
    // The position on the outline: a vertex there is left as it is.
    int nPosition = pList->FindPointOnOutline(x, y);
    if (nPosition < 0)
        return false;
    Note(pList);
    pList->Unindex();
    pList->InsertVertex(x, y, nPosition);
    pList->Reindex();
    return true;
}

BOOL CPageNets::MergeAtPoint(CPolylineElement* pList, int32_t x, int32_t y) {
    if (pList->GetPointCount() == 0)
        return FALSE;
    const int nKind = pList->Kind();
    BOOL bTouched = FALSE;
    for (CPolylineElement* pOther : PointListsAt(m_pPage, x, y)) {
        // InsertOnOutline stands last because it changes the list: lists of another kind, and the
        // given list itself, must be ruled out before it runs.
        if (pOther == pList || pOther->Kind() != nKind || !InsertOnOutline(pOther, x, y))
            continue;
        // The given list's item is read again for each list met, as a merge may have changed it.
        MergeConnectionItems(pList->GetConnectionItem(), pOther->GetConnectionItem());
        bTouched = TRUE;
    }
    return bTouched;
}

std::vector<CPolylineElement*> CPageNets::ListsThrough(int32_t x, int32_t y) const {
    std::vector<CPolylineElement*> lists;
    // The bounds alone are not enough: the list (0,0), (10,0), (10,10) has (5,5) within its bounds
    // but not on its outline. Nothing is inserted here, in contrast to SplitOutlinesAtPoint.
    for (CPolylineElement* pList : PointListsAt(m_pPage, x, y))
        if (pList->FindPointOnOutline(x, y) >= 0)
            lists.push_back(pList);
    return lists;
}

// Wires and buses both get the vertex, and no connection items are merged; MergeAtPoint does that
// for lists of one kind.
BOOL CPageNets::SplitOutlinesAtPoint(int32_t x, int32_t y) {
    BOOL bTouched = FALSE;
    for (CPolylineElement* pOther : PointListsAt(m_pPage, x, y))
        if (InsertOnOutline(pOther, x, y))
            bTouched = TRUE;
    return bTouched;
}

BOOL CPageNets::UpdateConnectionsForRect(CPolylineElement* pList, int32_t x1, int32_t y1, int32_t x2,
                                         int32_t y2) {
    struct Contact {
        CModelObject* pObject;
        POINT point;
    };
    // Contacts are gathered first, with their points by value, because attaching inserts vertices
    // and so changes the node lists being read.
    std::vector<Contact> contacts;
    for (CPointNode* pNode : NodesOnSegment(m_pPage, x1, y1, x2, y2))
        for (int i = 0; i < pNode->GetCount(); ++i) {
            auto* pObject = static_cast<CModelObject*>(pNode->GetAt(i));
            if (pObject != static_cast<CModelObject*>(pList))
                contacts.push_back({pObject, {pNode->GetX(), pNode->GetY()}});
        }
    const int nKind = pList->Kind();
    for (const Contact& contact : contacts) {
        CModelObject* pObject = contact.pObject;
        const int nOther = pObject->Kind();
        if (IsPinKind(nOther)) {
            AttachPin(pList, static_cast<CPin*>(pObject));
        } else if (IsPointListKind(nOther)) {
            // A wire and a bus that meet at a node stay separate; only lists of one kind share a
            // connection item.
            if (nOther != nKind)
                continue;
            auto* pOther = static_cast<CPolylineElement*>(pObject);
            Note(pList);
            // The other list is already entered at this node, so it is the given list that needs a
            // vertex at the point.
            pList->SplitAtPoint(contact.point.x, contact.point.y);
            Note(pOther);
            MergeConnectionItems(pList->GetConnectionItem(), pOther->GetConnectionItem());
        } else if (IsNetElementKind(nOther)) {
            AttachNetElement(pList, static_cast<CNetElement*>(pObject));
        } else if (nOther == WD_KIND_CONNECTOR) {
            ConnectEnd(pList, static_cast<CConnector*>(pObject), contact.point.x, contact.point.y);
        }
    }
    // The results of the single attachments are not passed on; TRUE does not tell that anything
    // was connected.
    return TRUE;
}

bool CPageNets::AbsorbPointsOnSegment(CPolylineElement* pList, int nIndex, int32_t x1, int32_t y1, int32_t x2,
                                      int32_t y2) {
    for (CPointNode* pNode : NodesOnSegment(m_pPage, x1, y1, x2, y2)) {
        // The segment's own ends are nodes on it too. Without this test they would be inserted
        // again on each call, and the loop in AbsorbPointsOnSegments would not end.
        if ((pNode->GetX() == x1 && pNode->GetY() == y1) || (pNode->GetX() == x2 && pNode->GetY() == y2))
            continue;
        Note(pList);
        if (pNode->GetCount() > 0)
            Note(static_cast<CModelObject*>(pNode->GetAt(0)));
        // The index is that of the segment's end vertex, so the new vertex lands between the two
        // ends. One insertion per call: the segment is then a different one, and the caller asks
        // again with its new ends.
        InsertVertexAt(pList, pNode->GetX(), pNode->GetY(), nIndex);
        return true;
    }
    return false;
}

BOOL CPageNets::AbsorbPointsOnSegments(CPolylineElement* pList) {
    if (pList->GetPointCount() < 2)
        return FALSE;
    BOOL bInserted = FALSE;
    // Each insertion shortens the segment before index i, which is searched again until no node
    // lies inside it; then i moves on to the remainder. From (0,0), (10,0) with nodes at (7,0) and
    // (3,0), found in that order, the list becomes 0, 7, 10 and then 0, 3, 7, 10 along x, in the
    // right order whichever node comes first.
    for (int i = 1; i < pList->GetPointCount(); ++i) {
        for (;;) {
            POINT a = pList->GetPoint(i - 1), b = pList->GetPoint(i);
            if (!AbsorbPointsOnSegment(pList, i, a.x, a.y, b.x, b.y))
                break;
            bInserted = TRUE;
        }
    }
    return bInserted;
}

// --- Joining ---

BOOL CPageNets::JoinPolylines(CPolylineElement* pSurvivor, CPolylineElement* pAbsorbed) {
    // TRUE does not prove that the absorbed list is gone: these cases give it too, while a
    // completed join hands that list to RefreshElement, which may delete it.
    if (pSurvivor->Kind() != pAbsorbed->Kind() || pSurvivor->GetPointCount() < 2)
        return TRUE;
    if (pSurvivor == pAbsorbed || pAbsorbed->GetPointCount() == 0)
        return FALSE;
    const POINT s1 = pSurvivor->GetPoint(0), sn = pSurvivor->GetPoint(pSurvivor->GetPointCount() - 1);
    const POINT a1 = pAbsorbed->GetPoint(0), an = pAbsorbed->GetPoint(pAbsorbed->GetPointCount() - 1);
    auto same = [](POINT p, POINT q) { return p.x == q.x && p.y == q.y; };
    enum { kAbsorbedFirst, kAbsorbedAfter, kReversedFirst, kReversedAfter } join;
    // The first match wins. Survivor (0,0), (5,0) and absorbed (9,0), (5,0) share their last
    // points: the survivor's (5,0) is dropped and the absorbed list appended in reverse, giving
    // (0,0), (5,0), (9,0). When the lists meet at both ends, one meeting is joined and the result
    // has equal first and last points.
    if (same(an, s1))
        join = kAbsorbedFirst;
    else if (same(sn, a1))
        join = kAbsorbedAfter;
    else if (same(s1, a1))
        join = kReversedFirst;
    else if (same(sn, an))
        join = kReversedAfter;
    else
        return FALSE;

    Note(pSurvivor);
    Note(pAbsorbed);
    // The survivor's net is built again whatever noted it before: its new segments may pass
    // through pins and points of other nets.
    CEditSession::MarkConnections(m_pPage, pSurvivor, 0);
    // Both lists leave the index before their vertices move, while it still knows them by their
    // old bounds.
    pSurvivor->Unindex();
    pAbsorbed->Unindex();
    CShortPtrArray& survivor = pSurvivor->GetVertexArray();
    CShortPtrArray& absorbed = pAbsorbed->GetVertexArray();
    // One entry is exchanged per vertex, which keeps the rule that a node lists a point list once
    // for each vertex there. The survivor goes in at the front, where point lists belong.
    for (int i = absorbed.GetSize() - 1; i >= 0; --i) {
        auto* pNode = static_cast<CPointNode*>(absorbed.GetAt(i));
        RemoveFirst(pNode->GetObjects(), static_cast<CModelObject*>(pAbsorbed));
        pNode->GetObjects().InsertAt(0, static_cast<CModelObject*>(pSurvivor));
    }
    // The common end node lists the survivor once for each list's end there: one goes with the
    // doubled vertex.
    auto dropVertex = [&](CShortPtrArray& list, int nIndex) {
        auto* pNode = static_cast<CPointNode*>(list.GetAt(nIndex));
        RemoveFirst(pNode->GetObjects(), static_cast<CModelObject*>(pSurvivor));
        list.RemoveAt(nIndex);
    };
    switch (join) {
    case kAbsorbedFirst:
        dropVertex(survivor, 0);
        survivor.InsertArray(0, absorbed);
        break;
    case kAbsorbedAfter:
        // The doubled vertex may be taken from the absorbed array here, because the loop above has
        // already listed the survivor at its nodes.
        dropVertex(absorbed, 0);
        survivor.InsertArray(survivor.GetSize(), absorbed);
        break;
    case kReversedFirst:
        dropVertex(survivor, 0);
        survivor.InsertReversed(0, absorbed);
        break;
    case kReversedAfter:
        dropVertex(survivor, survivor.GetSize() - 1);
        survivor.InsertReversed(survivor.GetSize(), absorbed);
        break;
    }
    // The nodes now belong to the survivor; the absorbed list must not carry them any more when it
    // is taken off the page below.
    absorbed.RemoveAll();

    // Attached objects the survivor does not hold yet go to the front of its arrays, one after
    // the other; property items and labels go in front in their order.
    std::vector<CModelObject*> taken;
    for (auto [pFrom, pTo] : {std::pair{&pAbsorbed->GetPins(), &pSurvivor->GetPins()},
                              std::pair{&pAbsorbed->GetKind37Elements(), &pSurvivor->GetKind37Elements()},
                              std::pair{&pAbsorbed->GetKind23Elements(), &pSurvivor->GetKind23Elements()},
                              std::pair{&pAbsorbed->GetKind38Elements(), &pSurvivor->GetKind38Elements()}}) {
        for (int i = 0; i < pFrom->GetSize(); ++i) {
            CModelObject* pObject = ObjectAt(*pFrom, i);
            // Inserting each at index 0 turns the order round: absorbed pins A, B before a
            // survivor holding C give B, A, C. Objects held already are not entered twice, but
            // still go into the taken list so that their link is set.
            if (!Holds(*pTo, pObject))
                pTo->InsertAt(0, pObject);
            taken.push_back(pObject);
        }
        pFrom->RemoveAll();
    }
    pSurvivor->GetPropertyItems().InsertArray(0, pAbsorbed->GetPropertyItems());
    pSurvivor->GetLabels().InsertArray(0, pAbsorbed->GetLabels());
    for (CModelObject* pObject : taken) {
        if (IsPinKind(pObject->Kind())) {
            auto* pPin = static_cast<CPin*>(pObject);
            if (pPin->GetLink() != pSurvivor) {
                Note(pPin);
                pPin->SetLink(pSurvivor);
            }
        } else {
            SetNetLink(pObject, pSurvivor);
        }
    }
    // The absorbed arrays are still filled at this point and show which items have changed hands;
    // they are emptied only after the owners are set.
    for (CModelObject* pItem : Snapshot(pAbsorbed->GetPropertyItems()))
        static_cast<CPropertyItem*>(pItem)->SetOwner(pSurvivor);
    for (CModelObject* pLabel : Snapshot(pAbsorbed->GetLabels()))
        if (auto* p = dynamic_cast<CLabel*>(pLabel))
            p->SetOwner(pSurvivor);
    pAbsorbed->GetPropertyItems().RemoveAll();
    pAbsorbed->GetLabels().RemoveAll();
    // Connectors hold their link on their own side, one for each end, so they have to be turned to
    // the survivor before the absorbed list may be deleted.
    ReplaceConnectorLink(pAbsorbed, pSurvivor);

    // User properties: the survivor keeps the smaller of two values of one name.
    CStatus status;
    std::unique_ptr<CUserPropertyIterator> pProperties(pAbsorbed->CreateUserPropertyIterator(status));
    while (pProperties != nullptr) {
        CAttribute* pAttribute = pProperties->Next(status);
        if (pAttribute == nullptr)
            break;
        const CString& name = pAttribute->GetNameText();
        CString value = pAttribute->GetValue(status);
        if (CAttribute* pOwn = pSurvivor->FindUserProperty(name, status)) {
            CString ownValue = pOwn->GetValue(status);
            // The comparison is of characters, not of numbers: "10" counts as smaller than "9" and
            // would replace it.
            if (std::strcmp(value, ownValue) < 0)
                pSurvivor->SetUserPropertyValue(status, name, value);
        } else {
            pSurvivor->AddUserProperty(name, value, status);
        }
    }
    // The iterator was made by the absorbed list, so it is released before RefreshElement may
    // delete that list.
    pProperties.reset();

    pSurvivor->Reindex();
    pAbsorbed->Reindex();
    // The item just lets go of the absorbed list; it is not merged with the survivor's item here.
    if (CGraphicItem* pItem = pAbsorbed->GetConnectionItem())
        pItem->RemoveWire(pAbsorbed);
    RefreshElement(pAbsorbed);
    return TRUE;
}

CStatus CPageNets::RefreshElement(CPolylineElement* pList) {
    CStatus status = m_pPage->RemovePolylineElement(pList);
    // While an edit capture is open it keeps the removed list, so the object must live on.
    // Otherwise the page's references are cleared before the delete, so that none is left
    // dangling. After a status of 0 callers must not assume that the pointer is still valid.
    if (status == 0 && !CEditSession::IsOpen(m_pPage)) {
        ForgetObjects({pList});
        delete pList;
    }
    return status;
}

// --- Cutting ---

CPolylineElement* CPageNets::CutBetweenVertices(CPolylineElement* pList, int nFirst, int nSecond) {
    const int nCount = pList->GetPointCount();
    if (nFirst < 0 || nFirst > nSecond || nSecond >= nCount)
        return nullptr;
    // The cut covers the whole list, which may be deleted here, so the caller must not use it
    // afterwards. The null answer is the same as for a cut at one end or for indices out of range.
    if (nFirst == 0 && nSecond == nCount - 1) {
        RefreshElement(pList);
        return nullptr;
    }
    if (nFirst > 0 && nSecond == nCount - 1) {
        // Taken off from the back: with 5 vertices and nFirst 2, two removals leave vertices 0 to
        // 2.
        for (int i = nCount - 1; i > nFirst; --i)
            pList->RemoveEndPoint(pList->GetPointCount() - 1);
        return nullptr;
    }
    if (nFirst == 0) {
        // The next vertex moves up to index 0 after each removal, so after nSecond rounds the old
        // vertex nSecond is the first.
        for (int i = 0; i < nSecond; ++i)
            pList->RemoveEndPoint(0);
        return nullptr;
    }

    CStatus status;
    // The far part has to be of the same kind as the list it comes from. It is made before
    // anything is noted or moved, so when none can be made the old list is left as it was.
    auto* pNew = static_cast<CPolylineElement*>(
        pList->Kind() == WD_KIND_WIRE ? m_pPage->NewPolylineElement(status) : m_pPage->NewBusElement(status));
    if (pNew == nullptr)
        return nullptr;
    Note(pList);
    pList->Unindex();
    pNew->Unindex();
    CShortPtrArray& vertices = pList->GetVertexArray();
    // With 6 vertices and a cut from 1 to 3, vertices 3, 4 and 5 move to the new list and 0, 1 and
    // 2 stay for now. The loop further down then removes 2, which leaves 0 and 1.
    pNew->GetVertexArray().MoveRange(0, vertices, nSecond, nCount - nSecond);
    pList->Reindex();
    pNew->Reindex();

    for (int v = 0; v < pNew->GetPointCount(); ++v) {
        CPointNode* pNode = pNew->GetPointNode(v);
        RemoveFirst(pNode->GetObjects(), static_cast<CModelObject*>(pList));
        pNode->GetObjects().InsertAt(0, static_cast<CModelObject*>(pNew));
        // The objects are walked in a copy of the node's list, taken after the exchange, so the
        // new list is in it and is passed over below.
        for (CModelObject* pObject : Snapshot(pNode->GetObjects())) {
            const int nKind = pObject->Kind();
            if (IsPinKind(nKind)) {
                auto* pPin = static_cast<CPin*>(pObject);
                // A pin that merely stands on this point without belonging to the cut list is left
                // alone.
                if (!Holds(pList->GetPins(), pPin))
                    continue;
                Note(pPin);
                RemoveFirst(pList->GetPins(), pPin);
                pNew->GetPins().Add(pPin);
                pPin->SetLink(pNew);
            } else if (IsPointListKind(nKind)) {
                if (pObject != static_cast<CModelObject*>(pNew) &&
                    pObject != static_cast<CModelObject*>(pList))
                    Note(pObject);
            } else if (IsNetElementKind(nKind)) {
                // The removal is also the test: an element that was not in the old list's array
                // does not move.
                if (RemoveFirst(NetElementArray(pList, nKind), pObject)) {
                    NetElementArray(pNew, nKind).Add(pObject);
                    SetNetLink(pObject, pNew);
                }
            } else if (nKind == WD_KIND_CONNECTOR) {
                // The end that stands on this vertex goes with it; both ends may be on the list.
                auto* pConnector = static_cast<CConnector*>(pObject);
                const int nEnd = pConnector->EndAt(pNode->GetX(), pNode->GetY());
                if (pConnector->GetLink(nEnd) == pList)
                    pConnector->SetLink(nEnd, pNew);
            }
        }
    }
    // Removes the vertices strictly between the two cut indices, which the old list still has at
    // its end.
    for (int i = nSecond - 1; i > nFirst; --i)
        pList->RemoveEndPoint(pList->GetPointCount() - 1);

    // Labels and property items that stand on the new list's outline go with it.
    auto moveOwned = [&](CShortPtrArray& from, CShortPtrArray& to, auto positionOf, auto setOwner) {
        // Walked from the back because entries are removed on the way. They are appended as they
        // are met, so A, B, C arrive as C, B, A.
        for (int i = from.GetSize() - 1; i >= 0; --i) {
            CModelObject* pObject = ObjectAt(from, i);
            POINT p = positionOf(pObject);
            if (pNew->FindPointOnOutline(p.x, p.y) < 0)
                continue;
            from.RemoveAt(i);
            to.Add(pObject);
            setOwner(pObject);
        }
    };
    moveOwned(
        pList->GetPropertyItems(), pNew->GetPropertyItems(),
        [](CModelObject* p) {
            auto* pItem = static_cast<CPropertyItem*>(p);
            return POINT{pItem->GetValue1(), pItem->GetValue2()};
        },
        [&](CModelObject* p) { static_cast<CPropertyItem*>(p)->SetOwner(pNew); });
    moveOwned(
        pList->GetLabels(), pNew->GetLabels(),
        [](CModelObject* p) {
            auto* pLabel = dynamic_cast<CLabel*>(p);
            // An entry that is no CLabel gets a point meant to lie on no outline, so it stays
            // behind and the cast in the next function meets labels only.
            return pLabel != nullptr ? POINT{pLabel->GetX(), pLabel->GetY()} : POINT{INT32_MIN, INT32_MIN};
        },
        [&](CModelObject* p) { static_cast<CLabel*>(p)->SetOwner(pNew); });
    return pNew;
}

CPolylineElement* CPageNets::CutBetweenPoints(CPolylineElement* pList, int32_t x1, int32_t y1, int32_t x2,
                                              int32_t y2) {
    int nFirst = -1, nSecond = -1;
    for (int i = 0; i < pList->GetPointCount(); ++i) {
        if (At(pList->GetPointNode(i), x1, y1))
            nFirst = i;
        if (At(pList->GetPointNode(i), x2, y2))
            nSecond = i;
    }
    // Only existing vertices count. A point inside a segment gives null, so it has to be made a
    // vertex first, as EnsureVertexAt does.
    if (nFirst < 0 || nSecond < 0)
        return nullptr;
    // The points must come in the order of the vertices: for (0,0), (5,0), (9,0), passing (9,0)
    // and then (5,0) gives the indices 2 and 1, which are refused with null.
    return CutBetweenVertices(pList, nFirst, nSecond);
}

// --- Attachments ---

BOOL CPageNets::ConnectEnd(CPolylineElement* pList, CConnector* pConnector, int32_t x, int32_t y) {
    const int nEnd = pConnector->EndAt(x, y);
    // An end that is linked already, to whichever list, keeps its link and the answer is still
    // TRUE; moving it takes a DisconnectEnd first.
    if (pConnector->GetLink(nEnd) != nullptr)
        return TRUE;
    Note(pConnector);
    Note(pList);
    pConnector->SetLink(nEnd, pList);
    EnsureVertexAt(x, y, pList);
    return TRUE;
}

BOOL CPageNets::DisconnectEnd(CPolylineElement* pList, CConnector* pConnector, int32_t x, int32_t y) {
    Note(pConnector);
    Note(pList);
    int nEnd = pConnector->EndAt(x, y);
    // The list may be linked at the end that is not at the given point. The sum of the two end
    // values less one of them gives the other. When neither end is linked to the list, no link
    // changes.
    if (pConnector->GetLink(nEnd) != pList)
        nEnd = CConnector::kStart + CConnector::kEnd - nEnd;
    if (pConnector->GetLink(nEnd) == pList)
        pConnector->SetLink(nEnd, nullptr);
    return TRUE;
}

BOOL CPageNets::AttachNetElement(CPolylineElement* pList, CNetElement* pElement) {
    // An element with a range goes on a bus and one without on a wire; any other pairing is
    // refused before anything changes.
    const bool bBus = pElement->GetRangeFlag() != 0;
    if (bBus != (pList->Kind() == WD_KIND_BUS))
        return FALSE;
    // Linked to one list only: the one it was linked to lets go of it, as for a pin.
    if (CPolylineElement* pFormer = pElement->GetLink(); pFormer != nullptr && pFormer != pList)
        RemoveFirst(NetElementArray(pFormer, pElement->Kind()), pElement);
    AddOnce(NetElementArray(pList, pElement->Kind()), static_cast<CModelObject*>(pElement));
    SetNetLink(pElement, pList);
    POINT anchor = pElement->GetAttachPoint();
    EnsureVertexAt(anchor.x, anchor.y, pList);
    CStatus status;
    RegisterConnectionName(pList->GetConnectionItem(), pElement->GetName(status), pElement);
    return TRUE;
}

// This and the next two methods do the same: the array is chosen by the element's own kind, not by
// the method called.
BOOL CPageNets::AttachElement23(CPolylineElement* pList, CNetElement* pElement) {
    return AttachNetElement(pList, pElement);
}

BOOL CPageNets::AttachElement37(CPolylineElement* pList, CNetElement* pElement) {
    return AttachNetElement(pList, pElement);
}

BOOL CPageNets::AttachElement38(CPolylineElement* pList, CNetElement* pElement) {
    return AttachNetElement(pList, pElement);
}

BOOL CPageNets::AttachPin(CPolylineElement* pList, CPin* pPin) {
    // A pin can be met again while a segment is gone through; one that is linked to this list
    // already is answered before any check or note.
    if (pPin->GetLink() == pList)
        return TRUE;
    CStatus status;
    if (!pPin->IsAttachable(status) || pPin->IsExcluded(status))
        return FALSE;
    const int nKind = pPin->Kind();
    // Range pins need a bus and instance pins a wire; other pin kinds are not restricted here.
    if ((nKind == WD_KIND_RANGE_PIN && pList->Kind() != WD_KIND_BUS) ||
        (nKind == WD_KIND_INSTANCE_PIN && pList->Kind() != WD_KIND_WIRE))
        return FALSE;
    if (CPolylineElement* pFormer = pPin->GetLink()) {
        RemoveFirst(pFormer->GetPins(), pPin);
    } else {
        // A linked pin is its list's: the items that held it unlinked let go of it.
        for (CGraphicItem* pHolder : m_pPage->GetItemMap().ItemsHoldingPin(pPin)) {
            pHolder->RemovePin(pPin);
            // An item that held nothing else is removed from the page; one still in use stays and
            // has its connections marked, since it has lost a pin.
            if (pHolder->IsUnused())
                RemoveConnectionItem(pHolder);
            else
                CEditSession::MarkConnections(m_pPage, pHolder, 0);
        }
    }
    AddOnce(pList->GetPins(), static_cast<CModelObject*>(pPin));
    if (pPin->GetLink() != pList) {
        Note(pPin);
        pPin->SetLink(pList);
    }
    POINT point = pPin->GetConnectionPoint(status);
    EnsureVertexAt(point.x, point.y, pList);
    return TRUE;
}

BOOL CPageNets::RemoveMember(CPolylineElement* pList, CPin* pPin) {
    // The link is cleared whichever list it names. The result tells only whether the pin was in
    // this list's array, so a pin can be unlinked although the answer is FALSE.
    if (pPin->GetLink() != nullptr) {
        Note(pPin);
        pPin->SetLink(nullptr);
    }
    if (!Holds(pList->GetPins(), pPin))
        return FALSE;
    Note(pList);
    RemoveFirst(pList->GetPins(), pPin);
    return TRUE;
}

LOGFONT CPageNets::GetDefaultStyleRecord() {
    return DefaultLogFont();
}
