// The keyword record reader on generated files of 10k, 40k and 160k records (renames, exchanges
// and swaps of distinct names) and on one name with 1k, 4k and 16k swap pairs, each against
// tokenising the same file with fgets and strtok (goal: under 3x); the growth per step is printed
// (goal: near 4, linear).
#include "converters/keyword/kw_import.h"
#include "foundation/error_report.h"
#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <unistd.h>

namespace {

// Times the keyword record reader and a bare fgets and strtok pass over the same generated files,
// then prints their ratio at each size and the growth from one size to the next. These scales
// multiply a base of 10000 records or 1000 pairs, and registration, report and clean-up all loop
// over them. RecordsFile writes a file when a size is first asked for and afterwards returns the
// remembered path. The report finds its times by benchmark name, so the names built by Arg must
// match the registered arguments.
constexpr int kScales[] = {1, 4, 16};

std::map<std::string, double> g_seconds;

// Files of n records of distinct names, or of one name with n pairs; made once per size.
const std::string& RecordsFile(bool bOneName, int nRecords) {
    static std::map<std::pair<bool, int>, std::string> s_paths;
    // Indexing inserts an empty path for a new key, and empty means not yet written. The returned
    // reference stays valid as later sizes are added, since map nodes do not move.
    std::string& path = s_paths[{bOneName, nRecords}];
    if (!path.empty())
        return path;
    // The process id keeps runs going on at the same time from sharing files.
    path = "/tmp/wd-kw-bench-" + std::to_string(::getpid()) + (bOneName ? "-pairs-" : "-records-") +
           std::to_string(nRecords) + ".kw";
    FILE* pFile = std::fopen(path.c_str(), "w");
    std::fputs("; generated\n", pFile);
    // Distinct records cycle through three kinds by i % 3, and the number in the names keeps them
    // apart. For i = 9 the line is RENAME R9 S9, for 10 EXCHANGE C10 K10, and for 11 SWAP U11 2 5,
    // from 11 % 10 + 1 and 11 % 7 + 1.
    for (int i = 0; i < nRecords; ++i) {
        if (bOneName)
            std::fprintf(pFile, "SWAP U1 'P%d' 'Q%d'\n", i, i);
        else if (i % 3 == 0)
            std::fprintf(pFile, "RENAME R%d S%d\n", i, i);
        else if (i % 3 == 1)
            std::fprintf(pFile, "EXCHANGE C%d K%d\n", i, i);
        else
            std::fprintf(pFile, "SWAP U%d %d %d\n", i, i % 10 + 1, i % 7 + 1);
    }
    std::fclose(pFile);
    return path;
}

void BM_Tokenise(benchmark::State& state) {
    // The first argument picks the kind of file, the second its record count. The file is written
    // before the loop and so is not timed, while opening and closing it are.
    const std::string& path = RecordsFile(state.range(0) != 0, static_cast<int>(state.range(1)));
    for (auto _ : state) {
        FILE* pFile = std::fopen(path.c_str(), "r");
        char line[512];
        size_t nTokens = 0;
        // strtok cuts the line up in place, which is harmless as the next fgets refills it. A
        // token starting with a semicolon ends the line, so the generated header counts for
        // nothing, and SWAP U11 2 5 counts four.
        while (std::fgets(line, sizeof line, pFile) != nullptr) {
            for (char* p = std::strtok(line, " \t,\n"); p != nullptr && *p != ';';
                 p = std::strtok(nullptr, " \t,\n"))
                ++nTokens;
        }
        std::fclose(pFile);
        benchmark::DoNotOptimize(nTokens);
    }
}

void BM_ReadKeywordRecords(benchmark::State& state) {
    const std::string& path = RecordsFile(state.range(0) != 0, static_cast<int>(state.range(1)));
    CMessageBoxesOff boxesOff;
    for (auto _ : state) {
        // A new run for each pass, so its table does not carry over records from the pass before;
        // making and destroying it is part of the time.
        CKwImportRun run(nullptr);
        const int nResult = run.ReadKeywordRecords(path.c_str(), CString());
        if (nResult != 0)
            state.SkipWithError("the file was refused");
        benchmark::DoNotOptimize(run.GetTable().GetCount());
    }
}

void Sizes(benchmark::internal::Benchmark* pBenchmark) {
    // The order of the pair is fixed by the benchmarks, which read the kind from range(0) and the
    // count from range(1).
    for (int nScale : kScales)
        pBenchmark->Args({0, 10000 * nScale});
    for (int nScale : kScales)
        pBenchmark->Args({1, 1000 * nScale});
}

BENCHMARK(BM_Tokenise)->Apply(Sizes)->Unit(benchmark::kMillisecond);
// Takes the same sizes as the tokeniser, so every reader time has a counterpart to be divided by.
BENCHMARK(BM_ReadKeywordRecords)->Apply(Sizes)->Unit(benchmark::kMillisecond);

// Rebuilds the suffix the library gives a benchmark with two arguments: Arg(1, 4000) is /1/4000,
// as in BM_Tokenise/1/4000.
std::string Arg(int nOneName, int nRecords) {
    return "/" + std::to_string(nOneName) + "/" + std::to_string(nRecords);
}

} // namespace

int main(int argc, char** argv) {
    // Seven repetitions: the reads are short and the machine is shared.
    wd_bench::InitializeInTurns(argc, argv, 7);
    wd_bench::RatioReporter reporter(g_seconds);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (int nOneName : {0, 1}) {
        const int nBase = nOneName != 0 ? 1000 : 10000;
        std::printf("\n%s against fgets and strtok (goal: under 3x):\n",
                    nOneName != 0 ? "one name's pairs" : "distinct records");
        for (int nScale : kScales) {
            const std::string arg = Arg(nOneName, nBase * nScale);
            std::printf("  %6d: %.2fx\n", nBase * nScale,
                        g_seconds["BM_ReadKeywordRecords" + arg] / g_seconds["BM_Tokenise" + arg]);
        }
        std::printf("growth per step (goal: near 4):\n");
        // Starts at 1 because each scale is compared with the one before it. Every step is
        // fourfold, so linear work shows about 4 and quadratic work about 16.
        for (size_t i = 1; i < std::size(kScales); ++i) {
            const std::string from = Arg(nOneName, nBase * kScales[i - 1]);
            const std::string to = Arg(nOneName, nBase * kScales[i]);
            std::printf("  %dx -> %dx: reader %.2f, tokenising %.2f\n", kScales[i - 1], kScales[i],
                        g_seconds["BM_ReadKeywordRecords" + to] / g_seconds["BM_ReadKeywordRecords" + from],
                        g_seconds["BM_Tokenise" + to] / g_seconds["BM_Tokenise" + from]);
        }
    }
    // The files are removed only after the last read; the base sizes here must agree with those in
    // Sizes, or other paths would be asked for.
    for (int nOneName : {0, 1}) {
        for (int nScale : kScales)
            std::remove(RecordsFile(nOneName != 0, (nOneName != 0 ? 1000 : 10000) * nScale).c_str());
    }
    return 0;
}
