// CSheetFrame: the frame of a sheet (template 4003). It holds two splitters of sheet views and
// shows one at a time: the main splitter with the sheet's own views, and the item splitter with
// the views of the template's extra view class, made only when the template names one. Both
// are CRulerSplitterWnd, a splitter that places each pane's two zone rulers beside it.
// Whatever is shown is sent command 6231, whatever is hidden command 6232.
#pragma once

#include "documents/design_type/design_type_frame.h"
#include "platform/afx/frames/splitter_wnd.h"

class CRulerSplitterWnd : public CSplitterWnd {
    DECLARE_DYNCREATE(CRulerSplitterWnd)
public:
    // The splitter's layout, then every pane made smaller by the rulers' strips of pane (0, 0)
    // and its rulers put in the strips above and left of it.
    void RecalcLayout() override;
    void OnActivatePanes();
    void OnDeactivatePanes();

    DECLARE_MESSAGE_MAP()

private:
    // Sends the command to every pane, row by row within each column.
    void SendToPanes(UINT nCommand);
};

class CSheetFrame : public CDesignTypeFrameBase {
    DECLARE_DYNCREATE(CSheetFrame)
public:
    ~CSheetFrame() override;

    // The main splitter, then the item splitter (when the context names the extra view class);
    // FALSE only when the main splitter cannot be made.
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    // Both splitters cover the client area.
    void RecalcLayout(BOOL bNotify = TRUE) override;
    // The main views, and the active one of them again.
    void ShowPanes() override;
    // The item views; nothing without them.
    void ShowExtraView() override;
    void EnsureMainViews();
    void RefreshIfNotLocked();
    // With the item views shown the palette stays hidden.
    void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);
    // View > Instance View: the item views, or the main views again; checked while the item
    // views are shown, offered for a sheet of a design with a hierarchy.
    void OnItemViews();
    void OnUpdateItemViews(CCmdUI* pCmdUI);

    CRulerSplitterWnd& GetMainSplitter() { return m_wndMainSplitter; }
    CRulerSplitterWnd& GetItemSplitter() { return m_wndItemSplitter; }

    DECLARE_MESSAGE_MAP()

protected:
    CRulerSplitterWnd m_wndMainSplitter;
    CRulerSplitterWnd m_wndItemSplitter;
};
