// String numbers of the converters' messages (texts in resources/strings_converters.cpp).
#pragma once

#include "platform/win/types.h"

// The file copy and the backup of an existing output.
constexpr UINT WD_IDS_COPY_SOURCE_OPEN = 6653;
constexpr UINT WD_IDS_COPY_DEST_OPEN = 6634;
constexpr UINT WD_IDS_COPY_SHORT_WRITE = 6635;
constexpr UINT WD_IDS_COPY_SOURCE_CLOSE = 6636;
constexpr UINT WD_IDS_COPY_DEST_CLOSE = 6637;
constexpr UINT WD_IDS_COPY_SOURCE_REMOVE = 6638;
constexpr UINT WD_IDS_BACKUP_OPEN = 6639;
constexpr UINT WD_IDS_BACKUP_CLOSE = 6640;
constexpr UINT WD_IDS_BACKUP_REMOVE = 6641;
constexpr UINT WD_IDS_BACKUP_NOTE = 6642;
constexpr UINT WD_IDS_BACKUP_FAILED = 6654;
// A name too long for a length-prefixed buffer.
constexpr UINT WD_IDS_NAME_TOO_LONG = 6655;
