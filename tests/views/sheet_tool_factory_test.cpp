// The sheet view's tool makers on a real sheet in a frame: each placement command makes its tool
// from the palette's option object and none without one (no command falls through to the drawing
// tools); a placed object's missing drawing is made only when the object is placed; a paste of
// another design's elements becomes the element drop tool, data of another kind none; a pin
// selection of one block moves with the pin tool and highlights the block.
#include "dbcore/document/model_document.h"
#include "dbcore/drawings/drawing.h"
#include "dbcore/named_lists/named_list.h"
#include "dialogs/item_edit_dialog.h"
#include "dialogs/placement_ref.h"
#include "documents/drawing/doc_template_base.h"
#include "documents/drawing/palette_bar.h"
#include "documents/drawing/selection_properties.h"
#include "documents/sheet/sheet_records.h"
#include "elements/instances/instance_element.h"
#include "elements/instances/instance_pin.h"
#include "elements/wires/polyline_element.h"
#include "foundation/app_exception.h"
#include "foundation/error_report.h"
#include "foundation/message_log.h"
#include "graphics/objects/group.h"
#include "graphics/objects/rect.h"
#include "graphics/shapes/attr_record.h"
#include "graphics/shapes/block_record.h"
#include "graphics/shapes/block_shape.h"
#include "graphics/shapes/connector_shape.h"
#include "graphics/shapes/instance_pin_shape.h"
#include "graphics/shapes/label_shape.h"
#include "graphics/shapes/point_list_shape.h"
#include "graphics/shapes/shape_makers.h"
#include "platform/afx/documents/create_context.h"
#include "platform/afx/ole/data_transfer.h"
#include "platform/win/dialogs/message_box.h"
#include "platform/win/kernel/global_memory.h"
#include "resources/view_ids.h"
#include "tests/app/frame_fixture.h"
#include "tests/graphics/archive_bytes.h"
#include "tests/graphics/graphics_fixture.h"
#include "tests/views/command_state.h"
#include "tests/views/repaint_recorder.h"
#include "tests/views/sheet_view_fixture.h"
#include "views/tools/connection_tools.h"
#include "views/tools/design_move_tools.h"
#include "views/tools/design_tools.h"
#include "views/tools/drop_tools.h"
#include "views/tools/instance_tool.h"
#include "views/tools/pin_tool.h"
#include "views/tools/placement_tools.h"
#include "views/tools/selection_tools.h"
#include "views/tools/tool_base.h"
#include "views/tools/tool_context.h"
#include "views/view_tools.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace wd::test {
namespace {

constexpr WORD kFactoryPaletteBitmap = 26192;
constexpr UINT kPlacementCommands[] = {6211, 6212, 6215, 6216, 6232, 6205, 6206, 5177};

// A sheet template whose palette keeps an option for every placement command.
class PlacementPaletteTemplate : public CDocTemplateBase {
public:
    explicit PlacementPaletteTemplate(CWnd* pParent)
        : CDocTemplateBase(4003, RUNTIME_CLASS(CSheetDoc), nullptr, nullptr, FALSE), m_pParent(pParent) {}
    CWnd* CreatePaletteBar() override {
        auto* pBar = new CPaletteBar(this);
        const UINT ids[] = {kSelectToolCommand, 6207};
        if (!pBar->CreateBar(m_pParent, 100, 80, FALSE, FALSE) ||
            !pBar->SetButtons(kFactoryPaletteBitmap, ids, 2, 0)) {
            delete pBar;
            return nullptr;
        }
        for (UINT nID : kPlacementCommands)
            pBar->AddEntry(static_cast<int>(nID));
        return pBar;
    }
    CWnd* m_pParent;
};

class SheetToolFactory : public SheetViewTest {
protected:
    void SetUp() override {
        SheetViewTest::SetUp();
        RegisterTestBitmap(kFactoryPaletteBitmap, 32, 15, [](int, int) { return RGB(255, 255, 255); });
        m_shape.nDivisor = 50;
        OpenSheet(900, 700);
        m_template = std::make_unique<PlacementPaletteTemplate>(m_frame.get());
        m_doc->SetDocTemplate(m_template.get());
        m_template->SetExtraObject(m_doc.get());
        ASSERT_NE(Palette(), nullptr);
    }
    void TearDown() override {
        CloseSheet();
        m_template.reset();
        SheetViewTest::TearDown();
    }
    CPaletteBar* Palette() { return m_doc->GetPaletteBar(); }
    CModelDocument& Document() { return Design().Document(); }
    std::unique_ptr<CEditTool> Make(UINT nID) {
        return std::unique_ptr<CEditTool>(m_view->CreateToolForCommand(nID, CPoint(500, 500)));
    }
    // A drawing of the design that the reference commands can name.
    CDrawing* MakeDrawing(const char* lpszName, int nKind = WD_KIND_DRAWING33) {
        CStatus status;
        CString name(lpszName);
        auto* pDrawing = dynamic_cast<CDrawing*>(Document().CreateElement(status, nKind, name));
        if (pDrawing)
            pDrawing->SetBounds(status, 0, 0, 30, 20);
        return pDrawing;
    }

    // A block of the sheet at (x, y), 60 by 40, with its shape (the sheet's shapes are made
    // anew: shapes found before are gone).
    CPlacedShape* AddBlock(const char* lpszName, int x = 1500, int y = 1500) {
        CStatus status;
        CModelObject* pBlock = Page().AddKind12ElementAt(status, lpszName, {0, 0, 60, 40}, x, y, 0, 0, 48);
        if (!pBlock)
            return nullptr;
        m_doc->RefreshAll();
        return dynamic_cast<CPlacedShape*>(m_doc->FindElementShape(pBlock));
    }
    // A pin placed on the block's left edge at y, as the pin tool places it.
    CDrawObj* AddPin(CPlacedShape* pBlock, CBlockPinRecord& pinTemplate, int y) {
        const CPoint at(pBlock->m_rect.left - 5, y);
        CPinTool tool(kBlockPinCommand, at, &pinTemplate, pBlock);
        tool.Track(at);
        CDrawObj* pPin = tool.CreateResult(1);
        if (!pPin)
            return nullptr;
        // A pin added while its block is highlighted goes into the block.
        m_doc->SetHighlight(pBlock);
        m_doc->AddObject(pPin, FALSE, FALSE, FALSE);
        m_doc->SetHighlight(nullptr);
        return pPin;
    }

    // A new block with a pin of the name on its left edge at y 1520; the pin, or null.
    CDrawObj* BlockWithPin(const char* lpszBlock, const char* lpszPin, CPlacedShape*& rpBlock) {
        rpBlock = AddBlock(lpszBlock);
        if (rpBlock == nullptr)
            return nullptr;
        CBlockPinRecord pinTemplate(lpszPin, "1", 0, 0);
        return AddPin(rpBlock, pinTemplate, 1520);
    }

    // What a copy of a wire in another design puts on the clipboard, as the data a paste reads
    // (the data object is the caller's, the data stays here).
    COleDataObject* CopyOfAnotherDesignsWire() {
        wd_gen::CDesignShape shape;
        shape.nDivisor = 50;
        wd_gen::CGeneratedDesign source(shape);
        if (source.m_wires.empty() ||
            CacheSheetRecords(&m_copy, std::vector<CModelObject*>{source.m_wires.front()}).GetCode() != 0)
            return nullptr;
        auto* pData = new COleDataObject;
        pData->Attach(&m_copy);
        return pData;
    }

