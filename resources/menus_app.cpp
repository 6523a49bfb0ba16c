// Menus and accelerators of the main frame (4002), of the message log's window (2003), and the
// menus the document windows load: the sheet, symbol and drawing templates (4003, 4006, 4012)
// and the two project templates (4008, 4010). The document windows' menus share their popups.
#include "platform/afx/core/afx_res.h"
#include "platform/win/kernel/resource.h"
#include "platform/win/menus/menu.h"
#include "resources/editor_ids.h"
#include "resources/list_ids.h"
#include "resources/view_ids.h"

#include <algorithm>
#include <array>
#include <iterator>

namespace {

template <size_t N>
using Run = std::array<WdMenuTemplateItem, N>;

// One menu from runs, in order.
template <size_t... N>
constexpr auto Join(const Run<N>&... runs) {
    Run<(N + ...)> items{};
    auto at = items.begin();
    ((at = std::copy(runs.begin(), runs.end(), at)), ...);
    return items;
}

// A run whose last item closes its popup.
template <size_t N>
constexpr Run<N> Closed(Run<N> run) {
    run[N - 1].flags |= MF_END;
    return run;
}

// ---- The runs ----------------------------------------------------------------------------------

constexpr auto kFileOpen = std::to_array<WdMenuTemplateItem>({
    {MF_POPUP, 0, "&File"},
    {MF_STRING, ID_FILE_NEW, "&New\tCtrl+N"},
    {MF_STRING, ID_FILE_OPEN, "&Open...\tCtrl+O"},
});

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

constexpr auto kFilePrint = std::to_array<WdMenuTemplateItem>({
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_FILE_PRINT, "&Print...\tCtrl+P"},
    {MF_STRING, ID_FILE_PRINT_PREVIEW, "Print Pre&view"},
});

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

constexpr auto kEditSelection = std::to_array<WdMenuTemplateItem>({
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_EDIT_CUT, "Cu&t\tCtrl+X"},
    {MF_STRING, ID_EDIT_COPY, "&Copy\tCtrl+C"},
    {MF_STRING, ID_EDIT_PASTE, "&Paste\tCtrl+V"},
    {MF_STRING, ID_EDIT_CLEAR, "&Delete\tDel"},
});

constexpr auto kEditSelectAll = std::to_array<WdMenuTemplateItem>({
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_END, ID_EDIT_SELECT_ALL, "Select &All\tCtrl+A"},
});

constexpr auto kViewBars = std::to_array<WdMenuTemplateItem>({
    {MF_POPUP, 0, "&View"},
    {MF_STRING, ID_VIEW_TOOLBAR, "&Tool Bar"},
    {MF_STRING, ID_VIEW_STATUS_BAR, "&Status Bar"},
});

constexpr auto kViewZoom = std::to_array<WdMenuTemplateItem>({
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_VIEW_ZOOM_IN, "Zoom &In\t+"},
    {MF_STRING, ID_VIEW_ZOOM_OUT, "Zoom &Out\t-"},
    {MF_STRING, ID_VIEW_ZOOM_EXTENTS, "Zoom to &Fit\tCtrl+0"},
    {MF_STRING, ID_VIEW_GRID, "&Grid"},
});

// The project's object list: the parts and the nets of what the tree's selection reaches.
constexpr auto kViewTables = std::to_array<WdMenuTemplateItem>({
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_TABLE_SHOW_FIRST, "&Part List"},
    {MF_STRING, ID_TABLE_SHOW_FIRST + 1, "&Net List"},
});

constexpr auto kViewEnd = std::to_array<WdMenuTemplateItem>({
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_END, ID_LOG_TOGGLE, "Message &Log\tCtrl+L"},
});

constexpr auto kWindow = std::to_array<WdMenuTemplateItem>({
    {MF_POPUP, 0, "&Window"},
    {MF_STRING, ID_WINDOW_CASCADE, "&Cascade"},
    {MF_STRING, ID_WINDOW_TILE_HORZ, "&Tile"},
    {MF_STRING | MF_END, ID_WINDOW_ARRANGE, "&Arrange Icons"},
});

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
    Join(kFileOpen, kFileEnd, Closed(kEditSteps), kViewBars, kViewEnd, kWindow, kHelp);
