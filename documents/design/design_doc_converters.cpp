// The project document as the converters' host, and the Convert menu's property-table commands.
#include "app/design_export.h"
#include "app/progress.h"
#include "converters/design_check/design_check.h"
#include "converters/keyword/kw_import.h"
#include "converters/keyword/kw_strings.h"
#include "converters/keyword/kw_table_import.h"
#include "converters/record_export/record_export.h"
#include "converters/record_export/record_strings.h"
#include "converters/tab_text/tab_format.h"
#include "converters/tab_text/tab_import.h"
#include "converters/tab_text/tab_strings.h"
#include "dbcore/document/alt_format_document.h"
#include "dbcore/document/model_document.h"
#include "dialogs/converter_settings_dialogs.h"
#include "dialogs/text_dialogs.h"
#include "documents/design/design_doc.h"
#include "documents/object_list/object_list_view.h"
#include "documents/sheet/sheet_doc.h"
#include "export/tab_export/tab_export.h"
#include "foundation/error_report.h"
#include "foundation/path_name.h"
#include "foundation/resource_text.h"
#include "platform/afx/core/cmd_ui.h"
#include "platform/afx/dialogs/common_dialog.h"
#include "platform/win/shell/shell.h"

namespace {

// The default name of a table: the design's path with the table's extension in place of its own.
CString DefaultTableName(const CString& designPath, LPCSTR lpszExtension) {
    // The pieces are joined as they stand, so the extension has to bring its own dot:
    // C:\work\amp.dsn with ".bom" gives C:\work\amp.bom.
    CPathName parts(designPath);
    return parts.GetDrive() + parts.GetDirectory() + parts.m_strTitle + lpszExtension;
}

// The converters reach the progress window and the message log's offer through these.
void BeginConverterProgress(UINT nTitle, UINT nText) {
    // The converters pass string resource ids, and the texts are loaded only here.
    BeginProgress(LoadText(nTitle), LoadText(nText));
}

BOOL CheckConverterProgress() {
    return CheckProgress(nullptr) != 0;
}

// A converter run inside another command (boxes off) leaves the question to that command.
void OfferMessageLog(UINT) {
    if (g_messageBoxesOn)
        ConfirmAndActivateFrame();
}

// An export reads a hierarchical design again: the project that holds it finds its sheets again.
void ReloadDesignForExport(CAltFormatDocument* pDesign, CStatus& status) {
    // A project is matched by the address of the design object it holds, and the first match ends
    // the search.
    for (CDesignDoc* pProject : CDesignDoc::OpenProjects())
        if (pProject->GetAltDocument() == pDesign) {
            pProject->ReloadAltDesign(status);
            return;
        }
    // No open project holds this design, so the document reloads its own hierarchy.
    pDesign->ReloadStoredHierarchy(status);
}

// The lambda runs once, while the program's static objects are initialized, so the hooks are in
// place before a menu command can arrive. A static initializer in another source file must not
// count on them, because the order between files is unspecified.
const CConverterHooks s_installedHooks = [] {
    CConverterHooks hooks;
    hooks.pfnBeginProgress = &BeginConverterProgress;
    hooks.pfnCheckProgress = &CheckConverterProgress;
    hooks.pfnEndProgress = &EndProgress;
    hooks.pfnOfferLog = &OfferMessageLog;
    hooks.pfnReloadDesign = &ReloadDesignForExport;
    return SetConverterHooks(hooks);
}();

} // namespace

// The converter commands' enablers and handlers both ask here, so they agree on which design is in
// use. The result is null when the current mode's own document is absent, even if the other
// pointer is set, so callers test it first.
CModelDocument* CDesignDoc::GetConverterDocument() const {
    return m_nTreeMode == 3 ? m_pModelDocument : m_pAltDocument;
}

void CDesignDoc::BeginChange(int nCode, int nArgument) {
    for (int i = 0; i < m_sheetDocs.GetSize(); ++i) {
        // The cast yields null for an entry that is not a CSheetDoc, and such entries are passed
        // over.
        if (auto* pSheet = dynamic_cast<CSheetDoc*>(m_sheetDocs.GetAt(i)))
            pSheet->OnBeginBulkChange(nCode, nArgument);
    }
}

