// The converter dialogs' parameter sets: defaults, the conventions numbers are kept by, values
// kept per design, and design names that would break the profile.
#include "params/sets/converter_param_sets.h"
#include "params/sets/param_set.h"
#include "params_fixture.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

// Values go into a parameter set built for one design key, NotifyAllAttach(FALSE) saves them to
// the profile, and a second set built with the same key reads them back. SetValues alone changes
// only the set in memory, so a set that is dropped unsaved leaves no trace for the next one. The
// escaping that keeps design names apart and the profile's lines whole is checked both through
// saved sets and by calling the escape functions directly.
TEST_F(ParamsTest, FreshSetsHoldTheirDefaults) {
    CParameterSetE e("/d/one.wdp");
    EXPECT_EQ(e.GetText0(), "");
    EXPECT_EQ(e.GetFlag1(), 0);
    EXPECT_EQ(e.GetFlag2(), 1);
    EXPECT_EQ(e.GetText1(), "");
    CParameterSetF f("/d/one.wdp");
    EXPECT_EQ(f.GetText1(), "{Title}{List}");
    EXPECT_EQ(f.GetFlag4(), 0);
    CParameterSetH h("");
    EXPECT_EQ(h.GetFlag12(), 0);
    EXPECT_EQ(h.GetSwitch(1), 1);
    EXPECT_EQ(h.GetSwitch(10), 0);
    EXPECT_EQ(ProfileText(), ""); // constructing saves nothing
}

TEST_F(ParamsTest, NumbersReadBackByTheirConvention) {
    struct Case {
        int nStored;
        int nSwitch, nTwoWay, nThreeWay, nTwoWayReadAsThree;
    };
    // A switch is on only for 1, a two-way choice takes every nonzero number here as 1, and a
    // three-way choice takes whatever is neither 0 nor 1 as 2. A stored -1 therefore reads 0, 1
    // and 2 in the first three columns.
    const Case cases[] = {{0, 0, 0, 0, 0}, {1, 1, 1, 1, 1}, {2, 0, 1, 2, 1}, {-1, 0, 1, 2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nStored);
        {
            // The writing sets end with this block, so the sets built after it can get the number
            // only from the profile.
            CParameterSetG g("/d/x.wdp");
            g.SetValues({c.nStored, c.nStored, c.nStored, 0, 0, 0, "", "", "/d/x.wdp"});
            g.NotifyAllAttach(FALSE);
            CParameterSetH h("/d/x.wdp");
            CParamValuesH values{};
            values.anFlags[1] = c.nStored;
            h.SetValues(values);
            h.NotifyAllAttach(FALSE);
        }
        CParameterSetG g("/d/x.wdp");
        EXPECT_EQ(g.GetFlag5(), c.nTwoWay);
        EXPECT_EQ(g.GetFlag6(), c.nThreeWay);
        EXPECT_EQ(g.GetFlag1(), c.nSwitch);
        EXPECT_EQ(CParameterSetH("/d/x.wdp").GetFlag12(), c.nTwoWayReadAsThree);
    }
}

// A number of another dialog's item is no number of this set: it reads 0 and is not written.
TEST_F(ParamsTest, ANumberOfAnotherSetsItemReadsNothingAndIsNotWritten) {
    CParameterSetA a("/d/x.wdp");
    CParameterSetH h("/d/x.wdp");
    struct Case {
        CDialogParamSet* pSet;
        UINT nForeignId; // the first item of another set, a switch or a two-way choice
    };
    for (const Case& c : {Case{&a, 6895}, Case{&a, 6891}, Case{&h, 6910}, Case{&h, 6913}}) {
        SCOPED_TRACE(c.nForeignId);
        // Counted anew for each case because the cases share two sets; an item added for the
        // foreign id would raise the count.
        const int nCount = c.pSet->GetCount();
        c.pSet->SetNumber(c.nForeignId, 1);
        EXPECT_EQ(c.pSet->GetNumber(c.nForeignId), 0);
        EXPECT_EQ(c.pSet->GetCount(), nCount);
    }
}

TEST_F(ParamsTest, SetCTakesItsRecordInTheDialogsOrder) {
    CParameterSetC c("k");
    // The texts all differ and fields 5 and 8 hold 1 and 0, so exchanging two texts or those two
    // flags would fail below.
    c.SetValues({"out.rec", 1, "props", "objs", 1, ";", "'", 0, "k", 1});
    EXPECT_EQ(c.GetText0(), "out.rec");
    EXPECT_EQ(c.GetFlag3(), 1);
    EXPECT_EQ(c.GetText3(), "props");
    EXPECT_EQ(c.GetText4(), "objs");
    EXPECT_EQ(c.GetFlag1(), 1); // field 5: item 6900
    EXPECT_EQ(c.GetText1(), ";");
    EXPECT_EQ(c.GetText2(), "'");
    EXPECT_EQ(c.GetFlag2(), 0); // field 8: item 6901
    EXPECT_EQ(c.GetText5(), "k");
    EXPECT_EQ(c.GetFlag4(), 1);
}

