/*
 * Keeps GDI pens, brushes and fonts in one list per kind, so that drawing code can ask for them
 * again and again without making them anew. A Get method searches its list by key, and on a miss
 * creates the object and hands it to AddEntry, which evicts the stalest entry when the list is
 * full. Finding and adding draw their stamps from one shared counter, which gives the order of
 * eviction. Pens and brushes take their colour from the palette table when they are made, so a
 * palette reload must drop them all. The application font table is separate: its entries are
 * numbered and outlive a flush.
 */
#include "graphics/cache/gdi_cache.h"

#include "dbcore/document/model_document.h"
#include "foundation/named_collection.h"
#include "graphics/cache/palette_entry_item.h"
#include "graphics/host.h"

#include <algorithm>
#include <cstring>
#include <numeric>

IMPLEMENT_DYNAMIC(CGdiEntry, CObject)
IMPLEMENT_DYNAMIC(CPenEntry, CGdiEntry)
IMPLEMENT_DYNAMIC(CBrushEntry, CGdiEntry)
IMPLEMENT_DYNAMIC(CFontEntry, CGdiEntry)
IMPLEMENT_DYNAMIC(CGdiCache, CObject)

namespace {

// The standard colours of indexes 0..47: the sixteen classic colours, then shades of grey and
// tints; 40 is black and 47 white (the XOR feedback key, whose colour white mode answers).
constexpr COLORREF kStandardColors[48] = {
    RGB(0, 0, 0),       RGB(128, 0, 0),     RGB(0, 128, 0),     RGB(128, 128, 0),   RGB(0, 0, 128),
    RGB(128, 0, 128),   RGB(0, 128, 128),   RGB(192, 192, 192), RGB(128, 128, 128), RGB(255, 0, 0),
    RGB(0, 255, 0),     RGB(255, 255, 0),   RGB(0, 0, 255),     RGB(255, 0, 255),   RGB(0, 255, 255),
    RGB(255, 255, 255), RGB(255, 128, 128), RGB(128, 255, 128), RGB(255, 255, 128), RGB(128, 128, 255),
    RGB(255, 128, 255), RGB(128, 255, 255), RGB(255, 128, 0),   RGB(128, 64, 0),    RGB(0, 64, 128),
    RGB(64, 0, 128),    RGB(0, 128, 64),    RGB(128, 0, 64),    RGB(64, 64, 64),    RGB(96, 96, 96),
    RGB(160, 160, 160), RGB(224, 224, 224), RGB(255, 192, 192), RGB(192, 255, 192), RGB(192, 192, 255),
    RGB(255, 224, 160), RGB(160, 224, 255), RGB(224, 160, 255), RGB(32, 32, 32),    RGB(240, 240, 240),
    RGB(0, 0, 0),       RGB(0, 0, 160),     RGB(160, 0, 0),     RGB(0, 160, 0),     RGB(96, 0, 96),
    RGB(0, 96, 96),     RGB(96, 96, 0),     RGB(255, 255, 255),
};

// The bytes of a LOGFONT before the face name.
constexpr size_t kLogFontKeyBytes = 28;

// The object of the first entry of the kind that matches, its entry stamped as just used; null
// when none matches.
template <class TEntry, class TMatch>
CGdiObject* UseFirstMatch(std::vector<std::unique_ptr<CGdiEntry>>& entries, DWORD& nUseCounter,
                          TMatch matches) {
    // The cast relies on each list holding a single kind of entry, which EntriesOf ensures for
    // what AddEntry stores.
    for (auto& entry : entries) {
        auto* pEntry = static_cast<TEntry*>(entry.get());
        if (pEntry != nullptr && matches(*pEntry)) {
            // The stamp is renewed by the search itself, so a plain Find call also protects an
            // entry from early eviction.
            pEntry->m_nStamp = nUseCounter++;
            return pEntry->m_pObject.get();
        }
    }
    return nullptr;
}

// The new object kept in its entry and the entry in the cache; the object is answered.
template <class TObject>
TObject* KeepEntry(CGdiCache& cache, std::unique_ptr<CGdiEntry> pEntry, std::unique_ptr<TObject> pObject) {
    // The address is taken before the move; the object stays where it is on the heap, so the
    // pointer holds after the entry owns it.
    TObject* pResult = pObject.get();
    pEntry->m_pObject = std::move(pObject);
    cache.AddEntry(std::move(pEntry));
    return pResult;
}

} // namespace

