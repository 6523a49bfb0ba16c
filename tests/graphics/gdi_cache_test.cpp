// The GDI object cache: lookups, eviction, white mode, colour mode and the palette's profile.
#include "foundation/named_collection.h"
#include "graphics/cache/design_gdi_cache.h"
#include "graphics/cache/palette_entry_item.h"
#include "graphics_fixture.h"

#include <cstring>

using GdiCacheTest = GraphicsTest;

// The limit of 15 holds when a new pen comes in: the count stays at 15 and the pen unused for
// longest makes room. Asking for pen 0 again makes pen 1 the stalest.
TEST_F(GdiCacheTest, SixteenthPenEvictsTheStalest) {
    CGdiCache cache(15);
    std::vector<CPen*> pens;
    for (int i = 0; i < 15; ++i)
        pens.push_back(cache.GetPen(i, 0, PS_SOLID, FALSE));
    EXPECT_EQ(cache.GetPen(0, 0, PS_SOLID, FALSE), pens[0]) << "a hit refreshes pen 0";
    EXPECT_EQ(cache.GetEntryCount(RUNTIME_CLASS(CPenEntry)), 15);
    CPen* pNew = cache.GetPen(100, 0, PS_SOLID, FALSE);
    ASSERT_NE(pNew, nullptr);
    EXPECT_EQ(cache.GetEntryCount(RUNTIME_CLASS(CPenEntry)), 15);
    // FindPen only looks and answers null on a miss. GetPen would create the absent pen and evict
    // another, spoiling the check.
    EXPECT_EQ(cache.FindPen(0, 0, PS_SOLID), pens[0]) << "the refreshed pen survives";
    EXPECT_EQ(cache.FindPen(1, 0, PS_SOLID), nullptr) << "pen 1 was the stalest";
}

// A pen selected into a DC must not be deleted. With room for two, pen 1 is the stalest but in
// use, so the request for pen 3 removes pen 2 instead.
TEST_F(GdiCacheTest, EvictionSkipsObjectsStillSelected) {
    CGdiCache cache(2);
    MemoryCanvas canvas(4, 4);
    CPen* pFirst = cache.GetPen(1, 0, PS_SOLID, FALSE);
    cache.GetPen(2, 0, PS_SOLID, FALSE);
    CPen* pOld = canvas.m_dc.SelectObject(pFirst);
    ASSERT_NE(cache.GetPen(3, 0, PS_SOLID, FALSE), nullptr);
    EXPECT_EQ(cache.FindPen(1, 0, PS_SOLID), pFirst) << "the stalest is in use: the next goes";
    EXPECT_EQ(cache.FindPen(2, 0, PS_SOLID), nullptr);
    EXPECT_EQ(canvas.m_dc.GetCurrentPen(), pFirst);
    // The DC gets its old pen back before the cache goes and takes its pens with it.
    canvas.m_dc.SelectObject(pOld);
}

TEST_F(GdiCacheTest, PensBrushesAndFontsAreSharedByKey) {
    CGdiCache cache(15);
    EXPECT_EQ(cache.GetBrush(3, 0, BS_SOLID, FALSE), cache.GetBrush(3, 0, BS_SOLID, FALSE));
    EXPECT_NE(cache.GetBrush(3, 0, BS_SOLID, FALSE), cache.GetBrush(3, HS_CROSS, BS_HATCHED, FALSE));
    // The description starts zeroed because its fields take part in the lookup: changing nothing
    // but the weight below already gives another font.
    LOGFONT font{};
    font.lfHeight = -12;
    std::strcpy(font.lfFaceName, "DejaVu Sans");
    CFont* pFont = cache.GetFont(&font);
    ASSERT_NE(pFont, nullptr);
    EXPECT_EQ(cache.GetFont(&font), pFont);
    font.lfWeight = FW_BOLD;
    EXPECT_NE(cache.GetFont(&font), pFont);
    // At 50 the dashed pen is the very object GetPen returns, so the zoom has no part in its key.
    EXPECT_EQ(cache.GetScaledPen(50, 2, 0, PS_DASH, FALSE), cache.GetPen(2, 0, PS_DASH, FALSE))
        << "only solid pens scale";
}

