/*
 * Resolves a reference to a line, names it, draws it and adjusts it to the selection kinds
 * allowed. The line is looked up through the document whenever it is needed, so a reference
 * follows whatever line now stands at its index, and drawing does nothing when there is none.
 * Adjusting ends at a whole line: a range may widen to words or give way to a line reference.
 */
#include "app/doc_object_ref.h"

#include "app/doc_base.h"
#include "graphics/text/text_item.h"

IMPLEMENT_DYNAMIC(CDocObjectRef, CIndexHint)
IMPLEMENT_DYNAMIC(CDocRangeRef, CDocObjectRef)

// ---- CDocObjectRef ----------------------------------------------------------------------

CTextItem* CDocObjectRef::GetTextItem() const {
    return m_pDocument ? m_pDocument->GetLine(m_nIndex) : nullptr;
}

CObject* CDocObjectRef::GetObject() const {
    return GetTextItem();
}

CHint* CDocObjectRef::GetParent() const {
    return new CDocPathHint(m_pDocument);
}

void CDocObjectRef::DrawObject(CDC* pDC, const CPoint& point) {
    if (CTextItem* pItem = GetTextItem())
        pItem->DrawRange(pDC, point, kBeforeFirst, kAfterLast);
}

BOOL CDocObjectRef::ContainsPosition(int) const {
    return TRUE;
}

CDocObjectRef* CDocObjectRef::Adjust(int) const {
    return nullptr;
}

// ---- CDocRangeRef -----------------------------------------------------------------------

void CDocRangeRef::GetName(CString& rName) const {
    CDocObjectRef::GetName(rName);
    const CTextItem* pItem = GetTextItem();
    // An open end shows as the line's length, or as 0 when the line is gone: a whole line of 12
    // characters reads [0..12].
    const int nEnd = m_nEnd == kAfterLast ? (pItem ? pItem->GetLength() : 0) : m_nEnd;
    CString range;
    range.Format(" [%d..%d]", m_nStart == kBeforeFirst ? 0 : m_nStart, nEnd);
    rName += range;
}

void CDocRangeRef::DrawObject(CDC* pDC, const CPoint& point) {
    if (CTextItem* pItem = GetTextItem())
        pItem->DrawRange(pDC, point, m_nStart, m_nEnd);
}

BOOL CDocRangeRef::ContainsPosition(int nPosition) const {
    // Both bounds count as inside: a range 3..7 contains 3 and 7 but not 8.
    return (m_nStart == kBeforeFirst || nPosition >= m_nStart) &&
           (m_nEnd == kAfterLast || nPosition <= m_nEnd);
}

CDocObjectRef* CDocRangeRef::Adjust(int nKindMask) const {
    CTextItem* pItem = GetTextItem();
    if (!pItem)
        return nullptr;
    const int nAllowed = pItem->GetClassCode() & nKindMask;
    if (nAllowed & kSelectWord) {
        int nStart = m_nStart;
        int nEnd = m_nEnd;
        pItem->ExtendToWord(nStart, nEnd);
        if (nStart != m_nStart || nEnd != m_nEnd)
            return new CDocRangeRef(m_pDocument, m_nIndex, nStart, nEnd);
    }
    // Also reached when the range already covers whole words, so adjusting the same word a second
    // time yields its line if lines are allowed.
    if (nAllowed & kSelectLine)
        return new CDocObjectRef(m_pDocument, m_nIndex);
    return nullptr;
}
