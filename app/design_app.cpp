/*
 * Starts the editor, keeps its process-wide services reachable and takes them down again.
 * InitInstance installs the hooks first, then the engine and the base start-up, then the settings
 * that the later steps read, and last the channel to other running programs. The destructor works
 * against that order where one object uses another, and withdraws several hooks only when they are
 * still its own. In between, commands and notices reach the settings and the channel through
 * pointers that are null until start-up has made them, so the handlers test them first.
 */
#include "app/design_app.h"

#include "app/aux_sheet_doc.h"
#include "app/child_frames.h"
#include "app/design_export.h"
#include "app/editor_placed_services.h"
#include "app/editor_shape_services.h"
#include "app/instance_channel.h"
#include "app/log_doc.h"
#include "app/main_frame.h"
#include "app/palette_doc_template.h"
#include "app/symbol_doc.h"
#include "app/symbol_view.h"
#include "app/text_list_view.h"
#include "converters/common/converter_host.h"
#include "dbcore/model_engine.h"
#include "dbcore/objects/typed_value.h"
#include "dialogs/aux_sheet_view.h"
#include "dialogs/frame_options_dialog.h"
#include "dialogs/library_doc_lists.h"
#include "dialogs/named_list_texts.h"
#include "documents/design/design_doc.h"
#include "documents/design/design_doc_template.h"
#include "documents/design_type/grid_view.h"
#include "documents/sheet/sheet_templates.h"
#include "documents/tree/design_tree_view.h"
#include "foundation/allocator/pool.h"
#include "foundation/main_window.h"
#include "foundation/message_log.h"
#include "foundation/named_collection.h"
#include "graphics/cache/design_gdi_cache.h"
#include "graphics/library/graphic_library.h"
#include "graphics/shapes/zone_frame.h"
#include "params/items/item_link.h"
#include "params/sets/design_settings.h"
#include "params/sets/general_settings.h"
#include "params/sets/matrix_param_set.h"
#include "params/sheets/doc_settings_sheet.h"
#include "params/sheets/drawing_options_sheet.h"
#include "params/sheets/options_sheet.h"
#include "platform/afx/dialogs/print_dialog.h"
#include "platform/afx/frames/mdi_frame_wnd.h"
#include "platform/afx/windows/wnd_message_map.h"
#include "platform/grid/grid.h"
#include "platform/win/dialogs/message_box.h"
#include "platform/win/kernel/global_memory.h"
#include "platform/win/kernel/module.h"
#include "platform/win/user/message_queue.h"
#include "resources/editor_ids.h"
#include "resources/frame_ids.h"
#include "views/print_dialog_ex.h"
#include "views/print_settings.h"
#include "views/sheet_frame.h"
#include "views/sheet_item_view.h"
#include "views/sheet_view.h"
#include "views/tools/tool_classes.h"

#include <cstdlib>
#include <new>
#include <vector>

IMPLEMENT_DYNAMIC(CDesignApp, CAppBase)

int g_dragDistance = 4;
// Like the distance above, a starting value: InitInstance overwrites both from the general
// settings.
int g_dragDelay = 200;

namespace {

// Loaded at start-up, because loading it once memory has run out could itself fail.
CString s_strOutOfMemory;
// Memory held in order to be given back when an allocation fails, which leaves the message box
// room to work.
HGLOBAL s_hReserve = nullptr;
// The handler found at start-up: it gets the errors that are not about running out of memory, and
// the destructor puts it back.
HeapErrorHandler s_pfnPreviousHandler = nullptr;
BOOL s_bInOutOfMemory = FALSE;
constexpr SIZE_T kReserveSize = 64000;
// The property editors and the other front-end services of the shapes.
CEditorShapeServices s_shapeServices;
CEditorPlacedServices s_placedServices;

constexpr char kProgramName[] = "Wiredraw";
constexpr char kVersionText[] = "Wiredraw 0.1";
constexpr char kHelpSearchKey[] = "";

// Null until the main window exists. The callers here can use that: a message box then has no
// owner, and GetDC gives the screen's context.
HWND MainWindowOfApp() {
    CWinApp* pApp = AfxGetApp();
    return pApp && pApp->m_pMainWnd ? pApp->m_pMainWnd->m_hWnd : nullptr;
}

void NotifyCollectionAttached(LPCSTR lpszName) {
    if (CAppBase* pApp = GetAppBase())
        pApp->OnCollectionAttached(lpszName);
}

// The design check asks for its options in the options sheet, over the application's matrix.
BOOL AskDesignCheckOptions(CDesignCheckOptions& options) {
    CDesignApp* pApp = GetDesignApp();
    return RunDesignCheckOptionsSheet(pApp != nullptr ? pApp->GetMatrixSettings() : nullptr, options,
                                      nullptr);
}

} // namespace

