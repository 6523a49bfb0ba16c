// Shapes inside a symbol being edited: they create their elements in the symbol's drawing, write
// their geometry relative to its body and remove it again; a refused creation throws.
#include "dbcore/document/model_document.h"
#include "dbcore/drawings/drawing.h"
#include "dbcore/drawings/graphic_element.h"
#include "dbcore/model_engine.h"
#include "dbcore/properties/property_item.h"
#include "foundation/app_exception.h"
#include "graphics/library/graphic_library.h"
#include "graphics/shapes/box_group_shape.h"
#include "graphics/shapes/element_shapes.h"
#include "graphics/shapes/graphic_shapes.h"
#include "graphics/shapes/label_shape.h"
#include "graphics/shapes/link_shape.h"
#include "graphics/shapes/shape_classes.h"
#include "graphics_fixture.h"
#include "shape_stand_ins.h"

#include <cstring>

namespace {

// A symbol's box: its body and its drawing.
class SymbolBox : public CBoxGroupShape {
public:
    SymbolBox(const CRect& body, CModelObject* pDrawing)
        : CBoxGroupShape(CPoint(0, 0), CPoint(0, 0)), m_body(body), m_pDrawing(pDrawing) {}
    void GetBodyRect(RECT* pRect) const override { *pRect = m_body; }
    CModelObject* GetDesignObject() const override { return m_pDrawing; }
    CRect m_body;
    CModelObject* m_pDrawing;
};

std::vector<CPoint> PointsOf(const CGraphicElement* pElement) {
    std::vector<CPoint> points;
    CPointIter iter(pElement);
    CStatus status;
    POINT p{};
    for (iter.Next(status, p); !status.IsFailure(); iter.Next(status, p))
        points.emplace_back(p.x, p.y);
    return points;
}

// Runs the call and answers the status it threw (0 when it threw none).
template <class TCall>
DWORD ThrownStatus(TCall&& call) {
    try {
        call();
    } catch (CStatusException* e) {
        const DWORD code = e->GetStatus().GetCode();
        e->Delete();
        return code;
    }
    return 0;
}

class SymbolChildTest : public GraphicsTest {
protected:
    SymbolChildTest()
        : m_pDrawing(CDrawing::CreateOfKind(&m_document, "SYM", WD_KIND_DRAWING33)),
          m_box(CRect(100, 100, 200, 160), m_pDrawing.get()) {
        RegisterShapeClasses();
    }
    ~SymbolChildTest() override { m_pDrawing.reset(); }

    CModelEngine m_engine;
    CModelDocument m_document{&m_engine, "mem:symbol"};
    std::unique_ptr<CDrawing> m_pDrawing;
    SymbolBox m_box;
};

} // namespace

