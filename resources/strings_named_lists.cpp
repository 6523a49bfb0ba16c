// Texts of the named lists (symbols) and of the small question dialogs: the
// symbol dialog's captions and messages, the alias list's refusal, the browse step and the
// question that offers the message log.
#include "platform/win/kernel/resource.h"

namespace {

const WdStringEntry s_namedListStrings[] = {
    {6277, "Designs (*.wdd)|*.wdd|All files (*.*)|*.*|"},
    {6296, "Symbol"},
    {6341, "The name is used in the design already."},
    {6344, "All files (*.*)|*.*|"},
    {6428, "A symbol needs at least one part."},
    {6865, "Some messages were written to the message log. Show it now?"},
    {59396, "Symbol Properties"},
    {59397, "New Symbol"},
    {59401, "The name is one of the symbol's aliases."},
    {59402, "The design has a symbol named %1 already."},
    {59410, "A name may have at most %1 characters."},
    {59430, "A drawing's name may not start with ~: such names are kept for the program's own drawings."},
};

const WdResourceRegistrar s_registrar(s_namedListStrings);

} // namespace
