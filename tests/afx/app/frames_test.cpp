// Frames, splitters and templates of the test application: pane and child numbers, the shared
// scroll bars of a dynamic splitter, new windows of a document, the template a file name picks,
// and the recent-file list.
#include "tests/afx/app/app_fixture.h"

#include "platform/afx/documents/create_context.h"
#include "platform/afx/windows/wnd_message_map.h"
#include "platform/win/dialogs/message_box.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

// A view that refuses to be made while s_bRefuse is set.
class CRefusingView : public CView {
    // Gives the class the runtime information by which a splitter or a frame can create the view
    // from RUNTIME_CLASS alone.
    DECLARE_DYNCREATE(CRefusingView)
public:
    // Static, because the view is created by the framework and the test has no object to set it
    // on. It outlives the test, so whoever sets it must set it back to FALSE.
    static BOOL s_bRefuse;
    void OnDraw(CDC*) override {}
    // Answering WM_CREATE with -1 makes the creation of the window fail, which is the failure the
    // splitter and the frame have to cope with.
    int OnCreate(LPCREATESTRUCT lpcs) { return s_bRefuse ? -1 : CView::OnCreate(lpcs); }
    DECLARE_MESSAGE_MAP()
};

BOOL CRefusingView::s_bRefuse = FALSE;
IMPLEMENT_DYNCREATE(CRefusingView, CView)
BEGIN_MESSAGE_MAP(CRefusingView, CView)
ON_WM_CREATE()
END_MESSAGE_MAP()

