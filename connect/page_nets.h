// The connectivity of one drawing page: what meets where (point nodes, vertices, joining and
// cutting wires and buses, attaching pins, net elements and connectors), the connection items
// with their names, the bus members, and the clean-up of point lists before a rebuild.
//
// CPageNets is a light view over a page: make one where it is needed (CPageNets nets(pPage)).
// Every change to an element is noted with the page's edit capture before it is made. Results are
// 1 (done) or 0 (not done) unless stated; none of these operations reports a failure of its own.
#pragma once

#include "foundation/status.h"
#include "platform/afx/core/string.h"
#include "platform/win/gdi_types.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

class CConnector;
class CDrawingPage;
class CGraphicItem;
class CGraphicItemA;
class CGraphicItemB;
class CModelObject;
class CNetElement;
class CPin;
class CPointNode;
class CPolylineElement;

// The clean-up's notes: the point list was joined into another and is gone; it was cut or
// shortened.
constexpr DWORD WD_S_POLYLINE_JOINED = 0x00050cdd;
constexpr DWORD WD_S_POLYLINE_CUT = 0x00050cde;

class CPageNets {
public:
    explicit CPageNets(CDrawingPage* pPage) : m_pPage(pPage) {}

    CDrawingPage* GetPage() const { return m_pPage; }

    // --- Point nodes ---
    CPointNode* FindPointNode(int32_t x, int32_t y) const;
    // A point list goes to the front of the node's list (once per vertex); anything else to the
    // end unless listed already.
    CPointNode* AttachAtPoint(int32_t x, int32_t y, CModelObject* pObject);
    BOOL DetachAtPoint(int32_t x, int32_t y, CModelObject* pObject);

