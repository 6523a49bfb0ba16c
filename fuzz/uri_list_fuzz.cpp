// The file list of a drop from another program (text/uri-list): whatever the bytes, every path
// it gives is absolute and holds no NUL.
#include "platform/display/uri_list.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string list(reinterpret_cast<const char*>(data), size);
    for (const std::string& path : wd::display::FilePathsOfUriList(list))
        if (path.empty() || path[0] != '/' || path.find('\0') != std::string::npos)
            std::abort();
    return 0;
}
