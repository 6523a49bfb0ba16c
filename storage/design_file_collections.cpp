// Writing the collections into the file being built: what the registry entries ask for and
// nothing else. A touched entry's element is written and the entry becomes stored with fresh
// times; a deleted entry's element leaves the file (its entry leaves the registry once the save
// is through); an entry only changed stays as it is and keeps the document modified.
#include "dbcore/document/alt_format_document.h"
#include "dbcore/document/item_directory.h"
#include "dbcore/document/model_document.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "foundation/app_exception.h"
#include "storage/design_file_layout.h"
#include "storage/design_file_storage.h"
#include "storage/storage_refs.h"
#include "storage/stream_io.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace wd_record;
using namespace wd_storage;
using namespace wd_design_file;

namespace {

constexpr DWORD kStorageMode = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;

// How the elements of a collection with a storage are kept there.
enum class CForm {
    ItemContainers, // kind 8 a stream, kind 9 a sub-storage
    Kind36,         // sub-storages
    NamedLists,     // the named-list stream
    Streams,        // one stream each, and a kind list
};

void WriteCount(CFile* pStream, size_t nCount) {
    if (nCount > static_cast<size_t>(INT16_MAX))
        throw new CStatusException(CStatus(WD_E_COUNT_TOO_LARGE));
    WriteI16(pStream, static_cast<int16_t>(nCount));
}

// Writing an entry: its element is in the file as it is now.
void MarkWritten(CNameRegistryEntry* pEntry) {
    pEntry->modified = CurrentFileTime();
    pEntry->changed = 0;
    pEntry->touched = 0;
    pEntry->stored = 1;
}

CStatus SaveOnto(CModelObject* pObject, CFile* pStream) {
    CStatus status;
    pObject->Save(status, pStream);
    return status;
}

// The distinct string-list items the list's entries name, by item name; the first entry naming
// an item wins, an entry whose item is not found adds nothing.
std::map<std::string, CStringListItem*> ListItems(CNamedList* pList) {
    std::map<std::string, CStringListItem*> items;
    CStatus status;
    for (int i = 0; i < pList->GetCount(status); ++i) {
        CListEntry* pEntry = pList->GetItem(i, status);
        CStringListItem* pItem = pEntry != nullptr ? pEntry->GetTarget(status) : nullptr;
        if (pItem != nullptr)
            items.emplace(pItem->GetName(status).GetString(), pItem);
    }
    return items;
}

// Whether a titled drawing that the list reaches is touched: the list is written with it.
bool ReachesTouchedDrawing(CModelDocument& document, CNamedList* pList) {
    CStatus status;
    const int nEntries = pList->GetCount(status);
    const int nWalked = pList->HasUniformNames(status) ? std::min(nEntries, 1) : nEntries;
    for (int i = 0; i < nWalked; ++i) {
        CListEntry* pEntry = pList->GetItem(i, status);
        CStringListItem* pItem = pEntry != nullptr ? pEntry->GetTarget(status) : nullptr;
        if (pItem == nullptr)
            continue;
        for (CModelObject* pDrawing : pItem->WalkDrawings()) {
            const CNameRegistryEntry* pDrawingEntry =
                document.GetTitledDrawings()->Lookup(pDrawing->GetName(status));
            if (pDrawingEntry != nullptr && pDrawingEntry->touched)
                return true;
        }
    }
    return false;
}

// The named-list stream: int16 S, S groups {item record, int16 N, N titled-drawing records},
// the list's record. Every record written marks its entry written.
CStatus WriteNamedListStream(CModelDocument& document, IStorage* pStorage, CNamedList* pList,
                             const CString& elementName) {
    return WriteStream(pStorage, elementName, [&](CFile* pStream) {
        CStatus status;
        const std::map<std::string, CStringListItem*> items = ListItems(pList);
        WriteCount(pStream, items.size());
        for (const auto& [name, pItem] : items) {
            status = SaveOnto(pItem, pStream);
            if (status.IsFailure())
                return status;
            const std::vector<CModelObject*> drawings = pItem->WalkDrawings();
            WriteCount(pStream, drawings.size());
            for (CModelObject* pDrawing : drawings) {
                status = SaveOnto(pDrawing, pStream);
                if (status.IsFailure())
                    return status;
                CStatus ignored;
                if (CNameRegistryEntry* pEntry =
                        document.GetTitledDrawings()->Lookup(pDrawing->GetName(ignored)))
                    MarkWritten(pEntry);
            }
            if (CNameRegistryEntry* pEntry = document.GetStringListItems()->Lookup(name.c_str()))
                MarkWritten(pEntry);
        }
        return SaveOnto(pList, pStream);
    });
}

// The kind list of a drawing or graphic-container storage: every stored entry's name and kind.
CStatus WriteKindList(IStorage* pStorage, const std::vector<const CNameRegistryEntry*>& entries) {
    return WriteStream(pStorage, kKindListStream, [&](CFile* pStream) {
        for (const CNameRegistryEntry* pEntry : entries) {
            WriteU16(pStream, static_cast<uint16_t>(pEntry->name.GetLength()));
            pStream->Write(pEntry->name.GetString(), static_cast<UINT>(pEntry->name.GetLength()) + 1);
            WriteI16(pStream, pEntry->kind);
        }
        return CStatus();
    });
}

} // namespace

