// libFuzzer target over the design database's stream records (record_subjects.h): the first byte
// picks the reader, the second the layout, the rest is the record. A refused record leaves the
// object and its document as they were (nothing half-registered); a record that loads is saved,
// loads again into a fresh object of a fresh document, and saving that gives the same bytes.
#include "fuzz/record_subjects.h"

#include "elements/wires/polyline_element.h"

#include <cstdio>
#include <cstdlib>

namespace {

void Print(const char* title, const wd_fuzz::Bytes& bytes) {
    std::fprintf(stderr, "%s:", title);
    for (uint8_t b : bytes)
        std::fprintf(stderr, " %02x", b);
    std::fprintf(stderr, "\n");
}

[[noreturn]] void Fail(const char* reader, const char* what, const wd_fuzz::Bytes* pFirst = nullptr,
                       const wd_fuzz::Bytes* pSecond = nullptr) {
    std::fprintf(stderr, "%s: %s\n", reader, what);
    if (pFirst != nullptr)
        Print("first save", *pFirst);
    if (pSecond != nullptr)
        Print("second save", *pSecond);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2)
        return 0;
    const std::vector<wd_fuzz::CReader>& readers = wd_fuzz::Readers();
    const wd_fuzz::CReader& reader = readers[data[0] % readers.size()];
    const bool bSecondLayout = reader.bTwoLayouts && (data[1] & 1) != 0;
    const wd_fuzz::Bytes record(data + 2, data + size);

    wd_fuzz::CContext context;
    std::unique_ptr<wd_fuzz::CSubject> pSubject = reader.pfnMake(context);
    wd_fuzz::Bytes before;
    const bool bSavedBefore = wd_fuzz::SaveBytes(*pSubject, bSecondLayout, before);
    const std::string state = context.DocumentState();
    const CStatus loaded = wd_fuzz::LoadBytes(*pSubject, bSecondLayout, record);
    // A wire naming a connection item the page does not hold took its record; resolving the link
    // is the page's, which this target has none of.
    if (loaded.GetCode() == WD_E_LINK_UNRESOLVED)
        return 0;
    if (loaded < 0) {
        wd_fuzz::Bytes after;
        if (reader.bKeepsOnRefusal && bSavedBefore &&
            (!wd_fuzz::SaveBytes(*pSubject, bSecondLayout, after) || after != before))
            Fail(reader.name, "a refused record changed the object");
        if (context.DocumentState() != state)
            Fail(reader.name, "a refused record changed the document");
        return 0;
    }
    wd_fuzz::Bytes first;
    if (!wd_fuzz::SaveBytes(*pSubject, bSecondLayout, first))
        Fail(reader.name, "a record that loaded cannot be saved");

    wd_fuzz::CContext fresh;
    fresh.TakeTablesOf(context);
    std::unique_ptr<wd_fuzz::CSubject> pAgain = reader.pfnMake(fresh);
    if (wd_fuzz::LoadBytes(*pAgain, bSecondLayout, first) < 0)
        Fail(reader.name, "what was saved does not load again", &first);
    wd_fuzz::Bytes second;
    if (!wd_fuzz::SaveBytes(*pAgain, bSecondLayout, second) || second != first)
        Fail(reader.name, "the second save gives other bytes", &first, &second);
    return 0;
}
