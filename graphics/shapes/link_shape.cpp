#include "graphics/shapes/link_shape.h"

#include "dbcore/drawings/drawing.h"
#include "dbcore/drawings/graphic_element.h"
#include "foundation/app_exception.h"
#include "graphics/shapes/box_group_shape.h"
#include "graphics/shapes/object_group_shape.h"
#include "graphics/shapes/shape_services.h"
#include "platform/afx/archive/archive.h"

IMPLEMENT_SERIAL(CLinkShape, CDrawLinkObj, 1)
IMPLEMENT_SERIAL(CElementGroupShape, CDrawGroup, 1)

CLinkShape::CLinkShape(CPoint first, int nColor, int nWidth, int nPenStyle)
    : CDrawLinkObj(first, nColor, nWidth, nPenStyle) {}

CLinkShape::CLinkShape(CGraphicElement* pElement, int nColor) : m_pElement(pElement) {
    m_nColor = nColor;
    if (pElement == nullptr)
        return;
    m_nPenStyle = pElement->GetValueCount() > 0 ? pElement->GetValue(0) : 0;
    m_nWidth = pElement->GetValueCount() > 1 ? pElement->GetValue(1) : 0;
    CStatus status;
    auto pIter = pElement->CreatePointIter(status);
    if (pIter == nullptr)
        return;
    POINT point{};
    for (pIter->Next(status, point); !status.IsFailure(); pIter->Next(status, point))
        AddPoint(CPoint(point.x, point.y));
    RecalcRect();
}

int CLinkShape::GetDefaultColor() const {
    return kColorLinkShape;
}

BOOL CLinkShape::EditProperties(int, int, CDrawObjDocument*) {
    CStatus status;
    CModelDocument* pDoc = m_pElement != nullptr ? m_pElement->GetDocument(status) : nullptr;
    auto pItem = ShapeServices().CreateDesignPropItem(m_pElement, nullptr, pDoc, nullptr, 0);
    return pItem != nullptr && pItem->IsValid() && pItem->Edit() == 1;
}

BOOL CLinkShape::WantsSelectionNotice(int, CDrawObjDocument*) {
    auto pItem = ShapeServices().CreateDesignPropItem(m_pElement, nullptr, nullptr, nullptr, 0);
    return pItem != nullptr && pItem->IsValid();
}

void CLinkShape::CreateElement(CBoxGroupShape* pOwner) {
    auto* pDrawing = pOwner != nullptr ? dynamic_cast<CDrawing*>(pOwner->GetDesignObject()) : nullptr;
    CStatus status(WD_E_GENERAL);
    CGraphicElement* pCreated = nullptr;
    if (pDrawing != nullptr)
        pCreated = pDrawing->AddElement45(status, ClampPenStyle(m_nPenStyle), ClampWidthClass(m_nWidth));
    if (pCreated == nullptr || status.IsFailure())
        ThrowStatusException(status.IsFailure() ? status : CStatus(WD_E_GENERAL));
    m_pElement = pCreated;
    WritePosition(pOwner);
}

// The chain's start, then the end of every segment.
void CLinkShape::WritePosition(CBoxGroupShape* pOwner) {
    if (m_pElement == nullptr) {
        CreateElement(pOwner);
        return;
    }
    const CPoint o = pOwner != nullptr ? pOwner->GetBody().TopLeft() : CPoint(0, 0);
    CStatus status;
    m_pElement->ClearPoints(status);
    LogIgnoredStatus(status, "Clearing the points of a connection");
    const int nSegments = GetSegmentCount();
    if (nSegments == 0)
        return;
    const CPoint start = GetSegment(0)->m_ptStart;
    m_pElement->InsertPoint(status, start.x - o.x, start.y - o.y, 0);
    LogIgnoredStatus(status, "Writing a point of a connection");
    for (int i = 0; i < nSegments; ++i) {
        const CPoint end = GetSegment(i)->m_ptEnd;
        m_pElement->InsertPoint(status, end.x - o.x, end.y - o.y, i + 1);
        LogIgnoredStatus(status, "Writing a point of a connection");
    }
}

void CLinkShape::RemoveElement(CBoxGroupShape* pOwner) {
    auto* pDrawing = pOwner != nullptr ? dynamic_cast<CDrawing*>(pOwner->GetDesignObject()) : nullptr;
    if (pDrawing != nullptr && m_pElement != nullptr) {
        CStatus status;
        pDrawing->RemoveElement(status, m_pElement);
        LogIgnoredStatus(status, "Removing a connection from a symbol");
    }
    m_pElement = nullptr;
}

BOOL CElementGroupShape::EditProperties(int, int, CDrawObjDocument*) {
    auto pItem = ShapeServices().CreateDesignPropItem(nullptr, nullptr, nullptr, nullptr, 0);
    return pItem != nullptr && pItem->IsValid() && pItem->Edit() == 1;
}

BOOL CElementGroupShape::WantsSelectionNotice(int, CDrawObjDocument*) {
    return UnboundPropertiesValid();
}
