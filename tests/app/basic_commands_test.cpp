// The basic commands as a user reaches them in the running editor, on a generated project: each
// window's menu, the tool bar's New and view buttons, the keys (run with the state the menu would
// show now), the undo text that keeps its key, the object list that follows the tree, and a text
// field that keeps the keys it edits with.
#include "app/log_doc.h"
#include "app/main_frame.h"
#include "app/palette_doc_template.h"
#include "dbcore/document/model_document.h"
#include "dbcore/drawings/drawing.h"
#include "dbcore/model_engine.h"
#include "dialogs/entry_dialogs.h"
#include "dialogs/library_browser_dialog.h"
#include "dialogs/library_doc_lists.h"
#include "documents/design/design_doc.h"
#include "documents/design_type/design_type_doc.h"
#include "documents/drawing/drawing_doc.h"
#include "documents/drawing/palette_bar.h"
#include "documents/object_list/object_list_view.h"
#include "documents/sheet/sheet_doc.h"
#include "documents/tree/design_tree_view.h"
#include "documents/tree/tree_node.h"
#include "elements/instances/instance_element.h"
#include "elements/pages/drawing_page.h"
#include "graphics/objects/draw_obj.h"
#include "graphics/objects/group.h"
#include "graphics/shapes/box_group_shape.h"
#include "platform/afx/core/afx_res.h"
#include "platform/afx/core/cmd_ui.h"
#include "platform/afx/printing/preview_view.h"
#include "platform/afx/views/view.h"
#include "platform/afx/windows/menu.h"
#include "platform/win/dialogs/dialog.h"
#include "platform/win/dialogs/message_box.h"
#include "platform/win/menus/menu.h"
#include "resources/editor_ids.h"
#include "resources/frame_ids.h"
#include "resources/list_ids.h"
#include "resources/project_ids.h"
#include "resources/symbol_ids.h"
#include "resources/view_ids.h"
#include "storage/stored_item_container.h"
#include "tests/app/editor_fixture.h"
#include "tests/generator/library_generator.h"
#include "tests/generator/project_generator.h"
#include "tests/support/page_records.h"
#include "tests/support/when_idle.h"
#include "views/ruler_wnd.h"
#include "views/sheet_frame.h"
#include "views/sheet_view.h"
#include "views/tools/drop_tools.h"

