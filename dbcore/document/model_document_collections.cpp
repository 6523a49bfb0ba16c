// The collection operations of the model document: create, copy, touch, flag, delete, unload,
// the member-name index of the named lists and the making of unique names.
#include "dbcore/document/document_storage.h"
#include "dbcore/document/model_document.h"
#include "dbcore/drawings/drawing.h"
#include "dbcore/model_engine.h"
#include "platform/win/kernel/text.h"

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

const char s_szItem9NameFormat[] = "SHEET%d";
const char s_szItem8NameFormat[] = "ITEM%d";
const char s_szFallbackContainerName[] = "SHEET";

// The drawing classes' own test; it also keeps their kind-table registration linked in.
bool IsDrawingKind(int nKind) {
    return CDrawing::IsDrawingKind(nKind);
}

// The first upper-cased formatting of n = 1, 2, ... not taken in the registry (ignoring case).
CString FirstFreeFormatted(const CNameRegistry* pRegistry, LPCSTR lpszFormat) {
    CStatus status;
    for (int32_t n = 1; n > 0; ++n) {
        CString candidate;
        candidate.Format(lpszFormat, n);
        candidate.MakeUpper();
        if (pRegistry->Find(candidate, status, TRUE) == nullptr)
            return candidate;
        if (n == INT32_MAX)
            break;
    }
    return CString(s_szFallbackContainerName);
}

// A decimal number filling the whole text, optionally signed.
bool ReadCounter(const CString& text, long long& rValue) {
    if (text.IsEmpty())
        return false;
    const char* p = text.GetString();
    char* pEnd = nullptr;
    errno = 0;
    const long long n = std::strtoll(p, &pEnd, 10);
    if (pEnd == p || *pEnd != 0 || errno == ERANGE)
        return false;
    rValue = n;
    return true;
}

} // namespace

// --- Creation ---

CStatus CModelDocument::CheckElementName(int nKind, const CString& name) {
    if (nKind != WD_KIND_TITLED_DRAWING && name.GetLength() > WD_MAX_ELEMENT_NAME)
        return CStatus(WD_E_NAME_TOO_LONG);
    // Every stored text is UTF-8, and element names become UTF-16 in the file: bytes that are no
    // UTF-8 would fail every later save of the design.
    if (!name.IsEmpty() && MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, name.GetString(),
                                               name.GetLength(), nullptr, 0) == 0)
        return CStatus(WD_E_NAME_NOT_STORABLE);
    // Titled drawings and string-list items live inside the named lists' streams, under no
    // element name of their own.
    if (nKind == WD_KIND_TITLED_DRAWING || nKind == WD_KIND_STRING_LIST_ITEM)
        return CStatus();
    for (int i = 0; i < name.GetLength(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c < 0x20 || c == '!')
            return CStatus(WD_E_NAME_NOT_STORABLE);
    }
    return CStatus();
}

CModelObject* CModelDocument::CreateElement(CStatus& status, int nKind, CString& rName, LPCSTR lpszText1,
                                            LPCSTR lpszText2) {
    status.Clear();
    CNameRegistry* pRegistry = GetCollection(nKind);
    const CreateElementFn pfnCreate = CKindTable::Get(nKind).pfnCreate;
    if (pRegistry == nullptr || pfnCreate == nullptr) {
        status = WD_E_KIND_NOT_HANDLED;
        return nullptr;
    }
    status = CheckElementName(nKind, rName);
    if (status.IsFailure())
        return nullptr;
    CStatus s;
    const bool bContainer = nKind == WD_KIND_ITEM8 || nKind == WD_KIND_ITEM_CONTAINER;
    if (bContainer && rName.IsEmpty()) {
        rName = FirstFreeFormatted(pRegistry, nKind == WD_KIND_ITEM_CONTAINER ? s_szItem9NameFormat
                                                                              : s_szItem8NameFormat);
    } else if (!(nKind == WD_KIND_GRAPHIC_CONTAINER && rName.IsEmpty())) {
        if (pRegistry->Find(rName, s, TRUE) != nullptr) {
            status = nKind == WD_KIND_DRAWING64 ? 0x80050c9b : DuplicateNameStatus(nKind);
            return nullptr;
        }
    }
    // Checked before the element is built: a deleted entry spelled in other letter case would
    // make the registry refuse the name, so it is taken over for the new element.
    pRegistry->ReuseDeletedNoCase(rName);
    if (CNameRegistryEntry* pExact = pRegistry->Lookup(rName); pExact != nullptr && !pExact->deleted) {
        status = DuplicateNameStatus(nKind); // only an empty graphic-container name gets here
        return nullptr;
    }

    CElementArgs args;
    args.pDocument = this;
    args.nKind = nKind;
    args.strName = rName;
    args.strText1 = lpszText1;
    args.strText2 = lpszText2;
    std::unique_ptr<CModelObject> pElement(pfnCreate(args));
    if (pElement == nullptr) {
        status = WD_E_OUT_OF_MEMORY;
        return nullptr;
    }
    if (pRegistry->Add(rName, pElement.get(), status) == nullptr) {
        if (status >= 0)
            status = DuplicateNameStatus(nKind);
        return nullptr;
    }
    NotifyChanged(s);
    pRegistry->SetFlag(s, pElement->GetName(s));
    return pElement.release();
}

