// The defaults of new designs, kept in the profile: the six sheet sizes and the chosen one, the
// metric switch, the document fonts and texts, the title-block texts, and the numbers and switches
// that every new model document receives (ApplyDefaultDocSettings). Members are keyed by id.
// Loaded when made; saved whenever one is destroyed, working copies included.
//
// Lengths are thousandths of an inch, or of a millimetre while the metric switch (6712) is on.
// Stored numbers that no page could use (a sheet size or grid of 0 or less, a negative margin or
// zone count) are taken as the defaults when the set loads.
#pragma once

#include "foundation/named_collection.h"
#include "platform/win/gdi_types.h"

class CModelDocument;

// One font of the design defaults: its item (which is also its button on the fonts page) and the
// font slot of a model document that it fills.
struct CDesignFontRow {
    LPCSTR lpszName;
    int nId;
    int nFontSlot;
    const LOGFONT* pDefaultFont;
};
// The font rows, ended by a row of id 0.
extern const CDesignFontRow g_designFontTable[];

class CDesignSettings : public CNamedObList {
    DECLARE_DYNAMIC(CDesignSettings)
public:
    CDesignSettings();
    ~CDesignSettings() override;

    virtual void RestoreName();
    virtual void Fill();
    virtual void AddComposedItem(const CDesignFontRow& row);
    virtual void AddNumberById(int nId, int32_t nValue);
    virtual void AddTextItem(LPCSTR lpszName, LPCSTR lpszValue, int nId);
    virtual void AddNumberItem(LPCSTR lpszName, int32_t nValue, int nId);

    // Sheet sizes A to E and the custom size.
    int GetSheetWidthA() const { return GetNumberSetting(6700); }
    int GetSheetHeightA() const { return GetNumberSetting(6699); }
    int GetSheetWidthB() const { return GetNumberSetting(6702); }
    int GetSheetHeightB() const { return GetNumberSetting(6701); }
    int GetSheetWidthC() const { return GetNumberSetting(6704); }
    int GetSheetHeightC() const { return GetNumberSetting(6703); }
    int GetSheetWidthD() const { return GetNumberSetting(6706); }
    int GetSheetHeightD() const { return GetNumberSetting(6705); }
    int GetSheetWidthE() const { return GetNumberSetting(6708); }
    int GetSheetHeightE() const { return GetNumberSetting(6707); }
    int GetCustomSheetWidth() const { return GetNumberSetting(6710); }
    int GetCustomSheetHeight() const { return GetNumberSetting(6709); }
    // 0..5 for A..E and custom (another value is possible: a hand-edited profile).
    int GetSheetSizeIndex() const;
    void SetSheetSizeIndex(BYTE nIndex) { SetByte(6713, nIndex); }
    // The chosen size; 0 for an index outside 0..5.
    int GetCurrentSheetWidth() const;
    int GetCurrentSheetHeight() const;
    // The chosen size's name (metric or inch), "Custom", or a text for an index out of range.
    CString GetSheetSizeText() const;
    int GetBoolSetting6712() const;
    void SetBoolSetting6712(BYTE nValue) { SetByte(6712, nValue); }
    int GetNumberSetting6751() const { return GetNumberSetting(6751); }

    void GetFontSetting(int nId, LOGFONT& rLogFont) const;
    void SetFontSetting(int nId, const LOGFONT& logFont);
    CString GetTextSetting(int nId) const;
    void SetTextSetting(int nId, LPCSTR lpszText);
    int GetNumberSetting(int nId) const;
    void SetNumberSetting(int nId, int32_t nValue);

    int GetNumberSetting5393() const { return GetNumberSetting(5393); }
    void SetNumberSetting5393(int32_t nValue) { SetNumberSetting(5393, nValue); }
    int GetBoolSetting5726() const { return GetByte(5726); }
    void SetBoolSetting5726(BYTE nValue) { SetByte(5726, nValue); }
    int GetBoolSetting5727() const { return GetByte(5727); }
    void SetBoolSetting5727(BYTE nValue) { SetByte(5727, nValue); }
    int GetBoolSetting5359() const { return GetByte(5359); }
    void SetBoolSetting5359(BYTE nValue) { SetByte(5359, nValue); }
    int GetBoolSetting5360() const { return GetByte(5360); }
    void SetBoolSetting5360(BYTE nValue) { SetByte(5360, nValue); }
    int GetBoolSetting5391() const { return GetByte(5391); }
    void SetBoolSetting5391(BYTE nValue) { SetByte(5391, nValue); }
    int GetBoolSetting5362() const { return GetByte(5362); }
    void SetBoolSetting5362(BYTE nValue) { SetByte(5362, nValue); }
    int GetBoolSetting5735() const { return GetByte(5735); }
    void SetBoolSetting5735(BYTE nValue) { SetByte(5735, nValue); }
    int GetChoice20000() const { return GetByte(20000); }
    void SetChoice20000(BYTE nValue) { SetByte(20000, nValue); }
    int GetChoice20001() const { return GetByte(20001); }
    void SetChoice20001(BYTE nValue) { SetByte(20001, nValue); }

    // Slots 1..8; another index: an empty text, and nothing is stored.
    CString GetTextSlotSetting(int nIndex) const;
    void SetTextSlotSetting(int nIndex, LPCSTR lpszText);

    // Gives a new model document the design defaults: its font slots, its default page record
    // and its eight text slots. ApplyRowTable is the same operation.
    void ApplyDefaultDocSettings(CModelDocument* pDocument) const;
    void ApplyRowTable(CModelDocument* pDocument) const { ApplyDefaultDocSettings(pDocument); }

    static const char s_szName[];

private:
    // The value byte of a yes/no or choice item.
    int GetByte(int nId) const;
    void SetByte(int nId, BYTE nValue);
    // Numbers no page can use go back to their defaults.
    void RepairNumbers();
};
