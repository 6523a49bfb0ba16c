// Texts of the class library's dialogs: the prompts of dialog data exchange, help, and the save
// dialog's refusals of a name it cannot create.
#include "platform/win/kernel/resource.h"

namespace {

const WdStringEntry s_afxDialogStrings[] = {
    // Data exchange (%1, %2: the bounds).
    {0xF110, "Please enter a whole number."},
    {0xF111, "Please enter a number."},
    {0xF112, "Please enter a whole number between %1 and %2."},
    {0xF113, "Please enter a number between %1 and %2."},
    {0xF114, "Please enter no more than %1 characters."},
    {0xF115, "Please select a button."},
    {0xF116, "Please enter a whole number between 0 and 255."},
    {0xF117, "Please enter a positive whole number."},
    // Help.
    {0xF120, "No help is available for this item."},
    {0xF121, "Help"},
    // The buttons of property sheets.
    {0xF122, "OK"},
    {0xF123, "Cancel"},
    {0xF124, "&Apply"},
    {0xF125, "Help"},
    // The name the save dialog offers for a new folder.
    {0xF126, "New Folder"},
    // The save dialog: the chosen name cannot be created.
    {57645, "The folder of this file does not exist. Check the path and try again."},
    {57646, "This file cannot be created. It may be in use, or the folder may be read-only."},
};

const WdResourceRegistrar s_registrar(s_afxDialogStrings);

} // namespace