// The sheet, symbol and drawing windows.
constexpr auto s_documentMenu =
    Join(kFileOpen, kDocumentFile, kFilePrint, kFileEnd, kEditSteps, kEditSelection, kEditSelectAll,
         kViewBars, kViewZoom, kViewEnd, kWindow, kHelp);
// The project windows: the tree's edits and the object list's tables, no page to zoom.
constexpr auto s_projectMenu = Join(kFileOpen, kDocumentFile, kFileSaveAs, kFilePrint, kFileEnd, kEditSteps,
                                    Closed(kEditSelection), kViewBars, kViewTables, kViewEnd, kWindow, kHelp);

constexpr auto kLogFile = std::to_array<WdMenuTemplateItem>({
    {MF_STRING, ID_FILE_SAVE_AS, "Save Log &As..."},
});

constexpr auto kLogEdit = std::to_array<WdMenuTemplateItem>({
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_EDIT_COPY, "&Copy\tCtrl+C"},
    {MF_STRING, ID_EDIT_FIND_LINE, "&Find...\tCtrl+F"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_END, ID_LOG_CLEAR, "C&lear Log"},
});

constexpr auto kLogView = std::to_array<WdMenuTemplateItem>({
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_VIEW_FONT, "&Font..."},
    {MF_STRING | MF_END, ID_LOG_TOGGLE, "Message &Log\tCtrl+L"},
});

constexpr auto kLogHelp = std::to_array<WdMenuTemplateItem>({
    {MF_POPUP | MF_END, 0, "&Help"},
    {MF_STRING, ID_HELP_CONTENTS, "&Contents"},
    {MF_STRING, ID_HELP_TOPIC_FIRST + 3, "Message &Log"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_END, ID_APP_ABOUT, "&About Wiredraw..."},
});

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
};

const ACCEL s_logAccelerators[] = {
    {FVIRTKEY | FCONTROL, 'O', ID_FILE_OPEN},      {FVIRTKEY | FCONTROL, 'Z', ID_EDIT_UNDO},
    {FVIRTKEY | FCONTROL, 'Y', ID_EDIT_REDO},      {FVIRTKEY, VK_F4, ID_EDIT_REPEAT},
    {FVIRTKEY | FCONTROL, 'L', ID_LOG_TOGGLE},     {FVIRTKEY | FCONTROL, 'C', ID_EDIT_COPY},
    {FVIRTKEY | FCONTROL, 'F', ID_EDIT_FIND_LINE}, {FVIRTKEY | FCONTROL, 'P', ID_FILE_PRINT},
};

constexpr size_t kItemSize = sizeof(WdMenuTemplateItem);

const WdResourceEntry s_appMenus[] = {
    {4 /* RT_MENU */, IDR_MAINFRAME, s_mainMenu.data(), s_mainMenu.size() * kItemSize},
    {4 /* RT_MENU */, IDR_LOGTYPE, s_logMenu.data(), s_logMenu.size() * kItemSize},
    {4 /* RT_MENU */, IDR_SHEETTYPE, s_documentMenu.data(), s_documentMenu.size() * kItemSize},
    {4 /* RT_MENU */, IDR_SYMBOLTYPE, s_documentMenu.data(), s_documentMenu.size() * kItemSize},
    {4 /* RT_MENU */, IDR_DRAWINGTYPE, s_documentMenu.data(), s_documentMenu.size() * kItemSize},
    {4 /* RT_MENU */, IDR_DESIGNTYPE, s_projectMenu.data(), s_projectMenu.size() * kItemSize},
    {4 /* RT_MENU */, IDR_DESIGNTYPE2, s_projectMenu.data(), s_projectMenu.size() * kItemSize},
    {9 /* RT_ACCELERATOR */, IDR_MAINFRAME, s_mainAccelerators, sizeof s_mainAccelerators},
    {9 /* RT_ACCELERATOR */, IDR_LOGTYPE, s_logAccelerators, sizeof s_logAccelerators},
};

const WdResourceRegistrar s_appMenuRegistrar(s_appMenus);

} // namespace
