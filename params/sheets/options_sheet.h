// The design check's options sheet (caption 4818): the run's options on the general page (4149),
// kept per design in parameter set H, and the pin-class matrix on the matrix page (4168) in the
// cell grid. The sheet edits a working copy of the application's matrix set that has no name and
// so never reaches the profile; OK copies it into the application's set, which is saved then and
// at exit. Cancel leaves the set, set H and the profile as they were.
#pragma once

#include "dialogs/app_property_sheet.h"
#include "params/sets/converter_param_sets.h"
#include "platform/afx/dialogs/property_sheet.h"

#include <array>
#include <memory>

class CCellGridWnd;
class CMatrixParamSet;
class CBrush;

class COptionsGeneralPage : public CPropertyPage {
    DECLARE_DYNAMIC(COptionsGeneralPage)
public:
    static constexpr UINT kTemplate = 4149;
    static constexpr UINT kScopeGroup = 5397;
    static constexpr UINT kRunGroup = 5404; // index 1: remove the markers only
    static constexpr UINT kRemoveButton = 5405;
    static constexpr UINT kFileField = 5401;
    static constexpr UINT kBrowseButton = 5402;
    static constexpr UINT kReportExtension = 4868;
    static constexpr UINT kReportFilter = 4870;

    // The values kept for the design (its path) are offered again for it.
    explicit COptionsGeneralPage(const CString& designPath);
    ~COptionsGeneralPage() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override;
    void OnBrowse();
    void OnEnableControls() { EnableControls(TRUE); }
    void OnDisableControls() { EnableControls(FALSE); }
    // The controls that only a run that checks uses.
    void EnableControls(BOOL bEnable);

    int m_nChoice1 = 0;
    int m_nSwitch5274 = 0;
    int m_nSwitch5273 = 0;
    int m_nSwitch5269 = 0;
    int m_nSwitch5275 = 0;
    CString m_strFile;
    int m_nSwitch5278 = 0;
    int m_nSwitch5279 = 0;
    int m_nSwitch5276 = 0;
    int m_nSwitch5277 = 0;
    int m_nSwitch5630 = 0;
    int m_nSwitch5631 = 0;
    int m_nChoice2 = 0;
    int m_nSwitch5741 = 0;
    CString m_strKey;
    // The caller's radio 5404 (-1 none), which wins over the value kept for the design.
    int m_nPresetChoice2 = -1;

    DECLARE_MESSAGE_MAP()

private:
    std::unique_ptr<CParameterSetH> m_pSet;
};

class COptionsMatrixPage : public CPropertyPage {
    DECLARE_DYNAMIC(COptionsMatrixPage)
public:
    static constexpr UINT kTemplate = 4168;
    static constexpr UINT kGridControl = 5651;
    static constexpr UINT kDefaultsButton = 5403;

    explicit COptionsMatrixPage(CMatrixParamSet* pSet);
    ~COptionsMatrixPage() override;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    void OnDefaults();

    CCellGridWnd* GetGrid() const { return m_pGrid.get(); }
    const char* GetMatrix() const { return m_matrix.data(); }

    DECLARE_MESSAGE_MAP()

private:
    CMatrixParamSet* m_pSet;
    std::array<char, 256> m_matrix{};
    std::unique_ptr<CCellGridWnd> m_pGrid;
    std::unique_ptr<CBrush> m_pBrush;
};

class COptionsSheet : public CAppPropertySheet {
    DECLARE_DYNAMIC(COptionsSheet)
public:
    static constexpr UINT kCaption = 4818;

    // The application's set is edited on a copy; the design's path keys the general page's values.
    COptionsSheet(CMatrixParamSet* pAppSet, const CString& designPath, CWnd* pParentWnd);
    ~COptionsSheet() override;

    void OnOK();

    COptionsGeneralPage& GetGeneralPage() { return *m_pGeneralPage; }
    COptionsMatrixPage& GetMatrixPage() { return *m_pMatrixPage; }
    CMatrixParamSet& GetWorkingSet() { return *m_pWorkingSet; }

    DECLARE_MESSAGE_MAP()

private:
    CMatrixParamSet* m_pAppSet;
    // Made before the pages, which edit it, and deleted after them.
    std::unique_ptr<CMatrixParamSet> m_pWorkingSet;
    std::unique_ptr<COptionsGeneralPage> m_pGeneralPage;
    std::unique_ptr<COptionsMatrixPage> m_pMatrixPage;
};

struct CDesignCheckOptions;

// The check's question for its options: the sheet over the application's set, preset with the
// options' output path (when not empty), design path and radio 5404; on OK the options take the
// general page's values and the set's sixteen rows. FALSE when the user cancelled.
BOOL RunDesignCheckOptionsSheet(CMatrixParamSet* pAppSet, CDesignCheckOptions& options, CWnd* pParentWnd);
