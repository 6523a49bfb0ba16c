/*
 * Turns key messages into commands by looking them up in tables of key combinations, built from an
 * array or a resource. The tables live in one map shared by all callers, under handles counted up
 * from a fixed start, and each table owns a copy of its entries. A message goes to the first entry
 * that fits it, then past the state of the matching menu item, and ends as a message sent to the
 * window. The window is asked to update its menu before that state is read.
 */
#include "platform/win/kernel/error.h"
#include "platform/win/menus/menu.h"
#include "platform/win/menus/menu_data.h"
#include "platform/win/user/user.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace {

struct Accelerators {
    std::unordered_map<HACCEL, std::vector<ACCEL>> tables;
    uintptr_t next = 0x38000;
};

Accelerators& Tables() {
    static Accelerators tables;
    return tables;
}

bool Matches(const ACCEL& a, const MSG& msg) {
    // Bit 29 of lParam is the Alt flag of the key message itself; the key state is a second source
    // for it.
    bool alt = (msg.lParam & (1 << 29)) != 0 || (GetKeyState(VK_MENU) & 0x8000);
    if (a.fVirt & FVIRTKEY) {
        if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN)
            return false;
        if (msg.wParam != a.key)
            return false;
        bool shift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
        bool control = (GetKeyState(VK_CONTROL) & 0x8000) != 0;
        // Modifiers must match exactly: an entry with FVIRTKEY and FCONTROL (0x09) takes Ctrl+S
        // but not Ctrl+Shift+S.
        return shift == ((a.fVirt & FSHIFT) != 0) && control == ((a.fVirt & FCONTROL) != 0) &&
               alt == ((a.fVirt & FALT) != 0);
    }
    // A character accelerator.
    if (msg.message != WM_CHAR && msg.message != WM_SYSCHAR)
        return false;
    // Shift and Ctrl are not compared here, since they already shaped the character that arrived.
    return msg.wParam == a.key && alt == ((a.fVirt & FALT) != 0);
}

// The position of a popup among the items of the menu that holds it, searching from the bar
// down; -1 when it is in none of them.
int PopupPosition(HMENU menu, HMENU popup, int depth) {
    wd::menus::Menu* m = wd::menus::FindMenu(menu);
    // The depth limit ends the search when a menu holds itself through its submenus.
    if (!m || depth > 16)
        return -1;
    for (size_t i = 0; i < m->items.size(); ++i) {
        HMENU sub = m->items[i].sub;
        if (sub == popup)
            return static_cast<int>(i);
        if (sub) {
            int found = PopupPosition(sub, popup, depth + 1);
            if (found >= 0)
                return found;
        }
    }
    return -1;
}

} // namespace

HACCEL CreateAcceleratorTableA(const ACCEL* entries, int count) {
    if (!entries || count <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    Accelerators& t = Tables();
    auto handle = reinterpret_cast<HACCEL>(t.next);
    t.next += 4;
    t.tables.emplace(handle, std::vector<ACCEL>(entries, entries + count));
    return handle;
}

HACCEL LoadAcceleratorsA(HINSTANCE, LPCSTR name) {
    const WdResourceEntry* entry =
        IS_INTRESOURCE(name)
            ? WdFindResource(9 /* RT_ACCELERATOR */, static_cast<WORD>(reinterpret_cast<ULONG_PTR>(name)))
            : nullptr;
    if (!entry || entry->size < sizeof(ACCEL)) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    return CreateAcceleratorTableA(static_cast<const ACCEL*>(entry->data),
                                   static_cast<int>(entry->size / sizeof(ACCEL)));
}

BOOL DestroyAcceleratorTable(HACCEL table) {
    return Tables().tables.erase(table) ? TRUE : FALSE;
}

int CopyAcceleratorTableA(HACCEL table, LPACCEL entries, int count) {
    auto it = Tables().tables.find(table);
    if (it == Tables().tables.end())
        return 0;
    int size = static_cast<int>(it->second.size());
    // A null buffer asks for the number of entries, so a caller can size its array first.
    if (!entries)
        return size;
    int n = std::min(size, count);
    for (int i = 0; i < n; ++i)
        entries[i] = it->second[static_cast<size_t>(i)];
    return n;
}

int TranslateAcceleratorA(HWND hwnd, HACCEL table, LPMSG msg) {
    auto it = Tables().tables.find(table);
    if (!msg || !hwnd || it == Tables().tables.end())
        return 0;
    for (const ACCEL& a : it->second) {
        if (!Matches(a, *msg))
            continue;
        // The command of a disabled menu item is not sent. The menu is brought up to date first,
        // and the popup that holds the command as if it opened: its items are updated only then.
        HMENU menu = GetMenu(hwnd);
        if (menu) {
            SendMessageA(hwnd, WM_INITMENU, reinterpret_cast<WPARAM>(menu), 0);
            HMENU popup = nullptr;
            if (wd::menus::FindItem(menu, a.cmd, MF_BYCOMMAND, &popup) && popup && popup != menu) {
                int position = PopupPosition(menu, popup, 0);
                SendMessageA(hwnd, WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup),
                             MAKELPARAM(static_cast<unsigned>(position < 0 ? 0 : position), 0));
            }
            UINT state = GetMenuState(menu, a.cmd, MF_BYCOMMAND);
            // An answer of -1 means that no menu item carries the command, which is then sent all
            // the same. For a disabled item the result is still 1, so the caller sees the key as
            // used.
            if (state != static_cast<UINT>(-1) && (state & (MF_GRAYED | MF_DISABLED)))
                return 1;
        }
        // System commands start at SC_SIZE and travel as WM_SYSCOMMAND. For the others the high
        // word 1 tells the window that an accelerator, not a menu, sent the command.
        if (a.cmd >= SC_SIZE)
            SendMessageA(hwnd, WM_SYSCOMMAND, a.cmd, 0);
        else
            SendMessageA(hwnd, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
        return 1;
    }
    return 0;
}
