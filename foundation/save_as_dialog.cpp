/*
 * Runs the file dialog through two gates that a confirmation and a probe share: OnOK starts the
 * base class's handling, and OnFileNameOK accepts or refuses the name. GetCurrentFolder sends the
 * OK command itself to have the typed name read, and m_bProbing tells both gates that nothing is
 * being confirmed. A real confirmation stores its folder in one static string, from which the next
 * constructor takes its start folder. OnNewFolder uses the probe's folder as the base for a typed
 * name and hands the joined path to CreateDirectoryPath.
 */
#include "foundation/save_as_dialog.h"

#include "foundation/path_name.h"
#include "platform/afx/dialogs/data_exchange.h"
#include "platform/afx/windows/wnd_message_map.h"
#include "platform/win/kernel/error.h"
#include "platform/win/kernel/file.h"
#include "platform/win/kernel/handle.h"

IMPLEMENT_DYNAMIC(CSaveAsDialog, CFileDialog)

namespace {

constexpr int kNewFolderCommand = 2061;
constexpr int kTypesLabel = 1089;  // stc2
constexpr int kFolderList = 1121;  // lst2
constexpr int kFolderShown = 1088; // stc1

// The string is built on the first call, so it can be used whatever the order in which static
// objects are set up.
CString& LastFolder() {
    static CString s_folder;
    return s_folder;
}

bool IsSeparator(char c) {
    return c == '\\' || c == '/';
}

// A missing path yields INVALID_FILE_ATTRIBUTES, which has every bit set; the directory bit alone
// would take it for a folder.
bool IsFolder(LPCSTR lpszPath) {
    DWORD attributes = ::GetFileAttributesA(lpszPath);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

} // namespace

BEGIN_MESSAGE_MAP(CSaveAsDialog, CFileDialog)
ON_BN_CLICKED(kNewFolderCommand, OnNewFolder)
END_MESSAGE_MAP()

// CNewFolderDialog

CNewFolderDialog::CNewFolderDialog(CWnd* pParentWnd) : CDialog(2036, pParentWnd) {}

// Each length check directly follows the exchange of its own field, because a failing check puts
// the focus on the control exchanged last.
void CNewFolderDialog::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, 2063, m_strFolder);
    DDV_MaxChars(pDX, m_strFolder, 128);
    DDX_Text(pDX, 2062, m_strName);
    DDV_MaxChars(pDX, m_strName, 128);
}

// CSaveAsDialog

CSaveAsDialog::CSaveAsDialog(BOOL bOpenFileDialog, LPCSTR lpszDefExt, LPCSTR lpszFileName, DWORD dwFlags,
                             LPCSTR lpszFilter, CWnd* pParentWnd)
    : CFileDialog(bOpenFileDialog, lpszDefExt, lpszFileName, dwFlags, lpszFilter, pParentWnd),
      m_bOpenVariant(bOpenFileDialog) {
    m_ofn.Flags |= OFN_ENABLETEMPLATE;
    m_ofn.lpTemplateName = MAKEINTRESOURCE(IDD_SAVE_AS_FILE_DIALOG);
    if (!LastFolder().IsEmpty()) {
        // The dialog structure holds only a bare pointer, so the text is kept in a member that
        // lives as long as the dialog.
        m_strInitialDir = LastFolder();
        m_ofn.lpstrInitialDir = m_strInitialDir;
    }
}

CString CSaveAsDialog::GetLastFolder() {
    return LastFolder();
}

void CSaveAsDialog::SetLastFolder(LPCSTR lpszFolder) {
    LastFolder() = lpszFolder ? lpszFolder : "";
}

BOOL CSaveAsDialog::OnInitDialog() {
    CFileDialog::OnInitDialog();
    // Both variants load the same template, so the open one hides the command and relabels the
    // types field at run time.
    if (m_bOpenVariant) {
        if (CWnd* pCommand = GetDlgItem(kNewFolderCommand))
            pCommand->ShowWindow(SW_HIDE);
        CString text;
        text.LoadString(61213);
        SetDlgItemText(kTypesLabel, text);
    }
    return TRUE;
}

