// CModelDocument: one open design. It owns every top-level element of the design in seven named
// collections chosen by the element's kind, the index of the named lists' member names, the font
// table, the table of name atoms and the document-wide settings (17 font slots, 8 text slots, two
// options, the default page record). The model engine constructs, opens, keeps and closes documents; the
// design storage reads and writes their contents behind CDocumentStorage.
//
// Kind -> collection (duplicate-name status):
//     2 graphicContainers (0x80050c9b)      6 stringListItems (0x80050c96)
//     8, 9 itemContainers (0x80050c98)      24 titledDrawings (0x80050caf)
//     31 namedLists (0x80050c97)            36 kind36Elements (0x80050c99)
//     33, 34, 35, 64, 75, 76 drawings (0x80050c9a; creating a kind-64 drawing 0x80050c9b)
//
// Elements are made through the factory that their kind's module registered (kind_table.h).
// Names of collection elements are at most 31 characters, titled drawings excepted; a name is
// taken in a collection when a live entry has it ignoring case.
#pragma once

#include "dbcore/document/name_registry.h"
#include "dbcore/drawings/page_record.h"
#include "dbcore/objects/atom_table.h"
#include "dbcore/objects/model_object.h"
#include "foundation/hash_map.h"
#include "foundation/short_array.h"
#include "platform/afx/collections/array.h"
#include "platform/afx/core/time.h"
#include "platform/win/gdi_types.h"

#include <memory>
#include <vector>

class CDocumentStorageState;
class CItemDirectory;
class CModelEngine;

constexpr DWORD WD_E_NAME_TOO_LONG = 0x80050f02;
constexpr DWORD WD_E_UNSAVED_CHANGES = 0x80050f07;
constexpr DWORD WD_E_KIND_NOT_HANDLED = 0x80050cb2;
// A name that a design file cannot give back: a control character (the bytes 1, 2 and 3 are the
// escapes of backslash, slash and colon in element names, and the file's own streams begin with
// one) or '!' (which no compound-file element name may hold).
constexpr DWORD WD_E_NAME_NOT_STORABLE = 0x80050cb9;
constexpr int WD_MAX_ELEMENT_NAME = 31;
constexpr int WD_TEXT_SLOTS = 8;  // numbered 1..8
constexpr int WD_FONT_SLOTS = 17; // numbered 0..16

class CModelDocument : public CModelObject {
public:
    CModelDocument(CModelEngine* pEngine, LPCSTR lpszPathName);
    ~CModelDocument() override;

    void NotifyChanged(CStatus& status) override;
    int GetKind(CStatus& status) const override;
    CModelDocument* GetDocument(CStatus& status) override;
    CString GetName(CStatus& status) const override;

    // Read and write the document's file through the engine's storage (0x80050c81 without one).
    virtual CStatus Open();
    using CModelObject::Save;
    virtual CStatus Save();
    // On success the document's path is the new one; on failure it keeps its path.
    virtual CStatus SaveAs(LPCSTR lpszPathName);
    // A fixed prefix and the next value of the document's counter, in one shared text.
    virtual const CString& MakeGeneratedName();
    // The design's default page record: every new page of the design starts from a copy of it.
    virtual PageRecord& GetPageDefaults(CStatus& status);

    CModelEngine* GetModelEngine() const { return m_pEngine; }
    const CString& GetPathName() const { return m_strPathName; }
    // For the storage's save-as: the document's new path.
    void SetPathName(LPCSTR lpszPathName) { m_strPathName = lpszPathName; }
    CTime GetCreatedTime() const { return m_created; }
    CTime GetModifiedTime() const { return m_modified; }
    BOOL IsModified() const { return m_bModified; }
    void SetModifiedFlag(BOOL bModified) { m_bModified = bModified; }
    // What the storage keeps of the document while it is open (document_storage.h); null until the
    // storage gives it one.
    CDocumentStorageState* GetStorageState() const { return m_pStorageState.get(); }
    void SetStorageState(std::unique_ptr<CDocumentStorageState> pState);