    std::unique_ptr<PlacementPaletteTemplate> m_template;
    COleDataSource m_copy;
};

TEST_F(SheetToolFactory, WithoutItsOptionAPlacementCommandMakesNoTool) {
    for (UINT nID : kPlacementCommands) {
        SCOPED_TRACE(nID);
        EXPECT_EQ(Make(nID), nullptr);
    }
    // An option of another kind is no option of the command.
    Palette()->SetTool(6212, new CFontToolOptions);
    EXPECT_EQ(Make(6212), nullptr);
}

TEST_F(SheetToolFactory, EachPlacementCommandMakesItsToolFromItsOption) {
    ASSERT_NE(MakeDrawing("SYM"), nullptr);
    CStatus status;
    auto* pPart = dynamic_cast<CDrawing*>(Document().FindTitledDrawing("PART10", status));
    auto* pList = dynamic_cast<CNamedList*>(Document().LoadNamedList("L", status));
    ASSERT_TRUE(pPart && pList);
    Palette()->SetTool(6212, new CNamedRecord("BLK", 2));
    Palette()->SetTool(6215, new CPlacementRef(nullptr, pPart, pList->GetItem(0, status)));
    for (UINT nID : {6232u, 6205u, 6206u, 5177u})
        Palette()->SetTool(static_cast<int>(nID), new CDrawingReference("SYM", "", nID == 6205 ? "N5" : ""));
    struct Case {
        UINT nID;
        const CRuntimeClass* pClass;
    } const cases[] = {
        {6212, RUNTIME_CLASS(CBlockTool)},
        {6215, RUNTIME_CLASS(CInstanceTool)},
        {6232, RUNTIME_CLASS(CSymbolPlacementTool)},
        {6205, RUNTIME_CLASS(CSymbolPlacementTool)},
        {6206, RUNTIME_CLASS(CSymbolPlacementTool)},
        {5177, RUNTIME_CLASS(CSymbolPlacementTool)},
        // No block is highlighted: the pin command places the symbol of 6232.
        {6211, RUNTIME_CLASS(CSymbolPlacementTool)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nID);
        std::unique_ptr<CEditTool> pTool = Make(c.nID);
        ASSERT_NE(pTool, nullptr);
        EXPECT_STREQ(pTool->GetRuntimeClass()->m_lpszClassName, c.pClass->m_lpszClassName);
        if (auto* pPlacement = dynamic_cast<CSymbolPlacementTool*>(pTool.get())) {
            EXPECT_EQ(pPlacement->m_pDrawing, Document().LoadDrawing("SYM", status));
            EXPECT_EQ(pPlacement->m_strName, CString(c.nID == 6205 ? "N5" : "SYM")) << "the third text first";
        }
    }
    // A reference to a drawing the design lacks makes no tool.
    Palette()->SetTool(6232, new CDrawingReference("NONE", ""));
    EXPECT_EQ(Make(6232), nullptr);
}

TEST_F(SheetToolFactory, ThePinCommandPlacesPinsOnTheHighlightedBlock) {
    CPlacedShape* pShape = AddBlock("BLKF");
    ASSERT_NE(pShape, nullptr);
    m_doc->SetHighlight(pShape);
    EXPECT_EQ(Make(6211), nullptr) << "no pin template";
    Palette()->SetTool(6211, new CBlockPinRecord("IN1", "1", 0, 0));
    std::unique_ptr<CEditTool> pTool = Make(6211);
    auto* pPin = dynamic_cast<CPinTool*>(pTool.get());
    ASSERT_NE(pPin, nullptr);
    EXPECT_EQ(pPin->m_pOwner, static_cast<CBoxGroupShape*>(pShape));
    m_doc->SetHighlight(nullptr);
}

// The picture command places the BMP file its option names. Without an option there is no tool;
// a file that does not load gives none either, puts the palette back on the pointer and says why.
TEST_F(SheetToolFactory, ThePictureCommandPlacesTheFileItsOptionNames) {
    if (Palette()->FindTool(ID_TOOL_BITMAP) == nullptr)
        Palette()->AddEntry(ID_TOOL_BITMAP);
    EXPECT_EQ(Make(ID_TOOL_BITMAP), nullptr) << "no option";
    size_t nRowsAt = 0;
    const std::vector<BYTE> bmp = BmpSkeleton(1, 1, 24, 40, false, 0, &nRowsAt);
    const std::string picture = TempPath("picture.bmp");
    std::ofstream(picture, std::ios::binary)
        .write(reinterpret_cast<const char*>(bmp.data()), static_cast<std::streamsize>(bmp.size()));
    auto* pOption = new CFontToolOptions;
    pOption->m_strText = picture.c_str();
    ASSERT_TRUE(Palette()->SetTool(ID_TOOL_BITMAP, pOption));
    EXPECT_NE(dynamic_cast<CDesignBitmapTool*>(Make(ID_TOOL_BITMAP).get()), nullptr);

    pOption->m_strText = TempPath("missing.bmp").c_str();
    Palette()->PressCommand(6207, m_doc.get());
    ASSERT_EQ(Palette()->GetCurrentCommand(), 6207);
    const BOOL bBoxesOn = g_messageBoxesOn;
    g_messageBoxesOn = TRUE;
    WdResetMessageBoxScript();
    WdScriptMessageBoxAnswers({IDOK});
    EXPECT_EQ(Make(ID_TOOL_BITMAP), nullptr) << "a file that does not load";
    g_messageBoxesOn = bBoxesOn;
    EXPECT_EQ(WdShownMessageBoxes().size(), 1u);
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
    WdResetMessageBoxScript();
    EXPECT_EQ(Palette()->GetCurrentCommand(), static_cast<int>(ID_TOOL_POINTER));
    Palette()->ClearToolFor(ID_TOOL_BITMAP);
}

// Making the tool of a placed object whose drawing is missing leaves the design as it was; the
// drawing is made when the object is placed.
TEST_F(SheetToolFactory, APlacedObjectsMissingDrawingIsMadeOnlyWhenPlaced) {
    Palette()->SetTool(6216, new CTextToolOptions("OBJ1"));
    CStatus status;
    {
        std::unique_ptr<CEditTool> pTool = Make(6216);
        ASSERT_NE(pTool, nullptr);
        EXPECT_EQ(static_cast<CSymbolPlacementTool*>(pTool.get())->m_pDrawing, nullptr);
    }
    EXPECT_EQ(Document().LoadDrawing("OBJ1", status), nullptr) << "a tool given up makes nothing";
    const int nBefore = Page().GetList(CDrawingPage::kKind78List).GetSize();
    std::unique_ptr<CEditTool> pTool = Make(6216);
    ASSERT_NE(pTool, nullptr);
    pTool->Track(CPoint(560, 540));
    EXPECT_EQ(pTool->CreateResult(1), nullptr);
    auto* pDrawing = dynamic_cast<CDrawing*>(Document().LoadDrawing("OBJ1", status));
    ASSERT_NE(pDrawing, nullptr);
    EXPECT_EQ(pDrawing->GetKind(status), WD_KIND_DRAWING76);
    EXPECT_EQ(Page().GetList(CDrawingPage::kKind78List).GetSize(), nBefore + 1);
    // The next tool finds the drawing.
    std::unique_ptr<CEditTool> pNext = Make(6216);
    ASSERT_NE(pNext, nullptr);
    EXPECT_EQ(static_cast<CSymbolPlacementTool*>(pNext.get())->m_pDrawing, pDrawing);
}

TEST_F(SheetToolFactory, APasteOfElementsMakesTheDropToolAndOtherDataNone) {
    COleDataObject* pData = CopyOfAnotherDesignsWire();
    ASSERT_NE(pData, nullptr);
    std::unique_ptr<CEditTool> pTool(m_view->CreateDropTool(pData, CPoint(300, 300)));
    auto* pDrop = dynamic_cast<CDropTool3*>(pTool.get());
    ASSERT_NE(pDrop, nullptr);
    EXPECT_EQ(pDrop->GetElementCount(), 1);

    COleDataSource other;
    HGLOBAL hText = GlobalAlloc(GMEM_MOVEABLE, 4);
    std::memcpy(GlobalLock(hText), "abc", 4);
    GlobalUnlock(hText);
    other.CacheGlobalData(CF_TEXT, hText);
    auto* pOther = new COleDataObject;
    pOther->Attach(&other);
    EXPECT_EQ(m_view->CreateDropTool(pOther, CPoint(300, 300)), nullptr);
}

// A paste whose shapes cannot be made (their maker raises the application's error, or any other
// failure) makes no tool, and the error is shown in a box.
TEST_F(SheetToolFactory, APasteWhoseShapesCannotBeMadeMakesNoToolAndShowsTheError) {
    struct Case {
        const char* failure;
        ShapeMakerFn maker;
    };
    const Case cases[] = {
        {"an application error",
         [](CModelObject*, const CShapeMakeContext&) -> CDrawObj* {
             ThrowAppErrorText("The wire cannot be shown.");
             return nullptr;
         }},
        {"another failure",
         [](CModelObject*, const CShapeMakeContext&) -> CDrawObj* { throw std::runtime_error("no wire"); }},
    };
    for (const Case& c : cases) {
        COleDataObject* pData = CopyOfAnotherDesignsWire();
        ASSERT_NE(pData, nullptr);
        struct CFailingWireShapes {
            explicit CFailingWireShapes(ShapeMakerFn maker)
                : saved(CShapeMakerTable::Set(WD_KIND_WIRE, maker)) {}
            ~CFailingWireShapes() { CShapeMakerTable::Set(WD_KIND_WIRE, saved); }
            ShapeMakerFn saved;
        };
        const BOOL bBoxesOn = g_messageBoxesOn;
        g_messageBoxesOn = TRUE;
        WdResetMessageBoxScript();
        WdScriptMessageBoxAnswers({IDOK});
        {
            CFailingWireShapes failing(c.maker);
            EXPECT_EQ(m_view->CreateDropTool(pData, CPoint(300, 300)), nullptr) << c.failure;
        }
        g_messageBoxesOn = bBoxesOn;
        EXPECT_EQ(WdShownMessageBoxes().size(), 1u) << c.failure;
        EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "") << c.failure;
        WdResetMessageBoxScript();
    }
}

