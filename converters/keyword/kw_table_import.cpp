/*
 * Sets properties of a design's objects from a table of quoted values in a text file. Run reads
 * the whole table into memory before it touches an object, so a malformed row stops the import
 * with nothing changed. It then walks drawings or items, depending on the scope; MatchAndApply
 * builds a key from each object and looks up its row, and ApplyTableRow writes the row's values.
 * The steps share the cancel flag, which ends the walking loops, the error flag and the open
 * report file.
 */
#include "converters/keyword/kw_table_import.h"
#include "converters/keyword/kw_import.h"
#include "converters/keyword/kw_strings.h"

#include "converters/common/converter_host.h"
#include "converters/common/converter_utils.h"
#include "converters/tab_text/tab_format.h"
#include "dbcore/document/alt_format_document.h"
#include "dbcore/document/doc_enumerator.h"
#include "dbcore/document/model_document.h"
#include "dbcore/objects/model_object.h"
#include "foundation/error_report.h"
#include "foundation/message_log.h"
#include "foundation/resource_text.h"
#include "platform/win/kernel/text.h"

#include <cstdio>
#include <memory>

// Shows the message and nothing more: it neither stops the run nor sets m_bError, so the caller
// decides whether the import goes on.
void CKwTableRun::Error(UINT nId, std::initializer_list<CString> inserts) {
    ShowError(KwFormat(nId, inserts), FALSE, nullptr);
}

// Returns 1 after reporting the token, 0 when it is quoted. The two characters "" pass and give an
// empty text, while a single quote character fails because IsQuoted needs two.
int CKwTableRun::CheckQuotedToken(const CString& token) {
    if (CKwReader::IsQuoted(token))
        return 0;
    Error(WD_IDS_KWT_NOT_QUOTED, {m_reader.LineNumberText(), token});
    return 1;
}

