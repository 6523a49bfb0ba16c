/*
 * Turns sheet elements into a stream of transfer records closed by an end marker, and reads such a
 * stream back for a paste. WriteSheetRecords does the writing, for a plain list of elements as for
 * the page of a stored circuit, and CacheSheetRecords hands the result to a data source as a
 * global memory block. On the way back ParseDataObject locks the block and Parse loads it into the
 * scratch page, from which CopyInto fills the target. A new Parse discards what the last one read,
 * so CopyInto has to come before it.
 */
#include "documents/sheet/sheet_records.h"

#include "dbcore/objects/model_object.h"
#include "platform/afx/files/mem_file.h"
#include "platform/afx/ole/data_transfer.h"
#include "platform/afx/ole/shared_file.h"
#include "platform/win/clipboard/clipboard.h"
#include "platform/win/kernel/global_memory.h"
#include "storage/stored_item_container.h"

namespace {

// Fixed: other running copies of the program read the blocks by this name.
constexpr char kSheetFormatName[] = "Wiredraw Sheet Elements";

// A page list holds at most 32767 elements: more records than that cannot be a block of ours.
constexpr int kMaxRecords = 32767;

} // namespace

CLIPFORMAT GetSheetClipboardFormat() {
    static const CLIPFORMAT s_cfSheet = static_cast<CLIPFORMAT>(RegisterClipboardFormat(kSheetFormatName));
    return s_cfSheet;
}

BOOL IsSheetFormatAvailable(const COleDataObject* pDataObject) {
    return pDataObject != nullptr && pDataObject->IsDataAvailable(GetSheetClipboardFormat());
}

// A record opens with its kind as one byte, so Parse can put this question before it creates
// anything.
bool IsSheetRecordKind(int nKind) {
    switch (nKind) {
    case 12:
    case 13:
    case 20:
    case 21:
    case 23:
    case 29:
    case 37:
    case 38:
    case 65:
    case 77:
    case 78:
        return true;
    default:
        // The free graphics (55 to 62) read back from their transfer records as plain table
        // elements, which no page copies: they travel as the picture only.
        return false;
    }
}

// A failure leaves the records written so far in the file with no end marker, so the caller has to
// drop the file, as CacheSheetRecords does.
CStatus WriteSheetRecords(CFile* pFile, const std::vector<CModelObject*>& elements) {
    CStatus status;
    for (CModelObject* pElement : elements) {
        pElement->Save2(status, pFile);
        if (status.IsFailure())
            return status;
    }
    CModelObject::WriteEndMarker(status, pFile);
    return status.IsFailure() ? status : CStatus();
}

CStatus WriteStoredCircuitRecords(CModelObject* pStored, CFile* pFile) {
    auto* pContainer = dynamic_cast<CStoredItemContainer*>(pStored);
    if (pContainer == nullptr)
        return CStatus(WD_E_NOT_FOUND);
    CStatus status;
    CDrawingPage* pPage = pContainer->LoadItem(0, status);
    if (pPage == nullptr)
        return status.IsFailure() ? status : CStatus(WD_E_NOT_FOUND);
    std::vector<CModelObject*> elements;
    // The records follow the order of the page's lists, not the order in which the elements were
    // drawn.
    for (int nList = 0; nList < CDrawingPage::kListCount; ++nList) {
        const CShortPtrArray& list = pPage->GetList(static_cast<CDrawingPage::EList>(nList));
        for (int i = 0; i < list.GetSize(); ++i) {
            auto* pElement = static_cast<CModelObject*>(list[i]);
            if (pElement != nullptr && IsSheetRecordKind(pElement->Kind()))
                elements.push_back(pElement);
        }
    }
    return WriteSheetRecords(pFile, elements);
}

