// The drop tool of graphic objects between two drawing documents: what one copies, the other
// places at the drop offset inside one add command; data that does not read gives a message, no
// tool, and leaves the target as it was.
#include "views/tools/drop_tools.h"

#include "app/palette_doc_template.h"
#include "documents/drawing/drawing_doc.h"
#include "documents/sheet/sheet_doc.h"
#include "documents/sheet/sheet_records.h"
#include "elements/pages/drawing_page.h"
#include "elements/pages/page_element_ops.h"
#include "elements/wires/label.h"
#include "elements/wires/polyline_element.h"
#include "foundation/error_report.h"
#include "foundation/message_log.h"
#include "graphics/cache/gdi_cache.h"
#include "graphics/objects/group.h"
#include "graphics/objects/rect.h"
#include "graphics/shapes/attr_record.h"
#include "graphics/shapes/shape_classes.h"
#include "platform/afx/files/mem_file.h"
#include "platform/afx/ole/data_transfer.h"
#include "platform/afx/views/view.h"
#include "platform/win/dialogs/message_box.h"
#include "platform/win/kernel/global_memory.h"
#include "tests/documents/documents_fixture.h"
#include "tests/generator/design_generator.h"
#include "tests/graphics/graphics_fixture.h"
#include "views/commands/doc_edit_command.h"
#include "views/commands/edit_command.h"
#include "views/tools/drop_formats.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The sink receives only the text, with no context to carry a destination, so the lines land in a
// global. SetUp clears it, and a test clears it again before each step whose messages it wants to
// see alone.
std::vector<std::string> g_log;

void CollectLog(const CString& text) {
    g_log.emplace_back(static_cast<LPCSTR>(text));
}

// CView leaves OnDraw pure virtual, so an empty override is needed to create a view at all. The
// tests draw feedback on a canvas of their own.
class CPlainView : public CView {
public:
    void OnDraw(CDC*) override {}
};

// The caller owns the block until it is passed to CacheGlobalData. The copy is skipped for no
// bytes because a movable block of size zero has no memory to lock, and GlobalLock then gives
// null.
HGLOBAL BlockOf(const std::vector<BYTE>& bytes) {
    HGLOBAL hBlock = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!bytes.empty())
        std::memcpy(GlobalLock(hBlock), bytes.data(), bytes.size());
    GlobalUnlock(hBlock);
    return hBlock;
}

// Leaves the block allocated, so whoever got the handle still has to free it, as both CopyOf
// helpers do.
std::vector<BYTE> BytesOf(HGLOBAL hBlock) {
    std::vector<BYTE> bytes(GlobalSize(hBlock));
    std::memcpy(bytes.data(), GlobalLock(hBlock), bytes.size());
    GlobalUnlock(hBlock);
    return bytes;
}

// A drawing document that keeps the last selection counts it was told to show.
class CCountingDoc : public CDrawingDoc {
public:
    void OnSelectionCounts(int nSelected, int nObjects) override {
        m_lastCounts = CSize(nSelected, nObjects);
    }
    // Starts at -1, which no count can be, so a document that was never told its counts differs
    // from one told of zero.
    CSize m_lastCounts{-1, -1};
};

