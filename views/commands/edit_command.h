// The undoable edit commands of the drawing documents. A document keeps one command, the last one
// recorded: its Undo, Redo and Repeat menu items act on that command alone. The document performs
// each operation itself; the command remembers which objects took part and with which values, so
// that it can reverse the operation, perform it again or repeat it on the current selection.
//
// Ownership: objects in the document belong to the document. Copies that are not in the document
// belong to the command: a delete command's copies (or the objects themselves, for a command that
// keeps them) while it is undoable, an add or duplicate command's copies while it is redoable.
#pragma once

#include "platform/afx/collections/list.h"
#include "platform/afx/core/cmd_ui.h"
#include "platform/afx/core/geometry.h"
#include "platform/afx/core/object.h"
#include "platform/afx/core/string.h"

#include <optional>

class CDrawingDoc;
class CDrawObj;
class CWnd;

// Command types; 7 has no class.
constexpr int kCommandAdd = 0;
constexpr int kCommandDelete = 1;
constexpr int kCommandDuplicate = 2;
constexpr int kCommandTranslate = 3;
constexpr int kCommandResize = 4;
constexpr int kCommandRotate = 5;
constexpr int kCommandMirror = 6;
constexpr int kCommandObjectEdit = 8;

// The commands that repeats post to the main window.
constexpr UINT kCmdDeleteSelection = 2108;
constexpr UINT kCmdMirrorHorizontal = 2396;
constexpr UINT kCmdMirrorVertical = 2397;
constexpr UINT kCmdMirrorBoth = 2398;
constexpr UINT kCmdRotateSelection = 2399;

// The mirror command that a repeat of a mirror posts.
UINT MirrorCommandId(BOOL bHorizontal, BOOL bVertical);

// Records only the enabled state of a command update; starts disabled.
class CEnableProbeCmdUI : public CCmdUI {
public:
    BOOL m_bEnabled = FALSE;

    void Enable(BOOL bOn = TRUE) override;
    void SetCheck(int nCheck = 1) override;
    void SetRadio(BOOL bOn = TRUE) override;
};

// Whether the main window's command routing enables the command; 0 never is.
BOOL IsCommandEnabled(UINT nID);

class CEditCommand : public CObject {
    DECLARE_DYNAMIC(CEditCommand)
public:
    CEditCommand();
    ~CEditCommand() override;

    // Stores the fields and takes the first object, or the target's selection when there is none.
    void Init(int nType, CDrawingDoc* pTarget, CDrawObj* pFirst, int nValue1, int nValue2, BOOL bRepeatable,
              BOOL bUndoable);

    virtual BOOL Undo();
    virtual BOOL Redo();
    virtual BOOL Repeat();
    virtual void AddObject(CDrawObj* pObject);
    virtual void RemoveObject(CDrawObj* pObject);
    // Takes the target's active selection, in the set's order.
    virtual void CollectSelection();
    virtual UINT GetCommandId() const;
    virtual CString GetDescription() const;
    virtual BOOL CanRepeat();
    // The document rebuilt or deleted shapes: a command whose list names shapes of a sheet
    // forgets them (they may be gone). Plain drawings keep their objects.
    virtual void OnShapesRebuilt();
    // Offered an object that the document removes for this command: TRUE when the command takes
    // it over (the document then lets go of it without deleting it).
    virtual BOOL TakeRemoved(CDrawObj* pObject);

    // Replaces the list by the given objects (each through AddObject): a drag of a tool's object
    // list records its command over that list.
    void SetObjects(const CObList& objects);
    // Selects exactly the listed objects, in list order.
    void SelectObjects();

    BOOL CanUndo() const { return m_bUndoable; }
    BOOL CanRedo() const { return m_bRedoable; }
    int GetType() const { return m_nType; }
    CDrawingDoc* GetTarget() const { return m_pTarget; }
    const CObList& GetObjects() const { return m_objects; }
    CPoint GetValues() const { return CPoint(m_nValue1, m_nValue2); }

    CObList m_objects{10};
    int m_nType = 0;
    int m_nValue1 = 0;
    int m_nValue2 = 0;
    BOOL m_bUndoable = FALSE;
    BOOL m_bRepeatable = FALSE;
    BOOL m_bRedoable = FALSE;
    CDrawingDoc* m_pTarget = nullptr;

protected:
    // The listed objects leave the document (reselected, then deleted by it); the list keeps
    // copies of them, made at offset (0, 0) in list order. FALSE when the list is empty.
    BOOL TakeOutListed();
    // The listed objects go back into the document, which owns them again; they are reselected.
    void PutBackListed();
    // Deletes every listed object and empties the list.
    void DeleteListed();
    // Whether every object that a repeat would act on passes the test: the selection when it is
    // not empty, else the listed objects; FALSE when there are none.
    template <class Test>
    BOOL RepeatTargetsPass(Test test);
    // Selects what a repeat acts on: the selection when it is not empty (the list takes it), else
    // the listed objects.
    void SelectRepeatTargets();
    // A repeat was done: it is what Undo reverses, and nothing is left to redo. TRUE.
    BOOL EndRepeat();
    // Each reselects the listed objects and has the document move, rotate about the values'
    // point or mirror about it the selection.
    void MoveListed(CPoint offset);
    void RotateListed(int nAngle, int nFlag);
    void MirrorListed(BOOL bHorizontal, BOOL bVertical);
};

