// Wires (kind 20) and buses (kind 21): polylines on a drawing page whose vertices are the page's
// point nodes, so that everything touching a vertex is found through its node. An element
// belongs to one connection item, owns its labels and displayed property items, and lists the
// pins and net elements attached to it (without owning them). It is indexed in the page's
// quadtree under its bounds: every change of its vertices takes it out under the old bounds and
// puts it back under the new ones.
//
// Record, first layout: base part (kind 20 or 21, user properties), int32 element id, int32
// connection number (0: none), int32 colour, int16 point count n, n x (int32 x, int32 y), int16
// label count, the labels, int16 property item count, the items. The second layout has the same
// fields, with labels and items in their second layouts.
//
// The page makes, copies and takes off wires and buses through the operations of kinds 20 and 21
// that polyline_element.cpp registers.
#pragma once

#include "dbcore/objects/model_object.h"
#include "elements/pages/array_iter.h"
#include "elements/wires/quad_node.h"
#include "foundation/short_array.h"
#include "platform/win/gdi_types.h"

#include <cstdint>
#include <vector>

class CDrawingPage;
class CGraphicItem;
class CPointNode;
class CPropertyItem;

constexpr int WD_KIND_WIRE = 20;
constexpr int WD_KIND_BUS = 21;
constexpr int WD_KIND_POINT_LIST22 = 22;
constexpr int WD_KIND_CONNECTOR = 29;
constexpr int WD_DEFAULT_COLOUR = 48;

constexpr DWORD WD_E_POINT_IS_VERTEX = 0x80050ca6;
constexpr DWORD WD_E_POINT_ON_NO_SEGMENT = 0x80050cac;
constexpr DWORD WD_E_NOT_RANGE_NAME = 0x80050cad;
constexpr DWORD WD_E_RANGE_NAME = 0x80050d2d;
constexpr DWORD WD_E_LINK_UNRESOLVED = 0x80050f00; // WD_E_UNRESOLVED_REFERENCE

inline bool IsPointListKind(int nKind) {
    return nKind >= WD_KIND_WIRE && nKind <= WD_KIND_POINT_LIST22;
}

class CPolylineElement : public CModelObject, public CQuadItem {
public:
    ~CPolylineElement() override;

    // --- Model object ---
    void Load(CStatus& result, CFile* pStream) override;
    void Save(CStatus& result, CFile* pStream) override;
    void Load2(CStatus& result, CFile* pStream) override;
    void Save2(CStatus& result, CFile* pStream) override;
    // Takes over the source's id, colour, vertices (at this page's point nodes), labels, property
    // items, user properties and shape link; not its connection, which the page derives.
    void CopyFrom(CStatus& result, CModelObject* pSource) override;
    CModelDocument* GetDocument(CStatus& status) override;
    BOOL HasUserProperties(CStatus& status) const override;
    // The user-property edits note the change with the page's edit capture first.
    void NoteUserPropertyChange() override;
    void NoteAttributeChange(CStatus& status) override;

    // --- Quadtree ---
    // The rectangle the element is indexed under: its vertices' bounds when it was last put into
    // the quadtree (the rectangle its removal needs), kept so that queries do not walk vertices.
    RECT GetQuadBounds() const override;
    const RECT& IndexedBounds() const { return m_indexedBounds; }

    // --- Geometry and vertices ---
    // The smallest rectangle holding every vertex; none: all zero and 0x80050c92.
    RECT GetBounds(CStatus& status) const;
    int GetPointCount() const { return m_points.GetSize(); }
    CPointNode* GetPointNode(int nIndex) const { return static_cast<CPointNode*>(m_points.GetAt(nIndex)); }
    POINT GetPoint(int nIndex) const;
    // An index below 0 or not below the count appends.
    CStatus AddPoint(int32_t x, int32_t y, int nIndex);
    // Without noting a change or touching the quadtree (the connectivity does both around it).
    CStatus InsertVertex(int32_t x, int32_t y, int nIndex);
    // A vertex where the point lies on a segment; the caller notes the change.
    CStatus SplitAtPoint(int32_t x, int32_t y);
    CStatus InsertPointOnOutline(int32_t x, int32_t y);
    // The vertex at the point, or the end vertex of the first segment holding it; -1: none.
    int FindPointOnOutline(int32_t px, int32_t py) const;
    CStatus MovePoint(int nIndex, int32_t x, int32_t y);
    CStatus OffsetPoint(int nIndex, int32_t dx, int32_t dy);
    CStatus SetPoints(int nStart, const POINT* pPoints, int nCount);
    CStatus OffsetPoints(int nStart, const POINT* pOffsets, int nCount);
    CStatus RemoveEndPoint(int nIndex);
    // The whole vertex list replaced in one step (the change noted once); what stood at a point
    // the element leaves is released as by MovePoint. Fewer than two points: 0x80050c82 and no
    // change, so that a replacement never empties a wire or leaves it a single point.
    CStatus ReplacePoints(const POINT* pPoints, int nCount);
    CStatus RemovePointAt(int32_t x, int32_t y);
    int IndexOfPoint(int32_t x, int32_t y, CStatus& status) const;
    bool IsJunctionAt(int32_t x, int32_t y) const;
    bool FindVertexOnSegment(int32_t x1, int32_t y1, int32_t x2, int32_t y2, POINT* pOut) const;
    CPolylineElement* CutBetweenPoints(int32_t x1, int32_t y1, int32_t x2, int32_t y2, CStatus& status);

