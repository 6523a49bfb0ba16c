#include "page_test_fixture.h"

#include "dbcore/properties/property_desc.h"
#include "dbcore/properties/property_item.h"
#include "elements/blocks/block_element.h"
#include "elements/pages/edit_session.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace {

// A graphic: its kind and its values by property number.
class CTestGraphic : public CModelObject {
public:
    explicit CTestGraphic(int nKind) : CModelObject(FALSE), m_nKind(nKind) {}
    int GetKind(CStatus& status) const override {
        status = 0;
        return m_nKind;
    }
    int m_nKind;
    std::map<UINT, int32_t> m_values;
    CString m_text;
};

// An unnamed graphic container.
class CTestContainer : public CModelObject {
public:
    CTestContainer() : CModelObject(TRUE) {}
    int GetKind(CStatus& status) const override {
        status = 0;
        return 2;
    }
    std::vector<std::unique_ptr<CTestGraphic>> m_graphics;
};

// Where each block kind keeps its construction values.
const std::map<int, std::vector<UINT>> kLayouts = {
    {40, {3463, 3464, 3465, 3466, 3467, 3469, 3468, 3470}},
    {41, {3471, 3472, 3473, 3474, 3467, 3469}},
    {42, {3463, 3464, 3465, 3466, 3467, 3469, 3468, 3470}},
    {43, {3475, 3477, 3476, 3478, 3467, 3469, 3468, 3470}},
    {46, {3475, 3477, 3476, 3478, 3819, 3820}},
    {47, {3463, 3464, 3465, 3466}},
};

CBlockServices TestServices() {
    CBlockServices s;
    s.pfnNewContainer = [](CModelDocument*) -> CModelObject* { return new CTestContainer; };
    s.pfnAddGraphic = [](CModelObject* pContainer, int nKind, const int32_t* pValues, int nCount,
                         const CString& text, const LOGFONT*) {
        auto pGraphic = std::make_unique<CTestGraphic>(nKind);
        auto it = kLayouts.find(nKind);
        for (int i = 0; it != kLayouts.end() && i < nCount && i < static_cast<int>(it->second.size()); ++i)
            pGraphic->m_values[it->second[i]] = pValues[i];
        pGraphic->m_text = text;
        static_cast<CTestContainer*>(pContainer)->m_graphics.push_back(std::move(pGraphic));
    };
    s.pfnFirstGraphic = [](CModelObject* pContainer, int) -> CModelObject* {
        auto& graphics = static_cast<CTestContainer*>(pContainer)->m_graphics;
        return graphics.empty() ? nullptr : graphics.front().get();
    };
    s.pfnMove = [](CModelObject* pBlock, int32_t dx, int32_t dy) {
        auto& v = static_cast<CTestGraphic*>(pBlock)->m_values;
        for (UINT x : {3463u, 3465u, 3471u, 3473u, 3475u, 3476u})
            if (v.count(x))
                v[x] += dx;
        for (UINT y : {3464u, 3466u, 3472u, 3474u, 3477u, 3478u})
            if (v.count(y))
                v[y] += dy;
        return CStatus();
    };
    s.pfnGetValue = [](CModelObject* pBlock, UINT nId, CStatus& status) {
        status = 0;
        return static_cast<CTestGraphic*>(pBlock)->m_values[nId];
    };
    s.pfnSetValue = [](CModelObject* pBlock, UINT nId, int32_t value) {
        static_cast<CTestGraphic*>(pBlock)->m_values[nId] = value;
        return CStatus();
    };
    return s;
}

class BlockElementTest : public ::testing::Test {
protected:
    BlockElementTest() : m_saved(CBlockElement::Services()), m_page(&m_owner, "sheet") {
        CBlockElement::InstallBlockServices(TestServices());
    }
    ~BlockElementTest() override { CBlockElement::InstallBlockServices(m_saved); }

    CBlockElement* Make(int nKind, std::vector<int32_t> values) {
        CStatus status;
        auto* p = static_cast<CBlockElement*>(m_page.AddBlockElementOfKind(
            status, nKind, values.data(), static_cast<int>(values.size()), 0, 0, 0));
        EXPECT_EQ(status.GetCode(), 0u);
        return p;
    }
    static CTestGraphic* Block(CBlockElement* p) { return static_cast<CTestGraphic*>(p->GetBlock()); }

    CBlockServices m_saved;
    wd_test::CTestOwner m_owner;
    CDrawingPage m_page;
};

} // namespace

TEST_F(BlockElementTest, RectangleIsMadeWithItsBlockAndMovesWithIt) {
    CBlockElement* p = Make(55, {10, 20, 110, 70});
    ASSERT_NE(p, nullptr);
    CTestGraphic* pBlock = Block(p);
    ASSERT_NE(pBlock, nullptr);
    EXPECT_EQ(pBlock->m_nKind, 40);
    EXPECT_EQ(pBlock->m_values[3463], 10);
    EXPECT_EQ(pBlock->m_values[3466], 70);
    EXPECT_EQ(pBlock->m_values[3468], 1) << "style values 0, 0, 1, 0";
    CStatus status;
    EXPECT_STREQ(p->GetPropertyText("X2", status), "110");
    p->SetPropertyText(status, "X1", "5");
    EXPECT_EQ(status.GetCode(), WD_E_READ_ONLY_PROPERTY);

    p->MoveBy(status, 5, 5);
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_EQ(pBlock->m_values[3463], 15);
    EXPECT_EQ(pBlock->m_values[3466], 75);
    EXPECT_EQ(p->GetX(), 5);
}

