// Groups and the font item, the enumerations, yes/no and colour items, the pair lists, points
// and rectangles.
#include "dbcore/objects/typed_value.h"
#include "graphics/cache/gdi_cache.h"
#include "graphics/host.h"
#include "params/items/enum_prop_item.h"
#include "params/items/group_prop_item.h"
#include "params/items/list_prop_item.h"
#include "params/items/number_prop_item.h"
#include "params/items/point_prop_item.h"
#include "params_fixture.h"
#include "platform/win/gdi/gdi.h"
#include "platform/win/kernel/crt.h"
#include "platform/win/user/paint.h"

#include <cstring>
#include <string>

namespace {

// Each value becomes a number part named "n", in the order given. The parts are handed over as raw
// pointers that nothing here deletes, so the group has to own them.
std::unique_ptr<CGroupPropItem> Numbers(std::initializer_list<int> values) {
    auto pGroup = std::make_unique<CGroupPropItem>("G", -1);
    for (int nValue : values)
        pGroup->AppendPart(new CNumberPropItem("n", nValue, nullptr, -1));
    return pGroup;
}

// Parts that are not number items are skipped, so the result may be shorter than the part count,
// and position i in it need not be part i.
std::vector<int> ValuesOf(const CGroupPropItem& group) {
    std::vector<int> values;
    for (int i = 0; i < group.GetPartCount(); ++i)
        if (const auto* pNumber = DYNAMIC_DOWNCAST(CNumberPropItem, group.GetPart(i)))
            values.push_back(pNumber->GetValue());
    return values;
}

TEST_F(ParamsTest, GroupListTextRoundTrips) {
    auto pGroup = Numbers({1, 2, 3});
    EXPECT_STREQ(pGroup->GetValueText(), "[1, 2, 3]");
    // The target starts with zeros, so the values compared below can only have come from the text.
    auto pBack = Numbers({0, 0, 0});
    pBack->SetValueText("[1, 2, 3]");
    EXPECT_EQ(ValuesOf(*pBack), (std::vector<int>{1, 2, 3}));
    // With no parts the text is still a complete list, an empty pair of brackets.
    EXPECT_STREQ(CGroupPropItem("E", -1).GetValueText(), "[]");

    struct Case {
        const char* text;
        std::vector<int> values;
    };
    // An element reaches the part at its own position. "[7]" sets the first part and leaves the
    // other two, "7" and "[8, 9" lack a bracket and set nothing, and the empty element in "[, 5,
    // 6]" still counts as a position, so 5 goes to the second part.
    for (const Case& c : {Case{"[7]", {7, 0, 0}},
                          {"[4,5,6]", {4, 5, 6}},
                          {"[]", {0, 0, 0}},
                          {"7", {0, 0, 0}},
                          {"[8, 9", {0, 0, 0}},
                          {"[, 5, 6]", {0, 5, 6}}}) {
        // A fresh group for each case, so a zero in the expected values cannot be hidden by what
        // the case before it wrote.
        auto pItem = Numbers({0, 0, 0});
        pItem->SetValueText(c.text);
        EXPECT_EQ(ValuesOf(*pItem), c.values) << c.text;
    }
}

TEST_F(ParamsTest, NestedGroupsTakeTheirBracketedElement) {
    CGroupPropItem outer("O", -1);
    // The outer group takes the inner one over, and pInner stays usable for reading as long as
    // outer lives.
    CGroupPropItem* pInner = Numbers({0, 0}).release();
    outer.AppendPart(pInner);
    outer.AppendPart(new CNumberPropItem("n", 0, nullptr, -1));
    // The comma inside the inner brackets must not split the outer list: element 0 is "[1, 2]" as
    // a whole and goes to the inner group, element 1 is "3".
    outer.SetValueText("[[1, 2],3]");
    EXPECT_EQ(ValuesOf(*pInner), (std::vector<int>{1, 2}));
    EXPECT_EQ(static_cast<CNumberPropItem*>(outer.GetPart(1))->GetValue(), 3);
    // The text is written with a blank after each comma, whatever spacing was read.
    EXPECT_STREQ(outer.GetValueText(), "[[1, 2], 3]");
    EXPECT_EQ(outer.CheckText("[[1, 2],3]"), 0);
    EXPECT_EQ(outer.CheckText(outer.GetValueText()), 0);
    // A bracketed element not followed by its comma ends the walk.
    outer.SetValueText("[[5, 6] 7]");
    // The walk changes parts as it goes. The inner group already has 5 and 6 when the missing
    // comma stops it, and the number after it keeps the 3 of the earlier text.
    EXPECT_EQ(ValuesOf(*pInner), (std::vector<int>{5, 6}));
    EXPECT_EQ(static_cast<CNumberPropItem*>(outer.GetPart(1))->GetValue(), 3);
    // CheckText returns 0 for an acceptable text and 1 for a refused one. It refuses here the same
    // text that SetValueText took in part, so a caller who wants all or nothing has to check
    // first.
    EXPECT_EQ(outer.CheckText("[[5, 6] 7]"), 1);
    // Two brackets open and one closes, so the outer list has no end of its own.
    EXPECT_EQ(outer.CheckText("[[1, 2, 3]"), 1);
    // A refusal by a part of the inner group reaches the outer one: x is no number.
    EXPECT_EQ(outer.CheckText("[[1, x], 3]"), 1);
    EXPECT_EQ(outer.CheckText("[[1, 2]]"), 0) << "a list may end before the last part";
}

TEST_F(ParamsTest, GroupTextCheck) {
    auto pGroup = Numbers({0, 0, 0});
    // The check is stricter than the setter on an empty list. "[]" is refused by a group that has
    // parts, while SetValueText takes it and changes nothing.
    for (const char* text : {"[]", "5", "[1, 2", "1, 2]", "[1, x, 3]", ""})
        EXPECT_EQ(pGroup->CheckText(text), 1) << text;
    // Fewer elements than parts are enough, and blanks after the commas are optional.
    for (const char* text : {"[1, 2, 3]", "[1]", "[1,2,3]"})
        EXPECT_EQ(pGroup->CheckText(text), 0) << text;

    // The first refusal decides: the last part is not asked.
    CGroupPropItem mixed("M", -1);
    mixed.AppendPart(new CTextPropItem("a", "", -1));
    mixed.AppendPart(new CNumberPropItem("b", 0, nullptr, -1));
    mixed.AppendPart(new CTextPropItem("c", "", -1));
    // The x falls to part b, the number. Either text part would have taken it.
    EXPECT_EQ(mixed.CheckText("[a, x, c]"), 1);
    // The last part gets all that remains before the closing bracket, commas included, so c is
    // asked about "anything, even commas" as one text.
    EXPECT_EQ(mixed.CheckText("[a, 5, anything, even commas]"), 0);
    // A character passes when one part takes it.
    EXPECT_EQ(mixed.CheckChar('z'), 0);
    // With number parts alone there is no part to take a letter.
    EXPECT_EQ(pGroup->CheckChar('z'), 1);
    // With no parts there is none to refuse, so the character passes.
    EXPECT_EQ(CGroupPropItem("E", -1).CheckChar('z'), 0);
    // A group without parts takes any list and keeps none of it.
    CGroupPropItem empty("E", -1);
    EXPECT_EQ(empty.CheckText("[1, 2]"), 0);
    empty.SetValueText("[1, 2]");
    EXPECT_STREQ(empty.GetValueText(), "[]");
}

TEST_F(ParamsTest, GroupPartsAndFlags) {
    auto pGroup = Numbers({1, 2});
    // A null part is refused with -1 and the count stays as it was.
    EXPECT_EQ(pGroup->AppendPart(nullptr), -1);
    EXPECT_EQ(pGroup->GetPartCount(), 2);
    // Valid indices run from 0 to count - 1, so 2 is already past the end of two parts and gives
    // null.
    EXPECT_EQ(pGroup->GetPart(2), nullptr);
    // Removing hands the part back without deleting it. Until InsertPart below takes it again, the
    // test holds the only pointer to it.
    CPropItem* pPart = pGroup->RemovePart(0);
    ASSERT_NE(pPart, nullptr);
    EXPECT_EQ(pGroup->IndexOfPart(pPart), -1);
    EXPECT_TRUE(pGroup->InsertPart(0, pPart));
    EXPECT_EQ(pGroup->IndexOfPart(pPart), 0);
    // An index out of range removes nothing and gives null.
    EXPECT_EQ(pGroup->RemovePart(5), nullptr);

    // A group with parts passes the flag on to each of them, and then reads as fixed for as long
    // as at least one part is.
    pGroup->SetFixed(TRUE);
    EXPECT_TRUE(pGroup->IsFixed());
    EXPECT_TRUE(pGroup->GetPart(1)->IsFixed());
    pGroup->GetPart(0)->SetFixed(FALSE);
    EXPECT_TRUE(pGroup->IsFixed()); // one part still is
    pGroup->GetPart(1)->SetFixed(FALSE);
    EXPECT_FALSE(pGroup->IsFixed()); // the flag went to the parts only, not to the group itself
    // Set and cleared through the group, the flag leaves every part, so no part is left to keep
    // the group fixed.
    pGroup->SetFixed(TRUE);
    pGroup->SetFixed(FALSE);
    EXPECT_FALSE(pGroup->IsFixed());
    // Read-only follows the same rule: one read-only part makes the whole group read as such.
    pGroup->GetPart(1)->SetReadOnly(TRUE);
    EXPECT_TRUE(pGroup->IsReadOnly());
    CGroupPropItem empty("E", -1);
    // Without parts there is nowhere to pass the flag on to, so the group keeps it itself.
    empty.SetReadOnly(TRUE);
    EXPECT_TRUE(empty.IsReadOnly());
    // The group's own flags, set while it had no parts, still hold when parts come.
    CGroupPropItem own("O", -1);
    own.SetFixed(TRUE);
    own.AppendPart(new CNumberPropItem("n", 0, nullptr, -1));
    EXPECT_TRUE(own.IsFixed());
    EXPECT_FALSE(own.IsReadOnly());
    // The group's own flag is not handed down to a part that joins later.
    EXPECT_FALSE(own.GetPart(0)->IsFixed());

    // Types: the parts decide.
    EXPECT_TRUE(Numbers({1, 2})->IsSameType(*Numbers({5, 6})));
    EXPECT_FALSE(Numbers({1, 2})->IsSameType(*Numbers({5})));
    std::unique_ptr<CPropItem> copy(pGroup->CreateCopy());
    EXPECT_TRUE(copy->IsSameType(*pGroup));
    EXPECT_STREQ(copy->GetValueText(), CString(pGroup->GetValueText()));
    // Assigned from an item that is no group, the parts keep their values.
    const CString before = pGroup->GetValueText();
    // "[7, 8]" would be a valid list for these two number parts. That it changes nothing shows
    // that Assign goes by the kind of the source item, not by its text.
    pGroup->Assign(CTextPropItem("T", "[7, 8]", -1));
    EXPECT_STREQ(pGroup->GetValueText(), before);
    // Its definition copied from itself or from an item that is no group, it keeps its parts.
    pGroup->CopyDefinition(*pGroup);
    pGroup->CopyDefinition(CTextPropItem("T", "[7, 8]", -1));
    EXPECT_EQ(pGroup->GetPartCount(), 2);
    EXPECT_STREQ(pGroup->GetValueText(), before);
}

TEST_F(ParamsTest, UniformGroupTakesOnlyPartsLikeItsFirst) {
    CUniformGroupPropItem group("U", -1);
    EXPECT_FALSE(group.AcceptsPart(nullptr));
    // AppendPart returns the index of the new part. The first one sets the pattern for those after
    // it: a number item named "pin".
    EXPECT_EQ(group.AppendPart(new CNumberPropItem("pin", 1, nullptr, -1)), 0);
    EXPECT_EQ(group.AppendPart(new CNumberPropItem("pin", 2, nullptr, -1)), 1);
    // Each of the two differs from the first part in one respect, the name or the kind, and either
    // is enough to be refused. A refused part stays with the caller, which is why these can live
    // on the stack.
    CNumberPropItem otherName("net", 3, nullptr, -1);
    CTextPropItem otherType("pin", "", -1);
    EXPECT_EQ(group.AppendPart(&otherName), -1);
    EXPECT_EQ(group.AppendPart(&otherType), -1);
    EXPECT_EQ(group.GetPartCount(), 2);

    CUniformGroupPropItem one("U1", -1);
    one.AppendPart(new CNumberPropItem("pin", 9, nullptr, -1));
    // The two groups differ in the number of parts and in their values, and neither counts here,
    // unlike in a plain group.
    EXPECT_TRUE(group.IsSameType(one)); // first parts only
    CUniformGroupPropItem empty("E", -1);
    // With a first part on one side only there is no match, while two empty groups do match, as
    // the next check shows.
    EXPECT_FALSE(group.IsSameType(empty));
    EXPECT_TRUE(empty.IsSameType(CUniformGroupPropItem("E2", -1)));
    // Another kind of item is another type, whatever its parts.
    CGroupPropItem plain("G", -1);
    plain.AppendPart(new CNumberPropItem("pin", 9, nullptr, -1));
    EXPECT_FALSE(group.IsSameType(plain));
    EXPECT_FALSE(group.IsSameType(otherType));
}

// Returns the vertical pixels per logical inch of the screen, which turn points into pixels. The
// context from GetDC must go back through ReleaseDC.
int ScreenDpi() {
    HDC hDC = GetDC(nullptr);
    const int nDpi = GetDeviceCaps(hDC, LOGPIXELSY);
    ReleaseDC(nullptr, hDC);
    return nDpi;
}

TEST_F(ParamsTest, FontItemDefaultsAndWidthRule) {
    // A null font pointer makes the item fill in its own default font.
    CComposedPropItem item("F", nullptr, -1);
    LOGFONT font{};
    item.GetParts(font);
    // The height is negative because LOGFONT then means the character height rather than the cell
    // height. At 96 dpi, 10 points give 10 * 96 / 72 = 13.3, stored as -13.
    EXPECT_EQ(font.lfHeight, -MulDiv(10, ScreenDpi(), 72));
    EXPECT_EQ(font.lfWeight, 400);
    EXPECT_GT(font.lfWidth, 0);
    // One part for each LOGFONT field in the order of the structure, so part 5 below is lfItalic
    // and part 13 the face name. Code that reaches parts by index depends on this order.
    EXPECT_EQ(item.GetPartCount(), 14);
    EXPECT_STREQ(item.GetPart(0)->GetName(), "Height");
    EXPECT_STREQ(item.GetPart(13)->GetName(), "Face name");
    EXPECT_EQ(item.GetEditButtonId(), 28678u);
    EXPECT_NE(CString(item.GetDisplayText()).Find("10 pt"), -1) << item.GetDisplayText();

    // A width of 0 in a font that is otherwise filled does not come back as 0: the item puts in a
    // positive one. A width that is given, such as 33, stays.
    LOGFONT wide = font;
    wide.lfWidth = 0;
    item.SetParts(wide);
    item.GetParts(font);
    EXPECT_GT(font.lfWidth, 0);
    wide.lfWidth = 33;
    item.SetParts(wide);
    item.GetParts(font);
    EXPECT_EQ(font.lfWidth, 33);

    // The exception to the width rule: a LOGFONT of zeros throughout keeps its width of 0.
    const LOGFONT zero{};
    item.SetParts(zero);
    item.GetParts(font);
    EXPECT_EQ(font.lfWidth, 0);

    // Byte fields keep their low byte; the face name at most 31 characters.
    static_cast<CNumberPropItem*>(item.GetPart(5))->SetValue(0x101);
    item.GetPart(13)->SetValueText("A face name that is far longer than thirty-one characters");
    item.GetParts(font);
    // 0x101 has 0x01 as its low byte, so the italic field reads 1.
    EXPECT_EQ(font.lfItalic, 1);
    // lfFaceName has 32 places, and one of them is needed for the terminator.
    EXPECT_EQ(std::strlen(font.lfFaceName), 31u);

    // A face that fills its field without an end (as a damaged file may give it) is read no
    // further than the field.
    LOGFONT full{};
    // The field is filled to its last byte, so there is no terminator for a plain string copy to
    // stop at.
    std::memset(full.lfFaceName, 'A', sizeof full.lfFaceName);
    const std::string fullFace(sizeof full.lfFaceName, 'A');
    // The part holds all 32 characters, one more than GetParts can give back beside the
    // terminator. The constructor and SetParts must both observe the bound.
    EXPECT_EQ(std::string(CComposedPropItem("G", &full, -1).GetPart(13)->GetValueText()), fullFace);
    item.SetParts(full);
    EXPECT_EQ(std::string(item.GetPart(13)->GetValueText()), fullFace);
}

TEST_F(ParamsTest, FontItemThroughItsListText) {
    LOGFONT font{};
    font.lfHeight = -16;
    font.lfWeight = 700;
    font.lfUnderline = 1;
    // The comma in the face name is deliberate: inside the list text it looks just like the
    // separator between two parts.
    std::strcpy(font.lfFaceName, "DejaVu Sans, Bold");
    CComposedPropItem item("F", &font, -1);
    CComposedPropItem back("B", nullptr, -1);
    // The second item starts from the default font, so the values read below must have travelled
    // through the text.
    back.SetValueText(item.GetValueText());
    LOGFONT read{};
    back.GetParts(read);
    EXPECT_EQ(read.lfHeight, -16);
    EXPECT_EQ(read.lfWeight, 700);
    EXPECT_EQ(read.lfUnderline, 1);
    EXPECT_STREQ(read.lfFaceName, "DejaVu Sans, Bold"); // the last part takes the rest
    // The source font has a width of 0, and the width rule has replaced it on the way.
    EXPECT_GT(read.lfWidth, 0);

    // Assigned from another font item it takes that font; from an item of another kind it keeps it.
    CComposedPropItem assigned("A", nullptr, -1);
    assigned.Assign(item);
    // The second call must leave what the first one set, although its source has a text that a
    // number part could read.
    assigned.Assign(CTextPropItem("T", "12", -1));
    assigned.GetParts(read);
    EXPECT_EQ(read.lfHeight, -16);
    EXPECT_STREQ(read.lfFaceName, "DejaVu Sans, Bold");
}

TEST_F(ParamsTest, EnumerationsFillFromTheirType) {
    // A text that names no choice gives the value 0 instead of an error.
    CEnum12PropItem origin("O", "no such name", -1);
    EXPECT_EQ(origin.GetValue(), 0);
    EXPECT_EQ(origin.GetChoiceCount(), 4);
    // Made from a byte, the item keeps that byte as it is and does not fall back to 0 as it does
    // for an unknown text.
    CEnumPropItem kept(WD_TYPE_ENUM12, "O", static_cast<BYTE>(77), -1);
    EXPECT_EQ(kept.GetValue(), 77);
    CString name;
    kept.GetChoiceText(2, name);
    // The text of choice 2, taken from one item, gives the value 2 in another of the same type.
    CEnum12PropItem byName("O", name, -1);
    EXPECT_EQ(byName.GetValue(), 2);
    EXPECT_EQ(CColorPropItem("C", static_cast<BYTE>(0), -1).GetChoiceCount(), 49);
    EXPECT_EQ(CEnum9ChoicePropItem("S", 0, -1).GetChoiceCount(), 3);
    EXPECT_EQ(CEnum8ChoicePropItem("W", 0, -1).GetChoiceCount(), 5);
    // Both items have the value 0, yet two different enumerations are two types.
    EXPECT_FALSE(CEnum7PropItem("A", static_cast<BYTE>(0), -1)
                     .IsSameType(CEnum13PropItem("B", static_cast<BYTE>(0), -1)));
}

TEST_F(ParamsTest, AnEnumerationMadeFromATextTakesTheFirstChoiceOfThatText) {
    for (int nType : {WD_TYPE_ENUM4, WD_TYPE_ENUM7, WD_TYPE_ENUM12, WD_TYPE_ENUM13}) {
        const CEnumPropItem probe(nType, "P", static_cast<BYTE>(0), -1);
        ASSERT_GT(probe.GetChoiceCount(), 1) << nType;
        CString text, first;
        BYTE nValue = 0, nFirstValue = 0;
        // Two choices may share a text. A later one then gives the value of the first, not its
        // own, so the expected value is looked up through IndexOfText instead of being taken from
        // choice i.
        for (int i = 0; i < probe.GetChoiceCount(); ++i) {
            ASSERT_TRUE(probe.GetChoiceAt(i, text, nValue));
            // The first choice of that text, found the long way.
            ASSERT_TRUE(probe.GetChoiceAt(probe.IndexOfText(text), first, nFirstValue));
            const CEnumPropItem item(nType, "P", text.GetString(), -1);
            EXPECT_EQ(item.GetValue(), nFirstValue) << nType << " " << i;
        }
    }
}

// An item's value text is the first choice with its value byte (choice 0's without one), on the
// shared lists of the types as on a list copied to take an added choice.
TEST_F(ParamsTest, AValueReadsAsItsFirstChoice) {
    // Works out the expected text independently of the item's own lookup. It walks from the last
    // choice down and overwrites on each match, so the match with the lowest index remains. If no
    // text is found, choice 0 supplies it.
    auto firstText = [](const CChoicePropItem& item, BYTE nValue) {
        CString text, first;
        BYTE nChoice = 0;
        for (int i = item.GetChoiceCount() - 1; i >= 0; --i)
            if (item.GetChoiceAt(i, text, nChoice) && nChoice == nValue)
                first = text;
        if (first.IsEmpty())
            item.GetChoiceText(0, first);
        return first;
    };
    for (int nType : {WD_TYPE_ENUM4, WD_TYPE_ENUM7, WD_TYPE_ENUM12, WD_TYPE_ENUM13, WD_TYPE_BOOL}) {
        CEnumPropItem item(nType, "P", static_cast<BYTE>(0), -1);
        // All 256 byte values are tried, so values that no choice carries are covered as well.
        for (int nValue = 0; nValue < 256; ++nValue) {
            item.SetValue(static_cast<BYTE>(nValue));
            ASSERT_EQ(item.GetValueText(), firstText(item, static_cast<BYTE>(nValue)))
                << nType << " " << nValue;
        }
    }
    CColorPropItem colour("C", static_cast<BYTE>(0), -1);
    // The values of the first choice and of a later one added again: each still reads as its
    // first choice.
    for (const int nAt : {0, 3}) {
        BYTE nTaken = 0;
        CString takenText;
        ASSERT_TRUE(colour.GetChoiceAt(nAt, takenText, nTaken));
        // From here two choices carry the same value, the old one and "again" at the end, and the
        // lookup must still stop at the old one.
        colour.AddChoice("again", nTaken);
        colour.SetValue(nTaken);
        EXPECT_EQ(colour.GetValueText(), takenText) << nAt;
    }
    colour.AddChoice("added", 250);
    colour.SetValue(250);
    EXPECT_STREQ(colour.GetValueText(), "added");
    // An added choice goes to the end of the list, and no earlier choice has the value 250, so the
    // search by value gets as far as the last entry.
    EXPECT_EQ(colour.IndexOfValue(250), colour.GetChoiceCount() - 1);
}

TEST_F(ParamsTest, ItemsSharingAChoiceListKeepTheirOwnWhenOneAddsAChoice) {
    CColorPropItem first("C", static_cast<BYTE>(0), -1);
    CColorPropItem second("D", static_cast<BYTE>(0), -1);
    // The copy is made before either item adds a choice, so it begins with the same 49 entries as
    // its source.
    std::unique_ptr<CRegistryItem> pCopy(first.Clone(CCopyContext{}, TRUE));
    auto* pCopyItem = dynamic_cast<CColorPropItem*>(pCopy.get());
    ASSERT_NE(pCopyItem, nullptr);
    first.AddChoice("extra", 99);
    pCopyItem->AddChoice("other", 98);
    // Each adding item has 49 + 1 = 50 choices. The second item still has 49, so the addition did
    // not reach the list of the type.
    EXPECT_EQ(first.GetChoiceCount(), 50);
    EXPECT_EQ(second.GetChoiceCount(), 49);
    EXPECT_EQ(pCopyItem->GetChoiceCount(), 50);
    // An item made after the additions also starts with 49.
    EXPECT_EQ(CColorPropItem("E", static_cast<BYTE>(0), -1).GetChoiceCount(), 49);
    CString text;
    // With 50 choices the added one has index 49. The clone has its own text at that index, which
    // shows that the two lists are separate.
    first.GetChoiceText(49, text);
    EXPECT_STREQ(text, "extra");
    pCopyItem->GetChoiceText(49, text);
    EXPECT_STREQ(text, "other");
    // Taking the definition of an item that shares the list, or no list at all, adds nothing.
    second.CopyDefinition(CColorPropItem("F", static_cast<BYTE>(0), -1));
    second.AppendChoices(nullptr);
    EXPECT_EQ(second.GetChoiceCount(), 49);
    // An item made from its value and one made from its text share their type's list.
    CEnumPropItem fromValue(WD_TYPE_ENUM7, "V", static_cast<BYTE>(0), -1);
    const int nCount = fromValue.GetChoiceCount();
    // Had the shared list been appended to itself, the count would have doubled.
    fromValue.CopyDefinition(CEnumPropItem(WD_TYPE_ENUM7, "T", "no such text", -1));
    EXPECT_EQ(fromValue.GetChoiceCount(), nCount);
}

TEST_F(ParamsTest, YesNoItemFromItsNamesOrAnyText) {
    CString no, yes;
    CBoolPropItem probe("B", static_cast<BYTE>(0), -1);
    probe.GetChoiceText(0, no);
    probe.GetChoiceText(1, yes);
    struct Case {
        CString text;
        CString value;
    };
    // Besides the two entry names, "0" reads as no and "1" as yes. Another text, such as "maybe",
    // reads as yes.
    for (const Case& c : {Case{yes, yes}, Case{no, no}, Case{"0", no}, Case{"1", yes}, Case{"maybe", yes}}) {
        CBoolPropItem item("B", c.text, -1);
        EXPECT_STREQ(item.GetValueText(), c.value) << c.text;
    }
    EXPECT_EQ(probe.GetValueType(), 2);
    // From a hand-edited profile an unknown text reads as the first entry's value.
    Write("Bools", "B", "perhaps");
    CBoolPropItem item("B", static_cast<BYTE>(1), -1);
    item.LoadFromProfile("Bools");
    // The item held 1 before loading, so the 0 comes from the load. This differs from the
    // constructor above, which reads an unknown text as yes.
    EXPECT_EQ(item.GetValue(), 0);
}

TEST_F(ParamsTest, ColourItemOwnColourAndPaletteColour) {
    CGdiCache cache(8);
    // A minimal host that does no more than hand out the cache, through which palette indices
    // become colours.
    struct Host : CGraphicsHost {
        CGdiCache* GetGdiCache() override { return m_pCache; }
        BOOL GetFontMetrics(const LOGFONT&, TEXTMETRIC*) override { return FALSE; }
        BOOL EditItemModal(CNamedCollection*) override { return FALSE; }
        void UpdateAllDocuments() override {}
        CGdiCache* m_pCache = nullptr;
    } host;
    host.m_pCache = &cache;
    // The earlier host is kept and put back, because the test's host and cache are locals and must
    // not stay registered after the test ends.
    CGraphicsHost* pOld = SetGraphicsHost(&host);

    CColorPropItem item("C", CColorPropItem::kCustomColor, -1);
    item.SetPaletteIndex(3);
    EXPECT_EQ(item.GetColor(), cache.GetPaletteColor(3));
    // A colour of its own replaces the palette index, which falls back to -1, meaning none.
    item.SetColor(RGB(1, 2, 3));
    EXPECT_EQ(item.GetPaletteIndex(), -1);
    EXPECT_EQ(item.GetColor(), RGB(1, 2, 3));
    EXPECT_TRUE(item.IsCustom());

    CColorPropItem target("T", static_cast<BYTE>(0), -1);
    item.SetPaletteIndex(5);
    target.Assign(item);
    EXPECT_EQ(target.GetPaletteIndex(), 5);
    // Assign brings over the index together with the custom value. The target started with the
    // value 0, under which it was not a custom colour.
    EXPECT_EQ(target.GetValue(), CColorPropItem::kCustomColor);
    EXPECT_EQ(target.GetColor(), cache.GetPaletteColor(5));
    // From an item of another kind it keeps its colour.
    target.Assign(CTextPropItem("X", "RGB(1,1,1)", -1));
    EXPECT_EQ(target.GetPaletteIndex(), 5);
    EXPECT_EQ(target.GetColor(), cache.GetPaletteColor(5));
    SetGraphicsHost(pOld);

    // The custom entry's name gives the stored colour; an RGB text its own; other texts black.
    CColorPropItem own("O", CColorPropItem::kCustomColor, -1);
    own.SetColor(RGB(7, 8, 9));
    EXPECT_EQ(own.ColorFromText(), RGB(7, 8, 9));
    EXPECT_EQ(own.ColorFromText(own.GetCustomEntryText()), RGB(7, 8, 9));
    EXPECT_EQ(own.GetCustomEntryText(), own.GetValueText()) << "the custom value's own entry";
    EXPECT_EQ(own.ColorFromText("RGB(4,5,6)"), RGB(4, 5, 6));
    // An unknown text gives 0, which is also black. A caller who has to tell the two apart needs
    // ParseColor, whose return value says whether the text was understood.
    EXPECT_EQ(own.ColorFromText("teal"), 0u);
    // Another entry's name: the palette's colour of its value.
    CString fifth;
    BYTE nFifth = 0;
    ASSERT_TRUE(own.GetChoiceText(5, fifth) && own.GetValueAt(5, nFifth));
    // The colour of a palette entry comes from the cache, so the host has to be set again for
    // these lines.
    SetGraphicsHost(&host);
    // Unknown texts give 0 too, so with a black entry the next check would pass even if the name
    // were not found.
    ASSERT_NE(cache.GetPaletteColor(nFifth), 0u);
    EXPECT_EQ(own.ColorFromText(fifth), cache.GetPaletteColor(nFifth));
    SetGraphicsHost(pOld);
    // The start value is none of the expected colours, so each success below must have written the
    // result.
    COLORREF color = 1;
    EXPECT_TRUE(own.ParseColor(own.GetCustomEntryText(), color));
    EXPECT_EQ(color, RGB(7, 8, 9));
    EXPECT_TRUE(own.ParseColor("RGB(4,5,6)", color));
    EXPECT_EQ(color, RGB(4, 5, 6));
    EXPECT_FALSE(own.ParseColor("teal", color));

    // Without a palette index the archive says none.
    EXPECT_EQ(static_cast<CColorPropItem*>(RoundTrip(own).get())->GetPaletteIndex(), -1);
    own.SetPaletteIndex(12);
    EXPECT_EQ(static_cast<CColorPropItem*>(RoundTrip(own).get())->GetPaletteIndex(), 12);
}

TEST_F(ParamsTest, ValueChoiceLooksValuesUpByText) {
    CEnum9ChoicePropItem item("S", 2, -1);
    CString name;
    item.GetChoiceText(1, name);
    // A null text stands for the item's current value, here 2.
    EXPECT_EQ(item.GetValueForText(nullptr), 2);
    EXPECT_EQ(item.GetValueForText(name), 1);
    // An unknown text gives 0, not the current value 2.
    EXPECT_EQ(item.GetValueForText("no such style"), 0);
    EXPECT_EQ(CValueChoicePropItem("E", 4, -1).GetValueForText("x"), 0);
}

TEST_F(ParamsTest, PairListsKeepTheTwoValuesConsistent) {
    CListPropItemA listA("A", 0, -1);
    struct Step {
        bool bFirst;
        int nValue;
        int nFirst;
        int nSecond;
    };
    // Width then style, as the design properties set them.
    for (const Step& s : {Step{false, 3, 0, 3},
                          {true, 0, 0, 3},
                          {true, 1, 1, 0},
                          {false, 0, 1, 0},
                          {false, 9, 0, 0},
                          {true, 7, 0, 0}}) {
        if (s.bFirst)
            listA.SetFirst(s.nValue);
        else
            listA.SetSecond(s.nValue);
        EXPECT_EQ(listA.GetFirst(), s.nFirst) << s.bFirst << s.nValue;
        EXPECT_EQ(listA.GetSecond(), s.nSecond) << s.bFirst << s.nValue;
    }
    // A text that is not in the list falls back to record 0.
    EXPECT_EQ(listA.GetFirst("no such entry"), g_pairTableA.pRecords[0].nFirst);
    EXPECT_EQ(listA.GetChoiceCount(), g_pairTableA.nCount);
    EXPECT_EQ(CListPropItemB("B", 0, -1).GetChoiceCount(), g_pairTableB.nCount);
    // A list read from an archive may name a record the table lacks: it stands for record 0.
    CListPropItemA extra("A", 0, -1);
    // An entry's value is the index of its record, from 0 to nCount - 1, so nCount is the first
    // value with no record behind it.
    extra.AddChoice("Extra", static_cast<BYTE>(g_pairTableA.nCount));
    extra.SetValueText("Extra");
    EXPECT_EQ(extra.GetFirst(), g_pairTableA.pRecords[0].nFirst);
    EXPECT_EQ(extra.GetSecond(), g_pairTableA.pRecords[0].nSecond);
    EXPECT_EQ(listA.GetValueForText(g_pairTableA.pRecords[5].szText), 1);

    CListPropItemB listB("B", 0, -1);
    // Setting the first to 2 again keeps the second at 3, while 1 resets it to 0. Setting the
    // second to 4 goes the other way: the first moves from 1 to 2 so that the pair exists.
    for (const Step& s : {Step{true, 2, 2, 0},
                          {false, 3, 2, 3},
                          {true, 2, 2, 3},
                          {true, 1, 1, 0},
                          {false, 0, 1, 0},
                          {false, 4, 2, 4},
                          {false, 9, 0, 0}}) {
        if (s.bFirst)
            listB.SetFirst(s.nValue);
        else
            listB.SetSecond(s.nValue);
        EXPECT_EQ(listB.GetFirst(), s.nFirst) << s.bFirst << s.nValue;
        EXPECT_EQ(listB.GetSecond(), s.nSecond) << s.bFirst << s.nValue;
    }
    // Every record is reachable by the pair rules.
    for (int i = 0; i < g_pairTableA.nCount; ++i) {
        CListPropItemA item("A", 0, -1);
        // The order of the two calls matters, because each setter may change the other value to
        // keep the pair valid. List A is set second value first, list B below the other way round.
        item.SetSecond(g_pairTableA.pRecords[i].nSecond);
        item.SetFirst(g_pairTableA.pRecords[i].nFirst);
        // The item's value is the record's own index, so the pair must lead to this record and not
        // to another one.
        EXPECT_EQ(item.GetValue(), i);
    }
    for (int i = 0; i < g_pairTableB.nCount; ++i) {
        CListPropItemB item("B", 0, -1);
        item.SetFirst(g_pairTableB.pRecords[i].nFirst);
        item.SetSecond(g_pairTableB.pRecords[i].nSecond);
        EXPECT_EQ(item.GetValue(), i);
    }
}

TEST_F(ParamsTest, TwoEntryChoicesTakeTheirTexts) {
    // The value selects the entry: 1 gives the second text of its list, and 0 below gives the
    // first of the other.
    CChoice2308PropItem a("A", 1, -1);
    EXPECT_STREQ(a.GetValueText(), "Dots");
    CChoice2318PropItem b("B", 0, -1);
    EXPECT_STREQ(b.GetValueText(), "Beside");
    EXPECT_FALSE(a.IsSameType(b));
}

TEST_F(ParamsTest, PointsAndRectanglesKeepWhatTheTextLacks) {
    CPointPropItem point("P", 10, 20, -1);
    CPointPropItem other("Q", 1, 2, -1);
    // This is a reference to the text buffer, not a copy, and that is why it changes below without
    // being assigned. Code that needs a point's text after asking another point must copy it.
    const CString& text = point.GetValueText();
    EXPECT_STREQ(text, "10, 20");
    other.GetValueText();
    EXPECT_STREQ(text, "1, 2"); // one buffer for every point
    struct Case {
        const char* text;
        POINT expected;
    };
    // Reading goes from left to right and stops at the first thing that does not fit, keeping the
    // numbers taken so far. "5 9" has no comma, so y stays 20. "x, 9" fails at once, so the 9 is
    // not used either. 3000000000 is above 2147483647, the largest 32-bit int, and counts as a
    // failure.
    for (const Case& c : {Case{"5", {5, 20}},
                          {"-3,4", {-3, 4}},
                          {" 7 , 8 ", {7, 8}},
                          {"x, 9", {10, 20}},
                          {"5 9", {5, 20}},
                          {"3000000000, 1", {10, 20}},
                          {"", {10, 20}}}) {
        CPointPropItem item("P", 10, 20, -1);
        item.SetValueText(c.text);
        EXPECT_EQ(item.GetPoint().x, c.expected.x) << c.text;
        EXPECT_EQ(item.GetPoint().y, c.expected.y) << c.text;
    }
    CRectPropItem rect("R", 1, 2, 3, 4, -1);
    EXPECT_STREQ(rect.GetValueText(), "1, 2, 3, 4");
    // Three numbers set left, top and right, and the bottom keeps its 4.
    rect.SetValueText("10, 20, 30");
    EXPECT_EQ(rect.GetRect().right, 30);
    EXPECT_EQ(rect.GetRect().bottom, 4);
    EXPECT_FALSE(point.IsSameType(rect));
}

} // namespace
