// The parts grid of a symbol document in the running editor: one cell per part laid out as the
// part count says, pictures fitted into their cells (a part without the view word shows a frame
// only), the current cell moved by the mouse, the keys and the commands, the zoom's limits, the
// repaint hints, opening a cell, and printing to PDF in tiles with the grid's zoom put back, also
// when an object fails mid-print; a symbol selected in the design tree prints through its grid.
// Screenshots of the page view and the grid are kept.
#include "app/main_frame.h"
#include "app/symbol_doc.h"
#include "dbcore/drawings/titled_drawing.h"
#include "dbcore/model_engine.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "documents/design/design_create_record.h"
#include "documents/design/design_doc.h"
#include "documents/design_type/grid_layout.h"
#include "documents/design_type/grid_view.h"
#include "documents/drawing/drawing_doc.h"
#include "documents/tree/design_tree_view.h"
#include "documents/tree/tree_node.h"
#include "documents/tree/tree_print.h"
#include "foundation/hint.h"
#include "graphics/objects/draw_obj.h"
#include "graphics/objects/group.h"
#include "graphics/shapes/graphic_shapes.h"
#include "graphics/shapes/symbol_box_shape.h"
#include "platform/afx/core/cmd_ui.h"
#include "platform/afx/frames/frame_wnd.h"
#include "platform/afx/printing/preview_view.h"
#include "platform/afx/printing/print_info.h"
#include "platform/afx/windows/window_dc.h"
#include "platform/win/dialogs/message_box.h"
#include "platform/win/gdi/device_caps.h"
#include "resources/frame_ids.h"
#include "resources/list_ids.h"
#include "resources/symbol_ids.h"
#include "tests/app/editor_fixture.h"
#include "tests/generator/design_generator.h"
#include "tests/generator/project_generator.h"
#include "tests/support/printed_pages.h"
#include "views/print_settings.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace wd::test {
namespace {

CString Word(UINT nID) {
    CString text;
    text.LoadString(nID);
    return text;
}

// A symbol of n parts, each with its own part list and its view of the first word (and of the
// second with bSecondView); the part at nWithoutView has only the second view. With bFill each view
// holds a fill too.
CNamedList* MakeSymbol(CModelDocument& document, const char* pszName, int nParts, bool bSecondView = false,
                       int nWithoutView = -1, bool bFill = false) {
    CStatus status;
    auto* pSymbol = static_cast<CNamedList*>(document.CreateNamedList(status, pszName));
    for (int i = 0; i < nParts; ++i) {
        const CString suffix = nParts == 1 ? CString() : CString(std::to_string(i + 1).c_str());
        const CString part = CString(pszName) + suffix;
        auto* pList = static_cast<CStringListItem*>(document.CreateStringListItem(status, part));
        auto addView = [&](UINT nWord) {
            auto* pDrawing =
                static_cast<CDrawing*>(document.CreateTitledDrawing(status, part + "." + Word(nWord)));
            pDrawing->SetBounds(status, 0, 0, 60 + 10 * i, 40);
            pDrawing->AddSignal(status, "P1", 4, -10, 20, 0, 20, 1, -1);
            pDrawing->AddSignal(status, "P2", 4, 70 + 10 * i, 20, 60 + 10 * i, 20, 1, -1);
            if (bFill) {
                pDrawing->AddElement41(status, 0, 0, 60, 40, 0, 0);
                pDrawing->AddElement83(status, 10, 10, 1, 0);
            }
            pList->AddDrawing(status, pDrawing);
        };
        if (i != nWithoutView)
            addView(kFirstViewWord);
        if (bSecondView || i == nWithoutView)
            addView(kSecondViewWord);
        pSymbol->InsertEntry(suffix, i, pList, status);
    }
    return pSymbol;
}

// The fill shapes in the object and every group under it.
int CountFills(const CDrawObj* pObj) {
    int nFills = dynamic_cast<const CFillAreaShape*>(pObj) != nullptr ? 1 : 0;
    if (const auto* pGroup = dynamic_cast<const CDrawGroup*>(pObj))
        for (int i = 0; i < pGroup->GetChildCount(); ++i)
            nFills += CountFills(pGroup->GetChild(i));
    return nFills;
}

// An object that fails while it is drawn on paper.
class CFailingObj : public CDrawObj {
public:
    int Draw(CDC* pDC, CGdiCache*, int) override {
        if (pDC->IsPrinting())
            throw std::runtime_error("no ink");
        return 1;
    }
};

class GridViewTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        ASSERT_TRUE(Start());
        wd_gen::CDesignShape shape;
        shape.nDivisor = 1000;
        m_design = std::make_unique<wd_gen::CGeneratedDesign>(shape);
        m_pTemplate = LookupTemplateById(4006);
        ASSERT_NE(m_pTemplate, nullptr);
    }
    void TearDown() override {
        if (m_pTemplate != nullptr)
            m_pTemplate->CloseAllDocuments(TRUE);
        m_design.reset();
        EditorTest::TearDown();
    }
    CModelDocument& Document() { return m_design->Document(); }

    // Opens the symbol and switches its frame to the grid.
    CGridView* OpenGrid(CNamedList* pSymbol) {
        CDesignCreateRecord record(&Document(), nullptr, nullptr, pSymbol);
        m_pDoc = dynamic_cast<CDesignTypeDoc*>(m_pTemplate->OpenDocument(CDocOpenRequest(&record)));
        if (m_pDoc == nullptr)
            return nullptr;
        POSITION pos = m_pDoc->GetFirstViewPosition();
        CView* pView = m_pDoc->GetNextView(pos);
        m_pFrame = dynamic_cast<CDesignTypeFrame*>(pView->GetParentFrame());
        if (m_pFrame == nullptr)
            return nullptr;
        m_pFrame->ShowExtraView();
        return dynamic_cast<CGridView*>(m_pFrame->GetExtraView());
    }
    // The main window and the symbol's frame large enough to see a few cells, painted.
    void ShowLarge() {
        m_app->m_pMainWnd->MoveWindow(0, 0, 1280, 900);
        m_pFrame->MoveWindow(0, 0, 1200, 760);
        m_app->m_pMainWnd->UpdateWindow();
        m_pFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    }
    // Runs a command's state handler on the view: whether it is enabled.
    static BOOL Enabled(CGridView* pGrid, UINT nID) {
        struct Probe : CCmdUI {
            BOOL bEnabled = FALSE;
            void Enable(BOOL bOn) override { bEnabled = bOn; }
        } probe;
        probe.m_nID = nID;
        probe.DoUpdate(pGrid, FALSE);
        return probe.bEnabled;
    }
    static void Key(CGridView* pGrid, UINT vk, UINT repeat = 1) {
        pGrid->SendMessage(WM_KEYDOWN, vk, repeat);
    }

    std::unique_ptr<wd_gen::CGeneratedDesign> m_design;
    CPaletteDocTemplate* m_pTemplate = nullptr;
    CDesignTypeDoc* m_pDoc = nullptr;
    CDesignTypeFrame* m_pFrame = nullptr;
};

