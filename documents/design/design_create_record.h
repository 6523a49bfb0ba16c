// What a document of the symbol and drawing templates is opened from, in memory only: the model
// document that holds the object, the project document, the sheet document that asks for it (or
// none) and the object (or none, for a new one).
#pragma once

#include "platform/afx/core/object.h"

class CDocument;
class CModelDocument;
class CModelObject;

class CDesignCreateRecord : public CObject {
    DECLARE_DYNAMIC(CDesignCreateRecord)
public:
    CDesignCreateRecord(CModelDocument* pModelDoc, CDocument* pDesignDoc, CDocument* pOwnerSheet,
                        CModelObject* pObject)
        : m_pModelDoc(pModelDoc), m_pDesignDoc(pDesignDoc), m_pOwnerSheet(pOwnerSheet), m_pObject(pObject) {}

    CModelDocument* m_pModelDoc;
    CDocument* m_pDesignDoc;
    CDocument* m_pOwnerSheet;
    CModelObject* m_pObject;
};
