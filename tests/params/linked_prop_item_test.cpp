// The properties of several objects in one collection: the shown value is the common one, the
// varied text or the empty text; an edit goes into the representative and, on commit, into every
// source; the choices offered; a source of another type replaces an unmerged representative;
// sources taken out again; sub-items linked by name; and an item added to or removed from the
// collection reaching every source.
#include "params/items/linked_prop_item.h"
#include "params/items/number_prop_item.h"
#include "params/items/text_prop_item.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// A source collection: one object's properties.
std::unique_ptr<CNamedCollection> Source(const std::vector<std::pair<const char*, int>>& numbers) {
    auto pSource = std::make_unique<CNamedCollection>("object");
    for (const auto& [name, value] : numbers)
        pSource->AddItem(new CNumberPropItem(name, value, nullptr, -1), FALSE);
    return pSource;
}

std::string Text(const CRegistryItem* pItem) {
    const auto* pProp = dynamic_cast<const CPropItem*>(pItem);
    return pProp != nullptr ? pProp->GetValueText().GetString() : "<missing>";
}

std::string Choices(const CPropItem& item) {
    std::string all;
    CString text;
    for (int i = 0; i < item.GetChoiceCount(); ++i)
        if (item.GetChoiceText(i, text))
            all += std::string(all.empty() ? "" : ",") + text.GetString();
    return all;
}

TEST(LinkedPropItem, ShowsTheCommonValueTheVariedTextOrTheEmptyText) {
    struct Case {
        std::vector<int> values;
        const char* shown;
    };
    for (const Case& c : {Case{{5, 5}, "5"}, Case{{5, 7}, CLinkedPropItem::s_szVariedText},
                          Case{{}, CLinkedPropItem::s_szEmptyText}}) {
        CLinkedPropItem item("Width", -1);
        for (int value : c.values)
            item.Merge(CNumberPropItem("Width", value, nullptr, -1));
        EXPECT_EQ(item.GetValueText(), c.shown);
        EXPECT_EQ(item.IsUnmerged(), c.values.empty());
    }
    // Before any source, nothing restricts what may be typed.
    EXPECT_TRUE(CLinkedPropItem("Width", -1).AcceptsFreeText());
}

TEST(LinkedPropItem, AnEditShowsUntilTheVariedTextIsSetAgainAndTheShownTextChangesNothing) {
    CLinkedPropItem item("Width", -1);
    item.Merge(CNumberPropItem("Width", 5, nullptr, -1));
    item.SetValueText("5");
    EXPECT_FALSE(item.IsChanged());
    item.Merge(CNumberPropItem("Width", 7, nullptr, -1));
    item.SetValueText(CLinkedPropItem::s_szVariedText);
    EXPECT_FALSE(item.IsChanged());
    item.SetValueText("9");
    EXPECT_TRUE(item.IsChanged());
    EXPECT_EQ(item.GetValueText(), "9");
    EXPECT_EQ(item.GetRepresentative()->GetValueText(), "9");
    item.SetValueText(CLinkedPropItem::s_szVariedText);
    EXPECT_FALSE(item.IsChanged());
    EXPECT_EQ(item.GetValueText(), CLinkedPropItem::s_szVariedText);
    // The varied and empty texts pass the check that a number item would refuse them by.
    EXPECT_EQ(item.CheckText(CLinkedPropItem::s_szVariedText), 0);
    EXPECT_NE(item.CheckText("x"), 0);
}

