// The parts library the build ships beside the sample design: a model document (a library design
// file) of our own symbols, made through the database's public operations and saved through
// storage/. Each part is stored as the symbol editor stores a symbol: a named list of the part's
// name whose entries (one per unit: "" for a one-unit part, A, B, ... for a package) name one
// string-list item of that name, which holds the view "<name>.Normal", a titled drawing with the
// outline, one attachable signal per pin (a stroke from the body's edge to its end, where wires
// attach, every end on the 10-unit grid) and the labels of the reference (3600) and the value
// (3448). The reference prefix is the list's caption and each view's text 3, the value each view's
// text 4, the part's description the list's fourth text; each entry holds its unit's pin numbers
// by signal slot. A view shows pin names or numbers only where they tell something (a transistor's
// names, a connector's or package's numbers). The power symbols GND and VCC come also as kind-33
// drawings, the net symbols of the power placement tools. Three stored circuits (kind 36: PULLUP,
// RCFILTER, LEDDRIVE) hold parts of the library wired together, what the library browser places.
#pragma once

#include "dbcore/model_engine.h"

namespace wd_gen {

// The file name of the library; the build writes it beside the sample design.
constexpr char kLibraryFileName[] = "parts.wdd";

// Writes the library to the path (the document is closed afterwards); the failure's status.
CStatus WriteLibraryFile(CModelEngine& engine, LPCSTR lpszPath);

// The name of a part's view in the library: the part's name, a dot and the main view's word.
CString LibraryViewName(LPCSTR lpszPart);

} // namespace wd_gen