// Returns 0 to go on and 1 for a failure. The first line gives the key template and then the
// columns; each later line gives a key and one value per column. With "K" "A" "B" as the first
// line, the line "k1" "x" "y" stores the row x, y under k1.
int CKwTableRun::ReadKeywordTable(const CString& path, CKwTable& table, const CString& section) {
    std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path, "r"), &std::fclose);
    if (file == nullptr) {
        Error(WD_IDS_KWT_OPEN, {path});
        return 1;
    }
    m_reader.Reset();
    // Has to follow Reset, which clears the comment character.
    m_reader.SetCommentChar(';');
    const CString end = LoadText(WD_IDS_KW_END);
    CString token;
    // A section that the file lacks is no failure here: the table stays empty, no object matches,
    // and Run ends with its warning that nothing matched. When the section is found, its line is
    // used up and the next ReadLine gives the column line.
    if (!section.IsEmpty() && !m_reader.SeekLine(file.get(), section, false))
        return 0;
    m_reader.ReadLine(file.get());
    // ReadLine returns true at the end of the file as well, so the empty line is what tells the
    // end.
    if (m_reader.GetLine().IsEmpty() || !m_reader.NextToken(token)) {
        Error(WD_IDS_KWT_EMPTY, {path});
        return 1;
    }
    if (token == end)
        return 1;
    if (CheckQuotedToken(token) != 0)
        return 1;
    table.keyTemplate = CKwReader::Unquoted(token);
    // 3401 and 3402 are also the texts ApplyTableRow uses to read an object's name, so a table
    // cannot overwrite those two properties.
    const UINT reserved[] = {3401, 3600, 3829, 3402, 3816};
    while (m_reader.NextToken(token)) {
        if (CheckQuotedToken(token) != 0)
            return 1;
        const CString column = CKwReader::Unquoted(token);
        if (column.IsEmpty()) {
            Error(WD_IDS_KWT_EMPTY_COLUMN, {m_reader.LineNumberText(), m_reader.GetLine()});
            return 1;
        }
        for (UINT nReserved : reserved) {
            if (column == LoadText(nReserved)) {
                Error(WD_IDS_KWT_RESERVED, {m_reader.LineNumberText(), column});
                return 1;
            }
        }
        table.columns.push_back(column);
    }
    if (table.columns.empty()) {
        Error(WD_IDS_KWT_NO_COLUMNS, {m_reader.LineNumberText(), m_reader.GetLine()});
        return 1;
    }
    const CConverterHooks& hooks = GetConverterHooks();
    for (;;) {
        // A cancel returns 0 with the rows read so far; Run tests m_bCancel before it applies
        // them.
        if (hooks.pfnCheckProgress != nullptr && hooks.pfnCheckProgress()) {
            m_bCancel = true;
            return 0;
        }
        m_reader.ReadLine(file.get());
        if (m_reader.GetLine().IsEmpty() || !m_reader.NextToken(token))
            break;
        // Compared before the quote check, so that an unquoted end keyword closes the section
        // without a message. Without a section the keyword has no such role and is checked like
        // any other key.
        if (!section.IsEmpty() && token == end)
            break;
        const CString number = m_reader.LineNumberText();
        if (CheckQuotedToken(token) != 0)
            return 1;
        const CString key = CKwReader::Unquoted(token);
        std::vector<CString> values;
        for (size_t i = 0; i < table.columns.size(); ++i) {
            if (!m_reader.NextToken(token)) {
                Error(WD_IDS_KWT_MISSING_VALUE, {number, m_reader.GetLine()});
                return 1;
            }
            if (CheckQuotedToken(token) != 0)
                return 1;
            CString value = CKwReader::Unquoted(token);
            if (m_options.bUpperTable)
                value.MakeUpper();
            values.push_back(value);
        }
        CString extra;
        while (m_reader.NextToken(token))
            extra += " " + token;
        // Surplus values are reported but the row is kept. With two columns, a line of a key and
        // three values stores the first two and shows the third, quotes included.
        if (!extra.IsEmpty())
            Error(WD_IDS_KWT_EXTRA_VALUES, {number, extra});
        // emplace leaves the first row in place when the key exists, and the repeated key then
        // fails the whole table.
        if (!table.rows.emplace(key, std::move(values)).second) {
            Error(WD_IDS_KWT_DUPLICATE_KEY, {number, key});
            return 1;
        }
    }
    if (!table.rows.empty())
        return 0;
    Error(WD_IDS_KWT_EMPTY, {path});
    return 1;
}

// Kinds outside the switch are left unchanged, yet MatchAndApply still counts them: its count is
// of matched objects, not of values set.
void CKwTableRun::ApplyTableRow(CModelObject* pObject, const CKwTable& table,
                                const std::vector<CString>& row) {
    CStatus status;
    const int nKind = pObject->GetKind(status);
    UINT nNameId = 0;
    switch (nKind) {
    case 24:
    case 50:
    case 51:
    case 52:
    case 53:
    case 67:
    case 71:
    case 72:
    case 73:
    case 74:
        nNameId = 3402;
        break;
    case 11:
    case 12:
    case 13:
    case 66:
        nNameId = 3401;
        break;
    default:
        return;
    }
    CString name;
    {
        CStatus nameStatus;
        name = pObject->GetPropertyText(LoadText(nNameId), nameStatus);
    }
    if (m_pReport != nullptr) {
        const UINT nShown = nKind == 11 || nKind == 66 ? 3401 : nKind == 24 ? 3448 : 3402;
        CStatus shownStatus;
        const CString line =
            pObject->GetKindName() + ": " + pObject->GetPropertyText(LoadText(nShown), shownStatus) + "\n";
        std::fputs(line, m_pReport);
    }
    for (size_t i = 0; i < table.columns.size() && i < row.size(); ++i) {
        // An empty value in the table means "leave this property alone"; it does not clear it.
        if (row[i].IsEmpty())
            continue;
        CString text = "  " + name + " / " + table.columns[i] + " = " + row[i] + ": ";
        CStatus readStatus;
        const CString current = pObject->GetPropertyText(table.columns[i], readStatus);
        // Without overwriting, a value is kept only if it could be read and is not empty. A
        // property whose reading fails is therefore still tried.
        if (!m_options.bOverwrite && !readStatus.IsFailure() && !current.IsEmpty()) {
            text += LoadText(WD_IDS_KWT_KEPT);
        } else {
            CStatus setStatus;
            pObject->SetPropertyText(setStatus, table.columns[i], row[i]);
            if (setStatus.IsFailure()) {
                ShowError(setStatus.GetMessage(), FALSE, nullptr);
                // A refused value does not end the row or fail the run; the flag only makes Run
                // offer the log.
                m_bError = true;
                text += LoadText(WD_IDS_KWT_REFUSED);
            } else {
                text += LoadText(WD_IDS_KWT_SET);
            }
        }
        AddLogItem(text);
        if (m_pReport != nullptr) {
            std::fputs(text, m_pReport);
            std::fputs("\n", m_pReport);
        }
    }
}

