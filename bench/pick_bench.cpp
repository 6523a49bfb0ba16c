// A click of the selection tool on a drawing of 10,000 objects in 15 type lists, against a plain
// loop that hit-tests the same objects. The point hits none of them, so the click walks them all.
#include "bench/graphics_bench_support.h"
#include "documents/drawing/drawing_doc.h"
#include "graphics/objects/draw_obj.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kObjects = 10000;
constexpr int kTypes = 15;

// A rectangle of one of the fifteen types.
class BenchObj : public CDrawObj {
public:
    BenchObj(CRect rect, int nType) : m_nType(nType) { m_rect = rect; }
    int GetType() const override { return m_nType; }

private:
    int m_nType;
};

std::map<std::string, double> g_seconds;
CDrawingDoc* g_pDoc = nullptr;
std::vector<CDrawObj*> g_objects;
const CPoint kMiss(-50, -50);

void BM_PlainHitTestLoop(benchmark::State& state) {
    const int nTolerance = CDrawingDoc::HitTolerance(100);
    for (auto _ : state) {
        CDrawObj* pHit = nullptr;
        for (CDrawObj* pObj : g_objects)
            if (pObj->HitTestRect(kMiss, nTolerance)) {
                pHit = pObj;
                break;
            }
        benchmark::DoNotOptimize(pHit);
    }
}
BENCHMARK(BM_PlainHitTestLoop);

void BM_PickAt(benchmark::State& state) {
    for (auto _ : state) {
        int nCode = 0;
        benchmark::DoNotOptimize(g_pDoc->PickAt(kMiss, 100, FALSE, 0, nCode));
    }
}
BENCHMARK(BM_PickAt);

double Seconds(const std::string& name) {
    for (const auto& [key, seconds] : g_seconds)
        if (key.rfind(name, 0) == 0)
            return seconds;
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    auto pDoc = std::make_unique<CDrawingDoc>();
    pDoc->m_bAutoDelete = FALSE;
    for (int i = 0; i < kObjects; ++i) {
        const int x = (i % 100) * 30;
        const int y = (i / 100) * 30;
        // Made type by type, as a sheet's build makes them: both loops meet the objects in the
        // order they lie in memory, so the ratio is the walk's own cost.
        auto* pObj = new BenchObj(CRect(x, y, x + 20, y + 20), 2131 + i * kTypes / kObjects);
        pDoc->AddObject(pObj, FALSE, FALSE, FALSE);
        g_objects.push_back(pObj);
    }
    g_pDoc = pDoc.get();
    std::printf("drawing: %d objects in %d type lists\n", pDoc->CountObjects(),
                pDoc->GetTypeMap().GetCount());

    benchmark::Initialize(&argc, argv);
    wd_bench::RatioReporter reporter(g_seconds);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double a = Seconds("BM_PickAt"), b = Seconds("BM_PlainHitTestLoop");
    if (a > 0 && b > 0)
        std::printf("PickAt / plain hit-test loop: %.2f (goal: under 1.50)\n", a / b);
    g_pDoc = nullptr;
    g_objects.clear();
    return 0;
}
