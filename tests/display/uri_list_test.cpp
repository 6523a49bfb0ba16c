// The file paths of a dropped text/uri-list: local file URIs only, escapes decoded, comments and
// anything that could smuggle a NUL left out.
#include "platform/display/uri_list.h"

#include <gtest/gtest.h>

namespace {

using wd::display::FilePathsOfUriList;
using Paths = std::vector<std::string>;

TEST(UriList, LocalFileUrisGiveTheirDecodedPaths) {
    struct Case {
        std::string list;
        Paths paths;
    } cases[] = {
        {"file:///tmp/a%20b.wdd\r\n", {"/tmp/a b.wdd"}},
        {"file://host/tmp/c\nfile:///d", {"/tmp/c", "/d"}},
        {"# a comment\r\nhttp://example.org/x\r\nfile:x\r\n", {}},
        {"file:///tmp/%00evil\nfile:///ok", {"/ok"}},
        {"file:///tmp/%zz%4", {"/tmp/%zz%4"}},
        {"file://hostonly\n\n\r\n", {}},
        {std::string("file:///a\0b\nfile:///c", 21), {"/c"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FilePathsOfUriList(c.list), c.paths) << c.list;
}

} // namespace
