// Metafile DCs: the recording driver keeps every call with its logical arguments, and playback
// makes the same calls on another DC.
#include "platform/win/gdi/dc_data.h"

#include <cstring>

namespace wd::gdi {
namespace {

// Record numbers are the metafile format's function numbers.
enum : WORD {
    kSaveDC = 0x001E,
    kRestoreDC = 0x0127,
    kSelectObject = 0x012D,
    kMoveTo = 0x0214,
    kLineTo = 0x0213,
    kPolyline = 0x0325,
    kPolyPolygon = 0x0538,
    kRectangle = 0x041B,
    kRoundRect = 0x061C,
    kEllipse = 0x0418,
    kArc = 0x0817,
    kPie = 0x081A,
    kChord = 0x0830,
    kPatBlt = 0x061D,
    kStretchImage = 0x0F43,
    kSetPixel = 0x041F,
    kFloodFill = 0x0548,
    kExtTextOut = 0x0A32,
};

// One shape serves for every record; function decides which fields mean anything. The numbers of a
// call go in args in the order Play and DescribeRecord index them, so a change to a recorder's
// argument order has to be made in both of those too.
struct MetaRecord {
    WORD function = 0;
    std::vector<int> args;
    // Holds the vertices of Polyline and PolyPolygon. A PolyPolygon keeps its per-polygon counts
    // in args and all its vertices here, end to end.
    std::vector<POINT> points;
    std::string text;
    std::vector<INT> dx;
    // Either the source image of a StretchImage or the pattern of a selected brush, depending on
    // function.
    std::vector<uint32_t> pixels;
    // SelectObject: a stock object by handle, or a description to make the object from.
    HGDIOBJ stock = nullptr;
    // The object type of the selected object, such as OBJ_PEN. It tells which of pen, brush and
    // font below is filled in; the others keep their zeroed defaults.
    DWORD kind = 0;
    LOGPEN pen{};
    LOGBRUSH brush{};
    LOGFONTA font{};
    int patternWidth = 0, patternHeight = 0;
    bool patternMono = false;
};

// A finished or growing list of records in the order the calls were made. The OBJ_METAFILE type is
// what lets Find tell its handle from those of other objects.
class MetaFileObject : public GdiObject {
public:
    MetaFileObject() : GdiObject(OBJ_METAFILE) {}
    std::vector<MetaRecord> m_records;
};

// The drawing overrides append one record to m_metafile and put no pixels anywhere. Pointer
// arguments are copied into the record, because the caller's arrays need not outlive the call.
class RecordingDriver : public GdiDriver {
public:
    bool IsRecording() const override { return true; }

