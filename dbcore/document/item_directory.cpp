/*
 * Keeps, per name, the objects copied from other documents, and saves and loads them with the
 * document. The map leads from a name to a list of entries; within a list, the source path and the
 * object's kind tell entries apart, and lookups, additions and replacements go through FindEntry
 * to find the one meant. The directory owns the objects it still holds when it is emptied or
 * destroyed. A load is read completely into temporary records first and enters the map only when
 * all of it succeeded.
 */
#include "dbcore/document/item_directory.h"

#include "dbcore/document/model_document.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "dbcore/record_io.h"

#include <memory>
#include <vector>

using namespace wd_record;

namespace {

// Gives FindSource something lasting to return a reference to when nothing matches.
const CString s_emptyText;

CShortPtrArray* NewList(int nSize) {
    auto* pList = new CShortPtrArray;
    pList->SetSize(nSize, 1);
    return pList;
}

// The object goes first, since it is reached through the entry. With bObjects false only the
// entries and the list are freed, and the objects live on.
void DeleteList(CShortPtrArray* pList, bool bObjects) {
    for (int i = 0; i < pList->GetSize(); ++i) {
        auto* pEntry = static_cast<CItemDirectoryEntry*>((*pList)[i]);
        if (pEntry != nullptr && bObjects)
            delete pEntry->object;
        delete pEntry;
    }
    delete pList;
}

// The empty object that a stored entry of the kind is read into; null for a kind the directory
// does not keep or whose class the program lacks.
CModelObject* ConstructForKind(CModelDocument* pDocument, int nKind, const CString& name) {
    switch (nKind) {
    case WD_KIND_STRING_LIST_ITEM:
        return new CStringListItem(pDocument, name);
    case WD_KIND_NAMED_LIST:
        return new CNamedList(pDocument, name);
    case 2:
    case 30:
    case 24:
    case 33:
    case 34:
    case 35:
    case 64:
    case 75:
    case 76: {
        // A kind-30 container is a graphic container told its kind.
        const CreateElementFn pfnCreate = CKindTable::Get(nKind == 30 ? 2 : nKind).pfnCreate;
        if (pfnCreate == nullptr)
            return nullptr;
        CElementArgs args;
        args.pDocument = pDocument;
        // The kind passed on is the stored one: a kind-30 entry uses the creator of kind 2, yet
        // the new object is told 30.
        args.nKind = nKind;
        args.strName = name;
        return pfnCreate(args);
    }
    default:
        return nullptr;
    }
}

// What a load reads before it is entered: name -> entries, with their source texts.
struct CLoadedEntry {
    CString source;
    std::unique_ptr<CItemDirectoryEntry> entry;
};
struct CLoadedName {
    CString name;
    std::vector<CLoadedEntry> entries;
};

} // namespace

CItemDirectory::CItemDirectory(CModelDocument* pDocument) : m_map(10), m_pDocument(pDocument) {}

CItemDirectory::~CItemDirectory() {
    RemoveAll();
}

// The kind is asked of the object, not read from the entry's kind field. Both sides are cut to 16
// bits, the width in which kinds are saved, so 65538 would match 2.
CItemDirectoryEntry* CItemDirectory::FindEntry(const CString& name, const CString& sourcePath,
                                               int nKind) const {
    void* pValue = nullptr;
    if (!m_map.Lookup(name, pValue))
        return nullptr;
    auto* pList = static_cast<CShortPtrArray*>(pValue);
    CStatus status;
    for (int i = 0; i < pList->GetSize(); ++i) {
        auto* pEntry = static_cast<CItemDirectoryEntry*>((*pList)[i]);
        if (pEntry->sourceDocument->Compare(sourcePath) == 0 &&
            static_cast<int16_t>(pEntry->object->GetKind(status)) == static_cast<int16_t>(nKind))
            return pEntry;
    }
    return nullptr;
}

CModelObject* CItemDirectory::Lookup(const CString& name, const CString& sourcePath, int nKind,
                                     CStatus& status) const {
    status.Clear();
    CItemDirectoryEntry* pEntry = FindEntry(name, sourcePath, nKind);
    if (pEntry == nullptr) {
        status = WD_E_NOT_FOUND;
        return nullptr;
    }
    return pEntry->object;
}

CTime CItemDirectory::GetCopyTime(const CString& name, const CString& sourcePath, int nKind,
                                  CStatus& status) const {
    status.Clear();
    CItemDirectoryEntry* pEntry = FindEntry(name, sourcePath, nKind);
    if (pEntry == nullptr) {
        status = WD_E_NOT_FOUND;
        return CTime();
    }
    return pEntry->copiedAt;
}

