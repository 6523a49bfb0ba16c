// The design check over generated hierarchies: its findings against what the generator made, the
// findings' own rules (severity, label, marker, position), the markers across runs, and the
// report file as a text file whose lines carry the design's names as written.
#include "connect/instance_item.h"
#include "connect/word_index.h"
#include "converters/design_check/check_strings.h"
#include "converters/design_check/design_check.h"
#include "dbcore/document/doc_enumerator.h"
#include "dbcore/drawings/signal_item.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "elements/blocks/net_element.h"
#include "elements/instances/instance_element.h"
#include "elements/pages/drawing_page.h"
#include "elements/pages/edit_session.h"
#include "elements/wires/connection_item.h"
#include "foundation/resource_text.h"
#include "storage/stored_item_container.h"

#include "tests/converters/check_host.h"
#include "tests/converters/converter_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using wd_check_test::Answer;
using wd_check_test::CCheckHost;

// Walks the design with a typed enumerator and keeps what casts to a drawing page. A page the walk
// reaches through two instances comes back twice, so the length of the result is the number of
// visits and not of distinct pages. The pointers are borrowed and must not be used after the host
// is gone.
std::vector<CDrawingPage*> PagesOf(CCheckHost& host) {
    std::vector<CDrawingPage*> pages;
    CTypedEnumerator walk(&host, 3);
    while (CModelObject* pObject = walk.Next()) {
        if (auto* pPage = dynamic_cast<CDrawingPage*>(pObject))
            pages.push_back(pPage);
    }
    return pages;
}

// Sets just these three fields; everything else keeps the shape's own defaults, which tests
// override on the returned copy before handing it to a host.
wd_gen::CHierarchyShape Shape(int nLevels, int nInstances, int nExtraPins = 0) {
    wd_gen::CHierarchyShape shape;
    shape.nLevels = nLevels;
    shape.nInstances = nInstances;
    shape.nExtraPins = nExtraPins;
    return shape;
}

// Adds up the marker lists page by page over PagesOf, so a page walked twice has its markers
// counted twice. A test that shows definitions more than once has to count over the definitions
// instead.
int CountMarkers(CCheckHost& host) {
    int nCount = 0;
    for (CDrawingPage* pPage : PagesOf(host))
        nCount += pPage->GetList(CDrawingPage::kKind77List).GetSize();
    return nCount;
}

// Counts the blocks the generator placed, definition by definition and independent of how the
// design is walked. Expected findings are multiples of this number, so they hold whether a
// definition is instantiated once or many times.
int CountBlocks(CCheckHost& host) {
    int nCount = 0;
    for (int nLevel = 0; nLevel < host.Hierarchy().GetLevels(); ++nLevel)
        nCount += static_cast<int>(host.Hierarchy().Blocks(nLevel).size());
    return nCount;
}

// One check of the design as the instance tree walks it.
CCheckCounts RunThroughTheTree(CCheckHost& host) {
    // The host is switched to the instance tree before the check is constructed, and it stays
    // switched: a later check on the same host walks the tree as well.
    host.ShowInstances();
    CTextExport check(host);
    check.RunTextExport();
    // The counts are handed back by value because the check itself ends with this function.
    return check.GetCounts();
}

// The output of a shell command.
std::string Shell(const std::string& command) {
    std::string output;
    // A pipe that cannot be opened leaves the output empty, which callers see as a command that
    // printed nothing.
    if (FILE* pPipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        // Each read takes at most 255 characters, so a longer line arrives in pieces that the
        // appending joins again.
        while (std::fgets(buffer, sizeof buffer, pPipe) != nullptr)
            output += buffer;
        ::pclose(pPipe);
    }
    return output;
}

// Writes one severity into the rule table for a pair of pin classes and also into the mirrored
// cell, since the table has to read the same whichever class comes first. SetCell(4, 15, 'E')
// changes row 4 column 15 and row 15 column 4; with equal indexes the same cell is written twice.
void SetCell(int nRow, int nColumn, char chSeverity) {
    // A reference, so that the change lands in the shared answer and not in a copy. SetAt replaces
    // an existing character, so the row must already reach past the column.
    CString& row = Answer().options.ruleRows[nRow];
    row.SetAt(nColumn, chSeverity);
    CString& mirror = Answer().options.ruleRows[nColumn];
    mirror.SetAt(nRow, chSeverity);
}

// Each test answers the options through Answer(), constructs a check and reads design.chk back.
// Options are set before the check that should see them is constructed.
class DesignCheckTest : public wd_conv_test::ConverterTest {
protected:
    void SetUp() override {
        ConverterTest::SetUp();
        // This path and the one Report() reads must name the same file, otherwise each text
        // comparison would look at a file the check never wrote.
        Answer().options.outputPath = PathOf("design.chk").c_str();
        Answer().bKeepPresetPath = false;
    }
    // Reads the file anew on each call and so shows the latest report. A test that compares two
    // runs has to keep the first text in a string before it starts the second.
    std::string Report() const { return wd_conv_test::ReadWhole(m_dir / "design.chk"); }

    // A member and not a local of SetUp: it is constructed before SetUp changes any option and
    // lives until the test is over.
    wd_check_test::CAnsweredOptions m_answered;
};

// A stored row may have any length and content, but the reader has to yield sixteen known
// characters. Short rows are filled with '-', long ones are cut, and unknown characters become '-'
// in place: in "ewXE %s" only the capital E at index 3 survives, because lower case letters and X
// are not severities here.
TEST(DesignCheckRules, RowsAreBroughtToSixteenKnownSeverities) {
    struct Case {
        const char* stored;
        const char* read;
    };
    const Case cases[] = {
        {"", "----------------"},
        {"EW-", "EW--------------"},
        {"EWEWEWEWEWEWEWEWEWEW", "EWEWEWEWEWEWEWEW"},
        {"ewXE %s\t", "---E------------"},
    };
    for (const Case& c : cases)
        EXPECT_STREQ(ReadCheckRuleRow(c.stored).GetString(), c.read) << c.stored;
    for (int i = 0; i < WD_CHECK_CLASS_COUNT; ++i) {
        // The default table must be symmetric, as the order in which two pins of a connection are
        // met must not decide the severity.
        for (int j = 0; j < WD_CHECK_CLASS_COUNT; ++j)
            EXPECT_EQ(GetDefaultCheckRuleRow(i)[j], GetDefaultCheckRuleRow(j)[i]) << i << ", " << j;
    }
    EXPECT_STREQ(GetDefaultCheckRuleName(14).GetString(), "Named point");
}

