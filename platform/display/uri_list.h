// The file paths of a text/uri-list (what a file manager hands over in a drag): one URI a line,
// lines starting with '#' are comments, and only local file: URIs ("file:///a%20b",
// "file://host/a") name files; percent escapes are decoded and a path holding a NUL is dropped.
#pragma once

#include <string>
#include <vector>

namespace wd::display {

std::vector<std::string> FilePathsOfUriList(const std::string& list);

} // namespace wd::display
