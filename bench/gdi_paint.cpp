// Painting 10,000 mixed lines, rectangles, ellipses and texts into a 1920x1200 window through our
// GDI, against the same primitives drawn straight on a Cairo image surface without antialiasing
// (the ceiling). Prints the ratio of the two.
#include "platform/win/gdi/gdi.h"
#include "platform/win/gdi/surface_dc.h"

#include <benchmark/benchmark.h>
#include <cairo-ft.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

// Both benchmarks paint this same surface size and scene. Start points stay 200 short of the right
// and bottom edges and extents reach at most 199, so shapes end by x 1918 and y 1198, inside the
// surface.
constexpr int kWidth = 1920, kHeight = 1200, kCount = 10000, kColours = 16;

// Each primitive carries all fields whatever its kind: a line ignores text, a text ignores x1 and
// y1. The text points at a string literal, so copies own nothing.
struct Primitive {
    int kind; // 0 line, 1 rectangle, 2 ellipse, 3 text
    int x0, y0, x1, y1;
    int colour;
    const char* text;
};

std::vector<Primitive> MakeScene() {
    static const char* texts[] = {"R12", "NET_A", "U7 pin 3", "VCC", "GND", "Sheet 2 of 9", "CLK_IN"};
    // The fixed seed gives both benchmarks an identical scene, without which their times could not
    // be compared.
    uint32_t seed = 12345;
    auto next = [&](int n) {
        seed = seed * 1664525u + 1013904223u;
        // Returns 0 to n - 1. The low 8 bits are dropped because they repeat quickly in a
        // generator that wraps at 32 bits.
        return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
    };
    std::vector<Primitive> scene;
    for (int i = 0; i < kCount; ++i) {
        Primitive p{};
        int r = next(100);
        // Out of 100: 40 lines, 25 rectangles, 20 ellipses, 15 texts. For example 64 gives a
        // rectangle and 65 an ellipse.
        p.kind = r < 40 ? 0 : r < 65 ? 1 : r < 85 ? 2 : 3;
        p.x0 = next(kWidth - 200);
        p.y0 = next(kHeight - 200);
        // Extents run from 2 to 199. The minimum of 2 keeps the Cairo ellipse's inset radius at
        // 0.5 or more; a zero scale would put the context into an error state.
        p.x1 = p.x0 + 2 + next(198);
        p.y1 = p.y0 + 2 + next(198);
        p.colour = next(kColours);
        p.text = texts[next(7)];
        scene.push_back(p);
    }
    return scene;
}

COLORREF Colour(int i) {
    // Computed rather than looked up, so the fills may ask for i + 3 beyond kColours. Colour(3) is
    // 159, 35, 197.
    return RGB((i * 53) & 0xff, (i * 97) & 0xff, (i * 151) & 0xff);
}

// Time per iteration by benchmark name, in the unit the benchmark was registered with; both use
// milliseconds, so the ratio has no unit.
std::map<std::string, double> g_seconds;

void BM_OurGdi(benchmark::State& state) {
    std::vector<Primitive> scene = MakeScene();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    HDC dc = WdCreateSurfaceDC(surface, POINT{0, 0}, nullptr, nullptr);
    std::vector<HPEN> pens;
    std::vector<HBRUSH> brushes;
    for (int i = 0; i < kColours; ++i) {
        pens.push_back(CreatePen(PS_SOLID, 1, Colour(i)));
        // Fills take the colour three steps on from the outline's, as the Cairo side does with
        // p.colour + 3.
        brushes.push_back(CreateSolidBrush(Colour(i + 3)));
    }
    LOGFONTA lf{};
    // A negative height asks for the character height without internal leading, matching the Cairo
    // font size of 12.
    lf.lfHeight = -12;
    std::snprintf(lf.lfFaceName, sizeof lf.lfFaceName, "DejaVu Sans");
    HFONT font = CreateFontIndirectA(&lf);
    SelectObject(dc, font);
    SetBkMode(dc, TRANSPARENT);
    for (auto _ : state) {
        PatBlt(dc, 0, 0, kWidth, kHeight, WHITENESS);
        for (const Primitive& p : scene) {
            SelectObject(dc, pens[p.colour]);
            switch (p.kind) {
            case 0:
                MoveToEx(dc, p.x0, p.y0, nullptr);
                LineTo(dc, p.x1, p.y1);
                break;
            case 1:
                SelectObject(dc, brushes[p.colour]);
                Rectangle(dc, p.x0, p.y0, p.x1, p.y1);
                break;
            case 2:
                SelectObject(dc, brushes[p.colour]);
                Ellipse(dc, p.x0, p.y0, p.x1, p.y1);
                break;
            default:
                SetTextColor(dc, Colour(p.colour));
                TextOutA(dc, p.x0, p.y0, p.text, static_cast<int>(std::strlen(p.text)));
                break;
            }
        }
        cairo_surface_flush(surface);
    }
    // An object must not be deleted while selected in a DC, so stock objects take the places of
    // the pen, brush and font first.
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    SelectObject(dc, GetStockObject(SYSTEM_FONT));
    for (int i = 0; i < kColours; ++i) {
        DeleteObject(pens[i]);
        DeleteObject(brushes[i]);
    }
    DeleteObject(font);
    // The DC draws on the surface, so it is released before the surface is destroyed.
    WdReleaseSurfaceDC(dc);
    cairo_surface_destroy(surface);
}

