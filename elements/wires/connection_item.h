// Connection items: one electrical connection of a drawing page, the set of wires, pins and named
// net elements that are joined. CGraphicItemA (kind 52) is a single connection, CGraphicItemB
// (kind 53) a bus connection whose member items are the single connections of its members. The
// page owns its items; an item owns its lists and its chosen name, never its members. An item has
// no user properties of its own: its user properties are those of its members.
#pragma once

#include "dbcore/objects/db_iterator.h"
#include "dbcore/objects/model_object.h"
#include "dbcore/properties/property_enumerator.h"
#include "elements/pages/array_iter.h"
#include "foundation/short_array.h"
#include "platform/afx/collections/map.h"

#include <cstdint>
#include <memory>

class CDrawingPage;
class CPolylineElement;

constexpr int WD_KIND_CONNECTION = 52;
constexpr int WD_KIND_BUS_CONNECTION = 53;

constexpr DWORD WD_E_NO_CHOSEN_NAME = 0x80050ca2;
constexpr DWORD WD_E_NAME_NOT_CARRIED = 0x80050d2a;
constexpr DWORD WD_E_NO_MEMBER_FOR_PROPERTY = 0x80050f0d;

class CGraphicItem : public CModelObject {
public:
    ~CGraphicItem() override;

    CModelDocument* GetDocument(CStatus& status) override;

    // --- Names ---
    // The name as the page resolves it now; it becomes the item's resolved name.
    CString GetName(CStatus& status) const override;
    // The chosen name; without one an empty text and 0x80050ca2.
    CString GetText(CStatus& status) const;
    const CString& GetObjectNameRef(CStatus& status) const {
        status = 0;
        return m_resolvedName;
    }
    // Empty removes the chosen name; a name the connection carries becomes it; any other name
    // gives 0x80050d2a and changes nothing.
    void SetName(CStatus& status, const CString& name);
    BOOL HasName(const CString& name) const;
    const CString* GetChosenName() const { return m_pChosenName.get(); }
    // The chosen name a stored item was saved with, taken as it stands (the item's objects are
    // read after it); empty: none.
    void RestoreChosenName(const CString& name) {
        m_pChosenName = name.IsEmpty() ? nullptr : std::make_unique<CString>(name);
    }

    // --- Members (wires and buses, pins, net elements of kinds 23, 37, 38) ---
    // FALSE for a kind that is no member; an object already listed changes nothing.
    BOOL AddMember(CModelObject* pObject);
    BOOL RemoveMember(CModelObject* pObject);
    BOOL AddWire(CModelObject* pWire);
    // A pin linked to a wire reaches the connection through the wire and is not listed here.
    BOOL AddPin(CModelObject* pPin);
    BOOL AddKind37Member(CModelObject* pObject) { return AddOnce(m_kind37, pObject); }
    BOOL AddKind23Member(CModelObject* pObject) { return AddOnce(m_kind23, pObject); }
    BOOL AddKind38Member(CModelObject* pObject) { return AddOnce(m_kind38, pObject); }
    BOOL RemoveWire(CModelObject* pWire) { return RemoveFirst(m_wires, pWire); }
    BOOL RemovePin(CModelObject* pPin) { return RemoveFirst(m_pins, pPin); }
    BOOL RemoveKind37Member(CModelObject* pObject) { return RemoveFirst(m_kind37, pObject); }
    BOOL RemoveKind23Member(CModelObject* pObject) { return RemoveFirst(m_kind23, pObject); }
    BOOL RemoveKind38Member(CModelObject* pObject) { return RemoveFirst(m_kind38, pObject); }
    // No wires and net elements, at most one pin, and that pin not naming the connection.
    BOOL IsUnused() const;

    const CShortPtrArray& GetWires() const { return m_wires; }
    const CShortPtrArray& GetPins() const { return m_pins; }
    const CShortPtrArray& GetKind37Members() const { return m_kind37; }
    const CShortPtrArray& GetKind23Members() const { return m_kind23; }
    const CShortPtrArray& GetKind38Members() const { return m_kind38; }
    CDrawingPage* GetPage() const { return m_pPage; }
    int32_t GetNumber() const { return m_nNumber; }
    void SetNumber(int32_t nNumber) { m_nNumber = nNumber; }

    // --- User properties, answered through the members ---
    // The lowest value among the members that have it, else the built-in property's text.
    CString GetUserPropertyText(const CString& name, CStatus& status) const override;
    void SetUserPropertyValue(CStatus& result, LPCSTR lpszName, LPCSTR lpszValue) override;
    CPropertyEnumerator* CreatePropertyEnumerator(CStatus& status) override;
    // Whether one of the item's property values, else one of the connection's names, matches the
    // pattern.
    BOOL MatchesName(LPCSTR lpszPattern, BOOL bCaseSensitive);
    // The names the connection carries (CObjectQuery).
    BOOL AnyConnectionNameMatches(LPCSTR lpszPattern, BOOL bCaseSensitive) override;

    // The connectors at the vertices of the item's wires; the caller deletes the iterator.
    CDbIterator* CreateConnectorIterator(CStatus& status);

protected:
    CGraphicItem(CDrawingPage* pPage, int32_t nNumber);

