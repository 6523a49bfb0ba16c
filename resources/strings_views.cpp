// Texts of the page and sheet views: the context menu's titles and fixed items, and the views'
// messages.
#include "platform/win/kernel/resource.h"

namespace {

const WdStringEntry s_viewStrings[] = {
    // The context menu's title items and fixed items.
    {2135, "Tool"},
    {2138, "Bus"},
    {2139, "Wire"},
    {6323, "Zoom &In"},
    {6324, "Zoom &Out"},
    {6325, "Zoom to &Extents"},
    {6326, "&Go To Position..."},
    {6327, "&Properties..."},
    // Messages.
    {2309, "The bitmap could not be loaded."},
    {2357, "The clipboard data could not be pasted."},
    {6432, "Replace the whole symbol with the pasted one?"},
    {6524, "The tool could not be made."},
    {6528, "Nothing matches the search."},
    {6529,
     "[Object list]\nTable\n\nThe table could not be filled completely: the rows read so far are shown."},
};

const WdResourceRegistrar s_registrar(s_viewStrings);

} // namespace
