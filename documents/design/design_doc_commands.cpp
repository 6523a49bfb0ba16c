// The project window's commands on the design's containers and sheets: a new design of the same
// file type, new containers and sheets, opening sheets, the notices, renaming the selected lines,
// and switching between the tree of containers (mode 1) and the tree of instances (mode 2), which
// files the open sheets anew and sends the design to the other running program.
#include "documents/design/design_doc.h"

#include "app/design_app.h"
#include "app/instance_channel.h"
#include "app/main_frame.h"
#include "app/palette_doc_template.h"
#include "connect/instance_item.h"
#include "dbcore/document/alt_format_document.h"
#include "dialogs/entry_dialogs.h"
#include "dialogs/new_elements.h"
#include "documents/doc_utils.h"
#include "documents/object_list/object_list_view.h"
#include "documents/sheet/sheet_doc.h"
#include "documents/tree/tree_node.h"
#include "elements/instances/instance_element.h"
#include "foundation/app_exception.h"
#include "foundation/error_report.h"
#include "platform/afx/core/cmd_ui.h"
#include "platform/afx/core/win_app.h"
#include "platform/afx/frames/frame_wnd.h"
#include "platform/afx/views/view.h"
#include "platform/win/dialogs/message_box.h"
#include "storage/stored_item_container.h"
#include "views/sheet_frame.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

constexpr UINT kNotice = 6304;
constexpr UINT kNewChildPrompt = 6400;
constexpr UINT kModeSwitchFailed = 6644;
constexpr UINT kRenameFailed = 6606;
constexpr UINT kNewChildFailed = 6610;
constexpr UINT kNewContainerFailed = 6647;

constexpr LPARAM kHintModeSwitched = 256;

// Sets a flag for a scope and gives it back its value on every way out, exceptions included.
class CFlagScope {
public:
    explicit CFlagScope(BOOL& rFlag) : m_rFlag(rFlag), m_bWas(rFlag) { m_rFlag = TRUE; }
    ~CFlagScope() { m_rFlag = m_bWas; }
    CFlagScope(const CFlagScope&) = delete;
    CFlagScope& operator=(const CFlagScope&) = delete;

private:
    BOOL& m_rFlag;
    BOOL m_bWas;
};

// The container a line stands for: a container line's container (an instance line's: what the
// instance shows), an item line's owner. Null for other lines.
CStoredItemContainer* TargetContainer(CTreeNode* pLine) {
    if (pLine->IsContainerNode())
        return dynamic_cast<CStoredItemContainer*>(ContainerOfObject(pLine->GetObject()));
    if (pLine->IsItemNode())
        return dynamic_cast<CStoredItemContainer*>(static_cast<CItemNode*>(pLine)->GetContainer());
    return nullptr;
}

} // namespace

// ---- New designs, containers and sheets ------------------------------------------------------

void CDesignDoc::OnNewDesignLikeThis() {
    const UINT nTemplate = m_pAltDocument != nullptr ? 4008 : m_pModelDocument != nullptr ? 4010 : 0;
    CPaletteDocTemplate* pTemplate = nTemplate != 0 ? LookupTemplateById(nTemplate) : nullptr;
    if (pTemplate != nullptr)
        pTemplate->OpenDocumentFile(nullptr, TRUE);
}

void CDesignDoc::OnNewItemContainer() {
    try {
        // No name given: one is proposed and asked for.
        CString name;
        CModelObject* pContainer = NewItemContainer(name, FALSE, TRUE, nullptr, TRUE);
        if (pContainer == nullptr)
            return;
        if (FindLineByName(name, 9, nullptr) < 0)
            AddTopLevelObject(pContainer);
        SetModifiedFlag(TRUE);
        UpdateAllViews(nullptr, kHintRedrawAll, nullptr);
    } catch (CException* pException) {
        ReportCommandException(pException, kNewContainerFailed);
    }
}

