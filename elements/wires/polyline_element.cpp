/*
 * Implements the point list shared by wires and buses: its vertices, the labels and property items
 * it owns, its link to a connection, and its records. A vertex is a pointer to a point node of the
 * page's index, so moving one means detaching from the old node and attaching at the new one,
 * while the element's bounding box is listed in the same quadtree. Edits follow one pattern: note
 * the change, take the bounds out, alter the vertices, put the bounds back, then release what was
 * attached at points left behind. Naming and linking go through the shared connectivity object.
 * The page reaches creation, removal and copying through the operation table registered at the
 * end.
 */
#include "elements/wires/polyline_element.h"

#include "dbcore/objects/base_load_undo.h"
#include "dbcore/objects/range_name.h"
#include "dbcore/properties/property_desc.h"
#include "dbcore/properties/property_item.h"
#include "dbcore/record_io.h"
#include "elements/pages/drawing_page.h"
#include "elements/pages/page_access.h"
#include "elements/pages/page_connectivity.h"
#include "elements/pages/page_element_ops.h"
#include "elements/wires/connection_item.h"
#include "elements/wires/point_node.h"
#include "elements/wires/segment_geometry.h"
#include "platform/afx/files/mem_file.h"

#include <algorithm>
#include <memory>
#include <vector>

using namespace wd_record;

namespace {

// Compares addresses, not contents, and gives the first match or -1.
int IndexIn(const CShortPtrArray& list, const void* p) {
    for (int i = 0; i < list.GetSize(); ++i)
        if (list.GetAt(i) == p)
            return i;
    return -1;
}

bool At(const CPointNode* pNode, int32_t x, int32_t y) {
    return pNode->GetX() == x && pNode->GetY() == y;
}

CPageConnectivity& Connectivity() {
    return CPageConnectivity::Get();
}

// Objects made for a record or a copy, freed unless they were handed on.
struct CObjectList {
    // Whoever hands the objects on must clear this vector, or they are deleted a second time when
    // the list goes out of scope.
    std::vector<CModelObject*> objects;
    ~CObjectList() {
        for (CModelObject* p : objects)
            delete p;
    }
};

} // namespace

// --- Construction ---

CPolylineElement::CPolylineElement(CDrawingPage* pPage) : CModelObject(TRUE), m_pPage(pPage) {
    Construct();
}

CPolylineElement::CPolylineElement(CDrawingPage* pPage, int32_t nId)
    : CModelObject(TRUE), m_pPage(pPage), m_nId(nId) {
    Construct();
}

CPolylineElement::CPolylineElement(CDrawingPage* pPage, int32_t nId, POINT first, POINT second,
                                   int32_t nColour)
    : CModelObject(TRUE), m_pPage(pPage), m_nId(nId), m_nColour(nColour) {
    Construct();
    // Construct has already listed the element under the empty rectangle at 0, 0; that entry has
    // to go before the real bounds are entered, or the element would be listed twice.
    UnindexBounds();
    m_points.Add(Attach(first.x, first.y));
    m_points.Add(Attach(second.x, second.y));
    IndexBounds();
}

void CPolylineElement::Construct() {
    m_propertyItems.SetSize(0, 1);
    // An element without points is listed too, under the same rectangle VertexBounds gives for an
    // empty list, so that UnindexBounds has an entry to take out.
    Quad()->Insert(0, 0, 0, 0, this);
}

CPolylineElement::~CPolylineElement() {
    // Uses the stored bounds, so it does not depend on the nodes released below.
    UnindexBounds();
    // Once per vertex: a node is listed once for every vertex the element has there, also when
    // consecutive vertices share it, and must not keep a pointer to a destroyed element.
    for (int i = m_points.GetSize() - 1; i >= 0; --i) {
        CPointNode* pNode = GetPointNode(i);
        // Detach may delete the node, which is why its coordinates are passed by value. For a
        // closed outline whose first and last vertex share a node, the first pass removes one
        // listing and the second removes the other and frees the node.
        Detach(pNode->GetX(), pNode->GetY());
    }
    m_points.RemoveAll();
    DeleteLabelsAndItems();
}

// Labels and property items belong to this element alone, so they are deleted here; pins and net
// elements are merely referred to and are left untouched.
void CPolylineElement::DeleteLabelsAndItems() {
    for (int i = 0; i < m_labels.GetSize(); ++i)
        delete static_cast<CModelObject*>(m_labels.GetAt(i));
    m_labels.RemoveAll();
    for (int i = 0; i < m_propertyItems.GetSize(); ++i)
        delete static_cast<CPropertyItem*>(m_propertyItems.GetAt(i));
    m_propertyItems.RemoveAll();
}

CQuadNode* CPolylineElement::Quad() const {
    return &wd_page::PointIndex(m_pPage);
}

void CPolylineElement::UnindexBounds() {
    // The tree entry is removed with the rectangle it was entered under, not with one computed
    // from the present vertices, which may already differ.
    Quad()->Remove(m_indexedBounds, this);
}

void CPolylineElement::IndexBounds() {
    // Overwrites the stored rectangle, so UnindexBounds must have run before; otherwise the old
    // entry could no longer be found.
    m_indexedBounds = VertexBounds();
    Quad()->Insert(m_indexedBounds, this);
}

CPointNode* CPolylineElement::Attach(int32_t x, int32_t y) {
    // The cast fixes the address kept in the node: code that reads the list turns the void pointer
    // back into a CModelObject pointer. Passing true puts the element in front and lists it once
    // per vertex.
    return AttachAtPoint(*Quad(), x, y, static_cast<CModelObject*>(this), true);
}

void CPolylineElement::Detach(int32_t x, int32_t y) {
    DetachAtPoint(*Quad(), x, y, static_cast<CModelObject*>(this));
}