bool CKwTableRun::MatchAndApply(CModelObject* pObject, const CKwTable& table) {
    // The progress hook is asked on every eleventh object. The object at hand is still finished
    // after a cancel; the callers' loops stop before the next one.
    if (++m_nSteps % 11 == 0) {
        const CConverterHooks& hooks = GetConverterHooks();
        if (hooks.pfnCheckProgress != nullptr && hooks.pfnCheckProgress())
            m_bCancel = true;
    }
    CString key;
    ReadNamedValue(pObject, table.keyTemplate, key);
    // Only the object's side is raised to upper case here; the table's keys stay as the file wrote
    // them.
    if (m_options.bUpperDesign)
        key.MakeUpper();
    auto found = table.rows.find(key);
    if (found == table.rows.end())
        return false;
    ApplyTableRow(pObject, table, found->second);
    return true;
}

// Returns the number of matched objects. A mode other than 1, 2 or 3, or mode 3 without a tree,
// gives 0, which Run treats as a failure.
int CKwTableRun::ApplyTableToDesign(const CKwTable& table, int nType) {
    AddLogItem(LoadText(WD_IDS_KWT_OBJECTS));
    if (table.rows.empty())
        return 0;
    int nCount = 0;
    CDesignTreeDoc* pTree = m_pHost->GetConverterTree();
    if (m_pHost->GetConverterMode() == 3 && pTree != nullptr) {
        // The drawings of every list entry of the lists the design's item walk gives.
        for (const CTabEntry& entry : CollectTabEntries(*pTree, nType)) {
            if (m_bCancel)
                break;
            if (MatchAndApply(entry.pEntry, table))
                ++nCount;
        }
        return nCount;
    }
    std::unique_ptr<CDocEnumerator> pObjects;
    if (m_pHost->GetConverterMode() == 2)
        pObjects = std::make_unique<CNamedEnumerator>(pTree, nType);
    else if (m_pHost->GetConverterMode() == 1)
        pObjects = std::make_unique<CTypedElementEnumerator>(pTree, nType);
    if (pObjects == nullptr)
        return 0;
    while (!m_bCancel) {
        CModelObject* pObject = pObjects->Next();
        // The enumerator may give null before it is finished, so null alone does not end the loop.
        if (pObject == nullptr && pObjects->IsFinished())
            break;
        if (pObject != nullptr && MatchAndApply(pObject, table))
            ++nCount;
    }
    return nCount;
}

