#include "app/editor_placed_services.h"

#include "app/main_frame.h"
#include "app/palette_doc_template.h"
#include "connect/instance_item.h"
#include "dbcore/document/model_document.h"
#include "dbcore/named_lists/named_list.h"
#include "dialogs/attr_record_dialogs.h"
#include "dialogs/connection_name_dialog.h"
#include "dialogs/entry_dialogs.h"
#include "dialogs/instance_dialog.h"
#include "dialogs/object_text_dialogs.h"
#include "documents/design/design_doc.h"
#include "documents/sheet/sheet_doc.h"
#include "foundation/named_collection.h"
#include "foundation/path_name.h"
#include "graphics/shapes/attr_record.h"
#include "graphics/shapes/box_group_shape.h"
#include "graphics/shapes/instance_shape.h"
#include "params/items/design_prop_item.h"
#include "params/items/text_prop_item.h"
#include "platform/afx/core/win_app.h"
#include "platform/afx/views/view.h"
#include "storage/stored_item_container.h"
#include "views/sheet_frame.h"

namespace {

constexpr UINT kSheetTemplate = 4003;
constexpr DWORD kSnapSetting = 2304;

// The first sheet of the instance's definition, shown through the instance in its item views.
BOOL OpenInstanceSheet(CSheetDoc* pSheet, CInstanceItem* pInstance) {
    auto* pProject = dynamic_cast<CDesignDoc*>(pSheet->GetDesignDocument());
    if (pInstance == nullptr || pProject == nullptr)
        return FALSE;
    CStatus status;
    auto* pContainer = dynamic_cast<CStoredItemContainer*>(pInstance->GetDefinition(status));
    CDrawingPage* pPage = pContainer != nullptr ? pContainer->LoadItem(0, status) : nullptr;
    CDocument* pOpened = pPage != nullptr ? pProject->OpenSheetDocument(pPage, pInstance) : nullptr;
    if (pOpened == nullptr)
        return FALSE;
    POSITION position = pOpened->GetFirstViewPosition();
    CView* pView = position != nullptr ? pOpened->GetNextView(position) : nullptr;
    if (auto* pFrame = pView != nullptr ? dynamic_cast<CSheetFrame*>(pView->GetParentFrame()) : nullptr)
        pFrame->RefreshIfNotLocked();
    return TRUE;
}

} // namespace

// The sheets snap to a grid ten times the placed shapes' own while the sheet template's snap
// setting is on.
int CEditorPlacedServices::GetSheetGridFactor() {
    CPaletteDocTemplate* pTemplate = LookupTemplateById(kSheetTemplate);
    CNamedCollection* pSettings = pTemplate != nullptr ? pTemplate->GetSettingsCollection() : nullptr;
    const auto* pSnap =
        pSettings != nullptr ? dynamic_cast<CChoicePropItem*>(pSettings->LookupById(kSnapSetting)) : nullptr;
    return pSnap == nullptr || pSnap->GetValue() != 0 ? 10 : 1;
}

BOOL CEditorPlacedServices::EditWire(CModelObject* pElement, CShapeDocument* pDoc) {
    CDialog4079 dialog(pElement, pDoc, nullptr);
    return dialog.DoModal() == IDOK;
}

BOOL CEditorPlacedServices::EditInstance(CModelObject* pElement, CShapeDocument* pDoc,
                                         CInstanceDialogResult& result) {
    CDialog4107 dialog(pElement, pDoc, nullptr);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    result.pDefinition = dialog.m_pDefinition;
    result.pEntry = dialog.m_pSelectedEntry;
    return TRUE;
}

void CEditorPlacedServices::ReplaceDefinition(CShapeDocument* pDoc, CDrawObj* pShape,
                                              CModelObject* pDefinition, CModelObject* pEntry) {
    if (auto* pSheet = dynamic_cast<CSheetDoc*>(pDoc))
        pSheet->ReplaceInstanceDefinition(dynamic_cast<CInstanceShape*>(pShape), pDefinition, pEntry);
}

// A block instance names the container of its sheets and, when they are in another design file,
// that file. The first sheet of the container opens in its project. A file named by the design is
// opened only when it is a regular file. Seen through an instance, the block's instance below it
// is the context of the sheet opened: its first sheet, shown as that use of the block.
BOOL CEditorPlacedServices::OpenReferencedSheet(CShapeDocument* pDoc, CModelObject* pElement,
                                                CModelObject* pMirror, const CString& library,
                                                const CString& drawing) {
    (void)pElement;
    auto* pSheet = dynamic_cast<CSheetDoc*>(pDoc);
    if (pSheet == nullptr || drawing.IsEmpty())
        return FALSE;
    if (pMirror != nullptr)
        return OpenInstanceSheet(pSheet, dynamic_cast<CInstanceItem*>(pMirror));
    auto* pFrame = dynamic_cast<CMainFrameEx*>(AfxGetMainWnd());
    if (pFrame == nullptr)
        return FALSE;
    if (!library.IsEmpty()) {
        const CString path = pSheet->ResolveLibraryPath(library);
        return CanOpenFile(path, 0) &&
               pFrame->OpenDesignItem(path, drawing, nullptr, FALSE, nullptr) != nullptr;
    }
    CModelDocument* pModel = pSheet->GetModelDocument();
    CStatus status;
    auto* pContainer = pModel != nullptr
                           ? dynamic_cast<CStoredItemContainer*>(pModel->LoadItemContainer(drawing, status))
                           : nullptr;
    if (pContainer == nullptr)
        return FALSE;
    // A container without a sheet to load says so once, through the caller's message.
    try {
        return CMainFrameEx::OpenContainerItem(pContainer, nullptr) != nullptr;
    } catch (CException* pException) {
        pException->Delete();
        return FALSE;
    }
}

BOOL CEditorPlacedServices::EditInstancePin(CModelObject* pPin, CShapeDocument* pDoc) {
    CStatus status;
    CDesignPropItem item(pPin, pDoc, pPin->GetDocument(status), nullptr, 1);
    return item.IsValid() && item.Edit() == 1;
}

BOOL CEditorPlacedServices::EditNetName(CString& name, int32_t& nTypedValue) {
    CSymbolTextDlg dialog(nTypedValue, name, nullptr);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    name = dialog.m_strText;
    nTypedValue = dialog.m_nValue;
    return TRUE;
}

BOOL CEditorPlacedServices::EditItemName(CString& name, CModelObject* pObject, UINT nStringId) {
    CItemNameDlg dialog(name, pObject, nStringId, nullptr);
    if (dialog.DoModal() != IDOK)
        return FALSE;
    name = dialog.m_strName;
    return TRUE;
}

BOOL CEditorPlacedServices::EditPinRecord(CAttrRecord* pRecord, CBoxGroupShape* pOwner) {
    CObjectDlg4053 dialog(pRecord, pOwner, nullptr);
    return dialog.DoModal() == IDOK;
}

BOOL CEditorPlacedServices::EditBlockPin(CModelObject* pPin, CShapeDocument* pDoc) {
    CTextDlg4129 dialog(pPin, nullptr, pDoc, nullptr);
    return dialog.DoModal() == IDOK;
}

void CEditorPlacedServices::RunElementDialog4181(CModelObject* pElement) {
    CObjectInfoDlg dialog(CObjectInfoRecord::FromElement(pElement), nullptr);
    dialog.DoModal();
}