// Holds what a drop needs: a data source on offer, a target document and a view of it. Messages
// are observed through the log, with message boxes switched off unless a test turns them on. Sheet
// tests build on the same fixture.
class DropToolTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterShapeClasses(); }
    void SetUp() override {
        // The sink and the message box switch are global to the program. Their old values are kept
        // here and put back in TearDown, so that other tests run with the settings they had.
        m_pOldSink = SetLogSink(&CollectLog);
        g_log.clear();
        m_bOldBoxes = g_messageBoxesOn;
        g_messageBoxesOn = FALSE;
        // An MFC document with this flag set deletes itself when its last view is removed. The
        // target is a member of the fixture, so RemoveView in TearDown would otherwise delete
        // memory that was never allocated by itself.
        m_target.m_bAutoDelete = FALSE;
        m_target.AddView(&m_view);
    }
    void TearDown() override {
        m_target.RemoveView(&m_view);
        g_messageBoxesOn = m_bOldBoxes;
        SetLogSink(m_pOldSink);
    }

    // The copy of the source document's objects, as the clipboard holds it.
    std::vector<BYTE> CopyOf(std::initializer_list<CObject*> objects) {
        // The list borrows the objects and the block holds their serialized form, so the objects
        // can be changed or destroyed once the bytes are returned.
        CObList list;
        for (CObject* pObject : objects)
            list.AddTail(pObject);
        HGLOBAL hBlock = WriteObjectListBlock(list);
        std::vector<BYTE> bytes = BytesOf(hBlock);
        GlobalFree(hBlock);
        return bytes;
    }
    // A drop tool made as the symbol view makes it: over a data object that offers the block.
    std::unique_ptr<CDropTool> MakeTool(const std::vector<BYTE>& block, CPoint press, BOOL* pbAccepted) {
        // Emptied first, so that the block given is the only thing on offer even when a test makes
        // several tools in a row.
        m_source.Empty();
        m_source.CacheGlobalData(GetGraphicObjectsFormat(), BlockOf(block));
        // The tool takes this object over and keeps it in m_pDataObject, so nobody here deletes
        // it. The tool is returned even when it refuses the data, which lets a test check that it
        // holds nothing.
        auto* pData = new COleDataObject;
        pData->Attach(&m_source);
        auto pTool = std::make_unique<CDropTool>(pData, press, &m_view);
        *pbAccepted = pTool->AcceptData(pTool->m_pDataObject.get());
        return pTool;
    }
    // Whether the tool's feedback for the point marks a blank canvas, following the mouse or not.
    static bool DrawsFeedback(CDropToolBase& tool, CGdiCache& cache, BOOL bTracking, CPoint point) {
        // Compares all pixels before and after drawing, so any visible mark counts, wherever it
        // falls. The tracking flag set on the tool is not put back and keeps the value of the last
        // call.
        MemoryCanvas canvas(700, 600);
        const std::vector<COLORREF> blank = canvas.Pixels();
        tool.m_bTracking = bTracking;
        tool.DrawFeedback(&canvas.m_dc, &cache, 100, &point);
        return canvas.Pixels() != blank;
    }
    // Whether the log holds the message part of an error text (its last line).
    static bool LogMentions(UINT nId) {
        CString full;
        full.LoadString(nId);
        // Keeps what follows the last line break: "Title\nText" has it at index 5, so Mid(6) gives
        // "Text". A string without a break is used whole.
        const int nLast = full.ReverseFind('\n');
        const CString text = nLast >= 0 ? full.Mid(nLast + 1) : full;
        for (const std::string& line : g_log) {
            // An empty text is ruled out because find would report it in any line, and a missing
            // string resource would then pass as a logged message.
            if (!text.IsEmpty() && line.find(static_cast<LPCSTR>(text)) != std::string::npos)
                return true;
        }
        return false;
    }

    COleDataSource m_source;
    CCountingDoc m_target;
    CPlainView m_view;
    LogSinkProc m_pOldSink = nullptr;
    BOOL m_bOldBoxes = TRUE;
};

// Made on the heap because these boxes are added to a document; boxes that are only written to a
// block can stay on the stack.
CDrawRectObj* Box(const CRect& rect) {
    auto* pBox = new CDrawRectObj;
    pBox->m_rect = rect;
    return pBox;
}