    // A pass of loads that is one operation of the model (every element loaded or copied in one
    // call, nothing else running between its loads): while one lives, the storage may hold the
    // file open, with its share locks, from the pass's first load to the end of the outermost
    // pass, instead of opening it for each load. Passes nest.
    class CLoadPass {
    public:
        explicit CLoadPass(CModelDocument& document);
        ~CLoadPass();
        CLoadPass(const CLoadPass&) = delete;
        CLoadPass& operator=(const CLoadPass&) = delete;

    private:
        CModelDocument& m_document;
    };
    bool InLoadPass() const { return m_nLoadPasses > 0; }

    // --- Fonts ---
    // The entry when 0 < index < count, else the default font (entry 0).
    const LOGFONT* GetFont(int nIndex) const;
    // The lowest index >= 1 whose entry equals the font field by field; -1 when none.
    int FindFont(const LOGFONT& font) const;
    // 0 for an empty face name; an equal entry's index; else the index of an appended copy. Font
    // indexes are 14-bit wherever they are stored, so a table never grows past 16383 entries:
    // -1 then.
    int16_t AddFont(const LOGFONT& font);
    int GetFontCount() const { return m_fonts.GetSize(); }

    // --- Name atoms ---
    const CString* InternName(LPCSTR lpszName, CStatus& status);
    // -1 and 0x80050c92 for a name never interned.
    int FindNameAtom(LPCSTR lpszName, CStatus& status) const;
    // Null and 0x80050c92 for a number the table never gave out.
    const CString* GetAtomName(int nIndex, CStatus& status) const;
    int GetAtomCount() const { return m_atoms.GetCount(); }

    // --- Collections ---
    // The collection of a kind, null for kinds without one.
    CNameRegistry* GetCollection(int nKind) const;
    static DWORD DuplicateNameStatus(int nKind);
    // Whether a name may be given to an element of the kind: at most 31 characters (titled
    // drawings excepted: 0x80050f02), and for the kinds that the design file stores as elements
    // of their own no character that its element names cannot give back (0x80050cb9).
    static CStatus CheckElementName(int nKind, const CString& name);
    CNameRegistry* GetTitledDrawings() const { return m_pTitledDrawings.get(); }
    CNameRegistry* GetStringListItems() const { return m_pStringListItems.get(); }
    CNameRegistry* GetNamedLists() const { return m_pNamedLists.get(); }
    CNameRegistry* GetItemContainers() const { return m_pItemContainers.get(); }
    CNameRegistry* GetDrawings() const { return m_pDrawings.get(); }
    CNameRegistry* GetGraphicContainers() const { return m_pGraphicContainers.get(); }
    CNameRegistry* GetKind36Elements() const { return m_pKind36Elements.get(); }
    CNameMap* GetMemberNames() const { return m_pMemberNames.get(); }

    void RenameElement(CStatus& status, CModelObject* pElement, const CString& newName);
    void MarkElementModified(CStatus& status, CModelObject* pElement) { TouchElement(status, pElement); }
    BOOL IsPending(CModelObject* pElement, CStatus& status) const;
    BOOL IsStored(CModelObject* pElement, CStatus& status) const;
    // Whether a save would write anything: 0 while the modified flag is clear, else whether the
    // registries or the changed item containers hold changes.
    virtual BOOL HasUnsavedChanges(CStatus& status);

    // Creation: the element of the kind under the name (kinds 8 and 9 with an empty name get a
    // generated one, written back to rName). Null with the status on failure.
    CModelObject* CreateElement(CStatus& status, int nKind, CString& rName, LPCSTR lpszText1 = "",
                                LPCSTR lpszText2 = "");
    CModelObject* CreateTitledDrawing(CStatus& status, CString name) {
        return CreateElement(status, 24, name);
    }
    CModelObject* CreateStringListItem(CStatus& status, CString name) {
        return CreateElement(status, 6, name);
    }
    CModelObject* CreateNamedList(CStatus& status, CString name) { return CreateElement(status, 31, name); }
    CModelObject* CreateKind8Item(CStatus& status, CString name, LPCSTR lpszFirst, LPCSTR lpszSecond) {
        return CreateElement(status, 8, name, lpszFirst, lpszSecond);
    }
    CModelObject* CreateItemContainer(CStatus& status, CString& rName) {
        return CreateElement(status, 9, rName);
    }
    CModelObject* CreateDrawing(CStatus& status, int nKind, CString name);
    CModelObject* CreateGraphicContainer(CStatus& status, CString name) {
        return CreateElement(status, 2, name);
    }
    CModelObject* CreateKind36Element(CStatus& status, CString name) {
        return CreateElement(status, 36, name);
    }

