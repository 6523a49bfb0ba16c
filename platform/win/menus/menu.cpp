/*
 * Keeps every menu in one table under a numeric handle and implements the calls that build,
 * change, query and destroy them. A submenu is an item that stores another menu's handle, so a
 * menu tree is walked by looking up handle after handle. Most calls first resolve a position or
 * command id to an item and the menu that directly holds it, then work on that item. New items are
 * filled in a temporary first, so a refused call leaves the menu as it was. The wait for the next
 * message in modal loops and the mnemonic lookup also live here.
 */
#include "platform/win/menus/menu_data.h"

#include "platform/win/kernel/error.h"
#include "platform/win/user/user.h"

#include <cctype>
#include <cstring>
#include <memory>
#include <unordered_map>

namespace wd::menus {
namespace {

struct Table {
    // Each menu has its own allocation, so a Menu pointer stays valid while other menus are added
    // or removed. A MenuItem pointer lasts only until its menu's item list changes.
    std::unordered_map<HMENU, std::unique_ptr<Menu>> menus;
    uintptr_t next = 0x30000;
};

Table& Menus() {
    static Table table;
    return table;
}

HMENU NewMenu(bool popup) {
    Table& t = Menus();
    auto handle = reinterpret_cast<HMENU>(t.next);
    t.next += 4;
    auto menu = std::make_unique<Menu>();
    menu->popup = popup;
    t.menus.emplace(handle, std::move(menu));
    // Called for every new menu, but only the first call has an effect.
    WdInstallMenuBar();
    return handle;
}

constexpr UINT kStateBits = MF_GRAYED | MF_DISABLED | MF_CHECKED | MF_HILITE | MF_DEFAULT;

bool FillItem(MenuItem& item, UINT flags, UINT_PTR idOrPopup, LPCSTR text) {
    // Some bits have two meanings: 0x200 is both MF_DELETE and MFT_RADIOCHECK. Clearing the
    // request bits keeps them from being read later as item states; the radio mark is set by
    // CheckMenuRadioItem alone.
    item.flags = flags & ~(MF_BYPOSITION | MF_REMOVE | MF_APPEND | MF_DELETE);
    item.sub = nullptr;
    item.id = 0;
    if (flags & MF_POPUP) {
        item.sub = reinterpret_cast<HMENU>(idOrPopup);
        if (!FindMenu(item.sub)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return false;
        }
        // A menu made by CreateMenu becomes a popup once it hangs below an item.
        FindMenu(item.sub)->popup = true;
    } else {
        // Ids keep 16 bits, as WM_COMMAND carries them: 0x1F006 is stored as 0xF006, and lookups
        // mask the wanted id likewise.
        item.id = static_cast<UINT>(idOrPopup & 0xFFFF);
    }
    item.text.clear();
    if (!(flags & (MF_SEPARATOR | MF_BITMAP | MF_OWNERDRAW)) && text)
        item.text = text;
    return true;
}

// Every command of a menu and its submenus, for MF_BYCOMMAND.
MenuItem* FindByCommand(HMENU menu, UINT id, HMENU* owner, int* index, int depth) {
    Menu* m = FindMenu(menu);
    // The depth limit ends the search in a menu that contains itself.
    if (!m || depth > 16)
        return nullptr;
    for (size_t i = 0; i < m->items.size(); ++i) {
        MenuItem& item = m->items[i];
        // Depth first, in item order: a submenu is searched before the items after it, and the
        // first match wins. An item that opens a submenu is not matched by id itself.
        if (item.sub) {
            if (MenuItem* found = FindByCommand(item.sub, id, owner, index, depth + 1))
                return found;
        } else if (item.id == (id & 0xFFFF) && !(item.flags & MF_SEPARATOR)) {
            if (owner)
                *owner = menu;
            if (index)
                *index = static_cast<int>(i);
            return &item;
        }
    }
    return nullptr;
}

} // namespace

Menu* FindMenu(HMENU menu) {
    auto& menus = Menus().menus;
    auto it = menus.find(menu);
    return it == menus.end() ? nullptr : it->second.get();
}

MenuItem* FindItem(HMENU menu, UINT item, UINT flags, HMENU* owner, int* index) {
    if (flags & MF_BYPOSITION) {
        Menu* m = FindMenu(menu);
        // A position counts in this menu only, separators and submenus included. A position of -1
        // arrives as 0xFFFFFFFF and so fails the range test.
        if (!m || item >= m->items.size())
            return nullptr;
        if (owner)
            *owner = menu;
        if (index)
            *index = static_cast<int>(item);
        return &m->items[item];
    }
    return FindByCommand(menu, item, owner, index, 0);
}

char Mnemonic(const std::string& text) {
    return WdMnemonicOf(text.c_str());
}

} // namespace wd::menus

using namespace wd::menus;

