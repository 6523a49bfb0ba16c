/*
 * Keeps the main item of a hierarchical design and passes hierarchy, path and net requests on to
 * one CDocumentHierarchy, which the engine's storage makes on demand. Requests that need that
 * object go through HierarchyOrStatus, which sets WD_E_NOT_AVAILABLE when none can be made;
 * Unload, FreeNets, HasNets and GetTopInstance work only with one that already exists. Replacing
 * or deleting the main item unloads the tree, because its nodes mirror the old definition. The net
 * iterators at the end build the nets when constructed and then step through them by position.
 */
#include "dbcore/document/alt_format_document.h"

#include "dbcore/document/document_hierarchy.h"
#include "dbcore/document/document_storage.h"
#include "dbcore/document/name_registry.h"
#include "dbcore/model_engine.h"

// A storage that makes no hierarchies ends up here. GetHierarchy does not remember the null, so it
// asks the storage again at its next call.
std::unique_ptr<CDocumentHierarchy> CDocumentStorage::CreateHierarchy(CAltFormatDocument&) {
    return nullptr;
}

// The switches elements with the default state follow: every kind but 13 expands in a
// hierarchical design, kind-13 elements stay leaves unless their own state says otherwise.
CAltFormatDocument::CAltFormatDocument(CModelEngine* pEngine, LPCSTR lpszPathName)
    : CModelDocument(pEngine, lpszPathName) {
    CStatus status;
    SetOptionB(status, FALSE);
    SetOptionA(status, TRUE);
    // Cleared last, so that a new document starts unmodified whatever the two option setters did
    // to the flag.
    SetModifiedFlag(FALSE);
}

CAltFormatDocument::CAltFormatDocument(CModelEngine* pEngine, LPCSTR lpszPathName, LPCSTR lpszMainName,
                                       int nMainKind)
    : CAltFormatDocument(pEngine, lpszPathName) {
    // A constructor has no status to return, so a failure shows only as a null GetMainItem().
    CStatus ignored;
    CreateMainItem(lpszMainName, nMainKind, ignored);
}

// The tree goes before the collections whose definitions its nodes mirror.
CAltFormatDocument::~CAltFormatDocument() {
    m_pHierarchy.reset();
}

int CAltFormatDocument::GetKind(CStatus& status) const {
    status.Clear();
    return WD_KIND_ALT_DOCUMENT;
}

BOOL CAltFormatDocument::HasUnsavedChanges(CStatus& status) {
    if (m_bInstanceDataChanged) {
        status.Clear();
        return TRUE;
    }
    return CModelDocument::HasUnsavedChanges(status);
}

void CAltFormatDocument::DeleteItemContainer(CStatus& status, CModelObject* pContainer) {
    // Compared before the base call, because pContainer may no longer be valid once the container
    // is deleted. If the base call fails, the main item and the tree stay as they were.
    const bool bMain = pContainer != nullptr && pContainer == m_pMainItem;
    CModelDocument::DeleteItemContainer(status, pContainer);
    if (status.IsFailure() || !bMain)
        return;
    CStatus ignored;
    Unload(ignored);
    m_pMainItem = nullptr;
    // The deletion has already succeeded at this point, so the result of the unload is not passed
    // on.
    status.Clear();
}

void CAltFormatDocument::RemoveItemContainer(CStatus& status, CModelObject* pContainer) {
    if (pContainer != nullptr && pContainer == m_pMainItem) {
        // m_pMainItem does not own its container. Refusing here keeps it from pointing at one the
        // collection has given up; DeleteItemContainer is the way that also clears the pointer.
        status = WD_E_MAIN_ITEM_KEPT;
        return;
    }
    CModelDocument::RemoveItemContainer(status, pContainer);
}

// --- Main item ---

