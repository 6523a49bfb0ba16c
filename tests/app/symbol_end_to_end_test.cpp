// A symbol made and drawn from start to file, as a user makes it: a new design of the second
// family, a new symbol through its dialog: U of two parts with letters, views of their own and second views;
// a row of four pins on part A, four single pins on part B, a pin placed on one that stands there (Cancel,
// then OK), the save that asks for the file, and a second run that reads the parts and pins back.
#include "app/main_frame.h"
#include "app/symbol_doc.h"
#include "dbcore/model_document.h"
#include "dbcore/named_list.h"
#include "dbcore/signal_item.h"
#include "dbcore/string_list_item.h"
#include "dbcore/titled_drawing.h"
#include "dialogs/named_list_dialog.h"
#include "documents/design_doc.h"
#include "foundation/error_report.h"
#include "graphics/shapes/attr_record.h"
#include "graphics/shapes/symbol_box_shape.h"
#include "platform/win/dialogs/dialog.h"
#include "platform/win/dialogs/message_box.h"
#include "tests/app/editor_fixture.h"
#include "views/tools/pin_tool.h"
#include "views/tools/tool_base.h"

#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace wd::test {
namespace {

CString Text(UINT nId) {
    CString text;
    text.LoadString(nId);
    return text;
}

// Every pin of the symbol's views: view name and pin number -> (name, first point).
using PinTable = std::map<std::pair<std::string, std::string>, std::tuple<std::string, int, int>>;

PinTable PinsOf(CModelDocument* pModel, const char* lpszSymbol) {
    PinTable pins;
    CStatus status;
    auto* pList = dynamic_cast<CNamedList*>(pModel->LoadNamedList(lpszSymbol, status));
    if (pList == nullptr)
        return pins;
    for (int i = 0; i < pList->GetCount(status); ++i) {
        CStringListItem* pPart = pList->GetItem(i, status)->GetTarget(status);
        for (INT_PTR v = 0; pPart != nullptr && v < pPart->GetDrawingNames().GetSize(); ++v) {
            const CString viewName = pPart->GetDrawingNames()[v];
            auto* pView = dynamic_cast<CDrawing*>(pModel->LoadElement(24, viewName, status));
            for (int s = 0; pView != nullptr && s < pView->GetSlotCount(); ++s) {
                CSignalItem* pPin = pView->GetSignalAt(s, status);
                if (pPin == nullptr)
                    continue;
                const POINT at = pPin->GetFirstPoint();
                pins[{viewName.GetString(), std::to_string(s)}] = {pPin->GetName(status).GetString(), at.x,
                                                                   at.y};
            }
        }
    }
    return pins;
}

class SymbolEndToEnd : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        m_bBoxes = g_messageBoxesOn;
        g_messageBoxesOn = TRUE;
    }
    void TearDown() override {
        EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
        EditorTest::TearDown();
        g_messageBoxesOn = m_bBoxes;
    }

    CDesignDoc* NewProject() {
        dynamic_cast<CMainFrameEx*>(MainFrame())->OnNewDesignSecondType();
        CPaletteDocTemplate* pTemplate = LookupTemplateById(4010);
        POSITION position = pTemplate->GetFirstDocPosition();
        return dynamic_cast<CDesignDoc*>(pTemplate->GetNextDoc(position));
    }

    // The tool's gesture from press to release at the point, and the document's result.
    void Place(CDesignTypeDoc* pDoc, CEdgePinTool* pTool, CPoint point) {
        pTool->m_nMode = kToolModeCreateObject;
        pDoc->SetActiveTool(pTool);
        pTool->Begin(point);
        pTool->Track(point);
        pTool->Release(point);
        pDoc->ApplyToolResult(100, 0);
    }

    BOOL m_bBoxes = TRUE;
};