    // Copies: a new element of the source's kind under the name, filled by its CopyFrom. Titled
    // drawings, string-list items and named lists with an empty name take MakeUniqueName of the
    // source's name. A source of the wrong kind: 0x80050c83.
    CModelObject* CopyTitledDrawing(CStatus& status, CModelObject* pSource, const CString& name);
    CModelObject* CopyStringListItem(CStatus& status, CModelObject* pSource, const CString& name);
    CModelObject* CopyNamedList(CStatus& status, CModelObject* pSource, const CString& name);
    CModelObject* CopyItemContainer(CStatus& status, CModelObject* pSource, const CString& name);
    CModelObject* CopyDrawing(CModelObject* pSource, const CString& name, CStatus& status);
    CModelObject* CopyGraphicContainer(CStatus& status, CModelObject* pSource, const CString& name);
    CModelObject* CopyKind36Element(CStatus& status, CModelObject* pSource, const CString& name);

    // Touch: the entry under the element's name is touched (written at the next save). Status 0.
    void TouchElement(CStatus& status, CModelObject* pElement);
    void TouchTitledDrawing(CStatus& status, CModelObject* p) { TouchElement(status, p); }
    void TouchStringListItem(CStatus& status, CModelObject* p) { TouchElement(status, p); }
    void TouchNamedList(CStatus& status, CModelObject* p) { TouchElement(status, p); }
    // A container's touch also marks the document modified: its next save writes the container.
    void MarkContainerChanged(CStatus& status, CModelObject* p) {
        TouchElement(status, p);
        m_bModified = TRUE;
    }
    void TouchDrawing(CStatus& status, CModelObject* p) { TouchElement(status, p); }
    void TouchGraphicContainer(CStatus& status, CModelObject* p) { TouchElement(status, p); }
    void TouchKind36Element(CStatus& status, CModelObject* p) {
        TouchElement(status, p);
        m_bModified = TRUE;
    }

    // Delete: the element is deleted and its entry left as a deleted tombstone. Status 0.
    void DeleteElement(CStatus& status, CModelObject* pElement);
    void DeleteTitledDrawing(CStatus& status, CModelObject* p) { DeleteElement(status, p); }
    void DeleteStringListItem(CStatus& status, CModelObject* p) { DeleteElement(status, p); }
    void RemoveDrawingEntry(CStatus& status, CModelObject* p) { DeleteElement(status, p); }
    virtual void DeleteItemContainer(CStatus& status, CModelObject* p) { DeleteElement(status, p); }
    void DeleteKind36Element(CStatus& status, CModelObject* p) { DeleteElement(status, p); }
    void DeleteNamedList(CStatus& status, CModelObject* pList);
    // Takes the item (kind 8 or 9) out of the item-container collection and deletes it; an entry
    // marked to be written at the next save refuses with 0x80050f07 and nothing changes.
    virtual void RemoveItemContainer(CStatus& status, CModelObject* pContainer);
    // Whether the collection of the object's kind registers a live entry under its name.
    BOOL ContainsElement(const CModelObject* pElement, CStatus& status) const;
    void DeleteNamedListByName(CStatus& status, const CString& name);

    // Unload: refused with 0x80050f07 while the entry is touched; an entry never stored goes.
    void UnloadElement(CStatus& status, CModelObject* pElement);
    void UnloadTitledDrawing(CStatus& status, CModelObject* p) { UnloadElement(status, p); }
    void UnloadStringListItem(CStatus& status, CModelObject* p) { UnloadElement(status, p); }
    void UnloadNamedList(CStatus& status, CModelObject* p) { UnloadElement(status, p); }
    void UnloadItemContainer(CStatus& status, CModelObject* p) { UnloadElement(status, p); }
    void UnloadDrawing(CStatus& status, CModelObject* p) { UnloadElement(status, p); }
    void UnloadKind36Element(CStatus& status, CModelObject* p) { UnloadElement(status, p); }