bool SameLogFont(const LOGFONT& a, const LOGFONT& b) {
    // The face name is compared only up to its terminator, so leftover bytes behind it don't make
    // two equal fonts differ.
    return std::strncmp(a.lfFaceName, b.lfFaceName, LF_FACESIZE) == 0 && a.lfHeight == b.lfHeight &&
           a.lfWidth == b.lfWidth && a.lfEscapement == b.lfEscapement && a.lfOrientation == b.lfOrientation &&
           a.lfWeight == b.lfWeight && a.lfItalic == b.lfItalic && a.lfUnderline == b.lfUnderline &&
           a.lfStrikeOut == b.lfStrikeOut && a.lfCharSet == b.lfCharSet &&
           a.lfOutPrecision == b.lfOutPrecision && a.lfClipPrecision == b.lfClipPrecision &&
           a.lfQuality == b.lfQuality && a.lfPitchAndFamily == b.lfPitchAndFamily;
}
// Five 4-byte numbers and eight single bytes make 28, the fields compared above; a LOGFONT with
// another layout stops the build here.
static_assert(offsetof(LOGFONT, lfFaceName) == kLogFontKeyBytes);

// A capacity of zero or less becomes 1, so there is room for the object just made.
CGdiCache::CGdiCache(int nCapacity) : m_nCapacity(std::max(nCapacity, 1)) {
    // Indexes 48 to 255 stay 0, which is black, until a palette reload gives them a colour.
    std::copy(std::begin(kStandardColors), std::end(kStandardColors), m_aColors.begin());
}

// Defined here because the header only declares CNamedCollection, and deleting the settings needs
// the full type.
CGdiCache::~CGdiCache() = default;

// The class must match exactly, and whatever is neither a pen nor a brush entry lands among the
// fonts. A new kind of entry needs its own list and branch here, or FindFont would read it as a
// CFontEntry.
std::vector<std::unique_ptr<CGdiEntry>>& CGdiCache::EntriesOf(const CRuntimeClass* pKind) {
    if (pKind == RUNTIME_CLASS(CPenEntry))
        return m_pens;
    if (pKind == RUNTIME_CLASS(CBrushEntry))
        return m_brushes;
    return m_fonts;
}

int CGdiCache::GetEntryCount(const CRuntimeClass* pKind) const {
    // The const_cast only reuses the non-const selector; the list is read, not changed. Empty
    // slots are not counted.
    const auto& entries = const_cast<CGdiCache*>(this)->EntriesOf(pKind);
    return static_cast<int>(
        std::count_if(entries.begin(), entries.end(), [](const auto& p) { return p != nullptr; }));
}

// ---- Lookups ----------------------------------------------------------------------------

CPen* CGdiCache::FindPenOfWidth(int nColorIndex, int nDeviceWidth, int nPenStyle) {
    // The key is the device width, not the caller's width class, so classes that draw equally wide
    // share one pen. The index is taken as given: white mode is applied by the Get methods, not
    // here.
    return static_cast<CPen*>(UseFirstMatch<CPenEntry>(m_pens, m_nUseCounter, [&](const CPenEntry& pen) {
        return pen.m_nColorIndex == nColorIndex && pen.m_nDeviceWidth == nDeviceWidth &&
               pen.m_nStyle == nPenStyle;
    }));
}

CPen* CGdiCache::FindPen(int nColorIndex, int nWidth, int nPenStyle) {
    return FindPenOfWidth(nColorIndex, GetPenWidth(nWidth), nPenStyle);
}

CPen* CGdiCache::FindScaledPen(int nPercent, int nColorIndex, int nWidth, int nPenStyle) {
    // Width 3 at 250 percent is 7, the fraction dropped; the product is formed in 64 bits so that
    // it cannot overflow.
    return FindPenOfWidth(nColorIndex, static_cast<int>(int64_t{GetPenWidth(nWidth)} * nPercent / 100),
                          nPenStyle);
}

CBrush* CGdiCache::FindBrush(int nColorIndex, int nHatch, int nBrushStyle) {
    return static_cast<CBrush*>(
        UseFirstMatch<CBrushEntry>(m_brushes, m_nUseCounter, [&](const CBrushEntry& brush) {
            return brush.m_nColorIndex == nColorIndex && brush.m_nHatch == nHatch &&
                   brush.m_nStyle == nBrushStyle;
        }));
}

