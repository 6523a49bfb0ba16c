// Bitmap objects: packed-DIB sizes, BMP files of every kind this program reads and the damaged
// ones it refuses, drawing on the screen, the printer and the plotter, copies and archives.
#include "archive_bytes.h"
#include "foundation/bitmap_archive.h"
#include "graphics/objects/bitmap.h"
#include "graphics_fixture.h"
#include "platform/afx/archive/archive.h"
#include "platform/afx/files/mem_file.h"
#include "platform/win/kernel/handle.h"

#include <algorithm>
#include <fstream>

namespace {

// A 3 x 2 picture: the top row red, blue, red; the bottom row white, black, white. Palettes
// hold black, white, red and blue (in that order) for the paletted depths; 1 bit draws red as
// white and blue as black.
std::vector<BYTE> MakeBmp(int nBits, int nHeaderSize, bool bTopDown) {
    const int w = 3, h = 2;
    // Rows are padded to whole 32-bit units. For three pixels that gives 4 bytes at 1, 4 and 8
    // bits, and at 24 bits (72 + 31) / 32 = 3 units, so 12 bytes for 9 bytes of pixels.
    const int nRow = (w * nBits + 31) / 32 * 4;
    // A core header has no colour count: its table is full.
    const int nColours = nBits == 24 ? 0 : nBits == 1 ? 2 : nHeaderSize == 12 ? 1 << nBits : 4;
    const int nEntry = nHeaderSize == 12 ? 3 : 4;
    size_t nOff = 0;
    std::vector<BYTE> v = BmpSkeleton(w, h, nBits, nHeaderSize, bTopDown, nColours, &nOff);
    // Offset 46 is the colour count of the longer headers: 14 bytes of file header plus 32. A core
    // header ends at byte 26, so the same write would damage its palette or run past the data. At
    // 1 bit the stored 0 stands for the full table of two.
    if (nHeaderSize != 12)
        PutLe32(v, 46, nBits == 1 ? 0 : nColours);
    const BYTE palette[4][3] = {{0, 0, 0}, {255, 255, 255}, {0, 0, 255}, {255, 0, 0}}; // blue, green, red
    // A full 8-bit core table has 256 entries, but the pixels use just the first four. Red, entry
    // 2, starts at 14 + 12 + 6 = 32 behind a core header and at 14 + 40 + 8 = 62 behind a 40-byte
    // one.
    for (int i = 0; i < std::min(nColours, 4); ++i)
        for (int c = 0; c < 3; ++c)
            v[14 + static_cast<size_t>(nHeaderSize + i * nEntry + c)] = palette[i][c];
    // Indexes per pixel: top row red blue red, bottom row white black white.
    const int top[3] = {2, 3, 2}, bottom[3] = {1, 0, 1};
    const int mono[2][3] = {{1, 0, 1}, {1, 0, 1}};
    const COLORREF rgb[2][3] = {{RGB(255, 0, 0), RGB(0, 0, 255), RGB(255, 0, 0)},
                                {RGB(255, 255, 255), RGB(0, 0, 0), RGB(255, 255, 255)}};
    for (int y = 0; y < h; ++y) {
        // Rows are stored bottom-up unless the height is negative, so the red-blue-red row y = 0
        // goes to file row 1 in a bottom-up file and to row 0 in a top-down one.
        const int fileRow = bTopDown ? y : h - 1 - y;
        BYTE* p = v.data() + nOff + static_cast<size_t>(fileRow * nRow);
        for (int x = 0; x < w; ++x) {
            const int index = nBits == 1 ? mono[y][x] : (y == 0 ? top : bottom)[x];
            if (nBits == 24) {
                p[x * 3] = GetBValue(rgb[y][x]);
                p[x * 3 + 1] = GetGValue(rgb[y][x]);
                p[x * 3 + 2] = GetRValue(rgb[y][x]);
            } else if (nBits == 8) {
                p[x] = static_cast<BYTE>(index);
            } else if (nBits == 4) {
                // Two pixels share a byte, the left one in the high half: indexes 2, 3, 2 become
                // 0x23 0x20. The OR needs bytes that start at zero.
                p[x / 2] |= static_cast<BYTE>(index << (x % 2 == 0 ? 4 : 0));
            } else {
                // The leftmost pixel is the highest bit, so 1, 0, 1 becomes 0xA0. Writing to p[0]
                // alone holds for widths up to eight.
                p[0] |= static_cast<BYTE>(index << (7 - x));
            }
        }
    }
    return v;
}

class BitmapFiles : public GraphicsTest {
protected:
    // The number in the name keeps a later picture from overwriting an earlier one in the same
    // test. The temporary stream closes at the end of its statement, so the bytes are on disk
    // before the path is returned.
    std::string Write(const std::vector<BYTE>& bytes) {
        const std::string path = m_config.Path() + "/picture" + std::to_string(m_nFiles++) + ".bmp";
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    // The loaded picture's pixels, or none when nothing loaded.
    std::vector<COLORREF> Load(const std::vector<BYTE>& bytes) {
        CBitmap target;
        CDrawBitmap::LoadFromFile(nullptr, target, Write(bytes).c_str());
        // A null handle is how a refused file shows. The empty result cannot be mistaken for a
        // picture, because the pictures made here have six pixels.
        if (target.m_hObject == nullptr)
            return {};
        MemoryCanvas canvas(1, 1);
        CDC memory;
        memory.CreateCompatibleDC(nullptr);
        CBitmap* pOld = memory.SelectObject(&target);
        std::vector<COLORREF> pixels;
        // This is the dimension recorded on the bitmap object, not one measured from its pixels. A
        // loader that forgot to record it would give 0 x 0 here, and the result would look like a
        // refused file.
        const CSize size = target.GetBitmapDimension();
        for (int y = 0; y < size.cy; ++y)
            for (int x = 0; x < size.cx; ++x)
                pixels.push_back(memory.GetPixel(x, y));
        // The bitmap has to leave the memory DC before it is deleted, since GDI does not delete a
        // bitmap that is still selected.
        memory.SelectObject(pOld);
        return pixels;
    }
    int m_nFiles = 0;
};

} // namespace

TEST(DibSizes, RowsColourTablesAndTotals) {
    // The picture is 3 x 2 throughout. The image is two padded rows, such as 2 x 12 = 24 bytes at
    // 24 bits, and the table is four bytes for each of 2^bits colours, such as 16 x 4 = 64 at 4
    // bits.
    struct Case {
        int bits;
        uint64_t image;
        DWORD table;
    } cases[] = {{1, 8, 8}, {4, 8, 64}, {8, 8, 1024}, {24, 24, 0}};
    for (Case c : cases) {
        // The buffer holds the header alone, so the sizes must come from its fields. The colour
        // count stays 0, which means a full table.
        std::vector<BYTE> dib(40, 0);
        PutLe32(dib, 0, 40);
        PutLe32(dib, 4, 3);
        PutLe32(dib, 8, 2);
        PutLe16(dib, 12, 1);
        PutLe16(dib, 14, c.bits);
        EXPECT_EQ(DibHeaderSize(dib.data(), dib.size()), 40u);
        EXPECT_EQ(DibImageSize(dib.data(), dib.size()), c.image) << c.bits;
        EXPECT_EQ(DibColorTableSize(dib.data(), dib.size()), c.table) << c.bits;
        EXPECT_EQ(DibTotalSize(dib.data(), dib.size()), 40 + c.table + c.image);
        EXPECT_EQ(DibBits(dib.data(), dib.size()), nullptr) << "the rows are not there";
        // With exactly the total size present, for example 40 + 1024 + 8 = 1072 bytes at 8 bits,
        // the pixel pointer is valid and lands right behind the table.
        dib.resize(40 + c.table + c.image);
        EXPECT_EQ(DibBits(dib.data(), dib.size()), dib.data() + 40 + c.table);
    }
    // A core header keeps width and height as 16-bit values at 4 and 6 and the depth at 10.
    // Sixteen colours of three bytes make 48.
    std::vector<BYTE> core(12, 0);
    PutLe32(core, 0, 12);
    PutLe16(core, 4, 3);
    PutLe16(core, 6, 2);
    PutLe16(core, 10, 4);
    EXPECT_EQ(DibColorTableSize(core.data(), core.size()), 48u) << "3 bytes per entry";
    // A header size of 20 matches no known header and answers 0. So does a buffer of three bytes,
    // too short for the four-byte size field itself.
    std::vector<BYTE> odd(40, 0);
    PutLe32(odd, 0, 20);
    EXPECT_EQ(DibHeaderSize(odd.data(), odd.size()), 0u);
    EXPECT_EQ(DibHeaderSize(odd.data(), 3), 0u);
}

TEST_F(BitmapFiles, EveryDepthAndHeaderLoadsTheRightPixels) {
    const std::vector<COLORREF> colour = {RGB(255, 0, 0),     RGB(0, 0, 255), RGB(255, 0, 0),
                                          RGB(255, 255, 255), RGB(0, 0, 0),   RGB(255, 255, 255)};
    const std::vector<COLORREF> mono = {RGB(255, 255, 255), RGB(0, 0, 0), RGB(255, 255, 255),
                                        RGB(255, 255, 255), RGB(0, 0, 0), RGB(255, 255, 255)};
    // Pixels are compared from the top row down, so both row orders must give the same list. The
    // loops cover 4 depths x 5 header variants = 20 files.
    for (int bits : {1, 4, 8, 24})
        for (int header : {12, 40, 108})
            for (bool topDown : {false, true}) {
                if (header == 12 && topDown)
                    continue; // the core header has no sign for the height
                EXPECT_EQ(Load(MakeBmp(bits, header, topDown)), bits == 1 ? mono : colour)
                    << bits << " bits, header " << header << (topDown ? ", top-down" : "");
            }
}

TEST_F(BitmapFiles, DamagedFilesLoadNothing) {
    const std::vector<BYTE> good = MakeBmp(8, 40, false);
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"signature", good},           {"short file", std::vector<BYTE>(good.begin(), good.end() - 1)},
        {"offset past the end", good}, {"offset inside the colour table", good},
        {"huge dimensions", good},     {"too many colours", good},
        {"unknown header", good},      {"empty", {}},
    };
    // The cases start as copies of one good file and get a single kind of damage, so a refusal
    // points to one check. The short file lacks just its last byte.
    cases[0].bytes[0] = 'X';
    PutLe32(cases[2].bytes, 10, 100000);
    // Four colours of four bytes behind a 54-byte pair of headers occupy bytes 54 to 69, so pixels
    // said to start at 60 would overlap the table.
    PutLe32(cases[3].bytes, 10, 60);
    // At 8 bits these dimensions need 2^60 bytes. A 32-bit product would wrap to 0 and seem to fit
    // the file, so the size check has to calculate in 64 bits.
    PutLe32(cases[4].bytes, 18, 1 << 30);
    PutLe32(cases[4].bytes, 22, 1 << 30);
    PutLe32(cases[5].bytes, 46, 100000);
    PutLe32(cases[6].bytes, 14, 64);
    for (const Case& c : cases)
        EXPECT_TRUE(Load(c.bytes).empty()) << c.what;
    CBitmap target;
    // The target holds a bitmap beforehand, which shows that a failed load also drops the old
    // picture instead of leaving it in place.
    target.CreateBitmap(2, 2, 1, 1, nullptr);
    CDrawBitmap::LoadFromFile(nullptr, target, (m_config.Path() + "/missing.bmp").c_str());
    EXPECT_EQ(target.m_hObject, nullptr) << "a file that is not there leaves the target empty";
    BITMAPFILEHEADER header{};
    EXPECT_EQ(CDrawBitmap::OpenBitmapFile(Write(cases[0].bytes).c_str(), &header), INVALID_HANDLE_VALUE);
}