    BOOL LineTo(DC& dc, int x, int y) override {
        // Nothing is drawn, but the current position still has to follow the line's end so that
        // the DC's state agrees with the calls made on it.
        dc.m_state.current = POINT{x, y};
        return Add(kLineTo, {x, y});
    }
    BOOL Polyline(DC&, const POINT* points, int count) override {
        MetaRecord& r = Push(kPolyline, {});
        r.points.assign(points, points + count);
        return TRUE;
    }
    BOOL PolyPolygon(DC&, const POINT* points, const INT* counts, int polygons) override {
        MetaRecord& r = Push(kPolyPolygon, {});
        size_t total = 0;
        for (int i = 0; i < polygons; ++i) {
            // The counts become the args, so the number of polygons is later just args.size().
            // Counts of {3, 4} give two args and 7 copied points.
            r.args.push_back(counts[i]);
            // A negative count adds nothing to the total, so it cannot shrink the range of points
            // copied for the other polygons.
            total += std::max(0, counts[i]);
        }
        r.points.assign(points, points + total);
        return TRUE;
    }
    BOOL Rectangle(DC&, int l, int t, int r, int b) override { return Add(kRectangle, {l, t, r, b}); }
    BOOL RoundRect(DC&, int l, int t, int r, int b, int w, int h) override {
        return Add(kRoundRect, {l, t, r, b, w, h});
    }
    BOOL Ellipse(DC&, int l, int t, int r, int b) override { return Add(kEllipse, {l, t, r, b}); }
    BOOL ArcShape(DC&, int kind, const RECT& box, POINT s, POINT e) override {
        // Kind 0 is an arc, 1 a pie, and any other value a chord. All three share one layout: the
        // box, then the start point, then the end point, eight numbers in total.
        WORD f = kind == 0 ? kArc : kind == 1 ? kPie : kChord;
        return Add(f, {static_cast<int>(box.left), static_cast<int>(box.top), static_cast<int>(box.right),
                       static_cast<int>(box.bottom), static_cast<int>(s.x), static_cast<int>(s.y),
                       static_cast<int>(e.x), static_cast<int>(e.y)});
    }
    BOOL PatBlt(DC&, int x, int y, int w, int h, DWORD rop) override {
        return Add(kPatBlt, {x, y, w, h, static_cast<int>(rop)});
    }
    BOOL StretchImage(DC&, int x, int y, int w, int h, const std::vector<uint32_t>& source, int sw, int sh,
                      DWORD rop) override {
        // The raster operation is stored as an int and cast back to DWORD on use, which restores
        // the same 32 bits.
        MetaRecord& r = Push(kStretchImage, {x, y, w, h, sw, sh, static_cast<int>(rop)});
        r.pixels = source;
        return TRUE;
    }
    COLORREF SetPixel(DC&, int x, int y, COLORREF colour) override {
        Add(kSetPixel, {x, y, static_cast<int>(colour)});
        // There is no surface to read a resulting colour from, so the requested colour is returned
        // as it came.
        return colour;
    }
    BOOL FloodFill(DC&, int x, int y, COLORREF colour, UINT type) override {
        return Add(kFloodFill, {x, y, static_cast<int>(colour), static_cast<int>(type)});
    }
    BOOL ExtTextOut(DC&, int x, int y, UINT options, const RECT* rect, const char* text, UINT count,
                    const INT* dx) override {
        // The fourth number is 1 or 0 for whether a rectangle follows. With one, args has eight
        // entries and the rectangle sits at 4 to 7; without one it ends at four.
        MetaRecord& r = Push(kExtTextOut, {x, y, static_cast<int>(options), rect != nullptr});
        if (rect != nullptr)
            r.args.insert(r.args.end(), {static_cast<int>(rect->left), static_cast<int>(rect->top),
                                         static_cast<int>(rect->right), static_cast<int>(rect->bottom)});
        // Copied by length, not up to a terminator, so the text may hold zero bytes and need not
        // be terminated.
        r.text.assign(text, count);
        if (dx != nullptr)
            r.dx.assign(dx, dx + count);
        return TRUE;
    }
    // State changes arrive with their function number already chosen, and it is stored unchanged.
    // This is how numbers that no drawing override pushes get into the list.
    void RecordState(DC&, WORD function, std::initializer_list<int> args) override { Add(function, args); }
    // Keeps a copy of what the object looks like instead of its handle, since the program may
    // delete the object before the metafile is played. Stock objects are kept by handle. An
    // unknown handle records nothing.
    void RecordSelect(DC&, HGDIOBJ handle) override {
        GdiObject* object = FindObject(handle);
        if (object == nullptr)
            return;
        MetaRecord& r = Push(kSelectObject, {});
        r.kind = object->m_type;
        if (object->m_stock) {
            r.stock = handle;
        } else if (PenObject* pen = FindPen(handle)) {
            r.pen = pen->m_pen;
        } else if (BrushObject* brush = FindBrush(handle)) {
            r.brush = brush->m_brush;
            // A pattern brush is not fully described by its LOGBRUSH, so the pixels, size and mono
            // flag travel with it for MakeObject.
            r.pixels = brush->m_pattern;
            r.patternWidth = brush->m_patternWidth;
            r.patternHeight = brush->m_patternHeight;
            r.patternMono = brush->m_patternMono;
        } else if (FontObject* font = FindFont(handle)) {
            r.font = font->m_font;
        }
    }

