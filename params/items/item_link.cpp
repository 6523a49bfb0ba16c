#include "params/items/item_link.h"

#include "dialogs/item_edit_dialog.h"
#include "params/items/prop_item.h"

IMPLEMENT_DYNAMIC(CEditBufferItem, CNamedCollection)

// --- CItemLink ---

BOOL CItemLink::EditItemModal() {
    CItemEditDialog dialog(this, nullptr, nullptr, TRUE, TRUE);
    if (!dialog.IsValid())
        return FALSE;
    const INT_PTR nResult = dialog.DoModal();
    if (nResult == IDOK)
        return dialog.CommitEdit(TRUE, FALSE);
    if (nResult == IDCANCEL)
        dialog.CommitEdit(FALSE, FALSE);
    return FALSE;
}

// --- CItemRefLink ---

CRegistryItem* CItemRefLink::GetItem() {
    if (!m_bAvailable)
        return nullptr;
    m_bAvailable = FALSE;
    return m_pItem;
}

void CItemRefLink::ReleaseItem(BOOL) {
    m_bAvailable = TRUE;
}

// --- CEditBufferItem ---

CEditBufferItem::CEditBufferItem(CItemOwnerLink* pOwner) : m_pOwner(pOwner) {
    CString name;
    m_pOwner->GetItemName(name);
    SetName(name);
}

CEditBufferItem::~CEditBufferItem() = default;

BOOL CEditBufferItem::DeleteByName(LPCSTR lpszName) {
    const CString name = lpszName; // the text may belong to the member
    if (!CNamedCollection::DeleteByName(name))
        return FALSE;
    if (m_removed.Find(name) == nullptr)
        m_removed.AddTail(name);
    return TRUE;
}

void CEditBufferItem::Commit() {
    for (POSITION pos = m_removed.GetHeadPosition(); pos != nullptr;)
        m_pOwner->RemoveMember(m_removed.GetNext(pos));
    CRegistryItem* pMember = nullptr;
    for (POSITION pos = GetStartPosition(); pos != nullptr;) {
        GetNext(pos, pMember);
        if (auto* pItem = DYNAMIC_DOWNCAST(CPropItem, pMember))
            m_pOwner->ApplyMember(pItem);
    }
}

// --- CItemOwnerLink ---

CItemOwnerLink::~CItemOwnerLink() = default;

CEditBufferItem* CItemOwnerLink::CreateItem() {
    if (m_pItem != nullptr)
        return nullptr;
    m_pItem = std::make_unique<CEditBufferItem>(this);
    FillItem();
    return m_pItem.get();
}

void CItemOwnerLink::Release(BOOL bApply) {
    if (m_pItem == nullptr)
        return;
    if (bApply)
        m_pItem->Commit();
    m_pItem.reset();
}
