// Writes the parts library and the sample design that `make run` opens: a project file of the
// second family with two containers of two sheets each, whose sheets place parts of the library.
#include "dbcore/model_engine.h"
#include "tests/generator/library_generator.h"
#include "tests/generator/project_generator.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s SAMPLE LIBRARY\n", argv[0]);
        return 2;
    }
    std::remove(argv[1]);
    std::remove(argv[2]);
    CModelEngine engine;
    CStatus status = wd_gen::WriteLibraryFile(engine, argv[2]);
    const char* pszWhat = "parts library";
    if (!status.IsFailure()) {
        wd_gen::CProjectShape shape;
        shape.library = argv[2];
        status = wd_gen::WriteProjectFile(engine, argv[1], shape);
        pszWhat = "sample design";
    }
    if (status.IsFailure()) {
        std::fprintf(stderr, "%s: the %s was not written (0x%08x)\n", argv[0], pszWhat,
                     static_cast<unsigned>(status.GetCode()));
        return 1;
    }
    return 0;
}
