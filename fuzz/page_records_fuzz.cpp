// The drawing page's records and its element reader. The first byte chooses the reader: 0 the
// storage record, 1 the transfer record (keeping the stored name), 2 a sequence of element
// records. What loads is saved, loaded on a fresh page and saved again: the storage record must
// give the same bytes (its modification time aside), the transfer record must load again.
#include "page_records_fuzz.h"

#include "platform/afx/files/mem_file.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::string Bytes(CMemFile& file) {
    std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

void Check(bool bHolds, const char* what) {
    if (!bHolds) {
        std::fprintf(stderr, "page records: %s\n", what);
        std::abort();
    }
}

// Where the storage record keeps the modification time: after the base part, the name, the text
// and the creation time.
size_t ModifiedAt(CDrawingPage& page) {
    CMemFile base;
    CStatus status;
    page.SaveBase(status, &base);
    return static_cast<size_t>(base.GetLength()) + 3 + static_cast<size_t>(page.GetPageName().GetLength()) +
           3 + static_cast<size_t>(page.GetSecondText().GetLength()) + 4;
}

std::string SaveOf(CDrawingPage& page, bool bTransfer, CStatus& status) {
    CMemFile file;
    bTransfer ? page.SaveElementContainer(status, &file) : page.Save(status, &file);
    return Bytes(file);
}

void LoadInto(CDrawingPage& page, const std::string& bytes, bool bTransfer, CStatus& status) {
    CMemFile file;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    bTransfer ? page.LoadElementContainer(status, &file, TRUE) : page.Load(status, &file);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1)
        return 0;
    wd_fuzz::CPageWorld world;
    const int nMode = data[0] % 3;
    const std::string input(reinterpret_cast<const char*>(data + 1), size - 1);
    CDrawingPage* pPage = world.NewPage("fuzzed");
    CStatus status;
    if (nMode == 2) {
        CMemFile file;
        file.Write(input.data(), static_cast<UINT>(input.size()));
        file.SeekToBegin();
        int nRead = 0;
        while (pPage->ReadElement(&file, status, TRUE) != nullptr)
            Check(++nRead <= static_cast<int>(input.size()), "more elements than bytes");
        return 0;
    }
    const bool bTransfer = nMode == 1;
    LoadInto(*pPage, input, bTransfer, status);
    if (status.IsFailure())
        return 0;

    const std::string first = SaveOf(*pPage, bTransfer, status);
    if (status.IsFailure())
        return 0; // a loaded page an element of which cannot save refuses whole
    CDrawingPage* pAgain = world.NewPage("again");
    LoadInto(*pAgain, first, bTransfer, status);
    Check(!status.IsFailure(), "a saved page does not load again");
    const std::string second = SaveOf(*pAgain, bTransfer, status);
    Check(!status.IsFailure(), "a page loaded from a save does not save");
    if (!bTransfer) {
        Check(first.size() == second.size(), "the second save has another length");
        std::string a = first, b = second;
        const size_t nAt = ModifiedAt(*pPage);
        Check(nAt + 4 <= a.size(), "no room for the modification time");
        std::memset(&a[nAt], 0, 4);
        std::memset(&b[nAt], 0, 4);
        Check(a == b, "the second save gives other bytes");
    }
    return 0;
}
