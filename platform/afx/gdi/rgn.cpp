/*
 * Wraps GDI regions and sets them as the clip region of a CDC. A static initialiser registers CRgn
 * as the wrapper class for region handles. The Create methods fill an empty object, while
 * SetRectRgn, CombineRgn and CopyRgn write into a region that must already exist.
 */
#include "platform/afx/gdi/rgn.h"

#include "platform/afx/gdi/dc.h"

IMPLEMENT_DYNCREATE(CRgn, CGdiObject)

namespace {

// Temporary wrappers of region handles are CRgn objects.
const bool s_regionWrapper = (CGdiObject::SetTempClass(OBJ_REGION, RUNTIME_CLASS(CRgn)), true);

// Null stays null, which SelectClipRgn takes as a request to remove the clip region.
HRGN HandleOf(const CRgn* pRgn) {
    return pRgn ? static_cast<HRGN>(pRgn->m_hObject) : nullptr;
}

} // namespace

// The cast relies on the registration above, and on the owner of a region handle being a CRgn too.
CRgn* CRgn::FromHandle(HRGN hRgn) {
    return static_cast<CRgn*>(CGdiObject::FromHandle(hRgn));
}

BOOL CRgn::CreateRectRgn(int x1, int y1, int x2, int y2) {
    return Attach(::CreateRectRgn(x1, y1, x2, y2));
}

BOOL CRgn::CreateRectRgnIndirect(LPCRECT lpRect) {
    return Attach(::CreateRectRgnIndirect(lpRect));
}

void CRgn::SetRectRgn(int x1, int y1, int x2, int y2) {
    ::SetRectRgn(*this, x1, y1, x2, y2);
}

void CRgn::SetRectRgn(LPCRECT lpRect) {
    ::SetRectRgn(*this, lpRect->left, lpRect->top, lpRect->right, lpRect->bottom);
}

int CRgn::CombineRgn(const CRgn* pRgn1, const CRgn* pRgn2, int nCombineMode) {
    return ::CombineRgn(*this, HandleOf(pRgn1), HandleOf(pRgn2), nCombineMode);
}

int CRgn::CopyRgn(const CRgn* pRgnSrc) {
    return ::CombineRgn(*this, HandleOf(pRgnSrc), nullptr, RGN_COPY);
}

BOOL CRgn::EqualRgn(const CRgn* pRgn) const {
    return ::EqualRgn(*this, HandleOf(pRgn));
}

int CRgn::OffsetRgn(int x, int y) {
    return ::OffsetRgn(*this, x, y);
}

int CRgn::OffsetRgn(POINT point) {
    return ::OffsetRgn(*this, point.x, point.y);
}

int CRgn::GetRgnBox(LPRECT lpRect) const {
    return ::GetRgnBox(*this, lpRect);
}

BOOL CRgn::PtInRegion(int x, int y) const {
    return ::PtInRegion(*this, x, y);
}

BOOL CRgn::PtInRegion(POINT point) const {
    return ::PtInRegion(*this, point.x, point.y);
}

BOOL CRgn::RectInRegion(LPCRECT lpRect) const {
    return ::RectInRegion(*this, lpRect);
}

// The clip region is set on both DCs, like every state the two must agree on.
int CDC::SelectClipRgn(CRgn* pRgn) {
    int result = ERROR;
    // Skipped when both handles are one, so the region is set once. With two handles the attribute
    // DC's result is returned; with none, ERROR.
    if (m_hDC && m_hDC != m_hAttribDC)
        result = ::SelectClipRgn(m_hDC, HandleOf(pRgn));
    if (m_hAttribDC)
        result = ::SelectClipRgn(m_hAttribDC, HandleOf(pRgn));
    return result;
}

int CDC::SelectClipRgn(CRgn* pRgn, int nMode) {
    int result = ERROR;
    // One DC must not get the mode twice: a second RGN_XOR would undo the first. A null pRgn is
    // valid only with RGN_COPY.
    if (m_hDC && m_hDC != m_hAttribDC)
        result = ::ExtSelectClipRgn(m_hDC, HandleOf(pRgn), nMode);
    if (m_hAttribDC)
        result = ::ExtSelectClipRgn(m_hAttribDC, HandleOf(pRgn), nMode);
    return result;
}
