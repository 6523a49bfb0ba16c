// The editor's start against the platform under it, in the same run:
// - start: the application made and started as the program starts it (profile, settings,
//   templates and the message log, the main frame with its bars, the splash) until its queue is
//   empty and the idle work is done;
// - bare window: one top-level window of the platform created, shown, painted and its queue
//   emptied.
// The last lines give the medians (times) and their ratio; the goal is under 3.
#include "app/design_app.h"
#include "platform/afx/windows/wnd.h"
#include "platform/display/headless/headless_display.h"
#include "platform/win/dialogs/message_box.h"
#include "platform/win/user/user.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace {

// The medians of CPU time (both benchmarks report milliseconds).
std::map<std::string, double> g_milliseconds;
std::string g_folder;

void Prepare() {
    if (!g_folder.empty())
        return;
    wd::display::SetDisplay(std::make_unique<wd::display::HeadlessDisplay>());
    char pattern[] = "/tmp/wd-start-bench-XXXXXX";
    g_folder = mkdtemp(pattern);
    ::setenv("XDG_CONFIG_HOME", g_folder.c_str(), 1);
}

void PumpUntilIdle(CWinApp* pApp) {
    MSG msg;
    for (;;) {
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (!pApp || !pApp->PreTranslateMessage(&msg)) {
                ::TranslateMessage(&msg);
                ::DispatchMessageA(&msg);
            }
        }
        if (!pApp)
            return;
        LONG nCount = 0;
        while (pApp->OnIdle(nCount++)) {
        }
        if (!::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE))
            return;
    }
}

std::unique_ptr<CDesignApp> StartApp() {
    static char s_commandLine[] = "";
    auto pApp = std::make_unique<CDesignApp>();
    pApp->m_lpCmdLine = s_commandLine;
    pApp->m_pszExeName = "wiredraw";
    pApp->m_pszAppName = "wiredraw";
    if (!pApp->InitApplication() || !pApp->InitInstance())
        return nullptr;
    PumpUntilIdle(pApp.get());
    return pApp;
}

void EndApp(std::unique_ptr<CDesignApp> pApp) {
    if (pApp && pApp->m_pMainWnd && pApp->m_pMainWnd->m_hWnd)
        pApp->m_pMainWnd->DestroyWindow();
    PumpUntilIdle(nullptr);
}

void BM_StartToIdle(benchmark::State& state) {
    Prepare();
    // Once per process, not per start: the fonts the first text measures load.
    EndApp(StartApp());
    for (auto _ : state) {
        std::unique_ptr<CDesignApp> pApp = StartApp();
        if (!pApp) {
            state.SkipWithError("the start failed");
            break;
        }
        state.PauseTiming();
        EndApp(std::move(pApp));
        state.ResumeTiming();
    }
}

void BM_BareWindow(benchmark::State& state) {
    Prepare();
    static bool s_registered = false;
    if (!s_registered) {
        WNDCLASSA wc{};
        wc.lpfnWndProc = ::DefWindowProcA;
        wc.hbrBackground = static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH));
        wc.lpszClassName = "WdBenchBare";
        ::RegisterClassA(&wc);
        s_registered = true;
    }
    for (auto _ : state) {
        HWND hWnd = ::CreateWindowExA(0, "WdBenchBare", "Wiredraw", WS_OVERLAPPEDWINDOW, 100, 100, 500, 300,
                                      nullptr, nullptr, nullptr, nullptr);
        ::ShowWindow(hWnd, SW_SHOWNORMAL);
        ::UpdateWindow(hWnd);
        PumpUntilIdle(nullptr);
        state.PauseTiming();
        ::DestroyWindow(hWnd);
        PumpUntilIdle(nullptr);
        state.ResumeTiming();
    }
}

BENCHMARK(BM_StartToIdle)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BareWindow)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Aggregate ? run.aggregate_name == "median" : true)
                g_milliseconds[run.run_name.function_name] = run.GetAdjustedCPUTime();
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
    const double start = g_milliseconds["BM_StartToIdle"];
    const double bare = g_milliseconds["BM_BareWindow"];
    if (start > 0 && bare > 0) {
        // The splash's 2-second timer is not waited for: the start ends at the first idle time.
        std::printf("start to an idle main frame: %.3f ms, one bare window: %.3f ms\n", start, bare);
        std::printf("start to an idle main frame / one bare window: %.2f (goal: under 3)\n", start / bare);
    }
    std::error_code error;
    std::filesystem::remove_all(g_folder, error);
    return 0;
}
