// Documents of the second format (kind 4): the generated hierarchical designs they are tested
// with, their header, open, save and save-as, and the hierarchy stream.
#include "storage_fixture.h"

#include "connect/definition_access.h"
#include "connect/design_nets.h"
#include "connect/instance_item.h"
#include "connect/multi_object.h"
#include "connect/name_value_item.h"
#include "dbcore/document/alt_format_document.h"
#include "dbcore/document/document_hierarchy.h"
#include "dbcore/objects/attribute.h"
#include "elements/blocks/net_element.h"
#include "elements/instances/instance_element.h"
#include "elements/instances/instance_pin.h"
#include "elements/pages/page_connectivity.h"
#include "platform/afx/files/mem_file.h"
#include "storage/design_file_layout.h"
#include "storage/stored_item_container.h"
#include "tests/generator/hierarchy_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>

namespace fs = std::filesystem;
using namespace wd_design_file;

namespace {

using wd_gen::CGeneratedHierarchy;
using wd_gen::CHierarchyShape;

class AltFormatTest : public StorageTest {
protected:
    // Four levels, 40 instances: DEF0 places one DEF1 (which places five DEF2, each five
    // leaves), one DEF2 and two leaves.
    CAltFormatDocument* MakeHierarchy(const std::string& name, int nInstances = 40) {
        CHierarchyShape shape;
        shape.nLevels = 4;
        shape.nInstances = nInstances;
        m_pDesign = std::make_unique<CGeneratedHierarchy>(m_engine, shape, Path(name).c_str());
        EXPECT_NE(m_pDesign->Document(), nullptr) << std::hex << m_pDesign->Status().GetCode();
        return m_pDesign->Document();
    }
    CAltFormatDocument* ReopenAlt(CModelDocument* pDocument) {
        auto* pAlt = dynamic_cast<CAltFormatDocument*>(Reopen(pDocument));
        EXPECT_NE(pAlt, nullptr);
        return pAlt;
    }
    static CInstanceItem* Top(CAltFormatDocument* pDocument) {
        return static_cast<CInstanceItem*>(pDocument->GetTopInstance());
    }
    // Every node of the tree, instances and mirrors, by walking it.
    static void Collect(CInstanceItem* pInstance, std::vector<CChildItem*>& rNodes) {
        rNodes.push_back(pInstance);
        for (int i = 0; i < pInstance->GetPinMirrorCount(); ++i)
            rNodes.push_back(pInstance->GetPinMirror(i));
        for (int i = 0; i < pInstance->GetNetMirrorCount(); ++i)
            rNodes.push_back(pInstance->GetNetMirror(i));
        for (int i = 0; i < pInstance->GetElementMirrorCount(); ++i)
            rNodes.push_back(pInstance->GetElementMirror(i));
        for (int i = 0; i < pInstance->GetChildCount(); ++i)
            Collect(pInstance->GetChild(i), rNodes);
    }
    // The numbers of the tree's nodes under keys that name each node by where it stands: the
    // masters' texts down to it, then the mirror's kind and index.
    static void Keys(CInstanceItem* pInstance, const std::string& path,
                     std::map<std::string, int32_t>& rKeys) {
        rKeys[path] = pInstance->GetNumber();
        for (int i = 0; i < pInstance->GetPinMirrorCount(); ++i)
            rKeys[path + "#pin" + std::to_string(i)] = pInstance->GetPinMirror(i)->GetNumber();
        CStatus status;
        // Nets by name: their order follows the definition's net index.
        for (int i = 0; i < pInstance->GetNetMirrorCount(); ++i) {
            CMirroredValue* pNet = pInstance->GetNetMirror(i);
            rKeys[path + "#net:" + pNet->GetMirrored()->GetName(status).GetString()] = pNet->GetNumber();
        }
        for (int i = 0; i < pInstance->GetElementMirrorCount(); ++i)
            rKeys[path + "#element" + std::to_string(i)] = pInstance->GetElementMirror(i)->GetNumber();
        for (int i = 0; i < pInstance->GetChildCount(); ++i) {
            CInstanceItem* pChild = pInstance->GetChild(i);
            Keys(pChild, path + "/" + pChild->GetName(status).GetString(), rKeys);
        }
    }
    static int CountInstances(CInstanceItem* pInstance) {
        int n = 1;
        for (int i = 0; i < pInstance->GetChildCount(); ++i)
            n += CountInstances(pInstance->GetChild(i));
        return n;
    }
    // Whether the file's root holds the hierarchy stream, by our own reader.
    static bool HasHierarchyStream(const std::string& file) {
        const std::vector<std::string> names = ElementNames(file, "");
        return std::find(names.begin(), names.end(), "Hierarchy") != names.end();
    }
    static CString UserValue(CModelObject* pNode, const char* pszName) {
        CStatus status;
        CAttribute* pProperty = pNode != nullptr ? pNode->FindUserProperty(pszName, status) : nullptr;
        return pProperty != nullptr ? pProperty->GetValue(status) : CString("<none>");
    }

    std::unique_ptr<CGeneratedHierarchy> m_pDesign;
};

// The generator's count is exact, its blocks resolve to the definition of the next level down
// (the top's to any lower one), and every block carries the symbol's four pins, connected.
TEST_F(AltFormatTest, GeneratedHierarchiesHaveTheAskedInstanceCount) {
    struct Case {
        int nLevels, nInstances, nFanout;
    } const cases[] = {{1, 1, 1}, {2, 5, 1}, {3, 13, 11}, {4, 100, 9}, {6, 1000, 5}, {6, 10000, 9}};
    for (const Case& c : cases) {
        CHierarchyShape shape;
        shape.nLevels = c.nLevels;
        shape.nInstances = c.nInstances;
        CGeneratedHierarchy design(m_engine, shape);
        ASSERT_NE(design.Document(), nullptr) << std::hex << design.Status().GetCode();
        EXPECT_EQ(design.CountInstances(), c.nInstances) << c.nInstances;
        EXPECT_EQ(design.GetFanout(), c.nFanout) << c.nInstances;
        EXPECT_EQ(design.Document()->GetMainItem(), static_cast<CModelObject*>(design.Definition(0)));
        for (int l = 0; l < c.nLevels; ++l) {
            const size_t nExpected = l == 0 ? 0 : l + 1 < c.nLevels ? static_cast<size_t>(c.nFanout) : 0;
            if (l > 0) {
                EXPECT_EQ(design.Blocks(l).size(), nExpected) << c.nInstances << " level " << l;
            }
            for (CKind13Element* pBlock : design.Blocks(l)) {
                CStatus status;
                auto* pDefinition = dynamic_cast<CStoredItemContainer*>(pBlock->ResolveDefinition(status));
                ASSERT_NE(pDefinition, nullptr) << std::hex << status.GetCode();
                if (l > 0) {
                    EXPECT_EQ(pDefinition, design.Definition(l + 1));
                }
                ASSERT_EQ(pBlock->GetPinCount(), 4);
                for (int i = 0; i < 4; ++i)
                    EXPECT_NE(pBlock->GetPin(i)->ResolveConnection(status), nullptr)
                        << "pin " << i << " stands alone";
                EXPECT_EQ(pBlock->CheckState(status), 0);
            }
        }
        m_engine.CloseAltDocument(design.Document());
    }
}

} // namespace

