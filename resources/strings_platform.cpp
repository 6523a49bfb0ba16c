// Texts of the platform layer's own windows: the message box buttons.
#include "platform/win/kernel/resource.h"

namespace {

const WdStringEntry s_platformStrings[] = {
    {800, "OK"},      {801, "Cancel"}, {802, "&Abort"}, {803, "&Retry"},
    {804, "&Ignore"}, {805, "&Yes"},   {806, "&No"},    {807, "&Close"},
};

const WdResourceRegistrar s_registrar(s_platformStrings);

} // namespace