// Blanks around the number are accepted, anything else beside it is not. A number too large for a
// long still counts as a number and is brought to 256 or -1, the nearest values outside 0 to 255,
// so the range rule reports it instead of reading an overflowed value.
TEST(DesignCheckRules, PinNumbersParseOnlyAsOneInteger) {
    struct Case {
        const char* text;
        BOOL bNumber;
        long nValue;
    };
    const Case cases[] = {
        {"12", TRUE, 12},
        {" 7 ", TRUE, 7},
        {"-1", TRUE, -1},
        {"256", TRUE, 256},
        {"abc", FALSE, 0},
        {"12x", FALSE, 0},
        {"1 2", FALSE, 0},
        {"", FALSE, 0},
        {"99999999999999999999999", TRUE, 256},
        {"-99999999999999999999999", TRUE, -1},
    };
    for (const Case& c : cases) {
        long nValue = 0;
        EXPECT_EQ(ParsePinNumber(c.text, nValue), c.bNumber) << c.text;
        // After a refused text the value is left untested, so callers may rely on it only when the
        // parse succeeds.
        if (c.bNumber) {
            EXPECT_EQ(nValue, c.nValue) << c.text;
        }
    }
}

TEST(DesignCheckRules, PositionsAreWrittenAsPrintfWritesThem) {
    // Chosen for what a hand-written formatter tends to get wrong: -0.001 prints as -0.00, 1.005
    // lies just below its decimal form and prints as 1.00, 0.125 is an exact tie, and -1e300 needs
    // 301 digits before the point. For 0 the second coordinate is a negative zero, which printf
    // writes as -0.00.
    const double values[] = {0, -0.001, 0.005, 1.005, 2.675, -2.5, 12345.678, 1e20, -1e300, 0.125};
    for (double x : values) {
        CString expected;
        expected.Format("(%.2f, %.2f)", x, -x / 3);
        EXPECT_STREQ(FormatCheckPosition(x, -x / 3).GetString(), expected.GetString()) << x;
    }
}

// The generator leaves its extra pins unconnected, so the check must find exactly blocks times
// extra pins, in designs of one to three levels.
TEST_F(DesignCheckTest, EveryUnconnectedPinTheGeneratorMadeIsFoundOnce) {
    struct Case {
        int nLevels;
        int nInstances;
        int nExtraPins;
    };
    const Case cases[] = {{1, 1, 2}, {2, 5, 0}, {3, 13, 3}, {3, 40, 8}};
    for (const Case& c : cases) {
        CCheckHost host(Shape(c.nLevels, c.nInstances, c.nExtraPins));
        ASSERT_NE(host.GetConverterDocument(), nullptr);
        CTextExport check(host);
        ASSERT_TRUE(check.IsRunSet());
        check.RunTextExport();
        const int nExpected = CountBlocks(host) * c.nExtraPins;
        // A message that was never reported has no entry in the map and at() would throw for it,
        // as in the case without extra pins; hence the lookup before the access.
        EXPECT_EQ(check.GetCounts().byMessage.count(WD_IDS_CHECK_UNCONNECTED) != 0
                      ? check.GetCounts().byMessage.at(WD_IDS_CHECK_UNCONNECTED)
                      : 0,
                  nExpected)
            << c.nLevels << " levels, " << c.nInstances << " instances";
        // Whatever change brackets the check opened on the host must be closed again after the
        // run.
        EXPECT_EQ(host.m_nOpenBrackets, 0);
    }
}

// Reports one finding at a time by hand, without a run. An error on an object with a place is
// marked, a warning only while bMarkWarnings is set, a note or an unknown severity not at all. A
// definition or a named list has no place on a page, so even as an error it gets neither marker
// nor position.
TEST_F(DesignCheckTest, FindingsFollowTheirSeverity) {
    CCheckHost host(Shape(2, 3));
    auto* pBlock = host.Hierarchy().Blocks(0).front();
    CModelObject* pPin = pBlock->GetPin(0);
    CModelObject* pContainer = host.Hierarchy().Definition(0);
    CStatus status;
    CModelObject* pList = host.GetConverterDocument()->LoadNamedList("BLOCKS", status);
    ASSERT_NE(pList, nullptr);
    struct Case {
        const char* what;
        char chSeverity;
        CModelObject* pObject;
        BOOL bMarkWarnings;
        bool bMarked;
        bool bPosition; // the shown (and logged) message tells where
        const char* line;
    };
    // A report line is the severity's prefix, the message number and text, the object's label and
    // the extra text. An object of a kind without a label leaves the label empty, which is why the
    // last case has two blanks before "extra".
    const Case cases[] = {
        {"note", '-', pBlock, TRUE, false, true,
         "[Design check] 4844: The pin is not connected.: U1BLOCK extra\n"},
        {"warning unmarked", 'W', pBlock, FALSE, false, true,
         "WARNING: [Design check] 4844: The pin is not "
         "connected.: U1BLOCK extra\n"},
        {"warning marked", 'W', pPin, TRUE, true, true,
         "WARNING: [Design check] 4844: The pin is not connected.: "
         "U1BLOCK.A extra\n"},
        {"error", 'E', pPin, FALSE, true, true,
         "ERROR: [Design check] 4844: The pin is not connected.: U1BLOCK.A extra\n"},
        {"other severity", 'X', pBlock, TRUE, false, false,
         "[Design check] 4844: The pin is not connected.: U1BLOCK extra\n"},
        {"container", 'E', pContainer, TRUE, false, false,
         "ERROR: [Design check] 4844: The pin is not connected.: DEF0 extra\n"},
        {"unlisted kind", 'E', pList, TRUE, false, false,
         "ERROR: [Design check] 4844: The pin is not connected.:  extra\n"},
    };
    for (const Case& c : cases) {
        Answer().options.bMarkWarnings = c.bMarkWarnings;
        // Without this a position logged for an earlier case would satisfy the position test of a
        // later one.
        wd_conv_test::LoggedLines().clear();
        {
            // The inner scope ends the check before the report is read and the markers are
            // counted, so the expectations below see what it left behind.
            CTextExport check(host);
            check.ReportCheckFinding(c.chSeverity, WD_IDS_CHECK_UNCONNECTED, c.pObject, "extra");
            EXPECT_EQ(check.GetCounts().nMarkers, c.bMarked ? 1 : 0) << c.what;
        }
        EXPECT_EQ(CountMarkers(host), c.bMarked ? 1 : 0) << c.what;
        EXPECT_EQ(Report(), c.line) << c.what;
        // The position is shown in the log and not in the report line. "0): " is the end of a
        // position with two decimals followed by the message, so finding it tells whether a
        // position was written at all.
        EXPECT_EQ(Logged("0): "), c.bPosition) << c.what;
        // Constructed with 1 a check only removes markers. It brings the pages back to zero, so
        // that the next case can expect exactly one or none.
        CTextExport removal(host, 1);
        removal.RunTextExport();
        EXPECT_EQ(CountMarkers(host), 0) << c.what;
    }
}

