/*
 * Carries the application from start-up to exit. The command line first settles which profile is
 * in force; start-up then loads settings from it, registers the templates, loads the main frame
 * and shows a timed splash, and exit stores the settings again. In between, the code prompts for
 * files, opens them and keeps one confirmed text as a single step for Undo, Redo and Repeat, whose
 * menu texts are rewritten to describe it. Names go to other programs as global atoms, and their
 * state sits in file statics that the constructor and destructor reset.
 */
#include "app/app_base.h"

#include "app/bar_base.h"
#include "app/palette_doc_template.h"
#include "dialogs/splash_dialog.h"
#include "foundation/error_report.h"
#include "foundation/named_collection.h"
#include "foundation/object_set.h"
#include "foundation/path_name.h"
#include "foundation/save_as_dialog.h"
#include "graphics/cache/gdi_cache.h"
#include "graphics/text/text_item.h"
#include "params/sets/settings_param_set.h"
#include "platform/afx/core/cmd_ui.h"
#include "platform/afx/documents/document.h"
#include "platform/afx/frames/frame_wnd.h"
#include "platform/afx/windows/wnd_message_map.h"
#include "platform/win/kernel/atom.h"
#include "platform/win/kernel/module.h"
#include "platform/win/kernel/path.h"
#include "platform/win/kernel/text.h"
#include "platform/win/kernel/version.h"
#include "platform/win/menus/menu.h"
#include "platform/win/profile/profile.h"
#include "platform/win/user/drop_files.h"
#include "platform/win/user/message_queue.h"
#include "resources/editor_ids.h"

#include <sys/stat.h>

#include <ctime>
#include <string>
#include <vector>

IMPLEMENT_DYNAMIC(CAppBase, CWinApp)

DWORD g_systemVersion = 0;

namespace {

// How long the splash shows at start-up.
constexpr UINT kSplashMilliseconds = 2000;

// The name-broadcast message and the atom of the last name sent.
UINT s_nBroadcastMessage = 0;
ATOM s_nLastAtom = 0;

// RegisterWindowMessage returns the same number to every program that registers the same string,
// so this text is a contract with the receivers and must not change on one side only.
constexpr char kBroadcastMessageName[] = "Wiredraw.NameBroadcast";
// The profile switch and its argument.
constexpr const char* kProfileSwitches[] = {"-profile", "/profile"};
// Only blanks and tabs separate tokens; quotation marks stay in a token as ordinary characters.
constexpr char kTokenDelimiters[] = " \t";

// The whole token has to match, so "-Profile" counts but "-profile=work" does not.
BOOL IsProfileSwitch(const std::string& token) {
    for (const char* name : kProfileSwitches)
        if (WdCompareNoCase(token.c_str(), name) == 0)
            return TRUE;
    return FALSE;
}

// Runs of delimiters count as one and never give an empty token. For " a<tab> b" the first token
// starts at 1 and ends at 2, the second starts at 4 and runs to the end, giving "a" and "b".
std::vector<std::string> SplitTokens(const std::string& line) {
    std::vector<std::string> tokens;
    size_t at = 0;
    while (at < line.size()) {
        const size_t start = line.find_first_not_of(kTokenDelimiters, at);
        // Only delimiters are left, as after a trailing blank.
        if (start == std::string::npos)
            break;
        const size_t end = line.find_first_of(kTokenDelimiters, start);
        tokens.push_back(line.substr(start, end == std::string::npos ? std::string::npos : end - start));
        at = end == std::string::npos ? line.size() : end;
    }
    return tokens;
}

// The menu text of one of Undo, Redo and Repeat, read from the menu the first time it is asked
// for, with the position of its tab.
struct CachedMenuText {
    // A flag of its own, because an empty text is also a valid result of reading.
    BOOL bRead = FALSE;
    CString text;
    int nTab = -1;
};
// Slot 0 is Undo, 1 is Redo and 2 is Repeat; the three update handlers pass these numbers.
CachedMenuText s_menuTexts[3];

} // namespace

