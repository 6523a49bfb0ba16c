// Texts of the placed objects' text dialogs: the kind of object whose signal texts are shown.
#include "platform/win/kernel/resource.h"

namespace {

const WdStringEntry s_objectTextStrings[] = {
    {2172, "Pin of a part"},
    {2174, "Connection"},
};

const WdResourceRegistrar s_registrar(s_objectTextStrings);

} // namespace
