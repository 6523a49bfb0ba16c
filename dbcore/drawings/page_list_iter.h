// The iterators kept with the iterator protocol: the page-list iterators, each over one element
// list of a drawing page (a 16-bit array walked by index), and the container iterators, which
// yield what a page-list iterator over a stored container's first item yields. The page and the
// container classes make them over their own lists.
//
// Page-list kinds: 29 instances, 30 polylines, 36 kind-23 elements, 33 kind-77 elements, 34
// kind-78 elements, 35 kind-37 elements, 37 kind-38 elements, 31 connectors, 39 block elements,
// 40 kind-65 elements. Container kinds 68 to 75 wrap the kinds 29, 30, 36, 35, 37, 31, 39, 40.
//
// Also here: the walk over a stored container's items by name (kind 19) and the filtering
// iterator, which passes on what an inner iterator yields when the object's own test agrees.
#pragma once

#include "dbcore/objects/db_iterator.h"
#include "foundation/short_array.h"

#include <cstdint>
#include <memory>

class CPageListIter : public CDbIterator {
public:
    // nValue: carried by kinds 30, 36 and 37 (1 when a container or a kind picker makes them);
    // the walk does not read it.
    CPageListIter(int nKind, void* pPage, const CShortPtrArray& list, int32_t nValue = 0)
        : CDbIterator(nKind, pPage), m_list(list), m_nValue(nValue) {}

    // The element at the position while it is below the list's size; then null and 0x80050c93.
    CModelObject* Next(CStatus& status) override;
    int32_t GetValue() const { return m_nValue; }

private:
    const CShortPtrArray& m_list;
    int32_t m_nValue;
};

// The inner page-list kind of a container iterator kind (68..75); 0 for other kinds.
int ContainerInnerKind(int nContainerKind);

class CContainerIter : public CDbIterator {
public:
    // pInner: over the container's first item, null when that item could not be loaded.
    CContainerIter(int nKind, void* pContainer, std::unique_ptr<CDbIterator> pInner)
        : CDbIterator(nKind, pContainer), m_pInner(std::move(pInner)) {}

    // Without an inner iterator: null, the caller's status untouched.
    CModelObject* Next(CStatus& status) override;

private:
    std::unique_ptr<CDbIterator> m_pInner;
};

// A container iterator of a kind 68..75 over the container's first stored item (loaded with
// index 0). An item that cannot be loaded, or that has no list of the inner kind, leaves the
// iterator without an inner one; the failure is not reported. Null for another kind.
std::unique_ptr<CDbIterator> CreateContainerIterator(int nKind, CModelObject* pContainer);

constexpr int WD_ITER_STORED_ITEMS = 19;

// Kind 19: a stored container's items in the order of its name list, each found (and loaded) by
// its name. A name whose item cannot be found is passed over.
class CStoredItemIter : public CDbIterator {
public:
    explicit CStoredItemIter(CModelObject* pContainer) : CDbIterator(WD_ITER_STORED_ITEMS, pContainer) {}
    CModelObject* Next(CStatus& status) override;
};

// What a filtering iterator hands each object's test (MatchesFilter); the makers of a filter
// derive their test records from it.
struct CMatchTest {
    virtual ~CMatchTest() = default;
};

// Yields the objects of the inner iterator whose MatchesFilter (test, value) is true; in target
// mode it yields each matching object's GetMatchTarget instead (the test is still made on the
// object), passing over a matching object that refers to nothing. The test record must outlive
// the iterator.
class CMatchFilterIter : public CDbIterator {
public:
    CMatchFilterIter(int nKind, void* pOwner, std::unique_ptr<CDbIterator> pInner, const CMatchTest& test,
                     int32_t nValue, BOOL bYieldTarget = FALSE)
        : CDbIterator(nKind, pOwner), m_pInner(std::move(pInner)), m_test(test), m_nValue(nValue),
          m_bYieldTarget(bYieldTarget) {}

    CModelObject* Next(CStatus& status) override;

private:
    std::unique_ptr<CDbIterator> m_pInner;
    const CMatchTest& m_test;
    int32_t m_nValue;
    BOOL m_bYieldTarget;
};
