// The loaders of the collections: an element that its registry knows but that is not in memory
// is read from the design file, through the descriptor the document keeps open for its loads. A failed
// load leaves the entry unloaded and registers nothing.
#include "dbcore/document/model_document.h"
#include "dbcore/drawings/titled_drawing.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "storage/container_layout.h"
#include "storage/design_file_layout.h"
#include "storage/design_file_storage.h"
#include "storage/storage_refs.h"
#include "storage/stream_io.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

using namespace wd_record;
using namespace wd_storage;
using namespace wd_design_file;

namespace {

constexpr DWORD kReadMode = STGM_READ | STGM_SHARE_EXCLUSIVE;
// The smallest record of a model object: its kind byte and its property count.
constexpr ULONGLONG kMinRecordSize = 3;

bool IsDrawingKind(int nKind) {
    return nKind == WD_KIND_DRAWING33 || nKind == WD_KIND_DRAWING34 || nKind == WD_KIND_DRAWING35 ||
           nKind == WD_KIND_DRAWING64 || nKind == WD_KIND_DRAWING75 || nKind == WD_KIND_DRAWING76;
}

// The new, empty object of the kind through the factory its module registered.
std::unique_ptr<CModelObject> MakeObject(CModelDocument& document, int nKind, const CString& name) {
    const CreateElementFn pfnCreate = CKindTable::Get(nKind).pfnCreate;
    if (pfnCreate == nullptr)
        return nullptr;
    CElementArgs args;
    args.pDocument = &document;
    args.nKind = nKind;
    args.strName = name;
    return std::unique_ptr<CModelObject>(pfnCreate(args));
}

// The collection storage of the document's file, opened for reading.
CStatus OpenCollection(CModelDocument& document, const char* pszStorage, CRef<IStorage>& rRoot,
                       CRef<IStorage>& rStorage) {
    HRESULT hr = OpenDesignFileForLoad(document, rRoot);
    if (SUCCEEDED(hr))
        hr = OpenSubStorage(rRoot.Get(), pszStorage, kReadMode, rStorage);
    return FAILED(hr) ? CStatus().FromStorageError(hr) : CStatus();
}

// The common steps: the entry (as the caller found it, ignoring case), its object when loaded, else
// the object the factory makes for nKind, read by itself from the collection storage (a
// storage-kept one) or from its stream there.
CModelObject* LoadFromCollection(CModelDocument& document, CNameRegistryEntry* pEntry, const char* pszStorage,
                                 int nKind, CStatus& status) {
    if (pEntry == nullptr) {
        status = WD_E_NOT_FOUND;
        return nullptr;
    }
    status.Clear();
    if (pEntry->object != nullptr)
        return pEntry->object;
    std::unique_ptr<CModelObject> pObject =
        MakeObject(document, nKind < 0 ? pEntry->kind : nKind, pEntry->name);
    if (pObject == nullptr) {
        status = WD_E_GENERAL;
        return nullptr;
    }
    status = RunCatching([&] {
        CRef<IStorage> root, storage;
        CStatus result = OpenCollection(document, pszStorage, root, storage);
        if (result.IsFailure())
            return result;
        if (auto* pKept = dynamic_cast<CStorageKeptObject*>(pObject.get())) {
            pKept->LoadFromStorage(result, storage.Get());
            return result;
        }
        return ReadStream(storage.Get(), EscapeElementName(pEntry->name), [&](CFile* pStream) {
            CStatus read;
            pObject->Load(read, pStream);
            return read;
        });
    });
    if (status.IsFailure())
        return nullptr;
    pEntry->object = pObject.release();
    return pEntry->object;
}

CModelObject* LoadFromCollection(CModelDocument& document, CNameRegistry* pRegistry, const char* pszStorage,
                                 LPCSTR lpszName, int nKind, CStatus& status) {
    return LoadFromCollection(document, pRegistry->Find(lpszName, status, TRUE), pszStorage, nKind, status);
}

// Registers an object read with a named list: an entry of its exact name without an object
// takes it; one that has an object already keeps that (the object read goes); else a new entry.
void RegisterRead(CNameRegistry* pRegistry, std::unique_ptr<CModelObject>& pObject) {
    CStatus status;
    const CString name = pObject->GetName(status);
    if (CNameRegistryEntry* pEntry = pRegistry->Find(name, status)) {
        if (pEntry->object == nullptr)
            pEntry->object = pObject.release();
        else
            pObject.reset();
        return;
    }
    if (pRegistry->Add(name, pObject.get(), status) != nullptr)
        pObject.release();
    else
        pObject.reset();
}

// Entries of the list without values get one empty value per signal slot of the drawings their
// item names, quietly: neither the list nor the document counts as changed by it.
void FillMissingValues(CModelDocument& document, CNamedList* pList) {
    const BOOL bModified = document.IsModified();
    CStatus status;
    for (int i = 0; i < pList->GetCount(status); ++i) {
        CListEntry* pEntry = pList->GetItem(i, status);
        if (pEntry == nullptr || pEntry->CountValues(status) != 0)
            continue;
        CStringListItem* pItem = pEntry->GetTarget(status);
        if (pItem == nullptr)
            continue;
        std::unique_ptr<CStringListIter> pIter(pItem->CreateIterator(status));
        int nPosition = 0;
        while (CModelObject* pDrawing = pIter->Next(status)) {
            const int nSlots = static_cast<CTitledDrawing*>(pDrawing)->GetSlotCount();
            for (int nValue = nPosition; nValue < nSlots; ++nValue) {
                int nAt = nValue;
                pEntry->AddValue(status, CString(), nAt, 0);
            }
            nPosition = nSlots;
        }
    }
    if (CNameRegistryEntry* pListEntry = document.GetNamedLists()->Lookup(pList->GetName(status)))
        pListEntry->changed = 0;
    document.SetModifiedFlag(bModified);
}

} // namespace

