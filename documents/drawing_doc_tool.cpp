// The drawing document's active tool, the application of its result, and the last edit command
// with Undo, Redo and Repeat.
#include "documents/drawing_doc.h"

#include "app/palette_doc_template.h"
#include "documents/palette_bar.h"
#include "graphics/objects/draw_obj.h"
#include "platform/afx/core/cmd_ui.h"

void CDrawingDoc::SetActiveTool(CToolBase* pTool) {
    // Setting the tool that is already active must not send the views a drop hint.
    if (pTool == m_pActiveTool)
        return;
    DropActiveTool();
    m_pActiveTool = pTool;
}

void CDrawingDoc::DropActiveTool() {
    if (m_pActiveTool == nullptr)
        return;
    // The views are told while m_pActiveTool still holds the tool, so a view that asks the
    // document can see which one is going.
    UpdateAllViews(nullptr, kHintDropTool, nullptr);
    m_pActiveTool = nullptr;
}

void CDrawingDoc::ReleaseActiveTool(int nCount) {
    CPaletteBar* pBar = GetPaletteBar();
    // With no tool active the select command is pressed whatever nCount is; with one active it
    // takes an nCount above 1 and a visible palette.
    if (pBar != nullptr &&
        (m_pActiveTool == nullptr || (nCount > 1 && GetPaletteTemplate()->IsPaletteVisible())))
        pBar->PressCommand(kSelectToolCommand, this);
    // The result is applied before the drop, so the views handle kHintApplyTool with the tool
    // still set.
    if (m_pActiveTool != nullptr)
        ApplyToolResult(100, 1);
    DropActiveTool();
    // This press comes after the drop, so the document has no old tool left when the palette goes
    // back to the select command.
    if (pBar != nullptr && pBar->GetReturnFlag())
        pBar->PressCommand(kSelectToolCommand, this);
}

int CDrawingDoc::ApplyToolResult(int nZoom, int nFlags) {
    (void)nZoom;
    (void)nFlags;
    // The null sender means that no view is left out: each one gets the hint, and the applying is
    // up to the views.
    UpdateAllViews(nullptr, kHintApplyTool, nullptr);
    return 0;
}

void CDrawingDoc::SetLastCommand(CEditCommand* pCommand) {
    // Commands are compared by address, so two equal commands in different objects count as
    // different. A null command clears the last one.
    if (pCommand == m_pLastCommand)
        return;
    m_pLastCommand = pCommand;
}

BOOL CDrawingDoc::UndoLast() {
    return FALSE;
}

BOOL CDrawingDoc::RedoLast() {
    return FALSE;
}

BOOL CDrawingDoc::RepeatLast() {
    return FALSE;
}

CEditCommand* CDrawingDoc::NewAddCommand(CDrawObj*, BOOL, BOOL) {
    return nullptr;
}

CEditCommand* CDrawingDoc::NewDeleteCommand(CDrawObj*, BOOL) {
    return nullptr;
}

CEditCommand* CDrawingDoc::NewTranslateCommand(int, int, CDrawObj*, BOOL, BOOL) {
    return nullptr;
}

CEditCommand* CDrawingDoc::NewDuplicateCommand(int, int, CDrawObj*, BOOL, BOOL) {
    return nullptr;
}

CEditCommand* CDrawingDoc::NewResizeCommand(int, int, int, const CPoint*, BOOL, CDrawObj*, BOOL, BOOL) {
    return nullptr;
}

CEditCommand* CDrawingDoc::NewRotateCommand(int, int, int, int, CDrawObj*, BOOL, BOOL) {
    return nullptr;
}

CEditCommand* CDrawingDoc::NewMirrorCommand(BOOL, BOOL, int, int, CDrawObj*, BOOL, BOOL) {
    return nullptr;
}

CEditCommand* CDrawingDoc::NewObjectEditCommand(CDrawObj*, BOOL, BOOL) {
    return nullptr;
}

void CDrawingDoc::OnEditUndo() {
    UndoLast();
}

void CDrawingDoc::OnEditRedo() {
    RedoLast();
}

void CDrawingDoc::OnEditRepeat() {
    RepeatLast();
}

namespace {

// The menu text of Undo, Redo or Repeat: the format with the description, or with an empty one.
void UpdateCommandItem(CCmdUI* pCmdUI, UINT nFormat, BOOL bEnabled, const CString& description) {
    CString text;
    // AfxFormatString1 puts the string in place of %1 in the resource text. A disabled item gets
    // an empty string, so no description of a command that cannot run appears in the menu.
    AfxFormatString1(text, nFormat, bEnabled ? static_cast<LPCSTR>(description) : "");
    pCmdUI->SetText(text);
    pCmdUI->Enable(bEnabled);
}

} // namespace

void CDrawingDoc::OnUpdateEditUndo(CCmdUI* pCmdUI) {
    UpdateCommandItem(pCmdUI, AFX_IDS_UNDO_MENU, FALSE, CString());
}

void CDrawingDoc::OnUpdateEditRedo(CCmdUI* pCmdUI) {
    UpdateCommandItem(pCmdUI, AFX_IDS_REDO_MENU, FALSE, CString());
}

void CDrawingDoc::OnUpdateEditRepeat(CCmdUI* pCmdUI) {
    UpdateCommandItem(pCmdUI, AFX_IDS_REPEAT_MENU, FALSE, CString());
}

BOOL CDrawingDoc::ToolMovesSelection(BOOL bDuplicate) {
    (void)bDuplicate;
    return FALSE;
}
