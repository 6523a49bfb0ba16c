// The program's print dialog: the system's print dialog with the editor's scaling choices (fit to
// the page, a sheet size, or a percent with offsets), kept in the print settings. Printing without
// the dialog (the application's interactive flag clear) runs it hidden and confirms it at once; a
// stored percent it refuses then cancels it.
#pragma once

#include "platform/afx/dialogs/print_dialog.h"

class CPrintInfo;

class CPrintDialogEx : public CPrintDialog {
    DECLARE_DYNAMIC(CPrintDialogEx)
public:
    static constexpr UINT kTemplate = 4112;
    static constexpr UINT kPercentField = 5169;
    static constexpr UINT kOffsetXField = 5718;
    static constexpr UINT kOffsetYField = 5719;
    static constexpr UINT kScaleModeGroup = 5167;
    static constexpr UINT kSizeGroup = 5161; // 5161 .. 5165
    static constexpr int kSizeCount = 5;
    static constexpr float kMinPercent = 1.0f;
    static constexpr float kMaxPercent = 100.0f;

    // Reads the choices from the print settings.
    explicit CPrintDialogEx(BOOL bPrintSetupOnly, CWnd* pParentWnd = nullptr);
    // Writes them back (unchanged unless the user confirmed).
    ~CPrintDialogEx() override;

    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    // Enables the controls that the scale mode uses.
    virtual void UpdateScaleControls();
    void OnScaleMode();
    // The print template's scaling fields are there (the system's set-up dialog has none).
    BOOL HasScaleControls() const;

    float m_fPercent = 100.0f;
    float m_fOffsetX = 0.0f;
    float m_fOffsetY = 0.0f;
    int m_nScaleMode = 0;
    int m_nSizeIndex = 0;
    BOOL m_bSetupOnly;

    DECLARE_MESSAGE_MAP()
};

// Puts a CPrintDialogEx for printing (template 4112, pages 1 to 0xFFFF) in the print info, at
// page 1, not a preview, printing on.
void SetupPrintDialog(CPrintInfo* pInfo);
// Deletes the print info with its dialog.
void ReleasePrintDialog(CPrintInfo* pInfo);
// The hook of the print set-up dialog: a printer chosen in its list gets the stored orientation.
UINT_PTR CALLBACK PrintSetupHookProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// Whether the size labels are metric: the page of the sheet being printed, else setting 6712.
BOOL IsMetricPrinting();
