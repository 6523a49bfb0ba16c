/*
 * Keeps a set of named drawing pages as streams of a compound file and reads each one only when it
 * is asked for. Two structures describe the pages: m_items holds an entry per name with the loaded
 * page and its flags, and m_order holds the names in page order. An edit sets an entry's changed
 * flag, CommitItem touches it, and SaveToStorage writes just the touched pages and removes the
 * streams of deleted ones. LoadFromStorage fills names and order only; LoadItem and ReadPage fetch
 * contents later from the document's own file. Code that inserts, renames or deletes a page must
 * keep m_items and m_order in step.
 */
#include "storage/stored_item_container.h"

#include "dbcore/document/external_copy.h"
#include "dbcore/document/model_document.h"
#include "dbcore/objects/base_load_undo.h"
#include "dbcore/record_io.h"
#include "foundation/buffered_file.h"
#include "platform/afx/files/mem_file.h"
#include "storage/container_layout.h"
#include "storage/design_file_layout.h"
#include "storage/storage_refs.h"
#include "storage/stream_io.h"

#include <climits>
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

using namespace wd_storage;

extern "C" {
int wd_item_container_kind = 1; // keeps this unit's registrar in every program (CMakeLists.txt)
}

namespace {

const CKindTableRegistrar s_registrar(WD_KIND_ITEM_CONTAINER, 0, nullptr,
                                      CStoredItemContainer::CreateElement);

CStatus StorageStatus(HRESULT hr) {
    CStatus status;
    status.FromStorageError(hr);
    return status;
}

CStatus FileStatus(const CFileException& e) {
    CStatus status;
    status.FromFileException(e);
    return status;
}

// The entry's page; the registry does not own it.
CDrawingPage* PageOf(const CNameRegistryEntry* pEntry) {
    // An entry whose page has not been loaded holds null, and the cast keeps it null.
    return static_cast<CDrawingPage*>(pEntry->object);
}

// A page name read from the header stream: uint16 length, its bytes and a zero byte.
CString ReadHeaderName(CFile* pStream) {
    const uint16_t nLength = wd_record::ReadU16(pStream);
    // The length is checked against the stream before the buffer is allocated. The sum is made in
    // int, so a length of 65535 gives 65536 and does not wrap to 0.
    wd_record::CheckCount(pStream, nLength + 1, 1);
    std::string bytes(nLength + 1u, '\0');
    wd_record::ReadExact(pStream, bytes.data(), nLength + 1u);
    // The first zero byte must be the closing one. For a length of 2 the bytes 'A', 'b', 0 pass,
    // while 'A', 0, 0 are refused: the CString made below would stop at the earlier zero and hold
    // a shorter name than was stored.
    if (bytes[nLength] != '\0' || bytes.find('\0') != nLength)
        wd_record::ThrowBadRecord();
    bytes.resize(nLength);
    return CString(bytes.c_str());
}

void WriteHeaderName(CFile* pStream, const CString& name) {
    wd_record::WriteU16(pStream, static_cast<uint16_t>(name.GetLength()));
    // One byte more than the length, so that the string's own terminator becomes the zero byte
    // ReadHeaderName expects.
    pStream->Write(name.GetString(), static_cast<UINT>(name.GetLength()) + 1);
}

} // namespace

CStoredItemContainer::CStoredItemContainer(CModelDocument* pDocument, const CString& name, int nKind)
    : CNamedDocItem(pDocument, name, nKind) {}

CStoredItemContainer::CStoredItemContainer(CModelDocument* pDocument, int nKind)
    : CNamedDocItem(pDocument, nKind) {}

CStoredItemContainer::~CStoredItemContainer() {
    POSITION pos = m_items.GetStartPosition();
    CStatus s;
    // The pages are collected first and deleted afterwards, so that the registry is not walked
    // while its objects are going away.
    std::vector<CModelObject*> pages;
    while (CModelObject* pPage = m_items.NextObject(pos, s))
        pages.push_back(pPage);
    for (CModelObject* pPage : pages)
        delete pPage;
}

CModelObject* CStoredItemContainer::CreateElement(const CElementArgs& args) {
    return new CStoredItemContainer(args.pDocument, args.strName);
}

int CStoredItemContainer::GetKind(CStatus& status) const {
    status.Clear();
    return WD_KIND_ITEM_CONTAINER;
}

// Every kind but WD_KIND_ITEM_CONTAINER maps to the kind-36 storage, so a further derived kind
// would need a case here.
const char* CStoredItemContainer::ParentStorageName() const {
    return Kind() == WD_KIND_ITEM_CONTAINER ? wd_design_file::kItemContainerStorage
                                            : wd_design_file::kKind36Storage;
}

