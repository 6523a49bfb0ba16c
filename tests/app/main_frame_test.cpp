// The main frame as the program makes it: its class, bars and panes, the status layouts, the
// Window menu's list of open windows, the window commands, the entry bar and the placement that
// closing saves.
#include "app/log_doc.h"
#include "app/main_frame.h"
#include "app/palette_doc_template.h"
#include "app/pane_status_bar.h"
#include "dbcore/document/alt_format_document.h"
#include "dbcore/model_engine.h"
#include "dialogs/entry_dialogs.h"
#include "dialogs/new_elements.h"
#include "documents/design/design_doc.h"
#include "documents/sheet/sheet_doc.h"
#include "documents/tree/tree_node.h"
#include "elements/pages/drawing_page.h"
#include "graphics/text/text_item.h"
#include "params/sets/settings_param_set.h"
#include "platform/afx/views/view.h"
#include "platform/afx/windows/menu.h"
#include "platform/win/dialogs/common_dialogs.h"
#include "platform/win/dialogs/message_box.h"
#include "resources/editor_ids.h"
#include "resources/frame_ids.h"
#include "storage/stored_item_container.h"
#include "tests/app/editor_fixture.h"
#include "tests/generator/project_generator.h"
#include "tests/support/when_idle.h"

#include <cstdio>
#include <string>
#include <vector>

