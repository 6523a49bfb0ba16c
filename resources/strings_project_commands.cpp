// Texts of the project window's commands: new containers and sheets, renaming, the tree's modes,
// the stored hierarchy data, the top container and saving every design.
#include "platform/win/kernel/resource.h"

namespace {

const WdStringEntry s_projectCommandStrings[] = {
    {4695, "Save All Designs"},
    {4696, "%1 has changes. Save them?"},
    {4697, "&Save\n&Cancel\nS&kip\nSave &All"},
    {6304, "Changes made in a sheet reach the design's file when the design is saved."},
    {6527, "[Design]\nList link\n\nThe list could not be had from the design file; the list link keeps its "
           "old list."},
    {6606, "[Design]\nRename\n\nThe object could not be renamed."},
    {6643, "[Design]\nTop container\n\n%1 has a sheet open: close it before it becomes the top container."},
    {6644,
     "[Design]\nTree\n\nThe tree could not switch its mode, or the other program could not be told of it; "
     "the design stays as it was."},
    {6645, "[Design]\nStored data\n\nThe stored hierarchy data could not be marked for removal."},
    {6646, "[Design]\nTop container\n\nThe container could not become the top container."},
    {6647, "[Design]\nNew container\n\nThe container could not be created."},
    {59408, "[Design]\nList link\n\nThe design file %1 cannot be opened; the list link keeps its old list."},
};

const WdResourceRegistrar s_registrar(s_projectCommandStrings);

} // namespace
