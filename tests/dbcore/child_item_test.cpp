#include "dbcore/objects/mirrored_child.h"
#include "hierarchy_root.h"
#include "test_objects.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// A node of the hierarchy with its own kind, for chains built by hand.
class CNode : public CChildItem {
public:
    CNode(CModelObject* pParent, int32_t nNumber) : CChildItem(pParent, nNumber, 66) {}
    int GetKind(CStatus& status) const override {
        status = 0;
        return 66;
    }
};

class ChildItemTest : public ::testing::Test {
protected:
    CModelEngine m_engine;
    CTestHierarchyRoot m_root{&m_engine, "mem:hierarchy"};
};

TEST_F(ChildItemTest, PathsAndDepthsFollowTheChainToTheDocument) {
    CNode top(&m_root, 3);
    CNode middle(&top, 17);
    CNode leaf(&middle, 42);
    struct Case {
        const CNode* pNode;
        const char* path;
        int nDepth;
    };
    for (const Case& c : {Case{&top, "3", 0}, Case{&middle, "3/17", 1}, Case{&leaf, "3/17/42", 2}}) {
        CStatus status(1);
        EXPECT_STREQ(c.pNode->GetPathText(status, '/'), c.path);
        EXPECT_EQ(status, 0);
        EXPECT_EQ(c.pNode->GetDepth(status), c.nDepth) << c.path;
        EXPECT_EQ(status, 0);
        EXPECT_EQ(c.pNode->FindKind4Ancestor(status), &m_root);
        EXPECT_EQ(c.pNode->GetRoot(status), &m_root);
        EXPECT_EQ(const_cast<CNode*>(c.pNode)->GetDocument(status), &m_root);
        EXPECT_EQ(c.pNode->GetHierarchyRoot(status), &m_root);
        EXPECT_EQ(status, 0);
    }
}

TEST_F(ChildItemTest, PathTextIsOneSharedText) {
    CNode first(&m_root, 5);
    CNode second(&m_root, 6);
    CStatus status;
    const CString& a = first.GetPathText(status, '.');
    const CString& b = second.GetPathText(status, '.');
    EXPECT_EQ(&a, &b);
    EXPECT_STREQ(a, "6");
}

// A chain that ends before a document (a node made without a parent, or under an object that is
// no node) ends the walk there instead of running off it.
TEST_F(ChildItemTest, ABrokenChainStopsAtItsEnd) {
    CNode orphan(nullptr, 1);
    CNode below(&orphan, 2);
    CTestObject stranger(31);
    CNode underStranger(&stranger, 3);
    for (const CNode* pNode : {&orphan, &below, &underStranger}) {
        CStatus status;
        EXPECT_EQ(pNode->FindKind4Ancestor(status), nullptr);
        EXPECT_EQ(status, WD_E_NOT_FOUND);
        EXPECT_EQ(pNode->GetDepth(status), -1);
        EXPECT_EQ(status, WD_E_NOT_FOUND);
        EXPECT_EQ(pNode->GetHierarchyRoot(status), nullptr);
    }
    CStatus status;
    // A kind-4 object that is no hierarchy's root.
    CTestObject design(WD_KIND_ALT_DOCUMENT);
    CNode underDesign(&design, 4);
    EXPECT_EQ(underDesign.FindKind4Ancestor(status), &design);
    EXPECT_EQ(underDesign.GetHierarchyRoot(status), nullptr);
    EXPECT_EQ(status, WD_E_NOT_FOUND);
    EXPECT_STREQ(below.GetPathText(status, '/'), "1/2");
    below.MarkDocumentChanged(status); // nothing to mark, and no crash
    EXPECT_EQ(status, 0);
}

TEST_F(ChildItemTest, UserDataChangesMarkTheDocument) {
    CNode top(&m_root, 1);
    CMirroredChild mirror(&top, nullptr, 2);
    CStatus status;
    mirror.AddUserProperty("note", "x", status);
    EXPECT_TRUE(m_root.m_bInstanceDataChanged);
    EXPECT_TRUE(m_root.IsModified());

    m_root.m_bInstanceDataChanged = false;
    m_root.SetModifiedFlag(FALSE);
    top.MarkDocumentChanged(status);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(m_root.m_bInstanceDataChanged);
    EXPECT_TRUE(m_root.IsModified());
}

TEST_F(ChildItemTest, ReadingABasePartIsNoChange) {
    CNode top(&m_root, 1);
    CMirroredChild source(&top, nullptr, 2);
    CStatus status;
    source.AddUserProperty("note", "x", status);
    CMemFile file;
    source.Save(status, &file);
    ASSERT_EQ(status, 0);
    m_root.m_bInstanceDataChanged = false;
    file.SeekToBegin();
    CMirroredChild copy(&top);
    copy.Load(status, &file);
    ASSERT_EQ(status, 0);
    EXPECT_FALSE(m_root.m_bInstanceDataChanged);
    EXPECT_STREQ(copy.GetUserPropertyText("note", status), "x");
}

} // namespace
