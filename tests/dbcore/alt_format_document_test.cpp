// The kind-4 document on its own: its main item, setting, change flags, and how it hands its
// hierarchy operations to the hierarchy the storage makes (a recording one here).
#include "dbcore/document/alt_format_document.h"
#include "dbcore/document/document_hierarchy.h"
#include "dbcore/document/document_storage.h"
#include "dbcore/model_engine.h"
#include "test_objects.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

namespace {

// A node of the recorded tree.
class CTestNode : public CChildItem {
public:
    // The base gets the number and kind too; the copy in m_nKind is what GetKind answers with, so
    // one class can stand for kinds 66, 67 and 68.
    CTestNode(CModelObject* pParent, int32_t nNumber, int nKind)
        : CChildItem(pParent, nNumber, nKind), m_nKind(nKind) {}
    int GetKind(CStatus& status) const override {
        status.Clear();
        return m_nKind;
    }
    int m_nKind;
};

// Records what the document asks; its build puts three nodes (66, 67, 68) in the item map, or
// fails with the status it is given.
class CTestHierarchy : public CDocumentHierarchy {
public:
    // Keeps a bare reference, so the document has to outlive its hierarchy.
    explicit CTestHierarchy(CAltFormatDocument& document) : m_document(document) {}
    void LoadStoredHierarchy(CStatus& status) override {
        ++m_nLoads;
        status.Clear();
    }
    void SaveStoredHierarchy(CStatus& status, IStorage*) override {
        ++m_nSaves;
        status.Clear();
    }
    // A reload is simply a build: it counts in m_nBuilds, not in m_nLoads, and fails with
    // s_nFailure in the same way.
    void ReloadStoredHierarchy(CStatus& status) override { BuildHierarchy(status); }
    void BuildHierarchy(CStatus& status) override {
        // Counted before the failure check, so a refused build counts as an attempt; the test of
        // repeated look-ups relies on this.
        ++m_nBuilds;
        if (s_nFailure != 0) {
            // Leaving here keeps m_bItemMap as it was and does not mark the document as built.
            // After a failed first build there is therefore still no item map.
            status = s_nFailure;
            return;
        }
        // No method here sets this back to FALSE, not even Unload. It says that a map was once
        // made, not that it has entries.
        m_bItemMap = TRUE;
        // Both containers are emptied together, because m_items holds bare pointers to the nodes
        // that m_nodes owns.
        m_nodes.clear();
        m_items.clear();
        for (int nKind : {66, 67, 68}) {
            // The number comes from the document's own counter. On a fresh document kinds 66, 67
            // and 68 get 1, 2 and 3, the pairs that the look-up table in the test below expects.
            m_nodes.push_back(std::make_unique<CTestNode>(&m_document, m_document.TakeItemNumber(), nKind));
            RegisterItem(m_nodes.back().get());
        }
        // The build itself reports success to the document; this is the flag that IsHierarchyBuilt
        // is checked for.
        m_document.SetHierarchyBuilt(TRUE);
        status.Clear();
    }
    void Unload(CStatus& status) override {
        ++m_nUnloads;
        // The map goes before the nodes it points to. m_bItemMap stays set, so HasItemMap still
        // answers TRUE for the emptied map.
        m_items.clear();
        m_nodes.clear();
        status.Clear();
    }
    // The top is the first node made, the one of kind 66. It is null before a build and after an
    // unload, which lets the tests see whether the nodes are gone.
    CChildItem* GetTopInstance() const override { return m_nodes.empty() ? nullptr : m_nodes.front().get(); }
    BOOL HasItemMap() const override { return m_bItemMap; }
    BOOL RegisterItem(CChildItem* pNode) override {
        // A number registered twice keeps the later node, and the answer is TRUE either way.
        m_items[pNode->GetNumber()] = pNode;
        return TRUE;
    }
    // Only a miss writes the status. A hit leaves it alone, which the tests check through FindItem
    // with a status preset to 0x12345.
    CChildItem* LookupItem(int32_t nNumber, CStatus& status) const override {
        auto it = m_items.find(nNumber);
        if (it == m_items.end()) {
            status = WD_E_NOT_FOUND;
            return nullptr;
        }
        return it->second;
    }
    size_t GetItemCount() const override { return m_items.size(); }
    // This and the four finders after it differ only in name: each hands the path to Path and
    // ignores the separator and any flag.
    CChildItem* FindInstanceByMasterPath(LPCSTR lpszPath, char, CStatus& status) override {
        return Path(lpszPath, status);
    }
    CChildItem* FindInstanceByPath(LPCSTR lpszPath, char, BOOL, CStatus& status) override {
        return Path(lpszPath, status);
    }
    CChildItem* FindNetMirrorByPath(LPCSTR lpszPath, char, CStatus& status) override {
        return Path(lpszPath, status);
    }
    CChildItem* FindPinMirrorByMasterPath(LPCSTR lpszPath, char, CStatus& status) override {
        return Path(lpszPath, status);
    }
    CChildItem* FindPinMirrorByPath(LPCSTR lpszPath, char, BOOL, CStatus& status) override {
        return Path(lpszPath, status);
    }
    void BuildNets(CStatus& status) override {
        ++m_nNetBuilds;
        // Once set, HasNets answers TRUE until FreeNets, so a second iterator has no reason to
        // build again.
        m_bNets = TRUE;
        status.Clear();
    }
    void FreeNets(CStatus& status) override {
        m_bNets = FALSE;
        status.Clear();
    }
    BOOL HasNets() const override { return m_bNets; }
    void MergeNets(CStatus& status, CModelObject* pSurvivor, CModelObject* pAbsorbed) override {
        // The order matters: the survivor is first and the absorbed net second, so swapped
        // arguments would show in the test.
        m_merged = {pSurvivor, pAbsorbed};
        status.Clear();
    }
    // The nodes stand in for nets: the second one is the only "global" one.
    CModelObject* NextNet(size_t& rPosition, BOOL bGlobalOnly) const override {
        // rPosition belongs to the caller and is the index of the next node to look at, so a walk
        // starts at 0 and carries on where the last call stopped.
        while (rPosition < m_nodes.size()) {
            CModelObject* p = m_nodes[rPosition++].get();
            // The position has already moved past the node, so 2 means index 1. With three nodes,
            // a global walk skips index 0, returns index 1, then skips index 2 and ends with null.
            if (!bGlobalOnly || rPosition == 2)
                return p;
        }
        return nullptr;
    }
    CModelObject* FindNet(int32_t, CStatus& status) const override {
        status = WD_E_NOT_FOUND;
        return nullptr;
    }
    CChildItem* FindGlobalName(LPCSTR) const override { return nullptr; }

