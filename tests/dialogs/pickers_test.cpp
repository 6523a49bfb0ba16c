// The placement pickers over two library files: the drawing picker's kinds, entry texts, patterns,
// names found in two documents and its result text; the symbol picker's name resolution, the view
// buttons of a part and a name found in two files; both drop a library path that does not open.
// Both offer what the parts library of the build holds.
#include "dbcore/document/model_document.h"
#include "dbcore/drawings/drawing.h"
#include "dbcore/model_engine.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "dialogs/drawing_picker_dialog.h"
#include "dialogs/library_doc_lists.h"
#include "dialogs/list_ref_dialog.h"
#include "dialogs/symbol_picker_dialog.h"
#include "graphics/shapes/box_group_shape.h"
#include "graphics/shapes/graphic_shapes.h"
#include "platform/win/dialogs/message_box.h"
#include "platform/win/kernel/file.h"
#include "tests/app/editor_fixture.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace wd::test {
namespace {

// String ids whose loaded words end the names of the two view drawings: a part's main view is
// "UA." followed by the word of kMain. The tests load the words instead of spelling them, so the
// names follow the program's string table. Zero is kept free, as AddPart reads it as "neither
// view".
constexpr UINT kMain = 6275, kAlternate = 4732;

// Looked up at each call, so a step talks to whichever window is active at that moment: the picker
// at first, the open-file dialog while a browse or add is running, and the picker again
// afterwards. A handle taken in one step would not follow that change.
HWND Dialog() {
    return ::GetActiveWindow();
}

// Replaces the whole text of an edit field. The scroll test of the list chooser reads the list
// right after this call, so it counts on the dialog having reacted to the changed text by the time
// the call returns.
void SetItemText(UINT nID, const char* text) {
    ::SetDlgItemTextA(Dialog(), static_cast<int>(nID), text);
}

// Copies the rows in the order the list box shows them, whether selected or not. Tests of a sorted
// order compare the result as it is, the others sort it first.
std::vector<std::string> ListTexts(UINT nID) {
    HWND hList = ::GetDlgItem(Dialog(), static_cast<int>(nID));
    std::vector<std::string> texts;
    // An empty list counts 0 and LB_ERR is -1; the signed count lets both skip the loop and give
    // an empty result.
    const int nCount = static_cast<int>(::SendMessageA(hList, LB_GETCOUNT, 0, 0));
    for (int i = 0; i < nCount; ++i) {
        // LB_GETTEXT takes no buffer size, so a row has to fit in 255 characters and the closing
        // zero.
        char text[256] = "";
        ::SendMessageA(hList, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        texts.emplace_back(text);
    }
    return texts;
}

// Whether the shape, or a shape inside it, is a fill area.
bool HoldsAFill(const CDrawObj* pShape) {
    // A null shape gives false here and below, because dynamic_cast of a null pointer is null.
    // That lets the preview's object be passed without a test.
    if (dynamic_cast<const CFillAreaShape*>(pShape) != nullptr)
        return true;
    // Depth first: a group answers for its children and their children, and the search ends at the
    // first fill. A shape that is neither a fill nor a group skips the loop through the null test
    // in its condition.
    const auto* pGroup = dynamic_cast<const CDrawGroup*>(pShape);
    for (int i = 0; pGroup != nullptr && i < pGroup->GetChildCount(); ++i)
        if (HoldsAFill(pGroup->GetChild(i)))
            return true;
    return false;
}

// Selects the list entry of that text and tells the dialog, as a click would.
void SelectEntry(UINT nID, const char* text) {
    // LB_SETCURSEL by itself raises no notification, so LBN_SELCHANGE is sent by hand. Both are
    // sent, not posted: the dialog has handled the choice when this returns, and a test may read
    // the preview or the buttons on its next line.
    HWND hList = ::GetDlgItem(Dialog(), static_cast<int>(nID));
    // The search starts before the first row (-1) and compares whole texts without regard to case.
    // For a text no row has it gives LB_ERR, and LB_SETCURSEL with -1 then clears the selection,
    // so a misspelt entry shows up as nothing chosen.
    const LRESULT nIndex =
        ::SendMessageA(hList, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
    ::SendMessageA(hList, LB_SETCURSEL, static_cast<WPARAM>(nIndex), 0);
    ::SendMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(nID, LBN_SELCHANGE), reinterpret_cast<LPARAM>(hList));
}

// Posted, so the OK is handled after the running step has returned to the message loop. What it
// did, such as a filtered list or a closed dialog, can be read in the next step at the earliest; a
// test that needs it in the same step sends IDOK instead.
void PressOK() {
    ::PostMessageA(Dialog(), WM_COMMAND, IDOK, 0);
}

// Each test starts with two saved libraries and four empty global lists: the paths and the titles
// chosen last, for either picker. The tests put the paths they need in the lists before they build
// a dialog, as the pickers take their documents from there.
class Pickers : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // MakeLibrary reaches the engine through m_app, so the editor is started first. A failed
        // assertion here skips the test body, while TearDown still runs.
        ASSERT_TRUE(Start());
        m_pFirst = MakeLibrary("first.wdd", true);
        m_pSecond = MakeLibrary("second.wdd", false);
        ASSERT_NE(m_pFirst, nullptr);
        ASSERT_NE(m_pSecond, nullptr);
        // Emptied after the start and the making of the libraries, so a test sees exactly the
        // paths and titles it adds itself.
        g_drawingLibraryPaths.RemoveAll();
        g_selectedDrawingLibraryTitles.RemoveAll();
        g_libraryPaths.RemoveAll();
        g_selectedLibraryTitles.RemoveAll();
    }
    void TearDown() override {
        // The lists are globals that outlive the fixture. Left filled, they would hand the next
        // test in the process the paths of this one's temporary files and the titles it chose.
        g_drawingLibraryPaths.RemoveAll();
        g_selectedDrawingLibraryTitles.RemoveAll();
        g_libraryPaths.RemoveAll();
        g_selectedLibraryTitles.RemoveAll();
        EditorTest::TearDown();
    }

    // The first library: drawings R1, R2 (33, R2 with a fill), B1 (34), P1 (35), F1 (64); the
    // symbol U with part A in both views and part B in the main view only, and V whose part has
    // neither view. The second: R1 (33) and a one-part U.
    CModelDocument* MakeLibrary(const char* name, bool bFirst) {
        // Gives null when the document cannot be created or saved, which SetUp turns into a
        // failure. The pickers receive paths, so the library must be on disk; the tests also
        // compare the document of a picked drawing with the pointer returned here, so opening the
        // path has to lead to this same object.
        CStatus status;
        CModelEngine* pEngine = m_app->GetEngine();
        CModelDocument* pDocument = pEngine->CreateModelDocument(TempPath(name).c_str(), status);
        if (pDocument == nullptr)
            return nullptr;
        // R1 is in both libraries on purpose: it is the name that one typed text cannot settle. R2
        // is in the first library alone.
        pDocument->CreateDrawing(status, 33, "R1");
        if (bFirst) {
            auto* pR2 = static_cast<CDrawing*>(pDocument->CreateDrawing(status, 33, "R2"));
            // The one element R2 holds; the preview test looks for it as a fill area.
            pR2->AddElement83(status, 0, 0, 10, 10);
            pDocument->CreateDrawing(status, 34, "B1");
            pDocument->CreateDrawing(status, 35, "P1");
            pDocument->CreateDrawing(status, 64, "F1");
        }
        auto* pU = static_cast<CNamedList*>(pDocument->CreateNamedList(status, "U"));
        // Both libraries get a U with a part A in two views, so the symbol picker has an ambiguous
        // name as well. Part B is in the first library alone, which tells the two lists apart.
        AddPart(*pDocument, pU, "A", {kMain, kAlternate});
        if (bFirst) {
            AddPart(*pDocument, pU, "B", {kMain});
            // The word 0 gives a drawing "VA.other". The part does have a drawing, but its name
            // ends in neither view word, so both view buttons must stay disabled for it.
            AddPart(*pDocument, static_cast<CNamedList*>(pDocument->CreateNamedList(status, "V")), "A", {0});
        }
        return pEngine->SaveDocument(pDocument).IsFailure() ? nullptr : pDocument;
    }
    // A part whose views are named by the part, a full stop and the view word (0: a word that is
    // neither of the two).
    static void AddPart(CModelDocument& document, CNamedList* pList, const char* part,
                        const std::vector<UINT>& views) {
        // For list "U" and part "A" this makes an item "UA", a drawing "UA." plus the view word
        // for each view, and an entry "-A". The leading dash belongs to the entry's stored name;
        // the picker's combo shows the part without it.
        CStatus status;
        const CString itemName = CString(pList->GetName(status)) + part;
        auto* pItem = static_cast<CStringListItem*>(document.CreateStringListItem(status, itemName));
        for (const UINT nWord : views) {
            // The word stays "other" for 0, and the string table's word replaces it for a view id.
            CString word("other");
            if (nWord != 0)
                word.LoadString(nWord);
            auto* pView = static_cast<CDrawing*>(document.CreateTitledDrawing(status, itemName + "." + word));
            pView->SetBounds(status, 0, 0, 40, 20);
            pItem->AddDrawing(status, pView);
        }
        // The index -1 puts the entry behind those already in the list. Later tests count on that
        // order: item 0 of the first library's U is part A and item 1 is part B.
        pList->InsertEntry(CString("-") + part, -1, pItem, status);
    }
    CString PathOf(CModelDocument* pDocument) const { return pDocument->GetPathName(); }
    // What the picker's list shows when it opens, sorted; the picker is cancelled.
    static std::vector<std::string> ListedOnOpening(CDialog& dialog, UINT nList) {
        // The step is queued before DoModal, which does not return until the dialog has ended, and
        // it cancels the dialog itself. The lambda writes to a local by reference, which holds
        // because DoModal runs within this function.
        std::vector<std::string> shown;
        Steps({[&] {
            shown = ListTexts(nList);
            ::PostMessageA(Dialog(), WM_COMMAND, IDCANCEL, 0);
        }});
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        // Sorted so that a caller states which rows there are, not the order the list box gives
        // them. Expected rows must be sorted the same way.
        std::sort(shown.begin(), shown.end());
        return shown;
    }
    // What the drawing picker lists under the selector.
    static std::vector<std::string> DrawingsListed(int nSelector) {
        // Opened without a drawing, so the documents it selects depend on the global paths and
        // titles as the caller left them.
        CDrawingPickerDlg dialog(nSelector, nullptr, nullptr, nullptr);
        return ListedOnOpening(dialog, CDrawingPickerDlg::kDrawingList);
    }