namespace {

// Every node of the built tree is in the item map under its own number, numbers are unique, and
// the look-ups by number answer by kind.
TEST_F(AltFormatTest, TheBuiltTreeIsNumberedAndFoundByNumber) {
    CAltFormatDocument* pDocument = MakeHierarchy("tree.dsn");
    ASSERT_NE(pDocument, nullptr);
    CStatus status;
    pDocument->BuildHierarchy(status);
    ASSERT_EQ(status.GetCode(), 0u);
    EXPECT_TRUE(pDocument->IsHierarchyBuilt());
    CInstanceItem* pTop = Top(pDocument);
    ASSERT_NE(pTop, nullptr);
    EXPECT_EQ(CountInstances(pTop), 40);
    std::vector<CChildItem*> nodes;
    Collect(pTop, nodes);
    std::set<int32_t> numbers;
    for (CChildItem* pNode : nodes) {
        EXPECT_TRUE(numbers.insert(pNode->GetNumber()).second) << "number " << pNode->GetNumber() << " twice";
        EXPECT_EQ(pDocument->FindItem(pNode->GetNumber(), status), pNode);
    }
    EXPECT_EQ(pDocument->GetHierarchy()->GetItemCount(), nodes.size());
    EXPECT_EQ(*numbers.rbegin(), pDocument->GetItemCounter());

    CInstanceItem* pChild = pTop->GetChild(0);
    ASSERT_GT(pChild->GetNetMirrorCount(), 0);
    const struct {
        CChildItem* pNode;
        int nKind;
    } cases[] = {{pChild, 66},
                 {pChild->GetPinMirror(0), 68},
                 {pChild->GetNetMirror(0), 67},
                 {pChild->GetElementMirror(0), 82}};
    for (const auto& c : cases) {
        ASSERT_NE(c.pNode, nullptr);
        const int32_t n = c.pNode->GetNumber();
        EXPECT_EQ(pDocument->GetItem(n, status), c.nKind == 66 ? c.pNode : nullptr) << c.nKind;
        EXPECT_EQ(status.GetCode(), c.nKind == 66 ? 0u : WD_E_NOT_FOUND);
        EXPECT_EQ(pDocument->GetPinMirror(n, status), c.nKind == 68 ? c.pNode : nullptr) << c.nKind;
        EXPECT_EQ(pDocument->GetNetMirror(n, status), c.nKind == 67 ? c.pNode : nullptr) << c.nKind;
    }
    EXPECT_EQ(pDocument->FindItem(pDocument->GetItemCounter() + 1, status), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_NOT_FOUND);
    // A node entered by hand joins the map; an unload empties it, and nothing is built again.
    CChildItem* pExtra = pChild->GetPinMirror(1);
    pExtra->SetNumber(status, pDocument->TakeItemNumber());
    EXPECT_TRUE(pDocument->RegisterItem(pExtra));
    EXPECT_EQ(pDocument->FindItem(pExtra->GetNumber(), status), pExtra);
    EXPECT_EQ(pDocument->FindItem(pChild->GetNumber(), status), pChild) << "the map keeps the others";
    const int32_t nTop = pTop->GetNumber();
    const uint32_t nGeneration = pDocument->GetHierarchyGeneration();
    pDocument->Unload(status);
    EXPECT_EQ(pDocument->GetTopInstance(), nullptr);
    EXPECT_NE(pDocument->GetHierarchyGeneration(), nGeneration) << "the tree it held is gone";
    EXPECT_EQ(pDocument->FindItem(nTop, status), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_NOT_FOUND);
    EXPECT_EQ(pDocument->GetTopInstance(), nullptr);
    const uint32_t nUnloaded = pDocument->GetHierarchyGeneration();
    pDocument->Unload(status);
    EXPECT_EQ(pDocument->GetHierarchyGeneration(), nUnloaded) << "no tree, none replaced";
}

// Paths below the top instance: each component by name (or master name), cut at white space
// after a separator; a missing last component is no error, a missing middle one is.
TEST_F(AltFormatTest, InstancesAndMirrorsAreFoundByPath) {
    CAltFormatDocument* pDocument = MakeHierarchy("paths.dsn");
    ASSERT_NE(pDocument, nullptr);
    CStatus status;
    // The first look-up builds the hierarchy.
    CChildItem* pU1 = pDocument->FindInstanceByPath("U1", '/', FALSE, status);
    ASSERT_NE(pU1, nullptr) << std::hex << status.GetCode();
    CInstanceItem* pTop = Top(pDocument);
    CInstanceItem* pU1U3 = static_cast<CInstanceItem*>(pU1)->GetChild(2);
    struct Case {
        const char* pszPath;
        CChildItem* pExpected;
        DWORD nStatus;
    } const cases[] = {
        {"U1", pTop->GetChild(0), 0},
        {"U1/U3", pU1U3, 0},
        {"U1/ U3", pU1U3, 0},
        {"U1/U3 and more", pU1U3, 0},
        {"U1/U3/U9", nullptr, 0},
        {"U9", nullptr, 0},
        {"U9/U3", nullptr, WD_E_NOT_FOUND},
        {"/U3", nullptr, WD_E_NOT_FOUND},
        {"/", nullptr, WD_E_NOT_FOUND},
        {"u1/u3", pU1U3, 0}, // names ignore case
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pDocument->FindInstanceByPath(c.pszPath, '/', FALSE, status), c.pExpected) << c.pszPath;
        EXPECT_EQ(status.GetCode(), c.nStatus) << c.pszPath;
    }
    EXPECT_EQ(pDocument->FindInstanceByMasterPath("U1.U3", '.', status), pU1U3);
    EXPECT_EQ(pDocument->FindInstanceByMasterPath("u1.U3", '.', status), nullptr) << "master names keep case";
    // A name override counts only when asked for.
    static_cast<CInstanceItem*>(pU1)->SetNameOverride(status, "CPU");
    EXPECT_EQ(pDocument->FindInstanceByPath("CPU/U3", '/', TRUE, status), pU1U3);
    EXPECT_EQ(pDocument->FindInstanceByPath("CPU/U3", '/', FALSE, status), nullptr);
    EXPECT_EQ(pDocument->FindInstanceByPath("U1/U3", '/', FALSE, status), pU1U3);

