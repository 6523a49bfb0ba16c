// The objects of a definition's net index (word_index.h): the definition nets and the name entries.
//
// CNameValueItem (kind 72) is a definition-wide net grown from single connection items of the
// definition's pages, CBusNameValueItem (kind 73) one grown from bus connection items. A net lists
// its member connection items and the name entries of the net connectors (kinds 23, 37, 38) that
// touch it, and computes its display name. CWordIndexEntry (kind 70) is one name of a word map
// with the elements or pins that carry it and the net it belongs to; the port names (kind 23) are
// CPortWordEntry (kind 79). The index owns nets and entries; they point at page objects without
// owning them.
#pragma once

#include "dbcore/objects/db_iterator.h"
#include "dbcore/objects/model_object.h"
#include "elements/pages/array_iter.h"
#include "foundation/short_array.h"

#include <cstdint>
#include <memory>

class CDefinitionContainer;
class CGraphicItem;
class CNameValueItem;
struct CNetGeneration;

enum : int {
    WD_KIND_WORD_ENTRY = 70,
    WD_KIND_PORT_WORD_ENTRY = 79,
};

// Iterator kinds of the net index and of the lists of a net.
enum : int {
    WD_ITER_PORT_WORDS = 21,   // kind-23 entries
    WD_ITER_GLOBAL_WORDS = 22, // kind-37 entries
    WD_ITER_LOCAL_WORDS = 23,  // kind-38 entries
    WD_ITER_NETS = 24,
    WD_ITER_NET_WIRES = 58,
    WD_ITER_NET_LINKS = 60,
};

class CWordIndexEntry : public CModelObject {
public:
    CWordIndexEntry(CDefinitionContainer* pContainer, const CString& word);
    ~CWordIndexEntry() override;

    int GetKind(CStatus& status) const override;
    CModelDocument* GetDocument(CStatus& status) override;
    CString GetName(CStatus& status) const override;
    // The name as first met (the word map's key is its upper-cased form).
    const CString& GetNameRef() const { return m_word; }
    CDefinitionContainer* GetContainer() const { return m_pContainer; }

    const CShortPtrArray& GetElements() const { return m_elements; }
    int GetElementCount() const { return m_elements.GetSize(); }
    // Appends unless the element is there already; status 0.
    void AddElement(CStatus& status, CModelObject* pElement);
    // Its first occurrence; FALSE when it was not there.
    BOOL RemoveElement(CModelObject* pElement);

    CNameValueItem* GetNet() const { return m_pNet; }
    void SetNet(CStatus& status, CNameValueItem* pNet);
    // The number of its net; without one 0 and 0x80050c92.
    int32_t GetNetNumber(CStatus& status) const;
    // 1 for the entry of a whole range name, else 0.
    int32_t GetState() const { return m_nState; }
    void SetState(CStatus& status, int32_t nState);

private:
    CString m_word;
    CDefinitionContainer* m_pContainer;
    CShortPtrArray m_elements;
    CNameValueItem* m_pNet = nullptr;
    int32_t m_nState = 0;
};

class CPortWordEntry : public CWordIndexEntry {
public:
    using CWordIndexEntry::CWordIndexEntry;
    int GetKind(CStatus& status) const override;
};

class CNameValueItem : public CModelObject {
public:
    CNameValueItem(CDefinitionContainer* pContainer, int32_t nNumber = 0);
    ~CNameValueItem() override;

    int GetKind(CStatus& status) const override;
    CModelDocument* GetDocument(CStatus& status) override;
    CString GetName(CStatus& status) const override;
    const CString& GetNameRef() const { return m_name; }
    // Recomputes the display name from the members and entries and stores it (see the source).
    const CString& UpdateName(CStatus& status);

    CDefinitionContainer* GetContainer() const { return m_pContainer; }
    int32_t GetNumber() const { return m_nNumber; }
    // The upper-cased name of the connection item that founded the net; null when none.
    const CString* GetFirstText() const { return m_pFirstText.get(); }
    void SetFirstText(const CString& text) { m_pFirstText = std::make_unique<CString>(text); }

    // --- Members: the connection items ---
    const CShortPtrArray& GetMembers() const { return m_members; }
    // Appends unless present; 1.
    BOOL AddUnique(CGraphicItem* pItem);
    // Its first occurrence; 1 when it was there.
    BOOL RemoveMember(CGraphicItem* pItem);