    // Records the path and answers with the top instance whatever the path says, so a test can
    // check both that the call arrived and that its result came back. The path must not be null,
    // since a std::string is assigned from it.
    CChildItem* Path(LPCSTR lpszPath, CStatus& status) {
        m_lastPath = lpszPath;
        status.Clear();
        return GetTopInstance();
    }

    // Static, so that a test can choose the failure before the document has asked the storage for
    // a hierarchy. The value outlives the test that sets it, hence the reset in TearDown.
    static inline DWORD s_nFailure = 0;
    CAltFormatDocument& m_document;
    std::vector<std::unique_ptr<CTestNode>> m_nodes;
    std::map<int32_t, CChildItem*> m_items;
    std::pair<CModelObject*, CModelObject*> m_merged{};
    std::string m_lastPath;
    BOOL m_bItemMap = FALSE;
    BOOL m_bNets = FALSE;
    int m_nLoads = 0, m_nSaves = 0, m_nBuilds = 0, m_nUnloads = 0, m_nNetBuilds = 0;
};

// A storage that has nothing to open or load and whose saves succeed without doing anything. Its
// use is CreateHierarchy, which supplies the recording hierarchy.
class CHierarchyStorage : public CDocumentStorage {
public:
    CStatus Open(CModelDocument&) override { return CStatus(WD_E_NOT_FOUND); }
    CStatus Save(CModelDocument&) override { return CStatus(); }
    CStatus SaveAs(CModelDocument&, LPCSTR) override { return CStatus(); }
    CModelObject* LoadElement(CModelDocument&, int, LPCSTR, CStatus& status) override {
        status = WD_E_NOT_FOUND;
        return nullptr;
    }
    std::unique_ptr<CDocumentHierarchy> CreateHierarchy(CAltFormatDocument& document) override {
        auto p = std::make_unique<CTestHierarchy>(document);
        // Ownership goes to the caller with the return; this bare pointer is good only as long as
        // the caller keeps the hierarchy.
        m_pLast = p.get();
        return p;
    }
    CTestHierarchy* m_pLast = nullptr;
};

class AltDocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        RegisterTestElementKinds();
        // Set before the document is made, so that its hierarchy requests find this storage.
        m_engine.SetStorage(&m_storage);
        m_pDocument =
            std::make_unique<CAltFormatDocument>(&m_engine, "tmp:design", "TOP", WD_KIND_ITEM_CONTAINER);
    }
    void TearDown() override { CTestHierarchy::s_nFailure = 0; }
    CTestHierarchy& Hierarchy() {
        // Called for its effect: the storage must have made a hierarchy before m_pLast is
        // dereferenced on the next line.
        m_pDocument->GetHierarchy();
        return *m_storage.m_pLast;
    }

    // Members are destroyed in reverse order, so the document goes first, then the engine, and
    // last the storage that the engine was given.
    CHierarchyStorage m_storage;
    CModelEngine m_engine;
    std::unique_ptr<CAltFormatDocument> m_pDocument;
    CStatus m_status;
};

