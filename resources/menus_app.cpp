// Menus and accelerators of the main frame (4002), of the message log's window (2003), and the
// menus the document windows load: the sheet, symbol and drawing templates (4003, 4006, 4012)
// and the two project templates (4008, 4010). The document windows' menus share their popups.
#include "platform/afx/core/afx_res.h"
#include "platform/win/kernel/resource.h"
#include "platform/win/menus/menu.h"
#include "resources/editor_ids.h"
#include "resources/frame_ids.h"
#include "resources/list_ids.h"
#include "resources/project_ids.h"
#include "resources/symbol_ids.h"
#include "resources/view_ids.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

// A run is a stretch of menu template entries with its length in its type, which lets Join add the
// lengths up at compile time. A run with an MF_POPUP entry at its head opens a popup, and the
// entries after it belong to that popup until one carries MF_END. A popup may therefore spread
// over several runs: the first opens it, the last closes it, and those between do neither. Runs
// can be left out or swapped per window as long as each popup keeps one head and one end.
template <size_t N>
using Run = std::array<WdMenuTemplateItem, N>;

// One menu from runs, in order.
template <size_t... N>
constexpr auto Join(const Run<N>&... runs) {
    // The length is the sum of the runs' lengths; for the main menu it is 6 + 6 + 4 + 3 + 3 + 2 +
    // 4 + 5 = 33 entries. A fold over + has no value for an empty pack, so Join needs at least one
    // run. The comma fold below works from left to right, and each copy returns the place where
    // the next one starts.
    Run<(N + ...)> items{};
    auto at = items.begin();
    ((at = std::copy(runs.begin(), runs.end(), at)), ...);
    // By now the copies have filled the array exactly. Join does not look at the flags, so a
    // missing or extra MF_END in a run passes through unnoticed and shows only in the finished
    // menu.
    return items;
}

// ---- The runs ----------------------------------------------------------------------------------

constexpr auto kFileOpen = std::to_array<WdMenuTemplateItem>({
    {MF_POPUP, 0, "&File"},
    {MF_STRING, ID_FILE_NEW, "&New\tCtrl+N"},
    {MF_STRING, ID_FILE_NEW_LIBRARY, "New &Library"},
    {MF_STRING, ID_FILE_OPEN, "&Open...\tCtrl+O"},
    {MF_STRING, ID_FILE_OPEN_DESIGN, "Open &Design..."},
    {MF_STRING, ID_FILE_OPEN_OTHER, "Open Ot&her File..."},
});

// This is a middle run: it neither opens nor closes the File popup, so it has to stand between
// kFileOpen and kFileEnd. The main frame's menu and the log's leave it out.
constexpr auto kDocumentFile = std::to_array<WdMenuTemplateItem>({
    {MF_STRING, ID_FILE_CLOSE, "&Close\tCtrl+W"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_FILE_SAVE, "&Save\tCtrl+S"},
});

// Only the project saves its design under another name: a sheet, symbol or drawing window has
// no Save As of its own (the document's would write its window's archive, not the design).
constexpr auto kFileSaveAs = std::to_array<WdMenuTemplateItem>({
    {MF_STRING, ID_FILE_SAVE_AS, "Save &As..."},
});

// The access letters have to differ from those of the other runs in the same popup. With N, L, O,
// D, H, C and S used before this run, and P, V, Q, R and X after it, these items take T, U and E.
constexpr auto kSheetFile = std::to_array<WdMenuTemplateItem>({
    {MF_STRING, ID_SHEET_NEW, "New Shee&t..."},
    {MF_STRING, ID_FILE_PAGE_SETUP, "Page Set&up..."},
    {MF_STRING, ID_SHEET_NOTICE, "Sheet Notic&e..."},
});

constexpr auto kSymbolFile = std::to_array<WdMenuTemplateItem>({
    {MF_STRING, ID_SYMBOL_NEW, "New S&ymbol"},
    {MF_STRING, ID_SYMBOL_COPY_TO_DESIGN, "Copy &Into Design..."},
});

// A drawing shares the symbol's copy command, id included, but has no command for a new symbol.
// That is why it needs a run of its own.
constexpr auto kDrawingFile = std::to_array<WdMenuTemplateItem>({
    {MF_STRING, ID_SYMBOL_COPY_TO_DESIGN, "Copy &Into Design..."},
});

