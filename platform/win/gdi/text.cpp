// Fonts through fontconfig and Cairo's FreeType backend, metrics as GDI answers them, and the
// text calls.
#include "platform/win/gdi/device_driver.h"

#include <cairo-ft.h>
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <tuple>

namespace wd::gdi {
namespace {

// The fields that decide the realized font, as bytes: every text measured looks its font up by
// this key, so it is built without formatting.
std::string FontKey(const LOGFONTA& lf) {
    // The underline and strikeout flags belong in the key because Realize stores them in the font
    // it returns.
    const int32_t fields[8] = {static_cast<int32_t>(lf.lfHeight),
                               static_cast<int32_t>(lf.lfWidth),
                               static_cast<int32_t>(lf.lfEscapement),
                               static_cast<int32_t>(lf.lfWeight),
                               lf.lfItalic,
                               lf.lfUnderline,
                               lf.lfStrikeOut,
                               lf.lfPitchAndFamily};
    // The fields always fill the first 32 bytes, so the face name can follow without a separator.
    // strnlen stops at 32 for a name that fills its array with no terminator.
    std::string key(reinterpret_cast<const char*>(fields), sizeof fields);
    key.append(lf.lfFaceName, strnlen(lf.lfFaceName, 32));
    return key;
}

const char* FallbackFamily(const LOGFONTA& lf) {
    // The low two bits hold the pitch and the high four the family. Fixed pitch is tested first,
    // so a fixed-pitch roman request gets the monospaced face.
    int family = lf.lfPitchAndFamily & 0xF0;
    if ((lf.lfPitchAndFamily & 3) == FIXED_PITCH || family == FF_MODERN)
        return "DejaVu Sans Mono";
    if (family == FF_ROMAN)
        return "DejaVu Serif";
    return "DejaVu Sans";
}

// The size goes into the font matrix and the other matrix stays identity, so extents come back in
// pixels. Metric hinting rounds them to whole pixels. The caller owns the result and must destroy
// it.
cairo_scaled_font_t* MakeScaled(cairo_font_face_t* face, double emX, double emY) {
    cairo_matrix_t matrix, identity;
    cairo_matrix_init_scale(&matrix, emX, emY);
    cairo_matrix_init_identity(&identity);
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_NONE);
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_ON);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_FULL);
    cairo_scaled_font_t* scaled = cairo_scaled_font_create(face, &matrix, &identity, options);
    cairo_font_options_destroy(options);
    return scaled;
}

int Advance(cairo_scaled_font_t* scaled, const char* text) {
    cairo_text_extents_t extents;
    cairo_scaled_font_text_extents(scaled, text, &extents);
    // The advance is used, not the ink width, so spaces and side bearings count.
    return static_cast<int>(std::lround(extents.x_advance));
}

