// Writes the seed corpus of the drop-format fuzz target:
//   fuzz_drop_formats_seeds <folder>
// Blocks written by the formats' own writer: graphic objects (figures and a group holding two)
// and pin records of each class.
#include "fuzz/graphics_fuzz_host.h"
#include "graphics/objects/group.h"
#include "graphics/objects/line.h"
#include "graphics/objects/rect.h"
#include "graphics/shapes/attr_record.h"
#include "graphics/shapes/shape_classes.h"
#include "platform/win/kernel/global_memory.h"
#include "views/tools/drop_formats.h"

#include <cstdio>
#include <string>

namespace {

void Write(const std::string& path, BYTE mode, const CObList& list) {
    HGLOBAL hBlock = WriteObjectListBlock(list);
    if (hBlock == nullptr)
        return;
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fputc(mode, f);
        std::fwrite(GlobalLock(hBlock), 1, GlobalSize(hBlock), f);
        GlobalUnlock(hBlock);
        std::fclose(f);
    }
    GlobalFree(hBlock);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2)
        return 2;
    RegisterShapeClasses();
    wd_fuzz::CGraphicsFuzzHost host;
    SetGraphicsHost(&host);
    const std::string folder = argv[1];

    CDrawRectObj rect;
    rect.m_rect = CRect(10, 20, 30, 40);
    CDrawLine line(CPoint(1, 2), CPoint(50, 60), 40, 1, 0);
    CDrawGroup group(CPoint(0, 0), CPoint(100, 100));
    group.AddChild(new CDrawLine(CPoint(0, 0), CPoint(10, 10), 40, 1, 0));
    group.AddChild(new CDrawRectObj);
    CObList graphics;
    graphics.AddTail(&rect);
    graphics.AddTail(&line);
    graphics.AddTail(&group);
    Write(folder + "/graphics", 0, graphics);

    CAttrRecord pin("CLK", "5", 0, 0, 1, 0, 4, 30);
    CPinRowRecord row;
    CObList pins;
    pins.AddTail(&pin);
    pins.AddTail(&row);
    Write(folder + "/pins", 1, pins);
    SetGraphicsHost(nullptr);
    return 0;
}
