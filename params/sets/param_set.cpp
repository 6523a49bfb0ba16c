#include "params/sets/param_set.h"

BOOL IsSameNameNoCase(CString a, CString b) {
    return a.CompareNoCase(b) == 0;
}
