// Label shapes and the box they stand in: the typed classes and their texts, write-back of moves
// and turns, automatic placement clear of the object's other labels, the archive record, and the
// box's selection, which keeps the inter-instance messages quiet.
#include "archive_bytes.h"
#include "dbcore/drawings/drawing.h"
#include "dbcore/drawings/signal_item.h"
#include "dbcore/properties/property_item.h"
#include "elements/instances/instance_element.h"
#include "elements/pages/drawing_page.h"
#include "elements/wires/polyline_element.h"
#include "graphics/objects/link.h"
#include "graphics/objects/poly.h"
#include "graphics/objects/rect.h"
#include "graphics/shapes/box_group_shape.h"
#include "graphics/shapes/label_shape.h"
#include "graphics/shapes/object_group_shape.h"
#include "graphics/shapes/shape_classes.h"
#include "graphics/shapes/shape_services.h"
#include "graphics/shapes/typed_labels.h"
#include "graphics_fixture.h"
#include "platform/win/user/message_queue.h"
#include "platform/win/user/window.h"
#include "shape_stand_ins.h"
#include "tests/generator/design_generator.h"

#include <cstring>
#include <stdexcept>

namespace {

class TestBox : public CBoxGroupShape {
public:
    explicit TestBox(const CRect& body) : CBoxGroupShape(CPoint(0, 0), CPoint(0, 0)), m_body(body) {}
    void GetBodyRect(RECT* pRect) const override { *pRect = m_body; }
    CRect m_body;
};

// A hierarchy that mirrors one master by another object.
class TestContext : public CHierarchyContext {
public:
    CModelObject* FindInMapByMaster(CModelObject* pMaster, CStatus& status) override {
        status = 0;
        return pMaster == m_pMaster ? m_pMirror : nullptr;
    }
    CModelObject* m_pMaster = nullptr;
    CModelObject* m_pMirror = nullptr;
};

LOGFONT LabelFont() {
    LOGFONT font{};
    font.lfHeight = -10;
    font.lfWeight = 400;
    std::strcpy(font.lfFaceName, "DejaVu Sans");
    return font;
}

class LabelTest : public GraphicsTest {
protected:
    LabelTest() : m_design(Shape()) {
        RegisterShapeClasses();
        m_pPart = m_design.m_parts.front();
        m_pPart->AddUserProperty("Value", "10k", g_ignoredStatus);
    }
    static wd_gen::CDesignShape Shape() {
        wd_gen::CDesignShape shape;
        shape.nDivisor = 500;
        shape.bGraphics = true;
        return shape;
    }
    CPropertyItem* AddItem(CTableElement* pOwner, const char* name, int16_t x = 0, int16_t y = 0,
                           uint8_t nColour = 48) {
        CStatus status;
        return pOwner->AddPropertyItem(status, name, x, y, 0, LabelFont(), nColour);
    }

    wd_gen::CGeneratedDesign m_design;
    CKind13Element* m_pPart = nullptr;
};

} // namespace

TEST_F(LabelTest, TypedLabelsTakeTheirClassValuesAndTheInstanceValue) {
    CPropertyItem* pItem = AddItem(m_pPart, "Value", 3, 4);
    auto pPlain = std::unique_ptr<CLabelShape>(CreatePropertyLabelShape(pItem, m_pPart, 100, 200, nullptr));
    ASSERT_NE(pPlain, nullptr);
    EXPECT_STREQ(pPlain->GetRuntimeClass()->m_lpszClassName, "CLabelShape"); // a user property: text
    EXPECT_EQ(pPlain->m_nColor, 228);
    EXPECT_EQ(pPlain->GetClassFontIndex(), 10);
    EXPECT_EQ(pPlain->m_strText, "10k");
    EXPECT_EQ(pPlain->m_rect.TopLeft(), CPoint(103, 204));

    CTypeLabelShape7 seven(pItem, m_pPart, 0, 0, nullptr);
    EXPECT_EQ(seven.m_nColor, 247);
    EXPECT_EQ(seven.GetClassFontIndex(), 7);

    // Type 2 shows the instance's value when the context mirrors the object.
    CStatus status;
    CKind13Element* pMirror = m_design.PlacePart(status, 400, 400);
    pMirror->AddUserProperty("Value", "22k", status);
    TestContext context;
    context.m_pMaster = m_pPart;
    context.m_pMirror = pMirror;
    CTypeLabelShape2 shown(pItem, m_pPart, 0, 0, &context);
    EXPECT_EQ(shown.m_strText, "22k");
    EXPECT_EQ(shown.m_nColor, 237);
    CTypeLabelShape2 master(pItem, m_pPart, 0, 0, nullptr);
    EXPECT_EQ(master.m_strText, "10k");
    CTypeLabelShape14 listed(pItem, m_pPart, 0, 0, &context); // its mirror comes from the list
    EXPECT_EQ(listed.m_strText, "10k");
    CTypeLabelShape2 suffixed(pItem, m_pPart, CString("/A"), 0, 0, &context);
    EXPECT_EQ(suffixed.m_strText, "10k/A");
}

// Where the sheet is drawn in one colour, labels keep their own: zoomed out too far to read, a
// label is a box filled in its colour. The mode is back afterwards.
TEST_F(LabelTest, ALabelKeepsItsColourOnASheetDrawnInOneColour) {
    CPropertyItem* pItem = AddItem(m_pPart, "Value", 3, 4);
    auto pLabel = std::unique_ptr<CLabelShape>(CreatePropertyLabelShape(pItem, m_pPart, 100, 200, nullptr));
    ASSERT_NE(pLabel, nullptr);
    auto* pCache = static_cast<CDesignGdiCache*>(m_pCache.get());
    ASSERT_EQ(pCache->FindBrush(pLabel->m_nColor, 128, BS_SOLID), nullptr);
    pCache->m_nColorMode = kColorModeSingle;
    RecordingDC rec;
    pLabel->Draw(&rec.m_dc, pCache, 10);
    EXPECT_EQ(pCache->m_nColorMode, kColorModeSingle);
    pCache->m_nColorMode = 1;
    EXPECT_NE(pCache->FindBrush(pLabel->m_nColor, 128, BS_SOLID), nullptr) << "filled in its own colour";
}

