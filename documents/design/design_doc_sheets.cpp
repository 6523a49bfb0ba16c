// The sheet documents a project opened, the use counts of its design objects and the release of
// an element whose last use ended.
#include "documents/design/design_doc.h"

#include "app/doc_object_ref.h"
#include "app/palette_doc_template.h"
#include "dbcore/document/model_document.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "documents/design/design_create_record.h"
#include "documents/design_type/design_type_doc.h"
#include "documents/doc_utils.h"
#include "documents/sheet/sheet_doc.h"
#include "documents/tree/tree_node.h"
#include "elements/blocks/table_element.h"
#include "elements/pages/drawing_page.h"
#include "elements/pages/edit_session.h"
#include "foundation/app_exception.h"
#include "foundation/error_report.h"
#include "graphics/shapes/instance_shape.h"
#include "graphics/shapes/shape_services.h"
#include "platform/afx/views/view.h"
#include "storage/stored_item_container.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <vector>

namespace {

constexpr UINT kReleaseFailed = 6603;
constexpr int kKindItemContainer = 9;
constexpr int kKindItem = 10;
constexpr int kKindNamedList = 31;

CStoredItemContainer* ContainerOf(CModelObject* pItem) {
    auto* pPage = dynamic_cast<CDrawingPage*>(pItem);
    return pPage != nullptr ? dynamic_cast<CStoredItemContainer*>(pPage->GetOwner()) : nullptr;
}

} // namespace

// ---- Opening and registering ----------------------------------------------------------------

CDocument* CDesignDoc::OpenSheetDocument(CModelObject* pObject, CModelObject* pOwner) {
    CPaletteDocTemplate* pTemplate = LookupTemplateById(4003);
    auto* pPage = dynamic_cast<CDrawingPage*>(pObject);
    if (pTemplate == nullptr || pPage == nullptr)
        return nullptr;
    CShapeRef ref(pPage, dynamic_cast<CHierarchyContext*>(pOwner), this);
    CDocument* pDocument = pTemplate->OpenDocument(CDocOpenRequest(&ref), TRUE);
    if (pDocument == nullptr)
        return nullptr;
    if (AddSheetDocument(pDocument, pOwner != nullptr ? pOwner : pObject))
        if (auto* pSheet = dynamic_cast<CSheetDocBase*>(pDocument))
            pSheet->SetDesignDocument(this);
    SendSelectionToOthers();
    return pDocument;
}

CDocument* CDesignDoc::OpenDesignTypeDocument(CModelObject* pObject) {
    // The design-type documents come with template 4006; until it is registered nothing opens.
    CPaletteDocTemplate* pTemplate = LookupTemplateById(4006);
    if (pTemplate == nullptr || m_pModelDocument == nullptr)
        return nullptr;
    CDesignCreateRecord record(m_pModelDocument, this, nullptr, pObject);
    CDocument* pDocument = pTemplate->OpenDocument(CDocOpenRequest(&record), TRUE);
    if (pDocument != nullptr && AddSheetDocument(pDocument, m_pModelDocument))
        if (auto* pSheet = dynamic_cast<CSheetDocBase*>(pDocument))
            pSheet->SetDesignDocument(this);
    return pDocument;
}

void CDesignDoc::CreateDesignTypeDocument(BOOL bTemplate4006) {
    CPaletteDocTemplate* pTemplate = LookupTemplateById(bTemplate4006 ? 4006 : 4012);
    if (pTemplate == nullptr)
        return;
    CDesignCreateRecord record(GetDesignDocument(), this, nullptr, nullptr);
    auto* pDocument =
        dynamic_cast<CDesignTypeDocBase*>(pTemplate->OpenDocument(CDocOpenRequest(&record), TRUE));
    if (pDocument == nullptr)
        return;
    try {
        if (auto* pModel = dynamic_cast<CModelDocument*>(pDocument->GetModelDocument()))
            m_pModelDocument = pModel;
        CModelObject* pObject = pDocument->GetEditedObject();
        if (pObject == nullptr)
            ThrowStatusException(CStatus(WD_E_NOT_FOUND));
        CStatus status;
        const CString name = pObject->GetName(status);
        ThrowOnFailure(status);
        if (AddSheetDocument(pDocument, pObject))
            pDocument->SetDesignDocument(this);
        RebuildTree(FALSE);
        CTreeNode* pLine = GetNode(FindLineByName(name, KindOrThrow(pObject), nullptr));
        if (pLine == nullptr)
            ThrowAppErrorId(kReleaseFailed);
        pLine->GetObject();
    } catch (CException* pException) {
        ReportCommandException(pException, kReleaseFailed);
    }
}

