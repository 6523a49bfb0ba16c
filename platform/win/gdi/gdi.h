// The GDI subset the program draws with: device contexts, mapping modes, clipping, pens,
// brushes, fonts, bitmaps, lines and shapes, raster operations, blits, text, printing and
// metafiles. Coordinates are logical unless a name says otherwise.
#pragma once

#include "platform/win/gdi/object.h"
#include "platform/win/gdi/region.h"
#include "platform/win/gdi_types.h"
#include "platform/win/types.h"

// ---- Structures -------------------------------------------------------------------------

struct LOGPEN {
    UINT lopnStyle;
    // Only x carries the width of the pen; a pen has one width, and y goes unused.
    POINT lopnWidth;
    COLORREF lopnColor;
};
struct LOGBRUSH {
    UINT lbStyle;
    COLORREF lbColor;
    // Its meaning follows lbStyle: an HS_ value for BS_HATCHED, a bitmap handle for BS_PATTERN,
    // nothing for BS_SOLID and BS_NULL. The handle is why it is as wide as a pointer.
    ULONG_PTR lbHatch;
};
struct TEXTMETRICA {
    // Ascent plus descent. The internal leading lies within this height, the external leading does
    // not: a line step is tmHeight + tmExternalLeading.
    LONG tmHeight;
    LONG tmAscent;
    LONG tmDescent;
    LONG tmInternalLeading;
    LONG tmExternalLeading;
    LONG tmAveCharWidth;
    LONG tmMaxCharWidth;
    LONG tmWeight;
    LONG tmOverhang;
    LONG tmDigitizedAspectX;
    LONG tmDigitizedAspectY;
    BYTE tmFirstChar;
    BYTE tmLastChar;
    BYTE tmDefaultChar;
    BYTE tmBreakChar;
    BYTE tmItalic;
    BYTE tmUnderlined;
    BYTE tmStruckOut;
    // Two fields in one byte: the TMPF_ bits at the bottom and the FF_ family in the high nibble,
    // so mask before comparing.
    BYTE tmPitchAndFamily;
    BYTE tmCharSet;
};
using TEXTMETRIC = TEXTMETRICA;
using LPTEXTMETRICA = TEXTMETRICA*;
using LPTEXTMETRIC = TEXTMETRICA*;

// A 16.16 fixed-point number, value + fract / 65536. The fraction is added even when value is
// negative: -0.25 is value -1 with fract 0xC000, that is -1 + 0.75.
struct FIXED {
    WORD fract;
    SHORT value;
};
// A 2x2 transform for glyph outlines. The identity has value 1 in eM11 and eM22 and zero
// elsewhere; an all-zero matrix would collapse the glyph to a point.
struct MAT2 {
    FIXED eM11;
    FIXED eM12;
    FIXED eM21;
    FIXED eM22;
};
struct POINTFX {
    FIXED x;
    FIXED y;
};
struct GLYPHMETRICS {
    UINT gmBlackBoxX;
    UINT gmBlackBoxY;
    // The upper left corner of the black box relative to the character origin on the baseline,
    // with y growing upwards, unlike device coordinates.
    POINT gmptGlyphOrigin;
    SHORT gmCellIncX;
    SHORT gmCellIncY;
};
struct TTPOLYGONHEADER {
    // Bytes of the whole contour, this 16-byte header and its curves together. The next header
    // starts cb bytes after this one, and the contour closes back to pfxStart by itself.
    DWORD cb;
    DWORD dwType;
    POINTFX pfxStart;
};
// A record of variable length: apfx really holds cpfx points, so the next one starts 4 + 8 * cpfx
// bytes on. Three points take 28 bytes, whereas sizeof gives 12.
struct TTPOLYCURVE {
    WORD wType;
    WORD cpfx;
    POINTFX apfx[1];
};
#define TT_POLYGON_TYPE 24
#define TT_PRIM_LINE 1
// Quadratic splines: every point but the last is a control point off the curve, and between two
// neighbouring control points the curve passes through their midpoint.
#define TT_PRIM_QSPLINE 2
#define TT_PRIM_CSPLINE 3

