// The settings of a property's text on the sheet, carried by the property's item as sub-items
// while the property is edited: whether the text is shown (2338), its position (2339), origin
// (2341), font (2342) and colour entry (2343), and the two options of an item that offers a font
// choice: the label has no font of its own (2390) and the font it then uses (2388). Each sub-item
// is named by the string-table text of its id.
#pragma once

#include "platform/win/gdi_types.h"
#include "platform/win/types.h"

class CColorPropItem;
class CPropItem;

enum : int {
    WD_TEXT_SHOWN_ITEM = 2338,
    WD_TEXT_POSITION_ITEM = 2339,
    WD_TEXT_ORIGIN_ITEM = 2341,
    WD_TEXT_FONT_ITEM = 2342,
    WD_TEXT_COLOR_ITEM = 2343,
    WD_TEXT_OPTION_FONT_ITEM = 2388,
    WD_TEXT_NO_OWN_FONT_ITEM = 2390,
};

// The default colour entry of a text that has no settings yet.
constexpr int kDefaultTextExtra = 48;

// Inserts the sub-items in the order 2338, 2339, 2341, 2342, 2343, 2390 and 2388 (the last only
// with an option font). No font gives the font item's default font; the colour entry takes the
// host's colour.
void AddTextPropItems(CPropItem* pHost, int x, int y, int nOrigin, int nExtra, const LOGFONT* pFont,
                      const LOGFONT* pOptionFont, BOOL bNoOwnFont);
// Drops every sub-item of the host first.
void ReplaceTextPropItems(CPropItem* pHost, int x, int y, int nOrigin, int nExtra, const LOGFONT* pFont,
                          const LOGFONT* pOptionFont, BOOL bNoOwnFont);
// TRUE when the host has the origin, colour and font sub-items; FALSE leaves every output as it
// was. The position stays as it was without a 2339; without a 2388 the option font is all zero
// and the flag 0.
BOOL ReadTextPropItems(const CPropItem* pHost, POINT& rPosition, int& rOrigin, int& rExtra, LOGFONT& rFont,
                       LOGFONT& rOptionFont, BOOL& rNoOwnFont);
// Stores the option font and flag into the host's 2388 and 2390, made when missing.
void AddOptionItems(CPropItem* pHost, const LOGFONT& font, BOOL bNoOwnFont);
// TRUE when both option sub-items are there; else the flag is 0 and the font as it was.
BOOL ReadOptionItems(const CPropItem* pHost, LOGFONT& rFont, BOOL& rNoOwnFont);
// The colour entry sub-item, or null.
CColorPropItem* FindColorSubItem(const CPropItem* pHost);
