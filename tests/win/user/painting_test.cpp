// Pixels: what painting, the non-client area, clipping of children and scrolling leave in a
// window's backing surface.
#include "tests/win/user/user_fixture.h"

#include <functional>
#include <map>

#include <unistd.h>

using namespace wd::test;

namespace {

// Creates windows, changes them through the window API and reads pixels back with SurfacePixel,
// whose coordinates count from the window's top-left corner, frame included. Pump runs the work
// waiting in the queue, so a pixel read before it shows what was drawn at once, and one read after
// it also shows what WM_PAINT and WM_NCPAINT drew. Tests that paint for a window or watch its
// messages install s_hook, which returns true when it has answered a message itself and false to
// leave it to the usual handling. The hook and its colour are static, so they outlast the call
// that sets them.
class Painting : public UserTest {
protected:
    // Paints the client area through WM_PAINT with a solid colour, or with horizontal stripes.
    static void PaintWith(COLORREF colour) {
        // The hook reads the colour when WM_PAINT arrives, not when it is installed, so the latest
        // call decides the colour for every window painted afterwards.
        s_colour = colour;
        s_hook = [](HWND hwnd, UINT message, WPARAM, LPARAM, LRESULT& result) {
            if (message != WM_PAINT)
                return false;
            result = PaintClient(hwnd, s_colour);
            return true;
        };
    }
    // WM_PAINT's answer: the whole client filled with the colour.
    static LRESULT PaintClient(HWND hwnd, COLORREF colour) {
        PAINTSTRUCT ps;
        // BeginPaint validates the update region and clips the DC to it, so the fill below covers
        // the whole client rectangle but changes only the invalid part. Without this pair the
        // region would stay invalid and WM_PAINT would keep coming.
        HDC dc = BeginPaint(hwnd, &ps);
        HBRUSH brush = CreateSolidBrush(colour);
        RECT client;
        GetClientRect(hwnd, &client);
        FillRect(dc, &client, brush);
        // FillRect takes the brush as an argument and it is never selected into the DC, so it can
        // be deleted before EndPaint.
        DeleteObject(brush);
        EndPaint(hwnd, &ps);
        return 0;
    }
    static COLORREF s_colour;
};
COLORREF Painting::s_colour = 0;

TEST_F(Painting, TheFrameShowsActivationAndTheClassBrushErases) {
    HWND first = CreateTop("first", 100, 100, 300, 200);
    Pump();
    // In a 300 x 200 window, (150, 10) lies in the caption and (150, 100) in the client area,
    // while columns 0 and 299 are the outermost left and right edges.
    EXPECT_EQ(SurfacePixel(first, 150, 10), GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_EQ(SurfacePixel(first, 150, 100), GetSysColor(COLOR_WINDOW)) << "erased with the class brush";
    EXPECT_EQ(SurfacePixel(first, 0, 100), GetSysColor(COLOR_3DLIGHT)) << "the raised outer edge";
    EXPECT_EQ(SurfacePixel(first, 299, 100), GetSysColor(COLOR_3DDKSHADOW));
    // Creating a second visible window takes the activation away from the first, which must
    // recolour its caption without being touched directly.
    HWND second = CreateTop("second", 600, 100, 300, 200);
    Pump();
    EXPECT_EQ(SurfacePixel(first, 150, 10), GetSysColor(COLOR_INACTIVECAPTION));
    EXPECT_EQ(SurfacePixel(second, 150, 10), GetSysColor(COLOR_ACTIVECAPTION));
    // Drawn pixels reach the display once the queue runs dry.
    int presents = Display().PresentCount(Display().Windows().front());
    InvalidateRect(second, nullptr, TRUE);
    Pump();
    EXPECT_GT(Display().PresentCount(Display().Windows().front()), presents);
}

TEST_F(Painting, ClipChildrenKeepsTheParentOffItsChildren) {
    for (bool clip : {true, false}) {
        HWND top = CreateTop("top", 100, 100, 300, 200,
                             WS_OVERLAPPEDWINDOW | WS_VISIBLE | (clip ? WS_CLIPCHILDREN : 0));
        HWND child = CreateChild("child", top, 10, 10, 50, 50);
        // The first paint has to finish before the red hook goes in: it leaves the child in the
        // class brush's colour, so red found there later can only come from the parent.
        Pump();
        PaintWith(RGB(255, 0, 0));
        // Only the parent is invalidated: with WS_CLIPCHILDREN the child keeps its pixels.
        RedrawWindow(top, nullptr, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN | RDW_UPDATENOW);
        // ClientPoint answers in screen coordinates; taking off the window's own screen position
        // turns them into the surface coordinates SurfacePixel expects.
        POINT inChild = ClientPoint(child, 5, 5);
        RECT w;
        GetWindowRect(top, &w);
        COLORREF c = SurfacePixel(top, inChild.x - w.left, inChild.y - w.top);
        EXPECT_EQ(c, clip ? GetSysColor(COLOR_WINDOW) : RGB(255, 0, 0)) << "clip " << clip;
        // With the hook still in place, the next round's child would paint itself red, and the
        // case without clipping would pass whatever the parent did.
        s_hook = nullptr;
        DestroyWindow(top);
    }
}

TEST_F(Painting, ScrollWindowMovesThePixelsAndInvalidatesWhatCameIn) {
    // A popup without a frame has its client area at the window's origin, so client rows and
    // surface rows are the same numbers here.
    HWND top = CreateTop("top", 100, 100, 300, 200, WS_POPUP | WS_VISIBLE);
    Pump();
    // Rows 0-9 blue, the rest white.
    HDC dc = GetDC(top);
    HBRUSH blue = CreateSolidBrush(RGB(0, 0, 255));
    RECT band{0, 0, 300, 10};
    FillRect(dc, &band, blue);
    DeleteObject(blue);
    ReleaseDC(top, dc);
    // Rows 0-9 land on rows 20-29: row 25 was row 5 and is blue, row 35 was row 15 and is white.
    // Rows 0-19 have no source and become the update region.
    ScrollWindow(top, 0, 20, nullptr, nullptr);
    EXPECT_EQ(SurfacePixel(top, 5, 25), RGB(0, 0, 255)) << "moved down by 20";
    EXPECT_EQ(SurfacePixel(top, 5, 35), RGB(255, 255, 255));
    RECT update;
    ASSERT_TRUE(GetUpdateRect(top, &update, FALSE));
    EXPECT_EQ(update.top, 0);
    EXPECT_EQ(update.bottom, 20) << "the strip that scrolled in";
    // Empties the update region, so that the next GetUpdateRect reports the second scroll alone.
    ValidateRect(top, nullptr);
    // Scrolling up by 20 brings rows 20-29 back to 0-9 and uncovers the last 20 rows of 200, hence
    // an update region starting at 180.
    ScrollWindow(top, 0, -20, nullptr, nullptr);
    ASSERT_TRUE(GetUpdateRect(top, &update, FALSE));
    EXPECT_EQ(update.top, 180);
    EXPECT_EQ(SurfacePixel(top, 5, 0), RGB(0, 0, 255)) << "and back up";
    EXPECT_EQ(SurfacePixel(top, 5, 10), RGB(255, 255, 255));
}

TEST_F(Painting, LockedWindowsDrawNothingUntilUnlocked) {
    HWND top = CreateTop("top", 100, 100, 300, 200, WS_POPUP | WS_VISIBLE);
    Pump();
    ASSERT_TRUE(LockWindowUpdate(top));
    // The lock on the first window is still held, so a request for another window is refused
    // rather than replacing it.
    EXPECT_FALSE(LockWindowUpdate(CreateTop("other", 500, 100, 100, 100))) << "one window at a time";
    HDC dc = GetDC(top);
    RECT all{0, 0, 300, 200};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    // This fill is the same as the one after unlocking; only the lock accounts for the pixel
    // staying white here and turning red there.
    FillRect(dc, &all, red);
    ReleaseDC(top, dc);
    EXPECT_EQ(SurfacePixel(top, 50, 50), RGB(255, 255, 255));
    // A null window releases the lock. Nothing is pumped before the check below, so the update
    // region is still there to be seen.
    LockWindowUpdate(nullptr);
    RECT update;
    EXPECT_TRUE(GetUpdateRect(top, &update, FALSE)) << "unlocking repaints";
    dc = GetDC(top);
    FillRect(dc, &all, red);
    ReleaseDC(top, dc);
    DeleteObject(red);
    EXPECT_EQ(SurfacePixel(top, 50, 50), RGB(255, 0, 0));
}

TEST_F(Painting, AWindowSavesAsPng) {
    HWND top = CreateTop("top", 100, 100, 120, 80);
    PaintWith(RGB(0, 128, 0));
    Pump();
    // The process id keeps test processes running at the same time from writing each other's file.
    std::string path = ::testing::TempDir() + "/window-" + std::to_string(getpid()) + ".png";
    ASSERT_TRUE(Display().SavePng(Display().Windows().front(), path));
    cairo_surface_t* image = cairo_image_surface_create_from_png(path.c_str());
    // cairo returns an error surface rather than null when loading fails, so the status has to be
    // checked before the data is read.
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(image), 120);
    const unsigned char* data = cairo_image_surface_get_data(image);
    int stride = cairo_image_surface_get_stride(image);
    // Row 50, column 60, at four bytes a pixel. The mask drops the top byte, which is alpha or
    // unused. cairo keeps red in the high colour byte, the reverse of COLORREF, so pure red reads
    // 0xFF0000 below although RGB(255, 0, 0) is 0x0000FF.
    uint32_t centre = *reinterpret_cast<const uint32_t*>(data + 50 * stride + 60 * 4) & 0xFFFFFF;
    EXPECT_EQ(centre, 0x008000u);
    cairo_surface_destroy(image);
    std::remove(path.c_str());

    // A child window alone, through the window manager.
    HWND child = CreateChild("child", top, 10, 10, 30, 20);
    HDC dc = GetDC(child);
    RECT all{0, 0, 30, 20};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &all, red);
    DeleteObject(red);
    ReleaseDC(child, dc);
    ASSERT_TRUE(WdSaveWindowPng(child, path.c_str()));
    image = cairo_image_surface_create_from_png(path.c_str());
    ASSERT_EQ(cairo_surface_status(image), CAIRO_STATUS_SUCCESS);
    // 30 is the child's width, not the 120 of the window around it, and the image's first pixel is
    // the child's own corner.
    EXPECT_EQ(cairo_image_surface_get_width(image), 30);
    EXPECT_EQ(*reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(image)) & 0xFFFFFF, 0xFF0000u);
    cairo_surface_destroy(image);
    std::remove(path.c_str());
    EXPECT_FALSE(WdSaveWindowPng(nullptr, path.c_str()));
}

} // namespace

