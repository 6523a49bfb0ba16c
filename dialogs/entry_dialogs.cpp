/*
 * Runs small prompts on the AFX exchange cycle: the base OnInitDialog calls DoDataExchange to fill
 * the controls, and UpdateData(TRUE) runs the same function to read them back, so a handler must
 * exchange before it relies on a member. Caption and button texts are set after the base
 * OnInitDialog. The modal dialogs end through EndDialog, and the caller takes the returned id or
 * the members. The name pair dialog instead pushes its values to a CDesignDoc and goes away
 * through DestroyWindow and PostNcDestroy.
 */
#include "dialogs/entry_dialogs.h"

#include "dbcore/drawings/drawing.h"
#include "dbcore/objects/model_object.h"
#include "documents/design/design_doc.h"
#include "foundation/window_utils.h"
#include "platform/afx/core/win_app.h"
#include "platform/afx/dialogs/common_dialog.h"
#include "platform/afx/dialogs/data_exchange.h"
#include "platform/afx/windows/wnd_message_map.h"

#include <algorithm>
#include <string>

IMPLEMENT_DYNAMIC(CItemNameDlg, CDialog)
IMPLEMENT_DYNAMIC(CFilePairDlg, CDialog)
IMPLEMENT_DYNAMIC(CNameEntryDlg, CDialog)
IMPLEMENT_DYNAMIC(CTwoTextDlg, CDialog)
IMPLEMENT_DYNAMIC(CSingleTextDlg, CDialog)
IMPLEMENT_DYNAMIC(CNamePairDlg, CDialog)
IMPLEMENT_DYNAMIC(CObjectInfoDlg, CDialog)

namespace {

// The kinds an object name dialog names in its caption, with their texts.
struct KindNameEntry {
    int nKind;
    UINT nTextId;
};
// Each kind may stand here once: KindName scans to the end without stopping, so a later duplicate
// would replace the earlier text.
constexpr KindNameEntry kKindNames[] = {
    {9, 6407},  {10, 6406}, {31, 6276}, {33, 7058}, {34, 7059},
    {35, 7060}, {37, 6434}, {49, 6722}, {64, 7061}, {78, 6435},
};

// The caption of an object name dialog: the template's caption, then the kind's name.
constexpr char kItemCaptionFormat[] = "%s %s";

} // namespace

CItemNameDlg::CItemNameDlg(LPCSTR lpszName, CModelObject* pObject, CWnd* pParentWnd)
    : CItemNameDlg(lpszName, pObject, 0, pParentWnd) {}

CItemNameDlg::CItemNameDlg(LPCSTR lpszName, CModelObject* pObject, UINT nCaptionId, CWnd* pParentWnd)
    : CDialog(kTemplate, pParentWnd), m_strName(lpszName), m_pObject(pObject), m_nCaptionId(nCaptionId) {}

CString CItemNameDlg::KindName(int nKind) {
    CString text;
    for (const KindNameEntry& entry : kKindNames) {
        if (entry.nKind == nKind)
            text.LoadString(entry.nTextId);
    }
    return text;
}

BOOL CItemNameDlg::OnInitDialog() {
    BOOL bResult = CDialog::OnInitDialog();
    CString caption;
    if (m_nCaptionId != 0) {
        caption.LoadString(m_nCaptionId);
    } else {
        // Starts empty, so a window without a caption gives an empty prefix; a longer caption is
        // cut to 127 characters.
        char own[128] = "";
        ::GetWindowTextA(m_hWnd, own, sizeof own);
        CStatus status;
        const CString kind = m_pObject != nullptr ? KindName(m_pObject->GetKind(status)) : CString();
        caption.Format(kItemCaptionFormat, own, kind.GetString());
        // Without an object, or with a kind missing from the table, the format leaves a space at
        // the end, which is removed here.
        caption.TrimRight();
    }
    ::SetWindowTextA(m_hWnd, caption);
    CenterOverMainWindow(m_hWnd);
    return bResult;
}

void CItemNameDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kNameField, m_strName);
    DDV_MaxChars(pDX, m_strName, kMaxChars);
    CStatus status;
    // Checked only when saving, so an existing name with '~' can still be shown. An empty name
    // passes, since Left(1) is then empty too. Fail() throws out of the exchange, which makes
    // UpdateData return FALSE and keeps the dialog open.
    if (pDX->m_bSaveAndValidate && m_strName.Left(1) == "~" && m_pObject != nullptr &&
        CDrawing::IsDrawingKind(m_pObject->GetKind(status))) {
        AfxMessageBox(kReservedDrawingName, MB_OK | MB_ICONEXCLAMATION);
        pDX->Fail();
    }
}

