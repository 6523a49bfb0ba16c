// Texts of the symbol and drawing editors: the two templates, the view words of a symbol's
// drawings and the editors' messages.
#include "platform/win/kernel/resource.h"

namespace {

const WdStringEntry s_symbolStrings[] = {
    // Templates 4006 and 4012: window title, file-new name (the settings' profile section), no files.
    {4006, "\nSymbol\nSymbol\n\n\nWiredraw.Symbol\nWiredraw Symbol"},
    {4012, "\nDrawing\nDrawing\n\n\nWiredraw.Drawing\nWiredraw Drawing"},
    // The view words: the text after the last full stop of a symbol drawing's name.
    {4732, "Alternate"},
    {6275, "Normal"},
    // The view text of a new symbol's drawings until the creation dialog changes it.
    {6292, "Symbol"},
    {6502, "[Symbol]\nNew symbol\n\nThe symbol could not be created. Nothing of it was kept."},
    {6510, "[Symbol]\nShow\n\nThe part or drawing could not be shown."},
    {0xE813,
     "The further views of the symbol do not have as many pins as their parts hold values.\nGo on anyway?"},
    {7048, "Choose a File"},
    {0xE815, "The design holds a symbol of this name already. Replace it?"},
    {0xE816, "The design holds a drawing of this name already. Replace it?"},
    {0xE817, "The target design uses its symbol %1. It cannot be replaced while it is in use."},
};

const WdResourceRegistrar s_registrar(s_symbolStrings);

} // namespace
