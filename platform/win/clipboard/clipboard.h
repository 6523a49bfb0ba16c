// The clipboard: one per process, opened by one window at a time, holding global-memory handles by
// format. Text (CF_TEXT) also travels through the display's system clipboard (the X11 CLIPBOARD
// selection), so that it pastes into other programs and their text pastes here; registered formats
// travel there too, under private target names, between running copies of the program.
#pragma once

#include "platform/win/types.h"

#define CF_TEXT 1
#define CF_BITMAP 2
#define CF_METAFILEPICT 3
#define CF_SYLK 4
#define CF_DIF 5
#define CF_TIFF 6
#define CF_OEMTEXT 7
#define CF_DIB 8
#define CF_PALETTE 9
#define CF_RIFF 11
#define CF_WAVE 12
#define CF_UNICODETEXT 13
#define CF_ENHMETAFILE 14
#define CF_HDROP 15
#define CF_LOCALE 16
#define CF_OWNERDISPLAY 0x0080
#define CF_DSPTEXT 0x0081
#define CF_PRIVATEFIRST 0x0200
#define CF_PRIVATELAST 0x02FF
#define CF_GDIOBJFIRST 0x0300
#define CF_GDIOBJLAST 0x03FF

BOOL OpenClipboard(HWND owner);
BOOL CloseClipboard();
// Frees what the clipboard held (WM_DESTROYCLIPBOARD to the previous owner) and makes the window
// that opened it the owner.
BOOL EmptyClipboard();
// The clipboard takes the handle (a global-memory block; for CF_METAFILEPICT one holding a
// METAFILEPICT, for CF_BITMAP a bitmap). A null handle promises the data on WM_RENDERFORMAT.
HANDLE SetClipboardData(UINT format, HANDLE data);
// The handle stays the clipboard's; the caller locks it to read and never frees it.
HANDLE GetClipboardData(UINT format);
BOOL IsClipboardFormatAvailable(UINT format);
// Formats in the order they were set; 0 after the last one.
UINT EnumClipboardFormats(UINT format);
int CountClipboardFormats();
HWND GetClipboardOwner();
HWND GetOpenClipboardWindow();
// Numbers from 0xC000 up, shared with registered window messages; names compare without case.
UINT RegisterClipboardFormatA(LPCSTR name);
int GetClipboardFormatNameA(UINT format, LPSTR buffer, int max);

#define RegisterClipboardFormat RegisterClipboardFormatA
#define GetClipboardFormatName GetClipboardFormatNameA
