/*
 * Asks for the options of a design check on two pages, one of general choices kept per design and
 * one with a rule matrix. RunDesignCheckOptionsSheet puts the caller's options into the general
 * page, runs the sheet and, after OK, reads the page's members back. The matrix page edits the
 * sheet's unnamed working set, which COptionsSheet::OnOK copies into the application's set. The
 * general page writes its own parameter set in its OnOK and lets go of it on OK and Cancel alike.
 */
#include "params/sheets/options_sheet.h"

#include "converters/common/converter_host.h"
#include "dialogs/cell_grid_wnd.h"
#include "dialogs/text_dialogs.h"
#include "params/sets/matrix_param_set.h"
#include "params/sets/param_set.h"
#include "platform/afx/dialogs/data_exchange.h"
#include "platform/afx/gdi/gdi_object.h"
#include "platform/afx/windows/wnd_message_map.h"

#include <algorithm>
#include <iterator>

IMPLEMENT_DYNAMIC(COptionsGeneralPage, CPropertyPage)
IMPLEMENT_DYNAMIC(COptionsMatrixPage, CPropertyPage)
IMPLEMENT_DYNAMIC(COptionsSheet, CAppPropertySheet)

namespace {

constexpr int kCount = CMatrixParamSet::kCount;
constexpr char kDefaultFile[] = "design.chk";

// What a run that only removes the markers leaves unused, zero-terminated.
constexpr UINT s_checkControls[] = {5397, 5398, 5275, 5274, 5273, 5631, 5630, 5276, 5277,
                                    5278, 5279, 5269, 5406, 5401, 5402, 5741, 0};

} // namespace

// --- COptionsGeneralPage ---

BEGIN_MESSAGE_MAP(COptionsGeneralPage, CPropertyPage)
ON_BN_CLICKED(COptionsGeneralPage::kBrowseButton, OnBrowse)
ON_BN_CLICKED(COptionsGeneralPage::kRunGroup, OnEnableControls)
ON_BN_CLICKED(COptionsGeneralPage::kRemoveButton, OnDisableControls)
END_MESSAGE_MAP()

COptionsGeneralPage::COptionsGeneralPage(const CString& designPath)
    : CPropertyPage(kTemplate), m_strFile(kDefaultFile), m_strKey(CanonicalDesignKey(designPath)),
      m_pSet(std::make_unique<CParameterSetH>(m_strKey)) {}

COptionsGeneralPage::~COptionsGeneralPage() = default;

BOOL COptionsGeneralPage::OnInitDialog() {
    // Kept values count only when they were stored for this same design. The empty key is excluded
    // because designs without a path would all match each other through it.
    if (m_pSet != nullptr && !m_strKey.IsEmpty() && IsSameNameNoCase(m_pSet->GetText2(), m_strKey)) {
        // An empty kept name does not replace the file name already there, be it the caller's or
        // the default.
        if (!m_pSet->GetText1().IsEmpty())
            m_strFile = m_pSet->GetText1();
        m_nChoice1 = m_pSet->GetFlag11();
        m_nChoice2 = m_pSet->GetFlag12();
        m_nSwitch5269 = m_pSet->GetSwitch(1);
        m_nSwitch5273 = m_pSet->GetSwitch(2);
        m_nSwitch5274 = m_pSet->GetSwitch(3);
        m_nSwitch5630 = m_pSet->GetSwitch(4);
        m_nSwitch5631 = m_pSet->GetSwitch(5);
        m_nSwitch5279 = m_pSet->GetSwitch(6);
        m_nSwitch5275 = m_pSet->GetSwitch(7);
        m_nSwitch5276 = m_pSet->GetSwitch(8);
        m_nSwitch5277 = m_pSet->GetSwitch(9);
        m_nSwitch5278 = m_pSet->GetSwitch(10);
        m_nSwitch5741 = m_pSet->GetFlag13();
    }
    // Applied after the kept values so that the caller's run or remove choice wins over the one
    // stored for the design; a negative preset leaves the stored one.
    if (m_nPresetChoice2 >= 0)
        m_nChoice2 = m_nPresetChoice2;
    // The base call moves the members into the controls, so every value has to be settled before
    // it.
    CPropertyPage::OnInitDialog();
    EnableControls(m_nChoice2 == 0);
    return TRUE;
}

void COptionsGeneralPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Radio(pDX, kScopeGroup, m_nChoice1);
    DDX_Check(pDX, 5274, m_nSwitch5274);
    DDX_Check(pDX, 5273, m_nSwitch5273);
    DDX_Check(pDX, 5269, m_nSwitch5269);
    DDX_Check(pDX, 5275, m_nSwitch5275);
    DDX_Text(pDX, kFileField, m_strFile);
    DDX_Check(pDX, 5278, m_nSwitch5278);
    DDX_Check(pDX, 5279, m_nSwitch5279);
    DDX_Check(pDX, 5276, m_nSwitch5276);
    DDX_Check(pDX, 5277, m_nSwitch5277);
    DDX_Check(pDX, 5630, m_nSwitch5630);
    DDX_Check(pDX, 5631, m_nSwitch5631);
    // DDX_Radio gives the button's zero-based place in its group: 0 is the check run, for which
    // the check's controls are enabled, and 1 the removal, for which they are disabled.
    DDX_Radio(pDX, kRunGroup, m_nChoice2);
    DDX_Check(pDX, 5741, m_nSwitch5741);
}

void COptionsGeneralPage::EnableControls(BOOL bEnable) {
    // The loop ends at the zero entry, so a new control id has to go before it. An id without a
    // control in the dialog is skipped.
    for (const UINT* pId = s_checkControls; *pId != 0; ++pId)
        if (HWND hControl = ::GetDlgItem(m_hWnd, static_cast<int>(*pId)))
            ::EnableWindow(hControl, bEnable);
}

void COptionsGeneralPage::OnBrowse() {
    // Takes the user's present edits into the members first; otherwise the UpdateData(FALSE) below
    // would put the old values back into all the other controls.
    UpdateData(TRUE);
    CString path;
    if (!BrowseFileName(kReportExtension, kReportFilter, path))
        return;
    m_strFile = path;
    UpdateData(FALSE);
}

void COptionsGeneralPage::OnOK() {
    if (m_pSet != nullptr) {
        CParamValuesH values{};
        // Items 6926 to 6937 in order.
        const int anFlags[12] = {m_nChoice1,    m_nChoice2,    m_nSwitch5269, m_nSwitch5273,
                                 m_nSwitch5274, m_nSwitch5630, m_nSwitch5631, m_nSwitch5279,
                                 m_nSwitch5275, m_nSwitch5276, m_nSwitch5277, m_nSwitch5278};
        // The order of the array matters, since OnInitDialog reads it back by position: the two
        // choices as flags 11 and 12, then the rest as switches 1 to 10. m_nSwitch5269, third
        // here, comes back as switch 1.
        std::copy(std::begin(anFlags), std::end(anFlags), values.anFlags);
        values.strText1 = m_strFile;
        values.strKey = m_strKey;
        values.nFlag13 = m_nSwitch5741;
        m_pSet->SetValues(values);
        // A design without a path has no section of its own to keep its values in.
        if (!m_strKey.IsEmpty())
            m_pSet->NotifyAllAttach(FALSE);
        // Dropping the set makes a further call of OnOK skip the writing.
        m_pSet.reset();
    }
    CPropertyPage::OnOK();
}

void COptionsGeneralPage::OnCancel() {
    // Nothing was put into the set before OK, so letting it go here discards the edits.
    m_pSet.reset();
    CPropertyPage::OnCancel();
}

// --- COptionsMatrixPage ---

BEGIN_MESSAGE_MAP(COptionsMatrixPage, CPropertyPage)
ON_WM_CTLCOLOR()
ON_BN_CLICKED(COptionsMatrixPage::kDefaultsButton, OnDefaults)
END_MESSAGE_MAP()

COptionsMatrixPage::COptionsMatrixPage(CMatrixParamSet* pSet) : CPropertyPage(kTemplate), m_pSet(pSet) {
    m_matrix.fill('-');
}

COptionsMatrixPage::~COptionsMatrixPage() {
    // The grid was handed a pointer to m_matrix, so it goes here, while that array still exists.
    m_pBrush.reset();
    m_pGrid.reset();
}

void COptionsMatrixPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    if (m_pSet == nullptr)
        return;
    if (pDX->m_bSaveAndValidate) {
        // Without a grid (the page never made its controls) nothing was edited: the set keeps
        // its rows.
        if (m_pGrid == nullptr)
            return;
        // Has to come before the loop: it brings the grid's edits into m_matrix, from which the
        // cells are read. The matrix is stored row by row, so row 2, column 3 is at 2 * kCount +
        // 3.
        m_pGrid->UpdateMatrix();
        for (int nRow = 0; nRow < kCount; ++nRow)
            for (int nColumn = 0; nColumn < kCount; ++nColumn)
                m_pSet->SetCell(nRow, nColumn, m_matrix[static_cast<size_t>(nRow * kCount + nColumn)]);
    } else {
        for (int nRow = 0; nRow < kCount; ++nRow)
            for (int nColumn = 0; nColumn < kCount; ++nColumn)
                m_matrix[static_cast<size_t>(nRow * kCount + nColumn)] = m_pSet->GetCell(nRow, nColumn);
        // The grid does not exist yet during the first load, which the base OnInitDialog starts;
        // OnInitDialog hands it the matrix afterwards.
        if (m_pGrid != nullptr)
            m_pGrid->SetMatrix(m_matrix.data());
    }
}

BOOL COptionsMatrixPage::OnInitDialog() {
    CPropertyPage::OnInitDialog();
    // Kept in a local until the subclassing succeeds, so a non-null m_pGrid means a grid attached
    // to its control. After a failure it stays null, and saving leaves the set's rows alone.
    auto pGrid = std::make_unique<CCellGridWnd>();
    if (!pGrid->SubclassDlgItem(kGridControl, this))
        return FALSE;
    m_pGrid = std::move(pGrid);
    m_pGrid->SetMatrix(m_matrix.data());
    m_pBrush = std::make_unique<CBrush>(RGB(192, 192, 192));
    return TRUE;
}

BOOL COptionsMatrixPage::PreTranslateMessage(MSG* pMsg) {
    // The grid sees its keys here, before the dialog can take arrows, Tab or Enter for moving
    // between controls. A key that HandleKey declines goes on to the usual handling.
    if (pMsg->message == WM_KEYDOWN && m_pGrid != nullptr && m_pGrid->m_hWnd != nullptr &&
        ::GetFocus() == m_pGrid->m_hWnd && m_pGrid->HandleKey(static_cast<UINT>(pMsg->wParam)))
        return TRUE;
    return CPropertyPage::PreTranslateMessage(pMsg);
}

HBRUSH COptionsMatrixPage::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
    // The page keeps ownership of the returned brush, which therefore has to live as long as the
    // grid is painted.
    if (pWnd != nullptr && m_pGrid != nullptr && pWnd->m_hWnd == m_pGrid->m_hWnd)
        return m_pBrush != nullptr ? static_cast<HBRUSH>(*m_pBrush) : nullptr;
    return CPropertyPage::OnCtlColor(pDC, pWnd, nCtlColor);
}

void COptionsMatrixPage::OnDefaults() {
    if (m_pSet == nullptr)
        return;
    // This changes only the set given to the page, here the sheet's working copy, so Cancel still
    // undoes it. UpdateData(FALSE) then reloads m_matrix and the grid, replacing edits not yet
    // saved.
    m_pSet->Fill();
    UpdateData(FALSE);
}

// --- COptionsSheet ---

BEGIN_MESSAGE_MAP(COptionsSheet, CAppPropertySheet)
ON_COMMAND(IDOK, OnOK)
END_MESSAGE_MAP()

COptionsSheet::COptionsSheet(CMatrixParamSet* pAppSet, const CString& designPath, CWnd* pParentWnd)
    : CAppPropertySheet(kCaption, pParentWnd, 0), m_pAppSet(pAppSet),
      m_pWorkingSet(std::make_unique<CMatrixParamSet>()) {
    // Without a name the copy saves nothing of its own, after Cancel least of all.
    m_pWorkingSet->SetName("");
    // Without an application set the matrix page edits the values a new set starts with.
    if (m_pAppSet != nullptr)
        m_pWorkingSet->CopyFrom(*m_pAppSet);
    m_pGeneralPage = std::make_unique<COptionsGeneralPage>(designPath);
    m_pMatrixPage = std::make_unique<COptionsMatrixPage>(m_pWorkingSet.get());
    AddPage(m_pGeneralPage.get());
    AddPage(m_pMatrixPage.get());
}

