// Opening a design file: the header, the registries (or their rebuild from the collection
// storages) and the item directories. Every count and length read is checked against the bytes
// the stream really holds; a header is read whole before the document takes any of it.
#include "dbcore/document/item_directory.h"
#include "dbcore/document/model_document.h"
#include "dbcore/drawings/page_record.h"
#include "dbcore/properties/property_item.h"
#include "platform/ole/ole_string.h"
#include "storage/design_file_layout.h"
#include "storage/design_file_storage.h"
#include "storage/storage_refs.h"
#include "storage/stream_io.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

using namespace wd_record;
using namespace wd_storage;
using namespace wd_design_file;

namespace {

constexpr UINT kLogFontSize = 60;
// A stored text: its length, no bytes and the zero byte.
constexpr ULONGLONG kMinTextSize = 3;

// The header tables as read, before the document takes them.
struct CHeaderTables {
    std::vector<LOGFONT> fonts; // 1 and up
    int16_t fontSlots[WD_FONT_SLOTS] = {};
    int32_t nGeneralSwitch = 0;
    int32_t nKind13Switch = 0;
    CString texts[WD_TEXT_SLOTS];
    PageRecord pageDefaults;
    CStringArray atoms;
    std::vector<std::pair<CString, CString>> namedStrings;
};

CStatus ReadTables(CFile* pStream, CHeaderTables& tables) {
    const int16_t nFonts = ReadI16(pStream);
    if (nFonts < 1)
        ThrowBadRecord();
    CheckCount(pStream, nFonts - 1, kLogFontSize);
    for (int i = 1; i < nFonts; ++i) {
        LOGFONT font{};
        ReadLogFontRecord(pStream, font);
        tables.fonts.push_back(font);
    }
    for (int16_t& nSlot : tables.fontSlots)
        nSlot = ReadI16(pStream);
    tables.nGeneralSwitch = ReadI32(pStream);
    tables.nKind13Switch = ReadI32(pStream);
    for (CString& text : tables.texts)
        ReadString(pStream, text);
    uint8_t page[PageRecord::kSize];
    ReadExact(pStream, page, sizeof page);
    CStatus status = tables.pageDefaults.FromBytes(page);
    if (status.IsFailure())
        return status;
    const int16_t nAtoms = ReadI16(pStream);
    CheckCount(pStream, nAtoms, kMinTextSize);
    tables.atoms.SetSize(nAtoms);
    for (int i = 0; i < nAtoms; ++i)
        ReadString(pStream, tables.atoms[i]);
    const int16_t nStrings = ReadI16(pStream);
    CheckCount(pStream, nStrings, 2 * kMinTextSize);
    for (int i = 0; i < nStrings; ++i) {
        CString name, value;
        ReadString(pStream, name);
        ReadString(pStream, value);
        tables.namedStrings.emplace_back(name, value);
    }
    return CStatus();
}

void ApplyTables(CModelDocument& document, const CHeaderTables& tables) {
    CStatus ignored;
    document.SetFontTable(tables.fonts);
    for (int nSlot = 0; nSlot < WD_FONT_SLOTS; ++nSlot)
        document.SetFontSlotIndex(nSlot, tables.fontSlots[nSlot]);
    document.SetOptionB(ignored, tables.nGeneralSwitch);
    document.SetOptionA(ignored, tables.nKind13Switch);
    for (int nSlot = 1; nSlot <= WD_TEXT_SLOTS; ++nSlot)
        document.SetTextSlot(ignored, nSlot, tables.texts[nSlot - 1]);
    document.GetPageDefaults(ignored) = tables.pageDefaults;
    document.AssignAtoms(tables.atoms);
    // A name met twice keeps its later value.
    for (const auto& [name, value] : tables.namedStrings)
        document.SetNamedString(name, value);
}

// Empties the registry (the objects, none yet in an opening document, are not deleted).
void ClearRegistry(CNameRegistry* pRegistry) {
    std::vector<CString> names;
    POSITION pos = pRegistry->GetStartPosition();
    CStatus status;
    while (CNameRegistryEntry* pEntry = pRegistry->IterNext(pos, status))
        names.push_back(pEntry->name);
    for (const CString& name : names)
        pRegistry->Remove(status, name);
}

// One element of a collection storage: its object name and whether it is a storage.
struct CStoredElement {
    CString name;
    bool bStorage = false;
    FILETIME created{};
    FILETIME modified{};
};

HRESULT ListElements(IStorage* pStorage, std::vector<CStoredElement>& rElements) {
    CRef<IEnumSTATSTG> pEnum;
    HRESULT hr = pStorage->EnumElements(0, nullptr, 0, pEnum.Out());
    if (FAILED(hr))
        return hr;
    STATSTG stat{};
    ULONG nFetched = 0;
    while ((hr = pEnum->Next(1, &stat, &nFetched)) == S_OK && nFetched == 1) {
        std::string name;
        const bool bText = Utf16ToUtf8(stat.pwcsName, name);
        CoTaskMemFree(stat.pwcsName);
        if (!bText)
            continue; // no object has a name that is not a text
        CStoredElement element;
        element.name = name.c_str();
        element.bStorage = stat.type == STGTY_STORAGE;
        element.created = stat.ctime;
        element.modified = stat.mtime;
        rElements.push_back(element);
    }
    return FAILED(hr) ? hr : S_OK;
}

// The kind list of a drawing or graphic-container storage: {uint16 length, the name, a zero
// byte, int16 kind} up to the end. A name the registry holds takes the kind.
CStatus ReadKindList(IStorage* pStorage, CNameRegistry* pRegistry) {
    return ReadStream(pStorage, kKindListStream, [&](CFile* pStream) {
        std::vector<std::pair<CString, int16_t>> kinds;
        while (BytesLeft(pStream) >= 2) {
            const uint16_t nLength = ReadU16(pStream);
            if (static_cast<ULONGLONG>(nLength) + 1 + 2 > BytesLeft(pStream))
                ThrowBadRecord();
            CString name;
            char* p = name.GetBuffer(nLength + 1);
            ReadExact(pStream, p, nLength + 1U);
            if (p[nLength] != 0 || std::memchr(p, 0, nLength) != nullptr)
                ThrowBadRecord();
            name.ReleaseBuffer(nLength);
            kinds.emplace_back(name, ReadI16(pStream));
        }
        for (const auto& [name, nKind] : kinds)
            if (CNameRegistryEntry* pEntry = pRegistry->Lookup(name))
                pEntry->kind = nKind;
        return CStatus();
    });
}

} // namespace