void CDesignDoc::EndChange(int nCode, int nArgument) {
    for (int i = 0; i < m_sheetDocs.GetSize(); ++i) {
        if (auto* pSheet = dynamic_cast<CSheetDoc*>(m_sheetDocs.GetAt(i)))
            pSheet->OnEndBulkChange(nCode, nArgument);
    }
    // Unlike GetConverterDocument, this ignores the tree mode: the model document is taken
    // whenever there is one, the other only in its absence.
    CModelDocument* pDocument = m_pModelDocument != nullptr ? m_pModelDocument : m_pAltDocument;
    // The project's flag is only raised here. A change that leaves the document unmodified does
    // not clear a mark set earlier.
    if (pDocument != nullptr && pDocument->IsModified())
        SetModifiedFlag(TRUE);
    // The rows name what the change may have renamed.
    if (auto* pList = dynamic_cast<CObjectListView*>(GetObjectListView()))
        pList->RefreshFollowedTable();
}

void CDesignDoc::OnUpdateExportDesign(CCmdUI* pCmdUI) {
    // Narrower than the converter commands, which also run in tree mode 3.
    pCmdUI->Enable(m_pAltDocument != nullptr && m_nTreeMode != 3);
}

void CDesignDoc::OnExportDesign() {
    OnDesignExportCommand(*this);
}

void CDesignDoc::OnUpdateTabText(CCmdUI* pCmdUI) {
    pCmdUI->Enable(GetConverterDocument() != nullptr);
}

void CDesignDoc::OnExportTabText() {
    // An accelerator reaches the command without its enabler.
    CModelDocument* pDocument = GetConverterDocument();
    if (pDocument == nullptr)
        return;
    CTabExportDlg dialog(nullptr, pDocument->GetPathName());
    dialog.m_strFile = DefaultTableName(pDocument->GetPathName(),
                                        m_nTreeMode == 3 ? WD_TAB_ENTRY_EXTENSION : WD_TAB_EXTENSION);
    if (dialog.DoModal() != IDOK)
        return;
    CTabExportOptions options;
    options.path = dialog.m_strFile;
    // Dialog choices arrive as numbers, and only the value 1 sets a flag; any other value gives
    // FALSE. The other option structures are filled by the same rule.
    options.bPins = dialog.m_nPins == 1;
    // Scope choice 1 becomes enumeration mode 1, and every other choice becomes 3, so the dialog's
    // number must not be passed on as it is.
    options.nEnumMode = dialog.m_nScope == 1 ? 1 : 3;
    ExportTabTable(*this, options);
}

void CDesignDoc::OnImportTabText() {
    if (GetConverterDocument() == nullptr)
        return;
    const CString filter = LoadText(WD_IDS_TAB_FILTER);
    const CString title = LoadText(WD_IDS_TAB_IMPORT_TITLE);
    // The entry tree's tables are entry tables: the box lists those first.
    const CString extension =
        m_nTreeMode == 3 ? CString(WD_TAB_ENTRY_EXTENSION + 1) : LoadText(WD_IDS_TAB_DEFAULT_EXTENSION);
    // The file box expects a default extension without its dot, so the entry extension is passed
    // from its second character on. DefaultTableName needs the same constant whole.
    CFileDialog dialog(TRUE, extension, nullptr, 0, filter, nullptr);
    // The structure keeps only a pointer to the text, so the title must live in a local that
    // outlasts DoModal.
    dialog.m_ofn.lpstrTitle = title;
    // Filter numbers count from 1, so 2 preselects the second entry of the filter text.
    if (m_nTreeMode == 3)
        dialog.m_ofn.nFilterIndex = 2;
    if (dialog.DoModal() != IDOK)
        return;
    RunTabTextImport(*this, dialog.GetPathName());
    // The import's result is not consulted: once it returns, every view is refreshed, and the null
    // sender means that none is left out.
    UpdateAllViews(nullptr);
}

