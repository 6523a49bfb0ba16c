// The commands only sheets have: the layer switch, editing an instance's definition in place, the
// open of a definition an instance could not resolve, and the copy and paste of the selection's
// database records.
#include "documents/sheet/sheet_doc.h"

#include "app/palette_bars.h"
#include "app/palette_doc_template.h"
#include "connect/instance_item.h"
#include "dbcore/document/model_document.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "dialogs/entry_dialogs.h"
#include "dialogs/new_elements.h"
#include "documents/design/design_create_record.h"
#include "documents/design/design_doc.h"
#include "documents/drawing/palette_bar.h"
#include "documents/sheet/sheet_records.h"
#include "elements/blocks/block_element.h"
#include "elements/blocks/kind65_element.h"
#include "elements/blocks/net_element.h"
#include "elements/instances/instance_element.h"
#include "elements/pages/drawing_page.h"
#include "elements/pages/edit_session.h"
#include "elements/wires/connector.h"
#include "elements/wires/polyline_element.h"
#include "foundation/app_exception.h"
#include "foundation/error_report.h"
#include "foundation/path_name.h"
#include "graphics/objects/group.h"
#include "graphics/shapes/connector_shape.h"
#include "graphics/shapes/element_shapes.h"
#include "graphics/shapes/graphic_shapes.h"
#include "graphics/shapes/instance_shape.h"
#include "graphics/shapes/object_shape.h"
#include "graphics/shapes/point_list_shape.h"
#include "graphics/shapes/shape_services.h"
#include "graphics/shapes/shape_types.h"
#include "graphics/shapes/symbol_shape.h"
#include "platform/afx/core/cmd_ui.h"
#include "platform/afx/core/win_app.h"
#include "platform/afx/frames/frame_wnd.h"
#include "platform/afx/ole/data_transfer.h"
#include "platform/afx/views/view.h"
#include "platform/win/kernel/global_memory.h"
#include "storage/stored_item_container.h"

#include <filesystem>
#include <string>

namespace {

// The database object a shape presents, or null.
CModelObject* ElementOfShape(CDrawObj* pShape) {
    // The first class that matches decides, even when the object it holds is null; the later tests
    // are not tried then. The order therefore matters for a shape that would pass more than one
    // test.
    if (auto* pInstance = dynamic_cast<CInstanceShape*>(pShape))
        return pInstance->GetElement();
    if (auto* pList = dynamic_cast<CPointListShape*>(pShape))
        return pList->GetPointList();
    if (auto* pConnector = dynamic_cast<CConnectorShape*>(pShape))
        return pConnector->GetConnector();
    if (auto* pSymbol = dynamic_cast<CSymbolShape*>(pShape))
        return pSymbol->GetElement();
    if (auto* pObject = dynamic_cast<CObjectShape*>(pShape))
        return pObject->m_pObject;
    if (auto* pPicture = dynamic_cast<CPictureShape*>(pShape))
        return pPicture->GetWrapper();
    if (CElementShape* pElementShape = CElementShape::From(pShape))
        return pElementShape->GetWrapper();
    return nullptr;
}

// The text after the last '.' of a definition's name, empty when there is none.
CString NameExtension(const CString& name) {
    // "GATE.Normal" gives "Normal". "GATE." gives an empty text, the same as a name without a dot.
    const int nDot = name.ReverseFind('.');
    return nDot < 0 ? CString() : name.Mid(nDot + 1);
}

// The drawing of the entry's string list that stands for the definition: the first whose name has
// the definition's extension (a fresh copy of a list renames its drawings but keeps their
// extensions).
CModelObject* CounterpartDrawing(CListEntry* pEntry, CModelObject* pDefinition) {
    CStatus status;
    CStringListItem* pItem =
        pEntry != nullptr && pDefinition != nullptr ? pEntry->GetTarget(status) : nullptr;
    // A null entry, a null definition and an entry without a target all end here with null.
    if (pItem == nullptr)
        return nullptr;
    // The case of letters is ignored: for the definition "GATE.Normal", the copy's drawing
    // "GATE_1.NORMAL" matches. A definition without an extension matches the first drawing that
    // has none either.
    const CString extension = NameExtension(pDefinition->GetName(status));
    CStringListIter drawings(pItem);
    while (CModelObject* pDrawing = drawings.Next(status))
        if (NameExtension(pDrawing->GetName(status)).CompareNoCase(extension) == 0)
            return pDrawing;
    return nullptr;
}

// A stored library path as a file: relative to the design's folder when it is not absolute.
CString ResolveDesignPath(LPCSTR lpszPath, CModelDocument* pModel) {
    std::string path(lpszPath);
    // Backslashes become slashes so that the path is split into folders on platforms where a
    // backslash is an ordinary character.
    for (char& ch : path)
        if (ch == '\\')
            ch = '/';
    std::filesystem::path file(path);
    // With the design at /work/main.dsn, "lib\parts.olb" becomes /work/lib/parts.olb. Without a
    // model document a relative path stays relative. Whether the file exists is not tested here.
    if (file.is_relative() && pModel != nullptr) {
        const std::filesystem::path design(std::string(pModel->GetPathName()));
        file = design.parent_path() / file;
    }
    return CString(file.string().c_str());
}

} // namespace

