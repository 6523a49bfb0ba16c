// Instance, wire and net-symbol shapes over a generated sheet: geometry at every placement,
// write-back through the edit capture with undo and redo, the mirror table, a wire write-back
// that fails, opening a referenced file, and the selection notice to other running copies.
#include "dbcore/drawings/drawing.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/objects/model_object.h"
#include "dbcore/properties/property_item.h"
#include "elements/blocks/net_element.h"
#include "elements/instances/instance_element.h"
#include "elements/instances/instance_pin.h"
#include "elements/pages/edit_session.h"
#include "elements/pages/page_element_ops.h"
#include "elements/wires/connector.h"
#include "elements/wires/label.h"
#include "elements/wires/polyline_element.h"
#include "foundation/app_exception.h"
#include "foundation/message_log.h"
#include "graphics/objects/rect.h"
#include "graphics/shapes/connector_shape.h"
#include "graphics/shapes/instance_pin_shape.h"
#include "graphics/shapes/instance_shape.h"
#include "graphics/shapes/label_shape.h"
#include "graphics/shapes/net_label_shape.h"
#include "graphics/shapes/placed_services.h"
#include "graphics/shapes/point_list_shape.h"
#include "graphics/shapes/shape_makers.h"
#include "graphics/shapes/shape_services.h"
#include "graphics/shapes/shape_types.h"
#include "graphics/shapes/symbol_name_text.h"
#include "graphics/shapes/symbol_shape.h"
#include "graphics/text/draw_text.h"
#include "graphics_fixture.h"
#include "platform/afx/files/mem_file.h"
#include "platform/win/dialogs/message_box.h"
#include "platform/win/user/message_queue.h"
#include "platform/win/user/window.h"
#include "shape_stand_ins.h"
#include "tests/generator/design_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <tuple>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::vector<BYTE> RecordOf(CModelObject* pElement) {
    CMemFile file;
    CStatus status;
    pElement->Save(status, &file);
    EXPECT_FALSE(status.IsFailure());
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

std::set<std::pair<int, int>> Ends(const CDrawLine* pLine) {
    return {{pLine->m_ptStart.x, pLine->m_ptStart.y}, {pLine->m_ptEnd.x, pLine->m_ptEnd.y}};
}

std::vector<std::string> g_log;
void CollectLog(const CString& text) {
    g_log.emplace_back(static_cast<LPCSTR>(text));
}

class PlacedShapesTest : public GraphicsTest {
protected:
    void SetUp() override {
        wd_gen::CDesignShape shape;
        shape.nDivisor = 500;
        shape.bExtras = true;
        m_pDesign = std::make_unique<wd_gen::CGeneratedDesign>(shape);
        m_pOldSink = SetLogSink(&CollectLog);
        g_log.clear();
    }
    void TearDown() override { SetLogSink(m_pOldSink); }

    CDrawingPage& Page() { return m_pDesign->Page(); }
    // The page's first net element (kind 23); null when it has none.
    CNetElement* FirstNet() {
        const CShortPtrArray& nets = Page().GetList(CDrawingPage::kKind23List);
        return nets.GetSize() > 0 ? static_cast<CNetElement*>(nets.GetAt(0)) : nullptr;
    }
    CKind13Element* Place(int x, int y, int nTurns, bool bMirrored) {
        CStatus status;
        CKind13Element* pPart = m_pDesign->PlacePart(status, x, y, nTurns);
        EXPECT_NE(pPart, nullptr);
        if (bMirrored)
            pPart->SetMirrored(status, 1);
        return pPart;
    }
    // An unturned part placed with one property label, "Value", in a font 10 units high.
    CKind13Element* PlaceWithValueLabel(int x, int y) {
        CKind13Element* pPart = Place(x, y, 0, false);
        CStatus status;
        LOGFONT font{};
        font.lfHeight = 10;
        EXPECT_NE(pPart->AddPropertyItem(status, "Value", 20, 30, 0, font, 48), nullptr);
        return pPart;
    }
    // A line of the definition from its origin to (20, 10), shown by every instance.
    void AddDefinitionLine(CKind13Element* pPart) {
        CStatus status;
        auto* pDrawing = dynamic_cast<CDrawing*>(pPart->GetDefinition());
        ASSERT_NE(pDrawing, nullptr);
        pDrawing->AddElement41(status, 0, 0, 20, 10, 0, 0);
    }
    static void ExpectSameGeometry(const CInstanceShape& a, const CInstanceShape& b) {
        ASSERT_EQ(a.GetPinCount(), b.GetPinCount());
        for (int i = 0; i < a.GetPinCount(); ++i)
            EXPECT_EQ(a.GetPin(i)->GetGraphicsRect(), b.GetPin(i)->GetGraphicsRect()) << "pin " << i;
        if (a.GetGraphicsGroup()->GetChildCount() > 0) {
            EXPECT_EQ(a.GetGraphicsGroup()->m_rect, b.GetGraphicsGroup()->m_rect);
        }
    }
    static CPoint Anchor(CTableElement* pElement, POINT p) {
        CStatus status;
        const POINT a = pElement->GetAnchor(p.x, p.y, status);
        return CPoint(a.x, a.y);
    }

    // Takes the part off the page; the fixture deletes it before the design.
    void Remove(CKind13Element* pPart) {
        Page().RemoveInstanceElement(pPart);
        m_removed.emplace_back(pPart);
    }

    std::unique_ptr<wd_gen::CGeneratedDesign> m_pDesign;
    std::vector<std::unique_ptr<CKind13Element>> m_removed;
    LogSinkProc m_pOldSink = nullptr;
};

// Every quarter turn, mirrored or not: the body is the element's rectangle, the definition's line
// and every pin's stroke stand where the element's placement puts their points.
TEST_F(PlacedShapesTest, InstanceGeometryFollowsThePlacement) {
    bool bLineAdded = false;
    for (int nTurns = 0; nTurns < 4; ++nTurns) {
        for (bool bMirrored : {false, true}) {
            SCOPED_TRACE(testing::Message() << "turns " << nTurns << " mirrored " << bMirrored);
            CKind13Element* pPart = Place(400 + 200 * nTurns, 300 + 200 * bMirrored, nTurns, bMirrored);
            if (!bLineAdded) {
                AddDefinitionLine(pPart);
                bLineAdded = true;
            }
            CInstanceShape shape(pPart, nullptr);
            CStatus status;
            EXPECT_EQ(shape.GetBody(), CRect(pPart->GetBounds(status)));
            ASSERT_EQ(shape.GetGraphicsGroup()->GetChildCount(), 1);
            auto* pLine = dynamic_cast<CDrawLine*>(shape.GetGraphicsGroup()->GetChild(0));
            ASSERT_NE(pLine, nullptr);
            const CPoint a = Anchor(pPart, POINT{0, 0}), b = Anchor(pPart, POINT{20, 10});
            EXPECT_EQ(Ends(pLine), (std::set<std::pair<int, int>>{{a.x, a.y}, {b.x, b.y}}));
            ASSERT_EQ(shape.GetPinCount(), pPart->GetPinCount());
            for (int i = 0; i < shape.GetPinCount(); ++i) {
                auto* pPinShape = dynamic_cast<CGroupShapeEx*>(shape.GetPin(i));
                ASSERT_NE(pPinShape, nullptr);
                CPin* pPin = pPinShape->GetPin();
                CModelObject* pSignal = pPin->GetSignal(status);
                const CPoint first = Anchor(pPart, wd_signal::FirstPoint(pSignal));
                const CPoint end = Anchor(pPart, wd_signal::SecondPoint(pSignal));
                EXPECT_EQ(end, CPoint(pPin->GetConnectionPoint(status)));
                CRect expected(first, end);
                expected.NormalizeRect();
                EXPECT_EQ(pPinShape->GetGraphicsRect(), expected) << "pin " << i;
            }
        }
    }
}

TEST_F(PlacedShapesTest, UnconnectedPinsShowTheirMark) {
    CKind13Element* pPart = Place(1500, 1500, 0, false);
    CInstanceShape shape(pPart, nullptr);
    auto* pPinShape = dynamic_cast<CGroupShapeEx*>(shape.GetPin(0));
    ASSERT_NE(pPinShape, nullptr);
    EXPECT_FALSE(pPinShape->IsConnected());
    ASSERT_NE(pPinShape->GetMark(), nullptr);
    CStatus status;
    const POINT p = pPinShape->GetPin()->GetConnectionPoint(status);
    // A pin that is not mirrored (property 3827 "No") is marked by the square.
    ASSERT_EQ(pPinShape->GetMark()->GetChildCount(), 1);
    EXPECT_EQ(pPinShape->GetMark()->GetChild(0)->m_rect, CRect(p.x - 3, p.y - 3, p.x + 3, p.y + 3));
    // A copy of the pin's shape has a mark of its own.
    std::unique_ptr<CDrawObj> pCopy(pPinShape->CloneOffset(CPoint(0, 0), 0));
    auto* pCopiedPin = dynamic_cast<CGroupShapeEx*>(pCopy.get());
    ASSERT_NE(pCopiedPin, nullptr);
    ASSERT_NE(pCopiedPin->GetMark(), nullptr);
    EXPECT_NE(pCopiedPin->GetMark(), pPinShape->GetMark());
    EXPECT_EQ(pCopiedPin->GetMark()->GetChildCount(), 1);

    // A pin linked to a wire is connected though nothing lies at its point.
    auto* pFar = dynamic_cast<CPolylineElement*>(
        Page().AddLineElement(status, POINT{p.x + 500, p.y + 500}, POINT{p.x + 540, p.y + 500}, 48));
    ASSERT_NE(pFar, nullptr);
    pPinShape->GetPin()->SetLink(pFar);
    EXPECT_TRUE(pPinShape->IsConnected());
    pPinShape->GetPin()->SetLink(nullptr);
    ASSERT_FALSE(pPinShape->IsConnected());

    // A wire drawn to the pin connects it: the mark goes.
    Page().AddLineElement(status, p, POINT{p.x - 40, p.y}, 48);
    pPinShape->RefreshMark();
    EXPECT_TRUE(pPinShape->IsConnected());
    EXPECT_EQ(pPinShape->GetMark(), nullptr);
    // A copy of a connected pin's shape has no mark either.
    std::unique_ptr<CDrawObj> pConnectedCopy(pPinShape->CloneOffset(CPoint(0, 0), 0));
    pCopiedPin = dynamic_cast<CGroupShapeEx*>(pConnectedCopy.get());
    ASSERT_NE(pCopiedPin, nullptr);
    EXPECT_EQ(pCopiedPin->GetMark(), nullptr);
}

// A range pin's stroke is wide, a single pin's thin.
TEST_F(PlacedShapesTest, ARangePinIsDrawnWideAndASinglePinThin) {
    CStatus status;
    ASSERT_FALSE(m_pDesign->m_rangeParts.empty());
    for (CKind13Element* pPart : {Place(1500, 1500, 0, false), m_pDesign->m_rangeParts.front()}) {
        ASSERT_NE(pPart, nullptr);
        CInstanceShape shape(pPart, nullptr);
        ASSERT_GT(shape.GetPinCount(), 0);
        for (int i = 0; i < shape.GetPinCount(); ++i) {
            auto* pPinShape = dynamic_cast<CGroupShapeEx*>(shape.GetPin(i));
            ASSERT_NE(pPinShape, nullptr);
            const int nWide = pPinShape->GetPin()->GetKind(status) == WD_KIND_RANGE_PIN ? 1 : 0;
            std::vector<int> widths;
            for (int k = 0; k < pPinShape->GetGraphicsGroup()->GetChildCount(); ++k)
                if (const auto* pLine =
                        dynamic_cast<const CDrawLine*>(pPinShape->GetGraphicsGroup()->GetChild(k)))
                    widths.push_back(pLine->m_nWidth);
            EXPECT_EQ(widths, std::vector<int>{nWide}) << "pin " << i;
        }
    }
}

// Inside an instance a pin's texts are those of the instance's mirror of the pin; where the
// instance maps nothing, those of the pin itself.
// A member of a range pin is shown by its range's pin shape, wherever that stands among the pins.
TEST_F(PlacedShapesTest, ARangeMemberIsFoundAsItsRangesPinShape) {
    CStatus status;
    auto* pDefinition = static_cast<CDrawing*>(Place(400, 300, 0, false)->GetDefinition());
    ASSERT_NE(pDefinition->AddRangeSignal(status, "Q[0:3]", 4, 30, -10, 30, 0, 1, -1), nullptr);
    CKind13Element* pPart = Place(800, 300, 0, false);
    CInstanceShape shape(pPart, nullptr);
    auto* pRange = dynamic_cast<CRangePin*>(pPart->GetPin(pPart->GetPinCount() - 1));
    ASSERT_NE(pRange, nullptr);
    ASSERT_GT(pPart->GetPinCount(), 1);
    CGroupShapeEx* pRangeShape = shape.FindPinShape(static_cast<const CModelObject*>(pRange));
    ASSERT_NE(pRangeShape, nullptr);
    EXPECT_NE(pRangeShape, shape.FindPinShape(static_cast<const CModelObject*>(pPart->GetPin(0))));
    EXPECT_EQ(shape.FindPinShape(static_cast<const CModelObject*>(pRange->GetMember(2, status))),
              pRangeShape);
}

TEST_F(PlacedShapesTest, InsideAnInstanceAPinShowsItsMirrorsName) {
    CKind13Element* pPart = Place(1500, 1500, 0, false);
    CInstanceShape shape(pPart, nullptr);
    auto* pPinShape = dynamic_cast<CGroupShapeEx*>(shape.GetPin(0));
    ASSERT_NE(pPinShape, nullptr);
    ASSERT_GT(pPart->GetPinCount(), 1);
    StandInMirrors mirrors;
    EXPECT_EQ(pPinShape->GetNameText(&mirrors), CString("L0")) << "the owner is not mapped";
    mirrors.m_pMapped = pPart;
    mirrors.m_pOwned = pPart->GetPin(1);
    const CString mirrored = CGroupShapeEx(pPart->GetPin(1), nullptr, nullptr).GetNameText(nullptr);
    ASSERT_NE(mirrored, CString("L0"));
    EXPECT_EQ(pPinShape->GetNameText(&mirrors), mirrored);
}

// An instance pin shows its pin's name; its dialog, when accepted, shows the name it gave. The net
// name box beside the pin is made once and then takes each new text.
TEST_F(PlacedShapesTest, AnInstancePinShowsItsPinsNameAndTheNameItsDialogGave) {
    CKind13Element* pPart = Place(1500, 1500, 0, false);
    CInstanceShape shape(pPart, nullptr);
    auto* pPinShape = dynamic_cast<CGroupShapeEx*>(shape.GetPin(0));
    ASSERT_NE(pPinShape, nullptr);
    EXPECT_EQ(pPinShape->GetNameText(nullptr), CString("L0"));
    // Its number is the part's value for the pin's slot.
    CStatus status;
    int nSlot = 0;
    pPart->GetEntry()->AddValue(status, "7", nSlot, 0);
    EXPECT_EQ(pPinShape->GetNumberText(nullptr), CString("7"));
    class PinDialog : public CPlacedShapeServices {
    public:
        BOOL EditInstancePin(CModelObject* pPin, CShapeDocument*) override {
            CString property;
            property.LoadString(3495);
            CStatus status;
            pPin->SetPropertyText(status, property, "CLK");
            return m_bAccept;
        }
        BOOL m_bAccept = TRUE;
    } dialog;
    CPlacedShapeServices* pOld = SetPlacedShapeServices(&dialog);
    const CRect old = pPinShape->m_rect;
    StandInSheetDocument doc;
    EXPECT_TRUE(pPinShape->EditProperties(0, 0, &doc));
    EXPECT_EQ(pPinShape->CObjectGroupShape::GetNameText()->m_strText, "CLK");
    // The place the old texts took is repainted quietly.
    EXPECT_EQ(doc.m_invalidated, std::vector<CRect>{old});
    EXPECT_EQ(doc.m_invalidateFlags, (std::vector<std::pair<BOOL, BOOL>>{{FALSE, FALSE}}));
    dialog.m_bAccept = FALSE;
    EXPECT_FALSE(pPinShape->EditProperties(0, 0, nullptr)) << "cancelled";
    SetPlacedShapeServices(pOld);

    pPinShape->SetNetName("N1", nullptr);
    CSymbolNameText* pNetName = pPinShape->GetNetName();
    ASSERT_NE(pNetName, nullptr);
    pPinShape->SetNetName("N2", nullptr);
    EXPECT_EQ(pPinShape->GetNetName(), pNetName);
    EXPECT_EQ(pNetName->m_strText, "N2");
}

