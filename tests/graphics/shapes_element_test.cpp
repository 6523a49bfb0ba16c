// The element shapes of a generated sheet's free graphics: each kind gets its shape and draws as
// its element says; edits inside an edit capture write back through the setters, a replay gives
// every record back byte for byte (rebuilt shapes show the old geometry) and a second replay
// redoes; WriteBack stops at the first failing setter.
#include "dbcore/drawings/graphic_element.h"
#include "elements/blocks/block_element.h"
#include "elements/instances/instance_element.h"
#include "elements/instances/instance_pin.h"
#include "elements/pages/edit_session.h"
#include "graphics/shapes/element_shapes.h"
#include "graphics/shapes/shape_classes.h"
#include "graphics/shapes/shape_makers.h"
#include "graphics_fixture.h"
#include "platform/afx/files/mem_file.h"
#include "shape_stand_ins.h"
#include "tests/generator/design_generator.h"

#include <cstring>
#include <map>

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

class ElementShapesTest : public GraphicsTest {
protected:
    ElementShapesTest() : m_design(wd_gen::GraphicsSheet()) { RegisterShapeClasses(); }

    CDrawingPage& Page() { return m_design.Page(); }
    CBlockElement* Graphic(int nKind) {
        return static_cast<CBlockElement*>(m_design.m_graphics.at(static_cast<size_t>(nKind - 55)));
    }
    CGraphicElement* Block(int nKind) { return static_cast<CGraphicElement*>(Graphic(nKind)->GetBlock()); }
    std::unique_ptr<CDrawObj> ShapeOf(CModelObject* pElement) {
        return std::unique_ptr<CDrawObj>(MakeShapeForElement(pElement, CShapeMakeContext{}));
    }
    // The page's block-bound elements by id, after a replay may have put others in their place.
    std::map<int32_t, CBlockElement*> GraphicsById() {
        std::map<int32_t, CBlockElement*> byId;
        const CShortPtrArray& list = Page().GetList(CDrawingPage::kBlockElements);
        for (int i = 0; i < list.GetSize(); ++i)
            if (auto* pElement = dynamic_cast<CBlockElement*>(static_cast<CModelObject*>(list.GetAt(i))))
                byId[pElement->GetElementId()] = pElement;
        return byId;
    }

    wd_gen::CGeneratedDesign m_design;
};

} // namespace

TEST_F(ElementShapesTest, EveryGraphicKindGetsItsShapeDrawnAsItsElementSays) {
    struct Case {
        int nKind;
        const char* className;
        WORD function;
    } const cases[] = {
        {55, "CRectShape", META_RECTANGLE},
        {56, "CLineShape", META_LINETO},
        {57, "CArcShape", META_ARC},
        {58, "CEllipseShape", META_ELLIPSE},
        {59, "CPolygonShape", META_POLYPOLYGON},
        {60, "CPolylineShape", META_POLYLINE},
        {61, "CTextShape", META_EXTTEXTOUT},
    };
    for (const Case& c : cases) {
        auto pShape = ShapeOf(Graphic(c.nKind));
        ASSERT_NE(pShape, nullptr) << c.nKind;
        EXPECT_STREQ(pShape->GetRuntimeClass()->m_lpszClassName, c.className);
        EXPECT_EQ(GetObjectShape(Graphic(c.nKind)), pShape.get()) << "registered in its wrapper";
        RecordingDC rec;
        pShape->Draw(&rec.m_dc, m_pCache.get(), 100);
        const auto calls = rec.Calls();
        EXPECT_FALSE(CallsOf(calls, c.function).empty()) << c.className;
        // Colour value 48 is the class default: 213, texts 224.
        const COLORREF expected = m_pCache->GetColor(c.nKind == 61 ? 224 : 213);
        if (c.nKind != 61) {
            EXPECT_EQ(CallsOf(calls, META_CREATEPENINDIRECT).at(0).Dword(3), expected) << c.className;
        }
    }
    // The geometry is the element's.
    auto pRect = ShapeOf(Graphic(55));
    EXPECT_EQ(pRect->m_rect, CRect(10, 10, 40, 30));
    auto* pLine = dynamic_cast<CLineShape*>(ShapeOf(Graphic(56)).release());
    std::unique_ptr<CDrawObj> line(pLine);
    EXPECT_EQ(pLine->m_ptStart, CPoint(50, 10));
    EXPECT_EQ(pLine->m_ptEnd, CPoint(80, 30));
    EXPECT_EQ(pLine->m_nPenStyle, 2);
    auto polyline = ShapeOf(Graphic(60));
    EXPECT_EQ(static_cast<CPolylineShape*>(polyline.get())->GetPointCount(), 4);
    EXPECT_EQ(polyline->m_rect, CRect(10, 40, 100, 60));
    // Kinds without a maker make nothing (a pin's shape is its instance's business).
    EXPECT_EQ(ShapeOf(m_design.m_parts.front()->GetPin(0)), nullptr);
}