#define CCHDEVICENAME 32
#define CCHFORMNAME 32
// The printer settings: the fields the program reads and writes (orientation, paper).
struct DEVMODEA {
    BYTE dmDeviceName[CCHDEVICENAME];
    WORD dmSpecVersion;
    WORD dmDriverVersion;
    // Bytes of the public structure; dmDriverExtra more bytes of private driver data may follow
    // it, so a full copy takes the sum of both.
    WORD dmSize;
    WORD dmDriverExtra;
    // The DM_ bits of the fields that hold a value. A field set without its bit counts as not
    // given.
    DWORD dmFields;
    SHORT dmOrientation;
    SHORT dmPaperSize;
    SHORT dmPaperLength; // tenths of a millimetre
    SHORT dmPaperWidth;
    SHORT dmScale;
    SHORT dmCopies;
    SHORT dmDefaultSource;
    SHORT dmPrintQuality;
    SHORT dmColor;
    SHORT dmDuplex;
    SHORT dmYResolution;
    SHORT dmTTOption;
    SHORT dmCollate;
    BYTE dmFormName[CCHFORMNAME];
    WORD dmLogPixels;
    DWORD dmBitsPerPel;
    DWORD dmPelsWidth;
    DWORD dmPelsHeight;
    DWORD dmDisplayFlags;
    DWORD dmDisplayFrequency;
    DWORD dmICMMethod;
    DWORD dmICMIntent;
    DWORD dmMediaType;
    DWORD dmDitherType;
    DWORD dmReserved1;
    DWORD dmReserved2;
    DWORD dmPanningWidth;
    DWORD dmPanningHeight;
};
using DEVMODE = DEVMODEA;
using LPDEVMODEA = DEVMODEA*;
using LPDEVMODE = DEVMODEA*;
// The layout has to match the Win32 one byte for byte: 32 + 8 + 4 + 26 + 32 + 2 + 52 = 156,
// without padding. A field added, dropped or retyped shifts all that follow it.
static_assert(sizeof(DEVMODEA) == 156);

// Bits for dmFields, to be combined: orientation and paper size together give 0x3. The DMORIENT_,
// DMPAPER_ and DMCOLOR_ values below are plain numbers, not bits.
#define DM_ORIENTATION 0x00000001L
#define DM_PAPERSIZE 0x00000002L
#define DM_PAPERLENGTH 0x00000004L
#define DM_PAPERWIDTH 0x00000008L
#define DM_COPIES 0x00000100L
#define DM_COLOR 0x00000800L
#define DMORIENT_PORTRAIT 1
#define DMORIENT_LANDSCAPE 2
#define DMPAPER_LETTER 1
#define DMPAPER_LEGAL 5
#define DMPAPER_A3 8
#define DMPAPER_A4 9
#define DMPAPER_A5 11
#define DMCOLOR_MONOCHROME 1
#define DMCOLOR_COLOR 2

using ABORTPROC = BOOL(CALLBACK*)(HDC, int);
struct DOCINFOA {
    int cbSize;
    LPCSTR lpszDocName;
    LPCSTR lpszOutput; // the PDF file of the job; null: a new file in the print folder
    LPCSTR lpszDatatype;
    DWORD fwType;
};
using DOCINFO = DOCINFOA;

// A metafile with the mapping it was made for: mm is an MM_ mode. For MM_ISOTROPIC and
// MM_ANISOTROPIC the extents are a suggested size in hundredths of a millimetre.
struct METAFILEPICT {
    LONG mm;
    LONG xExt;
    LONG yExt;
    HMETAFILE hMF;
};
using LPMETAFILEPICT = METAFILEPICT*;

using FONTENUMPROCA = int(CALLBACK*)(const LOGFONTA*, const TEXTMETRICA*, DWORD, LPARAM);
#define TRUETYPE_FONTTYPE 0x0004

// ---- Constants --------------------------------------------------------------------------

#define CLR_INVALID 0xFFFFFFFFu

// Each code less one is a truth table of four bits, indexed by 2 * pen + destination. R2_COPYPEN
// gives 12, binary 1100: set wherever the pen is set. R2_XORPEN gives 6, binary 0110: set where
// the two differ.
#define R2_BLACK 1
#define R2_NOTMERGEPEN 2
#define R2_MASKNOTPEN 3
#define R2_NOTCOPYPEN 4
#define R2_MASKPENNOT 5
#define R2_NOT 6
#define R2_XORPEN 7
#define R2_NOTMASKPEN 8
#define R2_MASKPEN 9
#define R2_NOTXORPEN 10
#define R2_NOP 11
#define R2_MERGENOTPEN 12
#define R2_COPYPEN 13
#define R2_MERGEPENNOT 14
#define R2_MERGEPEN 15
#define R2_WHITE 16

