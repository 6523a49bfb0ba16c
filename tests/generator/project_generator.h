// Generated project files for tests, benchmarks and `make run`: a design of either family (the
// second format's kind-4 document, a file of type 2, or a model document, type 8) whose item
// containers hold sheets with wires, a bus, a placed part and a text, and whose named list PARTS
// has two parts. Made through the database's public operations and saved through storage/.
//
// Given a parts library (library_generator.h), the sheets are the sample's own instead: the
// first container's first sheet an analog circuit (a source, resistors, an LED, an op-amp with
// its feedback, a transistor stage, ground and supply), its second sheet the four units of a
// NAND package whose inputs take the members D0..D3 of the bus D[0:3] (labelled wires) from a
// connector and whose outputs go to a second connector, the last through a block whose
// definition is the second container (the block's pins IN and OUT are ports on that container's
// first sheet, which passes IN through a resistor to OUT; its second sheet holds a supply
// connector). Every wire ends on a pin's end, a port or the bus.
// The parts are placed from the library as the program places them (the design keeps copies of
// the library's lists and views); the block and port symbols are the design's own.
#pragma once

#include "dbcore/model_engine.h"

#include <string>
#include <vector>

namespace wd_gen {

struct CProjectShape {
    bool bSecondFormat = true; // type 2 (kind-4 document), else type 8
    int nContainers = 2;
    int nSheetsPerContainer = 2;
    // The parts library whose parts the sheets place; empty for the plain sheets.
    std::string library;
};

// The names the generator gives: containers CORE, IO, C3, C4, ... (the kind-4 document's own
// container first); sheets <container>_S1, _S2, ...
std::string ProjectContainerName(int nIndex);
std::string ProjectSheetName(int nContainer, int nSheet);

// Writes the design to the path (the document is closed afterwards); the failure's status.
CStatus WriteProjectFile(CModelEngine& engine, LPCSTR lpszPath, const CProjectShape& shape);

} // namespace wd_gen
