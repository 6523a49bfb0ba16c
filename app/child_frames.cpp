/*
 * Keeps a document template's tool palette in step with the active MDI child, and builds the split
 * client areas of two frames. Activation and sizing rest on the same lookup, from the frame to its
 * first pane's view, to that view's document, to the document's template; a missing or differently
 * typed link ends it in null, which the handlers take as no palette. Activation records its state
 * in m_bActivated, and sizing leaves the palette alone unless that is set. The project frame has
 * no part in this: it fills two fixed panes, passes table commands on to its list and writes the
 * status bar path.
 */
#include "app/child_frames.h"

#include "app/doc_base.h"
#include "app/main_frame.h"
#include "app/palette_doc_template.h"
#include "dbcore/document/model_document.h"
#include "documents/design/design_doc.h"
#include "documents/object_list/object_list_view.h"
#include "documents/tree/design_tree_view.h"
#include "platform/afx/core/win_app.h"
#include "platform/afx/documents/create_context.h"
#include "platform/afx/views/view.h"
#include "platform/afx/windows/wnd_message_map.h"
#include "resources/list_ids.h"

IMPLEMENT_DYNCREATE(CChildFrameBase, CChildFrameBase6)

BEGIN_MESSAGE_MAP(CChildFrameBase, CChildFrameBase6)
ON_WM_MDIACTIVATE()
ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

// The view of the first pane; in a frame split by a splitter, the splitter holds the pane number
// and the view is its first pane.
CView* FirstPaneView(const CChildFrameBase6* pFrame) {
    if (CView* pView = pFrame->GetMainPane())
        return pView;
    auto* pSplitter = dynamic_cast<CSplitterWnd*>(pFrame->GetDlgItem(AFX_IDW_PANE_FIRST));
    // GetPane expects a row and a column that exist, so a splitter that has none yet answers null
    // instead.
    if (!pSplitter || pSplitter->GetRowCount() < 1 || pSplitter->GetColumnCount() < 1)
        return nullptr;
    return dynamic_cast<CView*>(pSplitter->GetPane(0, 0));
}

} // namespace

CDocBase* CChildFrameBase::GetPaneDocument() const {
    CView* pView = FirstPaneView(this);
    return pView ? dynamic_cast<CDocBase*>(pView->GetDocument()) : nullptr;
}

CPaletteDocTemplate* CChildFrameBase::GetPaletteTemplate() const {
    CDocBase* pDoc = GetPaneDocument();
    return pDoc ? dynamic_cast<CPaletteDocTemplate*>(pDoc->GetDocTemplate()) : nullptr;
}

void CChildFrameBase::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd) {
    // Recorded before the base class runs, so that a size message sent during its handling already
    // meets the new state in OnSize.
    m_bActivated = bActivate;
    CChildFrameBase6::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
    BOOL iconic = IsIconic();
    CPaletteDocTemplate* pTemplate = GetPaletteTemplate();
    // A frame activated while minimized does not return here; it goes on to the hiding below.
    if (bActivate && !iconic) {
        if (pTemplate)
            pTemplate->ShowPaletteBar(FALSE, GetPaneDocument());
        return;
    }
    if (!pTemplate || !pTemplate->IsPaletteVisible())
        return;
    // Switching to a frame whose template shares the palette keeps it up, without a flicker.
    auto* pNext = dynamic_cast<CChildFrameBase*>(pActivateWnd);
    // On activation pActivateWnd is this frame itself, which must not count as the next frame and
    // keep its own palette up.
    CPaletteDocTemplate* pNextTemplate = pNext && pNext != this ? pNext->GetPaletteTemplate() : nullptr;
    // The bars are compared, not the templates, so two templates that share one bar keep it as
    // well.
    if (!iconic && pNextTemplate && pNextTemplate->GetPaletteBar() == pTemplate->GetPaletteBar())
        return;
    pTemplate->HidePaletteBar(FALSE);
}