    // Set from construction until CloseMetaFile moves it out. Push uses it without a check, so
    // nothing may be recorded after that.
    std::unique_ptr<MetaFileObject> m_metafile = std::make_unique<MetaFileObject>();

private:
    // The reference points into the vector and is good only until the next Push, which may move
    // the records. Finish filling one record before adding another.
    MetaRecord& Push(WORD function, std::initializer_list<int> args) {
        MetaRecord& r = m_metafile->m_records.emplace_back();
        r.function = function;
        r.args = args;
        return r;
    }
    BOOL Add(WORD function, std::initializer_list<int> args) {
        Push(function, args);
        return TRUE;
    }
};

// Builds a new object from a recorded description and hands its handle to the caller, who must
// delete it. Stock records and kinds other than pen, brush and font give null.
HGDIOBJ MakeObject(const MetaRecord& r) {
    if (r.stock != nullptr)
        return nullptr;
    switch (r.kind) {
    case OBJ_PEN:
        return CreatePenIndirect(&r.pen);
    case OBJ_BRUSH: {
        // CreateBrushIndirect takes just the LOGBRUSH, so a pattern brush is assembled here from
        // the recorded pixels and registered directly.
        if (r.brush.lbStyle != BS_PATTERN)
            return CreateBrushIndirect(&r.brush);
        auto brush = std::make_unique<BrushObject>(r.brush);
        brush->m_pattern = r.pixels;
        brush->m_patternWidth = r.patternWidth;
        brush->m_patternHeight = r.patternHeight;
        brush->m_patternMono = r.patternMono;
        return AddObject(std::move(brush));
    }
    case OBJ_FONT:
        return CreateFontIndirectA(&r.font);
    default:
        return nullptr;
    }
}

// Replays one record through the ordinary GDI calls, so the target DC applies its own mapping,
// clipping and driver. Handles created on the way are appended to made, which the caller cleans
// up.
void Play(HDC dc, const MetaRecord& r, std::vector<HGDIOBJ>& made) {
    const std::vector<int>& a = r.args;
    // Reads a missing argument as 0, so a record with fewer numbers than its call takes does not
    // index past the end.
    auto arg = [&](size_t i) { return i < a.size() ? a[i] : 0; };
    switch (r.function) {
    case kSaveDC:
        SaveDC(dc);
        break;
    case kRestoreDC:
        RestoreDC(dc, arg(0));
        break;
    case kSelectObject: {
        HGDIOBJ object = r.stock;
        // A null stock handle means the record carries a description. Objects made from it go into
        // made; stock handles never do, so they are not deleted after playback.
        if (object == nullptr) {
            object = MakeObject(r);
            if (object != nullptr)
                made.push_back(object);
        }
        SelectObject(dc, object);
        break;
    }
    // The bare numbers below are state changes that come in through RecordState; they take their
    // arguments from args in the order of the matching call.
    case 0x0201:
        SetBkColor(dc, static_cast<COLORREF>(arg(0)));
        break;
    case 0x0102:
        SetBkMode(dc, arg(0));
        break;
    case 0x0103:
        SetMapMode(dc, arg(0));
        break;
    case 0x0104:
        SetROP2(dc, arg(0));
        break;
    case 0x0106:
        SetPolyFillMode(dc, arg(0));
        break;
    case 0x0107:
        SetStretchBltMode(dc, arg(0));
        break;
    case 0x0108:
        SetTextCharacterExtra(dc, arg(0));
        break;
    case 0x0209:
        SetTextColor(dc, static_cast<COLORREF>(arg(0)));
        break;
    case 0x012E:
        SetTextAlign(dc, static_cast<UINT>(arg(0)));
        break;
    case 0x020B:
        SetWindowOrgEx(dc, arg(0), arg(1), nullptr);
        break;
    case 0x020C:
        SetWindowExtEx(dc, arg(0), arg(1), nullptr);
        break;
    case 0x020D:
        SetViewportOrgEx(dc, arg(0), arg(1), nullptr);
        break;
    case 0x020E:
        SetViewportExtEx(dc, arg(0), arg(1), nullptr);
        break;
    case 0x020F:
        OffsetWindowOrgEx(dc, arg(0), arg(1), nullptr);
        break;
    case 0x0211:
        OffsetViewportOrgEx(dc, arg(0), arg(1), nullptr);
        break;
    case 0x0220:
        OffsetClipRgn(dc, arg(0), arg(1));
        break;
    case 0x0415:
        ExcludeClipRect(dc, arg(0), arg(1), arg(2), arg(3));
        break;
    case 0x0416:
        IntersectClipRect(dc, arg(0), arg(1), arg(2), arg(3));
        break;
    case kMoveTo:
        MoveToEx(dc, arg(0), arg(1), nullptr);
        break;
    case kLineTo:
        LineTo(dc, arg(0), arg(1));
        break;
    case kPolyline:
        Polyline(dc, r.points.data(), static_cast<int>(r.points.size()));
        break;
    case kPolyPolygon:
        // With no counts there is no polygon to draw, and the call is skipped.
        if (!a.empty())
            PolyPolygon(dc, r.points.data(), a.data(), static_cast<int>(a.size()));
        break;
    case kRectangle:
        Rectangle(dc, arg(0), arg(1), arg(2), arg(3));
        break;
    case kRoundRect:
        RoundRect(dc, arg(0), arg(1), arg(2), arg(3), arg(4), arg(5));
        break;
    case kEllipse:
        Ellipse(dc, arg(0), arg(1), arg(2), arg(3));
        break;
    case kArc:
        Arc(dc, arg(0), arg(1), arg(2), arg(3), arg(4), arg(5), arg(6), arg(7));
        break;
    case kPie:
        Pie(dc, arg(0), arg(1), arg(2), arg(3), arg(4), arg(5), arg(6), arg(7));
        break;
    case kChord:
        Chord(dc, arg(0), arg(1), arg(2), arg(3), arg(4), arg(5), arg(6), arg(7));
        break;
    case kPatBlt:
        PatBlt(dc, arg(0), arg(1), arg(2), arg(3), static_cast<DWORD>(arg(4)));
        break;
    case kStretchImage:
        if (DC* target = FindDC(dc)) {
            // Works on a copy, since the record is const and the metafile can be played again on a
            // DC of another depth.
            std::vector<uint32_t> pixels = r.pixels;
            // Recorded pixels are colour values, so for a monochrome target each one goes to a
            // colour and back to a mono pixel before it reaches the driver.
            if (target->Target().mono)
                for (uint32_t& p : pixels)
                    p = PixelFromColour(ColourFromPixel(p), true);
            // Calls the driver directly, because the source is a bare pixel array and not a DC. If
            // the target is itself a metafile DC, this appends the image to that recording.
            target->Driver().StretchImage(*target, arg(0), arg(1), arg(2), arg(3), pixels, arg(4), arg(5),
                                          static_cast<DWORD>(arg(6)));
        }
        break;
    case kSetPixel:
        SetPixel(dc, arg(0), arg(1), static_cast<COLORREF>(arg(2)));
        break;
    case kFloodFill:
        ExtFloodFill(dc, arg(0), arg(1), static_cast<COLORREF>(arg(2)), static_cast<UINT>(arg(3)));
        break;
    case kExtTextOut: {
        // Without a recorded rectangle these four read as 0, and the flag in arg(3) makes the call
        // pass null in place of the empty rectangle.
        RECT rect{arg(4), arg(5), arg(6), arg(7)};
        ExtTextOutA(dc, arg(0), arg(1), static_cast<UINT>(arg(2)), arg(3) ? &rect : nullptr, r.text.data(),
                    static_cast<UINT>(r.text.size()), r.dx.empty() ? nullptr : r.dx.data());
        break;
    }
    default:
        break;
    }
}

} // namespace

std::unique_ptr<GdiDriver> MakeRecordingDriver() {
    return std::make_unique<RecordingDriver>();
}

} // namespace wd::gdi

