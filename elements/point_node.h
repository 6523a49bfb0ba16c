// CPointNode: everything attached at one coordinate of a drawing page. The page's point index
// (CQuadNode) finds the node by its exact coordinates; the objects attached there (wires and buses
// first, pins, net elements and connectors after them) are listed in attachment order.
#pragma once

#include "foundation/short_array.h"

#include <cstdint>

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
