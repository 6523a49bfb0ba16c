// A design written through the database's public operations and opened from its file shows as it
// is: a sheet whose paper (1.1 by 0.85 inches) is smaller than what is drawn on it, with a wire,
// a named bus, a text and a part whose symbol has bounds but no graphics and no pin. The
// part's shape stands where the part is placed, the view reaches and draws what lies past the
// paper, and a click on empty paper selects nothing while one on the part selects it. A sheet
// opened on the page outside any project saves the design itself.
#include "app/palette_doc_template.h"
#include "dbcore/drawings/drawing.h"
#include "dbcore/model_engine.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "documents/design/design_doc.h"
#include "documents/sheet/sheet_doc.h"
#include "documents/tree/tree_node.h"
#include "elements/instances/instance_element.h"
#include "elements/pages/drawing_page.h"
#include "elements/pages/edit_session.h"
#include "graphics/cache/gdi_cache.h"
#include "graphics/shapes/shape_types.h"
#include "platform/afx/frames/frame_wnd.h"
#include "storage/stored_item_container.h"
#include "tests/app/editor_fixture.h"
#include "views/sheet_view.h"
#include "views/sheet_view_base.h"

#include <string>

namespace wd::test {
namespace {

// The design's one sheet, S1 of container CORE.
void WriteDesign(const std::string& path) {
    CModelEngine engine;
    CStatus status;
    CModelDocument* pDocument = engine.CreateModelDocument(path.c_str(), status);
    ASSERT_NE(pDocument, nullptr);
    auto* pSymbol = static_cast<CDrawing*>(pDocument->CreateTitledDrawing(status, "PART"));
    pSymbol->SetBounds(status, 0, 0, 40, 20);
    auto* pItems = static_cast<CStringListItem*>(pDocument->CreateStringListItem(status, "parts"));
    pItems->AddDrawing(status, pSymbol);
    auto* pList = static_cast<CNamedList*>(pDocument->CreateNamedList(status, "PARTS"));
    CListEntry* pEntry = pList->InsertEntry("R", -1, pItems, status);
    pDocument->TouchNamedList(status, pList);
    CString container = "CORE";
    auto* pContainer = static_cast<CStoredItemContainer*>(pDocument->CreateItemContainer(status, container));
    ASSERT_NE(pContainer, nullptr);
    CString sheet = "S1";
    CDrawingPage* pPage = pContainer->InsertItem(status, sheet, -1);
    ASSERT_NE(pPage, nullptr);
    pPage->SetPaperSize(status, 1100, 850);
    const POINT wire[] = {{100, 100}, {300, 100}, {300, 200}};
    ASSERT_NE(pPage->AddWireFromPoints(status, wire, 3, 48), nullptr);
    ASSERT_NE(pPage->AddNamedBus(status, "D[0:3]", POINT{100, 300}, POINT{500, 300}, 48), nullptr);
    ASSERT_NE(pPage->AddInstanceElement(status, "U1", "PARTS", pSymbol, pEntry, 400, 100, 0, 0, 48), nullptr);
    const int32_t text[] = {100, 400, 200, 414, 100, 400};
    ASSERT_NE(pPage->AddBlockElementOfKind(status, 61, text, 6, 100, 400, 0, "A text"), nullptr);
    pContainer->CommitItem(status, pPage);
    engine.MarkAllChanged(pDocument);
    ASSERT_FALSE(engine.SaveDocument(pDocument).IsFailure());
    engine.CloseDocument(pDocument);
}

class LoadedSheet : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        const std::string path = TempPath("loaded.wdp");
        ASSERT_NO_FATAL_FAILURE(WriteDesign(path));
        ASSERT_TRUE(Start());
        auto* pProject = dynamic_cast<CDesignDoc*>(m_app->OpenDocumentFile(path.c_str()));
        ASSERT_NE(pProject, nullptr);
        ASSERT_TRUE(pProject->ExpandLine(pProject->GetNode(0), 0, nullptr));
        m_pPage = dynamic_cast<CDrawingPage*>(pProject->GetNode(1)->GetObject());
        ASSERT_NE(m_pPage, nullptr);
        m_pSheet = dynamic_cast<CSheetDoc*>(pProject->OpenSheetDocument(m_pPage, nullptr));
        ASSERT_NE(m_pSheet, nullptr);
        POSITION position = m_pSheet->GetFirstViewPosition();
        m_pView = dynamic_cast<CSheetView*>(m_pSheet->GetNextView(position));
        ASSERT_NE(m_pView, nullptr);
        MainFrame()->MoveWindow(0, 0, 1000, 800);
        m_pView->GetParentFrame()->MoveWindow(0, 0, 900, 600);
        Pump();
    }
    void Pump() {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }
    CModelObject* Element(CDrawingPage::EList list) const {
        return static_cast<CModelObject*>(m_pPage->GetList(list).GetAt(0));
    }
    CPoint ClientOf(CPoint doc) {
        m_pView->DocToClient(doc);
        return doc;
    }
    void ClickAt(CPoint doc) {
        const CPoint client = ClientOf(doc);
        Click(m_pView->m_hWnd, client.x, client.y);
        Pump();
        Display().AdvanceClock(1000);
    }

    CDrawingPage* m_pPage = nullptr;
    CSheetDoc* m_pSheet = nullptr;
    CSheetView* m_pView = nullptr;
};

