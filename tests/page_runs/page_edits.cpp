/*
 * Makes random changes to a generated page, one per call of Edit. The kind of edit, its target and
 * its distances are all drawn through Pick, so a source that repeats its numbers repeats the
 * choices. Edit draws the kind by weight, finds a target through AnyList, AnyPart or
 * AnyNetElement, and then calls the page, the element or the connectivity. It does not rebuild the
 * nets; the caller does that afterwards. An edit that finds no target changes nothing and still
 * returns its name.
 */
#include "page_edits.h"

#include "elements/blocks/net_element.h"
#include "elements/instances/instance_element.h"
#include "elements/pages/drawing_page.h"
#include "elements/pages/page_connectivity.h"
#include "elements/wires/connector.h"
#include "elements/wires/polyline_element.h"

#include <iterator>
#include <numeric>
#include <vector>

namespace wd_runs {

wd_gen::CDesignShape RunShape(uint32_t nSeed) {
    wd_gen::CDesignShape shape;
    shape.bExtras = true;
    shape.nDivisor = 20; // 50 parts in two rows
    shape.nSeed = nSeed;
    return shape;
}

// Both coordinates are multiples of 10 from 100 upward: with 3 columns Pick(60) gives 0 to 59, so
// x runs from 100 to 690.
POINT CPageEditor::GridPoint() {
    return POINT{100 + Pick(m_design.GetColumns() * 20) * 10, 100 + Pick(m_design.GetRows() * 10) * 10};
}

// Wires and buses share this list, so a caller that must tell them apart asks for Kind. The result
// is null on a page without point lists, and callers have to test for it.
CPolylineElement* CPageEditor::AnyList() {
    const CShortPtrArray& lists = Page().GetList(CDrawingPage::kPolylines);
    return lists.GetSize() > 0 ? static_cast<CPolylineElement*>(lists.GetAt(Pick(lists.GetSize()))) : nullptr;
}

CElementItem* CPageEditor::AnyPart() {
    const CShortPtrArray& parts = Page().GetList(CDrawingPage::kInstances);
    return parts.GetSize() > 0 ? static_cast<CElementItem*>(parts.GetAt(Pick(parts.GetSize()))) : nullptr;
}

CModelObject* CPageEditor::AnyNetElement() {
    // The three lists are poured into one so that the odds go by element and not by list: with 3,
    // 0 and 1 elements, each has one chance in four.
    std::vector<CModelObject*> elements;
    for (CDrawingPage::EList list :
         {CDrawingPage::kKind23List, CDrawingPage::kKind37List, CDrawingPage::kKind38List})
        for (int i = 0; i < Page().GetList(list).GetSize(); ++i)
            elements.push_back(static_cast<CModelObject*>(Page().GetList(list).GetAt(i)));
    return elements.empty() ? nullptr
                            : elements[static_cast<size_t>(Pick(static_cast<int>(elements.size())))];
}

std::string CPageEditor::Edit() {
    CStatus status;
    // Drawing and joining outweigh deleting, so that the page keeps its wires.
    static constexpr int kWeights[] = {4, 2, 1, 3, 1, 1, 2, 1, 1, 2, 3, 1, 2, 1};
    // The weights add up to 25, so nPick is 0 to 24, and the loop takes off weights until the rest
    // falls inside one. A draw of 8 loses 4, 2 and 1, and the remaining 1 is below the 3 of entry
    // 3, a join. The entries stand in the order of the cases below, so a new edit needs both a
    // weight and a case.
    int nPick = Pick(std::accumulate(std::begin(kWeights), std::end(kWeights), 0)), nEdit = 0;
    while (nPick >= kWeights[nEdit])
        nPick -= kWeights[nEdit++];
    switch (nEdit) {
    case 0: {
        std::vector<POINT> points{GridPoint()};
        // One to three steps, each along one axis by -30 to 30. A step of zero is dropped, so no
        // two neighbouring points coincide.
        for (int n = 1 + Pick(3); n > 0; --n) {
            POINT p = points.back();
            (Pick(2) != 0 ? p.x : p.y) += (Pick(7) - 3) * 10;
            if (p.x != points.back().x || p.y != points.back().y)
                points.push_back(p);
        }
        // Reached when every step came out as zero; a line needs two points.
        if (points.size() < 2)
            points.push_back(POINT{points[0].x + 20, points[0].y});
        // Now and then a bus.
        if (Pick(4) == 0) {
            Page().AddBusFromPoints(status, points.data(), static_cast<int>(points.size()), 48);
            return "draw a bus";
        }
        Page().AddWireFromPoints(status, points.data(), static_cast<int>(points.size()), 48);
        return "draw a wire";
    }
    case 1:
        // An end dragged along its segment, so that segments stay across or down as drawn.
        if (CPolylineElement* p = AnyList(); p != nullptr && p->GetPointCount() >= 2) {
            const bool bLast = Pick(2) != 0;
            // The neighbour of the last point is the one before it, and that of the first is point
            // 1, hence the need for two points.
            const int nEnd = bLast ? p->GetPointCount() - 1 : 0;
            const POINT end = p->GetPoint(nEnd), next = p->GetPoint(bLast ? nEnd - 1 : 1);
            // Only the coordinate that runs along the segment changes: an end at (200,100) with
            // its neighbour at (150,100) and a draw of 5 goes to (220,100).
            POINT at = end;
            (end.y == next.y ? at.x : at.y) += (Pick(7) - 3) * 10;
            p->MovePoint(nEnd, at.x, at.y);
        }
        return "move an end";
    case 2:
        if (CPolylineElement* p = AnyList(); p != nullptr && p->GetPointCount() >= 2) {
            // Picks a segment by its first point: three points give k as 0 or 1, so k + 1 stays in
            // range.
            const int k = Pick(p->GetPointCount() - 1);
            const POINT a = p->GetPoint(k), b = p->GetPoint(k + 1);
            CPageConnectivity::Get().CutBetweenPoints(&Page(), p, a.x, a.y, b.x, b.y, status);
        }
        return "cut a wire";
    case 3:
        // A wire from one point list's end to another's, across then down as wires are drawn:
        // the clean-up joins what meets end to end.
        if (CPolylineElement* p = AnyList(), *q = AnyList(); p != nullptr && q != nullptr && p != q) {
            // Runs from the last point of p to the first point of q. From (100,100) to (150,180)
            // the corner is (150,100); ends on one row or column need no corner, and ends that
            // already meet get no new line.
            const POINT from = p->GetPoint(p->GetPointCount() - 1), to = q->GetPoint(0);
            std::vector<POINT> points{from};
            if (from.x != to.x && from.y != to.y)
                points.push_back(POINT{to.x, from.y});
            points.push_back(to);
            if (from.x != to.x || from.y != to.y) {
                const int n = static_cast<int>(points.size());
                // The new line takes its kind from p alone, whatever q is.
                p->Kind() == WD_KIND_BUS ? Page().AddBusFromPoints(status, points.data(), n, 48)
                                         : Page().AddWireFromPoints(status, points.data(), n, 48);
            }
        }
        return "join two wires";
    case 4:
        if (CPolylineElement* p = AnyList())
            Page().RemovePolylineElement(p);
        return "delete a wire";
    case 5: {
        const POINT at = GridPoint();
        m_design.PlacePart(status, at.x, at.y, Pick(4));
        return "place a part";
    }
    case 6:
        if (CElementItem* p = AnyPart())
            p->MoveBy(status, (Pick(5) - 2) * 10, (Pick(5) - 2) * 10);
        return "move a part";
    case 7:
        // Quarter turns wrap round: orientation 3 goes back to 0.
        if (CElementItem* p = AnyPart())
            p->SetOrientation(status, (p->GetOrientation() + 1) % 4);
        return "turn a part";
    case 8:
        if (CElementItem* p = AnyPart())
            Page().RemoveInstanceElement(p);
        return "remove a part";
    case 9: {
        const CShortPtrArray& connectors = Page().GetList(CDrawingPage::kConnectors);
        if (connectors.GetSize() > 0) {
            auto* p = static_cast<CConnector*>(connectors.GetAt(Pick(connectors.GetSize())));
            CPolylineElement* pTo = AnyList();
            // Aims at an existing vertex where there is one, so that the connector end has
            // something to meet; a page without point lists gives a grid point.
            const POINT at = pTo != nullptr ? pTo->GetPoint(Pick(pTo->GetPointCount())) : GridPoint();
            Pick(2) != 0 ? p->SetStartPoint(status, at.x, at.y) : p->SetEndPoint(status, at.x, at.y);
        }
        return "move a connector";
    }
    case 10:
        // Labels of names that other nets carry too, in either case.
        if (CPolylineElement* p = AnyList(); p != nullptr && p->GetPointCount() > 0) {
            static const char* const kPlain[] = {"CLK", "clk", "SHARED", "DA0", "db3", "G0", "PAIR"};
            static const char* const kRange[] = {"DA[0:7]", "DB[0:7]", "da[0:3]", "DB[4:7]"};
            // The label sits on a vertex of its own point list. The bounds 4 and 7 below are the
            // lengths of the two name tables and must change with them.
            const POINT at = p->GetPoint(Pick(p->GetPointCount()));
            p->AddLabel(status, p->Kind() == WD_KIND_BUS ? kRange[Pick(4)] : kPlain[Pick(7)], at.x, at.y,
                        nullptr, 0, 48);
        }
        return "label a wire";
    case 11:
        if (CPolylineElement* p = AnyList(); p != nullptr && p->GetLabels().GetSize() > 0)
            p->RemoveLabel(status,
                           static_cast<CModelObject*>(p->GetLabels().GetAt(Pick(p->GetLabels().GetSize()))));
        return "remove a label";
    case 12:
        if (CModelObject* p = AnyNetElement()) {
            auto* pElement = static_cast<CNetElement*>(p);
            // Onto a vertex of some point list, or to a grid point.
            CPolylineElement* pTo = Pick(2) != 0 ? AnyList() : nullptr;
            // Reached with no point list in half of the draws, and also when the page has none;
            // both fall back to the grid.
            const POINT at = pTo != nullptr ? pTo->GetPoint(Pick(pTo->GetPointCount())) : GridPoint();
            pElement->SetPosition(status, at.x, at.y);
        }
        return "move a net element";
    // Entry 13, the last weight, is the one value of nEdit that lands here.
    default:
        if (CModelObject* p = AnyNetElement())
            Page().RemoveElementOfKind(p);
        return "delete a net element";
    }
}

} // namespace wd_runs
