// The main frame's project operations: new projects of either type, the open of a design item
// (a sheet inside a design file) by path and names, and the placement references of message
// 0x402.
#include "app/main_frame.h"

#include "app/design_app.h"
#include "app/palette_doc_template.h"
#include "dbcore/document/alt_format_document.h"
#include "dbcore/model_engine.h"
#include "dialogs/entry_dialogs.h"
#include "dialogs/new_elements.h"
#include "documents/design/design_doc.h"
#include "documents/sheet/sheet_doc.h"
#include "documents/sheet/sheet_doc_base.h"
#include "elements/pages/drawing_page.h"
#include "foundation/app_exception.h"
#include "foundation/error_report.h"
#include "foundation/path_name.h"
#include "platform/afx/core/win_app.h"
#include "platform/afx/documents/document.h"
#include "platform/afx/frames/frame_wnd.h"
#include "platform/afx/views/view.h"
#include "storage/stored_item_container.h"

#include <filesystem>
#include <system_error>
#include <unordered_set>

namespace {

constexpr UINT kFirstProjectTemplate = 4008;
constexpr UINT kSecondProjectTemplate = 4010;
constexpr UINT kSecondTypeExtension = 4709;
constexpr UINT kOpenItemFailed = 6516;
constexpr UINT kNewItemFailed = 6610;
constexpr UINT kProposedItemName = 3366;
constexpr UINT kNewItemPrompt = 6400;

// The references posted and not yet handled: message 0x402 takes no other lParam. Those still
// queued when the program ends, its main window gone first, go with the set.
std::unordered_set<CPlacementReference*>& PostedReferences() {
    struct CPosted {
        std::unordered_set<CPlacementReference*> references;
        ~CPosted() {
            for (CPlacementReference* pReference : references)
                delete pReference;
        }
    };
    static CPosted s_posted;
    return s_posted.references;
}

// The project template of a path: 4010 for the second type's extension (any letter case).
UINT ProjectTemplateOf(LPCSTR lpszPath) {
    CString extension = CPathName(lpszPath).m_strExtension;
    if (!extension.IsEmpty() && extension[0] == '.')
        extension = extension.Mid(1);
    CString second;
    second.LoadString(kSecondTypeExtension);
    return !second.IsEmpty() && extension.CompareNoCase(second) == 0 ? kSecondProjectTemplate
                                                                     : kFirstProjectTemplate;
}

CModelDocument* ModelDocumentOf(CDesignDoc* pProject) {
    if (pProject->GetModelDoc() != nullptr)
        return pProject->GetModelDoc();
    if (pProject->GetAltDocument() != nullptr)
        return pProject->GetAltDocument();
    ThrowAppError();
}

void ActivateFirstFrame(CDocument* pDocument) {
    POSITION position = pDocument->GetFirstViewPosition();
    CView* pView = position != nullptr ? pDocument->GetNextView(position) : nullptr;
    CFrameWnd* pFrame = pView != nullptr ? pView->GetParentFrame() : nullptr;
    if (pFrame == nullptr)
        return;
    if (pFrame->IsIconic())
        pFrame->ShowWindow(SW_SHOWNORMAL);
    else
        pFrame->ActivateFrame(-1);
}

BOOL FileExists(LPCSTR lpszPath) {
    std::error_code error;
    return std::filesystem::exists(std::filesystem::path(lpszPath), error) || error;
}

// The sheet's open for the sheet documents' open of an unresolved definition: never creates.
BOOL OpenItemForSheets(LPCSTR lpszPath, LPCSTR lpszContainer, LPCSTR lpszItem) {
    auto* pFrame = dynamic_cast<CMainFrameEx*>(AfxGetMainWnd());
    return pFrame != nullptr &&
           pFrame->OpenDesignItem(lpszPath, lpszContainer, lpszItem, FALSE, nullptr) != nullptr;
}

struct CInstallItemOpen {
    CInstallItemOpen() { g_pfnOpenDesignItem = &OpenItemForSheets; }
} s_installItemOpen;

} // namespace

// ---- New projects ---------------------------------------------------------------------------

void CMainFrameEx::OnNewDesign() {
    m_nNewDocFormat = 0;
    if (CPaletteDocTemplate* pTemplate = LookupTemplateById(kFirstProjectTemplate))
        pTemplate->OpenDocumentFile(nullptr, TRUE);
}