BOOL CDesignDoc::AddSheetDocument(CDocument* pDocument, CModelObject* pObject) {
    for (INT_PTR i = 0; i < m_sheetDocs.GetSize(); ++i)
        if (m_sheetDocs.GetAt(i) == pDocument)
            return FALSE;
    m_sheetDocs.Add(pDocument);
    m_sheetToObject.SetAt(pDocument, pObject);
    m_objectToSheet.SetAt(pObject, pDocument);
    AddUse(pObject);
    return TRUE;
}

void CDesignDoc::RemoveSheetDocument(CDocument* pDocument) {
    for (INT_PTR i = 0; i < m_sheetDocs.GetSize(); ++i) {
        if (m_sheetDocs.GetAt(i) == pDocument) {
            m_sheetDocs.RemoveAt(i);
            break;
        }
    }
    void* pObject = nullptr;
    if (!m_sheetToObject.Lookup(pDocument, pObject))
        return;
    ReleaseUse(static_cast<CModelObject*>(pObject));
    m_sheetToObject.RemoveKey(pDocument);
    // The object may have been opened again in a later document: that entry stays.
    void* pShown = nullptr;
    if (m_objectToSheet.Lookup(pObject, pShown) && pShown == pDocument)
        m_objectToSheet.RemoveKey(pObject);
}

CDocument* CDesignDoc::FindSheetFor(CModelObject* pObject) const {
    void* pDocument = nullptr;
    return m_objectToSheet.Lookup(pObject, pDocument) ? static_cast<CDocument*>(pDocument) : nullptr;
}

CModelObject* CDesignDoc::FindObjectOf(CDocument* pDocument) const {
    void* pObject = nullptr;
    return m_sheetToObject.Lookup(pDocument, pObject) ? static_cast<CModelObject*>(pObject) : nullptr;
}

// ---- Use counts ------------------------------------------------------------------------------

void CDesignDoc::AddUse(CModelObject* pObject) {
    WORD nCount = 0;
    m_useCounts.Lookup(pObject, nCount);
    if (nCount < USHRT_MAX)
        ++nCount;
    m_useCounts.SetAt(pObject, nCount);
}

void CDesignDoc::ReleaseUse(CModelObject* pObject) {
    WORD nCount = 0;
    if (m_useCounts.Lookup(pObject, nCount) && nCount > 0)
        m_useCounts.SetAt(pObject, static_cast<WORD>(nCount - 1));
}

BOOL CDesignDoc::IsUnused(CModelObject* pObject) const {
    return GetUseCount(pObject) == 0;
}

int CDesignDoc::GetUseCount(CModelObject* pObject) const {
    WORD nCount = 0;
    return m_useCounts.Lookup(pObject, nCount) ? nCount : 0;
}

// ---- In-use tests ----------------------------------------------------------------------------

namespace {

// Whether an open sheet of the project shows a sheet of the container.
BOOL ShowsSheetOf(const CObArray& sheets, const CModelObject* pContainer) {
    for (INT_PTR i = 0; i < sheets.GetSize(); ++i) {
        auto* pSheet = dynamic_cast<CSheetDoc*>(sheets.GetAt(i));
        if (pSheet != nullptr && pSheet->GetModelOwner() != nullptr &&
            dynamic_cast<const CModelObject*>(pSheet->GetModelOwner()) == pContainer)
            return TRUE;
    }
    return FALSE;
}

} // namespace

BOOL CDesignDoc::IsObjectInUse(CModelObject* pObject) const {
    void* pDocument = nullptr;
    if (KindOrThrow(pObject) == kKindItemContainer)
        return ShowsSheetOf(m_sheetDocs, pObject);
    return m_objectToSheet.Lookup(pObject, pDocument);
}

namespace {

BOOL LineObjectInUse(const CObArray& sheets, const CMapPtrToPtr& shown, CModelObject* pObject) {
    if (pObject == nullptr)
        return FALSE;
    void* pDocument = nullptr;
    const int nKind = KindOrThrow(pObject);
    if (nKind == kKindItem) {
        if (CStoredItemContainer* pContainer = ContainerOf(pObject)) {
            if (KindOrThrow(pContainer) == kKindItemContainer && ShowsSheetOf(sheets, pContainer))
                return TRUE;
            if (shown.Lookup(pContainer, pDocument))
                return TRUE;
        }
    } else if (nKind == kKindItemContainer && ShowsSheetOf(sheets, pObject)) {
        return TRUE;
    }
    return shown.Lookup(pObject, pDocument);
}

} // namespace

BOOL CDesignDoc::IsLineInUse(int nLine) const {
    return IsLineInUse(GetNode(nLine));
}

BOOL CDesignDoc::IsLineInUse(const CTreeNode* pLine) const {
    if (pLine == nullptr)
        return FALSE;
    // The menus ask this at every idle moment: a line whose object cannot be had (a page whose
    // data cannot be read) shows on no sheet, and asking must not report the failure again and
    // again.
    CModelObject* pObject = nullptr;
    try {
        pObject = const_cast<CTreeNode*>(pLine)->GetObject();
    } catch (CException* pException) {
        pException->Delete();
        return FALSE;
    }
    return LineObjectInUse(m_sheetDocs, m_objectToSheet, pObject);
}