std::unique_ptr<RealFont> Realize(const LOGFONTA& lf) {
    auto font = std::make_unique<RealFont>();
    FcPattern* pattern = FcPatternCreate();
    if (lf.lfFaceName[0] != '\0')
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(lf.lfFaceName));
    // A face fontconfig does not know falls back to the family the logical font asks for.
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(FallbackFamily(lf)));
    // A weight of 0 leaves the choice open and is taken as FW_NORMAL; the clamp keeps other values
    // within the OpenType scale that fontconfig converts from.
    int weight = lf.lfWeight == 0 ? FW_NORMAL : static_cast<int>(lf.lfWeight);
    FcPatternAddInteger(pattern, FC_WEIGHT, FcWeightFromOpenType(std::clamp(weight, 1, 1000)));
    FcPatternAddInteger(pattern, FC_SLANT, lf.lfItalic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // Fontconfig requires both substitutions before FcFontMatch, or the match works on an
    // incomplete pattern.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    // Without any match a toy face stands in, so the measuring below has a face in either case.
    cairo_font_face_t* face =
        match != nullptr
            ? cairo_ft_font_face_create_for_pattern(match)
            : cairo_toy_font_face_create("sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    FcChar8* family = nullptr;
    int spacing = FC_PROPORTIONAL;
    if (match != nullptr) {
        // The string belongs to match, so it is copied here, before match is destroyed further
        // down.
        if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch)
            std::strncpy(font->face, reinterpret_cast<const char*>(family), LF_FACESIZE - 1);
        FcPatternGetInteger(match, FC_SPACING, 0, &spacing);
    }
    // Positive heights are cell heights (ascent + descent), negative ones character heights.
    cairo_scaled_font_t* unit = MakeScaled(face, 100, 100);
    cairo_font_extents_t unitExtents;
    cairo_scaled_font_extents(unit, &unitExtents);
    double cellPerEm = (unitExtents.ascent + unitExtents.descent) / 100.0;
    double em = lf.lfHeight < 0 ? -static_cast<double>(lf.lfHeight)
                                : (lf.lfHeight == 0 ? 16.0 : static_cast<double>(lf.lfHeight)) / cellPerEm;
    em = std::clamp(em, 1.0, 4000.0);
    double emX = em;
    // A requested width stretches the font along x alone. If "x" advances 60 in the trial font and
    // em is 20, its natural width is 12, so a width of 6 halves emX to 10.
    if (lf.lfWidth != 0) {
        double average = Advance(unit, "x") * em / 100.0;
        if (average > 0)
            emX = em * std::abs(static_cast<double>(lf.lfWidth)) / average;
    }
    cairo_scaled_font_destroy(unit);
    font->scaled = MakeScaled(face, emX, em);
    // Scaled fonts hold their own reference to the face, so this one can go.
    cairo_font_face_destroy(face);
    if (match != nullptr)
        FcPatternDestroy(match);

    cairo_font_extents_t extents;
    cairo_scaled_font_extents(font->scaled, &extents);
    // A positive height asks for exactly that cell; the ascent takes its share of it.
    font->ascent = static_cast<int>(std::lround(extents.ascent));
    font->descent = static_cast<int>(std::lround(extents.descent));
    // Rounding ascent and descent separately could miss the requested cell by a pixel, so descent
    // is the remainder. A height of 20 with extents 19 and 5 gives an ascent of 16 (15.83 rounded)
    // and a descent of 4.
    if (lf.lfHeight > 0 && extents.ascent + extents.descent > 0) {
        font->ascent =
            static_cast<int>(std::lround(lf.lfHeight * extents.ascent / (extents.ascent + extents.descent)));
        font->descent = static_cast<int>(lf.lfHeight) - font->ascent;
    }
    font->height = font->ascent + font->descent;
    // The part of the cell beyond the em, never below zero: a cell of 38 pixels with an em of 32
    // leaves 6.
    font->internalLeading = std::max(0, font->height - static_cast<int>(std::lround(em)));
    font->externalLeading =
        std::max(0, static_cast<int>(std::lround(extents.height - extents.ascent - extents.descent)));
    font->aveCharWidth = Advance(font->scaled, "x");
    // The widest advance is sought among the printable ASCII codes 32 to 126; other characters may
    // be wider.
    for (char c = 32; c < 127; ++c) {
        char s[2] = {c, 0};
        font->maxCharWidth = std::max(font->maxCharWidth, Advance(font->scaled, s));
    }
    font->weight = weight;
    font->italic = lf.lfItalic != 0;
    font->underline = lf.lfUnderline != 0;
    font->strikeOut = lf.lfStrikeOut != 0;
    font->fixedPitch = spacing == FC_MONO;
    font->family = static_cast<BYTE>(lf.lfPitchAndFamily & 0xF0);
    // A request that names no family reports one that fits the pitch of the font really found.
    if (font->family == 0)
        font->family = font->fixedPitch ? FF_MODERN : FF_SWISS;
    // The request counts in tenths of a degree: 900 becomes 90.0.
    font->escapement = lf.lfEscapement / 10.0;
    return font;
}

// Entries are added under the mutex and never erased, which is what lets RealizeFont hand out
// plain references and keep bare pointers per thread.
struct FontCache {
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<RealFont>> fonts;
};

FontCache& Fonts() {
    // Allocated once and never deleted, so no destructor takes the fonts away while the process is
    // shutting down.
    static FontCache* cache = new FontCache;
    return *cache;
}

} // namespace

const RealFont& RealizeFont(const LOGFONTA& lf) {
    // Realized fonts live as long as the process: each thread keeps its last few by their request.
    struct Recent {
        LOGFONTA request;
        const RealFont* font = nullptr;
    };
    thread_local Recent t_recent[4];
    thread_local unsigned t_next = 0;
    // Needs no lock, as the array belongs to the thread. memcmp also sees bytes behind the end of
    // the face name; a difference there just misses here, and the key lookup below still finds the
    // same font.
    for (const Recent& recent : t_recent)
        if (recent.font != nullptr && std::memcmp(&recent.request, &lf, sizeof lf) == 0)
            return *recent.font;
    FontCache& cache = Fonts();
    std::string key = FontKey(lf);
    // The lock is held through Realize, so two threads that ask for the same new font do not build
    // it twice.
    std::lock_guard lock(cache.mutex);
    auto it = cache.fonts.find(key);
    if (it == cache.fonts.end())
        it = cache.fonts.emplace(key, Realize(lf)).first;
    // The four slots are refilled in turn: with t_next at 5, slot 1 is replaced.
    t_recent[t_next++ % 4] = Recent{lf, it->second.get()};
    return *it->second;
}