namespace {

constexpr const char* kPartsListExtension = ".bom";
constexpr const char* kMergeListExtension = ".mrg";
constexpr const char* kPositionsListExtension = ".lst";
constexpr const char* kKeywordReportExtension = ".rpt";

} // namespace

void CDesignDoc::OnUpdateRecordExport(CCmdUI* pCmdUI) {
    pCmdUI->Enable(GetConverterDocument() != nullptr);
}

void CDesignDoc::OnRecordExport() {
    CModelDocument* pDocument = GetConverterDocument();
    if (pDocument == nullptr)
        return;
    const CString designPath = pDocument->GetPathName();
    CRecordExportDlg dialog(nullptr, designPath);
    dialog.m_strFile = DefaultTableName(designPath, kPartsListExtension);
    // Both proposals share the design's folder and title, so for amp the box offers amp.bom and
    // amp.mrg.
    dialog.m_strMergeFile = DefaultTableName(designPath, kMergeListExtension);
    if (dialog.DoModal() != IDOK)
        return;
    CRecordExportOptions options;
    options.outputPath = dialog.m_strFile;
    options.bCurrentPart = dialog.m_nScope == 1;
    options.bMerge = dialog.m_nMerge == 1;
    // The merge path is filled in even when merging was not chosen, so bMerge and not the path
    // tells whether a merge is wanted.
    options.mergePath = dialog.m_strMergeFile;
    options.valueTemplate = dialog.m_strValue;
    options.typeTemplate = dialog.m_strType;
    options.columnTemplate = dialog.m_strColumns;
    options.bOnePerLine = dialog.m_nOnePerLine == 1;
    options.bOpenAfterwards = dialog.m_nOpen == 1;
    RunRecordExport(*this, options);
}

void CDesignDoc::OnRecordExport2() {
    CModelDocument* pDocument = GetConverterDocument();
    if (pDocument == nullptr)
        return;
    CRecordExport2Dlg dialog(nullptr, pDocument->GetPathName());
    dialog.m_strFile = DefaultTableName(pDocument->GetPathName(), kPositionsListExtension);
    if (dialog.DoModal() != IDOK)
        return;
    CRecordExport2Options options;
    options.outputPath = dialog.m_strFile;
    options.bCurrentPart = dialog.m_nScope == 1;
    options.bByReference = dialog.m_nOrder == 1;
    options.bPositions = dialog.m_nPositions == 1;
    options.bMissingUnits = dialog.m_nMissing == 1;
    options.bOpenAfterwards = dialog.m_nOpen == 1;
    RunRecordExport2(*this, options);
}

namespace {

constexpr const char* kShellVerb = "open";

// Hands the report to the desktop's program, with the report's folder as working folder; FALSE
// (told) when that failed.
BOOL OpenCheckReport(const CString& path) {
    const CPathName parts(path);
    const CString folder = parts.GetDrive() + parts.GetDirectory();
    const auto nResult =
        reinterpret_cast<intptr_t>(ShellExecuteA(nullptr, kShellVerb, path, nullptr, folder, 5));
    // ShellExecute reports success with a value above 32. Results 8 and 31 have messages of their
    // own; any other failure, such as 2, gets the general one.
    if (nResult > 32)
        return TRUE;
    CString text;
    AfxFormatString1(text,
                     nResult == 8    ? WD_IDS_REC_SHELL_8
                     : nResult == 31 ? WD_IDS_REC_SHELL_31
                                     : WD_IDS_REC_SHELL,
                     path);
    ShowError(text, TRUE, nullptr);
    return FALSE;
}

// The check with its options (radio 5404 preset), then the report opened when asked for; the log
// is offered when the run found what it marked, could not write its report or open it.
void RunDesignCheck(CDesignDoc& document, int nRemoveOnly) {
    if (document.GetConverterDocument() == nullptr)
        return;
    // Collects the reasons to offer the log, so that the user is asked at most once, after the
    // report has been tried.
    BOOL bLog = FALSE;
    CString openPath;
    {
        // The check object lives only in this block and is destroyed before the report is opened,
        // which is why the path is copied out to openPath.
        CTextExport check(document, nRemoveOnly);
        // Without acceptance nothing has run, so neither the log question nor the view update
        // follows.
        if (!check.IsAccepted())
            return;
        bLog = check.RunTextExport() == 0;
        if (check.IsRunSet() && check.IsOpenSet() && check.IsReportWritten())
            openPath = check.GetOutputPath();
    }
    // An empty path means that there is nothing to open, which is not a failure; only a failed
    // attempt to open adds a reason for the log.
    if (!openPath.IsEmpty() && !OpenCheckReport(openPath))
        bLog = TRUE;
    if (bLog && g_messageBoxesOn)
        ConfirmAndActivateFrame();
    document.UpdateAllViews(nullptr);
}

} // namespace