void CPolylineElement::NoteChange(int nPropagate) {
    wd_page::NoteChange(m_pPage, this, nPropagate);
}

// --- Model object ---

CModelDocument* CPolylineElement::GetDocument(CStatus& status) {
    return wd_page::Document(m_pPage, status);
}

BOOL CPolylineElement::HasUserProperties(CStatus& status) const {
    status = 0;
    return TRUE;
}

void CPolylineElement::NoteUserPropertyChange() {
    NoteChange(1);
}

void CPolylineElement::NoteAttributeChange(CStatus& status) {
    status = 0;
    NoteChange(1);
}

// --- Geometry ---

RECT CPolylineElement::GetQuadBounds() const {
    // The rectangle the element is listed under, which during an edit can lag behind the vertices.
    return m_indexedBounds;
}

RECT CPolylineElement::VertexBounds() const {
    if (m_points.IsEmpty())
        return {0, 0, 0, 0};
    const CPointNode* p = GetPointNode(0);
    // Starts from the first vertex instead of zeros, which would wrongly draw 0, 0 into the box:
    // vertices (5, 5) and (9, 7) give left 5, top 5, right 9, bottom 7.
    RECT r{p->GetX(), p->GetY(), p->GetX(), p->GetY()};
    for (int i = 1; i < m_points.GetSize(); ++i) {
        p = GetPointNode(i);
        r.left = std::min(r.left, p->GetX());
        r.top = std::min(r.top, p->GetY());
        r.right = std::max(r.right, p->GetX());
        r.bottom = std::max(r.bottom, p->GetY());
    }
    return r;
}

RECT CPolylineElement::GetBounds(CStatus& status) const {
    // An empty list still yields a zero rectangle, so the status is what tells it from a real
    // point at 0, 0.
    status = m_points.IsEmpty() ? WD_E_NOT_FOUND : 0;
    return VertexBounds();
}

POINT CPolylineElement::GetPoint(int nIndex) const {
    const CPointNode* p = GetPointNode(nIndex);
    return {p->GetX(), p->GetY()};
}

CStatus CPolylineElement::AddPoint(int32_t x, int32_t y, int nIndex) {
    NoteChange(1);
    UnindexBounds();
    CPointNode* pNode = Attach(x, y);
    // Any index outside the present vertices appends, -1 included. No test is made for a vertex
    // already at this place, so the same point can be listed twice in a row.
    if (nIndex < 0 || nIndex >= m_points.GetSize())
        m_points.Add(pNode);
    else
        m_points.InsertAt(nIndex, pNode);
    IndexBounds();
    return CStatus(0);
}

CStatus CPolylineElement::InsertVertex(int32_t x, int32_t y, int nIndex) {
    int n = m_points.GetSize();
    if (nIndex < 0 || nIndex > n)
        nIndex = n;
    // Refuses a point equal to the vertex now at the index or to a direct neighbour of it; a
    // vertex farther along may share the point, as in a closed outline.
    if ((nIndex < n && At(GetPointNode(nIndex), x, y)) ||
        (nIndex > 0 && At(GetPointNode(nIndex - 1), x, y)) ||
        (nIndex < n - 1 && At(GetPointNode(nIndex + 1), x, y)))
        return CStatus(WD_E_POINT_IS_VERTEX);
    // Unlike AddPoint, this neither notes the change nor enters the bounds again; a caller that
    // needs either has to do so itself.
    m_points.InsertAt(nIndex, Attach(x, y));
    return CStatus(0);
}

CStatus CPolylineElement::SplitAtPoint(int32_t x, int32_t y) {
    // All vertices are tested before any segment, because a vertex also lies on the segments that
    // meet in it and would otherwise be doubled.
    for (int i = 0; i < m_points.GetSize(); ++i)
        if (At(GetPointNode(i), x, y))
            return CStatus(WD_E_POINT_IS_VERTEX);
    for (int j = 1; j < m_points.GetSize(); ++j) {
        POINT a = GetPoint(j - 1), b = GetPoint(j);
        if (PointOnSegment(x, y, a.x, a.y, b.x, b.y)) {
            UnindexBounds();
            // Inserted before the segment's far end: splitting (0, 0), (10, 0) at (4, 0) finds j =
            // 1 and gives (0, 0), (4, 0), (10, 0). The change is not noted here.
            m_points.InsertAt(j, Attach(x, y));
            IndexBounds();
            return CStatus(0);
        }
    }
    return CStatus(WD_E_POINT_ON_NO_SEGMENT);
}

// The result is the index at which a new vertex would have to be inserted to keep the outline. For
// (0, 0), (10, 0), (10, 10) the point (10, 5) gives 2, the vertex (10, 0) gives 1, and a point off
// the outline gives -1.
int CPolylineElement::FindPointOnOutline(int32_t px, int32_t py) const {
    if (m_points.IsEmpty())
        return -1;
    if (At(GetPointNode(0), px, py))
        return 0;
    for (int i = 1; i < m_points.GetSize(); ++i) {
        if (At(GetPointNode(i), px, py))
            return i;
        POINT a = GetPoint(i - 1), b = GetPoint(i);
        if (PointOnSegment(px, py, a.x, a.y, b.x, b.y))
            return i;
    }
    return -1;
}

CStatus CPolylineElement::InsertPointOnOutline(int32_t x, int32_t y) {
    int nIndex = FindPointOnOutline(x, y);
    // A point off the outline counts as success with nothing changed, so the status does not tell
    // whether a vertex was added.
    if (nIndex < 0)
        return CStatus(0);
    return AddPoint(x, y, nIndex);
}