// The letter T is also used by the new-sheet command in kSheetFile. The two never meet, since this
// run goes into the project menu only. The notice has its own id here because the same menu
// carries ID_DESIGN_NOTICE in its Design popup.
constexpr auto kFileSaveAll = std::to_array<WdMenuTemplateItem>({
    {MF_STRING, ID_DESIGN_SAVE_ALL, "Save All Desi&gns..."},
    {MF_STRING, ID_DESIGN_NOTICE2, "Saving No&tice"},
});

// The leading separator sets printing apart from whatever run comes before it. Quick Print is kept
// in a separate run because the log's menu takes this one without it.
constexpr auto kFilePrint = std::to_array<WdMenuTemplateItem>({
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_FILE_PRINT, "&Print...\tCtrl+P"},
    {MF_STRING, ID_FILE_PRINT_PREVIEW, "Print Pre&view"},
});

// Printing again with the last choices, without the print dialog.
constexpr auto kFilePrintDirect = std::to_array<WdMenuTemplateItem>({
    {MF_STRING, ID_FILE_PRINT_DIRECT, "&Quick Print"},
});

// MF_END on Exit closes the File popup, so this run must come last in it. Without the flag the
// Edit popup that follows would be read as a submenu of File. In MFC's scheme, ID_FILE_MRU_FILE1
// marks the place that the list of recent files fills, which is why it stands alone between
// separators.
constexpr auto kFileEnd = std::to_array<WdMenuTemplateItem>({
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_FILE_PRINT_SETUP, "P&rint Setup..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_FILE_MRU_FILE1, "Recent File"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_END, ID_APP_EXIT, "E&xit"},
});

// Undo, Redo and Repeat; their texts name the step they act on.
constexpr auto kEditSteps = std::to_array<WdMenuTemplateItem>({
    {MF_POPUP, 0, "&Edit"},
    {MF_STRING, ID_EDIT_UNDO, "&Undo\tCtrl+Z"},
    {MF_STRING, ID_EDIT_REDO, "&Redo\tCtrl+Y"},
    {MF_STRING, ID_EDIT_REPEAT, "Re&peat\tF4"},
});

// The text after each tab is only shown; the keys themselves come from s_mainAccelerators, and the
// two have to be changed together. The main frame's menu has no such run, and the log offers Copy
// through kLogEdit instead.
constexpr auto kEditSelection = std::to_array<WdMenuTemplateItem>({
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_EDIT_CUT, "Cu&t\tCtrl+X"},
    {MF_STRING, ID_EDIT_COPY, "&Copy\tCtrl+C"},
    {MF_STRING, ID_EDIT_PASTE, "&Paste\tCtrl+V"},
    {MF_STRING, ID_EDIT_CLEAR, "&Delete\tDel"},
});

// A page's selection: all of it, groups, turns and mirrors.
constexpr auto kEditPage = std::to_array<WdMenuTemplateItem>({
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_EDIT_SELECT_ALL, "Select &All\tCtrl+A"},
    {MF_STRING, ID_EDIT_GROUP, "&Group"},
    {MF_STRING, ID_EDIT_UNGROUP, "U&ngroup"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_SHEET_ROTATE, "R&otate"},
    {MF_STRING, ID_SHEET_MIRROR_H, "Mirror &Horizontally"},
    {MF_STRING, ID_SHEET_MIRROR_V, "Mirror &Vertically"},
    {MF_STRING, ID_SHEET_MIRROR_HV, "Mirror &Both"},
    {MF_SEPARATOR, 0, nullptr},
});

// There is no separator at the start because kEditPage, which comes before it, already ends with
// one. The first item reads the same as the one in kEditDesignProperties but sends a different
// command, so the two runs are not interchangeable.
constexpr auto kEditSheetProperties = std::to_array<WdMenuTemplateItem>({
    {MF_STRING, ID_OBJECT_PROPERTIES, "Propert&ies..."},
    {MF_STRING, ID_SHEET_PROPERTIES_WINDOW, "Properties &Window"},
});

// This takes the place of kEditSheetProperties in the symbol and drawing menus, and it too relies
// on the separator that ends kEditPage.
constexpr auto kEditDesignProperties = std::to_array<WdMenuTemplateItem>({
    {MF_STRING, ID_DESIGN_PROPERTIES, "Propert&ies..."},
});

