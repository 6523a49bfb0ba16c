// The command factories of the sheet documents: each kind of edit is recorded by the sheet
// command of that kind, which undoes and redoes through the page's edit capture.
#include "documents/sheet/sheet_doc.h"

#include "views/commands/doc_edit_command.h"

// Each factory returns a new command bound to this sheet. The sheet's own code hands the result
// straight to SetLastCommand and does not keep the pointer.
CEditCommand* CSheetDoc::NewAddCommand(CDrawObj* pFirst, BOOL bRepeatable, BOOL bUndoable) {
    return new CDocAddCommand(this, pFirst, bRepeatable, bUndoable);
}

// Takes no repeat flag, unlike the other factories. The definition replacements call it with a
// null first object and record the exchange of an instance as this kind of edit.
CEditCommand* CSheetDoc::NewDeleteCommand(CDrawObj* pFirst, BOOL bUndoable) {
    return new CDocDeleteCommand(this, pFirst, bUndoable);
}

CEditCommand* CSheetDoc::NewTranslateCommand(int dx, int dy, CDrawObj* pFirst, BOOL bRepeatable,
                                             BOOL bUndoable) {
    return new CDocTranslateCommand(this, dx, dy, pFirst, bRepeatable, bUndoable);
}

CEditCommand* CSheetDoc::NewDuplicateCommand(int dx, int dy, CDrawObj* pFirst, BOOL bRepeatable,
                                             BOOL bUndoable) {
    return new CDocDuplicateCommand(this, dx, dy, pFirst, bRepeatable, bUndoable);
}

// The second delta is a pointer and is passed on untouched, so a null reaches the command as null.
CEditCommand* CSheetDoc::NewResizeCommand(int nHandle, int dx, int dy, const CPoint* pSecondDelta,
                                          BOOL bConstrained, CDrawObj* pFirst, BOOL bRepeatable,
                                          BOOL bUndoable) {
    return new CDocResizeCommand(this, nHandle, dx, dy, pSecondDelta, bConstrained, pFirst, bRepeatable,
                                 bUndoable);
}

CEditCommand* CSheetDoc::NewRotateCommand(int nAngle, int x, int y, int nFlag, CDrawObj* pFirst,
                                          BOOL bRepeatable, BOOL bUndoable) {
    return new CDocRotateCommand(this, nAngle, x, y, nFlag, pFirst, bRepeatable, bUndoable);
}

CEditCommand* CSheetDoc::NewMirrorCommand(BOOL bHorizontal, BOOL bVertical, int x, int y, CDrawObj* pFirst,
                                          BOOL bRepeatable, BOOL bUndoable) {
    return new CDocMirrorCommand(this, bHorizontal, bVertical, x, y, pFirst, bRepeatable, bUndoable);
}

// OnBeginBulkChange calls this with no first object, not repeatable but undoable, to record a
// whole run of marker changes as one edit.
CEditCommand* CSheetDoc::NewObjectEditCommand(CDrawObj* pFirst, BOOL bRepeatable, BOOL bUndoable) {
    return new CDocObjectEditCommand(this, pFirst, bRepeatable, bUndoable);
}
