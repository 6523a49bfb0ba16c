/*
 * Keeps a graphic as one flat list of 32-bit values whose layout depends on the kind, with a font
 * index, text or picture bytes beside it where the kind needs them. Index helpers turn a point,
 * rectangle or field number into a position in the list, and the setters all end in StoreValues,
 * which writes the values and sends a change notice up to the owner. The owner is held by plain
 * pointer and must outlive the element while that pointer is used.
 */
#include "dbcore/graphic_element.h"

#include "dbcore/model_document.h"

#include <cassert>

namespace {

// GetRect reads the values back in this same order.
std::vector<int32_t> RectValues(const RECT& rect) {
    return {static_cast<int32_t>(rect.left), static_cast<int32_t>(rect.top), static_cast<int32_t>(rect.right),
            static_cast<int32_t>(rect.bottom)};
}

} // namespace

CGraphicElement::CGraphicElement(CModelObject* pOwner, int nKind, std::vector<int32_t> values)
    : CModelObject(FALSE), m_pOwner(pOwner), m_nKind(nKind), m_values(std::move(values)) {
    // Texts and pictures have constructors of their own. The count must match because the index
    // helpers return fixed positions for the kind; the check is gone when NDEBUG is defined.
    assert(nKind != WD_KIND_TEXT_GRAPHIC && nKind != WD_KIND_PICTURE &&
           static_cast<int>(m_values.size()) == ValueCount(nKind));
}

CGraphicElement::CGraphicElement(CModelObject* pOwner, const RECT& rect, int32_t nAnchorX, int32_t nAnchorY,
                                 int16_t nFontIndex, const CString& text)
    : CModelObject(FALSE), m_pOwner(pOwner), m_nKind(WD_KIND_TEXT_GRAPHIC), m_values(RectValues(rect)),
      m_nFontIndex(nFontIndex), m_text(text) {
    // The rectangle fills positions 0 to 3, so the anchor lands at 4 and 5, where SetAnchor writes
    // it.
    m_values.push_back(nAnchorX);
    m_values.push_back(nAnchorY);
}

CGraphicElement::CGraphicElement(CModelObject* pOwner, const RECT& geometry, std::vector<BYTE> picture)
    : CModelObject(FALSE), m_pOwner(pOwner), m_nKind(WD_KIND_PICTURE), m_values(RectValues(geometry)),
      m_picture(std::move(picture)) {}

CGraphicElement::CGraphicElement(const CGraphicElement& source, CModelObject* pOwner)
    : CModelObject(FALSE), m_pOwner(pOwner), m_nKind(source.m_nKind), m_values(source.m_values),
      m_nFontIndex(source.m_nFontIndex), m_text(source.m_text), m_picture(source.m_picture) {}

std::unique_ptr<CGraphicElement> CGraphicElement::CreateForLoad(CModelObject* pOwner, int nKind) {
    switch (nKind) {
    case WD_KIND_TEXT_GRAPHIC:
        return std::make_unique<CGraphicElement>(pOwner, RECT{}, 0, 0, 0, CString());
    case WD_KIND_PICTURE:
        return std::make_unique<CGraphicElement>(pOwner, RECT{}, std::vector<BYTE>());
    case WD_KIND_POLYGON:
        return std::make_unique<CGraphicElement>(pOwner, nKind, std::vector<int32_t>{0, 0, 1, 0});
    default:
        // An unknown kind has a value count of 0 and stops here; the others start with all values
        // 0.
        if (!IsGraphicKind(nKind))
            return nullptr;
        return std::make_unique<CGraphicElement>(
            pOwner, nKind, std::vector<int32_t>(static_cast<size_t>(ValueCount(nKind))));
    }
}

std::unique_ptr<CGraphicElement> CGraphicElement::CopyFor(CModelObject* pOwner, CStatus& status) const {
    status.Clear();
    // The copying constructor is private, so make_unique cannot reach it.
    std::unique_ptr<CGraphicElement> pCopy(new CGraphicElement(*this, pOwner));
    if (m_nKind != WD_KIND_TEXT_GRAPHIC)
        return pCopy;
    CStatus s;
    CModelDocument* pFrom = const_cast<CGraphicElement*>(this)->GetDocument(s);
    CModelDocument* pTo = pOwner != nullptr ? pOwner->GetDocument(s) : nullptr;
    // With one document on both sides, or none on either side, the copied font index is kept
    // unchanged.
    if (pFrom == pTo || pFrom == nullptr || pTo == nullptr)
        return pCopy;
    // A font index counts only within one document's table, so the font itself is carried over:
    // index 5 here may become 2 there. A font missing in the source falls back to index 0.
    const LOGFONT* pFont = pFrom->GetFont(m_nFontIndex);
    pCopy->m_nFontIndex = pFont != nullptr ? pTo->AddFont(*pFont) : 0;
    if (pCopy->m_nFontIndex < 0) {
        status = WD_E_INVALID_ARG;
        return nullptr;
    }
    return pCopy;
}

