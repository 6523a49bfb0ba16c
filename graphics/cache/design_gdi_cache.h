// The application's cache: named palette entries kept in the profile, pen widths and styles by
// class, text fonts from document and application font tables, and the colour mode.
#pragma once

#include "graphics/cache/gdi_cache.h"

// The colour mode that draws every index but the selection's in one colour.
constexpr int kColorModeSingle = 2;

class CDesignGdiCache : public CGdiCache {
    DECLARE_DYNAMIC(CDesignGdiCache)
public:
    // Names the palette, then loads its colours from the profile.
    explicit CDesignGdiCache(int nCapacity);
    // Writes the palette back to the profile.
    ~CDesignGdiCache() override;

    CPen* GetPen(int nColorIndex, int nWidth, int nPenStyle, BOOL bKeepColor) override;
    CPen* GetScaledPen(int nPercent, int nColorIndex, int nWidth, int nPenStyle, BOOL bKeepColor) override;
    CBrush* GetBrush(int nColorIndex, int nHatch, int nBrushStyle, BOOL bKeepColor) override;
    // The document's or the application's font turned to the angle and zoomed.
    BOOL GetTextLogFont(CModelDocument* pDoc, int nFont, int nAngle, int nPercent,
                        LOGFONT* pLogFont) override;
    // Width class 1 draws 3 pixels wide, 2 draws 6, any other 1.
    int GetPenWidth(int nWidth) const override;
    // Line style codes 0 and 1 are solid, 2 and 3 dashed, 4 and above dotted.
    int GetPenStyle(int nLineStyle) const override;

    // Names palette index nColorIndex with the string nId and adds its settings item.
    virtual void AddPaletteEntry(DWORD nId, int nColorIndex, COLORREF defaultValue);
    COLORREF GetModeColor(int nColorIndex, BOOL bKeepColor);
    CNamedCollection* GetPaletteSettings() const { return m_pPaletteSettings.get(); }

    // 2: single-colour drawing; any other value draws every index in its own colour. Its users
    // set it around a drawing pass.
    int m_nColorMode = 0;

    // The profile section of the palette.
    static constexpr LPCSTR kPaletteSection = "Palette";

private:
    int ModeIndex(int nColorIndex, BOOL bKeepColor) const;
};