CFont* CGdiCache::FindFont(const LOGFONT* pLogFont) {
    return static_cast<CFont*>(UseFirstMatch<CFontEntry>(m_fonts, m_nUseCounter, [&](const CFontEntry& font) {
        return SameLogFont(font.m_logFont, *pLogFont);
    }));
}

// ---- Find or create ---------------------------------------------------------------------

CPen* CGdiCache::GetPenOfWidth(int nColorIndex, int nWidth, int nDeviceWidth, int nPenStyle) {
    // White objects get a key of their own. Under the caller's index a white pen would stay in the
    // cache and be found again once white mode is off.
    if (m_bWhiteMode)
        nColorIndex = kColorXor;
    if (CPen* pPen = FindPenOfWidth(nColorIndex, nDeviceWidth, nPenStyle))
        return pPen;
    auto pEntry = std::make_unique<CPenEntry>();
    pEntry->m_nColorIndex = nColorIndex;
    // The colour is fixed at creation and is not part of the key, so a later palette change
    // reaches this pen only through FlushAll.
    pEntry->m_color = GetColor(nColorIndex);
    pEntry->m_nWidth = nWidth;
    pEntry->m_nDeviceWidth = nDeviceWidth;
    pEntry->m_nStyle = nPenStyle;
    // GDI draws only solid pens wider than one pixel.
    auto pPen = std::make_unique<CPen>();
    // The entry keeps the style that was asked for even if the pen is made solid. A dashed pen of
    // device width 6 is stored as dashed, and the next request for it hits. If GDI refuses,
    // nothing is cached and the next call tries again.
    if (!pPen->CreatePen(nDeviceWidth > 1 ? PS_SOLID : nPenStyle, nDeviceWidth, pEntry->m_color))
        return nullptr;
    return KeepEntry(*this, std::move(pEntry), std::move(pPen));
}

CPen* CGdiCache::GetPen(int nColorIndex, int nWidth, int nPenStyle, BOOL) {
    return GetPenOfWidth(nColorIndex, nWidth, GetPenWidth(nWidth), nPenStyle);
}

CPen* CGdiCache::GetScaledPen(int nPercent, int nColorIndex, int nWidth, int nPenStyle, BOOL bKeepColor) {
    // The call names the base's GetPen so that an override doesn't run a second time.
    // CDesignGdiCache has already mapped the index and passes FALSE, so its own GetPen would turn
    // a kept colour into the single one.
    if (nPenStyle != PS_SOLID)
        return CGdiCache::GetPen(nColorIndex, nWidth, nPenStyle, bKeepColor);
    // Width 1 at 50 percent gives 0, which GDI draws one pixel wide.
    return GetPenOfWidth(nColorIndex, nWidth, static_cast<int>(int64_t{GetPenWidth(nWidth)} * nPercent / 100),
                         nPenStyle);
}

CBrush* CGdiCache::GetBrush(int nColorIndex, int nHatch, int nBrushStyle, BOOL) {
    // As with pens, the white brush is stored under its own index.
    if (m_bWhiteMode)
        nColorIndex = kColorXor;
    if (CBrush* pBrush = FindBrush(nColorIndex, nHatch, nBrushStyle))
        return pBrush;
    auto pEntry = std::make_unique<CBrushEntry>();
    pEntry->m_nColorIndex = nColorIndex;
    pEntry->m_color = GetColor(nColorIndex);
    pEntry->m_nHatch = nHatch;
    pEntry->m_nStyle = nBrushStyle;
    // GDI ignores the hatch of a solid brush, but the key does not: solid brushes asked for with
    // different hatch values are separate entries.
    const LOGBRUSH logBrush{static_cast<UINT>(nBrushStyle), pEntry->m_color, static_cast<ULONG_PTR>(nHatch)};
    auto pBrush = std::make_unique<CBrush>();
    if (!pBrush->CreateBrushIndirect(&logBrush))
        return nullptr;
    return KeepEntry(*this, std::move(pEntry), std::move(pBrush));
}