TEST_F(GridViewTest, TwoPartsStandInOneRowWithTheShownPartCurrent) {
    CNamedList* pSymbol = MakeSymbol(Document(), "U", 2);
    // A hidden pin of the first part is shown in its cell too.
    CStatus status;
    auto* pFirstView =
        static_cast<CDrawing*>(Document().LoadElement(24, "U1." + Word(kFirstViewWord), status));
    ASSERT_NE(pFirstView, nullptr);
    ASSERT_NE(pFirstView->AddSignal(status, "P3", 4, 30, -10, 30, 0, 0, -1), nullptr);
    CGridView* pGrid = OpenGrid(pSymbol);
    ASSERT_NE(pGrid, nullptr);
    ASSERT_EQ(m_pFrame->GetMode(), 1);
    // The grid hides the page's palette without turning the palette off.
    m_pTemplate->ShowPaletteBar(FALSE, m_pDoc);
    ASSERT_TRUE(m_pTemplate->IsPaletteVisible());
    pGrid->OnGridShown();
    EXPECT_FALSE(m_pTemplate->IsPaletteVisible());
    EXPECT_TRUE(m_pTemplate->IsPaletteEnabled());
    ASSERT_EQ(pGrid->GetCells().size(), 2u);
    EXPECT_EQ(pGrid->GetRows(), 1);
    EXPECT_EQ(pGrid->GetColumns(), 2);
    const int g = ::GetSystemMetrics(SM_CXSCREEN) / 5;
    EXPECT_EQ(pGrid->GetGridUnit(), g);
    const CGridCell& first = *pGrid->GetCells()[0];
    const CGridCell& second = *pGrid->GetCells()[1];
    EXPECT_EQ(first.m_rect, grid_layout::CellRect(0, 0, 1, g));
    EXPECT_EQ(second.m_rect, grid_layout::CellRect(0, 1, 1, g));
    EXPECT_EQ(pGrid->GetCurrentCell(), &first) << "part A is the one on the page";
    // The active grid has the three-pane status bar; leaving it gives the two panes back.
    auto* pMain = dynamic_cast<CMainFrameEx*>(m_app->m_pMainWnd);
    ASSERT_NE(pMain, nullptr);
    EXPECT_EQ(pMain->GetStatusLayout(), 3);
    pGrid->OnActivateView(FALSE, nullptr, pGrid);
    EXPECT_EQ(pMain->GetStatusLayout(), 2);
    pGrid->OnActivateView(TRUE, pGrid, nullptr);
    // Each picture is centred in its cell and no larger than it, and shows every pin.
    for (const auto& pCell : pGrid->GetCells()) {
        ASSERT_TRUE(pCell->m_pShape);
        auto* pPicture = dynamic_cast<CSymbolBoxShape*>(pCell->m_pShape.get());
        ASSERT_NE(pPicture, nullptr);
        EXPECT_EQ(pPicture->GetPinsGroup()->GetChildCount(), pCell.get() == &first ? 3 : 2);
        const CRect box = pCell->m_pShape->m_rect;
        EXPECT_NEAR(box.CenterPoint().x, pCell->m_centre.x, 2);
        EXPECT_NEAR(box.CenterPoint().y, pCell->m_centre.y, 2);
        EXPECT_LE(box.Width(), pCell->m_rect.Width());
    }
    // The drawings themselves did not move.
    auto* pDrawing = static_cast<CDrawing*>(m_pDoc->GetCurrentDrawing());
    EXPECT_EQ(CRect(pDrawing->GetBounds(status)), CRect(0, 0, 60, 40));
    EXPECT_EQ(pGrid->GetTotalGridSize(), CSize(2 * (g / 4 + g) * 2, (g / 4 + g) * 2));
    EXPECT_EQ(m_pDoc->GetPrintExtent(), CPoint(2 * (g / 4 + g) * 2 / 10, (g / 4 + g) * 2 / 10));
    ShowLarge();
    Screenshot(m_pFrame->m_hWnd, "grid-view.png");
}

