// The converters on generated hierarchies (tests/generator's hierarchy_generator.h) through the
// host the fuzz targets use:
//   - the page table's export (built and written) against fwrite of the same bytes to the same
//     file (goal: under 3x), and the table's text alone, which tells how much of the export is
//     the file's write;
//   - the import's check pass over the unchanged table (nothing differs, so nothing is applied)
//     against a plain fgets and split at TABs of the same file (goal: under 4x);
//   - the parts list at 1x, 4x and 16x the instances (every block given a value), with the growth
//     per step printed (goal: near 4, linear).
#include "converters/record_export/record_export.h"
#include "converters/tab_text/tab_import.h"
#include "dbcore/document/doc_enumerator.h"
#include "elements/instances/instance_element.h"
#include "elements/pages/drawing_page.h"
#include "export/tab_export/tab_export.h"
#include "foundation/error_report.h"
#include "fuzz/tab_fuzz_host.h"
#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int kTableInstances = 2000;
constexpr int kRecordBase = 1000;
constexpr int kRecordScales[] = {1, 4, 16};

std::map<std::string, double> g_seconds;
std::string g_folder;

// The blocks of the parts list's designs become parts with values, fifty of them in turn, so that
// the list grows with the design.
void GiveBlocksValues(wd_fuzz::CTableHost& host) {
    CTypedEnumerator pages(&host, 3);
    int n = 0;
    while (CModelObject* pObject = pages.Next()) {
        auto* pPage = dynamic_cast<CDrawingPage*>(pObject);
        if (pPage == nullptr)
            continue;
        CStatus status;
        std::unique_ptr<CDbIterator> pIter(pPage->CreatePageListIterator(29, 0, status));
        while (CModelObject* pElement = pIter != nullptr ? pIter->Next(status) : nullptr) {
            auto* pBlock = dynamic_cast<CKind13Element*>(pElement);
            if (pBlock == nullptr)
                continue;
            pBlock->AddUserProperty("Value", ("B" + std::to_string(n++ % 50)).c_str(), status);
            // Listed as a part, not descended into as a block.
            pBlock->SetState(status, 1);
        }
    }
}

wd_fuzz::CTableHost& Host(int nInstances, bool bValues = false) {
    static std::map<std::pair<int, bool>, std::unique_ptr<wd_fuzz::CTableHost>> s_hosts;
    auto& p = s_hosts[{nInstances, bValues}];
    if (p == nullptr) {
        const std::string path =
            g_folder + "/design-" + std::to_string(nInstances) + (bValues ? "-values" : "") + ".dsn";
        p = std::make_unique<wd_fuzz::CTableHost>(nInstances, path.c_str());
        if (p->GetConverterDocument() == nullptr) {
            std::fprintf(stderr, "generating %d instances failed\n", nInstances);
            std::exit(1);
        }
        if (bValues)
            GiveBlocksValues(*p);
    }
    return *p;
}

std::string TablePath() {
    return g_folder + "/pages.tab";
}

// The table of the benchmark's design, written once.
const std::string& Table() {
    static std::string s_table;
    if (s_table.empty()) {
        CTabExportOptions options;
        options.path = TablePath().c_str();
        options.bPins = TRUE;
        if (!BuildTabTable(Host(kTableInstances), options, s_table) ||
            !ExportTabTable(Host(kTableInstances), options)) {
            std::fprintf(stderr, "the page table could not be written\n");
            std::exit(1);
        }
    }
    return s_table;
}

void BM_PageTableExport(benchmark::State& state) {
    CTabExportOptions options;
    options.path = TablePath().c_str();
    options.bPins = TRUE;
    for (auto _ : state) {
        if (!ExportTabTable(Host(kTableInstances), options))
            state.SkipWithError("export failed");
    }
    state.counters["bytes"] = static_cast<double>(Table().size());
}

// The export's text without the file.
void BM_PageTableBuild(benchmark::State& state) {
    CTabExportOptions options;
    options.bPins = TRUE;
    std::string table;
    for (auto _ : state) {
        if (!BuildTabTable(Host(kTableInstances), options, table))
            state.SkipWithError("build failed");
        benchmark::DoNotOptimize(table.data());
    }
}