namespace {

TEST_F(Painting, StandardIconsDrawThroughTheDc) {
    HWND top = CreateTop("top", 100, 100, 200, 120, WS_POPUP | WS_VISIBLE);
    Pump();
    HDC dc = GetDC(top);
    EXPECT_TRUE(DrawIcon(dc, 10, 10, LoadIconA(nullptr, IDI_HAND)));
    EXPECT_TRUE(DrawIconEx(dc, 60, 10, LoadIconA(nullptr, IDI_EXCLAMATION), 64, 64, 0, nullptr, DI_NORMAL));
    EXPECT_FALSE(DrawIcon(dc, 0, 0, LoadCursorA(nullptr, IDC_ARROW))) << "a standard cursor has no picture";
    ReleaseDC(top, dc);
    // Offsets are the icon's position plus a point within its picture. The triangle is drawn at 64
    // x 64, so its point (32, 50) matches (16, 25) in a picture of 32 x 32.
    EXPECT_EQ(SurfacePixel(top, 10 + 16, 10 + 4), RGB(255, 0, 0)) << "the red disc";
    EXPECT_EQ(SurfacePixel(top, 10 + 9, 10 + 9), RGB(255, 255, 255)) << "its white cross";
    EXPECT_EQ(SurfacePixel(top, 10 + 1, 10 + 1), RGB(255, 255, 255)) << "transparent corner: the background";
    EXPECT_EQ(SurfacePixel(top, 60 + 32, 10 + 50), RGB(255, 255, 0)) << "the triangle, at twice the size";
}

} // namespace