    // The document's change notice, then the entry's changed flag (the entry is pending).
    void FlagElement(CNameRegistry* pRegistry, LPCSTR lpszName);
    void FlagTitledDrawing(CModelObject* pElement);
    void FlagNamedList(CModelObject* pElement);

    // Creation and modification stamps of an entry as times (two-second steps); 0x80050c92 and
    // the time 0 when the name has no entry.
    CTime GetTitledDrawingCreated(CModelObject* pElement, CStatus& status) const;
    CTime GetTitledDrawingModified(CModelObject* pElement, CStatus& status) const;
    CTime GetNamedListCreated(CModelObject* pElement, CStatus& status) const;
    CTime GetNamedListModified(CModelObject* pElement, CStatus& status) const;
    CTime GetEntryCreated(CNameRegistry* pRegistry, LPCSTR lpszName, CStatus& status) const;
    CTime GetEntryModified(CNameRegistry* pRegistry, LPCSTR lpszName, CStatus& status) const;

    void ReleaseEntryObject(CNameRegistry* pRegistry, CStatus& status, LPCSTR lpszName);
    // Taken by a live named list (ignoring case) or as a member name (exact).
    BOOL NameInUse(LPCSTR lpszName, CStatus& status) const;
    void AddNamedString(CStatus& status, CModelObject* pList, LPCSTR lpszName);
    void RemoveNamedString(CStatus& status, CModelObject* pList, LPCSTR lpszName);
    void RemoveNamedStringByName(CStatus& status, const CString& listName, LPCSTR lpszName);
    // The owner list's name of a member name; null when it is not a member.
    const CString* FindMemberOwner(LPCSTR lpszName) const;

    // base + "_" + counter + extension, the first not taken in the registry; empty when the
    // counter would leave the positive 32-bit range.
    CString MakeUniqueName(const CString& baseName, CNameRegistry* pRegistry) const;
    // The format (one integer conversion) with n = 1, 2, ..., upper-cased, the first not taken
    // in itemContainers; in one shared text.
    const CString& MakeUniqueContainerName(LPCSTR lpszFormat);

    // The element of a live entry (found ignoring case) when it is in memory; never loads. Null and
    // 0x80050c92 otherwise.
    CModelObject* FindLoaded(int nKind, LPCSTR lpszName, CStatus& status) const;
    CModelObject* FindTitledDrawing(LPCSTR lpszName, CStatus& status) const {
        return FindLoaded(WD_KIND_TITLED_DRAWING, lpszName, status);
    }
    CModelObject* FindStringListItem(LPCSTR lpszName, CStatus& status) const {
        return FindLoaded(WD_KIND_STRING_LIST_ITEM, lpszName, status);
    }
    // The live entry of the kind's collection (found ignoring case; for kind 31 also by a member
    // name of its list), the status cleared; none: null and 0x80050c92.
    CNameRegistryEntry* FindLoadEntry(int nKind, LPCSTR lpszName, CStatus& status) const;
    // The element of a live entry (found ignoring case; for kind 31 also by a member name of its
    // list), loaded through the storage when it is not in memory; the entry then holds it. Null
    // with a status when it cannot be found or read.
    CModelObject* LoadElement(int nKind, LPCSTR lpszName, CStatus& status);
    CModelObject* LoadNamedList(LPCSTR lpszName, CStatus& status) {
        return LoadElement(WD_KIND_NAMED_LIST, lpszName, status);
    }
    CModelObject* LoadDrawing(LPCSTR lpszName, CStatus& status) {
        return LoadElement(WD_KIND_DRAWING33, lpszName, status);
    }
    CModelObject* LoadGraphicContainer(LPCSTR lpszName, CStatus& status) {
        return LoadElement(WD_KIND_GRAPHIC_CONTAINER, lpszName, status);
    }
    CModelObject* LoadKind36Element(LPCSTR lpszName, CStatus& status) {
        return LoadElement(WD_KIND_KIND36, lpszName, status);
    }
    CModelObject* LoadItemContainer(LPCSTR lpszName, CStatus& status) {
        return LoadElement(WD_KIND_ITEM_CONTAINER, lpszName, status);
    }
    // Whether the item container of a live entry (found ignoring case) holds items, without
    // reading it where that can be helped: one in memory counts its own, one still in the file is
    // answered by the storage from what it knows of the file, and only when the storage cannot
    // tell is it loaded. FALSE with the status when there is none or it does not load.
    BOOL ContainerHasItems(LPCSTR lpszName, CStatus& status);

