// The drawing document's active tool, the application of its result, and the last edit command
// with Undo, Redo and Repeat.
#include "documents/drawing/drawing_doc.h"

#include "app/palette_doc_template.h"
#include "documents/drawing/palette_bar.h"
#include "graphics/objects/draw_obj.h"
#include "platform/afx/core/cmd_ui.h"
#include "platform/afx/windows/menu.h"
#include "platform/win/user/input.h"
#include "views/commands/edit_command.h"
#include "views/page_view.h"
#include "views/tools/tool_base.h"

// Takes ownership of the tool; null just ends the current one. The test for the same pointer is
// essential: without it DropActiveTool would delete the very tool that is then stored.
void CDrawingDoc::SetActiveTool(CToolBase* pTool) {
    if (pTool == m_pActiveTool.get())
        return;
    DropActiveTool();
    m_pActiveTool.reset(pTool);
}

void CDrawingDoc::DropActiveTool() {
    if (!m_pActiveTool)
        return;
    // The views are told while the tool still exists, so they can still use it to clean up; reset
    // deletes it.
    UpdateAllViews(nullptr, kHintDropTool, nullptr);
    m_pActiveTool.reset();
}

// Ends the active tool without keeping its work, and returns the palette to the selection tool
// where needed: when there is no tool, when nCount is above 1 with the palette visible, or when
// the bar's return flag is set.
void CDrawingDoc::ReleaseActiveTool(int nCount) {
    CPaletteBar* pBar = GetPaletteBar();
    if (pBar != nullptr && (!m_pActiveTool || (nCount > 1 && GetPaletteTemplate()->IsPaletteVisible())))
        pBar->PressCommand(kSelectToolCommand, this);
    if (m_pActiveTool) {
        // The views take the rubber band off the screen before the tool ends.
        POSITION position = GetFirstViewPosition();
        while (position != nullptr) {
            if (auto* pPageView = DYNAMIC_DOWNCAST(CPageView, GetNextView(position)))
                pPageView->UpdateToolFeedback(TRUE, FALSE, TRUE, FALSE);
        }
        // The state is set before ApplyToolResult, which asks the tool whether it has a result;
        // without one it only tells the views and stops tracking.
        m_pActiveTool->m_nState = kToolStateCancelled;
        ApplyToolResult(100, 1);
    }
    DropActiveTool();
    if (pBar != nullptr && pBar->GetReturnFlag())
        pBar->PressCommand(kSelectToolCommand, this);
}

// Offers the move or duplication to the active edit tool. TRUE means the tool has done it and the
// caller skips its own loop; without an edit tool the answer is FALSE and the document does the
// work.
BOOL CDrawingDoc::ToolMovesSelection(BOOL bDuplicate) {
    auto* pTool = dynamic_cast<CEditTool*>(m_pActiveTool.get());
    if (pTool == nullptr)
        return FALSE;
    return bDuplicate ? pTool->EndsAfterCreate(this) : pTool->CreateResult(this);
}