// Syncing the pins keeps the shapes of the pins still shown, and a rebuild of the children puts
// them back where the element stands, turned as it is.
TEST_F(PlacedShapesTest, SyncedAndRebuiltPinsKeepTheirShapesAndPlaces) {
    CKind13Element* pPart = Place(1500, 1500, 1, false);
    AddDefinitionLine(pPart);
    CInstanceShape shape(pPart, nullptr);
    const CInstanceShape fresh(pPart, nullptr);
    ASSERT_GT(shape.GetPinCount(), 0);
    std::vector<CObjectGroupShape*> before;
    for (int i = 0; i < shape.GetPinCount(); ++i)
        before.push_back(shape.GetPin(i));
    shape.SyncPins(TRUE, nullptr);
    ASSERT_EQ(shape.GetPinCount(), static_cast<int>(before.size()));
    for (int i = 0; i < shape.GetPinCount(); ++i)
        EXPECT_EQ(shape.GetPin(i), before[i]) << "pin " << i;
    ExpectSameGeometry(shape, fresh);
    shape.RebuildChildren(nullptr);
    ExpectSameGeometry(shape, fresh);
    EXPECT_EQ(shape.GetBody(), fresh.GetBody());
}

// A rebuild of the children gives a selected label's place to the new label of its property,
// selected quietly: no redraw and the document's selection counts left as they were.
TEST_F(PlacedShapesTest, ARebuildKeepsTheSelectedLabelsSelected) {
    CKind13Element* pPart = PlaceWithValueLabel(1500, 1500);
    CInstanceShape shape(pPart, nullptr);
    ASSERT_EQ(shape.GetLabelsGroup()->GetChildCount(), 1);
    CDrawObj* pOld = shape.GetLabelsGroup()->GetChild(0);
    StandInSheetDocument doc;
    doc.m_selection = {&shape, pOld};
    shape.RebuildChildren(&doc);
    EXPECT_EQ(doc.m_deselected, std::vector<CDrawObj*>{pOld}) << "the instance itself stays selected";
    ASSERT_EQ(shape.GetLabelsGroup()->GetChildCount(), 1);
    CDrawObj* pNew = shape.GetLabelsGroup()->GetChild(0);
    EXPECT_EQ(static_cast<CLabelShape*>(pNew)->m_pItem, pPart->GetPropertyItems().GetAt(0));
    EXPECT_EQ(doc.m_selection, (std::vector<CDrawObj*>{&shape, pOld, pNew}));
    EXPECT_EQ(doc.m_selectArgs, (std::vector<std::array<int, 4>>{{2, FALSE, FALSE, FALSE}}));
}

// A pin that is not shown gets its shape when a sync shows every pin; at every quarter turn the
// shape stands where the element's placement puts the pin's points, as a built one does.
TEST_F(PlacedShapesTest, APinShownBySyncingStandsWhereThePlacementPutsIt) {
    CStatus status;
    auto* pDefinition = dynamic_cast<CDrawing*>(Place(0, 0, 0, false)->GetDefinition());
    ASSERT_NE(pDefinition, nullptr);
    // A body wider than it is high, so that a quarter turn moves its corner.
    pDefinition->SetBounds(status, 0, 0, 80, 40);
    const RECT body = pDefinition->GetBounds(status);
    // Neither shown nor hidden.
    CSignalItem* pSignal =
        pDefinition->AddSignal(status, "H1", 4, body.left + 3, body.top, body.left + 3, body.top - 15, 0, -1);
    ASSERT_NE(pSignal, nullptr);
    pSignal->SetFlagBit7(status, 0);
    const auto nameOfH1 = [](const CInstanceShape& shape) {
        for (int i = 0; i < shape.GetPinCount(); ++i)
            if (auto* pPinShape = dynamic_cast<CGroupShapeEx*>(shape.GetPin(i));
                pPinShape != nullptr && pPinShape->GetNameText(nullptr) == "H1")
                return pPinShape->CObjectGroupShape::GetNameText()->m_rect;
        return CRect();
    };
    std::vector<CRect> synced;
    for (int nTurns = 0; nTurns < 4; ++nTurns) {
        SCOPED_TRACE(testing::Message() << "turns " << nTurns);
        CKind13Element* pPart = Place(1500, 1500 + 300 * nTurns, nTurns, false);
        CInstanceShape shape(pPart, nullptr);
        const int nShown = shape.GetPinCount();
        ASSERT_LT(nShown, pPart->GetPinCount());
        shape.SyncPins(TRUE, nullptr);
        ASSERT_EQ(shape.GetPinCount(), pPart->GetPinCount());
        for (int i = 0; i < shape.GetPinCount(); ++i) {
            auto* pPinShape = dynamic_cast<CGroupShapeEx*>(shape.GetPin(i));
            ASSERT_NE(pPinShape, nullptr);
            CModelObject* pPinSignal = pPinShape->GetPin()->GetSignal(status);
            CRect expected(Anchor(pPart, wd_signal::FirstPoint(pPinSignal)),
                           Anchor(pPart, wd_signal::SecondPoint(pPinSignal)));
            expected.NormalizeRect();
            EXPECT_EQ(pPinShape->GetGraphicsRect(), expected) << "pin " << i;
        }
        synced.push_back(nameOfH1(shape));
        shape.SyncPins(FALSE, nullptr);
        EXPECT_EQ(shape.GetPinCount(), nShown) << "a sync that shows only the shown pins takes it away again";
    }
    // Its name stands where it does on an instance built with the pin shown.
    pSignal->SetVisibleFlag(status, 1);
    for (int nTurns = 0; nTurns < 4; ++nTurns)
        EXPECT_EQ(nameOfH1(CInstanceShape(Place(1500, 1500 + 300 * nTurns, nTurns, false), nullptr)),
                  synced[static_cast<size_t>(nTurns)])
            << "turns " << nTurns;
}

// A pin the element no longer has loses its shape at the next sync; the others keep theirs.
TEST_F(PlacedShapesTest, SyncingDropsTheShapeOfAPinTheElementNoLongerHas) {
    CKind13Element* pPart = Place(1500, 1500, 0, false);
    CInstanceShape shape(pPart, nullptr);
    const int nShown = shape.GetPinCount();
    ASSERT_GT(nShown, 1);
    CPin* pGone = static_cast<CGroupShapeEx*>(shape.GetPin(0))->GetPin();
    CStatus status;
    pPart->RemovePin(status, pGone);
    shape.SyncPins(TRUE, nullptr);
    ASSERT_EQ(shape.GetPinCount(), nShown - 1);
    for (int i = 0; i < shape.GetPinCount(); ++i)
        EXPECT_NE(static_cast<CGroupShapeEx*>(shape.GetPin(i))->GetPin(), pGone) << "pin " << i;
}

// The net name at the end of a pin on the body's top or right side stands beyond that end when the
// pin is shorter than 11, and back along the stroke when it is 11 or longer.
TEST_F(PlacedShapesTest, ANetNameStandsAlongALongPinAndBeyondAShortOne) {
    CStatus status;
    auto* pDefinition = dynamic_cast<CDrawing*>(Place(0, 0, 0, false)->GetDefinition());
    ASSERT_NE(pDefinition, nullptr);
    // Pins of 10, 11 and 12 units out of each side of the body: T on top, R, L and B.
    const RECT body = pDefinition->GetBounds(status);
    for (int nLength : {10, 11, 12}) {
        const CString length(std::to_string(nLength).c_str());
        const int x = body.left + 2 * nLength, y = body.top + 2 * nLength;
        pDefinition->AddSignal(status, "T" + length, 4, x, body.top, x, body.top - nLength, 1, -1);
        pDefinition->AddSignal(status, "R" + length, 4, body.right, y, body.right + nLength, y, 1, -1);
        pDefinition->AddSignal(status, "L" + length, 4, body.left, y, body.left - nLength, y, 1, -1);
        pDefinition->AddSignal(status, "B" + length, 4, x, body.bottom, x, body.bottom + nLength, 1, -1);
    }
    CInstanceShape shape(Place(1500, 1500, 0, false), nullptr);
    std::map<std::string, bool> beyond;
    for (int i = 0; i < shape.GetPinCount(); ++i) {
        auto* pPinShape = dynamic_cast<CGroupShapeEx*>(shape.GetPin(i));
        ASSERT_NE(pPinShape, nullptr);
        const std::string name = static_cast<LPCSTR>(pPinShape->GetNameText(nullptr));
        if (name.size() != 3 || std::string("TRLB").find(name[0]) == std::string::npos)
            continue;
        pPinShape->SetNetName("N", nullptr);
        ASSERT_NE(pPinShape->GetNetName(), nullptr);
        RecordingDC dc;
        const CRect box = pPinShape->GetNetName()->FrameAt(&dc.m_dc, 100);
        const CPoint p(pPinShape->GetPin()->GetConnectionPoint(status));
        // Beyond the pin's free end, or back along the pin: one or the other, never across it.
        const bool bBeyond = name[0] == 'T'   ? box.bottom <= p.y
                             : name[0] == 'R' ? box.left >= p.x
                             : name[0] == 'L' ? box.right <= p.x
                                              : box.top >= p.y;
        const bool bAlong = name[0] == 'T'   ? box.top >= p.y
                            : name[0] == 'R' ? box.right <= p.x
                            : name[0] == 'L' ? box.left >= p.x
                                             : box.bottom <= p.y;
        EXPECT_NE(bBeyond, bAlong) << name;
        beyond[name] = bBeyond;
    }
    std::map<std::string, bool> expected;
    for (const char* side : {"T", "R", "L", "B"})
        for (int nLength : {10, 11, 12})
            expected[side + std::to_string(nLength)] = nLength < 11;
    EXPECT_EQ(beyond, expected);
}

// A new instance places its pins' texts once, after its pins stand where they go; a rebuild
// places them as each pin is made and again then. Both end alike at every turn and mirror, for
// pins across the body and along it and for a name with overbars.
TEST_F(PlacedShapesTest, ANewInstancePlacesItsPinTextsAsARebuildDoes) {
    CStatus status;
    auto* pDefinition = dynamic_cast<CDrawing*>(Place(0, 0, 0, false)->GetDefinition());
    ASSERT_NE(pDefinition, nullptr);
    pDefinition->AddSignal(status, "T\\OP", 4, 20, -10, 20, 0, 1, -1);
    pDefinition->AddSignal(status, "B", 4, 30, 110, 30, 100, 1, -1);
    for (int nTurns = 0; nTurns < 4; ++nTurns)
        for (bool bMirrored : {false, true}) {
            CKind13Element* pPart = Place(1000 + 300 * nTurns, bMirrored ? 1400 : 400, nTurns, bMirrored);
            const CInstanceShape built(pPart, nullptr);
            CInstanceShape rebuilt(pPart, nullptr);
            rebuilt.RebuildChildren(nullptr);
            ASSERT_EQ(built.GetPinCount(), rebuilt.GetPinCount());
            ASSERT_GT(built.GetPinCount(), 10) << "the added pins are shown";
            EXPECT_EQ(built.m_rect, rebuilt.m_rect);
            for (int i = 0; i < built.GetPinCount(); ++i) {
                CObjectGroupShape* pBuilt = built.GetPin(i);
                CObjectGroupShape* pRebuilt = rebuilt.GetPin(i);
                const std::string where = std::to_string(nTurns) + (bMirrored ? "m pin " : " pin ") +
                                          static_cast<LPCSTR>(pBuilt->GetNameText()->m_strText);
                EXPECT_EQ(pBuilt->m_rect, pRebuilt->m_rect) << where;
                EXPECT_EQ(pBuilt->GetNameText()->m_rect, pRebuilt->GetNameText()->m_rect) << where;
                EXPECT_EQ(pBuilt->GetNameText()->m_nAngle, pRebuilt->GetNameText()->m_nAngle) << where;
                EXPECT_EQ(pBuilt->GetNumberText()->m_rect, pRebuilt->GetNumberText()->m_rect) << where;
                auto* pBlock = dynamic_cast<CDrawTextBlock*>(pBuilt->GetNameText());
                auto* pRebuiltBlock = dynamic_cast<CDrawTextBlock*>(pRebuilt->GetNameText());
                ASSERT_TRUE(pBlock != nullptr && pRebuiltBlock != nullptr) << where;
                EXPECT_EQ(pBlock->m_pOverbars->m_rect, pRebuiltBlock->m_pOverbars->m_rect) << where;
            }
        }
}

// The instance tool drops a copy of its preview into the page: a new element with its own shape.
TEST_F(PlacedShapesTest, AnInstanceClonedIntoThePageIsANewElementWithItsShape) {
    CKind13Element* pPart = PlaceWithValueLabel(1500, 1500);
    CInstanceShape shape(pPart, nullptr);
    const CShortPtrArray& instances = Page().GetList(CDrawingPage::kInstances);
    const int nBefore = instances.GetSize();
    std::unique_ptr<CInstanceShape> pCopy(shape.CloneIntoPage(&Page()));
    ASSERT_NE(pCopy, nullptr);
    ASSERT_EQ(instances.GetSize(), nBefore + 1);
    EXPECT_NE(pCopy->GetElement(), pPart);
    EXPECT_EQ(GetObjectShape(pCopy->GetElement()), pCopy.get());
    EXPECT_EQ(pCopy->GetPinCount(), shape.GetPinCount());
    // Its pin shapes show the new element's pins.
    auto* pOwner = dynamic_cast<CElementItem*>(pCopy->GetElement());
    ASSERT_NE(pOwner, nullptr);
    for (int i = 0; i < pCopy->GetPinCount(); ++i) {
        auto* pPinShape = dynamic_cast<CGroupShapeEx*>(pCopy->GetPin(i));
        ASSERT_NE(pPinShape, nullptr);
        EXPECT_EQ(pPinShape->GetPin(), pOwner->GetPin(i)) << "pin " << i;
    }
    // Its labels show the new element's properties, not the original's.
    const CShortPtrArray& items = pCopy->GetElement()->GetPropertyItems();
    CDrawGroup* pLabels = pCopy->GetLabelsGroup();
    ASSERT_GT(pLabels->GetChildCount(), 0);
    for (int i = 0; i < pLabels->GetChildCount(); ++i)
        if (auto* pLabel = dynamic_cast<CLabelShape*>(pLabels->GetChild(i))) {
            EXPECT_EQ(items.GetAt(0), pLabel->m_pItem) << i;
        }
    EXPECT_EQ(shape.CloneIntoPage(nullptr), nullptr) << "no page, no copy";
}

TEST_F(PlacedShapesTest, MirrorTable) {
    struct Case {
        int nTurns, nMirrored;
        BOOL bX, bY;
        int nTurnsAfter, nMirroredAfter;
    } const cases[] = {
        {0, 0, TRUE, FALSE, 0, 1}, {1, 0, TRUE, FALSE, 3, 1}, {3, 1, TRUE, FALSE, 1, 0},
        {0, 0, FALSE, TRUE, 2, 1}, {1, 1, FALSE, TRUE, 1, 0}, {2, 0, FALSE, TRUE, 0, 1},
        {0, 0, TRUE, TRUE, 2, 0},  {1, 1, TRUE, TRUE, 3, 1},  {2, 1, FALSE, FALSE, 2, 1},
    };
    for (const Case& c : cases) {
        CKind13Element* pPart = Place(2000, 400, c.nTurns, c.nMirrored != 0);
        CInstanceShape::WriteMirror(pPart, c.bX, c.bY);
        EXPECT_EQ(pPart->GetOrientation(), c.nTurnsAfter) << c.nTurns << c.nMirrored << c.bX << c.bY;
        EXPECT_EQ(pPart->IsMirrored() != 0, c.nMirroredAfter != 0) << c.nTurns << c.nMirrored << c.bX << c.bY;
        Remove(pPart);
    }
}

