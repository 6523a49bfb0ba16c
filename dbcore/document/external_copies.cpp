// The model document's copies of elements of other documents: making them (from an element in
// hand, or from a source path and a name), telling whether they are out of date, refreshing and
// forgetting them, and rebinding the design's instances to a fresh named list.
//
// A copy is cached under the path it was asked for: the Import operations under the caller's
// path, the Resolve operations under the path of the opened source document (a stored path is
// first looked up as it is, then in its resolved form, so that neither form opens the source a
// second time). The copy's own source field holds that same path.
#include "dbcore/document/external_copy.h"
#include "dbcore/document/item_directory.h"
#include "dbcore/document/model_document.h"
#include "dbcore/drawings/drawing.h"
#include "dbcore/model_engine.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "platform/win/kernel/path.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

namespace {

const char s_szNoCacheSource[] = "(not a copy)";

// The cache index of a kind: titled drawings, string-list items, named lists, drawings, graphic
// containers.
int CacheIndex(int nKind) {
    if (CDrawing::IsDrawingKind(nKind))
        return 3;
    switch (nKind) {
    case WD_KIND_TITLED_DRAWING:
        return 0;
    case WD_KIND_STRING_LIST_ITEM:
        return 1;
    case WD_KIND_NAMED_LIST:
        return 2;
    case WD_KIND_GRAPHIC_CONTAINER:
    case 30:
        return 4;
    default:
        return -1;
    }
}

// The kinds an element or copy of that kind may report: a container is kind 2 or, read back
// from a design, kind 30.
std::array<int, 2> KindsOfCopy(int nKind) {
    if (CacheIndex(nKind) == 4)
        return {WD_KIND_GRAPHIC_CONTAINER, 30};
    return {nKind, nKind};
}

// The source field of a copy of a class that has one; otherwise the path its cache keeps it
// under.
CString SourceFieldOf(CModelObject* pCopy, const CItemDirectory& cache, const CString& name) {
    if (auto* pContainer = dynamic_cast<CGraphicContainer*>(pCopy))
        return pContainer->GetSource();
    if (auto* pItem = dynamic_cast<CStringListItem*>(pCopy))
        return pItem->GetSourceDocument();
    if (auto* pList = dynamic_cast<CNamedList*>(pCopy))
        return pList->GetSourceDocument();
    CStatus status;
    return cache.FindSource(name, pCopy, status);
}

void SetSourceField(CModelObject* pCopy, const CString& sourcePath) {
    if (auto* pContainer = dynamic_cast<CGraphicContainer*>(pCopy))
        pContainer->SetSource(sourcePath);
    else if (auto* pItem = dynamic_cast<CStringListItem*>(pCopy))
        pItem->SetSourceDocument(sourcePath);
    else if (auto* pList = dynamic_cast<CNamedList*>(pCopy))
        pList->SetSourceDocument(sourcePath);
}

// An empty element of the kind for the document, through the kind's factory where one is
// registered.
std::unique_ptr<CModelObject> NewElementOfKind(CModelDocument* pDocument, int nKind, const CString& name) {
    if (const CreateElementFn pfnCreate = CKindTable::Get(nKind).pfnCreate) {
        CElementArgs args;
        args.pDocument = pDocument;
        args.nKind = nKind;
        args.strName = name;
        return std::unique_ptr<CModelObject>(pfnCreate(args));
    }
    if (CDrawing::IsDrawingKind(nKind))
        return CDrawing::CreateOfKind(pDocument, name, nKind);
    if (nKind == WD_KIND_GRAPHIC_CONTAINER)
        return std::make_unique<CGraphicContainer>(pDocument, name);
    return nullptr;
}

// The path under which the cache holds (name, kind) for a path as stored or given: the path
// itself, else its resolved form. Empty when neither is cached.
CString CachedPath(const CModelDocument& design, const CItemDirectory& cache, const CString& name,
                   const CString& sourcePath, int nKind) {
    CStatus status;
    if (cache.Lookup(name, sourcePath, nKind, status) != nullptr)
        return sourcePath;
    CString resolved;
    if (ResolveSourceDocumentPath(design, sourcePath, resolved) < 0)
        return CString();
    const CString full(WdFullPath(resolved).c_str());
    return cache.Lookup(name, full, nKind, status) != nullptr ? full : CString();
}

// A source document opened through the engine for the length of an operation (the engine
// shares one that is open already).
class CSourceDocument {
public:
    CSourceDocument(const CModelDocument& design, const CString& storedPath, CStatus& status) {
        CString resolved;
        status = ResolveSourceDocumentPath(design, storedPath, resolved);
        if (status < 0)
            return;
        m_pEngine = design.GetModelEngine();
        if (m_pEngine == nullptr) {
            status = WD_E_NOT_AVAILABLE;
            return;
        }
        m_pDocument = m_pEngine->OpenDocument(resolved, status);
    }
    ~CSourceDocument() {
        if (m_pDocument != nullptr && !m_bKeep)
            m_pEngine->CloseDocument(m_pDocument);
    }
    CSourceDocument(const CSourceDocument&) = delete;
    CSourceDocument& operator=(const CSourceDocument&) = delete;

