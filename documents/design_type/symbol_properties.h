// The symbol properties command: dialog 4058 once more, on the settings of the open symbol, and
// afterwards the symbol document, its grid and the project document brought up to date with what
// the dialog changed (the name, the number of parts, the second view, the texts the shapes show,
// the names that refer to the symbol).
#pragma once

#include "platform/afx/core/string.h"

#include <vector>

class CDesignTypeDoc;
class CGridView;
class CNamedList;

// The edit failed (what was applied before stays).
constexpr unsigned kSymbolPropertiesFailed = 6507;

// The names the symbol's document maps to the symbol, in the order the document keeps them.
std::vector<CString> ReferringNames(CNamedList* pSymbol);
// Whether the names after the dialog differ from those before: another count, or a name that was
// not there before.
bool ReferringNamesChanged(const std::vector<CString>& before, const std::vector<CString>& after);

// Runs the command for the document; the grid (may be null) is laid out again when parts were
// added, removed or shown anew.
void EditSymbolProperties(CDesignTypeDoc* pDoc, CGridView* pGrid);
