// Numbers the editor's front end and its resource tables share: resources, commands and the
// images of the main tool bar. Resource numbers bind (profiles and other programs know them);
// the command ids are the editor's own.
#pragma once

#include "platform/win/types.h"

// Resources by number.
constexpr UINT IDR_MAINFRAME = 4002; // the main frame: menu, icon, accelerators, title
constexpr UINT IDR_LOGTYPE = 2003;   // the message log: template, menu, icon, accelerators
constexpr UINT IDR_SHEETTYPE = 4003;
constexpr UINT IDR_SYMBOLTYPE = 4006;
constexpr UINT IDR_DRAWINGTYPE = 4012;
constexpr UINT IDR_DESIGNTYPE = 4008;
constexpr UINT IDR_DESIGNTYPE2 = 4010;

// Bitmaps.
constexpr UINT IDB_FALLBACK = 2000;      // splash and about when their own picture is missing
constexpr UINT IDB_BUTTONS = 2006;       // the common image of buttons with bitmaps of their own
constexpr UINT IDB_DRAG_ARROW = 2012;    // the arrow of a tool button's drag cursor (12 x 20)
constexpr UINT IDB_SPLASH = 4203;        // the start-up window
constexpr UINT IDB_ABOUT = 4206;         // the About box
constexpr UINT IDB_TOOL_FIRST = 4600;    // the main tool bar's 27 button images, in button order
constexpr int kMainToolButtonCount = 28; // IDB_TOOL_FIRST .. IDB_TOOL_FIRST + 27

// Dialog templates.
constexpr UINT IDD_SPLASH = 2001;
constexpr UINT IDD_ABOUT = 2002;
constexpr UINT IDD_FIND = 2054;
constexpr UINT IDD_PROGRESS = 2055;

// Controls of the find dialog.
constexpr UINT IDC_FIND_TEXT = 2244;
constexpr UINT IDC_FIND_MATCH_CASE = 2246;
constexpr UINT IDC_FIND_UP = 2247; // the direction group: up, then down
constexpr UINT IDC_FIND_DOWN = 2248;

// The main frame's entry bar and its field.
constexpr UINT IDW_ENTRY_BAR = 2301;
constexpr UINT IDC_ENTRY_FIELD = 2206;

// Commands of the application, the message log and the line documents.
constexpr UINT ID_LOG_TOGGLE = 0x8100;     // shows or closes the message log's window
constexpr UINT ID_LOG_CLEAR = 0x8101;      // deletes every line of the log
constexpr UINT ID_EDIT_FIND_LINE = 0x8102; // the find dialog of a text-line document
constexpr UINT ID_VIEW_FONT = 0x8103;      // the document font of a line document
constexpr UINT ID_VIEW_PALETTE = 0x8104;   // the tool palette of the active document's template
constexpr UINT ID_APP_SETTINGS = 0x8105;   // edits the application settings collection
constexpr UINT ID_HELP_CONTENTS = 0x8106;
constexpr UINT ID_HELP_SEARCH = 0x8107;
constexpr UINT ID_HELP_TOPIC_FIRST = 0x8108; // five topics, one per help context
constexpr UINT ID_HELP_TOPIC_LAST = 0x810C;

// The project window's Convert menu: property tables and parts lists.
constexpr UINT ID_CONVERT_EXPORT_TABLE = 0x8A00;
constexpr UINT ID_CONVERT_IMPORT_TABLE = 0x8A01;
constexpr UINT ID_CONVERT_PARTS_LIST = 0x8A02;
constexpr UINT ID_CONVERT_PARTS_POSITIONS = 0x8A03;
// The design check: its report (and markers), and the removal of its markers alone.
constexpr UINT ID_CONVERT_DESIGN_CHECK = 0x8A04;
constexpr UINT ID_CONVERT_REMOVE_MARKERS = 0x8A05;
constexpr UINT ID_CONVERT_NUMBER_REFERENCES = 0x8A08;
// The keyword files: records and sections, and property tables alone.
constexpr UINT ID_CONVERT_KEYWORD_IMPORT = 0x8A0A;
constexpr UINT ID_CONVERT_KEYWORD_TABLE = 0x8A0B;
constexpr UINT ID_CONVERT_SHEET_TEXTS = 0x8A09;
// The export of the design through the converter options sheet, and the companion program.
constexpr UINT ID_CONVERT_EXPORT_DESIGN = 0x8A0C;
constexpr UINT ID_CONVERT_COMPANION = 0x8A0D;

// The help contexts of the five topic commands, in command order.
constexpr UINT kHelpTopicContexts[] = {2152, 2153, 2154, 2157, 2158};

// The images of the main tool bar, one per button, in the order the bar shows them; each is the
// bitmap IDB_TOOL_FIRST + its index.
enum MainToolImage : UINT {
    kToolNew,
    kToolOpen,
    kToolSave,
    kToolPrint,
    kToolPreview,
    kToolCut,
    kToolCopy,
    kToolPaste,
    kToolDelete,
    kToolUndo,
    kToolRedo,
    kToolRepeat,
    kToolFind,
    kToolLog,
    kToolPointer,
    kToolWire,
    kToolBus,
    kToolLabel,
    kToolSymbol,
    kToolText,
    kToolZoomIn,
    kToolZoomOut,
    kToolZoomFit,
    kToolGrid,
    kToolProperties,
    kToolCascade,
    kToolHelp,
};

// The registered window message that carries notices between running programs: the application
// registers it at start-up and the main frame hands what arrives under it to the application.
constexpr char kInstanceNoticeMessageName[] = "Wiredraw.InstanceNotice";
