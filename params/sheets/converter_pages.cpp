/*
 * Runs the option pages of the converter sheet, each with a parameter set that remembers the
 * options of one design. On opening, a page takes the kept values if the design key stored with
 * them matches the sheet's; otherwise it stays with its defaults, in several pages with the file
 * extension changed. Only then does the base initialisation load the members into the controls, so
 * members set later need another UpdateData(FALSE). On OK, StoreValues reads the controls back and
 * saves them together with the current design key.
 */
#include "params/sheets/converter_pages.h"

#include "app/app_base.h"
#include "dialogs/text_dialogs.h"
#include "params/sets/param_set.h"
#include "params/sheets/converter_program.h"
#include "params/sheets/converter_sheet.h"
#include "platform/afx/dialogs/data_exchange.h"
#include "platform/afx/windows/wnd_message_map.h"

#include <iterator>

IMPLEMENT_DYNAMIC(CConverterPage, CPropertyPage)

namespace {

constexpr char kDefaultText1[] = "";
constexpr char kDefaultText2[] = "";
constexpr char kProgramSeparator[] = "/";
constexpr char kVersionSeparator[] = " ";
// The text block keeps its line breaks as two blanks after this character.
constexpr char kLineBreakMarker[] = "\xC2\xB6  ";
// The text block heads each block of the VHDL netlist, the note ends each of its declarations.
constexpr char kDefaultBlock[] = "library ieee;\xC2\xB6\r\nuse ieee.std_logic_1164.all;";
constexpr char kDefaultNote[] = "std_logic";
constexpr char kTabText[] = "\t";
constexpr char kEnterText[] = "\xC2\xB6\r\n";
constexpr char kFlagText[] = "-f";
constexpr char kSimpleText[] = "-s";

// Ids without a control on the page are skipped.
void EnableItems(HWND hPage, std::initializer_list<int> ids, BOOL bEnable) {
    for (int nId : ids)
        if (HWND hControl = ::GetDlgItem(hPage, nId))
            ::EnableWindow(hControl, bEnable);
}

} // namespace

// --- CConverterPage ---

BEGIN_MESSAGE_MAP(CConverterPage, CPropertyPage)
ON_BN_CLICKED(CConverterPage::kFileBrowse, OnBrowseFile)
END_MESSAGE_MAP()

CConverterPage::CConverterPage(UINT nTemplate, const CString& defaultFile, UINT nCaption,
                               CConverterSheet* pSheet, LPCSTR lpszProgram)
    : CPropertyPage(nTemplate, nCaption), m_strText1(kDefaultText1), m_strText2(kDefaultText2),
      m_strFileName(defaultFile), m_strProgram(lpszProgram), m_pSheet(pSheet) {}

CConverterPage::~CConverterPage() = default;

CString CConverterPage::DesignKey() const {
    return m_pSheet != nullptr ? m_pSheet->m_strDesignKey : CString();
}

// An empty design key matches nothing, not even an empty stored key, so a set that holds no key
// yet is not taken for an unnamed design's options.
BOOL CConverterPage::IsDesignKey(const CString& key) const {
    return !DesignKey().IsEmpty() && IsSameNameNoCase(key, DesignKey());
}

// A dot counts only after the last slash or backslash. With ".vhd", "a.b/top.sch" becomes
// "a.b/top.vhd" and "a.b/top" becomes "a.b/top.vhd" too, its folder untouched. Without a dot or
// slash both positions are -1 and the extension is simply added.
CString CConverterPage::WithExtension(const CString& file, LPCSTR lpszExtension) {
    const int nSlash = std::max(file.ReverseFind('/'), file.ReverseFind('\\'));
    const int nDot = file.ReverseFind('.');
    return (nDot > nSlash ? file.Left(nDot) : file) + lpszExtension;
}