int CDrawingDoc::ApplyToolResult(int nZoom, int nFlags) {
    UpdateAllViews(nullptr, kHintApplyTool, nullptr);
    auto* pTool = dynamic_cast<CEditTool*>(m_pActiveTool.get());
    if (pTool == nullptr)
        return 0;
    // Asked before tracking is switched off, so that the switch cannot influence the answer.
    // Tracking ends in either case.
    const BOOL bResult = pTool->HasResult();
    pTool->SetTracking(FALSE);
    if (!bResult)
        return 0;
    // The points are copied out of the tool before any case runs. An anchor of (100, 50) and a
    // current point of (130, 40) give the offset (30, -10).
    const CPoint anchor = pTool->m_ptAnchor;
    const CPoint current = pTool->m_ptCurrent;
    const CPoint offset(current.x - anchor.x, current.y - anchor.y);
    const int nMode = pTool->m_nMode;
    switch (nMode) {
    case kToolModeHandle:
    case kToolModeHandleConstrained: {
        const BOOL bConstrained = nMode == kToolModeHandleConstrained;
        const int nHandle = pTool->GetHandle();
        const CPoint* pSecondDelta = pTool->CreateResult(offset);
        // The command is installed before the objects change, here and in the other editing cases,
        // so it is created while they are still in their old state.
        SetLastCommand(
            NewResizeCommand(nHandle, offset.x, offset.y, pSecondDelta, bConstrained, nullptr, TRUE, TRUE));
        ResizeSelection(nHandle, offset, pSecondDelta, bConstrained);
        break;
    }
    case kToolModeSelectRect: {
        // A drag may run in any direction, so the corners are sorted: from (200, 80) to (50, 120)
        // gives left 50, top 80, right 200, bottom 120.
        const CRect rect(std::min(anchor.x, current.x), std::min(anchor.y, current.y),
                         std::max(anchor.x, current.x), std::max(anchor.y, current.y));
        // GetKeyState is negative while the key is down; holding Ctrl keeps the existing selection
        // and adds to it.
        SelectInRectangle(rect, GetKeyState(VK_CONTROL) < 0);
        break;
    }
    case kToolModeCopySelection: {
        CEditCommand* pCommand = NewDuplicateCommand(offset.x, offset.y, nullptr, TRUE, TRUE);
        SetLastCommand(pCommand);
        DuplicateSelectionBy(offset);
        // DuplicateSelectionBy leaves the copies selected, so only now can the command collect
        // them.
        if (pCommand != nullptr)
            pCommand->CollectSelection();
        break;
    }
    case kToolModeMoveSelection:
        SetLastCommand(NewTranslateCommand(offset.x, offset.y, nullptr, TRUE, TRUE));
        MoveSelectionBy(offset);
        break;
    case kToolModeCreateObject:
    case kToolModeCreateConstrained: {
        // Clearing the old selection first means that CollectSelection finds the new object alone.
        DeselectAll(TRUE, FALSE, FALSE);
        CEditCommand* pCommand = NewAddCommand(nullptr, TRUE, TRUE);
        SetLastCommand(pCommand);
        CDrawObj* pObj = pTool->CreateResult(nFlags);
        if (pObj != nullptr) {
            if (!AddObject(pObj, FALSE, TRUE, TRUE))
                return 0;
            Select(pObj, kHitFigure, TRUE, TRUE, FALSE);
            if (pCommand != nullptr)
                pCommand->CollectSelection();
        }
        // Goes back to the selection tool after a tool that ends with one object, or when nothing
        // was created and the lowest moved flag is clear. The press comes last because nothing
        // after it may rely on pTool.
        if (pTool->EndsAfterCreate() || (pObj == nullptr && (pTool->GetMovedFlags() & 1) == 0)) {
            if (CPaletteBar* pBar = GetPaletteBar())
                pBar->PressCommand(kSelectToolCommand, this);
        }
        break;
    }
    case kToolModeClickCtrl:
        DeselectAt(anchor, nZoom);
        break;
    case kToolModeClick:
        SelectOnlyAt(anchor, nZoom);
        break;
    case kToolModePlace: {
        DeselectAll(TRUE, FALSE, FALSE);
        CEditCommand* pCommand = NewAddCommand(nullptr, TRUE, TRUE);
        SetLastCommand(pCommand);
        // The tool places its objects in the document itself; the command collects the selection
        // only if that succeeded.
        if (pTool->CreateResult(this) && pCommand != nullptr)
            pCommand->CollectSelection();
        break;
    }
    default:
        break;
    }
    // Reports that the tool had a result, even for a mode that no case handles.
    return 1;
}

// ---- The last command ---------------------------------------------------------------------------

void CDrawingDoc::SetLastCommand(CEditCommand* pCommand) {
    if (pCommand != m_pLastCommand.get())
        m_pLastCommand.reset(pCommand);
}

BOOL CDrawingDoc::UndoLast() {
    return m_pLastCommand ? m_pLastCommand->Undo() : FALSE;
}

BOOL CDrawingDoc::RedoLast() {
    return m_pLastCommand ? m_pLastCommand->Redo() : FALSE;
}

BOOL CDrawingDoc::RepeatLast() {
    return m_pLastCommand ? m_pLastCommand->Repeat() : FALSE;
}

// The New... functions only create a command, which belongs to the caller until SetLastCommand
// takes it.
CEditCommand* CDrawingDoc::NewAddCommand(CDrawObj* pFirst, BOOL bRepeatable, BOOL bUndoable) {
    return new CAddObjectsCommand(this, pFirst, bRepeatable, bUndoable);
}

CEditCommand* CDrawingDoc::NewDeleteCommand(CDrawObj* pFirst, BOOL bUndoable) {
    return new CDeleteObjectsCommand(this, pFirst, bUndoable);
}

