// CWordIndex: the net index of a definition, the connectivity of all its pages at once. It joins
// the connection items of every page into definition-wide nets (name_value_item.h) and keeps three
// word maps of the names the net connectors carry: ports (kind 23), globals (kind 37) and local
// names (kind 38), each by upper-cased word. It is derived from the pages on request, never
// stored, and built again after a page of the definition changed.
//
// The instances of the definition mirror its nets and ports and keep pointing at them after a
// rebuild, until their owner has rebuilt the mirrors: every build keeps the nets and entries of
// the builds before it until ClearIndex.
//
//     CStatus status;
//     pDefinition->BuildWordIndex(status, FALSE);   // does nothing while the index is current
//     CWordIndex& index = pDefinition->GetWordIndex();
//     CNameValueItem* pNet = index.FindNetOfPin(pPin, status);
//     ...                                            // mirrors rebuilt
//     pDefinition->ClearIndex(status);               // the earlier builds go
#pragma once

#include "connect/name_value_item.h"
#include "dbcore/objects/db_iterator.h"
#include "foundation/hash_map.h"
#include "platform/afx/core/string.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CDefinitionContainer;
class CDrawingPage;
class CGraphicItem;
class CModelObject;
class CPolylineElement;

// One build's nets and port entries, with the look-ups kept beside the net map: the net of each
// member connection item and the nets of each name. The nets keep them current as their members
// and names change.
struct CNetGeneration {
    CNetGeneration();
    ~CNetGeneration();
    CNetGeneration(const CNetGeneration&) = delete;
    CNetGeneration& operator=(const CNetGeneration&) = delete;

    void Enter(CNameValueItem* pNet);
    // Off the map and the look-ups (a net leaves when it is deleted).
    void Leave(CNameValueItem* pNet);
    void NoteMember(CNameValueItem* pNet, const CGraphicItem* pItem);
    void ForgetMember(CNameValueItem* pNet, const CGraphicItem* pItem);
    void NoteName(CNameValueItem* pNet, const CString& name);
    void ForgetName(CNameValueItem* pNet, const CString& name);
    bool HasName(const CString& name) const;

    CPtrKeyMap nets{20}; // net number -> net, owned
    CNameMap kind23{2};  // upper-cased word -> CPortWordEntry, owned
    // The kind-37 and kind-38 entries of the build, kept while its nets may list them.
    std::vector<std::unique_ptr<CWordIndexEntry>> retired;
    std::unordered_map<const CGraphicItem*, CNameValueItem*> netOfItem;
    std::unordered_map<std::string, std::vector<CNameValueItem*>> netsByName; // non-empty names
    int nUnnamed = 0;
};

class CWordIndex {
public:
    explicit CWordIndex(CDefinitionContainer* pOwner);
    ~CWordIndex();
    CWordIndex(const CWordIndex&) = delete;
    CWordIndex& operator=(const CWordIndex&) = delete;

    // --- Building ---
    // Builds a new generation from the owner's pages; the current one joins the earlier ones.
    // A page that cannot be loaded adds nothing; a map past its size limit stops the build with
    // that status.
    void Build(CStatus& status);
    // Destroys every earlier generation; status 0.
    void ReleaseOld(CStatus& status);
    int GetOldGenerationCount() const { return static_cast<int>(m_old.size()); }

    // A new net founded by the connection item, numbered from the owner's id counter.
    CNameValueItem* NewWireNet(CGraphicItem* pItem);
    CNameValueItem* NewBusNet(CGraphicItem* pItem);
    // The absorbed net's members and entries join the kept one and the absorbed net is destroyed;
    // a null or identical side answers the other.
    CNameValueItem* MergeNets(CNameValueItem* pKept, CNameValueItem* pAbsorbed);
    // The entry of the upper-cased word (made with the word as given when absent), the element
    // added to it once.
    CWordIndexEntry* AddKind23Word(const CString& word, CModelObject* pElement);
    CWordIndexEntry* AddKind37Word(const CString& word, CModelObject* pElement);
    CWordIndexEntry* AddKind38Word(const CString& word, CModelObject* pElement);
    // Takes the element out of the kind-37 entry of its name (the entry stays); 1.
    BOOL RemoveKind37WordUse(CModelObject* pElement);

