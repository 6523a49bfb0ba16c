// The model walker over generated designs: groups by reference with their unit slots, the pins
// of a group with unit suffixes and the pins of units that are not placed, the hierarchical
// instances and their range pins, and the collecting pass's refusals.
#include "elements/instances/instance_element.h"
#include "elements/pages/drawing_page.h"
#include "export/framework/model_walker.h"
#include "netlist_fixture.h"
#include "storage/stored_item_container.h"

#include <string>
#include <utility>
#include <vector>

namespace wd_netlist_test {
namespace {

std::vector<std::string> Groups(CModelWalkJob& walker) {
    std::vector<std::string> references;
    while (walker.NextGroup())
        references.emplace_back(walker.GetCurrentReference().GetString());
    return references;
}

// name=text for each pin of the current group; a pin of a unit not placed is marked "-".
std::vector<std::string> Pins(CModelWalkJob& walker, int nMode) {
    std::vector<std::string> pins;
    while (walker.Run(nMode))
        pins.push_back(std::string(walker.GetPinName().GetString()) + "=" + walker.GetPinText().GetString() +
                       (walker.GetPinPart() == nullptr ? "-" : ""));
    return pins;
}

bool SeekGroup(CModelWalkJob& walker, const char* pszReference) {
    while (walker.NextGroup())
        if (walker.GetCurrentReference() == pszReference)
            return true;
    return false;
}

using WalkerTest = NetlistTest;

TEST_F(WalkerTest, PartsGroupByReferenceInTreeOrderAndAPackageKeepsItsUnitsApart) {
    CInstanceItem* pTop = Generate(FlatShape());
    ASSERT_NE(pTop, nullptr);
    CModelWalkJob walker(m_pDesign->Document(), CModelWalkJob::kKeepFileNames);
    walker.Collect(pTop);
    EXPECT_EQ(Groups(walker), (std::vector<std::string>{"V1", "R1", "R2", "C1", "IC1"}));
    // The masters' files, each once: every part here comes from the design's own file.
    std::vector<std::string> files;
    while (walker.NextFileName())
        files.emplace_back(walker.GetCurrentFileName().GetString());
    EXPECT_EQ(files, (std::vector<std::string>{"design.wdp"}));
    // A second sweep starts again from the first group.
    EXPECT_EQ(Groups(walker).size(), 5u);

    ASSERT_TRUE(SeekGroup(walker, "IC1"));
    ASSERT_EQ(walker.GetCurrentGroup()->size(), 4u);
    EXPECT_EQ(walker.GetUnitSlotMask(), 0xC) << "units A and B of four";
    // The representative is the lowest identity word of the filled slots.
    EXPECT_EQ(walker.GetCurrentPart(), (*walker.GetCurrentGroup())[0]);
    // Every pin name occurs with several pin texts, so each keeps its unit.
    EXPECT_EQ(Pins(walker, 0),
              (std::vector<std::string>{"A_A=1", "B_A=2", "Y_A=3", "A_B=4", "B_B=5", "Y_B=6"}));
    EXPECT_EQ(Pins(walker, 1),
              (std::vector<std::string>{"A_A=1", "B_A=2", "Y_A=3", "A_B=4", "B_B=5", "Y_B=6", "A_C=9-",
                                        "B_C=10-", "Y_C=8-", "A_D=12-", "B_D=13-", "Y_D=11-"}));
    while (walker.NextGroup()) {
    }
    ASSERT_TRUE(SeekGroup(walker, "R1"));
    EXPECT_EQ(walker.GetUnitSlotMask(), 0) << "one slot";
    EXPECT_EQ(Pins(walker, 1), (std::vector<std::string>{"1=1", "2=2"}));
    EXPECT_EQ(walker.GetNamedValue("{Value}"), CString("1k"));
    while (walker.NextGroup()) {
    }
}

TEST_F(WalkerTest, DistinctGroupsAndTwoWalksGiveOneSequence) {
    CInstanceItem* pTop = Generate(PartsShape(3, 13));
    ASSERT_NE(pTop, nullptr);
    std::vector<std::string> runs[2];
    for (auto& run : runs) {
        CModelWalkJob walker(m_pDesign->Document(), CModelWalkJob::kKeepNames | CModelWalkJob::kKeepStack);
        SharedInstanceStack().Clear();
        walker.Collect(pTop);
        while (walker.NextDistinctGroup())
            run.emplace_back(walker.GetCurrentReference().GetString());
        while (walker.NextConnection())
            run.emplace_back(walker.GetConnectionKey().GetString());
    }
    EXPECT_EQ(runs[0], runs[1]);
    EXPECT_EQ(runs[0].front(), "V1");
    EXPECT_EQ(runs[0][4], "U1") << "the part definitions, then the top's blocks in placement order";
}

// A group's reference text is the part definition it places, not its reference: the distinct
// groups give each definition once (R2 is a second RES, and the package's units are one 7400).
TEST_F(WalkerTest, TheDistinctGroupsAreOnePerPartDefinition) {
    CInstanceItem* pTop = Generate(FlatShape());
    ASSERT_NE(pTop, nullptr);
    CModelWalkJob walker(m_pDesign->Document(), 0);
    walker.Collect(pTop);
    std::vector<std::string> groups;
    while (walker.NextGroup())
        groups.push_back(std::string(walker.GetCurrentReference().GetString()) + "=" +
                         walker.GetReferenceText().GetString());
    EXPECT_EQ(groups, (std::vector<std::string>{"V1=VSRC", "R1=RES", "R2=RES", "C1=CAP", "IC1=7400"}));
    std::vector<std::string> distinct;
    while (walker.NextDistinctGroup())
        distinct.emplace_back(walker.GetCurrentReference().GetString());
    EXPECT_EQ(distinct, (std::vector<std::string>{"V1", "R1", "C1", "IC1"}));
}

TEST_F(WalkerTest, HierarchicalInstancesAreKeptByNameAndStackedOncePerDefinitionWhenAsked) {
    // The top places three blocks of DEF1.
    CInstanceItem* pTop = Generate(PartsShape(2, 4));
    ASSERT_NE(pTop, nullptr);
    SharedInstanceStack().Clear();
    CModelWalkJob all(m_pDesign->Document(), CModelWalkJob::kKeepNames | CModelWalkJob::kKeepStack);
    all.Collect(pTop);
    const int nBlocks = static_cast<int>(m_pDesign->Blocks(0).size());
    ASSERT_GT(nBlocks, 1);
    EXPECT_EQ(all.GetHierarchyStack()->GetCount(), nBlocks);

    SharedInstanceStack().Clear();
    CModelWalkJob once(m_pDesign->Document(),
                       CModelWalkJob::kKeepNames | CModelWalkJob::kKeepStack | CModelWalkJob::kFromMaster);
    once.Collect(pTop);
    // One block of DEF1, yet every instance by name.
    EXPECT_EQ(once.GetHierarchyStack()->GetCount(), 1);
    int nConnections = 0;
    while (once.NextConnection())
        ++nConnections;
    EXPECT_EQ(nConnections, nBlocks);
    std::vector<std::string> titles;
    while (once.NextDistinctConnection())
        titles.emplace_back(once.GetConnectionFileTitle().GetString());
    EXPECT_EQ(titles, (std::vector<std::string>{"DEF1"}));
}

TEST_F(WalkerTest, ARangePinIsVisitedMemberByMember) {
    CInstanceItem* pTop = Generate(PartsShape(2, 3));
    ASSERT_NE(pTop, nullptr);
    CModelWalkJob walker(m_pDesign->Document(), CModelWalkJob::kKeepNames);
    walker.Collect(pTop);
    ASSERT_TRUE(walker.NextConnection());
    std::vector<std::string> pins;
    while (walker.NextConnectionPin())
        pins.emplace_back(walker.GetConnectionName(TRUE).GetString());
    EXPECT_EQ(pins, (std::vector<std::string>{"A", "Y", "P", "D0", "D1", "D2", "D3", "E1"}));
    // The cursor starts again after its end.
    ASSERT_TRUE(walker.NextConnectionPin());
    EXPECT_EQ(walker.GetConnectionName(TRUE), CString("A"));
}

// The pass refuses a reference with "?", a unit claimed twice (R2 renamed R1) and a unit of another list
// (the package's second unit renamed R1, beyond the one slot R1 made; its first unit, within that slot,
// is refused for its list too rather than taken as claiming R1 twice), with the specific message first
// and then the walk's own; the walker is dead afterwards.
TEST_F(WalkerTest, TheCollectingPassRefusesUnnumberedReferencesAndUnitsClaimedTwice) {
    struct Case {
        const char* pszElement;
        const char* pszText;
        const char* pszMessage;
    } const cases[] = {{"IC1A", "?1", "still holds"},
                       {"R2", "R1", "Two parts are unit R1"},
                       {"IC1B", "R1", "the other units of R1 from another"},
                       {"IC1A", "R1", "the other units of R1 from another"}};
    int nCase = 0;
    for (const Case& c : cases) {
        CInstanceItem* pTop = Generate(FlatShape(), "case" + std::to_string(++nCase));
        ASSERT_NE(pTop, nullptr);
        CStoredItemContainer* pDefinition = m_pDesign->Definition(0);
        CStatus status;
        CDrawingPage* pPage = pDefinition->LoadItem(0, status);
        ASSERT_NE(pPage, nullptr);
        auto* pPart = static_cast<CKind13Element*>(pPage->FindInstanceByName(c.pszElement, status));
        ASSERT_NE(pPart, nullptr) << c.pszElement;
        pPart->SetText(status, c.pszText);
        LoggedLines().clear();
        CModelWalkJob walker(m_pDesign->Document(), 0);
        bool bThrown = false;
        try {
            walker.Collect(pTop);
        } catch (CException* pException) {
            pException->Delete();
            bThrown = true;
        }
        EXPECT_TRUE(bThrown) << c.pszText;
        EXPECT_FALSE(walker.IsAlive());
        EXPECT_FALSE(walker.NextGroup());
        EXPECT_TRUE(Logged(c.pszMessage)) << c.pszText;
        m_pDesign.reset();
    }
}

} // namespace
} // namespace wd_netlist_test