TEST_F(BitmapFiles, TheFileHeaderReadsEachFieldLittleEndian) {
    // Every byte differs, so a field read from the wrong byte shows.
    const std::vector<BYTE> bytes = {'B',  'M',  0x11, 0x22, 0x33, 0x44, 0x55,
                                     0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB, 0xCC};
    BITMAPFILEHEADER header{};
    // Fourteen bytes are enough here although bfSize claims far more: opening checks the signature
    // and reads the header, while the size checks belong to loading. On success the caller must
    // close the handle.
    HANDLE hFile = CDrawBitmap::OpenBitmapFile(Write(bytes).c_str(), &header);
    ASSERT_NE(hFile, INVALID_HANDLE_VALUE);
    CloseHandle(hFile);
    EXPECT_EQ(header.bfType, 0x4D42);
    // The fields follow one another without padding, at offsets 0, 2, 6, 8 and 10. A header read
    // with bfSize aligned to offset 4 would give a different number here.
    EXPECT_EQ(header.bfSize, 0x44332211u);
    EXPECT_EQ(header.bfReserved1, 0x6655);
    EXPECT_EQ(header.bfReserved2, 0x8877);
    EXPECT_EQ(header.bfOffBits, 0xCCBBAA99u);
}

TEST_F(BitmapFiles, DrawsStretchedHitsEverywhereAndOutlinesOnThePlotter) {
    auto* pBitmap = new CBitmap;
    CDrawBitmap::LoadFromFile(nullptr, *pBitmap, Write(MakeBmp(24, 40, false)).c_str());
    CDrawBitmap picture(CPoint(0, 0), CPoint(60, 40), pBitmap);
    MemoryCanvas canvas(64, 44);
    picture.Draw(&canvas.m_dc, m_pCache.get(), 100);
    // Three by two pixels on 60 x 40 make blocks of 20 x 20, so the samples fall well inside the
    // red, blue, white and black blocks. The one at x = 61 lies past the right edge and must keep
    // the background.
    EXPECT_EQ(canvas.m_dc.GetPixel(10, 10), RGB(255, 0, 0));
    EXPECT_EQ(canvas.m_dc.GetPixel(30, 5), RGB(0, 0, 255));
    EXPECT_EQ(canvas.m_dc.GetPixel(50, 30), RGB(255, 255, 255));
    EXPECT_EQ(canvas.m_dc.GetPixel(30, 30), RGB(0, 0, 0));
    EXPECT_EQ(canvas.m_dc.GetPixel(61, 10), RGB(255, 255, 255));
    CPoint inside(30, 20);
    // The middle of a picture answers 2, where the base object answers 1 for its interior.
    EXPECT_EQ(picture.HitTestHandle(inside, 100), 2);

    RecordingDC rec("Plotter");
    picture.Draw(&rec.m_dc, m_pCache.get(), 100);
    const auto calls = rec.Calls();
    // The plotter gets the four sides of the rectangle as lines and no pixels.
    EXPECT_EQ(CallsOf(calls, META_LINETO).size(), 4u);
    EXPECT_TRUE(CallsOf(calls, META_STRETCHDIB).empty());

    // A printer gets the picture stretched over the zoomed rectangle, by way of a packed DIB.
    RecordingDC printer("Colour Printer");
    picture.Draw(&printer.m_dc, m_pCache.get(), 50);
    const auto printed = CallsOf(printer.Calls(), META_STRETCHDIB);
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].Dword(0), SRCCOPY);
    // Metafile parameters are stored last argument first, so height comes before width: words 3
    // and 4 are the source size, 7 and 8 the target size. At zoom 50 the 60 x 40 rectangle becomes
    // 30 x 20.
    EXPECT_EQ(CSize(printed[0].Param(4), printed[0].Param(3)), CSize(3, 2)) << "the whole picture";
    EXPECT_EQ(CSize(printed[0].Param(8), printed[0].Param(7)), CSize(30, 20)) << "onto the zoomed rectangle";

    std::unique_ptr<CDrawObj> copy(picture.CloneOffset(CPoint(0, 0), 0));
    auto* pCopy = static_cast<CDrawBitmap*>(copy.get());
    ASSERT_NE(pCopy->m_pBitmap, nullptr);
    // The copy needs a GDI bitmap of its own; with a shared handle, deleting one object would take
    // the picture from the other.
    EXPECT_NE(pCopy->m_pBitmap->m_hObject, pBitmap->m_hObject);
    EXPECT_EQ(pCopy->m_pBitmap->GetBitmapDimension(), CSize(3, 2));

    // The archive record keeps the picture.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(&picture);
        ar.Close();
    }
    // Storing leaves the file position at the end, so it must go back before loading. The writing
    // archive is closed by then, which has flushed its buffer into the file.
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    std::unique_ptr<CObject> loaded(ar.ReadObject(RUNTIME_CLASS(CDrawBitmap)));
    auto* pLoaded = static_cast<CDrawBitmap*>(loaded.get());
    ASSERT_NE(pLoaded->m_pBitmap, nullptr);
    EXPECT_EQ(pLoaded->m_pBitmap->GetBitmapDimension(), CSize(3, 2));
    canvas.Clear();
    pLoaded->Draw(&canvas.m_dc, m_pCache.get(), 100);
    EXPECT_EQ(canvas.Pixels(), [&] {
        canvas.Clear();
        picture.Draw(&canvas.m_dc, m_pCache.get(), 100);
        return canvas.Pixels();
    }());

    // Handle 6 is the bottom-right corner: the right side goes from 60 to 120 while the other
    // three sides stay.
    picture.SetRectFromHandle(6, CPoint(60, 0), nullptr, 0, FALSE);
    EXPECT_EQ(picture.m_rect, CRect(0, 0, 120, 40)) << "a corner drag stretches the picture";
}

TEST_F(BitmapFiles, APictureWithoutABitmapSavesAndLoads) {
    // A failed load leaves the object without a bitmap; saving it must not make an unreadable
    // drawing.
    CDrawBitmap empty(CPoint(0, 0), CPoint(10, 10), nullptr);
    // The record has to say that there is no bitmap, so that loading gives back a null pointer and
    // still reads the rectangle correctly.
    std::unique_ptr<CObject> loaded = LoadObject(StoreObject(&empty), RUNTIME_CLASS(CDrawBitmap));
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(static_cast<CDrawBitmap*>(loaded.get())->m_pBitmap, nullptr);
    EXPECT_EQ(static_cast<CDrawBitmap*>(loaded.get())->m_rect, CRect(0, 0, 10, 10));
    MemoryCanvas canvas(4, 4);
    // Drawing must cope with the null bitmap and still report 1, the same for the drag outline.
    EXPECT_EQ(static_cast<CDrawBitmap*>(loaded.get())->Draw(&canvas.m_dc, m_pCache.get(), 100), 1);
    EXPECT_EQ(static_cast<CDrawBitmap*>(loaded.get())->DrawXor(&canvas.m_dc, m_pCache.get(), 100, nullptr), 1)
        << "dragged, it shows nothing";
}
