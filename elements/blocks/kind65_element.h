// CKind65Element: a document information element, a table element placed from a definition whose
// own properties show where it stands: the name and time stamps of the design, of the container
// that holds the page and of the page itself. Those values are read live from the page, its
// container (the page's owner) and the container's document, never stored. The element keeps a
// word and two integer settings of its own.
//
// Records: the table element's record of the layout, then int32 word, setting 1 and setting 2.
#pragma once

#include "elements/blocks/table_element.h"

#include <cstdint>

constexpr DWORD WD_E_NOT_A_DESIGN = 0x80050ca3;

class CKind65Element : public CTableElement {
public:
    // The reader's form.
    explicit CKind65Element(CDrawingPage* pPage) : CTableElement(pPage, 65) {}
    CKind65Element(CDrawingPage* pPage, int32_t nId, const CString& name, CModelObject* pDefinition)
        : CTableElement(pPage, nId, name, pDefinition, 65) {}

    // A load that fails changes none of the three fields.
    void Load(CStatus& result, CFile* pStream) override;
    void Save(CStatus& result, CFile* pStream) override;
    void Load2(CStatus& result, CFile* pStream) override { Load2(result, pStream, TRUE); }
    void Load2(CStatus& result, CFile* pStream, BOOL bIntern);
    void Save2(CStatus& result, CFile* pStream) override;
    // The frame's right and bottom (exchanged for a quarter or three-quarter turn) at the position.
    RECT GetBounds(CStatus& status) override;

    // --- Where the element stands, read live ---
    // The design's path when the document is of kind 4, else an empty text and 0x80050ca3.
    CString GetDesignName(CStatus& status);
    CTime GetDesignCreated(CStatus& status);
    CTime GetDesignSaved(CStatus& status);
    CString GetContainerName(CStatus& status) const;
    CTime GetContainerCreated(CStatus& status) const;
    CTime GetContainerModified(CStatus& status) const;
    CString GetPageText(CStatus& status) const;
    CTime GetPageCreated(CStatus& status) const;
    CTime GetPageModified(CStatus& status) const;
    CString GetLibraryPath(CStatus& status) { return GetSourceName(status); }

    // --- Own values: plain reads and writes, no change notice ---
    int32_t GetSetting1(CStatus& status) const {
        status = 0;
        return m_nSetting1;
    }
    void SetSetting1(CStatus& result, int32_t nValue) {
        m_nSetting1 = nValue;
        result = 0;
    }
    int32_t GetSetting2(CStatus& status) const {
        status = 0;
        return m_nSetting2;
    }
    void SetSetting2(CStatus& result, int32_t nValue) {
        m_nSetting2 = nValue;
        result = 0;
    }
    int32_t GetWord() const { return m_nWord; }
    void SetWord(int32_t nValue) { m_nWord = nValue; }

private:
    void ReadFields(CStatus& result, CFile* pStream);
    void WriteFields(CStatus& result, CFile* pStream) const;

    int32_t m_nWord = 1;
    int32_t m_nSetting1 = 0;
    int32_t m_nSetting2 = 0;
};
