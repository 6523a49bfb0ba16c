// Template 4003 in the running editor: a shape reference opens a sheet in a frame of its own, the
// same sheet through the same instance context brings that frame back, another context or the
// sheet alone opens a second document, and a path opens nothing.
#include "app/child_frames.h"
#include "app/main_frame.h"
#include "app/palette_bars.h"
#include "documents/design/design_create_record.h"
#include "documents/design_type/design_type_doc.h"
#include "documents/design_type/design_type_frame.h"
#include "documents/sheet/sheet_doc.h"
#include "documents/sheet/sheet_templates.h"
#include "elements/instances/instance_element.h"
#include "foundation/named_collection.h"
#include "graphics/shapes/shape_types.h"
#include "params/items/list_prop_item.h"
#include "params/items/text_prop_item.h"
#include "platform/afx/bars/tool_bar.h"
#include "platform/afx/views/view.h"
#include "tests/app/editor_fixture.h"
#include "tests/documents/documents_fixture.h"
#include "tests/generator/design_generator.h"
#include "views/page_view.h"

#include <functional>
#include <string>

namespace wd::test {
namespace {

class CSheetTestView : public CView {
    DECLARE_DYNCREATE(CSheetTestView)
public:
    void OnDraw(CDC*) override {}
};
IMPLEMENT_DYNCREATE(CSheetTestView, CView)

// The extra view: it records the commands that tell it whether it shows.
class CExtraTestView : public CView {
    DECLARE_DYNCREATE(CExtraTestView)
public:
    void OnDraw(CDC*) override {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_COMMAND)
            m_commands.push_back(static_cast<UINT>(wParam));
        return CView::WindowProc(message, wParam, lParam);
    }
    std::vector<UINT> m_commands;
};
IMPLEMENT_DYNCREATE(CExtraTestView, CView)

class NoContext : public CHierarchyContext {};

// A drawing document that opens the record's object as its current drawing.
class CDrawingTestDoc : public CDesignTypeDocBase {
    DECLARE_DYNCREATE(CDrawingTestDoc)
public:
    BOOL OnOpenRequest(const CDocOpenRequest& request) override {
        const auto* pRecord = dynamic_cast<const CDesignCreateRecord*>(request.GetRecord());
        if (pRecord == nullptr)
            return FALSE;
        m_pCurrentDrawing = pRecord->m_pObject;
        ++m_nOpens;
        return TRUE;
    }
    int m_nOpens = 0;
};
IMPLEMENT_DYNCREATE(CDrawingTestDoc, CDesignTypeDocBase)

class SheetTemplate : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        ASSERT_TRUE(Start());
        wd_gen::CDesignShape shape;
        shape.nDivisor = 200;
        m_design = std::make_unique<wd_gen::CGeneratedDesign>(shape);
        m_pTemplate =
            new CSheetDocTemplate(RUNTIME_CLASS(CChildFrameBase), RUNTIME_CLASS(CSheetTestView), nullptr);
        m_app->AddDocTemplate(m_pTemplate);
    }
    void TearDown() override {
        // The sheets go before the design they show.
        m_pTemplate->CloseAllDocuments(TRUE);
        m_design.reset();
        EditorTest::TearDown();
    }
    CDocument* Open(CHierarchyContext* pContext) {
        CShapeRef ref(&m_design->Page(), pContext, nullptr);
        return m_pTemplate->OpenDocument(CDocOpenRequest(&ref));
    }
    int Count() const {
        int n = 0;
        for (POSITION position = m_pTemplate->GetFirstDocPosition(); position != nullptr; ++n)
            m_pTemplate->GetNextDoc(position);
        return n;
    }

    std::unique_ptr<wd_gen::CGeneratedDesign> m_design;
    CSheetDocTemplate* m_pTemplate = nullptr;
};

