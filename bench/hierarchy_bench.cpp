// The hierarchy of a generated hierarchical design of six levels (tests/generator's
// hierarchy_generator.h): building the instance tree from the definitions and the design nets over
// it, at 10,000 instances against 1,000 from the same generator. Two forms: from nothing (the
// previous tree unloaded, every node numbered afresh) and again over the tree in memory (the user
// data carried over node by node, as after an edit of a definition).
//
// Peak memory is the resident high-water mark of a fresh process per size (this program run again
// with --peak=N): once after generating the design alone, once after building its hierarchy and
// nets as well.
//
// The last lines print the medians of the CPU times as ratios, 10,000 / 1,000 for each form, with
// the goal of no worse than n log n (about 13x), and the peaks with their ratio.
#include "connect/instance_item.h"
#include "dbcore/document/alt_format_document.h"
#include "dbcore/document/document_hierarchy.h"
#include "tests/generator/hierarchy_generator.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

constexpr int kLevels = 6;
constexpr int kSizes[] = {1000, 10000};

CModelEngine& Engine() {
    static CModelEngine s_engine;
    return s_engine;
}

wd_gen::CGeneratedHierarchy& Design(int nInstances) {
    static std::map<int, std::unique_ptr<wd_gen::CGeneratedHierarchy>> s_designs;
    auto& p = s_designs[nInstances];
    if (p == nullptr) {
        wd_gen::CHierarchyShape shape;
        shape.nLevels = kLevels;
        shape.nInstances = nInstances;
        // In memory only: nothing is read from or written to a file.
        const std::string path = "tmp:hierarchy-" + std::to_string(nInstances);
        p = std::make_unique<wd_gen::CGeneratedHierarchy>(Engine(), shape, path.c_str());
        if (p->Document() == nullptr) {
            std::fprintf(stderr, "generating %d instances failed: %08x\n", nInstances, p->Status().GetCode());
            std::exit(1);
        }
    }
    return *p;
}

void Build(CAltFormatDocument& document) {
    CStatus status;
    document.BuildHierarchy(status);
    if (status.IsFailure()) {
        std::fprintf(stderr, "build failed: %08x\n", status.GetCode());
        std::exit(1);
    }
    document.BuildNets(status);
}

void BM_BuildFromNothing(benchmark::State& state) {
    CAltFormatDocument& document = *Design(static_cast<int>(state.range(0))).Document();
    for (auto _ : state) {
        state.PauseTiming();
        CStatus status;
        document.Unload(status);
        state.ResumeTiming();
        Build(document);
    }
    state.counters["nodes"] = static_cast<double>(document.GetHierarchy()->GetItemCount());
}

void BM_BuildOverPrevious(benchmark::State& state) {
    CAltFormatDocument& document = *Design(static_cast<int>(state.range(0))).Document();
    Build(document);
    for (auto _ : state) {
        CStatus status;
        document.MarkHierarchyChanged(status);
        Build(document);
    }
    state.counters["nodes"] = static_cast<double>(document.GetHierarchy()->GetItemCount());
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            const std::string& name = run.run_name.function_name;
            if (run.run_type == Run::RT_Iteration)
                m_single[name] = run.GetAdjustedCPUTime();
            else if (run.aggregate_name == "median")
                m_median[name] = run.GetAdjustedCPUTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }
    double Time(const std::string& name) const {
        if (auto it = m_median.find(name); it != m_median.end())
            return it->second;
        auto it = m_single.find(name);
        return it == m_single.end() ? 0 : it->second;
    }

private:
    std::map<std::string, double> m_median;
    std::map<std::string, double> m_single;
};

std::string Name(const char* base, int nInstances) {
    return std::string(base) + "/" + std::to_string(nInstances);
}

