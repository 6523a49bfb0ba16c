// CStoredItemContainer (kind 9): a named document-level object that holds an ordered set of
// drawing pages, its items. In the design file each container has a sub-storage of its own in
// its collection's storage, holding a header stream and an item storage with one stream per
// stored page. A page is read only when something asks for it and kept from then on; the item
// registry records per page whether it is loaded, changed, waiting to be written (touched),
// stored in the file or deleted since the last save, and a save writes only what needs it.
//
// Header stream: the named item's record (base part, name), int32 id counter, uint16 N, then N
// page names in the container's order, each a uint16 length, its bytes and a zero byte.
// Transfer record (copies and pastes): the named item's record, int16 N, then per page of the
// order an int16 length, the name's bytes and a zero byte, and the page's transfer record.
//
// Page-name entry states (registry flags object/changed/touched/stored/deleted):
//   in file only  null/0/0/1/0    loaded       page/0/0/1/0     changed  page/1/0/*/0
//   committed     page/*/1/*/0    new          page/0/0/0/0     deleted  null/1/0/*/1
// A save writes committed pages, removes the streams of deleted ones and leaves changed but
// uncommitted pages as they are.
#pragma once

#include "connect/definition_container.h"
#include "connect/word_index.h"
#include "dbcore/document/name_registry.h"
#include "dbcore/objects/db_iterator.h"
#include "dbcore/objects/named_doc_item.h"
#include "elements/pages/drawing_page.h"
#include "platform/afx/collections/array.h"
#include "platform/ole/storage.h"
#include "storage/design_file_storage.h"

#include <cstdint>

constexpr DWORD WD_E_PAGE_NAME_TAKEN = 0x80050cb0;
constexpr DWORD WD_E_PAGE_READ_NAME_TAKEN = 0x80050caf;
constexpr DWORD WD_E_NO_REPLACEMENT = 0x80050cd7;

// Iterator kinds of the containers.
constexpr int WD_ITER_CONTAINER_PAGES = 19;
constexpr int WD_ITER_CONTAINER_ELEMENTS = 20;
constexpr int WD_ITER_LOADED_PAGES = 26;

