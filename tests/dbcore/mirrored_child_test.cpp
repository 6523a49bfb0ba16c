/*
 * Checks items that stand for another object beneath a parent: which properties they list and
 * find, how they are named and which patterns they match. Scripted objects feed chosen rows and a
 * chosen end status into an item's enumerator, and ListAll drains it so the rows can be compared.
 * CMirroredChild answers from its user properties, then the built-in table, then the mirrored
 * object; CMirroredValue has no built-in step and lists each name once. The kind's property table
 * and the installed member walk are shared by the whole program, so the tests put them back.
 */
#include "dbcore/objects/db_iterator.h"
#include "dbcore/objects/mirrored_child.h"
#include "dbcore/properties/property_desc.h"
#include "foundation/path_name.h"
#include "test_objects.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// One listed property. The defaulted comparison includes bUser, so a row with the right text but
// the wrong origin still fails a test.
struct Row {
    std::string name;
    std::string value;
    BOOL bUser = FALSE;
    bool operator==(const Row&) const = default;
};
using Rows = std::vector<Row>;

// A mirrored object whose listing is given row by row, possibly with repeated names, and that
// ends with a chosen status.
class CScriptedEnumerator : public CPropertyEnumerator {
public:
    CScriptedEnumerator(CModelObject* pObject, Rows rows, DWORD endCode)
        : CPropertyEnumerator(pObject), m_rows(std::move(rows)), m_endCode(endCode) {
        // Counts the enumerators alive at the moment, which lets a test see whether an item's
        // enumerator destroyed the one nested in it.
        ++s_nLive;
    }
    ~CScriptedEnumerator() override { --s_nLive; }
    CStatus Next(CString& rName, CString& rValue, int& rType, BOOL& rSettable, BOOL& rUser) override {
        if (m_nNext >= m_rows.size()) {
            // The name is deliberately not empty at the end. An item that handed the nested
            // outputs through would show "end", while ListAll expects empty texts there.
            rName = "end";
            return CStatus(m_endCode);
        }
        const Row& row = m_rows[m_nNext++];
        rName = row.name.c_str();
        rValue = row.value.c_str();
        rType = WD_TYPE_TEXT;
        rSettable = TRUE;
        rUser = row.bUser;
        return CStatus();
    }
    static inline int s_nLive = 0;

private:
    Rows m_rows;
    DWORD m_endCode;
    size_t m_nNext = 0;
};

class CScriptedObject : public CTestObject {
public:
    // The default end code is the one ListAll expects of a finished listing; other codes test how
    // an item treats an unusual end.
    CScriptedObject(const CString& name, Rows rows, DWORD endCode = 0x80050c93)
        : CTestObject(80, TRUE, nullptr, name), m_rows(std::move(rows)), m_endCode(endCode) {}
    CPropertyEnumerator* CreatePropertyEnumerator(CStatus& status) override {
        status.Clear();
        // The rows are copied into the enumerator, so listings of the same object run
        // independently and each starts at its first row.
        return new CScriptedEnumerator(this, m_rows, m_endCode);
    }
    Rows m_rows;
    DWORD m_endCode;
};

CString OwnName(CModelObject*, CStatus& status) {
    status.Clear();
    return "built-in own";
}
CString NameValue(CModelObject*, CStatus& status) {
    status.Clear();
    return "built-in name";
}
CString Hidden(CModelObject*, CStatus& status) {
    status.Clear();
    return "hidden";
}
void SetNothing(CStatus& result, CModelObject*, const CString&) {
    result.Clear();
}

// Kind 82's rows for these tests: 3401 "Own name" (settable), 3402 "Name", and an unlisted row.
const CPropertyDesc s_childTable[] = {
    WdTextProperty(3401, 1, OwnName, SetNothing),
    WdTextProperty(3402, 1, NameValue),
    WdTextProperty(3403, 0, Hidden),
    WdEndOfProperties(),
};