void BM_FwriteTable(benchmark::State& state) {
    const std::string& table = Table();
    const std::string path = TablePath();
    for (auto _ : state) {
        FILE* pFile = std::fopen(path.c_str(), "wb");
        if (pFile == nullptr || std::fwrite(table.data(), 1, table.size(), pFile) != table.size())
            state.SkipWithError("write failed");
        if (pFile != nullptr)
            std::fclose(pFile);
    }
}

void BM_ImportCheckPass(benchmark::State& state) {
    // The export benchmarks rewrite the file with the same bytes.
    Table();
    for (auto _ : state) {
        const CTabImportResult result = RunTabTextImport(Host(kTableInstances), TablePath().c_str());
        if (result.nMessage != 0 || result.nChanged != 0)
            state.SkipWithError("the unchanged table did not read back unchanged");
    }
}

void BM_FgetsSplit(benchmark::State& state) {
    Table();
    const std::string path = TablePath();
    std::vector<std::string> fields;
    for (auto _ : state) {
        FILE* pFile = std::fopen(path.c_str(), "rb");
        if (pFile == nullptr) {
            state.SkipWithError("open failed");
            break;
        }
        char line[4097];
        size_t nFields = 0;
        while (std::fgets(line, sizeof line, pFile) != nullptr) {
            fields.clear();
            char* pStart = line;
            for (char* p = line;; ++p) {
                if (*p == '\t' || *p == '\n' || *p == '\0') {
                    fields.emplace_back(pStart, p);
                    if (*p != '\t')
                        break;
                    pStart = p + 1;
                }
            }
            nFields += fields.size();
        }
        std::fclose(pFile);
        benchmark::DoNotOptimize(nFields);
    }
}

void BM_RecordExport(benchmark::State& state) {
    wd_fuzz::CTableHost& host = Host(kRecordBase * static_cast<int>(state.range(0)), true);
    CRecordExportOptions options;
    options.outputPath = (g_folder + "/parts.bom").c_str();
    options.valueTemplate = "{Value}";
    for (auto _ : state) {
        const CRecordExportResult result = RunRecordExport(host, options);
        if (!result.bWritten)
            state.SkipWithError("the parts list was not written");
    }
}

BENCHMARK(BM_PageTableExport)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PageTableBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FwriteTable)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ImportCheckPass)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FgetsSplit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordExport)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

void PrintRatio(const char* what, const std::string& numerator, const std::string& denominator,
                const char* goal) {
    const double a = g_seconds[numerator];
    const double b = g_seconds[denominator];
    if (a > 0 && b > 0)
        std::printf("%s: %.2f (goal: %s)\n", what, a / b, goal);
}

} // namespace

int main(int argc, char** argv) {
    char pattern[] = "/tmp/wd-bench-converters-XXXXXX";
    if (mkdtemp(pattern) == nullptr)
        return 1;
    g_folder = pattern;
    CMessageBoxesOff boxesOff;
    wd_bench::InitializeInTurns(argc, argv, 5);
    wd_bench::RatioReporter reporter(g_seconds);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintRatio("page table export / fwrite of its bytes", "BM_PageTableExport", "BM_FwriteTable", "under 3");
    PrintRatio("page table text alone / fwrite of its bytes", "BM_PageTableBuild", "BM_FwriteTable", "none");
    PrintRatio("import check pass / fgets and split of the same file", "BM_ImportCheckPass", "BM_FgetsSplit",
               "under 4");
    for (size_t i = 1; i < std::size(kRecordScales); ++i) {
        const std::string larger = "BM_RecordExport/" + std::to_string(kRecordScales[i]);
        const std::string smaller = "BM_RecordExport/" + std::to_string(kRecordScales[i - 1]);
        const std::string what = "parts list growth " + std::to_string(kRecordScales[i - 1]) + "x to " +
                                 std::to_string(kRecordScales[i]) + "x";
        PrintRatio(what.c_str(), larger, smaller, "near 4");
    }
    std::error_code error;
    std::filesystem::remove_all(g_folder, error);
    return 0;
}
