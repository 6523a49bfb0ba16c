// The tool palettes of the sheet, symbol and drawing templates in the started program: their
// buttons, the status text of the chosen tool, the option dialogs of the placement tools (each
// answered as a user would), and the sheet palette's design tools switched off on the second layer.
#include "app/main_frame.h"
#include "app/palette_bars.h"
#include "app/palette_doc_template.h"
#include "dbcore/document/model_document.h"
#include "dbcore/objects/model_object.h"
#include "dialogs/attr_record_dialogs.h"
#include "dialogs/drawing_picker_dialog.h"
#include "dialogs/entry_dialogs.h"
#include "dialogs/font_style_dialog.h"
#include "dialogs/item_edit_dialog.h"
#include "dialogs/numbered_record_dialog.h"
#include "dialogs/symbol_picker_dialog.h"
#include "documents/design_type/design_type_doc.h"
#include "documents/drawing/selection_properties.h"
#include "documents/drawing/type_map.h"
#include "documents/sheet/sheet_doc.h"
#include "graphics/library/graphic_library.h"
#include "graphics/library/library_dialog.h"
#include "graphics/shapes/attr_record.h"
#include "graphics/shapes/block_record.h"
#include "graphics/shapes/block_shape.h"
#include "graphics/shapes/graphic_shapes.h"
#include "platform/afx/core/cmd_ui.h"
#include "platform/win/dialogs/message_box.h"
#include "platform/win/user/message_queue.h"
#include "resources/editor_ids.h"
#include "resources/view_ids.h"
#include "tests/app/editor_fixture.h"
#include "tests/app/kind_object.h"
#include "tests/views/repaint_recorder.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace wd::test {
namespace {

// The expected texts are loaded from the string table by number, so a test compares against the
// resource itself and not a copy of its wording.
CString Text(UINT nID) {
    CString text;
    text.LoadString(nID);
    return text;
}

// Fields other than height and face are zero, so the tests can tell fonts apart by lfHeight alone.
// The face name is copied without a length check into the fixed array of LOGFONT, so it must fit
// in 32 characters with its terminator.
LOGFONT Font(LONG nHeight, const char* lpszFace) {
    LOGFONT font{};
    font.lfHeight = nHeight;
    std::strcpy(font.lfFaceName, lpszFace);
    return font;
}

// The command is posted, not sent: the call returns at once and the dialog handles OK from its
// message loop after the step has finished. The dialog must be the active window of this thread
// when this runs.
void PostOk() {
    ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDOK, 0);
}

// As with OK, the dialog stays open until the running step returns, so a step may post this and
// still have a live dialog object up to its end.
void PostCancel() {
    ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDCANCEL, 0);
}

// Types into a field of the dialog that shows, then confirms.
std::function<void()> EnterAndConfirm(UINT nField, const char* lpszText) {
    // The lambda keeps the pointer and not the text, so the text must still exist when the step
    // runs later. The callers here pass string literals, which do.
    return [nField, lpszText] {
        ::SetDlgItemTextA(::GetActiveWindow(), static_cast<int>(nField), lpszText);
        // SetDlgItemTextA has filled the field by the time it returns, while OK still waits in the
        // queue, so the dialog reads the new text when it closes.
        PostOk();
    };
}

// A symbol document whose model document and current drawing a test chooses.
class FontTestDoc : public CDesignTypeDocBase {
public:
    // Replaces both pointers at once. A caller that passes local objects should clear them with
    // two nulls before those objects go, as the symbol text test does at its end.
    void Use(CModelDocument* pModel, CModelObject* pDrawing) {
        m_pModelDoc = pModel;
        m_pCurrentDrawing = pDrawing;
    }
};

// Runs the program anew for each test and holds its three palettes. A test usually hands its
// dialog answers to Steps first and then presses a tool: the press returns after the dialog has
// closed, so variables the step filled through references can be checked right after it.
class PaletteBars : public EditorTest {
protected:
    // The message box script is reset before Start, so boxes that appear while the program starts
    // are on record too. A failed ASSERT here skips the test body, but TearDown still runs and
    // must cope with a half-made fixture.
    void SetUp() override {
        EditorTest::SetUp();
        WdResetMessageBoxScript();
        ASSERT_TRUE(Start());
        m_sheet = Palette<CSheetPaletteBar>(4003);
        m_symbol = Palette<CDesignTypePaletteBar>(4006);
        m_drawing = Palette<CAuxPaletteBar>(4012);
        ASSERT_NE(m_sheet, nullptr);
        ASSERT_NE(m_symbol, nullptr);
        ASSERT_NE(m_drawing, nullptr);
    }
    void TearDown() override {
        // The template still points at the sheet as its current document, so it is detached before
        // the sheet is deleted. Both happen before Stop, while the template can still be looked
        // up.
        if (m_pSheetDoc != nullptr) {
            LookupTemplateById(4003)->SetExtraObject(nullptr);
            m_pSheetDoc.reset();
        }
        // Stopping comes before the check, so an unexpected message box shown while the program
        // closes also fails the test. The reset afterwards keeps this test's record out of the
        // next one.
        Stop();
        EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
        WdResetMessageBoxScript();
        EditorTest::TearDown();
    }
    template <class TBar>
    static TBar* Palette(UINT nTemplate) {
        // Gives null both when no template has this number and when its palette is of another
        // class. The ASSERT_NE lines of SetUp turn either case into a failure before a test uses
        // the pointer.
        CPaletteDocTemplate* pTemplate = LookupTemplateById(nTemplate);
        return pTemplate != nullptr ? dynamic_cast<TBar*>(pTemplate->GetPaletteBar()) : nullptr;
    }
    // Pane 1 is where the help of a chosen tool is expected. The cast result is used unchecked, so
    // the program must be running with a CMainFrameBase as its main window.
    CString StatusPane() {
        return dynamic_cast<CMainFrameBase*>(m_app->m_pMainWnd)->GetStatusBar().GetPaneText(1);
    }
    void SetStatusPane(LPCSTR lpszText) {
        dynamic_cast<CMainFrameBase*>(m_app->m_pMainWnd)->GetStatusBar().SetPaneText(1, lpszText);
    }
    // A sheet of the sheet template, the palette's current document.
    CSheetDoc& SheetDoc() {
        // The sheet is made on the first call and reused until TearDown. The first call also makes
        // it the template's current document, so some tests call this for that effect alone. Later
        // calls do not attach it again: after SetExtraObject(nullptr) it stays detached.
        if (m_pSheetDoc == nullptr) {
            m_pSheetDoc = std::make_unique<CSheetDoc>();
            // The unique_ptr owns the sheet. With auto-delete on, an MFC document deletes itself
            // when its last view is removed, which would free it a second time once a test has
            // attached a view.
            m_pSheetDoc->m_bAutoDelete = FALSE;
            m_pSheetDoc->SetDocTemplate(LookupTemplateById(4003));
            LookupTemplateById(4003)->SetExtraObject(m_pSheetDoc.get());
        }
        return *m_pSheetDoc;
    }
    // Finds the first position of a command, or -1 when the table lacks it. Tests that require a
    // result of at least 1 therefore reject both a missing command and the selection button at 0.
    static int IndexOf(const UINT* commands, int nCount, UINT nCommand) {
        for (int i = 0; i < nCount; ++i) {
            if (commands[i] == nCommand)
                return i;
        }
        return -1;
    }
    static int SheetButton(UINT nCommand) {
        return IndexOf(kSheetPaletteCommands, kSheetPaletteButtons, nCommand);
    }

