// The program's start: the message log exists from the start and receives every report, the
// command line opens a file or nothing, a design dropped on the main window opens, the profile switch picks
// the settings file, and the printer's orientation goes between the printer and the print settings; the
// design check asks for its options in the sheet over the application's matrix, which the exit stores.
#include "app/design_app.h"
#include "app/log_doc.h"
#include "app/palette_doc_template.h"
#include "converters/common/converter_host.h"
#include "dbcore/model_engine.h"
#include "dialogs/library_doc_lists.h"
#include "dialogs/named_list_texts.h"
#include "foundation/error_report.h"
#include "foundation/main_window.h"
#include "foundation/resource_text.h"
#include "graphics/host.h"
#include "graphics/library/graphic_library.h"
#include "graphics/shapes/placed_services.h"
#include "graphics/shapes/shape_services.h"
#include "graphics/shapes/zone_frame.h"
#include "graphics/text/text_item.h"
#include "params/sets/matrix_param_set.h"
#include "platform/afx/bars/control_bar.h"
#include "platform/afx/frames/frame_wnd.h"
#include "platform/win/dialogs/message_box.h"
#include "platform/win/kernel/global_memory.h"
#include "platform/win/user/drop_files.h"
#include "tests/app/editor_fixture.h"
#include "tests/generator/project_generator.h"
#include "tests/support/when_idle.h"
#include "views/print_settings.h"

#include <ctime>
#include <filesystem>
#include <fstream>

#include <sys/stat.h>