CStatus CDesignFileStorage::ReadHeaderStart(CFile* pStream, const char (&signature)[32],
                                            CHeaderStart& start) {
    char read[sizeof signature];
    if (pStream->Read(read, sizeof read) != sizeof read || std::memchr(read, 0, sizeof read) == nullptr ||
        std::strcmp(read, signature) != 0)
        return CStatus(WD_E_NOT_A_DESIGN_FILE);
    start.nMajor = ReadI16(pStream);
    start.nMinor = ReadI16(pStream);
    if (start.nMajor > kMaxVersionMajor || start.nMinor > kMaxVersionMinor)
        return CStatus(WD_E_NOT_A_DESIGN_FILE);
    start.nCreated = ReadI32(pStream);
    start.nSaved = ReadI32(pStream);
    start.nCounter = ReadI32(pStream);
    return CStatus();
}

void CDesignFileStorage::ReadHeaderStream(CModelDocument& document, CStatus& status, IStorage* pRoot) {
    status = ReadStream(pRoot, kHeaderStream, [&](CFile* pStream) {
        CHeaderStart start;
        CStatus result = ReadHeaderStart(pStream, kSignature, start);
        if (result.IsFailure())
            return result;
        ReadHeaderTables(document, result, pStream);
        if (result.IsFailure())
            return result;
        document.SetFormatVersion(start.nMajor, start.nMinor);
        document.SetCreatedTime(CTime::FromTime32(start.nCreated));
        document.SetModifiedTime(CTime::FromTime32(start.nSaved));
        document.SetNameCounter(start.nCounter);
        return result;
    });
}

