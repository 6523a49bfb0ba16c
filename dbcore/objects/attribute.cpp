#include "dbcore/objects/attribute.h"

#include "dbcore/document/model_document.h"
#include "dbcore/model_engine.h"
#include "dbcore/objects/atom_table.h"
#include "dbcore/objects/model_object.h"
#include "dbcore/objects/typed_value.h"
#include "dbcore/record_io.h"

using namespace wd_record;

const CString* InternDetachedName(LPCSTR lpszText) {
    CStatus status;
    if (g_modelEngine != nullptr)
        return g_modelEngine->InternName(lpszText, status);
    static CNameAtomTable s_processAtoms(101, 5);
    return s_processAtoms.Intern(lpszText);
}

CAttribute::CAttribute(CModelObject* pOwner, LPCSTR lpszName, LPCSTR lpszValue) : m_pOwner(pOwner) {
    m_pName = Intern(lpszName);
    m_pValue = Intern(lpszValue);
}

CAttribute::CAttribute(CModelObject* pOwner, LPCSTR lpszName) : CAttribute(pOwner, lpszName, "") {}

CAttribute::CAttribute(CModelObject* pOwner) : CAttribute(pOwner, "", "") {}

const CString* CAttribute::Intern(LPCSTR lpszText) const {
    CStatus status;
    if (CModelDocument* pDocument = m_pOwner->GetDocument(status))
        return pDocument->InternName(lpszText, status);
    return InternDetachedName(lpszText);
}

CString CAttribute::GetValue(CStatus& status) const {
    status.Clear();
    if (m_pValue == nullptr) {
        status = WD_E_NO_VALUE;
        return CString();
    }
    return *m_pValue;
}

void CAttribute::SetValue(CStatus& status, LPCSTR lpszText) {
    m_pOwner->NoteAttributeChange(status);
    m_pValue = Intern(lpszText);
    Commit(status);
}

void CAttribute::SetValueTyped(CStatus& status, const CTypedValue& value) {
    m_pValue = Intern(value.ToText(status));
    Commit(status);
}

void CAttribute::ClearValue(CStatus& status) {
    m_pOwner->NoteAttributeChange(status);
    m_pValue = nullptr;
    Commit(status);
}

void CAttribute::Commit(CStatus& status) {
    m_pOwner->NotifyChanged(status);
    status.Clear();
}

void CAttribute::Save(CStatus& result, CFile* pStream) {
    result = RunGuarded([&]() -> CStatus {
        CStatus status;
        CModelDocument* pDocument = m_pOwner->GetDocument(status);
        if (pDocument == nullptr)
            return CStatus(WD_E_GENERAL);
        const int nName = pDocument->FindNameAtom(*m_pName, status);
        const int nValue = m_pValue != nullptr ? pDocument->FindNameAtom(*m_pValue, status) : -1;
        // Both numbers must fit the record's 16-bit fields.
        if (nName < 0 || nName > INT16_MAX || nValue > INT16_MAX || (m_pValue != nullptr && nValue < 0))
            return CStatus(WD_E_GENERAL);
        WriteI16(pStream, static_cast<int16_t>(nName));
        WriteI16(pStream, static_cast<int16_t>(nValue));
        return CStatus();
    });
}

void CAttribute::Load(CStatus& result, CFile* pStream) {
    result = RunGuarded([&]() -> CStatus {
        CStatus status;
        CModelDocument* pDocument = m_pOwner->GetDocument(status);
        if (pDocument == nullptr)
            return CStatus(WD_E_GENERAL);
        const int16_t nName = ReadI16(pStream);
        const int16_t nValue = ReadI16(pStream);
        // Numbers from the file name atoms of the document's table, or -1 for no value.
        const CString* pName = pDocument->GetAtomName(nName, status);
        const CString* pValue = nValue == -1 ? nullptr : pDocument->GetAtomName(nValue, status);
        if (pName == nullptr || (nValue != -1 && pValue == nullptr))
            return CStatus(WD_E_BAD_RECORD);
        m_pName = pName;
        m_pValue = pValue;
        return CStatus();
    });
}

void CAttribute::Save2(CStatus& result, CFile* pStream) {
    result = RunGuarded([&]() -> CStatus {
        WriteString(pStream, *m_pName);
        if (m_pValue == nullptr)
            WriteAbsentString(pStream);
        else
            WriteString(pStream, *m_pValue);
        return CStatus();
    });
}

void CAttribute::Load2(CStatus& result, CFile* pStream) {
    result = RunGuarded([&]() -> CStatus {
        CString name;
        ReadString(pStream, name);
        CStatus status;
        if (m_pOwner->FindUserProperty(name, status) != nullptr)
            return CStatus(WD_E_USER_PROPERTY_EXISTS);
        CString value;
        const BOOL bHasValue = ReadString(pStream, value, TRUE);
        m_pName = Intern(name);
        m_pValue = bHasValue ? Intern(value) : nullptr;
        return CStatus();
    });
}
