/*
 * Walks the objects of drawing pages and stored containers through one protocol, in which a null
 * from Next ends the walk. The innermost iterator steps a position through a borrowed list; the
 * container iterator forwards to such a walk, and the filter pulls from another iterator until an
 * object passes its own test. The walk by name asks the container for each name and then for its
 * item. The model object's default answers offer no items and match no filter.
 */
#include "dbcore/drawings/page_list_iter.h"

#include "dbcore/objects/model_object.h"

CModelObject* CPageListIter::Next(CStatus& status) {
    // The list is held by reference and its size is read on each call, so the list must outlive
    // the iterator.
    if (m_nPosition >= static_cast<int16_t>(m_list.GetSize())) {
        status = WD_E_END_OF_ITERATION;
        return nullptr;
    }
    status.Clear();
    return static_cast<CModelObject*>(m_list[m_nPosition++]);
}

int ContainerInnerKind(int nContainerKind) {
    static const int s_inner[] = {29, 30, 36, 35, 37, 31, 39, 40};
    // Kind 70 gives index 2 and so 36. The 0 for other kinds is what makes CreateContainerIterator
    // return null.
    return nContainerKind >= 68 && nContainerKind <= 75 ? s_inner[nContainerKind - 68] : 0;
}

CModelObject* CContainerIter::Next(CStatus& status) {
    return m_pInner != nullptr ? m_pInner->Next(status) : nullptr;
}

std::unique_ptr<CDbIterator> CreateContainerIterator(int nKind, CModelObject* pContainer) {
    const int nInner = ContainerInnerKind(nKind);
    if (nInner == 0)
        return nullptr;
    CStatus status;
    std::unique_ptr<CDbIterator> pInner;
    if (CModelObject* pItem = pContainer->LoadStoredItem(0, status)) {
        const bool bValued = nInner == 30 || nInner == 36 || nInner == 37;
        pInner.reset(pItem->CreatePageListIterator(nInner, bValued ? 1 : 0, status));
    }
    return std::make_unique<CContainerIter>(nKind, pContainer, std::move(pInner));
}

CModelObject* CStoredItemIter::Next(CStatus& status) {
    auto* pContainer = static_cast<CModelObject*>(m_pOwner);
    CStatus s;
    while (m_nPosition < pContainer->GetStoredItemCount(s)) {
        // The position moves on before either test, so a name that fails is skipped and not tried
        // again.
        const CString name = pContainer->GetStoredItemName(m_nPosition++, s);
        if (s.IsFailure())
            continue;
        if (CModelObject* pItem = pContainer->FindStoredItem(name, s)) {
            status.Clear();
            return pItem;
        }
    }
    status = WD_E_END_OF_ITERATION;
    return nullptr;
}

CModelObject* CMatchFilterIter::Next(CStatus& status) {
    for (;;) {
        CModelObject* pObject = m_pInner != nullptr ? m_pInner->Next(status) : nullptr;
        if (pObject == nullptr) {
            status = WD_E_END_OF_ITERATION;
            return nullptr;
        }
        // Without target mode the caller keeps the status the inner iterator left.
        if (m_bYieldTarget)
            status.Clear();
        // Failures of the test or the target lookup stay in this local status.
        CStatus s;
        if (!pObject->MatchesFilter(m_test, m_nValue, s))
            continue;
        if (!m_bYieldTarget)
            return pObject;
        // A null target would end the caller's walk early; such an object is passed over.
        if (CModelObject* pTarget = pObject->GetMatchTarget(s))
            return pTarget;
    }
}

// --- The model object's answers where it is no container, page or instance item ---

int CModelObject::GetStoredItemCount(CStatus& status) const {
    status.Clear();
    return 0;
}

CString CModelObject::GetStoredItemName(int, CStatus& status) const {
    status = WD_E_NOT_FOUND;
    return CString();
}

CModelObject* CModelObject::FindStoredItem(const CString&, CStatus& status) {
    status = WD_E_NOT_FOUND;
    return nullptr;
}

CModelObject* CModelObject::LoadStoredItem(int, CStatus& status) {
    status = WD_E_NOT_FOUND;
    return nullptr;
}

CDbIterator* CModelObject::CreatePageListIterator(int, int32_t, CStatus& status) {
    status = WD_E_NOT_FOUND;
    return nullptr;
}

CDbIterator* CModelObject::CreateTypedIterator(int, CStatus& status) {
    status = WD_E_NOT_FOUND;
    return nullptr;
}

BOOL CModelObject::MatchesFilter(const CMatchTest&, int32_t, CStatus& status) {
    status.Clear();
    return FALSE;
}

CModelObject* CModelObject::GetMatchTarget(CStatus& status) {
    status.Clear();
    return nullptr;
}