    // These three are borrowed from the templates and are not deleted here. They are valid between
    // SetUp and the Stop call in TearDown.
    CSheetPaletteBar* m_sheet = nullptr;
    CDesignTypePaletteBar* m_symbol = nullptr;
    CAuxPaletteBar* m_drawing = nullptr;
    std::unique_ptr<CSheetDoc> m_pSheetDoc;
};

TEST_F(PaletteBars, EachPaletteHasItsButtonsTwoARowStartsOnTheFirstAndKeepsEntriesForItsExtraTools) {
    struct Case {
        CPaletteBar* pBar;
        int nButtons;
        const UINT* pCommands;
        std::vector<UINT> extra;
    };
    // The extra commands are listed apart from the button table because the palette must accept
    // options for them through SetTool as well.
    for (const Case& c : {Case{m_sheet, kSheetPaletteButtons, kSheetPaletteCommands, {5177, 2141, 6216}},
                          Case{m_symbol, kSymbolPaletteButtons, kSymbolPaletteCommands, {2141}},
                          Case{m_drawing, kDrawingPaletteButtons, kDrawingPaletteCommands, {2141}}}) {
        SCOPED_TRACE(c.nButtons);
        ASSERT_EQ(c.pBar->GetCount(), c.nButtons);
        EXPECT_EQ(c.pBar->GetWrap(), 2);
        EXPECT_EQ(c.pBar->GetCheckedButton(), 0);
        EXPECT_EQ(c.pBar->GetCurrentCommand(), kPalettePointerCommand);
        for (int i = 0; i < c.nButtons; ++i)
            EXPECT_EQ(c.pBar->GetItemID(i), c.pCommands[i]);
        for (UINT nCommand : c.extra) {
            auto* pOption = new CTextToolOptions;
            // A true result shows that the palette has an entry for the command. The new option is
            // handed over here, and ClearToolFor then drops it so that nothing is left for later
            // checks.
            EXPECT_TRUE(c.pBar->SetTool(static_cast<int>(nCommand), pOption)) << nCommand;
            c.pBar->ClearToolFor(static_cast<int>(nCommand));
        }
    }
    // The named commands are all on the sheet palette or reached by its extra entries.
    for (UINT nCommand : {6205u, 6206u, 6207u, 6208u, 6209u, 6210u, 6211u, 6212u, 6213u, 6215u, 6232u, 2137u})
        EXPECT_GE(SheetButton(nCommand), 1) << nCommand;
}

// A palette whose window the system refuses is not made: there is no palette over the main frame,
// and its object is freed.
TEST_F(PaletteBars, APaletteWhoseWindowIsRefusedIsNotMade) {
    // The hook procedure must be a plain function pointer, so the lambda cannot capture anything.
    // A static variable lets it reach the hook handle for CallNextHookEx.
    static HHOOK s_hook = nullptr;
    s_hook = ::SetWindowsHookExA(
        WH_CBT,
        [](int code, WPARAM wParam, LPARAM lParam) -> LRESULT {
            // A nonzero result for HCBT_CREATEWND makes Windows refuse the window. Other hook
            // codes are passed on unchanged.
            return code == HCBT_CREATEWND ? 1 : ::CallNextHookEx(s_hook, code, wParam, lParam);
        },
        nullptr, 0);
    ASSERT_NE(s_hook, nullptr);
    // All three palettes are made while the hook is in place, and it is removed before anything is
    // checked, so a failing expectation cannot leave window creation blocked.
    CWnd* made[] = {CreatePaletteOverMainFrame(new CSheetPaletteBar),
                    CreatePaletteOverMainFrame(new CDesignTypePaletteBar),
                    CreatePaletteOverMainFrame(new CAuxPaletteBar)};
    ::UnhookWindowsHookEx(s_hook);
    for (CWnd* pMade : made) {
        EXPECT_EQ(pMade, nullptr);
        // Deleting null does nothing, so this matters only if a palette was made after all: the
        // test then fails but does not leak the object.
        delete pMade;
    }
}

// A palette made over the main frame starts a third of the frame's width in from its right edge
// and a third of its height down from its top.
TEST_F(PaletteBars, APaletteOverTheMainFrameStartsAThirdInFromItsTopRight) {
    CRect frame;
    m_app->m_pMainWnd->GetWindowRect(&frame);
    // With an empty frame the thirds would all be zero and the position check would prove little.
    ASSERT_GT(frame.Width(), 0);
    std::unique_ptr<CWnd> pMade(CreatePaletteOverMainFrame(new CAuxPaletteBar));
    ASSERT_NE(pMade, nullptr);
    CRect rect;
    pMade->GetWindowRect(&rect);
    // The divisions are whole-number ones. For a frame from (0, 0) to (1000, 700), the palette
    // starts at x = 1000 - 333 = 667 and y = 0 + 233 = 233.
    EXPECT_EQ(rect.TopLeft(), CPoint(frame.right - frame.Width() / 3, frame.top + frame.Height() / 3));
    // The window goes first, while its C++ object still exists; the unique_ptr then frees the
    // object.
    pMade->DestroyWindow();
}

