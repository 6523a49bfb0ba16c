// Copies onto a page are new elements of that page: new ids for every kind that has one, and
// wires and buses made through the page's creators with their points, colour, labels, property
// items and user properties.
#include "dbcore/properties/property_item.h"
#include "elements/pages/page_connectivity.h"
#include "elements/wires/connector.h"
#include "elements/wires/polyline_element.h"
#include "instance_fixture.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

using wd_test::InstanceTest;

namespace {

// A label that keeps what it was made with.
class CValueLabel : public CModelObject {
public:
    explicit CValueLabel(const CLabelValues& values) : CModelObject(FALSE), m_values(values) {}
    int GetKind(CStatus& status) const override {
        status = 0;
        return 49;
    }
    CString GetName(CStatus& status) const override {
        status = 0;
        return m_values.strName;
    }
    CLabelValues m_values;
};

class CLabelConnectivity : public CPageConnectivity {
public:
    CModelObject* NewLabel(const CString& name, CPolylineElement*, int32_t x, int32_t y, const LOGFONT* pFont,
                           int nOrientation, int nValue) override {
        CLabelValues v;
        v.strName = name;
        v.x = x;
        v.y = y;
        if (pFont != nullptr)
            v.font = *pFont;
        v.nOrientation = nOrientation;
        v.nValue = nValue;
        return new CValueLabel(v);
    }
    BOOL GetLabelValues(CModelObject* pLabel, CLabelValues& values) override {
        auto* p = dynamic_cast<CValueLabel*>(pLabel);
        if (p == nullptr)
            return FALSE;
        values = p->m_values;
        return TRUE;
    }
};

class PageCopyIdsTest : public InstanceTest {
protected:
    PageCopyIdsTest() { CPageConnectivity::Install(&m_connectivity); }
    ~PageCopyIdsTest() override { CPageConnectivity::Install(nullptr); }

    // The ids of every element of the page that keeps one.
    static std::vector<int32_t> Ids(const CDrawingPage& page) {
        std::vector<int32_t> ids;
        for (int l = 0; l < CDrawingPage::kListCount; ++l) {
            const CShortPtrArray& list = page.GetList(static_cast<CDrawingPage::EList>(l));
            for (int i = 0; i < list.GetSize(); ++i)
                if (int32_t nId = wd_elem::GetElementId(static_cast<CModelObject*>(list.GetAt(i))))
                    ids.push_back(nId);
        }
        return ids;
    }
    static CPolylineElement* AsLine(CModelObject* p) { return static_cast<CPolylineElement*>(p); }
    static std::vector<std::pair<int32_t, int32_t>> Points(const CPolylineElement* p) {
        std::vector<std::pair<int32_t, int32_t>> points;
        for (int i = 0; i < p->GetPointCount(); ++i)
            points.emplace_back(p->GetPoint(i).x, p->GetPoint(i).y);
        return points;
    }
    static std::vector<std::string> LabelNames(const CPolylineElement* p) {
        std::vector<std::string> names;
        CStatus status;
        for (int i = 0; i < p->GetLabels().GetSize(); ++i)
            names.emplace_back(static_cast<CModelObject*>(p->GetLabels().GetAt(i))->GetName(status));
        return names;
    }

    CLabelConnectivity m_connectivity;
};

} // namespace

TEST_F(PageCopyIdsTest, ACopiedPageOfTheSameContainerHasOnlyNewIds) {
    CStatus s;
    Place(m_page, "U1", 100, 200);
    ASSERT_NE(m_page.AddKind12Element(s, "K1"), nullptr);
    const POINT wire[] = {{0, 0}, {100, 0}, {100, 50}};
    ASSERT_NE(m_page.AddWireFromPoints(s, wire, 3, 48), nullptr);
    ASSERT_NE(m_page.AddBusLine(s, 0, 500, 300, 500, 48), nullptr);
    ASSERT_NE(m_page.AddKind23Element(s, "N1", nullptr, 10, 20, 0, 0), nullptr);
    ASSERT_NE(m_page.AddKind37Element(s, "P37", nullptr, 70, 80, 0, 0), nullptr);
    ASSERT_NE(m_page.AddKind38Element(s, "P38", nullptr, 90, 100, 0, 0), nullptr);
    ASSERT_NE(m_page.AddKind77Element(s, "T77", "a", "b", "", nullptr, 30, 40, 1, 0), nullptr);
    ASSERT_NE(m_page.AddKind78Element(s, "T78", nullptr, 50, 60, 2, 1), nullptr);
    ASSERT_NE(m_page.AddKind65Element(s, nullptr, "K65"), nullptr);
    ASSERT_NE(m_page.AddKind30Element(s, 110, 120, 0), nullptr);
    const int32_t box[] = {10, 20, 110, 70};
    ASSERT_NE(m_page.AddBlockElementOfKind(s, 55, box, 4, 100, 200, 0), nullptr);
    ASSERT_NE(m_page.AddConnector(s, 500, 0, 500, 100, 7), nullptr);
    std::vector<int32_t> before = Ids(m_page);
    ASSERT_EQ(before.size(), 12u) << "every element but the connector keeps an id";

    CDrawingPage* pCopy = NewPage("copy");
    CStatus status(1);
    ASSERT_EQ(pCopy->CopyPageFrom(status, &m_page).GetCode(), 0u);
    std::vector<int32_t> copied = Ids(*pCopy);
    EXPECT_EQ(copied.size(), before.size());
    std::set<int32_t> used(before.begin(), before.end());
    for (int32_t nId : copied)
        EXPECT_TRUE(used.insert(nId).second) << "id " << nId << " was in use";
    EXPECT_EQ(pCopy->GetList(CDrawingPage::kConnectors).GetSize(), 1);
}