// Turns the selected logical font into a request in device pixels. With no font object the request
// is all zero, which Realize treats as a default height and an open face.
LOGFONTA DC::DeviceFont() const {
    FontObject* object = FindFont(m_state.font);
    LOGFONTA lf = object ? object->m_font : LOGFONTA{};
    if (lf.lfHeight != 0) {
        // The absolute value of INT_MIN does not fit an int, so the height is first raised to
        // -INT_MAX.
        int h = HeightToDevice(std::abs(std::max(static_cast<int>(lf.lfHeight), -INT_MAX)));
        // The sign is put back because it chooses between cell height and character height. The
        // size stays at least 1, since a height that rounded to 0 would turn into the default
        // size.
        lf.lfHeight = lf.lfHeight < 0 ? -std::max(1, h) : std::max(1, h);
    }
    if (lf.lfWidth != 0)
        lf.lfWidth = std::max(1, WidthToDevice(lf.lfWidth));
    return lf;
}

// The request is rebuilt on each call, so a newly selected font or a changed mapping takes effect
// without any notice to a cache.
const RealFont& DC::Font() const {
    return RealizeFont(DeviceFont());
}

} // namespace wd::gdi

using namespace wd::gdi;

namespace {

// Device lengths back to logical ones.
int LogicalX(const DC& dc, int v) {
    // A window extent of 1000 over a viewport extent of 500 turns 12 pixels into 24 units. fabs
    // removes the sign that a flipped axis brings in, as a length has no direction.
    return static_cast<int>(
        std::lround(std::fabs(static_cast<double>(v) * dc.m_state.windowExt.cx / dc.m_state.viewportExt.cx)));
}
int LogicalY(const DC& dc, int v) {
    return static_cast<int>(
        std::lround(std::fabs(static_cast<double>(v) * dc.m_state.windowExt.cy / dc.m_state.viewportExt.cy)));
}

// A negative count means the text ends at its terminator; null text counts as empty whatever the
// count says.
int Length(LPCSTR text, int count) {
    if (text == nullptr)
        return 0;
    return count < 0 ? static_cast<int>(std::strlen(text)) : count;
}

int TextWidth(DC& dc, const char* text, int count) {
    GlyphRun run;
    // The run is laid out in device pixels, with the extra spacing converted to match, and just
    // the total is converted back. Widths of pieces measured one by one can therefore differ by
    // rounding from the width of the whole.
    LayoutRun(dc.Font(), text, count, dc.WidthToDevice(dc.m_state.charExtra), nullptr, run);
    return LogicalX(dc, run.width);
}

} // namespace

BOOL ExtTextOutA(HDC handle, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                 const INT* dx) {
    DC* dc = FindDC(handle);
    // Null text is accepted as long as count is 0. The upper limit is 16777216 bytes.
    if (dc == nullptr || (text == nullptr && count > 0) || count > (1u << 24))
        return FALSE;
    return dc->Driver().ExtTextOut(*dc, x, y, options, rect, text, count, dx);
}

BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int count) {
    if (count < 0)
        return FALSE;
    return ExtTextOutA(dc, x, y, 0, nullptr, text, static_cast<UINT>(count), nullptr);
}

BOOL GetTextExtentPoint32A(HDC handle, LPCSTR text, int count, LPSIZE size) {
    DC* dc = FindDC(handle);
    // A count of 0 is valid and still reports the line height.
    if (dc == nullptr || size == nullptr || count < 0 || (text == nullptr && count > 0))
        return FALSE;
    *size = SIZE{TextWidth(*dc, text, count), LogicalY(*dc, dc->Font().height)};
    return TRUE;
}

namespace {

void FillMetrics(DC* dc, LPTEXTMETRICA tm) {
    const RealFont& f = dc->Font();
    *tm = TEXTMETRICA{};
    tm->tmHeight = LogicalY(*dc, f.height);
    tm->tmAscent = LogicalY(*dc, f.ascent);
    // Taken as the difference so that ascent and descent add up to the height after rounding. At
    // half scale, 16 pixels with ascent 11 give 8 and 6, so descent is 2, where rounding 5 / 2 by
    // itself would give 3.
    tm->tmDescent = tm->tmHeight - tm->tmAscent;
    tm->tmInternalLeading = LogicalY(*dc, f.internalLeading);
    tm->tmExternalLeading = LogicalY(*dc, f.externalLeading);
    tm->tmAveCharWidth = LogicalX(*dc, f.aveCharWidth);
    tm->tmMaxCharWidth = LogicalX(*dc, f.maxCharWidth);
    tm->tmWeight = f.weight;
    tm->tmDigitizedAspectX = dc->m_device.dpiX;
    tm->tmDigitizedAspectY = dc->m_device.dpiY;
    tm->tmFirstChar = 32;
    tm->tmLastChar = 255;
    tm->tmDefaultChar = 31;
    tm->tmBreakChar = 32;
    tm->tmItalic = f.italic;
    tm->tmUnderlined = f.underline;
    tm->tmStruckOut = f.strikeOut;
    // TMPF_FIXED_PITCH works in reverse in GDI: the bit is set for fonts of variable pitch.
    tm->tmPitchAndFamily =
        static_cast<BYTE>(f.family | TMPF_TRUETYPE | TMPF_VECTOR | (f.fixedPitch ? 0 : TMPF_FIXED_PITCH));
    tm->tmCharSet = ANSI_CHARSET;
}

} // namespace

