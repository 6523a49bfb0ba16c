// Design files: opening a generated design of 200 pages against one of 2 (opening reads the
// header, registries and item directories only, so the goal is under 2x), and saving after one
// changed page against plain file I/O of the same bytes: the file written anew, synced and
// renamed into place (goal: within 3x). The pages come from the generator (parts, pins, wires),
// copied into one stored item container through their transfer records.
//
// The last lines print the medians of the real times as ratios. Opening is bound by the
// compound-file reader, which walks the file's whole allocation table and directory when it opens
// a file: its cost grows with the file, not with what the design open reads.
#include "dbcore/model_document.h"
#include "dbcore/model_engine.h"
#include "dbcore/named_list.h"
#include "dbcore/string_list_item.h"
#include "platform/afx/files/mem_file.h"
#include "storage/stored_item_container.h"
#include "tests/generator/design_generator.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string& Folder() {
    static const std::string s_folder = [] {
        const char* pszTmp = std::getenv("TMPDIR");
        std::string pattern = std::string(pszTmp != nullptr ? pszTmp : "/tmp") + "/wd-bench-design-XXXXXX";
        return std::string(::mkdtemp(pattern.data()) != nullptr ? pattern : "/tmp");
    }();
    return s_folder;
}

std::string DesignPath(int nPages) {
    return Folder() + "/design" + std::to_string(nPages) + ".dsn";
}

// One generated page (about 50 parts with their wires, buses and labels) and its transfer record.
wd_gen::CGeneratedDesign& Generated() {
    static wd_gen::CGeneratedDesign s_design([] {
        wd_gen::CDesignShape shape;
        shape.nDivisor = 20;
        shape.bExtras = true;
        return shape;
    }());
    return s_design;
}

const std::vector<BYTE>& PageRecord() {
    static const std::vector<BYTE> s_record = [] {
        CMemFile file;
        CStatus status;
        Generated().Page().Save2(status, &file);
        std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
        file.SeekToBegin();
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
        return bytes;
    }();
    return s_record;
}

// Writes the design of nPages pages once.
void MakeDesign(int nPages) {
    if (fs::exists(DesignPath(nPages)))
        return;
    CModelEngine engine;
    CStatus status;
    CModelDocument* pDocument = engine.CreateModelDocument(DesignPath(nPages).c_str(), status);
    // The parts' definition as the generated design has it: a named list "L" over the item
    // "parts" and its drawing PART10, all copies of the generated ones.
    CStatus found;
    CModelDocument& source = Generated().Document();
    auto* pDrawing = pDocument->CopyTitledDrawing(
        status, source.FindLoaded(WD_KIND_TITLED_DRAWING, "PART10", found), "PART10");
    auto* pItem = static_cast<CStringListItem*>(pDocument->CreateStringListItem(status, "parts"));
    pItem->AddDrawing(status, pDrawing);
    auto* pList = static_cast<CNamedList*>(pDocument->CreateNamedList(status, "L"));
    pList->InsertEntry("PART10", -1, pItem, status);
    pDocument->TouchNamedListTree(status, pList);
    CString name = "SHEETS";
    auto* pContainer = static_cast<CStoredItemContainer*>(pDocument->CreateItemContainer(status, name));
    if (pContainer == nullptr)
        return;
    std::vector<BYTE> record = PageRecord();
    for (int i = 0; i < nPages; ++i) {
        CString pageName;
        pageName.Format("Page %d", i + 1);
        CDrawingPage* pPage = pContainer->InsertItem(status, pageName, -1);
        if (pPage == nullptr)
            break;
        CMemFile file(record.data(), static_cast<UINT>(record.size()));
        pPage->Load2(status, &file);
        pPage->SetPageName(pageName); // the record carries the generated page's name
        pContainer->CommitItem(status, pPage);
    }
    pDocument->TouchElement(status, pContainer);
    if (engine.SaveDocument(pDocument) < 0)
        std::fprintf(stderr, "the %d-page design could not be saved\n", nPages);
    engine.CloseDocument(pDocument);
}