// While white mode is on, every index asked for here is answered as 47: indices 9 and 200 share
// one white pen.
TEST_F(GdiCacheTest, WhiteModeAnswersIndex47InWhite) {
    CGdiCache cache(15);
    cache.SetWhiteMode(TRUE);
    CPen* pPen = cache.GetPen(9, 0, PS_SOLID, FALSE);
    LOGPEN logPen{};
    pPen->GetLogPen(&logPen);
    EXPECT_EQ(logPen.lopnColor, RGB(255, 255, 255));
    EXPECT_EQ(cache.GetPen(200, 0, PS_SOLID, FALSE), pPen);
    EXPECT_EQ(cache.GetColor(9), RGB(255, 255, 255));
    cache.SetWhiteMode(FALSE);
    // With the mode off an index is looked up as itself, so this shows that the pen was filed
    // under 47 and not under 9.
    EXPECT_EQ(cache.FindPen(47, 0, PS_SOLID), pPen);
    EXPECT_EQ(cache.GetColor(9), cache.GetPaletteColor(9));
}

// In this mode index 9 is replaced by 212. Two things escape that: index 251, which keeps its own
// pen, and a request whose last argument is TRUE. GetModeColor follows the same rule and gives the
// index its own colour again in mode 1.
TEST_F(GdiCacheTest, ColourModeTwoDrawsInOneColourUnlessKept) {
    m_pCache->m_nColorMode = kColorModeSingle;
    CPen* pSingle = m_pCache->GetPen(9, 0, PS_SOLID, FALSE);
    EXPECT_EQ(m_pCache->FindPen(212, 0, PS_SOLID), pSingle);
    CPen* pSelection = m_pCache->GetPen(251, 0, PS_SOLID, FALSE);
    EXPECT_EQ(m_pCache->FindPen(251, 0, PS_SOLID), pSelection);
    CPen* pKept = m_pCache->GetPen(9, 0, PS_SOLID, TRUE);
    EXPECT_EQ(m_pCache->FindPen(9, 0, PS_SOLID), pKept);
    EXPECT_EQ(m_pCache->GetModeColor(9, FALSE), m_pCache->GetColor(212));
    m_pCache->m_nColorMode = 1;
    EXPECT_EQ(m_pCache->GetModeColor(9, FALSE), m_pCache->GetColor(9));
}

// Width codes 0, 1 and 2 mean 1, 3 and 6 pixels, and codes outside that range fall back to 1.
// Style codes 0 and 1 are solid, 2 and 3 dashed, and the higher ones tested are dotted.
TEST_F(GdiCacheTest, DesignWidthsAndStyles) {
    struct Case {
        int width, device;
    } widths[] = {{0, 1}, {1, 3}, {2, 6}, {3, 1}, {-1, 1}};
    for (Case c : widths)
        EXPECT_EQ(m_pCache->GetPenWidth(c.width), c.device);
    struct Style {
        int code, style;
    } styles[] = {{0, PS_SOLID}, {1, PS_SOLID}, {2, PS_DASH}, {3, PS_DASH}, {4, PS_DOT}, {9, PS_DOT}};
    for (Style s : styles)
        EXPECT_EQ(m_pCache->GetPenStyle(s.code), s.style);
    LOGPEN logPen{};
    // Width code 1 makes 3 pixels, and a simple GDI pen can show dashes only when it is at most
    // one pixel wide.
    m_pCache->GetPen(9, 1, PS_DASH, FALSE)->GetLogPen(&logPen);
    EXPECT_EQ(logPen.lopnStyle, static_cast<UINT>(PS_SOLID)) << "3 pixels wide is drawn solid";
    EXPECT_EQ(logPen.lopnWidth.x, 3);
    // Width code 2 is 6 pixels, and half of that is 3.
    m_pCache->GetScaledPen(50, 9, 2, PS_SOLID, FALSE)->GetLogPen(&logPen);
    EXPECT_EQ(logPen.lopnWidth.x, 3);
    // One pixel at 25 % is cut to 0, which GDI still draws one pixel wide at any scale, so thin
    // lines do not vanish.
    m_pCache->GetScaledPen(25, 9, 0, PS_SOLID, FALSE)->GetLogPen(&logPen);
    EXPECT_EQ(logPen.lopnWidth.x, 0);
}

TEST_F(GdiCacheTest, ColourAndIdLookupsAnswerMinusOneOnAMiss) {
    EXPECT_EQ(m_pCache->FindColorIndex(RGB(0, 0, 0)), 0);
    EXPECT_EQ(m_pCache->FindColorIndex(RGB(1, 2, 3)), -1);
    EXPECT_EQ(m_pCache->FindIdIndex(27001), 251);
    EXPECT_EQ(m_pCache->FindIdIndex(99999), -1);
    // An item whose identifier names no index leaves colour 0 alone.
    const COLORREF colour0 = m_pCache->GetPaletteColor(0);
    // Identifier 99999 maps to no index, so the reload has to skip the item; using the -1 of the
    // failed lookup or a default of 0 would overwrite a colour.
    m_pCache->GetPaletteSettings()->AddItem(new CPaletteEntryItem("Stray", RGB(9, 9, 9), 99999), FALSE);
    m_pCache->ReloadPalette();
    EXPECT_EQ(m_pCache->GetPaletteColor(0), colour0);
    // An entry that does name index 0 sets it.
    m_pCache->AddPaletteEntry(27099, 0, RGB(1, 2, 3));
    m_pCache->ReloadPalette();
    EXPECT_EQ(m_pCache->GetPaletteColor(0), RGB(1, 2, 3));
    // Only the 48 colours of the palette are searched.
    m_pCache->AddPaletteEntry(27098, 48, RGB(4, 5, 6));
    m_pCache->ReloadPalette();
    // This has to hold first: it proves the colour is in the palette, so the -1 below comes from
    // the search range and not from a colour that was never stored.
    ASSERT_EQ(m_pCache->GetPaletteColor(48), RGB(4, 5, 6));
    EXPECT_EQ(m_pCache->FindColorIndex(RGB(4, 5, 6)), -1);
}

