#include "dbcore/objects/child_item.h"

#include "dbcore/document/model_document.h"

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

CChildItem* CChildItem::GetParentItem() const {
    return dynamic_cast<CChildItem*>(m_pParent);
}

// A chain is broken where a node lost its parent (an item made without one, or a reader's node
// not yet attached): the walk ends there rather than running off the chain.
CModelObject* CChildItem::FindKind4Ancestor(CStatus& status) const {
    status.Clear();
    for (CModelObject* pAncestor = m_pParent; pAncestor != nullptr;) {
        if (pAncestor->Kind() == WD_KIND_ALT_DOCUMENT)
            return pAncestor;
        auto* pItem = dynamic_cast<CChildItem*>(pAncestor);
        pAncestor = pItem != nullptr ? pItem->m_pParent : nullptr;
    }
    status = WD_E_NOT_FOUND;
    return nullptr;
}

CHierarchyRoot* CChildItem::GetHierarchyRoot(CStatus& status) const {
    CModelObject* pAncestor = FindKind4Ancestor(status);
    if (pAncestor == nullptr)
        return nullptr;
    auto* pRoot = dynamic_cast<CHierarchyRoot*>(pAncestor);
    if (pRoot == nullptr)
        status = WD_E_NOT_FOUND;
    return pRoot;
}

CModelObject* CChildItem::GetRoot(CStatus& status) const {
    return FindKind4Ancestor(status);
}

const CString& CChildItem::GetPathText(CStatus& status, char cSeparator) const {
    static CString s_path;
    status.Clear();
    CString path;
    path.Format("%d", static_cast<int>(m_nNumber));
    for (const CChildItem* pItem = GetParentItem(); pItem != nullptr; pItem = pItem->GetParentItem()) {
        CString ancestor;
        ancestor.Format("%d", static_cast<int>(pItem->m_nNumber));
        ancestor += cSeparator;
        path = ancestor + path;
    }
    s_path = path;
    return s_path;
}

int CChildItem::GetDepth(CStatus& status) const {
    status.Clear();
    int nDepth = 0;
    for (CModelObject* pAncestor = m_pParent; pAncestor != nullptr; ++nDepth) {
        if (pAncestor->Kind() == WD_KIND_ALT_DOCUMENT)
            return nDepth;
        auto* pItem = dynamic_cast<CChildItem*>(pAncestor);
        pAncestor = pItem != nullptr ? pItem->m_pParent : nullptr;
    }
    status = WD_E_NOT_FOUND;
    return -1;
}

void CChildItem::MarkDocumentChanged(CStatus& result) {
    CStatus status;
    if (CHierarchyRoot* pRoot = GetHierarchyRoot(status))
        pRoot->MarkInstanceDataChanged();
    result.Clear();
}

CModelDocument* CChildItem::GetDocument(CStatus& status) {
    return dynamic_cast<CModelDocument*>(FindKind4Ancestor(status));
}

void CChildItem::NotifyChanged(CStatus& status) {
    MarkDocumentChanged(status);
}

void CChildItem::NoteUserPropertyChange() {
    CStatus status;
    MarkDocumentChanged(status);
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
    if (path.IsEmpty())
        return name;
    path += cSeparator;
    path += name;
    return path;
}
