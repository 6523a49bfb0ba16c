/*
 * Opens, creates, saves and closes documents, keeping the open ones in two maps, one for each
 * document class. The map key is the normalized path; the document stores it too, beside an open
 * count. Opening a file again returns the same object with the count raised, and closing destroys
 * the object when the count reaches zero. Map entry, stored key and document path have to change
 * together, as they do in SaveAsIn. Two further methods walk a whole document, to mark its
 * elements changed or to copy them into a new one.
 */
#include "dbcore/model_engine.h"

#include "dbcore/document/alt_format_document.h"
#include "dbcore/document/model_document.h"
#include "dbcore/document/name_registry.h"
#include "platform/afx/files/file.h"
#include "platform/win/kernel/path.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

CModelEngine* g_modelEngine = nullptr;

namespace {

// Generated paths of new documents: CreateDocument, CreateAltFormatDocument, CreateModelDocument.
const char s_szDocumentPathFormat[] = "Design%d.dsn";
const char s_szAltPathFormat[] = "Sheets%d.dsn";
const char s_szModelPathFormat[] = "Model%d.dsn";
// Documents under these prefixes live in memory only and are never saved.
const char s_szModelReservedPrefix[] = "mem:";
const char s_szAltReservedPrefix[] = "tmp:";

constexpr DWORD WD_E_ACCESS_DENIED = 0x80050c86; // the new file could not take the target's place

// Both prefixes are four characters long, which the length given here and in the save methods
// depends on. The comparison is case-sensitive.
bool HasReservedPrefix(LPCSTR lpszPath) {
    return std::strncmp(lpszPath, s_szModelReservedPrefix, 4) == 0 ||
           std::strncmp(lpszPath, s_szAltReservedPrefix, 4) == 0;
}

// An empty path counts as no file, without asking the file system.
bool FileExists(LPCSTR lpszPath) {
    CFileStatus status;
    return lpszPath[0] != 0 && CFile::GetStatus(lpszPath, status);
}

// The path that the document keeps for its file operations: absolute, case and links kept.
CString DocumentPath(LPCSTR lpszPath) {
    if (HasReservedPrefix(lpszPath))
        return CString(lpszPath);
    return CString(WdFullPath(lpszPath));
}

// realpath allocates its result with malloc, so it is freed here. An empty string means the path
// could not be resolved, usually because something in it does not exist.
std::string RealPath(const std::string& path) {
    char* p = ::realpath(path.c_str(), nullptr);
    if (p == nullptr)
        return std::string();
    std::string resolved(p);
    std::free(p);
    return resolved;
}

// The maps hold untyped pointers that were stored as CModelDocument*, so the cast must go back to
// exactly that type, for alt-format documents as well.
CModelDocument* MapDocument(const CNameMap& map, const CString& key) {
    void* pValue = nullptr;
    return map.Lookup(key, pValue) ? static_cast<CModelDocument*>(pValue) : nullptr;
}

} // namespace

// Resolves links so that different spellings of one file give one key; otherwise the same file
// could be opened as two documents. Paths with a reserved prefix name no file and are their own
// key.
CStatus NormalizeDocumentPath(LPCSTR lpszPath, CString& rNormalized) {
    if (HasReservedPrefix(lpszPath)) {
        rNormalized = lpszPath;
        return CStatus();
    }
    const std::string full = WdFullPath(lpszPath);
    std::string resolved = RealPath(full);
    if (resolved.empty()) {
        // A file that does not exist yet: its folder resolved, its own name as given.
        const size_t nSlash = full.find_last_of('/');
        // If "/work" is a link to "/data/w", the new file "/work/new.dsn" gets the key
        // "/data/w/new.dsn". A path that ends in a slash has no file name to append and is left
        // alone. For a file directly under the root, the folder "/" is dropped from the join to
        // avoid a double slash.
        if (nSlash != std::string::npos && nSlash + 1 < full.size()) {
            const std::string folder = RealPath(nSlash == 0 ? std::string("/") : full.substr(0, nSlash));
            if (!folder.empty())
                resolved = (folder == "/" ? std::string() : folder) + "/" + full.substr(nSlash + 1);
        }
    }
    // When the folder cannot be resolved either, the unresolved full path is the key.
    rNormalized = resolved.empty() ? CString(full.c_str()) : CString(resolved.c_str());
    return CStatus();
}

