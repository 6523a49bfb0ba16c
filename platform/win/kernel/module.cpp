/*
 * Gives the program and the shared libraries it loads Win32 module handles. The program stands
 * behind the address of a static object, while a library's handle is the pointer dlopen returned,
 * so functions that take a handle compare it with WdGetInstance() before any dl call sees it. The
 * program's path is read once and cached, and its folder, its file name and the matching of module
 * names are all derived from that string. Lookups and loads that fail set the last error and
 * return null or zero.
 */
#include "platform/win/kernel/module.h"

#include "platform/win/kernel/error.h"
#include "platform/win/kernel/path.h"
#include "platform/win/kernel/text.h"

#include <climits>
#include <cstring>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The instance handle is the address of this object: unique, never null, never a heap block.
HINSTANCE__ s_instance{};

} // namespace

HINSTANCE WdGetInstance() {
    return &s_instance;
}

std::string WdModuleFileName() {
    static const std::string path = [] {
        char buf[PATH_MAX];
        // readlink adds no NUL, so the string is built from the returned length. A failed read
        // gives an empty path, which is cached like any other.
        ssize_t n = readlink("/proc/self/exe", buf, sizeof buf - 1);
        return n > 0 ? std::string(buf, static_cast<size_t>(n)) : std::string();
    }();
    return path;
}

std::string WdModuleFolder() {
    std::string path = WdModuleFileName();
    size_t slash = path.rfind('/');
    // "/opt/app/prog" gives "/opt/app/"; the slash is kept so that a file name can be appended
    // directly.
    return slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
}

DWORD GetModuleFileNameA(HMODULE module, LPSTR buf, DWORD size) {
    if (module != nullptr && module != WdGetInstance()) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return 0;
    }
    if (buf == nullptr || size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::string path = WdModuleFileName();
    // Equal sizes count as too small because the NUL needs a byte too: a 10-character path with
    // size 10 is cut to 9 characters and the result is 10.
    if (path.size() >= size) {
        std::memcpy(buf, path.data(), size - 1);
        buf[size - 1] = '\0';
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    std::memcpy(buf, path.c_str(), path.size() + 1);
    return static_cast<DWORD>(path.size());
}

HMODULE GetModuleHandleA(LPCSTR name) {
    if (name == nullptr)
        return WdGetInstance();
    std::string path = WdModuleFileName();
    // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole path is the base
    // name.
    std::string base = path.substr(path.rfind('/') + 1);
    std::string asked = name;
    for (char& c : asked)
        if (c == '\\')
            c = '/';
    if (WdCompareNoCase(asked.c_str(), path.c_str()) == 0 ||
        WdCompareNoCase(asked.c_str(), base.c_str()) == 0 ||
        WdCompareNoCase(asked.c_str(), (base + ".exe").c_str()) == 0)
        return WdGetInstance();
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

HMODULE LoadLibraryA(LPCSTR lpLibFileName) {
    if (lpLibFileName == nullptr || *lpLibFileName == '\0') {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    const std::string path = WdToPosixPath(lpLibFileName);
    // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer; the file type can only
    // be checked once the descriptor exists.
    const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(fd);
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    // The loader maps the file already opened: nothing can be put in its place meanwhile, and
    // the name is never searched for along the library path.
    const std::string opened = "/proc/self/fd/" + std::to_string(fd);
    void* pHandle = dlopen(opened.c_str(), RTLD_NOW | RTLD_LOCAL);
    // The loader's mappings outlive the descriptor, so it is closed whether or not dlopen
    // succeeded.
    close(fd);
    if (pHandle == nullptr) {
        SetLastError(ERROR_BAD_EXE_FORMAT);
        return nullptr;
    }
    return static_cast<HMODULE>(pHandle);
}

FARPROC GetProcAddress(HMODULE hModule, LPCSTR lpProcName) {
    // dlsym may only get handles that came from dlopen: the instance is the address of a plain
    // object, and a null handle would start a search of the global scope.
    if (hModule == nullptr || hModule == WdGetInstance() || lpProcName == nullptr) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    void* pSymbol = dlsym(hModule, lpProcName);
    if (pSymbol == nullptr) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(pSymbol);
}

BOOL FreeLibrary(HMODULE hLibModule) {
    if (hLibModule == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // The instance never came from dlopen, so it is answered here and kept away from dlclose.
    if (hLibModule == WdGetInstance())
        return TRUE;
    return dlclose(hLibModule) == 0 ? TRUE : FALSE;
}
