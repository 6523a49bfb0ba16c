/*
 * Runs the application object: start-up, the message loop with its idle work, the document
 * templates, the recent files, the profile and the printer. AfxWinMain finds the object through a
 * global pointer that the constructor sets, initializes it and enters Run, which pumps messages
 * until WM_QUIT and returns the result of ExitInstance. Menu commands arrive through the message
 * map and mostly walk the template list, whose order decides which template serves a new file or
 * wins a tie. The recent file list is stored through the application's own profile members, so it
 * needs a living application object. The printer handles are fetched when first needed and belong
 * to the application until it is destroyed or another printer is selected.
 */
#include "platform/afx/core/win_app.h"

#include "platform/afx/core/cmd_ui.h"
#include "platform/afx/dialogs/print_dialog.h"
#include "platform/afx/documents/doc_template.h"
#include "platform/afx/documents/document.h"
#include "platform/afx/frames/frame_wnd.h"
#include "platform/afx/gdi/dc.h"
#include "platform/afx/views/view.h"
#include "platform/afx/windows/menu.h"
#include "platform/afx/windows/wnd.h"
#include "platform/win/dialogs/message_box.h"
#include "platform/win/kernel/global_memory.h"
#include "platform/win/kernel/path.h"
#include "platform/win/kernel/resource.h"
#include "platform/win/profile/profile.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
ON_COMMAND(ID_FILE_NEW, OnFileNew)
ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
ON_COMMAND(ID_FILE_PRINT_SETUP, OnFilePrintSetup)
ON_COMMAND(ID_APP_EXIT, OnAppExit)
ON_COMMAND_EX_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST, OnOpenRecentFile)
ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
ON_COMMAND(ID_HELP, OnHelp)
ON_COMMAND(ID_HELP_INDEX, OnHelpIndex)
END_MESSAGE_MAP()

namespace {

// Set by the constructor, so the object constructed last is the one AfxGetApp returns. It is null
// before the first construction and after that object's destruction.
CWinApp* g_app = nullptr;

// Both separators count, and the last one wins: "C:\a/b.txt" has it at index 4 and gives "b.txt".
// Without a separator cut stays -1, so Mid(0) returns the whole text.
CString NameOfPath(const CString& path) {
    int cut = -1;
    for (int i = 0; i < path.GetLength(); ++i)
        if (path[i] == '\\' || path[i] == '/')
            cut = i;
    return path.Mid(cut + 1);
}

} // namespace

// --- Recent files ---

CRecentFileList::CRecentFileList(UINT nStart, LPCSTR lpszSection, LPCSTR lpszEntryFormat, int nSize)
    : m_nStart(nStart), m_strSectionName(lpszSection), m_strEntryFormat(lpszEntryFormat), m_nSize(nSize) {}

int CRecentFileList::GetCount() const {
    return static_cast<int>(m_arrNames.size());
}