    // Mirrors: the last component names the pin or the net; without a separator, of the top.
    EXPECT_EQ(pDocument->FindPinMirrorByPath("U1/U3/A", '/', FALSE, status),
              pU1U3->FindMirrorByName("A", status));
    // The members of the range pin D[0:3] are mirrored one by one.
    EXPECT_EQ(pU1U3->GetPinMirrorCount(), CGeneratedHierarchy::kPinMirrorsPerBlock);
    EXPECT_NE(pDocument->FindPinMirrorByPath("U1/U3/D2", '/', FALSE, status), nullptr);
    EXPECT_EQ(pDocument->FindPinMirrorByMasterPath("U1/U3/Y", '/', status),
              pU1U3->FindMirrorByName("Y", status));
    EXPECT_EQ(pDocument->FindPinMirrorByMasterPath("Y", '/', status), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_NOT_FOUND);
    // A mirror of an instance that is not there is not found, not a look-up that went well.
    EXPECT_EQ(pDocument->FindPinMirrorByPath("U9/A", '/', FALSE, status), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_NOT_FOUND);
    EXPECT_EQ(pDocument->FindPinMirrorByMasterPath("U9/Y", '/', status), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_NOT_FOUND);
    EXPECT_EQ(pDocument->FindNetMirrorByPath("U1/U9/VCC", '/', status), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_NOT_FOUND);
    // A path that starts with the separator names an instance of empty name, none, even where the
    // top holds a mirror of the whole text.
    EXPECT_EQ(pDocument->FindNetMirrorByPath("VCC", 'V', status), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_NOT_FOUND);
    // The pin-mirror path matches instances by name (case ignored), the master path by master name.
    EXPECT_EQ(pDocument->FindPinMirrorByPath("u1/u3/A", '/', FALSE, status),
              pU1U3->FindMirrorByName("A", status));
    EXPECT_EQ(pDocument->FindPinMirrorByMasterPath("u1/u3/A", '/', status), nullptr);
    CChildItem* pVcc = pDocument->FindNetMirrorByPath("VCC", '/', status);
    ASSERT_NE(pVcc, nullptr) << std::hex << status.GetCode();
    EXPECT_EQ(pVcc->GetParent(), pTop);
    EXPECT_EQ(pDocument->FindNetMirrorByPath("U1/U3/vcc", '/', status),
              pU1U3->FindNetMirrorByName("VCC", status));
    EXPECT_NE(pDocument->FindNetMirrorByPath("U1/U3/vcc", '/', status), nullptr);
    // Once the hierarchy changed, a mirror of the top is looked up in a tree built anew.
    pDocument->MarkHierarchyChanged(status);
    pVcc = pDocument->FindNetMirrorByPath("VCC", '/', status);
    EXPECT_TRUE(pDocument->IsHierarchyBuilt());
    ASSERT_NE(pVcc, nullptr) << std::hex << status.GetCode();
    EXPECT_EQ(pVcc->GetParent(), Top(pDocument));
}

// Without a main item nothing can be built, and every look-up by number says so.
TEST_F(AltFormatTest, WithoutAMainItemTheHierarchyCannotBeBuilt) {
    CStatus status;
    CAltFormatDocument* pDocument = m_engine.CreateAltFormatDocument(Path("empty.dsn").c_str(), status);
    ASSERT_NE(pDocument, nullptr);
    pDocument->BuildHierarchy(status);
    EXPECT_EQ(status.GetCode(), WD_E_NO_MAIN_ITEM);
    EXPECT_EQ(pDocument->FindItem(0, status), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_NO_MAIN_ITEM);
    EXPECT_EQ(pDocument->GetItem(0, status), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_NO_MAIN_ITEM);
    EXPECT_STREQ(pDocument->GetMainItemName(status), "");
    EXPECT_EQ(status.GetCode(), WD_E_NO_MAIN_ITEM);
    EXPECT_EQ(pDocument->CreateMainItem("TOP", 36, status), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_INVALID_ARG);
    EXPECT_EQ(pDocument->GetMainItem(), nullptr);
}

} // namespace

namespace {

// An outside reader (olefile, strict) lists the second format's header and hierarchy streams
// beside the design file's registries and storages, and no design-file header.
TEST_F(AltFormatTest, OlefileListsTheHeaderAndTheHierarchyStream) {
    if (!HasOlefile())
        GTEST_SKIP() << "python3-olefile is not installed (tools/deps.d/ole.txt)";
    CAltFormatDocument* pDocument = MakeHierarchy("listed.dsn", 5);
    ASSERT_NE(pDocument, nullptr);
    CStatus status;
    pDocument->BuildHierarchy(status);
    ASSERT_EQ(status.GetCode(), 0u);
    SaveOnly(pDocument);
    const std::string file = Path("listed.dsn");
    const std::string listing = Dump(file);
    for (const char* psz :
         {"F DesignHeader ", "F Hierarchy ", "F Reg.ItemContainers ", "S ItemContainers ", "TREE OK"})
        EXPECT_NE(listing.find(psz), std::string::npos) << psz << "\n" << listing;
    EXPECT_EQ(listing.find("F Header "), std::string::npos) << "the design file's header is not written";
    // The listed size is the stream's.
    const std::string hierarchy =
        "F Hierarchy " + std::to_string(StreamBytes(file, "Hierarchy").size()) + " ";
    EXPECT_NE(listing.find(hierarchy), std::string::npos) << listing;
}

// A kind-4 document saved and opened again: the same objects, its own header, the hierarchy
// stream, and the main item found by the header's name.
TEST_F(AltFormatTest, ASecondFormatFileSavedAndOpenedAgainHoldsTheSameDesign) {
    CAltFormatDocument* pDocument = MakeHierarchy("design.dsn");
    ASSERT_NE(pDocument, nullptr);
    CStatus status;
    pDocument->SetSettingValue(status, 0x12345678);
    pDocument->BuildHierarchy(status);
    ASSERT_EQ(status.GetCode(), 0u);
    const int32_t nCounter = pDocument->GetItemCounter();
    const auto before = Records(pDocument);
    SaveOnly(pDocument);
    EXPECT_FALSE(pDocument->HasUnsavedChanges(status));

    const std::string file = Path("design.dsn");
    EXPECT_TRUE(HasHierarchyStream(file));
    EXPECT_TRUE(StreamBytes(file, "Header").empty()) << "the design file's header is not written";
    const std::vector<BYTE> header = StreamBytes(file, "DesignHeader");
    ASSERT_GT(header.size(), 48u);
    EXPECT_EQ(std::memcmp(header.data(), kAltSignature, sizeof kAltSignature), 0);
    // The tail: setting value, item-number counter, the main item's name with its zero byte.
    const size_t nTail = header.size() - (4 + 4 + 2 + 5);
    int32_t nSetting = 0, nItems = 0;
    std::memcpy(&nSetting, header.data() + nTail, 4);
    std::memcpy(&nItems, header.data() + nTail + 4, 4);
    EXPECT_EQ(nSetting, 0x12345678);
    EXPECT_EQ(nItems, nCounter);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(header.data()) + nTail + 10), "DEF0");

    CAltFormatDocument* pOpened = ReopenAlt(pDocument);
    ASSERT_NE(pOpened, nullptr);
    EXPECT_EQ(pOpened->Kind(), 4);
    EXPECT_FALSE(pOpened->HasUnsavedChanges(status));
    EXPECT_EQ(pOpened->GetSettingValue(), 0x12345678);
    EXPECT_EQ(pOpened->GetItemCounter(), nCounter);
    ASSERT_NE(pOpened->GetMainItem(), nullptr);
    EXPECT_STREQ(pOpened->GetMainItemName(status), "DEF0");
    EXPECT_EQ(pOpened->GetTopInstance(), nullptr) << "the hierarchy is read on demand";
    ExpectSameRecords(Records(pOpened), before);
}

