// The value item factory of an owning link: each value type code makes its item class with the
// value taken from the raw data, marked as asked and put into the buffer; a choice lists the
// descriptor's names by position and falls back to the first; an unknown code makes nothing.
#include "params/items/enum_prop_item.h"
#include "params/items/item_link.h"
#include "params/items/number_prop_item.h"
#include "params/items/text_prop_item.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

class CTestOwnerLink : public CItemOwnerLink {
public:
    void GetItemName(CString& rName) override { rName = "object"; }
    void FillItem() override {}
    void ApplyMember(CPropItem*) override {}
    void RemoveMember(LPCSTR) override {}
};

class CNamedValues : public CValueTypeInfo {
public:
    CNamedValues(std::vector<const char*> names) : CValueTypeInfo(1), m_names(std::move(names)) {}
    BOOL GetFirstName(CString& rName) const override {
        m_nNext = 0;
        return GetNextName(rName);
    }
    BOOL GetNextName(CString& rName) const override {
        if (m_nNext >= m_names.size())
            return FALSE;
        rName = m_names[m_nNext++];
        return TRUE;
    }

private:
    std::vector<const char*> m_names;
    mutable size_t m_nNext = 0;
};

class ValueItemFactory : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NE(m_link.CreateItem(), nullptr); }
    CTestOwnerLink m_link;
};

TEST_F(ValueItemFactory, EachCodeMakesItsItemFromTheRawValue) {
    const int32_t nNumber = -42;
    // A double as two 32-bit words, low word first.
    uint32_t words[2];
    const double real = 2.5;
    std::memcpy(words, &real, sizeof words);
    struct Case {
        int nCode;
        const void* pData;
        int nValueType;
        const char* text;
    };
    for (const Case& c : {Case{0, "abc", WD_ITEM_TEXT, "abc"}, Case{2, "Yes", WD_ITEM_BOOL, "Yes"},
                          Case{3, &nNumber, WD_ITEM_NUMBER, "-42"}, Case{4, words, WD_ITEM_REAL, "2.5"},
                          Case{5, &nNumber, WD_ITEM_HEX, "-42"}}) {
        SCOPED_TRACE(c.nCode);
        const std::string name = "p" + std::to_string(c.nCode);
        CPropItem* pItem = m_link.AddValueItem(name.c_str(), CValueTypeInfo(c.nCode), c.pData, TRUE, FALSE);
        ASSERT_NE(pItem, nullptr);
        EXPECT_EQ(m_link.GetBuffer()->LookupByName(name.c_str()), pItem);
        EXPECT_EQ(pItem->GetValueType(), c.nValueType);
        EXPECT_EQ(pItem->GetValueText(), c.text);
        EXPECT_EQ(pItem->GetItemId(), -1);
        EXPECT_TRUE(pItem->IsReadOnly());
        EXPECT_FALSE(pItem->IsFixed());
    }
}

TEST_F(ValueItemFactory, AChoiceListsTheNamesByPlaceAndFallsBackToTheFirst) {
    const CNamedValues names({"low", "mid", "high"});
    auto* pChoice = dynamic_cast<CChoicePropItem*>(m_link.AddValueItem("level", names, "high", FALSE, TRUE));
    ASSERT_NE(pChoice, nullptr);
    EXPECT_TRUE(pChoice->IsFixed());
    EXPECT_EQ(pChoice->GetChoiceCount(), 3);
    EXPECT_EQ(pChoice->GetValue(), 2);
    auto* pUnknown =
        dynamic_cast<CChoicePropItem*>(m_link.AddValueItem("other", names, "none", FALSE, FALSE));
    ASSERT_NE(pUnknown, nullptr);
    EXPECT_EQ(pUnknown->GetValue(), 0);
    EXPECT_EQ(pUnknown->GetValueText(), "low");
    auto* pEmpty =
        dynamic_cast<CChoicePropItem*>(m_link.AddValueItem("empty", CValueTypeInfo(1), "x", FALSE, FALSE));
    ASSERT_NE(pEmpty, nullptr);
    EXPECT_EQ(pEmpty->GetChoiceCount(), 0);
}

// A value given again under a name the buffer holds takes the place of the first: the buffer
// holds the item handed back.
TEST_F(ValueItemFactory, AValueGivenAgainReplacesTheOneOfItsName) {
    const int32_t first = 1;
    const int32_t second = 7;
    ASSERT_NE(m_link.AddValueItem("n", CValueTypeInfo(3), &first, FALSE, FALSE), nullptr);
    CPropItem* pItem = m_link.AddValueItem("n", CValueTypeInfo(3), &second, TRUE, FALSE);
    ASSERT_NE(pItem, nullptr);
    CPropItem* pHeld = dynamic_cast<CPropItem*>(m_link.GetBuffer()->LookupByName("n"));
    ASSERT_EQ(pHeld, pItem);
    EXPECT_EQ(pHeld->GetValueText(), "7");
    EXPECT_TRUE(pHeld->IsReadOnly());
    EXPECT_EQ(m_link.GetBuffer()->GetCount(), 1);
}

TEST_F(ValueItemFactory, AnotherCodeMakesNothing) {
    EXPECT_EQ(m_link.AddValueItem("p", CValueTypeInfo(6), "abc", FALSE, FALSE), nullptr);
    EXPECT_TRUE(m_link.GetBuffer()->IsEmpty());
}

} // namespace