IMPLEMENT_DYNAMIC(CDesignCreateRecord, CObject)

BOOL (*g_pfnOpenDesignItem)(LPCSTR lpszPath, LPCSTR lpszContainer, LPCSTR lpszItem) = nullptr;

// The result holds no null pointers, since shapes without a database object are left out.
// FillClipboard relies on this when it asks each element for its kind.
std::vector<CModelObject*> CSheetDoc::SelectedElements() const {
    std::vector<CModelObject*> elements;
    const CSelectionSet& selection = GetSelectionSet();
    POSITION position = selection.GetStartPosition();
    while (position != nullptr) {
        CDrawObj* pObj = selection.GetNextEntry(position)->GetSelectedObject();
        // A group stands for its children, but for one level only: each child goes to
        // ElementOfShape as it is, and the children of a group inside the group are not visited.
        if (auto* pGroup = dynamic_cast<CDrawGroup*>(pObj);
            pGroup != nullptr && pObj->GetType() == kTypeGroup) {
            for (int i = 0; i < pGroup->GetChildCount(); ++i)
                if (CModelObject* pElement = ElementOfShape(pGroup->GetChild(i)))
                    elements.push_back(pElement);
        } else if (CModelObject* pElement = ElementOfShape(pObj)) {
            elements.push_back(pElement);
        }
    }
    return elements;
}

// ---- Layers -----------------------------------------------------------------------------

void CSheetDoc::OnLayerMain() {
    // Choosing the active layer again changes nothing and leaves the tool buttons as they are.
    if (GetActiveLayer() == kLayerMain)
        return;
    SetActiveLayer(kLayerMain);
    // The palette bar may be missing or of another class; the layer is switched all the same.
    if (auto* pBar = dynamic_cast<CSheetPaletteBar*>(GetPaletteBar()))
        pBar->SyncToolButtons(TRUE);
}

void CSheetDoc::OnLayerSecond() {
    if (GetActiveLayer() == kLayerSecond)
        return;
    SetActiveLayer(kLayerSecond);
    if (auto* pBar = dynamic_cast<CSheetPaletteBar*>(GetPaletteBar()))
        pBar->SyncToolButtons(FALSE);
}

void CSheetDoc::OnUpdateLayerMain(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(GetActiveLayer() == kLayerMain);
}

void CSheetDoc::OnUpdateLayerSecond(CCmdUI* pCmdUI) {
    pCmdUI->SetCheck(GetActiveLayer() == kLayerSecond);
}

