// Collections that sort themselves by a comparison that a derived class supplies: a list sorted by
// a stable insertion sort and an array sorted by a shell sort with halving gaps (not stable).
#pragma once

#include "platform/afx/collections/array.h"
#include "platform/afx/collections/list.h"

class CSortedObList : public CObList {
    DECLARE_DYNAMIC(CSortedObList)
public:
    explicit CSortedObList(int nBlockSize = 10) : CObList(nBlockSize) {}

    // Negative when a comes first, 0 when equal, positive when b comes first.
    virtual int Compare(CObject* a, CObject* b) = 0;
    // Elements that compare equal keep their order.
    void Sort();
};

class CSortedObArray : public CObArray {
    DECLARE_DYNAMIC(CSortedObArray)
public:
    CSortedObArray() = default;

    virtual int Compare(CObject* a, CObject* b) = 0;
    void Sort();
};
