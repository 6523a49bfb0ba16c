// Files of the converter tests: read and written whole, as bytes.
#pragma once

#include "dbcore/model_engine.h"
#include "tests/generator/library_generator.h"
#include "tests/generator/project_generator.h"

#include <fstream>
#include <sstream>
#include <string>

namespace wd::test {

// The sample project and the parts library it places parts of, each made by an engine of its
// own; false when either could not be written.
inline bool WriteSampleProject(const std::string& projectPath, const std::string& libraryPath) {
    {
        CModelEngine engine;
        if (wd_gen::WriteLibraryFile(engine, libraryPath.c_str()).IsFailure())
            return false;
    }
    CModelEngine engine;
    wd_gen::CProjectShape shape;
    shape.library = libraryPath.c_str();
    return !wd_gen::WriteProjectFile(engine, projectPath.c_str(), shape).IsFailure();
}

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
