// Writes the seed corpus of the export jobs' fuzz target:
//   fuzz_export_jobs_seeds <folder>
// Second-format designs saved by the storage: the flat parts page, a hierarchy of three levels
// with its parts pages, and one of two levels with an extra unconnected pin.
#include "tests/generator/hierarchy_generator.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    struct {
        const char* name;
        int nLevels, nInstances, nExtraPins;
        bool bFlat;
    } seeds[] = {
        {"flat.wdp", 1, 1, 0, true}, {"hierarchy.wdp", 3, 7, 0, false}, {"two-levels.wdp", 2, 3, 1, false}};
    int nFailed = 0;
    for (const auto& seed : seeds) {
        wd_gen::CHierarchyShape shape;
        shape.nLevels = seed.nLevels;
        shape.nInstances = seed.nInstances;
        shape.nExtraPins = seed.nExtraPins;
        shape.bParts = true;
        shape.bFlat = seed.bFlat;
        if (wd_gen::CGeneratedHierarchy::Save(shape, (folder + "/" + seed.name).c_str()).IsFailure())
            ++nFailed;
    }
    return nFailed == 0 ? 0 : 1;
}
