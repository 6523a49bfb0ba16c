// Numbers of the page and sheet views: their commands, the palette's tool commands they make
// tools for, their messages and the dialogs they open. The palette and message numbers bind
// (templates, profiles and the tools know them); the view command ids are the views' own.
#pragma once

#include "platform/win/types.h"

// The palette's commands (a tool id is the type code of what the tool draws).
constexpr UINT ID_TOOL_POINTER = 2126;
constexpr UINT ID_TOOL_LINE = 2131;
constexpr UINT ID_TOOL_ARC = 2132;
constexpr UINT ID_TOOL_POLYLINE = 2133;
constexpr UINT ID_TOOL_RECT = 2134;
constexpr UINT ID_TOOL_ELLIPSE = 2136;
constexpr UINT ID_TOOL_TEXT = 2137;
constexpr UINT ID_TOOL_POLYGON = 2138;
constexpr UINT ID_TOOL_BITMAP = 2141;
constexpr UINT ID_TOOL_FILLED_POLYLINE = 2146;
constexpr UINT ID_TOOL_FILLED_RECT = 2147;
constexpr UINT ID_TOOL_FILLED_ELLIPSE = 2148;
constexpr UINT ID_TOOL_FILLED_AREA = 65535;
// The sheet palette's design commands.
constexpr UINT ID_TOOL_NET_SYMBOL = 5177;
constexpr UINT ID_TOOL_SYMBOL_5 = 6205;
constexpr UINT ID_TOOL_SYMBOL_6 = 6206;
constexpr UINT ID_TOOL_WIRE = 6207;
constexpr UINT ID_TOOL_BUS = 6208;
constexpr UINT ID_TOOL_CONNECTOR = 6209;
constexpr UINT ID_TOOL_MARKER = 6210;
constexpr UINT ID_TOOL_PIN = 6211;
constexpr UINT ID_TOOL_BLOCK = 6212;
constexpr UINT ID_TOOL_LABEL = 6213;
constexpr UINT ID_TOOL_INSTANCE = 6215;
constexpr UINT ID_TOOL_NOTE_SYMBOL = 6216;
constexpr UINT ID_TOOL_STAMP = 6217;
constexpr UINT ID_TOOL_SYMBOL_PIN = 6218;
constexpr UINT ID_TOOL_PIN_ROW = 6230;
constexpr UINT ID_TOOL_PIN_MARK = 6231;
constexpr UINT ID_TOOL_SYMBOL = 6232;

// The context menu's fixed items and titles (their texts have the same numbers, but 2108,
// 2114, 2116 and 2130, whose texts are 6327, 6323, 6324 and 6325).
constexpr UINT ID_MENU_TOOL = 2135;
constexpr UINT ID_MENU_BUS = 2138;
constexpr UINT ID_MENU_WIRE = 2139;
constexpr UINT ID_OBJECT_PROPERTIES = 2108;
constexpr UINT ID_VIEW_ZOOM_IN_CURSOR = 2114;
constexpr UINT ID_VIEW_ZOOM_OUT = 2116;
constexpr UINT ID_VIEW_ZOOM_EXTENTS = 2130;

