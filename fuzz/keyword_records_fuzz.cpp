// libFuzzer target over the keyword record reader: any bytes, read whole and as the section that
// the first line names, into the name table; never a crash, never a read past the file.
#include "converters/keyword/kw_import.h"
#include "foundation/error_report.h"
#include "fuzz/keyword_fuzz.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CMessageBoxesOff s_boxesOff;
    const wd_fuzz::CInputFile file(data, size);
    if (file.Path().empty())
        return 0;
    CKwImportRun whole(nullptr);
    whole.ReadKeywordRecords(file.Path().c_str(), CString());
    // A section name made of the input's first bytes up to a blank or a line end.
    CString section;
    for (size_t i = 0; i < size && i < 32 && data[i] != ' ' && data[i] != '\n' && data[i] != 0; ++i)
        section += static_cast<char>(data[i]);
    if (!section.IsEmpty()) {
        CKwImportRun part(nullptr);
        part.ReadKeywordRecords(file.Path().c_str(), section);
    }
    return 0;
}
