// The library browser over two library files: the stored circuits of the selected files, each
// row marked with its file when two are selected, a pattern that filters and keeps the browser
// open, a name it refuses (empty, unknown, or in two files), the files chosen at the last OK
// selected at the next opening, a file taken off the list, and the preview of the circuit under
// the cursor. The shipped parts library offers its circuits.
#include "dbcore/document/model_document.h"
#include "dbcore/model_engine.h"
#include "dialogs/library_browser_dialog.h"
#include "dialogs/library_doc_lists.h"
#include "dialogs/symbol_picker_dialog.h"
#include "elements/pages/drawing_page.h"
#include "graphics/objects/group.h"
#include "storage/kind36_container.h"
#include "tests/app/editor_fixture.h"
#include "tests/support/when_idle.h"

#include <functional>
#include <string>
#include <vector>

namespace wd::test {
namespace {

using Texts = std::vector<std::string>;

// The active window is looked up at each call, so the helpers built on it act on whichever dialog
// is in front. While the file dialog of Add is up, they reach that one and not the browser.
HWND Dialog() {
    return ::GetActiveWindow();
}

// Yields null when the active dialog has no such control, for instance while another dialog is in
// front.
HWND Item(UINT nID) {
    return ::GetDlgItem(Dialog(), static_cast<int>(nID));
}

// Reads the list box row by row in display order, so a test can compare the sorting along with the
// content. A count of zero or LB_ERR gives an empty vector.
Texts ListTexts(UINT nID) {
    Texts texts;
    const int nCount = static_cast<int>(::SendMessageA(Item(nID), LB_GETCOUNT, 0, 0));
    for (int i = 0; i < nCount; ++i) {
        char text[256] = "";
        ::SendMessageA(Item(nID), LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        texts.emplace_back(text);
    }
    return texts;
}

// LB_GETSEL returns a positive value for a selected row, 0 for an unselected one and LB_ERR, which
// is negative, on error, hence the test for > 0. The titles come back in list order, not in the
// order of selection.
Texts SelectedLibraries() {
    Texts selected;
    const Texts all = ListTexts(CLibraryBrowserDlg::kLibraryList);
    for (size_t i = 0; i < all.size(); ++i)
        if (::SendMessageA(Item(CLibraryBrowserDlg::kLibraryList), LB_GETSEL, i, 0) > 0)
            selected.push_back(all[i]);
    return selected;
}

// A list box sends its parent no notification when a message changes its selection, so the helpers
// send it themselves, with the code in the high word. It is sent and not posted: the dialog has
// handled it when this returns.
void Notify(UINT nID, WORD nCode) {
    ::SendMessageA(Dialog(), WM_COMMAND, MAKEWPARAM(nID, nCode), reinterpret_cast<LPARAM>(Item(nID)));
}

// The circuit row of that text selected, as a click does.
void SelectRow(const char* text) {
    // The search starts at the top with -1 and matches whole rows. If the text is not found, the
    // result is LB_ERR, which is -1, and LB_SETCURSEL then clears the selection, so a wrong text
    // shows up as no current row.
    const LRESULT nIndex = ::SendMessageA(Item(CLibraryBrowserDlg::kItemList), LB_FINDSTRINGEXACT,
                                          static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
    ::SendMessageA(Item(CLibraryBrowserDlg::kItemList), LB_SETCURSEL, static_cast<WPARAM>(nIndex), 0);
    // Without this the row would be highlighted, but the dialog would not fill in the name or the
    // preview.
    Notify(CLibraryBrowserDlg::kItemList, LBN_SELCHANGE);
}

// Only the library of that title selected.
void SelectOnlyLibrary(const char* title) {
    // An index of -1 in LB_SETSEL means every row, so the next call deselects the whole list
    // before one title is selected again.
    HWND hList = Item(CLibraryBrowserDlg::kLibraryList);
    ::SendMessageA(hList, LB_SETSEL, FALSE, static_cast<LPARAM>(-1));
    // The title must be in the list: LB_ERR equals -1, which the LB_SETSEL below would take as
    // every row.
    const LRESULT nIndex =
        ::SendMessageA(hList, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(title));
    ::SendMessageA(hList, LB_SETSEL, TRUE, nIndex);
    // One notification after both changes, so the dialog reacts to the final selection and not to
    // the empty one in between.
    Notify(CLibraryBrowserDlg::kLibraryList, LBN_SELCHANGE);
}

// Replaces the whole text at once, without keystrokes and without moving the focus. Tests that
// check where the focus goes rely on that.
void TypeName(const char* text) {
    ::SetWindowTextA(Item(CLibraryBrowserDlg::kNameEdit), text);
}

// Posted, so the step returns before the dialog handles the command. Whatever is read later in the
// same step still shows the old state; the outcome has to be read in the next step, or after
// DoModal returns.
void Press(UINT nID) {
    ::PostMessageA(Dialog(), WM_COMMAND, nID, 0);
}

// Both libraries hold a PULLUP, which gives the tests an ambiguous name, and the paths and choices
// live in global lists that the browser reads and changes. The fixture empties these lists around
// each test, so that no test sees the libraries of another.
class LibraryBrowser : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // Must come before MakeLibrary, which takes the engine from m_app.
        ASSERT_TRUE(Start());
        // The first file: PULLUP with one wire and RCFILTER with two; the second: PULLUP with
        // three and TAP with one.
        m_pFirst = MakeLibrary("first.wdd", {{"PULLUP", 1}, {"RCFILTER", 2}});
        // The two PULLUPs differ in their number of wires, 1 and 3, so the child count of a
        // preview tells which file it came from.
        m_pSecond = MakeLibrary("second.wdd", {{"PULLUP", 3}, {"TAP", 1}});
        ASSERT_NE(m_pFirst, nullptr);
        ASSERT_NE(m_pSecond, nullptr);
        // Empties the lists of whatever is in them by now, so that the two paths added next are
        // the whole list.
        Forget();
        g_libraryPaths.AddTail(m_pFirst->GetPathName());
        g_libraryPaths.AddTail(m_pSecond->GetPathName());
    }
    void TearDown() override {
        Forget();
        EditorTest::TearDown();
    }
    // Clears both the listed paths and the titles chosen at the last OK; a choice left behind
    // would change which libraries the next browser selects.
    static void Forget() {
        g_libraryPaths.RemoveAll();
        g_chosenLibraries.RemoveAll();
    }

    // The name is a borrowed pointer, so the string behind it must live until MakeLibrary returns.
    struct Circuit {
        const char* name;
        int nWires;
    };
    // Creates a document in the temporary folder, stores each circuit as an element holding a
    // drawing page of the same name, and saves it. A failure gives nullptr, which callers assert
    // on. The document is not closed here: tests go on to use its path and compare its pointer.
    CModelDocument* MakeLibrary(const char* name, const std::vector<Circuit>& circuits) {
        CStatus status;
        CModelEngine* pEngine = m_app->GetEngine();
        CModelDocument* pDocument = pEngine->CreateModelDocument(TempPath(name).c_str(), status);
        if (pDocument == nullptr)
            return nullptr;
        for (const Circuit& circuit : circuits) {
            CString circuitName = circuit.name;
            auto* pStore =
                static_cast<CKind36Container*>(pDocument->CreateKind36Element(status, circuitName));
            CDrawingPage* pPage = pStore->InsertItem(status, circuitName, -1);
            // Wire i runs from (0, 20i) to (40, 20i), so three wires lie at y = 0, 20 and 40. They
            // do not touch, and each counts as one child of the page.
            for (int i = 0; i < circuit.nWires; ++i) {
                const POINT points[] = {{0, 20 * i}, {40, 20 * i}};
                pPage->AddWireFromPoints(status, points, 2, 48);
            }
            // The wires are added before the page is committed, so that the stored circuit
            // contains them.
            pStore->CommitItem(status, pPage);
        }
        // The save is tried only if the status shows no failure; a failure in either place returns
        // nullptr.
        return status.IsFailure() || pEngine->SaveDocument(pDocument).IsFailure() ? nullptr : pDocument;
    }
    // The browser run through the steps; its result.
    static int Run(CLibraryBrowserDlg& browser, std::vector<std::function<void()>> steps) {
        // The steps are queued first because DoModal does not return until the dialog closes; they
        // run from inside its message loop. The last step therefore has to close the browser, or
        // the test would hang.
        Steps(std::move(steps));
        return browser.DoModal();
    }
    // A null element yields a text that matches no expected name, so a missing choice fails the
    // comparison with a readable message instead of crashing the test.
    static CString NameOf(CModelObject* pElement) {
        CStatus status;
        return pElement != nullptr ? pElement->GetName(status) : CString("<none>");
    }
    static CModelDocument* DocumentOf(CModelObject* pElement) {
        CStatus status;
        return pElement != nullptr ? pElement->GetDocument(status) : nullptr;
    }

    // Set in SetUp and compared by address, to tell which file a chosen circuit belongs to.
    CModelDocument* m_pFirst = nullptr;
    CModelDocument* m_pSecond = nullptr;
};

// Three browsers run in turn, each starting from what the one before left in g_chosenLibraries:
// first none, then both files, then the second alone.
TEST_F(LibraryBrowser, ARowChosenWithOKIsTheCircuitAndItsFilesAreRememberedForTheNextOpening) {
    CLibraryBrowserDlg browser(nullptr, nullptr, nullptr);
    Texts libraries, selected, rows, nameShown;
    // -1 can't be a child count, so a missing preview is told apart from an empty circuit.
    int nPreviewChildren = -1;
    char typed[64] = "";
    ASSERT_EQ(Run(browser, {[&] {
                      libraries = ListTexts(CLibraryBrowserDlg::kLibraryList);
                      selected = SelectedLibraries();
                      rows = ListTexts(CLibraryBrowserDlg::kItemList);
                      SelectRow("PULLUP - second");
                      ::GetWindowTextA(Item(CLibraryBrowserDlg::kNameEdit), typed, sizeof typed);
                      // The preview can be read in this same step because SelectRow sends its
                      // notification and waits for the dialog to handle it.
                      nPreviewChildren = browser.GetPreviewObject() != nullptr
                                             ? browser.GetPreviewObject()->GetChildCount()
                                             : -1;
                      Press(IDOK);
                  }}),
              IDOK);
    EXPECT_EQ(libraries, (Texts{"first", "second"}));
    EXPECT_EQ(selected, libraries) << "with none chosen before, every library is selected";
    EXPECT_EQ(rows, (Texts{"PULLUP - first", "PULLUP - second", "RCFILTER - first", "TAP - second"}))
        << "sorted by name";
    EXPECT_STREQ(typed, "PULLUP") << "the row's name goes into the name field";
    EXPECT_EQ(nPreviewChildren, 3) << "the preview shows the circuit's three wires";
    EXPECT_EQ(NameOf(browser.m_pSelected), CString("PULLUP"));
    // The name alone would fit either PULLUP; the document shows that the one from the clicked row
    // was taken.
    EXPECT_EQ(DocumentOf(browser.m_pSelected), m_pSecond);
    EXPECT_EQ(g_chosenLibraries.GetCount(), 2);

    // Only the second chosen: the next opening selects it alone, and its rows have no file.
    CLibraryBrowserDlg again(nullptr, nullptr, nullptr);
    ASSERT_EQ(Run(again, {[&] {
                      SelectOnlyLibrary("second");
                      // TAP is typed without selecting a row, so OK has to find the circuit by its
                      // name among the selected libraries.
                      TypeName("TAP");
                      Press(IDOK);
                  }}),
              IDOK);
    EXPECT_EQ(NameOf(again.m_pSelected), CString("TAP")) << "a name typed in full needs no click";
    CLibraryBrowserDlg third(nullptr, nullptr, nullptr);
    ASSERT_EQ(Run(third, {[&] {
                      selected = SelectedLibraries();
                      rows = ListTexts(CLibraryBrowserDlg::kItemList);
                      Press(IDCANCEL);
                  }}),
              IDCANCEL);
    EXPECT_EQ(selected, Texts{"second"});
    // With one library selected the rows carry the bare name, without " - second".
    EXPECT_EQ(rows, (Texts{"PULLUP", "TAP"}));
    EXPECT_EQ(g_chosenLibraries.GetCount(), 1) << "Cancel keeps what the last OK chose";
}

// Each step reads the result of the OK pressed in the step before and then sets up the next
// attempt. The one browser stays open throughout and is cancelled at the end.
TEST_F(LibraryBrowser, APatternFiltersAndARefusedNameKeepsTheBrowserOpen) {
    CLibraryBrowserDlg browser(nullptr, "R*", nullptr);
    // The defaults for open, focus, row and preview are the opposite of what the test expects
    // after a refusal, so a step that did not run can't pass unnoticed.
    struct Seen {
        Texts rows;
        bool bOpen = false;
        bool bNameFocused = false;
        int nCurrent = 0;
        bool bPreview = true;
    };
    Seen pattern, filtered, empty, unknown, several;
    HWND hDialog = nullptr;
    auto seen = [&](Seen& rSeen) {
        rSeen.rows = ListTexts(CLibraryBrowserDlg::kItemList);
        // Checks the handle kept from the first step, not the active window, which could by then
        // be a different one.
        rSeen.bOpen = ::IsWindow(hDialog) != 0;
        rSeen.bNameFocused = ::GetFocus() == Item(CLibraryBrowserDlg::kNameEdit);
        rSeen.nCurrent =
            static_cast<int>(::SendMessageA(Item(CLibraryBrowserDlg::kItemList), LB_GETCURSEL, 0, 0));
        rSeen.bPreview = browser.GetPreviewObject() != nullptr;
    };
    ASSERT_EQ(Run(browser, {[&] {
                                hDialog = Dialog();
                                seen(pattern);
                                // *T* matches RCFILTER and TAP but not PULLUP, so two of the four
                                // rows should remain.
                                TypeName("*T*");
                                Press(IDOK);
                            },
                            [&] {
                                seen(filtered);
                                // A row is selected and the focus put on OK before the refusal;
                                // otherwise the checks that the row is cleared and the focus moves
                                // to the name would hold without the dialog doing anything.
                                SelectRow("TAP - second");
                                ::SetFocus(Item(IDOK));
                                TypeName("");
                                Press(IDOK);
                            },
                            [&] {
                                seen(empty);
                                SelectRow("TAP - second");
                                ::SetFocus(Item(IDOK));
                                TypeName("NONE");
                                Press(IDOK);
                            },
                            [&] {
                                seen(unknown);
                                // *U* leaves just the two PULLUP rows. The four rows seen after
                                // the refused name then prove that the filter was reset.
                                TypeName("*U*");
                                Press(IDOK);
                            },
                            [&] {
                                TypeName("PULLUP");
                                Press(IDOK);
                            },
                            [&] {
                                seen(several);
                                Press(IDCANCEL);
                            }}),
              IDCANCEL);
    EXPECT_EQ(pattern.rows, Texts{"RCFILTER - first"}) << "the caller's pattern filters";
    EXPECT_EQ(filtered.rows, (Texts{"RCFILTER - first", "TAP - second"})) << "a typed pattern filters";
    EXPECT_TRUE(filtered.bOpen);
    for (const Seen* pRefused : {&empty, &unknown}) {
        EXPECT_TRUE(pRefused->bOpen);
        EXPECT_TRUE(pRefused->bNameFocused) << "the focus goes to the name";
        EXPECT_EQ(pRefused->nCurrent, LB_ERR) << "no row stays selected";
    }
    EXPECT_TRUE(several.bOpen) << "a name of two files chooses neither";
    EXPECT_EQ(several.rows.size(), 4u) << "the filter is every name again";
    EXPECT_FALSE(several.bPreview);
    // An OK that only filters or is refused stores no choice, and neither does Cancel.
    EXPECT_EQ(g_chosenLibraries.GetCount(), 0);
}

// Starts with three listed paths, one of which names a file that was not created, and ends with
// one.
TEST_F(LibraryBrowser, AFileTakenOffOrNoLongerOpeningLeavesTheList) {
    g_libraryPaths.AddTail(TempPath("gone.wdd").c_str());
    CLibraryBrowserDlg browser(nullptr, nullptr, nullptr);
    Texts before, after, rows;
    bool bPreview = true;
    ASSERT_EQ(Run(browser, {[&] {
                                before = ListTexts(CLibraryBrowserDlg::kLibraryList);
                                // Puts a circuit in the preview first, so that the empty preview
                                // at the end is a real change.
                                SelectRow("TAP - second");
                                SelectOnlyLibrary("first");
                                ::PostMessageA(
                                    Dialog(), WM_COMMAND, CLibraryBrowserDlg::kRemoveButton,
                                    reinterpret_cast<LPARAM>(Item(CLibraryBrowserDlg::kRemoveButton)));
                            },
                            [&] {
                                after = ListTexts(CLibraryBrowserDlg::kLibraryList);
                                rows = ListTexts(CLibraryBrowserDlg::kItemList);
                                bPreview = browser.GetPreviewObject() != nullptr;
                                Press(IDCANCEL);
                            }}),
              IDCANCEL);
    EXPECT_EQ(before, (Texts{"first", "second"})) << "a path that does not open is not listed";
    EXPECT_EQ(after, Texts{"second"});
    EXPECT_TRUE(rows.empty()) << "no library is selected";
    EXPECT_FALSE(bPreview);
    // Both the removed file and the path that did not open are gone from the global list, not just
    // from the list box.
    ASSERT_EQ(g_libraryPaths.GetCount(), 1);
    EXPECT_EQ(g_libraryPaths.GetHead(), m_pSecond->GetPathName());
}

// Add... opens a library through the file dialog and selects it alone; a file whose title is
// already listed adds nothing.
TEST_F(LibraryBrowser, AnAddedLibraryIsSelectedAloneAndATitleListedAlreadyAddsNothing) {
    // Created on disk but not put in g_libraryPaths, so the browser can get it only through Add.
    CModelDocument* pThird = MakeLibrary("third.wdd", {{"DIVIDER", 2}});
    ASSERT_NE(pThird, nullptr);
    CLibraryBrowserDlg browser(nullptr, nullptr, nullptr);
    Texts added, selected, rows, again;
    // Posted, because the file dialog runs its own message loop: a sent command would hold this
    // step until that dialog closed, and the next step has to type into it.
    const auto pressAdd = [] {
        ::PostMessageA(Dialog(), WM_COMMAND, CLibraryBrowserDlg::kAddButton,
                       reinterpret_cast<LPARAM>(Item(CLibraryBrowserDlg::kAddButton)));
    };
    // Runs while the file dialog is in front, so the full path goes into its name field and Enter
    // accepts it.
    const auto pick = [this](CModelDocument* pDocument) {
        Type(std::string(pDocument->GetPathName()));
        Key(VK_RETURN);
    };
    ASSERT_EQ(Run(browser, {pressAdd, [&] { pick(pThird); },
                            [&] {
                                added = ListTexts(CLibraryBrowserDlg::kLibraryList);
                                selected = SelectedLibraries();
                                rows = ListTexts(CLibraryBrowserDlg::kItemList);
                                pressAdd();
                            },
                            [&] { pick(m_pFirst); },
                            [&] {
                                again = ListTexts(CLibraryBrowserDlg::kLibraryList);
                                Press(IDCANCEL);
                            }}),
              IDCANCEL);
    EXPECT_EQ(added, (Texts{"first", "second", "third"}));
    EXPECT_EQ(selected, Texts{"third"});
    EXPECT_EQ(rows, Texts{"DIVIDER"});
    EXPECT_EQ(again, added);
    // Two paths from SetUp plus the third; picking first.wdd again added no duplicate.
    EXPECT_EQ(g_libraryPaths.GetCount(), 3);
    // TempPath of an empty name gives the folder with its separator, and the last character is
    // cut: "/tmp/x/" would become "/tmp/x".
    const std::string folder = TempPath("");
    EXPECT_EQ(g_lastLibraryDir, CString(folder.substr(0, folder.size() - 1).c_str()))
        << "the folder of the last file picked, without its trailing separator";
}

// An Add given up in its file dialog leaves the chosen row and its preview as they were.
// So does an add of a file whose title is listed already: nothing is added.
TEST_F(LibraryBrowser, AnAddGivenUpKeepsTheChosenRowAndItsPreview) {
    // The first pass cancels the file dialog, the second picks a listed file. Both cancel the
    // browser, so no choice is stored and the second pass also starts with both libraries
    // selected.
    for (const bool bListed : {false, true}) {
        SCOPED_TRACE(bListed);
        CLibraryBrowserDlg browser(nullptr, nullptr, nullptr);
        // The starting values are those of a lost selection and preview, so the test passes only
        // if the last step really read them.
        LRESULT nChosen = LB_ERR;
        BOOL bPreview = FALSE;
        ASSERT_EQ(Run(browser,
                      {[] {
                           SelectRow("TAP - second");
                           ::PostMessageA(Dialog(), WM_COMMAND, CLibraryBrowserDlg::kAddButton,
                                          reinterpret_cast<LPARAM>(Item(CLibraryBrowserDlg::kAddButton)));
                       },
                       [&] {
                           // The file dialog is the active window here, so this Cancel closes it
                           // and leaves the browser open.
                           if (!bListed) {
                               Press(IDCANCEL);
                               return;
                           }
                           Type(m_pFirst->GetPathName().GetString());
                           Key(VK_RETURN);
                       },
                       [&] {
                           nChosen = ::SendMessageA(Item(CLibraryBrowserDlg::kItemList), LB_GETCURSEL, 0, 0);
                           bPreview = browser.GetPreviewObject() != nullptr;
                           Press(IDCANCEL);
                       }}),
                  IDCANCEL);
        // Rows count from 0: PULLUP - first, PULLUP - second, RCFILTER - first, TAP - second.
        EXPECT_EQ(nChosen, 3) << "TAP - second, the fourth row";
        EXPECT_TRUE(bPreview);
    }
}

// A file picked in the root folder leaves the next Add in the root: its separator is the whole
// folder and is kept.
TEST_F(LibraryBrowser, AFilePickedInTheRootFolderOpensTheNextAddInTheRoot) {
    CLibraryBrowserDlg browser(nullptr, nullptr, nullptr);
    ASSERT_EQ(Run(browser, {[] {
                                ::PostMessageA(
                                    Dialog(), WM_COMMAND, CLibraryBrowserDlg::kAddButton,
                                    reinterpret_cast<LPARAM>(Item(CLibraryBrowserDlg::kAddButton)));
                            },
                            [this] {
                                // Its title is listed already, so nothing is opened.
                                Type("/first.wdd");
                                Key(VK_RETURN);
                            },
                            [] { Press(IDCANCEL); }}),
              IDCANCEL);
    // Cutting the separator here as for other folders would turn "/" into an empty string.
    EXPECT_EQ(g_lastLibraryDir, CString("/"));
}

// Typing scrolls the first row that begins with the text to the top of the list, unless that row
// is the typed name itself.
TEST_F(LibraryBrowser, TypingScrollsToTheFirstRowThatBeginsWithTheText) {
    std::vector<Circuit> many;
    std::vector<std::string> names;
    // Names C10 to C29, which sort in the order they are made, so row i holds C(10 + i).
    for (int i = 0; i < 20; ++i)
        names.push_back("C" + std::to_string(10 + i));
    // A separate loop, run once names is complete: its strings could move while the vector grows,
    // and the pointers kept in many would dangle.
    for (const std::string& name : names)
        many.push_back({name.c_str(), 1});
    CModelDocument* pMany = MakeLibrary("many.wdd", many);
    ASSERT_NE(pMany, nullptr);
    // Drops the two libraries of SetUp, so that the row numbers depend on this file alone.
    Forget();
    g_libraryPaths.AddTail(pMany->GetPathName());
    CLibraryBrowserDlg browser(nullptr, nullptr, nullptr);
    const auto top = [] {
        return static_cast<int>(::SendMessageA(Item(CLibraryBrowserDlg::kItemList), LB_GETTOPINDEX, 0, 0));
    };
    // Real keystrokes instead of TypeName, with the old text selected first so that the first key
    // replaces it.
    const auto typeName = [this](const char* text) {
        ::SetFocus(Item(CLibraryBrowserDlg::kNameEdit));
        ::SendMessageA(Item(CLibraryBrowserDlg::kNameEdit), EM_SETSEL, 0, -1);
        Type(text);
    };
    int nPrefix = -1, nExact = -1;
    ASSERT_EQ(Run(browser, {[&] { typeName("C2"); },
                            [&] {
                                nPrefix = top();
                                ::SendMessageA(Item(CLibraryBrowserDlg::kItemList), LB_SETTOPINDEX, 0, 0);
                                // The prefixes C and C1 both lead to C10, row 0, which is at the
                                // top already. C15 is row 5 and is the typed name itself, so the
                                // list should still stand at 0.
                                typeName("C15");
                            },
                            [&] {
                                nExact = top();
                                Press(IDCANCEL);
                            }}),
              IDCANCEL);
    // C20 is row 10 of 20. It can reach the top only while the list shows no more than ten rows,
    // so a taller list box would need more circuits here.
    EXPECT_EQ(nPrefix, 10) << "C20 at the top";
    EXPECT_EQ(nExact, 0) << "the typed name itself does not scroll";
}

TEST_F(LibraryBrowser, ACircuitPassedInIsSelectedInItsOwnFile) {
    CStatus status;
    CModelObject* pTap = m_pSecond->LoadKind36Element("TAP", status);
    ASSERT_NE(pTap, nullptr);
    // Only the other file counts as chosen last, so the second library can be selected only
    // because the circuit passed in belongs to it.
    g_chosenLibraries.AddTail("first");
    CLibraryBrowserDlg browser(pTap, nullptr, nullptr);
    Texts selected;
    int nCurrent = LB_ERR;
    ASSERT_EQ(Run(browser, {[&] {
                      selected = SelectedLibraries();
                      nCurrent = static_cast<int>(
                          ::SendMessageA(Item(CLibraryBrowserDlg::kItemList), LB_GETCURSEL, 0, 0));
                      // OK with nothing touched has to return the very object passed in, which the
                      // last check compares by address.
                      Press(IDOK);
                  }}),
              IDOK);
    EXPECT_EQ(selected, (Texts{"first", "second"})) << "its own file beside those chosen last";
    EXPECT_NE(nCurrent, LB_ERR);
    EXPECT_EQ(browser.m_pSelected, pTap);
}

TEST_F(LibraryBrowser, TheShippedLibraryOffersItsCircuits) {
    Forget();
    // The path is joined at compile time from the build folder, where parts.wdd must exist before
    // this test runs.
    g_libraryPaths.AddTail(WD_BINARY_DIR "/parts.wdd");
    CLibraryBrowserDlg browser(nullptr, nullptr, nullptr);
    Texts rows;
    int nChildren = 0;
    ASSERT_EQ(Run(browser, {[&] {
                      rows = ListTexts(CLibraryBrowserDlg::kItemList);
                      SelectRow("PULLUP");
                      // A missing preview counts as 0 children, which fails the check for 3 below.
                      nChildren = browser.GetPreviewObject() != nullptr
                                      ? browser.GetPreviewObject()->GetChildCount()
                                      : 0;
                      Press(IDOK);
                  }}),
              IDOK);
    EXPECT_EQ(rows, (Texts{"LEDDRIVE", "PULLUP", "RCFILTER"}));
    EXPECT_EQ(nChildren, 3) << "the resistor and its two wires";
}

} // namespace
} // namespace wd::test