TEST_F(DropToolTest, PastedObjectsLandAtTheDropOffsetInOneAddCommandAndMarkTheDocumentChanged) {
    CDrawingDoc source;
    CDrawRectObj* pFirst = Box(CRect(10, 10, 30, 30));
    CDrawRectObj* pSecond = Box(CRect(40, 10, 60, 30));
    source.AddObject(pFirst, FALSE, FALSE, FALSE);
    source.AddObject(pSecond, FALSE, FALSE, FALSE);
    BOOL bAccepted = FALSE;
    std::unique_ptr<CDropTool> pTool = MakeTool(CopyOf({pFirst, pSecond}), CPoint(100, 200), &bAccepted);
    ASSERT_TRUE(bAccepted);
    EXPECT_EQ(pTool->GetGroup()->m_rect.TopLeft(), CPoint(100, 200)) << "the corner sits at the press point";
    EXPECT_EQ(m_target.CountObjects(), 0) << "reading changes nothing";

    pTool->Track(CPoint(130, 250));
    // Cleared just before the result is applied, so a set flag afterwards can come only from
    // placing the objects and not from the set-up.
    m_target.SetModifiedFlag(FALSE);
    wd::test::SelectionApp app;
    // The document takes the tool over and pTool is null from here on. The tool therefore has to
    // be inspected and tracked before this line, and DropActiveTool ends it after the result is
    // applied.
    m_target.SetActiveTool(pTool.release());
    m_target.ApplyToolResult(100, 0);
    m_target.DropActiveTool();

    ASSERT_EQ(m_target.CountObjects(), 2);
    EXPECT_TRUE(m_target.IsModified());
    EXPECT_EQ(app.m_nLastSelected, 2) << "the application hears of the placed objects' selection";
    EXPECT_EQ(m_target.m_lastCounts, CSize(2, 2)) << "the counts shown take in the last one placed";
    const std::vector<CDrawObj*> selected = m_target.GetSelection();
    ASSERT_EQ(selected.size(), 2u);
    // The rectangles are looked up by value, so the test does not depend on the order in which the
    // selection lists the objects.
    std::vector<CRect> rects;
    for (CDrawObj* pObj : selected)
        rects.push_back(pObj->m_rect);
    // The common corner of the boxes, (10, 10), ends at the release point (130, 250), a shift of
    // (120, 240). The first box becomes 130, 250, 150, 270; the second, 30 to its right, runs from
    // 40 + 120 = 160 to 60 + 120 = 180.
    EXPECT_NE(std::find(rects.begin(), rects.end(), CRect(130, 250, 150, 270)), rects.end());
    EXPECT_NE(std::find(rects.begin(), rects.end(), CRect(160, 250, 180, 270)), rects.end());
    EXPECT_EQ(source.CountObjects(), 2) << "the source keeps its objects";

    CEditCommand* pCommand = m_target.GetLastCommand();
    ASSERT_NE(pCommand, nullptr);
    EXPECT_TRUE(pCommand->IsKindOf(RUNTIME_CLASS(CAddObjectsCommand)));
    // Both objects belong to the one command, which is why a single UndoLast takes the count from
    // 2 to 0 and a single RedoLast brings both back.
    EXPECT_EQ(pCommand->GetObjects().GetCount(), 2);
    ASSERT_TRUE(m_target.UndoLast());
    EXPECT_EQ(m_target.CountObjects(), 0);
    ASSERT_TRUE(m_target.RedoLast());
    EXPECT_EQ(m_target.CountObjects(), 2);
}

TEST_F(DropToolTest, TheFeedbackIsDrawnOnlyWhileFollowingTheMouseAwayFromThePress) {
    BOOL bAccepted = FALSE;
    CDrawRectObj box;
    box.m_rect = CRect(0, 0, 10, 10);
    std::unique_ptr<CDropTool> pTool = MakeTool(CopyOf({&box}), CPoint(50, 50), &bAccepted);
    ASSERT_TRUE(bAccepted);
    // A null device context would fault if the preview were drawn.
    const CPoint same(50, 50);
    // Tracking is on, so only the point being equal to the press can keep the tool from drawing
    // here.
    pTool->m_bTracking = TRUE;
    pTool->DrawFeedback(nullptr, nullptr, 100, &same);

    CGdiCache cache{15};
    EXPECT_FALSE(DrawsFeedback(*pTool, cache, FALSE, CPoint(70, 60))) << "not following the mouse";
    // The point lies 20 right of and 10 below the press, so the offset is not zero. The call
    // before it used the same point, which leaves the tracking flag as the one difference between
    // them.
    EXPECT_TRUE(DrawsFeedback(*pTool, cache, TRUE, CPoint(70, 60)));
    EXPECT_FALSE(pTool->CreateResult(nullptr)) << "no document to place in";
}