namespace wd::test {
namespace {

using MainWindow = EditorTest;

CMainFrameEx* Frame(CWinApp* pApp) {
    return dynamic_cast<CMainFrameEx*>(pApp->m_pMainWnd);
}

// A generated project written to the path, answered; empty when it could not be written.
std::string WrittenProject(const std::string& path, bool bSecondFormat = true, int nSheetsPerContainer = 2) {
    CModelEngine engine;
    wd_gen::CProjectShape shape;
    shape.bSecondFormat = bSecondFormat;
    shape.nSheetsPerContainer = nSheetsPerContainer;
    return wd_gen::WriteProjectFile(engine, path.c_str(), shape).IsFailure() ? std::string() : path;
}

TEST_F(MainWindow, HasItsOwnClassTheToolBarTheTwoPaneStatusBarAndAHiddenEntryBar) {
    ASSERT_TRUE(Start());
    CMainFrameEx* pFrame = Frame(m_app.get());
    ASSERT_NE(pFrame, nullptr);
    char className[64] = "";
    ::GetClassNameA(pFrame->m_hWnd, className, sizeof className);
    EXPECT_STREQ(className, kMainFrameClass);
    EXPECT_FALSE(pFrame->GetStyle() & FWS_ADDTOTITLE);

    CBarBase& toolBar = pFrame->GetToolBar();
    EXPECT_TRUE(toolBar.IsWindowVisible());
    EXPECT_EQ(toolBar.GetCount(), CMainFrameEx::kToolButtons);
    EXPECT_EQ(toolBar.GetButtonBitmap(0), IDB_TOOL_FIRST);
    EXPECT_EQ(toolBar.GetButtonBitmap(26), IDB_TOOL_FIRST + 26);
    EXPECT_EQ(toolBar.GetWrap(), CMainFrameEx::kToolButtons) << "one row";
    EXPECT_EQ(toolBar.GetDlgCtrlID(), AFX_IDW_TOOLBAR);

    CPaneStatusBar& statusBar = pFrame->GetStatusBar();
    EXPECT_TRUE(statusBar.IsWindowVisible());
    EXPECT_EQ(pFrame->GetStatusLayout(), 2);
    EXPECT_EQ(statusBar.GetCount(), 2);
    ASSERT_GT(pFrame->GetAverageCharWidth(), 0);
    EXPECT_TRUE(statusBar.GetPaneStyle(0) & SBPS_STRETCH);
    EXPECT_EQ(statusBar.GetPaneWidth(1), 56 * pFrame->GetAverageCharWidth());

    CMainToolBar& entryBar = pFrame->GetEntryBar();
    ASSERT_TRUE(entryBar.IsWindow());
    EXPECT_FALSE(entryBar.IsWindowVisible());
    EXPECT_EQ(entryBar.GetDlgCtrlID(), IDW_ENTRY_BAR);
    EXPECT_NE(entryBar.GetDlgItem(IDC_ENTRY_FIELD), nullptr);

    MINMAXINFO info{};
    pFrame->SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_EQ(info.ptMinTrackSize.x, 300);
    EXPECT_EQ(info.ptMinTrackSize.y, 182);
    Screenshot(pFrame->m_hWnd, "main_frame.png");
}

// The frame's parts are children of its window: before it has one, none of them is made, and each
// says so, which fails the frame's creation rather than leaving it half built.
TEST_F(MainWindow, AFrameWithoutItsWindowMakesNoneOfItsPartsAndSaysSo) {
    ASSERT_TRUE(Start());
    CMainFrameEx frame;
    CREATESTRUCTA cs{};
    EXPECT_FALSE(frame.CreateClient(&cs, nullptr));
    EXPECT_EQ(frame.m_hWndMDIClient, nullptr);
    EXPECT_FALSE(frame.CreateToolBar());
    EXPECT_FALSE(frame.CreateEntryBar());
    EXPECT_EQ(frame.GetEntryBar().GetEdit().m_hWnd, nullptr);
    EXPECT_FALSE(frame.CreateStatusBar());
    EXPECT_EQ(frame.GetStatusBar().m_hWnd, nullptr);
}

// A long job's text and share show in the first two panes until it reaches 100%, which gives the
// first pane its idle message back and ends the progress.
TEST_F(MainWindow, AJobsStatusShowsItsTextAndProgressUntilItIsDone) {
    ASSERT_TRUE(Start());
    CMainFrameEx* pFrame = Frame(m_app.get());
    ASSERT_NE(pFrame, nullptr);
    CPaneStatusBar& bar = pFrame->GetStatusBar();
    CString idle;
    idle.LoadString(AFX_IDS_IDLEMESSAGE);
    m_app->SetStatusText("Reading", 40);
    EXPECT_EQ(bar.GetPaneText(0), CString("Reading"));
    auto* pProgress = dynamic_cast<CProgressPane*>(bar.GetPaneControl(1));
    ASSERT_NE(pProgress, nullptr);
    EXPECT_EQ(pProgress->m_nValue, 40);
    m_app->SetStatusText("Done", 100);
    EXPECT_EQ(bar.GetPaneText(0), idle);
    EXPECT_EQ(bar.GetPaneControl(1), nullptr);
    // Before there is a main window, or after it has gone, a job's status is shown nowhere.
    m_app->m_pMainWnd = nullptr;
    m_app->SetStatusText("Reading", 40);
    m_app->m_pMainWnd = pFrame;
    EXPECT_EQ(bar.GetPaneText(0), idle);
}

// A design item to be made without a name asks for one, proposing a name, and the new sheet
// takes the name the dialog was left with: in a new design, and in a container of a design that
// is there but holds no sheet yet.
TEST_F(MainWindow, ANewDesignItemWithoutANameAsksForOne) {
    ASSERT_TRUE(Start());
    CMainFrameEx* pFrame = Frame(m_app.get());
    ASSERT_NE(pFrame, nullptr);
    const std::string empty = WrittenProject(TempPath("empty.wdp"), true, 0);
    ASSERT_FALSE(empty.empty());
    const std::pair<std::string, std::string> items[] = {{TempPath("asked.wdp"), "TOP"},
                                                         {empty, wd_gen::ProjectContainerName(1)}};
    for (const auto& [path, container] : items) {
        SCOPED_TRACE(path);
        std::string proposed;
        WhenIdle([&] {
            HWND hDialog = ::GetActiveWindow();
            char text[64] = {};
            ::GetDlgItemTextA(hDialog, CNameEntryDlg::kTextField, text, sizeof text);
            proposed = text;
            ::PostMessageA(hDialog, WM_COMMAND, IDOK, 0);
        });
        auto* pSheet = dynamic_cast<CSheetDoc*>(
            pFrame->OpenDesignItem(path.c_str(), container.c_str(), nullptr, TRUE, nullptr));
        ASSERT_FALSE(proposed.empty()) << "the name was asked for";
        ASSERT_NE(pSheet, nullptr);
        EXPECT_EQ(std::string(pSheet->GetPage()->GetPageName()), proposed);
        // The design's container has the name asked for.
        auto* pProject = dynamic_cast<CDesignDoc*>(pSheet->GetDesignDocument());
        ASSERT_TRUE(pProject != nullptr && pProject->GetAltDocument() != nullptr);
        CStatus status;
        EXPECT_NE(pProject->GetAltDocument()->LoadItemContainer(container.c_str(), status), nullptr);
    }
}

class CEnabledCmdUI : public CCmdUI {
public:
    void Enable(BOOL bOn = TRUE) override { m_bEnabled = bOn; }
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCSTR) override {}
    BOOL m_bEnabled = FALSE;
};

// The overwrite indicator shows while the Insert key is toggled on; pressed twice, it is as it was.
TEST_F(MainWindow, TheOverwriteIndicatorFollowsTheInsertKey) {
    ASSERT_TRUE(Start());
    CMainFrameEx* pFrame = Frame(m_app.get());
    ASSERT_NE(pFrame, nullptr);
    const bool bWasOn = (::GetKeyState(VK_INSERT) & 1) != 0;
    for (const bool bOn : {!bWasOn, bWasOn}) {
        Key(VK_INSERT);
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageA(&msg);
        CEnabledCmdUI indicator;
        pFrame->OnUpdateOverwriteIndicator(&indicator);
        EXPECT_EQ(indicator.m_bEnabled != FALSE, bOn);
    }
}

// A named design item opens that item of its container, not the container's first, also when it
// was asked for to be made where the design and the item are there already; asked for to be made
// in a container the design lacks, it is made there.
TEST_F(MainWindow, ANamedDesignItemOpensThatItem) {
    ASSERT_TRUE(Start());
    CMainFrameEx* pFrame = Frame(m_app.get());
    ASSERT_NE(pFrame, nullptr);
    const std::string path = WrittenProject(TempPath("items.wdp"));
    ASSERT_FALSE(path.empty());
    const std::string item = wd_gen::ProjectSheetName(1, 1);
    for (const BOOL bCreate : {FALSE, TRUE}) {
        SCOPED_TRACE(bCreate);
        auto* pSheet = dynamic_cast<CSheetDoc*>(pFrame->OpenDesignItem(
            path.c_str(), wd_gen::ProjectContainerName(1).c_str(), item.c_str(), bCreate, nullptr));
        ASSERT_NE(pSheet, nullptr);
        EXPECT_EQ(std::string(pSheet->GetPage()->GetPageName()), item);
    }
    // To be made in a container the design lacks, the container is made with the item.
    WdResetMessageBoxScript();
    auto* pMade =
        dynamic_cast<CSheetDoc*>(pFrame->OpenDesignItem(path.c_str(), "MADE", "MADE_S1", TRUE, nullptr));
    EXPECT_TRUE(WdShownMessageBoxes().empty());
    ASSERT_NE(pMade, nullptr);
    EXPECT_EQ(std::string(pMade->GetPage()->GetPageName()), "MADE_S1");
}

// A design file of the second type's extension, in any letter case, opens in a project of the
// second type.
TEST_F(MainWindow, AnItemOfADesignOfTheSecondTypesExtensionOpensInThatTypesProject) {
    ASSERT_TRUE(Start());
    CMainFrameEx* pFrame = Frame(m_app.get());
    ASSERT_NE(pFrame, nullptr);
    const std::string path = WrittenProject(TempPath("LIBRARY.WDD"), false);
    ASSERT_FALSE(path.empty());
    auto* pSheet = dynamic_cast<CSheetDoc*>(pFrame->OpenDesignItem(
        path.c_str(), wd_gen::ProjectContainerName(0).c_str(), nullptr, FALSE, nullptr));
    ASSERT_NE(pSheet, nullptr);
    CPaletteDocTemplate* pTemplate = LookupTemplateById(4010);
    ASSERT_NE(pTemplate, nullptr);
    POSITION position = pTemplate->GetFirstDocPosition();
    ASSERT_NE(position, nullptr);
    EXPECT_EQ(pTemplate->GetNextDoc(position), pSheet->GetDesignDocument());
}

// A sheet's definition in another design file opens that file's item; an item the file lacks
// opens nothing and says so once.
TEST_F(MainWindow, ASheetsDefinitionInAnotherDesignOpensOnlyAnItemItHolds) {
    ASSERT_TRUE(Start());
    CMainFrameEx* pFrame = Frame(m_app.get());
    ASSERT_NE(pFrame, nullptr);
    const std::string path = WrittenProject(TempPath("items.wdp"));
    const std::string library = WrittenProject(TempPath("library.wdp"));
    ASSERT_FALSE(path.empty() || library.empty());
    const std::string container = wd_gen::ProjectContainerName(1);
    auto* pSheet = dynamic_cast<CSheetDoc*>(
        pFrame->OpenDesignItem(path.c_str(), container.c_str(), nullptr, FALSE, nullptr));
    ASSERT_NE(pSheet, nullptr);
    const std::string held = wd_gen::ProjectSheetName(1, 1);
    for (const std::string& item : {held, std::string("NO_SUCH_ITEM")}) {
        SCOPED_TRACE(item);
        WdResetMessageBoxScript();
        WdScriptMessageBoxAnswers({IDOK});
        pSheet->SetUnresolvedDefinition(library.c_str(), container.c_str(), item.c_str());
        pSheet->OpenUnresolvedDefinition();
        EXPECT_EQ(WdShownMessageBoxes().size(), item == held ? 0u : 1u);
        if (item == held) {
            auto* pOpened = dynamic_cast<CSheetDoc*>(pFrame->GetActiveFrame()->GetActiveDocument());
            ASSERT_NE(pOpened, nullptr);
            EXPECT_NE(pOpened->GetDesignDocument(), pSheet->GetDesignDocument());
            EXPECT_EQ(std::string(pOpened->GetPage()->GetPageName()), held);
        }
    }
    WdResetMessageBoxScript();
}

// Each new design command opens a new project of its type in a window that shows.
TEST_F(MainWindow, EachNewDesignCommandShowsItsNewProject) {
    ASSERT_TRUE(Start());
    CMainFrameEx* pFrame = Frame(m_app.get());
    ASSERT_NE(pFrame, nullptr);
    const std::pair<void (CMainFrameEx::*)(), UINT> commands[] = {
        {&CMainFrameEx::OnNewDesign, 4008}, {&CMainFrameEx::OnNewDesignSecondType, 4010}};
    for (const auto& [pfnCommand, nTemplate] : commands) {
        SCOPED_TRACE(nTemplate);
        (pFrame->*pfnCommand)();
        CPaletteDocTemplate* pTemplate = LookupTemplateById(nTemplate);
        ASSERT_NE(pTemplate, nullptr);
        POSITION position = pTemplate->GetFirstDocPosition();
        CDocument* pNew = position != nullptr ? pTemplate->GetNextDoc(position) : nullptr;
        ASSERT_NE(pNew, nullptr);
        POSITION views = pNew->GetFirstViewPosition();
        ASSERT_NE(views, nullptr);
        EXPECT_TRUE(pNew->GetNextView(views)->GetParentFrame()->IsWindowVisible());
    }
}

// A file that is there but does not open as a design is never written over by a new one, and
// the failure is shown.
TEST_F(MainWindow, AFileThatIsNoDesignIsNotMadeIntoOne) {
    ASSERT_TRUE(Start());
    CMainFrameEx* pFrame = Frame(m_app.get());
    ASSERT_NE(pFrame, nullptr);
    const std::string path = TempPath("notes.wdp");
    {
        FILE* pFile = std::fopen(path.c_str(), "w");
        ASSERT_NE(pFile, nullptr);
        std::fputs("not a design", pFile);
        std::fclose(pFile);
    }
    WdResetMessageBoxScript();
    WdScriptMessageBoxAnswers({IDOK, IDOK, IDOK});
    EXPECT_EQ(pFrame->OpenDesignItem(path.c_str(), "TOP", "TOP_S1", TRUE, nullptr), nullptr);
    const std::vector<WdShownMessageBox> boxes = WdShownMessageBoxes();
    ASSERT_EQ(boxes.size(), 2u) << "the file's refusal, then the item's";
    EXPECT_NE(boxes[0].text.find("not a design file"), std::string::npos) << boxes[0].text;
    EXPECT_NE(boxes[1].text.find("could not be opened"), std::string::npos) << boxes[1].text;
    WdResetMessageBoxScript();
    char text[32] = "";
    FILE* pFile = std::fopen(path.c_str(), "r");
    ASSERT_NE(pFile, nullptr);
    EXPECT_NE(std::fgets(text, sizeof text, pFile), nullptr);
    std::fclose(pFile);
    EXPECT_STREQ(text, "not a design");
}

// A container's sheet opens in the project that holds its design, also one never saved, whose own
// window stays as it is; the sheet's window comes to the front, also when it was open already and
// minimised.
TEST_F(MainWindow, AContainersSheetOpensInItsProjectAndComesToTheFront) {
    ASSERT_TRUE(Start());
    CMainFrameEx* pFrame = Frame(m_app.get());
    ASSERT_NE(pFrame, nullptr);
    pFrame->OnNewDesign();
    CPaletteDocTemplate* pTemplate = LookupTemplateById(4008);
    ASSERT_NE(pTemplate, nullptr);
    POSITION position = pTemplate->GetFirstDocPosition();
    auto* pProject = dynamic_cast<CDesignDoc*>(pTemplate->GetNextDoc(position));
    ASSERT_NE(pProject, nullptr);
    ASSERT_NE(pProject->GetAltDocument(), nullptr);
    CStatus status;
    CString name = "IO";
    auto* pIo =
        dynamic_cast<CStoredItemContainer*>(pProject->GetAltDocument()->CreateItemContainer(status, name));
    ASSERT_NE(pIo, nullptr);
    for (const char* pszItem : {"IO_S1", "IO_S2"})
        ASSERT_NE(CreateChildWithDefaults(pIo, pszItem), nullptr);
    const int nSheetsBefore = pProject->GetSheetDocumentCount();
    // The project's own window is left as it is.
    POSITION views = pProject->GetFirstViewPosition();
    CFrameWnd* pProjectFrame = pProject->GetNextView(views)->GetParentFrame();
    pProjectFrame->ShowWindow(SW_SHOWMINIMIZED);
    for (const char* pszItem : {"", "IO_S2", "IO_S1"}) {
        SCOPED_TRACE(pszItem);
        CDrawingPage* pItem = *pszItem != '\0' ? pIo->FindItem(pszItem, status) : nullptr;
        auto* pSheet = dynamic_cast<CSheetDoc*>(CMainFrameEx::OpenContainerItem(pIo, pItem));
        ASSERT_NE(pSheet, nullptr);
        EXPECT_EQ(pSheet->GetPage()->GetPageName(), *pszItem != '\0' ? pszItem : "IO_S1");
        EXPECT_EQ(pSheet->GetDesignDocument(), pProject);
        POSITION pos = pSheet->GetFirstViewPosition();
        CFrameWnd* pSheetFrame = pSheet->GetNextView(pos)->GetParentFrame();
        EXPECT_EQ(pFrame->MDIGetActive(), pSheetFrame);
        EXPECT_FALSE(pSheetFrame->IsIconic());
        pSheetFrame->ShowWindow(SW_SHOWMINIMIZED);
    }
    EXPECT_EQ(pProject->GetSheetDocumentCount(), nSheetsBefore + 2);
    EXPECT_TRUE(pProjectFrame->IsIconic());
    position = pTemplate->GetFirstDocPosition();
    pTemplate->GetNextDoc(position);
    EXPECT_EQ(position, nullptr) << "no second project";
}

// A container of a design no project holds opens its project, in a window that shows.
TEST_F(MainWindow, AContainerOfADesignNoProjectHoldsOpensItsProjectInSight) {
    ASSERT_TRUE(Start());
    const std::string path = WrittenProject(TempPath("held.wdp"));
    ASSERT_FALSE(path.empty());
    CStatus status;
    CModelDocument* pDocument = m_app->GetEngine()->OpenDocument(path.c_str(), status);
    ASSERT_NE(pDocument, nullptr);
    auto* pContainer = dynamic_cast<CStoredItemContainer*>(
        pDocument->LoadItemContainer(wd_gen::ProjectContainerName(1).c_str(), status));
    ASSERT_NE(pContainer, nullptr);
    auto* pSheet = dynamic_cast<CSheetDoc*>(CMainFrameEx::OpenContainerItem(pContainer, nullptr));
    ASSERT_NE(pSheet, nullptr);
    CDocument* pProject = pSheet->GetDesignDocument();
    ASSERT_NE(pProject, nullptr);
    POSITION views = pProject->GetFirstViewPosition();
    ASSERT_NE(views, nullptr);
    EXPECT_TRUE(pProject->GetNextView(views)->GetParentFrame()->IsWindowVisible());
    m_app->GetEngine()->CloseDocument(pDocument);
}

// A design opened for one of its items shows its project's window; with another project open
// before it, a container's sheet opens in the project of its own design.
TEST_F(MainWindow, ADesignOpenedForAnItemShowsItsProjectWhereItsContainersSheetsOpen) {
    ASSERT_TRUE(Start());
    CMainFrameEx* pFrame = Frame(m_app.get());
    ASSERT_NE(pFrame, nullptr);
    const auto shows = [](CDocument* pProject) {
        POSITION views = pProject != nullptr ? pProject->GetFirstViewPosition() : nullptr;
        return views != nullptr && pProject->GetNextView(views)->GetParentFrame()->IsWindowVisible();
    };
    pFrame->OnNewDesign();
    CPaletteDocTemplate* pTemplate = LookupTemplateById(4008);
    ASSERT_NE(pTemplate, nullptr);
    POSITION position = pTemplate->GetFirstDocPosition();
    CDocument* pNew = position != nullptr ? pTemplate->GetNextDoc(position) : nullptr;
    const std::string path = WrittenProject(TempPath("items.wdp"));
    ASSERT_FALSE(path.empty());
    auto* pSheet = dynamic_cast<CSheetDoc*>(
        pFrame->OpenDesignItem(path.c_str(), wd_gen::ProjectContainerName(1).c_str(),
                               wd_gen::ProjectSheetName(1, 1).c_str(), FALSE, nullptr));
    ASSERT_NE(pSheet, nullptr);
    CDocument* pProject = pSheet->GetDesignDocument();
    ASSERT_NE(pProject, pNew);
    EXPECT_TRUE(shows(pProject));
    auto* pContainer = dynamic_cast<CStoredItemContainer*>(pSheet->GetModelOwner());
    ASSERT_NE(pContainer, nullptr);
    auto* pAgain = dynamic_cast<CSheetDoc*>(CMainFrameEx::OpenContainerItem(pContainer, nullptr));
    ASSERT_NE(pAgain, nullptr);
    EXPECT_EQ(pAgain->GetDesignDocument(), pProject);
}

int g_nFreedReferences = 0;

class CCountedReference : public CPlacementReference {
public:
    CCountedReference() : CPlacementReference(nullptr, nullptr) {}
    ~CCountedReference() override { ++g_nFreedReferences; }
};

// Without a window to post to, the reference handed over is freed at once; without a reference
// nothing is posted.
TEST_F(MainWindow, APlacementReferenceWithNowhereToGoIsFreed) {
    ASSERT_TRUE(Start());
    CMainFrameEx* pFrame = Frame(m_app.get());
    ASSERT_NE(pFrame, nullptr);
    g_nFreedReferences = 0;
    CMainFrameEx::PostPlacementReference(nullptr, new CCountedReference);
    EXPECT_EQ(g_nFreedReferences, 1);
    CMainFrameEx::PostPlacementReference(pFrame, nullptr);
    MSG msg;
    EXPECT_FALSE(::PeekMessageA(&msg, pFrame->m_hWnd, kPlacementRefMessage, kPlacementRefMessage, PM_REMOVE));
}

// A placement reference posted into a design no project holds opens its project in sight; once one holds
// it, the reference goes there and does not open the project again (its window stays minimised).
TEST_F(MainWindow, APlacementReferenceOpensItsDesignsProjectOnce) {
    ASSERT_TRUE(Start());
    CMainFrameEx* pFrame = Frame(m_app.get());
    ASSERT_NE(pFrame, nullptr);
    const std::string path = WrittenProject(TempPath("library.wdd"), false);
    ASSERT_FALSE(path.empty());
    CStatus status;
    CModelDocument* pDocument = m_app->GetEngine()->OpenDocument(path.c_str(), status);
    ASSERT_NE(pDocument, nullptr);
    CModelObject* pList = pDocument->LoadNamedList("PARTS", status);
    ASSERT_NE(pList, nullptr);
    // Posted as the library browser posts it.
    CMainFrameEx::PostPlacementReference(pFrame, new CPlacementReference(pList, pList));
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
        ::DispatchMessageA(&msg);
    CPaletteDocTemplate* pTemplate = LookupTemplateById(4010);
    POSITION position = pTemplate->GetFirstDocPosition();
    auto* pProject =
        position != nullptr ? dynamic_cast<CDesignDoc*>(pTemplate->GetNextDoc(position)) : nullptr;
    ASSERT_NE(pProject, nullptr);
    EXPECT_EQ(pProject->GetModelDoc(), pDocument);

    POSITION views = pProject->GetFirstViewPosition();
    CFrameWnd* pProjectFrame = pProject->GetNextView(views)->GetParentFrame();
    EXPECT_TRUE(pProjectFrame->IsWindowVisible());
    pProjectFrame->ShowWindow(SW_SHOWMINIMIZED);
    pFrame->OpenDesignTypeFromReference(pList, pList);
    EXPECT_TRUE(pProjectFrame->IsIconic());
    m_app->GetEngine()->CloseDocument(pDocument);
}

TEST_F(MainWindow, SheetViewsSwitchToThreePanesWhoseExtraPaneCarriesTheirText) {
    ASSERT_TRUE(Start());
    CMainFrameEx* pFrame = Frame(m_app.get());
    ASSERT_NE(pFrame, nullptr);
    CPaneStatusBar& bar = pFrame->GetStatusBar();
    int avg = pFrame->GetAverageCharWidth();
    pFrame->SetExtraPaneText("ignored");
    bar.SetPaneText(1, "project.wdd");
    pFrame->SetStatusLayout(FALSE);
    EXPECT_EQ(pFrame->GetStatusLayout(), 3);
    ASSERT_EQ(bar.GetCount(), 3);
    EXPECT_EQ(bar.GetPaneWidth(1), 20 * avg);
    EXPECT_EQ(bar.GetPaneWidth(2), 35 * avg);
    EXPECT_EQ(bar.GetPaneText(1), CString("project.wdd")) << "the path stays";
    EXPECT_EQ(bar.GetPaneText(2), CString(""));
    pFrame->SetExtraPaneText("Zoom 100%");
    EXPECT_EQ(bar.GetPaneText(2), CString("Zoom 100%"));
    pFrame->ClearExtraPane();
    EXPECT_EQ(bar.GetPaneText(2), CString(""));
    pFrame->SetStatusLayout(TRUE);
    EXPECT_EQ(bar.GetCount(), 2);
    EXPECT_EQ(bar.GetPaneWidth(1), 56 * avg);
    // Progress in pane 1 and the pane texts by string number.
    pFrame->ShowPaneProgress(1, 30);
    EXPECT_NE(bar.GetPaneControl(1), nullptr);
    pFrame->EndPaneProgress(1);
    EXPECT_EQ(bar.GetPaneControl(1), nullptr);
    pFrame->SetStatusPaneTextId(0, AFX_IDS_IDLEMESSAGE);
    EXPECT_EQ(bar.GetPaneText(0), CString("Ready"));
    pFrame->ClearStatusPane(0);
    EXPECT_EQ(bar.GetPaneText(0), CString(""));
}

TEST_F(MainWindow, WindowListEntriesCarryTheMnemonicBeforeTheLastDigit) {
    struct Case {
        int number;
        const char* text;
    };
    for (Case c : {Case{1, "&1 Log"}, Case{9, "&9 Log"}, Case{10, "1&0 Log"}, Case{12, "1&2 Log"},
                   Case{100, "10&0 Log"}})
        EXPECT_EQ(CMainFrameEx::WindowEntryText(c.number, "Log"), CString(c.text));
}

// The Window popup of the main frame's menu bar.
CMenu* WindowPopup(CMainFrameEx* pFrame) {
    HMENU hPopup = pFrame->GetWindowMenuPopup(::GetMenu(pFrame->m_hWnd));
    return hPopup ? CMenu::FromHandle(hPopup) : nullptr;
}

std::vector<std::pair<UINT, CString>> ItemsAfterArrange(CMenu* pMenu) {
    std::vector<std::pair<UINT, CString>> items;
    int count = static_cast<int>(pMenu->GetMenuItemCount());
    int i = 0;
    while (i < count && pMenu->GetMenuItemID(i) != ID_WINDOW_ARRANGE)
        ++i;
    for (++i; i < count; ++i) {
        CString text;
        pMenu->GetMenuString(static_cast<UINT>(i), text, MF_BYPOSITION);
        items.emplace_back(pMenu->GetMenuItemID(i), text);
    }
    return items;
}

TEST_F(MainWindow, TheWindowMenuListsTheLogsFrameOnceWithACheckWhileItIsActive) {
    ASSERT_TRUE(Start());
    CMainFrameEx* pFrame = Frame(m_app.get());
    ASSERT_NE(pFrame, nullptr);
    CMenu* pWindow = WindowPopup(pFrame);
    ASSERT_NE(pWindow, nullptr);
    pFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(pWindow->m_hMenu), 3);
    EXPECT_TRUE(ItemsAfterArrange(pWindow).empty()) << "no window yet";

