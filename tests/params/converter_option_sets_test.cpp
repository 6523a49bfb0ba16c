// The converter options sheet's sets I to R: every set's defaults, its record taken field by
// field, values kept per design, and nothing written unless the page saves.
#include "params/sets/converter_option_sets.h"
#include "params_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Every text is followed by a bar, the last one too, so empty texts stay visible: an empty text
// and "0" give "|0|".
std::string Fields(std::initializer_list<CString> texts) {
    std::string joined;
    for (const CString& text : texts)
        joined += std::string(text.GetString()) + "|";
    return joined;
}
CString N(int nValue) {
    CString text;
    text.Format("%d", nValue);
    return text;
}

// One set: its getters in a line, and a write of a record (saved or, as on Cancel, dropped).
struct SetCase {
    const char* pszName;
    // Builds a new set for the key on each call, so it shows what the profile holds and not what
    // an earlier object still had in memory.
    std::function<std::string(const CString& key)> read;
    std::function<void(const CString& key, bool bSave)> write;
    std::string defaults;
    std::string written; // what read gives after write, with the key "/d/one.wdp"
};

// The set is built for the key, filled, and written to the profile by NotifyAllAttach alone.
// Without that call the values are lost when the set goes out of scope, which is how Cancel is
// imitated.
template <class TSet, class TFill>
void WriteSet(const CString& key, bool bSave, TFill fill) {
    TSet set(key);
    fill(set);
    if (bSave)
        set.NotifyAllAttach(FALSE);
}

// Shared by K, L and M, which have the same getters. The flag comes second in the line, so the
// defaults read "|0|||".
template <class TSet>
std::string ReadFormat(const CString& key) {
    TSet s(key);
    return Fields({s.GetText1(), N(s.GetFlag1()), s.GetText0(), s.GetText2()});
}
// The flag is a template parameter so that a case can pass something other than 1, as set M does.
// The key goes in as the last field of the record.
template <class TSet, int nFlag = 1>
void WriteFormat(const CString& key, bool bSave) {
    WriteSet<TSet>(key, bSave, [&](TSet& s) { s.SetValues({nFlag, "t1", "out.fmt", key}); });
}

