/*
 * Sheet commands undo and redo by replaying an edit capture held on the drawing page, not by
 * reversing the geometry themselves. The replay replaces element objects, so shapes are then
 * synced anew and the command's object list is emptied. Repeat restarts the capture first, then
 * either edits through the document's selection or posts a menu command. When the target has no
 * drawing page, the capture steps do nothing.
 */
#include "views/commands/doc_edit_command.h"

#include "documents/sheet/sheet_doc.h"
#include "elements/pages/drawing_page.h"
#include "elements/pages/edit_session.h"
#include "graphics/objects/draw_obj.h"
#include "graphics/shapes/shape_services.h"
#include "platform/afx/windows/wnd.h"

#include <vector>

IMPLEMENT_DYNAMIC(CDocEditCommand, CEditCommand)
IMPLEMENT_DYNAMIC(CDocAddCommand, CDocEditCommand)
IMPLEMENT_DYNAMIC(CDocDeleteCommand, CDocEditCommand)
IMPLEMENT_DYNAMIC(CDocDuplicateCommand, CDocEditCommand)
IMPLEMENT_DYNAMIC(CDocTranslateCommand, CDocEditCommand)
IMPLEMENT_DYNAMIC(CDocResizeCommand, CDocEditCommand)
IMPLEMENT_DYNAMIC(CDocRotateCommand, CDocEditCommand)
IMPLEMENT_DYNAMIC(CDocMirrorCommand, CDocEditCommand)
IMPLEMENT_DYNAMIC(CDocObjectEditCommand, CDocEditCommand)

// ---- CDocEditCommand ------------------------------------------------------------------------

CDocEditCommand::~CDocEditCommand() {
    // A destructor has no way to return the failure, so the status is only logged.
    if (m_pDesignObject != nullptr) {
        CStatus status;
        CEditSession::End(m_pDesignObject, status);
        LogIgnoredStatus(status, "Ending the edit capture");
    }
}

void CDocEditCommand::InitDoc(int nType, CDrawingDoc* pTarget, CDrawObj* pFirst, int nValue1, int nValue2,
                              BOOL bRepeatable, BOOL bUndoable) {
    Init(nType, pTarget, pFirst, nValue1, nValue2, bRepeatable, bUndoable);
    // Stays null unless the target is a CSheetDocBase whose design object is a CDrawingPage;
    // RestartTracking, ProcessRecords and the destructor all test for that.
    auto* pSheet = dynamic_cast<CSheetDocBase*>(pTarget);
    m_pDesignObject = pSheet != nullptr ? dynamic_cast<CDrawingPage*>(pSheet->GetDesignObject()) : nullptr;
}

CSheetDoc* CDocEditCommand::GetSheet() const {
    return dynamic_cast<CSheetDoc*>(m_pTarget);
}

void CDocEditCommand::OnShapesRebuilt() {
    // The listed pointers refer to shapes that have been replaced. An empty list also makes
    // CDocAddCommand::CanRepeat return FALSE.
    m_objects.RemoveAll();
}

// Closes the running capture before opening the next, so a repeated edit is recorded on its own.
// Failures are logged and do not stop the repeat.
void CDocEditCommand::RestartTracking() {
    if (m_pDesignObject == nullptr)
        return;
    CStatus status;
    CEditSession::End(m_pDesignObject, status);
    LogIgnoredStatus(status, "Ending the edit capture");
    // Cleared so that a failure to end is not logged again as a failure to open.
    status.Clear();
    CEditSession::Begin(m_pDesignObject, status);
    LogIgnoredStatus(status, "Opening the edit capture");
}

void CDocEditCommand::ProcessRecords() {
    if (m_pDesignObject == nullptr)
        return;
    CStatus status;
    // No direction is passed: Undo and Redo make the same call.
    CEditSession::ProcessRecords(m_pDesignObject, status);
    LogIgnoredStatus(status, "Replaying the edit capture");
}

void CDocEditCommand::RebuildShapes(int nFlag) {
    // The replay swapped the element objects: the shapes are made anew, the listed ones are gone.
    m_objects.RemoveAll();
    if (CSheetDoc* pSheet = GetSheet())
        pSheet->SyncShapes(nFlag);
    // Emptied a second time in case the sync put anything into the list.
    m_objects.RemoveAll();
}

BOOL CDocEditCommand::Undo() {
    if (!CEditCommand::Undo())
        return FALSE;
    // The selection and the highlight are dropped while the old shapes still exist, before the
    // replay and RebuildShapes replace them. The active tool is released before its highlight is
    // cleared.
    m_pTarget->DeselectAll(TRUE, TRUE, FALSE);
    if (CSheetDoc* pSheet = GetSheet(); pSheet != nullptr && pSheet->HasHighlight()) {
        m_pTarget->ReleaseActiveTool(1);
        pSheet->SetHighlight(nullptr);
    }
    ProcessRecords();
    RebuildShapes(0);
    return TRUE;
}