class CStoredItemContainer : public CNamedDocItem,
                             public CPageOwner,
                             public CDefinitionContainer,
                             public CStorageKeptObject {
public:
    // The kind is 9, or 36 for the kind-36 containers.
    CStoredItemContainer(CModelDocument* pDocument, const CString& name, int nKind = WD_KIND_ITEM_CONTAINER);
    explicit CStoredItemContainer(CModelDocument* pDocument, int nKind = WD_KIND_ITEM_CONTAINER);
    ~CStoredItemContainer() override;

    // --- Model object ---
    int GetKind(CStatus& status) const override;
    // The document's change notice and the flag of the container's entry; a kind-9 container's
    // net index is out of date afterwards.
    void NotifyChanged(CStatus& status) override;
    // The transfer record; Load2 keeps the stored name.
    void Load2(CStatus& result, CFile* pStream) override { LoadTransfer(result, pStream, TRUE); }
    void Save2(CStatus& result, CFile* pStream) override;
    // With bKeepName FALSE the container takes a fresh generated name from its document; its
    // pages keep theirs.
    void LoadTransfer(CStatus& result, CFile* pStream, BOOL bKeepName);
    // The user properties and a copy of every page of the source's order; pages copied before a
    // failure stay.
    void CopyFrom(CStatus& result, CModelObject* pSource) override;
    // After the document renamed a kind-9 container: the sub-storage in the file still carries the
    // old name until the next save, and every page is loaded and committed so that the save
    // writes them all under the new name.
    void OnCollectionRename(CStatus& result, const CString& oldName) override;
    BOOL HasPendingItems(CStatus& status) override { return HasChangedItems(status); }
    // Loads and commits every page of the order (a save-as writes them all); ends quietly at the
    // first page that cannot be loaded.
    void MarkItemsChanged(CStatus& result) override;
    int GetStoredItemCount(CStatus& status) const override;
    CString GetStoredItemName(int nIndex, CStatus& status) const override;
    CModelObject* FindStoredItem(const CString& name, CStatus& status) override;
    CModelObject* LoadStoredItem(int nIndex, CStatus& status) override;

    // --- Pages ---
    // The page at the 0-based position of the order, read from the file on first use.
    CDrawingPage* LoadItem(int nIndex, CStatus& status);
    // The page of the first position holding the exact name; not in the order: 0x80050c92.
    CDrawingPage* FindItem(const CString& name, CStatus& status);
    // 1-based position of the exact name; 0 with 0x80050c92.
    int IndexOfItemName(const CString& name, CStatus& status) const;
    // Whether a live entry has the name, ignoring case; status 0.
    BOOL HasItem(const CString& name, CStatus& status) const;
    // The next name of the item registry in map order that is not deleted; at the end null with
    // 0x80050c93. Start with GetItemRegistry().GetStartPosition().
    const CString* NextItemName(POSITION& rPosition, CStatus& status) const;
    // The first generated page name that no live entry has (ignoring case); empty when the
    // series gives none within the name limit.
    CString MakeUniqueName() const;
    // A new page under the name (an empty one is replaced by MakeUniqueName and written back) at
    // the position (outside the order: appended). Neither touched nor stored: written only once
    // committed. A name over 31 characters 0x80050f02; a live page name (ignoring case), or a
    // deleted one in other letter case, 0x80050cb0.
    CDrawingPage* InsertItem(CStatus& status, CString& rName, int nPosition);
    void RenameItem(CStatus& status, CDrawingPage* pPage, const CString& newName);
    // The page leaves the order and is destroyed; its stream goes at the next save.
    void DeleteItem(CStatus& status, CDrawingPage* pPage);
    // Throws away an uncommitted page's memory state (a committed one: 0x80050f07): a stored page
    // is read again on next use, one never stored leaves the container. The page is destroyed.
    void RevertItem(CStatus& status, CDrawingPage* pPage);
    // The page is written at the next save; the container's entry in its document is touched.
    void CommitItem(CStatus& status, CDrawingPage* pPage);
    // The page's name moves to the end of the order (appended when not in it); a page of another
    // container 0x80050c83.
    void MoveItemToEnd(CStatus& status, CDrawingPage* pPage, int nIgnored = 0);
    void MarkItemChanged(CStatus& status, CDrawingPage* pPage);
    BOOL IsItemChanged(CDrawingPage* pPage, CStatus& status) const;
    BOOL IsItemStored(CDrawingPage* pPage, CStatus& status) const;
    virtual BOOL IsNameStored(const CString& name, CStatus& status) const;
    virtual BOOL HasChangedItems(CStatus& status) const;
    // The kind-12 or kind-13 element with that id on the first page (in order) that holds one.
    CModelObject* FindCopyOf(int32_t nElementId);
    CModelObject* FindCopyOf(int32_t nElementId, CStatus& status) override;

    // --- Transfer (container_transfer.cpp) ---
    // One page transfer record read into a new page registered under its name but not put into
    // the order (MoveItemToEnd does); a live page name (ignoring case) 0x80050caf.
    virtual CDrawingPage* ReadNewItem(CStatus& status, CFile* pStream, BOOL bKeepName);
    // Reads one page transfer record and throws it away.
    void SkipTransferItem(CFile* pStream, CStatus& status);
    // Makes the instances on every page refer to the new titled drawing or named list instead of
    // the old one; every page is rebuilt and committed. Different kinds: 0x80050c83.
    void ReplaceReferences(CStatus& status, CModelObject* pOld, CModelObject* pNew);

    // --- Iterators (the caller deletes them) ---
    virtual CDbIterator* CreateLoadedPageIterator(CStatus& status);
    CDbIterator* CreatePageIterator(CStatus& status);
    // The kind-12 and kind-13 elements of every page in order, each page loaded on the way.
    CDbIterator* CreateElementIterator(CStatus& status);

    // --- Storage form ---
    // Writes the container's sub-storage into the parent storage of its collection.
    void SaveToStorage(CStatus& status, IStorage* pParent) override;
    // Reads the header and the item registry of the sub-storage; no page is read.
    void LoadFromStorage(CStatus& status, IStorage* pParent) override;

    // --- Net index (connect/word_index.h) ---
    // Builds the index from the pages unless it is current (a kind-9 container's change notice
    // and a revert make it stale); with bReleaseOld the maps of earlier builds go afterwards.
    void BuildWordIndex(CStatus& status, BOOL bReleaseOld) override;
    // Frees the nets and entries of every earlier build, which mirrors may have pointed into; the
    // current index stays.
    void ClearIndex(CStatus& status) override;
    BOOL IsIndexBuilt() const { return m_nIndexBuilt != 0; }
    CWordIndex& GetWordIndex() override { return m_index; }
    CModelObject* GetContainerObject() override { return this; }

    // --- CPageOwner and CDefinitionContainer ---
    CModelDocument* GetOwnerDocument(CStatus& status) override;
    int32_t TakeElementId() override { return ++m_nIdCounter; }
    int32_t GetElementIdCounter() const override { return m_nIdCounter; }
    void NotifyPageChanged(CStatus& status, const CString& pageName) override;
    BOOL IsPageModified(const CString& pageName) const override;
    int GetPageNumber(const CString& pageName, CStatus& status) const override;
    CDrawingPage* LoadFirstPage(CStatus& status) override { return LoadItem(0, status); }
    int GetPageCount() const override { return m_order.GetSize(); }
    CDrawingPage* LoadPageAt(int nIndex, CStatus& status) override { return LoadItem(nIndex, status); }
    const CNameRegistry* GetNameRegistry() const override { return &m_items; }
    CString GetContainerName(CStatus& status) const override { return GetName(status); }
    CTime GetContainerCreated(CStatus& status) const override { return GetCreatedTime(status); }
    CTime GetContainerModified(CStatus& status) const override { return GetModifiedTime(status); }

    const CNameRegistry& GetItemRegistry() const { return m_items; }
    const CStringArray& GetOrder() const { return m_order; }
    const CString& GetStorageName() const { return m_storageName; }
    int32_t GetIdCounter() const { return m_nIdCounter; }

    // The factory of kind 9 in the kind table.
    static CModelObject* CreateElement(const CElementArgs& args);

protected:
    // The root storage name of the container's collection in the design file.
    const char* ParentStorageName() const;

private:
    // Opens the design file, the collection storage, the container sub-storage and the item
    // storage, reads the page's stream into a new page; null with the status on failure.
    CDrawingPage* ReadPage(const CString& name, CStatus& status);
    int FindInOrder(const CString& name) const;
    CNameRegistryEntry* EntryOfPage(const CDrawingPage* pPage) const;
    // Touches the container's own entry in its document (the next save writes the container).
    void TouchInDocument();
    // CNameRegistry::Add for a page. A deleted entry comes back with its flags cleared, so the
    // stream it had in the file is noted here for the next save to remove.
    CNameRegistryEntry* RegisterPage(const CString& name, CDrawingPage* pPage, CStatus& status);

    CString m_storageName;
    CNameRegistry m_items{10};
    CStringArray m_order;
    // Streams of deleted pages whose entries a new page took over; gone at the next save.
    CStringArray m_staleStreams;
    int32_t m_nIdCounter = 0;
    int32_t m_nIndexBuilt = 0;
    // While ReadPage reads a page: whether the page gave a change notice, held until it is read.
    bool m_bReadingPage = false;
    bool m_bReadNoticed = false;
    CWordIndex m_index{this};
};