// An instance of the tree is found where its master stands, a name of the net index where its
// first element does.
TEST_F(DesignCheckTest, InstancesAndIndexNamesAreFoundWhereTheyStand) {
    CCheckHost host(Shape(3, 7), PathOf("tree.dsn").c_str());
    host.ShowInstances();
    CStatus status;
    auto* pTop = dynamic_cast<CInstanceItem*>(host.Hierarchy().Document()->GetTopInstance());
    ASSERT_NE(pTop, nullptr);
    // The caller owns the iterator and has to delete it, hence the unique_ptr. Its first item is
    // the instance U1 below the top, and the first item below that one is U1/U1.
    std::unique_ptr<CDbIterator> pChildren(pTop->CreateTypedIterator(19, status));
    auto* pU1 = dynamic_cast<CInstanceItem*>(pChildren->Next(status));
    ASSERT_NE(pU1, nullptr);
    std::unique_ptr<CDbIterator> pGrandChildren(pU1->CreateTypedIterator(19, status));
    auto* pU1U1 = dynamic_cast<CInstanceItem*>(pGrandChildren->Next(status));
    ASSERT_NE(pU1U1, nullptr);
    CStoredItemContainer* pTopDefinition = host.Hierarchy().Definition(0);
    // The index has to be built before a word can be looked up in it.
    pTopDefinition->BuildWordIndex(status, FALSE);
    CWordIndexEntry* pVcc = pTopDefinition->GetWordIndex().FindKind37Word("VCC", status);
    ASSERT_NE(pVcc, nullptr);
    // The entry's element at index 0 decides where the finding is expected, however many other
    // elements carry the name VCC.
    auto* pFirstVcc = static_cast<CTableElement*>(pVcc->GetElements().GetAt(0));
    struct Case {
        const char* what;
        CModelObject* pObject;
        CElementItem* pAt; // the element whose page and position the finding takes
        const char* text;
    };
    // The label of an instance below the first level carries the path of its parents: "U1/U1BLOCK"
    // is U1 placed inside U1, while its marker goes to the page on which its master is drawn.
    const Case cases[] = {
        {"an instance below the top", pU1, pU1->GetMaster(), "U1BLOCK"},
        {"an instance two levels down", pU1U1, pU1U1->GetMaster(), "U1/U1BLOCK"},
    };
    for (const Case& c : cases) {
        {
            CTextExport check(host);
            check.ReportCheckFinding('E', WD_IDS_CHECK_UNCONNECTED, c.pObject, CString());
            EXPECT_EQ(check.GetCounts().nMarkers, 1) << c.what;
        }
        EXPECT_EQ(Report(),
                  std::string("ERROR: [Design check] 4844: The pin is not connected.: ") + c.text + "\n")
            << c.what;
        const CShortPtrArray& markers = c.pAt->GetPage()->GetList(CDrawingPage::kKind77List);
        ASSERT_EQ(markers.GetSize(), 1) << c.what;
        EXPECT_EQ(static_cast<CTableElement*>(markers.GetAt(0))->GetX(), c.pAt->GetX()) << c.what;
        EXPECT_EQ(static_cast<CTableElement*>(markers.GetAt(0))->GetY(), c.pAt->GetY()) << c.what;
        // The index name below may lie on a page already used here, and its test expects one
        // marker on that page, so each case clears what it drew.
        CTextExport removal(host, 1);
        removal.RunTextExport();
    }
    {
        CTextExport check(host);
        check.ReportCheckFinding('E', WD_IDS_CHECK_UNCONNECTED, pVcc, CString());
        EXPECT_EQ(check.GetCounts().nMarkers, 1);
    }
    const CShortPtrArray& markers = pFirstVcc->GetPage()->GetList(CDrawingPage::kKind77List);
    ASSERT_EQ(markers.GetSize(), 1);
    EXPECT_EQ(static_cast<CTableElement*>(markers.GetAt(0))->GetX(), pFirstVcc->GetX());
    EXPECT_EQ(Report(), "ERROR: [Design check] 4844: The pin is not connected.: VCC\n");
}

// A message without an entry counts as zero. The lookup goes through find because the counts are
// const and operator[] would insert an entry.
int Findings(const CCheckCounts& counts, UINT nMessage) {
    const auto found = counts.byMessage.find(nMessage);
    return found != counts.byMessage.end() ? found->second : 0;
}

int Findings(const CTextExport& check, UINT nMessage) {
    return Findings(check.GetCounts(), nMessage);
}

// Several faults are put into one design before a single run. None of them adds a block, so the
// block count still serves as the expected number of references without a digit.
TEST_F(DesignCheckTest, ConnectionAndSymbolEdgeCases) {
    CCheckHost host(Shape(2, 3));
    CStatus status;
    CDrawingPage* pLeaf = nullptr;
    for (CDrawingPage* pPage : PagesOf(host)) {
        if (pPage->GetOwner()->GetContainerName(status) == "DEF1")
            pLeaf = pPage;
    }
    ASSERT_NE(pLeaf, nullptr);
    // The leaf's port A alone on its wire, made an output: one pin and nothing that drives.
    auto* pPort = static_cast<CKind23NetElement*>(pLeaf->GetList(CDrawingPage::kKind23List).GetAt(0));
    pPort->SetTypedValue(status, 2);
    // Seventeen entries in the blocks' definition list.
    auto* pList = static_cast<CNamedList*>(host.GetConverterDocument()->LoadNamedList("BLOCKS", status));
    CStringListItem* pItems = pList->GetItem(0, status)->GetTarget(status);
    ASSERT_NE(pItems, nullptr);
    // The new entries reuse the target of the first one, so the list grows past its limit of 16
    // without bringing in another symbol. The limit itself is allowed; one entry more is the
    // smallest excess.
    for (int i = 0; i < 16; ++i)
        pList->InsertEntry(("X" + std::to_string(i)).c_str(), -1, pItems, status);
    const int nBlocks = CountBlocks(host);

    CTextExport check(host);
    check.RunTextExport();
    EXPECT_EQ(Findings(check, WD_IDS_CHECK_UNDRIVEN), 1);
    // Only a lower bound, as other connections of the generated design may have a single pin as
    // well; the report text below pins down the one on A.
    EXPECT_GE(Findings(check, WD_IDS_CHECK_SINGLE_PIN), 1);
    const std::string report = Report();
    // The line feed after the name makes this a match on the whole label, so a longer name that
    // starts with A does not count.
    EXPECT_NE(report.find("4845: The connection has a single pin.: A\n"), std::string::npos) << report;
    EXPECT_NE(report.find("4846: Nothing drives the connection.: A\n"), std::string::npos) << report;
    // A reference ending in a letter is a note, never an error.
    EXPECT_EQ(Findings(check, WD_IDS_CHECK_NO_DIGIT), nBlocks);
    EXPECT_EQ(report.find("ERROR: [Design check] 4850"), std::string::npos);
    // The list is reported once for the container that places it.
    EXPECT_EQ(Findings(check, WD_IDS_CHECK_LIST_SIZE), 1);
    EXPECT_NE(report.find(
                  "ERROR: [Design check] 4862: The definition list has more than 16 entries.: DEF0 BLOCKS\n"),
              std::string::npos);
}