    CDocument* pLog = GetLogDocument();
    ASSERT_NE(pLog, nullptr);
    pFrame->SendMessage(WM_COMMAND, ID_LOG_TOGGLE);
    ASSERT_NE(pLog->GetFirstViewPosition(), nullptr);
    POSITION pos = pLog->GetFirstViewPosition();
    CFrameWnd* pLogFrame = pLog->GetNextView(pos)->GetParentFrame();
    pFrame->MDIActivate(pLogFrame);
    CString title;
    pLogFrame->GetWindowText(title);
    for (int open = 0; open < 2; ++open) {
        pFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(pWindow->m_hMenu), 3);
        auto items = ItemsAfterArrange(pWindow);
        ASSERT_EQ(items.size(), 2u) << "a separator and the log, each time the popup opens";
        EXPECT_EQ(items[0].first, 0u);
        EXPECT_EQ(items[1].first, static_cast<UINT>(pLogFrame->GetDlgCtrlID()));
        EXPECT_EQ(items[1].second, "&1 " + title);
        EXPECT_TRUE(pWindow->GetMenuState(items[1].first, MF_BYCOMMAND) & MF_CHECKED);
    }
    // A popup without window commands keeps what it has.
    CMenu* pFile = CMenu::FromHandle(::GetSubMenu(::GetMenu(pFrame->m_hWnd), 0));
    UINT before = pFile->GetMenuItemCount();
    pFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(pFile->m_hMenu), 0);
    EXPECT_EQ(pFile->GetMenuItemCount(), before);

    // Its command activates the window; one past the children is no window command.
    EXPECT_TRUE(pFrame->ActivateWindowCommand(WM_COMMAND, pLogFrame->GetDlgCtrlID(), 0));
    EXPECT_EQ(pFrame->MDIGetActive(), pLogFrame);
    EXPECT_FALSE(pFrame->ActivateWindowCommand(WM_COMMAND, AFX_IDM_FIRST_MDICHILD + 1, 0));
    EXPECT_FALSE(pFrame->ActivateWindowCommand(WM_COMMAND, ID_FILE_OPEN, 0));
}

