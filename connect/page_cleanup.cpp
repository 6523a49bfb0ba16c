// The clean-up of point lists before a rebuild: stretches that run back over themselves are
// folded, segments shared with another point list of the kind removed, lists that meet end to end
// joined, and doubled vertices and vertices inside straight runs dropped.
#include "connect/net_objects.h"
#include "connect/page_nets.h"
#include "dbcore/objects/attribute.h"
#include "elements/pages/drawing_page.h"
#include "elements/pages/edit_session.h"
#include "elements/wires/point_node.h"
#include "elements/wires/polyline_element.h"
#include "elements/wires/segment_geometry.h"

#include <memory>

using namespace wd_connect;

namespace {

bool SamePoint(POINT a, POINT b) {
    return a.x == b.x && a.y == b.y;
}

bool OnSegment(POINT p, POINT a, POINT b) {
    return PointOnSegment(p.x, p.y, a.x, a.y, b.x, b.y) != 0;
}

// Tests the pointer against the page's list without reading the object. A cut or a join may take
// pList off the page, so callers ask this first and read pList again only when the answer is yes.
bool Listed(CDrawingPage* pPage, const CPolylineElement* pList) {
    return Holds(pPage->GetList(CDrawingPage::kPolylines), static_cast<const CModelObject*>(pList));
}

// A restart bound no real page reaches: a fixer that keeps reporting without changing anything
// must not hold the editor forever.
constexpr int kMaxRestarts = 100000;

} // namespace

// With bFull, the lists of the page are only offered to JoinAtEnds. Otherwise the lists in the
// edit capture go through absorbing, the three fixers and the vertex clean-up. The first failure
// ends the run and is returned, and nothing here undoes the changes made before it. Success codes
// of the fixers stay inside, so a good run returns 0.
CStatus CPageNets::CleanUpPolylines(CStatus& status, BOOL bFull) {
    status = 0;
    if (bFull) {
        CShortPtrArray& lists = m_pPage->GetList(CDrawingPage::kPolylines);
        // A join can shorten the array during the walk, hence the direction from the back and the
        // bound test below: if i reaches 3 when three lists are left, that position is passed
        // over.
        for (int i = lists.GetSize() - 1; i >= 0; --i) {
            if (i >= lists.GetSize())
                continue;
            auto* pList = dynamic_cast<CPolylineElement*>(static_cast<CModelObject*>(lists.GetAt(i)));
            if (pList == nullptr)
                continue;
            CStatus fixStatus;
            JoinAtEnds(fixStatus, pList);
            if (fixStatus.IsFailure())
                return status = fixStatus;
        }
        return status;
    }

    const CEditCapture& capture = CEditSession::GetCapture(m_pPage);
    // Builds a new vector at each call, because the set of changed and listed elements can shift
    // while the fixers work. Iterating over the capture itself would not survive that.
    auto changedLists = [&] {
        std::vector<CPolylineElement*> lists;
        for (const CRecordMap::Entry& entry : capture.changed.Entries()) {
            auto* pList = dynamic_cast<CPolylineElement*>(entry.pElement);
            if (pList != nullptr && Listed(m_pPage, pList))
                lists.push_back(pList);
        }
        return lists;
    };
    for (CPolylineElement* pList : changedLists())
        AbsorbPointsOnSegments(pList);

    using Fixer = CStatus (CPageNets::*)(CStatus&, CPolylineElement*);
    // Pairs each fixer with the success code that asks for another pass. A fixer is repeated until
    // a pass brings no such code, and only then does the next one start; an earlier fixer is not
    // run again.
    const std::pair<Fixer, DWORD> fixers[] = {{&CPageNets::FoldOverlappingSegments, WD_S_POLYLINE_CUT},
                                              {&CPageNets::RemoveSharedSegments, WD_S_POLYLINE_CUT},
                                              {&CPageNets::JoinAtEnds, WD_S_POLYLINE_JOINED}};
    for (auto [pfnFix, nRestart] : fixers) {
        for (int nRun = 0; nRun < kMaxRestarts; ++nRun) {
            bool bRestart = false;
            for (CPolylineElement* pList : changedLists()) {
                // The vector is older than the calls already made in this pass, so both
                // memberships are tested again before pList is used.
                if (!capture.changed.Contains(pList) || !Listed(m_pPage, pList))
                    continue;
                CStatus fixStatus;
                (this->*pfnFix)(fixStatus, pList);
                if (fixStatus.IsFailure())
                    return status = fixStatus;
                // After a cut or join the vector may lack new lists and hold old ones. The pass is
                // therefore dropped and started again with a fresh vector.
                if (fixStatus.GetCode() == nRestart) {
                    bRestart = true;
                    break;
                }
            }
            if (!bRestart)
                break;
        }
    }
    // Runs after the fixers, so that vertices made surplus by cuts and joins go in the same
    // clean-up.
    for (CPolylineElement* pList : changedLists()) {
        CStatus fixStatus;
        RemoveRedundantVertices(fixStatus, pList);
        if (fixStatus.IsFailure())
            return status = fixStatus;
    }
    return status;
}

