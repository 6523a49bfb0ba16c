// Texts of the mouse tools: the bus-name question, the default bus name and the default-font
// note of the text style dialog.
#include "platform/win/kernel/resource.h"

namespace {

const WdStringEntry s_toolStrings[] = {
    {2389, "(default font)"},
    {6632, "This is not a valid bus name (a name with a member range, such as D[0:7]). Enter another?"},
    {6633, "BUS[0:7]"},
};

const WdResourceRegistrar s_registrar(s_toolStrings);

} // namespace
