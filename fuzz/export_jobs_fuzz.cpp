// libFuzzer target over a design file that then goes through every export job: the input is a
// file that the storage opens as a document of the second format; what opens builds its hierarchy
// and is exported by each job into a scratch folder, the whole design and then its first
// instance alone. A job ends alive or stopped with its error text; it never crashes, and a
// stopped job leaves no file at its output names.
#include "connect/instance_item.h"
#include "dbcore/document/alt_format_document.h"
#include "dbcore/model_engine.h"
#include "export/jobs/block_netlist_job.h"
#include "export/jobs/keyword_netlist_job.h"
#include "export/jobs/parts_nets_job.h"
#include "export/jobs/separated_netlist_job.h"
#include "export/jobs/vhdl_netlist_job.h"
#include "foundation/error_report.h"
#include "storage/design_file_storage.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

const std::string& ScratchFolder() {
    // The path outlives every static object, so that the folder can go with the run.
    static char s_path[] = "/tmp/fuzz-export-XXXXXX";
    static const std::string s_folder = [] {
        if (mkdtemp(s_path) == nullptr)
            std::abort();
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(s_path, ignored);
        });
        return std::string(s_path);
    }();
    return s_folder;
}

// Every job over the target; the folder is emptied first, and a stopped job must leave nothing.
void ExportAll(CModelObject* pTarget) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(ScratchFolder(), ignored)) {
        if (entry.path().filename() != "input.wdp")
            std::filesystem::remove_all(entry.path(), ignored);
    }
    const std::string netlist = ScratchFolder() + "/design.snl";
    { CExportJobA job(pTarget, "{Value}", "{Value}", 0); }
    { CExportJobA job(pTarget, "{Value}", "", 1); }
    CExportJobB job(pTarget, netlist.c_str(), "{Value}", "{Value}", 0);
    if (!job.IsAlive() && std::filesystem::exists(netlist))
        std::abort();
    const std::string verilog = ScratchFolder() + "/design.v";
    CExportJobC block(pTarget, verilog.c_str(), "{List}", "", 1);
    if (!block.IsAlive() && std::filesystem::exists(verilog))
        std::abort();
    const std::string vhdl = ScratchFolder() + "/design.vhd";
    for (int nEscape : {0, 1}) {
        std::filesystem::remove(vhdl, ignored);
        CExportJobD job(pTarget, vhdl.c_str(), "{List}", "", nEscape, "library ieee;\r\n", "std_logic", 1);
        if (!job.IsAlive() && std::filesystem::exists(vhdl))
            std::abort();
    }
    const std::string deck = ScratchFolder() + "/design.cir", table = ScratchFolder() + "/design.tab";
    for (int nSingleFile : {0, 1}) {
        std::filesystem::remove(deck, ignored);
        std::filesystem::remove(table, ignored);
        CExportJobE keyword(pTarget, deck.c_str(), table.c_str(), "{Value}", "", 1, nSingleFile, 0);
        if (!keyword.IsAlive() && (std::filesystem::exists(deck) || std::filesystem::exists(table)))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CModelEngine s_engine;
    static CMessageBoxesOff s_boxesOff;
    // The outputs go beside the design: a folder of our own.
    const std::string path = ScratchFolder() + "/input.wdp";
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(data, 1, size, f);
        std::fclose(f);
    }
    CAltFormatDocument document(&s_engine, path.c_str());
    if (CDesignFileStorage::Instance().Open(document) < 0)
        return 0;
    CStatus status;
    document.BuildHierarchy(status);
    ExportAll(&document);
    auto* pTop = static_cast<CInstanceItem*>(document.GetTopInstance());
    if (pTop != nullptr) {
        std::unique_ptr<CDbIterator> pChildren(pTop->CreateTypedIterator(19, status));
        if (CModelObject* pFirst = pChildren != nullptr ? pChildren->Next(status) : nullptr)
            ExportAll(pFirst);
    }
    return 0;
}