    // One definition carried by an element record (kinds 2, 6, 24, 31 and the drawings; a kind-30
    // container as its copy cache keeps it): the document's copy cached under the record's name,
    // source and kind when there is one, else the object read, which the cache then keeps. Another
    // kind gives null with 0x80050cb2; a failed read null with its status.
    CModelObject* ReadDocumentObject(CFile* pStream, CStatus& status);

    // --- Trees and copies of other documents (named_list_tree.cpp, external_copy.cpp) ---
    void TouchNamedListTree(CStatus& status, CModelObject* pList);
    void UnloadNamedListTree(CStatus& status, CModelObject* pList);
    void RenameNamedListTree(CStatus& status, CModelObject* pList, const CString& newName);
    void DeleteNamedListTree(CStatus& status, CModelObject* pList);
    CModelObject* CopyNamedListTree(CModelObject* pSource, const CString& name, CStatus& status);
    // The definition list's drawings take the content of the copy's drawings at the same entry
    // and walk positions, in place, so that every instance bound to them shows the new content.
    // A copy of another shape (entries, drawings) is refused with 0x80050cae before anything
    // changes; a drawing that fails gives every drawing its old content back. With nFlag the
    // definition's tree is marked for the next save.
    void ReplaceListContents(CStatus& status, CModelObject* pDefinition, CModelObject* pCopy, int nFlag);

