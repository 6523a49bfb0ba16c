/*
 * Implements connectors, coloured two-point lines of a drawing page whose ends may each be linked
 * to a polyline element. An end is entered in the page's point index and may also have a link in
 * m_links, and a change of an end has to keep both in step. MoveEnd does this for edits,
 * AddConnector and RemoveConnector for creation and removal. Loading either resolves stored link
 * ids or, in the second layout, goes through the setters. Static registrars at the end enter the
 * property table and the page operations for the connector kind.
 */
#include "elements/wires/connector.h"

#include "dbcore/objects/base_load_undo.h"
#include "dbcore/objects/kind_table.h"
#include "dbcore/properties/property_desc.h"
#include "dbcore/record_io.h"
#include "elements/pages/drawing_page.h"
#include "elements/pages/edit_session.h"
#include "elements/pages/page_connectivity.h"
#include "elements/wires/point_node.h"
#include "elements/wires/polyline_element.h"

using namespace wd_record;

namespace {

CModelObject* AsObject(CConnector* p) {
    return p;
}

bool HasVertexAt(const CPolylineElement* pElement, const POINT& p) {
    // The match must be exact: with vertices at (0,0) and (50,0), a point at (25,0) on the segment
    // between them does not count.
    for (int i = 0; i < pElement->GetPointCount(); ++i) {
        POINT v = pElement->GetPoint(i);
        if (v.x == p.x && v.y == p.y)
            return true;
    }
    return false;
}

} // namespace

CConnector::CConnector(CDrawingPage* pPage) : CModelObject(TRUE), m_pPage(pPage) {
    CEditSession::Forget(pPage, this);
}

CConnector::CConnector(CDrawingPage* pPage, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t nColour)
    : CModelObject(TRUE), m_pPage(pPage), m_points{{x1, y1}, {x2, y2}}, m_nColour(nColour) {
    CEditSession::Forget(pPage, this);
}

int CConnector::GetKind(CStatus& status) const {
    status = 0;
    return WD_KIND_CONNECTOR;
}

CModelDocument* CConnector::GetDocument(CStatus& status) {
    if (m_pPage == nullptr) {
        status = 0;
        return nullptr;
    }
    return m_pPage->GetDocument(status);
}

void CConnector::NotifyChanged(CStatus& status) {
    status = 0;
    if (m_pPage != nullptr)
        m_pPage->NotifyChanged(status);
}

int CConnector::EndAt(int32_t x, int32_t y) const {
    const POINT& start = m_points[kStart];
    // A point that is not the start counts as the end, so callers should pass the position of one
    // of the two. When both ends coincide the start is answered.
    return start.x == x && start.y == y ? kStart : kEnd;
}

// --- Point nodes ---

void CConnector::AttachEnds() {
    for (const POINT& p : m_points)
        AttachAtPoint(m_pPage->GetPointIndex(), p.x, p.y, AsObject(this), false);
}

void CConnector::DetachEnd(int nEnd) {
    const POINT& p = m_points[nEnd];
    const POINT& other = m_points[1 - nEnd];
    // Both ends at one point share one entry there, which the other end still needs.
    if (p.x == other.x && p.y == other.y)
        return;
    DetachAtPoint(m_pPage->GetPointIndex(), p.x, p.y, AsObject(this));
}

void CConnector::DetachEnds() {
    // With both ends at (40,60), DetachEnd leaves the shared entry alone and the direct call after
    // it takes it out; with separate ends each call removes its own. Calling DetachEnd for both
    // would leave a shared entry behind.
    DetachEnd(kStart);
    DetachAtPoint(m_pPage->GetPointIndex(), m_points[kEnd].x, m_points[kEnd].y, AsObject(this));
}

// --- Setters ---

CStatus CConnector::MoveEnd(CStatus& result, int nEnd, int32_t x, int32_t y) {
    CEditSession::NoteChange(m_pPage, this, 1);
    // The old point is still needed here: DetachEnd reads it from m_points and DisconnectEnd gets
    // it as an argument, so both run before the new point is stored. The page must not be null.
    DetachEnd(nEnd);
    if (m_links[nEnd] != nullptr)
        CPageConnectivity::Get().DisconnectEnd(m_pPage, m_links[nEnd], this, m_points[nEnd].x,
                                               m_points[nEnd].y);
    m_points[nEnd] = POINT{x, y};
    AttachAtPoint(m_pPage->GetPointIndex(), x, y, AsObject(this), false);
    CStatus hitStatus;
    // A hit leaves m_links to ConnectEnd; without one the link is cleared here, so that the end
    // does not keep the element it was moved away from.
    if (CPolylineElement* pElement = m_pPage->HitTest(x, y, hitStatus)) {
        CEditSession::NoteChange(m_pPage, pElement, 1);
        CPageConnectivity::Get().ConnectEnd(m_pPage, pElement, this, x, y);
    } else {
        m_links[nEnd] = nullptr;
    }
    return result = 0;
}

