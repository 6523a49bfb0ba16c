/*
 * Both sorts rearrange only the object pointers, calling the derived class's Compare for the
 * order.
 */
#include "foundation/sorted_list.h"

IMPLEMENT_DYNAMIC(CSortedObList, CObList)
IMPLEMENT_DYNAMIC(CSortedObArray, CObArray)

void CSortedObList::Sort() {
    CObList sorted(10);
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
        CObject* p = GetNext(pos);
        POSITION before = sorted.GetHeadPosition();
        // Passing equal elements puts a later one behind them, which keeps the sort stable.
        while (before != nullptr && Compare(p, sorted.GetAt(before)) >= 0)
            sorted.GetNext(before);
        if (before != nullptr)
            sorted.InsertBefore(before, p);
        else
            sorted.AddTail(p);
    }
    RemoveAll();
    AddTail(&sorted);
}

void CSortedObArray::Sort() {
    int n = GetSize();
    if (n < 2)
        return;
    CObject** a = GetData();
    // For two elements the gap would start at 1 and the loop below would not run.
    if (n == 2) {
        if (Compare(a[0], a[1]) > 0)
            std::swap(a[0], a[1]);
        return;
    }
    // Ten elements use the gaps 4, 2 and 1; each gap repeats until a pass swaps nothing.
    for (int g = n - 1; g > 1;) {
        g /= 2;
        bool bSwapped = true;
        while (bSwapped) {
            bSwapped = false;
            for (int i = 0; i + g < n; ++i) {
                if (Compare(a[i], a[i + g]) > 0) {
                    std::swap(a[i], a[i + g]);
                    bSwapped = true;
                }
            }
        }
    }
}