BEGIN_MESSAGE_MAP(CFilePairDlg, CDialog)
ON_BN_CLICKED(CFilePairDlg::kBrowseButton, OnBrowse)
END_MESSAGE_MAP()

CFilePairDlg::CFilePairDlg(CWnd* pParentWnd) : CCenteredDialog(kTemplate, pParentWnd) {
    m_strFirst.LoadString(kFirstPreset);
    m_strSecond.LoadString(kSecondPreset);
}

void CFilePairDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kFirstField, m_strFirst);
    DDX_Text(pDX, kSecondField, m_strSecond);
}

void CFilePairDlg::OnBrowse() {
    CString defaultExt, filter;
    defaultExt.LoadString(4709);
    filter.LoadString(4708);
    CFileDialog dialog(TRUE, defaultExt, nullptr, OFN_HIDEREADONLY, filter, this);
    if (dialog.DoModal() != IDOK)
        return;
    // Reads the fields first: UpdateData(FALSE) below writes both of them, and would otherwise put
    // back the old second name over what the user has typed.
    UpdateData(TRUE);
    m_strFirst = dialog.GetPathName();
    UpdateData(FALSE);
}

// Ends the dialog itself instead of calling the base. The first field is tested first, so it gets
// the focus when both are empty; a field holding just a blank counts as filled.
void CFilePairDlg::OnOK() {
    if (!UpdateData(TRUE))
        return;
    if (m_strFirst.IsEmpty()) {
        ::SetFocus(::GetDlgItem(m_hWnd, static_cast<int>(kFirstField)));
        return;
    }
    if (m_strSecond.IsEmpty()) {
        ::SetFocus(::GetDlgItem(m_hWnd, static_cast<int>(kSecondField)));
        return;
    }
    EndDialog(IDOK);
}

CNameEntryDlg::CNameEntryDlg(LPCSTR lpszText, LPCSTR lpszPrompt, CWnd* pParentWnd)
    : CDialog(kTemplate, pParentWnd), m_strText(lpszText), m_strPrompt(lpszPrompt) {}

BOOL CNameEntryDlg::OnInitDialog() {
    BOOL bResult = CDialog::OnInitDialog();
    char format[128] = "";
    ::GetWindowTextA(m_hWnd, format, sizeof format);
    // The template's caption holds one %s, which becomes the prompt; the whole stays within 127
    // characters. The prompt is put in as text, never read as a format.
    std::string caption = format;
    // A caption "Name of %s" with the prompt "net" becomes "Name of net". A caption without %s
    // stays as it is, and the prompt is then not shown.
    if (const size_t at = caption.find("%s"); at != std::string::npos)
        caption.replace(at, 2, m_strPrompt.GetString());
    ::SetWindowTextA(m_hWnd, caption.substr(0, 127).c_str());
    CenterOverMainWindow(m_hWnd);
    return bResult;
}

void CNameEntryDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kTextField, m_strText);
    DDV_MaxChars(pDX, m_strText, kMaxChars);
}

BEGIN_MESSAGE_MAP(CTwoTextDlg, CDialog)
ON_COMMAND_RANGE(CTwoTextDlg::kFirstButton, CTwoTextDlg::kFourthButton, OnChoice)
END_MESSAGE_MAP()

CTwoTextDlg::CTwoTextDlg(LPCSTR lpszMessage, LPCSTR lpszCaption, BOOL bEnableFourth, CWnd* pParentWnd)
    : CDialog(kTemplate, pParentWnd), m_strMessage(lpszMessage), m_strCaption(lpszCaption),
      m_bEnableFourth(bEnableFourth) {}

BOOL CTwoTextDlg::OnInitDialog() {
    BOOL bResult = CDialog::OnInitDialog();
    ::SetWindowTextA(m_hWnd, m_strCaption);
    ::SetDlgItemTextA(m_hWnd, static_cast<int>(kMessageText), m_strMessage);
    // Has to be set between construction and DoModal, as it is read just here.
    if (m_nButtonTexts != 0) {
        CString texts;
        texts.LoadString(m_nButtonTexts);
        const std::string all(static_cast<LPCSTR>(texts));
        size_t nStart = 0;
        // For "A\nB" the first button gets "A", the second "B", and nStart becomes 4, past the
        // size of 3, so the other two keep the template's texts. The <= lets an empty last line
        // through: "A\n" blanks the second button.
        for (UINT nButton = kFirstButton; nButton <= kFourthButton && nStart <= all.size(); ++nButton) {
            // The last line has no newline, so find gives npos; without the clamp to the size,
            // nEnd + 1 would wrap to 0 and the scan would start over.
            const size_t nEnd = std::min(all.find('\n', nStart), all.size());
            ::SetDlgItemTextA(m_hWnd, static_cast<int>(nButton), all.substr(nStart, nEnd - nStart).c_str());
            nStart = nEnd + 1;
        }
    }
    if (HWND hFourth = ::GetDlgItem(m_hWnd, static_cast<int>(kFourthButton)))
        ::EnableWindow(hFourth, m_bEnableFourth ? TRUE : FALSE);
    CenterOverMainWindow(m_hWnd);
    return bResult;
}