TEST_F(SheetTemplate, OpensEachSheetOncePerInstanceContextAndNoPath) {
    NoContext context;
    CDocument* pDirect = Open(nullptr);
    ASSERT_NE(pDirect, nullptr);
    EXPECT_EQ(Open(nullptr), pDirect);
    EXPECT_EQ(Count(), 1);
    CDocument* pInside = Open(&context);
    ASSERT_NE(pInside, nullptr);
    EXPECT_NE(pInside, pDirect);
    EXPECT_EQ(Open(&context), pInside);
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(m_pTemplate->FindSheetDocument(&m_design->Page(), &context), pInside);

    // Setting 6219 at '0' colours by shape type; at any other value every type takes it.
    auto* pSheet = dynamic_cast<CSheetDoc*>(pDirect);
    ASSERT_NE(pSheet, nullptr);
    EXPECT_EQ(pSheet->GetDefaultColor(0xfffb), 225);
    auto* pColor = dynamic_cast<CChoicePropItem*>(m_pTemplate->GetSettingsCollection()->LookupById(6219));
    ASSERT_NE(pColor, nullptr);
    pColor->SetValue(50);
    EXPECT_EQ(pSheet->GetDefaultColor(0xfffb), 50);
    EXPECT_EQ(pSheet->GetDefaultColor(0xffff), 50);
    pColor->SetValue(48);

    EXPECT_EQ(m_pTemplate->OpenDocumentFile("/etc/hostname"), nullptr);
    EXPECT_EQ(m_pTemplate->OpenDocument(CDocOpenRequest("/etc/hostname")), nullptr);
    CDocument* pMatch = nullptr;
    EXPECT_EQ(m_pTemplate->MatchDocType("/etc/hostname", pMatch), CDocTemplate::noAttempt);
    EXPECT_EQ(Count(), 2);
}

// The sheet reads and writes the template's settings by id: 6219 and 6220 take a value byte,
// 6221 and 6222 answer the first value of their chosen pair; 6220 has no item and changes nothing.
TEST_F(SheetTemplate, TheSheetReachesTheTemplatesSettingsById) {
    auto* pSheet = dynamic_cast<CSheetDoc*>(Open(nullptr));
    ASSERT_NE(pSheet, nullptr);
    CNamedCollection* pSettings = m_pTemplate->GetSettingsCollection();
    auto* pColor = dynamic_cast<CChoicePropItem*>(pSettings->LookupById(6219));
    auto* pPen = dynamic_cast<CListPropItemA*>(pSettings->LookupById(6221));
    auto* pFill = dynamic_cast<CListPropItemB*>(pSettings->LookupById(6222));
    ASSERT_NE(pColor, nullptr);
    ASSERT_NE(pPen, nullptr);
    ASSERT_NE(pFill, nullptr);
    EXPECT_EQ(pSettings->LookupById(6220), nullptr);
    // The colour setting's '0' stands for colour by shape type.
    struct Case {
        const char* name;
        std::function<void(int)> write;
        std::function<int()> read;
        int nWritten;
        int nRead;
    };
    const auto setColor = [&](int n) { pSheet->SetSetting6219(n); };
    const auto setPen = [&](int n) { pPen->SetPenWidth(n); };
    const auto setFill = [&](int n) { pFill->SetFillType(n); };
    const auto readPen = [&] { return pSheet->GetSetting6221(); };
    const auto readFill = [&] { return pSheet->GetSetting6222(); };
    const Case cases[] = {
        {"6219 own colour", setColor, [&] { return pSheet->GetDefaultColor(0xfffb); }, 50, 50},
        {"6219 stored", setColor, [&] { return int{pColor->GetValue()}; }, 50, 50},
        {"6219 by type", setColor, [&] { return pSheet->GetDefaultColor(0xfffb); }, kColorDefaultValue, 225},
        {"6221 thick", setPen, readPen, 2, 2},
        {"6221 thin", setPen, readPen, 0, 0},
        {"6222 hatched", setFill, readFill, CListPropItemB::kHatchedFill, CListPropItemB::kHatchedFill},
        {"6222 hollow", setFill, readFill, 1, 1},
    };
    for (const Case& c : cases) {
        c.write(c.nWritten);
        EXPECT_EQ(c.read(), c.nRead) << c.name;
    }
    const int nCount = pSettings->GetCount();
    pSheet->SetSetting6220(7);
    EXPECT_EQ(pSettings->GetCount(), nCount);
}

