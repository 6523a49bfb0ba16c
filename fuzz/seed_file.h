// What the seed writers share: one seed written whole under its name in the corpus folder.
#pragma once

#include <cstdio>
#include <string>

namespace wd_fuzz {

inline void WriteSeedFile(const std::string& path, const std::string& bytes) {
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

} // namespace wd_fuzz
