#include "app/palette_doc_template.h"

#include "app/doc_base.h"
#include "foundation/named_collection.h"
#include "foundation/path_name.h"
#include "params/items/enum_prop_item.h"
#include "platform/afx/core/win_app.h"
#include "platform/afx/documents/document.h"
#include "platform/afx/frames/frame_wnd.h"
#include "platform/afx/views/view.h"
#include "platform/afx/windows/wnd.h"
#include "platform/win/kernel/path.h"
#include "platform/win/menus/menu.h"

IMPLEMENT_DYNAMIC(CPaletteDocTemplate, CMultiDocTemplate)
IMPLEMENT_DYNAMIC(CPaletteDocTemplateEx, CPaletteDocTemplate)
IMPLEMENT_DYNAMIC(CLogDocTemplate, CPaletteDocTemplateEx)
IMPLEMENT_DYNAMIC(CRecordDocTemplate, CPaletteDocTemplate)

// ---- CPaletteDocTemplate ----------------------------------------------------------------

CPaletteDocTemplate::CPaletteDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass,
                                         CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass,
                                         BOOL bAddToRecent)
    : CMultiDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass), m_bAddToRecent(bAddToRecent) {
    // The frames of these documents load a menu of their own; the accelerators stay.
    if (m_hMenuShared) {
        ::DestroyMenu(m_hMenuShared);
        m_hMenuShared = nullptr;
    }
}

CPaletteDocTemplate::~CPaletteDocTemplate() {
    if (m_pSettings)
        StoreSettings();
    m_pSettings.reset();
    if (m_pPaletteBar && m_pPaletteBar->m_hWnd)
        m_pPaletteBar->DestroyWindow();
    m_pPaletteBar.reset();
}

void CPaletteDocTemplate::OnSettingsChanged(CView* pSender, LPARAM lHint, CObject* pHint) {
    POSITION pos = GetFirstDocPosition();
    while (pos)
        GetNextDoc(pos)->UpdateAllViews(pSender, lHint, pHint);
}

void CPaletteDocTemplate::CreateSettings() {
    CString name;
    GetDocString(name, fileNewName);
    m_pSettings = std::make_unique<CNamedCollection>(name);
}

void CPaletteDocTemplate::FillSettings() {
    if (!m_pSettings)
        return;
    CString name;
    name.LoadString(kPaletteShownItem);
    m_pSettings->AddItem(new CBoolPropItem(name, 1, kPaletteShownItem), FALSE);
}

void CPaletteDocTemplate::StoreSettings() {
    if (m_pSettings)
        m_pSettings->NotifyAllAttach(FALSE);
}

void CPaletteDocTemplate::LoadSettings() {
    if (m_pSettings)
        m_pSettings->NotifyAllDetach();
}

void CPaletteDocTemplate::SetPaletteBar(CWnd* pBar) {
    if (m_pPaletteBar.get() == pBar)
        return;
    m_pPaletteBar.reset(pBar);
}

CWnd* CPaletteDocTemplate::GetPaletteBar() {
    if (!m_pPaletteBar)
        if (CWnd* pBar = CreatePaletteBar())
            SetPaletteBar(pBar);
    return m_pPaletteBar.get();
}

CDocTemplate::Confidence CPaletteDocTemplate::MatchDocType(LPCSTR lpszPathName, CDocument*& rpDocMatch) {
    CString key;
    NormalizePath(key, lpszPathName);
    POSITION pos = GetFirstDocPosition();
    while (pos) {
        CDocument* pDoc = GetNextDoc(pos);
        CString docKey;
        if (NormalizePath(docKey, pDoc->GetPathName()) && docKey == key) {
            rpDocMatch = pDoc;
            return yesAlreadyOpen;
        }
    }
    return CMultiDocTemplate::MatchDocType(lpszPathName, rpDocMatch);
}

CDocument* CPaletteDocTemplate::FindDocumentOf(LPCSTR lpszPathName) {
    CDocument* pMatch = nullptr;
    return MatchDocType(lpszPathName, pMatch) == yesAlreadyOpen ? pMatch : nullptr;
}

namespace {

CBoolPropItem* PaletteItem(const CNamedCollection* pSettings) {
    return pSettings ? dynamic_cast<CBoolPropItem*>(pSettings->LookupById(kPaletteShownItem)) : nullptr;
}

} // namespace

