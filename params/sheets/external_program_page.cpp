/*
 * Lets the user pick a converter program from a folder, shows the switches read from it as check
 * boxes and builds the option text from the ticked ones. FillProgramList fills the list,
 * OnProgramSelected reads the selected program's switches and lays out the boxes, and
 * DoDataExchange turns selection and ticks into m_strProgram and m_strOptions. The name field has
 * two uses, a program name or a wildcard filter, and both arrive in m_strPattern. Values kept for
 * the same design are restored when the page opens and written by StoreValues.
 */
#include "params/sheets/external_program_page.h"

#include "app/app_base.h"
#include "params/sets/param_set.h"
#include "params/sheets/converter_program.h"
#include "params/sheets/converter_sheet.h"
#include "platform/afx/dialogs/data_exchange.h"
#include "platform/afx/windows/wnd_message_map.h"

#include <vector>

namespace {

constexpr char kSecondExtension[] = ".aux";
constexpr char kVersionSeparator[] = " ";

CString EntryText(CListBox& list, LRESULT nIndex) {
    // LB_GETTEXTLEN leaves out the terminator, so a name of 7 characters needs 8 bytes. For a bad
    // index it returns LB_ERR (-1), which is raised to 0: the buffer is one zero byte and the
    // result an empty string.
    const LRESULT nLength = list.SendMessage(LB_GETTEXTLEN, static_cast<WPARAM>(nIndex), 0);
    std::vector<char> text(static_cast<size_t>(std::max<LRESULT>(nLength, 0)) + 1, '\0');
    list.SendMessage(LB_GETTEXT, static_cast<WPARAM>(nIndex), reinterpret_cast<LPARAM>(text.data()));
    return CString(text.data());
}

} // namespace

BEGIN_MESSAGE_MAP(CExternalProgramPage, CConverterPage)
ON_LBN_SELCHANGE(CExternalProgramPage::kProgramList, OnProgramSelected)
ON_EN_CHANGE(CExternalProgramPage::kNameField, OnProgramNameChanged)
ON_BN_CLICKED(5683, OnBrowseSecond)
END_MESSAGE_MAP()

CExternalProgramPage::CExternalProgramPage(const CString& defaultFile, CConverterSheet* pSheet)
    : CConverterPage(kTemplate, defaultFile, 0, pSheet, "external.cvt"), m_set(pSheet->m_strDesignKey) {}

BOOL CExternalProgramPage::OnInitDialog() {
    m_strSecondFile = WithExtension(m_strFileName, kSecondExtension);
    InitCommon();
    FillProgramList();
    ::SetDlgItemTextA(m_hWnd, kNameField, m_strPattern);
    m_programs.SendMessage(LB_SETCURSEL, 0, 0);
    OnProgramSelected();
    // The set holds one design's values, so they are taken only when its stored key matches this
    // design; otherwise the defaults set above stay.
    if (IsDesignKey(m_set.GetText5())) {
        TakeKeptText(m_strFileName, m_set.GetText0());
        TakeKeptText(m_strSecondFile, m_set.GetText1());
        m_nSwitch1 = m_set.GetFlag1();
        m_nSwitch2 = m_set.GetFlag2();
        m_strText1 = m_set.GetText2();
        m_strText2 = m_set.GetText3();
        m_strProgram = m_set.GetText4();
        for (int i = 0; i < 7; ++i)
            m_anSwitches[i] = m_set.GetSwitch(i);
        // LB_FINDSTRING starts after the given item and wraps round, so item 0 is still searched,
        // last. When the kept program is no longer listed, the first entry stays selected.
        const LRESULT nFound =
            m_programs.SendMessage(LB_FINDSTRING, 0, reinterpret_cast<LPARAM>(m_strProgram.GetString()));
        if (nFound != LB_ERR)
            m_programs.SendMessage(LB_SETCURSEL, static_cast<WPARAM>(nFound), 0);
        // The restored values must be in the controls first: OnProgramSelected reads the controls
        // back with UpdateData(TRUE) and would otherwise replace them with the old contents.
        UpdateData(FALSE);
        OnProgramSelected();
    }
    InitCommon();
    return TRUE;
}

void CExternalProgramPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Control(pDX, kProgramList, m_programs);
    DDX_Text(pDX, kNameField, m_strPattern);
    DDX_Text(pDX, kFileField, m_strFileName);
    DDX_Text(pDX, 5682, m_strSecondFile);
    DDX_Text(pDX, kVersionField, m_strVersion);
    DDX_Check(pDX, 5152, m_nSwitch1);
    DDX_Check(pDX, 5153, m_nSwitch2);
    DDX_Text(pDX, 5671, m_strText1);
    DDX_Text(pDX, 5672, m_strText2);
    for (int i = 0; i < 7; ++i)
        DDX_Check(pDX, static_cast<int>(kSwitchBoxes[i]), m_anSwitches[i]);
    if (!pDX->m_bSaveAndValidate)
        return;
    // With nothing selected, m_strProgram keeps its earlier value.
    const LRESULT nSelected = m_programs.SendMessage(LB_GETCURSEL, 0, 0);
    if (nSelected != LB_ERR) {
        m_strProgram = EntryText(m_programs, nSelected);
    }
    // Rebuilt from nothing at every read, so ticks do not pile up. Box i belongs to entry i of
    // m_switchList: with entries -a, -b and -c and the first and last ticked, the text is "-a -c "
    // with a separator at the end.
    m_strOptions.Empty();
    for (int i = 0; i < std::min(7, m_switchList.GetSize()); ++i) {
        CString strSwitch, description;
        if (m_anSwitches[i] != 0 &&
            ConverterProgram::SplitSwitchEntry(m_switchList[i], strSwitch, description))
            m_strOptions += strSwitch + kOptionSeparator;
    }
}

void CExternalProgramPage::FillProgramList() {
    CString folder, name;
    GetAppDirectory(folder);
    name.LoadString(6394);
    folder += name;
    m_programs.SendMessage(LB_RESETCONTENT, 0, 0);
    std::vector<CString> names;
    // A name with a wildcard filters the list.
    m_strListedPattern = m_strPattern.FindOneOf("*?") >= 0 ? m_strPattern : CString(kPattern);
    if (!ConverterProgram::ListPrograms(folder, m_strListedPattern, names)) {
        // The list was already emptied above, so after a failure it stays empty and does not show
        // programs of an earlier filter.
        ConverterProgram::ShowCannotOpen(folder + "/" + m_strListedPattern);
        return;
    }
    for (const CString& program : names)
        m_programs.SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(program.GetString()));
}

