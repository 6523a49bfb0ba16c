// CKind36Container (kind 36): a stored item container kept in the document's kind-36 collection,
// in the kind-36 storage of the design file. It holds its elements on its first page: each copy
// operation copies an element of its kind onto that page, making the page (named like the
// container) when there is none yet.
#pragma once

#include "storage/stored_item_container.h"

class CKind36Container : public CStoredItemContainer {
public:
    CKind36Container(CModelDocument* pDocument, const CString& name)
        : CStoredItemContainer(pDocument, name, WD_KIND_KIND36) {}
    explicit CKind36Container(CModelDocument* pDocument) : CStoredItemContainer(pDocument, WD_KIND_KIND36) {}

    int GetKind(CStatus& status) const override;

    // The new element on the first page, or null with the status.
    CModelObject* CopyIn65(CModelObject* pSource, CStatus& status);
    CModelObject* CopyIn13(CModelObject* pSource, CStatus& status);
    CModelObject* CopyIn12(CModelObject* pSource, CStatus& status);
    CModelObject* CopyIn20(CModelObject* pSource, CStatus& status);
    CModelObject* CopyIn21(CModelObject* pSource, CStatus& status);
    CModelObject* CopyIn23(CModelObject* pSource, CStatus& status);
    CModelObject* CopyIn37(CModelObject* pSource, CStatus& status);
    CModelObject* CopyIn38(CModelObject* pSource, CStatus& status);
    CModelObject* CopyIn29(CModelObject* pSource, CStatus& status);
    // Kinds 30 and 54 to 63.
    CModelObject* CopyInGroup(CModelObject* pSource, CStatus& status);

    // The factory of kind 36 in the kind table.
    static CModelObject* CreateElement(const CElementArgs& args);

private:
    // The first page, inserted (named like the container) and committed when there is none.
    CDrawingPage* FirstPage(CStatus& status);
    // The copy made on the first page; null with the status when there is no page.
    template <class Copy>
    CModelObject* CopyOnFirstPage(CStatus& status, Copy&& copy);
};