    CModelDocument* m_pFirst = nullptr;
    CModelDocument* m_pSecond = nullptr;
};

TEST_F(Pickers, TheDrawingPickerListsTheKindsOfItsSelectorAndMarksEntriesOfTwoDocuments) {
    // One opening of the picker: the selector, whether the second library is listed as well, and
    // the rows in any order.
    struct Case {
        int nSelector;
        bool bBoth;
        std::vector<std::string> expected;
    };
    // With one document a row is the bare name. With two it carries the document's title too, "R1
    // - first" and "R1 - second", so equal names stay apart; R2 gets the title as well, though one
    // document alone has it.
    const Case cases[] = {
        {CDrawingPickerDlg::kKind33Too, false, {"R1", "R2"}},
        {CDrawingPickerDlg::kKind33, false, {"R1", "R2"}},
        {CDrawingPickerDlg::kKind34, false, {"B1"}},
        {CDrawingPickerDlg::kKind35, false, {"P1"}},
        {CDrawingPickerDlg::kKind64, false, {"F1"}},
        {CDrawingPickerDlg::kKind33, true, {"R1 - first", "R2 - first", "R1 - second"}},
    };
    for (const Case& c : cases) {
        // The paths start afresh for each case but the titles chosen last do not. The last case
        // expects both documents, so it also relies on the cancelled pickers before it not having
        // narrowed the choice to "first".
        g_drawingLibraryPaths.RemoveAll();
        g_drawingLibraryPaths.AddTail(PathOf(m_pFirst));
        if (c.bBoth)
            g_drawingLibraryPaths.AddTail(PathOf(m_pSecond));
        const std::vector<std::string> shown = DrawingsListed(c.nSelector);
        std::vector<std::string> expected = c.expected;
        // ListedOnOpening answers sorted rows, which puts "R1 - second" before "R2 - first",
        // unlike the table.
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(shown, expected) << "selector " << c.nSelector;
    }
}

TEST_F(Pickers, TheDrawingPickerKeepsOpenOnAPatternAndOnANameOfTwoDocumentsUntilOneIsChosen) {
    g_drawingLibraryPaths.AddTail(PathOf(m_pFirst));
    g_drawingLibraryPaths.AddTail(PathOf(m_pSecond));
    // No file of that name is ever made, so this path cannot open. The picker must still list the
    // other two documents and take this path out of the global list.
    g_drawingLibraryPaths.AddTail(TempPath("gone.wdd").c_str());
    CDrawingPickerDlg dialog(CDrawingPickerDlg::kKind33, nullptr, nullptr, nullptr);
    std::vector<std::string> afterLeadingPattern, afterPattern, afterAmbiguous;
    // Each step reads what the OK posted by the step before did, then types the next name. The
    // dialog has to survive four OKs and end on the fifth; if it ended sooner, the later results
    // would stay empty.
    Steps({[&] {
               // Of the three drawings listed, the pattern fits R2 alone, so one row is left. That
               // does not count as a choice: the picker filters and stays open.
               SetItemText(CDrawingPickerDlg::kNameEdit, "*2");
               PressOK();
           },
           [&] {
               afterLeadingPattern = ListTexts(CDrawingPickerDlg::kDrawingList);
               SetItemText(CDrawingPickerDlg::kNameEdit, "R2*");
               PressOK();
           },
           [&] {
               afterPattern = ListTexts(CDrawingPickerDlg::kDrawingList);
               // Fits R1 and R2 of the first document and R1 of the second, so the list is widened
               // again before the plain name is typed.
               SetItemText(CDrawingPickerDlg::kNameEdit, "R*");
               PressOK();
           },
           [&] {
               // Typed in lower case, the name still fits R1 in both documents. No single drawing
               // can be taken, so the picker stays open and lists its names for the user to choose
               // from.
               SetItemText(CDrawingPickerDlg::kNameEdit, "r1");
               PressOK();
           },
           [&] {
               afterAmbiguous = ListTexts(CDrawingPickerDlg::kDrawingList);
               // The selected row settles which R1 is meant; the typed name alone could not.
               SelectEntry(CDrawingPickerDlg::kDrawingList, "R1 - second");
               // With the text field blank, the result text falls back to the drawing's name,
               // checked below as "R1".
               SetItemText(CDrawingPickerDlg::kTextEdit, "");
               PressOK();
           }});
    // Asserted, not just expected: the members read below hold a result only if the dialog ended
    // with OK.
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(afterLeadingPattern, std::vector<std::string>{"R2 - first"}) << "a wildcard in the first place";
    EXPECT_EQ(afterPattern, std::vector<std::string>{"R2 - first"});
    EXPECT_EQ(afterAmbiguous.size(), 3u) << "the filter is every name again";
    CStatus status;
    ASSERT_NE(dialog.m_pDrawing, nullptr);
    EXPECT_EQ(dialog.m_pDrawing->GetDocument(status), m_pSecond);
    EXPECT_EQ(dialog.m_strText, CString("R1")) << "an empty text gives the name";
    // Three paths went in; the two that opened remain.
    EXPECT_EQ(g_drawingLibraryPaths.GetCount(), 2) << "the path that does not open is dropped";
    // OK records the titles of the selected documents, here both, for the next opening.
    EXPECT_EQ(g_selectedDrawingLibraryTitles.GetCount(), 2);
}