    CModelDocument* Get() const { return m_pDocument; }
    // The document stays open: what the operation made points into it.
    void Keep() { m_bKeep = true; }

private:
    CModelEngine* m_pEngine = nullptr;
    CModelDocument* m_pDocument = nullptr;
    bool m_bKeep = false;
};

// The design's item containers of kind 9 that are in memory, in collection order.
std::vector<CModelObject*> PageContainers(CNameRegistry& containers) {
    std::vector<CModelObject*> result;
    POSITION pos = containers.GetStartPosition();
    CStatus status;
    while (CModelObject* pContainer = containers.NextObject(pos, status))
        if (pContainer->Kind() == WD_KIND_ITEM_CONTAINER)
            result.push_back(pContainer);
    return result;
}

// The items of a container, found (and loaded) by name in the order of its name list; those
// that cannot be had are passed over.
std::vector<CModelObject*> ContainerItems(CModelObject* pContainer) {
    std::vector<CModelObject*> items;
    CStatus status;
    const int nCount = pContainer->GetStoredItemCount(status);
    for (int i = 0; i < nCount; ++i) {
        const CString name = pContainer->GetStoredItemName(i, status);
        if (CModelObject* pItem = status >= 0 ? pContainer->FindStoredItem(name, status) : nullptr)
            items.push_back(pItem);
    }
    return items;
}

CStatus CallPage(CStatus (*pfn)(CModelObject*), CModelObject* pPage) {
    return pfn != nullptr ? pfn(pPage) : CStatus();
}

// The text after the last dot, when that dot is not the first character.
CString Extension(const CString& name) {
    const int nDot = name.ReverseFind('.');
    return nDot >= 1 ? name.Mid(nDot + 1) : CString();
}

// The member's titled drawing that stands in for one named drawingName: the one of that name,
// else the first with the same extension. Null when there is none.
CModelObject* MatchingDrawing(CStringListItem* pMember, const CString& drawingName) {
    const CStringArray& names = pMember->GetDrawingNames();
    int nFound = -1;
    for (int i = 0; i < names.GetSize() && nFound < 0; ++i)
        if (names[i].Compare(drawingName) == 0)
            nFound = i;
    const CString extension = Extension(drawingName);
    for (int i = 0; i < names.GetSize() && nFound < 0 && !extension.IsEmpty(); ++i)
        if (Extension(names[i]).Compare(extension) == 0)
            nFound = i;
    if (nFound < 0)
        return nullptr;
    CStatus status;
    return pMember->FindDrawing(names[nFound], status);
}

} // namespace

CItemDirectory* CModelDocument::GetCopyCache(int nKind) const {
    const int nIndex = CacheIndex(nKind);
    return nIndex >= 0 ? m_copyCaches[nIndex].get() : nullptr;
}

void CModelDocument::RetireCopy(CModelObject* pCopy) {
    if (pCopy != nullptr)
        m_retiredCopies.emplace_back(pCopy);
}