// Null also when the running application is of another class, so callers test the answer.
CDesignApp* GetDesignApp() {
    return dynamic_cast<CDesignApp*>(AfxGetApp());
}

BOOL GetGeneralDefaultFont(LOGFONT& rFont) {
    CDesignApp* pApp = GetDesignApp();
    // The settings are made late in InitInstance; before that rFont is left untouched.
    if (!pApp || !pApp->GetEditSettings())
        return FALSE;
    pApp->GetEditSettings()->GetDefaultFont(rFont);
    return TRUE;
}

BEGIN_MESSAGE_MAP(CDesignApp, CAppBase)
ON_COMMAND(ID_FILE_PRINT_SETUP, OnFilePrintSetup)
ON_COMMAND(ID_LOG_TOGGLE, OnToggleLog)
ON_COMMAND(ID_CONVERT_COMPANION, RunCompanionProgram)
ON_COMMAND(ID_APP_SETTINGS, OnOptions)
ON_COMMAND(ID_APP_DESIGN_SETTINGS, OnDesignSettings)
ON_COMMAND(ID_HELP_CONTENTS, OnHelpContents)
ON_COMMAND(ID_HELP_SEARCH, OnHelpSearch)
ON_COMMAND_RANGE(ID_HELP_TOPIC_FIRST, ID_HELP_TOPIC_LAST, OnHelpTopic)
END_MESSAGE_MAP()

// The program's own name (message boxes' caption), not the file name it was started by.
CDesignApp::CDesignApp() : CAppBase(IDR_MAINFRAME, kProgramName) {
    // The program's resources are the module's own, not the system's stock ones.
    m_hInstance = WdGetInstance();
}

CDesignApp::~CDesignApp() {
    // ExitInstance has normally done this already; here it covers an application destroyed without
    // that call.
    m_pInstanceChannel.reset();
    // The templates (and the documents they hold) go before the engine their documents use.
    while (!m_templateList.IsEmpty())
        delete static_cast<CDocTemplate*>(m_templateList.RemoveHead());
    m_pEngine.reset();
    if (m_pGraphicLibrary != nullptr) {
        // Another library installed since stays installed.
        CGraphicLibrary* pInstalled = SetGraphicLibrary(nullptr);
        // The setter hands back what was installed before, so clearing is also the way to ask. If
        // library B was installed after this one, the call returns B, B differs from
        // m_pGraphicLibrary, and B is put back. The hooks below that are set to null and compared
        // work the same way.
        if (pInstalled != m_pGraphicLibrary.get())
            SetGraphicLibrary(pInstalled);
        m_pGraphicLibrary.reset();
    }
    // Each saves itself into the profile.
    m_pPrintSettings.reset();
    // After a failed start these pointers are still null, so nothing is written over the stored
    // settings.
    m_pDesignSettings.reset();
    m_pEditSettings.reset();
    // Saves itself into the profile; another question installed since stays installed.
    if (PFN_GET_CHECK_OPTIONS pfnInstalled = SetCheckOptionsHook(nullptr);
        pfnInstalled != &AskDesignCheckOptions)
        SetCheckOptionsHook(pfnInstalled);
    // The check options question reads this matrix through GetMatrixSettings, so its hook is
    // withdrawn first.
    m_pMatrixSettings.reset();
    // Another application object may have made itself the host since; its registration is left
    // alone.
    if (GetGraphicsHost() == this)
        SetGraphicsHost(nullptr);
    if (&ShapeServices() == &s_shapeServices)
        SetShapeServices(nullptr);
    if (&PlacedShapeServices() == &s_placedServices)
        SetPlacedShapeServices(nullptr);
    // Another dialog installed since stays installed.
    if (ZoneFrameDialogProc pfnInstalled = SetZoneFrameDialog(nullptr); pfnInstalled != &EditZoneFrameOptions)
        SetZoneFrameDialog(pfnInstalled);
    SetLogSink(nullptr);
    SetMainWindowProvider(nullptr);
    SetCollectionAttachedHandler(nullptr);
    // The handler goes back before the reserve is freed, so that OnOutOfMemory can no longer touch
    // s_hReserve.
    SetHeapErrorHandler(s_pfnPreviousHandler);
    s_pfnPreviousHandler = nullptr;
    if (s_hReserve) {
        ::GlobalFree(s_hReserve);
        s_hReserve = nullptr;
    }
}

