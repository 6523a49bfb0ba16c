// The class library's costs against the platform calls they stand on, in the same run:
// - idle: one idle update of the test application's frame with a note open (its tool bar's
//   buttons and its status bar's panes asked through the command routing) against as many
//   EnableWindow calls on plain windows (changing their state, and, for comparison, not);
// - print: two pages of 2,000 lines through the print loop (status dialog, abort test, the view's
//   printing calls) against the same drawing on a bare printer DC.
// The last lines give the medians as ratios; the goals are under 5 and under 1.2.
#include "platform/display/headless/headless_display.h"
#include "platform/win/gdi/device_caps.h"
#include "platform/win/kernel/global_memory.h"
#include "tests/afx/app/test_app.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

namespace {

std::map<std::string, double> g_seconds;
CTestApp* g_app = nullptr;
std::string g_folder;
constexpr int kLines = 2000;

CTestApp& App() {
    if (!g_app) {
        wd::display::SetDisplay(std::make_unique<wd::display::HeadlessDisplay>());
        char pattern[] = "/tmp/wd-afx-bench-XXXXXX";
        g_folder = mkdtemp(pattern);
        WdSetPrintFolder(g_folder.c_str());
        g_app = new CTestApp(g_folder + "/bench.ini");
        g_app->InitInstance();
        static_cast<CNoteDoc*>(g_app->m_pNoteTemplate->OpenDocumentFile(nullptr))->Append("benchmark");
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageA(&msg);
    }
    return *g_app;
}

int UpdatedItems() {
    auto* pFrame = static_cast<CMainFrame*>(App().m_pMainWnd);
    return pFrame->m_wndToolBar.GetCount() - 1 /* the separator */ + pFrame->m_wndStatusBar.GetCount();
}

void BM_IdleUpdate(benchmark::State& state) {
    CTestApp& app = App();
    for (auto _ : state)
        app.OnIdle(0);
}

// Each call changes the window's state (what an update that matters does); with unchanged it
// sets the state the window has.
void EnableWindows(benchmark::State& state, bool unchanged) {
    App();
    int count = UpdatedItems();
    std::vector<HWND> windows;
    HWND parent =
        ::CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    for (int i = 0; i < count; ++i)
        windows.push_back(::CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE, 0, i * 10, 50, 10, parent,
                                            nullptr, nullptr, nullptr));
    BOOL enable = TRUE;
    for (auto _ : state) {
        enable = unchanged ? TRUE : !enable;
        for (HWND window : windows)
            ::EnableWindow(window, enable);
    }
    ::DestroyWindow(parent);
}

void BM_EnableWindow(benchmark::State& state) {
    EnableWindows(state, false);
}

void BM_EnableWindowUnchanged(benchmark::State& state) {
    EnableWindows(state, true);
}

void RemovePdfs() {
    for (const auto& entry : std::filesystem::directory_iterator(g_folder))
        if (entry.path().extension() == ".pdf")
            std::filesystem::remove(entry.path());
}

void BM_PrintLoop(benchmark::State& state) {
    CTestApp& app = App();
    CNoteView::s_nLinesPerPage = kLines;
    CFrameWnd* pFrame = static_cast<CMDIFrameWnd*>(app.m_pMainWnd)->GetActiveFrame();
    CView* pView = pFrame->GetActiveView();
    for (auto _ : state) {
        pView->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
        state.PauseTiming();
        RemovePdfs();
        state.ResumeTiming();
    }
    CNoteView::s_nLinesPerPage = 0;
}

void BM_BarePrinterDC(benchmark::State& state) {
    CTestApp& app = App();
    PRINTDLGA pd{};
    pd.lStructSize = sizeof pd;
    app.GetPrinterDeviceDefaults(&pd);
    auto* names = static_cast<DEVNAMES*>(GlobalLock(pd.hDevNames));
    std::string device = reinterpret_cast<const char*>(names) + names->wDeviceOffset;
    GlobalUnlock(pd.hDevNames);
    for (auto _ : state) {
        HDC hDC = ::CreateDCA(nullptr, device.c_str(), nullptr, nullptr);
        DOCINFOA info{sizeof info, "Note1", nullptr, nullptr, 0};
        ::StartDocA(hDC, &info);
        for (UINT page = 1; page <= 2; ++page) {
            ::StartPage(hDC);
            char text[64];
            int length = std::snprintf(text, sizeof text, "Page %u: benchmark", page);
            HFONT font = ::CreateFontA(-::GetDeviceCaps(hDC, LOGPIXELSY) / 6, 0, 0, 0, FW_NORMAL, FALSE,
                                       FALSE, FALSE, ANSI_CHARSET, 0, 0, 0, 0, "DejaVu Sans");
            HGDIOBJ old = ::SelectObject(hDC, font);
            ::TextOutA(hDC, 100, 100, text, length);
            for (int line = 0; line < kLines; ++line)
                ::TextOutA(hDC, 100, 200 + line, text, length);
            ::SelectObject(hDC, old);
            ::DeleteObject(font);
            RECT marker{200, 400, 500, 700};
            ::FillRect(hDC, &marker, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
            ::EndPage(hDC);
        }
        ::EndDoc(hDC);
        ::DeleteDC(hDC);
        state.PauseTiming();
        RemovePdfs();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_IdleUpdate)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnableWindow)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EnableWindowUnchanged)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PrintLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BarePrinterDC)->Unit(benchmark::kMillisecond);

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
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    double idle = g_seconds["BM_IdleUpdate"], enable = g_seconds["BM_EnableWindow"];
    double unchanged = g_seconds["BM_EnableWindowUnchanged"];
    double loop = g_seconds["BM_PrintLoop"], bare = g_seconds["BM_BarePrinterDC"];
    if (idle > 0 && enable > 0)
        std::printf("idle update / EnableWindow: %.2f (goal: under 5)\n", idle / enable);
    if (idle > 0 && unchanged > 0)
        std::printf("idle update / EnableWindow of an unchanged state: %.2f\n", idle / unchanged);
    if (loop > 0 && bare > 0)
        std::printf("print loop / bare printer DC: %.3f (goal: under 1.2)\n", loop / bare);
    std::error_code error;
    std::filesystem::remove_all(g_folder, error);
    return 0;
}
