// Menus and accelerators of the main frame (4002) and of the message log's window (2003).
#include "platform/afx/core/afx_res.h"
#include "platform/win/kernel/resource.h"
#include "platform/win/menus/menu.h"
#include "resources/editor_ids.h"

#include <iterator>

namespace {

const WdMenuTemplateItem s_mainMenu[] = {
    {MF_POPUP, 0, "&File"},
    {MF_STRING, ID_FILE_OPEN, "&Open...\tCtrl+O"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_FILE_PRINT_SETUP, "P&rint Setup..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_FILE_MRU_FILE1, "Recent File"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_END, ID_APP_EXIT, "E&xit"},
    {MF_POPUP, 0, "&Edit"},
    {MF_STRING, ID_EDIT_UNDO, "&Undo\tCtrl+Z"},
    {MF_STRING, ID_EDIT_REDO, "&Redo\tCtrl+Y"},
    {MF_STRING | MF_END, ID_EDIT_REPEAT, "Re&peat\tF4"},
    {MF_POPUP, 0, "&View"},
    {MF_STRING, ID_VIEW_TOOLBAR, "&Tool Bar"},
    {MF_STRING, ID_VIEW_STATUS_BAR, "&Status Bar"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_END, ID_LOG_TOGGLE, "Message &Log\tCtrl+L"},
    {MF_POPUP, 0, "&Window"},
    {MF_STRING, ID_WINDOW_CASCADE, "&Cascade"},
    {MF_STRING, ID_WINDOW_TILE_HORZ, "&Tile"},
    {MF_STRING | MF_END, ID_WINDOW_ARRANGE, "&Arrange Icons"},
    {MF_POPUP | MF_END, 0, "&Help"},
    {MF_STRING, ID_HELP_CONTENTS, "&Contents"},
    {MF_STRING, ID_HELP_SEARCH, "&Search..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_END, ID_APP_ABOUT, "&About Wiredraw..."},
};

const WdMenuTemplateItem s_logMenu[] = {
    {MF_POPUP, 0, "&File"},
    {MF_STRING, ID_FILE_OPEN, "&Open...\tCtrl+O"},
    {MF_STRING, ID_FILE_SAVE_AS, "Save Log &As..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_FILE_PRINT, "&Print...\tCtrl+P"},
    {MF_STRING, ID_FILE_PRINT_PREVIEW, "Print Pre&view"},
    {MF_STRING, ID_FILE_PRINT_SETUP, "P&rint Setup..."},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_FILE_MRU_FILE1, "Recent File"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_END, ID_APP_EXIT, "E&xit"},
    {MF_POPUP, 0, "&Edit"},
    {MF_STRING, ID_EDIT_UNDO, "&Undo\tCtrl+Z"},
    {MF_STRING, ID_EDIT_REDO, "&Redo\tCtrl+Y"},
    {MF_STRING, ID_EDIT_REPEAT, "Re&peat\tF4"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_EDIT_COPY, "&Copy\tCtrl+C"},
    {MF_STRING, ID_EDIT_FIND_LINE, "&Find...\tCtrl+F"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_END, ID_LOG_CLEAR, "C&lear Log"},
    {MF_POPUP, 0, "&View"},
    {MF_STRING, ID_VIEW_TOOLBAR, "&Tool Bar"},
    {MF_STRING, ID_VIEW_STATUS_BAR, "&Status Bar"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, ID_VIEW_FONT, "&Font..."},
    {MF_STRING | MF_END, ID_LOG_TOGGLE, "Message &Log\tCtrl+L"},
    {MF_POPUP, 0, "&Window"},
    {MF_STRING, ID_WINDOW_CASCADE, "&Cascade"},
    {MF_STRING, ID_WINDOW_TILE_HORZ, "&Tile"},
    {MF_STRING | MF_END, ID_WINDOW_ARRANGE, "&Arrange Icons"},
    {MF_POPUP | MF_END, 0, "&Help"},
    {MF_STRING, ID_HELP_CONTENTS, "&Contents"},
    {MF_STRING, ID_HELP_TOPIC_FIRST + 3, "Message &Log"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_END, ID_APP_ABOUT, "&About Wiredraw..."},
};

const ACCEL s_mainAccelerators[] = {
    {FVIRTKEY | FCONTROL, 'O', ID_FILE_OPEN},  {FVIRTKEY | FCONTROL, 'Z', ID_EDIT_UNDO},
    {FVIRTKEY | FCONTROL, 'Y', ID_EDIT_REDO},  {FVIRTKEY, VK_F4, ID_EDIT_REPEAT},
    {FVIRTKEY | FCONTROL, 'L', ID_LOG_TOGGLE},
};

const ACCEL s_logAccelerators[] = {
    {FVIRTKEY | FCONTROL, 'O', ID_FILE_OPEN},      {FVIRTKEY | FCONTROL, 'Z', ID_EDIT_UNDO},
    {FVIRTKEY | FCONTROL, 'Y', ID_EDIT_REDO},      {FVIRTKEY, VK_F4, ID_EDIT_REPEAT},
    {FVIRTKEY | FCONTROL, 'L', ID_LOG_TOGGLE},     {FVIRTKEY | FCONTROL, 'C', ID_EDIT_COPY},
    {FVIRTKEY | FCONTROL, 'F', ID_EDIT_FIND_LINE}, {FVIRTKEY | FCONTROL, 'P', ID_FILE_PRINT},
};

const WdResourceEntry s_appMenus[] = {
    {4 /* RT_MENU */, IDR_MAINFRAME, s_mainMenu, sizeof s_mainMenu},
    {4 /* RT_MENU */, IDR_LOGTYPE, s_logMenu, sizeof s_logMenu},
    {9 /* RT_ACCELERATOR */, IDR_MAINFRAME, s_mainAccelerators, sizeof s_mainAccelerators},
    {9 /* RT_ACCELERATOR */, IDR_LOGTYPE, s_logAccelerators, sizeof s_logAccelerators},
};

const WdResourceRegistrar s_appMenuRegistrar(s_appMenus);

} // namespace
