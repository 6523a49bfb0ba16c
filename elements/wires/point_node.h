// CPointNode: everything attached at one coordinate of a drawing page. The page's point index
// (CQuadNode) finds the node by its exact coordinates; the objects attached there (wires and buses
// first, pins, net elements and connectors after them) are listed in attachment order.
#pragma once

#include "foundation/short_array.h"
#include "platform/afx/files/file.h"
#include "platform/win/gdi_types.h"

#include <cstdint>

// Page coordinates keep to 16 bits: pins store their positions so, and the point index keys its
// nodes by 16 bits of each coordinate.
constexpr bool IsPageCoordinate(int64_t nValue) {
    return nValue >= INT16_MIN && nValue <= INT16_MAX;
}
// A point of a record (two 32-bit coordinates); one off the 16-bit square is a damaged record.
POINT ReadPagePoint(CFile* pStream);

class CPointNode {
public:
    CPointNode(int32_t x, int32_t y) : m_x(x), m_y(y) { m_objects.SetSize(0, 1); }
    CPointNode(const CPointNode&) = delete;
    CPointNode& operator=(const CPointNode&) = delete;

    int32_t GetX() const { return m_x; }
    int32_t GetY() const { return m_y; }
    CShortPtrArray& GetObjects() { return m_objects; }
    const CShortPtrArray& GetObjects() const { return m_objects; }
    int GetCount() const { return m_objects.GetSize(); }
    void* GetAt(int nIndex) const { return m_objects.GetAt(nIndex); }

private:
    CShortPtrArray m_objects;
    int32_t m_x;
    int32_t m_y;
};

class CQuadNode;

// The page's point index operations on its quadtree. A node exists exactly while something is
// attached at its point; the index owns the nodes.
//
// Finds or makes the node at (x, y) and adds the object: a wire or bus (bPointList) at the front,
// without a test, since it is listed once per vertex it has there; anything else at the end unless
// it is listed already.
CPointNode* AttachAtPoint(CQuadNode& root, int32_t x, int32_t y, void* pObject, bool bPointList);
// Removes the first occurrence of the object; a node left empty leaves the index and is deleted.
// FALSE when there is no node at (x, y).
BOOL DetachAtPoint(CQuadNode& root, int32_t x, int32_t y, void* pObject);
// Deletes every point node of the index (the page's destructor, before the tree goes).
void DeleteAllPointNodes(CQuadNode& root);
