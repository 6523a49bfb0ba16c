// libFuzzer target over the stored hierarchy of a hierarchical design (the hierarchy stream of a
// second-format file): the input is read as the top instance's body against a small design, then
// skipped from the start; what reads is written again, and that must read back.
#include "instance_tree_design.h"
#include "platform/afx/files/mem_file.h"

#include <cstdint>
#include <cstdlib>

namespace {

CFuzzHierarchy& Design() {
    static CFuzzHierarchy* s_pDesign = new CFuzzHierarchy;
    return *s_pDesign;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CFuzzHierarchy& design = Design();
    CMemFile input(const_cast<BYTE*>(data), static_cast<UINT>(size));
    CInstanceItem top(design.m_pDocument.get());
    CStatus status;
    top.LoadTree(status, &input);

    CMemFile again(const_cast<BYTE*>(data), static_cast<UINT>(size));
    CInstanceItem skipper(design.m_pDocument.get());
    CStatus skipStatus;
    skipper.SkipTree(skipStatus, &again);
    if (skipper.GetChildCount() != 0 || skipper.GetPinMirrorCount() != 0)
        std::abort(); // a skip keeps nothing

    if (status.IsFailure())
        return 0;
    CMemFile saved;
    top.SaveTree(status, &saved);
    if (status.IsFailure())
        std::abort();
    saved.SeekToBegin();
    CInstanceItem reread(design.m_pDocument.get());
    reread.LoadTree(status, &saved);
    if (status.IsFailure() || reread.GetChildCount() != top.GetChildCount())
        std::abort();
    return 0;
}
