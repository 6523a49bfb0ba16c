// The window manager's drawing helpers that controls and frames share: 3-D edges and the
// frame-control glyphs, drawn through the GDI.
#pragma once

#include "platform/win/gdi/gdi.h"
#include "platform/win/types.h"

#define BDR_RAISEDOUTER 0x0001
#define BDR_SUNKENOUTER 0x0002
#define BDR_RAISEDINNER 0x0004
#define BDR_SUNKENINNER 0x0008
#define BDR_OUTER (BDR_RAISEDOUTER | BDR_SUNKENOUTER)
#define BDR_INNER (BDR_RAISEDINNER | BDR_SUNKENINNER)
#define BDR_RAISED (BDR_RAISEDOUTER | BDR_RAISEDINNER)
#define BDR_SUNKEN (BDR_SUNKENOUTER | BDR_SUNKENINNER)
#define EDGE_RAISED (BDR_RAISEDOUTER | BDR_RAISEDINNER)
#define EDGE_SUNKEN (BDR_SUNKENOUTER | BDR_SUNKENINNER)
#define EDGE_ETCHED (BDR_SUNKENOUTER | BDR_RAISEDINNER)
#define EDGE_BUMP (BDR_RAISEDOUTER | BDR_SUNKENINNER)

#define BF_LEFT 0x0001
#define BF_TOP 0x0002
#define BF_RIGHT 0x0004
#define BF_BOTTOM 0x0008
#define BF_TOPLEFT (BF_TOP | BF_LEFT)
#define BF_TOPRIGHT (BF_TOP | BF_RIGHT)
#define BF_BOTTOMLEFT (BF_BOTTOM | BF_LEFT)
#define BF_BOTTOMRIGHT (BF_BOTTOM | BF_RIGHT)
#define BF_RECT (BF_LEFT | BF_TOP | BF_RIGHT | BF_BOTTOM)
#define BF_MIDDLE 0x0800
#define BF_SOFT 0x1000
#define BF_ADJUST 0x2000
#define BF_FLAT 0x4000
#define BF_MONO 0x8000

// Draws the edges of rect with the 3-D system colours; BF_ADJUST shrinks rect by what was drawn.
BOOL DrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags);

// The caption-button glyphs of the non-client area, also used by controls that look alike.
enum class WdGlyph { Close, Maximize, Restore, Minimize, ArrowUp, ArrowDown, ArrowLeft, ArrowRight };
void WdDrawGlyph(HDC dc, const RECT& rect, WdGlyph glyph, COLORREF color);
// A push button face: the 3-D face, raised or pushed, with the glyph centred.
void WdDrawButtonFace(HDC dc, const RECT& rect, bool pushed);
// The metrics of a font as a window's DC (the screen's for null) measures it.
TEXTMETRICA WdFontMetrics(HWND hwnd, HFONT font);