TEST_F(AltDocumentTest, TheMainItemIsMadeSetAndGuarded) {
    CAltFormatDocument& d = *m_pDocument;
    CModelObject* pTop = d.GetMainItem();
    ASSERT_NE(pTop, nullptr);
    EXPECT_EQ(pTop->Kind(), WD_KIND_ITEM_CONTAINER);
    EXPECT_EQ(d.GetTopDefinition(m_status), pTop);
    EXPECT_STREQ(d.GetMainItemName(m_status), "TOP");
    EXPECT_EQ(m_status, 0);
    EXPECT_TRUE(d.GetItemContainers()->Lookup("TOP")->touched);
    EXPECT_TRUE(d.IsModified());

    // A kind-8 main item, then one of another kind: none.
    CModelObject* pItem = d.CreateMainItem("PART", WD_KIND_ITEM8, m_status);
    ASSERT_NE(pItem, nullptr);
    EXPECT_EQ(d.GetMainItem(), pItem);
    EXPECT_EQ(d.CreateMainItem("X", 24, m_status), nullptr);
    EXPECT_EQ(m_status.GetCode(), WD_E_INVALID_ARG);
    EXPECT_EQ(d.GetMainItem(), pItem) << "a refused kind changes nothing";
    EXPECT_EQ(d.CreateMainItem("TOP", WD_KIND_ITEM_CONTAINER, m_status), nullptr) << "the name is taken";
    EXPECT_TRUE(m_status.IsFailure());

    // Set: only a container of this document.
    CAltFormatDocument other(&m_engine, "tmp:other", "ELSEWHERE", WD_KIND_ITEM_CONTAINER);
    d.SetMainItem(m_status, other.GetMainItem());
    EXPECT_EQ(m_status.GetCode(), WD_E_NOT_FOUND);
    EXPECT_EQ(d.GetMainItem(), pItem);
    // An entry not yet stored is touched and revived.
    CNameRegistryEntry* pEntry = d.GetItemContainers()->Lookup("TOP");
    // The entry and the modified flag are put in the opposite state first, so the checks that
    // follow can pass only if SetMainItem changes them.
    pEntry->touched = FALSE;
    pEntry->deleted = TRUE;
    d.SetModifiedFlag(FALSE);
    d.SetMainItem(m_status, pTop);
    EXPECT_EQ(m_status, 0);
    EXPECT_EQ(d.GetMainItem(), pTop);
    EXPECT_TRUE(d.IsModified());
    EXPECT_TRUE(pEntry->touched);
    EXPECT_FALSE(pEntry->deleted);

    // The main item cannot be removed; deleting it leaves the document without one.
    d.RemoveItemContainer(m_status, pTop);
    EXPECT_EQ(m_status.GetCode(), WD_E_MAIN_ITEM_KEPT);
    EXPECT_EQ(d.GetMainItem(), pTop);
    CString otherName("OTHER");
    CModelObject* pOther = d.CreateItemContainer(m_status, otherName);
    ASSERT_NE(pOther, nullptr);
    // The mark makes the entry a touched one, so the removal below is refused for that reason and
    // not with the main item's own code.
    d.MarkContainerChanged(m_status, pOther);
    d.RemoveItemContainer(m_status, pOther);
    EXPECT_EQ(m_status.GetCode(), WD_E_UNSAVED_CHANGES) << "the base refuses a touched entry";
    d.DeleteItemContainer(m_status, pOther);
    EXPECT_EQ(d.GetMainItem(), pTop) << "another container's deletion keeps the main item";
    // Built here so that the deletion of the main item has a hierarchy to take down; otherwise the
    // check that none is built would prove nothing.
    d.BuildHierarchy(m_status);
    EXPECT_TRUE(d.IsHierarchyBuilt());
    d.DeleteItemContainer(m_status, pTop);
    EXPECT_EQ(m_status, 0);
    EXPECT_EQ(d.GetMainItem(), nullptr);
    EXPECT_FALSE(d.IsHierarchyBuilt()) << "the hierarchy went with its main item";
    EXPECT_EQ(d.GetTopInstance(), nullptr);
}