namespace wd::test {
namespace {

using Startup = EditorTest;

// The zone frame dialog installed now, left installed.
ZoneFrameDialogProc InstalledZoneFrameDialog() {
    ZoneFrameDialogProc pfnInstalled = SetZoneFrameDialog(nullptr);
    SetZoneFrameDialog(pfnInstalled);
    return pfnInstalled;
}

TEST_F(Startup, TheMessageLogExistsFromTheStartAndTakesEveryReport) {
    ASSERT_TRUE(Start());
    CLogDoc* pLog = GetLogDocument();
    ASSERT_NE(pLog, nullptr);
    EXPECT_EQ(pLog->GetTitle(), CString("Message Log"));
    EXPECT_EQ(pLog->GetFirstViewPosition(), nullptr) << "the log has no window until asked";
    ShowError("[Test]\n\nReported for the log\n", FALSE, nullptr);
    ASSERT_EQ(pLog->GetCount(), 1);
    EXPECT_NE(pLog->GetLine(0)->GetText().Find("Reported for the log"), -1);
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
}

// The frame's first paint shows the bars' command states and the idle prompt already: the first
// idle time, which sets them, finds nothing to draw again.
TEST_F(Startup, TheFirstIdleTimeFindsTheBarsAsTheyWerePainted) {
    ASSERT_TRUE(Start());
    m_app->OnIdle(0);
    int nBars = 0;
    for (HWND hChild = ::GetWindow(MainFrame()->m_hWnd, GW_CHILD); hChild;
         hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        if (auto* pBar = DYNAMIC_DOWNCAST(CControlBar, CWnd::FromHandlePermanent(hChild))) {
            ++nBars;
            EXPECT_FALSE(::GetUpdateRect(hChild, nullptr, FALSE)) << pBar->GetRuntimeClass()->m_lpszClassName;
        }
    EXPECT_GE(nBars, 2);
}

TEST_F(Startup, CommandLinesThatOpenNothing) {
    for (const char* line : {"", "   ", "-e", "/E", "-Edit", "/e whatever"}) {
        ASSERT_TRUE(Start(line)) << line;
        EXPECT_TRUE(WdShownMessageBoxes().empty()) << "'" << line << "' opened something";
        Stop();
        WdResetMessageBoxScript();
    }
}

TEST_F(Startup, AFileThatCannotBeOpenedIsReportedAndTheProgramRunsOn) {
    for (const char* line : {"/x", "/work/no/such/file.wdd"}) {
        WdScriptMessageBoxAnswers({IDOK});
        ASSERT_TRUE(Start(line)) << line;
        EXPECT_EQ(WdShownMessageBoxes().size(), 1u) << line;
        EXPECT_NE(MainFrame(), nullptr);
        EXPECT_TRUE(::IsWindowVisible(MainFrame()->m_hWnd));
        Stop();
        WdResetMessageBoxScript();
    }
}

TEST_F(Startup, ADesignDroppedOnTheMainWindowOpens) {
    ASSERT_TRUE(Start());
    const std::string path = TempPath("dropped.wdp");
    {
        CModelEngine engine;
        ASSERT_FALSE(wd_gen::WriteProjectFile(engine, path.c_str(), wd_gen::CProjectShape()).IsFailure());
    }
    CRect window;
    MainFrame()->GetWindowRect(&window);
    ASSERT_TRUE(WdDropFiles(window.CenterPoint(), {path}));
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessageA(&msg);
    CPaletteDocTemplate* pTemplate = LookupTemplateById(4008);
    ASSERT_NE(pTemplate, nullptr);
    POSITION position = pTemplate->GetFirstDocPosition();
    CDocument* pOpened = position != nullptr ? pTemplate->GetNextDoc(position) : nullptr;
    ASSERT_NE(pOpened, nullptr);
    EXPECT_EQ(std::filesystem::path(pOpened->GetPathName().GetString()).filename(), "dropped.wdp");
}

TEST_F(Startup, TheProfileSwitchPicksTheFolderOfTheSettingsFile) {
    const std::string folder = TempPath("other");
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "/wiredraw.ini") << "[x]\ny=1\n";
    ASSERT_TRUE(Start("-PROFILE " + folder + " -e"));
    EXPECT_EQ(m_app->GetProfilePath(), CString((folder + "/wiredraw.ini").c_str()));
    EXPECT_EQ(m_app->GetProfileSwitchText(), CString(("-PROFILE " + folder).c_str()));
    EXPECT_EQ(CString(m_app->m_lpCmdLine), CString("-e"));
    EXPECT_TRUE(WdShownMessageBoxes().empty());
}

TEST_F(Startup, AProfileSwitchNamingAMissingFileWarnsAndKeepsTheProfile) {
    WdScriptMessageBoxAnswers({IDOK});
    ASSERT_TRUE(Start("/profile " + TempPath("missing")));
    ASSERT_EQ(WdShownMessageBoxes().size(), 1u);
    EXPECT_NE(WdShownMessageBoxes()[0].text.find(TempPath("missing") + "/wiredraw.ini"), std::string::npos);
    EXPECT_EQ(m_app->GetProfilePath(), CString(ProfilePath().c_str()));
    EXPECT_EQ(CString(m_app->m_lpCmdLine), CString(""));
}

TEST_F(Startup, TheStartOpensTheListedLibrariesAndTheExitStoresTheLists) {
    ASSERT_TRUE(Start());
    // The test program has no parts library beside it: a fresh profile names none.
    EXPECT_TRUE(g_drawingLibraryPaths.IsEmpty());
    EXPECT_TRUE(g_libraryPaths.IsEmpty());
    g_libraryPaths.AddTail(TempPath("symbols.wdl").c_str());
    m_app->ExitInstance();
    Stop();
    g_libraryPaths.RemoveAll();
    g_drawingLibraryPaths.RemoveAll();
    WdScriptMessageBoxAnswers({IDOK});
    ASSERT_TRUE(Start());
    ASSERT_EQ(g_libraryPaths.GetCount(), 1) << "read back although the file does not open";
    EXPECT_EQ(g_libraryPaths.GetHead(), CString(TempPath("symbols.wdl").c_str()));
    ASSERT_EQ(WdShownMessageBoxes().size(), 1u) << "the file that does not open is named";
    EXPECT_NE(WdShownMessageBoxes()[0].text.find(TempPath("symbols.wdl")), std::string::npos);
    EXPECT_TRUE(g_drawingLibraryPaths.IsEmpty());
    g_libraryPaths.RemoveAll();
}

// An application whose main window cannot be made.
class CNoFrameApp : public CDesignApp {
public:
    CFrameWnd* CreateMainFrame() override { return nullptr; }
};

// Without its main window the start fails and names no main window.
TEST_F(Startup, AMainWindowThatCannotBeMadeFailsTheStart) {
    m_app = std::make_unique<CNoFrameApp>();
    m_app->m_pszExeName = "wiredraw";
    ASSERT_TRUE(m_app->InitApplication());
    EXPECT_FALSE(m_app->InitInstance());
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
}

// The splash and About text: the version, then when the program was built, its file's time.
TEST_F(Startup, TheSplashTextGivesTheVersionAndWhenTheProgramWasBuilt) {
    ASSERT_TRUE(Start());
    CString version;
    m_app->GetVersionText(version);
    ASSERT_FALSE(version.IsEmpty());
    struct stat info {};
    ASSERT_EQ(::stat("/proc/self/exe", &info), 0);
    struct tm local {};
    localtime_r(&info.st_mtime, &local);
    char when[64] = {};
    ASSERT_NE(std::strftime(when, sizeof when, "Built %d %b %Y, %H:%M", &local), 0u);
    CString text;
    m_app->GetSplashText(text);
    EXPECT_EQ(text, version + "\n" + when);
}

// The application's services, its graphics host and its default font are there while it runs:
// before it and after it, the defaults answer.
TEST_F(Startup, TheServicesAndTheDefaultFontAreTheApplicationsWhileItRuns) {
    CShapeServices* pShapeDefaults = &ShapeServices();
    CPlacedShapeServices* pPlacedDefaults = &PlacedShapeServices();
    ASSERT_EQ(GetGraphicsHost(), nullptr);
    CGraphicLibrary* pLibraryDefault = &GetGraphicLibrary();
    LOGFONT font{};
    EXPECT_FALSE(GetGeneralDefaultFont(font));
    ASSERT_EQ(InstalledZoneFrameDialog(), nullptr);
    ASSERT_TRUE(Start());
    EXPECT_NE(InstalledZoneFrameDialog(), nullptr);
    EXPECT_NE(&ShapeServices(), pShapeDefaults);
    EXPECT_NE(&PlacedShapeServices(), pPlacedDefaults);
    EXPECT_EQ(GetGraphicsHost(), static_cast<CGraphicsHost*>(m_app.get()));
    EXPECT_NE(&GetGraphicLibrary(), pLibraryDefault);
    EXPECT_TRUE(GetGeneralDefaultFont(font));
    EXPECT_NE(font.lfHeight, 0);
    // The main window the reports are owned by, none while the application has none.
    EXPECT_EQ(GetMainWindowHandle(), MainFrame()->m_hWnd);
    CWnd* pMain = m_app->m_pMainWnd;
    m_app->m_pMainWnd = nullptr;
    EXPECT_EQ(GetMainWindowHandle(), nullptr);
    m_app->m_pMainWnd = pMain;
    Stop();
    EXPECT_EQ(&ShapeServices(), pShapeDefaults);
    EXPECT_EQ(&PlacedShapeServices(), pPlacedDefaults);
    EXPECT_EQ(GetGraphicsHost(), nullptr);
    EXPECT_EQ(&GetGraphicLibrary(), pLibraryDefault) << "the application's library goes with it";
    EXPECT_FALSE(GetGeneralDefaultFont(font));
    EXPECT_EQ(InstalledZoneFrameDialog(), nullptr) << "the application's frame dialog goes with it";
}

// A zone frame dialog installed while the application runs is not the application's to take away.
TEST_F(Startup, AZoneFrameDialogInstalledSinceTheStartStaysAfterTheExit) {
    ASSERT_TRUE(Start());
    const ZoneFrameDialogProc pfnOther = [](CZoneFrameDlgData&) -> BOOL { return FALSE; };
    SetZoneFrameDialog(pfnOther);
    Stop();
    EXPECT_EQ(InstalledZoneFrameDialog(), pfnOther);
    SetZoneFrameDialog(nullptr);
}

// The start gives the stored paper orientation to the default printer, and the exit stores the
// printer's orientation in the print settings.
TEST_F(Startup, ThePrintersOrientationGoesBetweenThePrinterAndTheSettings) {
    ASSERT_TRUE(Start());
    const auto orientation = [&](const short* pWrite) {
        PRINTDLGA pd{};
        pd.lStructSize = sizeof pd;
        if (!m_app->GetPrinterDeviceDefaults(&pd) || pd.hDevMode == nullptr)
            return short(-1);
        auto* pMode = static_cast<DEVMODEA*>(::GlobalLock(pd.hDevMode));
        if (pWrite != nullptr)
            pMode->dmOrientation = *pWrite;
        const short nRead = pMode->dmOrientation;
        ::GlobalUnlock(pd.hDevMode);
        return nRead;
    };
    CPrintSettings* pSettings = m_app->GetPrintSettings();
    ASSERT_NE(pSettings, nullptr);
    EXPECT_EQ(orientation(nullptr), pSettings->GetInt(CPrintSettings::kOrientation))
        << "applied at the start";
    for (const short nChosen : {DMORIENT_PORTRAIT, DMORIENT_LANDSCAPE}) {
        pSettings->SetInt(CPrintSettings::kOrientation, nChosen);
        m_app->ApplyStoredOrientation();
        EXPECT_EQ(orientation(nullptr), nChosen);
        const short nOther = nChosen == DMORIENT_PORTRAIT ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
        orientation(&nOther);
        m_app->StoreOrientation();
        EXPECT_EQ(pSettings->GetInt(CPrintSettings::kOrientation), nOther);
    }
    Stop();
}

// The print setup command asks for the printer in the setup dialog, not the print dialog.
TEST_F(Startup, ThePrintSetupCommandShowsTheSetupDialog) {
    ASSERT_TRUE(Start());
    char title[64] = "";
    WhenIdle([&title] {
        HWND hDialog = ::GetActiveWindow();
        ::GetWindowTextA(hDialog, title, sizeof title);
        ::PostMessageA(hDialog, WM_COMMAND, IDCANCEL, 0);
    });
    m_app->OnFilePrintSetup();
    EXPECT_STREQ(title, "Print Setup");
}

// A printer chosen without its settings has no orientation: the stored one stays.
TEST_F(Startup, APrinterWithoutItsSettingsLeavesTheStoredOrientation) {
    ASSERT_TRUE(Start());
    CPrintSettings* pSettings = m_app->GetPrintSettings();
    ASSERT_NE(pSettings, nullptr);
    pSettings->SetInt(CPrintSettings::kOrientation, DMORIENT_LANDSCAPE);
    m_app->SelectPrinter(::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(DEVNAMES)), nullptr);
    m_app->StoreOrientation();
    EXPECT_EQ(pSettings->GetInt(CPrintSettings::kOrientation), DMORIENT_LANDSCAPE);
}

TEST_F(Startup, TheNamedListItemNamesAreLoaded) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(GetNamedListItemName(kNamedListName), CString("Name"));
    EXPECT_EQ(GetNamedListItemName(kNamedListNumbers), CString("Numbers"));
}

