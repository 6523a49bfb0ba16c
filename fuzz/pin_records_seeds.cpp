// Seeds of the pin-record target: a record of each class, written by the records themselves.
#include "graphics/shapes/attr_record.h"
#include "platform/afx/archive/archive.h"
#include "platform/afx/files/mem_file.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// The buffer is one byte longer than the record: slot 0 takes the class byte and the record is
// read in behind it, so a 40-byte record gives a 41-byte seed.
void Write(const std::string& folder, const char* name, uint8_t nClass, CAttrRecordBase& record) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        record.Serialize(ar);
        // The archive buffers its output, so it is closed before the file's length is taken.
        ar.Close();
    }
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()) + 1);
    bytes[0] = nClass;
    file.SeekToBegin();
    file.Read(bytes.data() + 1, static_cast<UINT>(bytes.size() - 1));
    if (FILE* out = std::fopen((folder + "/" + name).c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), out);
        std::fclose(out);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return 1;
    CAttrRecord symbol("CLK", "12", 1, 0, 1, 0, 3, 30);
    CBlockPinRecord block("D[0:7]", "", 1, 4);
    CPinRowRecord row("A0", "1", 8, 1, 1, 0, 1, 1, 0, 2, 30);
    CAttrRecordBase base("N", "2", 0, 0, 7, -20);
    // The numbers must match the cases of the fuzz target's NewRecord, or a record would be read
    // as another class; 3 falls to its default, the base.
    Write(argv[1], "symbol_pin", 0, symbol);
    Write(argv[1], "block_pin", 1, block);
    Write(argv[1], "pin_row", 2, row);
    Write(argv[1], "base", 3, base);
    return 0;
}
