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
    m_index.SetAt(lpszName, reinterpret_cast<void*>(static_cast<intptr_t>(nIndex)));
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

void CNameAtomTable::Assign(const CStringArray& names) {
    for (int i = 0; i < m_names.GetSize(); ++i)
        delete static_cast<CString*>(m_names[i]);
    m_names.RemoveAll();
    m_index.RemoveAll();
    for (int i = 0; i < names.GetSize(); ++i) {
        m_names.Add(new CString(names[i]));
        m_index.SetAt(names[i], reinterpret_cast<void*>(static_cast<intptr_t>(i)));
    }
}