#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace wd::test {
namespace {

CFrameWnd* FrameOf(CDocument* pDocument) {
    POSITION position = pDocument->GetFirstViewPosition();
    return position != nullptr ? pDocument->GetNextView(position)->GetParentFrame() : nullptr;
}

int DocumentCount(UINT nTemplate) {
    CPaletteDocTemplate* pTemplate = LookupTemplateById(nTemplate);
    int nCount = 0;
    for (POSITION pos = pTemplate ? pTemplate->GetFirstDocPosition() : nullptr; pos != nullptr; ++nCount)
        pTemplate->GetNextDoc(pos);
    return nCount;
}

// A window of a library's symbol or drawing.
struct LibraryWindow {
    const char* pszName;
    CDrawingDoc* pDoc;
    CMDIChildWnd* pFrame;
};

class BasicCommands : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        ASSERT_TRUE(Start());
        MainFrame()->MoveWindow(0, 0, 1000, 700);
        Pump();
    }

    CDesignDoc* OpenProject(const wd_gen::CProjectShape& shape = wd_gen::CProjectShape()) {
        const std::string path = TempPath("basic.wdp");
        CModelEngine engine;
        EXPECT_FALSE(wd_gen::WriteProjectFile(engine, path.c_str(), shape).IsFailure());
        auto* pProject = dynamic_cast<CDesignDoc*>(m_app->OpenDocumentFile(path.c_str()));
        if (pProject != nullptr) {
            const int nCore = Line(pProject, "CORE");
            pProject->ExpandLine(pProject->GetNode(nCore), nCore, nullptr);
        }
        Pump();
        return pProject;
    }
    // A sheet of an expanded container opened from its tree line, its window active.
    CSheetDoc* OpenSheet(CDesignDoc* pProject, const CString& name = "CORE_S1") {
        pProject->ActivateLine(0, Line(pProject, name), 0);
        Pump();
        for (int i = 0; i < pProject->GetSheetDocumentCount(); ++i)
            if (auto* pSheet = dynamic_cast<CSheetDoc*>(pProject->GetSheetDocument(i)))
                return pSheet;
        return nullptr;
    }
    static int Line(CDesignDoc* pProject, const CString& text) {
        for (int i = 0; i < pProject->GetCount(); ++i)
            if (pProject->GetNode(i)->GetText() == text)
                return i;
        return -1;
    }
    static CSheetView* ViewOf(CSheetDoc* pSheet) {
        POSITION position = pSheet->GetFirstViewPosition();
        return position != nullptr ? dynamic_cast<CSheetView*>(pSheet->GetNextView(position)) : nullptr;
    }

    // The queue handled as the program's loop handles it (accelerators first), then its idle
    // time, in which the bars take the commands' states.
    void Pump() {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE))
            m_app->PumpMessage();
        m_app->OnIdle(0);
    }
    void KeyWith(unsigned modifier, unsigned vk) {
        Display().Key(modifier, true);
        Display().TypeKey(vk);
        Display().Key(modifier, false);
        Pump();
    }
    void ClickToolButton(UINT nID) {
        CBarBase& bar = static_cast<CMainFrameEx*>(MainFrame())->GetToolBar();
        CRect rect;
        bar.GetItemRect(bar.CommandToIndex(nID), &rect);
        Click(bar.m_hWnd, rect.CenterPoint().x, rect.CenterPoint().y);
        Pump();
    }
    // The menu item as the menu bar shows it once its popup opened: its text, and whether it is
    // enabled; empty when the bar has no such item.
    struct Item {
        std::string text;
        bool bEnabled = false;
    };
    Item MenuItem(UINT nID) {
        HMENU hBar = ::GetMenu(MainFrame()->m_hWnd);
        for (int i = 0; i < ::GetMenuItemCount(hBar); ++i) {
            HMENU hPopup = ::GetSubMenu(hBar, i);
            if (hPopup == nullptr || ::GetMenuState(hPopup, nID, MF_BYCOMMAND) == static_cast<UINT>(-1))
                continue;
            MainFrame()->SendMessage(WM_INITMENU, reinterpret_cast<WPARAM>(hBar));
            MainFrame()->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hPopup), i);
            char text[128] = {};
            ::GetMenuStringA(hPopup, nID, text, sizeof text, MF_BYCOMMAND);
            return {text, (::GetMenuState(hPopup, nID, MF_BYCOMMAND) & (MF_GRAYED | MF_DISABLED)) == 0};
        }
        return {};
    }

    // Runs every item of the menu bar that the frame shows while pWindow is active: some handler
    // answers its update (an update handler, or the command's own handler, which enables it), and
    // an enabled item runs without an error box. A dialog it opens is cancelled and so is a
    // question; a tool it starts is put down, a preview closed, and pWindow made active again;
    // prepare sets the window's state up before each item and restore undoes what an item did to
    // it. Exit and Close, which end the window, and the recent files and window list are passed
    // over, and so are the items of passed. The items run, by id.
    std::set<UINT> WalkMenuBar(const char* pszWindow, CMDIChildWnd* pWindow,
                               const std::function<void()>& prepare, const std::function<void()>& restore,
                               std::set<UINT> passed = {}) {
        passed.insert({ID_APP_EXIT, ID_FILE_CLOSE, ID_FILE_MRU_FILE1});
        std::set<UINT> run;
        const auto activate = [&] {
            if (pWindow != nullptr)
                pWindow->MDIActivate();
            Pump();
        };
        activate();
        for (int nPopup = 0; nPopup < ::GetMenuItemCount(::GetMenu(MainFrame()->m_hWnd)); ++nPopup) {
            for (int nItem = 0;; ++nItem) {
                prepare();
                HMENU hBar = ::GetMenu(MainFrame()->m_hWnd);
                HMENU hPopup = ::GetSubMenu(hBar, nPopup);
                if (hPopup == nullptr || nItem >= ::GetMenuItemCount(hPopup))
                    break;
                const UINT nID = ::GetMenuItemID(hPopup, nItem);
                if (nID == 0 || nID == static_cast<UINT>(-1) || nID >= AFX_IDM_FIRST_MDICHILD ||
                    passed.count(nID))
                    continue;
                MainFrame()->SendMessage(WM_INITMENU, reinterpret_cast<WPARAM>(hBar));
                MainFrame()->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(hPopup), nPopup);
                CCmdUI state;
                state.m_nID = nID;
                state.m_pMenu = CMenu::FromHandle(hPopup);
                state.m_nIndex = static_cast<UINT>(nItem);
                state.m_nIndexMax = static_cast<UINT>(::GetMenuItemCount(hPopup));
                AFX_CMDHANDLERINFO info;
                EXPECT_TRUE(MainFrame()->OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &state, nullptr) ||
                            MainFrame()->OnCmdMsg(nID, CN_COMMAND, &state, &info))
                    << pszWindow << ": nothing answers the update of command " << nID;
                if ((::GetMenuState(hPopup, static_cast<UINT>(nItem), MF_BYPOSITION) &
                     (MF_GRAYED | MF_DISABLED)) != 0)
                    continue;
                WdResetMessageBoxScript();
                WdScriptMessageBoxAnswers({IDCANCEL, IDCANCEL, IDCANCEL});
                for (int i = 0; i < 3; ++i)
                    WhenIdle([] {
                        HWND hActive = ::GetActiveWindow();
                        char name[32] = {};
                        ::GetClassNameA(hActive, name, sizeof name);
                        if (std::string(name) == WC_DIALOG)
                            ::PostMessageA(hActive, WM_COMMAND, IDCANCEL, 0);
                    });
                MainFrame()->SendMessage(WM_COMMAND, nID);
                Pump();
                ResetIdleWork();
                run.insert(nID);
                s_nLastRun = nID;
                for (const WdShownMessageBox& box : WdShownMessageBoxes())
                    EXPECT_NE(box.type & 0xF0, static_cast<UINT>(MB_ICONHAND))
                        << pszWindow << ": command " << nID << " shows the error \"" << box.text << "\"";
                // The preview takes the main frame's client area.
                if (auto* pPreview = dynamic_cast<CPreviewView*>(MainFrame()->GetActiveView()))
                    pPreview->SendMessage(WM_COMMAND, AFX_ID_PREVIEW_CLOSE);
                Command(ID_TOOL_END);
                activate();
                restore();
            }
        }
        WdResetMessageBoxScript();
        return run;
    }

    // A library's symbol window (RES, its list) and drawing window (GND, a power symbol's
    // drawing), opened from their tree lines.
    std::vector<LibraryWindow> OpenLibraryWindows() {
        {
            CModelEngine engine;
            EXPECT_FALSE(wd_gen::WriteLibraryFile(engine, TempPath("parts.wdd").c_str()).IsFailure());
        }
        auto* pLibrary = dynamic_cast<CDesignDoc*>(m_app->OpenDocumentFile(TempPath("parts.wdd").c_str()));
        if (pLibrary == nullptr)
            return {};
        Pump();
        const auto lineOfKind = [&](const CString& text, int nKind) {
            for (int i = 0; i < pLibrary->GetCount(); ++i) {
                CModelObject* pObject = pLibrary->GetNode(i)->GetObject();
                CStatus status;
                if (pLibrary->GetNode(i)->GetText() == text && pObject != nullptr &&
                    pObject->GetKind(status) == nKind)
                    return i;
            }
            return -1;
        };
        struct Line {
            const char* pszName;
            int nLine;
            UINT nTemplate;
        };
        const Line lines[] = {{"symbol", lineOfKind("RES", WD_KIND_NAMED_LIST), IDR_SYMBOLTYPE},
                              {"drawing", lineOfKind("GND", WD_KIND_DRAWING33), IDR_DRAWINGTYPE}};
        std::vector<LibraryWindow> windows;
        for (const Line& line : lines) {
            EXPECT_GE(line.nLine, 0) << line.pszName;
            if (line.nLine < 0)
                return {};
            pLibrary->ActivateLine(0, line.nLine, 0);
            Pump();
            CPaletteDocTemplate* pTemplate = LookupTemplateById(line.nTemplate);
            POSITION position = pTemplate->GetFirstDocPosition();
            auto* pDoc =
                position != nullptr ? dynamic_cast<CDrawingDoc*>(pTemplate->GetNextDoc(position)) : nullptr;
            auto* pFrame = pDoc != nullptr ? dynamic_cast<CMDIChildWnd*>(FrameOf(pDoc)) : nullptr;
            EXPECT_NE(pFrame, nullptr) << line.pszName;
            if (pFrame == nullptr)
                return {};
            windows.push_back({line.pszName, pDoc, pFrame});
        }
        return windows;
    }
    // A drawing's pins stay: deleting one is refused with a message of its own.
    static void SelectAllButPins(CDrawingDoc* pDoc) {
        pDoc->SelectAll();
        if (CObList* pPins = pDoc->GetTypeMap().Lookup(kListSymbolPin))
            for (POSITION pos = pPins->GetHeadPosition(); pos != nullptr;)
                pDoc->Deselect(static_cast<CDrawObj*>(pPins->GetNext(pos)), TRUE, TRUE);
    }

    static inline UINT s_nLastRun = 0; // the item the walk ran last
};

