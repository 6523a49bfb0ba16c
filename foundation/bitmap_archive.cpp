/*
 * Converts GDI bitmaps to and from packed DIBs, which are a header, a colour table and pixel rows
 * in one block, and stores such blocks and fonts in archives. Saving asks GetBitmapBitsSize for
 * the length, then calls it again to fill the buffer; loading hands the bytes to
 * CreateBitmapFromDIB, which checks them before GDI sees them. A BMP file is first repacked into
 * the same form and takes the same path. The Dib functions near the end only measure a block, all
 * through ReadDibShape, and accept more bit depths than can be loaded.
 */
#include "foundation/bitmap_archive.h"

#include "platform/afx/archive/archive.h"
#include "platform/afx/core/exception.h"
#include "platform/win/gdi/gdi.h"

#include <cstring>
#include <memory>
#include <vector>

namespace {

constexpr DWORD kInfoHeaderSize = 40;
constexpr DWORD kCoreHeaderSize = 12;
constexpr DWORD kMaxInfoHeaderSize = 124;
// Larger blocks are not bitmaps of a design: refuse them before allocating.
constexpr DWORD kMaxDibBytes = 128u << 20;
// Nor are bitmaps of more pixels, which decode to 4 bytes each: a 1-bit block under the byte cap
// could otherwise ask for gigabytes.
constexpr uint64_t kMaxDibPixels = kMaxDibBytes / 4;

// These four helpers work byte by byte, low byte first, so the buffer needs no alignment and the
// stored order does not depend on the machine.
void PutWord(BYTE* p, WORD v) {
    p[0] = static_cast<BYTE>(v);
    p[1] = static_cast<BYTE>(v >> 8);
}

void PutDword(BYTE* p, DWORD v) {
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<BYTE>(v >> (8 * i));
}

WORD GetWord(const BYTE* p) {
    return static_cast<WORD>(p[0] | (p[1] << 8));
}

DWORD GetDword(const BYTE* p) {
    return static_cast<DWORD>(p[0]) | (static_cast<DWORD>(p[1]) << 8) | (static_cast<DWORD>(p[2]) << 16) |
           (static_cast<DWORD>(p[3]) << 24);
}

// Each row is padded to a multiple of 4 bytes. For 10 pixels of 24 bits, 240 bits round up to 8
// units of 32 bits, giving 32 bytes. The 64-bit arithmetic keeps large widths from overflowing.
uint64_t RowBytes(uint64_t nWidth, unsigned nBitCount) {
    return (nWidth * nBitCount + 31) / 32 * 4;
}

// A header with room for the largest colour table, as GetDIBits and CreateDIBitmap take it.
struct DibInfo {
    // The colours must directly follow the header, since a pointer to this struct is passed as a
    // BITMAPINFO, which itself declares only one colour.
    BITMAPINFOHEADER header;
    RGBQUAD colours[256];
};

// The screen's device context, for the conversions.
class CScreenDC {
public:
    // Owns the context until destruction, including when an exception unwinds; copying is disabled
    // because two owners would delete it twice.
    CScreenDC() : m_hDC(CreateDCA(nullptr, "DISPLAY", nullptr, nullptr)) {}
    ~CScreenDC() {
        if (m_hDC != nullptr)
            DeleteDC(m_hDC);
    }
    CScreenDC(const CScreenDC&) = delete;
    CScreenDC& operator=(const CScreenDC&) = delete;
    HDC Get() const { return m_hDC; }

private:
    HDC m_hDC;
};

[[noreturn]] void ThrowFormatError() {
    AfxThrowArchiveException(CArchiveException::badIndex);
}

void ReadExactly(CArchive& ar, void* pBuffer, UINT nBytes) {
    if (ar.Read(pBuffer, nBytes) != nBytes)
        AfxThrowArchiveException(CArchiveException::endOfFile);
}

} // namespace