void CStoredItemContainer::NotifyChanged(CStatus& status) {
    CNamedDocItem::NotifyChanged(status);
    // A change makes the index of a plain item container out of date; the next BuildWordIndex then
    // builds it again.
    if (Kind() == WD_KIND_ITEM_CONTAINER)
        m_nIndexBuilt = 0;
    status.Clear();
}

void CStoredItemContainer::BuildWordIndex(CStatus& status, BOOL bReleaseOld) {
    status.Clear();
    // Repeated calls cost nothing until NotifyChanged or RevertItem resets the flag.
    if (m_nIndexBuilt != 0)
        return;
    m_index.Build(status);
    // The flag is still 0 here, so a failed build is tried again at the next call.
    if (status.IsFailure())
        return;
    m_nIndexBuilt = 1;
    if (bReleaseOld)
        ClearIndex(status);
}

void CStoredItemContainer::ClearIndex(CStatus& status) {
    m_index.ReleaseOld(status);
}

// --- Queries ---

int CStoredItemContainer::FindInOrder(const CString& name) const {
    // Compares exactly, letter case included, and gives a zero-based index.
    for (int i = 0; i < m_order.GetSize(); ++i)
        if (m_order[i].Compare(name) == 0)
            return i;
    return -1;
}

// Finds the entry by the page's current name, so the page's name and its registry key must change
// together, as RenameItem sees to.
CNameRegistryEntry* CStoredItemContainer::EntryOfPage(const CDrawingPage* pPage) const {
    return pPage != nullptr ? m_items.Lookup(pPage->GetPageName()) : nullptr;
}

int CStoredItemContainer::IndexOfItemName(const CString& name, CStatus& status) const {
    status.Clear();
    const int nIndex = FindInOrder(name);
    if (nIndex < 0) {
        status = WD_E_NOT_FOUND;
        return 0;
    }
    // One-based, with 0 left for a name not found: in the order A, B the name B gives 2. LoadItem
    // and GetStoredItemName count from zero, so B is 1 there.
    return nIndex + 1;
}

BOOL CStoredItemContainer::HasItem(const CString& name, CStatus& status) const {
    CStatus s;
    // The same look-up by which InsertItem and RenameItem decide that a name is taken.
    const BOOL bFound = m_items.Find(name, s, TRUE) != nullptr;
    status.Clear();
    return bFound;
}

// Walks the registry, not the page order, and passes over deleted entries. The pointer leads into
// the entry itself, so it is good only while that entry exists.
const CString* CStoredItemContainer::NextItemName(POSITION& rPosition, CStatus& status) const {
    while (CNameRegistryEntry* pEntry = m_items.IterNext(rPosition, status)) {
        if (!pEntry->deleted) {
            status.Clear();
            return &pEntry->name;
        }
    }
    status = WD_E_END_OF_ITERATION;
    return nullptr;
}

// Tells of edits, not of commits: a page can be changed without being due for writing. Saving the
// page or reverting it clears the flag.
BOOL CStoredItemContainer::IsItemChanged(CDrawingPage* pPage, CStatus& status) const {
    status.Clear();
    const CNameRegistryEntry* pEntry = EntryOfPage(pPage);
    return pEntry != nullptr && pEntry->changed;
}

// SaveToStorage sets the flag once the page is written. RenameItem carries it over to the new
// entry, so after a rename it can be set before a stream of the new name exists.
BOOL CStoredItemContainer::IsItemStored(CDrawingPage* pPage, CStatus& status) const {
    status.Clear();
    const CNameRegistryEntry* pEntry = EntryOfPage(pPage);
    return pEntry != nullptr && pEntry->stored;
}

BOOL CStoredItemContainer::IsNameStored(const CString& name, CStatus& status) const {
    status.Clear();
    const CNameRegistryEntry* pEntry = m_items.Lookup(name);
    return pEntry != nullptr && pEntry->stored;
}

BOOL CStoredItemContainer::HasChangedItems(CStatus& status) const {
    status.Clear();
    return m_items.AnyFlagged();
}

// Counts the page order, so pages inserted since the last save are included and deleted ones are
// not.
int CStoredItemContainer::GetStoredItemCount(CStatus& status) const {
    status.Clear();
    return m_order.GetSize();
}

CString CStoredItemContainer::GetStoredItemName(int nIndex, CStatus& status) const {
    if (nIndex < 0 || nIndex >= m_order.GetSize()) {
        status = WD_E_NOT_FOUND;
        return CString();
    }
    status.Clear();
    return m_order[nIndex];
}

