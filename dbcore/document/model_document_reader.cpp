// The model document's reader of the definitions that element records carry: each is read once
// into the document's caches of other documents' objects, keyed by name, source and kind.
#include "dbcore/document/item_directory.h"
#include "dbcore/document/model_document.h"
#include "dbcore/drawings/drawing.h"
#include "dbcore/drawings/titled_drawing.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "dbcore/record_io.h"

#include <memory>

namespace {

// The empty object of a definition kind; null for another kind. Kind 30 is a container stored
// as that kind (as the copy caches keep them): its record gives it back its kind.
std::unique_ptr<CModelObject> NewDefinitionOfKind(CModelDocument* pDocument, int nKind) {
    switch (nKind) {
    case WD_KIND_TITLED_DRAWING:
        return std::make_unique<CTitledDrawing>(pDocument);
    case WD_KIND_GRAPHIC_CONTAINER:
    case 30:
        return std::make_unique<CGraphicContainer>(pDocument, CString());
    case WD_KIND_STRING_LIST_ITEM:
        return std::make_unique<CStringListItem>(pDocument);
    case WD_KIND_NAMED_LIST:
        return std::make_unique<CNamedList>(pDocument);
    default:
        return CDrawing::CreateOfKind(pDocument, CString(), nKind);
    }
}

// The document a definition came from, as its record names it.
CString SourceOf(CModelObject* pObject) {
    if (auto* pItem = dynamic_cast<CStringListItem*>(pObject))
        return pItem->GetSourceDocument();
    if (auto* pList = dynamic_cast<CNamedList*>(pObject))
        return pList->GetSourceDocument();
    return static_cast<CGraphicContainer*>(pObject)->GetSource();
}

} // namespace

CModelObject* CModelDocument::ReadDocumentObject(CFile* pStream, CStatus& status) {
    const int nKind = PeekKindTag(pStream, status);
    if (nKind == 0)
        return nullptr;
    std::unique_ptr<CModelObject> pRead = NewDefinitionOfKind(this, nKind);
    CItemDirectory* pCache = GetCopyCache(nKind);
    if (pRead == nullptr || pCache == nullptr) {
        status = WD_E_KIND_NOT_HANDLED;
        return nullptr;
    }
    pRead->Load2(status, pStream);
    if (status.IsFailure())
        return nullptr;
    CStatus ignored;
    const CString name = pRead->GetName(ignored);
    // A shared definition has a name; an unnamed one would be owned by the element as well.
    if (name.IsEmpty()) {
        status = WD_E_BAD_RECORD;
        return nullptr;
    }
    const CString source = SourceOf(pRead.get());
    status.Clear();
    if (CModelObject* pCached = pCache->Lookup(name, source, pRead->Kind(), ignored))
        return pCached;
    pCache->Add(status, name, source, pRead.get());
    if (status.IsFailure())
        return nullptr;
    return pRead.release();
}
