// The sheet text export: a text on a sheet that begins with the marker TXF: names an output file
// (its name, then .txt, in the output folder); the texts standing below it in the same column
// become the file's lines. A new file starts with a header made from the part the marker names
// and the sheet's title block; a name met again in the run gets its further lines appended. The
// line ends are CR LF; the two characters \n inside a text break it into lines. A list file at the
// output path can record every file made.
//
// A marker's name must name a file inside the output folder: a name holding '/', a backslash, a
// drive prefix or a control character, a name or selection over 127 characters, and the list
// file's own path are refused before anything is written for them.
#pragma once

#include "platform/afx/core/string.h"
#include "platform/win/types.h"

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

class CConverterHost;
class CDrawingPage;
class CModelObject;

// Code of the bulk-change bracket of the export.
constexpr int WD_CHANGE_SHEET_TEXT = 7;
// What starts a marker text, the output files' extension, the line break inside a text, the line
// end written.
constexpr const char* WD_STX_MARKER = "TXF:";
constexpr const char* WD_STX_EXTENSION = ".txt";
constexpr const char* WD_STX_LINE_BREAK = "\\n";
constexpr const char* WD_STX_LINE_END = "\r\n";
// The longest name and selection text taken.
constexpr size_t WD_STX_NAME_LIMIT = 127;

struct CSheetTextOptions {
    BOOL bList = FALSE;
    // Only the file the selection names.
    BOOL bSelective = FALSE;
    // Sheets of type 1 (else 3) of the tree's enumerators.
    BOOL bSheetType1 = FALSE;
    CString selection;
    CString template1;
    CString template2;
    // The list file; its folder is the output folder.
    CString outputPath;
};

struct CSheetTextResult {
    int nErrors = 0;
    int nWarnings = 0;
    BOOL bAborted = FALSE;
    // The files made, in the order they were made.
    std::vector<std::string> files;
};

class CSheetTextRun {
public:
    CSheetTextRun(CConverterHost& host, const CSheetTextOptions& options);
    ~CSheetTextRun();
    CSheetTextRun(const CSheetTextRun&) = delete;
    CSheetTextRun& operator=(const CSheetTextRun&) = delete;

    CSheetTextResult Run();

    // The marker's name is one the output folder can hold as a file of its own.
    static bool IsSafeFileName(const std::string& name);

private:
    struct CTextRecord {
        int32_t x = 0;
        int32_t y = 0;
        std::string text;
    };

    void ExportAllSheets(int nSheetType);
    void ExportSheetTexts(CDrawingPage* pPage);
    // Each returns the record after the lines it wrote.
    size_t WriteTextFileHeader(const std::vector<CTextRecord>& records, size_t i, CModelObject* pItem,
                               CDrawingPage* pPage, const std::string& name);
    void WriteTitleBlockFields(CDrawingPage* pPage);
    size_t WriteTextLines(const std::vector<CTextRecord>& records, size_t i);
    void WriteLiteral(const std::string& text);
    CModelObject* FindNamedItem(CDrawingPage* pPage, const std::string& name);
    void Error(UINT nMessage, const std::string& insert);
    void CloseOutput(const std::string& path);

    CConverterHost& m_host;
    const CSheetTextOptions m_options;
    std::string m_outputFolder;
    std::string m_listKey;
    FILE* m_pList = nullptr;
    FILE* m_pOutput = nullptr;
    std::string m_outputPath;
    std::set<std::string> m_created;
    CSheetTextResult m_result;
};

// The entry of the project document's command.
CSheetTextResult RunSheetTextExport(CConverterHost& host, BOOL bList, int nMode, int nSheetTypeChoice,
                                    const CString& selection, const CString& template1,
                                    const CString& template2, const CString& outputPath);
