/*
 * Lets the user pick a part from the open library files: selected files fill the name list, a name
 * fills the entry combo, and an entry offers its main and alternate views. Each step resets the
 * ones after it and ends in UpdatePreview and UpdateControls. The member indexes of the current
 * name and entry suppress repeated work and are set to -1 to force it. ResolveSelection turns the
 * typed or selected name into a drawing and an entry, for the preview, OK and the open button
 * alike. The library paths and the last selected titles are shared beyond one dialog.
 */
#include "dialogs/symbol_picker_dialog.h"

#include "app/app_base.h"
#include "app/design_app.h"
#include "app/main_frame.h"
#include "dbcore/document/document_walkers.h"
#include "dbcore/document/model_document.h"
#include "dbcore/drawings/drawing.h"
#include "dbcore/model_engine.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/named_lists/string_list_item.h"
#include "dialogs/library_doc_lists.h"
#include "dialogs/picker_lists.h"
#include "documents/design/design_file_open.h"
#include "foundation/window_utils.h"
#include "graphics/shapes/symbol_box_shape.h"
#include "platform/afx/core/win_app.h"
#include "platform/afx/dialogs/common_dialog.h"
#include "platform/afx/dialogs/data_exchange.h"
#include "platform/afx/windows/wnd_message_map.h"

#include <memory>
#include <vector>

IMPLEMENT_DYNAMIC(CSymbolPickerDlg, CDialog)

CStringList g_selectedLibraryTitles{10};
// Outlives the dialog, so the next file selection can start from what the last one left here.
CString g_lastLibraryDir;
const CString g_pickerSeparator(" - ");

namespace {

constexpr UINT kMainViewWord = 6275, kAlternateViewWord = 4732;
constexpr char kCountFormat[] = "%d parts";
constexpr int kMaxNameChars = 254;

// What a name entry stands for: the named list of that name in its document.
using NameRecord = CPickerEntry;

// The filter that lets every name through.
const CString& AllNames() {
    static const CString s_all("*");
    return s_all;
}

// The text after the name's last dot; empty without one.
CString ViewWord(const CString& name) {
    const int nDot = name.ReverseFind('.');
    return nDot >= 0 ? name.Mid(nDot + 1) : CString();
}

POSITION FindPathNoCase(LPCSTR lpszPath) {
    for (POSITION pos = g_libraryPaths.GetHeadPosition(); pos != nullptr;) {
        // GetNext moves pos on to the following element, so the position of the path being
        // compared is saved first.
        const POSITION here = pos;
        if (g_libraryPaths.GetNext(pos).CompareNoCase(lpszPath) == 0)
            return here;
    }
    return nullptr;
}

// The part's first view: the first drawing its symbol names.
CDrawing* FirstDrawing(CListEntry* pEntry) {
    CStatus status;
    CStringListItem* pTarget = pEntry != nullptr ? pEntry->GetTarget(status) : nullptr;
    if (pTarget == nullptr)
        return nullptr;
    // The iterator belongs to this function and is freed on return; the drawing it delivers is not
    // freed here.
    std::unique_ptr<CStringListIter> pIter(pTarget->CreateIterator(status));
    return pIter != nullptr ? dynamic_cast<CDrawing*>(pIter->Next(status)) : nullptr;
}

} // namespace

void AddLibraryPath(LPCSTR lpszPath) {
    // A path that differs from a listed one only in upper and lower case is not added again.
    if (FindPathNoCase(lpszPath) == nullptr)
        g_libraryPaths.AddTail(lpszPath);
}

BOOL RemoveLibraryPath(LPCSTR lpszPath) {
    const POSITION pos = FindPathNoCase(lpszPath);
    if (pos == nullptr)
        return FALSE;
    g_libraryPaths.RemoveAt(pos);
    return TRUE;
}

BOOL AddPickedLibrary(CListBox& list, CWnd* pParent) {
    return AddPickedDocument(list, g_lastLibraryDir, AddLibraryPath, pParent);
}

void RemoveSelectedLibraries(const CListBox& list) {
    // Only the path list changes here. The list box still shows the documents until the caller
    // refills it, as OnRemoveFiles does.
    for (const int nIndex : PickerSelectedIndexes(list)) {
        auto* pDocument = static_cast<CModelDocument*>(list.GetItemDataPtr(nIndex));
        RemoveLibraryPath(pDocument->GetPathName());
    }
}

CString StripLeadingDash(LPCSTR lpszText) {
    if (lpszText == nullptr)
        return CString();
    // One dash at most is dropped: "-A" becomes "A" and "--A" becomes "-A". Entry names are
    // compared with the combo's texts in this form, so both sides must pass through here.
    return CString(*lpszText == '-' ? lpszText + 1 : lpszText);
}

