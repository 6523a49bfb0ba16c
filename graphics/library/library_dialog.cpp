/*
 * Lets the user pick a library graphic by name while a preview follows the selection. Opening
 * fills the list, ties each entry to its shape and selects a starting entry; selection changes
 * then go through ShowSelected. OK copies the selected text into m_chosenName, where the caller
 * can read it after the window is gone.
 */
#include "graphics/library/library_dialog.h"

#include "foundation/window_utils.h"
#include "graphics/library/graphic_library.h"
#include "graphics/shapes/graphic_shapes.h"
#include "platform/afx/dialogs/data_exchange.h"
#include "platform/afx/windows/wnd_message_map.h"

namespace {

constexpr UINT kReplaceCaption = 6827;

} // namespace

BEGIN_MESSAGE_MAP(CGraphicLibraryDlg, CDialog)
ON_LBN_SELCHANGE(kLibraryNameList, OnSelectionChange)
ON_LBN_DBLCLK(kLibraryNameList, OnDoubleClick)
END_MESSAGE_MAP()

CGraphicLibraryDlg::CGraphicLibraryDlg(const CString& chosenName, CWnd* pParent)
    : CDialog(kLibraryDialogTemplate, pParent), m_chosenName(chosenName) {}

CGraphicLibraryDlg::CGraphicLibraryDlg(const CGroupShape* pShape, CWnd* pParent)
    : CDialog(kLibraryDialogTemplate, pParent), m_chosenName(pShape->m_name), m_pElement(pShape->m_pElement) {
}

void CGraphicLibraryDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kLibraryNameList, m_nameList);
}

BOOL CGraphicLibraryDlg::OnInitDialog() {
    // The base call runs DoDataExchange, which attaches m_nameList; the list cannot be filled
    // before that.
    CDialog::OnInitDialog();
    m_preview.CreateOver(kLibraryPreviewPlace, this);
    const CGraphicLibrary& library = GetGraphicLibrary();
    int nExact = -1;
    for (const CString& name : library.GetNames()) {
        const int nItem = m_nameList.AddString(name);
        // The shape travels with the entry, so the preview stays right even if the list sorts its
        // names. It remains the library's property.
        m_nameList.SetItemDataPtr(nItem, const_cast<CGroupShape*>(library.Find(name)));
        if (name == m_chosenName)
            nExact = nItem;
    }
    if (nExact >= 0)
        m_nameList.SetCurSel(nExact);
    // FindString matches a beginning and ignores case, so it serves only when no name is equal;
    // failing that, the first entry is selected.
    const int nFound = m_chosenName.IsEmpty() ? LB_ERR : m_nameList.FindString(-1, m_chosenName);
    m_nameList.SetCurSel(nExact >= 0 ? nExact : nFound != LB_ERR ? nFound : 0);
    ShowSelected();
    if (m_pElement != nullptr) {
        CString caption;
        caption.LoadString(kReplaceCaption);
        SetWindowText(caption);
    }
    CenterOverMainWindow(m_hWnd);
    return TRUE;
}

void CGraphicLibraryDlg::ShowSelected() {
    const int nItem = m_nameList.GetCurSel();
    m_preview.SetObject(nItem != LB_ERR ? static_cast<CDrawObj*>(m_nameList.GetItemDataPtr(nItem)) : nullptr);
    m_preview.Invalidate();
    m_preview.UpdateWindow();
}

void CGraphicLibraryDlg::OnSelectionChange() {
    ShowSelected();
}

void CGraphicLibraryDlg::OnDoubleClick() {
    SendMessage(WM_COMMAND, IDOK, 0);
}

void CGraphicLibraryDlg::OnOK() {
    const int nItem = m_nameList.GetCurSel();
    // Without a selection the dialog stays open.
    if (nItem == LB_ERR)
        return;
    m_nameList.GetText(nItem, m_chosenName);
    EndDialog(IDOK);
}
