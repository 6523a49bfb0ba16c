// The main frame's status bar: panes that may host a pane control (a progress indicator during
// long operations) and stretch panes that share the free width equally.
#pragma once

#include "platform/afx/bars/status_bar.h"

#include <memory>
#include <vector>

class CPaneStatusBar;

// Something a pane shows in place of its text.
class CPaneControl : public CObject {
    DECLARE_DYNAMIC(CPaneControl)
public:
    virtual void Draw(CDC* pDC, CPaneStatusBar* pBar, int nIndex) = 0;
};

// A percentage shown as blocks in the highlight colour.
class CProgressPane : public CPaneControl {
    DECLARE_DYNAMIC(CProgressPane)
public:
    explicit CProgressPane(UINT nOldStyle) : m_nOldStyle(nOldStyle) {}

    void Draw(CDC* pDC, CPaneStatusBar* pBar, int nIndex) override;

    int m_nValue = 0; // 0..100
    UINT m_nOldStyle; // the pane's style before, given back when the control goes
};

// Pane widths of SetPanes.
constexpr int kPaneStretch = -2;   // takes a share of the free width
constexpr int kPaneKeepWidth = -1; // the width the library computed

class CPaneStatusBar : public CStatusBar {
    DECLARE_DYNAMIC(CPaneStatusBar)
public:
    CPaneStatusBar();
    ~CPaneStatusBar() override;

    // Indicator ids and widths in pixels (or kPaneStretch, kPaneKeepWidth).
    BOOL SetPanes(const UINT* lpIDArray, const int* lpWidths, int nCount);
    // mode 5 shows percent in the pane (percent above 99 shows 100, below 0 shows 0); mode 0 removes
    // the control and gives the pane its text back.
    void SetPaneProgress(int nIndex, int nPercent, int nMode);
    CPaneControl* GetPaneControl(int nIndex) const;
    int GetPaneWidth(int nIndex) const;

    // Gives the stretch panes equal shares of the width cx when there are two or more.
    void ShareFreeWidth(int cx);

    void DoPaint(CDC* pDC) override;
    void OnSize(UINT nType, int cx, int cy);

    DECLARE_MESSAGE_MAP()

protected:
    std::vector<std::unique_ptr<CPaneControl>> m_controls;
};