// Numbers carried through the stream: every node keeps its number and user data after a reopen,
// and a block added afterwards takes numbers above every earlier one.
TEST_F(AltFormatTest, AfterSaveAndReopenNewNumbersLieAboveEveryEarlierOne) {
    CAltFormatDocument* pDocument = MakeHierarchy("numbers.dsn");
    ASSERT_NE(pDocument, nullptr);
    CStatus status;
    pDocument->BuildHierarchy(status);
    std::map<std::string, int32_t> numbers;
    Keys(Top(pDocument), "", numbers);
    const size_t nNodes = numbers.size();
    CChildItem* pMirror = Top(pDocument)->GetChild(1)->GetPinMirror(1);
    pMirror->AddUserProperty("Probe", "TP7", status);
    EXPECT_TRUE(pDocument->IsInstanceDataChanged());
    EXPECT_TRUE(pDocument->HasUnsavedChanges(status));
    const int32_t nMirror = pMirror->GetNumber();
    const int32_t nCounter = pDocument->GetItemCounter();
    SaveOnly(pDocument);
    EXPECT_FALSE(pDocument->IsInstanceDataChanged()) << "cleared as the save starts";
    EXPECT_FALSE(pDocument->HasUnsavedChanges(status));

    CAltFormatDocument* pOpened = ReopenAlt(pDocument);
    ASSERT_NE(pOpened, nullptr);
    EXPECT_FALSE(pOpened->HasUnsavedChanges(status));
    // A block more in DEF0, then the build: old nodes as they were, new ones above the counter.
    CStoredItemContainer* pTopDefinition = static_cast<CStoredItemContainer*>(pOpened->GetMainItem());
    CDrawingPage* pPage = pTopDefinition->LoadItem(0, status);
    ASSERT_NE(pPage, nullptr);
    ASSERT_NE(m_pDesign->PlaceBlock(status, pPage, "DEF3", "U99", 2000, 2000), nullptr);
    CChildItem* pCarried = pOpened->FindItem(nMirror, status);
    ASSERT_NE(pCarried, nullptr) << std::hex << status.GetCode();
    EXPECT_STREQ(UserValue(pCarried, "Probe"), "TP7");
    EXPECT_FALSE(pOpened->IsInstanceDataChanged()) << "carrying over is no change";
    std::map<std::string, int32_t> after;
    Keys(Top(pOpened), "", after);
    // Every node keeps its number, the members of range pins included; those of the new block
    // (and the nets its pins make) are new, above every earlier one.
    int nKept = 0;
    for (const auto& [key, nNumber] : after) {
        auto it = numbers.find(key);
        if (it != numbers.end()) {
            EXPECT_EQ(nNumber, it->second) << key;
            ++nKept;
        } else {
            EXPECT_GT(nNumber, nCounter) << key;
        }
    }
    EXPECT_EQ(static_cast<size_t>(nKept), nNodes) << "every earlier node";
    ASSERT_EQ(after.count("/U99"), 1u);
    EXPECT_GT(after["/U99"], nCounter);
}

// A reload gives the tree the file holds: the data saved with it comes back and what was only
// edited in memory since is gone.
TEST_F(AltFormatTest, AReloadPutsBackTheTreeTheFileHolds) {
    CAltFormatDocument* pDocument = MakeHierarchy("reload.dsn");
    ASSERT_NE(pDocument, nullptr);
    CStatus status;
    pDocument->BuildHierarchy(status);
    Top(pDocument)->GetChild(1)->GetPinMirror(1)->AddUserProperty("Probe", "TP7", status);
    SaveOnly(pDocument);
    Top(pDocument)->GetChild(1)->GetPinMirror(1)->AddUserProperty("Extra", "x", status);
    EXPECT_TRUE(pDocument->IsInstanceDataChanged());

    pDocument->ReloadStoredHierarchy(status);
    ASSERT_EQ(status.GetCode(), 0u) << std::hex << status.GetCode();
    CChildItem* pMirror = Top(pDocument)->GetChild(1)->GetPinMirror(1);
    EXPECT_STREQ(UserValue(pMirror, "Probe"), "TP7");
    EXPECT_STREQ(UserValue(pMirror, "Extra"), "<none>");
    EXPECT_FALSE(pDocument->IsInstanceDataChanged());
    EXPECT_EQ(pDocument->FindItem(pMirror->GetNumber(), status), pMirror) << "numbers find the tree read";
}

// Reading the stored hierarchy against definitions that changed: the data of a block that is
// gone is passed over, and the nodes after it still get theirs.
TEST_F(AltFormatTest, AStoredHierarchyReadAgainstChangedDefinitionsSkipsRemovedSubtrees) {
    CAltFormatDocument* pDocument = MakeHierarchy("changed.dsn");
    ASSERT_NE(pDocument, nullptr);
    CStatus status;
    pDocument->BuildHierarchy(status);
    CInstanceItem* pU1 = Top(pDocument)->GetChild(0); // DEF1, five blocks of DEF2
    for (int i = 0; i < pU1->GetChildCount(); ++i) {
        CInstanceItem* pChild = pU1->GetChild(i);
        pChild->AddUserProperty("Index", std::to_string(i).c_str(), status);
        pChild->GetChild(0)->GetPinMirror(0)->AddUserProperty("Deep", std::to_string(i).c_str(), status);
    }
    SaveOnly(pDocument);
    CAltFormatDocument* pOpened = ReopenAlt(pDocument);
    ASSERT_NE(pOpened, nullptr);
    // U2 of DEF1 goes.
    auto* pDef1 = static_cast<CStoredItemContainer*>(pOpened->LoadItemContainer("DEF1", status));
    ASSERT_NE(pDef1, nullptr);
    CDrawingPage* pPage = pDef1->LoadItem(0, status);
    CModelObject* pU2 = nullptr;
    for (int i = 0; i < pPage->GetList(CDrawingPage::kInstances).GetSize(); ++i) {
        auto* p = static_cast<CKind13Element*>(pPage->GetList(CDrawingPage::kInstances).GetAt(i));
        if (p->GetText() == "U2")
            pU2 = p;
    }
    ASSERT_NE(pU2, nullptr);
    ASSERT_EQ(pPage->RemoveInstanceElement(pU2), 0);
    delete pU2;
    pOpened->BuildHierarchy(status);
    ASSERT_EQ(status.GetCode(), 0u) << std::hex << status.GetCode();
    CInstanceItem* pNewU1 = Top(pOpened)->GetChild(0);
    ASSERT_EQ(pNewU1->GetChildCount(), 4);
    const char* const expected[] = {"0", "2", "3", "4"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_STREQ(UserValue(pNewU1->GetChild(i), "Index"), expected[i]) << i;
        EXPECT_STREQ(UserValue(pNewU1->GetChild(i)->GetChild(0)->GetPinMirror(0), "Deep"), expected[i]) << i;
    }
}