TEST_F(DropToolTest, DataThatDoesNotReadGivesAMessageAndNoTool) {
    CDrawRectObj box;
    box.m_rect = CRect(0, 0, 10, 10);
    CAttrRecord pin("CLK", "5", 0, 0, 1, 0, 4, 30);
    std::vector<BYTE> huge = CopyOf({&box});
    // The first two bytes are the member count, low byte first, and become 65534 while the block
    // still holds one box.
    huge[0] = 0xFE;
    huge[1] = 0xFF;
    const std::vector<BYTE> whole = CopyOf({&box, &box});
    struct Case {
        const char* what;
        std::vector<BYTE> block;
    } const cases[] = {
        {"a foreign class", CopyOf({&box, &pin})},
        {"a huge count", huge},
        {"a truncated block", std::vector<BYTE>(whole.begin(), whole.end() - 3)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, or the message of the case before would satisfy LogMentions for
        // this one.
        g_log.clear();
        BOOL bAccepted = TRUE;
        std::unique_ptr<CDropTool> pTool = MakeTool(c.block, CPoint(0, 0), &bAccepted);
        EXPECT_FALSE(bAccepted);
        EXPECT_EQ(pTool->GetGroup(), nullptr);
        EXPECT_TRUE(LogMentions(kMsgDropUnreadable));
        EXPECT_EQ(m_target.CountObjects(), 0);
    }
    // An empty list reads, but there is nothing to place: no tool, no message.
    g_log.clear();
    BOOL bEmptyAccepted = TRUE;
    // This refusal differs from the unreadable blocks above only in its silence: AcceptData
    // returns FALSE for both, and the log tells them apart.
    std::unique_ptr<CDropTool> pEmpty = MakeTool(CopyOf({}), CPoint(0, 0), &bEmptyAccepted);
    EXPECT_FALSE(bEmptyAccepted);
    EXPECT_TRUE(g_log.empty());
    // Data without the format is no drop of this tool: no message.
    g_log.clear();
    m_source.Empty();
    auto* pData = new COleDataObject;
    pData->Attach(&m_source);
    // The tool owns pData from here, and AcceptData is given the same pointer. The test must not
    // delete it.
    CDropTool tool(pData, CPoint(0, 0), &m_view);
    EXPECT_FALSE(tool.AcceptData(pData));
    EXPECT_TRUE(g_log.empty());
    EXPECT_FALSE(tool.CreateResult(&m_target)) << "nothing to place";
    // Nor is the format offered without its data.
    m_source.CacheGlobalData(GetGraphicObjectsFormat(), nullptr);
    // A new data object is needed, since the first one belongs to the tool above.
    auto* pWithout = new COleDataObject;
    pWithout->Attach(&m_source);
    CDropTool without(pWithout, CPoint(0, 0), &m_view);
    EXPECT_FALSE(without.AcceptData(pWithout));
    EXPECT_TRUE(g_log.empty());
}

// Rounding must go by floor and ceiling. Plain C++ division cuts toward zero: -37 / 10 is -3,
// which would give -30 for the step down where -40 is expected. Values already on the grid, such
// as -40, stay put both ways. Steps of 0 and -5 count as 1, so 7 stays 7 and nothing is divided by
// zero.
TEST(DropGridTest, SnapsFloorForNegativesAndTakeAStepOfAtLeastOne) {
    struct Case {
        int nValue, nStep, nDown, nUp;
    } const cases[] = {
        {37, 10, 30, 40}, {52, 10, 50, 60}, {-37, 10, -40, -30}, {-40, 10, -40, -40}, {0, 10, 0, 0},
        {7, 0, 7, 7},     {7, -5, 7, 7},    {-1, 10, -10, 0},    {1, 10, 0, 10},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SnapDownToGrid(c.nValue, c.nStep), c.nDown) << c.nValue << " step " << c.nStep;
        EXPECT_EQ(SnapUpToGrid(c.nValue, c.nStep), c.nUp) << c.nValue << " step " << c.nStep;
    }
}

} // namespace

// ---- Sheet elements between two sheets of two designs ------------------------------------------