// Moves or puts a path at the head of the list. Paths are compared in canonical form but stored as
// given, so another spelling of a listed file replaces the old entry instead of adding a second
// one. What exceeds m_nSize falls off the end.
void CRecentFileList::Add(LPCSTR lpszPathName) {
    CString key = AfxCanonicalPath(lpszPathName);
    for (size_t i = 0; i < m_arrNames.size(); ++i)
        if (AfxCanonicalPath(m_arrNames[i]) == key) {
            m_arrNames.erase(m_arrNames.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    m_arrNames.insert(m_arrNames.begin(), CString(lpszPathName));
    if (static_cast<int>(m_arrNames.size()) > m_nSize)
        m_arrNames.resize(static_cast<size_t>(m_nSize));
}

void CRecentFileList::Remove(int nIndex) {
    if (nIndex >= 0 && nIndex < GetCount())
        m_arrNames.erase(m_arrNames.begin() + nIndex);
}

// Entries are numbered from 1 in the profile but from 0 in the list. Missing ones are skipped, so
// a profile with just entries 1 and 3 yields indexes 0 and 1.
void CRecentFileList::ReadList() {
    m_arrNames.clear();
    CWinApp* pApp = AfxGetApp();
    for (int i = 0; i < m_nSize; ++i) {
        CString entry;
        entry.Format(m_strEntryFormat, i + 1);
        CString name = pApp->GetProfileString(m_strSectionName, entry);
        if (!name.IsEmpty())
            m_arrNames.push_back(name);
    }
}

void CRecentFileList::WriteList() {
    CWinApp* pApp = AfxGetApp();
    // A null entry name deletes the whole section, so that higher-numbered entries of a formerly
    // longer list don't come back at the next ReadList.
    pApp->WriteProfileString(m_strSectionName, nullptr, nullptr);
    for (int i = 0; i < GetCount(); ++i) {
        CString entry;
        entry.Format(m_strEntryFormat, i + 1);
        pApp->WriteProfileString(m_strSectionName, entry, m_arrNames[static_cast<size_t>(i)]);
    }
}

void CRecentFileList::UpdateMenu(CCmdUI* pCmdUI) {
    CMenu* pMenu = pCmdUI->m_pMenu;
    if (!pMenu)
        return;
    HMENU hMenu = pMenu->GetSafeHmenu();
    // The entries of the last update go, all but the first, whose place the list takes.
    for (int i = 1; i < m_nSize; ++i)
        DeleteMenu(hMenu, m_nStart + static_cast<UINT>(i), MF_BYCOMMAND);
    // With no files the first item stays in the menu, disabled, and keeps the place where a later
    // update can put the list.
    if (m_arrNames.empty()) {
        pCmdUI->Enable(FALSE);
        return;
    }
    // The list grows from the position of the item being updated. With three files and position 4,
    // item 4 is rewritten and new ones go in at 5 and 6, with consecutive command numbers from
    // m_nStart. m_nIndex then ends at 6, the last of them.
    UINT position = pCmdUI->m_nIndex;
    for (int i = 0; i < GetCount(); ++i) {
        CString text;
        text.Format("&%d %s", i + 1, static_cast<LPCSTR>(NameOfPath(m_arrNames[static_cast<size_t>(i)])));
        if (i == 0)
            ModifyMenuA(hMenu, position, MF_BYPOSITION | MF_STRING, m_nStart, text);
        else
            InsertMenuA(hMenu, position + static_cast<UINT>(i), MF_BYPOSITION | MF_STRING,
                        m_nStart + static_cast<UINT>(i), text);
    }
    pCmdUI->Enable(TRUE);
    // The menu now holds more items than when the update began.
    pCmdUI->m_nIndex += static_cast<UINT>(GetCount() - 1);
    pCmdUI->m_nIndexMax = static_cast<UINT>(GetMenuItemCount(hMenu));
    pCmdUI->m_bEnableChanged = TRUE;
}

// --- The application ---

CWinApp::CWinApp(LPCSTR lpszAppName) : m_pszAppName(lpszAppName) {
    // Registration happens during construction, so an application object defined at namespace
    // scope is already known when AfxWinMain looks for it. The slot receives the address of
    // m_pMainWnd, not its value, so later assignments to the member show through it.
    g_app = this;
    AfxSetMainWndSlot(&m_pMainWnd);
}

CWinApp::~CWinApp() {
    // The list owns the templates marked m_bAutoDelete; the others are just taken off it and
    // remain their creator's to delete.
    while (!m_templateList.IsEmpty()) {
        auto* pTemplate = static_cast<CDocTemplate*>(m_templateList.RemoveHead());
        if (pTemplate->m_bAutoDelete)
            delete pTemplate;
    }
    // Nothing is written here: the recent files are saved by ExitInstance and AddToRecentFileList.
    delete m_pRecentFileList;
    if (m_hDevMode)
        GlobalFree(m_hDevMode);
    if (m_hDevNames)
        GlobalFree(m_hDevNames);
    // If another application object has been constructed since, the registration is that one's and
    // must stay.
    if (g_app == this) {
        g_app = nullptr;
        AfxSetMainWndSlot(nullptr);
    }
}

CWinApp* AfxGetApp() {
    return g_app;
}

HINSTANCE AfxGetInstanceHandle() {
    return g_app ? g_app->m_hInstance : nullptr;
}

HINSTANCE AfxGetResourceHandle() {
    return AfxGetInstanceHandle();
}

LPCSTR AfxGetAppName() {
    return g_app && g_app->m_pszAppName ? g_app->m_pszAppName : "";
}

BOOL AfxOleInit() {
    return TRUE;
}

// Gives two spellings of one file the same text, with symbolic links resolved. realpath needs an
// existing file; for a path that doesn't exist the full path is returned with its links
// unresolved.
CString AfxCanonicalPath(LPCSTR lpszPathName) {
    std::string full = WdFullPath(lpszPathName);
    char resolved[PATH_MAX];
    if (realpath(full.c_str(), resolved))
        return CString(resolved);
    return CString(full.c_str());
}

int AfxMessageBox(LPCSTR lpszText, UINT nType, UINT nIDHelp) {
    if (CWinApp* pApp = AfxGetApp())
        return pApp->DoMessageBox(lpszText, nType, nIDHelp);
    return MessageBoxA(nullptr, lpszText, "", nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp) {
    CString text;
    // A help number of -1 stands for none given, and the prompt's own number is then passed on in
    // its place.
    text.LoadString(nIDPrompt);
    return AfxMessageBox(text, nType, nIDHelp == static_cast<UINT>(-1) ? nIDPrompt : nIDHelp);
}

int CWinApp::DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT nIDPrompt) {
    (void)nIDPrompt;
    HWND owner = nullptr;
    // The box belongs to the popup last active over the main window, so that it appears above an
    // open dialog. A disabled popup can't serve as owner, and the main window takes its place.
    if (m_pMainWnd && m_pMainWnd->m_hWnd) {
        owner = ::GetLastActivePopup(m_pMainWnd->m_hWnd);
        if (!::IsWindowEnabled(owner))
            owner = m_pMainWnd->m_hWnd;
    }
    // An icon is chosen just when the caller named none: MB_YESNO alone gets the question mark,
    // MB_OK the exclamation mark, and button sets outside these four get no icon.
    if ((nType & MB_ICONMASK) == 0) {
        UINT button = nType & MB_TYPEMASK;
        nType |= button == MB_OK || button == MB_OKCANCEL         ? MB_ICONEXCLAMATION
                 : button == MB_YESNO || button == MB_YESNOCANCEL ? MB_ICONQUESTION
                                                                  : 0;
    }
    return ::MessageBoxA(owner, lpszPrompt, AfxGetAppName(), nType);
}

BOOL CWinApp::InitApplication() {
    return TRUE;
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::ExitInstance() {
    SaveStdProfileSettings();
    // When Run ends, m_msgCur still holds the WM_QUIT message, whose wParam is the exit code given
    // to PostQuitMessage. After a failed start, where the loop never ran, the result is normally
    // 0.
    return static_cast<int>(m_msgCur.message == WM_QUIT ? m_msgCur.wParam : 0);
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg) {
    HWND stop = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
    // Without a main window there is no tree to walk, and the message goes on to normal dispatch.
    if (!stop)
        return FALSE;
    return CWnd::WalkPreTranslateTree(stop, pMsg);
}

BOOL CWinApp::PumpMessage() {
    // GetMessage returns zero for WM_QUIT, and this FALSE is what ends Run. A message that
    // PreTranslateMessage handled is neither translated nor dispatched, but still counts as
    // pumped.
    if (!::GetMessageA(&m_msgCur, nullptr, 0, 0))
        return FALSE;
    if (!PreTranslateMessage(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessageA(&m_msgCur);
    }
    return TRUE;
}

// Tells whether a message is reason to do the idle work again. Painting and timers are not, or a
// ticking timer would refresh the command state at every tick. A mouse move counts when its
// position or kind differs from the last one, since Windows can send moves although the mouse
// stands still.
BOOL CWinApp::IsIdleMessage(MSG* pMsg) {
    static POINT s_lastMouse{-1, -1};
    static UINT s_lastMessage = 0;
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE) {
        if (s_lastMessage == pMsg->message && s_lastMouse.x == pMsg->pt.x && s_lastMouse.y == pMsg->pt.y)
            return FALSE;
        s_lastMouse = pMsg->pt;
        s_lastMessage = pMsg->message;
        return TRUE;
    }
    return pMsg->message != WM_PAINT && pMsg->message != WM_TIMER;
}

// Alternates between idle work and messages. While the queue is empty OnIdle is called with 0, 1
// and so on until it returns FALSE; then PumpMessage blocks until something arrives. Peeking
// leaves the message in the queue for PumpMessage to fetch. A message that counts for idling
// restarts the sequence at 0.
int CWinApp::Run() {
    BOOL bIdle = TRUE;
    LONG lIdleCount = 0;
    for (;;) {
        MSG peek;
        while (bIdle && !::PeekMessageA(&peek, nullptr, 0, 0, PM_NOREMOVE))
            if (!OnIdle(lIdleCount++))
                bIdle = FALSE;
        do {
            if (!PumpMessage())
                return ExitInstance();
            if (IsIdleMessage(&m_msgCur)) {
                bIdle = TRUE;
                lIdleCount = 0;
            }
        } while (::PeekMessageA(&peek, nullptr, 0, 0, PM_NOREMOVE));
    }
}

// Idle work comes in two steps: count 0 refreshes the command state and asks for another call,
// count 1 does the templates' idle work and the clean-up and ends the sequence. A message arriving
// between them is handled first, and if it restarts the count, the second step waits for the next
// quiet moment.
BOOL CWinApp::OnIdle(LONG lCount) {
    if (lCount <= 0) {
        // The command state of the main window's bars and of the frames inside it: a frame
        // passes the update on to its bars and its child frames (frame_wnd.cpp).
        if (m_pMainWnd && m_pMainWnd->m_hWnd && ::IsWindowVisible(m_pMainWnd->m_hWnd)) {
            if (m_pMainWnd->IsFrameWnd())
                AfxCallWndProc(m_pMainWnd, m_pMainWnd->m_hWnd, WM_IDLEUPDATECMDUI, TRUE, 0);
            else
                m_pMainWnd->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        }
        return TRUE;
    }
    if (lCount == 1) {
        POSITION pos = GetFirstDocTemplatePosition();
        while (pos)
            GetNextDocTemplate(pos)->OnIdle();
        // The temporary handle objects made since the last idle time go.
        AfxDeleteTempMaps();
    }
    return FALSE;
}

// Order matters: OnFileNew uses the first template added, and in OpenDocumentFile the earlier of
// two equal matches wins. The destructor deletes the template if it is marked m_bAutoDelete, so
// such a template must come from new.
void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) {
    m_templateList.AddTail(pTemplate);
}

int CWinApp::GetOpenDocumentCount() {
    int count = 0;
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos) {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        POSITION docPos = pTemplate->GetFirstDocPosition();
        while (docPos) {
            pTemplate->GetNextDoc(docPos);
            ++count;
        }
    }
    return count;
}

// Asks each template how well it fits the file and opens it with the best. A document that is
// already open ends the search; it is brought to the front and returned, and is not loaded a
// second time.
CDocument* CWinApp::OpenDocumentFile(LPCSTR lpszFileName) {
    CDocTemplate::Confidence bestMatch = CDocTemplate::noAttempt;
    CDocTemplate* pBestTemplate = nullptr;
    CDocument* pOpenDocument = nullptr;
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos) {
        CDocTemplate* pTemplate = GetNextDocTemplate(pos);
        CDocument* pMatch = nullptr;
        CDocTemplate::Confidence match = pTemplate->MatchDocType(lpszFileName, pMatch);
        // Strictly greater, so a tie stays with the earlier template, and one that answers
        // noAttempt is never chosen.
        if (match > bestMatch) {
            bestMatch = match;
            pBestTemplate = pTemplate;
        }
        if (match == CDocTemplate::yesAlreadyOpen) {
            pOpenDocument = pMatch;
            break;
        }
    }
    if (pOpenDocument) {
        POSITION viewPos = pOpenDocument->GetFirstViewPosition();
        if (viewPos) {
            CView* pView = pOpenDocument->GetNextView(viewPos);
            if (CFrameWnd* pFrame = pView->GetParentFrame()) {
                pFrame->ActivateFrame();
                CFrameWnd* pAppFrame = dynamic_cast<CFrameWnd*>(m_pMainWnd);
                // The view's frame may be the main window itself, which has then just been
                // activated. Otherwise the main frame is activated after the inner one.
                if (pAppFrame && pAppFrame != pFrame)
                    pAppFrame->ActivateFrame();
            }
        }
        return pOpenDocument;
    }
    if (!pBestTemplate) {
        AfxMessageBox(AFX_IDP_FAILED_TO_OPEN_DOC);
        return nullptr;
    }
    return pBestTemplate->OpenDocumentFile(lpszFileName);
}

