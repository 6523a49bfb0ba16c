// The bases of the editor's document windows. CChildFrameBase6 places a new window at a default
// rectangle its subclass chooses, keeps a menu of its own (loaded from its resource, as the
// templates give their documents no shared menu), and opens maximised while the active window
// is. CSplitFrame6 fills its client area with a dynamic splitter of up to two rows.
#pragma once

#include "platform/afx/frames/mdi_frame_wnd.h"
#include "platform/afx/frames/splitter_wnd.h"

class CView;

class CChildFrameBase6 : public CMDIChildWnd {
    DECLARE_DYNCREATE(CChildFrameBase6)
public:
    CChildFrameBase6() = default;
    ~CChildFrameBase6() override;

    // Where a new window goes; empty: where the system puts it.
    virtual void GetDefaultRect(CRect& rRect);
    // Clips the rectangle to the main frame's MDI client area.
    virtual void AdjustDefaultRect(CRect& rRect);

    BOOL LoadFrame(UINT nIDResource,
                   DWORD dwDefaultStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                   CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;
    // -1: maximised while the active window is (or this one has the maximise style), else normal.
    void ActivateFrame(int nCmdShow = -1) override;
    void OnUpdateFrameMenu(BOOL bActive, CWnd* pActivateWnd, HMENU hMenuAlt) override;
    // The view of the first pane, or null.
    CView* GetMainPane() const;
    BOOL HoldsOwnMenu() const { return m_hMenuShared != nullptr; }

    int OnCreate(LPCREATESTRUCT lpcs);
    void OnMDIActivate(BOOL bActivate, CWnd* pActivateWnd, CWnd* pDeactivateWnd);

    DECLARE_MESSAGE_MAP()

protected:
    void DestroyOwnMenu();

    CWnd* m_pActivating = nullptr; // only while an activation is handled
};

class CSplitFrame6 : public CChildFrameBase6 {
    DECLARE_DYNCREATE(CSplitFrame6)
public:
    BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;

    CSplitterWnd m_wndSplitter;
};
