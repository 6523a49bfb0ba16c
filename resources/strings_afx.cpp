// Texts of the class library (platform/afx): the status bar's idle text and indicators, the frame's
// window and file commands, printing and preview, and the prompts of documents and commands.
#include "platform/win/kernel/resource.h"

namespace {

const WdStringEntry s_afxStrings[] = {
    {0xE001, "Ready"},
    // Status-bar indicators (ID_INDICATOR_EXT .. ID_INDICATOR_REC).
    {0xE700, "EXT"},
    {0xE701, "CAP"},
    {0xE702, "NUM"},
    {0xE703, "SCRL"},
    {0xE704, "OVR"},
    {0xE705, "REC"},
    // Edit menu texts with the command they act on.
    {0xEF13, "&Repeat %1"},
    {0xEF14, "&Undo %1"},
    {0xEF15, "&Redo %1"},
    // File prompts.
    {0xF000, "Open"},
    {0xF001, "Save As"},
    {0xF002, "All Files (*.*)"},
    {0xF003, "Untitled"},
    {0xF004, "Save a Copy As"},
    // Printing and preview.
    {0xF040, "on %1"},
    {0xF041, "Print to File"},
    {0xF042, "pdf"},
    {0xF043, "Page %u"},
    {0xF044, "Page %u\nPages %u-%u\n"},
    {0xF045, "&One Page"},
    {0xF046, "&Two Pages"},
    {0xF047, "PDF Files (*.pdf)|*.pdf|All Files (*.*)|*||"},
    // Document and command failures.
    {0xF100, "The document could not be saved."},
    {0xF101, "The document could not be opened."},
    {0xF102, "The file name is not valid."},
    {0xF103, "Save changes to %1?"},
    {0xF104, "A new document could not be created."},
    {0xF105, "The file is too large to open."},
    {0xF106, "The print job could not be started."},
    {0xF107, "Help could not be started."},
    {0xF108, "An internal error occurred."},
    {0xF109, "The command failed."},
    // The file dialog's new-folder command.
    {2405, "The folder %1 could not be created."},
    {2406, "A folder named %1 exists already."},
    {61213, "Open as &read-only"},
};

const WdResourceRegistrar s_registrar(s_afxStrings);

} // namespace
