// The design check: a plain-text report of a design's connections and symbols, every finding
// shown through the error reporting (and so logged), written as a report line and, for errors
// (and warnings when asked), marked on its sheet by a kind-77 element that shows the marker
// drawing. The markers of the previous run are removed first; removing them is also a run of its
// own (options radio 5404). The options come from the host (GetDesignCheckOptions).
#pragma once

#include "converters/common/converter_host.h"
#include "platform/afx/core/string.h"

#include <cstdio>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class CDrawingPage;
class CElementItem;
class CKind13Element;
class CGraphicItem;
class CModelDocument;
class CModelObject;
class CNamedList;
class CPageOwner;

// The fixed name of the marker drawing; user drawings may not start with its '~'.
constexpr const char* WD_CHECK_MARKER_DRAWING = "~check";

// What a run found, by severity, and the markers it placed.
struct CCheckCounts {
    int nErrors = 0;
    int nWarnings = 0;
    int nNotes = 0;
    int nMarkers = 0;
    // Findings of one message number.
    std::map<UINT, int> byMessage;
};

class CTextExport {
public:
    // Prepares the run: asks the host for the options (preset with the report's path beside the
    // design and radio 5404 as given) and makes the marker drawing when the design has none.
    CTextExport(CConverterHost& host, int nRemoveOnly = 0);
    ~CTextExport();
    CTextExport(const CTextExport&) = delete;
    CTextExport& operator=(const CTextExport&) = delete;

    // 1 when nothing was to be done, else 1 when the run placed no marker and wrote the whole
    // report, 0 when it placed one or the report could not be written.
    int RunTextExport();

    BOOL IsRunSet() const { return m_bRun; }
    BOOL IsAccepted() const { return m_bAccepted; }
    BOOL IsOpenSet() const { return m_bOpen; }
    const CString& GetOutputPath() const { return m_outputPath; }
    // Whether the run wrote its report whole (every line and the close).
    BOOL IsReportWritten() const { return m_bReportWritten; }
    const CCheckCounts& GetCounts() const { return m_counts; }
    int GetRemovedMarkers() const { return m_nRemovedMarkers; }

    // --- One finding and the two pin checks ---
    // Severity 'E', 'W' or '-' (any other is reported without a label); the supplementary text
    // only when not empty.
    void ReportCheckFinding(char chSeverity, UINT nMessage, CModelObject* pObject, const CString& supplement);
    // The pin of class c against the classes already counted on the connection; 0 when an 'E'
    // cell fired.
    int CheckPinRules(int nClass, CModelObject* pPin);
    // A pin or kind-23 element of class c that is not connected; 0 when that was an error.
    int CheckUnconnectedPin(int nClass, CModelObject* pObject);

private:
    struct CContainer {
        CPageOwner* pOwner = nullptr;
        CString name;
        // The path of the instance the tree reached the container through first (the instance
        // tree's walk only).
        CString instancePath;
        std::vector<CDrawingPage*> pages;
    };

    void Prepare(int nRemoveOnly);
    // A class's display name: its item's name up to the first separator.
    const CString& ClassName(int nClass);
    // The pages of the run's scope, each once, with the flag object of its first visit.
    std::vector<std::pair<CDrawingPage*, CModelObject*>> WalkPages();
    // Removes the markers of earlier runs from the pages; FALSE when cancelled.
    BOOL RemoveMarkers(const std::vector<std::pair<CDrawingPage*, CModelObject*>>& pages);
    void WriteLine(const CString& text);
    void WriteLogged(const CString& text);
    void WriteContainer(const CContainer& container);
    void CheckConnection(CGraphicItem* pItem, std::set<CString>& pointNames);
    void CheckRanges(CGraphicItem* pBus);
    void CountPin(CModelObject* pPin, int nClass, bool bDriver);
    void CheckSymbols(CDrawingPage* pPage);
    void CheckSymbolRules(const CContainer& container);
    void CheckDefinitionPins(CElementItem* pSymbol);
    // The symbol's definition (null without a definition name), resolved once a run.
    CModelObject* DefinitionOf(CElementItem* pSymbol);
    void CheckNameBinding(CKind13Element* pSymbol, const CString& name);
    void WriteAliases(CDrawingPage* pPage);
    void ReportList(std::vector<CModelObject*>& list, char chSeverity, UINT nMessage);
    void ReportNamesGivenOnce(const CContainer& container);
    // The instance tree's whole-design check: each design net judged by the pins of every level
    // it reaches; the page connections it covers are not judged page by page.
    void PreCheckDesignNets();
    void ReportDesignWide(std::vector<std::pair<CModelObject*, CGraphicItem*>>& list,
                          const CContainer& container, UINT nMessage);
    void Heading(UINT nHeading);
    void FinishReport();

