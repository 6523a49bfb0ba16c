#include "foundation/object_set.h"

IMPLEMENT_DYNAMIC(CObjectSet, CObject)
IMPLEMENT_DYNAMIC(CListObjectSet, CObjectSet)
IMPLEMENT_DYNAMIC(COwningObjectSet, CListObjectSet)
IMPLEMENT_DYNAMIC(CObservedSet, CListObjectSet)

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

void CObservedSet::AddObserver(CCmdTarget* pObserver) {
    m_observers.Add(pObserver);
}

void CObservedSet::RemoveObserver(CCmdTarget* pObserver) {
    for (int i = 0; i < m_observers.GetSize(); ++i) {
        if (m_observers[i] == pObserver) {
            m_observers.RemoveAt(i);
            return;
        }
    }
}

void CObservedSet::NotifyObservers(CCmdTarget* pSender, UINT nCode, CObject* pObject) {
    for (int i = 0; i < m_observers.GetSize(); ++i) {
        auto* pObserver = static_cast<CCmdTarget*>(m_observers[i]);
        if (pObserver != pSender)
            pObserver->OnCmdMsg(nCode, 0, pObject, nullptr);
    }
}

void CObservedSet::AddEx(CObject* pObject, CCmdTarget* pSender) {
    NotifyObservers(pSender, kSetAboutToAdd, pObject);
    CListObjectSet::Add(pObject);
}

BOOL CObservedSet::RemoveEx(CObject* pObject, CCmdTarget* pSender) {
    NotifyObservers(pSender, kSetAboutToRemove, pObject);
    return CListObjectSet::Remove(pObject);
}

void CObservedSet::RemoveAllEx(CCmdTarget* pSender) {
    NotifyObservers(pSender, kSetAboutToClear, this);
    CListObjectSet::RemoveAll();
}

void CObservedSet::DeleteAllEx(CCmdTarget* pSender) {
    NotifyObservers(pSender, kSetAboutToClear, this);
    CObject* pObject = nullptr;
    for (POSITION pos = GetStartPosition(); pos != nullptr;) {
        GetNext(pos, pObject);
        delete pObject;
    }
    CListObjectSet::RemoveAll();
}
