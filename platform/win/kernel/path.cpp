/*
 * Rewrites path text for POSIX calls in two steps: WdToPosixPath changes the spelling only, and
 * WdFullPath builds on it to make the result absolute and normalized. Neither needs the path to
 * exist.
 */
#include "platform/win/kernel/path.h"

#include <climits>
#include <vector>

#include <unistd.h>

bool WdIsPathSeparator(char c) {
    return c == '\\' || c == '/';
}

bool WdHasDrivePrefix(const char* path) {
    // path[1] is read only after path[0] proved to be a letter, so an empty string is never read
    // past its NUL.
    char c = path[0];
    return ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) && path[1] == ':';
}

std::string WdToPosixPath(const char* path) {
    if (WdHasDrivePrefix(path))
        path += 2;
    std::string result = path;
    for (char& c : result)
        if (c == '\\')
            c = '/';
    return result;
}

std::string WdFullPath(const char* path) {
    std::string posix = WdToPosixPath(path);
    if (posix.empty() || posix[0] != '/') {
        char cwd[PATH_MAX];
        std::string base = getcwd(cwd, sizeof cwd) != nullptr ? cwd : "/";
        posix = base + "/" + posix;
    }
    bool trailing = posix.size() > 1 && posix.back() == '/';
    std::vector<std::string> parts;
    size_t start = 0;
    // Splits at slashes and keeps a stack of folders: "/a/./b/../c/" leaves a and c, giving
    // "/a/c/". Empty parts from doubled slashes vanish, and ".." at the root removes nothing, so
    // "/../x" is "/x".
    while (start <= posix.size()) {
        size_t end = posix.find('/', start);
        if (end == std::string::npos)
            end = posix.size();
        std::string part = posix.substr(start, end - start);
        if (part == "..") {
            if (!parts.empty())
                parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        start = end + 1;
    }
    std::string result;
    for (const std::string& part : parts)
        result += "/" + part;
    if (result.empty())
        return "/";
    if (trailing)
        result += '/';
    return result;
}
