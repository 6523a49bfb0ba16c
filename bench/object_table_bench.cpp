// The object list with a table of 10,000 rows against a plain std::sort of the same cell texts:
// - fill: the rows filtered by a wildcard pattern (every row matches) and added to the view,
//   whose list keeps them sorted by the first column as they come;
// - resort: a click on the second column's title, which sorts the 10,000 rows again.
// The last lines give the medians as ratios and times; the goals are under 3 and under 50 ms.
#include "bench/graphics_bench_support.h"
#include "documents/design/design_doc.h"
#include "documents/object_list/object_list_view.h"
#include "foundation/path_name.h"
#include "platform/afx/documents/create_context.h"
#include "platform/afx/frames/frame_wnd.h"
#include "platform/display/headless/headless_display.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kRows = 10000;
constexpr char kPattern[] = "*";

std::map<std::string, double> g_seconds;
CObjectListView* g_view = nullptr;
std::vector<CStringArray*> g_rows;
std::vector<std::string> g_firstCells;

void BM_StdSortOfTheCellTexts(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<std::string> texts = g_firstCells;
        std::sort(texts.begin(), texts.end());
        benchmark::DoNotOptimize(texts.data());
    }
}
BENCHMARK(BM_StdSortOfTheCellTexts)->Unit(benchmark::kMillisecond);

// What the instance table's filler does with the rows of its pages.
void Fill() {
    g_view->BeginTable(0, {6356, 6355, 6440, 6441, 6359, 6358});
    for (CStringArray* pCells : g_rows)
        if (MatchWildcard(kPattern, (*pCells)[0], FALSE))
            g_view->AddRowFromValues(*pCells, 1, nullptr, nullptr, 13, CString());
    g_view->FlushCollectedRows();
}

void BM_FilterAndFillSorted(benchmark::State& state) {
    for (auto _ : state)
        Fill();
    state.counters["rows"] = g_view->GetRowCount();
}
BENCHMARK(BM_FilterAndFillSorted)->Unit(benchmark::kMillisecond);

void BM_ResortByAnotherColumn(benchmark::State& state) {
    Fill();
    int nColumn = 1;
    for (auto _ : state) {
        g_view->SetSortColumn(nColumn);
        g_view->ResortRows();
        nColumn = nColumn == 1 ? 4 : 1;
    }
}
BENCHMARK(BM_ResortByAnotherColumn)->Unit(benchmark::kMillisecond);

// The median of the repetitions when there are several, else the one run.
double Seconds(const std::string& name) {
    if (auto it = g_seconds.find(name + "_median"); it != g_seconds.end())
        return it->second;
    auto it = g_seconds.find(name);
    return it != g_seconds.end() ? it->second : 0;
}

} // namespace

int main(int argc, char** argv) {
    wd::display::SetDisplay(std::make_unique<wd::display::HeadlessDisplay>());
    auto pDoc = std::make_unique<CDesignDoc>();
    pDoc->m_bAutoDelete = FALSE;
    auto pFrame = std::make_unique<CFrameWnd>();
    pFrame->Create(nullptr, "Objects", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 900, 600));
    CCreateContext context;
    context.m_pCurrentDoc = pDoc.get();
    context.m_pNewViewClass = RUNTIME_CLASS(CObjectListView);
    g_view = static_cast<CObjectListView*>(pFrame->CreateView(&context));
    pFrame->RecalcLayout();

    // Reference names as a design has them (U1 .. U9999 in no order, a few letters), the part
    // types and the pages they stand on.
    std::mt19937 random(7);
    static const char* const kPrefixes[] = {"U", "R", "C", "IC", "X"};
    for (int i = 0; i < kRows; ++i) {
        auto* pCells = new CStringArray;
        const std::string name = std::string(kPrefixes[random() % 5]) + std::to_string(random() % 10000);
        pCells->Add(name.c_str());
        pCells->Add(("74HC" + std::to_string(random() % 200)).c_str());
        pCells->Add("SO14");
        pCells->Add(("V" + std::to_string(random() % 50)).c_str());
        pCells->Add(("SHEET" + std::to_string(random() % 40)).c_str());
        pCells->Add("MAIN");
        g_rows.push_back(pCells);
        g_firstCells.push_back(name);
    }

    benchmark::Initialize(&argc, argv);
    wd_bench::RatioReporter reporter(g_seconds);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double base = Seconds("BM_StdSortOfTheCellTexts");
    for (const char* name : {"BM_FilterAndFillSorted", "BM_ResortByAnotherColumn"}) {
        const double t = Seconds(name);
        if (base > 0 && t > 0)
            std::printf("%s: %.1f ms, %.2f x std::sort (goals: under 50 ms and under 3)\n", name, t,
                        t / base);
    }
    g_view->DeleteAllRows();
    pFrame.reset();
    for (CStringArray* pCells : g_rows)
        delete pCells;
    return 0;
}