// Find is a separate run because the page menus take it and the project menu does not. It has no
// separator, so it joins the group of the properties items above it.
constexpr auto kEditFind = std::to_array<WdMenuTemplateItem>({
    {MF_STRING, ID_EDIT_FIND_LINE, "&Find...\tCtrl+F"},
});

// This closes the Edit popup in every menu here but the log's, which ends its own with kLogEdit.
// In the main frame's menu it comes straight after the undo steps, and the leading separator
// divides the two there.
constexpr auto kEditOptions = std::to_array<WdMenuTemplateItem>({
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_APP_DESIGN_SETTINGS, "D&esign Settings..."},
    {MF_STRING | MF_END, ID_APP_SETTINGS, "Option&s..."},
});

// All six menus open their View popup with this run. It leaves the popup open, so a later run has
// to close it: kViewEnd, or kLogView in the log's menu.
constexpr auto kViewBars = std::to_array<WdMenuTemplateItem>({
    {MF_POPUP, 0, "&View"},
    {MF_STRING, ID_VIEW_TOOLBAR, "&Tool Bar"},
    {MF_STRING, ID_VIEW_STATUS_BAR, "&Status Bar"},
});

// Having no separator, the palette item falls into the group of the tool bar and the status bar.
// Only the three page menus include it.
constexpr auto kViewPalette = std::to_array<WdMenuTemplateItem>({
    {MF_STRING, ID_VIEW_PALETTE, "Palett&e"},
});

// The key texts of the first three items match s_mainAccelerators, where '+' and '-' are entered
// as characters and Ctrl+0 as a virtual key. The access letters here must also stay clear of those
// in kViewSheet and kViewSymbol, which follow in the same popup.
constexpr auto kViewZoom = std::to_array<WdMenuTemplateItem>({
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_VIEW_ZOOM_IN, "Zoom &In\t+"},
    {MF_STRING, ID_VIEW_ZOOM_OUT, "Zoom &Out\t-"},
    {MF_STRING, ID_VIEW_ZOOM_EXTENTS, "Zoom to &Fit\tCtrl+0"},
    {MF_STRING, ID_VIEW_ZOOM_SELECTION, "Zoom to Sele&ction"},
    {MF_STRING, ID_VIEW_ZOOM_RECT, "Zoom to &Area"},
    {MF_STRING, ID_VIEW_ZOOM_DIALOG, "&Zoom..."},
    {MF_STRING, ID_VIEW_GOTO, "Go To &Position..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_VIEW_GRID, "&Grid"},
    {MF_STRING, ID_VIEW_SNAP, "S&nap to Grid"},
    {MF_STRING, ID_VIEW_SHEET_FRAME, "Sheet Fra&me"},
});

// The sheet's two layers: the design, and the border that the page frame stands on.
constexpr auto kViewSheet = std::to_array<WdMenuTemplateItem>({
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_SHEET_MAIN_LAYER, "&Design Layer"},
    {MF_STRING, ID_SHEET_SECOND_LAYER, "&Border Layer"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_SHEET_DIALOG_CURSOR, "Go To Zone or Pa&rt...\tCtrl+G"},
    {MF_STRING, ID_SHEET_REFRESH, "Refres&h"},
    {MF_STRING, ID_SHEET_ITEM_VIEWS, "Instance &View"},
});

// A symbol's parts shown one at a time in the page views, or all of them in one table.
constexpr auto kViewSymbol = std::to_array<WdMenuTemplateItem>({
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_SYMBOL_SHOW_PAGES, "Part &Views"},
    {MF_STRING, ID_SYMBOL_SHOW_GRID, "All Pa&rts"},
});

// Redraw joins the group before it, whichever that is: the sheet's layer and refresh commands, the
// symbol's part views, or, in a drawing, the grid items of kViewZoom. Its letter is W because R
// already belongs to an item in both kViewSheet and kViewSymbol.
constexpr auto kViewRedraw = std::to_array<WdMenuTemplateItem>({
    {MF_STRING, ID_VIEW_REDRAW_FRAME, "Redra&w"},
});

