/*
 * Sets text in one of four quarter-turn directions: measures it, breaks it into lines, draws it,
 * and moves, turns, scales, copies and archives it. LayoutText is the core and works in two modes,
 * picked by the kTextMeasuring bit in m_nFormat: measuring writes line breaks into the stored text
 * as carriage returns and replaces the rectangle, and drawing then splits the text at those
 * returns. A font is a cache index plus the document it belongs to, while the angle is kept apart
 * in tenths of a degree. The text block built on this strips backslashes from its source and turns
 * them into lines along the character before, laid out when a draw first needs them.
 */
#include "graphics/text/draw_text.h"

#include "dbcore/document/model_document.h"
#include "foundation/bitmap_archive.h"
#include "graphics/cache/gdi_cache.h"
#include "graphics/host.h"
#include "platform/afx/archive/archive.h"
#include "platform/win/kernel/text.h"

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

// A device context on the screen in text units, for measuring. One information context serves
// every measurement (making one per text would cost more than the measuring); each use restores
// the mapping mode and the font it found.
class CMeasureDC {
public:
    CMeasureDC() : m_pDC(Shared()), m_nOldMode(m_pDC->SetMapMode(MM_TEXT)) {}
    // Uses may nest, since each scope puts back the mode it found, innermost first.
    ~CMeasureDC() { m_pDC->SetMapMode(m_nOldMode); }
    CMeasureDC(const CMeasureDC&) = delete;
    CMeasureDC& operator=(const CMeasureDC&) = delete;
    CDC* Get() const { return m_pDC; }

private:
    static CDC* Shared() {
        // Kept for the life of the process, so that nothing is torn down after GDI at exit.
        static CDC* s_pDC = [] {
            auto* pDC = new CDC;
            pDC->CreateIC(nullptr, "DISPLAY", nullptr, nullptr);
            return pDC;
        }();
        return s_pDC;
    }
    CDC* m_pDC;
    int m_nOldMode;
};

// Size in bytes of the UTF-8 character at i. Loops advance by this count, so it has to be at least
// 1 while text remains.
size_t CharSize(const std::string& s, size_t i) {
    return WdCharSizeUtf8(s.data() + i, s.size() - i);
}

int Extent(CDC* pDC, const std::string& s) {
    return pDC->GetTextExtent(s.data(), static_cast<int>(s.size())).cx;
}

// Every carriage return not followed by a line feed becomes a space.
std::string SoftBreaksAsSpaces(std::string s) {
    // A return at the very end has no follower and becomes a space too. The length does not
    // change, so offsets into the text stay valid.
    for (size_t i = 0; i < s.size(); ++i)
        if (s[i] == '\r' && (i + 1 >= s.size() || s[i + 1] != '\n'))
            s[i] = ' ';
    return s;
}

BOOL IsQuarterAngle(LONG nAngle) {
    return nAngle == 0 || nAngle == 900 || nAngle == 1800 || nAngle == 2700;
}

// The corner of a normalized rectangle where the first line of a text at the angle starts.
CPoint StartCorner(const CRect& rect, int nAngle) {
    switch (nAngle) {
    case 900:
        return CPoint(rect.left, rect.bottom);
    case 1800:
        return CPoint(rect.right, rect.bottom);
    case 2700:
        return CPoint(rect.right, rect.top);
    default:
        return CPoint(rect.left, rect.top);
    }
}

} // namespace

// ---- Construction -----------------------------------------------------------------------

CDrawText::CDrawText() = default;

CDrawText::CDrawText(LPCSTR lpszText, CPoint corner, CPoint opposite, const LOGFONT& logFont, int nColor,
                     DWORD nFormat)
    : CDrawObj(nColor) {
    InitFromLogFont(lpszText, corner, opposite, logFont, nFormat | kTextWordBreak | kTextNoClip);
}

CDrawText::CDrawText(LPCSTR lpszText, CPoint point, const LOGFONT& logFont, int nColor, DWORD nFormat)
    : CDrawText(lpszText, point, logFont, nColor, nFormat, TRUE) {}

// Both corners are the same point, so the rectangle is empty until a measurement gives it a size.
// With bMeasure FALSE it stays empty, for a derived class that measures its own form of the text.
CDrawText::CDrawText(LPCSTR lpszText, CPoint point, const LOGFONT& logFont, int nColor, DWORD nFormat,
                     BOOL bMeasure)
    : CDrawObj(nColor) {
    InitFromLogFont(lpszText, point, point, logFont, nFormat | kTextNoClip);
    if (bMeasure) {
        MeasureText(FALSE);
        NormalizeBounds(m_rect);
    }
}

CDrawText::CDrawText(LPCSTR lpszText, CPoint corner, CPoint opposite, CModelDocument* pDoc, int nFont,
                     int nColor, DWORD nFormat)
    : CDrawObj(nColor) {
    InitFromFontRef(lpszText, corner, opposite, pDoc, nFont, nFormat | kTextWordBreak | kTextNoClip);
    // The unwrapped measurement replaces the rectangle, so of the two corners given just the
    // normalized top left lasts.
    MeasureText(FALSE);
    NormalizeBounds(m_rect);
}

CDrawText::CDrawText(LPCSTR lpszText, CPoint point, CModelDocument* pDoc, int nFont, int nColor,
                     DWORD nFormat)
    : CDrawText(lpszText, point, pDoc, nFont, nColor, nFormat, TRUE) {}

