/*
 * Tests the run-time class records that the DECLARE_ and IMPLEMENT_ macros give to CObject
 * classes, on a small chain declared here: CRing from CCircle from CShape. The tests read a
 * record's fields, follow its base links through IsKindOf, IsDerivedFrom and the downcast macros,
 * make objects from a record or a name, and walk the list that links the records. No fixture is
 * needed, since the IMPLEMENT_ lines supply the records.
 */
#include "platform/afx/afx.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class CShape : public CObject {
    DECLARE_DYNAMIC(CShape)
};
class CCircle : public CShape {
    DECLARE_DYNCREATE(CCircle)
public:
    // Not zero, so reading 7 back shows that the constructor ran on an object made through its
    // record.
    int m_radius = 7;
};
class CRing : public CCircle {
    DECLARE_DYNCREATE(CRing)
};
class CPlain : public CObject {}; // no run-time class of its own

} // namespace

// The order of these three lines is the order the registry test expects, so moving one breaks that
// test.
IMPLEMENT_DYNAMIC(CShape, CObject)
IMPLEMENT_DYNCREATE(CCircle, CShape)
IMPLEMENT_DYNCREATE(CRing, CCircle)

TEST(RuntimeClass, RecordsNameSizeSchemaAndBase) {
    const CRuntimeClass* ring = RUNTIME_CLASS(CRing);
    EXPECT_STREQ(ring->m_lpszClassName, "CRing");
    EXPECT_EQ(ring->m_nObjectSize, static_cast<int>(sizeof(CRing)));
    // 0xFFFF marks a class without a schema, which is why CRing is not serializable below.
    EXPECT_EQ(ring->m_wSchema, 0xFFFFu);
    EXPECT_EQ(ring->m_pBaseClass, RUNTIME_CLASS(CCircle));
    EXPECT_EQ(RUNTIME_CLASS(CShape)->m_pBaseClass, RUNTIME_CLASS(CObject));
    EXPECT_EQ(RUNTIME_CLASS(CObject)->m_pBaseClass, nullptr);
}

TEST(RuntimeClass, KindOfFollowsTheHierarchy) {
    CRing ring;
    CCircle circle;
    CPlain plain;
    EXPECT_TRUE(ring.IsKindOf(RUNTIME_CLASS(CRing)));
    EXPECT_TRUE(ring.IsKindOf(RUNTIME_CLASS(CShape)));
    EXPECT_TRUE(ring.IsKindOf(RUNTIME_CLASS(CObject)));
    EXPECT_FALSE(circle.IsKindOf(RUNTIME_CLASS(CRing)));
    // The walk from CCircle goes through CShape to CObject and ends there, never meeting
    // CException.
    EXPECT_FALSE(circle.IsKindOf(RUNTIME_CLASS(CException)));
    // A class without its own record reports its nearest declared base.
    EXPECT_EQ(plain.GetRuntimeClass(), RUNTIME_CLASS(CObject));
    EXPECT_TRUE(RUNTIME_CLASS(CRing)->IsDerivedFrom(RUNTIME_CLASS(CCircle)));
    EXPECT_FALSE(RUNTIME_CLASS(CShape)->IsDerivedFrom(RUNTIME_CLASS(CCircle)));
}

TEST(RuntimeClass, DownCasts) {
    CRing ring;
    CCircle circle;
    CObject* pRing = &ring;
    CObject* pCircle = &circle;
    EXPECT_EQ(DYNAMIC_DOWNCAST(CCircle, pRing), &ring);
    EXPECT_EQ(DYNAMIC_DOWNCAST(CRing, pCircle), nullptr);
    // A null pointer comes back as null, the same result as a cast to the wrong class.
    EXPECT_EQ(DYNAMIC_DOWNCAST(CRing, static_cast<CObject*>(nullptr)), nullptr);
    EXPECT_EQ(STATIC_DOWNCAST(CCircle, pCircle)->m_radius, 7);
}

TEST(RuntimeClass, CreatesByClassAndByName) {
    // CreateObject hands over a heap object that the caller must delete, hence the unique_ptr.
    std::unique_ptr<CObject> made(RUNTIME_CLASS(CCircle)->CreateObject());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetRuntimeClass(), RUNTIME_CLASS(CCircle));
    EXPECT_EQ(static_cast<CCircle*>(made.get())->m_radius, 7);

    std::unique_ptr<CObject> byName(CRuntimeClass::CreateObject("CRing"));
    ASSERT_NE(byName, nullptr);
    EXPECT_TRUE(byName->IsKindOf(RUNTIME_CLASS(CRing)));

    // Classes that are only dynamic cannot be made.
    EXPECT_EQ(RUNTIME_CLASS(CShape)->CreateObject(), nullptr);
    EXPECT_EQ(CRuntimeClass::CreateObject("CShape"), nullptr);
    EXPECT_EQ(CRuntimeClass::CreateObject("CNoSuchClass"), nullptr);
}

TEST(RuntimeClass, RegistryListsLinkedClassesOnceInOrder) {
    EXPECT_EQ(CRuntimeClass::FromName("CCircle"), RUNTIME_CLASS(CCircle));
    EXPECT_EQ(CRuntimeClass::FromName("CFileException"), RUNTIME_CLASS(CFileException));
    EXPECT_EQ(CRuntimeClass::FromName("CObList"), RUNTIME_CLASS(CObList));
    EXPECT_EQ(CRuntimeClass::FromName("ccircle"), nullptr);
    EXPECT_EQ(CRuntimeClass::FromName(nullptr), nullptr);

    // Registration again changes nothing; a unit's classes are listed in the order they are
    // implemented.
    AfxClassInit(RUNTIME_CLASS(CCircle));
    std::vector<const CRuntimeClass*> mine;
    int circles = 0;
    // The walk goes on to the end instead of stopping at a match, so a record linked twice would
    // make circles 2.
    for (CRuntimeClass* p = CRuntimeClass::GetFirstClass(); p != nullptr; p = p->m_pNextClass) {
        if (p == RUNTIME_CLASS(CShape) || p == RUNTIME_CLASS(CCircle) || p == RUNTIME_CLASS(CRing))
            mine.push_back(p);
        circles += p == RUNTIME_CLASS(CCircle);
    }
    EXPECT_EQ(circles, 1);
    EXPECT_EQ(mine, (std::vector<const CRuntimeClass*>{RUNTIME_CLASS(CShape), RUNTIME_CLASS(CCircle),
                                                       RUNTIME_CLASS(CRing)}));
}

TEST(RuntimeClass, SerializableClassesHaveASchema) {
    CObList list;
    CPtrList ptrs;
    CRing ring;
    EXPECT_TRUE(list.IsSerializable());
    // Zero is a valid schema; it does not mean that there is none.
    EXPECT_EQ(RUNTIME_CLASS(CObList)->m_wSchema, 0u);
    EXPECT_FALSE(ptrs.IsSerializable());
    EXPECT_FALSE(ring.IsSerializable());
}