// Every transform written back leaves the shape as a shape built again from the element would be,
// for turns about a pivot or the body's centre and mirrors about a pivot or in place.
TEST_F(PlacedShapesTest, TransformsAgreeWithTheElementTheyWrite) {
    struct Step {
        int nAngle;
        BOOL bX, bY;
        int nReserved;
    } const steps[] = {{90, FALSE, FALSE, 1},  {-90, FALSE, FALSE, 0}, {0, TRUE, FALSE, 1},
                       {0, FALSE, TRUE, 0},    {180, FALSE, FALSE, 1}, {0, TRUE, TRUE, 1},
                       {270, FALSE, FALSE, 0}, {0, TRUE, FALSE, 0}};
    for (int nTurns = 0; nTurns < 4; ++nTurns) {
        CKind13Element* pPart = Place(1000 + 300 * nTurns, 2400, nTurns, nTurns == 2);
        if (nTurns == 0)
            AddDefinitionLine(pPart);
        CInstanceShape shape(pPart, nullptr);
        for (const Step& step : steps) {
            SCOPED_TRACE(testing::Message() << "turns " << nTurns << " angle " << step.nAngle << " flips "
                                            << step.bX << step.bY << " pivot " << step.nReserved);
            const CPoint pivot = shape.GetBody().CenterPoint() + CPoint(13, -7);
            const std::vector<BYTE> before = RecordOf(pPart);
            // Without write-back only the shape changes.
            if (step.nAngle == 0) {
                CInstanceShape scratch(pPart, nullptr);
                scratch.Mirror(step.bX, step.bY, pivot, TRUE, step.nReserved, FALSE);
                EXPECT_EQ(RecordOf(pPart), before);
            }
            // A mirror about the pivot moves the body across it; one in place keeps the body where
            // it stands.
            CRect mirrored = shape.GetBody();
            if (step.nReserved != 0)
                MirrorRect(mirrored, step.bX, step.bY, pivot, TRUE);
            if (step.nAngle != 0) {
                shape.Rotate(step.nAngle, pivot, TRUE, step.nReserved, TRUE);
            } else {
                shape.Mirror(step.bX, step.bY, pivot, TRUE, step.nReserved, TRUE);
                EXPECT_EQ(shape.GetBody(), mirrored);
            }
            EXPECT_NE(RecordOf(pPart), before);
            ExpectSameGeometry(shape, CInstanceShape(pPart, nullptr));
        }
    }
}

// A turned instance shows its element where the element stands: placed again, it stays.
TEST_F(PlacedShapesTest, ATurnedInstanceShowsItsElementWhereItStands) {
    for (int nReserved : {0, 1}) {
        CKind13Element* pPart = Place(1500 + 300 * nReserved, 2700, 0, false);
        CInstanceShape shape(pPart, nullptr);
        shape.Rotate(90, shape.GetBody().TopLeft() + CPoint(7, 3), TRUE, nReserved, TRUE);
        const CRect body = shape.GetBody();
        std::vector<CRect> pins;
        for (int i = 0; i < shape.GetPinCount(); ++i)
            pins.push_back(shape.GetPin(i)->GetGraphicsRect());
        shape.PlaceAndMarkPins(TRUE);
        EXPECT_EQ(shape.GetBody(), body) << nReserved;
        for (int i = 0; i < shape.GetPinCount(); ++i)
            EXPECT_EQ(shape.GetPin(i)->GetGraphicsRect(), pins[static_cast<size_t>(i)])
                << nReserved << " pin " << i;
    }
}

// A quarter turn of any sign writes its own quarter: -90 is three quarters, 180 two.
// Turned or mirrored and written back, an instance's labels stand where the instance rebuilt from
// its element shows them: turned alone, mirrored alone, or turned and then mirrored.
TEST_F(PlacedShapesTest, ATurnedOrMirroredInstancesLabelsStandWhereItsRebuildPutsThem) {
    const auto labels = [](const CInstanceShape& shape) {
        std::vector<CRect> rects;
        for (int i = 0; i < shape.GetLabelsGroup()->GetChildCount(); ++i)
            rects.push_back(shape.GetLabelsGroup()->GetChild(i)->m_rect);
        return rects;
    };
    struct Case {
        bool bTurn, bMirror;
    };
    int nRow = 0;
    for (const Case c : {Case{false, true}, Case{true, true}, Case{true, false}}) {
        SCOPED_TRACE(testing::Message() << "turned " << c.bTurn << " mirrored " << c.bMirror);
        CKind13Element* pPart = PlaceWithValueLabel(1500, 1500 + 300 * nRow++);
        CInstanceShape shape(pPart, nullptr);
        if (c.bTurn)
            shape.Rotate(90, shape.GetBody().TopLeft() + CPoint(7, 3), TRUE, 1, TRUE);
        if (c.bMirror)
            shape.Mirror(TRUE, FALSE, shape.GetBody().TopLeft(), TRUE, 0, TRUE);
        ASSERT_FALSE(labels(shape).empty());
        EXPECT_EQ(labels(shape), labels(CInstanceShape(pPart, nullptr)));
    }
}

// Turned without normalising, every text of an instance (its pins' texts and its labels) turns
// with it; nothing places them upright again.
TEST_F(PlacedShapesTest, ATurnWithoutNormalisingTurnsEveryTextAlong) {
    CKind13Element* pPart = PlaceWithValueLabel(1500, 1500);
    CInstanceShape shape(pPart, nullptr);
    shape.Rotate(90, shape.GetBody().TopLeft() + CPoint(7, 3), FALSE, 0, FALSE);
    std::vector<int> angles;
    std::function<void(CDrawObj*)> walk = [&](CDrawObj* pObj) {
        if (auto* pText = dynamic_cast<CDrawText*>(pObj))
            angles.push_back(pText->m_nAngle);
        if (auto* pGroup = dynamic_cast<CDrawGroup*>(pObj))
            for (int i = 0; i < pGroup->GetChildCount(); ++i)
                if (pGroup->GetChild(i) != nullptr)
                    walk(pGroup->GetChild(i));
    };
    walk(&shape);
    ASSERT_GT(angles.size(), 2u);
    EXPECT_EQ(angles, std::vector<int>(angles.size(), 900));
}

// A turn written back stores each label's turn in its property item, so the instance built again
// from its element shows its labels turned as they stand.
TEST_F(PlacedShapesTest, ATurnWrittenBackStoresItsLabelsTurns) {
    CKind13Element* pPart = PlaceWithValueLabel(1500, 1800);
    const auto angles = [](const CInstanceShape& s) {
        std::vector<int> result;
        for (int i = 0; i < s.GetLabelsGroup()->GetChildCount(); ++i)
            if (auto* pLabel = dynamic_cast<CLabelShape*>(s.GetLabelsGroup()->GetChild(i)))
                result.push_back(pLabel->m_nAngle);
        return result;
    };
    CInstanceShape shape(pPart, nullptr);
    shape.Rotate(90, shape.GetBody().CenterPoint(), FALSE, 0, TRUE);
    ASSERT_FALSE(angles(shape).empty());
    EXPECT_EQ(angles(shape), std::vector<int>(angles(shape).size(), 900));
    EXPECT_EQ(angles(CInstanceShape(pPart, nullptr)), angles(shape));
}

TEST_F(PlacedShapesTest, RotationWriteBackTakesTheAngle) {
    for (auto [nAngle, nExpected] : {std::pair{90, 1}, {-90, 3}, {180, 2}, {270, 3}, {-270, 1}}) {
        CKind13Element* pPart = Place(2400, 1200, 0, false);
        CInstanceShape shape(pPart, nullptr);
        shape.Rotate(nAngle, shape.GetBody().CenterPoint(), FALSE, 0, TRUE);
        EXPECT_EQ(pPart->GetOrientation(), nExpected) << nAngle;
        Remove(pPart);
    }
}

// Moves, turns and mirrors inside a capture come back byte for byte on replay, the rebuilt shape
// shows the old geometry, and a second replay redoes them. A replay puts copies in the edited
// elements' place, so the element is found again by its id, as the sheet's change walk does.
TEST_F(PlacedShapesTest, EditsReplayExactly) {
    CKind13Element* pPart = Place(800, 1400, 1, false);
    const int32_t nId = pPart->GetElementId();
    const std::vector<BYTE> before = RecordOf(pPart);
    auto pShape = std::make_unique<CInstanceShape>(pPart, nullptr);
    const CRect oldBody = pShape->GetBody();
    CStatus status;
    ASSERT_FALSE(CEditSession::Begin(&Page(), status).IsFailure());
    pShape->MoveBy(CPoint(30, 20), TRUE);
    const CPoint pivot = pShape->GetBody().CenterPoint();
    pShape->Rotate(90, pivot, TRUE, 1, TRUE);
    pShape->Mirror(TRUE, FALSE, pivot, TRUE, 1, TRUE);
    const CRect newBody = pShape->GetBody();
    // The shape agrees with the element it wrote: its pins stand where a new shape puts them.
    ExpectSameGeometry(*pShape, CInstanceShape(pPart, nullptr));
    const std::vector<BYTE> after = RecordOf(pPart);
    EXPECT_NE(after, before);

    auto element = [&] { return static_cast<CKind13Element*>(Page().FindInstanceById(nId, status)); };
    CEditSession::ProcessRecords(&Page(), status);
    pShape.reset();
    ASSERT_NE(element(), nullptr);
    EXPECT_EQ(RecordOf(element()), before);
    pShape = std::make_unique<CInstanceShape>(element(), nullptr);
    EXPECT_EQ(pShape->GetBody(), oldBody);

    CEditSession::ProcessRecords(&Page(), status);
    pShape.reset();
    ASSERT_NE(element(), nullptr);
    EXPECT_EQ(RecordOf(element()), after);
    EXPECT_EQ(CInstanceShape(element(), nullptr).GetBody(), newBody);
    CEditSession::End(&Page(), status);
}

// A write-back that cannot give the wire a point list leaves the wire whole and says so.
TEST_F(PlacedShapesTest, FailedWireWriteBackKeepsTheWire) {
    ASSERT_FALSE(m_pDesign->m_wires.empty());
    CPolylineElement* pWire = m_pDesign->m_wires.front();
    const POINT first = pWire->GetPoint(0);
    CPointListShape shape(CPoint(first.x, first.y), pWire, 48, FALSE, nullptr);
    std::vector<POINT> points;
    for (int i = 0; i < pWire->GetPointCount(); ++i)
        points.push_back(pWire->GetPoint(i));
    ASSERT_GE(shape.GetSegmentCount(), 1);

    // A move writes the moved chain back in one step.
    EXPECT_EQ(shape.MoveBy(CPoint(10, 0), TRUE), 1);
    ASSERT_EQ(pWire->GetPointCount(), static_cast<int>(points.size()));
    EXPECT_EQ(pWire->GetPoint(0).x, points[0].x + 10);
    EXPECT_EQ(shape.MoveBy(CPoint(-10, 0), TRUE), 1);

    while (shape.GetSegmentCount() > 0)
        delete shape.RemoveSegmentAt(0);
    g_log.clear();
    EXPECT_EQ(shape.MoveBy(CPoint(10, 0), TRUE), 0);
    ASSERT_EQ(pWire->GetPointCount(), static_cast<int>(points.size()));
    for (size_t i = 0; i < points.size(); ++i)
        EXPECT_EQ(pWire->GetPoint(static_cast<int>(i)).x, points[i].x);
    bool bReported = false;
    for (const std::string& line : g_log)
        bReported = bReported || line.find("keeps its old points") != std::string::npos;
    EXPECT_TRUE(bReported);
}

TEST_F(PlacedShapesTest, NetSymbolMarkerAndRotationCodes) {
    CNetElement* pNet = FirstNet();
    ASSERT_NE(pNet, nullptr);
    std::unique_ptr<CSymbolShape> pShape(MakeNetSymbolShape(pNet));
    ASSERT_NE(pShape, nullptr);
    EXPECT_EQ(pShape->GetType(), kTypeNetSymbolShapeC);
    EXPECT_EQ(pShape->m_nColor, pNet->GetDisplayByte() == 48 ? 239 : pNet->GetDisplayByte());
    EXPECT_EQ(pShape->GetMarker() == nullptr, pShape->IsConnected() != 0);
    // Linked to a wire, the symbol is connected though nothing lies at its point.
    CStatus linkStatus;
    CPolylineElement* pOldLink = pNet->GetLink();
    pNet->SetLink(linkStatus, nullptr);
    ASSERT_FALSE(pShape->IsConnected());
    auto* pFar = static_cast<CPolylineElement*>(
        Page().AddLineElement(linkStatus, POINT{9000, 9000}, POINT{9040, 9000}, 48));
    pNet->SetLink(linkStatus, pFar);
    EXPECT_TRUE(pShape->IsConnected());
    pNet->SetLink(linkStatus, pOldLink);
    const int nOld = pNet->GetOrientation();
    pShape->Rotate(-90, pShape->GetPosition(), FALSE, 0, TRUE);
    EXPECT_EQ(pNet->GetOrientation(), (nOld + 3) % 4);
    pShape->Mirror(TRUE, TRUE, pShape->GetPosition(), FALSE, 0, TRUE);
    EXPECT_EQ(pNet->GetOrientation(), (nOld + 1) % 4);
    // Turned with write-back about another point, the symbol stays at its element's connection.
    pShape->Rotate(90, pShape->GetPosition() + CPoint(30, 10), FALSE, 0, TRUE);
    EXPECT_EQ(pShape->GetPosition(), CPoint(pNet->GetAttachPoint()));
    pShape->Rotate(-90, pShape->GetPosition() + CPoint(30, 10), FALSE, 0, TRUE);
    EXPECT_EQ(pNet->GetOrientation(), (nOld + 1) % 4);
    // Turns and mirrors without write-back, also those that keep the element's place, leave the
    // element; so does a move without write-back, which a move with it carries to the element.
    const CPoint place(pNet->GetX(), pNet->GetY());
    pShape->MoveBy(CPoint(20, 10), FALSE);
    EXPECT_EQ(CPoint(pNet->GetX(), pNet->GetY()), place);
    pShape->MoveBy(CPoint(-20, -10), TRUE);
    EXPECT_EQ(CPoint(pNet->GetX(), pNet->GetY()), CPoint(place.x - 20, place.y - 10));
    pShape->MoveBy(CPoint(20, 10), TRUE);
    const int nMirrored = pNet->IsMirrored();
    pShape->Mirror(TRUE, FALSE, pShape->GetPosition(), FALSE, 1, FALSE);
    EXPECT_EQ(pNet->IsMirrored(), nMirrored) << "a mirror without write-back";
    EXPECT_EQ(CPoint(pNet->GetX(), pNet->GetY()), place);
    pShape->Mirror(TRUE, FALSE, pShape->GetPosition(), FALSE, 1, FALSE);
    for (const int nReserved : {0, 2}) {
        pShape->Rotate(90, pShape->GetPosition() + CPoint(30, 10), FALSE, nReserved, FALSE);
        EXPECT_EQ(pNet->GetOrientation(), (nOld + 1) % 4) << nReserved;
        EXPECT_EQ(CPoint(pNet->GetX(), pNet->GetY()), place) << nReserved;
    }
    // Written back, a turn that keeps the element's place (2) carries the element round the
    // centre with the symbol; any other turn (1) leaves the element's place and puts the symbol at
    // its connection.
    const CPoint centre = pShape->GetPosition() + CPoint(30, 10);
    CPoint turned = pShape->GetPosition();
    RotatePoint(turned, 90, centre);
    pShape->Rotate(90, centre, FALSE, 2, TRUE);
    EXPECT_EQ(CPoint(pNet->GetAttachPoint()), turned);
    const CPoint kept(pNet->GetX(), pNet->GetY());
    pShape->Rotate(90, centre, FALSE, 1, TRUE);
    EXPECT_EQ(CPoint(pNet->GetX(), pNet->GetY()), kept);
    EXPECT_EQ(pShape->GetPosition(), CPoint(pNet->GetAttachPoint()));
    // Mirrored with write-back about the shape's own place (0) the element keeps its place; about
    // another point (1) it goes to the mirrored corner of its bounds.
    pShape->Mirror(TRUE, FALSE, centre, FALSE, 0, TRUE);
    EXPECT_EQ(CPoint(pNet->GetX(), pNet->GetY()), kept);
    CStatus status;
    const CRect bounds = pNet->GetBounds(status);
    CPoint corner(bounds.right, bounds.top);
    MirrorPoint(corner, TRUE, FALSE, centre);
    pShape->Mirror(TRUE, FALSE, centre, FALSE, 1, TRUE);
    EXPECT_EQ(CPoint(pNet->GetX(), pNet->GetY()), corner);
}

