// String numbers of the sheet text export's messages (texts in resources/strings_sheet_text.cpp).
#pragma once

#include "platform/win/types.h"

constexpr UINT WD_IDS_STX_START = 4804;
constexpr UINT WD_IDS_STX_BEGIN = 6852;
constexpr UINT WD_IDS_STX_DONE = 6853;
constexpr UINT WD_IDS_STX_PROGRESS = 6847;
constexpr UINT WD_IDS_STX_OPEN = 6648;        // %1 the file
constexpr UINT WD_IDS_STX_CLOSE = 6649;       // %1 the file
constexpr UINT WD_IDS_STX_SHORT_WRITE = 6651; // %1 the file
constexpr UINT WD_IDS_STX_NO_CHILD_NAME = 6652;
constexpr UINT WD_IDS_STX_SELECTED_DONE = 6660;
constexpr UINT WD_IDS_STX_NO_ITEM = 6662;     // %1 the name
constexpr UINT WD_IDS_STX_BAD_NAME = 6663;    // %1 the marker's text
constexpr UINT WD_IDS_STX_LIST_OPEN = 6670;   // %1 the list file
constexpr UINT WD_IDS_STX_APPEND_OPEN = 6672; // %1 the file
constexpr UINT WD_IDS_STX_LONG_NAME = 6673;   // %1 the name: over eight characters
constexpr UINT WD_IDS_STX_WRITING = 6674;     // %1 the file
constexpr UINT WD_IDS_STX_LIST_CLOSE = 6685;  // %1 the list file
constexpr UINT WD_IDS_STX_FAILED = 6687;
constexpr UINT WD_IDS_STX_TOO_LONG = 6690;  // %1 the name or selection: over 127 characters
constexpr UINT WD_IDS_STX_NO_BACKUP = 6694; // %1 the file
