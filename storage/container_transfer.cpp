// The stored item container's transfer record, the reading of single pages from transfer
// streams, copies between containers, the replacement of references held by the instances on
// its pages, and its iterators.
#include "dbcore/document/model_document.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "dbcore/record_io.h"
#include "elements/instances/instance_element.h"
#include "elements/pages/edit_session.h"
#include "storage/container_layout.h"
#include "storage/stored_item_container.h"

#include <memory>
#include <vector>

using namespace wd_storage;

namespace {

// The fixed base of generated container names.
const char s_szContainerNameFormat[] = "SHEET%d";

// The pages of the order in turn (iterator kind 19), each loaded on the way; a page that cannot
// be loaded ends the walk with the load's status.
class CContainerPageIter : public CDbIterator {
public:
    explicit CContainerPageIter(CStoredItemContainer* pContainer)
        : CDbIterator(WD_ITER_CONTAINER_PAGES, pContainer) {}
    CModelObject* Next(CStatus& status) override {
        auto* pContainer = static_cast<CStoredItemContainer*>(m_pOwner);
        if (m_nPosition >= pContainer->GetOrder().GetSize()) {
            status = WD_E_END_OF_ITERATION;
            return nullptr;
        }
        const CString name = pContainer->GetOrder()[m_nPosition++];
        return pContainer->FindItem(name, status);
    }
};

// The loaded pages in registry order (iterator kind 26); none is loaded.
class CLoadedPageIter : public CDbIterator {
public:
    explicit CLoadedPageIter(CStoredItemContainer* pContainer)
        : CDbIterator(WD_ITER_LOADED_PAGES, pContainer),
          m_position(pContainer->GetItemRegistry().GetStartPosition()) {}
    CModelObject* Next(CStatus& status) override {
        auto* pContainer = static_cast<CStoredItemContainer*>(m_pOwner);
        return pContainer->GetItemRegistry().NextObject(m_position, status);
    }

private:
    POSITION m_position;
};

// The kind-12 and kind-13 elements of every page in order (iterator kind 20).
class CContainerElementIter : public CDbIterator {
public:
    explicit CContainerElementIter(CStoredItemContainer* pContainer)
        : CDbIterator(WD_ITER_CONTAINER_ELEMENTS, pContainer), m_pages(pContainer) {
        CStatus status;
        NextPage(status);
    }
    CModelObject* Next(CStatus& status) override {
        while (m_pInner != nullptr) {
            if (CModelObject* pElement = m_pInner->Next(status))
                return pElement;
            NextPage(status);
        }
        status = WD_E_END_OF_ITERATION;
        return nullptr;
    }

private:
    // Past the last page the inner iterator stays empty, which ends the walk.
    void NextPage(CStatus& status) {
        m_pInner.reset();
        m_pPage = static_cast<CDrawingPage*>(m_pages.Next(status));
        if (m_pPage != nullptr)
            m_pInner.reset(m_pPage->CreatePageListIterator(29, 0, status));
    }

    CContainerPageIter m_pages;
    std::unique_ptr<CDbIterator> m_pInner;
    CDrawingPage* m_pPage = nullptr;
};

} // namespace

CDbIterator* CStoredItemContainer::CreateLoadedPageIterator(CStatus& status) {
    status.Clear();
    return new CLoadedPageIter(this);
}

CDbIterator* CStoredItemContainer::CreatePageIterator(CStatus& status) {
    status.Clear();
    return new CContainerPageIter(this);
}

CDbIterator* CStoredItemContainer::CreateElementIterator(CStatus& status) {
    status.Clear();
    return new CContainerElementIter(this);
}

// --- Transfer record ---