CModelObject* CStoredItemContainer::FindStoredItem(const CString& name, CStatus& status) {
    return FindItem(name, status);
}

CModelObject* CStoredItemContainer::LoadStoredItem(int nIndex, CStatus& status) {
    return LoadItem(nIndex, status);
}

// --- Loading pages ---

CDrawingPage* CStoredItemContainer::LoadItem(int nIndex, CStatus& status) {
    if (nIndex < 0 || nIndex >= m_order.GetSize()) {
        status = WD_E_NOT_FOUND;
        return nullptr;
    }
    const CString name = m_order[nIndex];
    CNameRegistryEntry* pEntry = m_items.Find(name, status);
    if (pEntry == nullptr) {
        status = WD_E_NOT_FOUND;
        return nullptr;
    }
    // A loaded page is handed out again, so repeated calls give the same object and edits made to
    // it are kept.
    if (pEntry->object != nullptr) {
        status.Clear();
        return PageOf(pEntry);
    }
    // A failed read leaves the entry's object null, and the next call tries the file again.
    CDrawingPage* pPage = ReadPage(name, status);
    if (pPage != nullptr)
        pEntry->object = pPage;
    return pPage;
}

CDrawingPage* CStoredItemContainer::ReadPage(const CString& name, CStatus& status) {
    // Owned here until the read succeeds, so each early return destroys the half-made page.
    auto pPage = std::make_unique<CDrawingPage>(this, name);
    CModelDocument* pDocument = GetOwnerDoc();
    if (pDocument == nullptr) {
        status = WD_E_NOT_AVAILABLE;
        return nullptr;
    }
    // Locals are destroyed in reverse order, so the innermost storage is released first and the
    // root last.
    CRef<IStorage> root, parent, container, items;
    HRESULT hr = OpenDesignFileForLoad(*pDocument, root);
    if (SUCCEEDED(hr))
        hr = OpenSubStorage(root.Get(), ParentStorageName(), STGM_READ | STGM_SHARE_EXCLUSIVE, parent);
    if (SUCCEEDED(hr)) {
        // After a rename the file still has the container under its old name until the next save,
        // and m_storageName holds that name. It is empty when the two agree.
        const CString& stored = m_storageName.IsEmpty() ? Name() : m_storageName;
        hr = OpenSubStorage(parent.Get(), wd_design_file::EscapeElementName(stored),
                            STGM_READ | STGM_SHARE_EXCLUSIVE, container);
    }
    if (SUCCEEDED(hr))
        hr = OpenSubStorage(container.Get(), kItemStorageName, STGM_READ | STGM_SHARE_EXCLUSIVE, items);
    if (FAILED(hr)) {
        status = StorageStatus(hr);
        return nullptr;
    }
    // The page's change notices are held while it is read: a page that cannot be read changes
    // nothing (no flag, no modified document, the net index built without it stays current).
    const bool bOuterReading = std::exchange(m_bReadingPage, true);
    // The outer values are kept and put back afterwards, so that a read nested in another read of
    // this container neither ends the outer hold nor loses its notice.
    const bool bOuterNoticed = std::exchange(m_bReadNoticed, false);
    status = ReadStream(items.Get(), wd_design_file::EscapeElementName(name), [&](CFile* pFile) {
        CStatus loaded;
        pPage->Load(loaded, pFile);
        return loaded;
    });
    const bool bNoticed = std::exchange(m_bReadNoticed, bOuterNoticed);
    // Put back before the held notice is passed on below; otherwise NotifyPageChanged would just
    // note it again.
    m_bReadingPage = bOuterReading;
    if (status.IsFailure())
        return nullptr;
    // The entry's name is the page's, whatever name its record carries.
    pPage->SetPageName(name);
    // The read succeeded and the page reported a change during it, so the change is now announced
    // under the entry's name.
    if (bNoticed) {
        CStatus s;
        NotifyPageChanged(s, name);
    }
    return pPage.release();
}

// Goes by the page order, from which DeleteItem takes the name at once, so a deleted page is not
// found even though its entry remains until the save.
CDrawingPage* CStoredItemContainer::FindItem(const CString& name, CStatus& status) {
    const int nIndex = FindInOrder(name);
    if (nIndex < 0) {
        status = WD_E_NOT_FOUND;
        return nullptr;
    }
    return LoadItem(nIndex, status);
}

CModelObject* CStoredItemContainer::FindCopyOf(int32_t nElementId) {
    CStatus status;
    return FindCopyOf(nElementId, status);
}