TEST_F(SymbolChildTest, ElementsAreMadeInRangeAndWrittenRelativeToTheBody) {
    CLineShape line(CPoint(110, 120), CPoint(130, 120), 48, 5, 1);
    line.WritePosition(&m_box); // no element yet: it is created first
    CGraphicElement* pLine = line.GetElement();
    ASSERT_NE(pLine, nullptr);
    EXPECT_EQ(pLine->Kind(), WD_KIND_GRAPHIC41);
    EXPECT_EQ(std::vector<int32_t>({pLine->GetValue(0), pLine->GetValue(1), pLine->GetValue(2),
                                    pLine->GetValue(3), pLine->GetValue(4), pLine->GetValue(5)}),
              std::vector<int32_t>({10, 20, 30, 20, 1, 0}))
        << "width class 5 is out of range";

    CRectShape rect(CPoint(100, 100), CPoint(150, 130), 48, 2, 1, 0, 9);
    rect.CreateElement(&m_box);
    CGraphicElement* pRect = rect.GetElement();
    ASSERT_NE(pRect, nullptr);
    EXPECT_EQ(pRect->GetValue(2), 50);
    EXPECT_EQ(pRect->GetValue(3), 30);
    EXPECT_EQ(pRect->GetValue(5), 2) << "width class 2 is in range";
    EXPECT_EQ(pRect->GetValue(7), 6) << "hatch 9 is out of range";

    CEllipseShape ellipse(CPoint(120, 110), CPoint(140, 150), 48, 0, 7, 3, 2);
    ellipse.CreateElement(&m_box);
    RECT r{};
    ellipse.GetElement()->GetRect(r);
    EXPECT_EQ(CRect(r), CRect(20, 10, 40, 50));
    EXPECT_EQ(ellipse.GetElement()->GetValue(4), 0) << "pen style 7";
    EXPECT_EQ(ellipse.GetElement()->GetValue(6), 0) << "brush style 3";

    CPolygonShape polygon(CPoint(100, 100), 48, 0, 0, 0, 0);
    polygon.AddPoint(CPoint(150, 100));
    polygon.AddPoint(CPoint(125, 140));
    polygon.CreateElement(&m_box);
    EXPECT_EQ(PointsOf(polygon.GetElement()), (std::vector<CPoint>{{0, 0}, {50, 0}, {25, 40}}));
    EXPECT_EQ(polygon.GetElement()->GetValue(3), 0) << "hatch 0 is in range";
    // Moved and written again: the list is replaced, not extended.
    polygon.MoveBy(CPoint(10, 0), FALSE);
    polygon.WritePosition(&m_box);
    EXPECT_EQ(PointsOf(polygon.GetElement()), (std::vector<CPoint>{{10, 0}, {60, 0}, {35, 40}}));

    // A text in a font of its own keeps its face in the element.
    LOGFONT font{};
    font.lfHeight = -12;
    std::strcpy(font.lfFaceName, "Courier New");
    CTextShape text("Note", CPoint(100, 100), CPoint(160, 120), font, 48, 0);
    text.CreateElement(&m_box);
    ASSERT_NE(text.GetElement(), nullptr);
    CStatus status;
    EXPECT_STREQ(text.GetElement()->GetFont(status)->lfFaceName, "Courier New");
    // Written again in a symbol whose body is at the origin, its anchor is its corner.
    SymbolBox origin(CRect(0, 0, 100, 60), m_pDrawing.get());
    text.MoveBy(CPoint(10, 5), FALSE);
    text.WritePosition(&origin);
    EXPECT_EQ(CPoint(text.GetElement()->GetValue(4), text.GetElement()->GetValue(5)), text.m_rect.TopLeft());

    EXPECT_EQ(m_pDrawing->GetElementCount(), 5);
    line.RemoveElement(&m_box);
    EXPECT_EQ(line.GetElement(), nullptr);
    EXPECT_EQ(m_pDrawing->GetElementCount(), 4);
    // Without an owner a shape lets go of its element and the drawing keeps it.
    rect.RemoveElement(nullptr);
    EXPECT_EQ(rect.GetElement(), nullptr);
    EXPECT_EQ(m_pDrawing->GetElementCount(), 4);
}

// The ends of each range an element creation accepts are kept; one step past them is not.
TEST(SymbolChildRangeTest, TheEndsOfEachRangeAreKept) {
    const struct {
        int (*pClamp)(int);
        LPCSTR lpszName;
        int nValue;
        int nExpected;
    } cases[] = {
        {ClampWidthClass, "width class", 0, 0},
        {ClampWidthClass, "width class", 2, 2},
        {ClampWidthClass, "width class", 3, 0},
        {ClampWidthClass, "width class", -1, 0},
        {ClampPenStyle, "pen style", 4, 4},
        {ClampPenStyle, "pen style", 5, 0},
        {ClampPenStyle, "pen style", -1, 0},
        {ClampBrushStyle, "brush style", 2, 2},
        {ClampBrushStyle, "brush style", 3, 0},
        {ClampBrushStyle, "brush style", -1, 0},
        {ClampHatch, "hatch", 0, 0},
        {ClampHatch, "hatch", 5, 5},
        {ClampHatch, "hatch", 7, 6},
        {ClampHatch, "hatch", -1, 6},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.pClamp(c.nValue), c.nExpected) << c.lpszName << " " << c.nValue;
}