BOOL CDocEditCommand::Redo() {
    if (!CEditCommand::Redo())
        return FALSE;
    ProcessRecords();
    // Here the records are replayed first, but the deselection still precedes the rebuild.
    m_pTarget->DeselectAll(TRUE, FALSE, FALSE);
    RebuildShapes(0);
    return TRUE;
}

// Posts the menu command instead of running it, so the edit happens after this returns, with the
// new capture already open. TRUE means that the repeat was allowed, not that the edit succeeded.
// Delete, rotate and mirror supply their ids through GetCommandId.
BOOL CDocEditCommand::Repeat() {
    if (!CanRepeat())
        return FALSE;
    RestartTracking();
    if (CWnd* pMainWnd = AfxGetMainWnd())
        pMainWnd->PostMessage(WM_COMMAND, GetCommandId(), 0);
    return TRUE;
}

// An empty selection fails, and one failing object is enough to refuse: with three objects
// selected and one that cannot move, a translate cannot be repeated. Being defined here, the
// template can be used only within this source file.
template <class Test>
BOOL CDocEditCommand::SelectionPasses(Test test) {
    const std::vector<CDrawObj*> objects = m_pTarget->GetSelection();
    if (objects.empty())
        return FALSE;
    for (CDrawObj* pObject : objects) {
        if (!test(pObject))
            return FALSE;
    }
    return TRUE;
}

// ---- Add ------------------------------------------------------------------------------------

CDocAddCommand::CDocAddCommand(CDrawingDoc* pTarget, CDrawObj* pFirst, BOOL bRepeatable, BOOL bUndoable) {
    InitDoc(kCommandAdd, pTarget, pFirst, 0, 0, bRepeatable, bUndoable);
}

BOOL CDocAddCommand::Undo() {
    const BOOL bDone = CDocEditCommand::Undo();
    // Cleared whether or not the base call succeeded, so an add that has been through Undo or Redo
    // is not repeated.
    m_bRepeatable = FALSE;
    return bDone;
}

BOOL CDocAddCommand::Redo() {
    const BOOL bDone = CDocEditCommand::Redo();
    m_bRepeatable = FALSE;
    return bDone;
}

BOOL CDocAddCommand::CanRepeat() {
    // Tests the command's own list, not the live selection, because Repeat starts by selecting the
    // listed objects.
    return !m_bRedoable && !m_objects.IsEmpty() && m_bRepeatable;
}

BOOL CDocAddCommand::Repeat() {
    if (!CanRepeat())
        return FALSE;
    RestartTracking();
    SelectObjects();
    m_pTarget->DuplicateSelectionBy(CPoint(0, 10));
    // Takes the selection left by the duplication into the command, so a further Repeat starts
    // from there and not from the first objects.
    CollectSelection();
    return EndRepeat();
}

// ---- Delete ---------------------------------------------------------------------------------

CDocDeleteCommand::CDocDeleteCommand(CDrawingDoc* pTarget, CDrawObj* pFirst, BOOL bUndoable) {
    // Always marked repeatable; the caller has no say, unlike in the other constructors here.
    InitDoc(kCommandDelete, pTarget, pFirst, 0, 0, TRUE, bUndoable);
}

UINT CDocDeleteCommand::GetCommandId() const {
    return kCmdDeleteSelection;
}

// ---- Duplicate ------------------------------------------------------------------------------

CDocDuplicateCommand::CDocDuplicateCommand(CDrawingDoc* pTarget, int dx, int dy, CDrawObj* pFirst,
                                           BOOL bRepeatable, BOOL bUndoable) {
    InitDoc(kCommandDuplicate, pTarget, pFirst, dx, dy, bRepeatable, bUndoable);
}

BOOL CDocDuplicateCommand::CanRepeat() {
    // Asks the live selection, so the answer can change between calls as the user selects other
    // objects.
    return m_bRepeatable && SelectionPasses([](CDrawObj* pObject) { return pObject->CanDuplicate(); });
}

BOOL CDocDuplicateCommand::Repeat() {
    if (!CanRepeat())
        return FALSE;
    RestartTracking();
    if (m_pTarget->GetSelectionCount() == 0)
        SelectObjects();
    m_pTarget->DuplicateSelectionBy(GetValues());
    CollectSelection();
    return EndRepeat();
}

// ---- Translate ------------------------------------------------------------------------------

CDocTranslateCommand::CDocTranslateCommand(CDrawingDoc* pTarget, int dx, int dy, CDrawObj* pFirst,
                                           BOOL bRepeatable, BOOL bUndoable) {
    InitDoc(kCommandTranslate, pTarget, pFirst, dx, dy, bRepeatable, bUndoable);
}