CDrawText::CDrawText(LPCSTR lpszText, CPoint point, CModelDocument* pDoc, int nFont, int nColor,
                     DWORD nFormat, BOOL bMeasure)
    : CDrawObj(nColor) {
    InitFromFontRef(lpszText, point, point, pDoc, nFont, nFormat | kTextNoClip);
    if (bMeasure) {
        MeasureText(FALSE);
        NormalizeBounds(m_rect);
    }
}

// Does not measure: the rectangle stays as given, and m_bTrueType stays 0 until LayoutText has
// read the font's metrics.
void CDrawText::InitFromLogFont(LPCSTR lpszText, CPoint corner, CPoint opposite, const LOGFONT& logFont,
                                DWORD nFormat) {
    m_strText = lpszText;
    m_rect.SetRect(corner, opposite);
    NormalizeBounds(m_rect);
    m_nFormat = nFormat;
    m_bTrueType = 0;
    SetLogFont(logFont);
}

void CDrawText::InitFromFontRef(LPCSTR lpszText, CPoint corner, CPoint opposite, CModelDocument* pDoc,
                                int nFont, DWORD nFormat) {
    m_strText = lpszText;
    m_rect.SetRect(corner, opposite);
    NormalizeBounds(m_rect);
    m_nFormat = nFormat;
    m_nAngle = 0;
    m_pFontDoc = pDoc;
    m_nFont = nFont;
}

int CDrawText::SetFromLogFont(LPCSTR lpszText, CPoint corner, CPoint opposite, const LOGFONT& logFont,
                              DWORD nFormat) {
    InitFromLogFont(lpszText, corner, opposite, logFont, nFormat | kTextNoClip);
    return m_nFont;
}

void CDrawText::SetFromFontRef(LPCSTR lpszText, CPoint corner, CPoint opposite, CModelDocument* pDoc,
                               int nFont, DWORD nFormat) {
    InitFromFontRef(lpszText, corner, opposite, pDoc, nFont, nFormat | kTextNoClip);
}

// ---- Fonts ------------------------------------------------------------------------------

LOGFONT CDrawText::GetLogFont() const {
    LOGFONT logFont{};
    if (CGdiCache* pCache = GetAppGdiCache())
        if (const LOGFONT* pFont = pCache->GetLogFont(m_pFontDoc, m_nFont))
            logFont = *pFont;
    // SetLogFont and Scale put fonts into the cache upright, so the turn has to be added back
    // here. Without a cache entry the result is all zero but for this angle.
    logFont.lfEscapement = m_nAngle;
    return logFont;
}

// Splits the font into an upright cache entry and m_nAngle. The index then belongs to the
// application's cache and not to a document, hence the null m_pFontDoc. The rectangle is left
// alone, so a caller that needs the new extent measures afterwards.
int CDrawText::SetLogFont(const LOGFONT& logFont) {
    m_nAngle = logFont.lfEscapement;
    LOGFONT upright = logFont;
    upright.lfEscapement = 0;
    CGdiCache* pCache = GetAppGdiCache();
    m_nFont = pCache != nullptr ? pCache->AddFont(&upright) : 0;
    m_pFontDoc = nullptr;
    return m_nFont;
}

void CDrawText::GetFontRef(int* pAngle, CModelDocument** ppDoc, int* pFont) const {
    *pAngle = m_nAngle;
    *ppDoc = m_pFontDoc;
    *pFont = m_nFont;
}

void CDrawText::SetFontRef(int nAngle, CModelDocument* pDoc, int nFont) {
    m_nAngle = nAngle;
    m_pFontDoc = pDoc;
    m_nFont = nFont;
    // The extent depends on font and angle, so the old rectangle no longer fits.
    MeasureText(FALSE);
}

CFont* CDrawText::TextFont(int nAngle, int nPercent) const {
    CGdiCache* pCache = GetAppGdiCache();
    return pCache != nullptr ? pCache->GetTextFont(m_pFontDoc, m_nFont, nAngle, nPercent) : nullptr;
}

void CDrawText::SetText(LPCSTR lpszText) {
    m_strText = lpszText;
}

BOOL CDrawText::TextDiffers(LPCSTR lpszText) const {
    // Wrapping overwrites spaces with lone returns, which must not count as an edit: a stored
    // "one\rtwo" equals "one two". A return with a line feed is a real break and is compared as it
    // stands.
    return SoftBreaksAsSpaces(std::string(m_strText)) != lpszText;
}

// ---- Measuring and layout ---------------------------------------------------------------

