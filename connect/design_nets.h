// CDesignNets: the nets of a whole hierarchical design, built over a finished instance tree. Each
// net mirror of every instance starts as a design net of its own (multi_object.h); two rules then
// join them:
//
//   - through the hierarchy: a pin of a placed block joins the parent's net its pin is connected
//     to with the block's net that carries the port of the pin's name (a bus pin member by
//     member, its range's member names against the bus's member connections);
//   - by name: a definition net that carries a global name (kind 37) and no port is global, and
//     every global net of one name anywhere in the tree is one.
//
// The net map keys every design net by its first member's item number and owns it; the global-name
// map holds, per upper-cased global name, the mirror entered last. Both keep the order in which
// their entries came (which decides which of two equally named nets keeps its plain name) and
// have no size limit.
//
//     CDesignNets nets(pDocument);
//     nets.Build(status, pTopInstance);
//     size_t nPosition = 0;
//     while (CMultiObject* pNet = nets.Next(nPosition))
//         ...
#pragma once

#include "connect/multi_object.h"
#include "foundation/status.h"
#include "platform/afx/core/string.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

class CInstanceItem;
class CMirroredValue;
class CModelDocument;
class CNameValueItem;

// Upper-cased global names to net mirrors (null for a name whose net has no mirror), in the order
// the names were first entered.
class CGlobalNameMap {
public:
    // False when the name is absent.
    bool Lookup(const CString& name, CMirroredValue*& rMirror) const;
    // Replaces the value of a name already present in its place.
    void Set(const CString& name, CMirroredValue* pMirror);
    size_t GetCount() const { return m_entries.size(); }
    const std::vector<std::pair<CString, CMirroredValue*>>& GetEntries() const { return m_entries; }

private:
    std::vector<std::pair<CString, CMirroredValue*>> m_entries;
    std::unordered_map<std::string, size_t> m_index;
};

class CDesignNets {
public:
    explicit CDesignNets(CModelDocument* pDocument) : m_pDocument(pDocument) {}
    ~CDesignNets() { Free(); }
    CDesignNets(const CDesignNets&) = delete;
    CDesignNets& operator=(const CDesignNets&) = delete;

    // Builds both maps afresh over the tree under the top instance. Status 0, or the first
    // failure of a level's build (the joins made stay).
    void Build(CStatus& status, CInstanceItem* pTop);
    // Deletes every design net and empties both maps; the net mirrors of the tree, which must
    // still exist, point at no design net until the next build.
    void Free();

    // Joins two design nets: the absorbed one's members move to the survivor and point at it, and
    // the absorbed net leaves the map and is deleted. One net with itself changes nothing.
    void MergeNets(CStatus& status, CMultiObject* pSurvivor, CMultiObject* pAbsorbed);

    // --- The net map, in the order the nets were made ---
    size_t GetCount() const { return m_byNumber.size(); }
    // The design net whose first member has the number; null with 0x80050c92.
    CMultiObject* Find(int32_t nFirstMember, CStatus& status) const;
    // The net at the position or after it (from 0), the position stepped past it; null at the end.
    CMultiObject* Next(size_t& rPosition) const;

    const CGlobalNameMap& GetGlobalNames() const { return m_globalNames; }

    // --- The steps of a build, per instance ---
    // Enters the instance's global names into the map: per global name of its definition, the
    // instance's mirror of the net that carries it.
    static void CollectGlobalNames(CStatus& status, CInstanceItem* pInstance, CGlobalNameMap& names);
    // A design net per net mirror of the instance, then the instance's subtree and the joins
    // through its children's pins and by their global names.
    void BuildInstanceNets(CStatus& status, CInstanceItem* pInstance, CGlobalNameMap& names);

private:
    // The instance's mirror of each definition net (the first in its array).
    using MirrorsByNet = std::unordered_map<const CNameValueItem*, CMirroredValue*>;
    static MirrorsByNet MirrorsOf(const CInstanceItem* pInstance);

    CMultiObject* Enter(std::unique_ptr<CMultiObject> pNet);
    void Remove(CMultiObject* pNet);
    // The joins through the pin mirrors of one child; pairs whose child net is not first of a
    // design net yet are left for the end.
    void JoinThroughPins(const MirrorsByNet& parentMirrors, CInstanceItem* pChild,
                         std::vector<std::pair<CMirroredValue*, CMirroredValue*>>& pairs,
                         std::unordered_map<const CMirroredValue*, size_t>& pairIndex);

    CModelDocument* m_pDocument;
    std::vector<std::unique_ptr<CMultiObject>> m_nets; // by slot; null where a net was absorbed
    std::unordered_map<int32_t, size_t> m_byNumber;
    CGlobalNameMap m_globalNames;
};