CModelObject* CDesignFileStorage::LoadNamedList(CModelDocument& document, LPCSTR lpszName, CStatus& status) {
    CNameRegistryEntry* pEntry = document.FindLoadEntry(WD_KIND_NAMED_LIST, lpszName, status);
    if (pEntry == nullptr)
        return nullptr;
    if (pEntry->object != nullptr)
        return pEntry->object;

    // Everything is read before anything is registered.
    std::vector<std::unique_ptr<CModelObject>> items, drawings;
    auto pList = std::make_unique<CNamedList>(&document, pEntry->name);
    status = RunCatching([&] {
        CRef<IStorage> root, storage;
        CStatus result = OpenCollection(document, kNamedListStorage, root, storage);
        if (result.IsFailure())
            return result;
        return ReadStream(storage.Get(), EscapeElementName(pEntry->name), [&](CFile* pStream) {
            CStatus read;
            const int16_t nItems = ReadI16(pStream);
            CheckCount(pStream, nItems, kMinRecordSize + 2);
            for (int i = 0; i < nItems; ++i) {
                items.push_back(std::make_unique<CStringListItem>(&document));
                items.back()->Load(read, pStream);
                if (read.IsFailure())
                    return read;
                const int16_t nDrawings = ReadI16(pStream);
                CheckCount(pStream, nDrawings, kMinRecordSize);
                for (int j = 0; j < nDrawings; ++j) {
                    drawings.push_back(std::make_unique<CTitledDrawing>(&document));
                    drawings.back()->Load(read, pStream);
                    if (read.IsFailure())
                        return read;
                }
            }
            pList->Load(read, pStream);
            return read;
        });
    });
    if (status.IsFailure())
        return nullptr;
    for (auto& pDrawing : drawings)
        RegisterRead(document.GetTitledDrawings(), pDrawing);
    for (auto& pItem : items)
        RegisterRead(document.GetStringListItems(), pItem);
    pEntry->object = pList.release();
    FillMissingValues(document, static_cast<CNamedList*>(pEntry->object));
    return pEntry->object;
}

