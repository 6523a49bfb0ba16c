// The properties of 1,000 selected parts opened together against reading their values once:
// - open: what the sheet's Properties command does before its editor shows: a property link per
//   part fills its items from the part's properties, the multi-selection collection merges them
//   (one item per name, its values counted), and the editor copies that collection;
// - read: each part's property enumerator walked once, every name and value text taken;
// - fill: the first half of the open alone, the links filling their items.
// The last lines give the medians as ratios; the goal is within 3.
#include "bench/ratio_reporter.h"
#include "dbcore/objects/model_object.h"
#include "dbcore/properties/property_enumerator.h"
#include "elements/instances/instance_element.h"
#include "params/items/design_prop_item.h"
#include "params/items/linked_prop_item.h"
#include "platform/display/headless/headless_display.h"
#include "tests/generator/design_generator.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr size_t kSelected = 1000;

std::map<std::string, double> g_seconds;
std::vector<CModelObject*> g_parts;

void BM_ReadValuesThroughEnumerators(benchmark::State& state) {
    for (auto _ : state) {
        size_t nValues = 0;
        for (CModelObject* pPart : g_parts) {
            CStatus status;
            std::unique_ptr<CPropertyEnumerator> pEnumerator(pPart->CreatePropertyEnumerator(status));
            CString name, value;
            int nType = 0;
            BOOL bWritable = FALSE, bUser = FALSE;
            while (!pEnumerator->Next(name, value, nType, bWritable, bUser).IsFailure())
                nValues += static_cast<size_t>(value.GetLength()) + 1;
        }
        benchmark::DoNotOptimize(nValues);
    }
}
BENCHMARK(BM_ReadValuesThroughEnumerators)->Unit(benchmark::kMillisecond);

void BM_OpenPropertiesOfTheSelection(benchmark::State& state) {
    int nShown = 0;
    for (auto _ : state) {
        std::vector<std::unique_ptr<CDesignPropItem>> links;
        links.reserve(g_parts.size());
        for (CModelObject* pPart : g_parts) {
            links.push_back(std::make_unique<CDesignPropItem>(pPart, nullptr, nullptr, nullptr, 1));
            links.back()->CreateItem();
        }
        CNamedArray properties("Properties");
        for (const auto& pLink : links)
            properties.AddSource(pLink->GetBuffer());
        CNamedCollection working("Properties");
        working.CopyFrom(properties);
        nShown = working.GetCount();
        benchmark::DoNotOptimize(nShown);
    }
    state.counters["properties"] = nShown;
}
BENCHMARK(BM_OpenPropertiesOfTheSelection)->Unit(benchmark::kMillisecond);

// The first half of the open alone: the links fill their items, nothing is merged.
void BM_FillThePropertyLinks(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<std::unique_ptr<CDesignPropItem>> links;
        links.reserve(g_parts.size());
        for (CModelObject* pPart : g_parts) {
            links.push_back(std::make_unique<CDesignPropItem>(pPart, nullptr, nullptr, nullptr, 1));
            links.back()->CreateItem();
        }
        benchmark::DoNotOptimize(links.data());
    }
}
BENCHMARK(BM_FillThePropertyLinks)->Unit(benchmark::kMillisecond);

double Seconds(const char* name) {
    const auto it = g_seconds.find(name);
    return it != g_seconds.end() ? it->second : 0;
}

} // namespace

int main(int argc, char** argv) {
    wd::display::SetDisplay(std::make_unique<wd::display::HeadlessDisplay>());
    wd_gen::CDesignShape shape;
    shape.nScale = 4;
    wd_gen::CGeneratedDesign design(shape);
    for (size_t i = 0; i < design.m_parts.size() && g_parts.size() < kSelected; ++i)
        g_parts.push_back(design.m_parts[i]);
    std::printf("%zu parts selected\n", g_parts.size());

    wd_bench::InitializeInTurns(argc, argv, 5);
    wd_bench::RatioReporter reporter(g_seconds);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double base = Seconds("BM_ReadValuesThroughEnumerators");
    const double open = Seconds("BM_OpenPropertiesOfTheSelection");
    if (base > 0 && open > 0)
        std::printf(
            "open the properties of %zu parts: %.1f ms, %.2f x reading their values (goal: within 3)\n",
            g_parts.size(), open, open / base);
    const double fill = Seconds("BM_FillThePropertyLinks");
    if (base > 0 && fill > 0 && open > fill)
        std::printf("of which the links' fill %.1f ms (%.2f x) and the merge %.1f ms (%.2f x)\n", fill,
                    fill / base, open - fill, (open - fill) / base);
    return 0;
}
