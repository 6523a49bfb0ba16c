/*
 * Files rectangle items and points of a drawing page in a quadtree: an item sits at the deepest
 * node that holds it on one side of both midlines, a point in a leaf. Insertion, removal and
 * lookup route by the same midpoint tests, so an entry is found again only by coordinates that
 * lead to the same node. Nodes own their child nodes but do not delete items or points. The
 * iterators keep raw node pointers and positions between calls, so the tree must not change while
 * one is in use.
 */
#include "elements/quad_node.h"

#include "elements/point_node.h"
#include "elements/rect_utils.h"

namespace {

CQuadItem* ItemAt(const CShortPtrArray& items, int i) {
    return static_cast<CQuadItem*>(items.GetAt(i));
}

bool Meets(const RECT& a, const RECT& b) {
    return RectsIntersect(a.left, a.top, a.right, a.bottom, b.left, b.top, b.right, b.bottom) != 0;
}

// Touching edges count: an area ending at 50 meets a query starting at 50.
bool Meets(const CQuadArea& a, const RECT& b) {
    return !(a.left > b.right || a.right < b.left || a.top > b.bottom || a.bottom < b.top);
}

// The next existing child, from nChild on, whose area meets the query; null when none is left.
const CQuadNode* NextChildMeeting(const CQuadNode& node, const CQuadArea& area, int& nChild,
                                  const RECT& query, CQuadArea& childArea) {
    while (nChild < 4) {
        int q = nChild++;
        const CQuadNode* p = node.GetChild(q);
        if (p == nullptr)
            continue;
        childArea = node.ChildArea(area, q);
        if (Meets(childArea, query))
            return p;
    }
    return nullptr;
}

} // namespace

CQuadNode::CQuadNode(CQuadNode* /*pParent*/, const RECT& rect) : m_rect(rect) {
    // The rectangle alone decides whether a node is a leaf with a point map or an inner node with
    // four child slots. Both sorts can hold items.
    if (IsLeafRect(rect)) {
        m_pPoints = std::make_unique<CPtrKeyMap>(10);
    } else {
        m_pChildren = std::make_unique<CShortPtrArray>();
        m_pChildren->SetSize(4);
    }
}

CQuadNode::~CQuadNode() {
    DeleteChildren();
}

void CQuadNode::DeleteChildren() {
    // Null in a leaf, and in the temporary tree of SetBounds once its children are moved out.
    if (m_pChildren == nullptr)
        return;
    for (int i = 0; i < 4; ++i) {
        delete static_cast<CQuadNode*>(m_pChildren->GetAt(i));
        m_pChildren->SetAt(i, nullptr);
    }
}

int32_t CQuadNode::MidX() const {
    // The width is taken in 64 bits because it can exceed int32_t: from -2000000000 to 2000000000
    // it is 4000000000, whose half gives a midpoint of 0.
    return static_cast<int32_t>(m_rect.left + (static_cast<int64_t>(m_rect.right) - m_rect.left) / 2);
}

int32_t CQuadNode::MidY() const {
    return static_cast<int32_t>(m_rect.top + (static_cast<int64_t>(m_rect.bottom) - m_rect.top) / 2);
}

// Quadrants run clockwise from 0 at the top left. A point on a midline goes right or below, and
// one outside m_rect still gets the quadrant on its side.
int CQuadNode::QuadrantOfPoint(int32_t x, int32_t y) const {
    bool right = x >= MidX();
    bool below = y >= MidY();
    if (!below)
        return right ? 1 : 0;
    return right ? 2 : 3;
}

// Gives 4 when the rectangle straddles a midline and stays at this node. With MidX 50, 10..49 goes
// left and 50..70 right, but 40..50 stays, since QuadrantOfPoint puts 50 on the right. Edges must
// be in order, left before right and top before bottom.
int CQuadNode::QuadrantOfRect(int32_t left, int32_t top, int32_t right, int32_t bottom) const {
    int32_t midX = MidX(), midY = MidY();
    if (right < midX) {
        if (bottom < midY)
            return 0;
        return top >= midY ? 3 : 4;
    }
    if (left < midX)
        return 4;
    if (bottom < midY)
        return 1;
    return top >= midY ? 2 : 4;
}