TEST_F(BlockElementTest, PictureMovesAloneAndSetsOneGeometryValue) {
    CBlockElement* p = Make(62, {1, 2, 3, 4, 5, 6, 7, 8});
    CStatus status;
    p->MoveBy(status, 9, 9);
    EXPECT_EQ(p->GetX(), 9);
    RECT bounds = p->GetBounds(status);
    EXPECT_EQ(bounds.left, 1);
    EXPECT_EQ(bounds.right, 3) << "the picture's values 1, 2, 3, 4, 3, 2, ... keep g1..g4 at 1, 2, 3, 4";
    p->SetPropertyText(status, "X1", "40");
    EXPECT_EQ(status.GetCode(), 0u);
    bounds = p->GetBounds(status);
    EXPECT_EQ(bounds.left, 40);
    EXPECT_EQ(bounds.top, 2);
    EXPECT_EQ(bounds.bottom, 4);
}

TEST_F(BlockElementTest, TextAnchorFollowsThePositionAndSettersRecordFirst) {
    CBlockElement* pText = Make(61, {0, 0, 50, 10, 0, 0});
    CBlockElement* pEllipse = Make(58, {0, 0, 30, 30});
    CStatus status;
    CEditSession::Begin(&m_page, status);
    pText->SetPosition(status, 40, 60);
    EXPECT_EQ(pText->GetX(), 40);
    EXPECT_EQ(Block(pText)->m_values[3819], 40);
    EXPECT_EQ(Block(pText)->m_values[3820], 60);
    pEllipse->SetField(status, 3, 7);
    EXPECT_EQ(Block(pEllipse)->m_values[3468], 7);
    EXPECT_TRUE(CEditSession::GetCapture(&m_page).changed.Contains(pText));
    EXPECT_TRUE(CEditSession::GetCapture(&m_page).changed.Contains(pEllipse));
    CEditSession::End(&m_page, status);
}

TEST_F(BlockElementTest, StyleFieldsAreOneToFour) {
    CBlockElement* p = Make(58, {0, 0, 30, 30});
    CStatus status;
    using namespace wd_block_values;
    const std::map<int, UINT> ids = {{1, kS1}, {2, kS2}, {3, kS3}, {4, kS4}};
    for (auto [nField, nId] : ids) {
        p->SetField(status, nField, 10 + nField);
        EXPECT_EQ(status.GetCode(), 0u) << nField;
        EXPECT_EQ(Block(p)->m_values[nId], 10 + nField) << nField;
    }
    for (int nField : {0, 5}) {
        p->SetField(status, nField, 1);
        EXPECT_EQ(status.GetCode(), WD_E_INVALID_ARG) << nField;
    }
}

// Services without text and font operations: a text element's setters refuse, and its text row
// reads empty, instead of calling them.
TEST_F(BlockElementTest, TextSettersWithoutTextServicesRefuse) {
    CBlockElement* p = Make(61, {0, 0, 50, 10, 0, 0});
    ASSERT_NE(p->GetBlock(), nullptr);
    CStatus status;
    p->SetText(status, "x");
    EXPECT_EQ(status.GetCode(), WD_E_END_OF_ITERATION);
    p->SetFont(status, LOGFONT{});
    EXPECT_EQ(status.GetCode(), WD_E_END_OF_ITERATION);
    CString textRow;
    ASSERT_TRUE(textRow.LoadString(wd_block_values::kText));
    EXPECT_STREQ(p->GetPropertyText(textRow, status), "");
}

// A line groups with others only when it has a length, across or down.
TEST_F(BlockElementTest, ALineOfSomeLengthIsAGroupElement) {
    struct Case {
        std::vector<int32_t> values;
        int nGroup;
    } cases[] = {
        {{0, 5, 40, 5}, 1},
        {{7, 0, 7, 40}, 1},
        {{3, 3, 3, 3}, 0},
    };
    for (const Case& c : cases) {
        CBlockElement* p = Make(56, c.values);
        EXPECT_EQ(m_page.TestGroupElement(p), c.nGroup) << c.values[0] << "," << c.values[1];
    }
    EXPECT_EQ(m_page.TestGroupElement(Make(58, {0, 0, 30, 30})), 0) << "only a line";
}

TEST_F(BlockElementTest, AnElementMadeWithoutAContainerGetsNoBlock) {
    const int32_t values[] = {0, 0, 10, 10};
    CBlockElement10 orphan(&m_page, 7, "", nullptr, values, 4);
    EXPECT_EQ(orphan.GetBlock(), nullptr);
}

