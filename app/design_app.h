// CDesignApp: the editor's application. It owns the process-wide services (the design-database
// engine, the settings, the GDI cache, the templates), runs the program's start-up and exit,
// offers a retry when memory runs out, and carries the application's own commands. The program
// has one, made by its main; tests make their own. Everything else reaches it with GetDesignApp.
#pragma once

#include "app/app_base.h"
#include "graphics/host.h"

#include <memory>
#include <utility>
#include <vector>

class CDesignSettings;
class CDocument;
class CGeneralSettings;
class CMatrixParamSet;
class CGraphicLibrary;
class CInstanceChannel;
class CModelEngine;
class CPrintSettings;
struct HeapErrorInfo;

class CDesignApp : public CAppBase, public CGraphicsHost {
    DECLARE_DYNAMIC(CDesignApp)
public:
    CDesignApp();
    ~CDesignApp() override;

    BOOL InitInstance() override;
    int ExitInstance() override;

    void CreateGdiCache() override;
    CFrameWnd* CreateMainFrame() override;
    void GetVersionText(CString& rText) override;
    // The message log, then the template classes of the documents the program has.
    void RegisterTemplates() override;
    UINT GetSplashBitmapId() const override;
    UINT GetAboutBitmapId() const override;

    void OnFilePrintSetup();
    void OnHelpContents();
    void OnHelpSearch();
    void OnHelpTopic(UINT nID);
    void OnToggleLog();
    // Starts the companion program beside the program's file, with the profile switch.
    void RunCompanionProgram();
    // A new design, as the main frame's New does.
    void NewDesign();
    // The design settings sheet on the application's design defaults.
    void OnDesignSettings();
    // The options; when the channel switch changed, the channel reconnects.
    void OnOptions();
    // Runs the drawing options sheet on the GDI cache's colours, the sheet and symbol templates'
    // settings and the general settings; nonzero when it ran (OK and Cancel).
    virtual BOOL RunOptionsSheet();

    // ---- Notices between running programs ----
    // A sheet's selection changed: the channel publishes it.
    void OnSelectionChanged(CDocument* pDocument) override;
    // The main frame's two registered messages: a channel notice (answers the channel's
    // dispatch, or 0 when it is not taken) and an instance notice (answers 0). hSender is the
    // window the platform verified as the sender, null when there is none.
    LRESULT OnChannelMessage(WPARAM wParam, LPARAM lParam, HWND hSender);
    LRESULT OnInstanceNotice(WPARAM wParam, LPARAM lParam);
    CInstanceChannel* GetInstanceChannel() const { return m_pInstanceChannel.get(); }

    // Status display of long operations: pane 0 the text, pane 1 the percentage; 100 ends it.
    void SetStatusText(LPCSTR lpszText, int nPercent);

    // ---- CGraphicsHost ----
    CGdiCache* GetGdiCache() override { return CAppBase::GetGdiCache(); }
    BOOL GetFontMetrics(const LOGFONT& logFont, TEXTMETRIC* pMetrics) override;
    BOOL EditItemModal(CNamedCollection* pItems) override;
    void UpdateAllDocuments() override { BroadcastToTemplates(0, 0, 0); }

    CModelEngine* GetEngine() const { return m_pEngine.get(); }
    CPrintSettings* GetPrintSettings() const { return m_pPrintSettings.get(); }
    // The default printer gets the stored orientation; the exit stores the printer's.
    void ApplyStoredOrientation();
    void StoreOrientation();
    // The symbol libraries listed in the profile (the parts library when none is), opened through
    // the engine; and the list stored.
    void OpenStartupLibraries();
    void StoreStartupLibraries();
    CDesignSettings* GetDesignSettings() const { return m_pDesignSettings.get(); }
    CGeneralSettings* GetEditSettings() const { return m_pEditSettings.get(); }
    // The design check's pin-class matrix, which its options sheet edits.
    CMatrixParamSet* GetMatrixSettings() const { return m_pMatrixSettings.get(); }

    // The registered message of the notices between running programs.
    UINT m_nInstanceNoticeMessage = 0;
    // 1: the print dialog shows itself; 0: it stays hidden.
    int m_nPrintMode = 1;
    // The sheet or symbol document whose view started printing or the preview.
    CDocument* m_pPrintingDocument = nullptr;

    // The allocator's error handler: on out of memory, frees the reserve and offers a retry.
    static int OnOutOfMemory(HeapErrorInfo* pInfo);

    DECLARE_MESSAGE_MAP()

private:
    // The file dialogs' title-block libraries and exchange files (strings 6280, 6283, 6282, 6284).
    void AppendExtraFilters(CString& rFilter) override;

    std::unique_ptr<CModelEngine> m_pEngine;
    std::unique_ptr<CDesignSettings> m_pDesignSettings;
    std::unique_ptr<CGeneralSettings> m_pEditSettings;
    std::unique_ptr<CPrintSettings> m_pPrintSettings;
    std::unique_ptr<CMatrixParamSet> m_pMatrixSettings;
    // The named graphics of the stamp tools and the group shapes, installed while the program runs.
    std::unique_ptr<CGraphicLibrary> m_pGraphicLibrary;
    std::unique_ptr<CInstanceChannel> m_pInstanceChannel;
    // The fonts measured so far with their metrics (on the screen, the same for the whole run).
    std::vector<std::pair<LOGFONT, TEXTMETRIC>> m_fontMetrics;
};

// The application, or null.
CDesignApp* GetDesignApp();

// The drag-start thresholds of the mouse tools (pixels, milliseconds).
extern int g_dragDistance;
extern int g_dragDelay;
// The default font of the general settings; FALSE before they exist.
BOOL GetGeneralDefaultFont(LOGFONT& rFont);
