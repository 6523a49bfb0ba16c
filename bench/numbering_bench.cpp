// The reference numbering (mode 1, every block a part to number) on generated hierarchies of 1x,
// 4x and 16x 1,000 instances, against a pass over the same pages that only reads the reference
// (property 3401) of every instance (goal: under 4x); the growth per step is printed (goal: near
// 4, linear).
#include "converters/common/property_text.h"
#include "converters/numbering/reference_numbering.h"
#include "dbcore/document/doc_enumerator.h"
#include "elements/instances/instance_element.h"
#include "elements/pages/drawing_page.h"
#include "foundation/error_report.h"
#include "fuzz/tab_fuzz_host.h"
#include "ratio_reporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The instance counts are kBase times a scale: 1,000, 4,000 and 16,000. The Arg values registered
// for both benchmarks must repeat kScales, because main builds its lookup keys from that array.
constexpr int kBase = 1000;
constexpr int kScales[] = {1, 4, 16};
constexpr UINT kReferenceName = 3401;

// Times by benchmark name and argument, such as "BM_Numbering/4". The reporter gets this map in
// main, which reads it again once the runs are over.
std::map<std::string, double> g_seconds;

// The blocks become parts to number (state 1: listed, not descended into).
wd_fuzz::CTableHost& Host(int nScale) {
    // Each hierarchy is built on the first call for its scale and kept until the process ends.
    // Both benchmarks therefore work on the same host, and since they call Host before their
    // loops, generating it is not timed.
    static std::map<int, std::unique_ptr<wd_fuzz::CTableHost>> s_hosts;
    auto& p = s_hosts[nScale];
    if (p == nullptr) {
        const std::string path = "/bench/numbering-" + std::to_string(nScale) + ".dsn";
        // Passes 1001, 4001 or 16001, one more than the number of instances.
        p = std::make_unique<wd_fuzz::CTableHost>(kBase * nScale + 1, path.c_str());
        if (p->GetConverterDocument() == nullptr) {
            std::fprintf(stderr, "generating %d instances failed\n", kBase * nScale);
            std::exit(1);
        }
        CTypedEnumerator pages(p.get(), 3);
        while (CModelObject* pObject = pages.Next()) {
            auto* pPage = dynamic_cast<CDrawingPage*>(pObject);
            CStatus status;
            // Objects that are not a drawing page leave the iterator null, which ends the inner
            // loop before its first pass.
            std::unique_ptr<CDbIterator> pIter(pPage != nullptr ? pPage->CreatePageListIterator(29, 0, status)
                                                                : nullptr);
            while (CModelObject* pElement = pIter != nullptr ? pIter->Next(status) : nullptr) {
                // Elements of other kinds keep their state and text. The matching ones all start
                // from the same text, "R?".
                if (auto* pBlock = dynamic_cast<CKind13Element*>(pElement)) {
                    pBlock->SetState(status, 1);
                    pBlock->SetText(status, "R?");
                }
            }
        }
    }
    return *p;
}

void BM_ReadReferences(benchmark::State& state) {
    wd_fuzz::CTableHost& host = Host(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        size_t nBytes = 0;
        CTypedEnumerator pages(&host, 3);
        while (CModelObject* pObject = pages.Next()) {
            auto* pPage = dynamic_cast<CDrawingPage*>(pObject);
            if (pPage == nullptr)
                continue;
            CStatus status;
            auto pItems = CreateArrayIterator(pPage, status);
            while (CModelObject* pItem = pItems->Next(status)) {
                // Each property read has its own status, so a failed read leaves the one that
                // steers the iterator alone.
                CStatus read;
                // Summing the lengths gives every read a use, and DoNotOptimize then keeps the sum
                // from being dropped.
                nBytes += GetPropertyTextById(pItem, kReferenceName, read).GetLength();
            }
        }
        benchmark::DoNotOptimize(nBytes);
    }
}

void BM_Numbering(benchmark::State& state) {
    wd_fuzz::CTableHost& host = Host(static_cast<int>(state.range(0)));
    CMessageBoxesOff boxesOff;
    for (auto _ : state) {
        // The host is not reset between iterations, so each call starts from whatever the one
        // before left in it.
        const CNumberingResult result = RunReferenceNumbering(host, FALSE, 1, "", FALSE, TRUE);
        benchmark::DoNotOptimize(result.nChanged);
    }
}

BENCHMARK(BM_ReadReferences)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Numbering)->Arg(1)->Arg(4)->Arg(16)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    wd_bench::InitializeInTurns(argc, argv, 5);
    wd_bench::RatioReporter reporter(g_seconds);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // With 12 ms for numbering and 4 ms for reading at one scale, the line shows 3.00x, within the
    // goal.
    std::printf("\nnumbering against reading every reference (goal: under 4x):\n");
    for (int nScale : kScales) {
        const std::string arg = "/" + std::to_string(nScale);
        std::printf("  %2dx: %.2fx\n", nScale,
                    g_seconds["BM_Numbering" + arg] / g_seconds["BM_ReadReferences" + arg]);
    }
    std::printf("growth per step (goal: near 4):\n");
    // Starts at 1 because each step needs the scale before it, which gives 1x to 4x and 4x to 16x.
    // Numbering that goes from 10 ms to 42 ms prints 4.20, while quadratic work would come out
    // near 16.
    for (size_t i = 1; i < std::size(kScales); ++i) {
        const std::string from = "/" + std::to_string(kScales[i - 1]);
        const std::string to = "/" + std::to_string(kScales[i]);
        std::printf("  %dx -> %dx: numbering %.2f, reading %.2f\n", kScales[i - 1], kScales[i],
                    g_seconds["BM_Numbering" + to] / g_seconds["BM_Numbering" + from],
                    g_seconds["BM_ReadReferences" + to] / g_seconds["BM_ReadReferences" + from]);
    }
    return 0;
}