BEGIN_MESSAGE_MAP(CAppBase, CWinApp)
ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
ON_COMMAND(ID_EDIT_UNDO, OnEditUndo)
ON_COMMAND(ID_EDIT_REDO, OnEditRedo)
ON_COMMAND(ID_EDIT_REPEAT, OnEditRepeat)
ON_UPDATE_COMMAND_UI(ID_EDIT_UNDO, OnUpdateUndoText)
ON_UPDATE_COMMAND_UI(ID_EDIT_REDO, OnUpdateRedoText)
ON_UPDATE_COMMAND_UI(ID_EDIT_REPEAT, OnUpdateRepeatText)
END_MESSAGE_MAP()

const char* const CAppBase::s_placementSetName = "Main Window";

CAppBase* GetAppBase() {
    return dynamic_cast<CAppBase*>(AfxGetApp());
}

CAppBase::CAppBase(UINT nIDMainFrame, LPCSTR lpszAppName)
    : CWinApp(lpszAppName), m_nIDMainFrame(nIDMainFrame) {
    // The statics are not members, so a new application object has to clear them itself.
    // GetBroadcastMessage returns 0 from here until the first BroadcastName.
    s_nBroadcastMessage = 0;
    s_nLastAtom = 0;
}

// The explicit resets fix the order. Left to the member declarations, the GDI cache would be
// destroyed before the text item, the observer set and the settings; here it outlives them.
CAppBase::~CAppBase() {
    CloseSplash();
    m_pObservedSet.reset();
    m_pLastTextItem.reset();
    m_pAppSettings.reset();
    m_pGdiCache.reset();
    // Global atoms belong to the system, not to the process, so the last one would stay in the
    // table after the program ended.
    if (s_nLastAtom) {
        ::GlobalDeleteAtom(s_nLastAtom);
        s_nLastAtom = 0;
    }
}

// ---- Start-up and exit ------------------------------------------------------------------

BOOL CAppBase::InitApplication() {
    // Must come before anything reads the profile: LoadStdProfileSettings in InitInstance takes
    // the recent files from whichever profile is set by then.
    LocateProfile();
    return CWinApp::InitApplication();
}

// Takes the first switch and the token after it. "-profile D:/work my plan" gives the switch text
// "-profile D:/work", the folder "D:/work" and the rest "my plan". A second switch would stay in
// the rest, and a null command line counts as empty.
CProfileSwitch ParseProfileSwitch(LPCSTR lpszCommandLine) {
    CProfileSwitch result;
    std::vector<std::string> tokens = SplitTokens(lpszCommandLine ? lpszCommandLine : "");
    size_t nSwitch = 0;
    while (nSwitch < tokens.size() && !IsProfileSwitch(tokens[nSwitch]))
        ++nSwitch;
    if (nSwitch == tokens.size()) {
        // Without a switch the line is passed on untouched, with its original spacing.
        result.m_strRest = lpszCommandLine ? lpszCommandLine : "";
        return result;
    }
    result.m_bFound = TRUE;
    result.m_strSwitch = tokens[nSwitch].c_str();
    size_t nRemove = 1;
    // A switch without a folder after it selects nothing; the command line ends there.
    if (nSwitch + 1 < tokens.size()) {
        result.m_strFolder = tokens[nSwitch + 1].c_str();
        result.m_strSwitch += " " + result.m_strFolder;
        nRemove = 2;
    }
    tokens.erase(tokens.begin() + static_cast<std::ptrdiff_t>(nSwitch),
                 tokens.begin() + static_cast<std::ptrdiff_t>(nSwitch + nRemove));
    // The remaining tokens are joined again with one blank each, so runs of blanks inside the line
    // shrink to one.
    for (const std::string& token : tokens) {
        if (!result.m_strRest.IsEmpty())
            result.m_strRest += " ";
        result.m_strRest += token.c_str();
    }
    return result;
}