TEST_F(BasicCommands, NewMakesADesignFromTheToolBarTheMenuAndTheKeysNeverALogWindow) {
    CLogDoc* pLog = GetLogDocument();
    ASSERT_NE(pLog, nullptr);
    const auto logViews = [pLog] {
        int nViews = 0;
        for (POSITION pos = pLog->GetFirstViewPosition(); pos != nullptr; ++nViews)
            pLog->GetNextView(pos);
        return nViews;
    };
    const int nLogViews = logViews();
    const std::function<void()> inputs[] = {
        [&] { ClickToolButton(ID_FILE_NEW); },
        [&] { KeyWith(VK_CONTROL, 'N'); },
        [&] {
            EXPECT_TRUE(MenuItem(ID_FILE_NEW).bEnabled);
            Command(ID_FILE_NEW);
            Pump();
        },
    };
    for (size_t i = 0; i < std::size(inputs); ++i) {
        const int nDesigns = DocumentCount(IDR_DESIGNTYPE);
        inputs[i]();
        EXPECT_EQ(DocumentCount(IDR_DESIGNTYPE), nDesigns + 1) << "input " << i;
        EXPECT_EQ(logViews(), nLogViews) << "input " << i;
    }
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
}

TEST_F(BasicCommands, EachWindowShowsTheMenuOfItsKind) {
    struct Expect {
        UINT nID;
        bool bOnMenu;
    };
    const auto check = [&](const char* pszWindow, std::initializer_list<Expect> items) {
        for (const Expect& e : items)
            EXPECT_EQ(!MenuItem(e.nID).text.empty(), e.bOnMenu) << pszWindow << ": command " << e.nID;
    };
    check("no window", {{ID_FILE_NEW, true}, {ID_FILE_SAVE, false}, {ID_VIEW_ZOOM_IN, false}});
    CDesignDoc* pProject = OpenProject();
    ASSERT_NE(pProject, nullptr);
    check("project", {{ID_FILE_SAVE, true},
                      {ID_FILE_SAVE_AS, true},
                      {ID_FILE_CLOSE, true},
                      {ID_EDIT_CLEAR, true},
                      {ID_TABLE_SHOW_FIRST + 1, true},
                      {ID_VIEW_ZOOM_IN, false}});
    CSheetDoc* pSheet = OpenSheet(pProject);
    ASSERT_NE(pSheet, nullptr);
    // A sheet's design is saved under another name from its project, not from the sheet.
    check("sheet", {{ID_FILE_SAVE, true},
                    {ID_FILE_SAVE_AS, false},
                    {ID_FILE_PRINT, true},
                    {ID_EDIT_SELECT_ALL, true},
                    {ID_VIEW_ZOOM_IN, true},
                    {ID_VIEW_GRID, true},
                    {ID_TABLE_SHOW_FIRST, false}});
    EXPECT_TRUE(MenuItem(ID_VIEW_ZOOM_EXTENTS).bEnabled) << "the sheet has a drawing to fit";
    FrameOf(pProject)->ActivateFrame(-1);
    Pump();
    check("project again", {{ID_TABLE_SHOW_FIRST, true}, {ID_VIEW_GRID, false}});
}

TEST_F(BasicCommands, TheViewCommandsZoomAndShowTheGridFromTheToolBarTheMenuAndTheKeys) {
    CSheetDoc* pSheet = OpenSheet(OpenProject());
    ASSERT_NE(pSheet, nullptr);
    CSheetView* pView = ViewOf(pSheet);
    ASSERT_NE(pView, nullptr);
    pView->SetFocus();
    enum Change { kIn, kOut, kGrid };
    struct Case {
        const char* pszInput;
        std::function<void()> input;
        Change change;
    };
    // Zoom to fit goes out from a zoom far into the page.
    const Case cases[] = {
        {"tool bar Zoom In", [&] { ClickToolButton(ID_VIEW_ZOOM_IN); }, kIn},
        {"tool bar Zoom Out", [&] { ClickToolButton(ID_VIEW_ZOOM_OUT); }, kOut},
        {"tool bar Zoom Fit", [&] { ClickToolButton(ID_VIEW_ZOOM_EXTENTS); }, kOut},
        {"tool bar Grid", [&] { ClickToolButton(ID_VIEW_GRID); }, kGrid},
        {"key +",
         [&] {
             Type("+");
             Pump();
         },
         kIn},
        {"key -",
         [&] {
             Type("-");
             Pump();
         },
         kOut},
        {"key Ctrl+0", [&] { KeyWith(VK_CONTROL, '0'); }, kOut},
        {"menu Grid",
         [&] {
             Command(ID_VIEW_GRID);
             Pump();
         },
         kGrid},
    };
    for (const Case& c : cases) {
        pView->SetZoom(c.change == kOut ? pView->GetMaxZoom() : pView->GetFitZoom(), TRUE);
        Pump();
        const int nZoom = pView->GetZoom();
        const BOOL bGrid = pView->IsGridShown();
        EXPECT_TRUE(MenuItem(ID_VIEW_GRID).bEnabled) << c.pszInput;
        c.input();
        if (c.change == kIn)
            EXPECT_GT(pView->GetZoom(), nZoom) << c.pszInput;
        else if (c.change == kOut)
            EXPECT_LT(pView->GetZoom(), nZoom) << c.pszInput;
        else
            EXPECT_NE(pView->IsGridShown(), bGrid) << c.pszInput;
    }
    // At the page's fit there is nothing to zoom out to; at the largest zoom nothing to zoom into.
    pView->SetZoom(pView->GetFitZoom(), TRUE);
    EXPECT_FALSE(MenuItem(ID_VIEW_ZOOM_OUT).bEnabled);
    EXPECT_TRUE(MenuItem(ID_VIEW_ZOOM_IN).bEnabled);
    pView->SetZoom(pView->GetMaxZoom(), TRUE);
    EXPECT_FALSE(MenuItem(ID_VIEW_ZOOM_IN).bEnabled);
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
}

