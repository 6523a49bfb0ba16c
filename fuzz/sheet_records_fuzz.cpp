// The sheet clipboard's private block as a paste reads it: the whole block into a scratch page,
// then, when it read, the copy of its elements onto a fresh page of the design.
#include "sheet_records_fuzz.h"
#include "documents/sheet/sheet_records.h"
#include "elements/pages/edit_session.h"

#include <cstddef>
#include <cstdint>

// The design is made before the first input, so that the leak check of an input sees only what
// reading that input made.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    wd_fuzz::SheetDesign();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    wd_gen::CGeneratedDesign& design = wd_fuzz::SheetDesign();
    CSheetRecordBlock block(&design.Document());
    if (block.Parse(pData, nSize).IsFailure())
        return 0;
    CDrawingPage target(&design, "target");
    CEditScope scope(&target);
    block.CopyInto(&target);
    scope.End();
    return 0;
}