CModelObject* CModelDocument::CreateDrawing(CStatus& status, int nKind, CString name) {
    if (!IsDrawingKind(nKind)) {
        status = WD_E_GENERAL;
        return nullptr;
    }
    return CreateElement(status, nKind, name);
}

// --- Copies ---

CModelObject* CModelDocument::CopyElementOfKind(CStatus& status, int nKind, CModelObject* pSource,
                                                const CString& name) {
    CStatus s;
    CString newName = name;
    CNameRegistry* pRegistry = GetCollection(nKind);
    if (newName.IsEmpty() &&
        (nKind == WD_KIND_TITLED_DRAWING || nKind == WD_KIND_STRING_LIST_ITEM || nKind == WD_KIND_NAMED_LIST))
        newName = MakeUniqueName(pSource->GetName(s), pRegistry);
    const bool bContainer = nKind == WD_KIND_ITEM8 || nKind == WD_KIND_ITEM_CONTAINER;
    CModelObject* pCopy = nKind == WD_KIND_ITEM8 ? CreateElement(status, nKind, newName, pSource->GetName(s),
                                                                 pSource->GetSecondText(s))
                                                 : CreateElement(status, nKind, newName);
    if (pCopy == nullptr)
        return nullptr;
    pCopy->CopyFrom(status, pSource);
    if (status < 0) {
        if (bContainer) {
            pRegistry->Remove(s, newName);
            delete pCopy;
        }
        return nullptr;
    }
    if (bContainer) {
        NotifyChanged(s);
        pRegistry->SetFlag(s, newName);
    }
    return pCopy;
}

CModelObject* CModelDocument::CopyTitledDrawing(CStatus& status, CModelObject* pSource, const CString& name) {
    return CopyElementOfKind(status, WD_KIND_TITLED_DRAWING, pSource, name);
}

CModelObject* CModelDocument::CopyStringListItem(CStatus& status, CModelObject* pSource,
                                                 const CString& name) {
    return CopyElementOfKind(status, WD_KIND_STRING_LIST_ITEM, pSource, name);
}

CModelObject* CModelDocument::CopyNamedList(CStatus& status, CModelObject* pSource, const CString& name) {
    return CopyElementOfKind(status, WD_KIND_NAMED_LIST, pSource, name);
}

CModelObject* CModelDocument::CopyItemContainer(CStatus& status, CModelObject* pSource, const CString& name) {
    const int nKind = pSource->Kind();
    if (nKind != WD_KIND_ITEM8 && nKind != WD_KIND_ITEM_CONTAINER) {
        status = WD_E_GENERAL;
        return nullptr;
    }
    return CopyElementOfKind(status, nKind, pSource, name);
}

CModelObject* CModelDocument::CopyDrawing(CModelObject* pSource, const CString& name, CStatus& status) {
    const int nKind = pSource->Kind();
    if (!IsDrawingKind(nKind)) {
        status = WD_E_GENERAL;
        return nullptr;
    }
    return CopyElementOfKind(status, nKind, pSource, name);
}

CModelObject* CModelDocument::CopyGraphicContainer(CStatus& status, CModelObject* pSource,
                                                   const CString& name) {
    if (pSource->Kind() != WD_KIND_GRAPHIC_CONTAINER) {
        status = WD_E_GENERAL;
        return nullptr;
    }
    return CopyElementOfKind(status, WD_KIND_GRAPHIC_CONTAINER, pSource, name);
}

