/*
 * Saves the elements of a page's lists, each into a memory file of its own, and returns their
 * bytes in sorted order; equal records are all kept, so duplicates count in a comparison.
 */
#include "tests/support/page_records.h"

#include "elements/pages/drawing_page.h"
#include "platform/afx/files/mem_file.h"

#include <algorithm>

namespace wd::test {

std::vector<std::vector<BYTE>> SortedElementRecords(CDrawingPage& page) {
    std::vector<std::vector<BYTE>> records;
    for (int nList = 0; nList < CDrawingPage::kListCount; ++nList) {
        const CShortPtrArray& list = page.GetList(static_cast<CDrawingPage::EList>(nList));
        for (int i = 0; i < list.GetSize(); ++i) {
            CMemFile file;
            CStatus status;
            static_cast<CModelObject*>(list[i])->Save2(status, &file);
            std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
            // Writing leaves the position after the record, so the read has to start from a
            // rewind.
            file.SeekToBegin();
            file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
            records.push_back(std::move(bytes));
        }
    }
    std::sort(records.begin(), records.end());
    return records;
}

} // namespace wd::test