COptionsSheet::~COptionsSheet() = default;

void COptionsSheet::OnOK() {
    // The active page's edits may still be only in its controls; they have to reach the working
    // set before it is copied below.
    if (!ActivePageAccepts())
        return;
    if (m_pAppSet != nullptr) {
        m_pAppSet->CopyFrom(*m_pWorkingSet);
        // Kept now, not only at exit: a crash or a second program reads the confirmed matrix.
        m_pAppSet->NotifyAllAttach(FALSE);
    }
    CPropertySheet::OnOK();
}

// --- The check's question ---

BOOL RunDesignCheckOptionsSheet(CMatrixParamSet* pAppSet, CDesignCheckOptions& options, CWnd* pParentWnd) {
    COptionsSheet sheet(pAppSet, options.designPath, pParentWnd);
    COptionsGeneralPage& page = sheet.GetGeneralPage();
    // The caller's values, which those kept for the design replace.
    page.m_nChoice1 = options.nScope;
    page.m_nSwitch5274 = options.bUnusedNames ? 1 : 0;
    page.m_nSwitch5273 = options.bDefinitionPins ? 1 : 0;
    page.m_nSwitch5276 = options.bSymbolRules ? 1 : 0;
    page.m_nSwitch5630 = options.bDuplicateRefs ? 1 : 0;
    page.m_nSwitch5631 = options.bReferenceNames ? 1 : 0;
    page.m_nSwitch5275 = options.bConnections ? 1 : 0;
    page.m_nSwitch5269 = options.bMarkWarnings ? 1 : 0;
    page.m_nSwitch5278 = options.bAliases ? 1 : 0;
    page.m_nSwitch5277 = options.bOffGrid ? 1 : 0;
    page.m_nSwitch5279 = options.bIndex ? 1 : 0;
    page.m_nSwitch5741 = options.bOpenAfterwards ? 1 : 0;
    if (!options.outputPath.IsEmpty())
        page.m_strFile = options.outputPath;
    // Goes into the preset and not into m_nChoice2, which the kept values would overwrite in
    // OnInitDialog. It is always 0 or 1 here, so the caller's choice decides.
    page.m_nPresetChoice2 = options.nRemoveOnly != 0 ? 1 : 0;
    // On Cancel the function leaves before the first write to options, so the caller's values stay
    // as they were.
    if (sheet.DoModal() != IDOK)
        return FALSE;
    options.nScope = page.m_nChoice1;
    // Only the ticked state, 1, counts as on. The members can be read after the dialog has closed
    // because the sheet object still owns its pages.
    options.bUnusedNames = page.m_nSwitch5274 == 1;
    options.bDefinitionPins = page.m_nSwitch5273 == 1;
    options.bSymbolRules = page.m_nSwitch5276 == 1;
    options.bDuplicateRefs = page.m_nSwitch5630 == 1;
    options.bReferenceNames = page.m_nSwitch5631 == 1;
    options.bConnections = page.m_nSwitch5275 == 1;
    options.bMarkWarnings = page.m_nSwitch5269 == 1;
    options.bAliases = page.m_nSwitch5278 == 1;
    options.bOffGrid = page.m_nSwitch5277 == 1;
    options.bIndex = page.m_nSwitch5279 == 1;
    options.outputPath = page.m_strFile;
    options.nRemoveOnly = page.m_nChoice2 != 0 ? 1 : 0;
    options.bOpenAfterwards = page.m_nSwitch5741 == 1;
    // After OK the application's set holds the confirmed matrix. Without such a set OnOK copied
    // nothing, so the rules come from the sheet's working set.
    const CMatrixParamSet& rules = pAppSet != nullptr ? *pAppSet : sheet.GetWorkingSet();
    for (int nRow = 0; nRow < kCount; ++nRow) {
        options.ruleNames[nRow] = rules.GetRowName(nRow);
        options.ruleRows[nRow] = rules.GetRow(nRow);
    }
    return TRUE;
}
