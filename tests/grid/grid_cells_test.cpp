// A column's values as text and back, by type letters: what the grid shows and what an edit
// stores.
#include "platform/grid/grid_cells.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>

namespace {

using wd::grid::CellFormat;

// Copies the bytes out, since a byte buffer need not be aligned for an int32_t.
int32_t Int(const BYTE* value) {
    int32_t number = 0;
    std::memcpy(&number, value, 4);
    return number;
}

TEST(GridCells, TextIsCutToTheFieldOnACharacterBoundary) {
    const CellFormat format('s', 's', 8, "");
    BYTE value[8];
    ASSERT_TRUE(format.Parse("abcdefghij", value));
    EXPECT_EQ(format.Text(value), "abcdefg") << "seven bytes and the terminator";
    // Eight bytes of text for seven places: the accent ends exactly at the seventh byte, so it
    // stays and only the z is lost.
    ASSERT_TRUE(format.Parse("abcde\xC3\xA9z", value)); // 'e' with an accent across bytes 5 and 6
    EXPECT_EQ(format.Text(value), "abcde\xC3\xA9");
    // Here the accent takes the seventh and eighth bytes. A cut at seven would keep only its first
    // half, so the text ends after six.
    ASSERT_TRUE(format.Parse("abcdef\xC3\xA9", value));
    EXPECT_EQ(format.Text(value), "abcdef") << "half a character is not kept";
}

TEST(GridCells, NumbersTakeTheirWholeTextOrNothing) {
    struct Case {
        BYTE letter2;
        const char* text;
        bool accepted;
        int32_t value;
        const char* shown;
    };
    // The letter l reads decimal and allows spaces around the number; 2147483648 is one above the
    // largest int32_t. The letter W reads hexadecimal with or without a prefix, so 0123 is 0x123
    // and not octal, and FFFFFFFF fills all 32 bits, which Int reads as -1.
    const Case cases[] = {
        {'l', "42", true, 42, "42"},       {'l', " -7 ", true, -7, "-7"},
        {'l', "+5", true, 5, "5"},         {'l', "2147483648", false, 0, ""},
        {'l', "12ab", false, 0, ""},       {'l', "", false, 0, ""},
        {'W', "0x1f", true, 0x1F, "0x1F"}, {'W', "FFFFFFFF", true, -1, "0xFFFFFFFF"},
        {'W', "0xG", false, 0, ""},        {'W', "0xab", true, 0xAB, "0xAB"},
        {'W', "0X1f", true, 0x1F, "0x1F"}, {'W', "0123", true, 0x123, "0x123"},
    };
    for (const Case& c : cases) {
        const CellFormat format('n', c.letter2, 4, "");
        // Four equal bytes give 0x09090909 in either byte order, so a refused text that wrote even
        // one different byte is noticed.
        BYTE value[4] = {9, 9, 9, 9};
        EXPECT_EQ(format.Parse(c.text, value), c.accepted) << c.text;
        if (c.accepted) {
            EXPECT_EQ(Int(value), c.value) << c.text;
            EXPECT_EQ(format.Text(value), c.shown) << c.text;
        } else {
            EXPECT_EQ(Int(value), 0x09090909) << "a refused text leaves the cell: " << c.text;
        }
    }
}

TEST(GridCells, ByteValuesShowTheFormatsNamesAndTakeNamesOrNumbers) {
    // A name's place in the list is its value: No is 0 and Yes is 1. Names match in any letter
    // case but are shown as the list spells them.
    const CellFormat format('b', 'i', 4, "No|Yes");
    BYTE value[4];
    ASSERT_TRUE(format.Parse("yes", value));
    EXPECT_EQ(Int(value), 1);
    EXPECT_EQ(format.Text(value), "Yes");
    ASSERT_TRUE(format.Parse("NO", value));
    EXPECT_EQ(Int(value), 0);
    EXPECT_EQ(format.Text(value), "No");
    // Accepted numbers run from -128 to 255. 255 is the byte 0xFF, stored in four bytes as -1, yet
    // shown as 255 again.
    ASSERT_TRUE(format.Parse("255", value));
    EXPECT_EQ(Int(value), -1) << "a byte travels sign-extended";
    EXPECT_EQ(format.Text(value), "255");
    EXPECT_FALSE(format.Parse("256", value));
    ASSERT_TRUE(format.Parse("-128", value)) << "the lowest signed byte";
    EXPECT_EQ(Int(value), -128);
    EXPECT_FALSE(format.Parse("-129", value));
    EXPECT_FALSE(format.Parse("maybe", value));
    ASSERT_TRUE(format.Parse("2", value));
    EXPECT_EQ(format.Text(value), "2") << "a value past the names shows its number";

    // The empty name still takes up value 1, so On is 2.
    const CellFormat gap('b', 'i', 4, "Off||On");
    ASSERT_TRUE(gap.Parse("on", value));
    EXPECT_EQ(Int(value), 2);
    ASSERT_TRUE(gap.Parse("1", value));
    EXPECT_EQ(gap.Text(value), "1") << "a value with an empty name shows its number";
}

TEST(GridCells, RealsRoundTripAndRefuseWhatIsNoFiniteNumber) {
    const CellFormat format('n', 'd', 8, "");
    BYTE value[8];
    ASSERT_TRUE(format.Parse("2.5e3", value));
    EXPECT_EQ(format.Text(value), "2500");
    // The C library's strtod accepts inf as a number, so conversion alone would not refuse it.
    EXPECT_FALSE(format.Parse("inf", value));
    // A valid start is not enough; the whole text has to be a number.
    EXPECT_FALSE(format.Parse("1.5x", value));
}

TEST(GridCells, OnlyKnownLetterPairsWithRoomForTheirValue) {
    // The last argument is the field width in bytes. Text needs only one, for its terminator,
    // while a real needs eight and the integer kinds four.
    EXPECT_TRUE(CellFormat::Known('s', 's', 1));
    EXPECT_TRUE(CellFormat::Known('n', 'd', 8));
    EXPECT_TRUE(CellFormat::Known('b', 'i', 4));
    EXPECT_TRUE(CellFormat::Known('n', 'l', 4));
    EXPECT_TRUE(CellFormat::Known('n', 'W', 4));
    EXPECT_FALSE(CellFormat::Known('n', 'd', 4));
    EXPECT_FALSE(CellFormat::Known('b', 'i', 3));
    EXPECT_FALSE(CellFormat::Known('x', 'y', 4));
    // Pairs that share one letter with a known pair.
    const std::pair<char, char> near[] = {{'s', 'l'}, {'b', 'l'}, {'s', 'i'}, {'b', 'W'}, {'x', 'd'}};
    // A width of 8 has room for every known kind, so these pairs can fail only because of their
    // letters.
    for (const auto& [letter1, letter2] : near)
        EXPECT_FALSE(CellFormat::Known(letter1, letter2, 8)) << letter1 << letter2;
}

TEST(GridCells, AValueWritesItsOwnBytesAndNoneOfTheNextColumns) {
    for (const BYTE letter2 : {BYTE{'l'}, BYTE{'W'}}) {
        const CellFormat format('n', letter2, 4, "");
        BYTE row[8];
        // The row stands for two columns of four bytes. The pattern in the second half shows any
        // write that runs past the first.
        std::memset(row, 0xAA, sizeof row);
        ASSERT_TRUE(format.Parse("1", row));
        for (int i = 4; i < 8; ++i)
            EXPECT_EQ(row[i], 0xAA) << "byte " << i;
    }
}

} // namespace