void CPolylineElement::ReleaseObjectsAt(int32_t x, int32_t y) {
    // Callers detach the element's own vertex first; when nothing else was attached there the node
    // is gone by now and there is nothing to release.
    CPointNode* pNode = Quad()->FindPoint(x, y);
    if (pNode == nullptr)
        return;
    // A copy: detaching the objects may change the node's list.
    std::vector<CModelObject*> objects;
    for (int i = 0; i < pNode->GetCount(); ++i)
        objects.push_back(static_cast<CModelObject*>(pNode->GetAt(i)));
    for (CModelObject* pObject : objects) {
        int nKind = pObject->Kind();
        if (nKind >= 15 && nKind <= 18) {
            // A pin at this point may belong to another wire or bus, so only pins listed by this
            // element are let go.
            if (IndexIn(m_pins, pObject) >= 0)
                DetachPin(pObject);
        } else if (IsPointListKind(nKind)) {
            // Other wires and buses stay attached at the point; they are merely noted as changed,
            // since what they meet there is different now.
            wd_page::NoteChange(m_pPage, pObject, 1);
        } else if (nKind == 23) {
            DetachElement23(pObject);
        } else if (nKind == 37) {
            DetachElement37(pObject);
        } else if (nKind == 38) {
            DetachElement38(pObject);
        } else if (nKind == WD_KIND_CONNECTOR) {
            Connectivity().DisconnectEnd(m_pPage, this, pObject, x, y);
        }
    }
}

CStatus CPolylineElement::MovePoint(int nIndex, int32_t x, int32_t y) {
    if (nIndex < 0 || nIndex >= m_points.GetSize())
        return CStatus(WD_E_INVALID_ARG);
    NoteChange(1);
    UnindexBounds();
    // The coordinates are copied because Detach deletes a node left empty. Until SetAt replaces
    // it, the vertex must not be read through m_points.
    POINT old = GetPoint(nIndex);
    Detach(old.x, old.y);
    // Comes after Detach, so that what stays at the old point is handled once this vertex is no
    // longer listed there.
    ReleaseObjectsAt(old.x, old.y);
    m_points.SetAt(nIndex, Attach(x, y));
    IndexBounds();
    return CStatus(0);
}

CStatus CPolylineElement::OffsetPoint(int nIndex, int32_t dx, int32_t dy) {
    if (nIndex < 0 || nIndex >= m_points.GetSize())
        return CStatus(WD_E_INVALID_ARG);
    POINT p = GetPoint(nIndex);
    return MovePoint(nIndex, p.x + dx, p.y + dy);
}

CStatus CPolylineElement::SetPoints(int nStart, const POINT* pPoints, int nCount) {
    // The count is taken once, before the loop appends anything. With two vertices, a start of 1
    // and three points, the first point moves vertex 1 and the other two are appended as vertices
    // 2 and 3.
    int c = m_points.GetSize();
    if (nStart < 0 || nStart > c || nCount < 0)
        return CStatus(WD_E_INVALID_ARG);
    for (int i = 0; i < nCount; ++i) {
        CStatus status = nStart + i < c ? MovePoint(nStart + i, pPoints[i].x, pPoints[i].y)
                                        : AddPoint(pPoints[i].x, pPoints[i].y, -1);
        if (status.IsFailure())
            return status;
    }
    return CStatus(0);
}

CStatus CPolylineElement::OffsetPoints(int nStart, const POINT* pOffsets, int nCount) {
    // The whole run is checked beforehand, so a run that reaches past the last vertex moves
    // nothing. Appending, which SetPoints allows, is not possible here.
    if (nStart < 0 || nCount < 0 || nStart + nCount > m_points.GetSize())
        return CStatus(WD_E_INVALID_ARG);
    for (int i = 0; i < nCount; ++i) {
        CStatus status = OffsetPoint(nStart + i, pOffsets[i].x, pOffsets[i].y);
        if (status.IsFailure())
            return status;
    }
    return CStatus(0);
}

CStatus CPolylineElement::RemoveEndPoint(int nIndex) {
    int n = m_points.GetSize();
    // Only the first or last vertex can go; an inner index is refused with the same status as an
    // empty list.
    if (n == 0 || (nIndex != 0 && nIndex != n - 1))
        return CStatus(WD_E_NOT_FOUND);
    NoteChange(1);
    UnindexBounds();
    POINT old = GetPoint(nIndex);
    m_points.RemoveAt(nIndex);
    // The bounds are computed while the remaining nodes are all alive, and only then is the old
    // node detached and perhaps deleted. The removed vertex must be out of m_points by now, or
    // VertexBounds would still count it.
    IndexBounds();
    Detach(old.x, old.y);
    ReleaseObjectsAt(old.x, old.y);
    return CStatus(0);
}

CStatus CPolylineElement::ReplacePoints(const POINT* pPoints, int nCount) {
    if (pPoints == nullptr || nCount < 2)
        return CStatus(WD_E_INVALID_ARG);
    // The old coordinates are saved because ReplaceVertices can delete the nodes they are read
    // from.
    std::vector<POINT> old;
    for (int i = 0; i < m_points.GetSize(); ++i)
        old.push_back(GetPoint(i));
    const std::vector<POINT> points(pPoints, pPoints + nCount);
    NoteChange(1);
    ReplaceVertices(points);
    // Only points that are no longer vertices let go of their objects. Going from (0, 0), (5, 0),
    // (9, 0) to (0, 0), (9, 0) releases what was at (5, 0) and keeps the pins at both ends.
    for (const POINT& p : old)
        if (std::none_of(points.begin(), points.end(),
                         [&p](const POINT& q) { return q.x == p.x && q.y == p.y; }))
            ReleaseObjectsAt(p.x, p.y);
    return CStatus(0);
}