// A metafile DC has no font metrics to give, as in GDI; its text calls are still recorded.
BOOL GetTextExtentPointA(HDC dc, LPCSTR text, int count, LPSIZE size) {
    return GetTextExtentPoint32A(dc, text, count, size);
}

BOOL GetTextMetricsA(HDC handle, LPTEXTMETRICA tm) {
    DC* dc = FindDC(handle);
    // Metafile contexts are turned away here and not in FillMetrics, because DrawTextA needs the
    // numbers for them too.
    if (dc == nullptr || tm == nullptr || dc->m_kind == DcKind::Metafile)
        return FALSE;
    FillMetrics(dc, tm);
    return TRUE;
}

namespace {

// The UTF-8 form of a character code (codes below 256 are Latin-1).
std::string Utf8(UINT code) {
    std::string s;
    if (code < 0x80) {
        s += static_cast<char>(code);
    } else if (code < 0x800) {
        // Two bytes: 0xE9 becomes 0xC3 0xA9.
        s += static_cast<char>(0xC0 | (code >> 6));
        s += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        // Three bytes: 0x20AC becomes 0xE2 0x82 0xAC.
        s += static_cast<char>(0xE0 | ((code >> 12) & 0x0F));
        s += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (code & 0x3F));
    }
    return s;
}

} // namespace

BOOL GetCharWidthA(HDC handle, UINT first, UINT last, LPINT widths) {
    DC* dc = FindDC(handle);
    // Both ends are included, so widths must have room for last - first + 1 values, at most 65536.
    if (dc == nullptr || widths == nullptr || last < first || last - first > 0xFFFF)
        return FALSE;
    for (UINT c = first; c <= last; ++c) {
        std::string s = Utf8(c);
        widths[c - first] = TextWidth(*dc, s.data(), static_cast<int>(s.size()));
    }
    return TRUE;
}

int GetTextFaceA(HDC handle, int count, LPSTR face) {
    DC* dc = FindDC(handle);
    if (dc == nullptr)
        return 0;
    FontObject* object = FindFont(dc->m_state.font);
    // The name that was asked for is reported even if another face was matched; the realized face
    // answers just for a font without a name.
    std::string name = object && object->m_font.lfFaceName[0] ? object->m_font.lfFaceName : dc->Font().face;
    if (face == nullptr)
        return static_cast<int>(name.size()) + 1;
    if (count <= 0)
        return 0;
    // The copied length leaves out the terminator, while the answer for a null buffer includes it.
    // For "Arial", a null buffer gives 6, and a count of 4 stores "Ari" and gives 3.
    int n = std::min<int>(count - 1, static_cast<int>(name.size()));
    std::memcpy(face, name.data(), n);
    face[n] = '\0';
    return n;
}

// ---- Tabs and formatted text ----------------------------------------------------------------

namespace {

// The next tab stop after x (relative to origin), GDI's way: no stops means every eight average
// characters, one stop means every that many units.
int NextTab(DC& dc, int x, int origin, int tabCount, const INT* tabs) {
    int rel = x - origin;
    if (tabCount <= 0 || tabs == nullptr || (tabCount == 1 && tabs[0] <= 0)) {
        // At least 1, because step is a divisor below.
        int step = std::max(1, 8 * LogicalX(dc, dc.Font().aveCharWidth));
        // The result lies beyond x even when x is already on a stop: with a step of 40, an offset
        // of 39 goes to 40 and an offset of 40 goes to 80.
        return origin + (rel / step + 1) * step;
    }
    if (tabCount == 1)
        return origin + (rel / tabs[0] + 1) * tabs[0];
    // Stops are compared by magnitude, and the first one beyond rel wins. With stops 30 and 60, an
    // offset of 30 goes to 60; past the last stop a tab is as wide as one space.
    for (int i = 0; i < tabCount; ++i)
        if (std::abs(tabs[i]) > rel)
            return origin + std::abs(tabs[i]);
    return x + TextWidth(dc, " ", 1);
}

// Drawing and measuring share this loop, so text lands exactly where it was measured. The answer
// packs the width into the low word and the line height into the high word.
LONG Tabbed(HDC handle, int x, int y, LPCSTR text, int count, int tabCount, const INT* tabs, int origin,
            bool draw) {
    DC* dc = FindDC(handle);
    if (dc == nullptr)
        return 0;
    count = Length(text, count);
    int pen = x;
    int start = 0;
    // Runs one step past the text so that its end closes the last piece just as a tab would; the
    // check on i below keeps that step from adding a tab.
    for (int i = 0; i <= count; ++i) {
        if (i < count && text[i] != '\t')
            continue;
        if (i > start) {
            if (draw)
                TextOutA(handle, pen, y, text + start, i - start);
            pen += TextWidth(*dc, text + start, i - start);
        }
        if (i < count)
            pen = NextTab(*dc, pen, origin, tabCount, tabs);
        start = i + 1;
    }
    return MAKELONG(static_cast<unsigned>(pen - x), static_cast<unsigned>(LogicalY(*dc, dc->Font().height)));
}

// One output line. The offset counts bytes of text after the ampersands are removed, so any later
// cut of the text has to adjust it.
struct DrawLine {
    std::string text;
    int underline = -1; // byte offset of the mnemonic character
};

} // namespace

