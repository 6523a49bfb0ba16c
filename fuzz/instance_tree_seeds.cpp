// Writes the seed corpus of the stored-hierarchy fuzz target: the saved hierarchy of the target's
// design, bare and with user data on its nodes.
//   fuzz_instance_tree_seeds <folder>
#include "instance_tree_design.h"
#include "platform/afx/files/mem_file.h"

#include <cstdio>
#include <string>

namespace {

// Saves the tree of one small design twice, before and after user data is added, as the exact
// bytes of SaveTree with no prefix, which is the form the fuzz target loads; a failed save or
// write ends the program with 1.
bool Write(const std::string& path, CInstanceItem& top) {
    CMemFile file;
    CStatus status;
    top.SaveTree(status, &file);
    if (status.IsFailure())
        return false;
    std::string bytes(static_cast<size_t>(file.GetLength()), '\0');
    // Saving leaves the position at the end, so the read needs this.
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr)
        return false;
    const bool bWritten = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first so that the file is closed even after a short write, and its result
    // catches errors in flushing.
    return std::fclose(f) == 0 && bWritten;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    const std::string folder = argv[1];
    CFuzzHierarchy design;
    CStatus status;
    auto pTop = design.BuildTop(status);
    if (status.IsFailure() || !Write(folder + "/bare", *pTop))
        return 1;
    // The bare file must be written by now, since the calls below change the same tree.
    CInstanceItem* pU1 = pTop->GetChild(0);
    pU1->AddUserProperty("value", "22k", status);
    pU1->SetNameOverride(status, "Alu");
    pU1->GetPinMirror(1)->AddUserProperty("swap", "1", status);
    pU1->GetElementMirror(0)->AddUserProperty("rev", "C", status);
    pU1->GetChild(0)->AddUserProperty("deep", "yes", status);
    return Write(folder + "/with_data", *pTop) ? 0 : 1;
}