// A move without write-back (a drag's feedback) leaves every element as it was.
TEST_F(ElementShapesTest, AMoveWithoutWriteBackLeavesTheElement) {
    for (int nKind = 55; nKind <= 61; ++nKind) {
        const std::vector<BYTE> before = RecordOf(Graphic(nKind));
        auto pShape = ShapeOf(Graphic(nKind));
        const CRect rect = pShape->m_rect;
        pShape->MoveBy(CPoint(5, 5), FALSE);
        EXPECT_EQ(pShape->m_rect.TopLeft(), rect.TopLeft() + CPoint(5, 5)) << nKind;
        EXPECT_EQ(RecordOf(Graphic(nKind)), before) << nKind;
    }
}

// A shape made from the element alone stands where the offset puts it.
TEST_F(ElementShapesTest, AnElementsShapeStandsAtItsOffset) {
    for (int nKind = 55; nKind <= 61; ++nKind) {
        std::unique_ptr<CDrawObj> pPlain(MakeGraphicElementShape(Block(nKind), 48, CPoint(0, 0)));
        std::unique_ptr<CDrawObj> pMoved(MakeGraphicElementShape(Block(nKind), 48, CPoint(10, 20)));
        ASSERT_NE(pPlain, nullptr) << nKind;
        ASSERT_NE(pMoved, nullptr) << nKind;
        EXPECT_EQ(pMoved->m_rect.TopLeft(), pPlain->m_rect.TopLeft() + CPoint(10, 20)) << nKind;
    }
}

TEST_F(ElementShapesTest, ShapeLeavesItsWrapperOnlyWhileTheLinkNamesIt) {
    CBlockElement* pWrapper = Graphic(55);
    auto pOld = ShapeOf(pWrapper);
    auto pNew = ShapeOf(pWrapper);
    EXPECT_EQ(GetObjectShape(pWrapper), pNew.get());
    pOld.reset(); // the link names the newer shape: it stays
    EXPECT_EQ(GetObjectShape(pWrapper), pNew.get());
    pNew.reset();
    EXPECT_EQ(GetObjectShape(pWrapper), nullptr);
}