// An item without a font of its own shows in the document's font for its class, also when
// reloaded; one with its own font does not look at the document's.
TEST_F(LabelTest, ALabelWithoutAFontOfItsOwnTakesTheDocumentsFont) {
    CStatus status;
    CPropertyItem* pPlain = m_pPart->AddPropertyItem(status, "Value", 0, 0, 0, LOGFONT{}, 48);
    CPropertyItem* pOwn = AddItem(m_pPart, "Value");
    ASSERT_EQ(pPlain->GetFontIndex(), 0);
    ASSERT_NE(pOwn->GetFontIndex(), 0);
    std::unique_ptr<CLabelShape> pPlainLabel(CreatePropertyLabelShape(pPlain, m_pPart, 0, 0, nullptr));
    std::unique_ptr<CLabelShape> pOwnLabel(CreatePropertyLabelShape(pOwn, m_pPart, 0, 0, nullptr));
    CModelDocument* pDoc = pPlain->GetDocument(status);
    ASSERT_NE(pDoc, nullptr);
    for (const char* when : {"made", "reloaded"}) {
        EXPECT_EQ(pPlainLabel->m_pFontDoc, pDoc) << when;
        EXPECT_EQ(pPlainLabel->m_nFont, pDoc->GetFontSlot(pPlainLabel->GetClassFontIndex())) << when;
        EXPECT_EQ(pOwnLabel->m_pFontDoc, nullptr) << when;
        pPlainLabel->Reload();
        pOwnLabel->Reload();
    }
}

// Reloaded, a label takes its item's new turn and font.
TEST_F(LabelTest, AReloadedLabelTakesItsItemsNewTurnAndFont) {
    CPropertyItem* pItem = AddItem(m_pPart, "Value", 3, 4);
    std::unique_ptr<CLabelShape> pLabel(CreatePropertyLabelShape(pItem, m_pPart, 0, 0, nullptr));
    ASSERT_EQ(pLabel->m_nAngle, 0);
    CStatus status;
    pItem->SetOrigin(status, 1);
    LOGFONT font = LabelFont();
    font.lfHeight = -14;
    pItem->SetFont(status, font);
    pLabel->Reload();
    EXPECT_EQ(pLabel->m_nAngle, 900);
    EXPECT_EQ(pLabel->GetLogFont().lfHeight, -14);
}

TEST_F(LabelTest, MovesAndTurnsWriteTheItemRelativeToTheBody) {
    TestBox box(CRect(100, 100, 160, 160));
    AttachShapeToObject(m_pPart, &box);
    CPropertyItem* pItem = AddItem(m_pPart, "Value", 0, -12);
    auto* pLabel = CreatePropertyLabelShape(pItem, m_pPart, 100, 100, nullptr);
    box.AddShape(0, pLabel);
    EXPECT_EQ(pLabel->m_rect.TopLeft(), CPoint(100, 88));
    pLabel->MoveBy(CPoint(5, -3), TRUE);
    EXPECT_EQ(pItem->GetValue1(), 5);
    EXPECT_EQ(pItem->GetValue2(), -15);
    pLabel->MoveBy(CPoint(5, 5), FALSE); // without write-back the item keeps its place
    EXPECT_EQ(pItem->GetValue1(), 5);
    pLabel->Rotate(90, pLabel->m_rect.TopLeft(), TRUE, 0, TRUE);
    EXPECT_EQ(pItem->GetOrigin(), 1);
    pLabel->Rotate(180, pLabel->m_rect.TopLeft(), TRUE, 0, TRUE);
    EXPECT_EQ(pItem->GetOrigin(), 3);
    // A mirror with write-back mirrors the stored place too; one without it leaves the item.
    pLabel->Mirror(TRUE, FALSE, CPoint(0, 0), TRUE, 0, TRUE);
    EXPECT_EQ(CPoint(pItem->GetValue1(), pItem->GetValue2()), CPoint(-5, -15));
    pLabel->Mirror(TRUE, FALSE, CPoint(0, 0), TRUE, 0, FALSE);
    EXPECT_EQ(CPoint(pItem->GetValue1(), pItem->GetValue2()), CPoint(-5, -15));
    AttachShapeToObject(m_pPart, nullptr);
}

TEST_F(LabelTest, AutoPlaceAvoidsTheObjectsOtherLabelsButNotItself) {
    auto* pInfo = static_cast<CTableElement*>(m_design.m_pObject65);
    TestBox box(CRect(100, 100, 200, 150));
    std::vector<CLabelShape*> labels;
    for (const char* name : {"A", "B", "C"}) {
        auto* pLabel = CreatePropertyLabelShape(AddItem(pInfo, name), pInfo, 0, 0, nullptr);
        box.AddShape(0, pLabel);
        labels.push_back(pLabel);
    }
    for (CLabelShape* pLabel : labels)
        pLabel->AutoPlace(&box);
    for (size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(labels[i]->m_rect.left, 100);
        EXPECT_LT(labels[i]->m_rect.bottom, 100) << "above the body";
        for (size_t j = 0; j < i; ++j) {
            CRect common;
            EXPECT_FALSE(common.IntersectRect(labels[i]->m_rect, labels[j]->m_rect)) << i << " " << j;
        }
    }
    // Placed again, a label keeps its place: its own old rectangle is no obstacle.
    const CRect placed = labels[2]->m_rect;
    labels[2]->AutoPlace(&box);
    EXPECT_EQ(labels[2]->m_rect, placed);
    // The position was written back as relative to the body.
    EXPECT_EQ(labels[0]->m_pItem->GetValue1(), 0);

    // Never above the sheet's top edge.
    TestBox top(CRect(0, 5, 50, 40));
    auto* pHigh = CreatePropertyLabelShape(AddItem(pInfo, "D"), pInfo, 0, 0, nullptr);
    top.AddShape(0, pHigh);
    pHigh->AutoPlace(&top);
    EXPECT_EQ(pHigh->m_rect.top, 0);
}

// The labels of an instance are laid out by the box they stand in: a plain box stacks them below
// its body, where the labels of other objects go above it.
TEST_F(LabelTest, AutoPlaceLeavesTheLabelsOfAnInstanceToItsBox) {
    TestBox box(CRect(100, 100, 200, 150));
    auto* pLabel = CreatePropertyLabelShape(AddItem(m_pPart, "Value"), m_pPart, 0, 0, nullptr);
    box.AddShape(0, pLabel);
    pLabel->AutoPlace(&box);
    EXPECT_EQ(pLabel->m_rect.TopLeft(), CPoint(100, 155));
}