// Compares each segment A, taken from the end, with the segments B before it, and mends the first
// overlap found. The positions in v are those from before any insertion, so one call makes at most
// one cut; the caller repeats the call while it reports WD_S_POLYLINE_CUT.
CStatus CPageNets::FoldOverlappingSegments(CStatus& status, CPolylineElement* pList) {
    status = 0;
    const int n = pList->GetPointCount();
    std::vector<POINT> v;
    for (int i = 0; i < n; ++i)
        v.push_back(pList->GetPoint(i));
    // Inserts a vertex; whether it went in (a point that is already the vertex there or beside it
    // is refused), so that the positions after it are known.
    auto insert = [&](POINT p, int nIndex) {
        Note(pList);
        // The list is out of the index while its vertices change and goes back in whether or not
        // the insertion succeeded.
        pList->Unindex();
        bool bInserted = pList->InsertVertex(p.x, p.y, nIndex) == 0;
        pList->Reindex();
        return bInserted ? 1 : 0;
    };
    // Reports the cut only when the list changed, so that the clean-up's walk comes to an end.
    auto cut = [&](int nFirst, int nSecond) {
        const int nBefore = pList->GetPointCount();
        CPolylineElement* pNew = CutBetweenVertices(pList, nFirst, nSecond);
        // Listed stands before the second point count on purpose: a list that has left the page is
        // not read. The count is taken after the insertions, so these alone do not report a cut.
        bool bChanged = pNew != nullptr || !Listed(m_pPage, pList) || pList->GetPointCount() != nBefore;
        return status = bChanged ? WD_S_POLYLINE_CUT : 0;
    };
    for (int i = n - 1; i >= 1; --i) {
        const POINT a1 = v[i - 1], a2 = v[i];
        for (int j = i - 1; j >= 1; --j) {
            const POINT b1 = v[j - 1], b2 = v[j];
            // Code 5 is passed over as no overlap, 1 and 2 are handled as A within B, 3 as B
            // within A, and what remains as a partial overlap.
            const int c = CollinearOverlap(a1.x, a1.y, a2.x, a2.y, b1.x, b1.y, b2.x, b2.y);
            if (c == 5)
                continue;
            if (c == 1 || c == 2) {
                // A's ends go into B; A itself lies as many places further on as went in.
                int nShift = insert(a1, j);
                // Keeps B's vertices in running order. For B from (0,0) to (10,0) with j = 1 and A
                // from (3,0) to (7,0) with i = 5, the ends go in at 1 and 2, and A is then cut at
                // 6 and 7. With A reversed, (3,0) lies between b1 and (7,0) and also goes in at 1.
                nShift += insert(a2, OnSegment(a2, b1, a1) ? j : j + 1);
                return cut(i - 1 + nShift, i + nShift);
            }
            if (c == 3) {
                // A comes after B in the list, so vertices put into A leave B's positions j - 1
                // and j as they were.
                insert(b1, i);
                insert(b2, OnSegment(b2, a1, b1) ? i : i + 1);
                return cut(j - 1, j);
            }
            // Partial overlap: the end of B that lies inside A splits A there, and the part of A
            // on B goes.
            POINT inner = OnSegment(b1, a1, a2) && !SamePoint(b1, a1) && !SamePoint(b1, a2) ? b1 : b2;
            const int nShift = insert(inner, i);
            if (nShift == 0)
                return cut(i - 1, i);
            // The insertion split A at position i, and the half whose outer end lies on B goes.
            // For A from (0,0) to (10,0) and B from (6,0) to (15,0), the split is at (6,0); (0,0)
            // is off B, so the second half is cut.
            return OnSegment(a1, b1, b2) ? cut(i - 1, i) : cut(i, i + 1);
        }
    }
    return status;
}

