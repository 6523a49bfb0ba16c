#include "dbcore/properties/property_enumerator.h"

#include "dbcore/objects/attribute.h"
#include "dbcore/properties/property_desc.h"
#include "foundation/path_name.h"

#include <memory>

namespace {

CString NameText(UINT nId) {
    CString text;
    text.LoadString(nId);
    return text;
}

// The smaller of two texts by bytes, an empty one giving way.
bool Replaces(const CString& candidate, const CString& kept) {
    return kept.IsEmpty() || candidate.Compare(kept) < 0;
}

} // namespace

CPropertyEnumerator* CModelObject::CreatePropertyEnumerator(CStatus& status) {
    status.Clear();
    return new CPropertyEnumerator(this);
}

BOOL CModelObject::AnyPropertyValueMatches(LPCSTR lpszPattern, BOOL bCaseSensitive) {
    CStatus status;
    std::unique_ptr<CPropertyEnumerator> pEnum(CreatePropertyEnumerator(status));
    CString name;
    CString value;
    int nType = 0;
    BOOL bSettable = FALSE;
    while (pEnum != nullptr && !pEnum->Next(name, value, nType, bSettable).IsFailure())
        if (MatchWildcard(lpszPattern, value, bCaseSensitive))
            return TRUE;
    return FALSE;
}

BOOL CModelObject::AnyConnectionNameMatches(LPCSTR, BOOL) {
    return FALSE;
}

const CPropertyDesc* CBuiltinPropIter::Next(CStatus& status) {
    status.Clear();
    const CPropertyDesc* pTable = CKindTable::Get(m_pObject->Kind()).pProperties;
    for (; pTable[m_nIndex].nType != WD_TYPE_NONE; ++m_nIndex) {
        if (pTable[m_nIndex].bListed)
            return &pTable[m_nIndex++];
    }
    status = WD_E_END_OF_ITERATION;
    return nullptr;
}

CPropertyEnumerator::CPropertyEnumerator(CModelObject* pObject) : m_pObject(pObject) {
    CStatus status;
    if (pObject->HasUserProperties(status)) {
        m_nPhase = PHASE_USER;
        m_pUserIter = pObject->CreateUserPropertyIterator(status);
    } else {
        m_nPhase = PHASE_BUILTIN;
        m_pBuiltinIter = new CBuiltinPropIter(pObject);
    }
}

CPropertyEnumerator::~CPropertyEnumerator() {
    delete m_pUserIter;
    delete m_pBuiltinIter;
}

CStatus CPropertyEnumerator::End(CString& rName, CString& rValue, BOOL& rSettable, BOOL& rUser) {
    rName.Empty();
    rValue.Empty();
    rSettable = FALSE;
    rUser = FALSE;
    return CStatus(WD_E_END_OF_ITERATION);
}

CStatus CPropertyEnumerator::FillUser(const CAttribute* pAttribute, CString& rName, CString& rValue,
                                      int& rType, BOOL& rSettable, BOOL& rUser) {
    rName = pAttribute->GetNameText();
    const CString* pValue = pAttribute->GetValueAtom();
    rValue = pValue != nullptr ? *pValue : CString();
    rType = WD_TYPE_TEXT;
    rSettable = TRUE;
    rUser = TRUE;
    return CStatus();
}

CStatus CPropertyEnumerator::FillBuiltin(const CPropertyDesc* pDesc, const CString& name, CString& rName,
                                         CString& rValue, int& rType, BOOL& rSettable, BOOL& rUser) {
    CStatus status;
    rName = name;
    rValue = pDesc->GetAsText(m_pObject, status);
    rType = pDesc->nType;
    rSettable = !pDesc->IsReadOnly();
    rUser = FALSE;
    return CStatus();
}

CStatus CPropertyEnumerator::Next(CString& rName, CString& rValue, int& rType, BOOL& rSettable, BOOL& rUser) {
    CStatus status;
    if (m_nPhase == PHASE_USER) {
        if (CAttribute* pAttribute = m_pUserIter->Next(status))
            return FillUser(pAttribute, rName, rValue, rType, rSettable, rUser);
        delete m_pUserIter;
        m_pUserIter = nullptr;
        m_nPhase = PHASE_BUILTIN;
        m_pBuiltinIter = new CBuiltinPropIter(m_pObject);
    }
    if (m_nPhase == PHASE_BUILTIN) {
        if (const CPropertyDesc* pDesc = m_pBuiltinIter->Next(status))
            return FillBuiltin(pDesc, NameText(pDesc->nNameId), rName, rValue, rType, rSettable, rUser);
        delete m_pBuiltinIter;
        m_pBuiltinIter = nullptr;
        m_nPhase = PHASE_DONE;
    }
    return End(rName, rValue, rSettable, rUser);
}