    // --- Queries: null with 0x80050c92 when nothing matches ---
    CWordIndexEntry* Find(const CString& word, CStatus& status) const;
    CWordIndexEntry* FindKind37Word(const CString& word, CStatus& status) const;
    CWordIndexEntry* FindKind38Word(const CString& word, CStatus& status) const;
    // The first net in map order whose members hold the item.
    CNameValueItem* FindNetOfConnection(const CGraphicItem* pItem, CStatus& status) const;
    CNameValueItem* FindNetOfElement(const CPolylineElement* pElement, CStatus& status) const;
    // Through the connection item the pin's page resolves for it.
    CNameValueItem* FindNetOfPin(CModelObject* pPin, CStatus& status) const;
    // The first net in map order whose name equals the name exactly.
    CNameValueItem* FindNetByName(const CString& name, CStatus& status) const;
    CNameValueItem* FindNetByNumber(int32_t nNumber, CStatus& status) const;

    const CPtrKeyMap& GetNetMap() const { return m_pCurrent->nets; }
    const CNameMap& GetKind23Map() const { return m_pCurrent->kind23; }
    const CNameMap& GetKind37Map() const { return m_kind37; }
    const CNameMap& GetKind38Map() const { return m_kind38; }
    CDefinitionContainer* GetOwner() const { return m_pOwner; }

private:
    friend class CNameValueItem;

    void AddWords(CDrawingPage* pPage);
    void AddNets(CDrawingPage* pPage);
    void JoinItem(CDrawingPage* pPage, CGraphicItem* pItem);
    CWordIndexEntry* AddWord(CNameMap& map, int nKind, const CString& word, CModelObject* pElement);
    // The entries of the generation's kind-37 and kind-38 maps move to its retired list.
    void RetireWordMaps(CNetGeneration& generation);
    CNameValueItem* NewNet(CGraphicItem* pItem, bool bBus);

    CDefinitionContainer* m_pOwner;
    std::unique_ptr<CNetGeneration> m_pCurrent;
    CNameMap m_kind38{2};
    CNameMap m_kind37{2};
    std::vector<std::unique_ptr<CNetGeneration>> m_old;
};

// --- Walks over the maps, in map order (null with 0x80050c93 at the end) ---
// Modes: 0 every entry; CIndexIter 2 the entries with state 0 (the ports), 4 those with state 1
// (whole range names); CIndexIter2 and CWordEntryIter 2 and 4 those with state 1; CIndexIter3 2
// the nets of kind 72, 4 those of kind 73. Any other mode walks nothing.

class CWordMapIter : public CDbIterator {
public:
    CModelObject* Next(CStatus& status) override;

protected:
    CWordMapIter(int nKind, const CWordIndex* pIndex, const CNameMap* pMap, int nMode, bool bPortMap);

private:
    const CNameMap* m_pMap;
    POSITION m_position;
    int m_nMode;
    bool m_bPortMap;
};

class CIndexIter : public CWordMapIter {
public:
    CIndexIter(const CWordIndex* pIndex, int nMode)
        : CWordMapIter(WD_ITER_PORT_WORDS, pIndex, &pIndex->GetKind23Map(), nMode, true) {}
};
class CIndexIter2 : public CWordMapIter {
public:
    CIndexIter2(const CWordIndex* pIndex, int nMode)
        : CWordMapIter(WD_ITER_GLOBAL_WORDS, pIndex, &pIndex->GetKind37Map(), nMode, false) {}
};
class CWordEntryIter : public CWordMapIter {
public:
    CWordEntryIter(const CWordIndex* pIndex, int nMode)
        : CWordMapIter(WD_ITER_LOCAL_WORDS, pIndex, &pIndex->GetKind38Map(), nMode, false) {}
};

class CIndexIter3 : public CDbIterator {
public:
    CIndexIter3(const CWordIndex* pIndex, int nMode);
    CModelObject* Next(CStatus& status) override;

private:
    const CPtrKeyMap* m_pMap;
    POSITION m_position;
    int m_nMode;
};
