// The line documents: lines and their selection references, the text file form, the find over
// the lines, and copying the selected lines.
#include "app/doc_base.h"
#include "app/doc_object_ref.h"
#include "app/text_line_doc.h"
#include "dialogs/ui_helpers.h"
#include "graphics/text/text_item.h"
#include "platform/afx/core/afx_res.h"
#include "platform/afx/core/cmd_ui.h"
#include "platform/afx/files/file.h"
#include "platform/win/clipboard/clipboard.h"
#include "platform/win/dialogs/message_box.h"
#include "platform/win/kernel/global_memory.h"
#include "resources/editor_ids.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Gives each test a fresh document, filled by Fill and read back through Selected and Boxes as
// plain values that can be compared.
class LineDocument : public ::testing::Test {
protected:
    // The shown boxes and scripted answers live outside the fixture; without the reset, Boxes()
    // could report what an earlier test left.
    void SetUp() override { WdResetMessageBoxScript(); }
    void Fill(std::initializer_list<const char*> lines) {
        // The document keeps the item by pointer. A test that takes a line out with RemoveObject
        // has to delete it itself.
        for (const char* line : lines)
            m_doc.AppendObject(new CStringTextItem(line), FALSE, FALSE);
    }
    // The indices come in the order in which the document walks its references. Tests with several
    // selected lines compare only the number, so they do not depend on that order.
    std::vector<int> Selected() const {
        std::vector<int> lines;
        POSITION pos = m_doc.GetReferences().GetStartPosition();
        while (pos) {
            CObject* pObject = nullptr;
            m_doc.GetReferences().GetNext(pos, pObject);
            lines.push_back(static_cast<CDocObjectRef*>(pObject)->GetIndex());
        }
        return lines;
    }
    // Each text is ended by a bar, so two equal boxes read as "t|t|" and an empty result means
    // that no box was shown.
    std::string Boxes() const {
        std::string texts;
        for (const WdShownMessageBox& box : WdShownMessageBoxes())
            texts += box.text + "|";
        return texts;
    }

    CDocBase3 m_doc;
};

TEST_F(LineDocument, SelectingFromALaterLineToAnEarlierSelectsTheWholeRun) {
    Fill({"a", "b", "c", "d", "e", "f"});
    m_doc.SetAnchor(5, 0, 0, 0);
    m_doc.ExtendSelection(2, 0);
    int nFirst = 0;
    int nLast = 0;
    ASSERT_TRUE(m_doc.GetSelectedRange(nFirst, nLast));
    EXPECT_EQ(nFirst, 2);
    EXPECT_EQ(nLast, 5);
    EXPECT_EQ(Selected().size(), 4u);
    EXPECT_EQ(m_doc.GetAnchorLine(), -1) << "the selection ended";
    m_doc.ClearSelection();
    EXPECT_FALSE(m_doc.GetSelectedRange(nFirst, nLast));
    // Without a selection the range call fails and also overwrites both results with -1, so the
    // old 2 and 5 cannot be mistaken for a range.
    EXPECT_EQ(nFirst, -1);
    EXPECT_EQ(nLast, -1);
}

// A plain press on a line starts a new selection; an anchor set with a value of its own (as
// Find sets it) keeps what is selected.
TEST_F(LineDocument, APlainAnchorStartsANewSelectionAndAValuedOneKeepsIt) {
    Fill({"a", "b", "c", "d"});
    struct Case {
        int nValue1;
        int nValue2;
        std::vector<int> kept;
    };
    for (const Case& c : {Case{0, 0, {}}, Case{1, 0, {1}}, Case{0, 1, {1}}}) {
        SCOPED_TRACE(testing::Message() << c.nValue1 << " " << c.nValue2);
        m_doc.ClearSelection();
        ASSERT_EQ(m_doc.SelectRange(1, kBeforeFirst, kAfterLast), 0);
        m_doc.SetAnchor(3, 0, c.nValue1, c.nValue2);
        EXPECT_EQ(Selected(), c.kept);
        EXPECT_EQ(m_doc.GetAnchorLine(), 3);
    }
}

TEST_F(LineDocument, NothingIsSelectedInADocumentWithoutLinesOrOutsideIt) {
    m_doc.SetAnchor(0, 0, 0, 0);
    m_doc.ExtendSelection(0, 0);
    EXPECT_TRUE(Selected().empty());
    Fill({"a"});
    for (const int nLine : {1, 3}) { // the line after the last, and one further
        m_doc.SetAnchor(nLine, 0, 0, 0);
        EXPECT_EQ(m_doc.GetAnchorLine(), -1) << nLine;
    }
    EXPECT_NE(m_doc.SelectRange(7, 0, 0), 0);
    // Extending to the line after the last keeps the anchor and selects nothing.
    m_doc.SetAnchor(0, 0, 0, 0);
    m_doc.ExtendSelection(1, 0);
    EXPECT_TRUE(Selected().empty());
    EXPECT_EQ(m_doc.GetAnchorLine(), 0);
}