// Saving a document whose hierarchy was never built or read leaves the file's stream as it was;
// the removal of the stored hierarchy changes the file only at the next save.
TEST_F(AltFormatTest, TheHierarchyStreamIsCarriedOverAndRemovedOnlyBySaves) {
    CAltFormatDocument* pDocument = MakeHierarchy("stream.dsn");
    ASSERT_NE(pDocument, nullptr);
    CStatus status;
    pDocument->BuildHierarchy(status);
    Top(pDocument)->GetChild(0)->AddUserProperty("Note", "kept", status);
    SaveOnly(pDocument);
    const std::string file = Path("stream.dsn");
    const std::vector<BYTE> stream = StreamBytes(file, "Hierarchy");
    ASSERT_FALSE(stream.empty());

    CAltFormatDocument* pOpened = ReopenAlt(pDocument);
    ASSERT_NE(pOpened, nullptr);
    pOpened->SetSettingValue(status, 7);
    // Reading the stream is no save: the change stays unsaved.
    pOpened->LoadStoredHierarchy(status);
    ASSERT_EQ(status.GetCode(), 0u);
    ASSERT_NE(pOpened->GetTopInstance(), nullptr);
    EXPECT_TRUE(pOpened->IsModified());
    pOpened->Unload(status);
    SaveOnly(pOpened);
    EXPECT_EQ(StreamBytes(file, "Hierarchy"), stream) << "copied along unchanged";

    // Removal: the file keeps the stream until the save; the document no longer reads it.
    pOpened->RemoveStoredHierarchy(status);
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_TRUE(pOpened->HasUnsavedChanges(status) || pOpened->IsModified());
    EXPECT_EQ(StreamBytes(file, "Hierarchy"), stream) << "nothing written outside a save";
    pOpened->BuildHierarchy(status);
    ASSERT_EQ(status.GetCode(), 0u);
    EXPECT_STREQ(UserValue(Top(pOpened)->GetChild(0), "Note"), "<none>");
    pOpened->Unload(status);
    SaveOnly(pOpened);
    EXPECT_FALSE(HasHierarchyStream(file));
    EXPECT_FALSE(pOpened->IsStoredHierarchyRemoved());
    // Removal before the first save, or of a file without the stream: nothing to do.
    pOpened->RemoveStoredHierarchy(status);
    EXPECT_EQ(status.GetCode(), 0u);
    SaveOnly(pOpened);
}

// A removal asked for right after the open, before anything reached the hierarchy, still leaves
// the stream out of the next save, and the build after it starts without the stored data.
TEST_F(AltFormatTest, ARemovalRightAfterTheOpenLeavesTheStreamOutOfTheNextSave) {
    CAltFormatDocument* pDocument = MakeHierarchy("removed.dsn", 5);
    ASSERT_NE(pDocument, nullptr);
    CStatus status;
    pDocument->BuildHierarchy(status);
    Top(pDocument)->GetChild(0)->AddUserProperty("Note", "gone", status);
    SaveOnly(pDocument);
    const std::string file = Path("removed.dsn");
    ASSERT_TRUE(HasHierarchyStream(file));

    CAltFormatDocument* pOpened = ReopenAlt(pDocument);
    ASSERT_NE(pOpened, nullptr);
    pOpened->RemoveStoredHierarchy(status);
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_TRUE(pOpened->IsModified());
    SaveOnly(pOpened);
    EXPECT_FALSE(HasHierarchyStream(file));
    pOpened = ReopenAlt(pOpened);
    ASSERT_NE(pOpened, nullptr);
    pOpened->BuildHierarchy(status);
    ASSERT_EQ(status.GetCode(), 0u);
    EXPECT_STREQ(UserValue(Top(pOpened)->GetChild(0), "Note"), "<none>");
}

// A definition that contains itself fails the build with 0x80050ce1; the tree built before, with
// its user data not yet saved, stays, and so does its item map.
TEST_F(AltFormatTest, ARecursiveDefinitionKeepsTheHierarchyBeforeIt) {
    CAltFormatDocument* pDocument = MakeHierarchy("recursive.dsn");
    ASSERT_NE(pDocument, nullptr);
    CStatus status;
    pDocument->BuildHierarchy(status);
    CInstanceItem* pTop = Top(pDocument);
    CChildItem* pNode = pTop->GetChild(0)->GetChild(1);
    pNode->AddUserProperty("Unsaved", "yes", status);
    const int32_t nNumber = pNode->GetNumber();
    const size_t nItems = pDocument->GetHierarchy()->GetItemCount();
    EXPECT_TRUE(pDocument->IsInstanceDataChanged());

    pDocument->BuildNets(status);
    CMirroredValue* pNetMirror = pTop->GetNetMirror(0);
    ASSERT_NE(pNetMirror->GetDesignNet(), nullptr);

    // DEF2 places DEF1, which places DEF2.
    CDrawingPage* pPage = m_pDesign->Definition(2)->LoadItem(0, status);
    ASSERT_NE(m_pDesign->PlaceBlock(status, pPage, "DEF1", "LOOP", 3000, 3000), nullptr);
    pDocument->MarkHierarchyChanged(status);
    EXPECT_FALSE(pDocument->IsHierarchyBuilt());
    pDocument->BuildHierarchy(status);
    EXPECT_EQ(status.GetCode(), 0x80050ce1u);
    EXPECT_EQ(Top(pDocument), pTop) << "the previous tree stays";
    EXPECT_EQ(pDocument->GetHierarchy()->GetItemCount(), nItems);
    EXPECT_EQ(pDocument->FindItem(nNumber, status), pNode);
    EXPECT_STREQ(UserValue(pNode, "Unsaved"), "yes");
    EXPECT_TRUE(pDocument->IsInstanceDataChanged());
    EXPECT_FALSE(pDocument->IsHierarchyBuilt());
    EXPECT_FALSE(pDocument->HasNets());
    EXPECT_EQ(pNetMirror->GetDesignNet(), nullptr) << "the kept tree points at no deleted net";
    // Saved, the data reaches the file and comes back.
    SaveOnly(pDocument);
    CAltFormatDocument* pOpened = ReopenAlt(pDocument);
    ASSERT_NE(pOpened, nullptr);
    CStatus loaded;
    pOpened->LoadStoredHierarchy(loaded);
    ASSERT_EQ(loaded.GetCode(), 0u);
    EXPECT_STREQ(UserValue(Top(pOpened)->GetChild(0)->GetChild(1), "Unsaved"), "yes");
}

