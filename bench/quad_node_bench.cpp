// The page quadtree against a scan of every wire rectangle: region and probe queries over a
// sheet of mostly short horizontal and vertical wires.
#include "elements/wires/quad_node.h"
#include "elements/wires/rect_utils.h"

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

// Times region and point queries on a quadtree of wires, with a plain loop over the same wires to
// set against the region query. Each benchmark builds its own Sheet ahead of its timed loop, and
// the fixed seed makes equal counts give equal wires. QueryAt turns the iteration number into a
// rectangle, so the tree and the scan meet the same sequence of queries. Each loop passes its hit
// count to DoNotOptimize, so that the search is not dropped as unused.
struct BenchItem : CQuadItem {
    explicit BenchItem(RECT r) : rect(r) {}
    RECT GetQuadBounds() const override { return rect; }
    RECT rect;
};

struct Sheet {
    explicit Sheet(int nWires) : root(nullptr, {0, 0, 20000, 15000}) {
        std::mt19937 rng(7);
        // The longest wire from the farthest start ends at 19800 across or 14800 down, inside the
        // root's 20000 by 15000.
        std::uniform_int_distribution<int> x(0, 19000), y(0, 14000), len(20, 800), dir(0, 1);
        items.reserve(nWires);
        for (int i = 0; i < nWires; ++i) {
            int32_t x0 = x(rng), y0 = y(rng), l = len(rng);
            RECT r = dir(rng) ? RECT{x0, y0, x0 + l, y0} : RECT{x0, y0, x0, y0 + l};
            items.emplace_back(r);
        }
        // Runs only once the vector is full: the tree is handed the items' addresses, and growth
        // past the reserved capacity would move them.
        for (BenchItem& item : items)
            root.Insert(item.rect, &item);
    }
    CQuadNode root;
    std::vector<BenchItem> items;
};

RECT QueryAt(int i) {
    // For i = 1, y is 104729 % 14000 = 6729, and the query is {7919, 6729, 8319, 7029}.
    int32_t x = (i * 7919) % 19000, y = (i * 104729) % 14000;
    return {x, y, x + 400, y + 300};
}

void BM_QuadRegion(benchmark::State& state) {
    Sheet sheet(static_cast<int>(state.range(0)));
    int i = 0;
    for (auto _ : state) {
        CQuadRegionIter it(&sheet.root, QueryAt(i++));
        CStatus status;
        int n = 0;
        while (it.Next(status))
            ++n;
        benchmark::DoNotOptimize(n);
    }
}

void BM_ScanRegion(benchmark::State& state) {
    Sheet sheet(static_cast<int>(state.range(0)));
    int i = 0;
    for (auto _ : state) {
        RECT q = QueryAt(i++);
        int n = 0;
        for (const BenchItem& item : sheet.items)
            n += RectsIntersect(item.rect.left, item.rect.top, item.rect.right, item.rect.bottom, q.left,
                                q.top, q.right, q.bottom);
        benchmark::DoNotOptimize(n);
    }
}

void BM_QuadProbe(benchmark::State& state) {
    Sheet sheet(static_cast<int>(state.range(0)));
    int i = 0;
    for (auto _ : state) {
        RECT q = QueryAt(i++);
        CQuadProbeIter it(&sheet.root, q.left, q.top);
        CStatus status;
        int n = 0;
        while (it.Next(status))
            ++n;
        benchmark::DoNotOptimize(n);
    }
}

} // namespace

BENCHMARK(BM_QuadRegion)->Arg(1000)->Arg(10000);
BENCHMARK(BM_ScanRegion)->Arg(1000)->Arg(10000);
BENCHMARK(BM_QuadProbe)->Arg(1000)->Arg(10000);
BENCHMARK_MAIN();
