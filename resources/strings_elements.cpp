// Texts of the design elements: the names of the built-in properties that their tables add.
#include "platform/win/kernel/resource.h"

namespace {

// Names the built-in properties of pages and elements, grouped by use and not by number: 3818
// follows 3447 because it belongs to the zone settings. The range is shared with
// resources/strings_dbcore2.cpp, which holds 3435 between 3434 and 3436 here, and 3835 after 3834.
// A gap in this table is therefore no proof that a number is free; check the other table before
// adding one.
const WdStringEntry s_elementStrings[] = {
    // The drawing page's settings.
    {3421, "Page number"},
    {3423, "Width"},
    {3424, "Height"},
    {3425, "Setting 1"},
    {3426, "Setting 2"},
    {3427, "Border line style"},
    {3428, "Border line width"},
    {3429, "Border"},
    {3430, "Setting 3"},
    {3431, "Setting 4"},
    {3432, "Frame line style"},
    {3433, "Frame line width"},
    {3434, "Frame"},
    {3436, "Zone colour"},
    {3437, "Zone columns"},
    {3438, "Columns lettered"},
    {3439, "Column labels"},
    {3440, "Columns from origin"},
    {3441, "Column line style"},
    {3442, "Column line width"},
    {3443, "Zone rows"},
    {3444, "Row line style"},
    {3445, "Row labels"},
    {3446, "Rows lettered"},
    {3447, "Row line width"},
    {3818, "Rows from origin"},
    // Element properties.
    {3457, "Mirrored"},
    {3463, "X1"},
    {3464, "Y1"},
    {3465, "X2"},
    {3466, "Y2"},
    {3467, "Line style"},
    {3468, "Fill style"},
    {3469, "Line width"},
    {3470, "Fill colour"},
    {3471, "Start X"},
    {3472, "Start Y"},
    {3473, "End X"},
    {3474, "End Y"},
    {3475, "Left"},
    {3476, "Right"},
    {3477, "Top"},
    {3478, "Bottom"},
    {3479, "Text"},
    {3819, "Anchor X"},
    {3820, "Anchor Y"},
    // Net elements.
    {3460, "Net"},
    {3461, "Attach X"},
    {3462, "Attach Y"},
    {3492, "Library"},
    {3497, "Signal type"},
    {3834, "Definition"},
    // Document information elements.
    {3483, "Design name"},
    {3484, "Design created"},
    {3485, "Design saved"},
    {3486, "Sheet file name"},
    {3488, "Sheet file created"},
    {3489, "Sheet file modified"},
    {3821, "Design"},
    {3822, "Setting A"},
    {3823, "Setting B"},
    {3824, "Page text"},
    {3825, "Page created"},
    {3826, "Page modified"},
};

// Takes the whole array in one step, so a property name added above is registered without a change
// here. Its position after the array keeps the initialisation order right.
const WdResourceRegistrar s_registrar(s_elementStrings);

} // namespace