void CAppBase::LocateProfile() {
    const CProfileSwitch parsed = ParseProfileSwitch(m_lpCmdLine);
    // Without a switch, both the default profile and m_lpCmdLine stay as they were.
    if (!parsed.m_bFound)
        return;
    m_strProfileSwitch = parsed.m_strSwitch;
    if (!parsed.m_strFolder.IsEmpty()) {
        const CString current = GetProfilePath();
        // Only the folder comes from the switch; the file name is that of the profile in force so
        // far.
        const CString candidate = parsed.m_strFolder + "/" + CPathName(current).GetFileName();
        // A candidate that cannot be opened brings a warning naming both paths, and the program
        // goes on with the current profile.
        if (CanOpenFile(candidate, 0)) {
            m_strProfilePath = WdFullPath(candidate).c_str();
            m_pszProfileName = m_strProfilePath;
        } else {
            CString text;
            AfxFormatString2(text, 2394, candidate, current);
            ShowWarning(text, TRUE, nullptr);
        }
    }
    // The switch is taken out even when its folder was refused; otherwise ProcessCommandLine would
    // try to open it as part of a file name.
    m_commandLine = static_cast<LPCSTR>(parsed.m_strRest);
    // This points into m_commandLine, which therefore must not be changed while m_lpCmdLine is in
    // use.
    m_lpCmdLine = m_commandLine.data();
}

BOOL CAppBase::InitInstance() {
    g_systemVersion = ::GetVersion();
    if (!AfxOleInit()) {
        AfxMessageBox(2319);
        return FALSE;
    }
    CreateGdiCache();
    SetDialogBkColor(RGB(192, 192, 192), RGB(0, 0, 0));
    // Keeps up to four recent files, read from the profile that LocateProfile chose.
    LoadStdProfileSettings(4);
    // Creation has to precede loading, since LoadAppSettings does nothing without a collection.
    // The two hooks that follow can rely on loaded settings but not yet on a main window.
    CreateAppSettings();
    LoadAppSettings();
    OnSettingsLoaded();
    OnBeforeMainFrame();
    m_pObservedSet = std::make_unique<CObservedSet>();
    if (!RegisterBarWindowClass())
        return FALSE;
    RegisterTemplates();

    CFrameWnd* pFrame = CreateMainFrame();
    // Set before LoadFrame so that code running while the window is created already finds the main
    // window; this is why a failure has to clear it again.
    m_pMainWnd = pFrame;
    // A frame that fails to load has destroyed itself.
    if (!pFrame ||
        !pFrame->LoadFrame(m_nIDMainFrame, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, nullptr)) {
        m_pMainWnd = nullptr;
        return FALSE;
    }
    // The splash shows for 2 seconds (or until Escape) over the frame being placed.
    CString splashText;
    GetSplashText(splashText);
    m_pSplash = std::make_unique<CSplashDialog>(splashText, pFrame);
    // A timer without a window or callback gets its number from the system and sends WM_TIMER to
    // the thread's queue, where PreTranslateMessage recognises it by that number.
    m_nSplashTimer = ::SetTimer(nullptr, 0, kSplashMilliseconds, nullptr);
    RestoreWindowPlacement();
    ::DragAcceptFiles(pFrame->m_hWnd, TRUE);
    // With no timer, the splash would stay up until Escape or a message box, so it closes at once.
    if (!m_nSplashTimer)
        CloseSplash();
    return TRUE;
}

void CAppBase::RestoreWindowPlacement() {
    CSettingsParamSet placementSet(s_placementSetName);
    // The same call by which LoadAppSettings fills the application settings; it has to come before
    // GetPlacement is read.
    placementSet.NotifyAllDetach();
    const WINDOWPLACEMENT* pPlacement = placementSet.GetPlacement();
    const RECT& rect = pPlacement->rcNormalPosition;
    // MoveWindow wants a width and a height, not corners: left 100 and right 900 give 800. The
    // rectangle is the restored position, so a maximised window also has a size to go back to.
    m_pMainWnd->MoveWindow(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
    const int nShow = static_cast<int>(pPlacement->showCmd);
    // A program left minimised comes back to be used.
    m_pMainWnd->ShowWindow(nShow == SW_SHOWMINIMIZED ? SW_SHOWNORMAL : nShow);
}

int CAppBase::ExitInstance() {
    // The settings object still exists here; the destructor drops it later.
    StoreAppSettings();
    return CWinApp::ExitInstance();
}

int CAppBase::Run() {
    return CWinApp::Run();
}

BOOL CAppBase::PreTranslateMessage(MSG* pMsg) {
    // Testing m_pSplash first means that once the splash is gone, Escape and timer messages go
    // their normal way to the other windows.
    if (m_pSplash && ((pMsg->message == WM_TIMER && pMsg->wParam == m_nSplashTimer && m_nSplashTimer) ||
                      (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE))) {
        CloseSplash();
        return TRUE;
    }
    return CWinApp::PreTranslateMessage(pMsg);
}

int CAppBase::DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT nIDPrompt) {
    // AfxMessageBox comes through this method too, so start-up errors also take the splash down.
    CloseSplash();
    return CWinApp::DoMessageBox(lpszPrompt, nType, nIDPrompt);
}