void CDrawText::MeasureText(BOOL bWrap) {
    // Resizes m_rect to the text while its start corner stays put. Extents are remembered relative
    // to that corner, so a text elsewhere can reuse them: start (100,50) with the result
    // (100,50)-(160,64) is kept as (0,0)-(60,14). A wrapped extent also depends on the old
    // rectangle's width, which the key lacks, so wrapping goes past the store in both directions.
    CGdiCache* pCache = GetAppGdiCache();
    LOGFONT font{};
    const BOOL bFont = pCache != nullptr && pCache->GetTextLogFont(m_pFontDoc, m_nFont, m_nAngle, 100, &font);
    NormalizeBounds(m_rect);
    const CPoint start = StartCorner(m_rect, m_nAngle);
    if (const CMeasuredText* pKnown = bWrap ? nullptr : FindMeasured(bFont, font)) {
        m_rect = pKnown->m_extent;
        m_rect.OffsetRect(start);
        m_bTrueType = pKnown->m_nTrueType;
    } else {
        CMeasureDC measure;
        CDC* pMeasure = measure.Get();
        const DWORD nFormat = m_nFormat;
        // Without this bit LayoutText would draw on the information context and leave the
        // rectangle as it was. The old format comes back below, whatever the bit was before.
        m_nFormat |= kTextMeasuring;
        CFont* pFont = bFont ? pCache->GetFont(&font) : nullptr;
        CSelectScope select(pMeasure, pFont);
        // The key is copied before the layout, which assigns m_strText anew.
        const CString text = m_strText;
        LayoutText(pMeasure, m_rect, m_nAngle, 100, TRUE, bWrap);
        m_nFormat = nFormat;
        // Kept only when measured in the font the key names, on a context with metrics.
        if (!bWrap && (pFont != nullptr) == bFont && pMeasure->GetSafeHdc() != nullptr) {
            // The entries form a ring: once it is full, the oldest measurement is overwritten.
            CMeasuredText& known = m_measured[m_nNextMeasured];
            m_nNextMeasured = (m_nNextMeasured + 1) % m_measured.size();
            known.m_bValid = TRUE;
            known.m_bFont = bFont;
            known.m_font = font;
            known.m_nAngle = m_nAngle;
            known.m_strText = text;
            known.m_extent = m_rect;
            known.m_extent.OffsetRect(-start.x, -start.y);
            known.m_nTrueType = m_bTrueType;
        }
    }
    // Entries are stored before the rounding below, so a found extent and a fresh one are rounded
    // in the same way.
    NormalizeBounds(m_rect);
    // Even sizes keep the centre on a whole unit.
    if (m_rect.Width() % 2 != 0)
        ++m_rect.right;
    if (m_rect.Height() % 2 != 0)
        ++m_rect.bottom;
}

// The angle is compared by itself because without a font the LOGFONT says nothing about it; in
// that case two entries match on angle and text alone.
const CDrawText::CMeasuredText* CDrawText::FindMeasured(BOOL bFont, const LOGFONT& font) const {
    for (const CMeasuredText& known : m_measured)
        if (known.m_bValid && known.m_nAngle == m_nAngle && known.m_bFont == bFont &&
            (!bFont || SameLogFont(known.m_font, font)) && known.m_strText == m_strText)
            return &known;
    return nullptr;
}