BOOL CDocTranslateCommand::CanRepeat() {
    return m_bRepeatable && SelectionPasses([](CDrawObj* pObject) { return pObject->CanMove(); });
}

BOOL CDocTranslateCommand::Repeat() {
    if (!CanRepeat())
        return FALSE;
    RestartTracking();
    SelectRepeatTargets();
    // A move keeps the same objects, so nothing is collected afterwards, unlike in the duplicate
    // command.
    m_pTarget->MoveSelectionBy(GetValues());
    return EndRepeat();
}

void CDocTranslateCommand::ApplyOffset(CPoint offset) {
    MoveListed(offset);
}

// ---- Resize ---------------------------------------------------------------------------------

CDocResizeCommand::CDocResizeCommand(CDrawingDoc* pTarget, int nHandle, int dx, int dy,
                                     const CPoint* pSecondDelta, BOOL bConstrained, CDrawObj* pFirst,
                                     BOOL bRepeatable, BOOL bUndoable)
    : m_nHandle(nHandle), m_bConstrained(bConstrained) {
    // Copied by value, so the caller's point need not outlive the constructor. Left unset, it
    // reaches ResizeSelection as nullptr.
    if (pSecondDelta != nullptr)
        m_secondDelta = *pSecondDelta;
    InitDoc(kCommandResize, pTarget, pFirst, dx, dy, bRepeatable, bUndoable);
}

BOOL CDocResizeCommand::CanRepeat() {
    const int nHandle = m_nHandle;
    // The dragged handle must be valid on every selected object, since one handle number is
    // applied to the whole selection.
    return m_bRepeatable &&
           SelectionPasses([nHandle](CDrawObj* pObject) { return pObject->IsHandleValid(nHandle); });
}

BOOL CDocResizeCommand::Repeat() {
    if (!CanRepeat())
        return FALSE;
    RestartTracking();
    SelectRepeatTargets();
    m_pTarget->ResizeSelection(m_nHandle, GetValues(), m_secondDelta ? &*m_secondDelta : nullptr,
                               m_bConstrained);
    return EndRepeat();
}

void CDocResizeCommand::ApplyHandle(int nHandle, CPoint offset) {
    // ResizeSelection acts on the document's selection, so the listed objects are selected first.
    // Handle and offset come from the caller; the second delta and the constraint are the stored
    // ones.
    SelectObjects();
    m_pTarget->ResizeSelection(nHandle, offset, m_secondDelta ? &*m_secondDelta : nullptr, m_bConstrained);
}

// ---- Rotate and mirror ------------------------------------------------------------------------

CDocRotateCommand::CDocRotateCommand(CDrawingDoc* pTarget, int nAngle, int x, int y, int nFlag,
                                     CDrawObj* pFirst, BOOL bRepeatable, BOOL bUndoable)
    : m_nAngle(nAngle), m_nFlag(nFlag) {
    // The two value slots carry the point x, y here, not an offset; the angle and flag live in
    // their own members.
    InitDoc(kCommandRotate, pTarget, pFirst, x, y, bRepeatable, bUndoable);
}

UINT CDocRotateCommand::GetCommandId() const {
    return kCmdRotateSelection;
}

void CDocRotateCommand::ApplyAngle(int nAngle) {
    RotateListed(nAngle, m_nFlag);
}

CDocMirrorCommand::CDocMirrorCommand(CDrawingDoc* pTarget, BOOL bHorizontal, BOOL bVertical, int x, int y,
                                     CDrawObj* pFirst, BOOL bRepeatable, BOOL bUndoable)
    : m_bHorizontal(bHorizontal), m_bVertical(bVertical) {
    InitDoc(kCommandMirror, pTarget, pFirst, x, y, bRepeatable, bUndoable);
}

UINT CDocMirrorCommand::GetCommandId() const {
    // The id depends on the stored axes, so a repeat posts the same kind of mirror.
    return MirrorCommandId(m_bHorizontal, m_bVertical);
}

void CDocMirrorCommand::ApplyMirror() {
    MirrorListed(m_bHorizontal, m_bVertical);
}

// ---- Object edit ------------------------------------------------------------------------------

CDocObjectEditCommand::CDocObjectEditCommand(CDrawingDoc* pTarget, CDrawObj* pFirst, BOOL bRepeatable,
                                             BOOL bUndoable) {
    InitDoc(kCommandObjectEdit, pTarget, pFirst, 0, 0, bRepeatable, bUndoable);
}

CDocObjectEditCommand::~CDocObjectEditCommand() {
    // Runs before the base destructor, so the shapes are rebuilt while the capture is still open.
    // It goes through m_pTarget, so the document must outlive the command.
    RebuildShapes(1);
}