// Bits 16 to 23 hold the truth table of the operation, found by applying it to pattern 0xF0,
// source 0xCC and destination 0xAA. SRCAND is 0xCC & 0xAA = 0x88, PATINVERT is 0xF0 ^ 0xAA = 0x5A.
#define SRCCOPY 0x00CC0020u
#define SRCPAINT 0x00EE0086u
#define SRCAND 0x008800C6u
#define SRCINVERT 0x00660046u
#define SRCERASE 0x00440328u
#define NOTSRCCOPY 0x00330008u
#define NOTSRCERASE 0x001100A6u
#define MERGECOPY 0x00C000CAu
#define MERGEPAINT 0x00BB0226u
#define PATCOPY 0x00F00021u
// Needs a source in spite of its name: pattern or inverted source or destination, 0xF0 | 0x33 |
// 0xAA = 0xFB.
#define PATPAINT 0x00FB0A09u
#define PATINVERT 0x005A0049u
#define DSTINVERT 0x00550009u
#define BLACKNESS 0x00000042u
#define WHITENESS 0x00FF0062u

// The background mode. It decides, among other things, whether the gaps of a dashed line are
// painted in the background colour or left alone.
#define TRANSPARENT 1
#define OPAQUE 2

// How overlapping rings fill: ALTERNATE leaves out areas enclosed an even number of times, WINDING
// fills wherever the windings do not cancel out.
#define ALTERNATE 1
#define WINDING 2

#define BLACKONWHITE 1
#define WHITEONBLACK 2
#define COLORONCOLOR 3
#define HALFTONE 4

#define MM_TEXT 1
// From here to MM_TWIPS the units are physical and y grows upwards: 0.1 mm, 0.01 mm, 0.01 inch,
// 0.001 inch and 1/1440 inch. In MM_TEXT a unit is a pixel and y grows downwards.
#define MM_LOMETRIC 2
#define MM_HIMETRIC 3
#define MM_LOENGLISH 4
#define MM_HIENGLISH 5
#define MM_TWIPS 6
// The extents set the scale here and in MM_ANISOTROPIC; this mode keeps both axes at the same
// scale, the other lets them differ.
#define MM_ISOTROPIC 7
#define MM_ANISOTROPIC 8

#define PS_SOLID 0
#define PS_DASH 1
#define PS_DOT 2
#define PS_DASHDOT 3
#define PS_DASHDOTDOT 4
#define PS_NULL 5
// Keeps a wide line within the bounding box of a shape instead of centring it on the edge.
#define PS_INSIDEFRAME 6
#define PS_STYLE_MASK 0x0000000F

#define BS_SOLID 0
#define BS_NULL 1
#define BS_HOLLOW BS_NULL
#define BS_HATCHED 2
#define BS_PATTERN 3

#define HS_HORIZONTAL 0
#define HS_VERTICAL 1
#define HS_FDIAGONAL 2
#define HS_BDIAGONAL 3
#define HS_CROSS 4
#define HS_DIAGCROSS 5

// Indexes for GetStockObject, brushes, pens, fonts and a palette in one numbering; 9 is not in
// use.
#define WHITE_BRUSH 0
#define LTGRAY_BRUSH 1
#define GRAY_BRUSH 2
#define DKGRAY_BRUSH 3
#define BLACK_BRUSH 4
#define NULL_BRUSH 5
#define HOLLOW_BRUSH NULL_BRUSH
#define WHITE_PEN 6
#define BLACK_PEN 7
#define NULL_PEN 8
#define OEM_FIXED_FONT 10
#define ANSI_FIXED_FONT 11
#define ANSI_VAR_FONT 12
#define SYSTEM_FONT 13
#define DEVICE_DEFAULT_FONT 14
#define DEFAULT_PALETTE 15
#define SYSTEM_FIXED_FONT 16
#define DEFAULT_GUI_FONT 17

