// Texts of the application: the frames and templates, the message log, the line documents and
// their find dialog, start-up and memory, and the prompts of the application's commands.
#include "platform/win/kernel/resource.h"
#include "resources/editor_ids.h"

namespace {

const WdStringEntry s_appStrings[] = {
    // The main frame's title; the document strings of the message log's template:
    // window title, document name, file-new name (its settings section), filter, extension.
    {IDR_MAINFRAME, "Wiredraw"},
    {IDR_LOGTYPE, "\nLog\nMessage Log\nText Files (*.txt)\n.txt\nWiredraw.Log\nWiredraw Message Log"},
    // The log's title and the find dialog's answers.
    {2344, "Message Log"},
    {2124, "The text was not found."},
    {2125, "The search has passed the whole document and is back where it began."},
    {2356, "[Clipboard]\nCopy\n\nThe selection could not be copied to the clipboard."},
    {2392, "[Clipboard]\nCopy\n\nThere is not enough memory to copy the selection to the clipboard."},
    // Start-up.
    {2319, "The program could not start its compound-file support."},
    {2394, "[Profile]\nProfile\n\nThe settings file %1 named on the command line cannot be opened; "
           "the program keeps %2."},
    {6278, "The program has run out of memory. Close other programs or documents and choose Retry, "
           "or Cancel to end the program at once (unsaved changes are lost)."},
    // Item names of the named-list records (with 3401, 3402 and 3494 of the database texts).
    {6285, "Shared symbol"},
    {6286, "Alternate view"},
    {6287, "Entry count"},
    {6288, "Part names"},
    {6289, "Letters"},
    {6290, "Numbers"},
    // Palette item of every document type's settings.
    {2307, "Palette shown"},
    // Status-bar prompts of the application's commands (prompt, then tool tip).
    {ID_LOG_TOGGLE, "Shows or closes the message log\nMessage Log"},
    {ID_LOG_CLEAR, "Deletes every line of the message log\nClear Log"},
    {ID_EDIT_FIND_LINE, "Finds a text in the lines\nFind"},
    {ID_VIEW_FONT, "Chooses the font of the lines\nFont"},
    {ID_VIEW_PALETTE, "Shows or hides the tool palette\nPalette"},
    {ID_HELP_CONTENTS, "Shows the contents of the help\nHelp Contents"},
    {ID_HELP_SEARCH, "Searches the help\nSearch Help"},
    {ID_HELP_TOPIC_FIRST, "Help on the design tree\nDesign Tree Help"},
    {ID_HELP_TOPIC_FIRST + 1, "Help on sheets\nSheet Help"},
    {ID_HELP_TOPIC_FIRST + 2, "Help on symbols\nSymbol Help"},
    {ID_HELP_TOPIC_FIRST + 3, "Help on the message log\nMessage Log Help"},
    {ID_HELP_TOPIC_FIRST + 4, "Help on the settings\nSettings Help"},
};

const WdResourceRegistrar s_appStringRegistrar(s_appStrings);

} // namespace
