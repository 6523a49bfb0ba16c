/*
 * Checks reading a property by its id against reading it by its name, and walking an object's
 * items with an iterator, both on small generated designs. Results come back as values while
 * success, failure and the end of a walk are told through the CStatus passed in, so the tests
 * check the two together.
 */
#include "converters/common/property_text.h"

#include "dbcore/objects/model_object.h"
#include "elements/instances/instance_element.h"
#include "tests/generator/design_generator.h"

#include <gtest/gtest.h>

namespace {

// These ids must belong to the names "Position X" and "Page number" used below, since each test by
// id is compared with a direct call by name.
constexpr UINT kPositionXName = 3454;
constexpr UINT kPageNumberName = 3421;

wd_gen::CDesignShape FewParts() {
    wd_gen::CDesignShape shape;
    shape.nDivisor = 100;
    return shape;
}

TEST(PropertyTextById, ReadsTheNamedPropertyOrFailsAsTheObjectDoes) {
    wd_gen::CGeneratedDesign design(FewParts());
    CModelObject* pPart = design.m_parts.at(1);
    CStatus status;
    const CString byId = GetPropertyTextById(pPart, kPositionXName, status);
    EXPECT_EQ(status.GetCode(), 0u);
    CStatus direct;
    EXPECT_EQ(byId, pPart->GetPropertyText("Position X", direct));
    EXPECT_FALSE(byId.IsEmpty());

    const CString missing = GetPropertyTextById(pPart, kPageNumberName, status);
    CStatus directMissing;
    pPart->GetPropertyText("Page number", directMissing);
    EXPECT_EQ(status.GetCode(), directMissing.GetCode());
    EXPECT_TRUE(status.IsFailure());
    EXPECT_TRUE(missing.IsEmpty());
}

TEST(ArrayIterator, YieldsThePageItemsInOrderThenEnds) {
    wd_gen::CGeneratedDesign design(FewParts());
    // Starting from a failure shows that creating the iterator sets the status itself; a fresh
    // status could hide that it was left alone.
    CStatus status(WD_E_GENERAL);
    auto pIter = CreateArrayIterator(&design.Page(), status);
    ASSERT_NE(pIter, nullptr);
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_EQ(pIter->GetIteratorKind(), WD_ITER_ITEM_ARRAY);
    size_t nIndex = 0;
    while (CModelObject* pItem = pIter->Next(status)) {
        // Checked before the index is used, so an iterator that gives too many items stops the
        // test instead of reading past the vector.
        ASSERT_LT(nIndex, design.m_parts.size());
        EXPECT_EQ(pItem, static_cast<CModelObject*>(design.m_parts[nIndex]));
        ++nIndex;
    }
    EXPECT_EQ(nIndex, design.m_parts.size());
    EXPECT_EQ(status.GetCode(), WD_E_END_OF_ITERATION);
    // A call after the end gives null and the same status again.
    EXPECT_EQ(pIter->Next(status), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_END_OF_ITERATION);
}

TEST(ArrayIterator, AnObjectWithoutItemsEndsAtOnce) {
    wd_gen::CGeneratedDesign design(FewParts());
    CStatus status;
    // Having no items is not an error: an iterator is still made, and its first Next reports the
    // end.
    auto pIter = CreateArrayIterator(&design.Document(), status);
    ASSERT_NE(pIter, nullptr);
    EXPECT_EQ(pIter->Next(status), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_END_OF_ITERATION);
}

} // namespace
