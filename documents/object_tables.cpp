// The seven object tables of the object list view: each filler resets the view for its table and
// walks the sheet pages (or containers) that the design tree's selection reaches; each page's
// rows come from one of its element lists.
#include "connect/instance_item.h"
#include "connect/item_iterators.h"
#include "connect/word_index.h"
#include "dbcore/doc_enumerator.h"
#include "documents/design_doc.h"
#include "documents/object_list_view.h"
#include "elements/drawing_page.h"
#include "elements/instance_element.h"
#include "elements/net_element.h"
#include "foundation/app_exception.h"
#include "storage/stored_item_container.h"

#include <set>
#include <string>
#include <utility>

namespace {

// The string whose text names the property that the instance table shows in its fourth column,
// and the one that names the net-element table's value.
constexpr UINT kInstancePropertyName = 20210;
constexpr UINT kValuePropertyName = 3497;

// A failure becomes an exception, which nothing in the fill catches. The page name, the instance
// path and the word index go through here, so a failure in one of them ends the whole table, not
// one page.
void CheckStatus(const CStatus& status) {
    if (status.IsFailure())
        ThrowStatusException(status);
}

// The status is dropped, so a name that cannot be read does not stop the fill, unlike a page name
// in PageNameOf.
CString NameOf(const CModelObject* pObject) {
    CStatus status;
    CString name = pObject->GetName(status);
    return name;
}

CString LoadText(UINT nID) {
    CString text;
    text.LoadString(nID);
    return text;
}

// Where a page was reached from: the instance's path, or the name of the page's container.
CString PathOf(CDrawingPage* pPage, CInstanceItem* pInstance) {
    CStatus status;
    // A given instance decides alone and the owner is not asked. Without one, an owner that is no
    // model object gives an empty path, and the row is still added.
    if (pInstance) {
        CString path = pInstance->GetInstancePath(status, '/');
        CheckStatus(status);
        return path;
    }
    if (auto* pContainer = dynamic_cast<CModelObject*>(pPage->GetOwner()))
        return NameOf(pContainer);
    return CString();
}

CString PageNameOf(CDrawingPage* pPage) {
    CStatus status;
    CString name = pPage->GetName(status);
    CheckStatus(status);
    return name;
}

// The mirror's qualified name comes first. No mirror, or an empty qualified name, falls back to
// the element's own name.
CString InstanceNameOf(CModelObject* pElement, CInstanceItem* pMirror) {
    if (pMirror) {
        CStatus status;
        const CString& qualified = pMirror->GetQualifiedName(status);
        if (!qualified.IsEmpty())
            return qualified;
    }
    return NameOf(pElement);
}

int KindOf(CModelObject* pObject) {
    CStatus status;
    return pObject->GetKind(status);
}

// Objects outside the element table have no id and get 0, the same value that FillNamedConnections
// passes for a connection without named members.
int32_t IdOf(CModelObject* pObject) {
    if (auto* pTable = dynamic_cast<CTableElement*>(pObject))
        return pTable->GetElementId();
    return 0;
}

} // namespace

// Each fill starts here. The old rows go before the table number changes, and the column count is
// set before the width is recalculated, because the header and the scroll extent below use both.
void CObjectListView::BeginTable(int nTable, std::initializer_list<WORD> titles) {
    if (m_pList)
        m_pList->EnableWindow(TRUE);
    DeleteAllRows();
    m_nTableNumber = nTable;
    // The window is destroyed while its object still exists; the reset after it then frees the
    // object.
    if (m_pHeader && m_pHeader->m_hWnd)
        m_pHeader->DestroyWindow();
    m_pHeader.reset();
    m_nColumnCount = static_cast<int>(titles.size());
    m_nSortColumn = 0;
    RecalcColumnWidth();
    CWordArray ids;
    for (WORD id : titles)
        ids.Add(id);
    m_pHeader = std::make_unique<CGridWnd>(m_nColumnWidth, GetListTop(), ids, 0);
    m_pCollected = std::make_unique<std::vector<CGridColumns*>>();
    // The bar takes the top strip of the list frame: with a frame top of 0 and a GetListTop of 20
    // it reaches from 0 to 20.
    CRect rect = ListFrameRect();
    rect.bottom = rect.top + GetListTop();
    // A header that cannot be created is dropped, and the table is filled without one.
    if (!m_pHeader->CreateBar(this, rect))
        m_pHeader.reset();
    // Six columns of 100 give an extent of 600, so a list narrower than that can be scrolled
    // sideways.
    if (m_pList)
        m_pList->SetHorizontalExtent(m_nColumnCount * m_nColumnWidth);
}