CModelObject* CModelDocument::CopyKind36Element(CStatus& status, CModelObject* pSource, const CString& name) {
    return CopyElementOfKind(status, WD_KIND_KIND36, pSource, name);
}

// --- Touch, flag, delete, unload ---

void CModelDocument::TouchElement(CStatus& status, CModelObject* pElement) {
    status.Clear();
    CNameRegistry* pRegistry = nullptr;
    CString name;
    EntryOf(pElement, &pRegistry, &name);
    if (pRegistry != nullptr) {
        CStatus s;
        pRegistry->Touch(s, name);
    }
}

void CModelDocument::FlagElement(CNameRegistry* pRegistry, LPCSTR lpszName) {
    CStatus s;
    NotifyChanged(s);
    pRegistry->SetFlag(s, lpszName);
}

void CModelDocument::FlagTitledDrawing(CModelObject* pElement) {
    CStatus s;
    FlagElement(m_pTitledDrawings.get(), pElement->GetName(s));
}

void CModelDocument::FlagNamedList(CModelObject* pElement) {
    CStatus s;
    FlagElement(m_pNamedLists.get(), pElement->GetName(s));
}

void CModelDocument::DeleteElement(CStatus& status, CModelObject* pElement) {
    status.Clear();
    CNameRegistry* pRegistry = nullptr;
    CString name;
    CNameRegistryEntry* pEntry = EntryOf(pElement, &pRegistry, &name);
    if (pEntry != nullptr) {
        delete pEntry->object;
        pEntry->MarkDeleted();
    }
    m_bModified = TRUE;
}

void CModelDocument::DeleteNamedList(CStatus& status, CModelObject* pList) {
    CStatus s;
    DeleteNamedListByName(status, pList->GetName(s));
}

std::vector<CString> CModelDocument::MembersOf(const CString& listName) const {
    std::vector<CString> members;
    for (const auto& [key, pListName] : m_pMemberNames->Entries<CString>())
        if (pListName->Compare(listName) == 0)
            members.push_back(key);
    return members;
}

void CModelDocument::DeleteNamedListByName(CStatus& status, const CString& name) {
    status.Clear();
    const std::vector<CString> members = MembersOf(name);
    CStatus s;
    for (auto it = members.rbegin(); it != members.rend(); ++it)
        RemoveNamedStringByName(s, name, *it);
    if (CNameRegistryEntry* pEntry = m_pNamedLists->Lookup(name)) {
        delete pEntry->object;
        pEntry->MarkDeleted();
    }
    m_bModified = TRUE;
}

void CModelDocument::UnloadElement(CStatus& status, CModelObject* pElement) {
    status.Clear();
    CNameRegistry* pRegistry = nullptr;
    CString name;
    CNameRegistryEntry* pEntry = EntryOf(pElement, &pRegistry, &name);
    if (pRegistry == nullptr) {
        status = WD_E_KIND_NOT_HANDLED;
        return;
    }
    if (pEntry != nullptr && pEntry->touched) {
        status = WD_E_UNSAVED_CHANGES;
        return;
    }
    CStatus s;
    ReleaseEntryObject(pRegistry, s, name);
    pRegistry->ClearFlag(s, name);
    if (pEntry == nullptr || !pEntry->stored) {
        if (pEntry != nullptr)
            pRegistry->Remove(s, name);
        if (pElement->Kind() == WD_KIND_NAMED_LIST) {
            const std::vector<CString> members = MembersOf(name);
            for (auto it = members.rbegin(); it != members.rend(); ++it)
                RemoveNamedString(s, pElement, *it);
        }
    }
    delete pElement;
}

// --- Stamps ---

CTime CModelDocument::GetEntryCreated(CNameRegistry* pRegistry, LPCSTR lpszName, CStatus& status) const {
    status.Clear();
    const FILETIME* pStamp = pRegistry->GetCreatedStamp(lpszName, status);
    if (pStamp == nullptr) {
        status = WD_E_NOT_FOUND;
        return CTime(0);
    }
    return FileTimeToCTime(pStamp);
}

CTime CModelDocument::GetEntryModified(CNameRegistry* pRegistry, LPCSTR lpszName, CStatus& status) const {
    const FILETIME* pStamp = pRegistry->GetModifiedStamp(lpszName, status);
    if (pStamp == nullptr)
        return CTime(0);
    return FileTimeToCTime(pStamp);
}