CStatus CPolylineElement::RemovePointAt(int32_t x, int32_t y) {
    int n = m_points.GetSize();
    // The start is tested first, so an outline that begins and ends at the same point loses its
    // first vertex, not its last.
    if (n > 0 && At(GetPointNode(0), x, y))
        return RemoveEndPoint(0);
    if (n > 0 && At(GetPointNode(n - 1), x, y))
        return RemoveEndPoint(n - 1);
    return CStatus(WD_E_NOT_FOUND);
}

int CPolylineElement::IndexOfPoint(int32_t x, int32_t y, CStatus& status) const {
    // When several vertices share the point, the lowest index is returned.
    for (int i = 0; i < m_points.GetSize(); ++i) {
        if (At(GetPointNode(i), x, y)) {
            status = 0;
            return i;
        }
    }
    status = WD_E_NOT_FOUND;
    return -1;
}

bool CPolylineElement::IsJunctionAt(int32_t x, int32_t y) const {
    const CPointNode* pNode = Quad()->FindPoint(x, y);
    if (pNode == nullptr)
        return false;
    // Listings are counted, not distinct objects: an element with two vertices at the point counts
    // twice.
    if (pNode->GetCount() > 2)
        return true;
    // Wires and buses are put in front of everything else, so if the second entry is one, the
    // first is too. A wire with a single pin has the pin second and is no junction.
    return pNode->GetCount() == 2 && IsPointListKind(static_cast<CModelObject*>(pNode->GetAt(1))->Kind());
}

bool CPolylineElement::FindVertexOnSegment(int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                           POINT* pOut) const {
    for (int i = 0; i < m_points.GetSize(); ++i) {
        POINT p = GetPoint(i);
        // Takes the first vertex in list order, not the one nearest to either end; pOut is left
        // untouched when none lies on the segment.
        if (PointOnSegment(p.x, p.y, x1, y1, x2, y2)) {
            if (pOut != nullptr)
                *pOut = p;
            return true;
        }
    }
    return false;
}

CPolylineElement* CPolylineElement::CutBetweenPoints(int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                                     CStatus& status) {
    // Noted before the connectivity cuts the element, so that the state before the cut can be
    // kept.
    NoteChange(1);
    return Connectivity().CutBetweenPoints(m_pPage, this, x1, y1, x2, y2, status);
}

// --- Attached objects ---

bool CPolylineElement::DetachPin(CModelObject* pPin) {
    // A pin that is not in this element's list is left alone, its link included. The pin stays
    // attached at its point node; only the link and the list entry go.
    int i = IndexIn(m_pins, pPin);
    if (i < 0)
        return false;
    if (Connectivity().GetPinWireLink(pPin) != nullptr)
        Connectivity().ClearPinWireLink(pPin);
    wd_page::NoteChange(m_pPage, pPin, 1);
    m_pins.RemoveAt(i);
    return true;
}

void CPolylineElement::DetachNetElement(CShortPtrArray& list, CModelObject* pElement) {
    int i = IndexIn(list, pElement);
    if (i < 0)
        return;
    // Both are noted before they change, so that the capture keeps their earlier state.
    wd_page::NoteChange(m_pPage, pElement, 1);
    NoteChange(1);
    list.RemoveAt(i);
    Connectivity().ClearResolvedConnection(pElement);
}

bool CPolylineElement::NamesConnection(CStatus& status) const {
    status = 0;
    // One attached element of kind 37 settles the answer; the pins are asked only when there is
    // none.
    if (!m_kind37.IsEmpty())
        return true;
    for (int i = 0; i < m_pins.GetSize(); ++i) {
        CStatus pinStatus;
        if (Connectivity().PinNamesConnection(static_cast<CModelObject*>(m_pins.GetAt(i)), pinStatus))
            return true;
    }
    return false;
}

// --- Labels, names, property items ---

CModelObject* CPolylineElement::AppendLabel(CStatus& status, const CString& name, int32_t x, int32_t y,
                                            const LOGFONT* pFont, int nOrientation, int nValue) {
    // Makes and lists the label only. Name rules and the change note are up to the AddLabel of the
    // wire or bus, which must have dealt with both before calling this.
    CModelObject* pLabel = Connectivity().NewLabel(name, this, x, y, pFont, nOrientation, nValue);
    if (pLabel == nullptr) {
        status = WD_E_NOT_AVAILABLE;
        return nullptr;
    }
    m_labels.Add(pLabel);
    status = 0;
    return pLabel;
}

void CPolylineElement::RemoveOwned(CStatus& status, CShortPtrArray& list, CModelObject* pObject) {
    int i = IndexIn(list, pObject);
    // An object from elsewhere is neither removed nor deleted, and nothing is noted for it.
    if (i < 0) {
        status = WD_E_NOT_FOUND;
        return;
    }
    // The note must come while the object is still listed; after the delete its state could no
    // longer be captured.
    NoteChange(1);
    list.RemoveAt(i);
    delete pObject;
    status = 0;
}

void CPolylineElement::RemoveLabel(CStatus& status, CModelObject* pLabel) {
    RemoveOwned(status, m_labels, pLabel);
}

void CPolylineElement::SetConnectionName(CStatus& status, const CString& name) {
    NoteChange(0);
    // An element that belongs to no connection yet has no item to carry the chosen name.
    if (m_pConnection == nullptr) {
        status = WD_E_NOT_FOUND;
        return;
    }
    m_pConnection->SetName(status, name);
}

void CPolylineElement::SetConnectionNameWithLabel(CStatus& status, const CString& name, int32_t x, int32_t y,
                                                  int nOrientation, const LOGFONT* pFont, int nValue) {
    SetConnectionName(status, name);
    // A refused name adds no label. The name is set first, so it stays in place if adding the
    // label fails afterwards.
    if (status.IsFailure())
        return;
    // The label shows the connection's name rather than a text of its own.
    static const CString s_labelText("@");
    AddLabel(status, s_labelText, x, y, pFont, nOrientation, nValue);
}