#define FW_DONTCARE 0
#define FW_THIN 100
#define FW_LIGHT 300
#define FW_NORMAL 400
#define FW_MEDIUM 500
#define FW_SEMIBOLD 600
#define FW_BOLD 700
#define FW_EXTRABOLD 800
#define FW_HEAVY 900

#define ANSI_CHARSET 0
#define DEFAULT_CHARSET 1
#define SYMBOL_CHARSET 2
#define OUT_DEFAULT_PRECIS 0
#define OUT_TT_PRECIS 4
#define OUT_TT_ONLY_PRECIS 7
#define CLIP_DEFAULT_PRECIS 0
#define DEFAULT_QUALITY 0
#define DRAFT_QUALITY 1
#define PROOF_QUALITY 2
// The pitch sits in the low bits and the FF_ family in the high nibble of one byte: a fixed modern
// face is 0x01 | 0x30 = 0x31.
#define DEFAULT_PITCH 0
#define FIXED_PITCH 1
#define VARIABLE_PITCH 2
#define FF_DONTCARE 0x00
#define FF_ROMAN 0x10
#define FF_SWISS 0x20
#define FF_MODERN 0x30
#define FF_SCRIPT 0x40
#define FF_DECORATIVE 0x50
#define TMPF_FIXED_PITCH 0x01 // set for a variable-pitch font, as the name does not say
#define TMPF_VECTOR 0x02
#define TMPF_TRUETYPE 0x04

// Zero values such as this one cannot be tested with a bitwise and. TA_CENTER (6) contains the bit
// of TA_RIGHT (2), and TA_BASELINE (24) that of TA_BOTTOM (8), so compare under a mask: (align &
// 6) == TA_CENTER.
#define TA_NOUPDATECP 0
#define TA_UPDATECP 1
#define TA_LEFT 0
#define TA_RIGHT 2
#define TA_CENTER 6
#define TA_TOP 0
#define TA_BOTTOM 8
#define TA_BASELINE 24

#define ETO_OPAQUE 0x0002
#define ETO_CLIPPED 0x0004

#define DT_TOP 0x00000000
#define DT_LEFT 0x00000000
#define DT_CENTER 0x00000001
#define DT_RIGHT 0x00000002
#define DT_VCENTER 0x00000004
#define DT_BOTTOM 0x00000008
#define DT_WORDBREAK 0x00000010
#define DT_SINGLELINE 0x00000020
#define DT_EXPANDTABS 0x00000040
// With this flag bits 8 to 15 of the format carry the tab width, the same bits as DT_NOCLIP to
// DT_NOPREFIX: a width of 4 is 0x400, which otherwise reads as DT_CALCRECT.
#define DT_TABSTOP 0x00000080
#define DT_NOCLIP 0x00000100
#define DT_EXTERNALLEADING 0x00000200
#define DT_CALCRECT 0x00000400
#define DT_NOPREFIX 0x00000800
#define DT_PATH_ELLIPSIS 0x00004000
#define DT_END_ELLIPSIS 0x00008000
#define DT_WORD_ELLIPSIS 0x00040000
#define DT_HIDEPREFIX 0x00100000

#define GGO_METRICS 0
#define GGO_BITMAP 1
// The outline as TTPOLYGONHEADER contours, each followed by its TTPOLYCURVE records.
#define GGO_NATIVE 2

#define CBM_INIT 0x04L
#define DIB_RGB_COLORS 0
#define DIB_PAL_COLORS 1

// The given colour is the border at which the fill stops; with FLOODFILLSURFACE it is the colour
// the fill spreads over.
#define FLOODFILLBORDER 0
#define FLOODFILLSURFACE 1

// GetDeviceCaps indexes and answers.
#define DRIVERVERSION 0
#define TECHNOLOGY 2
// Size in millimetres; HORZRES and VERTRES give the same extent in pixels.
#define HORZSIZE 4
#define VERTSIZE 6
#define HORZRES 8
#define VERTRES 10
#define BITSPIXEL 12
#define PLANES 14
#define NUMBRUSHES 16
#define NUMPENS 18
#define NUMFONTS 22
#define NUMCOLORS 24
#define ASPECTX 40
#define ASPECTY 42
#define ASPECTXY 44
#define LOGPIXELSX 88
#define LOGPIXELSY 90
#define SIZEPALETTE 104
#define RASTERCAPS 38
// The whole sheet in device units. The printable area is smaller and begins at PHYSICALOFFSETX,
// PHYSICALOFFSETY from the corner of the paper.
#define PHYSICALWIDTH 110
#define PHYSICALHEIGHT 111
#define PHYSICALOFFSETX 112
#define PHYSICALOFFSETY 113
#define DT_PLOTTER 0
#define DT_RASDISPLAY 1
#define DT_RASPRINTER 2
// The RC_ values are bits of the RASTERCAPS answer, to be tested one by one, whereas the DT_
// values above are whole answers to TECHNOLOGY.
#define RC_BITBLT 1
#define RC_STRETCHBLT 0x0800
#define RC_DI_BITMAP 0x0080
#define RC_STRETCHDIB 0x2000