TEST(ProfileSwitch, TheSwitchAndItsFolderLeaveTheCommandLine) {
    struct Case {
        const char* line;
        bool found;
        const char* folder;
        const char* rest;
    };
    const Case cases[] = {
        {"", false, "", ""},
        {"design.wdd", false, "", "design.wdd"},
        {"  my design.wdd ", false, "", "  my design.wdd "},
        {"-profile /etc/wd design.wdd", true, "/etc/wd", "design.wdd"},
        {"a.wdd /Profile\t/x  b", true, "/x", "a.wdd b"},
        {"-profile", true, "", ""},
        {"-profiles /x", false, "", "-profiles /x"},
        {"-e -PROFILE d -profile e", true, "d", "-e -profile e"},
    };
    for (const Case& c : cases) {
        const CProfileSwitch parsed = ParseProfileSwitch(c.line);
        EXPECT_EQ(parsed.m_bFound != FALSE, c.found) << c.line;
        EXPECT_EQ(parsed.m_strFolder, CString(c.folder)) << c.line;
        EXPECT_EQ(parsed.m_strRest, CString(c.rest)) << c.line;
    }
}

TEST_F(Startup, AProfileSwitchAtTheEndReadsNothingPastIt) {
    ASSERT_TRUE(Start("-e -profile"));
    EXPECT_EQ(m_app->GetProfilePath(), CString(ProfilePath().c_str()));
    EXPECT_EQ(CString(m_app->m_lpCmdLine), CString("-e"));
    EXPECT_TRUE(WdShownMessageBoxes().empty());
}

