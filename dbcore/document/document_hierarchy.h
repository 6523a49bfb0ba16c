// CDocumentHierarchy: the instance hierarchy of a hierarchical design (CAltFormatDocument, kind
// 4) in memory and in the document's hierarchy stream. The document holds one and forwards its
// hierarchy operations to it; the design storage makes it (CDocumentStorage::CreateHierarchy),
// because the instances, their mirrors and the design nets belong to the connectivity and the
// stream to the design file. The flags and counters of the hierarchy stay on the document.
//
// Nodes are CChildItem objects: instances (kind 66) and mirrors (67, 68, 69, 82). A node pointer
// stays valid until the next build or unload; the design nets (kind 74) until the next net build,
// build or unload.
#pragma once

#include "foundation/status.h"
#include "platform/win/types.h"

#include <cstddef>
#include <cstdint>

class CChildItem;
class CModelObject;
class IStorage;

class CDocumentHierarchy {
public:
    virtual ~CDocumentHierarchy() = default;

    // --- The hierarchy stream ---
    // Reads the stream of the document's file into the top instance (made when there is none).
    // No file or no stream: 0 and nothing read. A failed read keeps what was read.
    virtual void LoadStoredHierarchy(CStatus& status) = 0;
    // Writes the top instance into the stream of the file being saved. Without a top instance the
    // stream copied from the previous file stays, unless the document marked it for removal: then
    // it is left out.
    virtual void SaveStoredHierarchy(CStatus& status, IStorage* pRoot) = 0;
    // Replaces the tree by one built anew from the main item with the stream's user data, as a
    // reopen of the file would give it. A failed read or build keeps the tree, its item map and
    // the document's flags as they were; on success every node pointer of the old tree is stale.
    virtual void ReloadStoredHierarchy(CStatus& status) = 0;

    // --- The tree ---
    // Builds the tree anew from the document's main item and carries the user data of the
    // previous tree over; a failure keeps the previous tree and its item map.
    virtual void BuildHierarchy(CStatus& status) = 0;
    // Discards the tree, the design nets and the item map's entries (the map itself stays).
    virtual void Unload(CStatus& status) = 0;
    virtual CChildItem* GetTopInstance() const = 0;
    // Whether the item map exists (from the first build on).
    virtual BOOL HasItemMap() const = 0;
    // Enters the node under its number, replacing a node that had it.
    virtual BOOL RegisterItem(CChildItem* pNode) = 0;
    // The node of the number whatever its kind; null with 0x80050c92.
    virtual CChildItem* LookupItem(int32_t nNumber, CStatus& status) const = 0;
    virtual size_t GetItemCount() const = 0;

    // --- Paths (the document's Find...ByPath operations) ---
    virtual CChildItem* FindInstanceByMasterPath(LPCSTR lpszPath, char cSeparator, CStatus& status) = 0;
    virtual CChildItem* FindInstanceByPath(LPCSTR lpszPath, char cSeparator, BOOL bUseOverride,
                                           CStatus& status) = 0;
    virtual CChildItem* FindNetMirrorByPath(LPCSTR lpszPath, char cSeparator, CStatus& status) = 0;
    virtual CChildItem* FindPinMirrorByMasterPath(LPCSTR lpszPath, char cSeparator, CStatus& status) = 0;
    virtual CChildItem* FindPinMirrorByPath(LPCSTR lpszPath, char cSeparator, BOOL bUseOverride,
                                            CStatus& status) = 0;

    // --- Design nets ---
    // Builds the net map and the global-name map when they are absent (the tree first when there
    // is none).
    virtual void BuildNets(CStatus& status) = 0;
    virtual void FreeNets(CStatus& status) = 0;
    virtual BOOL HasNets() const = 0;
    // Joins two design nets of the net build: the absorbed one's members move to the survivor and
    // the absorbed net is deleted.
    virtual void MergeNets(CStatus& status, CModelObject* pSurvivor, CModelObject* pAbsorbed) = 0;
    // The design net at the position (from 0, in the net map's order), stepping the position; with
    // bGlobalOnly those that carry a global name alone. Null at the end.
    virtual CModelObject* NextNet(size_t& rPosition, BOOL bGlobalOnly) const = 0;
    // The design net whose first member has the number; null with 0x80050c92.
    virtual CModelObject* FindNet(int32_t nFirstMember, CStatus& status) const = 0;
    // The net mirror entered last under the global name (upper-cased), null when none.
    virtual CChildItem* FindGlobalName(LPCSTR lpszName) const = 0;
};
