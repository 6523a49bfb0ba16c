// The fixed names and numbers of a design file, and the two name functions of its elements.
//
// Root of a design file (a compound file):
//     header stream          signature, format version, times, name counter, header tables
//     7 registry streams     one registry record per collection (dbcore/document/name_registry.h)
//     item-directory stream  the five item directories: graphic containers, drawings, titled
//                            drawings, string-list items, named lists
//     5 collection storages  item containers (kind 8 as a stream, kinds 9 as a sub-storage),
//                            kind-36 containers (sub-storages), named lists (one stream each:
//                            the list with its string-list items and titled drawings), drawings
//                            and graphic containers (one stream each, plus a kind-list stream)
//     2 spare storages       made empty in every new file, never opened again
//
// Element names are object names escaped: backslash, slash and colon become the bytes 1, 2, 3.
#pragma once

#include "foundation/status.h"
#include "platform/afx/core/string.h"

#include <cstdint>

namespace wd_design_file {

inline constexpr char kHeaderStream[] = "Header";
inline constexpr char kItemDirectoryStream[] = "ItemDirectory";

// Registry streams, in the order in which they are read and written.
inline constexpr const char* kRegistryStreams[7] = {
    "Reg.TitledDrawings", "Reg.StringLists",       "Reg.NamedLists", "Reg.ItemContainers",
    "Reg.Drawings",       "Reg.GraphicContainers", "Reg.Kind36",
};

// The collection (by one of its kinds) of each registry stream, and of each item directory in
// the item-directory stream.
inline constexpr int kRegistryKinds[7] = {24, 6, 31, 9, 33, 2, 36};
inline constexpr int kItemDirectoryKinds[5] = {2, 33, 24, 6, 31};

inline constexpr char kItemContainerStorage[] = "ItemContainers";
inline constexpr char kKind36Storage[] = "Kind36Containers";
inline constexpr char kNamedListStorage[] = "NamedLists";
inline constexpr char kDrawingStorage[] = "Drawings";
inline constexpr char kGraphicContainerStorage[] = "GraphicContainers";
inline constexpr char kSpareStorages[2][8] = {"Spare1", "Spare2"};
// Inside the drawing and graphic-container storages. No element name can equal it: names may
// not hold control characters (CModelDocument::CheckElementName).
inline constexpr char kKindListStream[] = "\005Kinds";

// The header's first 32 bytes: the text, zero-padded.
inline constexpr char kSignature[32] = "Wiredraw design";
// What the writer stores; a reader takes any major <= 0 and minor <= 17 (as signed numbers).
inline constexpr int16_t kFormatVersionMajor = 0;
inline constexpr int16_t kFormatVersionMinor = 17;
inline constexpr int16_t kMaxVersionMajor = 0;
inline constexpr int16_t kMaxVersionMinor = 17;

// A save writes the new file under the temporary name and keeps the previous one under the
// backup name, both the design's path up to its extension plus the suffix.
inline constexpr char kTemporarySuffix[] = ".tmp";
inline constexpr char kBackupSuffix[] = ".bak";

// The second document format (kind 4, hierarchical designs): a design file's layout with its own
// header stream in place of the design file's, and the hierarchy stream, which holds the stored
// instance hierarchy (connect/instance_item.h).
//     header stream     signature, format version, times, name counter, the header tables, then
//                       int32 setting value, int32 item-number counter, the main item's name
//                       (int16 length L, then L bytes and a zero byte when L > 0)
inline constexpr char kAltHeaderStream[] = "DesignHeader";
inline constexpr char kHierarchyStream[] = "Hierarchy";
inline constexpr char kAltSignature[32] = "Wiredraw hierarchical design";
inline constexpr char kAltTemporarySuffix[] = ".htmp";
inline constexpr char kAltBackupSuffix[] = ".hbak";

// A wrong signature, or a version past the bounds.
constexpr DWORD WD_E_NOT_A_DESIGN_FILE = 0x80050c94;
// A file could not take its place under the design's path or its backup name.
constexpr DWORD WD_E_FILE_NOT_REPLACED = 0x80050c86;

CString EscapeElementName(const CString& name);
CString UnescapeElementName(const CString& elementName);

// The path up to (not including) the last period of its last component, when that period is not
// the component's first character; else the whole path.
CString PathStem(const CString& path);
// With bSecondFormat the suffixes of the second format.
CString TemporaryPath(const CString& path, bool bSecondFormat = false);
CString BackupPath(const CString& path, bool bSecondFormat = false);

} // namespace wd_design_file