namespace {
CDocumentStorage* s_pDefaultStorage = nullptr;
} // namespace

// The constructor copies this pointer, so a change reaches only engines created afterwards.
void CModelEngine::SetDefaultStorage(CDocumentStorage* pStorage) {
    s_pDefaultStorage = pStorage;
}

CDocumentStorage* CModelEngine::GetDefaultStorage() {
    return s_pDefaultStorage;
}

CModelEngine::CModelEngine()
    : m_atoms(101, 5), m_pAltDocuments(std::make_unique<CNameMap>(10)),
      m_pModelDocuments(std::make_unique<CNameMap>(10)), m_pStorage(s_pDefaultStorage) {
    // The engine created last is the global one.
    g_modelEngine = this;
}

CModelEngine::~CModelEngine() {
    // The documents are deleted whatever their open counts say, so no pointer obtained from this
    // engine may be used after it.
    for (CNameMap* pMap : {m_pModelDocuments.get(), m_pAltDocuments.get()})
        DeleteNameMapValues<CModelDocument>(*pMap);
    m_pModelDocuments.reset();
    m_pAltDocuments.reset();
    // A later engine may have taken over the global pointer, which then has to stay.
    if (g_modelEngine == this)
        g_modelEngine = nullptr;
}

// Registers a document that has just been opened or created: from here on the map owns it, and the
// caller's open is the first one counted. The stored key is what a later close or save under
// another path uses to find the entry.
void CModelEngine::Enter(CNameMap& map, CModelDocument* pDocument, const CString& key) {
    map.SetAt(key, pDocument);
    pDocument->m_strEngineKey = key;
    pDocument->m_nOpenCount = 1;
}

namespace {
// The message of a design header refused by the storage (0x80050c94).
constexpr WORD kRefusedHeaderId = 0x0c94;
} // namespace

CModelDocument* CModelEngine::OpenDocument(LPCSTR lpszPath, CStatus& status) {
    status.Clear();
    CString key;
    NormalizeDocumentPath(lpszPath, key);
    // Both maps are searched, because the class of the file is not known until it has been read.
    for (CNameMap* pMap : {m_pModelDocuments.get(), m_pAltDocuments.get()}) {
        if (CModelDocument* pOpen = MapDocument(*pMap, key)) {
            ++pOpen->m_nOpenCount;
            return pOpen;
        }
    }
    const CString path = DocumentPath(lpszPath);
    auto pDocument = std::make_unique<CModelDocument>(this, path);
    // The class is found by trying: first as a model document, then as an alt-format one. A status
    // that is positive but no failure is passed on to the caller.
    const CStatus modelStatus = pDocument->Open();
    if (modelStatus >= 0) {
        status = modelStatus;
        Enter(*m_pModelDocuments, pDocument.get(), key);
        return pDocument.release();
    }
    // The failed attempt is destroyed before the same file is opened as the other class.
    pDocument.reset();
    auto pAlt = std::make_unique<CAltFormatDocument>(this, path);
    status = pAlt->Open();
    if (status >= 0) {
        Enter(*m_pAltDocuments, pAlt.get(), key);
        return pAlt.release();
    }
    // A file that carries the design header but was refused (a bad signature or a newer
    // version) says so; any other failure is a file of neither class.
    status = modelStatus.GetMessageId() == kRefusedHeaderId ? modelStatus : CStatus(WD_E_NOT_FOUND);
    return nullptr;
}

// Searches and fills the alt-format map alone, which is why the cast below holds. A file that is
// open as a model document is not found here.
CAltFormatDocument* CModelEngine::OpenAltFormatDocument(LPCSTR lpszPath, CStatus& status) {
    status.Clear();
    CString key;
    NormalizeDocumentPath(lpszPath, key);
    if (CModelDocument* pOpen = MapDocument(*m_pAltDocuments, key)) {
        ++pOpen->m_nOpenCount;
        return static_cast<CAltFormatDocument*>(pOpen);
    }
    auto pAlt = std::make_unique<CAltFormatDocument>(this, DocumentPath(lpszPath));
    status = pAlt->Open();
    if (status < 0)
        return nullptr;
    Enter(*m_pAltDocuments, pAlt.get(), key);
    return pAlt.release();
}