RECT CQuadNode::QuadrantRect(int nQuadrant) const {
    int32_t midX = MidX(), midY = MidY();
    switch (nQuadrant) {
    case 0:
        return {m_rect.left, m_rect.top, midX, midY};
    case 1:
        return {midX, m_rect.top, m_rect.right, midY};
    case 2:
        return {midX, midY, m_rect.right, m_rect.bottom};
    case 3:
        return {m_rect.left, midY, midX, m_rect.bottom};
    default:
        return m_rect;
    }
}

// Only the inner edges come from the midpoints; the outer ones are inherited from the parent's
// area, which is unbounded at the root. Under a root of 0..100 a point at x 500 is filed in a
// right-hand child, and a query around 500 still reaches it because that area does not end at 100.
CQuadArea CQuadNode::ChildArea(const CQuadArea& area, int nQuadrant) const {
    int64_t midX = MidX(), midY = MidY();
    switch (nQuadrant) {
    case 0:
        return {area.left, area.top, midX, midY};
    case 1:
        return {midX, area.top, area.right, midY};
    case 2:
        return {midX, midY, area.right, area.bottom};
    default:
        return {area.left, midY, midX, area.bottom};
    }
}

CQuadNode* CQuadNode::MakeChild(int nQuadrant) {
    CQuadNode* pChild = GetChild(nQuadrant);
    if (pChild == nullptr) {
        pChild = new CQuadNode(this, QuadrantRect(nQuadrant));
        m_pChildren->SetAt(nQuadrant, pChild);
    }
    return pChild;
}

CQuadNode* CQuadNode::NodeForRect(int32_t left, int32_t top, int32_t right, int32_t bottom, bool bCreate) {
    CQuadNode* pNode = this;
    while (pNode != nullptr && !pNode->IsLeaf()) {
        int q = pNode->QuadrantOfRect(left, top, right, bottom);
        if (q == 4)
            break;
        pNode = bCreate ? pNode->MakeChild(q) : pNode->GetChild(q);
    }
    return pNode;
}

// Const, yet with bCreate true it adds nodes to the tree; FindPoint and RemovePoint pass false.
CQuadNode* CQuadNode::LeafForPoint(int32_t x, int32_t y, bool bCreate) const {
    CQuadNode* pNode = const_cast<CQuadNode*>(this);
    while (pNode != nullptr && !pNode->IsLeaf()) {
        int q = pNode->QuadrantOfPoint(x, y);
        pNode = bCreate ? pNode->MakeChild(q) : pNode->GetChild(q);
    }
    return pNode;
}

void CQuadNode::Insert(int32_t left, int32_t top, int32_t right, int32_t bottom, CQuadItem* pItem) {
    CQuadNode* pNode = NodeForRect(left, top, right, bottom, true);
    // The two arrays run in parallel: entry i of m_itemRects is the rectangle that item i was
    // filed under. A change to one needs the same change at the same index in the other.
    pNode->m_items.Add(static_cast<void*>(pItem));
    pNode->m_itemRects.push_back(RECT{left, top, right, bottom});
}

void CQuadNode::RemoveItem(CQuadItem* pItem) {
    for (int i = 0; i < m_items.GetSize(); ++i) {
        if (m_items.GetAt(i) == static_cast<void*>(pItem)) {
            m_items.RemoveAt(i);
            m_itemRects.erase(m_itemRects.begin() + i);
            return;
        }
    }
}

// The rectangle must lead to the node the item was inserted at. With MidX 50, an item inserted as
// 10..20 but removed as 40..60 is looked for at the parent and stays in the child.
void CQuadNode::Remove(int32_t left, int32_t top, int32_t right, int32_t bottom, CQuadItem* pItem) {
    // A missing child on the way means the item is not in the tree.
    if (CQuadNode* pNode = NodeForRect(left, top, right, bottom, false))
        pNode->RemoveItem(pItem);
}

void CQuadNode::AddPoint(int32_t x, int32_t y, CPointNode* pPoint) {
    CQuadNode* pLeaf = LeafForPoint(x, y, true);
    // Different coordinates can share a key, so the slot holds one point and the others wait in
    // m_sharedKeyPoints. A point at the same coordinates is replaced, not added twice.
    void*& slot = pLeaf->m_pPoints->SetAt(PointKey(x, y));
    auto* pHeld = static_cast<CPointNode*>(slot);
    if (pHeld == nullptr || (pHeld->GetX() == x && pHeld->GetY() == y)) {
        slot = pPoint;
        return;
    }
    for (CPointNode*& pShared : pLeaf->m_sharedKeyPoints) {
        if (pShared->GetX() == x && pShared->GetY() == y) {
            pShared = pPoint;
            return;
        }
    }
    pLeaf->m_sharedKeyPoints.push_back(pPoint);
}