void CStoredItemContainer::Save2(CStatus& result, CFile* pStream) {
    CNamedDocItem::Save(result, pStream);
    if (result.IsFailure())
        return;
    if (m_order.GetSize() > INT16_MAX) {
        result = WD_E_COUNT_TOO_LARGE;
        return;
    }
    result = wd_record::RunGuarded([&] {
        wd_record::WriteI16(pStream, static_cast<int16_t>(m_order.GetSize()));
        for (int i = 0; i < m_order.GetSize(); ++i) {
            const CString name = m_order[i];
            CStatus status;
            CDrawingPage* pPage = LoadItem(i, status);
            if (pPage == nullptr)
                return status;
            wd_record::WriteString(pStream, name);
            pPage->SaveElementContainer(status, pStream);
            if (status.IsFailure())
                return status;
        }
        return CStatus();
    });
}

void CStoredItemContainer::LoadTransfer(CStatus& result, CFile* pStream, BOOL bKeepName) {
    CNamedDocItem::Load(result, pStream);
    if (result.IsFailure())
        return;
    if (!bKeepName && GetOwnerDoc() != nullptr)
        SetNameField(GetOwnerDoc()->MakeUniqueContainerName(s_szContainerNameFormat));
    result = wd_record::RunGuarded([&] {
        const int16_t nCount = wd_record::ReadI16(pStream);
        wd_record::CheckCount(pStream, nCount, 3);
        for (int i = 0; i < nCount; ++i) {
            CString name;
            wd_record::ReadString(pStream, name);
            CStatus status;
            CDrawingPage* pPage = InsertItem(status, name, i);
            if (pPage == nullptr)
                return status;
            // The page's record carries its own name; the page keeps the container's, the one it
            // is registered and taken out under.
            pPage->LoadElementContainer(status, pStream, FALSE);
            if (status.IsFailure()) {
                CStatus s;
                DeleteItem(s, pPage);
                return status;
            }
        }
        return CStatus();
    });
}

void CStoredItemContainer::CopyFrom(CStatus& result, CModelObject* pSource) {
    CNamedDocItem::CopyFrom(result, pSource);
    if (result.IsFailure())
        return;
    auto* pContainer = dynamic_cast<CStoredItemContainer*>(pSource);
    if (pContainer == nullptr)
        return;
    for (int i = 0; i < pContainer->m_order.GetSize(); ++i) {
        CDrawingPage* pSourcePage = pContainer->LoadItem(i, result);
        if (pSourcePage == nullptr)
            return;
        CString name = pSourcePage->GetPageName();
        CDrawingPage* pPage = InsertItem(result, name, i);
        if (pPage == nullptr)
            return;
        pPage->CopyPageFrom(result, pSourcePage);
        if (result.IsFailure()) {
            CStatus s;
            DeleteItem(s, pPage);
            return;
        }
    }
    result.Clear();
}

CDrawingPage* CStoredItemContainer::ReadNewItem(CStatus& status, CFile* pStream, BOOL bKeepName) {
    auto pPage = std::make_unique<CDrawingPage>(this, CString());
    pPage->LoadElementContainer(status, pStream, bKeepName);
    if (status.IsFailure())
        return nullptr;
    const CString name = pPage->GetPageName();
    CStatus s;
    if (m_items.Find(name, s, TRUE) != nullptr) {
        status = WD_E_PAGE_READ_NAME_TAKEN;
        return nullptr;
    }
    // Pasted bytes: a name the file could not hold would fail the next save.
    status = name.IsEmpty() ? CStatus(WD_E_BAD_RECORD) : CModelDocument::CheckElementName(WD_KIND_PAGE, name);
    if (status.IsFailure())
        return nullptr;
    if (RegisterPage(name, pPage.get(), s) == nullptr) {
        status = WD_E_PAGE_READ_NAME_TAKEN;
        return nullptr;
    }
    CDrawingPage* pRead = pPage.release();
    MarkItemChanged(s, pRead);
    status.Clear();
    return pRead;
}

void CStoredItemContainer::SkipTransferItem(CFile* pStream, CStatus& status) {
    CDrawingPage page(this, CString());
    page.LoadElementContainer(status, pStream, TRUE);
}

// --- Replacing references ---