// Each case chooses a tool and then button 0. The pane is filled with a marker text before both,
// so an untouched pane can be told from one that was written again.
TEST_F(PaletteBars, TheChosenButtonsHelpShowsInTheStatusBarButTheFirstButtonLeavesItAlone) {
    struct Case {
        CPaletteBar* pBar;
        int nIndex;
        UINT nText;
    };
    // Tools without a dialog: the marker and the line on the sheet, the line and arc in a drawing.
    for (const Case& c :
         {Case{m_sheet, SheetButton(ID_TOOL_MARKER), 30204}, Case{m_sheet, SheetButton(ID_TOOL_LINE), 30213},
          Case{m_symbol, 5, 30213}, Case{m_drawing, 3, 30213}, Case{m_drawing, 6, 30216}}) {
        SetStatusPane("before");
        c.pBar->SelectButton(c.nIndex, nullptr);
        EXPECT_EQ(StatusPane(), Text(c.nText)) << c.nIndex;
        EXPECT_EQ(c.pBar->GetCheckedButton(), c.nIndex);
        SetStatusPane("before");
        // Button 0 must leave the marker standing. If it wrote its own help or cleared the pane,
        // the text would no longer be "before".
        c.pBar->SelectButton(0, nullptr);
        EXPECT_EQ(StatusPane(), CString("before")) << "button 0 chosen directly";
    }
}

TEST_F(PaletteBars, AConfirmedPlacementToolReturnsToSelectingAfterwardsButTheBlockToolStays) {
    struct Case {
        UINT nCommand;
        std::function<void()> answer;
        BOOL bReturn;
    };
    // An empty answer means that the tool opens no dialog, so no step is queued for it. bReturn is
    // the expected return flag: FALSE for the block tool, which stays chosen, and TRUE for the
    // others.
    const std::vector<Case> cases{
        {ID_TOOL_BLOCK, EnterAndConfirm(kBlockNameEdit, "B1"), FALSE},
        {ID_TOOL_NOTE_SYMBOL, EnterAndConfirm(CSingleTextDlg::kTextField, "LOGO"), TRUE},
        {ID_TOOL_TEXT, EnterAndConfirm(CFontStyleDlg::kTextControl, "Title"), TRUE},
        {ID_TOOL_LABEL, EnterAndConfirm(CFontStyleDlg::kTextControl, "NET1"), TRUE},
        {ID_TOOL_CONNECTOR, nullptr, TRUE},
        {ID_TOOL_MARKER, nullptr, TRUE},
        {ID_TOOL_PIN_MARK, nullptr, TRUE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nCommand);
        // Going back to the first button gives every case the same start, so the current command
        // checked below must come from this press and not from the case before.
        m_sheet->SelectButton(0, nullptr);
        if (c.answer)
            Steps({c.answer});
        m_sheet->PressCommand(static_cast<int>(c.nCommand), nullptr);
        EXPECT_EQ(m_sheet->GetCurrentCommand(), static_cast<int>(c.nCommand));
        EXPECT_EQ(m_sheet->GetReturnFlag(), c.bReturn);
    }
    // The options are looked up after the whole loop, which shows that the block's and the note
    // symbol's entries survive the choice of other tools. The connector asked nothing and so has
    // no option.
    auto* pBlock = dynamic_cast<CNamedRecord*>(m_sheet->FindTool(ID_TOOL_BLOCK));
    ASSERT_NE(pBlock, nullptr);
    EXPECT_EQ(pBlock->m_name, CString("B1"));
    EXPECT_EQ(pBlock->m_nKindValue, 2) << "a new block record";
    auto* pName = dynamic_cast<CTextToolOptions*>(m_sheet->FindTool(ID_TOOL_NOTE_SYMBOL));
    ASSERT_NE(pName, nullptr);
    EXPECT_EQ(pName->m_strText, CString("LOGO"));
    EXPECT_EQ(m_sheet->FindTool(ID_TOOL_CONNECTOR), nullptr);
}

TEST_F(PaletteBars, ACancelledPlacementDialogLeavesThePaletteOnItsFirstButtonWithoutThatOption) {
    for (UINT nCommand : {ID_TOOL_BLOCK, ID_TOOL_NOTE_SYMBOL}) {
        SCOPED_TRACE(nCommand);
        // An old option is put in place first, so finding none afterwards shows that the cancel
        // removed it and not merely that none was made.
        m_sheet->SetTool(static_cast<int>(nCommand), new CTextToolOptions("old"));
        SetStatusPane("before");
        Steps({PostCancel});
        m_sheet->PressCommand(static_cast<int>(nCommand), nullptr);
        // The fall-back to the selection command keeps the chosen tool's help.
        EXPECT_EQ(StatusPane(), nCommand == ID_TOOL_BLOCK ? Text(30207) : CString("before"));
        EXPECT_EQ(m_sheet->GetCheckedButton(), 0);
        EXPECT_EQ(m_sheet->GetCurrentCommand(), kPalettePointerCommand);
        EXPECT_EQ(m_sheet->FindTool(static_cast<int>(nCommand)), nullptr);
    }
    // The text tool's cancel keeps what it chose before.
    auto* pText = new CFontToolOptions;
    pText->m_strText = "kept";
    // The palette holds the option from here on. The raw pointer is kept to check later that the
    // very same object is still there, not an equal new one.
    m_sheet->SetTool(ID_TOOL_TEXT, pText);
    Steps({PostCancel});
    m_sheet->SelectButton(SheetButton(ID_TOOL_TEXT), nullptr);
    EXPECT_EQ(m_sheet->GetCheckedButton(), 0);
    EXPECT_EQ(m_sheet->FindTool(ID_TOOL_TEXT), pText);
}

