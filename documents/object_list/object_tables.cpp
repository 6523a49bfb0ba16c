// The seven object tables of the object list view: each filler resets the view for its table and
// walks the sheet pages (or containers) that the design tree's selection reaches; each page's
// rows come from one of its element lists.
#include "connect/definition_container.h"
#include "connect/instance_item.h"
#include "connect/item_iterators.h"
#include "connect/word_index.h"
#include "dbcore/document/doc_enumerator.h"
#include "documents/design/design_doc.h"
#include "documents/object_list/object_list_view.h"
#include "elements/blocks/block_element.h"
#include "elements/blocks/net_element.h"
#include "elements/instances/instance_element.h"
#include "elements/instances/instance_pin.h"
#include "elements/pages/drawing_page.h"
#include "elements/wires/connection_item.h"
#include "elements/wires/polyline_element.h"
#include "foundation/app_exception.h"
#include "foundation/path_name.h"
#include "foundation/resource_text.h"
#include "storage/stored_item_container.h"

#include <set>
#include <string>
#include <utility>

namespace {

// Hands each page the selection reaches to visit with the instance it was reached through; a page
// reached twice through the same instance is handed once.
template <class Visit>
void ForEachSelectedPage(CDesignDoc* pDoc, Visit visit) {
    // The key is the pair, not the page alone: a page reached through instances A and B is visited
    // twice, since its rows then show two different paths.
    std::set<std::pair<const void*, const void*>> seen;
    pDoc->VisitSelectedPages([&](CDrawingPage* pPage, CInstanceItem* pInstance) {
        if (seen.emplace(pPage, pInstance).second)
            visit(pPage, pInstance);
    });
}

// The string whose text names the property that the instance table shows in its fourth column,
// and the one that names the net-element table's value.
constexpr UINT kInstancePropertyName = 20210;
constexpr UINT kValuePropertyName = 3497;

// Turns a failed status into an exception. During a fill it unwinds through FillTable, whose guard
// still puts the rows collected so far into the list.
void CheckStatus(const CStatus& status) {
    if (status.IsFailure())
        ThrowStatusException(status);
}

// The status is dropped on purpose of display: a name that cannot be read never ends the fill,
// unlike in PageNameOf and PathOf, which throw.
CString NameOf(const CModelObject* pObject) {
    CStatus status;
    CString name = pObject->GetName(status);
    return name;
}

// The text of a block-bound element's block; empty without one.
CString BlockTextOf(CModelObject* pElement) {
    // Elements that are not block-bound fail the cast and end up with an empty text, as does a
    // block element without a block.
    auto* pBlockElement = dynamic_cast<CBlockElement*>(pElement);
    CModelObject* pBlock = pBlockElement != nullptr ? pBlockElement->GetBlock() : nullptr;
    const CBlockServices& blocks = CBlockElement::Services();
    CStatus status;
    // The text comes through a function pointer that may be unset, so it is tested before the
    // call.
    return pBlock != nullptr && blocks.pfnGetText != nullptr ? blocks.pfnGetText(pBlock, status) : CString();
}

// Where a page was reached from: the instance's path, or the name of the page's container.
CString PathOf(CDrawingPage* pPage, CInstanceItem* pInstance) {
    CStatus status;
    if (pInstance) {
        // The steps of the path are joined by '/'. A failure throws here, so no row is added with
        // a partial path.
        CString path = pInstance->GetInstancePath(status, '/');
        CheckStatus(status);
        return path;
    }
    // An owner that is not a model object has no name to show, and the path cell stays empty.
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

// Prefers the qualified name that the element's mirror has under the instance. Without a mirror,
// or when that name is empty, the element's own name is shown. The status is not looked at;
// emptiness alone decides.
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

// Objects outside the element table have no id; their rows carry 0.
int32_t IdOf(CModelObject* pObject) {
    if (auto* pTable = dynamic_cast<CTableElement*>(pObject))
        return pTable->GetElementId();
    return 0;
}

} // namespace

// Resets the view for a new table. The order matters: the old rows go before collecting starts,
// and the column count and width are set before the title bar and the scroll extent, which are
// made from them.
void CObjectListView::BeginTable(int nTable, std::initializer_list<WORD> titles) {
    if (m_pList)
        m_pList->EnableWindow(TRUE);
    DeleteAllRows();
    m_nTableNumber = nTable;
    // The window is destroyed while its C++ object still exists; only then is the object released.
    if (m_pHeader && m_pHeader->m_hWnd)
        m_pHeader->DestroyWindow();
    m_pHeader.reset();
    m_nColumnCount = static_cast<int>(titles.size());
    // Each table starts sorted by its first column, whatever title was clicked in the one before.
    m_nSortColumn = 0;
    RecalcColumnWidth();
    CWordArray ids;
    for (WORD id : titles)
        ids.Add(id);
    m_pHeader = std::make_unique<CGridWnd>(m_nColumnWidth, GetListTop(), ids, 0);
    // From here on added rows are collected instead of going to the list. FlushCollectedRows must
    // follow, or the new rows would never show; FillTable sees to that on each way out.
    m_pCollected = std::make_unique<std::vector<CGridColumns*>>();
    CRect rect = ListFrameRect();
    // The bar takes the strip above the list: full width, and as high as the list's top offset.
    rect.bottom = rect.top + GetListTop();
    // Without a bar the table still fills, just untitled; code that uses the header has to accept
    // null.
    if (!m_pHeader->CreateBar(this, rect))
        m_pHeader.reset();
    // Lets the list scroll sideways over all columns: 6 columns of 120 pixels give an extent of
    // 720.
    if (m_pList)
        m_pList->SetHorizontalExtent(m_nColumnCount * m_nColumnWidth);
}

// Fills one table from start to end. A number outside 0..6 returns before anything is reset, so
// the table on show keeps its rows.
void CObjectListView::FillTable(int nTable, const CString& pattern, BOOL bMatchCase, BOOL bFilterActive) {
    if (nTable < 0 || nTable >= kTableCount)
        return;
    // The rows come into the list sorted, in one run at the end; a failure that ends the fill
    // keeps the rows added so far.
    struct Collecting {
        // The destructor also runs while an exception unwinds, so FlushCollectedRows must not
        // throw. After a normal fill it comes as a second flush, which must accept that nothing is
        // left to insert.
        CObjectListView* pView;
        ~Collecting() { pView->FlushCollectedRows(); }
    } collecting{this};
    FillRows(nTable, pattern, bMatchCase, bFilterActive);
    // Flushed here rather than left to the guard, because a destructor cannot report that the list
    // refused rows.
    if (!FlushCollectedRows())
        ThrowAppErrorId(6613);
}

// The number of titles sets the column count and must equal the number of cells each row gets.
// Table 0, for example, has six titles: four cells of its own in AddPageRows, then page name and
// path. A new column needs a change in both places.
void CObjectListView::FillRows(int nTable, const CString& pattern, BOOL bMatchCase, BOOL bFilterActive) {
    switch (nTable) {
    case 0:
        BeginTable(0, {6356, 6355, 6440, 6441, 6359, 6358});
        break;
    case 1:
        BeginTable(1, {3402, 6412, 6359, 6358});
        // Connections are found through containers and their word index, not through a page list,
        // so this table leaves before the page walk below.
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
        BeginTable(6, {6358, 6359, 6864});
        break;
    default:
        return;
    }
    // Read after BeginTable: a view without a document ends up with an empty, titled table, not
    // with the rows of the previous one.
    CDesignDoc* pDoc = GetDesignDoc();
    if (pDoc == nullptr)
        return;
    // A list-box failure ends a page's rows only.
    ForEachSelectedPage(pDoc, [&](CDrawingPage* pPage, CInstanceItem* pInstance) {
        AddPageRows(nTable, pPage, pInstance, pattern, bMatchCase, bFilterActive);
    });
    if (nTable == 0)
        Invalidate(TRUE);
}

// Adds one page's rows and returns FALSE as soon as the list refuses one. Page name and path are
// worked out once, since all rows of the page share them.
BOOL CObjectListView::AddPageRows(int nTable, CDrawingPage* pPage, CInstanceItem* pInstance,
                                  const CString& pattern, BOOL bMatchCase, BOOL bFilterActive) {
    const CString pageName = PageNameOf(pPage);
    const CString path = PathOf(pPage, pInstance);
    auto add = [&](CModelObject* pElement, CStringArray& cells) {
        const int nIndex =
            AddRowFromValues(cells, IdOf(pElement), pPage, pInstance, KindOf(pElement), CString());
        return nIndex != LB_ERR;
    };
    // With the filter off, objects pass without their properties being read.
    auto passes = [&](CModelObject* pObject) {
        return !bFilterActive || pObject->AnyPropertyValueMatches(pattern, bMatchCase);
    };
    // Must be handled before kSources is indexed: that array has entries for 0 to 5 only.
    if (nTable == 6) {
        // The texts: the pattern always applies, and to what the row shows, the block's text (a
        // text block has no name).
        const CShortPtrArray& blocks = pPage->GetList(CDrawingPage::kBlockElements);
        for (int i = 0; i < blocks.GetSize(); ++i) {
            auto* pElement = static_cast<CModelObject*>(blocks[i]);
            // The list holds block elements of several kinds; rows are made for kind 61 alone.
            if (pElement == nullptr || pElement->Kind() != 61)
                continue;
            const CString text = BlockTextOf(pElement);
            if (!MatchWildcard(pattern, text, bMatchCase))
                continue;
            CStringArray cells;
            // This table puts path and page name first; the others end with page name and path.
            cells.Add(path);
            cells.Add(pageName);
            cells.Add(text);
            if (!add(pElement, cells))
                return FALSE;
        }
        return TRUE;
    }
    // Indexed by table number. Table 1 is filled elsewhere, but its entry keeps the later ones in
    // place: table 5 reads the sixth.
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
        // Shared by the lookups below and not checked: a failed one does not end the fill.
        CStatus status;
        CInstanceItem* pMirror = nullptr;
        // For a page reached through an instance, the filter tests the element's mirror there, so
        // the same part can pass under one instance and be dropped under another. The row itself
        // still carries the id and kind of pElement.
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
            // Only kind 13 fills the third and fourth cells. Other kinds get two empty ones, so
            // that page name and path stay in columns five and six.
            if (KindOf(pElement) == 13 && pItem) {
                cells.Add(pItem->GetDefinitionName());
                CString value = pElement->GetPropertyText(instanceProperty, status);
                // An instance without a value for the property shows its own name instead.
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
            for (int n = 0; n < 3; ++n)
                cells.Add(pTexts ? pTexts->GetText(n) : CString());
            break;
        }
        default:
            cells.Add(NameOf(pElement));
            break;
        }
        // The common tail of tables 0 and 2 to 5. Table 3, for example, ends with name, value,
        // page name, path: four cells for its four titles.
        cells.Add(pageName);
        cells.Add(path);
        if (!add(pElement, cells))
            return FALSE;
    }
    return TRUE;
}