LONG TabbedTextOutA(HDC dc, int x, int y, LPCSTR text, int count, int tabCount, const INT* tabStops,
                    int tabOrigin) {
    return Tabbed(dc, x, y, text, count, tabCount, tabStops, tabOrigin, true);
}

DWORD GetTabbedTextExtentA(HDC dc, LPCSTR text, int count, int tabCount, const INT* tabStops) {
    return static_cast<DWORD>(Tabbed(dc, 0, 0, text, count, tabCount, tabStops, 0, false));
}

int DrawTextA(HDC handle, LPCSTR text, int count, LPRECT rect, UINT format) {
    DC* dc = FindDC(handle);
    if (dc == nullptr || rect == nullptr)
        return 0;
    count = Length(text, count);
    // Length has already made count 0 for null text, so nothing is read from the empty literal.
    std::string source(text == nullptr ? "" : text, count);
    TEXTMETRICA tm;
    FillMetrics(dc, &tm); // also on a metafile DC, whose text is recorded all the same
    int lineHeight = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
    int width = rect->right - rect->left;
    bool single = (format & DT_SINGLELINE) != 0;
    // Tab stops are measured from 0 here and from the line's own x when drawing, so both give the
    // same width.
    auto measure = [&](const std::string& s) {
        if (format & DT_EXPANDTABS)
            return static_cast<int>(LOWORD(static_cast<DWORD>(
                Tabbed(handle, 0, 0, s.data(), static_cast<int>(s.size()), 0, nullptr, 0, false))));
        return TextWidth(*dc, s.data(), static_cast<int>(s.size()));
    };

    // Hard lines, with the mnemonic prefix taken out.
    std::vector<DrawLine> lines(1);
    for (int i = 0; i < count; ++i) {
        char c = source[i];
        // A CR LF pair makes one break, and a lone CR or LF makes one as well. A break at the very
        // end adds an empty line that counts in the height. With DT_SINGLELINE both characters
        // stay in the text.
        if (!single && (c == '\r' || c == '\n')) {
            if (c == '\r' && i + 1 < count && source[i + 1] == '\n')
                ++i;
            lines.emplace_back();
            continue;
        }
        // "&File" becomes "File" with the mark at 0, and "&&" becomes one "&". The first mark in a
        // line is the one kept. Under DT_HIDEPREFIX the ampersand goes but no mark is set.
        if (c == '&' && !(format & DT_NOPREFIX)) {
            if (i + 1 < count && source[i + 1] == '&') {
                lines.back().text += '&';
                ++i;
            } else if (i + 1 < count && lines.back().underline < 0 && !(format & DT_HIDEPREFIX)) {
                lines.back().underline = static_cast<int>(lines.back().text.size());
            }
            continue;
        }
        lines.back().text += c;
    }
    // Word wrapping at spaces; a word wider than the rectangle stays whole.
    if ((format & DT_WORDBREAK) && !single) {
        std::vector<DrawLine> wrapped;
        for (const DrawLine& line : lines) {
            std::string rest = line.text;
            int underline = line.underline;
            while (true) {
                if (measure(rest) <= width || rest.find(' ') == std::string::npos) {
                    wrapped.push_back(DrawLine{rest, underline});
                    break;
                }
                // Looks for the last space whose left part still fits. If "one two" fits in "one
                // two three", cut goes from 3 to 7 and "three" is left for the next round.
                size_t cut = 0;
                for (size_t p = rest.find(' '); p != std::string::npos; p = rest.find(' ', p + 1)) {
                    if (measure(rest.substr(0, p)) > width)
                        break;
                    cut = p;
                }
                // Not even the first word fits, so the line breaks right after it and the word
                // sticks out.
                if (cut == 0)
                    cut = rest.find(' ');
                wrapped.push_back(
                    DrawLine{rest.substr(0, cut), underline < static_cast<int>(cut) ? underline : -1});
                // A mark behind the cut moves with the rest of the text, less the cut and one
                // space: in "ab cd" with a cut at 2, a mark at 3 becomes 0. A mark on the space
                // itself is dropped.
                underline = underline > static_cast<int>(cut) ? underline - static_cast<int>(cut) - 1 : -1;
                size_t next = rest.find_first_not_of(' ', cut);
                // Nothing but spaces is left, and they do not get a line of their own.
                if (next == std::string::npos)
                    break;
                rest = rest.substr(next);
            }
        }
        lines.swap(wrapped);
    }
    if (single && (format & (DT_END_ELLIPSIS | DT_PATH_ELLIPSIS | DT_WORD_ELLIPSIS)) &&
        measure(lines[0].text) > width) {
        std::string& s = lines[0].text;
        // The dots are part of the measurement, so the shortened text fits together with them. In
        // a very narrow rectangle all the text goes and the dots alone remain.
        while (!s.empty() && measure(s + "...") > width) {
            s.pop_back();
            while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80)
                s.pop_back();
        }
        s += "...";
    }
    int maxWidth = 0;
    for (const DrawLine& line : lines)
        maxWidth = std::max(maxWidth, measure(line.text));
    int total = lineHeight * static_cast<int>(lines.size());
    // Measuring ends here: nothing is drawn and no DC state has been changed yet.
    if (format & DT_CALCRECT) {
        // Only the right and bottom sides move, whatever the alignment.
        rect->right = rect->left + maxWidth;
        rect->bottom = rect->top + total;
        return total;
    }
    // Vertical placement applies to single lines. In a rect 100 high, a line of 20 is centred at
    // 40 from the top.
    int y = rect->top;
    if (single && (format & DT_VCENTER))
        y = rect->top + (rect->bottom - rect->top - lineHeight) / 2;
    else if (single && (format & DT_BOTTOM))
        y = rect->bottom - lineHeight;
    int top = y;
    // The positions below are top left corners, so the caller's alignment is set aside and must be
    // restored after the loop.
    UINT oldAlign = SetTextAlign(handle, TA_LEFT | TA_TOP);
    for (const DrawLine& line : lines) {
        int w = measure(line.text);
        // DT_CENTER wins if DT_RIGHT is set too. With a width of 100 and a line of 40, centring
        // starts 30 from the left and right alignment 60.
        int x = (format & DT_CENTER)  ? rect->left + (width - w) / 2
                : (format & DT_RIGHT) ? rect->right - w
                                      : rect->left;
        UINT options = (format & DT_NOCLIP) ? 0 : ETO_CLIPPED;
        if (format & DT_EXPANDTABS) {
            // Tabbed takes no clip rectangle, so the clip is narrowed around the call. SaveDC and
            // RestoreDC must stay paired, or the narrower clip would outlive this line.
            if (!(format & DT_NOCLIP)) {
                SaveDC(handle);
                IntersectClipRect(handle, rect->left, rect->top, rect->right, rect->bottom);
            }
            Tabbed(handle, x, y, line.text.data(), static_cast<int>(line.text.size()), 0, nullptr, x, true);
            if (!(format & DT_NOCLIP))
                RestoreDC(handle, -1);
        } else {
            ExtTextOutA(handle, x, y, options, rect, line.text.data(), static_cast<UINT>(line.text.size()),
                        nullptr);
        }
        // The mark can sit at the end of a line, as when an ampersand stands just before a line
        // break; there is no character to underline then.
        if (line.underline >= 0 && line.underline < static_cast<int>(line.text.size())) {
            int ux = x + TextWidth(*dc, line.text.data(), line.underline);
            int len = 1;
            // Takes in the UTF-8 continuation bytes, so that the bar spans the whole character and
            // not just its first byte.
            while (line.underline + len < static_cast<int>(line.text.size()) &&
                   (static_cast<unsigned char>(line.text[line.underline + len]) & 0xC0) == 0x80)
                ++len;
            int uw = TextWidth(*dc, line.text.data() + line.underline, len);
            HBRUSH ink = CreateSolidBrush(GetTextColor(handle));
            // One unit high, starting one unit below the baseline at y + tmAscent.
            RECT bar{ux, y + tm.tmAscent + 1, ux + uw, y + tm.tmAscent + 2};
            FillRect(handle, &bar, ink);
            DeleteObject(ink);
        }
        y += lineHeight;
    }
    SetTextAlign(handle, oldAlign);
    // The answer runs from the top of the rect to the bottom of the text: a line of 20 that starts
    // 40 down gives 60.
    if (single && (format & (DT_VCENTER | DT_BOTTOM)))
        return top - rect->top + lineHeight;
    return total;
}

