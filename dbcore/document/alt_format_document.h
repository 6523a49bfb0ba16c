// CAltFormatDocument (kind 4): the model document of a hierarchical design. Beside what every
// model document holds it has a main item, the item container (kind 8 or 9) that holds the top
// definition of the design; the instance hierarchy that unfolds that definition, with its item
// map and design nets (CDocumentHierarchy, made by the engine's storage); and a file of its own,
// the second format: a design file's layout with a header of its own and the hierarchy stream,
// which keeps what users attach to the hierarchy while the document is closed.
//
// The hierarchy is built on demand: at the first look-up by number, a path look-up, the net build
// or an explicit BuildHierarchy. Item numbers come from the document's counter, which the header
// stores, so numbers handed out after a reopen lie above every earlier one.
//
// Without a storage that makes hierarchies (none installed, or one that makes none) every
// hierarchy operation answers 0x80050c81.
#pragma once

#include "dbcore/document/model_document.h"
#include "dbcore/objects/child_item.h"
#include "dbcore/objects/db_iterator.h"

#include <cstddef>
#include <cstdint>
#include <memory>

class CDocumentHierarchy;
class IStorage;

constexpr DWORD WD_E_NO_MAIN_ITEM = 0x80050c95;
constexpr DWORD WD_E_MAIN_ITEM_KEPT = 0x80050cb5;

// Iterator kinds over the design nets.
constexpr int WD_ITER_ALT_DOC_NETS = 16;
constexpr int WD_ITER_ALT_DOC_GLOBAL_NETS = 17;

class CAltFormatDocument : public CModelDocument, public CHierarchyRoot {
public:
    // A document to be opened: no main item, no hierarchy.
    CAltFormatDocument(CModelEngine* pEngine, LPCSTR lpszPathName);
    // Then CreateMainItem; a failure of that step leaves the document without a main item (the
    // engine's CreateDocument makes its documents so that the failure is seen).
    CAltFormatDocument(CModelEngine* pEngine, LPCSTR lpszPathName, LPCSTR lpszMainName, int nMainKind);
    ~CAltFormatDocument() override;

    int GetKind(CStatus& status) const override;
    // Changed user data of the hierarchy, else the model document's answer.
    BOOL HasUnsavedChanges(CStatus& status) override;
    // Deleting the main item unloads the hierarchy and leaves the document without one.
    void DeleteItemContainer(CStatus& status, CModelObject* pContainer) override;
    // The main item is refused with 0x80050cb5.
    void RemoveItemContainer(CStatus& status, CModelObject* pContainer) override;

    // --- Main item ---
    // A new container of kind 8 or 9 (another kind: null and 0x80050c82, no main item) becomes the
    // main item; the hierarchy is unloaded.
    CModelObject* CreateMainItem(LPCSTR lpszName, int nKind, CStatus& status);
    // A container of this document (another's: 0x80050c92) becomes the main item.
    void SetMainItem(CStatus& status, CModelObject* pContainer);
    CModelObject* GetMainItem() const { return m_pMainItem; }
    // Without a main item one shared empty text and 0x80050c95.
    const CString& GetMainItemName(CStatus& status) const;
    // The storage's open: the main item as the header names it, without a change notice.
    void AttachMainItem(CModelObject* pContainer) { m_pMainItem = pContainer; }

    // --- The design's setting (stored in the header, not interpreted) ---
    int32_t GetSettingValue() const { return m_nSettingValue; }
    void SetSettingValue(CStatus& status, int32_t nValue);

    // --- What the nodes ask of their root (CHierarchyRoot) ---
    // The main item.
    CModelObject* GetTopDefinition(CStatus& status) override;
    // A fresh number: the counter incremented first.
    int32_t TakeItemNumber() override { return ++m_nItemCounter; }
    BOOL RegisterItem(CChildItem* pNode) override;
    // User data on a node changed: the instance data and the document are modified.
    void MarkInstanceDataChanged() override {
        m_bInstanceDataChanged = TRUE;
        SetModifiedFlag(TRUE);
    }

    // --- Item numbers ---
    int32_t GetItemCounter() const { return m_nItemCounter; }
    // The storage's open.
    void SetItemCounter(int32_t nCounter) { m_nItemCounter = nCounter; }