void BM_Open(benchmark::State& state) {
    const int nPages = static_cast<int>(state.range(0));
    MakeDesign(nPages);
    CModelEngine engine;
    for (auto _ : state) {
        CStatus status;
        CModelDocument* pDocument = engine.OpenDocument(DesignPath(nPages).c_str(), status);
        benchmark::DoNotOptimize(pDocument);
        engine.CloseDocument(pDocument);
    }
}

// Opens the design, changes one page and saves: the timed part is the save.
void BM_SaveOneChangedPage(benchmark::State& state) {
    const int nPages = static_cast<int>(state.range(0));
    MakeDesign(nPages);
    CModelEngine engine;
    CStatus status;
    CModelDocument* pDocument = engine.OpenDocument(DesignPath(nPages).c_str(), status);
    auto* pContainer = static_cast<CStoredItemContainer*>(pDocument->LoadItemContainer("SHEETS", status));
    for (auto _ : state) {
        state.PauseTiming();
        CDrawingPage* pPage = pContainer != nullptr ? pContainer->LoadItem(nPages / 2, status) : nullptr;
        if (pPage == nullptr) {
            state.SkipWithError(("the page does not load: " + std::to_string(status.GetCode())).c_str());
            break;
        }
        pContainer->CommitItem(status, pPage);
        state.ResumeTiming();
        if (engine.SaveDocument(pDocument) < 0)
            state.SkipWithError("the save failed");
    }
    engine.CloseDocument(pDocument);
    state.counters["bytes"] = static_cast<double>(fs::file_size(DesignPath(nPages)));
}

// The floor: the design's bytes written to a new file beside it, synced and renamed over a copy.
void BM_PlainFileWrite(benchmark::State& state) {
    const int nPages = static_cast<int>(state.range(0));
    MakeDesign(nPages);
    std::vector<char> bytes(fs::file_size(DesignPath(nPages)));
    {
        const int fd = ::open(DesignPath(nPages).c_str(), O_RDONLY);
        benchmark::DoNotOptimize(::read(fd, bytes.data(), bytes.size()));
        ::close(fd);
    }
    const std::string target = Folder() + "/plain.bin", temporary = target + ".tmp";
    for (auto _ : state) {
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        for (size_t nDone = 0; nDone < bytes.size();) {
            const ssize_t n = ::write(fd, bytes.data() + nDone, bytes.size() - nDone);
            if (n <= 0)
                break;
            nDone += static_cast<size_t>(n);
        }
        ::fdatasync(fd);
        ::close(fd);
        ::rename(temporary.c_str(), target.c_str());
    }
}

class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.aggregate_name == "median")
                m_median[run.run_name.function_name + "/" + run.run_name.args] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    double Time(const std::string& name) const {
        auto it = m_median.find(name);
        return it == m_median.end() ? 0 : it->second;
    }

private:
    std::map<std::string, double> m_median;
};

} // namespace

int main(int argc, char** argv) {
    for (int nPages : {2, 200})
        benchmark::RegisterBenchmark("open", BM_Open)
            ->Arg(nPages)
            ->Unit(benchmark::kMicrosecond)
            ->Repetitions(5);
    benchmark::RegisterBenchmark("save_one_page", BM_SaveOneChangedPage)
        ->Arg(200)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->UseRealTime();
    benchmark::RegisterBenchmark("plain_write", BM_PlainFileWrite)
        ->Arg(200)
        ->Unit(benchmark::kMillisecond)
        ->Repetitions(5)
        ->UseRealTime();
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double open2 = reporter.Time("open/2"), open200 = reporter.Time("open/200");
    const double save = reporter.Time("save_one_page/200"), plain = reporter.Time("plain_write/200");
    std::printf("\nmedians (real time) as ratios:\n");
    if (open2 > 0 && open200 > 0)
        std::printf("  open 200 pages / open 2 pages         %.2f (goal < 2)\n", open200 / open2);
    if (save > 0 && plain > 0)
        std::printf("  save after one page / plain file I/O  %.2f (goal <= 3)\n", save / plain);
    benchmark::Shutdown();
    std::error_code ignored;
    fs::remove_all(Folder(), ignored);
    return 0;
}
