#include "graphics/shapes/trailing_number.h"

#include <string>

int IncrementTrailingNumber(CString& name) {
    const int n = name.GetLength();
    int nStart = n;
    // The first character never counts as a digit of the number.
    while (nStart > 1 && name[nStart - 1] >= '0' && name[nStart - 1] <= '9')
        --nStart;
    if (nStart == n)
        return 0;
    const CString digits = name.Mid(nStart);
    // The run's value plus one, as wide as the run was; a longer run than an integer holds wraps
    // through the decimal string itself.
    std::string value(static_cast<LPCSTR>(digits));
    int i = static_cast<int>(value.size()) - 1;
    for (; i >= 0; --i) {
        if (value[static_cast<size_t>(i)] != '9') {
            ++value[static_cast<size_t>(i)];
            break;
        }
        value[static_cast<size_t>(i)] = '0';
    }
    if (i < 0)
        value.insert(value.begin(), '1');
    name = name.Left(nStart) + value.c_str();
    return 1;
}
