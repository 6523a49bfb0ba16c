// The message log and the templates: the log window comes and goes, minimises instead of
// closing, keeps its lines; blocks of log lines; templates found by number, class and path.
#include "app/log_doc.h"
#include "app/palette_doc_template.h"
#include "app/text_list_view.h"
#include "foundation/hint.h"
#include "graphics/text/text_item.h"
#include "params/sets/general_settings.h"
#include "platform/afx/bars/status_bar.h"
#include "platform/afx/core/cmd_ui.h"
#include "platform/afx/views/view.h"
#include "platform/afx/windows/wnd_message_map.h"
#include "platform/win/dialogs/message_box.h"
#include "platform/win/menus/menu.h"
#include "resources/editor_ids.h"
#include "tests/app/editor_fixture.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

namespace wd::test {
namespace {

// A template number no template of the program uses.
constexpr UINT kUnusedTemplateId = 4999;

using MessageLog = EditorTest;

// Null for a null document and for one without a window, since GetFirstViewPosition then yields no
// position to start from.
CView* FirstView(CDocument* pDoc) {
    POSITION pos = pDoc ? pDoc->GetFirstViewPosition() : nullptr;
    return pos ? pDoc->GetNextView(pos) : nullptr;
}

// Works from the log document's first view, so null means either that there is no log document or
// that its window is closed. The tests that need to tell the two apart check GetLogDocument as
// well.
CFrameWnd* LogFrame() {
    CView* pView = FirstView(GetLogDocument());
    return pView ? pView->GetParentFrame() : nullptr;
}

// The log, its window restored from the minimised state the toggle opens it in; null without one.
CLogDoc* RestoredLog() {
    CFrameWnd* pFrame = LogFrame();
    if (!pFrame)
        return nullptr;
    pFrame->ShowWindow(SW_SHOWNORMAL);
    return GetLogDocument();
}

// Whether the command's update handler enables it, asked as a menu would.
BOOL IsEnabled(CCmdTarget* pTarget, UINT nID) {
    // Stands in for a menu item: Enable only records the value the handler passes. DoUpdate gets
    // FALSE so that it does not disable the command itself for lack of a handler. A command
    // without a handler, or whose handler never calls Enable, therefore reports the initial FALSE.
    struct Probe : CCmdUI {
        BOOL bEnabled = FALSE;
        void Enable(BOOL bOn) override {
            bEnabled = bOn;
            m_bEnableChanged = TRUE;
        }
    } probe;
    probe.m_nID = nID;
    probe.DoUpdate(pTarget, FALSE);
    return probe.bEnabled;
}

// Each command is the last act of its step and its effect is checked in the next one. The toggle
// runs three times: open, close, open again.
TEST_F(MessageLog, TheToggleOpensTheWindowMinimisedAndClosesItKeepingTheLines) {
    RunApp({
        [&] {
            AddLogText("first line");
            // The line goes into the document while no window exists, so logging does not depend
            // on the window having been opened.
            EXPECT_EQ(LogFrame(), nullptr);
            Command(ID_LOG_TOGGLE);
        },
        [&] {
            ASSERT_NE(LogFrame(), nullptr);
            EXPECT_TRUE(LogFrame()->IsIconic());
            Command(ID_LOG_TOGGLE);
        },
        [&] {
            EXPECT_EQ(LogFrame(), nullptr);
            ASSERT_NE(GetLogDocument(), nullptr) << "the document outlives its window";
            // Still the one line added before the first opening: neither opening nor closing the
            // window adds or drops any.
            EXPECT_EQ(GetLogDocument()->GetCount(), 1);
            Command(ID_LOG_TOGGLE);
        },
        [&] {
            ASSERT_NE(LogFrame(), nullptr);
            EXPECT_TRUE(LogFrame()->IsIconic());
            EXPECT_EQ(GetLogDocument()->GetLine(0)->GetText(), CString("first line"));
        },
    });
}

TEST_F(MessageLog, CloseFromTheSystemMenuMinimisesTheWindow) {
    RunApp({
        [&] { Command(ID_LOG_TOGGLE); },
        [&] {
            ASSERT_NE(LogFrame(), nullptr);
            // The toggle opens the window minimised, so it is restored first. Otherwise the later
            // IsIconic check would hold even if the close command did nothing.
            LogFrame()->ShowWindow(SW_SHOWNORMAL);
            // Windows uses the low four bits of a WM_SYSCOMMAND code internally, so a handler has
            // to mask them before comparing: (SC_CLOSE | 2) & 0xFFF0 is SC_CLOSE again. The added
            // 2 makes a plain comparison miss the command.
            LogFrame()->SendMessage(WM_SYSCOMMAND, SC_CLOSE | 2, 0);
        },
        [&] {
            ASSERT_NE(LogFrame(), nullptr) << "still there";
            EXPECT_TRUE(LogFrame()->IsIconic());
            EXPECT_NE(GetLogDocument(), nullptr);
        },
    });
}

TEST_F(MessageLog, TheLogWindowTakesTheLeftOfTheClientAreaAndItsOwnMenu) {
    RunApp({
        [&] { Command(ID_LOG_TOGGLE); },
        [&] {
            auto* pLogFrame = static_cast<CMDIChildWnd*>(LogFrame());
            ASSERT_NE(pLogFrame, nullptr);
            // The main window carries the menu of the active child, so the log must be active
            // before its menu is looked up below. It must also be restored, because a minimised
            // window reports the rectangle of its icon.
            pLogFrame->MDIActivate();
            pLogFrame->ShowWindow(SW_SHOWNORMAL);
            CRect client;
            MainFrame()->GetClientRect(&client);
            CRect area;
            ::GetClientRect(static_cast<CMDIFrameWnd*>(MainFrame())->m_hWndMDIClient, &area);
            CRect rect;
            // GetWindowRect answers in screen coordinates. Mapping from the null window, the
            // screen, to the MDI client as two points converts both corners, so that 0, 0 below is
            // the client area's top left.
            pLogFrame->GetWindowRect(&rect);
            ::MapWindowPoints(nullptr, static_cast<CMDIFrameWnd*>(MainFrame())->m_hWndMDIClient,
                              reinterpret_cast<POINT*>(&rect), 2);
            EXPECT_EQ(rect.left, 0);
            EXPECT_EQ(rect.top, 0);
            // Half the main window's client width plus 50, but no further than the MDI client's
            // edge: a width of 800 gives 450. The bottom follows the same pattern with 60 taken
            // off, so a height of 600 gives 540.
            EXPECT_EQ(rect.right, std::min(client.Width() / 2 + 50, area.right));
            EXPECT_EQ(rect.bottom, std::min(client.bottom - 60, area.bottom)) << "clipped to the client area";
            char text[64] = {};
            // GetMenuString returns the length of the text it copied, and 0 when the menu has no
            // such command.
            EXPECT_GT(::GetMenuStringA(::GetMenu(MainFrame()->m_hWnd), ID_EDIT_FIND_LINE, text, sizeof text,
                                       MF_BYCOMMAND),
                      0)
                << "the log's own menu";
        },
    });
}

// The log window that becomes active names its log in the status bar's second pane; a main
// window without a status bar is left alone.
TEST_F(MessageLog, TheActiveLogWindowNamesItsLogInTheStatusBarWhenThereIsOne) {
    RunApp({
        [&] { Command(ID_LOG_TOGGLE); },
        [&] {
            CFrameWnd* pLogFrame = LogFrame();
            ASSERT_NE(pLogFrame, nullptr);
            auto* pBar =
                dynamic_cast<CStatusBar*>(MainFrame()->GetDescendantWindow(AFX_IDW_STATUS_BAR, TRUE));
            ASSERT_NE(pBar, nullptr);
            // In the WM_MDIACTIVATE a child receives, lParam is the window being activated. Its
            // own handle there tells the log window that it is the one gaining activation.
            const LPARAM self = reinterpret_cast<LPARAM>(pLogFrame->m_hWnd);
            // A marker text, so that the pane shows whether the activation wrote to it.
            pBar->SetPaneText(1, "before");
            pLogFrame->SendMessage(WM_MDIACTIVATE, 0, self);
            EXPECT_EQ(pBar->GetPaneText(1), GetLogDocument()->GetTitle());

            pBar->SetPaneText(1, "before");
            // The bar is looked up by its control ID, so changing the ID hides it without
            // destroying it. The same activation must then leave the marker in the pane. The ID is
            // put back before the check, so the bar can be found again afterwards.
            pBar->SetDlgCtrlID(AFX_IDW_STATUS_BAR + 1);
            pLogFrame->SendMessage(WM_MDIACTIVATE, 0, self);
            pBar->SetDlgCtrlID(AFX_IDW_STATUS_BAR);
            EXPECT_EQ(pBar->GetPaneText(1), CString("before"));
        },
    });
}

// A line added while the log window shows reaches the window at once: its scroll range takes it.
TEST_F(MessageLog, ALineAddedWhileTheWindowShowsReachesItsScrollBar) {
    RunApp({
        [&] { Command(ID_LOG_TOGGLE); },
        [&] {
            CLogDoc* pLog = RestoredLog();
            ASSERT_NE(pLog, nullptr);
            CView* pView = FirstView(pLog);
            int nMin = 0;
            int nBefore = 0;
            // Both readings of the range are taken in this one step, so the window must take in
            // the new lines while they are being added and not in a later step.
            pView->GetScrollRange(SB_VERT, &nMin, &nBefore);
            for (int i = 0; i < 200; ++i)
                AddLogText("a line of the log");
            int nAfter = 0;
            pView->GetScrollRange(SB_VERT, &nMin, &nAfter);
            EXPECT_GT(nAfter, nBefore);
        },
    });
}

// The log file is the program's own: saving it under a name keeps the recent-file list as it was.
TEST_F(MessageLog, TheLogsPathStaysOffTheRecentFileList) {
    ASSERT_TRUE(Start());
    ASSERT_NE(m_app->m_pRecentFileList, nullptr);
    const int nBefore = m_app->m_pRecentFileList->GetCount();
    // SetPathName by default also adds the path to the recent-file list, so the unchanged count
    // below shows that the log leaves that part out. The path itself is still taken, as the last
    // check tells.
    GetLogDocument()->SetPathName(TempPath("messages.txt").c_str());
    EXPECT_EQ(m_app->m_pRecentFileList->GetCount(), nBefore);
    EXPECT_NE(GetLogDocument()->GetPathName().Find("messages.txt"), -1);
}

// With the log document gone (it goes only at exit) the toggle has nothing to show.
TEST_F(MessageLog, TheToggleWithoutALogDocumentDoesNothing) {
    ASSERT_TRUE(Start());
    CLogDoc* pLog = GetLogDocument();
    // The document leaves its template's list before it is deleted, so that the list keeps no
    // pointer to a deleted object for the lookup to find.
    pLog->GetDocTemplate()->RemoveDocument(pLog);
    delete pLog;
    ASSERT_EQ(GetLogDocument(), nullptr);
    ToggleLogWindow();
    EXPECT_EQ(GetLogDocument(), nullptr);
    EXPECT_EQ(LogFrame(), nullptr);
}

TEST_F(MessageLog, ClearAndFindAreEnabledOnlyWhileTheLogHoldsLines) {
    ASSERT_TRUE(Start());
    CLogDoc* pLog = GetLogDocument();
    // A lambda and not a stored result, because both handlers have to be asked again after every
    // change to the log.
    auto enabled = [&] {
        return std::vector<BOOL>{IsEnabled(pLog, ID_LOG_CLEAR), IsEnabled(pLog, ID_EDIT_FIND_LINE)};
    };
    EXPECT_EQ(enabled(), (std::vector<BOOL>{FALSE, FALSE}));
    AddLogText("x");
    EXPECT_EQ(enabled(), (std::vector<BOOL>{TRUE, TRUE}));
    // Sends the command straight to the document, without a menu or the routing through frame and
    // view. Clearing must bring both commands back to their disabled state.
    pLog->OnCmdMsg(ID_LOG_CLEAR, CN_COMMAND, nullptr, nullptr);
    EXPECT_EQ(pLog->GetCount(), 0);
    EXPECT_EQ(enabled(), (std::vector<BOOL>{FALSE, FALSE}));
}

// The log shows its lines in the settings' default font, not a font of its own.
TEST_F(MessageLog, TheLogTakesTheDefaultFontOfTheSettings) {
    ASSERT_TRUE(Start());
    LOGFONT font{};
    m_app->GetEditSettings()->GetDefaultFont(font);
    // A negative height asks for a character height instead of a cell height. Together with the
    // face name it marks this font, so it can be recognised when the log reports it.
    font.lfHeight = -23;
    lstrcpyA(font.lfFaceName, "DejaVu Serif");
    m_app->GetEditSettings()->SetDefaultFont(font);
    LOGFONT shown{};
    // The log document exists since the start, before the settings changed. A font copied when it
    // was created would still show the old height here.
    GetLogDocument()->GetFont(shown);
    EXPECT_EQ(shown.lfHeight, -23);
    EXPECT_STREQ(shown.lfFaceName, "DejaVu Serif");
}

TEST_F(MessageLog, ABlockOfLinesHasTheTextOnItsFifthLine) {
    ASSERT_TRUE(Start());
    AddLogLines("Export of design.wdd");
    CLogDoc* pLog = GetLogDocument();
    // One call adds seven lines. The text stands at index 4 and on no other line; that line may be
    // up to 300 characters long, the others at most 83.
    ASSERT_EQ(pLog->GetCount(), 7);
    for (int i = 0; i < 7; ++i) {
        const CString line = pLog->GetLine(i)->GetText();
        EXPECT_EQ(line.Find("Export of design.wdd") >= 0, i == 4) << i;
        EXPECT_LE(line.GetLength(), i == 4 ? 300 : 83) << i;
    }
}

TEST_F(MessageLog, LinesWithoutALogAreDropped) {
    // Start is not called here, so there is no log document to take the line.
    AddLogText("no application");
    // AppendLogItem takes ownership of the item whether or not a log exists, so the caller must
    // not delete it afterwards.
    CStringTextItem* pItem = new CStringTextItem("no log");
    AppendLogItem(pItem); // deleted, not leaked: the leak checker of sanitizer builds tells
    EXPECT_EQ(GetLogDocument(), nullptr);
}

TEST_F(MessageLog, WithoutAMainWindowTheLogWindowHasNoDefaultPlace) {
    CChildFrame6 frame;
    // Starts out non-empty, so the empty result must come from GetDefaultRect.
    CRect rect(1, 2, 30, 40);
    frame.GetDefaultRect(rect);
    EXPECT_TRUE(rect.IsRectEmpty());
}

TEST_F(MessageLog, AtExitTheLogAsksToBeSavedAndYesAsksForAName) {
    const std::string path = TempPath("kept.txt");
    RunApp({
        [&] {
            // The added line is what makes the log ask to be saved at exit. The answer is scripted
            // before the exit command, because the question comes up while that command is carried
            // out.
            AddLogText("worth keeping");
            // Save changes? Yes; then the save dialog asks for the name.
            WdScriptMessageBoxAnswers({IDYES});
            Command(ID_APP_EXIT);
        },
        [&] {
            Type(path);
            Key(VK_RETURN);
        },
    });
    // Read only after RunApp has returned, when the save is finished and the program has ended.
    std::ifstream in(path);
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "worth keeping");
    EXPECT_EQ(m_app, nullptr) << "the program ended";
}

TEST_F(MessageLog, CancelInTheNameDialogKeepsTheProgramRunning) {
    RunApp({
        [&] {
            AddLogText("unsaved");
            // Yes leads on to the name dialog, which the next step cancels with Escape. That
            // cancels the exit as well, not just the save.
            WdScriptMessageBoxAnswers({IDYES});
            Command(ID_APP_EXIT);
        },
        [&] { Key(VK_ESCAPE); },
        [&] {
            ASSERT_NE(MainFrame(), nullptr);
            EXPECT_TRUE(::IsWindow(MainFrame()->m_hWnd)) << "Cancel keeps the program";
            // The log still counts as changed after the cancelled save. Clearing the flag lets the
            // program end without asking again.
            GetLogDocument()->SetModifiedFlag(FALSE);
        },
    });
}

// ---- Templates --------------------------------------------------------------------------

class TemplateDoc : public CDocBase2 {
    // Adds nothing to its base but a runtime class of its own, so a lookup by document class can
    // only match templates set up by these tests.
    DECLARE_DYNCREATE(TemplateDoc)
};
IMPLEMENT_DYNCREATE(TemplateDoc, CDocBase2)

// A document that counts its deletions.
class CountedDoc : public TemplateDoc {
    DECLARE_DYNCREATE(CountedDoc)
public:
    ~CountedDoc() override { ++s_nDeleted; }
    // Static and therefore kept from one test to the next: a test that reads it has to set it to
    // zero first.
    static int s_nDeleted;
};
int CountedDoc::s_nDeleted = 0;
IMPLEMENT_DYNCREATE(CountedDoc, TemplateDoc)

// A view that joins its document and then refuses to be made, so its frame cannot be made either.
class RefusingView : public CView {
    DECLARE_DYNCREATE(RefusingView)
public:
    void OnDraw(CDC*) override {}
    int OnCreate(LPCREATESTRUCT lpcs) {
        // The base handler runs first because it joins the view to the document. The -1 then makes
        // the window creation fail, and the view has to leave a document it had already joined.
        CView::OnCreate(lpcs);
        return -1;
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(RefusingView, CView)
BEGIN_MESSAGE_MAP(RefusingView, CView)
ON_WM_CREATE()
END_MESSAGE_MAP()

using Templates = EditorTest;

TEST_F(Templates, LookupByNumberAndClassFindsTheFirstPaletteTemplate) {
    ASSERT_TRUE(Start());
    // Shares number and document class with the two below and is added first, yet both lookups
    // must pass it over because it is no palette template. Between the other two the order of
    // adding decides.
    auto* pPlain = new CMultiDocTemplate(kUnusedTemplateId, RUNTIME_CLASS(TemplateDoc),
                                         RUNTIME_CLASS(CLogFrame), RUNTIME_CLASS(CView));
    auto* pFirst = new CRecordDocTemplate(kUnusedTemplateId, RUNTIME_CLASS(TemplateDoc),
                                          RUNTIME_CLASS(CLogFrame), RUNTIME_CLASS(CView), TRUE);
    auto* pSecond = new CRecordDocTemplate(kUnusedTemplateId, RUNTIME_CLASS(TemplateDoc),
                                           RUNTIME_CLASS(CLogFrame), RUNTIME_CLASS(CView), TRUE);
    // The application owns a template once it is added, so the tests do not delete it. Templates
    // that are never added live on the stack instead.
    m_app->AddDocTemplate(pPlain);
    m_app->AddDocTemplate(pFirst);
    m_app->AddDocTemplate(pSecond);
    EXPECT_EQ(LookupTemplateById(kUnusedTemplateId), pFirst);
    EXPECT_EQ(LookupTemplateByDocClass(RUNTIME_CLASS(TemplateDoc)), pFirst);
    EXPECT_EQ(LookupTemplateById(IDR_LOGTYPE)->m_pDocClass, RUNTIME_CLASS(CLogDoc));
    EXPECT_EQ(LookupTemplateById(9999), nullptr);
}

TEST_F(Templates, RecordTemplatesTakeNoPath) {
    ASSERT_TRUE(Start());
    CRecordDocTemplate sheets(kUnusedTemplateId, RUNTIME_CLASS(TemplateDoc), RUNTIME_CLASS(CLogFrame),
                              RUNTIME_CLASS(CView), TRUE);
    // A dummy that is never dereferenced. Being non-null, it shows that MatchDocType itself sets
    // the match to null.
    CDocument* pMatch = reinterpret_cast<CDocument*>(1);
    for (const char* path : {"design.wdd", "sheet.sch", "", "/tmp/any"}) {
        EXPECT_EQ(sheets.MatchDocType(path, pMatch), CDocTemplate::noAttempt) << path;
        EXPECT_EQ(pMatch, nullptr);
    }
}

TEST_F(Templates, AnOpenDocumentIsFoundByAnyFormOfItsPath) {
    const std::string folder = TempPath("docs");
    std::filesystem::create_directories(folder);
    const std::string path = folder + "/Notes.txt";
    // The temporary stream closes at the end of this statement, so the file is complete on disk
    // before it is opened below.
    std::ofstream(path) << "a line\n";
    RunApp({
        [&] {
            CDocument* pDoc = m_app->OpenDocumentFile(path.c_str());
            ASSERT_NE(pDoc, nullptr);
            EXPECT_EQ(FindOpenDocument(path.c_str()), pDoc);
            // Makes the folder the current one, so the relative names below resolve against it.
            std::filesystem::current_path(folder);
            EXPECT_EQ(FindOpenDocument("Notes.txt"), pDoc);
            // The folder sub is never created, so this is found only if the path is resolved as
            // text, without asking the disk.
            EXPECT_EQ(FindOpenDocument("./sub/../Notes.txt"), pDoc);
            EXPECT_EQ(FindOpenDocument((folder + "\\Notes.txt").c_str()), pDoc) << "either separator";
            EXPECT_EQ(FindOpenDocument("notes.txt"), nullptr) << "case is kept";
            EXPECT_EQ(m_app->OpenDocumentFile(path.c_str()), pDoc) << "opened once";
            EXPECT_EQ(FindOpenDocument(""), nullptr);
            EXPECT_EQ(FindOpenDocument(nullptr), nullptr);
            // The current folder belongs to the whole process, so the test does not leave it
            // inside its temporary folder.
            std::filesystem::current_path("/");
        },
    });
}

TEST(NormalizedPaths, AreAbsoluteWithCaseKeptAndAnEmptyPathIsNone) {
    // Filled beforehand, so the checks show that a failed call empties the result and does not
    // merely leave it alone.
    CString key("kept");
    EXPECT_FALSE(NormalizePath(key, ""));
    EXPECT_EQ(key, CString(""));
    EXPECT_FALSE(NormalizePath(key, nullptr));
    EXPECT_EQ(key, CString(""));
    // The ".." takes away the "a" before it, and the capital B stays.
    EXPECT_TRUE(NormalizePath(key, "/tmp/a/../Board.wdd"));
    EXPECT_EQ(key, CString("/tmp/Board.wdd"));
}

TEST_F(Templates, UntitledDocumentsCountFromOne) {
    ASSERT_TRUE(Start());
    auto* pTemplate = new CPaletteDocTemplate(kUnusedTemplateId, RUNTIME_CLASS(TemplateDoc),
                                              RUNTIME_CLASS(CLogFrame), RUNTIME_CLASS(CTextListView), TRUE);
    // The fields are separated by line breaks: an empty window title, then the document name, then
    // the name for File New. They are set by hand for a template number the program does not use.
    // "Sheet" with the running number gives Sheet1 and Sheet2.
    pTemplate->m_strDocStrings = "\nSheet\nSheet\n\n\n";
    m_app->AddDocTemplate(pTemplate);
    CDocument* pFirst = pTemplate->OpenDocument(CDocOpenRequest(), TRUE);
    CDocument* pSecond = pTemplate->OpenDocument(CDocOpenRequest(), TRUE);
    ASSERT_TRUE(pFirst && pSecond);
    EXPECT_EQ(pFirst->GetTitle(), CString("Sheet1"));
    EXPECT_EQ(pSecond->GetTitle(), CString("Sheet2"));
}

// A template whose document name is there but empty names its documents "Untitled", without a
// number, and so does its default path; a name that is there is the default path.
TEST_F(Templates, AnEmptyDocumentNameIsUntitledAndAGivenOneIsTheDefaultPath) {
    ASSERT_TRUE(Start());
    CString untitled;
    untitled.LoadString(AFX_IDS_UNTITLED);
    // With an empty resource string the comparisons below would pass without proving anything.
    ASSERT_FALSE(untitled.IsEmpty());
    auto* pTemplate =
        new CPaletteDocTemplateEx(kUnusedTemplateId, RUNTIME_CLASS(TemplateDoc), RUNTIME_CLASS(CLogFrame),
                                  RUNTIME_CLASS(CTextListView), TRUE, FALSE);
    // The second field, the document name, is present but empty. Only the third, the name for File
    // New, reads "Sheet", and it must not serve as a substitute.
    pTemplate->m_strDocStrings = "\n\nSheet\n\n\n";
    m_app->AddDocTemplate(pTemplate);
    CDocument* pDocument = pTemplate->OpenDocument(CDocOpenRequest(), TRUE);
    ASSERT_NE(pDocument, nullptr);
    EXPECT_EQ(pDocument->GetTitle(), untitled);
    CString path;
    pTemplate->GetDefaultPath(path);
    EXPECT_EQ(path, untitled);
    // A document name that is there is the default path itself.
    pTemplate->m_strDocStrings = "\nReport\nSheet\n\n\n";
    // The strings changed after the first call, so the default path must be worked out anew each
    // time and not be remembered.
    pTemplate->GetDefaultPath(path);
    EXPECT_EQ(path, CString("Report"));
}

// A new document of such a template is named after its default path and the template's
// extension, the file name alone.
TEST_F(Templates, ANewDocumentIsNamedByTheDefaultPathAndTheExtension) {
    ASSERT_TRUE(Start());
    auto* pTemplate =
        new CPaletteDocTemplateEx(kUnusedTemplateId, RUNTIME_CLASS(TemplateDoc), RUNTIME_CLASS(CLogFrame),
                                  RUNTIME_CLASS(CTextListView), TRUE, FALSE);
    // The document name holds a folder, and the fifth field is the extension. "notes/Report" and
    // ".rpt" make "notes/Report.rpt", of which the title keeps "Report.rpt".
    pTemplate->m_strDocStrings = "\nnotes/Report\nSheet\nReports\n.rpt\n";
    m_app->AddDocTemplate(pTemplate);
    CDocument* pDocument = pTemplate->CreateDocument();
    ASSERT_NE(pDocument, nullptr);
    EXPECT_EQ(pDocument->GetTitle(), CString("Report.rpt"));
}

// Shown again, a document that has its window brings that window back, and the main window with it.
TEST_F(MessageLog, ShowingTheLogAgainRestoresItsWindowAndTheMainWindow) {
    RunApp({
        [&] { Command(ID_LOG_TOGGLE); },
        [&] {
            ASSERT_NE(LogFrame(), nullptr);
            ASSERT_TRUE(LogFrame()->IsIconic());
            CWnd* pMain = AfxGetMainWnd();
            // Both windows are now minimised, so showing the document has to restore each of them.
            pMain->ShowWindow(SW_MINIMIZE);
            auto* pTemplate = dynamic_cast<CPaletteDocTemplateEx*>(LookupTemplateById(IDR_LOGTYPE));
            ASSERT_NE(pTemplate, nullptr);
            // Returns the document that is already open instead of making a second one.
            EXPECT_EQ(pTemplate->ShowDocument(), GetLogDocument());
            EXPECT_FALSE(LogFrame()->IsIconic());
            EXPECT_FALSE(pMain->IsIconic());
        },
    });
}

// A template named after the program has no default path before there is a program.
TEST_F(Templates, AProgramNamedTemplateWithoutTheProgramHasNoDefaultPath) {
    ASSERT_EQ(AfxGetApp(), nullptr);
    CPaletteDocTemplateEx bare(kUnusedTemplateId, RUNTIME_CLASS(TemplateDoc), RUNTIME_CLASS(CLogFrame),
                               RUNTIME_CLASS(CTextListView), TRUE, TRUE);
    // Filled beforehand to show that the path is emptied, not left as it was. The last constructor
    // argument, TRUE here and FALSE in the tests above, is what names the template after the
    // program.
    CString path = "before";
    bare.GetDefaultPath(path);
    EXPECT_TRUE(path.IsEmpty()) << path;
}

// Without its settings a template shows its palette.
TEST_F(Templates, ATemplateWithoutSettingsShowsItsPalette) {
    CPaletteDocTemplate bare(kUnusedTemplateId, RUNTIME_CLASS(TemplateDoc), RUNTIME_CLASS(CLogFrame),
                             RUNTIME_CLASS(CTextListView), TRUE);
    EXPECT_TRUE(bare.IsPaletteEnabled());
}

// The view leaving its document while the frame fails must not take the document: the template
// deletes it once and says so.
TEST_F(Templates, ADocumentWhoseFrameCannotBeMadeIsDeletedOnceAndTheFailureShown) {
    ASSERT_TRUE(Start());
    auto* pTemplate = new CPaletteDocTemplate(kUnusedTemplateId, RUNTIME_CLASS(CountedDoc),
                                              RUNTIME_CLASS(CLogFrame), RUNTIME_CLASS(RefusingView), TRUE);
    m_app->AddDocTemplate(pTemplate);
    CountedDoc::s_nDeleted = 0;
    // The one answer scripted for the failure message; the last check makes sure that no
    // unexpected message box came up besides.
    WdScriptMessageBoxAnswers({IDOK});
    EXPECT_EQ(pTemplate->OpenDocument(CDocOpenRequest(), TRUE), nullptr);
    // Zero would mean a leaked document. Two would mean that the leaving view deleted it as well
    // as the template.
    EXPECT_EQ(CountedDoc::s_nDeleted, 1);
    EXPECT_EQ(GetFirstDocument(pTemplate), nullptr);
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
}

TEST_F(Templates, ARecordOpensOnlyInADocumentThatKnowsRecords) {
    ASSERT_TRUE(Start());
    auto* pTemplate = new CPaletteDocTemplate(kUnusedTemplateId, RUNTIME_CLASS(TemplateDoc),
                                              RUNTIME_CLASS(CLogFrame), RUNTIME_CLASS(CView), TRUE);
    m_app->AddDocTemplate(pTemplate);
    // Lives on the stack, so it stays the test's own and no document may keep it. The cast to
    // CObject* makes the request carry it as a record and not as a path.
    CHint record;
    EXPECT_EQ(pTemplate->OpenDocument(CDocOpenRequest(static_cast<CObject*>(&record)), TRUE), nullptr);
    EXPECT_EQ(GetFirstDocument(pTemplate), nullptr) << "nothing stays open";
}

// A find hit scrolls the log's own window to it, also while the active window lists another
// document's lines.
TEST_F(MessageLog, AFindHitScrollsTheLogsWindowAndNotTheActiveOne) {
    // The top row as the view scrolls it: on its frame's shared bar where it has one.
    auto topRow = [](CDocument* pDoc) {
        CView* pView = FirstView(pDoc);
        HWND hBar = pView->GetScrollBarCtrl(SB_VERT);
        return hBar ? ::GetScrollPos(hBar, SB_CTL) : pView->GetScrollPos(SB_VERT);
    };
    RunApp({
        [&] { Command(ID_LOG_TOGGLE); },
        [&] {
            CLogDoc* pLog = RestoredLog();
            ASSERT_NE(pLog, nullptr);
            for (int i = 0; i < 150; ++i)
                AddLogText("hay");
            // Taken before the line is added, the count is the zero-based index the line will get:
            // after 150 lines it lands at index 150. Lines the log already held are counted in.
            const int nNeedle = pLog->GetCount();
            AddLogText("needle");
            // Lines after the hit leave the window room to scroll down to it.
            for (int i = 0; i < 50; ++i)
                AddLogText("hay");
            auto* pTemplate =
                new CPaletteDocTemplate(kUnusedTemplateId, RUNTIME_CLASS(TemplateDoc),
                                        RUNTIME_CLASS(CLogFrame), RUNTIME_CLASS(CTextListView), TRUE);
            m_app->AddDocTemplate(pTemplate);
            auto* pOther = dynamic_cast<CDocBase2*>(pTemplate->OpenDocument(CDocOpenRequest(), TRUE));
            ASSERT_NE(pOther, nullptr);
            // More lines than the log has, so this window could scroll just as far if the hit went
            // to the wrong one. Its top row staying at 0 then means something.
            for (int i = 0; i < 250; ++i)
                pOther->AppendObject(new CStringTextItem("other"), TRUE, FALSE);
            // The case needs the other document's window to be the active one while the log is
            // searched, so this is confirmed first.
            ASSERT_EQ(MainFrame()->GetActiveFrame()->GetActiveView(), FirstView(pOther));
            pLog->FindNext("needle", FALSE, TRUE);
            ASSERT_EQ(pLog->GetHitLine(), nNeedle);
            EXPECT_GT(topRow(pLog), 0);
            EXPECT_EQ(topRow(pOther), 0);
        },
    });
}

} // namespace
} // namespace wd::test
