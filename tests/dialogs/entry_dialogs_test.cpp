// The entry dialogs: the name prompt's caption and its 31-character limit, and the four-button
// question whose fourth answer exists only when asked for.
#include "dbcore/model_object.h"
#include "dialogs/entry_dialogs.h"
#include "platform/win/dialogs/message_box.h"
#include "tests/app/frame_fixture.h"
#include "tests/app/kind_object.h"
#include "tests/support/when_idle.h"

#include <functional>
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

} // namespace
} // namespace wd::test
