// The design storage's readers of top-level objects from transfer streams (pasted or imported
// objects) by their stored kind tag.
#include "storage/design_file_storage.h"

#include "dbcore/document/model_document.h"
#include "dbcore/drawings/drawing.h"
#include "dbcore/drawings/titled_drawing.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "dbcore/objects/kind8_item.h"
#include "dbcore/record_io.h"
#include "storage/container_layout.h"
#include "storage/kind36_container.h"
#include "storage/stored_item_container.h"

#include <memory>
#include <utility>

namespace {

// Ties a kind tag to the status reported when the object's name is taken and to the factory of its
// class. ReadTopLevelObject and SkipStoredObject both work from these rows, so a kind added to the
// table can at once be read and skipped.
struct CTopLevelKind {
    int nKind;
    DWORD dwDuplicate;
    std::unique_ptr<CModelObject> (*pfnMake)(CModelDocument* pDocument);
};

// Gives each class a plain function of one signature, whose address fits the table; the class
// needs a constructor that takes just the document.
template <class T>
std::unique_ptr<CModelObject> Make(CModelDocument* pDocument) {
    return std::make_unique<T>(pDocument);
}
// This constructor also wants a name. It starts empty, and RegisterTopLevel refuses the object if
// it is still empty after the read.
std::unique_ptr<CModelObject> MakeGraphicContainer(CModelDocument* pDocument) {
    return std::make_unique<CGraphicContainer>(pDocument, CString());
}

// Tags for which IsDrawingKind holds are branched off by both callers before they look here. Three
// rows share the duplicate status 0x80050c98, so that status alone does not tell the kind.
const CTopLevelKind s_topLevelKinds[] = {
    {WD_KIND_GRAPHIC_CONTAINER, 0x80050c9b, MakeGraphicContainer},
    {WD_KIND_STRING_LIST_ITEM, 0x80050c96, Make<CStringListItem>},
    {WD_KIND_ITEM8, 0x80050c98, Make<CKind8Item>},
    {WD_KIND_ITEM_CONTAINER, 0x80050c98, Make<CStoredItemContainer>},
    {WD_KIND_TITLED_DRAWING, 0x80050caf, Make<CTitledDrawing>},
    {WD_KIND_NAMED_LIST, 0x80050c97, Make<CNamedList>},
    {WD_KIND_KIND36, 0x80050c98, Make<CKind36Container>},
};

// Null is the callers' cue to answer WD_E_KIND_NOT_HANDLED.
const CTopLevelKind* TopLevelKind(int nKind) {
    for (const CTopLevelKind& row : s_topLevelKinds)
        if (row.nKind == nKind)
            return &row;
    return nullptr;
}

// The transfer record; a container given bKeepName FALSE takes a fresh name.
void ReadTransfer(CModelObject* pObject, CFile* pStream, BOOL bKeepName, CStatus& status) {
    // The cast also matches CKind36Container, which derives from CStoredItemContainer. For other
    // classes bKeepName has no effect.
    if (auto* pContainer = dynamic_cast<CStoredItemContainer*>(pObject))
        pContainer->LoadTransfer(status, pStream, bKeepName);
    else
        pObject->Load2(status, pStream);
}

// Enters the object under its name in its collection and flags it; null with the duplicate
// status when a live entry has the name.
CModelObject* RegisterTopLevel(CModelDocument& document, std::unique_ptr<CModelObject> pObject,
                               DWORD dwDuplicate, CStatus& status) {
    // Takes the statuses of the side calls, so that they do not overwrite the one the caller gets.
    CStatus s;
    const int nKind = pObject->Kind();
    const CString name = pObject->GetName(s);
    // Pasted names are outside input: one the collection could not store is refused.
    status = name.IsEmpty() ? CStatus(WD_E_BAD_RECORD) : CModelDocument::CheckElementName(nKind, name);
    if (status.IsFailure())
        return nullptr;
    CNameRegistry* pRegistry = document.GetCollection(nKind);
    // Add runs only when Find gave nothing, and its own refusal counts as a duplicate too. The
    // registry gets a bare pointer while pObject still owns the object, so a refused object is
    // destroyed on return.
    if (pRegistry->Find(name, s) != nullptr || pRegistry->Add(name, pObject.get(), s) == nullptr) {
        status = dwDuplicate;
        return nullptr;
    }
    document.NotifyChanged(s);
    pRegistry->SetFlag(s, name);
    status.Clear();
    // The registered entry now points at the object, so the smart pointer must let go of it.
    return pObject.release();
}

} // namespace