// Opened on a drawing, the picker selects that drawing's document alone and the drawing's entry.
TEST_F(Pickers, TheDrawingPickerOpensOnItsDrawingsDocumentAndEntry) {
    g_drawingLibraryPaths.AddTail(PathOf(m_pFirst));
    g_drawingLibraryPaths.AddTail(PathOf(m_pSecond));
    // The drawing it is opened with wins over the documents chosen last.
    g_selectedDrawingLibraryTitles.AddTail("first");
    CStatus status;
    // The cast gives null both when nothing was loaded and when the element is not a drawing, so
    // the assertion covers both.
    auto* pDrawing = dynamic_cast<CDrawing*>(m_pSecond->LoadDrawing("R1", status));
    ASSERT_NE(pDrawing, nullptr);
    CDrawingPickerDlg dialog(CDrawingPickerDlg::kKind33, pDrawing, nullptr, nullptr);
    // A value the list box cannot give as a count, so a step that never ran is not mistaken for a
    // result.
    int nSelectedDocuments = -1;
    std::string entry;
    Steps({[&] {
        HWND hDocuments = ::GetDlgItem(Dialog(), static_cast<int>(CDrawingPickerDlg::kDocumentList));
        // The document list allows several selected rows, so the test counts them. One means that
        // the titles chosen last were not added to the drawing's own document.
        nSelectedDocuments = static_cast<int>(::SendMessageA(hDocuments, LB_GETSELCOUNT, 0, 0));
        HWND hDrawings = ::GetDlgItem(Dialog(), static_cast<int>(CDrawingPickerDlg::kDrawingList));
        const LRESULT nEntry = ::SendMessageA(hDrawings, LB_GETCURSEL, 0, 0);
        char text[256] = "";
        // With no row selected the text stays empty, and the check of its beginning fails.
        if (nEntry != LB_ERR)
            ::SendMessageA(hDrawings, LB_GETTEXT, static_cast<WPARAM>(nEntry),
                           reinterpret_cast<LPARAM>(text));
        entry = text;
        ::PostMessageA(Dialog(), WM_COMMAND, IDCANCEL, 0);
    }});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(nSelectedDocuments, 1);
    // rfind with position 0 tries the first place alone, so a result of 0 means the row begins
    // with "R1". Any other row gives npos.
    EXPECT_EQ(entry.rfind("R1", 0), 0u) << entry;
}

// Opened on no drawing, the picker selects the documents it last closed with.
TEST_F(Pickers, TheDrawingPickerOpensOnTheDocumentsOfTheLastChoice) {
    g_drawingLibraryPaths.AddTail(PathOf(m_pFirst));
    g_drawingLibraryPaths.AddTail(PathOf(m_pSecond));
    g_selectedDrawingLibraryTitles.AddTail("second");
    // The title picks one of the two listed documents. With one selected the row is the bare "R1"
    // of the second library, and R2 of the first is missing.
    EXPECT_EQ(DrawingsListed(CDrawingPickerDlg::kKind33), std::vector<std::string>{"R1"});
}

// OK on the pattern that is already the filter leaves the list, its chosen entry and the preview.
TEST_F(Pickers, TheDrawingPickerKeepsItsChoiceOverThePatternItAlreadyFilters) {
    g_drawingLibraryPaths.AddTail(PathOf(m_pFirst));
    // The third argument is the pattern the picker opens with, so the list is filtered by "R*"
    // before the step types it.
    CDrawingPickerDlg dialog(CDrawingPickerDlg::kKind33, nullptr, "R*", nullptr);
    std::vector<std::string> listed;
    LRESULT nChosen = LB_ERR;
    BOOL bPreview = FALSE;
    Steps({[&] {
        // The choice comes before the text, so there is a selected row and a preview for the OK to
        // lose.
        SelectEntry(CDrawingPickerDlg::kDrawingList, "R1");
        SetItemText(CDrawingPickerDlg::kNameEdit, "R*");
        ::SendMessageA(Dialog(), WM_COMMAND, IDOK, 0);
        // IDOK was sent, not posted, so its handling is over here and the three readings belong to
        // one moment, before the cancel.
        listed = ListTexts(CDrawingPickerDlg::kDrawingList);
        nChosen = ::SendDlgItemMessageA(Dialog(), static_cast<int>(CDrawingPickerDlg::kDrawingList),
                                        LB_GETCURSEL, 0, 0);
        bPreview = dialog.m_preview.m_pObject != nullptr;
        ::PostMessageA(Dialog(), WM_COMMAND, IDCANCEL, 0);
    }});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(listed, (std::vector<std::string>{"R1", "R2"}));
    // A list filled anew would have no selected row and give LB_ERR.
    EXPECT_NE(nChosen, LB_ERR);
    EXPECT_TRUE(bPreview);
}

TEST_F(Pickers, TheDrawingPickersPatternMatchesLettersOfEitherCase) {
    g_drawingLibraryPaths.AddTail(PathOf(m_pFirst));
    // The pattern is in lower case and the names in upper case. Given to the constructor, it
    // already applies when the dialog opens, so no OK is needed.
    CDrawingPickerDlg dialog(CDrawingPickerDlg::kKind33, nullptr, "r*", nullptr);
    std::vector<std::string> listed;
    Steps({[&] {
        listed = ListTexts(CDrawingPickerDlg::kDrawingList);
        ::PostMessageA(Dialog(), WM_COMMAND, IDCANCEL, 0);
    }});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(listed, (std::vector<std::string>{"R1", "R2"}));
}

// A name typed in full that one listed drawing has is taken on OK, without choosing its entry.
TEST_F(Pickers, TheDrawingPickerTakesATypedNameOfOneDrawing) {
    g_drawingLibraryPaths.AddTail(PathOf(m_pFirst));
    g_drawingLibraryPaths.AddTail(PathOf(m_pSecond));
    CDrawingPickerDlg dialog(CDrawingPickerDlg::kKind33, nullptr, nullptr, nullptr);
    Steps({[&] {
               // Of the three drawings listed, R2 alone has this name, whatever the case. No row
               // is selected first, so the picker has to find the drawing by the text.
               SetItemText(CDrawingPickerDlg::kNameEdit, "r2");
               PressOK();
           },
           [&] {
               // Still open: the name was not taken.
               if (dialog.m_hWnd != nullptr)
                   ::PostMessageA(dialog.m_hWnd, WM_COMMAND, IDCANCEL, 0);
           }});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    CStatus status;
    ASSERT_NE(dialog.m_pDrawing, nullptr);
    // The result carries the drawing's own spelling, not the one typed.
    EXPECT_EQ(dialog.m_pDrawing->GetName(status), CString("R2"));
    EXPECT_EQ(dialog.m_pDrawing->GetDocument(status), m_pFirst);
}

// The preview shows the chosen drawing only: a filter that lists one drawing previews nothing
// until its entry is chosen, and a pattern that filters the previewed drawing out clears it.
TEST_F(Pickers, TheDrawingPickerPreviewsTheChosenDrawingUntilAPatternOrItsDocumentsLeaveItOut) {
    g_drawingLibraryPaths.AddTail(PathOf(m_pFirst));
    // Opened with a filter that fits R2 alone: the list has one row, which makes it the case where
    // a preview without a choice could slip in.
    CDrawingPickerDlg dialog(CDrawingPickerDlg::kKind33, nullptr, "R2", nullptr);
    // Each flag starts as the opposite of what is expected, so a step that does not run fails the
    // test.
    BOOL bAtOpen = TRUE, bChosen = FALSE, bFilteredOut = TRUE, bOtherDocuments = TRUE, bChosenAgain = FALSE,
         bGone = TRUE, bFill = FALSE;
    Steps(
        {[&] {
             // One row is listed but none is selected, so there is nothing to preview yet.
             bAtOpen = dialog.m_preview.m_pObject != nullptr;
             SelectEntry(CDrawingPickerDlg::kDrawingList, "R2");
             bChosen = dialog.m_preview.m_pObject != nullptr;
             // Read while R2 is still previewed; it is the drawing that was given an element by
             // AddElement83.
             bFill = bChosen && HoldsAFill(dialog.m_preview.m_pObject);
             // R2 does not fit this pattern. The OK is posted, so whether the preview went is read
             // at the start of the next step.
             SetItemText(CDrawingPickerDlg::kNameEdit, "R1*");
             PressOK();
         },
         [&] {
             bFilteredOut = dialog.m_preview.m_pObject != nullptr;
             // Documents chosen again with nothing previewed preview nothing either.
             SetItemText(CDrawingPickerDlg::kNameEdit, "R1");
             // Here the documents stay as they are and just the notice is sent. The typed "R1"
             // names a listed drawing, yet it must not turn into a preview.
             HWND hDocuments = ::GetDlgItem(Dialog(), static_cast<int>(CDrawingPickerDlg::kDocumentList));
             ::SendMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(CDrawingPickerDlg::kDocumentList, LBN_SELCHANGE),
                            reinterpret_cast<LPARAM>(hDocuments));
             bOtherDocuments = dialog.m_preview.m_pObject != nullptr;
             // A previewed drawing whose document is no longer chosen takes its preview along.
             SelectEntry(CDrawingPickerDlg::kDrawingList, "R1");
             bChosenAgain = dialog.m_preview.m_pObject != nullptr;
             ::SendMessageA(hDocuments, LB_SETSEL, FALSE, -1);
             ::SendMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(CDrawingPickerDlg::kDocumentList, LBN_SELCHANGE),
                            reinterpret_cast<LPARAM>(hDocuments));
             // LB_SETSEL with index -1 and FALSE deselects every row of the document list, so R1's
             // document is no longer among the chosen ones and its preview must go.
             bGone = dialog.m_preview.m_pObject != nullptr;
             ::PostMessageA(Dialog(), WM_COMMAND, IDCANCEL, 0);
         }});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(bAtOpen);
    EXPECT_TRUE(bChosen);
    EXPECT_TRUE(bFill) << "the preview shows the drawing's fills";
    EXPECT_FALSE(bFilteredOut);
    EXPECT_FALSE(bOtherDocuments);
    EXPECT_TRUE(bChosenAgain);
    EXPECT_FALSE(bGone);
}

