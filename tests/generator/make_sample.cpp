// Writes the sample design that `make run` opens: a project file of the first family with two
// containers of two sheets each.
#include "dbcore/model_engine.h"
#include "tests/generator/project_generator.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
        return 2;
    }
    std::remove(argv[1]);
    CModelEngine engine;
    const CStatus status = wd_gen::WriteProjectFile(engine, argv[1], wd_gen::CProjectShape{});
    if (status.IsFailure()) {
        std::fprintf(stderr, "%s: the sample design was not written (0x%08x)\n", argv[0],
                     static_cast<unsigned>(status.GetCode()));
        return 1;
    }
    return 0;
}