TEST_F(ElementShapesTest, EditsWriteBackAndReplaysUndoAndRedo) {
    CStatus status;
    ASSERT_FALSE(CEditSession::Begin(&Page(), status).IsFailure());
    std::map<int32_t, std::vector<BYTE>> before;
    std::map<int32_t, CRect> oldRects;
    std::vector<std::unique_ptr<CDrawObj>> shapes;
    for (int nKind = 55; nKind <= 61; ++nKind) {
        before[Graphic(nKind)->GetElementId()] = RecordOf(Graphic(nKind));
        shapes.push_back(ShapeOf(Graphic(nKind)));
        oldRects[Graphic(nKind)->GetElementId()] = shapes.back()->m_rect;
    }
    // Every shape moved; then one of each kind turned, mirrored or reshaped.
    for (auto& pShape : shapes)
        EXPECT_EQ(pShape->MoveBy(CPoint(100, 200), TRUE), 1) << pShape->GetRuntimeClass()->m_lpszClassName;
    EXPECT_EQ(Block(55)->GetValue(0), 110);
    EXPECT_EQ(Block(55)->GetValue(1), 210);
    EXPECT_EQ(Block(56)->GetValue(2), 180);
    EXPECT_EQ(shapes[1]->Rotate(90, CPoint(150, 210), TRUE, 0, TRUE), 1);
    auto* pLine = static_cast<CLineShape*>(shapes[1].get());
    EXPECT_EQ(CPoint(Block(56)->GetValue(0), Block(56)->GetValue(1)), pLine->m_ptStart);
    EXPECT_EQ(CPoint(Block(56)->GetValue(2), Block(56)->GetValue(3)), pLine->m_ptEnd);
    EXPECT_EQ(shapes[0]->SetRectFromHandle(kHandleBottomRight, CPoint(10, 10), nullptr, 0, TRUE), 1);
    EXPECT_EQ(Block(55)->GetValue(2), shapes[0]->m_rect.right);
    EXPECT_EQ(Block(55)->GetValue(3), shapes[0]->m_rect.bottom);
    EXPECT_EQ(shapes[3]->Mirror(TRUE, FALSE, CPoint(0, 0), TRUE, 0, TRUE), 1);
    const CRect mirrored = shapes[3]->m_rect;
    EXPECT_EQ(
        CRect(Block(58)->GetValue(0), Block(58)->GetValue(1), Block(58)->GetValue(2), Block(58)->GetValue(3)),
        mirrored);
    EXPECT_EQ(shapes[5]->Mirror(FALSE, TRUE, CPoint(0, 300), TRUE, 0, TRUE), 1);
    POINT first{};
    {
        CPointIter iter(Block(60));
        iter.Next(status, first);
    }
    EXPECT_EQ(CPoint(first), static_cast<CPolylineShape*>(shapes[5].get())->m_points.front());
    EXPECT_EQ(shapes[6]->Rotate(90, shapes[6]->m_rect.TopLeft(), TRUE, 0, TRUE), 1);
    EXPECT_EQ(Graphic(61)->GetOrientation(), 1);

    std::map<int32_t, std::vector<BYTE>> after;
    for (int nKind = 55; nKind <= 61; ++nKind)
        after[Graphic(nKind)->GetElementId()] = RecordOf(Graphic(nKind));
    shapes.clear();

    // Undo: every record as it was, and shapes built again show the old geometry.
    CEditSession::ProcessRecords(&Page(), status);
    auto byId = GraphicsById();
    for (const auto& [nId, bytes] : before) {
        ASSERT_TRUE(byId.count(nId)) << nId;
        EXPECT_EQ(RecordOf(byId[nId]), bytes) << nId;
        auto pShape = ShapeOf(byId[nId]);
        ASSERT_NE(pShape, nullptr);
        EXPECT_EQ(pShape->m_rect, oldRects[nId]) << pShape->GetRuntimeClass()->m_lpszClassName;
    }
    // Redo.
    CEditSession::ProcessRecords(&Page(), status);
    byId = GraphicsById();
    for (const auto& [nId, bytes] : after)
        EXPECT_EQ(RecordOf(byId[nId]), bytes) << nId;
    CEditSession::End(&Page(), status);
}

TEST_F(ElementShapesTest, WithoutAWrapperOnlyTheShapeChanges) {
    CLineShape line(Block(56), 48);
    const std::vector<BYTE> record = RecordOf(Graphic(56));
    EXPECT_EQ(line.WriteBack(), 1);
    EXPECT_EQ(line.MoveBy(CPoint(5, 5), TRUE), 1);
    EXPECT_EQ(line.m_ptStart, CPoint(55, 15));
    EXPECT_EQ(RecordOf(Graphic(56)), record);
    EXPECT_EQ(GetObjectShape(Graphic(56)), nullptr);
    // A style edit takes the element's new pen and leaves the moved shape where it stands.
    StandInServices services;
    ShapeServicesScope scope(&services);
    services.m_onStyle = [](CModelObject* pObject) {
        CStatus status;
        static_cast<CGraphicElement*>(pObject)->SetPenStyle(status, 2);
    };
    EXPECT_TRUE(line.EditProperties(0, 0, nullptr));
    EXPECT_EQ(services.m_styleCalls.size(), 1u);
    EXPECT_EQ(line.m_nPenStyle, 2);
    EXPECT_EQ(line.m_ptStart, CPoint(55, 15));
}