TEST_F(GdiCacheTest, AnEntryAddedAgainUnderItsNameReplacesTheOldOne) {
    CNamedCollection* pSettings = m_pCache->GetPaletteSettings();
    const int nCount = pSettings->GetCount();
    // SetPaletteValue changes the setting alone. GetPaletteValue reads the setting, while
    // GetPaletteColor reads the loaded palette and follows only after ReloadPalette.
    m_pCache->SetPaletteValue(249, RGB(10, 20, 30));
    EXPECT_EQ(m_pCache->GetPaletteValue(249), RGB(10, 20, 30)) << "the setting answers before a reload";
    // Identifier 27002 already belongs to index 249. The new entry takes the old one's place, so
    // the count stays the same and the value (10, 20, 30) set above is lost along with the old
    // default.
    m_pCache->AddPaletteEntry(27002, 249, RGB(1, 2, 3));
    EXPECT_EQ(pSettings->GetCount(), nCount);
    auto* pItem = DYNAMIC_DOWNCAST(CPaletteEntryItem, pSettings->LookupById(27002));
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(pItem->GetDefaultValue(), RGB(1, 2, 3));
    EXPECT_EQ(pItem->GetValue(), RGB(1, 2, 3));
    m_pCache->ReloadPalette();
    EXPECT_EQ(m_pCache->GetPaletteColor(249), RGB(1, 2, 3));
}

// Cached pens keep the colour they were created with, so a changed setting shows only once the
// reload has emptied the cache. pBefore must not be used after that.
TEST_F(GdiCacheTest, ReloadPaletteFlushesObjectsOfOldColours) {
    CPen* pBefore = m_pCache->GetPen(251, 0, PS_SOLID, FALSE);
    EXPECT_EQ(m_pCache->GetPen(251, 0, PS_SOLID, FALSE), pBefore);
    m_pCache->SetPaletteValue(251, RGB(0, 0, 255));
    EXPECT_EQ(m_pCache->FindPen(251, 0, PS_SOLID), pBefore) << "until the palette is reloaded";
    m_pCache->ReloadPalette();
    EXPECT_EQ(m_pCache->GetEntryCount(RUNTIME_CLASS(CPenEntry)), 0);
    LOGPEN logPen{};
    m_pCache->GetPen(251, 0, PS_SOLID, FALSE)->GetLogPen(&logPen);
    EXPECT_EQ(logPen.lopnColor, RGB(0, 0, 255));
}

namespace {
// The handler is a plain function without a context argument, so its count has to live outside the
// test.
int g_nAttachNotices = 0;
void CountAttachNotice(LPCSTR) {
    ++g_nAttachNotices;
}
} // namespace

TEST_F(GdiCacheTest, PaletteSurvivesSaveAndReloadOfTheProfile) {
    m_pCache->SetPaletteValue(249, RGB(10, 20, 30));
    g_nAttachNotices = 0;
    // The counting handler is installed just around the destruction of the cache, and the previous
    // one goes back at once so that other tests do not see it.
    const CollectionAttachedProc pfnOld = SetCollectionAttachedHandler(CountAttachNotice);
    m_pCache.reset(); // writes the profile
    SetCollectionAttachedHandler(pfnOld);
    EXPECT_EQ(g_nAttachNotices, 0) << "saving the palette is no attach the application hears of";
    // The host still holds the address of the destroyed cache; it is cleared before the next cache
    // is built.
    m_host.m_pCache = nullptr;
    // The second cache reads the same temporary profile folder, so the changed colour can reach it
    // only through what the first one saved.
    CDesignGdiCache reloaded(15);
    EXPECT_EQ(reloaded.GetPaletteColor(249), RGB(10, 20, 30));
    EXPECT_EQ(reloaded.GetPaletteColor(251), RGB(255, 0, 0)) << "an untouched entry keeps its default";
}

