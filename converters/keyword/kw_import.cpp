/*
 * Runs a keyword import over the host's design, either for a plain file of records or for one
 * divided into sections. The free KwImportDesign makes a run, whose method first tries the file as
 * sections; if it has none, the whole file is read into m_table, applied to the sheets and the
 * leftovers are reported. For a sectioned file, ScanSections lists the sections, CheckHeader vets
 * the header ones, and RunSection hands the rest to a run of their own or to the table import. The
 * scan, the checks and the record reading share m_reader, so each resets it and sets its comment
 * character before use. Error and Warning feed the counters that decide the result of a run.
 */
#include "converters/keyword/kw_import.h"
#include "converters/keyword/kw_strings.h"
#include "converters/keyword/kw_table_import.h"

#include "converters/common/converter_host.h"
#include "dbcore/document/model_document.h"
#include "foundation/error_report.h"
#include "foundation/message_log.h"
#include "foundation/resource_text.h"
#include "platform/afx/core/win_app.h"
#include "platform/win/kernel/text.h"

#include <cstdio>
#include <memory>

CString KwFormat(UINT nId, std::initializer_list<CString> inserts) {
    std::vector<LPCSTR> texts;
    // The vector holds bare pointers into the inserts, which is enough because the caller's list
    // outlives this call.
    for (const CString& insert : inserts)
        texts.push_back(insert);
    CString text;
    AfxFormatStrings(text, nId, texts.data(), static_cast<int>(texts.size()));
    return text;
}

// The count matters beyond the message: ImportKeywordSections uses it to tell a rejected file from
// one that did not open, and KwImportDesign to choose its result.
void CKwImportRun::Error(UINT nId, std::initializer_list<CString> inserts) {
    ShowError(KwFormat(nId, inserts), FALSE, nullptr);
    ++m_nErrors;
}

void CKwImportRun::Warning(UINT nId, std::initializer_list<CString> inserts) {
    ShowWarning(KwFormat(nId, inserts), FALSE, nullptr);
    ++m_nWarnings;
}

void CKwImportRun::Step(int& nCounter) {
    // A counter that starts at 10 becomes 11 on the first call, so the hook is asked at once. From
    // 0 the next ten calls return here and the eleventh asks again. The flag is only raised, so
    // the calling loop has to test it.
    if (++nCounter <= 10)
        return;
    nCounter = 0;
    const CConverterHooks& hooks = GetConverterHooks();
    if (hooks.pfnCheckProgress != nullptr && hooks.pfnCheckProgress())
        m_bCancel = true;
}

void CKwImportRun::ResetRun() {
    m_table.Clear();
    m_nErrors = m_nWarnings = 0;
    m_bCancel = m_bStop = false;
    m_reader.Reset();
}

namespace {

// An option of a table section: a whole word of its parameters.
bool HasOption(const CString& parameters, UINT nOption) {
    // The blanks on both sides keep an option from matching inside a longer word. They rely on
    // parameters having a blank before and after each word, as ScanSections builds it.
    return parameters.Find(" " + LoadText(nOption) + " ") >= 0;
}

CString Trimmed(CString text) {
    text.TrimLeft(" \t\r");
    text.TrimRight(" \t\r");
    return text;
}

} // namespace