bool CModelDocument::RefreshOrImportChild(CStatus& status, CModelObject* pChild, const CString& sourcePath,
                                          const CString& name) {
    // A child the source gained since the copy was made has no copy to refresh: it is imported
    // (by the caller's Import, which then finds the refreshed ones cached).
    CItemDirectory* pCache = GetCopyCache(pChild->Kind());
    if (pCache == nullptr || pCache->Lookup(name, sourcePath, pChild->Kind(), status) == nullptr) {
        status.Clear();
        return true;
    }
    RefreshExternalCopy(status, sourcePath, name, pChild, FALSE);
    return status >= 0;
}

CModelObject* CModelDocument::MakeExternalCopy(CModelObject* pSource, const CString& sourcePath,
                                               const CString& name, bool bRefresh, CStatus& status) {
    status.Clear();
    const int nKind = pSource->Kind();
    if (nKind == WD_KIND_STRING_LIST_ITEM) {
        auto* pFrom = static_cast<CStringListItem*>(pSource);
        auto pItem = std::make_unique<CStringListItem>(this, name);
        pItem->SetSourceDocument(sourcePath);
        pItem->CopyFrom(status, pSource);
        if (status < 0)
            return nullptr;
        // The names of the drawings' copies, in the source's order; each name once. They are set
        // as a whole: a copy is no member of the document's collection and sends no change notice.
        CStringArray names;
        const CStringArray& sourceNames = pFrom->GetDrawingNames();
        for (int i = 0; i < sourceNames.GetSize(); ++i) {
            CModelObject* pDrawing = pFrom->FindDrawing(sourceNames[i], status);
            if (pDrawing == nullptr)
                return nullptr;
            const CString drawingName = pDrawing->GetName(g_ignoredStatus);
            CModelObject* pDrawingCopy = nullptr;
            if (bRefresh && !RefreshOrImportChild(status, pDrawing, sourcePath, drawingName))
                return nullptr;
            pDrawingCopy = ImportTitledDrawingCopy(pDrawing, sourcePath, drawingName);
            if (pDrawingCopy == nullptr) {
                status = WD_E_NOT_FOUND;
                return nullptr;
            }
            const CString copyName = pDrawingCopy->GetName(g_ignoredStatus);
            for (int n = 0; n < names.GetSize(); ++n) {
                if (names[n].Compare(copyName) == 0) {
                    status = WD_E_DRAWING_NAME_PRESENT;
                    return nullptr;
                }
            }
            names.Add(copyName);
        }
        pItem->SetDrawingNames(names);
        return pItem.release();
    }
    if (nKind == WD_KIND_NAMED_LIST) {
        auto* pFrom = static_cast<CNamedList*>(pSource);
        auto pList = std::make_unique<CNamedList>(this, name);
        pList->CopyFromExternal(status, pFrom, sourcePath);
        if (status < 0)
            return nullptr;
        pList->SetSourceDocument(sourcePath);
        for (int i = 0; i < pFrom->GetEntries().GetSize(); ++i) {
            auto* pEntry = static_cast<CListEntry*>(pFrom->GetEntries()[i]);
            CStringListItem* pMember = pEntry->GetTarget(status);
            if (pMember == nullptr)
                return nullptr;
            const CString memberName = pMember->GetName(g_ignoredStatus);
            if (bRefresh && !RefreshOrImportChild(status, pMember, sourcePath, memberName))
                return nullptr;
            if (ImportStringListItemCopy(pMember, sourcePath, memberName) == nullptr) {
                status = WD_E_NOT_FOUND;
                return nullptr;
            }
            // The entry names the member's copy exactly, as the cache compares.
            static_cast<CListEntry*>(pList->GetEntries()[i])->SetTargetName(memberName);
        }
        return pList.release();
    }
    std::unique_ptr<CModelObject> pCopy = NewElementOfKind(this, nKind, name);
    if (pCopy == nullptr) {
        status = WD_E_KIND_NOT_HANDLED;
        return nullptr;
    }
    pCopy->CopyFrom(status, pSource);
    if (status < 0)
        return nullptr;
    SetSourceField(pCopy.get(), sourcePath);
    return pCopy.release();
}

// --- Import ---

