/*
 * Checks how a report text made of heading, title, message and details, parted by line feeds,
 * becomes a log line and, on request, a message box, and how exceptions combine a caller's context
 * with their own text. Tests that expect a box script its answer first, then report, then read the
 * results back from Boxes() and Lines(). A report is logged whether or not a box appears, while
 * the box also depends on the shared switch g_messageBoxesOn. The main window provider is shared
 * as well, so a test that replaces it puts the old one back.
 */
#include "foundation/app_exception.h"
#include "foundation/main_window.h"
#include "report_fixture.h"

namespace {

struct SplitCase {
    const char* text;
    const char* heading;
    const char* title;
    const char* message;
    const char* details;
};

TEST(SplitMessageTextTest, PartsEndAtTheirLineFeed) {
    // The first three line feeds close heading, title and message, and whatever follows is the
    // details, further line feeds included. So "h\nt\nm\nd1\nd2" leaves "d1\nd2" as one part.
    const SplitCase cases[] = {
        {"", "", "", "", ""},
        {"no line feed", "", "", "", ""},
        {"h\n", "h", "", "", ""},
        {"h\nt\nthird line", "h", "t", "", ""}, // the third line has no closing line feed
        {"h\nt\nm\n", "h", "t", "m", ""},
        {"h\nt\nm\nd1\nd2", "h", "t", "m", "d1\nd2"},
        {"\n\n\nd", "", "", "", "d"},
    };
    for (const SplitCase& c : cases) {
        SCOPED_TRACE(c.text);
        // These strings are made anew for each text because a part that is not found keeps its old
        // content. Strings shared between cases would carry leftovers into the comparisons with
        // "".
        CString heading, title, message, details;
        SplitMessageText(c.text, heading, title, message, details);
        EXPECT_EQ(heading, CString(c.heading));
        EXPECT_EQ(title, CString(c.title));
        EXPECT_EQ(message, CString(c.message));
        EXPECT_EQ(details, CString(c.details));
    }
}

// In "h\nt" just the heading has its closing line feed, so title keeps its "x". A caller must give
// the strings a sensible starting value before the split.
TEST(SplitMessageTextTest, PartsNotFoundAreNotAssigned) {
    CString heading("x"), title("x"), message("x"), details("x");
    SplitMessageText("h\nt", heading, title, message, details);
    EXPECT_EQ(heading, CString("h"));
    EXPECT_EQ(title, CString("x"));
    EXPECT_EQ(details, CString("x"));
}

// The prefix follows the kind and not the icon: the warning and the notice pass the same icon but
// log differently. The line feeds between the parts come out as spaces.
TEST_F(ReportTest, LogLinePrefixesByKind) {
    ReportMessage("[H]\nTitle\nMessage\nDetails", FALSE, MB_ICONHAND, WD_REPORT_ERROR, nullptr);
    ReportMessage("[H]\nTitle\nMessage\nDetails", FALSE, MB_ICONEXCLAMATION, WD_REPORT_WARNING, nullptr);
    ReportMessage("[H]\nTitle\nMessage\nDetails", FALSE, MB_ICONEXCLAMATION, WD_REPORT_NOTICE, nullptr);
    ASSERT_EQ(Lines().size(), 3u);
    EXPECT_EQ(Lines()[0], "Error: [H] Title Message Details");
    EXPECT_EQ(Lines()[1], "Warning: [H] Title Message Details");
    EXPECT_EQ(Lines()[2], "[H] Title Message Details");
    EXPECT_TRUE(Boxes().empty());
}

TEST_F(ReportTest, BoxOnlyWhenAskedForAndSwitchedOn) {
    g_messageBoxesOn = FALSE;
    ShowError("[H]\nTitle\nMessage\nDetails", TRUE, nullptr);
    EXPECT_TRUE(Boxes().empty());
    EXPECT_EQ(Lines().size(), 1u);

    g_messageBoxesOn = TRUE;
    ShowWarning("[H]\nTitle\nMessage\nDetails", FALSE, nullptr);
    EXPECT_TRUE(Boxes().empty());

    WdScriptMessageBoxAnswers({IDOK});
    ShowWarning("[H]\nTitle\nMessage\nDetails", TRUE, nullptr);
    auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Title");
    EXPECT_EQ(boxes[0].text, "Message\n\nDetails");
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_ICONEXCLAMATION));
    // Three reports gave three log lines but one box: the first had boxes switched off, the second
    // did not ask for one.
    EXPECT_EQ(Lines().size(), 3u);
}

