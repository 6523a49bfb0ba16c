#include "page_fixture.h"
#include "page_test_fixture.h"

#include "dbcore/drawings/page_list_iter.h"
#include "dbcore/properties/property_desc.h"
#include "dbcore/properties/property_enumerator.h"

#include <gtest/gtest.h>

namespace {

// Takes ownership of the iterator and deletes it on return. The status is left as the final Next
// set it, so callers can check how the walk ended.
std::vector<CModelObject*> Walk(CDbIterator* pIterator, CStatus& status) {
    std::unique_ptr<CDbIterator> it(pIterator);
    std::vector<CModelObject*> v;
    while (CModelObject* p = it->Next(status))
        v.push_back(p);
    return v;
}

class PageIteratorsTest : public ::testing::Test {
protected:
    PageIteratorsTest() : m_page(&m_owner, "one") {}
    wd_test::CTestKinds m_kinds;
    wd_test::CTestOwner m_owner;
    CDrawingPage m_page;
};

TEST_F(PageIteratorsTest, EachKindWalksItsOwnListInOrder) {
    CStatus status;
    CModelObject* p61 = m_page.AddBlockElementOfKind(status, 61, nullptr, 0, 0, 0, 0);
    CModelObject* p57 = m_page.AddBlockElementOfKind(status, 57, nullptr, 0, 0, 0, 0);
    CModelObject* p23 = m_page.AddKind23Element(status, "vcc", nullptr, 0, 0, 0, 0);
    CModelObject* pInstance = m_page.AddKind12Element(status, "U1");

    // The order is that of adding, 61 before 57, not that of the kind numbers.
    EXPECT_EQ(Walk(m_page.CreateKind39Iterator(status), status), (std::vector<CModelObject*>{p61, p57}));
    EXPECT_EQ(status.GetCode(), WD_E_END_OF_ITERATION);
    std::unique_ptr<CDbIterator> p36(m_page.CreateKind36Iterator(status, 1));
    EXPECT_EQ(p36->GetIteratorKind(), 36);
    EXPECT_EQ(static_cast<CPageListIter*>(p36.get())->GetValue(), 1);
    // release hands the iterator over to Walk, as otherwise both would delete it.
    EXPECT_EQ(Walk(p36.release(), status), (std::vector<CModelObject*>{p23}));
    EXPECT_EQ(Walk(m_page.CreatePageListIterator(29, 0, status), status),
              (std::vector<CModelObject*>{pInstance}));
    // A kind whose list is empty still gets an iterator, which ends at once. A kind without a list
    // gets null and WD_E_NOT_FOUND, as below.
    EXPECT_TRUE(Walk(m_page.CreatePageListIterator(40, 0, status), status).empty());
    EXPECT_EQ(status.GetCode(), WD_E_END_OF_ITERATION);

    EXPECT_EQ(m_page.CreatePageListIterator(32, 0, status), nullptr); // no list of that kind
    EXPECT_EQ(status.GetCode(), WD_E_NOT_FOUND);
}

TEST_F(PageIteratorsTest, TheSheetSwitchIsStoredSilently) {
    // Cleared first, so a set flag at the end could only come from SetAttr136.
    m_owner.ClearModified();
    EXPECT_EQ(m_page.SetAttr136(1), 0);
    EXPECT_EQ(m_page.GetRecord().display[2], 1);
    EXPECT_FALSE(m_page.IsModified());
}

using PolylinePropertiesTest = PageTest;

TEST_F(PolylinePropertiesTest, WiresListTheirConnectionAndKeepTheColourByName) {
    for (CPolylineElement* p : {static_cast<CPolylineElement*>(NewWire({0, 0}, {10, 0})),
                                static_cast<CPolylineElement*>(NewBus({0, 10}, {10, 10}))}) {
        CStatus status;
        std::unique_ptr<CPropertyEnumerator> pEnum(p->CreatePropertyEnumerator(status));
        std::vector<CString> names;
        CString name, value;
        int nType = 0;
        // Starts as TRUE, so the check in the loop fails unless Next writes FALSE.
        BOOL bSettable = TRUE;
        while (!pEnum->Next(name, value, nType, bSettable).IsFailure()) {
            names.push_back(name);
            EXPECT_FALSE(bSettable);
        }
        EXPECT_EQ(names, (std::vector<CString>{"Connection"})) << p->Kind();
        // The colour is missing from the enumeration above but is still found by name and gives
        // the 48 the wire was made with. Setting it is refused with a status.
        const CPropertyDesc* pColour = p->FindBuiltinProperty("Colour", status);
        ASSERT_NE(pColour, nullptr);
        EXPECT_EQ(pColour->GetEnum(WD_TYPE_ENUM4, p, status), 48);
        p->SetBuiltinPropertyValue(status, "Colour", CTypedValue::MakeWord(WD_TYPE_ENUM4, 1));
        EXPECT_EQ(status.GetCode(), WD_E_READ_ONLY_PROPERTY);
    }
}

} // namespace
