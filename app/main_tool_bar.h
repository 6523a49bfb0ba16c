// The command-entry bar: a control bar that hosts one edit field. Enter hands the field's text to
// the application as a text item and clears the field; Escape gives the focus back to the window
// that had it.
#pragma once

#include "platform/afx/bars/control_bar.h"
#include "platform/afx/gdi/gdi_object.h"

class CEntryEdit : public CWnd {
    DECLARE_DYNAMIC(CEntryEdit)
public:
    // The longest text Enter takes from the field.
    static constexpr int kMaxEntry = 256;

    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnSetFocus(CWnd* pOldWnd);

    HWND m_hWndPrevFocus = nullptr;

    DECLARE_MESSAGE_MAP()
};

class CMainToolBar : public CControlBar {
    DECLARE_DYNAMIC(CMainToolBar)
public:
    static constexpr int kMargin = 1; // around the edit field
    static constexpr UINT kEditID = 2206;

    CMainToolBar();
    ~CMainToolBar() override;

    BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID);
    CEntryEdit& GetEdit() { return m_edit; }

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    void DoPaint(CDC* pDC) override;

    void OnSize(UINT nType, int cx, int cy);
    void OnShowWindow(BOOL bShow, UINT nStatus);
    void OnDestroy();

    DECLARE_MESSAGE_MAP()

protected:
    // The field's rectangle: the inside of the borders less the margin.
    CRect EditRect();

    CEntryEdit m_edit;
    CFont m_font;
};
