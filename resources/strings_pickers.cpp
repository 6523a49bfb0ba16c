// Texts of the placement pickers: their captions by the kind of drawing, the load failure and the
// second design-file extension.
#include "platform/win/kernel/resource.h"

namespace {

const WdStringEntry s_pickerStrings[] = {
    {4710, "wds"},
    {6415, "Choose Frame Drawing"},
    {6416, "Choose Symbol Drawing"},
    {6417, "Choose Port Drawing"},
    {6418, "Choose Block Drawing"},
    {6419, "Choose Drawing"},
    {6433, "Choose Net Symbol"},
    {6525, "[Drawing]\nChoose drawing\n\nThe drawing could not be loaded."},
};

const WdResourceRegistrar s_registrar(s_pickerStrings);

} // namespace