CModelObject* CModelDocument::ImportOfKind(int nKind, CModelObject* pSource, const CString& sourcePath,
                                           const CString& name) {
    if (pSource == nullptr)
        return nullptr;
    const int nSourceKind = pSource->Kind();
    const bool bFits =
        nKind == WD_KIND_DRAWING33 ? CDrawing::IsDrawingKind(nSourceKind) : nSourceKind == nKind;
    if (!bFits)
        return nullptr;
    CItemDirectory* pCache = GetCopyCache(nSourceKind);
    CStatus status;
    if (CModelObject* pCopy = pCache->Lookup(name, sourcePath, nSourceKind, status))
        return pCopy;
    CModelObject* pCopy = MakeExternalCopy(pSource, sourcePath, name, false, status);
    if (pCopy != nullptr)
        pCache->Add(status, name, sourcePath, pCopy);
    return pCopy;
}

CModelObject* CModelDocument::ImportTitledDrawingCopy(CModelObject* pSource, const CString& sourcePath,
                                                      const CString& name) {
    return ImportOfKind(WD_KIND_TITLED_DRAWING, pSource, sourcePath, name);
}

CModelObject* CModelDocument::ImportStringListItemCopy(CModelObject* pSource, const CString& sourcePath,
                                                       const CString& name) {
    return ImportOfKind(WD_KIND_STRING_LIST_ITEM, pSource, sourcePath, name);
}

CModelObject* CModelDocument::ImportNamedListCopy(CModelObject* pSource, const CString& sourcePath,
                                                  const CString& name) {
    return ImportOfKind(WD_KIND_NAMED_LIST, pSource, sourcePath, name);
}

CModelObject* CModelDocument::ImportDrawingCopy(CModelObject* pSource, const CString& sourcePath,
                                                const CString& name) {
    return ImportOfKind(WD_KIND_DRAWING33, pSource, sourcePath, name);
}

CModelObject* CModelDocument::ImportGraphicContainerCopy(CModelObject* pSource, const CString& sourcePath,
                                                         const CString& name) {
    return ImportOfKind(WD_KIND_GRAPHIC_CONTAINER, pSource, sourcePath, name);
}

CModelObject* CModelDocument::ImportDefinitionCopy(CModelObject* pSource, const CString& sourcePath,
                                                   const CString& name, CStatus& status) {
    status.Clear();
    const int nKind = pSource != nullptr ? pSource->Kind() : 0;
    CModelObject* pCopy = nullptr;
    if (nKind == WD_KIND_TITLED_DRAWING)
        pCopy = ImportTitledDrawingCopy(pSource, sourcePath, name);
    else if (CDrawing::IsDrawingKind(nKind))
        pCopy = ImportDrawingCopy(pSource, sourcePath, name);
    else
        pCopy = ImportGraphicContainerCopy(pSource, sourcePath, name);
    if (pCopy == nullptr)
        status = WD_E_NOT_FOUND;
    return pCopy;
}

// --- Resolve ---

CModelObject* CModelDocument::ResolveOfKind(int nKind, const CString& sourcePath, const CString& name) {
    CItemDirectory* pCache = GetCopyCache(nKind);
    if (pCache == nullptr)
        return nullptr;
    CStatus status;
    for (int nCachedKind : KindsOfCopy(nKind)) {
        const CString cached = CachedPath(*this, *pCache, name, sourcePath, nCachedKind);
        if (!cached.IsEmpty())
            return pCache->Lookup(name, cached, nCachedKind, status);
    }
    CSourceDocument source(*this, sourcePath, status);
    CModelDocument* pSourceDocument = source.Get();
    if (pSourceDocument == nullptr)
        return nullptr;
    const CString& documentPath = pSourceDocument->GetPathName();
    CModelObject* pElement = nullptr;
    switch (CacheIndex(nKind)) {
    case 0:
        pElement = pSourceDocument->FindTitledDrawing(name, status);
        break;
    case 1:
        pElement = pSourceDocument->FindStringListItem(name, status);
        break;
    case 2:
        pElement = pSourceDocument->LoadNamedList(name, status);
        break;
    case 3:
        pElement = pSourceDocument->LoadDrawing(name, status);
        break;
    default:
        pElement = pSourceDocument->LoadGraphicContainer(name, status);
        break;
    }
    const std::array<int, 2> kinds = KindsOfCopy(nKind);
    if (pElement == nullptr || std::find(kinds.begin(), kinds.end(), pElement->Kind()) == kinds.end())
        return nullptr;
    const CString sourceName = pElement->GetName(status);
    for (int nCachedKind : kinds)
        if (CModelObject* pCopy = pCache->Lookup(sourceName, documentPath, nCachedKind, status))
            return pCopy;
    CModelObject* pCopy = MakeExternalCopy(pElement, documentPath, sourceName, false, status);
    if (pCopy != nullptr)
        pCache->Add(status, sourceName, documentPath, pCopy);
    return pCopy;
}

