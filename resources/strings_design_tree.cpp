// Texts of the design tree: the library roots' lines and the failures of opening and deleting
// tree lines.
#include "platform/win/kernel/resource.h"

namespace {

const WdStringEntry s_designTreeStrings[] = {
    {6363, "Library"},
    {6364, "Library"},
    {6604, "[Tree]\nDelete\n\nA named string of the list has no line in the design tree."},
    {6609, "[Tree]\nDelete\n\nThe selected objects could not be deleted."},
    {6611, "[Tree]\nOpen\n\nThe tree line could not be opened."},
};

const WdResourceRegistrar s_designTreeRegistrar(s_designTreeStrings);

} // namespace
