// Opening a project against the engine's open of the same file, in the same run, on a generated
// first-family design of 200 sheets (ten containers of twenty):
// - design with tree: the project document's open of the file (the type code read, the design
//   loaded through the engine, the design tree built), then its close;
// - engine: the same file opened and closed through the model engine alone;
// - project window: the file opened through the application as a user opens it (the template,
//   its two-pane frame and views drawn as well), then closed.
// The last lines give the medians as ratios to the engine's open; the goal of the first is under
// 1.5.
#include "app/design_app.h"
#include "dbcore/document/alt_format_document.h"
#include "dbcore/model_engine.h"
#include "documents/design/design_doc.h"
#include "platform/afx/windows/wnd.h"
#include "platform/display/headless/headless_display.h"
#include "platform/win/dialogs/message_box.h"
#include "platform/win/user/user.h"
#include "tests/generator/project_generator.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace {

std::map<std::string, double> g_seconds;
std::string g_folder;
std::string g_path;
std::unique_ptr<CDesignApp> g_app;

void PumpUntilIdle() {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

bool Prepare() {
    if (g_app)
        return true;
    wd::display::SetDisplay(std::make_unique<wd::display::HeadlessDisplay>());
    char pattern[] = "/tmp/wd-project-bench-XXXXXX";
    g_folder = mkdtemp(pattern);
    ::setenv("XDG_CONFIG_HOME", g_folder.c_str(), 1);
    g_path = g_folder + "/design.wdp";
    {
        CModelEngine engine;
        wd_gen::CProjectShape shape;
        shape.nContainers = 10;
        shape.nSheetsPerContainer = 20;
        if (wd_gen::WriteProjectFile(engine, g_path.c_str(), shape).IsFailure())
            return false;
    }
    static char s_commandLine[] = "";
    g_app = std::make_unique<CDesignApp>();
    g_app->m_lpCmdLine = s_commandLine;
    g_app->m_pszExeName = "wiredraw";
    g_app->m_pszAppName = "wiredraw";
    if (!g_app->InitApplication() || !g_app->InitInstance())
        return false;
    PumpUntilIdle();
    return true;
}

void BM_OpenProject(benchmark::State& state) {
    if (!Prepare()) {
        state.SkipWithError("no application");
        return;
    }
    for (auto _ : state) {
        auto* pProject = dynamic_cast<CDesignDoc*>(g_app->OpenDocumentFile(g_path.c_str()));
        if (pProject == nullptr || pProject->GetCount() == 0) {
            state.SkipWithError("the project did not open");
            break;
        }
        PumpUntilIdle();
        pProject->OnCloseDocument();
        PumpUntilIdle();
    }
}

void BM_OpenDesignWithTree(benchmark::State& state) {
    if (!Prepare()) {
        state.SkipWithError("no application");
        return;
    }
    for (auto _ : state) {
        CDesignDoc project;
        if (!project.OnOpenDocument(g_path.c_str()) || project.GetCount() == 0) {
            state.SkipWithError("the design did not open");
            break;
        }
        project.DeleteContents();
    }
}

void BM_EngineOpen(benchmark::State& state) {
    if (!Prepare()) {
        state.SkipWithError("no application");
        return;
    }
    CModelEngine* pEngine = g_app->GetEngine();
    for (auto _ : state) {
        CStatus status;
        CAltFormatDocument* pDocument = pEngine->OpenAltFormatDocument(g_path.c_str(), status);
        if (pDocument == nullptr) {
            state.SkipWithError("the engine did not open the file");
            break;
        }
        pEngine->CloseAltDocument(pDocument);
    }
}

BENCHMARK(BM_OpenDesignWithTree)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenProject)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EngineOpen)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate ? run.aggregate_name == "median" : true)
                g_seconds[run.run_name.function_name] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    WdSetMessageBoxMode(WdMessageBoxMode::Scripted);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double design = g_seconds["BM_OpenDesignWithTree"];
    const double project = g_seconds["BM_OpenProject"];
    const double engine = g_seconds["BM_EngineOpen"];
    if (design > 0 && engine > 0)
        std::printf(
            "a design of 200 sheets opened with its tree / the engine's open: %.2f (goal: under 1.5)\n",
            design / engine);
    if (project > 0 && engine > 0)
        std::printf("the same in its project window / the engine's open: %.2f\n", project / engine);
    if (g_app && g_app->m_pMainWnd && g_app->m_pMainWnd->m_hWnd)
        g_app->m_pMainWnd->DestroyWindow();
    PumpUntilIdle();
    g_app.reset();
    std::error_code error;
    std::filesystem::remove_all(g_folder, error);
    return 0;
}
