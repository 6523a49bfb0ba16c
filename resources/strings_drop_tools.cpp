// Texts of the drop tools: pins dropped onto a symbol, and pasted or dropped data.
#include "platform/win/kernel/resource.h"

namespace {

const WdStringEntry s_dropToolStrings[] = {
    {4723, "The dropped pins cover objects of the symbol. Remove those objects?"},
    {4724, "[Drop]\nPaste\n\nThe pasted or dropped objects cannot be read: the data is damaged or comes "
           "from another program. Nothing was changed."},
};

const WdResourceRegistrar s_registrar(s_dropToolStrings);

} // namespace