void CQuadNode::RemovePoint(int32_t x, int32_t y) {
    CQuadNode* pLeaf = LeafForPoint(x, y, false);
    if (pLeaf == nullptr)
        return;
    const uint32_t nKey = PointKey(x, y);
    std::vector<CPointNode*>& shared = pLeaf->m_sharedKeyPoints;
    void* p = nullptr;
    if (pLeaf->m_pPoints->Lookup(nKey, p)) {
        auto* pHeld = static_cast<CPointNode*>(p);
        if (pHeld->GetX() == x && pHeld->GetY() == y) {
            // FindPoint gives up when the key is not in the map, so a point may wait in the shared
            // list only while another holds its key. Without the takeover below, the waiting point
            // could no longer be found.
            pLeaf->m_pPoints->RemoveKey(nKey);
            // A point that waited beside it for the key takes it over.
            for (auto it = shared.begin(); it != shared.end(); ++it) {
                if (PointKey((*it)->GetX(), (*it)->GetY()) == nKey) {
                    pLeaf->m_pPoints->SetAt(nKey, static_cast<void*>(*it));
                    shared.erase(it);
                    break;
                }
            }
            return;
        }
    }
    for (auto it = shared.begin(); it != shared.end(); ++it) {
        if ((*it)->GetX() == x && (*it)->GetY() == y) {
            shared.erase(it);
            return;
        }
    }
}

CPointNode* CQuadNode::FindPoint(int32_t x, int32_t y) const {
    CQuadNode* pLeaf = LeafForPoint(x, y, false);
    void* p = nullptr;
    if (pLeaf == nullptr || !pLeaf->m_pPoints->Lookup(PointKey(x, y), p))
        return nullptr;
    auto* pPoint = static_cast<CPointNode*>(p);
    if (pPoint->GetX() == x && pPoint->GetY() == y)
        return pPoint;
    for (CPointNode* pShared : pLeaf->m_sharedKeyPoints)
        if (pShared->GetX() == x && pShared->GetY() == y)
            return pShared;
    return nullptr;
}

void CQuadNode::CollectAll(std::vector<CQuadItem*>& items, std::vector<CPointNode*>& points) const {
    for (int i = 0; i < m_items.GetSize(); ++i)
        items.push_back(ItemAt(m_items, i));
    if (m_pPoints != nullptr) {
        POSITION pos = m_pPoints->GetStartPosition();
        while (pos != nullptr) {
            uint32_t key = 0;
            void* p = nullptr;
            m_pPoints->GetNextAssoc(pos, key, p);
            points.push_back(static_cast<CPointNode*>(p));
        }
        points.insert(points.end(), m_sharedKeyPoints.begin(), m_sharedKeyPoints.end());
    }
    for (int i = 0; i < 4; ++i)
        if (CQuadNode* pChild = GetChild(i))
            pChild->CollectAll(items, points);
}

void CQuadNode::SetBounds(const RECT& rect) {
    if (IsLeafRect(rect))
        return;
    // Every item is carried over, also one that lies wholly outside the old bounds: it must stay
    // findable and removable under the bounds it was inserted with.
    std::vector<CQuadItem*> items;
    std::vector<CPointNode*> points;
    CollectAll(items, points);
    // The new tree is built while the old one still stands. Each item is filed under its present
    // bounds, which become its stored rectangle.
    CQuadNode temp(nullptr, rect);
    for (CQuadItem* pItem : items) {
        RECT b = pItem->GetQuadBounds();
        temp.Insert(b, pItem);
    }
    for (CPointNode* pPoint : points)
        temp.AddPoint(pPoint->GetX(), pPoint->GetY(), pPoint);

    DeleteChildren();
    m_rect = rect;
    // The move leaves temp without children, so its destructor does not delete the nodes taken
    // over here. They can change owner because a node keeps no link to its parent.
    m_pChildren = std::move(temp.m_pChildren);
    m_pPoints.reset();
    m_sharedKeyPoints.clear();
    m_items.RemoveAll();
    m_items.InsertArray(0, temp.m_items);
    m_itemRects = std::move(temp.m_itemRects);
    temp.m_items.RemoveAll();
}

