// Randomised runs of edits over a small generated page with attachable pins, range pins, buses,
// labels, net elements and connectors. Each edit is one edit capture ended by the incremental
// rebuild; after it the page invariants hold, reverting the capture gives back the nets before it
// and redoing it the nets after it, and a full rebuild agrees with the incremental one.
#include "page_edits.h"
#include "page_invariants.h"

#include "elements/blocks/net_element.h"
#include "elements/instances/instance_element.h"
#include "elements/instances/instance_pin.h"
#include "elements/pages/edit_session.h"
#include "elements/pages/page_connectivity.h"
#include "elements/wires/connection_item.h"
#include "elements/wires/connection_names.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace {

class CEditRun {
public:
    explicit CEditRun(uint32_t nSeed)
        : m_random(nSeed), m_pDesign(std::make_unique<wd_gen::CGeneratedDesign>(wd_runs::RunShape(nSeed))),
          m_editor(*m_pDesign, [this] { return static_cast<uint32_t>(m_random()); }) {
        CStatus status;
        CPageConnectivity::Get().Rebuild(&Page(), TRUE, status);
    }

    CDrawingPage& Page() { return m_pDesign->Page(); }
    std::string Edit() { return m_editor.Edit(); }

private:
    std::mt19937 m_random;
    std::unique_ptr<wd_gen::CGeneratedDesign> m_pDesign;
    wd_runs::CPageEditor m_editor;
};

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += "\n  " + line;
    return text;
}

// What the runs compare is there to compare: pins attached to wires, pins meeting pin to pin,
// nets joined by labels of one name in any case, bus members reached by their labels and by a
// range pin's members, and net elements on wires.
TEST(GeneratedPageTest, ItsPinsLabelsMembersAndNetElementsConnect) {
    wd_gen::CGeneratedDesign design(wd_runs::RunShape(1));
    CDrawingPage& page = design.Page();
    CStatus status;
    CPageConnectivity& connectivity = CPageConnectivity::Get();
    connectivity.Rebuild(&page, TRUE, status);
    auto netOf = [&](CModelObject* p) { return connectivity.ResolveOwner(&page, p, status); };
    ASSERT_GE(design.GetRows(), 2);

    int nLinked = 0;
    for (CKind13Element* pPart : design.m_parts)
        for (int k = 0; k < pPart->GetPinCount(); ++k)
            nLinked += connectivity.GetPinWireLink(pPart->GetPin(k)) != nullptr;
    EXPECT_GT(nLinked, 9 * static_cast<int>(design.m_parts.size())) << "nearly every pin on its wire";

    // Pin row 2 of the rows' first wires carries CLK, clk, Clk: one net; the pair past each row's
    // end meets pin to pin with the local PAIR element at their common point.
    std::vector<CGraphicItem*> clock;
    for (int i = 0; i < page.GetConnectionItems().GetSize(); ++i) {
        auto* pItem = static_cast<CGraphicItem*>(page.GetConnectionItems().GetAt(i));
        if (CConnectionNameMap::KeyOf(pItem->GetName(status)) == CString("CLK"))
            clock.push_back(pItem);
    }
    EXPECT_EQ(clock.size(), 1u) << "one clock net";
    const CShortPtrArray& locals = page.GetList(CDrawingPage::kKind38List);
    int nPairs = 0;
    for (int i = 0; i < locals.GetSize(); ++i) {
        auto* pElement = static_cast<CModelObject*>(locals.GetAt(i));
        CGraphicItem* pNet = netOf(pElement);
        if (pElement->GetName(status) == CString("PAIR") && pNet != nullptr && pNet->GetPins().GetSize() >= 2)
            ++nPairs;
    }
    EXPECT_EQ(nPairs, design.GetRows()) << "each pair's pins and element in one net";

    // Each range pin stands on its row's bus and its members resolve to the bus's member nets,
    // the labelled stubs among them.
    ASSERT_EQ(static_cast<int>(design.m_rangeParts.size()), design.GetRows());
    for (CKind13Element* pPart : design.m_rangeParts) {
        auto* pRange = dynamic_cast<CRangePin*>(pPart->GetPin(0));
        ASSERT_NE(pRange, nullptr);
        EXPECT_NE(connectivity.GetPinWireLink(pRange), nullptr);
        ASSERT_EQ(pRange->GetMemberCount(), 8);
        for (int m = 0; m < 8; ++m)
            EXPECT_NE(pRange->GetMember(m, status)->ResolveConnection(status), nullptr) << m;
        EXPECT_FALSE(pRange->GetMember(0, status)->ResolveConnection(status)->GetWires().IsEmpty())
            << "the member labelled on its stub";
    }
    int nOnWires = 0;
    for (CDrawingPage::EList list :
         {CDrawingPage::kKind23List, CDrawingPage::kKind37List, CDrawingPage::kKind38List})
        for (int i = 0; i < page.GetList(list).GetSize(); ++i)
            nOnWires += static_cast<CNetElement*>(page.GetList(list).GetAt(i))->GetLink() != nullptr;
    EXPECT_EQ(nOnWires, 3 * design.GetRows()) << "the 23, 37 and 38 elements on the rows' wires";
}

class PageRunTest : public ::testing::TestWithParam<uint32_t> {};

TEST_P(PageRunTest, EveryStepKeepsThePageWholeAndAgreesWithAFullRebuild) {
    CEditRun run(GetParam());
    CDrawingPage& page = run.Page();
    ASSERT_EQ(Joined(wd_runs::CheckPage(page)), "") << "the generated page";
    constexpr int kSteps = 500;
    for (int nStep = 0; nStep < kSteps; ++nStep) {
        const wd_runs::CNetSnapshot before = wd_runs::TakeSnapshot(page);
        CStatus status;
        CEditSession::Begin(&page, status);
        const std::string edit = run.Edit();
        CEditSession::Rebuild(&page, status, FALSE);
        SCOPED_TRACE(testing::Message() << "seed " << GetParam() << ", step " << nStep << ": " << edit);
        ASSERT_EQ(Joined(wd_runs::CheckPage(page)), "");
        const wd_runs::CNetSnapshot after = wd_runs::TakeSnapshot(page);

        // A revert gives back the elements; the connections follow through the rebuild of the
        // capture's records, as after any edit.
        CEditSession::ProcessRecords(&page, status);
        CEditSession::Rebuild(&page, status, FALSE);
        ASSERT_EQ(wd_runs::Describe(before, wd_runs::TakeSnapshot(page)), "") << "reverted";
        ASSERT_EQ(Joined(wd_runs::CheckPage(page)), "") << "reverted";
        CEditSession::ProcessRecords(&page, status);
        CEditSession::Rebuild(&page, status, FALSE);
        ASSERT_EQ(wd_runs::Describe(after, wd_runs::TakeSnapshot(page)), "") << "redone";
        CEditSession::End(&page, status);

        CPageConnectivity::Get().Rebuild(&page, TRUE, status);
        ASSERT_EQ(Joined(wd_runs::CheckPage(page)), "") << "after a full rebuild";
        ASSERT_EQ(wd_runs::Describe(after, wd_runs::TakeSnapshot(page)), "") << "a full rebuild";
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, PageRunTest, ::testing::Values(1u, 2u, 3u, 4u, 5u, 6u));

} // namespace
