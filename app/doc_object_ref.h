// References into a line document's array: a whole line (CDocObjectRef) or a character range of
// one (CDocRangeRef). They are the document's selection and the hints its views get when a line
// changes or is selected. A reference names its line by index and may outlive it: GetObject
// answers null once the index lies outside the array, and every caller treats that as no line.
#pragma once

#include "foundation/hint.h"

class CDC;
class CDocBase2;
class CTextItem;
class CPoint;

class CDocObjectRef : public CIndexHint {
    DECLARE_DYNAMIC(CDocObjectRef)
public:
    CDocObjectRef(CDocBase2* pDocument, int nIndex) : CIndexHint(nIndex), m_pDocument(pDocument) {}

    CDocBase2* GetDocument() const { return m_pDocument; }
    int GetIndex() const { return m_nIndex; }
    // The referenced line, or null when the index is outside the document's array.
    CTextItem* GetTextItem() const;
    CObject* GetObject() const override;
    // A new hint that names the document (the caller deletes it).
    CHint* GetParent() const override;

    // The line draws itself with the referenced characters marked.
    virtual void DrawObject(CDC* pDC, const CPoint& point);
    virtual BOOL ContainsPosition(int nPosition) const;
    // The reference that takes this one's place under the allowed kinds (the caller owns it), or
    // null to keep this one.
    virtual CDocObjectRef* Adjust(int nKindMask) const;

protected:
    CDocBase2* m_pDocument;
};

class CDocRangeRef : public CDocObjectRef {
    DECLARE_DYNAMIC(CDocRangeRef)
public:
    // nStart -3: from the first character; nEnd -2: through the last.
    CDocRangeRef(CDocBase2* pDocument, int nIndex, int nStart, int nEnd)
        : CDocObjectRef(pDocument, nIndex), m_nStart(nStart), m_nEnd(nEnd) {}

    void GetName(CString& rName) const override;
    void DrawObject(CDC* pDC, const CPoint& point) override;
    BOOL ContainsPosition(int nPosition) const override;
    // Widened to whole words when words may be selected and that changes the range; else the
    // whole line when lines may be; else null.
    CDocObjectRef* Adjust(int nKindMask) const override;

    int m_nStart;
    int m_nEnd;
};

// The kinds of selection a line accepts (its class code) and a document allows.
enum : int { kSelectLine = 1, kSelectWord = 2, kSelectRange = 4 };
