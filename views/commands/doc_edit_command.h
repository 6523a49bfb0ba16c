// The edit commands of the sheet documents. A sheet's shapes are views of database elements and
// every edit writes through to them, so these commands keep no copies: while a command is the
// document's last one it owns the change tracking of the sheet's drawing page, which records a
// copy of every element before its first change. Undo and Redo both replay the records (each
// replay exchanges the recorded states with the current ones) and let the document rebuild its
// shapes; Repeat restarts the tracking so that a later Undo reverses only the repetition.
//
// The object list names shapes of the document: it is emptied after every Undo and Redo and on
// every other rebuild of the shapes, so that it never points to shapes that are gone.
#pragma once

#include "views/commands/edit_command.h"

class CDrawingPage;
class CSheetDoc;

class CDocEditCommand : public CEditCommand {
    DECLARE_DYNAMIC(CDocEditCommand)
public:
    // Ends the change tracking, discarding its records.
    ~CDocEditCommand() override;

    BOOL Undo() override;
    BOOL Redo() override;
    BOOL Repeat() override;
    void OnShapesRebuilt() override;

    CDrawingPage* GetDesignObject() const { return m_pDesignObject; }
    CSheetDoc* GetSheet() const;

    CDrawingPage* m_pDesignObject = nullptr;

protected:
    // Init, then the design object of the document.
    void InitDoc(int nType, CDrawingDoc* pTarget, CDrawObj* pFirst, int nValue1, int nValue2,
                 BOOL bRepeatable, BOOL bUndoable);
    // Ends and reopens the change tracking; the statuses go to the message log.
    void RestartTracking();
    // Replays the records; a failed status goes to the message log.
    void ProcessRecords();
    // The document rebuilds its shapes from the database; the list forgets the old ones.
    void RebuildShapes(int nFlag);
    // Whether every selected object passes the test; FALSE for an empty selection.
    template <class Test>
    BOOL SelectionPasses(Test test);
};

class CDocAddCommand : public CDocEditCommand {
    DECLARE_DYNAMIC(CDocAddCommand)
public:
    CDocAddCommand(CDrawingDoc* pTarget, CDrawObj* pFirst, BOOL bRepeatable, BOOL bUndoable);

    // Each ends the repeatability: the list is empty afterwards.
    BOOL Undo() override;
    BOOL Redo() override;
    BOOL Repeat() override;
    BOOL CanRepeat() override;
};

class CDocDeleteCommand : public CDocEditCommand {
    DECLARE_DYNAMIC(CDocDeleteCommand)
public:
    CDocDeleteCommand(CDrawingDoc* pTarget, CDrawObj* pFirst, BOOL bUndoable);

    UINT GetCommandId() const override;
};

class CDocDuplicateCommand : public CDocEditCommand {
    DECLARE_DYNAMIC(CDocDuplicateCommand)
public:
    CDocDuplicateCommand(CDrawingDoc* pTarget, int dx, int dy, CDrawObj* pFirst, BOOL bRepeatable,
                         BOOL bUndoable);

    BOOL Repeat() override;
    BOOL CanRepeat() override;
};

class CDocTranslateCommand : public CDocEditCommand {
    DECLARE_DYNAMIC(CDocTranslateCommand)
public:
    CDocTranslateCommand(CDrawingDoc* pTarget, int dx, int dy, CDrawObj* pFirst, BOOL bRepeatable,
                         BOOL bUndoable);

    BOOL Repeat() override;
    BOOL CanRepeat() override;

    // Reselects the listed objects and moves them by the offset; the flags stay.
    void ApplyOffset(CPoint offset);
};

class CDocResizeCommand : public CDocEditCommand {
    DECLARE_DYNAMIC(CDocResizeCommand)
public:
    CDocResizeCommand(CDrawingDoc* pTarget, int nHandle, int dx, int dy, const CPoint* pSecondDelta,
                      BOOL bConstrained, CDrawObj* pFirst, BOOL bRepeatable, BOOL bUndoable);

    BOOL Repeat() override;
    BOOL CanRepeat() override;

    // Reselects the listed objects and drags the handle by the offset; the flags stay.
    void ApplyHandle(int nHandle, CPoint offset);

    int m_nHandle = 0;
    BOOL m_bConstrained = FALSE;
    std::optional<CPoint> m_secondDelta;
};

class CDocRotateCommand : public CDocEditCommand {
    DECLARE_DYNAMIC(CDocRotateCommand)
public:
    CDocRotateCommand(CDrawingDoc* pTarget, int nAngle, int x, int y, int nFlag, CDrawObj* pFirst,
                      BOOL bRepeatable, BOOL bUndoable);

    UINT GetCommandId() const override;
    // Reselects the listed objects and rotates them about the centre; the flags stay.
    void ApplyAngle(int nAngle);

    int m_nAngle = 0;
    int m_nFlag = 0;
};

class CDocMirrorCommand : public CDocEditCommand {
    DECLARE_DYNAMIC(CDocMirrorCommand)
public:
    CDocMirrorCommand(CDrawingDoc* pTarget, BOOL bHorizontal, BOOL bVertical, int x, int y, CDrawObj* pFirst,
                      BOOL bRepeatable, BOOL bUndoable);

    UINT GetCommandId() const override;
    // Reselects the listed objects and mirrors them about the axis point; the flags stay.
    void ApplyMirror();

    BOOL m_bHorizontal = FALSE;
    BOOL m_bVertical = FALSE;
};

// Recorded around one object's own property edit and cleared after it: its destruction rebuilds
// the shapes from the changed elements and discards the records.
class CDocObjectEditCommand : public CDocEditCommand {
    DECLARE_DYNAMIC(CDocObjectEditCommand)
public:
    CDocObjectEditCommand(CDrawingDoc* pTarget, CDrawObj* pFirst, BOOL bRepeatable, BOOL bUndoable);
    ~CDocObjectEditCommand() override;
};
