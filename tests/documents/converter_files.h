// Files of the converter tests: read and written whole, as bytes.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace wd::test {

inline std::string ReadConverterFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void WriteConverterFile(const std::string& path, const std::string& text) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

} // namespace wd::test
