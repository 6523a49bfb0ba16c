// Texts of the style dialogs: the names of their colour, pen and fill items and the caption of
// the text style dialog on a placed text.
#include "platform/win/kernel/resource.h"

namespace {

const WdStringEntry s_styleStrings[] = {
    {6219, "Colour"},
    {6221, "Pen"},
    {6222, "Fill"},
    {57611, "Text Style"},
};

const WdResourceRegistrar s_registrar(s_styleStrings);

} // namespace