TEST(LinkedPropItem, OffersTheVariedTextAndTheValuesOrTheRepresentativesChoices) {
    CLinkedPropItem numbers("Width", -1);
    numbers.Merge(CNumberPropItem("Width", 5, nullptr, -1));
    EXPECT_EQ(numbers.GetChoiceCount(), 0);
    numbers.Merge(CNumberPropItem("Width", 7, nullptr, -1));
    const std::string choices = Choices(numbers);
    EXPECT_TRUE(choices == "(varied),5,7" || choices == "(varied),7,5") << choices;
    CString text = "kept";
    EXPECT_FALSE(numbers.GetChoiceText(-1, text));
    EXPECT_FALSE(numbers.GetChoiceText(numbers.GetChoiceCount(), text));
    EXPECT_EQ(text, "kept");

    CChoicePropItem shape("Shape", 0, -1);
    shape.AddChoice("round", 0);
    shape.AddChoice("square", 1);
    CChoicePropItem other("Shape", 1, -1);
    other.AddChoice("round", 0);
    other.AddChoice("square", 1);
    CLinkedPropItem choice("Shape", -1);
    choice.Merge(shape);
    EXPECT_EQ(Choices(choice), "round,square");
    choice.Merge(other);
    EXPECT_EQ(Choices(choice), "(varied),round,square");
    EXPECT_FALSE(choice.AcceptsFreeText());
    EXPECT_EQ(choice.GetEditControlId(), static_cast<UINT>(WD_EDIT_DROPDOWN_LIST));
}

TEST(LinkedPropItem, ASourceOfAnotherTypeReplacesTheRepresentativeOnlyBeforeAnyValue) {
    CLinkedPropItem item(new CNumberPropItem("Width", 5, nullptr, -1));
    item.Merge(CTextPropItem("Width", "wide", -1));
    EXPECT_STREQ(item.GetDisplayTypeName(), CTextPropItem().GetTypeName());
    item.Merge(CNumberPropItem("Width", 5, nullptr, -1));
    EXPECT_STREQ(item.GetDisplayTypeName(), CTextPropItem().GetTypeName());
    EXPECT_EQ(item.GetValueText(), CLinkedPropItem::s_szVariedText);
}

TEST(LinkedPropItem, UnmergingTakesOneSourceOutAndItsSubItemsFromTheLinkedOnes) {
    CNumberPropItem first("Width", 5, nullptr, -1);
    first.AddItem(new CNumberPropItem("A", 1, nullptr, -1), FALSE);
    first.AddItem(new CNumberPropItem("B", 2, nullptr, -1), FALSE);
    CNumberPropItem second("Width", 7, nullptr, -1);
    CLinkedPropItem item("Width", -1);
    item.Merge(first);
    item.Merge(second);
    ASSERT_EQ(item.GetCount(), 2);
    auto* pA = dynamic_cast<CLinkedPropItem*>(item.LookupByName("A"));
    ASSERT_NE(pA, nullptr);
    EXPECT_EQ(pA->GetValueText(), "1");
    item.Unmerge(first);
    EXPECT_EQ(item.GetValueText(), "7");
    EXPECT_FALSE(item.IsUnmerged());
    EXPECT_TRUE(pA->IsUnmerged());
    EXPECT_TRUE(dynamic_cast<CLinkedPropItem*>(item.LookupByName("B"))->IsUnmerged());
    item.Unmerge(second);
    EXPECT_TRUE(item.IsUnmerged());
}

TEST(LinkedPropItem, ACopyKeepsTheRepresentativeTheCountsAndTheChange) {
    CLinkedPropItem item("Width", -1);
    item.Merge(CNumberPropItem("Width", 5, nullptr, -1));
    item.Merge(CNumberPropItem("Width", 7, nullptr, -1));
    item.SetValueText("9");
    std::unique_ptr<CPropItem> pCopy(item.CreateCopy());
    auto* pLinked = dynamic_cast<CLinkedPropItem*>(pCopy.get());
    ASSERT_NE(pLinked, nullptr);
    EXPECT_TRUE(pLinked->IsChanged());
    EXPECT_EQ(pLinked->GetValueText(), "9");
    EXPECT_EQ(pLinked->GetValueTexts().GetCount(), 2);
    EXPECT_TRUE(pLinked->IsSameType(item));
    EXPECT_FALSE(CNumberPropItem("Width", 1, nullptr, -1).IsSameType(item));
    EXPECT_FALSE(item.IsSameType(CNumberPropItem("Width", 1, nullptr, -1))) << "nor the other way round";
    // Assigned from itself or from an item that is not linked it keeps its sources' values.
    pLinked->Assign(*pLinked);
    pLinked->Assign(CNumberPropItem("Width", 1, nullptr, -1));
    EXPECT_EQ(pLinked->GetValueTexts().GetCount(), 2);
    // Without a representative only another without one is of the same type.
    CLinkedPropItem bare("Width", -1), other("Width", -1);
    EXPECT_FALSE(bare.IsSameType(item));
    EXPECT_FALSE(item.IsSameType(bare));
    EXPECT_TRUE(bare.IsSameType(other));
}