// For kinds 44 and 45 only the style values count, not the points; the 6 of a text is the
// rectangle plus the anchor.
int CGraphicElement::ValueCount(int nKind) {
    switch (nKind) {
    case WD_KIND_GRAPHIC40:
    case WD_KIND_GRAPHIC43:
        return 8;
    case WD_KIND_GRAPHIC41:
        return 6;
    case WD_KIND_GRAPHIC42:
        return 10;
    case WD_KIND_POLYGON:
    case WD_KIND_GRAPHIC83:
    case WD_KIND_PICTURE:
        return 4;
    case WD_KIND_POLYLINE_GRAPHIC:
    case WD_KIND_GRAPHIC48:
        return 2;
    case WD_KIND_TEXT_GRAPHIC:
        return 6;
    default:
        return 0;
    }
}

int CGraphicElement::GetKind(CStatus& status) const {
    status.Clear();
    return m_nKind;
}

CModelDocument* CGraphicElement::GetDocument(CStatus& status) {
    // An element without an owner has no document, which is not reported as an error.
    if (m_pOwner == nullptr) {
        status.Clear();
        return nullptr;
    }
    return m_pOwner->GetDocument(status);
}

CModelObject* CGraphicElement::GetOwnerObject(CStatus& status) {
    status.Clear();
    return m_pOwner;
}

void CGraphicElement::NotifyChanged(CStatus& status) {
    status.Clear();
    if (m_pOwner != nullptr)
        m_pOwner->NotifyChanged(status);
}

// Reads four values unchecked, so the kind must keep at least four; kinds 45 and 48 keep two.
void CGraphicElement::GetRect(RECT& result) const {
    result.left = m_values[0];
    result.top = m_values[1];
    result.right = m_values[2];
    result.bottom = m_values[3];
}

// Any nPoint other than 1 means the second point. Kind 42 starts its points at 4 because its
// rectangle takes 0 to 3.
int CGraphicElement::PointIndex(int nPoint) const {
    switch (m_nKind) {
    case WD_KIND_GRAPHIC40:
    case WD_KIND_GRAPHIC41:
        return nPoint == 1 ? 0 : 2;
    case WD_KIND_GRAPHIC42:
        return nPoint == 1 ? 4 : 6;
    default:
        return -1;
    }
}

int CGraphicElement::RectIndex() const {
    return m_nKind == WD_KIND_GRAPHIC42 || m_nKind == WD_KIND_GRAPHIC43 ? 0 : -1;
}

// Field numbers start at 1. For kind 40, field 3 is at 4 + 3 - 1 = 6; for kind 42, field 2 is at 9
// and field 3 gives -1.
int CGraphicElement::FieldIndex(int nField) const {
    int nFirst = -1;
    int nCount = 2;
    switch (m_nKind) {
    case WD_KIND_GRAPHIC40:
    case WD_KIND_GRAPHIC43:
        nFirst = 4;
        nCount = 4;
        break;
    case WD_KIND_POLYGON:
        nFirst = 0;
        nCount = 4;
        break;
    case WD_KIND_GRAPHIC41:
        nFirst = 4;
        break;
    case WD_KIND_GRAPHIC42:
        nFirst = 8;
        break;
    case WD_KIND_POLYLINE_GRAPHIC:
        nFirst = 0;
        break;
    default:
        return -1;
    }
    return nField >= 1 && nField <= nCount ? nFirst + nField - 1 : -1;
}

// A negative index means the kind lacks the value, and nothing is stored or notified.
void CGraphicElement::StoreValues(CStatus& result, int nIndex, std::initializer_list<int32_t> values) {
    if (nIndex < 0) {
        result = WD_E_INVALID_ARG;
        return;
    }
    for (int32_t value : values)
        m_values.at(static_cast<size_t>(nIndex++)) = value;
    CStatus notice;
    NotifyChanged(notice);
    result.Clear();
}

void CGraphicElement::SetPoint1(CStatus& result, int32_t x, int32_t y) {
    StoreValues(result, PointIndex(1), {x, y});
}

void CGraphicElement::SetPoint2(CStatus& result, int32_t x, int32_t y) {
    StoreValues(result, PointIndex(2), {x, y});
}

void CGraphicElement::SetRect(CStatus& result, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    StoreValues(result, RectIndex(), {left, top, right, bottom});
}

void CGraphicElement::SetField(CStatus& result, int nField, int32_t value) {
    StoreValues(result, FieldIndex(nField), {value});
}

void CGraphicElement::SetText(CStatus& result, const CString& text) {
    if (m_nKind != WD_KIND_TEXT_GRAPHIC) {
        result = WD_E_INVALID_ARG;
        return;
    }
    m_text = text;
    // The empty list stores no value; index 0 merely passes the check so that the change notice is
    // sent.
    StoreValues(result, 0, {});
}

void CGraphicElement::SetAnchor(CStatus& result, int32_t x, int32_t y) {
    StoreValues(result, m_nKind == WD_KIND_TEXT_GRAPHIC ? 4 : -1, {x, y});
}
