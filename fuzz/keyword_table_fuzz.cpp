// libFuzzer target over the keyword table reader: any bytes, read whole with and without
// upper-cased values and as a section named by the first bytes.
#include "converters/keyword/kw_table_import.h"
#include "foundation/error_report.h"
#include "fuzz/keyword_fuzz.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CMessageBoxesOff s_boxesOff;
    const wd_fuzz::CInputFile file(data, size);
    if (file.Path().empty())
        return 0;
    CKwTableOptions options;
    options.bUpperTable = size % 2 == 1;
    CKwTableRun run(nullptr, options);
    CKwTable table;
    run.ReadKeywordTable(file.Path().c_str(), table, CString());
    CString section;
    for (size_t i = 0; i < size && i < 32 && data[i] != ' ' && data[i] != '\n' && data[i] != 0; ++i)
        section += static_cast<char>(data[i]);
    if (!section.IsEmpty()) {
        CKwTable part;
        CKwTableRun sectionRun(nullptr, options);
        sectionRun.ReadKeywordTable(file.Path().c_str(), part, section);
    }
    return 0;
}
