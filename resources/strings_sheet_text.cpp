// Texts of the sheet text export (numbers in converters/sheet_text/sheet_text_strings.h).
#include "platform/win/kernel/resource.h"

namespace {

// The limits of eight characters in 6673 and 127 in 6690 are written into the texts, not passed
// in, so a changed limit must be changed here as well. The wording also tells the user how the
// export goes on: 6662 and 6694 say that it stops, while 6652, 6663 and 6690 say that one item is
// left out. The rows are not in number order.
const WdStringEntry s_sheetTextStrings[] = {
    {4804, "Sheet texts"},
    {6852, "Writing the sheet texts into their files..."},
    {6853, "The sheet texts are written."},
    {6847, "Export Sheet Texts"},
    {6648, "[Sheet texts]\nOutput\n\nThe file %1 cannot be created."},
    {6649, "[Sheet texts]\nOutput\n\nThe file %1 could not be closed."},
    {6651, "[Sheet texts]\nOutput\n\nNot every byte could be written to %1."},
    {6652, "[Sheet texts]\nHeader\n\nA pin of the part of %1 has no name; it is left out of the header."},
    {6660, "The selected sheet text file is written."},
    {6662, "[Sheet texts]\nMarker\n\nNo part on the sheet has the reference %1; the export stops."},
    {6663, "[Sheet texts]\nMarker\n\nThe text \"%1\" names no file the output folder can hold; it is left "
           "out."},
    {6670, "[Sheet texts]\nList file\n\nThe list file %1 cannot be created; no list is written."},
    {6672, "[Sheet texts]\nOutput\n\nThe file %1 cannot be opened to append to it."},
    {6673, "[Sheet texts]\nMarker\n\nThe name %1 is longer than eight characters."},
    {6674, "Writing %1"},
    {6685, "[Sheet texts]\nList file\n\nThe list file %1 could not be closed."},
    {6687, "[Sheet texts]\nOutput\n\nThe sheet texts could not be written."},
    {6690, "[Sheet texts]\nNames\n\nThe name %1 is longer than 127 characters; it is left out."},
    {6694, "[Sheet texts]\nOutput\n\nThe existing file %1 could not be backed up; the export stops."},
};

// Nothing in this file calls the object: its constructor hands over the table during static
// initialisation, before main in an ordinary program.
const WdResourceRegistrar s_registrar(s_sheetTextStrings);

} // namespace
