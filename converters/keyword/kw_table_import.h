// The keyword table import: a header line names a key template and property columns, each data
// line a key (quoted) and one quoted value per column. Every object of the design whose key the
// template makes is in the table takes the row's values as its properties; each property set is
// logged and, on request, written to a report file.
#pragma once

#include "converters/keyword/kw_reader.h"
#include "platform/afx/core/string.h"

#include <map>
#include <vector>

class CConverterHost;
class CModelObject;

struct CKwTableOptions {
    int nScope = 0; // 0 the objects of the design's tree, 1 every stored item
    bool bReport = false;
    int nTypeChoice = 0; // 0 the containers' sheets, 1 the tree's
    CString reportPath;
    bool bOverwrite = true; // off: a property that has a value keeps it
    CString path;
    bool bUpperDesign = false; // the design's keys upper-cased before the lookup
    bool bUpperTable = false;  // the table's values upper-cased as read
    CString section;           // empty: the whole file
};

struct CKwTable {
    CString keyTemplate;
    std::vector<CString> columns;
    std::map<CString, std::vector<CString>> rows;
};

class CKwTableRun {
public:
    CKwTableRun(CConverterHost* pHost, const CKwTableOptions& options) : m_pHost(pHost), m_options(options) {}
    CKwTableRun(const CKwTableRun&) = delete;
    CKwTableRun& operator=(const CKwTableRun&) = delete;

    // 0 read (also when cancelled, or the section is absent: what was read so far), 1 failed.
    int ReadKeywordTable(const CString& path, CKwTable& table, const CString& section);
    // 0 applied; 1 when the read failed, nothing matched or the run was cancelled.
    int Run();
    bool HasErrors() const { return m_bError; }

private:
    int CheckQuotedToken(const CString& token);
    int ApplyTableToDesign(const CKwTable& table, int nType);
    int ApplyToItems(const CKwTable& table, int nType);
    bool MatchAndApply(CModelObject* pObject, const CKwTable& table);
    void ApplyTableRow(CModelObject* pObject, const CKwTable& table, const std::vector<CString>& row);
    void Error(UINT nId, std::initializer_list<CString> inserts);

    CConverterHost* m_pHost;
    CKwTableOptions m_options;
    CKwReader m_reader;
    FILE* m_pReport = nullptr;
    bool m_bCancel = false;
    bool m_bError = false;
    int m_nSteps = 0;
};

int RunKeywordImport2(CConverterHost& host, const CKwTableOptions& options);
