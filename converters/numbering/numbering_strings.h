// String numbers of the reference numbering's messages (texts in resources/strings_converters.cpp).
#pragma once

#include "platform/win/types.h"

constexpr UINT WD_IDS_NUM_TABLES = 7023;     // a table could not be made (%1 its name)
constexpr UINT WD_IDS_NUM_TABLE_NAME = 7024; // the name of the numbering tables
constexpr UINT WD_IDS_NUM_PROGRESS = 7028;   // the progress window's title
constexpr UINT WD_IDS_NUM_SUMMARY = 7040;    // the heading of the highest numbers
constexpr UINT WD_IDS_NUM_START = 7043;
constexpr UINT WD_IDS_NUM_DONE = 7046;
constexpr UINT WD_IDS_NUM_UNIT_RANGE = 7055; // %1 reference, %2 unit, %3 unit count
constexpr UINT WD_IDS_NUM_UNIT_TWICE = 7066; // %1 the instance's qualified name
constexpr UINT WD_IDS_NUM_NO_PREFIX = 7067;  // %1 a reference of digits and '?' alone
constexpr UINT WD_IDS_NUM_LIMIT = 7068;      // %1 the prefix whose numbers ran out
constexpr UINT WD_IDS_NUM_CANCELLED = 7069;
constexpr UINT WD_IDS_NUM_NOT_APPLIED = 7070;
// Property names: the reference, its unit, the instance's qualified name, the key's default, the
// title blocks' sheet number and sheet count.
constexpr UINT WD_IDS_NUM_REFERENCE = 3401;
constexpr UINT WD_IDS_NUM_UNIT = 3829;
constexpr UINT WD_IDS_NUM_QUALIFIED = 3600;
constexpr UINT WD_IDS_NUM_KEY = 3448;
constexpr UINT WD_IDS_NUM_SHEET_NUMBER = 7014;
constexpr UINT WD_IDS_NUM_SHEET_COUNT = 7013;
