// Writes the seed corpus of the page-record fuzz target with the page's own writers:
//   fuzz_page_records_seeds <folder>
// Each seed is the reader's byte (0 storage, 1 transfer, 2 element sequence) and a record.
#include "elements/wires/connector.h"
#include "elements/wires/polyline_element.h"
#include "page_records_fuzz.h"
#include "platform/afx/files/mem_file.h"

#include <cstdio>
#include <string>

namespace {

// Saving leaves the file position at the end, so the seek must come before the read or nothing
// would be read back. The mode byte goes first because the fuzz target takes its first byte modulo
// 3 to choose a reader and hands that reader the rest. A path that cannot be opened is skipped.
void Write(const std::string& path, uint8_t nMode, CMemFile& file) {
    std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fputc(nMode, f);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

// Wires of several segments meeting at their ends, a named bus, a connector between them.
void Fill(CDrawingPage& page) {
    CStatus status;
    const POINT first[] = {{100, 100}, {400, 100}, {400, 300}};
    const POINT second[] = {{400, 300}, {700, 300}};
    const POINT bus[] = {{100, 600}, {900, 600}};
    // The three points make two segments, ending at (400, 300), where the second wire starts.
    auto* pWire = static_cast<CPolylineElement*>(page.AddWireFromPoints(status, first, 3, 48));
    page.AddWireFromPoints(status, second, 2, 48);
    page.AddBusFromPoints(status, bus, 2, 48);
    page.AddNamedBus(status, "D[0:7]", POINT{100, 800}, POINT{900, 800}, 48);
    // Runs from the second wire's far end (700, 300) down to (700, 600), a point inside the
    // unnamed bus, which spans x 100 to 900 at that height.
    page.AddConnector(status, 700, 300, 700, 600, 48);
    if (pWire != nullptr)
        pWire->SetConnectionName(status, "CLK");
    page.SetPaperSize(status, 11000, 8500);
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    const std::string dir = argv[1];
    // The world owns each page through a unique_ptr, so the plain pointers from NewPage stay good
    // when more pages are added, until the world goes at the end of main.
    wd_fuzz::CPageWorld world;
    CStatus status;
    {
        CMemFile file;
        world.NewPage("")->Save(status, &file);
        Write(dir + "/empty.storage", 0, file);
    }
    CDrawingPage* pPage = world.NewPage("Sheet1");
    Fill(*pPage);
    {
        CMemFile file;
        pPage->Save(status, &file);
        Write(dir + "/wires.storage", 0, file);
    }
    {
        CMemFile file;
        pPage->SaveElementContainer(status, &file);
        Write(dir + "/wires.transfer", 1, file);
    }
    {
        CMemFile file;
        // The records follow one another with no count or separator written here: the target calls
        // ReadElement until it returns null. Polylines go first, then connectors.
        const CShortPtrArray& lists = pPage->GetList(CDrawingPage::kPolylines);
        for (int i = 0; i < lists.GetSize(); ++i)
            static_cast<CModelObject*>(lists.GetAt(i))->Save2(status, &file);
        const CShortPtrArray& connectors = pPage->GetList(CDrawingPage::kConnectors);
        for (int i = 0; i < connectors.GetSize(); ++i)
            static_cast<CModelObject*>(connectors.GetAt(i))->Save2(status, &file);
        Write(dir + "/elements.sequence", 2, file);
    }
    return 0;
}