TEST_F(GridViewTest, APartWithoutTheViewWordShowsItsFrameOnlyAndAnEmptySymbolNothing) {
    CGridView* pGrid = OpenGrid(MakeSymbol(Document(), "W", 3, false, 1));
    ASSERT_NE(pGrid, nullptr);
    ASSERT_EQ(pGrid->GetCells().size(), 3u);
    EXPECT_TRUE(pGrid->GetCells()[0]->m_pShape);
    EXPECT_FALSE(pGrid->GetCells()[1]->m_pShape);
    EXPECT_TRUE(pGrid->GetCells()[2]->m_pShape);
    pGrid->UpdateWindow(); // draws the frame alone
    // Opening the frame-only cell does nothing, nor does opening no cell (Enter without a current one).
    CModelObject* pShown = m_pDoc->GetCurrentDrawing();
    for (CGridCell* pCell : {pGrid->GetCells()[1].get(), static_cast<CGridCell*>(nullptr)}) {
        pGrid->OpenCell(pCell);
        EXPECT_EQ(m_pDoc->GetCurrentDrawing(), pShown);
        EXPECT_EQ(m_pFrame->GetMode(), 1);
    }
    // Without a symbol (or without parts): no cells, the empty scroll area.
    CGridView empty;
    empty.OnUpdate(nullptr, kHintCurrentPart, nullptr);
    EXPECT_TRUE(empty.GetCells().empty());
    EXPECT_EQ(empty.GetTotalSize(), CSize(100, 100));
    EXPECT_EQ(empty.GetTotalGridSize(), CSize(0, 0));
}