TEST_F(SymbolChildTest, APictureBecomesAnElementWithItsPixelsPlacedRelativeToTheBody) {
    auto* pBitmap = new CBitmap;
    ASSERT_TRUE(pBitmap->CreateCompatibleBitmap(nullptr, 3, 2));
    pBitmap->SetBitmapDimension(3, 2);
    CPictureShape picture(CPoint(120, 110), CPoint(150, 130), pBitmap);
    picture.CreateElement(&m_box);
    CGraphicElement* pElement = picture.GetElement();
    ASSERT_NE(pElement, nullptr);
    EXPECT_FALSE(pElement->GetPicture().empty());
    EXPECT_EQ(CSize(pElement->GetValue(6), pElement->GetValue(7)), CSize(3, 2)) << "the extent";
    // The element holds the bitmap's own bytes: a shape made from it shows the same picture.
    CPictureShape shown(pElement);
    ASSERT_NE(shown.m_pBitmap, nullptr);
    BITMAP bm{};
    shown.m_pBitmap->GetBitmap(&bm);
    EXPECT_EQ(CSize(bm.bmWidth, bm.bmHeight), CSize(3, 2));
    RECT r{};
    pElement->GetRect(r);
    EXPECT_EQ(CRect(r), CRect(20, 10, 50, 30));
    picture.MoveBy(CPoint(5, 0), FALSE);
    picture.WritePosition(&m_box);
    pElement->GetRect(r);
    EXPECT_EQ(CRect(r), CRect(25, 10, 55, 30));
    EXPECT_EQ(m_pDrawing->GetElementCount(), 1);
    picture.RemoveElement(nullptr);
    EXPECT_EQ(picture.GetElement(), pElement) << "without an owner the shape keeps its element";
    EXPECT_EQ(m_pDrawing->GetElementCount(), 1);
    picture.RemoveElement(&m_box);
    EXPECT_EQ(picture.GetElement(), nullptr);
    EXPECT_EQ(m_pDrawing->GetElementCount(), 0);
}

TEST_F(SymbolChildTest, ALinkWritesItsChainAndAPolylineWritesIntoAGroup) {
    CLinkShape link(CPoint(110, 110), 40, 0, 0);
    link.AddPoint(CPoint(150, 110));
    link.CreateElement(&m_box);
    EXPECT_EQ(PointsOf(link.m_pElement), (std::vector<CPoint>{{10, 10}, {50, 10}}))
        << "one segment, two points";
    link.AddPoint(CPoint(150, 150));
    link.AddPoint(CPoint(190, 150));
    link.WritePosition(&m_box);
    EXPECT_EQ(PointsOf(link.m_pElement), (std::vector<CPoint>{{10, 10}, {50, 10}, {50, 50}, {90, 50}}));

    CStatus status;
    CGraphicElement* pGroup = m_pDrawing->AddElement48(status, 0, 0);
    ASSERT_NE(pGroup, nullptr);
    CElementGroupShape groupShape(CPoint(100, 100), CPoint(200, 200));
    CPolylineShape polyline(CPoint(120, 130), 48, 9, 0);
    polyline.AddPoint(CPoint(140, 130));
    polyline.CreateInGroupElement(&groupShape, pGroup);
    ASSERT_EQ(pGroup->GetChildCount(), 1);
    EXPECT_EQ(PointsOf(pGroup->GetChild(0)), (std::vector<CPoint>{{20, 30}, {40, 30}}));
    EXPECT_EQ(pGroup->GetChild(0)->GetValue(1), 0) << "width class 9";
}

