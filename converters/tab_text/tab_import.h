// The import of a tab-separated property table (tab_format.h) into the open design: a check pass
// reads the whole file and matches every row to its object without changing anything, then an
// apply pass sets each value that differs. A failure in the apply pass (a value the property
// refuses) undoes the values set before it, so a file either applies whole or changes nothing.
#pragma once

#include "platform/afx/core/string.h"
#include "platform/win/types.h"

class CConverterHost;

struct CTabImportResult {
    // 0 when the file was applied, else the string number of the error reported.
    UINT nMessage = 0;
    // The line the error names (0 for the file as a whole).
    int nLine = 0;
    // How many values and names were set.
    int nChanged = 0;
};

// The whole import, inside the host's change bracket; errors are reported, with the offer to show
// the message log.
CTabImportResult RunTabTextImport(CConverterHost& host, const CString& path);
