// The keyword import: a keyword file's records (renames, exchanges of two names, pin swaps and pin
// reassignments) read into a name table and applied to the sheets of the open design, with a
// report of what was not applied; and files divided into sections (record sections, property
// table sections and header checks), whose header checks all run before any section changes the
// design. One CKwImportRun is one run: its reader, counters and table live as long as it does.
#pragma once

#include "converters/keyword/kw_reader.h"
#include "converters/keyword/kw_records.h"
#include "platform/afx/core/string.h"
#include "platform/win/types.h"

#include <initializer_list>
#include <vector>

class CConverterHost;
class CModelObject;

// The change bracket's codes of the two imports.
enum : int { WD_CHANGE_KEYWORD_TABLE = 11, WD_CHANGE_KEYWORD_IMPORT = 12 };

// The message of the number with %1, %2, ... replaced in one pass.
CString KwFormat(UINT nId, std::initializer_list<CString> inserts);

class CKwImportRun {
public:
    // Without a host the run can only read (ReadKeywordRecords).
    explicit CKwImportRun(CConverterHost* pHost) : m_pHost(pHost) {}
    CKwImportRun(const CKwImportRun&) = delete;
    CKwImportRun& operator=(const CKwImportRun&) = delete;

    // The whole import of the file (an empty section: the whole file, its sections when it has
    // any) or of one record section. 0 when it ended without error, warning or cancel.
    int KwImportDesign(const CString& path, int nMode, const CString& section);
    // 1 when the file has sections (they were run here), 0 when it has none or cannot be opened.
    int ImportKeywordSections(const CString& path, int nMode);
    // Reads the records of the file or of its section into the table: 0 read (an absent section
    // gives an empty table), 1 failed with the message shown.
    int ReadKeywordRecords(const CString& path, const CString& section);
    // Applies the table to the design's sheets: a check walk first, then, when it found no
    // stopping error, the walk that changes them. Mode 0 walks sheets of type 3, 1 of type 1.
    void ApplyKeywordTable(int nMode);
    // Reports every name and pair not applied; the number reported.
    int ReportUnappliedRecords();

    const CKwNameTable& GetTable() const { return m_table; }
    CKwReader& Reader() { return m_reader; }
    int GetErrors() const { return m_nErrors; }
    int GetWarnings() const { return m_nWarnings; }
    bool IsCancelled() const { return m_bCancel; }
    bool IsStopped() const { return m_bStop; }

    // One record section of a sectioned file, from the pre-scan.
    struct CSection {
        CString name;
        int nKind = -1; // 0 records, 1 table, 2 header check, -1 any other kind word
        CString parameters;
        int nLine = 0;
    };

private:
    void Error(UINT nId, std::initializer_list<CString> inserts);
    void Warning(UINT nId, std::initializer_list<CString> inserts);
    // Advances a loop's step counter; asks the progress window on the first and every eleventh.
    void Step(int& nCounter);
    void ResetRun();

    // --- The walk ---
    struct CPlan;
    void WalkSheets(int nMode, CPlan& plan);
    int ApplyKeywordEntries(CModelObject* pItem, CModelObject* pInstance, CPlan& plan);
    int ApplySwapRecords(uint32_t nEntry, CModelObject* pItem, CModelObject* pInstance, CPlan& plan);
    int ApplyReassignRecords(uint32_t nEntry, CModelObject* pItem, CModelObject* pInstance, CPlan& plan);
    int ApplyRename(uint32_t nEntry, CModelObject* pItem, CModelObject* pInstance, CPlan& plan);

    // --- Sections ---
    bool ScanSections(const CString& path, std::vector<CSection>& sections);
    int CheckHeader(const CString& path, const CSection& section);
    int RunSection(const CString& path, int nMode, const CSection& section);

    CConverterHost* m_pHost;
    CKwReader m_reader;
    CKwNameTable m_table;
    int m_nErrors = 0;
    int m_nWarnings = 0;
    bool m_bCancel = false;
    bool m_bStop = false;
};

// What the command calls: one run over the host's design.
int KwImportDesign(CConverterHost& host, const CString& path, int nMode, const CString& section);