namespace wd::test {
namespace {

using Frames = AppTest;

// A pane's number is 0xE900 plus 16 times its row plus its column: row 1, column 2 gives 0xE900 +
// 0x10 + 2 = 0xE912. In the note's frame the two panes of row 0 are therefore 0xE900 and 0xE901.
TEST_F(Frames, SplitterPanesAreNumberedByRowAndColumn) {
    EXPECT_EQ(CSplitterWnd::IdFromRowCol(0, 0), 0xE900);
    EXPECT_EQ(CSplitterWnd::IdFromRowCol(1, 2), 0xE912);
    int left = 0, right = 0;
    CRuntimeClass* rightClass = nullptr;
    RunApp({
        [&] { Command(ID_FILE_NEW); },
        [&] {
            auto* pFrame = static_cast<CNoteFrame*>(MainFrame()->GetActiveFrame());
            left = pFrame->m_wndSplitter.GetPane(0, 0)->GetDlgCtrlID();
            right = pFrame->m_wndSplitter.GetPane(0, 1)->GetDlgCtrlID();
            rightClass = pFrame->m_wndSplitter.GetPane(0, 1)->GetRuntimeClass();
        },
    });
    EXPECT_EQ(left, 0xE900);
    EXPECT_EQ(right, 0xE901);
    EXPECT_EQ(rightClass, RUNTIME_CLASS(CNoteScrollView));
}

TEST_F(Frames, ASplitterPassesCommandsOnToItsFrameAndSaysWhetherTheyRan) {
    LRESULT handled = -1, unhandled = -1;
    CString text;
    RunApp({
        [&] { Command(ID_FILE_NEW); },
        [&] {
            auto* pFrame = static_cast<CNoteFrame*>(MainFrame()->GetActiveFrame());
            // The mark command is disabled for an empty note, so it needs some text to work on.
            ActiveNote()->Append("a");
            CSplitterWnd& splitter = pFrame->m_wndSplitter;
            HWND hPane = splitter.GetPane(0, 0)->m_hWnd;
            // Sent as a control in the pane would notify its parent. SendMessage returns the
            // answer of the splitter at once, so the text can be read in the same step.
            handled = splitter.SendMessage(WM_COMMAND, MAKEWPARAM(ID_NOTE_MARK, BN_CLICKED),
                                           reinterpret_cast<LPARAM>(hPane));
            // No handler takes this command on its way, so the splitter must answer 0 and not
            // claim it.
            unhandled = splitter.SendMessage(WM_COMMAND, MAKEWPARAM(0x8FF0, BN_CLICKED),
                                             reinterpret_cast<LPARAM>(hPane));
            text = ActiveNote()->m_text;
            // Clears the modified flag so that the exit does not stop at a save prompt for which
            // no answer is scripted.
            ActiveNote()->SetModifiedFlag(FALSE);
        },
    });
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(unhandled, 0);
    // A command routed twice would leave "a**".
    EXPECT_EQ(text, CString("a*")) << "the document ran the command once";
}

// The cases lie on both sides of each limit: 1 and 16 are accepted, 0 and 17 refused, for rows and
// columns separately. Sixteen is also as many columns as the last hexadecimal digit of a pane
// number can tell apart.
TEST_F(Frames, AStaticSplitterHasOneToSixteenRowsAndColumns) {
    struct Case {
        int nRows;
        int nCols;
        bool made;
    };
    const Case cases[] = {{1, 1, true},  {16, 16, true}, {0, 1, false},
                          {1, 0, false}, {17, 1, false}, {1, 17, false}};
    RunApp({
        [&] {
            for (const Case& c : cases) {
                // Names the case, such as "17x1", in any failure of this round of the loop.
                SCOPED_TRACE(testing::Message() << c.nRows << "x" << c.nCols);
                CSplitterWnd splitter;
                EXPECT_EQ(splitter.CreateStatic(MainFrame(), c.nRows, c.nCols) != FALSE, c.made);
                // A refused splitter must not leave a window behind.
                EXPECT_EQ(splitter.m_hWnd != nullptr, c.made);
                if (c.made) {
                    EXPECT_EQ(splitter.GetRowCount(), c.nRows);
                    EXPECT_EQ(splitter.GetColumnCount(), c.nCols);
                    // The splitter is a local object, so its window is destroyed before the object
                    // goes at the end of the round.
                    splitter.DestroyWindow();
                }
            }
        },
    });
}

TEST_F(Frames, ADynamicSplitterSplitsIntoPanesThatScrollTogetherOnTheirSharedBar) {
    int panesBefore = 0, panesAfter = 0;
    CPoint first, second;
    CDocument* firstDoc = nullptr;
    CDocument* secondDoc = nullptr;
    RunApp({
        [&] { Command(ID_SKETCH_NEW); },
        [&] {
            auto* pFrame = static_cast<CSketchFrame*>(MainFrame()->GetActiveFrame());
            CSplitterWnd& splitter = pFrame->m_wndSplitter;
            panesBefore = splitter.GetColumnCount();
            // A dynamic splitter starts with one pane; this makes a second column beside it, with
            // a view on the same document.
            ASSERT_TRUE(splitter.SplitColumn(150));
            panesAfter = splitter.GetColumnCount();
            // The row's panes share the vertical bar: one line down scrolls both.
            HWND bar = ::GetDlgItem(splitter.m_hWnd, AFX_IDW_VSCROLL_FIRST);
            ASSERT_NE(bar, nullptr);
            // Sent to the splitter with the bar's handle, as a scroll bar control reports to its
            // parent. The splitter has to pass it on to both panes of the row.
            splitter.SendMessage(WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(bar));
            auto* pFirst = static_cast<CSketchView*>(splitter.GetPane(0, 0));
            auto* pSecond = static_cast<CSketchView*>(splitter.GetPane(0, 1));
            first = pFirst->GetScrollPosition();
            second = pSecond->GetScrollPosition();
            firstDoc = pFirst->GetDocument();
            secondDoc = pSecond->GetDocument();
        },
    });
    EXPECT_EQ(panesBefore, 1);
    EXPECT_EQ(panesAfter, 2);
    // One line is 20 units in this view; a pane that was left out would still be at 0.
    EXPECT_EQ(first, CPoint(0, 20));
    EXPECT_EQ(second, CPoint(0, 20));
    EXPECT_EQ(firstDoc, secondDoc);
}

// WM_SETCURSOR carries no position, so the splitter has to ask where the cursor is. The cursor is
// therefore placed first, one pixel past the right edge of the left pane, which is on the bar
// between the columns.
TEST_F(Frames, TheBarBetweenColumnsShowsTheSizingCursor) {
    LRESULT answered = -1;
    HCURSOR shown = nullptr;
    RunApp({
        [&] { Command(ID_SKETCH_NEW); },
        [&] {
            auto* pFrame = static_cast<CSketchFrame*>(MainFrame()->GetActiveFrame());
            CSplitterWnd& splitter = pFrame->m_wndSplitter;
            ASSERT_TRUE(splitter.SplitColumn(150));
            CRect pane;
            ::GetWindowRect(splitter.GetPane(0, 0)->m_hWnd, &pane);
            ::SetCursorPos(pane.right + 1, pane.top + 10);
            answered = splitter.SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(splitter.m_hWnd),
                                            MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
            shown = ::GetCursor();
        },
    });
    // TRUE says that the splitter set the cursor itself, so no default handling replaces it.
    EXPECT_EQ(answered, TRUE);
    EXPECT_EQ(shown, ::LoadCursorA(nullptr, IDC_SIZEWE));
}

// A split whose new pane cannot be made leaves one row and one column (and the pane that went is
// not deleted twice); the split box of the horizontal bar is there only while a column can still
// be split off.
TEST_F(Frames, ADynamicSplitThatCannotMakeItsPaneIsUndone) {
    // Each result starts with a value the checks would reject, so a step that ends early cannot
    // pass.
    int rows = 0, cols = 0, boxLeftBefore = -1, boxLeftAfter = -1;
    BOOL bRowSplit = TRUE, bColumnSplit = TRUE, bSplitLater = FALSE;
    CWnd* frameView = reinterpret_cast<CWnd*>(1);
    RunApp({
        [&] {
            CCreateContext context;
            context.m_pNewViewClass = RUNTIME_CLASS(CRefusingView);
            // Made directly on the main frame and not inside a child frame, so the test itself
            // sizes it, lays it out and destroys it.
            CSplitterWnd splitter;
            // The first pane is created here, while the view does not refuse yet. At most two rows
            // and two columns are allowed, so one column split uses up the columns.
            ASSERT_TRUE(splitter.Create(MainFrame(), 2, 2, CSize(20, 20), &context));
            splitter.MoveWindow(0, 0, 300, 200);
            splitter.RecalcLayout();
            // Gives the left edge of the horizontal bar in the splitter's own coordinates. The
            // split box sits to the left of the bar: while it is there the edge is greater than 0,
            // and without it the bar begins at 0.
            auto barLeft = [&splitter] {
                CRect bar;
                ::GetWindowRect(::GetDlgItem(splitter.m_hWnd, AFX_IDW_HSCROLL_FIRST), &bar);
                splitter.ScreenToClient(&bar);
                return bar.left;
            };
            boxLeftBefore = barLeft();
            // From here on each new pane fails, so the row split and the column split both have to
            // return FALSE and restore the single pane.
            CRefusingView::s_bRefuse = TRUE;
            bRowSplit = splitter.SplitRow(60);
            bColumnSplit = splitter.SplitColumn(100);
            CRefusingView::s_bRefuse = FALSE;
            rows = splitter.GetRowCount();
            cols = splitter.GetColumnCount();
            // The same split that failed before now works, which shows that the failed attempts
            // left the splitter usable.
            bSplitLater = splitter.SplitColumn(100);
            boxLeftAfter = barLeft();
            splitter.DestroyWindow();
            // A frame's view that cannot be made is no view.
            CRefusingView::s_bRefuse = TRUE;
            // The context still names the refusing view, so CreateView has to return null and not
            // a view without a window.
            frameView = MainFrame()->CreateView(&context, AFX_IDW_PANE_FIRST + 5);
            // Set back so that views created later in the process are not refused.
            CRefusingView::s_bRefuse = FALSE;
        },
    });
    EXPECT_EQ(frameView, nullptr);
    EXPECT_FALSE(bRowSplit);
    EXPECT_FALSE(bColumnSplit);
    EXPECT_EQ(rows, 1);
    EXPECT_EQ(cols, 1);
    EXPECT_TRUE(bSplitLater);
    EXPECT_GT(boxLeftBefore, 0) << "room for the split box";
    EXPECT_EQ(boxLeftAfter, 0) << "no more columns to split off";
}

// The first child frame has the number 0xFF00 and the next 0xFF01. With two windows on one
// document, the titles get ":1" and ":2" added to the document's name.
TEST_F(Frames, ChildFramesAreNumberedFrom0xFF00AndANewWindowShowsTheSameDocument) {
    int firstId = 0, secondId = 0, windows = 0;
    CString firstTitle, secondTitle;
    RunApp({
        [&] { Command(ID_FILE_NEW); },
        [&] { Command(ID_WINDOW_NEW); },
        [&] {
            HWND first = ::GetWindow(MainFrame()->m_hWndMDIClient, GW_CHILD);
            // The MDI client may have other children, so only windows with the MDI child style are
            // counted.
            for (HWND child = first; child; child = ::GetWindow(child, GW_HWNDNEXT))
                if (::GetWindowLongA(child, GWL_EXSTYLE) & WS_EX_MDICHILD) {
                    ++windows;
                    // The walk follows the stacking order, not the order of creation, so the
                    // number decides which variable a window's values go to.
                    int id = ::GetDlgCtrlID(child);
                    char text[64];
                    ::GetWindowTextA(child, text, sizeof text);
                    (id == 0xFF00 ? firstId : secondId) = id;
                    (id == 0xFF00 ? firstTitle : secondTitle) = text;
                }
        },
    });
    EXPECT_EQ(windows, 2);
    EXPECT_EQ(firstId, 0xFF00);
    EXPECT_EQ(secondId, 0xFF01);
    EXPECT_EQ(firstTitle, CString("Note1:1"));
    EXPECT_EQ(secondTitle, CString("Note1:2"));
    // Counted after RunApp has returned. Both windows belonged to a single document, so nothing
    // may remain.
    EXPECT_EQ(OpenDocuments(), 0) << "the exit closed the one document";
}

// For a client area of 800 by 600 each frame would be 600 by 450. The first is placed at (0, 0)
// and the second is moved right and down by one step.
TEST_F(Frames, ChildFramesAtTheDefaultPlaceCascadeAtThreeQuartersOfTheClient) {
    std::vector<CRect> places;
    CRect area;
    RunApp({
        [&] { Command(ID_FILE_NEW); },
        [&] { Command(ID_FILE_NEW); },
        [&] {
            HWND client = MainFrame()->m_hWndMDIClient;
            ::GetClientRect(client, &area);
            for (HWND child = ::GetWindow(client, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
                if (::GetWindowLongA(child, GWL_EXSTYLE) & WS_EX_MDICHILD) {
                    CRect place;
                    ::GetWindowRect(child, &place);
                    ::MapWindowPoints(nullptr, client, reinterpret_cast<POINT*>(&place), 2);
                    // The rectangle was converted from screen to client coordinates, so the places
                    // can be compared with (0, 0) and the step.
                    places.push_back(place);
                }
        },
    });
    ASSERT_EQ(places.size(), 2u);
    // The windows were collected in stacking order; sorting by the left edge puts the first of the
    // cascade in front.
    std::sort(places.begin(), places.end(), [](const CRect& a, const CRect& b) { return a.left < b.left; });
    // A step is the height of a caption plus that of a sizing frame, so the title bar of the frame
    // beneath stays visible.
    const int step = ::GetSystemMetrics(SM_CYCAPTION) + ::GetSystemMetrics(SM_CYFRAME);
    EXPECT_EQ(places[0].TopLeft(), CPoint(0, 0));
    EXPECT_EQ(places[1].TopLeft(), CPoint(step, step));
    for (const CRect& place : places)
        EXPECT_EQ(place.Size(), CSize(area.right * 3 / 4, area.bottom * 3 / 4));
}

TEST_F(Frames, TheFileNamePicksTheTemplateAndAnOpenFileIsNotOpenedTwice) {
    std::string sketch = TempPath("a.sketch");
    {
        // The block closes the archive and the file before the application opens the sketch.
        CFile file(sketch.c_str(), CFile::modeCreate | CFile::modeWrite);
        CArchive ar(&file, CArchive::store);
        ar << static_cast<DWORD>(7);
    }
    CDocument* pFirst = nullptr;
    CDocument* pAgain = nullptr;
    CDocument* pMatch = nullptr;
    CDocTemplate::Confidence native = CDocTemplate::noAttempt, foreign = CDocTemplate::noAttempt,
                             open = CDocTemplate::noAttempt;
    CDocument* pUntitled = nullptr;
    RunApp({
        [&] { Command(ID_SKETCH_NEW); }, // an untitled sketch is no file's document
        [&] {
            // Remembered to show that opening a file makes a document of its own and does not
            // reuse the untitled one.
            pUntitled = MainFrame()->GetActiveFrame()->GetActiveDocument();
            pFirst = m_app->OpenDocumentFile(sketch.c_str());
            // The same file by another name of it.
            std::string other =
                m_folder + "/./../" + std::filesystem::path(m_folder).filename().string() + "/a.sketch";
            // This path leaves the folder and enters it again, so its text differs from the first
            // while the file is the same. The match must come from the resolved path.
            pAgain = m_app->OpenDocumentFile(other.c_str());
            // The upper-case extension still counts as the template's own, so case is ignored.
            native = m_app->m_pNoteTemplate->MatchDocType("x.NOTE", pMatch);
            // Another extension is not refused but gets the weaker answer, so a template that
            // matches better is preferred.
            foreign = m_app->m_pNoteTemplate->MatchDocType("x.txt", pMatch);
            // Comes last because it fills pMatch with the open document, which is compared with
            // pFirst at the end.
            open = m_app->m_pSketchTemplate->MatchDocType(other.c_str(), pMatch);
        },
    });
    ASSERT_NE(pFirst, nullptr);
    EXPECT_NE(pFirst, pUntitled);
    EXPECT_EQ(pAgain, pFirst);
    EXPECT_EQ(native, CDocTemplate::yesAttemptNative);
    EXPECT_EQ(foreign, CDocTemplate::yesAttemptForeign);
    EXPECT_EQ(open, CDocTemplate::yesAlreadyOpen);
    EXPECT_EQ(pMatch, pFirst);
}

// After a, b and c the list is c, b, a. Adding a again moves it to the front: a, c, b. With d it
// is full: d, a, c, b. Adding e pushes out b, the oldest, and leaves e, d, a, c. The test uses the
// list alone, without the fixture or a running application.
TEST(RecentFiles, KeepFourNewestFirstEachOnce) {
    CRecentFileList list(ID_FILE_MRU_FILE1, "Recent File List", "File%d", 4);
    for (const char* name : {"/tmp/a", "/tmp/b", "/tmp/c", "/tmp/a", "/tmp/d", "/tmp/e"})
        list.Add(name);
    ASSERT_EQ(list.GetCount(), 4);
    EXPECT_EQ(list[0], CString("/tmp/e"));
    EXPECT_EQ(list[1], CString("/tmp/d"));
    EXPECT_EQ(list[2], CString("/tmp/a"));
    EXPECT_EQ(list[3], CString("/tmp/c"));
}

// The save has to fail before the old file is touched, so its content "old" must survive and no
// file with "~save" in its name may remain.
TEST_F(Frames, AFailedSaveReportsItAndLeavesTheFileAsItWas) {
    std::string path = TempPath("kept.note");
    {
        std::ofstream out(path, std::ios::binary);
        out << "old";
    }
    BOOL saved = TRUE;
    std::vector<std::string> leftovers;
    RunApp({
        [&] { Command(ID_FILE_NEW); },
        [&] { Type("new text"); },
        [&] {
            // Where the new file is written beside the old one, a folder stands in the way.
            std::filesystem::create_directory(path + ".~save");
            // Answers the box that reports the failure, which DoSave shows before it returns.
            WdScriptMessageBoxAnswers({IDOK});
            saved = ActiveNote()->DoSave(path.c_str());
            // Removes the obstacle, so that the search for leftovers finds only what the save
            // itself left behind.
            std::filesystem::remove(path + ".~save");
            // The note is still modified after the failed save, so the exit asks about it.
            WdScriptMessageBoxAnswers({IDNO});
        },
    });
    std::ifstream in(path, std::ios::binary);
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_FALSE(saved);
    EXPECT_EQ(content, "old");
    for (const auto& entry : std::filesystem::directory_iterator(m_folder))
        if (entry.path().string().find("~save") != std::string::npos)
            leftovers.push_back(entry.path().string());
    EXPECT_TRUE(leftovers.empty());
    ASSERT_GE(WdShownMessageBoxes().size(), 1u);
    CString expected;
    expected.LoadString(AFX_IDP_FAILED_TO_SAVE_DOC);
    // The failure comes before the prompt at exit, so its message is the first of those shown.
    EXPECT_NE(WdShownMessageBoxes()[0].text.find(static_cast<LPCSTR>(expected)), std::string::npos);
}

} // namespace
} // namespace wd::test
