// CTitledDrawing (kind 24): a drawing with four descriptive texts and two flags, kept in the
// document's titled-drawing collection. Kind-13 elements are placed from titled drawings and a
// kind-12 element owns a private one, whose signals its pins reach by slot position.
//
// Texts 1 and 2 (properties 3451, 3452) are read-only through the property table; text 3 (3401,
// and 3600 with a question mark) and text 4 (3448) are set through their setters. Flags: bit 0
// property 3503, bit 1 property 3601; both set in a new drawing.
//
// Record: the drawing record, then text 2, text 1, text 3, text 4 (strings) and the uint16 flags.
#pragma once

#include "dbcore/drawings/drawing.h"

#include <cstdint>

constexpr uint16_t WD_TITLED_NEW_FLAGS = 3;

class CTitledDrawing : public CDrawing {
public:
    explicit CTitledDrawing(CModelDocument* pDocument, const CString& name = CString());
    ~CTitledDrawing() override;

    // The factory of kind 24 in the kind table.
    static CModelObject* CreateElement(const CElementArgs& args);

    // The transfer load (Load2 keeps the stored name); with bKeepStoredName FALSE the drawing
    // keeps the name it had. A load that fails leaves the drawing as it was.
    void LoadTransfer(CStatus& result, CFile* pStream, BOOL bKeepStoredName);

    // The drawing copy, then the flags (through their setters), texts 1 to 4.
    void CopyFrom(CStatus& result, CModelObject* pSource) override;
    // The drawing copy alone.
    void CopyDrawingPart(CStatus& result, CModelObject* pSource);
    // Marks the drawing's entry in the titled-drawing collection changed.
    void NotifyChanged(CStatus& status) override;
    // Whether a list entry's value at the position belongs to one of the drawing's signals: the
    // values of the entries that name the drawing are numbered by signal slot.
    BOOL UsesListValue(int nPosition, CStatus& status) override;

    // The signal at the 0-based slot position; an empty slot or a position past the slots gives
    // null with 0x80050c92.
    CSignalItem* GetSignalItem(int nPosition, CStatus& status) const;

    const CString& GetText1() const { return m_text1; }
    const CString& GetText2() const { return m_text2; }
    // Texts 1 and 2 have no change notice: readers and importers fill them.
    void SetText1(const CString& text) { m_text1 = text; }
    void SetText2(const CString& text) { m_text2 = text; }
    virtual CString GetText3(CStatus& status) const;
    virtual CString GetText4(CStatus& status) const;
    virtual void SetText3(CStatus& result, const CString& text);
    virtual void SetText4(CStatus& result, const CString& text);
    // Text 3 followed by '?', in one text shared by all titled drawings.
    const CString& GetText3Marked(CStatus& status) const;

    uint16_t GetFlags() const { return m_nFlags; }
    // Set for a value other than 0, cleared for 0; then the change notice.
    void SetDrawingFlagBit0(CStatus& result, int nValue);
    void SetDrawingFlagBit1(CStatus& result, int nValue);

protected:
    struct CTitledParts : CDrawingParts {
        CString text1, text2, text3, text4;
        uint16_t nFlags = WD_TITLED_NEW_FLAGS;
    };
    bool AcceptsStoredKind(int nKind) const override;
    std::unique_ptr<CRecordParts> NewRecordParts() const override;
    void ReadParts(CFile* pStream, bool bSecondLayout, CRecordParts& parts) override;
    void TakeParts(CRecordParts& parts) override;
    void WriteParts(CFile* pStream, bool bSecondLayout) override;

private:
    void SetFlagBit(CStatus& result, uint16_t nMask, int nValue);

    uint16_t m_nFlags = WD_TITLED_NEW_FLAGS;
    CString m_text1;
    CString m_text2;
    CString m_text3;
    CString m_text4;
};
