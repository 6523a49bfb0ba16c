// Sequences of edits on a generated page: moves, cuts, joins and deletes of wires, buses, parts
// and net elements, each edit in its own capture with the incremental rebuild; after each, the
// page invariants hold and a full rebuild gives the same nets and names. The input is the
// editor's choices, four bytes each; the run ends with the input.
#include "elements/pages/edit_session.h"
#include "elements/pages/page_connectivity.h"
#include "page_edits.h"
#include "page_invariants.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// At most this many edits, so that a long input still runs in a moment.
constexpr int kMaxEdits = 48;

void Fail(const char* pszWhat, const std::string& detail, const std::string& edit) {
    std::fprintf(stderr, "%s after \"%s\": %s\n", pszWhat, edit.c_str(), detail.c_str());
    std::abort();
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "; ";
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    if (nSize < 4)
        return 0;
    wd_gen::CGeneratedDesign design(wd_runs::RunShape(1));
    CDrawingPage& page = design.Page();
    CStatus status;
    CPageConnectivity::Get().Rebuild(&page, TRUE, status);
    size_t nOffset = 0;
    wd_runs::CPageEditor editor(design, [&]() -> uint32_t {
        uint32_t n = 0;
        if (nOffset + 4 <= nSize)
            std::memcpy(&n, pData + nOffset, 4);
        nOffset += 4;
        return n;
    });
    for (int nEdit = 0; nEdit < kMaxEdits && nOffset + 4 <= nSize; ++nEdit) {
        CEditSession::Begin(&page, status);
        const std::string edit = editor.Edit();
        CEditSession::Rebuild(&page, status, FALSE);
        CEditSession::End(&page, status);
        if (std::string faults = Joined(wd_runs::CheckPage(page)); !faults.empty())
            Fail("a broken page", faults, edit);
        const wd_runs::CNetSnapshot incremental = wd_runs::TakeSnapshot(page);
        CPageConnectivity::Get().Rebuild(&page, TRUE, status);
        if (std::string faults = Joined(wd_runs::CheckPage(page)); !faults.empty())
            Fail("a broken page after a full rebuild", faults, edit);
        if (std::string difference = wd_runs::Describe(incremental, wd_runs::TakeSnapshot(page));
            !difference.empty())
            Fail("the full rebuild disagrees", difference, edit);
    }
    return 0;
}