CFont* CGdiCache::GetFont(const LOGFONT* pLogFont) {
    if (pLogFont == nullptr)
        return nullptr;
    if (CFont* pFont = FindFont(pLogFont))
        return pFont;
    auto pEntry = std::make_unique<CFontEntry>();
    // The entry holds its own copy of the description, which serves as the search key after the
    // caller's LOGFONT is gone.
    pEntry->m_logFont = *pLogFont;
    auto pFont = std::make_unique<CFont>();
    if (!pFont->CreateFontIndirect(&pEntry->m_logFont))
        return nullptr;
    return KeepEntry(*this, std::move(pEntry), std::move(pFont));
}

CFont* CGdiCache::GetTextFont(CModelDocument* pDoc, int nFont, int nAngle, int nPercent) {
    LOGFONT logFont{};
    // Angle and zoom are already worked into the description, so each combination that changes it
    // becomes a cached font of its own.
    return GetTextLogFont(pDoc, nFont, nAngle, nPercent, &logFont) ? GetFont(&logFont) : nullptr;
}

BOOL CGdiCache::GetTextLogFont(CModelDocument*, int, int, int, LOGFONT*) {
    return FALSE;
}

const LOGFONT* CGdiCache::GetLogFont(CModelDocument* pDoc, int nFont) {
    // With a document the number counts in the document's fonts, without one in the table that
    // AddFont fills; the same number can mean two different fonts.
    if (pDoc != nullptr)
        return pDoc->GetFont(nFont);
    if (nFont < 0 || nFont >= static_cast<int>(m_fontTable.size()))
        return nullptr;
    // Each record is allocated separately, so this pointer stays good when the table grows.
    return m_fontTable[static_cast<size_t>(nFont)].get();
}