// The library paths compare without regard to case; a remove answers whether a path went.
TEST_F(Pickers, LibraryPathsAreAddedOnceAndRemovedWhateverTheirCase) {
    // The three spellings differ in case alone. The second add finds the first entry and adds
    // nothing, and the remove finds it under a third spelling, so the count goes 1, 1, 0.
    AddLibraryPath("/lib/Parts.wdd");
    AddLibraryPath("/LIB/parts.WDD");
    EXPECT_EQ(g_libraryPaths.GetCount(), 1);
    EXPECT_TRUE(RemoveLibraryPath("/lib/PARTS.wdd"));
    EXPECT_EQ(g_libraryPaths.GetCount(), 0);
    EXPECT_FALSE(RemoveLibraryPath("/lib/Parts.wdd")) << "nothing left to remove";
}

// The named-list chooser opens on its list's design and name; a pattern (also one that starts
// with its wildcard) filters the names without regard to case and keeps it open; a path without
// extension gets the design's.
TEST_F(Pickers, TheListChooserOpensOnItsListFiltersByAPatternAndAnswersNameAndPath) {
    CStatus status;
    auto* pList = dynamic_cast<CNamedList*>(m_pFirst->LoadNamedList("U", status));
    ASSERT_NE(pList, nullptr);
    CListRefDlg4059 dialog(pList);
    std::string shownName, shownPath, document, selectedName, clickedName;
    std::vector<std::string> filtered, filteredByEnd;
    // The text of the selected row, or an empty string when no row is selected. It uses
    // LB_GETCURSEL, so it suits the chooser's document and name lists, which select one row.
    const auto selectedText = [](UINT nList) {
        HWND hList = ::GetDlgItem(Dialog(), static_cast<int>(nList));
        const LRESULT nSelected = ::SendMessageA(hList, LB_GETCURSEL, 0, 0);
        char text[256] = "";
        if (nSelected != LB_ERR)
            ::SendMessageA(hList, LB_GETTEXT, static_cast<WPARAM>(nSelected), reinterpret_cast<LPARAM>(text));
        return std::string(text);
    };
    const std::string second(PathOf(m_pSecond).GetString());
    // Two patterns, then a full name with a path. The first two OKs filter and leave the dialog
    // open, the third ends it, and the last step is there to end a dialog that did not accept the
    // answer.
    Steps({[&] {
               char text[300] = "";
               ::GetDlgItemTextA(Dialog(), CListRefDlg4059::kNameEdit, text, sizeof text);
               shownName = text;
               ::GetDlgItemTextA(Dialog(), CListRefDlg4059::kPathEdit, text, sizeof text);
               shownPath = text;
               document = selectedText(CListRefDlg4059::kDocumentList);
               selectedName = selectedText(CListRefDlg4059::kNameList);
               // The name field is read after this to show that a clicked row fills it in, so OK
               // has one source for the name.
               SelectEntry(CListRefDlg4059::kNameList, "V");
               ::GetDlgItemTextA(Dialog(), CListRefDlg4059::kNameEdit, text, sizeof text);
               clickedName = text;
               // A lower-case pattern against upper-case names: of U and V it leaves V.
               SetItemText(CListRefDlg4059::kNameEdit, "v*");
               PressOK();
           },
           [&] {
               filtered = ListTexts(CListRefDlg4059::kNameList);
               // Applied to the whole set of names, not to the row that the last pattern left: V
               // is gone and U is back.
               SetItemText(CListRefDlg4059::kNameEdit, "*u");
               PressOK();
           },
           [&] {
               filteredByEnd = ListTexts(CListRefDlg4059::kNameList);
               SetItemText(CListRefDlg4059::kNameEdit, "U");
               // Cuts the four characters of ".wdd" off, so ".../second.wdd" is typed as
               // ".../second". The answer must carry the full path again.
               SetItemText(CListRefDlg4059::kPathEdit, second.substr(0, second.size() - 4).c_str());
               PressOK();
           },
           [&] {
               // DoModal would not return if the last OK were refused. The cancel ends it, and the
               // assertion on IDOK then reports the failure.
               if (dialog.m_hWnd != nullptr)
                   ::PostMessageA(dialog.m_hWnd, WM_COMMAND, IDCANCEL, 0);
           }});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(shownName, "U");
    EXPECT_EQ(shownPath, std::string(PathOf(m_pFirst).GetString()));
    EXPECT_EQ(document, "first");
    EXPECT_EQ(selectedName, "U");
    EXPECT_EQ(clickedName, "V") << "a name clicked is the name typed";
    EXPECT_EQ(filtered, std::vector<std::string>{"V"});
    EXPECT_EQ(filteredByEnd, std::vector<std::string>{"U"}) << "a pattern may start with its wildcard";
    EXPECT_EQ(dialog.m_strName, CString("U"));
    EXPECT_EQ(dialog.m_strPath, CString(second.c_str()));

    // Without a list nothing is chosen.
    CListRefDlg4059 empty(nullptr);
    // The variable still holds "first" from the dialog above, so the empty string expected below
    // proves that this step ran and found no selected row.
    Steps({[&] {
        document = selectedText(CListRefDlg4059::kDocumentList);
        ::PostMessageA(Dialog(), WM_COMMAND, IDCANCEL, 0);
    }});
    EXPECT_EQ(empty.DoModal(), IDCANCEL);
    EXPECT_EQ(document, "");
}

// A typed name scrolls the first list name it begins to the top; a blanked name field leaves the
// list where it stands.
// A list's design that names no folder and is not on disk yet is shown in the current folder;
// one that names its folder is shown as it is.
TEST_F(Pickers, TheListChooserShowsADesignWithoutAFolderInTheCurrentOne) {
    char folder[1024] = "";
    // The function returns 0 on failure, so after this the folder text is not empty and its last
    // character may be read below.
    ASSERT_NE(::GetCurrentDirectoryA(sizeof folder, folder), 0u);
    const std::string current = folder;
    // The root folder already ends in the separator: "/" gives "/unsaved.wdd", while "/tmp" gives
    // "/tmp/unsaved.wdd".
    const std::string expected = current.back() == '/' ? current + "unsaved.wdd" : current + "/unsaved.wdd";
    // Built directly, not through the engine, and never saved, so the name is all that
    // DocumentPath can go by.
    CModelDocument unsaved(nullptr, "unsaved.wdd");
    EXPECT_EQ(std::string(CListRefDlg4059::DocumentPath(&unsaved).GetString()), expected);
    // The path is relative, but it names a folder, and that is enough for it to come back
    // unchanged.
    CModelDocument placed(nullptr, "lib/unsaved.wdd");
    EXPECT_EQ(CListRefDlg4059::DocumentPath(&placed), CString("lib/unsaved.wdd"));
}

TEST_F(Pickers, TheListChooserScrollsToATypedPrefixAndStaysPutWhenTheNameIsBlanked) {
    CStatus status;
    // Thirty more lists, N10 to N39, so the names do not fit in the visible part. Sorted before U
    // and V, N10 is row 0 and N20 is row 10.
    for (int i = 10; i < 40; ++i)
        m_pFirst->CreateNamedList(status, ("N" + std::to_string(i)).c_str());
    ASSERT_FALSE(m_app->GetEngine()->SaveDocument(m_pFirst).IsFailure());
    auto* pList = dynamic_cast<CNamedList*>(m_pFirst->LoadNamedList("U", status));
    ASSERT_NE(pList, nullptr);
    CListRefDlg4059 dialog(pList);
    // The index of the first visible row, which moves with scrolling and not with the selection.
    const auto top = [] {
        return static_cast<int>(
            ::SendDlgItemMessageA(Dialog(), CListRefDlg4059::kNameList, LB_GETTOPINDEX, 0, 0));
    };
    int nPrefix = -1, nBlanked = -1;
    Steps({[&] {
        // Several names begin with "N2"; the first of them, N20, goes to the top. The text is not
        // followed by OK: typing alone moves the list.
        SetItemText(CListRefDlg4059::kNameEdit, "N2");
        nPrefix = top();
        SetItemText(CListRefDlg4059::kNameEdit, "");
        nBlanked = top();
        ::PostMessageA(Dialog(), WM_COMMAND, IDCANCEL, 0);
    }});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    // There are 32 rows, so 21 follow N20. A list box stops scrolling at its last full page, so
    // row 10 can reach the top only while the box shows no more than 22 rows.
    EXPECT_EQ(nPrefix, 10) << "N20 at the top";
    EXPECT_EQ(nBlanked, nPrefix);
}