TEST_F(PaletteBars, ThePlacementToolsOpenTheirPickerAndACancelledOneLeavesNoOption) {
    struct Case {
        UINT nCommand;
        bool bSymbolPicker;
        int nKinds; // of the drawing picker
    };
    // Called for its effect: the sheet becomes the template's current document, with no block
    // highlighted, which is the state the pin case needs to get the drawing picker.
    SheetDoc();
    for (const Case c :
         {Case{ID_TOOL_SYMBOL, false, 16}, Case{ID_TOOL_SYMBOL_5, false, 8}, Case{ID_TOOL_SYMBOL_6, false, 4},
          Case{ID_TOOL_NET_SYMBOL, false, 1}, Case{ID_TOOL_PIN, false, 2}, Case{ID_TOOL_INSTANCE, true, 0}}) {
        SCOPED_TRACE(c.nCommand);
        // An option of another class goes.
        m_sheet->SetTool(static_cast<int>(c.nCommand), new CTextToolOptions("other"));
        bool bSymbolPicker = false;
        // The starting values fail the test if the step does not run or meets another dialog: -1
        // matches no expected kind, and the symbol picker case needs its flag turned to true.
        int nKinds = -1;
        bool bOtherGone = false;
        Steps({[&] {
            // This has to be read while the dialog is open. After the cancel the entry is empty in
            // any case, so a later look could not tell when the old option was dropped.
            bOtherGone = m_sheet->FindTool(static_cast<int>(c.nCommand)) == nullptr;
            // FromHandlePermanent gives the C++ object already attached to the window, so
            // dynamic_cast can tell the dialog classes apart. FromHandle could make a temporary
            // plain CWnd, on which the casts would fail.
            CWnd* pDialog = CWnd::FromHandlePermanent(::GetActiveWindow());
            bSymbolPicker = dynamic_cast<CSymbolPickerDlg*>(pDialog) != nullptr;
            if (auto* pPicker = dynamic_cast<CDrawingPickerDlg*>(pDialog))
                nKinds = pPicker->m_nKindSelector;
            PostCancel();
        }});
        m_sheet->PressCommand(static_cast<int>(c.nCommand), nullptr);
        EXPECT_EQ(bSymbolPicker, c.bSymbolPicker);
        if (!c.bSymbolPicker) {
            EXPECT_EQ(nKinds, c.nKinds) << "a sheet without a highlighted block places a symbol";
            EXPECT_TRUE(bOtherGone) << "before the drawing picker opens";
        }
        EXPECT_EQ(m_sheet->FindTool(static_cast<int>(c.nCommand)), nullptr);
        EXPECT_EQ(m_sheet->GetCurrentCommand(), kPalettePointerCommand);
    }
}

// With a block highlighted the pin command asks for the block's pin instead of placing a symbol.
TEST_F(PaletteBars, ThePinCommandOnAHighlightedBlockAsksForTheBlocksPin) {
    // The block lives on the stack while the sheet lives until TearDown, so the highlight must be
    // taken off again before the test returns.
    CPlacedShape block;
    SheetDoc().SetHighlight(&block);
    // An option of another class goes before the dialog opens.
    m_sheet->SetTool(static_cast<int>(ID_TOOL_PIN), new CTextToolOptions("other"));
    bool bBlockPinDialog = false;
    bool bOtherGone = false;
    Steps({[&] {
        bBlockPinDialog =
            dynamic_cast<CTextDlg4129*>(CWnd::FromHandlePermanent(::GetActiveWindow())) != nullptr;
        // Read inside the step for the same reason as in the picker test: the cancel that follows
        // empties the entry anyway.
        bOtherGone = m_sheet->FindTool(static_cast<int>(ID_TOOL_PIN)) == nullptr;
        PostCancel();
    }});
    m_sheet->PressCommand(static_cast<int>(ID_TOOL_PIN), nullptr);
    SheetDoc().SetHighlight(nullptr);
    EXPECT_TRUE(bBlockPinDialog);
    EXPECT_TRUE(bOtherGone);
    EXPECT_EQ(m_sheet->FindTool(static_cast<int>(ID_TOOL_PIN)), nullptr);
}

// A block selected alone is highlighted and asked for its pin as well, and the views repaint
// where its selection handles were; a placed shape of another kind selected alone is not, and the
// command places a pin symbol.
TEST_F(PaletteBars, ThePinCommandOnABlockSelectedAloneAsksForItsPinButNotOnAnotherShape) {
    class COtherPlacedShape : public CPlacedShape {
    public:
        // The class still derives from CPlacedShape and differs only in its type number. The test
        // thus requires the command to go by GetType: a dynamic_cast to CPlacedShape would accept
        // this shape too.
        int GetType() const override { return CPlacedShape().GetType() + 1; }
    };
    CPlacedShape block;
    COtherPlacedShape other;
    struct Case {
        CPlacedShape* pShape;
        bool bBlockPin;
    };
    RepaintRecorder repaints;
    SheetDoc().AddView(&repaints);
    for (const Case c : {Case{&block, true}, Case{&other, false}}) {
        SCOPED_TRACE(c.bBlockPin);
        // Clears the selection so that the shape of this case is selected alone, which is the
        // condition under test.
        SheetDoc().DeselectAll(FALSE, FALSE, FALSE);
        c.pShape->m_rect = CRect(100, 100, 200, 160);
        SheetDoc().Select(c.pShape, 2, FALSE, FALSE, FALSE);
        CRect selected;
        // The area is taken while the shape is selected, because the command may drop the
        // selection and with it the handles that widen the area.
        c.pShape->GetInvalidRect(&selected);
        // Selecting may itself have caused repaints. Forgetting them here means that what Covers
        // finds later was caused by the pin command.
        repaints.m_rects.clear();
        bool bBlockPinDialog = false;
        bool bPicker = false;
        Steps({[&] {
            CWnd* pDialog = CWnd::FromHandlePermanent(::GetActiveWindow());
            bBlockPinDialog = dynamic_cast<CTextDlg4129*>(pDialog) != nullptr;
            bPicker = dynamic_cast<CDrawingPickerDlg*>(pDialog) != nullptr;
            PostCancel();
        }});
        m_sheet->PressCommand(static_cast<int>(ID_TOOL_PIN), nullptr);
        // Both results are saved before the cleanup below, which changes the highlight and the
        // selection and could add repaints of its own. The cleanup also makes the sheet let go of
        // the stack shapes.
        const bool bHighlighted = SheetDoc().HasHighlight();
        const bool bRepainted = repaints.Covers(selected);
        SheetDoc().SetHighlight(nullptr);
        SheetDoc().DeselectAll(FALSE, FALSE, FALSE);
        EXPECT_EQ(bBlockPinDialog, c.bBlockPin);
        EXPECT_EQ(bPicker, !c.bBlockPin);
        EXPECT_EQ(bHighlighted, c.bBlockPin);
        EXPECT_EQ(bRepainted, c.bBlockPin);
    }
}

