// CGraphicLibraryDlg (template 4110): the chooser of a library graphic. A list of the library's
// names (5156) beside a preview of the selected graphic over the place of control 5155; OK (or a
// double click) takes the selected name. Opened for a group shape it preselects the shape's name
// and says in its caption that the graphic is replaced.
#pragma once

#include "graphics/library/preview_wnd.h"
#include "platform/afx/dialogs/dialog.h"
#include "platform/afx/windows/controls.h"

class CGraphicElement;
class CGroupShape;

constexpr UINT kLibraryDialogTemplate = 4110;
constexpr UINT kLibraryPreviewPlace = 5155;
constexpr UINT kLibraryNameList = 5156;

class CGraphicLibraryDlg : public CDialog {
public:
    CGraphicLibraryDlg(const CString& chosenName, CWnd* pParent);
    CGraphicLibraryDlg(const CGroupShape* pShape, CWnd* pParent);

    CPreviewWnd m_preview;
    // The name preselected on opening, and the one chosen on OK.
    CString m_chosenName;
    CGraphicElement* m_pElement = nullptr;
    CListBox m_nameList;

    BOOL OnInitDialog() override;
    void OnOK() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnSelectionChange();
    void OnDoubleClick();
    void ShowSelected();
    DECLARE_MESSAGE_MAP()
};