TEST_F(DesignCheckTest, PinNumbersAreReadWithTheirRange) {
    CCheckHost host(Shape(2, 3, 1));
    CStatus status;
    auto* pList = static_cast<CNamedList*>(host.GetConverterDocument()->LoadNamedList("BLOCKS", status));
    CListEntry* pEntry = pList->GetItem(0, status);
    // The block's pins A, Y, P, D[0:3] and E1, by slot.
    const char* const numbers[] = {"256", "-1", "abc", "99999999999999999999", "255"};
    for (int nSlot = 0; nSlot < 5; ++nSlot)
        pEntry->SetValueAt(status, nSlot, numbers[nSlot]);
    CTextExport check(host);
    check.RunTextExport();
    const int nBlocks = CountBlocks(host);
    // Three of the five fail the range: 256, -1 and the overflowing one, which is read as 256.
    // "abc" is no number and goes to the other message, and 255 is the highest value allowed and
    // gives nothing.
    EXPECT_EQ(Findings(check, WD_IDS_CHECK_PIN_NUMBER_RANGE), 3 * nBlocks);
    EXPECT_EQ(Findings(check, WD_IDS_CHECK_PIN_NUMBER_TEXT), nBlocks);
    EXPECT_NE(Report().find("4856: The pin number is outside 0 to 255.: U1BLOCK.Y -1\n"), std::string::npos)
        << Report();
}

// The first page that carries a name is taken as its place, and each further page gives one
// finding for it. With three pages each name comes out twice.
TEST_F(DesignCheckTest, ANameOnConnectionsOfTwoPagesIsReportedOncePerFurtherConnection) {
    wd_gen::CHierarchyShape shape = Shape(2, 4);
    shape.nRowLength = 1;
    shape.nRowsPerPage = 1; // a page per block of the top definition, each with its own ports
    CCheckHost host(shape);
    std::vector<CDrawingPage*> top;
    CStatus status;
    for (CDrawingPage* pPage : PagesOf(host)) {
        if (pPage->GetOwner()->GetContainerName(status) == "DEF0")
            top.push_back(pPage);
    }
    // Three pages are needed to tell one finding per further connection from one finding per name.
    ASSERT_GE(top.size(), 3u);
    // The names one page's connections carry.
    std::set<std::string> names;
    // The names are taken from one page because the pages are laid out alike. The set drops names
    // that several connections of the page share.
    const CShortPtrArray& items = top.front()->GetConnectionItems();
    for (int i = 0; i < items.GetSize(); ++i) {
        CObjectQuery query(static_cast<CGraphicItem*>(items.GetAt(i)));
        CString name;
        // Each Run gives the next name of the item, and a status other than 0 ends the list, so
        // the status has to be tested before the name is used.
        for (query.Run(status, name); status == 0; query.Run(status, name))
            names.insert(name.GetString());
    }
    ASSERT_FALSE(names.empty());
    Answer().options.bUnusedNames = TRUE;
    CTextExport check(host);
    check.RunTextExport();
    EXPECT_EQ(Findings(check, WD_IDS_CHECK_NAME_TWICE), static_cast<int>((top.size() - 1) * names.size()));
}

TEST_F(DesignCheckTest, TheIndexAndAliasSectionsListTheSheetsNames) {
    CCheckHost host(Shape(1, 1));
    CDrawingPage* pPage = PagesOf(host).front();
    // A second name on the net of the port A, at the port's point.
    auto* pPort = static_cast<CKind23NetElement*>(pPage->GetList(CDrawingPage::kKind23List).GetAt(0));
    CStatus status;
    ASSERT_EQ(pPort->GetName(status), "A");
    const POINT at = pPort->GetAttachPoint();
    // The new name sits exactly on the port's attach point, which is what makes it join the port's
    // net instead of starting one of its own.
    ASSERT_NE(pPage->AddKind38Element(status, "ALT", pPort->GetDefinition(), at.x, at.y, 0, 0), nullptr);
    // The page was edited directly, so its connections are rebuilt before the check reads them;
    // otherwise the second name would not be on the net yet.
    CEditSession::Rebuild(pPage, status, TRUE);
    Answer().options.bIndex = TRUE;
    Answer().options.bAliases = TRUE;
    {
        CTextExport check(host);
        check.RunTextExport();
    }
    const std::string report = Report();
    const size_t nNames = report.find("\nConnection names\n");
    const size_t nReferences = report.find("\nReferences\n");
    const size_t nAliases = report.find("\nConnection aliases\n");
    ASSERT_NE(nNames, std::string::npos) << report;
    ASSERT_NE(nReferences, std::string::npos);
    ASSERT_NE(nAliases, std::string::npos);
    // Cuts out the section between its heading and the next one, which relies on the headings
    // coming in this order. It keeps a name listed under the references or aliases from passing as
    // an index entry.
    const std::string names = report.substr(nNames, nReferences - nNames);
    // The match covers a whole line with its indent, so "A" is not found inside "ALT".
    EXPECT_NE(names.find("\n    A\n"), std::string::npos) << names;
    EXPECT_NE(names.find("\n    ALT\n"), std::string::npos) << names;
    const std::string aliases = report.substr(nAliases);
    EXPECT_NE(aliases.find("        also named ALT\n"), std::string::npos) << aliases;
}

TEST_F(DesignCheckTest, ABlocksPinsAreMatchedWithItsDefinitionsPorts) {
    CCheckHost host(Shape(2, 4, 2));
    // The leaf's port A renamed: the blocks of the leaf have no port for their pin A, and nothing
    // stands for the port Z.
    CDrawingPage* pLeaf = nullptr;
    CStatus status;
    for (CDrawingPage* pPage : PagesOf(host)) {
        if (pPage->GetOwner()->GetContainerName(status) == "DEF1")
            pLeaf = pPage;
    }
    ASSERT_NE(pLeaf, nullptr);
    auto* pPort = static_cast<CKind23NetElement*>(pLeaf->GetList(CDrawingPage::kKind23List).GetAt(0));
    ASSERT_EQ(pPort->GetName(status), "A");
    pPort->SetName(status, "Z");
    CTextExport check(host);
    check.RunTextExport();
    const int nBlocks = CountBlocks(host);
    // P (the global VCC) and the two extra pins have no port in any definition, and A none in
    // the leaf, whose blocks are all the top's.
    ASSERT_EQ(static_cast<int>(host.Hierarchy().Blocks(0).size()), nBlocks);
    // Four pins of each block are without a port: P, the two extra pins and A after the renaming.
    // The other half of the same renaming is the port Z, for which no pin stands, counted once on
    // each block.
    EXPECT_EQ(Findings(check, WD_IDS_CHECK_NO_PORT), nBlocks * (1 + 2 + 1));
    EXPECT_EQ(Findings(check, WD_IDS_CHECK_UNUSED_PORT), nBlocks);
    EXPECT_EQ(Findings(check, WD_IDS_CHECK_PORT_CLASS), 0);
    EXPECT_NE(Report().find("4852: No pin of the symbol stands for the port.: Z\n"), std::string::npos)
        << Report();
}