// Searches in page order and loads pages as it goes, so a look-up that finds nothing may read the
// whole container from the file. A page that cannot be loaded is passed over.
CModelObject* CStoredItemContainer::FindCopyOf(int32_t nElementId, CStatus& status) {
    for (int i = 0; i < m_order.GetSize(); ++i) {
        CStatus s;
        CDrawingPage* pPage = LoadItem(i, s);
        if (pPage == nullptr)
            continue;
        if (CModelObject* pFound = pPage->FindInstanceById(nElementId, s)) {
            status.Clear();
            return pFound;
        }
    }
    status = WD_E_NOT_FOUND;
    return nullptr;
}

// --- Page names and the order ---

CString CStoredItemContainer::MakeUniqueName() const {
    const CPageNameFormat& format = GeneratedPageNameFormat();
    CStatus s;
    // One more candidate than there are entries always reaches a free name, unless the names
    // grow past the limit first.
    for (int n = 1; n <= m_items.GetCount() + 1; ++n) {
        // With three entries n runs from 1 to 4: three names can block at most three candidates.
        const CString candidate = format.Format(n);
        if (candidate.GetLength() > WD_MAX_ELEMENT_NAME)
            break;
        // A deleted page keeps its name until the next save, and holds it in any letter case.
        if (m_items.Find(candidate, s, TRUE) == nullptr && m_items.Accepts(candidate))
            return candidate;
    }
    // Empty tells that no name could be generated; InsertItem answers it with
    // WD_E_PAGE_NAME_TAKEN.
    return CString();
}

// An empty rName is replaced by a generated name, which the caller gets back through the
// reference. The checks all come before the first change, so a refused page leaves the registry
// and the order as they were.
CDrawingPage* CStoredItemContainer::InsertItem(CStatus& status, CString& rName, int nPosition) {
    if (rName.GetLength() > WD_MAX_ELEMENT_NAME) {
        status = WD_E_NAME_TOO_LONG;
        return nullptr;
    }
    CStatus s;
    if (rName.IsEmpty()) {
        rName = MakeUniqueName();
        if (rName.IsEmpty()) {
            status = WD_E_PAGE_NAME_TAKEN;
            return nullptr;
        }
    } else if (m_items.Find(rName, s, TRUE) != nullptr) {
        status = WD_E_PAGE_NAME_TAKEN;
        return nullptr;
    }
    status = CModelDocument::CheckElementName(WD_KIND_PAGE, rName);
    if (status.IsFailure())
        return nullptr;
    // A position outside the order means the end: with three pages both -1 and 7 become 3.
    if (nPosition < 0 || nPosition > m_order.GetSize())
        nPosition = m_order.GetSize();
    auto pPage = std::make_unique<CDrawingPage>(this, rName);
    // A deleted entry spelled in other letter case would make the registry refuse the name: the
    // page is refused before anything changes, so that no name stands in the order without an
    // entry.
    if (RegisterPage(rName, pPage.get(), s) == nullptr) {
        status = WD_E_PAGE_NAME_TAKEN;
        return nullptr;
    }
    m_order.InsertAt(nPosition, rName);
    NotifyChanged(s);
    status.Clear();
    // The registry entry points at the page now, and the container's destructor deletes it.
    return pPage.release();
}

// Makes a second entry under the new name and marks the old one deleted. The next save then
// destroys the old stream and writes the page to a new one.
void CStoredItemContainer::RenameItem(CStatus& status, CDrawingPage* pPage, const CString& newName) {
    const CString oldName = pPage->GetPageName();
    status.Clear();
    // The same name is a success that changes nothing.
    if (oldName.Compare(newName) == 0)
        return;
    status = CModelDocument::CheckElementName(WD_KIND_PAGE, newName);
    if (status.IsFailure())
        return;
    CStatus s;
    if (m_items.Find(newName, s, TRUE) != nullptr) {
        status = WD_E_PAGE_NAME_TAKEN;
        return;
    }
    CNameRegistryEntry* pOld = m_items.Lookup(oldName);
    // Lookup can also give an entry already marked deleted, which has no page to rename.
    if (pOld == nullptr || pOld->deleted) {
        status = WD_E_NOT_FOUND;
        return;
    }
    CNameRegistryEntry* pNew = RegisterPage(newName, pPage, s);
    if (pNew == nullptr) {
        status = WD_E_PAGE_NAME_TAKEN;
        return;
    }
    NotifyChanged(s);
    pNew->changed = 1;
    pNew->stored = pOld->stored;
    // Touched, because the file has no stream of the new name yet and only touched pages are
    // written.
    pNew->touched = 1;
    pNew->deleted = 0;
    // The old entry stays until the save, which needs its name to destroy the old stream.
    pOld->MarkDeleted();
    // The name is replaced in its place, so the page keeps its number.
    for (int i = 0; i < m_order.GetSize(); ++i)
        if (m_order[i].Compare(oldName) == 0)
            m_order.SetAt(i, newName);
    pPage->SetPageName(newName);
    TouchInDocument();
}

