// Design files: opening a generated design of 200 pages against one of 2 (opening reads the
// header, registries and item directories only, so the goal is under 1.5x), and saving after one
// changed page against plain file I/O of the same bytes: the file written anew, synced and
// renamed into place (goal: within 3x). The pages come from the generator (parts, pins, wires),
// copied into one stored item container through their transfer records.
//
// Loading every drawing of a design of 1,000, 4,000 and 16,000 drawings (50 lines each), one
// after another in one pass of the model, against reading every stream of the same file once
// through the compound-file layer (goal: within 3x, growth under 20x from 1x to 16x); beside it
// the same loads each by itself, as the editor loads a drawing on demand (each takes and gives
// back the file's share locks).
//
// The last lines print the medians of the real times as ratios. What still grows with the file
// when it opens is the compound-file reader's read of the allocation table and the directory, whose
// every entry it parses and checks; a stream's chain is followed when the stream is read.
#include "dbcore/document/model_document.h"
#include "dbcore/drawings/drawing.h"
#include "dbcore/drawings/graphic_element.h"
#include "dbcore/model_engine.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "platform/afx/files/mem_file.h"
#include "platform/ole/storage.h"
#include "storage/stored_item_container.h"
#include "tests/generator/design_generator.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Designs of drawings at 1x, 4x and 16x.
constexpr int kDrawingCounts[] = {1000, 4000, 16000};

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
        // Changed just now, so that each open reads the file's structure anew.
        state.PauseTiming();
        ::utimensat(AT_FDCWD, DesignPath(nPages).c_str(), nullptr, 0);
        state.ResumeTiming();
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

// A design of nDrawings drawings of 50 lines each, written once.
std::string DrawingsPath(int nDrawings) {
    return Folder() + "/drawings" + std::to_string(nDrawings) + ".dsn";
}

void MakeDrawings(int nDrawings) {
    if (fs::exists(DrawingsPath(nDrawings)))
        return;
    CModelEngine engine;
    CStatus status;
    CModelDocument* pDocument = engine.CreateModelDocument(DrawingsPath(nDrawings).c_str(), status);
    for (int i = 0; i < nDrawings; ++i) {
        CString name;
        name.Format("D%05d", i);
        auto* pDrawing = static_cast<CDrawing*>(pDocument->CreateDrawing(status, WD_KIND_DRAWING33, name));
        if (pDrawing == nullptr)
            break;
        for (int k = 0; k < 50; ++k)
            pDrawing->AppendElement(std::make_unique<CGraphicElement>(
                pDrawing, 41, std::vector<int32_t>{k * 10, 0, k * 10, 100 + i % 7, 0, 1}));
        pDocument->TouchElement(status, pDrawing);
    }
    if (engine.SaveDocument(pDocument) < 0)
        std::fprintf(stderr, "the design of %d drawings could not be saved\n", nDrawings);
    engine.CloseDocument(pDocument);
    // Written a minute ago, as a design on disk is by the time it is opened: the compound-file
    // layer keeps the structure of no file changed just before it was opened.
    // Its copy is the floor's, read anew each time.
    fs::copy_file(DrawingsPath(nDrawings), DrawingsPath(nDrawings) + ".floor");
}

// Opens the design and loads every drawing, one after another, as one pass of the model (as its
// operations over every element do: the file stays open, with its share locks, for the pass) or,
// with bEach, each load by itself as the editor loads a drawing on demand.
void LoadEveryDrawing(benchmark::State& state, bool bEach) {
    const int nDrawings = static_cast<int>(state.range(0));
    MakeDrawings(nDrawings);
    CModelEngine engine;
    for (auto _ : state) {
        CStatus status;
        CModelDocument* pDocument = engine.OpenDocument(DrawingsPath(nDrawings).c_str(), status);
        if (pDocument == nullptr) {
            state.SkipWithError("the design does not open");
            break;
        }
        std::optional<CModelDocument::CLoadPass> pass;
        if (!bEach)
            pass.emplace(*pDocument);
        for (int i = 0; i < nDrawings; ++i) {
            CString name;
            name.Format("D%05d", i);
            if (pDocument->LoadDrawing(name, status) == nullptr) {
                state.SkipWithError("a drawing does not load");
                break;
            }
        }
        pass.reset();
        state.PauseTiming();
        engine.CloseDocument(pDocument);
        state.ResumeTiming();
    }
}

void BM_LoadEveryDrawing(benchmark::State& state) {
    LoadEveryDrawing(state, false);
}

void BM_LoadEachDrawing(benchmark::State& state) {
    LoadEveryDrawing(state, true);
}