TEST_F(LineDocument, ADocumentWithoutAFontOfItsOwnShowsTheDefaultFont) {
    LOGFONT standard{}, shown{};
    InitDefaultLogFont(&standard);
    m_doc.GetFont(shown);
    EXPECT_EQ(shown.lfHeight, standard.lfHeight);
    EXPECT_STREQ(shown.lfFaceName, standard.lfFaceName);
    LOGFONT own = standard;
    // The height must differ from the default, or the last check would also pass if SetFont had no
    // effect.
    own.lfHeight = standard.lfHeight - 7;
    m_doc.SetFont(own);
    m_doc.GetFont(shown);
    EXPECT_EQ(shown.lfHeight, own.lfHeight);
}

TEST_F(LineDocument, ATextLineDocumentSelectsWholeLines) {
    Fill({"one two"});
    // Positions 4 and 1 would mark part of the text, but this document's kind keeps whole lines,
    // so the stored reference is a plain one and not a CDocRangeRef.
    EXPECT_EQ(m_doc.SelectRange(0, 4, 1), 0);
    ASSERT_EQ(Selected().size(), 1u);
    CObject* pObject = nullptr;
    POSITION pos = m_doc.GetReferences().GetStartPosition();
    m_doc.GetReferences().GetNext(pos, pObject);
    EXPECT_FALSE(pObject->IsKindOf(RUNTIME_CLASS(CDocRangeRef)));
    m_doc.DeselectLine(0);
    EXPECT_TRUE(Selected().empty());
}

TEST_F(LineDocument, LinesRemovedAndClearedLeaveTheDocumentConsistent) {
    Fill({"a", "bb", "ccc"});
    auto* pLine = m_doc.GetLine(1);
    EXPECT_EQ(m_doc.FindObject(pLine), 1);
    m_doc.RemoveObject(1, FALSE, FALSE);
    EXPECT_EQ(m_doc.FindObject(pLine), -1);
    // RemoveObject only unlinks the line. The pointer therefore stays good for the FindObject
    // check above, and the line is deleted here, once the document no longer holds it.
    delete pLine;
    EXPECT_EQ(m_doc.GetCount(), 2);
    // A line that is not there removes nothing and leaves nothing to save.
    for (int nIndex : {-1, 2}) {
        // With two lines left, -1 and 2 lie just outside the valid indices 0 and 1. The last
        // argument is TRUE here, unlike in the removal above, and still the document must not
        // become modified.
        m_doc.RemoveObject(nIndex, FALSE, TRUE);
        EXPECT_EQ(m_doc.GetCount(), 2) << nIndex;
        EXPECT_FALSE(m_doc.IsModified()) << nIndex;
    }
    m_doc.SelectRange(1, kBeforeFirst, kAfterLast);
    m_doc.ClearAll();
    EXPECT_EQ(m_doc.GetCount(), 0);
    EXPECT_TRUE(Selected().empty());
    EXPECT_TRUE(m_doc.IsModified());
    // Both calls empty the document, but ClearAll counts as a change to be saved, while
    // DeleteAllObjects leaves the modified flag clear.
    m_doc.DeleteAllObjects();
    EXPECT_FALSE(m_doc.IsModified());
}

// ---- References -------------------------------------------------------------------------

TEST_F(LineDocument, ReferencesContainTheirRangeAndDescribeIt) {
    Fill({"abcdefg"});
    const CDocRangeRef whole(&m_doc, 0, kBeforeFirst, kAfterLast);
    const CDocRangeRef first(&m_doc, 0, 0, 0);
    // A range with both ends open has no bounds, so -1 and 100 count as inside although the text
    // has only seven characters. The range 0..0 below holds exactly one position.
    for (int nPosition : {-1, 0, 3, 100})
        EXPECT_TRUE(whole.ContainsPosition(nPosition)) << nPosition;
    EXPECT_TRUE(first.ContainsPosition(0));
    EXPECT_FALSE(first.ContainsPosition(1));
    EXPECT_FALSE(first.ContainsPosition(-1));
    CString name;
    whole.GetName(name);
    // The open ends are written as real positions: 0 for the start and the text's length, 7, for
    // the end.
    EXPECT_NE(name.Find("0..7"), -1) << static_cast<LPCSTR>(name);
    // A plain reference stands for the whole line and takes a position far past its text too.
    EXPECT_TRUE(CDocObjectRef(&m_doc, 0).ContainsPosition(42));
}

