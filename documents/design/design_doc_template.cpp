#include "documents/design/design_doc_template.h"

#include "dbcore/document/alt_format_document.h"
#include "dbcore/document/model_document.h"
#include "dbcore/model_engine.h"
#include "documents/design/design_doc.h"
#include "exchange/file_type.h"
#include "foundation/app_exception.h"
#include "foundation/path_name.h"
#include "foundation/save_as_dialog.h"
#include "platform/afx/core/afx_res.h"
#include "platform/afx/core/win_app.h"
#include "platform/afx/frames/frame_wnd.h"
#include "platform/afx/views/view.h"

IMPLEMENT_DYNAMIC(CDesignDocTemplate, CPaletteDocTemplate)

namespace {

constexpr UINT kFirstFamily = 4008;
constexpr UINT kSecondFamily = 4010;
constexpr UINT kHeldByAnother = 0xE808;
constexpr UINT kAllFilesName = 0xF002;

// The two variants of each family in the order of the save dialog's filter indexes 2 and 3.
struct CVariantFilter {
    const char* pszName;
    const char* pszExtension;
};
constexpr CVariantFilter kFirstFamilyVariants[] = {{"Exchange record files (*.wdx)", ".wdx"},
                                                   {"Packed exchange files (*.wdz)", ".wdz"}};
constexpr CVariantFilter kSecondFamilyVariants[] = {{"Library archives (*.wla)", ".wla"},
                                                    {"Libraries, 16-bit (*.wl16)", ".wl16"}};

// The filter extension of a template's document strings resource: its fifth line.
CString FilterExtensionOf(UINT nIDResource) {
    CString strings;
    strings.LoadString(nIDResource);
    for (int i = 0; i < CDocTemplate::filterExt; ++i) {
        const int nBreak = strings.Find('\n');
        if (nBreak < 0)
            return CString();
        strings = strings.Mid(nBreak + 1);
    }
    const int nEnd = strings.Find('\n');
    return nEnd < 0 ? strings : strings.Left(nEnd);
}

// The canonical key of a path: resolved, absolute, letter case kept.
CString KeyOf(LPCSTR lpszPath) {
    CString key;
    NormalizeDocumentPath(lpszPath, key);
    return key;
}

CString ModelDocumentName(CDesignDoc* pDocument) {
    CModelDocument* pModel = pDocument->GetModelDoc();
    if (pModel == nullptr)
        pModel = pDocument->GetAltDocument();
    if (pModel == nullptr)
        ThrowAppError();
    return pModel->GetPathName();
}

} // namespace

CDesignDocTemplate::CDesignDocTemplate(UINT nIDResource, CRuntimeClass* pFrameClass,
                                       CRuntimeClass* pViewClass)
    : CPaletteDocTemplate(nIDResource, RUNTIME_CLASS(CDesignDoc), pFrameClass, pViewClass, TRUE) {}

CDocument* CDesignDocTemplate::FindDocumentOf(LPCSTR lpszPathName) {
    const CString key = KeyOf(lpszPathName);
    POSITION position = GetFirstDocPosition();
    while (position != nullptr) {
        CDocument* pDocument = GetNextDoc(position);
        if (!pDocument->GetPathName().IsEmpty() && KeyOf(pDocument->GetPathName()) == key)
            return pDocument;
    }
    return nullptr;
}

CDocTemplate::Confidence CDesignDocTemplate::MatchDocType(LPCSTR lpszPathName, CDocument*& rpDocMatch) {
    rpDocMatch = FindDocumentOf(lpszPathName);
    if (rpDocMatch != nullptr)
        return yesAlreadyOpen;
    const int nType = OpenCompoundStream(lpszPathName);
    // A file that is no design at all (or not there) is still the projects' to try, so that its
    // failure names the file and the reason; a template that knows the file goes first.
    if (nType == kDesignTypeUnknown || nType == kDesignTypeUnreadable)
        return maybeAttemptForeign;
    UINT nFamily = 0;
    if (nType >= kDesignTypeAltVariant0 && nType <= kDesignTypeAlt)
        nFamily = kFirstFamily;
    else if (nType >= kDesignTypeModelVariant6 && nType <= kDesignTypeModel)
        nFamily = kSecondFamily;
    if (nFamily == 0)
        return noAttempt;
    CString extension;
    GetDocString(extension, filterExt);
    return extension.CompareNoCase(FilterExtensionOf(nFamily)) == 0 ? yesAttemptNative : noAttempt;
}

CDocument* CDesignDocTemplate::OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible) {
    if (lpszPathName == nullptr || *lpszPathName == '\0')
        return CPaletteDocTemplate::OpenDocumentFile(nullptr, bMakeVisible);
    const CString key = KeyOf(lpszPathName);
    POSITION templates = nullptr;
    for (CDesignDocTemplate* pTemplate = FindFirstDesignTemplate(templates); pTemplate != nullptr;
         pTemplate = FindNextDesignTemplate(templates)) {
        POSITION position = pTemplate->GetFirstDocPosition();
        while (position != nullptr) {
            auto* pDocument = dynamic_cast<CDesignDoc*>(pTemplate->GetNextDoc(position));
            if (pDocument == nullptr)
                continue;
            const CString modelName = ModelDocumentName(pDocument);
            const CString& pathName = pDocument->GetPathName();
            const BOOL bMatch = pathName.IsEmpty()
                                    ? KeyOf(pDocument->GetOpenedPath()) == key || KeyOf(modelName) == key
                                    : KeyOf(pathName) == key;
            if (!bMatch)
                continue;
            POSITION views = pDocument->GetFirstViewPosition();
            while (views != nullptr)
                if (CFrameWnd* pFrame = pDocument->GetNextView(views)->GetParentFrame())
                    pFrame->ActivateFrame(-1);
            return pDocument;
        }
    }
    return CPaletteDocTemplate::OpenDocumentFile(lpszPathName, bMakeVisible);
}

