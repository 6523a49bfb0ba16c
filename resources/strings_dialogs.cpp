// Texts of the dialog manager's own windows: message box buttons beyond the classic set.
#include "platform/win/kernel/resource.h"

namespace {

const WdStringEntry s_dialogStrings[] = {
    {26100, "Help"},
    {26101, "&Try Again"},
    {26102, "&Continue"},
};

const WdResourceRegistrar s_registrar(s_dialogStrings);

} // namespace
