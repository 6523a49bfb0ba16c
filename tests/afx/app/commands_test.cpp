// Commands in the test application: an update handler grays the menu item and the tool bar button
// of its command; a click on a button runs its command through the routing; the window commands of
// the MDI frame and the child frames' menus.
#include "tests/afx/app/app_fixture.h"

#include "platform/win/menus/menu.h"

namespace wd::test {
namespace {

using Commands = AppTest;

// The state of the Edit menu's Mark item after the menu opened.
UINT MarkMenuState(CMainFrame* pFrame) {
    HMENU hEdit = ::GetSubMenu(::GetMenu(pFrame->m_hWnd), 1);
    pFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hEdit), 1);
    return ::GetMenuState(hEdit, ID_NOTE_MARK, MF_BYCOMMAND);
}

TEST_F(Commands, AnUpdateHandlerGraysTheMenuItemAndTheToolBarButtonOfItsCommand) {
    UINT emptyMenu = 0, emptyButton = 0, fullMenu = 0, fullButton = 0;
    CString text;
    RunApp({
        [&] { Command(ID_FILE_NEW); },
        [&] {
            // The note is empty: nothing to mark.
            emptyMenu = MarkMenuState(MainFrame());
            CToolBar& bar = MainFrame()->m_wndToolBar;
            emptyButton = bar.GetButtonStyle(bar.CommandToIndex(ID_NOTE_MARK));
            Screenshot(MainFrame()->m_hWnd, "afx_app_frame_grayed.png");
            Type("ab");
        },
        [&] {
            fullMenu = MarkMenuState(MainFrame());
            CToolBar& bar = MainFrame()->m_wndToolBar;
            fullButton = bar.GetButtonStyle(bar.CommandToIndex(ID_NOTE_MARK));
            ClickToolButton(ID_NOTE_MARK); // the document handles it
        },
        [&] {
            text = ActiveNote()->m_text;
            Screenshot(MainFrame()->m_hWnd, "afx_app_frame.png");
            WdScriptMessageBoxAnswers({IDNO});
        },
    });
    EXPECT_TRUE(emptyMenu & MF_GRAYED);
    EXPECT_TRUE(emptyButton & TBBS_DISABLED);
    EXPECT_FALSE(fullMenu & MF_GRAYED);
    EXPECT_FALSE(fullButton & TBBS_DISABLED);
    EXPECT_EQ(text, CString("ab*"));
}

TEST_F(Commands, EachTemplatePutsItsMenuOnTheFrameWhileItsDocumentIsActive) {
    HMENU mainMenu = nullptr, noteMenu = nullptr, sketchMenu = nullptr, afterClose = nullptr;
    CString noteTitle, sketchTitle, frameTitle;
    RunApp({
        [&] {
            mainMenu = ::GetMenu(MainFrame()->m_hWnd);
            Command(ID_FILE_NEW);
        },
        [&] {
            noteMenu = ::GetMenu(MainFrame()->m_hWnd);
            MainFrame()->GetWindowText(frameTitle);
            Command(ID_SKETCH_NEW);
        },
        [&] {
            sketchMenu = ::GetMenu(MainFrame()->m_hWnd);
            CFrameWnd* pChild = MainFrame()->GetActiveFrame();
            pChild->GetWindowText(sketchTitle);
            Command(ID_FILE_CLOSE); // the sketch, unchanged
        },
        [&] {
            CFrameWnd* pChild = MainFrame()->GetActiveFrame();
            pChild->GetWindowText(noteTitle);
            Command(ID_FILE_CLOSE);
        },
        [&] { afterClose = ::GetMenu(MainFrame()->m_hWnd); },
    });
    EXPECT_EQ(noteMenu, m_app->m_pNoteTemplate ? m_app->m_pNoteTemplate->m_hMenuShared : nullptr);
    EXPECT_EQ(sketchMenu, m_app->m_pSketchTemplate ? m_app->m_pSketchTemplate->m_hMenuShared : nullptr);
    EXPECT_NE(noteMenu, mainMenu);
    EXPECT_EQ(afterClose, mainMenu);
    EXPECT_EQ(frameTitle, CString("Test Application - Note1"));
    EXPECT_EQ(sketchTitle, CString("Sketch1"));
    EXPECT_EQ(noteTitle, CString("Note1"));
}

} // namespace
} // namespace wd::test
