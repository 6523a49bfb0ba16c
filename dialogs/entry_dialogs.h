// Small entry dialogs: a new name for an object (CItemNameDlg, template 4101), a new name under a
// prompt (CNameEntryDlg, 4165), two file names (CFilePairDlg, 4162), a question answered by one of
// four buttons (CTwoTextDlg, 4177) and one text (CSingleTextDlg, 4178, the placed-object tool's
// name). Each copies the caller's values into its public members,
// centres itself over the main window and, after the modal run, leaves its result in the members.
#pragma once

#include "platform/afx/dialogs/dialog.h"

class CModelObject;

class CItemNameDlg : public CDialog {
    DECLARE_DYNAMIC(CItemNameDlg)
public:
    static constexpr UINT kTemplate = 4101;
    static constexpr UINT kNameField = 5110;
    static constexpr int kMaxChars = 31;

    // Without a caption id the template's caption is completed with the object's kind.
    CItemNameDlg(LPCSTR lpszName, CModelObject* pObject, CWnd* pParentWnd);
    CItemNameDlg(LPCSTR lpszName, CModelObject* pObject, UINT nCaptionId, CWnd* pParentWnd);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // The name of a kind in the caption (empty for kinds without one).
    static CString KindName(int nKind);

    CString m_strName;
    CModelObject* m_pObject;
    UINT m_nCaptionId = 0;
};

class CFilePairDlg : public CDialog {
    DECLARE_DYNAMIC(CFilePairDlg)
public:
    static constexpr UINT kTemplate = 4162;
    static constexpr UINT kFirstField = 5605;
    static constexpr UINT kSecondField = 5604;
    static constexpr UINT kBrowseButton = 5607;
    static constexpr UINT kFirstPreset = 30231;
    static constexpr UINT kSecondPreset = 30232;

    explicit CFilePairDlg(CWnd* pParentWnd);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Closes only with both names; a missing one takes the focus.
    void OnOK() override;
    void OnBrowse();

    CString m_strFirst;
    CString m_strSecond;

    DECLARE_MESSAGE_MAP()
};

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