CString CPolylineElement::GetConnectionName(CStatus& status) const {
    if (m_pConnection == nullptr) {
        // Having no connection is not an error when reading: the name is empty and the status 0,
        // whereas SetConnectionName reports WD_E_NOT_FOUND.
        status = 0;
        return CString();
    }
    return m_pConnection->GetName(status);
}

void CPolylineElement::SetColor(CStatus& status, int32_t nColour) {
    NoteChange(0);
    m_nColour = nColour;
    status = 0;
}

CPropertyItem* CPolylineElement::AddPropertyItem(CStatus& status, const CString& name, int16_t nValue1,
                                                 int16_t nValue2, const LOGFONT& font, int nOrigin,
                                                 uint8_t nExtra) {
    NoteChange(0);
    // This element owns the item from here on. The pointer returned stays valid until
    // RemovePropertyItem, a CopyFrom into this element or its destruction.
    auto* pItem = new CPropertyItem(name, this, nValue1, nValue2, font, nOrigin, nExtra);
    m_propertyItems.Add(pItem);
    status = 0;
    return pItem;
}

CPropertyItem* CPolylineElement::AddPropertyItemCopy(CStatus& status, CPropertyItem& item) {
    NoteChange(0);
    // The copy is made with this element as its parent; the source item and its own parent are not
    // changed.
    auto* pItem = new CPropertyItem(this, item);
    m_propertyItems.Add(pItem);
    status = 0;
    return pItem;
}

void CPolylineElement::RemovePropertyItem(CStatus& status, CPropertyItem* pItem) {
    RemoveOwned(status, m_propertyItems, pItem);
}

CDbIterator* CPolylineElement::CreatePointObjectIterator(CStatus& status) {
    status = 0;
    // No reference is kept here, so the iterator is the caller's to delete.
    return new CPointObjectIter(this);
}

CDbIterator* CPolylineElement::CreateNeighbourWireIterator(CStatus& status) {
    status = 0;
    return new CNeighbourWireIter(this);
}

// --- Records ---

void CPolylineElement::Load(CStatus& result, CFile* pStream) {
    LoadAny(result, pStream, false);
}

void CPolylineElement::Load2(CStatus& result, CFile* pStream) {
    LoadAny(result, pStream, true);
}

void CPolylineElement::Save(CStatus& result, CFile* pStream) {
    SaveAny(result, pStream, false);
}

void CPolylineElement::Save2(CStatus& result, CFile* pStream) {
    SaveAny(result, pStream, true);
}

namespace {

// A count field, checked against the stream before anything is sized by it.
int ReadCount(CFile* pStream, ULONGLONG nMinBytes) {
    int16_t n = ReadI16(pStream);
    // Must run before the caller reserves memory or loops: 100 points of 8 bytes each call for at
    // least 800 bytes of stream.
    CheckCount(pStream, n, nMinBytes);
    return n;
}

// The smallest record of a label or property item: a kind byte and a user-property count.
constexpr ULONGLONG kMinObjectRecord = 3;

} // namespace

// The record is read whole before the element changes, so that a damaged record leaves it as it
// was (its base part taken back as well).
void CPolylineElement::LoadAny(CStatus& result, CFile* pStream, bool bSecondLayout) {
    // Set up before the base part is read, since it has to know the state that Undo brings back.
    CBaseLoadUndo undo(this);
    LoadBaseAny(result, pStream, bSecondLayout);
    if (result.IsFailure())
        return;

    int32_t nId = 0, nNumber = 0, nColour = 0;
    std::vector<POINT> points;
    CObjectList labels, items;
    // Everything read goes into locals. ReadPagePoint throws on a point outside the page's range,
    // and the guard turns that into a status, so the Undo below is reached in that case too.
    result = RunGuarded([&]() -> CStatus {
        nId = ReadI32(pStream);
        nNumber = ReadI32(pStream);
        nColour = ReadI32(pStream);
        int n = ReadCount(pStream, 8);
        points.reserve(n);
        for (int i = 0; i < n; ++i)
            points.push_back(ReadPagePoint(pStream));
        // Each object is kept before it reads itself, so that a failure frees it with the rest.
        auto readObjects = [&](CObjectList& list, auto make) -> CStatus {
            int n = ReadCount(pStream, kMinObjectRecord);
            for (int i = 0; i < n; ++i) {
                // The object is made with this element as its owner, but is not in the element's
                // own lists until the whole record has been read.
                CModelObject* pObject = make();
                if (pObject == nullptr)
                    return CStatus(WD_E_NOT_AVAILABLE);
                list.objects.push_back(pObject);
                CStatus status;
                pObject->LoadInLayout(status, pStream, bSecondLayout);
                if (status.IsFailure())
                    return status;
            }
            return CStatus(0);
        };
        CStatus status = readObjects(labels, [this] { return Connectivity().NewLabel(this); });
        if (status.IsFailure())
            return status;
        return readObjects(items, [this]() -> CModelObject* { return new CPropertyItem(this); });
    });
    if (result.IsFailure()) {
        undo.Undo();
        return;
    }

    // From here on the record is known to be readable and the element is changed.
    m_nColour = nColour;
    if (bSecondLayout) {
        // A transfer record: each point is an edit of its own; the id and number are not this
        // page's.
        for (const POINT& p : points)
            AddPoint(p.x, p.y, -1);
    } else {
        m_nId = nId;
        // Loading from the design file notes no change, unlike the AddPoint calls of the other
        // layout.
        ReplaceVertices(points);
    }
    for (CModelObject* pLabel : labels.objects) {
        m_labels.Add(pLabel);
        // Names are registered only for the design file's layout; a transferred label is listed
        // without that step.
        if (!bSecondLayout) {
            CStatus status;
            Connectivity().RegisterConnectionName(m_pPage, m_pConnection, pLabel->GetName(status), this);
        }
    }
    // The labels now belong to m_labels; emptying the list keeps its destructor from deleting
    // them.
    labels.objects.clear();
    for (CModelObject* pItem : items.objects)
        m_propertyItems.Add(pItem);
    items.objects.clear();

    result = 0;
    if (bSecondLayout || nNumber == 0)
        return; // number 0: the element belongs to no connection; the page derives it again
    CStatus status;
    // The connection has to be on the page already, so connections must be loaded before the wires
    // and buses that refer to them. An unknown number is reported only after the vertices and
    // labels have been taken over.
    CGraphicItem* pItem = wd_page::FindConnectionItemById(m_pPage, nNumber, status);
    if (pItem == nullptr) {
        result = WD_E_LINK_UNRESOLVED;
        return;
    }
    // The link is kept on both sides: the connection lists the element and the element points to
    // the connection.
    pItem->AddWire(this);
    m_pConnection = pItem;
}