CStatus CPropertyEnumerator::Next(CString& rName, CString& rValue, int& rType, BOOL& rSettable) {
    BOOL bUser = FALSE;
    return Next(rName, rValue, rType, rSettable, bUser);
}

CPropertyEnum::CPropertyEnum(CModelObject* pItem, const CShortPtrArray& members)
    : CPropertyEnumerator(pItem) {
    CStatus status;
    for (int i = 0; i < members.GetSize(); ++i) {
        auto* pMember = static_cast<CModelObject*>(members[i]);
        std::unique_ptr<CPropertyEnumerator> pEnum(pMember->CreatePropertyEnumerator(status));
        CString name;
        CString value;
        int nType = 0;
        BOOL bSettable = FALSE;
        BOOL bUser = FALSE;
        while (pEnum != nullptr && pEnum->Next(name, value, nType, bSettable, bUser) >= 0) {
            if (!bSettable || !bUser)
                continue;
            CString kept;
            if (!m_merged.Lookup(name, kept) || value.Compare(kept) < 0)
                m_merged.SetAt(name, value);
        }
    }
    delete m_pUserIter;
    m_pUserIter = nullptr;
    delete m_pBuiltinIter;
    m_pBuiltinIter = new CBuiltinPropIter(pItem);
    m_nPhase = PHASE_BUILTIN;
}

CStatus CPropertyEnum::Next(CString& rName, CString& rValue, int& rType, BOOL& rSettable, BOOL& rUser) {
    CStatus status;
    if (m_nPhase == PHASE_BUILTIN) {
        while (const CPropertyDesc* pDesc = m_pBuiltinIter->Next(status)) {
            const CString name = NameText(pDesc->nNameId);
            CString kept;
            if (m_merged.Lookup(name, kept))
                continue;
            FillBuiltin(pDesc, name, rName, rValue, rType, rSettable, rUser);
            m_merged.SetAt(rName, rValue);
            return CStatus();
        }
        delete m_pBuiltinIter;
        m_pBuiltinIter = nullptr;
        m_nPhase = PHASE_USER;
        m_listPosition = m_merged.GetStartPosition();
    }
    if (m_nPhase == PHASE_USER) {
        if (m_listPosition != nullptr) {
            m_merged.GetNextAssoc(m_listPosition, rName, rValue);
            rType = WD_TYPE_TEXT;
            rSettable = TRUE;
            rUser = FALSE;
            return CStatus();
        }
        m_nPhase = PHASE_DONE;
    }
    return End(rName, rValue, rSettable, rUser);
}

const CString& GetMergedPropertyText(CModelObject* pItem, const CShortPtrArray& members, const CString& name,
                                     CStatus& status) {
    static CString s_text;
    status.Clear();
    CStatus s;
    if (const CPropertyDesc* pDesc = pItem->FindBuiltinProperty(name, s)) {
        s_text = pDesc->GetAsText(pItem, status);
        return s_text;
    }
    CString kept;
    for (int i = 0; i < members.GetSize(); ++i) {
        const CString text = static_cast<CModelObject*>(members[i])->GetPropertyText(name, s);
        if (i == 0 || Replaces(text, kept))
            kept = text.IsEmpty() ? kept : text;
    }
    s_text = kept;
    if (s_text.IsEmpty())
        status = WD_E_NOT_FOUND;
    return s_text;
}

void SetMergedPropertyText(CStatus& result, CModelObject* pItem, const CShortPtrArray& members,
                           const CString& name, const CString& text) {
    result.Clear();
    CStatus s;
    if (const CPropertyDesc* pDesc = pItem->FindBuiltinProperty(name, s)) {
        pDesc->SetFromText(result, pItem, text);
        return;
    }
    if (members.GetSize() == 0) {
        result = WD_E_NOT_FOUND;
        return;
    }
    static_cast<CModelObject*>(members[0])->SetPropertyText(result, name, text);
}

BOOL AnyMergedPropertyValueMatches(CModelObject* pItem, const CShortPtrArray& members, LPCSTR lpszPattern,
                                   BOOL bCaseSensitive) {
    if (pItem->CModelObject::AnyPropertyValueMatches(lpszPattern, bCaseSensitive))
        return TRUE;
    for (int i = 0; i < members.GetSize(); ++i)
        if (static_cast<CModelObject*>(members[i])->AnyConnectionNameMatches(lpszPattern, bCaseSensitive))
            return TRUE;
    return FALSE;
}
