// Dialog templates of the class library: the printing-status dialog that the print loop shows, the
// print preview's bar (a dialog bar) and the new-folder dialog of the file dialog.
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"
#include "resources/dialog_rows.h"

namespace {

using namespace wd::dialog_rows;

// Lays out three dialogs as constant control rows, wraps each set in a template with style, size
// and caption, and hands the numbered templates to a file-scope registrar. Rows 201 to 204 start
// empty; their SS_NOPREFIX makes an ampersand in text set later, as in a file name, show as it is
// instead of underlining the next letter.
const WdDialogItemTemplate s_printingItems[] = {
    CText("Printing", 0, 8, 133, 8),
    CText("", 201, 0, 18, 133, 8, SS_NOPREFIX),
    CText("", 202, 0, 28, 133, 8, SS_NOPREFIX),
    CText("", 203, 0, 38, 133, 8, SS_NOPREFIX),
    CText("", 204, 0, 48, 133, 8, SS_NOPREFIX),
    DefPushButton("Cancel", IDCANCEL, 46, 62, 40, 14),
};

const WdDialogTemplate s_printing =
    DialogTemplate(DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                   133, 83, "Printing", s_printingItems);

// The preview bar's buttons carry the preview commands (AFX_ID_PREVIEW_*).
const WdDialogItemTemplate s_previewBarItems[] = {
    PushButton("&Print...", 0xE304, 2, 2, 44, 12),   PushButton("&Next Page", 0xE302, 48, 2, 44, 12),
    PushButton("Pre&v Page", 0xE303, 94, 2, 44, 12), PushButton("", 0xE301, 140, 2, 44, 12),
    PushButton("Zoom &In", 0xE305, 186, 2, 44, 12),  PushButton("Zoom &Out", 0xE306, 232, 2, 44, 12),
    PushButton("&Close", 0xE300, 278, 2, 44, 12),
};

// The seven buttons are 44 wide and start every 46 units, so the last runs from 278 to 322 and a
// margin of 2 gives 324.
const WdDialogTemplate s_previewBar = DialogTemplate(WS_CHILD | DS_SETFONT, 324, 16, "", s_previewBarItems);

const WdDialogItemTemplate s_newFolderItems[] = {
    LText("In:", 7, 9, 30, 8),
    {"Edit", "", 2063, kChild | WS_BORDER | ES_AUTOHSCROLL | ES_READONLY, 40, 7, 150, 12},
    LText("&Name:", 7, 27, 30, 8),
    EditText(2062, 40, 25, 150, 12),
    DefPushButton("OK", IDOK, 86, 46, 50, 14),
    PushButton("Cancel", IDCANCEL, 140, 46, 50, 14),
};

// The edit fields and Cancel all end at 190; a margin of 7 gives the width 197.
const WdDialogTemplate s_newFolder =
    DialogTemplate(DS_MODALFRAME | DS_SETFONT | DS_CENTER | WS_POPUP | WS_CAPTION | WS_SYSMENU, 197, 67,
                   "New Folder", s_newFolderItems);

const WdResourceEntry s_dialogs[] = {
    DialogResource(2036, s_newFolder),
    DialogResource(0x7801, s_printing),
    DialogResource(0x7803, s_previewBar),
};

// Must stay below the table, because objects of one file are initialised in the order of their
// declaration.
const WdResourceRegistrar s_registrar(s_dialogs);

} // namespace
