// String numbers of the keyword converter (texts in resources/strings_converters.cpp). Messages
// take their inserts as %1, %2, ... in one pass, so a '%' in a name from the file stays a '%'.
#pragma once

#include "platform/win/types.h"

// Keywords of the record lines and of the sections.
constexpr UINT WD_IDS_KW_EXCHANGE = 6792; // kind 1
constexpr UINT WD_IDS_KW_SWAP = 6793;     // kind 2
constexpr UINT WD_IDS_KW_RENAME = 6794;   // kind 3
constexpr UINT WD_IDS_KW_ASSIGN = 7125;   // kind 4
constexpr UINT WD_IDS_KW_HEADER = 6795;
constexpr UINT WD_IDS_KW_END = 7111;
constexpr UINT WD_IDS_KW_SECTION_RECORDS = 7112;
constexpr UINT WD_IDS_KW_SECTION_TABLE = 7113;
constexpr UINT WD_IDS_KW_SECTION_CHECK = 7124;
constexpr UINT WD_IDS_KW_OPTION_DESIGN = 7114;
constexpr UINT WD_IDS_KW_OPTION_ITEMS = 7115;
constexpr UINT WD_IDS_KW_OPTION_KEEP = 7116;
constexpr UINT WD_IDS_KW_OPTION_UPDESIGN = 7117;
constexpr UINT WD_IDS_KW_OPTION_UPTABLE = 7118;
// Default extensions of the two commands.
constexpr UINT WD_IDS_KW_EXTENSION = 6798;
constexpr UINT WD_IDS_KW_FILTER = 6799;
constexpr UINT WD_IDS_KW_TABLE_EXTENSION = 7049;
constexpr UINT WD_IDS_KW_TABLE_FILTER = 7050;
constexpr UINT WD_IDS_KW_TABLE_NO_FILE = 7051;
constexpr UINT WD_IDS_KW_NO_FILE = 7052;

// Reading the records: %1 the line number, %2 the line or the token.
constexpr UINT WD_IDS_KW_MISSING_NAME = 6780;
constexpr UINT WD_IDS_KW_OPEN_QUOTE = 6781;
constexpr UINT WD_IDS_KW_BAD_PAIR = 6782;
constexpr UINT WD_IDS_KW_LATE_HEADER = 6783;  // warning: %1 the keyword, %2 the line number
constexpr UINT WD_IDS_KW_EXTRA_TOKENS = 6784; // warning
constexpr UINT WD_IDS_KW_NO_RECORDS = 6785;
constexpr UINT WD_IDS_KW_OPEN = 6786; // %1 the path
constexpr UINT WD_IDS_KW_NO_MEMORY = 6789;
constexpr UINT WD_IDS_KW_TABLE_FULL = 6790;
constexpr UINT WD_IDS_KW_SECOND_NAME = 6791; // %1 the name, %2 the line number
constexpr UINT WD_IDS_KW_SUFFIX_MISMATCH = 7036;

// Applying the records.
constexpr UINT WD_IDS_KW_ONE_CHILD = 6796;      // %1, %2 the values, %3 the item
constexpr UINT WD_IDS_KW_INCOMPATIBLE = 6859;   // %1, %2 the values, %3 the item
constexpr UINT WD_IDS_KW_NOT_RENAMED = 7004;    // %1 the name, %2 the new name
constexpr UINT WD_IDS_KW_SWAP_UNMATCHED = 7005; // %1, %2 the values, %3 the name
constexpr UINT WD_IDS_KW_SWAP_UNAPPLIED = 7006;
constexpr UINT WD_IDS_KW_ASSIGN_UNMATCHED = 7127;
constexpr UINT WD_IDS_KW_ASSIGN_UNAPPLIED = 7126;
constexpr UINT WD_IDS_KW_AMBIGUOUS_QUOTED = 7037; // %1 the value, %2 the name
constexpr UINT WD_IDS_KW_AMBIGUOUS = 7056;
constexpr UINT WD_IDS_KW_NO_LIST_ENTRY = 7038; // %1 the item, %2 the new name, %3 own name, %4 suffix
constexpr UINT WD_IDS_KW_NOT_UNIFORM = 7065;   // %1 the item
constexpr UINT WD_IDS_KW_CONFLICT = 7128;      // %1 the name
constexpr UINT WD_IDS_KW_NO_ITEM = 7129;

// The run and its sections.
constexpr UINT WD_IDS_KW_PROGRESS_READ = 7031;
constexpr UINT WD_IDS_KW_PROGRESS_LINES = 7032;
constexpr UINT WD_IDS_KW_PROGRESS_SHEET = 7033;
constexpr UINT WD_IDS_KW_PROGRESS_REPORT = 7034;
constexpr UINT WD_IDS_KW_CANCELLED = 7035;
constexpr UINT WD_IDS_KW_START = 7041;
constexpr UINT WD_IDS_KW_DONE = 7044;
constexpr UINT WD_IDS_KW_NO_MODE_OPTION = 7119; // %1 the line number, %2 and %3 the options
constexpr UINT WD_IDS_KW_SECTION = 7120;        // %1 the section
constexpr UINT WD_IDS_KW_WRONG_MODE = 7121;     // %1 the mode word
constexpr UINT WD_IDS_KW_OTHER_DESIGN = 7122;   // %1 the design, %2 the file's
constexpr UINT WD_IDS_KW_OTHER_DESIGN_ASK = 7123;

// The table import.
constexpr UINT WD_IDS_KWT_REPORT_OPEN = 6866; // %1 the path
constexpr UINT WD_IDS_KWT_NOT_QUOTED = 6867;  // %1 the line number, %2 the token
constexpr UINT WD_IDS_KWT_OPEN = 6868;        // %1 the path
constexpr UINT WD_IDS_KWT_EMPTY = 6869;       // %1 the path
constexpr UINT WD_IDS_KWT_EMPTY_COLUMN = 6870;
constexpr UINT WD_IDS_KWT_NO_COLUMNS = 6871;
constexpr UINT WD_IDS_KWT_MISSING_VALUE = 6872;
constexpr UINT WD_IDS_KWT_EXTRA_VALUES = 6873;
constexpr UINT WD_IDS_KWT_DUPLICATE_KEY = 6874;
constexpr UINT WD_IDS_KWT_RESERVED = 7015;
constexpr UINT WD_IDS_KWT_PROGRESS = 7016;
constexpr UINT WD_IDS_KWT_CANCELLED = 7018;
constexpr UINT WD_IDS_KWT_SET = 7019;
constexpr UINT WD_IDS_KWT_KEPT = 7020;
constexpr UINT WD_IDS_KWT_OBJECTS = 7021;
constexpr UINT WD_IDS_KWT_ITEMS = 7022;
constexpr UINT WD_IDS_KWT_START = 7042;
constexpr UINT WD_IDS_KWT_DONE = 7045;
constexpr UINT WD_IDS_KWT_PROGRESS_LINES = 7094;
constexpr UINT WD_IDS_KWT_PROGRESS_OBJECTS = 7095;
constexpr UINT WD_IDS_KWT_REFUSED = 7105;
constexpr UINT WD_IDS_KWT_NOTHING_MATCHED = 7107;