    static BOOL AddOnce(CShortPtrArray& list, CModelObject* pObject);
    // The member list of a kind; null for a kind that is no member.
    CShortPtrArray* ListForKind(int nKind);
    static BOOL RemoveFirst(CShortPtrArray& list, CModelObject* pObject);

private:
    mutable CString m_resolvedName;
    std::unique_ptr<CString> m_pChosenName;
    CDrawingPage* m_pPage;
    CShortPtrArray m_wires;
    CShortPtrArray m_pins;
    CShortPtrArray m_kind37;
    CShortPtrArray m_kind23;
    CShortPtrArray m_kind38;
    int32_t m_nNumber;
};

class CGraphicItemA : public CGraphicItem {
public:
    // The reader's form (number read afterwards) and the connectivity's.
    explicit CGraphicItemA(CDrawingPage* pPage) : CGraphicItem(pPage, 0) {}
    CGraphicItemA(CDrawingPage* pPage, int32_t nNumber) : CGraphicItem(pPage, nNumber) {}
    int GetKind(CStatus& status) const override;
};

class CGraphicItemB : public CGraphicItem {
public:
    explicit CGraphicItemB(CDrawingPage* pPage) : CGraphicItem(pPage, 0) {}
    CGraphicItemB(CDrawingPage* pPage, int32_t nNumber) : CGraphicItem(pPage, nNumber) {}
    int GetKind(CStatus& status) const override;

    BOOL HasMember(const CGraphicItemA* pItem) const;
    void AddMemberItem(CGraphicItemA* pItem);
    void RemoveMemberItem(CGraphicItemA* pItem);
    // Null while the bus has no member items.
    const CShortPtrArray* GetMemberItems() const { return m_pMemberItems.get(); }
    CShortPtrArray* GetMemberItems() { return m_pMemberItems.get(); }
    // Entry nIndex of the member array (made and grown as needed, new entries null); status 0.
    CStatus SetMember(CGraphicItem* pItem, int nIndex);
    // Entry nIndex, null when absent.
    CGraphicItem* GetMember(int nIndex) const;
    // Frees the member array.
    void FreeMembers() { m_pMemberItems.reset(); }

private:
    std::unique_ptr<CShortPtrArray> m_pMemberItems;
};

// Iterators over an item's lists: 58 the wires, 64 a bus item's member items.
class CIndexedIter : public CArrayObjectIter {
public:
    explicit CIndexedIter(CGraphicItem* pItem) : CArrayObjectIter(58, pItem, &pItem->GetWires()) {}
};
class CKind23MemberIter : public CArrayObjectIter {
public:
    explicit CKind23MemberIter(CGraphicItem* pItem)
        : CArrayObjectIter(0, pItem, &pItem->GetKind23Members()) {}
};
class CKind37MemberIter : public CArrayObjectIter {
public:
    explicit CKind37MemberIter(CGraphicItem* pItem)
        : CArrayObjectIter(0, pItem, &pItem->GetKind37Members()) {}
};
class CKind38MemberIter : public CArrayObjectIter {
public:
    explicit CKind38MemberIter(CGraphicItem* pItem)
        : CArrayObjectIter(0, pItem, &pItem->GetKind38Members()) {}
};
class CBusMemberIter : public CArrayObjectIter {
public:
    explicit CBusMemberIter(CGraphicItemB* pItem) : CArrayObjectIter(64, pItem, pItem->GetMemberItems()) {}
};

// Every pin of the connection: the item's own pins, then each wire's pins in wire order.
class CLinkIter : public CDbIterator {
public:
    explicit CLinkIter(CGraphicItem* pItem) : CDbIterator(60, pItem), m_pItem(pItem) {}
    CModelObject* Next(CStatus& status) override;

private:
    CGraphicItem* m_pItem;
    int m_nOwnPin = 0;
    int m_nWire = 0;
    int m_nWirePin = 0;
};

// The connectors (kind 29) at the vertices of each wire in order.
class CNetConnectorIter : public CDbIterator {
public:
    explicit CNetConnectorIter(CGraphicItem* pItem);
    ~CNetConnectorIter() override;
    CModelObject* Next(CStatus& status) override;

private:
    CGraphicItem* m_pItem;
    int m_nWire = 0;
    CDbIterator* m_pWireIter = nullptr;
};

// The distinct names the connection carries: net element names (kind 23, 38, 37), then wire
// labels. A single connection skips range names of net elements and labels of buses.
class CObjectQuery {
public:
    explicit CObjectQuery(CGraphicItem* pItem);
    CObjectQuery(const CObjectQuery&) = delete;
    CObjectQuery& operator=(const CObjectQuery&) = delete;
    // The next name, status 0; after the last an empty name and 0x80050c93.
    void Run(CStatus& status, CString& rName);

private:
    CGraphicItem* m_pItem;
    bool m_bBus;
    int m_nList = 0; // 0..2 the net element lists, 3 the wire labels
    int m_nIndex = 0;
    int m_nWire = 0;
    int m_nLabel = 0;
    CMapStringToPtr m_given;
};

// The properties of a connection: its members' user properties (each name once, with the lowest
// value), then its own built-in properties that no member gave.
class CNetPropertyEnumerator : public CPropertyEnumerator {
public:
    explicit CNetPropertyEnumerator(CGraphicItem* pItem);
    CStatus Next(CString& rName, CString& rValue, int& rType, BOOL& rSettable, BOOL& rUser) override;

private:
    void Gather(CModelObject* pMember);

    CMapStringToString m_values;
    POSITION m_position = nullptr;
    bool m_bUserPhase = true;
    int m_nBuiltin = 0;
};