namespace {

// Adds up all lists of the page, so a test notices an element added to or left in any of them
// without knowing which list its kind belongs to.
int ElementCount(CDrawingPage& page) {
    int nCount = 0;
    for (int nList = 0; nList < CDrawingPage::kListCount; ++nList)
        nCount += page.GetList(static_cast<CDrawingPage::EList>(nList)).GetSize();
    return nCount;
}

// Adds two generated designs of the same shape to the drop fixture: elements are copied from the
// first, and m_sheet shows the page of the second. A paste therefore crosses from one design to
// another, and its effect can be checked both in the page's lists and in the sheet's shapes.
class SheetDropTest : public DropToolTest {
protected:
    void SetUp() override {
        DropToolTest::SetUp();
        wd_gen::CDesignShape shape;
        shape.nDivisor = 50;
        shape.bGraphics = true;
        m_sourceDesign = std::make_unique<wd_gen::CGeneratedDesign>(shape);
        m_targetDesign = std::make_unique<wd_gen::CGeneratedDesign>(shape);
        // As with m_target, the sheet is a member and must not delete itself when TearDown removes
        // its view.
        m_sheet.m_bAutoDelete = FALSE;
        m_sheet.SetGdiCache(&m_cache);
        m_sheet.AddView(&m_sheetView);
        CShapeRef ref(&m_targetDesign->Page(), nullptr, nullptr);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a sheet
        // that did not open.
        ASSERT_TRUE(m_sheet.OnOpenRequest(CDocOpenRequest(&ref)));
    }
    void TearDown() override {
        // The command, the tool and the shapes go while the target design and the cache still
        // exist. The base TearDown comes last, so anything logged during this clean-up still
        // reaches g_log and not the restored sink.
        m_sheet.SetLastCommand(nullptr);
        m_sheet.DropActiveTool();
        m_sheet.RemoveView(&m_sheetView);
        m_sheet.DeleteAllObjects();
        DropToolTest::TearDown();
    }
    // The source sheet's copy of the elements (of one element), as the clipboard holds it.
    std::vector<BYTE> CopyOfElement(CModelObject* pElement) { return CopyOf({pElement}); }
    // Hides the base fixture's CopyOf, so a braced list in the sheet tests, even an empty one,
    // means model elements written in the sheet format.
    std::vector<BYTE> CopyOf(const std::vector<CModelObject*>& elements) {
        // Uses a source of its own, so making a copy does not disturb what m_source currently
        // offers.
        COleDataSource source;
        EXPECT_EQ(CacheSheetRecords(&source, elements).GetCode(), 0u);
        HGLOBAL hBlock = source.CopyGlobalData(GetSheetClipboardFormat());
        std::vector<BYTE> bytes = BytesOf(hBlock);
        GlobalFree(hBlock);
        return bytes;
    }
    // Works as MakeTool does, but with the sheet format and a view of m_sheet. The view matters:
    // the tool finds its target through it, and a view of another kind of drawing is refused.
    std::unique_ptr<CDropTool3> MakeSheetTool(const std::vector<BYTE>& block, CPoint press,
                                              BOOL* pbAccepted) {
        m_source.Empty();
        m_source.CacheGlobalData(GetSheetClipboardFormat(), BlockOf(block));
        auto* pData = new COleDataObject;
        pData->Attach(&m_source);
        auto pTool = std::make_unique<CDropTool3>(pData, press, &m_sheetView);
        *pbAccepted = pTool->AcceptData(pTool->m_pDataObject.get());
        return pTool;
    }
    // A wire of the source sheet.
    CModelObject* SourceGraphic() const {
        // Null stands for a design without wires; callers assert on it before they copy.
        if (m_sourceDesign->m_wires.empty())
            return nullptr;
        return m_sourceDesign->m_wires.front();
    }

