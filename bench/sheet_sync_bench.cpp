// The sheet document's update after a one-element edit against the full build of the same sheet:
// a generated sheet of about 5,000 elements, one part moved per update. The update walks only
// what the page's edit capture recorded; the goal is under 0.05 of the full build.
#include "documents/sheet/sheet_doc.h"
#include "elements/instances/instance_element.h"
#include "elements/pages/edit_session.h"
#include "tests/generator/design_generator.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

// Times a document's full rebuild of its shapes and its update after one part has moved, both on
// the same document and page. Design() and Sheet() each make their object on the first call and
// keep it for the process; main calls both for its first printout, so neither is made inside a
// timed loop. The reporter stores the medians in seconds, from which main prints the ratio.
wd_gen::CGeneratedDesign& Design() {
    static std::unique_ptr<wd_gen::CGeneratedDesign> s_pDesign = [] {
        wd_gen::CDesignShape shape;
        shape.bExtras = true;
        shape.nScale = 17;
        shape.nDivisor = 5;
        return std::make_unique<wd_gen::CGeneratedDesign>(shape);
    }();
    return *s_pDesign;
}

int ElementCount(CDrawingPage& page) {
    int nCount = 0;
    for (int list = 0; list < CDrawingPage::kListCount; ++list)
        nCount += page.GetList(static_cast<CDrawingPage::EList>(list)).GetSize();
    return nCount;
}

CSheetDoc& Sheet() {
    static std::unique_ptr<CSheetDoc> s_pDoc = [] {
        auto pDoc = std::make_unique<CSheetDoc>();
        pDoc->m_bAutoDelete = FALSE;
        // This call completes Design()'s static before s_pDoc's own, so at exit the document is
        // destroyed first, while the page it shows still exists.
        CShapeRef ref(&Design().Page(), nullptr, nullptr);
        pDoc->OpenShapeRef(ref);
        return pDoc;
    }();
    return *s_pDoc;
}

void BM_BuildShapes(benchmark::State& state) {
    CSheetDoc& doc = Sheet();
    for (auto _ : state)
        doc.BuildShapes(&Design().Page());
    state.counters["shapes"] = doc.CountObjects();
}

void BM_SyncAfterOneEdit(benchmark::State& state) {
    CSheetDoc& doc = Sheet();
    CDrawingPage& page = Design().Page();
    CKind13Element* pPart = Design().m_parts[Design().m_parts.size() / 2];
    // The offset alternates between 10 and -10, so the moves cancel out over every two iterations
    // and the part does not drift across the sheet.
    int nStep = 10;
    CStatus status;
    for (auto _ : state) {
        state.PauseTiming();
        CEditSession::Begin(&page, status);
        pPart->MoveBy(status, 0, nStep);
        nStep = -nStep;
        state.ResumeTiming();
        // The only step timed. It has to run between Begin and End, while the session that
        // recorded the move is still open.
        doc.SyncShapes(TRUE);
        state.PauseTiming();
        CEditSession::End(&page, status);
        // Clears the selection off the clock, so that each update starts without one.
        doc.DeselectAll(FALSE, FALSE, TRUE);
        state.ResumeTiming();
    }
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // The five single repetitions have an empty aggregate name and are passed over. The key is
        // the bare function name, as the full run name would also carry the repetition count.
        // Dividing by the unit's multiplier makes the two benchmarks comparable: 5 ms becomes
        // 0.005 s and 250 us becomes 0.00025 s, a ratio of 0.05.
        for (const Run& run : runs)
            if (run.aggregate_name == "median")
                m_median[run.run_name.function_name] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }
    // Gives 0 for a benchmark without a median, for instance one filtered out on the command line;
    // main tests build for this before it divides.
    double Time(const std::string& name) const {
        auto it = m_median.find(name);
        return it == m_median.end() ? 0 : it->second;
    }

private:
    std::map<std::string, double> m_median;
};

} // namespace

int main(int argc, char** argv) {
    std::printf("sheet of %d elements, %d shapes\n", ElementCount(Design().Page()), Sheet().CountObjects());
    benchmark::RegisterBenchmark("build", BM_BuildShapes)->Unit(benchmark::kMillisecond)->Repetitions(5);
    benchmark::RegisterBenchmark("sync", BM_SyncAfterOneEdit)->Unit(benchmark::kMicrosecond)->Repetitions(5);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double build = reporter.Time("build");
    const double sync = reporter.Time("sync");
    if (build > 0)
        std::printf("SyncShapes after one edit / BuildShapes: %.4fx (goal under 0.05x)\n", sync / build);
    benchmark::Shutdown();
    return 0;
}
