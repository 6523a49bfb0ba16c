// Copies of elements of other documents. A design names its source documents by the paths stored
// in its records (a named list's or string-list item's sourceDocument); such a path is outside
// input and is resolved before anything is opened: a relative path (and the file name of a path
// with a drive prefix) against the design's own folder, then against each configured library
// folder; backslashes count as separators. Only a regular file is ever opened.
#pragma once

#include "foundation/status.h"
#include "platform/afx/collections/array.h"
#include "platform/afx/core/string.h"

class CModelDocument;

constexpr DWORD WD_E_SOURCE_NOT_FOUND = 0x80050c92;

// The folders searched after the design's own, in order.
void SetSourceLibraryFolders(const CStringArray& folders);

// The resolved POSIX path of a source-document path stored in the design; 0x80050c92 when no
// candidate is a regular file.
CStatus ResolveSourceDocumentPath(const CModelDocument& design, const CString& storedPath,
                                  CString& rResolved);
