// Texts of the shapes of placed elements (instances, wires and buses, net labels and symbols).
#include "platform/win/kernel/resource.h"

namespace {

// Messages are laid out as a bracketed group, a heading, a blank line and then the text. Texts
// 6518 and 6537 take the file through %s, not a numbered %1, so an edit must keep that
// placeholder.
const WdStringEntry s_placedShapeStrings[] = {
    {6515, "[Open]\nOpen file\n\nThe file could not be opened."},
    {6514, "[Instance]\nEdit\n\nThe instance's values could not be read."},
    {6517, "[Open]\nOpen\n\nThere is nothing to open for this object."},
    {6518, "Open the file %s with its program?"},
    {6537, "[Open]\nOpen file\n\n%s is a program; it is not opened from a design."},
    {6754, "[Wire]\nWire\n\nThe wire could not be changed; it keeps its old points."},
    {6757, "[Label]\nBus label\n\nA bus label needs a name with a member range, such as D[0:7]."},
    {7053, "Net Connector Name"},
    {7098, "Second Name"},
    {59394, "An instance needs a title."},
    {59395, "An instance needs a name."},
};

// Defined after the table so that the table is initialised first within this file.
const WdResourceRegistrar s_registrar(s_placedShapeStrings);

} // namespace
