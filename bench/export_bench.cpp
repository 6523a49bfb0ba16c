// The export jobs over generated hierarchical designs with parts pages (tests/generator's
// hierarchy_generator.h) of about 1,000, 10,000 and 16,000 parts, against a plain walk that visits
// the same instances, pins and nets through the model's iterators and writes the same bytes with
// fwrite. The last lines print each job's median against the walk of the same size (goal: within
// 3x) and its growth from 1,000 to 16,000 parts (goal: under 20x).
#include "connect/instance_item.h"
#include "connect/multi_object.h"
#include "connect/name_value_item.h"
#include "dbcore/document/alt_format_document.h"
#include "dbcore/objects/mirrored_child.h"
#include "elements/instances/instance_element.h"
#include "elements/instances/instance_pin.h"
#include "export/jobs/block_netlist_job.h"
#include "export/jobs/keyword_netlist_job.h"
#include "export/jobs/separated_netlist_job.h"
#include "export/jobs/structured_export_job.h"
#include "export/jobs/vhdl_netlist_job.h"
#include "foundation/error_report.h"
#include "ratio_reporter.h"
#include "tests/generator/hierarchy_generator.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Parts of a design; each instance's parts page holds six (four parts and a package of two units).
constexpr int kParts[] = {1000, 10000, 16000};
constexpr int kPartsPerInstance = 6;

CModelEngine& Engine() {
    static CModelEngine s_engine;
    return s_engine;
}

const fs::path& Folder() {
    static const fs::path s_folder = [] {
        fs::path folder = fs::temp_directory_path() / ("wd_export_bench_" + std::to_string(::getpid()));
        fs::create_directories(folder);
        return folder;
    }();
    return s_folder;
}

wd_gen::CGeneratedHierarchy& Design(int nParts) {
    static std::map<int, std::unique_ptr<wd_gen::CGeneratedHierarchy>> s_designs;
    auto& p = s_designs[nParts];
    if (p == nullptr) {
        wd_gen::CHierarchyShape shape;
        shape.nLevels = 3;
        shape.nInstances = nParts / kPartsPerInstance;
        shape.bParts = true;
        // Not "design": a reserved word of the block netlist.
        const fs::path path = Folder() / std::to_string(nParts) / "board.wdp";
        fs::create_directories(path.parent_path());
        p = std::make_unique<wd_gen::CGeneratedHierarchy>(Engine(), shape, path.string().c_str());
        if (p->Document() == nullptr) {
            std::fprintf(stderr, "generating %d parts failed: %08x\n", nParts, p->Status().GetCode());
            std::exit(1);
        }
        CStatus status;
        p->Document()->BuildHierarchy(status);
        p->Document()->BuildNets(status);
    }
    return *p;
}

fs::path Netlist(int nParts) {
    return Folder() / std::to_string(nParts) / "design.snl";
}

// Each job once over the design; the error text of a job that stopped, else empty.
CString RunSeparated(CAltFormatDocument* pDesign, int nParts) {
    CExportJobB job(pDesign, Netlist(nParts).string().c_str(), "{Value}", "{Value}", 0);
    return job.IsAlive() ? CString() : job.GetErrorText();
}
CString RunBlock(CAltFormatDocument* pDesign, int nParts) {
    const fs::path path = Netlist(nParts).replace_extension(".v");
    CExportJobC job(pDesign, path.string().c_str(), "{List}", "", 1);
    return job.IsAlive() ? CString() : job.GetErrorText();
}
// Escape mode: the generated nets IN and OUT are VHDL's reserved words.
CString RunVhdl(CAltFormatDocument* pDesign, int nParts) {
    const fs::path path = Netlist(nParts).replace_extension(".vhd");
    CExportJobD job(pDesign, path.string().c_str(), "{List}", "", 1,
                    "library ieee;\nuse ieee.std_logic_1164.all;\n", "std_logic", 1);
    return job.IsAlive() ? CString() : job.GetErrorText();
}
CString RunKeyword(CAltFormatDocument* pDesign, int nParts) {
    const fs::path path = Netlist(nParts).replace_extension(".cir");
    CExportJobE job(pDesign, path.string().c_str(), "", "{Value}", "", 1, 1, 1);
    return job.IsAlive() ? CString() : job.GetErrorText();
}
CString RunStructured(CAltFormatDocument* pDesign, int nParts) {
    const fs::path path = Netlist(nParts).replace_extension(".edif");
    CExportJobF job(pDesign, path.string().c_str(), "{List}", "", CExportJobF::COptions(), 1);
    return job.IsAlive() ? CString() : job.GetErrorText();
}

struct CJobKind {
    const char* pszName;
    CString (*pfnRun)(CAltFormatDocument*, int);
    // The ending of the files it writes, which its floor writes again.
    const char* pszEnding;
};
const CJobKind kJobs[] = {{"separated_netlist", RunSeparated, ".snl"},
                          {"block_netlist", RunBlock, ".v"},
                          {"vhdl_netlist", RunVhdl, ".vhd"},
                          {"keyword_netlist", RunKeyword, ".cir"},
                          {"structured_netlist", RunStructured, ".edif"}};

