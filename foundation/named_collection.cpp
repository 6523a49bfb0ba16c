#include "foundation/named_collection.h"

#include "platform/afx/archive/archive.h"
#include "platform/afx/core/exception.h"
#include "platform/win/profile/profile.h"

#include <cstring>
#include <utility>

IMPLEMENT_DYNAMIC(CRegistryItem, CObject)
IMPLEMENT_SERIAL(CNamedCollection, CRegistryItem, 1)
IMPLEMENT_DYNAMIC(CNamedObList, CRegistryItem)

namespace {

CollectionAttachedProc s_pfnCollectionAttached = nullptr;

bool SameName(const CString& name, LPCSTR lpszName) {
    return std::strcmp(name, lpszName != nullptr ? lpszName : "") == 0;
}

} // namespace

CollectionAttachedProc SetCollectionAttachedHandler(CollectionAttachedProc pfnHandler) {
    return std::exchange(s_pfnCollectionAttached, pfnHandler);
}

// --- CRegistryItem ---

void CRegistryItem::Serialize(CArchive& ar) {
    if (ar.IsStoring())
        ar << m_strName;
    else
        ar >> m_strName;
}

int CRegistryItem::GetCount() const {
    int nCount = 0;
    CRegistryItem* pMember = nullptr;
    for (POSITION pos = GetStartPosition(); pos != nullptr;) {
        GetNext(pos, pMember);
        ++nCount;
    }
    return nCount;
}

BOOL CRegistryItem::IsEmpty() const {
    return GetStartPosition() == nullptr;
}

BOOL CRegistryItem::FindById(DWORD nId, CRegistryItem*& rpMember) const {
    BOOL bFound = FALSE;
    CRegistryItem* pMember = nullptr;
    for (POSITION pos = GetStartPosition(); pos != nullptr;) {
        GetNext(pos, pMember);
        if (pMember != nullptr && pMember->GetId() == nId) {
            rpMember = pMember;
            bFound = TRUE;
        }
    }
    return bFound;
}

BOOL CRegistryItem::FindByName(LPCSTR lpszName, CRegistryItem*& rpMember) const {
    BOOL bFound = FALSE;
    CRegistryItem* pMember = nullptr;
    for (POSITION pos = GetStartPosition(); pos != nullptr;) {
        GetNext(pos, pMember);
        if (pMember != nullptr && SameName(pMember->m_strName, lpszName)) {
            rpMember = pMember;
            bFound = TRUE;
        }
    }
    return bFound;
}

void CRegistryItem::AddItem(CRegistryItem* pMember, BOOL) {
    // A plain item holds no members; it owns what it is given, so it lets it go.
    delete pMember;
}

// The two Remove defaults reach each other: a container overrides at least one of them.
BOOL CRegistryItem::RemoveById(DWORD nId) {
    CRegistryItem* pMember = nullptr;
    if (!FindById(nId, pMember))
        return FALSE;
    return RemoveByName(pMember->m_strName);
}

BOOL CRegistryItem::RemoveByName(LPCSTR lpszName) {
    CRegistryItem* pMember = nullptr;
    if (!FindByName(lpszName, pMember))
        return FALSE;
    return RemoveById(pMember->GetId());
}

BOOL CRegistryItem::DeleteById(DWORD nId) {
    CRegistryItem* pMember = nullptr;
    if (!FindById(nId, pMember))
        return FALSE;
    RemoveById(nId);
    delete pMember;
    return TRUE;
}

BOOL CRegistryItem::DeleteByName(LPCSTR lpszName) {
    CRegistryItem* pMember = nullptr;
    if (!FindByName(lpszName, pMember))
        return FALSE;
    CString name = lpszName; // the text may belong to the member
    RemoveByName(name);
    delete pMember;
    return TRUE;
}

void CRegistryItem::RemoveAll() {
    for (;;) {
        POSITION pos = GetStartPosition();
        if (pos == nullptr)
            return;
        CRegistryItem* pMember = nullptr;
        GetNext(pos, pMember);
        if (pMember == nullptr || !RemoveByName(pMember->m_strName))
            return;
    }
}

void CRegistryItem::GetNext(POSITION& rPosition, CRegistryItem*& rpMember) const {
    rPosition = nullptr;
    rpMember = nullptr;
}

CRegistryItem* CRegistryItem::Clone(const CCopyContext&, BOOL) const {
    return nullptr;
}

void CRegistryItem::Assign(const CRegistryItem&) {}

BOOL CRegistryItem::IsSameKind(const CRegistryItem& other) const {
    return GetRuntimeClass() == other.GetRuntimeClass();
}

void CRegistryItem::OnAttach(const CString&) {}

void CRegistryItem::OnDetach(const CString&) {}

UINT CRegistryItem::CheckChanges(const CRegistryItem*, const CRegistryItem&) const {
    return 0;
}

void CRegistryItem::Commit() {}

CRegistryItem* CRegistryItem::LookupById(DWORD nId) const {
    CRegistryItem* pMember = nullptr;
    return FindById(nId, pMember) ? pMember : nullptr;
}

CRegistryItem* CRegistryItem::LookupByName(LPCSTR lpszName) const {
    CRegistryItem* pMember = nullptr;
    return FindByName(lpszName, pMember) ? pMember : nullptr;
}

void CRegistryItem::DeleteAllValues() {
    CRegistryItem* pMember = nullptr;
    for (POSITION pos = GetStartPosition(); pos != nullptr;) {
        GetNext(pos, pMember);
        delete pMember;
    }
    RemoveAll();
}

