/*
 * Stores a document item's name behind its base record and reaches the item's registry entry
 * through that name. The owning document, the kind and the name together select the entry, so the
 * change flag and both time stamps depend on the name field matching the key in the collection.
 * Without a document the item has no entry.
 */
#include "dbcore/objects/named_doc_item.h"

#include "dbcore/document/model_document.h"
#include "dbcore/record_io.h"

CNamedDocItem::CNamedDocItem(CModelDocument* pOwner, const CString& name, int)
    : CModelObject(TRUE), m_pDocument(pOwner), m_name(name) {}

CNamedDocItem::CNamedDocItem(CModelDocument* pOwner, int) : CModelObject(TRUE), m_pDocument(pOwner) {}

CNamedDocItem::~CNamedDocItem() = default;

void CNamedDocItem::Load(CStatus& result, CFile* pStream) {
    LoadBase(result, pStream);
    if (result.IsFailure())
        return;
    // The name directly follows the base part, so this read and the write in Save must change
    // together. A failed base part leaves m_name as it was.
    result = wd_record::RunGuarded([&] {
        wd_record::ReadString(pStream, m_name);
        return CStatus();
    });
}

void CNamedDocItem::Save(CStatus& result, CFile* pStream) {
    SaveBase(result, pStream);
    if (result.IsFailure())
        return;
    result = wd_record::RunGuarded([&] {
        wd_record::WriteString(pStream, m_name);
        return CStatus();
    });
}

void CNamedDocItem::CopyFrom(CStatus& result, CModelObject* pSource) {
    CopyUserProperties(result, pSource);
}

void CNamedDocItem::NotifyChanged(CStatus& status) {
    status.Clear();
    if (m_pDocument == nullptr)
        return;
    // Both notices report into this local status; the caller's stays cleared whatever they answer.
    CStatus s;
    m_pDocument->NotifyChanged(s);
    // An item not yet registered (one being read) must not flag another item of its name.
    CNameRegistry* pRegistry = GetOwnerRegistry();
    CNameRegistryEntry* pEntry = pRegistry != nullptr ? pRegistry->Lookup(m_name) : nullptr;
    if (pEntry != nullptr && pEntry->object == this)
        pRegistry->SetFlag(s, m_name);
}

CModelDocument* CNamedDocItem::GetDocument(CStatus& status) {
    status.Clear();
    return m_pDocument;
}

CString CNamedDocItem::GetName(CStatus& status) const {
    status.Clear();
    return m_name;
}

// Kind() asks the subclass through the virtual GetKind, which this class leaves pure, so
// constructors and the destructor here must not call this.
CNameRegistry* CNamedDocItem::GetOwnerRegistry() const {
    return m_pDocument != nullptr ? m_pDocument->GetCollection(Kind()) : nullptr;
}

CTime CNamedDocItem::GetCreatedTime(CStatus& status) const {
    CNameRegistry* pRegistry = GetOwnerRegistry();
    if (pRegistry == nullptr) {
        status = WD_E_NOT_FOUND;
        return CTime(0);
    }
    return m_pDocument->GetEntryCreated(pRegistry, m_name, status);
}

CTime CNamedDocItem::GetModifiedTime(CStatus& status) const {
    CNameRegistry* pRegistry = GetOwnerRegistry();
    if (pRegistry == nullptr) {
        status = WD_E_NOT_FOUND;
        return CTime(0);
    }
    return m_pDocument->GetEntryModified(pRegistry, m_name, status);
}

BOOL CNamedDocItem::IsRegistered(CStatus& status) const {
    status.Clear();
    return m_pDocument != nullptr && m_pDocument->ContainsElement(this, status);
}
