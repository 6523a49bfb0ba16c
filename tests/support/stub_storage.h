// A design storage whose files hold nothing: saves succeed and no element is ever loaded. Tests
// derive their storage from it and fill the documents in Open.
#pragma once

#include "dbcore/document/document_storage.h"
#include "foundation/status.h"

class CStubStorage : public CDocumentStorage {
public:
    CStatus Save(CModelDocument&) override { return CStatus(); }
    CStatus SaveAs(CModelDocument&, LPCSTR) override { return CStatus(); }
    CModelObject* LoadElement(CModelDocument&, int, LPCSTR, CStatus& status) override {
        status = WD_E_NOT_FOUND;
        return nullptr;
    }
};