    // --- Change flags ---
    BOOL IsInstanceDataChanged() const { return m_bInstanceDataChanged; }
    void SetInstanceDataChanged(BOOL bChanged) { m_bInstanceDataChanged = bChanged; }
    BOOL IsHierarchyBuilt() const { return m_bHierarchyBuilt; }
    void SetHierarchyBuilt(BOOL bBuilt) { m_bHierarchyBuilt = bBuilt; }
    // The definitions changed: the document is modified and the next build starts anew; the tree
    // stays until then.
    void MarkHierarchyChanged(CStatus& status);
    // Counts the times the tree in memory was replaced or discarded: whoever keeps node pointers
    // (the project's tree lines) compares it with the count of the tree it took them from.
    uint32_t GetHierarchyGeneration() const { return m_nHierarchyGeneration; }
    // The hierarchy's: its tree was replaced or discarded.
    void NoteHierarchyReplaced() { ++m_nHierarchyGeneration; }

    // --- The hierarchy stream ---
    void LoadStoredHierarchy(CStatus& status);
    // The tree read again from the file (CDocumentHierarchy::ReloadStoredHierarchy): whoever
    // keeps node pointers finds its nodes again afterwards, by path.
    void ReloadStoredHierarchy(CStatus& status);
    void SaveStoredHierarchy(CStatus& status, IStorage* pRoot);
    // Discards the hierarchy and marks the stream for removal: the next save leaves it out (until
    // then the file keeps it, and the hierarchy is not read from it again).
    void RemoveStoredHierarchy(CStatus& status);
    BOOL IsStoredHierarchyRemoved() const { return m_bStoredHierarchyRemoved; }
    // The storage, once a save has left the stream out.
    void ClearStoredHierarchyRemoval() { m_bStoredHierarchyRemoved = FALSE; }

    // --- The hierarchy ---
    void BuildHierarchy(CStatus& status);
    void Unload(CStatus& status);
    CChildItem* GetTopInstance() const;
    // Look-ups by number, building the hierarchy first when it was never built: an instance (66),
    // a net mirror (67), a pin mirror (68), any node. Another kind or none: null and 0x80050c92;
    // FindItem leaves the status as it was on success.
    CChildItem* GetItem(int32_t nNumber, CStatus& status);
    CChildItem* GetNetMirror(int32_t nNumber, CStatus& status);
    CChildItem* GetPinMirror(int32_t nNumber, CStatus& status);
    CChildItem* FindItem(int32_t nNumber, CStatus& status);
    // Look-ups by path: instance names joined by the separator, below the top instance.
    CChildItem* FindInstanceByMasterPath(LPCSTR lpszPath, char cSeparator, CStatus& status);
    CChildItem* FindInstanceByPath(LPCSTR lpszPath, char cSeparator, BOOL bUseOverride, CStatus& status);
    CChildItem* FindNetMirrorByPath(LPCSTR lpszPath, char cSeparator, CStatus& status);
    CChildItem* FindPinMirrorByMasterPath(LPCSTR lpszPath, char cSeparator, CStatus& status);
    CChildItem* FindPinMirrorByPath(LPCSTR lpszPath, char cSeparator, BOOL bUseOverride, CStatus& status);

    // --- Design nets ---
    void BuildNets(CStatus& status);
    void FreeNets(CStatus& status);
    void MergeNets(CStatus& status, CModelObject* pSurvivor, CModelObject* pAbsorbed);
    BOOL HasNets() const;

    // The hierarchy object, made on first use; null when the storage makes none.
    CDocumentHierarchy* GetHierarchy();

private:
    CDocumentHierarchy* HierarchyOrStatus(CStatus& status);
    CChildItem* LookupOfKind(int32_t nNumber, int nKind, CStatus& status);

    int32_t m_nItemCounter = 0;
    CModelObject* m_pMainItem = nullptr; // held by the item-container collection
    int32_t m_nSettingValue = 0;
    BOOL m_bHierarchyBuilt = FALSE;
    BOOL m_bInstanceDataChanged = FALSE;
    BOOL m_bStoredHierarchyRemoved = FALSE;
    uint32_t m_nHierarchyGeneration = 0;
    std::unique_ptr<CDocumentHierarchy> m_pHierarchy;
};

// Over the design nets of a kind-4 document in the net map's order (iterator kind 16); the
// flagged form (kind 17) yields only those that carry a global name. The nets are built first
// when they are not; the value is kept and never read.
class CAltDocItemIter : public CDbIterator {
public:
    CAltDocItemIter(CAltFormatDocument* pDocument, int32_t nValue);
    CModelObject* Next(CStatus& status) override;
    int32_t GetValue() const { return m_nValue; }

protected:
    CAltDocItemIter(CAltFormatDocument* pDocument, int32_t nValue, int nKind);

private:
    CAltFormatDocument* m_pDocument;
    int32_t m_nValue;
    size_t m_nNet = 0;
};

class CAltDocFlaggedNetIter : public CAltDocItemIter {
public:
    CAltDocFlaggedNetIter(CAltFormatDocument* pDocument, int32_t nValue);
};