// A library graphic placed in a symbol becomes a group element of the symbol's drawing; without a
// symbol it makes none.
TEST_F(SymbolChildTest, ALibraryGraphicBecomesAGroupElementOfTheSymbol) {
    CGraphicLibrary library;
    std::unique_ptr<CDrawObj> pCopy(
        const_cast<CGroupShape*>(library.Find(library.GetNames()[0]))->CloneOffset(CPoint(110, 110), 0));
    auto* pGroup = dynamic_cast<CGroupShape*>(pCopy.get());
    ASSERT_NE(pGroup, nullptr);
    pGroup->CreateElement(static_cast<CBoxGroupShape*>(nullptr));
    EXPECT_EQ(pGroup->m_pElement, nullptr);
    pGroup->CreateElement(&m_box);
    ASSERT_NE(pGroup->m_pElement, nullptr);
    EXPECT_EQ(pGroup->m_pElement->Kind(), WD_KIND_GRAPHIC48);
    EXPECT_EQ(m_pDrawing->GetElementCount(), 1);
    // Its place is written relative to the body, and again after a move.
    for (int nTry = 0; nTry < 2; ++nTry) {
        EXPECT_EQ(pGroup->m_pElement->GetValue(0), pGroup->m_rect.left - 100) << nTry;
        EXPECT_EQ(pGroup->m_pElement->GetValue(1), pGroup->m_rect.top - 100) << nTry;
        pGroup->MoveBy(CPoint(20, 10), FALSE);
        pGroup->WritePosition(&m_box);
    }
}

// A connection read back from its element has the element's chain and styles; removing it takes the
// element out of the symbol.
TEST_F(SymbolChildTest, ALinkReadsItsChainBackAndLeavesTheSymbolWhenRemoved) {
    CLinkShape link(CPoint(110, 110), 40, 0, 0);
    link.AddPoint(CPoint(150, 110));
    link.AddPoint(CPoint(150, 150));
    link.m_nPenStyle = 2;
    link.m_nWidth = 1;
    link.CreateElement(&m_box);
    ASSERT_NE(link.m_pElement, nullptr);
    CLinkShape read(link.m_pElement, 40);
    ASSERT_EQ(read.GetSegmentCount(), 2);
    EXPECT_EQ(read.GetSegment(0)->m_ptStart, CPoint(10, 10));
    EXPECT_EQ(read.GetSegment(1)->m_ptEnd, CPoint(50, 50));
    EXPECT_EQ(read.m_nPenStyle, 2);
    EXPECT_EQ(read.m_nWidth, 1);
    EXPECT_EQ(m_pDrawing->GetElementCount(), 1);
    link.RemoveElement(&m_box);
    EXPECT_EQ(link.m_pElement, nullptr);
    EXPECT_EQ(m_pDrawing->GetElementCount(), 0);
}

// A connection and an element group are edited through the property editor the services make: a
// change counts only from a valid editor whose dialog was accepted.
TEST_F(SymbolChildTest, ConnectionsAndElementGroupsTakeTheEditorsAnswer) {
    StandInServices services;
    ShapeServicesScope scope(&services);
    CLinkShape link(CPoint(0, 0), 40, 0, 0);
    CElementGroupShape group(CPoint(0, 0), CPoint(10, 10));
    const struct {
        BOOL bValid;
        int nAnswer;
        BOOL bEdited;
    } cases[] = {{TRUE, 1, TRUE}, {TRUE, 0, FALSE}, {FALSE, 1, FALSE}};
    for (const auto& c : cases) {
        services.m_bPropValid = c.bValid;
        services.m_nPropAnswer = c.nAnswer;
        EXPECT_EQ(link.EditProperties(2, 0, nullptr), c.bEdited) << c.bValid << c.nAnswer;
        EXPECT_EQ(group.EditProperties(2, 0, nullptr), c.bEdited) << c.bValid << c.nAnswer;
        EXPECT_EQ(link.WantsSelectionNotice(2, nullptr), c.bValid) << c.bValid;
    }
}

