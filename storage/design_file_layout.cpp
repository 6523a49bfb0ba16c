#include "storage/design_file_layout.h"

#include <algorithm>

namespace wd_design_file {

namespace {

// Replaces every byte `from[i]` by `to[i]`. The bytes replaced are ASCII and the UTF-8 texts
// here never hold them inside a multibyte character, so a byte-wise walk is the character walk.
CString Replaced(const CString& text, const char (&from)[4], const char (&to)[4]) {
    CString result = text;
    char* p = result.GetBuffer(result.GetLength());
    for (int i = 0; i < result.GetLength(); ++i)
        for (int j = 0; j < 3; ++j)
            if (p[i] == from[j]) {
                p[i] = to[j];
                break;
            }
    result.ReleaseBuffer(text.GetLength());
    return result;
}

const char s_plain[4] = {'\\', '/', ':', 0};
const char s_escaped[4] = {1, 2, 3, 0};

} // namespace

CString EscapeElementName(const CString& name) {
    return Replaced(name, s_plain, s_escaped);
}

CString UnescapeElementName(const CString& elementName) {
    return Replaced(elementName, s_escaped, s_plain);
}

CString PathStem(const CString& path) {
    const int nSeparator = std::max(path.ReverseFind('/'), path.ReverseFind('\\'));
    const int nPeriod = path.ReverseFind('.');
    if (nPeriod <= nSeparator + 1)
        return path;
    return path.Left(nPeriod);
}

namespace {

// The stem and the suffix, unless that is the path itself (a design named with the suffix as
// its extension): then the whole path and the suffix.
CString WithSuffix(const CString& path, LPCSTR lpszSuffix) {
    CString result = PathStem(path) + lpszSuffix;
    if (result == path)
        result = path + lpszSuffix;
    return result;
}

} // namespace

CString TemporaryPath(const CString& path, bool bSecondFormat) {
    return WithSuffix(path, bSecondFormat ? kAltTemporarySuffix : kTemporarySuffix);
}

CString BackupPath(const CString& path, bool bSecondFormat) {
    return WithSuffix(path, bSecondFormat ? kAltBackupSuffix : kBackupSuffix);
}

} // namespace wd_design_file
