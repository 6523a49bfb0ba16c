// The sheet view's redraw of a generated sheet (about 10,000 wire segments, labels and 500 parts)
// at 1920 x 1200 and 100 %, against our GDI drawing the same calls: the frame recorded once
// into a metafile and played back onto the same bitmap. And one step of a drag of ten parts with
// their wires: the tool's Track and its exclusive-or feedback erased and drawn again. Goals: a
// frame under 16 ms, a drag step under 1 ms.
#include "app/design_app.h"
#include "documents/sheet/sheet_doc.h"
#include "elements/instances/instance_element.h"
#include "graphics/cache/design_gdi_cache.h"
#include "graphics/host.h"
#include "platform/afx/documents/create_context.h"
#include "platform/afx/frames/frame_wnd.h"
#include "platform/afx/gdi/gdi_object.h"
#include "platform/afx/gdi/metafile_dc.h"
#include "platform/display/display.h"
#include "platform/display/headless/headless_display.h"
#include "tests/generator/design_generator.h"
#include "views/sheet_view.h"
#include "views/tools/tool_base.h"
#include "views/view_tools.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>

namespace {

// Measures how long the sheet view takes to draw a large generated sheet into a memory bitmap, how
// long the same calls take when replayed from a metafile, and how long one step of dragging parts
// takes. The three benchmarks share one Scene, which main makes through TheScene() before any of
// them runs, so its setup is not timed. They also share its bitmap and its document's selection,
// so the drag benchmark has to undo its changes to both. The reporter keeps the times in seconds,
// and main sets them against the goals.
constexpr int kWidth = 1920;
constexpr int kHeight = 1200;

class BenchHost : public CGraphicsHost {
public:
    CGdiCache* GetGdiCache() override { return &m_cache; }
    BOOL GetFontMetrics(const LOGFONT& logFont, TEXTMETRIC* pMetrics) override {
        // SetGraphicsHost returns the host it replaces, which is put back after the call. With no
        // host installed, the global function cannot come back into this method through it. The
        // leading :: matters too: without it the name would mean this method.
        CGraphicsHost* pSelf = SetGraphicsHost(nullptr);
        const BOOL bOk = ::GetFontMetrics(logFont, pMetrics);
        SetGraphicsHost(pSelf);
        return bOk;
    }
    BOOL EditItemModal(CNamedCollection*) override { return FALSE; }
    void UpdateAllDocuments() override {}
    CDesignGdiCache m_cache{500};
};

// Members are destroyed in reverse order, so the host, declared first, outlives the design, the
// document and the windows. The view is a plain pointer to the frame's child window and must not
// be used once the frame is gone.
struct Scene {
    BenchHost host;
    std::unique_ptr<wd_gen::CGeneratedDesign> design;
    std::unique_ptr<CSheetDoc> doc;
    std::unique_ptr<CFrameWnd> frame;
    CSheetView* view = nullptr;
    CDC memory;
    CBitmap bitmap;
    CBitmap* pOld = nullptr;

