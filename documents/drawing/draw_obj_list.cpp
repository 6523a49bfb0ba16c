/*
 * Orders drawing objects by type code and answers which types a list holds. Compare gives the
 * sorted base list its order, while AddAll and AppendGroupChildren feed objects in through
 * AddTail. The counting methods walk the whole list and do not depend on that order.
 */
#include "documents/drawing/draw_obj_list.h"

#include "documents/drawing/selection_set.h"
#include "graphics/objects/group.h"

#include <cstdint>

IMPLEMENT_DYNAMIC(CDrawObjList, CSortedObList)

namespace {

// The downcast is unchecked, so every element must be a CDrawObj. The 16-bit cast turns a type of
// -1 into 65535, which sorts last.
uint16_t TypeCode(CObject* pObject) {
    return static_cast<uint16_t>(static_cast<CDrawObj*>(pObject)->GetType());
}

} // namespace

int CDrawObjList::Compare(CObject* a, CObject* b) {
    const uint16_t nA = TypeCode(a);
    const uint16_t nB = TypeCode(b);
    return nA < nB ? -1 : nA > nB ? 1 : 0;
}

void CDrawObjList::AddAll(const CSelectionSet& selection) {
    for (POSITION pos = selection.GetStartPosition(); pos != nullptr;) {
        if (CSelectionEntry* pEntry = selection.GetNextEntry(pos))
            AddTail(pEntry->GetSelectedObject());
    }
}

void CDrawObjList::AppendGroupChildren(const CDrawGroup& group) {
    for (int i = 0; i < group.GetChildCount(); ++i)
        AddTail(group.GetChild(i));
}

int CDrawObjList::CountType(int nType) const {
    int nCount = 0;
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
        if (static_cast<CDrawObj*>(GetNext(pos))->GetType() == nType)
            ++nCount;
    }
    return nCount;
}

BOOL CDrawObjList::AllSameType() const {
    if (IsEmpty())
        return TRUE;
    // Types 5, 5, 7 give a count of 2 against 3 elements, so FALSE.
    return CountType(static_cast<CDrawObj*>(GetHead())->GetType()) == GetCount();
}

int CDrawObjList::CountGroupsContainingType(int nType) const {
    int nCount = 0;
    for (POSITION pos = GetHeadPosition(); pos != nullptr;) {
        auto* pObject = static_cast<CDrawObj*>(GetNext(pos));
        auto* pGroup = dynamic_cast<CDrawGroup*>(pObject);
        // An empty group must be skipped here: bAll starts true and the child loop would not run,
        // so the group would count for every type.
        if (pGroup == nullptr || pObject->GetType() != kTypeGroup || pGroup->GetChildCount() == 0)
            continue;
        bool bAll = true;
        for (int i = 0; i < pGroup->GetChildCount() && bAll; ++i)
            bAll = pGroup->GetChild(i) != nullptr && pGroup->GetChild(i)->GetType() == nType;
        if (bAll)
            ++nCount;
    }
    return nCount;
}