void CDesignDoc::OnUpdateDesignCheck(CCmdUI* pCmdUI) {
    pCmdUI->Enable(GetConverterDocument() != nullptr);
}

void CDesignDoc::OnDesignCheckReport() {
    // Both check commands share RunDesignCheck: 0 runs the check itself, 1 only removes its
    // markers.
    RunDesignCheck(*this, 0);
}

void CDesignDoc::OnRemoveCheckMarkers() {
    RunDesignCheck(*this, 1);
}

void CDesignDoc::OnUpdateKeywordImport(CCmdUI* pCmdUI) {
    pCmdUI->Enable(GetConverterDocument() != nullptr);
}

void CDesignDoc::OnKeywordImport() {
    // An accelerator reaches the command without its enabler.
    CModelDocument* pDocument = GetConverterDocument();
    if (pDocument == nullptr)
        return;
    CKeywordImportDlg dialog(nullptr, pDocument->GetPathName());
    dialog.m_strFile = DefaultTableName(pDocument->GetPathName(), LoadText(WD_IDS_KW_EXTENSION));
    if (dialog.DoModal() != IDOK)
        return;
    // OK with an empty file name ends the command after the message; the dialog is not shown
    // again.
    if (dialog.m_strFile.IsEmpty()) {
        ShowErrorId(WD_IDS_KW_NO_FILE, FALSE, nullptr);
        return;
    }
    KwImportDesign(*this, dialog.m_strFile, dialog.m_nMode, CString());
    UpdateAllViews(nullptr);
}

void CDesignDoc::OnUpdateKeywordImportDirect(CCmdUI* pCmdUI) {
    // Stays enabled without a design, unlike the other converter commands, and the handler copes
    // with a null document.
    pCmdUI->Enable(TRUE);
}

void CDesignDoc::OnKeywordImportDirect() {
    // Without a design the dialog opens with its own defaults; the import then finds nothing.
    CModelDocument* pDocument = GetConverterDocument();
    const CString designPath = pDocument != nullptr ? pDocument->GetPathName() : CString();
    CFormatSettingsDlg dialog(nullptr, designPath);
    // The names are proposed only when there is a design path to derive them from.
    if (pDocument != nullptr) {
        dialog.m_strFile = DefaultTableName(designPath, LoadText(WD_IDS_KW_TABLE_EXTENSION));
        dialog.m_strReport = DefaultTableName(designPath, kKeywordReportExtension);
    }
    if (dialog.DoModal() != IDOK)
        return;
    if (dialog.m_strFile.IsEmpty()) {
        ShowErrorId(WD_IDS_KW_TABLE_NO_FILE, FALSE, nullptr);
        return;
    }
    // Scope and type choice pass through as numbers, while the yes/no choices become flags. The
    // report path is copied whether or not a report was asked for.
    CKwTableOptions options;
    options.nScope = dialog.m_nScope;
    options.bReport = dialog.m_nReport == 1;
    options.nTypeChoice = dialog.m_nType;
    options.reportPath = dialog.m_strReport;
    options.bOverwrite = dialog.m_nOverwrite == 1;
    options.path = dialog.m_strFile;
    options.bUpperDesign = dialog.m_nUpperDesign == 1;
    options.bUpperTable = dialog.m_nUpperTable == 1;
    RunKeywordImport2(*this, options);
    UpdateAllViews(nullptr);
}
