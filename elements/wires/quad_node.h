// CQuadNode: the quadtree of a drawing page. It indexes two things at once: the page's wires and
// buses by their bounding rectangles (items), and the page's point nodes by their exact
// coordinates. Rectangles are inclusive at every edge, in page units.
//
// A node wider or taller than 200 units is an inner node with four lazily made children and no
// points; a smaller one is a leaf with a point map. Items stay in the deepest node whose centre
// lines they do not cross; points live only in leaves. Children are never removed while the tree
// lives, only by SetBounds and destruction. The tree owns neither its items nor its point nodes.
//
// Long wires and buses cross centre lines, so the upper nodes of a large page gather hundreds of
// items that every probe down the tree would test. A node holding more than kCellItems items
// therefore also files them in an 8 by 8 grid of cells over its rectangle (those beyond it in the
// border cells), each cell in the items' order: a probe tests only its point's cell.
#pragma once

#include "foundation/hash_map.h"
#include "foundation/short_array.h"
#include "foundation/status.h"
#include "platform/win/types.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class CPointNode;
class CQuadItem;

// An item as a node holds it: the rectangle it was inserted with, and the item.
struct CQuadEntry {
    RECT rect;
    CQuadItem* pItem;
};

// What the quadtree indexes by rectangle: it asks an item for its present bounds when a query
// runs (the all-zero rectangle for an item without points).
class CQuadItem {
public:
    virtual RECT GetQuadBounds() const = 0;

protected:
    CQuadItem() = default;
    ~CQuadItem() = default;
    CQuadItem(const CQuadItem&) = default;
    CQuadItem& operator=(const CQuadItem&) = default;
};

// The area a node answers for. Inside the root it is the node's rectangle; a node on the root's
// border also takes what lies beyond it, since items and points outside the root rectangle
// descend by the centre lines into the border nodes. Queries walk by this area, so that nothing
// off the page is missed.
struct CQuadArea {
    int64_t left, top, right, bottom;
    static CQuadArea Everything() { return {INT64_MIN, INT64_MIN, INT64_MAX, INT64_MAX}; }
};

class CQuadNode {
public:
    // A node of at most 200 by 200 units is a leaf. The parent is not kept.
    static constexpr int32_t kLeafSize = 200;

    CQuadNode(CQuadNode* pParent, const RECT& rect);
    ~CQuadNode();
    CQuadNode(const CQuadNode&) = delete;
    CQuadNode& operator=(const CQuadNode&) = delete;

    // The rectangle must be the item's bounds; Remove needs the one Insert was given.
    void Insert(int32_t left, int32_t top, int32_t right, int32_t bottom, CQuadItem* pItem);
    void Remove(int32_t left, int32_t top, int32_t right, int32_t bottom, CQuadItem* pItem);
    void Insert(const RECT& r, CQuadItem* pItem) { Insert(r.left, r.top, r.right, r.bottom, pItem); }
    void Remove(const RECT& r, CQuadItem* pItem) { Remove(r.left, r.top, r.right, r.bottom, pItem); }

    // AddPoint replaces a node already entered at (x, y); a node of other coordinates under the
    // same key (points a multiple of 65536 apart, off the page) stays, the new one beside it.
    void AddPoint(int32_t x, int32_t y, CPointNode* pNode);
    void RemovePoint(int32_t x, int32_t y);
    CPointNode* FindPoint(int32_t x, int32_t y) const;

    // Rebuilds the tree for new page bounds, every item and point node carried over; bounds of
    // at most 200 by 200 change nothing.
    void SetBounds(const RECT& rect);

    // 0..3, or 4 when the rectangle crosses a centre line and stays in this node.
    int QuadrantOfPoint(int32_t x, int32_t y) const;
    int QuadrantOfRect(int32_t left, int32_t top, int32_t right, int32_t bottom) const;
    RECT QuadrantRect(int nQuadrant) const;
    RECT QuadrantRectForPoint(int32_t x, int32_t y) const { return QuadrantRect(QuadrantOfPoint(x, y)); }
    RECT QuadrantRectForRect(int32_t left, int32_t top, int32_t right, int32_t bottom) const {
        return QuadrantRect(QuadrantOfRect(left, top, right, bottom));
    }

    // The area of a child, from this node's area.
    CQuadArea ChildArea(const CQuadArea& area, int nQuadrant) const;

    const RECT& GetRect() const { return m_rect; }
    bool IsLeaf() const { return m_pChildren == nullptr; }
    CQuadNode* GetChild(int nQuadrant) const {
        return m_pChildren != nullptr ? static_cast<CQuadNode*>(m_pChildren->GetAt(nQuadrant)) : nullptr;
    }
    const CShortPtrArray& GetItems() const { return m_items; }
    // The rectangle each item was inserted with, in the items' order: the queries test it before
    // they ask the item for its present bounds, which for a wire is a walk over its vertices.
    const std::vector<RECT>& GetItemRects() const { return m_itemRects; }
    // The items of the cell that holds (x, y), in the items' order; null when the node keeps no
    // cells (then every item is a candidate).
    const std::vector<CQuadEntry>* CellAt(int32_t x, int32_t y) const;
    // Calls f(rect, item) for each item whose inserted rectangle holds (x, y), in the items' order.
    template <class F>
    void ForEachItemAt(int32_t x, int32_t y, F&& f) const;
    // The leaf's points; null in an inner node.
    const CPtrKeyMap* GetPointMap() const { return m_pPoints.get(); }
    // The leaf's points whose key another node of the map holds (only points off the 16-bit
    // square can share a key).
    const std::vector<CPointNode*>& GetSharedKeyPoints() const { return m_sharedKeyPoints; }