// Returns false in two cases which the caller separates by m_nErrors: the file did not open
// (nothing counted), or a table section names no mode option (an error counted).
bool CKwImportRun::ScanSections(const CString& path, std::vector<CSection>& sections) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path, "r"), &std::fclose);
    if (file == nullptr)
        return false;
    const CString end = LoadText(WD_IDS_KW_END);
    const CString table = LoadText(WD_IDS_KW_SECTION_TABLE);
    m_reader.Reset();
    m_reader.SetCommentChar(';');
    CString token;
    for (;;) {
        m_reader.ReadLine(file.get());
        if (m_reader.GetLine().IsEmpty() || !m_reader.NextToken(token))
            return true;
        // The end word is ruled out by its text, as it could begin with a dot itself and would
        // then pass for a section name.
        if (token.IsEmpty() || token[0] != '.' || token == end)
            continue;
        CSection section;
        section.name = token;
        section.nLine = m_reader.GetLineNumber();
        CString kindWord;
        m_reader.NextToken(kindWord);
        // The words A and B become " A B ", and no words leave a single blank, in which no option
        // is found.
        section.parameters = CString(' ');
        while (m_reader.NextToken(token))
            section.parameters += token + " ";
        if (kindWord == table && !HasOption(section.parameters, WD_IDS_KW_OPTION_DESIGN) &&
            !HasOption(section.parameters, WD_IDS_KW_OPTION_ITEMS)) {
            Error(WD_IDS_KW_NO_MODE_OPTION, {m_reader.LineNumberText(), LoadText(WD_IDS_KW_OPTION_DESIGN),
                                             LoadText(WD_IDS_KW_OPTION_ITEMS)});
            return false;
        }
        // Lines up to the end word or the end of the file are counted, not interpreted. A section
        // whose end word follows at once has a count of 0 and is dropped; if that leaves no
        // section at all, the file is imported as a plain one.
        int nBody = 0;
        for (;;) {
            m_reader.ReadLine(file.get());
            if (m_reader.GetLine().IsEmpty() || (m_reader.NextToken(token) && token == end))
                break;
            ++nBody;
        }
        if (nBody == 0)
            continue;
        const std::pair<UINT, int> kinds[] = {
            {WD_IDS_KW_SECTION_RECORDS, 0}, {WD_IDS_KW_SECTION_TABLE, 1}, {WD_IDS_KW_SECTION_CHECK, 2}};
        // A kind word that matches none keeps -1. Such a section is still listed, so the file
        // counts as sectioned, but RunSection does nothing for it.
        for (const auto& [nWord, nKind] : kinds) {
            if (WdCompareNoCase(kindWord, LoadText(nWord)) == 0)
                section.nKind = nKind;
        }
        sections.push_back(section);
    }
}

// Finds the section again by name in a newly opened file and tests its "key = value" lines.
// Returns 1 when the import must not go on; unknown keys and an absent section pass.
int CKwImportRun::CheckHeader(const CString& path, const CSection& section) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path, "r"), &std::fclose);
    if (file == nullptr) {
        Error(WD_IDS_KW_OPEN, {path});
        return 1;
    }
    const CString end = LoadText(WD_IDS_KW_END);
    m_reader.Reset();
    m_reader.SetCommentChar(';');
    if (!m_reader.SeekLine(file.get(), section.name, true))
        return 0;
    CString token;
    CModelDocument* pDocument = m_pHost->GetConverterDocument();
    const CString designPath = pDocument != nullptr ? pDocument->GetPathName() : CString();
    for (;;) {
        m_reader.ReadLine(file.get());
        const CString line = m_reader.GetLine();
        if (line.IsEmpty() || (m_reader.NextToken(token) && token == end))
            return 0;
        const int nEquals = line.Find('=');
        // Drops lines without an equals sign (-1) and those that begin with it (0), which have no
        // key. For "MODE = PAGES" the position is 5, giving "MODE" and "PAGES" after trimming.
        if (nEquals < 1)
            continue;
        const CString key = Trimmed(line.Left(nEquals));
        const CString value = Trimmed(line.Mid(nEquals + 1));
        if (WdCompareNoCase(key, "MODE") == 0) {
            const int nMode = m_pHost->GetConverterMode();
            if ((WdCompareNoCase(value, "PAGES") == 0 && nMode != 1) ||
                (WdCompareNoCase(value, "INSTANCES") == 0 && nMode != 2)) {
                Error(WD_IDS_KW_WRONG_MODE, {value});
                return 1;
            }
        } else if (WdCompareNoCase(key, "FILE") == 0 &&
                   CanonicalDesignKey(value) != CanonicalDesignKey(designPath)) {
            // Paths that differ in case are two files here.
            Error(WD_IDS_KW_OTHER_DESIGN, {designPath, value});
            // Cancel is the default button. The error above stays counted even after OK, but
            // ImportKeywordSections goes by the return value, so OK lets the import continue.
            if (AfxMessageBox(KwFormat(WD_IDS_KW_OTHER_DESIGN_ASK, {designPath, value}),
                              MB_OKCANCEL | MB_ICONQUESTION | MB_DEFBUTTON2) != IDOK)
                return 1;
        }
    }
}

