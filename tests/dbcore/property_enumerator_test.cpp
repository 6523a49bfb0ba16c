#include "dbcore/properties/property_enumerator.h"
#include "dbcore/properties/property_item.h"
#include "list_fixture.h"

#include <memory>
#include <string>
#include <vector>

namespace {

struct Listed {
    std::string name;
    std::string value;
    BOOL bSettable;
    BOOL bUser;
};

std::vector<Listed> ListAll(CPropertyEnumerator* pEnum) {
    std::vector<Listed> rows;
    CString name;
    CString value;
    int nType = 0;
    BOOL bSettable = FALSE;
    BOOL bUser = FALSE;
    CStatus status;
    while ((status = pEnum->Next(name, value, nType, bSettable, bUser)) >= 0)
        rows.push_back({name.GetString(), value.GetString(), bSettable, bUser});
    EXPECT_EQ(status.GetCode(), 0x80050c93u);
    EXPECT_EQ(name, "");
    EXPECT_FALSE(bSettable);
    EXPECT_EQ(pEnum->Next(name, value, nType, bSettable, bUser).GetCode(), 0x80050c93u);
    return rows;
}

class PropertyEnumTest : public ListFixture {};

TEST_F(PropertyEnumTest, UserPropertiesNewestFirstThenListedBuiltins) {
    CNamedList* pList = List("L");
    pList->SetTexts("two", "three", "");
    pList->AddUserProperty("first", "1", m_status);
    pList->AddUserProperty("second", "2", m_status);
    std::unique_ptr<CPropertyEnumerator> pEnum(pList->CreatePropertyEnumerator(m_status));
    const std::vector<Listed> rows = ListAll(pEnum.get());
    ASSERT_EQ(rows.size(), 6u);
    EXPECT_EQ(rows[0].name, "second");
    EXPECT_TRUE(rows[0].bUser);
    EXPECT_TRUE(rows[0].bSettable);
    EXPECT_EQ(rows[1].name, "first");
    EXPECT_EQ(rows[2].name, "Name");
    EXPECT_FALSE(rows[2].bSettable);
    EXPECT_FALSE(rows[2].bUser);
    EXPECT_EQ(rows[3].name, "Entries");
    EXPECT_EQ(rows[3].value, "0");
    EXPECT_EQ(rows[5].value, "three");
}

TEST_F(PropertyEnumTest, UnlistedRowsAreFoundButNotListed) {
    CTestObject owner(40, TRUE, &Doc());
    CPropertyItem item("P", &owner, 4, 5, LOGFONT{}, 0, 0); // takes no user properties
    std::unique_ptr<CPropertyEnumerator> pEnum(item.CreatePropertyEnumerator(m_status));
    std::vector<std::string> names;
    for (const Listed& row : ListAll(pEnum.get()))
        names.push_back(row.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Name", "Value", "Font", "Colour"}));
    EXPECT_EQ(item.GetPropertyText("Position X", m_status), "4");
}

TEST_F(PropertyEnumTest, MembersMergeTheirProperties) {
    CNamedList* pItem = List("Item");
    CTestObject a(83); // a kind without a property table
    CTestObject b(83);
    b.AddUserProperty("colour", "b", m_status);
    a.AddUserProperty("colour", "a", m_status);
    b.AddUserProperty("Name", "member name", m_status); // a built-in name of the item
    CShortPtrArray members;
    members.Add(&b);
    members.Add(&a);
    CPropertyEnum merged(pItem, members);
    std::vector<Listed> rows = ListAll(&merged);
    int nColour = 0;
    int nName = 0;
    for (const Listed& row : rows) {
        if (row.name == "colour") {
            ++nColour;
            EXPECT_EQ(row.value, "a");
        }
        if (row.name == "Name") {
            ++nName;
            EXPECT_EQ(row.value, "member name");
        }
    }
    EXPECT_EQ(nColour, 1);
    EXPECT_EQ(nName, 1);
    EXPECT_EQ(rows.front().name, "Entries"); // built-ins first, the merged list after

    EXPECT_EQ(GetMergedPropertyText(pItem, members, "colour", m_status), "a");
    EXPECT_EQ(m_status, 0);
    EXPECT_EQ(GetMergedPropertyText(pItem, members, "Entries", m_status), "0");
    GetMergedPropertyText(pItem, members, "nothing", m_status);
    EXPECT_EQ(m_status.GetCode(), 0x80050c92u);
    SetMergedPropertyText(m_status, pItem, members, "colour", "c");
    EXPECT_EQ(b.GetUserPropertyText("colour", m_status), "c");
    SetMergedPropertyText(m_status, pItem, CShortPtrArray(), "colour", "c");
    EXPECT_EQ(m_status.GetCode(), 0x80050c92u);
}

} // namespace
