// CAppBase: the editor's layer over the class library's application. It runs the base start-up
// and exit (the GDI cache, the profile and its recent files, the application settings, the
// observer set, the templates, the main frame and its placement, the splash window), chooses the
// profile from the command line, opens the command line as a file, keeps the recent-file rule of
// the templates, prompts for files with every template's filter, and broadcasts a name to the
// other running programs.
//
// The command line: a profile switch ("-profile DIR" or "/profile DIR", either case) selects
// DIR/wiredraw.ini and is taken out; the rest opens as one file unless it is empty or begins with
// "-e" or "/e" in either case.
#pragma once

#include "platform/afx/core/win_app.h"

#include <memory>

class CControlTextItem;
class CDocTemplate;
class CDocument;
class CFrameWnd;
class CGdiCache;
class CNamedCollection;
class CObservedSet;

// The system version the start-up recorded.
extern DWORD g_systemVersion;

class CAppBase : public CWinApp {
    DECLARE_DYNAMIC(CAppBase)
public:
    CAppBase(UINT nIDMainFrame, LPCSTR lpszAppName);
    ~CAppBase() override;

    // ---- The life of the program ----
    // Chooses the profile (the command line's switch); runs before InitInstance.
    BOOL InitApplication() override;
    BOOL InitInstance() override;
    int ExitInstance() override;
    int Run() override;
    // Closes the splash on its timer or on Escape, eating the message.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The splash goes first: a box must not open under it (a file of the command line that does
    // not open reports while the start-up's splash is up).
    int DoMessageBox(LPCSTR lpszPrompt, UINT nType, UINT nIDPrompt) override;
    // Documents of a template that keeps its files off the list are not added.
    void AddToRecentFileList(LPCSTR lpszPathName) override;

    // ---- What the application supplies ----
    virtual void CreateGdiCache() = 0;
    virtual CFrameWnd* CreateMainFrame() = 0;
    virtual void GetVersionText(CString& rText);
    // Opens the command line as a file, unless it is empty or begins with -e or /e.
    virtual void ProcessCommandLine();
    // Creates and loads the template's settings, then lists it.
    virtual void AddDocTemplate(CDocTemplate* pTemplate);
    virtual void RegisterTemplates() {}
    // Every palette template tells its documents' views.
    virtual void BroadcastToTemplates(DWORD dwSender, DWORD dwHint, DWORD dwObject);

    // ---- Hooks and notices ----
    // Once the start-up documents are open.
    virtual void OnStartupComplete() {}
    // A text the user confirmed in a bar's entry field; the application takes it.
    virtual void OnTextEntry(CControlTextItem* pItem);
    virtual UINT GetSplashBitmapId() const { return 0; }
    virtual UINT GetAboutBitmapId() const { return 0; }
    // Right after the profile is loaded: make the application settings, then load them.
    virtual void CreateAppSettings();
    virtual void LoadAppSettings();
    // First in ExitInstance: store the application settings.
    virtual void StoreAppSettings();
    // After the two above; nothing in the base.
    virtual void OnSettingsLoaded() {}
    virtual void OnBeforeMainFrame() {}
    // A settings collection stored itself in the profile.
    virtual void OnCollectionAttached(LPCSTR lpszName) { (void)lpszName; }
    // A drawing document's selection changed.
    virtual void OnSelectionChanged(CDocument* pDocument) { (void)pDocument; }
    // Whether long operations may go on (CheckProgress stops them when not).
    virtual BOOL CanContinue() { return TRUE; }

    // ---- Services ----
    void CloseSplash();
    CWnd* GetSplash() const { return m_pSplash.get(); }
    // The version text, then the time the program file was last changed.
    void GetSplashText(CString& rText);
    void OnFileOpen();
    // The file dialog with every template's filter (or pTemplate's) and all files.
    virtual BOOL PromptFileName(CString& rFileName, UINT nIDSTitle, DWORD dwFlags, BOOL bOpenFileDialog,
                                CDocTemplate* pTemplate);
    BOOL DoPromptFileName(CString& fileName, UINT nIDSTitle, DWORD lFlags, BOOL bOpenFileDialog,
                          CDocTemplate* pTemplate) override {
        return PromptFileName(fileName, nIDSTitle, lFlags, bOpenFileDialog, pTemplate);
    }
    void OnAppAbout();
    void OnEditAppSettings();
    // Removes a whole section from the profile; 0 without a section name.
    BOOL DeleteProfileSection(LPCSTR lpszSection);

    // The last text the user confirmed, kept as the application's undoable step.
    CControlTextItem* GetLastTextItem() const { return m_pLastTextItem.get(); }
    void OnEditUndo();
    void OnEditRedo();
    void OnEditRepeat();
    void OnUpdateUndoText(CCmdUI* pCmdUI);
    void OnUpdateRedoText(CCmdUI* pCmdUI);
    void OnUpdateRepeatText(CCmdUI* pCmdUI);

    CNamedCollection* GetAppSettings() const { return m_pAppSettings.get(); }
    CObservedSet* GetObservedSet() const { return m_pObservedSet.get(); }
    CGdiCache* GetGdiCache() const { return m_pGdiCache.get(); }
    const CString& GetProfileSwitchText() const { return m_strProfileSwitch; }
    UINT GetMainFrameResource() const { return m_nIDMainFrame; }

    // Name of the window-placement section of the profile.
    static const char* const s_placementSetName;

    DECLARE_MESSAGE_MAP()

protected:
    // Filter entries ("name|pattern|") between the templates' and the all-files entry.
    virtual void AppendExtraFilters(CString& rFilter) { (void)rFilter; }
    // The profile switch taken out of the command line.
    void LocateProfile();
    void RestoreWindowPlacement();

    std::unique_ptr<CWnd> m_pSplash;
    std::unique_ptr<CNamedCollection> m_pAppSettings;
    std::unique_ptr<CObservedSet> m_pObservedSet;
    std::unique_ptr<CControlTextItem> m_pLastTextItem;
    UINT_PTR m_nSplashTimer = 0;
    UINT m_nIDMainFrame;
    std::unique_ptr<CGdiCache> m_pGdiCache;
    CString m_strProfileSwitch;
    CString m_strProfilePath;
    std::string m_commandLine;
};

// The profile switch of a command line: the switch with its folder, and the command line without
// them (its other tokens, one blank apart). A switch that is the last token has no folder.
struct CProfileSwitch {
    BOOL m_bFound = FALSE;
    CString m_strSwitch; // the switch, a blank and the folder
    CString m_strFolder;
    CString m_strRest;
};
CProfileSwitch ParseProfileSwitch(LPCSTR lpszCommandLine);

// The application as CAppBase, or null.
CAppBase* GetAppBase();
// The drive and folder of the program's file, ending with a separator.
void GetAppDirectory(CString& rDirectory);
// Posts the name to every top-level window of the running programs (the last atom stays alive
// until the next broadcast or the end of the program).
void BroadcastName(LPCSTR lpszName);
// The broadcast message and the last name's atom; 0 before the first broadcast.
UINT GetBroadcastMessage();
ATOM GetLastBroadcastAtom();
// The text of a menu command as the Undo, Redo and Repeat items show it: the menu's own text,
// with the step's description before its accelerator (after a tab) when there is a step.
CString MakeEditMenuText(const CString& menuText, const CString& description);