// Nets are never served over a tree whose build failed, first build or rebuild, and are built
// again once the design is mended.
TEST_F(AltFormatTest, NetsAfterAFailedBuildComeOnlyFromTheMendedDesign) {
    for (const bool bBuiltBefore : {false, true}) {
        SCOPED_TRACE(bBuiltBefore ? "rebuild" : "first build");
        CAltFormatDocument* pDocument = MakeHierarchy(bBuiltBefore ? "renets.dsn" : "nets.dsn");
        ASSERT_NE(pDocument, nullptr);
        CStatus status;
        if (bBuiltBefore) {
            pDocument->BuildNets(status);
            ASSERT_EQ(status.GetCode(), 0u);
            ASSERT_TRUE(pDocument->HasNets());
        }
        CDrawingPage* pPage = m_pDesign->Definition(2)->LoadItem(0, status);
        CKind13Element* pLoop = m_pDesign->PlaceBlock(status, pPage, "DEF1", "LOOP", 3000, 3000);
        ASSERT_NE(pLoop, nullptr);
        pDocument->MarkHierarchyChanged(status);
        for (int nTry = 0; nTry < 2; ++nTry) {
            pDocument->BuildNets(status);
            EXPECT_EQ(status.GetCode(), 0x80050ce1u) << "try " << nTry;
            EXPECT_FALSE(pDocument->HasNets()) << "try " << nTry;
        }

        ASSERT_EQ(pPage->RemoveInstanceElement(pLoop).GetCode(), 0u);
        delete pLoop;
        pDocument->MarkHierarchyChanged(status);
        pDocument->BuildNets(status);
        EXPECT_EQ(status.GetCode(), 0u);
        EXPECT_TRUE(pDocument->IsHierarchyBuilt());
        ASSERT_TRUE(pDocument->HasNets());
        size_t nPosition = 0;
        EXPECT_NE(pDocument->GetHierarchy()->NextNet(nPosition, FALSE), nullptr);
        ASSERT_NE(Top(pDocument), nullptr);
        ASSERT_GT(Top(pDocument)->GetNetMirrorCount(), 0);
        EXPECT_NE(Top(pDocument)->GetNetMirror(0)->GetDesignNet(), nullptr) << "nets of the tree built now";
    }
}

// A page of a definition that cannot be read is left out and changes nothing, however often it
// is asked for: the document stays unmodified and the definition's net index current, so that
// both instances of the definition mirror the nets of one index build, and the design's nets are
// built over them.
TEST_F(AltFormatTest, AnUnreadablePageOfADefinitionPlacedTwiceIsLeftOutOfBothInstances) {
    CHierarchyShape shape;
    shape.nLevels = 2;
    shape.nInstances = 3; // DEF0 places two blocks of DEF1
    shape.bParts = true;  // every definition has a second page, of parts
    const std::string file = Path("unreadable.dsn");
    m_pDesign = std::make_unique<CGeneratedHierarchy>(m_engine, shape, file.c_str());
    ASSERT_NE(m_pDesign->Document(), nullptr);
    ASSERT_EQ(m_pDesign->Definition(1)->GetOrder().GetSize(), 2);
    const std::string partsPage = std::string("ItemContainers/DEF1/Items/") +
                                  EscapeElementName(m_pDesign->Definition(1)->GetOrder()[1]).GetString();
    SaveAndClose(m_pDesign->Document());
    m_pDesign.reset();
    // Cut at its end, after its parts were read.
    std::vector<BYTE> bytes = StreamBytes(file, partsPage);
    ASSERT_GT(bytes.size(), 16u);
    bytes.resize(bytes.size() - 8);
    ReplaceStream(file, partsPage, bytes);

    CStatus status;
    auto* pDocument = dynamic_cast<CAltFormatDocument*>(Open(file, status));
    ASSERT_NE(pDocument, nullptr) << std::hex << status.GetCode();
    auto* pDefinition =
        dynamic_cast<CStoredItemContainer*>(pDocument->LoadElement(WD_KIND_ITEM_CONTAINER, "DEF1", status));
    ASSERT_NE(pDefinition, nullptr);
    for (int nTry = 0; nTry < 2; ++nTry) {
        EXPECT_EQ(pDefinition->LoadItem(1, status), nullptr);
        EXPECT_TRUE(status.IsFailure());
    }
    EXPECT_FALSE(pDocument->IsModified());
    EXPECT_FALSE(pDefinition->IsPageModified(pDefinition->GetOrder()[1]));

    pDocument->BuildHierarchy(status);
    ASSERT_EQ(status.GetCode(), 0u);
    const std::vector<CModelObject*> nets = wd_definition::Nets(pDefinition);
    ASSERT_FALSE(nets.empty()) << "the first page's nets";
    // The parts of the top's own parts page are instances too.
    std::vector<CInstanceItem*> blocks;
    for (int i = 0; i < Top(pDocument)->GetChildCount(); ++i)
        if (Top(pDocument)->GetChild(i)->GetDefinition(status) == pDefinition)
            blocks.push_back(Top(pDocument)->GetChild(i));
    ASSERT_EQ(blocks.size(), 2u);
    for (size_t i = 0; i < blocks.size(); ++i) {
        EXPECT_EQ(blocks[i]->GetNetMirrorCount(), static_cast<int>(nets.size()));
        for (int n = 0; n < blocks[i]->GetNetMirrorCount(); ++n)
            ASSERT_NE(std::find(nets.begin(), nets.end(), blocks[i]->GetNetMirror(n)->GetMirrored()),
                      nets.end())
                << "block " << i << ", net mirror " << n << " mirrors a net of an index build since released";
    }
    pDocument->BuildNets(status);
    EXPECT_EQ(status.GetCode(), 0u);
    for (CInstanceItem* pBlock : blocks)
        for (int n = 0; n < pBlock->GetNetMirrorCount(); ++n)
            EXPECT_NE(pBlock->GetNetMirror(n)->GetDesignNet(), nullptr);
}