// The placing tools step by 10 while the sheet template snaps to the grid (setting 2304), else by 1.
TEST_F(SheetTemplate, TheSnapSettingMakesTheGridFactorTen) {
    CPaletteDocTemplate* pSheets = LookupTemplateById(4003);
    ASSERT_NE(pSheets, nullptr);
    auto* pSnap = dynamic_cast<CChoicePropItem*>(pSheets->GetSettingsCollection()->LookupById(2304));
    ASSERT_NE(pSnap, nullptr);
    const BYTE nKept = pSnap->GetValue();
    for (const auto& [nValue, nFactor] : {std::pair{1, 10}, std::pair{0, 1}}) {
        pSnap->SetValue(static_cast<BYTE>(nValue));
        EXPECT_EQ(GetSheetSetting2304Factor(), nFactor) << nValue;
    }
    pSnap->SetValue(nKept);
}

// Pane 2 shows the view's zoom with the object's two texts (empty without an object), and only
// while the status bar has three panes.
TEST_F(SheetTemplate, ObjectStatusShowsTheZoomAndTheObjectsTextsInTheThirdPane) {
    auto* pSheet = dynamic_cast<CSheetDoc*>(Open(nullptr));
    auto* pFrame = dynamic_cast<CMainFrameEx*>(MainFrame());
    ASSERT_NE(pSheet, nullptr);
    ASSERT_NE(pFrame, nullptr);
    struct Described : TestObj {
        Described() : TestObj(CRect(0, 0, 10, 10)) {}
        void GetStatusTexts(CString& rFirst, CString& rSecond) const override {
            rFirst = "U1";
            rSecond = "R 10k";
        }
    } described;
    CPageView view;
    pSheet->AddView(&view);
    view.SetZoom(250, FALSE);
    pSheet->RemoveView(&view);
    CPaneStatusBar& bar = pFrame->GetStatusBar();

    pFrame->SetStatusLayout(FALSE);
    ASSERT_EQ(bar.GetCount(), 3);
    CString expected;
    LPCSTR withObject[] = {"250", "U1", "R 10k"};
    AfxFormatStrings(expected, 6224, withObject, 3);
    pSheet->ShowObjectStatus(&view, &described);
    EXPECT_EQ(bar.GetPaneText(2), expected);
    LPCSTR withoutObject[] = {"250", "", ""};
    AfxFormatStrings(expected, 6224, withoutObject, 3);
    pSheet->ShowObjectStatus(&view, nullptr);
    EXPECT_EQ(bar.GetPaneText(2), expected);
    // A plain graphic has no texts of its own.
    TestObj plain(CRect(0, 0, 10, 10));
    bar.SetPaneText(2, "old");
    pSheet->ShowObjectStatus(&view, &plain);
    EXPECT_EQ(bar.GetPaneText(2), expected);
    // Not a page view: nothing is shown.
    bar.SetPaneText(2, "old");
    pSheet->ShowObjectStatus(nullptr, &described);
    EXPECT_EQ(bar.GetPaneText(2), CString("old"));
    pFrame->SetStatusLayout(TRUE);
}

// The sheet palette's design tools work on the main layer only: a sheet made current on the
// second layer greys them, one on the main layer gives them back.
TEST_F(SheetTemplate, TheDesignToolsFollowTheLayerOfTheCurrentSheet) {
    auto* pSheet = dynamic_cast<CSheetDoc*>(Open(nullptr));
    ASSERT_NE(pSheet, nullptr);
    auto* pBar = dynamic_cast<CSheetPaletteBar*>(m_pTemplate->GetPaletteBar());
    ASSERT_NE(pBar, nullptr);
    const auto enabled = [&] { return (pBar->GetButtonStyle(1) & TBBS_DISABLED) == 0; };
    for (const int nLayer : {kLayerSecond, kLayerMain}) {
        pSheet->SetActiveLayer(nLayer);
        m_pTemplate->SetExtraObject(pSheet);
        EXPECT_EQ(enabled(), nLayer == kLayerMain) << nLayer;
    }
}

