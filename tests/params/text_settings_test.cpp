// The text settings a property's item carries as sub-items: what is added, read back and
// replaced, the option pair, and an item without settings.
#include "params/items/enum_prop_item.h"
#include "params/items/group_prop_item.h"
#include "params/items/text_prop_item.h"
#include "params/items/text_settings.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The struct starts zeroed, so the fields not set here compare equal between two fonts. The face
// is copied without a length check: it must fit lfFaceName with its terminator.
LOGFONT Font(const char* face, LONG height) {
    LOGFONT font{};
    font.lfHeight = height;
    font.lfWidth = 7;
    font.lfWeight = 700;
    std::strcpy(font.lfFaceName, face);
    return font;
}

// Height, weight and face decide. The width of 7 that Font sets is not compared, so a different
// width read back fails no test.
bool SameFont(const LOGFONT& a, const LOGFONT& b) {
    return a.lfHeight == b.lfHeight && a.lfWeight == b.lfWeight &&
           std::strcmp(a.lfFaceName, b.lfFaceName) == 0;
}

// The start values are ones the tests never store, so an output the reader left alone can be told
// from one it wrote. For the flag, -1 is neither TRUE nor FALSE.
struct Read {
    BOOL bRead = FALSE;
    POINT position{-1, -1};
    int nOrigin = -1;
    int nExtra = -1;
    LOGFONT font{};
    LOGFONT optionFont{};
    BOOL bNoOwnFont = -1;
};

// The start values come in by value and are handed to the reader as its outputs, so whatever it
// does not write comes back as it went in.
Read ReadBack(const CPropItem& item, Read read = {}) {
    read.bRead = ReadTextPropItems(&item, read.position, read.nOrigin, read.nExtra, read.font,
                                   read.optionFont, read.bNoOwnFont);
    return read;
}

TEST(TextSettingsTest, WhatIsAddedReadsBackWithOrWithoutAnOptionFont) {
    const LOGFONT font = Font("DejaVu Sans", -13);
    const LOGFONT option = Font("DejaVu Serif", -20);
    struct Case {
        const LOGFONT* pOption;
        BOOL bNoOwnFont;
        int nSubItems;
    };
    // The option font is the seventh sub-item. The flag's value does not change the count: with
    // the option font, TRUE and FALSE both give seven.
    for (const Case c : {Case{nullptr, TRUE, 6}, Case{&option, TRUE, 7}, Case{&option, FALSE, 7}}) {
        CTextPropItem item("Value", "10k", -1);
        // The colour has to be set before the settings are added, because the colour entry takes
        // it from the host at that moment.
        item.SetItemColor(RGB(1, 2, 3));
        AddTextPropItems(&item, 100, 200, 3, 5, &font, c.pOption, c.bNoOwnFont);
        EXPECT_EQ(item.GetCount(), c.nSubItems);
        const Read read = ReadBack(item);
        ASSERT_TRUE(read.bRead);
        EXPECT_EQ(read.position.x, 100);
        EXPECT_EQ(read.position.y, 200);
        EXPECT_EQ(read.nOrigin, 3);
        EXPECT_EQ(read.nExtra, 5);
        EXPECT_TRUE(SameFont(read.font, font));
        // This case passed TRUE for the flag, so reading FALSE shows that the flag counts only
        // together with an option font, and that the -1 start value was overwritten.
        if (c.pOption == nullptr) {
            const LOGFONT zero{};
            EXPECT_EQ(std::memcmp(&read.optionFont, &zero, sizeof zero), 0)
                << "no option font reads as zeros";
            EXPECT_FALSE(read.bNoOwnFont) << "and no flag without the option font";
        } else {
            EXPECT_TRUE(SameFont(read.optionFont, option));
            EXPECT_EQ(read.bNoOwnFont, c.bNoOwnFont);
        }
        EXPECT_EQ(item.GetSubValue(), 1) << "the text is shown";
        CColorPropItem* pColor = FindColorSubItem(&item);
        ASSERT_NE(pColor, nullptr);
        EXPECT_EQ(pColor->GetColor(), RGB(1, 2, 3)) << "the colour entry takes the host's colour";
        EXPECT_EQ(pColor->GetPaletteIndex(), -1);
    }
}

TEST(TextSettingsTest, AnItemWithoutTheSettingsReadsNothingAndKeepsTheOutputs) {
    CTextPropItem item("Value", "", -1);
    const Read before;
    const Read read = ReadBack(item, before);
    EXPECT_FALSE(read.bRead);
    EXPECT_EQ(read.position.x, -1);
    EXPECT_EQ(read.nOrigin, -1);
    EXPECT_EQ(read.nExtra, -1);
    EXPECT_EQ(read.bNoOwnFont, -1);
    EXPECT_EQ(FindColorSubItem(&item), nullptr);
    // Only the option pair is not the settings either, nor are settings that miss one part.
    AddOptionItems(&item, Font("DejaVu Sans", -10), TRUE);
    EXPECT_FALSE(ReadBack(item).bRead);
    // Each pass starts from a complete set and takes one entry out. Sub-items are found by name,
    // and the name is the string resource of the entry's id.
    for (const int nMissing : {WD_TEXT_ORIGIN_ITEM, WD_TEXT_COLOR_ITEM, WD_TEXT_FONT_ITEM}) {
        CTextPropItem partial("Value", "", -1);
        AddTextPropItems(&partial, 1, 2, 3, 4, nullptr, nullptr, FALSE);
        CString name;
        name.LoadString(static_cast<UINT>(nMissing));
        ASSERT_TRUE(partial.DeleteByName(name));
        EXPECT_FALSE(ReadBack(partial).bRead) << nMissing;
    }
}

TEST(TextSettingsTest, ReplacingDropsTheOldSettingsAndTheOptionPairIsUpdatedInPlace) {
    CTextPropItem item("Value", "", -1);
    AddTextPropItems(&item, 1, 2, 1, 9, nullptr, nullptr, FALSE);
    item.AddItem(new CTextPropItem("Other", "x", -1), FALSE);
    // Replacing empties the whole item: the six old settings and "Other" made seven, and only six
    // new ones remain.
    ReplaceTextPropItems(&item, 5, 6, 2, 7, nullptr, nullptr, FALSE);
    EXPECT_EQ(item.GetCount(), 6);
    EXPECT_EQ(item.LookupByName("Other"), nullptr);
    EXPECT_EQ(ReadBack(item).nExtra, 7);

    // The first call finds the flag but no option font, so six entries become seven; the second
    // changes both entries and adds none.
    AddOptionItems(&item, Font("First", -10), TRUE);
    AddOptionItems(&item, Font("Second", -12), FALSE);
    EXPECT_EQ(item.GetCount(), 7) << "one 2388 and one 2390";
    LOGFONT font{};
    BOOL bFlag = TRUE;
    ASSERT_TRUE(ReadOptionItems(&item, font, bFlag));
    EXPECT_TRUE(SameFont(font, Font("Second", -12)));
    EXPECT_FALSE(bFlag);

    CTextPropItem bare("Bare", "", -1);
    AddTextPropItems(&bare, 0, 0, 0, 48, nullptr, nullptr, TRUE); // the flag, but no option font
    // Set to TRUE first, so the FALSE below shows that a failed read of the pair still clears the
    // flag, unlike ReadTextPropItems, which leaves its outputs alone.
    bFlag = TRUE;
    EXPECT_FALSE(ReadOptionItems(&bare, font, bFlag));
    EXPECT_FALSE(bFlag);
}

} // namespace