// The pin command on a block selected alone tells of the selection it drops: the properties
// window open on the block closes.
TEST_F(PaletteBars, ThePinCommandOnABlockSelectedAloneClosesItsPropertiesWindow) {
    GraphicsSheetDoc doc;
    CSheetDoc* pSheet = doc.Open();
    ASSERT_NE(pSheet, nullptr);
    CDrawObj* pBlock = nullptr;
    // Walks all objects without stopping at a match, so with several blocks on the sheet the last
    // one is used.
    CDrawObjIterator objects(pSheet);
    while (CDrawObj* pObj = objects.Next()) {
        if (pObj->GetType() == kTypeBlockShape)
            pBlock = pObj;
    }
    ASSERT_NE(pBlock, nullptr);
    pSheet->Select(pBlock, kHitFigure, FALSE, FALSE, TRUE);
    CItemEditDialog* pEditor = pSheet->GetPropertiesWindow().Open();
    ASSERT_NE(pEditor, nullptr);
    // The handle is copied because the editor object may be gone once its window closes, while
    // IsWindow can still be asked about the bare handle.
    const HWND hEditor = pEditor->m_hWnd;
    Steps({PostCancel});
    // Here the document is passed with the press, since the opened sheet is not the fixture's own
    // and has not been made the template's current document by this test.
    m_sheet->PressCommand(static_cast<int>(ID_TOOL_PIN), pSheet);
    const bool bHighlighted = pSheet->HasHighlight();
    pSheet->SetHighlight(nullptr);
    EXPECT_TRUE(bHighlighted);
    EXPECT_EQ(pSheet->GetSelectionCount(), 0);
    EXPECT_FALSE(::IsWindow(hEditor));
}

// The palettes over the main frame choose a tool with a press; a press dragged far off its button
// drags nothing out.
TEST_F(PaletteBars, APaletteOverTheMainFrameDragsNoButtonOut) {
    // Button 1 is pressed, moved and released with sent messages, which are handled before each
    // call returns, so the state can be checked between the steps.
    for (CPaletteBar* pBar : {static_cast<CPaletteBar*>(m_sheet), static_cast<CPaletteBar*>(m_symbol),
                              static_cast<CPaletteBar*>(m_drawing)}) {
        CRect rect;
        pBar->GetItemRect(1, &rect);
        const CPoint down = rect.CenterPoint();
        pBar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(down.x, down.y));
        // Without a registered press the move below would start no drag in any case, and the next
        // check would pass without proving anything.
        ASSERT_EQ(pBar->GetPressedButton(), 1);
        pBar->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(down.x + 60, down.y + 40));
        EXPECT_FALSE(pBar->IsDragging());
        // The release is 60 pixels right and 40 down from the middle of the button, so the press
        // counts as given up and button 0 stays checked.
        pBar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(down.x + 60, down.y + 40));
        EXPECT_EQ(pBar->GetCheckedButton(), 0) << "released away from the button";
    }
}

TEST_F(PaletteBars, AnEmptyObjectNameIsRefusedWithAMessageAndLeavesNoOption) {
    // The answer is scripted before the press, so the expected message box is closed with OK and
    // does not count as unexpected in TearDown.
    WdScriptMessageBoxAnswers({IDOK});
    Steps({EnterAndConfirm(CSingleTextDlg::kTextField, "")});
    m_sheet->PressCommand(ID_TOOL_NOTE_SYMBOL, nullptr);
    // A fatal check, because the next line reads the first entry of the list.
    ASSERT_EQ(WdShownMessageBoxes().size(), 1u);
    EXPECT_EQ(WdShownMessageBoxes()[0].text, std::string(Text(IDS_PLACED_NAME_EMPTY)));
    EXPECT_EQ(m_sheet->FindTool(ID_TOOL_NOTE_SYMBOL), nullptr);
    EXPECT_EQ(m_sheet->GetCurrentCommand(), kPalettePointerCommand);
}