// A project lists its own window under a separator, then the windows of the sheets opened from
// it, without separators of their own.
// A view a document lists that was never made a window.
class WindowlessView : public CView {
public:
    void OnDraw(CDC*) override {}
};

TEST_F(MainWindow, TheWindowMenuListsTheSheetsOpenedFromAProjectAfterTheProject) {
    ASSERT_TRUE(Start());
    CMainFrameEx* pFrame = Frame(m_app.get());
    ASSERT_NE(pFrame, nullptr);
    const std::string path = WrittenProject(TempPath("window_list.wdp"));
    ASSERT_FALSE(path.empty());
    auto* pProject = dynamic_cast<CDesignDoc*>(m_app->OpenDocumentFile(path.c_str()));
    ASSERT_NE(pProject, nullptr);
    const auto line = [&](const CString& text) {
        for (int i = 0; i < pProject->GetCount(); ++i)
            if (pProject->GetNode(i)->GetText() == text)
                return i;
        return -1;
    };
    pProject->ExpandLine(pProject->GetNode(line("CORE")), line("CORE"), nullptr);
    for (const char* pszSheet : {"CORE_S1", "CORE_S2"})
        pProject->ActivateLine(0, line(pszSheet), 0);
    ASSERT_EQ(pProject->GetSheetDocumentCount(), 2);

    const auto frameOf = [](CObject* pObject) {
        auto* pDocument = static_cast<CDocument*>(pObject);
        POSITION pos = pDocument->GetFirstViewPosition();
        return pDocument->GetNextView(pos)->GetParentFrame();
    };
    const CFrameWnd* frames[] = {frameOf(pProject), frameOf(pProject->GetSheetDocument(0)),
                                 frameOf(pProject->GetSheetDocument(1))};
    // A view of the project that has no window (so no frame) is passed over, not the end of the list.
    WindowlessView windowless;
    pProject->AddView(&windowless);
    CMenu* pWindow = WindowPopup(pFrame);
    ASSERT_NE(pWindow, nullptr);
    pFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(pWindow->m_hMenu), 3);
    pProject->RemoveView(&windowless);
    const auto items = ItemsAfterArrange(pWindow);
    ASSERT_EQ(items.size(), 4u) << "the project's separator and three windows";
    EXPECT_EQ(items[0].first, 0u);
    for (int i = 0; i < 3; ++i) {
        CString title;
        frames[i]->GetWindowText(title);
        EXPECT_EQ(items[i + 1].first, static_cast<UINT>(frames[i]->GetDlgCtrlID())) << i;
        EXPECT_EQ(items[i + 1].second, CMainFrameEx::WindowEntryText(i + 1, title)) << i;
    }
    EXPECT_TRUE(pWindow->GetMenuState(items[3].first, MF_BYCOMMAND) & MF_CHECKED) << "the sheet opened last";
    // Each entry's command activates its own window.
    for (int i : {1, 0, 2}) {
        EXPECT_TRUE(pFrame->ActivateWindowCommand(WM_COMMAND, items[i + 1].first, 0)) << i;
        EXPECT_EQ(pFrame->MDIGetActive(), frames[i]) << i;
    }
}