void CWinApp::AddToRecentFileList(LPCSTR lpszPathName) {
    if (!m_pRecentFileList)
        return;
    // The old names are copied before Add so that the two states can be compared. The comparison
    // is by exact text, so reopening the head file under another spelling does count as a change
    // and is written.
    CRecentFileList& list = *m_pRecentFileList;
    std::vector<CString> before;
    for (int i = 0; i < list.GetCount(); ++i)
        before.push_back(list[i]);
    list.Add(lpszPathName);
    // Kept at once, so that the list survives whatever ends the program; reopening the file at
    // the head of the list changes nothing and writes nothing.
    bool bChanged = list.GetCount() != static_cast<int>(before.size());
    for (int i = 0; i < list.GetCount() && !bChanged; ++i)
        bChanged = list[i] != before[static_cast<size_t>(i)];
    if (bChanged)
        list.WriteList();
}

BOOL CWinApp::SaveAllModified() {
    POSITION pos = GetFirstDocTemplatePosition();
    // The first template that answers FALSE stops the walk, and the templates after it are not
    // asked.
    while (pos)
        if (!GetNextDocTemplate(pos)->SaveAllModified())
            return FALSE;
    return TRUE;
}

void CWinApp::CloseAllDocuments(BOOL bEndSession) {
    POSITION pos = GetFirstDocTemplatePosition();
    while (pos)
        GetNextDocTemplate(pos)->CloseAllDocuments(bEndSession);
}