// Delete by its key, Undo from the menu, then Redo by its key: the key finds Redo enabled though
// the Edit popup last showed it disabled. The texts name the step and keep their keys.
TEST_F(BasicCommands, KeysRunWithTheStateTheMenuWouldShowNowAndTheUndoTextKeepsItsKey) {
    CSheetDoc* pSheet = OpenSheet(OpenProject());
    ASSERT_NE(pSheet, nullptr);
    ViewOf(pSheet)->SetFocus();
    const int nObjects = pSheet->CountObjects();
    ASSERT_GT(nObjects, 0);
    KeyWith(VK_CONTROL, 'A');
    EXPECT_EQ(pSheet->GetSelectionCount(), nObjects);
    Key(VK_DELETE);
    Pump();
    EXPECT_LT(pSheet->CountObjects(), nObjects);
    const Item undo = MenuItem(ID_EDIT_UNDO);
    EXPECT_TRUE(undo.bEnabled);
    EXPECT_NE(undo.text.find(" Delete"), std::string::npos) << undo.text;
    EXPECT_EQ(undo.text.substr(undo.text.find('\t') + 1), "Ctrl+Z") << undo.text;
    EXPECT_FALSE(MenuItem(ID_EDIT_REDO).bEnabled) << "nothing to redo yet";
    Command(ID_EDIT_UNDO);
    Pump();
    EXPECT_EQ(pSheet->CountObjects(), nObjects);
    KeyWith(VK_CONTROL, 'Y');
    EXPECT_LT(pSheet->CountObjects(), nObjects) << "Ctrl+Y redid the delete";
    const Item redo = MenuItem(ID_EDIT_REDO);
    EXPECT_EQ(redo.text.substr(redo.text.find('\t') + 1), "Ctrl+Y") << redo.text;
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
}

// A line of the tree clicked fills the object list beside it: a sheet's parts, then its nets from
// the View menu while the tree keeps the focus; a line no table is built from empties it.
TEST_F(BasicCommands, TheObjectListShowsThePartsAndNetsOfTheLineClickedInTheTree) {
    CDesignDoc* pProject = OpenProject();
    ASSERT_NE(pProject, nullptr);
    auto* pList = dynamic_cast<CObjectListView*>(pProject->GetObjectListView());
    ASSERT_NE(pList, nullptr);
    CView* pTree = nullptr;
    for (POSITION pos = pProject->GetFirstViewPosition(); pos != nullptr;)
        if (CView* pView = pProject->GetNextView(pos); dynamic_cast<CDesignTreeView*>(pView) != nullptr)
            pTree = pView;
    ASSERT_NE(pTree, nullptr);
    // Two clicks on a line far enough apart to be no double click, which would open it.
    const auto clickLine = [&](const CString& text, int x = 40) {
        const int nLine = Line(pProject, text);
        ASSERT_GE(nLine, 0) << text.GetString();
        Click(pTree->m_hWnd, x, nLine * kTreeLineHeight + kTreeLineHeight / 2);
        Pump();
    };
    g_currentTable = 0;
    EXPECT_EQ(pList->GetRowCount(), 0);
    EXPECT_FALSE(MenuItem(ID_TABLE_SHOW_FIRST).bEnabled) << "nothing selected";

    clickLine("CORE_S1");
    EXPECT_EQ(pList->GetTableNumber(), 0);
    ASSERT_GT(pList->GetRowCount(), 0) << "the sheet's parts";
    for (int i = 0; i < pList->GetRowCount(); ++i)
        EXPECT_EQ(pList->GetRow(i)->m_cells[4], CString("CORE_S1"));

    const Item nets = MenuItem(ID_TABLE_SHOW_FIRST + 1);
    EXPECT_TRUE(nets.bEnabled);
    Command(ID_TABLE_SHOW_FIRST + 1);
    Pump();
    EXPECT_EQ(pList->GetTableNumber(), 1);
    EXPECT_GT(pList->GetRowCount(), 0) << "the sheet's nets";
    EXPECT_EQ(MainFrame()->GetActiveFrame()->GetActiveView(), pTree);

    // The same line again fills nothing anew; its container's line does, in the table shown.
    pList->DeleteAllRows();
    clickLine("CORE_S1", 80);
    EXPECT_EQ(pList->GetRowCount(), 0);
    clickLine("CORE");
    EXPECT_EQ(pList->GetTableNumber(), 1);
    EXPECT_GT(pList->GetRowCount(), 0);

    // The library's root line has no table.
    clickLine(pProject->GetNode(pProject->GetCount() - 1)->GetText());
    EXPECT_EQ(pList->GetRowCount(), 0);
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
}

// Every item of the menus of a library's symbol window and drawing window, with nothing selected
// and with everything selected, as for the sheet above.
TEST_F(BasicCommands, EveryMenuItemOfTheSymbolAndDrawingWindowsAnswersAndRuns) {
    const std::vector<LibraryWindow> windows = OpenLibraryWindows();
    ASSERT_EQ(windows.size(), 2u);
    for (const LibraryWindow& window : windows) {
        CDrawingDoc* pDoc = window.pDoc;
        CMDIChildWnd* pFrame = window.pFrame;
        const int nObjects = pDoc->CountObjects();
        ASSERT_GT(nObjects, 0) << window.pszName;

        const auto restore = [&] {
            if (s_nLastRun == ID_EDIT_GROUP)
                pDoc->OnEditUngroup();
            if (s_nLastRun == ID_SYMBOL_SHOW_GRID) {
                Command(ID_SYMBOL_SHOW_PAGES); // the page views again, which the next items act in
                Pump();
            }
            for (int i = 0; i < 3 && pDoc->CountObjects() != nObjects; ++i)
                if (!pDoc->UndoLast())
                    break;
            EXPECT_EQ(pDoc->CountObjects(), nObjects) << window.pszName << " after command " << s_nLastRun;
        };
        // The symbol's grid commands act on the grid of all parts, which the walk leaves at once.
        const std::set<UINT> passedOver = {ID_SYMBOL_OPEN_PART, ID_SYMBOL_PROPERTIES};
        const auto selectAllButPins = [&] { SelectAllButPins(pDoc); };
        const std::set<UINT> emptyRun = WalkMenuBar(
            window.pszName, pFrame, [&] { pDoc->DeselectAll(TRUE, TRUE, FALSE); }, restore, passedOver);
        const std::set<UINT> selectedRun =
            WalkMenuBar(window.pszName, pFrame, selectAllButPins, restore, passedOver);
        for (UINT nID : std::initializer_list<UINT>{ID_TOOL_LINE, ID_VIEW_GRID, ID_EDIT_FIND_LINE})
            EXPECT_TRUE(emptyRun.count(nID)) << window.pszName << ": command " << nID;
        for (UINT nID : std::initializer_list<UINT>{ID_EDIT_COPY, ID_SHEET_ROTATE})
            EXPECT_TRUE(selectedRun.count(nID))
                << window.pszName << ": command " << nID << " on the selection";
        EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "") << window.pszName;
    }
}