BOOL CPaletteDocTemplate::IsPaletteEnabled() const {
    const CBoolPropItem* pItem = PaletteItem(m_pSettings.get());
    return pItem ? pItem->GetValue() != 0 : TRUE;
}

void CPaletteDocTemplate::SetPaletteSetting(BOOL bOn) {
    if (CBoolPropItem* pItem = PaletteItem(m_pSettings.get()))
        pItem->SetValue(bOn ? 1 : 0);
}

void CPaletteDocTemplate::ShowPaletteBar(BOOL bSet, CDocument* pDoc) {
    if (bSet)
        SetPaletteSetting(TRUE);
    if (!IsPaletteEnabled())
        return;
    CWnd* pBar = GetPaletteBar();
    if (!pBar)
        return;
    SetExtraObject(pDoc);
    pBar->ShowWindow(SW_SHOWNOACTIVATE);
}

void CPaletteDocTemplate::HidePaletteBar(BOOL bClear) {
    if (CWnd* pBar = GetPaletteBar()) {
        pBar->ShowWindow(SW_HIDE);
        SetExtraObject(nullptr);
    }
    if (bClear)
        SetPaletteSetting(FALSE);
}

BOOL CPaletteDocTemplate::IsPaletteVisible() {
    CWnd* pBar = GetPaletteBar();
    return pBar && pBar->m_hWnd && pBar->IsWindowVisible();
}

CDocument* CPaletteDocTemplate::OpenDocumentFile(LPCSTR lpszPathName, BOOL bMakeVisible) {
    return OpenDocument(CDocOpenRequest(lpszPathName), bMakeVisible);
}

CDocument* CPaletteDocTemplate::OpenDocument(const CDocOpenRequest& request, BOOL bMakeVisible) {
    CDocument* pDocument = nullptr;
    CFrameWnd* pFrame = CreateDocumentAndFrame(pDocument);
    if (!pFrame)
        return nullptr;
    if (!request.IsNew()) {
        CWaitCursor wait;
        auto* pDocBase = dynamic_cast<CDocBase*>(pDocument);
        const BOOL bOpened = pDocBase            ? pDocBase->OnOpenRequest(request)
                             : request.HasPath() ? pDocument->OnOpenDocument(request.GetPath())
                                                 : FALSE;
        if (!bOpened) {
            pFrame->DestroyWindow();
            return nullptr;
        }
        const CString path = pDocument->GetPathName();
        if (!path.IsEmpty())
            pDocument->SetPathName(path);
    } else {
        CString title;
        if (!GetDocString(title, docName) || title.IsEmpty()) {
            title.LoadString(AFX_IDS_UNTITLED);
        } else {
            CString number;
            number.Format("%u", m_nUntitledCount + 1);
            title += number;
        }
        pDocument->SetTitle(title);
        if (bMakeVisible && !pDocument->OnNewDocument()) {
            pFrame->DestroyWindow();
            return nullptr;
        }
        ++m_nUntitledCount;
    }
    InitialUpdateFrame(pFrame, pDocument, bMakeVisible);
    return pDocument;
}

// ---- CPaletteDocTemplateEx --------------------------------------------------------------

CPaletteDocTemplateEx::CPaletteDocTemplateEx(UINT nIDResource, CRuntimeClass* pDocClass,
                                             CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass,
                                             BOOL bAddToRecent, BOOL bProgramName)
    : CPaletteDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass, bAddToRecent),
      m_bProgramName(bProgramName) {}

CDocument* CPaletteDocTemplateEx::CreateDocument() {
    CDocument* pDocument = CreateNewDocument();
    if (!pDocument)
        return nullptr;
    pDocument->m_bAutoDelete = m_bAddToRecent;
    if (!pDocument->OnNewDocument())
        return pDocument;
    CString title = pDocument->GetTitle();
    if (title.IsEmpty()) {
        GetDefaultPath(title);
        CString ext;
        GetDocString(ext, filterExt);
        title += ext;
    }
    CString path;
    NormalizePath(path, title);
    pDocument->SetTitle(CPathName(path).GetFileName());
    return pDocument;
}

void CPaletteDocTemplateEx::GetDefaultPath(CString& rPath) {
    if (m_bProgramName) {
        CWinApp* pApp = AfxGetApp();
        rPath = pApp && pApp->m_pszExeName ? pApp->m_pszExeName : "";
        return;
    }
    if (!GetDocString(rPath, docName) || rPath.IsEmpty())
        rPath.LoadString(AFX_IDS_UNTITLED);
}