void SetSource(cairo_t* cr, COLORREF c) {
    cairo_set_source_rgb(cr, GetRValue(c) / 255.0, GetGValue(c) / 255.0, GetBValue(c) / 255.0);
}

void BM_CairoCeiling(benchmark::State& state) {
    std::vector<Primitive> scene = MakeScene();
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(cr, 1);
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans"));
    // Fontconfig needs both substitutions applied to the pattern before FcFontMatch can choose a
    // font properly.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    cairo_font_face_t* face = cairo_ft_font_face_create_for_pattern(match);
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, 12);
    cairo_font_options_t* options = cairo_font_options_create();
    // The context's antialias setting covers shapes only; glyphs follow the font options.
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
    cairo_set_font_options(cr, options);
    for (auto _ : state) {
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_paint(cr);
        for (const Primitive& p : scene) {
            switch (p.kind) {
            case 0:
                // The half-pixel shift centres the one-pixel stroke on a pixel instead of
                // straddling two.
                cairo_move_to(cr, p.x0 + 0.5, p.y0 + 0.5);
                cairo_line_to(cr, p.x1 + 0.5, p.y1 + 0.5);
                SetSource(cr, Colour(p.colour));
                cairo_stroke(cr);
                break;
            case 1:
                cairo_rectangle(cr, p.x0, p.y0, p.x1 - p.x0, p.y1 - p.y0);
                SetSource(cr, Colour(p.colour + 3));
                cairo_fill(cr);
                // Filling consumed the path, so the outline needs a new one. From x0 = 10 to x1 =
                // 20 the fill covers pixels 10 to 19, and the stroke runs from 10.5 to 19.5,
                // staying within them as GDI's outline does.
                cairo_rectangle(cr, p.x0 + 0.5, p.y0 + 0.5, p.x1 - p.x0 - 1, p.y1 - p.y0 - 1);
                SetSource(cr, Colour(p.colour));
                cairo_stroke(cr);
                break;
            case 2: {
                // Builds the ellipse as a scaled unit circle. The restore keeps the path but drops
                // the scale, so the later stroke has an even width. From 10 to 30 with inset 0.5,
                // the outline spans 10.5 to 29.5.
                auto path = [&](double inset) {
                    cairo_save(cr);
                    cairo_translate(cr, (p.x0 + p.x1) / 2.0, (p.y0 + p.y1) / 2.0);
                    cairo_scale(cr, (p.x1 - p.x0) / 2.0 - inset, (p.y1 - p.y0) / 2.0 - inset);
                    cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
                    cairo_restore(cr);
                };
                path(0);
                SetSource(cr, Colour(p.colour + 3));
                cairo_fill(cr);
                path(0.5);
                SetSource(cr, Colour(p.colour));
                cairo_stroke(cr);
                break;
            }
            default:
                // Cairo places text by its baseline and TextOutA by its top, hence the shift down
                // by the font size.
                cairo_move_to(cr, p.x0, p.y0 + 12);
                SetSource(cr, Colour(p.colour));
                cairo_show_text(cr, p.text);
                break;
            }
        }
        cairo_surface_flush(surface);
    }
    cairo_font_options_destroy(options);
    cairo_font_face_destroy(face);
    FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

BENCHMARK(BM_OurGdi)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CairoCeiling)->Unit(benchmark::kMillisecond);

class RatioReporter : public benchmark::ConsoleReporter {
public:
    // A repeated name overwrites its entry, so the last run counts. The base class still prints
    // the usual table.
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            g_seconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // A benchmark that was filtered out reads as 0 here, and then no ratio is printed.
    double ours = g_seconds["BM_OurGdi"], ceiling = g_seconds["BM_CairoCeiling"];
    if (ours > 0 && ceiling > 0)
        std::printf("GDI / Cairo ceiling: %.2f (goal: within 2.00)\n", ours / ceiling);
    return 0;
}
