// Texts of the drawing documents: their settings and units, the palette's bitmap tool, the
// clipboard copy, the edits of the selection and the opening of design files; the exchange's
// file classification.
#include "platform/win/kernel/resource.h"

namespace {

const WdStringEntry s_documentStrings[] = {
    // The bitmap tool's file prompt.
    {2123, "Place Bitmap"},
    {2311, "[Bitmap]\nPlace bitmap\n\nThe file is not a bitmap (BMP) file or cannot be read."},
    {2382, "bmp"},
    {2383, "Bitmaps (*.bmp)|*.bmp|All files (*.*)|*.*||"},
    // The template settings of the drawing documents.
    {2372, "Grid style"},
    {2373, "Show grid"},
    {2374, "Show page frame"},
    {2375, "Print grid"},
    {2376, "Snap to grid"},
    {2391, "Show rulers"},
    {2377, "Zoom factor"},
    {2378, "Autoscroll speed"},
    {2387, "Autoscroll margin (percent)"},
    {2379, "Units"},
    {2380, "Rectangle selection"},
    {2381, "Selection preview limit"},
    // Units, and the document settings.
    {2367, "Internal units"},
    {2368, "Tenths"},
    {2369, "User units"},
    {2384, "Drawing"},
    {2362, "Unit divisor"},
    {2363, "Scale"},
    {2385, "Page width"},
    {2386, "Page height"},
    // Clipboard and edits.
    {2393, "[Clipboard]\nCopy\n\nThe clipboard cannot be opened."},
    {2395, "[Edit]\nDelete\n\nThe selection could not be deleted."},
    // Opening a design file.
    {4712, "The design file %1 could not be opened."},
    {6533, "[Design]\nOpen design\n\nAnother file of the same name as %1 is open as a design."},
    // Why a file did not open as a design, and where a damaged one is broken.
    {6622, "%1 could not be opened: there is no such file."},
    {6623, "%1 could not be opened: the file cannot be read."},
    {6624, "%1 could not be opened: the file is empty."},
    {6625, "%1 could not be opened: it is not a design file."},
    {6626, "%1 could not be opened: the file is damaged in %2."},
    {6627, "its header"},
    {6628, "its sector allocation table"},
    {6629, "its directory"},
    {6630, "its small-stream area"},
    {6631, "the stream %1"},
    // The exchange.
    {20034, "The header of the file could not be read."},
};

const WdResourceRegistrar s_registrar(s_documentStrings);

} // namespace
