// The page's hit test on wires and buses, the copies of wires and buses, and the copies of a
// whole page's contents.
#include "dbcore/properties/property_item.h"
#include "elements/pages/drawing_page.h"
#include "elements/pages/page_connectivity.h"
#include "elements/wires/polyline_element.h"
#include "elements/wires/quad_node.h"

#include <algorithm>
#include <iterator>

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

namespace {

// A wire or bus with the source's points and colour: fewer than two points start an empty one,
// more start from the first segment.
CPolylineElement* NewPolylineLike(CDrawingPage* pPage, const CPolylineElement* pFrom, bool bBus,
                                  CStatus& status) {
    const int nCount = pFrom->GetPointCount();
    CPolylineElement* pCopy = nullptr;
    int nFirst = 0;
    if (nCount < 2) {
        pCopy = static_cast<CPolylineElement*>(bBus ? pPage->NewBusElement(status)
                                                    : pPage->NewPolylineElement(status));
    } else {
        const POINT a = pFrom->GetPoint(0);
        const POINT b = pFrom->GetPoint(1);
        pCopy = static_cast<CPolylineElement*>(
            bBus ? pPage->AddBusLine(status, a.x, a.y, b.x, b.y, pFrom->GetColour())
                 : pPage->AddLineElement(status, a, b, pFrom->GetColour()));
        nFirst = 2;
    }
    if (pCopy == nullptr)
        return nullptr;
    for (int i = nFirst; i < nCount; ++i) {
        const POINT p = pFrom->GetPoint(i);
        pCopy->AddPoint(p.x, p.y, -1);
    }
    if (nCount < 2) {
        CStatus ignored;
        pCopy->SetColor(ignored, pFrom->GetColour());
    }
    return pCopy;
}

CModelObject* CopyPolyline(CDrawingPage* pPage, CModelObject* pSource, bool bBus, CStatus& status) {
    auto* pFrom = dynamic_cast<CPolylineElement*>(pSource);
    if (pFrom == nullptr || pSource->Kind() != (bBus ? WD_KIND_BUS : WD_KIND_WIRE)) {
        status = WD_E_KIND_NOT_HANDLED;
        return nullptr;
    }
    CPolylineElement* pCopy = NewPolylineLike(pPage, pFrom, bBus, status);
    if (pCopy == nullptr)
        return nullptr;
    // A label the class refuses (a bus takes range names only) is left out.
    CStatus ignored;
    const CShortPtrArray& labels = pFrom->GetLabels();
    for (int i = 0; i < labels.GetSize(); ++i) {
        CLabelValues v;
        if (CPageConnectivity::Get().GetLabelValues(static_cast<CModelObject*>(labels.GetAt(i)), v))
            pCopy->AddLabel(ignored, v.strName, v.x, v.y, &v.font, v.nOrientation, v.nValue);
    }
    CShortPtrArray& items = pFrom->GetPropertyItems();
    for (int i = 0; i < items.GetSize(); ++i)
        pCopy->AddPropertyItemCopy(ignored, *static_cast<CPropertyItem*>(items.GetAt(i)));
    pCopy->CopyUserProperties(ignored, pFrom);
    status = 0;
    return pCopy;
}

} // namespace

CModelObject* CDrawingPage::CopyPolyline20(CModelObject* pSource, CStatus& status) {
    return CopyPolyline(this, pSource, false, status);
}

CModelObject* CDrawingPage::CopyPolyline21(CModelObject* pSource, CStatus& status) {
    return CopyPolyline(this, pSource, true, status);
}

CStatus CDrawingPage::CopyListFrom(const CDrawingPage& source, EList list, bool bStop) {
    CStatus first;
    const CShortPtrArray& elements = source.GetList(list);
    for (int i = 0; i < elements.GetSize(); ++i) {
        auto* pElement = static_cast<CModelObject*>(elements.GetAt(i));
        int nKind = wd_elem::KindOf(pElement);
        if (list == kInstances && nKind != 12 && nKind != 13)
            continue;
        const CPageElementOps& ops = CPageElementTable::Get(nKind);
        CStatus status;
        if (ops.pfnCopy == nullptr)
            status = WD_E_KIND_NOT_HANDLED;
        else
            ops.pfnCopy(this, pElement, status);
        if (status.IsFailure() && !first.IsFailure()) {
            first = status;
            if (bStop)
                break;
        }
    }
    return first;
}

