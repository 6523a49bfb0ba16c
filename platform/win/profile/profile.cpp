#include "platform/win/profile/profile.h"

#include "platform/win/kernel/error.h"
#include "platform/win/kernel/path.h"
#include "platform/win/profile/ini_file.h"

#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include <pwd.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace {

// Profile calls of this process one at a time, so that a read-modify-write is not interleaved.
std::mutex s_profileLock;

std::string ProfileFolder() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/')
        return std::string(config) + "/wiredraw/";
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') {
        passwd* user = getpwuid(getuid());
        home = user != nullptr ? user->pw_dir : "/tmp";
    }
    return std::string(home) + "/.config/wiredraw/";
}

// Copies the strings NUL-separated with a final NUL; when they do not fit, the last one is cut
// and two NULs end the buffer, and size - 2 is returned.
DWORD CopyList(const std::vector<std::string>& items, LPSTR buf, DWORD size) {
    if (buf == nullptr || size == 0)
        return 0;
    if (size == 1) {
        buf[0] = '\0';
        return 0;
    }
    DWORD at = 0;
    for (const std::string& item : items) {
        if (at + item.size() + 1 > size - 1) {
            // The last whole item may already reach size - 1: then nothing of this one fits.
            DWORD room = at < size - 2 ? size - 2 - at : 0;
            std::memcpy(buf + at, item.data(), room);
            buf[size - 2] = '\0';
            buf[size - 1] = '\0';
            return size - 2;
        }
        std::memcpy(buf + at, item.c_str(), item.size() + 1);
        at += static_cast<DWORD>(item.size() + 1);
    }
    buf[at] = '\0';
    return at;
}

// The profiles read so far, kept parsed. While inotify reports nothing in a profile's folder
// since it was read, a read answers from the kept parse without touching the file (the start
// reads the profile some hundred times); otherwise the file's text is loaded again and parsed only
// when it changed. The folder is watched from before the read, so that no change slips between
// the two, and any notice in it (or lost notices) makes every kept profile read again. A handful
// of files at most is ever read; past that the cache starts over. A write edits the kept parse
// and saves it, so that it costs no second reading and parsing of the file.
struct KeptProfile {
    std::unique_ptr<CIniFile> file;
    bool current = false;  // nothing changed in its folder since it was read
    bool readable = false; // the last load read the file (or found none)
};

std::unordered_map<std::string, KeptProfile>& KeptProfiles() {
    static std::unordered_map<std::string, KeptProfile> s_read;
    return s_read;
}
int s_notifier = -2; // -2 before the first use, -1 when the system gives none

// Reads inside a burst look for notices once, at the first read (see WdProfileReadBurst).
thread_local int t_burstDepth = 0;
thread_local bool t_burstChecked = false;

int Notifier() {
    if (s_notifier == -2)
        s_notifier = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    return s_notifier;
}

void DrainChanges() {
    if (s_notifier < 0)
        return;
    alignas(inotify_event) char buffer[4096];
    bool changed = false;
    while (::read(s_notifier, buffer, sizeof(buffer)) > 0)
        changed = true;
    if (changed)
        for (auto& entry : KeptProfiles())
            entry.second.current = false;
}

// Whether changes of the folder holding path are reported from now on.
bool WatchFolder(const std::string& path) {
    const int notifier = Notifier();
    if (notifier < 0)
        return false;
    const size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
    constexpr uint32_t kChanges = IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE | IN_CREATE | IN_DELETE |
                                  IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF;
    return inotify_add_watch(notifier, folder.c_str(), kChanges) >= 0;
}

// The kept profile as the file is now. A write always looks for notices: it must not save over a
// change made by another program during a burst of reads.
KeptProfile& ReadKeptProfile(const std::string& path, bool bForWrite) {
    if (bForWrite || t_burstDepth == 0 || !t_burstChecked) {
        DrainChanges();
        t_burstChecked = t_burstDepth > 0;
    }
    auto& s_read = KeptProfiles();
    auto it = s_read.find(path);
    if (it == s_read.end()) {
        if (s_read.size() >= 32)
            s_read.clear();
        it = s_read.emplace(path, KeptProfile{std::make_unique<CIniFile>(path)}).first;
    }
    KeptProfile& kept = it->second;
    if (kept.current)
        return kept;
    // A missing folder cannot be watched: such a profile is read every time.
    const bool watched = WatchFolder(path);
    // An unreadable file reads as empty, as Win32 does, and is not kept.
    kept.readable = kept.file->Load();
    kept.current = kept.readable && watched;
    return kept;
}

