// String numbers of the property tables' messages (texts in resources/strings_converters.cpp).
#pragma once

#include "platform/win/types.h"

// Import errors; each carries the line number as %1.
constexpr UINT WD_IDS_TAB_NO_PAGE = 6732;
// The numbers are the link to the message texts, so a number changed here needs the same change
// there. None may be 0, because CTabImportResult::nMessage uses 0 for a file that was applied.
constexpr UINT WD_IDS_TAB_MISPLACED_COLUMNS = 6733;
constexpr UINT WD_IDS_TAB_NO_NAMES = 6734;
constexpr UINT WD_IDS_TAB_NO_COLUMNS = 6735;
constexpr UINT WD_IDS_TAB_ROW_WITHOUT_COLUMNS = 6736;
constexpr UINT WD_IDS_TAB_BAD_NUMBER = 6737;
constexpr UINT WD_IDS_TAB_NO_OBJECT = 6738;
constexpr UINT WD_IDS_TAB_PIN_WITHOUT_OBJECT = 6739;
constexpr UINT WD_IDS_TAB_NO_PIN = 6740;
constexpr UINT WD_IDS_TAB_NO_KEYWORD = 6741;
constexpr UINT WD_IDS_TAB_OPEN = 6742;
constexpr UINT WD_IDS_TAB_EMPTY = 6743;
constexpr UINT WD_IDS_TAB_NO_PATH = 6744;
constexpr UINT WD_IDS_TAB_WRONG_MODE = 6745;
constexpr UINT WD_IDS_TAB_OTHER_DESIGN = 6746;
constexpr UINT WD_IDS_TAB_ROW_BEFORE_COLUMNS = 6748;
constexpr UINT WD_IDS_TAB_EMPTY_COLUMN = 7063;
constexpr UINT WD_IDS_TAB_CANCELLED = 7093;
// The import's errors do not form one range: 6656, 6657 and 6664 enclose 6658 and 6659, which
// belong to the export, and 7063 stands next to the export's 7064. Code that must tell the two
// apart has to compare single numbers, not bounds.
constexpr UINT WD_IDS_TAB_LINE_TOO_LONG = 6656;
constexpr UINT WD_IDS_TAB_DUPLICATE_ROW = 6657;
constexpr UINT WD_IDS_TAB_REFUSED = 6664;
// The run.
constexpr UINT WD_IDS_TAB_IMPORT_START = 6822;
constexpr UINT WD_IDS_TAB_IMPORTED = 6820;
constexpr UINT WD_IDS_TAB_IMPORT_TITLE = 7047;
constexpr UINT WD_IDS_TAB_IMPORT_TEXT = 7092;
constexpr UINT WD_IDS_TAB_DEFAULT_EXTENSION = 6361;
constexpr UINT WD_IDS_TAB_FILTER = 6362;
constexpr UINT WD_IDS_OFFER_LOG = 6865;
// The export.
constexpr UINT WD_IDS_TAB_EXPORT_FAILED = 6880;
constexpr UINT WD_IDS_TAB_EXPORTED = 6881;
constexpr UINT WD_IDS_TAB_CREATE_FAILED = 7064;
// %1 the object, %2 the property.
constexpr UINT WD_IDS_TAB_UNWRITABLE_VALUE = 6658;
constexpr UINT WD_IDS_TAB_EXPORT_LINE_TOO_LONG = 6659;