// The sheet's text tool starts from the text and font chosen before; the drawing's from the text
// alone, its font being the dialog's own.
TEST_F(PaletteBars, ChoosingTheTextToolAgainStartsFromTheTextChosenBeforeAndOnASheetItsFont) {
    // Both palettes get the same option with a height of -19. The sheet's dialog shows -19; the
    // drawing's dialog ignores it and shows 0, and OK then writes that 0 over the -19 in the
    // option.
    struct Case {
        CPaletteBar* pBar;
        int nButton;
        LONG nShownHeight;
    };
    for (const Case c :
         {Case{m_sheet, SheetButton(ID_TOOL_TEXT), -19},
          Case{m_drawing, IndexOf(kDrawingPaletteCommands, kDrawingPaletteButtons, ID_TOOL_TEXT), 0}}) {
        SCOPED_TRACE(c.nShownHeight);
        auto* pOption = new CFontToolOptions;
        pOption->m_strText = "Rev A";
        pOption->m_logFont = Font(-19, "DejaVu Serif");
        c.pBar->SetTool(ID_TOOL_TEXT, pOption);
        CString shown;
        // 1 is neither expected height, so a step that does not run, or meets another dialog
        // class, fails the comparison.
        LONG nHeight = 1;
        Steps({[&] {
            shown = [] {
                char text[64] = "";
                ::GetDlgItemTextA(::GetActiveWindow(), CFontStyleDlg::kTextControl, text, sizeof text);
                return CString(text);
            }();
            auto* pDialog = dynamic_cast<CFontStyleDlg*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
            nHeight = pDialog != nullptr ? pDialog->m_logFont.lfHeight : 1;
            ::SetDlgItemTextA(::GetActiveWindow(), CFontStyleDlg::kTextControl, "Rev B");
            PostOk();
        }});
        c.pBar->SelectButton(c.nButton, nullptr);
        EXPECT_EQ(shown, CString("Rev A"));
        EXPECT_EQ(nHeight, c.nShownHeight);
        // Comparing pointers shows that the palette refilled the existing option. This also keeps
        // pOption usable for the checks that follow.
        EXPECT_EQ(c.pBar->FindTool(ID_TOOL_TEXT), pOption) << "the same option, refilled";
        EXPECT_EQ(pOption->m_strText, CString("Rev B"));
        EXPECT_EQ(pOption->m_logFont.lfHeight, c.nShownHeight);
        EXPECT_EQ(pOption->m_pModelDoc, nullptr) << "no document: a font of its own";
        EXPECT_EQ(pOption->m_nFontKind, 0);
        c.pBar->ClearToolFor(ID_TOOL_TEXT);
    }
}

// On a sheet, the text tool's dialog starts from the document's text font when the earlier choice
// took the document's font, and from the earlier choice's own font when it had one; OK keeps where
// the font came from.
TEST_F(PaletteBars, TheSheetTextToolOffersTheDocumentsFontOnlyWhenTheEarlierChoiceTookIt) {
    // The own font has height -19 and the document's text font -13, so the height shown by the
    // dialog tells which of the two was offered.
    GraphicsSheetDoc doc;
    CSheetDoc* pSheet = doc.Open();
    ASSERT_NE(pSheet, nullptr);
    CModelDocument* pModel = pSheet->GetModelDocument();
    ASSERT_NE(pModel, nullptr);
    const LOGFONT ownFont = Font(-19, "DejaVu Serif");
    CStatus status;
    pModel->SetFontSlot(status, 13, Font(-13, "DejaVu Sans"));
    struct Case {
        CModelDocument* pEarlier;
        LONG nShown;
    };
    // In both cases the option carries the -19 font. With no model document that font is shown;
    // with the document set, -13 from slot 13 is shown in its place, so the stored font does not
    // count then.
    for (const Case c : {Case{nullptr, -19}, Case{pModel, -13}}) {
        SCOPED_TRACE(c.nShown);
        auto* pOption = new CFontToolOptions;
        pOption->m_strText = "Rev A";
        pOption->m_logFont = ownFont;
        pOption->m_pModelDoc = c.pEarlier;
        m_sheet->SetTool(ID_TOOL_TEXT, pOption);
        LONG nShown = 0;
        Steps({[&] {
            auto* pDialog = dynamic_cast<CFontStyleDlg*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
            nShown = pDialog != nullptr ? pDialog->m_logFont.lfHeight : 0;
            PostOk();
        }});
        m_sheet->SelectButton(SheetButton(ID_TOOL_TEXT), pSheet);
        EXPECT_EQ(nShown, c.nShown);
        ASSERT_EQ(m_sheet->FindTool(ID_TOOL_TEXT), pOption);
        EXPECT_EQ(pOption->m_pModelDoc, c.pEarlier);
    }
    // The option still refers to the model of a document that is local to this test, so it is
    // dropped before that document goes.
    m_sheet->ClearToolFor(ID_TOOL_TEXT);
}

// The slot depends on the current drawing. Kind 64 takes slot 14 and shows -21, while kind 33 or
// no drawing takes slot 13 and shows -13.
TEST_F(PaletteBars, TheSymbolTextToolOffersTheDocumentsTextFontAndRemembersWhereItCameFrom) {
    CModelDocument model(nullptr, "");
    CStatus status;
    model.SetFontSlot(status, 13, Font(-13, "DejaVu Sans"));
    model.SetFontSlot(status, 14, Font(-21, "DejaVu Serif"));
    FontTestDoc doc;
    doc.m_bAutoDelete = FALSE;
    KindObject frameDrawing(64), symbolDrawing(33);
    struct Case {
        CModelObject* pDrawing;
        LONG nHeight;
        int nSlot;
    };
    for (const Case c :
         {Case{&symbolDrawing, -13, 13}, Case{&frameDrawing, -21, 14}, Case{nullptr, -13, 13}}) {
        doc.Use(&model, c.pDrawing);
        // Clearing the earlier choice makes each case start from the document's font and not from
        // what the case before left behind.
        m_symbol->ClearToolFor(ID_TOOL_TEXT);
        LONG nShown = 0;
        Steps({[&] {
            auto* pDialog = dynamic_cast<CFontStyleDlg*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
            nShown = pDialog != nullptr ? pDialog->m_logFont.lfHeight : 0;
            // EnterAndConfirm only builds a function; the second pair of parentheses runs it at
            // once, inside this step.
            EnterAndConfirm(CFontStyleDlg::kTextControl, "Value")();
        }});
        m_symbol->SelectButton(IndexOf(kSymbolPaletteCommands, kSymbolPaletteButtons, ID_TOOL_TEXT), &doc);
        auto* pOption = dynamic_cast<CFontToolOptions*>(m_symbol->FindTool(ID_TOOL_TEXT));
        ASSERT_NE(pOption, nullptr);
        EXPECT_EQ(nShown, c.nHeight) << c.nSlot;
        // The option records the model document and slot number besides the text, so the font's
        // origin can be checked and not only its look.
        EXPECT_EQ(pOption->m_pModelDoc, &model);
        EXPECT_EQ(pOption->m_nFontKind, c.nSlot);
        EXPECT_EQ(pOption->m_strText, CString("Value"));
    }
    // Without a document the font is the dialog's own.
    m_symbol->ClearToolFor(ID_TOOL_TEXT);
    Steps({EnterAndConfirm(CFontStyleDlg::kTextControl, "Free")});
    m_symbol->SelectButton(IndexOf(kSymbolPaletteCommands, kSymbolPaletteButtons, ID_TOOL_TEXT), nullptr);
    auto* pOption = dynamic_cast<CFontToolOptions*>(m_symbol->FindTool(ID_TOOL_TEXT));
    ASSERT_NE(pOption, nullptr);
    EXPECT_EQ(pOption->m_pModelDoc, nullptr);
    EXPECT_EQ(pOption->m_nFontKind, 0);
    // The two drawings are declared after the document and so are destroyed before it. Clearing
    // the pointers keeps the document from referring to them in its destructor.
    doc.Use(nullptr, nullptr);
}