char WdMnemonicOf(const char* text) {
    // In "Save && E&xit" the pair "&&" is a literal ampersand and is skipped whole, so the answer
    // is 'x'. A lone '&' at the end has no character after it and counts for nothing.
    for (size_t i = 0; text && text[i] && text[i + 1]; ++i) {
        if (text[i] != '&')
            continue;
        if (text[i + 1] == '&') {
            ++i;
            continue;
        }
        return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
    }
    return 0;
}

bool WdGetModalMessage(MSG& msg, WdModalIdle& idle) {
    while (!PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (idle.owner && !idle.sent && IsWindow(idle.owner)) {
            // Marked before sending, so the owner is told once per idle stretch. The queue is then
            // looked at again before waiting, because the handler may have posted messages.
            idle.sent = true;
            SendMessageA(idle.owner, WM_ENTERIDLE, idle.source, reinterpret_cast<LPARAM>(idle.window));
            continue;
        }
        WaitMessage();
    }
    idle.sent = false;
    if (msg.message == WM_QUIT) {
        // Taking WM_QUIT off the queue here would hide it from the outer loop, so it is posted
        // again.
        PostQuitMessage(static_cast<int>(msg.wParam));
        return false;
    }
    return true;
}

HMENU CreateMenu() {
    return NewMenu(false);
}

HMENU CreatePopupMenu() {
    return NewMenu(true);
}

BOOL IsMenu(HMENU menu) {
    return FindMenu(menu) != nullptr;
}

BOOL DestroyMenu(HMENU menu) {
    auto& menus = Menus().menus;
    auto it = menus.find(menu);
    if (it == menus.end()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // The menu leaves the table before its submenus are destroyed, so a submenu that leads back to
    // it finds nothing and the recursion ends. The local pointer keeps the items alive for the
    // loop.
    std::unique_ptr<Menu> gone = std::move(it->second);
    menus.erase(it);
    for (const MenuItem& item : gone->items)
        if (item.sub)
            DestroyMenu(item.sub);
    return TRUE;
}

HMENU LoadMenuIndirectA(const WdMenuTemplateItem* items, size_t count) {
    HMENU root = CreateMenu();
    struct Level {
        HMENU menu;
        bool endsWithChild; // its last item was this submenu: it ends when the submenu does
    };
    // The stack of open levels, innermost last. For File (popup), Open, Exit (end), Help (popup,
    // end), About (end): Exit closes File and leaves the root, while About closes Help and then
    // the root, whose last item was Help.
    std::vector<Level> levels{{root, false}};
    for (size_t i = 0; i < count && !levels.empty(); ++i) {
        const WdMenuTemplateItem& t = items[i];
        // MF_END has the same value as MF_HILITE, so it must not reach the stored item.
        UINT flags = t.flags & ~MF_END;
        if (flags & MF_POPUP) {
            HMENU sub = CreatePopupMenu();
            AppendMenuA(levels.back().menu, flags, reinterpret_cast<UINT_PTR>(sub), t.text);
            // Noted on the parent before the child is pushed; afterwards back() is the child.
            levels.back().endsWithChild = (t.flags & MF_END) != 0;
            levels.push_back({sub, false});
            continue;
        }
        AppendMenuA(levels.back().menu, flags, t.id, t.text);
        if (t.flags & MF_END) {
            levels.pop_back();
            while (!levels.empty() && levels.back().endsWithChild)
                levels.pop_back();
        }
    }
    return root;
}

HMENU LoadMenuA(HINSTANCE, LPCSTR name) {
    if (!IS_INTRESOURCE(name)) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    const WdResourceEntry* entry =
        WdFindResource(4 /* RT_MENU */, static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name)));
    if (!entry) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return LoadMenuIndirectA(static_cast<const WdMenuTemplateItem*>(entry->data),
                             entry->size / sizeof(WdMenuTemplateItem));
}

BOOL AppendMenuA(HMENU menu, UINT flags, UINT_PTR idOrPopup, LPCSTR text) {
    Menu* m = FindMenu(menu);
    if (!m) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    MenuItem item;
    if (!FillItem(item, flags, idOrPopup, text))
        return FALSE;
    m->items.push_back(std::move(item));
    return TRUE;
}

BOOL InsertMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCSTR text) {
    HMENU owner = menu;
    int index = -1;
    Menu* m = FindMenu(menu);
    if (!m) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // A position past the end (or -1) appends; a command not found appends too.
    if (!FindItem(menu, position, flags, &owner, &index))
        return AppendMenuA(menu, flags & ~MF_BYPOSITION, idOrPopup, text);
    MenuItem item;
    if (!FillItem(item, flags, idOrPopup, text))
        return FALSE;
    // With MF_BYCOMMAND the item may have been found in a submenu; the new one goes in front of it
    // there, not into the menu passed in.
    Menu* target = FindMenu(owner);
    target->items.insert(target->items.begin() + index, std::move(item));
    return TRUE;
}