BEGIN_MESSAGE_MAP(CSymbolPickerDlg, CDialog)
ON_LBN_SELCHANGE(CSymbolPickerDlg::kFileList, OnSelChangeFiles)
ON_LBN_SELCHANGE(CSymbolPickerDlg::kNameList, OnSelChangeName)
ON_LBN_DBLCLK(CSymbolPickerDlg::kNameList, OnDblClkName)
ON_CBN_SELCHANGE(CSymbolPickerDlg::kEntryCombo, OnSelChangeEntry)
ON_BN_CLICKED(CSymbolPickerDlg::kMainView, OnVariant)
ON_BN_CLICKED(CSymbolPickerDlg::kAlternateView, OnVariant)
ON_EN_CHANGE(CSymbolPickerDlg::kNameEdit, OnEditChangeName)
ON_BN_CLICKED(CSymbolPickerDlg::kOpenButton, OnOpenDesign)
ON_BN_CLICKED(CSymbolPickerDlg::kRemoveButton, OnRemoveFiles)
ON_BN_CLICKED(CSymbolPickerDlg::kAddButton, OnAddFile)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CSymbolPickerDlg::CSymbolPickerDlg(int nFlags, CDrawing* pDrawing, CListEntry* pEntry, LPCSTR lpszName,
                                   LPCSTR lpszFilter, CWnd* pParentWnd)
    : CDialog(kTemplate, pParentWnd), m_strName(lpszName != nullptr ? lpszName : ""),
      m_strFilter(lpszFilter != nullptr && *lpszFilter != '\0' ? lpszFilter : "*"), m_nFlags(nFlags),
      m_pDrawing(pDrawing), m_pEntry(pEntry) {}

CSymbolPickerDlg::~CSymbolPickerDlg() = default;

void CSymbolPickerDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kFileList, m_fileList);
    DDX_Control(pDX, kNameList, m_nameList);
    DDX_Control(pDX, kEntryCombo, m_entryCombo);
}

BOOL CSymbolPickerDlg::OnInitDialog() {
    // The base runs the first data exchange, which attaches the list and combo members to their
    // controls; nothing below may use them earlier.
    CDialog::OnInitDialog();
    CStatus status;
    // Without a given name the entry's own list supplies it.
    if (m_pEntry != nullptr && m_strName.IsEmpty() && m_pEntry->GetList() != nullptr)
        m_strName = m_pEntry->GetList()->GetName(status);
    SetDlgItemText(kNameEdit, m_strName);
    m_preview.CreateOver(kPreviewPlace, this);
    FillFileList();

    BOOL bPreselected = FALSE;
    // The caller's part: showing its list makes the list's first part current on the way.
    CDrawing* const pGivenDrawing = m_pDrawing;
    CListEntry* const pGivenEntry = m_pEntry;
    CModelDocument* pOwnDocument = m_pDrawing != nullptr ? m_pDrawing->GetDocument(status) : nullptr;
    const int nOwn =
        pOwnDocument != nullptr ? m_fileList.FindStringExact(-1, PickerDocumentTitle(pOwnDocument)) : LB_ERR;
    if (nOwn != LB_ERR) {
        // Selecting from code sends no notification, so the name list and the controls are brought
        // up to date by hand, here and in the branches below.
        m_fileList.SetSel(nOwn, TRUE);
        FillNameList();
        UpdateControls();
        bPreselected = TRUE;
        if (pGivenEntry != nullptr) {
            const int nName =
                m_nameList.FindStringExact(-1, PickerEntryText(m_strName, pOwnDocument, m_fileList));
            if (nName != LB_ERR) {
                m_nameList.SetCurSel(nName);
                // Loads the entries and overwrites m_pDrawing and m_pEntry with the first part;
                // the given ones survive in the two locals.
                OnSelChangeName();
                const int nEntry =
                    m_entryCombo.FindStringExact(-1, StripLeadingDash(pGivenEntry->GetEntryName()));
                // An entry that is not found falls back to the first one.
                m_entryCombo.SetCurSel(nEntry != CB_ERR ? nEntry : 0);
                // The given drawing cannot be null here, since its document was found in the file
                // list. Any view word other than the alternate one counts as the main view.
                m_nVariant =
                    ViewWord(pGivenDrawing->GetName(status)) == PickerText(kAlternateViewWord) ? 1 : 0;
                // If the given entry is the first, its index is already the current one and
                // OnSelChangeEntry would return at once, without applying the variant just set.
                m_nCurrentEntry = -1;
                OnSelChangeEntry();
            }
        }
    } else if (g_selectedLibraryTitles.IsEmpty()) {
        // Index -1 addresses all items of a multiple-selection list, so without a remembered
        // choice every file is selected.
        m_fileList.SetSel(-1, TRUE);
        FillNameList();
        UpdateControls();
    }
    // The files of the last choice; a preselected part keeps its own file and entry.
    if (!bPreselected && !g_selectedLibraryTitles.IsEmpty()) {
        SelectPickerTitles(m_fileList, g_selectedLibraryTitles);
        FillNameList();
        UpdateControls();
    }
    if ((m_nFlags & kHideOpen) != 0)
        GetDlgItem(kOpenButton)->ShowWindow(SW_HIDE);
    CenterOverMainWindow(m_hWnd);
    return TRUE;
}