TEST_F(PaletteBars, ThePinToolsKeepTheirConfirmedRecordAndStartFromItNextTime) {
    const int nPin = IndexOf(kSymbolPaletteCommands, kSymbolPaletteButtons, ID_TOOL_SYMBOL_PIN);
    const int nRow = IndexOf(kSymbolPaletteCommands, kSymbolPaletteButtons, ID_TOOL_PIN_ROW);
    // The press goes through SelectButton with a position in the symbol palette's table, which is
    // why both indexes are looked up first.
    Steps({[] {
        ::SetDlgItemTextA(::GetActiveWindow(), WD_ATTR_NAME_FIELD, "CLK");
        ::SetDlgItemTextA(::GetActiveWindow(), WD_ATTR_NUMBER_FIELD, "7");
        PostOk();
    }});
    m_symbol->SelectButton(nPin, nullptr);
    auto* pPin = dynamic_cast<CAttrRecord*>(m_symbol->FindTool(ID_TOOL_SYMBOL_PIN));
    ASSERT_NE(pPin, nullptr);
    EXPECT_EQ(pPin->GetNameText(), CString("CLK"));
    EXPECT_TRUE(m_symbol->GetReturnFlag());

    Steps({[] {
        // Four pins named from "D0" are entered. The checks below read the name and the count back
        // from the record that the palette kept.
        HWND hDialog = ::GetActiveWindow();
        ::SetDlgItemTextA(hDialog, CObjectDlg4056::kNameField, "D0");
        ::SetDlgItemTextA(hDialog, CObjectDlg4056::kCountField, "4");
        ::SetDlgItemTextA(hDialog, CObjectDlg4056::kStepField, "1");
        ::SetDlgItemTextA(hDialog, CObjectDlg4056::kPitchField, "2");
        PostOk();
    }});
    m_symbol->SelectButton(nRow, nullptr);
    auto* pRow = dynamic_cast<CPinRowRecord*>(m_symbol->FindTool(ID_TOOL_PIN_ROW));
    ASSERT_NE(pRow, nullptr);
    EXPECT_EQ(pRow->m_nCount, 4);
    EXPECT_EQ(pRow->GetNameText(), CString("D0"));

    // The next choice shows the kept values; Cancel then drops them.
    CString shown;
    Steps({[&] {
        char text[32] = "";
        ::GetDlgItemTextA(::GetActiveWindow(), CObjectDlg4056::kCountField, text, sizeof text);
        // The text is copied into the CString outside, since the buffer ends with the step.
        shown = text;
        PostCancel();
    }});
    m_symbol->SelectButton(nRow, nullptr);
    EXPECT_EQ(shown, CString("4"));
    // Unlike the text tool, which keeps its earlier option on Cancel, the pin row tool gives its
    // record up.
    EXPECT_EQ(m_symbol->FindTool(ID_TOOL_PIN_ROW), nullptr);
    EXPECT_EQ(m_symbol->GetCheckedButton(), 0);
    EXPECT_NE(m_symbol->FindTool(ID_TOOL_SYMBOL_PIN), nullptr) << "the other tool keeps its record";
}

TEST_F(PaletteBars, TheSecondLayerSwitchesTheDesignToolsOffAndFallsBackFromOneOfThem) {
    struct Case {
        int nChecked;
        int nAfter;
    };
    CSheetDoc& doc = SheetDoc();
    // The cases sit on the edges of the switched-off range 1 to 11. Checked buttons 1, 5 and 11
    // fall back to 0, while 12 and 0 lie outside it and stay.
    for (const Case c : {Case{5, 0}, Case{0, 0}, Case{12, 12}, Case{11, 0}, Case{1, 0}}) {
        SCOPED_TRACE(c.nChecked);
        // Going to the main layer first turns the tools on again after the case before, so the
        // button is checked while it is still usable.
        doc.OnLayerMain();
        m_sheet->SetCheckedButton(c.nChecked);
        doc.OnLayerSecond();
        EXPECT_EQ(m_sheet->GetCheckedButton(), c.nAfter);
        for (int i = 0; i < kSheetPaletteButtons; ++i)
            EXPECT_EQ((m_sheet->GetButtonStyle(i) & TBBS_DISABLED) != 0, i >= 1 && i <= 11) << i;
    }
    doc.OnLayerMain();
    for (int i = 0; i < kSheetPaletteButtons; ++i)
        EXPECT_EQ(m_sheet->GetButtonStyle(i) & TBBS_DISABLED, 0u) << i;
    // A sheet on its second layer that becomes current switches them off again.
    doc.OnLayerSecond();
    // The tools are on again from here, so the disabled button at the end must come from the two
    // calls below and not from OnLayerSecond above.
    doc.OnLayerMain();
    doc.SetActiveLayer(kLayerSecond);
    LookupTemplateById(4003)->SetExtraObject(&doc);
    EXPECT_NE(m_sheet->GetButtonStyle(1) & TBBS_DISABLED, 0u);
}

