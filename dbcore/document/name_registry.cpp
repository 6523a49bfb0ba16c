/*
 * Keeps the entries of one collection in two indexes: a map by exact name, which owns the entries,
 * and an index by lower-cased name, which points at the same entries. Enter and Leave change both
 * together, and additions, renames, removals and loading go through them. A deleted entry stays in
 * the map and keeps its name until it is reused, replaced or removed, so each look-up has to
 * decide whether such an entry counts. Save writes the entries flagged as stored, and Load builds
 * a complete list before it merges it into the map.
 */
#include "dbcore/document/name_registry.h"

#include "dbcore/objects/model_object.h"
#include "dbcore/record_io.h"
#include "platform/afx/core/time.h"
#include "platform/win/kernel/system_time.h"
#include "platform/win/kernel/text.h"

#include <climits>
#include <memory>
#include <vector>

using namespace wd_record;

// Both words are read at the moment an entry is added, so a change affects later additions.
// Entries read by Load keep the words of their record.
uint16_t g_wFormatVersionMajor = 1;
uint16_t g_wFormatVersionMinor = 0;

FILETIME CurrentFileTime() {
    FILETIME ft;
    GetSystemTimeAsFileTime(&ft);
    return ft;
}

// A file time counts UTC: it is no local date and time to be converted back. Stream entries of a
// compound file may carry no times at all (zero), and stamps before 1970 have no time value.
CTime FileTimeToCTime(const FILETIME* pFileTime) {
    // A file time counts steps of 100 nanoseconds from 1601; the second constant is the distance
    // from there to 1970 in the same steps.
    constexpr uint64_t kTicksPerSecond = 10000000;
    constexpr uint64_t kTicksTo1970 = 116444736000000000;
    const uint64_t nTicks =
        (static_cast<uint64_t>(pFileTime->dwHighDateTime) << 32) | pFileTime->dwLowDateTime;
    // This test also keeps the unsigned subtraction below from wrapping round to a huge value.
    if (nTicks <= kTicksTo1970)
        return CTime(0);
    const int64_t nSeconds = static_cast<int64_t>((nTicks - kTicksTo1970) / kTicksPerSecond);
    // An odd second is rounded down to the even one: a stamp 3.5 seconds after 1970 is cut to 3
    // and gives 2.
    return CTime(nSeconds - nSeconds % 2);
}

CNameRegistry::CNameRegistry(int nBlockSize) : m_map(nBlockSize) {}

// The entries are freed through the map alone; the folded index holds second pointers to them and
// must not free them again. The objects the entries point at are left alone.
CNameRegistry::~CNameRegistry() {
    DeleteNameMapValues<CNameRegistryEntry>(m_map);
}

// The entry stays the registry's own. The pointer is good until Remove frees the entry or Load
// replaces the name.
CNameRegistryEntry* CNameRegistry::Lookup(LPCSTR lpszName) const {
    void* pValue = nullptr;
    return m_map.Lookup(lpszName, pValue) ? static_cast<CNameRegistryEntry*>(pValue) : nullptr;
}

namespace {

// Makes the key of the folded index; a null name counts as the empty one. Entering, leaving and
// searching must all fold this way, or an entry would be missed under its own name.
std::string Folded(LPCSTR lpszName) {
    std::string folded(lpszName != nullptr ? lpszName : "");
    WdLowerCaseUtf8(folded.data(), folded.size());
    return folded;
}

} // namespace

// Both keys come from the entry's name, so the name must be set before this call and must not
// change until Leave. The map goes first: when it throws at its limit, the folded index has not
// yet taken the pointer.
void CNameRegistry::Enter(CNameRegistryEntry* pEntry) {
    m_map.SetAt(pEntry->name, pEntry);
    m_folded[Folded(pEntry->name)].push_back(pEntry);
}

// Takes the entry out of both indexes without freeing it. The keys are built from its present
// name, hence the call comes before a rename or a delete.
void CNameRegistry::Leave(CNameRegistryEntry* pEntry) {
    m_map.RemoveKey(pEntry->name);
    const auto it = m_folded.find(Folded(pEntry->name));
    if (it == m_folded.end())
        return;
    // Removal goes by pointer, so other entries that fold alike stay: with "Abc" and "ABC" both
    // under "abc", one leaves and the other is still found.
    std::erase(it->second, pEntry);
    if (it->second.empty())
        m_folded.erase(it);
}