void CDesignDoc::OnNewChildItems() {
    if (GetDesignDocument() == nullptr)
        return;
    try {
        // Each container the selection touches once, in selection order.
        std::vector<CStoredItemContainer*> containers;
        for (CTreeNode* pLine : SelectedLines()) {
            CStoredItemContainer* pContainer = TargetContainer(pLine);
            if (pContainer != nullptr &&
                std::find(containers.begin(), containers.end(), pContainer) == containers.end())
                containers.push_back(pContainer);
        }
        BOOL bCreated = FALSE;
        // Asked for from the last to the first.
        for (auto it = containers.rbegin(); it != containers.rend(); ++it) {
            CStoredItemContainer* pContainer = *it;
            CStatus status;
            const CString containerName = pContainer->GetName(status);
            CString prompt;
            AfxFormatString1(prompt, kNewChildPrompt, containerName);
            CNameEntryDlg dialog(pContainer->MakeUniqueName(), prompt, nullptr);
            if (dialog.DoModal() != IDOK)
                continue;
            CreateChildWithDefaults(pContainer, dialog.m_strText);
            bCreated = TRUE;
            // An expanded line shows the new sheet at once.
            const int nLine = FindLineByName(containerName, 9, nullptr);
            if (CTreeNode* pLine = GetNode(nLine); pLine != nullptr && pLine->GetFirstChild() != nullptr) {
                CollapseLine(pLine, nLine, nullptr);
                ExpandLine(pLine, nLine, nullptr);
            }
        }
        if (bCreated) {
            SetModifiedFlag(TRUE);
            UpdateAllViews(nullptr, kHintRedrawAll, nullptr);
        }
    } catch (CException* pException) {
        ReportCommandException(pException, kNewChildFailed);
    }
}

void CDesignDoc::OnUpdateNewChildItems(CCmdUI* pCmdUI) {
    BOOL bEnable = FALSE;
    if (m_nTreeMode == 1)
        for (CTreeNode* pLine : SelectedLines())
            bEnable = bEnable || pLine->IsContainerNode() || pLine->IsItemNode();
    pCmdUI->Enable(bEnable);
}

void CDesignDoc::OpenOrCreateSheet(BOOL bActivate) {
    std::vector<CTreeNode*> items;
    for (CTreeNode* pLine : SelectedLines())
        if (pLine->IsItemNode())
            items.push_back(pLine);
    CDocument* pFirst = nullptr;
    for (CTreeNode* pLine : items) {
        const int nLine = IndexOfObject(pLine, 0);
        if (nLine < 0)
            continue;
        ActivateLine(0, nLine, 0);
        auto* pItemLine = static_cast<CItemNode*>(pLine);
        CModelObject* pOwner = m_nTreeMode == 2 ? pItemLine->GetInstanceObject() : nullptr;
        if (pFirst == nullptr)
            pFirst = FindSheetFor(pOwner != nullptr ? pOwner : pItemLine->GetCachedObject());
    }
    if (bActivate && pFirst != nullptr) {
        POSITION position = pFirst->GetFirstViewPosition();
        if (CView* pView = position != nullptr ? pFirst->GetNextView(position) : nullptr)
            if (CFrameWnd* pFrame = pView->GetParentFrame())
                pFrame->ActivateFrame(-1);
    }
}

void CDesignDoc::OnOpenSheet() {
    OpenOrCreateSheet(TRUE);
}

void CDesignDoc::OnOpenSheet2() {
    OpenOrCreateSheet(FALSE);
}

void CDesignDoc::OnUpdateOpenSheet(CCmdUI* pCmdUI) {
    BOOL bEnable = FALSE;
    for (CTreeNode* pLine : SelectedLines())
        bEnable = bEnable || pLine->IsItemNode();
    pCmdUI->Enable(bEnable);
}

void CDesignDoc::OnShowNotice() {
    CString text;
    text.LoadString(kNotice);
    AfxMessageBox(text, MB_OK, 0);
}

void CDesignDoc::OnShowNotice2() {
    OnShowNotice();
}

void CDesignDoc::OnListClose() {
    if (auto* pList = dynamic_cast<CObjectListView*>(GetObjectListView()))
        pList->CloseTable();
    m_pObjectListView = nullptr;
}

void CDesignDoc::OnUpdateListClose(CCmdUI* pCmdUI) {
    auto* pList = dynamic_cast<CObjectListView*>(GetObjectListView());
    pCmdUI->Enable(pList != nullptr && pList->GetRowCount() > 0);
}

// ---- Renaming ---------------------------------------------------------------------------------