void CChildFrameBase::OnSize(UINT nType, int cx, int cy) {
    CChildFrameBase6::OnSize(nType, cx, cy);
    // A background frame is resized too, for example when the children are tiled; acting on that
    // would change the palette under the active frame.
    if (!m_bActivated)
        return;
    CPaletteDocTemplate* pTemplate = GetPaletteTemplate();
    if (!pTemplate)
        return;
    switch (nType) {
    case SIZE_MINIMIZED:
    case SIZE_MAXHIDE:
        if (pTemplate->IsPaletteVisible())
            pTemplate->HidePaletteBar(FALSE);
        break;
    case SIZE_RESTORED:
    case SIZE_MAXIMIZED:
    case SIZE_MAXSHOW:
        pTemplate->ShowPaletteBar(FALSE, GetPaneDocument());
        break;
    default:
        break;
    }
}

IMPLEMENT_DYNCREATE(CSplitChildFrame, CChildFrameBase)

BOOL CSplitChildFrame::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
    // The pane id is the one FirstPaneView looks up, so the palette lookup depends on it.
    return m_wndSplitter.Create(this, kMaxRows, kMaxCols, kMinPane, pContext,
                                WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | SPLS_DYNAMIC_SPLIT,
                                AFX_IDW_PANE_FIRST);
}

// ---------------------------------------------------------------------------------------------
// CTwoPaneFrame

IMPLEMENT_DYNCREATE(CTwoPaneFrame, CSplitFrame6)

BEGIN_MESSAGE_MAP(CTwoPaneFrame, CSplitFrame6)
ON_WM_MDIACTIVATE()
END_MESSAGE_MAP()

BOOL CTwoPaneFrame::OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) {
    if (pContext == nullptr ||
        !m_wndSplitter.CreateStatic(this, 1, 2, WS_CHILD | WS_VISIBLE, AFX_IDW_PANE_FIRST))
        return FALSE;
    // The sizes are whole-number divisions: a client 1000 wide gives the tree 333 and the list
    // 666.
    if (!m_wndSplitter.CreateView(0, 0, RUNTIME_CLASS(CDesignTreeView), CSize(lpcs->cx / 3, lpcs->cy),
                                  pContext))
        return FALSE;
    // Set before the list view is created, so that GetProjectDocument already answers during that
    // creation.
    m_pProject = pContext->m_pCurrentDoc;
    return m_wndSplitter.CreateView(0, 1, RUNTIME_CLASS(CObjectListView), CSize(lpcs->cx * 2 / 3, lpcs->cy),
                                    pContext);
}

BOOL CTwoPaneFrame::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // The ordinary routing has the first say; the list is tried after it, and just for the table
    // command range.
    if (CSplitFrame6::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    if (nID < ID_TABLE_SHOW_FIRST || nID > ID_TABLE_GOTO || !m_wndSplitter.m_hWnd)
        return FALSE;
    auto* pList = dynamic_cast<CObjectListView*>(m_wndSplitter.GetPane(0, 1));
    // A list that is the active view has already been offered the command by the base routing, so
    // it is not asked twice.
    return pList != nullptr && pList != GetActiveView() && pList->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CTwoPaneFrame::OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd) {
    CSplitFrame6::OnMDIActivate(bActivate, pActivateWnd, pDeactivateWnd);
    auto* pProject = dynamic_cast<CDesignDoc*>(m_pProject);
    // Deactivation leaves the pane's text as it is.
    if (!bActivate || pProject == nullptr)
        return;
    CString path = pProject->GetPathName();
    // A project without a path of its own shows the path of its design document.
    if (path.IsEmpty())
        path = pProject->GetDesignDocument()->GetPathName();
    if (auto* pMain = dynamic_cast<CMainFrameEx*>(AfxGetMainWnd()))
        pMain->GetStatusBar().SetPaneText(1, path);
}
