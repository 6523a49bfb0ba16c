// A text of the string table by its number (empty when the table has none).
#pragma once

#include "platform/afx/core/string.h"

inline CString LoadText(UINT nID) {
    CString text;
    text.LoadString(nID);
    return text;
}