namespace {

// The rows of one named connection (or, for a page, of one connection item): its members'
// texts, each row once by its four cells.
class CConnectionRows {
public:
    // pFixedPage is null when rows come from a whole container, where each member shows its own
    // page. For a single page it is set and overrides the member's page.
    CConnectionRows(CObjectListView* pView, CInstanceItem* pInstance, const CString& netName,
                    const CString& path, CDrawingPage* pFixedPage)
        : m_pView(pView), m_pInstance(pInstance), m_netName(netName), m_path(path), m_pFixedPage(pFixedPage) {
    }

    // FALSE when the list box refused the row.
    BOOL Add(const CString& text, CModelObject* pElement, int32_t nId, CDrawingPage* pPage,
             const CString& extra = CString()) {
        CStringArray cells;
        cells.Add(text);
        cells.Add(m_netName);
        CDrawingPage* pRowPage = m_pFixedPage ? m_pFixedPage : pPage;
        // A member that has no page still gets a row, with an empty page cell.
        cells.Add(pRowPage ? PageNameOf(pRowPage) : CString());
        cells.Add(m_path);
        // Two members with the same four texts give one row.
        std::string key;
        // The separator keeps cell borders in the key: "AB" + "C" and "A" + "BC" would otherwise
        // look the same, and one row would be lost.
        for (int i = 0; i < cells.GetSize(); ++i)
            key += std::string(cells[i]) + '\x1f';
        // A duplicate is not a failure: TRUE lets the caller go on with the next member.
        if (!m_keys.insert(key).second)
            return TRUE;
        if (m_pView->AddRowFromValues(cells, nId, pRowPage, m_pInstance, KindOf(pElement), extra) == LB_ERR)
            return FALSE;
        // Set only after a row really went in, because AddFallbacks decides by it.
        m_bAdded = true;
        return TRUE;
    }