TEST_F(DesignCheckTest, APageTheTreeShowsTwiceIsCheckedAndMarkedOnce) {
    CCheckHost host(Shape(2, 4, 1));
    host.ShowEachDefinitionTwice();
    // Shows first that the walk really repeats the pages; without that the single findings below
    // would prove nothing. Two definitions of one page each, shown twice, make four visits.
    ASSERT_EQ(PagesOf(host).size(), 2 * host.Hierarchy().GetLevels() * 1u) << "each page walked twice";
    // This is the cell an unconnected passive pin is judged by. As an error its finding gets a
    // marker, so the findings can be compared with the markers one to one.
    SetCell(4, 15, 'E');
    CTextExport check(host);
    check.RunTextExport();
    EXPECT_EQ(Findings(check, WD_IDS_CHECK_UNCONNECTED), CountBlocks(host));
    int nMarkers = 0;
    // Goes through the definitions and their pages directly, as CountMarkers would count each
    // page's markers twice here.
    for (int nLevel = 0; nLevel < host.Hierarchy().GetLevels(); ++nLevel) {
        CStatus status;
        auto* pOwner = dynamic_cast<CPageOwner*>(host.Hierarchy().Definition(nLevel));
        for (int i = 0; i < pOwner->GetPageCount(); ++i)
            nMarkers += pOwner->LoadPageAt(i, status)->GetList(CDrawingPage::kKind77List).GetSize();
    }
    EXPECT_EQ(nMarkers, check.GetCounts().nMarkers);
    EXPECT_EQ(nMarkers, CountBlocks(host)) << "one marker for each unconnected pin";
}

TEST_F(DesignCheckTest, ASheetTheInstanceTreeReachesIsHeadedWithTheFirstInstancesPath) {
    // DEF0 places U1 and U2 of DEF1, each of which places blocks of DEF2.
    CCheckHost host(Shape(3, 7, 1), PathOf("tree.dsn").c_str());
    host.ShowInstances();
    const size_t nPages = PagesOf(host).size();
    ASSERT_GT(nPages, 3u) << "the definitions below the top reached through each of their instances";
    SetCell(4, 15, 'E');
    CTextExport check(host);
    check.RunTextExport();
    EXPECT_EQ(Findings(check, WD_IDS_CHECK_UNCONNECTED), CountBlocks(host)) << "each sheet checked once";
    const std::string report = Report();
    // The top sheet is headed with its name alone, a sheet below it with the path of the instance
    // through which it was first reached.
    EXPECT_NE(report.find("\nSheet DEF0\n"), std::string::npos) << report;
    EXPECT_NE(report.find("\nSheet U1: DEF1\n"), std::string::npos) << report;
    EXPECT_NE(report.find("\nSheet U1/U1: DEF2\n"), std::string::npos) << report;
    // U2 shows the same DEF1 as U1. The sheet was already checked under U1, so no heading may name
    // it by its second instance.
    EXPECT_EQ(report.find("U2: DEF1"), std::string::npos) << report;
}

// Blocks without parts below them drive nothing: judged through the whole tree, the global VCC
// and the ports' connections of every sheet are undriven, however many block pins they join on
// their page (which drive them page by page).
TEST_F(DesignCheckTest, TheInstanceTreesNetsAreJudgedByThePinsOfEveryLevel) {
    CCheckHost host(Shape(3, 7), PathOf("tree.dsn").c_str());
    // Counts the occurrences of a text in a report. Each search starts one character after the
    // last hit, so the loop ends at npos.
    const auto count = [](const std::string& report, const std::string& line) {
        int nCount = 0;
        for (size_t n = report.find(line); n != std::string::npos; n = report.find(line, n + 1))
            ++nCount;
        return nCount;
    };
    const std::string undriven = "4846: Nothing drives the connection.: ";
    std::string pageByPage;
    {
        // The page by page run comes first because ShowInstances switches the host for the rest of
        // the test. Its report is kept in a string, as the next run overwrites the file.
        CTextExport check(host);
        check.RunTextExport();
        pageByPage = Report();
    }
    host.ShowInstances();
    {
        CTextExport check(host);
        check.RunTextExport();
    }
    const std::string tree = Report();
    for (const char* name : {"VCC\n", "A\n", "Y\n"}) {
        // One finding on each of the three sheets. Page by page there must be fewer, since there a
        // block's pin counts as driving the connection it is on.
        EXPECT_EQ(count(tree, undriven + name), 3) << name << tree;
        EXPECT_LT(count(pageByPage, undriven + name), 3) << name << pageByPage;
    }
    EXPECT_EQ(count(tree, undriven), count(tree, "4845: The connection has a single pin.: "));

    // The parts' nets are driven through the tree by their sources and outputs alone: the gate's
    // output (class 1) drives NY, whose other pin is an input.
    wd_gen::CHierarchyShape withParts = Shape(2, 3);
    withParts.bParts = true;
    CCheckHost partsHost(withParts, PathOf("parts.dsn").c_str());
    RunThroughTheTree(partsHost);
    const std::string parts = Report();
    ASSERT_NE(parts.find("\nSheet U1: DEF1\n"), std::string::npos) << parts;
    // The gate's output made an input: NY is left with inputs alone, undriven on each sheet.
    CModelObject* pGate = nullptr;
    CStatus status;
    for (CDrawingPage* pPage : PagesOf(partsHost)) {
        // Keeps the first match; later pages are still visited but no longer searched.
        if (pGate == nullptr)
            pGate = pPage->FindInstanceByName("IC1A", status);
    }
    ASSERT_NE(pGate, nullptr);
    CModelObject* pOutput =
        wd_signal::SignalAt(static_cast<CElementItem*>(pGate)->GetDefinition(), 2, status);
    ASSERT_NE(pOutput, nullptr);
    ASSERT_NE(pOutput->AsSignalItem(), nullptr);
    // The change is made to the signal of the gate's definition and not to a single placement, so
    // every sheet that shows the gate is affected.
    pOutput->AsSignalItem()->SetValueField(status, 0);
    {
        CTextExport check(partsHost);
        check.RunTextExport();
    }
    // NY becomes undriven once on each level's sheet, so the total grows by the number of levels
    // over the report kept from before the change.
    EXPECT_EQ(count(Report(), undriven), count(parts, undriven) + partsHost.Hierarchy().GetLevels())
        << Report();
    for (const char* name : {"IN", "OUT", "NY", "0", "V1", "R1", "R2", "C1", "IC1"}) {
        for (const char* message :
             {"4846: Nothing drives the connection.: ", "4845: The connection has a single pin.: "}) {
            // A finding may name a connection, a pin of a symbol, or a pin of a symbol with a unit
            // letter. The three endings cover these forms: for IC1 they match "IC1", "IC1." and
            // "IC1A.".
            const std::string head = message + std::string(name);
            EXPECT_EQ(parts.find(head + "\n"), std::string::npos) << head << parts;
            EXPECT_EQ(parts.find(head + "."), std::string::npos) << head << parts;
            EXPECT_EQ(parts.find(head + "A."), std::string::npos) << head << parts;
        }
    }
}

