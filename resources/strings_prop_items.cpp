// Texts of the property editors: the item editor's messages, the names of a property's text
// settings, and the messages and choices of the pin record dialogs.
#include "platform/win/kernel/resource.h"

namespace {

const WdStringEntry s_propItemStrings[] = {
    {2323, "The set needs a name."},
    {2327, "The new property"},
    {2328, "The value does not fit a property of type %s."},
    {2329, "%s has no name. Enter one?"},
    {2331, "This property cannot be deleted."},
    {2332, "This property is read-only and cannot be deleted."},
    {2333, "Select the property to delete first."},
    {2334, "Properties"},
    {2337, "There is nothing to edit."},
    {2338, "Text shown"},
    {2339, "Text position"},
    {2341, "Text origin"},
    {2342, "Text font"},
    {2343, "Text colour"},
    {2388, "Default text font"},
    {2390, "Use the default font"},
    {2408, "The text of this property cannot be changed here."},
    {4722, "Enter a whole number."},
    {4740, "Plain"},
    {4741, "Inner wedge"},
    {4742, "Dot"},
    {4743, "Wedge and dot"},
    {4744, "Short"},
    {4745, "No line"},
    {6430, "Pin"},
    {6431, "Pin Options"},
    {6501, "A range name needs a base and a bracketed range of at most 1024 members, such as D[0:7]."},
};

const WdResourceRegistrar s_registrar(s_propItemStrings);

} // namespace