CDocument* CPaletteDocTemplateEx::ShowDocument(DWORD) {
    CDocument* pDocument = GetFirstDocument(this);
    if (!pDocument)
        pDocument = CreateDocument();
    if (!pDocument)
        return nullptr;
    POSITION pos = pDocument->GetFirstViewPosition();
    if (CView* pView = pos ? pDocument->GetNextView(pos) : nullptr) {
        CFrameWnd* pFrame = pView->GetParentFrame();
        if (pFrame) {
            pFrame->ActivateFrame(-1);
            CWnd* pMain = AfxGetApp() ? AfxGetApp()->m_pMainWnd : nullptr;
            if (pMain && pMain != pFrame)
                if (auto* pMainFrame = dynamic_cast<CFrameWnd*>(pMain))
                    pMainFrame->ActivateFrame(-1);
        }
        return pDocument;
    }
    if (CFrameWnd* pFrame = CreateNewFrame(pDocument, nullptr))
        InitialUpdateFrame(pFrame, pDocument, TRUE);
    return pDocument;
}

CDocTemplate::Confidence CPaletteDocTemplateEx::MatchDocType(LPCSTR lpszPathName, CDocument*& rpDocMatch) {
    Confidence match = CPaletteDocTemplate::MatchDocType(lpszPathName, rpDocMatch);
    return match < yesAttemptNative ? noAttempt : match;
}

// ---- CLogDocTemplate --------------------------------------------------------------------

CDocument* CLogDocTemplate::CreateDocument() {
    CDocument* pDocument = CPaletteDocTemplateEx::CreateDocument();
    if (pDocument)
        pDocument->m_bAutoDelete = FALSE;
    return pDocument;
}

// ---- CRecordDocTemplate -----------------------------------------------------------------

CDocTemplate::Confidence CRecordDocTemplate::MatchDocType(LPCSTR, CDocument*& rpDocMatch) {
    rpDocMatch = nullptr;
    return noAttempt;
}

// ---- Lookups ----------------------------------------------------------------------------

namespace {

template <class Match>
CPaletteDocTemplate* FindTemplate(Match match) {
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return nullptr;
    POSITION pos = pApp->GetFirstDocTemplatePosition();
    while (pos) {
        auto* pTemplate = dynamic_cast<CPaletteDocTemplate*>(pApp->GetNextDocTemplate(pos));
        if (pTemplate && match(*pTemplate))
            return pTemplate;
    }
    return nullptr;
}

} // namespace

CPaletteDocTemplate* LookupTemplateById(UINT nIDResource) {
    return FindTemplate([&](const CPaletteDocTemplate& t) { return t.m_nIDResource == nIDResource; });
}

CPaletteDocTemplate* LookupTemplateByDocClass(CRuntimeClass* pDocClass) {
    return FindTemplate([&](const CPaletteDocTemplate& t) { return t.m_pDocClass == pDocClass; });
}

CDocument* FindOpenDocument(LPCSTR lpszPath) {
    CWinApp* pApp = AfxGetApp();
    if (!pApp || !lpszPath || !*lpszPath)
        return nullptr;
    CString key;
    NormalizePath(key, lpszPath);
    POSITION pos = pApp->GetFirstDocTemplatePosition();
    while (pos) {
        CDocTemplate* pTemplate = pApp->GetNextDocTemplate(pos);
        CDocument* pMatch = nullptr;
        if (auto* pPalette = dynamic_cast<CPaletteDocTemplate*>(pTemplate))
            pMatch = pPalette->FindDocumentOf(key);
        else if (pTemplate->MatchDocType(key, pMatch) != CDocTemplate::yesAlreadyOpen)
            pMatch = nullptr;
        if (pMatch != nullptr)
            return pMatch;
    }
    return nullptr;
}

CDocument* GetFirstDocument(CDocTemplate* pTemplate) {
    if (!pTemplate)
        return nullptr;
    POSITION pos = pTemplate->GetFirstDocPosition();
    return pos ? pTemplate->GetNextDoc(pos) : nullptr;
}

BOOL NormalizePath(CString& rResult, LPCSTR lpszPath) {
    if (!lpszPath || !*lpszPath) {
        rResult = lpszPath ? lpszPath : "";
        return FALSE;
    }
    rResult = WdFullPath(lpszPath).c_str();
    return TRUE;
}
