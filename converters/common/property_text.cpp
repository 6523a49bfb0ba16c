#include "converters/common/property_text.h"

#include "dbcore/objects/model_object.h"
#include "foundation/resource_text.h"

#include <new>

CString GetPropertyTextById(CModelObject* pObject, UINT nNameId, CStatus& status) {
    return pObject->GetPropertyText(LoadText(nNameId), status);
}

CArrayIterator::CArrayIterator(CModelObject* pObject, int nKind) : CDbIterator(nKind, pObject) {
    CStatus status;
    m_pInner.reset(pObject->CreatePageListIterator(nKind, 0, status));
}

CModelObject* CArrayIterator::Next(CStatus& status) {
    if (m_pInner == nullptr) {
        status = WD_E_END_OF_ITERATION;
        return nullptr;
    }
    return m_pInner->Next(status);
}

std::unique_ptr<CArrayIterator> CreateArrayIterator(CModelObject* pObject, CStatus& status) {
    status.Clear();
    return std::unique_ptr<CArrayIterator>(new (std::nothrow) CArrayIterator(pObject));
}

CElementsAhead::CElementsAhead(CModelObject* pObject) {
    CStatus status;
    m_pElements = CreateArrayIterator(pObject, status);
    for (CModelObject*& pAhead : m_ahead)
        pAhead = Fetch();
}

CModelObject* CElementsAhead::Fetch() {
    CStatus status;
    CModelObject* pObject = m_pElements != nullptr ? m_pElements->Next(status) : nullptr;
    if (pObject != nullptr)
        __builtin_prefetch(pObject);
    return pObject;
}
