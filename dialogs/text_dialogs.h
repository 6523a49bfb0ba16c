// Small modal dialogs that ask one question each, the browse step they share, and the question
// that offers to show the message log.
//
// CTwoTextDlg4108   two texts under a caption and a prompt (string numbers); its browse button
//                   fills the second text with a file path
// COneTextDlg4078   one text; its browse button fills it with a file path
// CChoiceDlg4104    three buttons, each ending the dialog with its own id; a question icon
// CYesNoDlg4179/80  Yes and No; an exclamation icon
//
// The callers set the public members before DoModal and read them back after IDOK.
#pragma once

#include "dialogs/centered_dialog.h"
#include "platform/afx/dialogs/dialog.h"

class CTwoTextDlg4108 : public CDialog {
    DECLARE_DYNAMIC(CTwoTextDlg4108)
public:
    static constexpr UINT kTemplate = 4108;
    static constexpr UINT kSecondTextEdit = 5113;
    static constexpr UINT kFirstTextEdit = 5112;
    static constexpr UINT kPromptText = 5636;
    static constexpr UINT kBrowseButton = 5637;
    static constexpr int kMaxChars = 128;

    CTwoTextDlg4108(CWnd* pParentWnd, UINT nCaption, UINT nPrompt);

    BOOL OnInitDialog() override;
    void OnBrowse();

    CString m_secondText;
    CString m_firstText;
    CString m_prompt;
    CString m_caption;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()
};

class COneTextDlg4078 : public CCenteredDialog {
    DECLARE_DYNAMIC(COneTextDlg4078)
public:
    static constexpr UINT kTemplate = 4078;
    static constexpr UINT kTextEdit = 5351;
    static constexpr UINT kBrowseButton = 5352;

    explicit COneTextDlg4078(CWnd* pParentWnd);

    void OnBrowse();

    CString m_text;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    DECLARE_MESSAGE_MAP()
};

// A dialog that draws a system icon where a placeholder control stands.
class CIconQuestionDlg : public CDialog {
public:
    CIconQuestionDlg(UINT nTemplate, CWnd* pParentWnd, LPCSTR lpszIcon, UINT nPlaceholder);

    BOOL OnInitDialog() override;
    void OnPaint();

protected:
    DECLARE_MESSAGE_MAP()

private:
    LPCSTR m_lpszIcon;
    UINT m_nPlaceholder;
};

class CChoiceDlg4104 : public CIconQuestionDlg {
public:
    static constexpr UINT kTemplate = 4104;
    static constexpr UINT kFirstButton = 5114;
    static constexpr UINT kSecondButton = 5115;
    static constexpr UINT kThirdButton = 5350;
    static constexpr UINT kIconPlace = 5668;

    explicit CChoiceDlg4104(CWnd* pParentWnd);

    void OnButton(UINT nID);
    void OnThird();

protected:
    DECLARE_MESSAGE_MAP()
};

class CYesNoDlg : public CIconQuestionDlg {
public:
    static constexpr UINT kIconPlace = 5667;

    CYesNoDlg(UINT nTemplate, CWnd* pParentWnd);

    void OnYes();
    void OnNo();

protected:
    DECLARE_MESSAGE_MAP()
};

class CYesNoDlg4179 : public CYesNoDlg {
public:
    static constexpr UINT kTemplate = 4179;
    explicit CYesNoDlg4179(CWnd* pParentWnd) : CYesNoDlg(kTemplate, pParentWnd) {}
};

class CYesNoDlg4180 : public CYesNoDlg {
public:
    static constexpr UINT kTemplate = 4180;
    explicit CYesNoDlg4180(CWnd* pParentWnd) : CYesNoDlg(kTemplate, pParentWnd) {}
};

// The open-file dialog titled by string 7048, with the default extension (a string number, 0 for
// none) and the filter (a string number); TRUE with the chosen full path.
BOOL BrowseFileName(UINT nDefaultExtension, UINT nFilter, CString& rPath);

// Asks message 6865 (Yes, No); on Yes brings the message log's window to the front, restored
// when it was minimised. Answers the message box's result.
int ConfirmAndActivateFrame();