// What a symbol or drawing window shows and what its drawing holds.
struct WindowContent {
    int nObjects;
    int nElements;
    int nSignals;
    int nCurrentShapeChildren;
    bool operator==(const WindowContent&) const = default;
};

WindowContent ContentOf(CDrawingDoc* pDoc) {
    auto* pTypeDoc = dynamic_cast<CDesignTypeDocBase*>(pDoc);
    CModelObject* pDrawing = pTypeDoc != nullptr ? pTypeDoc->GetDesignObject() : nullptr;
    auto* pContainer = dynamic_cast<CGraphicContainer*>(pDrawing);
    auto* pSignals = dynamic_cast<CDrawing*>(pDrawing);
    CStatus status;
    int nChildren = 0;
    if (CBoxGroupShape* pShape = pTypeDoc != nullptr ? pTypeDoc->GetCurrentShape() : nullptr)
        for (int nGroup = kLabelGroup; nGroup <= kFillsGroup; ++nGroup)
            nChildren += pShape->GetGroup(nGroup) != nullptr ? pShape->GetGroup(nGroup)->GetChildCount() : 0;
    return {pDoc->CountObjects(), pContainer != nullptr ? pContainer->GetElementCount() : -1,
            pSignals != nullptr ? pSignals->CountSignals(status) : -1, nChildren};
}

// Delete and Cut in a symbol or drawing window take the shapes and their elements out; Undo puts
// the same shapes back with new elements, Redo takes them out again, as often as asked. Group and
// Ungroup of everything leave each shape once in the symbol. The window then closes whole.
TEST_F(BasicCommands, DeleteCutAndGroupInTheSymbolAndDrawingWindowsUndoAndRedo) {
    const std::vector<LibraryWindow> windows = OpenLibraryWindows();
    ASSERT_EQ(windows.size(), 2u);
    for (const LibraryWindow& window : windows) {
        SCOPED_TRACE(window.pszName);
        CDrawingDoc* pDoc = window.pDoc;
        window.pFrame->MDIActivate();
        Pump();
        const WindowContent before = ContentOf(pDoc);
        ASSERT_GT(before.nElements, 0);
        for (const bool bCut : {false, true}) {
            SCOPED_TRACE(bCut ? "cut" : "delete");
            SelectAllButPins(pDoc);
            if (bCut)
                pDoc->CutSelection();
            else
                pDoc->OnEditDelete();
            const WindowContent removed = ContentOf(pDoc);
            EXPECT_LT(removed.nObjects, before.nObjects);
            EXPECT_LT(removed.nElements, before.nElements);
            for (int i = 0; i < 2; ++i) {
                ASSERT_TRUE(pDoc->UndoLast());
                EXPECT_EQ(ContentOf(pDoc), before) << "undo " << i;
                ASSERT_TRUE(pDoc->RedoLast());
                EXPECT_EQ(ContentOf(pDoc), removed) << "redo " << i;
            }
            ASSERT_TRUE(pDoc->UndoLast());
        }
        SelectAllButPins(pDoc);
        pDoc->OnEditGroup();
        CObList* pGroups = pDoc->GetTypeMap().Lookup(kTypeGroup);
        EXPECT_TRUE(pGroups != nullptr && pGroups->GetCount() == 1);
        pDoc->OnEditUngroup();
        EXPECT_EQ(ContentOf(pDoc), before);
        // Closed grouped: the group and the current shape share their shapes.
        SelectAllButPins(pDoc);
        pDoc->OnEditGroup();
        WdScriptMessageBoxAnswers({IDNO});
        window.pFrame->SendMessage(WM_CLOSE);
        Pump();
    }
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
}

// The tool bar's Properties on a sheet is Edit > Properties: with several objects selected it
// opens the one dialog that edits them all.
TEST_F(BasicCommands, TheToolBarsPropertiesEditsTheSheetsSelection) {
    CSheetDoc* pSheet = OpenSheet(OpenProject());
    ASSERT_NE(pSheet, nullptr);
    ViewOf(pSheet)->SetFocus();
    pSheet->SelectAll();
    ASSERT_GT(pSheet->GetSelectionCount(), 1);
    std::vector<std::string> shown;
    const auto run = [&](const std::function<void()>& input) {
        shown.clear();
        WhenIdle([&] {
            HWND hActive = ::GetActiveWindow();
            char name[32] = {};
            ::GetClassNameA(hActive, name, sizeof name);
            if (std::string(name) != WC_DIALOG)
                return;
            char title[128] = {};
            ::GetWindowTextA(hActive, title, sizeof title);
            shown.emplace_back(title);
            ::PostMessageA(hActive, WM_COMMAND, IDCANCEL, 0);
        });
        input();
        ResetIdleWork();
        return shown;
    };
    const std::vector<std::string> fromMenu = run([&] {
        Command(ID_OBJECT_PROPERTIES);
        Pump();
    });
    ASSERT_EQ(fromMenu.size(), 1u) << "Edit > Properties opens the selection's dialog";
    EXPECT_EQ(run([&] { ClickToolButton(ID_EDIT_ITEM_PROPERTIES); }), fromMenu);
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
}

// F2 in the project window renames the tree's selected line, as its Design menu shows; the
// frame's keys still run there.
TEST_F(BasicCommands, F2RenamesTheSelectedLineOfTheProjectTree) {
    CDesignDoc* pProject = OpenProject();
    ASSERT_NE(pProject, nullptr);
    const int nLine = Line(pProject, "IO");
    ASSERT_GE(nLine, 0);
    pProject->ClearSelection();
    pProject->SetAnchor(nLine, 0, 0, 1);
    pProject->ExtendSelection(nLine, 0);
    const Item rename = MenuItem(ID_DESIGN_RENAME);
    EXPECT_TRUE(rename.bEnabled);
    EXPECT_EQ(rename.text.substr(rename.text.find('\t') + 1), "F2") << rename.text;
    WhenIdle([] {
        ::SetDlgItemTextA(::GetActiveWindow(), CItemNameDlg::kNameField, "PORTS");
        ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDOK, 0);
    });
    Key(VK_F2);
    Pump();
    ResetIdleWork();
    EXPECT_EQ(Line(pProject, "IO"), -1);
    EXPECT_GE(Line(pProject, "PORTS"), 0);
    EXPECT_TRUE(pProject->IsModified());
    KeyWith(VK_CONTROL, 'S');
    EXPECT_FALSE(pProject->IsModified()) << "Ctrl+S saved the design";
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
}

