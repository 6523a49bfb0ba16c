/*
 * Brings elements of other documents into a design as copies. FindExternalCopy looks first in the
 * design's cache for the kind; on a miss it resolves the stored path, opens the source through the
 * engine, loads the element, copies it, files the copy in the cache and closes the source again.
 * The library folder list is shared by all designs of the process, so it must be set before a path
 * that depends on it is resolved.
 */
#include "dbcore/external_copy.h"

#include "dbcore/item_directory.h"
#include "dbcore/model_document.h"
#include "dbcore/model_engine.h"
#include "dbcore/string_list_item.h"

#include <sys/stat.h>

#include <memory>

namespace {

CStringArray& LibraryFolders() {
    static CStringArray s_folders;
    return s_folders;
}

// stat follows links, so a link to a regular file passes, while a folder, a device or a missing
// path does not.
bool IsRegularFile(const CString& path) {
    struct stat st {};
    return ::stat(path.GetString(), &st) == 0 && S_ISREG(st.st_mode);
}

// The slash stays on the result: "a/b.dsn" gives "a/". A bare file name gives "./", the current
// directory.
CString FolderOf(const CString& path) {
    const int nSlash = path.ReverseFind('/');
    return nSlash >= 0 ? path.Left(nSlash + 1) : CString("./");
}

CString Joined(const CString& folder, const CString& relative) {
    if (folder.IsEmpty() || folder[folder.GetLength() - 1] == '/')
        return folder + relative;
    return folder + "/" + relative;
}

// The cache index of a kind: titled drawings, string-list items, named lists, drawings, graphic
// containers.
int CacheIndex(int nKind) {
    // The number indexes m_copyCaches, and the six drawing kinds share one cache. A kind that
    // gives -1 has no cache, so FindExternalCopy refuses it.
    switch (nKind) {
    case WD_KIND_TITLED_DRAWING:
        return 0;
    case WD_KIND_STRING_LIST_ITEM:
        return 1;
    case WD_KIND_NAMED_LIST:
        return 2;
    case WD_KIND_DRAWING33:
    case WD_KIND_DRAWING34:
    case WD_KIND_DRAWING35:
    case WD_KIND_DRAWING64:
    case WD_KIND_DRAWING75:
    case WD_KIND_DRAWING76:
        return 3;
    case WD_KIND_GRAPHIC_CONTAINER:
    case 30:
        return 4;
    default:
        return -1;
    }
}

// A new object of the source's kind owned by the document, made a copy of the source.
CModelObject* MakeCopy(CModelDocument* pDocument, CModelObject* pSource, const CString& name,
                       const CString& sourcePath, CStatus& status) {
    const int nKind = pSource->Kind();
    std::unique_ptr<CModelObject> pCopy;
    if (nKind == WD_KIND_STRING_LIST_ITEM) {
        auto pItem = std::make_unique<CStringListItem>(pDocument, name);
        const auto* pFrom = static_cast<CStringListItem*>(pSource);
        // Its names are drawings of the source document.
        pItem->SetSourceDocument(sourcePath);
        pItem->SetDrawingNames(pFrom->GetDrawingNames());
        pCopy = std::move(pItem);
    } else {
        // Kind 30 is made by the factory of kind 2, though args.nKind still carries 30.
        const CreateElementFn pfnCreate = CKindTable::Get(nKind == 30 ? 2 : nKind).pfnCreate;
        if (pfnCreate == nullptr) {
            status = WD_E_KIND_NOT_HANDLED;
            return nullptr;
        }
        CElementArgs args;
        args.pDocument = pDocument;
        args.nKind = nKind;
        args.strName = name;
        pCopy.reset(pfnCreate(args));
        if (pCopy == nullptr) {
            status = WD_E_OUT_OF_MEMORY;
            return nullptr;
        }
    }
    // If the copy fails, pCopy still owns the half-filled object and destroys it on return.
    pCopy->CopyFrom(status, pSource);
    if (status < 0)
        return nullptr;
    return pCopy.release();
}

} // namespace