// Draws or measures, as kTextMeasuring says; bMeasureOnly merely picks the return value, the total
// height or 0. Measuring replaces rect by the extent found and rewrites m_strText with its breaks.
// It returns -1 when wrapping meets an overlong word with no space after it, and rect is then
// normalized but not resized. The unnamed percent is not used: the font selected in pDC sets the
// scale.
int CDrawText::LayoutText(CDC* pDC, CRect& rect, int nAngle, int, BOOL bMeasureOnly, BOOL bWrap) {
    NormalizeBounds(rect);
    int h = 0, d = 0;
    TEXTMETRIC tm{};
    if (pDC->GetTextMetrics(&tm)) {
        h = tm.tmHeight;
        d = tm.tmDescent;
        m_bTrueType = tm.tmPitchAndFamily & TMPF_TRUETYPE;
    } else {
        // A LOGFONT height may be negative, which asks for a character height, so its size is
        // taken. The descent stays 0 on this path.
        h = std::abs(GetLogFont().lfHeight);
    }
    const CPoint start = StartCorner(rect, nAngle);
    // The step leads from one line to the next, across the reading direction, and nWidth is the
    // room along it. With a line height of 20, lines at 900 move 20 to the right and may be as
    // long as the rectangle is high.
    CSize step;
    int nWidth = 0;
    switch (nAngle) {
    case 900:
        step = CSize(h, 0);
        nWidth = rect.Height();
        break;
    case 1800:
        step = CSize(0, -h);
        nWidth = rect.Width();
        break;
    case 2700:
        step = CSize(-h, 0);
        nWidth = rect.Height();
        break;
    default:
        step = CSize(0, h);
        nWidth = rect.Width();
        break;
    }
    // Text placed at a point has no room at all, and each character would overflow; a wide limit
    // takes its place.
    if (nWidth == 0)
        nWidth = 3200;

    std::string text(m_strText);
    if ((m_nFormat & kTextMeasuring) == 0) {
        // Drawing: each line at its place, line feeds skipped.
        std::string line;
        CPoint at = start;
        for (char c : text) {
            // An empty line still moves on by one step, and a return with its line feed counts as
            // one break because the line feed is dropped. What follows the last return is written
            // after the loop.
            if (c == '\r') {
                pDC->TextOut(at.x, at.y, line.data(), static_cast<int>(line.size()));
                line.clear();
                at += step;
            } else if (c != '\n') {
                line += c;
            }
        }
        if (!line.empty())
            pDC->TextOut(at.x, at.y, line.data(), static_cast<int>(line.size()));
        return 0;
    }

    // Undoes the breaks of an earlier wrap so that the text can flow into the new width. Without
    // wrapping, breaks already in the text are kept and counted as lines.
    if (bWrap)
        text = SoftBreaksAsSpaces(text);
    int nLines = 1;
    int nWidest = 0;
    int nLastWidth = 0;
    std::string line;
    BOOL bFailed = FALSE;
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '\r') {
            ++nLines;
            line.clear();
            ++i;
            continue;
        }
        if (c == '\n') {
            // The return before it has emptied the line, but nLastWidth still holds that line's
            // width; for wrapped text this is where a line ended by a real break is counted.
            nWidest = std::max(nWidest, nLastWidth);
            ++i;
            continue;
        }
        // Whole characters are added, so a multi-byte sequence is not measured in halves.
        const size_t n = CharSize(text, i);
        line.append(text, i, n);
        i += n;
        if (!bWrap) {
            // Unwrapped, a line counts with its full width: measured once, where it ends.
            if (i >= text.size() || text[i] == '\r' || text[i] == '\n') {
                nLastWidth = Extent(pDC, line);
                nWidest = std::max(nWidest, nLastWidth);
            }
            continue;
        }
        nLastWidth = Extent(pDC, line);
        if (nLastWidth <= nWidth)
            continue;
        // Too wide: break at the last space of the line (not its first character), else at the
        // next space after it.
        const size_t nSpace = line.rfind(' ');
        if (nSpace != std::string::npos && nSpace > 0) {
            // Turns the position in the line into one in the text. With "one two" read, i is 7 and
            // the space is at 3, so nAt is 7 - (7 - 3) = 3; the space becomes a return and reading
            // resumes at 4, so "two" is measured again on the next line.
            const size_t nAt = i - (line.size() - nSpace);
            line.resize(nSpace);
            text[nAt] = '\r';
            i = nAt + 1;
        } else {
            // The word alone is wider than the room, so the line runs on to the word's end. If
            // "abcdef gh" overflows at "abcd", i is 4 and the next space is at 6: the line becomes
            // "abcdef", that space becomes the break and reading resumes at 7.
            const size_t nNext = text.find(' ', i);
            if (nNext == std::string::npos) {
                bFailed = TRUE;
                break;
            }
            line.append(text, i, nNext - i);
            text[nNext] = '\r';
            i = nNext + 1;
        }
        ++nLines;
        nWidest = std::max(nWidest, Extent(pDC, line));
        line.clear();
    }
    // The breaks a failed pass made stay: the next pass turns them back into spaces.
    m_strText = text.c_str();
    if (bFailed)
        return -1;
    // One line is as wide as its last measurement, which took it whole and without the line
    // feeds it skipped (they are not drawn).
    if (nLines == 1)
        nWidest = nLastWidth;

    // The extent grows from the start corner along the text and across the lines, then loses the
    // last line's descent on the side away from the first line. Two lines of height 20 and descent
    // 4, 60 wide, starting at (100,100), give (100,100)-(160,136) upright and (100,40)-(136,100)
    // at 900.
    const int nHeight = nLines * h;
    CRect result;
    switch (nAngle) {
    case 900:
        // Upward text ends at a smaller y than it starts, so the rectangle is inverted until it is
        // normalized; the descent can be taken off the right side only after that.
        result.SetRect(start.x, start.y, start.x + nHeight, start.y - nWidest);
        NormalizeBounds(result);
        result.right -= d;
        break;
    case 1800:
        result.SetRect(start.x, start.y, start.x - nWidest, start.y - nHeight);
        NormalizeBounds(result);
        result.top += d;
        break;
    case 2700:
        result.SetRect(start.x, start.y, start.x - nHeight, start.y + nWidest);
        NormalizeBounds(result);
        result.left += d;
        break;
    default:
        result.SetRect(start.x, start.y, start.x + nWidest, start.y + nHeight);
        NormalizeBounds(result);
        result.bottom -= d;
        break;
    }
    rect = result;
    return bMeasureOnly ? nHeight : 0;
}

// Takes the whole string as a single line, breaks included, and reports the ascent as the height,
// so the result differs from the extent MeasureText gives. The cell height stands in if there are
// no metrics.
void CDrawText::GetTextSize(int* pHeight, int* pWidth) {
    CMeasureDC measure;
    CDC* pMeasure = measure.Get();
    CSelectScope font(pMeasure, TextFont(m_nAngle, 100));
    const CSize extent = pMeasure->GetTextExtent(m_strText, m_strText.GetLength());
    *pWidth = extent.cx;
    TEXTMETRIC tm{};
    *pHeight = pMeasure->GetTextMetrics(&tm) ? tm.tmAscent : extent.cy;
}

// ---- Drawing ----------------------------------------------------------------------------

int CDrawText::Draw(CDC* pDC, CGdiCache* pCache, int nZoom) {
    CSelectScope font(pDC, pCache->GetTextFont(m_pFontDoc, m_nFont, m_nAngle, nZoom));
    TEXTMETRIC tm{};
    // The line height the zoomed font has (the referenced height, zoomed, without metrics).
    const int nHeight =
        pDC->GetTextMetrics(&tm) ? tm.tmHeight : ScalePercent(std::abs(GetLogFont().lfHeight), nZoom);
    // The layout normalizes the rectangle it is given, so it gets a zoomed copy and m_rect keeps
    // its unzoomed units.
    CRect zoomed = m_rect;
    ScaleRectPercent(zoomed, nZoom);
    const int nColor = DrawColorIndex(pDC, *this);
    // A 20-unit line at 25 percent is 5 high and becomes a box.
    if (static_cast<unsigned>(nHeight) < 6) {
        // Too small to read: a box in the text's colour.
        if (CBrush* pBrush = pCache->GetBrush(nColor, 128, BS_SOLID, pDC->IsPrinting()))
            pDC->FillRect(&zoomed, pBrush);
        return 1;
    }
    const COLORREF oldColor = pDC->SetTextColor(pCache->GetColor(nColor));
    CBkModeScope bk(pDC, TRANSPARENT);
    // With the bit still set, LayoutText would measure with the zoomed font, rewrite the breaks
    // and put nothing on the screen.
    m_nFormat &= ~kTextMeasuring;
    LayoutText(pDC, zoomed, m_nAngle, nZoom, FALSE, TRUE);
    pDC->SetTextColor(oldColor);
    return 1;
}