TEST_F(MainWindow, EnterInTheEntryBarHandsItsTextToTheApplicationAndClearsTheField) {
    ASSERT_TRUE(Start());
    CMainFrameEx* pFrame = Frame(m_app.get());
    ASSERT_NE(pFrame, nullptr);
    const auto pump = [] {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    };
    CMainToolBar& bar = pFrame->GetEntryBar();
    pFrame->SetFocus();
    HWND hBefore = ::GetFocus();
    pFrame->ShowControlBar(&bar, TRUE, FALSE);
    EXPECT_EQ(CWnd::GetFocus(), &bar.GetEdit()) << "shown, the field takes the focus";
    Type("R12");
    Key(VK_RETURN);
    pump();
    ASSERT_NE(m_app->GetLastTextItem(), nullptr);
    EXPECT_EQ(m_app->GetLastTextItem()->GetText(), CString("R12"));
    CString field;
    bar.GetEdit().GetWindowText(field);
    EXPECT_EQ(field, CString(""));
    EXPECT_EQ(CWnd::GetFocus(), &bar.GetEdit());
    // An empty field still hands over an (empty) text.
    Key(VK_RETURN);
    pump();
    ASSERT_NE(m_app->GetLastTextItem(), nullptr);
    EXPECT_EQ(m_app->GetLastTextItem()->GetText(), CString(""));
    // A line longer than the field's buffer is handed over cut to the buffer's length.
    bar.GetEdit().SetWindowText(std::string(CEntryEdit::kMaxEntry + 40, 'x').c_str());
    Key(VK_RETURN);
    pump();
    ASSERT_NE(m_app->GetLastTextItem(), nullptr);
    EXPECT_EQ(m_app->GetLastTextItem()->GetText(), CString(std::string(CEntryEdit::kMaxEntry, 'x').c_str()));
    // Escape gives the focus back.
    Key(VK_ESCAPE);
    pump();
    EXPECT_EQ(::GetFocus(), hBefore);
    EXPECT_NE(hBefore, bar.GetEdit().m_hWnd);
}