void CMainFrameEx::OnNewDesignSecondType() {
    m_nNewDocFormat = 1;
    if (CPaletteDocTemplate* pTemplate = LookupTemplateById(kSecondProjectTemplate))
        pTemplate->OpenDocumentFile(nullptr, TRUE);
}

// ---- Design items ---------------------------------------------------------------------------

CDocument* CMainFrameEx::OpenDesignItem(LPCSTR lpszPath, LPCSTR lpszContainer, LPCSTR lpszItem, BOOL bCreate,
                                        CModelObject* pExtra) {
    CWaitCursor wait;
    try {
        CPaletteDocTemplate* pTemplate = LookupTemplateById(ProjectTemplateOf(lpszPath));
        if (pTemplate == nullptr)
            return nullptr;
        const CString containerName = lpszContainer != nullptr ? lpszContainer : "";
        CString itemName = lpszItem != nullptr ? lpszItem : "";
        // An item name asked for when none is given; FALSE on Cancel.
        const auto askName = [&] {
            if (!itemName.IsEmpty())
                return TRUE;
            CString format, proposed, prompt;
            format.LoadString(kProposedItemName);
            proposed.Format(format, 1);
            AfxFormatString1(prompt, kNewItemPrompt, containerName);
            CNameEntryDlg dialog(proposed, prompt, this);
            if (dialog.DoModal() != IDOK)
                return FALSE;
            itemName = dialog.m_strText;
            return TRUE;
        };
        // A design to be made where no file is: nothing to open (and no failure to report) first.
        const BOOL bMissing = !FileExists(lpszPath);
        auto* pProject = bCreate && bMissing
                             ? nullptr
                             : dynamic_cast<CDesignDoc*>(pTemplate->OpenDocumentFile(lpszPath, TRUE));
        if (pProject == nullptr && bCreate) {
            // A file that is there but did not open is never written over.
            if (!bMissing) {
                ShowErrorId(kOpenItemFailed, TRUE, nullptr);
                return nullptr;
            }
            if (!askName())
                return nullptr;
            CDesignApp* pApp = GetDesignApp();
            CModelEngine* pEngine = pApp != nullptr ? pApp->GetEngine() : nullptr;
            CDesignDoc::CNewDesign design =
                CDesignDoc::CreateNewDesign(pEngine, lpszPath, containerName, itemName);
            if (design.pDocument == nullptr)
                return nullptr;
            pEngine->MarkAllChanged(design.pDocument);
            const CStatus status = pEngine->SaveAltFormatDocument(design.pDocument);
            pEngine->CloseAltDocument(design.pDocument);
            if (status.IsFailure())
                ThrowStatusException(status);
            pProject = dynamic_cast<CDesignDoc*>(pTemplate->OpenDocumentFile(lpszPath, TRUE));
        }
        if (pProject == nullptr)
            return nullptr;
        CModelDocument* pModel = ModelDocumentOf(pProject);
        CStatus status;
        auto* pContainer =
            dynamic_cast<CStoredItemContainer*>(pModel->LoadItemContainer(containerName, status));
        if (bCreate && (pContainer == nullptr || pContainer->GetPageCount() == 0) && !askName())
            return nullptr;
        if (pContainer == nullptr && bCreate) {
            CString name = containerName;
            pContainer = dynamic_cast<CStoredItemContainer*>(pModel->CreateItemContainer(status, name));
            if (pContainer == nullptr)
                ThrowStatusException(status);
            pProject->RebuildTree(FALSE);
        }
        if (pContainer == nullptr)
            return nullptr;
        if (pContainer->GetPageCount() == 0 && bCreate) {
            try {
                CreateChildWithDefaults(pContainer, itemName);
            } catch (CException* pException) {
                ReportCommandException(pException, kNewItemFailed);
                return nullptr;
            }
        }
        CDrawingPage* pItem =
            !itemName.IsEmpty() ? pContainer->FindItem(itemName, status) : pContainer->LoadItem(0, status);
        if (pItem == nullptr)
            return nullptr;
        CDocument* pSheet = pProject->OpenSheetDocument(pItem, pExtra);
        if (pSheet != nullptr)
            ActivateFirstFrame(pSheet);
        return pSheet;
    } catch (CException* pException) {
        ReportCommandException(pException, kOpenItemFailed);
        return nullptr;
    }
}

