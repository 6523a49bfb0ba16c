// Texts of the design settings, document properties and page setup sheets: their captions, the units, and the
// messages of a length or grid a page refuses; and the file dialogs' two further filters.
#include "platform/win/kernel/resource.h"

namespace {

const WdStringEntry s_settingsSheetStrings[] = {
    {6280, "Title block libraries (*.wdl)"},
    {6506, "[Design]\nDocument Properties\n\nThe document properties could not be saved."},
    {6282, "Exchange files (*.wdx)"},
    {6283, "*.wdl"},
    {6284, "*.wdx"},
    {6727, "Enter a number from %1 to %2."},
    {6728, "Drawing Options"},
    {6729, "Design Settings"},
    {6749, "Page Setup"},
    {6750, "Document Properties"},
    {6756, "Default Font"},
    {6778, "in"},
    {6779, "mm"},
    {59419, "The grid is too fine for this sheet size: enter a grid of at least %1."},
};

const WdResourceRegistrar s_registrar(s_settingsSheetStrings);

} // namespace
