// The properties of several selected objects in one item editor: each property they share shows
// their common value or that the values vary, and what the user changes is written into every
// object (with its labels).
#pragma once

#include "platform/win/types.h"

class CDrawingDoc;
class CWnd;

// TRUE when the user confirmed and the objects were written; FALSE after Cancel, on a failure
// (reported as message 6535) or when no selected object has properties.
BOOL EditSelectedObjectsProperties(CDrawingDoc* pDoc, CWnd* pParent);