CModelObject* CModelDocument::ResolveExternalTitledDrawing(const CString& sourcePath, const CString& name) {
    return ResolveOfKind(WD_KIND_TITLED_DRAWING, sourcePath, name);
}

CModelObject* CModelDocument::ResolveExternalStringListItem(const CString& sourcePath, const CString& name) {
    return ResolveOfKind(WD_KIND_STRING_LIST_ITEM, sourcePath, name);
}

CModelObject* CModelDocument::ResolveExternalNamedList(const CString& sourcePath, const CString& name) {
    return ResolveOfKind(WD_KIND_NAMED_LIST, sourcePath, name);
}

CModelObject* CModelDocument::ResolveExternalDrawing(const CString& sourcePath, const CString& name,
                                                     int nKind) {
    return CDrawing::IsDrawingKind(nKind) ? ResolveOfKind(nKind, sourcePath, name) : nullptr;
}

CModelObject* CModelDocument::ResolveExternalGraphicContainer(const CString& sourcePath, const CString& name,
                                                              int nKind) {
    return CacheIndex(nKind) == 4 ? ResolveOfKind(nKind, sourcePath, name) : nullptr;
}

// --- Staleness and sources ---

BOOL CModelDocument::IsExternalCopyStale(CModelObject* pCopy, CStatus& status) {
    status.Clear();
    CItemDirectory* pCache = pCopy != nullptr ? GetCopyCache(pCopy->Kind()) : nullptr;
    if (pCache == nullptr)
        return FALSE;
    const CString name = pCopy->GetName(g_ignoredStatus);
    return IsCachedCopyStale(pCopy->Kind(), SourceFieldOf(pCopy, *pCache, name), name, status);
}

BOOL CModelDocument::IsCachedCopyStale(int nKind, const CString& sourcePath, const CString& name,
                                       CStatus& status) {
    status.Clear();
    CItemDirectory* pCache = GetCopyCache(nKind);
    if (pCache == nullptr)
        return TRUE;
    const CString cached = CachedPath(*this, *pCache, name, sourcePath, nKind);
    if (cached.IsEmpty())
        return TRUE;
    CStatus s;
    const CTime copiedAt = pCache->GetCopyTime(name, cached, nKind, s);
    CSourceDocument source(*this, cached, s);
    if (source.Get() == nullptr)
        return FALSE;
    const CTime modified = source.Get()->GetElementModifiedTime(name, nKind, s);
    if (s < 0)
        return FALSE;
    return copiedAt.GetTime() < modified.GetTime();
}

CTime CModelDocument::GetElementModifiedTime(const CString& name, int nKind, CStatus& status) const {
    status.Clear();
    CNameRegistry* pRegistry = GetCollection(nKind);
    if (pRegistry == nullptr) {
        status = WD_E_NOT_FOUND;
        return CTime(0);
    }
    CString entryName = name;
    if (nKind == WD_KIND_NAMED_LIST && pRegistry->Lookup(name) == nullptr)
        if (const CString* pOwner = FindMemberOwner(name))
            entryName = *pOwner;
    return GetEntryModified(pRegistry, entryName, status);
}

const CString& CModelDocument::GetSourceDocumentName(const CString& name, CModelObject* pCopy) {
    static CString s_result;
    CItemDirectory* pCache = pCopy != nullptr ? GetCopyCache(pCopy->Kind()) : nullptr;
    CStatus status;
    s_result = pCache != nullptr ? pCache->FindSource(name, pCopy, status) : CString(s_szNoCacheSource);
    return s_result;
}

// --- Forget and refresh ---

