// The parts grid of a 64-part symbol in the running editor, against what it cannot do without:
// - layout: the grid laid out anew (hint -11: every cell and its fitted picture made from the
//   database), against building the 64 CSymbolEntryShapes alone; goal under 1.3x;
// - draw: the grid's OnDraw onto a bitmap of the screen's size, against drawing the same 64
//   pictures through the GDI cache without their cells; goal under 1.2x.
// The ratios of the medians are printed at the end of the run.
#include "app/design_app.h"
#include "app/symbol_doc.h"
#include "bench/graphics_bench_support.h"
#include "dbcore/drawings/titled_drawing.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "documents/design/design_create_record.h"
#include "documents/design_type/grid_view.h"
#include "documents/drawing/drawing_doc.h"
#include "graphics/host.h"
#include "graphics/shapes/symbol_box_shape.h"
#include "platform/afx/gdi/gdi_object.h"
#include "platform/display/headless/headless_display.h"
#include "tests/generator/design_generator.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kParts = 64;

std::map<std::string, double> g_seconds;

void Pump() {
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

CString Word(UINT nID) {
    CString text;
    text.LoadString(nID);
    return text;
}

struct Scene {
    std::unique_ptr<CDesignApp> app;
    std::unique_ptr<wd_gen::CGeneratedDesign> design;
    CNamedList* symbol = nullptr;
    CDesignTypeDoc* doc = nullptr;
    CGridView* grid = nullptr;
    CDC memory;
    CBitmap bitmap;
    CBitmap* pOld = nullptr;

    Scene() {
        wd::display::SetDisplay(std::make_unique<wd::display::HeadlessDisplay>());
        char pattern[] = "/tmp/wd-grid-bench-XXXXXX";
        ::setenv("XDG_CONFIG_HOME", mkdtemp(pattern), 1);
        static char s_commandLine[] = "";
        app = std::make_unique<CDesignApp>();
        app->m_lpCmdLine = s_commandLine;
        app->m_pszExeName = "wiredraw";
        app->m_pszAppName = "wiredraw";
        if (!app->InitApplication() || !app->InitInstance())
            return;
        Pump();
        wd_gen::CDesignShape shape;
        shape.nDivisor = 1000;
        design = std::make_unique<wd_gen::CGeneratedDesign>(shape);
        MakeSymbol();
        CDesignCreateRecord record(&design->Document(), nullptr, nullptr, symbol);
        doc = dynamic_cast<CDesignTypeDoc*>(LookupTemplateById(4006)->OpenDocument(CDocOpenRequest(&record)));
        if (doc == nullptr)
            return;
        POSITION pos = doc->GetFirstViewPosition();
        auto* pFrame = dynamic_cast<CDesignTypeFrame*>(doc->GetNextView(pos)->GetParentFrame());
        pFrame->ShowExtraView();
        grid = dynamic_cast<CGridView*>(pFrame->GetExtraView());
        Pump();
        const int w = ::GetSystemMetrics(SM_CXSCREEN), h = ::GetSystemMetrics(SM_CYSCREEN);
        memory.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(&memory, w, h);
        pOld = memory.SelectObject(&bitmap);
        memory.IntersectClipRect(0, 0, w, h);
    }
    ~Scene() {
        if (pOld != nullptr)
            memory.SelectObject(pOld);
        memory.DeleteDC();
        bitmap.DeleteObject();
        if (CPaletteDocTemplate* pTemplate = LookupTemplateById(4006))
            pTemplate->CloseAllDocuments(TRUE);
        design.reset();
        if (app && app->m_pMainWnd && app->m_pMainWnd->m_hWnd)
            app->m_pMainWnd->DestroyWindow();
        Pump();
    }

    // 64 parts of their own, each view as a new symbol has it (its two default texts) with a body
    // rectangle and eight pins.
    void MakeSymbol() {
        CStatus status;
        CModelDocument& document = design->Document();
        symbol = static_cast<CNamedList*>(document.CreateNamedList(status, "G"));
        for (int i = 0; i < kParts; ++i) {
            const CString suffix(std::to_string(i + 1).c_str());
            auto* pList = static_cast<CStringListItem*>(document.CreateStringListItem(status, "G" + suffix));
            auto* pDrawing = static_cast<CDrawing*>(
                document.CreateTitledDrawing(status, "G" + suffix + "." + Word(kFirstViewWord)));
            pDrawing->SetBounds(status, 0, 0, 80, 90);
            pDrawing->AddElement43(status, RECT{0, 0, 80, 90}, 0, 0, 0, 0);
            CDesignTypeDoc::PlaceDefaultTexts(static_cast<CTitledDrawing*>(pDrawing));
            for (int k = 0; k < 4; ++k) {
                const std::string left = "L" + std::to_string(k), right = "R" + std::to_string(k);
                pDrawing->AddSignal(status, left.c_str(), 4, -20, 20 + 20 * k, 0, 20 + 20 * k, 1, -1);
                pDrawing->AddSignal(status, right.c_str(), 4, 100, 20 + 20 * k, 80, 20 + 20 * k, 1, -1);
            }
            pList->AddDrawing(status, pDrawing);
            symbol->InsertEntry(suffix, i, pList, status);
        }
    }
};

// Made by main and ended before it returns, while the application's world still stands.
std::unique_ptr<Scene> g_scene;

Scene& TheScene() {
    return *g_scene;
}

void BM_GridLayout(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state)
        s.grid->OnUpdate(nullptr, kHintCurrentPart, nullptr);
    state.counters["cells"] = static_cast<double>(s.grid->GetCells().size());
}

