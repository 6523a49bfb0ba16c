// The commands the program offers: the id tables give each command name one number and each
// number one command; every command on a menu, the main tool bar or a key has a handler in the
// front end; a menu names a command once; a key runs one command, and the key a menu item shows
// is the key that runs it.
#include "app/main_frame.h"
#include "documents/design_type/design_type_frame.h"
#include "platform/afx/core/afx_res.h"
#include "platform/afx/core/cmd_target.h"
#include "platform/win/menus/menu.h"
#include "resources/editor_ids.h"
#include "resources/frame_ids.h"
#include "resources/list_ids.h"
#include "resources/project_ids.h"
#include "resources/symbol_ids.h"
#include "resources/view_ids.h"
#include "tests/app/editor_fixture.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace wd::test {
namespace {

// The menus of the frame, the log and the document templates, and the key tables.
constexpr UINT kMenus[] = {IDR_MAINFRAME,   IDR_LOGTYPE,    IDR_SHEETTYPE,  IDR_SYMBOLTYPE,
                           IDR_DRAWINGTYPE, IDR_DESIGNTYPE, IDR_DESIGNTYPE2};
constexpr UINT kKeyTables[] = {IDR_MAINFRAME, IDR_LOGTYPE, IDR_DESIGNTYPE, IDR_DESIGNTYPE2};

// Every command item of a menu and its popups, in order.
void CollectCommands(HMENU hMenu, std::vector<UINT>& rIds, std::vector<std::string>& rTexts) {
    for (int i = 0; i < ::GetMenuItemCount(hMenu); ++i) {
        if (HMENU hSub = ::GetSubMenu(hMenu, i)) {
            CollectCommands(hSub, rIds, rTexts);
            continue;
        }
        const UINT nID = ::GetMenuItemID(hMenu, i);
        if (nID == 0)
            continue; // a separator
        char text[128] = {};
        ::GetMenuStringA(hMenu, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
        rIds.push_back(nID);
        rTexts.emplace_back(text);
    }
}

struct MenuCommands {
    std::vector<UINT> ids;
    std::vector<std::string> texts;
};

MenuCommands CommandsOfMenu(UINT nMenu) {
    MenuCommands commands;
    HMENU hMenu = ::LoadMenuA(nullptr, MAKEINTRESOURCEA(nMenu));
    if (hMenu != nullptr) {
        CollectCommands(hMenu, commands.ids, commands.texts);
        ::DestroyMenu(hMenu);
    }
    return commands;
}

std::vector<ACCEL> KeysOf(UINT nTable) {
    HACCEL hTable = ::LoadAcceleratorsA(nullptr, MAKEINTRESOURCEA(nTable));
    std::vector<ACCEL> keys(static_cast<size_t>(::CopyAcceleratorTableA(hTable, nullptr, 0)));
    ::CopyAcceleratorTableA(hTable, keys.data(), static_cast<int>(keys.size()));
    ::DestroyAcceleratorTable(hTable);
    return keys;
}

// How a menu item writes a key after its tab.
std::string KeyText(const ACCEL& key) {
    if (!(key.fVirt & FVIRTKEY))
        return std::string(1, static_cast<char>(key.key));
    std::string text = (key.fVirt & FCONTROL) ? "Ctrl+" : "";
    if (key.fVirt & FSHIFT)
        text += "Shift+";
    if (key.key == VK_DELETE)
        return text + "Del";
    if (key.key >= VK_F1 && key.key <= VK_F12)
        return text + "F" + std::to_string(key.key - VK_F1 + 1);
    return text + static_cast<char>(key.key);
}

// The message map of any command target.
struct MapReader : CCmdTarget {
    static const AFX_MSGMAP* Of(const CCmdTarget* pTarget) {
        return (pTarget->*(&MapReader::GetMessageMap))();
    }
};

// The message maps of the front end: the application's and those of every class that can be
// made by name (documents, views, frames, controls); each map leads on to its bases'.
std::vector<const AFX_MSGMAP*> FrontEndMaps(const CCmdTarget* pApp) {
    std::vector<const AFX_MSGMAP*> maps{MapReader::Of(pApp)};
    for (CRuntimeClass* pClass = CRuntimeClass::GetFirstClass(); pClass != nullptr;
         pClass = pClass->m_pNextClass) {
        if (pClass->m_pfnCreateObject == nullptr || !pClass->IsDerivedFrom(RUNTIME_CLASS(CCmdTarget)))
            continue;
        std::unique_ptr<CObject> pObject(pClass->CreateObject());
        if (auto* pTarget = dynamic_cast<CCmdTarget*>(pObject.get()))
            maps.push_back(MapReader::Of(pTarget));
    }
    return maps;
}

bool HasCommandHandler(const std::vector<const AFX_MSGMAP*>& maps, UINT nID) {
    for (const AFX_MSGMAP* pMap : maps)
        if (const AFX_MSGMAP_ENTRY* pEntry = AfxFindCommandEntry(pMap, WM_COMMAND, CN_COMMAND, nID);
            pEntry != nullptr && pEntry->match == WdMsgMatch::Command)
            return true;
    return false;
}

// Each command the menus, the keys and the main tool bar offer, with where it is offered first.
std::map<UINT, std::string> OfferedCommands(CMainFrameEx& frame) {
    std::map<UINT, std::string> offered;
    for (UINT nMenu : kMenus)
        for (UINT nID : CommandsOfMenu(nMenu).ids)
            offered.emplace(nID, "menu " + std::to_string(nMenu));
    for (UINT nTable : kKeyTables)
        for (const ACCEL& key : KeysOf(nTable))
            offered.emplace(key.cmd, "key " + KeyText(key));
    for (int i = 0; i < frame.GetToolBar().GetCount(); ++i) {
        const UINT nID = frame.GetToolBar().GetItemID(i);
        if (nID != ID_SEPARATOR)
            offered.emplace(nID, "tool button " + std::to_string(i));
    }
    return offered;
}

using CommandIds = EditorTest;

TEST_F(CommandIds, EveryCommandOnAMenuTheToolBarOrAKeyHasAHandler) {
    ASSERT_TRUE(Start());
    for (UINT nMenu : kMenus)
        ASSERT_FALSE(CommandsOfMenu(nMenu).ids.empty()) << "menu " << nMenu;
    auto* pFrame = dynamic_cast<CMainFrameEx*>(MainFrame());
    ASSERT_NE(pFrame, nullptr);
    const std::map<UINT, std::string> offered = OfferedCommands(*pFrame);
    const std::vector<const AFX_MSGMAP*> maps = FrontEndMaps(m_app.get());
    for (const auto& [nID, where] : offered)
        EXPECT_TRUE(HasCommandHandler(maps, nID)) << "command " << nID << " (0x" << std::hex << nID
                                                  << std::dec << ") on " << where << " has no handler";
}

// The commands a handler of the front end runs that no menu, key table or the main tool bar
// offers, and why.
struct NotOffered {
    UINT nFirst;
    UINT nLast;
    const char* pszReason;
};
constexpr NotOffered kNotOffered[] = {
    {ID_VIEW_ZOOM_IN_CURSOR, ID_VIEW_ZOOM_IN_CURSOR, "the page's context menu: zoom in where it was opened"},
    {kShownCommand, kHiddenCommand, "the symbol frame tells its grid that it is shown or hidden"},
    {ID_FILE_NEW_DESIGN, ID_FILE_NEW_DESIGN, "the start without a file sends it; File > New is the user's"},
    {ID_FILE_NEW_LIBRARY_2, ID_FILE_NEW_LIBRARY_3, "other entry points of File > New Library"},
    {ID_VIEW_CENTER_CURSOR, ID_VIEW_CENTER_CURSOR, "a key command no key table binds yet"},
    {ID_TOOL_END, ID_TOOL_END, "ends the running tool; the view's Escape does the same"},
    {ID_SHEET_PRESS_AT_CURSOR, ID_SHEET_ACT_AT_CURSOR,
     "a button press at the cursor; the view's Space and Enter"},
    {ID_SHEET_SPACE_PRESS, ID_SHEET_ENTER_PRESS, "the sheet's Space and Enter, which its key handling does"},
    {ID_SHEET_SHORTCUT_FIRST, ID_SHEET_SHORTCUT_LAST, "palette shortcuts: the Place menu offers the tools"},
    {ID_SHEET_PALETTE_FIRST, ID_SHEET_PALETTE_LAST, "palette shortcuts: the Place menu offers the tools"},
    {ID_SHEET_OBJECT_COMMAND, ID_SHEET_OBJECT_COMMAND, "one object's action; Edit > Properties runs it"},
    {ID_SHEET_DIALOG_CONTEXT, ID_SHEET_DIALOG_CONTEXT,
     "the sheet's context menu: go to from where it was opened"},
    {ID_DESIGN_STAMP, ID_DESIGN_STAMP, "the stamp tool; Place > Graphic from Library is the user's"},
    {ID_TOOL_SYMBOL_PIN_PRESS, ID_TOOL_PIN_ROW_PRESS,
     "press the symbol palette's pin tools; Place offers them"},
    {ID_TABLE_GOTO, ID_TABLE_GOTO, "the object list's double-clicked row"},
    {ID_WINDOW_NEW, ID_WINDOW_NEW, "the platform's MDI frame; a second window of a page is not offered"},
    {ID_WINDOW_TILE_VERT, ID_WINDOW_TILE_VERT, "the platform's MDI frame; Window > Tile is the user's"},
    {AFX_ID_PREVIEW_CLOSE, AFX_ID_PREVIEW_ZOOMOUT, "the print preview's own bar"},
};

const NotOffered* FindNotOffered(UINT nID) {
    for (const NotOffered& entry : kNotOffered)
        if (nID >= entry.nFirst && nID <= entry.nLast)
            return &entry;
    return nullptr;
}

TEST_F(CommandIds, EveryCommandTheFrontEndHandlesIsOnAMenuAKeyOrABar) {
    ASSERT_TRUE(Start());
    auto* pFrame = dynamic_cast<CMainFrameEx*>(MainFrame());
    ASSERT_NE(pFrame, nullptr);
    const std::map<UINT, std::string> offered = OfferedCommands(*pFrame);
    std::map<UINT, std::string> handled; // id -> a class whose own map handles it
    for (CRuntimeClass* pClass = CRuntimeClass::GetFirstClass(); pClass != nullptr;
         pClass = pClass->m_pNextClass) {
        if (pClass->m_pfnCreateObject == nullptr || !pClass->IsDerivedFrom(RUNTIME_CLASS(CCmdTarget)))
            continue;
        std::unique_ptr<CObject> pObject(pClass->CreateObject());
        auto* pTarget = dynamic_cast<CCmdTarget*>(pObject.get());
        if (pTarget == nullptr)
            continue;
        const AFX_MSGMAP_ENTRY* pEntries = MapReader::Of(pTarget)->lpEntries;
        const auto isCommand = [](const AFX_MSGMAP_ENTRY& entry) {
            return entry.match == WdMsgMatch::Command && entry.nMessage == WM_COMMAND &&
                   entry.nCode == CN_COMMAND;
        };
        // A view's second number for a command the menu offers under the frame's runs the same
        // handler: the menu reaches it.
        const auto aliasOffered = [&](const AFX_MSGMAP_ENTRY& entry) {
            for (const AFX_MSGMAP_ENTRY* pOther = pEntries; pOther->match != WdMsgMatch::End; ++pOther)
                if (pOther != &entry && isCommand(*pOther) && pOther->pfn == entry.pfn &&
                    pOther->nID == pOther->nLastID && offered.count(pOther->nID))
                    return true;
            return false;
        };
        for (const AFX_MSGMAP_ENTRY* pEntry = pEntries; pEntry->match != WdMsgMatch::End; ++pEntry)
            if (isCommand(*pEntry) && (pEntry->nID != pEntry->nLastID || !aliasOffered(*pEntry)))
                for (UINT nID = pEntry->nID; nID <= pEntry->nLastID; ++nID)
                    handled.emplace(nID, pClass->m_lpszClassName);
    }
    ASSERT_GT(handled.size(), 100u);
    for (const auto& [nID, where] : handled) {
        const NotOffered* pException = FindNotOffered(nID);
        if (offered.count(nID))
            continue;
        EXPECT_NE(pException, nullptr) << "command " << nID << " (0x" << std::hex << nID << std::dec
                                       << ") of " << where << " is on no menu, key or bar";
    }
    // A single command listed here that is offered after all leaves the list.
    for (const NotOffered& entry : kNotOffered) {
        if (entry.nFirst == entry.nLast) {
            EXPECT_FALSE(offered.count(entry.nFirst)) << entry.nFirst << " is offered: " << entry.pszReason;
        }
    }
}

TEST(CommandIdsOfMenus, AMenuNamesACommandOnceAndShowsTheKeyThatRunsIt) {
    std::map<UINT, std::map<std::string, UINT>> keys; // table -> key text -> command
    for (UINT nTable : kKeyTables)
        for (const ACCEL& key : KeysOf(nTable))
            EXPECT_TRUE(keys[nTable].emplace(KeyText(key), key.cmd).second)
                << KeyText(key) << " is given twice in key table " << nTable;
    // A window's own keys come first while it is active: where its table and the frame's have a
    // key, it runs one command.
    for (UINT nTable : {IDR_LOGTYPE, IDR_DESIGNTYPE, IDR_DESIGNTYPE2})
        for (const auto& [text, nID] : keys[nTable]) {
            auto it = keys[IDR_MAINFRAME].find(text);
            EXPECT_TRUE(it == keys[IDR_MAINFRAME].end() || it->second == nID) << nTable << ": " << text;
        }

    for (UINT nMenu : kMenus) {
        const MenuCommands commands = CommandsOfMenu(nMenu);
        EXPECT_FALSE(commands.ids.empty()) << "no menu " << nMenu;
        std::set<UINT> seen;
        for (size_t i = 0; i < commands.ids.size(); ++i) {
            const UINT nID = commands.ids[i];
            EXPECT_TRUE(seen.insert(nID).second) << "command " << nID << " twice on menu " << nMenu;
            const std::string& text = commands.texts[i];
            const size_t tab = text.find('\t');
            if (tab == std::string::npos)
                continue;
            const std::string shown = text.substr(tab + 1);
            // The log's and the project's windows run their own keys and then the frame's.
            const bool bOwnKeys = nMenu == IDR_LOGTYPE || nMenu == IDR_DESIGNTYPE || nMenu == IDR_DESIGNTYPE2;
            UINT nRun = 0;
            for (UINT nTable :
                 bOwnKeys ? std::vector<UINT>{nMenu, IDR_MAINFRAME} : std::vector<UINT>{IDR_MAINFRAME})
                if (auto it = keys[nTable].find(shown); nRun == 0 && it != keys[nTable].end())
                    nRun = it->second;
            EXPECT_EQ(nRun, nID) << "menu " << nMenu << ": \"" << text << "\" shows a key that runs "
                                 << (nRun ? std::to_string(nRun) : std::string("nothing"));
        }
    }
}

// The id tables of resources/: `constexpr UINT ID_... = number;`, and _FIRST/_LAST pairs whose
// range belongs to them.
TEST(CommandIdsOfTables, EachCommandNameHasOneNumberAndEachNumberOneCommand) {
    const std::filesystem::path folder = std::filesystem::path(WD_SOURCE_DIR) / "resources";
    const std::regex definition(R"(^\s*constexpr\s+UINT\s+(ID_\w+)\s*=\s*(0x[0-9A-Fa-f]+|\d+)\s*;)");
    const std::regex anyDefinition(R"(^\s*constexpr\s+UINT\s+(ID_\w+)\s*=)");
    std::map<std::string, std::vector<std::string>> places; // name -> header of each definition
    std::map<std::string, UINT> values;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.size() < 6 || name.substr(name.size() - 6) != "_ids.h")
            continue;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            std::smatch match;
            if (std::regex_search(line, match, definition)) {
                places[match[1]].push_back(name);
                values[match[1]] = static_cast<UINT>(std::stoul(match[2], nullptr, 0));
            } else {
                EXPECT_FALSE(std::regex_search(line, anyDefinition))
                    << name << ": a number this check reads: " << line;
            }
        }
    }
    ASSERT_GT(values.size(), 50u);
    for (const auto& [name, where] : places)
        EXPECT_EQ(where.size(), 1u) << name << " is given in " << where.size() << " places (" << where.front()
                                    << ", " << where.back() << ")";

    std::map<UINT, std::set<std::string>> owners; // number -> the commands it stands for
    for (const auto& [name, nValue] : values) {
        const size_t suffix = name.rfind("_FIRST");
        if (suffix != std::string::npos && suffix + 6 == name.size()) {
            const std::string range = name.substr(0, suffix);
            if (auto last = values.find(range + "_LAST"); last != values.end()) {
                for (UINT n = nValue; n <= last->second; ++n)
                    owners[n].insert(range);
                continue;
            }
        }
        if (name.size() > 5 && name.substr(name.size() - 5) == "_LAST" &&
            values.count(name.substr(0, name.size() - 5) + "_FIRST"))
            continue;
        owners[nValue].insert(name);
    }
    // The context menu's title items carry the numbers of their texts; one is a palette tool's.
    const std::set<std::string> sharedTitle = {"ID_MENU_BUS", "ID_TOOL_POLYGON"};
    for (const auto& [nValue, names] : owners) {
        if (names.size() < 2 || names == sharedTitle)
            continue;
        std::string list;
        for (const std::string& name : names)
            list += " " + name;
        ADD_FAILURE() << "number " << nValue << " (0x" << std::hex << nValue << std::dec << ") stands for"
                      << list;
    }
}

} // namespace
} // namespace wd::test
