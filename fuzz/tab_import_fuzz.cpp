// libFuzzer target over the property-table import: any bytes, read as a table of a generated
// design's pages and as an entry table of a second-family design, run through the check pass and
// (when it passes) the apply pass, never crash and never read past the file.
#include "converters/tab_text/tab_import.h"
#include "foundation/error_report.h"
#include "fuzz/tab_fuzz_host.h"

#include <cstdint>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static wd_fuzz::CTableHost s_host;
    static wd_fuzz::CEntryTableHost s_entryHost;
    static CMessageBoxesOff s_boxesOff;
    if (s_host.GetConverterDocument() == nullptr || s_entryHost.GetConverterDocument() == nullptr)
        return 0;
    const int fd = memfd_create("table", 0);
    if (fd < 0)
        return 0;
    if (size == 0 || write(fd, data, size) == static_cast<ssize_t>(size)) {
        const std::string path = "/proc/self/fd/" + std::to_string(fd);
        RunTabTextImport(s_host, path.c_str());
        RunTabTextImport(s_entryHost, path.c_str());
    }
    close(fd);
    return 0;
}
