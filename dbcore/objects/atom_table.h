// A table of name atoms: each distinct text is stored once, numbered from 0 in order of first use
// and never removed. The address of the stored copy is the atom; it stays valid for the life of
// the table, so atoms of one table compare by address. Texts compare exactly (case kept).
// The model document and the model engine each keep one.
#pragma once

#include "foundation/status.h"
#include "platform/afx/collections/array.h"
#include "platform/afx/collections/map.h"
#include "platform/afx/core/string.h"

class CNameAtomTable {
public:
    CNameAtomTable(UINT nHashSize, int nGrowBy);
    ~CNameAtomTable();
    CNameAtomTable(const CNameAtomTable&) = delete;
    CNameAtomTable& operator=(const CNameAtomTable&) = delete;

    const CString* Intern(LPCSTR lpszName);
    // The atom number of the text, -1 when it was never interned.
    int Find(LPCSTR lpszName) const;
    // Null for a number the table never gave out.
    const CString* GetAt(int nIndex) const;
    // The same with a status: cleared, or 0x80050c92 where the table has no such atom.
    int Find(LPCSTR lpszName, CStatus& status) const;
    const CString* GetAt(int nIndex, CStatus& status) const;
    int GetCount() const { return m_names.GetSize(); }
    // Replaces the table by the texts, numbered in order (a text met twice maps to its last
    // number). Atoms handed out before are gone: only for a table nobody refers to yet.
    void Assign(const CStringArray& names);

private:
    void AddToIndex(LPCSTR lpszName, int nIndex);

    CPtrArray m_names;       // owned CString copies by atom number
    CMapStringToPtr m_index; // text -> atom number
};