void CObjectListView::FillTable(int nTable, const CString& pattern, BOOL bMatchCase, BOOL bFilterActive) {
    if (nTable < 0 || nTable >= kTableCount)
        return;
    // The rows come into the list sorted, in one run at the end; a failure that ends the fill
    // keeps the rows added so far.
    struct Collecting {
        CObjectListView* pView;
        // Runs on every way out of FillTable after this point, also while an exception passes
        // through. After a normal fill it follows the explicit flush below, so FlushCollectedRows
        // must accept a second call with nothing left to add.
        ~Collecting() { pView->FlushCollectedRows(); }
    } collecting{this};
    FillRows(nTable, pattern, bMatchCase, bFilterActive);
    // Flushed here as well as in the destructor because the result can be turned into an error
    // here; the destructor ignores it.
    if (!FlushCollectedRows())
        ThrowAppErrorId(6613);
}

// BeginTable runs before the document is looked up, so a view without a design shows an empty
// table under the right titles. The number of titles must equal the number of cells each row gets:
// table 5 has five, for three texts, the page name and the path.
void CObjectListView::FillRows(int nTable, const CString& pattern, BOOL bMatchCase, BOOL bFilterActive) {
    switch (nTable) {
    case 0:
        BeginTable(0, {6356, 6355, 6440, 6441, 6359, 6358});
        break;
    case 1:
        // Table 1 returns from the switch because its rows come from the containers' connections
        // and not from a page's element list.
        BeginTable(1, {3402, 6412, 6359, 6358});
        FillNamedConnections(pattern, bMatchCase, bFilterActive);
        return;
    case 2:
        BeginTable(2, {6411, 6359, 6358});
        break;
    case 3:
        BeginTable(3, {6414, 59417, 6359, 6358});
        break;
    case 4:
        BeginTable(4, {6413, 6359, 6358});
        break;
    case 5:
        BeginTable(5, {6436, 6437, 6438, 6359, 6358});
        break;
    case 6:
        // The path and page name titles stand first here and in the reverse order of the other
        // tables; the cells for table 6 in AddPageRows follow the same order.
        BeginTable(6, {6358, 6359, 6864});
        break;
    default:
        return;
    }
    CDesignDoc* pDoc = GetDesignDoc();
    if (pDoc == nullptr)
        return;
    // The key is the pair, so a page reached through two instances is listed once for each of
    // them.
    std::set<std::pair<const void*, const void*>> seen;
    CTypedEnumerator pages(pDoc, 1);
    for (;;) {
        CModelObject* pFlag = nullptr;
        CModelObject* pObject = pages.Next(&pFlag);
        // A null object alone does not end the walk. IsFinished tells the end from a step that
        // merely gave nothing.
        if (pObject == nullptr) {
            if (pages.IsFinished())
                break;
            continue;
        }
        auto* pPage = dynamic_cast<CDrawingPage*>(pObject);
        if (pPage == nullptr)
            continue;
        // Null when the page was not reached through an instance; PathOf then uses the name of the
        // page's owner.
        auto* pInstance = dynamic_cast<CInstanceItem*>(pFlag);
        // A page reached twice through the same instance is listed once.
        if (!seen.emplace(pPage, pInstance).second)
            continue;
        // A list-box failure ends this page's rows only.
        AddPageRows(nTable, pPage, pInstance, pattern, bMatchCase, bFilterActive);
    }
    if (nTable == 0)
        Invalidate(TRUE);
}

