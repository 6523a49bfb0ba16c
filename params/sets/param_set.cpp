/*
 * Compares names without case and keeps empty stored texts from replacing offered ones.
 */
#include "params/sets/param_set.h"

BOOL IsSameNameNoCase(CString a, CString b) {
    return a.CompareNoCase(b) == 0;
}

void TakeKeptText(CString& rText, const CString& kept) {
    if (!kept.IsEmpty())
        rText = kept;
}
