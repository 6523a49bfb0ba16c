// The nets of a generated page (rows of parts joined by wires through their attached pins, and
// the generator's extras: labelled buses with range pins and member stubs, wire labels of names
// the rows share, net elements and connectors): built from scratch by the full rebuild, and
// rebuilt incrementally after one part moves, at 1x, 4x and 16x (1x: 1,000 parts, 10,000 pins,
// about 10,000 wire segments). The floor is a plain union-find over the same points in the same
// run: every vertex and pin by its coordinates, each segment's ends joined.
//
// The last lines print the medians of the CPU times (the machine is shared) as ratios: full /
// union-find (goal: at most 3), full / incremental (goal: at least 20), the growth of each from
// 1x, and the largest list, item array and coordinate at each scale (all within 16 bits).
#include "elements/instances/instance_element.h"
#include "elements/instances/instance_pin.h"
#include "elements/pages/edit_session.h"
#include "elements/pages/page_connectivity.h"
#include "elements/wires/connection_item.h"
#include "elements/wires/polyline_element.h"
#include "tests/generator/design_generator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

constexpr int kScales[] = {1, 4, 16};

wd_gen::CGeneratedDesign& Design(int nScale) {
    static std::map<int, std::unique_ptr<wd_gen::CGeneratedDesign>> s_designs;
    auto& p = s_designs[nScale];
    if (p == nullptr) {
        wd_gen::CDesignShape shape;
        shape.nScale = nScale;
        shape.bExtras = true;
        p = std::make_unique<wd_gen::CGeneratedDesign>(shape);
        CStatus status;
        CPageConnectivity::Get().Rebuild(&p->Page(), TRUE, status);
    }
    return *p;
}

// The points of the page as the floor sees them: each wire's vertices in order, and the pins.
struct CPoints {
    std::vector<std::vector<POINT>> wires;
    std::vector<POINT> pins;
};

CPoints PointsOf(wd_gen::CGeneratedDesign& design) {
    CPoints points;
    const CShortPtrArray& lists = design.Page().GetList(CDrawingPage::kPolylines);
    for (int i = 0; i < lists.GetSize(); ++i) {
        auto* pList = static_cast<CPolylineElement*>(lists.GetAt(i));
        std::vector<POINT> vertices;
        for (int k = 0; k < pList->GetPointCount(); ++k)
            vertices.push_back(pList->GetPoint(k));
        points.wires.push_back(std::move(vertices));
    }
    for (CKind13Element* pPart : design.m_parts)
        for (int k = 0; k < pPart->GetPinCount(); ++k) {
            CStatus status;
            points.pins.push_back(pPart->GetPin(k)->GetConnectionPoint(status));
        }
    return points;
}

class CUnionFind {
public:
    int Add() {
        m_parent.push_back(static_cast<int>(m_parent.size()));
        return m_parent.back();
    }
    int Find(int n) {
        while (m_parent[static_cast<size_t>(n)] != n) {
            m_parent[static_cast<size_t>(n)] =
                m_parent[static_cast<size_t>(m_parent[static_cast<size_t>(n)])];
            n = m_parent[static_cast<size_t>(n)];
        }
        return n;
    }
    void Join(int a, int b) { m_parent[static_cast<size_t>(Find(a))] = Find(b); }

private:
    std::vector<int> m_parent;
};

uint64_t Key(POINT p) {
    return (static_cast<uint64_t>(static_cast<uint32_t>(p.x)) << 32) | static_cast<uint32_t>(p.y);
}

int CountNets(const CPoints& points) {
    CUnionFind sets;
    std::unordered_map<uint64_t, int> ids;
    auto idOf = [&](POINT p) {
        auto [it, bNew] = ids.try_emplace(Key(p), 0);
        if (bNew)
            it->second = sets.Add();
        return it->second;
    };
    for (const std::vector<POINT>& wire : points.wires)
        for (size_t k = 1; k < wire.size(); ++k)
            sets.Join(idOf(wire[k - 1]), idOf(wire[k]));
    for (POINT pin : points.pins)
        idOf(pin);
    int nRoots = 0;
    for (const auto& [key, id] : ids)
        nRoots += sets.Find(id) == id;
    return nRoots;
}

void BM_UnionFind(benchmark::State& state) {
    const CPoints points = PointsOf(Design(static_cast<int>(state.range(0))));
    for (auto _ : state)
        benchmark::DoNotOptimize(CountNets(points));
}

void BM_FullRebuild(benchmark::State& state) {
    CDrawingPage& page = Design(static_cast<int>(state.range(0))).Page();
    for (auto _ : state) {
        CStatus status;
        CPageConnectivity::Get().Rebuild(&page, TRUE, status);
    }
    state.counters["items"] = page.GetConnectionItems().GetSize();
}

