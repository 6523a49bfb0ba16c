/*
 * Builds a two-pin definition in the design's document and places instances of it on the design's
 * page. The constructor links drawing, list item and named list entry, then keeps what Place
 * passes on for every placement. The design is held by reference, so it must outlive this object.
 */
#include "tests/views/connectable_parts.h"

#include "dbcore/drawings/drawing.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "elements/instances/instance_element.h"
#include "elements/instances/instance_pin.h"
#include "elements/pages/drawing_page.h"

namespace wd::test {

ConnectableParts::ConnectableParts(wd_gen::CGeneratedDesign& design, int32_t nPinLength) : m_design(design) {
    CStatus status;
    CModelDocument& document = design.Document();
    // Each pin length is a definition of its own, in a list of its own.
    CString name, itemName;
    // Length 10 gives CONN10, conns10 and LC10, so helpers of different lengths can share a
    // document.
    name.Format("CONN%d", nPinLength);
    itemName.Format("conns%d", nPinLength);
    m_listName.Format("LC%d", nPinLength);
    auto* pDrawing = static_cast<CDrawing*>(document.CreateTitledDrawing(status, name));
    pDrawing->SetBounds(status, 0, 0, kWidth, kHeight);
    // The outer end comes first, then the point on the body's edge: at length 10, A runs from
    // (-10, 10) to (0, 10) and B from (50, 10) to (40, 10).
    pDrawing->AddSignal(status, "A", 4, -nPinLength, kHeight / 2, 0, kHeight / 2, 0, -1);
    pDrawing->AddSignal(status, "B", 4, kWidth + nPinLength, kHeight / 2, kWidth, kHeight / 2, 0, -1);
    m_pDefinition = pDrawing;
    auto* pParts = static_cast<CStringListItem*>(document.CreateStringListItem(status, itemName));
    pParts->AddDrawing(status, pDrawing);
    auto* pList = static_cast<CNamedList*>(document.CreateNamedList(status, m_listName));
    m_pEntry = pList->InsertEntry(name, -1, pParts, status);
}

CKind13Element* ConnectableParts::Place(int32_t x, int32_t y) {
    CStatus status;
    auto* pPart = static_cast<CKind13Element*>(m_design.Page().AddInstanceElement(
        status, CString(), m_listName, m_pDefinition, m_pEntry, x, y, 0, 0, 48));
    if (pPart != nullptr)
        pPart->AttachAllPins();
    return pPart;
}

// Needs a non-null part, while Place can return null.
CPoint ConnectableParts::PinEnd(CKind13Element* pPart, int nPin) {
    CStatus status;
    return CPoint(pPart->GetPin(nPin)->GetConnectionPoint(status));
}

} // namespace wd::test