// Copy in one design, paste in the other through the view: the drop tool follows the mouse and the
// click places the copy at the drop offset in one command that Undo takes back.
TEST_F(SheetToolFactory, APasteThroughTheViewPlacesTheCopyWhereTheMouseReleases) {
    const int nWires = Page().GetList(CDrawingPage::kPolylines).GetSize();
    COleDataObject* pData = CopyOfAnotherDesignsWire();
    ASSERT_NE(pData, nullptr);
    // The paste starts at the pointer: on a grid point, wherever the tests before left it.
    Display().MoveMouse(Screen(ClientOf(CPoint(1000, 1000))));
    Pump();
    m_view->PasteData(pData);
    auto* pDrop = dynamic_cast<CDropTool3*>(m_doc->GetActiveTool());
    ASSERT_NE(pDrop, nullptr) << "the sheet takes the elements of sheets";
    const CRect preview = pDrop->GetPreview()->m_rect;
    const CPoint anchor = pDrop->m_ptAnchor;
    const CPoint at = anchor + CPoint(40, 30);
    const POINT screen = Screen(ClientOf(at));
    Display().MoveMouse(screen);
    Pump();
    Display().PressButton(screen, display::MouseButton::Left);
    Display().ReleaseButton(screen, display::MouseButton::Left);
    Pump();
    EXPECT_EQ(m_doc->GetActiveTool(), nullptr);
    ASSERT_EQ(Page().GetList(CDrawingPage::kPolylines).GetSize(), nWires + 1);
    const std::vector<CDrawObj*> selected = m_doc->GetSelection();
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0]->m_rect.left, preview.left + 40) << "moved by the drop offset";
    EXPECT_EQ(selected[0]->m_rect.top, preview.top + 30);
    ASSERT_TRUE(m_doc->UndoLast());
    EXPECT_EQ(Page().GetList(CDrawingPage::kPolylines).GetSize(), nWires);
}

// The Paste command reads the clipboard: a copied wire starts the drop tool in place of the
// selection and its properties window; an empty clipboard starts nothing and leaves the sheet as
// it was.
TEST_F(SheetToolFactory, ThePasteCommandTakesTheClipboardsCopyAndAnEmptyClipboardChangesNothing) {
    const int nWires = Page().GetList(CDrawingPage::kPolylines).GetSize();
    m_doc->SetModifiedFlag(FALSE);
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    ::CloseClipboard();
    m_view->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    EXPECT_EQ(m_doc->GetActiveTool(), nullptr);
    EXPECT_EQ(Page().GetList(CDrawingPage::kPolylines).GetSize(), nWires);
    EXPECT_FALSE(m_doc->IsModified());

    wd_gen::CDesignShape shape;
    shape.nDivisor = 50;
    wd_gen::CGeneratedDesign source(shape);
    ASSERT_FALSE(source.m_wires.empty());
    auto* pCopy = new COleDataSource;
    ASSERT_EQ(CacheSheetRecords(pCopy, std::vector<CModelObject*>{source.m_wires.front()}).GetCode(), 0);
    pCopy->SetClipboard(); // the clipboard takes the source
    const HWND hEditor = OpenFirstPartsProperties();
    ASSERT_NE(hEditor, nullptr);
    m_view->SendMessage(WM_COMMAND, ID_EDIT_PASTE);
    EXPECT_NE(dynamic_cast<CDropTool3*>(m_doc->GetActiveTool()), nullptr);
    EXPECT_EQ(m_doc->GetSelectionCount(), 0);
    EXPECT_FALSE(::IsWindow(hEditor)) << "the selection's properties window goes with it";
    m_doc->DropActiveTool();
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    ::CloseClipboard();
}