// Every item of the menus of the frame alone, a project and a sheet, with nothing selected and
// with everything selected: something answers its update, and what is enabled runs without an
// error box.
TEST_F(BasicCommands, EveryMenuItemAnswersItsUpdateAndRunsWithoutAnError) {
    const auto nothing = [] {};
    // New designs that a run opened close again, so that the window under test stays the one the
    // menu bar is for.
    CDesignDoc* pProject = nullptr;
    const auto closeOtherDesigns = [&] {
        std::vector<CDocument*> others;
        for (UINT nTemplate : {IDR_DESIGNTYPE, IDR_DESIGNTYPE2}) {
            CPaletteDocTemplate* pTemplate = LookupTemplateById(nTemplate);
            for (POSITION pos = pTemplate->GetFirstDocPosition(); pos != nullptr;)
                if (CDocument* pDoc = pTemplate->GetNextDoc(pos); pDoc != pProject)
                    others.push_back(pDoc);
        }
        for (CDocument* pDoc : others)
            pDoc->OnCloseDocument();
        Pump();
    };
    const std::set<UINT> frameRun = WalkMenuBar("no window", nullptr, nothing, closeOtherDesigns);
    EXPECT_TRUE(frameRun.count(ID_APP_SETTINGS)) << "Options";
    EXPECT_TRUE(frameRun.count(ID_FILE_NEW_LIBRARY));
    pProject = OpenProject();
    ASSERT_NE(pProject, nullptr);
    CSheetDoc* pSheet = OpenSheet(pProject);
    ASSERT_NE(pSheet, nullptr);
    auto* pProjectFrame = dynamic_cast<CMDIChildWnd*>(FrameOf(pProject));
    ASSERT_NE(pProjectFrame, nullptr);
    // The companion program is not installed beside the test: its command says so (6291).
    const std::set<UINT> projectRun =
        WalkMenuBar("project", pProjectFrame, nothing, closeOtherDesigns, {ID_CONVERT_COMPANION});
    EXPECT_TRUE(projectRun.count(ID_CONVERT_EXPORT_DESIGN)) << "the export, with its options sheet cancelled";
    auto* pSheetFrame = dynamic_cast<CMDIChildWnd*>(FrameOf(pSheet));
    ASSERT_NE(pSheetFrame, nullptr);
    const int nObjects = pSheet->CountObjects();
    ASSERT_GT(nObjects, 1);
    // What a run added or took away goes back; the page keeps its objects for the next item.
    const auto restore = [&] {
        pSheet->OnLayerMain(); // the page's count is the active layer's
        if (s_nLastRun == ID_EDIT_GROUP)
            pSheet->OnEditUngroup(); // a group is no step of the undo list
        for (int i = 0; i < 3 && pSheet->CountObjects() != nObjects; ++i)
            if (!pSheet->UndoLast())
                break;
        EXPECT_EQ(pSheet->CountObjects(), nObjects) << "after command " << s_nLastRun;
        closeOtherDesigns();
    };
    const auto prepare = [&](BOOL bSelectAll) {
        pSheet->OnLayerMain();
        if (bSelectAll)
            pSheet->SelectAll();
        else
            pSheet->DeselectAll(TRUE, TRUE, FALSE);
    };
    const std::set<UINT> emptyRun = WalkMenuBar(
        "sheet", pSheetFrame, [&] { prepare(FALSE); }, restore);
    const std::set<UINT> selectedRun = WalkMenuBar(
        "sheet, all selected", pSheetFrame, [&] { prepare(TRUE); }, restore);
    for (UINT nID :
         std::initializer_list<UINT>{ID_TOOL_WIRE, ID_TOOL_BUS, ID_TOOL_LABEL, ID_SHEET_MAIN_LAYER,
                                     ID_SHEET_SECOND_LAYER, ID_VIEW_SNAP, ID_EDIT_FIND_LINE, ID_SHEET_NEW})
        EXPECT_TRUE(emptyRun.count(nID)) << "command " << nID << " runs on a sheet";
    for (UINT nID : std::initializer_list<UINT>{ID_EDIT_GROUP, ID_SHEET_ROTATE, ID_EDIT_CUT})
        EXPECT_TRUE(selectedRun.count(nID)) << "command " << nID << " runs on a sheet's selection";
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");

    // The sheet's own commands do what they say: the layers, and a tool from the Place menu and
    // the tool bar.
    prepare(FALSE);
    Command(ID_SHEET_SECOND_LAYER);
    Pump();
    EXPECT_EQ(pSheet->GetActiveLayer(), kLayerSecond);
    Command(ID_SHEET_MAIN_LAYER);
    Pump();
    EXPECT_EQ(pSheet->GetActiveLayer(), kLayerMain);
    Command(ID_TOOL_BUS);
    Pump();
    EXPECT_EQ(pSheet->GetPaletteBar()->GetCurrentCommand(), static_cast<int>(ID_TOOL_BUS));
    ClickToolButton(ID_TOOL_WIRE);
    EXPECT_EQ(pSheet->GetPaletteBar()->GetCurrentCommand(), static_cast<int>(ID_TOOL_WIRE));
    ClickToolButton(ID_TOOL_POINTER);
    EXPECT_EQ(pSheet->GetPaletteBar()->GetCurrentCommand(), static_cast<int>(ID_TOOL_POINTER));
}