// ---- Start-up and exit ------------------------------------------------------------------

BOOL CDesignApp::InitInstance() {
    s_strOutOfMemory.LoadString(6278);
    if (!s_hReserve)
        s_hReserve = ::GlobalAlloc(GMEM_MOVEABLE, kReserveSize);
    // The message text and the reserve are prepared above because the handler may be called from
    // this moment on.
    s_pfnPreviousHandler = SetHeapErrorHandler(&CDesignApp::OnOutOfMemory);
    SetLogSink(&CLogDoc::AddLogItem);
    SetMainWindowProvider(&MainWindowOfApp);
    SetCollectionAttachedHandler(&NotifyCollectionAttached);
    SetGraphicsHost(this);
    SetShapeServices(&s_shapeServices);
    SetPlacedShapeServices(&s_placedServices);
    SetZoneFrameDialog(&EditZoneFrameOptions);
    RegisterToolAndCommandClasses();
    GridInit();

    try {
        m_pEngine = std::make_unique<CModelEngine>();
    } catch (const std::bad_alloc&) {
        m_pEngine.reset();
    }
    // A failed engine and a failed base start-up end alike: no engine is kept, and FALSE tells the
    // framework to leave.
    if (!m_pEngine || !CAppBase::InitInstance()) {
        m_pEngine.reset();
        return FALSE;
    }
    LoadNamedListItemNames();
    m_pGraphicLibrary = std::make_unique<CGraphicLibrary>();
    SetGraphicLibrary(m_pGraphicLibrary.get());
    m_pDesignSettings = std::make_unique<CDesignSettings>();
    m_pEditSettings = std::make_unique<CGeneralSettings>();
    m_pPrintSettings = std::make_unique<CPrintSettings>();
    m_pMatrixSettings = std::make_unique<CMatrixParamSet>();
    SetCheckOptionsHook(&AskDesignCheckOptions);
    // Needs m_pPrintSettings from above; without it the call would silently do nothing.
    ApplyStoredOrientation();
    OpenStartupLibraries();
    OpenStartupDocuments(m_pEngine.get());
    OnStartupComplete();
    // The bars take their commands' states before the frame first paints, so that the first idle
    // time finds nothing to change and draws nothing twice.
    OnIdle(0);
    m_pMainWnd->UpdateWindow();
    g_dragDistance = m_pEditSettings->GetDragDistance();
    g_dragDelay = m_pEditSettings->GetDragDelay();
    // Programs that register the same name get the same number from Windows, which is how running
    // copies recognise each other's message.
    m_nInstanceNoticeMessage = ::RegisterWindowMessageA(kInstanceNoticeMessageName);
    // Made after the start-up documents are open, so selection changes during their opening find
    // no channel and are not sent.
    m_pInstanceChannel = std::make_unique<CInstanceChannel>();
    ProcessCommandLine();
    return TRUE;
}

int CDesignApp::ExitInstance() {
    // This only puts the value into m_pPrintSettings; it reaches the profile when the destructor
    // deletes that set.
    StoreOrientation();
    StoreStartupLibraries();
    SaveStartupDocuments();
    m_pInstanceChannel.reset();
    return CAppBase::ExitInstance();
}

void CDesignApp::OpenStartupLibraries() {
    // A fresh profile offers the program's own parts library.
    CSingleItemParamSet libraries;
    libraries.EnsureDefaultDocumentOpen(TRUE, m_pEngine.get());
}

void CDesignApp::StoreStartupLibraries() {
    // The set stores the list when it goes.
    CSingleItemParamSet libraries;
    libraries.FillChildList();
}

