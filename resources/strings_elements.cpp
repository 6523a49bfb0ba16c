// Texts of the design elements: the names of the built-in properties that their tables add.
#include "platform/win/kernel/resource.h"

namespace {

const WdStringEntry s_elementStrings[] = {
    {3457, "Mirrored"},
};

const WdResourceRegistrar s_registrar(s_elementStrings);

} // namespace