// Swaps the vertices without noting a change or releasing pins and other objects at the old
// points. Callers that edit a live element see to both, as ReplacePoints does.
void CPolylineElement::ReplaceVertices(const std::vector<POINT>& points) {
    UnindexBounds();
    // Each node is read just before its own listing is removed. A node shared by several vertices
    // survives until the last of them is detached, so no freed node is read.
    for (int i = m_points.GetSize() - 1; i >= 0; --i)
        Detach(GetPointNode(i)->GetX(), GetPointNode(i)->GetY());
    m_points.RemoveAll();
    for (const POINT& p : points)
        m_points.Add(Attach(p.x, p.y));
    IndexBounds();
}

void CPolylineElement::CopyFrom(CStatus& result, CModelObject* pSource) {
    auto* pFrom = dynamic_cast<CPolylineElement*>(pSource);
    // A wire cannot be copied into a bus or the other way round, though both are point lists.
    if (pFrom == nullptr || pFrom->Kind() != Kind()) {
        result = WD_E_GENERAL;
        return;
    }
    // Labels are copied through their transfer record, which is all this class knows of them;
    // everything is made before this element changes.
    CObjectList labels;
    for (int i = 0; i < pFrom->m_labels.GetSize(); ++i) {
        CMemFile file;
        CStatus status;
        static_cast<CModelObject*>(pFrom->m_labels.GetAt(i))->Save2(status, &file);
        CModelObject* pLabel = status.IsFailure() ? nullptr : Connectivity().NewLabel(this);
        if (pLabel == nullptr) {
            result = status.IsFailure() ? status : CStatus(WD_E_NOT_AVAILABLE);
            return;
        }
        labels.objects.push_back(pLabel);
        // Save2 leaves the file position at the end, and the label must be read back from the
        // start.
        file.SeekToBegin();
        pLabel->Load2(status, &file);
        if (status.IsFailure()) {
            result = status;
            return;
        }
    }
    CModelObject::CopyFrom(result, pSource);
    if (result.IsFailure())
        return;
    // The id and the shape link are taken over as they are, so the two elements answer to the same
    // id. The connection and the pin list are not copied here.
    m_nId = pFrom->m_nId;
    m_nColour = pFrom->m_nColour;
    m_pShape = pFrom->m_pShape;
    std::vector<POINT> points;
    for (int i = 0; i < pFrom->GetPointCount(); ++i)
        points.push_back(pFrom->GetPoint(i));
    ReplaceVertices(points);
    // The old labels and items go only now, after the steps that can fail.
    DeleteLabelsAndItems();
    for (CModelObject* pLabel : labels.objects)
        m_labels.Add(pLabel);
    labels.objects.clear();
    for (int i = 0; i < pFrom->m_propertyItems.GetSize(); ++i)
        m_propertyItems.Add(
            new CPropertyItem(this, *static_cast<CPropertyItem*>(pFrom->m_propertyItems.GetAt(i))));
    result = 0;
}

void CPolylineElement::SaveAny(CStatus& result, CFile* pStream, bool bSecondLayout) {
    SaveBaseAny(result, pStream, bSecondLayout);
    if (result.IsFailure())
        return;
    result = RunGuarded([&]() -> CStatus {
        WriteI32(pStream, m_nId);
        // The connection is stored by number, and 0 stands for none, which LoadAny relies on.
        WriteI32(pStream, m_pConnection != nullptr ? m_pConnection->GetNumber() : 0);
        WriteI32(pStream, m_nColour);
        // The order mirrors LoadAny. With two vertices and neither labels nor items, the part
        // after the base is 12 bytes of numbers, 2 for the count, 16 for the points and 2 for each
        // empty list, 34 in all.
        WriteI16(pStream, static_cast<int16_t>(m_points.GetSize()));
        for (int i = 0; i < m_points.GetSize(); ++i) {
            WriteI32(pStream, GetPointNode(i)->GetX());
            WriteI32(pStream, GetPointNode(i)->GetY());
        }
        // Labels come before property items; both lists start with their count, even when it is 0.
        for (CShortPtrArray* pList : {&m_labels, &m_propertyItems}) {
            WriteI16(pStream, static_cast<int16_t>(pList->GetSize()));
            for (int i = 0; i < pList->GetSize(); ++i) {
                CStatus status;
                auto* pObject = static_cast<CModelObject*>(pList->GetAt(i));
                pObject->SaveInLayout(status, pStream, bSecondLayout);
                if (status.IsFailure())
                    return status;
            }
        }
        return CStatus(0);
    });
}

// --- Wires and buses ---

int CWireElement::GetKind(CStatus& status) const {
    status = 0;
    return WD_KIND_WIRE;
}

