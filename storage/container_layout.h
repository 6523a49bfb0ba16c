// What the stored containers need of the design file's layout: the names of their collection
// storages and of their own two elements, the escaping of object names into element names, and
// the format of generated page names.
#pragma once

#include "platform/afx/core/string.h"
#include "platform/ole/storage.h"

// A name the compound file cannot hold as an element name.
constexpr DWORD WD_E_BAD_ELEMENT_NAME = 0x80050eff;
// A count too large for the field that stores it.
constexpr DWORD WD_E_COUNT_TOO_LARGE = 0x80050c82;

namespace wd_storage {

// The collection storages of the root.
extern const char kItemContainerStorageName[];
extern const char kKind36StorageName[];
extern const char kNamedListStorageName[];
extern const char kDrawingStorageName[];
extern const char kGraphicContainerStorageName[];
// Inside a container's sub-storage.
extern const char kItemStorageName[];
extern const char kContainerHeaderName[];

// The element name of an object name: backslash, slash and colon become the bytes 1, 2 and 3.
CString EscapedName(const CString& name);
// The object name of a stored element name (UTF-16 in the file); false when it is no text.
bool ElementNameToText(const OLECHAR* pwcsName, CString& rName);
// Whether an object name comes back unchanged from the file: no byte 1, 2 or 3, no '!', 1 to 31
// characters.
bool IsStorableName(const CString& name);

// The format of generated page names: the text of string 3366 when it holds exactly one integer
// conversion (and otherwise only literal text and "%%"), else a built-in one.
class CPageNameFormat {
public:
    explicit CPageNameFormat(const CString& format);
    CString Format(int n) const;
    bool IsValid() const { return m_bValid; }

private:
    CString m_prefix;
    CString m_suffix;
    bool m_bValid = false;
};
const CPageNameFormat& GeneratedPageNameFormat();

} // namespace wd_storage
