// The entry dialogs: the name prompt's caption and its 31-character limit, the four-button
// question whose fourth answer exists only when asked for, and the modeless name pair that hands
// its names to the project until it is closed; the texts of a placed net symbol as the editor
// shows them when the symbol is opened.
#include "dbcore/document/model_document.h"
#include "dbcore/objects/model_object.h"
#include "dialogs/entry_dialogs.h"
#include "dialogs/new_elements.h"
#include "dialogs/value_dialog.h"
#include "documents/design/design_doc.h"
#include "elements/pages/drawing_page.h"
#include "graphics/shapes/placed_services.h"
#include "platform/win/dialogs/common_dialogs.h"
#include "platform/win/dialogs/message_box.h"
#include "storage/stored_item_container.h"
#include "tests/app/editor_fixture.h"
#include "tests/app/frame_fixture.h"
#include "tests/app/kind_object.h"
#include "tests/support/when_idle.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace wd::test {
namespace {

class EntryDialogs : public FrameTest {};

HWND Dialog() {
    return ::GetActiveWindow();
}

CString WindowText(HWND hWnd) {
    char text[256] = "";
    ::GetWindowTextA(hWnd, text, sizeof text);
    return text;
}

TEST_F(EntryDialogs, TheNamePromptShowsItsPromptInTheCaptionAndTakesTheTypedName) {
    CNameEntryDlg dialog("CONT1", "Sheet %d container", nullptr);
    CString caption, shown;
    Steps({[&] {
        caption = WindowText(Dialog());
        shown = WindowText(::GetDlgItem(Dialog(), CNameEntryDlg::kTextField));
        ::SetDlgItemTextA(Dialog(), CNameEntryDlg::kTextField, "POWER");
        ::PostMessageA(Dialog(), WM_COMMAND, IDOK, 0);
    }});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(caption, CString("New Sheet %d container")) << "the prompt goes in as text, not as a format";
    EXPECT_EQ(shown, CString("CONT1"));
    EXPECT_EQ(dialog.m_strText, CString("POWER"));

    // A caption past 127 characters is cut there.
    const std::string prompt(200, 'x');
    CNameEntryDlg longer("", prompt.c_str(), nullptr);
    Steps({[&] {
        caption = WindowText(Dialog());
        ::PostMessageA(Dialog(), WM_COMMAND, IDCANCEL, 0);
    }});
    ASSERT_EQ(longer.DoModal(), IDCANCEL);
    EXPECT_EQ(caption, CString(("New " + prompt).substr(0, 127).c_str()));
}

TEST_F(EntryDialogs, TheNamePromptRefusesANameOverThirtyOneCharactersAndStaysOpen) {
    WdResetMessageBoxScript();
    WdScriptMessageBoxAnswers({IDOK});
    CNameEntryDlg dialog("", "Container", nullptr);
    HWND hDialog = nullptr;
    BOOL bStillOpen = FALSE;
    Steps({[&] {
               hDialog = Dialog();
               ::SetDlgItemTextA(hDialog, CNameEntryDlg::kTextField, std::string(40, 'A').c_str());
               ::PostMessageA(hDialog, WM_COMMAND, IDOK, 0);
           },
           [&] {
               bStillOpen = ::IsWindow(hDialog);
               ::SetDlgItemTextA(hDialog, CNameEntryDlg::kTextField, std::string(31, 'B').c_str());
               ::PostMessageA(hDialog, WM_COMMAND, IDOK, 0);
           }});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(bStillOpen);
    EXPECT_EQ(WdShownMessageBoxes().size(), 1u) << "the class library's message on the long name";
    EXPECT_EQ(dialog.m_strText, CString(std::string(31, 'B').c_str()));
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
}

TEST_F(EntryDialogs, TheQuestionAnswersWithThePressedButtonAndOffersTheFourthOnlyWhenAsked) {
    struct Case {
        BOOL bFourth;
        UINT nPress;
        INT_PTR expected;
    };
    for (const Case c : {Case{TRUE, CTwoTextDlg::kFourthButton, CTwoTextDlg::kFourthButton},
                         Case{TRUE, CTwoTextDlg::kThirdButton, CTwoTextDlg::kThirdButton},
                         Case{FALSE, CTwoTextDlg::kFirstButton, CTwoTextDlg::kFirstButton},
                         Case{FALSE, CTwoTextDlg::kFourthButton, IDCANCEL}}) {
        CTwoTextDlg dialog("Object X exists already.", "Paste", c.bFourth, nullptr);
        CString caption, message;
        BOOL bEnabled = FALSE;
        HWND hDialog = nullptr;
        std::vector<std::function<void()>> steps{[&] {
            hDialog = Dialog();
            caption = WindowText(hDialog);
            message = WindowText(::GetDlgItem(hDialog, CTwoTextDlg::kMessageText));
            bEnabled = ::IsWindowEnabled(::GetDlgItem(hDialog, CTwoTextDlg::kFourthButton));
            ::SendMessageA(::GetDlgItem(hDialog, static_cast<int>(c.nPress)), BM_CLICK, 0, 0);
            // A command posted for a disabled fourth button is ignored too.
            if (!c.bFourth)
                ::PostMessageA(hDialog, WM_COMMAND, CTwoTextDlg::kFourthButton, 0);
        }};
        if (c.expected == IDCANCEL)
            steps.push_back([&] { ::PostMessageA(hDialog, WM_COMMAND, IDCANCEL, 0); });
        Steps(steps);
        EXPECT_EQ(dialog.DoModal(), c.expected)
            << c.nPress << (c.bFourth ? " with" : " without") << " the fourth";
        EXPECT_EQ(caption, CString("Paste"));
        EXPECT_EQ(message, CString("Object X exists already."));
        EXPECT_EQ(bEnabled, c.bFourth);
    }
}

// The buttons take their captions from one text, a line each; without one, or past its last line,
// they keep the template's.
TEST_F(EntryDialogs, TheQuestionsButtonsTakeTheLinesOfTheirText) {
    const auto captions = [](UINT nButtonTexts) {
        CTwoTextDlg dialog("Save the design?", "Save", TRUE, nullptr);
        dialog.m_nButtonTexts = nButtonTexts;
        std::vector<std::string> shown;
        Steps({[&] {
            for (UINT nButton = CTwoTextDlg::kFirstButton; nButton <= CTwoTextDlg::kFourthButton; ++nButton)
                shown.emplace_back(WindowText(::GetDlgItem(Dialog(), static_cast<int>(nButton))).GetString());
            ::PostMessageA(Dialog(), WM_COMMAND, IDCANCEL, 0);
        }});
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        return shown;
    };
    EXPECT_EQ(captions(4697), (std::vector<std::string>{"&Save", "&Cancel", "S&kip", "Save &All"}));
    const std::vector<std::string> plain = captions(0);
    ASSERT_EQ(plain.size(), 4u);
    EXPECT_NE(plain[0], "&Save") << "the template's own caption";
    // A text of one line captions the first button alone.
    EXPECT_EQ(captions(2389), (std::vector<std::string>{"(default font)", plain[1], plain[2], plain[3]}));
}

TEST_F(EntryDialogs, TheObjectNameDialogNamesTheObjectsKindUnlessGivenACaption) {
    struct Case {
        int nKind;
        UINT nCaptionId;
        const char* expected;
    };
    for (const Case c : {Case{64, 0, "Rename Frame"}, Case{9, 0, "Rename Container"}, Case{12, 0, "Rename"},
                         Case{64, 6722, "Label"}}) {
        KindObject object(c.nKind);
        CItemNameDlg dialog("OLD", &object, c.nCaptionId, nullptr);
        CString caption;
        Steps({[&] {
            caption = WindowText(Dialog());
            ::SetDlgItemTextA(Dialog(), CItemNameDlg::kNameField, "NEW");
            ::PostMessageA(Dialog(), WM_COMMAND, IDOK, 0);
        }});
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_EQ(std::string(caption), c.expected) << c.nKind;
        EXPECT_EQ(dialog.m_strName, CString("NEW"));
    }
}

TEST_F(EntryDialogs, TheObjectNameDialogRefusesALeadingTildeForADrawingOnly) {
    struct Case {
        int nKind;
        const char* typed;
        bool bRefused;
    };
    for (const Case c : {Case{33, "~check", true}, Case{64, "~", true}, Case{34, "check~", false},
                         Case{9, "~cont", false}}) {
        WdResetMessageBoxScript();
        WdScriptMessageBoxAnswers({IDOK});
        KindObject object(c.nKind);
        CItemNameDlg dialog("OLD", &object, nullptr);
        HWND hDialog = nullptr;
        BOOL bStillOpen = FALSE;
        int nFocus = 0;
        std::vector<std::function<void()>> steps{[&] {
            hDialog = Dialog();
            ::SetDlgItemTextA(hDialog, CItemNameDlg::kNameField, c.typed);
            ::PostMessageA(hDialog, WM_COMMAND, IDOK, 0);
        }};
        if (c.bRefused) {
            steps.push_back([&] {
                bStillOpen = ::IsWindow(hDialog);
                nFocus = ::GetDlgCtrlID(::GetFocus());
                ::SetDlgItemTextA(hDialog, CItemNameDlg::kNameField, "NEW");
                ::PostMessageA(hDialog, WM_COMMAND, IDOK, 0);
            });
        }
        Steps(steps);
        ASSERT_EQ(dialog.DoModal(), IDOK) << c.typed;
        if (c.bRefused) {
            EXPECT_TRUE(bStillOpen) << c.nKind;
            EXPECT_EQ(nFocus, static_cast<int>(CItemNameDlg::kNameField));
            ASSERT_EQ(WdShownMessageBoxes().size(), 1u) << c.nKind;
            EXPECT_NE(WdShownMessageBoxes()[0].text.find("may not start with ~"), std::string::npos);
            EXPECT_EQ(dialog.m_strName, CString("NEW"));
        } else {
            EXPECT_TRUE(WdShownMessageBoxes().empty()) << c.nKind << " " << c.typed;
            EXPECT_EQ(dialog.m_strName, CString(c.typed));
        }
    }
}

TEST_F(EntryDialogs, TheFilePairDialogClosesOnlyWithBothNamesAndOtherwiseFocusesTheMissingOne) {
    CFilePairDlg dialog(nullptr);
    HWND hDialog = nullptr;
    int nFocusFirst = 0, nFocusSecond = 0;
    Steps({[&] {
               hDialog = Dialog();
               ::SetDlgItemTextA(hDialog, CFilePairDlg::kFirstField, "");
               ::PostMessageA(hDialog, WM_COMMAND, IDOK, 0);
           },
           [&] {
               nFocusFirst = ::GetDlgCtrlID(::GetFocus());
               ::SetDlgItemTextA(hDialog, CFilePairDlg::kFirstField, "a.txt");
               ::SetDlgItemTextA(hDialog, CFilePairDlg::kSecondField, "");
               ::PostMessageA(hDialog, WM_COMMAND, IDOK, 0);
           },
           [&] {
               nFocusSecond = ::GetDlgCtrlID(::GetFocus());
               ::SetDlgItemTextA(hDialog, CFilePairDlg::kSecondField, "b.txt");
               ::PostMessageA(hDialog, WM_COMMAND, IDOK, 0);
           }});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(nFocusFirst, static_cast<int>(CFilePairDlg::kFirstField));
    EXPECT_EQ(nFocusSecond, static_cast<int>(CFilePairDlg::kSecondField));
    EXPECT_EQ(dialog.m_strFirst, CString("a.txt"));
    EXPECT_EQ(dialog.m_strSecond, CString("b.txt"));
}

TEST_F(EntryDialogs, BrowsingForTheFirstFileKeepsWhatWasTypedInTheSecond) {
    CFilePairDlg dialog(nullptr);
    HWND hDialog = nullptr;
    CString first, second, browseCaption;
    Steps({[&] {
               hDialog = Dialog();
               ::SetDlgItemTextA(hDialog, CFilePairDlg::kSecondField, "typed.txt");
               ::PostMessageA(hDialog, WM_COMMAND, CFilePairDlg::kBrowseButton, 0);
           },
           [&] {
               // The open dialog: an absolute name chosen.
               HWND hOpen = Dialog();
               browseCaption = WindowText(hOpen);
               ::SetDlgItemTextA(hOpen, edt1, "/tmp/chosen.net");
               ::SendMessageA(hOpen, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                              reinterpret_cast<LPARAM>(::GetDlgItem(hOpen, IDOK)));
           },
           [&] {
               first = WindowText(::GetDlgItem(hDialog, CFilePairDlg::kFirstField));
               second = WindowText(::GetDlgItem(hDialog, CFilePairDlg::kSecondField));
               ::PostMessageA(hDialog, WM_COMMAND, IDOK, 0);
           }});
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(first, CString("/tmp/chosen.net"));
    EXPECT_EQ(second, CString("typed.txt"));
    EXPECT_EQ(dialog.m_strFirst, CString("/tmp/chosen.net"));
    EXPECT_EQ(browseCaption, CString("Open")) << "a file to read, not one to write";
}

TEST_F(EntryDialogs, TheFindDialogsTakeTheirTextMatchAndChoiceAndALockedLayerIsAlwaysTheSecond) {
    struct Case {
        BOOL bNumber, bLock;
        int nInitial;
        UINT nClick; // 0: none
        int nExpected;
        BOOL bEnabled;
    };
    for (const Case c : {Case{FALSE, FALSE, 0, 0, -1, TRUE}, Case{FALSE, FALSE, 0, 5639, 2, TRUE},
                         Case{TRUE, FALSE, 0, 5722, 1, TRUE}, Case{TRUE, FALSE, 1, 0, 1, TRUE},
                         Case{TRUE, TRUE, 0, 0, 1, FALSE}}) {
        SCOPED_TRACE(testing::Message() << c.bNumber << c.bLock << c.nInitial << " " << c.nClick);
        std::unique_ptr<CValueDlg> pDialog;
        if (c.bNumber)
            pDialog = std::make_unique<CNumberDlg>("U1", 1, c.nInitial, c.bLock, nullptr);
        else
            pDialog = std::make_unique<CValueDlg>("U1", 1, c.nInitial, nullptr);
        const UINT nFirstChoice = c.bNumber ? CNumberDlg::kChoiceGroup : CValueDlg::kChoiceGroup;
        BOOL abEnabled[2] = {};
        int nShown = -1;
        Steps({[&] {
            HWND hDialog = Dialog();
            for (int i = 0; i < 2; ++i)
                abEnabled[i] = ::IsWindowEnabled(::GetDlgItem(hDialog, static_cast<int>(nFirstChoice) + i));
            for (int i = 0; i < 7; ++i)
                if (::IsDlgButtonChecked(hDialog, static_cast<int>(nFirstChoice) + i))
                    nShown = i;
            if (c.nClick != 0)
                ::SendMessageA(::GetDlgItem(hDialog, static_cast<int>(c.nClick)), BM_CLICK, 0, 0);
            ::SetDlgItemTextA(hDialog, CValueDlg::kTextField, "R*");
            ::CheckDlgButton(hDialog, CValueDlg::kCheck, BST_UNCHECKED);
            ::PostMessageA(hDialog, WM_COMMAND, IDOK, 0);
        }});
        ASSERT_EQ(pDialog->DoModal(), IDOK);
        EXPECT_EQ(pDialog->m_nChoice, c.nExpected);
        EXPECT_EQ(abEnabled[0], c.bEnabled);
        EXPECT_EQ(abEnabled[1], c.bEnabled);
        if (c.nClick == 0) {
            EXPECT_EQ(nShown, c.nExpected) << "the choice is shown before it is taken back";
        }
        EXPECT_EQ(pDialog->m_strText, CString("R*"));
        EXPECT_EQ(pDialog->m_nCheck, 0);
    }
}

// A name-pair dialog opened for the project the way the project's command opens it.
CNamePairDlg* OpenNamePair(CDesignDoc& doc, LPCSTR lpszFirst, LPCSTR lpszSecond, int nFirstFlag) {
    auto* pDialog = new CNamePairDlg(&doc, lpszFirst, lpszSecond, nFirstFlag, 2, nullptr);
    EXPECT_NE(pDialog->GetSafeHwnd(), nullptr);
    doc.SetNamePairDialog(pDialog);
    return pDialog;
}

void TypeNames(HWND hDialog, const char* first, const char* second) {
    ::SetDlgItemTextA(hDialog, CNamePairDlg::kFirstField, first);
    ::SetDlgItemTextA(hDialog, CNamePairDlg::kSecondField, second);
}

TEST_F(EntryDialogs, EveryNamePairButtonHandsTheTypedNamesToTheProjectAndTheDialogStaysOpen) {
    for (int nFirstFlag : {0, 1}) {
        for (const UINT nButton : CNamePairDlg::kModeButtons) {
            SCOPED_TRACE(testing::Message() << nButton << " flag " << nFirstFlag);
            CDesignDoc doc;
            CNamePairDlg* pDialog = OpenNamePair(doc, "VCC", "GND", nFirstFlag);
            HWND hDialog = pDialog->GetSafeHwnd();
            EXPECT_TRUE(::IsWindowVisible(hDialog)) << "shown at once, no modal run";
            EXPECT_EQ(WindowText(::GetDlgItem(hDialog, CNamePairDlg::kFirstField)), CString("VCC"));
            EXPECT_EQ(WindowText(::GetDlgItem(hDialog, CNamePairDlg::kSecondField)), CString("GND"));
            EXPECT_EQ(static_cast<int>(::IsDlgButtonChecked(hDialog, CNamePairDlg::kFirstFlagCheck)),
                      nFirstFlag);
            for (const UINT nOption : CNamePairDlg::kOptionChecks)
                EXPECT_EQ(::IsDlgButtonChecked(hDialog, nOption), 0u) << nOption;

            TypeNames(hDialog, "NET1", "NET2");
            ::CheckDlgButton(hDialog, CNamePairDlg::kOptionChecks[1], BST_CHECKED);
            ::CheckDlgButton(hDialog, CNamePairDlg::kFirstFlagCheck,
                             nFirstFlag ? BST_UNCHECKED : BST_CHECKED);
            ::SendMessageA(::GetDlgItem(hDialog, static_cast<int>(nButton)), BM_CLICK, 0, 0);
            // The boxes are the dialog's own: read back, held in its members.
            EXPECT_EQ(pDialog->m_anOptions[0], 0);
            EXPECT_EQ(pDialog->m_anOptions[1], 1);
            EXPECT_EQ(pDialog->m_anOptions[2], 0);
            EXPECT_EQ(pDialog->m_nFirstFlag, 1 - nFirstFlag);
            EXPECT_EQ(doc.GetDialogText1(), CString("NET1"));
            EXPECT_EQ(doc.GetDialogText2(), CString("NET2"));
            EXPECT_TRUE(::IsWindow(hDialog));
            EXPECT_EQ(doc.GetNamePairDialog(), pDialog);
            // Pressed again with other names: the latest pair is the project's.
            TypeNames(hDialog, "A", "");
            ::SendMessageA(::GetDlgItem(hDialog, static_cast<int>(nButton)), BM_CLICK, 0, 0);
            EXPECT_EQ(doc.GetDialogText1(), CString("A"));
            EXPECT_EQ(doc.GetDialogText2(), CString(""));
            ::SendMessageA(hDialog, WM_COMMAND, IDCANCEL, 0);
        }
    }
}

TEST_F(EntryDialogs, ClosingTheNamePairStoresNothingAndTheProjectForgetsTheDialog) {
    struct Case {
        const char* how;
        std::function<void(HWND)> close;
    };
    const Case cases[] = {
        {"Close", [](HWND h) { ::SendMessageA(::GetDlgItem(h, IDCANCEL), BM_CLICK, 0, 0); }},
        {"close box", [](HWND h) { ::PostMessageA(h, WM_CLOSE, 0, 0); }},
        // Taken down without Cancel (its owner went): still forgotten, never left dangling.
        {"destroyed", [](HWND h) { ::DestroyWindow(h); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        CDesignDoc doc;
        HWND hDialog = OpenNamePair(doc, "VCC", "GND", 0)->GetSafeHwnd();
        ::SendMessageA(::GetDlgItem(hDialog, static_cast<int>(CNamePairDlg::kModeButtons[0])), BM_CLICK, 0,
                       0);
        TypeNames(hDialog, "TYPED", "LATER");
        c.close(hDialog);
        Pump();
        EXPECT_FALSE(::IsWindow(hDialog));
        EXPECT_EQ(doc.GetNamePairDialog(), nullptr) << "a new one may be opened";
        EXPECT_EQ(doc.GetDialogText1(), CString("VCC")) << "the closing call stores nothing";
        EXPECT_EQ(doc.GetDialogText2(), CString("GND"));
    }
    // Cancel's call is the final one, whatever the dialog holds; a dialog the project does not
    // hold leaves the project's own alone when it goes.
    CDesignDoc doc;
    CNamePairDlg* pHeld = OpenNamePair(doc, "VCC", "GND", 0);
    auto* pOther = new CNamePairDlg(&doc, "", "", 0, 0, nullptr);
    pOther->DestroyWindow();
    EXPECT_EQ(doc.GetNamePairDialog(), pHeld);
    pHeld->m_strFirst = "HELD";
    ::SendMessageA(pHeld->GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0);
    EXPECT_EQ(doc.GetNamePairDialog(), nullptr);
    EXPECT_TRUE(doc.GetDialogText1().IsEmpty());
}

TEST_F(EntryDialogs, AProjectThatClosesTakesItsOpenNamePairDialogDown) {
    auto doc = std::make_unique<CDesignDoc>();
    HWND hDialog = OpenNamePair(*doc, "VCC", "GND", 0)->GetSafeHwnd();
    doc.reset();
    EXPECT_FALSE(::IsWindow(hDialog)) << "its buttons would call a project that is gone";
}

using ObjectInfo = EditorTest;

TEST_F(ObjectInfo, OpeningANetSymbolOfKind77ShowsItsFirstTwoTextsJoinedAndTheThirdBelow) {
    ASSERT_TRUE(Start());
    CModelDocument document(m_app->GetEngine(), TempPath("info.dsn").c_str());
    CString containerName("CONT");
    CStatus status;
    auto* pContainer =
        dynamic_cast<CStoredItemContainer*>(document.CreateItemContainer(status, containerName));
    ASSERT_NE(pContainer, nullptr);
    CDrawingPage* pPage = CreateChildWithDefaults(pContainer, "SHEET1");
    ASSERT_NE(pPage, nullptr);
    struct Case {
        CModelObject* pElement;
        const char* expected;
    };
    const Case cases[] = {
        {pPage->AddKind77Element(status, "T1", "R1", "10k", "0805", nullptr, 0, 0, 0, 0), "R110k\r\n0805"},
        {pPage->AddKind77Element(status, "T2", "", "", "TP", nullptr, 10, 0, 0, 0), "\r\nTP"},
        // Any other element has no texts to tell.
        {pPage->AddKind23Element(status, "VCC", nullptr, 20, 0, 0, 0), "\r\n"},
    };
    for (const Case& c : cases) {
        ASSERT_NE(c.pElement, nullptr);
        CString shown;
        BOOL bReadOnly = FALSE;
        Steps({[&] {
            HWND hText = ::GetDlgItem(::GetActiveWindow(), CObjectInfoDlg::kTextField);
            shown = WindowText(hText);
            bReadOnly = (::GetWindowLongA(hText, GWL_STYLE) & ES_READONLY) != 0;
            ::PostMessageA(::GetActiveWindow(), WM_COMMAND, IDOK, 0);
        }});
        PlacedShapeServices().RunElementDialog4181(c.pElement);
        EXPECT_EQ(std::string(shown), c.expected);
        EXPECT_TRUE(bReadOnly) << "shown, not edited";
    }
}

} // namespace
} // namespace wd::test
