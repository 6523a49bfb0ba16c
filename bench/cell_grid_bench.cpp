// The design check's cell grid on the headless display: its full paint after a new matrix (the
// 136 cells drawn anew over the cached background and labels, then the whole client copied)
// against 136 plain BitBlts of the same cell bitmaps onto a bitmap of the client's size; goal
// under 2x.
// The ratio of the medians is printed at the end of the run.
#include "bench/ratio_reporter.h"
#include "dialogs/cell_grid_wnd.h"
#include "platform/afx/gdi/dc.h"
#include "platform/afx/windows/window_dc.h"
#include "platform/display/headless/headless_display.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

constexpr UINT kGridId = 5651;
constexpr int kWidth = 504, kHeight = 370;
// The matrix holds kN * kN states, but BM_PlainBlits copies only the lower triangle with its
// diagonal, kN * (kN + 1) / 2 cells: 136 for a kN of 16.
constexpr int kN = CCellGridWnd::kCount;

std::map<std::string, double> g_seconds;

// What both benchmarks draw with. The constructor returns early when a window cannot be made and
// leaves grid null; main tests that once, and the benchmarks rely on it.
struct Scene {
    std::unique_ptr<CWnd> host;
    std::unique_ptr<CCellGridWnd> grid;
    std::array<char, kN * kN> matrix{};
    std::array<CBitmap, 6> bitmaps;
    CDC target;
    CBitmap surface;
    CBitmap* pOldSurface = nullptr;

    Scene() {
        wd::display::SetDisplay(std::make_unique<wd::display::HeadlessDisplay>());
        host = std::make_unique<CWnd>();
        if (!host->CreateEx(0, "Static", "host", WS_POPUP | WS_VISIBLE, CRect(0, 0, kWidth, kHeight), nullptr,
                            0))
            return;
        ::CreateWindowExA(0, "Button", "", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, 0, 0, kWidth, kHeight,
                          host->m_hWnd, reinterpret_cast<HMENU>(kGridId), nullptr, nullptr);
        // The grid object attaches to the button made above, found by its id in the host, so the
        // button has to exist first.
        grid = std::make_unique<CCellGridWnd>();
        if (!grid->SubclassDlgItem(kGridId, host.get())) {
            grid.reset();
            return;
        }
        const char states[] = {'-', 'W', 'E'};
        // The state follows (r + c) % 3, so the matrix is symmetric: row 2, column 0 gives 2, an
        // 'E', and so does row 0, column 2.
        for (int r = 0; r < kN; ++r)
            for (int c = 0; c < kN; ++c)
                matrix[static_cast<size_t>(r * kN + c)] = states[(r + c) % 3];
        for (size_t i = 0; i < bitmaps.size(); ++i)
            bitmaps[i].LoadBitmap(CCellGridWnd::kFirstBitmap + static_cast<UINT>(i));
        CClientDC screen(grid.get());
        target.CreateCompatibleDC(&screen);
        surface.CreateCompatibleBitmap(&screen, kWidth, kHeight);
        pOldSurface = target.SelectObject(&surface);
    }
    // surface is declared after target and so destroyed before it; it has to be out of the device
    // context by then, because a selected bitmap cannot be deleted. The host window takes its
    // child, the grid's button, with it while both C++ objects still live.
    ~Scene() {
        target.SelectObject(pOldSurface);
        if (host != nullptr && host->m_hWnd != nullptr)
            host->DestroyWindow();
    }
};

std::unique_ptr<Scene> g_scene;

void BM_GridPaint(benchmark::State& state) {
    Scene& s = *g_scene;
    // Filled in by hand and passed straight to DrawItem, so that no message dispatch is timed.
    DRAWITEMSTRUCT item{};
    item.CtlType = ODT_BUTTON;
    item.CtlID = kGridId;
    item.itemAction = ODA_DRAWENTIRE;
    item.hwndItem = s.grid->m_hWnd;
    item.hDC = s.target.GetSafeHdc();
    item.rcItem = {0, 0, kWidth, kHeight};
    for (auto _ : state) {
        // Set again before each draw, so that each iteration pays for the cells and not just for
        // the final copy.
        s.grid->SetMatrix(s.matrix.data());
        s.grid->DrawItem(&item);
    }
}

void BM_PlainBlits(benchmark::State& state) {
    Scene& s = *g_scene;
    CDC cells;
    cells.CreateCompatibleDC(&s.target);
    for (auto _ : state)
        for (int r = 0; r < kN; ++r)
            for (int c = 0; c <= r; ++c) {
                // Takes bitmaps 0, 2 and 4 of the six in the matrix's pattern: row 2, column 0
                // gives 4. Selecting in and out is part of the measured time.
                CBitmap* pOld = cells.SelectObject(&s.bitmaps[static_cast<size_t>((r + c) % 3 * 2)]);
                const CPoint origin = s.grid->GetCellOrigin(r, c);
                s.target.BitBlt(origin.x, origin.y, CCellGridWnd::kCellWidth, CCellGridWnd::kCellHeight,
                                &cells, 0, 0, SRCCOPY);
                cells.SelectObject(pOld);
            }
}

} // namespace

int main(int argc, char** argv) {
    g_scene = std::make_unique<Scene>();
    if (g_scene->grid == nullptr) {
        std::printf("the cell grid could not be made\n");
        g_scene.reset();
        return 1;
    }
    benchmark::RegisterBenchmark("grid_paint", BM_GridPaint)->Unit(benchmark::kMicrosecond)->MinTime(0.1);
    benchmark::RegisterBenchmark("plain_blits", BM_PlainBlits)->Unit(benchmark::kMicrosecond)->MinTime(0.1);
    wd_bench::InitializeInTurns(argc, argv, 15);
    wd_bench::RatioReporter reporter(g_seconds);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    // Matches the start of a name, since the library may append settings to it, as in
    // grid_paint/min_time:0.100. A benchmark that did not run gives 0.
    auto median = [](const std::string& prefix) {
        for (const auto& [name, seconds] : g_seconds)
            if (name.rfind(prefix, 0) == 0)
                return seconds;
        return 0.0;
    };
    if (median("plain_blits") > 0)
        std::printf("full paint / 136 plain BitBlts: %.2fx (goal under 2x)\n",
                    median("grid_paint") / median("plain_blits"));
    benchmark::Shutdown();
    // Destroyed while main still runs, not among the globals after it, because the destructor
    // still calls the window layer.
    g_scene.reset();
    return 0;
}
