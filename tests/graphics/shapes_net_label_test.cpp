// Net label shapes: the turn a label's orientation gives, the orientation and anchor written back
// after a turn, moves, turns and mirrors written only when asked, no edit through an instance, and
// the bus rule of the label dialog.
#include "elements/wires/label.h"
#include "elements/wires/polyline_element.h"
#include "graphics/shapes/net_label_shape.h"
#include "graphics/shapes/shape_services.h"
#include "graphics_fixture.h"
#include "platform/win/dialogs/message_box.h"
#include "tests/generator/design_generator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The font and style dialog answers with the names in turn, then is cancelled.
class ScriptedDialogs : public CShapeServices {
public:
    BOOL EditFontStyle(CFontStyleRequest& request) override {
        ++m_nRuns;
        m_lastDefaultFont = request.defaultFont;
        m_bLastUsedDefault = request.bDefaultFont;
        if (m_names.empty())
            return FALSE;
        request.strText = m_names.front();
        m_names.erase(m_names.begin());
        request.nRotationCode = 1;
        return TRUE;
    }
    std::vector<CString> m_names;
    int m_nRuns = 0;
    LOGFONT m_lastDefaultFont{};
    BOOL m_bLastUsedDefault = FALSE;
};

class NetLabelShapeTest : public GraphicsTest {
protected:
    void SetUp() override {
        wd_gen::CDesignShape shape;
        shape.nDivisor = 500;
        m_pDesign = std::make_unique<wd_gen::CGeneratedDesign>(shape);
    }
    CPolylineElement* NewWire(bool bBus) {
        CStatus status;
        CDrawingPage& page = m_pDesign->Page();
        return static_cast<CPolylineElement*>(
            bBus ? page.AddBusLine(status, 4000, 4000, 4200, 4000, 48)
                 : page.AddLineElement(status, POINT{4000, 4100}, POINT{4200, 4100}, 48));
    }
    // A label CLK on a new wire (m_pWire) in the orientation.
    CLabel* NewWireLabel(int nOrientation) {
        m_pWire = NewWire(false);
        CStatus status;
        auto* pLabel =
            static_cast<CLabel*>(m_pWire->AddLabel(status, "CLK", 4050, 4100, nullptr, nOrientation, 48));
        EXPECT_NE(pLabel, nullptr);
        return pLabel;
    }
    std::unique_ptr<wd_gen::CGeneratedDesign> m_pDesign;
    CPolylineElement* m_pWire = nullptr;
};

TEST_F(NetLabelShapeTest, OrientationTurnsAboutTheAnchorAndWritesBack) {
    CLabel* pLabel = NewWireLabel(1);
    ASSERT_NE(pLabel, nullptr);
    CNetLabelShape shape(pLabel, m_pWire, nullptr, 48);
    EXPECT_EQ(shape.m_nAngle, 900);
    EXPECT_EQ(shape.m_nColor, kNetLabelDefaultColor);

    // A quarter turn about a given point writes orientation 2 and the text's top-right corner.
    const CPoint pivot(4100, 4100);
    ASSERT_EQ(shape.Rotate(90, pivot, TRUE, 1, TRUE), 1);
    EXPECT_EQ(pLabel->GetOrientation(), 2);
    EXPECT_EQ(CPoint(pLabel->GetX(), pLabel->GetY()), CPoint(shape.m_rect.right, shape.m_rect.top));

    // About its own anchor only the orientation changes, and the text stays at the anchor.
    const CPoint anchor(pLabel->GetX(), pLabel->GetY());
    shape.Rotate(-90, CPoint(0, 0), TRUE, 0, TRUE);
    EXPECT_EQ(pLabel->GetOrientation(), 1);
    EXPECT_EQ(CPoint(pLabel->GetX(), pLabel->GetY()), anchor);
    CRect near = shape.m_rect;
    near.InflateRect(1, 1);
    EXPECT_TRUE(near.PtInRect(anchor)) << "turned about the anchor, not the point handed in";
}