// A range selected from its end back to its start runs from the lower position, also back to the
// line's first character.
TEST_F(LineDocument, ARangeSelectedBackwardsRunsFromItsLowerEnd) {
    struct Case {
        int nFrom, nTo, nStart, nEnd;
    };
    // The pair 3, 0 checks that an end of 0 is taken as a real position and swapped to 0..3. The
    // pair 1, 4 is already in order and must come through unchanged.
    for (const Case& c : {Case{3, 0, 0, 3}, Case{5, 2, 2, 5}, Case{1, 4, 1, 4}}) {
        // The fixture's own document would store a whole-line reference here, and the cast to
        // CDocRangeRef below would give null.
        CDocBase2 doc; // every kind allowed: the range itself
        doc.AppendObject(new CStringTextItem("one two"), FALSE, FALSE);
        ASSERT_EQ(doc.SelectRange(0, c.nFrom, c.nTo), 0);
        POSITION pos = doc.GetReferences().GetStartPosition();
        CObject* pObject = nullptr;
        doc.GetReferences().GetNext(pos, pObject);
        auto* pRange = dynamic_cast<CDocRangeRef*>(pObject);
        ASSERT_NE(pRange, nullptr) << c.nFrom << ".." << c.nTo;
        EXPECT_EQ(pRange->m_nStart, c.nStart) << c.nFrom << ".." << c.nTo;
        EXPECT_EQ(pRange->m_nEnd, c.nEnd) << c.nFrom << ".." << c.nTo;
    }
}

// Toggling the reference under a position widens it as the allowed kinds say, in place of the
// old one: a range to its word, the word to its line; a whole line stays. A position on another
// line leaves it.
TEST_F(LineDocument, TogglingAReferenceWidensItInPlace) {
    CDocBase2 doc; // every kind allowed
    doc.AppendObject(new CStringTextItem("one two"), FALSE, FALSE);
    // In "one two", position 5 is the w. Its word runs from 4 to 6, which is why the widened range
    // is expected to start at 4.
    ASSERT_EQ(doc.SelectRange(0, 5, 5), 0);
    // Fetches the single reference; a position that is null after one step shows that no second
    // one exists. A toggle puts a new reference in place of the old, so ask again after each
    // toggle and do not keep the earlier pointer.
    auto only = [&] {
        POSITION pos = doc.GetReferences().GetStartPosition();
        CObject* pObject = nullptr;
        doc.GetReferences().GetNext(pos, pObject);
        EXPECT_EQ(pos, nullptr) << "one reference";
        return static_cast<CDocObjectRef*>(pObject);
    };
    doc.AppendObject(new CStringTextItem("three four"), FALSE, FALSE);
    doc.ToggleReference(1, 5); // no reference on that line
    auto* pRange = dynamic_cast<CDocRangeRef*>(only());
    ASSERT_NE(pRange, nullptr);
    EXPECT_EQ(pRange->m_nStart, 5) << "the range on the other line is kept";
    doc.ToggleReference(0, 5);
    auto* pWord = dynamic_cast<CDocRangeRef*>(only());
    ASSERT_NE(pWord, nullptr);
    EXPECT_EQ(pWord->m_nStart, 4) << "the word";
    // The first round widens the word to its line. The second finds nothing wider and must leave
    // the line selected, not remove it.
    for (int i = 0; i < 2; ++i) {
        doc.ToggleReference(0, 5);
        ASSERT_NE(only(), nullptr);
        EXPECT_FALSE(only()->IsKindOf(RUNTIME_CLASS(CDocRangeRef))) << "the whole line";
    }
}

