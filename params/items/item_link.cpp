/*
 * Hands an item to an editor and takes the result back by two routes. A reference link lends the
 * caller's own item and uses a flag to keep it from going out twice. An owning link has CreateItem
 * build a buffer, which the derived class fills through FillItem and AddValueItem. Release then
 * lets the buffer send its removals and members back through RemoveMember and ApplyMember, or
 * drops it without doing so.
 */
#include "params/items/item_link.h"

#include "dialogs/item_dialogs.h"
#include "dialogs/item_edit_dialog.h"
#include "params/items/enum_prop_item.h"
#include "params/items/number_prop_item.h"
#include "params/items/prop_item.h"
#include "params/items/text_prop_item.h"

#include <cstdint>
#include <cstring>

IMPLEMENT_DYNAMIC(CEditBufferItem, CNamedCollection)

// --- CItemLink ---

BOOL CItemLink::EditItemModal() {
    CItemEditDialog dialog(this, nullptr, nullptr, TRUE, TRUE);
    if (!dialog.IsValid())
        return FALSE;
    const INT_PTR nResult = dialog.DoModal();
    if (nResult == IDOK)
        return dialog.CommitEdit(TRUE, FALSE);
    // Cancel goes through CommitEdit as well, with FALSE for the apply flag. Its result is not
    // needed, as the method returns FALSE in any case.
    if (nResult == IDCANCEL)
        dialog.CommitEdit(FALSE, FALSE);
    return FALSE;
}

CItemEditDialog* CItemLink::EditModeless(BOOL bReuse) {
    return CItemEditDialog::OpenItemEditor(this, nullptr, bReuse, nullptr);
}

BOOL CItemLink::EditInDialog(UINT nIDTemplate) {
    CItemPropDialog dialog(this, nIDTemplate, nullptr);
    if (dialog.DoModal() == IDOK && dialog.CommitEdit(TRUE, FALSE))
        return TRUE;
    // The dialog holds the lent item until it commits: otherwise it comes back unchanged.
    if (dialog.HasSet())
        ReleaseItem(FALSE);
    return FALSE;
}

// --- CItemRefLink ---

CRegistryItem* CItemRefLink::GetItem() {
    if (!m_bAvailable)
        return nullptr;
    // A second request gets null until ReleaseItem sets the flag again, so two editors cannot hold
    // the item at once.
    m_bAvailable = FALSE;
    return m_pItem;
}

void CItemRefLink::ReleaseItem(BOOL) {
    m_bAvailable = TRUE;
}

BOOL CItemRefLink::SetWorkCollection(CNamedCollection* pCollection) {
    if (!m_bTakesName || pCollection == nullptr || m_pItem == nullptr)
        return FALSE;
    // A collection without a name leaves the item's name alone, and the call still returns TRUE.
    if (!pCollection->GetName().IsEmpty())
        m_pItem->SetName(pCollection->GetName());
    return TRUE;
}

// --- CEditBufferItem ---

CEditBufferItem::CEditBufferItem(CItemOwnerLink* pOwner) : m_pOwner(pOwner) {
    // An object lists a dozen or so properties: one block of the map holds them all.
    m_nMapBlockSize = 16;
    // CreateItem runs this constructor before it stores the buffer, so GetItemName must not rely
    // on GetBuffer, which is still null here.
    CString name;
    m_pOwner->GetItemName(name);
    SetName(name);
}

CEditBufferItem::~CEditBufferItem() = default;

BOOL CEditBufferItem::DeleteByName(LPCSTR lpszName) {
    const CString name = lpszName; // the text may belong to the member
    // The name is noted only after the base has deleted a member, so an unknown name never reaches
    // RemoveMember.
    if (!CNamedCollection::DeleteByName(name))
        return FALSE;
    if (m_removed.Find(name) == nullptr)
        m_removed.AddTail(name);
    return TRUE;
}

// A name deleted and then added again is both in the removed list and among the members. With
// removals first, the source loses the old member and then gets the new one; the other order would
// take the new one away.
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
    // The buffer has to be in m_pItem before FillItem runs, because AddValueItem puts its items
    // there.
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

CPropItem* CItemOwnerLink::AddValueItem(LPCSTR lpszName, const CValueTypeInfo& type, const void* pData,
                                        BOOL bReadOnly, BOOL bFixed) {
    const auto* lpszText = static_cast<LPCSTR>(pData);
    int32_t nNumber = 0;
    double real = 0;
    // Only the type code tells what pData points to. The bytes are copied out, so the number needs
    // no particular alignment in the caller's memory.
    if (type.GetCode() == 3 || type.GetCode() == 5)
        std::memcpy(&nNumber, pData, sizeof nNumber);
    else if (type.GetCode() == 4)
        std::memcpy(&real, pData, sizeof real);
    CPropItem* pItem = nullptr;
    switch (type.GetCode()) {
    case 0:
        pItem = new CTextPropItem(lpszName, lpszText, -1);
        break;
    case 1: {
        auto* pChoice = new CChoicePropItem(lpszName, 0, -1);
        CString valueName;
        // The value byte is the name's place in the list.
        BYTE nValue = 0;
        // Three names get the values 0, 1 and 2, so the order in which the descriptor lists them
        // is part of the value's meaning.
        for (BOOL bMore = type.GetFirstName(valueName); bMore; bMore = type.GetNextName(valueName))
            pChoice->AddChoice(valueName, nValue++);
        pChoice->SetValueText(lpszText);
        pItem = pChoice;
        break;
    }
    case 2:
        pItem = new CBoolPropItem(lpszName, lpszText, -1);
        break;
    case 3:
        pItem = new CNumberPropItem(lpszName, nNumber, nullptr, -1);
        break;
    case 4:
        pItem = new CRealPropItem(lpszName, real, nullptr, -1);
        break;
    case 5:
        pItem = new CHexPropItem(lpszName, nNumber, nullptr, -1);
        break;
    default:
        return nullptr;
    }
    pItem->SetFixed(bFixed);
    pItem->SetReadOnly(bReadOnly);
    m_pItem->AddItem(pItem, FALSE);
    return pItem;
}