int CDrawText::DrawXor(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pOffset) {
    if (m_strText.IsEmpty())
        return 1;
    // Drawing the same frame a second time in XOR mode erases it, so the pen, offset and zoom have
    // to match between the two calls.
    CRop2Scope rop(pDC, R2_XORPEN);
    CWhiteModeScope white(pCache);
    // Rectangle also fills its inside with the current brush; the null brush leaves just the
    // frame.
    CGdiObject* pOldBrush = pDC->SelectStockObject(NULL_BRUSH);
    {
        CSelectScope pen(pDC,
                         pCache->GetPen(m_nSelect != 0 ? kColorSelection : m_nColor, 0, PS_SOLID, FALSE));
        CRect frame = m_rect;
        if (pOffset != nullptr)
            frame.OffsetRect(*pOffset);
        ScaleRectPercent(frame, nZoom);
        pDC->Rectangle(&frame);
    }
    if (pOldBrush != nullptr)
        pDC->SelectObject(pOldBrush);
    return 1;
}

int CDrawText::DrawResizeFeedback(CDC* pDC, CGdiCache* pCache, int nZoom, int nHandle, CPoint delta,
                                  const CPoint* pSecondDelta, int nMode) {
    const CRect saved = m_rect;
    // Calls the base version by name: the text's own would wrap the text again and change its
    // breaks, while feedback needs the new rectangle for a moment and then restores the old one.
    CDrawObj::SetRectFromHandle(nHandle, delta, pSecondDelta, nMode, FALSE);
    DrawXor(pDC, pCache, nZoom, nullptr);
    m_rect = saved;
    return 1;
}

// Fills the glyph shapes as polygons instead of writing text. The outlines come from the screen
// context, the matrix turns them, and (x, y) is the pen position that moves on from glyph to
// glyph.
void CDrawText::DrawGlyphOutlines(CDC* pDC, int x, int y, LPCSTR lpszText, int nAngle, int nPercent) {
    CMeasureDC measure;
    CDC* pScreen = measure.Get();
    CGdiCache* pCache = GetAppGdiCache();
    if (pCache == nullptr)
        return;
    // The font is taken upright because the matrix does the turning; a turned font would be
    // rotated twice.
    CSelectScope font(pScreen, pCache->GetTextFont(m_pFontDoc, m_nFont, 0, nPercent));
    TEXTMETRIC tm{};
    pScreen->GetTextMetrics(&tm);
    CGdiObject* pOldPen = pDC->SelectStockObject(NULL_PEN);
    CSelectScope brush(pDC, pCache->GetBrush(m_nColor, 128, BS_SOLID, FALSE));
    auto fixed = [](int v) { return FIXED{0, static_cast<SHORT>(v)}; };
    MAT2 matrix{fixed(1), fixed(0), fixed(0), fixed(1)};
    switch (nAngle) {
    case 900:
        // Takes the direction (1,0) to (0,1), which is upward since outline coordinates have y
        // growing up.
        matrix = MAT2{fixed(0), fixed(1), fixed(-1), fixed(0)};
        break;
    case 1800:
        matrix = MAT2{fixed(-1), fixed(0), fixed(0), fixed(-1)};
        break;
    case 2700:
        matrix = MAT2{fixed(0), fixed(-1), fixed(1), fixed(0)};
        break;
    default:
        break;
    }
    // Rounds to the nearest whole number. The fraction is added to the value even below zero:
    // -1.25 is held as value -2 and fraction 0xC000, and gives -1.
    auto toInt = [](FIXED f) { return f.value + (f.fract >= 0x8000 ? 1 : 0); };
    const std::string text = lpszText != nullptr ? lpszText : "";
    // Outlines of any size: the buffers grow with the glyph.
    std::vector<BYTE> buffer;
    std::vector<POINT> points;
    std::vector<INT> counts;
    for (size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        const size_t n = WdDecodeUtf8(text.data() + i, text.size() - i, &cp);
        i += n;
        GLYPHMETRICS gm{};
        // With no buffer the call returns the size needed. A glyph that fails is skipped without
        // moving the pen, while one of size 0, such as a space, has no contour but still advances
        // below.
        const DWORD nSize =
            pScreen->GetGlyphOutline(static_cast<UINT>(cp), GGO_NATIVE, &gm, 0, nullptr, &matrix);
        if (nSize == GDI_ERROR)
            continue;
        buffer.assign(nSize, 0);
        if (nSize != 0 && pScreen->GetGlyphOutline(static_cast<UINT>(cp), GGO_NATIVE, &gm, nSize,
                                                   buffer.data(), &matrix) == GDI_ERROR)
            continue;
        points.clear();
        counts.clear();
        // The buffer is a chain of contours, each a header whose cb counts the header and the
        // curve records behind it. Structures are copied out since their place in the byte buffer
        // need not be aligned.
        for (size_t at = 0; at + sizeof(TTPOLYGONHEADER) <= buffer.size();) {
            TTPOLYGONHEADER header;
            std::memcpy(&header, buffer.data() + at, sizeof(header));
            // A cb smaller than the header could keep the loop from moving on, and a larger one
            // than the rest would read past the buffer.
            if (header.cb < sizeof(header) || at + header.cb > buffer.size())
                break;
            const size_t nFirst = points.size();
            points.push_back(POINT{toInt(header.pfxStart.x), -toInt(header.pfxStart.y)});
            // Each curve record is a 2-byte type, a 2-byte point count and the points. The type is
            // not looked at: spline control points become polygon corners like the others.
            for (size_t c = at + sizeof(header); c + 4 <= at + header.cb;) {
                WORD wType = 0, nCount = 0;
                std::memcpy(&wType, buffer.data() + c, 2);
                std::memcpy(&nCount, buffer.data() + c + 2, 2);
                c += 4;
                for (WORD k = 0; k < nCount && c + sizeof(POINTFX) <= at + header.cb;
                     ++k, c += sizeof(POINTFX)) {
                    POINTFX p;
                    std::memcpy(&p, buffer.data() + c, sizeof(p));
                    points.push_back(POINT{toInt(p.x), -toInt(p.y)});
                }
            }
            // Repeating the first point closes the contour, and the count includes it.
            points.push_back(points[nFirst]);
            counts.push_back(static_cast<INT>(points.size() - nFirst));
            at += header.cb;
        }
        if (!counts.empty()) {
            // Glyph points are relative to the baseline, so the origin goes down by the ascent
            // from y. All contours go into one call so that the fill mode can leave inner ones
            // open, as in an "o".
            const CPoint origin = pDC->OffsetViewportOrg(x, y + tm.tmAscent);
            pDC->PolyPolygon(points.data(), counts.data(), static_cast<int>(counts.size()));
            pDC->SetViewportOrg(origin);
        }
        x += gm.gmCellIncX;
        y += gm.gmCellIncY;
    }
    if (pOldPen != nullptr)
        pDC->SelectObject(pOldPen);
}

