// libFuzzer target over the design check's one outside input, the sixteen rows of its pin-class
// matrix as the profile keeps them, on a small generated design. Input: one byte choosing the
// design's shape (its top bit: a page per row, and on the first page a local name given once, a
// free rectangle, a line of no length, a block of state 9 and a unit of another symbol), then the
// rows, one a line (missing rows stay empty). The whole check runs, its report to /dev/null; every
// marker it counts stands on a sheet, and the removal takes them all.
#include "converters/design_check/design_check.h"
#include "dbcore/document/doc_enumerator.h"
#include "dbcore/named_lists/named_list.h"
#include "elements/instances/instance_element.h"
#include "elements/pages/drawing_page.h"
#include "elements/pages/edit_session.h"
#include "foundation/error_report.h"
#include "tests/converters/check_host.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

int CountMarkers(wd_check_test::CCheckHost& host) {
    int nCount = 0;
    CTypedEnumerator pages(&host, 3);
    while (CModelObject* pObject = pages.Next()) {
        if (auto* pPage = dynamic_cast<CDrawingPage*>(pObject))
            nCount += pPage->GetList(CDrawingPage::kKind77List).GetSize();
    }
    return nCount;
}

// Faults for the symbol rules and the unused names on the design's first page.
void MakeFaults(wd_check_test::CCheckHost& host) {
    CTypedEnumerator pages(&host, 3);
    auto* pPage = dynamic_cast<CDrawingPage*>(pages.Next());
    if (pPage == nullptr)
        return;
    CStatus status;
    static const int32_t kBox[] = {0, 0, 40, 40};
    static const int32_t kPoint[] = {5, 5, 5, 5};
    pPage->AddKind38Element(status, "LONELY", nullptr, 1000, 1000, 0, 0);
    pPage->AddBlockElementOfKind(status, 55, kBox, 4, 2000, 2000, 0);
    pPage->AddBlockElementOfKind(status, 56, kPoint, 4, 2000, 2100, 0);
    const CShortPtrArray& symbols = pPage->GetList(CDrawingPage::kInstances);
    if (symbols.GetSize() > 0)
        static_cast<CElementItem*>(symbols.GetAt(0))->SetState(status, 9);
    if (auto* pList = static_cast<CNamedList*>(host.GetConverterDocument()->LoadNamedList("BLOCKS", status)))
        pList->InsertEntryNamed("OTHER", -1, "ANOTHER_SYMBOL", status);
    CEditSession::Rebuild(pPage, status, TRUE);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static CMessageBoxesOff s_boxesOff;
    if (size == 0)
        return 0;
    wd_gen::CHierarchyShape shape;
    shape.nLevels = 1 + data[0] % 3;
    shape.nInstances = 1 + (data[0] >> 2) % 8;
    shape.nExtraPins = (data[0] >> 5) % 4;
    const bool bFaults = (data[0] & 0x80) != 0;
    if (bFaults)
        shape.nRowsPerPage = 1;
    wd_check_test::CCheckHost host(shape);
    if (host.GetConverterDocument() == nullptr)
        return 0;
    if (bFaults)
        MakeFaults(host);
    wd_check_test::CAnsweredOptions answered;
    CDesignCheckOptions& options = wd_check_test::Answer().options;
    options.outputPath = "/dev/null";
    options.bMarkWarnings = (data[0] & 1) != 0;
    const std::string rows(reinterpret_cast<const char*>(data) + 1, size - 1);
    size_t nStart = 0;
    for (int i = 0; i < WD_CHECK_CLASS_COUNT; ++i) {
        const size_t nEnd = std::min(rows.find('\n', nStart), rows.size());
        options.ruleRows[i] =
            nStart < rows.size() ? CString(rows.substr(nStart, nEnd - nStart).c_str()) : CString();
        nStart = nEnd + 1;
    }
    wd_check_test::Answer().bKeepPresetPath = false;
    {
        CTextExport check(host);
        check.RunTextExport();
        if (!check.IsReportWritten() || check.GetCounts().nMarkers != CountMarkers(host))
            std::abort();
    }
    CTextExport removal(host, 1);
    removal.RunTextExport();
    if (CountMarkers(host) != 0 || host.m_nOpenBrackets != 0)
        std::abort();
    return 0;
}
