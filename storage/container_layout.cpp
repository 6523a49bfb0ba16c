/*
 * Turns stored element names back into object names and makes names such as "Sheet 3" for
 * generated pages. The page format is split once into the literal text before and after its
 * number. Each name is then joined from those pieces, so a format is checked only when it is
 * parsed.
 */
#include "storage/container_layout.h"

#include "platform/ole/ole_string.h"
#include "storage/design_file_layout.h"

#include <string>

namespace wd_storage {

const char kItemStorageName[] = "Items";
const char kContainerHeaderName[] = "Header";

namespace {

const char s_szDefaultPageFormat[] = "Sheet %d";
constexpr UINT kPageNameFormatId = 3366;

} // namespace

// On false, rName keeps its old value.
bool ElementNameToText(const OLECHAR* pwcsName, CString& rName) {
    std::string utf8;
    if (pwcsName == nullptr || !Utf16ToUtf8(pwcsName, utf8))
        return false;
    rName = wd_design_file::UnescapeElementName(CString(utf8.c_str()));
    return true;
}

// "A-%d%%" gives the prefix "A-" and the suffix "%". "%02d", "%d/%d" and a lone % at the end leave
// the object invalid with both parts empty.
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

// The first call settles the format for the rest of the run, whether loaded or built in.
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