void CConnector::NotePropertyItemChange(CStatus& status) {
    status = 0;
    if (m_pPage != nullptr)
        CEditSession::NoteChange(m_pPage, this, 1);
}

CStatus CConnector::SetStartPoint(CStatus& result, int32_t x, int32_t y) {
    return MoveEnd(result, kStart, x, y);
}

CStatus CConnector::SetEndPoint(CStatus& result, int32_t x, int32_t y) {
    return MoveEnd(result, kEnd, x, y);
}

CStatus CConnector::SetColor(CStatus& result, int32_t nColour) {
    CEditSession::NoteChange(m_pPage, this, 1);
    m_nColour = nColour;
    CStatus ignored;
    NotifyChanged(ignored);
    return result = 0;
}

// --- Records ---

void CConnector::SaveAny(CStatus& result, CFile* pStream, bool bSecondLayout) {
    SaveBaseAny(result, pStream, bSecondLayout);
    if (result.IsFailure())
        return;
    result = RunGuarded([&]() -> CStatus {
        WriteI32(pStream, m_nColour);
        for (const POINT& p : m_points) {
            WriteI32(pStream, p.x);
            WriteI32(pStream, p.y);
        }
        // A free end is written as id 0. After the base part the first layout holds seven 32-bit
        // values (colour, two points, two ids), the second only the first five; LoadAny must read
        // them in the same order.
        if (!bSecondLayout)
            for (CPolylineElement* pLink : m_links)
                WriteI32(pStream, pLink != nullptr ? pLink->GetElementId() : 0);
        return CStatus(0);
    });
}

void CConnector::LoadAny(CStatus& result, CFile* pStream, bool bSecondLayout) {
    // Made before the base part is read, because a failure further on must be able to take that
    // part back.
    CBaseLoadUndo undo(this);
    LoadBaseAny(result, pStream, bSecondLayout);
    if (result.IsFailure())
        return;
    // The values are read into locals first, so a record that breaks off leaves the connector's
    // colour, points and links as they were.
    int32_t nColour = 0;
    POINT points[2] = {};
    int32_t linkIds[2] = {0, 0};
    result = RunGuarded([&]() -> CStatus {
        nColour = ReadI32(pStream);
        for (POINT& p : points)
            p = ReadPagePoint(pStream);
        if (!bSecondLayout)
            for (int32_t& nId : linkIds)
                nId = ReadI32(pStream);
        return CStatus(0);
    });
    if (result.IsFailure()) {
        undo.Undo();
        return;
    }
    m_nColour = nColour;
    // This layout has no link ids, so the setters look for an element under each end. Only
    // elements already on the page can be found.
    if (bSecondLayout) {
        CStatus ignored;
        SetStartPoint(ignored, points[kStart].x, points[kStart].y);
        SetEndPoint(ignored, points[kEnd].x, points[kEnd].y);
        return;
    }
    // The points are stored directly, without detaching earlier ones, so the connector's ends must
    // not be in the point index yet.
    for (int nEnd = kStart; nEnd <= kEnd; ++nEnd) {
        m_points[nEnd] = points[nEnd];
        // An id that names no point list of the page (nothing, or an element of another kind)
        // leaves the end free; so does one without a vertex at the end, which its point node
        // could not tell when the point list goes.
        CStatus findStatus;
        CModelObject* pLink =
            linkIds[nEnd] != 0 ? m_pPage->FindElementById(linkIds[nEnd], findStatus) : nullptr;
        const int nLinkKind = pLink != nullptr ? wd_elem::KindOf(pLink) : 0;
        auto* pElement = nLinkKind == WD_KIND_WIRE || nLinkKind == WD_KIND_BUS
                             ? static_cast<CPolylineElement*>(pLink)
                             : nullptr;
        m_links[nEnd] = pElement != nullptr && HasVertexAt(pElement, points[nEnd]) ? pElement : nullptr;
    }
    AttachEnds();
}

void CConnector::Load(CStatus& result, CFile* pStream) {
    LoadAny(result, pStream, false);
}

void CConnector::Save(CStatus& result, CFile* pStream) {
    SaveAny(result, pStream, false);
}

void CConnector::Load2(CStatus& result, CFile* pStream) {
    LoadAny(result, pStream, true);
}

void CConnector::Save2(CStatus& result, CFile* pStream) {
    SaveAny(result, pStream, true);
}

// --- The page's connector operations ---

