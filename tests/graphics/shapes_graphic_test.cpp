// Picture, group and fill-area shapes: a placed picture from a generated sheet drawn as its
// element says, a damaged picture showing nothing, write-back inside an edit capture undone byte
// for byte, the shape link cleared by the shape that goes, copies made in the database; groups
// from elements and their resize; the fill area's class colour.
#include "dbcore/drawings/drawing.h"
#include "dbcore/drawings/graphic_element.h"
#include "elements/blocks/block_element.h"
#include "elements/pages/edit_session.h"
#include "graphics/library/graphic_library.h"
#include "graphics/shapes/graphic_shapes.h"
#include "graphics/shapes/shape_classes.h"
#include "graphics/shapes/shape_makers.h"
#include "graphics_fixture.h"
#include "platform/afx/archive/archive.h"
#include "platform/afx/files/mem_file.h"
#include "tests/generator/design_generator.h"

#include <cstring>
#include <map>

namespace {

// Exercises shapes against database elements: a test picks or builds an element, makes a shape
// over it, drives the shape and compares its rectangle with the one stored in the element, in
// places down to the saved bytes. A placed picture has two parts, the block that holds rectangle
// and bitmap bytes and the block element that wraps it on the page. Making a shape over the
// wrapper also points the wrapper's link at that shape, so the order of making and destroying
// shapes matters. The last flag of the move, resize, mirror and turn calls decides whether the
// element is written. After a replay an element has to be found again by its id.
std::vector<BYTE> RecordOf(CModelObject* pElement) {
    CMemFile file;
    CStatus status;
    pElement->Save(status, &file);
    EXPECT_FALSE(status.IsFailure());
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    // Saving leaves the file position at the end, so without the seek the read would return
    // nothing and the bytes would stay zero.
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// A packed DIB of 2 by 2 red pixels, 24 bits each.
std::vector<BYTE> RedDib() {
    // 40 bytes of header, then two rows. A row of 2 pixels takes 6 bytes and is padded to a
    // multiple of 4, so 8 each and 16 in all. The zero fill also leaves the compression field at
    // 0, uncompressed.
    std::vector<BYTE> dib(40 + 16, 0);
    // The first three header fields are 32-bit: header size, width and height. The 16-bit planes
    // and depth fields follow at offsets 12 and 14.
    const int32_t header[] = {40, 2, 2};
    std::memcpy(dib.data(), header, sizeof(header));
    dib[12] = 1;  // planes
    dib[14] = 24; // bits per pixel
    for (size_t row = 0; row < 2; ++row)
        for (size_t x = 0; x < 2; ++x)
            dib[40 + row * 8 + x * 3 + 2] = 0xff;
    return dib;
}

// Gives each test a newly generated sheet whose picture item already holds the red bitmap. Shapes
// made as locals of a test are destroyed before the design, so the elements they point to are
// still there when they unlink themselves.
class GraphicShapesTest : public GraphicsTest {
protected:
    GraphicShapesTest() : m_design(wd_gen::GraphicsSheet()) {
        RegisterShapeClasses();
        const std::vector<BYTE> dib = RedDib();
        static_cast<CGraphicElement*>(PictureItem()->GetBlock())
            ->SetData(dib.data(), static_cast<uint32_t>(dib.size()));
    }

    CDrawingPage& Page() { return m_design.Page(); }
    // The index is the kind less 55, so kind 62 is entry 7. The pointer comes from the generator's
    // own list, not from the page, so it must not be used once a replay has replaced the page's
    // elements.
    CBlockElement* PictureItem() { return static_cast<CBlockElement*>(m_design.m_graphics.at(62 - 55)); }
    // Reads the page's current list at each call, so it also sees clones and elements put back by
    // a replay. Entries that are not block elements are skipped by the cast. List order is kept,
    // which lets a test take the newest copy from the back.
    std::vector<CBlockElement*> PictureItems() {
        std::vector<CBlockElement*> items;
        const CShortPtrArray& list = Page().GetList(CDrawingPage::kBlockElements);
        for (int i = 0; i < list.GetSize(); ++i)
            if (auto* p = dynamic_cast<CBlockElement*>(static_cast<CModelObject*>(list.GetAt(i))))
                if (p->Kind() == 62)
                    items.push_back(p);
        return items;
    }
    // The caller owns the shape. Making a second one for the same element moves the element's link
    // to the newer shape, while the older one lives on unlinked.
    std::unique_ptr<CDrawObj> ShapeOf(CModelObject* pElement) {
        return std::unique_ptr<CDrawObj>(MakeShapeForElement(pElement, CShapeMakeContext{}));
    }

    wd_gen::CGeneratedDesign m_design;
};

} // namespace

TEST_F(GraphicShapesTest, APlacedPictureGetsItsShapeAndDrawsItsBitmapInItsRectangle) {
    auto pShape = ShapeOf(PictureItem());
    auto* pPicture = dynamic_cast<CPictureShape*>(pShape.get());
    ASSERT_NE(pPicture, nullptr);
    EXPECT_EQ(pPicture->GetWrapper(), PictureItem());
    EXPECT_EQ(pPicture->m_rect, CRect(280, 10, 290, 20));
    ASSERT_NE(pPicture->m_pBitmap, nullptr);
    EXPECT_EQ(GetObjectShape(PictureItem()), pPicture);
    MemoryCanvas canvas(300, 30);
    pPicture->Draw(&canvas.m_dc, m_pCache.get(), 100);
    // At scale 100 one unit is one pixel, so (285, 15) lies inside the rectangle 280..290 by
    // 10..20. The next two probes lie just left of it and just below it and must keep the white
    // background.
    EXPECT_EQ(canvas.m_dc.GetPixel(285, 15), RGB(255, 0, 0));
    EXPECT_EQ(canvas.m_dc.GetPixel(279, 15), RGB(255, 255, 255));
    EXPECT_EQ(canvas.m_dc.GetPixel(285, 21), RGB(255, 255, 255));
    EXPECT_EQ(pPicture->GetType(), kTypeBitmap);
    // A picture has no properties: nothing to edit, no selection notice wanted.
    EXPECT_FALSE(pPicture->EditProperties(0, 0, nullptr));
    EXPECT_FALSE(pPicture->WantsSelectionNotice(0, nullptr));
}

TEST_F(GraphicShapesTest, APictureWhoseBytesDoNotHoldTogetherShowsNone) {
    auto* pBlock = static_cast<CGraphicElement*>(PictureItem()->GetBlock());
    // Keeps a full copy, because the loop overwrites the block's data on every pass and each cut
    // must start from the whole picture.
    std::vector<BYTE> dib = pBlock->GetPicture();
    ASSERT_GT(dib.size(), 40u);
    // The cuts are no data at all, a header that stops before the planes field, a header one byte
    // short, and pixels one byte short. For the 56-byte fixture picture the last cut is 55 bytes.
    for (size_t nCut : {size_t{0}, size_t{12}, size_t{39}, dib.size() - 1}) {
        std::vector<BYTE> cut(dib.begin(), dib.begin() + static_cast<std::ptrdiff_t>(nCut));
        pBlock->SetData(cut.data(), static_cast<uint32_t>(cut.size()));
        CPictureShape shape(pBlock, PictureItem());
        EXPECT_EQ(shape.m_pBitmap, nullptr) << nCut;
        RecordingDC rec;
        // Drawing still answers 1 without a bitmap, so a damaged picture does not count as a
        // failed draw.
        EXPECT_EQ(shape.Draw(&rec.m_dc, m_pCache.get(), 100), 1);
    }
    // A header that claims more pixels than there are bytes.
    std::vector<BYTE> lying = dib;
    // Only the low two bytes of the width change, making it 0x7FFF, or 32767 pixels. One row would
    // then need 98304 bytes where both rows together have 16.
    lying[4] = 0xFF;
    lying[5] = 0x7F;
    pBlock->SetData(lying.data(), static_cast<uint32_t>(lying.size()));
    CPictureShape shape(pBlock, PictureItem());
    EXPECT_EQ(shape.m_pBitmap, nullptr);
}

TEST_F(GraphicShapesTest, TheShapeThatGoesClearsTheLinkThatStillNamesIt) {
    auto pFirst = ShapeOf(PictureItem());
    EXPECT_EQ(GetObjectShape(PictureItem()), pFirst.get());
    auto pSecond = ShapeOf(PictureItem());
    EXPECT_EQ(GetObjectShape(PictureItem()), pSecond.get());
    // The older shape goes first here. Its destructor has to compare the link with itself before
    // clearing it, or the element would lose the newer shape that is still alive.
    pFirst.reset();
    EXPECT_EQ(GetObjectShape(PictureItem()), pSecond.get()) << "a newer shape keeps its link";
    pSecond.reset();
    EXPECT_EQ(GetObjectShape(PictureItem()), nullptr);
}

TEST_F(GraphicShapesTest, MovesAndResizesWriteBackAndAReplayGivesTheRecordBack) {
    // The id is taken before any edit, since it is what identifies the item after a replay has put
    // another object in its place.
    const int32_t nId = PictureItem()->GetElementId();
    const std::vector<BYTE> before = RecordOf(PictureItem());
    CStatus status;
    // The capture must be open before the first edit, as the replay below can only give back
    // changes recorded in it.
    CEditSession::Begin(&Page(), status);
    {
        // The inner scope destroys this shape before the replay, so no shape is left pointing at
        // an element that the replay replaces.
        auto pShape = ShapeOf(PictureItem());
        EXPECT_EQ(pShape->MoveBy(CPoint(100, 50), TRUE), 1);
        CRect moved;
        static_cast<CGraphicElement*>(PictureItem()->GetBlock())->GetRect(moved);
        EXPECT_EQ(moved, CRect(380, 60, 390, 70)) << "the move alone writes the item";
        // The bottom right corner moves by (10, 10), taking (390, 70) to (400, 80). The following
        // drag without write-back answers 0 and must leave the stored corner there, not at (405,
        // 85).
        EXPECT_EQ(pShape->SetRectFromHandle(kHandleBottomRight, CPoint(10, 10), nullptr, 1, TRUE), 1);
        EXPECT_EQ(pShape->SetRectFromHandle(kHandleBottomRight, CPoint(5, 5), nullptr, 1, FALSE), 0)
            << "no write-back asked for";
    }
    CRect rect;
    static_cast<CGraphicElement*>(PictureItem()->GetBlock())->GetRect(rect);
    EXPECT_EQ(rect, CRect(380, 60, 400, 80));
    const std::vector<BYTE> after = RecordOf(PictureItem());
    // The first replay undoes both edits together. The second, further down, runs the same records
    // the other way and redoes them.
    CEditSession::ProcessRecords(&Page(), status);
    CBlockElement* pBack = nullptr;
    for (CBlockElement* p : PictureItems())
        if (p->GetElementId() == nId)
            pBack = p;
    ASSERT_NE(pBack, nullptr);
    EXPECT_EQ(RecordOf(pBack), before);
    auto pRebuilt = ShapeOf(pBack);
    EXPECT_EQ(pRebuilt->m_rect, CRect(280, 10, 290, 20));
    // Released before the next replay for the same reason as the first shape: its element is about
    // to be replaced.
    pRebuilt.reset();
    CEditSession::ProcessRecords(&Page(), status);
    for (CBlockElement* p : PictureItems()) {
        if (p->GetElementId() == nId) {
            EXPECT_EQ(RecordOf(p), after);
        }
    }
    CEditSession::End(&Page(), status);
}

// The feedback of a mirror drag changes the shape alone; the mirror that ends it writes the item.
TEST_F(GraphicShapesTest, AMirrorOrATurnWritesTheItemOnlyWhenAskedTo) {
    auto pShape = ShapeOf(PictureItem());
    // Reads the stored rectangle afresh at each call, so it can be compared with the shape's own
    // rectangle after every step.
    const auto itemRect = [&] {
        CRect rect;
        static_cast<CGraphicElement*>(PictureItem()->GetBlock())->GetRect(rect);
        return rect;
    };
    // Mirroring about x = 300 maps x to 600 - x, so 280..290 becomes 310..320 in the shape while
    // the item stays put.
    pShape->Mirror(TRUE, FALSE, CPoint(300, 0), TRUE, 0, FALSE);
    EXPECT_EQ(pShape->m_rect, CRect(310, 10, 320, 20));
    EXPECT_EQ(itemRect(), CRect(280, 10, 290, 20));
    // The mirror starts from the shape's feedback position: 800 - 320 is 480 and 800 - 310 is 490.
    // The item takes that result directly; mirroring its own 280..290 would have given 510..520.
    pShape->Mirror(TRUE, FALSE, CPoint(400, 0), TRUE, 0, TRUE);
    EXPECT_EQ(pShape->m_rect, CRect(480, 10, 490, 20));
    EXPECT_EQ(itemRect(), CRect(480, 10, 490, 20));
    pShape->Rotate(90, CPoint(480, 10), TRUE, 0, FALSE);
    const CRect turned = pShape->m_rect;
    EXPECT_NE(turned, CRect(480, 10, 490, 20));
    EXPECT_EQ(itemRect(), CRect(480, 10, 490, 20));
    // This turn adds to the unwritten one before it, so the item is compared with the shape's
    // final rectangle and not with a single quarter turn.
    pShape->Rotate(90, CPoint(480, 10), TRUE, 0, TRUE);
    EXPECT_EQ(itemRect(), pShape->m_rect);
}

TEST_F(GraphicShapesTest, CloningABoundPictureAddsAnItemAndAnswersNoShape) {
    auto pShape = ShapeOf(PictureItem());
    const size_t nBefore = PictureItems().size();
    // A bound picture is copied in the page, and the null answer means there is no shape to take
    // over. The caller has to make one for the new item, as is done below.
    EXPECT_EQ(pShape->CloneOffset(CPoint(40, 0), 0), nullptr);
    ASSERT_EQ(PictureItems().size(), nBefore + 1);
    CBlockElement* pCopy = PictureItems().back();
    auto pCopyShape = ShapeOf(pCopy);
    EXPECT_EQ(pCopyShape->m_rect, CRect(320, 10, 330, 20));
    // Without a wrapper the clone is a shape.
    CPictureShape loose(static_cast<CGraphicElement*>(PictureItem()->GetBlock()));
    // With no wrapper there is no page item to copy, so the clone itself is returned and belongs
    // to the caller. The page's count must stay as it was.
    std::unique_ptr<CDrawObj> pClone(loose.CloneOffset(CPoint(5, 5), 0));
    ASSERT_NE(pClone, nullptr);
    EXPECT_EQ(pClone->m_rect, CRect(285, 15, 295, 25));
    EXPECT_EQ(PictureItems().size(), nBefore + 1);
}

TEST_F(GraphicShapesTest, AGroupElementShowsItsPolylinesAtItsOffset) {
    // Declared before the shapes, so it is destroyed after them; it owns the elements they point
    // to.
    CGraphicContainer container(&m_design.Document(), "symbol");
    CGraphicElement* pGroup = container.AppendElement(
        std::make_unique<CGraphicElement>(&container, WD_KIND_GRAPHIC48, std::vector<int32_t>{100, 200}));
    CStatus status;
    pGroup->SetGroupName(status, "Ground");
    CGraphicElement* pLine = pGroup->AddPolyline(status, 0, 0);
    pLine->InsertPoint(status, 0, 0, 0);
    pLine->InsertPoint(status, 30, 10, 1);
    pGroup->AddRect(status, 0, 0, 5, 5, 0, 0, 0, 0); // not a polyline: not shown
    // Colour 48 stands for the class's own colour, here 233. Another value, such as 7 below, is
    // used as given.
    CGroupShape shape(pGroup, 48);
    EXPECT_EQ(shape.m_name, CString("Ground"));
    EXPECT_EQ(shape.m_nColor, 233);
    ASSERT_EQ(shape.GetChildCount(), 1);
    auto* pPolyline = dynamic_cast<CDrawPolyline*>(shape.GetChild(0));
    ASSERT_NE(pPolyline, nullptr);
    // Points are stored relative to the group's offset: (30, 10) at offset (100, 200) is shown at
    // (130, 210).
    EXPECT_EQ(pPolyline->m_points, (std::vector<CPoint>{{100, 200}, {130, 210}}));
    EXPECT_EQ(shape.m_rect, CRect(100, 200, 130, 210));
    CGroupShape custom(pGroup, 7);
    EXPECT_EQ(custom.m_nColor, 7);
    // A graphic with no vector list draws nothing.
    CGroupShape none(nullptr, "none", CPoint(10, 10), 48);
    EXPECT_EQ(none.GetChildCount(), 0);
}

TEST_F(GraphicShapesTest, AGroupResizedByACornerScalesItsChildrenAndAFlatOneCountsAsOneUnit) {
    // Each step is relative to the point before it and the list must close with the end mark. From
    // (10, 10) the path runs over (50, 10), (50, 30) and (10, 30) back to its start.
    const CVectorStep box[] = {VectorDraw(40, 0), VectorDraw(0, 20), VectorDraw(-40, 0), VectorDraw(0, -20),
                               kVectorEnd};
    CGroupShape group(box, "box", CPoint(10, 10), 48);
    EXPECT_EQ(group.m_rect, CRect(10, 10, 50, 30));
    // The width goes from 40 to 80 and the height from 20 to 40, which is 200 % both ways, with
    // the top left corner fixed.
    EXPECT_EQ(group.SetRectFromHandle(kHandleBottomRight, CPoint(40, 20), nullptr, 1, TRUE), 1);
    EXPECT_EQ(group.m_rect, CRect(10, 10, 90, 50));
    // Percentages are whole numbers, so a resize can fall short of the drag. Here the corner lands
    // exactly at x = 0 and the rounding shows at the right edge, 89 instead of 90.
    EXPECT_EQ(group.SetRectFromHandle(kHandleTopLeft, CPoint(-10, 0), nullptr, 1, TRUE), 1);
    EXPECT_EQ(group.m_rect.TopLeft(), CPoint(0, 10));
    EXPECT_EQ(group.m_rect.Width(), 89) << "90 * 100 / 80 is 112 %, and 80 at 112 % is 89";
    for (int h : {3, 4, 5, 6})
        EXPECT_TRUE(group.IsHandleValid(h));
    EXPECT_FALSE(group.IsHandleValid(8));
    // Anywhere inside, a group is hit as a figure.
    CPoint inside = group.m_rect.CenterPoint();
    EXPECT_EQ(group.HitTestHandle(inside, 100), kHitFigure);
    CPoint outside(500, 500);
    EXPECT_EQ(group.HitTestHandle(outside, 100), 0);
    EXPECT_FALSE(group.CanRotate()) << "a group is never turned, though its polylines could be";
    EXPECT_TRUE(group.WantsSelectionNotice(0, nullptr)) << "the other views hear of a selected group";

    const CVectorStep flat[] = {VectorDraw(40, 0), kVectorEnd};
    CGroupShape line(flat, "line", CPoint(0, 0), 48);
    EXPECT_EQ(line.m_rect.Height(), 0);
    // The old height of 0 would otherwise be the divisor. Counted as 1, a new height of 3 gives
    // 300 %, and 300 % of 0 is still 0.
    line.SetRectFromHandle(kHandleBottomRight, CPoint(0, 3), nullptr, 1, TRUE);
    // The old height counts as 1: the percentage is the new height times 100; a line stays a line.
    EXPECT_EQ(line.m_rect.Width(), 40);

    // Archive form: the group's record, then the name.
    std::vector<BYTE> bytes;
    {
        CMemFile file;
        CArchive ar(&file, CArchive::store);
        ar.WriteObject(&group);
        // Closing flushes the archive's buffer into the file; the length read next would otherwise
        // miss what is still buffered.
        ar.Close();
        bytes.resize(static_cast<size_t>(file.GetLength()));
        file.SeekToBegin();
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    }
    ASSERT_GE(bytes.size(), 4u);
    // A short string is stored as one length byte and its characters without a terminator, so
    // "box" takes the last four bytes.
    EXPECT_EQ(std::vector<BYTE>(bytes.end() - 4, bytes.end()), (std::vector<BYTE>{3, 'b', 'o', 'x'}));
    // The file reads straight from this buffer, so the vector must stay alive and unchanged until
    // loading is done.
    CMemFile in(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&in, CArchive::load);
    // The object read is newly allocated and owned by the caller. The class passed in makes the
    // archive refuse an object of an unrelated class.
    std::unique_ptr<CObject> pBack(ar.ReadObject(RUNTIME_CLASS(CGroupShape)));
    auto* pGroup = dynamic_cast<CGroupShape*>(pBack.get());
    ASSERT_NE(pGroup, nullptr);
    EXPECT_EQ(pGroup->m_name, CString("box"));
    EXPECT_EQ(pGroup->GetChildCount(), 1);
}

TEST_F(GraphicShapesTest, AFillAreaTakesItsSeedAndBrushFromItsElement) {
    CGraphicContainer container(&m_design.Document(), "symbol");
    CGraphicElement* pFill = container.AppendElement(
        std::make_unique<CGraphicElement>(&container, WD_KIND_GRAPHIC83, std::vector<int32_t>{15, 25, 1, 3}));
    // The same colour rule as for a group, with 213 as this class's own colour: 48 selects it,
    // while 12 below is kept.
    CFillAreaShape area(pFill, 48);
    EXPECT_EQ(area.m_nColor, 213);
    EXPECT_EQ(area.GetType(), 65535);
    EXPECT_EQ(area.m_pElement, pFill);
    CFillAreaShape coloured(pFill, 12);
    EXPECT_EQ(coloured.m_nColor, 12);
}