// The grid shows each part as it is drawn, its fills included.
TEST_F(GridViewTest, ThePicturesShowTheFillsOfTheirParts) {
    CGridView* pGrid = OpenGrid(MakeSymbol(Document(), "F", 2, false, -1, true));
    ASSERT_NE(pGrid, nullptr);
    for (const auto& pCell : pGrid->GetCells()) {
        auto* pShape = dynamic_cast<CSymbolEntryShape*>(pCell->m_pShape.get());
        ASSERT_NE(pShape, nullptr);
        EXPECT_EQ(CountFills(pShape), 1) << "cell " << pCell->m_nIndex;
    }
}

TEST_F(GridViewTest, KeysAndCommandsMoveTheCurrentCellAndEnterOpensIt) {
    CGridView* pGrid = OpenGrid(MakeSymbol(Document(), "K", 7));
    ASSERT_NE(pGrid, nullptr);
    const auto& cells = pGrid->GetCells();
    ASSERT_EQ(cells.size(), 7u);
    EXPECT_EQ(pGrid->GetColumns(), 4);
    Key(pGrid, VK_END);
    EXPECT_EQ(pGrid->GetCurrentCell(), cells[6].get());
    Key(pGrid, VK_TAB, 2); // the repeat count is the step
    EXPECT_EQ(pGrid->GetCurrentCell(), cells[1].get());
    Key(pGrid, VK_RIGHT, 2);
    EXPECT_EQ(pGrid->GetCurrentCell(), cells[3].get());
    Key(pGrid, VK_DOWN); // the short last row has no column 3
    EXPECT_EQ(pGrid->GetCurrentCell(), cells[3].get());
    Key(pGrid, VK_LEFT);
    Key(pGrid, VK_DOWN);
    EXPECT_EQ(pGrid->GetCurrentCell(), cells[6].get());
    pGrid->SendMessage(WM_COMMAND, ID_SYMBOL_NEXT_PART);
    EXPECT_EQ(pGrid->GetCurrentCell(), cells[0].get());
    pGrid->SendMessage(WM_COMMAND, ID_SYMBOL_PREVIOUS_PART);
    EXPECT_EQ(pGrid->GetCurrentCell(), cells[6].get());
    Key(pGrid, VK_HOME);
    ShowLarge();
    Key(pGrid, VK_RIGHT);
    // The frame moves at once: the new current cell's thick outline reaches the row above its
    // square, the old one's thin outline does not.
    {
        CClientDC dc(pGrid);
        auto above = [&](const CGridCell& cell) {
            CPoint at((cell.m_rect.left + cell.m_rect.right) / 2, cell.m_rect.top - 1);
            at -= pGrid->GetDeviceScrollPosition();
            return dc.GetPixel(at.x, at.y);
        };
        EXPECT_EQ(above(*cells[1]), RGB(0, 0, 0));
        EXPECT_EQ(above(*cells[0]), RGB(255, 255, 255));
    }
    // A click on the third cell makes it current.
    CPoint at = cells[2]->m_centre;
    at -= pGrid->GetDeviceScrollPosition();
    pGrid->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    pGrid->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
    ASSERT_EQ(pGrid->GetCurrentCell(), cells[2].get());
    Key(pGrid, VK_RETURN);
    EXPECT_EQ(m_pFrame->GetMode(), 0) << "the page views show again";
    CStatus status;
    EXPECT_EQ(m_pDoc->GetCurrentPart(), m_pDoc->GetSymbol()->GetItem(2, status));
}

TEST_F(GridViewTest, ADoubleClickOnACellOpensItsPart) {
    CGridView* pGrid = OpenGrid(MakeSymbol(Document(), "D", 3));
    ASSERT_NE(pGrid, nullptr);
    CPoint at = pGrid->GetCells()[1]->m_centre;
    at -= pGrid->GetDeviceScrollPosition();
    pGrid->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(at.x, at.y));
    EXPECT_EQ(m_pFrame->GetMode(), 0);
    CStatus status;
    EXPECT_EQ(m_pDoc->GetCurrentPart(), m_pDoc->GetSymbol()->GetItem(1, status));
    EXPECT_EQ(m_pDoc->GetCurrentViewWord().CompareNoCase(Word(kFirstViewWord)), 0);
    // The grid shows again at zoom 1, laid out anew, with that part current.
    m_pFrame->ShowExtraView();
    EXPECT_EQ(pGrid->GetCurrentCell(), pGrid->GetCells()[1].get());
    m_pFrame->ShowPanes();
    ShowLarge();
    Screenshot(m_pFrame->m_hWnd, "grid-page-view.png");
}

