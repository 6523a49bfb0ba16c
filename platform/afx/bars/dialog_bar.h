// CDialogBar: a bar made from a dialog template, its controls laid out as the template says; their
// commands go to the frame, and at idle time their state comes from the frame's update handlers.
#pragma once

#include "platform/afx/bars/control_bar.h"

class CDialogBar : public CControlBar {
    DECLARE_DYNAMIC(CDialogBar)
public:
    CDialogBar();

    // nStyle: the bar's side (CBRS_TOP, ...); nID the bar's id in its frame.
    BOOL Create(CWnd* pParentWnd, UINT nIDTemplate, UINT nStyle, UINT nID);

    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;

    CSize m_sizeDefault{0, 0};
};
