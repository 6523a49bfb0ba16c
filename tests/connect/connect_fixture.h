// A page of a real document with parts whose pins stand at chosen offsets, wires, buses, labels
// and net elements made through the page's creators, and the real connectivity behind them.
#pragma once

#include "connect/page_nets.h"
#include "elements/blocks/net_element.h"
#include "elements/instances/instance_pin.h"
#include "elements/wires/connection_item.h"
#include "elements/wires/polyline_element.h"
#include "instance_fixture.h"

#include <initializer_list>
#include <vector>

namespace wd_test {

class ConnectTest : public InstanceTest {
protected:
    CPageNets Nets() { return CPageNets(&m_page); }
    CPolylineElement* Wire(std::initializer_list<POINT> points);
    CPolylineElement* Bus(std::initializer_list<POINT> points);
    // A label on a wire or bus, through its own checks; null when refused.
    CModelObject* Label(CPolylineElement* pList, const CString& name, int32_t x = 0, int32_t y = 0);
    // A part at (x, y) whose pins stand at the offsets, named "P1", "P2", ...; flags for all pins.
    CKind13Element* Part(const CString& name, int32_t x, int32_t y, std::initializer_list<POINT> pins,
                         uint16_t nFlags = 0);
    CNetElement* NetElement(int nKind, const CString& name, int32_t x, int32_t y);
    CStatus Rebuild(BOOL bFull);
    CGraphicItem* ItemOf(CModelObject* pObject);
    static std::vector<POINT> Vertices(const CPolylineElement* pList);
    static CPin* PinOf(CKind13Element* pPart, int nIndex) { return pPart->GetPin(nIndex); }

    std::vector<CTestDefinition*> m_definitions;
};

} // namespace wd_test

inline bool operator==(const POINT& a, const POINT& b) {
    return a.x == b.x && a.y == b.y;
}