TEST_F(SheetToolFactory, PinsOfOneBlockMoveWithThePinToolAndHighlightTheirBlock) {
    CStatus status;
    CModelObject* pFirstBlock =
        Page().AddKind12ElementAt(status, "BLKM", {0, 0, 60, 40}, 1500, 1500, 0, 0, 48);
    ASSERT_NE(pFirstBlock, nullptr);
    CPlacedShape* pOther = AddBlock("BLKN", 2500);
    auto* pShape = dynamic_cast<CPlacedShape*>(m_doc->FindElementShape(pFirstBlock));
    ASSERT_TRUE(pShape && pOther);
    CBlockPinRecord pinTemplate("P1", "1", 0, 0);
    CDrawObj* pPin = AddPin(pShape, pinTemplate, 1520);
    CDrawObj* pOtherPin = AddPin(pOther, pinTemplate, 1520);
    ASSERT_TRUE(pPin && pOtherPin);
    m_doc->DeselectAll(FALSE, FALSE, TRUE);
    m_doc->Select(pPin, 2, FALSE, FALSE, TRUE);
    std::unique_ptr<CEditTool> pTool(m_view->CreateMoveTool(CPoint(1495, 1520), CPoint(1495, 1520), 2));
    auto* pMove = dynamic_cast<CPinMoveTool*>(pTool.get());
    ASSERT_NE(pMove, nullptr);
    EXPECT_EQ(pMove->m_pOwner, static_cast<CBoxGroupShape*>(pShape));
    EXPECT_EQ(m_doc->GetHighlight(), pShape);
    m_doc->SetHighlight(nullptr);
    // With a pin of another block selected too, the pins move as a plain selection.
    m_doc->Select(pOtherPin, 2, FALSE, FALSE, TRUE);
    ASSERT_EQ(m_doc->GetSelectionCount(), 2);
    std::unique_ptr<CEditTool> pPlain(m_view->CreateMoveTool(CPoint(1495, 1520), CPoint(1495, 1520), 2));
    EXPECT_EQ(dynamic_cast<CPinMoveTool*>(pPlain.get()), nullptr);
    EXPECT_EQ(m_doc->GetHighlight(), nullptr);
}

// The commands the sheet view leaves to the drawing tools reach them; the connector's far end
// follows the palette's angle; a wire's handle is dragged by the connection handle tool.
TEST_F(SheetToolFactory, OtherCommandsConnectorsAndWireHandles) {
    std::unique_ptr<CEditTool> pStamp = Make(6217);
    ASSERT_NE(pStamp, nullptr) << "the sheet view base's figure tool";
    EXPECT_EQ(dynamic_cast<CStampTool*>(pStamp.get()), nullptr);
    int& rAngle = ToolPlacementAngle(m_view);
    for (int nAngle : {0, 90, 180, 270}) {
        rAngle = nAngle;
        std::unique_ptr<CEditTool> pTool = Make(6209);
        auto* pConnector = dynamic_cast<CConnectorTool*>(pTool.get());
        ASSERT_NE(pConnector, nullptr);
        const CRect r = pConnector->m_pPreview->m_rect;
        SCOPED_TRACE(nAngle);
        EXPECT_EQ(std::min(r.left, r.right), 490);
        EXPECT_EQ(nAngle % 180 == 90 ? std::min(r.top, r.bottom) : std::max(r.top, r.bottom),
                  nAngle % 180 == 90 ? 490 : 510);
    }
    rAngle = 0;
    ASSERT_FALSE(Design().m_wires.empty());
    CDrawObj* pWire = m_doc->FindElementShape(Design().m_wires.front());
    ASSERT_NE(pWire, nullptr);
    std::unique_ptr<CEditTool> pHandle(m_view->CreateHandleTool(pWire, 9999, nullptr));
    ASSERT_NE(dynamic_cast<CConnectionHandleTool*>(pHandle.get()), nullptr);
    // The press's mode as the sheet's handle factory gives it: with Shift up, 2 unless the tool
    // constrains by default (the first move sets it again from Shift).
    EXPECT_EQ(pHandle->m_nMode,
              pHandle->ConstrainedByDefault() ? kToolModeHandle : kToolModeHandleConstrained);
    // Alt or Ctrl on the handle drags the selection instead, in handle mode.
    for (const unsigned vk : {VK_MENU, VK_CONTROL}) {
        SCOPED_TRACE(vk);
        Display().Key(vk, true);
        Pump();
        std::unique_ptr<CEditTool> pHeld(m_view->CreateHandleTool(pWire, 9999, nullptr));
        Display().Key(vk, false);
        Pump();
        ASSERT_NE(dynamic_cast<CEditToolH*>(pHeld.get()), nullptr);
        EXPECT_EQ(pHeld->m_nMode, kToolModeHandle);
    }
}

// A press on a corner handle of the one selected block drags that corner: the block is resized
// about the opposite corner, not moved.
TEST_F(SheetToolFactory, DraggingACornerOfTheSelectedBlockResizesIt) {
    CPlacedShape* pBlock = AddBlock("B1", 300, 300); // inside the window
    ASSERT_NE(pBlock, nullptr);
    m_doc->Select(pBlock, 2, TRUE, TRUE, FALSE);
    CPoint corner;
    ASSERT_TRUE(pBlock->GetHandlePoint(kHandleBottomRight, &corner));
    DragBetween(corner, corner + CPoint(40, 20));
    EXPECT_EQ(pBlock->m_rect, CRect(300, 300, 400, 360));
}

// A stamp turned by its tool is kept turned as the palette's stamp, so that the next stamp places
// the figure as it was last shown.
TEST_F(SheetToolFactory, AStampTurnedByItsToolStaysTurnedInThePalette) {
    if (Palette()->FindTool(kStampCommand) == nullptr)
        Palette()->AddEntry(kStampCommand); // the sheet's palette places figures of its own
    ASSERT_TRUE(Palette()->SetTool(kStampCommand, new CObjectToolOptions(new CDrawRectObj(
                                                      CPoint(0, 0), CPoint(20, 10), 40, 0, 0, BS_NULL, 0))));
    const auto stamp = [this] {
        return dynamic_cast<CObjectToolOptions*>(Palette()->FindTool(kStampCommand));
    };
    {
        CStampTool tool(kStampCommand, CPoint(100, 100), *stamp(), m_view);
        tool.Rotate();
        tool.Mirror(TRUE, TRUE);
        CRect normal = tool.m_pPreview->m_rect;
        normal.NormalizeRect();
        EXPECT_EQ(tool.m_pPreview->m_rect, normal) << "mirrored, its rectangle stays normal";
    }
    ASSERT_NE(stamp(), nullptr);
    ASSERT_NE(stamp()->m_pObject, nullptr);
    EXPECT_EQ(stamp()->m_pObject->m_rect.Size(), CSize(10, 20));
    CStampTool next(kStampCommand, CPoint(100, 100), *stamp(), m_view);
    next.Track(CPoint(130, 150));
    std::unique_ptr<CDrawObj> pPlaced(next.CreateResult(0));
    ASSERT_NE(pPlaced, nullptr);
    EXPECT_EQ(pPlaced->m_rect.Size(), CSize(10, 20));
    Palette()->ClearToolFor(kStampCommand);
}