// Selected, a shape asks the design's editor about its wrapper, and about its element when it
// has none.
TEST_F(ElementShapesTest, TheSelectionNoticeAsksAboutTheWrapperElseTheElement) {
    StandInServices services;
    ShapeServicesScope scope(&services);
    auto pWrapped = ShapeOf(Graphic(56));
    ASSERT_NE(pWrapped, nullptr);
    EXPECT_TRUE(pWrapped->WantsSelectionNotice(1, nullptr));
    CLineShape loose(Block(56), 48);
    EXPECT_TRUE(loose.WantsSelectionNotice(1, nullptr));
    EXPECT_EQ(services.m_propItemObjects, (std::vector<CModelObject*>{Graphic(56), Block(56)}));
}

// A text shows turned as its wrapper is; without a wrapper it stands upright.
TEST_F(ElementShapesTest, AWrappedTextTakesItsWrappersTurn) {
    CStatus status;
    Graphic(61)->SetOrientation(status, 1);
    ASSERT_FALSE(status.IsFailure());
    EXPECT_EQ(CTextShape(Block(61), Graphic(61)).m_nAngle, 900);
    EXPECT_EQ(CTextShape(Block(61), static_cast<CBlockElement*>(nullptr)).m_nAngle, 0);
    // Turned back upright and written, the wrapper's turn is 0 again.
    CTextShape text(Block(61), Graphic(61));
    text.m_nAngle = 0;
    EXPECT_EQ(text.WriteBack(), 1);
    EXPECT_EQ(Graphic(61)->GetOrientation(), 0);
}

// A wrapped text's confirmed font dialog reloads the text and repaints where it stood and, at
// once, where it stands now; a cancelled one changes nothing.
TEST_F(ElementShapesTest, AWrappedTextsFontEditRepaintsTheOldAndTheNewPlace) {
    StandInServices services;
    ShapeServicesScope scope(&services);
    auto pShape = ShapeOf(Graphic(61));
    auto* pText = static_cast<CTextShape*>(pShape.get());
    StandInSheetDocument doc;
    services.m_bAccept = FALSE;
    EXPECT_FALSE(pText->EditProperties(0, 0, &doc));
    EXPECT_TRUE(doc.m_invalidated.empty());
    services.m_bAccept = TRUE;
    const CRect old = pText->m_rect;
    services.m_onFont = [&](CFontStyleRequest&) {
        LOGFONT font = pText->GetLogFont();
        font.lfHeight = -40;
        CStatus status;
        Block(61)->SetFont(status, font);
    };
    EXPECT_TRUE(pText->EditProperties(0, 0, &doc));
    EXPECT_EQ(pText->GetLogFont().lfHeight, -40);
    EXPECT_EQ(doc.m_invalidated, (std::vector<CRect>{old, pText->m_rect}));
    EXPECT_EQ(doc.m_invalidateFlags, (std::vector<std::pair<BOOL, BOOL>>{{FALSE, FALSE}, {TRUE, FALSE}}));
}

