/*
 * Asks for a name and a design file, opens that design and settles name clashes before the dialog
 * may end. The constructor fills both strings from the object, OnBrowse can replace the path, and
 * OnOK opens the target and has TargetUsesName look the name up in it. On success the caller finds
 * the results in m_pTarget, m_strName and m_strPath.
 */
#include "documents/design/copy_target_dialog.h"

#include "dbcore/document/model_document.h"
#include "dbcore/document/name_registry.h"
#include "dbcore/objects/model_object.h"
#include "documents/design/design_file_open.h"
#include "foundation/resource_text.h"
#include "foundation/window_utils.h"
#include "platform/afx/core/win_app.h"
#include "platform/afx/dialogs/common_dialog.h"
#include "platform/afx/dialogs/data_exchange.h"
#include "platform/afx/windows/wnd_message_map.h"
#include "platform/win/controls/controls.h"
#include "platform/win/dialogs/message_box.h"

IMPLEMENT_DYNAMIC(CCopyTargetDlg, CDialog)

BEGIN_MESSAGE_MAP(CCopyTargetDlg, CDialog)
ON_BN_CLICKED(CCopyTargetDlg::kBrowseButton, OnBrowse)
END_MESSAGE_MAP()

namespace {

constexpr UINT kSymbolNameTaken = 0xE815;
constexpr UINT kDrawingNameTaken = 0xE816;
constexpr UINT kDesignFilter = 4708;
constexpr UINT kDesignExtension = 4709;
constexpr UINT kBrowseTitle = 7048;

// A null object counts as no symbol, so it is handled like a drawing in the name check and in the
// choice of message.
BOOL IsSymbol(CModelObject* pObject) {
    return pObject != nullptr && pObject->Kind() == WD_KIND_NAMED_LIST;
}

} // namespace

CCopyTargetDlg::CCopyTargetDlg(CModelObject* pObject, CWnd* pParentWnd)
    : CDialog(kTemplate, pParentWnd), m_pObject(pObject) {
    if (pObject != nullptr) {
        CStatus status;
        m_strName = pObject->GetName(status);
        if (CModelDocument* pOwn = pObject->GetDocument(status))
            m_strPath = pOwn->GetPathName();
    }
}

void CCopyTargetDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, static_cast<int>(kNameField), m_strName);
    // The length check acts on the control exchanged last, so it has to follow the name's DDX_Text
    // directly.
    DDV_MaxChars(pDX, m_strName, kMaxNameChars);
    DDX_Text(pDX, static_cast<int>(kPathField), m_strPath);
}

BOOL CCopyTargetDlg::OnInitDialog() {
    const BOOL bResult = CDialog::OnInitDialog();
    CenterWindow();
    return bResult;
}

void CCopyTargetDlg::OnBrowse() {
    // The fields are read first because UpdateData(FALSE) below writes both back; a name typed
    // before browsing would otherwise be lost.
    UpdateData(TRUE);
    const CString extension = LoadText(kDesignExtension);
    const CString filter = LoadText(kDesignFilter);
    const CString title = LoadText(kBrowseTitle);
    CFileDialog dialog(TRUE, extension, nullptr, 0, filter, this);
    // Only the pointer is stored, so the title string must live until DoModal returns.
    dialog.m_ofn.lpstrTitle = title;
    if (dialog.DoModal() != IDOK)
        return;
    m_strPath = dialog.GetPathName();
    UpdateData(FALSE);
}

// Symbols are looked up through the document itself, drawings in its drawing registry. No target
// or no registry counts as a free name.
BOOL CCopyTargetDlg::TargetUsesName() const {
    if (m_pTarget == nullptr)
        return FALSE;
    CStatus status;
    if (IsSymbol(m_pObject))
        return m_pTarget->NameInUse(m_strName, status);
    CNameRegistry* pDrawings = m_pTarget->GetDrawings();
    return pDrawings != nullptr && pDrawings->Find(m_strName, status, TRUE) != nullptr;
}

void CCopyTargetDlg::OnOK() {
    if (!UpdateData(TRUE))
        return;
    // An empty path is not tried at all and ends in the same branch as a design that could not be
    // opened.
    m_pTarget = m_strPath.IsEmpty() ? nullptr : OpenDesignFile(m_strPath, TRUE, this);
    if (m_pTarget == nullptr) {
        if (CWnd* pPath = GetDlgItem(static_cast<int>(kPathField))) {
            // A start of -1 removes the selection, so the path stays as typed and the next key
            // does not replace it.
            pPath->SendMessage(EM_SETSEL, static_cast<WPARAM>(-1), 0);
            pPath->SendMessage(EM_SCROLLCARET, 0, 0);
            pPath->SetFocus();
        }
        return;
    }
    if (TargetUsesName()) {
        CStatus status;
        // The comparison ignores case: an object called Main may go back into its own design as
        // MAIN without a question.
        const BOOL bOwnName = m_pObject != nullptr && m_pObject->GetDocument(status) == m_pTarget &&
                              m_pObject->GetName(status).CompareNoCase(m_strName) == 0;
        // Any answer but OK keeps the dialog open with m_pTarget already set, so a target that is
        // not null does not by itself mean that the dialog ended with IDOK.
        if (!bOwnName && AfxMessageBox(IsSymbol(m_pObject) ? kSymbolNameTaken : kDrawingNameTaken,
                                       MB_OKCANCEL | MB_ICONSTOP) != IDOK)
            return;
    }
    // The caller gets the path as the opened document reports it, which need not be spelled as it
    // was typed.
    m_strPath = m_pTarget->GetPathName();
    EndDialog(IDOK);
}
