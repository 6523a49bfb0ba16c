/*
 * Lets the user pick a named list by filling one list box with the engine's open designs and a
 * second with the lists of the selected design. Rows carry pointers to their objects, which the
 * dialog does not own. Selecting a row copies its text into an edit, and typing in an edit scrolls
 * the matching list box. The edits decide: OnOK takes the name and the path from them, not from
 * the selected rows.
 */
#include "dialogs/list_ref_dialog.h"

#include "dbcore/document/document_walkers.h"
#include "dbcore/document/model_document.h"
#include "dbcore/model_engine.h"
#include "dbcore/named_lists/named_list.h"
#include "dialogs/picker_lists.h"
#include "documents/design/design_file_open.h"
#include "foundation/path_name.h"
#include "foundation/window_utils.h"
#include "platform/afx/core/win_app.h"
#include "platform/afx/dialogs/common_dialog.h"
#include "platform/afx/dialogs/data_exchange.h"
#include "platform/afx/windows/wnd_message_map.h"
#include "platform/win/kernel/file.h"

IMPLEMENT_DYNAMIC(CListRefDlg4059, CDialog)

namespace {

constexpr UINT kDesignFilter = 4708, kDesignExtension = 4709;

// Longer text is cut to kMaxText characters without a message.
CString ReadField(const CEdit& edit) {
    CString text;
    edit.GetWindowText(text);
    return text.Left(CListRefDlg4059::kMaxText);
}

} // namespace

BEGIN_MESSAGE_MAP(CListRefDlg4059, CDialog)
ON_LBN_SELCHANGE(CListRefDlg4059::kDocumentList, OnSelChangeDocument)
ON_LBN_SELCHANGE(CListRefDlg4059::kNameList, OnSelChangeName)
ON_LBN_DBLCLK(CListRefDlg4059::kDocumentList, OnDblClk)
ON_LBN_DBLCLK(CListRefDlg4059::kNameList, OnDblClk)
ON_EN_CHANGE(CListRefDlg4059::kNameEdit, OnEditChangeName)
ON_EN_CHANGE(CListRefDlg4059::kPathEdit, OnEditChangePath)
ON_BN_CLICKED(CListRefDlg4059::kBrowseButton, OnBrowse)
END_MESSAGE_MAP()

CListRefDlg4059::CListRefDlg4059(CNamedList* pCurrentList, CWnd* pParentWnd)
    : CDialog(kTemplate, pParentWnd), m_pCurrentList(pCurrentList) {}

void CListRefDlg4059::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDOK, m_okButton);
    DDX_Control(pDX, kNameEdit, m_nameEdit);
    DDX_Control(pDX, kPathEdit, m_pathEdit);
    DDX_Control(pDX, kNameList, m_nameList);
    DDX_Control(pDX, kDocumentList, m_documentList);
    DDX_Control(pDX, kBrowseButton, m_browseButton);
}

CString CListRefDlg4059::DocumentPath(CModelDocument* pDocument) {
    if (pDocument == nullptr)
        return CString();
    CString path = pDocument->GetPathName();
    CStatus status;
    CModelEngine* pEngine = pDocument->GetModelEngine();
    // The engine is asked when the document has one; otherwise the file itself is tried under the
    // path as given.
    const BOOL bExists =
        pEngine != nullptr ? pEngine->DocumentFileExists(pDocument, status) : CanOpenFile(path, 0);
    const CPathName parts(path);
    // Just a bare name without an existing file goes on from here: in the current folder "/work",
    // an unwritten "pump" becomes "/work/pump". A failure to get the folder also leaves the path
    // as it was.
    if (bExists || !parts.m_strDrive.IsEmpty() || !parts.m_strDirectory.IsEmpty())
        return path;
    char folder[kMaxText + 2] = {};
    if (::GetCurrentDirectoryA(sizeof folder, folder) == 0)
        return path;
    CString prefix(folder);
    // A root folder such as "/" already ends in a separator and must not get a second one.
    if (!prefix.IsEmpty() && prefix.Right(1) != "/" && prefix.Right(1) != "\\")
        prefix += "/";
    return prefix + path;
}

BOOL CListRefDlg4059::OnInitDialog() {
    CStatus status;
    CModelDocument* pCurrent = m_pCurrentList != nullptr ? m_pCurrentList->GetOwner() : nullptr;
    m_strPath = DocumentPath(pCurrent);
    if (m_pCurrentList != nullptr)
        m_strName = m_pCurrentList->GetName(status);
    // The data exchange in this call binds the control members to their windows, so no control can
    // be used before it.
    CDialog::OnInitDialog();
    m_nameEdit.SetWindowText(m_strName);
    // Filled before the path text is set, because setting that text raises OnEditChangePath, which
    // searches this list.
    FillDocumentList();
    m_pathEdit.SetWindowText(m_strPath);
    // The design is looked up by its title. When it is not among the open ones, the edits keep the
    // name and path given and the name list stays empty.
    const int nDocument =
        m_strPath.IsEmpty() ? LB_ERR : m_documentList.FindStringExact(-1, CPathName(m_strPath).m_strTitle);
    if (nDocument != LB_ERR) {
        m_documentList.SetCurSel(nDocument);
        FillNameList();
        // The row was found by title alone, so the path is taken again from the document the row
        // stands for.
        m_pathEdit.SetWindowText(DocumentPath(SelectedDocument()));
        const int nName = m_nameList.FindStringExact(-1, m_strName);
        if (nName != LB_ERR)
            m_nameList.SetCurSel(nName);
    }
    CenterOverMainWindow(m_hWnd);
    return TRUE;
}

