/*
 * Finds the definition container behind an object or behind a page's owner, and answers null where
 * there is none.
 */
#include "connect/definition_container.h"

#include "dbcore/objects/model_object.h"
#include "elements/pages/drawing_page.h"

CDefinitionContainer* CDefinitionContainer::From(CModelObject* pObject) {
    if (pObject == nullptr || pObject->Kind() != WD_KIND_ITEM_CONTAINER)
        return nullptr;
    return dynamic_cast<CDefinitionContainer*>(pObject);
}

CDefinitionContainer* CDefinitionContainer::OfPage(const CDrawingPage* pPage) {
    // The owner is judged by its type alone, without the kind test of From.
    return pPage != nullptr ? dynamic_cast<CDefinitionContainer*>(pPage->GetOwner()) : nullptr;
}