// Matches by object identity, not by path or kind. The status tells a miss from an entry whose
// source path is empty.
const CString& CItemDirectory::FindSource(const CString& name, const CModelObject* pObject,
                                          CStatus& status) const {
    status.Clear();
    void* pValue = nullptr;
    if (m_map.Lookup(name, pValue)) {
        auto* pList = static_cast<CShortPtrArray*>(pValue);
        for (int i = 0; i < pList->GetSize(); ++i) {
            auto* pEntry = static_cast<CItemDirectoryEntry*>((*pList)[i]);
            if (pEntry->object == pObject)
                return *pEntry->sourceDocument;
        }
    }
    status = WD_E_NOT_FOUND;
    return s_emptyText;
}

void CItemDirectory::AddObject(CStatus& result, const CString& name, CModelObject* pObject,
                               CModelDocument* pSource) {
    Add(result, name, pSource->GetPathName(), pObject);
}

// Adding the same name, source and kind again updates the entry in place: two additions of a
// kind-2 object from one source leave one entry, holding the second object and new times. The
// earlier object is not deleted here. A kind-24 object from that source then gets an entry of its
// own, in front.
void CItemDirectory::Add(CStatus& result, const CString& name, const CString& sourcePath,
                         CModelObject* pObject) {
    result.Clear();
    CStatus status;
    const CTime now = CTime::GetCurrentTime();
    if (CItemDirectoryEntry* pEntry = FindEntry(name, sourcePath, pObject->GetKind(status))) {
        pEntry->object = pObject;
        pEntry->copiedAt = pEntry->refreshedAt = now;
        return;
    }
    void* pValue = nullptr;
    CShortPtrArray* pList = m_map.Lookup(name, pValue) ? static_cast<CShortPtrArray*>(pValue) : nullptr;
    auto pEntry = std::make_unique<CItemDirectoryEntry>();
    pEntry->sourceDocument = m_pDocument->InternName(sourcePath, status);
    pEntry->object = pObject;
    pEntry->copiedAt = pEntry->refreshedAt = now;
    pEntry->kind = static_cast<int16_t>(pObject->GetKind(status));
    if (pList == nullptr) {
        // The list stays in a unique_ptr until the map has taken it, so an exception from SetAt
        // would not leak it.
        std::unique_ptr<CShortPtrArray> pNew(NewList(0));
        m_map.SetAt(name, pNew.get());
        pList = pNew.release();
    }
    // New entries go to the front, so walks over the list meet the latest addition first.
    pList->InsertAt(0, pEntry.release());
}

// Unlike Add, this never creates an entry: with no match the directory stays as it was and the
// caller keeps pObject. The object replaced is not deleted here.
void CItemDirectory::Replace(CStatus& result, const CString& name, CModelObject* pObject,
                             const CString& sourcePath, int nKind) {
    result.Clear();
    CItemDirectoryEntry* pEntry = FindEntry(name, sourcePath, nKind);
    if (pEntry == nullptr) {
        result = WD_E_NOT_FOUND;
        return;
    }
    pEntry->object = pObject;
    pEntry->copiedAt = pEntry->refreshedAt = CTime::GetCurrentTime();
}

// Kind plays no part: of several entries from the same source, the first in the list goes. Only
// the entry is deleted, not its object. A list that becomes empty stays in the map under its name
// and is saved with a count of zero, which Load accepts.
void CItemDirectory::Remove(CStatus& result, const CString& name, const CString& sourcePath) {
    result.Clear();
    void* pValue = nullptr;
    if (m_map.Lookup(name, pValue)) {
        auto* pList = static_cast<CShortPtrArray*>(pValue);
        for (int i = 0; i < pList->GetSize(); ++i) {
            auto* pEntry = static_cast<CItemDirectoryEntry*>((*pList)[i]);
            if (pEntry->sourceDocument->Compare(sourcePath) == 0) {
                delete pEntry;
                pList->RemoveAt(i);
                return;
            }
        }
    }
    result = WD_E_NOT_FOUND;
}

void CItemDirectory::RemoveAll() {
    for (const auto& entry : m_map.Entries<CShortPtrArray>())
        DeleteList(entry.pValue, true);
    m_map.RemoveAll();
}