int CKwTableRun::ApplyToItems(const CKwTable& table, int nType) {
    AddLogItem(LoadText(WD_IDS_KWT_ITEMS));
    int nCount = 0;
    if (m_pHost->GetConverterMode() == 1) {
        CTypedEnumerator items(m_pHost->GetConverterTree(), nType);
        while (!m_bCancel) {
            CModelObject* pItem = items.Next();
            if (pItem == nullptr && items.IsFinished())
                break;
            if (pItem != nullptr && MatchAndApply(pItem, table))
                ++nCount;
        }
        return nCount;
    }
    // The cast gives null both for no document and for one of another type.
    auto* pDocument = dynamic_cast<CAltFormatDocument*>(m_pHost->GetConverterDocument());
    if (pDocument == nullptr) {
        Error(WD_IDS_KW_NO_ITEM, {});
        return 0;
    }
    CAltDocItemIter items(pDocument, 2);
    CStatus status;
    while (!m_bCancel) {
        CModelObject* pItem = items.Next(status);
        // Unlike the enumerator above, this iterator ends at its first null.
        if (pItem == nullptr)
            break;
        if (MatchAndApply(pItem, table))
            ++nCount;
    }
    return nCount;
}

// There is no early return between BeginChange and EndChange: failures and cancels go through
// flags, so the change, the progress display and the report are closed on every path.
int CKwTableRun::Run() {
    m_pHost->BeginChange(WD_CHANGE_KEYWORD_TABLE, 0);
    AddLogItem(LoadText(WD_IDS_KWT_START));
    const CConverterHooks& hooks = GetConverterHooks();
    if (hooks.pfnBeginProgress != nullptr)
        hooks.pfnBeginProgress(WD_IDS_KWT_PROGRESS, WD_IDS_KWT_PROGRESS);
    CKwTable table;
    bool bFailed = ReadKeywordTable(m_options.path, table, m_options.section) != 0;
    // Type choice 0 gives 3 whatever the scope; otherwise scope 0 gives 1 and other scopes give 2.
    const int nType = m_options.nTypeChoice == 0 ? 3 : m_options.nScope == 0 ? 1 : 2;
    if (!bFailed && !m_bCancel && m_options.bReport && !m_options.reportPath.IsEmpty()) {
        // Opened only after the table was read, since "w" empties an existing report. If it cannot
        // be opened, the import goes on without one.
        m_pReport = std::fopen(m_options.reportPath, "w");
        if (m_pReport == nullptr)
            Error(WD_IDS_KWT_REPORT_OPEN, {m_options.reportPath});
    }
    if (!bFailed && !m_bCancel) {
        const int nCount =
            m_options.nScope == 0 ? ApplyTableToDesign(table, nType) : ApplyToItems(table, nType);
        if (nCount == 0) {
            ShowWarning(LoadText(WD_IDS_KWT_NOTHING_MATCHED), FALSE, nullptr);
            // Also reached after a cancel part way, when at least one object had matched.
            bFailed = true;
        } else if (m_pHost->GetConverterDocument() != nullptr) {
            m_pHost->SetConverterModified();
        }
    }
    // fclose writes out what is still buffered, so a failed write may show only here.
    if (m_pReport != nullptr && std::fclose(m_pReport) != 0)
        Error(WD_IDS_KWT_REPORT_OPEN, {m_options.reportPath});
    m_pReport = nullptr;
    if (m_bCancel)
        AddLogItem(LoadText(WD_IDS_KWT_CANCELLED));
    AddLogItem(LoadText(WD_IDS_KWT_DONE));
    m_pHost->EndChange(WD_CHANGE_KEYWORD_TABLE, 0);
    if (hooks.pfnEndProgress != nullptr)
        hooks.pfnEndProgress();
    if (m_options.section.IsEmpty() && (bFailed || m_bError) && hooks.pfnOfferLog != nullptr)
        hooks.pfnOfferLog(6865);
    // Refused values and surplus tokens do not count as failure in the result.
    return bFailed || m_bCancel ? 1 : 0;
}

int RunKeywordImport2(CConverterHost& host, const CKwTableOptions& options) {
    CKwTableRun run(&host, options);
    return run.Run();
}