void CSheetDoc::OnMessage7132() {
    AfxMessageBox(7132, MB_OK);
}

// Enabled when the sheet can be edited, something is selected and every selected object accepts 2.
// The first refusal ends the loop.
void CSheetDoc::OnUpdateEditSelection(CCmdUI* pCmdUI) {
    const CSelectionSet& selection = GetSelectionSet();
    BOOL bEnable = !IsReadOnly() && !selection.IsEmpty();
    POSITION position = selection.GetStartPosition();
    while (bEnable && position != nullptr)
        bEnable = selection.GetNextEntry(position)->GetSelectedObject()->Accepts(2);
    pCmdUI->Enable(bEnable);
}

void CSheetDoc::OnUpdateEmptySelection(CCmdUI* pCmdUI) {
    pCmdUI->Enable(GetSelectionSet().IsEmpty());
}

// ---- Editing a definition in place ------------------------------------------------------

void CSheetDoc::OnUpdateEditInPlace(CCmdUI* pCmdUI) {
    // One edit in place at a time: the command stays disabled while m_pInPlaceDoc is set.
    CDrawObj* pSingle = GetSingle(FALSE);
    pCmdUI->Enable(!IsReadOnly() && pSingle != nullptr && pSingle->GetType() == kListInstance &&
                   m_pInPlaceDoc == nullptr);
}

// Undoes an edit in place at whatever stage it stopped: EditInPlace sets the shape, the copy and
// the document one after the other, and each of the first two is tested before use. A failed
// delete is logged, not thrown, so the catch block of EditInPlace can still report the first
// error.
void CSheetDoc::DiscardInPlaceEdit() {
    if (m_pInPlaceShape != nullptr)
        m_pInPlaceShape->m_bVisible = TRUE;
    if (m_pInPlaceCopy != nullptr) {
        if (CModelDocument* pModel = GetModelDocument()) {
            CStatus status;
            pModel->DeleteNamedListTree(status, m_pInPlaceCopy);
            LogIgnoredStatus(status, "deleting the copy of an in-place edit");
        }
    }
    m_pInPlaceShape = nullptr;
    m_pInPlaceDoc = nullptr;
    m_pInPlaceCopy = nullptr;
    m_nInPlaceChoice = 0;
}

// Hides the instance, copies its definition's list tree and opens the copy in a document of its
// own. AskEndInPlaceEdit later carries out the user's answer, and EndInPlaceEdit clears the state.
void CSheetDoc::EditInPlace() {
    auto* pShape = dynamic_cast<CInstanceShape*>(GetSingle(FALSE));
    if (IsReadOnly() || pShape == nullptr || pShape->GetType() != kListInstance || m_pInPlaceDoc != nullptr)
        return;
    // Deselected before it is hidden, so that the selection does not hold a shape that is not
    // shown.
    Deselect(pShape, TRUE, FALSE);
    pShape->m_bVisible = FALSE;
    try {
        // Set before anything in this block can throw, because DiscardInPlaceEdit finds the hidden
        // shape through this member.
        m_pInPlaceShape = pShape;
        auto* pElement = dynamic_cast<CKind13Element*>(pShape->GetElement());
        CNamedList* pDefinition = pElement != nullptr ? pElement->GetList() : nullptr;
        CModelDocument* pModel = GetModelDocument();
        if (pDefinition == nullptr || pModel == nullptr)
            ThrowStatusException(CStatus(WD_E_NOT_FOUND));
        CStatus status;
        // A copy of the whole tree under fresh names: the sub-document edits it without touching
        // the definition, and discarding it deletes nothing the definition uses.
        m_pInPlaceCopy = pModel->CopyNamedListTree(pDefinition, CString(), status);
        // A null copy with a good status is a failure too and gets a general error code, so the
        // exception does not carry a success status.
        if (m_pInPlaceCopy == nullptr || status.IsFailure())
            ThrowStatusException(status.IsFailure() ? status : CStatus(WD_E_GENERAL));
        pModel->TouchNamedList(status, m_pInPlaceCopy);
        if (status.IsFailure())
            ThrowStatusException(status);
        CPaletteDocTemplate* pTemplate = LookupTemplateById(4006);
        if (pTemplate == nullptr)
            ThrowAppErrorId(6519);
        // The record lives on the stack and the request points to it, so it is valid only until
        // this block ends.
        CDesignCreateRecord record(pModel, nullptr, this, m_pInPlaceCopy);
        m_pInPlaceDoc = pTemplate->OpenDocument(CDocOpenRequest(&record), TRUE);
        if (m_pInPlaceDoc == nullptr)
            ThrowAppErrorId(6519);
    } catch (CException* pException) {
        // Nothing of the attempt stays: the instance shows again and the copy goes.
        DiscardInPlaceEdit();
        // The state is already rolled back for every exception. Application errors are reported
        // and end here; others go on to the caller.
        if (dynamic_cast<CAppException*>(pException) == nullptr)
            throw;
        ReportCommandException(pException, 6519);
    }
}

