// The built-in property tables of the database core's own kinds: the model documents (kinds 5
// and 4), string-list items (6), named lists (31), list entries (32), property items (39), the
// stored items of the item containers and kind-36 collections (8, 9, 36), the name/value items
// (72, 73) and the mirrored items (82, 67).
// The tables of the other kinds live with their classes and register through kind_table.h.
#pragma once

#include "dbcore/properties/property_desc.h"

struct CBuiltinTable {
    int nKind;
    const CPropertyDesc* pTable;
};

// The tables, ended by an entry with a null table. The per-kind index installs them when it is
// built, before any lookup; the tables never change afterwards.
const CBuiltinTable* PropertyTableInit();