// ---- Transformations --------------------------------------------------------------------

int CDrawText::HitTestHandle(CPoint& point, int nZoom) {
    const int nHit = HitTestCorners(point, nZoom);
    return nHit == kHitInside ? kHitFigure : nHit;
}

// Scales font and rectangle separately and does not measure, so the breaks stay as they are. A
// height of -20 at 150 percent becomes -30. A font that belonged to a document is replaced by an
// entry of the application's cache, even at 100 percent.
int CDrawText::Scale(int nXPercent, int nYPercent, CPoint center) {
    LOGFONT logFont = GetLogFont();
    logFont.lfHeight = ScalePercent(logFont.lfHeight, nYPercent);
    logFont.lfWidth = ScalePercent(logFont.lfWidth, nXPercent);
    CGdiCache* pCache = GetAppGdiCache();
    if (pCache != nullptr && (m_pFontDoc != nullptr || nXPercent != 100 || nYPercent != 100)) {
        // GetLogFont put the angle in; the cache entry has to be upright, as m_nAngle still holds
        // the turn.
        logFont.lfEscapement = 0;
        m_nFont = pCache->AddFont(&logFont);
        m_pFontDoc = nullptr;
    }
    if (!IsRectZero(m_rect))
        ScaleRectAbout(m_rect, nXPercent, nYPercent, center);
    return 1;
}

int CDrawText::SetRectFromHandle(int nHandle, CPoint delta, const CPoint* pSecondDelta, int nMode,
                                 BOOL bWriteBack, const CLinkedObjList* pHandles) {
    // A text that cannot be wrapped into the new width goes back to the rectangle it had.
    const CRect saved = m_rect;
    CDrawObj::SetRectFromHandle(nHandle, delta, pSecondDelta, nMode, bWriteBack, pHandles);
    CMeasureDC measure;
    CDC* pMeasure = measure.Get();
    CSelectScope font(pMeasure, TextFont(m_nAngle, 100));
    // If the bit is already set, the result of the layout is not checked and the old rectangle is
    // not restored.
    if (m_nFormat & kTextMeasuring) {
        LayoutText(pMeasure, m_rect, m_nAngle, 100, FALSE, TRUE);
        return 1;
    }
    m_nFormat |= kTextMeasuring;
    int nResult = 1;
    if (LayoutText(pMeasure, m_rect, m_nAngle, 100, TRUE, TRUE) == -1) {
        m_rect = saved;
        // The failed pass has already rewritten the breaks, so the text is wrapped again for the
        // old width.
        LayoutText(pMeasure, m_rect, m_nAngle, 100, TRUE, TRUE);
        nResult = 0;
    }
    m_nFormat &= ~kTextMeasuring;
    return nResult;
}

