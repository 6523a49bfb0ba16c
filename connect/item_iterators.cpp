/*
 * Pull-style walks over the lists of a drawing page. A caller repeats Next until it returns null
 * with WD_E_END_OF_ITERATION; a returned object comes with status 0. The iterators keep their
 * place between calls, either in m_nPosition or in an inner iterator that the page creates, and
 * loop inside Next past entries that do not qualify. The filters therefore run lazily, one result
 * per call, and read the page's lists as they are at that moment.
 */
#include "connect/item_iterators.h"

#include "elements/blocks/block_element.h"
#include "elements/pages/drawing_page.h"
#include "elements/wires/connection_item.h"
#include "elements/wires/polyline_element.h"
#include "elements/wires/segment_geometry.h"
#include "foundation/path_name.h"

// --- CConnectionItemIter ---

CConnectionItemIter::CConnectionItemIter(CDrawingPage* pPage, int nMode)
    : CDbIterator(41, pPage), m_pPage(pPage), m_nMode(nMode), m_bBusPhase(nMode != 2) {
    if (nMode == 1)
        m_pMemberNumbers = std::make_unique<std::unordered_set<int32_t>>();
}

// Both phases share one loop and one position. In mode 1, with a bus whose members are numbered 4
// and 5 and single items 3, 4 and 5, successive calls return the bus, then item 3, then the end.
CModelObject* CConnectionItemIter::Next(CStatus& status) {
    for (;;) {
        const CShortPtrArray& list = m_bBusPhase ? m_pPage->GetBusItems() : m_pPage->GetConnectionItems();
        if (m_nPosition >= list.GetSize()) {
            if (!m_bBusPhase) {
                status = WD_E_END_OF_ITERATION;
                return nullptr;
            }
            // The phase changes only once the bus list is used up, so the set of member numbers is
            // complete before the first single item is tested against it. Without the reset to 0
            // the leading single items would be passed over.
            m_bBusPhase = false;
            m_nPosition = 0;
            continue;
        }
        auto* pItem = static_cast<CGraphicItem*>(list.GetAt(m_nPosition++));
        if (m_bBusPhase && m_pMemberNumbers != nullptr) {
            if (const CShortPtrArray* pMembers = static_cast<CGraphicItemB*>(pItem)->GetMemberItems())
                for (int i = 0; i < pMembers->GetSize(); ++i)
                    if (auto* pMember = static_cast<CGraphicItem*>(pMembers->GetAt(i)))
                        m_pMemberNumbers->insert(pMember->GetNumber());
        } else if (!m_bBusPhase && m_pMemberNumbers != nullptr &&
                   m_pMemberNumbers->count(pItem->GetNumber()) != 0) {
            continue;
        }
        status = 0;
        return pItem;
    }
}

// --- CKindFilterIter ---

CKindFilterIter::CKindFilterIter(CDrawingPage* pPage, CMirrorLookup* pInstance, int nKind,
                                 const CString& pattern, int32_t nMatchFlag)
    : CDbIterator(34, pPage), m_pInstance(pInstance), m_nKind(nKind), m_pattern(pattern),
      m_nMatchFlag(nMatchFlag) {
    int nInner = 0, nValue = 0;
    switch (nKind) {
    case 11:
        nInner = 29;
        break;
    case 23:
        nInner = 36;
        nValue = 1;
        break;
    case 38:
        nInner = 37;
        nValue = 1;
        break;
    case 61:
        nInner = 39;
        break;
    case 77:
        nInner = 33;
        break;
    case 78:
        nInner = 34;
        break;
    default:
        // m_pInner stays null here, which Next reports as an immediate end.
        return;
    }
    CStatus status;
    m_pInner.reset(pPage->CreatePageListIterator(nInner, nValue, status));
}

bool CKindFilterIter::NameMatches(CModelObject* pObject) const {
    CStatus status;
    return MatchWildcard(m_pattern, pObject->GetName(status), m_nMatchFlag != 0) != FALSE;
}

CModelObject* CKindFilterIter::Next(CStatus& status) {
    for (;;) {
        CModelObject* pObject = m_pInner != nullptr ? m_pInner->Next(status) : nullptr;
        if (pObject == nullptr) {
            status = WD_E_END_OF_ITERATION;
            return nullptr;
        }
        const int nKind = pObject->Kind();
        // For filter kind 61 the pattern is tested against the block behind the element, but the
        // element itself is returned. An element without a block is passed over.
        if (m_nKind == 61) {
            if (nKind != 61)
                continue;
            auto* pBlockElement = dynamic_cast<CBlockElement*>(pObject);
            CModelObject* pBlock = pBlockElement != nullptr ? pBlockElement->GetBlock() : nullptr;
            if (pBlock == nullptr || !NameMatches(pBlock))
                continue;
        } else {
            if (nKind == 61)
                continue;
            CModelObject* pTested = pObject;
            // With an instance, an object of kind 12 or 13 is replaced by its mirror: the name
            // test and the result both use the mirror, and an object without one is dropped.
            // Without an instance the page's own object is tested and returned.
            if ((nKind == 12 || nKind == 13) && m_pInstance != nullptr) {
                pTested = m_pInstance->FindInMapByMaster(pObject);
                if (pTested == nullptr)
                    continue;
                pObject = pTested;
            }
            if (!NameMatches(pTested))
                continue;
        }
        status = 0;
        return pObject;
    }
}

// --- CRectPolylineIter ---

CRectPolylineIter::CRectPolylineIter(CDrawingPage* pPage, const RECT& rect)
    : CDbIterator(0, pPage), m_pPage(pPage), m_rect(rect) {}

CModelObject* CRectPolylineIter::Next(CStatus& status) {
    const CShortPtrArray& lists = m_pPage->GetList(CDrawingPage::kPolylines);
    while (m_nPosition < lists.GetSize()) {
        auto* pList = dynamic_cast<CPolylineElement*>(static_cast<CModelObject*>(lists.GetAt(m_nPosition++)));
        if (pList == nullptr)
            continue;
        CPointArrayIter points(pList);
        POINT previous{}, current{};
        CStatus step;
        bool bFirst = true;
        while (points.Next(step, current)) {
            // A segment needs two points, so the first pass only records one; otherwise a false
            // segment from (0,0) to the first point would be tested. A list with a single point is
            // never returned. The first touching segment ends the test, and since the position has
            // already moved on, each entry is returned at most once.
            if (!bFirst && SegmentTouchesRect(m_rect, previous.x, previous.y, current.x, current.y)) {
                status = 0;
                return pList;
            }
            previous = current;
            bFirst = false;
        }
    }
    status = WD_E_END_OF_ITERATION;
    return nullptr;
}

// --- CPtrArrayIter ---

CModelObject* CPtrArrayIter::Current(CStatus& status) const {
    // A negative position is answered like one past the end. A null entry inside the array comes
    // back with status 0, so the status, not the pointer, tells the end.
    if (m_pArray == nullptr || m_nPosition < 0 || m_nPosition >= m_pArray->GetSize()) {
        status = WD_E_END_OF_ITERATION;
        return nullptr;
    }
    status = 0;
    return static_cast<CModelObject*>(m_pArray->GetAt(m_nPosition));
}