// Tries numbers from 1 until neither a file nor an open document of the map has the name. With
// "Design1.dsn" on disk and "Design2.dsn" open but not yet saved, the result is Design3.dsn as a
// full path, relative names being taken from the current directory.
CString CModelEngine::MakeUniqueDocumentPath(LPCSTR lpszFormat, const CNameMap& map) const {
    for (int32_t n = 1; n > 0; ++n) {
        char szCandidate[128];
        std::snprintf(szCandidate, sizeof szCandidate, lpszFormat, n);
        if (!FileExists(szCandidate)) {
            CString key;
            NormalizeDocumentPath(szCandidate, key);
            if (MapDocument(map, key) == nullptr)
                return DocumentPath(szCandidate);
        }
        // Leaves before ++n could overflow, which is undefined for a signed integer; the caller
        // then gets an empty path.
        if (n == INT32_MAX)
            break;
    }
    return CString();
}

// Yields two forms of the path: path for the document's file operations, key for the map. An empty
// lpszPath asks for a generated name. Nothing is reserved here, so the caller has to enter its
// document under the key before another one is created.
BOOL CModelEngine::ClaimNewDocumentPath(LPCSTR lpszPath, LPCSTR lpszFormat, const CNameMap& map, DWORD noPath,
                                        DWORD exists, CString& path, CString& key, CStatus& status) const {
    if (lpszPath[0] == 0) {
        path = MakeUniqueDocumentPath(lpszFormat, map);
        if (path.IsEmpty()) {
            status = noPath;
            return FALSE;
        }
    } else {
        if (FileExists(lpszPath)) {
            status = exists;
            return FALSE;
        }
        path = DocumentPath(lpszPath);
    }
    NormalizeDocumentPath(path, key);
    // A document that is open but not yet saved has no file, so the file test alone would miss it.
    if (MapDocument(map, key) != nullptr) {
        status = exists;
        return FALSE;
    }
    return TRUE;
}

CAltFormatDocument* CModelEngine::CreateDocument(CStatus& status, LPCSTR lpszPath, LPCSTR lpszContainerName,
                                                 int nContainerKind) {
    status.Clear();
    if (std::strlen(lpszContainerName) > static_cast<size_t>(WD_MAX_ELEMENT_NAME)) {
        status = WD_E_NAME_TOO_LONG;
        return nullptr;
    }
    CString path, key;
    if (!ClaimNewDocumentPath(lpszPath, s_szDocumentPathFormat, *m_pAltDocuments, WD_E_NO_DOCUMENT_PATH,
                              WD_E_DOCUMENT_EXISTS_ALT, path, key, status))
        return nullptr;
    // A document whose main item could not be made is not handed out.
    auto pDocument = std::make_unique<CAltFormatDocument>(this, path);
    // Until the main item exists the document belongs to the unique_ptr alone, so a failure
    // destroys it without a map entry to undo.
    pDocument->CreateMainItem(lpszContainerName, nContainerKind, status);
    if (status.IsFailure())
        return nullptr;
    Enter(*m_pAltDocuments, pDocument.get(), key);
    return pDocument.release();
}

CAltFormatDocument* CModelEngine::CreateAltFormatDocument(LPCSTR lpszPath, CStatus& status) {
    status.Clear();
    CString path, key;
    if (!ClaimNewDocumentPath(lpszPath, s_szAltPathFormat, *m_pAltDocuments, WD_E_DOCUMENT_EXISTS_ALT,
                              WD_E_DOCUMENT_EXISTS_ALT, path, key, status))
        return nullptr;
    auto* pDocument = new CAltFormatDocument(this, path);
    Enter(*m_pAltDocuments, pDocument, key);
    return pDocument;
}

