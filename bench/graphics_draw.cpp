// Drawing graphic objects through the GDI object cache against the same primitives drawn
// straight through our GDI with objects made beforehand, on a 1920x1200 memory DC; and measuring
// text objects against one GetTextExtentPoint32A per label on a prepared DC. Prints the ratios.
#include "bench/graphics_bench_support.h"
#include "graphics/cache/design_gdi_cache.h"
#include "graphics/host.h"
#include "graphics/objects/line.h"
#include "graphics/objects/rect.h"
#include "graphics/text/draw_text.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1200;
// Objects in a scene, drawn once per iteration. Their corners stay within the canvas: x reaches at
// most 1799 + 109 = 1908 and y at most 1139 + 54 = 1193.
constexpr int kObjects = 10000;
constexpr int kLabels = 1000;

// Filled through the reporter main passes to the run, and read by PrintRatio afterwards.
std::map<std::string, double> g_seconds;

// Shared by the scene's texts and both measuring benchmarks, so that they compare the same face
// and size.
LOGFONT LabelFont() {
    LOGFONT logFont{};
    logFont.lfHeight = -14;
    logFont.lfWeight = FW_NORMAL;
    std::strcpy(logFont.lfFaceName, "DejaVu Sans");
    return logFont;
}

// The scene: lines, rectangles, ellipses and texts in turn, with nColors colour indexes.
struct Scene {
    explicit Scene(int nColors) {
        // The fixed seed makes the cached and the straight benchmark of one colour count draw the
        // same scene.
        std::mt19937 random(17);
        auto coord = [&](int limit) { return static_cast<int>(random() % static_cast<unsigned>(limit)); };
        const LOGFONT font = LabelFont();
        for (int i = 0; i < kObjects; ++i) {
            // Colours cycle through 0 to nColors - 1, which DrawStraight relies on to index its
            // pens and brushes. As 12 and 40 are multiples of 4, a colour always meets the same
            // kind: colour 5 only on rectangles.
            const int nColor = i % nColors;
            const CPoint a(coord(kWidth - 120), coord(kHeight - 60));
            // The end lies right of and below the start by at least 10 and 5, so no object is
            // empty or reversed.
            const CPoint b(a.x + 10 + coord(100), a.y + 5 + coord(50));
            switch (i % 4) {
            case 0:
                // Every third line has width 1 and the others 0: objects 0, 12 and 24 are the
                // first wide ones.
                objects.push_back(std::make_unique<CDrawLine>(a, b, nColor, i % 3 == 0 ? 1 : 0, PS_SOLID));
                break;
            case 1:
                // Every other rectangle is hollow: object 1 has no fill, object 5 has one.
                objects.push_back(std::make_unique<CDrawRectObj>(a, b, nColor, 0, PS_SOLID,
                                                                 i % 8 == 1 ? BS_NULL : BS_SOLID, 0));
                break;
            case 2:
                objects.push_back(std::make_unique<CDrawEllipse>(a, b, nColor, 0, PS_SOLID, BS_SOLID, 0));
                break;
            default:
                objects.push_back(
                    std::make_unique<CDrawText>(("N" + std::to_string(i)).c_str(), a, font, nColor, 0));
                break;
            }
        }
    }
    std::vector<std::unique_ptr<CDrawObj>> objects;
};

struct Canvas {
    // A new memory DC holds only a one-pixel bitmap, so a full-size one has to be selected before
    // anything can be drawn.
    Canvas() {
        dc.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(nullptr, kWidth, kHeight);
        pOld = dc.SelectObject(&bitmap);
        dc.PatBlt(0, 0, kWidth, kHeight, WHITENESS);
    }
    // Members are destroyed in reverse order, the bitmap before the DC, so the bitmap must be
    // deselected here first.
    ~Canvas() { dc.SelectObject(pOld); }
    CDC dc;
    CBitmap bitmap;
    CBitmap* pOld = nullptr;
};

// Borrowed from main, which owns the cache and must set this before the benchmarks run.
CDesignGdiCache* g_pCache = nullptr;

// Scene and canvas are built outside the timed loop. The cache outlives the benchmark, so objects
// it keeps can serve later iterations too.
void DrawThroughCache(benchmark::State& state, int nColors) {
    Scene scene(nColors);
    Canvas canvas;
    for (auto _ : state)
        for (auto& obj : scene.objects)
            obj->Draw(&canvas.dc, g_pCache, 100);
}

