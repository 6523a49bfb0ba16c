// The program from start to exit, as a user drives it: the main frame with its bars and panes, an
// error that lands in the log, the log window toggled and closed from its system menu, a long
// operation cancelled from its progress window, a text confirmed in the entry bar and named by
// Undo, the log saved as text, and the profile the exit leaves behind.
#include "app/log_doc.h"
#include "app/main_frame.h"
#include "app/progress.h"
#include "dialogs/progress_dialog.h"
#include "foundation/error_report.h"
#include "graphics/text/text_item.h"
#include "platform/afx/views/view.h"
#include "platform/win/dialogs/message_box.h"
#include "platform/win/menus/menu.h"
#include "resources/editor_ids.h"
#include "tests/app/editor_fixture.h"

#include <fstream>
#include <sstream>

namespace wd::test {
namespace {

class EndToEnd : public EditorTest {
protected:
    void ClickButton(HWND hDialog, int nID) {
        HWND hButton = ::GetDlgItem(hDialog, nID);
        RECT rect;
        ::GetClientRect(hButton, &rect);
        Click(hButton, rect.right / 2, rect.bottom / 2);
    }
};

CFrameWnd* LogFrame() {
    CLogDoc* pLog = GetLogDocument();
    POSITION pos = pLog ? pLog->GetFirstViewPosition() : nullptr;
    CView* pView = pos ? pLog->GetNextView(pos) : nullptr;
    return pView ? pView->GetParentFrame() : nullptr;
}

BOOL LogHolds(const char* text) {
    CLogDoc* pLog = GetLogDocument();
    for (int i = 0; pLog && i < pLog->GetCount(); ++i)
        if (pLog->GetLine(i)->GetText().Find(text) >= 0)
            return TRUE;
    return FALSE;
}

// The text of a menu item after the menu bar's popup that holds it was opened.
CString MenuText(CFrameWnd* pFrame, UINT nID) {
    HMENU hBar = ::GetMenu(pFrame->m_hWnd);
    for (int i = 0; i < ::GetMenuItemCount(hBar); ++i) {
        HMENU hPopup = ::GetSubMenu(hBar, i);
        char text[128] = {};
        if (hPopup && ::GetMenuStringA(hPopup, nID, text, sizeof text, MF_BYCOMMAND) > 0) {
            pFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hPopup), i);
            ::GetMenuStringA(hPopup, nID, text, sizeof text, MF_BYCOMMAND);
            return text;
        }
    }
    return CString();
}

TEST_F(EndToEnd, TheEditorFromStartToExit) {
    const std::string logPath = TempPath("session-log.txt");
    int nStopped = 0;
    RunApp({
        [&] {
            auto* pFrame = dynamic_cast<CMainFrameEx*>(MainFrame());
            ASSERT_NE(pFrame, nullptr);
            EXPECT_TRUE(pFrame->IsWindowVisible());
            EXPECT_EQ(pFrame->GetToolBar().GetCount(), CMainFrameEx::kToolButtons);
            EXPECT_TRUE(pFrame->GetToolBar().IsWindowVisible());
            EXPECT_TRUE(pFrame->GetStatusBar().IsWindowVisible());
            EXPECT_EQ(pFrame->GetStatusLayout(), 2);
            EXPECT_FALSE(pFrame->GetEntryBar().IsWindowVisible()) << "the entry bar starts hidden";
            m_app->CloseSplash();
            pFrame->UpdateWindow();
            Screenshot(pFrame->m_hWnd, "editor-main-frame.png");

            ShowError("[Test]\nEnd to end\nThe sheet could not be read.\n", FALSE, nullptr);
            EXPECT_TRUE(LogHolds("The sheet could not be read."));
            Command(ID_LOG_TOGGLE);
        },
        [&] {
            ASSERT_NE(LogFrame(), nullptr);
            EXPECT_TRUE(LogFrame()->IsIconic()) << "the log opens minimised";
            LogFrame()->ShowWindow(SW_SHOWNORMAL);
            LogFrame()->SendMessage(WM_SYSCOMMAND, SC_CLOSE, 0);
        },
        [&] {
            ASSERT_NE(LogFrame(), nullptr) << "Close minimises the log, it stays";
            EXPECT_TRUE(LogFrame()->IsIconic());

            // A long operation, cancelled from its window's button.
            BeginProgress("Export", "Writing the netlist");
            ASSERT_NE(GetProgressWindow(), nullptr);
            EXPECT_EQ(CheckProgress("sheet 1"), 0);
            ClickButton(GetProgressWindow()->m_hWnd, IDCANCEL);
            for (int nStep = 2; nStep < 100 && !nStopped; ++nStep)
                nStopped = CheckProgress("next sheet");
            EXPECT_NE(nStopped, 0);
            EXPECT_EQ(GetProgressWindow(), nullptr);

            // A text confirmed in the entry bar becomes the step that Undo names.
            auto* pFrame = static_cast<CMainFrameEx*>(MainFrame());
            pFrame->ShowControlBar(&pFrame->GetEntryBar(), TRUE, FALSE);
            pFrame->GetEntryBar().GetEdit().SetFocus();
            Type("R12");
            Key(VK_RETURN);
        },
        [&] {
            ASSERT_NE(m_app->GetLastTextItem(), nullptr);
            EXPECT_EQ(m_app->GetLastTextItem()->GetText(), CString("R12"));
            EXPECT_EQ(MenuText(MainFrame(), ID_EDIT_UNDO), CString("&Undo R12\tCtrl+Z"));

            // The log saved as text from its own window.
            static_cast<CMDIChildWnd*>(LogFrame())->MDIActivate();
            LogFrame()->ShowWindow(SW_SHOWNORMAL);
            Command(ID_FILE_SAVE_AS);
        },
        [&] {
            Type(logPath);
            Key(VK_RETURN);
        },
        [&] {
            EXPECT_FALSE(GetLogDocument()->IsModified());
            MainFrame()->ShowWindow(SW_SHOWMAXIMIZED);
        },
    });
    EXPECT_EQ(m_app, nullptr) << "the program ended";
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");

    std::ifstream in(logPath);
    std::stringstream content;
    content << in.rdbuf();
    EXPECT_NE(content.str().find("The sheet could not be read."), std::string::npos) << content.str();

    // The placement and the log template's settings, in the profile of the configuration folder.
    EXPECT_NE(ReadProfile(CAppBase::s_placementSetName, "Show state"), "<none>");
    EXPECT_NE(ReadProfile("Message Log", "Palette shown"), "<none>");
}

TEST_F(EndToEnd, ThePlacementAtExitIsWhereTheNextStartOpens) {
    RunApp({[&] { MainFrame()->MoveWindow(60, 50, 700, 500, TRUE); }});
    ASSERT_TRUE(Start());
    CRect rect;
    MainFrame()->GetWindowRect(&rect);
    EXPECT_EQ(rect, CRect(60, 50, 760, 550));
}

} // namespace
} // namespace wd::test
