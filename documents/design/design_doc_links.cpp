// The project window's list links: the design's copies of named lists of other design files, the
// named-list lines under the library root. A link is reloaded from its source file, or its
// instances are bound to another list, of the same file or of another.
#include "documents/design/design_doc.h"

#include "dbcore/document/doc_enumerator.h"
#include "dbcore/document/external_copy.h"
#include "dbcore/document/model_document.h"
#include "dbcore/model_engine.h"
#include "dbcore/named_lists/named_list.h"
#include "dialogs/entry_dialogs.h"
#include "dialogs/list_ref_dialog.h"
#include "dialogs/text_dialogs.h"
#include "documents/design/design_file_open.h"
#include "documents/drawing/drawing_doc.h"
#include "documents/sheet/sheet_doc_base.h"
#include "documents/tree/tree_node.h"
#include "foundation/app_exception.h"
#include "foundation/error_report.h"
#include "platform/afx/core/cmd_ui.h"
#include "platform/win/dialogs/message_box.h"

#include <filesystem>
#include <memory>
#include <system_error>

namespace {

constexpr UINT kLinkFailed = 6527;
constexpr UINT kSourceNotOpened = 59408;
// The bulk-change codes the open sheets are told: a reload, a relink.
constexpr int kReloadChange = 14;
constexpr int kRelinkChange = 15;

CNamedList* AsLink(CModelObject* pObject) {
    auto* pList = dynamic_cast<CNamedList*>(pObject);
    return pList != nullptr && !pList->GetSourceDocument().IsEmpty() && pList->GetOwner() != nullptr
               ? pList
               : nullptr;
}

// The link's source file as a path to open: resolved as the model resolves it (the design's folder,
// then the library folders, regular files only); empty when there is none.
CString ResolvedSource(CNamedList* pLink, const CString& sourcePath) {
    CString resolved;
    if (ResolveSourceDocumentPath(*pLink->GetOwner(), sourcePath, resolved).IsFailure())
        return CString();
    return resolved;
}

BOOL IsSameFile(const CString& a, const CString& b) {
    std::error_code error;
    return !a.IsEmpty() && !b.IsEmpty() &&
           std::filesystem::equivalent(std::filesystem::path(a.GetString()),
                                       std::filesystem::path(b.GetString()), error);
}

void ReportUnopenedSource(const CString& sourcePath) {
    CString text;
    AfxFormatString1(text, kSourceNotOpened, sourcePath);
    ShowError(text, TRUE, nullptr);
}

// Brackets a change of the design's lists for the open sheets, on every exit.
class CChangeBracket {
public:
    CChangeBracket(CDesignDoc* pProject, int nCode) : m_pProject(pProject), m_nCode(nCode) {
        m_pProject->BeginChange(m_nCode, 0);
    }
    ~CChangeBracket() { m_pProject->EndChange(m_nCode, 0); }
    CChangeBracket(const CChangeBracket&) = delete;
    CChangeBracket& operator=(const CChangeBracket&) = delete;

private:
    CDesignDoc* m_pProject;
    int m_nCode;
};

void DropActiveTools(const CObArray& sheets) {
    for (int i = 0; i < sheets.GetSize(); ++i)
        if (auto* pSheet = dynamic_cast<CDrawingDoc*>(sheets.GetAt(i)))
            pSheet->DropActiveTool();
}

} // namespace

std::vector<CModelObject*> CDesignDoc::SelectedListLinks() {
    std::vector<CModelObject*> links;
    std::unique_ptr<CObjectCursor> pCursor(NewObjectCursor(CDocEnumerator::MODE_MAP, 1));
    while (!pCursor->IsFinished())
        if (CModelObject* pObject = pCursor->Next(); AsLink(pObject) != nullptr)
            links.push_back(pObject);
    return links;
}

BOOL CDesignDoc::ReloadListLink(CModelObject* pLink, const CString& sourcePath, const CString& listName) {
    g_ignoredStatus.Clear();
    CNamedList* pList = AsLink(pLink);
    if (pList == nullptr)
        return FALSE;
    CModelDocument* pTarget = pList->GetOwner();
    CModelEngine* pEngine = pTarget->GetModelEngine();
    const CString resolved = ResolvedSource(pList, sourcePath);
    const int nOpenBefore = pEngine != nullptr ? pEngine->GetModelDocuments().GetCount() : 0;
    CModelDocument* pSource = resolved.IsEmpty() ? nullptr : OpenDesignFile(resolved, FALSE, nullptr);
    if (pSource == nullptr || pSource == pTarget) {
        ReportUnopenedSource(sourcePath);
        return FALSE;
    }
    // The copy keeps nothing of its source: a file opened only for it is closed again.
    const bool bOpenedHere = pEngine != nullptr && pEngine->GetModelDocuments().GetCount() > nOpenBefore;
    BOOL bResult = FALSE;
    try {
        CStatus status;
        CModelObject* pNew = pSource->LoadNamedList(listName, status);
        if (pNew == nullptr && !status.IsFailure())
            status = WD_E_NOT_FOUND;
        if (status.IsFailure())
            ThrowStatusException(status);
        status = ReplaceInstancesOfOpenSheets([&] {
            CStatus refreshed;
            pTarget->RefreshExternalCopy(refreshed, sourcePath, listName, pNew, TRUE);
            return refreshed;
        });
        if (status.IsFailure())
            ThrowStatusException(status);
        bResult = TRUE;
    } catch (CException* pException) {
        ReportCommandException(pException, kLinkFailed);
    }
    if (bOpenedHere)
        pEngine->CloseDocument(pSource);
    return bResult;
}