// Called by the derived pages once their members hold the values to show, because the base
// OnInitDialog copies members into controls.
void CConverterPage::InitCommon() {
    // A load into the template's own controls cannot fail, so its answer says nothing here.
    CPropertyPage::OnInitDialog();
    CString folder;
    GetAppDirectory(folder);
    CString name;
    name.LoadString(6394);
    m_strProgramFolder = folder + name + kProgramSeparator;
    if (!m_strProgram.IsEmpty()) {
        CStringArray entries;
        CString version;
        // When the program's switch list cannot be read, the version text is left alone and the
        // page opens all the same.
        if (ConverterProgram::ReadSwitchList(m_strProgramFolder + m_strProgram, entries, version)) {
            m_strVersion.LoadString(6398);
            m_strVersion += kVersionSeparator + version;
            // The first load ran before the version was known, so the controls are loaded again.
            // The text shows on the pages whose DoDataExchange carries kVersionField.
            UpdateData(FALSE);
        }
    }
}

void CConverterPage::Browse(CString& rPath) {
    CString path;
    if (!BrowseFileName(0, 6344, path))
        return;
    // The order keeps both the user's typing and the new path: reading first saves edits in the
    // other fields, and assigning afterwards keeps the old field text from overwriting the chosen
    // path. A cancelled dialog returns before any of this.
    UpdateData(TRUE);
    rPath = path;
    UpdateData(FALSE);
}

// The derived page saves its set before the base class handles OK.
void CConverterPage::OnOK() {
    StoreValues();
    CPropertyPage::OnOK();
}

// --- CCheckOptionsPage ---

BEGIN_MESSAGE_MAP(CCheckOptionsPage, CConverterPage)
ON_BN_CLICKED(5678, OnToggleLast)
END_MESSAGE_MAP()

CCheckOptionsPage::CCheckOptionsPage(const CString& defaultFile, CConverterSheet* pSheet)
    : CConverterPage(4182, defaultFile, 0, pSheet, "check.cvt"), m_set(pSheet->m_strDesignKey) {}

BOOL CCheckOptionsPage::OnInitDialog() {
    if (IsDesignKey(m_set.GetText3())) {
        TakeKeptText(m_strFileName, m_set.GetText0());
        // Check boxes 5673, 5676, 5675, 5677, 5678, 5679 hold items 6941, 6943, 6942, 6944, 6945, 6946.
        static const int kItems[6] = {1, 3, 2, 4, 5, 6};
        // The switches stand in control order, not item order: element 1 is box 5676 and takes
        // flag 3, element 2 is box 5675 and takes flag 2. StoreValues lists them as 0, 2, 1 to
        // match, so a change here needs the same change there.
        for (int i = 0; i < 6; ++i)
            m_anSwitches[i] = m_set.GetFlag(kItems[i]);
        m_strText1 = m_set.GetText1();
        m_strText2 = m_set.GetText2();
        m_nSwitch1 = m_set.GetFlag7();
    } else {
        m_strFileName = WithExtension(m_strFileName, ".edn"); // EDIF, the structured export
    }
    InitCommon();
    // Element 4 is box 5678, which decides whether box 5679 can be used.
    m_nLastEnabled = m_anSwitches[4];
    EnableItems(m_hWnd, {5679}, m_nLastEnabled);
    return TRUE;
}

void CCheckOptionsPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    static const int kControls[6] = {5673, 5676, 5675, 5677, 5678, 5679};
    for (int i = 0; i < 6; ++i)
        DDX_Check(pDX, kControls[i], m_anSwitches[i]);
    DDX_Text(pDX, kFileField, m_strFileName);
    DDX_Text(pDX, 5671, m_strText1);
    DDX_Text(pDX, 5672, m_strText2);
    DDX_Check(pDX, 5152, m_nSwitch1);
}

void CCheckOptionsPage::OnToggleLast() {
    // Flips its own copy instead of asking the box, so the two agree only because OnInitDialog
    // started the copy from the box's value.
    m_nLastEnabled = m_nLastEnabled != 0 ? 0 : 1;
    EnableItems(m_hWnd, {5679}, m_nLastEnabled);
}

void CCheckOptionsPage::StoreValues() {
    UpdateData(TRUE);
    // The list goes by position, with elements 2 and 1 swapped back into item order.
    m_set.SetValues({m_anSwitches[0], m_anSwitches[2], m_anSwitches[1], m_anSwitches[3], m_anSwitches[4],
                     m_anSwitches[5], m_nSwitch1, m_strText1, m_strText2, m_strFileName, DesignKey()});
    m_set.NotifyAllAttach(FALSE);
}

// --- CTwoFileOptionsPage ---