// With a null pBuffer this returns the size needed; otherwise pBuffer must hold at least that many
// bytes. The result is 0 for a handle GDI cannot describe, an empty bitmap or a block over the
// cap. hDC is used only for the filling call.
DWORD GetBitmapBitsSize(HDC hDC, HBITMAP hBitmap, BYTE* pBuffer) {
    BITMAP bm{};
    if (GetObject(hBitmap, sizeof(bm), &bm) == 0 || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return 0;
    unsigned nBits = static_cast<unsigned>(bm.bmPlanes) * bm.bmBitsPixel;
    // The depth is rounded up to one the reader accepts, so 16-bit and 32-bit bitmaps are stored
    // as 24-bit without a colour table. An 8-bit bitmap of 10 by 2 pixels needs 40 + 1024 + 24 =
    // 1088 bytes.
    unsigned nBitCount = nBits <= 1 ? 1 : nBits <= 4 ? 4 : nBits <= 8 ? 8 : 24;
    DWORD nColours = nBitCount == 24 ? 0 : (1u << nBitCount);
    uint64_t nPixelBytes =
        RowBytes(static_cast<uint64_t>(bm.bmWidth), nBitCount) * static_cast<uint64_t>(bm.bmHeight);
    uint64_t nTotal = kInfoHeaderSize + nColours * 4ull + nPixelBytes;
    if (nTotal > kMaxDibBytes)
        return 0;
    if (pBuffer == nullptr)
        return static_cast<DWORD>(nTotal);

    auto info = std::make_unique<DibInfo>();
    std::memset(info.get(), 0, sizeof(DibInfo));
    info->header.biSize = kInfoHeaderSize;
    info->header.biWidth = bm.bmWidth;
    info->header.biHeight = bm.bmHeight;
    info->header.biPlanes = 1;
    info->header.biBitCount = static_cast<WORD>(nBitCount);
    info->header.biCompression = BI_RGB;
    BYTE* pPixels = pBuffer + kInfoHeaderSize + nColours * 4;
    // Cleared first, so that rows GetDIBits does not write hold zeros and not what was in the
    // buffer.
    std::memset(pPixels, 0, static_cast<size_t>(nPixelBytes));
    GetDIBits(hDC, hBitmap, 0, static_cast<UINT>(bm.bmHeight), pPixels,
              reinterpret_cast<BITMAPINFO*>(info.get()), DIB_RGB_COLORS);

    // The header as the file format lays it out; the remaining fields stay 0.
    std::memset(pBuffer, 0, kInfoHeaderSize);
    PutDword(pBuffer + 0, kInfoHeaderSize);
    PutDword(pBuffer + 4, static_cast<DWORD>(bm.bmWidth));
    PutDword(pBuffer + 8, static_cast<DWORD>(bm.bmHeight));
    PutWord(pBuffer + 12, 1);
    PutWord(pBuffer + 14, static_cast<WORD>(nBitCount));
    // GetDIBits fills info->colours along with the pixels, so the table can only be copied after
    // that call.
    for (DWORD i = 0; i < nColours; ++i) {
        BYTE* p = pBuffer + kInfoHeaderSize + 4 * i;
        p[0] = info->colours[i].rgbBlue;
        p[1] = info->colours[i].rgbGreen;
        p[2] = info->colours[i].rgbRed;
        p[3] = 0;
    }
    return static_cast<DWORD>(nTotal);
}

// On success the old bitmap in rhBitmap is deleted and replaced, and the caller owns the new one.
// On failure rhBitmap is left as it was.
BOOL CreateBitmapFromDIB(HDC hDC, HBITMAP& rhBitmap, const BYTE* pDib, size_t nLength) {
    if (pDib == nullptr || nLength < kCoreHeaderSize)
        return FALSE;
    auto info = std::make_unique<DibInfo>();
    std::memset(info.get(), 0, sizeof(DibInfo));
    BITMAPINFOHEADER& h = info->header;
    DWORD nHeaderSize = GetDword(pDib);
    DWORD nColourEntrySize = 4;
    // The 12-byte header has 16-bit sizes and 3-byte colour entries. It has no compression or
    // colour count field; both stay 0 from the memset, which means BI_RGB and a full table.
    if (nHeaderSize == kCoreHeaderSize) {
        h.biWidth = GetWord(pDib + 4);
        h.biHeight = GetWord(pDib + 6);
        h.biPlanes = GetWord(pDib + 8);
        h.biBitCount = GetWord(pDib + 10);
        nColourEntrySize = 3;
    } else if (nHeaderSize >= kInfoHeaderSize && nHeaderSize <= kMaxInfoHeaderSize &&
               nLength >= nHeaderSize) {
        // Later header kinds (108, 124 bytes) begin with the 40-byte one.
        h.biWidth = static_cast<LONG>(GetDword(pDib + 4));
        h.biHeight = static_cast<LONG>(GetDword(pDib + 8));
        h.biPlanes = GetWord(pDib + 12);
        h.biBitCount = GetWord(pDib + 14);
        h.biCompression = GetDword(pDib + 16);
        h.biClrUsed = GetDword(pDib + 32);
    } else {
        return FALSE;
    }
    // Whatever header came in, GDI gets the 40-byte one. The colour table is still located by
    // nHeaderSize, the size found in the data.
    h.biSize = kInfoHeaderSize;
    unsigned nBitCount = h.biBitCount;
    // A negative height means rows stored top down and is allowed, but INT32_MIN is refused as its
    // negation does not fit a LONG.
    if (h.biPlanes != 1 || h.biCompression != BI_RGB || h.biWidth <= 0 || h.biHeight == 0 ||
        h.biHeight == INT32_MIN || (nBitCount != 1 && nBitCount != 4 && nBitCount != 8 && nBitCount != 24))
        return FALSE;
    DWORD nMaxColours = nBitCount == 24 ? 0 : (1u << nBitCount);
    DWORD nColours = h.biClrUsed != 0 ? h.biClrUsed : nMaxColours;
    // Keeps the copy below inside the 256 entries of info->colours. It also refuses a 24-bit block
    // that declares colours, as its maximum is 0.
    if (nColours > nMaxColours)
        return FALSE;
    uint64_t nRows = static_cast<uint64_t>(h.biHeight < 0 ? -static_cast<int64_t>(h.biHeight) : h.biHeight);
    // A 1-bit block of 20000 by 20000 pixels takes only 50,000,000 bytes but has 400 million
    // pixels, so it stops here; 8192 by 4096 is exactly at the limit and passes.
    if (static_cast<uint64_t>(h.biWidth) * nRows > kMaxDibPixels)
        return FALSE;
    uint64_t nPixelBytes = RowBytes(static_cast<uint64_t>(h.biWidth), nBitCount) * nRows;
    uint64_t nColourBytes = static_cast<uint64_t>(nColours) * nColourEntrySize;
    // CreateDIBitmap is given no buffer length, so this check is what keeps it from reading past
    // the end. Extra bytes after the rows are accepted.
    if (nHeaderSize + nColourBytes + nPixelBytes > nLength)
        return FALSE;
    const BYTE* pColours = pDib + nHeaderSize;
    for (DWORD i = 0; i < nColours; ++i) {
        const BYTE* p = pColours + i * nColourEntrySize;
        info->colours[i] = RGBQUAD{p[0], p[1], p[2], 0};
    }
    h.biClrUsed = nColours;
    HBITMAP hNew = CreateDIBitmap(hDC, &h, CBM_INIT, pColours + nColourBytes,
                                  reinterpret_cast<BITMAPINFO*>(info.get()), DIB_RGB_COLORS);
    if (hNew == nullptr)
        return FALSE;
    // The pixel size is the default dimension; ReadBitmapFromArchive overwrites it with the stored
    // one.
    SetBitmapDimensionEx(hNew, h.biWidth, static_cast<int>(nRows), nullptr);
    if (rhBitmap != nullptr)
        DeleteObject(rhBitmap);
    rhBitmap = hNew;
    return TRUE;
}

// The record is the two dimensions, the byte count and then the DIB. A null handle gives a count
// of 0 and no bytes after it.
CArchive& WriteBitmapToArchive(CArchive& ar, HBITMAP hBitmap) {
    CScreenDC dc;
    DWORD nLength = GetBitmapBitsSize(dc.Get(), hBitmap, nullptr);
    std::vector<BYTE> dib(nLength);
    SIZE dimension{};
    GetBitmapDimensionEx(hBitmap, &dimension);
    ar << static_cast<int32_t>(dimension.cx) << static_cast<int32_t>(dimension.cy)
       << static_cast<DWORD>(nLength);
    if (nLength != 0)
        GetBitmapBitsSize(dc.Get(), hBitmap, dib.data());
    ar.Write(dib.data(), nLength);
    return ar;
}

// Throws badIndex for a block that is too large or cannot be converted, and endOfFile for a short
// one. In these cases rhBitmap keeps its old bitmap, because it is replaced only once a new one
// exists.
CArchive& ReadBitmapFromArchive(CArchive& ar, HBITMAP& rhBitmap) {
    int32_t cx = 0, cy = 0;
    DWORD nLength = 0;
    ar >> cx >> cy >> nLength;
    if (nLength > kMaxDibBytes)
        ThrowFormatError();
    // What WriteBitmapToArchive makes of no bitmap: it reads back as none.
    if (nLength == 0) {
        if (rhBitmap != nullptr)
            DeleteObject(rhBitmap);
        rhBitmap = nullptr;
        return ar;
    }
    std::vector<BYTE> dib(nLength);
    ReadExactly(ar, dib.data(), nLength);
    CScreenDC dc;
    if (!CreateBitmapFromDIB(dc.Get(), rhBitmap, dib.data(), dib.size()))
        ThrowFormatError();
    SetBitmapDimensionEx(rhBitmap, cx, cy, nullptr);
    return ar;
}

// Fields are written one by one, so the record does not follow the memory layout of LOGFONTA: five
// 32-bit numbers, eight single bytes and the 32-byte face name, 60 bytes in all.
// ReadFontFromArchive must keep the same order.
CArchive& WriteFontToArchive(CArchive& ar, const LOGFONTA& font) {
    ar << static_cast<int32_t>(font.lfHeight) << static_cast<int32_t>(font.lfWidth)
       << static_cast<int32_t>(font.lfEscapement) << static_cast<int32_t>(font.lfOrientation)
       << static_cast<int32_t>(font.lfWeight);
    const BYTE bytes[8] = {font.lfItalic,  font.lfUnderline,     font.lfStrikeOut,
                           font.lfCharSet, font.lfOutPrecision,  font.lfClipPrecision,
                           font.lfQuality, font.lfPitchAndFamily};
    ar.Write(bytes, sizeof(bytes));
    ar.Write(font.lfFaceName, LF_FACESIZE);
    return ar;
}

CArchive& ReadFontFromArchive(CArchive& ar, LOGFONTA& font) {
    // Filled locally and copied at the end, so font is unchanged if the archive ends early and an
    // exception is thrown.
    LOGFONTA f{};
    int32_t n[5] = {};
    for (int32_t& v : n)
        ar >> v;
    f.lfHeight = n[0];
    f.lfWidth = n[1];
    f.lfEscapement = n[2];
    f.lfOrientation = n[3];
    f.lfWeight = n[4];
    BYTE bytes[8] = {};
    ReadExactly(ar, bytes, sizeof(bytes));
    f.lfItalic = bytes[0];
    f.lfUnderline = bytes[1];
    f.lfStrikeOut = bytes[2];
    f.lfCharSet = bytes[3];
    f.lfOutPrecision = bytes[4];
    f.lfClipPrecision = bytes[5];
    f.lfQuality = bytes[6];
    f.lfPitchAndFamily = bytes[7];
    ReadExactly(ar, f.lfFaceName, LF_FACESIZE);
    // A face name that fills the field is cut, so that it always ends.
    f.lfFaceName[LF_FACESIZE - 1] = 0;
    font = f;
    return ar;
}

// ---- Packed DIB arithmetic --------------------------------------------------------------

namespace {

struct DibShape {
    DWORD nHeaderSize = 0;
    DWORD nColourBytes = 0;
    uint64_t nImageBytes = 0;
};

// The shape of a packed DIB, or false when the header is no kind this program reads.
bool ReadDibShape(const BYTE* pDib, size_t nLength, DibShape& shape) {
    if (pDib == nullptr || nLength < 4)
        return false;
    const DWORD nHeaderSize = GetDword(pDib);
    uint64_t nWidth = 0, nHeight = 0;
    unsigned nBitCount = 0;
    DWORD nClrUsed = 0;
    DWORD nEntrySize = 4;
    if (nHeaderSize == kCoreHeaderSize && nLength >= kCoreHeaderSize) {
        nWidth = GetWord(pDib + 4);
        nHeight = GetWord(pDib + 6);
        nBitCount = GetWord(pDib + 10);
        nEntrySize = 3;
    } else if (nHeaderSize >= kInfoHeaderSize && nHeaderSize <= kMaxInfoHeaderSize &&
               nLength >= nHeaderSize) {
        const auto nSignedWidth = static_cast<int32_t>(GetDword(pDib + 4));
        const auto nSignedHeight = static_cast<int32_t>(GetDword(pDib + 8));
        // A negative width counts as 0 and gives no image bytes, while a negative height counts by
        // its magnitude. The negation is done in 64 bits, so INT32_MIN works here.
        nWidth = nSignedWidth < 0 ? 0 : static_cast<uint64_t>(nSignedWidth);
        nHeight =
            static_cast<uint64_t>(nSignedHeight < 0 ? -static_cast<int64_t>(nSignedHeight) : nSignedHeight);
        nBitCount = GetWord(pDib + 14);
        nClrUsed = GetDword(pDib + 32);
    } else {
        return false;
    }
    const bool bRows = nBitCount == 1 || nBitCount == 4 || nBitCount == 8 || nBitCount == 16 ||
                       nBitCount == 24 || nBitCount == 32;
    // Without a colour count, depths up to 8 bits have a full table: 4 bits give 16 entries, which
    // is 64 bytes, or 48 after a 12-byte header. Higher depths have none.
    uint64_t nEntries = nClrUsed != 0 ? nClrUsed : nBitCount <= 8 ? (1u << nBitCount) : 0;
    if (nEntries > 256)
        return false;
    shape.nHeaderSize = nHeaderSize;
    shape.nColourBytes = static_cast<DWORD>(nEntries * nEntrySize);
    // A depth outside the list gives 0 image bytes, yet the header and table sizes are still
    // reported. The largest product, (2^31 - 1) * 4 * 2^31, still fits in 64 bits, with room to
    // add the header and table.
    shape.nImageBytes = bRows ? RowBytes(nWidth, nBitCount) * nHeight : 0;
    return true;
}

} // namespace

DWORD DibHeaderSize(const BYTE* pDib, size_t nLength) {
    DibShape shape;
    return ReadDibShape(pDib, nLength, shape) ? shape.nHeaderSize : 0;
}

DWORD DibColorTableSize(const BYTE* pDib, size_t nLength) {
    DibShape shape;
    return ReadDibShape(pDib, nLength, shape) ? shape.nColourBytes : 0;
}

uint64_t DibImageSize(const BYTE* pDib, size_t nLength) {
    DibShape shape;
    return ReadDibShape(pDib, nLength, shape) ? shape.nImageBytes : 0;
}

uint64_t DibTotalSize(const BYTE* pDib, size_t nLength) {
    DibShape shape;
    return ReadDibShape(pDib, nLength, shape)
               ? shape.nHeaderSize + uint64_t{shape.nColourBytes} + shape.nImageBytes
               : 0;
}

// The result points into the caller's block and lives only as long as it. It is null when the rows
// would run past nLength.
const BYTE* DibBits(const BYTE* pDib, size_t nLength) {
    DibShape shape;
    if (!ReadDibShape(pDib, nLength, shape))
        return nullptr;
    const uint64_t nOffset = shape.nHeaderSize + uint64_t{shape.nColourBytes};
    return nOffset + shape.nImageBytes <= nLength ? pDib + nOffset : nullptr;
}

BOOL CreateBitmapFromBmpFile(HDC hDC, HBITMAP& rhBitmap, const BYTE* pFile, size_t nLength) {
    if (pFile == nullptr || nLength < kBitmapFileHeaderSize || pFile[0] != 'B' || pFile[1] != 'M')
        return FALSE;
    const DWORD nOffBits = GetDword(pFile + 10);
    const BYTE* pDib = pFile + kBitmapFileHeaderSize;
    const size_t nDibLength = nLength - kBitmapFileHeaderSize;
    DibShape shape;
    // The image size is capped before the rows are copied into a second buffer.
    if (!ReadDibShape(pDib, nDibLength, shape) || shape.nImageBytes > kMaxDibBytes)
        return FALSE;
    // The rows start at the file's offset, which may leave a gap after the colour table; both
    // must lie inside the file.
    const uint64_t nTableEnd = kBitmapFileHeaderSize + uint64_t{shape.nHeaderSize} + shape.nColourBytes;
    // The subtraction cannot wrap, since nOffBits is already known to be at most nLength. As the
    // table ends at or before nOffBits, the header and table copied below lie inside the file too.
    if (nOffBits < nTableEnd || nOffBits > nLength || shape.nImageBytes > nLength - nOffBits)
        return FALSE;
    // CreateBitmapFromDIB expects the rows right after the colour table, so the two parts are
    // joined without the gap. It then makes its own checks and refuses the 16-bit and 32-bit
    // images that ReadDibShape measures.
    std::vector<BYTE> dib(pDib, pDib + (nTableEnd - kBitmapFileHeaderSize));
    dib.insert(dib.end(), pFile + nOffBits, pFile + nOffBits + shape.nImageBytes);
    return CreateBitmapFromDIB(hDC, rhBitmap, dib.data(), dib.size());
}