void CModelDocument::ForgetCopy(CStatus& status, CModelObject* pCopy, bool bRetire) {
    status.Clear();
    CItemDirectory* pCache = pCopy != nullptr ? GetCopyCache(pCopy->Kind()) : nullptr;
    if (pCache == nullptr)
        return;
    const CString name = pCopy->GetName(g_ignoredStatus);
    if (SourceFieldOf(pCopy, *pCache, name).IsEmpty()) {
        status = WD_E_COPY_WITHOUT_SOURCE;
        return;
    }
    // Only a copy the cache holds is the document's to delete.
    const CString cached = pCache->FindSource(name, pCopy, status);
    if (status < 0)
        return;
    pCache->Remove(status, name, cached);
    if (bRetire)
        RetireCopy(pCopy);
    else
        delete pCopy;
}

void CModelDocument::ForgetExternalCopy(CStatus& status, CModelObject* pCopy, CModelObject* /*pUser*/) {
    ForgetCopy(status, pCopy, false);
}

void CModelDocument::RefreshExternalCopy(CStatus& status, const CString& sourcePath, const CString& name,
                                         CModelObject* pSource, BOOL bWalk) {
    status.Clear();
    if (pSource == nullptr) {
        status = WD_E_INVALID_ARG;
        return;
    }
    const int nKind = pSource->Kind();
    CItemDirectory* pCache = GetCopyCache(nKind);
    if (pCache == nullptr)
        return;
    CModelObject* pOld = pCache->Lookup(name, sourcePath, nKind, status);
    if (pOld == nullptr)
        return;
    CModelObject* pNew = MakeExternalCopy(pSource, sourcePath, name, true, status);
    if (pNew == nullptr)
        return;
    CStatus s;
    pCache->Replace(s, name, pNew, sourcePath, nKind);
    if (bWalk) {
        const CDesignPageServices& services = GetDesignPageServices();
        const std::vector<CModelObject*> containers = PageContainers(*m_pItemContainers);
        for (size_t i = 0; i < containers.size() && services.pfnRebindReferences != nullptr; ++i) {
            CStatus rebound;
            services.pfnRebindReferences(rebound, containers[i], pOld, pNew);
            if (rebound >= 0)
                continue;
            // Undo: the old copy goes back into the cache and every reference moved so far
            // goes back to it.
            pCache->Replace(s, name, pOld, sourcePath, nKind);
            for (size_t j = 0; j <= i; ++j)
                services.pfnRebindReferences(s, containers[j], pNew, pOld);
            RetireCopy(pNew);
            CStatus processed;
            ProcessAllEditRecords(processed);
            status = processed < 0 ? processed : rebound;
            return;
        }
    }
    // Change records, and the users of a child's copy, may still point at the old copy.
    RetireCopy(pOld);
}

void CModelDocument::RefreshExternalCopies(CStatus& status, const CPtrArray& elements) {
    status.Clear();
    for (int i = 0; i < elements.GetSize(); ++i) {
        auto* pElement = static_cast<CModelObject*>(elements[i]);
        if (pElement == nullptr)
            continue;
        const int nKind = pElement->Kind();
        if (nKind == WD_KIND_ITEM8 || nKind == WD_KIND_ITEM_CONTAINER || nKind == WD_KIND_KIND36)
            continue;
        CStatus result;
        CModelDocument* pSourceDocument = pElement->GetDocument(result);
        if (pSourceDocument == nullptr)
            result = WD_E_NO_SOURCE_DOCUMENT;
        else
            RefreshExternalCopy(result, pSourceDocument->GetPathName(), pElement->GetName(g_ignoredStatus),
                                pElement, TRUE);
        if (result < 0 && status >= 0)
            status = result;
    }
}

// --- Rebinding and change records ---

void CModelDocument::RebindToSourceNamedList(CStatus& status, CModelObject* pOldCopy,
                                             CModelObject* pSourceList, int nFlag) {
    status.Clear();
    if (pSourceList == nullptr || pSourceList->Kind() != WD_KIND_NAMED_LIST) {
        status = WD_E_GENERAL;
        return;
    }
    auto* pList = static_cast<CNamedList*>(pSourceList);
    CString sourcePath = pList->GetSourceDocument();
    if (sourcePath.IsEmpty() && pList->GetOwner() != nullptr)
        sourcePath = pList->GetOwner()->GetPathName();
    RebindToNamedList(status, pOldCopy, pList->GetName(g_ignoredStatus), sourcePath, nFlag);
}