// A frame's first point is its first corner; a line's is its start.
TEST_F(BlockElementTest, TheFirstPointIsWrittenToTheValuesOfTheKind) {
    using namespace wd_block_values;
    for (const auto& [nKind, nX, nY] : {std::tuple{55, kC1x, kC1y}, std::tuple{56, kX1, kY1}}) {
        CBlockElement* p = Make(nKind, {1, 2, 3, 4});
        CStatus status;
        p->SetPoint1(status, 50, 60);
        EXPECT_EQ(status.GetCode(), 0u) << nKind;
        EXPECT_EQ(Block(p)->m_values[nX], 50) << nKind;
        EXPECT_EQ(Block(p)->m_values[nY], 60) << nKind;
    }
}

// An element takes as many values as it is told, whatever follows them: the others are zero.
TEST_F(BlockElementTest, OnlyTheGivenValuesReachTheBlock) {
    const int32_t values[] = {10, 20, 30, 40, 9, 9};
    CBlockElementOf<61> p(&m_page, 7, "", CBlockElement::Services().pfnNewContainer(nullptr), values, 4);
    CTestGraphic* pBlock = Block(&p);
    ASSERT_NE(pBlock, nullptr);
    EXPECT_EQ(pBlock->m_values[3478], 40);
    EXPECT_EQ(pBlock->m_values[3819], 0) << "the anchor";
    EXPECT_EQ(pBlock->m_values[3820], 0);
    // A list longer than the kind takes: its first eight values are read, and no more.
    const int32_t many[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    CBlockElementOf<57> frame(&m_page, 8, "", CBlockElement::Services().pfnNewContainer(nullptr), many, 10);
    ASSERT_NE(Block(&frame), nullptr);
    EXPECT_EQ(Block(&frame)->m_values[3470], 8);
}

// A record from an outside file may come without its block: the operations that need it answer a
// status and change nothing.
TEST_F(BlockElementTest, MissingBlockGivesAStatus) {
    CBlockElement* p = Make(56, {0, 0, 10, 10});
    static_cast<CTestContainer*>(p->GetDefinition())->m_graphics.clear();
    EXPECT_EQ(p->GetBlock(), nullptr);
    CStatus status;
    m_owner.ClearModified();
    struct Case {
        const char* what;
        std::function<void()> call;
    } cases[] = {
        {"MoveBy", [&] { p->MoveBy(status, 1, 1); }},
        {"SetPoint1", [&] { p->SetPoint1(status, 1, 1); }},
        {"SetRect", [&] { p->SetRect(status, 1, 1, 2, 2); }},
        {"SetField", [&] { p->SetField(status, 1, 1); }},
        {"SetText", [&] { p->SetText(status, "x"); }},
        {"property", [&] { p->SetPropertyText(status, "Line style", "0"); }},
    };
    for (auto& c : cases) {
        status = 0;
        c.call();
        EXPECT_TRUE(status.IsFailure()) << c.what;
    }
    EXPECT_EQ(p->GetX(), 0);
    EXPECT_FALSE(m_page.IsModified()) << "nothing was recorded or changed";
    EXPECT_STREQ(p->GetPropertyText("Start X", status), "0");
    EXPECT_TRUE(status.IsFailure());
}

TEST_F(BlockElementTest, PropertyItemEditsAreRevertedWithTheElement) {
    // The page has no document, so the records are compared in their self-contained layout.
    auto records = [&] {
        std::vector<std::string> all;
        for (int l = 0; l < CDrawingPage::kListCount; ++l)
            for (int i = 0; i < m_page.GetList(static_cast<CDrawingPage::EList>(l)).GetSize(); ++i)
                all.push_back(wd_test::RecordBytes(
                    static_cast<CModelObject*>(m_page.GetList(static_cast<CDrawingPage::EList>(l)).GetAt(i)),
                    true));
        // A revert may put an element back at another place in its list.
        std::sort(all.begin(), all.end());
        return all;
    };
    // The first and the last of the block kinds, and the plain kind 54 before them.
    CStatus made;
    auto* p54 = static_cast<CTableElement*>(
        m_page.AddBlockElement(made, CBlockElement::Services().pfnNewContainer(nullptr), 7, 8, 0, 54));
    ASSERT_NE(p54, nullptr);
    for (CTableElement* p : {static_cast<CTableElement*>(Make(55, {10, 20, 110, 70})),
                             static_cast<CTableElement*>(Make(63, {})), p54}) {
        SCOPED_TRACE(p->Kind());
        CStatus status;
        CPropertyItem* pItem = p->AddPropertyItem(status, "Value", 3, 4, 0, LOGFONT{}, 0);
        ASSERT_NE(pItem, nullptr);
        auto before = records();
        ASSERT_EQ(CEditSession::Begin(&m_page, status).GetCode(), 0u);
        pItem->SetPosition(status, 30, 40);
        EXPECT_TRUE(CEditSession::GetCapture(&m_page).changed.Contains(p));
        ASSERT_NE(records(), before);
        CEditSession::ProcessRecords(&m_page, status);
        EXPECT_EQ(records(), before);
        CEditSession::End(&m_page, status);
    }
}
