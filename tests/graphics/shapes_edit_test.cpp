// The property edits of the shapes through the front end's services: the style dialogs of the
// element shapes, the item name dialog of labels with the sheet's notices after it, and the
// editor items of the small shapes; without services every edit answers 0.
#include "dbcore/drawings/graphic_element.h"
#include "dbcore/properties/property_item.h"
#include "elements/blocks/block_element.h"
#include "elements/instances/instance_element.h"
#include "graphics/shapes/element_shapes.h"
#include "graphics/shapes/label_shape.h"
#include "graphics/shapes/object_group_shape.h"
#include "graphics/shapes/shape_classes.h"
#include "graphics/shapes/shape_makers.h"
#include "graphics_fixture.h"
#include "shape_stand_ins.h"
#include "tests/generator/design_generator.h"

#include <cstring>

namespace {

class ShapeEditTest : public GraphicsTest {
protected:
    ShapeEditTest() : m_design(Shape()), m_scope(&m_services) { RegisterShapeClasses(); }
    static wd_gen::CDesignShape Shape() {
        wd_gen::CDesignShape shape;
        shape.nDivisor = 1000;
        shape.bGraphics = true;
        return shape;
    }
    // Kinds 55 to 61 sit in order from index 0, so 55 is entry 0 and 61 is entry 6. A kind outside
    // the generated range throws in at() instead of returning a wrong element; a kind below 55
    // wraps to a huge index and throws too.
    CBlockElement* Graphic(int nKind) {
        return static_cast<CBlockElement*>(m_design.m_graphics.at(static_cast<size_t>(nKind - 55)));
    }
    // The element held by the wrapper. A shape built on it directly has no wrapper, which sends
    // its edits down the other path.
    CGraphicElement* Block(int nKind) { return static_cast<CGraphicElement*>(Graphic(nKind)->GetBlock()); }

    wd_gen::CGeneratedDesign m_design;
    // Must stay declared before m_scope: members are built in this order and destroyed in reverse,
    // so the services exist for as long as the scope points at them.
    StandInServices m_services;
    ShapeServicesScope m_scope;
};

} // namespace

TEST_F(ShapeEditTest, StyleDialogsEditTheWrapperAndTheShapeReloads) {
    auto pShape = std::unique_ptr<CDrawObj>(MakeShapeForElement(Graphic(55), CShapeMakeContext{}));
    auto* pRect = static_cast<CRectShape*>(pShape.get());
    // Plays the user's change in the dialog. It writes only to the wrapper, so the brush style 1
    // seen on the shape afterwards can only have come from a reload.
    m_services.m_onStyle = [&](CModelObject* pObject) {
        CStatus status;
        static_cast<CBlockElement*>(pObject)->SetField(status, 3, 1); // hollow
    };
    EXPECT_TRUE(pRect->EditProperties(2, 0, nullptr));
    ASSERT_EQ(m_services.m_styleCalls.size(), 1u);
    EXPECT_EQ(m_services.m_styleCalls[0].first, Graphic(55));
    EXPECT_TRUE(m_services.m_styleCalls[0].second) << "a filled figure";
    EXPECT_EQ(pRect->m_nBrushStyle, 1);
    m_services.m_bAccept = FALSE;
    EXPECT_FALSE(pRect->EditProperties(2, 0, nullptr));

    // Without a wrapper the dialog goes to the element, whose values the shape copies.
    m_services.m_bAccept = TRUE;
    CLineShape line(Block(56), 48);
    // The handler has to be replaced before the next edit: the object passed is now the element
    // itself, and the earlier handler's cast to CBlockElement would be wrong for it.
    m_services.m_onStyle = [&](CModelObject* pObject) {
        CStatus status;
        static_cast<CGraphicElement*>(pObject)->SetField(status, 1, 4);
    };
    EXPECT_TRUE(line.EditProperties(2, 0, nullptr));
    EXPECT_EQ(m_services.m_styleCalls.back().first, Block(56));
    // The flag is true for the rectangle and false for the line, which has no inside to fill.
    EXPECT_FALSE(m_services.m_styleCalls.back().second);
    EXPECT_EQ(line.m_nPenStyle, 4);
}