// Drains an item's listing and returns its rows in order. The caller's enumerator must end with
// 0x80050c93 whatever status the mirrored listing ended with, because that code is checked here
// for every item.
Rows ListAll(CModelObject* pItem) {
    CStatus status;
    std::unique_ptr<CPropertyEnumerator> pEnum(pItem->CreatePropertyEnumerator(status));
    EXPECT_EQ(status.GetCode(), 0u);
    Rows rows;
    CString name;
    CString value;
    int nType = -1;
    BOOL bSettable = FALSE;
    BOOL bUser = FALSE;
    while ((status = pEnum->Next(name, value, nType, bSettable, bUser)) == 0)
        rows.push_back({name.GetString(), value.GetString(), bUser});
    // Once ended, every further call ends the same way.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(status.GetCode(), 0x80050c93u);
        EXPECT_EQ(name, "");
        EXPECT_EQ(value, "");
        EXPECT_FALSE(bSettable);
        EXPECT_FALSE(bUser);
        // Asks again past the end, this time without the last argument, so bUser keeps the FALSE
        // it had from the call that ended the listing.
        status = pEnum->Next(name, value, nType, bSettable);
    }
    return rows;
}

// Swaps in s_childTable for the length of a test. The unnamed parent adds nothing to a path, which
// keeps the names of plain items short.
class MirroredChildTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Saved before it is replaced, as TearDown has to restore the table other tests in this
        // program may rely on.
        m_pSavedTable = CKindTable::Get(WD_KIND_MIRRORED_CHILD).pProperties;
        CKindTable::SetProperties(WD_KIND_MIRRORED_CHILD, s_childTable);
    }
    void TearDown() override { CKindTable::SetProperties(WD_KIND_MIRRORED_CHILD, m_pSavedTable); }

    const CPropertyDesc* m_pSavedTable = nullptr;
    CStatus m_status;
    CTestObject m_parent{66, TRUE, nullptr, ""};
};

TEST_F(MirroredChildTest, ChildListsOwnUserThenOwnBuiltinThenMirroredWithoutRepeats) {
    CScriptedObject master("R5", {{"X", "master x", TRUE},
                                  {"Name", "master name"},
                                  {"Value", "10k", TRUE},
                                  {"Own name", "master own"},
                                  {"Value", "again"}});
    CMirroredChild item(&m_parent, &master, 0);
    // User properties are listed newest first, so "X", added second, comes out ahead of "Name".
    // The user "Name" also hides the built-in row of that name.
    item.AddUserProperty("Name", "user name", m_status);
    item.AddUserProperty("X", "user x", m_status);

    // The item's own names hide the master's; names of the master's listing are passed as they
    // come, a repeat included.
    const Rows expected = {{"X", "user x", TRUE},
                           {"Name", "user name", TRUE},
                           {"Own name", "built-in own"},
                           {"Value", "10k", TRUE},
                           {"Value", "again"}};
    EXPECT_EQ(ListAll(&item), expected);

    EXPECT_EQ(item.GetPropertyText("X", m_status), "user x");
    EXPECT_EQ(item.GetPropertyText("Own name", m_status), "built-in own");
    CString hiddenName;
    // The row's name comes from the string resources, so the test reads it there instead of
    // spelling it out. The row has flag 0 and is missing from the listing above.
    hiddenName.LoadString(3403);
    EXPECT_EQ(item.GetPropertyText(hiddenName, m_status), "hidden"); // unlisted, found by name
}

TEST_F(MirroredChildTest, ChildEndsItsMirroredPhaseOnAnyNonZeroStatus) {
    // Status 1 is no failure code, yet the child must stop on it and report its own regular end.
    // CMirroredValue treats positive codes differently.
    CScriptedObject master("R5", {{"A", "1"}}, 0x00000001);
    CMirroredChild item(&m_parent, &master, 0);
    const Rows expected = {{"Own name", "built-in own"}, {"Name", "built-in name"}, {"A", "1"}};
    EXPECT_EQ(ListAll(&item), expected);
}