CModelDocument* CModelEngine::CreateModelDocument(LPCSTR lpszPath, CStatus& status) {
    status.Clear();
    CString path, key;
    if (!ClaimNewDocumentPath(lpszPath, s_szModelPathFormat, *m_pModelDocuments, WD_E_NO_DOCUMENT_PATH,
                              WD_E_DOCUMENT_EXISTS, path, key, status))
        return nullptr;
    auto* pDocument = new CModelDocument(this, path);
    Enter(*m_pModelDocuments, pDocument, key);
    return pDocument;
}

CStatus CModelEngine::SaveDocument(CModelDocument* pDocument) {
    CStatus status;
    // Each class refuses only its own reserved prefix: "tmp:" for alt-format documents, "mem:" for
    // the others.
    if (pDocument->GetKind(status) == WD_KIND_ALT_DOCUMENT)
        return SaveAltFormatDocument(pDocument);
    if (std::strncmp(pDocument->GetPathName(), s_szModelReservedPrefix, 4) == 0)
        return CStatus(WD_E_RESERVED_PATH);
    return pDocument->Save();
}

CStatus CModelEngine::SaveAltFormatDocument(CModelDocument* pDocument) {
    if (std::strncmp(pDocument->GetPathName(), s_szAltReservedPrefix, 4) == 0)
        return CStatus(WD_E_RESERVED_PATH);
    return pDocument->Save();
}

// Found by the address alone: a document closed already is gone, and nothing of it may be read.
CNameMap* CModelEngine::MapOf(CModelDocument* pDocument) const {
    for (CNameMap* pMap : {m_pModelDocuments.get(), m_pAltDocuments.get()})
        for (const auto& entry : pMap->Entries<void>())
            if (entry.pValue == pDocument)
                return pMap;
    return nullptr;
}

// Both forms work on the map that holds the document, whatever its class: OpenDocument hands out
// documents of either.
CStatus CModelEngine::SaveDocumentAs(CModelDocument* pDocument, LPCSTR lpszPath, BOOL bOverwrite) {
    return SaveAsIn(pDocument, lpszPath, bOverwrite, false);
}

CStatus CModelEngine::SaveAltFormatDocumentAs(CModelDocument* pDocument, LPCSTR lpszPath, BOOL bOverwrite) {
    return SaveAsIn(pDocument, lpszPath, bOverwrite, true);
}

// The target is never deleted up front: with the document's own path that would destroy the
// source of elements not yet loaded, and a failed write would leave nothing at the path. The
// document is written to a new file beside the target, which replaces the target (an atomic
// rename) only once it is complete.
CStatus CModelEngine::SaveAsIn(CModelDocument* pDocument, LPCSTR lpszPath, BOOL bOverwrite, bool bAlt) {
    CString key;
    NormalizeDocumentPath(lpszPath, key);
    // Saving to the document's own file is a plain save and needs no overwrite permission.
    // Comparing keys also catches the same file reached through a link or another spelling.
    if (key == pDocument->m_strEngineKey)
        return bAlt ? SaveAltFormatDocument(pDocument) : SaveDocument(pDocument);
    // A target that is open as another document is refused even with bOverwrite, since two
    // documents would otherwise share one key.
    if (MapDocument(*m_pModelDocuments, key) != nullptr || MapDocument(*m_pAltDocuments, key) != nullptr)
        return CStatus(WD_E_DOCUMENT_EXISTS);
    if (FileExists(lpszPath) && !bOverwrite)
        return CStatus(WD_E_DOCUMENT_EXISTS);

    const CString target = DocumentPath(lpszPath);
    const CString oldPath = pDocument->GetPathName();
    CString temporary;
    // For "/w/a.dsn" in process 1234 the first try is "/w/a.dsn.~1234-0", then "-1" and so on
    // until the name is free. The process number keeps two programs saving to the same target
    // apart.
    for (int n = 0; temporary.IsEmpty() || FileExists(temporary); ++n)
        temporary.Format("%s.~%d-%d", target.GetString(), static_cast<int>(::getpid()), n);
    CStatus status = pDocument->SaveAs(temporary);
    if (status >= 0 && std::rename(WdToPosixPath(temporary).c_str(), WdToPosixPath(target).c_str()) != 0)
        status = WD_E_ACCESS_DENIED;
    // On failure the partial file is removed and the old path restored. The map entry has not been
    // touched yet, so the document stays registered as it was.
    if (status < 0) {
        std::remove(WdToPosixPath(temporary).c_str());
        pDocument->SetPathName(oldPath);
        return status;
    }
    pDocument->SetPathName(target);
    // The entry is removed under the old key before the stored key is replaced; the other way
    // round it could no longer be found.
    if (CNameMap* pMap = MapOf(pDocument)) {
        pMap->RemoveKey(pDocument->m_strEngineKey);
        pMap->SetAt(key, pDocument);
        pDocument->m_strEngineKey = key;
    }
    return CStatus();
}

