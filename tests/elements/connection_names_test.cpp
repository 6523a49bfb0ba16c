// The page's connection names and item set: keys upper-cased, a walk that depends only on the
// names held, bucket counts that follow the entries, and the item index by number.
#include "elements/pages/drawing_page.h"
#include "elements/wires/connection_item.h"
#include "elements/wires/connection_names.h"
#include "page_test_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Walk(const CConnectionNameMap& map) {
    std::vector<std::string> keys;
    CConnectionNameMap::Position position = map.Start();
    CString key;
    CConnectionEntry* pEntry = nullptr;
    while (map.Next(position, key, pEntry))
        keys.emplace_back(static_cast<LPCSTR>(key));
    return keys;
}

// A connection item of the page, held in its list.
CGraphicItem* NewItem(CDrawingPage& page, int32_t nNumber) {
    auto* pItem = new CGraphicItemA(&page, nNumber);
    page.GetConnectionItems().Add(pItem);
    return pItem;
}

} // namespace

TEST(ConnectionNameMap, KeysAreUpperCasedAndEntriesAreMadeOnce) {
    CConnectionNameMap map;
    EXPECT_EQ(CConnectionNameMap::KeyOf("clk_a"), CString("CLK_A"));
    CConnectionEntry* pEntry = map.Add("CLK", nullptr);
    EXPECT_EQ(map.Add("CLK", nullptr), pEntry);
    EXPECT_EQ(map.Lookup("CLK"), pEntry);
    EXPECT_EQ(map.Lookup("clk"), nullptr);
    EXPECT_EQ(map.GetCount(), 1);

    int nObject = 0;
    auto* pObject = reinterpret_cast<CModelObject*>(&nObject);
    int nOther = 0;
    auto* pOther = reinterpret_cast<CModelObject*>(&nOther);
    EXPECT_TRUE(pEntry->AddMember(pObject));
    EXPECT_FALSE(pEntry->AddMember(pObject));
    EXPECT_EQ(pEntry->members.GetSize(), 1);
    // Removing takes that member away and no other.
    EXPECT_FALSE(pEntry->RemoveMember(pOther));
    EXPECT_TRUE(pEntry->AddMember(pOther));
    EXPECT_TRUE(pEntry->RemoveMember(pOther));
    ASSERT_EQ(pEntry->members.GetSize(), 1);
    EXPECT_EQ(pEntry->members.GetAt(0), pObject);
    EXPECT_TRUE(map.Remove("CLK"));
    EXPECT_FALSE(map.Remove("CLK"));
    EXPECT_TRUE(map.IsEmpty());
}

TEST(ConnectionNameMap, WalkDependsOnlyOnTheNamesHeldAndBucketsFollowTheCount) {
    CConnectionNameMap forward, backward, churned;
    const int n = 3000;
    for (int i = 0; i < n; ++i) {
        CString key;
        key.Format("N%d", i);
        forward.Add(key, nullptr);
    }
    for (int i = n - 1; i >= 0; --i) {
        CString key;
        key.Format("N%d", i);
        backward.Add(key, nullptr);
        // Extra names that come and go leave no trace in the walk.
        CString extra;
        extra.Format("X%d", i);
        churned.Add(extra, nullptr);
        churned.Add(key, nullptr);
    }
    for (int i = 0; i < n; ++i) {
        CString extra;
        extra.Format("X%d", i);
        churned.Remove(extra);
    }
    EXPECT_GT(forward.GetHashTableSize(), 17u);
    EXPECT_LE(static_cast<UINT>(n), forward.GetHashTableSize() * 4);
    EXPECT_EQ(Walk(forward), Walk(backward));
    EXPECT_EQ(Walk(forward), Walk(churned));
    EXPECT_EQ(Walk(forward).size(), static_cast<size_t>(n));

    forward.RemoveAll();
    EXPECT_EQ(forward.GetHashTableSize(), 17u);
    EXPECT_TRUE(Walk(forward).empty());
}

// Past four entries a bucket on the largest count, the map keeps that count.
TEST(ConnectionNameMap, BeyondTheLargestStepTheBucketCountStaysTheLargest) {
    CConnectionNameMap map;
    const int n = 262147 * 4 + 1;
    for (int i = 0; i < n; ++i) {
        CString key;
        key.Format("N%d", i);
        map.Add(key, nullptr);
    }
    EXPECT_EQ(map.GetCount(), n);
    EXPECT_EQ(map.GetHashTableSize(), 262147u);
    EXPECT_NE(map.Lookup("N1048588"), nullptr);
}

TEST(ConnectionItemMap, PageFindsItemsByNumberThroughTheIndexAndTheLists) {
    wd_test::CTestOwner owner;
    CDrawingPage page(&owner, "Sheet 1");
    auto* pA = new CGraphicItemA(&page, 4);
    auto* pB = new CGraphicItemB(&page, 9);
    page.GetConnectionItems().Add(pA);
    page.GetBusItems().Add(pB);
    page.GetItemMap().Add(pA);
    page.GetItemMap().Add(pB);

    CStatus status;
    EXPECT_EQ(page.FindConnectionItemById(9, status), pB);
    EXPECT_EQ(status.GetCode(), 0u);
    // A number set after the item was entered is still found, through the lists.
    pA->SetNumber(5);
    EXPECT_EQ(page.FindConnectionItemById(5, status), pA);
    EXPECT_EQ(page.FindConnectionItemById(4, status), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_NOT_FOUND);
    EXPECT_TRUE(page.GetItemMap().Contains(pA));
    page.GetItemMap().Remove(pA);
    EXPECT_FALSE(page.GetItemMap().Contains(pA));
    EXPECT_EQ(page.GetItemMap().GetCount(), 1);
    // Two items under one number: the index does not choose, the lists' order does.
    auto* pBus = new CGraphicItemB(&page, 6);
    auto* pNet = new CGraphicItemA(&page, 6);
    page.GetBusItems().Add(pBus);
    page.GetConnectionItems().Add(pNet);
    page.GetItemMap().Add(pBus);
    page.GetItemMap().Add(pNet);
    EXPECT_EQ(page.FindConnectionItemById(6, status), pNet);
}

