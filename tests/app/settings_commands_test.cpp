// The settings commands as a user reaches them in the running editor: Design Settings edits the
// defaults new sheets take (and the profile keeps them), and a sheet's Page Setup changes its page
// and marks the sheet changed.
#include "dbcore/model_engine.h"
#include "documents/design/design_doc.h"
#include "documents/sheet/sheet_doc.h"
#include "documents/tree/tree_node.h"
#include "elements/pages/drawing_page.h"
#include "params/pages/sheet_size_page.h"
#include "params/sets/design_settings.h"
#include "platform/afx/core/afx_res.h"
#include "platform/win/dialogs/message_box.h"
#include "resources/frame_ids.h"
#include "tests/app/editor_fixture.h"
#include "tests/generator/project_generator.h"

#include <string>

namespace wd::test {
namespace {

class SettingsCommands : public EditorTest {
protected:
    static void Press(HWND hWindow, int nId) {
        HWND hButton = ::GetDlgItem(hWindow, nId);
        ::SendMessageA(hButton, BM_CLICK, 0, 0);
    }
    // The page of the active sheet (its tab control's current page) holding the control.
    static HWND PageWith(int nId) {
        HWND hSheet = ::GetActiveWindow();
        for (HWND hChild = ::GetWindow(hSheet, GW_CHILD); hChild != nullptr;
             hChild = ::GetWindow(hChild, GW_HWNDNEXT))
            if (::IsWindowVisible(hChild) && ::GetDlgItem(hChild, nId) != nullptr)
                return hChild;
        return nullptr;
    }
    static std::string Caption() {
        char text[128] = {};
        ::GetWindowTextA(::GetActiveWindow(), text, sizeof text);
        return text;
    }
};

TEST_F(SettingsCommands, DesignSettingsTakeTheSizeNewSheetsGetAndKeepItInTheProfile) {
    std::string caption;
    RunApp({[&] { Command(ID_APP_DESIGN_SETTINGS); },
            [&] {
                caption = Caption();
                CPropertySheet* pSheet =
                    dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
                ASSERT_NE(pSheet, nullptr);
                pSheet->SetActivePage(2);
            },
            [&] {
                Press(PageWith(5248), 5248); // size B
                Press(::GetActiveWindow(), IDOK);
            },
            [&] {
                EXPECT_EQ(m_app->GetDesignSettings()->GetSheetSizeIndex(), 1);
                EXPECT_EQ(m_app->GetDesignSettings()->GetCurrentSheetWidth(), 15200);
            }});
    EXPECT_EQ(caption, "Design Settings");
    EXPECT_EQ(ReadProfile("Design Settings", "Sheet size"), "B");
}

// The options sheet answers that it ran whichever button closed it: the open drawings take the
// settings again either way.
TEST_F(SettingsCommands, TheOptionsSheetAnswersThatItRanWhenLeftWithOKOrCancel) {
    ASSERT_TRUE(Start());
    for (const int nButton : {IDOK, IDCANCEL}) {
        SCOPED_TRACE(nButton);
        WhenIdle([&] { Press(::GetActiveWindow(), nButton); });
        EXPECT_TRUE(m_app->RunOptionsSheet());
    }
}

TEST_F(SettingsCommands, PageSetupPutsTheSheetOnA3InMillimetres) {
    CSheetDoc* pSheet = nullptr;
    RunApp({[&] {
                const std::string path = TempPath("setup.wdp");
                CModelEngine engine;
                ASSERT_FALSE(
                    wd_gen::WriteProjectFile(engine, path.c_str(), wd_gen::CProjectShape()).IsFailure());
                auto* pProject = dynamic_cast<CDesignDoc*>(m_app->OpenDocumentFile(path.c_str()));
                ASSERT_NE(pProject, nullptr);
                for (int i = 0; i < pProject->GetCount(); ++i)
                    if (pProject->GetNode(i)->GetText() == "CORE")
                        pProject->ExpandLine(pProject->GetNode(i), i, nullptr);
                for (int i = 0; i < pProject->GetCount(); ++i)
                    if (pProject->GetNode(i)->GetText() == "CORE_S1")
                        pProject->ActivateLine(0, i, 0);
                ASSERT_GT(pProject->GetSheetDocumentCount(), 0);
                pSheet = dynamic_cast<CSheetDoc*>(pProject->GetSheetDocument(0));
                ASSERT_NE(pSheet, nullptr);
                pSheet->SetModifiedFlag(FALSE);
                Command(ID_FILE_PAGE_SETUP);
            },
            [&] { Press(PageWith(IDC_SHEET_UNITS_METRIC), IDC_SHEET_UNITS_METRIC); },
            [&] {
                Press(PageWith(5248), 5248); // A3 among the metric sizes
                Press(::GetActiveWindow(), IDOK);
            },
            [&] {
                ASSERT_NE(pSheet, nullptr);
                const PageRecord& record = pSheet->GetPage()->GetRecord();
                EXPECT_EQ(record.width, 420000u);
                EXPECT_EQ(record.height, 297000u);
                EXPECT_EQ(record.metric, 1);
                EXPECT_EQ(pSheet->GetPage()->GetSecondText(), "A3");
                EXPECT_TRUE(pSheet->IsModified());
                WdScriptMessageBoxAnswers({IDNO}); // the exit's question on the changed design
            }});
}

} // namespace
} // namespace wd::test