namespace {

// One filter entry "name\0*.ext\0" of a template; none when it has no filter.
void AppendFilter(std::string& filter, CDocTemplate* pTemplate, CString* pDefaultExt) {
    CString name, ext;
    if (!pTemplate->GetDocString(name, CDocTemplate::filterName) || name.IsEmpty() ||
        !pTemplate->GetDocString(ext, CDocTemplate::filterExt) || ext.IsEmpty())
        return;
    // The first template with a usable filter supplies the default extension. The dialog wants it
    // without the dot, so ".txt" becomes "txt" here, while the filter pattern below keeps the dot
    // and reads "*.txt".
    if (pDefaultExt && pDefaultExt->IsEmpty())
        *pDefaultExt = ext.Mid(ext[0] == '.' ? 1 : 0);
    filter += static_cast<LPCSTR>(name);
    filter += '\0';
    filter += '*';
    filter += static_cast<LPCSTR>(ext);
    filter += '\0';
}

} // namespace

BOOL CWinApp::DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                               CDocTemplate* pTemplate) {
    // The dialog reads pairs of name and pattern, each ended by a zero byte, with one more zero
    // after the last pair. The zeros are appended as single characters, because appending a C
    // string stops before its terminator.
    std::string filter;
    CString defaultExt;
    if (pTemplate) {
        AppendFilter(filter, pTemplate, &defaultExt);
    } else {
        POSITION pos = GetFirstDocTemplatePosition();
        while (pos)
            AppendFilter(filter, GetNextDocTemplate(pos), &defaultExt);
    }
    CString allFilter;
    allFilter.LoadString(AFX_IDS_ALLFILTER);
    filter += static_cast<LPCSTR>(allFilter);
    filter += '\0';
    filter += "*";
    filter += '\0';
    filter += '\0';
    CString title;
    title.LoadString(nIDSTitle);

    char buffer[MAX_PATH];
    // The caller's name is the dialog's initial text, cut to MAX_PATH - 1 bytes if longer.
    // fileName itself changes only when the user confirms.
    lstrcpynA(buffer, fileName, sizeof buffer);
    OPENFILENAMEA ofn{};
    ofn.lStructSize = sizeof ofn;
    ofn.hwndOwner = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
    ofn.lpstrFilter = filter.c_str();
    ofn.nFilterIndex = 1; // the first entry: the template's own type, or all files where none has one
    ofn.lpstrFile = buffer;
    ofn.nMaxFile = sizeof buffer;
    ofn.lpstrTitle = title;
    ofn.lpstrDefExt = defaultExt.IsEmpty() ? nullptr : static_cast<LPCSTR>(defaultExt);
    ofn.Flags = lFlags | OFN_EXPLORER | (bOpenFileDialog ? 0 : OFN_OVERWRITEPROMPT);
    BOOL ok = bOpenFileDialog ? ::GetOpenFileNameA(&ofn) : ::GetSaveFileNameA(&ofn);
    if (ok)
        fileName = buffer;
    return ok;
}

