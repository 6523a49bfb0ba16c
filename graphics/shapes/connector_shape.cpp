#include "graphics/shapes/connector_shape.h"

#include "elements/pages/drawing_page.h"
#include "elements/wires/connector.h"
#include "elements/wires/polyline_element.h"
#include "foundation/app_exception.h"
#include "foundation/status.h"
#include "graphics/shapes/instance_shape.h"
#include "graphics/shapes/shape_types.h"

CConnectorShape::CConnectorShape(CPoint start, CPoint end, CConnector* pConnector)
    : CDrawLine(start, end, kConnectorWireColor, 0, 0), m_pConnector(pConnector) {
    if (JoinsBuses()) {
        m_nWidth = 1;
        m_nColor = m_nDefaultColor = kConnectorBusColor;
    }
    if (m_pConnector != nullptr)
        AttachShapeToObject(m_pConnector, this);
}

CConnectorShape::~CConnectorShape() {
    if (m_pConnector != nullptr)
        DetachShapeFromObject(m_pConnector, this);
}

bool CConnectorShape::JoinsBuses() const {
    if (m_pConnector == nullptr)
        return false;
    CStatus status;
    for (int nEnd = CConnector::kStart; nEnd <= CConnector::kEnd; ++nEnd) {
        CPolylineElement* pLink = m_pConnector->GetLink(nEnd);
        if (pLink == nullptr || pLink->GetKind(status) != WD_KIND_BUS)
            return false;
    }
    return true;
}

int CConnectorShape::Refresh() {
    if (m_pConnector == nullptr)
        return 1;
    const POINT start = m_pConnector->GetStartPoint();
    const POINT end = m_pConnector->GetEndPoint();
    m_ptStart = CPoint(start.x, start.y);
    m_ptEnd = CPoint(end.x, end.y);
    const bool bBuses = JoinsBuses();
    m_nWidth = bBuses ? 1 : 0;
    m_nDefaultColor = bBuses ? kConnectorBusColor : kConnectorWireColor;
    m_nColor = ShapeColor(m_pConnector->GetColor(), m_nDefaultColor);
    RecalcRect();
    return 1;
}

void CConnectorShape::ApplyObjectOp(int nArgument) {
    ApplyElementOperation(m_pConnector, nArgument);
}

void CConnectorShape::WriteEnds() {
    if (m_pConnector == nullptr)
        return;
    // The connector re-attaches each end at its new point and links what lies there.
    CStatus ignored;
    m_pConnector->SetStartPoint(ignored, m_ptStart.x, m_ptStart.y);
    m_pConnector->SetEndPoint(ignored, m_ptEnd.x, m_ptEnd.y);
}

int CConnectorShape::MoveBy(CPoint offset, BOOL bWriteBack) {
    const int nResult = CDrawLine::MoveBy(offset, bWriteBack);
    if (nResult != 0 && bWriteBack)
        WriteEnds();
    return nResult;
}

int CConnectorShape::SetRectFromHandle(int nHandle, CPoint delta, const CPoint* pSecondDelta, int nMode,
                                       BOOL bWriteBack, const CLinkedObjList* pHandles) {
    const int nResult =
        CDrawLine::SetRectFromHandle(nHandle, delta, pSecondDelta, nMode, bWriteBack, pHandles);
    if (nResult != 0 && bWriteBack)
        WriteEnds();
    return nResult;
}

CDrawObj* CConnectorShape::CloneOffset(CPoint offset, int nReserved) {
    if (m_pConnector == nullptr)
        return CDrawLine::CloneOffset(offset, nReserved);
    CStatus status;
    CConnector* pCopy = m_pConnector->GetPage()->CopyElement29(m_pConnector, status);
    if (pCopy != nullptr) {
        const POINT start = m_pConnector->GetStartPoint();
        const POINT end = m_pConnector->GetEndPoint();
        CStatus ignored;
        pCopy->SetStartPoint(ignored, start.x + offset.x, start.y + offset.y);
        pCopy->SetEndPoint(ignored, end.x + offset.x, end.y + offset.y);
    }
    return nullptr;
}
