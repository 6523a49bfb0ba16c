// CBaseLoadUndo: a record is read whole or not at all. The base part of a record links the user
// properties it reads onto the object at once; when a later field of the same record fails, the
// reader takes those properties off again, so that the object is as it was before the load.
#pragma once

#include "dbcore/objects/model_object.h"

class CBaseLoadUndo {
public:
    explicit CBaseLoadUndo(CModelObject* pObject)
        : m_pObject(pObject), m_pOldHead(pObject->GetUserPropertyChain()) {}
    CBaseLoadUndo(const CBaseLoadUndo&) = delete;
    CBaseLoadUndo& operator=(const CBaseLoadUndo&) = delete;

    void Undo() { m_pObject->DropUserPropertiesBefore(m_pOldHead); }

private:
    CModelObject* m_pObject;
    const CAttribute* m_pOldHead;
};