    // --- Attached objects ---
    bool DetachPin(CModelObject* pPin);
    void DetachElement23(CModelObject* pElement) { DetachNetElement(m_kind23, pElement); }
    void DetachElement37(CModelObject* pElement) { DetachNetElement(m_kind37, pElement); }
    void DetachElement38(CModelObject* pElement) { DetachNetElement(m_kind38, pElement); }
    bool NamesConnection(CStatus& status) const;

    // --- Labels, names and property items ---
    virtual CModelObject* AddLabel(CStatus& status, const CString& name, int32_t x, int32_t y,
                                   const LOGFONT* pFont, int nOrientation, int nValue) = 0;
    virtual void RemoveLabel(CStatus& status, CModelObject* pLabel);
    virtual void SetConnectionName(CStatus& status, const CString& name);
    void SetConnectionNameWithLabel(CStatus& status, const CString& name, int32_t x, int32_t y,
                                    int nOrientation, const LOGFONT* pFont, int nValue);
    CString GetConnectionName(CStatus& status) const;
    void SetColor(CStatus& status, int32_t nColour);
    CPropertyItem* AddPropertyItem(CStatus& status, const CString& name, int16_t nValue1, int16_t nValue2,
                                   const LOGFONT& font, int nOrigin, uint8_t nExtra);
    CPropertyItem* AddPropertyItemCopy(CStatus& status, CPropertyItem& item);
    void RemovePropertyItem(CStatus& status, CPropertyItem* pItem);

    // --- Iterators (the caller deletes them) ---
    CDbIterator* CreatePointObjectIterator(CStatus& status);
    CDbIterator* CreateNeighbourWireIterator(CStatus& status);

    // --- What the page's connectivity edits in place: it notes the change itself and takes the
    // element out of the quadtree before the vertices change and puts it back after ---
    CShortPtrArray& GetVertexArray() { return m_points; }
    void Unindex() { UnindexBounds(); }
    void Reindex() { IndexBounds(); }

    // --- Fields ---
    CDrawingPage* GetPage() const { return m_pPage; }
    CGraphicItem* GetConnectionItem() const { return m_pConnection; }
    void SetConnectionItem(CGraphicItem* pItem) { m_pConnection = pItem; }
    int32_t GetElementId() const { return m_nId; }
    int32_t GetColour() const { return m_nColour; }
    void* GetShapeLink() const { return m_pShape; }
    void SetShapeLink(void* pShape) { m_pShape = pShape; }
    const CShortPtrArray& GetPoints() const { return m_points; }
    CShortPtrArray& GetPins() { return m_pins; }
    CShortPtrArray& GetKind37Elements() { return m_kind37; }
    CShortPtrArray& GetKind23Elements() { return m_kind23; }
    CShortPtrArray& GetKind38Elements() { return m_kind38; }
    CShortPtrArray& GetPropertyItems() { return m_propertyItems; }
    CShortPtrArray& GetLabels() { return m_labels; }
    const CShortPtrArray& GetPins() const { return m_pins; }
    const CShortPtrArray& GetLabels() const { return m_labels; }

protected:
    // The readers' form (id and colour come from the record), and an empty element.
    explicit CPolylineElement(CDrawingPage* pPage);
    CPolylineElement(CDrawingPage* pPage, int32_t nId);
    CPolylineElement(CDrawingPage* pPage, int32_t nId, POINT first, POINT second, int32_t nColour);

    void NoteChange(int nPropagate);
    // Appends a label made by the connectivity, after the name check of the class.
    CModelObject* AppendLabel(CStatus& status, const CString& name, int32_t x, int32_t y,
                              const LOGFONT* pFont, int nOrientation, int nValue);

private:
    void Construct();
    CQuadNode* Quad() const;
    void UnindexBounds();
    void IndexBounds();
    RECT VertexBounds() const;
    CPointNode* Attach(int32_t x, int32_t y);
    void Detach(int32_t x, int32_t y);
    // What MovePoint and RemoveEndPoint do to the objects left at a point this element left.
    void ReleaseObjectsAt(int32_t x, int32_t y);
    void DetachNetElement(CShortPtrArray& list, CModelObject* pElement);
    void LoadAny(CStatus& result, CFile* pStream, bool bSecondLayout);
    void SaveAny(CStatus& result, CFile* pStream, bool bSecondLayout);
    void DeleteLabelsAndItems();
    void ReplaceVertices(const std::vector<POINT>& points);
    // Takes an owned label or property item out of its list and destroys it.
    void RemoveOwned(CStatus& status, CShortPtrArray& list, CModelObject* pObject);

