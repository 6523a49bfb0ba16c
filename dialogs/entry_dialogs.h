// Small entry dialogs: a new name for an object (CItemNameDlg, template 4101), a new name under a
// prompt (CNameEntryDlg, 4165), two file names (CFilePairDlg, 4162), a question answered by one of
// four buttons (CTwoTextDlg, 4177), one text (CSingleTextDlg, 4178, the placed-object tool's
// name), the project's name pair (CNamePairDlg, 4164, modeless) and the texts of a placed net
// symbol (CObjectInfoDlg, 4181). Each copies the caller's values into its public members,
// centres itself over the main window and, after the modal run, leaves its result in the members.
#pragma once

#include "dialogs/centered_dialog.h"
#include "graphics/shapes/object_info_record.h"
#include "platform/afx/dialogs/dialog.h"

class CDesignDoc;
class CModelObject;

class CItemNameDlg : public CDialog {
    DECLARE_DYNAMIC(CItemNameDlg)
public:
    static constexpr UINT kTemplate = 4101;
    static constexpr UINT kNameField = 5110;
    static constexpr int kMaxChars = 31;
    // A drawing's name may not take the leading '~' of the program's own drawings.
    static constexpr UINT kReservedDrawingName = 59430;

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

class CFilePairDlg : public CCenteredDialog {
    DECLARE_DYNAMIC(CFilePairDlg)
public:
    static constexpr UINT kTemplate = 4162;
    static constexpr UINT kFirstField = 5605;
    static constexpr UINT kSecondField = 5604;
    static constexpr UINT kBrowseButton = 5607;
    static constexpr UINT kFirstPreset = 30231;
    static constexpr UINT kSecondPreset = 30232;

    explicit CFilePairDlg(CWnd* pParentWnd);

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
    // A question other than the replace question names its four answers: a string of the four
    // button texts, one a line; 0 keeps the template's.
    UINT m_nButtonTexts = 0;

    DECLARE_MESSAGE_MAP()
};

class CSingleTextDlg : public CCenteredDialog {
    DECLARE_DYNAMIC(CSingleTextDlg)
public:
    static constexpr UINT kTemplate = 4178;
    static constexpr UINT kTextField = 5663;
    // The text the dialog starts with.
    static constexpr UINT kPresetText = 30230;

    explicit CSingleTextDlg(CWnd* pParentWnd);

    void DoDataExchange(CDataExchange* pDX) override;

    CString m_strText;
};

// Modeless: made and shown by its constructor, it hands the two names to its project with each
// of its three buttons and lives until it is closed, then deletes itself. The project keeps the
// pointer that the caller registers with it (CDesignDoc::SetNamePairDialog).
class CNamePairDlg : public CCenteredDialog {
    DECLARE_DYNAMIC(CNamePairDlg)
public:
    static constexpr UINT kTemplate = 4164;
    static constexpr UINT kFirstFlagCheck = 5269;
    static constexpr UINT kFirstField = 5613;
    static constexpr UINT kSecondField = 5606;
    static constexpr UINT kOptionChecks[3] = {5646, 5645, 5644};
    // The buttons of modes 0, 1 and 2.
    static constexpr UINT kModeButtons[3] = {5641, 5642, 5643};

    // The window exists when the constructor returns, unless it could not be made (no handle).
    CNamePairDlg(CDesignDoc* pTarget, LPCSTR lpszFirst, LPCSTR lpszSecond, int nFirstFlag, int nSecondFlag,
                 CWnd* pParentWnd);

    void DoDataExchange(CDataExchange* pDX) override;
    // A mode button: the names as typed go to the project.
    void OnModeButton(UINT nID);
    // The last call to the project, then the window goes.
    void OnCancel() override;
    void PostNcDestroy() override;

    CDesignDoc* m_pTarget;
    CString m_strFirst;
    CString m_strSecond;
    int m_nFirstFlag;
    int m_nSecondFlag;
    int m_anOptions[3] = {0, 0, 0};

    DECLARE_MESSAGE_MAP()

private:
    void HandToTarget(int nMode, BOOL bFinal);
};

class CObjectInfoDlg : public CCenteredDialog {
    DECLARE_DYNAMIC(CObjectInfoDlg)
public:
    static constexpr UINT kTemplate = 4181;
    static constexpr UINT kTextField = 5669;

    CObjectInfoDlg(const CObjectInfoRecord& source, CWnd* pParentWnd);

    void DoDataExchange(CDataExchange* pDX) override;
    // The first and second texts run together, then the separator and the third.
    static CString ComposeText(const CObjectInfoRecord& source);

    CString m_strText;
};
