// CDesignHeader: the title-block texts an export job writes at the head of its outputs. They are
// the properties of the first kind-65 element of the first page of the design's top definition;
// without such an element the date is the page's modification time and field 1 the design's
// name. The getters return one shared text that the next call overwrites.
#pragma once

#include "platform/afx/core/string.h"

class CDrawingPage;
class CModelObject;

class CDesignHeader {
public:
    // The header of the design that owns the target (a kind-4 document or an instance in one).
    explicit CDesignHeader(CModelObject* pTarget);
    CDesignHeader(const CDesignHeader&) = delete;
    CDesignHeader& operator=(const CDesignHeader&) = delete;

    const CString& GetDateText();
    // Field 1 falls back on the design name (3483), then on the design's file title.
    const CString& GetField1();
    // i = 1..8.
    const CString& GetField(int i);
    // The header element's property by the name string nNameId gives; empty without one.
    CString GetElementText(UINT nNameId) const;
    // atoi of that text; 0 without an element or a number.
    int GetElementNumber(UINT nNameId) const;

    CDrawingPage* GetContainer() const { return m_pContainer; }
    CModelObject* GetElement() const { return m_pElement; }

private:
    CModelObject* m_pDesign = nullptr;
    CDrawingPage* m_pContainer = nullptr; // belongs to the design
    CModelObject* m_pElement = nullptr;   // likewise
};