TEST_F(ShapeEditTest, LabelEditsTellTheSheetWhatChanged) {
    CKind13Element* pPart = m_design.m_parts.front();
    CStatus status;
    pPart->AddUserProperty("Value", "10k", status);
    LOGFONT font{};
    font.lfHeight = -10;
    std::strcpy(font.lfFaceName, "DejaVu Sans");
    CPropertyItem* pItem = pPart->AddPropertyItem(status, "Value", 0, 0, 0, font, 48);
    std::unique_ptr<CLabelShape> pLabel(CreatePropertyLabelShape(pItem, pPart, 0, 0, nullptr));
    StandInSheetDocument doc;

    m_services.m_strEditedText = "22k";
    // Copied before the edit, because the new text can change the label's own rectangle.
    const CRect old = pLabel->m_rect;
    EXPECT_TRUE(pLabel->EditProperties(2, 0, &doc));
    EXPECT_EQ(pLabel->m_strText, "22k");
    // An assertion rather than an expectation, since the next lines read entry 0.
    ASSERT_FALSE(doc.m_invalidated.empty());
    EXPECT_EQ(doc.m_invalidated[0], old) << "the old text is redrawn away";
    EXPECT_EQ(doc.m_invalidateFlags[0], std::make_pair(TRUE, FALSE));
    EXPECT_EQ(doc.m_notices, (std::vector<std::string>{"update 1", "end"}));
    ASSERT_EQ(m_services.m_nameRequests.size(), 1u);
    EXPECT_TRUE(m_services.m_nameRequests[0].bWritable);
    EXPECT_EQ(m_services.m_nameRequests[0].pTarget, pPart);

    // The notices pile up over edits, so they are cleared to see this edit's alone. A new value
    // gives "update 1" and "end"; a changed name gives "deselect", "change" and "end".
    doc.m_notices.clear();
    m_services.m_bNameChanged = TRUE;
    EXPECT_TRUE(pLabel->EditProperties(2, 0, &doc));
    EXPECT_EQ(doc.m_notices, (std::vector<std::string>{"deselect", "change", "end"}));
    // The renamed label is redrawn unselected; the sheet's selection follows with the change.
    EXPECT_EQ(doc.m_deselectFlags, (std::vector<std::pair<BOOL, BOOL>>{{TRUE, FALSE}}));

    // Shown through an instance: read-only, and the target is the instance's mirror.
    CHierarchyContext context;
    doc.m_pContext = &context;
    EXPECT_TRUE(pLabel->EditProperties(2, 0, &doc));
    EXPECT_FALSE(m_services.m_nameRequests.back().bWritable);

    m_services.m_bAccept = FALSE;
    doc.m_notices.clear();
    EXPECT_FALSE(pLabel->EditProperties(2, 0, &doc));
    EXPECT_TRUE(doc.m_notices.empty());

    // A label without an item has no name to edit: no dialog.
    CLabelShape bare;
    // The services are still set to cancel here, so a false answer alone would not tell a refused
    // dialog from one never opened. The unchanged request count does.
    const size_t nAsked = m_services.m_nameRequests.size();
    EXPECT_FALSE(bare.EditProperties(2, 0, &doc));
    EXPECT_EQ(m_services.m_nameRequests.size(), nAsked);
}

TEST_F(ShapeEditTest, TextsOfAnInstanceSheetAreNotEdited) {
    auto pShape = std::unique_ptr<CDrawObj>(MakeShapeForElement(Graphic(61), CShapeMakeContext{}));
    StandInSheetDocument doc;
    EXPECT_TRUE(pShape->WantsSelectionNotice(2, &doc));
    CHierarchyContext context;
    doc.m_pContext = &context;
    EXPECT_FALSE(pShape->WantsSelectionNotice(2, &doc));
    // The context stays set on the document, so the true answer shows that it counts only while
    // the document is a sheet. The edit below runs in this state as well.
    doc.m_bSheet = FALSE; // a symbol document has no instance context
    EXPECT_TRUE(pShape->WantsSelectionNotice(2, &doc));

    // The font dialog on the wrapper; after OK the shape reads the element again.
    m_services.m_onFont = [&](CFontStyleRequest& request) {
        CStatus status;
        static_cast<CBlockElement*>(request.pWrapper)->SetText(status, "Changed");
    };
    EXPECT_TRUE(pShape->EditProperties(2, 0, &doc));
    EXPECT_EQ(static_cast<CTextShape*>(pShape.get())->m_strText, "Changed");
    // One rectangle for the place before the edit and one for the place after it.
    EXPECT_EQ(doc.m_invalidated.size(), 2u);
}

