// Randomised runs of edits over a small generated page with buses, labels, net elements and
// connectors. Each edit is one edit capture ended by the incremental rebuild; after it the page
// invariants hold, reverting the capture gives back the nets before it and redoing it the nets
// after it, and a full rebuild agrees with the incremental one.
#include "page_invariants.h"

#include "elements/connector.h"
#include "elements/edit_session.h"
#include "elements/instance_element.h"
#include "elements/page_connectivity.h"
#include "elements/polyline_element.h"
#include "tests/generator/design_generator.h"

#include <gtest/gtest.h>

#include <iterator>
#include <numeric>
#include <random>
#include <string>

namespace {

class CEditRun {
public:
    explicit CEditRun(uint32_t nSeed) : m_random(nSeed) {
        wd_gen::CDesignShape shape;
        shape.bExtras = true;
        shape.nDivisor = 20; // 50 parts in two rows
        shape.nSeed = nSeed;
        m_pDesign = std::make_unique<wd_gen::CGeneratedDesign>(shape);
        CStatus status;
        CPageConnectivity::Get().Rebuild(&Page(), TRUE, status);
    }

    CDrawingPage& Page() { return m_pDesign->Page(); }

    // One random edit; its name for the failure message.
    std::string Edit() {
        CStatus status;
        // Drawing and joining outweigh deleting, so that the page keeps its wires.
        static constexpr int kWeights[] = {4, 2, 1, 3, 1, 1, 2, 1, 1, 2, 2};
        int nPick = Pick(std::accumulate(std::begin(kWeights), std::end(kWeights), 0)), nEdit = 0;
        while (nPick >= kWeights[nEdit])
            nPick -= kWeights[nEdit++];
        switch (nEdit) {
        case 0: {
            std::vector<POINT> points{GridPoint()};
            for (int n = 1 + Pick(3); n > 0; --n) {
                POINT p = points.back();
                (Pick(2) != 0 ? p.x : p.y) += (Pick(7) - 3) * 10;
                if (p.x != points.back().x || p.y != points.back().y)
                    points.push_back(p);
            }
            if (points.size() < 2)
                points.push_back(POINT{points[0].x + 20, points[0].y});
            Page().AddWireFromPoints(status, points.data(), static_cast<int>(points.size()), 48);
            return "draw a wire";
        }
        case 1:
            if (CPolylineElement* p = AnyList()) {
                const POINT at = GridPoint();
                p->MovePoint(Pick(p->GetPointCount()), at.x, at.y);
            }
            return "move a vertex";
        case 2:
            if (CPolylineElement* p = AnyList(); p != nullptr && p->GetPointCount() >= 2) {
                const int k = Pick(p->GetPointCount() - 1);
                const POINT a = p->GetPoint(k), b = p->GetPoint(k + 1);
                CPageConnectivity::Get().CutBetweenPoints(&Page(), p, a.x, a.y, b.x, b.y, status);
            }
            return "cut a wire";
        case 3:
            // A wire from one point list's end to another's: the clean-up joins what meets end to
            // end.
            if (CPolylineElement* p = AnyList(), *q = AnyList(); p != nullptr && q != nullptr && p != q) {
                const POINT ends[] = {p->GetPoint(p->GetPointCount() - 1), q->GetPoint(0)};
                if (ends[0].x != ends[1].x || ends[0].y != ends[1].y)
                    Page().AddWireFromPoints(status, ends, 2, 48);
            }
            return "join two wires";
        case 4:
            if (CPolylineElement* p = AnyList())
                Page().RemovePolylineElement(p);
            return "delete a wire";
        case 5: {
            const POINT at = GridPoint();
            m_pDesign->PlacePart(status, at.x, at.y, Pick(4));
            return "place a part";
        }
        case 6:
            if (CElementItem* p = AnyPart())
                p->MoveBy(status, (Pick(5) - 2) * 10, (Pick(5) - 2) * 10);
            return "move a part";
        case 7:
            if (CElementItem* p = AnyPart())
                p->SetOrientation(status, (p->GetOrientation() + 1) % 4);
            return "turn a part";
        case 8:
            if (CElementItem* p = AnyPart())
                Page().RemoveInstanceElement(p);
            return "remove a part";
        case 9:
            if (CPolylineElement* p = AnyList()) {
                static const char* const kPlain[] = {"S1", "S2", "CLK", ""};
                static const char* const kRange[] = {"B0[0:7]", "B0[0:3]", "C[2:5]", ""};
                p->SetConnectionName(status, p->Kind() == WD_KIND_BUS ? kRange[Pick(4)] : kPlain[Pick(4)]);
            }
            return "rename";
        default: {
            const CShortPtrArray& connectors = Page().GetList(CDrawingPage::kConnectors);
            if (connectors.GetSize() > 0) {
                auto* p = static_cast<CConnector*>(connectors.GetAt(Pick(connectors.GetSize())));
                CPolylineElement* pTo = AnyList();
                const POINT at = pTo != nullptr ? pTo->GetPoint(Pick(pTo->GetPointCount())) : GridPoint();
                Pick(2) != 0 ? p->SetStartPoint(status, at.x, at.y) : p->SetEndPoint(status, at.x, at.y);
            }
            return "move a connector";
        }
        }
    }

private:
    int Pick(int n) { return n > 0 ? static_cast<int>(m_random() % static_cast<uint32_t>(n)) : 0; }
    POINT GridPoint() {
        return POINT{100 + Pick(m_pDesign->GetColumns() * 20) * 10,
                     100 + Pick(m_pDesign->GetRows() * 10) * 10};
    }
    CPolylineElement* AnyList() {
        const CShortPtrArray& lists = Page().GetList(CDrawingPage::kPolylines);
        return lists.GetSize() > 0 ? static_cast<CPolylineElement*>(lists.GetAt(Pick(lists.GetSize())))
                                   : nullptr;
    }
    CElementItem* AnyPart() {
        const CShortPtrArray& parts = Page().GetList(CDrawingPage::kInstances);
        return parts.GetSize() > 0 ? static_cast<CElementItem*>(parts.GetAt(Pick(parts.GetSize()))) : nullptr;
    }

    std::mt19937 m_random;
    std::unique_ptr<wd_gen::CGeneratedDesign> m_pDesign;
};

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += "\n  " + line;
    return text;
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