// The project's design: its containers and sheets, its own container, its stored data and the
// tree's two modes.
constexpr auto kDesign = std::to_array<WdMenuTemplateItem>({
    {MF_POPUP, 0, "&Design"},
    {MF_STRING, ID_DESIGN_NEW_LIKE_THIS, "New &Design Like This"},
    {MF_STRING, ID_DESIGN_NEW_CONTAINER, "New &Container..."},
    {MF_STRING, ID_DESIGN_NEW_CHILDREN, "New &Sheet..."},
    {MF_STRING, ID_DESIGN_OPEN_SHEET, "&Open Sheet"},
    {MF_STRING, ID_DESIGN_OPEN_SHEET2, "Open Sheet &Behind"},
    {MF_STRING, ID_DESIGN_RENAME, "&Rename...\tF2"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_DESIGN_DOCUMENT_INFO, "Document In&formation..."},
    {MF_STRING, ID_DESIGN_SET_CURRENT, "Make Top Cont&ainer"},
    {MF_STRING, ID_DESIGN_REMOVE_STORED, "Remove Stored &Hierarchy Data..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_DESIGN_EDIT_LINK, "&Edit List Link..."},
    {MF_STRING, ID_DESIGN_RELOAD_LINKS, "Re&load List Links..."},
    {MF_STRING, ID_DESIGN_LINK_TO_LIST, "Lin&k to Named List..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_DESIGN_MODE1, "Container &Tree"},
    {MF_STRING, ID_DESIGN_MODE2, "&Instance Tree"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_DESIGN_NAME_PAIR, "Name &Pair..."},
    {MF_STRING | MF_END, ID_DESIGN_NOTICE, "&Notice"},
});

// The project's converters: property tables out and back in.
constexpr auto kConvert = std::to_array<WdMenuTemplateItem>({
    {MF_POPUP, 0, "&Convert"},
    {MF_STRING, ID_CONVERT_EXPORT_TABLE, "&Export Property Table..."},
    {MF_STRING, ID_CONVERT_IMPORT_TABLE, "&Import Property Table..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_CONVERT_DESIGN_CHECK, "&Design Check..."},
    {MF_STRING, ID_CONVERT_REMOVE_MARKERS, "Remove Check &Markers"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_CONVERT_PARTS_LIST, "&Parts List..."},
    {MF_STRING, ID_CONVERT_PARTS_POSITIONS, "Parts List (P&ositions)..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_CONVERT_NUMBER_REFERENCES, "&Number References..."},
    {MF_STRING, ID_CONVERT_SHEET_TEXTS, "Export &Sheet Texts..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_CONVERT_KEYWORD_IMPORT, "&Keyword Import..."},
    {MF_STRING, ID_CONVERT_KEYWORD_TABLE, "Keyword &Table Import..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_CONVERT_EXPORT_DESIGN, "E&xport Design..."},
    {MF_STRING | MF_END, ID_CONVERT_COMPANION, "Start &Companion Program"},
});

// The project's object list: its tables of what the tree's selection reaches, and its filter.
constexpr auto kViewTables = std::to_array<WdMenuTemplateItem>({
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_TABLE_SHOW_FIRST, "&Part List"},
    {MF_STRING, ID_TABLE_SHOW_FIRST + 1, "&Net List"},
    {MF_STRING, ID_TABLE_SHOW_FIRST + 2, "Loc&al Name List"},
    {MF_STRING, ID_TABLE_SHOW_FIRST + 3, "P&ort List"},
    {MF_STRING, ID_TABLE_SHOW_FIRST + 4, "&Item List"},
    {MF_STRING, ID_TABLE_SHOW_LAST, "Te&xt List"},
    {MF_STRING, ID_TABLE_FILTER, "&Filter List..."},
    {MF_STRING, ID_DESIGN_LIST_CLOSE, "&Close List"},
});

// The log toggle carries MF_END, so this run must be the last of the View popup. In the main
// frame's menu it directly follows kViewBars, which makes a popup of five entries, the head and a
// separator included.
constexpr auto kViewEnd = std::to_array<WdMenuTemplateItem>({
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_END, ID_LOG_TOGGLE, "Message &Log\tCtrl+L"},
});

// The palette's tools; a sheet's net, note and pin-mark symbols have no button of their own.
constexpr auto kPlaceSheet = std::to_array<WdMenuTemplateItem>({
    {MF_POPUP, 0, "&Place"},
    {MF_STRING, ID_TOOL_POINTER, "&Select"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_TOOL_WIRE, "&Wire"},
    {MF_STRING, ID_TOOL_BUS, "&Bus"},
    {MF_STRING, ID_TOOL_MARKER, "&Junction"},
    {MF_STRING, ID_TOOL_CONNECTOR, "&Connector"},
    {MF_STRING, ID_TOOL_LABEL, "Net &Label"},
    {MF_STRING, ID_SHEET_PALETTE_FIRST + 2, "&Net Symbol"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_TOOL_INSTANCE, "&Part..."},
    {MF_STRING, ID_TOOL_SYMBOL, "S&ymbol..."},
    {MF_STRING, ID_TOOL_SYMBOL_5, "P&ort Symbol..."},
    {MF_STRING, ID_TOOL_SYMBOL_6, "Powe&r Symbol..."},
    {MF_STRING, ID_SHEET_PALETTE_FIRST + 11, "No&te Symbol..."},
    {MF_STRING, ID_SHEET_PALETTE_FIRST + 12, "Pin &Mark..."},
    {MF_STRING, ID_TOOL_BLOCK, "Bloc&k"},
    {MF_STRING, ID_TOOL_PIN, "P&in"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_SHEET_PLACE_LIBRARY, "&From Library..."},
    {MF_SEPARATOR, 0, nullptr},
});

// The popup is left open and ends with a separator, because kPlaceGraphics comes next, starts
// without one and closes the popup. The pin command is ID_TOOL_SYMBOL_PIN, not the ID_TOOL_PIN
// that a sheet offers under the same text.
constexpr auto kPlaceSymbol = std::to_array<WdMenuTemplateItem>({
    {MF_POPUP, 0, "&Place"},
    {MF_STRING, ID_TOOL_POINTER, "&Select"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_TOOL_SYMBOL_PIN, "P&in"},
    {MF_STRING, ID_TOOL_PIN_ROW, "Pin &Row"},
    {MF_STRING, ID_TOOL_STAMP, "&Graphic from Library..."},
    {MF_SEPARATOR, 0, nullptr},
});

// These are the symbol's entries without the two pin tools. As there, the last separator is for
// kPlaceGraphics, which has to follow and close the popup.
constexpr auto kPlaceDrawing = std::to_array<WdMenuTemplateItem>({
    {MF_POPUP, 0, "&Place"},
    {MF_STRING, ID_TOOL_POINTER, "&Select"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_TOOL_STAMP, "&Graphic from Library..."},
    {MF_SEPARATOR, 0, nullptr},
});

// The graphic tools every page has.
constexpr auto kPlaceGraphics = std::to_array<WdMenuTemplateItem>({
    {MF_STRING, ID_TOOL_TEXT, "Te&xt"},
    {MF_STRING, ID_TOOL_LINE, "Lin&e"},
    {MF_STRING, ID_TOOL_RECT, "Rect&angle"},
    {MF_STRING, ID_TOOL_ELLIPSE, "Ellip&se"},
    {MF_STRING, ID_TOOL_ARC, "Ar&c"},
    {MF_STRING, ID_TOOL_POLYLINE, "Pol&yline"},
    {MF_STRING, ID_PLACE_POLYGON, "Poly&gon"},
    {MF_STRING | MF_END, ID_TOOL_BITMAP, "Bit&map..."},
});

// A sheet's parts and their definitions, the zone frame, and the connector's angle.
constexpr auto kDesignSheet = std::to_array<WdMenuTemplateItem>({
    {MF_POPUP, 0, "&Design"},
    {MF_STRING, ID_SHEET_OPEN_SELECTED, "&Open Selected"},
    {MF_STRING, ID_SHEET_EDIT_IN_PLACE, "&Edit Part in Place"},
    {MF_STRING, ID_SHEET_OPEN_DEFINITION, "Open &Missing Definition"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_SHEET_ZONE_FRAME, "&Zone Frame"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_SHEET_CONNECTOR_FREE, "Connector at &Any Angle"},
    {MF_STRING | MF_END, ID_SHEET_CONNECTOR_CONSTRAINED, "Connector at &Right Angles"},
});

// A symbol's parts and their two views, and its pins in one table.
constexpr auto kDesignSymbol = std::to_array<WdMenuTemplateItem>({
    {MF_POPUP, 0, "&Design"},
    {MF_STRING, ID_DESIGN_OPEN, "&Open Selected"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_SYMBOL_NEXT_PART, "&Next Part"},
    {MF_STRING, ID_SYMBOL_PREVIOUS_PART, "&Previous Part"},
    {MF_STRING, ID_SYMBOL_FIRST_VIEW, "&First View"},
    {MF_STRING, ID_SYMBOL_SECOND_VIEW, "&Second View"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_SYMBOL_EDIT_PINS, "Edit P&ins..."},
    {MF_STRING, ID_SYMBOL_OPEN_PART, "Open Part in &Views"},
    {MF_STRING | MF_END, ID_SYMBOL_PROPERTIES, "S&ymbol Settings..."},
});

// One run holds the whole popup, and its only item must therefore carry MF_END. The command is the
// one the symbol's Design popup uses; the sheet shows the same text for ID_SHEET_OPEN_SELECTED.
constexpr auto kDesignDrawing = std::to_array<WdMenuTemplateItem>({
    {MF_POPUP, 0, "&Design"},
    {MF_STRING | MF_END, ID_DESIGN_OPEN, "&Open Selected"},
});

// This is a complete popup for the main frame, the project and the log. The page menus use
// kWindowProject, which repeats these three items below its own, so an item added here is not
// added there.
constexpr auto kWindow = std::to_array<WdMenuTemplateItem>({
    {MF_POPUP, 0, "&Window"},
    {MF_STRING, ID_WINDOW_CASCADE, "&Cascade"},
    {MF_STRING, ID_WINDOW_TILE_HORZ, "&Tile"},
    {MF_STRING | MF_END, ID_WINDOW_ARRANGE, "&Arrange Icons"},
});

// A page's window brings its project's window to the front.
constexpr auto kWindowProject = std::to_array<WdMenuTemplateItem>({
    {MF_POPUP, 0, "&Window"},
    {MF_STRING, ID_SHEET_OWNER_FRONT, "&Project"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_WINDOW_CASCADE, "&Cascade"},
    {MF_STRING, ID_WINDOW_TILE_HORZ, "&Tile"},
    {MF_STRING | MF_END, ID_WINDOW_ARRANGE, "&Arrange Icons"},
});

// The two MF_END flags work on different levels. The one on the head marks Help as the last popup
// of the menu bar, and the one on the last item ends the popup itself. This run must therefore be
// the last that Join gets, as entries after it would lie beyond the end of the menu.
constexpr auto kHelp = std::to_array<WdMenuTemplateItem>({
    {MF_POPUP | MF_END, 0, "&Help"},
    {MF_STRING, ID_HELP_CONTENTS, "&Contents"},
    {MF_STRING, ID_HELP_SEARCH, "&Search..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_END, ID_APP_ABOUT, "&About Wiredraw..."},
});

// ---- The menus ---------------------------------------------------------------------------------

// With no document window: what needs no document.
constexpr auto s_mainMenu =
    Join(kFileOpen, kFileEnd, kEditSteps, kEditOptions, kViewBars, kViewEnd, kWindow, kHelp);
// The page windows: the sheet's, the symbol's and the drawing's.
constexpr auto s_sheetMenu = Join(
    kFileOpen, kDocumentFile, kSheetFile, kFilePrint, kFilePrintDirect, kFileEnd, kEditSteps, kEditSelection,
    kEditPage, kEditSheetProperties, kEditFind, kEditOptions, kViewBars, kViewPalette, kViewZoom, kViewSheet,
    kViewRedraw, kViewEnd, kPlaceSheet, kPlaceGraphics, kDesignSheet, kWindowProject, kHelp);
// The runs follow the popups in order: File, Edit, View, Place, Design, Window, Help. File alone
// takes the first six runs, kFileOpen to kFileEnd, which give 6 + 3 + 2 + 3 + 1 + 6 = 21 entries,
// the head included.
constexpr auto s_symbolMenu = Join(
    kFileOpen, kDocumentFile, kSymbolFile, kFilePrint, kFilePrintDirect, kFileEnd, kEditSteps, kEditSelection,
    kEditPage, kEditDesignProperties, kEditFind, kEditOptions, kViewBars, kViewPalette, kViewZoom,
    kViewSymbol, kViewRedraw, kViewEnd, kPlaceSymbol, kPlaceGraphics, kDesignSymbol, kWindowProject, kHelp);
// This has the same seven popups as the symbol's menu. A drawing has no view run of its own, so
// kViewRedraw comes straight after kViewZoom.
constexpr auto s_drawingMenu = Join(
    kFileOpen, kDocumentFile, kDrawingFile, kFilePrint, kFilePrintDirect, kFileEnd, kEditSteps,
    kEditSelection, kEditPage, kEditDesignProperties, kEditFind, kEditOptions, kViewBars, kViewPalette,
    kViewZoom, kViewRedraw, kViewEnd, kPlaceDrawing, kPlaceGraphics, kDesignDrawing, kWindowProject, kHelp);
// The project windows: the tree's edits and the object list's tables, no page to zoom.
constexpr auto s_projectMenu = Join(kFileOpen, kDocumentFile, kFileSaveAs, kFileSaveAll, kFilePrint,
                                    kFilePrintDirect, kFileEnd, kEditSteps, kEditSelection, kEditOptions,
                                    kDesign, kConvert, kViewBars, kViewTables, kViewEnd, kWindow, kHelp);

// The log sends the same command as kFileSaveAs under its own text. Its menu takes no
// kDocumentFile, so this is the only save item there.
constexpr auto kLogFile = std::to_array<WdMenuTemplateItem>({
    {MF_STRING, ID_FILE_SAVE_AS, "Save Log &As..."},
});

// This run stands in for both kEditSelection and kEditOptions, and so has to close the Edit popup
// itself. Clearing the log has its own id, not ID_EDIT_CLEAR, so the frame's Del key does not send
// it and the text names no key.
constexpr auto kLogEdit = std::to_array<WdMenuTemplateItem>({
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_EDIT_COPY, "&Copy\tCtrl+C"},
    {MF_STRING, ID_EDIT_FIND_LINE, "&Find...\tCtrl+F"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_END, ID_LOG_CLEAR, "C&lear Log"},
});

// This replaces kViewEnd to make room for the font command. The toggle is repeated from there with
// the same id and text, and here too it must carry the MF_END that closes View.
constexpr auto kLogView = std::to_array<WdMenuTemplateItem>({
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_VIEW_FONT, "&Font..."},
    {MF_STRING | MF_END, ID_LOG_TOGGLE, "Message &Log\tCtrl+L"},
});

// This is used in place of kHelp, so its head needs MF_END as well to finish the menu bar. The
// added topic is the fourth id of the help range, since the range counts from ID_HELP_TOPIC_FIRST
// + 0.
constexpr auto kLogHelp = std::to_array<WdMenuTemplateItem>({
    {MF_POPUP | MF_END, 0, "&Help"},
    {MF_STRING, ID_HELP_CONTENTS, "&Contents"},
    {MF_STRING, ID_HELP_TOPIC_FIRST + 3, "Message &Log"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_END, ID_APP_ABOUT, "&About Wiredraw..."},
});

// Five popups, without Place or Design: 16 entries for File, 9 for Edit, 6 for View, 4 for Window
// and 5 for Help, 40 in all. The log's own runs close Edit, View and Help.
constexpr auto s_logMenu = Join(kFileOpen, kLogFile, kFilePrint, kFileEnd, kEditSteps, kLogEdit, kViewBars,
                                kLogView, kWindow, kLogHelp);

// The frame's keys serve every window; the log's own come first while it is active. '+' and
// '-' are characters, so both the main keys and the keypad's zoom.
const ACCEL s_mainAccelerators[] = {
    {FVIRTKEY | FCONTROL, 'N', ID_FILE_NEW},
    {FVIRTKEY | FCONTROL, 'O', ID_FILE_OPEN},
    {FVIRTKEY | FCONTROL, 'W', ID_FILE_CLOSE},
    {FVIRTKEY | FCONTROL, 'S', ID_FILE_SAVE},
    {FVIRTKEY | FCONTROL, 'P', ID_FILE_PRINT},
    {FVIRTKEY | FCONTROL, 'Z', ID_EDIT_UNDO},
    {FVIRTKEY | FCONTROL, 'Y', ID_EDIT_REDO},
    {FVIRTKEY, VK_F4, ID_EDIT_REPEAT},
    {FVIRTKEY | FCONTROL, 'X', ID_EDIT_CUT},
    {FVIRTKEY | FCONTROL, 'C', ID_EDIT_COPY},
    {FVIRTKEY | FCONTROL, 'V', ID_EDIT_PASTE},
    {FVIRTKEY, VK_DELETE, ID_EDIT_CLEAR},
    {FVIRTKEY | FCONTROL, 'A', ID_EDIT_SELECT_ALL},
    {0, '+', ID_VIEW_ZOOM_IN},
    {0, '-', ID_VIEW_ZOOM_OUT},
    {FVIRTKEY | FCONTROL, '0', ID_VIEW_ZOOM_EXTENTS},
    {FVIRTKEY | FCONTROL, 'L', ID_LOG_TOGGLE},
    {FVIRTKEY | FCONTROL, 'F', ID_EDIT_FIND_LINE},
    {FVIRTKEY | FCONTROL, 'G', ID_SHEET_DIALOG_CURSOR},
};

// The project windows' own keys, before the frame's.
const ACCEL s_projectAccelerators[] = {
    {FVIRTKEY, VK_F2, ID_DESIGN_RENAME},
};

// Each of these keys sends the same command as in s_mainAccelerators. Because this table is asked
// first while the log is active, a key given a new command in the frame's table alone would keep
// its old one here. Keys not listed, such as Ctrl+S, are left to the frame's table.
const ACCEL s_logAccelerators[] = {
    {FVIRTKEY | FCONTROL, 'O', ID_FILE_OPEN},      {FVIRTKEY | FCONTROL, 'Z', ID_EDIT_UNDO},
    {FVIRTKEY | FCONTROL, 'Y', ID_EDIT_REDO},      {FVIRTKEY, VK_F4, ID_EDIT_REPEAT},
    {FVIRTKEY | FCONTROL, 'L', ID_LOG_TOGGLE},     {FVIRTKEY | FCONTROL, 'C', ID_EDIT_COPY},
    {FVIRTKEY | FCONTROL, 'F', ID_EDIT_FIND_LINE}, {FVIRTKEY | FCONTROL, 'P', ID_FILE_PRINT},
};

// An array's size() counts entries while a resource entry states bytes, so the menu rows below
// multiply by this. The accelerator tables are plain arrays, for which sizeof already gives bytes.
constexpr size_t kItemSize = sizeof(WdMenuTemplateItem);

// Type and id together tell the entries apart, so IDR_MAINFRAME can name both a menu and a key
// table. The two project templates point at one menu and one key table, and a change to either
// reaches both. The sheet, symbol and drawing ids have no key table here, and their windows rely
// on the frame's keys.
const WdResourceEntry s_appMenus[] = {
    {4 /* RT_MENU */, IDR_MAINFRAME, s_mainMenu.data(), s_mainMenu.size() * kItemSize},
    {4 /* RT_MENU */, IDR_LOGTYPE, s_logMenu.data(), s_logMenu.size() * kItemSize},
    {4 /* RT_MENU */, IDR_SHEETTYPE, s_sheetMenu.data(), s_sheetMenu.size() * kItemSize},
    {4 /* RT_MENU */, IDR_SYMBOLTYPE, s_symbolMenu.data(), s_symbolMenu.size() * kItemSize},
    {4 /* RT_MENU */, IDR_DRAWINGTYPE, s_drawingMenu.data(), s_drawingMenu.size() * kItemSize},
    {4 /* RT_MENU */, IDR_DESIGNTYPE, s_projectMenu.data(), s_projectMenu.size() * kItemSize},
    {4 /* RT_MENU */, IDR_DESIGNTYPE2, s_projectMenu.data(), s_projectMenu.size() * kItemSize},
    {9 /* RT_ACCELERATOR */, IDR_MAINFRAME, s_mainAccelerators, sizeof s_mainAccelerators},
    {9 /* RT_ACCELERATOR */, IDR_LOGTYPE, s_logAccelerators, sizeof s_logAccelerators},
    {9 /* RT_ACCELERATOR */, IDR_DESIGNTYPE, s_projectAccelerators, sizeof s_projectAccelerators},
    {9 /* RT_ACCELERATOR */, IDR_DESIGNTYPE2, s_projectAccelerators, sizeof s_projectAccelerators},
};

// The constructor runs during static initialisation, after the table above it has been set up. The
// order between source files is not fixed by the language, so a static initialiser elsewhere
// cannot count on these menus being registered yet.
const WdResourceRegistrar s_appMenuRegistrar(s_appMenus);

} // namespace