// Layout: the name count, then for each name its text, its entry count and the entries. Load reads
// the fields in exactly this order, so a change here needs the same change there.
void CItemDirectory::Save(CStatus& result, CFile* pStream) {
    result = RunGuarded([&]() -> CStatus {
        WriteI16(pStream, static_cast<int16_t>(m_map.GetCount()));
        for (const auto& [key, pList] : m_map.Entries<CShortPtrArray>()) {
            WriteString(pStream, key);
            WriteI16(pStream, static_cast<int16_t>(pList->GetSize()));
            for (int i = 0; i < pList->GetSize(); ++i) {
                auto* pEntry = static_cast<CItemDirectoryEntry*>((*pList)[i]);
                WriteString(pStream, *pEntry->sourceDocument);
                WriteU32(pStream, static_cast<uint32_t>(pEntry->copiedAt.GetTime32()));
                WriteU32(pStream, static_cast<uint32_t>(pEntry->refreshedAt.GetTime32()));
                // The kind precedes the object's own data because Load needs it to choose the
                // class to construct before it can read that data.
                WriteI16(pStream, pEntry->kind);
                CStatus status;
                pEntry->object->Save(status, pStream);
                // The first object that fails ends the save; what was written before it stays in
                // the stream.
                if (status < 0)
                    return status;
            }
        }
        return CStatus();
    });
}

// Adds to what the directory holds rather than replacing it, and so refuses names already present.
// On failure the map is unchanged.
void CItemDirectory::Load(CStatus& result, CFile* pStream) {
    std::vector<CLoadedName> loaded;
    // The names read so far, compared as the map compares them.
    CNameMap seen(10);
    // Objects read so far are freed with their entries when the load fails.
    auto freeLoaded = [&loaded]() {
        for (CLoadedName& n : loaded)
            for (CLoadedEntry& e : n.entries)
                delete e.entry->object;
        loaded.clear();
    };
    result = RunGuarded([&]() -> CStatus {
        const int16_t nNames = ReadI16(pStream);
        if (nNames < 0)
            ThrowBadRecord();
        for (int n = 0; n < nNames; ++n) {
            CLoadedName& name = loaded.emplace_back();
            ReadString(pStream, name.name);
            void* pValue = nullptr;
            if (m_map.Lookup(name.name, pValue) || seen.Lookup(name.name, pValue))
                ThrowBadRecord(); // a name stored twice, or one the directory holds
            // Only the presence of the key matters, so the value is null.
            seen.SetAt(name.name, nullptr);
            const int16_t nEntries = ReadI16(pStream);
            if (nEntries < 0)
                ThrowBadRecord();
            for (int i = 0; i < nEntries; ++i) {
                CLoadedEntry& e = name.entries.emplace_back();
                e.entry = std::make_unique<CItemDirectoryEntry>();
                ReadString(pStream, e.source);
                // The times were written as unsigned 32-bit values; the cast restores the sign, so
                // -1 is stored as 0xFFFFFFFF and comes back as -1.
                e.entry->copiedAt = CTime::FromTime32(static_cast<int32_t>(ReadU32(pStream)));
                e.entry->refreshedAt = CTime::FromTime32(static_cast<int32_t>(ReadU32(pStream)));
                e.entry->kind = ReadI16(pStream);
                // The object is stored in its entry before its data is read, so that freeLoaded
                // finds it if the reading fails.
                e.entry->object = ConstructForKind(m_pDocument, e.entry->kind, name.name);
                if (e.entry->object == nullptr)
                    return CStatus(WD_E_GENERAL);
                CStatus status;
                e.entry->object->Load(status, pStream);
                if (status < 0)
                    return status;
            }
        }
        return CStatus();
    });
    if (result < 0) {
        // Needed because an entry does not delete its object; clearing the vector alone would free
        // just the entries.
        freeLoaded();
        return;
    }
    // Entered last first: the map puts a new name at the front of its bucket, so the names of
    // one bucket then walk, and are saved again, in the order they were read.
    CStatus status;
    for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) {
        CLoadedName& n = *it;
        CShortPtrArray* pList = NewList(0);
        for (CLoadedEntry& e : n.entries) {
            // Source texts are interned only now, so those of a failed load are never handed to
            // the document.
            e.entry->sourceDocument = m_pDocument->InternName(e.source, status);
            // Appended, not put in front as in Add: the stored order is already the list's order,
            // and inserting at the front would reverse it with each save and load.
            pList->Add(e.entry.release());
        }
        m_map.SetAt(n.name, pList);
    }
}