TEST_F(GridViewTest, ZoomDoublesUpToEightAndHalvesDownToOne) {
    CGridView* pGrid = OpenGrid(MakeSymbol(Document(), "Z", 2));
    ASSERT_NE(pGrid, nullptr);
    const int g = pGrid->GetGridUnit();
    EXPECT_FALSE(Enabled(pGrid, ID_VIEW_ZOOM_OUT));
    pGrid->SendMessage(WM_COMMAND, ID_VIEW_ZOOM_OUT);
    EXPECT_EQ(pGrid->GetScale(), 1);
    for (int expected : {2, 4, 8, 8}) {
        pGrid->SendMessage(WM_COMMAND, ID_VIEW_ZOOM_IN);
        EXPECT_EQ(pGrid->GetScale(), expected);
    }
    EXPECT_FALSE(Enabled(pGrid, ID_VIEW_ZOOM_IN));
    pGrid->OnZoomIn(); // a command that reaches the view without the menu's check
    EXPECT_EQ(pGrid->GetScale(), 8);
    EXPECT_TRUE(Enabled(pGrid, ID_VIEW_ZOOM_OUT));
    EXPECT_TRUE(Enabled(pGrid, ID_SYMBOL_OPEN_PART));
    EXPECT_FALSE(Enabled(pGrid, ID_EDIT_COPY)) << "nothing to copy in the grid";
    EXPECT_EQ(pGrid->GetCells()[1]->m_rect, grid_layout::CellRect(0, 1, 8, g)) << "laid out at the new zoom";
    EXPECT_EQ(pGrid->GetTotalSize(), CSize(2 * 8 * g + 3 * (g / 4), 8 * g + 2 * (g / 4)));
    for (int expected : {4, 2, 1, 1}) {
        pGrid->SendMessage(WM_COMMAND, ID_VIEW_ZOOM_OUT);
        EXPECT_EQ(pGrid->GetScale(), expected);
    }
    // Showing the grid again starts at zoom 1.
    pGrid->SendMessage(WM_COMMAND, ID_VIEW_ZOOM_IN);
    m_pFrame->ShowPanes();
    m_pFrame->ShowExtraView();
    EXPECT_EQ(pGrid->GetScale(), 1);
}

TEST_F(GridViewTest, TheRectangleHintRepaintsThatRectangleAndWithoutOneTheWholeGrid) {
    CGridView* pGrid = OpenGrid(MakeSymbol(Document(), "H", 2));
    ASSERT_NE(pGrid, nullptr);
    pGrid->UpdateWindow();
    CRect update;
    ASSERT_FALSE(pGrid->GetUpdateRect(&update, FALSE));
    const CRect cell = pGrid->GetCells()[0]->m_rect;
    CRectHint hint(cell);
    pGrid->OnUpdate(nullptr, kHintGridRect, &hint);
    ASSERT_TRUE(pGrid->GetUpdateRect(&update, FALSE));
    CRect expected = cell;
    expected.OffsetRect(-pGrid->GetDeviceScrollPosition());
    CRect client;
    pGrid->GetClientRect(&client);
    expected.IntersectRect(&expected, &client);
    EXPECT_EQ(update, expected);
    pGrid->UpdateWindow();
    pGrid->GetCells()[1]->Invalidate(); // -13 without a rectangle
    ASSERT_TRUE(pGrid->GetUpdateRect(&update, FALSE));
    EXPECT_EQ(update, client);
}