TEST_F(ParamsTest, EachDesignKeepsItsOwnValues) {
    {
        CParameterSetE one("/d/one.wdp");
        one.SetValues({"one.tab", 1, 0, "/d/one.wdp"});
        one.NotifyAllAttach(FALSE);
        CParameterSetE two("/d/two.wdp");
        two.SetValues({"two.tab", 0, 1, "/d/two.wdp"});
        // not saved: Cancel keeps nothing
    }
    CParameterSetE one("/d/one.wdp");
    EXPECT_EQ(one.GetText0(), "one.tab");
    EXPECT_EQ(one.GetFlag1(), 1);
    EXPECT_EQ(one.GetFlag2(), 0);
    // Compared without regard to case, so the design path may come back in either case.
    EXPECT_TRUE(IsSameNameNoCase(one.GetText1(), "/D/ONE.WDP"));
    // Another design, and designs whose paths differ only in case (the profile's sections do not).
    for (const char* pszOther : {"/d/two.wdp", "/d/ONE.wdp", "/d/One.wdp"}) {
        CParameterSetE other(pszOther);
        // For two.wdp this text is the telling check: the unsaved record also had 1 in flag 2,
        // which is the default.
        EXPECT_EQ(other.GetText0(), "") << pszOther;
        EXPECT_EQ(other.GetFlag2(), 1) << pszOther;
    }
    {
        CParameterSetE upper("/d/\xC3\x84.wdp"); // A with diaeresis
        upper.SetValues({"upper.tab", 0, 1, "/d/\xC3\x84.wdp"});
        upper.NotifyAllAttach(FALSE);
    }
    // The small letter differs from the capital in its second byte, A4 against 84. Such bytes are
    // escaped into the section name, so the two designs get separate sections.
    EXPECT_EQ(CParameterSetE("/d/\xC3\xA4.wdp").GetText0(), "");
    EXPECT_EQ(CParameterSetE("/d/\xC3\x84.wdp").GetText0(), "upper.tab");
    EXPECT_EQ(CParameterSetE("/d/one.wdp").GetText0(), "one.tab");
}

TEST_F(ParamsTest, DesignNamesThatWouldBreakTheProfileAreEscaped) {
    // The third name would open a section of its own if its line breaks were written raw, and the
    // last ends in blanks that a trimming reader would lose.
    const CString names[] = {"/d/a]b.wdp",     "/d/a=b.wdp",  "/d/x]\n[Property Table Export]\nFile=evil",
                             "C:\\d\\a;b.wdp", "/d/100%.wdp", "/v  "};
    // All names are saved before the first is read back, so one design overwriting another would
    // show.
    for (const CString& name : names) {
        CParameterSetE set(name);
        // The name is part of the value too, so values need the same protection as section names.
        set.SetValues({"out=" + name, 1, 0, name});
        set.NotifyAllAttach(FALSE);
    }
    CParameterSetE plain("");
    EXPECT_EQ(plain.GetText0(), ""); // no design's values leaked into the unkeyed section
    for (const CString& name : names) {
        SCOPED_TRACE(name.GetString());
        CParameterSetE set(name);
        EXPECT_EQ(set.GetText0(), "out=" + name);
        EXPECT_EQ(set.GetText1(), name);
        EXPECT_EQ(set.GetFlag1(), 1);
        EXPECT_EQ(set.GetFlag2(), 0);
    }
    // Every line is one section header or one entry of set E.
    std::istringstream lines(ProfileText());
    std::string line;
    int nSections = 0;
    while (std::getline(lines, line)) {
        if (line.empty())
            continue;
        if (line[0] == '[') {
            ++nSections;
            // The first closing bracket must be the line's last character; a raw one from a name
            // would come earlier.
            EXPECT_EQ(line.find(']'), line.size() - 1) << line;
            continue;
        }
        // Without an equals sign, find gives npos and the whole line is compared, so a torn-off
        // piece of a name fails.
        const std::string entry = line.substr(0, line.find('='));
        EXPECT_TRUE(entry == "File" || entry == "Scope" || entry == "Pins" || entry == "Design") << line;
    }
    EXPECT_EQ(nSections, 6);
}

TEST(ProfileEscape, RoundTripsAndLeavesStrayPercents) {
    EXPECT_EQ(EscapeProfileText("a]b=c\r\n/d\\e%^"), "a%5Db%3Dc%0D%0A%2Fd%5Ce%25%5E");
    // A capital becomes ^ and its small letter, which keeps designs apart in sections that ignore
    // case: Aa gives ^aa. A ^ in the name itself is escaped as %5E and cannot pass for this mark.
    EXPECT_EQ(CDialogParamSet::SectionFor("Set", "/Dir/Aa]Z\xC3\x84"), "Set:%2F^dir%2F^aa%5D^z%C3%84");
    EXPECT_EQ(CDialogParamSet::SectionFor("Set", ""), "Set");
    // Only the blanks at the end are escaped; the leading one stands behind the colon, where
    // trimming does not reach it.
    EXPECT_EQ(CDialogParamSet::SectionFor("Set", " a b  "), "Set: a b%20%20"); // the reader trims names
    EXPECT_EQ(UnescapeProfileText("a%5Db%3Dc%0D%0A%2Fd%5Ce%25"), "a]b=c\r\n/d\\e%");
    // A percent sign without two hex digits after it stays as it is, here before a blank and one
    // digit short of the end.
    EXPECT_EQ(UnescapeProfileText("50% off%4"), "50% off%4");
    EXPECT_EQ(UnescapeProfileText("100%OK %4a"), "100%OK %4a") << "hex digits are 0-9 and A-F only";
    EXPECT_EQ(UnescapeProfileText("a%20b%30"), "a b0") << "a second digit of 0";
}

} // namespace
