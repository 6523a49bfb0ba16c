// CDesignTypeFrameBase: the frame of the sheet and design-type documents. Over the split child
// frame's panes it keeps one extra view, made from the extra view class of its create context
// (CExtCreateContext), and shows either the panes or the extra view over the whole client area.
// Whatever is shown is sent command 6231, whatever is hidden command 6232.
#pragma once

#include "app/child_frames.h"

class CView;

constexpr UINT kShownCommand = 6231;
constexpr UINT kHiddenCommand = 6232;
constexpr UINT kExtraViewId = 0xe901;

class CDesignTypeFrameBase : public CSplitChildFrame {
    DECLARE_DYNCREATE(CDesignTypeFrameBase)
public:
    // The extra view first (when the context names its class), then the splitter; FALSE when the
    // splitter cannot be made.
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
    virtual void ShowPanes();
    virtual void ShowExtraView();
    // Both the extra view and the splitter cover the client area.
    void OnSize(UINT nType, int cx, int cy);

    CWnd* GetExtraView() const { return m_pExtraView; }
    // 0 the panes show, 1 the extra view.
    int GetMode() const { return m_nMode; }

protected:
    CWnd* m_pExtraView = nullptr; // a child window; it goes with the frame
    int m_nMode = 0;
    CView* m_pViewBefore = nullptr;
    BOOL m_bCreated = FALSE;

    DECLARE_MESSAGE_MAP()
};