CStatus CDrawingPage::CopyPageFrom(CStatus& status, CDrawingPage* pSource) {
    status = 0;
    CopyUserProperties(status, pSource);
    if (status.IsFailure())
        return status;

    // The settings; the times, unit length, margins, metric flag and display switches stay.
    const PageRecord& from = pSource->GetRecord();
    PageRecord& to = *m_pRecord;
    std::copy(std::begin(from.integerSettings), std::end(from.integerSettings),
              std::begin(to.integerSettings));
    to.width = from.width;
    to.height = from.height;
    to.setting36 = from.setting36;
    to.zoneColumns = from.zoneColumns;
    to.zoneRows = from.zoneRows;
    std::copy(std::begin(from.choices), std::end(from.choices), std::begin(to.choices));
    to.switch92 = from.switch92;
    to.switch96 = from.switch96;
    to.zoneColumnsLettered = from.zoneColumnsLettered;
    to.switch104 = from.switch104;
    to.zoneColumnsFromOrigin = from.zoneColumnsFromOrigin;
    to.zoneRowsLettered = from.zoneRowsLettered;
    to.switch116 = from.switch116;
    to.zoneRowsFromOrigin = from.zoneRowsFromOrigin;
    BoundPointIndex();

    struct Step {
        EList list;
        bool bExamine;
    };
    // Kinds 77 and 78 are page contents like any other: a page copy without them loses them.
    static constexpr Step kSteps[] = {
        {kKind65List, false}, {kInstances, true},     {kPolylines, true},  {kKind23List, true},
        {kKind37List, true},  {kKind38List, true},    {kKind77List, true}, {kKind78List, true},
        {kConnectors, false}, {kBlockElements, true},
    };
    for (const Step& step : kSteps) {
        CStatus listStatus = CopyListFrom(*pSource, step.list, step.bExamine);
        if (step.bExamine && listStatus.IsFailure()) {
            status = listStatus;
            return status;
        }
    }
    // The copies bring no connection items of their own: the page's are derived again for all.
    CEditSession::Rebuild(this, status, TRUE);
    status = 0;
    return status;
}

CStatus CDrawingPage::CopyElementsFromContainer(CStatus& status, CPageOwner* pContainer) {
    CDrawingPage* pSource = pContainer != nullptr ? pContainer->LoadFirstPage(status) : nullptr;
    if (pSource == nullptr) {
        if (!status.IsFailure())
            status = WD_E_NOT_FOUND;
        return status;
    }
    // Every element is tried, so that one bad element does not cost the rest; the caller still
    // learns of the first that could not be copied.
    static constexpr EList kOrder[] = {kPolylines,  kInstances,  kKind23List,    kKind38List, kKind37List,
                                       kKind77List, kKind78List, kBlockElements, kKind65List, kConnectors};
    CStatus first;
    for (EList list : kOrder) {
        CStatus listStatus = CopyListFrom(*pSource, list, false);
        if (listStatus.IsFailure() && !first.IsFailure())
            first = listStatus;
    }
    status = first;
    return status;
}

void CDrawingPage::DiscardFailedCopy(CModelObject* pCopy) {
    if (pCopy == nullptr)
        return;
    int nList = ListOfKind(wd_elem::KindOf(pCopy));
    if (nList >= 0)
        Unlist(static_cast<EList>(nList), pCopy);
    for (CRecordMap* pMap :
         {&m_capture.changed, &m_capture.instances, &m_capture.removed, &m_capture.discarded})
        pMap->Erase(pCopy);
    delete pCopy;
}
