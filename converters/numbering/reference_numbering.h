// Reference numbering: gives the symbol instances of a design their references (property 3401, a
// prefix and a number), units of one part sharing a number, and writes each page's sheet number
// and the sheet count into the pages' title blocks. Mode 0 numbers the references that end in
// '?' above the highest number in use per prefix, mode 1 renumbers every one from 1, mode 2 takes
// the numbers away again.
//
// A run plans first and changes nothing until the plan is whole: every new reference, unit, title
// block value and the page order are computed, and only when no error was counted and nothing was
// cancelled are they applied. A failed or cancelled run leaves the design as it was.
#pragma once

#include "platform/afx/core/string.h"
#include "platform/win/types.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class CConverterHost;
class CDrawingPage;
class CInstanceItem;
class CModelObject;
class CNamedList;

// Code of the bulk-change bracket of a numbering run.
constexpr int WD_CHANGE_NUMBERING = 10;

struct CNumberingOptions {
    // The current part's pages only (else the whole design's).
    BOOL bCurrentPart = FALSE;
    // 0 number the references ending in '?', 1 renumber all, 2 unnumber.
    int nMode = 0;
    // The template the package key of a part of several units is read with; empty: its title.
    CString keyText;
    // Every page numbered by itself, from 1.
    BOOL bReset = FALSE;
    // Keep the pages' order and sheet numbers (else pages go in sheet-number order and are
    // numbered in that order).
    BOOL bKeepPageOrder = FALSE;
};

struct CNumberingResult {
    int nErrors = 0;
    int nWarnings = 0;
    BOOL bCancelled = FALSE;
    // The plan was applied (no error, no cancel).
    BOOL bApplied = FALSE;
    // References the plan changes.
    int nChanged = 0;
};

class CNumberingRun {
public:
    CNumberingRun(CConverterHost& host, const CNumberingOptions& options);
    CNumberingRun(const CNumberingRun&) = delete;
    CNumberingRun& operator=(const CNumberingRun&) = delete;

    // The whole run: log, progress, bracket, plan, apply, summary.
    CNumberingResult Run();

    // The sheet number of the page's title blocks: the first value above 1, else the last value
    // read; 0 without title blocks or without a readable number.
    static uint32_t GetSheetNumber(CDrawingPage* pPage);

private:
    struct CPageRecord {
        CDrawingPage* pPage = nullptr;
        CInstanceItem* pOwner = nullptr;
        uint32_t nSheetNumber = 0;
        size_t nGroup = 0; // the container's order of first appearance
    };
    struct CInstanceRecord {
        CModelObject* pItem = nullptr;
        int32_t x = 0;
        int32_t y = 0;
    };
    struct CPrefixEntry {
        std::string prefix;
        uint32_t nHighest = 0;
    };
    struct CUnitPackage {
        bool bOpen = true;
        bool bUniform = false;
        uint32_t nUnitsGiven = 0;
        uint32_t nUnitCount = 0;
        uint32_t nNumber = 0;
        size_t nPrefix = 0;
        std::string matchKey;
        std::vector<CString> freeUnits;
    };
    struct CPendingReference {
        CModelObject* pItem = nullptr;
        CString reference;
        CString unit;
    };
    struct CPendingValue {
        CModelObject* pObject = nullptr;
        UINT nNameId = 0;
        CString text;
    };

    void NumberReferences(int nEnumType);
    void CollectReferenceNumbers(CDrawingPage* pPage, CInstanceItem* pOwner);
    void NumberPageReferences(CDrawingPage* pPage, CInstanceItem* pOwner);
    void NumberInstance(CModelObject* pItem);
    size_t FindPageInsertPosition(const CPageRecord& record) const;
    // The prefix's entry, added when new (the prefix upper-cased).
    size_t LookupPrefix(const std::string& prefix);
    void ResetNumberingTables();
    // The next number of the prefix; false (error counted) at the 32-bit limit.
    bool NextNumber(size_t nPrefix, uint32_t& nNumber);
    CString GetUnitNameByIndex(CModelObject* pItem, uint32_t nIndex);
    // Planned when it changes the reference the item has (current) or its unit.
    void StoreReference(CModelObject* pItem, const CString& current, const CString& reference,
                        const CString& unit);
    // The reference as the plan leaves it so far.
    CString CurrentReference(CModelObject* pItem);
    CString CurrentUnit(CModelObject* pItem);
    // TRUE once the user cancelled.
    bool Poll();
    void Error(UINT nMessage, const CString& insert);
    void Apply();

    CConverterHost& m_host;
    const CNumberingOptions m_options;
    CString m_keyText;
    bool m_bCollect = true;
    bool m_bFileType1 = true;
    int m_nInstances = 0;
    uint32_t m_nPages = 0;
    uint32_t m_nSheet = 0;
    CNumberingResult m_result;

    std::vector<CPrefixEntry> m_prefixes;
    std::unordered_map<std::string, size_t> m_prefixIndex;
    std::vector<CUnitPackage> m_packages;
    // The open packages of each match key, oldest first.
    std::unordered_map<std::string, std::vector<size_t>> m_openPackages;
    std::vector<CPageRecord> m_pageRecords;

    std::vector<CPendingReference> m_pending;
    std::unordered_map<CModelObject*, size_t> m_pendingIndex;
    std::vector<CPendingValue> m_titleValues;
    bool m_bReorder = false;
};

// The entry of the project document's command.
CNumberingResult RunReferenceNumbering(CConverterHost& host, BOOL bScope, int nMode, CString keyText,
                                       BOOL bReset, BOOL bPageOrder);

// The characters of the reference before its first digit or '?'.
CString GetReferenceLead(const CString& text);
// Part 0 the prefix, 1 the number, 2 the suffix: R12 gives R, 12, ""; U3-A gives U, 3, -A.
CString SplitReference(const CString& text, int nPart);
// A decimal number of 32 bits, blanks around it allowed; false for anything else.
bool ParseSheetNumber(const CString& text, uint32_t& nValue);
