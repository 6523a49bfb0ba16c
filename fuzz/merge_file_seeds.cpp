// Writes the seed corpus of the merge file reader's fuzz target:
//   fuzz_merge_file_seeds <folder>
// A merge file as a user writes one (header line, keys with data after blanks or TABs, CR LF
// ends), and one with each kind of broken line.
#include "fuzz/seed_file.h"

#include <string>

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    const std::string folder = argv[1];
    wd_fuzz::WriteSeedFile(folder + "/plain.mrg",
                           "'Type' Order code\n'10K'\tRES-10K 1%\n'CONN4'  MOLEX-4\r\n");
    wd_fuzz::WriteSeedFile(folder + "/broken.mrg", "no key\n'open key\n'" + std::string(300, 'k') +
                                                       "' x\n'A'  \n'B' " + std::string(300, 'd') +
                                                       "\n'C' c\n'end");
    return 0;
}
