// A symbol made and drawn from start to file, as a user makes it: a new design of the second
// family, a new symbol through its dialog: U of two parts with letters, views of their own and
// second views; pins chosen on the symbol's palette and placed with clicks in its view, a row of
// four on part A, four single pins on part B, pins placed on ones that stand there (Cancel, then
// OK); the save that asks for the file and a second run that reads the parts and pins back. Then,
// with that file in the symbol library list, part A placed on the sheet of another design with
// the instance tool and its picker, saved, and shown again with its pins when that design is
// opened once more.
#include "app/main_frame.h"
#include "app/palette_bars.h"
#include "app/symbol_doc.h"
#include "app/symbol_view.h"
#include "dbcore/document/model_document.h"
#include "dbcore/drawings/signal_item.h"
#include "dbcore/drawings/titled_drawing.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "dialogs/attr_record_dialogs.h"
#include "dialogs/library_doc_lists.h"
#include "dialogs/named_list_dialog.h"
#include "dialogs/numbered_record_dialog.h"
#include "dialogs/symbol_picker_dialog.h"
#include "documents/design/design_doc.h"
#include "documents/drawing/type_map.h"
#include "documents/sheet/sheet_doc.h"
#include "documents/tree/design_tree_view.h"
#include "documents/tree/tree_node.h"
#include "foundation/error_report.h"
#include "graphics/shapes/attr_record.h"
#include "graphics/shapes/instance_shape.h"
#include "graphics/shapes/symbol_box_shape.h"
#include "platform/win/dialogs/dialog.h"
#include "platform/win/dialogs/message_box.h"
#include "resources/symbol_ids.h"
#include "storage/stored_item_container.h"
#include "tests/app/editor_fixture.h"
#include "views/sheet_view.h"
#include "views/tools/pin_tool.h"

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace wd::test {
namespace {

CString Text(UINT nId) {
    CString text;
    text.LoadString(nId);
    return text;
}

void PressOk(HWND hDialog) {
    ::SendMessageA(hDialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                   reinterpret_cast<LPARAM>(::GetDlgItem(hDialog, IDOK)));
}

// Every pin of the symbol's views: view name and pin number -> (name, first point).
using PinTable = std::map<std::pair<std::string, std::string>, std::tuple<std::string, int, int>>;

PinTable PinsOf(CModelDocument* pModel, const char* lpszSymbol) {
    PinTable pins;
    CStatus status;
    auto* pList = dynamic_cast<CNamedList*>(pModel->LoadNamedList(lpszSymbol, status));
    if (pList == nullptr)
        return pins;
    for (int i = 0; i < pList->GetCount(status); ++i) {
        CStringListItem* pPart = pList->GetItem(i, status)->GetTarget(status);
        for (INT_PTR v = 0; pPart != nullptr && v < pPart->GetDrawingNames().GetSize(); ++v) {
            const CString viewName = pPart->GetDrawingNames()[v];
            auto* pView = dynamic_cast<CDrawing*>(pModel->LoadElement(24, viewName, status));
            for (int s = 0; pView != nullptr && s < pView->GetSlotCount(); ++s) {
                CSignalItem* pPin = pView->GetSignalAt(s, status);
                if (pPin == nullptr)
                    continue;
                const POINT at = pPin->GetFirstPoint();
                pins[{viewName.GetString(), std::to_string(s)}] = {pPin->GetName(status).GetString(), at.x,
                                                                   at.y};
            }
        }
    }
    return pins;
}

// The pins a box shows: name text -> place.
std::map<std::string, std::pair<int, int>> ShownPins(CBoxGroupShape* pBox) {
    std::map<std::string, std::pair<int, int>> pins;
    for (int i = 0; i < pBox->GetPinCount(); ++i)
        if (CObjectGroupShape* pPin = pBox->GetPin(i))
            pins[pBox->GetPinNameText(pPin, 0).GetString()] = {pPin->m_rect.left, pPin->m_rect.top};
    return pins;
}

using Names = std::vector<std::string>;
Names NamesOf(const std::map<std::string, std::pair<int, int>>& pins) {
    Names names;
    for (const auto& [name, at] : pins)
        names.push_back(name);
    return names;
}

class SymbolEndToEnd : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        m_bBoxes = g_messageBoxesOn;
        g_messageBoxesOn = TRUE;
    }
    void TearDown() override {
        EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
        EditorTest::TearDown();
        g_messageBoxesOn = m_bBoxes;
        // The library list the start read and the picker's last choice are the process's own.
        g_libraryPaths.RemoveAll();
        g_selectedLibraryTitles.RemoveAll();
    }

    // The first project of the template.
    static CDesignDoc* ProjectOf(UINT nTemplate) {
        CPaletteDocTemplate* pTemplate = LookupTemplateById(nTemplate);
        POSITION position = pTemplate->GetFirstDocPosition();
        return position != nullptr ? dynamic_cast<CDesignDoc*>(pTemplate->GetNextDoc(position)) : nullptr;
    }
    // A new design of the second family (template 4010), as the File menu's command makes it.
    CDesignDoc* NewProject() {
        dynamic_cast<CMainFrameEx*>(MainFrame())->OnNewDesignSecondType();
        return ProjectOf(4010);
    }
    // File Open, the file typed into its dialog.
    void OpenThroughTheDialog(const std::string& path) {
        WhenIdle([this, path] {
            Type(path);
            Key(VK_RETURN);
        });
        MainFrame()->SendMessage(WM_COMMAND, ID_FILE_OPEN, 0);
    }
    // A double click on a line of the project's tree.
    void DoubleClickLine(CDesignDoc* pProject, int nLine) {
        CDesignTreeView* pTree = PageView<CDesignTreeView>(pProject);
        ASSERT_NE(pTree, nullptr);
        const int y = (nLine - pTree->GetScrollPos(SB_VERT)) * kTreeLineHeight + kTreeLineHeight / 2;
        Display().AdvanceClock(1000);
        Click(pTree->m_hWnd, 20, y);
        Click(pTree->m_hWnd, 20, y);
        Pump();
    }

    static void Pump() {
        MSG msg;
        while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageA(&msg);
        }
    }

    // The palette's button of the command clicked; fill answers the option dialog it opens.
    void PressPaletteButton(CPaletteBar* pBar, const UINT* pCommands, int nButtons, UINT nCommand,
                            std::function<void()> fill) {
        ASSERT_NE(pBar, nullptr);
        ASSERT_TRUE(pBar->IsWindowVisible()) << "the palette shows while its document's frame is active";
        const UINT* pEnd = pCommands + nButtons;
        const UINT* pFound = std::find(pCommands, pEnd, nCommand);
        ASSERT_NE(pFound, pEnd);
        RECT button;
        pBar->GetItemRect(static_cast<int>(pFound - pCommands), &button);
        WhenIdle(std::move(fill));
        Click(pBar->m_hWnd, (button.left + button.right) / 2, (button.top + button.bottom) / 2);
        Pump();
        EXPECT_EQ(pBar->GetCurrentCommand(), static_cast<int>(nCommand));
    }
    void PressSymbolPalette(CDesignTypeDoc* pDoc, UINT nCommand, std::function<void()> fill) {
        PressPaletteButton(pDoc->GetPaletteBar(), kSymbolPaletteCommands, kSymbolPaletteButtons, nCommand,
                           std::move(fill));
    }

    // The document's page view of the class (a symbol's frame also holds the parts grid).
    template <class TView>
    static TView* PageView(CDocument* pDoc) {
        for (POSITION position = pDoc->GetFirstViewPosition(); position != nullptr;)
            if (auto* pView = dynamic_cast<TView*>(pDoc->GetNextView(position)))
                return pView;
        return nullptr;
    }

    // Maximised, as one does to draw in it.
    static void Maximize(CView* pView) {
        pView->GetParentFrame()->SendMessage(WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    }

    // A click in the view at a point of the drawing.
    void ClickInView(CPageView* pView, CPoint docPoint) {
        ASSERT_NE(pView, nullptr);
        pView->DocToClient(docPoint);
        POINT screen = docPoint;
        ::ClientToScreen(pView->m_hWnd, &screen);
        ASSERT_EQ(::WindowFromPoint(screen), pView->m_hWnd) << "the point shows in the view";
        // A pause before it: clicks close together in time are a double click.
        Display().AdvanceClock(1000);
        Click(pView->m_hWnd, docPoint.x, docPoint.y);
        Pump();
    }
    void ClickInView(CDesignTypeDoc* pDoc, CPoint docPoint) {
        ClickInView(PageView<CDesignTypeView>(pDoc), docPoint);
    }

    // The instance shapes of a sheet.
    static std::vector<CInstanceShape*> InstancesOf(CSheetDoc* pSheet) {
        std::vector<CInstanceShape*> shapes;
        CTypeListArray lists(pSheet->GetTypeMap());
        for (int i = 0; i < lists.GetSize(); ++i)
            for (POSITION pos = lists.GetList(i)->GetHeadPosition(); pos != nullptr;)
                if (auto* pShape = dynamic_cast<CInstanceShape*>(lists.GetList(i)->GetNext(pos)))
                    shapes.push_back(pShape);
        return shapes;
    }

    BOOL m_bBoxes = TRUE;
};