TEST_F(MainWindow, ClosingSavesThePlacementAMinimisedOneWithItsNormalRectangle) {
    struct Case {
        int show;
        int saved;
    };
    for (Case c : {Case{SW_SHOWNORMAL, SW_SHOWNORMAL}, Case{SW_SHOWMINIMIZED, SW_SHOWMINIMIZED},
                   Case{SW_SHOWMAXIMIZED, SW_SHOWMAXIMIZED}}) {
        SCOPED_TRACE(c.show);
        RunApp({[&] {
            CWnd* pMain = m_app->m_pMainWnd;
            pMain->ShowWindow(SW_SHOWNORMAL);
            pMain->MoveWindow(40, 30, 640, 420);
            pMain->ShowWindow(c.show);
        }});
        CSettingsParamSet set(CAppBase::s_placementSetName);
        set.NotifyAllDetach();
        const WINDOWPLACEMENT* pPlacement = set.GetPlacement();
        EXPECT_EQ(static_cast<int>(pPlacement->showCmd), c.saved);
        EXPECT_EQ(CRect(pPlacement->rcNormalPosition), CRect(40, 30, 680, 450));
    }
}

} // namespace
} // namespace wd::test

namespace wd::test {
namespace {

TEST_F(MainWindow, TheOpenCommandsShowTheirFileDialogsAndCancelOpensNothing) {
    ASSERT_TRUE(Start());
    CMainFrameEx* pFrame = Frame(m_app.get());
    ASSERT_NE(pFrame, nullptr);
    std::vector<CString> captions, buttons;
    auto cancel = [&] {
        char text[128] = "";
        HWND hDlg = ::GetActiveWindow();
        ::GetWindowTextA(hDlg, text, sizeof text);
        captions.emplace_back(text);
        ::GetDlgItemTextA(hDlg, IDOK, text, sizeof text);
        buttons.emplace_back(text);
        ::PostMessageA(hDlg, WM_COMMAND, IDCANCEL, 0);
    };
    int before = static_cast<int>(m_app->GetOpenDocumentCount());
    for (UINT nCommand : {UINT(ID_FILE_OPEN_DESIGN), UINT(ID_FILE_OPEN_OTHER), UINT(ID_FILE_OPEN)}) {
        WhenIdle(cancel);
        pFrame->SendMessage(WM_COMMAND, nCommand);
    }
    ASSERT_EQ(captions.size(), 3u);
    EXPECT_EQ(captions[0], CString("Open Design"));
    EXPECT_EQ(captions[1], CString("Open Another File"));
    EXPECT_EQ(captions[2], CString("Open"));
    for (const CString& button : buttons)
        EXPECT_EQ(button, CString("&Open")) << "a dialog that opens, not one that saves";
    EXPECT_EQ(static_cast<int>(m_app->GetOpenDocumentCount()), before);
}

int g_nLiveExceptions = 0;
int g_nMadeExceptions = 0;

class CCountedException : public CException {
public:
    CCountedException() {
        ++g_nLiveExceptions;
        ++g_nMadeExceptions;
    }
    ~CCountedException() override { --g_nLiveExceptions; }
};

// Takes every file (the test's extension is no other template's) and fails to open it with a
// class-library exception, thrown with new as the library throws them.
class CFailingTemplate : public CMultiDocTemplate {
public:
    CFailingTemplate() : CMultiDocTemplate(0, RUNTIME_CLASS(CLogDoc), nullptr, nullptr) {}
    Confidence MatchDocType(LPCSTR, CDocument*& rpDocMatch) override {
        rpDocMatch = nullptr;
        return yesAttemptNative;
    }
    CDocument* OpenDocumentFile(LPCSTR, BOOL) override { throw new CCountedException; }
};

// The failed open is told, and the exception caught is freed.
TEST_F(MainWindow, AFailedOpenOfAnotherFileSaysSoAndDeletesTheExceptionItCaught) {
    ASSERT_TRUE(Start());
    CMainFrameEx* pFrame = Frame(m_app.get());
    ASSERT_NE(pFrame, nullptr);
    m_app->AddDocTemplate(new CFailingTemplate);
    const std::string path = TempPath("other.zzq");
    std::fclose(std::fopen(path.c_str(), "w"));
    WhenIdle([&] {
        HWND hDlg = ::GetActiveWindow();
        ::SetDlgItemTextA(hDlg, edt1, path.c_str());
        ::PostMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(hDlg, IDOK)));
    });
    WdScriptMessageBoxAnswers({IDOK});
    pFrame->SendMessage(WM_COMMAND, ID_FILE_OPEN_OTHER);
    EXPECT_EQ(WdPendingMessageBoxAnswers(), 0u) << "the failure is told";
    EXPECT_EQ(g_nMadeExceptions, 1);
    EXPECT_EQ(g_nLiveExceptions, 0);
}

} // namespace
} // namespace wd::test

