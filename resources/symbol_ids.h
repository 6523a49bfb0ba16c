// Commands and numbers of the symbol and drawing editors (templates 4006 and 4012).
#pragma once

#include "platform/win/types.h"

// Commands of the symbol document and its frame.
constexpr UINT ID_SYMBOL_NEW = 0x8700;            // a new symbol of the same design
constexpr UINT ID_SYMBOL_NEXT_PART = 0x8701;      // the next part, keeping the view
constexpr UINT ID_SYMBOL_PREVIOUS_PART = 0x8702;  // the previous part, keeping the view
constexpr UINT ID_SYMBOL_FIRST_VIEW = 0x8703;     // the current part's view of word 6275
constexpr UINT ID_SYMBOL_SECOND_VIEW = 0x8704;    // the current part's view of word 4732
constexpr UINT ID_SYMBOL_SHOW_PAGES = 0x8705;     // the frame shows the page views
constexpr UINT ID_SYMBOL_SHOW_GRID = 0x8706;      // the frame shows the grid of all parts
constexpr UINT ID_SYMBOL_COPY_TO_DESIGN = 0x8707; // the symbol saved into a design file
constexpr UINT ID_TOOL_SYMBOL_PIN_PRESS = 0x870B; // presses the palette's pin tool (6218)
constexpr UINT ID_TOOL_PIN_ROW_PRESS = 0x870C;    // presses the palette's pin-row tool (6230)
constexpr UINT ID_SYMBOL_EDIT_PINS = 0x8708;      // the selected pins edited in one table
constexpr UINT ID_SYMBOL_RESERVED_OFF = 0x8709;   // a page-view command that stays disabled
constexpr UINT ID_SYMBOL_RESERVED_ON = 0x870A;    // a page-view command that stays enabled
constexpr UINT ID_SYMBOL_PROPERTIES = 0x870D;     // the symbol's settings in dialog 4058 again
constexpr UINT ID_SYMBOL_OPEN_PART = 0x870E;      // the grid's current part opened in the page views