// Upright, a label's baseline runs through its anchor, in the label's own font; with the
// document as font reference the text takes the document's label font instead.
TEST_F(NetLabelShapeTest, ALabelStandsOnItsAnchorInItsOwnFontOrTheDocumentsLabelFont) {
    m_pWire = NewWire(false);
    LOGFONT font{};
    font.lfHeight = -24;
    font.lfWeight = FW_NORMAL;
    std::strcpy(font.lfFaceName, "DejaVu Sans");
    CStatus status;
    auto* pLabel = static_cast<CLabel*>(m_pWire->AddLabel(status, "CLK", 4050, 4100, &font, 0, 48));
    ASSERT_NE(pLabel, nullptr);
    CNetLabelShape shape(pLabel, m_pWire, nullptr, 48);
    EXPECT_EQ(shape.m_pFontDoc, nullptr);
    EXPECT_EQ(shape.GetLogFont().lfHeight, -24);
    TEXTMETRIC metrics{};
    ASSERT_TRUE(GetFontMetrics(font, &metrics));
    ASSERT_GT(metrics.tmAscent, 0);
    EXPECT_EQ(shape.m_rect.TopLeft(), CPoint(4050, 4100 - metrics.tmAscent));
    // However long its name, a label stays on one line.
    std::string words;
    for (int i = 0; i < 60; ++i)
        words += "net A1 ";
    auto* pLong = static_cast<CLabel*>(m_pWire->AddLabel(status, words.c_str(), 4050, 4200, &font, 0, 48));
    ASSERT_NE(pLong, nullptr);
    const CNetLabelShape longShape(pLong, m_pWire, nullptr, 48);
    EXPECT_EQ(longShape.m_strText, CString(words.c_str()));
    EXPECT_EQ(longShape.m_rect.Height(), shape.m_rect.Height());
    EXPECT_GT(longShape.m_rect.Width(), 3200);

    CModelDocument& document = m_pDesign->Document();
    CNetLabelShape byDocument(pLabel, m_pWire, &document, 48);
    EXPECT_EQ(byDocument.m_pFontDoc, &document);
    const LOGFONT* pLabelFont = document.GetFont(document.GetFontSlot(12));
    ASSERT_NE(pLabelFont, nullptr);
    ASSERT_NE(pLabelFont->lfHeight, -24);
    EXPECT_EQ(byDocument.GetLogFont().lfHeight, pLabelFont->lfHeight);
}

// Turned about a point handed in, the text keeps its distance from that point, wherever its
// anchor is.
TEST_F(NetLabelShapeTest, ATurnAboutAGivenPointKeepsTheTextsDistanceFromIt) {
    CLabel* pLabel = NewWireLabel(0);
    ASSERT_NE(pLabel, nullptr);
    CNetLabelShape shape(pLabel, m_pWire, nullptr, 48);
    const CPoint pivot(4300, 4300);
    auto distance = [&pivot](const CRect& r) {
        return std::hypot(r.CenterPoint().x - pivot.x, r.CenterPoint().y - pivot.y);
    };
    const double fBefore = distance(shape.m_rect);
    ASSERT_EQ(shape.Rotate(90, pivot, TRUE, 1, FALSE), 1);
    EXPECT_NEAR(distance(shape.m_rect), fBefore, 2.0);
    EXPECT_GT(distance(shape.m_rect), 150.0) << "not turned about the anchor";
}

// A drag's feedback moves or turns the text alone; the move, turn or mirror that ends it writes the
// label.
TEST_F(NetLabelShapeTest, MovesTurnsAndMirrorsWriteTheLabelOnlyWhenAsked) {
    CLabel* pLabel = NewWireLabel(0);
    ASSERT_NE(pLabel, nullptr);
    CNetLabelShape shape(pLabel, m_pWire, nullptr, 48);
    shape.MoveBy(CPoint(10, 0), FALSE);
    EXPECT_EQ(pLabel->GetX(), 4050);
    shape.MoveBy(CPoint(10, 0), TRUE);
    EXPECT_EQ(pLabel->GetX(), 4060);
    const CRect before = shape.m_rect;
    EXPECT_EQ(shape.Mirror(TRUE, FALSE, CPoint(before.right + 100, 0), TRUE, 0, TRUE), 1);
    EXPECT_NE(shape.m_rect, before);
    EXPECT_NE(pLabel->GetX(), 4060) << "the mirrored place is written";

    const CPoint written(pLabel->GetX(), pLabel->GetY());
    shape.Rotate(90, CPoint(written.x + 50, written.y), TRUE, 1, FALSE);
    EXPECT_EQ(pLabel->GetOrientation(), 0);
    EXPECT_EQ(CPoint(pLabel->GetX(), pLabel->GetY()), written);
    shape.Rotate(90, CPoint(0, 0), TRUE, 0, FALSE);
    EXPECT_EQ(pLabel->GetOrientation(), 0);
}