// Brings the page into line with the list's selection: name field, switch list, the second file's
// controls, version line and check boxes. With no selection the switch list is cleared and all the
// boxes are hidden.
void CExternalProgramPage::OnProgramSelected() {
    m_nSwitch2State = 0;
    CString version;
    const LRESULT nSelected = m_programs.SendMessage(LB_GETCURSEL, 0, 0);
    if (nSelected == LB_ERR) {
        m_switchList.RemoveAll();
    } else {
        ::SetDlgItemTextA(m_hWnd, kNameField, EntryText(m_programs, nSelected));
        // Setting the field's text sends EN_CHANGE, and OnProgramNameChanged then selects the
        // first entry that begins with that text, which may be another one. This puts the
        // selection back.
        m_programs.SendMessage(LB_SETCURSEL, static_cast<WPARAM>(nSelected), 0);
        // Takes m_strProgram from the selection before its file is read. It also builds
        // m_strOptions from the previous program's list; a later UpdateData(TRUE), as in
        // StoreValues, builds it from the new one.
        UpdateData(TRUE);
        if (ConverterProgram::ReadSwitchList(m_strProgramFolder + m_strProgram, m_switchList, version)) {
            for (int i = 0; i < m_switchList.GetSize(); ++i) {
                CString strSwitch, description;
                if (ConverterProgram::SplitSwitchEntry(m_switchList[i], strSwitch, description) &&
                    strSwitch == ConverterProgram::kSpecialSwitch) {
                    // The special switch gets no check box; finding it enables the second file's
                    // controls. Removing it moves later entries down, so boxes and list keep the
                    // same index: of -a, special, -b the last becomes entry 1. The loop ends here,
                    // as the indexes have changed.
                    m_switchList.RemoveAt(i);
                    m_nSwitch2State = 1;
                    break;
                }
            }
        }
    }
    for (int nId : {5321, 5682, 5153, 5683})
        if (HWND hControl = ::GetDlgItem(m_hWnd, nId))
            ::EnableWindow(hControl, m_nSwitch2State == 1);
    m_strVersion.LoadString(6398);
    m_strVersion += kVersionSeparator + version;
    UpdateData(FALSE);

    int nShown = m_switchList.GetSize();
    CString strSwitch, description;
    // A single entry that only says there are no switches counts as none, so no box is shown for
    // it.
    if (nShown == 1 && ConverterProgram::SplitSwitchEntry(m_switchList[0], strSwitch, description) &&
        strSwitch == ConverterProgram::kNoSwitches)
        nShown = 0;
    nShown = std::min(nShown, 7);
    for (int i = 0; i < 7; ++i) {
        HWND hBox = ::GetDlgItem(m_hWnd, static_cast<int>(kSwitchBoxes[i]));
        if (hBox == nullptr)
            continue;
        const BOOL bSplit =
            i < nShown && ConverterProgram::SplitSwitchEntry(m_switchList[i], strSwitch, description);
        if (bSplit && strSwitch != ConverterProgram::kPlaceholder) {
            ::SetWindowTextA(hBox, description);
            ::ShowWindow(hBox, SW_SHOW);
        } else if (i >= nShown) {
            ::ShowWindow(hBox, SW_HIDE);
        }
    }
}

void CExternalProgramPage::OnProgramNameChanged() {
    char typed[255] = {};
    ::GetDlgItemTextA(m_hWnd, kNameField, typed, sizeof typed);
    // Starting at -1 searches from the top for the first entry that begins with the typed text,
    // without regard to case.
    const LRESULT nFound =
        m_programs.SendMessage(LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(typed));
    if (nFound != LB_ERR) {
        // Scrolls only while the text is a partial match. A full name, such as OnProgramSelected
        // puts in the field, leaves the list where it is.
        if (EntryText(m_programs, nFound) != typed)
            m_programs.SendMessage(LB_SETTOPINDEX, static_cast<WPARAM>(nFound), 0);
    }
    // When nothing matches, nFound is LB_ERR (-1), and LB_SETCURSEL with -1 clears the selection.
    m_programs.SendMessage(LB_SETCURSEL, static_cast<WPARAM>(nFound), 0);
    UpdateData(TRUE);
}

BOOL CExternalProgramPage::OnKillActive() {
    if (m_pSheet == nullptr || m_pSheet->m_bOk == 0)
        return CPropertyPage::OnKillActive();
    UpdateData(TRUE);
    // Only a filter not listed yet keeps the sheet open: OK on the list shown (an empty folder's
    // included) is a choice.
    if (m_strPattern.FindOneOf("*?") < 0 || m_strPattern == m_strListedPattern)
        return CPropertyPage::OnKillActive();
    // This makes the typed filter the listed one, so a second OK with the same text passes the
    // test above. After typing "c*", the first OK lists the matches and the second closes the
    // sheet.
    FillProgramList();
    OnProgramSelected(); // which shows the page's values again
    return FALSE;
}

void CExternalProgramPage::StoreValues() {
    UpdateData(TRUE);
    // The initialisers follow the member order of CParamValuesP. An array member cannot be
    // initialised from another array, so the switches are left empty here and copied in next. The
    // key at the end ties the values to this design.
    CParamValuesP values{m_nSwitch1,    m_strText1,      m_strText2, m_nSwitch2, m_strProgram,
                         m_strFileName, m_strSecondFile, {},         DesignKey()};
    std::copy(std::begin(m_anSwitches), std::end(m_anSwitches), values.anSwitches);
    m_set.SetValues(values);
    m_set.NotifyAllAttach(FALSE);
}