void CSymbolPickerDlg::FillFileList() {
    FillPickerDocumentList(m_fileList, g_libraryPaths);
}

void CSymbolPickerDlg::FreeNameRecords() {
    FreePickerEntries(m_nameList);
}

void CSymbolPickerDlg::FillNameList() {
    // The old records are reached only through the list's item data, so they are freed before the
    // list is filled anew.
    FreeNameRecords();
    // After a refill the same index may stand for another name, so the remembered indexes must not
    // match any selection.
    m_nCurrentEntry = -1;
    m_nCurrentName = -1;
    AppendPickerNames(m_nameList, m_fileList, WD_KIND_NAMED_LIST, m_strFilter);
}

void CSymbolPickerDlg::UpdateControls() {
    GetDlgItem(kRemoveButton)->EnableWindow(m_fileList.GetSelCount() > 0);
    const BOOL bName = m_nameList.GetCurSel() != LB_ERR;
    GetDlgItem(kOpenButton)->EnableWindow(bName);
    m_entryCombo.EnableWindow(bName);
    if (bName)
        return;
    GetDlgItem(kMainView)->EnableWindow(FALSE);
    GetDlgItem(kAlternateView)->EnableWindow(FALSE);
    // Without a selected name there are no views to offer, so both drawings are dropped along with
    // their buttons.
    m_pMainDrawing = nullptr;
    m_pAlternateDrawing = nullptr;
    // The preview is redone only if it still shows a shape.
    if (m_pPreviewShape != nullptr)
        UpdatePreview();
}

void CSymbolPickerDlg::OnSelChangeFiles() {
    FillNameList();
    UpdateControls();
}

void CSymbolPickerDlg::OnSelChangeName() {
    const int nName = m_nameList.GetCurSel();
    // A repeated notification for the same name would otherwise reload the list and lose the
    // chosen entry.
    if (nName == LB_ERR || nName == m_nCurrentName)
        return;
    const auto* pRecord = static_cast<NameRecord*>(m_nameList.GetItemDataPtr(nName));
    CStatus status;
    // The record holds the document and the name only; the named list itself is loaded when the
    // name is selected.
    auto* pList = dynamic_cast<CNamedList*>(pRecord->pDocument->LoadNamedList(pRecord->name, status));
    SetDlgItemText(kNameEdit, pRecord->name);
    m_entryCombo.ResetContent();
    const int nCount = pList != nullptr ? pList->GetCount(status) : 0;
    for (int i = 0; i < nCount; ++i) {
        CListEntry* pEntry = pList->GetItem(i, status);
        if (pEntry == nullptr)
            continue;
        const int nIndex = m_entryCombo.AddString(StripLeadingDash(pEntry->GetEntryName()));
        // The data goes to the index AddString returned, not to i: skipped entries or a sorted
        // combo make the two differ.
        m_entryCombo.SetItemDataPtr(nIndex, pEntry);
    }
    CString count;
    count.Format(kCountFormat, nCount);
    SetDlgItemText(kCountText, count);
    m_nCurrentName = nName;
    m_entryCombo.SetCurSel(0);
    // The new name's first entry has index 0, as the previous name's may have had; -1 keeps
    // OnSelChangeEntry from taking it for the same entry.
    m_nCurrentEntry = -1;
    OnSelChangeEntry();
}

// With TRUE the buttons are read into m_nVariant, with FALSE they are set from it: 0 is the main
// view, 1 the alternate view and -1 neither.
void CSymbolPickerDlg::ExchangeVariant(BOOL bSaveAndValidate) {
    if (bSaveAndValidate) {
        m_nVariant = IsDlgButtonChecked(kMainView) == BST_CHECKED        ? 0
                     : IsDlgButtonChecked(kAlternateView) == BST_CHECKED ? 1
                                                                         : -1;
    } else {
        CheckDlgButton(kMainView, m_nVariant == 0 ? BST_CHECKED : BST_UNCHECKED);
        CheckDlgButton(kAlternateView, m_nVariant == 1 ? BST_CHECKED : BST_UNCHECKED);
    }
}