CConnector* CDrawingPage::AddConnector(CStatus& status, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                       int32_t nColour) {
    auto* pConnector = new CConnector(this, x1, y1, x2, y2, nColour);
    m_lists[kConnectors].Add(static_cast<CModelObject*>(pConnector));
    pConnector->AttachEnds();
    // Each end looks only under its own point: an end on empty space stays free.
    for (int nEnd = CConnector::kStart; nEnd <= CConnector::kEnd; ++nEnd) {
        POINT p = pConnector->GetPoint(nEnd);
        CStatus hitStatus;
        if (CPolylineElement* pElement = HitTest(p.x, p.y, hitStatus))
            CPageConnectivity::Get().ConnectEnd(this, pElement, pConnector, p.x, p.y);
    }
    CEditSession::NoteCreated(this, pConnector);
    status = 0;
    return pConnector;
}

CStatus CDrawingPage::RemoveConnector(CStatus& status, CModelObject* pConnector) {
    // A connector of another page (or none) keeps its points and links.
    if (FindInList(m_lists[kConnectors], pConnector) < 0)
        return status = WD_E_NOT_FOUND;
    // The cast is unchecked and relies on the search above: a pointer found on the connector list
    // is taken to be a connector, and nothing is read through it before that.
    auto* p = static_cast<CConnector*>(pConnector);
    CEditSession::NoteRemoved(this, p, 1);
    p->DetachEnds();
    for (int nEnd = CConnector::kStart; nEnd <= CConnector::kEnd; ++nEnd)
        if (CPolylineElement* pLink = p->GetLink(nEnd))
            CPageConnectivity::Get().DisconnectEnd(this, pLink, p, p->GetPoint(nEnd).x, p->GetPoint(nEnd).y);
    Unlist(kConnectors, p);
    return status = 0;
}

CConnector* CDrawingPage::CopyElement29(CModelObject* pSource, CStatus& status) {
    // The dynamic_cast gives null both for a null source and for an object of another class, so
    // both end with WD_E_KIND_NOT_HANDLED.
    auto* pFrom = dynamic_cast<CConnector*>(pSource);
    if (pFrom == nullptr) {
        status = WD_E_KIND_NOT_HANDLED;
        return nullptr;
    }
    POINT a = pFrom->GetStartPoint();
    POINT b = pFrom->GetEndPoint();
    // Links are not taken from the source: AddConnector tests what lies under the ends on this
    // page, so a copy to another page can be free where the source was linked.
    CConnector* pCopy = AddConnector(status, a.x, a.y, b.x, b.y, pFrom->GetColor());
    CEditSession::NoteCreated(this, pCopy);
    status = 0;
    return pCopy;
}

namespace {

CConnector* AsConnector(CModelObject* p) {
    return static_cast<CConnector*>(p);
}

// --- Property table ---

const CPropertyDesc s_connectorTable[] = {
    WdIntProperty(3831, WD_TYPE_INT_B, 0, WdMemberPointX<&CConnector::GetStartPoint>,
                  WdMemberSetPointX<&CConnector::GetStartPoint, &CConnector::SetStartPoint>),
    WdIntProperty(3832, WD_TYPE_INT_B, 0, WdMemberPointY<&CConnector::GetStartPoint>,
                  WdMemberSetPointY<&CConnector::GetStartPoint, &CConnector::SetStartPoint>),
    WdIntProperty(3473, WD_TYPE_INT_B, 0, WdMemberPointX<&CConnector::GetEndPoint>,
                  WdMemberSetPointX<&CConnector::GetEndPoint, &CConnector::SetEndPoint>),
    WdIntProperty(3474, WD_TYPE_INT_B, 0, WdMemberPointY<&CConnector::GetEndPoint>,
                  WdMemberSetPointY<&CConnector::GetEndPoint, &CConnector::SetEndPoint>),
    WdEnumProperty(3435, WD_TYPE_ENUM4, 1, WdMemberEnum<&CConnector::GetColor>,
                   WdMemberSetEnum<&CConnector::SetColor>),
    WdEndOfProperties(),
};

// The registrar's constructor runs during static initialisation. The table is defined above it in
// the same source, so it is initialised first.
const CKindTableRegistrar s_connectorKind(WD_KIND_CONNECTOR, 0, s_connectorTable);

// --- Page operations of kind 29 ---

CPageElementOps ConnectorOps() {
    // The copy and the removal are the page's (drawing_page.cpp).
    CPageElementOps ops;
    // The lambdas capture nothing, which lets them serve as plain function pointers.
    ops.pfnGetShapeLink = [](CModelObject* p) { return AsConnector(p)->GetShapeLink(); };
    ops.pfnSetShapeLink = [](CModelObject* p, void* pShape) { AsConnector(p)->SetShapeLink(pShape); };
    return ops;
}

const CPageElementOpsRegistrar s_connectorOps(WD_KIND_CONNECTOR, ConnectorOps());

} // namespace