// ---- Outlines and families ----------------------------------------------------------------

DWORD GetGlyphOutlineA(HDC handle, UINT ch, UINT format, GLYPHMETRICS* metrics, DWORD size, LPVOID buffer,
                       const MAT2* matrix) {
    DC* dc = FindDC(handle);
    if (dc == nullptr || metrics == nullptr || matrix == nullptr ||
        (format != GGO_METRICS && format != GGO_NATIVE))
        return GDI_ERROR;
    const RealFont& font = dc->Font();
    // The face stays locked until the unlock at the end. Failures in between therefore leave
    // answer at GDI_ERROR and do not return early.
    FT_Face face = cairo_ft_scaled_font_lock_face(font.scaled);
    if (face == nullptr)
        return GDI_ERROR;
    DWORD answer = GDI_ERROR;
    // The fraction always adds to the whole part, so -0.5 is stored as value -1 with fract 32768.
    auto fixed = [](const FIXED& f) { return f.value + f.fract / 65536.0; };
    double m11 = fixed(matrix->eM11), m12 = fixed(matrix->eM12), m21 = fixed(matrix->eM21),
           m22 = fixed(matrix->eM22);
    FT_UInt index = FT_Get_Char_Index(face, ch);
    // Index 0 means the font lacks the character. Glyphs without an outline are refused as well,
    // and the outline is loaded unhinted.
    if (index != 0 && FT_Load_Glyph(face, index, FT_LOAD_NO_BITMAP | FT_LOAD_NO_HINTING) == 0 &&
        face->glyph->format == FT_GLYPH_FORMAT_OUTLINE) {
        FT_Outline& outline = face->glyph->outline;
        // Outline points are 26.6 pixels, y up; the matrix works on rows (x, y).
        auto transform = [&](const FT_Vector& v, double& x, double& y) {
            double px = v.x / 64.0, py = v.y / 64.0;
            x = px * m11 + py * m21;
            y = px * m12 + py * m22;
        };
        // The box is taken over all points, control points included, so it can be larger than the
        // curve itself.
        double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
        for (int i = 0; i < outline.n_points; ++i) {
            double x, y;
            transform(outline.points[i], x, y);
            minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y),
            maxY = std::max(maxY, y);
        }
        // A blank glyph such as a space has no points; it gets a box at the origin, which the
        // lines below raise to 1 by 1.
        if (outline.n_points == 0)
            minX = maxX = minY = maxY = 0;
        double ax = face->glyph->advance.x / 64.0;
        // Rounded outwards to whole pixels: x from 0.3 to 7.2 covers 0 to 8, so the width is 8.
        metrics->gmBlackBoxX = static_cast<UINT>(std::max(1.0, std::ceil(maxX) - std::floor(minX)));
        metrics->gmBlackBoxY = static_cast<UINT>(std::max(1.0, std::ceil(maxY) - std::floor(minY)));
        metrics->gmptGlyphOrigin =
            POINT{static_cast<LONG>(std::floor(minX)), static_cast<LONG>(std::ceil(maxY))};
        // The advance is the vector (ax, 0), so just the first row of the matrix acts on it; a
        // rotation shows up in gmCellIncY.
        metrics->gmCellIncX = static_cast<SHORT>(std::lround(ax * m11));
        metrics->gmCellIncY = static_cast<SHORT>(std::lround(ax * m12));
        if (format == GGO_METRICS) {
            answer = 0;
        } else {
            // Polygon headers, each followed by runs of line points and of quadratic spline points.
            std::vector<uint8_t> out;
            auto fx = [&](double v) {
                // 16.16 fixed point: 1.25 becomes 81920, which splits into value 1 and fract
                // 16384.
                long f = std::lround(v * 65536.0);
                FIXED r;
                r.value = static_cast<SHORT>(f >> 16);
                r.fract = static_cast<WORD>(f & 0xFFFF);
                return r;
            };
            auto point = [&](const FT_Vector& v) {
                double x, y;
                transform(v, x, y);
                return POINTFX{fx(x), fx(y)};
            };
            auto put = [&](const void* p, size_t n) {
                const auto* b = static_cast<const uint8_t*>(p);
                out.insert(out.end(), b, b + n);
            };
            int first = 0;
            for (int c = 0; c < outline.n_contours; ++c) {
                int last = outline.contours[c];
                // Kept as an offset, because out may move its storage as it grows.
                size_t headerAt = out.size();
                TTPOLYGONHEADER header{0, TT_POLYGON_TYPE, point(outline.points[first])};
                put(&header, sizeof header);
                // The start is an on-curve point (FreeType's TrueType outlines start on one when
                // the font does; otherwise the first point is taken as is).
                int i = first + 1;
                // The index last + 1 stands for the first point again, which closes the contour.
                // For points on, off, off, on, the records are a spline of points 1, 2 and 3 and
                // then a line back to point 0.
                while (i <= last + 1) {
                    bool closing = i == last + 1;
                    int idx = closing ? first : i;
                    bool on = (FT_CURVE_TAG(outline.tags[idx]) == FT_CURVE_TAG_ON);
                    WORD type = on ? TT_PRIM_LINE : TT_PRIM_QSPLINE;
                    std::vector<POINTFX> pts;
                    if (on) {
                        while (i <= last + 1) {
                            int k = i == last + 1 ? first : i;
                            if (FT_CURVE_TAG(outline.tags[k]) != FT_CURVE_TAG_ON)
                                break;
                            pts.push_back(point(outline.points[k]));
                            ++i;
                        }
                    } else {
                        // A spline record gathers off-curve points up to and including the
                        // on-curve point that ends the curve.
                        while (i <= last + 1) {
                            int k = i == last + 1 ? first : i;
                            pts.push_back(point(outline.points[k]));
                            ++i;
                            if (FT_CURVE_TAG(outline.tags[k]) == FT_CURVE_TAG_ON)
                                break;
                        }
                    }
                    WORD n = static_cast<WORD>(pts.size());
                    put(&type, sizeof type);
                    put(&n, sizeof n);
                    put(pts.data(), pts.size() * sizeof(POINTFX));
                }
                // The header went out with a size of 0, since the length is known only now. It
                // covers the header and all the records of this contour, and memcpy avoids any
                // demand on alignment.
                DWORD cb = static_cast<DWORD>(out.size() - headerAt);
                std::memcpy(out.data() + headerAt, &cb, sizeof cb);
                // FreeType lists the last point of each contour, so the next contour starts one
                // further on.
                first = last + 1;
            }
            // Without a buffer the answer is the size needed; a buffer that is too small gets
            // nothing written.
            if (buffer == nullptr || size == 0)
                answer = static_cast<DWORD>(out.size());
            else if (size < out.size())
                answer = GDI_ERROR;
            else {
                std::memcpy(buffer, out.data(), out.size());
                answer = static_cast<DWORD>(out.size());
            }
        }
    }
    cairo_ft_scaled_font_unlock_face(font.scaled);
    return answer;
}