CModelObject* CDesignFileStorage::ReadTopLevelObject(CModelDocument& document, CFile* pStream,
                                                     CStatus& status, BOOL bKeepNames) {
    const int nKind = CModelObject::PeekKindTag(pStream, status);
    // No tag was read: the status stays as PeekKindTag set it.
    if (nKind == 0)
        return nullptr;
    // ReadDrawing takes the opposite flag: keeping names means not making them unique.
    if (CDrawing::IsDrawingKind(nKind))
        return ReadDrawing(document, pStream, status, nKind, !bKeepNames);
    const CTopLevelKind* pRow = TopLevelKind(nKind);
    if (pRow == nullptr) {
        status = WD_E_KIND_NOT_HANDLED;
        return nullptr;
    }
    // Until RegisterTopLevel succeeds the object belongs to this function alone, so a failed read
    // destroys it and enters nothing in the document.
    std::unique_ptr<CModelObject> pObject = pRow->pfnMake(&document);
    ReadTransfer(pObject.get(), pStream, bKeepNames, status);
    if (status.IsFailure())
        return nullptr;
    // Taken over as the document's own.
    if (auto* pItem = dynamic_cast<CStringListItem*>(pObject.get()))
        pItem->SetSourceDocument(CString());
    else if (auto* pList = dynamic_cast<CNamedList*>(pObject.get()))
        pList->SetSourceDocument(CString());
    else if (auto* pTitled = dynamic_cast<CTitledDrawing*>(pObject.get()))
        pTitled->SetSource(CString());
    return RegisterTopLevel(document, std::move(pObject), pRow->dwDuplicate, status);
}

CModelObject* CDesignFileStorage::ReadDrawing(CModelDocument& document, CFile* pStream, CStatus& status,
                                              int nTag, BOOL bMakeUnique) {
    if (nTag == 0) {
        // The peek has a status of its own, so that a failed peek leaves the caller's untouched,
        // just as an unknown tag does.
        CStatus peek;
        nTag = CModelObject::PeekKindTag(pStream, peek);
    }
    std::unique_ptr<CDrawing> pDrawing = CDrawing::CreateOfKind(&document, CString(), nTag);
    if (pDrawing == nullptr)
        return nullptr;
    pDrawing->Load2(status, pStream);
    if (status.IsFailure())
        return nullptr;
    CStatus s;
    // The name is known only once the record has been read, and it must be unique before
    // RegisterTopLevel looks it up.
    if (bMakeUnique) {
        const CString unique = document.MakeUniqueName(pDrawing->GetName(s), document.GetDrawings());
        // When no unique name can be made, the caller sees the same status as for a drawing name
        // already taken.
        if (unique.IsEmpty()) {
            status = 0x80050c9a;
            return nullptr;
        }
        pDrawing->SetCollectionName(unique);
    }
    pDrawing->SetSource(CString());
    return RegisterTopLevel(document, std::move(pDrawing), 0x80050c9a, status);
}

// Passes over the record by loading it into a temporary drawing that is destroyed on return.
// Unlike ReadDrawing, it reports a failed peek and an unknown kind in the caller's status.
void CDesignFileStorage::SkipDrawing(CModelDocument& document, CFile* pStream, CStatus& status, int nTag) {
    if (nTag == 0) {
        nTag = CModelObject::PeekKindTag(pStream, status);
        if (nTag == 0)
            return;
    }
    std::unique_ptr<CDrawing> pDrawing = CDrawing::CreateOfKind(&document, CString(), nTag);
    if (pDrawing == nullptr) {
        status = WD_E_KIND_NOT_HANDLED;
        return;
    }
    pDrawing->Load2(status, pStream);
}

// Chooses by tag just as ReadTopLevelObject does, but registers nothing.
void CDesignFileStorage::SkipStoredObject(CModelDocument& document, CFile* pStream, CStatus& status) {
    const int nKind = CModelObject::PeekKindTag(pStream, status);
    if (nKind == 0)
        return;
    if (CDrawing::IsDrawingKind(nKind)) {
        SkipDrawing(document, pStream, status, nKind);
        return;
    }
    const CTopLevelKind* pRow = TopLevelKind(nKind);
    if (pRow == nullptr) {
        status = WD_E_KIND_NOT_HANDLED;
        return;
    }
    std::unique_ptr<CModelObject> pObject = pRow->pfnMake(&document);
    // TRUE, because an object about to be thrown away needs no fresh name.
    ReadTransfer(pObject.get(), pStream, TRUE, status);
}