// The folded index names the candidates; where several names fold alike (only a record read from
// a file can hold such), the first in map order is the one, as the walk below finds it.
CNameRegistryEntry* CNameRegistry::FindNoCase(LPCSTR lpszName, BOOL bLiveOnly) const {
    const auto it = m_folded.find(Folded(lpszName));
    if (it == m_folded.end())
        return nullptr;
    CNameRegistryEntry* pFound = nullptr;
    int nCandidates = 0;
    for (CNameRegistryEntry* pEntry : it->second)
        if (!(bLiveOnly && pEntry->deleted)) {
            pFound = pEntry;
            ++nCandidates;
        }
    // pFound holds the last candidate seen, which is the right answer just when there is no more
    // than one. A tie is settled by the walk.
    if (nCandidates <= 1)
        return pFound;
    for (const auto& [key, pEntry] : m_map.Entries<CNameRegistryEntry>()) {
        if (bLiveOnly && pEntry->deleted)
            continue;
        if (WdCompareNoCase(key.GetString(), lpszName) == 0)
            return pEntry;
    }
    return nullptr;
}

CNameRegistryEntry* CNameRegistry::Find(LPCSTR lpszName, CStatus& status, BOOL bScan) const {
    status.Clear();
    CNameRegistryEntry* pEntry = Lookup(lpszName);
    if (pEntry != nullptr && !pEntry->deleted)
        return pEntry;
    // A deleted exact entry does not end the search. With "Door" deleted and "DOOR" live, a search
    // for "Door" fails without bScan and gives "DOOR" with it.
    if (bScan) {
        pEntry = FindNoCase(lpszName, TRUE);
        if (pEntry != nullptr)
            return pEntry;
    }
    status = WD_E_NOT_FOUND;
    return nullptr;
}

// An exact entry decides alone, whatever other spellings exist. Without one, even a deleted entry
// in other letter case refuses the name: a deleted "Door" blocks "DOOR" until ReuseDeletedNoCase
// has moved it.
BOOL CNameRegistry::Accepts(LPCSTR lpszName) const {
    if (const CNameRegistryEntry* pEntry = Lookup(lpszName))
        return pEntry->deleted != 0;
    return FindNoCase(lpszName, FALSE) == nullptr;
}

// A reused entry still carries its old stamps, flags, object and kind, so the caller must set
// every field but the name, as Add and AddFromStorage do.
CNameRegistryEntry* CNameRegistry::EntryForAdd(LPCSTR lpszName, CStatus& status) {
    status.Clear();
    if (!Accepts(lpszName)) {
        status = WD_S_NAME_PRESENT;
        return nullptr;
    }
    if (CNameRegistryEntry* pEntry = Lookup(lpszName))
        return pEntry; // a deleted entry is reused in place
    auto pNew = std::make_unique<CNameRegistryEntry>();
    pNew->name = lpszName;
    Enter(pNew.get()); // throws at the 16-bit limit, before the entry is given up
    return pNew.release();
}

CNameRegistryEntry* CNameRegistry::Add(LPCSTR lpszName, CModelObject* pObject, CStatus& status) {
    CNameRegistryEntry* pEntry = EntryForAdd(lpszName, status);
    if (pEntry == nullptr)
        return nullptr;
    pEntry->created = pEntry->modified = CurrentFileTime();
    pEntry->versionMajor = g_wFormatVersionMajor;
    pEntry->versionMinor = g_wFormatVersionMinor;
    // A reused entry loses its stored flag too, so Save leaves it out of the record until the flag
    // is set again.
    pEntry->changed = pEntry->touched = pEntry->stored = pEntry->deleted = 0;
    pEntry->object = pObject;
    pEntry->kind = static_cast<int16_t>(pObject != nullptr ? pObject->Kind() : 0);
    return pEntry;
}

CNameRegistryEntry* CNameRegistry::AddFromStorage(LPCSTR lpszName, const FILETIME& created,
                                                  const FILETIME& modified, CStatus& status) {
    CNameRegistryEntry* pEntry = EntryForAdd(lpszName, status);
    if (pEntry == nullptr)
        return nullptr;
    pEntry->created = created;
    pEntry->modified = modified;
    // The stamps come from the storage, but the version words are the program's current ones.
    pEntry->versionMajor = g_wFormatVersionMajor;
    pEntry->versionMinor = g_wFormatVersionMinor;
    pEntry->changed = pEntry->touched = pEntry->deleted = 0;
    pEntry->stored = 1;
    pEntry->object = nullptr;
    pEntry->kind = 0;
    return pEntry;
}

