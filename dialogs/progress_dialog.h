// The modeless progress window of long operations. The operation runs on the UI thread and calls
// Check from time to time: Check shows a status text and pumps the window's own messages, so that
// Cancel can be pressed; Cancel destroys the window and the object deletes itself.
#pragma once

#include "platform/afx/dialogs/dialog.h"

class CProgressDialog : public CDialog {
    DECLARE_DYNAMIC(CProgressDialog)
public:
    static constexpr UINT kTemplate = 2055;
    static constexpr UINT kMessageControl = 2259;
    static constexpr UINT kStatusControl = 2260;

    CProgressDialog();

    // Creates the window with its caption (empty: the template's) and message line (empty: the
    // template's). ppCurrent is the owner's pointer to the progress window, cleared when the window
    // is gone.
    BOOL Create(LPCSTR lpszTitle, LPCSTR lpszMessage, CWnd* pParentWnd, CProgressDialog** ppCurrent);
    // Shows the status text (none: leaves it), pumps the window's messages; 1 when the window was
    // closed (Cancel), else 0.
    int Check(LPCSTR lpszText);

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void PostNcDestroy() override;
    void OnWindowPosChanged(WINDOWPOS* lpWndPos);

    DECLARE_MESSAGE_MAP()

protected:
    CString m_strTitle;
    CString m_strMessage;
    int m_nRepaintPending = 0;
    CWnd m_wndMessage;
    CWnd m_wndStatus;
    CProgressDialog** m_ppCurrent = nullptr;
};
