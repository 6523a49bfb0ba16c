// Writes the seed corpus of the design-record fuzz target: record_seeds <folder>. One seed per
// reader and layout: the record that reader's empty object saves, behind the selector bytes.
#include "fuzz/record_subjects.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    const std::vector<wd_fuzz::CReader>& readers = wd_fuzz::Readers();
    for (size_t n = 0; n < readers.size(); ++n) {
        for (int nLayout = 0; nLayout < (readers[n].bTwoLayouts ? 2 : 1); ++nLayout) {
            wd_fuzz::CContext context;
            std::unique_ptr<wd_fuzz::CSubject> pSubject = readers[n].pfnMake(context);
            wd_fuzz::Bytes record;
            if (!wd_fuzz::SaveBytes(*pSubject, nLayout == 1, record))
                continue;
            record.insert(record.begin(), {static_cast<uint8_t>(n), static_cast<uint8_t>(nLayout)});
            const std::string path =
                std::string(argv[1]) + "/" + readers[n].name + "-" + std::to_string(nLayout + 1);
            if (FILE* f = std::fopen(path.c_str(), "wb")) {
                std::fwrite(record.data(), 1, record.size(), f);
                std::fclose(f);
            }
        }
    }
    return 0;
}