BOOL CDesignDoc::HasChildInUse(int nLine) const {
    const CTreeNode* pLine = GetNode(nLine);
    return pLine != nullptr && HasChildInUse(pLine);
}

BOOL CDesignDoc::HasChildInUse(const CTreeNode* pLine) const {
    for (CTreeNode* pChild = pLine->GetFirstChild(); pChild != nullptr; pChild = pChild->GetNextSibling())
        if (IsLineInUse(pChild))
            return TRUE;
    return FALSE;
}

BOOL CDesignDoc::IsSelectionInUse(BOOL bChildren) const {
    POSITION position = m_references.GetStartPosition();
    while (position != nullptr) {
        CObject* pObject = nullptr;
        m_references.GetNext(position, pObject);
        const auto* pRef = dynamic_cast<const CDocObjectRef*>(pObject);
        const CTreeNode* pLine = pRef != nullptr ? GetNode(pRef->GetIndex()) : nullptr;
        if (pLine == nullptr)
            continue;
        if (IsLineInUse(pLine) || (bChildren && HasChildInUse(pLine)))
            return TRUE;
    }
    return FALSE;
}

// ---- The remembered selection ----------------------------------------------------------------

void CDesignDoc::ResetMarks() {
    m_marks.RemoveAll();
}

void CDesignDoc::MarkLine(const CTreeNode* pLine) {
    m_marks.SetAt(const_cast<CTreeNode*>(pLine), 0);
}

int CDesignDoc::FirstMarkedIndex() const {
    if (m_marks.IsEmpty())
        return -1;
    for (int i = 0; i < GetCount(); ++i) {
        WORD nValue = 0;
        if (m_marks.Lookup(GetLine(i), nValue))
            return i;
    }
    return -1;
}

void CDesignDoc::RememberLineSelection() {
    ResetMarks();
    POSITION position = m_references.GetStartPosition();
    while (position != nullptr) {
        CObject* pObject = nullptr;
        m_references.GetNext(position, pObject);
        const auto* pRef = dynamic_cast<const CDocObjectRef*>(pObject);
        if (CTreeNode* pLine = pRef != nullptr ? GetNode(pRef->GetIndex()) : nullptr)
            MarkLine(pLine);
    }
}

int CDesignDoc::RestoreLineSelection() {
    const int nFirst = FirstMarkedIndex();
    if (nFirst < 0)
        return -1;
    ClearSelection();
    for (int i = nFirst; i < GetCount(); ++i) {
        WORD nValue = 0;
        if (m_marks.Lookup(GetLine(i), nValue))
            SelectRange(i, -3, -2);
    }
    return nFirst;
}

CView* CDesignDoc::GetObjectListView() {
    if (m_pObjectListView != nullptr)
        return m_pObjectListView;
    POSITION position = GetFirstViewPosition();
    while (position != nullptr) {
        CView* pView = GetNextView(position);
        if (std::strcmp(pView->GetRuntimeClass()->m_lpszClassName, "CObjectListView") == 0) {
            m_pObjectListView = pView;
            break;
        }
    }
    return m_pObjectListView;
}

// ---- Element release -------------------------------------------------------------------------

BOOL CDesignDoc::ReleaseElement(CModelObject* pElement) {
    ReleaseUse(pElement);
    if (!IsUnused(pElement))
        return FALSE;
    try {
        CStatus status;
        const int nKind = KindOrThrow(pElement);
        int nLine = -1;
        CStringArray entries;
        BOOL bKnown = FALSE;
        CModelDocument* pDocument = GetDesignDocument();
        if (nKind == kKindItem) {
            auto* pPage = dynamic_cast<CDrawingPage*>(pElement);
            CStoredItemContainer* pContainer = ContainerOf(pElement);
            if (pPage == nullptr || pContainer == nullptr)
                return FALSE;
            const CString name = pPage->GetPageName();
            const CString containerName = pContainer->GetName(status);
            ThrowOnFailure(status);
            nLine = FindLineByName(name, kKindItem, containerName);
            // A page whose edits are not committed holds the only copy of them: it stays, as one
            // with unsaved changes does.
            if (pContainer->IsItemChanged(pPage, status))
                return FALSE;
            pContainer->RevertItem(status, pPage);
            if (status.GetCode() == WD_E_UNSAVED_CHANGES)
                return FALSE;
            ThrowOnFailure(status);
            bKnown = pContainer->HasItem(name, status);
        } else if (nKind == kKindNamedList || IsDrawingKind(nKind)) {
            const CString name = pElement->GetName(status);
            ThrowOnFailure(status);
            nLine = FindLineByName(name, nKind, nullptr);
            pDocument->UnloadElement(status, pElement);
            if (status.GetCode() == WD_E_UNSAVED_CHANGES)
                return FALSE;
            ThrowOnFailure(status);
            CNameRegistry* pRegistry =
                nKind == kKindNamedList ? pDocument->GetNamedLists() : pDocument->GetDrawings();
            bKnown = pRegistry != nullptr && pRegistry->Lookup(name) != nullptr;
        }
        if (CTreeNode* pLine = GetNode(nLine)) {
            if (bKnown) {
                pLine->ForgetObject();
            } else {
                CDWordArray range;
                range.Add(static_cast<DWORD>(nLine));
                range.Add(static_cast<DWORD>(GetCount()));
                RemoveLine(pLine, nLine);
                UpdateAllViews(nullptr, kHintRedrawLines, &range);
            }
        }
        // The element may be gone: the hint names no object.
        UpdateAllViews(nullptr, kHintElementReleased, nullptr);
        return TRUE;
    } catch (CException* pException) {
        if (auto* pApp = dynamic_cast<CAppException*>(pException))
            pApp->ReportId(kReleaseFailed, TRUE, nullptr);
        pException->Delete();
        return FALSE;
    }
}

