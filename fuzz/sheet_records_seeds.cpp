// Writes the seed corpus of the sheet clipboard's fuzz target with the elements' own writers:
//   fuzz_sheet_records_seeds <folder>
// One block per element kind of the generated sheet, and one with one element of each.
#include "documents/sheet/sheet_records.h"
#include "platform/afx/files/mem_file.h"
#include "sheet_records_fuzz.h"

#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

void Write(const std::string& path, const std::vector<CModelObject*>& elements) {
    CMemFile file;
    CStatus status;
    for (CModelObject* pElement : elements)
        pElement->Save2(status, &file);
    CModelObject::WriteEndMarker(status, &file);
    std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    const std::string dir = argv[1];
    CDrawingPage& page = wd_fuzz::SheetDesign().Page();
    std::map<int, CModelObject*> firstOfKind;
    for (int list = 0; list < CDrawingPage::kListCount; ++list) {
        const CShortPtrArray& elements = page.GetList(static_cast<CDrawingPage::EList>(list));
        for (int i = 0; i < elements.GetSize(); ++i) {
            auto* pElement = static_cast<CModelObject*>(elements.GetAt(i));
            if (IsSheetRecordKind(pElement->Kind()))
                firstOfKind.emplace(pElement->Kind(), pElement);
        }
    }
    std::vector<CModelObject*> all;
    for (const auto& [nKind, pElement] : firstOfKind) {
        Write(dir + "/kind" + std::to_string(nKind) + ".block", {pElement});
        all.push_back(pElement);
    }
    Write(dir + "/all.block", all);
    return 0;
}
