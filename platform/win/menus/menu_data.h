// Inside the menu code: the items of a menu and the handle table. Private to this folder.
#pragma once

#include "platform/win/menus/menu.h"

#include <string>
#include <vector>

namespace wd::menus {

struct MenuItem {
    UINT flags = 0; // MF_* type and state bits
    UINT id = 0;    // command id (0xFFFF-masked as Win32 keeps it), unused for submenus
    HMENU sub = nullptr;
    std::string text; // may hold '&' mnemonics and a '\t' before the accelerator text
};

struct Menu {
    std::vector<MenuItem> items;
    bool popup = false;
};

Menu* FindMenu(HMENU menu);
// The item of a menu by position or by command (searching submenus); its menu comes back in owner.
MenuItem* FindItem(HMENU menu, UINT item, UINT flags, HMENU* owner = nullptr, int* index = nullptr);
// The mnemonic character of a text (after a single '&'), lower-cased; 0 when none.
char Mnemonic(const std::string& text);

} // namespace wd::menus