TEST_F(LabelTest, ArchiveRecordIsTheTextsUnderItsOwnClass) {
    CPropertyItem* pItem = AddItem(m_pPart, "Value");
    auto pLabel = std::unique_ptr<CLabelShape>(CreatePropertyLabelShape(pItem, m_pPart, 0, 0, nullptr));
    const std::vector<BYTE> bytes = StoreObject(pLabel.get());
    // New class: 0xffff, schema 1, the name's length and the name.
    const std::vector<BYTE> head = {0xff, 0xff, 0x01, 0x00, 0x0b, 0x00, 'C', 'L', 'a',
                                    'b',  'e',  'l',  'S',  'h',  'a',  'p', 'e'};
    ASSERT_GT(bytes.size(), head.size());
    EXPECT_EQ(std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<long>(head.size())), head);
    // Then the text's record: rectangle, colour, the text.
    CDrawText text;
    text.CopyFrom(pLabel.get());
    const std::vector<BYTE> textBytes = StoreObject(&text);
    const size_t nTextHead = 6 + std::strlen("CDrawText");
    EXPECT_EQ(std::vector<BYTE>(bytes.begin() + static_cast<long>(head.size()), bytes.end()),
              std::vector<BYTE>(textBytes.begin() + static_cast<long>(nTextHead), textBytes.end()));
    auto pLoaded = LoadObject(bytes, RUNTIME_CLASS(CLabelShape));
    auto* pCopy = dynamic_cast<CLabelShape*>(pLoaded.get());
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->m_strText, "10k");
    EXPECT_EQ(pCopy->m_pItem, nullptr);
    for (size_t cut = head.size(); cut < bytes.size(); cut += 7) {
        int nCause = 0;
        EXPECT_EQ(LoadObject(std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<long>(cut)),
                             RUNTIME_CLASS(CLabelShape), &nCause),
                  nullptr)
            << cut;
    }
    // A typed label keeps its class through the archive.
    CTypeLabelShape9 nine(pItem, m_pPart, 0, 0, nullptr);
    auto pNine = LoadObject(StoreObject(&nine), RUNTIME_CLASS(CLabelShape));
    EXPECT_NE(dynamic_cast<CTypeLabelShape9*>(pNine.get()), nullptr);
}

// ---- Selection and the inter-instance option ----------------------------------------------

namespace {

class OptionServices : public CShapeServices {
public:
    BOOL GetBoolSetting3() override { return m_bOption; }
    void SetBoolSetting3(BOOL bValue) override { m_bOption = bValue; }
    UINT GetInterInstanceMessage() override { return m_nMessage; }
    BOOL m_bOption = TRUE;
    UINT m_nMessage = 0;
};

// A pin that tells the other running copies when it is selected.
class NoticePin : public CDrawLine {
public:
    NoticePin() : CDrawLine(CPoint(0, 0), CPoint(10, 0), 40, 0, 0) {}
    int GetType() const override { return kTypeObjectGroupShape; }
    int SetSelection(int nSelect, CDrawObjDocument* pDoc) override {
        PostInterInstanceMessage(2, 7);
        if (m_bThrow)
            throw std::runtime_error("refused");
        return CDrawLine::SetSelection(nSelect, pDoc);
    }
    BOOL m_bThrow = FALSE;
};

int CountPosted(UINT nMessage) {
    MSG msg;
    int n = 0;
    while (PeekMessageA(&msg, nullptr, nMessage, nMessage, PM_REMOVE))
        ++n;
    return n;
}

} // namespace

