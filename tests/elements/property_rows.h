// Compares a kind's built-in property table with the rows a test expects, row by row.
#pragma once

#include "dbcore/objects/kind_table.h"
#include "dbcore/properties/property_desc.h"

#include <gtest/gtest.h>

#include <vector>

struct ExpectedPropertyRow {
    UINT nId;
    int nType;
    int bListed;
    bool bWritable;
};

// The table carries no length here: the walk ends at the row whose type is WD_TYPE_NONE, so rows
// must stand in table order.
inline void ExpectPropertyRows(int nKind, const std::vector<ExpectedPropertyRow>& rows) {
    const CPropertyDesc* pTable = CKindTable::Get(nKind).pProperties;
    size_t i = 0;
    for (; pTable[i].nType != WD_TYPE_NONE; ++i) {
        // An ASSERT, because rows[i] below would otherwise read past the end of the vector.
        ASSERT_LT(i, rows.size()) << "kind " << nKind << ": extra row " << pTable[i].nNameId;
        EXPECT_EQ(pTable[i].nNameId, rows[i].nId) << "kind " << nKind << " row " << i;
        EXPECT_EQ(pTable[i].nType, rows[i].nType) << "kind " << nKind << " row " << rows[i].nId;
        EXPECT_EQ(pTable[i].bListed, rows[i].bListed) << "kind " << nKind << " row " << rows[i].nId;
        EXPECT_EQ(!pTable[i].IsReadOnly(), rows[i].bWritable) << "kind " << nKind << " row " << rows[i].nId;
    }
    // A table shorter than expected ends the loop early, for example with i at 3 against 5 rows.
    EXPECT_EQ(i, rows.size()) << "kind " << nKind << ": rows missing";
}
