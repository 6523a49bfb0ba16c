// CChildItem: the base of the nodes of an instance hierarchy (instances and the items that mirror
// their master's children). It holds the item's number and its parent; the parent is not owned.
#pragma once

#include "dbcore/model_object.h"

#include <cstdint>

class CChildItem : public CModelObject {
public:
    // The kind is answered by each subclass's GetKind; the argument is not kept.
    CChildItem(CModelObject* pParent, int32_t nNumber, int nKind);
    ~CChildItem() override = default;
    CChildItem(const CChildItem&) = delete;
    CChildItem& operator=(const CChildItem&) = delete;

    using CModelObject::GetName;
    // The item's name below its parent's, joined by the separator; the base has none.
    virtual CString GetName(CStatus& status, char cSeparator) const;

    // Stores the number without a change notice (readers number their items after making them).
    void SetNumber(CStatus& result, int32_t nNumber);
    int32_t GetNumber() const { return m_nNumber; }
    CModelObject* GetParent() const { return m_pParent; }

protected:
    // The parent's name for a path: a child item's own separated form, else its plain name.
    CString GetParentName(char cSeparator) const;
    // The parent's name, the separator and the name; just the name under an unnamed parent.
    CString JoinPath(const CString& name, char cSeparator) const;

private:
    int32_t m_nNumber;
    CModelObject* m_pParent;
};