void CDesignDoc::OnRenameEntries() {
    std::vector<CTreeNode*> renamed;
    // A renamed line may sort elsewhere among its siblings; the selection goes with it.
    RememberLineSelection();
    try {
        for (CTreeNode* pLine : SelectedLines()) {
            CItemNameDlg dialog(pLine->GetText(), pLine->GetObject(), nullptr);
            if (dialog.DoModal() != IDOK)
                break;
            CWaitCursor wait;
            pLine->Rename(dialog.m_strName);
            renamed.push_back(pLine);
        }
    } catch (CException* pException) {
        ReportCommandException(pException, kRenameFailed);
    }
    if (!renamed.empty()) {
        SetModifiedFlag(TRUE);
        for (const CTreeNode* pLine : renamed)
            SortChainOf(pLine);
        RestoreLineSelection();
        UpdateAllViews(nullptr, kHintRedrawAll, nullptr);
    }
}

void CDesignDoc::OnUpdateRenameEntries(CCmdUI* pCmdUI) {
    const std::vector<CTreeNode*> lines = SelectedLines();
    BOOL bEnable = m_nTreeMode != 2 && !lines.empty();
    for (CTreeNode* pLine : lines)
        bEnable = bEnable && pLine->CanRename();
    pCmdUI->Enable(bEnable);
}

// ---- Tree modes -------------------------------------------------------------------------------

CModelObject* CDesignDoc::ShownObjectOf(CDocument* pSheet, int nMode) {
    auto* pPageSheet = dynamic_cast<CSheetDoc*>(pSheet);
    if (pPageSheet == nullptr)
        return nullptr;
    if (nMode == 2)
        if (auto* pInstance = dynamic_cast<CModelObject*>(pPageSheet->GetInstanceContext()))
            return pInstance;
    return pPageSheet->GetDesignObject();
}

void CDesignDoc::RekeySheets(int nMode) {
    for (INT_PTR i = 0; i < m_sheetDocs.GetSize(); ++i) {
        CDocument* pSheet = static_cast<CDocument*>(m_sheetDocs.GetAt(i));
        void* pOld = nullptr;
        CModelObject* pNew = ShownObjectOf(pSheet, nMode);
        if (!m_sheetToObject.Lookup(pSheet, pOld) || pNew == nullptr || pNew == pOld)
            continue;
        m_sheetToObject.SetAt(pSheet, pNew);
        if (pOld != nullptr) {
            void* pFiled = nullptr;
            if (m_objectToSheet.Lookup(pOld, pFiled) && pFiled == pSheet) {
                m_objectToSheet.RemoveKey(pOld);
                // Another sheet still filed under the object is the one found by it from now on.
                for (INT_PTR j = 0; j < m_sheetDocs.GetSize(); ++j) {
                    void* pShown = nullptr;
                    CDocument* pOther = static_cast<CDocument*>(m_sheetDocs.GetAt(j));
                    if (pOther != pSheet && m_sheetToObject.Lookup(pOther, pShown) && pShown == pOld) {
                        m_objectToSheet.SetAt(pOld, pOther);
                        break;
                    }
                }
            }
            ReleaseUse(static_cast<CModelObject*>(pOld));
        }
        m_objectToSheet.SetAt(pNew, pSheet);
        AddUse(pNew);
        if (auto* pPageSheet = dynamic_cast<CSheetDoc*>(pSheet))
            pPageSheet->RefreshAll();
    }
}

void CDesignDoc::CloseDuplicateSheets() {
    for (INT_PTR i = 0; i < m_sheetDocs.GetSize(); ++i) {
        auto* pSheet = dynamic_cast<CSheetDoc*>(m_sheetDocs.GetAt(i));
        if (pSheet == nullptr)
            continue;
        for (INT_PTR j = 0; j < i; ++j) {
            auto* pOther = dynamic_cast<CSheetDoc*>(m_sheetDocs.GetAt(j));
            if (pOther != nullptr && pOther->GetDesignObject() == pSheet->GetDesignObject()) {
                pSheet->OnCloseDocument();
                --i;
                break;
            }
        }
    }
}