// Returns FALSE as soon as a row cannot be added, and TRUE otherwise, even if the filter let
// nothing through. The page name and path are read once for all rows, and a failure to read them
// throws instead of returning FALSE.
BOOL CObjectListView::AddPageRows(int nTable, CDrawingPage* pPage, CInstanceItem* pInstance,
                                  const CString& pattern, BOOL bMatchCase, BOOL bFilterActive) {
    const CString pageName = PageNameOf(pPage);
    const CString path = PathOf(pPage, pInstance);
    auto add = [&](CModelObject* pElement, CStringArray& cells) {
        const int nIndex =
            AddRowFromValues(cells, IdOf(pElement), pPage, pInstance, KindOf(pElement), CString());
        return nIndex != LB_ERR;
    };
    auto passes = [&](CModelObject* pObject) {
        return !bFilterActive || pObject->AnyPropertyValueMatches(pattern, bMatchCase);
    };
    // This table must return before kSources is indexed: the array has six entries, 0 to 5, and no
    // place for 6.
    if (nTable == 6) {
        // The filter always applies here: the walk yields only the matching elements.
        CKindFilterIter elements(pPage, nullptr, 61, pattern, bMatchCase);
        CStatus status;
        while (CModelObject* pElement = elements.Next(status)) {
            CStringArray cells;
            cells.Add(path);
            cells.Add(pageName);
            cells.Add(NameOf(pElement));
            if (!add(pElement, cells))
                return FALSE;
        }
        return TRUE;
    }
    // Indexed by table number. Entry 1 is not reached from FillRows, which sends table 1
    // elsewhere, but it keeps tables 2 to 5 at their own positions.
    static constexpr CDrawingPage::EList kSources[] = {
        CDrawingPage::kInstances,  CDrawingPage::kInstances,  CDrawingPage::kKind38List,
        CDrawingPage::kKind23List, CDrawingPage::kKind78List, CDrawingPage::kKind77List,
    };
    const CShortPtrArray& list = pPage->GetList(kSources[nTable]);
    const CString instanceProperty = LoadText(kInstancePropertyName);
    const CString valueProperty = LoadText(kValuePropertyName);
    for (int i = 0; i < list.GetSize(); ++i) {
        auto* pElement = static_cast<CModelObject*>(list[i]);
        if (pElement == nullptr)
            continue;
        CStatus status;
        CInstanceItem* pMirror = nullptr;
        // Through an instance, an element of table 0 may have a mirror. The filter then tests the
        // mirror's property values, and the first cell shows its name, while the id, the kind and
        // the other cells still come from the page's element.
        if (nTable == 0 && pInstance)
            pMirror = pInstance->FindInMapByMaster(pElement, status);
        if (!passes(pMirror ? static_cast<CModelObject*>(pMirror) : pElement))
            continue;
        CStringArray cells;
        switch (nTable) {
        case 0: {
            cells.Add(InstanceNameOf(pElement, pMirror));
            auto* pItem = dynamic_cast<CElementItem*>(pElement);
            cells.Add(pItem ? pItem->GetText() : CString());
            // Both branches add two cells. Without the empty ones, the page name of an element of
            // another kind would slide from the fifth column into the third.
            if (KindOf(pElement) == 13 && pItem) {
                cells.Add(pItem->GetDefinitionName());
                CString value = pElement->GetPropertyText(instanceProperty, status);
                // An empty property value is replaced by the element's name, so the fourth column
                // is not left blank for want of the property.
                cells.Add(value.IsEmpty() ? NameOf(pElement) : value);
            } else {
                cells.Add(CString());
                cells.Add(CString());
            }
            break;
        }
        case 3: {
            cells.Add(NameOf(pElement));
            CStatus valueStatus;
            cells.Add(pElement->GetPropertyText(valueProperty, valueStatus));
            break;
        }
        case 5: {
            // The element's three texts, in their order.
            auto* pTexts = dynamic_cast<CKind77NetElement*>(pElement);
            // Three cells are added even if the cast fails, which keeps the page name in the
            // fourth column.
            for (int n = 0; n < 3; ++n)
                cells.Add(pTexts ? pTexts->GetText(n) : CString());
            break;
        }
        default:
            cells.Add(NameOf(pElement));
            break;
        }
        cells.Add(pageName);
        cells.Add(path);
        if (!add(pElement, cells))
            return FALSE;
    }
    return TRUE;
}

