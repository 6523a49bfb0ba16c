// Doubly linked lists of the class library: CObList, CPtrList, CStringList. A POSITION is the
// node; it stays valid until that node is removed.
#pragma once

#include "platform/afx/collections/position.h"
#include "platform/afx/core/object.h"
#include "platform/afx/core/string.h"

template <class TYPE, class ARG_TYPE>
class WdList : public CObject {
protected:
    // A null pPrev marks the head and a null pNext the tail. Link fills the node by member order,
    // so the fields must keep this order.
    struct CNode {
        CNode* pNext;
        CNode* pPrev;
        TYPE data;
    };

public:
    // The block size is merely stored; nodes are allocated one by one with new.
    explicit WdList(int nBlockSize = 10) : m_nBlockSize(nBlockSize) {}
    ~WdList() override { RemoveAll(); }

    int GetCount() const { return m_nCount; }
    int GetSize() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0; }

    // The head and tail accessors, like RemoveHead and RemoveTail, need a list that is not empty;
    // they follow the pointer without a test.
    TYPE& GetHead() { return m_pNodeHead->data; }
    const TYPE& GetHead() const { return m_pNodeHead->data; }
    TYPE& GetTail() { return m_pNodeTail->data; }
    const TYPE& GetTail() const { return m_pNodeTail->data; }

    TYPE RemoveHead() {
        // The value is copied out first because FreeNode deletes the node that holds it.
        TYPE data = m_pNodeHead->data;
        FreeNode(m_pNodeHead);
        return data;
    }
    TYPE RemoveTail() {
        TYPE data = m_pNodeTail->data;
        FreeNode(m_pNodeTail);
        return data;
    }

    POSITION AddHead(ARG_TYPE newElement) { return InsertBefore(nullptr, newElement); }
    POSITION AddTail(ARG_TYPE newElement) { return InsertAfter(nullptr, newElement); }
    // The other list's elements, in its order, before the head or after the tail.
    void AddHead(WdList* pNewList) {
        // Walks backwards because each insertion goes to the front: putting 1, 2 before 3 adds 2
        // and then 1, giving 1, 2, 3.
        for (CNode* p = pNewList->m_pNodeTail; p != nullptr; p = p->pPrev)
            AddHead(p->data);
    }
    void AddTail(WdList* pNewList) {
        for (CNode* p = pNewList->m_pNodeHead; p != nullptr; p = p->pNext)
            AddTail(p->data);
    }

    void RemoveAll() {
        for (CNode* p = m_pNodeHead; p != nullptr;) {
            // The link is read before the node is deleted. For lists of pointers, the objects
            // pointed to are not deleted.
            CNode* next = p->pNext;
            delete p;
            p = next;
        }
        m_pNodeHead = m_pNodeTail = nullptr;
        m_nCount = 0;
    }

    POSITION GetHeadPosition() const { return ToPosition(m_pNodeHead); }
    POSITION GetTailPosition() const { return ToPosition(m_pNodeTail); }
    // The element at rPosition; rPosition moves to the next (previous) one, or null at the end.
    TYPE& GetNext(POSITION& rPosition) { return Step(rPosition, &CNode::pNext); }
    const TYPE& GetNext(POSITION& rPosition) const { return Step(rPosition, &CNode::pNext); }
    TYPE& GetPrev(POSITION& rPosition) { return Step(rPosition, &CNode::pPrev); }
    const TYPE& GetPrev(POSITION& rPosition) const { return Step(rPosition, &CNode::pPrev); }

    // The position must belong to a node still in this list; neither null nor a removed node is
    // detected.
    TYPE& GetAt(POSITION position) { return ToNode(position)->data; }
    const TYPE& GetAt(POSITION position) const { return ToNode(position)->data; }
    void SetAt(POSITION pos, ARG_TYPE newElement) { ToNode(pos)->data = newElement; }
    void RemoveAt(POSITION position) { FreeNode(ToNode(position)); }

    // A null position inserts at the head (InsertBefore) or the tail (InsertAfter).
    POSITION InsertBefore(POSITION position, ARG_TYPE newElement) {
        // In an empty list both neighbours come out null, and Link then makes the new node head
        // and tail at once.
        CNode* next = position != nullptr ? ToNode(position) : m_pNodeHead;
        CNode* prev = next != nullptr ? next->pPrev : nullptr;
        return Link(prev, next, newElement);
    }
    POSITION InsertAfter(POSITION position, ARG_TYPE newElement) {
        CNode* prev = position != nullptr ? ToNode(position) : m_pNodeTail;
        CNode* next = prev != nullptr ? prev->pNext : nullptr;
        return Link(prev, next, newElement);
    }

    // The first element equal to searchValue after startAfter (from the head when null).
    POSITION Find(ARG_TYPE searchValue, POSITION startAfter = nullptr) const {
        // Passing the last result back in continues the search behind it, so repeated calls visit
        // the matches in list order.
        CNode* p = startAfter != nullptr ? ToNode(startAfter)->pNext : m_pNodeHead;
        for (; p != nullptr; p = p->pNext)
            if (p->data == searchValue)
                return ToPosition(p);
        return nullptr;
    }
    // The position of the nIndex-th element (0-based), or null when there is none.
    POSITION FindIndex(int nIndex) const {
        // Checking the range first keeps the walk from running off the end. The walk starts at the
        // head, so its cost grows with nIndex.
        if (nIndex < 0 || nIndex >= m_nCount)
            return nullptr;
        CNode* p = m_pNodeHead;
        while (nIndex-- > 0)
            p = p->pNext;
        return ToPosition(p);
    }

