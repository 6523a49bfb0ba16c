/*
 * Adds to the base cache a user-editable palette and a single-colour drawing mode. The constructor
 * fills a settings collection with defaults, loads the saved values over them and copies the
 * result into the colour table; the destructor saves them. Requests for pens, brushes and colours
 * first pass through ModeIndex, which may replace the colour index, and then go to the base, which
 * finds or makes the object.
 */
#include "graphics/cache/design_gdi_cache.h"

#include "dbcore/document/model_document.h"
#include "graphics/cache/palette_entry_item.h"
#include "platform/afx/core/string.h"

IMPLEMENT_DYNAMIC(CDesignGdiCache, CGdiCache)

namespace {

struct PaletteDefault {
    DWORD nId; // the string that names the entry
    int nColorIndex;
    COLORREF value;
};

// The palette entries the user can change: the indexes with a fixed role.
constexpr PaletteDefault kPaletteDefaults[] = {
    {27001, kColorSelection, RGB(255, 0, 0)},
    {27002, 249, RGB(160, 160, 160)},
    {27003, 250, RGB(255, 255, 255)},
    {27004, 241, RGB(0, 0, 128)},
    {27005, kColorSingle, RGB(128, 128, 128)},
    {27006, kColorOverlay, RGB(192, 192, 192)},
    {27007, 252, RGB(255, 0, 255)},
};

} // namespace

// The order matters: loading needs the items to exist, and ReloadPalette copies their values into
// the colour table. The base sets only indexes 0 to 47, so entries such as 249 have no colour of
// their own before that.
CDesignGdiCache::CDesignGdiCache(int nCapacity) : CGdiCache(nCapacity) {
    m_pPaletteSettings = std::make_unique<CNamedCollection>(kPaletteSection);
    for (const PaletteDefault& entry : kPaletteDefaults)
        AddPaletteEntry(entry.nId, entry.nColorIndex, entry.value);
    LoadSettings();
    ReloadPalette();
}

// The base's members outlive this body, so the settings collection still exists when it is saved.
CDesignGdiCache::~CDesignGdiCache() {
    SaveSettings();
}

void CDesignGdiCache::AddPaletteEntry(DWORD nId, int nColorIndex, COLORREF defaultValue) {
    // This identifier is the only link from a settings item back to its index; ReloadPalette
    // searches for it through FindIdIndex.
    m_aPaletteIds[static_cast<size_t>(Clamp(nColorIndex))] = nId;
    CString name;
    name.LoadString(nId);
    m_pPaletteSettings->AddItem(new CPaletteEntryItem(name, defaultValue, nId), FALSE);
}

// In mode 2 index 9 becomes 212 and 251 stays 251; with bKeepColor, or in any other mode, 9 stays
// 9.
int CDesignGdiCache::ModeIndex(int nColorIndex, BOOL bKeepColor) const {
    if (m_nColorMode != kColorModeSingle || bKeepColor)
        return nColorIndex;
    return nColorIndex == kColorSelection ? kColorSelection : kColorSingle;
}

CPen* CDesignGdiCache::GetPen(int nColorIndex, int nWidth, int nPenStyle, BOOL bKeepColor) {
    // The flag has done its work in ModeIndex, so the base gets FALSE. White mode is applied
    // later, in the base, and overrides the index chosen here.
    return CGdiCache::GetPen(ModeIndex(nColorIndex, bKeepColor), nWidth, nPenStyle, FALSE);
}

CPen* CDesignGdiCache::GetScaledPen(int nPercent, int nColorIndex, int nWidth, int nPenStyle,
                                    BOOL bKeepColor) {
    return CGdiCache::GetScaledPen(nPercent, ModeIndex(nColorIndex, bKeepColor), nWidth, nPenStyle, FALSE);
}

CBrush* CDesignGdiCache::GetBrush(int nColorIndex, int nHatch, int nBrushStyle, BOOL bKeepColor) {
    return CGdiCache::GetBrush(ModeIndex(nColorIndex, bKeepColor), nHatch, nBrushStyle, FALSE);
}

COLORREF CDesignGdiCache::GetModeColor(int nColorIndex, BOOL bKeepColor) {
    return GetColor(ModeIndex(nColorIndex, bKeepColor));
}

BOOL CDesignGdiCache::GetTextLogFont(CModelDocument* pDoc, int nFont, int nAngle, int nPercent,
                                     LOGFONT* pLogFont) {
    const LOGFONT* pFont = GetLogFont(pDoc, nFont);
    if (pFont == nullptr)
        return FALSE;
    *pLogFont = *pFont;
    // Tenths of a degree: 900 is a quarter turn.
    pLogFont->lfEscapement = nAngle;
    // The 64-bit product cannot overflow, and the division drops the fraction: a height of -13 at
    // 150 percent gives -19. A width of 0 stays 0, which leaves the choice to GDI.
    pLogFont->lfHeight = static_cast<LONG>(int64_t{pFont->lfHeight} * nPercent / 100);
    pLogFont->lfWidth = static_cast<LONG>(int64_t{pFont->lfWidth} * nPercent / 100);
    return TRUE;
}

int CDesignGdiCache::GetPenWidth(int nWidth) const {
    return nWidth == 1 ? 3 : nWidth == 2 ? 6 : 1;
}

int CDesignGdiCache::GetPenStyle(int nLineStyle) const {
    return nLineStyle <= 1 ? PS_SOLID : nLineStyle <= 3 ? PS_DASH : PS_DOT;
}
