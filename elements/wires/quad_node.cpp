/*
 * Sorts items and point nodes into a tree of halved rectangles and walks it for queries. Insertion
 * and removal share one descent by the centre lines, so a removal reaches the node that an
 * insertion chose if it is given the same rectangle. A node keeps its item pointers and their
 * rectangles in step by index, and a grid of cells is derived from both once they are many.
 * SetBounds builds a second tree and takes over its content. The iterators hold bare node pointers
 * and positions between calls, so the tree must not change while one is in use.
 */
#include "elements/wires/quad_node.h"

#include "elements/wires/point_node.h"
#include "elements/wires/rect_utils.h"

#include <algorithm>

namespace {

CQuadItem* ItemAt(const CShortPtrArray& items, int i) {
    return static_cast<CQuadItem*>(items.GetAt(i));
}

bool Meets(const RECT& a, const RECT& b) {
    return RectsIntersect(a.left, a.top, a.right, a.bottom, b.left, b.top, b.right, b.bottom) != 0;
}

bool Meets(const CQuadArea& a, const RECT& b) {
    return !(a.left > b.right || a.right < b.left || a.top > b.bottom || a.bottom < b.top);
}

// The next existing child, from nChild on, whose area meets the query; null when none is left.
const CQuadNode* NextChildMeeting(const CQuadNode& node, const CQuadArea& area, int& nChild,
                                  const RECT& query, CQuadArea& childArea) {
    while (nChild < 4) {
        // nChild moves on before the test, so the caller's frame resumes behind the child returned
        // here and no child is visited twice.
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
    if (m_pChildren == nullptr)
        return;
    for (int i = 0; i < 4; ++i) {
        delete static_cast<CQuadNode*>(m_pChildren->GetAt(i));
        m_pChildren->SetAt(i, nullptr);
    }
}

int32_t CQuadNode::MidX() const {
    // Widened to 64 bits because the width can exceed 32 bits: from -2000000000 to 2000000000 it
    // is 4000000000, and the centre comes out as 0.
    return static_cast<int32_t>(m_rect.left + (static_cast<int64_t>(m_rect.right) - m_rect.left) / 2);
}

int32_t CQuadNode::MidY() const {
    return static_cast<int32_t>(m_rect.top + (static_cast<int64_t>(m_rect.bottom) - m_rect.top) / 2);
}

int CQuadNode::QuadrantOfPoint(int32_t x, int32_t y) const {
    // A point on a centre line belongs to the right or lower side: with the centre at 500, x = 499
    // goes left and x = 500 goes right. QuadrantOfRect must draw the line in the same place, or a
    // probe would miss items.
    bool right = x >= MidX();
    bool below = y >= MidY();
    if (!below)
        return right ? 1 : 0;
    return right ? 2 : 3;
}

int CQuadNode::QuadrantOfRect(int32_t left, int32_t top, int32_t right, int32_t bottom) const {
    int32_t midX = MidX(), midY = MidY();
    // Strictly less, since the right edge is inclusive: with the centre at 500, 400..499 goes left
    // and 500..600 goes right, but 400..500 stays here because it also holds points of the right
    // side.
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

CQuadArea CQuadNode::ChildArea(const CQuadArea& area, int nQuadrant) const {
    // Only the centre lines come from the rectangle; the outer edges are inherited. Under a root
    // of 0..1000 both ways, child 1 spans x from 500 to INT64_MAX and y from INT64_MIN to 500, so
    // a query at x = 5000, y = 100 still enters it.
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

// Needs an inner node, since the child array is used unchecked; both descents test IsLeaf first.
CQuadNode* CQuadNode::MakeChild(int nQuadrant) {
    CQuadNode* pChild = GetChild(nQuadrant);
    if (pChild == nullptr) {
        pChild = new CQuadNode(this, QuadrantRect(nQuadrant));
        m_pChildren->SetAt(nQuadrant, pChild);
    }
    return pChild;
}

// With bCreate set every step yields a child, so the result is never null; Insert relies on that.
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

CQuadNode* CQuadNode::LeafForPoint(int32_t x, int32_t y, bool bCreate) const {
    CQuadNode* pNode = const_cast<CQuadNode*>(this);
    while (pNode != nullptr && !pNode->IsLeaf()) {
        int q = pNode->QuadrantOfPoint(x, y);
        pNode = bCreate ? pNode->MakeChild(q) : pNode->GetChild(q);
    }
    return pNode;
}

void CQuadNode::Insert(int32_t left, int32_t top, int32_t right, int32_t bottom, CQuadItem* pItem) {
    NodeForRect(left, top, right, bottom, true)->AddItem(RECT{left, top, right, bottom}, pItem);
}

int CQuadNode::CellColumn(int32_t x) const {
    // The right edge is inclusive, hence the added 1: in a node of 0..799, x = 100 gives 100 * 8 /
    // 800 = 1 and x = 799 gives 7. The column never falls as x grows, so the columns between a
    // rectangle's two edges include that of every point in it. Clamping keeps this true outside
    // the node.
    const int64_t nWidth = static_cast<int64_t>(m_rect.right) - m_rect.left + 1;
    return static_cast<int>(
        std::clamp<int64_t>((x - static_cast<int64_t>(m_rect.left)) * kCells / nWidth, 0, kCells - 1));
}

int CQuadNode::CellRow(int32_t y) const {
    const int64_t nHeight = static_cast<int64_t>(m_rect.bottom) - m_rect.top + 1;
    return static_cast<int>(
        std::clamp<int64_t>((y - static_cast<int64_t>(m_rect.top)) * kCells / nHeight, 0, kCells - 1));
}

// Entries reach their cells in the items' order (an item is always added last), so each cell
// keeps that order.
void CQuadNode::FileInCells(const CQuadEntry& entry) {
    const int nCol0 = CellColumn(entry.rect.left), nCol1 = CellColumn(entry.rect.right);
    for (int nRow = CellRow(entry.rect.top); nRow <= CellRow(entry.rect.bottom); ++nRow)
        for (int nCol = nCol0; nCol <= nCol1; ++nCol)
            (*m_pCells)[static_cast<size_t>(nRow * kCells + nCol)].push_back(entry);
}

// The rectangle must be the stored one, as it selects the cells to search. Each cell loses the
// first entry for this item, which agrees with RemoveItem taking the first occurrence in the
// items' order.
void CQuadNode::UnfileFromCells(const CQuadEntry& entry) {
    const int nCol0 = CellColumn(entry.rect.left), nCol1 = CellColumn(entry.rect.right);
    for (int nRow = CellRow(entry.rect.top); nRow <= CellRow(entry.rect.bottom); ++nRow)
        for (int nCol = nCol0; nCol <= nCol1; ++nCol) {
            std::vector<CQuadEntry>& cell = (*m_pCells)[static_cast<size_t>(nRow * kCells + nCol)];
            auto it = std::find_if(cell.begin(), cell.end(),
                                   [&](const CQuadEntry& e) { return e.pItem == entry.pItem; });
            if (it != cell.end())
                cell.erase(it);
        }
}

void CQuadNode::AddItem(const RECT& rect, CQuadItem* pItem) {
    m_items.Add(static_cast<void*>(pItem));
    m_itemRects.push_back(rect);
    if (m_pCells != nullptr) {
        FileInCells({rect, pItem});
    } else if (m_itemRects.size() > static_cast<size_t>(kCellItems)) {
        // Built when the count goes from 32 to 33, over the whole list with the item just added;
        // from then on each new item is filed alone.
        m_pCells = std::make_unique<CCells>();
        for (size_t i = 0; i < m_itemRects.size(); ++i)
            FileInCells({m_itemRects[i], ItemAt(m_items, static_cast<int>(i))});
    }
}

void CQuadNode::RemoveItem(CQuadItem* pItem) {
    for (int i = 0; i < m_items.GetSize(); ++i) {
        if (m_items.GetAt(i) == static_cast<void*>(pItem)) {
            // Must come before the erase below, while m_itemRects still holds the rectangle that
            // leads to the cells.
            if (m_pCells != nullptr)
                UnfileFromCells({m_itemRects[static_cast<size_t>(i)], pItem});
            m_items.RemoveAt(i);
            m_itemRects.erase(m_itemRects.begin() + i);
            // Dropped well below the threshold only, so that an item moving back and forth
            // across it does not rebuild the cells each time.
            if (m_pCells != nullptr && m_itemRects.size() < static_cast<size_t>(kCellItems / 2))
                m_pCells.reset();
            return;
        }
    }
}

const std::vector<CQuadEntry>* CQuadNode::CellAt(int32_t x, int32_t y) const {
    if (m_pCells == nullptr)
        return nullptr;
    return &(*m_pCells)[static_cast<size_t>(CellRow(y) * kCells + CellColumn(x))];
}

void CQuadNode::Remove(int32_t left, int32_t top, int32_t right, int32_t bottom, CQuadItem* pItem) {
    // A missing child on the way means the item is not in the tree.
    if (CQuadNode* pNode = NodeForRect(left, top, right, bottom, false))
        pNode->RemoveItem(pItem);
}

void CQuadNode::AddPoint(int32_t x, int32_t y, CPointNode* pPoint) {
    CQuadNode* pLeaf = LeafForPoint(x, y, true);
    // A null slot counts as free. On a page of 0..1000, x = 5000 and x = 70536 at the same y end
    // in the same border leaf, and 70536 - 65536 = 5000, so they share a key; the second one added
    // goes to m_sharedKeyPoints.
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

// Matches by the coordinates the held point reports, so a point has to be removed before these
// change; afterwards the old position no longer finds it.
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
            // FindPoint gives up when the key is missing from the map, so a point in
            // m_sharedKeyPoints needs another point holding its key. That is why one moves up as
            // soon as the key comes free.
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
        for (const auto& entry : m_pPoints->Entries<CPointNode>())
            points.push_back(entry.pValue);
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
    CQuadNode temp(nullptr, rect);
    for (CQuadItem* pItem : items) {
        // The rebuild files each item under its present bounds, so a later Remove must be given
        // these.
        RECT b = pItem->GetQuadBounds();
        temp.Insert(b, pItem);
    }
    for (CPointNode* pPoint : points)
        temp.AddPoint(pPoint->GetX(), pPoint->GetY(), pPoint);

    // The old nodes must go before their array is replaced: its entries are untyped, and
    // DeleteChildren is what destroys them.
    DeleteChildren();
    m_rect = rect;
    // Moving the array out leaves temp without children, so its destructor finds none to delete
    // and the new nodes live on here.
    m_pChildren = std::move(temp.m_pChildren);
    m_pPoints.reset();
    m_sharedKeyPoints.clear();
    m_items.RemoveAll();
    m_items.InsertArray(0, temp.m_items);
    m_itemRects = std::move(temp.m_itemRects);
    // The cells fit without refiling because temp had the same rectangle, from which columns and
    // rows are computed.
    m_pCells = std::move(temp.m_pCells);
    temp.m_items.RemoveAll();
}

CQuadRegionIter::CQuadRegionIter(const CQuadNode* pRoot, const RECT& rect) : m_rect(rect) {
    if (pRoot != nullptr)
        m_stack.push_back({pRoot, CQuadArea::Everything(), 0, 0});
}

CQuadItem* CQuadRegionIter::Next(CStatus& status) {
    while (!m_stack.empty()) {
        // f refers into m_stack and must not be used after a push, which can move the frames; both
        // of its counters are advanced in place before that.
        Frame& f = m_stack.back();
        const CShortPtrArray& items = f.pNode->GetItems();
        while (f.nItem < items.GetSize()) {
            const int i = f.nItem++;
            // An item whose bounds changed since insertion is reported only if its stored and its
            // present rectangle both meet the query.
            if (!Meets(f.pNode->GetItemRects()[static_cast<size_t>(i)], m_rect))
                continue;
            CQuadItem* pItem = ItemAt(items, i);
            if (Meets(pItem->GetQuadBounds(), m_rect)) {
                status = 0;
                return pItem;
            }
        }
        CQuadArea childArea{};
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

CPointNode* CQuadPointIter::Next(CStatus& status) {
    for (;;) {
        // Each leaf is drained in two stages across calls: first its map, until GetNextAssoc
        // leaves m_leafPos null, then its shared-key points. Only then does the walk return to the
        // stack.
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

CQuadItem* CQuadProbeIter::Next(CStatus& status) {
    auto holds = [this](const RECT& r) {
        return PointInRect(r.left, r.top, r.right, r.bottom, m_x, m_y) != 0;
    };
    while (m_pNode != nullptr) {
        if (const std::vector<CQuadEntry>* pCell = m_pNode->CellAt(m_x, m_y)) {
            while (m_nIndex < pCell->size()) {
                const CQuadEntry& entry = (*pCell)[m_nIndex++];
                // An entry is filed in every cell its rectangle touches, so the rectangle can
                // still miss the point.
                if (holds(entry.rect) && holds(entry.pItem->GetQuadBounds())) {
                    status = 0;
                    return entry.pItem;
                }
            }
        } else {
            const std::vector<RECT>& rects = m_pNode->GetItemRects();
            while (m_nIndex < rects.size()) {
                const size_t i = m_nIndex++;
                if (!holds(rects[i]))
                    continue;
                CQuadItem* pItem = ItemAt(m_pNode->GetItems(), static_cast<int>(i));
                if (holds(pItem->GetQuadBounds())) {
                    status = 0;
                    return pItem;
                }
            }
        }
        // One path is enough: a rectangle that holds the point and crosses no centre line of this
        // node lies in the same quadrant as the point.
        m_pNode = m_pNode->IsLeaf() ? nullptr : m_pNode->GetChild(m_pNode->QuadrantOfPoint(m_x, m_y));
        m_nIndex = 0;
    }
    status = WD_E_END_OF_ITERATION;
    return nullptr;
}