// The resident high-water mark of this process in kilobytes (it starts afresh at exec).
long ResidentPeak() {
    FILE* pFile = std::fopen("/proc/self/status", "r");
    if (pFile == nullptr)
        return -1;
    char line[256];
    long nPeak = -1;
    while (std::fgets(line, sizeof line, pFile) != nullptr)
        if (std::strncmp(line, "VmHWM:", 6) == 0)
            nPeak = std::atol(line + 6);
    std::fclose(pFile);
    return nPeak;
}

// The child's side of a peak measurement: generate, optionally build, print the peak and end.
int MeasureInChild(int nInstances, bool bBuild) {
    wd_gen::CGeneratedHierarchy& design = Design(nInstances);
    if (bBuild)
        Build(*design.Document());
    std::printf("%ld\n", ResidentPeak());
    std::fflush(stdout);
    std::_Exit(0);
}

// The resident high-water mark, in kilobytes, of a fresh run of this program over one size.
long PeakOfFreshProcess(const char* pszSelf, int nInstances, bool bBuild) {
    const std::string command = std::string(pszSelf) + (bBuild ? " --peak-built=" : " --peak-generated=") +
                                std::to_string(nInstances);
    FILE* pPipe = ::popen(command.c_str(), "r");
    if (pPipe == nullptr)
        return -1;
    long nPeak = -1;
    if (std::fscanf(pPipe, "%ld", &nPeak) != 1)
        nPeak = -1;
    return ::pclose(pPipe) == 0 ? nPeak : -1;
}

} // namespace

int main(int argc, char** argv) {
    char szSelf[4096] = {};
    const ssize_t nSelf = ::readlink("/proc/self/exe", szSelf, sizeof szSelf - 1);
    const std::string self =
        nSelf > 0 ? std::string(szSelf, static_cast<size_t>(nSelf)) : std::string(argv[0]);
    for (int i = 1; i < argc; ++i) {
        for (const char* pszFlag : {"--peak-generated=", "--peak-built="}) {
            const size_t nLength = std::strlen(pszFlag);
            if (std::strncmp(argv[i], pszFlag, nLength) == 0)
                return MeasureInChild(std::atoi(argv[i] + nLength), pszFlag[7] == 'b');
        }
    }
    for (int nInstances : kSizes) {
        benchmark::RegisterBenchmark(Name("from_nothing", nInstances).c_str(), BM_BuildFromNothing)
            ->Arg(nInstances)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5);
        benchmark::RegisterBenchmark(Name("over_previous", nInstances).c_str(), BM_BuildOverPrevious)
            ->Arg(nInstances)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(5);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto time = [&](const char* base, int nInstances) { return reporter.Time(Name(base, nInstances)); };
    std::printf("\nmedians as ratios, 10,000 instances / 1,000 (goal <= 13, n log n):\n");
    for (const char* base : {"from_nothing", "over_previous"}) {
        const double small = time(base, 1000), large = time(base, 10000);
        if (small > 0 && large > 0)
            std::printf("  %-14s %.2f\n", base, large / small);
    }
    std::printf("peak resident memory of a fresh process (kB):\n");
    long peaks[2][2] = {};
    for (int s = 0; s < 2; ++s)
        for (int b = 0; b < 2; ++b)
            peaks[s][b] = PeakOfFreshProcess(self.c_str(), kSizes[s], b == 1);
    for (int s = 0; s < 2; ++s)
        std::printf("  %5d instances: generated %ld, with hierarchy and nets %ld (the build's own %ld)\n",
                    kSizes[s], peaks[s][0], peaks[s][1], peaks[s][1] - peaks[s][0]);
    if (peaks[0][1] > 0 && peaks[1][1] > 0 && peaks[1][1] - peaks[1][0] > 0 && peaks[0][1] - peaks[0][0] > 0)
        std::printf("  ratio 10,000 / 1,000: whole %.2f, the build's own %.2f\n",
                    static_cast<double>(peaks[1][1]) / static_cast<double>(peaks[0][1]),
                    static_cast<double>(peaks[1][1] - peaks[1][0]) /
                        static_cast<double>(peaks[0][1] - peaks[0][0]));
    benchmark::Shutdown();
    return 0;
}