// A nonzero return keeps the dialog open, zero lets it close. The probe leaves before the creation
// test, so asking for the folder touches no file and shows no message.
BOOL CSaveAsDialog::OnFileNameOK() {
    if (m_bProbing) {
        m_bProbeTookName = TRUE;
        return TRUE; // stay open: GetCurrentFolder only wanted the name taken up
    }
    if (!m_bOpenVariant) {
        // Whether the name can be created. The test creates the file exclusively, so that it knows
        // the file is its own and deletes only that one; a file that exists (even one made since
        // the dialog looked) is opened for writing and left as it is.
        CString name = GetPathName();
        SECURITY_ATTRIBUTES security{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
        HANDLE hFile =
            ::CreateFileA(name, GENERIC_WRITE, 0, &security, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        bool madeHere = hFile != INVALID_HANDLE_VALUE;
        // Taken at once, since a later system call may overwrite the thread's last error.
        DWORD error = madeHere ? 0 : ::GetLastError();
        if (!madeHere && (error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS)) {
            hFile = ::CreateFileA(name, GENERIC_WRITE, 0, &security, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                                  nullptr);
            error = hFile == INVALID_HANDLE_VALUE ? ::GetLastError() : 0;
        }
        // A name in a folder that does not exist gives ERROR_PATH_NOT_FOUND and text 57645. An
        // existing read-only file passes to the second open, fails there with access denied and
        // gives text 57646.
        if (hFile == INVALID_HANDLE_VALUE) {
            CString text;
            text.LoadString(error == ERROR_PATH_NOT_FOUND ? 57645 : 57646);
            MessageBox(text, nullptr, MB_OK | MB_ICONEXCLAMATION);
            return TRUE;
        }
        ::CloseHandle(hFile);
        // The handle was opened without sharing, so the file can be deleted only after it is
        // closed.
        if (madeHere)
            ::DeleteFileA(name);
    }
    return CFileDialog::OnFileNameOK();
}

void CSaveAsDialog::OnOK() {
    CFileDialog::OnOK();
    // Confirmed: the dialog has ended (a refused or probed name keeps it shown).
    if (m_bProbing || !m_hWnd || IsWindowVisible())
        return;
    CPathName path(GetPathName());
    CString directory = path.GetDirectory();
    if (directory.IsEmpty())
        return;
    // The trailing separator goes unless it is the whole directory: 'C:\docs\a.txt' is remembered
    // as 'C:\docs', but 'C:\a.txt' as 'C:\', because 'C:' alone would mean the drive's current
    // folder.
    if (directory.GetLength() > 1 && IsSeparator(directory[directory.GetLength() - 1]))
        directory = directory.Left(directory.GetLength() - 1);
    LastFolder() = path.GetDrive() + directory;
}

// SendMessage returns only after the OK command has been handled, so the flags and m_bProbing can
// be put back right behind it. The overwrite prompt is off meanwhile, or a typed name of an
// existing file would raise a question that the user did not ask for.
CString CSaveAsDialog::GetCurrentFolder() {
    DWORD flags = m_ofn.Flags;
    m_bProbing = TRUE;
    m_bProbeTookName = FALSE;
    m_ofn.Flags &= ~OFN_OVERWRITEPROMPT;
    SendMessage(WM_COMMAND, IDOK, 0);
    m_ofn.Flags = flags;
    m_bProbing = FALSE;
    // The probe's path when the dialog took a name; else (an empty field, or a folder that it
    // opened) the folder it shows.
    CString folderShown;
    GetDlgItemText(kFolderShown, folderShown);
    // The splitter takes the part after the last separator for a file name: 'C:\docs' would lose
    // 'docs', while 'C:\docs/' keeps it in the directory.
    if (!m_bProbeTookName && !folderShown.IsEmpty() && !IsSeparator(folderShown[folderShown.GetLength() - 1]))
        folderShown += "/";
    CPathName path(m_bProbeTookName ? GetPathName() : folderShown);
    return path.GetDrive() + path.GetDirectory();
}

void CSaveAsDialog::OnNewFolder() {
    CString folder = GetCurrentFolder();
    CNewFolderDialog dialog(this);
    dialog.m_strFolder = folder;
    dialog.m_strName.LoadString(0xF126);
    if (dialog.DoModal() != IDOK || dialog.m_strName.IsEmpty())
        return;
    const CString& name = dialog.m_strName;
    // A name with a leading separator or a drive is used as typed. Others are joined to the
    // folder: 'sub\new' under 'C:\docs\' becomes 'C:\docs\sub\new'.
    bool absolute = IsSeparator(name[0]) || (name.GetLength() >= 2 && name[1] == ':');
    CString path = name;
    if (!absolute) {
        path = folder;
        if (!path.IsEmpty() && !IsSeparator(path[path.GetLength() - 1]))
            path += "/";
        path += name;
    }
    CString text;
    // Tested first because CreateDirectoryPath also fails for an existing folder, and this case
    // has its own message.
    if (IsFolder(path)) {
        text.LoadString(2406);
        MessageBox(text, nullptr, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    SECURITY_ATTRIBUTES security{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    if (!CreateDirectoryPath(path, &security)) {
        text.LoadString(2405);
        MessageBox(text, nullptr, MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    // The folder list shows it: a double click on the list, with no folder selected, reads it again.
    if (CWnd* pList = GetDlgItem(kFolderList)) {
        pList->SendMessage(LB_SETCURSEL, static_cast<WPARAM>(-1));
        SendMessage(WM_COMMAND, MAKEWPARAM(kFolderList, LBN_DBLCLK), reinterpret_cast<LPARAM>(pList->m_hWnd));
    }
}

// Tries the whole path first and goes up only when a parent is missing. With just 'C:\a' present,
// 'C:\a\b\c' fails, the recursive call makes 'C:\a\b', and the last line makes 'c'. Folders
// already made stay if a later step fails.
BOOL CreateDirectoryPath(LPCSTR lpszPath, LPSECURITY_ATTRIBUTES lpSecurityAttributes) {
    if (::CreateDirectoryA(lpszPath, lpSecurityAttributes))
        return TRUE;
    if (::GetLastError() != ERROR_PATH_NOT_FOUND)
        return FALSE;
    CString path(lpszPath);
    int at = path.GetLength() - 1;
    while (at > 0 && !IsSeparator(path[at]) && path[at] != ':')
        --at;
    // No parent can be made from a bare name, a lone leading separator or a drive prefix. This
    // ends the recursion, which shortens the path at each level.
    if (at <= 0 || path[at] == ':')
        return FALSE;
    CString parent = path.Left(at);
    if (parent.IsEmpty() || !CreateDirectoryPath(parent, lpSecurityAttributes))
        return FALSE;
    return ::CreateDirectoryA(lpszPath, lpSecurityAttributes);
}