// The connector's free and constrained commands are offered while a connector is being placed,
// and not for another tool.
TEST_F(SheetToolFactory, TheConnectorCommandsFollowTheActiveTool) {
    auto enabled = [this] { return StateOf(m_view, ID_SHEET_CONNECTOR_FREE).bEnabled; };
    m_doc->DeselectAll(TRUE, TRUE, FALSE);
    EXPECT_FALSE(enabled());
    ASSERT_FALSE(Design().m_wires.empty());
    CDrawObj* pWire = m_doc->FindElementShape(Design().m_wires.front());
    ASSERT_NE(pWire, nullptr);
    m_doc->Select(pWire, 2, FALSE, FALSE, TRUE);
    EXPECT_FALSE(enabled()) << "a wire selected alone";
    m_doc->DeselectAll(FALSE, FALSE, TRUE);
    m_doc->SetActiveTool(Make(6209).release());
    EXPECT_TRUE(enabled()) << "the connector";
    auto* pConnector = dynamic_cast<CConnectorTool*>(m_doc->GetActiveTool());
    ASSERT_NE(pConnector, nullptr);
    m_view->SendMessage(WM_COMMAND, ID_SHEET_CONNECTOR_CONSTRAINED, 0);
    EXPECT_EQ(pConnector->m_pPreview->m_nWidth, 0) << "constrained: drawn thin";
    m_view->SendMessage(WM_COMMAND, ID_SHEET_CONNECTOR_FREE, 0);
    EXPECT_EQ(pConnector->m_pPreview->m_nWidth, 2);
    m_doc->DropActiveTool();
    m_doc->SetActiveTool(Make(6217).release());
    EXPECT_FALSE(enabled()) << "a figure tool";
    m_doc->DropActiveTool();
}

// A block pin moved to another edge takes the label of its shown property along to its new side,
// and the place the label left is repainted with the new one.
TEST_F(SheetToolFactory, APinMovedToAnotherEdgeTakesItsLabelAlongAndRepaintsWhereItWas) {
    CPlacedShape* pBlock = AddBlock("BLKL");
    ASSERT_NE(pBlock, nullptr);
    CBlockPinRecord pinTemplate("L1", "1", 0, 0);
    auto* pPinShape = dynamic_cast<CGroupShapeEx*>(AddPin(pBlock, pinTemplate, 1520));
    ASSERT_NE(pPinShape, nullptr);
    auto* pModelPin = dynamic_cast<CInstancePin*>(pPinShape->GetPin());
    ASSERT_NE(pModelPin, nullptr);
    CStatus status;
    const LOGFONT font{};
    ASSERT_NE(pModelPin->AddAttribute(status, "Signal name", 0, 0, font, 0, 0), nullptr);
    m_doc->RefreshAll();
    pBlock = dynamic_cast<CPlacedShape*>(m_doc->GetTypeList(kTypeBlockShape).GetTail());
    ASSERT_NE(pBlock, nullptr);
    std::vector<CLabelShape*> labels;
    ASSERT_EQ(pBlock->CollectLabelsOf(pModelPin, labels), 1);
    CLabelShape* pLabel = labels[0];
    CObjectGroupShape* pPin = pBlock->FindPinShape(pModelPin);
    ASSERT_NE(pPin, nullptr);
    const CRect oldLabel = pLabel->m_rect;
    m_doc->DeselectAll(FALSE, FALSE, TRUE);
    m_doc->Select(pPin, 2, FALSE, FALSE, TRUE);
    const CPoint at = pPin->m_rect.CenterPoint();
    std::unique_ptr<CEditTool> pTool(m_view->CreateMoveTool(at, at, 2));
    auto* pMove = dynamic_cast<CPinMoveTool*>(pTool.get());
    ASSERT_NE(pMove, nullptr);
    m_doc->SetHighlight(nullptr);
    RepaintRecorder recorder;
    m_doc->AddView(&recorder);
    pMove->m_bTracking = TRUE;
    pMove->Track(CPoint(1590, 1520));
    EXPECT_TRUE(pMove->CreateResult(m_doc.get()));
    m_doc->RemoveView(&recorder);
    const CRect pin = pPin->GetGraphicsRect();
    ASSERT_EQ(pin.right, pBlock->GetBody().right) << "on the right edge";
    EXPECT_EQ(pLabel->m_rect.left, pin.right + 2) << "beside the pin";
    EXPECT_TRUE(recorder.Covers(oldLabel)) << "where the label was";
    EXPECT_TRUE(recorder.Covers(pLabel->m_rect)) << "where it is";
}

// A selected group of a block's pins is dragged as those pins, along the block's edges; selected
// with another shape, the group is a shape of a plain selection.
TEST_F(SheetToolFactory, ASelectedGroupOfABlocksPinsIsDraggedAsThosePins) {
    CPlacedShape* pBlock = nullptr;
    CDrawObj* pPin = BlockWithPin("BLKG", "G1", pBlock);
    ASSERT_NE(pPin, nullptr);
    CDrawGroup group;
    group.AddChild(pPin);
    group.RecalcRect();
    m_doc->DeselectAll(FALSE, FALSE, TRUE);
    m_doc->Select(&group, 2, FALSE, FALSE, TRUE);
    const CPoint at = pPin->m_rect.CenterPoint();
    std::unique_ptr<CEditTool> pTool(m_view->CreateMoveTool(at, at, 2));
    EXPECT_NE(dynamic_cast<CPinMoveTool*>(pTool.get()), nullptr);
    pTool.reset();
    m_doc->SetHighlight(nullptr);
    m_doc->Select(pBlock, 2, FALSE, FALSE, TRUE); // after the group
    pTool.reset(m_view->CreateMoveTool(at, at, 2));
    EXPECT_EQ(dynamic_cast<CPinMoveTool*>(pTool.get()), nullptr);
    EXPECT_EQ(m_doc->GetHighlight(), nullptr);
    pTool.reset();
    m_doc->DeselectAll(FALSE, FALSE, TRUE);
    group.DetachChild(pPin);
}

// The pin move steps the pins by the places from the reference pin to the point: a pin moved from
// the block's left edge to its top edge lands there; the preview is drawn again only when the
// point changes side.
TEST_F(SheetToolFactory, APinMovedAroundItsBlockLandsOnTheEdgeOfThePoint) {
    CPlacedShape* pBlock = nullptr;
    CDrawObj* pPin = BlockWithPin("BLKR", "R1", pBlock);
    ASSERT_NE(pPin, nullptr);
    const CRect before = pPin->m_rect;
    m_doc->DeselectAll(FALSE, FALSE, TRUE);
    m_doc->Select(pPin, 2, FALSE, FALSE, TRUE);
    std::unique_ptr<CEditTool> pTool(m_view->CreateMoveTool(CPoint(1495, 1520), CPoint(1495, 1520), 2));
    auto* pMove = dynamic_cast<CPinMoveTool*>(pTool.get());
    ASSERT_NE(pMove, nullptr);
    m_doc->SetHighlight(nullptr);
    pMove->m_bTracking = TRUE;
    const CPoint top(1530, 1490);
    pMove->Track(top);
    EXPECT_FALSE(pMove->NeedsRedraw(top.x, top.y));
    EXPECT_TRUE(pMove->NeedsRedraw(1495, 1520)) << "another side";
    EXPECT_TRUE(pMove->NeedsRedraw(top.x + 10, top.y)) << "another point of the same side";
    EXPECT_TRUE(pMove->CreateResult(m_doc.get()));
    EXPECT_NE(pPin->m_rect, before);
    EXPECT_LE(pPin->m_rect.top, 1500) << "on the top edge";
    EXPECT_GE(pPin->m_rect.bottom, 1490);
}

std::vector<std::string> g_logged;

void CollectLogged(const CString& text) {
    g_logged.emplace_back(static_cast<LPCSTR>(text));
}

