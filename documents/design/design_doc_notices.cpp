// What the project does when another running program points at an object of its design: the
// sheets that show the object open (registered as if the user had opened them) and the object is
// selected there. Everything here selects quietly: a selection made to answer a notice must not
// post a notice of its own, or two copies would answer each other without end.
//
// Kinds and codes come from another process. A kind or code this program does not know, and a key
// no object can have, change nothing and leave a line in the message log; a key or a name that
// names nothing in this project (another project may have it) ends the handler silently.
//
// Tree mode 1 (a flat design) answers notices of kinds 2 (a wire, by its element id) and 3 (an
// instance element, by its element id); tree mode 2 (the instance hierarchy) kinds 0 (a net
// mirror, by its item number) and 1 (an instance, by its item number) and the name records.
#include "documents/design/design_doc.h"

#include "app/channel_names.h"
#include "app/design_app.h"
#include "app/instance_channel.h"
#include "app/log_doc.h"
#include "connect/instance_item.h"
#include "connect/name_value_item.h"
#include "connect/word_index.h"
#include "dbcore/document/alt_format_document.h"
#include "dbcore/document/doc_enumerator.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/objects/mirrored_child.h"
#include "documents/sheet/sheet_doc.h"
#include "elements/blocks/table_element.h"
#include "elements/instances/instance_element.h"
#include "elements/instances/instance_pin.h"
#include "elements/pages/drawing_page.h"
#include "elements/wires/polyline_element.h"
#include "graphics/shapes/instance_pin_shape.h"
#include "graphics/shapes/instance_shape.h"
#include "platform/afx/core/exception.h"
#include "storage/stored_item_container.h"

#include <algorithm>
#include <cctype>
#include <set>
#include <utility>

