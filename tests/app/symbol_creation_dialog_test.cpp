// A new symbol from the project's command through the symbol dialog (4058), answered as a user
// answers it: the parts, their own views and second views are made and the dialog's settings are
// written into the new list; a cancel makes nothing.
#include "app/main_frame.h"
#include "app/symbol_doc.h"
#include "dbcore/document/model_document.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "dialogs/named_list_dialog.h"
#include "documents/design/design_doc.h"
#include "platform/win/dialogs/message_box.h"
#include "tests/app/editor_fixture.h"

#include <string>
#include <vector>

namespace wd::test {
namespace {

// Drives the modal symbol dialog from a queued step and then reads the model to see what was
// built. Each test hands its lambda to Steps before calling CreateDesignTypeDocument, because the
// lambda has to act on the window that is active while that call is still running. The lambda
// fills the fields by control id and ends by posting IDOK or IDCANCEL, and the test then looks the
// symbol up by name. SetUp starts the program and takes the project and its model, and TearDown
// reports message boxes that no test expected.
class SymbolCreationDialog : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        WdResetMessageBoxScript();
        ASSERT_TRUE(Start());
        m_pProject = NewSecondTypeDesign();
        ASSERT_NE(m_pProject, nullptr);
        m_pModel = m_pProject->GetModelDoc();
    }
    void TearDown() override {
        EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
        EditorTest::TearDown();
    }
    static void Answer(UINT nId, const char* pszText) {
        ::SetDlgItemTextA(::GetActiveWindow(), static_cast<int>(nId), pszText);
    }
    // SendMessage returns after the click has been handled, so the radio button and the check box
    // are set before the step goes on. The closing command is posted instead, which lets the step
    // return before the dialog ends.
    static void Click(UINT nId) {
        ::SendMessageA(::GetDlgItem(::GetActiveWindow(), static_cast<int>(nId)), BM_CLICK, 0, 0);
    }

    CDesignDoc* m_pProject = nullptr;
    CModelDocument* m_pModel = nullptr;
};

TEST_F(SymbolCreationDialog, TheAnsweredDialogMakesTheSymbolAndItsSettingsReachTheList) {
    std::string caption;
    Steps({[&] {
        char text[64] = "";
        ::GetWindowTextA(::GetActiveWindow(), text, sizeof text);
        caption = text;
        Answer(CNamedListDlg4058::kNameEdit, "U");
        Answer(CNamedListDlg4058::kCountEdit, "2");
        Answer(CNamedListDlg4058::kSecondTextEdit, "two gates");
        Click(CNamedListDlg4058::kOwnSymbolsRadio);
        Click(CNamedListDlg4058::kAlternateCheck);
        ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDOK, 0);
    }});
    m_pProject->CreateDesignTypeDocument(TRUE);
    EXPECT_EQ(caption, "New Symbol");
    CStatus status;
    auto* pList = static_cast<CNamedList*>(m_pModel->LoadNamedList("U", status));
    ASSERT_NE(pList, nullptr);
    ASSERT_EQ(pList->GetCount(status), 2);
    EXPECT_EQ(pList->GetItem(0, status)->GetEntryName(), CString("A"));
    EXPECT_EQ(pList->GetItem(1, status)->GetEntryName(), CString("B"));
    EXPECT_EQ(pList->GetFourthText(), CString("two gates")) << "the dialog's settings are applied";
    // The entries are called A and B, while their part lists are found under the symbol's name
    // followed by the entry's name, UA and UB. Each names two drawings because the step ticked the
    // second-view box.
    for (const char* pszPart : {"UA", "UB"}) {
        auto* pItem = static_cast<CStringListItem*>(m_pModel->FindStringListItem(pszPart, status));
        ASSERT_NE(pItem, nullptr) << pszPart;
        EXPECT_EQ(pItem->GetDrawingNames().GetSize(), 2) << pszPart;
    }
}

TEST_F(SymbolCreationDialog, ACancelledDialogMakesNothing) {
    Steps({[&] {
        Answer(CNamedListDlg4058::kNameEdit, "U");
        ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDCANCEL, 0);
    }});
    m_pProject->CreateDesignTypeDocument(TRUE);
    CStatus status;
    EXPECT_EQ(m_pModel->LoadNamedList("U", status), nullptr);
}

} // namespace
} // namespace wd::test
