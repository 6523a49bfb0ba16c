// A converter program file read for its switch list and version, as the converter options
// pages read the program the user picks. Whatever the bytes: the read ends, an entry is at most
// 255 characters and holds no line end, the version holds no blank, and on any failure the list
// is empty and the version as it was.
#include "params/sheets/converter_program.h"
#include "platform/afx/files/mem_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CMemFile file(const_cast<BYTE*>(data), static_cast<UINT>(size));
    CStringArray entries;
    CString version("unread");
    const ConverterProgram::ReadResult result = ConverterProgram::ReadSwitchList(file, entries, version);
    if (result != ConverterProgram::ReadResult::Ok && (entries.GetSize() != 0 || version != "unread"))
        std::abort();
    if (std::strpbrk(version, " \t\r\n") != nullptr)
        std::abort();
    for (int i = 0; i < entries.GetSize(); ++i) {
        const CString& entry = entries[i];
        if (entry.GetLength() > ConverterProgram::kMaxEntry || entry.FindOneOf("\r\n,") >= 0)
            std::abort();
        CString strSwitch, description;
        if (ConverterProgram::SplitSwitchEntry(entry, strSwitch, description) &&
            (strSwitch.GetLength() > 2 || strSwitch[0] != '/'))
            std::abort();
    }
    return 0;
}
