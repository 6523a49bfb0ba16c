// The writer of the tab-separated property tables: mode 1 the page table (one part per page,
// elements and on request their pins), mode 2 the instance table (the placed instances and on
// request their pin mirrors), mode 3 the entry table (the entries of the design's lists, on request
// their children, then the design items). The table is made whole in memory first; a value no line can carry
// or a line past the limit stops the export before anything is written, and a failed write
// removes the file.
#pragma once

#include "platform/afx/core/string.h"
#include "platform/win/types.h"

#include <string>

class CConverterHost;

struct CTabExportOptions {
    CString path;
    BOOL bPins = FALSE;
    // The tree walk: 1 the current part's pages, 3 the whole design's.
    int nEnumMode = 3;
};

// The table's bytes; FALSE (reported) when the design cannot be written as a table.
BOOL BuildTabTable(CConverterHost& host, const CTabExportOptions& options, std::string& table);
// Builds the table and writes it to the options' path; FALSE after a reported failure.
BOOL ExportTabTable(CConverterHost& host, const CTabExportOptions& options);