    // The label texts of the item's wires.
    BOOL AddItemTexts(CGraphicItem* pItem) {
        // Remembered even if the item has no labels; AddFallbacks may need its name.
        m_pLastItem = pItem;
        const CShortPtrArray& wires = pItem->GetWires();
        for (int w = 0; w < wires.GetSize(); ++w) {
            auto* pWire = dynamic_cast<CPolylineElement*>(static_cast<CModelObject*>(wires[w]));
            if (pWire == nullptr)
                continue;
            const CShortPtrArray& labels = pWire->GetLabels();
            for (int l = 0; l < labels.GetSize(); ++l)
                if (auto* pLabel = static_cast<CModelObject*>(labels[l]))
                    if (!Add(NameOf(pLabel), pItem, pItem->GetNumber(), pItem->GetPage()))
                        return FALSE;
        }
        return TRUE;
    }

    // The named elements of a list of the net's name entries.
    BOOL AddEntryMembers(const CShortPtrArray& entries, int nOnlyKind) {
        // Each entry groups the elements that share a name; its elements are added like a direct
        // member list.
        for (int e = 0; e < entries.GetSize(); ++e)
            if (auto* pEntry = static_cast<CWordIndexEntry*>(entries[e]))
                if (!AddMembers(pEntry->GetElements(), nOnlyKind))
                    return FALSE;
        return TRUE;
    }

