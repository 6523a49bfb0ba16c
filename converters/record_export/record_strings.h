// String numbers of the parts lists' messages (texts in resources/strings_converters.cpp).
#pragma once

#include "platform/win/types.h"

// Holds numbers only, no code: each name is a compile-time constant standing for one text of the
// parts lists. A number must agree with its entry in the resource table, so changing it on one
// side alone makes a message show another text or none.
constexpr UINT WD_IDS_REC_TITLE = 6692;       // the parts list's header title
constexpr UINT WD_IDS_REC_LIST_TITLE = 6691;  // the list variant's
constexpr UINT WD_IDS_REC_UNITS_TITLE = 6693; // the missing units' section
constexpr UINT WD_IDS_REC_START = 6838;
constexpr UINT WD_IDS_REC_LIST_START = 6840;
constexpr UINT WD_IDS_REC_DONE = 6839;
constexpr UINT WD_IDS_REC_FAILED = 6878;
constexpr UINT WD_IDS_REC_COLUMNS = 6696;       // the default column header
// The two column headers are 6686 and 6689, not neighbours, so neither can be reached by adding a
// sort flag to the other.
constexpr UINT WD_IDS_REC_LIST_COLUMNS1 = 6686; // by value
constexpr UINT WD_IDS_REC_LIST_COLUMNS2 = 6689; // by reference
constexpr UINT WD_IDS_REC_LIST_POSITIONS = 6688;
constexpr UINT WD_IDS_REC_UNITS_COLUMNS = 7011;
constexpr UINT WD_IDS_REC_PROGRESS_TITLE = 6845;
constexpr UINT WD_IDS_REC_PROGRESS_PAGE = 6848;
constexpr UINT WD_IDS_REC_OPEN_OUTPUT = 6665;
constexpr UINT WD_IDS_REC_NO_PARTS = 6879;
constexpr UINT WD_IDS_REC_LONG_REFERENCE = 6889;
constexpr UINT WD_IDS_REC_TWICE = 6671;
constexpr UINT WD_IDS_REC_NO_VALUE = 6675;
constexpr UINT WD_IDS_REC_NO_REFERENCE = 6676;
constexpr UINT WD_IDS_REC_WHERE = 7110;
constexpr UINT WD_IDS_REC_DOCUMENT = 6863;
constexpr UINT WD_IDS_REC_NO_TITLE_BLOCK = 7101;
constexpr UINT WD_IDS_REC_CLOSE = 6661;
constexpr UINT WD_IDS_REC_MERGE_CLOSE = 6876;
constexpr UINT WD_IDS_REC_FLUSH = 6877;
constexpr UINT WD_IDS_REC_UNIT_NUMBER = 6682;
constexpr UINT WD_IDS_REC_UNIT_TWICE = 6683;
constexpr UINT WD_IDS_REC_UNITS_OVER = 6684;
// The order here follows use, not value. Gaps are not free numbers: 6685, 6687, 6690 and 6694, for
// example, belong to the sheet text export.
constexpr UINT WD_IDS_REC_MERGE_NO_QUOTE = 6678;
constexpr UINT WD_IDS_REC_MERGE_OPEN_KEY = 6679;
constexpr UINT WD_IDS_REC_MERGE_LONG_KEY = 6680;
constexpr UINT WD_IDS_REC_MERGE_LONG_DATA = 6681;
constexpr UINT WD_IDS_REC_MERGE_NO_DATA = 6666;
constexpr UINT WD_IDS_REC_MERGE_END = 6677;
constexpr UINT WD_IDS_REC_MERGE_OPEN = 6667;
constexpr UINT WD_IDS_REC_MERGE_WRITTEN = 6887;
constexpr UINT WD_IDS_REC_MERGE_NO_GROUP = 6888;
constexpr UINT WD_IDS_REC_MERGE_NO_HEADER = 6697;
constexpr UINT WD_IDS_REC_MERGE_HEADER = 6698;
constexpr UINT WD_IDS_REC_MERGE_READ = 6837;
// These three lie apart from the rest, which run from 6661 to 7110.
constexpr UINT WD_IDS_REC_SHELL_8 = 2823;
constexpr UINT WD_IDS_REC_SHELL_31 = 2824;
constexpr UINT WD_IDS_REC_SHELL = 2825;