// Returns 1 when the answer was carried out, and 0 for an unknown answer or an error, which is
// reported here. The choice it stores tells EndInPlaceEdit what becomes of the copy: 1 keeps it as
// a definition, 0 and 2 delete it.
int CSheetDoc::AskEndInPlaceEdit(UINT nAnswer) {
    try {
        switch (nAnswer) {
        case 5114:
            m_nInPlaceChoice = 1;
            SaveAsNewDefinition();
            break;
        case 5115:
            m_nInPlaceChoice = 0;
            break;
        case 5350:
            m_nInPlaceChoice = 2;
            UpdateDefinition();
            break;
        default:
            return 0;
        }
    } catch (CException* pException) {
        ReportCommandException(pException, 6503);
        return 0;
    }
    return 1;
}

// Turns the copy into a definition of its own and moves the edited instance to it. The old
// definition and its other instances are not touched.
void CSheetDoc::SaveAsNewDefinition() {
    CModelDocument* pModel = GetModelDocument();
    auto* pCopy = dynamic_cast<CNamedList*>(m_pInPlaceCopy);
    auto* pElement =
        m_pInPlaceShape != nullptr ? dynamic_cast<CKind13Element*>(m_pInPlaceShape->GetElement()) : nullptr;
    if (pModel == nullptr || pCopy == nullptr || pElement == nullptr || m_pDesignObject == nullptr)
        ThrowStatusException(CStatus(WD_E_NOT_FOUND));
    CStatus status;
    pModel->TouchNamedList(status, pCopy);
    if (status.IsFailure())
        ThrowStatusException(status);
    // Recorded before the replacement, so that the exchange of the element belongs to this command
    // and can be undone.
    SetLastCommand(NewDeleteCommand(nullptr, TRUE));
    // The copy has the same structure as the original list, so the element's entry index finds the
    // matching entry there; CounterpartDrawing then picks the drawing within it.
    CListEntry* pEntry = dynamic_cast<CListEntry*>(pCopy->GetItem(pElement->GetEntryIndex(), status));
    CModelObject* pNew = m_pDesignObject->ReplaceInstanceDefinition(
        pElement, pCopy->GetName(status), CounterpartDrawing(pEntry, pElement->GetDefinition()), pEntry,
        status, 1);
    if (pNew == nullptr || status.IsFailure())
        ThrowStatusException(status.IsFailure() ? status : CStatus(WD_E_GENERAL));
    SyncShapes(TRUE);
    // The replacement returns a new element, so its shape is looked up again after the sync. It
    // stays hidden while the edit is open, and EndInPlaceEdit shows it.
    m_pInPlaceShape = FindInstanceShape(pNew);
    if (m_pInPlaceShape != nullptr)
        m_pInPlaceShape->m_bVisible = FALSE;
}