TEST_F(PaletteBars, TheStampToolPlacesACopyOfTheChosenLibraryGraphicAndStartsFromItNextTime) {
    // The fourth name is taken, not the first, so a list that merely opens on its first entry does
    // not pass for one that remembers the choice. at throws if the library has fewer than four.
    const CString name = GetGraphicLibrary().GetNames().at(3);
    CString preselected;
    // pick is captured by value because the step runs after this call has returned. preselected is
    // shared by reference with the test.
    auto choose = [&](const CString& pick) {
        return [&preselected, pick] {
            HWND hList = ::GetDlgItem(::GetActiveWindow(), kLibraryNameList);
            const int nSel = static_cast<int>(::SendMessageA(hList, LB_GETCURSEL, 0, 0));
            // LB_GETTEXT takes no buffer size, so the library names must fit in 64 characters with
            // the terminator. If nothing is selected, the message fails and the text stays empty.
            char text[64] = "";
            ::SendMessageA(hList, LB_GETTEXT, nSel, reinterpret_cast<LPARAM>(text));
            // Stored before the selection changes, so it holds what the dialog itself offered.
            // LB_SELECTSTRING then searches from the top and picks the first entry that begins
            // with the wanted name.
            preselected = text;
            ::SendMessageA(hList, LB_SELECTSTRING, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>(pick.GetString()));
            PostOk();
        };
    };
    Steps({choose(name)});
    m_drawing->SelectButton(1, nullptr);
    auto* pOption = dynamic_cast<CObjectToolOptions*>(m_drawing->FindTool(ID_TOOL_STAMP));
    ASSERT_NE(pOption, nullptr);
    auto* pShape = dynamic_cast<CGroupShape*>(pOption->m_pObject.get());
    ASSERT_NE(pShape, nullptr);
    EXPECT_EQ(pShape->m_name, name);
    EXPECT_NE(pOption->m_pObject.get(), static_cast<const CDrawObj*>(GetGraphicLibrary().Find(name)))
        << "a copy, not the library's own";
    EXPECT_TRUE(m_drawing->GetReturnFlag());
    // The next choice starts on it; Cancel clears the option and falls back.
    m_drawing->SelectButton(0, nullptr);
    Steps({[&] {
        // Reads the entry on which the dialog opened, which should be the graphic confirmed
        // before, and then cancels without picking anything.
        preselected = [] {
            HWND hList = ::GetDlgItem(::GetActiveWindow(), kLibraryNameList);
            char text[64] = "";
            ::SendMessageA(hList, LB_GETTEXT, ::SendMessageA(hList, LB_GETCURSEL, 0, 0),
                           reinterpret_cast<LPARAM>(text));
            return CString(text);
        }();
        PostCancel();
    }});
    m_drawing->SelectButton(1, nullptr);
    EXPECT_EQ(preselected, name);
    EXPECT_EQ(m_drawing->FindTool(ID_TOOL_STAMP), nullptr);
    EXPECT_EQ(m_drawing->GetCheckedButton(), 0);
}

TEST_F(PaletteBars, TheCloseBoxHidesThePaletteThroughTheCurrentDocumentsTemplateAndRecordsIt) {
    // The document's View > Palette: always there, checked while the palette shows.
    struct PaletteCommand : CCmdUI {
        BOOL bEnabled = FALSE;
        // -1 means that SetCheck was not called, which differs from both the unchecked 0 and the
        // checked 1. The overrides store the state in place of changing a menu item.
        int nCheck = -1;
        void Enable(BOOL bOn) override { bEnabled = bOn; }
        void SetCheck(int nOn) override { nCheck = nOn; }
    };
    // Asks the document for the command's state by the update message the framework uses for
    // menus, with a fresh recorder each time so that no earlier answer remains.
    const auto commandState = [&] {
        PaletteCommand command;
        command.m_nID = ID_VIEW_PALETTE;
        SheetDoc().OnCmdMsg(ID_VIEW_PALETTE, CN_UPDATE_COMMAND_UI, &command, nullptr);
        return std::pair{command.bEnabled, command.nCheck};
    };
    CPaletteDocTemplate* pTemplate = LookupTemplateById(4003);
    pTemplate->ShowPaletteBar(TRUE, &SheetDoc());
    ASSERT_TRUE(m_sheet->IsWindowVisible());
    EXPECT_EQ(commandState(), (std::pair{TRUE, 1}));
    m_sheet->SendMessage(WM_CLOSE);
    EXPECT_FALSE(m_sheet->IsWindowVisible());
    EXPECT_FALSE(pTemplate->IsPaletteEnabled()) << "the hidden palette is remembered";
    EXPECT_EQ(commandState(), (std::pair{TRUE, 0}));
    // Without a current document only the window hides.
    pTemplate->ShowPaletteBar(TRUE, nullptr);
    // With the sheet detached, closing finds no current document through which to record the
    // change, so the setting stays TRUE although the window hides.
    pTemplate->SetExtraObject(nullptr);
    // The window is shown directly, without the template, so that it is visible before the close
    // and its hiding can be seen.
    m_sheet->ShowWindow(SW_SHOWNA);
    m_sheet->SendMessage(WM_CLOSE);
    EXPECT_FALSE(m_sheet->IsWindowVisible());
    EXPECT_TRUE(pTemplate->IsPaletteEnabled());
}

// View > Palette hides a shown palette and records it, and shows a hidden one again.
TEST_F(PaletteBars, TheViewPaletteCommandHidesThePaletteAndRecordsItThenShowsItAgain) {
    CPaletteDocTemplate* pTemplate = LookupTemplateById(4003);
    pTemplate->ShowPaletteBar(TRUE, &SheetDoc());
    ASSERT_TRUE(m_sheet->IsWindowVisible());
    // The same command is sent twice. The first hides the palette and clears the remembered
    // setting, the second turns both back, so the window and the setting are checked together
    // after each.
    SheetDoc().OnCmdMsg(ID_VIEW_PALETTE, CN_COMMAND, nullptr, nullptr);
    EXPECT_FALSE(m_sheet->IsWindowVisible());
    EXPECT_FALSE(pTemplate->IsPaletteEnabled());
    SheetDoc().OnCmdMsg(ID_VIEW_PALETTE, CN_COMMAND, nullptr, nullptr);
    EXPECT_TRUE(m_sheet->IsWindowVisible());
    EXPECT_TRUE(pTemplate->IsPaletteEnabled());
}

} // namespace
} // namespace wd::test