    CConverterHost& m_host;
    CModelDocument* m_pDocument = nullptr;
    CModelObject* m_pMarkerDrawing = nullptr;
    BOOL m_bRun = FALSE;
    BOOL m_bAccepted = FALSE;
    BOOL m_bOpen = FALSE;
    BOOL m_bReportWritten = FALSE;
    BOOL m_bWriteFailed = FALSE;
    CString m_outputPath;
    // The buffer outlives the file, which the destructor closes.
    std::unique_ptr<char[]> m_pFileBuffer;
    FILE* m_pFile = nullptr;
    CDesignCheckOptions m_options;
    char m_rules[WD_CHECK_CLASS_COUNT][WD_CHECK_CLASS_COUNT] = {};
    CString m_classNames[WD_CHECK_CLASS_COUNT];
    int m_counters[WD_CHECK_CLASS_COUNT] = {};
    int m_nPins = 0;
    int m_nDrivers = 0;
    int m_nResult = 1;
    int m_nRemovedMarkers = 0;
    CCheckCounts m_counts;
    // A message's text, its four parts and the head of its report line.
    struct CMessageParts {
        CString text;
        CString p1;
        CString p2;
        CString p3;
        CString p4;
        CString line;
    };
    std::map<UINT, CMessageParts> m_messages;
    CString m_errorLabel;
    CString m_warningLabel;
    CString m_against;
    // Per container: the findings its sections report.
    std::vector<CModelObject*> m_undriven;
    std::vector<CModelObject*> m_singlePin;
    std::vector<CModelObject*> m_nameTwice;
    std::vector<CModelObject*> m_noDigit;
    std::vector<CModelObject*> m_duplicates;
    std::vector<CModelObject*> m_offGrid;
    std::vector<CModelObject*> m_definitionMismatch;
    std::vector<CModelObject*> m_unusedPorts;
    std::vector<CModelObject*> m_classMismatch;
    std::vector<CModelObject*> m_inconsistentRanges;
    std::vector<CModelObject*> m_unnamedRanges;
    std::vector<CModelObject*> m_twoDefinitions;
    std::vector<CModelObject*> m_differentValues;
    struct CTextHash {
        size_t operator()(const CString& text) const {
            return std::hash<std::string_view>()(std::string_view(text.GetString(), text.GetLength()));
        }
    };
    std::unordered_map<CString, CModelObject*, CTextHash> m_references;
    // Per sheet: a kind-13 symbol's name with its definition list and its first symbol.
    std::unordered_map<CString, std::pair<CNamedList*, CKind13Element*>, CTextHash> m_nameSymbols;
    // The ports of each definition container met (upper-cased name, a range by member): their
    // type and the net elements that carry the name.
    struct CPortEntry {
        int32_t nType = 0;
        std::vector<CModelObject*> ports;
    };
    // What a pin of one signal matches among a definition's ports (its name and class are its
    // signal's): the same for every block of the symbol, so worked out once a run.
    struct CPinMatch {
        bool bMissing = false;
        bool bOtherClass = false;
        // The ports' places in the definition's name order.
        std::vector<size_t> matched;
    };
    struct CDefinitionPorts {
        // By name, in name order.
        std::vector<std::pair<CString, CPortEntry>> ports;
        std::unordered_map<CModelObject*, CPinMatch> bySignal;
    };
    std::map<CModelObject*, CDefinitionPorts> m_definitionPorts;
    std::map<std::tuple<const CString*, const CString*, CModelObject*>, CModelObject*> m_symbolDefinitions;
    std::unordered_map<CString, CGraphicItem*, CTextHash> m_connectionNames;
    // The pre-check's findings: each connection's container and its first page item; and the page
    // items it judged.
    std::unordered_set<CGraphicItem*> m_covered;
    std::vector<std::pair<CModelObject*, CGraphicItem*>> m_designUndriven;
    std::vector<std::pair<CModelObject*, CGraphicItem*>> m_designSinglePin;
};

// Reads a pin's number text: the number when it is one decimal integer (blanks around it
// allowed); FALSE for any other text. The value is not bounded here, only kept from overflowing.
BOOL ParsePinNumber(const CString& text, long& rValue);
// A finding's position: "(x, y)" with two decimals each, as printf's "%.2f" writes them (without
// its cost per finding).
CString FormatCheckPosition(double x, double y);