class CAddObjectsCommand : public CEditCommand {
    DECLARE_DYNAMIC(CAddObjectsCommand)
public:
    CAddObjectsCommand(CDrawingDoc* pTarget, CDrawObj* pFirst, BOOL bRepeatable, BOOL bUndoable);
    ~CAddObjectsCommand() override;

    BOOL Undo() override;
    BOOL Redo() override;
    BOOL Repeat() override;
    BOOL CanRepeat() override;
};

class CDeleteObjectsCommand : public CEditCommand {
    DECLARE_DYNAMIC(CDeleteObjectsCommand)
public:
    // With bKeepsObjects the list holds the objects themselves, those the document hands over
    // as it removes them (a document whose shapes are bound to what they draw, which a copy
    // could not stand in for); otherwise copies of the selection made before it goes.
    CDeleteObjectsCommand(CDrawingDoc* pTarget, CDrawObj* pFirst, BOOL bUndoable, BOOL bKeepsObjects = FALSE);
    ~CDeleteObjectsCommand() override;

    // Keeps a copy: the object itself is about to be destroyed. A command that keeps the objects
    // lists only what it is handed.
    void AddObject(CDrawObj* pObject) override;
    BOOL TakeRemoved(CDrawObj* pObject) override;
    BOOL Undo() override;
    BOOL Redo() override;
    UINT GetCommandId() const override;

private:
    BOOL m_bKeepsObjects = FALSE;
};

class CDuplicateObjectsCommand : public CEditCommand {
    DECLARE_DYNAMIC(CDuplicateObjectsCommand)
public:
    CDuplicateObjectsCommand(CDrawingDoc* pTarget, int dx, int dy, CDrawObj* pFirst, BOOL bRepeatable,
                             BOOL bUndoable);
    ~CDuplicateObjectsCommand() override;

    BOOL Undo() override;
    BOOL Redo() override;
    BOOL Repeat() override;
    BOOL CanRepeat() override;
};

class CTranslateObjectsCommand : public CEditCommand {
    DECLARE_DYNAMIC(CTranslateObjectsCommand)
public:
    CTranslateObjectsCommand(CDrawingDoc* pTarget, int dx, int dy, CDrawObj* pFirst, BOOL bRepeatable,
                             BOOL bUndoable);

    BOOL Undo() override;
    BOOL Redo() override;
    BOOL Repeat() override;
    BOOL CanRepeat() override;

    // Reselects the listed objects and moves them by the offset; the flags stay.
    void ApplyOffset(CPoint offset);
};

class CResizeByHandleCommand : public CEditCommand {
    DECLARE_DYNAMIC(CResizeByHandleCommand)
public:
    CResizeByHandleCommand(CDrawingDoc* pTarget, int nHandle, int dx, int dy, const CPoint* pSecondDelta,
                           BOOL bConstrained, CDrawObj* pFirst, BOOL bRepeatable, BOOL bUndoable);

    BOOL Undo() override;
    BOOL Redo() override;
    BOOL Repeat() override;
    BOOL CanRepeat() override;
    void CollectSelection() override;

    // Reselects the listed objects and drags the handle by the offset; the flags stay.
    void ApplyHandle(int nHandle, CPoint offset);

    // The corner that undoes the drag: the stored one mirrored by the flips.
    int GetEffectiveHandle() const;
    // The movement of a line's or arc's other end for an offset of the dragged handle.
    std::optional<CPoint> GetSecondDelta(CPoint offset) const;

    int m_nHandle = 0;
    BOOL m_bConstrained = FALSE;
    std::optional<CPoint> m_secondDelta;
    BOOL m_bFlipX = FALSE;
    BOOL m_bFlipY = FALSE;

private:
    // Whether the dragged corner passed the opposite edge of the single listed object.
    void UpdateFlips();
    void ResizeListed(int nHandle, CPoint offset);
};

class CRotateObjectsCommand : public CEditCommand {
    DECLARE_DYNAMIC(CRotateObjectsCommand)
public:
    CRotateObjectsCommand(CDrawingDoc* pTarget, int nAngle, int x, int y, int nFlag, CDrawObj* pFirst,
                          BOOL bRepeatable, BOOL bUndoable);

    BOOL Undo() override;
    BOOL Redo() override;
    UINT GetCommandId() const override;

    // Reselects the listed objects and rotates them by the angle about the centre; the flags stay.
    void ApplyAngle(int nAngle);

    int m_nAngle = 0;
    int m_nFlag = 0;
};

class CMirrorObjectsCommand : public CEditCommand {
    DECLARE_DYNAMIC(CMirrorObjectsCommand)
public:
    CMirrorObjectsCommand(CDrawingDoc* pTarget, BOOL bHorizontal, BOOL bVertical, int x, int y,
                          CDrawObj* pFirst, BOOL bRepeatable, BOOL bUndoable);

    // Mirroring twice restores the objects: both directions make the same call.
    BOOL Undo() override;
    BOOL Redo() override;
    UINT GetCommandId() const override;

    // Reselects the listed objects and mirrors them about the axis point; the flags stay.
    void ApplyMirror();

    BOOL m_bHorizontal = FALSE;
    BOOL m_bVertical = FALSE;
};

// Recorded around a single object's own property edit, then cleared: nothing to undo afterwards.
class CObjectEditCommand : public CEditCommand {
    DECLARE_DYNAMIC(CObjectEditCommand)
public:
    CObjectEditCommand(CDrawingDoc* pTarget, CDrawObj* pFirst, BOOL bRepeatable, BOOL bUndoable);
};