// The list chooser's browse opens a design to read: one not listed yet gets its row, chosen,
// a listed one no second row, and a file that cannot be opened is reported and adds none.
TEST_F(Pickers, TheListChoosersBrowseAddsARowForADesignNotListedYet) {
    // A path to browse to, how many rows it should add and how many message boxes it should raise.
    struct Case {
        CString path;
        size_t nAdded;
        size_t nReported;
    };
    // In turn: the second library, which SetUp left open and which is listed from the start; the
    // build's parts library, which is not listed yet; and a file that does not exist.
    for (const Case& c : {Case{PathOf(m_pSecond), 0, 0}, Case{WD_BINARY_DIR "/parts.wdd", 1, 0},
                          Case{WD_BINARY_DIR "/no_such_design.wdd", 0, 1}}) {
        SCOPED_TRACE(c.path.GetString());
        // The record of shown boxes is cleared for each case, so the count checked at the end is
        // this case's own.
        WdResetMessageBoxScript();
        if (c.nReported != 0)
            WdScriptMessageBoxAnswers({IDOK});
        // Opened without a list, so no document row is selected at first and a chosen row comes
        // from the browse.
        CListRefDlg4059 dialog(nullptr);
        size_t nBefore = 0, nAfter = 0;
        std::string okCaption, chosen;
        Steps({[&] {
                   // Counted before the browse. The button press is posted because its handler
                   // opens a second modal dialog: a sent message would not return before that
                   // dialog closed, and this step could not end to let the next one type the path.
                   nBefore = ListTexts(CListRefDlg4059::kDocumentList).size();
                   ::PostMessageA(
                       Dialog(), WM_COMMAND, MAKEWPARAM(CListRefDlg4059::kBrowseButton, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(Dialog(), CListRefDlg4059::kBrowseButton)));
               },
               [&] {
                   // The active window is now the open-file dialog. The caption on its OK button
                   // shows that it opens a file and does not save one.
                   char text[32] = "";
                   ::GetDlgItemTextA(Dialog(), IDOK, text, sizeof text);
                   okCaption = text;
                   Type(std::string(c.path.GetString()));
                   Key(VK_RETURN);
               },
               [&] {
                   // The file dialog has closed, so the same helpers read the chooser again.
                   const std::vector<std::string> rows = ListTexts(CListRefDlg4059::kDocumentList);
                   nAfter = rows.size();
                   const auto nChosen =
                       ::SendDlgItemMessageA(Dialog(), CListRefDlg4059::kDocumentList, LB_GETCURSEL, 0, 0);
                   // LB_GETCURSEL gives -1 when nothing is selected; the test keeps that from
                   // becoming a huge index, and the chosen text stays empty.
                   if (nChosen >= 0 && static_cast<size_t>(nChosen) < rows.size())
                       chosen = rows[static_cast<size_t>(nChosen)];
                   ::PostMessageA(Dialog(), WM_COMMAND, IDCANCEL, 0);
               }});
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(okCaption, "&Open");
        // The two libraries of the fixture are open in the engine, so they have their rows before
        // anything is browsed.
        EXPECT_GE(nBefore, 2u);
        EXPECT_EQ(nAfter, nBefore + c.nAdded);
        EXPECT_EQ(WdShownMessageBoxes().size(), c.nReported);
        if (c.nAdded != 0) {
            // Compares the beginning of the row with the file's title; 0 is the place found, npos
            // would mean another row was chosen.
            EXPECT_EQ(chosen.rfind("parts", 0), 0u) << chosen;
        }
    }
}

// Remove takes the chosen library files away: with every file chosen it can, with none it cannot.
TEST_F(Pickers, TheSymbolPickersRemoveNeedsAChosenFile) {
    g_libraryPaths.AddTail(PathOf(m_pFirst));
    CSymbolPickerDlg dialog(0, nullptr, nullptr, nullptr, nullptr, nullptr);
    bool bWithAll = false, bWithNone = true;
    Steps({[&] {
        // Looks the button up at each call, so it gives the state before and after the files are
        // deselected.
        auto removable = [] {
            return ::IsWindowEnabled(::GetDlgItem(Dialog(), CSymbolPickerDlg::kRemoveButton)) != 0;
        };
        // No titles chosen last are recorded, so the picker opens with its one file selected and
        // there is something to remove.
        bWithAll = removable();
        HWND hFiles = ::GetDlgItem(Dialog(), CSymbolPickerDlg::kFileList);
        ::SendMessageA(hFiles, LB_SETSEL, FALSE, -1);
        ::SendMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(CSymbolPickerDlg::kFileList, LBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(hFiles));
        // Read after LB_SETSEL with -1 has deselected every file and the notice was sent; without
        // the notice the picker would not know of the change.
        bWithNone = removable();
        ::PostMessageA(Dialog(), WM_COMMAND, IDCANCEL, 0);
    }});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(bWithAll);
    EXPECT_FALSE(bWithNone);
}

