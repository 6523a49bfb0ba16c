// The selection of a drawing document's layer: CSelectionSet, an observed set of owned entries
// with the union of the selected objects' rectangles as its bounds. An entry names the document
// and the selected object (CSelectionEntry), or an owner and the part of it that is selected
// (CPartSelectionEntry, whose rectangle is the part's).
#pragma once

#include "foundation/hint.h"
#include "foundation/object_set.h"
#include "platform/afx/core/geometry.h"

class CDocument;
class CDrawObj;

class CSelectionEntry : public CHint {
    DECLARE_DYNAMIC(CSelectionEntry)
public:
    CSelectionEntry(CDocument* pDocument, CDrawObj* pObject) : m_pDocument(pDocument), m_pObject(pObject) {}

    // The object whose rectangle counts in the bounds: the selected object, or the part.
    virtual CDrawObj* GetDrawObj() const { return m_pObject; }
    CObject* GetObject() const override;
    virtual CSelectionEntry* Clone() const;
    // The deselect notice, passed on to the object.
    virtual void OnDeselect();

    CDocument* GetDocument() const { return m_pDocument; }
    // The selected object itself (the owner of a selected part).
    CDrawObj* GetSelectedObject() const { return m_pObject; }

protected:
    CDocument* m_pDocument;
    CDrawObj* m_pObject;
};

class CPartSelectionEntry : public CSelectionEntry {
    DECLARE_DYNAMIC(CPartSelectionEntry)
public:
    CPartSelectionEntry(CDocument* pDocument, CDrawObj* pOwner, CDrawObj* pPart)
        : CSelectionEntry(pDocument, pOwner), m_pPart(pPart) {}

    CDrawObj* GetDrawObj() const override { return m_pPart; }
    CSelectionEntry* Clone() const override;
    void OnDeselect() override;

    CDrawObj* GetPart() const { return m_pPart; }

private:
    CDrawObj* m_pPart;
};

class CSelectionSet : public CObservedSet {
    DECLARE_DYNAMIC(CSelectionSet)
public:
    CSelectionSet() = default;
    ~CSelectionSet() override;
    CSelectionSet(const CSelectionSet&) = delete;
    CSelectionSet& operator=(const CSelectionSet&) = delete;

    // Members are CSelectionEntry objects, owned by the set.
    void AddEx(CObject* pEntry, CCmdTarget* pSender) override;
    BOOL RemoveEx(CObject* pEntry, CCmdTarget* pSender) override;
    void RemoveAllEx(CCmdTarget* pSender) override;
    void DeleteAllEx(CCmdTarget* pSender) override;

    // Remove, then delete the entry when bDelete is set.
    BOOL RemoveEntry(CSelectionEntry* pEntry, BOOL bDelete);
    // Remove without recomputing the bounds (for a caller that removes many and recomputes once).
    BOOL RemoveKeepBounds(CSelectionEntry* pEntry) { return CObservedSet::RemoveEx(pEntry, nullptr); }
    void RecalcBounds();
    // The bounds inflated by 4 on every side: the selection rectangle.
    void GetBounds(CRect& rRect) const;
    // The union of the entries' rectangles, as it is.
    const CRect& GetRawBounds() const { return m_bounds; }
    void OffsetBounds(CPoint offset) { m_bounds.OffsetRect(offset); }
    // The first entry's object when the set holds exactly one entry, or more with bAllowFirst.
    CDrawObj* GetSingle(BOOL bAllowFirst) const;
    CSelectionEntry* FindEntry(const CDrawObj* pObject) const;

    // Walks the entries in their order.
    CSelectionEntry* GetNextEntry(POSITION& rPosition) const;
    // The same walk giving each entry's object; null for an entry without one.
    CDrawObj* GetNextDrawObj(POSITION& rPosition) const;

private:
    CRect m_bounds{0, 0, 0, 0};
};
