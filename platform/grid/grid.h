// The grid control library: a window class that shows rows of packed records in typed columns and
// edits one cell at a time in editor windows of its own. Callers reach it through four entry points
// and the window messages below.
//
// A column is made from a field (GridCreateField): a name for its title, a display width, the
// bytes its value takes in a row (the data width) and how it is shown and edited. A row is the
// columns' values one after the other in column order. Type letters say what a value is:
//   's' 's'   a zero-terminated text
//   'b' 'i'   a one-byte value held as a 32-bit little-endian integer; the format lists the texts
//             of the values 0, 1, ... separated by '|' (a value without a text shows as a number)
//   'n' 'l'   a 32-bit signed integer
//   'n' 'W'   a 32-bit value shown in hexadecimal
//   'n' 'd'   an 8-byte floating-point value
// Editor kinds: 'e' an edit field, 'd' a drop-down list of choice texts (GRM_ADDCHOICE), 'k' an
// edit field for a one-byte value (a number or one of the format's texts). Field flag
// GRID_FIELD_READONLY keeps a column from being edited.
//
// Positions and rows in results are packed as MAKELONG(column position, row), both signed 16-bit;
// -1 means none, a row of -1 the whole column. Columns show in creation order, so a column's
// position equals its index.
#pragma once

#include "platform/win/types.h"

// The window classes the library registers (GridInit): the grid, and its cell editor windows.
inline constexpr char kGridClassName[] = "WdGrid";
inline constexpr char kGridEditClassName[] = "WdGridEdit";
inline constexpr char kGridDropClassName[] = "WdGridDrop";
inline constexpr char kGridCellClassName[] = "WdGridCell";
inline constexpr char kGridByteClassName[] = "WdGridByte";
inline constexpr char kGridCellFClassName[] = "WdGridCellF";
inline constexpr char kGridCellGClassName[] = "WdGridCellG";
inline constexpr char kGridCellHClassName[] = "WdGridCellH";

struct GridField;
using HGRIDFIELD = GridField*;

inline constexpr WORD GRID_FIELD_READONLY = 4;
// The widest value a column can hold, in bytes.
inline constexpr int kGridMaxDataWidth = 256;

// Registers the window classes; answers TRUE. Later calls do nothing.
BOOL WINAPI GridInit();
// A field for GRM_ADDFIELD; 0 when the name is missing, the data width is not 1..256, the type
// letters are none of the above or the editor kind is unknown. Fields live as long as the process.
HGRIDFIELD WINAPI GridCreateField(LPCSTR name, WORD flags, int displayWidth, int limit, BYTE letter1,
                                  BYTE letter2, BYTE byte3, BYTE byte4, int dataWidth, BYTE editorKind,
                                  int editorParam, LPCSTR format);
// Copies one cell's packed value (its column's data width) out of or into the grid; FALSE for a
// window that is no grid, or a position or row outside it.
BOOL WINAPI GridGetCell(HWND grid, WORD position, WORD row, void* buffer);
BOOL WINAPI GridSetCell(HWND grid, WORD position, WORD row, const void* buffer);

// Messages to the grid window.
enum : UINT {
    GRM_SETBKBRUSH = 0x465,      // wParam brush (0: the window colour), lParam 1; answers the previous
    GRM_ADDCHOICE = 0x4AF,       // to a drop-down editor: lParam a choice text
    GRM_REFRESH = 0x531,         // wParam 1 also ends an edit and clamps the selection
    GRM_SETHEADERHEIGHT = 0x537, // wParam the title row's height
    GRM_SETLINEHEIGHT = 0x53B,   // wParam the rows' height
    GRM_GETROWCOUNT = 0x53D,
    GRM_GETSELSTART = 0x544,
    GRM_GETSELEND = 0x546,
    GRM_ADDFIELD = 0x54C,        // lParam a field: appends a column (rows get zeros in it)
    GRM_DELETECOLUMN = 0x54D,    // wParam a column index
    GRM_ADDROW = 0x550,          // lParam a row of the current row size (copied)
    GRM_POSITIONTOINDEX = 0x565, // wParam a column position; -1 when there is none
    GRM_GETCURRENTCELL = 0x568,
    GRM_GETROW = 0x57E,        // wParam row, lParam buffer of the row size: TRUE when copied
    GRM_SETROW = 0x57F,        // wParam row, lParam a row: TRUE when taken
    GRM_GETEDITOR = 0x590,     // wParam a column index: its editor window, 0 for none
    GRM_GETEDITORKIND = 0x592, // wParam a column index: the editor's kind letter, 0 for none
};

// What the grid answers to a packed cell: MAKELONG(position, row).
constexpr LRESULT GridPackCell(int position, int row) {
    return static_cast<LRESULT>(static_cast<DWORD>(static_cast<WORD>(position)) |
                                (static_cast<DWORD>(static_cast<WORD>(row)) << 16));
}
constexpr int GridCellPosition(LRESULT cell) {
    return static_cast<short>(static_cast<DWORD>(cell) & 0xFFFF);
}
constexpr int GridCellRow(LRESULT cell) {
    return static_cast<short>((static_cast<DWORD>(cell) >> 16) & 0xFFFF);
}
