// Saving a project: the native files of both families through the engine (which writes a new file
// beside the old one and renames it over), the foreign variants through the exchange layer.
#include "documents/design/design_doc.h"

#include "app/design_app.h"
#include "app/main_frame.h"
#include "dbcore/document/alt_format_document.h"
#include "dbcore/document/doc_enumerator.h"
#include "dbcore/document/name_registry.h"
#include "dbcore/model_engine.h"
#include "documents/sheet/sheet_doc.h"
#include "documents/tree/tree_node.h"
#include "foundation/app_exception.h"
#include "foundation/error_report.h"
#include "platform/afx/core/afx_res.h"
#include "platform/afx/core/win_app.h"
#include "platform/afx/documents/doc_template.h"
#include "storage/stored_item_container.h"

#include <filesystem>
#include <memory>
#include <system_error>

namespace {

constexpr UINT kSaveFailed = 6601;
constexpr UINT kEngineSaveFailed = 6605;
constexpr UINT kUnloadFailed = 6612;
constexpr UINT kVariantNotWritten = 6621;

// Characters that end a name proposed from the title.
constexpr char kNotInFileNames[] = " \\/:*?\"<>|.";
constexpr int kProposedNameLength = 8;

CModelEngine* Engine() {
    CDesignApp* pApp = GetDesignApp();
    CModelEngine* pEngine = pApp != nullptr ? pApp->GetEngine() : nullptr;
    return pEngine != nullptr ? pEngine : g_modelEngine;
}

bool PathExists(LPCSTR lpszPath) {
    std::error_code error;
    return lpszPath != nullptr && *lpszPath != '\0' && std::filesystem::exists(lpszPath, error);
}

// An open sheet's edits reach the file only once its page is committed to its container.
void CommitOpenSheets(const CObArray& sheets) {
    for (INT_PTR i = 0; i < sheets.GetSize(); ++i) {
        auto* pSheet = dynamic_cast<CSheetDoc*>(sheets.GetAt(i));
        if (pSheet == nullptr)
            continue;
        CStatus status;
        pSheet->CommitEdits(status);
        if (status.IsFailure())
            ThrowStatusException(status);
    }
}

// The foreign variants are written by the exchange layer, which has no writer for them yet: the
// save says so and writes nothing.
BOOL RefuseVariant(LPCSTR lpszPath) {
    CString text;
    AfxFormatString1(text, kVariantNotWritten, lpszPath != nullptr ? lpszPath : "");
    ShowError(text, TRUE, nullptr);
    return FALSE;
}

} // namespace

BOOL CDesignDoc::SaveModified() {
    // The symbol and drawing documents ask for their own edits; what they committed is the
    // design's.
    CStatus status;
    CModelDocument* pDocument = m_pModelDocument != nullptr ? m_pModelDocument : m_pAltDocument;
    BOOL bChanged = pDocument != nullptr && pDocument->HasUnsavedChanges(status);
    for (INT_PTR i = 0; i < m_sheetDocs.GetSize() && !bChanged; ++i) {
        auto* pSheet = dynamic_cast<CSheetDoc*>(m_sheetDocs.GetAt(i));
        bChanged = pSheet != nullptr && pSheet->IsModified();
    }
    if (bChanged)
        SetModifiedFlag(TRUE);
    return CDocBase2::SaveModified();
}

BOOL CDesignDoc::SaveDesign(LPCSTR lpszPathName, BOOL bReplace, int, int) {
    int nType = kDesignTypeUnknown;
    CString name = lpszPathName != nullptr ? lpszPathName : "";
    const BOOL bAsked = name.IsEmpty();
    if (bAsked) {
        name = GetPathName();
        if (bReplace && name.IsEmpty()) {
            CString title = GetTitle().Left(kProposedNameLength);
            const int nCut = title.FindOneOf(kNotInFileNames);
            if (nCut >= 0)
                title = title.Left(nCut);
            CString extension;
            if (CDocTemplate* pTemplate = GetDocTemplate();
                pTemplate != nullptr && pTemplate->GetDocString(extension, CDocTemplate::filterExt))
                title += extension;
            name = title;
        }
        if (!PromptFileName(name, bReplace ? AFX_IDS_SAVEFILE : AFX_IDS_SAVEFILECOPY,
                            OFN_HIDEREADONLY | OFN_PATHMUSTEXIST, FALSE, GetDocTemplate(),
                            m_pAltDocument != nullptr, &nType))
            return FALSE;
        switch (nType) {
        case kDesignTypeAltVariant0:
        case kDesignTypeAltVariant1:
        case kDesignTypeAlt:
        case kDesignTypeModelVariant6:
        case kDesignTypeModelVariant7:
        case kDesignTypeModel:
            break;
        default:
            return FALSE;
        }
    }
    // Only a file this attempt made may go when it fails: one that was there stays as it was.
    const bool bExisted = PathExists(name);
    CWaitCursor wait;
    if (!SaveToFile(name, nType)) {
        if (bAsked && !bExisted && PathExists(name)) {
            std::error_code error;
            std::filesystem::remove(static_cast<LPCSTR>(name), error);
        }
        return FALSE;
    }
    if (bReplace)
        SetPathName(name, TRUE);
    return TRUE;
}