void CDesignFileStorage::ReadHeaderTables(CModelDocument& document, CStatus& status, CFile* pStream) {
    CHeaderTables tables;
    status = RunGuarded([&] { return ReadTables(pStream, tables); });
    if (status.IsFailure())
        return;
    ApplyTables(document, tables);
}

void CDesignFileStorage::LoadCollections(CModelDocument& document, CStatus& status, IStorage* pRoot) {
    LoadNameRegistries(document, status, pRoot);
    if (status.IsFailure()) {
        RebuildRegistriesFromStorages(document, status, pRoot);
        if (status.IsFailure())
            return;
    }
    status = ReadStream(pRoot, kItemDirectoryStream, [&](CFile* pStream) {
        CStatus result;
        for (int nKind : kItemDirectoryKinds) {
            document.GetCopyCache(nKind)->Load(result, pStream);
            if (result.IsFailure())
                break;
        }
        return result;
    });
}

void CDesignFileStorage::LoadNameRegistries(CModelDocument& document, CStatus& status, IStorage* pRoot) {
    const int32_t nHeaderTime = document.GetModifiedTime().GetTime32();
    for (int i = 0; i < 7; ++i) {
        CNameRegistry* pRegistry = document.GetCollection(kRegistryKinds[i]);
        status = ReadStream(pRoot, kRegistryStreams[i], [&](CFile* pStream) {
            CStatus result;
            pRegistry->Load(result, pStream);
            return result;
        });
        if (status.IsFailure())
            return;
        // Registries written before the header belong to an earlier save: not to be trusted.
        if (pRegistry->GetSaveStamp() < nHeaderTime) {
            status = WD_E_NOT_A_DESIGN_FILE;
            return;
        }
    }
}

void CDesignFileStorage::RebuildRegistriesFromStorages(CModelDocument& document, CStatus& status,
                                                       IStorage* pRoot) {
    struct Source {
        const char* pszStorage;
        CNameRegistry* pRegistry;
        int nKind; // 0: from the kind list; -1: 9 for a storage, 8 for a stream
    };
    const Source sources[5] = {
        {kNamedListStorage, document.GetNamedLists(), WD_KIND_NAMED_LIST},
        {kItemContainerStorage, document.GetItemContainers(), -1},
        {kDrawingStorage, document.GetDrawings(), 0},
        {kGraphicContainerStorage, document.GetGraphicContainers(), 0},
        {kKind36Storage, document.GetKind36Elements(), WD_KIND_KIND36},
    };
    std::vector<CString> namedLists;
    for (const Source& source : sources) {
        CRef<IStorage> pStorage;
        const HRESULT hr =
            OpenSubStorage(pRoot, source.pszStorage, STGM_READ | STGM_SHARE_EXCLUSIVE, pStorage);
        if (FAILED(hr)) {
            status.FromStorageError(hr);
            return;
        }
        std::vector<CStoredElement> elements;
        const HRESULT hrList = ListElements(pStorage.Get(), elements);
        if (FAILED(hrList)) {
            status.FromStorageError(hrList);
            return;
        }
        ClearRegistry(source.pRegistry);
        for (const CStoredElement& element : elements) {
            if (source.nKind == 0 && element.name == kKindListStream)
                continue;
            CStatus added;
            CNameRegistryEntry* pEntry = source.pRegistry->AddFromStorage(
                UnescapeElementName(element.name), element.created, element.modified, added);
            if (pEntry == nullptr)
                continue; // a name registered already (in other letter case)
            pEntry->kind = static_cast<int16_t>(source.nKind >= 0  ? source.nKind
                                                : element.bStorage ? WD_KIND_ITEM_CONTAINER
                                                                   : WD_KIND_ITEM8);
            if (source.nKind == WD_KIND_NAMED_LIST)
                namedLists.push_back(pEntry->name);
        }
        if (source.nKind == 0) {
            status = ReadKindList(pStorage.Get(), source.pRegistry);
            if (status.IsFailure())
                return;
        }
    }
    // The lists bring their string-list items and titled drawings into their registries. A list
    // that does not read stays unloaded; asking for it again reports why.
    CModelDocument::CLoadPass pass(document);
    for (const CString& name : namedLists) {
        CStatus ignored;
        LoadNamedList(document, name, ignored);
    }
    status.Clear();
}