TEST_F(LoadedSheet, EveryElementShowsWhereItStandsAlsoPastThePaper) {
    CStatus status;
    ASSERT_EQ(m_pSheet->GetPaperSize(), CSize(110, 85)) << "the paper the design gives";
    // The part shows nothing of its symbol, but stands where it is placed, as large as its body.
    auto* pPart = static_cast<CKind13Element*>(Element(CDrawingPage::kInstances));
    CDrawObj* pPartShape = GetObjectShape(pPart);
    ASSERT_NE(pPartShape, nullptr);
    EXPECT_EQ(pPartShape->m_rect, CRect(pPart->GetBounds(status)));
    EXPECT_EQ(pPartShape->m_rect, CRect(400, 100, 440, 120));
    // A move takes it along at once.
    pPartShape->MoveBy(CPoint(0, 50), TRUE);
    EXPECT_EQ(pPartShape->m_rect, CRect(pPart->GetBounds(status)));
    EXPECT_EQ(pPartShape->m_rect, CRect(400, 150, 440, 170));
    pPartShape->MoveBy(CPoint(0, -50), TRUE);

    // The view scrolls over everything drawn, and draws it.
    CRect drawn;
    m_pSheet->GetObjectsBounds(drawn);
    const CSize total = m_pView->GetTotalSize();
    EXPECT_GE(m_pView->Unscale(total.cx), drawn.right);
    EXPECT_GE(m_pView->Unscale(total.cy), drawn.bottom);
    const COLORREF background = m_app->GetGdiCache()->GetColor(kColorSheetBackground);
    // On the bus and on the wire's second segment, both past the paper.
    for (const CPoint on : {CPoint(400, 300), CPoint(300, 150)}) {
        m_pView->CenterOn(on);
        m_pView->Invalidate();
        ::UpdateWindow(m_pView->m_hWnd);
        HDC dc = ::GetDC(m_pView->m_hWnd);
        const CPoint client = ClientOf(on);
        CRect inside;
        m_pView->GetClientRect(&inside);
        EXPECT_TRUE(inside.PtInRect(client)) << on.x << "," << on.y;
        EXPECT_NE(::GetPixel(dc, client.x, client.y), background) << on.x << "," << on.y;
        ::ReleaseDC(m_pView->m_hWnd, dc);
    }
}

TEST_F(LoadedSheet, AClickOnEmptyPaperSelectsNothingAndOneOnThePartSelectsIt) {
    m_pView->SetZoom(150, TRUE);
    m_pView->CenterOn(CPoint(250, 200));
    Pump();
    for (const CPoint empty : {CPoint(50, 40), CPoint(200, 250), CPoint(450, 200)}) {
        ClickAt(empty);
        EXPECT_EQ(m_pSheet->GetSelectionCount(), 0) << empty.x << "," << empty.y;
    }
    ClickAt(CPoint(420, 110));
    ASSERT_EQ(m_pSheet->GetSelectionCount(), 1);
    EXPECT_EQ(m_pSheet->GetSingle(FALSE), GetObjectShape(Element(CDrawingPage::kInstances)));
}

// The sheet's page of the design file at the path, read by an engine of its own: the count of the
// list's elements; -1 when the page does not open.
int SavedElements(const std::string& path, CDrawingPage::EList list) {
    CModelEngine engine;
    CStatus status;
    CModelDocument* pDocument = engine.OpenDocument(path.c_str(), status);
    if (pDocument == nullptr)
        return -1;
    auto* pContainer = dynamic_cast<CStoredItemContainer*>(pDocument->LoadItemContainer("CORE", status));
    CDrawingPage* pPage = pContainer != nullptr ? pContainer->FindItem("S1", status) : nullptr;
    const int nCount = pPage != nullptr ? static_cast<int>(pPage->GetList(list).GetSize()) : -1;
    engine.CloseDocument(pDocument);
    return nCount;
}

class SheetOutsideAProject : public EditorTest {};

// With no project to commit it, the sheet commits its page and saves the design through the
// program's engine.
TEST_F(SheetOutsideAProject, SavingTheSheetWritesItsEditToTheDesignFile) {
    const std::string path = TempPath("alone.wdp");
    ASSERT_NO_FATAL_FAILURE(WriteDesign(path));
    ASSERT_EQ(SavedElements(path, CDrawingPage::kPolylines), 2);
    ASSERT_TRUE(Start());
    CModelEngine* pEngine = m_app->GetEngine();
    ASSERT_NE(pEngine, nullptr);
    CStatus status;
    CModelDocument* pDocument = pEngine->OpenDocument(path.c_str(), status);
    ASSERT_NE(pDocument, nullptr);
    auto* pContainer = dynamic_cast<CStoredItemContainer*>(pDocument->LoadItemContainer("CORE", status));
    ASSERT_NE(pContainer, nullptr);
    CDrawingPage* pPage = pContainer->FindItem("S1", status);
    ASSERT_NE(pPage, nullptr);
    {
        CSheetDoc sheet;
        sheet.m_bAutoDelete = FALSE;
        sheet.SetGdiCache(m_app->GetGdiCache());
        CShapeRef ref(pPage, nullptr, nullptr);
        ASSERT_TRUE(sheet.OnOpenRequest(CDocOpenRequest(&ref)));
        CDrawObj* pWire =
            GetObjectShape(static_cast<CModelObject*>(pPage->GetList(CDrawingPage::kPolylines).GetAt(0)));
        ASSERT_NE(pWire, nullptr);
        CEditScope scope(pPage);
        sheet.Select(pWire, 2, FALSE, FALSE, TRUE);
        sheet.DeleteSelection();
        scope.End();
        EXPECT_TRUE(sheet.SaveSheet());
        EXPECT_FALSE(sheet.IsModified());
    }
    pEngine->CloseDocument(pDocument);
    EXPECT_EQ(SavedElements(path, CDrawingPage::kPolylines), 1) << "the bus stays, the wire is gone";
}

} // namespace
} // namespace wd::test
