// libFuzzer target over the parts list's merge file reader: any bytes give records of at most
// 255 characters of key and data, the line count only grows, and the loop ends.
#include "converters/record_export/record_export.h"
#include "foundation/error_report.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CMessageBoxesOff s_boxesOff;
    FILE* pFile = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (pFile == nullptr)
        return 0;
    CMergeFileReader reader(pFile);
    std::string key;
    std::string value;
    int nLine = 0;
    while (reader.ReadMergeRecord(key, value)) {
        if (key.size() > 255 || value.size() > 255 || reader.GetLine() <= nLine)
            std::abort();
        nLine = reader.GetLine();
    }
    std::fclose(pFile);
    return 0;
}
