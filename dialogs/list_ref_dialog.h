// CListRefDlg4059 (template 4059): chooses a named list of a design file. It lists the designs the
// engine holds open (another can be opened through a file dialog) and the named lists of the one
// chosen, filtered by a wildcard pattern typed into the name field, and answers the list's name
// and the design's path. The current list given to it is preselected with its design.
#pragma once

#include "platform/afx/dialogs/dialog.h"
#include "platform/afx/windows/controls.h"

class CModelDocument;
class CNamedList;

class CListRefDlg4059 : public CDialog {
    DECLARE_DYNAMIC(CListRefDlg4059)
public:
    static constexpr UINT kTemplate = 4059;
    static constexpr UINT kDocumentList = 5020;
    static constexpr UINT kNameList = 5021;
    static constexpr UINT kBrowseButton = 5036;
    static constexpr UINT kPathEdit = 5076;
    static constexpr UINT kNameEdit = 5077;
    // The longest name or path read from the fields.
    static constexpr int kMaxText = 254;

    // A null list preselects nothing; a null parent means the main window.
    explicit CListRefDlg4059(CNamedList* pCurrentList, CWnd* pParentWnd = nullptr);

    BOOL OnInitDialog() override;
    // A pattern becomes the filter and the dialog stays; a name and a path end it.
    void OnOK() override;
    void OnBrowse();
    void OnSelChangeDocument();
    void OnSelChangeName();
    void OnEditChangeName();
    void OnEditChangePath();
    void OnDblClk();

    // The document's path; a file not written yet, named without a folder, in the current folder.
    static CString DocumentPath(CModelDocument* pDocument);

    CString m_strFilter{"*"};
    // After IDOK: the list's name and the design's path (with the design extension when it had
    // none; its case kept, the file system tells case apart).
    CString m_strName;
    CString m_strPath;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void FillDocumentList();
    void FillNameList();
    CModelDocument* SelectedDocument() const;
    // Scrolls the list so that the first entry that begins with the text is its top one, unless the
    // entry is the text itself.
    static void ScrollToPrefix(CListBox& list, const CString& text);

    CNamedList* m_pCurrentList; // not owned
    CButton m_okButton;
    CEdit m_nameEdit;
    CEdit m_pathEdit;
    CListBox m_nameList;
    CListBox m_documentList;
    CButton m_browseButton;

    DECLARE_MESSAGE_MAP()
};