using namespace wd::gdi;

// Returns a DC to draw on; the metafile handle itself comes later, from CloseMetaFile. A file name
// of any kind is refused with null.
HDC CreateMetaFileA(LPCSTR file) {
    if (file != nullptr)
        return nullptr; // only memory metafiles
    return AddDC(std::make_unique<DC>(DcKind::Metafile, *WdFindDevice("DISPLAY")));
}

// Ends a recording: the DC is destroyed and its records live on under a new handle. A handle that
// is not a metafile DC gives null and is left alone.
HMETAFILE CloseMetaFile(HDC handle) {
    DC* dc = FindDC(handle);
    if (dc == nullptr || dc->m_kind != DcKind::Metafile)
        return nullptr;
    // The cast is unchecked and relies on a DC of kind Metafile having a RecordingDriver, which
    // makes the kind test above essential.
    auto& recorder = static_cast<RecordingDriver&>(dc->Driver());
    // The records must be moved out before the DC is destroyed. After DestroyObject neither dc nor
    // recorder may be used.
    std::unique_ptr<MetaFileObject> metafile = std::move(recorder.m_metafile);
    DestroyObject(handle);
    return static_cast<HMETAFILE>(AddObject(std::move(metafile)));
}

// Plays the records in order on dc. Both handles are checked before anything is changed; an empty
// metafile succeeds and draws nothing.
BOOL PlayMetaFile(HDC dc, HMETAFILE handle) {
    auto* metafile = Find<MetaFileObject>(handle, OBJ_METAFILE);
    if (metafile == nullptr || FindDC(dc) == nullptr)
        return FALSE;
    // The DC comes back as it was; objects the metafile made go once they are deselected.
    int saved = SaveDC(dc);
    std::vector<HGDIOBJ> made;
    for (const MetaRecord& r : metafile->m_records)
        Play(dc, r, made);
    // Goes back to the level SaveDC returned, not just one step, so SaveDC records without a
    // matching restore are unwound as well.
    RestoreDC(dc, saved);
    for (HGDIOBJ object : made)
        DeleteObject(object);
    return TRUE;
}