    CDrawingPage* m_pPage;
    CGraphicItem* m_pConnection = nullptr;
    int32_t m_nId = 0;
    int32_t m_nColour = WD_DEFAULT_COLOUR;
    CShortPtrArray m_points; // CPointNode*
    CShortPtrArray m_pins;
    CShortPtrArray m_kind37;
    CShortPtrArray m_kind23;
    CShortPtrArray m_kind38;
    CShortPtrArray m_propertyItems; // owned CPropertyItem*
    CShortPtrArray m_labels;        // owned labels (kind 49)
    void* m_pShape = nullptr;
    RECT m_indexedBounds{0, 0, 0, 0};
};

class CWireElement : public CPolylineElement {
public:
    explicit CWireElement(CDrawingPage* pPage) : CPolylineElement(pPage) {}
    CWireElement(CDrawingPage* pPage, int32_t nId) : CPolylineElement(pPage, nId) {}
    CWireElement(CDrawingPage* pPage, int32_t nId, POINT first, POINT second, int32_t nColour)
        : CPolylineElement(pPage, nId, first, second, nColour) {}
    int GetKind(CStatus& status) const override;
    // A range name is refused (0x80050d2d).
    CModelObject* AddLabel(CStatus& status, const CString& name, int32_t x, int32_t y, const LOGFONT* pFont,
                           int nOrientation, int nValue) override;
    void SetConnectionName(CStatus& status, const CString& name) override;
};

class CBusElement : public CPolylineElement {
public:
    explicit CBusElement(CDrawingPage* pPage) : CPolylineElement(pPage) {}
    CBusElement(CDrawingPage* pPage, int32_t nId) : CPolylineElement(pPage, nId) {}
    // The name is not used.
    CBusElement(CDrawingPage* pPage, int32_t nId, const CString& name, POINT first, POINT second,
                int32_t nColour)
        : CPolylineElement(pPage, nId, first, second, nColour) {
        (void)name;
    }
    int GetKind(CStatus& status) const override;
    // Only a range name (0x80050cad otherwise).
    CModelObject* AddLabel(CStatus& status, const CString& name, int32_t x, int32_t y, const LOGFONT* pFont,
                           int nOrientation, int nValue) override;
    void SetConnectionName(CStatus& status, const CString& name) override;
};

// The vertices of an element, as points.
class CPointArrayIter {
public:
    explicit CPointArrayIter(const CPolylineElement* pElement) : m_pElement(pElement) {}
    // FALSE with 0x80050c93 after the last vertex.
    BOOL Next(CStatus& status, POINT& rPoint);

private:
    const CPolylineElement* m_pElement;
    int m_nIndex = 0;
};

// The junction points of an element: vertices where it is the first object attached and another
// wire of its kind, or (at an inner vertex) some other object, is attached too.
class COwnedIter {
public:
    explicit COwnedIter(const CPolylineElement* pElement) : m_pElement(pElement) {}
    BOOL Next(CStatus& status, POINT& rPoint);

private:
    const CPolylineElement* m_pElement;
    int m_nIndex = 0;
};

// Objects attached at the element's vertices, vertex by vertex: kind 55 the connectors, kind 56
// the other wires and buses.
class CVertexObjectIter : public CDbIterator {
public:
    CVertexObjectIter(int nKind, CPolylineElement* pElement)
        : CDbIterator(nKind, pElement), m_pElement(pElement) {}
    CModelObject* Next(CStatus& status) override;

private:
    CPolylineElement* m_pElement;
    int m_nVertex = 0;
    int m_nObject = 0;
};

class CPointObjectIter : public CVertexObjectIter {
public:
    explicit CPointObjectIter(CPolylineElement* pElement) : CVertexObjectIter(55, pElement) {}
};
class CNeighbourWireIter : public CVertexObjectIter {
public:
    explicit CNeighbourWireIter(CPolylineElement* pElement) : CVertexObjectIter(56, pElement) {}
};
class CAttrIter : public CArrayObjectIter {
public:
    explicit CAttrIter(CPolylineElement* pElement) : CArrayObjectIter(50, pElement, &pElement->GetLabels()) {}
};
class CContainerElementIter : public CArrayObjectIter {
public:
    explicit CContainerElementIter(CPolylineElement* pElement)
        : CArrayObjectIter(51, pElement, &pElement->GetPins()) {}
};
class CArrayIter84 : public CArrayObjectIter {
public:
    explicit CArrayIter84(CPolylineElement* pElement)
        : CArrayObjectIter(0, pElement, &pElement->GetPropertyItems()) {}
};
class CAttached23Iter : public CArrayObjectIter {
public:
    explicit CAttached23Iter(CPolylineElement* pElement)
        : CArrayObjectIter(0, pElement, &pElement->GetKind23Elements()) {}
};
class CAttached37Iter : public CArrayObjectIter {
public:
    explicit CAttached37Iter(CPolylineElement* pElement)
        : CArrayObjectIter(0, pElement, &pElement->GetKind37Elements()) {}
};
class CAttached38Iter : public CArrayObjectIter {
public:
    explicit CAttached38Iter(CPolylineElement* pElement)
        : CArrayObjectIter(0, pElement, &pElement->GetKind38Elements()) {}
};