void CDesignDocTemplate::RemoveDocument(CDocument* pDocument) {
    POSITION position = GetFirstDocPosition();
    while (position != nullptr) {
        if (GetNextDoc(position) == pDocument) {
            CPaletteDocTemplate::RemoveDocument(pDocument);
            return;
        }
    }
    CDocTemplate::RemoveDocument(pDocument);
}

CDesignDocTemplate* CDesignDocTemplate::FindFirstDesignTemplate(POSITION& rPosition) {
    CWinApp* pApp = AfxGetApp();
    rPosition = pApp != nullptr ? pApp->GetFirstDocTemplatePosition() : nullptr;
    return FindNextDesignTemplate(rPosition);
}

CDesignDocTemplate* CDesignDocTemplate::FindNextDesignTemplate(POSITION& rPosition) {
    CWinApp* pApp = AfxGetApp();
    while (pApp != nullptr && rPosition != nullptr)
        if (auto* pTemplate = dynamic_cast<CDesignDocTemplate*>(pApp->GetNextDocTemplate(rPosition)))
            return pTemplate;
    return nullptr;
}

// ---- The file prompt ------------------------------------------------------------------------

namespace {

// One entry; its filter index is the count after it.
void AppendEntry(CString& rFilter, DWORD& rCount, const CString& name, const CString& pattern) {
    rFilter += name + "|" + pattern + "|";
    ++rCount;
}

// The template's own entry and, for a project template, the variants of its family.
void AppendTemplateFilter(CString& rFilter, DWORD& rCount, CDocTemplate* pTemplate, CString* pDefaultExt,
                          DWORD* pFilterIndex) {
    CString extension, name;
    if (!pTemplate->GetDocString(extension, CDocTemplate::filterExt) || extension.IsEmpty() ||
        !pTemplate->GetDocString(name, CDocTemplate::filterName) || name.IsEmpty())
        return;
    if (pDefaultExt != nullptr) {
        *pDefaultExt = extension.Mid(extension[0] == '.' ? 1 : 0);
        if (pFilterIndex != nullptr)
            *pFilterIndex = rCount + 1;
    }
    AppendEntry(rFilter, rCount, name, "*" + extension);
    const CVariantFilter* pVariants = nullptr;
    if (extension.CompareNoCase(FilterExtensionOf(kFirstFamily)) == 0)
        pVariants = kFirstFamilyVariants;
    else if (extension.CompareNoCase(FilterExtensionOf(kSecondFamily)) == 0)
        pVariants = kSecondFamilyVariants;
    if (pVariants != nullptr)
        for (int i = 0; i < 2; ++i)
            AppendEntry(rFilter, rCount, pVariants[i].pszName, CString("*") + pVariants[i].pszExtension);
}

} // namespace

BOOL CDesignDoc::PromptFileName(CString& rFileName, UINT nIDTitle, DWORD dwFlags, BOOL bOpen,
                                CDocTemplate* pTemplate, BOOL bFirstFamily, int* pType) {
    CString filter, defaultExt;
    DWORD nCount = 0;
    DWORD nFilterIndex = 1;
    if (pTemplate != nullptr) {
        AppendTemplateFilter(filter, nCount, pTemplate, &defaultExt, &nFilterIndex);
    } else if (CWinApp* pApp = AfxGetApp()) {
        POSITION position = pApp->GetFirstDocTemplatePosition();
        while (position != nullptr)
            AppendTemplateFilter(filter, nCount, pApp->GetNextDocTemplate(position), nullptr, nullptr);
    }
    if (bOpen) {
        CString allFiles;
        allFiles.LoadString(kAllFilesName);
        AppendEntry(filter, nCount, allFiles, "*");
    }
    const CPathName given(rFileName);
    CSaveAsDialog dialog(bOpen, defaultExt.IsEmpty() ? nullptr : static_cast<LPCSTR>(defaultExt),
                         given.GetFileName(), OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | dwFlags, filter,
                         AfxGetMainWnd());
    CString title;
    title.LoadString(nIDTitle);
    dialog.m_ofn.lpstrTitle = title;
    dialog.m_ofn.nFilterIndex = nFilterIndex;
    const CPathName opened(m_strOpenedPath);
    const CString folder = opened.m_strDrive + opened.m_strDirectory;
    if (!folder.IsEmpty())
        dialog.m_ofn.lpstrInitialDir = folder;
    if (dialog.DoModal() != IDOK)
        return FALSE;
    rFileName = dialog.GetPathName();
    if (pType != nullptr) {
        *pType = kDesignTypeUnknown;
        if (!bOpen) {
            static constexpr int kFirst[] = {kDesignTypeAlt, kDesignTypeAltVariant1, kDesignTypeAltVariant0};
            static constexpr int kSecond[] = {kDesignTypeModel, kDesignTypeModelVariant7,
                                              kDesignTypeModelVariant6};
            const DWORD nIndex = dialog.m_ofn.nFilterIndex;
            if (nIndex < 1 || nIndex > 3)
                return FALSE;
            *pType = (bFirstFamily ? kFirst : kSecond)[nIndex - 1];
        }
    }
    if (!bOpen) {
        // Another open document that has the file makes the name unusable.
        CDocument* pHolder = FindOpenDocument(rFileName);
        if (pHolder != nullptr && pHolder != this) {
            CString text;
            AfxFormatString1(text, kHeldByAnother, rFileName);
            AfxMessageBox(text, MB_OK);
            return FALSE;
        }
    }
    return TRUE;
}