void SetSourceLibraryFolders(const CStringArray& folders) {
    LibraryFolders().Copy(folders);
}

CStatus ResolveSourceDocumentPath(const CModelDocument& design, const CString& storedPath,
                                  CString& rResolved) {
    rResolved.Empty();
    CString path = storedPath;
    path.Replace('\\', '/');
    if (path.IsEmpty())
        return CStatus(WD_E_SOURCE_NOT_FOUND);
    // "C:\lib\a.dsn" arrives here as "C:/lib/a.dsn" and becomes "a.dsn"; "C:a.dsn" has no slash
    // and loses just its first two characters.
    if (path.GetLength() >= 2 && path[1] == ':') {
        // A drive-prefixed path of the system the design came from: its file name is searched.
        const int nSlash = path.ReverseFind('/');
        path = path.Mid(nSlash >= 0 ? nSlash + 1 : 2);
    }
    // An absolute path is taken as it stands or refused; the folders are not searched for it.
    if (path[0] == '/') {
        if (!IsRegularFile(path))
            return CStatus(WD_E_SOURCE_NOT_FOUND);
        rResolved = path;
        return CStatus();
    }
    CString designPath = design.GetPathName();
    designPath.Replace('\\', '/');
    CStringArray candidates;
    // The first regular file wins, so a file beside the design hides one of the same name in a
    // library folder.
    candidates.Add(Joined(FolderOf(designPath), path));
    for (int i = 0; i < LibraryFolders().GetSize(); ++i)
        candidates.Add(Joined(LibraryFolders()[i], path));
    for (int i = 0; i < candidates.GetSize(); ++i) {
        if (IsRegularFile(candidates[i])) {
            rResolved = candidates[i];
            return CStatus();
        }
    }
    return CStatus(WD_E_SOURCE_NOT_FOUND);
}

CItemDirectory* CModelDocument::GetCopyCache(int nKind) const {
    const int nIndex = CacheIndex(nKind);
    return nIndex >= 0 ? m_copyCaches[nIndex].get() : nullptr;
}

CModelObject* CModelDocument::FindExternalCopy(int nKind, const CString& name, const CString& sourcePath,
                                               CStatus& status) {
    status.Clear();
    CItemDirectory* pCache = GetCopyCache(nKind);
    if (pCache == nullptr) {
        status = WD_E_KIND_NOT_HANDLED;
        return nullptr;
    }
    // The lookup reports into its own status, so a miss does not reach the caller as a failure.
    CStatus s;
    if (CModelObject* pCopy = pCache->Lookup(name, sourcePath, nKind, s))
        return pCopy;
    CString resolved;
    status = ResolveSourceDocumentPath(*this, sourcePath, resolved);
    if (status < 0)
        return nullptr;
    if (m_pEngine == nullptr) {
        status = WD_E_NOT_AVAILABLE;
        return nullptr;
    }
    CModelDocument* pSource = m_pEngine->OpenDocument(resolved, status);
    if (pSource == nullptr)
        return nullptr;
    CModelObject* pCopy = nullptr;
    if (CModelObject* pElement = pSource->LoadElement(nKind, name, status))
        pCopy = MakeCopy(this, pElement, name, sourcePath, status);
    // The key is the path as stored in the design, not the resolved one, to match the lookup
    // above.
    if (pCopy != nullptr)
        pCache->Add(status, name, sourcePath, pCopy);
    // Closing may destroy the source with its elements, so it has to come after the copying. Its
    // status is dropped to leave the result of the copy in place.
    CStatus closeStatus = pSource->Kind() == WD_KIND_ALT_DOCUMENT ? m_pEngine->CloseAltDocument(pSource)
                                                                  : m_pEngine->CloseDocument(pSource);
    (void)closeStatus;
    return pCopy;
}
