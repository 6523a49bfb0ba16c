#include "foundation/object_set.h"

IMPLEMENT_DYNAMIC(CObjectSet, CObject)
IMPLEMENT_DYNAMIC(CListObjectSet, CObjectSet)
IMPLEMENT_DYNAMIC(COwningObjectSet, CListObjectSet)

void CObjectSet::DeleteAll() {
    CObject* pObject = nullptr;
    for (POSITION pos = GetStartPosition(); pos != nullptr;) {
        GetNext(pos, pObject);
        delete pObject;
    }
    RemoveAll();
}

BOOL CObjectSet::DeleteMember(CObject* pObject) {
    if (!Remove(pObject))
        return FALSE;
    delete pObject;
    return TRUE;
}

void CListObjectSet::Add(CObject* pObject) {
    m_members.AddTail(pObject);
}

BOOL CListObjectSet::Remove(CObject* pObject) {
    POSITION pos = m_members.Find(pObject);
    if (pos == nullptr)
        return FALSE;
    m_members.RemoveAt(pos);
    return TRUE;
}

void CListObjectSet::RemoveAll() {
    m_members.RemoveAll();
}

POSITION CListObjectSet::GetStartPosition() const {
    return m_members.GetHeadPosition();
}

void CListObjectSet::GetNext(POSITION& rPosition, CObject*& rpObject) const {
    rpObject = static_cast<CObject*>(m_members.GetNext(rPosition));
}

int CListObjectSet::GetCount() const {
    return m_members.GetCount();
}

COwningObjectSet::~COwningObjectSet() {
    DeleteAll();
}
