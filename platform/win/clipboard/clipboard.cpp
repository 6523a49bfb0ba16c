/*
 * Keeps one process-wide list of clipboard entries and exchanges it with the display's system
 * clipboard. OpenClipboard first takes in what another program holds, EmptyClipboard drops the
 * entries and makes the opening window the owner, SetClipboardData fills the list, and
 * CloseClipboard publishes text and registered formats if the contents changed. An entry may be
 * just a promise: the owner then gets WM_RENDERFORMAT and answers by calling SetClipboardData from
 * inside that message. The list can therefore change during such a call, and entries are looked up
 * again after it.
 */
#include "platform/win/clipboard/clipboard.h"

#include "platform/display/display.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/kernel/error.h"
#include "platform/win/kernel/global_memory.h"
#include "platform/win/user/user.h"

#include <cstring>
#include <map>
#include <string>
#include <vector>

#define ERROR_CLIPBOARD_NOT_OPEN 1418L

namespace {

struct Entry {
    UINT format;
    HANDLE data;         // null: promised, rendered on request
    bool remote = false; // a registered format that another program holds, read on request
};

struct Clipboard {
    bool open = false;
    HWND openedBy = nullptr;
    HWND owner = nullptr;
    bool changed = false; // emptied since it was opened: the system clipboard is claimed on close
    bool ours = false;    // we claimed the system clipboard last
    std::vector<Entry> entries;
    std::map<UINT, std::string> formatNames;
};

Clipboard& TheClipboard() {
    // Built on first use, and the same object for all callers in the process.
    static Clipboard clipboard;
    return clipboard;
}

// How a handle is freed depends on its format, so a caller must pass the format the handle was
// stored under. A null handle, meaning a promise or an unread remote format, needs no work.
void FreeData(UINT format, HANDLE data) {
    if (!data)
        return;
    switch (format) {
    case CF_BITMAP:
    case CF_PALETTE:
        DeleteObject(static_cast<HGDIOBJ>(data));
        return;
    case CF_METAFILEPICT:
        // The block holds a METAFILEPICT that refers to a separate metafile; that goes first,
        // since its handle can no longer be read once the block is freed.
        if (auto* picture = static_cast<METAFILEPICT*>(GlobalLock(data))) {
            if (picture->hMF)
                DeleteMetaFile(picture->hMF);
            GlobalUnlock(data);
        }
        GlobalFree(data);
        return;
    default:
        // Handles in the private range are left alone here; freeing them is up to the owner
        // window, which learns of it through WM_DESTROYCLIPBOARD.
        if (format >= CF_GDIOBJFIRST && format <= CF_GDIOBJLAST)
            DeleteObject(static_cast<HGDIOBJ>(data));
        else if (!(format >= CF_PRIVATEFIRST && format <= CF_PRIVATELAST))
            GlobalFree(data);
    }
}

void FreeAll(Clipboard& c) {
    // The list is emptied before any handle is freed, so a lookup made in the meantime finds no
    // entry with a dying handle.
    std::vector<Entry> entries = std::move(c.entries);
    c.entries.clear();
    for (const Entry& e : entries)
        FreeData(e.format, e.data);
}

Entry* FindEntry(Clipboard& c, UINT format) {
    for (Entry& e : c.entries)
        if (e.format == format)
            return &e;
    return nullptr;
}

HGLOBAL TextHandle(const std::string& text) {
    // One byte more than the text, for the closing NUL that CF_TEXT readers expect.
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, text.size() + 1);
    if (auto* p = static_cast<char*>(GlobalLock(mem))) {
        std::memcpy(p, text.c_str(), text.size() + 1);
        GlobalUnlock(mem);
    }
    return mem;
}

// Text as another program gave it: line feeds become CR LF, and it ends at a NUL.
std::string FromSystemText(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size() && text[i] != '\0'; ++i) {
        // A line feed that already follows a carriage return is left as it is: "a\nb" becomes
        // "a\r\nb", and "a\r\nb" stays the same.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            out += '\r';
        out += text[i];
    }
    return out;
}

// The reverse of FromSystemText: a carriage return is dropped only directly before a line feed, so
// "a\r\nb" becomes "a\nb" while a lone one is kept.
std::string ToSystemText(const std::string& text) {
    std::string out;
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n'))
            out += text[i];
    return out;
}

// The text of the CF_TEXT block, bounded by the block's size (a block without a NUL is cut there).
bool ReadTextHandle(HANDLE data, std::string& text) {
    SIZE_T size = GlobalSize(data);
    auto* p = static_cast<const char*>(GlobalLock(data));
    if (!p)
        return false;
    text.assign(p, strnlen(p, size));
    GlobalUnlock(data);
    return true;
}

