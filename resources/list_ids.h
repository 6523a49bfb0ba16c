// Command numbers of the project's object list and the design tree's printing.
#pragma once

#include "platform/win/types.h"

constexpr UINT ID_TABLE_SHOW_FIRST = 0x8680; // tables 0 .. 5, one command each
constexpr UINT ID_TABLE_SHOW_LAST = 0x8685;
constexpr UINT ID_TABLE_FILTER = 0x8686;
constexpr UINT ID_TABLE_GOTO = 0x8687;
constexpr UINT ID_TREE_PRINT = 0x8690;
constexpr UINT ID_TREE_PRINT_DIRECT = 0x8691;
constexpr UINT ID_TREE_PRINT_PREVIEW = 0x8692;
