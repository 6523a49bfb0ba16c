// A set that refuses the changes made to its members while asked to, with that message: the
// editors' commits are checked against it.
#pragma once

#include "foundation/named_collection.h"

namespace wd::test {

class RefusingSet : public CNamedCollection {
public:
    using CNamedCollection::CNamedCollection;
    UINT CheckChanges(const CRegistryItem*, const CRegistryItem&) const override { return m_nRefusal; }
    UINT m_nRefusal = 0;
};

} // namespace wd::test
