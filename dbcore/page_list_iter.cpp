#include "dbcore/page_list_iter.h"

CModelObject* CPageListIter::Next(CStatus& status) {
    if (m_nPosition >= static_cast<int16_t>(m_list.GetSize())) {
        status = WD_E_END_OF_ITERATION;
        return nullptr;
    }
    status.Clear();
    return static_cast<CModelObject*>(m_list[m_nPosition++]);
}

int ContainerInnerKind(int nContainerKind) {
    static const int s_inner[] = {29, 30, 36, 35, 37, 31, 39, 40};
    return nContainerKind >= 68 && nContainerKind <= 75 ? s_inner[nContainerKind - 68] : 0;
}

CModelObject* CContainerIter::Next(CStatus& status) {
    return m_pInner != nullptr ? m_pInner->Next(status) : nullptr;
}
