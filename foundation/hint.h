// Hints: the objects passed with a document's update of its views and as the entries of
// selection sets.
#pragma once

#include "platform/afx/core/geometry.h"
#include "platform/afx/core/object.h"
#include "platform/afx/core/string.h"

class CHintRoot : public CObject {
    DECLARE_DYNAMIC(CHintRoot)
public:
    CHintRoot() = default;
};

class CHint : public CHintRoot {
    DECLARE_DYNAMIC(CHint)
public:
    CHint() = default;

    virtual void GetName(CString& rName) const;
    // A new hint for the parent of what this hint is about (the caller deletes it), or null.
    virtual CHint* GetParent() const { return nullptr; }
    // The object the hint is about, or null.
    virtual CObject* GetObject() const { return nullptr; }
};

class CIndexHint : public CHint {
    DECLARE_DYNAMIC(CIndexHint)
public:
    explicit CIndexHint(int nIndex) : m_nIndex(nIndex) {}

    void GetName(CString& rName) const override;

    int m_nIndex;
};

class CPairHint : public CHint {
    DECLARE_DYNAMIC(CPairHint)
public:
    CPairHint(INT_PTR nFirst, INT_PTR nSecond) : m_nFirst(nFirst), m_nSecond(nSecond) {}

    void GetName(CString& rName) const override;

    INT_PTR m_nFirst;
    INT_PTR m_nSecond;
};

// A rectangle to repaint, in document coordinates (the drawing documents' hint -2).
class CRectHint : public CHint {
    DECLARE_DYNAMIC(CRectHint)
public:
    explicit CRectHint(const CRect& rect) : m_rect(rect) {}

    void GetName(CString& rName) const override;

    CRect m_rect;
};