void CStoredItemContainer::DeleteItem(CStatus& status, CDrawingPage* pPage) {
    // A copy of the name, since the page is deleted before the function ends.
    const CString name = pPage->GetPageName();
    const int nIndex = FindInOrder(name);
    if (nIndex < 0) {
        status = WD_E_NOT_FOUND;
        return;
    }
    m_order.RemoveAt(nIndex);
    CNameRegistryEntry* pEntry = m_items.Find(name, status);
    if (pEntry == nullptr)
        return;
    // The caller's page pointer must not be used after this. The entry itself stays, marked
    // deleted, so that the next save knows which stream to destroy.
    delete pEntry->object;
    pEntry->MarkDeleted();
    CStatus s;
    NotifyChanged(s);
    // The stream goes and the order is written at the next save of the document.
    TouchInDocument();
    status.Clear();
}

// Gives up uncommitted edits by throwing the loaded page away. A stored page keeps its entry and
// its place, and the next LoadItem reads it from the file; a page that was never stored vanishes
// from both the registry and the order.
void CStoredItemContainer::RevertItem(CStatus& status, CDrawingPage* pPage) {
    const CString name = pPage->GetPageName();
    CStatus s;
    CNameRegistryEntry* pEntry = m_items.Find(name, s);
    // Once touched, the page is due for the next save and can no longer be reverted.
    if (pEntry != nullptr && pEntry->touched) {
        status = WD_E_UNSAVED_CHANGES;
        return;
    }
    if (pEntry != nullptr) {
        // The page is deleted below, so the entry must not keep pointing at it; null also makes
        // LoadItem read it again.
        pEntry->object = nullptr;
        pEntry->changed = 0;
    }
    if (pEntry == nullptr || !pEntry->stored) {
        if (pEntry != nullptr)
            m_items.Remove(s, name);
        const int nIndex = FindInOrder(name);
        if (nIndex >= 0)
            m_order.RemoveAt(nIndex);
    }
    delete pPage;
    // The index may have been built from the edits just dropped. The flag is reset directly and
    // not through NotifyChanged, because a revert is no change to announce.
    m_nIndexBuilt = 0;
    ClearIndex(status);
    status.Clear();
}

// Makes an edit due for saving: SaveToStorage writes touched pages and leaves those that are
// merely changed. The document is told too, so that the container is marked as changed there.
void CStoredItemContainer::CommitItem(CStatus& status, CDrawingPage* pPage) {
    CStatus s;
    m_items.Touch(s, pPage->GetPageName());
    TouchInDocument();
    status.Clear();
}

CNameRegistryEntry* CStoredItemContainer::RegisterPage(const CString& name, CDrawingPage* pPage,
                                                       CStatus& status) {
    const CNameRegistryEntry* pOld = m_items.Lookup(name);
    // Worked out before Add, which may take the deleted entry into use again and so lose its
    // flags. Say stored page P is deleted and a new P inserted before a save: no entry marked
    // deleted remains to have the old stream destroyed, so its name goes into m_staleStreams for
    // SaveToStorage to deal with.
    const bool bStale = pOld != nullptr && pOld->deleted && pOld->stored;
    CNameRegistryEntry* pEntry = m_items.Add(name, pPage, status);
    if (pEntry != nullptr && bStale)
        m_staleStreams.Add(name);
    return pEntry;
}

// The document tracks plain item containers and kind-36 containers through separate calls. A
// container without a document has nobody to tell.
void CStoredItemContainer::TouchInDocument() {
    CModelDocument* pDocument = GetOwnerDoc();
    if (pDocument == nullptr)
        return;
    CStatus s;
    if (Kind() == WD_KIND_ITEM_CONTAINER)
        pDocument->MarkContainerChanged(s, this);
    else
        pDocument->TouchKind36Element(s, this);
}

// The unnamed last argument is ignored; the page goes to the end whatever it says. In the order A,
// B, C moving A gives B, C, A.
void CStoredItemContainer::MoveItemToEnd(CStatus& status, CDrawingPage* pPage, int) {
    // Pages of another container are refused, since their names mean nothing in this order. The
    // cast makes both sides pointers to the same base class.
    if (pPage->GetOwner() != static_cast<CPageOwner*>(this)) {
        status = WD_E_GENERAL;
        return;
    }
    const CString name = pPage->GetPageName();
    const int nIndex = FindInOrder(name);
    if (nIndex >= 0)
        m_order.RemoveAt(nIndex);
    m_order.Add(name);
    CStatus s;
    NotifyChanged(s);
    status.Clear();
}