    // Named elements listed directly (a connection item's own lists); nOnlyKind 0 takes every kind.
    BOOL AddMembers(const CShortPtrArray& members, int nOnlyKind) {
        for (int m = 0; m < members.GetSize(); ++m) {
            auto* pMember = static_cast<CModelObject*>(members[m]);
            // Null slots and members of another kind than the wanted one are passed over.
            if (pMember == nullptr || (nOnlyKind != 0 && KindOf(pMember) != nOnlyKind))
                continue;
            // Members outside the element table have no page or id to offer. Their page cell is
            // empty unless a fixed page is set.
            auto* pTable = dynamic_cast<CTableElement*>(pMember);
            if (!Add(NameOf(pMember), pMember, IdOf(pMember), pTable ? pTable->GetPage() : nullptr))
                return FALSE;
        }
        return TRUE;
    }

    // Without any row so far: the name of the last connection item seen, else the first pin of a
    // part attached to the connection that gives a row.
    BOOL AddFallbacks(CDbIterator* pPins) {
        // Call this last, after the other Add methods: it relies on m_bAdded and m_pLastItem being
        // final. It keeps a connection without labels or named members from vanishing from the
        // table.
        if (!m_bAdded && m_pLastItem) {
            const CString label = NameOf(m_pLastItem);
            if (!label.IsEmpty() &&
                !Add(label, m_pLastItem, m_pLastItem->GetNumber(), m_pLastItem->GetPage()))
                return FALSE;
        }
        // The pins are walked only if the item's name gave no row either, for instance because it
        // was empty.
        if (m_bAdded || pPins == nullptr)
            return TRUE;
        CStatus status;
        while (CModelObject* pObject = pPins->Next(status)) {
            auto* pPin = dynamic_cast<CPin*>(pObject);
            CElementItem* pPart = pPin ? pPin->GetOwner() : nullptr;
            if (pPart == nullptr)
                continue;
            const CString pinName = NameOf(pPin);
            CString text;
            // Part "R7" with pin "2" gives "R7.2".
            text.Format("%s.%s", NameOf(pPart).GetString(), pinName.GetString());
            // The row's element is the part, not the pin; the bare pin name goes along as extra
            // text.
            if (!Add(text, pPart, IdOf(pPart), pPin->GetPage(), pinName))
                return FALSE;
            // One pin is enough to show that the connection exists.
            if (m_bAdded)
                break;
        }
        return TRUE;
    }

private:
    CObjectListView* m_pView;
    CInstanceItem* m_pInstance;
    CString m_netName;
    CString m_path;
    CDrawingPage* m_pFixedPage;
    // The texts already listed, for this object's connection only; the same label under another
    // net still gets its row.
    std::set<std::string> m_keys;
    CGraphicItem* m_pLastItem = nullptr;
    bool m_bAdded = false;
};

} // namespace