// Add offers an open-file dialog; a design no row carries yet gets the only selected row and joins
// the library paths, a file that does not open is reported, and either way the next add opens in
// the file's folder.
TEST_F(Pickers, TheSymbolPickersAddOpensADesignNotListedYetAndRemembersItsFolder) {
    const std::string broken = TempPath("broken.wdd");
    // The file exists but holds plain text, so it passes the file dialog and fails on opening as a
    // design.
    std::FILE* pFile = std::fopen(broken.c_str(), "wb");
    ASSERT_NE(pFile, nullptr);
    std::fputs("not a design", pFile);
    std::fclose(pFile);
    const std::string temp = TempPath("");
    // TempPath of an empty name is the folder with its closing separator. The picker remembers the
    // folder without one, so the last character is cut off to compare.
    const std::string tempFolder = temp.substr(0, temp.size() - 1);
    // The file to add, the folder remembered afterwards, the rows and the selected rows of the
    // file list, and the number of message boxes.
    struct Case {
        std::string path, folder;
        std::vector<std::string> files, selected;
        size_t nReported;
    };
    // A file not listed yet adds a row and takes the selection over from "first". A listed file
    // adds no row, and its own row stays selected. The broken file changes neither rows nor
    // selection and raises one box, yet its folder is remembered as well.
    const Case cases[] = {
        {WD_BINARY_DIR "/parts.wdd", WD_BINARY_DIR, {"first", "parts"}, {"parts"}, 0},
        {PathOf(m_pFirst).GetString(), tempFolder, {"first"}, {"first"}, 0},
        {broken, tempFolder, {"first"}, {"first"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        g_libraryPaths.RemoveAll();
        g_libraryPaths.AddTail(PathOf(m_pFirst));
        // Emptied before each case so that the folder read at the end was set by this add. The
        // second and third cases expect the same folder and would otherwise hide a missing update.
        g_lastLibraryDir.Empty();
        WdResetMessageBoxScript();
        WdScriptMessageBoxAnswers({IDOK});
        CSymbolPickerDlg dialog(0, nullptr, nullptr, nullptr, nullptr, nullptr);
        std::string okCaption;
        std::vector<std::string> files, selected;
        // The same three steps as in the chooser's browse: post the button, type in the file
        // dialog, and read the picker once that has closed.
        Steps({[] {
                   ::PostMessageA(
                       Dialog(), WM_COMMAND, MAKEWPARAM(CSymbolPickerDlg::kAddButton, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(Dialog(), CSymbolPickerDlg::kAddButton)));
               },
               [&] {
                   char text[32] = "";
                   ::GetDlgItemTextA(Dialog(), IDOK, text, sizeof text);
                   okCaption = text;
                   Type(c.path);
                   Key(VK_RETURN);
               },
               [&] {
                   files = ListTexts(CSymbolPickerDlg::kFileList);
                   HWND hFiles = ::GetDlgItem(Dialog(), CSymbolPickerDlg::kFileList);
                   // LB_GETSEL is positive for a selected row, 0 for others and LB_ERR for a bad
                   // index, so the comparison is with 0 and not a plain truth test.
                   for (size_t i = 0; i < files.size(); ++i)
                       if (::SendMessageA(hFiles, LB_GETSEL, i, 0) > 0)
                           selected.push_back(files[i]);
                   ::PostMessageA(Dialog(), WM_COMMAND, IDCANCEL, 0);
               }});
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(okCaption, "&Open");
        EXPECT_EQ(files, c.files);
        EXPECT_EQ(selected, c.selected);
        // The library paths follow the rows: two after the new design, one in the other cases.
        EXPECT_EQ(static_cast<size_t>(g_libraryPaths.GetCount()), c.files.size());
        EXPECT_EQ(WdShownMessageBoxes().size(), c.nReported);
        EXPECT_EQ(std::string(g_lastLibraryDir.GetString()), c.folder) << "without a closing separator";
    }
    // The folder is a global that the fixture does not clear, so it is emptied here for the tests
    // that follow.
    g_lastLibraryDir.Empty();
}

// A name the caller gives is the one the picker opens with.
TEST_F(Pickers, TheSymbolPickerOpensWithTheNameItIsGiven) {
    g_libraryPaths.AddTail(PathOf(m_pFirst));
    // The first library has no such name, so the text must come from the argument and not from a
    // listed symbol.
    CSymbolPickerDlg dialog(0, nullptr, nullptr, "NAND2", nullptr, nullptr);
    char name[32] = {};
    Steps({[&] {
        ::GetDlgItemTextA(Dialog(), CSymbolPickerDlg::kNameEdit, name, sizeof name);
        ::PostMessageA(Dialog(), WM_COMMAND, IDCANCEL, 0);
    }});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_STREQ(name, "NAND2");
}

TEST_F(Pickers, TheSymbolPickerResolvesATypedNameToItsFirstPartAndShowsWhichViewsAPartHas) {
    g_libraryPaths.AddTail(PathOf(m_pFirst));
    // A path without a file, which the picker has to drop. With one file left open, the names
    // stand without a title behind them.
    g_libraryPaths.AddTail(TempPath("gone.wdd").c_str());
    CSymbolPickerDlg dialog(0, nullptr, nullptr, nullptr, nullptr, nullptr);
    // The state of both view buttons at one moment, so that three moments can be compared after
    // the dialog is gone.
    struct Buttons {
        bool bMainEnabled, bAltEnabled, bMainChecked, bAltChecked;
    };
    auto read = [] {
        auto enabled = [](UINT nID) {
            return ::IsWindowEnabled(::GetDlgItem(Dialog(), static_cast<int>(nID))) != 0;
        };
        auto checked = [](UINT nID) {
            return ::IsDlgButtonChecked(Dialog(), static_cast<int>(nID)) == BST_CHECKED;
        };
        return Buttons{enabled(CSymbolPickerDlg::kMainView), enabled(CSymbolPickerDlg::kAlternateView),
                       checked(CSymbolPickerDlg::kMainView), checked(CSymbolPickerDlg::kAlternateView)};
    };
    // As with the list boxes, CB_SETCURSEL raises no notification, so CBN_SELCHANGE is sent for
    // the picker to show the part's views.
    auto selectPart = [](int nIndex) {
        HWND hCombo = ::GetDlgItem(Dialog(), CSymbolPickerDlg::kEntryCombo);
        ::SendMessageA(hCombo, CB_SETCURSEL, static_cast<WPARAM>(nIndex), 0);
        ::SendMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(CSymbolPickerDlg::kEntryCombo, CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(hCombo));
    };
    Buttons bothViews{}, mainOnly{}, neither{};
    LRESULT partAfterSameName = -1;
    std::vector<std::string> names, parts;
    Steps({[&] {
        names = ListTexts(CSymbolPickerDlg::kNameList);
        // Choosing a name fills the part combo and selects its first part, so the buttons read
        // below are those of part A.
        SelectEntry(CSymbolPickerDlg::kNameList, "U");
        HWND hParts = ::GetDlgItem(Dialog(), CSymbolPickerDlg::kEntryCombo);
        for (LRESULT i = 0; i < ::SendMessageA(hParts, CB_GETCOUNT, 0, 0); ++i) {
            char text[64] = "";
            ::SendMessageA(hParts, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            parts.emplace_back(text);
        }
        bothViews = read();
        // Index 1 is part B, which has a main view alone: the alternate button must be disabled
        // and unchecked.
        selectPart(1);
        mainOnly = read();
        // Choosing the name that is chosen already keeps the part chosen under it.
        SelectEntry(CSymbolPickerDlg::kNameList, "U");
        // The name was chosen again while part B was selected. A combo filled anew would be back
        // at 0.
        partAfterSameName =
            ::SendDlgItemMessageA(Dialog(), CSymbolPickerDlg::kEntryCombo, CB_GETCURSEL, 0, 0);
        SelectEntry(CSymbolPickerDlg::kNameList, "V");
        // The one part of V has the drawing "VA.other", so neither button may be enabled or keep a
        // check from part B.
        neither = read();
        // Typed, the name goes to its list's first part and that part's first view.
        ::SendMessageA(::GetDlgItem(Dialog(), CSymbolPickerDlg::kNameList), LB_SETCURSEL,
                       static_cast<WPARAM>(-1), 0);
        // The row selection has just been cleared, so OK has to find the list by the typed text.
        // "u" leads to U, whose own spelling is the name answered.
        SetItemText(CSymbolPickerDlg::kNameEdit, "u");
        PressOK();
    }});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(names, (std::vector<std::string>{"U", "V"}));
    EXPECT_EQ(parts, (std::vector<std::string>{"A", "B"})) << "the parts without their entries' dash";
    EXPECT_TRUE(bothViews.bMainEnabled && bothViews.bAltEnabled && bothViews.bMainChecked);
    EXPECT_TRUE(mainOnly.bMainEnabled && !mainOnly.bAltEnabled && mainOnly.bMainChecked &&
                !mainOnly.bAltChecked);
    EXPECT_EQ(partAfterSameName, 1);
    EXPECT_TRUE(!neither.bMainEnabled && !neither.bAltEnabled && !neither.bMainChecked &&
                !neither.bAltChecked);
    CStatus status;
    EXPECT_EQ(dialog.m_strName, CString("U"));
    ASSERT_NE(dialog.m_pEntry, nullptr);
    // The entry keeps its stored name with the dash, although the combo offered it as "A".
    EXPECT_EQ(dialog.m_pEntry->GetEntryName(), CString("-A"));
    ASSERT_NE(dialog.m_pDrawing, nullptr);
    CString first;
    first.LoadString(kMain);
    // The first part's first view is its main view: "UA." and the word of kMain.
    EXPECT_EQ(dialog.m_pDrawing->GetName(status), "UA." + first);
    EXPECT_EQ(g_libraryPaths.GetCount(), 1) << "the path that does not open is dropped";
}

// The view buttons choose the part's drawing: the alternate view chosen before OK is the drawing
// the picker answers.
TEST_F(Pickers, TheSymbolPickerAnswersTheViewChosenWithItsButton) {
    g_libraryPaths.AddTail(PathOf(m_pFirst));
    CSymbolPickerDlg dialog(0, nullptr, nullptr, nullptr, nullptr, nullptr);
    Steps({[] {
        // Selecting U checks its main view, so the alternate one can be answered only if the click
        // below is obeyed. CheckRadioButton just moves the check mark; the click notice after it
        // makes the picker change the drawing.
        SelectEntry(CSymbolPickerDlg::kNameList, "U");
        ::CheckRadioButton(Dialog(), CSymbolPickerDlg::kMainView, CSymbolPickerDlg::kAlternateView,
                           CSymbolPickerDlg::kAlternateView);
        ::SendMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(CSymbolPickerDlg::kAlternateView, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(Dialog(), CSymbolPickerDlg::kAlternateView)));
        PressOK();
    }});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_NE(dialog.m_pDrawing, nullptr);
    CString alternate;
    alternate.LoadString(kAlternate);
    CStatus status;
    EXPECT_EQ(dialog.m_pDrawing->GetName(status), "UA." + alternate);
}

// A caller that opens designs itself asks the symbol picker to hide its Open button.
// As in the drawing picker, the preview shows a chosen name only: a typed one previews nothing
// when the files are chosen again, and a name that leaves the list takes its preview and its view
// buttons along. The preview draws the view's fills and the pins whose names are shown.
TEST_F(Pickers, TheSymbolPickerPreviewsTheChosenNameOnly) {
    CStatus status;
    CString view;
    view.LoadString(kMain);
    // Changes the view in the document of the fixture, without saving. The preview shows the
    // additions because the picker works on the open document.
    auto* pView = dynamic_cast<CDrawing*>(m_pFirst->LoadElement(24, "UA." + view, status));
    ASSERT_NE(pView, nullptr);
    pView->AddElement83(status, 10, 10, 1, 0);
    // The two signals differ in their place and in the argument before the last, 1 here and 0 for
    // "HIDDEN". The preview has to show the first alone.
    ASSERT_NE(pView->AddSignal(status, "SHOWN", 4, 0, 0, 0, 10, 1, -1), nullptr);
    ASSERT_NE(pView->AddSignal(status, "HIDDEN", 4, 10, 0, 10, 10, 0, -1), nullptr);
    g_libraryPaths.AddTail(PathOf(m_pFirst));
    CSymbolPickerDlg dialog(0, nullptr, nullptr, nullptr, nullptr, nullptr);
    BOOL bTyped = TRUE, bChosen = FALSE, bGone = TRUE, bViewsAfterChoice = FALSE, bViewsGone = TRUE;
    int nFills = 0, nPins = 0;
    const auto viewsEnabled = [] {
        return ::IsWindowEnabled(::GetDlgItem(Dialog(), CSymbolPickerDlg::kMainView)) ||
               ::IsWindowEnabled(::GetDlgItem(Dialog(), CSymbolPickerDlg::kAlternateView));
    };
    // Sends the notice without touching the selection, so it serves both to have the same files
    // taken again and to report the deselection made before the second call.
    const auto filesChanged = [] {
        HWND hFiles = ::GetDlgItem(Dialog(), static_cast<int>(CSymbolPickerDlg::kFileList));
        ::SendMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(CSymbolPickerDlg::kFileList, LBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(hFiles));
    };
    Steps({[&] {
        // The text names a listed symbol, but no row is selected. Taking the files again must not
        // turn it into a choice.
        SetItemText(CSymbolPickerDlg::kNameEdit, "U");
        filesChanged();
        bTyped = dialog.m_preview.m_pObject != nullptr;
        SelectEntry(CSymbolPickerDlg::kNameList, "U");
        bChosen = dialog.m_preview.m_pObject != nullptr;
        // With no shape, or one of another kind, the counts stay 0 and the checks below fail
        // instead of reading through a null pointer.
        if (const auto* pShape = dynamic_cast<CBoxGroupShape*>(dialog.m_preview.m_pObject)) {
            nFills = pShape->GetFillsGroup()->GetChildCount();
            nPins = pShape->GetPinsGroup()->GetChildCount();
        }
        // Read before the files are deselected, so the view buttons are known to have been enabled
        // and their later state is a change.
        bViewsAfterChoice = viewsEnabled();
        ::SendDlgItemMessageA(Dialog(), CSymbolPickerDlg::kFileList, LB_SETSEL, FALSE, -1);
        filesChanged();
        // No file is selected any more, so U has left the list and must take the preview and the
        // enabled buttons with it.
        bGone = dialog.m_preview.m_pObject != nullptr;
        bViewsGone = viewsEnabled();
        ::PostMessageA(Dialog(), WM_COMMAND, IDCANCEL, 0);
    }});
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_FALSE(bTyped);
    EXPECT_TRUE(bChosen);
    EXPECT_EQ(nFills, 1);
    EXPECT_EQ(nPins, 1) << "the pin whose name is hidden is left out";
    EXPECT_FALSE(bGone);
    EXPECT_TRUE(bViewsAfterChoice);
    EXPECT_FALSE(bViewsGone) << "no view to choose without a name";
}

// Open takes the chosen name's first part and view and ends the picker; with nothing chosen it
// does nothing.
TEST_F(Pickers, TheSymbolPickersOpenButtonTakesTheChosenPartOrNothing) {
    g_libraryPaths.AddTail(PathOf(m_pFirst));
    CSymbolPickerDlg dialog(0, nullptr, nullptr, nullptr, nullptr, nullptr);
    BOOL bOpenWithoutName = FALSE, bOpenAfterOpen = FALSE;
    // Posted like OK, since a successful Open ends the dialog; whether it is still there is read
    // in the next step.
    const auto pressOpen = [] {
        ::PostMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(CSymbolPickerDlg::kOpenButton, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(Dialog(), CSymbolPickerDlg::kOpenButton)));
    };
    Steps({[&] {
               // No symbol has this name and no row is selected, so Open has nothing to take and
               // must leave the picker open.
               SetItemText(CSymbolPickerDlg::kNameEdit, "none");
               pressOpen();
           },
           [&] {
               bOpenWithoutName = dialog.m_hWnd != nullptr;
               SelectEntry(CSymbolPickerDlg::kNameList, "U");
               pressOpen();
           },
           [&] {
               // Kept before the cancel, which is sent only to a dialog that did not end by
               // itself.
               bOpenAfterOpen = dialog.m_hWnd != nullptr;
               if (bOpenAfterOpen)
                   ::PostMessageA(dialog.m_hWnd, WM_COMMAND, IDCANCEL, 0);
           }});
    // Open ends the picker with IDCANCEL, the same answer as Cancel. The entry and the drawing it
    // leaves in the members are what tells a caller that something was taken.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(bOpenWithoutName);
    EXPECT_FALSE(bOpenAfterOpen);
    CStatus status;
    ASSERT_NE(dialog.m_pEntry, nullptr);
    EXPECT_EQ(dialog.m_pEntry->GetEntryName(), CString("-A"));
    ASSERT_NE(dialog.m_pDrawing, nullptr);
    CString first;
    first.LoadString(kMain);
    EXPECT_EQ(dialog.m_pDrawing->GetName(status), "UA." + first);
}

TEST_F(Pickers, TheSymbolPickerShowsItsOpenButtonUnlessAskedToHideIt) {
    g_libraryPaths.AddTail(PathOf(m_pFirst));
    for (const int nFlags : {0, CSymbolPickerDlg::kHideOpen}) {
        SCOPED_TRACE(nFlags);
        CSymbolPickerDlg dialog(nFlags, nullptr, nullptr, nullptr, nullptr, nullptr);
        BOOL bShown = FALSE;
        Steps({[&] {
            // Read while the dialog is open, as a window that is gone is never visible.
            bShown = ::IsWindowVisible(::GetDlgItem(Dialog(), CSymbolPickerDlg::kOpenButton));
            ::PostMessageA(Dialog(), WM_COMMAND, IDCANCEL, 0);
        }});
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        // The button is expected exactly when no flag was given, so one line covers both rounds.
        EXPECT_EQ(bShown != FALSE, nFlags == 0);
    }
}

TEST_F(Pickers, TheBuildsPartsLibraryOffersItsPartsAndItsPowerSymbols) {
    const CString shipped = WD_BINARY_DIR "/parts.wdd";
    g_libraryPaths.AddTail(shipped);
    CSymbolPickerDlg dialog(0, nullptr, nullptr, nullptr, nullptr, nullptr);
    std::vector<std::string> names, units;
    bool bMainView = false;
    Steps({[&] {
        names = ListTexts(CSymbolPickerDlg::kNameList);
        // 7400 is a symbol with four parts; the name is selected as a row, and OK then takes its
        // first part.
        SelectEntry(CSymbolPickerDlg::kNameList, "7400");
        HWND hCombo = ::GetDlgItem(Dialog(), CSymbolPickerDlg::kEntryCombo);
        for (int i = 0; i < static_cast<int>(::SendMessageA(hCombo, CB_GETCOUNT, 0, 0)); ++i) {
            char text[64] = "";
            ::SendMessageA(hCombo, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
            units.emplace_back(text);
        }
        bMainView = ::IsWindowEnabled(::GetDlgItem(Dialog(), CSymbolPickerDlg::kMainView)) != 0;
        PressOK();
    }});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // The library's names are compared as a set; the expected ones are written in sorted order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"7400", "CAP", "CONN2", "CONN4", "DIODE", "GND", "IND", "LED",
                                               "NMOS", "NPN", "OPAMP", "PNP", "RES", "VCC", "VSRC"}));
    EXPECT_EQ(units, (std::vector<std::string>{"A", "B", "C", "D"})) << "the package's units";
    EXPECT_TRUE(bMainView);
    CStatus status;
    ASSERT_NE(dialog.m_pDrawing, nullptr);
    CString main;
    main.LoadString(kMain);
    // Here the drawing is named after the symbol, "7400." and the view word, without the part's
    // letter that the fixture's "UA." has.
    EXPECT_EQ(dialog.m_pDrawing->GetName(status), "7400." + main);
    ASSERT_NE(dialog.m_pEntry, nullptr);
    // This library's entries have no dash in front, and the combo shows them the same way: A to D.
    EXPECT_EQ(dialog.m_pEntry->GetEntryName(), CString("A"));

    g_drawingLibraryPaths.AddTail(shipped);
    // The same file, offered to the drawing picker. One document is listed, so the names stand
    // alone.
    EXPECT_EQ(DrawingsListed(CDrawingPickerDlg::kKind33), (std::vector<std::string>{"GND", "VCC"}));
}