CQuadRegionIter::CQuadRegionIter(const CQuadNode* pRoot, const RECT& rect) : m_rect(rect) {
    if (pRoot != nullptr)
        m_stack.push_back({pRoot, CQuadArea::Everything(), 0, 0});
}

// Walks depth first: a node gives its own items, then its children. Each frame remembers the next
// item and child, so a call resumes where the last one returned.
CQuadItem* CQuadRegionIter::Next(CStatus& status) {
    while (!m_stack.empty()) {
        Frame& f = m_stack.back();
        const CShortPtrArray& items = f.pNode->GetItems();
        while (f.nItem < items.GetSize()) {
            const int i = f.nItem++;
            if (!Meets(f.pNode->GetItemRects()[static_cast<size_t>(i)], m_rect))
                continue;
            CQuadItem* pItem = ItemAt(items, i);
            if (Meets(pItem->GetQuadBounds(), m_rect)) {
                status = 0;
                return pItem;
            }
        }
        CQuadArea childArea{};
        // The push below may move the stack's storage, so f must not be used after it.
        const CQuadNode* pChild = NextChildMeeting(*f.pNode, f.area, f.nChild, m_rect, childArea);
        if (pChild != nullptr)
            m_stack.push_back({pChild, childArea, 0, 0});
        else
            m_stack.pop_back();
    }
    status = WD_E_END_OF_ITERATION;
    return nullptr;
}

CQuadPointIter::CQuadPointIter(const CQuadNode* pRoot, const RECT& rect) : m_rect(rect) {
    if (pRoot != nullptr)
        m_stack.push_back({pRoot, CQuadArea::Everything(), 0});
}

// Gives every point of each leaf reached without testing it against m_rect: if a leaf covering
// 0..10 meets a query of 8..20, its point at 2 comes out too.
CPointNode* CQuadPointIter::Next(CStatus& status) {
    for (;;) {
        if (m_leafPos != nullptr) {
            uint32_t key = 0;
            void* p = nullptr;
            m_pLeaf->GetPointMap()->GetNextAssoc(m_leafPos, key, p);
            status = 0;
            return static_cast<CPointNode*>(p);
        }
        if (m_pLeaf != nullptr && m_nShared < m_pLeaf->GetSharedKeyPoints().size()) {
            status = 0;
            return m_pLeaf->GetSharedKeyPoints()[m_nShared++];
        }
        if (m_stack.empty())
            break;
        Frame& f = m_stack.back();
        if (f.pNode->IsLeaf()) {
            // m_pLeaf outlives the popped frame, as later calls still read its map and then its
            // shared-key list.
            m_pLeaf = f.pNode;
            m_leafPos = m_pLeaf->GetPointMap()->GetStartPosition();
            m_nShared = 0;
            m_stack.pop_back();
            continue;
        }
        CQuadArea childArea{};
        const CQuadNode* pChild = NextChildMeeting(*f.pNode, f.area, f.nChild, m_rect, childArea);
        if (pChild != nullptr)
            m_stack.push_back({pChild, childArea, 0});
        else
            m_stack.pop_back();
    }
    status = WD_E_END_OF_ITERATION;
    return nullptr;
}

CQuadProbeIter::CQuadProbeIter(const CQuadNode* pRoot, int32_t x, int32_t y)
    : m_x(x), m_y(y), m_pNode(pRoot) {}

// One path down is enough: a rectangle that straddles a midline stays at the node, and any other
// goes to the side where its points go.
CQuadItem* CQuadProbeIter::Next(CStatus& status) {
    while (m_pNode != nullptr) {
        const CShortPtrArray& items = m_pNode->GetItems();
        while (m_nIndex < items.GetSize()) {
            const int i = m_nIndex++;
            const RECT& r = m_pNode->GetItemRects()[static_cast<size_t>(i)];
            if (!PointInRect(r.left, r.top, r.right, r.bottom, m_x, m_y))
                continue;
            CQuadItem* pItem = ItemAt(items, i);
            RECT b = pItem->GetQuadBounds();
            if (PointInRect(b.left, b.top, b.right, b.bottom, m_x, m_y)) {
                status = 0;
                return pItem;
            }
        }
        m_pNode = m_pNode->IsLeaf() ? nullptr : m_pNode->GetChild(m_pNode->QuadrantOfPoint(m_x, m_y));
        m_nIndex = 0;
    }
    status = WD_E_END_OF_ITERATION;
    return nullptr;
}