// Flags the page without committing it; a save writes it only after CommitItem.
void CStoredItemContainer::MarkItemChanged(CStatus& status, CDrawingPage* pPage) {
    NotifyPageChanged(status, pPage->GetPageName());
}

void CStoredItemContainer::MarkItemsChanged(CStatus& result) {
    result.Clear();
    for (int i = 0; i < m_order.GetSize(); ++i) {
        CStatus s;
        // The page must be in memory, because a save writes a touched entry from its loaded page.
        CDrawingPage* pPage = LoadItem(i, s);
        if (pPage == nullptr)
            return;
        CommitItem(s, pPage);
    }
}

void CStoredItemContainer::OnCollectionRename(CStatus& result, const CString& oldName) {
    result.Clear();
    if (Kind() != WD_KIND_ITEM_CONTAINER)
        return;
    // Only the first old name is kept: after A to B to C without a save the file still has A, and
    // that is where ReadPage must look.
    if (m_storageName.IsEmpty())
        m_storageName = oldName;
    // The next save uses a storage of the new name, which starts without any page streams, so the
    // pages are loaded from the old storage and committed now.
    MarkItemsChanged(result);
}

// --- CPageOwner ---

CModelDocument* CStoredItemContainer::GetOwnerDocument(CStatus& status) {
    status.Clear();
    return GetOwnerDoc();
}

void CStoredItemContainer::NotifyPageChanged(CStatus& status, const CString& pageName) {
    // ReadPage is loading a page: the notice is only remembered, and ReadPage passes it on if the
    // read succeeds.
    if (m_bReadingPage) {
        m_bReadNoticed = true;
        status.Clear();
        return;
    }
    CStatus s;
    m_items.SetFlag(s, pageName);
    NotifyChanged(s);
    status.Clear();
}

BOOL CStoredItemContainer::IsPageModified(const CString& pageName) const {
    const CNameRegistryEntry* pEntry = m_items.Lookup(pageName);
    return pEntry != nullptr && pEntry->changed;
}

int CStoredItemContainer::GetPageNumber(const CString& pageName, CStatus& status) const {
    // One-based, and 0 with WD_E_NOT_FOUND for a name not in the order.
    return IndexOfItemName(pageName, status);
}

// --- Storage form ---