// A status that a tool passes over is not lost: the message log keeps it.
TEST_F(SheetToolFactory, AStatusAToolPassesOverGoesToTheMessageLog) {
    ASSERT_NE(MakeDrawing("SYM2"), nullptr);
    LogSinkProc pOld = SetLogSink(&CollectLogged);
    g_logged.clear();
    {
        // A symbol without a name is refused by the scratch page; the tool shows nothing.
        CSymbolPlacementTool tool(kSymbolCommand, CPoint(500, 500), nullptr, &Page(), "", m_view);
        EXPECT_EQ(tool.m_pPreview, nullptr);
        EXPECT_EQ(tool.CreateResult(1), nullptr);
    }
    SetLogSink(pOld);
    ASSERT_EQ(g_logged.size(), 1u);
    EXPECT_NE(g_logged[0].find("Symbol preview"), std::string::npos) << g_logged[0];
}

// The sheet palette's design commands make sheet tools; the symbol editor's (stamp to pin row)
// and the unused number between label and instance do not.
TEST(SheetToolCommands, OnlyTheSheetPalettesDesignCommandsAreSheetTools) {
    const struct {
        UINT nID;
        bool bSheet;
    } cases[] = {{ID_TOOL_NET_SYMBOL, true},
                 {ID_TOOL_SYMBOL_5 - 1, false},
                 {ID_TOOL_SYMBOL_5, true},
                 {ID_TOOL_LABEL, true},
                 {6214, false},
                 {ID_TOOL_INSTANCE, true},
                 {ID_TOOL_NOTE_SYMBOL, true},
                 {ID_TOOL_STAMP, false},
                 {ID_TOOL_SYMBOL_PIN, false},
                 {ID_TOOL_PIN_ROW, false},
                 {ID_TOOL_PIN_MARK, true},
                 {ID_TOOL_SYMBOL, true},
                 {ID_TOOL_SYMBOL + 1, false}};
    for (const auto& c : cases)
        EXPECT_EQ(view_tools::IsSheetToolCommand(c.nID) != FALSE, c.bSheet) << c.nID;
}

// A palette command checks the tool that is chosen and only that one; the pointer stays offered.
TEST_F(SheetToolFactory, ThePaletteCommandsCheckTheChosenTool) {
    m_view->SendMessage(WM_COMMAND, ID_TOOL_WIRE, 0);
    ASSERT_EQ(Palette()->GetCurrentCommand(), static_cast<int>(ID_TOOL_WIRE));
    const CommandState wire = StateOf(m_view, ID_TOOL_WIRE);
    EXPECT_TRUE(wire.bEnabled);
    EXPECT_TRUE(wire.bChecked);
    const CommandState pointer = StateOf(m_view, ID_TOOL_POINTER);
    EXPECT_TRUE(pointer.bEnabled);
    EXPECT_FALSE(pointer.bChecked);
}

// The sheet's palette shortcuts choose their tool; those of the parts placed at an angle (pin,
// connector, symbols) start again upright and unmirrored, the others keep the angle chosen before.
TEST_F(SheetToolFactory, APaletteShortcutChoosesItsToolAndResetsTheAngleOfPlacedParts) {
    struct Case {
        UINT nIndex;
        UINT nCommand;
        int nAngleAfter;
    };
    int& rAngle = ToolPlacementAngle(m_view);
    BOOL& rMirror = ToolPlacementMirror(m_view);
    for (const Case& c :
         {Case{0, ID_TOOL_PIN, 0}, Case{1, ID_TOOL_BLOCK, 90}, Case{2, ID_TOOL_NET_SYMBOL, 90},
          Case{3, ID_TOOL_LABEL, 90}, Case{4, ID_TOOL_WIRE, 90}, Case{5, ID_TOOL_BUS, 90},
          Case{6, ID_TOOL_CONNECTOR, 0}, Case{7, ID_TOOL_MARKER, 90}, Case{8, ID_TOOL_SYMBOL_6, 0},
          Case{9, ID_TOOL_SYMBOL_5, 0}, Case{10, ID_TOOL_SYMBOL, 0}, Case{11, ID_TOOL_NOTE_SYMBOL, 90},
          Case{12, ID_TOOL_PIN_MARK, 90}}) {
        SCOPED_TRACE(c.nIndex);
        rAngle = 90;
        rMirror = TRUE;
        m_view->SendMessage(WM_COMMAND, ID_SHEET_PALETTE_FIRST + c.nIndex, 0);
        EXPECT_EQ(Palette()->GetCurrentCommand(), static_cast<int>(c.nCommand));
        EXPECT_EQ(rAngle, c.nAngleAfter);
        EXPECT_EQ(rMirror, c.nAngleAfter != 0);
        EXPECT_TRUE(StateOf(m_view, ID_SHEET_PALETTE_FIRST + c.nIndex).bChecked);
    }
    rAngle = 0;
    rMirror = FALSE;
}

// A sheet template whose palette has buttons for two tools (the pin and the block tools unless
// told).
class TwoToolPaletteTemplate : public CDocTemplateBase {
public:
    explicit TwoToolPaletteTemplate(CWnd* pParent, UINT nFirst = ID_TOOL_PIN, UINT nSecond = ID_TOOL_BLOCK)
        : CDocTemplateBase(4003, RUNTIME_CLASS(CSheetDoc), nullptr, nullptr, FALSE),
          m_pParent(pParent), m_ids{nFirst, nSecond} {}
    CWnd* CreatePaletteBar() override {
        auto pBar = std::make_unique<CPaletteBar>(this);
        if (!pBar->CreateBar(m_pParent, 100, 80, FALSE, FALSE) ||
            !pBar->SetButtons(kFactoryPaletteBitmap, m_ids, 2, 0))
            return nullptr;
        return pBar.release();
    }
    CWnd* m_pParent;
    UINT m_ids[2];
};

// The palette's tools chosen by their own commands do the same: the pin starts upright, the block
// keeps the angle.
TEST_F(SheetToolFactory, APaletteToolResetsTheAngleOfPlacedPartsOnly) {
    TwoToolPaletteTemplate palette(m_frame.get());
    m_doc->SetDocTemplate(&palette);
    palette.SetExtraObject(m_doc.get());
    ASSERT_NE(Palette(), nullptr);
    struct Case {
        UINT nCommand;
        int nAngleAfter;
    };
    int& rAngle = ToolPlacementAngle(m_view);
    for (const Case& c : {Case{ID_TOOL_PIN, 0}, Case{ID_TOOL_BLOCK, 90}}) {
        SCOPED_TRACE(c.nCommand);
        rAngle = 90;
        m_view->SendMessage(WM_COMMAND, c.nCommand, 0);
        EXPECT_EQ(Palette()->GetCurrentCommand(), static_cast<int>(c.nCommand));
        EXPECT_EQ(rAngle, c.nAngleAfter);
    }
    rAngle = 0;
    m_doc->DropActiveTool();
    m_doc->SetDocTemplate(m_template.get());
}

// A press with a palette tool chosen drops the selection, and the document says so: the
// properties window of the selection closes.
TEST_F(SheetToolFactory, APressWithAPaletteToolDropsTheSelectionAndItsPropertiesWindow) {
    TwoToolPaletteTemplate palette(m_frame.get());
    m_doc->SetDocTemplate(&palette);
    palette.SetExtraObject(m_doc.get());
    ASSERT_NE(Palette(), nullptr);
    m_view->SendMessage(WM_COMMAND, ID_TOOL_BLOCK, 0);
    const HWND hEditor = OpenFirstPartsProperties();
    ASSERT_NE(hEditor, nullptr);
    const CPoint press = ClientOf(CPoint(200, 200));
    m_view->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(press.x, press.y));
    EXPECT_EQ(m_doc->GetSelectionCount(), 0);
    EXPECT_FALSE(::IsWindow(hEditor));
    m_view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(press.x, press.y));
    m_doc->DropActiveTool();
    m_doc->SetDocTemplate(m_template.get());
}

