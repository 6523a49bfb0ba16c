// Bitmaps and font descriptions inside the class library's archives, and the packed
// device-independent form through which a bitmap is archived.
//
// Bitmap record: the dimension attribute (x, y: 4 bytes each, signed), the length of the DIB
// block (4 bytes, unsigned), then the packed DIB: a 40-byte BITMAPINFOHEADER, the colour table
// and the pixel rows, each padded to 4 bytes. Font record: the 60 bytes of a LOGFONTA.
// All numbers little-endian. A record that does not hold together is a format error
// (CArchiveException::badIndex) and leaves the bitmap or font as it was; so is a DIB block of
// more than 128 MB, or of more than 32 Mi pixels (width times height), which would decode to more
// than 128 MB.
#pragma once

#include "platform/win/gdi_types.h"
#include "platform/win/types.h"

#include <cstddef>
#include <cstdint>

class CArchive;

// Bytes of the packed DIB of a bitmap (1, 4, 8 or 24 bits per pixel, chosen from the bitmap's
// planes times bits per pixel); with a buffer, also fills it. 0 for a handle that is no bitmap.
DWORD GetBitmapBitsSize(HDC hDC, HBITMAP hBitmap, BYTE* pBuffer);
// Makes a bitmap from a packed DIB (a 12- or 40-byte header), puts it in rhBitmap (deleting the
// bitmap that was there) and sets its dimension attribute to the DIB's size. FALSE, with
// rhBitmap untouched, when the block is not a DIB this program reads or holds more pixels than
// the cap above.
BOOL CreateBitmapFromDIB(HDC hDC, HBITMAP& rhBitmap, const BYTE* pDib, size_t nLength);

// Packed DIB arithmetic. Every helper reads only the nLength bytes it is given and answers 0 (or
// null) for a block that is no DIB this program reads: a header that is not 12, 40 or more bytes
// (108 and 124 are the later header kinds), or one that does not fit.
// The header's own size field.
DWORD DibHeaderSize(const BYTE* pDib, size_t nLength);
// Bytes of the colour table: 3 per entry after a 12-byte header, else 4; biClrUsed entries when
// set, else 2^bits, none for 24 bits per pixel.
DWORD DibColorTableSize(const BYTE* pDib, size_t nLength);
// Bytes of the pixel rows, each padded to 4 bytes.
uint64_t DibImageSize(const BYTE* pDib, size_t nLength);
// Header, colour table and pixel rows.
uint64_t DibTotalSize(const BYTE* pDib, size_t nLength);
// The pixel rows; null when the block is too short to hold them.
const BYTE* DibBits(const BYTE* pDib, size_t nLength);

// A .bmp file's bytes (the 14-byte file header, then a packed DIB whose rows start at bfOffBits)
// into rhBitmap, as CreateBitmapFromDIB. FALSE, with rhBitmap untouched, for a file whose
// signature, offset, colour count or image size does not match the bytes there are.
BOOL CreateBitmapFromBmpFile(HDC hDC, HBITMAP& rhBitmap, const BYTE* pFile, size_t nLength);

// A null handle is written as an empty record (no DIB), which reads back as a null handle.
CArchive& WriteBitmapToArchive(CArchive& ar, HBITMAP hBitmap);
CArchive& ReadBitmapFromArchive(CArchive& ar, HBITMAP& rhBitmap);

CArchive& WriteFontToArchive(CArchive& ar, const LOGFONTA& font);
CArchive& ReadFontFromArchive(CArchive& ar, LOGFONTA& font);

// Size of the font record.
constexpr size_t kFontRecordSize = 60;