// The feedback of a drag draws every figure at the dragged place and leaves it, and its element,
// where they were; so does a vertex dragged on a polygon or a polyline.
TEST_F(ElementShapesTest, DragFeedbackMovesNeitherTheShapeNorItsElement) {
    for (int nKind = 55; nKind <= 61; ++nKind) {
        auto pShape = ShapeOf(Graphic(nKind));
        ASSERT_NE(pShape, nullptr) << nKind;
        const std::vector<BYTE> record = RecordOf(Graphic(nKind));
        const std::vector<BYTE> block = RecordOf(Block(nKind));
        const CRect rect = pShape->m_rect;
        RecordingDC rec;
        const CPoint offset(30, 40);
        pShape->DrawXor(&rec.m_dc, m_pCache.get(), 100, &offset);
        EXPECT_EQ(pShape->m_rect, rect) << nKind;
        EXPECT_EQ(RecordOf(Graphic(nKind)), record) << nKind;
        EXPECT_EQ(RecordOf(Block(nKind)), block) << nKind;
        if (nKind == 59 || nKind == 60) {
            pShape->DrawResizeFeedback(&rec.m_dc, m_pCache.get(), 100, -1, CPoint(10, 10), nullptr, 1);
            EXPECT_EQ(pShape->m_rect, rect) << nKind;
            EXPECT_EQ(RecordOf(Graphic(nKind)), record) << nKind;
            EXPECT_EQ(RecordOf(Block(nKind)), block) << nKind;
        }
    }
}

// An accepted style edit of a polyline repaints where it stood and where it stands now.
TEST_F(ElementShapesTest, APolylinesStyleEditRepaintsTheOldAndTheNewPlace) {
    StandInServices services;
    ShapeServicesScope scope(&services);
    auto pShape = ShapeOf(Graphic(60));
    StandInSheetDocument doc;
    services.m_bAccept = FALSE;
    EXPECT_FALSE(pShape->EditProperties(0, 0, &doc));
    EXPECT_TRUE(doc.m_invalidated.empty());
    services.m_bAccept = TRUE;
    const CRect old = pShape->m_rect;
    EXPECT_TRUE(pShape->EditProperties(0, 0, &doc));
    EXPECT_EQ(doc.m_invalidated, (std::vector<CRect>{old, pShape->m_rect}));
    EXPECT_EQ(doc.m_invalidateFlags, (std::vector<std::pair<BOOL, BOOL>>{{TRUE, FALSE}, {TRUE, FALSE}}));
}

// ---- Failing setters -----------------------------------------------------------------------

namespace {

// The block services with every setter counted; the one numbered s_nFailAt fails.
int s_nCalls = 0;
int s_nFailAt = 0;
CBlockServices s_real;

CStatus Count(CStatus status) {
    ++s_nCalls;
    return s_nCalls == s_nFailAt ? CStatus(WD_E_INVALID_ARG) : status;
}

CBlockServices CountingServices() {
    CBlockServices s = s_real;
    s.pfnSetValue = [](CModelObject* b, UINT id, int32_t v) {
        return s_nCalls + 1 == s_nFailAt ? Count(CStatus()) : Count(s_real.pfnSetValue(b, id, v));
    };
    s.pfnSetText = [](CModelObject* b, const CString& t) {
        return s_nCalls + 1 == s_nFailAt ? Count(CStatus()) : Count(s_real.pfnSetText(b, t));
    };
    s.pfnSetFont = [](CModelObject* b, const LOGFONT& f) {
        return s_nCalls + 1 == s_nFailAt ? Count(CStatus()) : Count(s_real.pfnSetFont(b, f));
    };
    return s;
}

} // namespace

TEST_F(ElementShapesTest, WriteBackStopsAtTheFirstFailingSetter) {
    s_real = CBlockElement::Services();
    CBlockElement::InstallBlockServices(CountingServices());
    for (int nKind = 55; nKind <= 61; ++nKind) {
        auto pShape = ShapeOf(Graphic(nKind));
        CElementShape* pElementShape = CElementShape::From(pShape.get());
        ASSERT_NE(pElementShape, nullptr);
        s_nCalls = 0;
        s_nFailAt = 0;
        EXPECT_EQ(pElementShape->WriteBack(), 1) << nKind;
        const int nAll = s_nCalls;
        EXPECT_GE(nAll, 2) << nKind;
        for (int k = 1; k <= nAll; ++k) {
            s_nCalls = 0;
            s_nFailAt = k;
            g_ignoredStatus = 0;
            EXPECT_EQ(pElementShape->WriteBack(), 0) << nKind << " failing at " << k;
            EXPECT_EQ(s_nCalls, k) << nKind << ": nothing after the failing call";
            EXPECT_TRUE(g_ignoredStatus.IsFailure());
        }
    }
    s_nFailAt = 0;
    CBlockElement::InstallBlockServices(s_real);
}

