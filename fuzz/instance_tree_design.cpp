#include "instance_tree_design.h"

CFuzzHierarchy::CFuzzHierarchy() {
    CStoredItemContainer* pTop = NewDefinition("TOP");
    CStoredItemContainer* pMid = NewDefinition("MID");
    NewDefinition("LEAF");
    m_pDocument->m_pTop = pTop;
    Place(pTop, "U1", "MID", 100, 100);
    Place(pTop, "U2", "MID", 300, 100);
    Place(pMid, "X1", "LEAF");
    CStatus status;
    Page(pMid)->AddKind65Element(status, nullptr, "info");
}
