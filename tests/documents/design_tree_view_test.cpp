// Drawing of the design tree: a line's connectors, its grey text, the transparent bitmap, the lines
// the view draws for a clip box, the fixed line height, the drop permission table, and a
// screenshot of a tree view over a design.
#include "documents/tree/design_tree_view.h"
#include "platform/afx/documents/create_context.h"
#include "platform/afx/frames/frame_wnd.h"
#include "platform/afx/gdi/dc.h"
#include "platform/afx/gdi/gdi_object.h"
#include "platform/afx/windows/window_dc.h"
#include "tests/app/frame_fixture.h"
#include "tests/documents/design_tree_fixture.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace wd::test {
namespace {

constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

// A white colour canvas in memory, with a black pen.
struct Canvas {
    Canvas(int cx, int cy) {
        EXPECT_TRUE(m_dc.CreateCompatibleDC(nullptr));
        m_bitmap.CreateBitmap(cx, cy, 1, 32, nullptr);
        m_pOld = m_dc.SelectObject(&m_bitmap);
        m_dc.PatBlt(0, 0, cx, cy, WHITENESS);
    }
    ~Canvas() { m_dc.SelectObject(m_pOld); }
    COLORREF At(int x, int y) { return m_dc.GetPixel(x, y) & 0xFFFFFF; }

    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_pOld = nullptr;
};

// A node that only draws its lines: no bitmap.
class LineNode : public CTreeNode {
public:
    using CTreeNode::CTreeNode;
    UINT GetBitmapId() const override { return 0; }
};

TEST(TreeNodeDrawing, ATopLevelNodeLeadsDownToItsNextSiblingWithoutAHorizontal) {
    Canvas canvas(200, 40);
    LineNode first("", "", kNodePlainObject, nullptr, 0, nullptr, FALSE);
    LineNode second("", "", kNodePlainObject, nullptr, 0, nullptr, FALSE);
    first.SetNextSibling(&second);
    first.Draw(&canvas.m_dc, 20, 0);
    // The connector column is x - 2: from mid-line (9) to the bottom (18, excluded).
    EXPECT_EQ(canvas.At(18, 9), kBlack);
    EXPECT_EQ(canvas.At(18, 17), kBlack);
    EXPECT_EQ(canvas.At(18, 8), kWhite);
    EXPECT_EQ(canvas.At(21, 9), kWhite) << "no horizontal at level 0";
    EXPECT_EQ(first.GetLineRect(), CRect(25, 0, 25 + 32, 18));
    // Its sibling's connector cleared: nothing below mid-line.
    Canvas quiet(200, 40);
    second.SetConnector(FALSE);
    first.Draw(&quiet.m_dc, 20, 0);
    EXPECT_EQ(quiet.At(18, 12), kWhite);
}

TEST(TreeNodeDrawing, ADeepNodeDrawsItsParentsConnectorsAndTheVerticalsOfAncestorsWithSiblings) {
    LineNode root("", "", kNodeContainer, nullptr, 0, nullptr, FALSE);
    LineNode rootSibling("", "", kNodeContainer, nullptr, 0, nullptr, FALSE);
    root.SetNextSibling(&rootSibling);
    LineNode child("", "", kNodeContainer, &root, 0, nullptr, FALSE);
    LineNode grandchild("", "", kNodeContainer, &child, 0, nullptr, FALSE);
    LineNode leaf("", "", kNodeItem, &grandchild, 0, nullptr, FALSE);
    Canvas canvas(200, 40);
    leaf.Draw(&canvas.m_dc, 0, 0);
    // Level 3: the vertical up to mid-line and the horizontal to the bitmap at x 20*3-2 = 58.
    EXPECT_EQ(canvas.At(58, 2), kBlack);
    EXPECT_EQ(canvas.At(62, 9), kBlack);
    EXPECT_EQ(canvas.At(58, 14), kWhite) << "no next sibling";
    // The root's sibling keeps a full-height vertical at the root's column (-2 is off the canvas;
    // draw further right to see it).
    Canvas shifted(200, 40);
    leaf.Draw(&shifted.m_dc, 10, 0);
    EXPECT_EQ(shifted.At(8, 0), kBlack);
    EXPECT_EQ(shifted.At(8, 17), kBlack);
    EXPECT_EQ(shifted.At(28, 4), kWhite) << "the child has no next sibling";
    // A container whose children all lead no connector draws no stub; one with a child does.
    Canvas stub(200, 40);
    leaf.SetConnector(FALSE);
    grandchild.Draw(&stub.m_dc, 0, 0);
    const int c = 20 * 2 + 5 + 5 + 8;
    EXPECT_EQ(stub.At(c, 17), kWhite);
    leaf.SetConnector(TRUE);
    grandchild.Draw(&stub.m_dc, 0, 0);
    EXPECT_EQ(stub.At(c, 17), kBlack);
}

// A line that leads no connector of its own still draws the vertical down to its mid-line when a
// line of its parent's chain leads one.
TEST(TreeNodeDrawing, ALineWithoutAConnectorJoinsTheVerticalOfItsSiblings) {
    LineNode root("", "", kNodeContainer, nullptr, 0, nullptr, FALSE);
    LineNode first("", "", kNodeItem, &root, 0, nullptr, FALSE);
    LineNode second("", "", kNodeItem, &root, 0, nullptr, FALSE);
    root.SetFirstChild(&first);
    first.SetNextSibling(&second);
    second.SetConnector(FALSE);
    Canvas canvas(200, 40);
    second.Draw(&canvas.m_dc, 10, 0);
    const int p = 10 + 20 * second.GetLevel() - 2;
    EXPECT_EQ(canvas.At(p, 2), kBlack);
    EXPECT_EQ(canvas.At(p + 4, 9), kWhite) << "no horizontal of its own";
}

TEST(TreeNodeDrawing, GreyTextForGreyNodes) {
    CTreeNode node("WWWW", "WWWW", kNodePlainObject, nullptr, 0, nullptr, TRUE);
    Canvas canvas(200, 40);
    node.Draw(&canvas.m_dc, 0, 0);
    int nGrey = 0;
    int nBlack = 0;
    for (int x = 32; x < 80; ++x)
        for (int y = 0; y < 18; ++y) {
            nGrey += canvas.At(x, y) == RGB(0xC0, 0xC0, 0xC0) ? 1 : 0;
            nBlack += canvas.At(x, y) == kBlack ? 1 : 0;
        }
    EXPECT_GT(nGrey, 10);
    EXPECT_EQ(nBlack, 0);
}

TEST(TreeNodeDrawing, ALineDrawsItsTypesBitmapAndItsTextUnstruckAndNotUnderlined) {
    CTreeNode node("WWWW", "WWWW", kNodePlainObject, nullptr, 0, nullptr, FALSE);
    ASSERT_NE(node.GetBitmapId(), 0u);
    Canvas canvas(200, 40);
    node.Draw(&canvas.m_dc, 0, 0);
    // The bitmap stands between the margin (10) and the text (32); a lone line has no connectors.
    int nBitmapPixels = 0;
    for (int x = 10; x < 32; ++x)
        for (int y = 0; y < kTreeLineHeight; ++y)
            nBitmapPixels += canvas.At(x, y) != kWhite ? 1 : 0;
    EXPECT_GT(nBitmapPixels, 20);
    // A strike-out or an underline would be a row of ink from the text's first column to its
    // last (the line's rectangle reaches 5 past the text).
    const int nTextEnd = node.GetLineRect().right - 5;
    int nLongestRun = 0;
    for (int y = 0; y < kTreeLineHeight; ++y) {
        int nRun = 0;
        for (int x = 32; x < nTextEnd; ++x) {
            nRun = canvas.At(x, y) != kWhite ? nRun + 1 : 0;
            nLongestRun = std::max(nLongestRun, nRun);
        }
    }
    EXPECT_LT(nLongestRun, (nTextEnd - 32) / 2);
}

TEST(TreeNodeDrawing, TheKeyColourOfABitmapLeavesTheBackground) {
    CDC source;
    ASSERT_TRUE(source.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    bitmap.CreateBitmap(4, 1, 1, 32, nullptr);
    CBitmap* pOld = source.SelectObject(&bitmap);
    source.SetPixel(0, 0, RGB(255, 0, 0));
    source.SetPixel(1, 0, RGB(0, 255, 255));
    source.SetPixel(2, 0, RGB(0, 0, 255));
    source.SetPixel(3, 0, RGB(0, 255, 255));
    source.SelectObject(pOld);
    Canvas canvas(10, 4);
    canvas.m_dc.SetPixel(4, 1, RGB(0, 128, 0));
    // A line's text colours are set when its bitmap is drawn: they neither tint it nor change.
    canvas.m_dc.SetTextColor(RGB(0xC0, 0xC0, 0xC0));
    canvas.m_dc.SetBkColor(RGB(0, 0, 128));
    DrawTransparentBitmap(&canvas.m_dc, &bitmap, 3, 1, 0xFFFF00);
    EXPECT_EQ(canvas.At(3, 1), RGB(255, 0, 0));
    EXPECT_EQ(canvas.At(4, 1), RGB(0, 128, 0));
    EXPECT_EQ(canvas.At(5, 1), RGB(0, 0, 255));
    EXPECT_EQ(canvas.At(6, 1), kWhite);
    EXPECT_EQ(canvas.At(3, 0), kWhite);
    EXPECT_EQ(canvas.m_dc.GetTextColor(), RGB(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(canvas.m_dc.GetBkColor(), RGB(0, 0, 128));
    // The bitmap is as it was.
    pOld = source.SelectObject(&bitmap);
    EXPECT_EQ(source.GetPixel(1, 0) & 0xFFFFFF, RGB(0, 255, 255));
    source.SelectObject(pOld);
}

// ---- The view ---------------------------------------------------------------------------

// Records which lines drew.
class CountingNode : public CTreeNode {
public:
    CountingNode(int nIndex, std::vector<int>* pDrawn)
        : CTreeNode("line", "line", kNodePlainObject, nullptr, 0, nullptr, FALSE), m_nIndex(nIndex),
          m_pDrawn(pDrawn) {}
    int Draw(CDC* pDC, int x, int y) override {
        m_pDrawn->push_back(m_nIndex);
        m_ys.push_back(y);
        return CTreeNode::Draw(pDC, x, y);
    }
    int m_nIndex;
    std::vector<int>* m_pDrawn;
    std::vector<int> m_ys;
};

class TreeViewTest : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        m_frame = std::make_unique<CFrameWnd>();
        ASSERT_TRUE(
            m_frame->Create(nullptr, "Tree", WS_OVERLAPPEDWINDOW | WS_VISIBLE, CRect(0, 0, 320, 400)));
        CCreateContext context;
        context.m_pCurrentDoc = &m_project;
        context.m_pNewViewClass = RUNTIME_CLASS(CDesignTreeView);
        m_view = static_cast<CDesignTreeView*>(m_frame->CreateView(&context));
        ASSERT_NE(m_view, nullptr);
        m_frame->RecalcLayout();
        m_view->OnInitialUpdate();
    }
    void TearDown() override {
        m_frame.reset();
        m_project.Detach();
        FrameTest::TearDown();
    }

    CModelEngine m_engine;
    TreeProject m_project;
    std::unique_ptr<CFrameWnd> m_frame;
    CDesignTreeView* m_view = nullptr;
};

TEST_F(TreeViewTest, AClipBoxDrawsOnlyItsLinesOfTheScrolledTree) {
    std::vector<int> drawn;
    for (int i = 0; i < 40; ++i)
        m_project.AppendObject(new CountingNode(i, &drawn), FALSE, FALSE);
    m_view->RecalcScrollInfo();
    m_view->OnScrollBy(CSize(0, 10), TRUE);
    ASSERT_EQ(m_view->GetScrollPos(SB_VERT), 10);
    CClientDC dc(m_view);
    dc.IntersectClipRect(0, 3 * kTreeLineHeight, 300, 6 * kTreeLineHeight);
    drawn.clear();
    m_view->OnDraw(&dc);
    EXPECT_EQ(drawn, (std::vector<int>{13, 14, 15}));
    EXPECT_EQ(static_cast<CountingNode*>(m_project.GetNode(13))->m_ys.back(), 3 * kTreeLineHeight);
    EXPECT_EQ(static_cast<CountingNode*>(m_project.GetNode(15))->m_ys.back(), 5 * kTreeLineHeight);
}

TEST_F(TreeViewTest, TheLineHeightStaysWhateverTheFont) {
    CClientDC dc(m_view);
    for (LONG nHeight : {8L, 30L}) {
        LOGFONT font{};
        font.lfHeight = nHeight;
        m_project.SetFont(font);
        m_view->BeginDraw(&dc);
        EXPECT_EQ(m_view->GetItemSize(&dc).cy, kTreeLineHeight);
        m_view->EndDraw(&dc);
    }
}

TEST_F(TreeViewTest, ContainersComeOnlyFromAnotherDesignAndNothingGoesOnALibraryLine) {
    for (int nClass : {kDropLineModel, kDropLineAlt}) {
        EXPECT_FALSE(m_view->IsDropAllowed(kTransferContainers, nClass, kDropSameDesign));
        EXPECT_TRUE(m_view->IsDropAllowed(kTransferContainers, nClass, kDropOtherDesign));
        EXPECT_TRUE(m_view->IsDropAllowed(kTransferItems, nClass, kDropSameDesign));
    }
    for (int nFormat = kTransferContainers; nFormat <= kTransferDrawings; ++nFormat)
        for (int nSource : {kDropSameDesign, kDropOtherDesign})
            EXPECT_FALSE(m_view->IsDropAllowed(nFormat, kDropLineLibrary, nSource));
    EXPECT_TRUE(m_view->IsDropAllowed(kTransferNamedLists, kDropLineModel, kDropOtherDesign));
    EXPECT_TRUE(m_view->IsDropAllowed(kTransferDrawings, kDropLineModel, kDropOtherDesign));
    EXPECT_FALSE(m_view->IsDropAllowed(kTransferDrawings, kDropLineAlt, kDropOtherDesign));
    EXPECT_FALSE(m_view->IsDropAllowed(4, kDropLineModel, kDropOtherDesign));
}

TEST_F(TreeViewTest, ATreeOfAFirstFamilyDesignDrawsItsLinesAndSelection) {
    CStatus status;
    CAltFormatDocument* pDesign =
        m_engine.CreateDocument(status, "tmp:tree-view", "MAIN", WD_KIND_ITEM_CONTAINER);
    ASSERT_NE(pDesign, nullptr);
    auto* pMain = static_cast<CStoredItemContainer*>(pDesign->GetMainItem());
    for (const char* pszName : {"Sheet 1", "Sheet 2", "Sheet 3"}) {
        CString name(pszName);
        ASSERT_NE(pMain->InsertItem(status, name, -1), nullptr);
    }
    for (const char* pszName : {"Power", "Logic 2", "Logic 10"}) {
        CString name(pszName);
        CStoredItemContainer* pContainer =
            static_cast<CStoredItemContainer*>(pDesign->CreateItemContainer(status, name));
        CString item("Page");
        pContainer->InsertItem(status, item, -1);
    }
    m_project.AttachAlt(pDesign, 1);
    m_project.Build();
    m_project.ActivateLine(0, 0, 0);
    m_project.SelectRange(2, kBeforeFirst, kAfterLast);
    m_project.UpdateAllViews(nullptr, 0, nullptr);
    Pump();
    // The selected line's text is inverted; the first line's bitmap shows the open own container.
    const CRect selected = m_project.GetLineRect(2);
    ASSERT_FALSE(selected.IsRectEmpty());
    EXPECT_EQ(m_project.GetNode(0)->GetBitmapId(), 4099u);
    const auto inverted = [&] {
        int nInverted = 0;
        for (int x = selected.left + 25; x < selected.right; ++x)
            nInverted += PixelAt(m_view->m_hWnd, x, 2 * kTreeLineHeight + 1) == kBlack ? 1 : 0;
        return nInverted;
    };
    EXPECT_GT(inverted(), (selected.right - selected.left - 25) / 2);
    // A clip box that starts at the selected line draws its mark too.
    {
        CClientDC dc(m_view);
        dc.FillSolidRect(selected, RGB(255, 255, 255));
        dc.IntersectClipRect(0, 2 * kTreeLineHeight, 300, 3 * kTreeLineHeight);
        m_view->OnDraw(&dc);
    }
    EXPECT_GT(inverted(), (selected.right - selected.left - 25) / 2);
    const std::string path = std::string(WD_TEST_OUTPUT_DIR) + "/design-tree-view.png";
    RECT rect;
    ::GetWindowRect(m_frame->m_hWnd, &rect);
    EXPECT_TRUE(Display().SavePng(Display().WindowAt(POINT{rect.left + 5, rect.top + 5}), path));
}

} // namespace
} // namespace wd::test
