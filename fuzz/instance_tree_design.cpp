#include "instance_tree_design.h"

#include "elements/pages/edit_session.h"

CFuzzHierarchy::CFuzzHierarchy() {
    CStoredItemContainer* pTop = NewDefinition("TOP");
    CStoredItemContainer* pMid = NewDefinition("MID");
    NewDefinition("LEAF");
    m_pDocument->m_pTop = pTop;
    Place(pTop, "U1", "MID", 100, 100);
    Place(pTop, "U2", "MID", 300, 100);
    Place(pMid, "X1", "LEAF");
    CStatus status;
    CDrawingPage* pPage = Page(pMid);
    pPage->AddKind65Element(status, nullptr, "info");
    // Ports A (a pin covers it) and P (none does) and a net named N, so that port and net records
    // resolve.
    for (int32_t y : {500, 600, 700})
        pPage->AddLineElement(status, POINT{1000, y}, POINT{1200, y}, 48);
    pPage->AddKind23Element(status, "A", nullptr, 1000, 500, 0, 0);
    pPage->AddKind23Element(status, "P", nullptr, 1000, 600, 0, 0);
    pPage->AddKind38Element(status, "N", nullptr, 1000, 700, 0, 0);
    CEditSession::Rebuild(pPage, status, TRUE);
}