int CKwImportRun::RunSection(const CString& path, int nMode, const CSection& section) {
    if (section.nKind == 0) {
        AddLogItem(KwFormat(WD_IDS_KW_SECTION, {section.name}));
        // A separate run keeps the reset, table and counters of this section apart from the outer
        // run. Its non-empty section name also keeps KwImportDesign from looking for sections
        // again.
        CKwImportRun run(m_pHost);
        return run.KwImportDesign(path, nMode, section.name);
    }
    if (section.nKind == 1) {
        AddLogItem(KwFormat(WD_IDS_KW_SECTION, {section.name}));
        CKwTableOptions options;
        // If both mode options are given, the items option wins.
        options.nScope = HasOption(section.parameters, WD_IDS_KW_OPTION_ITEMS) ? 1 : 0;
        options.nTypeChoice = nMode;
        options.bOverwrite = !HasOption(section.parameters, WD_IDS_KW_OPTION_KEEP);
        options.path = path;
        options.bUpperDesign = HasOption(section.parameters, WD_IDS_KW_OPTION_UPDESIGN);
        options.bUpperTable = HasOption(section.parameters, WD_IDS_KW_OPTION_UPTABLE);
        options.section = section.name;
        return RunKeywordImport2(*m_pHost, options);
    }
    return 0;
}

int CKwImportRun::ImportKeywordSections(const CString& path, int nMode) {
    std::vector<CSection> sections;
    if (!ScanSections(path, sections)) {
        // A file that cannot be opened is reported by the unsectioned import that follows.
        if (m_nErrors == 0)
            return 0;
        if (GetConverterHooks().pfnOfferLog != nullptr)
            GetConverterHooks().pfnOfferLog(6865);
        return 1;
    }
    if (sections.empty())
        return 0;
    // Every header check before any section changes the design it may reject.
    bool bFailed = false;
    for (const CSection& section : sections) {
        if (!bFailed && section.nKind == 2)
            bFailed = CheckHeader(path, section) != 0;
    }
    // Sections run in file order until one returns nonzero. For a record section a warning or a
    // cancel is enough for that, and changes made by earlier sections are not undone here.
    for (const CSection& section : sections) {
        if (!bFailed && section.nKind != 2)
            bFailed = RunSection(path, nMode, section) != 0;
    }
    if (bFailed && GetConverterHooks().pfnOfferLog != nullptr)
        GetConverterHooks().pfnOfferLog(6865);
    // Means that the file was dealt with as sections, even if one failed, so the caller does not
    // read it again as plain records.
    return 1;
}

int CKwImportRun::KwImportDesign(const CString& path, int nMode, const CString& section) {
    // Comes before BeginChange because each record section opens and closes a change bracket in
    // its own run.
    if (section.IsEmpty() && ImportKeywordSections(path, nMode) != 0)
        return 0;
    m_pHost->BeginChange(WD_CHANGE_KEYWORD_IMPORT, 0);
    AddLogItem(LoadText(WD_IDS_KW_START));
    ResetRun();
    const CConverterHooks& hooks = GetConverterHooks();
    if (hooks.pfnBeginProgress != nullptr)
        hooks.pfnBeginProgress(WD_IDS_KW_PROGRESS_READ, WD_IDS_KW_PROGRESS_READ);
    // A cancelled read also returns 0, so the flag needs its own test; a partly filled table must
    // not reach the sheets.
    if (ReadKeywordRecords(path, section) == 0 && !m_bCancel) {
        ApplyKeywordTable(nMode);
        // After a cancel the walk may not have got to every record, and the report would list
        // those as not applied.
        if (!m_bCancel)
            ReportUnappliedRecords();
    }
    if (m_bCancel)
        AddLogItem(LoadText(WD_IDS_KW_CANCELLED));
    if (hooks.pfnEndProgress != nullptr)
        hooks.pfnEndProgress();
    // For a single section the offer is left to ImportKeywordSections, which makes it once for the
    // whole file.
    if (section.IsEmpty() && (m_nErrors != 0 || m_nWarnings != 0) && hooks.pfnOfferLog != nullptr)
        hooks.pfnOfferLog(6865);
    m_table.Clear();
    AddLogItem(LoadText(WD_IDS_KW_DONE));
    m_pHost->EndChange(WD_CHANGE_KEYWORD_IMPORT, 0);
    return m_bCancel || m_nErrors != 0 || m_nWarnings != 0 ? 1 : 0;
}

int KwImportDesign(CConverterHost& host, const CString& path, int nMode, const CString& section) {
    CKwImportRun run(&host);
    return run.KwImportDesign(path, nMode, section);
}
