// Writes the seed corpus of the design check's fuzz target:
//   fuzz_check_rules_seeds <folder>
// The default matrix and one of errors only, each on a design with unconnected pins, and the
// default matrix on the same design with the symbol rules' faults made.
#include "converters/common/converter_host.h"
#include "fuzz/seed_file.h"

#include <string>

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    const std::string folder = argv[1];
    // Three levels, eight instances, three extra pins, warnings marked.
    const std::string shape(1, static_cast<char>(0x7E));
    std::string defaults = shape;
    std::string errors = shape;
    for (int i = 0; i < WD_CHECK_CLASS_COUNT; ++i) {
        defaults += std::string(GetDefaultCheckRuleRow(i).GetString()) + "\n";
        errors += std::string(WD_CHECK_CLASS_COUNT, 'E') + "\n";
    }
    wd_fuzz::WriteSeedFile(folder + "/default.rows", defaults);
    wd_fuzz::WriteSeedFile(folder + "/errors.rows", errors);
    wd_fuzz::WriteSeedFile(folder + "/faults.rows", static_cast<char>(0xFE) + defaults.substr(1));
    return 0;
}