    // --- Vertices and segments ---
    // Makes (x, y) a vertex of the point list when it lies on it; 0 when it lies on none.
    BOOL EnsureVertexAt(int32_t x, int32_t y, CPolylineElement* pList);
    // Gives every other point list of the same kind whose outline passes through the point a
    // vertex there and merges their items into the given list's.
    BOOL MergeAtPoint(CPolylineElement* pList, int32_t x, int32_t y);
    BOOL SplitOutlinesAtPoint(int32_t x, int32_t y);
    // The point lists whose outline passes through the point, in the point index's order.
    std::vector<CPolylineElement*> ListsThrough(int32_t x, int32_t y) const;
    // Connects the point list to everything attached at the point nodes on the segment.
    BOOL UpdateConnectionsForRect(CPolylineElement* pList, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    bool AbsorbPointsOnSegment(CPolylineElement* pList, int nIndex, int32_t x1, int32_t y1, int32_t x2,
                               int32_t y2);
    BOOL AbsorbPointsOnSegments(CPolylineElement* pList);

    // --- Joining and cutting ---
    // Joins two point lists of the same kind that share an end point into the survivor; the
    // absorbed one leaves the page. 0 when no end point is shared; 1 (nothing done) for
    // different kinds or a survivor of fewer than two vertices.
    BOOL JoinPolylines(CPolylineElement* pSurvivor, CPolylineElement* pAbsorbed);
    // Removes the part between two vertex indices; the far part becomes a new point list when
    // the cut is in the middle (answered), else null.
    CPolylineElement* CutBetweenVertices(CPolylineElement* pList, int nFirst, int nSecond);
    // The same with the vertices given by their points (the last vertex at each).
    CPolylineElement* CutBetweenPoints(CPolylineElement* pList, int32_t x1, int32_t y1, int32_t x2,
                                       int32_t y2);
    // Takes a point list off the page (noted, its labels and vertices off); outside an edit
    // capture, which would keep it, it is forgotten (ForgetObjects) and deleted.
    CStatus RefreshElement(CPolylineElement* pList);
    // Objects that left the page: no connection item, name entry, pin, net element or connector
    // of the page keeps them (a name left without members goes).
    void ForgetObjects(const std::unordered_set<const CModelObject*>& gone);

    // --- Attachments ---
    BOOL ConnectEnd(CPolylineElement* pList, CConnector* pConnector, int32_t x, int32_t y);
    BOOL DisconnectEnd(CPolylineElement* pList, CConnector* pConnector, int32_t x, int32_t y);
    BOOL AttachElement23(CPolylineElement* pList, CNetElement* pElement);
    BOOL AttachElement37(CPolylineElement* pList, CNetElement* pElement);
    BOOL AttachElement38(CPolylineElement* pList, CNetElement* pElement);
    BOOL AttachPin(CPolylineElement* pList, CPin* pPin);
    BOOL RemoveMember(CPolylineElement* pList, CPin* pPin);

    // The default font of the page's texts (the zone text style), each caller's own copy.
    static LOGFONT GetDefaultStyleRecord();

    // --- Connection items ---
    CGraphicItemA* NewConnectionItemA();
    CGraphicItemB* NewConnectionItemB();
    CGraphicItem* FindConnectionItemById(int32_t nNumber, CStatus& status) const;
    // A name with an entry but no item: null, status 0; no entry: null, 0x80050c92.
    CGraphicItem* FindByName(LPCSTR lpszName, CStatus& status) const;
    CGraphicItem* ResolveOwner(CModelObject* pObject, CStatus& status) const;
    CGraphicItem* RegisterConnectionName(CGraphicItem* pItem, LPCSTR lpszName, CModelObject* pObject);
    // Null when either is null or their kinds differ (nothing changes then).
    CGraphicItem* MergeConnectionItems(CGraphicItem* pKept, CGraphicItem* pAbsorbed);
    BOOL RemoveConnectionItem(CGraphicItem* pItem);
    CGraphicItem* ConnectPinAtPoint(CPin* pPin, int32_t x, int32_t y);
    CGraphicItem* ConnectAtPoint(CNetElement* pElement, int32_t x, int32_t y);
    CString ResolveConnectionName(CGraphicItem* pItem, CStatus& status);
    // The name the page's connection entries of the item give, by the kinds of the objects
    // registered under them.
    CString SelectNameByPrecedence(CStatus& status, CGraphicItem* pItem, const CString& name, int nKind);
    BOOL ReplaceNameMapItem(CGraphicItem* pOld, CGraphicItem* pNew);
    BOOL ReplaceBusMemberItem(CGraphicItem* pOld, CGraphicItem* pNew);
    BOOL ReplaceConnectorLink(CPolylineElement* pOld, CPolylineElement* pNew);

    // --- Bus members ---
    // 0 when the name is no range name.
    BOOL BindRangeName(CModelObject* pObject, CGraphicItemB* pBus, LPCSTR lpszName);
    void BindMembersByName(LPCSTR lpszName, CGraphicItemB* pBus, CModelObject* pObject);
    // The relation of the candidate's range to (first, last): 1 identical, 2 within, 0 covering,
    // 3 overlapping, 4 disjoint or another base.
    int BindIfRangeMatches(CGraphicItemB* pBus, LPCSTR lpszName, LPCSTR lpszBase, int nFirst, int nLast,
                           LPCSTR lpszCandidate, CModelObject* pObject);
    BOOL RegisterMemberNames(LPCSTR lpszName, CModelObject* pObject);
    BOOL UnregisterMemberNames(LPCSTR lpszName, CModelObject* pObject);
    CStatus UnbindMembers(LPCSTR lpszName, CGraphicItemB* pBus);
    CStatus RebuildMembers(CGraphicItemB* pBus);
    CStatus RebindBusItem(CGraphicItemB* pBus);

    // --- Clean-up of point lists before a rebuild ---
    CStatus CleanUpPolylines(CStatus& status, BOOL bFull);
    CStatus FoldOverlappingSegments(CStatus& status, CPolylineElement* pList);
    CStatus RemoveSharedSegments(CStatus& status, CPolylineElement* pList);
    CStatus JoinAtEnds(CStatus& status, CPolylineElement* pList);
    CStatus RemoveRedundantVertices(CStatus& status, CPolylineElement* pList);

    // Adds an object to the item's array of its kind; a pin only while unlinked, and entered in
    // the page's index of the items that hold pins.
    void AddToItem(CGraphicItem* pItem, CModelObject* pObject);

    // The name an object brings to a bus (a label its text, a pin its pin name when global, else
    // its qualified name; a net element its name).
    static CString BusNameOf(CModelObject* pObject);
    // A pin's owner name, the separator and its pin name.
    static CString QualifiedPinName(CPin* pPin);

private:
    // The objects of a bus item in their visiting order, each with the name it brings and the
    // object that stands for it (a label's owner point list).
    struct CBusObject {
        CModelObject* pObject;    // the label, element or pin itself
        CModelObject* pStandsFor; // what registers: a label's owner point list, else the object
        CString name;
    };
    std::vector<CBusObject> BusObjects(CGraphicItemB* pBus, bool bAllPins) const;
    void Note(CModelObject* pObject);
    BOOL AttachNetElement(CPolylineElement* pList, CNetElement* pElement);
    void InsertVertexAt(CPolylineElement* pList, int32_t x, int32_t y, int nIndex);
    // Gives the list a vertex at the point when its outline passes through it (noted first).
    bool InsertOnOutline(CPolylineElement* pList, int32_t x, int32_t y);
    // Removes vertex i and detaches the list once at its point (nothing else there changes).
    void RemoveVertex(CPolylineElement* pList, int nIndex);

    CDrawingPage* m_pPage;
};