void CStoredItemContainer::SaveToStorage(CStatus& status, IStorage* pParent) {
    // Saves under the current name, not m_storageName; a container renamed since its last save is
    // therefore created anew when no storage has that name.
    const CString escaped = wd_design_file::EscapeElementName(Name());
    CRef<IStorage> container;
    HRESULT hr = OpenSubStorage(pParent, escaped, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, container);
    // The first save of this name. The item storage is made here as well, because the open further
    // down expects it to exist.
    if (hr == STG_E_FILENOTFOUND) {
        const DWORD grfCreate = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
        hr = CreateSubStorage(pParent, escaped, grfCreate, container);
        CRef<IStorage> items;
        if (SUCCEEDED(hr))
            hr = CreateSubStorage(container.Get(), kItemStorageName, grfCreate, items);
        if (SUCCEEDED(hr))
            hr = items->Commit(STGC_OVERWRITE | STGC_ONLYIFCURRENT);
        // The inner storage is committed and released first, so that the commit of the container
        // takes it in.
        items.Reset();
        if (SUCCEEDED(hr))
            hr = container->Commit(STGC_OVERWRITE | STGC_ONLYIFCURRENT);
    }
    if (FAILED(hr)) {
        status = StorageStatus(hr);
        return;
    }

    CBufferedFile header;
    CFileException error;
    if (!header.OpenEx(container.Get(), kContainerHeaderName,
                       STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, &error)) {
        status = FileStatus(error);
        return;
    }
    // The header is the base record, an int32 counter, a uint16 count and the page names in order.
    // LoadFromStorage reads the same sequence, so the two must change together.
    CNamedDocItem::Save(status, &header);
    if (status.IsFailure()) {
        header.Abort();
        return;
    }
    status = wd_record::RunGuarded([&] {
        // The count is stored in 16 bits, so 65535 names are the most; one more would be written
        // as 0.
        if (m_order.GetSize() > UINT16_MAX)
            return CStatus(WD_E_COUNT_TOO_LARGE);
        wd_record::WriteI32(&header, m_nIdCounter);
        wd_record::WriteU16(&header, static_cast<uint16_t>(m_order.GetSize()));
        for (int i = 0; i < m_order.GetSize(); ++i)
            WriteHeaderName(&header, m_order[i]);
        // Closed inside the guard, because writing out what is still buffered can fail as well.
        header.Close();
        return CStatus();
    });
    if (status.IsFailure()) {
        header.Abort();
        return;
    }

    CRef<IStorage> items;
    hr = OpenSubStorage(container.Get(), kItemStorageName, STGM_READWRITE | STGM_SHARE_EXCLUSIVE, items);
    if (FAILED(hr)) {
        status = StorageStatus(hr);
        return;
    }
    // Before any page is written: a stale stream may carry the name of a page committed since.
    for (int i = 0; i < m_staleStreams.GetSize(); ++i) {
        hr = DestroyElementNamed(items.Get(), wd_design_file::EscapeElementName(m_staleStreams[i]));
        // A stream that is not there is already in the wanted state; other errors end the save.
        if (FAILED(hr) && hr != STG_E_FILENOTFOUND) {
            status = StorageStatus(hr);
            return;
        }
    }
    // Names to take out of the registry after the walk, since removing entries during it would
    // disturb the iteration.
    std::vector<CString> dropped;
    POSITION pos = m_items.GetStartPosition();
    CStatus s;
    while (CNameRegistryEntry* pEntry = m_items.IterNext(pos, s)) {
        // Tested before touched, so that a page committed and then deleted is not written.
        if (pEntry->deleted) {
            delete pEntry->object;
            pEntry->object = nullptr;
            pEntry->changed = 0;
            dropped.push_back(pEntry->name);
            // A page deleted before it was ever saved has no stream, so a stream not found is
            // accepted here too.
            hr = DestroyElementNamed(items.Get(), wd_design_file::EscapeElementName(pEntry->name));
            if (FAILED(hr) && hr != STG_E_FILENOTFOUND) {
                status = StorageStatus(hr);
                return;
            }
            continue;
        }
        if (pEntry->touched) {
            // STGM_CREATE replaces an existing stream of this name, so the page is written whole
            // and nothing of its former contents remains.
            CBufferedFile stream;
            if (!stream.OpenEx(items.Get(), wd_design_file::EscapeElementName(pEntry->name),
                               STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, &error)) {
                status = FileStatus(error);
                return;
            }
            status = wd_record::RunGuarded([&] {
                CStatus saved;
                PageOf(pEntry)->Save(saved, &stream);
                // The stream is closed normally only after a good save; a failed one is abandoned.
                if (saved.IsFailure())
                    stream.Abort();
                else
                    stream.Close();
                return saved;
            });
            if (status.IsFailure())
                return;
            pEntry->changed = pEntry->touched = pEntry->deleted = 0;
            pEntry->stored = 1;
        } else if (pEntry->changed) {
            // Changed but not committed: unwritten, and the container stays marked.
            NotifyChanged(s);
        }
    }
    for (const CString& name : dropped)
        m_items.Remove(s, name);
    items.Reset();
    // Changes below the container reach its parent only with this commit.
    hr = container->Commit(STGC_OVERWRITE | STGC_ONLYIFCURRENT);
    if (FAILED(hr)) {
        status = StorageStatus(hr);
        return;
    }
    // Both are cleared only after the commit succeeded. The file now has the container under its
    // current name, and an earlier failure leaves the old name and the stale list for the next
    // try.
    m_storageName.Empty();
    m_staleStreams.RemoveAll();
    status.Clear();
}