namespace {

constexpr int kSelectCode = 2;

enum : int {
    kNoticeNetMirror = 0,
    kNoticeInstanceItem = 1,
    kNoticeWire = 2,
    kNoticeInstanceElement = 3,
};

void SelectQuietly(CSheetDoc* pSheet, CDrawObj* pShape) {
    pSheet->Select(pShape, kSelectCode, TRUE, TRUE, TRUE);
}

void ClearQuietly(CSheetDoc* pSheet) {
    pSheet->DeselectAll(TRUE, TRUE, TRUE);
}

void LogIgnored(LPCSTR lpszWhat, int nValue) {
    CString text;
    text.Format("Channel: %s %d from another program is ignored.", lpszWhat, nValue);
    AddLogText(text);
}

// A definition instance whose list offers more than one entry: a part of a package whose other
// parts are elements of the same reference.
BOOL HasSeveralEntries(CModelObject* pElement) {
    auto* pInstance = dynamic_cast<CKind13Element*>(pElement);
    if (pInstance == nullptr || pInstance->GetList() == nullptr)
        return FALSE;
    CStatus status;
    return pInstance->GetList()->GetCount(status) > 1;
}

CDrawingPage* PageOf(CModelObject* pElement) {
    if (auto* pWire = dynamic_cast<CPolylineElement*>(pElement))
        return pWire->GetPage();
    if (auto* pTable = dynamic_cast<CTableElement*>(pElement))
        return pTable->GetPage();
    return nullptr;
}

// The shape of a page element in the sheet: an instance's among the instance shapes, any other
// through the element's shape link.
CDrawObj* ShapeOf(CSheetDoc* pSheet, CModelObject* pElement) {
    if (dynamic_cast<CElementItem*>(pElement) != nullptr)
        return pSheet->FindInstanceShape(pElement);
    return pSheet->FindElementShape(pElement);
}

// The net of the definition's index that holds the wire or bus of the element id.
CNameValueItem* FindNetOfKey(CStoredItemContainer* pContainer, int nKey) {
    for (int i = 0; i < pContainer->GetPageCount(); ++i) {
        CStatus status;
        CDrawingPage* pPage = pContainer->LoadItem(i, status);
        auto* pWire = pPage != nullptr ? dynamic_cast<CPolylineElement*>(pPage->FindElementById(nKey, status))
                                       : nullptr;
        if (pWire != nullptr)
            return pContainer->GetWordIndex().FindNetOfElement(pWire, status);
    }
    return nullptr;
}

// An element's own text, which instances are named by; any other object's name.
CString OwnerText(CModelObject* pOwner) {
    if (auto* pElement = dynamic_cast<CElementItem*>(pOwner))
        return pElement->GetText();
    CStatus status;
    return pOwner->GetName(status);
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
        ClearQuietly(pSheet);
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

// ---- The tree ---------------------------------------------------------------------------------

BOOL CDesignDoc::IsTreeStale() const {
    return m_nTreeMode == 2 && m_pAltDocument != nullptr &&
           m_pAltDocument->GetHierarchyGeneration() != m_nTreeGeneration;
}

std::vector<CModelObject*> CDesignDoc::TreeContainers() {
    std::vector<CModelObject*> containers;
    if (IsTreeStale()) {
        AddLogText("Channel: the design's hierarchy changed since its tree was built; what another "
                   "program points at is not followed until the tree is built again.");
        return containers;
    }
    if (m_pAltDocument == nullptr && m_pModelDocument == nullptr)
        return containers;
    CTypedEnumeratorB walk(this, 3);
    while (!walk.IsFinished())
        if (CModelObject* pContainer = walk.Next())
            containers.push_back(pContainer);
    return containers;
}

BOOL CDesignDoc::IsTreePair(CModelObject* pSheet, CModelObject* pOwner) {
    if (pSheet == nullptr || IsTreeStale())
        return FALSE;
    CTypedEnumerator pairs(this, 3);
    CModelObject* pFlag = nullptr;
    while (CModelObject* pObject = pairs.Next(&pFlag))
        if (pObject == pSheet && pFlag == pOwner)
            return TRUE;
    return FALSE;
}

CSheetDoc* CDesignDoc::ShowSheetThrough(CDrawingPage* pPage, CModelObject* pOwner) {
    return dynamic_cast<CSheetDoc*>(OpenSheetDocument(pPage, pOwner));
}

// ---- Instance notices -------------------------------------------------------------------------

void CDesignDoc::OnInstanceNotice(int nKind, int nKey) {
    if (nKind < kNoticeNetMirror || nKind > kNoticeInstanceElement) {
        LogIgnored("a notice of kind", nKind);
        return;
    }
    // Item numbers and element ids count from 1.
    if (nKey <= 0) {
        LogIgnored("a notice for the key", nKey);
        return;
    }
    try {
        const std::vector<CModelObject*> containers = TreeContainers();
        if (containers.empty())
            return;
        if (m_nTreeMode == 1) {
            auto* pContainer = dynamic_cast<CStoredItemContainer*>(containers.front());
            if (containers.size() != 1 || pContainer == nullptr)
                return;
            if (nKind == kNoticeWire)
                ShowConnectionOfKey(pContainer, nKey);
            else if (nKind == kNoticeInstanceElement)
                ShowChildOfKey(pContainer, nKey);
        } else if (m_nTreeMode == 2) {
            CStatus status;
            auto* pDocument = dynamic_cast<CAltFormatDocument*>(containers.front()->GetDocument(status));
            if (pDocument == nullptr)
                return;
            if (nKind == kNoticeNetMirror)
                ShowMirroredConnection(pDocument, nKey);
            else if (nKind == kNoticeInstanceItem)
                ShowMirroredInstance(pDocument, nKey);
        }
    } catch (CException* pException) {
        // A kind query that failed: the notice is dropped, the design stays as it was.
        pException->Delete();
        LogIgnored("a notice that could not be followed, of kind", nKind);
    }
}

// Kind 2: every wire of the net that holds the wire of the key, each on its sheet.
void CDesignDoc::ShowConnectionOfKey(CStoredItemContainer* pContainer, int nKey) {
    CStatus status;
    pContainer->BuildWordIndex(status, FALSE);
    if (status.IsFailure())
        return;
    CNameValueItem* pNet = FindNetOfKey(pContainer, nKey);
    if (pNet == nullptr)
        return;
    ShowNetWires(pNet, nullptr);
}

// Kind 3: the instance element of the key; a part of a package brings its sibling parts along.
void CDesignDoc::ShowChildOfKey(CStoredItemContainer* pContainer, int nKey) {
    CStatus status;
    CModelObject* pChild = pContainer->FindCopyOf(nKey, status);
    CDrawingPage* pPage = pChild != nullptr ? PageOf(pChild) : nullptr;
    if (pPage == nullptr || !IsTreePair(pPage, nullptr))
        return;
    CSheetDoc* pSheet = ShowSheetThrough(pPage, nullptr);
    CInstanceShape* pShape = pSheet != nullptr ? pSheet->FindInstanceShape(pChild) : nullptr;
    if (pShape == nullptr)
        return;
    ClearQuietly(pSheet);
    SelectQuietly(pSheet, pShape);
    if (HasSeveralEntries(pChild) && pShape->GetElement() != nullptr)
        SelectElementsByReference(pShape->GetElement()->GetName(status));
}

// Kind 0: the wires of a net mirror's net, on the sheets shown through the mirror's instance.
void CDesignDoc::ShowMirroredConnection(CAltFormatDocument* pDocument, int nKey) {
    CStatus status;
    auto* pMirror = dynamic_cast<CMirroredValue*>(pDocument->GetNetMirror(nKey, status));
    if (pMirror == nullptr || status.IsFailure())
        return;
    auto* pInstance = dynamic_cast<CInstanceItem*>(pMirror->GetParent());
    auto* pNet = dynamic_cast<CNameValueItem*>(pMirror->GetMirrored());
    if (pInstance == nullptr || pNet == nullptr)
        return;
    ShowNetWires(pNet, pInstance);
}

// Each wire of the net in turn, on its sheet as the tree shows it through the owner: the sheet's
// selection becomes the wire, which is brought into view. A wire off every sheet, a sheet that
// does not open or a wire without a shape ends the walk.
void CDesignDoc::ShowNetWires(CNameValueItem* pNet, CModelObject* pOwner) {
    CStatus status;
    CNestedIter wires(pNet);
    while (CModelObject* pWire = wires.Next(status)) {
        CDrawingPage* pPage = PageOf(pWire);
        if (pPage == nullptr)
            return;
        if (!IsTreePair(pPage, pOwner))
            continue;
        CSheetDoc* pSheet = ShowSheetThrough(pPage, pOwner);
        CDrawObj* pShape = pSheet != nullptr ? ShapeOf(pSheet, pWire) : nullptr;
        if (pShape == nullptr)
            return;
        ClearQuietly(pSheet);
        SelectQuietly(pSheet, pShape);
        pSheet->ShowShape(pShape);
    }
}

// Kind 1: an instance, by the number of its item: its master on the parent's sheet.
void CDesignDoc::ShowMirroredInstance(CAltFormatDocument* pDocument, int nKey) {
    CStatus status;
    auto* pItem = dynamic_cast<CInstanceItem*>(pDocument->GetItem(nKey, status));
    if (pItem == nullptr || status.IsFailure())
        return;
    CElementItem* pElement = pItem->GetMaster();
    auto* pInstance = dynamic_cast<CInstanceItem*>(pItem->GetParentItem());
    if (pElement == nullptr || pInstance == nullptr || !IsTreePair(pElement->GetPage(), pInstance))
        return;
    CSheetDoc* pSheet = ShowSheetThrough(pElement->GetPage(), pInstance);
    CInstanceShape* pShape = pSheet != nullptr ? pSheet->FindInstanceShape(pElement) : nullptr;
    if (pShape == nullptr)
        return;
    if (HasSeveralEntries(pElement)) {
        if (CInstanceItem* pOwn = pInstance->FindInMapByMaster(pElement, status))
            SelectElementsByReference(pOwn->GetName(status));
        return;
    }
    ClearQuietly(pSheet);
    SelectQuietly(pSheet, pShape);
}

// ---- Name records -------------------------------------------------------------------------------

void CDesignDoc::OnChannelRecord(int nCode, const CString& blockText, const CString& recordText, BOOL bNaming,
                                 char cSeparator, BOOL bFirst) {
    if (nCode < kRecordLabel || nCode > kRecordInstance) {
        LogIgnored("a name record of code", nCode);
        return;
    }
    if (nCode == kRecordInstance || m_nTreeMode != 2)
        return;
    try {
        const std::vector<CModelObject*> containers = TreeContainers();
        if (containers.empty())
            return;
        CStatus status;
        auto* pDocument = dynamic_cast<CAltFormatDocument*>(containers.front()->GetDocument(status));
        if (pDocument == nullptr)
            return;
        CSheetDoc* pShown =
            nCode == kRecordLabel
                ? ShowConnectionRecord(pDocument, blockText, recordText, bNaming, cSeparator, bFirst)
                : ShowNamedRecord(pDocument, recordText, bNaming, cSeparator, bFirst);
        if (pShown != nullptr)
            pShown->OnSelectionCounts(pShown->GetSelectionCount(), pShown->CountObjects());
    } catch (CException* pException) {
        pException->Delete();
        LogIgnored("a name record that could not be followed, of code", nCode);
    }
}

// Code 0: a label or connection name. One wire of the net per sheet, the last one the walk
// meets; a net without wires is shown by its first pin, as a record of code 1.
CSheetDoc* CDesignDoc::ShowConnectionRecord(CAltFormatDocument* pDocument, const CString& blockText,
                                            const CString& recordText, BOOL bNaming, char cSeparator,
                                            BOOL bFirst) {
    CStatus status;
    auto* pMirror =
        dynamic_cast<CMirroredValue*>(pDocument->FindNetMirrorByPath(recordText, cSeparator, status));
    if (pMirror == nullptr || status.IsFailure())
        return nullptr;
    auto* pInstance = dynamic_cast<CInstanceItem*>(pMirror->GetParent());
    auto* pNet = dynamic_cast<CNameValueItem*>(pMirror->GetMirrored());
    if (pInstance == nullptr || pNet == nullptr)
        return nullptr;

    // Sheets in the order the walk first meets them, each with the last wire met there.
    std::vector<std::pair<CDrawingPage*, CModelObject*>> bySheet;
    CNestedIter wires(pNet);
    while (CModelObject* pWire = wires.Next(status)) {
        CDrawingPage* pPage = PageOf(pWire);
        auto it = std::find_if(bySheet.begin(), bySheet.end(),
                               [&](const auto& entry) { return entry.first == pPage; });
        if (it != bySheet.end())
            it->second = pWire;
        else
            bySheet.emplace_back(pPage, pWire);
    }

    if (bySheet.empty()) {
        CCompositeIter links(pNet, 0);
        CStatus linkStatus;
        CModelObject* pLinked = links.Next(linkStatus);
        if (pLinked == nullptr)
            return nullptr;
        auto* pPin = dynamic_cast<CPin*>(pLinked);
        if (linkStatus.IsFailure() || pPin == nullptr || pPin->GetOwner() == nullptr)
            return nullptr;
        const int nSeparator = recordText.ReverseFind(cSeparator);
        if (nSeparator < 0)
            return nullptr;
        CString text = recordText.Left(nSeparator + 1);
        if (!bNaming) {
            text += OwnerText(pPin->GetOwner()) + cSeparator + pPin->GetName(status);
        } else {
            CInstanceItem* pOwnerCopy = pInstance->FindInMapByMaster(pPin->GetOwner(), status);
            CMirrorChild* pPinCopy =
                pOwnerCopy != nullptr ? pOwnerCopy->FindOwnedByMaster(pPin, status) : nullptr;
            if (pPinCopy == nullptr)
                return nullptr;
            text = pPinCopy->GetFullName(status, cSeparator);
        }
        // The pin's run reports its own counts.
        OnChannelRecord(kRecordPin, blockText, text, bNaming, cSeparator, bFirst);
        return nullptr;
    }

    CSheetDoc* pShown = nullptr;
    for (const auto& [pPage, pWire] : bySheet) {
        if (!IsTreePair(pPage, pInstance))
            continue;
        CSheetDoc* pSheet = ShowSheetThrough(pPage, pInstance);
        CDrawObj* pShape = pSheet != nullptr ? ShapeOf(pSheet, pWire) : nullptr;
        if (pShape == nullptr)
            return nullptr;
        if (bFirst)
            ClearQuietly(pSheet);
        SelectQuietly(pSheet, pShape);
        pSheet->ShowShape(pShape);
        pShown = pSheet;
    }
    return pShown;
}

// Code 1: a pin or an element by its hierarchical name; leading levels that name nothing (the
// design's own name, say) are dropped one by one.
CSheetDoc* CDesignDoc::ShowNamedRecord(CAltFormatDocument* pDocument, const CString& recordText, BOOL bNaming,
                                       char cSeparator, BOOL bFirst) {
    CString text = recordText;
    CChildItem* pFound = nullptr;
    for (;;) {
        CStatus status;
        pFound = pDocument->FindPinMirrorByPath(text, cSeparator, bNaming, status);
        if (pFound == nullptr) {
            CStatus instanceStatus;
            pFound = pDocument->FindInstanceByPath(text, cSeparator, bNaming, instanceStatus);
        }
        if (pFound != nullptr)
            break;
        const int nSeparator = text.Find(cSeparator);
        if (nSeparator < 0)
            return nullptr;
        text = text.Mid(nSeparator + 1);
    }
    auto* pMirror = dynamic_cast<CMirrorChild*>(pFound);
    CStatus status;
    CModelObject* pPin = pMirror != nullptr ? pMirror->GetOwnerUnlessKind79(status) : nullptr;
    if (pPin == nullptr) {
        // An instance or a port: no pin of an element stands for it.
        ShowElementPlacements(pFound, bFirst);
        return nullptr;
    }
    CInstanceItem* pBlock = pMirror->GetInstance();
    CElementItem* pElement = pBlock != nullptr ? pBlock->GetMaster() : nullptr;
    auto* pInstance = pBlock != nullptr ? dynamic_cast<CInstanceItem*>(pBlock->GetParentItem()) : nullptr;
    if (pElement == nullptr || !IsTreePair(pElement->GetPage(), pInstance))
        return nullptr;
    CSheetDoc* pSheet = ShowSheetThrough(pElement->GetPage(), pInstance);
    if (pSheet == nullptr)
        return nullptr;
    if (bFirst)
        ClearQuietly(pSheet);
    CInstanceShape* pShape = pSheet->FindInstanceShape(pElement);
    CDrawObj* pPinShape = pShape != nullptr ? pShape->FindPinShape(pPin) : nullptr;
    if (pPinShape == nullptr)
        return nullptr;
    SelectQuietly(pSheet, pPinShape);
    return pSheet;
}

// ---- Placements -----------------------------------------------------------------------------

BOOL CDesignDoc::ShowElementPlacements(CModelObject* pElement, BOOL bFirst) {
    // The placements and the instance whose sheets show them.
    std::vector<CModelObject*> placements;
    CInstanceItem* pInstance = nullptr;
    if (auto* pItem = dynamic_cast<CInstanceItem*>(pElement)) {
        pInstance = dynamic_cast<CInstanceItem*>(pItem->GetParentItem());
        if (pItem->GetMaster() != nullptr)
            placements.push_back(pItem->GetMaster());
    } else if (auto* pMirror = dynamic_cast<CMirrorChild*>(pElement);
               pMirror != nullptr && pMirror->IsPortMirror()) {
        pInstance = pMirror->GetInstance();
        if (auto* pPort = dynamic_cast<CWordIndexEntry*>(pMirror->GetMaster()))
            for (int i = 0; i < pPort->GetElementCount(); ++i)
                placements.push_back(static_cast<CModelObject*>(pPort->GetElements().GetAt(i)));
    }
    if (pInstance == nullptr)
        return TRUE;
    std::set<CSheetDoc*> met;
    for (CModelObject* pPlaced : placements) {
        CDrawingPage* pPage = PageOf(pPlaced);
        if (!IsTreePair(pPage, pInstance))
            continue;
        CSheetDoc* pSheet = ShowSheetThrough(pPage, pInstance);
        if (pSheet == nullptr)
            return FALSE;
        if (bFirst && met.insert(pSheet).second)
            ClearQuietly(pSheet);
        CDrawObj* pShape = ShapeOf(pSheet, pPlaced);
        if (pShape == nullptr)
            return FALSE;
        SelectQuietly(pSheet, pShape);
    }
    return TRUE;
}

void CDesignDoc::SendSelectionToOthers() {
    if (CDesignApp* pApp = GetDesignApp())
        if (CInstanceChannel* pChannel = pApp->GetInstanceChannel())
            pChannel->SendSelection(this, FALSE);
}