CTime CModelDocument::StampOf(CModelObject* pElement, bool bCreated, CStatus& status) const {
    CStatus s;
    CNameRegistry* pRegistry = GetCollection(pElement->GetKind(s));
    if (pRegistry == nullptr) {
        status = WD_E_NOT_FOUND;
        return CTime(0);
    }
    const CString name = pElement->GetName(s);
    return bCreated ? GetEntryCreated(pRegistry, name, status) : GetEntryModified(pRegistry, name, status);
}

CTime CModelDocument::GetTitledDrawingCreated(CModelObject* p, CStatus& status) const {
    return StampOf(p, true, status);
}
CTime CModelDocument::GetTitledDrawingModified(CModelObject* p, CStatus& status) const {
    return StampOf(p, false, status);
}
CTime CModelDocument::GetNamedListCreated(CModelObject* p, CStatus& status) const {
    return StampOf(p, true, status);
}
CTime CModelDocument::GetNamedListModified(CModelObject* p, CStatus& status) const {
    return StampOf(p, false, status);
}

// --- Entries, member names ---

void CModelDocument::ReleaseEntryObject(CNameRegistry* pRegistry, CStatus& status, LPCSTR lpszName) {
    status.Clear();
    if (CNameRegistryEntry* pEntry = pRegistry->Lookup(lpszName))
        pEntry->object = nullptr;
}

BOOL CModelDocument::NameInUse(LPCSTR lpszName, CStatus& status) const {
    status.Clear();
    CStatus s;
    if (m_pNamedLists->Find(lpszName, s, TRUE) != nullptr)
        return TRUE;
    return FindMemberOwner(lpszName) != nullptr;
}

const CString* CModelDocument::FindMemberOwner(LPCSTR lpszName) const {
    void* pValue = nullptr;
    return m_pMemberNames->Lookup(lpszName, pValue) ? static_cast<const CString*>(pValue) : nullptr;
}

void CModelDocument::AddNamedString(CStatus& status, CModelObject* pList, LPCSTR lpszName) {
    status.Clear();
    CStatus s;
    const CString listName = pList->GetName(s);
    if (FindMemberOwner(lpszName) != nullptr) {
        status = DuplicateNameStatus(WD_KIND_NAMED_LIST);
    } else {
        auto pOwner = std::make_unique<CString>(listName);
        m_pMemberNames->SetAt(lpszName, pOwner.get());
        pOwner.release();
    }
    NotifyChanged(s);
    m_pNamedLists->SetFlag(s, listName);
}

void CModelDocument::RemoveNamedString(CStatus& status, CModelObject* pList, LPCSTR lpszName) {
    CStatus s;
    RemoveNamedStringByName(status, pList->GetName(s), lpszName);
}

void CModelDocument::RemoveNamedStringByName(CStatus& status, const CString& listName, LPCSTR lpszName) {
    status.Clear();
    void* pValue = nullptr;
    if (m_pMemberNames->Lookup(lpszName, pValue)) {
        delete static_cast<CString*>(pValue);
        m_pMemberNames->RemoveKey(lpszName);
    } else {
        status = WD_E_NOT_FOUND;
    }
    CStatus s;
    NotifyChanged(s);
    m_pNamedLists->SetFlag(s, listName);
}

// --- Unique names ---

CString CModelDocument::MakeUniqueName(const CString& baseName, CNameRegistry* pRegistry) const {
    CString base = baseName;
    CString extension;
    const int nDot = base.ReverseFind('.');
    if (nDot >= 0) {
        extension = base.Mid(nDot);
        base = base.Left(nDot);
    }
    long long nCounter = 0;
    const int nUnderscore = base.ReverseFind('_');
    if (nUnderscore > 0) {
        long long n = 0;
        if (ReadCounter(base.Mid(nUnderscore + 1), n)) {
            nCounter = n;
            base = base.Left(nUnderscore);
        }
    }
    if (nCounter < 0 || nCounter > INT32_MAX)
        return CString();
    CStatus s;
    for (; nCounter <= INT32_MAX; ++nCounter) {
        CString candidate;
        candidate.Format("%s_%lld%s", base.GetString(), nCounter, extension.GetString());
        if (pRegistry->Find(candidate, s, TRUE) == nullptr)
            return candidate;
    }
    return CString();
}

