// The X11 display: one X window per top-level window; exposure and Present copy the backing
// image surface to it, and pointer, button, wheel, key, focus and close events become ours.
#pragma once

#include "platform/display/display.h"

namespace wd::display {

// Connects to the named X display (null: $DISPLAY); null when no server answers.
std::unique_ptr<Display> OpenX11Display(const char* name);

} // namespace wd::display