// One part in the middle of the page moves down by half a pin step and back, taking turns; only
// the rebuild that follows the move is timed.
void BM_IncrementalRebuild(benchmark::State& state) {
    wd_gen::CGeneratedDesign& design = Design(static_cast<int>(state.range(0)));
    CDrawingPage& page = design.Page();
    CKind13Element* pPart = design.m_parts[design.m_parts.size() / 2];
    int32_t nStep = 5;
    for (auto _ : state) {
        state.PauseTiming();
        CStatus status;
        CEditSession::Begin(&page, status);
        pPart->MoveBy(status, 0, nStep);
        nStep = -nStep;
        state.ResumeTiming();
        CEditSession::Rebuild(&page, status, FALSE);
        state.PauseTiming();
        CEditSession::End(&page, status);
        state.ResumeTiming();
    }
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // Each registered name runs with one argument: the name alone keys its times.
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

std::string Name(const char* base, int nScale) {
    return std::string(base) + "/" + std::to_string(nScale);
}

void PrintLimits(int nScale) {
    wd_gen::CGeneratedDesign& design = Design(nScale);
    CDrawingPage& page = design.Page();
    int nLongestList = 0, nLargestItem = 0;
    for (int i = 0; i < CDrawingPage::kListCount; ++i)
        nLongestList = std::max(nLongestList, page.GetList(static_cast<CDrawingPage::EList>(i)).GetSize());
    for (CShortPtrArray* pItems : {&page.GetConnectionItems(), &page.GetBusItems()}) {
        nLongestList = std::max(nLongestList, pItems->GetSize());
        for (int i = 0; i < pItems->GetSize(); ++i) {
            auto* pItem = static_cast<CGraphicItem*>(pItems->GetAt(i));
            nLargestItem = std::max({nLargestItem, pItem->GetWires().GetSize(), pItem->GetPins().GetSize()});
        }
    }
    int32_t nFarthest = 0;
    const CShortPtrArray& lists = page.GetList(CDrawingPage::kPolylines);
    for (int i = 0; i < lists.GetSize(); ++i) {
        auto* pList = static_cast<CPolylineElement*>(lists.GetAt(i));
        for (int k = 0; k < pList->GetPointCount(); ++k)
            nFarthest = std::max({nFarthest, pList->GetPoint(k).x, pList->GetPoint(k).y});
    }
    std::printf("  %2dx  parts %d, pins %d, segments %d, nets %d; longest list %d, largest item array %d, "
                "farthest coordinate %d%s\n",
                nScale, static_cast<int>(design.m_parts.size()), design.m_nPins, design.m_nSegments,
                page.GetConnectionItems().GetSize() + page.GetBusItems().GetSize(), nLongestList,
                nLargestItem, nFarthest,
                nLongestList < 32767 && nLargestItem < 32767 && nFarthest <= 32767 ? "" : "  OVER 16 BITS");
}

} // namespace

int main(int argc, char** argv) {
    for (int nScale : kScales) {
        benchmark::RegisterBenchmark(Name("unionfind", nScale).c_str(), BM_UnionFind)
            ->Arg(nScale)
            ->Unit(benchmark::kMicrosecond)
            ->Repetitions(5);
        benchmark::RegisterBenchmark(Name("full", nScale).c_str(), BM_FullRebuild)
            ->Arg(nScale)
            ->Unit(benchmark::kMicrosecond)
            ->Repetitions(5);
        benchmark::RegisterBenchmark(Name("incremental", nScale).c_str(), BM_IncrementalRebuild)
            ->Arg(nScale)
            ->Unit(benchmark::kMicrosecond)
            ->Repetitions(5);
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto time = [&](const char* base, int nScale) { return reporter.Time(Name(base, nScale)); };
    std::printf("\nmedians as ratios:\n");
    for (int nScale : kScales) {
        const double floor = time("unionfind", nScale), full = time("full", nScale),
                     incremental = time("incremental", nScale);
        if (floor > 0 && full > 0 && incremental > 0)
            std::printf("  %2dx  full / union-find %.2f (goal <= 3), full / incremental %.1f (goal >= 20)\n",
                        nScale, full / floor, full / incremental);
    }
    for (const char* base : {"unionfind", "full", "incremental"}) {
        const double one = time(base, 1);
        if (one > 0)
            std::printf("  growth of %-11s 4x %.2f, 16x %.2f\n", base, time(base, 4) / one,
                        time(base, 16) / one);
    }
    std::printf("limits:\n");
    for (int nScale : kScales)
        PrintLimits(nScale);
    benchmark::Shutdown();
    return 0;
}
