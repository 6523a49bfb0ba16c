#include "dbcore/objects/atom_table.h"

#include <cstdint>

CNameAtomTable::CNameAtomTable(UINT nHashSize, int nGrowBy) {
    m_names.SetSize(0, nGrowBy);
    m_index.InitHashTable(nHashSize);
}

CNameAtomTable::~CNameAtomTable() {
    for (int i = 0; i < m_names.GetSize(); ++i)
        delete static_cast<CString*>(m_names[i]);
}

const CString* CNameAtomTable::Intern(LPCSTR lpszName) {
    void* pIndex = nullptr;
    if (m_index.Lookup(lpszName, pIndex))
        return static_cast<const CString*>(m_names[static_cast<int>(reinterpret_cast<intptr_t>(pIndex))]);
    const int nIndex = m_names.GetSize();
    auto* pCopy = new CString(lpszName);
    m_names.Add(pCopy);
    AddToIndex(lpszName, nIndex);
    return pCopy;
}

int CNameAtomTable::Find(LPCSTR lpszName) const {
    void* pIndex = nullptr;
    if (!m_index.Lookup(lpszName, pIndex))
        return -1;
    return static_cast<int>(reinterpret_cast<intptr_t>(pIndex));
}

const CString* CNameAtomTable::GetAt(int nIndex) const {
    if (nIndex < 0 || nIndex >= m_names.GetSize())
        return nullptr;
    return static_cast<const CString*>(m_names[nIndex]);
}

int CNameAtomTable::Find(LPCSTR lpszName, CStatus& status) const {
    status.Clear();
    const int n = Find(lpszName);
    if (n < 0)
        status = WD_E_NOT_FOUND;
    return n;
}

const CString* CNameAtomTable::GetAt(int nIndex, CStatus& status) const {
    status.Clear();
    const CString* pAtom = GetAt(nIndex);
    if (pAtom == nullptr)
        status = WD_E_NOT_FOUND;
    return pAtom;
}

void CNameAtomTable::Assign(const CStringArray& names) {
    for (int i = 0; i < m_names.GetSize(); ++i)
        delete static_cast<CString*>(m_names[i]);
    m_names.RemoveAll();
    m_index.RemoveAll();
    for (int i = 0; i < names.GetSize(); ++i) {
        m_names.Add(new CString(names[i]));
        AddToIndex(names[i], i);
    }
}

// The index's buckets grow with the table, so that a look-up stays a few steps long however many
// names a large design interns.
void CNameAtomTable::AddToIndex(LPCSTR lpszName, int nIndex) {
    m_index.SetAt(lpszName, reinterpret_cast<void*>(static_cast<intptr_t>(nIndex)));
    const UINT nBuckets = m_index.GetHashTableSize();
    if (static_cast<UINT>(m_index.GetCount()) > 2 * nBuckets)
        m_index.InitHashTable(4 * nBuckets + 1);
}