// The expected lines follow the order of the getters in read, which is often not the order of the
// record's fields. Each written line has the key as its last text, and the test of unusual design
// names relies on that.
const SetCase s_cases[] = {
    {"I",
     [](const CString& key) {
         CParameterSetI s(key);
         return Fields({s.GetText1(), s.GetText2(), N(s.GetFlag(1)), N(s.GetFlag(2)), N(s.GetFlag(3)),
                        N(s.GetFlag(4)), N(s.GetFlag(5)), N(s.GetFlag(6)), s.GetText0(), N(s.GetFlag7()),
                        s.GetText3()});
     },
     [](const CString& key, bool bSave) {
         WriteSet<CParameterSetI>(key, bSave, [&](CParameterSetI& s) {
             // The sixth number is 2 and reads back as 0, while the seventh, a 1, stays 1.
             s.SetValues({0, 1, 0, 1, 1, 2, 1, "t1", "t2", "out.chk", key});
         });
     },
     "||1|1|1|0|0|0||0||", "t1|t2|0|1|0|1|1|0|out.chk|1|/d/one.wdp|"},
    {"J",
     [](const CString& key) {
         CParameterSetJ s(key);
         // Flag 4 is read before flag 3, so the written "0|1|1|0" has flag 4 as 1 and flag 3 as 0.
         return Fields({s.GetText1(), s.GetText2(), N(s.GetFlag1()), N(s.GetFlag2()), N(s.GetFlag4()),
                        N(s.GetFlag3()), s.GetText0(), s.GetText3()});
     },
     [](const CString& key, bool bSave) {
         WriteSet<CParameterSetJ>(key, bSave, [&](CParameterSetJ& s) {
             s.SetValues({0, 1, 1, 0, "t1", "out.a", "out.b", key});
         });
     },
     "||1|0|0|0|||", "t1|out.b|0|1|1|0|out.a|/d/one.wdp|"},
    {"K", ReadFormat<CParameterSetK>, WriteFormat<CParameterSetK>, "|0|||", "t1|1|out.fmt|/d/one.wdp|"},
    {"L", ReadFormat<CParameterSetL>, WriteFormat<CParameterSetL>, "|0|||", "t1|1|out.fmt|/d/one.wdp|"},
    // A switch of 2 (an undetermined check box) reads back as 0.
    {"M", ReadFormat<CParameterSetM>, WriteFormat<CParameterSetM, 2>, "|0|||", "t1|0|out.fmt|/d/one.wdp|"},
    {"N",
     [](const CString& key) {
         CParameterSetN s(key);
         return Fields({s.GetText1(), N(s.GetFlag1()), s.GetText0(), s.GetText2(), s.GetText3()});
     },
     [](const CString& key, bool bSave) {
         WriteSet<CParameterSetN>(key, bSave, [&](CParameterSetN& s) {
             s.SetValues({1, "t1", "t2", "out.n", key});
         });
     },
     "|0||||", "t1|1|out.n|t2|/d/one.wdp|"},
    // Set O's record starts with its text.
    {"O",
     [](const CString& key) {
         CParameterSetO s(key);
         return Fields({s.GetText1(), s.GetText0(), N(s.GetFlag1()), s.GetText2()});
     },
     [](const CString& key, bool bSave) {
         WriteSet<CParameterSetO>(key, bSave, [&](CParameterSetO& s) {
             s.SetValues({"t2", 1, "out.o", key});
         });
     },
     "||0||", "t2|out.o|1|/d/one.wdp|"},
    {"P",
     [](const CString& key) {
         CParameterSetP s(key);
         std::string line = Fields({s.GetText2(), N(s.GetFlag1()), s.GetText0(), N(s.GetFlag2()),
                                    s.GetText1(), s.GetText4(), s.GetText3()});
         // The seven switches are appended without bars between them, so they appear as one run
         // such as 1010001.
         for (int i = 0; i < 7; ++i)
             line += std::string(N(s.GetSwitch(i)).GetString());
         return line + "|" + s.GetText5().GetString();
     },
     [](const CString& key, bool bSave) {
         WriteSet<CParameterSetP>(key, bSave, [&](CParameterSetP& s) {
             s.SetValues({1, "t1", "t2", 1, "conv.exe", "out.p", "out.q", {1, 0, 1, 0, 0, 0, 1}, key});
         });
     },
     "|0||0||||0000000|", "t1|1|out.p|1|out.q|conv.exe|t2|1010001|/d/one.wdp"},
    // Set Q: a choice of -1 (no button) is the second text; CR LF pairs become two blanks, lone
    // line ends stay.
    {"Q",
     [](const CString& key) {
         CParameterSetQ s(key);
         return Fields({N(s.GetFlag2()), N(s.GetFlag1()), s.GetText0(), s.GetText1(), s.GetText2(),
                        s.GetText3(), s.GetText4()});
     },
     [](const CString& key, bool bSave) {
         WriteSet<CParameterSetQ>(key, bSave, [&](CParameterSetQ& s) {
             // "three\n\rx" has its line ends in the reverse order. That is no CR LF pair, so both
             // characters stay.
             s.SetValues({-1, 1, "out.txt", "one\r\ntwo\r\nthree\n\rx\r", "note", "t1", key});
         });
     },
     "1|0||||||", "1|1|out.txt|one  two  three\n\rx\r|note|t1|/d/one.wdp|"},
};

class ConverterOptionSetsTest : public ParamsTest, public ::testing::WithParamInterface<SetCase> {};

