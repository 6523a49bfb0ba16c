// Rubber-band feedback: every figure drawn twice in XOR over text, hatches and a picture leaves
// every pixel and its own geometry as they were.
#include "graphics/objects/bitmap.h"
#include "graphics/objects/group.h"
#include "graphics/objects/line.h"
#include "graphics/objects/link.h"
#include "graphics/objects/poly.h"
#include "graphics/objects/rect.h"
#include "graphics/text/draw_text.h"
#include "graphics_fixture.h"
#include "platform/afx/archive/archive.h"
#include "platform/afx/files/mem_file.h"

#include <cstring>
#include <functional>

namespace {

// Returns the bytes that the object's own Serialize stores, so two results can be compared to see
// whether any stored field has changed. The const_cast is there because Serialize is called on a
// non-const object, although an archive in store mode only writes out.
std::vector<BYTE> Record(const CDrawObj& obj) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        const_cast<CDrawObj&>(obj).Serialize(ar);
        // Closing flushes the archive's buffer into the file. The length taken below must include
        // those last bytes.
        ar.Close();
    }
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    // Writing left the file position at the end, where a read would return nothing.
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

std::vector<std::unique_ptr<CDrawObj>> EveryFigure() {
    std::vector<std::unique_ptr<CDrawObj>> figures;
    figures.push_back(std::make_unique<CDrawLine>(CPoint(5, 5), CPoint(90, 40), 9, 0, 0));
    figures.push_back(std::make_unique<CDrawLine>(CPoint(5, 30), CPoint(90, 30), 9, 1, 1));
    figures.push_back(std::make_unique<CDrawArc>(CPoint(50, 30), 25, CPoint(75, 30), CPoint(50, 5), 9, 0, 0));
    figures.push_back(std::make_unique<CDrawRectObj>(CPoint(10, 10), CPoint(70, 50), 9, 0, 0, BS_SOLID, 0));
    figures.push_back(std::make_unique<CDrawRectObj>(CPoint(10, 10), CPoint(70, 50), 9, 2, 0, BS_NULL, 0));
    figures.push_back(
        std::make_unique<CDrawEllipse>(CPoint(10, 10), CPoint(70, 50), 9, 0, 0, BS_HATCHED, HS_CROSS));
    // Built through its own type because the points are added before the pointer moves into the
    // list of base pointers.
    auto poly = std::make_unique<CDrawPolyline>(CPoint(5, 5), 9, 0, 0);
    poly->AddPoint(CPoint(60, 20));
    poly->AddPoint(CPoint(30, 55));
    figures.push_back(std::move(poly));
    auto polygon = std::make_unique<CDrawPolygon>(CPoint(5, 5), 9, 0, 0, BS_SOLID, 0);
    polygon->AddPoint(CPoint(60, 20));
    polygon->AddPoint(CPoint(30, 55));
    figures.push_back(std::move(polygon));
    LOGFONT font{};
    // A negative height asks for characters 16 units high, not for a line cell of 16.
    font.lfHeight = -16;
    std::strcpy(font.lfFaceName, "DejaVu Sans");
    figures.push_back(std::make_unique<CDrawText>("Text", CPoint(10, 10), font, 9, 0));
    auto link = std::make_unique<CDrawLinkObj>(CPoint(5, 5), 9, 0, 0);
    link->AddPoint(CPoint(5, 5));
    link->AddPoint(CPoint(60, 5));
    link->AddPoint(CPoint(60, 50));
    // Called after the last point, so that the rectangle is worked out from the whole path.
    link->RecalcRect();
    link->SetSelection(-2, nullptr);
    figures.push_back(std::move(link));
    auto group = std::make_unique<CDrawGroup>();
    // The children go in as raw pointers that nothing here keeps or deletes.
    group->AddChild(new CDrawLine(CPoint(0, 0), CPoint(40, 40), 9, 0, 0));
    group->AddChild(new CDrawRectObj(CPoint(20, 20), CPoint(60, 30), 9, 0, 0, BS_SOLID, 0));
    figures.push_back(std::move(group));
    return figures;
}

} // namespace

class XorTest : public GraphicsTest {
protected:
    // Paints a background of mixed colours: hatching from y 40 down, text at the top left, and a
    // picture at x 80 to 99, y 10 to 29. Feedback that restores only a plain background shows up
    // as a pixel difference.
    XorTest() : m_canvas(120, 80) {
        // Text, a hatched rectangle and a picture under the feedback.
        CBrush hatch(HS_DIAGCROSS, RGB(0, 128, 0));
        CRect area(0, 40, 120, 80);
        m_canvas.m_dc.FillRect(&area, &hatch);
        m_canvas.m_dc.SetBkMode(TRANSPARENT);
        m_canvas.m_dc.TextOut(2, 2, CString("Wire XOR 123"));
        CBitmap picture;
        picture.CreateCompatibleBitmap(nullptr, 20, 20);
        CDC memory;
        memory.CreateCompatibleDC(nullptr);
        CBitmap* pOld = memory.SelectObject(&picture);
        // A new bitmap has no defined contents, so all of it is painted first. The coloured square
        // then leaves a black frame 5 pixels wide.
        memory.PatBlt(0, 0, 20, 20, BLACKNESS);
        memory.FillSolidRect(5, 5, 10, 10, RGB(200, 50, 10));
        m_canvas.m_dc.BitBlt(80, 10, 20, 20, &memory, 0, 0, SRCCOPY);
        // A bitmap cannot be deleted while it is selected into a device context, so the previous
        // one goes back first.
        memory.SelectObject(pOld);
    }

