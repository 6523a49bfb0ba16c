// Texts of the project's new elements and object lists: the name prompt, the title block's
// messages and attribute names, the object tables' column titles and their messages.
#include "platform/win/kernel/resource.h"

namespace {

const WdStringEntry s_listStrings[] = {
    // New elements.
    {6407, "Container"},
    {6536, "[Title Block]\nNew Sheet\n\nThe title block library %1 could not be opened; the sheet has no "
           "title block."},
    // The title block's attribute names.
    {20001, "Title"},
    {20002, "Drawing Number"},
    {59412, "Revision"},
    {20003, "Company"},
    {20004, "Drawn By"},
    {20005, "Checked By"},
    {20006, "Date"},
    {20007, "Sheet"},
    {20008, "Document"},
};

const WdResourceRegistrar s_registrar(s_listStrings);

} // namespace