// With an empty title the caption is the heading without its first and last character, so
// "[Parts]" gives "Parts" and "[]" gives an empty caption. A text that does not split into four
// parts has no heading to fall back on and becomes the box text whole.
TEST_F(ReportTest, BoxTitleFallsBackToTheHeadingLessItsEnds) {
    WdScriptMessageBoxAnswers({IDOK, IDOK, IDOK});
    ShowNotice("[Parts]\n\nM\nD", TRUE, nullptr);
    ShowNotice("[]\n\nM\nD", TRUE, nullptr);
    ShowNotice("not in four parts", TRUE, nullptr);
    auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].caption, "Parts");
    EXPECT_EQ(boxes[1].caption, "");
    EXPECT_EQ(boxes[2].caption, "");
    EXPECT_EQ(boxes[2].text, "not in four parts") << "a plain text is its own message";
    ASSERT_EQ(Lines().size(), 3u);
    EXPECT_EQ(Lines()[2], "not in four parts");
}

TEST_F(ReportTest, IdFormsLoadTheStringTable) {
    ShowErrorId(3215, FALSE, nullptr);
    ShowWarningId(3215, FALSE, nullptr);
    ShowNoticeId(3215, FALSE, nullptr);
    ASSERT_EQ(Lines().size(), 3u);
    // The three spaces stand for three line feeds: title and message are empty in this string, and
    // the sentence is its details.
    EXPECT_EQ(Lines()[0], "Error: [Database]   The file was not found.");
    EXPECT_EQ(Lines()[1], "Warning: [Database]   The file was not found.");
    EXPECT_EQ(Lines()[2], "[Database]   The file was not found.");
}

// An exception that leaves a handler reaches the window procedure, which shows its error text:
// the message of its status or its own, never an empty box.
TEST_F(ReportTest, AnExceptionReportedByTheClassLibraryShowsItsMessage) {
    struct Case {
        CException* pException;
        const char* text;
    };
    // The low word of a status code matches a string id: 0x0c8f is 3215, the id used above for the
    // same sentence. The code ending in ffff gets the general message instead.
    const Case cases[] = {
        {new CStatusException(CStatus(0x80050c8f)), "The file was not found."},
        {new CStatusException(CStatus(0x8005ffff)), "The operation could not be completed."},
        {new CAppException("A plain text."), "A plain text."},
        {new CAppException("[H]\nTitle\nMessage\nDetails"), "Message\n\nDetails"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Boxes() keeps growing over the loop, so the count is compared with the one before this
        // case, and back() is the box just shown.
        const size_t nBefore = Boxes().size();
        WdScriptMessageBoxAnswers({IDOK});
        c.pException->ReportError(MB_ICONHAND, 0);
        // Reporting does not free a heap exception, so it is deleted here, after its last use.
        c.pException->Delete();
        ASSERT_EQ(Boxes().size(), nBefore + 1);
        EXPECT_EQ(Boxes().back().text, c.text);
    }
}

TEST_F(ReportTest, StatusExceptionCaughtWithAContext) {
    try {
        CStatus status(0x80050c8f);
        ThrowStatusException(status);
    } catch (CException* e) {
        // The class is checked before the static_cast below, which would not notice a wrong type
        // itself.
        ASSERT_TRUE(e->IsKindOf(RUNTIME_CLASS(CAppException)));
        ASSERT_TRUE(e->IsKindOf(RUNTIME_CLASS(CStatusException)));
        auto* pStatusException = static_cast<CStatusException*>(e);
        EXPECT_EQ(pStatusException->GetStatus().GetCode(), 0x80050c8fu);
        WdScriptMessageBoxAnswers({IDOK});
        pStatusException->Report("[Open]\nOpen design\n\nThe design could not be opened.", TRUE, nullptr);
        e->Delete();
    }
    // One box: the context's details with the status message's details.
    auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Open design");
    EXPECT_EQ(boxes[0].text, "The design could not be opened.\n\nThe file was not found.");
    EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_ICONHAND));
    // Three log lines: the context, the exception's default message, the status's message.
    ASSERT_EQ(Lines().size(), 3u);
    EXPECT_EQ(Lines()[0], "Error: [Open] Open design  The design could not be opened.");
    EXPECT_EQ(Lines()[1], "Error: [Error] Wiredraw  The operation could not be completed.");
    EXPECT_EQ(Lines()[2], "Error: [Database]   The file was not found.");
}

// Unlike the context in the test before, this one has a message of its own, so the status text
// stays out of the box. It is still logged, which is why three lines are expected.
TEST_F(ReportTest, StatusExceptionWithAContextMessageShowsTheContextAlone) {
    CStatusException e(CStatus(0x80050c92));
    WdScriptMessageBoxAnswers({IDOK});
    e.Report("[Find]\nFind\nNothing was found.\nTry another name.", TRUE, nullptr);
    auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].text, "Nothing was found.\n\nTry another name.");
    EXPECT_EQ(Lines().size(), 3u);
}

// Both texts leave the message empty, so the box joins the two details, context first. There is no
// status here, hence two log lines and not three.
TEST_F(ReportTest, AppExceptionJoinsTheContextWithItsOwnDetails) {
    CAppException e("[Parts]\nParts\n\nThe library is damaged.");
    WdScriptMessageBoxAnswers({IDOK});
    e.Report("[Load]\nLoad\n\nThe parts could not be loaded.", TRUE, nullptr);
    auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Load");
    EXPECT_EQ(boxes[0].text, "The parts could not be loaded.\n\nThe library is damaged.");
    ASSERT_EQ(Lines().size(), 2u);
    EXPECT_EQ(Lines()[1], "Error: [Parts] Parts  The library is damaged.");
}