// A segment counts as shared when another list of the same kind has the same two point nodes next
// to each other. The other list keeps the segment and pList gives it up. One shared segment is
// dealt with per call.
CStatus CPageNets::RemoveSharedSegments(CStatus& status, CPolylineElement* pList) {
    status = 0;
    const int nKind = pList->Kind();
    for (int k = 0; k + 1 < pList->GetPointCount(); ++k) {
        CPointNode* pN = pList->GetPointNode(k);
        CPointNode* pM = pList->GetPointNode(k + 1);
        for (CModelObject* pObject : Snapshot(pN->GetObjects())) {
            // The equal kind is what makes the cast below valid, so this test has to come first.
            if (pObject == static_cast<CModelObject*>(pList) || pObject->Kind() != nKind)
                continue;
            auto* pOther = static_cast<CPolylineElement*>(pObject);
            CStatus lookup;
            // A negative index fails both tests below. Neighbours on both sides are looked at,
            // because the other list may run the opposite way: with pN at 4, pM may be at 3 or 5.
            const int idx = pOther->IndexOfPoint(pN->GetX(), pN->GetY(), lookup);
            const bool bShared =
                (idx > 0 && pOther->GetPointNode(idx - 1) == pM) ||
                (idx >= 0 && idx < pOther->GetPointCount() - 1 && pOther->GetPointNode(idx + 1) == pM);
            if (!bShared)
                continue;
            // The shared segment is all this list has, so a cut would leave nothing. Its user
            // properties are handed to the other list before it is refreshed.
            if (pList->GetPointCount() == 2) {
                CStatus propertyStatus;
                std::unique_ptr<CUserPropertyIterator> pProperties(
                    pList->CreateUserPropertyIterator(propertyStatus));
                while (pProperties != nullptr) {
                    CAttribute* pAttribute = pProperties->Next(propertyStatus);
                    if (pAttribute == nullptr)
                        break;
                    pOther->AddUserProperty(pAttribute->GetNameText(), pAttribute->GetValue(propertyStatus),
                                            propertyStatus);
                }
                // The iterator reads from pList and must be gone before the list is refreshed.
                pProperties.reset();
                CStatus removed = RefreshElement(pList);
                return status = removed.IsFailure() ? removed : CStatus(0);
            }
            const int nBefore = pList->GetPointCount();
            const POINT n = {pN->GetX(), pN->GetY()}, m = {pM->GetX(), pM->GetY()};
            Note(pList);
            CPolylineElement* pNew = CutBetweenPoints(pList, n.x, n.y, m.x, m.y);
            const bool bChanged =
                pNew != nullptr || !Listed(m_pPage, pList) || pList->GetPointCount() != nBefore;
            CStatus tidy;
            // While both lists held these nodes, RemoveRedundantVertices kept pOther's vertices
            // there. With pList gone from them, they may now be dropped.
            RemoveRedundantVertices(tidy, pOther);
            if (tidy.IsFailure())
                return status = tidy;
            return status = bChanged ? WD_S_POLYLINE_CUT : 0;
        }
    }
    return status;
}

CStatus CPageNets::JoinAtEnds(CStatus& status, CPolylineElement* pList) {
    status = 0;
    if (pList->GetPointCount() < 2)
        return status = RefreshElement(pList);
    const int nKind = pList->Kind();
    for (int nEnd : {0, pList->GetPointCount() - 1}) {
        CPointNode* pNode = pList->GetPointNode(nEnd);
        const POINT end = {pNode->GetX(), pNode->GetY()};
        for (CModelObject* pObject : Snapshot(pNode->GetObjects())) {
            if (pObject == static_cast<CModelObject*>(pList) || pObject->Kind() != nKind)
                continue;
            auto* pOther = static_cast<CPolylineElement*>(pObject);
            if (pOther->GetPointCount() == 0)
                continue;
            // Only an end of the other list counts. With end at (10,0), a list that starts there
            // is joined, but one that merely passes through (10,0) is not.
            if (!SamePoint(pOther->GetPoint(0), end) &&
                !SamePoint(pOther->GetPoint(pOther->GetPointCount() - 1), end))
                continue;
            // The other list survives and takes pList in, so pList must not be touched after a
            // join that worked.
            JoinPolylines(pOther, pList);
            // A survivor that cannot take the list (fewer than two vertices) leaves it listed.
            if (!Listed(m_pPage, pList))
                return status = WD_S_POLYLINE_JOINED;
        }
    }
    return status;
}

CStatus CPageNets::RemoveRedundantVertices(CStatus& status, CPolylineElement* pList) {
    status = 0;
    if (pList->GetPointCount() < 2)
        return status = RefreshElement(pList);
    bool bNoted = false;
    // Notes the list once, before the first removal, so a list with nothing to drop stays out of
    // the record.
    auto remove = [&](int nIndex) {
        if (!bNoted) {
            Note(pList);
            bNoted = true;
        }
        RemoveVertex(pList, nIndex);
    };
    POINT prev = pList->GetPoint(pList->GetPointCount() - 1);
    // Walking backwards keeps the lower positions valid. In (0,0), (5,0), (5,0), (9,0) the vertex
    // at 2 goes when i is 1. Other objects at the point do not matter here, as the equal vertex
    // still holds it.
    for (int i = pList->GetPointCount() - 2; i >= 0; --i) {
        const POINT p = pList->GetPoint(i);
        if (SamePoint(p, prev)) {
            remove(i + 1);
            if (pList->GetPointCount() < 2)
                return status = RefreshElement(pList);
        }
        prev = p;
    }
    const int n = pList->GetPointCount();
    prev = pList->GetPoint(n - 1);
    for (int c = n - 2; c >= 1; --c) {
        CPointNode* pNode = pList->GetPointNode(c);
        const POINT p = {pNode->GetX(), pNode->GetY()};
        bool bAlone = true;
        // A vertex whose node holds anything else, such as a pin or another list, stays even in a
        // straight run, because the contact depends on it.
        for (int k = 0; k < pNode->GetCount() && bAlone; ++k)
            bAlone = pNode->GetAt(k) == static_cast<CModelObject*>(pList);
        // The vertex must lie between its neighbours: in (0,0), (10,0), (4,0) the middle one
        // stays, as the line turns back there. The two end vertices are outside the loop. After a
        // removal prev is the dropped point, which lay on the same line, so the next test still
        // holds.
        if (bAlone && OnSegment(p, prev, pList->GetPoint(c - 1)))
            remove(c);
        prev = p;
    }
    return status;
}
