// The design check of generated three-level designs (two unconnected pins a block) at 1x, 4x and
// 16x the instances, report to /dev/null, against a floor that walks the same page connections
// and symbols and only counts their pins (CLinkIter over each connection item, each symbol's pins).
// The last lines print check / floor at each size (goal: under 4) and the growth of the check
// from size to size (goal: near 4).
#include "bench/ratio_reporter.h"
#include "converters/design_check/design_check.h"
#include "dbcore/document/doc_enumerator.h"
#include "elements/instances/instance_element.h"
#include "elements/pages/drawing_page.h"
#include "elements/wires/connection_item.h"
#include "foundation/error_report.h"
#include "foundation/message_log.h"
#include "tests/converters/check_host.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kScales[] = {1, 4, 16};
constexpr int kBaseInstances = 40;

std::map<std::string, double> g_seconds;

void DropLog(const CString&) {}

wd_check_test::CCheckHost& HostOf(int nScale) {
    static std::map<int, std::unique_ptr<wd_check_test::CCheckHost>> s_hosts;
    auto& pHost = s_hosts[nScale];
    if (pHost == nullptr) {
        wd_gen::CHierarchyShape shape;
        shape.nLevels = 3;
        shape.nInstances = kBaseInstances * nScale;
        shape.nExtraPins = 2;
        pHost = std::make_unique<wd_check_test::CCheckHost>(shape);
    }
    return *pHost;
}

void BM_DesignCheck(benchmark::State& state) {
    wd_check_test::CCheckHost& host = HostOf(static_cast<int>(state.range(0)));
    wd_check_test::CAnsweredOptions answered;
    wd_check_test::Answer().options.outputPath = "/dev/null";
    wd_check_test::Answer().bKeepPresetPath = false;
    int nFindings = 0;
    for (auto _ : state) {
        CTextExport check(host);
        check.RunTextExport();
        nFindings = check.GetCounts().nWarnings + check.GetCounts().nErrors + check.GetCounts().nNotes;
    }
    state.counters["findings"] = nFindings;
}

void BM_FloorPinWalk(benchmark::State& state) {
    wd_check_test::CCheckHost& host = HostOf(static_cast<int>(state.range(0)));
    int nPins = 0;
    for (auto _ : state) {
        nPins = 0;
        CTypedEnumerator pages(&host, 3);
        while (CModelObject* pObject = pages.Next()) {
            auto* pPage = dynamic_cast<CDrawingPage*>(pObject);
            if (pPage == nullptr)
                continue;
            const CShortPtrArray& items = pPage->GetConnectionItems();
            for (int i = 0; i < items.GetSize(); ++i) {
                CLinkIter pins(static_cast<CGraphicItem*>(items.GetAt(i)));
                CStatus status;
                while (pins.Next(status) != nullptr)
                    ++nPins;
            }
            const CShortPtrArray& symbols = pPage->GetList(CDrawingPage::kInstances);
            for (int i = 0; i < symbols.GetSize(); ++i)
                nPins += static_cast<CElementItem*>(symbols.GetAt(i))->GetPinCount();
        }
        benchmark::DoNotOptimize(nPins);
    }
    state.counters["pins"] = nPins;
}

BENCHMARK(BM_DesignCheck)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloorPinWalk)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    CMessageBoxesOff boxesOff;
    SetLogSink(&DropLog);
    wd_bench::InitializeInTurns(argc, argv, 5);
    wd_bench::RatioReporter reporter(g_seconds);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    double previous = 0;
    for (int nScale : kScales) {
        const double check = g_seconds["BM_DesignCheck/" + std::to_string(nScale)];
        const double floor = g_seconds["BM_FloorPinWalk/" + std::to_string(nScale)];
        if (check > 0 && floor > 0)
            std::printf("check / floor pin walk at %dx: %.2f (goal: under 4)\n", nScale, check / floor);
        if (previous > 0 && check > 0)
            std::printf("check growth to %dx: %.2f (goal: near 4)\n", nScale, check / previous);
        previous = check;
    }
    return 0;
}