// Lists each net of the container's word index. The container may be handed in again with another
// instance; its rows then differ by path.
BOOL CObjectListView::AddContainerConnectionRows(CDefinitionContainer* pContainer, CInstanceItem* pInstance,
                                                 const CString& pattern, BOOL bMatchCase,
                                                 BOOL bFilterActive) {
    CStatus status;
    // The index has to be built before GetWordIndex is read below.
    pContainer->BuildWordIndex(status, FALSE);
    CheckStatus(status);
    CString path;
    if (pInstance) {
        path = pInstance->GetInstancePath(status, '/');
        CheckStatus(status);
    } else if (auto* pObject = dynamic_cast<CModelObject*>(pContainer)) {
        path = NameOf(pObject);
    }
    const CWordIndex& index = pContainer->GetWordIndex();
    for (const auto& entry : index.GetNetMap().Entries<CNameValueItem>()) {
        CNameValueItem* pNet = entry.pValue;
        if (pNet == nullptr)
            continue;
        if (bFilterActive) {
            // As in AddPageRows, the instance's mirror is tested if there is one; otherwise the
            // net itself.
            CModelObject* pTested = pNet;
            if (pInstance)
                if (CModelObject* pMirror = pInstance->FindInArrayByMaster(pNet, status))
                    pTested = pMirror;
            if (!pTested->AnyPropertyValueMatches(pattern, bMatchCase))
                continue;
        }
        // A fresh collector for each net, so duplicates and fallbacks are judged net by net.
        CConnectionRows rows(this, pInstance, NameOf(pNet), path, nullptr);
        const CShortPtrArray& items = pNet->GetMembers();
        for (int i = 0; i < items.GetSize(); ++i)
            if (auto* pItem = static_cast<CGraphicItem*>(items[i]))
                if (!rows.AddItemTexts(pItem))
                    return FALSE;
        CCompositeIter pins(pNet, 0);
        // The || chain stops at the first refusal and fixes the order: the fallbacks come last,
        // when it is known whether the net gave a row.
        if (!rows.AddEntryMembers(pNet->GetKind23Entries(), 0) ||
            !rows.AddEntryMembers(pNet->GetKind37Entries(), 37) ||
            !rows.AddEntryMembers(pNet->GetKind38Entries(), 0) || !rows.AddFallbacks(&pins))
            return FALSE;
    }
    return TRUE;
}