TEST_F(AltDocumentTest, SettingsSwitchesAndChangeFlags) {
    CAltFormatDocument& d = *m_pDocument;
    EXPECT_EQ(d.GetKind(m_status), 4);
    EXPECT_FALSE(d.GetOptionB()) << "the general switch";
    EXPECT_TRUE(d.GetOptionA()) << "the switch of kind-13 elements";
    EXPECT_EQ(d.GetSettingValue(), 0);
    EXPECT_EQ(d.GetItemCounter(), 0);
    // A new document already counts as modified, so the flag is cleared to show that the setting
    // alone raises it.
    d.SetModifiedFlag(FALSE);
    d.SetSettingValue(m_status, -3);
    EXPECT_EQ(d.GetSettingValue(), -3);
    EXPECT_TRUE(d.IsModified());

    // The instance data counts as an unsaved change whatever the registries hold.
    d.SetModifiedFlag(FALSE);
    EXPECT_FALSE(d.HasUnsavedChanges(m_status));
    d.MarkInstanceDataChanged();
    EXPECT_TRUE(d.IsInstanceDataChanged());
    EXPECT_TRUE(d.IsModified());
    EXPECT_TRUE(d.HasUnsavedChanges(m_status));
    // Marking the instance data raised two flags, its own and the modified one. Both have to be
    // cleared before the document counts as unchanged again.
    d.SetInstanceDataChanged(FALSE);
    d.SetModifiedFlag(FALSE);
    EXPECT_FALSE(d.HasUnsavedChanges(m_status));
    // The counter stood at 0, so the number handed out is the value after the increment.
    EXPECT_EQ(d.TakeItemNumber(), 1);
    EXPECT_EQ(d.TakeItemNumber(), 2);
}

