// CObjectDlg4056 (template 4056): the option dialog of the pin-row tool. It edits the row's
// record: the first pin's name and number, line form, electrical type, and the three numbers of
// the row (how many pins, the step of the numbering, the distance in grid steps).
#pragma once

#include "platform/afx/dialogs/dialog.h"

class CPinRowRecord;

class CObjectDlg4056 : public CDialog {
    DECLARE_DYNAMIC(CObjectDlg4056)
public:
    static constexpr UINT kTemplate = 4056;
    static constexpr UINT kPitchField = 5047;
    static constexpr UINT kNumberField = 5092;
    static constexpr UINT kNameField = 5046;
    static constexpr UINT kStepField = 5345;
    static constexpr UINT kCountField = 5090;

    explicit CObjectDlg4056(CPinRowRecord* pRecord, CWnd* pParent = nullptr);
    ~CObjectDlg4056() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CPinRowRecord* m_pRecord; // not owned
};
