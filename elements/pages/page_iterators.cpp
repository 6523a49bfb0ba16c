// The page-list iterators a page makes over its own lists.
#include "dbcore/drawings/page_list_iter.h"
#include "elements/pages/drawing_page.h"

namespace {

// The list each page-list iterator kind walks; -1 for a kind that walks none.
int ListOfIteratorKind(int nIteratorKind) {
    // The numbers have gaps: 32 and 38 lie inside the range but fall to the default, so the kind
    // can't be turned into a list index by subtraction.
    switch (nIteratorKind) {
    case 29:
        return CDrawingPage::kInstances;
    case 30:
        return CDrawingPage::kPolylines;
    case 31:
        return CDrawingPage::kConnectors;
    case 33:
        return CDrawingPage::kKind77List;
    case 34:
        return CDrawingPage::kKind78List;
    case 35:
        return CDrawingPage::kKind37List;
    case 36:
        return CDrawingPage::kKind23List;
    case 37:
        return CDrawingPage::kKind38List;
    case 39:
        return CDrawingPage::kBlockElements;
    case 40:
        return CDrawingPage::kKind65List;
    default:
        return -1;
    }
}

} // namespace

CDbIterator* CDrawingPage::CreatePageListIterator(int nIteratorKind, int32_t nValue, CStatus& status) {
    const int nList = ListOfIteratorKind(nIteratorKind);
    // Kind 32, for example, comes back as -1 and ends here, before the value could index m_lists.
    if (nList < 0) {
        status = WD_E_NOT_FOUND;
        return nullptr;
    }
    status.Clear();
    // A new iterator is made on each call, and this function keeps no pointer to it.
    return new CPageListIter(nIteratorKind, this, m_lists[nList], nValue);
}

CDbIterator* CDrawingPage::CreateKind36Iterator(CStatus& status, int32_t nValue) {
    return CreatePageListIterator(36, nValue, status);
}

// Callers choose no value for this kind, so 0 is passed on.
CDbIterator* CDrawingPage::CreateKind39Iterator(CStatus& status) {
    return CreatePageListIterator(39, 0, status);
}