TEST_F(AltDocumentTest, LookupsByNumberBuildOnceAndAnswerByKind) {
    CAltFormatDocument& d = *m_pDocument;
    // Nothing has been built yet: this look-up has to trigger the first build itself.
    CChildItem* pInstance = d.GetItem(1, m_status);
    ASSERT_NE(pInstance, nullptr) << std::hex << m_status.GetCode();
    EXPECT_EQ(Hierarchy().m_nBuilds, 1);
    EXPECT_EQ(pInstance->Kind(), 66);
    struct Case {
        int32_t nNumber;
        int nKind; // of the look-up
        // Number 2 is a node of kind 67, so GetItem misses it although it exists, while
        // GetNetMirror finds it. Kind 0 selects FindItem, which takes a node of whatever kind, and
        // 9 is a number that was not given out.
        bool bFound;
    } const cases[] = {{1, 66, true}, {2, 66, false}, {2, 67, true}, {3, 67, false},
                       {3, 68, true}, {1, 68, false}, {9, 0, false}, {3, 0, true}};
    for (const Case& c : cases) {
        // An odd starting value tells a status left alone from one that was cleared: a FindItem
        // hit keeps 0x12345, a hit by kind ends at 0.
        CStatus status(0x12345);
        CChildItem* p = c.nKind == 66   ? d.GetItem(c.nNumber, status)
                        : c.nKind == 67 ? d.GetNetMirror(c.nNumber, status)
                        : c.nKind == 68 ? d.GetPinMirror(c.nNumber, status)
                                        : d.FindItem(c.nNumber, status);
        EXPECT_EQ(p != nullptr, c.bFound) << c.nNumber << " " << c.nKind;
        if (!c.bFound)
            EXPECT_EQ(status.GetCode(), WD_E_NOT_FOUND) << c.nNumber << " " << c.nKind;
        else if (c.nKind == 0)
            EXPECT_EQ(status.GetCode(), 0x12345u) << "a find that succeeds leaves the status alone";
        else
            EXPECT_EQ(status.GetCode(), 0u);
    }
    EXPECT_EQ(Hierarchy().m_nBuilds, 1) << "the item map exists: no further build";
    // After an unload the map is there but empty: nothing is found and nothing is built.
    d.Unload(m_status);
    EXPECT_FALSE(d.IsHierarchyBuilt());
    // The built flag is already FALSE here, yet no build follows: the look-up goes by the
    // existence of the item map, not by that flag.
    EXPECT_EQ(d.FindItem(1, m_status), nullptr);
    EXPECT_EQ(m_status.GetCode(), WD_E_NOT_FOUND);
    EXPECT_EQ(Hierarchy().m_nBuilds, 1);
}

TEST_F(AltDocumentTest, AFailedFirstBuildIsReportedByTheLookups) {
    CTestHierarchy::s_nFailure = 0x80050ce1; // a definition that contains itself
    EXPECT_EQ(m_pDocument->GetItem(1, m_status), nullptr);
    EXPECT_EQ(m_status.GetCode(), 0x80050ce1u);
    // The first attempt left no item map, so this look-up builds again and gets the same failure,
    // which makes two builds in all.
    EXPECT_EQ(m_pDocument->FindItem(1, m_status), nullptr);
    EXPECT_EQ(m_status.GetCode(), 0x80050ce1u);
    EXPECT_EQ(Hierarchy().m_nBuilds, 2) << "each look-up tries again while no map exists";
}