// Errors are negative and job numbers positive, so test for <= 0 rather than for a single code.
#define SP_ERROR (-1)
#define SP_APPABORT (-2)
#define SP_USERABORT (-3)

// ---- Device contexts --------------------------------------------------------------------

// driver and output are ignored; device names a known device ("DISPLAY", or a printer, see
// device_caps.h); devmode may choose the paper and orientation of a printer.
HDC CreateDCA(LPCSTR driver, LPCSTR device, LPCSTR output, const DEVMODEA* devmode);
HDC CreateICA(LPCSTR driver, LPCSTR device, LPCSTR output, const DEVMODEA* devmode);
#define CreateDC CreateDCA
#define CreateIC CreateICA
HDC CreateCompatibleDC(HDC dc);
BOOL DeleteDC(HDC dc);
HDC ResetDCA(HDC dc, const DEVMODEA* devmode);
#define ResetDC ResetDCA
int SaveDC(HDC dc);
// By the Win32 convention a positive number names a level that SaveDC answered, and a negative one
// counts back from the present: -1 undoes the latest save.
BOOL RestoreDC(HDC dc, int saved);
int GetDeviceCaps(HDC dc, int index);

// Answers the object it replaces. Keep that one and select it back before deleting the new object,
// since a DC may still hold it.
HGDIOBJ SelectObject(HDC dc, HGDIOBJ object);
HGDIOBJ GetCurrentObject(HDC dc, UINT type);
HGDIOBJ GetStockObject(int index);

int SetROP2(HDC dc, int mode);
int GetROP2(HDC dc);
int SetBkMode(HDC dc, int mode);
int GetBkMode(HDC dc);
COLORREF SetBkColor(HDC dc, COLORREF colour);
COLORREF GetBkColor(HDC dc);
COLORREF SetTextColor(HDC dc, COLORREF colour);
COLORREF GetTextColor(HDC dc);
UINT SetTextAlign(HDC dc, UINT align);
UINT GetTextAlign(HDC dc);
int SetPolyFillMode(HDC dc, int mode);
int GetPolyFillMode(HDC dc);
int SetStretchBltMode(HDC dc, int mode);
int GetStretchBltMode(HDC dc);
BOOL SetBrushOrgEx(HDC dc, int x, int y, LPPOINT previous);
BOOL GetBrushOrgEx(HDC dc, LPPOINT origin);
int SetTextCharacterExtra(HDC dc, int extra);
COLORREF GetNearestColor(HDC dc, COLORREF colour);

// Coordinates.
int SetMapMode(HDC dc, int mode);
int GetMapMode(HDC dc);
BOOL SetWindowOrgEx(HDC dc, int x, int y, LPPOINT previous);
BOOL GetWindowOrgEx(HDC dc, LPPOINT origin);
BOOL OffsetWindowOrgEx(HDC dc, int dx, int dy, LPPOINT previous);
BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT previous);
BOOL GetViewportOrgEx(HDC dc, LPPOINT origin);
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, LPPOINT previous);
// Window and viewport together map x to (x - window origin) * viewport extent / window extent +
// viewport origin. With window extent 1000, viewport extent 500 and viewport origin 10, logical
// 200 lands on device 110.
BOOL SetWindowExtEx(HDC dc, int cx, int cy, LPSIZE previous);
BOOL GetWindowExtEx(HDC dc, LPSIZE extent);
BOOL SetViewportExtEx(HDC dc, int cx, int cy, LPSIZE previous);
BOOL GetViewportExtEx(HDC dc, LPSIZE extent);
BOOL ScaleWindowExtEx(HDC dc, int xNum, int xDenom, int yNum, int yDenom, LPSIZE previous);
BOOL ScaleViewportExtEx(HDC dc, int xNum, int xDenom, int yNum, int yDenom, LPSIZE previous);
// Converts the points in place, so keep a copy if the logical values are needed afterwards.
BOOL LPtoDP(HDC dc, LPPOINT points, int count);
BOOL DPtoLP(HDC dc, LPPOINT points, int count);

