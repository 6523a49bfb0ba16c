// Texts of the design tree's copy, paste, drop and selection: the duplicate questions, the drop
// confirmations, an object in use, the failures of the commands and the selection count.
#include "platform/win/kernel/resource.h"

namespace {

const WdStringEntry s_treeTransferStrings[] = {
    // The duplicate questions (%1 the name) and their caption.
    {4004, "The sheet %1 exists already in this container."},
    {4005, "The container %1 exists already in this design."},
    {4007, "The drawing %1 exists already in this design."},
    {4013, "The named list %1 exists already in this design."},
    {4015, "The named string %1 exists already in this design."},
    {6439, "Paste"},
    {6402, "[Tree]\nPaste\n\n%1 is open in a sheet and cannot be replaced."},
    // Drop confirmations: move, copy.
    {6345, "Move the containers here?"},
    {6346, "Copy the containers here?"},
    {6347, "Move the sheets into this container?"},
    {6348, "Copy the sheets into this container?"},
    {6349, "Move the named lists into this design?"},
    {6350, "Copy the named lists into this design?"},
    {6403, "Move the drawings into this design?"},
    {6404, "Copy the drawings into this design?"},
    {6608, "[Tree]\nDrop\n\nThe dropped objects could not be inserted."},
    {6615, "[Tree]\nPaste\n\nThe pasted objects could not be inserted."},
    {7007, "Some of the objects could not be inserted."},
    {59399, "%d lines selected"},
};

const WdResourceRegistrar s_treeTransferRegistrar(s_treeTransferStrings);

} // namespace
