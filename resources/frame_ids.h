// Command ids of the main frame and its tool bar. The bar's tool and view buttons carry the
// sheet views' own commands (view_ids.h): one id per command, whichever bar or menu shows it.
#pragma once

#include "platform/win/types.h"
#include "resources/view_ids.h"

// The properties of the selected item (the scrolling views' edit-properties command).
constexpr UINT ID_EDIT_ITEM_PROPERTIES = 0x8144;

// The main frame's open commands: a design file, and a file of another kind (exchange files).
constexpr UINT ID_FILE_OPEN_DESIGN = 0x8145;
constexpr UINT ID_FILE_OPEN_OTHER = 0x8146;
// New designs: of the first project file type, and (three entry points) of the second.
constexpr UINT ID_FILE_NEW_DESIGN = 0x8147;
constexpr UINT ID_FILE_NEW_LIBRARY = 0x8148;
constexpr UINT ID_FILE_NEW_LIBRARY_2 = 0x8149;
constexpr UINT ID_FILE_NEW_LIBRARY_3 = 0x814A;
// A new sheet beside the active one.
constexpr UINT ID_SHEET_NEW = 0x814B;
// A sheet's design commands: the one selected part's definition edited in a symbol window, and
// the definition a part could not resolve opened.
constexpr UINT ID_SHEET_EDIT_IN_PLACE = 0x814C;
constexpr UINT ID_SHEET_OPEN_DEFINITION = 0x814D;
// A drawing's selection made one group, and the one selected group taken apart.
constexpr UINT ID_EDIT_GROUP = 0x814E;
constexpr UINT ID_EDIT_UNGROUP = 0x814F;
// The design defaults that new designs and sheets take.
constexpr UINT ID_APP_DESIGN_SETTINGS = 0x8150;

// Commands and texts of printing.
constexpr UINT kPrintSetupCaption = 57610; // the print dialog's caption in set-up mode
constexpr UINT kOrientationItem = 59418;   // the print settings' printer orientation