// DoModal returns the button's id, 5652 to 5655, never IDOK. Escape still ends the dialog with
// IDCANCEL through the base class, so callers have to expect that value as well.
void CTwoTextDlg::OnChoice(UINT nID) {
    // A disabled button sends nothing, but a posted command would still arrive here.
    if (nID == kFourthButton && !m_bEnableFourth)
        return;
    EndDialog(static_cast<int>(nID));
}

CSingleTextDlg::CSingleTextDlg(CWnd* pParentWnd) : CCenteredDialog(kTemplate, pParentWnd) {
    m_strText.LoadString(kPresetText);
}

void CSingleTextDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kTextField, m_strText);
}

// The range covers all three buttons because their ids are consecutive and ascending;
// OnModeButton's subtraction rests on the same order.
BEGIN_MESSAGE_MAP(CNamePairDlg, CDialog)
ON_COMMAND_RANGE(CNamePairDlg::kModeButtons[0], CNamePairDlg::kModeButtons[2], OnModeButton)
END_MESSAGE_MAP()

CNamePairDlg::CNamePairDlg(CDesignDoc* pTarget, LPCSTR lpszFirst, LPCSTR lpszSecond, int nFirstFlag,
                           int nSecondFlag, CWnd* pParentWnd)
    : m_pTarget(pTarget), m_strFirst(lpszFirst), m_strSecond(lpszSecond), m_nFirstFlag(nFirstFlag),
      m_nSecondFlag(nSecondFlag) {
    // Comes after the members are set, because creating the window runs DoDataExchange, which
    // shows them. The object must be allocated with new, since PostNcDestroy deletes it.
    Create(kTemplate, pParentWnd);
}

void CNamePairDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, kFirstFlagCheck, m_nFirstFlag);
    DDX_Text(pDX, kFirstField, m_strFirst);
    DDX_Text(pDX, kSecondField, m_strSecond);
    for (int i = 0; i < 3; ++i)
        DDX_Check(pDX, kOptionChecks[i], m_anOptions[i]);
}

// The names are passed by address and belong to this dialog, so those addresses end with it.
void CNamePairDlg::HandToTarget(int nMode, BOOL bFinal) {
    if (m_pTarget != nullptr)
        m_pTarget->SetNamePair(nMode, &m_strFirst, &m_strSecond, m_nFirstFlag, m_nSecondFlag, bFinal);
}

void CNamePairDlg::OnModeButton(UINT nID) {
    if (!UpdateData(TRUE))
        return;
    // The mode is the distance from the first button: 5642 - 5641 gives mode 1.
    HandToTarget(static_cast<int>(nID - kModeButtons[0]), FALSE);
}

// Reads no fields, so the target gets the values of the last exchange. The call must precede
// DestroyWindow, which leads to PostNcDestroy and deletes this object; nothing may touch a member
// afterwards.
void CNamePairDlg::OnCancel() {
    HandToTarget(2, TRUE);
    DestroyWindow();
}

// The pointer is cleared only if it is still this dialog, so another one registered meanwhile
// stays known to the target. The deletion has to be the last statement.
void CNamePairDlg::PostNcDestroy() {
    // Taken down some other way than Cancel: the project must not keep a pointer to a deleted
    // dialog.
    if (m_pTarget != nullptr && m_pTarget->GetNamePairDialog() == this)
        m_pTarget->SetNamePairDialog(nullptr);
    delete this;
}

namespace {

// Between the joined first and second texts and the third.
constexpr char kInfoSeparator[] = "\r\n";

} // namespace

CObjectInfoDlg::CObjectInfoDlg(const CObjectInfoRecord& source, CWnd* pParentWnd)
    : CCenteredDialog(kTemplate, pParentWnd), m_strText(ComposeText(source)) {}

// "A", "B" and "C" give "AB", a line break, then "C"; the break stays even when the third text is
// empty. Being static, it can run in the constructor's initializer list before the members exist.
CString CObjectInfoDlg::ComposeText(const CObjectInfoRecord& source) {
    return source.m_strFirst + source.m_strSecond + kInfoSeparator + source.m_strThird;
}

void CObjectInfoDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kTextField, m_strText);
}