CModelObject* CAltFormatDocument::CreateMainItem(LPCSTR lpszName, int nKind, CStatus& status) {
    status.Clear();
    CString name(lpszName);
    CModelObject* pContainer = nullptr;
    if (nKind == WD_KIND_ITEM8)
        pContainer = CreateKind8Item(status, name, "", "");
    else if (nKind == WD_KIND_ITEM_CONTAINER)
        pContainer = CreateItemContainer(status, name);
    else
        status = WD_E_INVALID_ARG;
    if (pContainer == nullptr || status.IsFailure()) {
        // An invalid kind or a failed creation keeps its own code. A null container with no
        // failure in the status gets WD_E_GENERAL, so that null is not returned together with a
        // success. An earlier main item stays in place in each of these cases.
        if (status >= 0)
            status = WD_E_GENERAL;
        return nullptr;
    }
    // The collection registered it on creation.
    m_pMainItem = pContainer;
    CStatus ignored;
    Unload(ignored);
    // The new main item already stands here: if this marking fails, the status says so but the
    // container is still returned.
    MarkContainerChanged(status, pContainer);
    return m_pMainItem;
}

void CAltFormatDocument::SetMainItem(CStatus& status, CModelObject* pContainer) {
    CStatus s;
    if (pContainer == nullptr || pContainer->GetDocument(s) != this) {
        status = WD_E_NOT_FOUND;
        return;
    }
    // The registry is searched by name, and an entry already marked stored is left as it is.
    if (CNameRegistryEntry* pEntry = GetItemContainers()->Lookup(pContainer->GetName(s))) {
        if (!pEntry->stored) {
            pEntry->touched = TRUE;
            pEntry->deleted = FALSE;
        }
    }
    // The tree still mirrors the previous main item, so it is discarded before the pointer
    // changes.
    Unload(s);
    m_pMainItem = pContainer;
    NotifyChanged(s);
    status.Clear();
}

CModelObject* CAltFormatDocument::GetTopDefinition(CStatus& status) {
    status.Clear();
    return m_pMainItem;
}

const CString& CAltFormatDocument::GetMainItemName(CStatus& status) const {
    static const CString s_empty;
    // Shared by all documents: the returned reference shows the name only until the next call on
    // any of them. A caller that needs two names at once must copy the first.
    static CString s_name;
    if (m_pMainItem == nullptr) {
        status = WD_E_NO_MAIN_ITEM;
        return s_empty;
    }
    s_name = m_pMainItem->GetName(status);
    status.Clear();
    return s_name;
}

void CAltFormatDocument::SetSettingValue(CStatus& status, int32_t nValue) {
    m_nSettingValue = nValue;
    NotifyChanged(status);
    status.Clear();
}

void CAltFormatDocument::MarkHierarchyChanged(CStatus& status) {
    SetModifiedFlag(TRUE);
    m_bHierarchyBuilt = FALSE;
    status.Clear();
}

// --- The hierarchy ---

CDocumentHierarchy* CAltFormatDocument::GetHierarchy() {
    // Once made, the object stays until the destructor; Unload empties it but does not replace it.
    // The storage is therefore asked for at most one successful creation per document.
    if (m_pHierarchy == nullptr) {
        CModelEngine* pEngine = GetModelEngine();
        if (CDocumentStorage* pStorage = pEngine != nullptr ? pEngine->GetStorage() : nullptr)
            m_pHierarchy = pStorage->CreateHierarchy(*this);
    }
    return m_pHierarchy.get();
}

CDocumentHierarchy* CAltFormatDocument::HierarchyOrStatus(CStatus& status) {
    CDocumentHierarchy* pHierarchy = GetHierarchy();
    // The status is written only on failure. On success it is left for the hierarchy's own call to
    // set.
    if (pHierarchy == nullptr)
        status = WD_E_NOT_AVAILABLE;
    return pHierarchy;
}

void CAltFormatDocument::LoadStoredHierarchy(CStatus& status) {
    if (CDocumentHierarchy* pHierarchy = HierarchyOrStatus(status))
        pHierarchy->LoadStoredHierarchy(status);
}

void CAltFormatDocument::ReloadStoredHierarchy(CStatus& status) {
    if (CDocumentHierarchy* pHierarchy = HierarchyOrStatus(status))
        pHierarchy->ReloadStoredHierarchy(status);
}

void CAltFormatDocument::SaveStoredHierarchy(CStatus& status, IStorage* pRoot) {
    // Without a hierarchy object there is no tree in memory: the stream copied along stays,
    // unless it was marked for removal, which the hierarchy carries out.
    status.Clear();
    CDocumentHierarchy* pHierarchy = m_bStoredHierarchyRemoved ? GetHierarchy() : m_pHierarchy.get();
    if (pHierarchy != nullptr)
        pHierarchy->SaveStoredHierarchy(status, pRoot);
}

