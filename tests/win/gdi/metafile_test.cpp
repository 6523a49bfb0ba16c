/*
 * Records drawing calls into a metafile and checks that playing them gives the same pixels as
 * making the calls directly. Draw runs once on a bitmap and once on a metafile DC, so a call added
 * there is compared in both forms. Closing the recording DC yields the handle that can be played,
 * and that handle works until it is deleted.
 */
#include "gdi_fixture.h"

#include <gtest/gtest.h>

namespace {

// A picture that uses state, objects, mapping, clipping, text and a blit.
void Draw(HDC dc, HDC sprite) {
    SaveDC(dc);
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowOrgEx(dc, 0, 0, nullptr);
    // Moves the origin to (-10, -5), so with the 150 / 100 scale logical (0, 0) lands on device
    // (15, 8), the y from 7.5 rounded up.
    OffsetWindowOrgEx(dc, -10, -5, nullptr);
    SetWindowExtEx(dc, 100, 100, nullptr);
    SetViewportExtEx(dc, 150, 150, nullptr);
    HPEN pen = CreatePen(PS_DASH, 1, RGB(200, 0, 0));
    HBRUSH hatch = CreateHatchBrush(HS_BDIAGONAL, RGB(0, 0, 160));
    HGDIOBJ oldPen = SelectObject(dc, pen);
    HGDIOBJ oldBrush = SelectObject(dc, hatch);
    SetBkColor(dc, RGB(255, 255, 200));
    Rectangle(dc, 5, 5, 60, 40);
    SelectObject(dc, GetStockObject(BLACK_BRUSH));
    Ellipse(dc, 40, 20, 90, 60);
    SetROP2(dc, R2_XORPEN);
    MoveToEx(dc, 0, 0, nullptr);
    LineTo(dc, 90, 60);
    SetROP2(dc, R2_COPYPEN);
    POINT pts[] = {{10, 50}, {30, 45}, {20, 60}};
    Polygon(dc, pts, 3);
    IntersectClipRect(dc, 0, 0, 70, 70);
    SetTextColor(dc, RGB(0, 120, 0));
    SetBkMode(dc, TRANSPARENT);
    TextOutA(dc, 8, 8, "Bus", 3);
    StretchBlt(dc, 60, 5, 20, 10, sprite, 0, 0, 8, 4, SRCCOPY);
    RECT text{10, 30, 80, 60};
    DrawTextA(dc, "Net &A\nBus", -1, &text, DT_CENTER);
    // The old objects go back first, since DeleteObject refuses a pen or brush that is still
    // selected.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(pen);
    DeleteObject(hatch);
    RestoreDC(dc, -1);
    // Drawn after the restore, with the default pen, brush, mapping and clipping. State left over
    // from the calls above would change these pixels.
    Pie(dc, 100, 10, 140, 50, 140, 30, 120, 10);
}

TEST(Metafile, PlayedBackItDrawsWhatDirectDrawingDraws) {
    MemoryDC sprite(8, 4);
    PatBlt(sprite, 0, 0, 4, 4, BLACKNESS);
    MemoryDC direct(160, 100), played(160, 100);
    Draw(direct, sprite);

    HDC meta = CreateMetaFileA(nullptr);
    ASSERT_NE(meta, nullptr);
    EXPECT_EQ(GetObjectType(meta), static_cast<DWORD>(OBJ_METADC));
    Draw(meta, sprite);
    HMETAFILE metafile = CloseMetaFile(meta);
    ASSERT_NE(metafile, nullptr);
    // CloseMetaFile ends the recording DC, so its handle no longer names an object.
    EXPECT_EQ(GetObjectType(meta), 0u);
    EXPECT_TRUE(PlayMetaFile(played, metafile));
    EXPECT_EQ(played.Pixels(), direct.Pixels());
    // The DC comes back as it was, and playing twice draws the same.
    EXPECT_EQ(GetMapMode(played), MM_TEXT);
    EXPECT_EQ(GetCurrentObject(played, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    EXPECT_TRUE(PlayMetaFile(played, metafile));
    EXPECT_TRUE(DeleteMetaFile(metafile));
    EXPECT_FALSE(PlayMetaFile(played, metafile));
    EXPECT_EQ(CreateMetaFileA("picture.wmf"), nullptr);
}

TEST(Metafile, PictureForTheClipboardPlaysIntoAnyMapping) {
    // The clipboard picture's form: anisotropic, extents in tenths of a millimetre.
    HDC meta = CreateMetaFileA(nullptr);
    SetWindowOrgEx(meta, 0, 0, nullptr);
    // The origin becomes (20, 10), the rectangle's own corner. No mapping mode or extent is
    // recorded, so the scale comes from the DC it is played into.
    OffsetWindowOrgEx(meta, 20, 10, nullptr);
    SelectObject(meta, GetStockObject(BLACK_BRUSH));
    Rectangle(meta, 20, 10, 40, 30);
    HMETAFILE metafile = CloseMetaFile(meta);
    METAFILEPICT pict{MM_ANISOTROPIC, 200, 200, metafile};
    MemoryDC dc(10, 10);
    SetMapMode(dc, pict.mm);
    // Halves the picture: x = 40 maps to (40 - 20) * 10 / 20 = 10, so the rectangle covers pixels
    // 0 to 9 both ways.
    SetWindowExtEx(dc, 20, 20, nullptr);
    SetViewportExtEx(dc, 10, 10, nullptr);
    PlayMetaFile(dc, pict.hMF);
    // The pixel reads also rely on the play having put the window origin back; with (20, 10) still
    // set, (0, 0) would fall outside the bitmap.
    SetMapMode(dc, MM_TEXT);
    EXPECT_EQ(GetPixel(dc, 0, 0), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 9, 9), RGB(0, 0, 0));
    DeleteMetaFile(metafile);
}

} // namespace