namespace wd::gdi {
namespace {

// The words of a record's parameters, as the metafile format has them.
class RecordWords {
public:
    // Keeps the low 16 bits, so -1 becomes 0xFFFF.
    void Word(int v) { m_words.push_back(static_cast<WORD>(v)); }
    // Low word first: 0x00FF8040 becomes 0x8040, then 0x00FF.
    void Dword(DWORD v) {
        Word(static_cast<int>(v & 0xFFFF));
        Word(static_cast<int>(v >> 16));
    }
    // Writes the arguments last to first and leaves out those before index first. A rectangle {1,
    // 2, 30, 40} becomes 40, 30, 2, 1.
    void Reversed(const std::vector<int>& args, size_t first = 0) {
        for (size_t i = args.size(); i > first; --i)
            Word(args[i - 1]);
    }
    void Points(const std::vector<POINT>& points) {
        for (POINT p : points) {
            Word(p.x);
            Word(p.y);
        }
    }
    // Packs two bytes to a word, the first in the low half. An odd last byte gets a zero high
    // half: "abc" becomes 0x6261, 0x0063.
    void Bytes(const char* bytes, size_t count) {
        for (size_t i = 0; i < count; i += 2)
            Word(static_cast<BYTE>(bytes[i]) | (i + 1 < count ? static_cast<BYTE>(bytes[i + 1]) << 8 : 0));
    }
    std::vector<WORD> m_words;
};

// Writes the parameters of the create record that stands for a selected object and sets function
// to match. It works on local copies, so looking up a stock object does not alter the record.
void DescribeSelection(const MetaRecord& r, WORD& function, RecordWords& w) {
    HGDIOBJ stock = r.stock;
    DWORD kind = r.kind;
    LOGPEN pen = r.pen;
    LOGBRUSH brush = r.brush;
    LOGFONTA font = r.font;
    // A stock record holds a handle and no description, so its details are fetched now.
    if (stock != nullptr) {
        if (kind == OBJ_PEN)
            GetObject(stock, sizeof(pen), &pen);
        else if (kind == OBJ_BRUSH)
            GetObject(stock, sizeof(brush), &brush);
        else if (kind == OBJ_FONT)
            GetObject(stock, sizeof(font), &font);
    }
    if (kind == OBJ_PEN) {
        function = META_CREATEPENINDIRECT;
        w.Word(static_cast<int>(pen.lopnStyle));
        w.Word(pen.lopnWidth.x);
        w.Word(pen.lopnWidth.y);
        w.Dword(pen.lopnColor);
    } else if (kind == OBJ_BRUSH) {
        function = META_CREATEBRUSHINDIRECT;
        w.Word(static_cast<int>(brush.lbStyle));
        w.Dword(brush.lbColor);
        w.Word(static_cast<int>(brush.lbHatch));
    } else {
        function = META_CREATEFONTINDIRECT;
        w.Word(font.lfHeight);
        w.Word(font.lfWidth);
        w.Word(font.lfEscapement);
        w.Word(font.lfOrientation);
        w.Word(font.lfWeight);
        // Single-byte fields share a word, the earlier one in the low half: italic 1 and underline
        // 1 give 0x0101.
        w.Word(font.lfItalic | font.lfUnderline << 8);
        w.Word(font.lfStrikeOut | font.lfCharSet << 8);
        w.Word(font.lfOutPrecision | font.lfClipPrecision << 8);
        w.Word(font.lfQuality | font.lfPitchAndFamily << 8);
        // The whole fixed-size name is written, not just the part before its terminator. With 32
        // bytes that is 16 words, after the 9 words above.
        w.Bytes(font.lfFaceName, LF_FACESIZE);
    }
}

// Turns a recorded call into parameter words for EnumMetaFile. Cases that index args directly
// depend on the recorder having stored the full set of numbers.
RecordWords DescribeRecord(const MetaRecord& r) {
    RecordWords w;
    const std::vector<int>& a = r.args;
    switch (r.function) {
    // A colour is one argument but two words wide. The default branch would keep just its low word
    // and lose the blue part of 0x00FF0000.
    case META_SETBKCOLOR:
    case META_SETTEXTCOLOR:
        w.Dword(static_cast<DWORD>(a.empty() ? 0 : a[0]));
        break;
    case kPolyline:
        w.Word(static_cast<int>(r.points.size()));
        w.Points(r.points);
        break;
    case kPolyPolygon:
        // Polygon count first, then every vertex count, then all the points.
        w.Word(static_cast<int>(a.size()));
        for (int count : a)
            w.Word(count);
        w.Points(r.points);
        break;
    case kStretchImage: // x, y, w, h, sw, sh, rop
        w.Dword(static_cast<DWORD>(a[6]));
        w.Word(DIB_RGB_COLORS);
        w.Word(a[5]);
        w.Word(a[4]);
        w.Word(0);
        w.Word(0);
        w.Word(a[3]);
        w.Word(a[2]);
        w.Word(a[1]);
        w.Word(a[0]);
        break;
    case kSetPixel: // x, y, colour
        w.Dword(static_cast<DWORD>(a[2]));
        w.Word(a[1]);
        w.Word(a[0]);
        break;
    case kFloodFill: // x, y, colour, type
        w.Word(a[3]);
        w.Dword(static_cast<DWORD>(a[2]));
        w.Word(a[1]);
        w.Word(a[0]);
        break;
    case kPatBlt: // x, y, w, h, rop
        w.Dword(static_cast<DWORD>(a[4]));
        w.Word(a[3]);
        w.Word(a[2]);
        w.Word(a[1]);
        w.Word(a[0]);
        break;
    // The rectangle keeps its left, top, right, bottom order, unlike the reversed leading numbers.
    // "Hi!" with no rectangle and no dx takes 6 words: four numbers and two of text.
    case kExtTextOut: // x, y, options, has rect, [rect]
        w.Word(a[1]);
        w.Word(a[0]);
        w.Word(static_cast<int>(r.text.size()));
        w.Word(a[2]);
        if (a[3] != 0)
            for (size_t i = 4; i < 8; ++i)
                w.Word(a[i]);
        w.Bytes(r.text.data(), r.text.size());
        for (INT d : r.dx)
            w.Word(d);
        break;
    // Covers calls whose arguments are all one word wide, such as Rectangle, Arc and the mapping
    // calls.
    default:
        w.Reversed(a);
        break;
    }
    return w;
}

} // namespace
} // namespace wd::gdi