// Answers 1 to have the allocation tried again and 0 to let it fail. Errors other than the two
// out-of-memory codes go to the previous handler, or fail when there is none.
int CDesignApp::OnOutOfMemory(HeapErrorInfo* pInfo) {
    const uint32_t nCode = pInfo ? pInfo->m_code : 0;
    if (nCode != HEAP_ERR_NOMEMORY && nCode != HEAP_ERR_CEILING)
        return s_pfnPreviousHandler ? s_pfnPreviousHandler(pInfo) : 0;
    // The box itself may ask for memory: a failure inside it fails at once.
    if (s_bInOutOfMemory)
        return 0;
    s_bInOutOfMemory = TRUE;
    // Freed before the box opens, so that the box can use these 64000 bytes.
    if (s_hReserve) {
        ::GlobalFree(s_hReserve);
        s_hReserve = nullptr;
    }
    int nResult = 0;
    for (;;) {
        const int nAnswer =
            ::MessageBoxA(MainWindowOfApp(), s_strOutOfMemory, AfxGetAppName(), MB_RETRYCANCEL | MB_ICONSTOP);
        // Abort runs no destructors, so the settings that save themselves on deletion are not
        // saved on this path.
        if (nAnswer == IDCANCEL)
            std::abort();
        // MessageBox answers 0 when it cannot be shown; the allocation then fails instead of
        // looping.
        if (nAnswer != IDRETRY)
            break;
        // Retry counts as successful once the reserve can be taken again, which also prepares for
        // the next failure. If the user has freed too little, the allocation gives null and the
        // box asks again.
        s_hReserve = ::GlobalAlloc(GMEM_MOVEABLE, kReserveSize);
        if (s_hReserve) {
            nResult = 1;
            break;
        }
    }
    s_bInOutOfMemory = FALSE;
    return nResult;
}

void CDesignApp::CreateGdiCache() {
    m_pGdiCache = std::make_unique<CDesignGdiCache>(15);
}

CFrameWnd* CDesignApp::CreateMainFrame() {
    return new CMainFrameEx;
}

void CDesignApp::GetVersionText(CString& rText) {
    rText = kVersionText;
}

void CDesignApp::RegisterTemplates() {
    auto* pLogTemplate = new CLogDocTemplate(IDR_LOGTYPE, RUNTIME_CLASS(CLogDoc), RUNTIME_CLASS(CLogFrame),
                                             RUNTIME_CLASS(CTextListView));
    // The application owns the templates from here on: its destructor deletes what m_templateList
    // holds.
    AddDocTemplate(pLogTemplate);
    // The log's document is made at once, whereas the templates below are just added. InitInstance
    // has by then directed log messages to CLogDoc.
    pLogTemplate->CreateDocument();
    // The sheets' own frame (a splitter with the extra view) comes with the frames of the design
    // types; until then the split child frame serves them.
    AddDocTemplate(new CSheetDocTemplate(RUNTIME_CLASS(CSheetFrame), RUNTIME_CLASS(CSheetView),
                                         RUNTIME_CLASS(CSheetItemView)));
    AddDocTemplate(new CDesignTypeDocTemplate(RUNTIME_CLASS(CDesignTypeDoc), RUNTIME_CLASS(CDesignTypeFrame),
                                              RUNTIME_CLASS(CDesignTypeView), RUNTIME_CLASS(CGridView)));
    AddDocTemplate(new CAuxDocTemplate(RUNTIME_CLASS(CAuxSheetDoc), RUNTIME_CLASS(CSplitChildFrame),
                                       RUNTIME_CLASS(CAuxSheetView)));
    // The two project templates differ in their id alone, and the id decides who finds them:
    // OnInstanceNotice walks the documents of 4008, while RunCopyIntoDesign opens its target
    // through 4010.
    AddDocTemplate(
        new CDesignDocTemplate(4008, RUNTIME_CLASS(CTwoPaneFrame), RUNTIME_CLASS(CDesignTreeView)));
    AddDocTemplate(
        new CDesignDocTemplate(4010, RUNTIME_CLASS(CTwoPaneFrame), RUNTIME_CLASS(CDesignTreeView)));
}

UINT CDesignApp::GetSplashBitmapId() const {
    return IDB_SPLASH;
}

UINT CDesignApp::GetAboutBitmapId() const {
    return IDB_ABOUT;
}

// ---- Commands ---------------------------------------------------------------------------

void CDesignApp::AppendExtraFilters(CString& rFilter) {
    // The list's order is the order in the file dialog, after what rFilter already holds. Each
    // string gets a closing "|", so it has to bring its own description and pattern, in the form
    // "Parts|*.abc".
    for (UINT nId : {6280u, 6283u, 6282u, 6284u}) {
        CString text;
        text.LoadString(nId);
        rFilter += text + "|";
    }
}

void CDesignApp::NewDesign() {
    // SendMessage returns after the command has been handled, so the new design's command has run
    // when this method ends.
    if (m_pMainWnd != nullptr)
        m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_NEW_DESIGN, 0);
}

