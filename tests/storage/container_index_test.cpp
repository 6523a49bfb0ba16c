// The net index of a stored item container: built from its pages once, built again after a page
// changed or was reverted, the nets of earlier builds kept until the container is told to release
// them.
#include "connect/definition_container.h"
#include "connect/word_index.h"
#include "elements/pages/page_connectivity.h"
#include "storage/kind36_container.h"
#include "tests/storage/container_fixture.h"

#include <gtest/gtest.h>

using wd_test::ContainerFileTest;

namespace {

// One container with one page, on which a wire runs from (100, 100) to (200, 100). The kind-23
// element "IN" sits on the wire's start and gives its net the name the tests look for.
class ContainerIndexTest : public ContainerFileTest {
protected:
    void SetUp() override {
        ContainerFileTest::SetUp();
        m_pContainer = NewContainer("DEF");
        ASSERT_NE(m_pContainer, nullptr);
        // Left uncommitted because a committed page refuses to be reverted, and one test reverts
        // this page.
        m_pPage = AddPage(m_pContainer, "p1", 100, false);
        ASSERT_NE(m_pPage, nullptr);
        m_pWire = static_cast<CPolylineElement*>(m_pPage->GetList(CDrawingPage::kPolylines).GetAt(0));
        CStatus status;
        m_pPage->AddKind23Element(status, "IN", nullptr, 100, 100, 0, 0);
        // AddPage rebuilt the connectivity before "IN" existed, so it is rebuilt to take the new
        // element in.
        CPageConnectivity::Get().Rebuild(m_pPage, TRUE, status);
    }
    CNameValueItem* Net() {
        CStatus status;
        return m_pContainer->GetWordIndex().FindNetOfElement(m_pWire, status);
    }
    CStatus Build(BOOL bReleaseOld = FALSE) {
        CStatus status;
        m_pContainer->BuildWordIndex(status, bReleaseOld);
        return status;
    }

    CStoredItemContainer* m_pContainer = nullptr;
    CDrawingPage* m_pPage = nullptr;
    CPolylineElement* m_pWire = nullptr;
};

} // namespace

TEST_F(ContainerIndexTest, ADefinitionIsAKindNineContainer) {
    EXPECT_EQ(CDefinitionContainer::From(m_pContainer), m_pContainer);
    EXPECT_EQ(CDefinitionContainer::OfPage(m_pPage), m_pContainer);
    CKind36Container other(m_pDocument.get(), "K36");
    EXPECT_EQ(CDefinitionContainer::From(&other), nullptr);
    EXPECT_EQ(CDefinitionContainer::From(nullptr), nullptr);
}

TEST_F(ContainerIndexTest, ACurrentIndexIsNotBuiltAgain) {
    EXPECT_FALSE(m_pContainer->IsIndexBuilt());
    EXPECT_EQ(Build().GetCode(), 0u);
    EXPECT_TRUE(m_pContainer->IsIndexBuilt());
    CNameValueItem* pNet = Net();
    ASSERT_NE(pNet, nullptr);
    EXPECT_EQ(pNet->GetNameRef(), CString("IN"));
    EXPECT_EQ(pNet->GetContainer(), m_pContainer);
    // The net took its number from the container's id counter. A second build that made new nets
    // would move the counter on, so an unchanged counter and the same pointer show that nothing
    // was built.
    const int32_t nCounter = m_pContainer->GetIdCounter();
    EXPECT_EQ(pNet->GetNumber(), nCounter) << "nets are numbered from the element ids";
    Build();
    EXPECT_EQ(Net(), pNet);
    EXPECT_EQ(m_pContainer->GetIdCounter(), nCounter);
    EXPECT_EQ(m_pContainer->GetWordIndex().GetOldGenerationCount(), 0);
}

TEST_F(ContainerIndexTest, AChangedPageMakesTheNextBuildStartAgainAndTheOldNetsStay) {
    Build();
    CNameValueItem* pFirst = Net();
    CStatus status;
    m_pPage->NotifyChanged(status);
    EXPECT_FALSE(m_pContainer->IsIndexBuilt());
    Build();
    CNameValueItem* pSecond = Net();
    // The first net is still held by the old generation, so its address cannot have been reused
    // and comparing pointers is meaningful.
    EXPECT_NE(pSecond, pFirst);
    EXPECT_GT(pSecond->GetNumber(), pFirst->GetNumber());
    m_pPage->NotifyChanged(status);
    Build();
    // Three builds leave two old generations, those of pFirst and pSecond.
    EXPECT_EQ(m_pContainer->GetWordIndex().GetOldGenerationCount(), 2);
    EXPECT_EQ(pFirst->GetNameRef(), CString("IN")) << "kept for the mirrors that point at it";
    EXPECT_EQ(pSecond->GetNameRef(), CString("IN"));
    // This releases both old generations, so pFirst and pSecond must not be read after it.
    m_pContainer->ClearIndex(status);
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_EQ(m_pContainer->GetWordIndex().GetOldGenerationCount(), 0);
    EXPECT_TRUE(m_pContainer->IsIndexBuilt()) << "releasing the old maps keeps the index current";
}

TEST_F(ContainerIndexTest, ABuildThatReleasesKeepsOnlyItsOwnNets) {
    Build();
    CStatus status;
    m_pPage->NotifyChanged(status);
    // With TRUE the build drops the generation it replaces, where the same steps with FALSE would
    // leave one old generation.
    EXPECT_EQ(Build(TRUE).GetCode(), 0u);
    EXPECT_TRUE(m_pContainer->IsIndexBuilt());
    EXPECT_EQ(m_pContainer->GetWordIndex().GetOldGenerationCount(), 0);
    ASSERT_NE(Net(), nullptr);
}

TEST_F(ContainerIndexTest, ARevertedPageMakesTheIndexStale) {
    Build();
    CStatus status;
    // The page was never stored, so the revert removes it together with its wire. The test counts
    // the nets afterwards instead of calling Net(), which would use m_pWire.
    m_pContainer->RevertItem(status, m_pPage);
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_FALSE(m_pContainer->IsIndexBuilt());
    EXPECT_EQ(Build().GetCode(), 0u);
    EXPECT_EQ(m_pContainer->GetWordIndex().GetNetMap().GetCount(), 0) << "the page never stored is gone";
}