// A net symbol shows its drawing's figures but neither its fills nor its element groups.
TEST_F(PlacedShapesTest, ANetSymbolShowsNoFillsOrGroupsOfItsDrawing) {
    auto* pNet = FirstNet();
    ASSERT_NE(pNet, nullptr);
    auto* pDrawing = dynamic_cast<CDrawing*>(pNet->GetDefinition());
    ASSERT_NE(pDrawing, nullptr);
    const auto counts = [&] {
        std::unique_ptr<CSymbolShape> pShape(MakeNetSymbolShape(pNet));
        return std::pair(pShape->GetFillsGroup()->GetChildCount(),
                         pShape->GetGraphicsGroup()->GetChildCount());
    };
    const auto before = counts();
    CStatus status;
    pDrawing->AddElement83(status, 10, 10, 1, 0);
    pDrawing->AddElement48(status, 0, 0);
    EXPECT_EQ(counts(), before);
    pDrawing->AddElement41(status, 0, 0, 20, 10, 0, 0);
    EXPECT_EQ(counts(), std::pair(before.first, before.second + 1)) << "a line is shown";
}

// Updated from its element after the element moved, a net symbol stands at the element's
// connection and has the sheet repaint, quietly, the place it left.
TEST_F(PlacedShapesTest, ANetSymbolUpdatedFromItsElementGoesToItsConnection) {
    CNetElement* pNet = FirstNet();
    ASSERT_NE(pNet, nullptr);
    std::unique_ptr<CSymbolShape> pShape(MakeNetSymbolShape(pNet));
    ASSERT_NE(pShape, nullptr);
    const CRect old = pShape->m_rect;
    CStatus status;
    pNet->MoveBy(status, 20, 10);
    StandInSheetDocument doc;
    pShape->UpdateFromElement(&doc);
    EXPECT_EQ(pShape->GetPosition(), CPoint(pNet->GetAttachPoint()));
    EXPECT_EQ(pShape->m_rect, old + CPoint(20, 10));
    EXPECT_EQ(doc.m_invalidated, std::vector<CRect>{old});
    EXPECT_EQ(doc.m_invalidateFlags, (std::vector<std::pair<BOOL, BOOL>>{{FALSE, FALSE}}));
}

// Only a net name's symbol has a dialog: editing any other symbol shape tells the caller that
// nothing was changed.
TEST_F(PlacedShapesTest, APlainSymbolShapeHasNothingToEdit) {
    CSymbolShape plain;
    EXPECT_FALSE(plain.EditProperties(0, 0, nullptr));
    // Nor has a net symbol read from an archive before it has an element.
    CSymbolShape239 unbound;
    EXPECT_FALSE(unbound.EditProperties(0, 0, nullptr));
}

// The value text another program gives a net symbol shows in a framed box drawn with its marks;
// a new text replaces the old one in the same box.
TEST_F(PlacedShapesTest, ANetSymbolShowsItsValueText) {
    auto* pNet = FirstNet();
    ASSERT_NE(pNet, nullptr);
    std::unique_ptr<CSymbolShape> pShape(MakeNetSymbolShape(pNet));
    auto* pSymbol = dynamic_cast<CSymbolShape239*>(pShape.get());
    ASSERT_NE(pSymbol, nullptr);
    auto texts = [&] {
        RecordingDC dc;
        pSymbol->DrawMarks(&dc.m_dc, m_pCache.get(), 100);
        std::vector<std::string> drawn;
        const auto calls = dc.Calls();
        for (const MetaCall& call : CallsOf(calls, META_EXTTEXTOUT))
            drawn.push_back(TextOf(call));
        EXPECT_EQ(CallsOf(calls, META_RECTANGLE).size(), drawn.empty() ? 0u : 1u) << "the frame";
        return drawn;
    };
    EXPECT_TRUE(texts().empty());
    EXPECT_EQ(pSymbol->GetValueText(), nullptr);
    pSymbol->SetValueText("GND");
    EXPECT_EQ(texts(), std::vector<std::string>{"GND"});
    CSymbolNameText* pBox = pSymbol->GetValueText();
    pSymbol->SetValueText("3V3");
    EXPECT_EQ(pSymbol->GetValueText(), pBox);
    EXPECT_EQ(texts(), std::vector<std::string>{"3V3"});
}

// The value text stands on the side of the attach point away from the symbol's body: above or
// below it, or beside it where the body reaches further to one side; of sides reaching equally
// far, above comes before below and below before beside.
TEST_F(PlacedShapesTest, ANetSymbolsValueTextStandsAwayFromItsBody) {
    auto* pNet = FirstNet();
    ASSERT_NE(pNet, nullptr);
    const CPoint p(pNet->GetAttachPoint());
    enum Side { kAbove, kBelow, kRight, kLeft };
    struct Case {
        int nUp, nDown, nLeft, nRight;
        Side side;
    } const cases[] = {{10, 30, 5, 5, kAbove},  {30, 10, 5, 5, kBelow},  {20, 20, 5, 5, kAbove},
                       {10, 30, 40, 5, kRight}, {10, 30, 30, 5, kAbove}, {30, 10, 30, 5, kBelow},
                       {10, 30, 5, 40, kLeft},  {10, 30, 5, 30, kAbove}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nUp << " " << c.nDown << " " << c.nLeft << " " << c.nRight);
        std::unique_ptr<CSymbolShape> pShape(MakeNetSymbolShape(pNet));
        auto* pSymbol = dynamic_cast<CSymbolShape239*>(pShape.get());
        ASSERT_NE(pSymbol, nullptr);
        pSymbol->m_rect = CRect(p.x - c.nLeft, p.y - c.nUp, p.x + c.nRight, p.y + c.nDown);
        pSymbol->SetValueText("GND");
        ASSERT_NE(pSymbol->GetValueText(), nullptr);
        RecordingDC dc;
        const CRect box = pSymbol->GetValueText()->FrameAt(&dc.m_dc, 100);
        EXPECT_EQ(box.bottom <= p.y, c.side == kAbove) << box.top << ".." << box.bottom << " at " << p.y;
        EXPECT_EQ(box.top >= p.y, c.side == kBelow) << box.top << ".." << box.bottom << " at " << p.y;
        EXPECT_EQ(box.left >= p.x, c.side == kRight) << box.left << ".." << box.right << " at " << p.x;
        EXPECT_EQ(box.right <= p.x, c.side == kLeft) << box.left << ".." << box.right << " at " << p.x;
    }
}

// A file named by the instance's property 3836: asked first; No starts nothing, Yes hands the
// path to the opener; a program, also one named relative to the design's folder, is refused
// without asking.
TEST_F(PlacedShapesTest, OpeningAReferencedFileAsksFirst) {
    const fs::path dir = fs::path(m_config.Path()) / "open";
    fs::create_directories(dir / "bin");
    const fs::path log = dir / "opened.log";
    {
        std::ofstream script(dir / "bin" / "xdg-open");
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << log.string() << "'\n";
    }
    fs::permissions(dir / "bin" / "xdg-open", fs::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    setenv("PATH", ((dir / "bin").string() + ":" + oldPath).c_str(), 1);
    const fs::path document = dir / "data sheet.pdf";
    std::ofstream(document) << "%PDF\n";
    const fs::path program = dir / "tool";
    std::ofstream(program) << "#!/bin/sh\n";
    fs::permissions(program, fs::perms::owner_all);

    CString name;
    if (!name.LoadString(3836))
        GTEST_SKIP() << "no name for property 3836 in the string table";
    CKind13Element* pPart = Place(3000, 400, 0, false);
    CStatus status;
    pPart->AddUserProperty(name, document.c_str(), status);
    // The definition name leads to a sheet; without one the file is what opens.
    pPart->SetDefinitionName(status, CString());
    CInstanceShape shape(pPart, nullptr);

    WdScriptMessageBoxAnswers({IDNO});
    EXPECT_FALSE(shape.OpenReferenced(nullptr));
    EXPECT_FALSE(fs::exists(log));

    WdScriptMessageBoxAnswers({IDYES});
    EXPECT_TRUE(shape.OpenReferenced(nullptr));
    std::ifstream opened(log);
    std::string count, arg;
    std::getline(opened, count);
    std::getline(opened, arg);
    EXPECT_EQ(count, "1");
    EXPECT_EQ(arg, document.string());

    fs::remove(log);
    pPart->SetUserPropertyValue(status, name, program.c_str());
    WdScriptMessageBoxAnswers({IDYES});
    EXPECT_FALSE(shape.OpenReferenced(nullptr));
    EXPECT_FALSE(fs::exists(log));

    // A name relative to the design's folder is the program there: refused, not asked about.
    m_pDesign->Document().SetPathName((dir / "design.wdp").c_str());
    pPart->SetUserPropertyValue(status, name, "tool");
    WdResetMessageBoxScript();
    WdScriptMessageBoxAnswers({IDOK});
    EXPECT_FALSE(shape.OpenReferenced(nullptr));
    const std::vector<WdShownMessageBox> boxes = WdShownMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].type & MB_YESNO, 0u) << boxes[0].text;
    EXPECT_FALSE(fs::exists(log));
    setenv("PATH", oldPath.c_str(), 1);
}

// Every placed kind of the generated sheet gets its shape from the kind table and draws what its
// element holds: a wire its segments and junction dots, an instance its pins' strokes.
TEST_F(PlacedShapesTest, EveryKindDrawsFromTheTable) {
    CShapeMakeContext context;
    CPolylineElement* pWire = m_pDesign->m_wires.front();
    std::unique_ptr<CDrawObj> pWireShape(MakeShapeForElement(pWire, context));
    auto* pList = dynamic_cast<CPointListShape*>(pWireShape.get());
    ASSERT_NE(pList, nullptr);
    RecordingDC wireDC;
    pList->Draw(&wireDC.m_dc, m_pCache.get(), 100);
    const auto wireCalls = wireDC.Calls();
    EXPECT_EQ(CallsOf(wireCalls, META_LINETO).size(), static_cast<size_t>(pWire->GetPointCount() - 1));
    EXPECT_EQ(CallsOf(wireCalls, META_ELLIPSE).size(), static_cast<size_t>(pList->GetJunctionCount()));

    CKind13Element* pPart = m_pDesign->m_parts.front();
    std::unique_ptr<CDrawObj> pPartShape(MakeShapeForElement(pPart, context));
    auto* pInstance = dynamic_cast<CInstanceShape*>(pPartShape.get());
    ASSERT_NE(pInstance, nullptr);
    RecordingDC partDC;
    pInstance->Draw(&partDC.m_dc, m_pCache.get(), 100);
    EXPECT_GE(CallsOf(partDC.Calls(), META_LINETO).size(), static_cast<size_t>(pInstance->GetPinCount()));

    CStatus status;
    const CShortPtrArray& nets = Page().GetList(CDrawingPage::kKind23List);
    ASSERT_GT(nets.GetSize(), 0);
    CModelObject* pConnector = Page().AddConnector(status, 3800, 3800, 3900, 3800, 48);
    for (CModelObject* pElement : {static_cast<CModelObject*>(nets.GetAt(0)), pConnector}) {
        std::unique_ptr<CDrawObj> pShape(MakeShapeForElement(pElement, context));
        ASSERT_NE(pShape, nullptr);
        RecordingDC dc;
        pShape->Draw(&dc.m_dc, m_pCache.get(), 100);
        const auto calls = dc.Calls();
        EXPECT_FALSE(CallsOf(calls, META_LINETO).empty() && CallsOf(calls, META_RECTANGLE).empty());
    }
}

// A shape leaves its element's link when it goes, but only while the link still names it.
TEST_F(PlacedShapesTest, AShapeLeavesTheLinkThatNamesIt) {
    CKind13Element* pPart = Place(2600, 2000, 0, false);
    CPolylineElement* pWire = m_pDesign->m_wires.front();
    CNetElement* pNet = FirstNet();
    auto older = std::make_unique<CInstanceShape>(pPart, nullptr);
    auto newer = std::make_unique<CInstanceShape>(pPart, nullptr);
    older.reset();
    EXPECT_EQ(GetObjectShape(pPart), newer.get());
    newer.reset();
    EXPECT_EQ(GetObjectShape(pPart), nullptr);

    const POINT first = pWire->GetPoint(0);
    {
        CPointListShape wire(CPoint(first.x, first.y), pWire, 48, FALSE, nullptr);
        EXPECT_EQ(GetObjectShape(pWire), &wire);
    }
    EXPECT_EQ(GetObjectShape(pWire), nullptr);
    {
        std::unique_ptr<CSymbolShape> pSymbol(MakeNetSymbolShape(pNet));
        EXPECT_EQ(GetObjectShape(pNet), pSymbol.get());
    }
    EXPECT_EQ(GetObjectShape(pNet), nullptr);
}

// A bus is drawn wide in the bus colour, a wire thin in the wire colour.
TEST_F(PlacedShapesTest, ABusShapeIsWideAndAWireShapeThin) {
    CStatus status;
    auto* pBus = static_cast<CPolylineElement*>(Page().AddBusLine(status, 3000, 3400, 3100, 3400, 48));
    auto* pWire = static_cast<CPolylineElement*>(
        Page().AddLineElement(status, POINT{3000, 3500}, POINT{3100, 3500}, 48));
    ASSERT_NE(pBus, nullptr);
    ASSERT_NE(pWire, nullptr);
    CRangePointListShape bus(CPoint(3000, 3400), pBus, kColorDefaultValue, nullptr);
    CPointListShape wire(CPoint(3000, 3500), pWire, kColorDefaultValue, FALSE, nullptr);
    EXPECT_EQ(bus.m_nColor, kBusColor);
    EXPECT_EQ(bus.m_nWidth, 1);
    EXPECT_EQ(wire.m_nColor, kWireColor);
    EXPECT_EQ(wire.m_nWidth, 0);
}

