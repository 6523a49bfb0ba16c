// Template 4003 in the running editor: a shape reference opens a sheet in a frame of its own, the
// same sheet through the same instance context brings that frame back, another context or the
// sheet alone opens a second document, and a path opens nothing.
#include "app/child_frames.h"
#include "documents/design/design_create_record.h"
#include "documents/design_type/design_type_doc.h"
#include "documents/design_type/design_type_frame.h"
#include "documents/sheet/sheet_doc.h"
#include "documents/sheet/sheet_templates.h"
#include "elements/instances/instance_element.h"
#include "foundation/named_collection.h"
#include "params/items/text_prop_item.h"
#include "platform/afx/views/view.h"
#include "tests/app/editor_fixture.h"
#include "tests/generator/design_generator.h"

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
    EXPECT_EQ(pTemplate->OpenDocument(CDocOpenRequest("/etc/hostname")), nullptr);
    EXPECT_EQ(pTemplate->OpenDocumentFile("/etc/hostname"), nullptr);
    pTemplate->CloseAllDocuments(TRUE);
}

} // namespace
} // namespace wd::test