// Shows the records to proc one by one. Returns TRUE when all have been seen, and FALSE for a bad
// handle, a null proc, or as soon as proc returns 0.
BOOL EnumMetaFile(HDC dc, HMETAFILE handle, MFENUMPROC proc, LPARAM param) {
    auto* metafile = Find<MetaFileObject>(handle, OBJ_METAFILE);
    if (metafile == nullptr || proc == nullptr)
        return FALSE;
    HANDLETABLE table{{nullptr}};
    int objects = 0;
    std::vector<WORD> buffer;
    auto emit = [&](WORD function, const std::vector<WORD>& words) {
        // Three header words come first: the size in two words, then the function. The size counts
        // words and includes the header, so a rectangle record is 3 + 4 = 7.
        buffer.assign(3 + words.size(), 0);
        const DWORD size = static_cast<DWORD>(buffer.size());
        buffer[0] = static_cast<WORD>(size & 0xFFFF);
        buffer[1] = static_cast<WORD>(size >> 16);
        buffer[2] = function;
        std::copy(words.begin(), words.end(), buffer.begin() + 3);
        // The record's layout, read through the structure the callback takes.
        METARECORD* record = reinterpret_cast<METARECORD*>(buffer.data());
        return proc(dc, &table, record, objects, param) != 0;
    };
    for (const MetaRecord& r : metafile->m_records) {
        // One recorded selection is reported as two records, a create and then a select of what it
        // created.
        if (r.function == kSelectObject) {
            WORD create = 0;
            RecordWords words;
            DescribeSelection(r, create, words);
            if (!emit(create, words.m_words))
                return FALSE;
            // Objects are numbered from 0 in creation order. The increment happens before emit
            // runs, so the first select carries index 0 while proc is told of 1 object.
            if (!emit(META_SELECTOBJECT, {static_cast<WORD>(objects++)}))
                return FALSE;
            continue;
        }
        if (!emit(r.function, DescribeRecord(r).m_words))
            return FALSE;
    }
    return TRUE;
}

// The lookup by type comes first so that a handle to another kind of object returns FALSE and is
// not destroyed.
BOOL DeleteMetaFile(HMETAFILE handle) {
    if (Find<MetaFileObject>(handle, OBJ_METAFILE) == nullptr)
        return FALSE;
    DestroyObject(handle);
    return TRUE;
}
