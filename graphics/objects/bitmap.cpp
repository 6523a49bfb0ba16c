/*
 * Implements a drawing object that owns a bitmap and stretches it into its rectangle. The picture
 * comes from the constructor, an archive or another object's copy, while LoadFromFile fills a
 * bitmap the caller supplies. Draw picks a method to suit the device, and both it and DrawXor end
 * in Blit, which needs m_pBitmap to be set. Source sizes come from the dimension recorded on the
 * bitmap, so that value has to be kept with it.
 */
#include "graphics/objects/bitmap.h"

#include "foundation/bitmap_archive.h"
#include "platform/afx/archive/archive.h"
#include "platform/win/kernel/file.h"
#include "platform/win/kernel/handle.h"

#include <vector>

namespace {

// Larger files are not pictures of a design: refuse them before reading.
constexpr DWORD kMaxBitmapFile = 128u << 20;

// A device context for the screen, released by the CDC destructor when it goes out of scope.
class CScreenDC : public CDC {
public:
    CScreenDC() { CreateDC(nullptr, "DISPLAY", nullptr, nullptr); }
};

} // namespace

// Takes ownership of pBitmap, which may be null. The two corners may come in any order, as the
// rectangle is normalized.
CDrawBitmap::CDrawBitmap(CPoint corner, CPoint opposite, CBitmap* pBitmap) : m_pBitmap(pBitmap) {
    m_rect.SetRect(corner, opposite);
    NormalizeBounds(m_rect);
}

CDrawBitmap::~CDrawBitmap() = default;