// What the document forwards: paths, nets, merges, the stream; and the iterators over the nets.
TEST_F(AltDocumentTest, TheHierarchyOperationsReachTheHierarchy) {
    CAltFormatDocument& d = *m_pDocument;
    d.BuildHierarchy(m_status);
    // The reference is used to the end of the test, even after the stored hierarchy is removed, so
    // the document has to keep this object and drop only its contents.
    CTestHierarchy& h = Hierarchy();
    EXPECT_EQ(d.FindInstanceByPath("A/B", '/', TRUE, m_status), h.GetTopInstance());
    EXPECT_EQ(h.m_lastPath, "A/B");
    // A different finder with a different path, so the recorded text cannot be left over from the
    // call before.
    d.FindPinMirrorByMasterPath("C", '.', m_status);
    EXPECT_EQ(h.m_lastPath, "C");
    d.MergeNets(m_status, h.m_nodes[0].get(), h.m_nodes[1].get());
    EXPECT_EQ(h.m_merged.first, h.m_nodes[0].get());
    EXPECT_EQ(h.m_merged.second, h.m_nodes[1].get());

    int nAll = 0, nGlobal = 0;
    {
        // No nets exist yet, so the walk has to build them before it can return the three nodes.
        CAltDocItemIter all(&d, 0);
        EXPECT_EQ(all.GetIteratorKind(), WD_ITER_ALT_DOC_NETS);
        while (all.Next(m_status) != nullptr)
            ++nAll;
        EXPECT_EQ(m_status.GetCode(), WD_E_END_OF_ITERATION);
    }
    EXPECT_EQ(h.m_nNetBuilds, 1) << "the iterator built the nets";
    {
        // This walk asks for global nets only, and the recording hierarchy returns just the second
        // node for that.
        CAltDocFlaggedNetIter global(&d, 0);
        while (global.Next(m_status) != nullptr)
            ++nGlobal;
    }
    EXPECT_EQ(h.m_nNetBuilds, 1) << "nets that exist are not built again";
    EXPECT_EQ(nAll, 3);
    EXPECT_EQ(nGlobal, 1);
    d.FreeNets(m_status);
    EXPECT_FALSE(d.HasNets());

    // The stream's removal is a mark until the next save; the hierarchy goes at once.
    d.SetModifiedFlag(FALSE);
    d.RemoveStoredHierarchy(m_status);
    EXPECT_EQ(m_status, 0);
    EXPECT_TRUE(d.IsStoredHierarchyRemoved());
    EXPECT_TRUE(d.IsModified());
    EXPECT_EQ(d.GetTopInstance(), nullptr);
    d.ClearStoredHierarchyRemoval();
    EXPECT_FALSE(d.IsStoredHierarchyRemoved());
    // A null stream will do here, as the recording hierarchy only counts the call.
    d.SaveStoredHierarchy(m_status, nullptr);
    d.LoadStoredHierarchy(m_status);
    EXPECT_EQ(h.m_nSaves, 1);
    EXPECT_EQ(h.m_nLoads, 1);
}

// Without a storage that makes hierarchies there is none to build.
TEST(AltDocumentWithoutStorage, HierarchyOperationsAreNotAvailable) {
    RegisterTestElementKinds();
    CModelEngine engine;
    // With no storage there is nobody to make a hierarchy, so each operation below shows what the
    // document answers by itself.
    engine.SetStorage(nullptr);
    CAltFormatDocument d(&engine, "tmp:bare", "TOP", WD_KIND_ITEM_CONTAINER);
    CStatus status;
    d.BuildHierarchy(status);
    EXPECT_EQ(status.GetCode(), WD_E_NOT_AVAILABLE);
    EXPECT_EQ(d.FindItem(1, status), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_NOT_AVAILABLE);
    EXPECT_EQ(d.FindInstanceByPath("A", '/', FALSE, status), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_NOT_AVAILABLE);
    // Without a hierarchy the answer is FALSE, even for a null node.
    EXPECT_FALSE(d.RegisterItem(nullptr));
    // The status still holds WD_E_NOT_AVAILABLE from the path look-up, so the 0 checked next shows
    // that the save itself reported success.
    d.SaveStoredHierarchy(status, nullptr);
    EXPECT_EQ(status, 0) << "nothing in memory: the stream stays as it is";
    d.Unload(status);
    EXPECT_EQ(status, 0);
    // The iterator treats a missing hierarchy as an empty list: it ends in the ordinary way
    // instead of reporting WD_E_NOT_AVAILABLE.
    CAltDocItemIter nets(&d, 0);
    EXPECT_EQ(nets.Next(status), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_END_OF_ITERATION);
}

} // namespace