BEGIN_MESSAGE_MAP(CTwoFileOptionsPage, CConverterPage)
ON_BN_CLICKED(5684, OnSwitchB)
ON_BN_CLICKED(5736, OnBrowseSecond)
END_MESSAGE_MAP()

CTwoFileOptionsPage::CTwoFileOptionsPage(const CString& defaultFile, CConverterSheet* pSheet)
    : CConverterPage(4183, defaultFile, 0, pSheet, "twofile.cvt"), m_set(pSheet->m_strDesignKey) {}

BOOL CTwoFileOptionsPage::OnInitDialog() {
    // Taken from the default file name before a kept one can replace it: "top.sch" offers
    // "top.map". A kept second name then wins if it holds something.
    m_strSecondFile = WithExtension(m_strFileName, ".map");
    if (IsDesignKey(m_set.GetText3())) {
        TakeKeptText(m_strFileName, m_set.GetText0());
        TakeKeptText(m_strSecondFile, m_set.GetText2());
        m_nSwitchA = m_set.GetFlag1();
        m_nSwitchB = m_set.GetFlag2();
        m_nSwitch1 = m_set.GetFlag4();
        m_nSwitch2 = m_set.GetFlag3();
        m_strText1 = m_set.GetText1();
    }
    InitCommon();
    // Has to follow InitCommon, since it reads the check box itself and not m_nSwitchB.
    EnableSecond();
    return TRUE;
}

void CTwoFileOptionsPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, 5685, m_strSecondFile);
    DDX_Text(pDX, kFileField, m_strFileName);
    DDX_Text(pDX, 5671, m_strText1);
    DDX_Check(pDX, 5682, m_nSwitchA);
    DDX_Check(pDX, 5684, m_nSwitchB);
    DDX_Check(pDX, 5152, m_nSwitch1);
    DDX_Check(pDX, 5153, m_nSwitch2);
}

// A ticked 5684 turns the second-file controls and box 5153 off. The control is asked because the
// member still holds the value of the last exchange when a click arrives.
void CTwoFileOptionsPage::EnableSecond() {
    const BOOL bEnable = ::IsDlgButtonChecked(m_hWnd, 5684) != BST_CHECKED;
    EnableItems(m_hWnd, {5685, 5736, 5153, 5686}, bEnable);
}

void CTwoFileOptionsPage::OnSwitchB() {
    EnableSecond();
}

void CTwoFileOptionsPage::StoreValues() {
    HWND hSwitch2 = ::GetDlgItem(m_hWnd, 5153);
    // Kept apart from the tick, because a disabled check box can still be ticked: 1 means 5153 was
    // enabled, 0 that it was disabled or absent.
    m_nSwitch2State = hSwitch2 != nullptr && ::IsWindowEnabled(hSwitch2) ? 1 : 0;
    UpdateData(TRUE);
    m_set.SetValues({m_nSwitchA, m_nSwitchB, m_nSwitch1, m_nSwitch2, m_strText1, m_strFileName,
                     m_strSecondFile, DesignKey()});
    m_set.NotifyAllAttach(FALSE);
}

// --- CTextBlockOptionsPage ---

BEGIN_MESSAGE_MAP(CTextBlockOptionsPage, CConverterPage)
ON_BN_CLICKED(5739, OnResetBlock)
END_MESSAGE_MAP()

CTextBlockOptionsPage::CTextBlockOptionsPage(const CString& defaultFile, CConverterSheet* pSheet)
    : CConverterPage(4184, defaultFile, 0, pSheet, "textblock.cvt"), m_strBlock(kDefaultBlock),
      m_strNote(kDefaultNote), m_set(pSheet->m_strDesignKey) {}