// May be called at any time and repeatedly: each part is checked first and cleared afterwards. The
// window is destroyed before its object is released.
void CAppBase::CloseSplash() {
    if (m_pSplash && m_pSplash->m_hWnd)
        m_pSplash->DestroyWindow();
    m_pSplash.reset();
    if (m_nSplashTimer)
        ::KillTimer(nullptr, m_nSplashTimer);
    m_nSplashTimer = 0;
}

// ---- Settings and templates -------------------------------------------------------------

void CAppBase::CreateAppSettings() {
    m_pAppSettings = std::make_unique<CNamedCollection>(AfxGetAppName());
}

void CAppBase::LoadAppSettings() {
    if (m_pAppSettings)
        m_pAppSettings->NotifyAllDetach();
}

void CAppBase::StoreAppSettings() {
    // There is no collection when start-up ended at AfxOleInit or an override made none; then
    // nothing is stored.
    if (m_pAppSettings)
        m_pAppSettings->NotifyAllAttach(FALSE);
}

void CAppBase::OnEditAppSettings() {}

void CAppBase::AddDocTemplate(CDocTemplate* pTemplate) {
    // Palette templates have their settings loaded before they are listed, so a walk through the
    // list does not meet one without them. Other templates are just listed.
    if (auto* pPalette = dynamic_cast<CPaletteDocTemplate*>(pTemplate)) {
        pPalette->CreateSettings();
        pPalette->FillSettings();
        pPalette->LoadSettings();
    }
    CWinApp::AddDocTemplate(pTemplate);
}

void CAppBase::BroadcastToTemplates(DWORD dwSender, DWORD dwHint, DWORD dwObject) {
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos)
        if (auto* pTemplate = dynamic_cast<CPaletteDocTemplate*>(GetNextDocTemplate(pos)))
            pTemplate->OnSettingsChanged(reinterpret_cast<CView*>(static_cast<UINT_PTR>(dwSender)),
                                         static_cast<LPARAM>(dwHint),
                                         reinterpret_cast<CObject*>(static_cast<UINT_PTR>(dwObject)));
}

void CAppBase::AddToRecentFileList(LPCSTR lpszPathName) {
    CDocument* pDocument = FindOpenDocument(lpszPathName);
    // Only an open document of a palette template can keep its path off the list; a path that no
    // open document has is added.
    if (pDocument)
        if (auto* pTemplate = dynamic_cast<CPaletteDocTemplate*>(pDocument->GetDocTemplate()))
            if (!pTemplate->AddsToRecentFiles())
                return;
    CWinApp::AddToRecentFileList(lpszPathName);
}

void CAppBase::GetVersionText(CString& rText) {
    // With an empty version, GetSplashText leaves out the version line.
    rText.Empty();
}

void CAppBase::ProcessCommandLine() {
    CString line(m_lpCmdLine ? m_lpCmdLine : "");
    line.TrimLeft();
    line.TrimRight();
    if (line.IsEmpty())
        return;
    // Only the first two characters count, so "-export x" is skipped as well, while a lone "-" is
    // opened as a file name.
    if ((line[0] == '-' || line[0] == '/') && line.GetLength() > 1 && (line[1] == 'e' || line[1] == 'E'))
        return;
    // The whole line is one name, blanks included: "my plan" opens one file, not two.
    OpenDocumentFile(line);
}

// ---- Files ------------------------------------------------------------------------------

void CAppBase::OnFileOpen() {
    CString name;
    if (PromptFileName(name, AFX_IDS_OPENFILE, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, nullptr))
        OpenDocumentFile(name);
}

