/*
 * Keeps a linked list of run-time class records and answers questions about them: lookup by name,
 * creation by name and ancestry. Static AFX_CLASSINIT objects append records through AfxClassInit
 * during start-up, and FromName reads the list from its head. Ancestry follows a separate chain,
 * m_pBaseClass, so IsKindOf does not depend on what is registered.
 */
#include "platform/afx/core/object.h"

#include <cstring>

namespace {

// Constant-initialised so that registrations from any unit's static constructors find it ready.
constinit CRuntimeClass* g_pFirstClass = nullptr;
constinit CRuntimeClass* g_pLastClass = nullptr;

} // namespace

// The null base ends the walk in IsDerivedFrom, and schema 0xFFFF makes IsSerializable answer
// FALSE.
constinit CRuntimeClass CObject::classCObject = {
    "CObject", static_cast<int>(sizeof(CObject)), 0xFFFF, nullptr, nullptr, nullptr};
static const AFX_CLASSINIT s_classInit_CObject(RUNTIME_CLASS(CObject));

void AfxClassInit(CRuntimeClass* pNewClass) {
    // A class is listed once even if a unit registers it twice.
    for (CRuntimeClass* p = g_pFirstClass; p != nullptr; p = p->m_pNextClass)
        if (p == pNewClass)
            return;
    pNewClass->m_pNextClass = nullptr;
    if (g_pLastClass != nullptr)
        g_pLastClass->m_pNextClass = pNewClass;
    else
        g_pFirstClass = pNewClass;
    g_pLastClass = pNewClass;
}

AFX_CLASSINIT::AFX_CLASSINIT(CRuntimeClass* pNewClass) {
    AfxClassInit(pNewClass);
}

CObject* CRuntimeClass::CreateObject() const {
    if (m_pfnCreateObject == nullptr)
        return nullptr;
    return m_pfnCreateObject();
}

BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const {
    // The walk starts at this class, so a class counts as derived from itself. A null pBaseClass
    // equals no link and gives FALSE.
    for (const CRuntimeClass* p = this; p != nullptr; p = p->m_pBaseClass)
        if (p == pBaseClass)
            return TRUE;
    return FALSE;
}

CRuntimeClass* CRuntimeClass::GetFirstClass() {
    return g_pFirstClass;
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR lpszClassName) {
    if (lpszClassName == nullptr)
        return nullptr;
    // Registration refuses duplicates by address, not by name, so of two records sharing a name
    // the one registered first is found.
    for (CRuntimeClass* p = g_pFirstClass; p != nullptr; p = p->m_pNextClass)
        if (std::strcmp(p->m_lpszClassName, lpszClassName) == 0)
            return p;
    return nullptr;
}

CObject* CRuntimeClass::CreateObject(LPCSTR lpszClassName) {
    CRuntimeClass* pClass = FromName(lpszClassName);
    return pClass != nullptr ? pClass->CreateObject() : nullptr;
}

CRuntimeClass* CObject::GetRuntimeClass() const {
    return RUNTIME_CLASS(CObject);
}

void CObject::Serialize(CArchive&) {}

BOOL CObject::IsSerializable() const {
    return GetRuntimeClass()->m_wSchema != 0xFFFF;
}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const {
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}
