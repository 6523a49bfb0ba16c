// The instance dialog (4107) on a part of a generated sheet: what it shows of the part, the texts,
// state, flag and entry written on OK only, an empty name or title refused with the dialog kept
// open and nothing written.
#include "dbcore/named_lists/named_list.h"
#include "dialogs/instance_dialog.h"
#include "elements/drawing_page.h"
#include "elements/instance_element.h"
#include "platform/win/dialogs/message_box.h"
#include "tests/app/frame_fixture.h"
#include "tests/generator/design_generator.h"
#include "tests/support/when_idle.h"

#include <functional>
#include <memory>
#include <string>

namespace wd::test {
namespace {

class InstanceDialog : public FrameTest {
protected:
    void SetUp() override {
        FrameTest::SetUp();
        m_design = std::make_unique<wd_gen::CGeneratedDesign>(wd_gen::CDesignShape{});
        ASSERT_FALSE(m_design->m_parts.empty());
        m_pPart = m_design->m_parts.front();
    }
    void TearDown() override {
        m_design.reset();
        FrameTest::TearDown();
    }
    static std::string Text(HWND hDialog, UINT nId) {
        char text[256] = "";
        ::GetDlgItemTextA(hDialog, static_cast<int>(nId), text, sizeof text);
        return text;
    }
    CString Property(UINT nName) {
        CString name;
        name.LoadString(nName);
        CStatus status;
        return m_pPart->GetPropertyText(name, status);
    }
    // Runs the dialog: the edit on the shown dialog, then the button; a dialog still open after
    // it is noted and cancelled.
    int Run(const std::function<void(HWND)>& edit, UINT nButton) {
        CDialog4107 dialog(m_pPart, nullptr, nullptr);
        HWND hDialog = nullptr;
        m_bStayed = false;
        Steps({[&] {
                   hDialog = ::GetActiveWindow();
                   m_shownName = Text(hDialog, CDialog4107::kNameEdit);
                   m_shownTitle = Text(hDialog, CDialog4107::kReferenceEdit);
                   m_shownEntry = Text(hDialog, CDialog4107::kEntryCombo);
                   m_bOnChecked = ::IsDlgButtonChecked(hDialog, CDialog4107::kModeOn) == BST_CHECKED;
                   m_bDefaultChecked =
                       ::IsDlgButtonChecked(hDialog, CDialog4107::kModeDefault) == BST_CHECKED;
                   edit(hDialog);
                   ::PostMessageA(hDialog, WM_COMMAND, nButton, 0);
               },
               [&] {
                   m_bStayed = ::IsWindow(hDialog) && ::GetActiveWindow() == hDialog;
                   if (m_bStayed)
                       ::PostMessageA(hDialog, WM_COMMAND, IDCANCEL, 0);
               }});
        return static_cast<int>(dialog.DoModal());
    }
    static void Edit(HWND hDialog) {
        ::SetDlgItemTextA(hDialog, CDialog4107::kNameEdit, "U99");
        ::SetDlgItemTextA(hDialog, CDialog4107::kReferenceEdit, "Second title");
        ::CheckDlgButton(hDialog, CDialog4107::kModeOn, BST_CHECKED);
        ::CheckDlgButton(hDialog, CDialog4107::kModeDefault, BST_UNCHECKED);
        ::CheckDlgButton(hDialog, CDialog4107::kFlagCheck, BST_CHECKED);
    }

    std::unique_ptr<wd_gen::CGeneratedDesign> m_design;
    CKind13Element* m_pPart = nullptr;
    std::string m_shownName, m_shownTitle, m_shownEntry;
    bool m_bOnChecked = false, m_bDefaultChecked = false, m_bStayed = false;
};

TEST_F(InstanceDialog, ShowsThePartAndWritesItsEditsOnOkOnly) {
    const CString name = Property(3401), title = Property(3448);
    const int nState = m_pPart->GetState();
    ASSERT_FALSE(name.IsEmpty());
    ASSERT_NE(nState, 1);
    ASSERT_FALSE(m_pPart->GetStateFlag());

    EXPECT_EQ(Run(Edit, IDCANCEL), IDCANCEL);
    EXPECT_EQ(m_shownName, std::string(name));
    EXPECT_EQ(m_shownTitle, std::string(title));
    CStatus status;
    EXPECT_FALSE(m_shownEntry.empty());
    EXPECT_EQ(m_shownEntry, std::string(m_pPart->GetEntryName(status)));
    EXPECT_EQ(m_bDefaultChecked, nState == 2);
    EXPECT_FALSE(m_bOnChecked);
    EXPECT_EQ(Property(3401), name) << "Cancel writes nothing";
    EXPECT_EQ(m_pPart->GetState(), nState);
    EXPECT_FALSE(m_pPart->GetStateFlag());

    EXPECT_EQ(Run(Edit, IDOK), IDOK);
    EXPECT_EQ(Property(3401), CString("U99"));
    EXPECT_EQ(Property(3448), CString("Second title"));
    EXPECT_EQ(m_pPart->GetState(), 1);
    EXPECT_TRUE(m_pPart->GetStateFlag());
    EXPECT_EQ(m_pPart->GetEntryName(status), CString(m_shownEntry.c_str())) << "the entry shown is kept";
}

TEST_F(InstanceDialog, AnEmptyNameOrTitleIsRefusedAndTheDialogStaysOpen) {
    const CString name = Property(3401), title = Property(3448);
    for (UINT nField : {CDialog4107::kNameEdit, CDialog4107::kReferenceEdit}) {
        SCOPED_TRACE(nField);
        WdScriptMessageBoxAnswers({IDOK});
        EXPECT_EQ(Run(
                      [nField](HWND hDialog) {
                          Edit(hDialog);
                          ::SetDlgItemTextA(hDialog, static_cast<int>(nField), "");
                      },
                      IDOK),
                  IDCANCEL);
        EXPECT_EQ(WdShownMessageBoxes().size(), 1u);
        EXPECT_TRUE(m_bStayed);
        EXPECT_EQ(Property(3401), name) << "nothing written";
        EXPECT_EQ(Property(3448), title);
        EXPECT_FALSE(m_pPart->GetStateFlag());
        WdResetMessageBoxScript();
    }
}

} // namespace
} // namespace wd::test