TEST_F(SheetTemplate, TheFrameSwitchesBetweenItsPanesAndTheExtraView) {
    auto* pTemplate = new CSheetDocTemplate(RUNTIME_CLASS(CDesignTypeFrameBase),
                                            RUNTIME_CLASS(CSheetTestView), RUNTIME_CLASS(CExtraTestView));
    m_app->AddDocTemplate(pTemplate);
    CShapeRef ref(&m_design->Page(), nullptr, nullptr);
    CDocument* pDoc = pTemplate->OpenDocument(CDocOpenRequest(&ref));
    ASSERT_NE(pDoc, nullptr);
    POSITION position = pDoc->GetFirstViewPosition();
    auto* pFrame = dynamic_cast<CDesignTypeFrameBase*>(pDoc->GetNextView(position)->GetParentFrame());
    ASSERT_NE(pFrame, nullptr);
    auto* pExtra = dynamic_cast<CExtraTestView*>(pFrame->GetExtraView());
    ASSERT_NE(pExtra, nullptr);
    EXPECT_EQ(pFrame->GetMode(), 0);
    EXPECT_FALSE(pExtra->IsWindowVisible());
    EXPECT_TRUE(pFrame->m_wndSplitter.IsWindowVisible());

    pFrame->ShowExtraView();
    EXPECT_EQ(pFrame->GetMode(), 1);
    EXPECT_TRUE(pExtra->IsWindowVisible());
    EXPECT_FALSE(pFrame->m_wndSplitter.IsWindowVisible());
    EXPECT_EQ(pExtra->m_commands, std::vector<UINT>{kShownCommand});
    // Both cover the client area.
    CRect client, extra;
    pFrame->GetClientRect(&client);
    pExtra->GetWindowRect(&extra);
    pFrame->ScreenToClient(&extra);
    EXPECT_EQ(extra.Size(), client.Size());

    pFrame->ShowPanes();
    EXPECT_EQ(pFrame->GetMode(), 0);
    EXPECT_FALSE(pExtra->IsWindowVisible());
    EXPECT_TRUE(pFrame->m_wndSplitter.IsWindowVisible());
    EXPECT_EQ(pExtra->m_commands, (std::vector<UINT>{kShownCommand, kHiddenCommand}));
    pTemplate->CloseAllDocuments(TRUE);
}

TEST_F(SheetTemplate, DrawingTemplateOpensEachDrawingOnceAndAgainInItsDocument) {
    auto* pTemplate = new CAuxDocTemplate(RUNTIME_CLASS(CDrawingTestDoc), RUNTIME_CLASS(CChildFrameBase),
                                          RUNTIME_CLASS(CSheetTestView));
    m_app->AddDocTemplate(pTemplate);
    // The files of its documents go on the recent-file list.
    EXPECT_TRUE(pTemplate->AddsToRecentFiles());
    CModelObject* pFirst = m_design->m_parts[0];
    CModelObject* pSecond = m_design->m_parts[1];
    CDesignCreateRecord first(&m_design->Document(), nullptr, nullptr, pFirst);
    CDesignCreateRecord second(&m_design->Document(), nullptr, nullptr, pSecond);
    auto* pDoc = dynamic_cast<CDrawingTestDoc*>(pTemplate->OpenDocument(CDocOpenRequest(&first)));
    ASSERT_NE(pDoc, nullptr);
    EXPECT_EQ(pTemplate->OpenDocument(CDocOpenRequest(&first)), pDoc);
    EXPECT_EQ(pDoc->m_nOpens, 2);
    CDocument* pOther = pTemplate->OpenDocument(CDocOpenRequest(&second));
    EXPECT_NE(pOther, nullptr);
    EXPECT_NE(pOther, pDoc);
    EXPECT_EQ(pTemplate->FindDrawingDocument(pSecond), pOther);
    // Asked for again, the open drawing's window comes to the front.
    auto* pMain = dynamic_cast<CMDIFrameWnd*>(m_app->m_pMainWnd);
    ASSERT_NE(pMain, nullptr);
    ASSERT_EQ(pMain->GetActiveFrame()->GetActiveDocument(), pOther);
    EXPECT_EQ(pTemplate->OpenDocument(CDocOpenRequest(&first)), pDoc);
    EXPECT_EQ(pMain->GetActiveFrame()->GetActiveDocument(), pDoc);
    EXPECT_EQ(pTemplate->OpenDocument(CDocOpenRequest("/etc/hostname")), nullptr);
    EXPECT_EQ(pTemplate->OpenDocumentFile("/etc/hostname"), nullptr);
    pTemplate->CloseAllDocuments(TRUE);
}

} // namespace
} // namespace wd::test
