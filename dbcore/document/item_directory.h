// CItemDirectory: the cache in which a model document keeps the copies it has taken of top-level
// elements of other documents, one directory per cached kind. A copy is found by the element's
// name, the path of the document it came from (exact) and the kind the copy reports now. The
// directory owns the copies and is stored as one stream:
//
//     int16 names; per name (map order): name (string), int16 entries; per entry (list order):
//     source path (string), uint32 copiedAt, uint32 refreshedAt (seconds), int16 kind,
//     the copy's own first-layout record
//
// A stream is read whole or not at all: a failure leaves the directory as it was.
#pragma once

#include "foundation/hash_map.h"
#include "foundation/short_array.h"
#include "foundation/status.h"
#include "platform/afx/core/string.h"
#include "platform/afx/core/time.h"
#include "platform/afx/files/file.h"

#include <cstdint>

class CModelDocument;
class CModelObject;

struct CItemDirectoryEntry {
    const CString* sourceDocument = nullptr; // an atom of the document
    CModelObject* object = nullptr;          // owned
    CTime copiedAt;
    CTime refreshedAt; // kept and stored only
    int16_t kind = 0;  // the kind when the entry was made; written and read only
};

class CItemDirectory {
public:
    explicit CItemDirectory(CModelDocument* pDocument);
    ~CItemDirectory();
    CItemDirectory(const CItemDirectory&) = delete;
    CItemDirectory& operator=(const CItemDirectory&) = delete;

    CModelObject* Lookup(const CString& name, const CString& sourcePath, int nKind, CStatus& status) const;
    CTime GetCopyTime(const CString& name, const CString& sourcePath, int nKind, CStatus& status) const;
    // The source path of the entry that holds exactly that object; a shared empty text otherwise.
    const CString& FindSource(const CString& name, const CModelObject* pObject, CStatus& status) const;
    void AddObject(CStatus& result, const CString& name, CModelObject* pObject, CModelDocument* pSource);
    // An entry of the same source and kind takes the object (the previous one is the caller's);
    // otherwise a new entry goes to the front of the name's list. Always 0.
    void Add(CStatus& result, const CString& name, const CString& sourcePath, CModelObject* pObject);
    // The entry takes the object and fresh times; the previous object is the caller's.
    void Replace(CStatus& result, const CString& name, CModelObject* pObject, const CString& sourcePath,
                 int nKind);
    // Frees the first entry of that source (any kind); the object is the caller's.
    void Remove(CStatus& result, const CString& name, const CString& sourcePath);
    // Destroys every copy, entry and list.
    void RemoveAll();

    void Save(CStatus& result, CFile* pStream);
    void Load(CStatus& result, CFile* pStream);

    int GetNameCount() const { return m_map.GetCount(); }
    // The map of names to CShortPtrArray lists of CItemDirectoryEntry, for the walks.
    const CNameMap& GetMap() const { return m_map; }

private:
    CItemDirectoryEntry* FindEntry(const CString& name, const CString& sourcePath, int nKind) const;

    CNameMap m_map;
    CModelDocument* m_pDocument;
};
