// What the converter options pages learn of a converter program without running it: the switch
// list and the version text that the program file carries after two marker texts, and the
// programs a folder holds. Every read is bounded: blocks of kBlockSize, and a marker is looked
// for in the first kSearchLimit bytes only; only regular files are opened.
//
// The switch list follows "$SWITCHES:" up to the line's end: entries separated by commas, each a
// slash, the switch's letter, one separator and the description ("/o output file,/v verbose").
// The version follows "$VERSION:" as its next word.
#pragma once

#include "platform/afx/afx.h"

#include <vector>

class CFile;

namespace ConverterProgram {

constexpr UINT kBlockSize = 2048;
constexpr ULONGLONG kSearchLimit = 16u << 20;
constexpr int kMaxEntry = 255;
extern const char kSwitchMarker[];
extern const char kVersionMarker[];
// The switch that asks for a second output file; the entry of a program without switches; an
// entry that holds a place and is not shown.
extern const char kSpecialSwitch[];
extern const char kNoSwitches[];
extern const char kPlaceholder[];
// The version of a program whose version text has no words.
extern const char kNoVersion[];

enum class ReadResult { Ok, CannotOpen, NoMarker, ReadFailed };

// The offset of the marker's first byte, or -1 (also past kSearchLimit). Blocks overlap by the
// marker's length, so one across two blocks is found. Throws what the file's Read and Seek throw.
LONGLONG FindMarker(CFile& file, LPCSTR lpszMarker);

// The entries from the text's first slash on; none without a slash.
void ParseSwitchList(const CString& text, CStringArray& entries);
// The word after the first one; kNoVersion for a text without words.
CString ParseVersionText(const CString& text);
// The switch (the slash and its letter) and the description (from the third character after the
// slash); FALSE for an entry without a slash.
BOOL SplitSwitchEntry(const CString& entry, CString& strSwitch, CString& strDescription);

// The list and version out of an open file; the version is changed only on Ok, the list is empty
// on any other result.
ReadResult ReadSwitchList(CFile& file, CStringArray& entries, CString& version);
// Message 6520 for the path in a plain box.
void ShowCannotOpen(const CString& path);
// The same for a path (CannotOpen for anything but a regular file that opens), with the message
// of a failure shown: 6520 with the path, 6521, 6522.
BOOL ReadSwitchList(const CString& path, CStringArray& entries, CString& version);

// The names of the regular files in the folder that match the pattern (* and ?), in name order;
// a link is listed only when it leads to a regular file inside the folder. FALSE when the folder
// cannot be read.
BOOL ListPrograms(const CString& folder, LPCSTR lpszPattern, std::vector<CString>& names);

} // namespace ConverterProgram
