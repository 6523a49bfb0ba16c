// Texts of the graphic objects: the names of the palette entries.
#include "platform/win/kernel/resource.h"

namespace {

const WdStringEntry s_graphicsStrings[] = {
    {27001, "Selection"},     {27002, "Grid"},    {27003, "Sheet background"},  {27004, "Sheet frame"},
    {27005, "Single colour"}, {27006, "Overlay"}, {27007, "Connection marker"},
};

const WdResourceRegistrar s_registrar(s_graphicsStrings);

} // namespace
