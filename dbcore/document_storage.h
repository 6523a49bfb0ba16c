// CDocumentStorage: what the model documents and the engine need of the design storage. The
// engine holds one (CModelEngine::SetStorage); the documents' Open, Save, SaveAs and on-demand
// loading go through it. The design-file storage implements it; tests use one in memory.
#pragma once

#include "foundation/status.h"
#include "platform/win/types.h"

class CModelDocument;
class CModelObject;

class CDocumentStorage {
public:
    virtual ~CDocumentStorage() = default;

    // Reads the document from the file named by its path: 0 on success, a failure when the file
    // is missing, unreadable or not of the document's class (its GetKind: 5 or 4).
    virtual CStatus Open(CModelDocument& document) = 0;
    // Writes the document to the file named by its path. The path never lacks a good file: the
    // new file is written beside it and renamed over it only when complete.
    virtual CStatus Save(CModelDocument& document) = 0;
    // Writes the document to a new path (never the document's own: the engine saves that plainly)
    // and on success makes it the document's path. Until the new file is complete nothing at the
    // target path changes; a failure leaves the target as it was and the document its path.
    virtual CStatus SaveAs(CModelDocument& document, LPCSTR lpszPathName) = 0;
    // An element that the document's collection of that kind knows but does not hold in memory;
    // null with a status when it cannot be found or read.
    virtual CModelObject* LoadElement(CModelDocument& document, int nKind, LPCSTR lpszName,
                                      CStatus& status) = 0;
};