// An item's entries are the names it still holds: a name given to another item since, or
// removed, is passed over.
TEST(ConnectionNameMap, AnItemsEntriesAreTheNamesItStillHolds) {
    wd_test::CTestOwner owner;
    CDrawingPage page(&owner, "Sheet 1");
    CGraphicItem* pA = NewItem(page, 1);
    CGraphicItem* pB = NewItem(page, 2);
    CConnectionNameMap map;
    for (const char* pszKey : {"CLK", "DATA", "EN"})
        map.SetItem(pszKey, map.Add(pszKey, nullptr), pA);
    map.Add("ADDR", pA);
    map.SetItem("CLK", map.Lookup("CLK"), pB);
    map.Remove("EN");
    const auto keysOf = [&](const CGraphicItem* pItem) {
        std::vector<std::string> keys;
        for (const auto& [key, pEntry] : map.EntriesOf(pItem)) {
            EXPECT_EQ(pEntry, map.Lookup(key)) << static_cast<LPCSTR>(key);
            keys.emplace_back(static_cast<LPCSTR>(key));
        }
        std::sort(keys.begin(), keys.end());
        return keys;
    };
    EXPECT_EQ(keysOf(pA), (std::vector<std::string>{"ADDR", "DATA"}));
    EXPECT_EQ(keysOf(pB), std::vector<std::string>{"CLK"});
    // A name handed back and forth many times is still one entry of the item that holds it.
    for (int i = 0; i < 40; ++i) {
        map.SetItem("ADDR", map.Lookup("ADDR"), pB);
        map.SetItem("ADDR", map.Lookup("ADDR"), pA);
    }
    EXPECT_EQ(keysOf(pA), (std::vector<std::string>{"ADDR", "DATA"}));
    EXPECT_EQ(keysOf(pB), std::vector<std::string>{"CLK"});
}

// An item's entries come in the map's walk order, by bucket and then by key within a bucket: forty
// names share the buckets.
TEST(ConnectionNameMap, AnItemsEntriesComeInTheMapsWalkOrder) {
    wd_test::CTestOwner owner;
    CDrawingPage page(&owner, "Sheet 1");
    CGraphicItem* pItem = NewItem(page, 1);
    CConnectionNameMap map;
    for (int i = 39; i >= 0; --i)
        map.Add(CString(("N" + std::to_string(i)).c_str()), pItem);
    std::vector<std::string> entries;
    for (const auto& [key, pEntry] : map.EntriesOf(pItem))
        entries.emplace_back(static_cast<LPCSTR>(key));
    EXPECT_EQ(entries, Walk(map));
}

// The items answered for a pin are those live that still hold it.
TEST(ConnectionItemMap, TheItemsHoldingAPinAreTheLiveOnesThatStillHoldIt) {
    wd_test::CTestOwner owner;
    CDrawingPage page(&owner, "Sheet 1");
    wd_test::CTestElement pin(&page, 10, 1, "P1"), other(&page, 10, 2, "P2");
    CConnectionItemMap& items = page.GetItemMap();
    std::vector<CGraphicItem*> made;
    for (int32_t nNumber : {1, 2, 3, 4}) {
        made.push_back(NewItem(page, nNumber));
        items.Add(made.back());
    }
    // 1 holds the pin after another, 2 gave it up, 3 no longer lives, 4 never had it.
    for (CGraphicItem* pItem : {made[0], made[1], made[2]}) {
        if (pItem == made[0])
            pItem->AddPin(&other);
        pItem->AddPin(&pin);
        items.NotePinAdded(&pin, pItem);
    }
    made[3]->AddPin(&other);
    items.NotePinAdded(&other, made[3]);
    made[1]->RemovePin(&pin);
    items.Remove(made[2]);
    EXPECT_EQ(items.ItemsHoldingPin(&pin), std::vector<CGraphicItem*>{made[0]});
    EXPECT_EQ(items.ItemsHoldingPin(&other), std::vector<CGraphicItem*>{made[3]});
}

// An item is entered under its number once, however often it is added.
TEST(ConnectionItemMap, AnItemIsFoundByItsNumberOnce) {
    wd_test::CTestOwner owner;
    CDrawingPage page(&owner, "Sheet 1");
    CConnectionItemMap& items = page.GetItemMap();
    CGraphicItem* pItem = NewItem(page, 7);
    for (int nAdded = 1; nAdded <= 2; ++nAdded) {
        items.Add(pItem);
        const std::vector<CGraphicItem*>* pFound = items.FindByNumber(7);
        ASSERT_NE(pFound, nullptr) << nAdded;
        EXPECT_EQ(*pFound, std::vector<CGraphicItem*>{pItem}) << nAdded;
    }
    EXPECT_EQ(items.GetCount(), 1);
}