// The properties window is offered while the selection holds something with properties.
TEST_F(SheetToolFactory, ThePropertiesWindowIsOfferedForASelectedPartOnly) {
    m_doc->DeselectAll(FALSE, FALSE, TRUE);
    EXPECT_FALSE(StateOf(m_view, ID_SHEET_PROPERTIES_WINDOW).bEnabled);
    CDrawObj* pPart = m_doc->FindElementShape(Design().m_parts.front());
    ASSERT_NE(pPart, nullptr);
    m_doc->Select(pPart, kHitFigure, FALSE, FALSE, TRUE);
    EXPECT_TRUE(StateOf(m_view, ID_SHEET_PROPERTIES_WINDOW).bEnabled);
    m_doc->DeselectAll(FALSE, FALSE, TRUE);
}

// A bus's handle moves its vertex as a wire's does; a part's handle is no connection's.
TEST_F(SheetViewTest, ABusTakesTheConnectionHandleToolAndAPartDoesNot) {
    m_shape.bExtras = true;
    OpenSheet();
    CObList& buses = m_doc->GetTypeList(kTypeRangePointListShape);
    ASSERT_FALSE(buses.IsEmpty());
    std::unique_ptr<CEditTool> pBus(
        m_view->CreateHandleTool(static_cast<CDrawObj*>(buses.GetHead()), 9999, nullptr));
    EXPECT_NE(dynamic_cast<CConnectionHandleTool*>(pBus.get()), nullptr);
    CDrawObj* pPart = m_doc->FindElementShape(Design().m_parts.front());
    ASSERT_NE(pPart, nullptr);
    std::unique_ptr<CEditTool> pPartTool(m_view->CreateHandleTool(pPart, 1, nullptr));
    EXPECT_EQ(dynamic_cast<CConnectionHandleTool*>(pPartTool.get()), nullptr);
}

// Dragged whole, a wire's feedback carries its label along; a vertex drag leaves the label.
TEST_F(SheetToolFactory, AWholeWiresDragShowsItsLabelMovingAndAVertexDragDoesNot) {
    ASSERT_FALSE(Design().m_wires.empty());
    CPolylineElement* pWire = Design().m_wires.front();
    CStatus status;
    const POINT first = pWire->GetPoint(0);
    ASSERT_NE(pWire->AddLabel(status, "LBL", first.x + 5, first.y - 40, nullptr, 0, 48), nullptr);
    m_doc->RefreshAll();
    auto* pLink = dynamic_cast<CPointListShape*>(m_doc->FindElementShape(pWire));
    ASSERT_NE(pLink, nullptr);
    ASSERT_GT(pLink->GetDecorationCount(), 0);
    CRect label = pLink->GetDecoration(0)->m_rect;
    label.NormalizeRect();
    const CPoint offset(0, 200);
    label.OffsetRect(offset);
    for (const int nSelect : {9999, 1}) {
        SCOPED_TRACE(nSelect);
        pLink->m_nSelect = nSelect;
        CConnectionHandleTool tool(pLink, nSelect, CPoint(first));
        tool.m_bTracking = TRUE;
        tool.Track(CPoint(first) + offset);
        MemoryCanvas canvas(label.right + 20, label.bottom + 20);
        tool.DrawFeedback(&canvas.m_dc, m_app->GetGdiCache(), 100, nullptr);
        int nDrawn = 0;
        for (int y = label.top; y < label.bottom; ++y)
            for (int x = label.left; x < label.right; ++x)
                nDrawn += canvas.m_dc.GetPixel(x, y) != RGB(255, 255, 255);
        EXPECT_EQ(nDrawn > 0, nSelect == 9999) << "the label where the drag takes it";
    }
    pLink->m_nSelect = 0;
}

// A corner dragged with the constraint shows the wire kept square, as the drop will leave it; a
// free drag shows the slanted legs.
TEST_F(SheetToolFactory, AConstrainedCornerDragShowsTheWireKeptSquare) {
    CPointListShape link;
    link.AddPoint(CPoint(0, 0));
    link.AddPoint(CPoint(100, 0));
    link.AddPoint(CPoint(100, 100));
    const int nCorner = -3; // the vertex between the two legs
    link.m_nSelect = nCorner;
    for (const BOOL bConstrained : {TRUE, FALSE}) {
        SCOPED_TRACE(bConstrained);
        CConnectionHandleTool tool(&link, nCorner, CPoint(100, 0));
        tool.m_nMode = bConstrained ? kToolModeHandleConstrained : kToolModeHandle;
        tool.m_bTracking = TRUE;
        tool.m_ptCurrent = CPoint(130, 40); // diagonal: the constraint does not move the point
        MemoryCanvas canvas(200, 150);
        tool.DrawFeedback(&canvas.m_dc, m_app->GetGdiCache(), 100, nullptr);
        // Kept square the first leg runs along y = 0 to x = 130; slanted it reaches y = 20 at x = 65.
        EXPECT_EQ(canvas.m_dc.GetPixel(65, 0) != RGB(255, 255, 255), bConstrained == TRUE);
        EXPECT_EQ(canvas.m_dc.GetPixel(65, 20) != RGB(255, 255, 255), bConstrained == FALSE);
    }
}

// Enter with the pointer chosen and no tool at work takes up the connector; with another tool
// chosen and none at work it puts the pointer back.
TEST_F(SheetToolFactory, EnterWithThePointerChosenTakesUpTheConnector) {
    for (const auto& [nChosen, nAfter] :
         {std::pair{ID_TOOL_POINTER, ID_TOOL_CONNECTOR}, std::pair{ID_TOOL_WIRE, ID_TOOL_POINTER}}) {
        SCOPED_TRACE(nChosen);
        Palette()->PressCommand(static_cast<int>(nChosen), m_doc.get());
        ASSERT_EQ(Palette()->GetCurrentCommand(), static_cast<int>(nChosen));
        ASSERT_EQ(m_doc->GetActiveTool(), nullptr);
        m_view->SendMessage(WM_COMMAND, ID_SHEET_ENTER_PRESS, 0);
        EXPECT_EQ(Palette()->GetCurrentCommand(), static_cast<int>(nAfter));
    }
}

