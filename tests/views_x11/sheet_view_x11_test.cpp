// The sheet view as a real window on a virtual X server: the palette's wire tool, then xdotool
// clicks one pin end and double-clicks another, and the page holds the wire between them; the
// screen is kept as a screenshot beside the test program.
#include "documents/drawing/doc_template_base.h"
#include "documents/drawing/palette_bar.h"
#include "documents/sheet/sheet_doc.h"
#include "elements/instances/instance_element.h"
#include "elements/instances/instance_pin.h"
#include "elements/wires/polyline_element.h"
#include "graphics/cache/design_gdi_cache.h"
#include "graphics/host.h"
#include "platform/afx/documents/create_context.h"
#include "platform/afx/frames/frame_wnd.h"
#include "platform/display/x11/x11_display.h"
#include "tests/app/frame_fixture.h"
#include "tests/display/xvfb.h"
#include "tests/generator/design_generator.h"
#include "views/sheet_view.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>

namespace wd::test {
namespace {

// Ties the bitmap registered in the test to the one the palette bar loads; both must use the same
// number.
constexpr WORD kPaletteBitmap = 26192;

// Created at the first call and kept until the program ends, so each later call talks to the same
// server.
Xvfb& Server() {
    static Xvfb s_server;
    return s_server;
}

class Host : public CGraphicsHost {
public:
    CGdiCache* GetGdiCache() override { return &m_cache; }
    // Takes the installed host away while the global function runs, so that the call cannot come
    // back into this method without end, then puts it back.
    BOOL GetFontMetrics(const LOGFONT& logFont, TEXTMETRIC* pMetrics) override {
        CGraphicsHost* pSelf = SetGraphicsHost(nullptr);
        const BOOL bOk = ::GetFontMetrics(logFont, pMetrics);
        SetGraphicsHost(pSelf);
        return bOk;
    }
    BOOL EditItemModal(CNamedCollection*) override { return FALSE; }
    void UpdateAllDocuments() override {}
    // The document is given this same cache, so the host has to outlive the document and its
    // frame; the test declares it outside their block.
    CDesignGdiCache m_cache{200};
};

// Stands in for the application's document template, so that the document can ask for a palette
// bar holding just the three tools named here.
class PaletteTemplate : public CDocTemplateBase {
public:
    explicit PaletteTemplate(CWnd* pParent)
        : CDocTemplateBase(4003, RUNTIME_CLASS(CSheetDoc), nullptr, nullptr, FALSE), m_pParent(pParent) {}
    // Gives either a complete bar or null: if the window or its buttons fail, the half-built bar
    // is deleted here.
    CWnd* CreatePaletteBar() override {
        auto* pBar = new CPaletteBar(this);
        const UINT ids[] = {kSelectToolCommand, 6207, 6208};
        if (!pBar->CreateBar(m_pParent, 100, 80, FALSE, FALSE) ||
            !pBar->SetButtons(kPaletteBitmap, ids, 3, 0)) {
            delete pBar;
            return nullptr;
        }
        return pBar;
    }
    CWnd* m_pParent;
};

// Handles messages until the time is up, even if none arrive. With the queue empty it waits
// briefly on the display instead of spinning. A slow handler can make it run longer than asked.
void PumpFor(std::chrono::milliseconds time) {
    const auto deadline = std::chrono::steady_clock::now() + time;
    MSG msg;
    while (std::chrono::steady_clock::now() < deadline) {
        if (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        } else {
            display::GetDisplay().WaitEvent(20);
        }
    }
}

TEST(SheetViewX11, XdotoolDrawsAWireBetweenTwoPins) {
    if (!Server().Running())
        GTEST_SKIP() << "Xvfb is not installed or did not start";
    if (!ToolInstalled("xdotool") || !ToolInstalled("import"))
        GTEST_SKIP() << "xdotool or ImageMagick's import is missing";
    std::unique_ptr<display::Display> x11 = display::OpenX11Display(Server().Name().c_str());
    ASSERT_NE(x11, nullptr);
    // Has to come before the first window is created, so that the frame and view open on the
    // virtual server. The pointer is moved away, so x11 is empty from here on.
    display::SetDisplay(std::move(x11));
    Host host;
    SetGraphicsHost(&host);
    // Three cells of 16 pixels, one for each button: columns 0 to 7 are black, 8 to 15 white, and
    // so on up to 47.
    RegisterTestBitmap(kPaletteBitmap, 48, 15,
                       [](int x, int) { return x % 16 < 8 ? RGB(0, 0, 0) : RGB(255, 255, 255); });

    wd_gen::CDesignShape shape;
    shape.nDivisor = 1000;
    wd_gen::CGeneratedDesign design(shape);
    CStatus status;
    design.Page().SetPaperSize(status, 11000, 8500);
    CKind13Element* pA = design.PlacePart(status, 100, 300);
    CKind13Element* pB = design.PlacePart(status, 400, 300);
    ASSERT_TRUE(pA && pB);
    {
        auto doc = std::make_unique<CSheetDoc>();
        // The unique_ptr owns the document. Without this the document would delete itself when its
        // last view goes, and it would be freed twice.
        doc->m_bAutoDelete = FALSE;
        doc->SetGdiCache(&host.m_cache);
        CShapeRef ref(&design.Page(), nullptr, nullptr);
        ASSERT_TRUE(doc->OnOpenRequest(CDocOpenRequest(&ref)));
        auto frame = std::make_unique<CFrameWnd>();
        ASSERT_TRUE(frame->Create(nullptr, "Sheet", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 780, 560)));
        CCreateContext context;
        context.m_pCurrentDoc = doc.get();
        context.m_pNewViewClass = RUNTIME_CLASS(CSheetView);
        auto* pView = static_cast<CSheetView*>(frame->CreateView(&context));
        ASSERT_NE(pView, nullptr);
        // The view gets its size from the frame before its initial update and zoom work with it.
        frame->RecalcLayout();
        frame->SetActiveView(pView);
        pView->OnInitialUpdate();
        pView->SetZoom(100, TRUE);
        PaletteTemplate palette(frame.get());
        doc->SetDocTemplate(&palette);
        palette.SetExtraObject(doc.get());
        ASSERT_NE(doc->GetPaletteBar(), nullptr);
        doc->GetPaletteBar()->PressCommand(6207, doc.get());
        // Lets the window appear and paint before positions on the screen are taken from it.
        PumpFor(std::chrono::milliseconds(400));
        pView->SetFocus();

        // From the pin's connection point in sheet units to view pixels to screen pixels, which is
        // what xdotool moves the mouse by. The result holds only for the current zoom, scroll
        // position and window place, so it is taken after all of these are set.
        auto screenOf = [&](CKind13Element* pPart, int nPin) {
            CStatus s;
            const POINT p = pPart->GetPin(nPin)->GetConnectionPoint(s);
            CPoint client(p.x, p.y);
            pView->DocToClient(client);
            pView->ClientToScreen(&client);
            return client;
        };
        const CPoint from = screenOf(pA, 5), to = screenOf(pB, 0);
        const size_t before = design.Page().GetList(CDrawingPage::kPolylines).GetSize();
        char command[160];
        // One click starts the wire, and two clicks 80 ms apart end it. The 0.3 s pause keeps the
        // first click apart from that pair. Even four numbers of 11 characters make 123
        // characters, which fits the buffer.
        std::snprintf(
            command, sizeof command,
            "xdotool mousemove %d %d click 1 sleep 0.3 mousemove %d %d click --repeat 2 --delay 80 1", from.x,
            from.y, to.x, to.y);
        ASSERT_EQ(Server().Run(command), 0);
        PumpFor(std::chrono::milliseconds(1500));
        const CShortPtrArray& wires = design.Page().GetList(CDrawingPage::kPolylines);
        // Stops the test here if the count did not grow by one, as the next line takes the last
        // entry of the list for the new wire.
        ASSERT_EQ(static_cast<size_t>(wires.GetSize()), before + 1) << "no wire was drawn";
        auto* pWire = static_cast<CPolylineElement*>(wires.GetAt(wires.GetSize() - 1));
        CStatus s;
        // The ends must meet the pins exactly, in the order they were clicked: pin 5 of the left
        // part first, pin 0 of the right part last.
        EXPECT_EQ(CPoint(pWire->GetPoint(0)), CPoint(pA->GetPin(5)->GetConnectionPoint(s)));
        EXPECT_EQ(CPoint(pWire->GetPoint(pWire->GetPointCount() - 1)),
                  CPoint(pB->GetPin(0)->GetConnectionPoint(s)));
        PumpFor(std::chrono::milliseconds(300));
        const std::string shot = Server().Screenshot(std::string(WD_TEST_OUTPUT_DIR) + "/x11-wire.png");
        EXPECT_FALSE(shot.empty()) << "import kept no screenshot";
        // The order matters: the tool goes while its view still exists, the template is detached
        // because the palette is a local that dies before the document, and the frame takes the
        // view down while the document is still there.
        doc->DropActiveTool();
        doc->SetDocTemplate(nullptr);
        frame.reset();
    }
    // The host is a local, so the global pointer to it is cleared before it goes out of scope.
    SetGraphicsHost(nullptr);
}

} // namespace
} // namespace wd::test
