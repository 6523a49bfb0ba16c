// The project window's commands on the design as a whole: the stored hierarchy data left out of
// the next save, the modeless name-pair dialog, the selected container made the design's own, and
// saving every modified design.
#include "documents/design/design_doc.h"

#include "app/palette_doc_template.h"
#include "dbcore/document/alt_format_document.h"
#include "dialogs/entry_dialogs.h"
#include "dialogs/text_dialogs.h"
#include "documents/sheet/sheet_doc_base.h"
#include "documents/tree/tree_node.h"
#include "foundation/app_exception.h"
#include "foundation/error_report.h"
#include "platform/afx/core/cmd_ui.h"
#include "platform/afx/core/win_app.h"
#include "platform/win/dialogs/message_box.h"

#include <vector>

namespace {

constexpr UINT kItemInUse = 6643;
constexpr UINT kRemoveFailed = 6645;
constexpr UINT kSetCurrentFailed = 6646;
constexpr UINT kSaveAllCaption = 4695;
constexpr UINT kSaveAllQuestion = 4696;
constexpr UINT kSaveAllAnswers = 4697;

// The own container's lines and the others' (collapsed, expanded).
int OwnType(int nType) {
    return nType == kNodeContainer       ? kNodeOwnContainer
           : nType == kNodeContainerOpen ? kNodeOwnContainerOpen
                                         : nType;
}
int PlainType(int nType) {
    return nType == kNodeOwnContainer       ? kNodeContainer
           : nType == kNodeOwnContainerOpen ? kNodeContainerOpen
                                            : nType;
}

} // namespace

std::vector<CDesignDoc*> CDesignDoc::OpenProjects() {
    std::vector<CDesignDoc*> projects;
    for (UINT nTemplate : {4008u, 4010u}) {
        CPaletteDocTemplate* pTemplate = LookupTemplateById(nTemplate);
        for (POSITION position = pTemplate != nullptr ? pTemplate->GetFirstDocPosition() : nullptr;
             position != nullptr;)
            if (auto* pProject = dynamic_cast<CDesignDoc*>(pTemplate->GetNextDoc(position)))
                projects.push_back(pProject);
    }
    return projects;
}

// ---- The stored hierarchy data ----------------------------------------------------------------

void CDesignDoc::OnRemoveStoredElement() {
    if (m_nTreeMode != 1 || m_pAltDocument == nullptr)
        return;
    CYesNoDlg4180 confirm(nullptr);
    if (confirm.DoModal() != IDYES)
        return;
    try {
        // Only marked: the file keeps the stream until a save succeeds without it.
        CStatus status;
        m_pAltDocument->RemoveStoredHierarchy(status);
        if (status.IsFailure())
            ThrowStatusException(status);
        SetModifiedFlag(TRUE);
    } catch (CException* pException) {
        ReportCommandException(pException, kRemoveFailed);
    }
}

void CDesignDoc::OnUpdateRemoveStoredElement(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_nTreeMode == 1 && m_pAltDocument != nullptr);
}

// ---- The name-pair dialog ---------------------------------------------------------------------

void CDesignDoc::OnNamePairDialog() {
    if (m_pNamePairDlg != nullptr || m_nDialogFlag1 != 0)
        return;
    auto* pDialog = new CNamePairDlg(this, m_strDialogText1, m_strDialogText2, 0, 2, nullptr);
    if (pDialog->m_hWnd == nullptr) {
        delete pDialog;
        return;
    }
    m_pNamePairDlg = pDialog;
}

void CDesignDoc::OnUpdateNamePairDialog(CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_pNamePairDlg == nullptr && m_nDialogFlag1 == 0);
}

// ---- The design's own container ---------------------------------------------------------------

CTreeNode* CDesignDoc::SelectedContainerLine() const {
    const std::vector<CTreeNode*> lines = SelectedLines();
    if (lines.size() != 1 || !lines.front()->IsContainerNode())
        return nullptr;
    return lines.front();
}

