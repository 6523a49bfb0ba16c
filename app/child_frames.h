// The child frames of documents whose template has a tool palette: CChildFrameBase shows the
// template's palette while its frame is the active, visible child and hides it otherwise;
// CSplitChildFrame fills its client area with a dynamic splitter of up to two rows and columns.
#pragma once

#include "app/child_frame_base.h"

class CDocBase;
class CPaletteDocTemplate;

class CChildFrameBase : public CChildFrameBase6 {
    DECLARE_DYNCREATE(CChildFrameBase)
public:
    CChildFrameBase() = default;

    // The document of the main pane's view when it is a CDocBase, else null.
    CDocBase* GetPaneDocument() const;
    // That document's template when it has a palette, else null.
    CPaletteDocTemplate* GetPaletteTemplate() const;
    BOOL IsActivated() const { return m_bActivated; }

    void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
    void OnSize(UINT nType, int cx, int cy);

    DECLARE_MESSAGE_MAP()

protected:
    BOOL m_bActivated = FALSE; // the last activation state the frame was told
};

class CSplitChildFrame : public CChildFrameBase {
    DECLARE_DYNCREATE(CSplitChildFrame)
public:
    static constexpr int kMaxRows = 2;
    static constexpr int kMaxCols = 2;
    static constexpr SIZE kMinPane = {20, 40};

    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;

    CSplitterWnd m_wndSplitter;
};

class CDocument;

// The project's frame: a static splitter with the design tree on the left (a third of the width)
// and the object list on the right; on activation status pane 1 shows the project's path.
class CTwoPaneFrame : public CSplitFrame6 {
    DECLARE_DYNCREATE(CTwoPaneFrame)
public:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    // The object list's own commands reach it while the tree is the active pane.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    CWnd* GetTreePane() const { return m_wndSplitter.GetPane(0, 0); }
    CDocument* GetProjectDocument() const { return m_pProject; }

    void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);

    DECLARE_MESSAGE_MAP()

protected:
    CDocument* m_pProject = nullptr;
};