// A typed pattern filters the names on OK wherever its wildcard stands, the first place too.
// The pattern matches names without regard to case.
TEST_F(Pickers, TheSymbolPickerFiltersByAPatternThatStartsWithItsWildcard) {
    g_libraryPaths.AddTail(PathOf(m_pFirst));
    for (const char* pattern : {"*V", "*v"}) {
        SCOPED_TRACE(pattern);
        CSymbolPickerDlg dialog(0, nullptr, nullptr, nullptr, nullptr, nullptr);
        std::vector<std::string> filtered;
        Steps({[pattern] {
                   // The pattern is captured by value and the text typed in the first step; U does
                   // not fit "*V" and V does, in either case.
                   SetItemText(CSymbolPickerDlg::kNameEdit, pattern);
                   PressOK();
               },
               [&] {
                   filtered = ListTexts(CSymbolPickerDlg::kNameList);
                   ::PostMessageA(Dialog(), WM_COMMAND, IDCANCEL, 0);
               }});
        EXPECT_EQ(dialog.DoModal(), IDCANCEL) << "a pattern is no choice";
        EXPECT_EQ(filtered, (std::vector<std::string>{"V"}));
    }
}

TEST_F(Pickers, TheSymbolPickerShowsEveryNameAgainForANameOfTwoFilesAndTakesTheSelectedOne) {
    g_libraryPaths.AddTail(PathOf(m_pFirst));
    g_libraryPaths.AddTail(PathOf(m_pSecond));
    // The fifth argument is the opening filter: it leaves the two U and hides "V - first".
    CSymbolPickerDlg dialog(0, nullptr, nullptr, nullptr, "U*", nullptr);
    std::vector<std::string> filtered, afterAmbiguous;
    Steps({[&] {
               filtered = ListTexts(CSymbolPickerDlg::kNameList);
               // A plain name found in both files. OK cannot decide between them, so the picker
               // stays open and drops the filter: both U and V are listed, three rows.
               SetItemText(CSymbolPickerDlg::kNameEdit, "U");
               PressOK();
           },
           [&] {
               afterAmbiguous = ListTexts(CSymbolPickerDlg::kNameList);
               // The row with the title settles the file, and the next OK takes the U of the
               // second library.
               SelectEntry(CSymbolPickerDlg::kNameList, "U - second");
               PressOK();
           }});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(filtered, (std::vector<std::string>{"U - first", "U - second"}));
    EXPECT_EQ(afterAmbiguous.size(), 3u) << "the filter is every name again";
    CStatus status;
    ASSERT_NE(dialog.m_pEntry, nullptr);
    // Both lists are named U and have a part A, so the document is what shows which one was taken.
    EXPECT_EQ(dialog.m_pEntry->GetList()->GetDocument(status), m_pSecond);
    EXPECT_EQ(g_selectedLibraryTitles.GetCount(), 2);
}