// Takes degrees while m_nAngle is in tenths, and wraps at a full turn: 2700 turned by 180 is 4500
// % 3600 = 900. Angles other than quarter turns leave m_nAngle alone but still reach RotateRect.
int CDrawText::Rotate(int nAngle, CPoint center, BOOL bNormalize, int nReserved, BOOL) {
    int nAdded = 0;
    switch (nAngle) {
    case 90:
    case -270:
        nAdded = 900;
        break;
    case 180:
    case -180:
        nAdded = 1800;
        break;
    case 270:
    case -90:
        nAdded = 2700;
        break;
    default:
        break;
    }
    m_nAngle = (m_nAngle + nAdded) % 3600;
    const CPoint oldTopLeft = m_rect.TopLeft();
    RotateRect(m_rect, nAngle, center, bNormalize);
    MeasureText(FALSE);
    // Zero turns the text in place by moving its top left back: from (10,10) to (40,5) after the
    // turn, the move is (-30,5).
    if (nReserved == 0) {
        const CPoint newTopLeft = m_rect.TopLeft();
        MoveBy(CPoint(oldTopLeft.x - newTopLeft.x, oldTopLeft.y - newTopLeft.y), FALSE);
    }
    return 1;
}

int CDrawText::GetType() const {
    return kTypeText;
}

// ---- Archive and copies -----------------------------------------------------------------

void CDrawText::Serialize(CArchive& ar) {
    CDrawObj::Serialize(ar);
    if (ar.IsStoring()) {
        ar << m_strText;
        // The whole font with its angle is written, since a cache index and a document pointer
        // mean nothing in another run. Loading reads in the same order, and just the low 16 bits
        // of the format are kept.
        WriteFontToArchive(ar, GetLogFont());
        StoreWord(ar, static_cast<int>(m_nFormat & 0xFFFF));
        return;
    }
    ar >> m_strText;
    LOGFONT logFont{};
    ReadFontFromArchive(ar, logFont);
    // Texts stand at a quarter turn; anything else is damage.
    if (!IsQuarterAngle(logFont.lfEscapement))
        AfxThrowArchiveException(CArchiveException::badIndex);
    if (GetAppGdiCache() == nullptr)
        AfxThrowArchiveException(CArchiveException::genericException);
    SetLogFont(logFont);
    m_nFormat = static_cast<DWORD>(LoadWord(ar));
}

void CDrawText::CopyFrom(const CDrawObj* pSource) {
    CDrawObj::CopyFrom(pSource);
    // A source of another kind passes on its base part alone, and the text and font here stay.
    const auto* pText = dynamic_cast<const CDrawText*>(pSource);
    if (pText == nullptr)
        return;
    SetText(pText->m_strText);
    m_nAngle = pText->m_nAngle;
    m_pFontDoc = pText->m_pFontDoc;
    m_nFont = pText->m_nFont;
    MeasureText(FALSE);
    m_nFormat = pText->m_nFormat;
}

// ---- CDrawTextBlock ---------------------------------------------------------------------

CDrawTextBlock::CDrawTextBlock(LPCSTR lpszText, CPoint corner, CPoint opposite, const LOGFONT& logFont,
                               int nColor, DWORD nFormat)
    : CDrawText(lpszText, corner, opposite, logFont, nColor, nFormat) {
    // The base constructor stored the text with its backslashes; this replaces it by the shown
    // form and measures that.
    SetText(lpszText);
}

// An upright text keeps its top-left corner through every measurement, so the one SetText makes
// of the shown text is the last word; a turned one starts from another corner, which the even
// sizes of each measurement move, and is measured as often as it always was.
CDrawTextBlock::CDrawTextBlock(LPCSTR lpszText, CPoint point, const LOGFONT& logFont, int nColor,
                               DWORD nFormat)
    : CDrawText(lpszText, point, logFont, nColor, nFormat, logFont.lfEscapement != 0) {
    SetText(lpszText);
    if (m_nAngle != 0)
        MeasureText(FALSE);
}

CDrawTextBlock::CDrawTextBlock(LPCSTR lpszText, CPoint corner, CPoint opposite, CModelDocument* pDoc,
                               int nFont, int nColor, DWORD nFormat)
    : CDrawText(lpszText, corner, opposite, pDoc, nFont, nColor, nFormat) {
    SetText(lpszText);
}

// A font reference stands upright.
CDrawTextBlock::CDrawTextBlock(LPCSTR lpszText, CPoint point, CModelDocument* pDoc, int nFont, int nColor,
                               DWORD nFormat)
    : CDrawText(lpszText, point, pDoc, nFont, nColor, nFormat, FALSE) {
    SetText(lpszText);
}

CDrawTextBlock::~CDrawTextBlock() = default;

// Keeps the source and shows it without backslashes: 'A\B' is shown as AB with a line along the A.
// Measuring comes before the new, empty group because the group takes its corners from the
// measured rectangle.
void CDrawTextBlock::SetText(LPCSTR lpszText) {
    m_pOverbars.reset();
    m_strSource = lpszText;
    std::string shown(lpszText != nullptr ? lpszText : "");
    // Works byte by byte, as no byte of a multi-byte UTF-8 character equals a backslash.
    std::erase(shown, '\\');
    m_strText = shown.c_str();
    m_bNeedsLayout = TRUE;
    MeasureText(FALSE);
    NormalizeBounds(m_rect);
    m_pOverbars = std::make_unique<CDrawGroup>(m_rect.TopLeft(), m_rect.BottomRight());
}