// Meant to run just before Add. With a deleted "Door" and the argument "DOOR", the entry is
// rekeyed and stays deleted, so Accepts then finds a deleted exact entry and takes the name. A
// live match is left where it is.
CNameRegistryEntry* CNameRegistry::ReuseDeletedNoCase(LPCSTR lpszName) {
    if (Lookup(lpszName) != nullptr)
        return nullptr;
    CNameRegistryEntry* pEntry = FindNoCase(lpszName, FALSE);
    if (pEntry == nullptr || !pEntry->deleted)
        return nullptr;
    RekeyEntry(pEntry, lpszName);
    return pEntry;
}

// The entry keeps its address, so pointers to it stay good. The new name must not belong to
// another entry, since Enter does not check for one.
void CNameRegistry::RekeyEntry(CNameRegistryEntry* pEntry, LPCSTR lpszNewName) {
    const CString newName(lpszNewName); // the argument may be the entry's own name
    // Leave needs the old name to find both keys, so it has to come before the assignment.
    Leave(pEntry);
    pEntry->name = newName;
    Enter(pEntry);
}

void CNameRegistry::Remove(CStatus& status, LPCSTR lpszName) {
    status.Clear();
    CNameRegistryEntry* pEntry = Lookup(lpszName);
    if (pEntry == nullptr) {
        status = WD_E_NOT_FOUND;
        return;
    }
    // Leave reads the entry's name, so the delete must follow it.
    Leave(pEntry);
    delete pEntry;
}

void CNameRegistry::SetFlag(CStatus& status, LPCSTR lpszName) {
    status.Clear();
    if (CNameRegistryEntry* pEntry = Lookup(lpszName))
        pEntry->changed = 1;
    else
        status = WD_E_NOT_FOUND;
}

void CNameRegistry::ClearFlag(CStatus& status, LPCSTR lpszName) {
    status.Clear();
    if (CNameRegistryEntry* pEntry = Lookup(lpszName))
        pEntry->changed = 0;
    else
        status = WD_E_NOT_FOUND;
}

// Brings a deleted entry back to life. The changed flag is not set here, so a touch by itself does
// not make AnyFlagged answer TRUE.
void CNameRegistry::Touch(CStatus& status, LPCSTR lpszName) {
    status.Clear();
    CNameRegistryEntry* pEntry = Lookup(lpszName);
    if (pEntry == nullptr) {
        status = WD_E_NOT_FOUND;
        return;
    }
    pEntry->touched = 1;
    pEntry->deleted = 0;
    pEntry->modified = CurrentFileTime();
}

// The result points into the entry itself: it shows later changes and ends with the entry.
const FILETIME* CNameRegistry::GetCreatedStamp(LPCSTR lpszName, CStatus& status) const {
    CNameRegistryEntry* pEntry = Lookup(lpszName);
    if (pEntry == nullptr)
        return nullptr;
    status.Clear();
    return &pEntry->created;
}

const FILETIME* CNameRegistry::GetModifiedStamp(LPCSTR lpszName, CStatus& status) const {
    status.Clear();
    CNameRegistryEntry* pEntry = Lookup(lpszName);
    if (pEntry == nullptr) {
        status = WD_E_NOT_FOUND;
        return nullptr;
    }
    return &pEntry->modified;
}

BOOL CNameRegistry::AnyFlagged() const {
    for (const auto& entry : m_map.Entries<CNameRegistryEntry>())
        if (entry.pValue->changed)
            return TRUE;
    return FALSE;
}

// The position has moved past the pair before the value is returned, which lets
// DeleteNameMapValues free each value while it walks.
void* NextNameMapValue(const CNameMap& map, POSITION& rPosition, CStatus& status) {
    status.Clear();
    if (rPosition == nullptr) {
        status = WD_E_END_OF_ITERATION;
        return nullptr;
    }
    CString key;
    void* pValue = nullptr;
    map.GetNextAssoc(rPosition, key, pValue);
    return pValue;
}