void CDesignDoc::OnSetCurrentItem() {
    CTreeNode* pLine = SelectedContainerLine();
    if (m_nTreeMode != 1 || m_pAltDocument == nullptr || pLine == nullptr)
        return;
    try {
        CModelObject* pContainer = pLine->GetObject();
        const int nLine = IndexOfObject(pLine, 0);
        // A container is in use while one of its sheets is open.
        if (IsLineInUse(nLine)) {
            CStatus status;
            CString text;
            AfxFormatString1(text, kItemInUse, pContainer->GetName(status));
            ShowError(text, TRUE, nullptr);
            return;
        }
        CModelObject* pPrevious = m_pAltDocument->GetMainItem();
        // The top container sorts first; the selection goes with it.
        RememberLineSelection();
        CStatus status;
        m_pAltDocument->SetMainItem(status, pContainer);
        if (status.IsFailure())
            ThrowStatusException(status);
        SetModifiedFlag(TRUE);
        for (int i = 0; i < GetCount(); ++i) {
            CTreeNode* pNode = GetNode(i);
            if (!pNode->IsContainerNode() || pNode->GetParent() != nullptr)
                continue;
            CModelObject* pObject = pNode->GetCachedObject();
            if (pObject == pPrevious)
                pNode->SetType(PlainType(pNode->GetType()));
            else if (pObject == pContainer)
                pNode->SetType(OwnType(pNode->GetType()));
        }
        SortChainOf(pLine);
        RestoreLineSelection();
        UpdateAllViews(nullptr, kHintRedrawAll, nullptr);
    } catch (CException* pException) {
        ReportCommandException(pException, kSetCurrentFailed);
    }
}

void CDesignDoc::OnUpdateSetCurrentItem(CCmdUI* pCmdUI) {
    CTreeNode* pLine = SelectedContainerLine();
    BOOL bEnable = m_nTreeMode == 1 && m_pAltDocument != nullptr && pLine != nullptr;
    if (bEnable) {
        // A line whose container was not read yet is not the own container, which is read with
        // the design.
        CModelObject* pObject = pLine->GetCachedObject();
        bEnable = pObject != nullptr ? pObject != m_pAltDocument->GetMainItem()
                                     : static_cast<CContainerNode*>(pLine)->IsUnresolved();
    }
    pCmdUI->Enable(bEnable);
}

// ---- Saving every design ----------------------------------------------------------------------

BOOL CDesignDoc::HasChangesToSave() {
    // The project's own flag holds what the design's registries do not: a new top container.
    return IsModified() || IsDesignModified();
}

void CDesignDoc::OnSaveAllDesigns() {
    // Gathered first: a save may retitle or reorder the documents.
    int nLast = -1;
    for (CDesignDoc* pProject : OpenProjects()) {
        if (!pProject->HasChangesToSave())
            continue;
        if (nLast != static_cast<int>(CTwoTextDlg::kFourthButton)) {
            CString question, caption;
            AfxFormatString1(question, kSaveAllQuestion, pProject->GetTitle());
            caption.LoadString(kSaveAllCaption);
            CTwoTextDlg dialog(question, caption, TRUE, nullptr);
            dialog.m_nButtonTexts = kSaveAllAnswers;
            nLast = static_cast<int>(dialog.DoModal());
            if (nLast == static_cast<int>(CTwoTextDlg::kSecondButton) || nLast == IDCANCEL)
                return;
            if (nLast == static_cast<int>(CTwoTextDlg::kThirdButton))
                continue;
        }
        // A failed save has told the user; the others are still offered.
        pProject->SaveDesign(pProject->GetPathName(), TRUE, 0, 1);
    }
}

void CDesignDoc::OnUpdateSaveAllDesigns(CCmdUI* pCmdUI) {
    BOOL bModified = FALSE;
    for (CDesignDoc* pProject : OpenProjects())
        bModified = bModified || pProject->HasChangesToSave();
    pCmdUI->Enable(bModified);
}
