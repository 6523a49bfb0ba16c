// The GDI object cache: pens, brushes and fonts made on demand from colour indexes (0..255, keys
// of the cache's palette) and small style numbers, a bounded number of each kind, the least
// recently used evicted first; and the application font table of every LOGFONT that a text
// object names by number. CDesignGdiCache (design_gdi_cache.h) is the application's cache.
#pragma once

#include "platform/afx/gdi/gdi_object.h"

#include <array>
#include <memory>
#include <vector>

class CModelDocument;
class CNamedCollection;

// Colour indexes with a fixed role.
constexpr int kColorBlack = 40;      // the default; drawing on a monochrome printer
constexpr int kColorXor = 47;        // white mode's key: rubber-band feedback
constexpr int kColorSingle = 212;    // single-colour mode
constexpr int kColorOverlay = 220;   // the single-colour overlay of a shown sheet
constexpr int kColorSelection = 251; // selection: handles and selected objects

// One cached GDI object with its use stamp; deleting the entry deletes the object.
class CGdiEntry : public CObject {
    DECLARE_DYNAMIC(CGdiEntry)
public:
    CGdiEntry() = default;
    std::unique_ptr<CGdiObject> m_pObject;
    DWORD m_nStamp = 0;
};

class CPenEntry : public CGdiEntry {
    DECLARE_DYNAMIC(CPenEntry)
public:
    int m_nColorIndex = 0;
    COLORREF m_color = 0;
    int m_nWidth = 0;       // the caller's width class
    int m_nDeviceWidth = 0; // what the pen was made with
    int m_nStyle = 0;
};

class CBrushEntry : public CGdiEntry {
    DECLARE_DYNAMIC(CBrushEntry)
public:
    int m_nColorIndex = 0;
    COLORREF m_color = 0;
    int m_nHatch = 0;
    int m_nStyle = 0;
};

class CFontEntry : public CGdiEntry {
    DECLARE_DYNAMIC(CFontEntry)
public:
    LOGFONT m_logFont{};
};

// Font descriptions are equal when their face names and their first 28 bytes (sizes, weight,
// style bytes, character set, precisions, quality, pitch and family) are.
bool SameLogFont(const LOGFONT& a, const LOGFONT& b);

class CGdiCache : public CObject {
    DECLARE_DYNAMIC(CGdiCache)
public:
    explicit CGdiCache(int nCapacity);
    ~CGdiCache() override;
    CGdiCache(const CGdiCache&) = delete;
    CGdiCache& operator=(const CGdiCache&) = delete;

    // Find or create. A pointer stays valid until a later insertion of the same kind evicts its
    // entry; null when GDI refuses the object. The keep-colour flag is honoured by the
    // application's cache (single-colour mode does not apply to it).
    virtual CPen* GetPen(int nColorIndex, int nWidth, int nPenStyle, BOOL bKeepColor);
    // A solid pen's device width scaled by the percent; other styles are not scaled.
    virtual CPen* GetScaledPen(int nPercent, int nColorIndex, int nWidth, int nPenStyle, BOOL bKeepColor);
    virtual CBrush* GetBrush(int nColorIndex, int nHatch, int nBrushStyle, BOOL bKeepColor);
    // The font of a text object at an angle (tenths of a degree) and a zoom: the cached font of
    // GetTextLogFont's description.
    CFont* GetTextFont(CModelDocument* pDoc, int nFont, int nAngle, int nPercent);
    // The description GetTextFont makes its font from; FALSE when it has none (the base never
    // has one).
    virtual BOOL GetTextLogFont(CModelDocument* pDoc, int nFont, int nAngle, int nPercent, LOGFONT* pLogFont);
    // A document's font, or without a document record nFont of the application font table
    // (null for a number the table never gave out).
    virtual const LOGFONT* GetLogFont(CModelDocument* pDoc, int nFont);
    virtual void AddEntry(std::unique_ptr<CGdiEntry> pEntry);
    virtual CPen* FindPen(int nColorIndex, int nWidth, int nPenStyle);
    virtual CPen* FindScaledPen(int nPercent, int nColorIndex, int nWidth, int nPenStyle);
    virtual CBrush* FindBrush(int nColorIndex, int nHatch, int nBrushStyle);
    virtual CFont* FindFont(const LOGFONT* pLogFont);
    // The first index among the standard colours 0..47 with that colour; -1 when none has it.
    virtual int FindColorIndex(COLORREF color) const;
    // White in white mode, else the palette's colour.
    virtual COLORREF GetColor(int nColorIndex) const;
    virtual int GetPenWidth(int nWidth) const;
    virtual int GetPenStyle(int nLineStyle) const;
    // Palette colours from the settings items, then every cached object is dropped.
    virtual void ReloadPalette();
    // The highest index with that palette identifier; -1 when none has it.
    virtual int FindIdIndex(DWORD nId) const;

