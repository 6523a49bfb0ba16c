/*
 * Draws the page that the connectivity tests work on and reads the outcome back. A test places
 * wires, buses, labels, parts and net elements on the shared m_page, calls Rebuild, then compares
 * nets through ItemOf or geometry through Vertices. Wire, Bus and NetElement check the creator's
 * status themselves, while Label and Rebuild leave the judgement to the test.
 */
#include "connect_fixture.h"

#include "elements/pages/drawing_page.h"
#include "elements/pages/edit_session.h"

namespace wd_test {

CPolylineElement* ConnectTest::Wire(std::initializer_list<POINT> points) {
    CStatus status;
    std::vector<POINT> v(points);
    auto* p = static_cast<CPolylineElement*>(
        m_page.AddWireFromPoints(status, v.data(), static_cast<int>(v.size()), WD_DEFAULT_COLOUR));
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value;
    // the test goes on with whatever pointer came back.
    EXPECT_EQ(status.GetCode(), 0u);
    return p;
}

CPolylineElement* ConnectTest::Bus(std::initializer_list<POINT> points) {
    CStatus status;
    std::vector<POINT> v(points);
    auto* p = static_cast<CPolylineElement*>(
        m_page.AddBusFromPoints(status, v.data(), static_cast<int>(v.size()), WD_DEFAULT_COLOUR));
    EXPECT_EQ(status.GetCode(), 0u);
    return p;
}

// The status is dropped, so a refusal shows only in the returned pointer.
CModelObject* ConnectTest::Label(CPolylineElement* pList, const CString& name, int32_t x, int32_t y) {
    CStatus status;
    return pList->AddLabel(status, name, x, y, nullptr, 0, WD_DEFAULT_COLOUR);
}

CKind13Element* ConnectTest::Part(const CString& name, int32_t x, int32_t y,
                                  std::initializer_list<POINT> pins, uint16_t nFlags) {
    CString definitionName;
    // Numbered by the parts made so far ("def1", "def2"), so each part has a definition of its
    // own; the push_back below keeps the names distinct.
    definitionName.Format("def%d", static_cast<int>(m_definitions.size()) + 1);
    CTestDefinition* pDefinition = NewDefinition(definitionName);
    int n = 0;
    for (const POINT& offset : pins) {
        CString pinName;
        pinName.Format("P%d", ++n);
        pDefinition->AddSignal(26, pinName, offset, nFlags);
    }
    m_definitions.push_back(pDefinition);
    return Place(m_page, name, x, y, pDefinition);
}

CNetElement* ConnectTest::NetElement(int nKind, const CString& name, int32_t x, int32_t y) {
    CStatus status;
    CModelObject* p = nullptr;
    // Any kind other than 23 or 37 ends up as kind 38.
    if (nKind == 23)
        p = m_page.AddKind23Element(status, name, nullptr, x, y, 0, 0);
    else if (nKind == 37)
        p = m_page.AddKind37Element(status, name, nullptr, x, y, 0, 0);
    else
        p = m_page.AddKind38Element(status, name, nullptr, x, y, 0, 0);
    EXPECT_EQ(status.GetCode(), 0u);
    return static_cast<CNetElement*>(p);
}

CStatus ConnectTest::Rebuild(BOOL bFull) {
    CStatus status;
    CEditSession::Rebuild(&m_page, status, bFull);
    return status;
}

CGraphicItem* ConnectTest::ItemOf(CModelObject* pObject) {
    CStatus status;
    return Nets().ResolveOwner(pObject, status);
}

std::vector<POINT> ConnectTest::Vertices(const CPolylineElement* pList) {
    std::vector<POINT> v;
    for (int i = 0; i < pList->GetPointCount(); ++i)
        v.push_back(pList->GetPoint(i));
    return v;
}

} // namespace wd_test