TEST(NamedArray, OneItemPerNameWhoseEditReachesEverySourceOnCommit) {
    auto pFirst = Source({{"Width", 5}, {"Height", 3}, {"Angle", 10}});
    auto pSecond = Source({{"Width", 7}, {"Height", 3}, {"Angle", 20}});
    auto pThird = Source({{"Width", 5}});
    CNamedArray array("selection");
    for (CNamedCollection* pSource : {pFirst.get(), pSecond.get(), pThird.get()})
        array.AddSource(pSource);
    EXPECT_EQ(array.GetCount(), 3);
    EXPECT_EQ(Text(array.LookupByName("Width")), CLinkedPropItem::s_szVariedText);
    EXPECT_EQ(Text(array.LookupByName("Height")), "3");

    dynamic_cast<CPropItem*>(array.LookupByName("Width"))->SetValueText("8");
    array.Commit();
    for (CNamedCollection* pSource : {pFirst.get(), pSecond.get(), pThird.get()})
        EXPECT_EQ(Text(pSource->LookupByName("Width")), "8");
    // Height was not edited: the third object does not get it.
    EXPECT_EQ(pThird->LookupByName("Height"), nullptr);
    // Nor was Angle: each object keeps its own value, not the first one's.
    EXPECT_EQ(Text(pFirst->LookupByName("Angle")), "10");
    EXPECT_EQ(Text(pSecond->LookupByName("Angle")), "20");

    // Taking a source out forgets a name that only it held.
    auto pFourth = Source({{"Depth", 1}});
    array.AddSource(pFourth.get());
    EXPECT_NE(array.LookupByName("Depth"), nullptr);
    array.RemoveSource(pFourth.get());
    EXPECT_EQ(array.LookupByName("Depth"), nullptr);
    ASSERT_EQ(array.GetSourceCount(), 3);
    EXPECT_EQ(array.GetSource(0), pFirst.get()) << "the others stay, in their order";
    EXPECT_EQ(array.GetSource(2), pThird.get());
}

TEST(NamedArray, AnEditorsCopyTakenBackAddsNewPropertiesAndRemovesDeletedOnes) {
    auto pFirst = Source({{"Width", 5}, {"Height", 3}});
    auto pSecond = Source({{"Width", 7}, {"Height", 4}});
    CNamedArray array("selection");
    array.AddSource(pFirst.get());
    array.AddSource(pSecond.get());

    // What the item editor does on OK: removals by name, then its working copy back in.
    CNamedCollection working("selection");
    working.CopyFrom(array);
    dynamic_cast<CPropItem*>(working.LookupByName("Width"))->SetValueText("6");
    auto* pNote = new CTextPropItem("Note", "checked", -1);
    pNote->AddItem(new CNumberPropItem("Size", 12, nullptr, -1), FALSE);
    working.AddItem(pNote, FALSE);
    working.DeleteByName("Height");
    array.DeleteByName("Height");
    array.CopyFrom(working);
    array.Commit();

    for (CNamedCollection* pSource : {pFirst.get(), pSecond.get()}) {
        EXPECT_EQ(Text(pSource->LookupByName("Width")), "6");
        EXPECT_EQ(Text(pSource->LookupByName("Note")), "checked");
        // A new property keeps its settings for every object.
        const CRegistryItem* pAdded = pSource->LookupByName("Note");
        EXPECT_EQ(pAdded != nullptr ? Text(pAdded->LookupByName("Size")) : "<missing>", "12");
        EXPECT_EQ(pSource->LookupByName("Height"), nullptr);
    }
    EXPECT_EQ(Text(array.LookupByName("Note")), "checked");
}

} // namespace