// Through an instance a label is the instance's and is not edited.
// The dialog hears whether the label uses the document's label font or a font of its own.
TEST_F(NetLabelShapeTest, TheDialogIsToldWhetherTheLabelHasAFontOfItsOwn) {
    m_pWire = NewWire(false);
    LOGFONT font{};
    font.lfHeight = -24;
    std::strcpy(font.lfFaceName, "DejaVu Sans");
    for (LOGFONT* pFont : {static_cast<LOGFONT*>(nullptr), &font}) {
        CStatus status;
        auto* pLabel = static_cast<CLabel*>(m_pWire->AddLabel(status, "CLK", 4050, 4100, pFont, 0, 48));
        ASSERT_NE(pLabel, nullptr);
        CNetLabelShape shape(pLabel, m_pWire, nullptr, 48);
        ScriptedDialogs dialogs;
        dialogs.m_names = {"CLK"};
        CShapeServices* pOld = SetShapeServices(&dialogs);
        EXPECT_TRUE(shape.EditProperties(0, 0, nullptr));
        SetShapeServices(pOld);
        EXPECT_EQ(dialogs.m_bLastUsedDefault, pFont == nullptr);
    }
}

TEST_F(NetLabelShapeTest, ALabelShownThroughAnInstanceIsNotEdited) {
    class AnyContext : public CHierarchyContext {
    } context;
    class InstanceSheet : public CShapeDocument {
    public:
        explicit InstanceSheet(CHierarchyContext* pContext) : m_pContext(pContext) {}
        BOOL IsSheetDocument() const override { return TRUE; }
        CHierarchyContext* GetInstanceContext() override { return m_pContext; }
        void Deselect(CDrawObj*, BOOL, BOOL) override {}
        void InvalidateRect(const CRect*, BOOL, BOOL) override {}
        CHierarchyContext* m_pContext;
    } sheet(&context);
    CLabel* pLabel = NewWireLabel(0);
    CNetLabelShape shape(pLabel, m_pWire, nullptr, 48);
    ScriptedDialogs dialogs;
    dialogs.m_names = {"RST"};
    CShapeServices* pOld = SetShapeServices(&dialogs);
    EXPECT_FALSE(shape.WantsSelectionNotice(2, &sheet));
    EXPECT_FALSE(shape.EditProperties(2, 0, &sheet));
    SetShapeServices(pOld);
    EXPECT_EQ(dialogs.m_nRuns, 0);
    CStatus status;
    EXPECT_EQ(pLabel->GetName(status), CString("CLK"));
}

TEST_F(NetLabelShapeTest, ABusLabelNeedsARangeName) {
    CPolylineElement* pBus = NewWire(true);
    CStatus status;
    auto* pLabel = static_cast<CLabel*>(pBus->AddLabel(status, "D[0:7]", 4050, 4000, nullptr, 0, 48));
    ASSERT_NE(pLabel, nullptr);
    CNetLabelShape shape(pLabel, pBus, nullptr, 48);
    ScriptedDialogs dialogs;
    dialogs.m_names = {"PLAIN", "[0:3]", "A[0:3]"}; // no range, then a range with no name
    CShapeServices* pOld = SetShapeServices(&dialogs);
    WdResetMessageBoxScript();
    WdScriptMessageBoxAnswers({IDOK, IDOK});
    EXPECT_TRUE(shape.EditProperties(0, 0, nullptr));
    SetShapeServices(pOld);
    EXPECT_EQ(dialogs.m_nRuns, 3);
    CModelDocument& document = m_pDesign->Document();
    EXPECT_STREQ(dialogs.m_lastDefaultFont.lfFaceName, document.GetFont(document.GetFontSlot(12))->lfFaceName)
        << "the dialog offers the document's label font";
    EXPECT_EQ(WdShownMessageBoxes().size(), 2u);
    EXPECT_EQ(pLabel->GetName(status), CString("A[0:3]"));
    EXPECT_EQ(pLabel->GetOrientation(), 1);
    EXPECT_EQ(shape.m_strText, CString("A[0:3]"));

    // Cancelled, the dialog changes nothing and the edit answers so.
    ScriptedDialogs cancelled;
    pOld = SetShapeServices(&cancelled);
    EXPECT_FALSE(shape.EditProperties(0, 0, nullptr));
    SetShapeServices(pOld);
    EXPECT_EQ(cancelled.m_nRuns, 1);
    EXPECT_EQ(pLabel->GetName(status), CString("A[0:3]"));
}

} // namespace