// When another program took the system clipboard, what we held is gone and its text is ours to read.
void SyncWithSystem(Clipboard& c) {
    std::string text;
    std::vector<std::string> formatNames;
    auto holder = wd::display::GetDisplay().QueryClipboard(text, &formatNames);
    using Holder = wd::display::Display::ClipboardHolder;
    if (holder == Holder::Unsupported || holder == Holder::Us)
        return;
    if (holder == Holder::Nobody && !c.ours)
        return; // nothing was ever claimed: keep what the process holds
    bool hadOurs = c.ours;
    c.ours = false;
    // Runs when our claim was lost or another program holds the clipboard, even if we had claimed
    // nothing. Handles given out earlier by GetClipboardData are freed here.
    if (hadOurs || holder == Holder::Other) {
        HWND previous = c.owner;
        FreeAll(c);
        c.owner = nullptr;
        // Only an owner whose contents we had claimed is told. The list and the owner are already
        // cleared by then, so its handler finds the final state.
        if (hadOurs && previous && IsWindow(previous))
            SendMessageA(previous, WM_DESTROYCLIPBOARD, 0, 0);
    }
    if (holder == Holder::Other && !text.empty())
        c.entries.push_back(Entry{CF_TEXT, TextHandle(FromSystemText(text))});
    // Only the names are taken now; the bytes are read when GetClipboardData asks for them.
    // Registering a name also records it in formatNames, where ReadRemoteFormat looks it up.
    // FindEntry keeps out a second entry when two names get the same number.
    if (holder == Holder::Other)
        for (const std::string& name : formatNames)
            if (UINT format = RegisterClipboardFormatA(name.c_str()); format && !FindEntry(c, format))
                c.entries.push_back(Entry{format, nullptr, true});
}

// The bytes of a registered format that another program holds, as a global-memory block.
HANDLE ReadRemoteFormat(Clipboard& c, UINT format) {
    auto name = c.formatNames.find(format);
    std::string bytes;
    if (name == c.formatNames.end() || !wd::display::GetDisplay().ReadClipboardFormat(name->second, bytes))
        return nullptr;
    HGLOBAL mem = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, bytes.size());
    if (auto* p = static_cast<char*>(GlobalLock(mem))) {
        std::memcpy(p, bytes.data(), bytes.size());
        GlobalUnlock(mem);
    }
    return mem;
}

// The program's registered formats, rendered now, for other running copies.
std::vector<wd::display::Display::ClipboardFormat> RegisteredFormats(Clipboard& c) {
    std::vector<wd::display::Display::ClipboardFormat> formats;
    // Counts by index, because the message below can make the owner add entries, which would
    // invalidate an iterator or a reference into the vector.
    for (size_t i = 0; i < c.entries.size(); ++i) {
        UINT format = c.entries[i].format;
        auto name = c.formatNames.find(format);
        // Formats without a registered name, such as CF_BITMAP, are skipped and stay within the
        // process; CF_TEXT is offered separately by ClaimSystem.
        if (name == c.formatNames.end())
            continue;
        if (!c.entries[i].data && c.owner && IsWindow(c.owner))
            SendMessageA(c.owner, WM_RENDERFORMAT, format, 0);
        Entry* e = FindEntry(c, format);
        if (!e || !e->data)
            continue;
        auto* p = static_cast<const char*>(GlobalLock(e->data));
        if (!p)
            continue;
        formats.push_back({name->second, std::string(p, GlobalSize(e->data))});
        GlobalUnlock(e->data);
    }
    return formats;
}

void ClaimSystem(Clipboard& c) {
    wd::display::Display& display = wd::display::GetDisplay();
    // Without a system clipboard the entries still serve this process, and ours stays false.
    if (!display.HasClipboard())
        return;
    std::string text;
    bool hasText = false;
    if (Entry* e = FindEntry(c, CF_TEXT)) {
        if (!e->data && c.owner && IsWindow(c.owner))
            SendMessageA(c.owner, WM_RENDERFORMAT, CF_TEXT, 0);
        // The owner may just have rendered the text, so the entry is fetched afresh. hasText stays
        // false if there is still no data, which tells missing text from empty text.
        if ((e = FindEntry(c, CF_TEXT)) && e->data)
            hasText = ReadTextHandle(e->data, text);
    }
    display.OfferClipboard(ToSystemText(text), hasText, RegisteredFormats(c));
    c.ours = true;
}

bool RequireOpen(const Clipboard& c) {
    if (!c.open) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return false;
    }
    return true;
}

} // namespace

BOOL OpenClipboard(HWND owner) {
    Clipboard& c = TheClipboard();
    if (c.open && c.openedBy != owner) {
        SetLastError(ERROR_ACCESS_DENIED);
        return FALSE;
    }
    c.open = true;
    c.openedBy = owner;
    c.changed = false;
    SyncWithSystem(c);
    return TRUE;
}