BOOL CDesignDoc::RelinkListLink(CModelObject* pLink, const CString& sourcePath, const CString& listName) {
    CChangeBracket bracket(this, kRelinkChange);
    g_ignoredStatus.Clear();
    CNamedList* pList = AsLink(pLink);
    if (pList == nullptr)
        return FALSE;
    // A file that cannot be had keeps the old binding, and the user is told why nothing changed.
    if (ResolvedSource(pList, sourcePath).IsEmpty()) {
        ReportUnopenedSource(sourcePath);
        return FALSE;
    }
    try {
        const CStatus status = ReplaceInstancesOfOpenSheets([&] {
            CStatus rebound;
            pList->GetOwner()->RebindToNamedList(rebound, pLink, listName, sourcePath, 1);
            return rebound;
        });
        if (status.IsFailure())
            ThrowStatusException(status);
        return TRUE;
    } catch (CException* pException) {
        ReportCommandException(pException, kLinkFailed);
        return FALSE;
    }
}

void CDesignDoc::OnEditListLink() {
    DropActiveTools(m_sheetDocs);
    const std::vector<CModelObject*> links = SelectedListLinks();
    if (links.size() != 1)
        return;
    CModelObject* pLink = links.front();
    const CString sourcePath = AsLink(pLink)->GetSourceDocument();
    const CString listName = pLink->GetName(g_ignoredStatus);
    CFilePairDlg dialog(nullptr);
    dialog.m_strFirst = sourcePath;
    dialog.m_strSecond = listName;
    if (dialog.DoModal() != IDOK)
        return;
    BOOL bDone = FALSE;
    if (dialog.m_strFirst == sourcePath && dialog.m_strSecond == listName) {
        CChangeBracket bracket(this, kReloadChange);
        bDone = ReloadListLink(pLink, sourcePath, listName);
    } else {
        bDone = RelinkListLink(pLink, dialog.m_strFirst, dialog.m_strSecond);
    }
    if (bDone)
        RefreshLibraryLines();
}

void CDesignDoc::OnLinkToNamedList() {
    DropActiveTools(m_sheetDocs);
    const std::vector<CModelObject*> links = SelectedListLinks();
    if (links.size() != 1)
        return;
    CNamedList* pLink = AsLink(links.front());
    // The link's own list in its source file comes preselected when that file can be had.
    CNamedList* pCurrent = pLink;
    const CString resolved = ResolvedSource(pLink, pLink->GetSourceDocument());
    CModelDocument* pSource = resolved.IsEmpty() ? nullptr : OpenDesignFile(resolved, FALSE, nullptr);
    if (pSource != nullptr && pSource != pLink->GetOwner()) {
        CStatus status;
        if (auto* pList = dynamic_cast<CNamedList*>(pSource->LoadNamedList(pLink->GetName(status), status)))
            pCurrent = pList;
    }
    CListRefDlg4059 dialog(pCurrent, nullptr);
    if (dialog.DoModal() == IDOK && RelinkListLink(pLink, dialog.m_strPath, dialog.m_strName))
        RefreshLibraryLines();
}

void CDesignDoc::OnUpdateEditListLink(CCmdUI* pCmdUI) {
    pCmdUI->Enable((m_nTreeMode == 1 || m_pModelDocument != nullptr) && SelectedListLinks().size() == 1);
}

void CDesignDoc::OnReloadListLinks() {
    const std::vector<CModelObject*> links = SelectedListLinks();
    if (links.empty())
        return;
    CYesNoDlg4179 confirm(nullptr);
    if (confirm.DoModal() != IDYES)
        return;
    BOOL bAny = FALSE;
    {
        CChangeBracket bracket(this, kReloadChange);
        for (CModelObject* pLink : links) {
            // Each reload gets its source anew: the one before may have retired this copy's children.
            if (!ReloadListLink(pLink, AsLink(pLink)->GetSourceDocument(), pLink->GetName(g_ignoredStatus)))
                break;
            bAny = TRUE;
        }
    }
    if (bAny)
        RefreshLibraryLines();
}

void CDesignDoc::OnUpdateReloadListLinks(CCmdUI* pCmdUI) {
    const std::vector<CModelObject*> links = SelectedListLinks();
    BOOL bEnable = (m_nTreeMode == 1 || m_pModelDocument != nullptr) && !links.empty();
    // A design is not reloaded from its own file.
    for (size_t i = 0; bEnable && m_pModelDocument == nullptr && i < links.size(); ++i) {
        CNamedList* pList = AsLink(links[i]);
        bEnable =
            !IsSameFile(ResolvedSource(pList, pList->GetSourceDocument()), pList->GetOwner()->GetPathName());
    }
    pCmdUI->Enable(bEnable);
}

void CDesignDoc::RefreshLibraryLines() {
    // The lines still name the copies the change retired.
    for (int i = 0; i < GetCount(); ++i)
        if (CTreeNode* pLine = GetNode(i); pLine->IsLibraryRoot() && pLine->GetFirstChild() != nullptr)
            RefreshLibraryRoot(pLine, i, TRUE);
}