protected:
    static POSITION ToPosition(CNode* p) { return reinterpret_cast<POSITION>(p); }
    static CNode* ToNode(POSITION pos) { return reinterpret_cast<CNode*>(pos); }
    // The element at rPosition; rPosition moves along the link to the neighbouring node.
    static TYPE& Step(POSITION& rPosition, CNode* CNode::*link) {
        CNode* p = ToNode(rPosition);
        // The position has already left the returned element when the caller gets it. To remove
        // that element, keep a copy of the position from before the call; the moved one stays
        // valid after the removal.
        rPosition = ToPosition(p->*link);
        return p->data;
    }

    POSITION Link(CNode* prev, CNode* next, ARG_TYPE newElement) {
        // Either neighbour may be null, and then the list's own head or tail pointer is set in
        // place of the neighbour's link. Adding at the tail, for example, has no next node, so
        // m_pNodeTail takes the new one.
        CNode* p = new CNode{next, prev, TYPE(newElement)};
        (prev != nullptr ? prev->pNext : m_pNodeHead) = p;
        (next != nullptr ? next->pPrev : m_pNodeTail) = p;
        ++m_nCount;
        return ToPosition(p);
    }
    // Joins the neighbours to each other before the delete, since both links are read from the
    // node itself. Removing the last remaining node sets head and tail to null.
    void FreeNode(CNode* p) {
        (p->pPrev != nullptr ? p->pPrev->pNext : m_pNodeHead) = p->pNext;
        (p->pNext != nullptr ? p->pNext->pPrev : m_pNodeTail) = p->pPrev;
        delete p;
        --m_nCount;
    }

    CNode* m_pNodeHead = nullptr;
    CNode* m_pNodeTail = nullptr;
    int m_nCount = 0;
    int m_nBlockSize;
};

// Keeps other sources from instantiating these templates again; list.cpp holds the single copy.
extern template class WdList<CObject*, CObject*>;
extern template class WdList<void*, void*>;
extern template class WdList<CString, LPCSTR>;

class CObList : public WdList<CObject*, CObject*> {
    DECLARE_SERIAL(CObList)
public:
    explicit CObList(int nBlockSize = 10) : WdList(nBlockSize) {}
    void Serialize(CArchive& ar) override;
};

class CPtrList : public WdList<void*, void*> {
    DECLARE_DYNAMIC(CPtrList)
public:
    explicit CPtrList(int nBlockSize = 10) : WdList(nBlockSize) {}
};

class CStringList : public WdList<CString, LPCSTR> {
    DECLARE_SERIAL(CStringList)
public:
    explicit CStringList(int nBlockSize = 10) : WdList(nBlockSize) {}
    void Serialize(CArchive& ar) override;
};
