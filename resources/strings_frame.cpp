// Texts of the main frame's dialogs, of printing and of the drawing documents' edit commands.
#include "platform/win/kernel/resource.h"

namespace {

const WdStringEntry s_frameStrings[] = {
    // The splash window and the About box.
    {2002, "About %1"},
    {2201, "Starting the %1..."},
    {2409, "Licence:"},
    {2410, "Free memory:"},
    {2411, "Free disk space:"},
    // The print settings' items.
    {2164, "Scale mode"},
    {2165, "Sheet size"},
    {2166, "Scale percent"},
    {2167, "Offset x"},
    {2168, "Offset y"},
    // The print dialog's sheet sizes, in inches and in millimetres.
    {2178, "A (8.5 x 11 in)"},
    {2179, "B (11 x 17 in)"},
    {2180, "C (17 x 22 in)"},
    {2181, "D (22 x 34 in)"},
    {2182, "E (34 x 44 in)"},
    {2183, "A4 (210 x 297 mm)"},
    {2184, "A3 (297 x 420 mm)"},
    {2185, "A2 (420 x 594 mm)"},
    {2186, "A1 (594 x 841 mm)"},
    {2187, "A0 (841 x 1189 mm)"},
    {2188, "Enter a scale between 1 and 100 percent."},
    // The main frame's open dialogs.
    {4708, "Design files (*.wdd)|*.wdd|All files (*.*)|*.*||"},
    {4709, "wdd"},
    {6279, "Exchange files (*.wdx)|*.wdx|All files (*.*)|*.*||"},
    {6281, "Open Another File"},
    {6305, "Open Design"},
    {57610, "Print Setup"},
    {59418, "Printer orientation"},
    {59420, "%1 is not in the library. Place a copy of it?"},
    // Descriptions of the drawing documents' edit commands (after Undo, Redo, Repeat).
    {61206, "Delete"},
    {61207, "Rotate"},
    {61208, "Add"},
    {61209, "Move"},
    {61210, "Mirror"},
    {61211, "Duplicate"},
    {61212, "Resize"},
};

const WdResourceRegistrar s_registrar(s_frameStrings);

} // namespace