void CDesignDoc::ShowSheetFramesForMode(int nMode) {
    for (INT_PTR i = 0; i < m_sheetDocs.GetSize(); ++i) {
        auto* pSheet = dynamic_cast<CDocument*>(m_sheetDocs.GetAt(i));
        POSITION position = pSheet != nullptr ? pSheet->GetFirstViewPosition() : nullptr;
        CView* pView = position != nullptr ? pSheet->GetNextView(position) : nullptr;
        if (pView == nullptr)
            continue;
        if (nMode == 2)
            if (auto* pTemplate = dynamic_cast<CPaletteDocTemplate*>(pSheet->GetDocTemplate()))
                pTemplate->HidePaletteBar(FALSE);
        if (auto* pFrame = dynamic_cast<CSheetFrame*>(pView->GetParentFrame())) {
            if (nMode == 2)
                pFrame->RefreshIfNotLocked();
            else
                pFrame->EnsureMainViews();
        }
    }
}

BOOL CDesignDoc::SendDesignToOthers() {
    CDesignApp* pApp = GetDesignApp();
    CInstanceChannel* pChannel = pApp != nullptr ? pApp->GetInstanceChannel() : nullptr;
    return pChannel == nullptr || pChannel->SendSelection(this, TRUE);
}

namespace {

// The master names from the top down to the instance: what finds it again in a tree built anew.
std::vector<CString> MasterNamePath(const CInstanceItem* pInstance) {
    std::vector<CString> names;
    for (; pInstance != nullptr && pInstance->GetMaster() != nullptr;
         pInstance = dynamic_cast<const CInstanceItem*>(pInstance->GetParent())) {
        CStatus status;
        names.insert(names.begin(), pInstance->GetMaster()->GetName(status));
    }
    return names;
}

CInstanceItem* FindByMasterNames(CChildItem* pTop, const std::vector<CString>& names) {
    auto* pInstance = dynamic_cast<CInstanceItem*>(pTop);
    for (const CString& name : names) {
        CStatus status;
        pInstance = pInstance != nullptr ? pInstance->FindChildByMasterName(name, status) : nullptr;
    }
    return names.empty() ? nullptr : pInstance;
}

// A sheet shown through an instance, with the path that finds that instance in a tree built anew.
struct CInstanceSheet {
    CSheetDoc* pSheet;
    std::vector<CString> path;
};

std::vector<CInstanceSheet> InstanceSheetsOf(const CObArray& sheets) {
    std::vector<CInstanceSheet> shown;
    for (INT_PTR i = 0; i < sheets.GetSize(); ++i)
        if (auto* pSheet = dynamic_cast<CSheetDoc*>(sheets.GetAt(i)))
            if (auto* pInstance = dynamic_cast<CInstanceItem*>(pSheet->GetInstanceContext()))
                shown.push_back({pSheet, MasterNamePath(pInstance)});
    return shown;
}

// Shows each sheet through its instance in the tree built anew; a sheet whose shapes cannot be made
// again still shows through the new instance.
void ShowThroughNewTree(const std::vector<CInstanceSheet>& shown, CChildItem* pTop) {
    for (const CInstanceSheet& s : shown) {
        try {
            s.pSheet->ShowThrough(FindByMasterNames(pTop, s.path));
        } catch (CException* pException) {
            pException->Delete();
        }
    }
}

} // namespace

