/*
 * Builds one part and a one-entry parts list in a memory document, then lets tests place that part
 * as often as they like with different inner definition names. The placed elements therefore share
 * the same pins, and the definition name decides what lies below them. Tests set the document's
 * top definition and lay out the elements first, then call BuildTop; after changing the design
 * they pass the earlier tree to Rebuild.
 */
#include "hierarchy_fixture.h"

#include "dbcore/drawings/drawing.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "elements/instances/instance_element.h"

namespace wd_test {

CHierarchyDesign::CHierarchyDesign()
    : m_pDocument(std::make_unique<CTestHierarchyRoot>(&m_engine, "mem:hier")) {
    CStatus status;
    auto* pDrawing = static_cast<CDrawing*>(m_pDocument->CreateTitledDrawing(status, "PART"));
    pDrawing->SetBounds(status, 0, 0, 40, 60);
    pDrawing->AddSignal(status, "A", 4, -10, 10, 0, 10, 0, -1);
    pDrawing->AddSignal(status, "B", 4, 50, 10, 40, 10, 0, -1);
    pDrawing->AddRangeSignal(status, "D[0:1]", 4, 50, 30, 40, 30, 0, -1);
    // Excluded: no pin attaches, none is mirrored.
    pDrawing->AddSignal(status, "E", 4, 50, 50, 40, 50, 1, -1)->SetExcludedFlag(status, 1);
    m_pPart = pDrawing;
    auto* pParts = static_cast<CStringListItem*>(m_pDocument->CreateStringListItem(status, "parts"));
    pParts->AddDrawing(status, pDrawing);
    m_pList = static_cast<CNamedList*>(m_pDocument->CreateNamedList(status, "L"));
    m_pEntry = m_pList->InsertEntry("PART", -1, pParts, status);
}

CHierarchyDesign::~CHierarchyDesign() = default;

CStoredItemContainer* CHierarchyDesign::NewDefinition(const char* pszName) {
    CStatus status;
    CString name(pszName);
    auto* pContainer = static_cast<CStoredItemContainer*>(m_pDocument->CreateItemContainer(status, name));
    CString pageName("sheet1");
    // A container without its page counts as a failure too, so a result other than null has a page
    // 0 to place parts on.
    if (pContainer == nullptr || pContainer->InsertItem(status, pageName, -1) == nullptr)
        return nullptr;
    return pContainer;
}

CDrawingPage* CHierarchyDesign::Page(CStoredItemContainer* pDefinition, int nIndex) {
    CStatus status;
    return pDefinition->LoadItem(nIndex, status);
}

CKind13Element* CHierarchyDesign::Place(CStoredItemContainer* pDefinition, const char* pszName,
                                        const char* pszInner, int32_t x, int32_t y, int nPage) {
    CStatus status;
    auto* pElement = static_cast<CKind13Element*>(
        Page(pDefinition, nPage)
            ->AddInstanceElement(status, pszName, "L", m_pPart, m_pEntry, x, y, 0, 0, 48));
    if (pElement == nullptr)
        return nullptr;
    pElement->SetText(status, pszName);
    pElement->SetDefinitionName(status, pszInner);
    pElement->SetState(status, 0);
    return pElement;
}

std::unique_ptr<CInstanceItem> CHierarchyDesign::BuildTop(CStatus& status) {
    auto pTop = std::make_unique<CInstanceItem>(m_pDocument.get(), nullptr, 0);
    pTop->Build(status);
    if (status.IsFailure())
        return pTop;
    m_pDocument->RegisterItem(pTop.get());
    // Merging from an instance with no content pairs nothing, so the nodes below the top all get
    // fresh numbers; the top itself was registered just before under its 0.
    CInstanceItem empty(m_pDocument.get());
    empty.MergeFrom(status, pTop.get());
    return pTop;
}

std::unique_ptr<CInstanceItem> CHierarchyDesign::Rebuild(CInstanceItem& old, CStatus& status) {
    // Only the map is emptied while the counter runs on, so nodes new to the tree get numbers
    // above the earlier ones. After a failed build the map stays empty.
    m_pDocument->m_items.clear();
    auto pTop = std::make_unique<CInstanceItem>(m_pDocument.get(), nullptr, 0);
    pTop->Build(status);
    if (status.IsFailure())
        return pTop;
    m_pDocument->RegisterItem(pTop.get());
    old.MergeFrom(status, pTop.get());
    return pTop;
}

} // namespace wd_test
