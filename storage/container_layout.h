// What the stored containers keep in the design file besides the collection storages of its
// layout (design_file_layout.h): the names of the two elements of a container's sub-storage, the
// object name of a stored element, and the format of generated page names.
#pragma once

#include "platform/afx/core/string.h"
#include "platform/ole/storage.h"

namespace wd_storage {

// Inside a container's sub-storage.
extern const char kItemStorageName[];
extern const char kContainerHeaderName[];

// The object name of a stored element name (UTF-16 in the file); false when it is no text.
bool ElementNameToText(const OLECHAR* pwcsName, CString& rName);

// The format of generated page names: the text of string 3366 when it holds exactly one integer
// conversion (and otherwise only literal text and "%%"), else a built-in one. Nothing of the text
// reaches a formatting function.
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