// The header's version: a minor number above the program's is refused, negative numbers pass.
TEST_F(AltFormatTest, TheHeaderVersionIsCheckedAsSignedNumbers) {
    CAltFormatDocument* pDocument = MakeHierarchy("version.dsn", 5);
    ASSERT_NE(pDocument, nullptr);
    SaveAndClose(pDocument);
    const std::string file = Path("version.dsn");
    const std::vector<BYTE> header = StreamBytes(file, "DesignHeader");
    struct Case {
        int16_t nMajor, nMinor;
        DWORD nStatus;
    } const cases[] = {{kFormatVersionMajor, kFormatVersionMinor + 1, 0x80050c94},
                       {kFormatVersionMajor + 1, 0, 0x80050c94},
                       {-1, -5, 0},
                       {kFormatVersionMajor, kFormatVersionMinor, 0}};
    for (const Case& c : cases) {
        std::vector<BYTE> bytes = header;
        std::memcpy(bytes.data() + 32, &c.nMajor, 2);
        std::memcpy(bytes.data() + 34, &c.nMinor, 2);
        ReplaceStream(file, "DesignHeader", bytes);
        CAltFormatDocument document(&m_engine, file.c_str());
        EXPECT_EQ(document.Open().GetCode(), c.nStatus) << c.nMajor << "." << c.nMinor;
    }
    // A wrong signature, a cut header, a main item's name running past the stream.
    std::vector<BYTE> bytes = header;
    bytes[0] ^= 1;
    ReplaceStream(file, "DesignHeader", bytes);
    CAltFormatDocument wrong(&m_engine, file.c_str());
    EXPECT_EQ(wrong.Open().GetCode(), 0x80050c94u);
    for (size_t nCut : {size_t{40}, header.size() - 3}) {
        ReplaceStream(file, "DesignHeader",
                      std::vector<BYTE>(header.begin(), header.begin() + static_cast<long>(nCut)));
        CAltFormatDocument cut(&m_engine, file.c_str());
        EXPECT_TRUE(cut.Open().IsFailure()) << nCut;
    }
}

// The main item's name at the header's end: none (length 0 alone), one that no longer resolves
// (the document opens without a main item), and a name whose zero byte is wrong.
TEST_F(AltFormatTest, TheHeaderNamesTheMainItemOrNone) {
    CStatus status;
    CAltFormatDocument* pEmpty = m_engine.CreateAltFormatDocument(Path("none.dsn").c_str(), status);
    ASSERT_NE(pEmpty, nullptr);
    pEmpty->SetSettingValue(status, 5);
    SaveOnly(pEmpty);
    const std::vector<BYTE> header = StreamBytes(Path("none.dsn"), "DesignHeader");
    ASSERT_GE(header.size(), 2u);
    EXPECT_EQ(header[header.size() - 1], 0);
    EXPECT_EQ(header[header.size() - 2], 0) << "the length 0 and nothing after it";
    CAltFormatDocument* pOpened = ReopenAlt(pEmpty);
    ASSERT_NE(pOpened, nullptr);
    EXPECT_EQ(pOpened->GetMainItem(), nullptr);
    EXPECT_EQ(pOpened->GetSettingValue(), 5);
    m_engine.CloseDocument(pOpened);

    CAltFormatDocument* pDesign = MakeHierarchy("named.dsn", 3);
    ASSERT_NE(pDesign, nullptr);
    SaveAndClose(pDesign);
    const std::string file = Path("named.dsn");
    const std::vector<BYTE> named = StreamBytes(file, "DesignHeader");
    std::vector<BYTE> bytes = named;
    bytes[bytes.size() - 2] = '9'; // DEF9: no such container
    ReplaceStream(file, "DesignHeader", bytes);
    {
        CAltFormatDocument document(&m_engine, file.c_str());
        EXPECT_EQ(document.Open().GetCode(), 0u);
        EXPECT_EQ(document.GetMainItem(), nullptr);
        EXPECT_FALSE(document.IsModified()) << "reading the setting is no change";
    }
    bytes = named;
    bytes.back() = 'X'; // the name's zero byte
    ReplaceStream(file, "DesignHeader", bytes);
    {
        CAltFormatDocument document(&m_engine, file.c_str());
        EXPECT_TRUE(document.Open().IsFailure());
    }
    bytes = named;
    bytes.push_back('X'); // more bytes than the name has
    ReplaceStream(file, "DesignHeader", bytes);
    {
        CAltFormatDocument document(&m_engine, file.c_str());
        EXPECT_EQ(document.Open().GetCode(), 0u);
        ASSERT_NE(document.GetMainItem(), nullptr);
    }
}

// A failed save leaves the file as it was and the hierarchy's changes still unsaved.
TEST_F(AltFormatTest, AFailedSaveKeepsTheInstanceDataUnsaved) {
    CAltFormatDocument* pDocument = MakeHierarchy("failing.dsn");
    ASSERT_NE(pDocument, nullptr);
    SaveOnly(pDocument);
    CStatus status;
    pDocument->BuildHierarchy(status);
    Top(pDocument)->GetChild(0)->AddUserProperty("Note", "new", status);
    // The temporary name is taken by a folder: the new file cannot be made.
    const std::string temporary = TemporaryPath(Path("failing.dsn").c_str(), true).GetString();
    fs::create_directory(temporary);
    fs::create_directory(temporary + "/x");
    EXPECT_LT(m_engine.SaveDocument(pDocument), 0);
    EXPECT_TRUE(pDocument->IsInstanceDataChanged());
    EXPECT_TRUE(pDocument->HasUnsavedChanges(status));
    fs::remove_all(temporary);
    SaveOnly(pDocument);
    EXPECT_FALSE(pDocument->HasUnsavedChanges(status));
}

// Save-as writes the whole design with its hierarchy under the new path.
TEST_F(AltFormatTest, SaveAsWritesTheDesignAndItsHierarchyUnderTheNewPath) {
    CAltFormatDocument* pDocument = MakeHierarchy("first.dsn");
    ASSERT_NE(pDocument, nullptr);
    CStatus status;
    pDocument->BuildHierarchy(status);
    Top(pDocument)->GetChild(0)->AddUserProperty("Note", "moved", status);
    SaveOnly(pDocument);
    ASSERT_EQ(m_engine.SaveAltFormatDocumentAs(pDocument, Path("second.dsn").c_str(), FALSE), 0);
    EXPECT_EQ(std::string(pDocument->GetPathName().GetString()), Path("second.dsn"));
    EXPECT_TRUE(HasHierarchyStream(Path("second.dsn")));
    CAltFormatDocument* pOpened = ReopenAlt(pDocument);
    ASSERT_NE(pOpened, nullptr);
    pOpened->BuildHierarchy(status);
    ASSERT_EQ(status.GetCode(), 0u);
    EXPECT_STREQ(UserValue(Top(pOpened)->GetChild(0), "Note"), "moved");
}

} // namespace