void CAltFormatDocument::RemoveStoredHierarchy(CStatus& status) {
    Unload(status);
    // The flag outlives the unload, and SaveStoredHierarchy reads it to decide whether to make a
    // hierarchy object just to carry out the removal. ClearStoredHierarchyRemoval resets it.
    m_bStoredHierarchyRemoved = TRUE;
    SetModifiedFlag(TRUE);
    status.Clear();
}

void CAltFormatDocument::BuildHierarchy(CStatus& status) {
    if (CDocumentHierarchy* pHierarchy = HierarchyOrStatus(status))
        pHierarchy->BuildHierarchy(status);
}

void CAltFormatDocument::Unload(CStatus& status) {
    status.Clear();
    if (m_pHierarchy != nullptr)
        m_pHierarchy->Unload(status);
    // Cleared even when no hierarchy object exists, so the flag cannot claim a tree that is gone.
    m_bHierarchyBuilt = FALSE;
}

BOOL CAltFormatDocument::RegisterItem(CChildItem* pNode) {
    CStatus ignored;
    CDocumentHierarchy* pHierarchy = HierarchyOrStatus(ignored);
    return pHierarchy != nullptr && pHierarchy->RegisterItem(pNode);
}

CChildItem* CAltFormatDocument::GetTopInstance() const {
    // Neither makes nor builds a hierarchy, so null can simply mean that nothing has asked for one
    // yet.
    return m_pHierarchy != nullptr ? m_pHierarchy->GetTopInstance() : nullptr;
}

CChildItem* CAltFormatDocument::FindItem(int32_t nNumber, CStatus& status) {
    // A local status collects the intermediate results; the caller's is written only when the
    // look-up fails.
    CStatus s;
    CDocumentHierarchy* pHierarchy = HierarchyOrStatus(s);
    if (pHierarchy == nullptr) {
        status = s;
        return nullptr;
    }
    // The test is for an item map, not for m_bHierarchyBuilt. After MarkHierarchyChanged a number
    // is thus still looked up in the tree in memory, as long as that has its map.
    if (!pHierarchy->HasItemMap()) {
        pHierarchy->BuildHierarchy(s);
        if (s.IsFailure()) {
            status = s;
            return nullptr;
        }
    }
    CChildItem* pNode = pHierarchy->LookupItem(nNumber, s);
    if (pNode == nullptr)
        status = s;
    return pNode;
}

CChildItem* CAltFormatDocument::LookupOfKind(int32_t nNumber, int nKind, CStatus& status) {
    // Needed because FindItem leaves the status alone on success; an old failure would otherwise
    // survive a good look-up. If number 5 belongs to a pin mirror (68), GetPinMirror(5) returns it
    // with a clear status, while GetItem(5) wants 66 and gives null with WD_E_NOT_FOUND.
    status.Clear();
    CChildItem* pNode = FindItem(nNumber, status);
    if (pNode == nullptr)
        return nullptr;
    if (pNode->Kind() != nKind) {
        status = WD_E_NOT_FOUND;
        return nullptr;
    }
    return pNode;
}

CChildItem* CAltFormatDocument::GetItem(int32_t nNumber, CStatus& status) {
    return LookupOfKind(nNumber, 66, status);
}

CChildItem* CAltFormatDocument::GetNetMirror(int32_t nNumber, CStatus& status) {
    return LookupOfKind(nNumber, 67, status);
}

CChildItem* CAltFormatDocument::GetPinMirror(int32_t nNumber, CStatus& status) {
    return LookupOfKind(nNumber, 68, status);
}

CChildItem* CAltFormatDocument::FindInstanceByMasterPath(LPCSTR lpszPath, char cSeparator, CStatus& status) {
    CDocumentHierarchy* pHierarchy = HierarchyOrStatus(status);
    // Unlike FindItem, the path look-ups do not check for a built tree here; the hierarchy gets
    // the path and separator unchanged and sets the status.
    return pHierarchy != nullptr ? pHierarchy->FindInstanceByMasterPath(lpszPath, cSeparator, status)
                                 : nullptr;
}

CChildItem* CAltFormatDocument::FindInstanceByPath(LPCSTR lpszPath, char cSeparator, BOOL bUseOverride,
                                                   CStatus& status) {
    CDocumentHierarchy* pHierarchy = HierarchyOrStatus(status);
    return pHierarchy != nullptr ? pHierarchy->FindInstanceByPath(lpszPath, cSeparator, bUseOverride, status)
                                 : nullptr;
}