void CDesignFileStorage::SaveCollections(CModelDocument& document, CStatus& status, IStorage* pRoot) {
    status = RunCatching([&] { return SaveCollectionsIn(document, pRoot); });
}

CStatus CDesignFileStorage::SaveCollectionsIn(CModelDocument& document, IStorage* pRoot) {
    document.SetModifiedFlag(FALSE);
    struct Collection {
        CNameRegistry* pRegistry;
        const char* pszStorage;
        CForm form;
    };
    const Collection withStorage[3] = {
        {document.GetItemContainers(), kItemContainerStorage, CForm::ItemContainers},
        {document.GetKind36Elements(), kKind36Storage, CForm::Kind36},
        {document.GetNamedLists(), kNamedListStorage, CForm::NamedLists},
    };
    for (const Collection& collection : withStorage) {
        CStatus status = SaveCollection(document, pRoot, collection.pRegistry, collection.pszStorage,
                                        static_cast<int>(collection.form));
        if (status.IsFailure())
            return status;
    }
    // String-list items and titled drawings live in the named-list streams: their deleted entries
    // only leave the registries.
    for (CNameRegistry* pRegistry : {document.GetStringListItems(), document.GetTitledDrawings()}) {
        POSITION pos = pRegistry->GetStartPosition();
        CStatus status;
        while (CNameRegistryEntry* pEntry = pRegistry->IterNext(pos, status)) {
            if (!pEntry->deleted)
                continue;
            pEntry->changed = 0;
            pEntry->stored = 0;
            m_pendingRemovals.emplace_back(pRegistry, pEntry->name);
        }
    }
    const Collection streams[2] = {
        {document.GetDrawings(), kDrawingStorage, CForm::Streams},
        {document.GetGraphicContainers(), kGraphicContainerStorage, CForm::Streams},
    };
    for (const Collection& collection : streams) {
        CStatus status = SaveCollection(document, pRoot, collection.pRegistry, collection.pszStorage,
                                        static_cast<int>(collection.form));
        if (status.IsFailure())
            return status;
    }
    CStatus status = WriteStream(pRoot, kItemDirectoryStream, [&](CFile* pStream) {
        CStatus result;
        for (int nKind : kItemDirectoryKinds) {
            document.GetCopyCache(nKind)->Save(result, pStream);
            if (result.IsFailure())
                break;
        }
        return result;
    });
    if (status.IsFailure())
        return status;
    WriteNameRegistries(document, status, pRoot);
    return status;
}