    // --- Copies of other documents' elements (external_copies.cpp) ---
    // The caches of copies taken from other documents: titled drawings (24), string-list items
    // (6), named lists (31), drawings (33, 34, 35, 64, 75, 76) and graphic containers (2, 30);
    // null for other kinds.
    CItemDirectory* GetCopyCache(int nKind) const;
    // The copy of a source element in hand, cached under (name, source path) and made on first
    // use; null on any failure (a wrong kind, a failed copy, a child that cannot be copied).
    // Copies made for children stay cached.
    CModelObject* ImportTitledDrawingCopy(CModelObject* pSource, const CString& sourcePath,
                                          const CString& name);
    CModelObject* ImportStringListItemCopy(CModelObject* pSource, const CString& sourcePath,
                                           const CString& name);
    CModelObject* ImportNamedListCopy(CModelObject* pSource, const CString& sourcePath, const CString& name);
    CModelObject* ImportDrawingCopy(CModelObject* pSource, const CString& sourcePath, const CString& name);
    CModelObject* ImportGraphicContainerCopy(CModelObject* pSource, const CString& sourcePath,
                                             const CString& name);
    // The import of a table element's definition by its kind (24, the drawings, else a graphic
    // container); null with 0x80050c92 when no copy can be had.
    CModelObject* ImportDefinitionCopy(CModelObject* pSource, const CString& sourcePath, const CString& name,
                                       CStatus& status);
    // The cached copy of the element of the document at the source path (resolved as
    // ResolveSourceDocumentPath says, then opened through the engine), made on first use.
    CModelObject* ResolveExternalTitledDrawing(const CString& sourcePath, const CString& name);
    CModelObject* ResolveExternalStringListItem(const CString& sourcePath, const CString& name);
    CModelObject* ResolveExternalNamedList(const CString& sourcePath, const CString& name);
    CModelObject* ResolveExternalDrawing(const CString& sourcePath, const CString& name, int nKind);
    CModelObject* ResolveExternalGraphicContainer(const CString& sourcePath, const CString& name, int nKind);
    // Whether the source element changed after the copy was cached. No cached entry: TRUE; a
    // source that cannot be opened or has no such element counts as current.
    BOOL IsExternalCopyStale(CModelObject* pCopy, CStatus& status);
    BOOL IsCachedCopyStale(int nKind, const CString& sourcePath, const CString& name, CStatus& status);
    // The modification stamp of the exact entry of that kind and name (for kind 31 also a member
    // name, answered with its list's stamp); 0x80050c92 and the time 0 when there is none.
    CTime GetElementModifiedTime(const CString& name, int nKind, CStatus& status) const;
    // The source path under which this very copy is cached (empty when it is not); a fixed text
    // for kinds without a cache. In one shared text.
    const CString& GetSourceDocumentName(const CString& name, CModelObject* pCopy);
    // Takes the copy out of its cache and deletes it; 0x80050cd6 for a copy without a source,
    // 0x80050c92 for one the cache does not hold. Kinds without a cache: nothing, status 0.
    void ForgetExternalCopy(CStatus& status, CModelObject* pCopy, CModelObject* pUser);
    // The source element changed: its cached copy is made again. With bWalk the design's item
    // containers move their references from the old copy to the new one (a failing container
    // undoes the refresh); the old copy stays alive until the document goes, since change
    // records and children's users may still point at it. No cached copy: 0x80050c92.
    void RefreshExternalCopy(CStatus& status, const CString& sourcePath, const CString& name,
                             CModelObject* pSource, BOOL bWalk);
    // Each element's copy refreshed from the element's own document (item containers and kind-36
    // elements passed over). Every element is tried; the first failure is the result.
    void RefreshExternalCopies(CStatus& status, const CPtrArray& elements);
    // Binds the instances of the old list copy to the named list of the source document, entry
    // by entry position and drawing by name (or else by extension), then takes the old copy out
    // of its cache (kept alive while change records may name it). The source document stays open:
    // the new instances point into its list. A failing page reverts every page's records.
    void RebindToNamedList(CStatus& status, CModelObject* pOldCopy, const CString& listName,
                           const CString& sourcePath, int nFlag);
    void RebindToSourceNamedList(CStatus& status, CModelObject* pOldCopy, CModelObject* pSourceList,
                                 int nFlag);
    // Reverts every page's open change records; the first failure gives 0x80050c83.
    void ProcessAllEditRecords(CStatus& status);

    // --- Document settings ---
    // Slots 1..8; another number: empty text (get) or nothing stored, 0x80050c92.
    CString GetTextSlot(int nSlot, CStatus& status) const;
    void SetTextSlot(CStatus& status, int nSlot, LPCSTR lpszText);
    // Slots 0..16: the slot takes AddFont of the font; another number: 0x80050c92.
    void SetFontSlot(CStatus& status, int nSlot, const LOGFONT& font);
    // The font-table index of a slot (0 for a bad slot number).
    int16_t GetFontSlot(int nSlot) const;
    void SetOptionA(CStatus& status, BOOL bValue);
    void SetOptionB(CStatus& status, BOOL bValue);
    BOOL GetOptionA() const { return m_bOptionA; }
    BOOL GetOptionB() const { return m_bOptionB; }

    // --- What the design file's header holds besides the settings (the storage's reader and
    // writer; no change notice) ---
    void SetCreatedTime(CTime time) { m_created = time; }
    // The save time: when the document's file was last written.
    void SetModifiedTime(CTime time) { m_modified = time; }
    int32_t GetNameCounter() const { return m_nGeneratedNameCounter; }
    void SetNameCounter(int32_t nCounter) { m_nGeneratedNameCounter = nCounter; }
    // The format version read from the document's file (0/0 for a new document); only kept.
    int16_t GetFormatVersionMajor() const { return m_nFormatMajor; }
    int16_t GetFormatVersionMinor() const { return m_nFormatMinor; }
    void SetFormatVersion(int16_t nMajor, int16_t nMinor) {
        m_nFormatMajor = nMajor;
        m_nFormatMinor = nMinor;
    }
    // Fonts 1 and up become the given records, in order; the default font stays at index 0.
    void SetFontTable(const std::vector<LOGFONT>& fonts);
    // The slot's font-table index as stored; a bad slot number is ignored.
    void SetFontSlotIndex(int nSlot, int16_t nIndex);
    // The name atoms become the texts, numbered in order; only before any element is read.
    void AssignAtoms(const CStringArray& names) { m_atoms.Assign(names); }
    // The named strings (member name -> the owner list's name, GetMemberNames): the name maps to
    // the text, a value it had before is replaced.
    void SetNamedString(LPCSTR lpszName, LPCSTR lpszText);

private:
    friend class CModelEngine; // keeps its key and use count here