TEST_F(PlacedShapesTest, ConnectorsBetweenBusesAreWide) {
    CStatus status;
    auto* pBusA = static_cast<CPolylineElement*>(Page().AddBusLine(status, 3000, 3000, 3100, 3000, 48));
    auto* pBusB = static_cast<CPolylineElement*>(Page().AddBusLine(status, 3000, 3200, 3100, 3200, 48));
    auto* pWire = static_cast<CPolylineElement*>(
        Page().AddLineElement(status, POINT{3300, 3000}, POINT{3400, 3000}, 48));
    CConnector* pBuses = Page().AddConnector(status, 3050, 3000, 3050, 3200, 48);
    CConnector* pMixed = Page().AddConnector(status, 3080, 3000, 3350, 3000, 48);
    ASSERT_NE(pBuses, nullptr);
    ASSERT_NE(pMixed, nullptr);
    // The ends as the connectivity links them.
    pBuses->SetLink(CConnector::kStart, pBusA);
    pBuses->SetLink(CConnector::kEnd, pBusB);
    pMixed->SetLink(CConnector::kStart, pBusA);
    pMixed->SetLink(CConnector::kEnd, pWire);
    CConnectorShape wide(CPoint(3050, 3000), CPoint(3050, 3200), pBuses);
    CConnectorShape thin(CPoint(3080, 3000), CPoint(3350, 3000), pMixed);
    EXPECT_EQ(wide.m_nWidth, 1);
    EXPECT_EQ(wide.m_nColor, kConnectorBusColor);
    EXPECT_EQ(thin.m_nWidth, 0);
    EXPECT_EQ(thin.m_nColor, kConnectorWireColor);
    EXPECT_EQ(GetObjectShape(pMixed), &thin) << "the connector knows its shape";
    // A move writes both ends back; one without write-back (the drag's feedback) leaves them.
    thin.MoveBy(CPoint(0, 10), FALSE);
    EXPECT_EQ(pMixed->GetStartPoint().y, 3000);
    thin.MoveBy(CPoint(0, 10), TRUE);
    EXPECT_EQ(pMixed->GetStartPoint().y, 3020);
    EXPECT_EQ(pMixed->GetEndPoint().y, 3020);
    // Neither does the feedback of an end dragged.
    RecordingDC dc;
    thin.DrawResizeFeedback(&dc.m_dc, m_pCache.get(), 100, kHandleStart, CPoint(40, 0), nullptr, 0);
    EXPECT_EQ(CPoint(pMixed->GetStartPoint()), CPoint(3080, 3020));
    EXPECT_EQ(thin.m_ptStart, CPoint(3080, 3020));
    // A copy is a new connector in the page, offset; the shape the page makes for it comes later.
    const CShortPtrArray& connectors = Page().GetList(CDrawingPage::kConnectors);
    const int nBefore = connectors.GetSize();
    EXPECT_EQ(wide.CloneOffset(CPoint(500, 0), 0), nullptr);
    ASSERT_EQ(connectors.GetSize(), nBefore + 1);
    auto* pCopy = static_cast<CConnector*>(connectors.GetAt(nBefore));
    EXPECT_EQ(CPoint(pCopy->GetStartPoint()), CPoint(3550, 3000));
    EXPECT_EQ(CPoint(pCopy->GetEndPoint()), CPoint(3550, 3200));
}

// A wire from (3600, y) to (3700, y) with the net label D7 near its start.
CPolylineElement* AddLabelledWire(CDrawingPage& page, int y) {
    CStatus status;
    auto* pWire =
        static_cast<CPolylineElement*>(page.AddLineElement(status, POINT{3600, y}, POINT{3700, y}, 48));
    EXPECT_NE(pWire, nullptr);
    if (pWire != nullptr) {
        EXPECT_NE(pWire->AddLabel(status, "D7", 3610, y, nullptr, 0, 48), nullptr);
    }
    return pWire;
}

// The repeating copy of a wire counts its label names up: D7 becomes D8 on the copy; each label
// keeps its font, the default one or its own.
TEST_F(PlacedShapesTest, RepeatedWireCopyCountsLabelsUp) {
    CStatus status;
    CPolylineElement* pWire = AddLabelledWire(Page(), 3600);
    ASSERT_NE(pWire, nullptr);
    LOGFONT font{};
    font.lfHeight = 14;
    std::strcpy(font.lfFaceName, "DejaVu Sans");
    auto* pOwnFont = static_cast<CLabel*>(pWire->AddLabel(status, "CLK", 3650, 3600, &font, 0, 48));
    ASSERT_NE(pOwnFont, nullptr);
    ASSERT_NE(pOwnFont->GetFontIndex(), 0);
    CPointListShape shape(CPoint(3600, 3600), pWire, 48, FALSE, nullptr);
    ASSERT_EQ(shape.GetDecorationCount(), 2);
    const int nBefore = Page().GetList(CDrawingPage::kPolylines).GetSize();
    EXPECT_EQ(shape.CloneOffset(CPoint(0, 40), 1), nullptr);
    const CShortPtrArray& wires = Page().GetList(CDrawingPage::kPolylines);
    ASSERT_EQ(wires.GetSize(), nBefore + 1);
    auto* pCopy = static_cast<CPolylineElement*>(wires.GetAt(wires.GetSize() - 1));
    EXPECT_EQ(pCopy->GetPoint(0).y, 3640);
    ASSERT_EQ(pCopy->GetLabels().GetSize(), 2);
    auto* pLabel = static_cast<CLabel*>(pCopy->GetLabels().GetAt(0));
    EXPECT_EQ(pLabel->GetName(status), CString("D8"));
    EXPECT_EQ(CPoint(pLabel->GetX(), pLabel->GetY()), CPoint(3610, 3640));
    EXPECT_EQ(pLabel->GetFontIndex(), 0);
    EXPECT_EQ(static_cast<CLabel*>(pCopy->GetLabels().GetAt(1))->GetFontIndex(), pOwnFont->GetFontIndex());
}

TEST_F(PlacedShapesTest, AWireEditsItsPropertiesInTheWireDialog) {
    CPolylineElement* pWire = AddLabelledWire(Page(), 3600);
    ASSERT_NE(pWire, nullptr);
    CPointListShape shape(CPoint(3600, 3600), pWire, 48, FALSE, nullptr);
    class WireDialog : public CPlacedShapeServices {
    public:
        BOOL EditWire(CModelObject* pElement, CShapeDocument*) override {
            m_pAsked = pElement;
            return m_bAccept;
        }
        CModelObject* m_pAsked = nullptr;
        BOOL m_bAccept = TRUE;
    } dialog;
    CPlacedShapeServices* pOld = SetPlacedShapeServices(&dialog);
    EXPECT_TRUE(shape.EditProperties(0, 0, nullptr));
    EXPECT_EQ(dialog.m_pAsked, pWire);
    dialog.m_bAccept = FALSE;
    EXPECT_FALSE(shape.EditProperties(0, 0, nullptr)) << "cancelled";
    SetPlacedShapeServices(pOld);
}

// A wire shows each of its property items once beside its net labels, and a refresh of the wire
// keeps those label shapes rather than adding them again.
TEST_F(PlacedShapesTest, AWiresPropertyItemsAreShownOnceThroughARefresh) {
    CStatus status;
    CPolylineElement* pWire = AddLabelledWire(Page(), 3900);
    ASSERT_NE(pWire, nullptr);
    LOGFONT font{};
    font.lfHeight = -10;
    CPropertyItem* pFirst = pWire->AddPropertyItem(status, "Length", 3620, 3880, font, 0, 48);
    CPropertyItem* pSecond = pWire->AddPropertyItem(status, "Class", 3700, 3880, font, 0, 48);
    ASSERT_NE(pFirst, nullptr);
    ASSERT_NE(pSecond, nullptr);
    CPointListShape shape(CPoint(3600, 3900), pWire, 48, FALSE, nullptr);
    auto shownItems = [&shape] {
        std::vector<CPropertyItem*> items;
        for (int i = 0; i < shape.GetDecorationCount(); ++i)
            if (auto* pLabel = dynamic_cast<CLabelShape*>(shape.GetDecoration(i)))
                items.push_back(pLabel->m_pItem);
        return items;
    };
    EXPECT_EQ(shape.GetDecorationCount(), 3);
    EXPECT_EQ(shownItems(), (std::vector<CPropertyItem*>{pFirst, pSecond}));
    const CDrawObj* pShown = shape.GetDecoration(1);
    shape.Refresh(pWire, nullptr);
    EXPECT_EQ(shape.GetDecorationCount(), 3);
    EXPECT_EQ(shownItems(), (std::vector<CPropertyItem*>{pFirst, pSecond}));
    EXPECT_EQ(shape.GetDecoration(1), pShown) << "the label shape is kept";
    // An item gone from the wire takes its label shape with it at the next refresh.
    pWire->RemovePropertyItem(status, pSecond);
    ASSERT_FALSE(status.IsFailure());
    shape.Refresh(pWire, nullptr);
    EXPECT_EQ(shownItems(), (std::vector<CPropertyItem*>{pFirst}));
}

// A sheet that owns the shapes handed to it.
class OwningSheet : public CShapeDocument {
public:
    void Deselect(CDrawObj*, BOOL, BOOL) override {}
    void InvalidateRect(const CRect*, BOOL, BOOL) override {}
    BOOL IsSheetDocument() const override { return TRUE; }
    BOOL AddObject(CDrawObj* pObj, BOOL bRedraw, BOOL bUpdateCounts, BOOL bModified) override {
        m_shapes.emplace_back(pObj);
        m_addFlags.emplace_back(bRedraw, bUpdateCounts, bModified);
        return TRUE;
    }
    void DeleteObject(CDrawObj* pObj) override {
        m_deleted.push_back(pObj);
        for (auto it = m_shapes.begin(); it != m_shapes.end(); ++it)
            if (it->get() == pObj) {
                m_shapes.erase(it);
                return;
            }
    }
    std::vector<std::unique_ptr<CDrawObj>> m_shapes;
    // The redraw, update-counts and modified flags of each object added.
    std::vector<std::tuple<BOOL, BOOL, BOOL>> m_addFlags;
    std::vector<CDrawObj*> m_deleted;
};

// The label shapes of a wire belong to the sheet: taking one out of the wire's decorations leaves
// it to the sheet, and a refresh after the label went hands its shape back to the sheet to delete.
TEST_F(PlacedShapesTest, DecorationsStayTheSheets) {
    CStatus status;
    auto* pWire = static_cast<CPolylineElement*>(
        Page().AddLineElement(status, POINT{3600, 3800}, POINT{3700, 3800}, 48));
    ASSERT_NE(pWire->AddLabel(status, "A1", 3610, 3800, nullptr, 0, 48), nullptr);
    ASSERT_NE(pWire->AddLabel(status, "A2", 3650, 3800, nullptr, 0, 48), nullptr);
    OwningSheet sheet;
    {
        CPointListShape shape(CPoint(3600, 3800), pWire, 48, FALSE, &sheet);
        ASSERT_EQ(shape.GetDecorationCount(), 2);
        ASSERT_EQ(sheet.m_shapes.size(), 2u);
        // Added quietly, one by one: the sheet is changed, the caller redraws and counts once.
        EXPECT_EQ(sheet.m_addFlags, (std::vector<std::tuple<BOOL, BOOL, BOOL>>(2, {FALSE, FALSE, TRUE})));
        // A point far from the wire and its labels hits nothing.
        CPoint far(100, 100);
        EXPECT_EQ(shape.HitTestHandle(far, 100), kHitNone);
        // The wire is hit before its labels; above the wire, a label is hit.
        CPoint onWire(3630, 3800);
        EXPECT_EQ(shape.HitTestHandle(onWire, 100), kLinkWhole);
        const CRect second = shape.GetDecoration(1)->m_rect;
        CPoint onLabel(second.CenterPoint().x, second.top + 1);
        EXPECT_EQ(shape.HitTestHandle(onLabel, 100), kDecorationHitBase + 1);
        CDrawObj* pDecoration = shape.GetDecoration(0);
        EXPECT_EQ(shape.RemoveDecoration(pDecoration), 1);
        EXPECT_EQ(sheet.m_shapes.size(), 2u);
        EXPECT_EQ(sheet.m_shapes[0].get(), pDecoration);
        EXPECT_EQ(pDecoration->GetType(), kTypeNetLabelShape);

        // The second label goes from the database: the refresh drops exactly its shape; the first
        // label's shape, no longer a decoration, gets a new one.
        CDrawObj* pSecond = shape.GetDecoration(0);
        pWire->RemoveLabel(status, static_cast<CModelObject*>(pWire->GetLabels().GetAt(1)));
        shape.Refresh(pWire, &sheet);
        EXPECT_EQ(shape.GetDecorationCount(), 1);
        EXPECT_EQ(sheet.m_shapes.size(), 2u);
        EXPECT_EQ(sheet.m_deleted, std::vector<CDrawObj*>{pSecond});
    }
    EXPECT_EQ(sheet.m_shapes.size(), 2u);
    // Label shapes made without a sheet are the wire's own: the sheet is asked to delete none.
    sheet.m_deleted.clear();
    CPointListShape own(CPoint(3600, 3800), pWire, 48, FALSE, nullptr);
    ASSERT_NE(pWire->AddLabel(status, "A3", 3650, 3800, nullptr, 0, 48), nullptr);
    own.Refresh(pWire, nullptr);
    ASSERT_EQ(own.GetDecorationCount(), 2);
    pWire->RemoveLabel(status, static_cast<CModelObject*>(pWire->GetLabels().GetAt(1)));
    own.Refresh(pWire, &sheet);
    EXPECT_EQ(own.GetDecorationCount(), 1);
    EXPECT_TRUE(sheet.m_deleted.empty());
    // A decoration added by a tool comes after the labels' and tells its index.
    CDrawRectObj box(CPoint(3600, 3780), CPoint(3610, 3790), 48, 0, 0, BS_NULL, 4);
    EXPECT_EQ(own.AddDecoration(&box), 1);
    EXPECT_EQ(own.GetDecoration(1), &box);
    EXPECT_EQ(own.RemoveDecoration(&box), 1);
}

// A selected wire refreshed from its element (as after a move) is still drawn as selected.
TEST_F(PlacedShapesTest, ARefreshedSelectedWireKeepsItsSegmentsSelected) {
    CStatus status;
    auto* pWire = static_cast<CPolylineElement*>(
        Page().AddLineElement(status, POINT{4400, 4600}, POINT{4500, 4600}, 48));
    ASSERT_NE(pWire, nullptr);
    ASSERT_FALSE(pWire->AddPoint(4500, 4700, 2).IsFailure());
    CPointListShape shape(CPoint(4400, 4600), pWire, 48, FALSE, nullptr);
    ASSERT_EQ(shape.GetSegmentCount(), 2);
    shape.SetSelection(2, nullptr);
    shape.Refresh(pWire, nullptr);
    ASSERT_EQ(shape.GetSegmentCount(), 2);
    EXPECT_EQ(shape.m_nSelect, 2);
    for (int i = 0; i < shape.GetSegmentCount(); ++i)
        EXPECT_EQ(shape.GetSegment(i)->m_nSelect, 2) << i;
    // One segment picked (as a double click on it does) stays the one drawn selected.
    shape.ClearSelection();
    shape.SetSelection(-4, nullptr);
    ASSERT_EQ(shape.m_nSelect, kLinkPartial);
    shape.Refresh(pWire, nullptr);
    EXPECT_EQ(shape.GetSegment(0)->m_nSelect, 0);
    EXPECT_EQ(shape.GetSegment(1)->m_nSelect, 2);
}

// The rubber band of a dragged vertex is the path alone: the junction dots stay out of it and
// are kept, in their order.
TEST_F(PlacedShapesTest, TheRubberBandOfAWireDrawsNoJunctionDots) {
    CShapeMakeContext context;
    std::unique_ptr<CDrawObj> pShape;
    CPointListShape* pList = nullptr;
    for (CPolylineElement* pWire : m_pDesign->m_wires) {
        pShape.reset(MakeShapeForElement(pWire, context));
        pList = dynamic_cast<CPointListShape*>(pShape.get());
        if (pList != nullptr && pList->GetJunctionCount() > 0)
            break;
        pList = nullptr;
    }
    ASSERT_NE(pList, nullptr) << "the generated page has a wire with a junction";
    const int nDots = pList->GetJunctionCount();
    RecordingDC dc;
    pList->DrawResizeFeedback(&dc.m_dc, m_pCache.get(), 100, -1, CPoint(20, 0), nullptr, 0);
    const auto calls = dc.Calls();
    EXPECT_FALSE(CallsOf(calls, META_LINETO).empty()) << "the path is drawn";
    EXPECT_TRUE(CallsOf(calls, META_ELLIPSE).empty());
    EXPECT_EQ(pList->GetJunctionCount(), nDots);
    RecordingDC after;
    pList->Draw(&after.m_dc, m_pCache.get(), 100);
    EXPECT_EQ(CallsOf(after.Calls(), META_ELLIPSE).size(), static_cast<size_t>(nDots)) << "the dots are back";
}

