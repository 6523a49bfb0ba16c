// Texts of the design database core's lists, property items and property tables: the names of
// the built-in properties and the texts the lists make up.
#include "platform/win/kernel/resource.h"

namespace {

const WdStringEntry s_dbcore2Strings[] = {
    {3848, "Value %d"},
};

const WdResourceRegistrar s_registrar(s_dbcore2Strings);

} // namespace