void CDesignApp::OnDesignSettings() {
    CDocSettingsSheet sheet(m_pDesignSettings.get(), nullptr);
    sheet.DoModal();
}

void CDesignApp::OnFilePrintSetup() {
    CPrintDialog dialog(TRUE, 0x14000C);
    dialog.m_pd.lpfnSetupHook = &PrintSetupHookProc;
    // Windows calls the setup hook only with this flag set; it is added to the flags the
    // constructor was given.
    dialog.m_pd.Flags |= PD_ENABLESETUPHOOK;
    DoPrintDialog(&dialog);
}

namespace {

// The orientation field of the default printer's settings, read or written; FALSE without a
// default printer.
BOOL AccessDefaultOrientation(CWinApp* pApp, short* pRead, const short* pWrite) {
    PRINTDLGA pd{};
    pd.lStructSize = sizeof pd;
    // The handle stays the application's and is not freed here. Writing through it changes this
    // program's copy of the printer settings, not the system's.
    if (!pApp->GetPrinterDeviceDefaults(&pd) || !pd.hDevMode)
        return FALSE;
    auto* pMode = static_cast<DEVMODEA*>(::GlobalLock(pd.hDevMode));
    if (!pMode)
        return FALSE;
    // Read before the write, so a call that passes both pointers gets the old value.
    if (pRead)
        *pRead = pMode->dmOrientation;
    if (pWrite)
        pMode->dmOrientation = *pWrite;
    ::GlobalUnlock(pd.hDevMode);
    return TRUE;
}

} // namespace

void CDesignApp::ApplyStoredOrientation() {
    if (!m_pPrintSettings)
        return;
    // The value goes into dmOrientation as stored, where Windows takes 1 as portrait and 2 as
    // landscape.
    const short nOrientation = static_cast<short>(m_pPrintSettings->GetInt(CPrintSettings::kOrientation));
    AccessDefaultOrientation(this, nullptr, &nOrientation);
}

void CDesignApp::StoreOrientation() {
    short nOrientation = 0;
    // Without print settings, as after a failed start, or without a default printer, the stored
    // orientation stays as it was.
    if (m_pPrintSettings && AccessDefaultOrientation(this, &nOrientation, nullptr))
        m_pPrintSettings->SetInt(CPrintSettings::kOrientation, nOrientation);
}

void CDesignApp::OnHelpContents() {
    WinHelp(0, HELP_CONTENTS);
}

void CDesignApp::OnHelpSearch() {
    WinHelp(reinterpret_cast<DWORD_PTR>(kHelpSearchKey), HELP_PARTIALKEY);
}

void CDesignApp::OnHelpTopic(UINT nID) {
    // The command's distance from the first id is the table index: ID_HELP_TOPIC_FIRST + 2 takes
    // entry 2. The table therefore needs an entry for each id up to ID_HELP_TOPIC_LAST, the end of
    // the range in the message map.
    WinHelp(kHelpTopicContexts[nID - ID_HELP_TOPIC_FIRST], HELP_CONTEXT);
}

void CDesignApp::OnToggleLog() {
    ToggleLogWindow();
}

void CDesignApp::RunCompanionProgram() {
    CString folder;
    GetAppDirectory(folder);
    StartCompanionProgram(folder, GetProfileSwitchText());
}

void CDesignApp::SetStatusText(LPCSTR lpszText, int nPercent) {
    auto* pFrame = dynamic_cast<CMainFrameBase*>(m_pMainWnd);
    // Progress reported before the main frame has a window is dropped.
    if (!pFrame || !pFrame->m_hWnd)
        return;
    // Exactly 100 ends the display and ignores the text. An operation that stops at 99 leaves its
    // progress showing, so callers have to finish with 100.
    if (nPercent == 100) {
        pFrame->SetStatusPaneTextId(0, AFX_IDS_IDLEMESSAGE);
        pFrame->EndPaneProgress(1);
        return;
    }
    pFrame->GetStatusBar().SetPaneText(0, lpszText ? lpszText : "");
    pFrame->ShowPaneProgress(1, nPercent);
}

// ---- Services to the graphic objects ----------------------------------------------------