    int AddFont(const LOGFONT* pLogFont);
    CFont* GetFont(const LOGFONT* pLogFont);
    COLORREF GetPaletteValue(int nColorIndex) const;
    void SetPaletteValue(int nColorIndex, COLORREF value);
    // The item dialog on the palette; accepted changes reach the palette and every view.
    void EditPalette();
    // Deletes every pen, brush and font entry; the font table stays.
    void FlushAll();
    void LoadSettings();
    void SaveSettings();

    void SetWhiteMode(BOOL bWhite) { m_bWhiteMode = bWhite; }
    BOOL GetWhiteMode() const { return m_bWhiteMode; }
    int GetCapacity() const { return m_nCapacity; }
    DWORD GetPaletteId(int nColorIndex) const { return m_aPaletteIds[Clamp(nColorIndex)]; }
    COLORREF GetPaletteColor(int nColorIndex) const { return m_aColors[Clamp(nColorIndex)]; }
    int GetFontCount() const { return static_cast<int>(m_fontTable.size()); }
    int GetEntryCount(const CRuntimeClass* pKind) const;

protected:
    static int Clamp(int nColorIndex) { return nColorIndex < 0 ? 0 : nColorIndex > 255 ? 255 : nColorIndex; }
    CPen* GetPenOfWidth(int nColorIndex, int nWidth, int nDeviceWidth, int nPenStyle);
    CPen* FindPenOfWidth(int nColorIndex, int nDeviceWidth, int nPenStyle);
    std::vector<std::unique_ptr<CGdiEntry>>& EntriesOf(const CRuntimeClass* pKind);

    std::vector<std::unique_ptr<CGdiEntry>> m_pens;
    std::vector<std::unique_ptr<CGdiEntry>> m_brushes;
    std::vector<std::unique_ptr<CGdiEntry>> m_fonts;
    std::vector<std::unique_ptr<LOGFONT>> m_fontTable;
    std::vector<LOGFONT> m_requestedFonts; // what each entry of the table was asked for
    DWORD m_nUseCounter = 0;
    int m_nCapacity;
    BOOL m_bWhiteMode = FALSE;
    std::array<DWORD, 256> m_aPaletteIds{};
    std::array<COLORREF, 256> m_aColors{};
    std::unique_ptr<CNamedCollection> m_pPaletteSettings;
};

// Switches white mode on for a scope (XOR feedback).
class CWhiteModeScope {
public:
    explicit CWhiteModeScope(CGdiCache* pCache) : m_pCache(pCache) {
        if (m_pCache != nullptr)
            m_pCache->SetWhiteMode(TRUE);
    }
    ~CWhiteModeScope() {
        if (m_pCache != nullptr)
            m_pCache->SetWhiteMode(FALSE);
    }
    CWhiteModeScope(const CWhiteModeScope&) = delete;
    CWhiteModeScope& operator=(const CWhiteModeScope&) = delete;

private:
    CGdiCache* m_pCache;
};