// A shape leaves its box's group either deleted or, with kKeepChildShape, handed to the caller.
TEST_F(SymbolChildTest, AChildShapeLeavesItsBoxDeletedOrHandedBack) {
    auto* pLine = new CLineShape(CPoint(110, 120), CPoint(130, 120), 48, 0, 0);
    CDrawGroup* pGroup = m_box.GetChildGroupFor(pLine);
    ASSERT_NE(pGroup, nullptr);
    pGroup->AddChild(pLine);
    m_box.RemoveChildShape(pLine, kKeepChildShape);
    EXPECT_EQ(pGroup->IndexOfChild(pLine), -1);
    pGroup->AddChild(pLine); // still the caller's: it goes back in
    m_box.RemoveChildShape(pLine, 0);
    EXPECT_EQ(pGroup->GetChildCount(), 0);
}

TEST_F(SymbolChildTest, RefusedCreationsThrowAndLeaveNoElement) {
    SymbolBox orphan(CRect(0, 0, 10, 10), nullptr);
    CLineShape line(CPoint(0, 0), CPoint(5, 5), 48, 0, 0);
    EXPECT_EQ(ThrownStatus([&] { line.CreateElement(&orphan); }), WD_E_GENERAL);
    EXPECT_EQ(line.GetElement(), nullptr);
    CStatus status;
    CGraphicElement* pLineElement = m_pDrawing->AddElement41(status, 0, 0, 0, 0, 0, 0);
    CPolylineShape polyline(CPoint(0, 0), 48, 0, 0);
    EXPECT_NE(ThrownStatus([&] { polyline.CreateInGroupElement(nullptr, pLineElement); }), 0u)
        << "a line is no group";
    EXPECT_EQ(polyline.GetElement(), nullptr);
    // A creation that answers no element, or an element with a failure, is refused all the same.
    struct AdoptingLine : CLineShape {
        using CElementShape::AdoptCreated;
        using CLineShape::CLineShape;
    };
    AdoptingLine adopting(CPoint(0, 0), CPoint(5, 5), 48, 0, 0);
    EXPECT_EQ(ThrownStatus([&] { adopting.AdoptCreated(nullptr, CStatus()); }), WD_E_GENERAL);
    EXPECT_EQ(ThrownStatus([&] { adopting.AdoptCreated(pLineElement, CStatus(WD_E_INVALID_ARG)); }),
              WD_E_INVALID_ARG);
    EXPECT_EQ(adopting.GetElement(), nullptr);
}

TEST_F(SymbolChildTest, LabelsBecomePropertiesOnlyWhenPending) {
    LOGFONT font{};
    font.lfHeight = -10;
    std::strcpy(font.lfFaceName, "DejaVu Sans");
    CLabelShape label;
    label.SetFromLogFont("Title", CPoint(120, 90), CPoint(120, 90), font, 0);
    label.m_strName = "Title";
    label.CreateElement(&m_box);
    EXPECT_EQ(label.m_pItem, nullptr);
    EXPECT_EQ(m_pDrawing->GetLabelCount(), 0);

    label.m_bPending = TRUE;
    label.CreateElement(&m_box);
    ASSERT_NE(label.m_pItem, nullptr);
    ASSERT_EQ(m_pDrawing->GetLabelCount(), 1);
    CStatus status;
    EXPECT_EQ(label.m_pItem->GetName(status), "Title");
    EXPECT_EQ(label.m_pItem->GetValue1(), 120) << "absolute";
    EXPECT_EQ(label.m_pItem->GetValue2(), label.m_rect.top);
    EXPECT_TRUE(label.m_strName.IsEmpty());
    label.WritePosition(&m_box); // then relative to the body
    EXPECT_EQ(label.m_pItem->GetValue1(), 20);
    // A label that knows its item but no object to take it from removes nothing.
    CLabelShape orphan;
    orphan.m_pItem = label.m_pItem;
    EXPECT_NO_THROW(orphan.RemoveElement(&m_box));
    EXPECT_EQ(orphan.m_pItem, nullptr);
    EXPECT_EQ(m_pDrawing->GetLabelCount(), 1);
    label.RemoveElement(&m_box);
    EXPECT_EQ(m_pDrawing->GetLabelCount(), 0);
    EXPECT_EQ(label.m_pItem, nullptr);
}