// --- The profile ---

CString CWinApp::GetProfilePath() const {
    // A profile named by the application has precedence; a null or empty name selects the common
    // one.
    if (m_pszProfileName && *m_pszProfileName)
        return CString(m_pszProfileName);
    return CString(WdProfilePath().c_str());
}

UINT CWinApp::GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault) {
    return ::GetPrivateProfileIntA(lpszSection, lpszEntry, nDefault, GetProfilePath());
}

BOOL CWinApp::WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue) {
    // The longest value, -2147483648, takes 11 characters and the terminator.
    char text[16];
    std::snprintf(text, sizeof text, "%d", nValue);
    return WriteProfileString(lpszSection, lpszEntry, text);
}

CString CWinApp::GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault) {
    CString path = GetProfilePath();
    std::string buffer(256, '\0');
    for (;;) {
        DWORD length = ::GetPrivateProfileStringA(lpszSection, lpszEntry, lpszDefault ? lpszDefault : "",
                                                  buffer.data(), static_cast<DWORD>(buffer.size()), path);
        // A cut value is reported as the buffer size less one, so 255 in a 256-byte buffer may
        // mean that more follows. The read is then repeated with 512 bytes, and so on; a value of
        // exactly 255 bytes costs one extra round.
        if (length + 1 < buffer.size())
            return CString(buffer.c_str());
        buffer.assign(buffer.size() * 2, '\0'); // cut: a longer value
    }
}

