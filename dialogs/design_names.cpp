#include "dialogs/design_names.h"

namespace {

CStringArray& Names() {
    static CStringArray s_names;
    return s_names;
}

} // namespace

void RememberDesignName(const CString& name) {
    CStringArray& names = Names();
    for (INT_PTR i = 0; i < names.GetSize(); ++i)
        if (names[i].CompareNoCase(name) == 0)
            return;
    names.Add(name);
}

const CStringArray& GetDesignNames() {
    return Names();
}