// The stalest entry goes when a kind is full; one still selected into a device context cannot be
// deleted (GDI refuses), so the next stalest goes instead, and when every entry is in use the
// kind holds one more for a while.
void CGdiCache::AddEntry(std::unique_ptr<CGdiEntry> pEntry) {
    // The new entry gets the newest stamp, which puts it last in line for eviction.
    pEntry->m_nStamp = m_nUseCounter++;
    auto& entries = EntriesOf(pEntry->GetRuntimeClass());
    auto free = std::find(entries.begin(), entries.end(), nullptr);
    const size_t nSlot = static_cast<size_t>(free - entries.begin());
    // Without an empty slot nSlot equals the list's size. With capacity 4, a list of 3 gives 3 < 4
    // and grows; a list of 4 fails both tests and goes on to evict. An empty slot is filled
    // whatever the capacity.
    if (nSlot < static_cast<size_t>(m_nCapacity) || free != entries.end()) {
        if (free == entries.end())
            entries.push_back(std::move(pEntry));
        else
            *free = std::move(pEntry);
        return;
    }
    std::vector<size_t> order(entries.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Positions are sorted instead of entries, so the slots keep their places. No slot is empty at
    // this point, so each stamp can be read.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return entries[a]->m_nStamp < entries[b]->m_nStamp; });
    for (size_t nIndex : order) {
        CGdiObject* pObject = entries[nIndex]->m_pObject.get();
        // An entry without an object or handle can go at once; otherwise GDI must agree to the
        // deletion before the slot is reused.
        if (pObject == nullptr || pObject->m_hObject == nullptr || pObject->DeleteObject()) {
            // The old entry is destroyed here, and pointers handed out for its object end with it.
            entries[nIndex] = std::move(pEntry);
            return;
        }
    }
    entries.push_back(std::move(pEntry));
}

// ---- Colours ----------------------------------------------------------------------------

int CGdiCache::FindColorIndex(COLORREF color) const {
    // The lowest index wins where a colour occurs twice: with the standard colours black answers
    // 0, not 40, and white 15, not 47.
    for (int i = 0; i < 48; ++i)
        if (m_aColors[static_cast<size_t>(i)] == color)
            return i;
    return -1;
}

COLORREF CGdiCache::GetColor(int nColorIndex) const {
    // Indexes out of range are pulled to the nearest end: -5 reads entry 0 and 300 reads entry
    // 255.
    return m_bWhiteMode ? RGB(255, 255, 255) : m_aColors[static_cast<size_t>(Clamp(nColorIndex))];
}

int CGdiCache::GetPenWidth(int) const {
    return 1;
}

int CGdiCache::GetPenStyle(int) const {
    return PS_SOLID;
}

int CGdiCache::FindIdIndex(DWORD nId) const {
    // Indexes without a name hold identifier 0, so a search for 0 finds the highest of them; a
    // real identifier must not be 0.
    for (int i = 255; i >= 0; --i)
        if (m_aPaletteIds[static_cast<size_t>(i)] == nId)
            return i;
    return -1;
}

void CGdiCache::ReloadPalette() {
    if (m_pPaletteSettings != nullptr) {
        CRegistryItem* pItem = nullptr;
        for (POSITION pos = m_pPaletteSettings->GetStartPosition(); pos != nullptr;) {
            m_pPaletteSettings->GetNext(pos, pItem);
            // Items of another class come back null and are passed over.
            auto* pEntry = DYNAMIC_DOWNCAST(CPaletteEntryItem, pItem);
            // An item whose identifier names no index has no colour to set.
            const int nIndex = pEntry != nullptr ? FindIdIndex(pEntry->GetId()) : -1;
            if (nIndex >= 0)
                m_aColors[static_cast<size_t>(nIndex)] = pEntry->GetValue();
        }
    }
    // Cached pens and brushes still have the old colours under unchanged indexes. Pointers
    // obtained before this call must not be used after it.
    FlushAll();
}

// Reads the settings item, not the colour in use; the two differ between SetPaletteValue and the
// next ReloadPalette. A missing item answers 0, which looks the same as black.
COLORREF CGdiCache::GetPaletteValue(int nColorIndex) const {
    if (m_pPaletteSettings == nullptr)
        return 0;
    auto* pItem =
        DYNAMIC_DOWNCAST(CPaletteEntryItem, m_pPaletteSettings->LookupById(GetPaletteId(nColorIndex)));
    return pItem != nullptr ? pItem->GetValue() : 0;
}

void CGdiCache::SetPaletteValue(int nColorIndex, COLORREF value) {
    if (m_pPaletteSettings == nullptr)
        return;
    auto* pItem =
        DYNAMIC_DOWNCAST(CPaletteEntryItem, m_pPaletteSettings->LookupById(GetPaletteId(nColorIndex)));
    // Only the settings item changes; drawing shows the new value after ReloadPalette.
    if (pItem != nullptr)
        pItem->SetValue(value);
}

void CGdiCache::EditPalette() {
    CGraphicsHost* pHost = GetGraphicsHost();
    if (pHost == nullptr || m_pPaletteSettings == nullptr || !pHost->EditItemModal(m_pPaletteSettings.get()))
        return;
    // The reload comes first so that the views redraw with the new colours.
    ReloadPalette();
    pHost->UpdateAllDocuments();
}

void CGdiCache::FlushAll() {
    m_pens.clear();
    m_brushes.clear();
    m_fonts.clear();
}

void CGdiCache::LoadSettings() {
    // This fills only the settings items; ReloadPalette has to follow before the colours are used.
    // A cache without settings does nothing.
    if (m_pPaletteSettings != nullptr)
        m_pPaletteSettings->NotifyAllDetach();
}

void CGdiCache::SaveSettings() {
    if (m_pPaletteSettings != nullptr)
        m_pPaletteSettings->NotifyAllAttach(FALSE);
}

// ---- The application font table --------------------------------------------------------

int CGdiCache::AddFont(const LOGFONT* pLogFont) {
    // An entry is found by the font it holds and by the font it was asked for: a request without
    // a width gets its entry's width filled in, and would otherwise add an entry at every call.
    for (size_t i = 0; i < m_fontTable.size(); ++i)
        if (SameLogFont(*m_fontTable[i], *pLogFont) || SameLogFont(m_requestedFonts[i], *pLogFont))
            return static_cast<int>(i);
    auto pRecord = std::make_unique<LOGFONT>(*pLogFont);
    TEXTMETRIC metrics{};
    // A request of width 0 whose font averages 7 is stored with width 7. If the metrics can't be
    // had, the width stays 0.
    if (pRecord->lfWidth == 0 && GetFontMetrics(*pRecord, &metrics))
        pRecord->lfWidth = metrics.tmAveCharWidth;
    // Both vectors grow together, because the search above reads them with the same index. The
    // second keeps the request as it came, width 0 included, so that repeating it finds this
    // entry.
    m_fontTable.push_back(std::move(pRecord));
    m_requestedFonts.push_back(*pLogFont);
    // The position is the font's number, the one GetLogFont takes when there is no document, so
    // records must not be removed or reordered.
    return static_cast<int>(m_fontTable.size() - 1);
}
