// The list of drawing objects by type code: its stable sort, its filling from a selection and a
// group, and the questions asked of it.
#include "documents/drawing/draw_obj_list.h"
#include "documents/drawing/selection_set.h"
#include "graphics/objects/group.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace wd::test {
namespace {

class CTyped : public CDrawObj {
public:
    explicit CTyped(int nType) : m_nType(nType) {}
    int GetType() const override { return m_nType; }

private:
    int m_nType;
};

// Copies the pointers in list order, so a comparison checks both the identity of the objects and
// their sequence.
std::vector<CObject*> Elements(const CDrawObjList& list) {
    std::vector<CObject*> elements;
    for (POSITION pos = list.GetHeadPosition(); pos != nullptr;)
        elements.push_back(list.GetNext(pos));
    return elements;
}

TEST(DrawObjList, SortsByUnsignedTypeCodeKeepingTheOrderOfEqualTypes) {
    // The objects live on the stack and are declared before the list, so they outlast it; the list
    // only refers to them.
    CTyped group(kTypeGroup), first(kTypeLine), filled(kTypeFilledArea), second(kTypeLine), rect(kTypeRect);
    CDrawObjList list;
    list.Sort();
    EXPECT_TRUE(list.IsEmpty());
    for (CObject* p : std::vector<CObject*>{&group, &first, &filled, &second, &rect})
        list.AddTail(p);
    list.Sort();
    // The two lines keep the order in which they were added, which shows that the sort is stable.
    // The filled area moves from third place to last, behind the group.
    EXPECT_EQ(Elements(list), (std::vector<CObject*>{&first, &second, &rect, &group, &filled}));
    EXPECT_EQ(list.CountType(kTypeLine), 2);
    EXPECT_EQ(list.CountType(kTypeArc), 0);
    EXPECT_FALSE(list.AllSameType());
    EXPECT_TRUE(CDrawObjList().AllSameType()) << "an empty list";
}

TEST(DrawObjList, FillsFromASelectionAndAGroupAndCountsTheGroupsOfOneType) {
    auto* pLines = new CDrawGroup;
    pLines->AddChild(new CTyped(kTypeLine));
    pLines->AddChild(new CTyped(kTypeLine));
    auto* pMixed = new CDrawGroup;
    pMixed->AddChild(new CTyped(kTypeLine));
    pMixed->AddChild(new CTyped(kTypeRect));
    auto* pEmpty = new CDrawGroup;
    CTyped line(kTypeLine);
    CSelectionSet selection;
    // The entries point at the groups, so DeleteAllEx runs before the groups are deleted at the
    // end. The line is on the stack and is not deleted.
    for (CDrawObj* pObject : std::vector<CDrawObj*>{pLines, &line, pMixed, pEmpty})
        selection.AddEx(new CSelectionEntry(nullptr, pObject), nullptr);

    CDrawObjList list;
    list.AddAll(selection);
    EXPECT_EQ(Elements(list), (std::vector<CObject*>{pLines, &line, pMixed, pEmpty}))
        << "the selection's order";
    // Only pLines counts: a group must have children and all of them must be of the type. The
    // selected line itself is no group.
    EXPECT_EQ(list.CountGroupsContainingType(kTypeLine), 1) << "neither the mixed nor the empty group";
    EXPECT_EQ(list.CountGroupsContainingType(kTypeRect), 0);

    CDrawObjList children;
    children.AppendGroupChildren(*pMixed);
    EXPECT_EQ(Elements(children), (std::vector<CObject*>{pMixed->GetChild(0), pMixed->GetChild(1)}));
    // AppendGroupChildren adds to what the list holds. Without this the rectangle of the mixed
    // group would remain and AllSameType would fail.
    children.RemoveAll();
    children.AppendGroupChildren(*pLines);
    EXPECT_TRUE(children.AllSameType());
    selection.DeleteAllEx(nullptr);
    delete pLines;
    delete pMixed;
    delete pEmpty;
}

} // namespace
} // namespace wd::test