TEST_F(LineDocument, AdjustingARangeWidensToWordsOrTakesTheWholeLine) {
    Fill({"one two"});
    const CDocRangeRef inWord(&m_doc, 0, 5, 5);
    // Adjust leaves the reference itself alone and returns a new one that the caller owns, or null
    // when nothing wider is allowed.
    std::unique_ptr<CDocObjectRef> widened(inWord.Adjust(kSelectWord | kSelectLine));
    ASSERT_TRUE(widened && widened->IsKindOf(RUNTIME_CLASS(CDocRangeRef)));
    EXPECT_EQ(static_cast<CDocRangeRef*>(widened.get())->m_nStart, 4);

    // The end already sits on the word's last character, 6, so only the start moves, from 5 to 4.
    // That alone must count as widening to the word; otherwise the result would jump straight to
    // the line.
    const CDocRangeRef endOfWord(&m_doc, 0, 5, 6);
    std::unique_ptr<CDocObjectRef> startWidened(endOfWord.Adjust(kSelectWord | kSelectLine));
    ASSERT_TRUE(startWidened && startWidened->IsKindOf(RUNTIME_CLASS(CDocRangeRef))) << "one side moved";
    EXPECT_EQ(static_cast<CDocRangeRef*>(startWidened.get())->m_nStart, 4);

    // The range 4..6 is already the whole word, so the next wider kind is the line.
    const CDocRangeRef wholeWord(&m_doc, 0, 4, 6);
    std::unique_ptr<CDocObjectRef> line(wholeWord.Adjust(kSelectWord | kSelectLine));
    ASSERT_TRUE(line);
    EXPECT_FALSE(line->IsKindOf(RUNTIME_CLASS(CDocRangeRef)));
    // With lines not allowed there is no step after the word, and null says so. A line reference,
    // checked next, has nothing wider at all.
    EXPECT_EQ(std::unique_ptr<CDocObjectRef>(wholeWord.Adjust(kSelectWord)), nullptr);
    EXPECT_EQ(std::unique_ptr<CDocObjectRef>(CDocObjectRef(&m_doc, 0).Adjust(7)), nullptr);
}

TEST_F(LineDocument, AReferenceThatOutlivesItsLineNamesNothing) {
    Fill({"a", "b"});
    // The reference is made from a document and an index and is looked up in the lines as they are
    // now. Once one of the two lines is gone, index 1 is past the end and gives null instead of
    // the deleted line.
    const CDocObjectRef ref(&m_doc, 1);
    EXPECT_NE(ref.GetObject(), nullptr);
    EXPECT_TRUE(m_doc.IsValidReference(ref));
    auto* pLine = m_doc.GetLine(1);
    m_doc.RemoveObject(1, FALSE, FALSE);
    delete pLine;
    EXPECT_EQ(ref.GetObject(), nullptr);
    EXPECT_FALSE(m_doc.IsValidReference(ref));
    EXPECT_EQ(CDocObjectRef(&m_doc, -1).GetObject(), nullptr);
    CString name;
    // The length of a missing line counts as 0, so the open range is named 0..0.
    CDocRangeRef(&m_doc, 5, kBeforeFirst, kAfterLast).GetName(name); // no line to measure
    EXPECT_NE(name.Find("0..0"), -1);
}

// ---- The text file form -----------------------------------------------------------------