const CString& CModelDocument::MakeUniqueContainerName(LPCSTR lpszFormat) {
    static CString s_name;
    s_name = FirstFreeFormatted(m_pItemContainers.get(), lpszFormat);
    return s_name;
}

CNameRegistryEntry* CModelDocument::FindLoadEntry(int nKind, LPCSTR lpszName, CStatus& status) const {
    status.Clear();
    CNameRegistry* pRegistry = GetCollection(nKind);
    CNameRegistryEntry* pEntry = pRegistry != nullptr ? pRegistry->Find(lpszName, status, TRUE) : nullptr;
    // A member name of a named list stands for its list.
    if (pEntry == nullptr && nKind == WD_KIND_NAMED_LIST)
        if (const CString* pOwner = FindMemberOwner(lpszName))
            pEntry = pRegistry->Find(*pOwner, status, TRUE);
    if (pEntry == nullptr) {
        status = WD_E_NOT_FOUND;
        return nullptr;
    }
    status.Clear();
    return pEntry;
}

CModelObject* CModelDocument::LoadElement(int nKind, LPCSTR lpszName, CStatus& status) {
    CNameRegistryEntry* pEntry = FindLoadEntry(nKind, lpszName, status);
    if (pEntry == nullptr)
        return nullptr;
    if (pEntry->object != nullptr)
        return pEntry->object;
    CDocumentStorage* pStorage = m_pEngine != nullptr ? m_pEngine->GetStorage() : nullptr;
    if (pStorage == nullptr) {
        status = WD_E_NOT_AVAILABLE;
        return nullptr;
    }
    CModelObject* pObject = pStorage->LoadElement(*this, nKind, pEntry->name, status);
    if (pObject != nullptr && status >= 0)
        pEntry->object = pObject;
    return pObject;
}

int CDocumentStorage::HasStoredItems(CModelDocument&, LPCSTR) {
    return -1;
}

BOOL CModelDocument::ContainerHasItems(LPCSTR lpszName, CStatus& status) {
    CNameRegistryEntry* pEntry = m_pItemContainers->Find(lpszName, status, TRUE);
    if (pEntry == nullptr) {
        status = WD_E_NOT_FOUND;
        return FALSE;
    }
    status.Clear();
    CModelObject* pContainer = pEntry->object;
    if (pContainer == nullptr) {
        CDocumentStorage* pStorage = m_pEngine != nullptr ? m_pEngine->GetStorage() : nullptr;
        const int nStored = pStorage != nullptr ? pStorage->HasStoredItems(*this, pEntry->name) : -1;
        if (nStored >= 0)
            return nStored > 0 ? TRUE : FALSE;
        pContainer = LoadElement(WD_KIND_ITEM_CONTAINER, pEntry->name, status);
        if (pContainer == nullptr)
            return FALSE;
    }
    return pContainer->GetStoredItemCount(status) > 0 ? TRUE : FALSE;
}

CModelObject* CModelDocument::FindLoaded(int nKind, LPCSTR lpszName, CStatus& status) const {
    CNameRegistryEntry* pEntry = GetCollection(nKind)->Find(lpszName, status, TRUE);
    if (pEntry == nullptr || pEntry->object == nullptr) {
        status = WD_E_NOT_FOUND;
        return nullptr;
    }
    return pEntry->object;
}

// --- Item containers ---

void CModelDocument::RemoveItemContainer(CStatus& status, CModelObject* pContainer) {
    status.Clear();
    CStatus s;
    const CString name = pContainer->GetName(s);
    CNameRegistryEntry* pEntry = m_pItemContainers->Lookup(name);
    if (pEntry != nullptr && pEntry->object == pContainer) {
        if (pEntry->touched) {
            status = WD_E_UNSAVED_CHANGES;
            return;
        }
        m_pItemContainers->Remove(s, name);
    }
    delete pContainer;
}

BOOL CModelDocument::ContainsElement(const CModelObject* pElement, CStatus& status) const {
    status.Clear();
    CStatus s;
    const CNameRegistry* pRegistry = GetCollection(pElement->GetKind(s));
    return pRegistry != nullptr && pRegistry->Find(pElement->GetName(s), s) != nullptr;
}