void CSymbolPickerDlg::TakeVariantDrawing() {
    if (m_nVariant == 0)
        m_pDrawing = m_pMainDrawing;
    else if (m_nVariant == 1)
        m_pDrawing = m_pAlternateDrawing;
}

void CSymbolPickerDlg::OnSelChangeEntry() {
    const int nEntry = m_entryCombo.GetCurSel();
    if (nEntry == m_nCurrentEntry)
        return;
    m_pEntry = nEntry != CB_ERR ? static_cast<CListEntry*>(m_entryCombo.GetItemDataPtr(nEntry)) : nullptr;
    m_nCurrentEntry = nEntry;
    GetDlgItem(kMainView)->EnableWindow(FALSE);
    GetDlgItem(kAlternateView)->EnableWindow(FALSE);
    // The views of the previous entry are cleared first, since the loop sets only those it finds.
    m_pMainDrawing = nullptr;
    m_pAlternateDrawing = nullptr;
    CStatus status;
    CStringListItem* pTarget = m_pEntry != nullptr ? m_pEntry->GetTarget(status) : nullptr;
    std::unique_ptr<CStringListIter> pIter(pTarget != nullptr ? pTarget->CreateIterator(status) : nullptr);
    const CString alternateWord = PickerText(kAlternateViewWord);
    const CString mainWord = PickerText(kMainViewWord);
    // The walk stops at the first item that is null or not a drawing. A view is recognised by the
    // word after the last dot of its name, and of two drawings with the same word the later one is
    // kept.
    while (pIter != nullptr) {
        auto* pDrawing = dynamic_cast<CDrawing*>(pIter->Next(status));
        if (pDrawing == nullptr)
            break;
        const CString word = ViewWord(pDrawing->GetName(status));
        if (word == alternateWord) {
            GetDlgItem(kAlternateView)->EnableWindow(TRUE);
            m_pAlternateDrawing = pDrawing;
        } else if (word == mainWord) {
            GetDlgItem(kMainView)->EnableWindow(TRUE);
            m_pMainDrawing = pDrawing;
        }
    }
    // Without an alternate view the variant falls back to main, or to -1 when there is none
    // either. With one the variant is left alone, so a choice of the alternate view carries over
    // from entry to entry.
    if (m_pAlternateDrawing == nullptr)
        m_nVariant = m_pMainDrawing != nullptr ? 0 : -1;
    ExchangeVariant(FALSE);
    // The drawing has to be chosen before the preview is built, because ResolveSelection hands out
    // m_pDrawing.
    TakeVariantDrawing();
    UpdatePreview();
    UpdateControls();
}

void CSymbolPickerDlg::OnVariant() {
    // The buttons are read first, as the steps below work from m_nVariant.
    ExchangeVariant(TRUE);
    TakeVariantDrawing();
    UpdatePreview();
    UpdateControls();
}

CString CSymbolPickerDlg::ReadNameEdit() const {
    CString text;
    GetDlgItemText(kNameEdit, text);
    // A text of 300 characters is cut to its first 254.
    return text.GetLength() > kMaxNameChars ? text.Left(kMaxNameChars) : text;
}

// Answers 0 when one part is settled, 1 when several names match and 2 when none does or nothing
// is typed. The outputs stay untouched at 2, and at 1 only the name is set. The drawing and the
// entry can be null even at 0, which is why UpdatePreview and OnOpenDesign test them.
int CSymbolPickerDlg::ResolveSelection(CDrawing*& rpDrawing, CListEntry*& rpEntry, CString& rName) {
    const CString typed = ReadNameEdit();
    if (typed.IsEmpty())
        return 2;
    if (const NameRecord* pSelected = SelectedPickerEntry(m_nameList, typed)) {
        // For the selected name the entry and view chosen in the dialog stand. OnOK passes the
        // members themselves as outputs, which makes these assignments harmless self-assignments.
        rpDrawing = m_pDrawing;
        rpEntry = m_pEntry;
        rName = pSelected->name;
        return 0;
    }
    const NameRecord* pFound = nullptr;
    const int nFound = CountPickerEntries(m_nameList, typed, pFound);
    if (nFound == 0)
        return 2;
    rName = pFound->name;
    if (nFound > 1)
        return 1;
    CStatus status;
    auto* pList = dynamic_cast<CNamedList*>(pFound->pDocument->LoadNamedList(pFound->name, status));
    // A name that was only typed has no chosen entry or view, so its first entry and that entry's
    // first drawing are taken.
    rpEntry = pList != nullptr ? pList->GetItem(0, status) : nullptr;
    rpDrawing = FirstDrawing(rpEntry);
    return 0;
}