CStatus CModelEngine::CloseDocument(CModelDocument* pDocument) {
    return CloseIn(pDocument);
}

CStatus CModelEngine::CloseAltDocument(CModelDocument* pDocument) {
    return CloseIn(pDocument);
}

// A document that no map holds is not the engine's to destroy.
CStatus CModelEngine::CloseIn(CModelDocument* pDocument) {
    // The maps are asked before the document is touched, as its open count may be read only if it
    // still exists.
    CNameMap* pMap = MapOf(pDocument);
    if (pMap == nullptr)
        return CStatus(WD_E_NOT_FOUND);
    // A document opened twice has the count 2: the first close leaves it open with 1, the second
    // destroys it.
    if (--pDocument->m_nOpenCount > 0)
        return CStatus();
    // The key is a member of the document, so the entry has to be removed before the delete.
    pMap->RemoveKey(pDocument->m_strEngineKey);
    delete pDocument;
    return CStatus();
}

namespace {

// The names of a collection's live entries, in map order.
std::vector<CString> LiveNames(const CNameRegistry* pRegistry) {
    std::vector<CString> names;
    POSITION pos = pRegistry->GetStartPosition();
    CStatus status;
    while (CNameRegistryEntry* pEntry = pRegistry->IterNext(pos, status))
        if (!pEntry->deleted)
            names.push_back(pEntry->name);
    return names;
}

// Only failures are recorded, and a later one does not replace an earlier one.
void KeepFirstFailure(CStatus& first, const CStatus& status) {
    if (status < 0 && first >= 0)
        first = status;
}

} // namespace

// Carries on past elements that fail, so one bad element does not keep the rest from being marked,
// and returns the first failure met.
CStatus CModelEngine::MarkAllChanged(CModelDocument* pDocument) {
    CStatus first;
    CStatus status;
    CModelDocument::CLoadPass pass(*pDocument);
    auto markAll = [&](int nKind, bool bItems) {
        for (const CString& name : LiveNames(pDocument->GetCollection(nKind))) {
            CModelObject* pElement = pDocument->LoadElement(nKind, name, status);
            if (pElement == nullptr) {
                // A null element with a status that is no failure still counts as one and is
                // reported as not found.
                KeepFirstFailure(first, status < 0 ? status : CStatus(WD_E_NOT_FOUND));
                continue;
            }
            if (bItems && pElement->Kind() == WD_KIND_ITEM_CONTAINER) {
                // The items are marked first, then the container itself is touched below, even if
                // marking the items failed.
                pElement->MarkItemsChanged(status);
                KeepFirstFailure(first, status);
            }
            // A named list is written with the string-list items and titled drawings it names.
            if (nKind == WD_KIND_NAMED_LIST)
                pDocument->TouchNamedListTree(status, pElement);
            else
                pDocument->TouchElement(status, pElement);
            KeepFirstFailure(first, status);
        }
    };
    markAll(WD_KIND_NAMED_LIST, false);
    markAll(WD_KIND_DRAWING33, false); // one collection holds every drawing kind
    markAll(WD_KIND_ITEM_CONTAINER, true);
    markAll(WD_KIND_GRAPHIC_CONTAINER, false);
    return first;
}

