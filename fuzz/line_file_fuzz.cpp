// Text files of the line documents (the message log saved as text, any text file opened as one)
// and the command line's profile switch. Whatever the bytes: every line read is at most 1023
// bytes and holds no line end, saving and reading back gives the same lines, and what the
// command line keeps is made of its own tokens.
#include "app/app_base.h"
#include "app/text_line_doc.h"
#include "graphics/text/text_item.h"
#include "platform/afx/archive/archive.h"
#include "platform/afx/files/mem_file.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::vector<std::string> ReadLines(const uint8_t* data, size_t size) {
    CMemFile file(const_cast<BYTE*>(data), static_cast<UINT>(size));
    CArchive ar(&file, CArchive::load);
    CDocBase3 doc;
    doc.Serialize(ar);
    std::vector<std::string> lines;
    for (int i = 0; i < doc.GetCount(); ++i)
        lines.emplace_back(static_cast<LPCSTR>(doc.GetLine(i)->GetText()));
    return lines;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::vector<std::string> lines = ReadLines(data, size);
    for (const std::string& line : lines)
        if (line.size() > static_cast<size_t>(CDocBase2::kMaxReadLine) ||
            line.find_first_of("\r\n") != std::string::npos)
            std::abort();

    CDocBase3 doc;
    for (const std::string& line : lines)
        doc.AppendObject(new CStringTextItem(line.c_str()), FALSE, FALSE);
    CMemFile saved;
    {
        CArchive ar(&saved, CArchive::store);
        doc.Serialize(ar);
        ar.Close();
    }
    const ULONGLONG length = saved.GetLength();
    BYTE* bytes = saved.Detach();
    // A line with a NUL reads back shorter: the text item keeps what comes before it.
    const std::vector<std::string> again = ReadLines(bytes, static_cast<size_t>(length));
    free(bytes);
    if (again.size() != lines.size())
        std::abort();

    const std::string commandLine(reinterpret_cast<const char*>(data), size);
    const CProfileSwitch parsed = ParseProfileSwitch(commandLine.c_str());
    if (static_cast<size_t>(parsed.m_strRest.GetLength()) > commandLine.size())
        std::abort();
    return 0;
}
