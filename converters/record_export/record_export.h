// The parts list of a design: every placed part of the walked pages with its reference, value and
// type text, grouped by value (values that differ only in case are one), written as numbered rows
// of references under a header from the first page's title block. Optionally rows are completed
// from a merge file keyed by type text. The list variant writes one row per reference with its
// page and position, sorted by value or by reference, and the parts whose units are not all
// placed.
#pragma once

#include "platform/afx/core/string.h"
#include "platform/win/types.h"

#include <cstdio>
#include <ctime>
#include <string>

class CConverterHost;

struct CRecordExportOptions {
    CString outputPath;
    // The current part's pages only (else the whole design's).
    BOOL bCurrentPart = FALSE;
    BOOL bMerge = FALSE;
    CString mergePath;
    CString valueTemplate;
    CString typeTemplate;
    CString columnTemplate;
    BOOL bOnePerLine = FALSE;
    BOOL bOpenAfterwards = FALSE;
    // The time the header shows; null for now (tests fix it).
    const std::tm* pTime = nullptr;
};

struct CRecordExport2Options {
    CString outputPath;
    BOOL bCurrentPart = FALSE;
    // 0: the rows sorted by value; 1: by reference.
    BOOL bByReference = FALSE;
    // The parts' positions as two more columns.
    BOOL bPositions = FALSE;
    // The parts with units missing, after the rows.
    BOOL bMissingUnits = FALSE;
    BOOL bOpenAfterwards = FALSE;
    const std::tm* pTime = nullptr;
};

struct CRecordExportResult {
    int nErrors = 0;
    int nWarnings = 0;
    // The output file was written whole (it is removed when the export stops).
    BOOL bWritten = FALSE;
};

CRecordExportResult RunRecordExport(CConverterHost& host, const CRecordExportOptions& options);
CRecordExportResult RunRecordExport2(CConverterHost& host, const CRecordExport2Options& options);

// The number the next header shows; each header raises it.
void SetRecordExportNumber(int nNumber);

// One record of a merge file: 'key' then blanks or TABs then data to the line end. The reader
// reports broken lines itself (counted in nErrors) and goes on with the next line.
class CMergeFileReader {
public:
    // The reader does not own the stream.
    explicit CMergeFileReader(FILE* pFile) : m_pFile(pFile) {}
    // TRUE with a record; FALSE at the end of the file.
    BOOL ReadMergeRecord(std::string& key, std::string& data);
    int GetLine() const { return m_nLine; }
    int GetErrors() const { return m_nErrors; }

private:
    void Report(UINT nMessage);
    FILE* m_pFile;
    int m_nLine = 0;
    int m_nErrors = 0;
};

// "9:05:07": the hour without a leading zero, minutes and seconds of two digits.
CString FormatTimeOfDay(int nHour, int nMinute, int nSecond);

// 1 when b orders before a: digit runs compare by value, a digit before a non-digit, other
// characters as bytes, and a prefix first.
int CompareNatural(const char* a, const char* b);