// Lists the connection items of one page. The caller must have built the container's word index,
// since it is only read here.
BOOL CObjectListView::AddPageConnectionRows(CDefinitionContainer* pContainer, CDrawingPage* pPage,
                                            CInstanceItem* pInstance, const CString& pattern, BOOL bMatchCase,
                                            BOOL bFilterActive) {
    const CString path = PathOf(pPage, pInstance);
    const CWordIndex& index = pContainer->GetWordIndex();
    CConnectionItemIter items(pPage, 0);
    CStatus status;
    while (CModelObject* pObject = items.Next(status)) {
        auto* pItem = dynamic_cast<CGraphicItem*>(pObject);
        if (pItem == nullptr)
            continue;
        // Here the item itself is tested, even when the page was reached through an instance.
        if (bFilterActive && !pItem->AnyPropertyValueMatches(pattern, bMatchCase))
            continue;
        CStatus netStatus;
        CNameValueItem* pNet = index.FindNetOfConnection(pItem, netStatus);
        // An item that belongs to no net in the index is listed under its own name.
        CConnectionRows rows(this, pInstance, pNet ? NameOf(pNet) : NameOf(pItem), path, pPage);
        // A single connection passes over the pins with a member range: their members stand for them.
        struct CPartPins : CDbIterator {
            CPartPins(CGraphicItem* pItem, bool bSkipRanges)
                : CDbIterator(60, pItem), links(pItem), bSkipRanges(bSkipRanges) {}
            CModelObject* Next(CStatus& status) override {
                // Steps over kind 17 pins inside the loop, so a null result still means the end of
                // the links and not a skipped pin.
                while (CModelObject* pObject = links.Next(status))
                    if (!bSkipRanges || KindOf(pObject) != 17)
                        return pObject;
                return nullptr;
            }
            CLinkIter links;
            // True when the item has no net or its net is of kind 72.
            bool bSkipRanges;
        } pins(pItem, pNet == nullptr || KindOf(pNet) == 72);
        if (!rows.AddItemTexts(pItem) || !rows.AddMembers(pItem->GetKind23Members(), 0) ||
            !rows.AddMembers(pItem->GetKind37Members(), 37) ||
            !rows.AddMembers(pItem->GetKind38Members(), 0) || !rows.AddFallbacks(&pins))
            return FALSE;
    }
    return TRUE;
}

void CObjectListView::FillNamedConnections(const CString& pattern, BOOL bMatchCase, BOOL bFilterActive) {
    CDesignDoc* pDoc = GetDesignDoc();
    if (pDoc == nullptr)
        return;
    // First the containers the selection reaches, each with its instance.
    std::set<const void*> listed;
    // Yields containers and, through pFlag, what each was reached by.
    CTypedEnumeratorB containers(pDoc, 1);
    for (;;) {
        CModelObject* pFlag = nullptr;
        CModelObject* pObject = containers.NextEx(&pFlag, nullptr, nullptr);
        if (pObject == nullptr) {
            // Null alone does not end the walk; the enumerator can return it between containers,
            // and IsFinished tells the two apart.
            if (containers.IsFinished())
                break;
            continue;
        }
        auto* pContainer = dynamic_cast<CDefinitionContainer*>(pObject);
        if (pContainer == nullptr)
            continue;
        // Stored as a CDefinitionContainer pointer, the type the lookup below also uses. With
        // multiple inheritance another base's pointer to the same object can have a different
        // address and would not be found.
        listed.insert(pContainer);
        // A list-box failure ends this container's rows only.
        AddContainerConnectionRows(pContainer, dynamic_cast<CInstanceItem*>(pFlag), pattern, bMatchCase,
                                   bFilterActive);
    }
    // Then the selected pages whose container was not listed.
    ForEachSelectedPage(pDoc, [&](CDrawingPage* pPage, CInstanceItem* pInstance) {
        auto* pContainer = dynamic_cast<CDefinitionContainer*>(pPage->GetOwner());
        // The container pass has already covered such a page; listing it again would double its
        // rows.
        if (pContainer == nullptr || listed.count(pContainer) != 0)
            return;
        CStatus status;
        // These containers were not handled above, so their index is built here before
        // AddPageConnectionRows reads it.
        pContainer->BuildWordIndex(status, FALSE);
        CheckStatus(status);
        AddPageConnectionRows(pContainer, pPage, pInstance, pattern, bMatchCase, bFilterActive);
    });
}
