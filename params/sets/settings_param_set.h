// The parameter set that keeps the main window's placement in the profile: its show state, the
// minimised and maximised positions and the normal rectangle, under the section its creator names.
// A fresh profile gives a normal window at (100, 100), 500 by 300. The set neither loads nor saves
// by itself: its creator calls NotifyAllDetach to load and NotifyAllAttach(FALSE) to save.
//
// Beside it, the border insets of the program's control bars: a bar draws inside the border lines
// that its style's border bits ask for.
#pragma once

#include "foundation/named_collection.h"
#include "platform/win/user/user.h"

class CWnd;

class CSettingsParamSet : public CNamedCollection {
    DECLARE_DYNAMIC(CSettingsParamSet)
public:
    explicit CSettingsParamSet(LPCSTR lpszName);

    virtual void FillItems();
    void Rename(LPCSTR lpszName) { SetName(lpszName); }

    // The placement of the items, in g_windowPlacement (length 44, flags 0).
    WINDOWPLACEMENT* GetPlacement() const;
    // Show state, minimised and maximised positions and normal rectangle; length and flags are
    // not kept.
    void SetPlacement(const WINDOWPLACEMENT& placement);
};

// The record GetPlacement fills; it lives for the whole run.
extern WINDOWPLACEMENT g_windowPlacement;

// Moves the edges inward by one for each border bit of the window's style (0x100 left, 0x200 top,
// 0x400 right, 0x800 bottom); returns the style.
DWORD InsetRectByBarBorders(const CWnd* pWnd, RECT& rect);
// The same, then the margins: left and top move in by theirs, right and bottom by theirs.
DWORD InsetRectByBarBordersAndMargins(const CWnd* pWnd, int nLeft, int nTop, int nRight, int nBottom,
                                      RECT& rect);
