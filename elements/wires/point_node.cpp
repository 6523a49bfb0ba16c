/*
 * Keeps the index of what is attached at each coordinate of a page, making a node with its first
 * object and deleting it with its last.
 */
#include "elements/wires/point_node.h"

#include "dbcore/record_io.h"
#include "elements/wires/quad_node.h"

#include <vector>

POINT ReadPagePoint(CFile* pStream) {
    POINT p;
    p.x = wd_record::ReadI32(pStream);
    p.y = wd_record::ReadI32(pStream);
    // Both coordinates are read before the test; 40000, for one, exceeds 32767 and ends the read.
    if (!IsPageCoordinate(p.x) || !IsPageCoordinate(p.y))
        wd_record::ThrowBadRecord();
    return p;
}

CPointNode* AttachAtPoint(CQuadNode& root, int32_t x, int32_t y, void* pObject, bool bPointList) {
    CPointNode* pNode = root.FindPoint(x, y);
    if (pNode == nullptr) {
        pNode = new CPointNode(x, y);
        root.AddPoint(x, y, pNode);
    }
    CShortPtrArray& objects = pNode->GetObjects();
    if (bPointList) {
        // With W1 and a pin listed, attaching W2 gives W2, W1, pin.
        objects.InsertAt(0, pObject);
        return pNode;
    }
    for (int i = 0; i < objects.GetSize(); ++i)
        if (objects.GetAt(i) == pObject)
            return pNode;
    objects.Add(pObject);
    return pNode;
}

BOOL DetachAtPoint(CQuadNode& root, int32_t x, int32_t y, void* pObject) {
    CPointNode* pNode = root.FindPoint(x, y);
    if (pNode == nullptr)
        return FALSE;
    CShortPtrArray& objects = pNode->GetObjects();
    for (int i = 0; i < objects.GetSize(); ++i) {
        if (objects.GetAt(i) == pObject) {
            objects.RemoveAt(i);
            break;
        }
    }
    // The node leaves the index before it is deleted. Pointers to it are dead after this call.
    if (objects.IsEmpty()) {
        root.RemovePoint(x, y);
        delete pNode;
    }
    return TRUE;
}

void DeleteAllPointNodes(CQuadNode& root) {
    RECT everything{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX};
    // Nodes are collected first, since removing them would change the tree under the iterator.
    std::vector<CPointNode*> nodes;
    CQuadPointIter it(&root, everything);
    CStatus status;
    while (CPointNode* p = it.Next(status))
        nodes.push_back(p);
    for (CPointNode* p : nodes) {
        root.RemovePoint(p->GetX(), p->GetY());
        delete p;
    }
}
