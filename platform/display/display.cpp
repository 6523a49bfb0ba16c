/*
 * Holds the process's one display behind a function-local static and fills that slot on the first
 * GetDisplay call. SetDisplay can swap it at any time, and an emptied slot makes the next
 * GetDisplay choose afresh.
 */
#include "platform/display/display.h"

#include "platform/display/headless/headless_display.h"
#include "platform/display/x11/x11_display.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace wd::display {

static std::unique_ptr<Display>& Current() {
    static std::unique_ptr<Display> s_display;
    return s_display;
}

static std::unique_ptr<Display> ChooseDisplay() {
    const char* wanted = std::getenv("WIREDRAW_DISPLAY");
    const char* xDisplay = std::getenv("DISPLAY");
    if (wanted && std::strcmp(wanted, "headless") == 0)
        return std::make_unique<HeadlessDisplay>();
    // Any other value of the variable counts as unset. An explicit x11 is tried even when DISPLAY
    // is empty, and only then is a failure reported; otherwise the fallback is silent.
    bool askedForX = wanted && std::strcmp(wanted, "x11") == 0;
    if (askedForX || (xDisplay && *xDisplay)) {
        if (auto x11 = OpenX11Display(nullptr))
            return x11;
        if (askedForX)
            std::fprintf(stderr, "wiredraw: cannot open X display \"%s\"; running headless\n",
                         xDisplay ? xDisplay : "");
    }
    return std::make_unique<HeadlessDisplay>();
}

Display& GetDisplay() {
    auto& current = Current();
    if (!current)
        current = ChooseDisplay();
    return *current;
}

std::unique_ptr<Display> SetDisplay(std::unique_ptr<Display> display) {
    auto old = std::move(Current());
    Current() = std::move(display);
    return old;
}

// Null when the display is of another kind; asking may itself create the display.
HeadlessDisplay* CurrentHeadlessDisplay() {
    return dynamic_cast<HeadlessDisplay*>(&GetDisplay());
}

bool HasDisplay() {
    return Current() != nullptr;
}

} // namespace wd::display
