// Writes the seed corpus of the keyword converter's fuzz targets:
//   fuzz_keyword_<target>_seeds <folder>
// The hand-written files of the converter's tests, and a file of renames and swaps made from the
// small generated design the import target applies its input to, with its inverse.
#include "foundation/error_report.h"
#include "fuzz/seed_file.h"
#include "fuzz/tab_fuzz_host.h"
#include "tests/converters/keyword_writer.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    const std::string folder = argv[1];
    for (const auto& entry : std::filesystem::directory_iterator(WD_KEYWORD_TEST_FILES)) {
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        wd_fuzz::WriteSeedFile(folder + "/" + entry.path().filename().string(), bytes.str());
    }
    CMessageBoxesOff boxesOff;
    wd_fuzz::CTableHost host;
    if (host.GetConverterDocument() == nullptr)
        return 1;
    const std::vector<wd_kw_test::CItemPins> items = wd_kw_test::CollectItems(host);
    wd_fuzz::WriteSeedFile(folder + "/generated.kw", wd_kw_test::WriteRenamesAndSwaps(items, false));
    wd_fuzz::WriteSeedFile(folder + "/inverse.kw", wd_kw_test::WriteRenamesAndSwaps(items, true));
    return 0;
}