TEST_F(GdiCacheTest, EditPaletteReloadsAndBroadcastsOnlyWhenAccepted) {
    m_host.m_bAccept = FALSE;
    m_pCache->EditPalette();
    EXPECT_EQ(m_host.m_pEdited, m_pCache->GetPaletteSettings());
    EXPECT_EQ(m_host.m_nBroadcasts, 0);
    m_host.m_bAccept = TRUE;
    // TestHost changes nothing when asked to edit, so the value set here plays the part of the
    // user's change.
    m_pCache->SetPaletteValue(250, RGB(1, 1, 1));
    m_pCache->EditPalette();
    EXPECT_EQ(m_host.m_nBroadcasts, 1);
    // No reload is called in this test, so the new colour shows that EditPalette did it after the
    // host accepted.
    EXPECT_EQ(m_pCache->GetPaletteColor(250), RGB(1, 1, 1));
}

// AddFont returns the index of an equal description when there is one and appends otherwise:
// repeating the request gives n, and the bold variant gives n + 1.
TEST_F(GdiCacheTest, FontTableAddsByDescription) {
    LOGFONT font{};
    font.lfHeight = -12;
    font.lfWidth = 7;
    std::strcpy(font.lfFaceName, "DejaVu Sans");
    const int n = m_pCache->AddFont(&font);
    EXPECT_EQ(m_pCache->AddFont(&font), n);
    font.lfWeight = FW_BOLD;
    EXPECT_EQ(m_pCache->AddFont(&font), n + 1);
    LOGFONT measured{};
    measured.lfHeight = -12;
    std::strcpy(measured.lfFaceName, "DejaVu Sans");
    const int m = m_pCache->AddFont(&measured);
    EXPECT_GT(m_pCache->GetLogFont(nullptr, m)->lfWidth, 0) << "a width of 0 is measured";
    // The same request again finds its entry: the table does not grow with every text made.
    const int nCount = m_pCache->GetFontCount();
    // The stored entry holds the measured width and the request still says 0. Comparing the two
    // directly would never match and would add an entry on each call.
    EXPECT_EQ(m_pCache->AddFont(&measured), m);
    EXPECT_EQ(m_pCache->GetFontCount(), nCount);
    // So does the measured description itself.
    const LOGFONT stored = *m_pCache->GetLogFont(nullptr, m);
    EXPECT_EQ(m_pCache->AddFont(&stored), m);
    // Valid numbers run from 0 to the count less one, so the count itself is already out of range.
    for (int nFont : {-1, m_pCache->GetFontCount(), 1000})
        EXPECT_EQ(m_pCache->GetLogFont(nullptr, nFont), nullptr) << nFont << ": no such entry";
}

TEST_F(GdiCacheTest, TextFontsScaleAndTurn) {
    LOGFONT font{};
    font.lfHeight = -20;
    font.lfWidth = 8;
    std::strcpy(font.lfFaceName, "DejaVu Sans");
    const int n = m_pCache->AddFont(&font);
    // The angle is in tenths of a degree, so 900 is a quarter turn. At 50 % the height -20 becomes
    // -10, its sign kept, and the width 8 becomes 4.
    CFont* pFont = m_pCache->GetTextFont(nullptr, n, 900, 50);
    ASSERT_NE(pFont, nullptr);
    LOGFONT made{};
    pFont->GetLogFont(&made);
    EXPECT_EQ(made.lfHeight, -10);
    EXPECT_EQ(made.lfWidth, 4);
    EXPECT_EQ(made.lfEscapement, 900);
    // At 1 % the height is -0.2, which is cut to 0.
    pFont = m_pCache->GetTextFont(nullptr, n, 0, 1);
    pFont->GetLogFont(&made);
    EXPECT_EQ(made.lfHeight, 0) << "a height that scales to 0 asks for the default height";
    // A number the font table never gave out has no font.
    LOGFONT untouched{};
    // The 7 is a marker: on failure the function must leave the caller's structure as it was.
    untouched.lfHeight = 7;
    EXPECT_FALSE(m_pCache->GetTextLogFont(nullptr, 1000, 0, 100, &untouched));
    EXPECT_EQ(untouched.lfHeight, 7);
    EXPECT_EQ(m_pCache->GetTextFont(nullptr, 1000, 0, 100), nullptr);
    // A cache without a font table has no text fonts at all.
    CGdiCache plain(15);
    // The number n is valid in the design cache, yet it means nothing to a plain CGdiCache.
    EXPECT_FALSE(plain.GetTextLogFont(nullptr, n, 0, 100, &untouched));
    EXPECT_EQ(plain.GetTextFont(nullptr, n, 0, 100), nullptr);
}