namespace {

// A template's filter entry, as the class library makes it; the first supplies the default
// extension.
void AppendTemplateFilter(CString& rFilter, CDocTemplate* pTemplate, CString* pDefaultExt) {
    CString name;
    CString ext;
    // A template lacking a filter name or an extension gets no entry and cannot supply the default
    // extension.
    if (!pTemplate->GetDocString(name, CDocTemplate::filterName) || name.IsEmpty() ||
        !pTemplate->GetDocString(ext, CDocTemplate::filterExt) || ext.IsEmpty())
        return;
    // The file dialog expects the default extension without its dot, so ".abc" becomes "abc". The
    // filter entry keeps the dot: the name "Plans" gives "Plans|*.abc|".
    if (pDefaultExt->IsEmpty())
        *pDefaultExt = ext.Mid(ext[0] == '.' ? 1 : 0);
    rFilter += name + "|*" + ext + "|";
}

} // namespace

BOOL CAppBase::PromptFileName(CString& rFileName, UINT nIDSTitle, DWORD dwFlags, BOOL bOpenFileDialog,
                              CDocTemplate* pTemplate) {
    CString filter;
    CString defaultExt;
    if (pTemplate) {
        AppendTemplateFilter(filter, pTemplate, &defaultExt);
    } else {
        POSITION pos = GetFirstDocTemplatePosition();
        while (pos)
            AppendTemplateFilter(filter, GetNextDocTemplate(pos), &defaultExt);
    }
    AppendExtraFilters(filter);
    CString allFilter;
    allFilter.LoadString(AFX_IDS_ALLFILTER);
    filter += allFilter + "|*|";
    // The incoming rFileName is the dialog's initial name, and it is replaced only after OK. The
    // caller's flags are added to the two fixed ones and cannot remove them.
    CSaveAsDialog dialog(bOpenFileDialog, defaultExt.IsEmpty() ? nullptr : static_cast<LPCSTR>(defaultExt),
                         rFileName, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT | dwFlags, filter, m_pMainWnd);
    CString title;
    title.LoadString(nIDSTitle);
    // The structure holds only a pointer, so title has to live until DoModal returns.
    dialog.m_ofn.lpstrTitle = title;
    dialog.m_ofn.nFilterIndex = 1; // the first entry, whichever kind it is
    if (dialog.DoModal() != IDOK)
        return FALSE;
    rFileName = dialog.GetPathName();
    return TRUE;
}

BOOL CAppBase::DeleteProfileSection(LPCSTR lpszSection) {
    if (!lpszSection)
        return FALSE;
    // A null key makes Windows delete the section with all its entries.
    return ::WritePrivateProfileStringA(lpszSection, nullptr, nullptr, GetProfilePath());
}

// ---- About and splash -------------------------------------------------------------------

void CAppBase::GetSplashText(CString& rText) {
    CString version;
    GetVersionText(version);
    // Text is appended to rText, not put in its place, so callers pass an empty string.
    if (!version.IsEmpty())
        rText += version + "\n";
    char path[512] = {};
    ::GetModuleFileNameA(nullptr, path, sizeof path);
    struct stat info {};
    // The time shown is when the program file was last modified, read at run time; nothing is
    // stamped in at compile time.
    if (::stat(WdToPosixPath(path).c_str(), &info) != 0) {
        rText += "build time unknown";
        return;
    }
    char when[64] = {};
    const time_t modified = info.st_mtime;
    struct tm local {};
    localtime_r(&modified, &local);
    // strftime returns 0 when the result does not fit the buffer, whose contents are then
    // undefined.
    if (std::strftime(when, sizeof when, "Built %d %b %Y, %H:%M", &local) == 0)
        rText += "build time not shown";
    else
        rText += when;
}

void CAppBase::OnAppAbout() {
    CString text;
    GetSplashText(text);
    CAboutDialog about(text);
    about.DoModal();
}

// ---- The entry bar's text as the application's step -------------------------------------

void CAppBase::OnTextEntry(CControlTextItem* pItem) {
    // Takes ownership and deletes the previous item, so there is one step and no deeper history.
    // The item must come from new and must not be the one already held.
    m_pLastTextItem.reset(pItem);
}

void CAppBase::OnEditUndo() {
    // m_bDone decides what is possible: a done item can be undone or repeated, an undone one only
    // redone. The update handlers make the same tests. Execute takes 0 for undo, 1 for redo and 2
    // for repeat.
    if (m_pLastTextItem && m_pLastTextItem->m_bDone)
        m_pLastTextItem->Execute(0);
}