    // --- Entries: appended unless listed, the entry's net set to this one; 1 either way ---
    BOOL AddKind23Entry(CWordIndexEntry* pEntry);
    BOOL AddKind37Entry(CWordIndexEntry* pEntry);
    BOOL AddKind38Entry(CWordIndexEntry* pEntry);
    // The first occurrence goes and the entry's net is cleared; 0 (entry untouched) when absent.
    BOOL RemoveKind23Entry(CWordIndexEntry* pEntry);
    BOOL RemoveKind37Entry(CWordIndexEntry* pEntry);
    BOOL RemoveKind38Entry(CWordIndexEntry* pEntry);
    const CShortPtrArray& GetKind23Entries() const { return m_kind23; }
    const CShortPtrArray& GetKind37Entries() const { return m_kind37; }
    const CShortPtrArray& GetKind38Entries() const { return m_kind38; }

    // The member pins of range pins that join the net; null until the first is added.
    const CShortPtrArray* GetExtraObjects() const { return m_pExtra.get(); }
    void AddExtraObject(CModelObject* pObject);

    // Over the kind-38 entries (iterator kind 23); the caller deletes it.
    CDbIterator* CreateKind38EntryIter(CStatus& status);

private:
    friend class CWordIndex;
    friend struct CNetGeneration;

    void StoreName(const CString& name);

    CString m_name;
    std::unique_ptr<CString> m_pFirstText;
    CDefinitionContainer* m_pContainer;
    CShortPtrArray m_members;
    CShortPtrArray m_kind37;
    CShortPtrArray m_kind38;
    CShortPtrArray m_kind23;
    std::unique_ptr<CShortPtrArray> m_pExtra;
    int32_t m_nNumber;
    // The build whose look-ups by member and by name follow this net; null outside an index.
    CNetGeneration* m_pGeneration = nullptr;
};

class CBusNameValueItem : public CNameValueItem {
public:
    using CNameValueItem::CNameValueItem;
    int GetKind(CStatus& status) const override;
    // Nothing fills it; the net only frees it.
    const CShortPtrArray* GetBusList() const { return m_pBusList.get(); }

private:
    std::unique_ptr<CShortPtrArray> m_pBusList;
};

// --- The walks over a net's lists (null with 0x80050c93 at the end) ---

class CArrayIterA : public CArrayObjectIter { // the kind-23 entries: the net's ports
public:
    explicit CArrayIterA(CNameValueItem* pNet)
        : CArrayObjectIter(WD_ITER_PORT_WORDS, pNet, &pNet->GetKind23Entries()) {}
};
class CArrayIterB : public CArrayObjectIter { // the kind-37 entries
public:
    explicit CArrayIterB(CNameValueItem* pNet)
        : CArrayObjectIter(WD_ITER_GLOBAL_WORDS, pNet, &pNet->GetKind37Entries()) {}
};
class CArrayIterC : public CArrayObjectIter { // the kind-38 entries
public:
    explicit CArrayIterC(CNameValueItem* pNet)
        : CArrayObjectIter(WD_ITER_LOCAL_WORDS, pNet, &pNet->GetKind38Entries()) {}
};
class CArrayIterD : public CArrayObjectIter { // the member connection items
public:
    explicit CArrayIterD(CNameValueItem* pNet, int nKind = WD_ITER_NETS)
        : CArrayObjectIter(nKind, pNet, &pNet->GetMembers()) {}
};

// The wires and buses of each member connection item, member by member.
class CNestedIter : public CDbIterator {
public:
    explicit CNestedIter(CNameValueItem* pNet);
    CModelObject* Next(CStatus& status) override;

private:
    CNameValueItem* m_pNet;
    std::unique_ptr<CDbIterator> m_pInner;
    int m_nMember = 0;
};

// The objects connected to the net: its extra objects first, then, member by member, the pins
// the member connection item links (own pins, then those of its wires). A single-signal net
// passes over the pins with a member range (kind 17): their members stand for them.
class CCompositeIter : public CDbIterator {
public:
    CCompositeIter(CNameValueItem* pNet, int nMode);
    ~CCompositeIter() override;
    CModelObject* Next(CStatus& status) override;
    // Every mode walks the same pins: a member's own, then those of its wires.
    int GetMode() const { return m_nMode; }

private:
    CNameValueItem* m_pNet;
    int m_nMode;
    bool m_bSkipRangePins;
    int m_nExtra = 0;
    int m_nMember = 0;
    CDbIterator* m_pLinks = nullptr;
};
