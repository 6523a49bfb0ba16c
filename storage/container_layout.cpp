#include "storage/container_layout.h"

#include "platform/ole/ole_string.h"

#include <string>

namespace wd_storage {

const char kItemStorageName[] = "Items";
const char kContainerHeaderName[] = "Header";

namespace {

const char s_szDefaultPageFormat[] = "Sheet %d";
constexpr UINT kPageNameFormatId = 3366;

CString Replaced(const CString& text, char from1, char from2, char from3, char to1, char to2, char to3) {
    CString result = text;
    for (int i = 0; i < result.GetLength(); ++i) {
        const char c = result[i];
        if (c == from1)
            result.SetAt(i, to1);
        else if (c == from2)
            result.SetAt(i, to2);
        else if (c == from3)
            result.SetAt(i, to3);
    }
    return result;
}

} // namespace

// UTF-8 continuation and lead bytes are 0x80 and above, so a byte-wise replacement never touches
// a part of a multibyte character.
CString EscapedName(const CString& name) {
    return Replaced(name, '\\', '/', ':', '\1', '\2', '\3');
}

bool ElementNameToText(const OLECHAR* pwcsName, CString& rName) {
    std::string utf8;
    if (pwcsName == nullptr || !Utf16ToUtf8(pwcsName, utf8))
        return false;
    rName = Replaced(CString(utf8.c_str()), '\1', '\2', '\3', '\\', '/', ':');
    return true;
}

bool IsStorableName(const CString& name) {
    if (name.IsEmpty() || name.GetLength() > 31)
        return false;
    for (int i = 0; i < name.GetLength(); ++i) {
        const char c = name[i];
        if (c == '\1' || c == '\2' || c == '\3' || c == '!')
            return false;
    }
    return true;
}

CPageNameFormat::CPageNameFormat(const CString& format) {
    std::string prefix, suffix;
    int nConversions = 0;
    const std::string text(format.GetString());
    for (size_t i = 0; i < text.size(); ++i) {
        std::string& out = nConversions == 0 ? prefix : suffix;
        if (text[i] != '%') {
            out += text[i];
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == '%') {
            out += '%';
            ++i;
        } else if (i + 1 < text.size() && (text[i + 1] == 'd' || text[i + 1] == 'i' || text[i + 1] == 'u')) {
            ++nConversions;
            ++i;
        } else {
            return; // a conversion of another type, a flag or a width: not taken
        }
    }
    if (nConversions != 1)
        return;
    m_prefix = prefix.c_str();
    m_suffix = suffix.c_str();
    m_bValid = true;
}

CString CPageNameFormat::Format(int n) const {
    CString number;
    number.Format("%d", n);
    return m_prefix + number + m_suffix;
}

const CPageNameFormat& GeneratedPageNameFormat() {
    static const CPageNameFormat s_format = [] {
        CString text;
        if (text.LoadString(kPageNameFormatId)) {
            CPageNameFormat loaded(text);
            if (loaded.IsValid())
                return loaded;
        }
        return CPageNameFormat(s_szDefaultPageFormat);
    }();
    return s_format;
}

} // namespace wd_storage

namespace wd_storage {

const char kItemContainerStorageName[] = "Containers";
const char kKind36StorageName[] = "Kind36";
const char kNamedListStorageName[] = "Lists";
const char kDrawingStorageName[] = "Drawings";
const char kGraphicContainerStorageName[] = "Graphics";

} // namespace wd_storage