// Null when no row is selected; FillNameList and DocumentPath both accept that.
CModelDocument* CListRefDlg4059::SelectedDocument() const {
    const int nSelected = m_documentList.GetCurSel();
    return nSelected != LB_ERR ? static_cast<CModelDocument*>(m_documentList.GetItemDataPtr(nSelected))
                               : nullptr;
}

void CListRefDlg4059::FillDocumentList() {
    m_documentList.ResetContent();
    CModelEngine* pEngine = PickerEngine();
    if (pEngine == nullptr)
        return;
    COpenDocumentIter documents(pEngine);
    CStatus status;
    while (auto* pDocument = static_cast<CModelDocument*>(documents.Next(status))) {
        // The row's index is taken from the answer, since a sorted list box may place the text
        // anywhere; the pointer must go to that same row.
        const int nIndex = m_documentList.AddString(PickerDocumentTitle(pDocument));
        m_documentList.SetItemDataPtr(nIndex, pDocument);
    }
}

void CListRefDlg4059::FillNameList() {
    // Cleared before the document is checked, so that without a selection no names of an earlier
    // design remain.
    m_nameList.ResetContent();
    CModelDocument* pDocument = SelectedDocument();
    if (pDocument == nullptr)
        return;
    CNamedListIter lists(pDocument);
    CStatus status;
    while (CModelObject* pList = lists.Next(status)) {
        CStatus nameStatus;
        const CString name = pList->GetName(nameStatus);
        // The filter starts as "*" and changes in OnOK, which calls this again.
        if (!MatchWildcard(m_strFilter, name, FALSE))
            continue;
        const int nIndex = m_nameList.AddString(name);
        m_nameList.SetItemDataPtr(nIndex, pList);
    }
}

void CListRefDlg4059::OnSelChangeDocument() {
    FillNameList();
    m_pathEdit.SetWindowText(DocumentPath(SelectedDocument()));
}

void CListRefDlg4059::OnSelChangeName() {
    const int nSelected = m_nameList.GetCurSel();
    if (nSelected == LB_ERR)
        return;
    CString name;
    m_nameList.GetText(nSelected, name);
    m_nameEdit.SetWindowText(name);
}

void CListRefDlg4059::ScrollToPrefix(CListBox& list, const CString& text) {
    // Change messages can come while a list is not yet bound to its window; an empty text would
    // match the first row.
    if (list.m_hWnd == nullptr || text.IsEmpty())
        return;
    const int nFound = list.FindString(-1, text);
    if (nFound == LB_ERR)
        return;
    CString entry;
    list.GetText(nFound, entry);
    // Clicking a name puts it into the edit, whose change message leads back here. When the entry
    // found is that very text the list stays still, so the row does not jump away under the mouse.
    if (entry.CompareNoCase(text) != 0)
        list.SetTopIndex(nFound);
}

void CListRefDlg4059::OnEditChangeName() {
    ScrollToPrefix(m_nameList, ReadField(m_nameEdit));
}

void CListRefDlg4059::OnEditChangePath() {
    // The rows show titles, so the folder and the extension are dropped before the search:
    // "/work/pump" looks for "pump".
    ScrollToPrefix(m_documentList, CPathName(ReadField(m_pathEdit)).m_strTitle);
}

void CListRefDlg4059::OnDblClk() {
    // Posted rather than called, so the list box finishes its double click before the dialog can
    // end, and OnOK does the same checks as for the button.
    PostMessage(WM_COMMAND, IDOK, 0);
}

void CListRefDlg4059::OnBrowse() {
    CFileDialog dialog(TRUE, PickerText(kDesignExtension), nullptr, OFN_HIDEREADONLY,
                       PickerText(kDesignFilter), this);
    if (dialog.DoModal() != IDOK)
        return;
    CWaitCursor wait;
    const CString path = dialog.GetPathName();
    // The title is the key of a row: a file whose title is listed is not opened, and the selection
    // stays as it is.
    if (m_documentList.FindStringExact(-1, CPathName(path).m_strTitle) != LB_ERR)
        return;
    // The design opened here is not closed again by this dialog, not even after a cancel.
    CModelDocument* pDocument = OpenDesignFile(path, TRUE, nullptr);
    if (pDocument == nullptr)
        return;
    const int nIndex = m_documentList.AddString(PickerDocumentTitle(pDocument));
    m_documentList.SetItemDataPtr(nIndex, pDocument);
    // Selecting from code sends no selection message, so the steps of OnSelChangeDocument follow
    // by hand.
    m_documentList.SetCurSel(nIndex);
    FillNameList();
    m_pathEdit.SetWindowText(DocumentPath(SelectedDocument()));
}

void CListRefDlg4059::OnOK() {
    const CString name = ReadField(m_nameEdit);
    // Typing "pump*" and pressing OK narrows the name list and keeps the dialog open; pressing OK
    // again with the same pattern changes nothing.
    if (name.FindOneOf("*?") >= 0) {
        if (name != m_strFilter) {
            m_strFilter = name;
            FillNameList();
        }
        return;
    }
    if (name.IsEmpty())
        return;
    m_strName = name;
    const CString path = ReadField(m_pathEdit);
    if (path.IsEmpty())
        return;
    m_strPath = path;
    // A path without an extension gets the design one, and any other extension is kept.
    if (CPathName(path).m_strExtension.IsEmpty())
        m_strPath += "." + PickerText(kDesignExtension);
    // The answers are already in the members, so the dialog ends directly without another data
    // exchange.
    EndDialog(IDOK);
}