// Redrawing everything, or laying the cells out anew, paints the grid on a fresh background: what was left
// outside the cells goes.
TEST_F(GridViewTest, TheRedrawHintPaintsTheGridOnAFreshBackground) {
    // One symbol for each hint; "L" would clash with a list of the generated design.
    using Case = std::pair<const char*, LPARAM>;
    for (const auto& [pszSymbol, lHint] : {Case{"R", kHintRedrawAll}, Case{"Q", kHintCurrentPart}}) {
        CGridView* pGrid = OpenGrid(MakeSymbol(Document(), pszSymbol, 2));
        ASSERT_NE(pGrid, nullptr) << pszSymbol;
        ShowLarge();
        CRect client;
        pGrid->GetClientRect(&client);
        const CPoint stray(client.right - 4, client.bottom - 4);
        for (const auto& pCell : pGrid->GetCells()) {
            CRect area = pCell->m_rect;
            area.OffsetRect(-pGrid->GetDeviceScrollPosition());
            ASSERT_FALSE(area.PtInRect(stray)) << "the corner is outside every cell";
        }
        {
            CClientDC dc(pGrid);
            dc.SetPixel(stray.x, stray.y, RGB(0, 0, 0));
        }
        pGrid->OnUpdate(nullptr, lHint, nullptr);
        pGrid->UpdateWindow();
        CClientDC dc(pGrid);
        EXPECT_EQ(dc.GetPixel(stray.x, stray.y), RGB(255, 255, 255)) << pszSymbol;
    }
}

// ---- Printing ----

class GridViewPrinting : public GridViewTest {
protected:
    void SetUp() override {
        GridViewTest::SetUp();
        m_printFolder = m_folder + "/printed";
        std::filesystem::create_directories(m_printFolder);
        WdSetPrintFolder(m_printFolder.c_str());
    }
    void TearDown() override {
        WdSetPrintFolder("");
        GridViewTest::TearDown();
    }
    std::vector<std::string> Pdfs() const { return PdfFiles(m_printFolder); }
    // The stored choices that direct printing uses.
    void StoreChoices(int nMode, int nPercent) {
        CPrintSettings* pSettings = m_app->GetPrintSettings();
        pSettings->SetInt(CPrintSettings::kScaleMode, nMode);
        pSettings->SetInt(CPrintSettings::kPercent,
                          static_cast<int>(nPercent * CPrintSettings::kStoreFactor));
    }
    std::string m_printFolder;
};

TEST_F(GridViewPrinting, AScaleThatNeedsTilesPrintsThePagesOfTheFormulaAndPageOneShowsACellFrame) {
    CGridView* pGrid = OpenGrid(MakeSymbol(Document(), "T", 81));
    ASSERT_NE(pGrid, nullptr);
    StoreChoices(2, 100);
    pGrid->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
    const auto files = Pdfs();
    ASSERT_EQ(files.size(), 1u);
    CDC dc;
    ASSERT_TRUE(m_app->CreatePrinterDC(dc));
    const grid_layout::CPrinterCaps caps{dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES),
                                         dc.GetDeviceCaps(LOGPIXELSX), dc.GetDeviceCaps(LOGPIXELSY)};
    const CSize page = grid_layout::PageHundredths(caps);
    const CPoint extent = m_pDoc->GetPrintExtent();
    const int scale = grid_layout::PrintScale(2, 100.0, page, extent);
    const CSize tiles = grid_layout::PageTiles(scale, extent, page);
    ASSERT_GT(tiles.cx * tiles.cy, 1) << "the test needs a grid wider than a page";
    char expected[64];
    std::snprintf(expected, sizeof expected, "Pages:           %d\n", int(tiles.cx * tiles.cy));
    const std::string info = RunCommand("pdfinfo '" + files[0] + "'");
    EXPECT_NE(info.find(expected), std::string::npos) << info;
    // Page 1 at the printer's resolution: the first cell's top edge is drawn.
    const int dpi = caps.nDpiX;
    const CGreyImage image = RasterizePage(files[0], 1, dpi, m_printFolder + "/page");
    ASSERT_GT(image.width, 0);
    const DeviceDescription* pPrinter = WdFindDevice(WdPrinterNames().front().c_str());
    ASSERT_NE(pPrinter, nullptr);
    const int percent = grid_layout::PrintPercent(scale, grid_layout::ScaleWhilePrinting(dpi, 10, 1), 1);
    const CRect cell = pGrid->GetCells()[0]->m_rect;
    const int y = pPrinter->offsetY + cell.top * percent / 100;
    const int x = pPrinter->offsetX + (cell.left + cell.right) / 2 * percent / 100;
    const bool dark = image.HasDarkAround(x, y, 3);
    EXPECT_TRUE(dark) << "no frame at " << x << ", " << y;
    EXPECT_EQ(pGrid->GetScale(), 1);
    EXPECT_EQ(pGrid->GetSavedScale(), -1);
}