void BM_Job(benchmark::State& state, int nParts, const CJobKind* pJob) {
    CAltFormatDocument* pDesign = Design(nParts).Document();
    for (auto _ : state) {
        const CString error = pJob->pfnRun(pDesign, nParts);
        if (!error.IsEmpty())
            state.SkipWithError(error.GetString());
    }
}

// What a walk without the jobs' texts costs: every instance, its pin mirrors and, for each of its
// nets, the pins the net connects as the instance mirrors them; then the bytes the job wrote, each
// file written whole with fwrite.
struct CFloorCounts {
    size_t nInstances = 0, nPins = 0, nNetPins = 0;
};

void WalkInstance(CInstanceItem* pInstance, CFloorCounts& counts) {
    CStatus status;
    ++counts.nInstances;
    std::unique_ptr<CDbIterator> pPins(pInstance->CreateTypedIterator(8, status));
    while (pPins != nullptr && pPins->Next(status) != nullptr)
        ++counts.nPins;
    std::unique_ptr<CDbIterator> pNets(pInstance->CreateTypedIterator(20, status));
    while (CModelObject* pObject = pNets != nullptr ? pNets->Next(status) : nullptr) {
        auto* pMirror = dynamic_cast<CMirroredValue*>(pObject);
        CNameValueItem* pNet = pMirror != nullptr ? CMultiObject::NetItemOf(pMirror) : nullptr;
        if (pNet == nullptr)
            continue;
        CCompositeIter pins(pNet, 1);
        while (auto* pPin = dynamic_cast<CPin*>(pins.Next(status))) {
            CInstanceItem* pChild = pInstance->FindInMapByMaster(pPin->GetOwner(), status);
            if (pChild != nullptr && pChild->FindOwnedByMaster(pPin, status) != nullptr)
                ++counts.nNetPins;
        }
    }
    std::unique_ptr<CDbIterator> pChildren(pInstance->CreateTypedIterator(19, status));
    while (auto* pChild =
               pChildren != nullptr ? dynamic_cast<CInstanceItem*>(pChildren->Next(status)) : nullptr)
        WalkInstance(pChild, counts);
}

void BM_PlainWalk(benchmark::State& state, int nParts, const CJobKind* pJob) {
    CAltFormatDocument* pDesign = Design(nParts).Document();
    // The bytes of one export, read once.
    pJob->pfnRun(pDesign, nParts);
    std::vector<std::pair<fs::path, std::string>> files;
    for (const auto& entry : fs::directory_iterator(Netlist(nParts).parent_path())) {
        if (entry.path().extension() != pJob->pszEnding)
            continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        files.emplace_back(entry.path().string() + ".floor", bytes.str());
    }
    CFloorCounts counts;
    for (auto _ : state) {
        counts = CFloorCounts();
        WalkInstance(static_cast<CInstanceItem*>(pDesign->GetTopInstance()), counts);
        for (const auto& [path, bytes] : files) {
            FILE* pFile = std::fopen(path.c_str(), "wb");
            std::fwrite(bytes.data(), 1, bytes.size(), pFile);
            std::fclose(pFile);
        }
    }
    state.counters["instances"] = static_cast<double>(counts.nInstances);
    state.counters["net_pins"] = static_cast<double>(counts.nNetPins);
    state.counters["files"] = static_cast<double>(files.size());
}

std::string Name(const char* base, int nParts) {
    return std::string(base) + "/" + std::to_string(nParts);
}

} // namespace

int main(int argc, char** argv) {
    CMessageBoxesOff boxesOff;
    for (int nParts : kParts) {
        for (const CJobKind& job : kJobs) {
            benchmark::RegisterBenchmark(
                Name((std::string("plain_walk") + job.pszEnding).c_str(), nParts).c_str(), BM_PlainWalk,
                nParts, &job)
                ->Unit(benchmark::kMillisecond);
            benchmark::RegisterBenchmark(Name(job.pszName, nParts).c_str(), BM_Job, nParts, &job)
                ->Unit(benchmark::kMillisecond);
        }
    }
    wd_bench::InitializeInTurns(argc, argv, 5);
    std::map<std::string, double> seconds;
    wd_bench::RatioReporter reporter(seconds);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    auto time = [&](const std::string& name) { return seconds.count(name) ? seconds[name] : 0.0; };
    std::printf("\nmedians against the plain walk of the same size (goal <= 3), and growth 1,000 -> 16,000 "
                "parts (goal < 20):\n");
    for (const CJobKind& kind : kJobs) {
        const char* job = kind.pszName;
        const std::string walk = std::string("plain_walk") + kind.pszEnding;
        for (int nParts : kParts) {
            const double floor = time(Name(walk.c_str(), nParts));
            if (floor > 0)
                std::printf("  %-18s %6d parts: %.2f x the walk\n", job, nParts,
                            time(Name(job, nParts)) / floor);
        }
        const double small = time(Name(job, kParts[0])), large = time(Name(job, kParts[2]));
        if (small > 0)
            std::printf("  %-18s growth 16x: %.2f (the walk's %.2f)\n", job, large / small,
                        time(Name(walk.c_str(), kParts[2])) / time(Name(walk.c_str(), kParts[0])));
    }
    std::error_code ignored;
    fs::remove_all(Folder(), ignored);
    return 0;
}