CModelObject* CDesignFileStorage::LoadItemContainer(CModelDocument& document, LPCSTR lpszName,
                                                    CStatus& status) {
    CNameRegistryEntry* pEntry = document.GetItemContainers()->Find(lpszName, status, TRUE);
    const int nKind =
        pEntry != nullptr && pEntry->kind == WD_KIND_ITEM_CONTAINER ? WD_KIND_ITEM_CONTAINER : WD_KIND_ITEM8;
    return LoadFromCollection(document, pEntry, kItemContainerStorage, nKind, status);
}

namespace {

// For each container stored as a sub-storage of the file's collection: whether its item storage
// holds any element. Only the directory is looked at, no stream is read. A container whose
// sub-storage does not open is left out (its load tells why).
void ListStoredContainers(CModelDocument& document, std::unordered_map<std::string, bool>& rHolds) {
    CRef<IStorage> root, collection;
    if (OpenCollection(document, kItemContainerStorage, root, collection).IsFailure())
        return;
    CRef<IEnumSTATSTG> containers;
    if (FAILED(collection->EnumElements(0, nullptr, 0, containers.Out())))
        return;
    STATSTG stat{};
    ULONG nFetched = 0;
    while (containers->Next(1, &stat, &nFetched) == S_OK && nFetched == 1) {
        std::unique_ptr<OLECHAR, decltype(&CoTaskMemFree)> name(stat.pwcsName, &CoTaskMemFree);
        CString text;
        if (stat.type != STGTY_STORAGE || !ElementNameToText(name.get(), text))
            continue;
        CRef<IStorage> container, items;
        CRef<IEnumSTATSTG> elements;
        HRESULT hr = collection->OpenStorage(name.get(), nullptr, kReadMode, nullptr, 0, container.Out());
        if (SUCCEEDED(hr))
            hr = OpenSubStorage(container.Get(), kItemStorageName, kReadMode, items);
        if (SUCCEEDED(hr))
            hr = items->EnumElements(0, nullptr, 0, elements.Out());
        if (FAILED(hr))
            continue;
        STATSTG first{};
        ULONG nFirst = 0;
        const bool bHolds = elements->Next(1, &first, &nFirst) == S_OK && nFirst == 1;
        if (bHolds)
            CoTaskMemFree(first.pwcsName);
        rHolds[text.GetString()] = bHolds;
    }
}

} // namespace

int CDesignFileStorage::HasStoredItems(CModelDocument& document, LPCSTR lpszName) {
    CDesignFileState& state = DesignFileStateOf(document);
    if (!state.bContainersListed) {
        state.bContainersListed = true;
        const CStatus listed = RunCatching([&] {
            ListStoredContainers(document, state.containerHoldsItems);
            return CStatus();
        });
        if (listed.IsFailure())
            state.containerHoldsItems.clear();
    }
    const auto it = state.containerHoldsItems.find(lpszName);
    if (it == state.containerHoldsItems.end())
        return -1;
    return it->second ? 1 : 0;
}

CModelObject* CDesignFileStorage::LoadDrawing(CModelDocument& document, LPCSTR lpszName, CStatus& status) {
    CNameRegistryEntry* pEntry = document.GetDrawings()->Find(lpszName, status, TRUE);
    if (pEntry != nullptr && pEntry->object == nullptr && !IsDrawingKind(pEntry->kind)) {
        status = WD_E_GENERAL;
        return nullptr;
    }
    return LoadFromCollection(document, pEntry, kDrawingStorage, -1, status);
}

CModelObject* CDesignFileStorage::LoadGraphicContainer(CModelDocument& document, LPCSTR lpszName,
                                                       CStatus& status) {
    return LoadFromCollection(document, document.GetGraphicContainers(), kGraphicContainerStorage, lpszName,
                              WD_KIND_GRAPHIC_CONTAINER, status);
}

CModelObject* CDesignFileStorage::LoadKind36Element(CModelDocument& document, LPCSTR lpszName,
                                                    CStatus& status) {
    return LoadFromCollection(document, document.GetKind36Elements(), kKind36Storage, lpszName,
                              WD_KIND_KIND36, status);
}