TEST_F(ShapeEditTest, AnUnplacedTextsDialogShowsTheDocumentsTextColourAndItsAnswerReachesTheElement) {
    CTextShape text(Block(61), 48);
    StandInSheetDocument doc;
    m_pCache->AddPaletteEntry(27099, kColorTextShape, RGB(10, 20, 30)); // not black, which reads as no colour
    m_pCache->ReloadPalette();
    // Makes sure the palette entry took effect. RGB(10, 20, 30) is 1971210 as a number, which
    // cannot be mistaken for the 0 expected when there is no document.
    ASSERT_EQ(m_pCache->GetColor(kColorTextShape), RGB(10, 20, 30));
    m_services.m_onFont = [](CFontStyleRequest& request) { request.strText = "Edited"; };
    ASSERT_TRUE(text.EditProperties(2, 0, &doc));
    const CFontStyleRequest& request = m_services.m_fontRequests.back();
    EXPECT_EQ(request.pWrapper, nullptr) << "the preset form";
    EXPECT_EQ(static_cast<COLORREF>(request.nColor2), m_pCache->GetColor(kColorTextShape))
        << "a colour, not its index";
    // With no wrapper to write to, the handler changed only the request; the shape carried the
    // text from there to the element.
    EXPECT_EQ(Block(61)->GetText(), CString("Edited"));
    // A longer text stays on one line.
    const CRect before = text.m_rect;
    m_services.m_onFont = [](CFontStyleRequest& request) {
        request.strText = "Edited, and made a good deal longer";
    };
    ASSERT_TRUE(text.EditProperties(2, 0, &doc));
    // Equal height with greater width shows that the text grew sideways and did not wrap.
    EXPECT_EQ(text.m_rect.Height(), before.Height());
    EXPECT_GT(text.m_rect.Width(), before.Width());
    EXPECT_TRUE(text.EditProperties(2, 0, nullptr));
    EXPECT_EQ(m_services.m_fontRequests.back().nColor2, 0) << "no document, no colour";
}

TEST_F(ShapeEditTest, SmallShapesAnswerTheirEditorItem) {
    CMarkerShape marker(CPoint(0, 0));
    CObjectGroupShape pin(CRect(0, 0, 0, 0), 0, 0, 10, 0, "", "", FALSE, FALSE, FALSE, FALSE, FALSE, nullptr);
    EXPECT_TRUE(marker.WantsSelectionNotice(2, nullptr));
    EXPECT_TRUE(marker.EditProperties(2, 0, nullptr));
    EXPECT_TRUE(pin.EditProperties(2, 0, nullptr));
    // The answer of the editor item decides the result of the edit, while m_bPropValid below
    // decides whether the shape wants the selection notice at all.
    m_services.m_nPropAnswer = 0;
    EXPECT_FALSE(pin.EditProperties(2, 0, nullptr));
    m_services.m_bPropValid = FALSE;
    EXPECT_FALSE(marker.WantsSelectionNotice(2, nullptr));
    // Without services nothing is edited.
    ShapeServicesScope none(nullptr);
    EXPECT_FALSE(marker.EditProperties(2, 0, nullptr));
    EXPECT_FALSE(marker.WantsSelectionNotice(2, nullptr));
}

TEST_F(ShapeEditTest, APolylineEditRedrawsBothPlaces) {
    auto pShape = std::unique_ptr<CDrawObj>(MakeShapeForElement(Graphic(60), CShapeMakeContext{}));
    StandInSheetDocument doc;
    EXPECT_TRUE(pShape->EditProperties(2, 0, &doc));
    EXPECT_EQ(doc.m_invalidated.size(), 2u);
    m_services.m_bAccept = FALSE;
    EXPECT_FALSE(pShape->EditProperties(2, 0, &doc));
    // The list was not cleared, so a count still at 2 means the cancelled edit repainted nothing.
    EXPECT_EQ(doc.m_invalidated.size(), 2u);
}
