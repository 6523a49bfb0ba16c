// Creating N drawings in one design against a std::map insert of the same names, at 2,000, 8,000
// and 30,000 (a collection holds at most 32,767). Each creation checks the name against every entry
// ignoring case and enters it in the collection's map, so the goal is within 5x of the map and a
// growth from 2,000 to 30,000 near the 15x of the count.
//
// The last lines print the ratios against the map and the growth of both.
#include "dbcore/document/model_document.h"
#include "dbcore/drawings/drawing.h"
#include "dbcore/model_engine.h"
#include "dbcore/objects/kind_table.h"
#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

std::map<std::string, double> g_seconds;

const std::vector<CString>& Names(int nCount) {
    static std::map<int, std::vector<CString>> s_names;
    std::vector<CString>& names = s_names[nCount];
    if (names.empty())
        for (int i = 0; i < nCount; ++i) {
            CString name;
            name.Format("SHEET_%05d", (i * 7919) % nCount); // not in creation order
            names.push_back(name);
        }
    return names;
}

void BM_CreateDrawings(benchmark::State& state) {
    const std::vector<CString>& names = Names(static_cast<int>(state.range(0)));
    CModelEngine engine;
    for (auto _ : state) {
        state.PauseTiming();
        auto pDocument = std::make_unique<CModelDocument>(&engine, "mem:bench");
        state.ResumeTiming();
        CStatus status;
        for (const CString& name : names)
            if (pDocument->CreateDrawing(status, 33, name) == nullptr) {
                state.SkipWithError("a drawing was refused");
                return;
            }
        state.PauseTiming();
        pDocument.reset();
        state.ResumeTiming();
    }
}

void BM_MapInsert(benchmark::State& state) {
    const std::vector<CString>& names = Names(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        std::map<std::string, int> map;
        for (const CString& name : names)
            map.emplace(name.GetString(), 0);
        benchmark::DoNotOptimize(map);
    }
}

BENCHMARK(BM_CreateDrawings)->Arg(2000)->Arg(8000)->Arg(30000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MapInsert)->Arg(2000)->Arg(8000)->Arg(30000)->Unit(benchmark::kMillisecond);

double Seconds(const char* name, int n) {
    return g_seconds[std::string(name) + "/" + std::to_string(n)];
}

} // namespace

int main(int argc, char** argv) {
    CKindTable::SetCreator(33, CDrawing::CreateElement);
    wd_bench::InitializeInTurns(argc, argv, 5);
    wd_bench::RatioReporter reporter(g_seconds);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (int n : {2000, 8000, 30000}) {
        const double a = Seconds("BM_CreateDrawings", n), b = Seconds("BM_MapInsert", n);
        if (b > 0)
            std::printf("CreateDrawing of %d drawings: %.2fx a std::map insert (goal: within 5x)\n", n,
                        a / b);
    }
    const double a2 = Seconds("BM_CreateDrawings", 2000), a30 = Seconds("BM_CreateDrawings", 30000);
    const double b2 = Seconds("BM_MapInsert", 2000), b30 = Seconds("BM_MapInsert", 30000);
    if (a2 > 0 && b2 > 0)
        std::printf("growth from 2,000 to 30,000: CreateDrawing %.1fx, std::map %.1fx (count 15x)\n",
                    a30 / a2, b30 / b2);
    return 0;
}
