// Local and global atom tables: reference-counted strings named by 16-bit numbers, matched
// ignoring case. Numbers below 0xC000 are integer atoms (MAKEINTATOM, or a text "#123") and are
// not stored. The global table's text atoms are shared among our processes (shared_segment.h).
#pragma once

#include "platform/win/types.h"

#define MAXINTATOM 0xC000
#define MAKEINTATOM(i) (reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
#define INVALID_ATOM (static_cast<ATOM>(0))

BOOL InitAtomTable(DWORD size);
// 0 on failure: an empty or over-long name (over 255 bytes), or an integer atom of 0 or >= 0xC000.
ATOM AddAtomA(LPCSTR name);
ATOM FindAtomA(LPCSTR name);
// 0 on success; the atom itself when it is not in the table.
ATOM DeleteAtom(ATOM atom);
// Copies at most size - 1 bytes (cut at a character boundary) and returns the count; integer
// atoms give "#n".
UINT GetAtomNameA(ATOM atom, LPSTR buf, int size);

ATOM GlobalAddAtomA(LPCSTR name);
ATOM GlobalFindAtomA(LPCSTR name);
ATOM GlobalDeleteAtom(ATOM atom);
UINT GlobalGetAtomNameA(ATOM atom, LPSTR buf, int size);

#define AddAtom AddAtomA
#define FindAtom FindAtomA
#define GetAtomName GetAtomNameA
#define GlobalAddAtom GlobalAddAtomA
#define GlobalFindAtom GlobalFindAtomA
#define GlobalGetAtomName GlobalGetAtomNameA