TEST_F(DesignCheckTest, SymbolsOfOneNameAreOneReferenceWithOneValue) {
    CCheckHost host(Shape(2, 4));
    const std::vector<CKind13Element*>& blocks = host.Hierarchy().Blocks(0);
    ASSERT_GE(blocks.size(), 3u);
    CStatus status;
    // The first block is already U1, so after these two lines three symbols share the name. Only
    // the third also gets another title.
    blocks[1]->SetText(status, "U1");
    blocks[2]->SetText(status, "U1");
    blocks[2]->SetPropertyText(status, "Title", "another");
    CTextExport check(host);
    check.RunTextExport();
    // Each symbol is compared with the first of its name and not with every other one; comparing
    // all pairs would give three duplicates and two differing values.
    EXPECT_EQ(Findings(check, WD_IDS_CHECK_DUPLICATE), 2) << "the second and the third U1";
    EXPECT_EQ(Findings(check, WD_IDS_CHECK_DIFFERENT_VALUES), 1) << "only the third differs from the first";
    EXPECT_EQ(Findings(check, WD_IDS_CHECK_TWO_DEFINITIONS), 0);
    EXPECT_NE(
        Report().find("ERROR: [Design check] 5003: Symbols of this name have different values.: U1BLOCK\n"),
        std::string::npos)
        << Report();
}

TEST_F(DesignCheckTest, ABusCarriesRangesOfOneWidthAndAName) {
    CCheckHost host(Shape(1, 1));
    CDrawingPage* pPage = PagesOf(host).front();
    CStatus status;
    CKind23NetElement* pBusPort = nullptr;
    const CShortPtrArray& ports = pPage->GetList(CDrawingPage::kKind23List);
    for (int i = 0; i < ports.GetSize(); ++i) {
        auto* pPort = static_cast<CKind23NetElement*>(ports.GetAt(i));
        if (pPort->GetName(status) == "D[0:3]")
            pBusPort = pPort;
    }
    ASSERT_NE(pBusPort, nullptr);
    {
        // The unchanged design must give neither finding, so that what is counted after the edits
        // comes from the edits alone.
        CTextExport check(host);
        check.RunTextExport();
        EXPECT_EQ(Findings(check, WD_IDS_CHECK_RANGE_MISMATCH) + Findings(check, WD_IDS_CHECK_RANGE_UNNAMED),
                  0);
    }
    // A second range on the port's bus, and a bus of no name.
    const POINT at = pBusPort->GetAttachPoint();
    // D[4:7] is as wide as the port's D[0:3], yet a mismatch is expected, so equal width alone
    // does not make two ranges agree.
    ASSERT_NE(pPage->AddKind38Element(status, "D[4:7]", pBusPort->GetDefinition(), at.x, at.y, 0, 0),
              nullptr);
    // Drawn away from the port's bus and given no name, so it is a connection of its own and
    // counts only as unnamed.
    ASSERT_NE(pPage->AddBusLine(status, 2000, 2000, 2100, 2000, 0), nullptr);
    CEditSession::Rebuild(pPage, status, TRUE);
    CTextExport check(host);
    check.RunTextExport();
    EXPECT_EQ(Findings(check, WD_IDS_CHECK_RANGE_MISMATCH), 1);
    EXPECT_EQ(Findings(check, WD_IDS_CHECK_RANGE_UNNAMED), 1);
}

TEST_F(DesignCheckTest, APinMeetingItsOwnClassIsTestedAgainstThatCell) {
    CCheckHost host(Shape(2, 3));
    {
        CTextExport check(host);
        check.RunTextExport();
        EXPECT_EQ(Findings(check, WD_IDS_CHECK_PIN_RULE), 0) << "passive pins meet freely by default";
    }
    // A cell on the diagonal: the rule between two different pins of the same class. It must not
    // be skipped as if a pin were being compared with itself.
    SetCell(4, 4, 'E');
    CTextExport check(host);
    check.RunTextExport();
    // Each block's Y meets the next block's A: one finding on the later pin of each pair.
    const int nPairs = static_cast<int>(host.Hierarchy().Blocks(0).size()) - 1;
    EXPECT_GE(Findings(check, WD_IDS_CHECK_PIN_RULE), nPairs);
    EXPECT_NE(
        Report().find("ERROR: [Design check] 4843: Pins of these classes meet on one connection.: U2BLOCK.A "
                      "Passive against Passive\n"),
        std::string::npos)
        << Report();
}

TEST_F(DesignCheckTest, MarkersStandForTheMarkedFindingsAndGoBeforeEachRun) {
    CCheckHost host(Shape(3, 13, 2));
    Answer().options.bMarkWarnings = TRUE;
    SetCell(4, 15, 'E');
    int nFirst = 0;
    {
        CTextExport check(host);
        EXPECT_EQ(host.m_brackets, "B-E+") << "the marker drawing is made inside a change bracket";
        EXPECT_EQ(check.RunTextExport(), 0);
        nFirst = CountMarkers(host);
        // Each marker counted by the check must be on a page, and no page may hold one that was
        // not counted.
        EXPECT_EQ(nFirst, check.GetCounts().nMarkers);
        EXPECT_EQ(Findings(check, WD_IDS_CHECK_UNCONNECTED), CountBlocks(host) * 2);
        EXPECT_GT(nFirst, Findings(check, WD_IDS_CHECK_UNCONNECTED))
            << "the single-pin warnings are marked too";
    }
    {
        CTextExport check(host);
        check.RunTextExport();
        // The second run first removes what the first one drew. Without that step the pages would
        // hold twice as many markers after it.
        EXPECT_EQ(check.GetRemovedMarkers(), nFirst);
        EXPECT_EQ(CountMarkers(host), nFirst) << "the old markers went first";
    }
    // The old report is deleted so that its absence further down proves the removal run wrote
    // none.
    std::filesystem::remove(m_dir / "design.chk");
    CTextExport removal(host, 1);
    EXPECT_EQ(Answer().nPresetRemoveOnly, 1);
    EXPECT_TRUE(removal.IsAccepted());
    EXPECT_FALSE(removal.IsRunSet());
    // A run that only removes markers returns 1, while a run that checks returns 0. It is accepted
    // although no check run is set, so the two flags have to be asked for separately.
    EXPECT_EQ(removal.RunTextExport(), 1);
    EXPECT_EQ(CountMarkers(host), 0);
    EXPECT_FALSE(std::filesystem::exists(m_dir / "design.chk")) << "removing markers writes no report";
    EXPECT_EQ(host.m_nOpenBrackets, 0);
}

