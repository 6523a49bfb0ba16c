#include "dialogs/numbered_record_dialog.h"

#include "dialogs/attr_record_dialogs.h"
#include "foundation/window_utils.h"
#include "graphics/shapes/attr_record.h"
#include "platform/afx/core/win_app.h"
#include "platform/win/controls/controls.h"

#include <cstdio>

namespace {

constexpr int kMaxTextChars = 254;

CString ItemText(HWND hDialog, UINT nId) {
    char text[kMaxTextChars + 1] = "";
    ::GetDlgItemTextA(hDialog, static_cast<int>(nId), text, sizeof text);
    return text;
}

void SetNumber(HWND hDialog, UINT nId, int nValue) {
    CString text;
    text.Format("%d", nValue);
    ::SetDlgItemTextA(hDialog, static_cast<int>(nId), text);
}

} // namespace

IMPLEMENT_DYNAMIC(CObjectDlg4056, CDialog)

CObjectDlg4056::CObjectDlg4056(CPinRowRecord* pRecord, CWnd* pParent)
    : CDialog(kTemplate, pParent), m_pRecord(pRecord) {}

CObjectDlg4056::~CObjectDlg4056() = default;

BOOL CObjectDlg4056::OnInitDialog() {
    const BOOL bResult = CDialog::OnInitDialog();
    ::SetDlgItemTextA(m_hWnd, kNameField, m_pRecord->GetNameText());
    ::SetDlgItemTextA(m_hWnd, kNumberField, m_pRecord->GetNumberText());
    SetNumber(m_hWnd, kCountField, m_pRecord->m_nCount);
    SetNumber(m_hWnd, kStepField, m_pRecord->m_nStep);
    SetNumber(m_hWnd, kPitchField, m_pRecord->m_nPitch);
    FillStyleList(::GetDlgItem(m_hWnd, WD_ATTR_STYLE_LIST), *m_pRecord);
    FillTypeList(::GetDlgItem(m_hWnd, WD_ATTR_TYPE_LIST), m_pRecord->m_nTypeCode, 7);
    CenterOverMainWindow(m_hWnd);
    return bResult;
}

void CObjectDlg4056::OnOK() {
    // The pitch, the step and the count, in this order, through one value that starts at 0; the
    // first field that holds no number stops the OK with the focus on it (the fields read before
    // it keep their new values). An empty field converts nothing and takes the value as it stands:
    // an empty pitch stores 0, an empty step the pitch just read.
    int nValue = 0;
    struct Field {
        UINT nId;
        int CPinRowRecord::*pValue;
    };
    for (const Field field :
         {Field{kPitchField, &CPinRowRecord::m_nPitch}, Field{kStepField, &CPinRowRecord::m_nStep},
          Field{kCountField, &CPinRowRecord::m_nCount}}) {
        if (std::sscanf(ItemText(m_hWnd, field.nId), "%d", &nValue) == 0) {
            AfxMessageBox(4722, MB_OK | MB_ICONEXCLAMATION);
            ::SetFocus(::GetDlgItem(m_hWnd, static_cast<int>(field.nId)));
            return;
        }
        m_pRecord->*field.pValue = nValue;
    }
    m_pRecord->GetNameText() = ItemText(m_hWnd, kNameField);
    m_pRecord->GetNumberText() = ItemText(m_hWnd, kNumberField);
    ReadStyleAndType(m_hWnd, *m_pRecord);
    m_pRecord->m_nRanged = 0;
    EndDialog(IDOK);
}