TEST_F(MirroredChildTest, ChildReadsMirroredPropertiesOfARealObject) {
    CTestObject master(80, TRUE, nullptr, "C1");
    master.AddUserProperty("Tolerance", "5%", m_status);
    // The built-in row of the same name comes before the mirrored object, so this text must appear
    // neither in the lookup nor in the listing.
    master.AddUserProperty("Own name", "master own", m_status);
    CMirroredChild item(&m_parent, &master, 7);
    EXPECT_EQ(item.GetNumber(), 7);
    EXPECT_EQ(item.GetPropertyText("Own name", m_status), "built-in own");
    EXPECT_EQ(item.GetPropertyText("Tolerance", m_status), "5%");
    EXPECT_EQ(m_status.GetCode(), 0u);
    // The mirrored row keeps its user flag: "Tolerance" is a user property of the master and is
    // reported as one by the item.
    const Rows expected = {
        {"Own name", "built-in own"}, {"Name", "built-in name"}, {"Tolerance", "5%", TRUE}};
    EXPECT_EQ(ListAll(&item), expected);
}

TEST_F(MirroredChildTest, ValueListsOwnUserThenMirroredEachNameOnce) {
    // Both names occur twice with different values, to show which one survives. The first wins:
    // "VCC" over "GND" and "2" over "3".
    const Rows mirrored = {{"Net", "VCC"}, {"Net", "GND"}, {"Width", "2", TRUE}, {"Width", "3"}};
    CScriptedObject entry("VCC", mirrored);
    CMirroredValue bare(&m_parent, &entry, 0);
    EXPECT_EQ(ListAll(&bare), (Rows{{"Net", "VCC"}, {"Width", "2", TRUE}}));

    CMirroredValue item(&m_parent, &entry, 0);
    item.AddUserProperty("Width", "9", m_status);
    // The item's own "Width" counts as the first occurrence, so both mirrored ones are dropped and
    // "9" is the single value left.
    EXPECT_EQ(ListAll(&item), (Rows{{"Width", "9", TRUE}, {"Net", "VCC"}}));

    // A positive status from the mirrored listing does not end it.
    CScriptedObject warned("W", {{"A", "1"}}, 0x00000002);
    CMirroredValue onWarned(&m_parent, &warned, 0);
    // Read by hand and not through ListAll: the script answers 2 on every call past its one row,
    // so two calls are enough to show the effect.
    std::unique_ptr<CPropertyEnumerator> pEnum(onWarned.CreatePropertyEnumerator(m_status));
    CString name;
    CString value;
    int nType = 0;
    BOOL bSettable = FALSE;
    EXPECT_EQ(pEnum->Next(name, value, nType, bSettable).GetCode(), 0u);
    EXPECT_EQ(name, "A");
    EXPECT_EQ(pEnum->Next(name, value, nType, bSettable).GetCode(), 0u);
    // The nested status 2 was taken as one more row and reported as success, so the name the
    // script leaves behind at its end shows up here.
    EXPECT_EQ(name, "end");
}

namespace {

// A member of a name/value entry that stands for a connection carrying one name.
class CNamedConnection : public CTestObject {
public:
    explicit CNamedConnection(const char* lpszNet) : CTestObject(52, FALSE, nullptr, ""), m_net(lpszNet) {}
    BOOL AnyConnectionNameMatches(LPCSTR lpszPattern, BOOL bCaseSensitive) override {
        return MatchWildcard(lpszPattern, m_net, bCaseSensitive);
    }
    CString m_net;
};

class CEntryWithMembers : public CScriptedObject {
public:
    CEntryWithMembers(Rows rows, std::vector<CModelObject*> members)
        : CScriptedObject("entry", std::move(rows)), m_members(std::move(members)) {}
    // Plain pointers: the entry does not delete its members, so whoever builds it must keep them
    // alive while it is walked.
    std::vector<CModelObject*> m_members;
};

// Walks the entry's member list by index and ends with a null object and the end code 0x80050c93.
class CMemberWalk : public CDbIterator {
public:
    explicit CMemberWalk(CEntryWithMembers* pEntry) : CDbIterator(58, pEntry), m_pEntry(pEntry) {}
    CModelObject* Next(CStatus& status) override {
        if (m_nNext >= m_pEntry->m_members.size()) {
            status = 0x80050c93;
            return nullptr;
        }
        status.Clear();
        return m_pEntry->m_members[m_nNext++];
    }

private:
    CEntryWithMembers* m_pEntry;
    size_t m_nNext = 0;
};

// Has the shape InstallMemberWalk takes. An object that is no CEntryWithMembers yields a null walk
// with a cleared status, so having no members is not reported as an error.
CDbIterator* WalkMembers(CModelObject* pEntry, CStatus& status) {
    status.Clear();
    auto* p = dynamic_cast<CEntryWithMembers*>(pEntry);
    return p != nullptr ? new CMemberWalk(p) : nullptr;
}

} // namespace