TEST_F(DesignCheckTest, TheReportIsPlainTextWithTheDesignsNamesAsWritten) {
    CCheckHost host(Shape(2, 5, 1));
    CStatus status;
    // The name holds printf conversions. Used as a format string it would be expanded or worse; it
    // has to reach the report unchanged as an argument.
    host.Hierarchy().Blocks(0).front()->SetText(status, "U%s%d%n");
    SetCell(4, 15, 'E');
    CTextExport check(host);
    EXPECT_EQ(Answer().presetPath, "/check/design.chk") << "the report goes beside the design by default";
    check.RunTextExport();
    EXPECT_TRUE(check.IsReportWritten());
    const std::string path = PathOf("design.chk");
    EXPECT_NE(Shell("file -b '" + path + "'").find("text"), std::string::npos);
    // With -ic dos2unix prints the names of the files it would convert, so no output means that no
    // line needs converting.
    EXPECT_EQ(Shell("dos2unix -ic '" + path + "'"), "") << "no line ends in CR LF";
    // Each error takes exactly one line that starts with its prefix, so the lines grep counts must
    // equal the check's own total.
    EXPECT_EQ(std::stoi(Shell("grep -c '^ERROR: ' '" + path + "'")), check.GetCounts().nErrors);
    EXPECT_GT(check.GetCounts().nErrors, 0);
    EXPECT_NE(Report().find(": U%s%d%nBLOCK.E1 no connection\n"), std::string::npos) << Report();
}

TEST_F(DesignCheckTest, AReportThatCannotBeWrittenIsToldAndTheRunSaysSo) {
    CCheckHost host(Shape(2, 3, 1));
    // On Linux this device can be opened but refuses every write for lack of space. The check
    // therefore starts normally, and the failure only shows while the report is written; the
    // return value stays 0 and IsReportWritten tells the outcome.
    Answer().options.outputPath = "/dev/full";
    {
        CTextExport check(host);
        ASSERT_TRUE(check.IsRunSet());
        EXPECT_EQ(check.RunTextExport(), 0);
        EXPECT_FALSE(check.IsReportWritten());
        EXPECT_TRUE(Logged("The report cannot be written: /dev/full"));
    }
    // Both halves look for the same message, so the log is emptied to keep the first failure from
    // answering for the second.
    wd_conv_test::LoggedLines().clear();
    // Here the file cannot even be created, because its folder does not exist. The constructor
    // already finds this out and leaves the run unset.
    Answer().options.outputPath = PathOf("no/such/folder/design.chk").c_str();
    CTextExport check(host);
    EXPECT_FALSE(check.IsRunSet());
    EXPECT_TRUE(check.IsAccepted()) << "the markers are still removed";
    EXPECT_TRUE(Logged("The report cannot be written: " + PathOf("no/such/folder/design.chk")));
}

TEST_F(DesignCheckTest, ADrawingOfTheUsersUnderTheMarkerNameStopsTheCheck) {
    CCheckHost host(Shape(2, 3));
    CStatus status;
    // The name is the one the check uses for its own marker drawing. The constructor must refuse
    // before it asks for any options, so that the user's drawing is not taken for a marker; the
    // run then returns 1 and writes nothing.
    ASSERT_NE(host.GetConverterDocument()->CreateDrawing(status, 33, WD_CHECK_MARKER_DRAWING), nullptr);
    CTextExport check(host);
    EXPECT_FALSE(check.IsAccepted());
    EXPECT_EQ(Answer().nAsked, 0);
    EXPECT_EQ(check.RunTextExport(), 1);
    EXPECT_FALSE(std::filesystem::exists(m_dir / "design.chk"));
    EXPECT_TRUE(Logged("not a marker drawing"));
}

TEST_F(DesignCheckTest, APageWithoutUnitLengthShowsPositionsInItsOwnUnits) {
    CCheckHost host(Shape(1, 1));
    CDrawingPage* pPage = PagesOf(host).front();
    // Positions are normally scaled by this length. With zero a division would print inf, so the
    // raw coordinates are expected, written with two decimals like any other position.
    pPage->GetRecord().unitLength = 0;
    auto* pPort = static_cast<CKind23NetElement*>(pPage->GetList(CDrawingPage::kKind23List).GetAt(0));
    CString expected;
    expected.Format("(%d.00, %d.00)", pPort->GetX(), pPort->GetY());
    CTextExport check(host);
    check.ReportCheckFinding('E', WD_IDS_CHECK_UNCONNECTED, pPort, CString());
    EXPECT_TRUE(Logged(expected.GetString()));
    EXPECT_FALSE(Logged("inf"));
}

} // namespace

