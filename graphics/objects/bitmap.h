// CDrawBitmap: a raster picture stretched into the object's rectangle. The bitmap's dimension
// attribute holds its size in pixels. Loading a .bmp file goes through the foundation's checked
// packed-DIB path.
#pragma once

#include "graphics/objects/draw_obj.h"

#include <memory>

class CDrawBitmap : public CDrawObj {
    DECLARE_SERIAL(CDrawBitmap)
public:
    CDrawBitmap() = default;
    // Takes the bitmap over.
    CDrawBitmap(CPoint corner, CPoint opposite, CBitmap* pBitmap);
    ~CDrawBitmap() override;

    std::unique_ptr<CBitmap> m_pBitmap;

    // A .bmp file into the target (on pDC's device, or the screen's); a file that is missing,
    // unreadable or does not hold together leaves the target without a bitmap.
    static void LoadFromFile(CDC* pDC, CBitmap& target, LPCSTR lpszPathName);
    // Opens the file and reads its 14-byte header; the invalid handle for a file that is not a
    // BMP file. The caller closes the handle.
    static HANDLE OpenBitmapFile(LPCSTR lpszPathName, BITMAPFILEHEADER* pHeader);

    void Serialize(CArchive& ar) override;
    void CopyFrom(const CDrawObj* pSource) override;
    int HitTestHandle(CPoint& point, int nZoom) override;
    int Draw(CDC* pDC, CGdiCache* pCache, int nZoom) override;
    // SRCINVERT: blitting twice restores the screen.
    int DrawXor(CDC* pDC, CGdiCache* pCache, int nZoom, const CPoint* pOffset) override;
    int GetType() const override;

private:
    int Blit(CDC* pDC, const CRect& zoomed, CBitmap* pBitmap, DWORD dwRop) const;
};
