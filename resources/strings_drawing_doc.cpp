// Texts of the drawing editor (template 4012): new drawings, the refused pin removal, showing,
// saving and copying a drawing, and the save questions.
#include "platform/win/kernel/resource.h"

namespace {

const WdStringEntry s_drawingStrings[] = {
    {6429, "Save the changes of %1 %2?"},
    {6508, "[Drawing]\nNew drawing\n\nThe drawing could not be created. Nothing of it was kept."},
    {6509, "[Drawing]\nDelete\n\nA pin cannot be removed from a drawing."},
    {6526, "[Drawing]\nSave\n\nThe drawing could not be saved."},
    {6825, "drawing"},
    {0xE80F, "The design does not hold %1 under its name: the %2 closes without its changes being kept. "
             "Close it?"},
    {0xE818, "The target design uses its drawing %1. It cannot be replaced while it is in use."},
};

const WdResourceRegistrar s_registrar(s_drawingStrings);

} // namespace
