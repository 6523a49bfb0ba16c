// CNameRegistry: the registry of one collection of a model document's top-level objects. It maps
// an object name (exact, case kept) to an owned entry that outlives the object in memory: whether
// the object is loaded, stored in the design file, changed, touched or deleted, when it was
// created and modified, under which format version, and its kind.
//
// Entry flags:
//   changed  set by SetFlag, cleared by ClearFlag: the entry was created, renamed, deleted or
//            flagged since the document was loaded or last saved (the entry is "pending").
//   touched  set by Touch: the object's content must be written at the next save (such an object
//            cannot be unloaded).
//   stored   the design file holds a copy of the object.
//   deleted  the name is free; the file copy goes at the next save. Find ignores such entries,
//            Add reuses them.
//
// Registry record (little-endian): uint32 save stamp (seconds since 1970), int16 N, N entry
// records of: int16 L, L name bytes and a zero byte, int16 kind, FILETIME created, FILETIME
// modified, uint16 version major, uint16 version minor. Only stored entries are written; more
// than 32767 of them cannot be (0x80050cba). A record is read whole before the registry takes it.
#pragma once

#include "foundation/hash_map.h"
#include "foundation/status.h"
#include "platform/afx/core/string.h"
#include "platform/afx/core/time.h"
#include "platform/afx/files/file.h"
#include "platform/win/types.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class CModelObject;

// More records of one kind than the 16-bit count of a stored table can hold.
constexpr DWORD WD_E_COUNT_TOO_LARGE = 0x80050cba;

// The program's file-format version words, copied into every new entry.
extern uint16_t g_wFormatVersionMajor;
extern uint16_t g_wFormatVersionMinor;

struct CNameRegistryEntry {
    CString name;
    FILETIME created{};
    FILETIME modified{};
    uint16_t versionMajor = 0;
    uint16_t versionMinor = 0;
    CModelObject* object = nullptr; // not owned by the registry
    int16_t changed = 0;
    int16_t touched = 0;
    int16_t stored = 0;
    int16_t deleted = 0;
    int16_t kind = 0;

    // Retired: the next save drops the name's stream. The object, if any, is the caller's to free.
    void MarkDeleted() {
        object = nullptr;
        deleted = 1;
        touched = 0;
        changed = 1;
    }
};

class CNameRegistry {
public:
    explicit CNameRegistry(int nBlockSize = 10);
    virtual ~CNameRegistry();
    CNameRegistry(const CNameRegistry&) = delete;
    CNameRegistry& operator=(const CNameRegistry&) = delete;

    // An exact entry that is not deleted; with bScan, else the first live entry in map order whose
    // name equals ignoring case. None: null and 0x80050c92.
    CNameRegistryEntry* Find(LPCSTR lpszName, CStatus& status, BOOL bScan = FALSE) const;
    // The exact entry, deleted or not; null (status untouched) when absent.
    CNameRegistryEntry* Lookup(LPCSTR lpszName) const;
    // Enters the object under the name: a live exact entry, or any entry equal ignoring case (a
    // deleted one too) refuses with null and the informational 0x00050ca7; a deleted exact entry
    // is reused in place. The entry gets fresh stamps, the version words, all flags 0, the object
    // and its kind.
    CNameRegistryEntry* Add(LPCSTR lpszName, CModelObject* pObject, CStatus& status);
    // Whether Add would take the name: no live entry has it exactly, and no entry has it in other
    // letter case (a deleted one neither; a deleted exact entry is reused).
    BOOL Accepts(LPCSTR lpszName) const;
    // Registers an object that exists only in the design file (name already unescaped): stored 1,
    // no object, kind 0, the given stamps. Refused like Add.
    CNameRegistryEntry* AddFromStorage(LPCSTR lpszName, const FILETIME& created, const FILETIME& modified,
                                       CStatus& status);
    // Before a name is entered: when no entry has exactly that name but a deleted one has it in
    // other letter case, that entry is moved under the new name (its flags and stamps kept), so
    // that Add reuses it instead of refusing the name. Returns the moved entry or null.
    CNameRegistryEntry* ReuseDeletedNoCase(LPCSTR lpszName);
    // Moves a live entry to a name that differs from its own only in letter case.
    void RekeyEntry(CNameRegistryEntry* pEntry, LPCSTR lpszNewName);
    // Frees the entry of the exact name (the object is not deleted); 0x80050c92 when absent.
    void Remove(CStatus& status, LPCSTR lpszName);
    void SetFlag(CStatus& status, LPCSTR lpszName);
    void ClearFlag(CStatus& status, LPCSTR lpszName);
    // touched = 1, deleted = 0, modified stamp = now.
    void Touch(CStatus& status, LPCSTR lpszName);
    // Null when absent (status untouched).
    const FILETIME* GetCreatedStamp(LPCSTR lpszName, CStatus& status) const;
    // Null and 0x80050c92 when absent.
    const FILETIME* GetModifiedStamp(LPCSTR lpszName, CStatus& status) const;
    // Any entry, deleted ones too, changed (pending).
    BOOL AnyFlagged() const;

    int GetCount() const { return m_map.GetCount(); }
    // Iteration over a caller-held position, started at GetStartPosition.
    POSITION GetStartPosition() const { return m_map.GetStartPosition(); }
    // The next entry in map order, deleted ones included; null and 0x80050c93 at the end.
    CNameRegistryEntry* IterNext(POSITION& rPosition, CStatus& status) const;
    // The object of the next entry that has one; null and 0x80050c93 at the end.
    CModelObject* NextObject(POSITION& rPosition, CStatus& status) const;

    virtual void Load(CStatus& status, CFile* pStream);
    virtual void Save(CStatus& status, CFile* pStream);

    int32_t GetSaveStamp() const { return m_nSaveStamp; }

private:
    CNameRegistryEntry* FindNoCase(LPCSTR lpszName, BOOL bLiveOnly) const;
    // Every name goes in and out of the map through these, so that the folded index stays whole.
    void Enter(CNameRegistryEntry* pEntry);
    void Leave(CNameRegistryEntry* pEntry);
    // Steps 1 to 4 of adding: the entry to fill, or null with 0x00050ca7.
    CNameRegistryEntry* EntryForAdd(LPCSTR lpszName, CStatus& status);

    CNameMap m_map; // name -> owned CNameRegistryEntry
    // Lower-cased name -> the entries under it, so that a look-up ignoring case costs one probe.
    std::unordered_map<std::string, std::vector<CNameRegistryEntry*>> m_folded;
    int32_t m_nSaveStamp = 0;
};

// The value at a walk's position in the map, the position moved on; null and 0x80050c93 at the
// end.
void* NextNameMapValue(const CNameMap& map, POSITION& rPosition, CStatus& status);
// Deletes every value of a map that owns them, each as a T, and empties the map.
template <class T>
void DeleteNameMapValues(CNameMap& map) {
    CStatus status;
    POSITION pos = map.GetStartPosition();
    while (pos != nullptr)
        delete static_cast<T*>(NextNameMapValue(map, pos, status));
    map.RemoveAll();
}

// The current system time as a file time.
FILETIME CurrentFileTime();
// A stamp (UTC) as a time value in two-second steps; a zero stamp, or one before 1970, is no time
// (the time 0). The pointer must not be null.
CTime FileTimeToCTime(const FILETIME* pFileTime);