    Scene() {
        wd::display::SetDisplay(std::make_unique<wd::display::HeadlessDisplay>());
        SetGraphicsHost(&host);
        wd_gen::CDesignShape shape;
        shape.bExtras = true;
        shape.nDivisor = 2; // 500 parts
        design = std::make_unique<wd_gen::CGeneratedDesign>(shape);
        // Two-point wires below the parts, up to 10,000 segments in all.
        CStatus status;
        CDrawingPage& page = design->Page();
        const int rows = design->GetRows();
        // Tops the sheet up to 10,000 segments, 40 wires to a row, and adds none if the design
        // already has that many. For i = 85 the wire goes in row rows + 2, column 5. The loop
        // itself advances m_nSegments, the figure main prints.
        for (int i = 0; design->m_nSegments < 10000; ++i, ++design->m_nSegments) {
            const POINT at = design->CellOrigin(rows + i / 40, i % 40);
            page.AddLineElement(status, POINT{at.x, at.y + 50}, POINT{at.x + 150, at.y + 50}, 48);
        }
        doc = std::make_unique<CSheetDoc>();
        // The unique_ptr owns the document. An MFC document with this flag set deletes itself when
        // its last view goes, which would make the reset in the destructor a second delete.
        doc->m_bAutoDelete = FALSE;
        doc->SetGdiCache(&host.m_cache);
        CShapeRef ref(&design->Page(), nullptr, nullptr);
        doc->OpenShapeRef(ref);
        frame = std::make_unique<CFrameWnd>();
        frame->Create(nullptr, "Redraw", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                      CRect(0, 0, kWidth + 40, kHeight + 80));
        // As in MFC, CreateView makes an object of the class named here and attaches it to the
        // current document; this is what makes the cast to CSheetView valid.
        CCreateContext context;
        context.m_pCurrentDoc = doc.get();
        context.m_pNewViewClass = RUNTIME_CLASS(CSheetView);
        view = static_cast<CSheetView*>(frame->CreateView(&context));
        frame->RecalcLayout();
        view->OnInitialUpdate();
        // Set after the initial update, so that 100 is the zoom in force when the benchmarks draw.
        view->SetZoom(100, FALSE);
        memory.CreateCompatibleDC(nullptr);
        bitmap.CreateCompatibleBitmap(&memory, kWidth, kHeight);
        pOld = memory.SelectObject(&bitmap);
        memory.IntersectClipRect(0, 0, kWidth, kHeight);
    }
    ~Scene() {
        // GDI does not delete a bitmap that is still selected into a device context, and the
        // bitmap member is destroyed before the memory context, so the old one goes back first.
        memory.SelectObject(pOld);
        // The tool is dropped while the view still exists; then the frame goes with its view, and
        // only then the document they show. The design follows as a member, after this body.
        doc->DropActiveTool();
        frame.reset();
        doc.reset();
        SetGraphicsHost(nullptr);
    }
};

Scene& TheScene() {
    static Scene s_scene;
    return s_scene;
}

void BM_OnDraw(benchmark::State& state) {
    Scene& s = TheScene();
    for (auto _ : state)
        s.view->OnDraw(&s.memory);
    state.counters["shapes"] = s.doc->CountObjects();
}

// The same frame's calls, recorded once and played back by our GDI.
void BM_Playback(benchmark::State& state) {
    Scene& s = TheScene();
    CMetaFileDC recorder;
    recorder.Create();
    // A metafile context only records; questions about the device, which drawing code may ask, are
    // answered by this attribute context.
    recorder.SetAttribDC(s.memory.m_hDC);
    // The same clip as the memory context has, set before the drawing so that it is recorded as
    // well and both benchmarks cover the same area.
    recorder.IntersectClipRect(0, 0, kWidth, kHeight);
    s.view->OnDraw(&recorder);
    // Closing ends the recording and hands over the metafile, which is then this function's to
    // delete.
    HMETAFILE hMeta = recorder.Close();
    for (auto _ : state)
        ::PlayMetaFile(s.memory.m_hDC, hMeta);
    ::DeleteMetaFile(hMeta);
}

// One drag step of ten selected parts: track, erase the old feedback, draw the new.
void BM_DragStep(benchmark::State& state) {
    Scene& s = TheScene();
    // The library may call this function several times, for repetitions and to find an iteration
    // count, so each call starts from an empty selection, even after one that returned early.
    s.doc->DeselectAll(FALSE, FALSE, TRUE);
    CObList* pParts = s.doc->GetTypeMap().Lookup(0xfff5);
    int selected = 0;
    // A missing list gives a null position and selects nothing; a short one stops before ten. The
    // counter reported at the end shows how many were really taken.
    for (POSITION pos = pParts ? pParts->GetHeadPosition() : nullptr; pos && selected < 10; ++selected)
        s.doc->Select(static_cast<CDrawObj*>(pParts->GetNext(pos)), 2, FALSE, FALSE, TRUE);
    CRect bounds;
    s.doc->GetSelectionSet().GetBounds(bounds);
    CEditTool* pTool = view_tools::MakeDesignMoveTool(s.view, bounds.CenterPoint(), 100);
    if (!pTool) {
        state.SkipWithError("no move tool");
        return;
    }
    pTool->m_nMode = kToolModeMoveSelection;
    pTool->Begin(bounds.CenterPoint());
    pTool->SetTracking(TRUE);
    CGdiCache* pCache = &s.host.m_cache;
    int step = 10;
    CPoint at = bounds.CenterPoint();
    // Exclusive-or drawing erases what it draws a second time. The loop therefore relies on the
    // feedback being on the bitmap exactly once at the start of each step, and this call puts it
    // there for the first.
    pTool->DrawFeedback(&s.memory, pCache, 100, nullptr);
    for (auto _ : state) {
        // Copied before Track moves the current point, since the old feedback must be erased
        // exactly where it was drawn.
        const CPoint old = pTool->m_ptCurrent;
        // The point swings between the centre and 10 to its right, so the drag stays in place
        // however many iterations run.
        at.Offset(step, 0);
        step = -step;
        pTool->Track(at);
        pTool->DrawFeedback(&s.memory, pCache, 100, &old);
        pTool->DrawFeedback(&s.memory, pCache, 100, nullptr);
    }
    // Erases the last feedback, leaving the bitmap as it was before the drag.
    pTool->DrawFeedback(&s.memory, pCache, 100, nullptr);
    state.counters["selected"] = selected;
    delete pTool;
    s.doc->DeselectAll(FALSE, FALSE, TRUE);
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        // Single runs are stored too, each replacing the one before; the median is reported after
        // the repetitions and so is what remains. Dividing by the unit's multiplier gives seconds:
        // a drag step of 800 us is stored as 0.0008 and printed by main as 0.800 ms.
        for (const Run& run : runs)
            if (run.aggregate_name.empty() || run.aggregate_name == "median")
                m_seconds[run.run_name.function_name] =
                    run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }
    double Seconds(const std::string& name) const {
        auto it = m_seconds.find(name);
        return it == m_seconds.end() ? 0 : it->second;
    }

private:
    std::map<std::string, double> m_seconds;
};

} // namespace

int main(int argc, char** argv) {
    Scene& s = TheScene();
    std::printf("sheet: %zu parts, %d wire segments, %d shapes\n", s.design->m_parts.size(),
                s.design->m_nSegments, s.doc->CountObjects());
    benchmark::RegisterBenchmark("ondraw", BM_OnDraw)->Unit(benchmark::kMillisecond)->Repetitions(5);
    benchmark::RegisterBenchmark("playback", BM_Playback)->Unit(benchmark::kMillisecond)->Repetitions(5);
    benchmark::RegisterBenchmark("drag", BM_DragStep)->Unit(benchmark::kMicrosecond)->Repetitions(5);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double draw = reporter.Seconds("ondraw"), play = reporter.Seconds("playback");
    const double drag = reporter.Seconds("drag");
    // Seconds gives 0 for a benchmark that was not run, so this also keeps the division from being
    // made without a playback time.
    if (play > 0)
        std::printf("OnDraw / playback of its calls: %.2fx; OnDraw %.2f ms (goal under 16 ms)\n", draw / play,
                    draw * 1e3);
    std::printf("drag step of ten parts: %.3f ms (goal under 1 ms)\n", drag * 1e3);
    benchmark::Shutdown();
    return 0;
}
