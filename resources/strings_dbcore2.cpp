// Texts of the design database core's lists, property items and property tables: the names of
// the built-in properties and the texts the lists make up.
#include "platform/win/kernel/resource.h"

namespace {

const WdStringEntry s_dbcore2Strings[] = {
    {3848, "Value %d"},
    // Names of the built-in properties.
    {3401, "Own name"},
    {3402, "Name"},
    {3403, "Format text"},
    {3404, "Created"},
    {3405, "Modified"},
    {3411, "Font 8"},
    {3417, "Font 0"},
    {3418, "Font 1"},
    {3422, "Entries"},
    {3435, "Colour"},
    {3448, "Title"},
    {3454, "Position X"},
    {3455, "Position Y"},
    {3456, "Orientation"},
    {3482, "Font"},
    {3494, "Third text"},
    {3495, "Signal name"},
    {3498, "Signal option 1"},
    {3499, "Signal option 2"},
    {3500, "Signal option 3"},
    {3501, "Signal option 4"},
    {3502, "Signal option 5"},
    {3503, "Drawing option 1"},
    {3508, "Number"},
    {3600, "Qualified name"},
    {3601, "Drawing option 2"},
    {3800, "Font 2"},
    {3801, "Font 3"},
    {3802, "Font 4"},
    {3803, "Font 5"},
    {3804, "Font 6"},
    {3805, "Font 7"},
    {3806, "Font 9"},
    {3807, "Font 10"},
    {3808, "Font 11"},
    {3809, "Font 12"},
    {3810, "Font 13"},
    {3811, "Font 14"},
    {3812, "Font 15"},
    {3813, "Font 16"},
    {3814, "Option B"},
    {3815, "Option A"},
    {3816, "Connection"},
    {3828, "Signal number"},
    {3829, "Second text"},
    {3830, "Value"},
    {3835, "Visible"},
    {3850, "Shown"},
    {3833, "Path"},
};

const WdResourceRegistrar s_registrar(s_dbcore2Strings);

} // namespace