CStatus CacheSheetRecords(COleDataSource* pSource, const std::vector<CModelObject*>& elements) {
    CSharedFile file(0x2002, 4096);
    const CStatus status = WriteSheetRecords(&file, elements);
    if (status.IsFailure())
        return status;
    // Detach takes the memory from the file, which would otherwise free it on return; the data
    // source owns it once it is cached.
    HGLOBAL hBlock = file.Detach();
    if (hBlock == nullptr)
        return CStatus(WD_E_GENERAL);
    pSource->CacheGlobalData(GetSheetClipboardFormat(), hBlock);
    return CStatus();
}

// ---- CSheetRecordBlock ----------------------------------------------------------------------

CSheetRecordBlock::CSheetRecordBlock(CModelDocument* pTargetDocument) : m_pTargetDocument(pTargetDocument) {
    Reset();
}

CSheetRecordBlock::~CSheetRecordBlock() = default;

void CSheetRecordBlock::Reset() {
    // The old scratch page goes with the elements read into it, but the id counter runs on.
    m_pScratch = std::make_unique<CDrawingPage>(this, CString("clipboard"));
    m_nElements = 0;
}

CModelDocument* CSheetRecordBlock::GetOwnerDocument(CStatus& status) {
    status = m_pTargetDocument != nullptr ? CStatus() : CStatus(WD_E_NOT_FOUND);
    return m_pTargetDocument;
}

CStatus CSheetRecordBlock::Parse(const BYTE* pBytes, size_t nBytes) {
    Reset();
    if (pBytes == nullptr || nBytes == 0 || nBytes > 0x7fffffff)
        return CStatus(WD_E_STREAM_END);
    // The file reads the caller's bytes in place and never past them.
    CMemFile file(const_cast<BYTE*>(pBytes), static_cast<UINT>(nBytes));
    CStatus status;
    for (;;) {
        BYTE tag = 0;
        if (file.Read(&tag, 1) != 1) {
            // The end marker is missing: the block was cut short.
            status = WD_E_STREAM_END;
            break;
        }
        // Bytes after the marker are ignored, which matters because GlobalSize may report more
        // than was asked for at allocation.
        if (tag == 0)
            return CStatus();
        // The marker is tested first: 32767 records and a marker pass, a further record is
        // refused.
        if (!IsSheetRecordKind(tag) || m_nElements >= kMaxRecords) {
            status = WD_E_KIND_NOT_HANDLED;
            break;
        }
        // The kind byte belongs to the record, so it is given back before the element is read.
        file.Seek(-1, CFile::current);
        CModelObject* pElement = m_pScratch->ReadElement(&file, status, TRUE);
        if (pElement == nullptr) {
            if (!status.IsFailure())
                status = WD_E_STREAM_END;
            break;
        }
        ++m_nElements;
    }
    // Every break ends here, so a block that fails at its tenth record does not keep the first
    // nine.
    Reset();
    return status;
}

CStatus CSheetRecordBlock::ParseDataObject(const COleDataObject* pDataObject) {
    HGLOBAL hBlock = pDataObject != nullptr ? pDataObject->GetGlobalData(GetSheetClipboardFormat()) : nullptr;
    if (hBlock == nullptr) {
        Reset();
        return CStatus(WD_E_NOT_FOUND);
    }
    const SIZE_T nBytes = GlobalSize(hBlock);
    const auto* pBytes = static_cast<const BYTE*>(GlobalLock(hBlock));
    // A failed lock goes in as null with size 0, which Parse answers with a failure after emptying
    // the scratch page.
    CStatus status = Parse(pBytes, pBytes != nullptr ? nBytes : 0);
    GlobalUnlock(hBlock);
    // GetGlobalData gives the caller a block of its own, to be freed here.
    GlobalFree(hBlock);
    return status;
}

CStatus CSheetRecordBlock::CopyInto(CDrawingPage* pPage) {
    CStatus status;
    if (m_nElements == 0)
        return status;
    // The block passes itself as the page owner, whose first page is the scratch page.
    pPage->CopyElementsFromContainer(status, this);
    return status;
}