// A sheet's frame splits into four panes, each with its two rulers in strips above and left of
// it; with the rulers off the panes take their rows and columns whole.
TEST_F(BasicCommands, TheSheetFramePutsEachPanesRulersBesideIt) {
    CSheetDoc* pSheet = OpenSheet(OpenProject());
    ASSERT_NE(pSheet, nullptr);
    auto* pFrame = dynamic_cast<CSheetFrame*>(FrameOf(pSheet));
    ASSERT_NE(pFrame, nullptr);
    pFrame->MoveWindow(0, 0, 800, 600);
    // Rulers that find no zones switch themselves off.
    pSheet->GetPage()->GetRecord().zoneColumns = 8;
    pSheet->GetPage()->GetRecord().zoneRows = 6;
    CRulerSplitterWnd& splitter = pFrame->GetMainSplitter();
    CRect client;
    splitter.GetClientRect(&client);
    ASSERT_TRUE(splitter.SplitRow(client.Height() / 2));
    ASSERT_TRUE(splitter.SplitColumn(client.Width() / 2));
    const auto windowRect = [&](CWnd* pWnd) {
        CRect rect;
        pWnd->GetWindowRect(&rect);
        splitter.ScreenToClient(&rect);
        return rect;
    };
    for (const int nStrip : {CRulerWnd::kThickness, 0}) {
        pSheet->SetPageWord136(nStrip != 0 ? 1 : 0);
        Pump();
        for (int row = 0; row < 2; ++row) {
            for (int col = 0; col < 2; ++col) {
                auto* pPane = dynamic_cast<CSheetView*>(splitter.GetPane(row, col));
                ASSERT_NE(pPane, nullptr) << row << ", " << col;
                int cy = 0, cx = 0, nMin = 0;
                splitter.GetRowInfo(row, cy, nMin);
                splitter.GetColumnInfo(col, cx, nMin);
                const CRect pane = windowRect(pPane);
                EXPECT_EQ(pane.Size(), CSize(cx - nStrip, cy - nStrip))
                    << row << ", " << col << " strip " << nStrip;
                CRulerWnd* pTop = pPane->GetRuler(0);
                CRulerWnd* pLeft = pPane->GetRuler(1);
                EXPECT_EQ(pTop->IsWindowVisible(), nStrip != 0);
                EXPECT_EQ(pLeft->IsWindowVisible(), nStrip != 0);
                if (nStrip == 0)
                    continue;
                EXPECT_EQ(windowRect(pTop),
                          CRect(pane.left - nStrip, pane.top - nStrip, pane.right, pane.top));
                EXPECT_EQ(windowRect(pLeft), CRect(pane.left - nStrip, pane.top, pane.left, pane.bottom));
            }
        }
    }
    // The item views come to the front over the sheet views, and go again.
    pFrame->RefreshIfNotLocked();
    EXPECT_EQ(pFrame->GetMode(), 1);
    EXPECT_TRUE(pFrame->GetItemSplitter().IsWindowVisible());
    EXPECT_FALSE(splitter.IsWindowVisible());
    pFrame->EnsureMainViews();
    EXPECT_EQ(pFrame->GetMode(), 0);
    EXPECT_TRUE(splitter.IsWindowVisible());
}

// Edit > Find, class Items: the words of the definition's names (ports, global and local names)
// that match select their elements on this sheet and nothing else, without regard to case
// unless asked; a word that matches nothing says so.
TEST_F(BasicCommands, FindingItemsSelectsTheElementsOfTheWordsThatMatch) {
    {
        CModelEngine engine;
        ASSERT_FALSE(wd_gen::WriteLibraryFile(engine, TempPath("parts.wdd").c_str()).IsFailure());
    }
    wd_gen::CProjectShape shape;
    shape.library = TempPath("parts.wdd");
    CDesignDoc* pProject = OpenProject(shape);
    ASSERT_NE(pProject, nullptr);
    pProject->ExpandLine(pProject->GetNode(Line(pProject, "IO")), Line(pProject, "IO"), nullptr);
    // The block's definition: its pins are the ports IN and OUT.
    CSheetDoc* pSheet = OpenSheet(pProject, "IO_S1");
    ASSERT_NE(pSheet, nullptr);
    const CShortPtrArray& ports = pSheet->GetPage()->GetList(CDrawingPage::kKind23List);
    ASSERT_EQ(ports.GetSize(), 2);
    const auto find = [&](const char* pszText, int nMatchCase) {
        CSheetView::s_strFindText = pszText;
        CSheetView::s_nFindMatchCase = nMatchCase;
        CSheetView::s_nFindClass = CSheetView::kFindItems;
        WhenIdle([] { ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDOK, 0); });
        Command(ID_EDIT_FIND_LINE);
        Pump();
        ResetIdleWork();
        std::set<CString> found;
        for (int i = 0; i < ports.GetSize(); ++i) {
            auto* pPort = static_cast<CModelObject*>(ports.GetAt(i));
            CDrawObj* pShape = pSheet->FindElementShape(pPort);
            EXPECT_NE(pShape, nullptr);
            CStatus status;
            if (pShape && pSheet->GetSelectionSet().FindEntry(pShape))
                found.insert(pPort->GetName(status));
        }
        EXPECT_EQ(pSheet->GetSelectionCount(), static_cast<int>(found.size())) << pszText << ": nothing else";
        return found;
    };
    EXPECT_EQ(find("in", 0), (std::set<CString>{"IN"}));
    EXPECT_EQ(find("*", 0), (std::set<CString>{"IN", "OUT"}));
    EXPECT_EQ(find("OU?", 1), (std::set<CString>{"OUT"}));
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
    WdScriptMessageBoxAnswers({IDOK});
    EXPECT_TRUE(find("out", 1).empty());
    EXPECT_EQ(WdShownMessageBoxes().size(), 1u) << "nothing found is said";
    EXPECT_EQ(WdPendingMessageBoxAnswers(), 0u);
}

