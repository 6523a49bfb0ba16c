// The program's cache of string-table texts: each entry is loaded once and stays until exit.
#pragma once

#include "platform/afx/core/string.h"

// The text of a string-table entry; the pointer stays valid until program exit. An entry that
// does not exist is cached as an empty text.
const CString* GetCachedString(UINT nID);