CNameRegistryEntry* CNameRegistry::IterNext(POSITION& rPosition, CStatus& status) const {
    return static_cast<CNameRegistryEntry*>(NextNameMapValue(m_map, rPosition, status));
}

// Passes over entries without an object, such as those made by AddFromStorage or MarkDeleted. The
// status at the end is the one IterNext set.
CModelObject* CNameRegistry::NextObject(POSITION& rPosition, CStatus& status) const {
    for (;;) {
        CNameRegistryEntry* pEntry = IterNext(rPosition, status);
        if (pEntry == nullptr)
            return nullptr;
        if (pEntry->object != nullptr)
            return pEntry->object;
    }
}

namespace {

// The low half goes first, which ReadFileTime relies on.
void WriteFileTime(CFile* pStream, const FILETIME& ft) {
    WriteU32(pStream, ft.dwLowDateTime);
    WriteU32(pStream, ft.dwHighDateTime);
}

FILETIME ReadFileTime(CFile* pStream) {
    FILETIME ft;
    ft.dwLowDateTime = ReadU32(pStream);
    ft.dwHighDateTime = ReadU32(pStream);
    return ft;
}

} // namespace

// Writes the stamp, the count and then the records. The flags of the entries are left as they are,
// so a save does not by itself clear changed or touched.
void CNameRegistry::Save(CStatus& status, CFile* pStream) {
    m_nSaveStamp = CTime::GetCurrentTime().GetTime32();
    status = RunGuarded([&]() -> CStatus {
        // The entries are gathered first because their count precedes them in the record. It also
        // lets 32768 stored entries be refused before a byte is written.
        std::vector<const CNameRegistryEntry*> stored;
        for (const auto& entry : m_map.Entries<CNameRegistryEntry>())
            if (entry.pValue->stored)
                stored.push_back(entry.pValue);
        if (stored.size() > static_cast<size_t>(INT16_MAX))
            return CStatus(WD_E_COUNT_TOO_LARGE);
        WriteI32(pStream, m_nSaveStamp);
        WriteI16(pStream, static_cast<int16_t>(stored.size()));
        for (const CNameRegistryEntry* pEntry : stored) {
            WriteString(pStream, pEntry->name);
            WriteI16(pStream, pEntry->kind);
            WriteFileTime(pStream, pEntry->created);
            WriteFileTime(pStream, pEntry->modified);
            WriteU16(pStream, pEntry->versionMajor);
            WriteU16(pStream, pEntry->versionMinor);
        }
        return CStatus();
    });
}

// The whole record is read before the registry takes any of it, so that a damaged record leaves
// the registry as it was.
void CNameRegistry::Load(CStatus& status, CFile* pStream) {
    // The list owns the new entries until they are entered, so an early return frees them.
    std::vector<std::unique_ptr<CNameRegistryEntry>> entries;
    int32_t nStamp = 0;
    status = RunGuarded([&]() -> CStatus {
        nStamp = ReadI32(pStream);
        const int16_t nCount = ReadI16(pStream);
        if (nCount < 0)
            return CStatus(WD_E_BAD_RECORD);
        for (int i = 0; i < nCount; ++i) {
            auto pEntry = std::make_unique<CNameRegistryEntry>();
            ReadString(pStream, pEntry->name);
            pEntry->kind = ReadI16(pStream);
            pEntry->created = ReadFileTime(pStream);
            pEntry->modified = ReadFileTime(pStream);
            pEntry->versionMajor = ReadU16(pStream);
            pEntry->versionMinor = ReadU16(pStream);
            // The record does not hold this flag; being in the record is what makes an entry
            // stored.
            pEntry->stored = 1;
            entries.push_back(std::move(pEntry));
        }
        return CStatus();
    });
    if (status < 0)
        return;
    m_nSaveStamp = nStamp;
    // This is a merge: entries whose names the record lacks stay. If the record repeats a name,
    // the later entry replaces the earlier.
    for (auto& pEntry : entries) {
        // A name already present is replaced by the record's entry.
        CNameRegistryEntry* pOld = Lookup(pEntry->name);
        if (pOld != nullptr)
            Leave(pOld);
        // The entry is entered before the list gives it up, so a throw from the map leaves it with
        // an owner.
        Enter(pEntry.get());
        pEntry.release();
        delete pOld;
    }
}
