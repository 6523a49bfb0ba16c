// Texts of the design storage.
#include "platform/win/kernel/resource.h"

namespace {

const WdStringEntry s_storageStrings[] = {
    // The format of generated page names: one integer conversion.
    {3366, "Sheet %d"},
};

const WdResourceRegistrar s_registrar(s_storageStrings);

} // namespace