BOOL CWinApp::WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue) {
    // As in Win32, a null value deletes the entry and a null entry deletes the section; WriteList
    // relies on the latter.
    return ::WritePrivateProfileStringA(lpszSection, lpszEntry, lpszValue, GetProfilePath());
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU) {
    // A repeated call replaces the list with what the profile holds. nMaxMRU is capped at 16, and
    // 0 leaves the application without a recent file list, which the members using it check for.
    delete m_pRecentFileList;
    m_pRecentFileList = nullptr;
    if (nMaxMRU != 0) {
        m_pRecentFileList = new CRecentFileList(ID_FILE_MRU_FILE1, "Recent File List", "File%d",
                                                static_cast<int>(std::min<UINT>(nMaxMRU, 16)));
        m_pRecentFileList->ReadList();
    }
    m_nNumPreviewPages = GetProfileInt("Settings", "PreviewPages", 0);
}

void CWinApp::SaveStdProfileSettings() {
    if (m_pRecentFileList)
        m_pRecentFileList->WriteList();
    if (m_nNumPreviewPages != 0)
        WriteProfileInt("Settings", "PreviewPages", static_cast<int>(m_nNumPreviewPages));
}

// --- Printing ---

BOOL CWinApp::GetPrinterDeviceDefaults(PRINTDLGA* pPrintDlg) {
    // The system's default printer is asked for once, without showing a dialog, and kept. The
    // caller gets the application's own handles and must not free them, unless they are replaced
    // through SelectPrinter.
    if (!m_hDevNames) {
        PRINTDLGA pd{};
        pd.lStructSize = sizeof pd;
        pd.Flags = PD_RETURNDEFAULT;
        if (!::PrintDlgA(&pd))
            return FALSE;
        m_hDevMode = pd.hDevMode;
        m_hDevNames = pd.hDevNames;
    }
    pPrintDlg->hDevMode = m_hDevMode;
    pPrintDlg->hDevNames = m_hDevNames;
    return TRUE;
}