// Place > From Library: the circuit chosen in the browser follows the mouse, a click puts it on
// the sheet as one step that Undo takes back and Redo brings again, and the saved design reads
// back with the circuit on the page. Cancel places nothing.
TEST_F(BasicCommands, ACircuitFromTheLibraryIsPlacedWhereTheMouseClicksAndSavedWithTheSheet) {
    const std::string library = TempPath("parts.wdd");
    {
        CModelEngine engine;
        ASSERT_FALSE(wd_gen::WriteLibraryFile(engine, library.c_str()).IsFailure());
    }
    wd_gen::CProjectShape shape;
    shape.library = library;
    CDesignDoc* pProject = OpenProject(shape);
    ASSERT_NE(pProject, nullptr);
    CSheetDoc* pSheet = OpenSheet(pProject);
    ASSERT_NE(pSheet, nullptr);
    CSheetView* pView = ViewOf(pSheet);
    g_libraryPaths.RemoveAll();
    g_libraryPaths.AddTail(library.c_str());
    g_chosenLibraries.RemoveAll();
    CDrawingPage* pPage = pSheet->GetPage();
    const auto count = [&](CDrawingPage::EList list) { return pPage->GetList(list).GetSize(); };
    const int nParts = count(CDrawingPage::kInstances), nWires = count(CDrawingPage::kPolylines);
    const std::vector<std::vector<BYTE>> before = SortedElementRecords(*pPage);
    const auto choose = [&](UINT nButton) {
        WhenIdle([nButton] {
            HWND hDialog = ::GetActiveWindow();
            HWND hRows = ::GetDlgItem(hDialog, CLibraryBrowserDlg::kItemList);
            ::SendMessageA(
                hRows, LB_SETCURSEL,
                static_cast<WPARAM>(::SendMessageA(hRows, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                   reinterpret_cast<LPARAM>("PULLUP"))),
                0);
            ::SendMessageA(hDialog, WM_COMMAND, MAKEWPARAM(CLibraryBrowserDlg::kItemList, LBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(hRows));
            ::PostMessageA(hDialog, WM_COMMAND, nButton, 0);
        });
        EXPECT_TRUE(MenuItem(ID_SHEET_PLACE_LIBRARY).bEnabled);
        Command(ID_SHEET_PLACE_LIBRARY);
        Pump();
        ResetIdleWork();
    };
    choose(IDCANCEL);
    EXPECT_EQ(pSheet->GetActiveTool(), nullptr) << "Cancel starts nothing";
    choose(IDOK);
    ASSERT_NE(dynamic_cast<CDropTool4*>(pSheet->GetActiveTool()), nullptr);
    EXPECT_EQ(count(CDrawingPage::kInstances), nParts) << "nothing lands before the click";

    CRect client;
    pView->GetClientRect(&client);
    const CPoint at = client.CenterPoint();
    POINT screen = at;
    ::ClientToScreen(pView->m_hWnd, &screen);
    Display().MoveMouse(POINT{screen.x - 40, screen.y - 40});
    Pump();
    Click(pView->m_hWnd, at.x, at.y);
    Pump();
    EXPECT_EQ(pSheet->GetActiveTool(), nullptr);
    ASSERT_EQ(count(CDrawingPage::kInstances), nParts + 1) << "the resistor";
    EXPECT_EQ(count(CDrawingPage::kPolylines), nWires + 2) << "its two wires";
    // The circuit's corner lands at the click, on the grid: the resistor's body 20 units right of
    // the supply wire's start.
    auto* pResistor = static_cast<CKind13Element*>(pPage->GetList(CDrawingPage::kInstances).GetAt(nParts));
    const CPoint clicked = pView->ClientToDoc(at);
    EXPECT_EQ(pResistor->GetX(), clicked.x + 20);
    EXPECT_LE(std::abs(pResistor->GetY() - clicked.y), 20) << pResistor->GetY() << " " << clicked.y;
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
    const std::vector<std::vector<BYTE>> after = SortedElementRecords(*pPage);

    Command(ID_EDIT_UNDO);
    Pump();
    EXPECT_EQ(SortedElementRecords(*pPage), before) << "Undo takes the circuit back";
    Command(ID_EDIT_REDO);
    Pump();
    EXPECT_EQ(SortedElementRecords(*pPage).size(), after.size()) << "Redo brings the circuit again";
    EXPECT_EQ(count(CDrawingPage::kInstances), nParts + 1);

    Command(ID_FILE_SAVE);
    Pump();
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
    const std::vector<std::vector<BYTE>> saved = SortedElementRecords(*pPage);
    CModelEngine engine;
    CStatus status;
    CModelDocument* pReread = engine.OpenDocument(TempPath("basic.wdp").c_str(), status);
    ASSERT_NE(pReread, nullptr);
    auto* pCore = dynamic_cast<CStoredItemContainer*>(pReread->LoadItemContainer("CORE", status));
    ASSERT_NE(pCore, nullptr);
    CDrawingPage* pRereadPage = pCore->FindItem("CORE_S1", status);
    ASSERT_NE(pRereadPage, nullptr);
    EXPECT_EQ(SortedElementRecords(*pRereadPage), saved) << "a reload gives the page as the sheet shows it";
    EXPECT_EQ(pRereadPage->GetList(CDrawingPage::kInstances).GetSize(), nParts + 1);
    g_libraryPaths.RemoveAll();
    g_chosenLibraries.RemoveAll();
}

// The entry bar's field types '+', '-' and Delete as text: they are not the sheet's zoom and
// delete keys while it has the focus.
TEST_F(BasicCommands, ATextFieldKeepsTheKeysItEditsWith) {
    CSheetDoc* pSheet = OpenSheet(OpenProject());
    ASSERT_NE(pSheet, nullptr);
    CSheetView* pView = ViewOf(pSheet);
    pSheet->SelectAll();
    const int nSelected = pSheet->GetSelectionCount();
    ASSERT_GT(nSelected, 0);
    pView->SetZoom(pView->GetMaxZoom(), TRUE);
    const int nZoom = pView->GetZoom();
    auto* pFrame = static_cast<CMainFrameEx*>(MainFrame());
    pFrame->ShowControlBar(&pFrame->GetEntryBar(), TRUE, FALSE);
    CWnd& field = pFrame->GetEntryBar().GetEdit();
    field.SetFocus();
    Type("R1-2+3");
    Key(VK_HOME);
    Key(VK_DELETE);
    Pump();
    CString text;
    field.GetWindowText(text);
    EXPECT_EQ(text, CString("1-2+3"));
    EXPECT_EQ(pView->GetZoom(), nZoom);
    EXPECT_EQ(pSheet->GetSelectionCount(), nSelected) << "nothing was deleted";
    // Back on the sheet the same keys are its commands.
    pView->SetFocus();
    Key(VK_DELETE);
    Pump();
    EXPECT_EQ(pSheet->GetSelectionCount(), 0);
}

// Ctrl+A, Ctrl+C, Ctrl+X and Ctrl+V in the entry bar's field are the field's: they copy, cut and
// paste its own text, and the sheet's Select All, Copy, Cut and Paste do not run.
TEST_F(BasicCommands, TheClipboardKeysOfATextFieldEditItsTextAndNotTheSheet) {
    CSheetDoc* pSheet = OpenSheet(OpenProject());
    ASSERT_NE(pSheet, nullptr);
    const int nObjects = pSheet->CountObjects();
    ASSERT_EQ(pSheet->GetSelectionCount(), 0);
    auto* pFrame = static_cast<CMainFrameEx*>(MainFrame());
    pFrame->ShowControlBar(&pFrame->GetEntryBar(), TRUE, FALSE);
    CWnd& field = pFrame->GetEntryBar().GetEdit();
    field.SetFocus();
    Type("R12");
    KeyWith(VK_CONTROL, 'A');
    field.SendMessage(EM_SETSEL, 0, -1);
    KeyWith(VK_CONTROL, 'X');
    CString text;
    field.GetWindowText(text);
    EXPECT_EQ(text, CString(""));
    KeyWith(VK_CONTROL, 'V');
    KeyWith(VK_CONTROL, 'V');
    field.GetWindowText(text);
    EXPECT_EQ(text, CString("R12R12"));
    field.SendMessage(EM_SETSEL, 2, 4);
    KeyWith(VK_CONTROL, 'C');
    field.SendMessage(EM_SETSEL, 6, 6);
    KeyWith(VK_CONTROL, 'V');
    field.GetWindowText(text);
    EXPECT_EQ(text, CString("R12R122R")) << "Ctrl+C copied the field's selection";
    EXPECT_EQ(pSheet->GetSelectionCount(), 0) << "the sheet selected nothing";
    EXPECT_EQ(pSheet->CountObjects(), nObjects) << "nothing was pasted on the sheet";
}

} // namespace
} // namespace wd::test
