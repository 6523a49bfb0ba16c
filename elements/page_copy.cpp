// The page's hit test on wires and buses, and the copies of a whole page's contents.
#include "elements/drawing_page.h"
#include "elements/polyline_element.h"
#include "elements/quad_node.h"

CPolylineElement* CDrawingPage::HitTest(int32_t x, int32_t y, CStatus& status) const {
    CQuadPointWalker walker(m_pPointIndex.get(), x, y);
    CPolylineElement* pCandidate = nullptr;
    CStatus walkStatus;
    while (CQuadItem* pItem = walker.Next(walkStatus)) {
        // Only wires and buses are indexed by their bounds.
        auto* pElement = static_cast<CPolylineElement*>(pItem);
        if (pElement->FindPointOnOutline(x, y) < 0)
            continue;
        CGraphicItem* pConnection = pElement->GetConnectionItem();
        if (pCandidate == nullptr) {
            // Hits outside any connection count only before the first one inside one.
            if (pConnection != nullptr)
                pCandidate = pElement;
            continue;
        }
        if (pConnection != pCandidate->GetConnectionItem()) {
            status = WD_E_SEVERAL_CHILD_ITEMS;
            return nullptr;
        }
    }
    if (pCandidate == nullptr) {
        status = WD_E_NOT_FOUND;
        return nullptr;
    }
    status = 0;
    return pCandidate;
}
