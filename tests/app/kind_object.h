// A model object that answers only its kind: what dialogs that name or choose by an object's kind
// need of it.
#pragma once

#include "dbcore/objects/model_object.h"

namespace wd::test {

class KindObject : public CModelObject {
public:
    explicit KindObject(int nKind) : CModelObject(FALSE), m_nKind(nKind) {}
    int GetKind(CStatus& status) const override {
        status.Clear();
        return m_nKind;
    }
    int m_nKind;
};

} // namespace wd::test