BOOL CTextBlockOptionsPage::OnInitDialog() {
    if (IsDesignKey(m_set.GetText4())) {
        TakeKeptText(m_strFileName, m_set.GetText0());
        m_nSwitch1 = m_set.GetFlag1();
        // The line breaks stored as blanks come back after their marker.
        m_strBlock = m_set.GetText1();
        // The marker is four bytes, two for the character and two blanks, so the blanks at nAt + 2
        // and nAt + 3 become CR and LF. The length does not change, and a converted place no
        // longer matches, so searching from the start each time moves on to the next marker and
        // the loop ends.
        const int nMarker = static_cast<int>(std::size(kLineBreakMarker)) - 1;
        for (int nAt = m_strBlock.Find(kLineBreakMarker); nAt >= 0; nAt = m_strBlock.Find(kLineBreakMarker)) {
            m_strBlock.SetAt(nAt + nMarker - 2, '\r');
            m_strBlock.SetAt(nAt + nMarker - 1, '\n');
        }
        // An empty kept note leaves the default standing, whereas the block above is taken even
        // when empty, so a block the user cleared stays cleared.
        TakeKeptText(m_strNote, m_set.GetText2());
        m_nChoice = m_set.GetFlag2();
        m_strText1 = m_set.GetText3();
    } else {
        m_strFileName = WithExtension(m_strFileName, ".vhd");
    }
    InitCommon();
    return TRUE;
}

void CTextBlockOptionsPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, kFileField, m_strFileName);
    DDX_Text(pDX, 5671, m_strText1);
    // 5687 is the first button of its radio group; m_nChoice is the chosen button's place counted
    // from 0, or -1 for none.
    DDX_Radio(pDX, 5687, m_nChoice);
    DDX_Text(pDX, 5685, m_strBlock);
    DDX_Text(pDX, 5686, m_strNote);
    DDX_Check(pDX, 5152, m_nSwitch1);
}

// Catches Tab and Enter before the dialog's own key handling, which would move the focus or press
// the default button. The text goes in at the selection, and TRUE in EM_REPLACESEL lets the user
// undo it. Enter inserts the marker character with the line break, the one the loading loop looks
// for; a break without it would not be restored from blanks.
BOOL CTextBlockOptionsPage::PreTranslateMessage(MSG* pMsg) {
    HWND hBlock = ::GetDlgItem(m_hWnd, 5685);
    if (pMsg->message == WM_KEYDOWN && hBlock != nullptr && pMsg->hwnd == hBlock &&
        (pMsg->wParam == VK_TAB || pMsg->wParam == VK_RETURN)) {
        ::SendMessageA(hBlock, EM_REPLACESEL, TRUE,
                       reinterpret_cast<LPARAM>(pMsg->wParam == VK_TAB ? kTabText : kEnterText));
        return TRUE;
    }
    return CPropertyPage::PreTranslateMessage(pMsg);
}

void CTextBlockOptionsPage::OnResetBlock() {
    // Reads the controls first, so that loading them again does not throw away what was typed in
    // the other fields.
    UpdateData(TRUE);
    m_strBlock = kDefaultBlock;
    UpdateData(FALSE);
}

void CTextBlockOptionsPage::StoreValues() {
    UpdateData(TRUE);
    m_set.SetValues({m_nChoice, m_nSwitch1, m_strFileName, m_strBlock, m_strNote, m_strText1, DesignKey()});
    m_set.NotifyAllAttach(FALSE);
}

// --- CFormatOptionsPage ---

CFormatOptionsPage::CFormatOptionsPage(const CString& defaultFile, CConverterSheet* pSheet, UINT nCaption)
    : CConverterPage(4187, defaultFile, nCaption, pSheet, nCaption == 6854 ? "format3.cvt" : "format.cvt"),
      m_nCaption(nCaption), m_setK(pSheet->m_strDesignKey), m_setL(pSheet->m_strDesignKey),
      m_setM(pSheet->m_strDesignKey) {}

// One class serves several captions, and the last branches differ: an unlisted caption gets the
// kind of 6854 here but the set and extension of 6856. A new caption therefore needs its own case
// in the constructor, GetKind, Set and Extension.
int CFormatOptionsPage::GetKind() const {
    return m_nCaption == 6856 ? 3 : m_nCaption == 6855 ? 4 : 5;
}

// Returns a reference to the member itself, so what StoreValues sets through one call is what it
// saves through the next.
CFormatParamSet& CFormatOptionsPage::Set() {
    if (m_nCaption == 6854)
        return m_setM;
    if (m_nCaption == 6855)
        return m_setL;
    return m_setK;
}

LPCSTR CFormatOptionsPage::Extension() const {
    // Verilog for 6856, the separated netlist (as its nested files end) for 6855.
    return m_nCaption == 6854 ? ".f3" : m_nCaption == 6855 ? ".snl" : ".v";
}