// A value matches by its properties (its own and the mirrored entry's), else by the names the
// connections among the entry's members carry.
TEST_F(MirroredChildTest, ValueMatchesItsPropertiesThenItsMembersConnectionNames) {
    // Declared ahead of the entry that points to them, so they are destroyed after it.
    CNamedConnection clk("CLK"), reset("RESET");
    CTestObject plain(80, TRUE, nullptr, "P");
    // The plain member comes first and carries no connection name, so a match on "CLK" or "RESET"
    // requires the search to go on past it.
    CEntryWithMembers entry({{"Width", "2"}}, {&plain, &clk, &reset});
    CMirroredValue item(&m_parent, &entry, 0);
    item.AddUserProperty("Class", "power", m_status);
    // The walk is installed for the class and not for one item, which is why it is removed again
    // further down.
    CMirroredValue::InstallMemberWalk(&WalkMembers);
    struct Case {
        const char* pattern;
        BOOL bCaseSensitive;
        BOOL bMatches;
    } cases[] = {
        {"pow*", TRUE, TRUE},  {"2", TRUE, TRUE},   {"RES*", TRUE, TRUE},   {"res*", TRUE, FALSE},
        {"res*", FALSE, TRUE}, {"C?K", TRUE, TRUE}, {"DATA", FALSE, FALSE},
    };
    // "pow*" is found in the item's own "power" and "2" in the mirrored "Width". "RES*" and "C?K"
    // match no property and need the member walk, where "res*" fits "RESET" only if case is
    // ignored.
    for (const Case& c : cases)
        EXPECT_EQ(item.AnyPropertyValueMatches(c.pattern, c.bCaseSensitive), c.bMatches)
            << c.pattern << " " << c.bCaseSensitive;

    CMirroredValue unread(&m_parent);
    EXPECT_FALSE(unread.AnyPropertyValueMatches("*", TRUE)) << "no properties and no entry to walk";
    CMirroredValue::InstallMemberWalk(nullptr);
    EXPECT_FALSE(item.AnyPropertyValueMatches("RES*", TRUE)) << "no walk: the properties alone";
    EXPECT_TRUE(item.AnyPropertyValueMatches("2", TRUE));
}

TEST_F(MirroredChildTest, ValueHasNoBuiltinStep) {
    CTestObject entry(80, TRUE, nullptr, "N1");
    entry.AddUserProperty("Class", "power", m_status);
    CMirroredValue item(&m_parent, &entry, 0);
    EXPECT_EQ(item.GetPropertyText("Class", m_status), "power");
    // The built-in table is never consulted for this item, so the name is simply not found: empty
    // text with 0x80050c92.
    EXPECT_EQ(item.GetPropertyText("Own name", m_status), "");
    EXPECT_EQ(m_status.GetCode(), 0x80050c92u);
    item.AddUserProperty("Class", "signal", m_status);
    // The item's own property now hides the entry's "power", which the same lookup returned
    // before.
    EXPECT_EQ(item.GetPropertyText("Class", m_status), "signal");
}

