// The program-wide list of design names: each second-family project that opens with its tree
// enters its design's name once (names compare without case).
#pragma once

#include "platform/afx/collections/array.h"
#include "platform/afx/core/string.h"

// Appends the name unless an equal name, compared without case, is listed.
void RememberDesignName(const CString& name);
// The names in the order they were first entered.
const CStringArray& GetDesignNames();