TEST_F(GridViewPrinting, PrintAsksFirstAndPrintsOnlyOnOk) {
    CGridView* pGrid = OpenGrid(MakeSymbol(Document(), "Q", 2));
    ASSERT_NE(pGrid, nullptr);
    for (const UINT vk : {VK_ESCAPE, VK_RETURN}) {
        WhenIdle([this, vk] { Display().TypeKey(vk); });
        pGrid->SendMessage(WM_COMMAND, ID_FILE_PRINT);
        EXPECT_EQ(Pdfs().size(), vk == VK_RETURN ? 1u : 0u) << (vk == VK_RETURN ? "OK" : "Cancel");
    }
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
}

TEST_F(GridViewPrinting, AnObjectThatFailsMidPrintLeavesTheGridsZoomAndTheMainWindowAsTheyWere) {
    CGridView* pGrid = OpenGrid(MakeSymbol(Document(), "F", 2));
    ASSERT_NE(pGrid, nullptr);
    pGrid->SendMessage(WM_COMMAND, ID_VIEW_ZOOM_IN);
    ASSERT_EQ(pGrid->GetScale(), 2);
    const CRect before = pGrid->GetCells()[1]->m_pShape->m_rect;
    pGrid->GetCells()[0]->m_pShape = std::make_unique<CFailingObj>();
    StoreChoices(0, 100);
    bool bThrown = false;
    try {
        CPrintInfo info;
        pGrid->OnGridPrintDirect();
    } catch (const std::exception&) {
        bThrown = true;
    }
    EXPECT_TRUE(bThrown);
    EXPECT_EQ(pGrid->GetScale(), 2);
    EXPECT_EQ(pGrid->GetSavedScale(), -1);
    EXPECT_EQ(pGrid->GetCells()[1]->m_pShape->m_rect, before) << "the pictures stay where they were";
    EXPECT_TRUE(m_app->m_pMainWnd->IsWindowEnabled());
    EXPECT_TRUE(Pdfs().empty()) << "the failed job was dropped";
}

TEST_F(GridViewPrinting, ThePreviewShowsTheGridsFirstPage) {
    CGridView* pGrid = OpenGrid(MakeSymbol(Document(), "P", 4));
    ASSERT_NE(pGrid, nullptr);
    pGrid->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
    auto* pMain = dynamic_cast<CFrameWnd*>(m_app->m_pMainWnd);
    ASSERT_NE(pMain, nullptr);
    auto* pPreview = dynamic_cast<CPreviewView*>(pMain->GetActiveView());
    ASSERT_NE(pPreview, nullptr);
    EXPECT_EQ(pPreview->GetCurrentPage(), 1u);
    pPreview->UpdateWindow();
    EXPECT_EQ(pGrid->GetSavedScale(), -1) << "the zoom is back after the page was drawn";
    pPreview->OnPreviewClose();
}

// The end of a grid's printing lets go of the application's printing document only when it is the
// grid's own.
TEST_F(GridViewPrinting, TheEndOfPrintingClearsOnlyTheGridsOwnPrintingDocument) {
    CGridView* pGrid = OpenGrid(MakeSymbol(Document(), "E", 2));
    ASSERT_NE(pGrid, nullptr);
    CDocument other;
    CDC dc;
    CPrintInfo info;
    m_app->m_pPrintingDocument = &other;
    pGrid->OnEndPrinting(&dc, &info);
    EXPECT_EQ(m_app->m_pPrintingDocument, &other);
    m_app->m_pPrintingDocument = pGrid->GetDocument();
    pGrid->OnEndPrinting(&dc, &info);
    EXPECT_EQ(m_app->m_pPrintingDocument, nullptr);
}