const CIniFile& ReadProfile(const std::string& path) {
    return *ReadKeptProfile(path, false).file;
}

// Applies the write (value nullptr: deleting the key; key nullptr too: the section) to file;
// false when it would leave the profile as it stands.
bool EditProfile(CIniFile& file, LPCSTR section, LPCSTR key, LPCSTR value) {
    if (key == nullptr)
        return file.DeleteSection(section);
    if (value == nullptr)
        return file.DeleteKey(section, key);
    std::optional<std::string> old = file.GetValue(section, key);
    if (old && *old == value)
        return false;
    file.SetValue(section, key, value);
    return true;
}

DWORD CopyValue(const std::string& value, LPSTR buf, DWORD size) {
    if (buf == nullptr || size == 0)
        return 0;
    DWORD n = value.size() < size ? static_cast<DWORD>(value.size()) : size - 1;
    std::memcpy(buf, value.data(), n);
    buf[n] = '\0';
    return n;
}

} // namespace

std::string WdProfilePath() {
    return ProfileFolder() + "wiredraw.ini";
}

std::string WdPrivateProfilePath(LPCSTR fileName) {
    std::string posix = WdToPosixPath(fileName);
    if (posix.find('/') == std::string::npos)
        return ProfileFolder() + posix;
    return posix;
}

DWORD GetPrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buf, DWORD size,
                               LPCSTR fileName) {
    if (fileName == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::lock_guard guard(s_profileLock);
    const CIniFile& file = ReadProfile(WdPrivateProfilePath(fileName));
    if (section == nullptr)
        return CopyList(file.GetSectionNames(), buf, size);
    if (key == nullptr) {
        auto keys = file.GetKeyNames(section);
        return CopyList(keys ? *keys : std::vector<std::string>(), buf, size);
    }
    std::optional<std::string> value = file.GetValue(section, key);
    if (value)
        return CopyValue(*value, buf, size);
    std::string fallback = defaultValue != nullptr ? defaultValue : "";
    while (!fallback.empty() && fallback.back() == ' ')
        fallback.pop_back();
    return CopyValue(fallback, buf, size);
}

BOOL WritePrivateProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value, LPCSTR fileName) {
    if (fileName == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (section == nullptr)
        return key == nullptr && value == nullptr ? TRUE : FALSE; // all null: a flush, nothing cached
    std::lock_guard guard(s_profileLock);
    const std::string path = WdPrivateProfilePath(fileName);
    KeptProfile& kept = ReadKeptProfile(path, true);
    // A profile that cannot be read has nothing to edit: writing it could lose what it holds.
    if (!kept.readable)
        return FALSE;
    if (!EditProfile(*kept.file, section, key, value))
        return TRUE; // unchanged: no rewrite
    // The profile folder is ours to make; any other folder must exist, as on Win32.
    if (kept.file->Save(path.compare(0, ProfileFolder().size(), ProfileFolder()) == 0))
        return TRUE;
    // The kept parse holds what the file does not: the next read parses the file again.
    kept.current = false;
    return FALSE;
}

WdProfileReadBurst::WdProfileReadBurst() {
    ++t_burstDepth;
}

WdProfileReadBurst::~WdProfileReadBurst() {
    if (--t_burstDepth == 0)
        t_burstChecked = false;
}

UINT GetPrivateProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue, LPCSTR fileName) {
    char buf[64];
    DWORD n = GetPrivateProfileStringA(section, key, "", buf, sizeof buf, fileName);
    if (n == 0)
        return static_cast<UINT>(defaultValue);
    return static_cast<UINT>(static_cast<INT>(std::strtol(buf, nullptr, 10)));
}

DWORD GetPrivateProfileSectionNamesA(LPSTR buf, DWORD size, LPCSTR fileName) {
    return GetPrivateProfileStringA(nullptr, nullptr, nullptr, buf, size, fileName);
}

DWORD GetProfileStringA(LPCSTR section, LPCSTR key, LPCSTR defaultValue, LPSTR buf, DWORD size) {
    return GetPrivateProfileStringA(section, key, defaultValue, buf, size, WdProfilePath().c_str());
}

BOOL WriteProfileStringA(LPCSTR section, LPCSTR key, LPCSTR value) {
    return WritePrivateProfileStringA(section, key, value, WdProfilePath().c_str());
}

UINT GetProfileIntA(LPCSTR section, LPCSTR key, INT defaultValue) {
    return GetPrivateProfileIntA(section, key, defaultValue, WdProfilePath().c_str());
}