TEST_F(LabelTest, SelectingTheBoxKeepsItsChildrenQuiet) {
    OptionServices services;
    services.m_nMessage = RegisterWindowMessageA("WiredrawShapesTest");
    CShapeServices* pOld = SetShapeServices(&services);
    HWND hwnd = CreateWindowExA(0, "STATIC", "probe", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                                nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    CountPosted(services.m_nMessage);

    TestBox box(CRect(0, 0, 100, 100));
    auto* pPin = new NoticePin();
    box.AddShape(0, pPin);
    pPin->SetSelection(2, nullptr); // on its own it posts, while the option is on
    EXPECT_EQ(CountPosted(services.m_nMessage), 1);
    box.SetSelection(1, nullptr);
    EXPECT_EQ(CountPosted(services.m_nMessage), 0);
    EXPECT_TRUE(services.m_bOption) << "switched on again";
    services.m_bOption = FALSE;
    pPin->SetSelection(2, nullptr);
    EXPECT_EQ(CountPosted(services.m_nMessage), 0);
    box.SetSelection(1, nullptr);
    EXPECT_FALSE(services.m_bOption) << "an option that was off stays off";

    // A child that throws does not leave the option switched off.
    services.m_bOption = TRUE;
    pPin->m_bThrow = TRUE;
    EXPECT_THROW(box.SetSelection(1, nullptr), std::runtime_error);
    EXPECT_TRUE(services.m_bOption);

    DestroyWindow(hwnd);
    SetShapeServices(pOld);
}

TEST_F(LabelTest, BoxRoutesShapesAndWalksPinsThenLabels) {
    TestBox box(CRect(0, 0, 100, 100));
    auto* pPin = new NoticePin();
    EXPECT_EQ(box.AddShape(0, pPin), 1);
    auto* pLabel = CreatePropertyLabelShape(AddItem(m_pPart, "Value"), m_pPart, 0, 0, nullptr);
    EXPECT_EQ(box.AddShape(0, pLabel), 1);
    CDrawGroup stray;
    EXPECT_EQ(box.AddShape(0, &stray), 0) << "a group has no group in a box";
    EXPECT_EQ(box.GetPinsGroup()->GetChild(0), pPin);
    EXPECT_EQ(box.GetLabelsGroup()->GetChild(0), pLabel);
    POSITION pos = box.GetFirstChild();
    EXPECT_EQ(box.GetNextChild(pos), pPin);
    EXPECT_EQ(box.GetNextChild(pos), pLabel);
    EXPECT_EQ(pos, nullptr);
    // Without labels the walk ends at the last pin.
    TestBox pinsOnly(CRect(0, 0, 100, 100));
    auto* pOnly = new NoticePin();
    EXPECT_EQ(pinsOnly.AddShape(0, pOnly), 1);
    pos = pinsOnly.GetFirstChild();
    EXPECT_EQ(pinsOnly.GetNextChild(pos), pOnly);
    EXPECT_EQ(pos, nullptr);
    EXPECT_EQ(box.FindPart(-1), pPin);
    EXPECT_EQ(box.FindPart(10000), pLabel);
    EXPECT_EQ(box.FindPart(10001), nullptr);
    EXPECT_EQ(box.FindPart(-2), nullptr);
    CPoint inside(50, 50);
    EXPECT_EQ(box.HitTestHandle(inside, 100), 2);
    CPoint outside(500, 500);
    EXPECT_EQ(box.HitTestHandle(outside, 100), 0);
}

TEST_F(LabelTest, NameLabelsGoWhereNoPinIsInTheWay) {
    TestBox box(CRect(100, 100, 160, 160));
    AttachShapeToObject(m_pPart, &box);
    auto* pName = CreatePropertyLabelShape(AddItem(m_pPart, "Title"), m_pPart, 0, 0, nullptr);
    auto* pSecond = CreatePropertyLabelShape(AddItem(m_pPart, "Qualified name"), m_pPart, 0, 0, nullptr);
    auto* pOther = CreatePropertyLabelShape(AddItem(m_pPart, "Value"), m_pPart, 0, 0, nullptr);
    auto* pFourth = CreatePropertyLabelShape(AddItem(m_pPart, "Tolerance"), m_pPart, 0, 0, nullptr);
    for (CLabelShape* pLabel : {pName, pSecond, pOther, pFourth})
        box.AddShape(0, pLabel);
    const int hName = pName->m_rect.Height() + 3;
    const int hSecond = pSecond->m_rect.Height() + 3;

    // No pins above or below: the second label above the body, the name below it.
    box.LayoutNameLabels(TRUE);
    EXPECT_EQ(pSecond->m_rect.TopLeft(), CPoint(100, 100 - hSecond));
    EXPECT_EQ(pName->m_rect.TopLeft(), CPoint(100, 165));
    EXPECT_EQ(pName->m_pItem->GetValue1(), 0);
    EXPECT_EQ(pName->m_pItem->GetValue2(), 65);
    // The others stack 10 apart below the name label.
    EXPECT_EQ(pOther->m_rect.TopLeft(), CPoint(100, 165 + pOther->m_rect.Height()));
    EXPECT_EQ(pFourth->m_rect.top, pOther->m_rect.top + 10);

    // A pin below: both go above the body.
    box.AddShape(0, new CObjectGroupShape(CRect(0, 0, 0, 0), 130, 160, 130, 190, "", "", FALSE, FALSE, FALSE,
                                          FALSE, FALSE, &box));
    box.LayoutNameLabels(FALSE);
    EXPECT_EQ(pSecond->m_rect.TopLeft(), CPoint(100, 100 - hName - hSecond));
    EXPECT_EQ(pName->m_rect.TopLeft(), CPoint(100, 100 - hName));
    // And one above too: both to the right.
    box.AddShape(0, new CObjectGroupShape(CRect(0, 0, 0, 0), 130, 100, 130, 70, "", "", FALSE, FALSE, FALSE,
                                          FALSE, FALSE, &box));
    box.LayoutNameLabels(FALSE);
    EXPECT_EQ(pSecond->m_rect.TopLeft(), CPoint(165, 100));
    EXPECT_EQ(pName->m_rect.TopLeft(), CPoint(165, 100 + hSecond));
    // Handed the name label, PlaceLabel lays out both.
    pName->MoveBy(CPoint(50, 50), FALSE);
    box.PlaceLabel(pName);
    EXPECT_EQ(pName->m_rect.TopLeft(), CPoint(165, 100 + hSecond));
    // With a pin on the right as well, they stand above the body's right edge.
    box.AddShape(0, new CObjectGroupShape(CRect(0, 0, 0, 0), 160, 130, 190, 130, "", "", FALSE, FALSE, FALSE,
                                          FALSE, FALSE, &box));
    box.LayoutNameLabels(FALSE);
    EXPECT_EQ(pSecond->m_rect.TopLeft(), CPoint(165, 100 - hName - hSecond));
    EXPECT_EQ(pName->m_rect.TopLeft(), CPoint(165, 100 - hName));
    // A label that was turned is laid out upright, on one line as before.
    pSecond->Rotate(90, pSecond->m_rect.TopLeft(), TRUE, 1, FALSE);
    box.LayoutNameLabels(FALSE);
    EXPECT_EQ(pSecond->m_rect.Height() + 3, hSecond);
    EXPECT_EQ(pSecond->m_rect.TopLeft(), CPoint(165, 100 - hName - hSecond));
    AttachShapeToObject(m_pPart, nullptr);
}

TEST_F(LabelTest, PinsFollowTheBodyEdgesAndTheBodyCoversThem) {
    TestBox box(CRect(100, 100, 160, 160));
    auto* pRight = new CObjectGroupShape(CRect(0, 0, 0, 0), 160, 110, 190, 110, "", "", FALSE, FALSE, FALSE,
                                         FALSE, FALSE, &box);
    auto* pLeft = new CObjectGroupShape(CRect(0, 0, 0, 0), 100, 150, 70, 150, "", "", FALSE, FALSE, FALSE,
                                        FALSE, FALSE, &box);
    box.AddShape(0, pRight);
    box.AddShape(0, pLeft);
    CRect wanted(100, 120, 180, 140); // shorter than the pins' rows, wider to the right
    box.FitBodyToPins(wanted, box.m_body);
    EXPECT_EQ(wanted, CRect(100, 110, 180, 150));
    EXPECT_EQ(pRight->GetGraphicsRect().left, 180) << "the right pin moves with the right edge";
    EXPECT_EQ(pLeft->GetGraphicsRect().right, 100);
}

TEST(BoxRouting, TypeCodesChooseTheGroup) {
    struct Case {
        int type, group;
    } const cases[] = {{65523, 0}, {2128, 1},  {2138, 1},  {2139, -1}, {2140, -1},  {2141, 1},
                       {2145, -1}, {2146, 1},  {2148, 1},  {2149, -1}, {65515, 1},  {65513, 2},
                       {65524, 2}, {65526, 2}, {65532, 2}, {65535, 3}, {65533, -1}, {65522, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(BoxGroupIndexForType(c.type), c.group) << c.type;
    for (const CRect& body :
         {CRect(5, 0, 100, 60), CRect(0, 5, 100, 60), CRect(0, 0, 105, 60), CRect(0, 0, 100, 65)})
        EXPECT_FALSE(TestBox(body).IsOnGrid()) << body.left << " " << body.top << " " << body.right;
    EXPECT_TRUE(TestBox(CRect(-10, 0, 100, 60)).IsOnGrid());
}

namespace {

// A pin stroke of an instance pin's type.
class InstancePinStroke : public CDrawLine {
public:
    InstancePinStroke(CPoint a, CPoint b) : CDrawLine(a, b, 40, 0, 0) {}
    int GetType() const override { return kTypeInstancePinShape; }
};

// A net symbol's box: its type and reference point.
class NetSymbolBox : public TestBox {
public:
    NetSymbolBox(const CRect& body, CPoint reference) : TestBox(body), m_reference(reference) {}
    int GetType() const override { return kTypeNetSymbolShapeA; }
    CPoint GetReferencePoint() const override { return m_reference; }
    CPoint m_reference;
};

// Pins whose texts come from the box.
class NumberingBox : public TestBox {
public:
    using TestBox::TestBox;
    CString GetPinNameText(CObjectGroupShape* pPin, int nArgument) override {
        CString text;
        text.Format("P%d", GetPinsGroup()->IndexOfChild(pPin) + nArgument);
        return text;
    }
};

} // namespace

TEST_F(LabelTest, BoxHitsPinsTurnsAboutItsBodyAndRenumbersItsPins) {
    TestBox box(CRect(0, 0, 100, 60));
    box.AddShape(0, new CObjectGroupShape(CRect(0, 0, 0, 0), 0, 0, 10, 0, "", "", FALSE, FALSE, FALSE, FALSE,
                                          FALSE, nullptr));
    box.AddShape(0, new InstancePinStroke(CPoint(100, 30), CPoint(130, 30)));
    CPoint onPin(115, 30);
    EXPECT_EQ(box.HitTestHandle(onPin, 100), -2) << "the second pin; the first is of another type";

    // Turned about its body's centre, the body keeps its top-left corner.
    TestBox turning(CRect(0, 0, 0, 0));
    turning.AddShape(0, new CDrawRectObj(CPoint(0, 0), CPoint(100, 60), 40, 0, 0, 1, 0));
    turning.m_body = turning.GetGraphicsRect();
    turning.Rotate(90, CPoint(500, 500), FALSE, 0, FALSE);
    EXPECT_EQ(turning.GetGraphicsRect(), CRect(0, 0, 60, 100));
    // Inside a group (reserved set) it turns about the given centre.
    turning.m_body = turning.GetGraphicsRect();
    turning.Rotate(90, CPoint(0, 0), FALSE, 1, FALSE);
    EXPECT_EQ(turning.GetGraphicsRect().Width(), 100);
    EXPECT_NE(turning.GetGraphicsRect().TopLeft(), CPoint(0, 0));

    NumberingBox numbering(CRect(0, 0, 100, 60));
    for (int y : {10, 20})
        numbering.AddShape(0, new CObjectGroupShape(CRect(0, 0, 0, 0), 100, y, 130, y, "", "", FALSE, FALSE,
                                                    FALSE, FALSE, FALSE, &numbering));
    numbering.RebuildPinTexts(5);
    EXPECT_EQ(numbering.GetPin(0)->GetNameText()->m_strText, "P5");
    EXPECT_EQ(numbering.GetPin(1)->GetNameText()->m_strText, "P6");
}

TEST_F(LabelTest, OtherLabelsOfNetSymbolsGoAwayFromTheReferencePoint) {
    auto* pInfo = static_cast<CTableElement*>(m_design.m_pObject65);
    const CRect wide(100, 100, 140, 120), tall(100, 100, 120, 140);
    struct Case {
        CRect body;
        CPoint reference;
        const char* where;
    } const cases[] = {{wide, {120, 101}, "below"},
                       {wide, {120, 119}, "above"},
                       {wide, {101, 110}, "right"},
                       {wide, {139, 110}, "left"},
                       // A point as far from the top as from the bottom goes above, one as far from the left
                       // as from the right goes left.
                       {wide, {120, 110}, "above"},
                       {tall, {110, 120}, "left"},
                       // A point as near the left as the top goes right.
                       {wide, {105, 105}, "right"}};
    for (const Case& c : cases) {
        const CRect& body = c.body;
        NetSymbolBox box(body, c.reference);
        auto* pLabel = CreatePropertyLabelShape(AddItem(pInfo, "N"), pInfo, 0, 0, nullptr);
        box.AddShape(0, pLabel);
        box.PlaceLabel(pLabel);
        const CRect r = pLabel->m_rect;
        const std::string where = c.where;
        if (where == "below")
            EXPECT_EQ(r.top, body.bottom);
        else if (where == "above")
            EXPECT_EQ(r.bottom, body.top - 2);
        else if (where == "right")
            EXPECT_EQ(r.left, body.right + 2);
        else
            EXPECT_EQ(r.right, body.left - 2);
    }
}

TEST_F(LabelTest, LabelsOnAMovedEdgeMoveWithIt) {
    TestBox box(CRect(100, 100, 200, 160));
    auto* pInfo = static_cast<CTableElement*>(m_design.m_pObject65);
    AttachShapeToObject(pInfo, &box);
    auto* pLeft = CreatePropertyLabelShape(AddItem(pInfo, "L", 90, 120), pInfo, 0, 0, nullptr);
    auto* pRight = CreatePropertyLabelShape(AddItem(pInfo, "R", 190, 120), pInfo, 0, 0, nullptr);
    auto* pBottom = CreatePropertyLabelShape(AddItem(pInfo, "B", 150, 158), pInfo, 0, 0, nullptr);
    // Labels lying exactly on the left, the right and the top edge count as on them.
    auto* pOnLeft = CreatePropertyLabelShape(AddItem(pInfo, "W", 150, 130), pInfo, 0, 0, nullptr);
    auto* pOnRight = CreatePropertyLabelShape(AddItem(pInfo, "E", 150, 130), pInfo, 0, 0, nullptr);
    auto* pOnTop = CreatePropertyLabelShape(AddItem(pInfo, "T", 150, 110), pInfo, 0, 0, nullptr);
    pOnLeft->m_rect.OffsetRect(100 - pOnLeft->m_rect.left, 0);
    pOnRight->m_rect.OffsetRect(200 - pOnRight->m_rect.right, 0);
    pOnTop->m_rect.OffsetRect(0, 100 - pOnTop->m_rect.top);
    for (CLabelShape* pLabel : {pLeft, pRight, pBottom, pOnLeft, pOnRight, pOnTop})
        box.AddShape(0, pLabel);
    const CPoint left = pLeft->m_rect.TopLeft(), right = pRight->m_rect.TopLeft(),
                 bottom = pBottom->m_rect.TopLeft(), onRight = pOnRight->m_rect.TopLeft(),
                 onTop = pOnTop->m_rect.TopLeft(), onLeft = pOnLeft->m_rect.TopLeft();
    box.MoveLabelsWithResize(CRect(80, 100, 200, 160), CRect(100, 100, 200, 160));
    EXPECT_EQ(pLeft->m_rect.TopLeft(), left + CPoint(-20, 0));
    EXPECT_EQ(pOnLeft->m_rect.TopLeft(), onLeft + CPoint(-20, 0));
    EXPECT_EQ(pRight->m_rect.TopLeft(), right) << "the left edge moved, not the right one";
    box.MoveLabelsWithResize(CRect(80, 100, 230, 180), CRect(80, 100, 200, 160));
    EXPECT_EQ(pRight->m_rect.TopLeft(), right + CPoint(30, 0));
    EXPECT_EQ(pOnRight->m_rect.TopLeft(), onRight + CPoint(30, 0));
    EXPECT_EQ(pBottom->m_rect.TopLeft(), bottom + CPoint(0, 20));
    EXPECT_EQ(pLeft->m_rect.top, left.y);
    EXPECT_EQ(pOnTop->m_rect.TopLeft(), onTop);
    box.MoveLabelsWithResize(CRect(80, 90, 230, 180), CRect(80, 100, 230, 180));
    EXPECT_EQ(pOnTop->m_rect.TopLeft(), onTop + CPoint(0, -10));
    EXPECT_EQ(pRight->m_rect.top, right.y) << "below the top edge";
    // Every label that moved keeps its new place in its item, relative to the body.
    for (CLabelShape* pLabel : {pLeft, pRight, pBottom, pOnLeft, pOnRight, pOnTop})
        EXPECT_EQ(CPoint(pLabel->m_pItem->GetValue1(), pLabel->m_pItem->GetValue2()),
                  pLabel->m_rect.TopLeft() + CPoint(-100, -100))
            << pLabel->m_strText;
    AttachShapeToObject(pInfo, nullptr);
}

TEST_F(LabelTest, AMirroredBoxPutsItsOtherLabelsBackInPlace) {
    TestBox box(CRect(100, 100, 200, 160));
    auto* pInfo = static_cast<CTableElement*>(m_design.m_pObject65);
    auto* pLabel = CreatePropertyLabelShape(AddItem(pInfo, "L", 90, 120), pInfo, 0, 0, nullptr);
    // A label the box does not hold is not the box's to place.
    const CRect loose = pLabel->m_rect;
    box.PlaceLabel(pLabel);
    EXPECT_EQ(pLabel->m_rect, loose);
    box.AddShape(0, pLabel);
    box.PlaceLabel(pLabel);
    const CRect placed = pLabel->m_rect;
    ASSERT_NE(placed, loose);
    // The label is mirrored far to the right of the body, and a normalizing mirror lays it out
    // again below the body.
    box.Mirror(TRUE, FALSE, CPoint(300, 130), TRUE, 0, FALSE);
    EXPECT_EQ(pLabel->m_rect, placed);
}

TEST_F(LabelTest, RebuiltLabelsKeepTheirSelection) {
    TestBox box(CRect(100, 100, 160, 160));
    auto* pInfo = static_cast<CTableElement*>(m_design.m_pObject65);
    CPropertyItem* pFirst = AddItem(pInfo, "Value", 0, 70);
    AddItem(pInfo, "Tolerance", 0, 80);
    box.CreateLabels(pInfo);
    ASSERT_EQ(box.GetLabelsGroup()->GetChildCount(), 2);
    StandInSheetDocument doc;
    doc.m_selection.push_back(box.GetLabelsGroup()->GetChild(0));
    box.RebuildLabels(pInfo, &doc);
    ASSERT_EQ(box.GetLabelsGroup()->GetChildCount(), 2);
    auto* pRebuilt = dynamic_cast<CLabelShape*>(box.GetLabelsGroup()->GetChild(0));
    ASSERT_NE(pRebuilt, nullptr);
    EXPECT_EQ(pRebuilt->m_pItem, pFirst);
    EXPECT_EQ(pRebuilt->m_rect.TopLeft(), CPoint(100, 170)) << "placed relative to the body";
    ASSERT_EQ(doc.m_selection.size(), 2u);
    EXPECT_EQ(doc.m_selection.back(), pRebuilt) << "the new label of a selected item is selected";
    ASSERT_FALSE(doc.m_invalidated.empty());
    EXPECT_EQ(doc.m_invalidated.back(), box.GetLabelsGroup()->m_rect) << "the new labels are repainted";
    EXPECT_EQ(doc.m_invalidateFlags.back(), std::make_pair(TRUE, TRUE));
}

namespace {

// A box that knows the pin shape of one pin object, and the label of that object placed in it:
// the box's body is (100, 100, 160, 160), the pin runs from (160, 120) to the right.
class PinnedBox : public TestBox {
public:
    PinnedBox() : TestBox(CRect(100, 100, 160, 160)) {}
    CLabelShape* AddPinAndLabel(CPropertyItem* pItem, CModelObject* pObject) {
        m_pRightPin = new CObjectGroupShape(CRect(0, 0, 0, 0), 160, 120, 190, 120, "", "", FALSE, FALSE,
                                            FALSE, FALSE, FALSE, this);
        AddShape(0, m_pRightPin);
        CLabelShape* pLabel = CreatePropertyLabelShape(pItem, pObject, 0, 0, nullptr);
        AddShape(0, pLabel);
        return pLabel;
    }
    CObjectGroupShape* m_pRightPin = nullptr;
    CObjectGroupShape* FindPinShape(CModelObject* pObject) const override {
        return pObject == m_pPinObject ? m_pPinShape : nullptr;
    }
    CModelObject* m_pPinObject = nullptr;
    CObjectGroupShape* m_pPinShape = nullptr;
};

} // namespace

TEST_F(LabelTest, LabelsOfPinsAndDrawingsStandBesideThem) {
    CStatus status;
    CPin* pPin = m_pPart->GetPin(0);
    ASSERT_NE(pPin, nullptr);
    CPropertyItem* pSource = AddItem(m_pPart, "Number");
    CPropertyItem* pPinItem = pPin->AddPropertyItem(status, *pSource);
    ASSERT_NE(pPinItem, nullptr);
    pPinItem->SetOrigin(status, 1);
    PinnedBox box;
    CLabelShape* pLabel = box.AddPinAndLabel(pPinItem, pPin);
    CObjectGroupShape* pPinShape = box.m_pRightPin;
    EXPECT_EQ(pLabel->m_nAngle, 900) << "the item's rotation code";
    EXPECT_EQ(pLabel->GetOwnerKind(), pPin->Kind());
    pLabel->AutoPlace(&box); // no pin shape known: it stays
    const CRect unplaced = pLabel->m_rect;
    box.m_pPinObject = pPin;
    box.m_pPinShape = pPinShape;
    pLabel->AutoPlace(&box);
    EXPECT_EQ(pLabel->m_nAngle, 2700) << "a pin label turned by 90 degrees reads the other way";
    const CRect g = pPinShape->GetGraphicsRect();
    EXPECT_EQ(pLabel->m_rect.left, g.right + 2);
    EXPECT_EQ(pLabel->m_rect.top, g.top + (g.Height() >> 1) - unplaced.Height())
        << "the first label of a right pin";

    // A symbol drawing's label goes below its body's right end, for the first symbol kind and the
    // last.
    for (int nKind : {33, 35}) {
        std::unique_ptr<CDrawing> pDrawing(CDrawing::CreateOfKind(&m_design.Document(), "SYM", nKind));
        ASSERT_NE(pDrawing, nullptr) << nKind;
        CPropertyItem* pDrawingItem = pDrawing->AddLabel(status, "Title", 0, 0, 0, LabelFont(), 48);
        ASSERT_NE(pDrawingItem, nullptr) << nKind;
        TestBox symbol(CRect(100, 100, 160, 160));
        auto* pTitle = CreatePropertyLabelShape(pDrawingItem, pDrawing.get(), 0, 0, nullptr);
        symbol.AddShape(0, pTitle);
        pTitle->AutoPlace(&symbol);
        EXPECT_EQ(pTitle->m_rect.TopLeft(), CPoint(160, 162)) << nKind;
        EXPECT_NE(pTitle->GetDocumentFont(), nullptr);
        symbol.GetLabelsGroup()->DeleteChildren(nullptr);
    }
}

// Laying out a box's labels again puts the label of a pin, of the first pin kind and the last,
// beside its pin rather than in the stack below the body.
TEST_F(LabelTest, ARelayoutPutsPinLabelsBesideTheirPins) {
    CPropertyItem* pItem = AddItem(m_pPart, "Number");
    for (int nKind : {15, 18}) {
        KindStub pin(nKind);
        PinnedBox box;
        CLabelShape* pLabel = box.AddPinAndLabel(pItem, &pin);
        box.m_pPinObject = &pin;
        box.m_pPinShape = box.m_pRightPin;
        box.LayoutNameLabels(TRUE);
        EXPECT_EQ(pLabel->m_rect.left, box.m_pRightPin->GetGraphicsRect().right + 2) << nKind;
    }
}

// On an instance placed on the sheet, a signal's label goes by its pin's side of the body where it
// is placed: left of a pin on the left.
TEST_F(LabelTest, ASignalLabelOnAPlacedInstanceGoesByThePlacedBody) {
    class PlacedBox : public PinnedBox {
    public:
        BOOL IsInstanceShape() const override { return TRUE; }
    } box;
    KindStub signal(26);
    CLabelShape* pLabel = box.AddPinAndLabel(AddItem(m_pPart, "Name"), &signal);
    auto* pLeftPin = new CObjectGroupShape(CRect(0, 0, 0, 0), 100, 130, 70, 130, "", "", FALSE, FALSE, FALSE,
                                           FALSE, FALSE, &box);
    box.AddShape(0, pLeftPin);
    box.m_pPinObject = &signal;
    box.m_pPinShape = pLeftPin;
    const int nWidth = pLabel->m_rect.Width();
    pLabel->AutoPlace(&box);
    EXPECT_EQ(pLabel->m_rect.left, pLeftPin->GetGraphicsRect().left - nWidth - 2);
}

// A label of a drawing's signal stands beside the signal's pin; without a pin shape it stays.
TEST_F(LabelTest, SignalLabelsStandBesideTheirPin) {
    CStatus status;
    std::unique_ptr<CDrawing> pDrawing(
        CDrawing::CreateOfKind(&m_design.Document(), "SYM", WD_KIND_DRAWING33));
    CSignalItem* pSignal = pDrawing->AddSignal(status, "IN", 4, 60, 20, 90, 20, 0, -1);
    ASSERT_NE(pSignal, nullptr);
    ASSERT_GE(pSignal->Kind(), 26);
    ASSERT_LE(pSignal->Kind(), 28);
    CPropertyItem* pItem = pSignal->AddLabel(status, "Name", 0, 0, 0, LabelFont(), 48);
    ASSERT_NE(pItem, nullptr);
    // The last of the signal kinds, 28, which the database makes no class for, stands so too.
    KindStub lastKind(28);
    for (CModelObject* pObject :
         {static_cast<CModelObject*>(pSignal), static_cast<CModelObject*>(&lastKind)}) {
        PinnedBox box;
        CLabelShape* pLabel = box.AddPinAndLabel(pItem, pObject);
        CObjectGroupShape* pPinShape = box.m_pRightPin;
        const CRect unplaced = pLabel->m_rect;
        pLabel->AutoPlace(&box);
        EXPECT_EQ(pLabel->m_rect, unplaced) << "no pin shape known: it stays";
        box.m_pPinObject = pObject;
        box.m_pPinShape = pPinShape;
        pLabel->AutoPlace(&box);
        const CRect g = pPinShape->GetGraphicsRect();
        EXPECT_EQ(pLabel->m_rect.TopLeft(),
                  CPoint(g.right + 2, g.top + (g.Height() >> 1) - unplaced.Height()))
            << "right of a pin on the right side, its bottom at the pin's middle; kind " << pObject->Kind();
        box.GetLabelsGroup()->DeleteChildren(nullptr);
    }
}

TEST_F(LabelTest, ALabelMovesToTheFirstPointOfALinkOrAPolyline) {
    CPropertyItem* pItem = AddItem(m_pPart, "Value", 5, 5);
    std::unique_ptr<CLabelShape> pLabel(CreatePropertyLabelShape(pItem, m_pPart, 0, 0, nullptr));
    CDrawLinkObj link(CPoint(40, 50), 40, 0, 0);
    link.AddPoint(CPoint(90, 50));
    pLabel->MoveToFirstPoint(&link);
    EXPECT_EQ(pLabel->m_rect.TopLeft(), CPoint(40, 50));
    CDrawPolyline polyline(CPoint(70, 20), 40, 0, PS_SOLID);
    polyline.AddPoint(CPoint(100, 20));
    pLabel->MoveToFirstPoint(&polyline);
    EXPECT_EQ(pLabel->m_rect.TopLeft(), CPoint(70, 20));
    // A link without segments, or a shape of another kind, has no first point to go to.
    CDrawLinkObj empty;
    CDrawRectObj rect(CPoint(0, 0), CPoint(10, 10), 40, 0, 0, 1, 0);
    for (CDrawObj* pShape : {static_cast<CDrawObj*>(&empty), static_cast<CDrawObj*>(&rect)}) {
        pLabel->MoveToFirstPoint(pShape);
        EXPECT_EQ(pLabel->m_rect.TopLeft(), CPoint(70, 20));
    }
    // With its part shown, the new place is written into the item, from the body's corner.
    TestBox box(CRect(10, 10, 200, 160));
    AttachShapeToObject(m_pPart, &box);
    pLabel->MoveToFirstPoint(&link);
    EXPECT_EQ(CPoint(pItem->GetValue1(), pItem->GetValue2()), CPoint(30, 40));
    AttachShapeToObject(m_pPart, nullptr);
}

TEST_F(LabelTest, ClonesKeepTheNameAndTurnsWithoutWriteBackKeepTheItem) {
    CPropertyItem* pItem = AddItem(m_pPart, "Value");
    std::unique_ptr<CLabelShape> pLabel(CreatePropertyLabelShape(pItem, m_pPart, 0, 0, nullptr));
    std::unique_ptr<CDrawObj> pClone(pLabel->CloneOffset(CPoint(10, 0), 0));
    auto* pCopy = dynamic_cast<CLabelShape*>(pClone.get());
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->m_strName, "Value");
    std::unique_ptr<CDrawObj> pBareClone(CLabelShape().CloneOffset(CPoint(10, 0), 0));
    ASSERT_NE(dynamic_cast<CLabelShape*>(pBareClone.get()), nullptr) << "a label without an item copies too";
    EXPECT_TRUE(static_cast<CLabelShape*>(pBareClone.get())->m_strName.IsEmpty());
    pLabel->Rotate(90, pLabel->m_rect.TopLeft(), TRUE, 0, FALSE);
    EXPECT_EQ(pItem->GetOrigin(), 0);
    EXPECT_EQ(CLabelShape().GetDocumentFont(), nullptr);
    EXPECT_EQ(CLabelShape().GetOwnerKind(), 0);
}

TEST_F(LabelTest, PinsAtTheSamePlacesAsOthersAreCollected) {
    TestBox box(CRect(0, 0, 100, 60));
    auto pin = [&](int x1, int y1, int x2, int y2) {
        return new CObjectGroupShape(CRect(0, 0, 0, 0), x1, y1, x2, y2, "", "", FALSE, FALSE, FALSE, FALSE,
                                     FALSE, &box);
    };
    CObjectGroupShape* pRight = pin(100, 20, 130, 20);
    CObjectGroupShape* pLeft = pin(0, 40, -30, 40);
    box.AddShape(0, pRight);
    box.AddShape(0, pLeft);
    std::unique_ptr<CObjectGroupShape> pSame(pin(100, 20, 120, 20)); // shorter, same place
    std::unique_ptr<CObjectGroupShape> pElsewhere(pin(100, 30, 130, 30));
    std::vector<CObjectGroupShape*> out;
    box.CollectPinsAtPositions({pSame.get(), pElsewhere.get(), pSame.get()}, out);
    EXPECT_EQ(out, (std::vector<CObjectGroupShape*>{pRight, pRight})) << "once per matching pin";
    box.CollectPinsAtPositions({pElsewhere.get()}, out);
    EXPECT_TRUE(out.empty());
}

// An item with no owner, or none at all, has no built-in property to look up: it is shown as text.
TEST(PropertyItemType, AnItemWithoutAnOwnerIsText) {
    CPropertyItem ownerless(nullptr);
    EXPECT_EQ(GetPropertyItemType(&ownerless), WD_TYPE_TEXT);
    EXPECT_EQ(GetPropertyItemType(nullptr), WD_TYPE_TEXT);
}

// A label of a wire, a bus or another point list stands on the sheet by itself: a move writes to its
// item the sheet place it was moved to.
TEST_F(LabelTest, APointListsLabelStoresItsSheetPlaceWhenMoved) {
    class PointList22 : public CWireElement {
    public:
        using CWireElement::CWireElement;
        int GetKind(CStatus& status) const override {
            status = 0;
            return WD_KIND_POINT_LIST22;
        }
    };
    CStatus status;
    CDrawingPage& page = m_design.Page();
    auto* pWire =
        static_cast<CPolylineElement*>(page.AddLineElement(status, POINT{3000, 3000}, POINT{3200, 3000}, 48));
    ASSERT_NE(pWire, nullptr);
    PointList22 list(&page);
    for (CPolylineElement* pElement : {pWire, static_cast<CPolylineElement*>(&list)}) {
        CPropertyItem* pItem = pElement->AddPropertyItem(status, "Length", 3010, 2980, LabelFont(), 0, 48);
        ASSERT_NE(pItem, nullptr);
        std::unique_ptr<CLabelShape> pLabel(CreatePropertyLabelShape(pItem, pElement, 0, 0, nullptr));
        ASSERT_NE(pLabel, nullptr);
        const CPoint before = pLabel->m_rect.TopLeft();
        pLabel->MoveBy(CPoint(25, 15), TRUE);
        EXPECT_EQ(pLabel->m_rect.TopLeft(), before + CPoint(25, 15));
        EXPECT_EQ(CPoint(pItem->GetValue1(), pItem->GetValue2()), pLabel->m_rect.TopLeft())
            << pElement->Kind();
    }
}