// A symbol selected in the design tree prints through a symbol document opened for the run.
class GridTreePrinting : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        const std::string path = TempPath("symbols.wdp");
        CModelEngine engine;
        wd_gen::CProjectShape shape;
        shape.bSecondFormat = false; // the tree shows the design's own symbols
        ASSERT_FALSE(wd_gen::WriteProjectFile(engine, path.c_str(), shape).IsFailure());
        ASSERT_TRUE(Start());
        m_project = dynamic_cast<CDesignDoc*>(m_app->OpenDocumentFile(path.c_str()));
        ASSERT_NE(m_project, nullptr);
        m_printFolder = m_folder + "/printed";
        std::filesystem::create_directories(m_printFolder);
        WdSetPrintFolder(m_printFolder.c_str());
    }
    void TearDown() override {
        WdSetPrintFolder("");
        EditorTest::TearDown();
    }
    int Line(const char* text) const {
        for (int i = 0; i < m_project->GetCount(); ++i)
            if (m_project->GetNode(i)->GetText() == text)
                return i;
        return -1;
    }
    CDesignTreeView* TreeView() const {
        for (POSITION pos = m_project->GetFirstViewPosition(); pos != nullptr;)
            if (auto* pView = dynamic_cast<CDesignTreeView*>(m_project->GetNextView(pos)))
                return pView;
        return nullptr;
    }
    CDesignDoc* m_project = nullptr;
    std::string m_printFolder;
};

TEST_F(GridTreePrinting, ASelectedSymbolPrintsItsGridsPagesAndItsDocumentClosesAgain) {
    CModelDocument* pModel = m_project->GetModelDocument();
    if (pModel == nullptr)
        pModel = m_project->GetSecondFormatDocument();
    ASSERT_NE(pModel, nullptr);
    MakeSymbol(*pModel, "SYM", 81);
    m_project->RebuildTree(FALSE);
    const int nLine = Line("SYM");
    ASSERT_GE(nLine, 0);
    m_project->ClearSelection();
    m_project->SelectRange(nLine, -3, -2);
    m_app->GetPrintSettings()->SetInt(CPrintSettings::kScaleMode, 2);
    m_app->GetPrintSettings()->SetInt(CPrintSettings::kPercent,
                                      static_cast<int>(100 * CPrintSettings::kStoreFactor));
    const int nSheetsBefore = m_project->GetSheetDocumentCount();
    CDesignTreeView* pTree = TreeView();
    ASSERT_NE(pTree, nullptr);
    pTree->SendMessage(WM_COMMAND, ID_TREE_PRINT_DIRECT, 0);
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
    const auto files = PdfFiles(m_printFolder);
    ASSERT_EQ(files.size(), 1u);
    // The layout of the tree: the grid's extent at the dialog's percent over the printable area.
    CDC dc;
    ASSERT_TRUE(m_app->CreatePrinterDC(dc));
    const int dpiX = dc.GetDeviceCaps(LOGPIXELSX), dpiY = dc.GetDeviceCaps(LOGPIXELSY);
    const CPrinterArea area{dc.GetDeviceCaps(HORZRES) - dpiX / 8, dc.GetDeviceCaps(VERTRES) - dpiY / 8, dpiX,
                            dpiY};
    CTreePrintChoices choices;
    choices.nScaleMode = 2;
    choices.fScale = 1.0f;
    const int g = ::GetSystemMetrics(SM_CXSCREEN) / 5;
    const CSize extent(9 * (g / 4 + g) * 2 / 10, 9 * (g / 4 + g) * 2 / 10);
    BOOL bOne = FALSE;
    const CPrintItemRecord record = tree_print::LayoutSymbol(choices, area, extent, &bOne);
    ASSERT_GT(record.nPageCount, 1);
    char expected[64];
    std::snprintf(expected, sizeof expected, "Pages:           %d\n", int(record.nPageCount));
    const std::string info = RunCommand("pdfinfo '" + files[0] + "'");
    EXPECT_NE(info.find(expected), std::string::npos) << info;
    const CGreyImage image = RasterizePage(files[0], 1, dpiX, m_printFolder + "/page");
    EXPECT_TRUE(std::any_of(image.pixels.begin(), image.pixels.end(), [](unsigned char c) {
        return c < 160;
    })) << "page 1 is blank";
    EXPECT_EQ(m_project->GetSheetDocumentCount(), nSheetsBefore)
        << "the symbol opened for printing is closed";
    auto* pTemplate = dynamic_cast<CDesignTypeDocTemplate*>(LookupTemplateById(4006));
    ASSERT_NE(pTemplate, nullptr);
    EXPECT_EQ(pTemplate->GetFirstDocPosition(), nullptr);
}

} // namespace
} // namespace wd::test
