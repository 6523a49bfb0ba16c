#include "converters/tab_text/tab_format.h"

#include "converter_fixture.h"
#include "converters/common/property_text.h"
#include "dbcore/document/doc_enumerator.h"
#include "dbcore/named_lists/named_list.h"
#include "elements/instances/instance_element.h"
#include "elements/instances/instance_pin.h"
#include "elements/pages/drawing_page.h"
#include "fuzz/tab_fuzz_host.h"

#include <gtest/gtest.h>

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace {

using Fields = std::vector<std::string>;

TEST(TabFields, SplitAsTheWriterQuotes) {
    struct Case {
        std::string line;
        Fields fields;
    };
    const Case cases[] = {
        {"a\t\tb", {"a", "", "b"}},
        {"a\t\"x\ty\"\tb", {"a", "x\ty", "b"}},
        {"  lead\t\"  kept\"  \tz", {"lead", "  kept", "z"}},
        {"\"say \"\"hi\"\"\"", {"say \"hi\""}},
        {"\"open\tto the end", {"open\tto the end"}},
        {"last\t", {"last", ""}},
        {"", {""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitTabFields(c.line), c.fields) << c.line;
    EXPECT_EQ(SplitTabFields(std::string(150, 'x'), 100).at(0).size(), 100u);
}

// The splitter's lines and fields, to compare with a line-by-line split.
std::vector<std::pair<int, Fields>> LinesOfText(std::string text) {
    CTabTextSplitter splitter(text.data(), text.size());
    EXPECT_EQ(splitter.GetLongLine(), 0) << text;
    std::vector<std::pair<int, Fields>> result;
    CTabTextLine line;
    while (splitter.Next(line)) {
        EXPECT_EQ(line.nCount, splitter.GetFields().size());
        Fields fields;
        for (const CTabFieldSpan span : splitter.GetFields()) {
            EXPECT_LE(span.nOffset + span.nLength, line.nLength);
            fields.emplace_back(text.substr(line.nStart + span.nOffset, span.nLength));
        }
        result.emplace_back(line.nNumber, std::move(fields));
    }
    return result;
}

// The whole text's split, a word at a time, agrees with SplitTabFields line by line wherever a
// TAB, line feed, quote or blank falls in a word, with CR LF ends, comments, empty lines and a
// last line without its feed; a line past the limit is named wherever its TABs are.
TEST(TabFields, TextSplitsAsItsLines) {
    const std::string lines[] = {
        "ROW\tE2\tU1\t", "PIN\t1:A:\t\t",      "; comment\twith\tTABs", "",
        "\"q\ta\"\tb",   " lead\tx",           "x\t  lead\tz ",         "a\t\"\"\"\"\t\"",
        "tail\r",        "\t\t\t\t\t\t\t\t\t", "x \tcr\rmid",           "0123456789abcdef\tz"};
    for (size_t nShift = 0; nShift < 17; ++nShift) {
        for (const char* end : {"\n", "\r\n"}) {
            std::string text = std::string(nShift, 'p') + "\n";
            std::vector<std::pair<int, Fields>> expected;
            int nNumber = 1;
            const auto add = [&](const std::string& line, const char* lineEnd) {
                text += line + lineEnd;
                ++nNumber;
                std::string body = line + lineEnd;
                if (!body.empty() && body.back() == '\n')
                    body.pop_back();
                if (!body.empty() && body.back() == '\r')
                    body.pop_back();
                if (!body.empty() && body[0] != ';')
                    expected.emplace_back(nNumber, SplitTabFields(body));
            };
            if (nShift > 0)
                expected.emplace_back(1, Fields{std::string(nShift, 'p')});
            for (const std::string& line : lines)
                add(line, end);
            add("last\tunended\r", "");
            EXPECT_EQ(LinesOfText(text), expected) << nShift << (end[1] != '\0' ? " CR LF" : " LF");
        }
    }
    // Each line alone, at a line's start and after a field: a text with quotes and no field that
    // starts with a blank, or the other way round (the split looks for either only where the
    // text has one).
    for (const std::string& line : lines) {
        for (const std::string& body : {line, "p\t" + line, std::string(14, 'p') + "\t" + line}) {
            std::string trimmed = body;
            if (!trimmed.empty() && trimmed.back() == '\r')
                trimmed.pop_back();
            std::vector<std::pair<int, Fields>> expected;
            if (!trimmed.empty() && trimmed[0] != ';')
                expected.emplace_back(1, SplitTabFields(trimmed));
            EXPECT_EQ(LinesOfText(body + "\n"), expected) << body;
        }
    }
    EXPECT_TRUE(LinesOfText("").empty());
    EXPECT_TRUE(LinesOfText("\n\r\n;\n").empty());

    const std::string longest(kTabLineLimit, 'x');
    for (size_t nTab : {size_t(0), size_t(7), size_t(4094), size_t(4095), size_t(4200)}) {
        for (const std::string& body : {longest, longest + "y", longest + "yy\"", std::string(70000, 'z')}) {
            std::string line = body;
            if (nTab < line.size())
                line[nTab] = '\t';
            for (const char* next : {"\r\nnext\n", ""}) {
                std::string text = "first\n" + line + next;
                CTabTextSplitter splitter(text.data(), text.size());
                const int nLong = splitter.GetLongLine();
                EXPECT_EQ(nLong, body.size() > longest.size() ? 2 : 0) << body.size() << " TAB at " << nTab;
                CTabTextLine split;
                EXPECT_EQ(splitter.Next(split), nLong == 0);
                if (nLong == 0) {
                    ASSERT_TRUE(splitter.Next(split));
                    EXPECT_EQ(split.nLength, kTabLineLimit);
                }
            }
        }
    }
}

TEST(TabFields, QuotedFieldsSplitBackWhole) {
    const std::string values[] = {"plain", "a\tb", " lead", "trail ", "\"q", "in \"side\"", "", "x\"y"};
    std::string line = "ROW";
    for (const std::string& value : values)
        line += "\t" + QuoteTabField(value);
    const Fields fields = SplitTabFields(line);
    ASSERT_EQ(fields.size(), std::size(values) + 1);
    for (size_t i = 0; i < std::size(values); ++i)
        EXPECT_EQ(fields[i + 1], values[i]);
    EXPECT_EQ(QuoteTabField("plain"), "plain");
    EXPECT_TRUE(IsUnwritableTabField("a\nb"));
    EXPECT_TRUE(IsUnwritableTabField("a\rb"));
    EXPECT_FALSE(IsUnwritableTabField("a\tb"));
}

// The writer's one pass over a field's bytes quotes, cuts and refuses as the field's text (up to
// a NUL) quoted by AppendTabField would: around each byte the rules treat apart.
TEST(TabFields, AppendedTextQuotesAsTheQuotedField) {
    using namespace std::string_literals;
    const std::string fields[] = {"plain",       "",        "#hash!",
                                  "caf\xc3\xa9", "a\tb",    " lead",
                                  "trail ",      "in side", "\"q",
                                  "in\"side",    "!bang",   "cut\0 after"s,
                                  "\0"s,         "x\x01y",  std::string(300, 'x')};
    for (const std::string& field : fields) {
        std::string line = "ROW\t";
        ASSERT_TRUE(AppendTabFieldText(line, field)) << field;
        std::string expected = "ROW\t";
        AppendTabField(expected, TabFieldText(field));
        EXPECT_EQ(line, expected) << field;
        // A field appended first and finished in place comes out the same.
        std::string finished = "ROW\t" + field;
        ASSERT_TRUE(FinishTabField(finished, 4)) << field;
        EXPECT_EQ(finished, expected) << field;
    }
    for (const std::string field : {"a\nb", "\r", "tail\n", "x\ty\r"}) {
        std::string line = "ROW";
        EXPECT_FALSE(AppendTabFieldText(line, field)) << field;
        EXPECT_EQ(line, "ROW") << "nothing appended";
        line += field;
        EXPECT_FALSE(FinishTabField(line, 3)) << field;
        EXPECT_EQ(line, "ROW") << "cut where the field started";
    }
}

TEST(TabFields, KeysAndUnitSuffixes) {
    EXPECT_EQ(FormatInstanceKey(0x1A), "K0000001A");
    EXPECT_EQ(FormatInstanceKey(-1), "KFFFFFFFF");
    EXPECT_EQ(FormatPinId(3, "CLK", "7"), "3:CLK:7");
    struct Case {
        const char* text;
        const char* stripped;
    };
    const Case cases[] = {{"U1A", "U1"}, {"U1", "U1"},  {"IC-3-B", "IC-3"}, {"", ""},     {"R", ""},
                          {"-A", ""},    {"R1a", "R1"}, {"R1z", "R1"},      {"R1Z", "R1"}};
    for (const Case& c : cases) {
        CString text = c.text;
        StripUnitSuffix(text);
        EXPECT_EQ(text, c.stripped) << c.text;
    }
}

class TabColumnReaderTest : public wd_conv_test::ConverterTest {};

// Each page's elements, each followed by its pins, as the page table lists them.
std::vector<CModelObject*> ElementsAndPins(wd_fuzz::CTableHost& host) {
    std::vector<CModelObject*> objects;
    CStatus status;
    CTypedEnumerator pages(&host, 3);
    for (CModelObject* pObject = pages.Next(); pObject != nullptr; pObject = pages.Next()) {
        if (dynamic_cast<CDrawingPage*>(pObject) == nullptr)
            continue;
        for (auto pElements = CreateArrayIterator(pObject, status);
             CModelObject* pElement = pElements->Next(status);) {
            objects.push_back(pElement);
            if (auto* pItem = dynamic_cast<CElementItem*>(pElement)) {
                CChildIter pins(pItem, FALSE);
                while (CPin* pPin = pins.NextPin(status))
                    objects.push_back(pPin);
            }
        }
    }
    return objects;
}

// One reader over every element and pin of a design gives what GetPropertyText gives: columns
// whose built-in rows differ between elements and pins, a user property named like a built-in
// one on some objects of a kind only, columns a pin answers from its signal, a column given
// twice and one nobody has.
TEST_F(TabColumnReaderTest, ReadsWhatGetPropertyTextGives) {
    wd_fuzz::CTableHost host(6, PathOf("design.dsn").c_str());
    ASSERT_NE(host.GetConverterDocument(), nullptr);
    const CString& title = TabText(WD_TAB_TITLE_COLUMN);
    const CString& pinNumber = TabText(WD_TAB_PIN_NUMBER);
    const std::vector<CModelObject*> objects = ElementsAndPins(host);
    // Every third object's own title, every fourth pin's signal a value of its own, every
    // fifth pin its own number: the rest of each kind keep the built-in rows.
    int nPins = 0;
    int nSignals = 0;
    for (size_t i = 0; i < objects.size(); ++i) {
        CStatus status;
        if (i % 3 == 0)
            objects[i]->AddUserProperty(title, ("own " + std::to_string(i)).c_str(), status);
        auto* pPin = dynamic_cast<CPin*>(objects[i]);
        if (pPin == nullptr)
            continue;
        ++nPins;
        CModelObject* pSignal = pPin->GetSignal(status);
        if (pSignal != nullptr && nPins % 4 == 0) {
            pSignal->AddUserProperty("From signal", "s", status);
            pSignal->AddUserProperty(pinNumber, "signal's number", status);
            ++nSignals;
        }
        if (nPins % 5 == 0)
            pPin->AddUserProperty(pinNumber, "pin's number", status);
    }
    ASSERT_GT(nPins, 10);
    ASSERT_GT(nSignals, 2);
    // The last pins of one entry's elements have no value there: their number is their signal's.
    for (CModelObject* pObject : objects) {
        auto* pPin = dynamic_cast<CPin*>(pObject);
        auto* pOwner = pPin != nullptr ? dynamic_cast<CKind13Element*>(pPin->GetOwner()) : nullptr;
        if (pOwner == nullptr || pOwner->GetEntry() == nullptr || pOwner->GetPinCount() < 2)
            continue;
        CStatus status;
        CListEntry* pEntry = pOwner->GetEntry();
        const int nIndex = pOwner->GetPinCount() - 2;
        while (pEntry->GetValue(nIndex) != nullptr)
            pEntry->RemoveValueAt(status, nIndex);
        break;
    }
    int nSignalNumbers = 0;

    const std::vector<CString> columns{TabText(WD_TAB_NAME_COLUMN),
                                       title,
                                       TabText(WD_TAB_PIN_SIGNAL),
                                       pinNumber,
                                       TabText(WD_TAB_OWN_NAME),
                                       "From signal",
                                       "Nobody's",
                                       title};
    // Columns of no kind's built-in rows: a signal is still asked for its user properties.
    const std::vector<CString> userColumns{"From signal", "Nobody's"};
    const auto expectAsGetPropertyText = [](CModelObject* pObject,
                                            std::span<const CTabColumnReader::CValue> values,
                                            const std::vector<CString>& columns) {
        ASSERT_EQ(values.size(), columns.size());
        for (size_t i = 0; i < columns.size(); ++i) {
            CStatus status;
            const CString expected = pObject->GetPropertyText(columns[i], status);
            EXPECT_EQ(values[i].text, expected) << columns[i] << " of kind " << pObject->Kind();
            EXPECT_EQ(values[i].status.GetCode(), status.GetCode())
                << columns[i] << " of kind " << pObject->Kind();
        }
    };
    // The appending read gives the same texts after what the text held.
    const auto expectAppendedAsGetPropertyText = [](CModelObject* pObject, auto append,
                                                    const std::vector<CString>& columns) {
        for (size_t i = 0; i < columns.size(); ++i) {
            CStatus status;
            std::string text = "before";
            append(i, text);
            EXPECT_EQ(text, "before" + std::string(pObject->GetPropertyText(columns[i], status).View()))
                << columns[i] << " of kind " << pObject->Kind();
        }
    };
    // A pin is read alike when the walk hands its signal over, and the page table's pin
    // identifications read the columns in the same pass.
    CTabColumnReader reader(columns);
    CTabColumnReader userReader(userColumns);
    CTabPagePinIds pinIds;
    pinIds.SetColumns(columns);
    for (int nPass = 0; nPass < 2; ++nPass) {
        for (CModelObject* pObject : objects) {
            expectAsGetPropertyText(pObject, reader.Read(pObject), columns);
            expectAsGetPropertyText(pObject, userReader.Read(pObject), userColumns);
            const auto appendFrom = [](CTabColumnReader& from) {
                return [&from](size_t i, std::string& text) { from.AppendValue(i, text); };
            };
            reader.Prepare(pObject);
            userReader.Prepare(pObject);
            expectAppendedAsGetPropertyText(pObject, appendFrom(reader), columns);
            expectAppendedAsGetPropertyText(pObject, appendFrom(userReader), userColumns);
            auto* pPin = dynamic_cast<CPin*>(pObject);
            if (pPin == nullptr)
                continue;
            CStatus status;
            CModelObject* pSignal = pPin->GetSignal(status);
            reader.Prepare(pPin, true, pSignal);
            expectAppendedAsGetPropertyText(pPin, appendFrom(reader), columns);
            expectAsGetPropertyText(pPin, reader.ReadPin(pPin, pSignal), columns);
            expectAsGetPropertyText(pPin, userReader.ReadPin(pPin, pSignal), userColumns);
            const CString id =
                FormatPinId(pPin->GetNumber(), pPin->GetPropertyText(TabText(WD_TAB_PIN_SIGNAL), status),
                            pPin->GetPropertyText(pinNumber, status));
            EXPECT_EQ(pinIds.Get(pPin, pSignal), id.View());
            std::string appendedId = "PIN\t";
            pinIds.AppendId(pPin, pSignal, appendedId);
            EXPECT_EQ(appendedId, "PIN\t" + std::string(id.View()));
            nSignalNumbers += id.View().ends_with(":signal's number") ? 1 : 0;
            expectAppendedAsGetPropertyText(
                pPin, [&pinIds](size_t i, std::string& text) { pinIds.AppendValue(i, text); }, columns);
            expectAsGetPropertyText(pPin, pinIds.GetValues(), columns);
            EXPECT_TRUE(pinIds.Matches(pPin, pSignal, id.View())) << id;
            expectAsGetPropertyText(pPin, pinIds.GetValues(), columns);
            // Each part of the identification counts, and its length.
            const std::string text(id.View());
            const size_t nColon = text.find(':');
            for (const std::string& other : {text + "x", text.substr(0, text.size() - 1), "9" + text,
                                             text.substr(0, nColon) + ";" + text.substr(nColon + 1),
                                             text.substr(0, nColon + 1) + "~" + text.substr(nColon + 1),
                                             text.substr(0, text.rfind(':')) + "::"})
                EXPECT_FALSE(pinIds.Matches(pPin, pSignal, other)) << other;
        }
    }
    EXPECT_GT(nSignalNumbers, 0);
}

} // namespace
