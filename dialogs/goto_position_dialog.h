// The go-to dialog of the page views: a position on the page, or from the top left of the
// window, in the document's units.
#pragma once

#include "dialogs/centered_dialog.h"
#include "platform/afx/dialogs/dialog.h"

class CPageView;

class CGotoPositionDialog : public CCenteredDialog {
    DECLARE_DYNAMIC(CGotoPositionDialog)
public:
    static constexpr UINT kXField = 2218;
    static constexpr UINT kYField = 2217;
    static constexpr UINT kAbsoluteCheck = 2219;

    CGotoPositionDialog(CPageView* pView, CWnd* pParentWnd, UINT nIDTemplate);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // After OK: the point the two texts name on the page.
    BOOL GetTargetPoint(POINT* pPoint);

    CString m_strX;
    CString m_strY;
    BOOL m_bAbsolute = TRUE;

private:
    CPageView* m_pView;
};