CStatus CDesignFileStorage::SaveCollection(CModelDocument& document, IStorage* pRoot,
                                           CNameRegistry* pRegistry, const char* pszStorage, int nForm) {
    const auto form = static_cast<CForm>(nForm);
    CRef<IStorage> pStorage;
    HRESULT hr = OpenSubStorage(pRoot, pszStorage, kStorageMode, pStorage);
    // A file made elsewhere may lack a collection it never used.
    if (hr == STG_E_FILENOTFOUND)
        hr = CreateSubStorage(pRoot, pszStorage, kStorageMode | STGM_CREATE, pStorage);
    if (FAILED(hr))
        return CStatus().FromStorageError(hr);

    if (form == CForm::NamedLists) {
        POSITION pos = pRegistry->GetStartPosition();
        CStatus status;
        while (CNameRegistryEntry* pEntry = pRegistry->IterNext(pos, status))
            if (pEntry->object != nullptr && !pEntry->deleted && !pEntry->touched &&
                ReachesTouchedDrawing(document, static_cast<CNamedList*>(pEntry->object)))
                pEntry->touched = 1;
    }

    std::vector<const CNameRegistryEntry*> kindList;
    POSITION pos = pRegistry->GetStartPosition();
    CStatus status;
    while (CNameRegistryEntry* pEntry = pRegistry->IterNext(pos, status)) {
        const CString elementName = EscapeElementName(pEntry->name);
        if (pEntry->deleted) {
            pEntry->changed = 0;
            pEntry->stored = 0;
            m_pendingRemovals.emplace_back(pRegistry, pEntry->name);
            const HRESULT hrDestroy = DestroyElementNamed(pStorage.Get(), elementName);
            if (FAILED(hrDestroy) && hrDestroy != STG_E_FILENOTFOUND)
                return CStatus().FromStorageError(hrDestroy);
            continue;
        }
        if (pEntry->touched && pEntry->object != nullptr) {
            CStatus written;
            if (auto* pKept = dynamic_cast<CStorageKeptObject*>(pEntry->object))
                pKept->SaveToStorage(written, pStorage.Get());
            else if (form == CForm::NamedLists)
                written = WriteNamedListStream(document, pStorage.Get(),
                                               static_cast<CNamedList*>(pEntry->object), elementName);
            else
                written = WriteStream(pStorage.Get(), elementName,
                                      [&](CFile* pStream) { return SaveOnto(pEntry->object, pStream); });
            if (written.IsFailure())
                return written;
            MarkWritten(pEntry);
        } else if (pEntry->changed) {
            document.SetModifiedFlag(TRUE);
        }
        if (form == CForm::Streams && pEntry->stored)
            kindList.push_back(pEntry);
    }
    if (form == CForm::Streams) {
        status = WriteKindList(pStorage.Get(), kindList);
        if (status.IsFailure())
            return status;
    }
    hr = pStorage->Commit(STGC_OVERWRITE | STGC_ONLYIFCURRENT);
    return FAILED(hr) ? CStatus().FromStorageError(hr) : CStatus();
}

void CDesignFileStorage::WriteNameRegistries(CModelDocument& document, CStatus& status, IStorage* pRoot) {
    for (int i = 0; i < 7; ++i) {
        status = WriteStream(pRoot, kRegistryStreams[i], [&](CFile* pStream) {
            CStatus result;
            document.GetCollection(kRegistryKinds[i])->Save(result, pStream);
            return result;
        });
        if (status.IsFailure())
            return;
    }
}

void CDesignFileStorage::FinishSave(CModelDocument& document) {
    // What the replaced file's directory said of the containers no longer holds.
    if (auto* pState = dynamic_cast<CDesignFileState*>(document.GetStorageState()))
        pState->ForgetContainers();
    // The file now in place holds the hierarchy stream that the document asked for, or none.
    if (auto* pAlt = dynamic_cast<CAltFormatDocument*>(&document))
        pAlt->ClearStoredHierarchyRemoval();
    for (const auto& [pRegistry, name] : m_pendingRemovals) {
        CNameRegistryEntry* pEntry = pRegistry->Lookup(name);
        if (pEntry == nullptr || !pEntry->deleted)
            continue;
        delete pEntry->object;
        pEntry->object = nullptr;
        CStatus ignored;
        pRegistry->Remove(ignored, name);
    }
    m_pendingRemovals.clear();
}