// Clipping; regions given and answered are in device coordinates, rectangles in logical ones.
int GetClipBox(HDC dc, LPRECT rect);
int IntersectClipRect(HDC dc, int left, int top, int right, int bottom);
int ExcludeClipRect(HDC dc, int left, int top, int right, int bottom);
int OffsetClipRgn(HDC dc, int dx, int dy);
int SelectClipRgn(HDC dc, HRGN region);
int ExtSelectClipRgn(HDC dc, HRGN region, int mode);
int GetClipRgn(HDC dc, HRGN region);
BOOL PtVisible(HDC dc, int x, int y);
BOOL RectVisible(HDC dc, const RECT* rect);

// ---- Objects ----------------------------------------------------------------------------

HPEN CreatePen(int style, int width, COLORREF colour);
HPEN CreatePenIndirect(const LOGPEN* pen);
HBRUSH CreateSolidBrush(COLORREF colour);
HBRUSH CreateHatchBrush(int hatch, COLORREF colour);
HBRUSH CreatePatternBrush(HBITMAP bitmap);
HBRUSH CreateBrushIndirect(const LOGBRUSH* brush);
HFONT CreateFontIndirectA(const LOGFONTA* font);
// A positive height asks for the cell height, a negative one for the character height, which is
// the cell without its internal leading. Escapement and orientation are in tenths of a degree.
HFONT CreateFontA(int height, int width, int escapement, int orientation, int weight, DWORD italic,
                  DWORD underline, DWORD strikeOut, DWORD charSet, DWORD outPrecision, DWORD clipPrecision,
                  DWORD quality, DWORD pitchAndFamily, LPCSTR face);
#define CreateFontIndirect CreateFontIndirectA
#define CreateFont CreateFontA

// Rows of bits are padded to 16 bits here but to 32 bits in a DIB: a monochrome row 8 pixels wide
// takes 2 bytes here and 4 there.
HBITMAP CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
HBITMAP CreateCompatibleBitmap(HDC dc, int width, int height);
HBITMAP CreateDIBitmap(HDC dc, const BITMAPINFOHEADER* header, DWORD init, const void* bits,
                       const BITMAPINFO* info, UINT usage);
int GetDIBits(HDC dc, HBITMAP bitmap, UINT start, UINT lines, LPVOID bits, LPBITMAPINFO info, UINT usage);
int SetDIBitsToDevice(HDC dc, int x, int y, DWORD width, DWORD height, int xSrc, int ySrc, UINT startScan,
                      UINT lines, const void* bits, const BITMAPINFO* info, UINT usage);
int StretchDIBits(HDC dc, int x, int y, int width, int height, int xSrc, int ySrc, int srcWidth,
                  int srcHeight, const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop);
BOOL SetBitmapDimensionEx(HBITMAP bitmap, int width, int height, LPSIZE previous);
BOOL GetBitmapDimensionEx(HBITMAP bitmap, LPSIZE size);
// A bitmap of the program's resources (a DIB registered under RT_BITMAP), as a compatible bitmap.
HBITMAP LoadBitmapA(HINSTANCE instance, LPCSTR name);
#define LoadBitmap LoadBitmapA

// ---- Lines and shapes -------------------------------------------------------------------