int EnumFontFamiliesA(HDC handle, LPCSTR family, FONTENUMPROCA proc, LPARAM lparam) {
    DC* dc = FindDC(handle);
    if (dc == nullptr || proc == nullptr)
        return 0;
    FcPattern* pattern = FcPatternCreate();
    if (family != nullptr)
        FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family));
    // Fontconfig returns just the properties listed here, so one that is read below has to be
    // named.
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_WEIGHT, FC_SLANT, FC_SPACING, nullptr);
    FcFontSet* set = FcFontList(nullptr, pattern, objects);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    struct Entry {
        std::string name;
        int weight;
        bool italic;
        bool mono;
        // Orders the callbacks by name, weight and slant, and drops repeats. The pitch takes no
        // part, so of two entries that differ in it alone the first one stays.
        bool operator<(const Entry& o) const {
            return std::tie(name, weight, italic) < std::tie(o.name, o.weight, o.italic);
        }
    };
    std::set<Entry> entries;
    std::set<std::string> families;
    for (int i = 0; set != nullptr && i < set->nfont; ++i) {
        FcChar8* name = nullptr;
        if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &name) != FcResultMatch)
            continue;
        int weight = FC_WEIGHT_REGULAR, slant = FC_SLANT_ROMAN, spacing = FC_PROPORTIONAL;
        FcPatternGetInteger(set->fonts[i], FC_WEIGHT, 0, &weight);
        FcPatternGetInteger(set->fonts[i], FC_SLANT, 0, &slant);
        FcPatternGetInteger(set->fonts[i], FC_SPACING, 0, &spacing);
        std::string n(reinterpret_cast<const char*>(name));
        // A name needs room for its terminator in lfFaceName; longer ones are skipped, since a cut
        // name would not find the font again.
        if (n.size() >= LF_FACESIZE)
            continue;
        // Without a family, one call per family; with one, one per style of it.
        if (family == nullptr && !families.insert(n).second)
            continue;
        entries.insert(Entry{n, FcWeightToOpenType(weight), slant != FC_SLANT_ROMAN, spacing == FC_MONO});
    }
    if (set != nullptr)
        FcFontSetDestroy(set);
    // Returned unchanged if no font is found; otherwise the answer is that of the last callback
    // made.
    int result = 1;
    for (const Entry& e : entries) {
        LOGFONTA lf{};
        lf.lfHeight = 16;
        lf.lfWeight = e.weight;
        lf.lfItalic = e.italic;
        lf.lfPitchAndFamily =
            static_cast<BYTE>(e.mono ? (FIXED_PITCH | FF_MODERN) : (VARIABLE_PITCH | FF_SWISS));
        lf.lfOutPrecision = OUT_TT_PRECIS;
        std::strncpy(lf.lfFaceName, e.name.c_str(), LF_FACESIZE - 1);
        HFONT font = CreateFontIndirectA(&lf);
        HGDIOBJ old = SelectObject(handle, font);
        TEXTMETRICA tm{};
        GetTextMetricsA(handle, &tm);
        // The old font goes back before the new one is deleted, and both happen before proc runs,
        // so the callback finds the DC as the caller left it.
        SelectObject(handle, old);
        DeleteObject(font);
        result = proc(&lf, &tm, TRUETYPE_FONTTYPE, lparam);
        if (result == 0)
            break;
    }
    return result;
}
