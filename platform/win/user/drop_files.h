// Files dropped on a window from outside (the file manager, or a test): a window that accepts
// files (DragAcceptFiles, WS_EX_ACCEPTFILES) receives WM_DROPFILES with an HDROP, which it reads
// with DragQueryFile and DragQueryPoint and frees with DragFinish.
#pragma once

#include "platform/win/types.h"

#include <string>
#include <vector>

struct HDROP__;
using HDROP = HDROP__*;

// The block an HDROP names: the header, then the file names, each ended by a NUL, then one more.
struct DROPFILES {
    DWORD pFiles; // offset of the first name from the start of the block
    POINT pt;     // where the files were dropped: client coordinates of the window, or its window
                  // coordinates when fNC is set
    BOOL fNC;
    BOOL fWide; // names are UTF-16 (never set here: names are UTF-8)
};

void DragAcceptFiles(HWND window, BOOL accept);
// With index 0xFFFFFFFF the number of files; otherwise the length of that file's name, copied to
// buffer (cut to size - 1 bytes at a character boundary) when one is given.
UINT DragQueryFileA(HDROP drop, UINT index, LPSTR buffer, UINT size);
// The drop point; TRUE when it is in the client area.
BOOL DragQueryPoint(HDROP drop, POINT* point);
void DragFinish(HDROP drop);
#define DragQueryFile DragQueryFileA

// Posts WM_DROPFILES for the paths to the window under the screen point that accepts files (it or
// the nearest of its parents); FALSE when no window there takes files. Displays call it for the
// drops they receive; tests call it to drop files.
BOOL WdDropFiles(POINT screen, const std::vector<std::string>& paths);