// A wrapped text is copied in the database, where the page makes the copy's shape; a text without
// a wrapper is copied as a plain text.
TEST_F(ElementShapesTest, CloningAWrappedTextAddsABlockAndAnswersNoShape) {
    auto pShape = ShapeOf(Graphic(61));
    const CRect rect = pShape->m_rect;
    const auto before = GraphicsById();
    EXPECT_EQ(pShape->CloneOffset(CPoint(40, 0), 0), nullptr);
    auto after = GraphicsById();
    ASSERT_EQ(after.size(), before.size() + 1);
    for (const auto& [nId, pElement] : before)
        after.erase(nId);
    auto* pCopy = static_cast<CGraphicElement*>(after.begin()->second->GetBlock());
    EXPECT_EQ(pCopy->GetText(), "Note");
    CRect copied;
    pCopy->GetRect(copied);
    EXPECT_EQ(copied, rect + CPoint(40, 0));
    CTextShape unbound(Block(61), 48);
    std::unique_ptr<CDrawObj> pClone(unbound.CloneOffset(CPoint(5, 5), 0));
    ASSERT_NE(pClone, nullptr);
    EXPECT_EQ(pClone->m_rect, unbound.m_rect + CPoint(5, 5));
    EXPECT_EQ(GraphicsById().size(), before.size() + 1);
}

TEST_F(ElementShapesTest, TextsWriteTheirWordsBackAndReloadTheirFont) {
    auto pShape = ShapeOf(Graphic(61));
    auto* pText = static_cast<CTextShape*>(pShape.get());
    EXPECT_EQ(pText->MoveBy(CPoint(0, 10), TRUE), 1);
    EXPECT_EQ(Block(61)->GetText(), "Note");
    EXPECT_EQ(Block(61)->GetValue(5), pText->m_rect.top) << "the anchor follows";
    // A lone break is the layout's and is written as a space; a break before a new line is the
    // user's own.
    pText->m_strText = "A\rB\r\nC\r";
    EXPECT_EQ(pText->MoveBy(CPoint(0, 10), TRUE), 1);
    EXPECT_EQ(Block(61)->GetText(), "A B\r\nC ");
    LOGFONT font = pText->GetLogFont();
    font.lfHeight = -20;
    CStatus status;
    Block(61)->SetFont(status, font);
    EXPECT_EQ(pText->Reload(), 1);
    EXPECT_EQ(pText->GetLogFont().lfHeight, -20);
    CTextShape unbound(Block(61), 48);
    EXPECT_EQ(unbound.GetLogFont().lfHeight, -20) << "made in the element's font";
    EXPECT_EQ(unbound.Reload(), 0) << "without a wrapper only the element's values";
    EXPECT_EQ(unbound.GetLogFont().lfHeight, -20);
    EXPECT_EQ(CTextShape(Block(61), static_cast<CBlockElement*>(nullptr)).GetLogFont().lfHeight, -20)
        << "made for an element without its wrapper";
    // A font that differs only in its family, or only in its face, is taken too.
    font.lfPitchAndFamily = static_cast<BYTE>(font.lfPitchAndFamily ^ FF_ROMAN);
    Block(61)->SetFont(status, font);
    EXPECT_EQ(pText->Reload(), 1);
    EXPECT_EQ(pText->GetLogFont().lfPitchAndFamily, font.lfPitchAndFamily);
    std::strcpy(font.lfFaceName, std::strcmp(font.lfFaceName, "Courier New") == 0 ? "Arial" : "Courier New");
    Block(61)->SetFont(status, font);
    EXPECT_EQ(pText->Reload(), 1);
    EXPECT_STREQ(pText->GetLogFont().lfFaceName, font.lfFaceName);
}
