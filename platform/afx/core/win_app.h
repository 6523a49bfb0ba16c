// CWinApp: the application. It owns the document templates, runs the message loop with its idle
// work (command updates of the bars and menus, the temporary handle objects freed), keeps the
// profile (an INI file, m_pszProfileName, replaceable before the first use) and the recent-file
// list, opens files with the template that suits them best, asks to save every document before
// the program ends, and holds the default printer.
#pragma once

#include "platform/afx/collections/list.h"
#include "platform/afx/core/afx_res.h"
#include "platform/afx/core/cmd_target.h"
#include "platform/afx/core/string.h"
#include "platform/win/dialogs/common_dialogs.h"
#include "platform/win/dialogs/help.h"
#include "platform/win/kernel/text.h"
#include "platform/win/profile/profile.h"
#include "platform/win/user/user.h"

#include <vector>

class CWnd;
class CDC;
class CDocument;
class CDocTemplate;
class CPrintDialog;

// The recent files: newest first, at most m_nSize, each path once.
class CRecentFileList {
public:
    CRecentFileList(UINT nStart, LPCSTR lpszSection, LPCSTR lpszEntryFormat, int nSize);
    int GetSize() const { return m_nSize; }
    int GetCount() const;
    const CString& operator[](int nIndex) const { return m_arrNames[static_cast<size_t>(nIndex)]; }
    // Moves the path to the front (adding it when it is new) and drops what falls off the end.
    void Add(LPCSTR lpszPathName);
    void Remove(int nIndex);
    void ReadList();
    void WriteList();
    // Puts the files into the menu of pCmdUI in place of its item (numbered "&1 name"); with no
    // files the item stays, disabled.
    void UpdateMenu(class CCmdUI* pCmdUI);

    UINT m_nStart; // the command id of the first entry
    CString m_strSectionName;
    CString m_strEntryFormat;

private:
    int m_nSize;
    std::vector<CString> m_arrNames;
};

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCSTR lpszAppName = nullptr);
    ~CWinApp() override;
    CWinApp(const CWinApp&) = delete;
    CWinApp& operator=(const CWinApp&) = delete;

    // Set before InitInstance; the program may replace the texts with strdup'ed ones (the
    // application frees them with free()).
    LPCSTR m_pszAppName = nullptr;
    LPCSTR m_pszExeName = nullptr;
    LPCSTR m_pszHelpFilePath = nullptr;
    LPCSTR m_pszProfileName = nullptr; // null: the program's profile
    LPSTR m_lpCmdLine = nullptr;
    HINSTANCE m_hInstance = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    CWnd* m_pMainWnd = nullptr;
    MSG m_msgCur{};

    // The life of the program.
    virtual BOOL InitApplication();
    virtual BOOL InitInstance();
    virtual int Run();
    virtual int ExitInstance();
    // Idle work after the queue ran dry: nonzero to be called again with the next count.
    virtual BOOL OnIdle(LONG lCount);
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Gets and dispatches one message; FALSE on WM_QUIT.
    virtual BOOL PumpMessage();
    // Whether the message starts a new round of idle work (mouse moves that did not move and
    // paints do not).
    virtual BOOL IsIdleMessage(MSG* pMsg);
    CWnd* GetMainWnd() const { return m_pMainWnd; }

    // Templates and documents.
    void AddDocTemplate(CDocTemplate* pTemplate);
    POSITION GetFirstDocTemplatePosition() const { return m_templateList.GetHeadPosition(); }
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const {
        return static_cast<CDocTemplate*>(m_templateList.GetNext(pos));
    }
    int GetOpenDocumentCount();
    // The document of that file when one has it open (its frame is activated), else the file
    // opened by the template whose MatchDocType is most confident.
    virtual CDocument* OpenDocumentFile(LPCSTR lpszFileName);
    virtual void AddToRecentFileList(LPCSTR lpszPathName);
    virtual BOOL SaveAllModified();
    void CloseAllDocuments(BOOL bEndSession);
    // The file dialog for opening or saving: the templates' filters (or pTemplate's) and all files.
    virtual BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                                  CDocTemplate* pTemplate);

    // The profile.
    void LoadStdProfileSettings(UINT nMaxMRU = 4);
    void SaveStdProfileSettings();
    UINT GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault);
    BOOL WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue);
    CString GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault = nullptr);
    BOOL WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue);
    // The INI file the profile functions use.
    CString GetProfilePath() const;
    CRecentFileList* m_pRecentFileList = nullptr;
    UINT m_nNumPreviewPages = 0; // 0: the view decides

    // Printing: the default printer (m_hDevMode, m_hDevNames: global blocks, null until asked).
    BOOL GetPrinterDeviceDefaults(PRINTDLGA* pPrintDlg);
    void SelectPrinter(HANDLE hDevNames, HANDLE hDevMode, BOOL bFreeOld = TRUE);
    // A printer DC for the default printer; FALSE when there is none.
    BOOL CreatePrinterDC(CDC& dc);
    // Runs the print dialog with the application's printer and keeps what the user chose.
    int DoPrintDialog(CPrintDialog* pPD);
    HGLOBAL m_hDevMode = nullptr;
    HGLOBAL m_hDevNames = nullptr;

    // Messages and help.
    virtual int DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT nIDPrompt);
    virtual void WinHelp(DWORD_PTR dwData, UINT nCmd = HELP_CONTEXT);
    void SetDialogBkColor(COLORREF clrCtlBk = RGB(192, 192, 192), COLORREF clrCtlText = RGB(0, 0, 0));
    COLORREF m_clrDialogBk = RGB(192, 192, 192);
    COLORREF m_clrDialogText = RGB(0, 0, 0);
    HCURSOR LoadStandardCursor(LPCSTR lpszCursorName) const;
    HICON LoadStandardIcon(LPCSTR lpszIconName) const;

    // Commands.
    void OnFileNew();
    void OnFileOpen();
    void OnFilePrintSetup();
    void OnAppExit();
    BOOL OnOpenRecentFile(UINT nID);
    void OnUpdateRecentFileMenu(CCmdUI* pCmdUI);
    void OnHelp();
    void OnHelpIndex();

    DECLARE_MESSAGE_MAP()

protected:
    CPtrList m_templateList;
};

CWinApp* AfxGetApp();
HINSTANCE AfxGetInstanceHandle();
HINSTANCE AfxGetResourceHandle();
LPCSTR AfxGetAppName();
// Message boxes owned by the main window (its last active popup), through the application.
int AfxMessageBox(LPCSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = static_cast<UINT>(-1));
// The library's part of OLE start-up: compound files need nothing more here.
BOOL AfxOleInit();
// The key under which two names are one file: the resolved absolute path (case kept).
CString AfxCanonicalPath(LPCSTR lpszPathName);
// Starts the application object of the program: command line, InitApplication, InitInstance,
// Run (or ExitInstance when the start failed); the exit code.
int AfxWinMain(int argc, char** argv);

// The wait cursor for the life of the object.
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
    void Restore();
};
