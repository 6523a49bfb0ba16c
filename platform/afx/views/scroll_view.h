// CScrollView: a view over a logical area larger than its window. SetScrollSizes gives the mapping
// mode, the total size and the page and line steps; the view keeps its scroll bars (or the
// splitter's shared ones) in step and offsets the DC it draws on by the scroll position.
#pragma once

#include "platform/afx/views/view.h"
#include "platform/win/gdi/gdi.h"

class CScrollView : public CView {
    DECLARE_DYNAMIC(CScrollView)
protected:
    CScrollView();

public:
    static const SIZE sizeDefault; // a tenth (line) or the whole (page) of the window

    // nMapMode: MM_TEXT, MM_LOMETRIC, ... (not MM_ISOTROPIC or MM_ANISOTROPIC); sizes in logical units.
    void SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = sizeDefault,
                        const SIZE& sizeLine = sizeDefault);
    CPoint GetScrollPosition() const; // logical units
    CPoint GetDeviceScrollPosition() const;
    CSize GetTotalSize() const { return m_totalLog; }
    void GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const;
    void ScrollToPosition(POINT pt); // logical units
    void ScrollToDevicePosition(POINT ptDev);

    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
    BOOL OnScroll(UINT nScrollCode, UINT nPos, BOOL bDoScroll = TRUE) override;
    BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE) override;

    void OnSize(UINT nType, int cx, int cy);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);

    DECLARE_MESSAGE_MAP()

protected:
    // Brings the scroll bars (and the position) in line with the sizes and the window.
    void UpdateBars();
    int ScrollPos(int nBar) const;
    void SetScrollPosOf(int nBar, int nPos);

    int m_nMapMode = MM_TEXT;
    CSize m_totalLog{0, 0};
    CSize m_totalDev{0, 0};
    CSize m_pageDev{0, 0};
    CSize m_lineDev{0, 0};
    CPoint m_ptScroll{0, 0}; // device units; the scroll bars show it
    BOOL m_bInsideUpdate = FALSE;
};