namespace {

TEST_F(Painting, TheCaptionShowsTheWindowText) {
    HWND top = CreateTop("top", 100, 100, 300, 200);
    Pump();
    auto whiteInCaption = [&] {
        int count = 0;
        // Counts pixels in exactly the caption text colour over a fixed part of the caption, so
        // blended glyph edges do not count.
        for (int y = 5; y < 21; ++y)
            for (int x = 24; x < 200; ++x)
                count += SurfacePixel(top, x, y) == GetSysColor(COLOR_CAPTIONTEXT);
        return count;
    };
    int before = whiteInCaption();
    SetWindowTextA(top, "WWWW");
    // There is no Pump after SetWindowTextA, so the caption must have been redrawn during the
    // call. The margin of 20 asks for clearly more text pixels than the old title had.
    EXPECT_GT(whiteInCaption(), before + 20) << "the text is drawn in the caption text colour";
    RECT update;
    EXPECT_FALSE(GetUpdateRect(top, &update, FALSE)) << "a new caption does not repaint the client area";
}

TEST_F(Painting, TheScreenDcMeasuresTheScreen) {
    HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, LOGPIXELSX), 96);
    EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
    EXPECT_EQ(ReleaseDC(nullptr, screen), 0) << "released once";
}

} // namespace

namespace {

TEST_F(Painting, TheCaptionShowsTheWindowsSmallIcon) {
    HWND top = CreateTop("top", 100, 100, 300, 200);
    Pump();
    HICON hand = LoadIconA(nullptr, IDI_HAND);
    // WM_SETICON answers with the icon it replaces, here none. The caption pixel is checked below
    // without a Pump, so the new icon has to be drawn while the message is handled.
    EXPECT_EQ(SendMessageA(top, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(hand)), 0);
    EXPECT_EQ(reinterpret_cast<HICON>(SendMessageA(top, WM_GETICON, ICON_SMALL, 0)), hand);
    // The small and the big icon are kept apart: setting one leaves the other empty.
    EXPECT_EQ(SendMessageA(top, WM_GETICON, ICON_BIG, 0), 0);
    // The icon's place: 16 x 16 at the caption's left; the disc's top shows red.
    EXPECT_EQ(SurfacePixel(top, 4 + 2 + 8, 4 + 1 + 2), RGB(255, 0, 0));
}

} // namespace

