// Number items and the RGB text: the typed-character and whole-text checks, formats, and texts
// that do not scan (from the user or from a hand-edited profile).
#include "params/items/number_prop_item.h"
#include "params/items/text_prop_item.h"
#include "params_fixture.h"

namespace {

// Prints values through an item's format, scans texts back into items and compares both with
// tables. The character and text checks answer 0 to accept and 1 to refuse. Checking and setting
// are separate paths: a number item's CheckText refuses "-5", yet SetValueText takes a negative
// number. The items stand alone, so the fixture matters only where a profile or an archive is
// read.
struct CheckCase {
    const char* text;
    int nResult;
};

TEST_F(ParamsTest, NumberTextCheck) {
    const CNumberPropItem item("N", 0, nullptr, -1);
    // The prefix picks the digits allowed: "0x1F" passes, while "0x1G", "0o8" and "0dA" each hold
    // a digit outside their base. Blanks at the ends are ignored, but one inside, as in "1 2",
    // refuses the text. An empty text and a bare "0x" pass, so a number still being typed is not
    // refused.
    for (const CheckCase& c :
         {CheckCase{"0x1F", 0}, {"0o17", 0}, {"0d99", 0}, {"0b12", 0}, {"123", 0}, {"", 0},
          {"   ", 0},           {" 42 ", 0}, {"0X1f", 0}, {"05", 0},   {"0", 0},   {"0x1G", 1},
          {"0o8", 1},           {"12a", 1},  {"-5", 1},   {"1 2", 1},  {"x1", 1},  {"0dA", 1},
          {"9x1", 1},           {"1b", 1},   {"0x", 0}})
        EXPECT_EQ(item.CheckText(c.text), c.nResult) << '"' << c.text << '"';
    // A single character is judged without its neighbours, so the letters of a prefix or of a
    // hexadecimal digit pass here even where the whole text would fail. 8 is the backspace.
    for (int ch : {int('0'), int('9'), int('a'), int('F'), int('o'), int('X'), 8})
        EXPECT_EQ(item.CheckChar(ch), 0) << ch;
    for (int ch : {int('-'), int('+'), int('g'), int(' '), int('.'), 0x1F, 0xE9})
        EXPECT_EQ(item.CheckChar(ch), 1) << ch;
}

TEST_F(ParamsTest, RealTextCheck) {
    const CRealPropItem item("R", 0, nullptr, -1);
    // A sign may stand first or right after the exponent letter, a point may come once and only
    // before the exponent, and the exponent may come once. Blanks around "7" pass, but " -1" fails
    // because its sign is no longer the first character.
    for (const CheckCase& c : {CheckCase{"-1.5e-3", 0},
                               {"2.", 0},
                               {".5", 0},
                               {"1e5", 0},
                               {"+3", 0},
                               {"1E+5", 0},
                               {" 7 ", 0},
                               {"", 0},
                               {"1.2.3", 1},
                               {"1e5e6", 1},
                               {"1e5.5", 1},
                               {"5-", 1},
                               {" -1", 1},
                               {"1e--5", 1},
                               {"1,5", 1},
                               {"e-", 0},
                               {"19.95e9", 0},
                               {"10.05", 0}})
        EXPECT_EQ(item.CheckText(c.text), c.nResult) << '"' << c.text << '"';
    for (int ch : {int('0'), int('9'), int('+'), int('-'), int('.'), int('e'), int('E'), 8})
        EXPECT_EQ(item.CheckChar(ch), 0) << ch;
    for (int ch : {'a', 'x', ',', ' '})
        EXPECT_EQ(item.CheckChar(ch), 1) << ch;
}

TEST_F(ParamsTest, HexTextCheckAsksTheItemsOwnCharacterRule) {
    const CHexPropItem item("H", 0, nullptr, -1);
    for (const CheckCase& c :
         {CheckCase{"ff", 0}, {"0x1f", 0}, {"123", 0}, {" ab ", 0}, {"12g", 1}, {"1 2", 1}})
        EXPECT_EQ(item.CheckText(c.text), c.nResult) << c.text;
    // The colour item's rule accepts everything, so its whole-text check does too.
    const CRgbTextPropItem color("C", 0, -1);
    EXPECT_EQ(color.CheckText("any text at all"), 0);
    EXPECT_EQ(color.CheckChar('#'), 0);
}

TEST_F(ParamsTest, NumbersScanWhatTheirFormatPrints) {
    struct Case {
        const char* format;
        int32_t nValue;
        const char* text;
    };
    // The second item starts at 0, so its value can only come from the scanned text. With "%u", -1
    // prints as 4294967295 and scans back to the same 32 bits, -1 again. Text around the
    // conversion must be matched on the way back too.
    for (const Case& c : {Case{nullptr, -42, "-42"},
                          {"", 7, "7"},
                          {"%5d", 3, "    3"},
                          {"%x", 255, "ff"},
                          {"%#X", 255, "0XFF"},
                          {"%o", 8, "10"},
                          {"%u", -1, "4294967295"},
                          {"Size %d mm", 12, "Size 12 mm"},
                          {"%d%%", 50, "50%"}}) {
        CNumberPropItem item("N", c.nValue, c.format, -1);
        EXPECT_STREQ(item.GetValueText(), c.text) << c.format;
        CNumberPropItem back("N", 0, c.format, -1);
        back.SetValueText(item.GetValueText());
        EXPECT_EQ(back.GetValue(), c.nValue) << c.format;
    }
    CRealPropItem real("R", 0.125, "%.3f", -1);
    EXPECT_STREQ(real.GetValueText(), "0.125");
    // The precision limits what is printed, not what is read.
    real.SetValueText("2.5e3");
    EXPECT_DOUBLE_EQ(real.GetValue(), 2500);
    CHexPropItem hex("H", 0, nullptr, -1);
    hex.SetValueText("0x1f");
    EXPECT_EQ(hex.GetValue(), 31);
    // Without a format a hexadecimal item still prints decimal: 0x1f is 31 and shows as "31".
    EXPECT_STREQ(hex.GetValueText(), "31");
}

TEST_F(ParamsTest, UnusableFormatsGiveWayToTheDefault) {
    // A format may come from an archive: only one numeric conversion of the item's kind is used.
    const std::string tooLong = "%d" + std::string(31, 'x');
    // Refused here are a conversion of another kind, a second conversion, a width taken from an
    // argument, an unfinished conversion, a width above 32 and a format of 33 characters. Each
    // would otherwise reach the printing call with arguments that do not fit it.
    for (const char* format : {"%s", "%d %d", "%n", "%*d", "%ld", "%f", "no conversion", "%", "%5.2", "%33d",
                               "%99d", tooLong.c_str()}) {
        CNumberPropItem item("N", 12, format, -1);
        EXPECT_STREQ(item.GetFormat(), "%d") << format;
        EXPECT_STREQ(item.GetValueText(), "12") << format;
    }
    for (const char* format : {"%d", "%s", "%lf %f"}) {
        CRealPropItem item("R", 1.5, format, -1);
        EXPECT_STREQ(item.GetFormat(), "%g") << format;
    }
    // The length letter is accepted for a real, while "%ld" is refused for a 32-bit number.
    EXPECT_STREQ(CRealPropItem("R", 1.5, "%lf", -1).GetFormat(), "%lf");
    // 2 + 30 = 32 characters is the longest format kept; one more, as above, brings the default.
    const std::string longest = "%d" + std::string(30, 'x');
    EXPECT_STREQ(CNumberPropItem("N", 1, longest.c_str(), -1).GetFormat(), longest.c_str());
    EXPECT_STREQ(CNumberPropItem("N", 1, "%32d", -1).GetFormat(), "%32d") << "the widest field";
    // A wide conversion is cut at the buffer, never past it.
    CRealPropItem wide("R", 1e300, "%f", -1);
    // Printed in full, 1e300 would take 308 characters: 301 digits, the point and six decimals.
    EXPECT_EQ(wide.GetValueText().GetLength(), 63);
}

TEST_F(ParamsTest, TextsThatDoNotScanKeepTheValue) {
    // -2147483649 is one below the smallest 32-bit value: a number out of range counts as not
    // scanned instead of wrapping round.
    for (const char* text : {"", "abc", "99999999999", "-2147483649", "  ", "x12"}) {
        CNumberPropItem item("N", 77, nullptr, -1);
        item.SetValueText(text);
        EXPECT_EQ(item.GetValue(), 77) << text;
    }
    CNumberPropItem item("N", 77, nullptr, -1);
    // The scan skips the leading blank and stops after the number, so the trailing word does no
    // harm.
    item.SetValueText(" -2147483648 apples");
    EXPECT_EQ(item.GetValue(), INT32_MIN);
    CNumberPropItem prefixed("N", 5, "Size %d", -1);
    // The literal part of the format has to match before the number is reached.
    prefixed.SetValueText("Width 9");
    EXPECT_EQ(prefixed.GetValue(), 5);
    CRealPropItem real("R", 1.5, nullptr, -1);
    real.SetValueText("none");
    EXPECT_DOUBLE_EQ(real.GetValue(), 1.5);

    // The same through a hand-edited profile.
    Write("Numbers", "N", "twelve");
    item.LoadFromProfile("Numbers");
    EXPECT_EQ(item.GetValue(), INT32_MIN);
}

TEST_F(ParamsTest, CopyKeepsTheFormatAndAssignTheValueOnly) {
    CNumberPropItem source("S", 31, "%04x", -1);
    std::unique_ptr<CPropItem> copy(source.CreateCopy());
    EXPECT_STREQ(copy->GetValueText(), "001f");
    CNumberPropItem target("T", 0, "%d", -1);
    // Only the number 31 crosses over; the target prints it with its own "%d", not as "001f".
    target.Assign(source);
    EXPECT_EQ(target.GetValue(), 31);
    EXPECT_STREQ(target.GetValueText(), "31");
    // From an item of another class the value comes as text.
    CNumberPropItem fromText("N", 0, nullptr, -1);
    fromText.Assign(CTextPropItem("T", "64", -1));
    EXPECT_EQ(fromText.GetValue(), 64);
    CRealPropItem realFromText("R", 0, nullptr, -1);
    realFromText.Assign(CTextPropItem("T", "0.5", -1));
    EXPECT_DOUBLE_EQ(realFromText.GetValue(), 0.5);
    // From a collection that is no property item at all, the value stays.
    fromText.Assign(CNamedCollection("C"));
    realFromText.Assign(CNamedCollection("C"));
    EXPECT_EQ(fromText.GetValue(), 64);
    EXPECT_DOUBLE_EQ(realFromText.GetValue(), 0.5);
    // An archived real comes back with its own format.
    const std::unique_ptr<CPropItem> read = RoundTrip(CRealPropItem("R", 2.5, "%.3f", -1));
    EXPECT_STREQ(read->GetValueText(), "2.500");
    // The colour and the plain hexadecimal item are of two types.
    EXPECT_FALSE(CRgbTextPropItem("C", 0, -1).IsSameType(CHexPropItem("H", 0, nullptr, -1)));
    // The type goes by the class alone: name, value and format all differ here.
    EXPECT_TRUE(CHexPropItem("H", 0, "%x", -1).IsSameType(CHexPropItem("H2", 5, nullptr, -1)));
    EXPECT_FALSE(CNumberPropItem("N", 0, nullptr, -1).IsSameType(CHexPropItem("N", 0, nullptr, -1)));
}

TEST_F(ParamsTest, RgbTextRoundTripsEveryColour) {
    CString text;
    COLORREF color = 0;
    // The step adds 7 to red, 3 to green and 1 to blue, with carries, which gives 254 colours
    // spread over the range.
    for (uint32_t rgb = 0; rgb < 0x1000000; rgb += 0x010307) {
        FormatRgbText(rgb, text);
        ASSERT_TRUE(ParseRgbText(text, color)) << text;
        ASSERT_EQ(color, rgb) << text;
    }
    EXPECT_TRUE(FormatRgbText(RGB(255, 0, 128), text));
    EXPECT_STREQ(text, "RGB(255,0,128)");
}

TEST_F(ParamsTest, RgbTextParse) {
    struct Case {
        const char* text;
        BOOL bResult;
        COLORREF color;
    };
    // Only the low byte of a number is kept: 300 - 256 = 44, and -1 becomes 255. Letters read as
    // 0, but a missing comma or bracket or a lower-case prefix fails the whole text.
    for (const Case& c : {Case{"RGB(1,2,3)", TRUE, RGB(1, 2, 3)},
                          {"RGB( 10, 20 ,30 )", TRUE, RGB(10, 20, 30)},
                          {"RGB(300,2,3)", TRUE, RGB(44, 2, 3)},
                          {"RGB(-1,0,0)", TRUE, RGB(255, 0, 0)},
                          {"RGB(99999999999999999999,0,0)", TRUE, RGB(255, 0, 0)},
                          {"RGB(a,b,c)", TRUE, 0},
                          {"RGB(1,2)", FALSE, 0},
                          {"RGB(123)", FALSE, 0},
                          {"RGB()", FALSE, 0},
                          {"rgb(1,2,3)", FALSE, 0},
                          {"RGB(1,2,3", FALSE, 0},
                          {"", FALSE, 0}}) {
        // No row expects this start value, so a failed parse is seen to write 0 as well.
        COLORREF color = 0xDEADBEEF;
        EXPECT_EQ(ParseRgbText(c.text, color), c.bResult) << c.text;
        EXPECT_EQ(color, c.color) << c.text;
    }
    CRgbTextPropItem item("C", RGB(9, 9, 9), -1);
    item.SetValueText("red");
    // Unlike a number item, the colour item does not keep its old value when the text fails: it
    // turns black.
    EXPECT_EQ(item.GetColor(), 0u);
    EXPECT_EQ(item.GetEditControlId(), 2233u);
    EXPECT_EQ(item.GetEditButtonId(), 28679u);
    EXPECT_EQ(CNumberPropItem("N", 0, nullptr, -1).GetEditButtonId(), 2228u);
}

} // namespace