CEditCommand* CDrawingDoc::NewTranslateCommand(int dx, int dy, CDrawObj* pFirst, BOOL bRepeatable,
                                               BOOL bUndoable) {
    return new CTranslateObjectsCommand(this, dx, dy, pFirst, bRepeatable, bUndoable);
}

CEditCommand* CDrawingDoc::NewDuplicateCommand(int dx, int dy, CDrawObj* pFirst, BOOL bRepeatable,
                                               BOOL bUndoable) {
    return new CDuplicateObjectsCommand(this, dx, dy, pFirst, bRepeatable, bUndoable);
}

CEditCommand* CDrawingDoc::NewResizeCommand(int nHandle, int dx, int dy, const CPoint* pSecondDelta,
                                            BOOL bConstrained, CDrawObj* pFirst, BOOL bRepeatable,
                                            BOOL bUndoable) {
    return new CResizeByHandleCommand(this, nHandle, dx, dy, pSecondDelta, bConstrained, pFirst, bRepeatable,
                                      bUndoable);
}

CEditCommand* CDrawingDoc::NewRotateCommand(int nAngle, int x, int y, int nFlag, CDrawObj* pFirst,
                                            BOOL bRepeatable, BOOL bUndoable) {
    return new CRotateObjectsCommand(this, nAngle, x, y, nFlag, pFirst, bRepeatable, bUndoable);
}

CEditCommand* CDrawingDoc::NewMirrorCommand(BOOL bHorizontal, BOOL bVertical, int x, int y, CDrawObj* pFirst,
                                            BOOL bRepeatable, BOOL bUndoable) {
    return new CMirrorObjectsCommand(this, bHorizontal, bVertical, x, y, pFirst, bRepeatable, bUndoable);
}

CEditCommand* CDrawingDoc::NewObjectEditCommand(CDrawObj* pFirst, BOOL bRepeatable, BOOL bUndoable) {
    return new CObjectEditCommand(this, pFirst, bRepeatable, bUndoable);
}

// Each may put objects back or take them away: the status bar's counts follow.
void CDrawingDoc::OnEditUndo() {
    UndoLast();
    InvalidateRect(nullptr, FALSE, TRUE);
}

void CDrawingDoc::OnEditRedo() {
    RedoLast();
    InvalidateRect(nullptr, FALSE, TRUE);
}

void CDrawingDoc::OnEditRepeat() {
    RepeatLast();
    InvalidateRect(nullptr, FALSE, TRUE);
}

namespace {

// The menu text of Undo, Redo or Repeat: the format with the description, or with an empty one,
// and the item's accelerator after its tab as the menu shows it.
void UpdateCommandItem(CCmdUI* pCmdUI, UINT nFormat, BOOL bEnabled, const CEditCommand* pCommand) {
    CString text;
    // The command may be null, but then bEnabled is FALSE and it is not touched.
    const CString description = bEnabled ? pCommand->GetDescription() : CString();
    AfxFormatString1(text, nFormat, description);
    // SetText replaces the whole item text, so the accelerator must be carried over from the
    // present one. From "Undo Move\tCtrl+Z" the part "\tCtrl+Z" is appended, tab included; an item
    // without a tab adds nothing.
    if (pCmdUI->m_pMenu != nullptr) {
        CString shown;
        pCmdUI->m_pMenu->GetMenuString(pCmdUI->m_nIndex, shown, MF_BYPOSITION);
        const int nTab = shown.Find('\t');
        if (nTab >= 0)
            text += shown.Mid(nTab);
    }
    pCmdUI->SetText(text);
    pCmdUI->Enable(bEnabled);
}

} // namespace

void CDrawingDoc::OnUpdateEditUndo(CCmdUI* pCmdUI) {
    // CanUndo is asked only if there is a command, which keeps the null pointer passed along with
    // FALSE harmless.
    UpdateCommandItem(pCmdUI, AFX_IDS_UNDO_MENU, m_pLastCommand && m_pLastCommand->CanUndo(),
                      m_pLastCommand.get());
}

void CDrawingDoc::OnUpdateEditRedo(CCmdUI* pCmdUI) {
    UpdateCommandItem(pCmdUI, AFX_IDS_REDO_MENU, m_pLastCommand && m_pLastCommand->CanRedo(),
                      m_pLastCommand.get());
}

void CDrawingDoc::OnUpdateEditRepeat(CCmdUI* pCmdUI) {
    UpdateCommandItem(pCmdUI, AFX_IDS_REPEAT_MENU, m_pLastCommand && m_pLastCommand->CanRepeat(),
                      m_pLastCommand.get());
}
