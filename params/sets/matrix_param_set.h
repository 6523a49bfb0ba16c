// CMatrixParamSet: the design check's 16 by 16 pin-class matrix, one text item per row (ids 0 to
// 15, named after the classes), each row 16 characters of '-', 'W' or 'E'. The application keeps
// one from start-up to exit, which saves itself to the profile when it goes; the options sheet
// edits a copy without a name, which never saves.
//
// Stored rows are read with ReadCheckRuleRow (converters/common/converter_host.h), the reader the
// check itself and its fuzz target (check_rules_fuzz) use: a row of another length or with other
// characters cannot reach the matrix.
#pragma once

#include "foundation/named_collection.h"

class CMatrixParamSet : public CNamedCollection {
    DECLARE_DYNAMIC(CMatrixParamSet)
public:
    static constexpr int kCount = 16;
    static const char s_szName[];

    CMatrixParamSet();
    ~CMatrixParamSet() override;

    virtual void RestoreName();
    // Every row back to its default; also how the set is first filled.
    virtual void Fill();

    // '-' for a place outside the matrix.
    char GetCell(int nRow, int nColumn) const;
    void SetCell(int nRow, int nColumn, char ch);
    CString GetRow(int nRow) const;
    CString GetRowName(int nRow) const;
    // The default matrix, symmetric: the lower triangle and diagonal of the default rows, mirrored.
    static char GetDefaultCell(int nRow, int nColumn);
};
