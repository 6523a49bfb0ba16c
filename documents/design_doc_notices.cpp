// What the project does when another running program points at an object of its design: the
// sheets that show the object open (registered as if the user had opened them) and the object is
// selected there. Everything here selects quietly: a selection made to answer a notice must not
// post a notice of its own, or two copies would answer each other without end.
#include "documents/design_doc.h"

#include "app/design_app.h"
#include "app/instance_channel.h"
#include "connect/instance_item.h"
#include "dbcore/alt_format_document.h"
#include "dbcore/doc_enumerator.h"
#include "documents/sheet_doc.h"
#include "elements/drawing_page.h"
#include "elements/instance_element.h"
#include "elements/instance_pin.h"
#include "graphics/shapes/instance_pin_shape.h"
#include "graphics/shapes/instance_shape.h"
#include "storage/stored_item_container.h"

#include <cctype>

namespace {

constexpr int kSelectCode = 2;

void SelectQuietly(CSheetDoc* pSheet, CDrawObj* pShape) {
    pSheet->Select(pShape, kSelectCode, TRUE, TRUE, TRUE);
}

} // namespace

CString CDesignDoc::CutAfterLastDigit(const CString& name) {
    const int nLength = name.GetLength();
    if (nLength == 0)
        return name;
    int i = nLength - 1;
    while (i > 0 && !std::isdigit(static_cast<unsigned char>(name[i])))
        --i;
    return name.Left(i + 1);
}

void CDesignDoc::SelectElementsByReference(const CString& reference) {
    for (INT_PTR i = 0; i < m_sheetDocs.GetSize(); ++i) {
        auto* pSheet = dynamic_cast<CSheetDoc*>(m_sheetDocs.GetAt(i));
        if (pSheet == nullptr)
            continue;
        pSheet->DeselectAll(TRUE, TRUE, TRUE);
        CObList& shapes = pSheet->GetTypeList(kListInstance);
        POSITION position = shapes.GetHeadPosition();
        while (position != nullptr) {
            auto* pShape = dynamic_cast<CInstanceShape*>(shapes.GetNext(position));
            if (pShape == nullptr || pShape->GetElement() == nullptr)
                continue;
            CStatus status;
            if (CutAfterLastDigit(pShape->GetElement()->GetName(status)) == reference)
                SelectQuietly(pSheet, pShape);
        }
    }
}

namespace {

// Whether the page is one of the instance's definition: the sheet is then shown through it.
BOOL IsShownThrough(CDrawingPage* pPage, CInstanceItem* pInstance) {
    if (pPage == nullptr || pInstance == nullptr)
        return FALSE;
    CStatus status;
    CModelObject* pDefinition = pInstance->GetDefinition(status);
    return pDefinition != nullptr &&
           static_cast<CModelObject*>(dynamic_cast<CStoredItemContainer*>(pPage->GetOwner())) == pDefinition;
}

} // namespace

CSheetDoc* CDesignDoc::ShowSheetThrough(CDrawingPage* pPage, CModelObject* pOwner) {
    return dynamic_cast<CSheetDoc*>(OpenSheetDocument(pPage, pOwner));
}

BOOL CDesignDoc::HasTreeContainer() {
    CTypedEnumeratorB containers(this, 3);
    return containers.Next() != nullptr;
}

void CDesignDoc::OnInstanceNotice(int nKind, int nKey) {
    if (!HasTreeContainer() || GetTreeMode() != 2 || m_pAltDocument == nullptr)
        return;
    // Kind 1: an instance of a block, by the number of its item in the hierarchy.
    if (nKind != 1)
        return;
    CStatus status;
    auto* pItem = dynamic_cast<CInstanceItem*>(m_pAltDocument->GetItem(nKey, status));
    if (pItem == nullptr || status.IsFailure())
        return;
    CElementItem* pElement = pItem->GetMaster();
    auto* pInstance = dynamic_cast<CInstanceItem*>(pItem->GetParentItem());
    if (pElement == nullptr || !IsShownThrough(pElement->GetPage(), pInstance))
        return;
    CSheetDoc* pSheet = ShowSheetThrough(pElement->GetPage(), pInstance);
    CInstanceShape* pShape = pSheet != nullptr ? pSheet->FindInstanceShape(pElement) : nullptr;
    if (pShape == nullptr)
        return;
    pSheet->DeselectAll(TRUE, TRUE, TRUE);
    SelectQuietly(pSheet, pShape);
}

void CDesignDoc::OnChannelRecord(int nCode, const CString& blockText, const CString& recordText, BOOL bNaming,
                                 char cSeparator, BOOL bFirst) {
    (void)blockText;
    if (!HasTreeContainer() || GetTreeMode() != 2 || m_pAltDocument == nullptr || nCode != 1)
        return;
    // A pin or an element by its hierarchical name; leading levels that name nothing (the
    // design's own name, say) are dropped one by one.
    CString text = recordText;
    CChildItem* pFound = nullptr;
    for (;;) {
        CStatus status;
        pFound = m_pAltDocument->FindPinMirrorByPath(text, cSeparator, bNaming, status);
        if (pFound == nullptr) {
            CStatus instanceStatus;
            pFound = m_pAltDocument->FindInstanceByPath(text, cSeparator, bNaming, instanceStatus);
        }
        if (pFound != nullptr)
            break;
        const int nSeparator = text.Find(cSeparator);
        if (nSeparator < 0)
            return;
        text = text.Mid(nSeparator + 1);
    }
    CModelObject* pPin = nullptr;
    auto* pBlock = dynamic_cast<CInstanceItem*>(pFound);
    if (auto* pMirror = dynamic_cast<CMirrorChild*>(pFound)) {
        CStatus status;
        pPin = pMirror->GetOwnerUnlessKind79(status);
        pBlock = pMirror->GetInstance();
        if (pPin == nullptr)
            return;
    }
    CElementItem* pElement = pBlock != nullptr ? pBlock->GetMaster() : nullptr;
    auto* pInstance = pBlock != nullptr ? dynamic_cast<CInstanceItem*>(pBlock->GetParentItem()) : nullptr;
    if (pElement == nullptr || !IsShownThrough(pElement->GetPage(), pInstance))
        return;
    CSheetDoc* pSheet = ShowSheetThrough(pElement->GetPage(), pInstance);
    CInstanceShape* pShape = pSheet != nullptr ? pSheet->FindInstanceShape(pElement) : nullptr;
    CDrawObj* pSelected = pShape;
    if (pShape != nullptr && pPin != nullptr)
        pSelected = pShape->FindPinShape(pPin);
    if (pSelected == nullptr)
        return;
    if (bFirst)
        pSheet->DeselectAll(TRUE, TRUE, TRUE);
    SelectQuietly(pSheet, pSelected);
    pSheet->OnSelectionCounts(pSheet->GetSelectionCount(), pSheet->CountObjects());
}

void CDesignDoc::SendSelectionToOthers() {
    if (CDesignApp* pApp = GetDesignApp())
        if (CInstanceChannel* pChannel = pApp->GetInstanceChannel())
            pChannel->SendSelection(this, FALSE);
}