// A press that selects the highlighted block keeps the highlight; one that selects another block,
// alone or beside the highlighted one, drops it.
TEST_F(SheetToolFactory, APressOnAnotherBlockDropsTheHighlight) {
    CPlacedShape* pFirst = AddBlock("BLKA", 1500, 1500);
    ASSERT_NE(pFirst, nullptr);
    CTableElement* pFirstBlock = pFirst->GetElement();
    CPlacedShape* pOther = AddBlock("BLKB", 2500, 1500);
    ASSERT_NE(pOther, nullptr);
    pFirst = dynamic_cast<CPlacedShape*>(m_doc->FindElementShape(pFirstBlock));
    ASSERT_NE(pFirst, nullptr);
    const struct {
        bool bOther, bCtrl;
        int nSelected;
    } cases[] = {{false, false, 1}, {true, false, 1}, {true, true, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "other " << c.bOther << " ctrl " << c.bCtrl);
        m_doc->DeselectAll(FALSE, FALSE, TRUE);
        if (c.bCtrl)
            m_doc->Select(pFirst, 2, FALSE, FALSE, TRUE);
        m_doc->SetHighlight(pFirst);
        const CPoint press = ClientOf((c.bOther ? pOther : pFirst)->m_rect.CenterPoint());
        const UINT nFlags = MK_LBUTTON | (c.bCtrl ? MK_CONTROL : 0);
        m_view->SendMessage(WM_LBUTTONDOWN, nFlags, MAKELPARAM(press.x, press.y));
        m_view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(press.x, press.y));
        ASSERT_EQ(m_doc->GetSelectionCount(), c.nSelected);
        EXPECT_EQ(m_doc->GetHighlight(), c.bOther ? nullptr : pFirst);
    }
    m_doc->SetHighlight(nullptr);
    m_doc->DeselectAll(FALSE, FALSE, TRUE);
}

// Space with the pointer chosen and no tool takes up the bus tool; with a tool it presses at the
// cursor and keeps the tool chosen.
TEST_F(SheetToolFactory, SpaceWithThePointerAloneTakesUpTheBus) {
    TwoToolPaletteTemplate palette(m_frame.get(), ID_TOOL_POINTER, ID_TOOL_BUS);
    m_doc->SetDocTemplate(&palette);
    palette.SetExtraObject(m_doc.get());
    ASSERT_NE(Palette(), nullptr);
    m_view->SendMessage(WM_COMMAND, ID_TOOL_POINTER, 0);
    ASSERT_EQ(Palette()->GetCurrentCommand(), static_cast<int>(ID_TOOL_POINTER));
    m_view->SendMessage(WM_COMMAND, ID_SHEET_SPACE_PRESS, 0);
    EXPECT_EQ(Palette()->GetCurrentCommand(), static_cast<int>(ID_TOOL_BUS));
    m_view->SendMessage(WM_COMMAND, ID_TOOL_POINTER, 0);
    m_doc->SetActiveTool(new CMarkerTool(CPoint(500, 500)));
    m_view->SendMessage(WM_COMMAND, ID_SHEET_SPACE_PRESS, 0);
    EXPECT_EQ(Palette()->GetCurrentCommand(), static_cast<int>(ID_TOOL_POINTER));
    m_doc->DropActiveTool();
    m_doc->SetDocTemplate(m_template.get());
}

// A tool released with nothing made gives the palette back to the pointer; one that made something
// keeps its command chosen for the next.
TEST_F(SheetToolFactory, AToolReleasedWithoutAResultGivesThePaletteBackToThePointer) {
    TwoToolPaletteTemplate palette(m_frame.get(), ID_TOOL_POINTER, ID_TOOL_BUS);
    m_doc->SetDocTemplate(&palette);
    palette.SetExtraObject(m_doc.get());
    ASSERT_NE(Palette(), nullptr);
    for (const BOOL bCancelled : {TRUE, FALSE}) {
        SCOPED_TRACE(bCancelled ? "cancelled" : "made");
        m_view->SendMessage(WM_COMMAND, ID_TOOL_BUS, 0);
        auto* pTool = new CEditToolA;
        pTool->Begin(CPoint(500, 500));
        if (bCancelled)
            pTool->m_nState = kToolStateCancelled;
        m_doc->SetActiveTool(pTool);
        const CPoint release = ClientOf(CPoint(520, 520));
        m_view->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(release.x, release.y));
        EXPECT_EQ(m_doc->GetActiveTool(), nullptr);
        EXPECT_EQ(Palette()->GetCurrentCommand(),
                  static_cast<int>(bCancelled ? ID_TOOL_POINTER : ID_TOOL_BUS));
    }
    m_doc->SetDocTemplate(m_template.get());
}

// A sheet whose frame loses the activation to the view of the frame that owns it gives up the
// highlighted block and its tool and goes back to the pointer; a frame that no other frame owns
// keeps them when it loses the activation.
TEST_F(SheetToolFactory, LosingTheActivationToTheOwningFramesViewDropsTheHighlightedBlock) {
    CPlacedShape* pBlock = AddBlock("BLKH");
    ASSERT_NE(pBlock, nullptr);
    m_view->SendMessage(WM_COMMAND, ID_TOOL_WIRE, 0);
    m_doc->SetHighlight(pBlock);
    m_view->OnActivateView(FALSE, m_view, m_view);
    EXPECT_EQ(m_doc->GetHighlight(), pBlock) << "no owner";
    EXPECT_EQ(Palette()->GetCurrentCommand(), static_cast<int>(ID_TOOL_WIRE));

    auto owned = std::make_unique<CFrameWnd>();
    ASSERT_TRUE(owned->Create(nullptr, "Owned", WS_OVERLAPPEDWINDOW, CRect(50, 50, 450, 350), m_frame.get()));
    CCreateContext context;
    context.m_pCurrentDoc = m_doc.get();
    context.m_pNewViewClass = RUNTIME_CLASS(CSheetView);
    auto* pOwnedView = static_cast<CSheetView*>(owned->CreateView(&context));
    ASSERT_NE(pOwnedView, nullptr);
    owned->SetActiveView(pOwnedView, FALSE);
    pOwnedView->OnActivateView(FALSE, pOwnedView, pOwnedView);
    EXPECT_FALSE(m_doc->HasHighlight());
    EXPECT_EQ(Palette()->GetCurrentCommand(), static_cast<int>(ID_TOOL_POINTER));
    owned.reset();
}

// A sheet whose template has no palette offers no shortcut, and one sent anyway changes nothing.
TEST_F(SheetViewTest, WithoutAPaletteTheShortcutsAreOffAndChangeNothing) {
    OpenSheet();
    ASSERT_EQ(m_doc->GetPaletteBar(), nullptr);
    int& rAngle = ToolPlacementAngle(m_view);
    rAngle = 90;
    m_view->SendMessage(WM_COMMAND, ID_SHEET_PALETTE_FIRST, 0); // the pin, which starts upright
    EXPECT_EQ(rAngle, 90);
    EXPECT_FALSE(StateOf(m_view, ID_SHEET_PALETTE_FIRST).bEnabled);
    rAngle = 0;
}

// A sheet document with no page yet makes no zone frame, and a wire drawn there ends at no click.
TEST_F(SheetViewTest, ASheetWithoutItsPageMakesNoZoneFrameAndEndsNoWire) {
    auto frame = std::make_unique<CFrameWnd>();
    ASSERT_TRUE(frame->Create(nullptr, "Empty", WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300)));
    CSheetDoc empty;
    empty.m_bAutoDelete = FALSE;
    ASSERT_EQ(empty.GetPage(), nullptr);
    CCreateContext context;
    context.m_pCurrentDoc = &empty;
    context.m_pNewViewClass = RUNTIME_CLASS(CSheetView);
    auto* pView = static_cast<CSheetView*>(frame->CreateView(&context));
    ASSERT_NE(pView, nullptr);
    EXPECT_EQ(view_tools::MakeZoneFrame(pView), nullptr);
    CWireTool wire(CPoint(100, 100), pView);
    EXPECT_FALSE(wire.PressWhileTracking(CPoint(400, 100)));
    frame.reset();
}

} // namespace
} // namespace wd::test
