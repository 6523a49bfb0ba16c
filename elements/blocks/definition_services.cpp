// The definition services over the database's graphic containers, drawings and titled drawings
// and the document's caches of other documents' copies: what table elements use unless something
// installs others. An object that is no container answers as a missing service would.
#include "dbcore/document/model_document.h"
#include "dbcore/drawings/drawing.h"
#include "dbcore/drawings/titled_drawing.h"
#include "elements/blocks/table_element.h"

#include <memory>

namespace {

CGraphicContainer* AsContainer(CModelObject* pDefinition) {
    return dynamic_cast<CGraphicContainer*>(pDefinition);
}

void GetBounds(CModelObject* pDefinition, RECT& rect) {
    if (CGraphicContainer* p = AsContainer(pDefinition)) {
        CStatus status;
        rect = p->GetBounds(status);
    }
}

CString GetSourceText(CModelObject* pDefinition) {
    CGraphicContainer* p = AsContainer(pDefinition);
    CStatus status;
    return p != nullptr ? p->GetSourceText(status) : CString();
}

// A drawing's labels are the property items its placements copy; a plain container has none.
CDbIterator* CreatePropertyItemIterator(CModelObject* pDefinition, CStatus& status) {
    status = 0;
    auto* p = dynamic_cast<CDrawing*>(pDefinition);
    return p != nullptr ? p->CreateLabelIterator(status).release() : nullptr;
}

CModelObject* ImportCopy(CModelDocument* pDocument, CModelObject* pDefinition, const CString& source,
                         const CString& name, CStatus& status) {
    status = 0;
    // An unnamed definition belongs to the one element that places it: a cached copy of it would
    // have two owners, the cache and the element.
    if (name.IsEmpty() || AsContainer(pDefinition) == nullptr)
        return pDefinition;
    return pDocument->ImportDefinitionCopy(pDefinition, source, name, status);
}

// Null for a kind that is no definition kind. Kind 30 is a container stored as that kind (as the
// copy caches keep them): its record gives it back its kind.
std::unique_ptr<CModelObject> NewOfKind(CModelDocument* pDocument, int nKind) {
    if (nKind == WD_KIND_TITLED_DRAWING)
        return std::make_unique<CTitledDrawing>(pDocument);
    if (nKind == WD_KIND_GRAPHIC_CONTAINER || nKind == 30)
        return std::make_unique<CGraphicContainer>(pDocument, CString());
    return CDrawing::CreateOfKind(pDocument, CString(), nKind);
}

CModelObject* NewDefinition(CModelDocument* pDocument, int nKind) {
    return NewOfKind(pDocument, nKind).release();
}

CModelObject* ResolveExternal(CModelDocument* pDocument, int nKind, const CString& source,
                              const CString& name, CStatus& status) {
    status = 0;
    CModelObject* pFound = nullptr;
    if (nKind == WD_KIND_TITLED_DRAWING)
        pFound = pDocument->ResolveExternalTitledDrawing(source, name);
    else if (CDrawing::IsDrawingKind(nKind))
        pFound = pDocument->ResolveExternalDrawing(source, name, nKind);
    else
        pFound = pDocument->ResolveExternalGraphicContainer(source, name, nKind);
    if (pFound == nullptr)
        status = WD_E_NOT_FOUND;
    return pFound;
}

// The document's copy of the stored definition (its reader of carried definitions). A table
// element's definition is a container: a list carried in its place is refused unread.
CModelObject* ReadStoredDefinition(CModelDocument* pDocument, CFile* pStream, CStatus& status) {
    const int nKind = CModelObject::PeekKindTag(pStream, status);
    if (nKind == 0)
        return nullptr;
    if (nKind == WD_KIND_STRING_LIST_ITEM || nKind == WD_KIND_NAMED_LIST) {
        status = WD_E_KIND_NOT_HANDLED;
        return nullptr;
    }
    return pDocument->ReadDocumentObject(pStream, status);
}

} // namespace

CDefinitionServices DatabaseDefinitionServices() {
    CDefinitionServices s;
    s.pfnGetBounds = &GetBounds;
    s.pfnGetSourceText = &GetSourceText;
    s.pfnCreatePropertyItemIterator = &CreatePropertyItemIterator;
    s.pfnImportCopy = &ImportCopy;
    s.pfnNewDefinition = &NewDefinition;
    s.pfnResolveExternal = &ResolveExternal;
    s.pfnReadStoredDefinition = &ReadStoredDefinition;
    return s;
}