namespace {

// The design nets over the built tree: the iterators build them when they are not, the global net
// VCC is one design net flagged as global, and of the nets whose first members mirror nets of one
// name only the first in the map's order keeps the plain name.
TEST_F(AltFormatTest, TheDesignNetsAreBuiltOverTheTreeAndMarked) {
    CAltFormatDocument* pDocument = MakeHierarchy("nets.dsn");
    ASSERT_NE(pDocument, nullptr);
    EXPECT_FALSE(pDocument->HasNets());
    std::vector<CMultiObject*> nets;
    {
        CAltDocItemIter all(pDocument, 0);
        CStatus status;
        while (CModelObject* pNet = all.Next(status))
            nets.push_back(static_cast<CMultiObject*>(pNet));
        EXPECT_EQ(status.GetCode(), WD_E_END_OF_ITERATION);
        EXPECT_EQ(all.Next(status), nullptr) << "the end stays the end";
    }
    ASSERT_TRUE(pDocument->HasNets()) << "the iterator built the hierarchy and its nets";
    ASSERT_FALSE(nets.empty());
    std::vector<CMultiObject*> globals;
    {
        CAltDocFlaggedNetIter flagged(pDocument, 0);
        EXPECT_EQ(flagged.GetIteratorKind(), WD_ITER_ALT_DOC_GLOBAL_NETS);
        CStatus status;
        while (CModelObject* pNet = flagged.Next(status))
            globals.push_back(static_cast<CMultiObject*>(pNet));
    }
    ASSERT_EQ(globals.size(), 1u) << "every VCC of the design is one net";
    CStatus status;
    // The name's entry ends on the mirror entered last, a member of the net but not its first.
    auto* pEntered = static_cast<CMirroredValue*>(pDocument->GetHierarchy()->FindGlobalName("vcc"));
    ASSERT_NE(pEntered, nullptr);
    EXPECT_EQ(pEntered->GetDesignNet(), globals[0]);
    EXPECT_NE(pEntered, globals[0]->GetFirstMember());
    EXPECT_EQ(globals[0]->GetMemberCount(), 40) << "one VCC mirror per instance";
    std::set<std::string> names;
    for (CMultiObject* pNet : nets) {
        const CString name = CMultiObject::NetItemOf(pNet->GetFirstMember())->GetNameRef();
        const bool bFirst = names.insert(name.GetString()).second;
        EXPECT_EQ((pNet->GetState() & CMultiObject::STATE_PLAIN_NAME) != 0, bFirst) << name.GetString();
        EXPECT_EQ(pDocument->GetHierarchy()->FindNet(pNet->GetFirstMemberNumber(), status), pNet);
        // Every member points at its net.
        for (CMirroredValue* pMember : pNet->GetMembers())
            EXPECT_EQ(pMember->GetDesignNet(), pNet);
    }
    EXPECT_LT(names.size(), nets.size()) << "instances of one definition mirror nets of one name";
    // An unload drops the nets with the tree; the next iterator builds both again.
    pDocument->Unload(status);
    EXPECT_FALSE(pDocument->HasNets());
    CAltDocItemIter again(pDocument, 7);
    EXPECT_EQ(again.GetValue(), 7);
    EXPECT_NE(again.Next(status), nullptr);
}

// A net that carries a port as well as the global name is no global net: the leaves' VCC, given
// a port VCC, stays a net of each leaf instance, named like the global net but not flagged.
TEST_F(AltFormatTest, ANetNamedLikeAGlobalNetIsFlaggedOnlyWhenItIsTheGlobalOne) {
    CAltFormatDocument* pDocument = MakeHierarchy("ported.dsn");
    ASSERT_NE(pDocument, nullptr);
    CStatus status;
    CDrawingPage* pLeaf = m_pDesign->Definition(3)->LoadItem(0, status);
    ASSERT_NE(pLeaf, nullptr);
    ASSERT_EQ(pLeaf->GetList(CDrawingPage::kKind37List).GetSize(), 1);
    auto* pGlobal = static_cast<CNetElement*>(pLeaf->GetList(CDrawingPage::kKind37List).GetAt(0));
    const POINT at = pGlobal->GetAttachPoint();
    ASSERT_NE(pLeaf->AddKind23Element(status, "VCC", pGlobal->GetDefinition(), at.x, at.y, 0, 0), nullptr);
    CPageConnectivity::Get().Rebuild(pLeaf, TRUE, status);
    m_pDesign->Definition(3)->CommitItem(status, pLeaf);
    pDocument->BuildNets(status);
    ASSERT_EQ(status.GetCode(), 0u);
    int nFlagged = 0, nPlain = 0;
    size_t nPosition = 0;
    while (auto* pNet = static_cast<CMultiObject*>(pDocument->GetHierarchy()->NextNet(nPosition, FALSE))) {
        if (CMultiObject::NetItemOf(pNet->GetFirstMember())->GetNameRef().CompareNoCase("VCC") != 0)
            continue;
        ++((pNet->GetState() & CMultiObject::STATE_GLOBAL) != 0 ? nFlagged : nPlain);
    }
    EXPECT_EQ(nFlagged, 1);
    EXPECT_GT(nPlain, 0) << "the leaves' VCC nets, each a port net of its own";
}

// Nets asked for over a built tree are built once; a rebuild of the tree drops them with it.
TEST_F(AltFormatTest, NetsFollowTheTreeTheyWereBuiltOver) {
    CAltFormatDocument* pDocument = MakeHierarchy("follow.dsn", 5);
    ASSERT_NE(pDocument, nullptr);
    CStatus status;
    pDocument->BuildHierarchy(status);
    EXPECT_FALSE(pDocument->HasNets());
    pDocument->BuildNets(status);
    ASSERT_TRUE(pDocument->HasNets());
    size_t nPosition = 0;
    CModelObject* pFirst = pDocument->GetHierarchy()->NextNet(nPosition, FALSE);
    ASSERT_NE(pFirst, nullptr);
    pDocument->BuildNets(status);
    nPosition = 0;
    EXPECT_EQ(pDocument->GetHierarchy()->NextNet(nPosition, FALSE), pFirst) << "built once";
    pDocument->MarkHierarchyChanged(status);
    pDocument->BuildHierarchy(status);
    ASSERT_EQ(status.GetCode(), 0u);
    EXPECT_FALSE(pDocument->HasNets()) << "the nets of the previous tree are gone";
}

// Merging two design nets moves the members and deletes the absorbed net; a net with itself
// changes nothing.
TEST_F(AltFormatTest, MergedDesignNetsKeepTheSurvivor) {
    CAltFormatDocument* pDocument = MakeHierarchy("merge.dsn", 5);
    ASSERT_NE(pDocument, nullptr);
    CStatus status;
    pDocument->BuildNets(status);
    ASSERT_EQ(status.GetCode(), 0u);
    size_t nPosition = 0;
    auto* pFirst = static_cast<CMultiObject*>(pDocument->GetHierarchy()->NextNet(nPosition, FALSE));
    auto* pSecond = static_cast<CMultiObject*>(pDocument->GetHierarchy()->NextNet(nPosition, FALSE));
    ASSERT_TRUE(pFirst != nullptr && pSecond != nullptr);
    const int nMembers = pFirst->GetMemberCount() + pSecond->GetMemberCount();
    const int32_t nGone = pSecond->GetFirstMemberNumber();
    pDocument->MergeNets(status, pFirst, pFirst);
    EXPECT_EQ(pFirst->GetMemberCount(), nMembers - pSecond->GetMemberCount());
    pDocument->MergeNets(status, pFirst, pSecond);
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_EQ(pFirst->GetMemberCount(), nMembers);
    EXPECT_EQ(pDocument->GetHierarchy()->FindNet(nGone, status), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_NOT_FOUND);
}

} // namespace
