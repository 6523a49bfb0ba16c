// Small entry dialogs: a new name under a prompt (CNameEntryDlg, template 4165), a question
// answered by one of four buttons (CTwoTextDlg, template 4177) and one text (CSingleTextDlg, 4178,
// the placed-object tool's name). Each copies the caller's values into its public members,
// centres itself over the main window and, after the modal run, leaves its result in the members.
#pragma once

#include "platform/afx/dialogs/dialog.h"

class CNameEntryDlg : public CDialog {
    DECLARE_DYNAMIC(CNameEntryDlg)
public:
    static constexpr UINT kTemplate = 4165;
    static constexpr UINT kTextField = 2062;
    // Database names are at most 31 characters.
    static constexpr int kMaxChars = 31;

    // The template's caption is a format with the prompt as its one argument.
    CNameEntryDlg(LPCSTR lpszText, LPCSTR lpszPrompt, CWnd* pParentWnd);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CString m_strText;
    CString m_strPrompt;
};

class CTwoTextDlg : public CDialog {
    DECLARE_DYNAMIC(CTwoTextDlg)
public:
    static constexpr UINT kTemplate = 4177;
    static constexpr UINT kMessageText = 5656;
    // Replace, cancel, skip, and replace this and all further ones: each ends the dialog with its
    // own id; the fourth is enabled only when the caller asks for it.
    static constexpr UINT kFirstButton = 5652;
    static constexpr UINT kSecondButton = 5653;
    static constexpr UINT kThirdButton = 5654;
    static constexpr UINT kFourthButton = 5655;

    CTwoTextDlg(LPCSTR lpszMessage, LPCSTR lpszCaption, BOOL bEnableFourth, CWnd* pParentWnd);

    BOOL OnInitDialog() override;
    void OnChoice(UINT nID);

    CString m_strMessage;
    CString m_strCaption;
    BOOL m_bEnableFourth;

    DECLARE_MESSAGE_MAP()
};

class CSingleTextDlg : public CDialog {
    DECLARE_DYNAMIC(CSingleTextDlg)
public:
    static constexpr UINT kTemplate = 4178;
    static constexpr UINT kTextField = 5663;
    // The text the dialog starts with.
    static constexpr UINT kPresetText = 30230;

    explicit CSingleTextDlg(CWnd* pParentWnd);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    CString m_strText;
};