// The fill switch hides fills and the group switch group elements; pictures reach their maker
// whatever either says, and the plain figures (kinds 40 to 46) are drawn without it.
TEST(DefinitionElementShapes, TheSwitchesHideOnlyTheirOwnKind) {
    static std::vector<int> s_made;
    CDrawObj* (*const pfnOld)(CGraphicElement*, int) = g_pfnMakeOtherDefinitionShape;
    g_pfnMakeOtherDefinitionShape = [](CGraphicElement* pElement, int) -> CDrawObj* {
        CStatus status;
        s_made.push_back(pElement->GetKind(status));
        return nullptr;
    };
    const struct {
        int nKind;
        BOOL bFills;
        BOOL bGroups;
        bool bMade;
        bool bFigure;
    } cases[] = {{83, FALSE, TRUE, false, false}, {83, TRUE, FALSE, true, false},
                 {48, TRUE, FALSE, false, false}, {48, FALSE, TRUE, true, false},
                 {47, FALSE, FALSE, true, false}, {40, FALSE, FALSE, false, true},
                 {46, FALSE, FALSE, false, true}};
    for (const auto& c : cases) {
        s_made.clear();
        std::unique_ptr<CGraphicElement> pElement = CGraphicElement::CreateForLoad(nullptr, c.nKind);
        ASSERT_NE(pElement, nullptr) << c.nKind;
        std::unique_ptr<CDrawObj> pShape(MakeDefinitionElementShape(pElement.get(), 40, c.bFills, c.bGroups));
        EXPECT_EQ(pShape != nullptr, c.bFigure) << c.nKind;
        EXPECT_EQ(s_made, c.bMade ? std::vector<int>{c.nKind} : std::vector<int>{})
            << c.nKind << " fills " << c.bFills << " groups " << c.bGroups;
    }
    g_pfnMakeOtherDefinitionShape = pfnOld;
}

// A junction dot is six units wide, centred on its junction point, in the junction colour.
TEST_F(PlacedShapesTest, AJunctionDotIsCentredOnItsPoint) {
    CShapeMakeContext context;
    int nChecked = 0;
    for (CPolylineElement* pWire : m_pDesign->m_wires) {
        std::unique_ptr<CDrawObj> pShape(MakeShapeForElement(pWire, context));
        auto* pList = dynamic_cast<CPointListShape*>(pShape.get());
        ASSERT_NE(pList, nullptr);
        COwnedIter junctions(pWire);
        CStatus status;
        POINT junction{};
        for (int i = 0; junctions.Next(status, junction); ++i, ++nChecked) {
            ASSERT_LT(i, pList->GetJunctionCount());
            const CDrawEllipse* pDot = pList->GetJunction(i);
            EXPECT_EQ(pDot->m_rect, CRect(junction.x - 3, junction.y - 3, junction.x + 3, junction.y + 3));
            EXPECT_EQ(pDot->m_nColor, kJunctionColor);
        }
    }
    EXPECT_GT(nChecked, 0) << "the generated page has junctions";
}

// A wire of one point moves as a whole selection does: its point goes with it, written back.
TEST_F(PlacedShapesTest, AWireOfOnePointMoves) {
    CStatus status;
    auto* pWire = static_cast<CPolylineElement*>(
        Page().AddLineElement(status, POINT{4400, 4800}, POINT{4500, 4800}, 48));
    ASSERT_NE(pWire, nullptr);
    ASSERT_FALSE(pWire->RemoveEndPoint(1).IsFailure());
    ASSERT_EQ(pWire->GetPointCount(), 1);
    CPointListShape shape(CPoint(4400, 4800), pWire, 48, FALSE, nullptr);
    EXPECT_EQ(shape.GetSegmentCount(), 0);
    EXPECT_EQ(shape.MoveBy(CPoint(30, 20), TRUE), 1);
    EXPECT_TRUE(g_log.empty()) << "no message 6754";
    ASSERT_EQ(pWire->GetPointCount(), 1);
    EXPECT_EQ(CPoint(pWire->GetPoint(0)), CPoint(4430, 4820));
    shape.Refresh(pWire, nullptr);
    EXPECT_EQ(shape.m_ptCurrent, CPoint(4430, 4820));
    // Along one axis only.
    EXPECT_EQ(shape.MoveBy(CPoint(10, 0), TRUE), 1);
    EXPECT_EQ(CPoint(pWire->GetPoint(0)), CPoint(4440, 4820));
    EXPECT_EQ(shape.MoveBy(CPoint(0, -10), TRUE), 1);
    EXPECT_EQ(CPoint(pWire->GetPoint(0)), CPoint(4440, 4810));
}

// Dragging the only segment of a wire, or a drag with every vertex listed, moves the whole wire.
TEST_F(PlacedShapesTest, WholeWireDrags) {
    CStatus status;
    auto* pShort = static_cast<CPolylineElement*>(
        Page().AddLineElement(status, POINT{4400, 4400}, POINT{4500, 4400}, 48));
    CPointListShape shortShape(CPoint(4400, 4400), pShort, 48, FALSE, nullptr);
    EXPECT_EQ(shortShape.SetRectFromHandle(-2, CPoint(0, 20), nullptr, 0, TRUE), 1);
    EXPECT_EQ(CPoint(pShort->GetPoint(0)), CPoint(4400, 4420));
    EXPECT_EQ(CPoint(pShort->GetPoint(1)), CPoint(4500, 4420));
    // Its end moves alone.
    EXPECT_EQ(shortShape.SetRectFromHandle(-3, CPoint(0, 20), nullptr, 0, TRUE), 1);
    EXPECT_EQ(CPoint(pShort->GetPoint(0)), CPoint(4400, 4420));
    EXPECT_EQ(CPoint(pShort->GetPoint(1)), CPoint(4500, 4440));

    const POINT bent[] = {{4400, 4600}, {4500, 4600}, {4500, 4700}};
    auto* pBent = static_cast<CPolylineElement*>(Page().AddWireFromPoints(status, bent, 3, 48));
    ASSERT_NE(pBent, nullptr);
    CPointListShape bentShape(CPoint(4400, 4600), pBent, 48, FALSE, nullptr);
    std::unique_ptr<CLinkedObjList> pAll(bentShape.AllVertexHandles());
    ASSERT_EQ(pAll->GetCount(), 3);
    EXPECT_EQ(bentShape.SetRectFromHandle(-1, CPoint(10, 0), nullptr, 0, TRUE, pAll.get()), 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(CPoint(pBent->GetPoint(i)), CPoint(bent[i].x + 10, bent[i].y)) << i;

    // One vertex of the bent wire moves alone.
    EXPECT_EQ(bentShape.SetRectFromHandle(-5, CPoint(0, 10), nullptr, 0, TRUE), 1);
    EXPECT_EQ(CPoint(pBent->GetPoint(2)), CPoint(4510, 4710));
    EXPECT_EQ(CPoint(pBent->GetPoint(0)), CPoint(4410, 4600));
    // Its first segment is dragged alone: the far end stays.
    EXPECT_EQ(bentShape.SetRectFromHandle(-2, CPoint(0, 10), nullptr, 0, TRUE), 1);
    EXPECT_EQ(CPoint(pBent->GetPoint(2)), CPoint(4510, 4710));
    EXPECT_EQ(CPoint(pBent->GetPoint(0)), CPoint(4410, 4610));
    // Its last two vertices are dragged together: the first stays.
    CLinkedObjList lastTwo;
    lastTwo.Add(-3, &bentShape);
    lastTwo.Add(-5, &bentShape);
    EXPECT_EQ(bentShape.SetRectFromHandle(-3, CPoint(10, 0), nullptr, 0, TRUE, &lastTwo), 1);
    EXPECT_EQ(CPoint(pBent->GetPoint(0)), CPoint(4410, 4610));
    EXPECT_EQ(CPoint(pBent->GetPoint(2)), CPoint(4520, 4710));

    // A wire being drawn has no element yet: it moves by itself.
    CPointListShape drawn(CPoint(100, 100), nullptr, 48, FALSE, nullptr);
    drawn.AddPoint(CPoint(100, 100));
    drawn.AddPoint(CPoint(200, 100));
    ASSERT_EQ(drawn.GetSegmentCount(), 1);
    EXPECT_EQ(drawn.MoveBy(CPoint(0, 30), TRUE), 1);
    EXPECT_EQ(drawn.GetSegment(0)->m_ptStart, CPoint(100, 130));
    EXPECT_EQ(drawn.SetRectFromHandle(-3, CPoint(0, 10), nullptr, 0, TRUE), 1);
    EXPECT_EQ(drawn.GetSegment(0)->m_ptEnd, CPoint(200, 140));
    EXPECT_EQ(drawn.CloneOffset(CPoint(0, 40), 0), nullptr) << "nor is it copied";
}

// A wire's net labels are drawn in the document's label font, a label with a font of its own in
// that font.
TEST_F(PlacedShapesTest, AWiresNetLabelsShowInTheDocumentsLabelFontUnlessTheyHaveTheirOwn) {
    CStatus status;
    CPolylineElement* pWire = AddLabelledWire(Page(), 3700);
    ASSERT_NE(pWire, nullptr);
    auto* pOwn = static_cast<CLabel*>(pWire->AddLabel(status, "D9", 3660, 3700, nullptr, 0, 48));
    ASSERT_NE(pOwn, nullptr);
    LOGFONT font{};
    font.lfHeight = -37;
    std::strcpy(font.lfFaceName, "Courier New");
    pOwn->SetFont(status, font);
    ASSERT_NE(pOwn->GetFontIndex(), 0);
    CPointListShape shape(CPoint(3600, 3700), pWire, 48, FALSE, nullptr);
    ASSERT_EQ(shape.GetDecorationCount(), 2);
    CModelDocument* pDoc = pWire->GetDocument(status);
    for (int i = 0; i < 2; ++i) {
        auto* pLabel = dynamic_cast<CNetLabelShape*>(shape.GetDecoration(i));
        ASSERT_NE(pLabel, nullptr) << i;
        EXPECT_EQ(pLabel->m_pFontDoc, i == 0 ? pDoc : nullptr) << i;
    }
    EXPECT_EQ(static_cast<CNetLabelShape*>(shape.GetDecoration(1))->GetLogFont().lfHeight, -37);
}

// A shape read back without its element is no valid instance; one over a placed part is.
TEST_F(PlacedShapesTest, OnlyAShapeOverAPlacedPartIsValid) {
    EXPECT_FALSE(CInstanceShape().IsValid());
    CKind13Element* pPart = Place(2100, 1500, 0, false);
    EXPECT_TRUE(CInstanceShape(pPart, nullptr).IsValid());
}

// An instance with nothing to draw still covers its body; at the origin with no size every rubber
// band would take it. Its children are walked pins first, then labels.
// An instance shows its drawing's fills and element groups with its figures.
TEST_F(PlacedShapesTest, AnInstanceShowsItsDrawingsFillsAndGroups) {
    CKind13Element* pPart = Place(2100, 1500, 0, false);
    auto* pDrawing = dynamic_cast<CDrawing*>(pPart->GetDefinition());
    ASSERT_NE(pDrawing, nullptr);
    const auto counts = [&] {
        CInstanceShape shape(pPart, nullptr);
        return std::pair(shape.GetFillsGroup()->GetChildCount(), shape.GetGraphicsGroup()->GetChildCount());
    };
    const auto [nFills, nGraphics] = counts();
    CInstanceShape shown(pPart, nullptr);
    CStatus status;
    pDrawing->AddElement83(status, 10, 10, 1, 0);
    pDrawing->AddElement48(status, 0, 0);
    EXPECT_EQ(counts(), std::pair(nFills + 1, nGraphics + 1));
    // A shape made before shows them once its children are rebuilt.
    shown.RebuildChildren(nullptr);
    EXPECT_EQ(std::pair(shown.GetFillsGroup()->GetChildCount(), shown.GetGraphicsGroup()->GetChildCount()),
              std::pair(nFills + 1, nGraphics + 1));
}

// A reference that leads nowhere, a sheet that does not open or no file named, is reported in a
// box.
TEST_F(PlacedShapesTest, AReferenceThatOpensNothingIsReportedInABox) {
    CKind13Element* pPart = Place(3000, 400, 0, false);
    CStatus status;
    pPart->SetDefinitionName(status, "SHEET");
    CInstanceShape shape(pPart, nullptr);
    for (int nCase = 0; nCase < 2; ++nCase) {
        WdResetMessageBoxScript();
        WdScriptMessageBoxAnswers({IDOK});
        EXPECT_FALSE(shape.OpenReferenced(nullptr)) << nCase;
        EXPECT_EQ(WdShownMessageBoxes().size(), 1u) << nCase;
        pPart->SetDefinitionName(status, CString());
    }
    WdResetMessageBoxScript();
}

// Opens every sheet it is asked for and notes which.
class SheetOpener : public CPlacedShapeServices {
public:
    BOOL OpenReferencedSheet(CShapeDocument*, CModelObject* pElement, CModelObject*, const CString&,
                             const CString& drawing) override {
        m_pElement = pElement;
        m_drawing = drawing;
        return TRUE;
    }
    CModelObject* m_pElement = nullptr;
    CString m_drawing;
};

// A sheet the front end opens is the answer, and nothing is reported.
TEST_F(PlacedShapesTest, ASheetReferenceOpensThroughTheFrontEndWithoutABox) {
    CKind13Element* pPart = Place(3000, 400, 0, false);
    CStatus status;
    pPart->SetDefinitionName(status, "SHEET");
    CInstanceShape shape(pPart, nullptr);
    SheetOpener opener;
    CPlacedShapeServices* pOld = SetPlacedShapeServices(&opener);
    WdResetMessageBoxScript();
    const BOOL bOpened = shape.OpenReferenced(nullptr);
    SetPlacedShapeServices(pOld);
    EXPECT_TRUE(bOpened);
    EXPECT_EQ(opener.m_pElement, pPart);
    EXPECT_EQ(opener.m_drawing, CString("SHEET"));
    EXPECT_TRUE(WdShownMessageBoxes().empty());
    WdResetMessageBoxScript();
}

TEST_F(PlacedShapesTest, AnInstanceWithNoChildrenCoversItsBody) {
    CKind13Element* pPart = Place(2100, 1500, 0, false);
    CInstanceShape shape(pPart, nullptr);
    // Without pins the walk over the children starts at the labels.
    shape.GetPinsGroup()->DeleteChildren(nullptr);
    shape.GetLabelsGroup()->AddChild(new CDrawLine(CPoint(2100, 1500), CPoint(2120, 1500), 48, 0, 0));
    POSITION pos = shape.GetFirstChild();
    ASSERT_NE(pos, nullptr);
    EXPECT_EQ(shape.GetNextChild(pos), shape.GetLabelsGroup()->GetChild(0));
    for (CDrawGroup* pGroup : {shape.GetLabelsGroup(), shape.GetGraphicsGroup()})
        pGroup->DeleteChildren(nullptr);
    EXPECT_EQ(shape.GetFirstChild(), nullptr);
    shape.RecalcRect();
    EXPECT_EQ(shape.m_rect, shape.GetBody());
    EXPECT_FALSE(shape.m_rect.IsRectEmpty());
}

// Hands back another definition from the instance dialog, and the document fails to put it in.
class FailingReplacement : public CPlacedShapeServices {
public:
    explicit FailingReplacement(CModelObject* pOther) : m_pOther(pOther) {}
    BOOL EditInstance(CModelObject*, CShapeDocument*, CInstanceDialogResult& result) override {
        result.pDefinition = m_pOther;
        return TRUE;
    }
    void ReplaceDefinition(CShapeDocument*, CDrawObj*, CModelObject*, CModelObject*) override {
        ++m_nTried;
        ThrowStatusException(CStatus(0x80050cb0));
    }
    CModelObject* m_pOther;
    int m_nTried = 0;
};

// A definition the document cannot put in is reported, and the edit ends there: nothing is thrown
// on to the view.
TEST_F(PlacedShapesTest, AFailedChangeOfDefinitionIsReportedAndGoesNoFurther) {
    CKind13Element* pPart = Place(2400, 1500, 0, false);
    CInstanceShape shape(pPart, nullptr);
    FailingReplacement services(pPart);
    CPlacedShapeServices* pOld = SetPlacedShapeServices(&services);
    WdResetMessageBoxScript();
    WdScriptMessageBoxAnswers({IDOK});
    BOOL bEdited = TRUE;
    EXPECT_NO_THROW(bEdited = shape.EditProperties(0, 0, nullptr));
    SetPlacedShapeServices(pOld);
    EXPECT_FALSE(bEdited);
    EXPECT_EQ(services.m_nTried, 1);
    EXPECT_EQ(WdShownMessageBoxes().size(), 1u) << "reported once";
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
    WdResetMessageBoxScript();
}

// The instance dialog accepted without another definition, after doing what the test says.
class AcceptedInstanceDialog : public CPlacedShapeServices {
public:
    BOOL EditInstance(CModelObject* pElement, CShapeDocument*, CInstanceDialogResult&) override {
        if (m_onEdit)
            m_onEdit(pElement);
        return TRUE;
    }
    std::function<void(CModelObject*)> m_onEdit;
};

// Dragged with its wires, an instance takes its element along in the design, and the end of a
// wire linked to a pin follows the pin.
TEST_F(PlacedShapesTest, AnInstanceDraggedWithItsWiresTakesThemAlong) {
    CKind13Element* pPart = Place(3300, 1500, 0, false);
    CStatus status;
    CPin* pPin = pPart->GetPin(0);
    const POINT p = pPin->GetConnectionPoint(status);
    auto* pWire = dynamic_cast<CPolylineElement*>(Page().AddLineElement(status, p, POINT{p.x - 60, p.y}, 48));
    ASSERT_NE(pWire, nullptr);
    pPin->SetLink(pWire);
    CPointListShape wire(CPoint(p.x, p.y), pWire, 48, FALSE, nullptr);
    CInstanceShape shape(pPart, nullptr);
    const CPoint at(pPart->GetX(), pPart->GetY());
    const CPoint far(pWire->GetPoint(1));
    shape.DragWithWires(CPoint(20, 10));
    EXPECT_EQ(CPoint(pPart->GetX(), pPart->GetY()), at + CPoint(20, 10));
    EXPECT_EQ(CPoint(pWire->GetPoint(0)), CPoint(p.x + 20, p.y + 10));
    EXPECT_EQ(CPoint(pWire->GetPoint(1)), far);
    pPin->SetLink(nullptr);
}

// Kept on its definition, an instance whose dialog gave it another reference numbers its pins
// anew, and the edit counts.
TEST_F(PlacedShapesTest, AnInstanceGivenANewReferenceNumbersItsPinsAnew) {
    CKind13Element* pPart = Place(2700, 1500, 0, false);
    CInstanceShape shape(pPart, nullptr);
    auto* pPinShape = dynamic_cast<CGroupShapeEx*>(shape.GetPin(0));
    ASSERT_NE(pPinShape, nullptr);
    const auto number = [&] {
        const CDrawText* pText = pPinShape->CObjectGroupShape::GetNumberText();
        return pText != nullptr ? pText->m_strText : CString();
    };
    ASSERT_NE(number(), CString("7"));
    AcceptedInstanceDialog dialog;
    dialog.m_onEdit = [](CModelObject* pElement) {
        auto* pEdited = static_cast<CKind13Element*>(pElement);
        CStatus status;
        pEdited->SetText(status, "U9");
        int nSlot = 0;
        pEdited->GetEntry()->AddValue(status, "7", nSlot, 0);
    };
    CPlacedShapeServices* pOld = SetPlacedShapeServices(&dialog);
    const BOOL bEdited = shape.EditProperties(0, 0, nullptr);
    SetPlacedShapeServices(pOld);
    EXPECT_TRUE(bEdited);
    EXPECT_EQ(number(), CString("7"));
}

// What makes a pin or a symbol count as connected: something other than itself at its point.
TEST_F(PlacedShapesTest, AnotherObjectAtAPointIsNeverTheAskerItself) {
    CStatus status;
    CModelObject* pWire = Page().AddLineElement(status, POINT{4600, 5200}, POINT{4700, 5200}, 48);
    ASSERT_NE(pWire, nullptr);
    EXPECT_FALSE(OtherObjectAt(nullptr, POINT{4600, 5200}, nullptr)) << "no page";
    EXPECT_FALSE(OtherObjectAt(&Page(), POINT{4650, 5300}, nullptr)) << "nothing there";
    EXPECT_FALSE(OtherObjectAt(&Page(), POINT{4600, 5200}, pWire)) << "only the asker";
    EXPECT_TRUE(OtherObjectAt(&Page(), POINT{4600, 5200}, nullptr));
    Page().AddLineElement(status, POINT{4600, 5200}, POINT{4600, 5300}, 48);
    EXPECT_TRUE(OtherObjectAt(&Page(), POINT{4600, 5200}, pWire)) << "a second wire";
}

// A turn or a flip shown without write back (a drag's feedback) leaves the wire in the design as
// it was; written back, the design takes it.
TEST_F(PlacedShapesTest, TransformsWriteTheWireOnlyWhenAsked) {
    CStatus status;
    auto* pWire = static_cast<CPolylineElement*>(
        Page().AddLineElement(status, POINT{4400, 5000}, POINT{4500, 5000}, 48));
    ASSERT_NE(pWire, nullptr);
    const CPoint centre(4350, 4950);
    const struct {
        const char* name;
        std::function<int(CPointListShape&, BOOL)> transform;
    } cases[] = {
        {"rotate", [&](CPointListShape& s, BOOL b) { return s.Rotate(90, centre, FALSE, 0, b); }},
        {"mirror", [&](CPointListShape& s, BOOL b) { return s.Mirror(TRUE, FALSE, centre, FALSE, 0, b); }}};
    for (const auto& c : cases) {
        const CPoint far0(pWire->GetPoint(1));
        CPointListShape shape(CPoint(pWire->GetPoint(0)), pWire, 48, FALSE, nullptr);
        c.transform(shape, FALSE);
        EXPECT_EQ(CPoint(pWire->GetPoint(1)), far0) << c.name << ": feedback only";
        CPointListShape written(CPoint(pWire->GetPoint(0)), pWire, 48, FALSE, nullptr);
        EXPECT_EQ(c.transform(written, TRUE), 1) << c.name;
        EXPECT_NE(CPoint(pWire->GetPoint(1)), far0) << c.name << ": written back";
    }
}

} // namespace

