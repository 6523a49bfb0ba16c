// The numbering of repeated names: D7 becomes D8, D09 becomes D10.
#pragma once

#include "platform/afx/core/string.h"

// Replaces the run of decimal digits at the end of the name (never its first character) by its
// value plus one, printed at least as wide as the run was (zeros in front), and answers 1; a name
// without such digits is left as it is and 0 is answered.
int IncrementTrailingNumber(CString& name);