void CSymbolPickerDlg::UpdatePreview() {
    // The preview window holds a plain pointer to the shape, so it is detached before the shape is
    // destroyed.
    m_preview.SetObject(nullptr);
    m_pPreviewShape.reset();
    // Locals receive the result, so drawing a preview does not change the dialog's chosen part.
    CDrawing* pDrawing = nullptr;
    CListEntry* pEntry = nullptr;
    CString name;
    if (ResolveSelection(pDrawing, pEntry, name) == 0 && pDrawing != nullptr && pEntry != nullptr) {
        try {
            m_pPreviewShape = std::make_unique<CSymbolEntryShape>(pDrawing, pEntry, FALSE, FALSE, TRUE);
        } catch (CException* pException) {
            // A part whose symbol cannot be read shows no preview.
            pException->Delete();
        }
    }
    m_preview.SetObject(m_pPreviewShape.get());
    m_preview.Invalidate();
    m_preview.UpdateWindow();
}

void CSymbolPickerDlg::OnOK() {
    const CString typed = ReadNameEdit();
    // A typed wildcard is a new filter and not a part: "74*" refills the name list and leaves the
    // dialog open. Repeating the filter in force does nothing.
    if (typed.FindOneOf("*?") >= 0) {
        if (typed != m_strFilter) {
            m_strFilter = typed;
            FillNameList();
            UpdateControls();
        }
        return;
    }
    switch (ResolveSelection(m_pDrawing, m_pEntry, m_strName)) {
    case 0:
        // The selected files are remembered only when OK succeeds; the next dialog's OnInitDialog
        // selects them again.
        KeepPickerTitles(m_fileList, g_selectedLibraryTitles);
        CDialog::OnOK();
        break;
    case 1:
        // Several names match, so the filter is opened to let every name through and the user can
        // choose among them in the list.
        m_strFilter = AllNames();
        FillNameList();
        UpdateControls();
        break;
    default:
        m_nameList.SetCurSel(-1);
        GetDlgItem(kNameEdit)->SetFocus();
        break;
    }
}

void CSymbolPickerDlg::OnDblClkName() {
    // Posted rather than called, so that the list box finishes its double-click before the dialog
    // closes.
    PostMessage(WM_COMMAND, IDOK, 0);
}

void CSymbolPickerDlg::OnEditChangeName() {
    ScrollToPickerName(m_nameList, ReadNameEdit());
}

void CSymbolPickerDlg::OnOpenDesign() {
    CDrawing* pDrawing = nullptr;
    CListEntry* pEntry = nullptr;
    // The drawing and the entry go into locals first, so the members keep their values unless a
    // complete part was found; m_strName is written directly.
    if (ResolveSelection(pDrawing, pEntry, m_strName) != 0 || pDrawing == nullptr || pEntry == nullptr)
        return;
    m_pDrawing = pDrawing;
    m_pEntry = pEntry;
    CMainFrameEx::PostPlacementReference(AfxGetMainWnd(), new CPlacementReference(pDrawing, pEntry));
    // The dialog ends as cancelled although a part is set: the placement goes on through the
    // reference posted to the main window.
    EndDialog(IDCANCEL);
}

void CSymbolPickerDlg::OnRemoveFiles() {
    // The selected documents are read from the list's item data, so this must precede the refill.
    // Names and controls follow because the refill changes the file selection they depend on.
    RemoveSelectedLibraries(m_fileList);
    FillFileList();
    FillNameList();
    UpdateControls();
}

void CSymbolPickerDlg::OnAddFile() {
    if (AddPickedLibrary(m_fileList, this)) {
        FillNameList();
        UpdateControls();
    }
    GetDlgItem(kNameEdit)->SetFocus();
    // The range 0 to -1 selects the whole text, so typing replaces it at once, whether or not a
    // file was added.
    SendDlgItemMessage(kNameEdit, EM_SETSEL, 0, -1);
    SendDlgItemMessage(kNameEdit, EM_SCROLLCARET);
}

void CSymbolPickerDlg::OnDestroy() {
    // The records hang on the list box's item data and must be freed while that window still
    // exists. The preview is detached here as well, before the shape goes with the dialog object.
    FreeNameRecords();
    m_preview.SetObject(nullptr);
    CDialog::OnDestroy();
}
