// Control bars: windows along an edge of their frame (tool bar, status bar, dialog bar). In the
// frame's layout each bar takes its band (WM_SIZEPARENT); when the program is idle it updates the
// state of its items through the frame's command routing, with no menu in the CCmdUI; what its
// controls send goes to the frame. The bars stay where they are: no docking, no floating frames.
#pragma once

#include "platform/afx/core/afx_res.h"
#include "platform/afx/core/cmd_ui.h"
#include "platform/afx/windows/wnd.h"
#include "platform/win/kernel/text.h"
#include "platform/win/user/draw.h"

class CFrameWnd;

// Bar styles (m_dwStyle), apart from the window's own.
#define CBRS_ALIGN_LEFT 0x1000L
#define CBRS_ALIGN_TOP 0x2000L
#define CBRS_ALIGN_RIGHT 0x4000L
#define CBRS_ALIGN_BOTTOM 0x8000L
#define CBRS_ALIGN_ANY 0xF000L
#define CBRS_BORDER_LEFT 0x0100L
#define CBRS_BORDER_TOP 0x0200L
#define CBRS_BORDER_RIGHT 0x0400L
#define CBRS_BORDER_BOTTOM 0x0800L
#define CBRS_BORDER_ANY 0x0F00L
#define CBRS_TOOLTIPS 0x0010L
#define CBRS_FLYBY 0x0020L
#define CBRS_SIZE_FIXED 0x0004L
#define CBRS_TOP (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#define CBRS_BOTTOM (CBRS_ALIGN_BOTTOM | CBRS_BORDER_TOP)
#define CBRS_LEFT (CBRS_ALIGN_LEFT | CBRS_BORDER_RIGHT)
#define CBRS_RIGHT (CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT)
#define CBRS_ALL 0xFFFFL

class CControlBar : public CWnd {
    DECLARE_DYNAMIC(CControlBar)
protected:
    CControlBar();

public:
    ~CControlBar() override;

    DWORD GetBarStyle() const { return m_dwStyle; }
    void SetBarStyle(DWORD dwStyle);
    int GetCount() const { return m_nCount; }
    CFrameWnd* GetDockingFrame() const;
    BOOL IsHorz() const { return (m_dwStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0; }

    // The bar's size in its band: with bStretch it spans its frame.
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz);
    // Updates the bar's items through pTarget's routing (idle time).
    virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) = 0;
    virtual void DoPaint(CDC* pDC);

    BOOL m_bAutoDelete = FALSE; // deleted with its window
    int m_cxLeftBorder = 6, m_cxRightBorder = 0;
    int m_cyTopBorder = 1, m_cyBottomBorder = 1;

    void PostNcDestroy() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    LRESULT OnSizeParent(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);

    DECLARE_MESSAGE_MAP()

protected:
    // Joins the frame's list of bars (the bars made by subclassing call it themselves).
    void AttachToFrame();
    // The client area without the borders of the bar style.
    void CalcInsideRect(CRect& rect, BOOL bHorz) const;

    DWORD m_dwStyle = 0;
    int m_nCount = 0;
    CFrameWnd* m_pFrame = nullptr;
};