BOOL CDesignDoc::SaveToFile(LPCSTR lpszPathName, int nType) {
    CWaitCursor wait;
    BOOL bSaved = FALSE;
    const BOOL bPath = lpszPathName != nullptr && *lpszPathName != '\0';
    try {
        CModelEngine* pEngine = Engine();
        CModelDocument* pDocument = GetDesignDocument();
        if (pEngine == nullptr)
            ThrowAppError();
        if (nType == kDesignTypeUnknown)
            nType = m_pAltDocument != nullptr ? kDesignTypeAlt : kDesignTypeModel;
        CStatus status;
        switch (nType) {
        case kDesignTypeAltVariant0:
        case kDesignTypeAltVariant1:
        case kDesignTypeModelVariant6:
        case kDesignTypeModelVariant7:
            return RefuseVariant(lpszPathName);
        case kDesignTypeAlt:
        case kDesignTypeModel: {
            // A first-family save needs the first-family document, and the other way round.
            if ((nType == kDesignTypeAlt) != (m_pAltDocument != nullptr))
                return FALSE;
            const bool bAlt = nType == kDesignTypeAlt;
            CommitOpenSheets(m_sheetDocs);
            if (!bPath) {
                if (bAlt)
                    pEngine->MarkAllChanged(pDocument);
                status = bAlt ? pEngine->SaveAltFormatDocument(pDocument) : pEngine->SaveDocument(pDocument);
            } else {
                CString target, own;
                NormalizeDocumentPath(lpszPathName, target);
                NormalizeDocumentPath(pDocument->GetPathName(), own);
                if (target == own) {
                    if (bAlt)
                        pEngine->MarkAllChanged(pDocument);
                    status =
                        bAlt ? pEngine->SaveAltFormatDocument(pDocument) : pEngine->SaveDocument(pDocument);
                    bSaved = bAlt;
                } else {
                    pEngine->MarkAllChanged(pDocument);
                    status = bAlt ? pEngine->SaveAltFormatDocumentAs(pDocument, lpszPathName, TRUE)
                                  : pEngine->SaveDocumentAs(pDocument, lpszPathName, TRUE);
                    bSaved = TRUE;
                }
            }
            if (status.IsFailure())
                ThrowStatusException(status);
            if (bAlt)
                UnloadUnusedElements();
            break;
        }
        default:
            return FALSE;
        }
    } catch (CException* pException) {
        CString name = lpszPathName != nullptr ? lpszPathName : "";
        if (!bPath && (m_pAltDocument != nullptr || m_pModelDocument != nullptr))
            name = GetDesignDocument()->GetPathName();
        CString textA, textB;
        AfxFormatString1(textA, kSaveFailed, name);
        AfxFormatString1(textB, kEngineSaveFailed, name);
        if (auto* pStatus = dynamic_cast<CStatusException*>(pException)) {
            pStatus->Report(textB, TRUE, nullptr);
        } else if (auto* pApp = dynamic_cast<CAppException*>(pException)) {
            pApp->Report(textA, TRUE, nullptr);
        } else {
            ShowError(textA, TRUE, nullptr);
            throw;
        }
        pException->Delete();
        return FALSE;
    }
    if (bPath) {
        if (auto* pFrame = dynamic_cast<CMainFrameEx*>(AfxGetMainWnd()))
            pFrame->GetStatusBar().SetPaneText(1, lpszPathName);
    }
    SetModifiedFlag(FALSE);
    for (INT_PTR i = 0; i < m_sheetDocs.GetSize(); ++i)
        static_cast<CDocument*>(m_sheetDocs.GetAt(i))->SetModifiedFlag(FALSE);
    if (bSaved)
        AfterDesignChange(16, nullptr);
    return TRUE;
}

void CDesignDoc::UnloadUnusedElements() {
    if (m_nTreeMode == 2 || IsDesignModified())
        return;
    CStatus status;
    if (m_pAltDocument != nullptr)
        m_pAltDocument->Unload(status);
    try {
        std::unique_ptr<CTypedEnumeratorB> pContainers(NewTypedEnumeratorB(3));
        while (CModelObject* pObject = pContainers->Next()) {
            auto* pContainer = dynamic_cast<CStoredItemContainer*>(pObject);
            if (pContainer == nullptr)
                continue;
            const CNameRegistry* pRegistry = pContainer->GetNameRegistry();
            POSITION position = pRegistry->GetStartPosition();
            for (;;) {
                const CString* pName = pContainer->NextItemName(position, status);
                if (pName == nullptr || pName->IsEmpty())
                    break;
                CStatus found;
                const CNameRegistryEntry* pEntry = pRegistry->Find(*pName, found);
                if (pEntry == nullptr || pEntry->object == nullptr)
                    continue;
                CModelObject* pItem = pContainer->FindItem(*pName, status);
                if (pItem == nullptr)
                    ThrowStatusException(status);
                if (!IsObjectInUse(pItem) && !ReleaseElement(pItem))
                    return;
            }
        }
    } catch (CException* pException) {
        if (auto* pApp = dynamic_cast<CAppException*>(pException))
            pApp->ReportId(kUnloadFailed, TRUE, nullptr);
        else
            ShowErrorId(kUnloadFailed, TRUE, nullptr);
        pException->Delete();
    }
}