// ---- Instances of an edited symbol ----------------------------------------------------------

BOOL CDesignDoc::RefreshPlacedViews(CNamedList* pSymbol) {
    CStatus status;
    CModelDocument* pModel = pSymbol != nullptr ? pSymbol->GetOwner() : nullptr;
    if (pModel == nullptr)
        return FALSE;
    CPtrArray views;
    for (int i = 0; i < pSymbol->GetCount(status); ++i) {
        CListEntry* pEntry = pSymbol->GetItem(i, status);
        CStringListItem* pPart = pEntry != nullptr ? pEntry->GetTarget(status) : nullptr;
        for (INT_PTR v = 0; pPart != nullptr && v < pPart->GetDrawingNames().GetSize(); ++v)
            if (CModelObject* pView = pModel->LoadElement(24, pPart->GetDrawingNames()[v], status))
                views.Add(pView);
    }
    const CStatus result = ReplaceInstancesOfOpenSheets([&] {
        CStatus refreshed;
        pModel->RefreshExternalCopies(refreshed, views);
        return refreshed;
    });
    return !result.IsFailure();
}

CStatus CDesignDoc::ReplaceInstancesOfOpenSheets(const std::function<CStatus()>& change) {
    // Every open sheet (also one shown through an instance context, and two of one page) keeps
    // the replaced instances in an edit capture until its shapes have followed; its last command
    // goes, since it names elements that are about to go.
    struct OpenSheet {
        CSheetDoc* pSheet;
        CDrawingPage* pPage;
        bool bOpened;
        std::vector<int32_t> selected;
    };
    std::vector<OpenSheet> sheets;
    for (INT_PTR i = 0; i < m_sheetDocs.GetSize(); ++i) {
        auto* pSheet = dynamic_cast<CSheetDoc*>(m_sheetDocs.GetAt(i));
        CDrawingPage* pPage = pSheet != nullptr ? pSheet->GetPage() : nullptr;
        if (pPage == nullptr)
            continue;
        pSheet->SetLastCommand(nullptr);
        OpenSheet open{pSheet, pPage, false, {}};
        for (CDrawObj* pObj : pSheet->GetSelection())
            if (auto* pShape = dynamic_cast<CInstanceShape*>(pObj); pShape != nullptr && pShape->GetElement())
                open.selected.push_back(pShape->GetElement()->GetElementId());
        CStatus begun;
        open.bOpened = CEditSession::Begin(pPage, begun) == 0;
        sheets.push_back(std::move(open));
    }
    const CStatus result = change();
    for (OpenSheet& open : sheets) {
        open.pSheet->SyncShapes(FALSE);
        // A replaced instance keeps its id: its new shape is selected when the old one was.
        const CShortPtrArray& instances = open.pPage->GetList(CDrawingPage::kInstances);
        for (int i = 0; i < instances.GetSize(); ++i) {
            auto* pElement = static_cast<CTableElement*>(instances.GetAt(i));
            CDrawObj* pShape = GetObjectShape(pElement);
            if (pShape != nullptr && open.pSheet->GetSelectionSet().FindEntry(pShape) == nullptr &&
                std::find(open.selected.begin(), open.selected.end(), pElement->GetElementId()) !=
                    open.selected.end())
                open.pSheet->Select(pShape, 2, FALSE, FALSE, TRUE);
        }
    }
    for (const OpenSheet& open : sheets) {
        CStatus ended;
        if (open.bOpened)
            CEditSession::End(open.pPage, ended);
    }
    return result;
}