CDocument* CMainFrameEx::OpenContainerItem(CStoredItemContainer* pContainer, CDrawingPage* pItem) {
    CStatus status;
    CModelDocument* pDocument = pContainer != nullptr ? pContainer->GetOwnerDocument(status) : nullptr;
    if (pDocument == nullptr)
        return nullptr;
    const CString path = pDocument->GetPathName();
    CPaletteDocTemplate* pTemplate = LookupTemplateById(ProjectTemplateOf(path));
    if (pTemplate == nullptr)
        return nullptr;
    CDesignDoc* pProject = nullptr;
    POSITION position = pTemplate->GetFirstDocPosition();
    while (position != nullptr && pProject == nullptr) {
        auto* pOpen = dynamic_cast<CDesignDoc*>(pTemplate->GetNextDoc(position));
        if (pOpen != nullptr && ModelDocumentOf(pOpen) == pDocument)
            pProject = pOpen;
    }
    if (pProject == nullptr)
        pProject = dynamic_cast<CDesignDoc*>(pTemplate->OpenDocumentFile(path, TRUE));
    if (pProject == nullptr)
        return nullptr;
    if (pItem == nullptr) {
        pItem = pContainer->LoadItem(0, status);
        if (pItem == nullptr)
            ThrowStatusException(status);
    }
    CDocument* pSheet = pProject->OpenSheetDocument(pItem, nullptr);
    if (pSheet != nullptr)
        ActivateFirstFrame(pSheet);
    return pSheet;
}

CDocument* CMainFrameEx::OpenDesignTypeFromReference(CModelObject* pDrawing, CModelObject* pListItem) {
    CPaletteDocTemplate* pTemplate = LookupTemplateById(kSecondProjectTemplate);
    if (pTemplate == nullptr || pDrawing == nullptr || pListItem == nullptr)
        return nullptr;
    CStatus status;
    CModelDocument* pHolder = pDrawing->GetDocument(status);
    CDesignDoc* pProject = nullptr;
    POSITION position = pTemplate->GetFirstDocPosition();
    while (position != nullptr && pProject == nullptr) {
        auto* pOpen = dynamic_cast<CDesignDoc*>(pTemplate->GetNextDoc(position));
        if (pOpen != nullptr && pOpen->GetModelDoc() != nullptr && pOpen->GetModelDoc() == pHolder)
            pProject = pOpen;
    }
    if (pProject == nullptr) {
        CModelDocument* pFile = pListItem->GetDocument(status);
        if (pFile != nullptr)
            pTemplate->OpenDocumentFile(pFile->GetPathName(), TRUE);
        return nullptr;
    }
    CModelObject* pOwner = pListItem->GetOwnerObject(status);
    return pProject->OpenDesignTypeDocument(pOwner != nullptr ? pOwner : pListItem);
}

// ---- Placement references -------------------------------------------------------------------

void CMainFrameEx::PostPlacementReference(CWnd* pFrame, CPlacementReference* pReference) {
    if (pReference == nullptr)
        return;
    // The reference is ours from here: with no window to take it, it goes at once.
    if (pFrame == nullptr) {
        delete pReference;
        return;
    }
    PostedReferences().insert(pReference);
    if (!pFrame->PostMessage(kPlacementRefMessage, 0, reinterpret_cast<LPARAM>(pReference))) {
        PostedReferences().erase(pReference);
        delete pReference;
    }
}

BOOL CMainFrameEx::IsPostedReference(LPARAM lParam) {
    return PostedReferences().count(reinterpret_cast<CPlacementReference*>(lParam)) != 0;
}

LRESULT CMainFrameEx::OnPlacementReference(WPARAM, LPARAM lParam) {
    // Only a reference this process recorded as posted is used (and deleted); any other value,
    // from anywhere, is a number that names nothing.
    auto* pReference = reinterpret_cast<CPlacementReference*>(lParam);
    if (!IsPostedReference(lParam))
        return 0;
    PostedReferences().erase(pReference);
    std::unique_ptr<CPlacementReference> pOwned(pReference);
    OpenDesignTypeFromReference(pOwned->OpenRefDrawing(), pOwned->OpenRefListItem());
    return 0;
}