// Opened without a part, the symbol picker selects the files chosen last, or every file when none
// was chosen yet.
TEST_F(Pickers, TheSymbolPickerOpensOnTheFilesChosenLast) {
    g_libraryPaths.AddTail(PathOf(m_pFirst));
    g_libraryPaths.AddTail(PathOf(m_pSecond));
    // The titles put in the global list before opening and the rows expected, already sorted as
    // ListedOnOpening answers them. With one file chosen, the title behind the name goes.
    const struct {
        std::vector<const char*> chosenLast;
        std::vector<std::string> names;
    } cases[] = {
        {{}, {"U - first", "U - second", "V - first"}},
        {{"second"}, {"U"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chosenLast.size());
        // Emptied for each round, so that an earlier round's titles do not add to this one's.
        g_selectedLibraryTitles.RemoveAll();
        for (const char* title : c.chosenLast)
            g_selectedLibraryTitles.AddTail(title);
        CSymbolPickerDlg dialog(0, nullptr, nullptr, nullptr, nullptr, nullptr);
        EXPECT_EQ(ListedOnOpening(dialog, CSymbolPickerDlg::kNameList), c.names);
    }
}

TEST_F(Pickers, TheSymbolPickerKeepsThePartItWasOpenedWithOverTheFilesChosenLast) {
    g_libraryPaths.AddTail(PathOf(m_pFirst));
    g_libraryPaths.AddTail(PathOf(m_pSecond));
    // Chosen last was the file that does not hold the part. Its own U has just a part A, so part B
    // can be answered only if the picker goes to the first file.
    g_selectedLibraryTitles.AddTail("second");
    CStatus status;
    auto* pList = static_cast<CNamedList*>(m_pFirst->LoadNamedList("U", status));
    ASSERT_NE(pList, nullptr);
    // Item 1, part B, and not the first part: a picker that fell back to its default would answer
    // A and fail.
    CListEntry* pPartB = pList->GetItem(1, status);
    CString view;
    view.LoadString(kMain);
    auto* pViewB = dynamic_cast<CDrawing*>(m_pFirst->LoadElement(24, "UB." + view, status));
    ASSERT_NE(pViewB, nullptr);
    CSymbolPickerDlg dialog(0, pViewB, pPartB, "U", nullptr, nullptr);
    // The handle is kept from the first step, as the active window is another one once the dialog
    // has closed.
    HWND hDialog = nullptr;
    Steps({[&] {
               hDialog = Dialog();
               PressOK();
           },
           [&] {
               // Still open only when the preselection was lost: then Cancel ends it.
               if (::IsWindow(hDialog))
                   ::PostMessageA(hDialog, WM_COMMAND, IDCANCEL, 0);
           }});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    // Pointers are compared: the picker must answer the very entry and drawing it was given, not
    // others of the same name.
    EXPECT_EQ(dialog.m_pEntry, pPartB);
    EXPECT_EQ(dialog.m_pDrawing, pViewB);
}

// Opened with a part of two views, the symbol picker checks the view it was given and answers it.
TEST_F(Pickers, TheSymbolPickerOpensOnTheViewItWasGiven) {
    g_libraryPaths.AddTail(PathOf(m_pFirst));
    CStatus status;
    auto* pList = static_cast<CNamedList*>(m_pFirst->LoadNamedList("U", status));
    ASSERT_NE(pList, nullptr);
    CListEntry* pPartA = pList->GetItem(0, status);
    // Both views in turn. The main view is also the default, so the alternate one is the round
    // that shows the argument is used.
    for (const UINT nWord : {kMain, kAlternate}) {
        SCOPED_TRACE(nWord);
        CString word;
        word.LoadString(nWord);
        auto* pView = dynamic_cast<CDrawing*>(m_pFirst->LoadElement(24, "UA." + word, status));
        ASSERT_NE(pView, nullptr);
        CSymbolPickerDlg dialog(0, pView, pPartA, "U", nullptr, nullptr);
        // Starts as the opposite of what the round expects, so a step that did not run fails the
        // test.
        bool bAltChecked = nWord == kMain;
        Steps({[&] {
            bAltChecked = ::IsDlgButtonChecked(Dialog(), CSymbolPickerDlg::kAlternateView) == BST_CHECKED;
            PressOK();
        }});
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(bAltChecked, nWord == kAlternate);
        // OK without any choice in the dialog answers the view it was opened with.
        EXPECT_EQ(dialog.m_pDrawing, pView);
    }
}

} // namespace
} // namespace wd::test
