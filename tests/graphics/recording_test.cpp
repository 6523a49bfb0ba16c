// Every class on every device at 25, 100 and 200 %: the colours it asks for (selection 251,
// black on a monochrome printer) and the device context left with the objects and modes it had.
#include "graphics/objects/bitmap.h"
#include "graphics/objects/group.h"
#include "graphics/objects/line.h"
#include "graphics/objects/link.h"
#include "graphics/objects/poly.h"
#include "graphics/objects/rect.h"
#include "graphics/text/draw_text.h"
#include "graphics_fixture.h"

#include <cstring>

namespace {

// Every object uses colour 9, so one expected colour fits them all. The objects made in steps get
// their points or children first, so that they have something to draw.
std::vector<std::unique_ptr<CDrawObj>> EveryClass() {
    LOGFONT font{};
    font.lfHeight = -40;
    std::strcpy(font.lfFaceName, "DejaVu Sans");
    std::vector<std::unique_ptr<CDrawObj>> objects;
    objects.push_back(std::make_unique<CDrawLine>(CPoint(0, 0), CPoint(100, 0), 9, 0, 0));
    objects.push_back(
        std::make_unique<CDrawArc>(CPoint(50, 50), 50, CPoint(100, 50), CPoint(50, 0), 9, 0, 0));
    objects.push_back(std::make_unique<CDrawRectObj>(CPoint(0, 0), CPoint(100, 50), 9, 0, 0, BS_SOLID, 0));
    objects.push_back(std::make_unique<CDrawEllipse>(CPoint(0, 0), CPoint(100, 50), 9, 0, 0, BS_SOLID, 0));
    auto poly = std::make_unique<CDrawPolyline>(CPoint(0, 0), 9, 0, 0);
    poly->AddPoint(CPoint(100, 100));
    objects.push_back(std::move(poly));
    auto polygon = std::make_unique<CDrawPolygon>(CPoint(0, 0), 9, 0, 0, BS_SOLID, 0);
    polygon->AddPoint(CPoint(100, 0));
    polygon->AddPoint(CPoint(50, 80));
    objects.push_back(std::move(polygon));
    auto link = std::make_unique<CDrawLinkObj>(CPoint(0, 0), 9, 0, 0);
    // The link gets both of its points added, the first at the position it was made with, while
    // the polyline above adds only its second point.
    link->AddPoint(CPoint(0, 0));
    link->AddPoint(CPoint(100, 0));
    objects.push_back(std::move(link));
    objects.push_back(std::make_unique<CDrawFilledArea>(CPoint(5, 5), 9, 9, BS_SOLID, 0));
    auto group = std::make_unique<CDrawGroup>();
    group->AddChild(new CDrawLine(CPoint(0, 0), CPoint(50, 50), 9, 0, 0));
    objects.push_back(std::move(group));
    objects.push_back(std::make_unique<CDrawText>("Net", CPoint(0, 0), font, 9, 0));
    objects.push_back(std::make_unique<CDrawTextBlock>("N\\et", CPoint(0, 0), font, 9, 0));
    return objects;
}

} // namespace

using RecordingTest = GraphicsTest;

TEST_F(RecordingTest, EveryClassLeavesTheDeviceAsItFoundIt) {
    // Four devices, three zooms and two selection states make 24 rounds of eleven objects.
    // EveryClass is called anew for each round, so a selection made in one does not carry over
    // into the next.
    for (LPCSTR device : {"DISPLAY", "Mono Printer", "Plotter", "Colour Printer"})
        for (int zoom : {25, 100, 200})
            for (BOOL bSelected : {FALSE, TRUE})
                for (auto& obj : EveryClass()) {
                    // The runtime class name tells the failure messages which object was being
                    // drawn.
                    const char* name = obj->GetRuntimeClass()->m_lpszClassName;
                    RecordingDC rec(device);
                    // The handles are taken before drawing and compared afterwards, so putting
                    // back a different pen of the same look would still fail.
                    HGDIOBJ pen = GetCurrentObject(rec.m_hMeta, OBJ_PEN);
                    HGDIOBJ brush = GetCurrentObject(rec.m_hMeta, OBJ_BRUSH);
                    HGDIOBJ font = GetCurrentObject(rec.m_hMeta, OBJ_FONT);
                    if (bSelected)
                        obj->SetSelection(2, nullptr);
                    obj->Draw(&rec.m_dc, m_pCache.get(), zoom);
                    EXPECT_EQ(GetCurrentObject(rec.m_hMeta, OBJ_PEN), pen)
                        << name << " " << device << " " << zoom;
                    EXPECT_EQ(GetCurrentObject(rec.m_hMeta, OBJ_BRUSH), brush) << name << " " << device;
                    EXPECT_EQ(GetCurrentObject(rec.m_hMeta, OBJ_FONT), font) << name << " " << device;
                    // OPAQUE and R2_COPYPEN are what a new device context starts with, so these
                    // two need no value saved beforehand.
                    EXPECT_EQ(GetBkMode(rec.m_hMeta), OPAQUE) << name << " " << device;
                    EXPECT_EQ(GetROP2(rec.m_hMeta), R2_COPYPEN) << name << " " << device;

                    // The colours asked for: black on the monochrome printer, else the selection's
                    // or the object's own.
                    const COLORREF expected = std::strcmp(device, "Mono Printer") == 0 ? RGB(0, 0, 0)
                                              : bSelected ? m_pCache->GetColor(251)
                                                          : m_pCache->GetColor(9);
                    const auto calls = rec.Calls();
                    // (A selected group puts the selection's dashed pen under its children, who
                    // choose their own.)
                    auto pens = CallsOf(calls, META_CREATEPENINDIRECT);
                    // The group's own dashed pen would not match the expected colour, so its pens
                    // are left out. The state checks above and the text colours below still apply
                    // to it.
                    if (obj->GetType() == kTypeGroup && bSelected)
                        pens.clear();
                    for (const MetaCall& pen : pens) {
                        const COLORREF colour = pen.Dword(3);
                        // Black is accepted on every device because putting the stock pen back is
                        // recorded as the creation of a black pen. On a colour device with a
                        // selected line, colour 251 and black pass, while the line's own colour 9
                        // fails.
                        EXPECT_TRUE(colour == expected || colour == RGB(0, 0, 0))
                            << name << " " << device << " pen " << std::hex << colour;
                    }
                    for (const MetaCall& text : CallsOf(calls, META_SETTEXTCOLOR)) {
                        // Black is a new device context's text colour, so a black record may just
                        // be the old colour coming back. Any other must be the expected one, which
                        // on the monochrome printer means that no colour but black gets through.
                        if (text.Dword(0) != RGB(0, 0, 0)) {
                            EXPECT_EQ(text.Dword(0), expected) << name << " " << device;
                        }
                    }
                }
}