    // Members are destroyed in reverse order, so the cache and the designs, declared ahead of
    // m_sheet, outlive the sheet that uses them.
    CGdiCache m_cache{15};
    std::unique_ptr<wd_gen::CGeneratedDesign> m_sourceDesign;
    std::unique_ptr<wd_gen::CGeneratedDesign> m_targetDesign;
    CSheetDoc m_sheet;
    CPlainView m_sheetView;
};

TEST_F(SheetDropTest, PastedElementsLandAtTheDropOffsetAndUndoRemovesThem) {
    CModelObject* pGraphic = SourceGraphic();
    ASSERT_NE(pGraphic, nullptr);
    const int nBefore = ElementCount(m_targetDesign->Page());
    const int nShapes = m_sheet.CountObjects();
    BOOL bAccepted = FALSE;
    std::unique_ptr<CDropTool3> pTool = MakeSheetTool(CopyOfElement(pGraphic), CPoint(500, 400), &bAccepted);
    ASSERT_TRUE(bAccepted);
    ASSERT_EQ(pTool->GetElementCount(), 1);
    EXPECT_EQ(ElementCount(m_targetDesign->Page()), nBefore) << "reading changes nothing";
    const int g = pTool->GetGridStep();
    // Copied by value, because the tool is handed to the sheet and dropped before the final
    // positions are compared with it.
    const CRect preview = pTool->GetPreview()->m_rect;
    EXPECT_LE(preview.left, 500);
    // The left edge is snapped down to the grid, so it may lie less than one step left of the
    // press. With a step of 10, values from 491 to 500 would pass.
    EXPECT_GT(preview.left, 500 - g) << "the preview lands just left of the anchor";

    // While it follows the mouse the preview is drawn away from its place; otherwise nothing is.
    const CPoint away(530, 460);
    EXPECT_FALSE(DrawsFeedback(*pTool, m_cache, FALSE, away)) << "not following the mouse";
    EXPECT_TRUE(DrawsFeedback(*pTool, m_cache, TRUE, away));
    pTool->Track(away);
    m_sheet.SetActiveTool(pTool.release());
    m_sheet.ApplyToolResult(100, 0);
    m_sheet.DropActiveTool();

    EXPECT_EQ(ElementCount(m_targetDesign->Page()), nBefore + 1);
    EXPECT_EQ(m_sheet.CountObjects(), nShapes + 1);
    const std::vector<CDrawObj*> selected = m_sheet.GetSelection();
    ASSERT_EQ(selected.size(), 1u);
    // The mouse moves from (500, 400) to (530, 460), an offset of (30, 60). It is added to the
    // snapped preview and not to the press point, which the preview need not touch exactly.
    EXPECT_EQ(selected[0]->m_rect.left, preview.left + 30) << "moved with the mouse by the drop offset";
    EXPECT_EQ(selected[0]->m_rect.top, preview.top + 60);
    CEditCommand* pCommand = m_sheet.GetLastCommand();
    ASSERT_NE(pCommand, nullptr);
    EXPECT_TRUE(pCommand->IsKindOf(RUNTIME_CLASS(CDocAddCommand)));

    // Undo has to take back both sides of the paste, the element in the page's lists and the shape
    // that shows it on the sheet.
    ASSERT_TRUE(m_sheet.UndoLast());
    EXPECT_EQ(ElementCount(m_targetDesign->Page()), nBefore);
    EXPECT_EQ(m_sheet.CountObjects(), nShapes);
    ASSERT_TRUE(m_sheet.RedoLast());
    EXPECT_EQ(ElementCount(m_targetDesign->Page()), nBefore + 1);
}

// A labelled wire keeps its labels where they stood on it: they travel with the wire both when
// the preview is laid out at the press and when the release places it.
TEST_F(SheetDropTest, AWiresLabelsTravelWithIt) {
    // Checked first because front() on an empty vector is undefined.
    ASSERT_FALSE(m_sourceDesign->m_wires.empty());
    CPolylineElement* pWire = m_sourceDesign->m_wires.front();
    CStatus status;
    const POINT first = pWire->GetPoint(0);
    ASSERT_NE(pWire->AddLabel(status, "LBL", first.x + 5, first.y, nullptr, 0, 48), nullptr);
    // Gives the label's place relative to the first point of its wire. A wire starting at (100,
    // 40) with its label at (105, 40) gives (5, 0), and still does after both have moved by the
    // same amount.
    const auto labelFromStart = [](CPolylineElement* pLine) {
        const auto* pLabel = static_cast<const CLabel*>(pLine->GetLabels().GetAt(0));
        const POINT start = pLine->GetPoint(0);
        return CPoint(pLabel->GetX() - start.x, pLabel->GetY() - start.y);
    };
    const CPoint onTheWire = labelFromStart(pWire);
    BOOL bAccepted = FALSE;
    std::unique_ptr<CDropTool3> pTool = MakeSheetTool(CopyOfElement(pWire), CPoint(500, 400), &bAccepted);
    ASSERT_TRUE(bAccepted);
    pTool->Track(CPoint(530, 460));
    m_sheet.SetActiveTool(pTool.release());
    m_sheet.ApplyToolResult(100, 0);
    m_sheet.DropActiveTool();
    const CShortPtrArray& lines = m_targetDesign->Page().GetList(CDrawingPage::kPolylines);
    // Takes the pasted wire to be the last in the page's list, which holds as long as new elements
    // are appended.
    auto* pCopy = static_cast<CPolylineElement*>(lines.GetAt(lines.GetSize() - 1));
    ASSERT_EQ(pCopy->GetLabels().GetSize(), pWire->GetLabels().GetSize());
    // Without this check the comparison below would prove little: a copy that had stayed in place
    // would keep its labels' offset even if moving a wire left them behind.
    EXPECT_NE(CPoint(pCopy->GetPoint(0)), CPoint(pWire->GetPoint(0))) << "the copy moved";
    EXPECT_EQ(labelFromStart(pCopy), onTheWire);
}

TEST_F(SheetDropTest, BlocksThatDoNotReadGiveAMessageAndChangeNothing) {
    CModelObject* pGraphic = SourceGraphic();
    ASSERT_NE(pGraphic, nullptr);
    const std::vector<BYTE> whole = CopyOfElement(pGraphic);
    std::vector<BYTE> foreign = whole;
    foreign[0] = 40; // a kind that no sheet shows
    struct Case {
        const char* what;
        std::vector<BYTE> block;
    } const cases[] = {
        {"a kind the format does not carry", foreign},
        {"a truncated block", std::vector<BYTE>(whole.begin(), whole.end() - 1)},
        {"a record cut short", std::vector<BYTE>(whole.begin(), whole.begin() + whole.size() / 2)},
    };
    // Taken once before the loop, so a change made by any refused block shows up in its own case
    // and in the later ones too.
    const int nBefore = ElementCount(m_targetDesign->Page());
    const int nShapes = m_sheet.CountObjects();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_log.clear();
        BOOL bAccepted = TRUE;
        std::unique_ptr<CDropTool3> pTool = MakeSheetTool(c.block, CPoint(500, 400), &bAccepted);
        EXPECT_FALSE(bAccepted);
        EXPECT_EQ(pTool->GetElementCount(), 0);
        EXPECT_TRUE(LogMentions(kMsgDropUnreadable));
        // A tool that refused its data may still be asked for a result; it has to answer FALSE and
        // leave the sheet alone.
        EXPECT_FALSE(pTool->CreateResult(&m_sheet)) << "nothing to place";
        EXPECT_EQ(ElementCount(m_targetDesign->Page()), nBefore);
        EXPECT_EQ(m_sheet.CountObjects(), nShapes);
    }
    // The format offered without its data is no drop, and nothing to tell.
    g_log.clear();
    m_source.Empty();
    m_source.CacheGlobalData(GetSheetClipboardFormat(), nullptr);
    auto* pData = new COleDataObject;
    pData->Attach(&m_source);
    CDropTool3 empty(pData, CPoint(500, 400), &m_sheetView);
    EXPECT_FALSE(empty.AcceptData(pData));
    EXPECT_TRUE(g_log.empty());
    // A copy of nothing reads but holds no element: no drop either, and nothing to tell.
    BOOL bNone = TRUE;
    // The tool lives only to the end of this statement; what it made of the data stays in bNone.
    EXPECT_EQ(MakeSheetTool(CopyOf({}), CPoint(500, 400), &bNone)->GetElementCount(), 0);
    EXPECT_FALSE(bNone);
    EXPECT_TRUE(g_log.empty());
    // A view of a drawing that is no sheet takes no sheet's elements.
    m_source.CacheGlobalData(GetSheetClipboardFormat(), BlockOf(whole));
    auto* pElsewhere = new COleDataObject;
    pElsewhere->Attach(&m_source);
    // The block is whole and in the right format, so the view alone is the reason to refuse:
    // m_view belongs to m_target, which is a drawing but no sheet.
    CDropTool3 elsewhere(pElsewhere, CPoint(500, 400), &m_view);
    EXPECT_FALSE(elsewhere.AcceptData(pElsewhere));
    EXPECT_EQ(elsewhere.GetElementCount(), 0);
}