BOOL CDesignApp::GetFontMetrics(const LOGFONT& logFont, TEXTMETRIC* pMetrics) {
    // Every font item of the settings asks for its font, mostly the same few: each is measured once.
    for (const auto& [font, metrics] : m_fontMetrics)
        if (EqualLogFont(font, logFont)) {
            *pMetrics = metrics;
            return TRUE;
        }
    HFONT hFont = ::CreateFontIndirectA(&logFont);
    if (!hFont)
        return FALSE;
    HWND hMain = MainWindowOfApp();
    HDC hDC = ::GetDC(hMain);
    // The previous font is kept to be selected back, since a font should not be deleted while a
    // device context still uses it.
    HGDIOBJ hOld = ::SelectObject(hDC, hFont);
    const BOOL bOk = ::GetTextMetricsA(hDC, pMetrics);
    ::SelectObject(hDC, hOld);
    ::ReleaseDC(hMain, hDC);
    ::DeleteObject(hFont);
    // A failed measurement is not remembered, so the next request for that font tries again.
    if (bOk)
        m_fontMetrics.emplace_back(logFont, *pMetrics);
    return bOk;
}

BOOL CDesignApp::EditItemModal(CNamedCollection* pItems) {
    CItemRefLink link(pItems);
    return link.EditItemModal();
}

// ---- Notices between running programs --------------------------------------------------------

void CDesignApp::OnSelectionChanged(CDocument* pDocument) {
    // There is no channel before start-up has made it or after ExitInstance; the change then goes
    // unannounced.
    if (m_pInstanceChannel)
        m_pInstanceChannel->SendDrawingSelection(pDocument);
}

LRESULT CDesignApp::OnChannelMessage(WPARAM wParam, LPARAM lParam, HWND hSender) {
    // Only another participant's window, as the blocks list it, may wake the channel: the sender
    // the frame names, else the process the platform verified as the post's sender.
    if (!m_pInstanceChannel || !m_pInstanceChannel->IsEnabled())
        return 0;
    // One of the two tests applies: a named window that is no participant is refused without
    // falling back to the process test.
    if (hSender ? !m_pInstanceChannel->IsParticipantWindow(hSender)
                : !m_pInstanceChannel->IsParticipantProcess(::WdGetMessageSenderProcessId()))
        return 0;
    return m_pInstanceChannel->Dispatch(wParam, lParam);
}

LRESULT CDesignApp::OnInstanceNotice(WPARAM wParam, LPARAM lParam) {
    // The same switch that OnOptions watches; while it is off, notices are ignored.
    if (!m_pEditSettings || !m_pEditSettings->GetBoolSetting3())
        return 0;
    CPaletteDocTemplate* pTemplate = LookupTemplateById(4008);
    if (pTemplate == nullptr)
        return 0;
    // The projects are collected before the first one is told, so that a document opened or closed
    // during the handling cannot upset the walk through the template's list.
    std::vector<CDesignDoc*> projects;
    POSITION position = pTemplate->GetFirstDocPosition();
    while (position != nullptr)
        if (auto* pProject = dynamic_cast<CDesignDoc*>(pTemplate->GetNextDoc(position)))
            projects.push_back(pProject);
    for (CDesignDoc* pProject : projects)
        pProject->OnInstanceNotice(static_cast<int>(wParam), static_cast<int>(lParam));
    return 0;
}

BOOL CDesignApp::RunOptionsSheet() {
    CPaletteDocTemplate* pSheets = LookupTemplateById(IDR_SHEETTYPE);
    CPaletteDocTemplate* pSymbols = LookupTemplateById(IDR_SYMBOLTYPE);
    // A missing template, or a cache of another class, is passed to the sheet as null.
    CDrawingOptionsSheet sheet(dynamic_cast<CDesignGdiCache*>(GetGdiCache()),
                               pSheets != nullptr ? pSheets->GetSettingsCollection() : nullptr,
                               pSymbols != nullptr ? pSymbols->GetSettingsCollection() : nullptr,
                               m_pEditSettings.get(), nullptr);
    return sheet.DoModal() != 0;
}

void CDesignApp::OnOptions() {
    // Taken before the sheet can change it. Off before and on after, or the reverse, reconnects
    // the channel; the same value twice leaves the connection alone. Missing settings count as
    // off.
    const BOOL bWasOn = m_pEditSettings && m_pEditSettings->GetBoolSetting3();
    // Cancel gives TRUE as well, since IDCANCEL is 2 and the test is for nonzero, so the documents
    // are refreshed after it too.
    if (RunOptionsSheet())
        BroadcastToTemplates(0, 0, 0);
    const BOOL bIsOn = m_pEditSettings && m_pEditSettings->GetBoolSetting3();
    if (bIsOn != bWasOn && m_pInstanceChannel)
        m_pInstanceChannel->Reconnect();
}