// Reads every stream below the storage; counts the streams and their bytes.
void ReadTree(IStorage* pStorage, std::vector<BYTE>& buffer, size_t& rStreams, size_t& rBytes) {
    IEnumSTATSTG* pEnum = nullptr;
    if (FAILED(pStorage->EnumElements(0, nullptr, 0, &pEnum)))
        return;
    STATSTG stat;
    while (pEnum->Next(1, &stat, nullptr) == S_OK) {
        if (stat.type == STGTY_STORAGE) {
            IStorage* pChild = nullptr;
            if (SUCCEEDED(pStorage->OpenStorage(stat.pwcsName, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE,
                                                nullptr, 0, &pChild))) {
                ReadTree(pChild, buffer, rStreams, rBytes);
                pChild->Release();
            }
        } else if (stat.type == STGTY_STREAM) {
            IStream* pStream = nullptr;
            if (SUCCEEDED(pStorage->OpenStream(stat.pwcsName, nullptr, STGM_READ | STGM_SHARE_EXCLUSIVE, 0,
                                               &pStream))) {
                buffer.resize(static_cast<size_t>(stat.cbSize.QuadPart));
                ULONG nRead = 0;
                pStream->Read(buffer.data(), static_cast<ULONG>(buffer.size()), &nRead);
                ++rStreams;
                rBytes += nRead;
                pStream->Release();
            }
        }
        CoTaskMemFree(stat.pwcsName);
    }
    pEnum->Release();
}

// The floor: every stream of the same file read once through the compound-file layer.
void BM_ReadEveryStream(benchmark::State& state) {
    const int nDrawings = static_cast<int>(state.range(0));
    MakeDrawings(nDrawings);
    const std::string path = DrawingsPath(nDrawings) + ".floor";
    std::vector<BYTE> buffer;
    for (auto _ : state) {
        // Changed just now, so that the open reads the file's structure.
        state.PauseTiming();
        ::utimensat(AT_FDCWD, path.c_str(), nullptr, 0);
        state.ResumeTiming();
        IStorage* pRoot = nullptr;
        if (FAILED(StgOpenStorage(path.c_str(), nullptr, STGM_READ | STGM_SHARE_DENY_WRITE, nullptr, 0,
                                  &pRoot))) {
            state.SkipWithError("the file does not open");
            break;
        }
        size_t nStreams = 0, nBytes = 0;
        ReadTree(pRoot, buffer, nStreams, nBytes);
        pRoot->Release();
        state.counters["streams"] = static_cast<double>(nStreams);
        state.counters["bytes"] = static_cast<double>(nBytes);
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
    for (int nDrawings : kDrawingCounts) {
        benchmark::RegisterBenchmark("load_drawings", BM_LoadEveryDrawing)
            ->Arg(nDrawings)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(3)
            ->UseRealTime();
        benchmark::RegisterBenchmark("load_drawings_each", BM_LoadEachDrawing)
            ->Arg(nDrawings)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(3)
            ->UseRealTime();
        benchmark::RegisterBenchmark("read_streams", BM_ReadEveryStream)
            ->Arg(nDrawings)
            ->Unit(benchmark::kMillisecond)
            ->Repetitions(3)
            ->UseRealTime();
    }
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double open2 = reporter.Time("open/2"), open200 = reporter.Time("open/200");
    const double save = reporter.Time("save_one_page/200"), plain = reporter.Time("plain_write/200");
    std::printf("\nmedians (real time) as ratios:\n");
    if (open2 > 0 && open200 > 0)
        std::printf("  open 200 pages / open 2 pages         %.2f (goal < 1.5)\n", open200 / open2);
    if (save > 0 && plain > 0)
        std::printf("  save after one page / plain file I/O  %.2f (goal <= 3)\n", save / plain);
    for (int nDrawings : kDrawingCounts) {
        const std::string arg = "/" + std::to_string(nDrawings);
        const double load = reporter.Time("load_drawings" + arg), read = reporter.Time("read_streams" + arg);
        const double each = reporter.Time("load_drawings_each" + arg);
        if (load > 0 && read > 0)
            std::printf("  load %5d drawings / read their streams  %.2f (goal <= 3)\n", nDrawings,
                        load / read);
        if (each > 0 && read > 0)
            std::printf("  load %5d drawings each by itself / read their streams  %.2f\n", nDrawings,
                        each / read);
    }
    const std::string first = "/" + std::to_string(kDrawingCounts[0]),
                      last = "/" + std::to_string(kDrawingCounts[2]);
    if (reporter.Time("load_drawings" + first) > 0)
        std::printf("  load growth from 1x to 16x  %.1f (goal < 20), floor's %.1f\n",
                    reporter.Time("load_drawings" + last) / reporter.Time("load_drawings" + first),
                    reporter.Time("read_streams" + last) /
                        std::max(reporter.Time("read_streams" + first), 1e-12));
    benchmark::Shutdown();
    std::error_code ignored;
    fs::remove_all(Folder(), ignored);
    return 0;
}
