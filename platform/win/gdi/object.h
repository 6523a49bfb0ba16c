// GDI objects as the program sees them: one handle space for pens, brushes, fonts, bitmaps,
// regions, palettes and device contexts.
#pragma once

#include "platform/win/types.h"

#define OBJ_PEN 1
#define OBJ_BRUSH 2
#define OBJ_DC 3
#define OBJ_METADC 4
#define OBJ_PAL 5
#define OBJ_FONT 6
#define OBJ_BITMAP 7
#define OBJ_REGION 8
#define OBJ_METAFILE 9
#define OBJ_MEMDC 10
#define OBJ_EXTPEN 11

#define GDI_ERROR 0xFFFFFFFFu

// DeleteObject refuses a stock object silently (answers TRUE, keeps it) and an object that is
// selected into a device context (answers FALSE), as GDI does.
BOOL DeleteObject(HGDIOBJ object);
DWORD GetObjectType(HGDIOBJ object);
int GetObject(HGDIOBJ object, int size, LPVOID buffer);
#define GetObjectA GetObject