BOOL CFormatOptionsPage::OnInitDialog() {
    CFormatParamSet& set = Set();
    if (IsDesignKey(set.GetText2())) {
        if (!set.GetText0().IsEmpty())
            m_strFileName = set.GetText0();
        m_nSwitch1 = set.GetFlag1();
        m_strText1 = set.GetText1();
    } else {
        // Only the extension changes: for 6855, "top.sch" is offered as "top.snl".
        m_strFileName = WithExtension(m_strFileName, Extension());
    }
    InitCommon();
    return TRUE;
}

void CFormatOptionsPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, kFileField, m_strFileName);
    DDX_Text(pDX, 5671, m_strText1);
    DDX_Text(pDX, kVersionField, m_strVersion);
    DDX_Check(pDX, 5152, m_nSwitch1);
}

void CFormatOptionsPage::StoreValues() {
    UpdateData(TRUE);
    Set().SetValues({m_nSwitch1, m_strText1, m_strFileName, DesignKey()});
    Set().NotifyAllAttach(FALSE);
}

// --- CSimpleOptionsPage ---

CSimpleOptionsPage::CSimpleOptionsPage(const CString& defaultFile, CConverterSheet* pSheet)
    : CConverterPage(4186, defaultFile, 0, pSheet, "simple.cvt"), m_set(pSheet->m_strDesignKey) {}

CString CSimpleOptionsPage::GetExtraText() const {
    return kSimpleText;
}

BOOL CSimpleOptionsPage::OnInitDialog() {
    // A design without kept options gets the default file name as it was handed in; this page puts
    // no extension of its own on it.
    if (IsDesignKey(m_set.GetText3())) {
        TakeKeptText(m_strFileName, m_set.GetText0());
        m_nSwitch1 = m_set.GetFlag1();
        m_strText1 = m_set.GetText1();
        m_strText2 = m_set.GetText2();
    }
    InitCommon();
    return TRUE;
}

void CSimpleOptionsPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, kFileField, m_strFileName);
    DDX_Text(pDX, 5671, m_strText1);
    DDX_Text(pDX, 5672, m_strText2);
    DDX_Text(pDX, kVersionField, m_strVersion);
    DDX_Check(pDX, 5152, m_nSwitch1);
}

void CSimpleOptionsPage::StoreValues() {
    UpdateData(TRUE);
    m_set.SetValues({m_nSwitch1, m_strText1, m_strText2, m_strFileName, DesignKey()});
    m_set.NotifyAllAttach(FALSE);
}

// --- CFlagOptionsPage ---

CFlagOptionsPage::CFlagOptionsPage(const CString& defaultFile, CConverterSheet* pSheet)
    : CConverterPage(4188, defaultFile, 0, pSheet, ""), m_set(pSheet->m_strDesignKey) {}

BOOL CFlagOptionsPage::OnInitDialog() {
    m_strFixed = kFlagText;
    m_strText1 = kFlagText;
    if (IsDesignKey(m_set.GetText2())) {
        TakeKeptText(m_strFileName, m_set.GetText0());
        m_strText2 = m_set.GetText1();
        m_nSwitch = m_set.GetFlag1();
    } else {
        m_strFileName = WithExtension(m_strFileName, ".flg");
    }
    // Uses the base initialisation directly instead of InitCommon, so the program folder is the
    // application directory itself and no program is asked for its version.
    CPropertyPage::OnInitDialog();
    GetAppDirectory(m_strProgramFolder);
    return TRUE;
}

void CFlagOptionsPage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, kFileField, m_strFileName);
    DDX_Check(pDX, 5689, m_nSwitch);
    DDX_Text(pDX, 5672, m_strText2);
    // Has no control of its own; setting it on each exchange, in either direction, makes it the
    // fixed flag again after any UpdateData.
    m_strFixed = kFlagText;
}

void CFlagOptionsPage::StoreValues() {
    UpdateData(TRUE);
    // The design key goes in with the values, so the next opening recognises them for this design
    // and leaves them aside for another.
    m_set.SetValues({m_strText2, m_nSwitch, m_strFileName, DesignKey()});
    m_set.NotifyAllAttach(FALSE);
}