CModelObject* CWireElement::AddLabel(CStatus& status, const CString& name, int32_t x, int32_t y,
                                     const LOGFONT* pFont, int nOrientation, int nValue) {
    // A width of 0 or more means a range name, which only a bus may carry. The test comes before
    // the note, so a refused label leaves no trace.
    if (GetRangeNameWidth(name) >= 0) {
        status = WD_E_RANGE_NAME;
        return nullptr;
    }
    NoteChange(1);
    CStatus findStatus;
    // A connection that already has this name is marked before the label is added. Finding none is
    // no error, which is why the search has a status of its own.
    if (CGraphicItem* pItem = Connectivity().FindByName(GetPage(), name, findStatus))
        wd_page::MarkConnections(GetPage(), pItem, 0);
    return AppendLabel(status, name, x, y, pFont, nOrientation, nValue);
}

void CWireElement::SetConnectionName(CStatus& status, const CString& name) {
    // Tested before the base method is called, because that one notes a change before it does
    // anything else.
    if (GetRangeNameWidth(name) >= 0) {
        status = WD_E_RANGE_NAME;
        return;
    }
    CPolylineElement::SetConnectionName(status, name);
}

int CBusElement::GetKind(CStatus& status) const {
    status = 0;
    return WD_KIND_BUS;
}

CModelObject* CBusElement::AddLabel(CStatus& status, const CString& name, int32_t x, int32_t y,
                                    const LOGFONT* pFont, int nOrientation, int nValue) {
    // The reverse of the wire's rule: a bus takes range names only.
    if (GetRangeNameWidth(name) < 0) {
        status = WD_E_NOT_RANGE_NAME;
        return nullptr;
    }
    NoteChange(1);
    CStatus findStatus;
    if (CGraphicItem* pItem = Connectivity().FindByName(GetPage(), name, findStatus)) {
        // When a connection carries the whole range name, it alone is marked and the members are
        // not looked up.
        wd_page::MarkConnections(GetPage(), pItem, 0);
    } else {
        CRangeName range(name);
        CString member;
        CStatus stepStatus;
        for (;;) {
            // A failing status from NextMember is the normal end of the range and is not passed
            // on. A range of four members leads to four searches, and members without a connection
            // are skipped.
            member = range.NextMember(stepStatus);
            if (stepStatus.IsFailure())
                break;
            if (CGraphicItem* pMemberItem = Connectivity().FindByName(GetPage(), member, findStatus))
                wd_page::MarkConnections(GetPage(), pMemberItem, 0);
        }
    }
    return AppendLabel(status, name, x, y, pFont, nOrientation, nValue);
}

void CBusElement::SetConnectionName(CStatus& status, const CString& name) {
    if (GetRangeNameWidth(name) < 0) {
        status = WD_E_NOT_RANGE_NAME;
        return;
    }
    CPolylineElement::SetConnectionName(status, name);
}

// --- Iterators ---

BOOL CPointArrayIter::Next(CStatus& status, POINT& rPoint) {
    if (m_nIndex >= m_pElement->GetPointCount()) {
        status = WD_E_END_OF_ITERATION;
        return FALSE;
    }
    // The index moves on only when a point is delivered, so calls after the end keep reporting the
    // end.
    rPoint = m_pElement->GetPoint(m_nIndex++);
    status = 0;
    return TRUE;
}

BOOL COwnedIter::Next(CStatus& status, POINT& rPoint) {
    int n = m_pElement->GetPointCount();
    int nOwnKind = m_pElement->Kind();
    while (m_nIndex < n) {
        int i = m_nIndex++;
        const CPointNode* pNode = m_pElement->GetPointNode(i);
        // Only the element listed first at the node reports it, so a point where two wires meet is
        // delivered by one of them and not by both. A node with a single listing cannot be a
        // junction.
        if (pNode->GetCount() < 2 || pNode->GetAt(0) != static_cast<const CModelObject*>(m_pElement))
            continue;
        bool bJunction = false;
        for (int k = 1; k < pNode->GetCount() && !bJunction; ++k) {
            auto* pObject = static_cast<const CModelObject*>(pNode->GetAt(k));
            // A second vertex of the same element at this point does not make a junction.
            if (pObject == static_cast<const CModelObject*>(m_pElement))
                continue;
            int nKind = pObject->Kind();
            if (IsPointListKind(nKind))
                bJunction = nKind == nOwnKind;
            else if (nKind != WD_KIND_CONNECTOR)
                bJunction = i != 0 && i != n - 1;
        }
        if (bJunction) {
            rPoint = {pNode->GetX(), pNode->GetY()};
            status = 0;
            return TRUE;
        }
    }
    status = WD_E_END_OF_ITERATION;
    return FALSE;
}

CModelObject* CVertexObjectIter::Next(CStatus& status) {
    // Vertex and object positions are kept between calls, so each call resumes behind the last
    // object delivered. An object attached at several vertices is delivered once for each listing.
    while (m_nVertex < m_pElement->GetPointCount()) {
        const CPointNode* pNode = m_pElement->GetPointNode(m_nVertex);
        while (m_nObject < pNode->GetCount()) {
            auto* pObject = static_cast<CModelObject*>(pNode->GetAt(m_nObject++));
            int nKind = pObject->Kind();
            // Iterator kind 55 delivers the connectors; other kinds deliver neighbouring wires and
            // buses and leave out the element itself.
            bool bWanted = GetIteratorKind() == 55
                               ? nKind == WD_KIND_CONNECTOR
                               : IsPointListKind(nKind) && pObject != static_cast<CModelObject*>(m_pElement);
            if (bWanted) {
                status = 0;
                return pObject;
            }
        }
        ++m_nVertex;
        // The next node's list starts at its first entry; without this reset its front entries,
        // where the wires and buses are, would be skipped.
        m_nObject = 0;
    }
    status = WD_E_END_OF_ITERATION;
    return nullptr;
}

