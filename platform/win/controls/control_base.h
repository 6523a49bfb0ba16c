// What the control classes share: their state behind the window, notifications to the parent,
// the colours the parent chooses, the font, and a few drawing helpers. Private to this folder.
#pragma once

#include "platform/win/controls/controls.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/kernel/crt.h"
#include "platform/win/kernel/text.h"
#include "platform/win/user/draw.h"

#include <string>
#include <vector>

namespace wd::controls {

// The state of one control window; the window owns it from WM_NCCREATE to WM_NCDESTROY.
class ControlBase {
public:
    explicit ControlBase(HWND hwnd) : m_hwnd(hwnd) {}
    virtual ~ControlBase() = default;
    ControlBase(const ControlBase&) = delete;
    ControlBase& operator=(const ControlBase&) = delete;

    virtual LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    // Draws the whole client area (WM_PAINT; the background is never erased apart).
    virtual void Paint(HDC dc) = 0;

    HWND Hwnd() const { return m_hwnd; }
    DWORD Style() const { return static_cast<DWORD>(GetWindowLongA(m_hwnd, GWL_STYLE)); }
    int Id() const { return GetDlgCtrlID(m_hwnd); }
    // Who hears of the control: the parent, or the owner of a popup.
    HWND Owner() const;
    // WM_COMMAND to the owner.
    void Notify(int code) const;
    // Asks the owner for colours and the background brush (WM_CTLCOLOR*), set into dc.
    HBRUSH ControlColor(HDC dc, UINT message) const;
    // The font set by WM_SETFONT, else the GUI font.
    HFONT Font() const;
    // Metrics of the font, and its text height.
    TEXTMETRICA Metrics() const;
    int LineHeight() const { return Metrics().tmHeight; }
    std::string Text() const;
    void Redraw() const { InvalidateRect(m_hwnd, nullptr, TRUE); }
    bool Focused() const { return GetFocus() == m_hwnd; }

protected:
    // WM_SETFONT, WM_GETFONT; true when handled.
    bool HandleFont(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam) const {
        return DefWindowProcA(m_hwnd, message, wParam, lParam);
    }

    HWND m_hwnd;
    HFONT m_font = nullptr;
    HWND m_owner = nullptr; // set when notifications go elsewhere than the parent (a combo box's list)
};

// The window procedure of a control class T (a ControlBase made from its HWND).
template <typename T>
LRESULT CALLBACK ControlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<ControlBase*>(GetWindowLongPtrA(hwnd, 0));
    if (!self) {
        if (message != WM_NCCREATE)
            return DefWindowProcA(hwnd, message, wParam, lParam);
        self = new T(hwnd);
        SetWindowLongPtrA(hwnd, 0, reinterpret_cast<LONG_PTR>(self));
    }
    if (message == WM_ERASEBKGND)
        return 1;
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        self->Paint(dc);
        EndPaint(hwnd, &ps);
        return 0;
    }
    if (message == WM_NCDESTROY) {
        LRESULT result = self->Handle(message, wParam, lParam);
        SetWindowLongPtrA(hwnd, 0, 0);
        delete self;
        return result;
    }
    return self->Handle(message, wParam, lParam);
}

// The state behind a window of one of our classes, or null for any other window.
ControlBase* ControlOf(HWND hwnd, const char* className);

// What a combo box's drop-down list tells the combo box: the list closes, wParam TRUE when an item
// was chosen.
UINT ComboListDoneMessage();
// The id of a combo box's list and edit, as in Win32.
constexpr int kComboListId = 1000;
constexpr int kComboEditId = 1001;

// Registers one control class with room for its state pointer.
void RegisterControlClass(const char* name, WNDPROC proc, UINT style, LPCSTR cursor);

// Text drawn as a disabled control shows it: embossed in the 3-D colours.
void DrawDisabledText(HDC dc, const char* text, RECT rect, UINT format);
// The size a text takes in the control's font.
SIZE TextSize(HDC dc, const std::string& text);
POINT PointOf(LPARAM lParam);
int AverageCharWidth(HDC dc);
// Tab stops given in dialog units (a quarter of the average character width), in pixels.
std::vector<int> TabStopPixels(HDC dc, const std::vector<int>& dialogUnits);

} // namespace wd::controls