TEST_F(ReportTest, ReportIdWithBoxesOffOnlyLogs) {
    g_messageBoxesOn = FALSE;
    CAppException e(3215u);
    // The context is logged first, then the exception's own text: 3218 gives the first line and
    // 3215 the second. The request for a box yields to the switch.
    e.ReportId(3218, TRUE, nullptr);
    EXPECT_TRUE(Boxes().empty());
    ASSERT_EQ(Lines().size(), 2u);
    EXPECT_EQ(Lines()[0], "Error: [Database]   No such entry.");
    EXPECT_EQ(Lines()[1], "Error: [Database]   The file was not found.");
}

TEST_F(ReportTest, ThrowersCarryTheirMessages) {
    // Runs a thrower and hands back the text of what it threw. The text is copied out before
    // Delete, since the exception is gone afterwards, and a thrower that returns normally yields
    // "not thrown", which fails the comparison.
    auto messageOf = [](void (*pfnThrow)()) {
        try {
            pfnThrow();
        } catch (CAppException* e) {
            CString text = e->GetMessageText();
            EXPECT_FALSE(e->IsKindOf(RUNTIME_CLASS(CStatusException)));
            e->Delete();
            return text;
        }
        return CString("not thrown");
    };
    EXPECT_EQ(messageOf([] { ThrowAppError(); }), CAppException().GetMessageText());
    EXPECT_EQ(messageOf([] { ThrowAppErrorId(3215); }), CStatus(0x80050c8f).GetMessage());
    EXPECT_EQ(messageOf([] { ThrowAppErrorText("text"); }), CString("text"));

    CStatusException e(CStatus(0x80050c92));
    // A status exception's own message is the default one. The text belonging to its status is
    // kept apart and comes in when it is reported.
    EXPECT_EQ(e.GetMessageText(), CAppException().GetMessageText());
    EXPECT_EQ(CStatusException().GetStatus().GetCode(), 0u);
}

TEST_F(ReportTest, ReportErrorAndWarningUseTheOwnMessage) {
    CAppException e("[H]\nT\nM\nD");
    WdScriptMessageBoxAnswers({IDOK});
    // One answer is enough for the two calls: the warning asks for a box, the error passes FALSE
    // and is just logged.
    e.ReportWarning(TRUE, nullptr);
    e.ReportError(FALSE, nullptr);
    ASSERT_EQ(Boxes().size(), 1u);
    EXPECT_EQ(Boxes()[0].type, static_cast<UINT>(MB_ICONEXCLAMATION));
    ASSERT_EQ(Lines().size(), 2u);
    EXPECT_EQ(Lines()[0], "Warning: [H] T M D");
    EXPECT_EQ(Lines()[1], "Error: [H] T M D");
}

} // namespace

namespace {

TEST_F(ReportTest, BoxesBelongToTheMainWindow) {
    // The handle is static so that the lambda can use it without a capture; a lambda with a
    // capture would not convert to a plain function pointer.
    static const HWND s_hMain = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x1234));
    MainWindowProc pfnOld = SetMainWindowProvider([] { return s_hMain; });
    WdScriptMessageBoxAnswers({IDOK, IDOK});
    ShowError("[H]\nT\nM\nD", TRUE, nullptr);
    CStatusException e(CStatus(0x80050c8f));
    e.Report("[Open]\nOpen\n\nThe design could not be opened.", TRUE, nullptr);
    // The old provider goes back before the assertions, because a failing ASSERT_EQ leaves the
    // function at once and would let the fake handle reach later tests.
    SetMainWindowProvider(pfnOld);
    auto boxes = Boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].owner, s_hMain);
    EXPECT_EQ(boxes[1].owner, s_hMain);
    EXPECT_EQ(GetMainWindowHandle(), nullptr);
}

// The scope object restores the value it found and does not simply switch boxes on. Otherwise the
// end of the inner scope would turn them on while the outer one still holds them off.
TEST_F(ReportTest, BoxesSwitchedOffForAScopeComeBackAsTheyWereHoweverItEnds) {
    {
        CMessageBoxesOff outer;
        EXPECT_FALSE(g_messageBoxesOn);
        { CMessageBoxesOff inner; }
        EXPECT_FALSE(g_messageBoxesOn) << "an inner scope leaves the outer one's state";
    }
    EXPECT_TRUE(g_messageBoxesOn);
    try {
        CMessageBoxesOff off;
        // The throw leaves the block through the destructor of the scope object, so the switch is
        // already restored when the handler runs.
        ThrowAppErrorText("a commit that fails");
    } catch (CException* pException) {
        pException->Delete();
    }
    EXPECT_TRUE(g_messageBoxesOn) << "an exception brings them back";
}

} // namespace
