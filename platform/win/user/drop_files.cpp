/*
 * Builds and reads the memory block behind an HDROP. WdDropFiles finds the accepting window, fills
 * a block and posts it with WM_DROPFILES; after a successful post the block belongs to the
 * receiver, which queries it and ends with DragFinish. Each query locks the block only for its own
 * duration, so no pointer into it outlives the call, and names are handed out as copies.
 */
#include "platform/win/user/drop_files.h"

#include "platform/win/kernel/global_memory.h"
#include "platform/win/kernel/text.h"
#include "platform/win/user/message_queue.h"
#include "platform/win/user/messages.h"
#include "platform/win/user/window.h"

#include <algorithm>
#include <cstring>

namespace {

// The names of a drop block, checked against its size (the block is ours, but a handle may be stale).
std::vector<std::string> DropNames(HDROP drop) {
    std::vector<std::string> names;
    HGLOBAL block = reinterpret_cast<HGLOBAL>(drop);
    SIZE_T size = GlobalSize(block);
    auto* bytes = static_cast<const char*>(GlobalLock(block));
    if (!bytes)
        return names;
    DROPFILES header;
    if (size >= sizeof header) {
        std::memcpy(&header, bytes, sizeof header);
        size_t at = header.pFiles;
        // The walk ends at the empty name that closes the list or at the end of the block,
        // whichever comes first; strnlen keeps a last name without a NUL inside the block. With
        // "ab" and "c", the offset moves on by 3, then by 2, and then finds the closing NUL.
        while (at < size && bytes[at] != '\0') {
            size_t length = strnlen(bytes + at, size - at);
            names.emplace_back(bytes + at, length);
            at += length + 1;
        }
    }
    GlobalUnlock(block);
    return names;
}

} // namespace

void DragAcceptFiles(HWND window, BOOL accept) {
    LONG_PTR exStyle = GetWindowLongPtrA(window, GWL_EXSTYLE);
    exStyle = accept ? (exStyle | WS_EX_ACCEPTFILES) : (exStyle & ~static_cast<LONG_PTR>(WS_EX_ACCEPTFILES));
    SetWindowLongPtrA(window, GWL_EXSTYLE, exStyle);
}

UINT DragQueryFileA(HDROP drop, UINT index, LPSTR buffer, UINT size) {
    std::vector<std::string> names = DropNames(drop);
    if (index == 0xFFFFFFFF)
        return static_cast<UINT>(names.size());
    if (index >= names.size())
        return 0;
    const std::string& name = names[index];
    // The length leaves out the closing NUL, so a caller that sizes a buffer from it adds one.
    if (!buffer)
        return static_cast<UINT>(name.size());
    if (size == 0)
        return 0;
    // The limit counts the NUL: a 10-byte name gives 11 for a size of 260, and 4 for a size of 4,
    // which leaves room for 3 bytes of the name. The result is measured after the copy because the
    // cut may fall earlier.
    lstrcpynA(buffer, name.c_str(), static_cast<int>(std::min<size_t>(size, name.size() + 1)));
    return static_cast<UINT>(std::strlen(buffer));
}

BOOL DragQueryPoint(HDROP drop, POINT* point) {
    HGLOBAL block = reinterpret_cast<HGLOBAL>(drop);
    auto* bytes = static_cast<const char*>(GlobalLock(block));
    if (!bytes)
        return FALSE;
    DROPFILES header{};
    if (GlobalSize(block) >= sizeof header)
        std::memcpy(&header, bytes, sizeof header);
    GlobalUnlock(block);
    if (point)
        *point = header.pt;
    return !header.fNC;
}

void DragFinish(HDROP drop) {
    GlobalFree(reinterpret_cast<HGLOBAL>(drop));
}

BOOL WdDropFiles(POINT screen, const std::vector<std::string>& paths) {
    HWND target = WindowFromPoint(screen);
    // Only a WS_CHILD window passes the search on; for a popup GetParent would give the owner,
    // which does not lie under the point.
    while (target && !(GetWindowLongPtrA(target, GWL_EXSTYLE) & WS_EX_ACCEPTFILES))
        target = (GetWindowLongPtrA(target, GWL_STYLE) & WS_CHILD) ? GetParent(target) : nullptr;
    if (!target || paths.empty())
        return FALSE;
    DROPFILES header{};
    header.pFiles = sizeof header;
    RECT client;
    GetClientRect(target, &client);
    POINT local = screen;
    ScreenToClient(target, &local);
    if (PtInRect(&client, local)) {
        header.pt = local;
    } else {
        RECT window;
        GetWindowRect(target, &window);
        header.pt = {screen.x - window.left, screen.y - window.top};
        header.fNC = TRUE;
    }
    // The extra byte is the NUL that closes the list: paths of 3 and 5 bytes need the header plus
    // 1 + 4 + 6 bytes. The copy loop never writes that byte; GMEM_ZEROINIT supplies it.
    size_t size = sizeof header + 1;
    for (const std::string& path : paths)
        size += path.size() + 1;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    auto* bytes = static_cast<char*>(GlobalLock(block));
    if (!bytes)
        return FALSE;
    std::memcpy(bytes, &header, sizeof header);
    size_t at = sizeof header;
    for (const std::string& path : paths) {
        std::memcpy(bytes + at, path.c_str(), path.size() + 1);
        at += path.size() + 1;
    }
    GlobalUnlock(block);
    if (!PostMessageA(target, WM_DROPFILES, reinterpret_cast<WPARAM>(block), 0)) {
        GlobalFree(block);
        return FALSE;
    }
    return TRUE;
}