BOOL CloseClipboard() {
    Clipboard& c = TheClipboard();
    if (!RequireOpen(c))
        return FALSE;
    bool changed = c.changed;
    // The clipboard is marked closed before ClaimSystem runs, so what the owner renders there does
    // not set changed again.
    c.open = false;
    c.openedBy = nullptr;
    c.changed = false;
    if (changed)
        ClaimSystem(c);
    return TRUE;
}

BOOL EmptyClipboard() {
    Clipboard& c = TheClipboard();
    if (!RequireOpen(c))
        return FALSE;
    HWND previous = c.owner;
    // The previous owner is told while the entries still exist, so it can release what it keeps
    // for them before FreeAll runs.
    if (previous && IsWindow(previous))
        SendMessageA(previous, WM_DESTROYCLIPBOARD, 0, 0);
    FreeAll(c);
    c.owner = c.openedBy;
    c.changed = true;
    return TRUE;
}

HANDLE SetClipboardData(UINT format, HANDLE data) {
    Clipboard& c = TheClipboard();
    // Delayed rendering answers WM_RENDERFORMAT with SetClipboardData while the clipboard is not open.
    if (!c.open && data == nullptr) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return nullptr;
    }
    if (format == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // While closed, only a format already in the list may be set. This admits the answer to
    // WM_RENDERFORMAT and refuses a new format.
    if (!c.open && !FindEntry(c, format)) {
        SetLastError(ERROR_CLIPBOARD_NOT_OPEN);
        return nullptr;
    }
    if (Entry* e = FindEntry(c, format)) {
        // Setting the handle that is already stored must not free it, or the entry would keep a
        // dead handle.
        if (e->data != data)
            FreeData(format, e->data);
        e->data = data;
        e->remote = false;
    } else {
        c.entries.push_back(Entry{format, data});
    }
    if (c.open)
        c.changed = true;
    return data;
}

HANDLE GetClipboardData(UINT format) {
    Clipboard& c = TheClipboard();
    if (!RequireOpen(c))
        return nullptr;
    Entry* e = FindEntry(c, format);
    if (!e)
        return nullptr;
    if (!e->data && e->remote) {
        e->data = ReadRemoteFormat(c, format);
        // After a failed read the entry stays remote, so the next request tries again.
        e->remote = e->data == nullptr;
    } else if (!e->data && c.owner && IsWindow(c.owner)) {
        SendMessageA(c.owner, WM_RENDERFORMAT, format, 0);
        e = FindEntry(c, format);
    }
    return e ? e->data : nullptr;
}

BOOL IsClipboardFormatAvailable(UINT format) {
    Clipboard& c = TheClipboard();
    // Synchronizes only while closed. While open, it could free handles that the opener has
    // already got from GetClipboardData.
    if (!c.open)
        SyncWithSystem(c);
    return FindEntry(c, format) != nullptr;
}

UINT EnumClipboardFormats(UINT format) {
    Clipboard& c = TheClipboard();
    if (!RequireOpen(c))
        return 0;
    // Clears the error so that a caller can tell the end of the list from a clipboard that is not
    // open, as both return 0. With CF_TEXT and CF_DIB stored, 0 gives 1, 1 gives 8 and 8 gives 0.
    SetLastError(ERROR_SUCCESS);
    if (format == 0)
        return c.entries.empty() ? 0 : c.entries.front().format;
    for (size_t i = 0; i + 1 < c.entries.size(); ++i)
        if (c.entries[i].format == format)
            return c.entries[i + 1].format;
    return 0;
}

int CountClipboardFormats() {
    Clipboard& c = TheClipboard();
    if (!c.open)
        SyncWithSystem(c);
    return static_cast<int>(c.entries.size());
}

HWND GetClipboardOwner() {
    Clipboard& c = TheClipboard();
    return c.owner && IsWindow(c.owner) ? c.owner : nullptr;
}

HWND GetOpenClipboardWindow() {
    Clipboard& c = TheClipboard();
    return c.open ? c.openedBy : nullptr;
}

UINT RegisterClipboardFormatA(LPCSTR name) {
    UINT format = RegisterWindowMessageA(name);
    // emplace keeps the first spelling if the same number is registered again.
    if (format)
        TheClipboard().formatNames.emplace(format, name);
    return format;
}

int GetClipboardFormatNameA(UINT format, LPSTR buffer, int max) {
    Clipboard& c = TheClipboard();
    auto it = c.formatNames.find(format);
    if (it == c.formatNames.end() || !buffer || max < 1) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Leaves room for the NUL: with max 5, an eight-letter name is cut to four letters and 4 is
    // returned.
    size_t n = std::min(it->second.size(), static_cast<size_t>(max - 1));
    std::memcpy(buffer, it->second.data(), n);
    buffer[n] = '\0';
    return static_cast<int>(n);
}
