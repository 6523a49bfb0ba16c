// The drawing objects a document, view or tool acts on, kept in order of their type codes (a
// stable sort: objects of one type keep the order they were added in), with the questions asked
// of such a list and its filling from a selection or a group.
#pragma once

#include "foundation/sorted_list.h"

class CDrawGroup;
class CSelectionSet;

class CDrawObjList : public CSortedObList {
    DECLARE_DYNAMIC(CDrawObjList)
public:
    explicit CDrawObjList(int nBlockSize = 10) : CSortedObList(nBlockSize) {}

    // By type code, compared as unsigned 16-bit numbers (the filled area's 65535 comes last).
    int Compare(CObject* a, CObject* b) override;

    // Appends the selected object of every entry, in the selection's order.
    void AddAll(const CSelectionSet& selection);
    // Appends the group's children in its child order.
    void AppendGroupChildren(const CDrawGroup& group);

    int CountType(int nType) const;
    // TRUE for an empty list too.
    BOOL AllSameType() const;
    // The groups of the list that hold children, all of the type (an empty group counts not).
    int CountGroupsContainingType(int nType) const;
};
