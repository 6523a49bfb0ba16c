/*
 * Joins item names into paths: a GetName override that calls JoinPath climbs through
 * GetParentName, one parent at a time, until a parent is null or not a CChildItem.
 */
#include "dbcore/child_item.h"

CChildItem::CChildItem(CModelObject* pParent, int32_t nNumber, int /*nKind*/)
    : CModelObject(TRUE), m_nNumber(nNumber), m_pParent(pParent) {}

CString CChildItem::GetName(CStatus& status, char /*cSeparator*/) const {
    status.Clear();
    return CString();
}

void CChildItem::SetNumber(CStatus& result, int32_t nNumber) {
    result.Clear();
    m_nNumber = nNumber;
}

CString CChildItem::GetParentName(char cSeparator) const {
    CStatus status;
    if (m_pParent == nullptr)
        return CString();
    if (auto* pChild = dynamic_cast<const CChildItem*>(m_pParent))
        return pChild->GetName(status, cSeparator);
    return m_pParent->GetName(status);
}

CString CChildItem::JoinPath(const CString& name, char cSeparator) const {
    CString path = GetParentName(cSeparator);
    // With '/', parent path A/B and name C give A/B/C; an empty parent path gives C without a
    // leading separator.
    if (path.IsEmpty())
        return name;
    path += cSeparator;
    path += name;
    return path;
}