// Gives an instance another definition from the list it already uses: the list name is kept, and
// the drawing and entry change. Passing the present definition does nothing and records no
// command.
void CSheetDoc::ReplaceInstanceDefinition(CInstanceShape* pShape, CModelObject* pDefinition,
                                          CModelObject* pEntry) {
    auto* pElement = pShape != nullptr ? dynamic_cast<CKind13Element*>(pShape->GetElement()) : nullptr;
    if (pElement == nullptr || pDefinition == nullptr || pDefinition == pElement->GetDefinition() ||
        IsReadOnly() || m_pDesignObject == nullptr)
        return;
    // Deselected first because the shape's element is about to be replaced.
    Deselect(pShape, TRUE, FALSE);
    SetLastCommand(NewDeleteCommand(nullptr, TRUE));
    CStatus status;
    const CString listName = pElement->GetListName(status);
    CModelObject* pNew =
        m_pDesignObject->ReplaceInstanceDefinition(pElement, listName, pDefinition, pEntry, status, 0);
    if (pNew == nullptr || status.IsFailure())
        ThrowStatusException(status.IsFailure() ? status : CStatus(WD_E_GENERAL));
    SyncShapes(FALSE);
    // The selection moves to the new element's shape, so the user still has the same instance
    // selected.
    if (CInstanceShape* pNewShape = FindInstanceShape(pNew))
        Select(pNewShape, kHitFigure, TRUE, TRUE, FALSE);
}

// Writes the copy's content into the definition itself, which every instance of that definition
// then shares. The copy stays in m_pInPlaceCopy, and EndInPlaceEdit deletes it.
void CSheetDoc::UpdateDefinition() {
    CModelDocument* pModel = GetModelDocument();
    auto* pElement =
        m_pInPlaceShape != nullptr ? dynamic_cast<CKind13Element*>(m_pInPlaceShape->GetElement()) : nullptr;
    CNamedList* pDefinition = pElement != nullptr ? pElement->GetList() : nullptr;
    if (pModel == nullptr || m_pInPlaceCopy == nullptr || pDefinition == nullptr)
        ThrowStatusException(CStatus(WD_E_NOT_FOUND));
    CStatus status;
    pModel->TouchNamedList(status, m_pInPlaceCopy);
    if (status.IsFailure())
        ThrowStatusException(status);
    // In place: the instances keep their bindings, and a failure leaves the definition whole.
    pModel->ReplaceListContents(status, pDefinition, m_pInPlaceCopy, 1);
    // On failure the shape stays hidden and its pointer stays set, so the edit is still open after
    // the error.
    if (status.IsFailure())
        ThrowStatusException(status);
    m_pInPlaceShape->m_bVisible = TRUE;
    // Cleared before the sync, so no shape pointer is held across it. EndInPlaceEdit therefore has
    // to accept a null shape.
    m_pInPlaceShape = nullptr;
    SyncShapes(FALSE);
    // No close is posted to the edit's frame: the question is asked while that frame closes.
    UpdateAllViews(nullptr);
}

// With choice 1 the copy is only forgotten, not deleted, because the instance now uses it as its
// definition.
void CSheetDoc::EndInPlaceEdit() {
    if (m_pInPlaceShape != nullptr)
        m_pInPlaceShape->m_bVisible = TRUE;
    // An updated definition holds the copy's content now: the copy goes as a discarded one does.
    if (m_nInPlaceChoice != 1 && m_pInPlaceCopy != nullptr) {
        CModelDocument* pModel = GetModelDocument();
        CStatus status;
        if (pModel != nullptr)
            pModel->DeleteNamedListTree(status, m_pInPlaceCopy);
        // Cleared before the status is judged, so that a failed delete is not tried again on the
        // same pointer.
        m_pInPlaceCopy = nullptr;
        if (status.IsFailure())
            ThrowStatusException(status);
    }
    m_pInPlaceShape = nullptr;
    m_pInPlaceDoc = nullptr;
    m_pInPlaceCopy = nullptr;
    m_nInPlaceChoice = 0;
}

