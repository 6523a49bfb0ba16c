// Building the shapes of a generated sheet (every element of every page list through the
// element-kind-to-shape-maker table, as a sheet document does when it opens) against the floor of
// that work: measuring the same label texts as plain text objects. Prints what the sheet holds
// and the ratio.
#include "bench/graphics_bench_support.h"
#include "graphics/cache/design_gdi_cache.h"
#include "graphics/host.h"
#include "graphics/shapes/shape_classes.h"
#include "graphics/shapes/shape_makers.h"
#include "graphics/text/draw_text.h"
#include "tests/generator/design_generator.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Times the making of shapes for a whole generated page and compares it with measuring the texts
// those shapes contain. Main sets up the graphics host, the cache and the design, prints a census,
// runs both benchmarks and divides their times. BuildShapes serves the census and the timed build
// alike, and the second benchmark takes its labels from a census, so both sides work from the same
// page. The design is reached through g_pDesign, which has to be set before any of them runs. This
// map is handed to the reporter and read back by Seconds.
std::map<std::string, double> g_seconds;

// 500 parts of ten pins with their wires, buses, labels, net elements, connectors and the free
// graphics, a block and a placed object.
wd_gen::CDesignShape SheetShape() {
    wd_gen::CDesignShape shape;
    shape.nDivisor = 2;
    shape.bExtras = true;
    shape.bGraphics = true;
    return shape;
}

// Not owned: main holds the design in a unique_ptr. BuildShapes and TakeCensus dereference it
// unchecked.
wd_gen::CGeneratedDesign* g_pDesign = nullptr;

std::vector<std::unique_ptr<CDrawObj>> BuildShapes() {
    std::vector<std::unique_ptr<CDrawObj>> shapes;
    CDrawingPage& page = g_pDesign->Page();
    // Shapes come out in list order, then in element order within a list. An element for which the
    // maker returns null adds nothing, so the result can be shorter than the lists together. The
    // vector takes ownership of each shape.
    for (int nList = 0; nList < CDrawingPage::kListCount; ++nList) {
        const CShortPtrArray& list = page.GetList(static_cast<CDrawingPage::EList>(nList));
        for (int i = 0; i < list.GetSize(); ++i)
            if (CDrawObj* pShape =
                    MakeShapeForElement(static_cast<CModelObject*>(list.GetAt(i)), CShapeMakeContext{}))
                shapes.emplace_back(pShape);
    }
    return shapes;
}

// The texts the shapes show, with their fonts: what the floor measures.
struct Label {
    // Text and font are held by value because the labels outlive the shapes they came from, which
    // TakeCensus destroys on return.
    CString text;
    LOGFONT font;
};

// Walks depth first, an object before its children, so texts nested at any depth are found.
// GetNextChild moves pos on, and a null child is passed over without ending the walk.
void CollectTexts(CDrawObj* pObj, std::vector<Label>& labels) {
    if (auto* pText = dynamic_cast<CDrawText*>(pObj))
        labels.push_back({pText->m_strText, pText->GetLogFont()});
    for (POSITION pos = pObj->GetFirstChild(); pos != nullptr;)
        if (CDrawObj* pChild = pObj->GetNextChild(pos))
            CollectTexts(pChild, labels);
}

struct Census {
    // Counts top-level shapes only, while the labels also come from their descendants, so there
    // can be more labels than shapes.
    size_t nShapes = 0;
    int nInstances = 0;
    int nPins = 0;
    int nWires = 0;
    std::vector<Label> labels;
};

Census TakeCensus() {
    Census census;
    std::vector<std::unique_ptr<CDrawObj>> shapes = BuildShapes();
    census.nShapes = shapes.size();
    census.nInstances = static_cast<int>(g_pDesign->m_parts.size());
    census.nPins = g_pDesign->m_nPins;
    census.nWires = static_cast<int>(g_pDesign->m_wires.size());
    for (auto& pShape : shapes)
        CollectTexts(pShape.get(), census.labels);
    return census;
}

void BM_BuildSheetShapes(benchmark::State& state) {
    for (auto _ : state) {
        // The vector dies at the end of each pass, so the time covers destroying the shapes as
        // well as making them.
        std::vector<std::unique_ptr<CDrawObj>> shapes = BuildShapes();
        benchmark::DoNotOptimize(shapes.data());
    }
}

void BM_MeasureLabelTexts(benchmark::State& state) {
    // Gathered before the timed loop, so building the shapes to find their texts costs the floor
    // nothing.
    const std::vector<Label> labels = TakeCensus().labels;
    for (auto _ : state) {
        std::vector<std::unique_ptr<CDrawText>> texts;
        texts.reserve(labels.size());
        for (const Label& label : labels) {
            texts.push_back(
                std::make_unique<CDrawText>(label.text, CPoint(0, 0), CPoint(0, 0), label.font, 40, 0));
            texts.back()->MeasureText(FALSE);
        }
        benchmark::DoNotOptimize(texts.data());
    }
}

BENCHMARK(BM_BuildSheetShapes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeasureLabelTexts)->Unit(benchmark::kMillisecond);

double Seconds(const std::string& prefix) {
    // The map is walked in name order, so a bare name is met before the same name with a suffix
    // such as _median. Returns 0.0 when nothing matches, which main takes as no result.
    for (const auto& [name, seconds] : g_seconds)
        if (name.rfind(prefix, 0) == 0 && (name == prefix || name.find("median") != std::string::npos))
            return seconds;
    return 0.0;
}

} // namespace

int main(int argc, char** argv) {
    char folder[] = "/tmp/wd-bench-XXXXXX";
    // mkdtemp writes the final name into the array, which is why it is a writable copy and not a
    // pointer to a literal.
    if (mkdtemp(folder) != nullptr)
        setenv("XDG_CONFIG_HOME", folder, 1);
    RegisterShapeClasses();
    auto pCache = std::make_unique<CDesignGdiCache>(15);
    pCache->m_nColorMode = 1;
    wd_bench::BenchHost host;
    // The host keeps a raw pointer, so the cache must stay alive for as long as the host is
    // registered.
    host.m_pCache = pCache.get();
    SetGraphicsHost(&host);
    auto pDesign = std::make_unique<wd_gen::CGeneratedDesign>(SheetShape());
    g_pDesign = pDesign.get();

    const Census census = TakeCensus();
    std::printf("sheet: %d instances, %d pins, %d wires, %zu labels and texts, %zu shapes\n",
                census.nInstances, census.nPins, census.nWires, census.labels.size(), census.nShapes);

    benchmark::Initialize(&argc, argv);
    wd_bench::RatioReporter reporter(g_seconds);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const double a = Seconds("BM_BuildSheetShapes"), b = Seconds("BM_MeasureLabelTexts");
    // Both times are needed: a command-line filter may leave one benchmark out, and the check also
    // keeps b from being a zero divisor. With a at 6 and b at 4 the line shows 1.50.
    if (a > 0 && b > 0)
        std::printf("shapes of the sheet / measuring their texts: %.2f (goal: within 2.00)\n", a / b);

    // Taken down in reverse order: the design goes while host and cache still stand, then the host
    // is unregistered before its cache is freed.
    g_pDesign = nullptr;
    pDesign.reset();
    SetGraphicsHost(nullptr);
    pCache.reset();
    return 0;
}
