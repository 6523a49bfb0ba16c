// Texts of the project's new elements and object lists: the name prompt, the title block's
// messages and attribute names, the object tables' column titles and their messages.
#include "platform/win/kernel/resource.h"

namespace {

const WdStringEntry s_listStrings[] = {
    // New elements; the kinds that the object name dialog names.
    {6407, "Container"},
    {6406, "Sheet"},
    {6276, "Named List"},
    {7058, "Symbol Drawing"},
    {7059, "Part Drawing"},
    {7060, "Net Drawing"},
    {6434, "Net Symbol"},
    {6722, "Label"},
    {7061, "Frame"},
    {6435, "Object"},
    // The file pair dialog's first names.
    {30231, "input.txt"},
    {30232, "output.txt"},
    {6536, "[Title Block]\nNew Sheet\n\nThe title block library %1 could not be opened; the sheet has no "
           "title block."},
    // The object tables: column titles, the width sample, messages.
    {6355, "Text"},
    {6356, "Instance"},
    {6358, "Path"},
    {6359, "Sheet"},
    {6360, "MMMMMMMMMMMMM"},
    {6411, "Local Name"},
    {6412, "Connection"},
    {6413, "Item"},
    {6414, "Port"},
    {6436, "First Text"},
    {6437, "Second Text"},
    {6438, "Third Text"},
    {6440, "Definition"},
    {6441, "Part"},
    {6864, "Note"},
    {59417, "Value"},
    {20210, "Part"},
    {6613, "[Object List]\nTable\n\nThe list is full; the table shows only part of the design."},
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