// The same primitives with the pens, brushes and font made once.
void DrawStraight(benchmark::State& state, int nColors) {
    Scene scene(nColors);
    Canvas canvas;
    std::vector<std::unique_ptr<CPen>> pens, widePens;
    std::vector<std::unique_ptr<CBrush>> brushes;
    for (int i = 0; i < nColors; ++i) {
        // Taking the colours from the cache's own palette makes both sides draw with the same
        // ones.
        const COLORREF colour = g_pCache->GetColor(i);
        pens.push_back(std::make_unique<CPen>(PS_SOLID, 1, colour));
        widePens.push_back(std::make_unique<CPen>(PS_SOLID, 3, colour));
        brushes.push_back(std::make_unique<CBrush>(colour));
    }
    // The texts' own font, as the application font table holds it (its width measured).
    CFont font;
    // All texts were made with LabelFont, so the first one found supplies the font for the rest.
    for (auto& obj : scene.objects)
        if (obj->GetType() == kTypeText) {
            font.CreateFontIndirect(
                g_pCache->GetLogFont(nullptr, static_cast<CDrawText*>(obj.get())->m_nFont));
            break;
        }
    CDC& dc = canvas.dc;
    for (auto _ : state) {
        for (auto& obj : scene.objects) {
            const int c = obj->m_nColor;
            const CRect& r = obj->m_rect;
            switch (obj->GetType()) {
            case kTypeLine: {
                auto* pLine = static_cast<CDrawLine*>(obj.get());
                // Lines with a nonzero width get the pen of 3, the others the pen of 1. Each case
                // puts back what it selected; that cost is timed, and it also leaves no pen, brush
                // or font selected when these are destroyed, ahead of the canvas.
                CPen* pOld = dc.SelectObject(pLine->m_nWidth != 0 ? widePens[c].get() : pens[c].get());
                const int nOldBk = dc.SetBkMode(TRANSPARENT);
                dc.MoveTo(pLine->m_ptStart);
                // LineTo leaves out its last pixel. Since lines run right and down, one step
                // further on both axes takes in the end point: a line to (50, 30) is drawn towards
                // (51, 31).
                dc.LineTo(pLine->m_ptEnd.x + 1, pLine->m_ptEnd.y + 1);
                dc.SetBkMode(nOldBk);
                dc.SelectObject(pOld);
                break;
            }
            case kTypeRect:
            case kTypeEllipse: {
                CPen* pOld = dc.SelectObject(pens[c].get());
                CBrush* pOldBrush = dc.SelectObject(brushes[c].get());
                const int nOldBk = dc.SetBkMode(TRANSPARENT);
                // Rectangle excludes the right and bottom edges it is given, so 1 is added to
                // cover them; the ellipse takes the rectangle as it is.
                if (obj->GetType() == kTypeRect)
                    dc.Rectangle(r.left, r.top, r.right + 1, r.bottom + 1);
                else
                    dc.Ellipse(&r);
                dc.SetBkMode(nOldBk);
                dc.SelectObject(pOldBrush);
                dc.SelectObject(pOld);
                break;
            }
            default: {
                auto* pText = static_cast<CDrawText*>(obj.get());
                CFont* pOld = dc.SelectObject(&font);
                const COLORREF oldColour = dc.SetTextColor(g_pCache->GetColor(c));
                const int nOldBk = dc.SetBkMode(TRANSPARENT);
                dc.TextOut(r.left, r.top, pText->m_strText);
                dc.SetBkMode(nOldBk);
                dc.SetTextColor(oldColour);
                dc.SelectObject(pOld);
                break;
            }
            }
        }
    }
}

void BM_DrawCache12(benchmark::State& state) {
    DrawThroughCache(state, 12);
}
void BM_DrawStraight12(benchmark::State& state) {
    DrawStraight(state, 12);
}
void BM_DrawCache40(benchmark::State& state) {
    DrawThroughCache(state, 40);
}
void BM_DrawStraight40(benchmark::State& state) {
    DrawStraight(state, 40);
}