TEST_F(SymbolEndToEnd, ASymbolOfTwoPartsIsMadeDrawnSavedAndReadBack) {
    const std::string path = TempPath("symbols.wdd");
    PinTable written;
    {
        ASSERT_TRUE(Start());
        CDesignDoc* pProject = NewProject();
        ASSERT_NE(pProject, nullptr);
        CModelDocument* pModel = pProject->GetModelDoc();
        // The project's new symbol: dialog 4058 answered as a user fills it in.
        WhenIdle([] {
            HWND hDialog = ::GetActiveWindow();
            ::SetDlgItemTextA(hDialog, CNamedListDlg4058::kNameEdit, "U");
            ::SetDlgItemTextA(hDialog, CNamedListDlg4058::kCountEdit, "2");
            ::CheckRadioButton(hDialog, CNamedListDlg4058::kSharedRadio, CNamedListDlg4058::kOwnSymbolsRadio,
                               CNamedListDlg4058::kOwnSymbolsRadio);
            ::CheckRadioButton(hDialog, CNamedListDlg4058::kLettersRadio, CNamedListDlg4058::kNumbersRadio,
                               CNamedListDlg4058::kLettersRadio);
            ::CheckDlgButton(hDialog, CNamedListDlg4058::kAlternateCheck, BST_CHECKED);
            ::SendMessageA(hDialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                           reinterpret_cast<LPARAM>(::GetDlgItem(hDialog, IDOK)));
        });
        pProject->CreateDesignTypeDocument(TRUE);
        CStatus status;
        auto* pList = dynamic_cast<CNamedList*>(pModel->LoadNamedList("U", status));
        ASSERT_NE(pList, nullptr);
        ASSERT_EQ(pList->GetCount(status), 2);
        EXPECT_EQ(pList->GetItem(0, status)->GetEntryName(), "A");
        EXPECT_EQ(pList->GetItem(1, status)->GetEntryName(), "B");
        EXPECT_EQ(pList->GetItem(0, status)->GetTargetName(), "UA");
        EXPECT_EQ(pList->GetItem(1, status)->GetTargetName(), "UB");
        auto* pTemplate = dynamic_cast<CDesignTypeDocTemplate*>(LookupTemplateById(4006));
        CDesignTypeDoc* pDoc = pTemplate->FindSymbolDocument(pList);
        ASSERT_NE(pDoc, nullptr);
        EXPECT_TRUE(pDoc->IsModified());
        EXPECT_TRUE(pProject->IsObjectInUse(pList)) << "the project knows the new symbol's document";
        EXPECT_GE(pProject->FindLineByName("U", WD_KIND_NAMED_LIST, nullptr), 0)
            << "and shows it in the tree";
        for (const char* lpszView : {"UA", "UB"})
            for (UINT nWord : {kFirstViewWord, kSecondViewWord}) {
                auto* pView = dynamic_cast<CTitledDrawing*>(
                    pModel->LoadElement(24, CString(lpszView) + "." + Text(nWord), status));
                ASSERT_NE(pView, nullptr);
                EXPECT_EQ(pView->GetLabelCount(), 2) << "the default texts";
            }

        // Part A: a row of four pins on the left edge.
        CRect body = pDoc->GetCurrentShape()->GetBody();
        CPinRowRecord row("A1", "1", 4, 1, 1, 0, 0, 1, 0, 4, kAttrLabelDistance);
        Place(
            pDoc,
            new CPinRowTool(kPinRowCommand, CPoint(body.left, body.top + 10), &row, pDoc->GetCurrentShape()),
            CPoint(body.left, body.top + 10));
        EXPECT_EQ(pDoc->GetCurrentShape()->GetPinCount(), 4);

        // Part B: four single pins on the right edge; a fifth on the first asks, Cancel, then OK.
        pDoc->OnNextPart();
        EXPECT_EQ(pDoc->GetCurrentPart(), pList->GetItem(1, status));
        body = pDoc->GetCurrentShape()->GetBody();
        CAttrRecord single("B1", "1", 0, 0, 1, 0, 4, kAttrLabelDistance);
        for (int i = 0; i < 4; ++i) {
            const CPoint at(body.right, body.top + 10 + 10 * i);
            Place(pDoc, new CPinTool(kSymbolPinCommand, at, &single, pDoc->GetCurrentShape()), at);
        }
        EXPECT_EQ(pDoc->GetCurrentShape()->GetPinCount(), 4);
        WdScriptMessageBoxAnswers({IDCANCEL, IDOK});
        const CPoint first(body.right, body.top + 10);
        Place(pDoc, new CPinTool(kSymbolPinCommand, first, &single, pDoc->GetCurrentShape()), first);
        Place(pDoc, new CPinTool(kSymbolPinCommand, first, &single, pDoc->GetCurrentShape()), first);
        EXPECT_EQ(pDoc->GetCurrentShape()->GetPinCount(), 4) << "the fifth in place of the first";
        EXPECT_EQ(WdShownMessageBoxes().size(), 2u);

        // The design was never written: the save asks for its file; the second views have no pins
        // yet, which the check points out.
        WdScriptMessageBoxAnswers({IDOK});
        WhenIdle([&] {
            Type(path);
            Key(VK_RETURN);
        });
        pDoc->OnFileSave();
        EXPECT_FALSE(pDoc->IsModified());
        written = PinsOf(pModel, "U");
        EXPECT_EQ(written.size(), 8u);
        Stop();
    }
    ASSERT_TRUE(Start());
    auto* pProject = dynamic_cast<CDesignDoc*>(m_app->OpenDocumentFile(path.c_str()));
    ASSERT_NE(pProject, nullptr);
    CStatus status;
    auto* pList = dynamic_cast<CNamedList*>(pProject->GetModelDoc()->LoadNamedList("U", status));
    ASSERT_NE(pList, nullptr);
    EXPECT_EQ(pList->GetCount(status), 2);
    EXPECT_EQ(PinsOf(pProject->GetModelDoc(), "U"), written) << "names and places as they were saved";
}

} // namespace
} // namespace wd::test

namespace wd::test {
namespace {

TEST_F(SymbolEndToEnd, ACancelledNewSymbolLeavesNoDocumentAndNoList) {
    ASSERT_TRUE(Start());
    CDesignDoc* pProject = NewProject();
    ASSERT_NE(pProject, nullptr);
    WhenIdle([] {
        HWND hDialog = ::GetActiveWindow();
        ::SendMessageA(hDialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(hDialog, IDCANCEL)));
    });
    pProject->CreateDesignTypeDocument(TRUE);
    EXPECT_EQ(LookupTemplateById(4006)->GetFirstDocPosition(), nullptr);
    EXPECT_EQ(pProject->GetSheetDocumentCount(), 0);
}

} // namespace
} // namespace wd::test