// The page views' own commands.
constexpr UINT ID_VIEW_CENTER_CURSOR = 0x8300;
constexpr UINT ID_VIEW_ZOOM_SELECTION = 0x8301;
constexpr UINT ID_VIEW_ZOOM_RECT = 0x8302;
constexpr UINT ID_VIEW_ZOOM_DIALOG = 0x8303;
constexpr UINT ID_VIEW_GOTO = 0x8304;
constexpr UINT ID_VIEW_GOTO2 = 0x8305;
constexpr UINT ID_VIEW_GRID = 0x8306;
constexpr UINT ID_VIEW_SHEET_FRAME = 0x8307;
constexpr UINT ID_VIEW_SNAP = 0x8308;
constexpr UINT ID_TOOL_END = 0x8309;
constexpr UINT ID_VIEW_REDRAW_FRAME = 0x830A;
constexpr UINT ID_VIEW_ZOOM_IN = 0x830B;
constexpr UINT ID_VIEW_ZOOM_IN2 = 0x830C;
// The polygon tool on the Place menu and the tool bar: its palette number 2138 is also the bus
// tool's context menu title.
constexpr UINT ID_PLACE_POLYGON = 0x830D;
// The sheet view base's.
constexpr UINT ID_SHEET_PRESS_AT_CURSOR = 0x8310;
constexpr UINT ID_SHEET_ACT_AT_CURSOR = 0x8311;
constexpr UINT ID_SHEET_ROTATE = 0x8312;
constexpr UINT ID_SHEET_MIRROR_H = 0x8313; // mirror (1, 0)
constexpr UINT ID_SHEET_MIRROR_V = 0x8314; // mirror (0, 1)
constexpr UINT ID_SHEET_MIRROR_HV = 0x8315;
constexpr UINT ID_SHEET_OWNER_FRONT = 0x8316;
constexpr UINT ID_SHEET_PRINT = 0x8317;        // with the print dialog
constexpr UINT ID_SHEET_PRINT_DIRECT = 0x8318; // with the stored choices
constexpr UINT ID_SHEET_PREVIEW = 0x8319;
// Palette shortcuts of the sheet view base: text, line, rectangle, ellipse, arc, polyline, bitmap.
constexpr UINT ID_SHEET_SHORTCUT_FIRST = 0x8320;
constexpr UINT ID_SHEET_SHORTCUT_LAST = 0x8326;
// The sheet view's.
constexpr UINT ID_SHEET_ZONE_FRAME = 0x8330;
constexpr UINT ID_SHEET_SPACE_PRESS = 0x8331;
constexpr UINT ID_SHEET_ENTER_PRESS = 0x8332;
constexpr UINT ID_SHEET_CONNECTOR_FREE = 0x8333;
constexpr UINT ID_SHEET_CONNECTOR_CONSTRAINED = 0x8334;
constexpr UINT ID_SHEET_REFRESH = 0x8335;
constexpr UINT ID_SHEET_OBJECT_COMMAND = 0x8336;
constexpr UINT ID_SHEET_OPEN_SELECTED = 0x8337;
constexpr UINT ID_SHEET_DIALOG_CURSOR = 0x8338;
constexpr UINT ID_SHEET_DIALOG_CONTEXT = 0x8339;
constexpr UINT ID_SHEET_SECOND_LAYER = 0x833A;
constexpr UINT ID_SHEET_PLACE_LIBRARY = 0x833B;
constexpr UINT ID_SHEET_FIND = 0x833C;
constexpr UINT ID_SHEET_MAIN_LAYER = 0x833D; // the design layer; ID_SHEET_SECOND_LAYER the border's
constexpr UINT ID_SHEET_NOTICE = 0x833E;
// The sheet frame's: the item views in place of the main views, and back.
constexpr UINT ID_SHEET_ITEM_VIEWS = 0x833F;
// The selection's properties in the modeless item editor.
constexpr UINT ID_SHEET_PROPERTIES_WINDOW = 0x834E;
// Palette shortcuts of the sheet view: 6211, 6212, 5177, 6213, 6207, 6208, 6209, 6210, 6206,
// 6205, 6232, 6216 and 6231.
constexpr UINT ID_SHEET_PALETTE_FIRST = 0x8340;
constexpr UINT ID_SHEET_PALETTE_LAST = 0x834C;
// The design type view's.
constexpr UINT ID_DESIGN_PROPERTIES = 0x8350;
constexpr UINT ID_DESIGN_OPEN = 0x8351;
constexpr UINT ID_DESIGN_STAMP = 0x8352;
constexpr UINT ID_DESIGN_FIND = 0x8353;

// The print preview bar.
constexpr UINT IDR_PREVIEW_BAR = 30723;

// The tools' cursor (the program's own; the cross when it has none).
constexpr UINT IDC_TOOL_CURSOR = 2051;

// Messages.
constexpr UINT IDS_BITMAP_NOT_LOADED = 2309;
constexpr UINT IDS_PASTE_FAILED = 2357;
constexpr UINT IDS_MENU_ZOOM_IN = 6323;
constexpr UINT IDS_MENU_ZOOM_OUT = 6324;
constexpr UINT IDS_MENU_ZOOM_EXTENTS = 6325;
constexpr UINT IDS_MENU_GOTO = 6326;
constexpr UINT IDS_MENU_PROPERTIES = 6327;
constexpr UINT IDS_REPLACE_SYMBOL = 6432;
constexpr UINT IDS_TOOL_FAILED = 6524;
constexpr UINT IDS_NOTHING_FOUND = 6528;

// Dialogs.
constexpr UINT IDD_ZOOM = 2014;
constexpr UINT IDD_GOTO_POSITION = 2043;
constexpr UINT IDD_VALUE = 4163;
constexpr UINT IDD_NUMBER = 4192;