TEST_F(PageCopyIdsTest, WiresAndBusesAreMadeThroughTheCreatorsWithTheirPointsLabelsAndProperties) {
    CStatus s;
    LOGFONT font{};
    font.lfHeight = -13;
    const POINT three[] = {{0, 0}, {100, 0}, {100, 50}};
    CPolylineElement* pWire = AsLine(m_page.AddWireFromPoints(s, three, 3, 5));
    ASSERT_NE(pWire, nullptr);
    pWire->AddLabel(s, "CLK", 10, 0, &font, 1, 3);
    pWire->AddPropertyItem(s, "Length", 1, 2, font, 0, 0);
    pWire->AddUserProperty("first", "1", s);
    pWire->AddUserProperty("second", "2", s);
    CPolylineElement* pOne = AsLine(m_page.NewPolylineElement(s));
    pOne->AddPoint(300, 300, -1);
    pOne->SetColor(s, 9);
    CPolylineElement* pBus = AsLine(m_page.AddBusLine(s, 0, 500, 300, 500, 6));
    pBus->AddLabel(s, "D[0:7]", 20, 500, &font, 0, 0);
    CPolylineElement* pEmptyBus = AsLine(m_page.NewBusElement(s));

    CDrawingPage* pOther = NewPage("two");
    struct Case {
        CPolylineElement* pSource;
        bool bBus;
    };
    for (const Case& c : {Case{pWire, false}, Case{pOne, false}, Case{pBus, true}, Case{pEmptyBus, true}}) {
        SCOPED_TRACE(c.pSource->GetPointCount());
        for (CDrawingPage* pTarget : {&m_page, pOther}) {
            CStatus status(1);
            CPolylineElement* pCopy = AsLine(c.bBus ? pTarget->CopyPolyline21(c.pSource, status)
                                                    : pTarget->CopyPolyline20(c.pSource, status));
            ASSERT_NE(pCopy, nullptr);
            EXPECT_EQ(status.GetCode(), 0u);
            EXPECT_EQ(pCopy->Kind(), c.pSource->Kind());
            EXPECT_EQ(pCopy->GetPage(), pTarget);
            EXPECT_NE(pCopy->GetElementId(), c.pSource->GetElementId());
            EXPECT_EQ(Points(pCopy), Points(c.pSource));
            EXPECT_EQ(pCopy->GetColour(), c.pSource->GetColour());
            EXPECT_EQ(LabelNames(pCopy), LabelNames(c.pSource));
            EXPECT_EQ(pCopy->GetPropertyItems().GetSize(), c.pSource->GetPropertyItems().GetSize());
            EXPECT_STREQ(pCopy->GetUserPropertyText("second", status),
                         c.pSource->GetUserPropertyText("second", status));
        }
    }
    // The label keeps its font and values; a wrong kind is refused.
    CStatus status;
    CPolylineElement* pCopy = AsLine(pOther->CopyPolyline20(pWire, status));
    auto* pLabel = dynamic_cast<CValueLabel*>(static_cast<CModelObject*>(pCopy->GetLabels().GetAt(0)));
    ASSERT_NE(pLabel, nullptr);
    EXPECT_EQ(pLabel->m_values.font.lfHeight, -13);
    EXPECT_EQ(pLabel->m_values.nOrientation, 1);
    EXPECT_EQ(pLabel->m_values.nValue, 3);
    EXPECT_EQ(pOther->CopyPolyline21(pWire, status), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_KIND_NOT_HANDLED);
}