// Overlapping children (as MDI children are) swapped in the z-order without moving: the part now
// on top is painted again, by the raised window and its own children, not left with the pixels of
// the one that covered it.
TEST_F(Painting, AChildRaisedOverASiblingPaintsWhatItCovered) {
    HWND top = CreateTop("top", 100, 100, 300, 200, WS_POPUP | WS_VISIBLE);
    // The first covers 0-119 and the second 60-179 both ways, so they share 60-119. Point (90, 90)
    // is in both, (30, 30) only in the first, (150, 150) only in the second. WS_CLIPSIBLINGS keeps
    // the lower one from painting over the upper.
    HWND first = CreateChild("first", top, 0, 0, 120, 120, WS_VISIBLE | WS_CLIPSIBLINGS);
    HWND second = CreateChild("second", top, 60, 60, 120, 120, WS_VISIBLE | WS_CLIPSIBLINGS);
    // The first one's client is all a child of its own (a splitter's pane).
    HWND pane = CreateChild("pane", first, 0, 0, 120, 120, WS_VISIBLE, kClass, 2);
    static std::map<HWND, COLORREF> s_colours;
    // Filled by assignment, not by the static's initialiser, because the handles are new each time
    // the test runs. The pane covers all of the first window, so blue is expected wherever the
    // first one shows, never its red.
    s_colours = {{first, RGB(255, 0, 0)}, {second, RGB(0, 255, 0)}, {pane, RGB(0, 0, 255)}};
    s_hook = [](HWND hwnd, UINT message, WPARAM, LPARAM, LRESULT& result) {
        // The lookup goes through count because operator[] would add an entry for windows not
        // listed, such as the top one, and paint them black.
        if (message != WM_PAINT || s_colours.count(hwnd) == 0)
            return false;
        result = PaintClient(hwnd, s_colours[hwnd]);
        return true;
    };
    Pump();
    struct Step {
        HWND raised;
        COLORREF overlap; // at (90, 90), inside both
    };
    for (const Step& step :
         {Step{first, RGB(0, 0, 255)}, Step{second, RGB(0, 255, 0)}, Step{first, RGB(0, 0, 255)}}) {
        // Only the z-order changes: position, size and activation stay as they are, so any repaint
        // comes from the raising itself.
        SetWindowPos(step.raised, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        Pump();
        EXPECT_EQ(SurfacePixel(top, 90, 90), step.overlap) << m_names[step.raised] << " raised";
        EXPECT_EQ(SurfacePixel(top, 30, 30), RGB(0, 0, 255)) << "the first one's own part";
        EXPECT_EQ(SurfacePixel(top, 150, 150), RGB(0, 255, 0)) << "the second one's own part";
    }
    s_hook = nullptr;
}

namespace {

// The frame of a window being shown is drawn once, by its WM_NCPAINT, with the activation that
// came before it: the activation leaves the caption to that paint.
TEST_F(Painting, AShownWindowDrawsItsFrameOnce) {
    // Created without WS_VISIBLE, so the first showing, the activation and the frame's paint all
    // happen after the hook is in place.
    HWND top = CreateTop("top", 100, 100, 300, 200, WS_OVERLAPPEDWINDOW);
    int ncPaints = 0;
    COLORREF atActivation = CLR_INVALID;
    s_hook = [&](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
        if (hwnd == top && message == WM_NCACTIVATE) {
            // The default handling runs here so that the pixel read next shows what it left
            // behind; returning true then keeps it from running a second time.
            result = DefWindowProcA(hwnd, message, wParam, lParam);
            atActivation = SurfacePixel(top, 150, 10);
            return true;
        }
        ncPaints += hwnd == top && message == WM_NCPAINT;
        return false;
    };
    ShowWindow(top, SW_SHOWNORMAL);
    Pump();
    // The hook holds references to this test's locals and must be gone before they are.
    s_hook = nullptr;
    EXPECT_EQ(ncPaints, 1);
    EXPECT_NE(atActivation, GetSysColor(COLOR_ACTIVECAPTION)) << "not drawn before the frame's paint";
    EXPECT_EQ(SurfacePixel(top, 150, 10), GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_EQ(SurfacePixel(top, 0, 100), GetSysColor(COLOR_3DLIGHT));
}

// A frame with nothing pending is drawn at once when its activation or caption changes; one
// already waiting for its WM_NCPAINT is drawn by that paint alone, as it is after a resize.
TEST_F(Painting, AFrameIsDrawnAtOnceOrByThePaintOnItsWay) {
    HWND top = CreateTop("top", 100, 100, 300, 200);
    // Created second, so it holds the activation when the steps begin and the first step really
    // changes the state of the other window.
    HWND other = CreateTop("other", 600, 100, 300, 200);
    Pump();
    int ncPaints = 0;
    s_hook = [&](HWND hwnd, UINT message, WPARAM, LPARAM, LRESULT&) {
        ncPaints += hwnd == top && message == WM_NCPAINT;
        return false;
    };
    const COLORREF marker = RGB(255, 0, 255);
    // Overwrites the caption, including the probed point (150, 10), with a colour no step expects.
    // Finding the caption colour there afterwards proves a redraw. It needs GetWindowDC, since a
    // client DC does not reach the frame.
    auto mark = [&] {
        HDC dc = GetWindowDC(top);
        HBRUSH brush = CreateSolidBrush(marker);
        RECT band{30, 6, 200, 18}; // inside the caption, clear of its icon and buttons
        FillRect(dc, &band, brush);
        DeleteObject(brush);
        ReleaseDC(top, dc);
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        bool drawnAtOnce;
        COLORREF caption;
    };
    // The steps build on each other: the third finds the window still inactive from the second,
    // and the fifth finds it active from the fourth. Reordering them changes the caption colours
    // to expect.
    const Step steps[] = {
        {"activated", [&] { SetActiveWindow(top); }, true, GetSysColor(COLOR_ACTIVECAPTION)},
        {"deactivated", [&] { SetActiveWindow(other); }, true, GetSysColor(COLOR_INACTIVECAPTION)},
        {"a new caption", [&] { SetWindowTextA(top, "Sheet 2"); }, true, GetSysColor(COLOR_INACTIVECAPTION)},
        {"a changed frame, then a new caption",
         [&] {
             // SWP_FRAMECHANGED leaves a WM_NCPAINT pending, so the caption and activation changes
             // that follow must not draw by themselves.
             SetWindowPos(top, nullptr, 0, 0, 0, 0,
                          SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
             SetWindowTextA(top, "Sheet 3");
             SetActiveWindow(top);
         },
         false, GetSysColor(COLOR_ACTIVECAPTION)},
        {"resized",
         [&] { SetWindowPos(top, nullptr, 0, 0, 300, 250, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE); },
         false, GetSysColor(COLOR_ACTIVECAPTION)},
    };
    for (const Step& step : steps) {
        mark();
        // Reset before the change, so that a WM_NCPAINT sent during the call counts as well as one
        // delivered by Pump.
        ncPaints = 0;
        step.change();
        if (step.drawnAtOnce)
            EXPECT_EQ(SurfacePixel(top, 150, 10), step.caption) << step.what;
        else
            EXPECT_NE(SurfacePixel(top, 150, 10), step.caption) << step.what << ": not before the paint";
        Pump();
        // Drawing at once goes without any WM_NCPAINT, so those steps expect zero; the others
        // expect a single one, however many changes it covers.
        EXPECT_EQ(ncPaints, step.drawnAtOnce ? 0 : 1) << step.what;
        EXPECT_EQ(SurfacePixel(top, 150, 10), step.caption) << step.what;
    }
    // Row 200 lies outside the old height of 200, whose last row was 199, so an edge there can
    // only come from the frame drawn at 250.
    EXPECT_EQ(SurfacePixel(top, 299, 200), GetSysColor(COLOR_3DDKSHADOW)) << "the frame at its new size";
    s_hook = nullptr;
}

} // namespace

namespace {

// A menu in place of one with a bar of the same height paints the bar alone, once; a taller one
// moves the client area, and the whole frame is painted again.
TEST_F(Painting, AMenuInPlaceOfOneOfItsHeightPaintsTheBarAlone) {
    // The menu handles are plain numbers that the hooks only compare, never open. This one gets a
    // bar of 40, any other a bar of 20. The statics let the hooks work without captures.
    static const HMENU s_tall = reinterpret_cast<HMENU>(static_cast<INT_PTR>(0x13));
    static int s_draws = 0;
    WdMenuBarHooks hooks;
    hooks.height = [](HWND, HMENU menu, int) { return menu == s_tall ? 40 : 20; };
    hooks.draw = [](HWND, HMENU, HDC dc, const RECT& bar) {
        ++s_draws;
        FillRect(dc, &bar, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    };
    // Installed before the window is created, so the bar's height already counts in its first
    // client area.
    WdSetMenuBarHooks(hooks);
    HWND top =
        CreateWindowExA(0, kClass, "menu", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 300, 200, nullptr,
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(0x11)), nullptr, nullptr);
    Pump();
    RECT client;
    GetClientRect(top, &client);
    const COLORREF marker = RGB(255, 0, 255);
    HDC dc = GetWindowDC(top);
    HBRUSH brush = CreateSolidBrush(marker);
    RECT band{30, 6, 200, 18}; // inside the caption
    FillRect(dc, &band, brush);
    DeleteObject(brush);
    ReleaseDC(top, dc);

    // The bar was already drawn when the window first appeared; from here the count covers menu
    // changes only.
    s_draws = 0;
    SetMenu(top, reinterpret_cast<HMENU>(static_cast<INT_PTR>(0x12)));
    DrawMenuBar(top);
    EXPECT_EQ(s_draws, 0) << "left to the paint on its way";
    Pump();
    EXPECT_EQ(s_draws, 1);
    // The marker painted into the caption survives only if the bar was painted without the rest of
    // the frame.
    EXPECT_EQ(SurfacePixel(top, 150, 10), marker) << "the caption is left alone";
    RECT same;
    GetClientRect(top, &same);
    EXPECT_TRUE(EqualRect(&same, &client));

    SetMenu(top, s_tall);
    DrawMenuBar(top);
    Pump();
    // The count was not reset: one draw for the menu of equal height and one for the taller.
    EXPECT_EQ(s_draws, 2);
    EXPECT_EQ(SurfacePixel(top, 150, 10), GetSysColor(COLOR_ACTIVECAPTION)) << "the whole frame";
    RECT smaller;
    GetClientRect(top, &smaller);
    // The bar grows from 20 to 40, and the client area loses those 20 rows. Its rectangle starts
    // at 0, so the loss shows in bottom.
    EXPECT_EQ(smaller.bottom, client.bottom - 20);
    // The hooks are not tied to a window, so they are put back to empty ones for whatever runs
    // next.
    WdSetMenuBarHooks(WdMenuBarHooks{});
}

} // namespace