TEST_F(Startup, TheCheckAsksForItsOptionsOverTheApplicationsMatrixWhichTheExitStores) {
    ASSERT_TRUE(Start());
    CMatrixParamSet* pMatrix = m_app->GetMatrixSettings();
    ASSERT_NE(pMatrix, nullptr);
    pMatrix->SetCell(3, 4, 'E');
    CDesignCheckOptions options;
    options.nRemoveOnly = 1;
    bool bSheetShown = false;
    WhenIdle([&] {
        HWND hSheet = ::GetActiveWindow();
        char caption[64] = "";
        ::GetWindowTextA(hSheet, caption, sizeof caption);
        bSheetShown = CString(caption) == CString(LoadText(4818));
        ::PostMessageA(hSheet, WM_COMMAND, IDOK, 0);
    });
    ASSERT_TRUE(GetDesignCheckOptions(options));
    EXPECT_TRUE(bSheetShown);
    EXPECT_EQ(options.nRemoveOnly, 1);
    EXPECT_EQ(options.ruleRows[3][4], 'E');
    EXPECT_EQ(options.ruleNames[3], GetDefaultCheckRuleName(3));
    const CString row = pMatrix->GetRow(3);
    Stop();
    // The exit stored the set and took its question away with it.
    CMatrixParamSet stored;
    EXPECT_EQ(stored.GetRow(3), row);
    CDesignCheckOptions after;
    EXPECT_TRUE(GetDesignCheckOptions(after));
    EXPECT_EQ(after.ruleRows[3], GetDefaultCheckRuleRow(3));
}

} // namespace
} // namespace wd::test
