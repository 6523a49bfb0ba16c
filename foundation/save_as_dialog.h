// The program's file dialog for opening and saving documents and exchange files. It opens in the
// folder confirmed last (in any instance), refuses a save name that cannot be created before it
// closes, and its save variant offers a command that makes a new folder (with any missing folders
// above it) in the folder shown; the open variant hides that command.
#pragma once

#include "platform/afx/dialogs/common_dialog.h"
#include "platform/win/kernel/file.h"

// The new folder's name, asked in the folder shown (template 2036).
class CNewFolderDialog : public CDialog {
public:
    explicit CNewFolderDialog(CWnd* pParentWnd = nullptr);

    CString m_strFolder; // control 2063
    CString m_strName;   // control 2062

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};

class CSaveAsDialog : public CFileDialog {
    DECLARE_DYNAMIC(CSaveAsDialog)
public:
    CSaveAsDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt = nullptr, LPCSTR lpszFileName = nullptr,
                  DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCSTR lpszFilter = nullptr,
                  CWnd* pParentWnd = nullptr);

    BOOL OnInitDialog() override;
    BOOL OnFileNameOK() override;
    // The drive and folder the dialog shows, with what the user typed into the name field taken up.
    CString GetCurrentFolder();
    void OnNewFolder();

    // The folder the next dialog opens in; empty until a dialog is confirmed.
    static CString GetLastFolder();
    static void SetLastFolder(LPCSTR lpszFolder);

protected:
    void OnOK() override;

    BOOL m_bProbing = FALSE;
    BOOL m_bOpenVariant;

    DECLARE_MESSAGE_MAP()

private:
    BOOL m_bProbeTookName = FALSE; // OnFileNameOK saw the probe's path
    CString m_strInitialDir;
};

// Creates a folder and any missing folders above it.
BOOL CreateDirectoryPath(LPCSTR lpszPath, LPSECURITY_ATTRIBUTES lpSecurityAttributes);

// The file dialog's template of the program (the extra new-folder command 2061).
#define IDD_SAVE_AS_FILE_DIALOG 0x7005