// The application takes ownership of both handles. An old handle that comes back unchanged is not
// freed, since it stays in use. With bFreeOld FALSE the old ones are left to the caller.
void CWinApp::SelectPrinter(HANDLE hDevNames, HANDLE hDevMode, BOOL bFreeOld) {
    if (bFreeOld) {
        if (m_hDevNames && m_hDevNames != hDevNames)
            GlobalFree(m_hDevNames);
        if (m_hDevMode && m_hDevMode != hDevMode)
            GlobalFree(m_hDevMode);
    }
    m_hDevNames = static_cast<HGLOBAL>(hDevNames);
    m_hDevMode = static_cast<HGLOBAL>(hDevMode);
}

BOOL CWinApp::CreatePrinterDC(CDC& dc) {
    PRINTDLGA pd{};
    pd.lStructSize = sizeof pd;
    if (!GetPrinterDeviceDefaults(&pd))
        return FALSE;
    auto* names = static_cast<DEVNAMES*>(GlobalLock(m_hDevNames));
    if (!names)
        return FALSE;
    // The offsets in DEVNAMES count characters from the start of the block, which are bytes here.
    // Both blocks must stay locked until CreateDCA has read the names and the mode. A null mode
    // selects the driver's own settings.
    auto* text = reinterpret_cast<const char*>(names);
    auto* mode = static_cast<DEVMODEA*>(m_hDevMode ? GlobalLock(m_hDevMode) : nullptr);
    HDC hDC = ::CreateDCA(text + names->wDriverOffset, text + names->wDeviceOffset,
                          text + names->wOutputOffset, mode);
    if (mode)
        GlobalUnlock(m_hDevMode);
    GlobalUnlock(m_hDevNames);
    return hDC && dc.Attach(hDC);
}

int CWinApp::DoPrintDialog(CPrintDialog* pPD) {
    // The dialog starts on the application's printer and what the user chose becomes it.
    PRINTDLGA defaults{};
    defaults.lStructSize = sizeof defaults;
    // Called for its effect on m_hDevMode and m_hDevNames, which it fills if no printer is known
    // yet; the local structure is not used afterwards.
    GetPrinterDeviceDefaults(&defaults);
    pPD->m_pd.hDevMode = m_hDevMode;
    pPD->m_pd.hDevNames = m_hDevNames;
    int response = static_cast<int>(pPD->DoModal());
    // The handles are taken back whatever the answer, because the dialog may have replaced them,
    // and the application must not keep ones that are no longer valid.
    SelectPrinter(pPD->m_pd.hDevNames, pPD->m_pd.hDevMode);
    return response;
}

// --- Help ---

void CWinApp::WinHelp(DWORD_PTR dwData, UINT nCmd) {
    HWND hWnd = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
    if (!::WinHelpA(hWnd, m_pszHelpFilePath, nCmd, dwData))
        AfxMessageBox(AFX_IDP_FAILED_TO_LAUNCH_HELP);
}

void CWinApp::SetDialogBkColor(COLORREF clrCtlBk, COLORREF clrCtlText) {
    m_clrDialogBk = clrCtlBk;
    m_clrDialogText = clrCtlText;
}

HCURSOR CWinApp::LoadStandardCursor(LPCSTR lpszCursorName) const {
    return ::LoadCursorA(nullptr, lpszCursorName);
}

HICON CWinApp::LoadStandardIcon(LPCSTR lpszIconName) const {
    return ::LoadIconA(nullptr, lpszIconName);
}

// --- Commands ---