    // The collection, the name and the entry of an element (null entry when absent).
    CNameRegistryEntry* EntryOf(CModelObject* pElement, CNameRegistry** ppRegistry, CString* pName) const;
    // The member names whose owner is the named list, in the member map's order.
    std::vector<CString> MembersOf(const CString& listName) const;
    CModelObject* CopyElementOfKind(CStatus& status, int nKind, CModelObject* pSource, const CString& name);
    CTime StampOf(CModelObject* pElement, bool bCreated, CStatus& status) const;
    // external_copies.cpp: a new copy of the source of a cached kind, its children imported (or
    // with bRefresh refreshed); the cache lookup and entry are the callers'.
    CModelObject* MakeExternalCopy(CModelObject* pSource, const CString& sourcePath, const CString& name,
                                   bool bRefresh, CStatus& status);
    // Refreshes a child's cached copy (none: nothing to do); false with the status on failure.
    bool RefreshOrImportChild(CStatus& status, CModelObject* pChild, const CString& sourcePath,
                              const CString& name);
    CModelObject* ImportOfKind(int nKind, CModelObject* pSource, const CString& sourcePath,
                               const CString& name);
    CModelObject* ResolveOfKind(int nKind, const CString& sourcePath, const CString& name);
    // The copy leaves its cache (it must be there); deleted, or with bRetire kept until the
    // document goes.
    void ForgetCopy(CStatus& status, CModelObject* pCopy, bool bRetire);
    void RetireCopy(CModelObject* pCopy);

    CModelEngine* m_pEngine;
    CString m_strPathName;
    CTime m_created;
    CTime m_modified;
    std::unique_ptr<CNameRegistry> m_pTitledDrawings;
    std::unique_ptr<CNameRegistry> m_pStringListItems;
    std::unique_ptr<CNameRegistry> m_pNamedLists;
    std::unique_ptr<CNameRegistry> m_pItemContainers;
    std::unique_ptr<CNameRegistry> m_pDrawings;
    std::unique_ptr<CNameRegistry> m_pGraphicContainers;
    std::unique_ptr<CNameRegistry> m_pKind36Elements;
    std::unique_ptr<CNameMap> m_pMemberNames; // member name -> owned CString: the owner list's name
    int32_t m_nGeneratedNameCounter = 0;
    CShortPtrArray m_fonts; // owned LOGFONT records; entry 0 the default font
    BOOL m_bModified = FALSE;
    BOOL m_bOptionA = FALSE;
    BOOL m_bOptionB = FALSE;
    int16_t m_fontSlots[WD_FONT_SLOTS] = {};
    int16_t m_nFormatMajor = 0;
    int16_t m_nFormatMinor = 0;
    CStringArray m_textSlots;
    PageRecord m_pageDefaults; // margins and the last display switch start at 0
    CNameAtomTable m_atoms;
    std::unique_ptr<CItemDirectory> m_copyCaches[5]; // in the order of GetCopyCache's comment
    // Copies replaced or forgotten while something may still point at them.
    std::vector<std::unique_ptr<CModelObject>> m_retiredCopies;
    std::unique_ptr<CDocumentStorageState> m_pStorageState;
    int m_nLoadPasses = 0;

    // The engine's bookkeeping: the key of the document in its map and the number of opens.
    CString m_strEngineKey;
    int m_nOpenCount = 0;
};
