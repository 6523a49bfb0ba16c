// Writes the seed corpus of the graphic-object fuzz target:
//   fuzz_graphics_archive_seeds <folder>
// One archive per archivable class (a group holding a line and a text block among them), made
// by the objects' own writers, the shapes (a box holding a pin, a label and a line among them),
// and BMP files of each depth and header kind.
#include "fuzz/graphics_fuzz_host.h"
#include "graphics/objects/bitmap.h"
#include "graphics/objects/group.h"
#include "graphics/objects/line.h"
#include "graphics/objects/link.h"
#include "graphics/objects/poly.h"
#include "graphics/objects/rect.h"
#include "graphics/shapes/box_group_shape.h"
#include "graphics/shapes/element_shapes.h"
#include "graphics/shapes/label_shape.h"
#include "graphics/shapes/link_shape.h"
#include "graphics/shapes/object_group_shape.h"
#include "graphics/shapes/shape_classes.h"
#include "graphics/shapes/typed_labels.h"
#include "graphics/text/draw_text.h"
#include "tests/graphics/archive_bytes.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Builds 25 sample drawing objects in memory, turns each into archive bytes with StoreObject and
// writes them as numbered archive files, then adds twelve small BMP files. Each file starts with a
// mode byte, 0 for an archive and 1 for a bitmap; the fuzz target picks its reader by whether that
// byte is even or odd, so it has to come before the payload. The shape classes and the graphics
// host are set up before the first object is made. A file that cannot be opened is skipped, and
// the exit code stays 0.
void Write(const std::string& path, BYTE mode, const std::vector<BYTE>& bytes) {
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fputc(mode, f);
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

// A 5 x 3 BMP file of the depth and header kind, bottom-up or top-down.
std::vector<BYTE> Bmp(int nBits, int nHeader, bool bTopDown) {
    size_t nRows = 0;
    // The colour count is that of a full table, 2, 16 or 256 entries for 1, 4 or 8 bits, so
    // whatever pixel values the fill below makes have an entry. 24-bit pixels carry their own
    // colour and take a count of 0. nRows comes back as the offset where the fill starts.
    std::vector<BYTE> v = BmpSkeleton(5, 3, nBits, nHeader, bTopDown, nBits == 24 ? 0 : 1 << nBits, &nRows);
    // What lies before nRows stays as built; row padding is filled along with the pixels. The
    // value follows the offset in the whole file and wraps at 256: offset 54 gives 90 + 54 = 144,
    // offset 166 gives 256, stored as 0.
    for (size_t i = nRows; i < v.size(); ++i)
        v[i] = static_cast<BYTE>(0x5A + i);
    return v;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const std::string folder = argv[1];
    RegisterShapeClasses();
    wd_fuzz::CGraphicsFuzzHost host;
    // The host is a local registered by its address, so the call with nullptr at the end of main
    // has to take it back before the host goes out of scope.
    SetGraphicsHost(&host);
    LOGFONT font{};
    // A negative height asks for the height of the characters rather than of the whole text cell.
    font.lfHeight = -12;
    font.lfWidth = 6;
    std::strcpy(font.lfFaceName, "DejaVu Sans");

    // The position in this vector becomes the file number: the plain CDrawObj is archive-0 and the
    // box, added last, is archive-24. An object inserted in the middle renumbers the files of
    // those after it.
    std::vector<std::unique_ptr<CDrawObj>> objects;
    objects.push_back(std::make_unique<CDrawObj>());
    objects.push_back(std::make_unique<CDrawLine>(CPoint(0, 0), CPoint(100, 50), 9, 1, 2));
    objects.push_back(std::make_unique<CDrawArc>(CPoint(0, 0), 50, CPoint(50, 0), CPoint(0, -50), 3, 0, 0));
    objects.push_back(std::make_unique<CDrawRectObj>(CPoint(0, 0), CPoint(30, 20), 4, 0, 0, 2, 3));
    objects.push_back(std::make_unique<CDrawEllipse>(CPoint(0, 0), CPoint(30, 20), 4, 0, 0, 1, 0));
    // Points go in before the push_back, because the move leaves poly null.
    auto poly = std::make_unique<CDrawPolyline>(CPoint(0, 0), 5, 0, 0);
    poly->AddPoint(CPoint(10, 10));
    poly->AddPoint(CPoint(20, 0));
    objects.push_back(std::move(poly));
    auto link = std::make_unique<CDrawLinkObj>(CPoint(0, 0), 6, 0, 0);
    link->AddPoint(CPoint(0, 0));
    link->AddPoint(CPoint(50, 0));
    link->AddPoint(CPoint(50, 40));
    objects.push_back(std::move(link));
    auto polygon = std::make_unique<CDrawPolygon>(CPoint(0, 0), 7, 0, 0, 0, 0);
    polygon->AddPoint(CPoint(10, 10));
    objects.push_back(std::move(polygon));
    objects.push_back(std::make_unique<CDrawFilledArea>(CPoint(4, 4), 8, 40, 0, 128));
    auto* pBitmap = new CBitmap;
    pBitmap->CreateBitmap(4, 2, 1, 32, nullptr);
    // GDI keeps this dimension apart from the pixel size given to CreateBitmap, and it stays zero
    // until set.
    pBitmap->SetBitmapDimension(4, 2);
    objects.push_back(std::make_unique<CDrawBitmap>(CPoint(0, 0), CPoint(8, 4), pBitmap));
    auto group = std::make_unique<CDrawGroup>();
    group->AddChild(new CDrawLine(CPoint(0, 0), CPoint(10, 0), 9, 0, 0));
    // The escaped text is A\B with a single backslash. Both children are archived inside the
    // group's own file, which makes the reader handle nested objects.
    group->AddChild(new CDrawTextBlock("A\\B", CPoint(0, 0), CPoint(40, 20), font, 9, 0));
    objects.push_back(std::move(group));
    objects.push_back(std::make_unique<CDrawText>("Wire\r\nBus", CPoint(0, 0), CPoint(60, 30), font, 9, 0));
    // Shapes read from an archive have no element: their figures' records under their own classes.
    objects.push_back(std::make_unique<CObjectGroupShape>(CRect(0, 0, 0, 0), 0, 0, 30, 0, "", "", TRUE, TRUE,
                                                          FALSE, FALSE, TRUE, nullptr));
    objects.push_back(std::make_unique<CMarkerShape>(CPoint(5, 5)));
    objects.push_back(std::make_unique<CLineShape>(CPoint(0, 0), CPoint(20, 10), 48, 1, 0));
    objects.push_back(
        std::make_unique<CArcShape>(CRect(0, 0, 20, 20), CPoint(20, 10), CPoint(10, 0), 48, 0, 0));
    objects.push_back(std::make_unique<CRectShape>(CPoint(0, 0), CPoint(20, 10), 48, 0, 0, 1, 0));
    objects.push_back(std::make_unique<CEllipseShape>(CPoint(0, 0), CPoint(20, 10), 48, 0, 0, 0, 2));
    objects.push_back(std::make_unique<CTextShape>("Note", CPoint(0, 0), CPoint(40, 12), font, 48, 0));
    auto polylineShape = std::make_unique<CPolylineShape>(CPoint(0, 0), 48, 0, 0);
    polylineShape->AddPoint(CPoint(10, 10));
    objects.push_back(std::move(polylineShape));
    auto polygonShape = std::make_unique<CPolygonShape>(CPoint(0, 0), 48, 0, 0, 0, 0);
    polygonShape->AddPoint(CPoint(10, 0));
    polygonShape->AddPoint(CPoint(5, 8));
    objects.push_back(std::move(polygonShape));
    auto linkShape = std::make_unique<CLinkShape>(CPoint(0, 0), 40, 0, 0);
    linkShape->AddPoint(CPoint(0, 0));
    linkShape->AddPoint(CPoint(30, 0));
    objects.push_back(std::move(linkShape));
    objects.push_back(std::make_unique<CElementGroupShape>(CPoint(0, 0), CPoint(10, 10)));
    auto label = std::make_unique<CTypeLabelShape7>();
    // The constructor takes no arguments, so text, position and font are set here, before the
    // object is stored.
    label->SetFromLogFont("R1", CPoint(0, 0), CPoint(0, 0), font, 0);
    objects.push_back(std::move(label));
    // The children are added before the box moves into the vector, and all three are stored within
    // this one archive.
    auto box = std::make_unique<CBoxGroupShape>(CPoint(0, 0), CPoint(0, 0));
    box->AddShape(0, new CObjectGroupShape(CRect(0, 0, 0, 0), 0, 0, 30, 0, "", "", FALSE, FALSE, FALSE, FALSE,
                                           FALSE, nullptr));
    box->AddShape(0, new CLineShape(CPoint(0, 0), CPoint(20, 0), 48, 0, 0));
    auto* pBoxLabel = new CLabelShape();
    pBoxLabel->SetFromLogFont("U1", CPoint(0, -12), CPoint(0, -12), font, 0);
    box->AddShape(0, pBoxLabel);
    objects.push_back(std::move(box));
    for (size_t i = 0; i < objects.size(); ++i)
        Write(folder + "/archive-" + std::to_string(i), 0, StoreObject(objects[i].get()));

    int n = 0;
    // The header size varies fastest, so bmp-0 to bmp-2 are 1-bit and bmp-6 to bmp-8 are 8-bit.
    // Only bmp-7 and bmp-8 are top-down: that order is marked by a negative height, which the
    // unsigned height field of the 12-byte header cannot hold.
    for (int bits : {1, 4, 8, 24})
        for (int header : {12, 40, 108})
            Write(folder + "/bmp-" + std::to_string(n++), 1, Bmp(bits, header, header != 12 && bits == 8));
    SetGraphicsHost(nullptr);
    return 0;
}
