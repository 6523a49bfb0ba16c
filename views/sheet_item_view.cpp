/*
 * Ties a sheet view to an item of the design's hierarchy. The notice that the pane is shown leads
 * to ShowCurrentItem, which uses the document's current item or lets SyncCurrentItem find one, and
 * sends the frame back to its main views when there is none. The item's number is kept in the
 * view, so that the item can be fetched again when the document has lost its current one.
 */
#include "views/sheet_item_view.h"

#include "dbcore/document/alt_format_document.h"
#include "dbcore/objects/child_item.h"
#include "dbcore/objects/db_iterator.h"
#include "documents/design_type/design_type_frame.h"
#include "documents/sheet/sheet_doc.h"
#include "elements/pages/drawing_page.h"
#include "views/sheet_frame.h"

#include <memory>

IMPLEMENT_DYNCREATE(CSheetItemView, CSheetView)

namespace {

constexpr int kChildInstances = 19;

// What an item of the hierarchy stands for: an instance its definition.
CModelObject* RepresentedObject(CChildItem* pItem) {
    CStatus status;
    return pItem->GetInstanceTarget(status);
}

} // namespace

void CSheetItemView::OnInitialUpdate() {
    CSheetDoc* pDoc = GetSheetDoc();
    CChildItem* pItem = pDoc != nullptr ? pDoc->GetCurrentItem() : nullptr;
    // Taken before the base class's initial update; -1 stands for no item.
    m_nItemIndex = pItem != nullptr ? pItem->GetNumber() : -1;
    CSheetView::OnInitialUpdate();
}

void CSheetItemView::OnSplitterNotice(UINT nCommand) {
    if (nCommand == kShownCommand)
        ShowCurrentItem();
}

void CSheetItemView::ShowCurrentItem() {
    CSheetDoc* pDoc = GetSheetDoc();
    if (pDoc == nullptr)
        return;
    // An item the document already has is kept; the search runs only without one.
    if (pDoc->GetCurrentItem() == nullptr)
        SyncCurrentItem();
    if (CChildItem* pItem = pDoc->GetCurrentItem()) {
        m_nItemIndex = pItem->GetNumber();
        pDoc->RefreshAll();
        pDoc->UpdateTitle();
        pDoc->SetHighlight(nullptr);
        return;
    }
    // No use of the sheet's container in the hierarchy: the sheet is shown as itself.
    if (auto* pFrame = dynamic_cast<CSheetFrame*>(GetParentFrame()))
        pFrame->EnsureMainViews();
}

void CSheetItemView::SyncCurrentItem() {
    CSheetDoc* pDoc = GetSheetDoc();
    CAltFormatDocument* pAlt = pDoc != nullptr ? pDoc->GetAltDocument() : nullptr;
    if (pAlt == nullptr) {
        m_nItemIndex = -1;
        return;
    }
    CStatus status;
    // The kept number is tried first, because several instances can share one definition and a
    // search by definition would return the first of them.
    CChildItem* pItem = m_nItemIndex != -1 ? pAlt->GetItem(m_nItemIndex, status) : nullptr;
    if (pItem == nullptr) {
        CDrawingPage* pPage = pDoc->GetPage();
        auto* pSought = pPage != nullptr ? dynamic_cast<CModelObject*>(pPage->GetOwner()) : nullptr;
        if (pAlt->GetTopInstance() == nullptr || !pAlt->IsHierarchyBuilt())
            pAlt->BuildHierarchy(status);
        // Read again after the build, which may have just made the top. The top is compared here
        // because FindItemById looks only below the item it is given.
        pItem = pAlt->GetTopInstance();
        if (pItem != nullptr && RepresentedObject(pItem) != pSought)
            pItem = FindItemById(pItem, pSought);
    }
    // A failed search stores null and -1, which ShowCurrentItem takes as the sign to leave the
    // item views.
    pDoc->SetCurrentItem(pItem);
    m_nItemIndex = pItem != nullptr ? pItem->GetNumber() : -1;
}

CChildItem* CSheetItemView::FindItemById(CChildItem* pItem, CModelObject* pObject) {
    if (pItem == nullptr || pObject == nullptr)
        return nullptr;
    CStatus status;
    // Each level of the recursion owns its iterator, and unique_ptr frees it on the early returns
    // too.
    std::unique_ptr<CDbIterator> pChildren(pItem->CreateTypedIterator(kChildInstances, status));
    if (pChildren == nullptr)
        return nullptr;
    for (CModelObject* pObjectAt = pChildren->Next(status); pObjectAt != nullptr;
         pObjectAt = pChildren->Next(status)) {
        auto* pChild = dynamic_cast<CChildItem*>(pObjectAt);
        if (pChild == nullptr)
            continue;
        // The child is tested before its own children, so an instance is found ahead of those
        // nested in it.
        if (RepresentedObject(pChild) == pObject)
            return pChild;
        if (CChildItem* pFound = FindItemById(pChild, pObject))
            return pFound;
    }
    return nullptr;
}