// The closing number makes each label unique: index 33 gives "DATA[1:0] net 33".
std::vector<std::string> Labels() {
    std::vector<std::string> labels;
    for (int i = 0; i < kLabels; ++i)
        labels.push_back("DATA[" + std::to_string(i % 32) + ":0] net " + std::to_string(i));
    return labels;
}

void BM_MeasureText(benchmark::State& state) {
    const std::vector<std::string> labels = Labels();
    // The text objects are made ahead, so the loop times only MeasureText. One iteration measures
    // 1,000 labels, as in BM_TextExtent.
    std::vector<std::unique_ptr<CDrawText>> texts;
    for (const std::string& label : labels)
        texts.push_back(
            std::make_unique<CDrawText>(label.c_str(), CPoint(0, 0), CPoint(0, 0), LabelFont(), 40, 0));
    for (auto _ : state)
        for (auto& text : texts)
            text->MeasureText(FALSE);
}

void BM_TextExtent(benchmark::State& state) {
    const std::vector<std::string> labels = Labels();
    CDC dc;
    dc.CreateDC(nullptr, "DISPLAY", nullptr, nullptr);
    const LOGFONT logFont = LabelFont();
    CFont font;
    font.CreateFontIndirect(&logFont);
    // Selected once, outside the loop, so the baseline pays for nothing but the extent calls.
    CFont* pOld = dc.SelectObject(&font);
    for (auto _ : state)
        for (const std::string& label : labels) {
            SIZE size;
            GetTextExtentPoint32A(dc, label.data(), static_cast<int>(label.size()), &size);
            // Marks the result as used so that the measurement can't be optimised away.
            benchmark::DoNotOptimize(size);
        }
    // The font is destroyed before the DC, so it must not stay selected.
    dc.SelectObject(pOld);
}

// The function names become the result names, which main repeats as strings; rename both together
// or the ratio silently disappears.
BENCHMARK(BM_DrawCache12)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawStraight12)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawCache40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawStraight40)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MeasureText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TextExtent)->Unit(benchmark::kMillisecond);

void PrintRatio(const char* what, const std::string& ours, const std::string& base, double goal) {
    // Accepts the exact name or a median of repeated runs, such as "BM_DrawCache12_median". The
    // map is sorted, so the exact name comes first and wins if both exist. No match gives 0, which
    // suppresses the ratio.
    auto find = [](const std::string& prefix) {
        for (const auto& [name, seconds] : g_seconds)
            if (name.rfind(prefix, 0) == 0 && (name == prefix || name.find("median") != std::string::npos))
                return seconds;
        return 0.0;
    };
    const double a = find(ours), b = find(base);
    if (a > 0 && b > 0)
        std::printf("%s: %.2f (goal: within %.2f)\n", what, a / b, goal);
}

} // namespace

int main(int argc, char** argv) {
    // The palette's profile stays out of the user's.
    char folder[] = "/tmp/wd-bench-XXXXXX";
    // mkdtemp writes the final name into the array, which is why it is not a pointer to a literal.
    // The variable is set before the cache is created; if no folder could be made, it stays
    // unchanged.
    if (mkdtemp(folder) != nullptr)
        setenv("XDG_CONFIG_HOME", folder, 1);
    RegisterDrawObjClasses();
    auto pCache = std::make_unique<CDesignGdiCache>(15);
    pCache->m_nColorMode = 1;
    g_pCache = pCache.get();
    wd_bench::BenchHost host;
    host.m_pCache = g_pCache;
    // Installed before the run and kept on main's stack, so it must outlive all the drawing.
    SetGraphicsHost(&host);

    benchmark::Initialize(&argc, argv);
    wd_bench::RatioReporter reporter(g_seconds);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    PrintRatio("cache / straight GDI, 12 colours", "BM_DrawCache12", "BM_DrawStraight12", 1.5);
    PrintRatio("cache / straight GDI, 40 colours", "BM_DrawCache40", "BM_DrawStraight40", 1.5);
    PrintRatio("MeasureText / GetTextExtentPoint32A", "BM_MeasureText", "BM_TextExtent", 3.0);

    // The host hands out the cache pointer, so it is uninstalled before the cache is freed.
    SetGraphicsHost(nullptr);
    pCache.reset();
    return 0;
}