// One fault made in a small generated design, and how often its finding comes out.
TEST_F(DesignCheckTest, EachRuleFindsTheFaultMadeForItAndNothingElse) {
    // Each case states the message it looks at and how often that message must come out. Cases
    // that expect 0 are the near misses of their neighbours and guard against a rule that reports
    // too much.
    struct Case {
        const char* what;
        UINT nMessage;
        int nExpected;
        // Makes the fault on the design's top page (DEF0, blocks U1 and U2 of DEF1).
        void (*pfnMake)(CCheckHost& host, CDrawingPage* pTop);
        // Eight places in a row keep both blocks on one page; the case that needs a sheet of two
        // pages sets 1.
        int nRowLength = 8;
    };
    // Static, so that the lambdas below can use the arrays without a capture; a lambda with a
    // capture would not convert to the plain function pointer in Case.
    static const int32_t kLine[] = {0, 0, 40, 0};
    static const int32_t kPoint[] = {30, 30, 30, 30};
    static const int32_t kBox[] = {0, 0, 40, 40};
    const Case cases[] = {
        {"a local name given once", WD_IDS_CHECK_NAME_ONCE, 1,
         [](CCheckHost&, CDrawingPage* pTop) {
             CStatus status;
             pTop->AddKind38Element(status, "LONELY", nullptr, 1000, 1000, 0, 0);
         }},
        {"a local name given twice", WD_IDS_CHECK_NAME_ONCE, 0,
         [](CCheckHost&, CDrawingPage* pTop) {
             CStatus status;
             pTop->AddKind38Element(status, "TWICE", nullptr, 1000, 1000, 0, 0);
             pTop->AddKind38Element(status, "TWICE", nullptr, 1200, 1000, 0, 0);
         }},
        {"a local name given once that a port carries too", WD_IDS_CHECK_NAME_ONCE, 0,
         [](CCheckHost&, CDrawingPage* pTop) {
             CStatus status;
             // Y is already the name of a port on this page, and the port counts as the second use
             // of the name.
             pTop->AddKind38Element(status, "Y", nullptr, 1000, 1000, 0, 0);
         }},
        {"a block's bus pin", WD_IDS_CHECK_RANGE_PIN, 0, [](CCheckHost&, CDrawingPage*) {}},
        {"a part's bus pin (a symbol without its definition)", WD_IDS_CHECK_RANGE_PIN, 1,
         [](CCheckHost& host, CDrawingPage*) {
             CStatus status;
             // With a name no definition answers to, the block is judged as a part. A range on a
             // block's pin is allowed, on a part's pin it is a finding, so the block's existing
             // bus pin now comes out.
             host.Hierarchy().Blocks(0).front()->SetDefinitionName(status, "NO_SUCH_DEFINITION");
         }},
        {"state 10", WD_IDS_CHECK_STATE, 1,
         [](CCheckHost& host, CDrawingPage*) {
             CStatus status;
             host.Hierarchy().Blocks(0).front()->SetState(status, 10);
         }},
        {"state 9 without a path", WD_IDS_CHECK_STATE, 1,
         [](CCheckHost& host, CDrawingPage*) {
             CStatus status;
             host.Hierarchy().Blocks(0).front()->SetState(status, 9);
         }},
        {"state 9 with a path", WD_IDS_CHECK_STATE, 0,
         [](CCheckHost& host, CDrawingPage*) {
             CStatus status;
             CKind13Element* pBlock = host.Hierarchy().Blocks(0).front();
             pBlock->SetState(status, 9);
             // State 9 asks for a path; with this property the same state that was a finding in
             // the case before is accepted.
             pBlock->AddUserProperty("Path", "/U1", status);
         }},
        {"blocks on a sheet of one page", WD_IDS_CHECK_BLOCK_PAGES, 0, [](CCheckHost&, CDrawingPage*) {}},
        {"blocks on a sheet of two pages", WD_IDS_CHECK_BLOCK_PAGES, 2, [](CCheckHost&, CDrawingPage*) {}, 1},
        {"a unit drawn by another symbol", WD_IDS_CHECK_LIST_TARGET, 1,
         [](CCheckHost& host, CDrawingPage*) {
             CStatus status;
             auto* pList =
                 static_cast<CNamedList*>(host.GetConverterDocument()->LoadNamedList("BLOCKS", status));
             // The entry points to another symbol than the first entry does, which is what the
             // rule objects to.
             pList->InsertEntryNamed("OTHER", -1, "ANOTHER_SYMBOL", status);
         }},
        {"units of other names drawn by the same symbol", WD_IDS_CHECK_LIST_TARGET, 0,
         [](CCheckHost& host, CDrawingPage*) {
             CStatus status;
             auto* pList =
                 static_cast<CNamedList*>(host.GetConverterDocument()->LoadNamedList("BLOCKS", status));
             // Only the unit's name differs; the target is that of the first entry, so the rule
             // stays silent.
             pList->InsertEntry("B", -1, pList->GetItem(0, status)->GetTarget(status), status);
         }},
        {"a free line and text", WD_IDS_CHECK_GRAPHIC, 0,
         [](CCheckHost&, CDrawingPage* pTop) {
             CStatus status;
             pTop->AddBlockElementOfKind(status, 56, kLine, 4, 2000, 2000, 0);
             pTop->AddBlockElementOfKind(status, 61, nullptr, 0, 2000, 2100, 0, "NOTE");
         }},
        {"a line of no length, a rectangle", WD_IDS_CHECK_GRAPHIC, 2,
         [](CCheckHost&, CDrawingPage* pTop) {
             CStatus status;
             // Both ends of the line are the same point, so it has no extent. The rectangle after
             // it is a finding for its kind, whatever its size.
             pTop->AddBlockElementOfKind(status, 56, kPoint, 4, 2000, 2000, 0);
             pTop->AddBlockElementOfKind(status, 55, kBox, 4, 2000, 2100, 0);
         }},
    };
    for (const Case& c : cases) {
        wd_gen::CHierarchyShape shape = Shape(2, 3);
        shape.nRowLength = c.nRowLength;
        shape.nRowsPerPage = 1;
        // A new design for each case, so that a fault made for one rule cannot add to the count of
        // the next.
        CCheckHost host(shape);
        CDrawingPage* pTop = nullptr;
        CStatus status;
        for (CDrawingPage* pPage : PagesOf(host)) {
            // Keeps the first page of the top definition, since with a row length of 1 the top has
            // more than one.
            if (pTop == nullptr && pPage->GetOwner()->GetContainerName(status) == "DEF0")
                pTop = pPage;
        }
        ASSERT_NE(pTop, nullptr);
        c.pfnMake(host, pTop);
        // The faults edit the page directly, so its connections are rebuilt before the check reads
        // them.
        CEditSession::Rebuild(pTop, status, TRUE);
        CTextExport check(host);
        check.RunTextExport();
        EXPECT_EQ(Findings(check, c.nMessage), c.nExpected) << c.what << "\n" << Report();
    }
}

TEST_F(DesignCheckTest, AGeneratedDesignWithoutFaultsGivesNoError) {
    const wd_gen::CHierarchyShape shapes[] = {Shape(1, 1), Shape(2, 5), Shape(3, 13), Shape(3, 40)};
    for (const wd_gen::CHierarchyShape& shape : shapes) {
        CCheckHost host(shape);
        // Switches on one more rule, so that the generated designs are shown to pass it too.
        // Warnings and notes are not asserted here; only errors and markers must be absent.
        Answer().options.bOffGrid = TRUE;
        CTextExport check(host);
        check.RunTextExport();
        EXPECT_EQ(check.GetCounts().nErrors, 0) << shape.nInstances << " instances\n" << Report();
        EXPECT_EQ(check.GetCounts().nMarkers, 0) << shape.nInstances << " instances";
    }
}

// The design the benchmark's goal is measured on: walked as the instance tree walks it, only the
// design's own input (undriven on each of the three sheets it passes) and the gate's unit letter
// are found.
TEST_F(DesignCheckTest, ADrivenDesignThroughTheTreeGivesOnlyItsInputsFindings) {
    wd_gen::CHierarchyShape driven = Shape(3, 40);
    driven.bDriven = true;
    CCheckHost host(driven, PathOf("driven.dsn").c_str());
    const CCheckCounts counts = RunThroughTheTree(host);
    EXPECT_EQ(counts.nErrors, 0) << Report();
    EXPECT_EQ(Findings(counts, WD_IDS_CHECK_UNDRIVEN), 3) << Report();
    EXPECT_EQ(Findings(counts, WD_IDS_CHECK_NO_DIGIT), 1) << Report();
    // Three undriven findings and one reference without a digit make four. The sum leaves no room
    // for any other warning or note, so a rule that starts to report more on this design fails
    // here even if its message is not named above.
    EXPECT_EQ(counts.nWarnings + counts.nNotes, 4) << Report();
}

// Only a line whose two ends differ gives 1. The same kind of element with both ends at (5, 5), an
// element of another kind and a null pointer all give 0, so callers may pass a lookup's result on
// without testing it first.
TEST(DesignCheckGroupElements, OnlyALineWithItsGeometryAndTwoEndsPasses) {
    CDrawingPage page(nullptr, "P");
    CStatus status;
    static const int32_t kLine[] = {0, 0, 0, 30};
    static const int32_t kPoint[] = {5, 5, 5, 5};
    struct Case {
        const char* what;
        CModelObject* pElement;
        int nExpected;
    };
    const Case cases[] = {
        {"a vertical line", page.AddBlockElementOfKind(status, 56, kLine, 4, 0, 0, 0), 1},
        {"a line of no length", page.AddBlockElementOfKind(status, 56, kPoint, 4, 0, 0, 0), 0},
        {"a text", page.AddBlockElementOfKind(status, 61, nullptr, 0, 0, 0, 0), 0},
        {"no element", nullptr, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(page.TestGroupElement(c.pElement), c.nExpected) << c.what;
}
