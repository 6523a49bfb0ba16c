// Texts of the tool palettes: the status-bar help of each button, the placed-object tool's name
// prompt and its message.
#include "platform/win/kernel/resource.h"

namespace {

const WdStringEntry s_paletteStrings[] = {
    // Status texts by tool (app/palette_bars.cpp maps buttons to them).
    {30200, "Select, move and resize objects"},
    {30201, "Draw a wire between pins"},
    {30202, "Draw a bus"},
    {30203, "Place a connector"},
    {30204, "Place a junction on a wire"},
    {30205, "Name a wire or bus"},
    {30206, "Place a symbol, or a pin on the highlighted block"},
    {30207, "Draw a block"},
    {30208, "Place a part from a library"},
    {30209, "Place a symbol"},
    {30210, "Place a port symbol"},
    {30211, "Place a power symbol"},
    {30212, "Place a text"},
    {30213, "Draw a line"},
    {30214, "Draw a rectangle"},
    {30215, "Draw an ellipse"},
    {30216, "Draw an arc"},
    {30217, "Draw a polyline"},
    {30218, "Draw a polygon"},
    {30219, "Place a bitmap picture"},
    {30220, "Place a pin on the part"},
    {30221, "Place a row of pins on the part"},
    {30222, "Stamp a graphic from the library"},
    {30223, "Place a graphic from the library"},
    // The placed-object tool.
    {30230, "NOTE"},
    {2177, "Enter the name of the object to place."},
};

const WdResourceRegistrar s_registrar(s_paletteStrings);

} // namespace
