// CInstanceChannel: this program's participant (number 0) on the channel between running
// programs. It publishes the hierarchical names of the objects selected in a sheet shown through
// an instance (name records, notice 3), the objects of the sheets that projects opened through
// instances (object records, notice 1) and the name of the current design (the record block's
// text, notice 4); it hands received name records to the projects and shows the value texts the
// other participant wrote into the object records.
//
// The handles in object records are 32-bit tokens into this process's table of its current
// publication, never addresses: a record the partner forged, or one of an earlier publication,
// names no entry and is passed over.
#pragma once

#include "app/shared_mem_channel.h"
#include "platform/afx/collections/map.h"

#include <cstdint>
#include <vector>

class CDesignDoc;
class CDrawObj;
class CDrawingPage;
class CModelObject;
class CSheetDoc;

class CInstanceChannel : public CSharedMemChannel {
public:
    // Attaches and announces when the channel switch is on.
    CInstanceChannel();
    // Tells the partner that the object list is empty, then detaches.
    ~CInstanceChannel() override;

    // The application's channel switch (item 3 of the general settings).
    BOOL IsEnabled() override;
    int GetSlotIndex() override { return 0; }
    BOOL UsesRecordBlock() override { return TRUE; }
    BOOL UsesObjectBlock() override { return TRUE; }
    // The base's reconnect, then the announcement and the values; answers 1.
    int Reconnect() override;
    void SendDrawingSelection(CDocument* pDocument) override;
    void OnRecordsNotice() override;
    // A request of the partner: everything is published again.
    void OnNotice0() override { PublishAll(); }
    void OnValuesNotice() override;
    void ReportProblem(const CString& text) override;

    // Publishes the sheets a project opened through instances; without bForce only when that
    // set differs from what the object block holds. FALSE when a publication was due and the
    // partner did not get it whole: its records did not fit the block or its notice could not be
    // posted.
    BOOL SendSelection(CDocument* pDocument, BOOL bForce);
    // SendSelection with force for every project of template 4008.
    void PublishAll();
    // The announcement: the design's name in lower case (one project of template 4008 holding a
    // hierarchical design with its own container, else empty) as the record block's text, then
    // notice 4.
    void PublishDesignName();

    // The instance through which a sheet document shows its drawing, or null.
    static CModelObject* GetSheetInstance(CDocument* pDocument);

    // One entry of the current publication: the shape a record stands for and its document.
    struct CPublished {
        CDrawObj* pShape = nullptr;
        CDocument* pDocument = nullptr;
    };
    // The entry of a record's two tokens, or null when they are not of the current publication.
    const CPublished* FindPublished(uint32_t nToken, uint32_t nDocumentToken) const;
    int GetPublishedSheetCount() const { return static_cast<int>(m_publishedSheets.GetCount()); }

private:
    // The name of an element by the naming state: its own, or the instance's for its copy.
    CString ElementName(CModelObject* pElement, CModelObject* pInstance, int nState) const;
    CString InstancePath(CModelObject* pInstance, int nState) const;
    void EmptyObjectBlock();
    // Writes one sheet's object records; FALSE when the block is full.
    BOOL WriteSheetRecords(CModelObject* pInstance, CSheetDoc* pSheet, int nState);
    uint32_t TakeToken(CDrawObj* pShape, CDocument* pDocument, uint32_t nDocumentToken);

    CMapPtrToPtr m_publishedSheets{10};
    // The current publication: token low bits - 1 index it; the high half is its generation.
    std::vector<CPublished> m_published;
    std::vector<uint32_t> m_documentTokens;
    uint16_t m_nGeneration = 0;
};
