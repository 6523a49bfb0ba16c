#include "dbcore/graphic_element.h"

#include <gtest/gtest.h>

namespace {

class COwner : public CModelObject {
public:
    COwner() : CModelObject(FALSE) {}
    int GetKind(CStatus& status) const override {
        status.Clear();
        return 2;
    }
    void NotifyChanged(CStatus& status) override {
        status.Clear();
        ++m_nNotices;
    }
    int m_nNotices = 0;
};

TEST(GraphicCreateForLoad, MakesAnEmptyElementOfEveryStoredKindAndNothingElse) {
    COwner owner;
    for (int nKind : {40, 41, 42, 43, 44, 45, 46, 47, 48, 83}) {
        SCOPED_TRACE(nKind);
        std::unique_ptr<CGraphicElement> p = CGraphicElement::CreateForLoad(&owner, nKind);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->Kind(), nKind);
        CStatus s;
        EXPECT_EQ(p->GetOwnerObject(s), &owner);
        EXPECT_FALSE(p->TakesUserProperties());
    }
    EXPECT_EQ(owner.m_nNotices, 0);
    for (int nKind : {0, 2, 39, 49, 82, 84, 85, -1, 296})
        EXPECT_EQ(CGraphicElement::CreateForLoad(&owner, nKind), nullptr) << nKind;
    auto pPolygon = CGraphicElement::CreateForLoad(&owner, 44);
    EXPECT_EQ(pPolygon->GetValue(2), 1);
}

} // namespace