TEST_F(SymbolEndToEnd, ASymbolOfTwoPartsIsDrawnSavedReadBackAndPlacedFromTheLibrary) {
    const std::string path = TempPath("symbols.wdd");
    PinTable written;
    {
        ASSERT_TRUE(Start());
        CDesignDoc* pProject = NewProject();
        ASSERT_NE(pProject, nullptr);
        CModelDocument* pModel = pProject->GetModelDoc();
        // The project's new symbol: dialog 4058 answered as a user fills it in.
        WhenIdle([] {
            HWND hDialog = ::GetActiveWindow();
            ::SetDlgItemTextA(hDialog, CNamedListDlg4058::kNameEdit, "U");
            ::SetDlgItemTextA(hDialog, CNamedListDlg4058::kCountEdit, "2");
            ::CheckRadioButton(hDialog, CNamedListDlg4058::kSharedRadio, CNamedListDlg4058::kOwnSymbolsRadio,
                               CNamedListDlg4058::kOwnSymbolsRadio);
            ::CheckRadioButton(hDialog, CNamedListDlg4058::kLettersRadio, CNamedListDlg4058::kNumbersRadio,
                               CNamedListDlg4058::kLettersRadio);
            ::CheckDlgButton(hDialog, CNamedListDlg4058::kAlternateCheck, BST_CHECKED);
            PressOk(hDialog);
        });
        pProject->CreateDesignTypeDocument(TRUE);
        CStatus status;
        auto* pList = dynamic_cast<CNamedList*>(pModel->LoadNamedList("U", status));
        ASSERT_NE(pList, nullptr);
        ASSERT_EQ(pList->GetCount(status), 2);
        EXPECT_EQ(pList->GetItem(0, status)->GetEntryName(), "A");
        EXPECT_EQ(pList->GetItem(1, status)->GetEntryName(), "B");
        EXPECT_EQ(pList->GetItem(0, status)->GetTargetName(), "UA");
        EXPECT_EQ(pList->GetItem(1, status)->GetTargetName(), "UB");
        auto* pTemplate = dynamic_cast<CDesignTypeDocTemplate*>(LookupTemplateById(4006));
        CDesignTypeDoc* pDoc = pTemplate->FindSymbolDocument(pList);
        ASSERT_NE(pDoc, nullptr);
        ASSERT_NE(PageView<CDesignTypeView>(pDoc), nullptr);
        Maximize(PageView<CDesignTypeView>(pDoc));
        EXPECT_TRUE(pDoc->IsModified());
        EXPECT_TRUE(pProject->IsObjectInUse(pList)) << "the project knows the new symbol's document";
        EXPECT_GE(pProject->FindLineByName("U", WD_KIND_NAMED_LIST, nullptr), 0)
            << "and shows it in the tree";
        for (const char* lpszView : {"UA", "UB"})
            for (UINT nWord : {kFirstViewWord, kSecondViewWord}) {
                auto* pView = dynamic_cast<CTitledDrawing*>(
                    pModel->LoadElement(24, CString(lpszView) + "." + Text(nWord), status));
                ASSERT_NE(pView, nullptr);
                EXPECT_EQ(pView->GetLabelCount(), 2) << "the default texts";
            }

        // Part A: a row of four pins on the left edge, chosen on the palette (dialog 4056) and
        // placed with a click.
        CRect body = pDoc->GetCurrentShape()->GetBody();
        PressSymbolPalette(pDoc, kPinRowCommand, [] {
            HWND hDialog = ::GetActiveWindow();
            ::SetDlgItemTextA(hDialog, CObjectDlg4056::kNameField, "A1");
            ::SetDlgItemTextA(hDialog, CObjectDlg4056::kNumberField, "1");
            ::SetDlgItemTextA(hDialog, CObjectDlg4056::kCountField, "4");
            ::SetDlgItemTextA(hDialog, CObjectDlg4056::kStepField, "1");
            ::SetDlgItemTextA(hDialog, CObjectDlg4056::kPitchField, "1");
            PressOk(hDialog);
        });
        ClickInView(pDoc, CPoint(body.left, body.top + 10));
        const auto rowPins = ShownPins(pDoc->GetCurrentShape());
        EXPECT_EQ(NamesOf(rowPins), (Names{"A1", "A2", "A3", "A4"}));
        // The palette stays on the tool: a second row on the first asks, and Cancel takes the
        // row's numbering back.
        auto* pRow = dynamic_cast<CPinRowRecord*>(pDoc->GetPaletteBar()->FindTool(kPinRowCommand));
        ASSERT_NE(pRow, nullptr);
        EXPECT_EQ(pRow->GetNameText(), CString("A5"));
        WdScriptMessageBoxAnswers({IDCANCEL});
        ClickInView(pDoc, CPoint(body.left, body.top + 10));
        EXPECT_EQ(WdShownMessageBoxes().size(), 1u) << "4723";
        EXPECT_EQ(ShownPins(pDoc->GetCurrentShape()), rowPins) << "the drawing as it was";
        EXPECT_EQ(pRow->GetNameText(), CString("A5"));
        WdResetMessageBoxScript();

        // Part B: four single pins on the right edge, one click each after one choice on the
        // palette (dialog 4053); the palette stays on the tool, which numbers on. A fifth on the
        // first asks: Cancel, then OK.
        MainFrame()->SendMessage(WM_COMMAND, ID_SYMBOL_NEXT_PART, 0);
        EXPECT_EQ(pDoc->GetCurrentPart(), pList->GetItem(1, status));
        body = pDoc->GetCurrentShape()->GetBody();
        PressSymbolPalette(pDoc, kSymbolPinCommand, [] {
            HWND hDialog = ::GetActiveWindow();
            ::SetDlgItemTextA(hDialog, WD_ATTR_NAME_FIELD, "B1");
            ::SetDlgItemTextA(hDialog, WD_ATTR_NUMBER_FIELD, "1");
            PressOk(hDialog);
        });
        for (int i = 0; i < 4; ++i)
            ClickInView(pDoc, CPoint(body.right, body.top + 10 + 10 * i));
        const auto singlePins = ShownPins(pDoc->GetCurrentShape());
        EXPECT_EQ(NamesOf(singlePins), (Names{"B1", "B2", "B3", "B4"}));
        auto* pOption = dynamic_cast<CAttrRecord*>(pDoc->GetPaletteBar()->FindTool(kSymbolPinCommand));
        ASSERT_NE(pOption, nullptr);
        EXPECT_EQ(pOption->GetNameText(), CString("B5"));
        const CPoint first(body.right, body.top + 10);
        WdScriptMessageBoxAnswers({IDCANCEL});
        ClickInView(pDoc, first);
        EXPECT_EQ(WdShownMessageBoxes().size(), 1u) << "4723";
        EXPECT_EQ(ShownPins(pDoc->GetCurrentShape()), singlePins) << "the drawing as it was";
        EXPECT_EQ(pOption->GetNameText(), CString("B5")) << "Cancel takes the option's step back";
        WdScriptMessageBoxAnswers({IDOK});
        ClickInView(pDoc, first);
        EXPECT_EQ(WdShownMessageBoxes().size(), 2u);
        const auto replaced = ShownPins(pDoc->GetCurrentShape());
        EXPECT_EQ(NamesOf(replaced), (Names{"B2", "B3", "B4", "B5"})) << "the fifth in place of the first";
        if (replaced.count("B5") != 0) {
            EXPECT_EQ(replaced.at("B5"), singlePins.at("B1"));
        }
        WdResetMessageBoxScript();

        // The design was never written: the save asks for its file; the second views have no pins
        // yet, which the check points out.
        WdScriptMessageBoxAnswers({IDOK});
        WhenIdle([&] {
            Type(path);
            Key(VK_RETURN);
        });
        PageView<CDesignTypeView>(pDoc)->GetParentFrame()->SendMessage(WM_COMMAND, ID_FILE_SAVE, 0);
        EXPECT_FALSE(pDoc->IsModified());
        written = PinsOf(pModel, "U");
        Names names;
        for (const auto& [where, pin] : written)
            names.push_back(std::get<0>(pin));
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (Names{"A1", "A2", "A3", "A4", "B2", "B3", "B4", "B5"}));
        Stop();
    }
    // The second run starts with the symbol file in its symbol library list.
    ::WritePrivateProfileStringA("Symbol Libraries", "Count", "1", ProfilePath().c_str());
    ::WritePrivateProfileStringA("Symbol Libraries", "Document0", path.c_str(), ProfilePath().c_str());
    const std::string boardPath = TempPath("board.wdp");
    CString containerName, sheetName;
    CRect placedBody;
    std::map<std::string, std::pair<int, int>> placedPins;
    {
        ASSERT_TRUE(Start());
        OpenThroughTheDialog(path);
        CDesignDoc* pProject = ProjectOf(4010);
        ASSERT_NE(pProject, nullptr);
        CStatus status;
        auto* pList = dynamic_cast<CNamedList*>(pProject->GetModelDoc()->LoadNamedList("U", status));
        ASSERT_NE(pList, nullptr);
        EXPECT_EQ(pList->GetCount(status), 2);
        EXPECT_EQ(PinsOf(pProject->GetModelDoc(), "U"), written) << "names and places as they were saved";

        // A new design with its sheet; the instance tool on the sheet's palette, part A of U chosen
        // in the picker, and a click on the sheet.
        dynamic_cast<CMainFrameEx*>(MainFrame())->OnNewDesign();
        CDesignDoc* pBoard = ProjectOf(4008);
        ASSERT_NE(pBoard, nullptr);
        ASSERT_EQ(pBoard->GetSheetDocumentCount(), 1);
        auto* pSheet = dynamic_cast<CSheetDoc*>(pBoard->GetSheetDocument(0));
        ASSERT_NE(pSheet, nullptr);
        ASSERT_NE(PageView<CSheetView>(pSheet), nullptr);
        Maximize(PageView<CSheetView>(pSheet));
        PressPaletteButton(
            pSheet->GetPaletteBar(), kSheetPaletteCommands, kSheetPaletteButtons, ID_TOOL_INSTANCE, [] {
                HWND hDialog = ::GetActiveWindow();
                HWND hNames = ::GetDlgItem(hDialog, CSymbolPickerDlg::kNameList);
                const int nName = static_cast<int>(::SendMessageA(
                    hNames, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("U")));
                EXPECT_GE(nName, 0) << "the library's symbol is listed";
                ::SendMessageA(hNames, LB_SETCURSEL, static_cast<WPARAM>(nName), 0);
                ::SendMessageA(hDialog, WM_COMMAND, MAKEWPARAM(CSymbolPickerDlg::kNameList, LBN_SELCHANGE),
                               reinterpret_cast<LPARAM>(hNames));
                char entry[32] = "";
                ::GetDlgItemTextA(hDialog, CSymbolPickerDlg::kEntryCombo, entry, sizeof entry);
                EXPECT_STREQ(entry, "A") << "the first part is proposed";
                PressOk(hDialog);
            });
        EXPECT_TRUE(pSheet->GetPaletteBar()->GetReturnFlag()) << "the confirmed part hands back to selecting";
        // Where the sheet shows, clear of the palette.
        CRect visible;
        PageView<CSheetView>(pSheet)->GetVisibleDocRect(visible);
        ClickInView(PageView<CSheetView>(pSheet),
                    CPoint(visible.left + visible.Width() / 4, visible.top + visible.Height() / 2));
        std::vector<CInstanceShape*> placed = InstancesOf(pSheet);
        ASSERT_EQ(placed.size(), 1u);
        placedPins = ShownPins(placed[0]);
        EXPECT_EQ(NamesOf(placedPins), (Names{"A1", "A2", "A3", "A4"})) << "part A's four pins";
        placed[0]->GetBodyRect(&placedBody);
        auto* pContainer = dynamic_cast<CStoredItemContainer*>(pSheet->GetModelOwner());
        ASSERT_NE(pContainer, nullptr);
        containerName = pContainer->GetName(status);
        sheetName = pSheet->GetPage()->GetPageName();

        // The design was never written: its save asks for the file.
        WhenIdle([&] {
            Type(boardPath);
            Key(VK_RETURN);
        });
        PageView<CSheetView>(pSheet)->GetParentFrame()->SendMessage(WM_COMMAND, ID_FILE_SAVE, 0);
        EXPECT_FALSE(pBoard->IsModified());
        Stop();
    }

    // The design opened again shows the instance where it was placed, with its pins.
    ASSERT_TRUE(Start());
    OpenThroughTheDialog(boardPath);
    CDesignDoc* pBoard = ProjectOf(4008);
    ASSERT_NE(pBoard, nullptr);
    // The sheet opened from the design tree: its container unfolded, then the sheet's line, each
    // with a double click.
    const int nContainer = pBoard->FindLineByName(containerName, WD_KIND_ITEM_CONTAINER, nullptr);
    ASSERT_GE(nContainer, 0);
    DoubleClickLine(pBoard, nContainer);
    const int nSheet = pBoard->FindLineByName(sheetName, WD_KIND_PAGE, containerName);
    ASSERT_GE(nSheet, 0);
    DoubleClickLine(pBoard, nSheet);
    ASSERT_EQ(pBoard->GetSheetDocumentCount(), 1);
    auto* pSheet = dynamic_cast<CSheetDoc*>(pBoard->GetSheetDocument(0));
    ASSERT_NE(pSheet, nullptr);
    std::vector<CInstanceShape*> kept = InstancesOf(pSheet);
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(ShownPins(kept[0]), placedPins);
    CRect keptBody;
    kept[0]->GetBodyRect(&keptBody);
    EXPECT_EQ(keptBody, placedBody);
}

} // namespace
} // namespace wd::test

namespace wd::test {
namespace {

TEST_F(SymbolEndToEnd, ACancelledNewSymbolLeavesNoDocumentAndNoList) {
    ASSERT_TRUE(Start());
    CDesignDoc* pProject = NewProject();
    ASSERT_NE(pProject, nullptr);
    WhenIdle([] {
        HWND hDialog = ::GetActiveWindow();
        ::SendMessageA(hDialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(hDialog, IDCANCEL)));
    });
    pProject->CreateDesignTypeDocument(TRUE);
    EXPECT_EQ(LookupTemplateById(4006)->GetFirstDocPosition(), nullptr);
    EXPECT_EQ(pProject->GetSheetDocumentCount(), 0);
}

} // namespace
} // namespace wd::test