BOOL MoveToEx(HDC dc, int x, int y, LPPOINT previous);
BOOL GetCurrentPositionEx(HDC dc, LPPOINT position);
BOOL LineTo(HDC dc, int x, int y);
BOOL Polyline(HDC dc, const POINT* points, int count);
BOOL PolylineTo(HDC dc, const POINT* points, DWORD count);
BOOL Polygon(HDC dc, const POINT* points, int count);
// The rings lie one after another in points: counts {4, 3} takes points 0 to 3 for the first and 4
// to 6 for the second.
BOOL PolyPolygon(HDC dc, const POINT* points, const INT* counts, int polygons);
BOOL Rectangle(HDC dc, int left, int top, int right, int bottom);
// width and height are the full axes of the corner ellipse, not its radii.
BOOL RoundRect(HDC dc, int left, int top, int right, int bottom, int width, int height);
BOOL Ellipse(HDC dc, int left, int top, int right, int bottom);
// Arcs run counter-clockwise from the radial through (xs, ys) to the one through (xe, ye).
BOOL Arc(HDC dc, int left, int top, int right, int bottom, int xs, int ys, int xe, int ye);
BOOL Pie(HDC dc, int left, int top, int right, int bottom, int xs, int ys, int xe, int ye);
BOOL Chord(HDC dc, int left, int top, int right, int bottom, int xs, int ys, int xe, int ye);
int FillRect(HDC dc, const RECT* rect, HBRUSH brush);
int FrameRect(HDC dc, const RECT* rect, HBRUSH brush);
BOOL InvertRect(HDC dc, const RECT* rect);
// Draws by exclusive or, so a second call with the same rectangle takes the frame away again.
BOOL DrawFocusRect(HDC dc, const RECT* rect);
BOOL FillRgn(HDC dc, HRGN region, HBRUSH brush);
COLORREF SetPixel(HDC dc, int x, int y, COLORREF colour);
BOOL SetPixelV(HDC dc, int x, int y, COLORREF colour);
COLORREF GetPixel(HDC dc, int x, int y);
BOOL FloodFill(HDC dc, int x, int y, COLORREF colour);
BOOL ExtFloodFill(HDC dc, int x, int y, COLORREF colour, UINT type);

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop);
BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int xSrc, int ySrc, DWORD rop);
BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int xSrc, int ySrc, int srcWidth,
                int srcHeight, DWORD rop);

// ---- Text -------------------------------------------------------------------------------

// Texts are UTF-8; counts are in bytes.
BOOL TextOutA(HDC dc, int x, int y, LPCSTR text, int count);
BOOL ExtTextOutA(HDC dc, int x, int y, UINT options, const RECT* rect, LPCSTR text, UINT count,
                 const INT* dx);
// Answers the extent packed in one number, height in the high word and width in the low word, as
// does GetTabbedTextExtentA.
LONG TabbedTextOutA(HDC dc, int x, int y, LPCSTR text, int count, int tabCount, const INT* tabStops,
                    int tabOrigin);
int DrawTextA(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format);
BOOL GetTextExtentPoint32A(HDC dc, LPCSTR text, int count, LPSIZE size);
// The older form; the same answer here.
BOOL GetTextExtentPointA(HDC dc, LPCSTR text, int count, LPSIZE size);
DWORD GetTabbedTextExtentA(HDC dc, LPCSTR text, int count, int tabCount, const INT* tabStops);
BOOL GetTextMetricsA(HDC dc, LPTEXTMETRICA metrics);
// Fills last - first + 1 entries, both ends included: 'A' to 'Z' needs room for 26.
BOOL GetCharWidthA(HDC dc, UINT first, UINT last, LPINT widths);
int GetTextFaceA(HDC dc, int count, LPSTR face);
DWORD GetGlyphOutlineA(HDC dc, UINT ch, UINT format, GLYPHMETRICS* metrics, DWORD size, LPVOID buffer,
                       const MAT2* matrix);
int EnumFontFamiliesA(HDC dc, LPCSTR family, FONTENUMPROCA proc, LPARAM lparam);
#define TextOut TextOutA
#define ExtTextOut ExtTextOutA
#define TabbedTextOut TabbedTextOutA
#define DrawText DrawTextA
#define GetTextExtentPoint32 GetTextExtentPoint32A
#define GetTextExtentPoint GetTextExtentPointA
#define GetTabbedTextExtent GetTabbedTextExtentA
#define GetTextMetrics GetTextMetricsA
#define GetCharWidth GetCharWidthA
#define GetCharWidth32 GetCharWidthA
#define GetTextFace GetTextFaceA
#define GetGlyphOutline GetGlyphOutlineA
#define EnumFontFamilies EnumFontFamiliesA

// ---- Printing ---------------------------------------------------------------------------