class LineFile : public LineDocument {
protected:
    void SetUp() override {
        LineDocument::SetUp();
        // This must be a writable array, because mkdtemp puts the folder's real name over the X
        // characters.
        char pattern[] = "/tmp/wd-lines-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_folder = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(m_folder); }
    std::string Write(const std::string& content) {
        const std::string path = m_folder + "/lines.txt";
        // The temporary stream is destroyed at the end of this statement, so the file is flushed
        // and closed before a test opens it. Binary mode keeps the line ends exactly as given.
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    std::vector<std::string> Lines() const {
        std::vector<std::string> lines;
        for (int i = 0; i < m_doc.GetCount(); ++i)
            lines.push_back(static_cast<LPCSTR>(m_doc.GetLine(i)->GetText()));
        return lines;
    }
    std::string m_folder;
};

TEST_F(LineFile, ReadingCutsLinesAtTheirEndsAndKeepsALastLineWithoutOne) {
    const std::string longLine(1500, 'x');
    // The content mixes both kinds of line end, a blank line, a line over the limit and a last
    // line without an end.
    const std::string path = Write("first\r\nsecond\n\n" + longLine + "\nlast");
    ASSERT_TRUE(m_doc.OnOpenDocument(path.c_str()));
    const std::vector<std::string> lines = Lines();
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "first");
    EXPECT_EQ(lines[1], "second");
    EXPECT_EQ(lines[2], "");
    // The 1500 characters arrive as 1023 and 477, so the five lines of the file become six in the
    // document.
    EXPECT_EQ(lines[3].size(), 1023u) << "a read line holds at most 1023 characters";
    EXPECT_EQ(lines[4].size(), 1500u - 1023u);
    EXPECT_EQ(lines[5], "last");
    EXPECT_FALSE(m_doc.IsModified());
    // The title is the file's name without its folder, in upper case.
    EXPECT_EQ(m_doc.GetTitle(), CString("LINES.TXT"));
}

TEST_F(LineFile, ALineOfExactlyTheLimitReadsBackAsOneLine) {
    const std::string limit(1023, 'y');
    // The limit is reached just before the line end. That end, whether one character or two, must
    // still be taken as part of the same line and not read back as an empty one.
    ASSERT_TRUE(m_doc.OnOpenDocument(Write(limit + "\n" + limit + "\r\nz\n").c_str()));
    EXPECT_EQ(Lines(), (std::vector<std::string>{limit, limit, "z"}));
}

TEST_F(LineFile, SavedLinesReadBackTheSame) {
    Fill({"alpha", "", "gamma \xC3\xA9"});
    const std::string path = m_folder + "/saved.txt";
    ASSERT_TRUE(m_doc.OnSaveDocument(path.c_str()));
    std::ifstream in(path, std::ios::binary);
    std::stringstream content;
    content << in.rdbuf();
    // Every line gets a single line feed, the last one too, and the two bytes of the accented
    // letter pass through unchanged.
    EXPECT_EQ(content.str(), "alpha\n\ngamma \xC3\xA9\n");
    // A second document is used so that the text can only have come from the file.
    CDocBase3 other;
    ASSERT_TRUE(other.OnOpenDocument(path.c_str()));
    ASSERT_EQ(other.GetCount(), 3);
    EXPECT_EQ(other.GetLine(2)->GetText(), CString("gamma \xC3\xA9"));
}

TEST_F(LineFile, AFileThatCannotBeOpenedLeavesTheDocumentEmpty) {
    Fill({"kept?"});
    WdScriptMessageBoxAnswers({IDOK});
    EXPECT_FALSE(m_doc.OnOpenDocument((m_folder + "/missing.txt").c_str()));
    EXPECT_EQ(WdShownMessageBoxes().size(), 1u);
    EXPECT_EQ(m_doc.GetCount(), 1) << "nothing was read, so nothing was cleared";
}

// ---- Find -------------------------------------------------------------------------------

TEST(LinePattern, WildcardsMatchAsTheFindDialogPromises) {
    struct Case {
        const char* pattern;
        const char* line;
        bool matches;
    };
    // A pattern may match anywhere in the line, so "a?c" is found inside "xabcx". A question mark
    // takes exactly one character, so "xacx" fails, while a star may take none. In "xxyz" the
    // pattern "x?z" fails from the first x, as y stands where z is wanted, and has to be tried
    // again from the second.
    const Case cases[] = {
        {"a?c", "xabcx", true}, {"a?c", "xacx", false},   {"a*c", "a--c", true},     {"a*c", "ca", false},
        {"a*c", "xxa", false},  {"abc", "zzabczz", true}, {"*abc*", "abc", true},    {"?b", "ab", true},
        {"b", "abc", true},     {"a*c*e", "abcde", true}, {"a*c*e", "abedc", false}, {"x?z", "xxyz", true},
        {"a?c", "ab", false},   {"*", "anything", true},  {"ab*", "xab", true},      {"*", "", true},
        {"a*", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CLinePattern(c.pattern).Matches(c.line) != FALSE, c.matches)
            << c.pattern << " in " << c.line;
}

// Copy puts the selected line's text on the clipboard, ended by a carriage return and line feed.
TEST_F(LineDocument, CopyPutsTheSelectedLineOnTheClipboard) {
    Fill({"one", "two", "three"});
    ASSERT_EQ(m_doc.SelectRange(1, kBeforeFirst, kAfterLast), 0);
    m_doc.OnEditCopy();
    // Copy reports nothing when it succeeds.
    EXPECT_EQ(Boxes(), "");
    ASSERT_TRUE(::OpenClipboard(nullptr));
    std::string text;
    // The memory belongs to the clipboard, so the text is copied into a string before the
    // clipboard is emptied.
    if (HANDLE hText = ::GetClipboardData(CF_TEXT)) {
        text = static_cast<const char*>(::GlobalLock(hText));
        ::GlobalUnlock(hText);
    }
    ::EmptyClipboard();
    ::CloseClipboard();
    EXPECT_EQ(text, "two\r\n");
}

// Find wants lines, Save a change and Copy a selection; Save As and Font are always there.
TEST_F(LineDocument, ItsCommandsAreEnabledByWhatTheyNeed) {
    // Stands in for a menu item and records what the update handler asks for. It starts at -1,
    // which equals neither TRUE nor FALSE, so the check on the empty document also catches a
    // handler that never calls Enable.
    struct EnabledCmdUI : CCmdUI {
        BOOL bEnabled = -1;
        void Enable(BOOL bOn) override { bEnabled = bOn; }
    };
    const auto enabled = [&](UINT nID) {
        EnabledCmdUI command;
        command.m_nID = nID;
        // A true result shows that the document itself handles the command's update.
        EXPECT_TRUE(m_doc.OnCmdMsg(nID, CN_UPDATE_COMMAND_UI, &command, nullptr)) << nID;
        return command.bEnabled;
    };
    const UINT commands[] = {ID_EDIT_FIND_LINE, ID_FILE_SAVE, ID_EDIT_COPY, ID_FILE_SAVE_AS, ID_VIEW_FONT};
    for (UINT nID : commands)
        EXPECT_EQ(enabled(nID), nID == ID_FILE_SAVE_AS || nID == ID_VIEW_FONT) << "empty: " << nID;
    Fill({"one", "two"});
    // Fill appends without marking a change, so Save would stay disabled without this flag.
    m_doc.SetModifiedFlag(TRUE);
    ASSERT_EQ(m_doc.SelectRange(1, kBeforeFirst, kAfterLast), 0);
    for (UINT nID : commands)
        EXPECT_TRUE(enabled(nID)) << "filled, changed and selected: " << nID;
}

TEST_F(LineDocument, FindWithoutMatchCaseFindsUpperCaseLetters) {
    Fill({"zero", "ONE", "two", "aBC", "a-bxC"});
    // After the text come match case, search downwards, the first line to test and the limit line;
    // -1 is a limit that no line has.
    EXPECT_EQ(m_doc.SearchLines("one", FALSE, TRUE, 0, -1), 1);
    EXPECT_EQ(m_doc.SearchLines("one", TRUE, TRUE, 0, -1), -1);
    EXPECT_EQ(m_doc.SearchLines("a?c", TRUE, TRUE, 0, -1), -1) << "the wildcard part keeps its case too";
    EXPECT_EQ(m_doc.SearchLines("a*c", TRUE, TRUE, 0, -1), -1);
    EXPECT_EQ(m_doc.SearchLines("a?c", FALSE, TRUE, 0, -1), 3);
}

TEST_F(LineDocument, TheFirstLineTestedCountsEvenWhenEmpty) {
    Fill({"a", "", "b"});
    EXPECT_EQ(m_doc.SearchLines("*", FALSE, FALSE, 1, 2), 1);
    EXPECT_EQ(m_doc.SearchLines("*", FALSE, TRUE, 1, 0), 1);
    EXPECT_EQ(m_doc.SearchLines("*", FALSE, TRUE, 2, 0), 2);
    EXPECT_EQ(m_doc.SearchLines("*", FALSE, FALSE, 2, 0), 2) << "then each line down to the first";
    EXPECT_EQ(m_doc.SearchLines("a", FALSE, FALSE, 2, 2), -1)
        << "back at the start line, that line alone is left";
    EXPECT_EQ(m_doc.SearchLines("b", FALSE, TRUE, 0, -1), 2) << "an empty line further on holds no text";
}

// Round the end and on, a search stops just before its limit line, in either direction.
TEST_F(LineDocument, ASearchRoundTheEndStopsBeforeTheLimitLine) {
    Fill({"a", "b", "c", "d"});
    // Upwards from 0 the order is 0, 3, 2, ending before 1, where the only "b" is. Downwards from
    // 2 it is 2, 3, 0, again ending before 1.
    EXPECT_EQ(m_doc.SearchLines("b", FALSE, FALSE, 0, 1), -1) << "up from the first line";
    EXPECT_EQ(m_doc.SearchLines("b", FALSE, TRUE, 2, 1), -1) << "down from the third line";
    EXPECT_EQ(m_doc.SearchLines("c", FALSE, FALSE, 0, 1), 2) << "the lines after the limit are searched";
    EXPECT_EQ(m_doc.SearchLines("a", FALSE, TRUE, 2, 1), 0);
}

TEST_F(LineDocument, ANewDocumentGetsItsTitleAndAFreshSearch) {
    Fill({"x"});
    ASSERT_TRUE(m_doc.OnNewDocument());
    EXPECT_EQ(m_doc.GetTitle(), CString("Message Log"));
    EXPECT_EQ(m_doc.GetCount(), 0);
    // FindNext continues from the start line that OnFind puts into the dialog, so the tests here
    // call OnFind before FindNext.
    m_doc.OnFind();
    ASSERT_NE(m_doc.GetFindDialog(), nullptr);
    EXPECT_FALSE(m_doc.GetFindDialog()->m_bMatchCase);
    EXPECT_EQ(m_doc.GetFindDialog()->m_nDirection, 1) << "towards the end";
    EXPECT_EQ(m_doc.GetFindDialog()->m_nStartLine, 0) << "no selection: line 0";
}

// Find starts from the one line selected; with no line or several selected, from the top.
TEST_F(LineDocument, FindStartsFromTheOneSelectedLineElseFromTheTop) {
    struct Case {
        std::vector<int> selected;
        int nStartLine;
    };
    Fill({"a", "b", "c"});
    for (const Case& c : {Case{{}, 0}, Case{{2}, 2}, Case{{1, 2}, 0}}) {
        SCOPED_TRACE(c.selected.size());
        m_doc.ClearSelection();
        // SelectRange adds to the selection without clearing it, which is how the third case gets
        // two lines.
        for (int nLine : c.selected)
            m_doc.SelectRange(nLine, kBeforeFirst, kAfterLast);
        ASSERT_EQ(Selected().size(), c.selected.size());
        m_doc.OnFind();
        ASSERT_NE(m_doc.GetFindDialog(), nullptr);
        EXPECT_EQ(m_doc.GetFindDialog()->m_nStartLine, c.nStartLine);
    }
}

// Find Next in the dialog searches for the text in its field, with its case box, the way its
// direction buttons say.
TEST_F(LineDocument, TheFindDialogSearchesAsItsFieldsSay) {
    struct Case {
        UINT nDirection;
        BOOL bMatchCase;
        int nHit;
    };
    Fill({"Hit", "x", "hit"});
    for (Case c : {Case{IDC_FIND_UP, FALSE, 0}, Case{IDC_FIND_DOWN, FALSE, 2}, Case{IDC_FIND_UP, TRUE, 2}}) {
        SCOPED_TRACE(testing::Message() << c.nDirection << " " << c.bMatchCase);
        m_doc.ClearSelection();
        m_doc.SelectRange(1, kBeforeFirst, kAfterLast);
        m_doc.OnFind();
        CModelessDlg6* pDialog = m_doc.GetFindDialog();
        ASSERT_NE(pDialog, nullptr);
        ASSERT_NE(pDialog->m_hWnd, nullptr);
        pDialog->SetDlgItemText(IDC_FIND_TEXT, "hit");
        pDialog->CheckDlgButton(IDC_FIND_MATCH_CASE, c.bMatchCase ? BST_CHECKED : BST_UNCHECKED);
        pDialog->CheckRadioButton(IDC_FIND_UP, IDC_FIND_DOWN, c.nDirection);
        // Called directly in place of a button press; it reads the three controls set above, so
        // they have to be filled first.
        pDialog->OnOK();
        EXPECT_EQ(m_doc.GetHitLine(), c.nHit);
    }
}

TEST_F(LineDocument, FindWrapsRoundAndSaysWhenItIsBackAtItsStart) {
    Fill({"hit a", "miss", "hit b", "miss"});
    m_doc.SelectRange(1, kBeforeFirst, kAfterLast);
    WdScriptMessageBoxAnswers({IDOK, IDOK});
    m_doc.OnFind();
    m_doc.FindNext("hit", FALSE, TRUE);
    EXPECT_EQ(m_doc.GetHitLine(), 2);
    m_doc.FindNext("hit", FALSE, TRUE);
    EXPECT_EQ(m_doc.GetHitLine(), 0) << "wrapped round to the top";
    EXPECT_TRUE(WdShownMessageBoxes().empty());
    m_doc.FindNext("hit", FALSE, TRUE); // nothing more before the start line
    EXPECT_EQ(m_doc.GetHitLine(), -1);
    EXPECT_EQ(Boxes(), "The search has passed the whole document and is back where it began.|");
    // The hit line and the selection are separate: a search that ends without a hit resets the
    // first to -1 and leaves the second alone.
    EXPECT_EQ(Selected(), std::vector<int>{0}) << "the last hit stays selected";
    m_doc.FindNext("hit", FALSE, TRUE);
    EXPECT_EQ(m_doc.GetHitLine(), 2) << "a new pass starts after the start line again";
}

TEST_F(LineDocument, FindThatHitsItsStartLineSaysSoAfterSelectingIt) {
    Fill({"hit", "hit", "miss"});
    m_doc.SelectRange(1, kBeforeFirst, kAfterLast);
    WdScriptMessageBoxAnswers({IDOK});
    m_doc.OnFind();
    m_doc.FindNext("hit", FALSE, TRUE);
    EXPECT_EQ(m_doc.GetHitLine(), 0) << "round past the end";
    EXPECT_TRUE(WdShownMessageBoxes().empty());
    // After the hit on 0 the next line is the start line itself. As the first line tested it still
    // counts, so the hit and the message come together.
    m_doc.FindNext("hit", FALSE, TRUE);
    EXPECT_EQ(m_doc.GetHitLine(), 1);
    EXPECT_EQ(Selected(), std::vector<int>{1});
    EXPECT_EQ(Boxes(), "The search has passed the whole document and is back where it began.|");
}

TEST_F(LineDocument, FindWithoutAHitSaysNotFoundAndStartsAfresh) {
    Fill({"a", "b"});
    WdScriptMessageBoxAnswers({IDOK, IDOK});
    m_doc.OnFind();
    m_doc.FindNext("zz", FALSE, TRUE);
    // The first search had no hit and so leaves nothing to continue from. This one is a new pass
    // and gives the same message, not the one about being back at the start.
    m_doc.FindNext("zz", FALSE, FALSE);
    EXPECT_EQ(Boxes(), "The text was not found.|The text was not found.|");
    EXPECT_EQ(m_doc.GetHitLine(), -1);
}

TEST_F(LineDocument, FindInADocumentWithoutLinesSaysNotFound) {
    WdScriptMessageBoxAnswers({IDOK, IDOK});
    m_doc.OnFind();
    m_doc.FindNext("a", FALSE, TRUE);
    m_doc.FindNext("a", FALSE, FALSE);
    EXPECT_EQ(Boxes(), "The text was not found.|The text was not found.|");
    // Both boxes had a scripted answer, so none is listed as unexpected.
    EXPECT_EQ(WdDescribeUnexpectedMessageBoxes(), "");
}

// From an end line, the find goes on round at the other end.
TEST_F(LineDocument, FindFromAnEndLineTowardsThatEndStartsAtTheOtherEnd) {
    struct Case {
        int nSelected;
        BOOL bDown;
        int nHit;
    };
    Fill({"hit", "x", "hit"});
    // The start line holds "hit" in both cases but is not tested first: up from 0 goes straight to
    // 2, and down from 2 goes straight to 0.
    for (Case c : {Case{0, FALSE, 2}, Case{2, TRUE, 0}}) {
        SCOPED_TRACE(c.nSelected);
        m_doc.ClearSelection();
        m_doc.SelectRange(c.nSelected, kBeforeFirst, kAfterLast);
        m_doc.OnFind();
        m_doc.FindNext("hit", FALSE, c.bDown);
        EXPECT_EQ(m_doc.GetHitLine(), c.nHit);
    }
}

TEST_F(LineDocument, FindTowardsTheBeginningGoesUp) {
    Fill({"hit", "x", "hit", "x", "hit start"});
    m_doc.SelectRange(4, kBeforeFirst, kAfterLast);
    m_doc.OnFind();
    m_doc.FindNext("hit", FALSE, FALSE);
    EXPECT_EQ(m_doc.GetHitLine(), 2);
    m_doc.FindNext("hit", FALSE, FALSE);
    EXPECT_EQ(m_doc.GetHitLine(), 0);
}

// Up from the start line, the find goes to the first line, on round from the last, and stops
// before the start line as it does on the way down.
TEST_F(LineDocument, FindUpGoesOnRoundFromTheLastLineAndStopsBeforeItsStart) {
    Fill({"hit a", "start hit", "x", "hit b"});
    m_doc.SelectRange(1, kBeforeFirst, kAfterLast);
    WdScriptMessageBoxAnswers({IDOK});
    m_doc.OnFind();
    m_doc.FindNext("hit", FALSE, FALSE);
    EXPECT_EQ(m_doc.GetHitLine(), 0);
    m_doc.FindNext("hit", FALSE, FALSE);
    EXPECT_EQ(m_doc.GetHitLine(), 3) << "round from the last line";
    EXPECT_TRUE(WdShownMessageBoxes().empty());
    m_doc.FindNext("hit", FALSE, FALSE);
    EXPECT_EQ(m_doc.GetHitLine(), -1);
    EXPECT_EQ(Boxes(), "The search has passed the whole document and is back where it began.|");
}

TEST_F(LineDocument, AnEmptySearchTextDoesNothing) {
    Fill({"a"});
    m_doc.OnFind();
    // An empty text ends the call before any search, so not even the message for a text that was
    // not found appears.
    m_doc.FindNext("", FALSE, TRUE);
    EXPECT_TRUE(WdShownMessageBoxes().empty());
    EXPECT_EQ(m_doc.GetHitLine(), -1);
}

} // namespace