void CAppBase::OnEditRedo() {
    if (m_pLastTextItem && !m_pLastTextItem->m_bDone)
        m_pLastTextItem->Execute(1);
}

void CAppBase::OnEditRepeat() {
    if (m_pLastTextItem && m_pLastTextItem->m_bDone)
        m_pLastTextItem->Execute(2);
}

// With "&Undo<tab>Ctrl+Z" and "Text" the tab is at 5, so the result is "&Undo Text<tab>Ctrl+Z".
// Mid keeps the tab, which aligns the accelerator in the menu.
CString MakeEditMenuText(const CString& menuText, const CString& description) {
    const int nTab = menuText.Find('\t');
    if (nTab < 0)
        return menuText + " " + description;
    return menuText.Left(nTab) + " " + description + menuText.Mid(nTab);
}

namespace {

void UpdateEditText(CCmdUI* pCmdUI, int nSlot, BOOL bAvailable, const CString& description) {
    // An item without a menu has no text to rewrite and is disabled, whether or not there is a
    // step.
    if (!pCmdUI->m_pMenu) {
        pCmdUI->Enable(FALSE);
        return;
    }
    CachedMenuText& cached = s_menuTexts[nSlot];
    // The menu is read once only, because SetText below overwrites it. A second reading would
    // return the text with a description in it, and each update would add another.
    if (!cached.bRead) {
        // Room for 32 characters and the terminating null; a longer menu text is cut.
        char text[33] = {};
        ::GetMenuStringA(pCmdUI->m_pMenu->GetSafeHmenu(), pCmdUI->m_nID, text, sizeof text, MF_BYCOMMAND);
        cached.text = text;
        cached.nTab = cached.text.Find('\t');
        cached.bRead = TRUE;
    }
    if (bAvailable) {
        pCmdUI->SetText(MakeEditMenuText(cached.text, description));
        pCmdUI->Enable(TRUE);
    } else {
        pCmdUI->SetText(cached.text);
        pCmdUI->Enable(FALSE);
    }
}

} // namespace

void CAppBase::OnUpdateUndoText(CCmdUI* pCmdUI) {
    // GetText is reached only when there is an item. Otherwise an empty description is passed,
    // which UpdateEditText does not use.
    const BOOL bCan = m_pLastTextItem && m_pLastTextItem->m_bDone;
    UpdateEditText(pCmdUI, 0, bCan, bCan ? m_pLastTextItem->GetText() : CString());
}

void CAppBase::OnUpdateRedoText(CCmdUI* pCmdUI) {
    // The reverse of the Undo test, so the two are never available together.
    const BOOL bCan = m_pLastTextItem && !m_pLastTextItem->m_bDone;
    UpdateEditText(pCmdUI, 1, bCan, bCan ? m_pLastTextItem->GetText() : CString());
}

void CAppBase::OnUpdateRepeatText(CCmdUI* pCmdUI) {
    const BOOL bCan = m_pLastTextItem && m_pLastTextItem->m_bDone;
    UpdateEditText(pCmdUI, 2, bCan, bCan ? m_pLastTextItem->GetText() : CString());
}

// ---- Helpers ----------------------------------------------------------------------------

void GetAppDirectory(CString& rDirectory) {
    char path[512] = {};
    ::GetModuleFileNameA(nullptr, path, sizeof path);
    const CPathName parts(path);
    rDirectory = parts.GetDrive() + parts.GetDirectory();
}

void BroadcastName(LPCSTR lpszName) {
    if (!s_nBroadcastMessage)
        s_nBroadcastMessage = ::RegisterWindowMessageA(kBroadcastMessageName);
    // The previous atom is deleted only now, not right after its message was posted: PostMessage
    // returns before the receivers have handled the message, and they need the atom to look up the
    // name.
    if (s_nLastAtom)
        ::GlobalDeleteAtom(s_nLastAtom);
    s_nLastAtom = ::GlobalAddAtomA(lpszName);
    ::PostMessageA(HWND_BROADCAST, s_nBroadcastMessage, 1, static_cast<LPARAM>(s_nLastAtom));
}

UINT GetBroadcastMessage() {
    return s_nBroadcastMessage;
}

ATOM GetLastBroadcastAtom() {
    return s_nLastAtom;
}