namespace {

// A hierarchy context that answers one mirror for every master and counts what it is asked.
class OneMirrorContext : public CHierarchyContext {
public:
    explicit OneMirrorContext(CModelObject* pMirror) : m_pMirror(pMirror) {}
    CModelObject* FindInMapByMaster(CModelObject*, CStatus&) override { return Found(); }
    CModelObject* FindPointListMirror(CModelObject*, CStatus&) override { return Found(); }
    CModelObject* Found() {
        ++m_nLookups;
        return m_pMirror;
    }
    CModelObject* m_pMirror;
    int m_nLookups = 0;
};

std::vector<std::pair<WPARAM, LPARAM>> TakePosted(UINT nMessage) {
    std::vector<std::pair<WPARAM, LPARAM>> posted;
    MSG msg;
    while (PeekMessageA(&msg, nullptr, nMessage, nMessage, PM_REMOVE))
        posted.emplace_back(msg.wParam, msg.lParam);
    return posted;
}

} // namespace

// Selecting a wire, an instance or a connected pin tells the other running copies which object it
// is, only while the inter-instance option is on; through an instance context the mirror is named.
// Selecting writes nothing.
TEST_F(PlacedShapesTest, SelectionTellsTheOtherCopiesOnlyWhileTheOptionIsOn) {
    StandInServices services;
    services.m_nMessage = RegisterWindowMessageA("WiredrawSelectionNotice");
    ShapeServicesScope scope(&services);
    HWND hwnd = CreateWindowExA(0, "STATIC", "probe", WS_OVERLAPPED | WS_VISIBLE, 0, 0, 50, 50, nullptr,
                                nullptr, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    TakePosted(services.m_nMessage);

    CKind13Element* pPart = Place(1500, 1500, 0, false);
    const int nPin = 0;
    CPolylineElement* pWire = m_pDesign->m_wires.front();
    CPolylineElement* pMirror = m_pDesign->m_wires.back();
    ASSERT_NE(pWire, pMirror);
    const POINT first = pWire->GetPoint(0);
    CPointListShape wire(CPoint(first.x, first.y), pWire, 48, FALSE, nullptr);
    CInstanceShape instance(pPart, nullptr);
    auto* pPinShape = dynamic_cast<CGroupShapeEx*>(instance.GetPin(nPin));
    ASSERT_NE(pPinShape, nullptr);
    // The pin on a wire, as the page's connectivity links it.
    CPolylineElement* pPinWire = m_pDesign->m_wires.at(1);
    pPinShape->GetPin()->SetLink(pPinWire);
    const std::vector<BYTE> wireRecord = RecordOf(pWire), partRecord = RecordOf(pPart);

    using Posted = std::vector<std::pair<WPARAM, LPARAM>>;
    const LPARAM nWire = wd_elem::GetElementId(pWire), nPart = wd_elem::GetElementId(pPart);
    const LPARAM nPinWire = wd_elem::GetElementId(pPinWire), nMirror = wd_elem::GetElementId(pMirror);
    wire.SetSelection(1, nullptr);
    instance.SetSelection(1, nullptr);
    pPinShape->SetSelection(1, nullptr);
    EXPECT_EQ(TakePosted(services.m_nMessage), Posted{}) << "the option is off";

    services.m_bOption3 = TRUE;
    wire.SetSelection(1, nullptr);
    instance.SetSelection(1, nullptr);
    pPinShape->SetSelection(1, nullptr);
    EXPECT_EQ(TakePosted(services.m_nMessage), (Posted{{2, nWire}, {3, nPart}, {2, nPinWire}}));
    CPointListShape drawn; // a wire still being drawn has no element to name
    drawn.SetSelection(1, nullptr);
    EXPECT_EQ(TakePosted(services.m_nMessage), Posted{}) << "a wire without an element names nothing";

    // Shown through an instance context, the mirrors are named; without a mirror nothing is posted.
    OneMirrorContext context(pMirror);
    StandInSheetDocument sheet;
    sheet.m_pContext = &context;
    wire.SetSelection(1, &sheet);
    pPinShape->SetSelection(1, &sheet);
    instance.SetSelection(1, &sheet);
    EXPECT_EQ(TakePosted(services.m_nMessage), (Posted{{0, nMirror}, {0, nMirror}, {1, nMirror}}));
    EXPECT_EQ(context.m_nLookups, 3);
    context.m_pMirror = nullptr;
    wire.SetSelection(1, &sheet);
    EXPECT_EQ(TakePosted(services.m_nMessage), Posted{}) << "no mirror, no notice";

    EXPECT_EQ(RecordOf(pWire), wireRecord);
    EXPECT_EQ(RecordOf(pPart), partRecord);
    pPinShape->GetPin()->SetLink(nullptr);
    DestroyWindow(hwnd);
}

namespace {

// An instance asks to hear of its selection when the property editor of what was selected is
// valid: its element for the instance itself (or a pin it does not have), the pin's own for a pin
// (selection -1 - index).
TEST_F(PlacedShapesTest, AnInstanceHearsOfItsSelectionWhenTheEditorOfWhatWasSelectedIsValid) {
    CKind13Element* pPart = Place(1500, 1500, 0, false);
    CInstanceShape shape(pPart, nullptr);
    ASSERT_GT(shape.GetPinCount(), 1);
    const auto* pSecondPin = dynamic_cast<CGroupShapeEx*>(shape.GetPin(1));
    ASSERT_NE(pSecondPin, nullptr);
    for (BOOL bValid : {TRUE, FALSE}) {
        StandInServices services;
        services.m_bPropValid = bValid;
        ShapeServicesScope scope(&services);
        EXPECT_EQ(shape.WantsSelectionNotice(0, nullptr), bValid);
        EXPECT_EQ(shape.WantsSelectionNotice(-2, nullptr), bValid);
        EXPECT_EQ(shape.WantsSelectionNotice(-1 - shape.GetPinCount(), nullptr), bValid) << "no such pin";
        EXPECT_EQ(services.m_propItemObjects,
                  (std::vector<CModelObject*>{pPart, pSecondPin->GetPin(), pPart}))
            << bValid;
    }
}

// A net symbol hears of its selection when its element's editor is valid, but not where it is shown
// through an instance's context.
TEST_F(PlacedShapesTest, ANetSymbolHearsOfItsSelectionOnlyOutsideAnInstanceContext) {
    std::unique_ptr<CSymbolShape> pShape(MakeNetSymbolShape(FirstNet()));
    ASSERT_NE(pShape, nullptr);
    StandInServices services;
    services.m_bPropValid = TRUE;
    ShapeServicesScope scope(&services);
    EXPECT_TRUE(pShape->WantsSelectionNotice(0, nullptr));
    OneMirrorContext context(nullptr);
    StandInSheetDocument sheet;
    sheet.m_pContext = &context;
    EXPECT_FALSE(pShape->WantsSelectionNotice(0, &sheet));
}

// An instance of kind 11 edits its element in the design's property editor: the edit counts only
// when the editor could be made and the user confirmed it.
TEST_F(PlacedShapesTest, AKind11InstanceAnswersWhatItsPropertyEditorDid) {
    CKind13Element* pPart = Place(1500, 1500, 0, false);
    CStatus status;
    pPart->SetKind(status, 11);
    CInstanceShape shape(pPart, nullptr);
    ExpectEditCountsOnlyWhenConfirmed(shape, pPart);
    // A shape of no element has nothing to edit and asks no editor.
    StandInServices services;
    ShapeServicesScope scope(&services);
    CInstanceShape empty;
    EXPECT_FALSE(empty.EditProperties(0, 0, nullptr));
    EXPECT_TRUE(services.m_propItemObjects.empty());
}

// The placement preview flips about its element's middle and writes the flip to its element only
// when asked to: a left-right flip of an unturned preview mirrors it.
TEST_F(PlacedShapesTest, APreviewWritesItsFlipAndItsMoveOnlyWhenAsked) {
    CKind13Element* pPart = Place(1500, 1500, 0, false);
    CInstancePreviewShape shape(new CInstancePreview("preview", pPart->GetDefinition(), pPart->GetEntry()));
    CTableElement* pPreview = shape.GetElement();
    ASSERT_NE(pPreview, nullptr);
    ASSERT_EQ(pPreview->IsMirrored(), 0);
    EXPECT_EQ(shape.Mirror(TRUE, FALSE, CPoint(0, 0), TRUE, 0, FALSE), 1);
    EXPECT_EQ(pPreview->IsMirrored(), 0) << "the feedback of a flip writes nothing";
    EXPECT_EQ(shape.Mirror(TRUE, FALSE, CPoint(0, 0), TRUE, 0, TRUE), 1);
    EXPECT_NE(pPreview->IsMirrored(), 0);
    EXPECT_EQ(pPreview->GetOrientation(), 0);
    const CPoint at(pPreview->GetX(), pPreview->GetY());
    shape.MoveBy(CPoint(10, 20), FALSE);
    EXPECT_EQ(CPoint(pPreview->GetX(), pPreview->GetY()), at) << "the feedback of a drag writes nothing";
    shape.MoveBy(CPoint(10, 20), TRUE);
    EXPECT_EQ(CPoint(pPreview->GetX(), pPreview->GetY()), at + CPoint(10, 20));
    // Its dialog accepted, the edit counts.
    AcceptedInstanceDialog dialog;
    CPlacedShapeServices* pOld = SetPlacedShapeServices(&dialog);
    const BOOL bEdited = shape.EditProperties(0, 0, nullptr);
    SetPlacedShapeServices(pOld);
    EXPECT_TRUE(bEdited);
}

// Relabelling shows each pin's property items beside the body and writes nothing: the items keep
// their places and turns, and an open edit records no change.
TEST_F(PlacedShapesTest, RelabellingShowsThePinsItemsAndLeavesThemAsStored) {
    CKind13Element* pPart = Place(1500, 1500, 0, false);
    auto* pPin = static_cast<CInstancePin*>(pPart->GetPin(0));
    CStatus status;
    LOGFONT font{};
    font.lfHeight = 10;
    std::vector<CPropertyItem*> items;
    for (int nOrigin = 0; nOrigin < 4; ++nOrigin)
        items.push_back(
            pPin->AddAttribute(status, "pin", static_cast<int16_t>(5 + nOrigin), -7, font, nOrigin, 0));
    ASSERT_FALSE(status.IsFailure());
    CInstanceShape shape(pPart, nullptr);
    ASSERT_FALSE(CEditSession::Begin(&Page(), status).IsFailure());
    shape.UpdateLabels(nullptr);
    const CEditCapture& capture = CEditSession::GetCapture(&Page());
    EXPECT_TRUE(capture.changed.IsEmpty() && capture.pins.IsEmpty() && capture.instances.IsEmpty());
    CEditSession::End(&Page(), status);
    std::vector<CLabelShape*> labels;
    EXPECT_EQ(shape.CollectLabelsOf(pPin, labels), 4);
    for (CLabelShape* pLabel : labels)
        EXPECT_NE(std::find(items.begin(), items.end(), pLabel->m_pItem), items.end());
    EXPECT_EQ(shape.CollectLabelsOf(pPart, labels), pPart->GetPropertyItems().GetSize());
    for (int nOrigin = 0; nOrigin < 4; ++nOrigin) {
        EXPECT_EQ(items[nOrigin]->GetValue1(), 5 + nOrigin) << nOrigin;
        EXPECT_EQ(items[nOrigin]->GetValue2(), -7) << nOrigin;
        EXPECT_EQ(items[nOrigin]->GetOrigin(), nOrigin);
    }
}

// A pin's label that was selected before the labels were rebuilt is selected again as the user's
// selection is, with its notices, not quietly.
TEST_F(PlacedShapesTest, RelabellingSelectsAPinsSelectedLabelAgainWithItsNotices) {
    class QuietRecordingSheet : public StandInSheetDocument {
    public:
        void Select(CDrawObj* pObj, int nSelect, BOOL bRedraw, BOOL bUpdate, BOOL bQuiet) override {
            StandInSheetDocument::Select(pObj, nSelect, bRedraw, bUpdate, bQuiet);
            m_quiet.push_back(bQuiet);
        }
        std::vector<BOOL> m_quiet;
    } sheet;
    CKind13Element* pPart = Place(1500, 1500, 0, false);
    auto* pPin = static_cast<CInstancePin*>(pPart->GetPin(0));
    CStatus status;
    LOGFONT font{};
    font.lfHeight = 10;
    CPropertyItem* pItem = pPin->AddAttribute(status, "pin", 5, -7, font, 0, 0);
    ASSERT_NE(pItem, nullptr);
    CInstanceShape shape(pPart, nullptr);
    std::unique_ptr<CLabelShape> pOld(CreatePropertyLabelShape(pItem, pPin, 0, 0, nullptr));
    ASSERT_NE(pOld, nullptr);
    sheet.m_selection = {pOld.get()};
    shape.UpdateLabels(&sheet);
    std::vector<CLabelShape*> labels;
    ASSERT_EQ(shape.CollectLabelsOf(pPin, labels), 1);
    ASSERT_EQ(sheet.m_selection.size(), 2u);
    EXPECT_EQ(sheet.m_selection.back(), labels.front());
    EXPECT_EQ(sheet.m_quiet, std::vector<BOOL>{FALSE});
}

// A new value of a property shows in its label at once: the label is measured for the new text
// and its place repainted, without an immediate redraw per label.
TEST_F(PlacedShapesTest, RefreshedLabelsShowTheNewValues) {
    CKind13Element* pPart = Place(1500, 1500, 0, false);
    CStatus status;
    pPart->AddUserProperty("Value", "10k", status);
    LOGFONT font{};
    font.lfHeight = 10;
    CPropertyItem* pItem = pPart->AddPropertyItem(status, "Value", 0, -12, 0, font, 48);
    ASSERT_NE(pItem, nullptr);
    CInstanceShape shape(pPart, nullptr);
    CLabelShape* pLabel = shape.FindLabelChildForObject(pItem);
    ASSERT_NE(pLabel, nullptr);
    EXPECT_EQ(pLabel->m_strText, "10k");
    const int nOldWidth = pLabel->m_rect.Width();
    pPart->SetPropertyText(status, "Value", "4700k");
    StandInSheetDocument doc;
    shape.RefreshLabelTexts(&doc);
    EXPECT_EQ(pLabel->m_strText, "4700k");
    EXPECT_GT(pLabel->m_rect.Width(), nOldWidth);
    ASSERT_FALSE(doc.m_invalidated.empty());
    EXPECT_EQ(doc.m_invalidated.back(), pLabel->m_rect);
    EXPECT_EQ(doc.m_invalidateFlags.back(), std::make_pair(FALSE, FALSE));
}

// Dragging an instance of up to twenty pins shows all of it; past twenty, the lighter move
// feedback stands in for it.
TEST_F(PlacedShapesTest, OnlyAnInstanceOfMoreThanTwentyPinsDragsAsItsFeedback) {
    auto* pDefinition = dynamic_cast<CDrawing*>(Place(0, 0, 0, false)->GetDefinition());
    ASSERT_NE(pDefinition, nullptr);
    auto drawn = [&](CInstanceShape& shape, bool bFeedback) {
        RecordingDC dc;
        if (bFeedback)
            shape.DrawMoveFeedback(&dc.m_dc, m_pCache.get(), 100, nullptr);
        else
            shape.DrawXor(&dc.m_dc, m_pCache.get(), 100, nullptr);
        std::vector<std::pair<WORD, std::vector<WORD>>> calls;
        for (const MetaCall& call : dc.Calls())
            calls.emplace_back(call.function, call.params);
        return calls;
    };
    int nSignals = CInstanceShape(Place(0, 0, 0, false), nullptr).GetPinCount();
    ASSERT_LT(nSignals, 20);
    CStatus status;
    for (int nPins : {20, 21}) {
        for (; nSignals < nPins; ++nSignals) {
            const int y = 10 * (nSignals + 1);
            ASSERT_NE(pDefinition->AddSignal(status, "S" + CString(std::to_string(nSignals).c_str()), 4, -10,
                                             y, 0, y, 1, -1),
                      nullptr);
        }
        CInstanceShape shape(Place(1500, 1500, 0, false), nullptr);
        ASSERT_EQ(shape.GetPinCount(), nPins);
        EXPECT_EQ(drawn(shape, false) == drawn(shape, true), nPins > 20) << nPins << " pins";
    }
}

// A net symbol's group moves its element only when the move is written back, and its properties
// edit counts only when the editor confirmed it.
TEST_F(PlacedShapesTest, ANetSymbolGroupWritesItsMovesOnlyWhenAskedAndAnswersItsEditor) {
    auto* pNet = FirstNet();
    ASSERT_NE(pNet, nullptr);
    const CPoint at(pNet->GetX(), pNet->GetY());
    CNetSymbolGroupShape group(at, pNet, 48);
    EXPECT_EQ(CPoint(pNet->GetX(), pNet->GetY()), at) << "building the group leaves the element";
    group.MoveBy(CPoint(10, 0), FALSE);
    EXPECT_EQ(CPoint(pNet->GetX(), pNet->GetY()), at) << "feedback only";
    group.MoveBy(CPoint(10, 0), TRUE);
    EXPECT_EQ(CPoint(pNet->GetX(), pNet->GetY()), at + CPoint(10, 0));
    for (const int nAnswer : {1, 0}) {
        StandInServices services;
        services.m_nPropAnswer = nAnswer;
        ShapeServicesScope scope(&services);
        EXPECT_EQ(group.EditProperties(0, 0, nullptr), nAnswer != 0);
    }
    // A confirmed edit gives the group its element's colour, the kind's own for the default value.
    CNetSymbolGroupShape recoloured(at, pNet, 7);
    ASSERT_EQ(recoloured.m_nColor, 7);
    StandInServices services;
    services.m_nPropAnswer = 1;
    ShapeServicesScope scope(&services);
    ASSERT_TRUE(recoloured.EditProperties(0, 0, nullptr));
    EXPECT_EQ(recoloured.m_nColor, ShapeColor(pNet->GetDisplayByte(), 239));
    // A group in the kind's own colour takes a colour its element was given.
    CStatus status;
    pNet->SetDisplayByte(status, 5);
    ASSERT_EQ(pNet->GetDisplayByte(), 5);
    CNetSymbolGroupShape plain(at, pNet, 48);
    ASSERT_EQ(plain.m_nColor, 239);
    ASSERT_TRUE(plain.EditProperties(0, 0, nullptr));
    EXPECT_EQ(plain.m_nColor, 5);
}

// A net symbol's group shows its drawing's figures and texts, and neither its fills nor its groups.
TEST_F(PlacedShapesTest, ANetSymbolGroupShowsItsDrawingsFiguresAndTexts) {
    auto* pNet = FirstNet();
    ASSERT_NE(pNet, nullptr);
    auto* pDrawing = dynamic_cast<CDrawing*>(pNet->GetDefinition());
    ASSERT_NE(pDrawing, nullptr);
    const auto children = [&] {
        return CNetSymbolGroupShape(CPoint(pNet->GetX(), pNet->GetY()), pNet, 48).GetChildCount();
    };
    const int nBefore = children();
    CStatus status;
    pDrawing->AddElement83(status, 10, 10, 1, 0);
    pDrawing->AddElement48(status, 0, 0);
    EXPECT_EQ(children(), nBefore);
    LOGFONT font{};
    font.lfHeight = 10;
    ASSERT_NE(pDrawing->AddElement46(status, RECT{10, 10, 60, 30}, 10, 10, font, "GND"), nullptr);
    pDrawing->AddElement41(status, 0, 0, 20, 10, 0, 0);
    EXPECT_EQ(children(), nBefore + 2);
}

// A pin shape read back without its pin tells the other copies nothing when selected, is not
// connected and has no texts.
TEST_F(PlacedShapesTest, APinShapeWithoutItsPinIsSelectedWithoutANotice) {
    StandInServices services;
    services.m_nMessage = RegisterWindowMessageA("WiredrawSelectionNotice");
    services.m_bOption3 = TRUE;
    ShapeServicesScope scope(&services);
    TakePosted(services.m_nMessage);
    CGroupShapeEx loose;
    loose.SetSelection(1, nullptr);
    EXPECT_TRUE(TakePosted(services.m_nMessage).empty());
    EXPECT_FALSE(loose.IsConnected());
    EXPECT_EQ(loose.GetNameText(nullptr), CString());
    EXPECT_EQ(loose.GetNumberText(nullptr), CString());
    // Given texts by an instance's rebuild, it shows the number and no name.
    CInstanceShape owner(Place(1500, 1500, 0, false), nullptr);
    loose.BuildTexts("CLK", "7", &owner);
    const CObjectGroupShape& texts = loose;
    ASSERT_NE(texts.GetNameText(), nullptr);
    EXPECT_EQ(texts.GetNameText()->m_strText, CString());
    EXPECT_EQ(texts.GetNumberText()->m_strText, CString("7"));
}

// The net symbols that edit their name (kinds 23, 37, 38 and 78) rename their element only when the
// name dialog is confirmed, and say whether it was; kind 77's shows its element's dialog.
TEST_F(PlacedShapesTest, ANetSymbolRenamesItsElementOnlyWhenTheDialogIsConfirmed) {
    auto* pNet = FirstNet();
    ASSERT_NE(pNet, nullptr);
    class NameDialog : public CPlacedShapeServices {
    public:
        BOOL EditItemName(CString& name, CModelObject*, UINT) override {
            name = "RENAMED";
            return m_bOk;
        }
        BOOL EditNetName(CString& name, int32_t&) override {
            name = "RENAMED";
            return m_bOk;
        }
        void RunElementDialog4181(CModelObject* pElement) override { m_shown.push_back(pElement); }
        BOOL m_bOk = FALSE;
        std::vector<CModelObject*> m_shown;
    } dialog;
    CPlacedShapeServices* pOld = SetPlacedShapeServices(&dialog);
    CStatus status;
    pNet->SetKind(status, 77);
    std::unique_ptr<CSymbolShape> pOther(MakeNetSymbolShape(pNet));
    ASSERT_NE(pOther, nullptr);
    EXPECT_TRUE(pOther->EditProperties(0, 0, nullptr));
    EXPECT_EQ(dialog.m_shown, (std::vector<CModelObject*>{pNet}));
    for (const int nKind : {23, 37, 38, 78}) {
        pNet->SetName(status, "N1");
        pNet->SetKind(status, nKind);
        std::unique_ptr<CSymbolShape> pShape(MakeNetSymbolShape(pNet));
        ASSERT_NE(pShape, nullptr) << nKind;
        dialog.m_bOk = FALSE;
        EXPECT_FALSE(pShape->EditProperties(0, 0, nullptr)) << nKind;
        EXPECT_EQ(pNet->GetName(status), CString("N1")) << nKind;
        dialog.m_bOk = TRUE;
        EXPECT_TRUE(pShape->EditProperties(0, 0, nullptr)) << nKind;
        EXPECT_EQ(pNet->GetName(status), CString("RENAMED")) << nKind;
    }
    // Confirmed in a document, the shape is drawn again with the selection.
    pNet->SetKind(status, 23);
    std::unique_ptr<CSymbolShape> pShown(MakeNetSymbolShape(pNet));
    StandInSheetDocument doc;
    EXPECT_TRUE(pShown->EditProperties(0, 0, &doc));
    ASSERT_FALSE(doc.m_invalidated.empty());
    EXPECT_EQ(doc.m_invalidated.back(), pShown->m_rect);
    EXPECT_EQ(doc.m_invalidateFlags.back(), std::make_pair(TRUE, TRUE));
    SetPlacedShapeServices(pOld);
    // A symbol shape read back without its element is not connected, and one that renames has
    // nothing to rename.
    EXPECT_FALSE(CSymbolShape().IsConnected());
    EXPECT_FALSE(CSymbolShape222().EditProperties(0, 0, nullptr));
    EXPECT_FALSE(CSymbolShape220().EditProperties(0, 0, nullptr));
}

// A net symbol stores where its labels were moved to, relative to its body.
TEST_F(PlacedShapesTest, ANetSymbolStoresItsMovedLabelsPositions) {
    auto* pNet = FirstNet();
    ASSERT_NE(pNet, nullptr);
    CStatus status;
    pNet->AddUserProperty("Value", "GND", status);
    LOGFONT font{};
    font.lfHeight = 10;
    CPropertyItem* pItem = pNet->AddPropertyItem(status, "Value", 3, 4, 0, font, 48);
    ASSERT_NE(pItem, nullptr);
    std::unique_ptr<CSymbolShape> pShape(MakeNetSymbolShape(pNet));
    CLabelShape* pLabel = pShape->FindLabelChildForObject(pItem);
    ASSERT_NE(pLabel, nullptr);
    pLabel->MoveBy(CPoint(10, 20), FALSE);
    ASSERT_EQ(pItem->GetValue1(), 3) << "not yet stored";
    pShape->StoreLabelPositions();
    EXPECT_EQ(
        CPoint(pItem->GetValue1(), pItem->GetValue2()),
        CPoint(pLabel->m_rect.left - pShape->GetBody().left, pLabel->m_rect.top - pShape->GetBody().top));
    EXPECT_NE(pItem->GetValue1(), 3);
}

} // namespace
