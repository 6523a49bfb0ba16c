// Generated project files for tests, benchmarks and `make run`: a design of either family (the
// second format's kind-4 document, a file of type 2, or a model document, type 8) whose item
// containers hold sheets with wires, a bus, a placed part and a text, and whose named list PARTS
// has two parts. Made through the database's public operations and saved through storage/.
#pragma once

#include "dbcore/model_engine.h"

#include <string>
#include <vector>

namespace wd_gen {

struct CProjectShape {
    bool bSecondFormat = true; // type 2 (kind-4 document), else type 8
    int nContainers = 2;
    int nSheetsPerContainer = 2;
};

// The names the generator gives: containers CORE, IO, C3, C4, ... (the kind-4 document's own
// container first); sheets <container>_S1, _S2, ...
std::string ProjectContainerName(int nIndex);
std::string ProjectSheetName(int nContainer, int nSheet);

// Writes the design to the path (the document is closed afterwards); the failure's status.
CStatus WriteProjectFile(CModelEngine& engine, LPCSTR lpszPath, const CProjectShape& shape);

} // namespace wd_gen
