// Texts of the sheet documents: status counts, settings, saving, in-place editing, definitions and
// the sheet clipboard.
#include "platform/win/kernel/resource.h"

namespace {

// Template 4003 is seven fields split by line breaks, and a field counts by its position: the
// empty title, filter name and filter extension must keep their breaks, or the type id would slide
// into the filter's place. Texts 6301 and 6308 are the plural and singular of one count, with the
// selected number as %1 and the total as %2, as in "1 object selected of 12".
const WdStringEntry s_sheetStrings[] = {
    // Template 4003: window title, file-new name (the settings' profile section), no files.
    {4003, "\nSheet\nSheet\n\n\nWiredraw.Sheet\nWiredraw Sheet"},
    {4715, "A pin already stands at this place. Replace it?"},
    {6224, "%1%  %2  %3"},
    {6301, "%1 objects selected of %2"},
    {6308, "%1 object selected of %2"},
    {6311, "Pin text layout"},
    {6312, "Object colour"},
    {6328, "Pin number layout"},
    {6400, "Name of the new sheet in %1:"},
    {6503, "[Sheet]\nDefinition\n\nThe in-place edit could not be finished."},
    {6516, "[Sheet]\nOpen definition\n\nThe definition's library could not be opened."},
    {6519, "[Sheet]\nEdit definition\n\nThe definition could not be opened for editing."},
    {6530, "[Sheet]\nSave\n\nThe sheet could not be saved."},
    {6534, "[Sheet]\nSave\n\nThe design could not be saved."},
    {6535, "[Sheet]\nProperties\n\nThe properties could not be changed."},
    {6541, "[Sheet]\nPaste\n\nThe clipboard's sheet elements could not be read. Nothing was pasted."},
    {6610, "[Sheet]\nNew sheet\n\nThe sheet could not be created."},
    {6730, "Label offset x"},
    {6731, "Label offset y"},
    {7062, "This sheet is shown inside an instance. Save the whole design?"},
    {7132, "This command is not available for sheets shown inside an instance."},
};

// The unnamed namespace keeps this name local, so the other string files can use it too.
const WdResourceRegistrar s_registrar(s_sheetStrings);

} // namespace
