// The project window's Document Information: reached in the container tree only; the sheet's OK
// writes the design's switch and saves the design, Cancel leaves both as they were.
#include "dbcore/document/alt_format_document.h"
#include "dbcore/model_engine.h"
#include "documents/design/design_doc.h"
#include "params/sheets/doc_info_sheet.h"
#include "platform/afx/core/cmd_ui.h"
#include "platform/afx/windows/wnd.h"
#include "resources/project_ids.h"
#include "tests/app/editor_fixture.h"
#include "tests/generator/project_generator.h"
#include "tests/support/when_idle.h"

#include <filesystem>
#include <string>

namespace wd::test {
namespace {

class DocumentInfoCommandTest : public EditorTest {
protected:
    // Null comes back both when the application does not start and when the opened document is of
    // another class, so each test asserts the pointer before using it.
    CDesignDoc* OpenGenerated() {
        m_path = TempPath("info.dsn");
        {
            // The inner scope destroys the engine that wrote the file before the application
            // starts and opens the same path.
            CModelEngine engine;
            wd_gen::CProjectShape shape;
            EXPECT_FALSE(wd_gen::WriteProjectFile(engine, m_path.c_str(), shape).IsFailure());
        }
        if (!Start())
            return nullptr;
        return dynamic_cast<CDesignDoc*>(m_app->OpenDocumentFile(m_path.c_str()));
    }
    // Takes the place of a real menu item. Enable has to set m_bEnableChanged itself, because the
    // override replaces the base code and IsEnabled reads that flag.
    struct CStateProbe : CCmdUI {
        BOOL bEnabled = FALSE;
        void Enable(BOOL bOn) override {
            bEnabled = bOn;
            m_bEnableChanged = TRUE;
        }
        void SetCheck(int) override {}
    };
    // Sends the update request through the document's command routing. If no handler calls Enable,
    // both flags stay FALSE and the command counts as disabled.
    static BOOL IsEnabled(CDesignDoc* pProject) {
        CStateProbe state;
        state.m_nID = ID_DESIGN_DOCUMENT_INFO;
        pProject->OnCmdMsg(ID_DESIGN_DOCUMENT_INFO, CN_UPDATE_COMMAND_UI, &state, nullptr);
        return state.m_bEnableChanged && state.bEnabled;
    }
    // The switch on the information page turned on, then the button given.
    static void TurnSwitchOnAndEnd(int nEnd) {
        // Must be called before OnDocumentInfo: the steps look for the sheet as the active window,
        // so they can only work while it is open. The button is posted, not sent, so the second
        // step returns before the sheet handles it.
        Steps({[] {
                   auto* pSheet =
                       dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
                   ASSERT_NE(pSheet, nullptr);
                   // Page indexes start at 0, so this is the fourth page. Activating it gives the
                   // next step a page window in which to set the switch.
                   pSheet->SetActivePage(3);
               },
               [nEnd] {
                   auto* pSheet =
                       dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
                   ASSERT_NE(pSheet, nullptr);
                   ::CheckDlgButton(pSheet->GetActivePage()->m_hWnd, CDocInfoPage::kSwitch, BST_CHECKED);
                   ::PostMessageA(pSheet->m_hWnd, WM_COMMAND, nEnd, 0);
               }});
    }
    std::string m_path;
};

TEST_F(DocumentInfoCommandTest, OkWritesTheSwitchAndSavesTheDesignCancelNeither) {
    CDesignDoc* pProject = OpenGenerated();
    ASSERT_NE(pProject, nullptr);
    CAltFormatDocument* pDesign = pProject->GetAltDocument();
    ASSERT_NE(pDesign, nullptr);
    EXPECT_TRUE(IsEnabled(pProject));
    // Taken after the document is open, so a later change of the time can only come from the
    // sheet.
    const auto written = std::filesystem::last_write_time(m_path);

    TurnSwitchOnAndEnd(IDCANCEL);
    pProject->OnDocumentInfo();
    EXPECT_EQ(pDesign->GetSettingValue(), 0);
    EXPECT_EQ(std::filesystem::last_write_time(m_path), written);

    TurnSwitchOnAndEnd(IDOK);
    pProject->OnDocumentInfo();
    EXPECT_EQ(pDesign->GetSettingValue(), 1);
    EXPECT_FALSE(pDesign->IsModified()) << "saved in the sheet's OK";
    // A second engine reads the design from disk, which shows that the switch reached the file and
    // not just the open document.
    CModelEngine engine;
    CStatus status;
    CAltFormatDocument* pReopened = engine.OpenAltFormatDocument(m_path.c_str(), status);
    ASSERT_NE(pReopened, nullptr) << std::hex << status.GetCode();
    EXPECT_EQ(pReopened->GetSettingValue(), 1);
}

TEST_F(DocumentInfoCommandTest, TheInstanceTreeDoesNotReachIt) {
    CDesignDoc* pProject = OpenGenerated();
    ASSERT_NE(pProject, nullptr);
    // Nothing but the tree mode differs from the first test, where the same command was enabled.
    ASSERT_TRUE(pProject->SwitchTreeMode(2));
    EXPECT_FALSE(IsEnabled(pProject));
}

} // namespace
} // namespace wd::test