// ---- A definition an instance could not resolve -----------------------------------------

void CSheetDoc::SetUnresolvedDefinition(LPCSTR lpszLibrary, LPCSTR lpszContainer, LPCSTR lpszItem) {
    // The three texts work together: if one is empty, the command is disabled and
    // OpenUnresolvedDefinition returns at once.
    m_strUnresolvedLibrary = lpszLibrary;
    m_strUnresolvedContainer = lpszContainer;
    m_strUnresolvedItem = lpszItem;
}

void CSheetDoc::OnUpdateOpenUnresolvedDefinition(CCmdUI* pCmdUI) {
    pCmdUI->Enable(!m_strUnresolvedLibrary.IsEmpty() && !m_strUnresolvedContainer.IsEmpty() &&
                   !m_strUnresolvedItem.IsEmpty());
}

CString CSheetDoc::ResolveLibraryPath(LPCSTR lpszPath) {
    return ResolveDesignPath(lpszPath, GetModelDocument());
}

// Takes one of two ways. A sheet seen through an instance opens the master's page; otherwise the
// stored library path is resolved and the item is opened from that file. Failure of either way
// shows message 6516.
void CSheetDoc::OpenUnresolvedDefinition() {
    if (m_strUnresolvedLibrary.IsEmpty() || m_strUnresolvedContainer.IsEmpty() ||
        m_strUnresolvedItem.IsEmpty())
        return;
    if (m_pInstanceContext != nullptr) {
        // Seen through an instance: the master's own sheet, through the instance above.
        auto* pInstance = dynamic_cast<CInstanceItem*>(m_pInstanceContext);
        CElementItem* pMaster = pInstance != nullptr ? pInstance->GetMaster() : nullptr;
        auto* pProject = dynamic_cast<CDesignDoc*>(m_pDesignDoc);
        // A sheet found here implies a master, and a master implies an instance, so the call of
        // GetParentItem below is not reached with a null instance.
        CModelObject* pSheet = pMaster != nullptr ? pMaster->GetPage() : nullptr;
        if (pSheet == nullptr || pProject == nullptr ||
            pProject->OpenSheetDocument(pSheet, pInstance->GetParentItem()) == nullptr)
            ShowErrorId(6516, TRUE, nullptr);
        return;
    }
    // The path comes from the design's content: only a regular file of the design's folder or
    // an absolute path is opened, never a device, a pipe or a folder.
    const CString path = ResolveDesignPath(m_strUnresolvedLibrary, GetModelDocument());
    // Stays FALSE for a file that may not be opened, a hook that is not set, a hook that refuses
    // and an exception, so one message below serves them all.
    BOOL bOpened = FALSE;
    if (CanOpenFile(path, 0)) {
        try {
            bOpened = g_pfnOpenDesignItem != nullptr &&
                      g_pfnOpenDesignItem(path, m_strUnresolvedContainer, m_strUnresolvedItem);
        } catch (CException* pException) {
            // The exception is neither reported nor passed on, so it has to be deleted here.
            pException->Delete();
            bOpened = FALSE;
        }
    }
    if (!bOpened)
        ShowErrorId(6516, TRUE, nullptr);
}

// ---- Clipboard --------------------------------------------------------------------------

void CSheetDoc::FillClipboard(COleDataSource* pDataSource) {
    // The base class renders first, so its formats are offered even when the sheet is read-only or
    // the selection has no database records.
    CDrawingDoc::RenderClipboard(pDataSource);
    if (IsReadOnly() || GetSelectionSet().IsEmpty())
        return;
    std::vector<CModelObject*> elements = SelectedElements();
    // Kinds the record block does not take are dropped. A mixed selection copies the rest, and if
    // nothing is left the sheet format is not offered.
    std::erase_if(elements, [](CModelObject* pElement) { return !IsSheetRecordKind(pElement->Kind()); });
    if (elements.empty())
        return;
    const CStatus status = CacheSheetRecords(pDataSource, elements);
    if (status.IsFailure())
        ThrowStatusException(status);
}

