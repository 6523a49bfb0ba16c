#include "foundation/hint.h"

IMPLEMENT_DYNAMIC(CHintRoot, CObject)
IMPLEMENT_DYNAMIC(CHint, CHintRoot)
IMPLEMENT_DYNAMIC(CIndexHint, CHint)
IMPLEMENT_DYNAMIC(CPairHint, CHint)
IMPLEMENT_DYNAMIC(CRectHint, CHint)

void CHint::GetName(CString& rName) const {
    rName.Empty();
}

void CIndexHint::GetName(CString& rName) const {
    rName.Format("%d", m_nIndex);
}

void CPairHint::GetName(CString& rName) const {
    rName.Format("%lld, %lld", static_cast<long long>(m_nFirst), static_cast<long long>(m_nSecond));
}

void CRectHint::GetName(CString& rName) const {
    rName.Format("%d, %d, %d, %d", m_rect.left, m_rect.top, m_rect.right, m_rect.bottom);
}
