// The private clipboard format of the sheets: the transfer records of the copied elements, one
// after the other, closed by an end marker. Any program can put a block under the format's name on
// the clipboard, so a paste reads the whole block into a scratch page of its own first, creates
// only the element kinds that a sheet shows, and touches the target page only after every record
// has been read; a block that is truncated, holds another kind or a record that does not load
// leaves the target as it was.
#pragma once

#include "elements/pages/drawing_page.h"
#include "platform/afx/ole/data_transfer.h"
#include "platform/win/types.h"

#include <memory>
#include <vector>

class CFile;

// Registered by name on first use (the program registers it at start-up); a 16-bit value.
CLIPFORMAT GetSheetClipboardFormat();
// Whether the data object offers the format.
BOOL IsSheetFormatAvailable(const COleDataObject* pDataObject);

// Whether an element kind may travel in the format (what a sheet shows as shapes).
bool IsSheetRecordKind(int nKind);

// The records of the elements, then the end marker, into the file; the first failure's status.
CStatus WriteSheetRecords(CFile* pFile, const std::vector<CModelObject*>& elements);
// The records of what a stored circuit (a kind-36 element) holds on its page, of the kinds the
// format carries: the block that place from library drops on a sheet.
CStatus WriteStoredCircuitRecords(CModelObject* pStored, CFile* pFile);

// The records of the elements into the data source under the format; a failed write leaves the
// source without it and answers the status.
CStatus CacheSheetRecords(COleDataSource* pSource, const std::vector<CModelObject*>& elements);

// A block of the format, read whole into a scratch page that belongs to the target document, so
// that instances find their definitions. Nothing reaches the target page before CopyInto.
class CSheetRecordBlock : public CPageOwner {
public:
    explicit CSheetRecordBlock(CModelDocument* pTargetDocument);
    ~CSheetRecordBlock() override;
    CSheetRecordBlock(const CSheetRecordBlock&) = delete;
    CSheetRecordBlock& operator=(const CSheetRecordBlock&) = delete;

    // Reads every record of the bytes up to the end marker. Any failure (a kind outside the
    // format, a record that does not load, no end marker within the bytes) empties the scratch
    // page and answers the status; the scratch page then holds nothing.
    CStatus Parse(const BYTE* pBytes, size_t nBytes);
    // The same from the data object's block of the format; 0x80050c92 when it has none.
    CStatus ParseDataObject(const COleDataObject* pDataObject);

    int GetElementCount() const { return m_nElements; }
    CDrawingPage& GetScratchPage() { return *m_pScratch; }

    // Copies every element read into the page through its kind's copy operation (the page's edit
    // capture records the creations); the first failing copy's status, every element tried.
    CStatus CopyInto(CDrawingPage* pPage);

    // --- CPageOwner ---
    CModelDocument* GetOwnerDocument(CStatus& status) override;
    int32_t TakeElementId() override { return ++m_nElementIds; }
    int32_t GetElementIdCounter() const override { return m_nElementIds; }
    void NotifyPageChanged(CStatus& status, const CString&) override { status = 0; }
    BOOL IsPageModified(const CString&) const override { return FALSE; }
    int GetPageNumber(const CString&, CStatus& status) const override {
        status = 0;
        return 1;
    }
    CDrawingPage* LoadFirstPage(CStatus& status) override {
        status = 0;
        return m_pScratch.get();
    }

private:
    void Reset();

    CModelDocument* m_pTargetDocument;
    std::unique_ptr<CDrawingPage> m_pScratch;
    int32_t m_nElementIds = 0;
    int m_nElements = 0;
};