void CObjectListView::FillNamedConnections(const CString& pattern, BOOL bMatchCase, BOOL bFilterActive) {
    CDesignDoc* pDoc = GetDesignDoc();
    if (pDoc == nullptr)
        return;
    // Each connection of each container the selection reaches (through its pages), once.
    std::set<std::pair<const void*, const void*>> seenPages;
    // A container has one set of connections but may have several pages. If pages A and B of one
    // container are reached through the same instance, A lists the connections and B is skipped
    // here, so pPage below is the first page reached.
    std::set<std::pair<const void*, const void*>> seenContainers;
    CTypedEnumerator pages(pDoc, 1);
    for (;;) {
        CModelObject* pFlag = nullptr;
        CModelObject* pObject = pages.Next(&pFlag);
        if (pObject == nullptr) {
            if (pages.IsFinished())
                break;
            continue;
        }
        auto* pPage = dynamic_cast<CDrawingPage*>(pObject);
        auto* pContainer = pPage ? dynamic_cast<CStoredItemContainer*>(pPage->GetOwner()) : nullptr;
        if (pContainer == nullptr)
            continue;
        auto* pInstance = dynamic_cast<CInstanceItem*>(pFlag);
        // The container is recorded only when the page is new, as the second test is not run
        // otherwise.
        if (!seenPages.emplace(pPage, pInstance).second ||
            !seenContainers.emplace(pContainer, pInstance).second)
            continue;
        CStatus status;
        // The index must be built before its net map is walked below.
        pContainer->BuildWordIndex(status, FALSE);
        CheckStatus(status);
        const CString path = PathOf(pPage, pInstance);
        const CWordIndex& index = pContainer->GetWordIndex();
        for (POSITION pos = index.GetNetMap().GetStartPosition(); pos != nullptr;) {
            uint32_t nKey = 0;
            void* pValue = nullptr;
            index.GetNetMap().GetNextAssoc(pos, nKey, pValue);
            auto* pNet = static_cast<CNameValueItem*>(pValue);
            if (pNet == nullptr)
                continue;
            CModelObject* pTested = pNet;
            // With an instance, the filter tests the connection's mirror if there is one, else the
            // connection itself. The cells show the connection's own name in both cases.
            if (pInstance)
                if (CModelObject* pMirror = pInstance->FindInArrayByMaster(pNet, status))
                    pTested = pMirror;
            if (bFilterActive && !pTested->AnyPropertyValueMatches(pattern, bMatchCase))
                continue;
            const CString netName = NameOf(pNet);
            // The set is new for each connection, so rows are compared within one connection and
            // not across the table.
            std::set<std::string> keys;
            BOOL bAdded = FALSE;
            // The named elements of the connection: ports, globals, local names.
            auto addMembers = [&](const CShortPtrArray& entries) {
                for (int e = 0; e < entries.GetSize(); ++e) {
                    auto* pEntry = static_cast<CWordIndexEntry*>(entries[e]);
                    if (pEntry == nullptr)
                        continue;
                    for (int m = 0; m < pEntry->GetElementCount(); ++m) {
                        auto* pMember = static_cast<CModelObject*>(pEntry->GetElements()[m]);
                        if (pMember == nullptr)
                            continue;
                        auto* pTable = dynamic_cast<CTableElement*>(pMember);
                        // A table element names its own page, which may differ from the page that
                        // led to the container; other members are listed under the latter.
                        CDrawingPage* pMemberPage = pTable ? pTable->GetPage() : pPage;
                        CStringArray cells;
                        cells.Add(NameOf(pMember));
                        cells.Add(netName);
                        cells.Add(pMemberPage ? PageNameOf(pMemberPage) : CString());
                        cells.Add(path);
                        // Two members with the same four texts give one row.
                        const std::string key = std::string(cells[0]) + '\x1f' + std::string(cells[1]) +
                                                '\x1f' + std::string(cells[2]) + '\x1f' +
                                                std::string(cells[3]);
                        // The separator keeps texts apart that would otherwise join alike: "AB"
                        // with "C" and "A" with "BC" give different keys.
                        if (!keys.insert(key).second)
                            continue;
                        if (AddRowFromValues(cells, IdOf(pMember), pMemberPage, pInstance, KindOf(pMember),
                                             CString()) == LB_ERR)
                            return FALSE;
                        bAdded = TRUE;
                    }
                }
                return TRUE;
            };
            // The first list that fails to add a row stops the later ones, and the break ends this
            // container's connections; the walk goes on with the next page.
            if (!addMembers(pNet->GetKind23Entries()) || !addMembers(pNet->GetKind37Entries()) ||
                !addMembers(pNet->GetKind38Entries()))
                break;
            if (!bAdded) {
                // A connection without named members still gets its row.
                CStringArray cells;
                // The connection's name fills both name columns: "N1" gives "N1", "N1", the page
                // and the path.
                cells.Add(netName);
                cells.Add(netName);
                cells.Add(PageNameOf(pPage));
                cells.Add(path);
                if (AddRowFromValues(cells, 0, pPage, pInstance, KindOf(pNet), CString()) == LB_ERR)
                    break;
            }
        }
    }
}