BOOL CDesignDoc::SwitchTreeMode(int nMode) {
    if (m_nTreeMode == nMode || m_nTreeMode == 3)
        return FALSE;
    const int nOldMode = m_nTreeMode;
    BOOL bSwitched = FALSE;
    try {
        CFlagScope busy(m_bModeBusy);
        // The closes and re-filings send nothing; the switch sends once at its end.
        std::optional<CFlagScope> quiet(std::in_place, m_bNoticeSuppressed);
        if (nMode == 1 && m_pAltDocument != nullptr) {
            // The instances go with the unload: a sheet shown through one shows its definition
            // first, so that neither the sheet nor its shapes still point into the tree.
            for (INT_PTR i = 0; i < m_sheetDocs.GetSize(); ++i)
                if (auto* pSheet = dynamic_cast<CSheetDoc*>(m_sheetDocs.GetAt(i));
                    pSheet != nullptr && pSheet->GetInstanceContext() != nullptr)
                    pSheet->ShowThrough(nullptr);
            CStatus status;
            m_pAltDocument->Unload(status);
        }
        // The instance tree is built anew on the way into it: the sheets shown through the old
        // one's instances show through their counterparts in the new one.
        std::vector<CInstanceSheet> shown;
        if (nMode == 2)
            shown = InstanceSheetsOf(m_sheetDocs);
        m_nTreeMode = nMode;
        RebuildTree(FALSE);
        if (!shown.empty() && m_pAltDocument != nullptr)
            ShowThroughNewTree(shown, m_pAltDocument->GetTopInstance());
        for (INT_PTR i = 0; i < m_sheetDocs.GetSize(); ++i)
            if (auto* pSheet = dynamic_cast<CDrawingDoc*>(m_sheetDocs.GetAt(i)))
                pSheet->ReleaseActiveTool(0);
        if (nMode == 1)
            CloseDuplicateSheets();
        ShowSheetFramesForMode(nMode);
        RekeySheets(nMode);
        quiet.reset();
        UpdateAllViews(nullptr, kHintModeSwitched, nullptr);
        // The other program works on what the design was sent as: a send it did not get leaves
        // the design as it was.
        if (!SendDesignToOthers())
            ThrowAppErrorId(kModeSwitchFailed);
        bSwitched = TRUE;
    } catch (CException* pException) {
        ReportCommandException(pException, kModeSwitchFailed);
    }
    if (!bSwitched && m_nTreeMode != nOldMode) {
        CFlagScope busy(m_bModeBusy);
        m_nTreeMode = nOldMode;
        try {
            RebuildTree(FALSE);
            ShowSheetFramesForMode(nOldMode);
            RekeySheets(nOldMode);
        } catch (CException* pException) {
            ReportCommandException(pException, kModeSwitchFailed);
        }
        UpdateAllViews(nullptr, kHintModeSwitched, nullptr);
    }
    return bSwitched;
}

void CDesignDoc::ReloadAltDesign(CStatus& status) {
    status.Clear();
    if (m_pAltDocument == nullptr) {
        status = WD_E_NOT_FOUND;
        return;
    }
    const std::vector<CInstanceSheet> shown = InstanceSheetsOf(m_sheetDocs);
    m_pAltDocument->ReloadStoredHierarchy(status);
    if (status.IsFailure())
        return;
    // Every old key goes before a new one is filed: a new instance may have a freed one's address.
    for (const CInstanceSheet& s : shown) {
        void* pOld = nullptr;
        if (!m_sheetToObject.Lookup(s.pSheet, pOld))
            continue;
        void* pFiled = nullptr;
        if (m_objectToSheet.Lookup(pOld, pFiled) && pFiled == s.pSheet)
            m_objectToSheet.RemoveKey(pOld);
        ReleaseUse(static_cast<CModelObject*>(pOld));
        m_sheetToObject.SetAt(s.pSheet, nullptr);
    }
    // The lines are made from a tree built again (as every rebuild in mode 2 does): the sheets
    // are shown through that tree's instances, found after it.
    try {
        RebuildTree(FALSE);
    } catch (CException* pException) {
        pException->Delete();
        status = WD_E_NOT_AVAILABLE;
    }
    ShowThroughNewTree(shown, m_pAltDocument->GetTopInstance());
    for (const CInstanceSheet& s : shown) {
        CModelObject* pNew = ShownObjectOf(s.pSheet, m_nTreeMode);
        m_sheetToObject.SetAt(s.pSheet, pNew);
        m_objectToSheet.SetAt(pNew, s.pSheet);
        AddUse(pNew);
    }
}

void CDesignDoc::OnSwitchToMode2() {
    SwitchTreeMode(2);
}

void CDesignDoc::OnSwitchToMode1() {
    if (m_nTreeMode == 1 || m_nTreeMode == 3 || !SaveModified())
        return;
    SwitchTreeMode(1);
}

void CDesignDoc::OnUpdateSwitchToMode2(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_nTreeMode != 3 && m_pAltDocument != nullptr && !m_bModeBusy);
    pCmdUI->SetCheck(m_nTreeMode == 2);
}

void CDesignDoc::OnUpdateSwitchToMode1(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_nTreeMode != 3 && m_pAltDocument != nullptr && !m_bModeBusy);
    pCmdUI->SetCheck(m_nTreeMode == 1);
}

void CDesignDoc::OnUpdateAlways(CCmdUI* pCmdUI) {
    pCmdUI->Enable(TRUE);
}
