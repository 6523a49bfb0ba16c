// CDocumentStorage: what the model documents and the engine need of the design storage. The
// engine holds one (CModelEngine::SetStorage); the documents' Open, Save, SaveAs and on-demand
// loading go through it. The design-file storage implements it; tests use one in memory.
#pragma once

#include "foundation/status.h"
#include "platform/win/types.h"

#include <memory>

class CAltFormatDocument;
class CDocumentHierarchy;
class CModelDocument;
class CModelObject;

// What a storage keeps of one open document between its calls (the file it holds open for the
// document's loads, say): the document owns it, and it goes with the document.
class CDocumentStorageState {
public:
    virtual ~CDocumentStorageState() = default;
    // The document's last load pass (CModelDocument::CLoadPass) ended: what was held for it goes.
    virtual void EndLoadPass() {}
};

class CDocumentStorage {
public:
    virtual ~CDocumentStorage() = default;

    // Reads the document from the file named by its path: 0 on success, a failure when the file
    // is missing, unreadable or not of the document's class (its GetKind: 5 or 4).
    virtual CStatus Open(CModelDocument& document) = 0;
    // Writes the document to the file named by its path. The path never lacks a good file: the
    // new file is written beside it and renamed over it only when complete.
    virtual CStatus Save(CModelDocument& document) = 0;
    // Writes the document to a new file at the path (the engine passes a fresh name beside the
    // target and renames it over the target afterwards) and on success makes it the document's
    // path; on failure the document keeps its path.
    virtual CStatus SaveAs(CModelDocument& document, LPCSTR lpszPathName) = 0;
    // An element that the document's collection knows but does not hold in memory; null with a
    // status when it cannot be found or read. nKind names the collection by one of its kinds (33
    // for every drawing, 9 for the item containers): the element's own kind is the stored one.
    virtual CModelObject* LoadElement(CModelDocument& document, int nKind, LPCSTR lpszName,
                                      CStatus& status) = 0;
    // Whether an item container that the document's collection knows but does not hold in memory
    // holds items, as far as the storage can tell without reading the container: 1 it does, 0 it
    // does not, -1 it cannot tell (the document then loads the container to know). The base
    // cannot tell.
    virtual int HasStoredItems(CModelDocument& document, LPCSTR lpszName);
    // The instance hierarchy of a kind-4 document (dbcore/document/document_hierarchy.h), made when the
    // document first needs it; a storage without hierarchies makes none.
    virtual std::unique_ptr<CDocumentHierarchy> CreateHierarchy(CAltFormatDocument& document);
};
