// Texts of the property items and parameter sets: choice entries, the names of the design
// settings, the defaults of a design's text slots and the library lists' texts.
#include "platform/win/kernel/resource.h"

namespace {

const WdStringEntry s_paramsStrings[] = {
    {2175,
     "[Libraries]\nLibraries\n\nThe %1 of the settings name files that cannot be opened; their parts are "
     "not offered:%2"},
    {2176, "parts.wdd"}, // the program's parts library, the default of both library lists
    {2345, "Below"},
    {2346, "Beside"},
    {2370, "Lines"},
    {2371, "Dots"},
    {5742, "Untitled"},
    {5743, "Designer"},
    {5744, "Company"},
    {5745, "Project"},
    {5746, "A"},
    {5747, "Draft"},
    {5748, "Checked"},
    {5749, "Approved"},
    {6699, "Sheet A height"},
    {6700, "Sheet A width"},
    {6701, "Sheet B height"},
    {6702, "Sheet B width"},
    {6703, "Sheet C height"},
    {6704, "Sheet C width"},
    {6705, "Sheet D height"},
    {6706, "Sheet D width"},
    {6707, "Sheet E height"},
    {6708, "Sheet E width"},
    {6709, "Custom sheet height"},
    {6710, "Custom sheet width"},
    {6712, "Metric"},
    {6713, "Sheet size"},
    {6751, "Grid"},
};

const WdResourceRegistrar s_registrar(s_paramsStrings);

} // namespace
