// What the definition nets ask of the container that holds a definition (a stored item container
// of kind 9): its pages in order, its element id counter (which numbers the nets too), its net
// index and the instance elements placed on its pages. The design storage's container implements
// it; the nets, the instances and the hierarchical merge reach a definition only through it.
#pragma once

#include "foundation/status.h"
#include "platform/win/types.h"

#include <cstdint>

class CDrawingPage;
class CModelDocument;
class CModelObject;
class CWordIndex;

class CDefinitionContainer {
public:
    virtual ~CDefinitionContainer() = default;

    // The container as a database object, and the document that holds it.
    virtual CModelObject* GetContainerObject() = 0;
    virtual CModelDocument* GetOwnerDocument(CStatus& status) = 0;

    // Its pages in the container's order, each loaded on first use (null with a status when a
    // page cannot be read).
    virtual int GetPageCount() const = 0;
    virtual CDrawingPage* LoadPageAt(int nIndex, CStatus& status) = 0;
    // Increments the element id counter and answers the new value.
    virtual int32_t TakeElementId() = 0;

    // Builds the net index from the pages unless it is current; with bReleaseOld the maps of
    // earlier builds go at the end. Status 0, or the failure that stopped the build.
    virtual void BuildWordIndex(CStatus& status, BOOL bReleaseOld) = 0;
    // Frees the maps of earlier builds (with their nets and entries); status 0.
    virtual void ClearIndex(CStatus& status) = 0;
    virtual CWordIndex& GetWordIndex() = 0;
    // The kind-12 or kind-13 element with that id on the first page (in order) that holds one;
    // null with 0x80050c92.
    virtual CModelObject* FindCopyOf(int32_t nElementId, CStatus& status) = 0;

    // The definition container an object is (a kind-9 container), else null.
    static CDefinitionContainer* From(CModelObject* pObject);
    // The definition container that holds a page, else null.
    static CDefinitionContainer* OfPage(const CDrawingPage* pPage);
};
