// Bitmaps and font descriptions inside the class library's archives, and the packed
// device-independent form through which a bitmap is archived.
//
// Bitmap record: the dimension attribute (x, y: 4 bytes each, signed), the length of the DIB
// block (4 bytes, unsigned), then the packed DIB: a 40-byte BITMAPINFOHEADER, the colour table
// and the pixel rows, each padded to 4 bytes. Font record: the 60 bytes of a LOGFONTA.
// All numbers little-endian. A record that does not hold together is a format error
// (CArchiveException::badIndex) and leaves the bitmap or font as it was.
#pragma once

#include "platform/win/gdi_types.h"
#include "platform/win/types.h"

#include <cstddef>

class CArchive;

// Bytes of the packed DIB of a bitmap (1, 4, 8 or 24 bits per pixel, chosen from the bitmap's
// planes times bits per pixel); with a buffer, also fills it. 0 for a handle that is no bitmap.
DWORD GetBitmapBitsSize(HDC hDC, HBITMAP hBitmap, BYTE* pBuffer);
// Makes a bitmap from a packed DIB (a 12- or 40-byte header), puts it in rhBitmap (deleting the
// bitmap that was there) and sets its dimension attribute to the DIB's size. FALSE, with
// rhBitmap untouched, when the block is not a DIB this program reads.
BOOL CreateBitmapFromDIB(HDC hDC, HBITMAP& rhBitmap, const BYTE* pDib, size_t nLength);

CArchive& WriteBitmapToArchive(CArchive& ar, HBITMAP hBitmap);
CArchive& ReadBitmapFromArchive(CArchive& ar, HBITMAP& rhBitmap);

CArchive& WriteFontToArchive(CArchive& ar, const LOGFONTA& font);
CArchive& ReadFontFromArchive(CArchive& ar, LOGFONTA& font);

// Size of the font record.
constexpr size_t kFontRecordSize = 60;
