#include "platform/win/shell/shell.h"

#include "platform/win/kernel/path.h"
#include "platform/win/kernel/program_launch.h"
#include "platform/win/kernel/text.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// How long the opener gets to say whether it took the document. xdg-open hands the document to
// the associated program and ends at once; one that is still running after this (a fallback
// that runs the program in the foreground) is taken as having accepted it, and reaped later.
constexpr auto kOpenerWait = std::chrono::seconds(3);

bool EndsWithNoCase(const std::string& text, const char* suffix) {
    size_t n = std::strlen(suffix);
    return text.size() >= n && WdCompareNoCase(text.c_str() + text.size() - n, suffix) == 0;
}

HINSTANCE Result(int nCode) {
    return reinterpret_cast<HINSTANCE>(static_cast<intptr_t>(nCode));
}

std::string ResolvePath(LPCSTR lpFile, LPCSTR lpDirectory) {
    std::string file = WdToPosixPath(lpFile);
    if (!file.empty() && file[0] != '/' && lpDirectory != nullptr && *lpDirectory != '\0') {
        std::string folder = WdToPosixPath(lpDirectory);
        if (folder.back() != '/')
            folder += '/';
        file = folder + file;
    }
    return WdFullPath(file.c_str());
}

} // namespace

bool WdIsExecutableDocument(const char* path) {
    static const char* const kProgramSuffixes[] = {".desktop", ".exe", ".com", ".bat",
                                                   ".cmd",     ".sh",  ".jar", ".appimage"};
    std::string text(path);
    for (const char* suffix : kProgramSuffixes)
        if (EndsWithNoCase(text, suffix))
            return true;
    struct stat info {};
    return stat(path, &info) == 0 && S_ISREG(info.st_mode) &&
           (info.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
}

HINSTANCE ShellExecuteA(HWND hwnd, LPCSTR lpOperation, LPCSTR lpFile, LPCSTR lpParameters, LPCSTR lpDirectory,
                        INT nShowCmd) {
    (void)hwnd;
    (void)lpParameters;
    (void)nShowCmd;
    WdReapEndedPrograms();
    if (lpOperation != nullptr && *lpOperation != '\0' && WdCompareNoCase(lpOperation, "open") != 0)
        return Result(SE_ERR_NOASSOC);
    if (lpFile == nullptr || *lpFile == '\0')
        return Result(SE_ERR_FNF);

    std::string path = ResolvePath(lpFile, lpDirectory);
    struct stat info {};
    if (stat(path.c_str(), &info) != 0)
        return Result(errno == ENOENT ? SE_ERR_FNF : errno == EACCES ? SE_ERR_ACCESSDENIED : SE_ERR_PNF);
    if (WdIsExecutableDocument(path.c_str()))
        return Result(SE_ERR_ACCESSDENIED);

    // The path is the opener's one argument; "--" is not used, since xdg-open takes no options
    // after its first argument, and a leading "-" cannot occur in an absolute path.
    std::string opener = "xdg-open";
    char* argv[] = {opener.data(), path.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, opener.c_str(), nullptr, nullptr, argv, environ) != 0)
        return Result(SE_ERR_NOASSOC);

    auto deadline = std::chrono::steady_clock::now() + kOpenerWait;
    for (;;) {
        int status = 0;
        pid_t done = waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return Result(WIFEXITED(status) && WEXITSTATUS(status) == 0 ? 42 : SE_ERR_NOASSOC);
        if (done < 0)
            return Result(SE_ERR_NOASSOC);
        if (std::chrono::steady_clock::now() >= deadline) {
            WdReapLater(pid);
            return Result(42);
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}