    // 16 bits of each coordinate: unique over the 16-bit square the page's coordinates keep to.
    static uint32_t PointKey(int32_t x, int32_t y) {
        return (static_cast<uint32_t>(y) << 16) | (static_cast<uint32_t>(x) & 0xFFFFu);
    }

private:
    static bool IsLeafRect(const RECT& r) {
        return static_cast<int64_t>(r.right) - r.left <= kLeafSize &&
               static_cast<int64_t>(r.bottom) - r.top <= kLeafSize;
    }
    int32_t MidX() const;
    int32_t MidY() const;
    CQuadNode* MakeChild(int nQuadrant);
    // The node where a rectangle's descent ends, or the leaf of a point; without bCreate null
    // at a missing child. LeafForPoint creates children only when asked (never from FindPoint).
    CQuadNode* NodeForRect(int32_t left, int32_t top, int32_t right, int32_t bottom, bool bCreate);
    CQuadNode* LeafForPoint(int32_t x, int32_t y, bool bCreate) const;
    void DeleteChildren();
    void AddItem(const RECT& rect, CQuadItem* pItem);
    void RemoveItem(CQuadItem* pItem);
    static constexpr int kCells = 8;
    static constexpr int kCellItems = 32;
    using CCells = std::array<std::vector<CQuadEntry>, kCells * kCells>;
    int CellColumn(int32_t x) const;
    int CellRow(int32_t y) const;
    void FileInCells(const CQuadEntry& entry);
    void UnfileFromCells(const CQuadEntry& entry);
    // Every item and point node below this node, each once.
    void CollectAll(std::vector<CQuadItem*>& items, std::vector<CPointNode*>& points) const;

    RECT m_rect;
    std::unique_ptr<CShortPtrArray> m_pChildren; // four entries, null until made; null in a leaf
    std::unique_ptr<CPtrKeyMap> m_pPoints;       // leaves only
    std::vector<CPointNode*> m_sharedKeyPoints;  // leaves only
    CShortPtrArray m_items;
    std::vector<RECT> m_itemRects;
    std::unique_ptr<CCells> m_pCells; // only while the node holds more than kCellItems items
};

inline bool QuadRectHolds(const RECT& r, int32_t x, int32_t y) {
    return r.left <= x && x <= r.right && r.top <= y && y <= r.bottom;
}

template <class F>
void CQuadNode::ForEachItemAt(int32_t x, int32_t y, F&& f) const {
    if (const std::vector<CQuadEntry>* pCell = CellAt(x, y)) {
        for (const CQuadEntry& entry : *pCell)
            if (QuadRectHolds(entry.rect, x, y))
                f(entry.rect, entry.pItem);
        return;
    }
    for (size_t i = 0; i < m_itemRects.size(); ++i)
        if (QuadRectHolds(m_itemRects[i], x, y))
            f(m_itemRects[i], static_cast<CQuadItem*>(m_items.GetAt(static_cast<int>(i))));
}

// Items whose bounds intersect a rectangle: each node's own items in array order, then its
// children 0 to 3 that meet the rectangle, depth first.
class CQuadRegionIter {
public:
    CQuadRegionIter(const CQuadNode* pRoot, const RECT& rect);
    CQuadRegionIter(const CQuadRegionIter&) = delete;
    CQuadRegionIter& operator=(const CQuadRegionIter&) = delete;
    // The next item with status 0; null with 0x80050c93 at the end.
    CQuadItem* Next(CStatus& status);

private:
    struct Frame {
        const CQuadNode* pNode;
        CQuadArea area;
        int nItem;
        int nChild;
    };
    RECT m_rect;
    std::vector<Frame> m_stack;
};

// The point nodes of every leaf whose rectangle meets the query, unfiltered: callers test the
// points themselves.
class CQuadPointIter {
public:
    CQuadPointIter(const CQuadNode* pRoot, const RECT& rect);
    CQuadPointIter(const CQuadPointIter&) = delete;
    CQuadPointIter& operator=(const CQuadPointIter&) = delete;
    CPointNode* Next(CStatus& status);

private:
    struct Frame {
        const CQuadNode* pNode;
        CQuadArea area;
        int nChild;
    };
    RECT m_rect;
    std::vector<Frame> m_stack;
    const CQuadNode* m_pLeaf = nullptr;
    POSITION m_leafPos = nullptr;
    size_t m_nShared = 0;
};

// Items whose bounds contain a point, along the point's path from the root.
class CQuadProbeIter {
public:
    CQuadProbeIter(const CQuadNode* pRoot, int32_t x, int32_t y);
    CQuadProbeIter(const CQuadProbeIter&) = delete;
    CQuadProbeIter& operator=(const CQuadProbeIter&) = delete;
    CQuadItem* Next(CStatus& status);

private:
    int32_t m_x;
    int32_t m_y;
    const CQuadNode* m_pNode;
    size_t m_nIndex = 0;
};

// The connectivity's name for the probe: the wires and buses whose bounds contain a point.
using CQuadPointWalker = CQuadProbeIter;