TEST_F(MirroredChildTest, NamesJoinTheParentsPath) {
    CTestObject master(80, TRUE, nullptr, "R5");
    CMirroredChild unnamed(&m_parent, &master, 0);
    // A parent with an empty name contributes no separator either: the result is "R5", not ".R5".
    EXPECT_EQ(unnamed.GetName(m_status, '.'), "R5");
    EXPECT_EQ(m_status.GetCode(), 0u);

    // The dot belongs to this name and is not a join, so it must survive whichever separator the
    // caller asks for.
    CTestObject named(66, TRUE, nullptr, "top.U1");
    CMirroredChild child(&named, &master, 0);
    CMirroredValue value(&named, &master, 0);
    EXPECT_EQ(child.GetName(m_status, '.'), "top.U1.R5");
    EXPECT_EQ(value.GetName(m_status, '/'), "top.U1/R5");

    // A child item as parent is asked with the same separator.
    CTestObject inner(80, TRUE, nullptr, "C2");
    CMirroredChild nested(&child, &inner, 0);
    EXPECT_EQ(nested.GetName(m_status, '/'), "top.U1/R5/C2");
}

// Items can exist before their mirrored object is known. Until SetMirrored is called, names,
// lookups and listings have to cope with a null mirrored object.
TEST_F(MirroredChildTest, ReaderMadeItemsWithoutMirroredObjectAnswerFromTheirOwn) {
    CMirroredChild child(&m_parent);
    CMirroredValue value(&m_parent);
    EXPECT_EQ(child.Kind(), 82);
    EXPECT_EQ(value.Kind(), 67);
    EXPECT_EQ(child.GetNumber(), 0);
    EXPECT_EQ(child.GetMirrored(), nullptr);
    EXPECT_EQ(child.GetName(m_status, '.'), "");
    value.AddUserProperty("P", "1", m_status);

    EXPECT_EQ(child.GetPropertyText("Q", m_status), "");
    EXPECT_EQ(m_status.GetCode(), 0x80050c92u);
    EXPECT_EQ(ListAll(&child), (Rows{{"Own name", "built-in own"}, {"Name", "built-in name"}}));
    EXPECT_EQ(ListAll(&value), (Rows{{"P", "1", TRUE}}));

    CTestObject master(80, TRUE, nullptr, "R9");
    child.SetNumber(m_status, 12);
    EXPECT_EQ(m_status.GetCode(), 0u);
    child.SetMirrored(m_status, &master);
    value.SetMirrored(m_status, &master);
    EXPECT_EQ(child.GetNumber(), 12);
    EXPECT_EQ(child.GetName(m_status, '.'), "R9");
    EXPECT_EQ(value.GetName(m_status, '.'), "R9");
}

TEST_F(MirroredChildTest, DestroyingAnEnumeratorMidwayDestroysTheNestedOne) {
    CScriptedObject master("R5", {{"A", "1"}, {"B", "2"}});
    for (bool bChild : {true, false}) {
        CMirroredChild child(&m_parent, &master, 0);
        CMirroredValue value(&m_parent, &master, 0);
        // The two branches have unrelated pointer types, so one is cast to the common base to give
        // the conditional a type.
        CModelObject* pItem = bChild ? static_cast<CModelObject*>(&child) : &value;
        std::unique_ptr<CPropertyEnumerator> pEnum(pItem->CreatePropertyEnumerator(m_status));
        CString name;
        CString value1;
        int nType = 0;
        BOOL bSettable = FALSE;
        // A child lists its built-in rows first. Reading on to "A" makes sure the nested
        // enumerator is open, and stopping there leaves "B" unread.
        do
            ASSERT_EQ(pEnum->Next(name, value1, nType, bSettable).GetCode(), 0u);
        while (name != "A");
        EXPECT_EQ(CScriptedEnumerator::s_nLive, 1);
        pEnum.reset();
        // Destroying the outer enumerator must take the nested one along even though the listing
        // never reached its end.
        EXPECT_EQ(CScriptedEnumerator::s_nLive, 0);
    }
}

} // namespace