// Widths are taken in the zoomed font and scaled back, because the group zooms its lines when
// drawn: 30 at 150 percent is stored as 20. The group must have no lines yet, which SetText
// ensures with a new group and Rotate by deleting the children. The source must not be empty.
void CDrawTextBlock::LayoutOverbars(CDC* pDC, int nPercent) {
    const int nPercentSafe = std::max(nPercent, 1);
    CSelectScope font(pDC, TextFont(m_nAngle, nPercent));
    const std::string source(m_strSource);
    auto width = [&](size_t at, size_t n) {
        return static_cast<int>(int64_t{pDC->GetTextExtent(source.data() + at, static_cast<int>(n)).cx} *
                                100 / nPercentSafe);
    };
    const BOOL bVertical = m_nAngle == 900 || m_nAngle == 2700;
    size_t i = CharSize(source, 0);
    int w = width(0, i);
    int p = bVertical ? m_rect.right : m_rect.left;
    int q = m_rect.top;
    while (i < source.size()) {
        const size_t n = CharSize(source, i);
        // p, q and w describe the last character read, so a backslash marks the one before it. In
        // 'A\B' the line spans A, and reading B then moves on by A's width.
        if (source[i] == '\\') {
            auto* pLine = bVertical ? new CDrawLine(CPoint(p, q), CPoint(p, q + w), m_nColor, 0, PS_SOLID)
                                    : new CDrawLine(CPoint(p, q), CPoint(p + w, q), m_nColor, 0, PS_SOLID);
            m_pOverbars->AddChild(pLine);
        } else {
            if (bVertical)
                q += w;
            else
                p += w;
            w = width(i, n);
        }
        i += n;
    }
    // From here on the lines are moved and scaled along with the block instead of being laid out
    // again.
    m_bNeedsLayout = FALSE;
}

int CDrawTextBlock::Draw(CDC* pDC, CGdiCache* pCache, int nZoom) {
    CDrawText::Draw(pDC, pCache, nZoom);
    // A leading backslash has no character before it to mark, so such a text is drawn without
    // lines and returns 0.
    if (m_strText.IsEmpty() || m_strSource.IsEmpty() || m_strSource[0] == '\\')
        return 0;
    if (m_bNeedsLayout && m_pOverbars != nullptr)
        LayoutOverbars(pDC, nZoom);
    if (m_pOverbars != nullptr)
        m_pOverbars->Draw(pDC, pCache, nZoom);
    return 1;
}

CDrawObj* CDrawTextBlock::CloneOffset(CPoint offset, int) {
    auto* pClone = new CDrawTextBlock;
    // Copies the base part alone and then field by field, because CDrawText::CopyFrom would
    // measure the text again. The caller receives the new object.
    pClone->CDrawObj::CopyFrom(this);
    pClone->m_strText = m_strText;
    pClone->m_nAngle = m_nAngle;
    pClone->m_pFontDoc = m_pFontDoc;
    pClone->m_nFont = m_nFont;
    pClone->m_nFormat = m_nFormat;
    pClone->m_bTrueType = m_bTrueType;
    pClone->m_strSource = m_strSource;
    pClone->m_bNeedsLayout = m_bNeedsLayout;
    pClone->m_rect.OffsetRect(offset);
    // The group's copy takes its lines where they are; one move then carries the lines and the
    // group's rectangle together.
    if (m_pOverbars != nullptr)
        pClone->m_pOverbars.reset(static_cast<CDrawGroup*>(m_pOverbars->CloneOffset(CPoint(0, 0), 0)));
    if (pClone->m_pOverbars != nullptr)
        pClone->m_pOverbars->MoveBy(offset, FALSE);
    return pClone;
}

int CDrawTextBlock::Rotate(int nAngle, CPoint center, BOOL bNormalize, int nReserved, BOOL bWriteBack) {
    m_bNeedsLayout = TRUE;
    // The lines fit the old direction, so they are dropped and the next Draw lays them out along
    // the turned text.
    if (m_pOverbars != nullptr)
        m_pOverbars->DeleteChildren(nullptr);
    return CDrawText::Rotate(nAngle, center, bNormalize, nReserved, bWriteBack);
}

int CDrawTextBlock::MoveBy(CPoint offset, BOOL bWriteBack) {
    // An all-zero rectangle counts as not set and stays so; the lines move in either case.
    if (!IsRectZero(m_rect))
        m_rect.OffsetRect(offset);
    if (m_pOverbars != nullptr)
        m_pOverbars->MoveBy(offset, bWriteBack);
    return 1;
}

// Unlike CDrawText::Scale this leaves the font as it is and scales the rectangle and the lines.
int CDrawTextBlock::Scale(int nXPercent, int nYPercent, CPoint center) {
    if (!IsRectZero(m_rect))
        ScaleRectAbout(m_rect, nXPercent, nYPercent, center);
    if (m_pOverbars != nullptr)
        m_pOverbars->Scale(nXPercent, nYPercent, center);
    return 1;
}

void CDrawTextBlock::Serialize(CArchive& ar) {
    CDrawText::Serialize(ar);
    if (ar.IsStoring()) {
        // The base part stores the shown text, from which the places of the backslashes cannot be
        // recovered, so the source goes in as well.
        ar << m_strSource;
        ar.WriteObject(m_pOverbars.get());
        return;
    }
    ar >> m_strSource;
    m_pOverbars.reset(static_cast<CDrawGroup*>(ReadOwnedObject(ar, RUNTIME_CLASS(CDrawGroup))));
}

int CDrawTextBlock::GetType() const {
    return kTypeTextBlock;
}
