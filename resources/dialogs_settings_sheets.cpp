// The pages of the design settings, document properties and page setup sheets: the document fonts
// (4113), the title-block texts (4114), the sheet size (4115), the page layout (4116), the document
// options (4158), the document texts (4159), the document information (4122) and the page
// information (4124). A radio group runs up to the next control that starts a group.
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/dialog.h"

namespace {

constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;
constexpr DWORD kPage = DS_CONTROL | WS_CHILD;
constexpr DWORD kPopup = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kEdit = kChild | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL;
constexpr DWORD kReadOnly = kEdit | ES_READONLY;
constexpr DWORD kFirstRadio = kChild | BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP;
constexpr DWORD kRadio = kChild | BS_AUTORADIOBUTTON;
constexpr DWORD kCheck = kChild | BS_AUTOCHECKBOX | WS_TABSTOP;
constexpr DWORD kLabel = kChild | SS_LEFT;
constexpr DWORD kGroupLabel = kLabel | WS_GROUP;

// 4113: the document fonts, one button per font showing it; a click chooses another.
const WdDialogItemTemplate s_fontsItems[] = {
    {"Static", "Sheet text:", 0xFFFF, kLabel, 10, 10, 56, 8},
    {"Button", "", 5278, kChild | WS_TABSTOP | BS_OWNERDRAW, 68, 8, 66, 14},
    {"Static", "Title text:", 0xFFFF, kLabel, 10, 28, 56, 8},
    {"Button", "", 5385, kChild | WS_TABSTOP | BS_OWNERDRAW, 68, 26, 66, 14},
    {"Static", "Symbol name:", 0xFFFF, kLabel, 10, 46, 56, 8},
    {"Button", "", 5289, kChild | WS_TABSTOP | BS_OWNERDRAW, 68, 44, 66, 14},
    {"Static", "Symbol text:", 0xFFFF, kLabel, 10, 64, 56, 8},
    {"Button", "", 5281, kChild | WS_TABSTOP | BS_OWNERDRAW, 68, 62, 66, 14},
    {"Static", "Attribute text:", 0xFFFF, kLabel, 10, 82, 56, 8},
    {"Button", "", 5387, kChild | WS_TABSTOP | BS_OWNERDRAW, 68, 80, 66, 14},
    {"Static", "Attribute name:", 0xFFFF, kLabel, 10, 100, 56, 8},
    {"Button", "", 5388, kChild | WS_TABSTOP | BS_OWNERDRAW, 68, 98, 66, 14},
    {"Static", "Pin name:", 0xFFFF, kLabel, 10, 118, 56, 8},
    {"Button", "", 5267, kChild | WS_TABSTOP | BS_OWNERDRAW, 68, 116, 66, 14},
    {"Static", "Pin number:", 0xFFFF, kLabel, 10, 136, 56, 8},
    {"Button", "", 5254, kChild | WS_TABSTOP | BS_OWNERDRAW, 68, 134, 66, 14},
    {"Static", "Net label:", 0xFFFF, kLabel, 138, 10, 56, 8},
    {"Button", "", 5258, kChild | WS_TABSTOP | BS_OWNERDRAW, 196, 8, 66, 14},
    {"Static", "Connector:", 0xFFFF, kLabel, 138, 28, 56, 8},
    {"Button", "", 5301, kChild | WS_TABSTOP | BS_OWNERDRAW, 196, 26, 66, 14},
    {"Static", "Bus label:", 0xFFFF, kLabel, 138, 46, 56, 8},
    {"Button", "", 5250, kChild | WS_TABSTOP | BS_OWNERDRAW, 196, 44, 66, 14},
    {"Static", "Frame zones:", 0xFFFF, kLabel, 138, 64, 56, 8},
    {"Button", "", 5386, kChild | WS_TABSTOP | BS_OWNERDRAW, 196, 62, 66, 14},
    {"Static", "Title block:", 0xFFFF, kLabel, 138, 82, 56, 8},
    {"Button", "", 5266, kChild | WS_TABSTOP | BS_OWNERDRAW, 196, 80, 66, 14},
    {"Static", "Instance name:", 0xFFFF, kLabel, 138, 100, 56, 8},
    {"Button", "", 5262, kChild | WS_TABSTOP | BS_OWNERDRAW, 196, 98, 66, 14},
    {"Static", "Listing:", 0xFFFF, kLabel, 138, 118, 56, 8},
    {"Button", "", 5285, kChild | WS_TABSTOP | BS_OWNERDRAW, 196, 116, 66, 14},
};

// 4115: one row per size, A..E and custom: its button, width and height fields (the design
// defaults) or labels (a page, which only chooses), and the unit; then the grid and the units.
const WdDialogItemTemplate s_sheetSizeItems[] = {
    {"Button", "A", 5245, kFirstRadio, 10, 20, 44, 10},
    {"Button", "B", 5248, kRadio, 10, 34, 44, 10},
    {"Button", "C", 5252, kRadio, 10, 48, 44, 10},
    {"Button", "D", 5256, kRadio, 10, 62, 44, 10},
    {"Button", "E", 5260, kRadio, 10, 76, 44, 10},
    {"Button", "C&ustom", 5264, kRadio, 10, 90, 44, 10},
    {"Static", "Width", 0xFFFF, kGroupLabel, 62, 8, 44, 8},
    {"Static", "Height", 0xFFFF, kLabel, 114, 8, 44, 8},
    {"Edit", "", 5318, kEdit | WS_GROUP, 62, 19, 44, 12},
    {"Edit", "", 5268, kEdit, 114, 19, 44, 12},
    {"Edit", "", 5319, kEdit, 62, 33, 44, 12},
    {"Edit", "", 5320, kEdit, 114, 33, 44, 12},
    {"Edit", "", 5279, kEdit, 62, 47, 44, 12},
    {"Edit", "", 5282, kEdit, 114, 47, 44, 12},
    {"Edit", "", 5271, kEdit, 62, 61, 44, 12},
    {"Edit", "", 5275, kEdit, 114, 61, 44, 12},
    {"Edit", "", 5293, kEdit, 62, 75, 44, 12},
    {"Edit", "", 5296, kEdit, 114, 75, 44, 12},
    {"Edit", "", 5286, kEdit, 62, 89, 44, 12},
    {"Edit", "", 5290, kEdit, 114, 89, 44, 12},
    {"Static", "", 5369, kLabel, 64, 21, 44, 8},
    {"Static", "", 5370, kLabel, 116, 21, 44, 8},
    {"Static", "", 5371, kLabel, 64, 35, 44, 8},
    {"Static", "", 5372, kLabel, 116, 35, 44, 8},
    {"Static", "", 5373, kLabel, 64, 49, 44, 8},
    {"Static", "", 5374, kLabel, 116, 49, 44, 8},
    {"Static", "", 5375, kLabel, 64, 63, 44, 8},
    {"Static", "", 5376, kLabel, 116, 63, 44, 8},
    {"Static", "", 5377, kLabel, 64, 77, 44, 8},
    {"Static", "", 5378, kLabel, 116, 77, 44, 8},
    {"Static", "", 5596, kLabel, 164, 21, 24, 8},
    {"Static", "", 5597, kLabel, 164, 35, 24, 8},
    {"Static", "", 5598, kLabel, 164, 49, 24, 8},
    {"Static", "", 5599, kLabel, 164, 63, 24, 8},
    {"Static", "", 5600, kLabel, 164, 77, 24, 8},
    {"Static", "", 5601, kLabel, 164, 91, 24, 8},
    {"Static", "&Grid:", 0xFFFF, kLabel, 10, 112, 44, 8},
    {"Edit", "", 5299, kEdit, 62, 110, 44, 12},
    {"Static", "", 5395, kLabel, 64, 112, 44, 8},
    {"Static", "", 5602, kLabel, 164, 112, 24, 8},
    {"Static", "Units:", 0xFFFF, kLabel, 10, 132, 44, 8},
    {"Button", "&Inch", 5316, kFirstRadio, 62, 131, 44, 10},
    {"Button", "&Millimetre", 5317, kRadio, 114, 131, 60, 10},
    {"Static", "", 0xFFFF, kGroupLabel, 0, 0, 0, 0},
};

// 4116: the zones (their counts, how each axis is labelled and from where), the margins and the
// display switches.
const WdDialogItemTemplate s_pageLayoutItems[] = {
    {"Static", "Zone &columns:", 0xFFFF, kLabel, 10, 10, 60, 8},
    {"Edit", "", 5082, kEdit, 74, 8, 36, 12},
    {"Static", "Zone &rows:", 0xFFFF, kLabel, 120, 10, 50, 8},
    {"Edit", "", 5327, kEdit, 172, 8, 36, 12},
    {"Static", "Columns by:", 0xFFFF, kLabel, 10, 28, 60, 8},
    {"Button", "Letters", 5040, kFirstRadio, 74, 27, 50, 10},
    {"Button", "Numbers", 5041, kRadio, 130, 27, 50, 10},
    {"Static", "Columns from:", 0xFFFF, kGroupLabel, 10, 42, 60, 8},
    {"Button", "The origin", 5071, kFirstRadio, 74, 41, 50, 10},
    {"Button", "The far side", 5072, kRadio, 130, 41, 60, 10},
    {"Static", "Rows by:", 0xFFFF, kGroupLabel, 10, 56, 60, 8},
    {"Button", "Letters", 5042, kFirstRadio, 74, 55, 50, 10},
    {"Button", "Numbers", 5043, kRadio, 130, 55, 50, 10},
    {"Static", "Rows from:", 0xFFFF, kGroupLabel, 10, 70, 60, 8},
    {"Button", "The origin", 5346, kFirstRadio, 74, 69, 50, 10},
    {"Button", "The far side", 5347, kRadio, 130, 69, 60, 10},
    {"Static", "&Top and bottom margin:", 0xFFFF, kGroupLabel, 10, 88, 80, 8},
    {"Edit", "", 5589, kEdit | WS_GROUP, 94, 86, 44, 12},
    {"Static", "", 5591, kLabel, 142, 88, 24, 8},
    {"Static", "&Side margin:", 0xFFFF, kLabel, 10, 104, 80, 8},
    {"Edit", "", 5590, kEdit, 94, 102, 44, 12},
    {"Static", "", 5592, kLabel, 142, 104, 24, 8},
    {"Button", "Show &grid", 5726, kCheck, 10, 122, 80, 10},
    {"Button", "Sna&p to grid", 5727, kCheck, 10, 134, 80, 10},
    {"Button", "Show &frame", 5359, kCheck, 10, 146, 80, 10},
    {"Button", "Show &zones", 5360, kCheck, 100, 122, 80, 10},
    {"Button", "Show &border", 5391, kCheck, 100, 134, 80, 10},
    {"Button", "Show title &block", 5362, kCheck, 100, 146, 80, 10},
    {"Button", "Show page br&eak", 5735, kCheck, 190, 122, 70, 10},
};

// 4114: the title-block texts, in the order of their items.
const WdDialogItemTemplate s_textSettingsItems[] = {
    {"Static", "Text &1:", 0xFFFF, kLabel, 10, 10, 70, 8},  {"Edit", "", 5326, kEdit, 84, 8, 160, 12},
    {"Static", "Library:", 0xFFFF, kLabel, 10, 24, 70, 8},  {"Edit", "", 5265, kEdit, 84, 22, 160, 12},
    {"Static", "Text 6:", 0xFFFF, kLabel, 10, 38, 70, 8},   {"Edit", "", 5247, kEdit, 84, 36, 160, 12},
    {"Static", "Text 7:", 0xFFFF, kLabel, 10, 52, 70, 8},   {"Edit", "", 5251, kEdit, 84, 50, 160, 12},
    {"Static", "Text 8:", 0xFFFF, kLabel, 10, 66, 70, 8},   {"Edit", "", 5255, kEdit, 84, 64, 160, 12},
    {"Static", "Text 9:", 0xFFFF, kLabel, 10, 80, 70, 8},   {"Edit", "", 5389, kEdit, 84, 78, 160, 12},
    {"Static", "Text 5:", 0xFFFF, kLabel, 10, 94, 70, 8},   {"Edit", "", 5244, kEdit, 84, 92, 160, 12},
    {"Static", "Drawing:", 0xFFFF, kLabel, 10, 108, 70, 8}, {"Edit", "", 5270, kEdit, 84, 106, 160, 12},
    {"Static", "Text 2:", 0xFFFF, kLabel, 10, 122, 70, 8},  {"Edit", "", 5238, kEdit, 84, 120, 160, 12},
    {"Static", "Text 4:", 0xFFFF, kLabel, 10, 136, 70, 8},  {"Edit", "", 5241, kEdit, 84, 134, 160, 12},
    {"Static", "Text 3:", 0xFFFF, kLabel, 10, 150, 70, 8},  {"Edit", "", 5392, kEdit, 84, 148, 160, 12},
};

// 4158: two yes/no options of a document.
const WdDialogItemTemplate s_docOptionsItems[] = {
    {"Static", "First option:", 0xFFFF, kLabel, 10, 12, 70, 8},
    {"Button", "&Yes", 5597, kFirstRadio, 84, 11, 40, 10},
    {"Button", "&No", 5598, kRadio, 130, 11, 40, 10},
    {"Static", "Second option:", 0xFFFF, kGroupLabel, 10, 30, 70, 8},
    {"Button", "Y&es", 5593, kFirstRadio, 84, 29, 40, 10},
    {"Button", "N&o", 5594, kRadio, 130, 29, 40, 10},
    {"Static", "", 0xFFFF, kGroupLabel, 0, 0, 0, 0},
};

// 4159: the eight document texts.
const WdDialogItemTemplate s_textEntriesItems[] = {
    {"Static", "Text &1:", 0xFFFF, kLabel, 10, 10, 40, 8},  {"Edit", "", 5617, kEdit, 54, 8, 180, 12},
    {"Static", "Text &2:", 0xFFFF, kLabel, 10, 26, 40, 8},  {"Edit", "", 5618, kEdit, 54, 24, 180, 12},
    {"Static", "Text &3:", 0xFFFF, kLabel, 10, 42, 40, 8},  {"Edit", "", 5619, kEdit, 54, 40, 180, 12},
    {"Static", "Text &4:", 0xFFFF, kLabel, 10, 58, 40, 8},  {"Edit", "", 5620, kEdit, 54, 56, 180, 12},
    {"Static", "Text &5:", 0xFFFF, kLabel, 10, 74, 40, 8},  {"Edit", "", 5621, kEdit, 54, 72, 180, 12},
    {"Static", "Text &6:", 0xFFFF, kLabel, 10, 90, 40, 8},  {"Edit", "", 5622, kEdit, 54, 88, 180, 12},
    {"Static", "Text &7:", 0xFFFF, kLabel, 10, 106, 40, 8}, {"Edit", "", 5623, kEdit, 54, 104, 180, 12},
    {"Static", "Text &8:", 0xFFFF, kLabel, 10, 122, 40, 8}, {"Edit", "", 5624, kEdit, 54, 120, 180, 12},
};

// 4122: what is known of a document, and its one switch.
const WdDialogItemTemplate s_docInfoItems[] = {
    {"Static", "File:", 0xFFFF, kLabel, 10, 12, 50, 8},
    {"Edit", "", 5329, kReadOnly, 64, 10, 180, 12},
    {"Static", "Name:", 0xFFFF, kLabel, 10, 30, 50, 8},
    {"Edit", "", 5328, kReadOnly, 64, 28, 180, 12},
    {"Static", "Created:", 0xFFFF, kLabel, 10, 48, 50, 8},
    {"Edit", "", 5330, kReadOnly, 64, 46, 180, 12},
    {"Static", "Modified:", 0xFFFF, kLabel, 10, 66, 50, 8},
    {"Edit", "", 5331, kReadOnly, 64, 64, 180, 12},
    {"Button", "&Document option", 5332, kCheck, 10, 86, 160, 10},
};

// 4124: what is known of a page.
const WdDialogItemTemplate s_pageInfoItems[] = {
    {"Static", "Created:", 0xFFFF, kLabel, 10, 12, 50, 8},  {"Edit", "", 5381, kReadOnly, 64, 10, 180, 12},
    {"Static", "Modified:", 0xFFFF, kLabel, 10, 30, 50, 8}, {"Edit", "", 5382, kReadOnly, 64, 28, 180, 12},
    {"Static", "Paper:", 0xFFFF, kLabel, 10, 48, 50, 8},    {"Edit", "", 5383, kReadOnly, 64, 46, 180, 12},
};

// 4123: the sheet's notice.
const WdDialogItemTemplate s_sheetNoticeItems[] = {
    {"Static", "Changes made on this sheet reach the design's file when the design is saved.", 0xFFFF, kLabel,
     10, 10, 200, 24},
    {"Button", "OK", IDOK, kChild | BS_DEFPUSHBUTTON | WS_TABSTOP | WS_GROUP, 160, 40, 50, 14},
};
const WdDialogTemplate s_sheetNotice = {
    kPopup, 0, 0, 220, 61, "Sheet Notice", s_sheetNoticeItems, std::size(s_sheetNoticeItems)};

const WdDialogTemplate s_fonts = {kPage, 0, 0, 262, 160, "Fonts", s_fontsItems, std::size(s_fontsItems)};
const WdDialogTemplate s_sheetSize = {
    kPage, 0, 0, 262, 160, "Sheet Size", s_sheetSizeItems, std::size(s_sheetSizeItems)};
const WdDialogTemplate s_pageLayout = {
    kPage, 0, 0, 262, 160, "Page Layout", s_pageLayoutItems, std::size(s_pageLayoutItems)};
const WdDialogTemplate s_textSettings = {
    kPage, 0, 0, 262, 160, "Title Block", s_textSettingsItems, std::size(s_textSettingsItems)};
const WdDialogTemplate s_docOptions = {
    kPage, 0, 0, 262, 160, "Options", s_docOptionsItems, std::size(s_docOptionsItems)};
const WdDialogTemplate s_textEntries = {
    kPage, 0, 0, 262, 160, "Document Texts", s_textEntriesItems, std::size(s_textEntriesItems)};
const WdDialogTemplate s_docInfo = {
    kPage, 0, 0, 262, 160, "Information", s_docInfoItems, std::size(s_docInfoItems)};
const WdDialogTemplate s_pageInfo = {
    kPage, 0, 0, 262, 160, "Information", s_pageInfoItems, std::size(s_pageInfoItems)};

const WdResourceEntry s_dialogs[] = {
    {5 /* RT_DIALOG */, 4113, &s_fonts, sizeof s_fonts},
    {5 /* RT_DIALOG */, 4114, &s_textSettings, sizeof s_textSettings},
    {5 /* RT_DIALOG */, 4115, &s_sheetSize, sizeof s_sheetSize},
    {5 /* RT_DIALOG */, 4116, &s_pageLayout, sizeof s_pageLayout},
    {5 /* RT_DIALOG */, 4122, &s_docInfo, sizeof s_docInfo},
    {5 /* RT_DIALOG */, 4123, &s_sheetNotice, sizeof s_sheetNotice},
    {5 /* RT_DIALOG */, 4124, &s_pageInfo, sizeof s_pageInfo},
    {5 /* RT_DIALOG */, 4158, &s_docOptions, sizeof s_docOptions},
    {5 /* RT_DIALOG */, 4159, &s_textEntries, sizeof s_textEntries},
};

const WdResourceRegistrar s_registrar(s_dialogs);

} // namespace
