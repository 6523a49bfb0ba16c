// The design check of generated three-level designs at 1x, 4x and 16x the instances, walked as
// the project's instance tree walks them, report to /dev/null, against a floor that walks the same
// design nets with CInstanceWalkIter and only counts their pins.
//
// Two designs: a clean one, whose findings are few (as a user's real design mostly is), gives the
// goal's figure; one with two unconnected pins a block, where findings outnumber half the pins and
// each is shown, logged and written, is the second figure. The last lines print check / floor at
// each size (goal for the clean design: under 4) and the growth of the check from size to size
// (goal: near 4).
#include "bench/ratio_reporter.h"
#include "connect/multi_object.h"
#include "converters/design_check/design_check.h"
#include "dbcore/document/alt_format_document.h"
#include "dbcore/document/document_hierarchy.h"
#include "foundation/error_report.h"
#include "foundation/message_log.h"
#include "tests/converters/check_host.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

constexpr int kScales[] = {1, 4, 16};
constexpr int kBaseInstances = 40;
enum EDesign : int { kClean, kUnconnectedPins };
const char* const kDesignNames[] = {"clean design", "design with unconnected pins"};

std::map<std::string, double> g_seconds;

void DropLog(const CString&) {}

// The instance tree builds its hierarchy beside the design: a folder of the run's own.
const std::filesystem::path& DesignFolder() {
    static const std::filesystem::path s_folder = [] {
        std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("wd_check_bench_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        return folder;
    }();
    return s_folder;
}

wd_check_test::CCheckHost& HostOf(int nScale, int nDesign) {
    static std::map<std::pair<int, int>, std::unique_ptr<wd_check_test::CCheckHost>> s_hosts;
    auto& pHost = s_hosts[{nScale, nDesign}];
    if (pHost == nullptr) {
        wd_gen::CHierarchyShape shape;
        shape.nLevels = 3;
        shape.nInstances = kBaseInstances * nScale;
        shape.nExtraPins = nDesign == kUnconnectedPins ? 2 : 0;
        shape.bDriven = true;
        const std::string path =
            (DesignFolder() / ("design" + std::to_string(nDesign) + "x" + std::to_string(nScale) + ".dsn"))
                .string();
        pHost = std::make_unique<wd_check_test::CCheckHost>(shape, path.c_str());
        pHost->ShowInstances();
    }
    return *pHost;
}

void BM_DesignCheck(benchmark::State& state) {
    wd_check_test::CCheckHost& host =
        HostOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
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

void BM_FloorInstanceWalk(benchmark::State& state) {
    wd_check_test::CCheckHost& host =
        HostOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    auto* pDocument = dynamic_cast<CAltFormatDocument*>(host.Hierarchy().Document());
    CDocumentHierarchy* pHierarchy = pDocument != nullptr ? pDocument->GetHierarchy() : nullptr;
    CStatus status;
    if (pHierarchy != nullptr && !pHierarchy->HasNets())
        pHierarchy->BuildNets(status);
    if (pHierarchy == nullptr || !pHierarchy->HasNets()) {
        state.SkipWithError("the design has no nets");
        return;
    }
    int nPins = 0;
    for (auto _ : state) {
        nPins = 0;
        size_t nPosition = 0;
        while (auto* pNet = dynamic_cast<CMultiObject*>(pHierarchy->NextNet(nPosition, FALSE))) {
            CInstanceWalkIter pins(pNet, CInstanceWalkIter::STATE_PINS);
            CStatus walked;
            while (pins.Next(walked) != nullptr)
                ++nPins;
        }
        benchmark::DoNotOptimize(nPins);
    }
    state.counters["pins"] = nPins;
}

void SizesOfBothDesigns(benchmark::internal::Benchmark* pBenchmark) {
    for (int nDesign : {kClean, kUnconnectedPins})
        for (int nScale : kScales)
            pBenchmark->Args({nScale, nDesign});
}

BENCHMARK(BM_DesignCheck)->Apply(SizesOfBothDesigns)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FloorInstanceWalk)->Apply(SizesOfBothDesigns)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    CMessageBoxesOff boxesOff;
    SetLogSink(&DropLog);
    wd_bench::InitializeInTurns(argc, argv, 5);
    wd_bench::RatioReporter reporter(g_seconds);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (int nDesign : {kClean, kUnconnectedPins}) {
        double previous = 0;
        for (int nScale : kScales) {
            const std::string args = "/" + std::to_string(nScale) + "/" + std::to_string(nDesign);
            const double check = g_seconds["BM_DesignCheck" + args];
            const double floor = g_seconds["BM_FloorInstanceWalk" + args];
            if (check > 0 && floor > 0)
                std::printf("%s: check / floor instance walk at %dx: %.2f%s\n", kDesignNames[nDesign], nScale,
                            check / floor, nDesign == kClean ? " (goal: under 4)" : "");
            if (previous > 0 && check > 0)
                std::printf("%s: check growth to %dx: %.2f (goal: near 4)\n", kDesignNames[nDesign], nScale,
                            check / previous);
            previous = check;
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(DesignFolder(), ignored);
    return 0;
}