// Checks the "BM" signature and fills the header. On success the caller has to close the handle,
// whose position is then just past the header; on failure the file is closed and pHeader is left
// alone.
HANDLE CDrawBitmap::OpenBitmapFile(LPCSTR lpszPathName, BITMAPFILEHEADER* pHeader) {
    HANDLE hFile = CreateFileA(lpszPathName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    if (hFile == INVALID_HANDLE_VALUE)
        return INVALID_HANDLE_VALUE;
    BYTE bytes[kBitmapFileHeaderSize] = {};
    DWORD nRead = 0;
    if (!ReadFile(hFile, bytes, sizeof(bytes), &nRead, nullptr) || nRead != sizeof(bytes) ||
        bytes[0] != 'B' || bytes[1] != 'M') {
        CloseHandle(hFile);
        return INVALID_HANDLE_VALUE;
    }
    // Puts a little-endian value together from single bytes, so structure padding plays no part:
    // 36 00 01 00 in hex gives 0x00010036. The top byte is widened before the shift to keep it out
    // of the sign bit.
    auto dword = [&](int i) {
        return static_cast<DWORD>(bytes[i] | bytes[i + 1] << 8 | bytes[i + 2] << 16 |
                                  static_cast<DWORD>(bytes[i + 3]) << 24);
    };
    pHeader->bfType = static_cast<WORD>(bytes[0] | bytes[1] << 8);
    pHeader->bfSize = dword(2);
    pHeader->bfReserved1 = static_cast<WORD>(bytes[6] | bytes[7] << 8);
    pHeader->bfReserved2 = static_cast<WORD>(bytes[8] | bytes[9] << 8);
    pHeader->bfOffBits = dword(10);
    return hFile;
}

void CDrawBitmap::LoadFromFile(CDC* pDC, CBitmap& target, LPCSTR lpszPathName) {
    // The old picture goes first, so after any failure below the target is empty.
    target.DeleteObject();
    BITMAPFILEHEADER header{};
    HANDLE hFile = OpenBitmapFile(lpszPathName, &header);
    if (hFile == INVALID_HANDLE_VALUE)
        return;
    const DWORD nSize = GetFileSize(hFile, nullptr);
    std::vector<BYTE> bytes;
    DWORD nRead = 0;
    bool bRead = nSize != INVALID_FILE_SIZE && nSize >= kBitmapFileHeaderSize && nSize <= kMaxBitmapFile;
    if (bRead) {
        bytes.resize(nSize);
        // The header has already been read, but the conversion gets the whole file, so reading
        // starts again at the beginning.
        SetFilePointer(hFile, 0, nullptr, FILE_BEGIN);
        bRead = ReadFile(hFile, bytes.data(), nSize, &nRead, nullptr) && nRead == nSize;
    }
    CloseHandle(hFile);
    if (!bRead)
        return;
    CScreenDC screen;
    HBITMAP hBitmap = nullptr;
    if (CreateBitmapFromBmpFile(pDC != nullptr ? pDC->m_hDC : screen.m_hDC, hBitmap, bytes.data(),
                                bytes.size()))
        target.Attach(hBitmap);
}

void CDrawBitmap::Serialize(CArchive& ar) {
    CDrawObj::Serialize(ar);
    if (ar.IsStoring()) {
        WriteBitmapToArchive(ar, m_pBitmap != nullptr ? static_cast<HBITMAP>(*m_pBitmap) : nullptr);
        return;
    }
    HBITMAP hBitmap = nullptr;
    ReadBitmapFromArchive(ar, hBitmap);
    // The old bitmap is dropped only after the read, so an exception thrown there leaves it in
    // place. An archive without a picture ends with m_pBitmap null.
    m_pBitmap.reset();
    if (hBitmap != nullptr) {
        m_pBitmap = std::make_unique<CBitmap>();
        m_pBitmap->Attach(hBitmap);
    }
}

// Makes a separate bitmap, so the two objects never share a handle. A source of another kind, or
// one without a picture, clears the picture here after the base part has been copied.
void CDrawBitmap::CopyFrom(const CDrawObj* pSource) {
    CDrawObj::CopyFrom(pSource);
    const auto* pOther = dynamic_cast<const CDrawBitmap*>(pSource);
    if (pOther == nullptr || pOther->m_pBitmap == nullptr || pOther->m_pBitmap->m_hObject == nullptr) {
        m_pBitmap.reset();
        return;
    }
    const CSize size = pOther->m_pBitmap->GetBitmapDimension();
    CScreenDC screen;
    CDC source, copy;
    source.CreateCompatibleDC(&screen);
    copy.CreateCompatibleDC(&screen);
    auto pCopy = std::make_unique<CBitmap>();
    CBitmap* pOldSource = source.SelectObject(pOther->m_pBitmap.get());
    // This has to follow the selection above: a new memory context holds a monochrome bitmap, and
    // a bitmap made compatible with that would lose its colours.
    pCopy->CreateCompatibleBitmap(&source, size.cx, size.cy);
    CBitmap* pOldCopy = copy.SelectObject(pCopy.get());
    copy.BitBlt(0, 0, size.cx, size.cy, &source, 0, 0, SRCCOPY);
    copy.SelectObject(pOldCopy);
    source.SelectObject(pOldSource);
    // The recorded dimension is not part of the pixels. Without this line the copy would report 0
    // x 0, and Blit would have no source size.
    pCopy->SetBitmapDimension(size.cx, size.cy);
    m_pBitmap = std::move(pCopy);
}

int CDrawBitmap::HitTestHandle(CPoint& point, int nZoom) {
    const int nHit = HitTestCorners(point, nZoom);
    // A bitmap counts as hit anywhere inside its rectangle, not just on its edge.
    return nHit == kHitInside ? kHitFigure : nHit;
}

int CDrawBitmap::Blit(CDC* pDC, const CRect& zoomed, CBitmap* pBitmap, DWORD dwRop) const {
    CDC memory;
    if (!memory.CreateCompatibleDC(pDC))
        return 0;
    // The size comes from m_pBitmap even when pBitmap is the printer's version, so both need the
    // same pixel size.
    const CSize size = m_pBitmap->GetBitmapDimension();
    CBitmap* pOld = memory.SelectObject(pBitmap);
    pDC->StretchBlt(zoomed.left, zoomed.top, zoomed.Width(), zoomed.Height(), &memory, 0, 0, size.cx, size.cy,
                    dwRop);
    memory.SelectObject(pOld);
    return 1;
}

int CDrawBitmap::Draw(CDC* pDC, CGdiCache*, int nZoom) {
    CRect zoomed = m_rect;
    ScaleRectPercent(zoomed, nZoom);
    // Pen plotters cannot show pixels, so they get a black frame in place of the picture, even
    // when there is no bitmap.
    if (pDC->GetDeviceCaps(TECHNOLOGY) == DT_PLOTTER) {
        CPen pen(PS_SOLID, 0, RGB(0, 0, 0));
        CPen* pOld = pDC->SelectObject(&pen);
        pDC->MoveTo(zoomed.left, zoomed.top);
        pDC->LineTo(zoomed.right, zoomed.top);
        pDC->LineTo(zoomed.right, zoomed.bottom);
        pDC->LineTo(zoomed.left, zoomed.bottom);
        pDC->LineTo(zoomed.left, zoomed.top);
        pDC->SelectObject(pOld);
        return 1;
    }
    if (m_pBitmap == nullptr || m_pBitmap->m_hObject == nullptr)
        return 1;
    if (!pDC->IsPrinting())
        return Blit(pDC, zoomed, m_pBitmap.get(), SRCCOPY);
    // A printer gets the picture through a packed DIB made on the screen.
    CScreenDC screen;
    // The first call, without a buffer, gives the size; the second fills the buffer.
    const DWORD nSize = GetBitmapBitsSize(screen.m_hDC, *m_pBitmap, nullptr);
    std::vector<BYTE> dib(nSize);
    if (nSize == 0 || GetBitmapBitsSize(screen.m_hDC, *m_pBitmap, dib.data()) == 0)
        return 1;
    HBITMAP hPrinted = nullptr;
    if (!CreateBitmapFromDIB(pDC->m_hDC, hPrinted, dib.data(), dib.size()))
        return 1;
    CBitmap printed;
    // From here the CBitmap owns the handle and deletes it on return, after Blit has selected it
    // out again.
    printed.Attach(hPrinted);
    return Blit(pDC, zoomed, &printed, SRCCOPY);
}

int CDrawBitmap::DrawXor(CDC* pDC, CGdiCache*, int nZoom, const CPoint* pOffset) {
    if (m_pBitmap == nullptr || m_pBitmap->m_hObject == nullptr)
        return 1;
    CRect zoomed = m_rect;
    // The offset is added before the zoom, so it is in the units of m_rect.
    if (pOffset != nullptr)
        zoomed.OffsetRect(*pOffset);
    ScaleRectPercent(zoomed, nZoom);
    // SRCINVERT combines the pixels by exclusive or, so a second call with the same arguments
    // restores the background.
    return Blit(pDC, zoomed, m_pBitmap.get(), SRCINVERT);
}

int CDrawBitmap::GetType() const {
    return kTypeBitmap;
}