TEST_P(ConverterOptionSetsTest, KeepsItsValuesPerDesignAndOnlyWhenSaved) {
    const SetCase& c = GetParam();
    EXPECT_EQ(c.read("/d/one.wdp"), c.defaults);
    EXPECT_EQ(ProfileText(), ""); // constructing saves nothing

    c.write("/d/one.wdp", false); // Cancel
    EXPECT_EQ(ProfileText(), "");
    EXPECT_EQ(c.read("/d/one.wdp"), c.defaults);

    c.write("/d/one.wdp", true);
    // The whole profile text is kept so that the unsaved write at the end can be shown to change
    // nothing at all.
    const std::string saved = ProfileText();
    EXPECT_EQ(c.read("/d/one.wdp"), c.written);
    EXPECT_EQ(c.read("/d/two.wdp"), c.defaults); // another design gets its own
    // Differs from the saved key in one capital letter, so keys are compared with regard to case.
    EXPECT_EQ(c.read("/d/One.wdp"), c.defaults);
    c.write("/d/two.wdp", false);
    EXPECT_EQ(ProfileText(), saved); // byte for byte
}

TEST_P(ConverterOptionSetsTest, DesignNamesThatWouldBreakTheProfileReachNoOtherDesign) {
    const SetCase& c = GetParam();
    // The names contain what has a meaning in a profile: a closing bracket, an equals sign, and a
    // line break followed by a complete section of its own. The plain name at the end shows that
    // ordinary keys still work beside them.
    const CString names[] = {"/d/a]b.wdp", "/d/a=b.wdp", "/d/x]\r\n[Check Options]\nFile=evil",
                             "C:\\d\\a.wdp", "/d/one.wdp"};
    // All names are written before the first one is read, so a design that overwrote another would
    // be noticed.
    for (const CString& name : names)
        c.write(name, true);
    for (const CString& name : names) {
        SCOPED_TRACE(name.GetString());
        std::string expected = c.written;
        // The 10 is the length of "/d/one.wdp". The search runs from the end because the key is
        // the last text of the line.
        expected.replace(expected.rfind("/d/one.wdp"), 10, name.GetString());
        EXPECT_EQ(c.read(name), expected);
    }
    // An empty design name finds none of the saved values.
    EXPECT_EQ(c.read(""), c.defaults);
    // This is where "/d/a]b.wdp" and "/d/a=b.wdp" would end if they were cut at the special
    // character, so values found here would mean a shortened key.
    EXPECT_EQ(c.read("/d/a"), c.defaults);
}

// The set's name becomes part of the test name, so it must be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Sets, ConverterOptionSetsTest, ::testing::ValuesIn(s_cases),
                         [](const auto& info) { return std::string(info.param.pszName); });

TEST_F(ParamsTest, FormatSetsKeepSeparateSections) {
    // K, L and M take the same record, so values saved by L could show up in the others if they
    // shared a section.
    WriteFormat<CParameterSetL>("/d/one.wdp", true);
    EXPECT_EQ(ReadFormat<CParameterSetK>("/d/one.wdp"), "|0|||");
    EXPECT_EQ(ReadFormat<CParameterSetM>("/d/one.wdp"), "|0|||");
    EXPECT_EQ(ReadFormat<CParameterSetL>("/d/one.wdp"), "t1|1|out.fmt|/d/one.wdp|");
}

TEST_F(ParamsTest, LastPageSetKeepsTheIndex) {
    EXPECT_EQ(CParameterSetR().GetLastPage(), 0);
    {
        // The inner scope ends this object before the next one is built, so the 2 read below comes
        // from the profile.
        CParameterSetR r;
        r.SetLastPage(2);
        r.NotifyAllAttach(FALSE);
    }
    EXPECT_EQ(CParameterSetR().GetLastPage(), 2);
    Write("Converter Options", "Last Page", "many");
    EXPECT_EQ(CParameterSetR().GetLastPage(), 0); // a text that does not scan keeps the default
}

} // namespace