void CRegistryItem::CopyFrom(const CRegistryItem& source) {
    CRegistryItem* pMember = nullptr;
    for (POSITION pos = source.GetStartPosition(); pos != nullptr;) {
        source.GetNext(pos, pMember);
        if (pMember == nullptr)
            continue;
        if (CRegistryItem* pClone = pMember->Clone(CCopyContext{}, TRUE))
            AddItem(pClone, TRUE);
    }
}

void CRegistryItem::NotifyAllAttach(BOOL bNotifyApp) {
    if (m_strName.IsEmpty())
        return;
    if (bNotifyApp && s_pfnCollectionAttached != nullptr)
        s_pfnCollectionAttached(m_strName);
    CRegistryItem* pMember = nullptr;
    for (POSITION pos = GetStartPosition(); pos != nullptr;) {
        GetNext(pos, pMember);
        if (pMember != nullptr)
            pMember->OnAttach(m_strName);
    }
}

void CRegistryItem::NotifyAllDetach() {
    if (m_strName.IsEmpty())
        return;
    // The members read their stored values one after another: one state of the profile.
    WdProfileReadBurst burst;
    CRegistryItem* pMember = nullptr;
    for (POSITION pos = GetStartPosition(); pos != nullptr;) {
        GetNext(pos, pMember);
        if (pMember != nullptr)
            pMember->OnDetach(m_strName);
    }
}

// --- CNamedCollection ---

void CNamedCollection::Serialize(CArchive& ar) {
    CRegistryItem::Serialize(ar);
    if (ar.IsStoring()) {
        ar << static_cast<const CObject*>(m_pMap);
        return;
    }
    DeleteMap();
    const size_t nMark = ar.GetLoadMark();
    m_pMap = static_cast<CMapStringToOb*>(ar.ReadObject(RUNTIME_CLASS(CMapStringToOb)));
    if (m_pMap == nullptr)
        return;
    if (ar.IsObjectShared(m_pMap)) {
        // Another collection's map, or one still being read, is not ours to keep or delete. One
        // this read made was handed out again only inside itself (it holds itself, directly or
        // through the maps it holds), and nobody else will delete it.
        CMapStringToOb* pMap = m_pMap;
        m_pMap = nullptr;
        if (ar.IsLoadedSince(nMark, pMap))
            WdDeleteLoadedObject(ar, pMap);
        AfxThrowArchiveException(CArchiveException::badIndex);
    }
    // Members are named items that this collection alone owns: anything else, or a member that
    // the archive hands out a second time (the collection itself, one member under two names,
    // another owner's member), is a damaged file.
    int nCause = CArchiveException::none;
    CString name;
    CObject* pMember = nullptr;
    for (POSITION pos = m_pMap->GetStartPosition(); pos != nullptr && nCause == CArchiveException::none;) {
        m_pMap->GetNextAssoc(pos, name, pMember);
        if (pMember == nullptr || !pMember->IsKindOf(RUNTIME_CLASS(CRegistryItem)))
            nCause = CArchiveException::badClass;
        else if (ar.IsObjectShared(pMember))
            nCause = CArchiveException::badIndex;
    }
    if (nCause == CArchiveException::none)
        return;
    // A member that loaded whole refuses any member handed out again, so every back-reference
    // made while the map was read stands in the map itself: the members its read made go with it.
    WdDeleteLoadedObject(ar, m_pMap);
    m_pMap = nullptr;
    AfxThrowArchiveException(nCause);
}

BOOL CNamedCollection::FindByName(LPCSTR lpszName, CRegistryItem*& rpMember) const {
    CObject* pMember = nullptr;
    if (m_pMap == nullptr || !m_pMap->Lookup(lpszName, pMember))
        return FALSE;
    rpMember = static_cast<CRegistryItem*>(pMember);
    return TRUE;
}

void CNamedCollection::AddItem(CRegistryItem* pMember, BOOL bMerge) {
    // The member's own name is the key: AddByKey deletes only other members, and pMember itself
    // only once it no longer needs the key.
    AddByKey(pMember, bMerge, static_cast<LPCSTR>(pMember->GetName()));
}

BOOL CNamedCollection::RemoveById(DWORD nId) {
    CRegistryItem* pMember = nullptr;
    if (!FindById(nId, pMember))
        return FALSE;
    RemoveByName(CString(pMember->GetName()));
    return TRUE;
}

BOOL CNamedCollection::RemoveByName(LPCSTR lpszName) {
    return m_pMap != nullptr && m_pMap->RemoveKey(lpszName);
}

// --- CNamedObList ---

BOOL CNamedObList::FindById(DWORD nId, CRegistryItem*& rpMember) const {
    CObject* pMember = nullptr;
    if (m_pMap == nullptr || !m_pMap->Lookup(static_cast<WORD>(nId), pMember))
        return FALSE;
    rpMember = static_cast<CRegistryItem*>(pMember);
    return TRUE;
}

void CNamedObList::AddItem(CRegistryItem* pMember, BOOL bMerge) {
    AddByKey(pMember, bMerge, static_cast<WORD>(pMember->GetId()));
}

BOOL CNamedObList::RemoveById(DWORD nId) {
    return m_pMap != nullptr && m_pMap->RemoveKey(static_cast<WORD>(nId));
}

BOOL CNamedObList::RemoveByName(LPCSTR lpszName) {
    CRegistryItem* pMember = nullptr;
    if (!FindByName(lpszName, pMember))
        return FALSE;
    RemoveById(pMember->GetId());
    return TRUE;
}