CStatus CModelEngine::CopyToNewDocument(CModelDocument* pSource, LPCSTR lpszPath) {
    CStatus status;
    CModelDocument* pNew = CreateModelDocument(lpszPath, status);
    if (pNew == nullptr)
        return status;
    CStatus ignored;
    // A font index is valid only in its own document, so each slot is followed to the font itself
    // and that is set in the new document. Every slot of the source must therefore name an
    // existing font.
    for (int nSlot = 0; nSlot < WD_FONT_SLOTS; ++nSlot)
        pNew->SetFontSlot(ignored, nSlot, *pSource->GetFont(pSource->GetFontSlot(nSlot)));
    pNew->SetOptionB(ignored, pSource->GetOptionB());
    pNew->SetOptionA(ignored, pSource->GetOptionA());

    // Elements that others refer to come first: titled drawings and string-list items before the
    // named lists that name them, and titled drawings before the item containers.
    static const int s_order[] = {WD_KIND_TITLED_DRAWING, WD_KIND_STRING_LIST_ITEM,
                                  WD_KIND_NAMED_LIST,     WD_KIND_DRAWING33,
                                  WD_KIND_ITEM_CONTAINER, WD_KIND_GRAPHIC_CONTAINER};
    {
        // One pass over the source, whose file is let go before the copy is saved.
        CModelDocument::CLoadPass pass(*pSource);
        for (int nKind : s_order) {
            for (const CString& name : LiveNames(pSource->GetCollection(nKind))) {
                CModelObject* pElement = pSource->LoadElement(nKind, name, status);
                // Unlike MarkAllChanged, the copy stops at the first element that cannot be loaded
                // or copied, and nothing is saved.
                if (pElement == nullptr)
                    return status < 0 ? status : CStatus(WD_E_NOT_FOUND);
                const CString elementName = pElement->GetName(ignored);
                CModelObject* pCopy = nullptr;
                switch (nKind) {
                case WD_KIND_TITLED_DRAWING:
                    pCopy = pNew->CopyTitledDrawing(status, pElement, elementName);
                    break;
                case WD_KIND_STRING_LIST_ITEM:
                    pCopy = pNew->CopyStringListItem(status, pElement, elementName);
                    break;
                case WD_KIND_NAMED_LIST:
                    pCopy = pNew->CopyNamedList(status, pElement, elementName);
                    break;
                case WD_KIND_DRAWING33:
                    pCopy = pNew->CopyDrawing(pElement, elementName, status);
                    break;
                case WD_KIND_ITEM_CONTAINER:
                    // Item containers are copied under their registry name, the other kinds under
                    // the name the element itself reports.
                    pCopy = pNew->CopyItemContainer(status, pElement, name);
                    break;
                default:
                    pCopy = pNew->CopyGraphicContainer(status, pElement, elementName);
                    break;
                }
                if (pCopy == nullptr)
                    return status < 0 ? status : CStatus(WD_E_GENERAL);
                pNew->TouchElement(ignored, pCopy);
            }
        }
    }
    return SaveDocument(pNew);
}

BOOL CModelEngine::DocumentFileExists(CModelDocument* pDocument, CStatus& status) const {
    status.Clear();
    // Asks the disk, so a new document that has not been saved yet gives FALSE.
    return FileExists(pDocument->GetPathName());
}

const CString* CModelEngine::InternName(LPCSTR lpszText, CStatus& status) {
    status.Clear();
    return m_atoms.Intern(lpszText);
}

const CString* CModelEngine::GetAtomName(int nIndex, CStatus& status) const {
    return m_atoms.GetAt(nIndex, status);
}

int CModelEngine::FindNameAtom(LPCSTR lpszText, CStatus& status) const {
    return m_atoms.Find(lpszText, status);
}

// Kind 2 walks the alt-format documents, any other kind the model documents. The start position is
// taken from m_map, so that member has to be declared before m_pos.
COpenDocumentIter::COpenDocumentIter(CModelEngine* pEngine, int nKind)
    : CDbIterator(nKind, pEngine),
      m_map(nKind == 2 ? pEngine->GetAltDocuments() : pEngine->GetModelDocuments()),
      m_pos(m_map.GetStartPosition()) {}

CModelObject* COpenDocumentIter::Next(CStatus& status) {
    // The cast names the type under which the maps store their values; the conversion to the base
    // class follows from it.
    return static_cast<CModelDocument*>(NextNameMapValue(m_map, m_pos, status));
}