void CModelDocument::RebindToNamedList(CStatus& status, CModelObject* pOldCopy, const CString& listName,
                                       const CString& sourcePath, int nFlag) {
    status.Clear();
    if (pOldCopy == nullptr) { // else every instance without a list would count as bound to it
        status = WD_E_INVALID_ARG;
        return;
    }
    CStatus s;
    CSourceDocument source(*this, sourcePath, s);
    CModelObject* pFound = source.Get() != nullptr ? source.Get()->LoadNamedList(listName, s) : nullptr;
    if (pFound == nullptr || pFound->Kind() != WD_KIND_NAMED_LIST) {
        status = WD_E_NOT_FOUND;
        return;
    }
    // The new instances are bound to entries of that list.
    source.Keep();
    auto* pNewList = static_cast<CNamedList*>(pFound);
    const CDesignPageServices& services = GetDesignPageServices();
    for (CModelObject* pContainer : PageContainers(*m_pItemContainers)) {
        for (CModelObject* pItem : ContainerItems(pContainer)) {
            std::vector<CModelObject*> instances;
            if (services.pfnCollectInstances != nullptr)
                services.pfnCollectInstances(pItem, pOldCopy, instances);
            CStatus failure = CallPage(services.pfnBeginCapture, pItem);
            const bool bOpened = failure >= 0;
            if (failure.GetCode() == WD_E_PAGE_CAPTURE_OPEN)
                failure.Clear();
            bool bReplaced = false;
            for (size_t i = 0; i < instances.size() && failure >= 0; ++i) {
                CModelObject* pEntry = nullptr;
                CModelObject* pDrawing = nullptr;
                if (services.pfnGetInstanceBinding != nullptr)
                    services.pfnGetInstanceBinding(instances[i], pEntry, pDrawing);
                const int nIndex = pEntry != nullptr && pEntry->Kind() == WD_KIND_LIST_ENTRY
                                       ? static_cast<CListEntry*>(pEntry)->GetIndex(s)
                                       : -1;
                CListEntry* pNewEntry = pNewList->GetItem(nIndex, s);
                CStringListItem* pMember = pNewEntry != nullptr ? pNewEntry->GetTarget(s) : nullptr;
                CModelObject* pTarget = pMember != nullptr && pDrawing != nullptr
                                            ? MatchingDrawing(pMember, pDrawing->GetName(g_ignoredStatus))
                                            : nullptr;
                if (pTarget == nullptr || services.pfnReplaceInstance == nullptr) {
                    failure = WD_E_NO_MATCHING_DEFINITION;
                    break;
                }
                failure =
                    services.pfnReplaceInstance(pItem, instances[i], listName, pTarget, pNewEntry, nFlag);
                bReplaced = failure >= 0;
            }
            if (failure >= 0 && bOpened) {
                failure = CallPage(services.pfnRebuild, pItem);
                if (failure >= 0)
                    CallPage(services.pfnEndCapture, pItem);
            }
            if (failure < 0) {
                CStatus processed;
                ProcessAllEditRecords(processed);
                // A capture opened here is not left open once its records are reverted.
                if (bOpened)
                    CallPage(services.pfnEndCapture, pItem);
                status = processed < 0 ? processed : failure;
                return;
            }
            if (bReplaced) {
                if (services.pfnTouchItem != nullptr)
                    services.pfnTouchItem(s, pContainer, pItem);
                MarkContainerChanged(s, pContainer);
            }
        }
    }
    // Kept rather than deleted: a change record of a replaced instance may still name it.
    ForgetCopy(status, pOldCopy, true);
}

void CModelDocument::ProcessAllEditRecords(CStatus& status) {
    status.Clear();
    const CDesignPageServices& services = GetDesignPageServices();
    for (CModelObject* pContainer : PageContainers(*m_pItemContainers)) {
        for (CModelObject* pItem : ContainerItems(pContainer)) {
            if (CallPage(services.pfnProcessRecords, pItem) < 0) {
                status = WD_E_GENERAL;
                return;
            }
        }
    }
}