// The pictures alone: the same drawings and entries, built and dropped.
void BM_BuildShapes(benchmark::State& state) {
    Scene& s = TheScene();
    std::vector<std::pair<CDrawing*, CListEntry*>> parts;
    for (const auto& pCell : s.grid->GetCells())
        if (auto* pShape = dynamic_cast<CSymbolEntryShape*>(pCell->m_pShape.get()))
            parts.emplace_back(pShape->GetDrawing(), pShape->GetEntry());
    for (auto _ : state) {
        std::vector<std::unique_ptr<CSymbolEntryShape>> shapes;
        shapes.reserve(parts.size());
        for (const auto& [pDrawing, pEntry] : parts)
            shapes.push_back(std::make_unique<CSymbolEntryShape>(pDrawing, pEntry, TRUE, FALSE, TRUE));
        benchmark::DoNotOptimize(shapes.data());
    }
}

void BM_GridDraw(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state)
        s.grid->OnDraw(&s.memory);
}

// The grid's own pictures, drawn through the cache without their cells: those of the cells the
// bitmap shows (with the gap around each), as the grid draws only what is being painted.
void BM_ShapesDraw(benchmark::State& state) {
    Scene& s = TheScene();
    CGdiCache* pCache = GetAppGdiCache();
    CRect clip;
    s.memory.GetClipBox(&clip);
    const int gap = s.grid->GetGridUnit() / 4;
    std::vector<CDrawObj*> shown;
    for (const auto& pCell : s.grid->GetCells()) {
        CRect area = pCell->m_rect;
        area.InflateRect(gap, gap);
        if (pCell->m_pShape && CRect().IntersectRect(&area, &clip))
            shown.push_back(pCell->m_pShape.get());
    }
    for (auto _ : state)
        for (CDrawObj* pShape : shown)
            pShape->Draw(&s.memory, pCache, 100);
    state.counters["shown"] = static_cast<double>(shown.size());
}

} // namespace

int main(int argc, char** argv) {
    g_scene = std::make_unique<Scene>();
    Scene& s = TheScene();
    if (s.grid == nullptr) {
        std::printf("the grid of the symbol could not be shown\n");
        g_scene.reset();
        return 1;
    }
    std::printf("symbol of %d parts, grid of %d x %d cells\n", kParts, s.grid->GetRows(),
                s.grid->GetColumns());
    const std::pair<const char*, void (*)(benchmark::State&)> benches[] = {{"grid_layout", BM_GridLayout},
                                                                           {"build_shapes", BM_BuildShapes},
                                                                           {"grid_draw", BM_GridDraw},
                                                                           {"shapes_draw", BM_ShapesDraw}};
    for (const auto& [name, function] : benches)
        benchmark::RegisterBenchmark(name, function)
            ->Unit(benchmark::kMicrosecond)
            ->Repetitions(15)
            ->MinTime(0.1);
    // Repetitions of the grid and of its baselines take turns, so that the load of a shared
    // machine falls on both alike; a flag given on the command line still wins.
    std::vector<char*> args(argv, argv + argc);
    static char s_interleave[] = "--benchmark_enable_random_interleaving=true";
    static char s_aggregates[] = "--benchmark_report_aggregates_only=true";
    args.insert(args.begin() + 1, {s_interleave, s_aggregates});
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    wd_bench::RatioReporter reporter(g_seconds);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto median = [](const std::string& prefix) {
        for (const auto& [name, seconds] : g_seconds)
            if (name.rfind(prefix, 0) == 0 && name.find("median") != std::string::npos)
                return seconds;
        return 0.0;
    };
    if (median("build_shapes") > 0)
        std::printf("layout / building the shapes alone: %.2fx (goal under 1.3x)\n",
                    median("grid_layout") / median("build_shapes"));
    if (median("shapes_draw") > 0)
        std::printf("OnDraw / drawing the shapes alone: %.2fx (goal under 1.2x)\n",
                    median("grid_draw") / median("shapes_draw"));
    benchmark::Shutdown();
    g_scene.reset();
    return 0;
}