// A copy that fails on the way in shows its message in a box; with nothing placed the drop
// reports no result.
TEST_F(SheetDropTest, ACopyThatFailsShowsItsMessageInABox) {
    // Swaps the copy function of the wire kind for one that fails, and puts the saved entry back
    // in the destructor. The table is shared by the whole program, so the restore must happen
    // however the scope is left. The other functions of the entry stay as they were.
    struct CFailingWireCopy {
        CFailingWireCopy() : saved(CPageElementTable::Get(WD_KIND_WIRE)) {
            CPageElementOps ops = saved;
            ops.pfnCopy = [](CDrawingPage*, CModelObject*, CStatus& status) -> CModelObject* {
                status = WD_E_NET_NAME_EMPTY;
                return nullptr;
            };
            CPageElementTable::Replace(WD_KIND_WIRE, ops);
        }
        ~CFailingWireCopy() { CPageElementTable::Replace(WD_KIND_WIRE, saved); }
        CPageElementOps saved;
    };
    CModelObject* pGraphic = SourceGraphic();
    ASSERT_NE(pGraphic, nullptr);
    BOOL bAccepted = FALSE;
    // Made before the failing copy is installed, so the data is read and accepted normally and the
    // failure strikes only when the result is placed.
    std::unique_ptr<CDropTool3> pTool = MakeSheetTool(CopyOfElement(pGraphic), CPoint(500, 400), &bAccepted);
    ASSERT_TRUE(bAccepted);
    const int nBefore = ElementCount(m_targetDesign->Page());
    g_messageBoxesOn = TRUE;
    WdResetMessageBoxScript();
    // One answer is scripted for the one box expected. The counts below then check that exactly
    // one was shown and that none came unplanned.
    WdScriptMessageBoxAnswers({IDOK});
    {
        // Lives only for this block, so the real wire functions are back before the results are
        // checked.
        CFailingWireCopy failing;
        pTool->Track(CPoint(530, 460));
        EXPECT_FALSE(pTool->CreateResult(&m_sheet));
    }
    g_messageBoxesOn = FALSE;
    EXPECT_EQ(WdShownMessageBoxes().size(), 1u);
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
    WdResetMessageBoxScript();
    EXPECT_EQ(ElementCount(m_targetDesign->Page()), nBefore);
    EXPECT_EQ(m_sheet.GetSelectionCount(), 0);
}

