// Writes the seed corpus of the page-edit fuzz target:
//   fuzz_page_edits_seeds <folder>
// A few runs of the editor's choices from fixed seeds, short and long.
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    const std::string dir = argv[1];
    int nFile = 0;
    for (unsigned nSeed : {1u, 2u, 3u, 4u})
        for (int nChoices : {16, 64, 256}) {
            std::mt19937 random(nSeed);
            const std::string path = dir + "/run" + std::to_string(++nFile);
            FILE* f = std::fopen(path.c_str(), "wb");
            if (f == nullptr)
                return 1;
            for (int i = 0; i < nChoices; ++i) {
                const uint32_t n = random();
                std::fwrite(&n, sizeof n, 1, f);
            }
            std::fclose(f);
        }
    return 0;
}
