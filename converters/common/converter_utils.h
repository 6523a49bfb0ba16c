// What the converters share: length-prefixed names and their hash, property templates, the copy
// and backup of output files, right-aligned decimal fields, the named-list tests of elements and
// the iterator over a page's kind-65 list. Failures are reported through ShowError; nothing here
// throws.
#pragma once

#include "converters/common/property_text.h"
#include "platform/afx/core/string.h"
#include "platform/win/types.h"

#include <array>
#include <cstdint>

class CDrawingPage;
class CModelObject;
class CNamedList;

// A length-prefixed name holds at most this many bytes after its length byte.
constexpr int WD_PSTR_MAX = 255;
// Suffix of the backup of an existing output.
constexpr const char* WD_BACKUP_SUFFIX = ".bak";

// The length byte and the text behind it, no NUL. A text over WD_PSTR_MAX bytes is refused
// (FALSE, nothing stored): its length does not fit the byte.
BOOL CopyToPascalString(const CString& text, BYTE* pDest);
// The index of the first of n bytes where a and b differ; -1 when all agree or n <= 0.
int FindFirstMismatch(const BYTE* a, const BYTE* b, int n);
// Two length-prefixed names of equal length and body.
BOOL PascalStringsEqual(const BYTE* a, const BYTE* b);

// Expands a property template of the object: {name} gives the property's text, \t a TAB, \n a
// line feed, \ and another character both characters; an empty template gives the object's
// title. 1 when the template was read to its end, 0 when it was broken (an unclosed brace, a
// trailing backslash); the output is usable either way.
int ReadNamedValue(CModelObject* pObject, const CString& templ, CString& output);

// Copies the file in blocks; the source is removed afterwards only when asked and when every
// byte reached the destination. TRUE when the whole copy succeeded.
BOOL CopyFileContents(LPCSTR lpszSource, LPCSTR lpszDest, BYTE bRemoveSource);

// Moves an existing file at the path aside under its backup name (the name without its
// extension, plus WD_BACKUP_SUFFIX) before a converter writes there. FALSE when the file stays
// at the path un-backed-up (reported): the caller must not write over it then. A missing file
// is TRUE, reported unless bQuietIfMissing.
BOOL BackupExistingFile(const CString& path, CString& backupName, BOOL bQuietIfMissing);
// The backup name of a path: its last component's extension (a dot among its last four
// characters) replaced by the suffix; the suffix after the whole name when that would give the
// path itself.
CString MakeBackupName(const CString& path);

// The value right-aligned in a field of the width, blanks on the left; the 7-wide field keeps
// the last seven digits.
CString FormatDecimal3(uint8_t nValue);
CString FormatDecimal5(uint16_t nValue);
CString FormatDecimal7(uint32_t nValue);

// The element's named list (an instance item answers for its master); null when it has none.
CNamedList* GetElementNamedList(CModelObject* pObject);
// 1 for a kind-12 element, else whether every entry of its named list has the first's name.
int HasUniformListNames(CModelObject* pObject);
// 1 when the element's named list has an entry of the name.
int ListHasEntryNamed(CModelObject* pObject, CString name);

// The permutation the name tables of 256 buckets hash with: T[i] = 13 i mod 256.
extern const std::array<uint8_t, 256> g_nameHashTable;
// 0..255: h = (c + T[h]) mod 256 over the name's bytes.
uint16_t HashPascalString(const BYTE* pName);

// Iterator kind of the walk over a page's kind-65 elements.
constexpr int WD_ITER_PAGE_OBJECTS = 40;

// The kind-65 elements of a page in list order, then null with 0x80050c93.
class CItemArrayIter : public CArrayIterator {
public:
    explicit CItemArrayIter(CDrawingPage* pPage);
};