// Each job becomes one PDF file; answers the job number, or SP_ERROR.
int StartDocA(HDC dc, const DOCINFOA* info);
#define StartDoc StartDocA
// Pages go between StartDocA and EndDoc, each one enclosed in StartPage and EndPage; AbortDoc ends
// a job in place of EndDoc.
int StartPage(HDC dc);
int EndPage(HDC dc);
int EndDoc(HDC dc);
int AbortDoc(HDC dc);
int SetAbortProc(HDC dc, ABORTPROC proc);

// ---- Metafiles --------------------------------------------------------------------------

// A recording DC; the file name must be null (memory metafiles only).
HDC CreateMetaFileA(LPCSTR file);
#define CreateMetaFile CreateMetaFileA
// Ends the recording and answers the metafile; the recording DC is used up by it, and the handle
// is released with DeleteMetaFile.
HMETAFILE CloseMetaFile(HDC dc);
BOOL PlayMetaFile(HDC dc, HMETAFILE metafile);
BOOL DeleteMetaFile(HMETAFILE metafile);

// One record as the metafile format lays it out: its size in 16-bit words (header included), its
// function number and its parameters, most in reverse order of the call's arguments (MoveTo
// (x, y) holds y, x), colours as two words (low, high). A selection of a pen, brush or font is a
// creation record (META_CREATEPENINDIRECT and friends, the object's description in order)
// followed by META_SELECTOBJECT with the object's index.
struct METARECORD {
    // The next record starts rdSize * 2 bytes on. A MoveTo has 3 header words and 2 parameters: 5
    // words, 10 bytes.
    DWORD rdSize;
    // In records of fixed length the high byte is the count of parameter words: META_MOVETO 0x0214
    // has 2, META_RECTANGLE 0x041B has 4. For variable ones such as META_POLYGON only rdSize tells
    // the length.
    WORD rdFunction;
    // Really rdSize - 3 words long; sizeof(METARECORD) counts just the first.
    WORD rdParm[1];
};
using LPMETARECORD = METARECORD*;
struct HANDLETABLE {
    HGDIOBJ objectHandle[1];
};
using LPHANDLETABLE = HANDLETABLE*;
using MFENUMPROC = int(CALLBACK*)(HDC, HANDLETABLE*, METARECORD*, int, LPARAM);
#define META_SETBKCOLOR 0x0201
#define META_SETBKMODE 0x0102
#define META_SETMAPMODE 0x0103
#define META_SETROP2 0x0104
#define META_SETTEXTCOLOR 0x0209
#define META_SETTEXTALIGN 0x012E
#define META_SETWINDOWORG 0x020B
#define META_SETWINDOWEXT 0x020C
#define META_SETVIEWPORTORG 0x020D
#define META_SETVIEWPORTEXT 0x020E
#define META_SAVEDC 0x001E
#define META_RESTOREDC 0x0127
#define META_SELECTOBJECT 0x012D
#define META_CREATEPENINDIRECT 0x02FA
#define META_CREATEFONTINDIRECT 0x02FB
#define META_CREATEBRUSHINDIRECT 0x02FC
#define META_MOVETO 0x0214
#define META_LINETO 0x0213
// Holds the point count and then the points, each as x, y, so the reverse order does not apply
// within them.
#define META_POLYLINE 0x0325
#define META_POLYGON 0x0324
// The number of polygons, then the point count of each, then all points in one run.
#define META_POLYPOLYGON 0x0538
#define META_RECTANGLE 0x041B
#define META_ROUNDRECT 0x061C
#define META_ELLIPSE 0x0418
#define META_ARC 0x0817
#define META_PIE 0x081A
#define META_CHORD 0x0830
#define META_PATBLT 0x061D
#define META_STRETCHDIB 0x0F43
#define META_SETPIXEL 0x041F
#define META_EXTFLOODFILL 0x0548
// Holds y, x, the byte count and the options; a rectangle follows only with ETO_OPAQUE or
// ETO_CLIPPED, then the text padded to a whole word, then the optional advances.
#define META_EXTTEXTOUT 0x0A32
// Calls proc for every record in order (dc and the handle table are passed through; the table
// holds no handles); stops when proc answers 0. FALSE for a handle that is no metafile, or
// when proc stopped the walk.
BOOL EnumMetaFile(HDC dc, HMETAFILE metafile, MFENUMPROC proc, LPARAM param);