// A stream handed over is read from its start; one that hands over its bytes and then reports a
// read error is refused all the same, with the message in a box; an empty stream or none is no drop.
TEST_F(SheetDropTest, AStreamHandedOverIsReadFromItsStartAndOneWhoseReadFailsIsRefused) {
    // Delivers the bytes and only then throws, so the buffer holds a complete, readable block. A
    // reader that swallowed the exception would accept it, which is what the refusal below rules
    // out. No return value is needed, as the throw never comes back.
    class CFailingStream : public CMemFile {
    public:
        using CMemFile::CMemFile;
        UINT Read(void* lpBuf, UINT nCount) override {
            CMemFile::Read(lpBuf, nCount);
            AfxThrowFileException(CFileException::hardIO);
        }
    };
    CModelObject* pGraphic = SourceGraphic();
    ASSERT_NE(pGraphic, nullptr);
    // CMemFile reads from this buffer without copying it, so the vector has to outlive both
    // streams built on it.
    std::vector<BYTE> bytes = CopyOfElement(pGraphic);
    CMemFile stream(bytes.data(), static_cast<UINT>(bytes.size()));
    // Leaves the position behind the last byte, where a reader that did not go back to the start
    // would find nothing.
    stream.SeekToEnd();
    CDropTool4 tool(&stream, CPoint(100, 100), &m_sheetView);
    // The data comes from the stream given to the constructor, so the data object is null in all
    // these calls.
    EXPECT_TRUE(tool.AcceptData(nullptr));
    EXPECT_EQ(tool.GetElementCount(), 1);
    CMemFile empty;
    CDropTool4 none(&empty, CPoint(100, 100), &m_sheetView);
    EXPECT_FALSE(none.AcceptData(nullptr));
    CDropTool4 withoutStream(nullptr, CPoint(100, 100), &m_sheetView);
    EXPECT_FALSE(withoutStream.AcceptData(nullptr)) << "no stream, no drop";
    CFailingStream failing(bytes.data(), static_cast<UINT>(bytes.size()));
    g_log.clear();
    g_messageBoxesOn = TRUE;
    WdResetMessageBoxScript();
    WdScriptMessageBoxAnswers({IDOK});
    CDropTool4 refused(&failing, CPoint(100, 100), &m_sheetView);
    EXPECT_FALSE(refused.AcceptData(nullptr));
    g_messageBoxesOn = FALSE;
    EXPECT_EQ(refused.GetElementCount(), 0);
    // The message has to appear in both places: as a line in the log and as the single box counted
    // below.
    EXPECT_TRUE(LogMentions(kMsgDropUnreadable));
    EXPECT_EQ(WdShownMessageBoxes().size(), 1u);
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
    WdResetMessageBoxScript();
}

} // namespace