BOOL ModifyMenuA(HMENU menu, UINT position, UINT flags, UINT_PTR idOrPopup, LPCSTR text) {
    MenuItem* item = FindItem(menu, position, flags);
    if (!item) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    MenuItem replaced;
    // The new flags replace the old ones entirely, so a check mark or gray state is lost unless
    // passed again. A refused replacement leaves the old item and its submenu in place.
    if (!FillItem(replaced, flags, idOrPopup, text))
        return FALSE;
    if (item->sub && item->sub != replaced.sub)
        DestroyMenu(item->sub);
    *item = std::move(replaced);
    return TRUE;
}

static BOOL TakeItem(HMENU menu, UINT position, UINT flags, bool destroy) {
    HMENU owner = nullptr;
    int index = -1;
    MenuItem* item = FindItem(menu, position, flags, &owner, &index);
    if (!item) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Read before the erase, which invalidates item.
    HMENU sub = item->sub;
    Menu* m = FindMenu(owner);
    m->items.erase(m->items.begin() + index);
    if (destroy && sub)
        DestroyMenu(sub);
    return TRUE;
}

BOOL DeleteMenu(HMENU menu, UINT position, UINT flags) {
    return TakeItem(menu, position, flags, true);
}

BOOL RemoveMenu(HMENU menu, UINT position, UINT flags) {
    return TakeItem(menu, position, flags, false);
}

UINT EnableMenuItem(HMENU menu, UINT position, UINT flags) {
    MenuItem* item = FindItem(menu, position, flags);
    if (!item)
        return static_cast<UINT>(-1);
    UINT previous = item->flags & (MF_GRAYED | MF_DISABLED);
    // MF_ENABLED is 0, so enabling just clears both bits: flags 0x09 (checked and grayed) become
    // 0x08 and the answer is 1.
    item->flags = (item->flags & ~(MF_GRAYED | MF_DISABLED)) | (flags & (MF_GRAYED | MF_DISABLED));
    return previous;
}

DWORD CheckMenuItem(HMENU menu, UINT position, UINT flags) {
    MenuItem* item = FindItem(menu, position, flags);
    if (!item)
        return static_cast<DWORD>(-1);
    DWORD previous = item->flags & MF_CHECKED;
    item->flags = (item->flags & ~MF_CHECKED) | (flags & MF_CHECKED);
    return previous;
}

BOOL CheckMenuRadioItem(HMENU menu, UINT first, UINT last, UINT check, UINT flags) {
    Menu* m = FindMenu(menu);
    if (!m)
        return FALSE;
    bool found = false;
    // Only the menu's own items are visited, not those of submenus. Items in the range lose their
    // check even when the one to check is not found, and items outside it stay untouched.
    for (size_t i = 0; i < m->items.size(); ++i) {
        MenuItem& item = m->items[i];
        UINT key = (flags & MF_BYPOSITION) ? static_cast<UINT>(i) : item.id;
        if (item.sub || (item.flags & MF_SEPARATOR) || key < first || key > last)
            continue;
        if (key == check) {
            item.flags |= MF_CHECKED | MFT_RADIOCHECK;
            found = true;
        } else {
            item.flags &= ~MF_CHECKED;
        }
    }
    return found;
}

UINT GetMenuState(HMENU menu, UINT position, UINT flags) {
    MenuItem* item = FindItem(menu, position, flags);
    if (!item)
        return static_cast<UINT>(-1);
    UINT state = item->flags & (kStateBits | MF_SEPARATOR | MF_POPUP | MF_MENUBARBREAK | MF_MENUBREAK |
                                MF_OWNERDRAW | MF_BITMAP);
    // Five items below a popup give 0x510. Test MF_POPUP before reading the other bits: a count of
    // 8 sets 0x800, which is also MF_SEPARATOR.
    if (item->sub) // a submenu answers its item count in the high byte
        state |= static_cast<UINT>(FindMenu(item->sub)->items.size() & 0xFF) << 8;
    return state;
}

int GetMenuStringA(HMENU menu, UINT position, LPSTR buffer, int max, UINT flags) {
    MenuItem* item = FindItem(menu, position, flags);
    if (!item)
        return 0;
    if (!buffer || max <= 0)
        return static_cast<int>(item->text.size());
    // The terminator counts toward max: "Open" with max 3 gives "Op" and the answer 2.
    size_t n = std::min(item->text.size(), static_cast<size_t>(max - 1));
    std::memcpy(buffer, item->text.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}

int GetMenuItemCount(HMENU menu) {
    Menu* m = FindMenu(menu);
    if (!m) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    return static_cast<int>(m->items.size());
}

UINT GetMenuItemID(HMENU menu, int position) {
    Menu* m = FindMenu(menu);
    if (!m || position < 0 || static_cast<size_t>(position) >= m->items.size() || m->items[position].sub)
        return static_cast<UINT>(-1);
    return m->items[position].id;
}

HMENU GetSubMenu(HMENU menu, int position) {
    Menu* m = FindMenu(menu);
    if (!m || position < 0 || static_cast<size_t>(position) >= m->items.size())
        return nullptr;
    return m->items[position].sub;
}
