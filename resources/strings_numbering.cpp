// Texts of the reference numbering (numbers in converters/numbering/numbering_strings.h).
#include "platform/win/kernel/resource.h"

namespace {

// Holds the numbering's captions, progress lines and refusals. 7024 is a lower-case phrase that
// fits the %1 of 7023: "There is not enough memory for the numbering tables". 7067 speaks of one
// reference left alone, whereas 7068 says that nothing at all was changed.
const WdStringEntry s_numberingStrings[] = {
    {7023, "[Reference numbering]\nTables\n\nThere is not enough memory for %1; nothing was changed."},
    {7024, "the numbering tables"},
    {7028, "Number References"},
    {7040, "Highest number of each prefix:"},
    {7043, "Numbering references..."},
    {7046, "Reference numbering is done."},
    {7055, "[Reference numbering]\nUnits\n\n%1 asks for unit %2 of a part of %3 units; nothing was changed."},
    {7066, "[Reference numbering]\nUnits\n\nThe unit of %1 is given twice under the same key; nothing was "
           "changed."},
    {7067,
     "[Reference numbering]\nReferences\n\nThe reference %1 has no prefix before its number; it is left "
     "as it is."},
    {7068,
     "[Reference numbering]\nReferences\n\nThe prefix %1 has used up its numbers; nothing was changed."},
    {7069, "Reference numbering was cancelled; nothing was changed."},
    {7070, "No reference was changed."},
};

// Constructed at static initialisation, after the table it receives; the texts are registered
// without an explicit call.
const WdResourceRegistrar s_registrar(s_numberingStrings);

} // namespace