void CWinApp::OnFileNew() {
    // The null path asks the first template for a new, empty document. Without templates the
    // command does nothing.
    POSITION pos = GetFirstDocTemplatePosition();
    if (pos)
        GetNextDocTemplate(pos)->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen() {
    CString newName;
    if (DoPromptFileName(newName, AFX_IDS_OPENFILE, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST, TRUE, nullptr))
        OpenDocumentFile(newName);
}

void CWinApp::OnFilePrintSetup() {
    PRINTDLGA pd{};
    pd.lStructSize = sizeof pd;
    GetPrinterDeviceDefaults(&pd);
    pd.hwndOwner = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
    pd.Flags = PD_PRINTSETUP;
    if (::PrintDlgA(&pd))
        SelectPrinter(pd.hDevNames, pd.hDevMode);
}

void CWinApp::OnAppExit() {
    // Leaving by the menu takes the same way as closing the main window, so its WM_CLOSE handling
    // decides whether the program ends.
    if (m_pMainWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

BOOL CWinApp::OnOpenRecentFile(UINT nID) {
    if (!m_pRecentFileList)
        return FALSE;
    // Command numbers run consecutively from ID_FILE_MRU_FILE1, matching UpdateMenu: the third
    // entry has that number plus 2 and gives index 2. FALSE means not handled, so the command can
    // be offered elsewhere.
    int index = static_cast<int>(nID - ID_FILE_MRU_FILE1);
    if (index < 0 || index >= m_pRecentFileList->GetCount())
        return FALSE;
    CString path = (*m_pRecentFileList)[index];
    // A file that can't be opened leaves the list. The command still counts as handled.
    if (!OpenDocumentFile(path))
        m_pRecentFileList->Remove(index);
    return TRUE;
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* pCmdUI) {
    if (!m_pRecentFileList) {
        pCmdUI->Enable(FALSE);
        return;
    }
    m_pRecentFileList->UpdateMenu(pCmdUI);
}

void CWinApp::OnHelp() {
    WinHelp(0, HELP_CONTENTS);
}

void CWinApp::OnHelpIndex() {
    WinHelp(0, HELP_INDEX);
}

// --- The wait cursor ---

CWaitCursor::CWaitCursor() {
    // Construction and destruction bracket a scope: the cursor set here is ended when the object
    // goes out of it, also on an early return. Without an application object nothing happens.
    if (CWinApp* pApp = AfxGetApp())
        pApp->BeginWaitCursor();
}

CWaitCursor::~CWaitCursor() {
    if (CWinApp* pApp = AfxGetApp())
        pApp->EndWaitCursor();
}

void CWaitCursor::Restore() {
    if (CWinApp* pApp = AfxGetApp())
        pApp->RestoreWaitCursor();
}

// --- The start ---

int AfxWinMain(int argc, char** argv) {
    // The application object must already exist, typically as a global variable; otherwise the
    // start fails with -1.
    CWinApp* pApp = AfxGetApp();
    if (!pApp)
        return -1;
    // Static, because m_lpCmdLine points into this text and is used after the function's first
    // lines, for as long as the application runs. The program name, argv[0], is left out.
    static std::string s_commandLine;
    s_commandLine.clear();
    for (int i = 1; i < argc; ++i) {
        if (i > 1)
            s_commandLine += ' ';
        s_commandLine += argv[i];
    }
    pApp->m_lpCmdLine = s_commandLine.data();
    static std::string s_exeName;
    // An executable name set beforehand is kept. The application name falls back on it, so the
    // titles of message boxes have a text even when the constructor was given none.
    if (argc > 0 && !pApp->m_pszExeName) {
        s_exeName = static_cast<LPCSTR>(NameOfPath(argv[0]));
        pApp->m_pszExeName = s_exeName.c_str();
    }
    if (!pApp->m_pszAppName)
        pApp->m_pszAppName = pApp->m_pszExeName;
    // InitInstance runs only if InitApplication succeeded. If either fails, a main window already
    // created is destroyed and ExitInstance still runs, but the message loop is never entered.
    if (!pApp->InitApplication() || !pApp->InitInstance()) {
        if (pApp->m_pMainWnd && pApp->m_pMainWnd->m_hWnd)
            pApp->m_pMainWnd->DestroyWindow();
        return pApp->ExitInstance();
    }
    return pApp->Run();
}