// --- The page operations of kinds 20 and 21 ---

namespace {

CModelObject* CreatePolyline(CDrawingPage* pPage, int32_t nId, const CPageElementArgs& args,
                             CStatus& status) {
    bool bBus = args.nKind == WD_KIND_BUS;
    std::unique_ptr<CPolylineElement> pElement;
    // Five values are start x, start y, end x, end y and colour. With fewer, the element starts
    // without any points.
    if (args.nValueCount >= 5) {
        POINT first{args.anValues[0], args.anValues[1]}, second{args.anValues[2], args.anValues[3]};
        if (bBus)
            pElement =
                std::make_unique<CBusElement>(pPage, nId, args.strName, first, second, args.anValues[4]);
        else
            pElement = std::make_unique<CWireElement>(pPage, nId, first, second, args.anValues[4]);
    } else if (bBus) {
        pElement = std::make_unique<CBusElement>(pPage, nId);
    } else {
        pElement = std::make_unique<CWireElement>(pPage, nId);
    }
    // The rest of a point array, placed before the element is listed.
    if (args.pPoints != nullptr && args.nPointCount > 2) {
        // The first two points of the array are taken to be those already set from the values. An
        // element made without values has no vertices, so a start of 2 is out of range and the
        // creation fails.
        status = pElement->SetPoints(2, args.pPoints + 2, args.nPointCount - 2);
        if (status.IsFailure())
            return nullptr;
    }
    status = 0;
    // Ownership passes to the caller. On the failure path above, the destructor takes the
    // half-built element out of the index again.
    return pElement.release();
}

// Off the page: labels, then points, each last first.
void DetachPolyline(CDrawingPage*, CModelObject* pObject, CStatus& status) {
    auto* pElement = static_cast<CPolylineElement*>(pObject);
    CShortPtrArray& labels = pElement->GetLabels();
    while (!labels.IsEmpty())
        pElement->RemoveLabel(status, static_cast<CModelObject*>(labels.GetAt(labels.GetSize() - 1)));
    while (pElement->GetPointCount() > 0)
        pElement->RemoveEndPoint(pElement->GetPointCount() - 1);
    // Off the page it answers no probe of the index, though a capture may keep it a while.
    pElement->Unindex();
    status = 0;
}

// The capture's copy: an exact clone, id and shape link included, so that a revert gives the
// element back as it was.
CModelObject* ClonePolyline(CDrawingPage* pTarget, CModelObject* pSource, CStatus& status) {
    std::unique_ptr<CPolylineElement> pCopy;
    if (pSource->Kind() == WD_KIND_BUS)
        pCopy = std::make_unique<CBusElement>(pTarget);
    else
        pCopy = std::make_unique<CWireElement>(pTarget);
    // The copy is filled before it joins the page, so a failed copy is freed without having been
    // added.
    pCopy->CopyFrom(status, pSource);
    if (status.IsFailure())
        return nullptr;
    status = pTarget->AddCreatedElement(pCopy.get());
    if (status.IsFailure())
        return nullptr;
    // Released only after the page has accepted the element; until then the copy is deleted on any
    // return.
    return pCopy.release();
}

void* GetShape(CModelObject* p) {
    return static_cast<CPolylineElement*>(p)->GetShapeLink();
}
void SetShape(CModelObject* p, void* pShape) {
    static_cast<CPolylineElement*>(p)->SetShapeLink(pShape);
}
int32_t GetId(const CModelObject* p) {
    return static_cast<const CPolylineElement*>(p)->GetElementId();
}

// One table serves both kinds; where wires and buses differ, the functions look at the kind
// themselves.
CPageElementOps PolylineOps() {
    CPageElementOps ops;
    ops.pfnCreate = CreatePolyline;
    ops.pfnDetach = DetachPolyline;
    ops.pfnCopy = [](CDrawingPage* pTarget, CModelObject* pSource, CStatus& status) {
        // The copy goes through the page's own methods, one per kind, unlike the capture's copy,
        // which clones the element with its id.
        return pSource->Kind() == WD_KIND_BUS ? pTarget->CopyPolyline21(pSource, status)
                                              : pTarget->CopyPolyline20(pSource, status);
    };
    ops.pfnCaptureCopy = ClonePolyline;
    ops.pfnGetShapeLink = GetShape;
    ops.pfnSetShapeLink = SetShape;
    ops.pfnGetId = GetId;
    return ops;
}

// These objects register the operations while the program starts, before main runs; the page then
// finds them by kind.
const CPageElementOpsRegistrar s_wireOps(WD_KIND_WIRE, PolylineOps());
const CPageElementOpsRegistrar s_busOps(WD_KIND_BUS, PolylineOps());

// --- Property table of wires and buses: the connection's name and the colour, read-only ---

CString PolylineConnectionName(CModelObject* p, CStatus& status) {
    return static_cast<CPolylineElement*>(p)->GetConnectionName(status);
}
int16_t PolylineColour(CModelObject* p, CStatus& status) {
    status.Clear();
    // The property value is 16 bits wide, so only the low 16 bits of the stored colour are shown.
    return static_cast<int16_t>(static_cast<CPolylineElement*>(p)->GetColour());
}

const CPropertyDesc s_polylineProperties[] = {
    WdTextProperty(3816, 1, PolylineConnectionName),
    WdEnumProperty(3435, WD_TYPE_ENUM4, 0, PolylineColour),
    WdEndOfProperties(),
};
// Both kinds share the one descriptor array, so a property added to it appears on wires and buses
// alike.
const CKindTableRegistrar s_wireTable(WD_KIND_WIRE, 0, s_polylineProperties);
const CKindTableRegistrar s_busTable(WD_KIND_BUS, 0, s_polylineProperties);

} // namespace
