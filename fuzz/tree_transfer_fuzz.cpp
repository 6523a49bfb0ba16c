// The design tree's transfer blocks as a paste or drop reads them: the first byte picks the
// format (containers, items, named lists, drawings), the rest is the block. A refused block keeps
// no record; a block that parses reads again, record by record at the offsets the parse gave,
// into a fresh document through the same readers, each ending where the parse said it ends.
#include "dbcore/drawings/drawing.h"
#include "dbcore/model_engine.h"
#include "dbcore/named_lists/named_list.h"
#include "documents/tree/tree_transfer.h"
#include "storage/stored_item_container.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

CModelEngine& Engine() {
    static CModelEngine s_engine;
    return s_engine;
}

void ReadAgain(const CTreeTransferBlock& block, int nIndex) {
    const CTransferRecord& record = block.GetRecord(nIndex);
    std::unique_ptr<CFile> pFile(block.OpenRecord(nIndex));
    CModelDocument document(&Engine(), "");
    CStoredItemContainer host(&document, CString("host"));
    CStatus status;
    if (block.GetFormat() == WD_TREE_NAMED_LISTS) {
        while (CModelObject::PeekKindTag(pFile.get(), status) != WD_KIND_NAMED_LIST && !status.IsFailure())
            document.ReadDocumentObject(pFile.get(), status);
        CNamedList list(&document);
        list.Load2(status, pFile.get());
    } else if (record.nKind == WD_KIND_ITEM_CONTAINER) {
        CStoredItemContainer container(&document);
        container.LoadTransfer(status, pFile.get(), TRUE);
    } else if (record.nKind == WD_KIND_PAGE) {
        host.SkipTransferItem(pFile.get(), status);
    } else {
        std::unique_ptr<CDrawing> pDrawing = CDrawing::CreateOfKind(&document, CString(), record.nKind);
        pDrawing->Load2(status, pFile.get());
    }
    if (status.IsFailure() || pFile->GetPosition() != record.nEnd)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    Engine();
    RegisterTreeClipboardFormats();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize) {
    if (nSize < 1)
        return 0;
    const int nFormat = pData[0] % WD_TREE_DATA_FORMATS;
    CTreeTransferBlock block;
    if (block.Parse(nFormat, pData + 1, nSize - 1, &Engine()).IsFailure()) {
        if (block.GetCount() != 0)
            std::abort();
        return 0;
    }
    for (int i = 0; i < block.GetCount(); ++i)
        ReadAgain(block, i);
    return 0;
}