// Returns TRUE once copying has been tried, even if it failed part of the way; that failure is
// only logged. FALSE means the design was not touched.
BOOL CSheetDoc::PasteSheetRecords(const BYTE* pBytes, size_t nBytes) {
    if (IsReadOnly() || m_pDesignObject == nullptr)
        return FALSE;
    // The whole block is parsed before the edit starts, so unreadable data leaves both the design
    // and the selection as they were.
    CSheetRecordBlock block(GetModelDocument());
    if (block.Parse(pBytes, nBytes).IsFailure()) {
        ShowErrorId(6541, TRUE, nullptr);
        return FALSE;
    }
    if (block.GetElementCount() == 0)
        return FALSE;
    // Stays open until the function returns and so covers the copying and the sync of the shapes.
    CEditScope scope(m_pDesignObject);
    DeselectAll(TRUE, FALSE, FALSE);
    const CStatus status = block.CopyInto(m_pDesignObject);
    // Done before the status is looked at, because a failed copy may have added some elements,
    // which need their shapes and the modified flag as well.
    SyncShapes(TRUE);
    SetModifiedFlag(TRUE);
    if (status.IsFailure())
        LogIgnoredStatus(status, "pasting sheet elements");
    return TRUE;
}

BOOL CSheetDoc::PasteSheetRecords(const COleDataObject* pDataObject) {
    if (IsReadOnly() || m_pDesignObject == nullptr || !IsSheetFormatAvailable(pDataObject))
        return FALSE;
    // The caller owns the returned memory, hence the GlobalFree at the end.
    HGLOBAL hBlock = pDataObject->GetGlobalData(GetSheetClipboardFormat());
    if (hBlock == nullptr)
        return FALSE;
    const auto* pBytes = static_cast<const BYTE*>(GlobalLock(hBlock));
    // A failed lock is passed on as null with size 0. GlobalSize gives the allocated size, which
    // may be larger than the data put in, so the parser must allow for extra bytes at the end. The
    // pointer is valid only until GlobalUnlock.
    const BOOL bPasted = PasteSheetRecords(pBytes, pBytes != nullptr ? GlobalSize(hBlock) : 0);
    GlobalUnlock(hBlock);
    GlobalFree(hBlock);
    return bPasted;
}

// ---- New sheet ------------------------------------------------------------------------------

void CSheetDoc::NewSheet() {
    // The new sheet goes into the container of the present one; without a container or a design
    // document the command does nothing.
    auto* pContainer = dynamic_cast<CStoredItemContainer*>(GetModelOwner());
    auto* pProject = dynamic_cast<CDesignDoc*>(m_pDesignDoc);
    if (pContainer == nullptr || pProject == nullptr)
        return;
    CStatus status;
    const CString containerName = pContainer->GetName(status);
    if (status.IsFailure()) {
        ShowErrorId(6610, TRUE, nullptr);
        return;
    }
    CString prompt;
    AfxFormatString1(prompt, 6400, containerName);
    // The dialog starts with an unused name. The user may change it, and a name that cannot be
    // used shows up as an exception from the creation below.
    CNameEntryDlg dialog(pContainer->MakeUniqueName(), prompt, AfxGetMainWnd());
    if (dialog.DoModal() != IDOK)
        return;
    CDrawingPage* pPage = nullptr;
    try {
        pPage = CreateChildWithDefaults(pContainer, dialog.m_strText);
    } catch (CException* pException) {
        ReportCommandException(pException, 6610);
        return;
    }
    // Opened under the same instance context as this sheet, or under none if this sheet has none.
    pProject->OpenSheetDocument(pPage, dynamic_cast<CModelObject*>(m_pInstanceContext));
}