// Reads the names of the page streams and the header, but no page contents; those come later
// through LoadItem.
void CStoredItemContainer::LoadFromStorage(CStatus& status, IStorage* pParent) {
    CRef<IStorage> container, items;
    HRESULT hr = OpenSubStorage(pParent, wd_design_file::EscapeElementName(Name()),
                                STGM_READ | STGM_SHARE_EXCLUSIVE, container);
    if (SUCCEEDED(hr))
        hr = OpenSubStorage(container.Get(), kItemStorageName, STGM_READ | STGM_SHARE_EXCLUSIVE, items);
    CRef<IEnumSTATSTG> elements;
    if (SUCCEEDED(hr))
        hr = items->EnumElements(0, nullptr, 0, elements.Out());
    if (FAILED(hr)) {
        status = StorageStatus(hr);
        return;
    }
    // Everything is read before anything is taken: a malformed container leaves this one as it
    // was.
    struct StoredPage {
        CString name;
        FILETIME created;
        FILETIME modified;
    };
    std::vector<StoredPage> stored;
    STATSTG stat{};
    ULONG nFetched = 0;
    while (elements->Next(1, &stat, &nFetched) == S_OK && nFetched == 1) {
        CString name;
        const bool bNamed = ElementNameToText(stat.pwcsName, name);
        // The enumerator allocates each name and the caller must free it. That happens before the
        // test below, so the early return leaks nothing.
        CoTaskMemFree(stat.pwcsName);
        // An item storage may hold nothing but streams with readable names; one other element
        // refuses the whole container.
        if (!bNamed || stat.type != STGTY_STREAM) {
            status = WD_E_BAD_RECORD;
            return;
        }
        stored.push_back({name, stat.ctime, stat.mtime});
    }
    elements.Reset();
    items.Reset();

    const CString oldName = Name();
    // Reading the header overwrites the base part of this object. The undo and the saved name let
    // takeBack restore it when a later part of the header turns out bad.
    CBaseLoadUndo undo(this);
    auto takeBack = [&] {
        undo.Undo();
        SetNameField(oldName);
    };
    // The counter and the order are read into locals and taken over only when the whole header was
    // good.
    int32_t nIdCounter = 0;
    std::vector<CString> order;
    status = ReadStream(container.Get(), kContainerHeaderName, [&](CFile* pHeader) {
        CStatus read;
        CNamedDocItem::Load(read, pHeader);
        if (read.IsFailure())
            return read;
        // The header of another container is not this one's.
        if (!oldName.IsEmpty() && Name().Compare(oldName) != 0)
            return CStatus(WD_E_BAD_RECORD);
        nIdCounter = wd_record::ReadI32(pHeader);
        const uint16_t nCount = wd_record::ReadU16(pHeader);
        // A name takes at least 3 bytes, two for its length and one for the closing zero, so a
        // count of 1000 needs 3000 bytes. This is checked before room is reserved for that many
        // names.
        wd_record::CheckCount(pHeader, nCount, 3);
        order.reserve(nCount);
        for (uint16_t i = 0; i < nCount; ++i)
            order.push_back(ReadHeaderName(pHeader));
        return CStatus();
    });
    if (status.IsFailure()) {
        takeBack();
        return;
    }
    // Only what is still empty is filled: the container keeps pages it holds already.
    for (const StoredPage& page : stored)
        m_items.AddFromStorage(page.name, page.created, page.modified, status);
    // One look-up per name, not a walk of the order: containers may hold thousands of pages.
    std::unordered_set<std::string> inOrder;
    inOrder.reserve(static_cast<size_t>(m_order.GetSize()) + order.size());
    // Starts with the names already in the order, so that loading into a container that has pages
    // does not list them twice.
    for (int i = 0; i < m_order.GetSize(); ++i)
        inOrder.emplace(m_order[i].GetString());
    CStatus s;
    // Takes a name only if it has an entry and is not listed yet. For an empty container, a header
    // with A, B, A and streams A and C give the order A: B has no stream, the second A is a
    // repeat, and C keeps its entry but gets no place in the order.
    for (const CString& name : order)
        if (m_items.Find(name, s) != nullptr && inOrder.emplace(name.GetString()).second)
            m_order.Add(name);
    m_nIdCounter = nIdCounter;
    status.Clear();
}

// --- What the document's copies of other documents need of the containers ---

namespace {

// A null pointer or an object of another class fails the cast and is passed over with a clear
// status.
void TouchItem(CStatus& result, CModelObject* pContainer, CModelObject* pItem) {
    auto* p = dynamic_cast<CStoredItemContainer*>(pContainer);
    auto* pPage = dynamic_cast<CDrawingPage*>(pItem);
    result.Clear();
    if (p != nullptr && pPage != nullptr)
        p->CommitItem(result, pPage);
}

// Forwards to the container's ReplaceReferences; as in TouchItem, an object that is no stored item
// container is left alone.
void RebindReferences(CStatus& result, CModelObject* pContainer, CModelObject* pOldCopy,
                      CModelObject* pNewCopy) {
    result.Clear();
    if (auto* p = dynamic_cast<CStoredItemContainer*>(pContainer))
        p->ReplaceReferences(result, pOldCopy, pNewCopy);
}

// The initialiser runs during static initialisation and exists for its side effect: it installs
// the two functions above, through which code that knows only CModelObject can reach the
// containers.
const bool s_bServicesInstalled = [] {
    CDesignPageServices services;
    services.pfnTouchItem = &TouchItem;
    services.pfnRebindReferences = &RebindReferences;
    InstallDesignPageServices(services);
    return true;
}();

} // namespace
