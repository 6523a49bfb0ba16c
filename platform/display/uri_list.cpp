/*
 * Cuts a text/uri-list into lines and turns each into a local path through PathOfFileUri, whose
 * empty result means the line is skipped.
 */
#include "platform/display/uri_list.h"

namespace wd::display {

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The path of one file: URI, or "" when it names no local file.
std::string PathOfFileUri(const std::string& uri) {
    if (uri.compare(0, 7, "file://") != 0)
        return {};
    size_t slash = uri.find('/', 7);
    if (slash == std::string::npos)
        return {};
    std::string path;
    for (size_t i = slash; i < uri.size(); ++i) {
        // Both digits must lie inside the string; a '%' without two hex digits is kept as it
        // stands.
        int high = i + 2 < uri.size() ? HexValue(uri[i + 1]) : -1;
        int low = i + 2 < uri.size() ? HexValue(uri[i + 2]) : -1;
        if (uri[i] == '%' && high >= 0 && low >= 0) {
            // %20 gives 2 * 16 + 0 = 32, a space.
            char c = static_cast<char>(high * 16 + low);
            if (c == '\0')
                return {};
            path += c;
            i += 2;
        } else {
            path += uri[i];
        }
    }
    return path;
}

} // namespace

std::vector<std::string> FilePathsOfUriList(const std::string& list) {
    std::vector<std::string> paths;
    size_t at = 0;
    while (at < list.size()) {
        size_t end = list.find('\n', at);
        std::string line = list.substr(at, end == std::string::npos ? std::string::npos : end - at);
        // With no newline left, moving to the end of the list stops the loop after this last line.
        at = end == std::string::npos ? list.size() : end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#' || line.find('\0') != std::string::npos)
            continue;
        std::string path = PathOfFileUri(line);
        if (!path.empty())
            paths.push_back(std::move(path));
    }
    return paths;
}

} // namespace wd::display