namespace wd::test {
namespace {

TEST_F(MainWindow, EnterInTheWindowAreaRestoresTheActiveIconicWindow) {
    ASSERT_TRUE(Start());
    CMainFrameEx* pFrame = Frame(m_app.get());
    ASSERT_NE(pFrame, nullptr);
    pFrame->SendMessage(WM_COMMAND, ID_LOG_TOGGLE);
    CMDIChildWnd* pLog = pFrame->MDIGetActive();
    ASSERT_NE(pLog, nullptr);
    pLog->ShowWindow(SW_MINIMIZE);
    ASSERT_TRUE(pLog->IsIconic());
    ::SendMessageA(pFrame->m_hWndMDIClient, WM_KEYDOWN, 'A', 0);
    EXPECT_TRUE(pLog->IsIconic()) << "other keys do nothing";
    ::SendMessageA(pFrame->m_hWndMDIClient, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_FALSE(pLog->IsIconic());
}

} // namespace
} // namespace wd::test

namespace wd::test {
namespace {

TEST_F(MainWindow, AWindowWithoutATitleGetsNoEntryAndNoSeparator) {
    ASSERT_TRUE(Start());
    CMainFrameEx* pFrame = Frame(m_app.get());
    ASSERT_NE(pFrame, nullptr);
    pFrame->SendMessage(WM_COMMAND, ID_LOG_TOGGLE);
    CMDIChildWnd* pLog = pFrame->MDIGetActive();
    ASSERT_NE(pLog, nullptr);
    pLog->SetWindowText("");
    CMenu* pWindow = WindowPopup(pFrame);
    ASSERT_NE(pWindow, nullptr);
    pFrame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(pWindow->m_hMenu), 3);
    EXPECT_TRUE(ItemsAfterArrange(pWindow).empty());
}

} // namespace
} // namespace wd::test
