// A small stand-in for the editor until the application exists: one top-level window with a
// sketch of a schematic and a Close button, run on the display the platform layer chose. On the
// headless display it paints once, saves the window as wiredraw-smoke.png and ends.
#include "platform/display/display.h"
#include "platform/display/headless/headless_display.h"
#include "platform/win/controls/controls.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/kernel/module.h"
#include "platform/win/user/user.h"

#include <cstdio>
#include <cstring>

namespace {

// Passed as the Close button's HMENU argument when it is created and returned in the low word of
// wParam with WM_COMMAND, so both uses must keep the same value.
constexpr int kCloseId = 1;

// Keeps the pen and brush it found in dc and selects them back before deleting its own, because a
// GDI object must not be deleted while it is selected into a dc.
void DrawSketch(HDC dc) {
    HPEN wirePen = CreatePen(PS_SOLID, 2, RGB(0, 96, 0));
    HPEN bodyPen = CreatePen(PS_SOLID, 1, RGB(128, 0, 0));
    HBRUSH bodyBrush = CreateSolidBrush(RGB(255, 255, 210));
    HGDIOBJ oldPen = SelectObject(dc, bodyPen);
    HGDIOBJ oldBrush = SelectObject(dc, bodyBrush);

    // A symbol with four pins on each side.
    Rectangle(dc, 220, 60, 340, 200);
    // The pins sit at y = 80, 112, 144 and 176, inside the body's 60 to 200. The wires below end
    // at the first left pin (200, 80) and the second right pin (360, 112), so moving the pins
    // means moving the wires.
    for (int i = 0; i < 4; ++i) {
        int y = 80 + i * 32;
        MoveToEx(dc, 200, y, nullptr);
        LineTo(dc, 220, y);
        MoveToEx(dc, 340, y, nullptr);
        LineTo(dc, 360, y);
    }
    SetBkMode(dc, TRANSPARENT);
    // The last argument counts characters, 10 here and 9 for the bus label, and must change with
    // the text.
    TextOutA(dc, 246, 120, "U1 74HC245", 10);

    // A bus into the symbol, a wire out of it with a junction and a label.
    SelectObject(dc, wirePen);
    MoveToEx(dc, 60, 80, nullptr);
    LineTo(dc, 200, 80);
    MoveToEx(dc, 360, 112, nullptr);
    LineTo(dc, 500, 112);
    MoveToEx(dc, 440, 112, nullptr);
    LineTo(dc, 440, 200);
    HBRUSH dotBrush = CreateSolidBrush(RGB(0, 96, 0));
    SelectObject(dc, dotBrush);
    // GDI leaves out the right and bottom edges, so the dot covers 436 to 444 by 108 to 116 and is
    // centred on the junction at (440, 112).
    Ellipse(dc, 436, 108, 445, 117);
    SetTextColor(dc, RGB(0, 0, 160));
    TextOutA(dc, 64, 62, "DATA[0:7]", 9);

    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(wirePen);
    DeleteObject(bodyPen);
    DeleteObject(bodyBrush);
    DeleteObject(dotBrush);
}

LRESULT CALLBACK SmokeWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        // BeginPaint validates the update region. Without it WM_PAINT would keep coming and the
        // headless loop in main would not run dry.
        HDC dc = BeginPaint(hwnd, &ps);
        DrawSketch(dc);
        RECT note{20, 230, 600, 260};
        DrawTextA(dc, "The editor itself is not built yet: this window shows the platform layer.", -1, &note,
                  DT_LEFT | DT_SINGLELINE);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_COMMAND:
        // DestroyWindow leads to WM_DESTROY, whose PostQuitMessage ends the GetMessageA loop.
        if (LOWORD(wParam) == kCloseId)
            DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        PostQuitMessage(0);
        return 0;
    default:
        return DefWindowProcA(hwnd, message, wParam, lParam);
    }
}

} // namespace

int main() {
    WNDCLASSA wc{};
    wc.lpfnWndProc = SmokeWndProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    // A system colour stands in for a brush as its index plus one, which keeps index 0 distinct
    // from a null brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
    wc.lpszClassName = "WiredrawSmoke";
    if (RegisterClassA(&wc) == 0) {
        std::fprintf(stderr, "wiredraw-smoke: cannot register the window class\n");
        return 1;
    }
    HWND frame = CreateWindowExA(0, "WiredrawSmoke", "Wiredraw", WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                                 CW_USEDEFAULT, 640, 340, nullptr, nullptr, wc.hInstance, nullptr);
    if (frame == nullptr) {
        std::fprintf(stderr, "wiredraw-smoke: cannot create the window\n");
        return 1;
    }
    CreateWindowExA(0, "Button", "Close", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 520, 260, 90,
                    26, frame, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kCloseId)), wc.hInstance,
                    nullptr);
    ShowWindow(frame, SW_SHOW);
    UpdateWindow(frame);

    if (wd::display::HeadlessDisplay* headless = wd::display::CurrentHeadlessDisplay()) {
        MSG msg;
        // PeekMessageA returns at once when the queue is empty, so this run ends without anyone
        // pressing Close.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
        const char* path = "wiredraw-smoke.png";
        bool saved = headless->SavePng(headless->Windows().front(), path);
        std::printf(saved ? "No display: the window was saved as %s\n" : "No display, and %s was not saved\n",
                    path);
        // The frame is destroyed only after the save, which needs it still in the window list.
        DestroyWindow(frame);
        return saved ? 0 : 1;
    }

    MSG msg;
    // Both WM_QUIT (0) and an error (-1) end the loop.
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return static_cast<int>(msg.wParam);
}