namespace {

// The change tracking opened on the pages, ended on every path; a page whose tracking was open
// already (an edit command's) keeps it.
class CPageCaptures {
public:
    CPageCaptures() = default;
    CPageCaptures(const CPageCaptures&) = delete;
    CPageCaptures& operator=(const CPageCaptures&) = delete;
    ~CPageCaptures() {
        for (size_t i = 0; i < m_pages.size(); ++i)
            End(i);
    }
    void Begin(CDrawingPage* pPage) {
        CStatus s;
        m_pages.push_back(pPage);
        m_opened.push_back(CEditSession::Begin(pPage, s) == 0);
    }
    void End(size_t nIndex) {
        CStatus s;
        if (m_opened[nIndex])
            CEditSession::End(m_pages[nIndex], s);
        m_opened[nIndex] = false;
    }
    const std::vector<CDrawingPage*>& Pages() const { return m_pages; }

private:
    std::vector<CDrawingPage*> m_pages;
    std::vector<bool> m_opened;
};

} // namespace

void CStoredItemContainer::ReplaceReferences(CStatus& status, CModelObject* pOld, CModelObject* pNew) {
    status.Clear();
    const int nKind = pOld->Kind();
    if (nKind != pNew->Kind()) {
        status = WD_E_GENERAL;
        return;
    }
    CPageCaptures captures;
    for (int i = 0; i < m_order.GetSize(); ++i) {
        CDrawingPage* pPage = LoadItem(i, status);
        if (pPage == nullptr)
            return;
        captures.Begin(pPage);
    }

    if (nKind == WD_KIND_TITLED_DRAWING || nKind == WD_KIND_NAMED_LIST) {
        std::vector<CKind13Element*> users;
        std::unique_ptr<CDbIterator> pWalk(CreateElementIterator(status));
        CStatus s;
        while (CModelObject* pElement = pWalk->Next(s)) {
            auto* pInstance = dynamic_cast<CKind13Element*>(pElement);
            if (pInstance == nullptr)
                continue;
            const bool bUses = nKind == WD_KIND_TITLED_DRAWING
                                   ? pInstance->GetDefinition() == pOld
                                   : static_cast<CModelObject*>(pInstance->GetList()) == pOld;
            if (bUses)
                users.push_back(pInstance);
        }
        for (CKind13Element* pInstance : users) {
            CDrawingPage* pPage = pInstance->GetPage();
            if (nKind == WD_KIND_TITLED_DRAWING) {
                pPage->ReplaceInstanceDefinition(pInstance, pInstance->GetText(), pNew, pInstance->GetEntry(),
                                                 status, 0);
            } else {
                CListEntry* pEntry = pInstance->GetEntry();
                const int nIndex = pEntry != nullptr ? pEntry->GetIndex(s) : -1;
                CListEntry* pNewEntry =
                    nIndex >= 0 ? static_cast<CNamedList*>(pNew)->GetItem(nIndex, s) : nullptr;
                CStringListItem* pTarget = pNewEntry != nullptr ? pNewEntry->GetTarget(s) : nullptr;
                CModelObject* pDefinition = pInstance->GetDefinition();
                CModelObject* pDrawing = pTarget != nullptr && pDefinition != nullptr
                                             ? pTarget->FindDrawing(pDefinition->GetName(s), s)
                                             : nullptr;
                if (pDrawing == nullptr) {
                    status = WD_E_NO_REPLACEMENT;
                    return;
                }
                pPage->ReplaceInstanceDefinition(pInstance, pOld->GetName(s), pDrawing, pNewEntry, status, 0);
            }
            if (status.IsFailure())
                return;
        }
    }

    for (size_t i = 0; i < captures.Pages().size(); ++i) {
        CDrawingPage* pPage = captures.Pages()[i];
        CStatus s;
        CEditSession::Rebuild(pPage, s, TRUE);
        if (s.IsFailure()) {
            status = s;
            return;
        }
        captures.End(i);
        CommitItem(s, pPage);
    }
    status.Clear();
}