CChildItem* CAltFormatDocument::FindNetMirrorByPath(LPCSTR lpszPath, char cSeparator, CStatus& status) {
    CDocumentHierarchy* pHierarchy = HierarchyOrStatus(status);
    return pHierarchy != nullptr ? pHierarchy->FindNetMirrorByPath(lpszPath, cSeparator, status) : nullptr;
}

CChildItem* CAltFormatDocument::FindPinMirrorByMasterPath(LPCSTR lpszPath, char cSeparator, CStatus& status) {
    CDocumentHierarchy* pHierarchy = HierarchyOrStatus(status);
    return pHierarchy != nullptr ? pHierarchy->FindPinMirrorByMasterPath(lpszPath, cSeparator, status)
                                 : nullptr;
}

CChildItem* CAltFormatDocument::FindPinMirrorByPath(LPCSTR lpszPath, char cSeparator, BOOL bUseOverride,
                                                    CStatus& status) {
    CDocumentHierarchy* pHierarchy = HierarchyOrStatus(status);
    return pHierarchy != nullptr ? pHierarchy->FindPinMirrorByPath(lpszPath, cSeparator, bUseOverride, status)
                                 : nullptr;
}

// --- Design nets ---

void CAltFormatDocument::BuildNets(CStatus& status) {
    if (CDocumentHierarchy* pHierarchy = HierarchyOrStatus(status))
        pHierarchy->BuildNets(status);
}

void CAltFormatDocument::FreeNets(CStatus& status) {
    status.Clear();
    // No hierarchy is made merely to free its nets: without one there are none, and the call
    // succeeds.
    if (m_pHierarchy != nullptr)
        m_pHierarchy->FreeNets(status);
}

void CAltFormatDocument::MergeNets(CStatus& status, CModelObject* pSurvivor, CModelObject* pAbsorbed) {
    if (CDocumentHierarchy* pHierarchy = HierarchyOrStatus(status))
        pHierarchy->MergeNets(status, pSurvivor, pAbsorbed);
}

BOOL CAltFormatDocument::HasNets() const {
    return m_pHierarchy != nullptr && m_pHierarchy->HasNets();
}

// --- Iterators over the design nets ---

CAltDocItemIter::CAltDocItemIter(CAltFormatDocument* pDocument, int32_t nValue)
    : CAltDocItemIter(pDocument, nValue, WD_ITER_ALT_DOC_NETS) {}

CAltDocItemIter::CAltDocItemIter(CAltFormatDocument* pDocument, int32_t nValue, int nKind)
    : CDbIterator(nKind, pDocument), m_pDocument(pDocument), m_nValue(nValue) {
    // Nets that already exist are reused, not rebuilt. A failed build is not reported here; Next
    // then finds no nets and answers with the end of the iteration.
    if (!m_pDocument->HasNets()) {
        CStatus ignored;
        m_pDocument->BuildNets(ignored);
    }
}

CModelObject* CAltDocItemIter::Next(CStatus& status) {
    // Asked at every step, so a walk whose nets are freed midway ends instead of continuing.
    // Testing HasNets first also avoids making a hierarchy object. m_nNet is a position, not a
    // pointer, and is not reset if the nets are built again during the walk.
    CDocumentHierarchy* pHierarchy = m_pDocument->HasNets() ? m_pDocument->GetHierarchy() : nullptr;
    CModelObject* pNet =
        pHierarchy != nullptr ? pHierarchy->NextNet(m_nNet, m_nKind == WD_ITER_ALT_DOC_GLOBAL_NETS) : nullptr;
    if (pNet == nullptr)
        status = WD_E_END_OF_ITERATION;
    else
        status.Clear();
    return pNet;
}

// Only the kind differs: the inherited Next compares it with WD_ITER_ALT_DOC_GLOBAL_NETS and
// passes the result to NextNet as the filter.
CAltDocFlaggedNetIter::CAltDocFlaggedNetIter(CAltFormatDocument* pDocument, int32_t nValue)
    : CAltDocItemIter(pDocument, nValue, WD_ITER_ALT_DOC_GLOBAL_NETS) {}