    // Runs the same drawing twice and compares the state before and after. It rests on XOR
    // cancelling itself: a channel of 0xC8 drawn with 0xFF becomes 0x37, and drawn again becomes
    // 0xC8. Both runs must therefore touch the same pixels with the same values.
    void ExpectRestored(CDrawObj& obj, const char* what, const std::function<void()>& draw) {
        const std::vector<COLORREF> before = m_canvas.Pixels();
        const std::vector<BYTE> geometry = Record(obj);
        const CRect rect = obj.m_rect;
        // The handles are compared after the first run, so a pen or brush left selected is found
        // even if the second run would hide it.
        HGDIOBJ pen = GetCurrentObject(m_canvas.m_dc, OBJ_PEN);
        HGDIOBJ brush = GetCurrentObject(m_canvas.m_dc, OBJ_BRUSH);
        draw();
        EXPECT_EQ(GetCurrentObject(m_canvas.m_dc, OBJ_PEN), pen) << what;
        EXPECT_EQ(GetCurrentObject(m_canvas.m_dc, OBJ_BRUSH), brush) << what;
        // Without this check a drawing that does nothing would pass as restored.
        EXPECT_NE(m_canvas.Pixels(), before)
            << what << " of " << obj.GetRuntimeClass()->m_lpszClassName << " draws something";
        draw();
        EXPECT_EQ(m_canvas.Pixels(), before) << what << " of " << obj.GetRuntimeClass()->m_lpszClassName;
        EXPECT_EQ(Record(obj), geometry) << what << " of " << obj.GetRuntimeClass()->m_lpszClassName;
        EXPECT_EQ(obj.m_rect, rect);
    }

    MemoryCanvas m_canvas;
};

// Each figure meets the same canvas and cache in turn, so state left behind by one would disturb
// the next.
TEST_F(XorTest, EveryFigureRestoresPixelsAndGeometry) {
    CDC& dc = m_canvas.m_dc;
    CGdiCache* pCache = m_pCache.get();
    const CPoint offset(7, 3);
    for (auto& figure : EveryFigure()) {
        for (int zoom : {100, 50, 200}) {
            // The lambda may capture by reference because both runs finish before ExpectRestored
            // returns.
            ExpectRestored(*figure, "DrawXor", [&] { figure->DrawXor(&dc, pCache, zoom, nullptr); });
            ExpectRestored(*figure, "DrawXor with an offset",
                           [&] { figure->DrawXor(&dc, pCache, zoom, &offset); });
            ExpectRestored(*figure, "DrawMoveFeedback",
                           [&] { figure->DrawMoveFeedback(&dc, pCache, zoom, &offset); });
        }
        // Handle 8 is preferred, then -2, the number the link was given as its selection. The
        // fallback 6 is used without asking IsHandleValid.
        const int nHandle = figure->IsHandleValid(8) ? 8 : figure->IsHandleValid(-2) ? -2 : 6;
        // Groups skip the resize feedback. The others get it at zoom 100 only.
        if (figure->GetType() != kTypeGroup)
            ExpectRestored(*figure, "DrawResizeFeedback", [&] {
                figure->DrawResizeFeedback(&dc, pCache, 100, nHandle, CPoint(9, 4), nullptr, 1);
            });
        // The cache and the raster mode are shared, so they must be back to normal before the next
        // figure draws.
        EXPECT_FALSE(pCache->GetWhiteMode());
        EXPECT_EQ(dc.GetROP2(), R2_COPYPEN);
    }
}

TEST_F(XorTest, PicturesInvertAndRestore) {
    auto* pBitmap = new CBitmap;
    pBitmap->CreateCompatibleBitmap(nullptr, 4, 4);
    pBitmap->SetBitmapDimension(4, 4);
    {
        // The inner scope ends the memory context before the picture uses the bitmap, which can be
        // selected into only one context at a time.
        CDC memory;
        memory.CreateCompatibleDC(nullptr);
        CBitmap* pOld = memory.SelectObject(pBitmap);
        // XOR with white flips every colour bit, while XOR with black changes nothing and could
        // not meet the check that something was drawn.
        memory.PatBlt(0, 0, 4, 4, WHITENESS);
        memory.SelectObject(pOld);
    }
    CDrawBitmap picture(CPoint(70, 5), CPoint(110, 45), pBitmap);
    const CPoint offset(-5, 2);
    ExpectRestored(picture, "DrawXor",
                   [&] { picture.DrawXor(&m_canvas.m_dc, m_pCache.get(), 100, &offset); });
    ExpectRestored(picture, "DrawResizeFeedback", [&] {
        picture.DrawResizeFeedback(&m_canvas.m_dc, m_pCache.get(), 100, 3, CPoint(5, 5), nullptr, 0);
    });
}
