// What a converter asks of the project document it runs for: the design's mode and documents,
// the bracket around a bulk change, the walks over the design's tree, and the modified flag.
// The project document implements it; the converters never see the front end.
#pragma once

#include "foundation/status.h"
#include "platform/afx/core/string.h"
#include "platform/win/types.h"

class CAltFormatDocument;
class CDesignTreeDoc;
class CModelDocument;

// Codes of the bulk-change bracket.
enum : int {
    WD_CHANGE_TAB_IMPORT = 3,
    WD_CHANGE_RECORD_EXPORT = 5,
    WD_CHANGE_RECORD_EXPORT2 = 8,
};

class CConverterHost {
public:
    virtual ~CConverterHost() = default;

    // 1: the containers' tree (page tables), 2: the instances' tree, 3: a second-family design
    // (list entries and items).
    virtual int GetConverterMode() const = 0;
    // The design the tables of the mode are read from and written to: in modes 1 and 2 the
    // first-family design, in mode 3 the second-family one; null when none is loaded.
    virtual CModelDocument* GetConverterDocument() const = 0;
    // What the tree's enumerators walk.
    virtual CDesignTreeDoc* GetConverterTree() = 0;
    // Called before and after a bulk change of the design (the sheets drop their tools first and
    // rebuild their shapes after).
    virtual void BeginChange(int nCode, int nArgument) = 0;
    virtual void EndChange(int nCode, int nArgument) = 0;
    virtual void SetConverterModified() = 0;
};

// The canonical key of a design path: the resolved absolute path, case kept.
CString CanonicalDesignKey(const CString& path);

// Hooks the application installs; without them progress never cancels and the log is not
// offered.
struct CConverterHooks {
    // Opens the progress window with a title and a text (string numbers).
    void (*pfnBeginProgress)(UINT nTitle, UINT nText) = nullptr;
    // TRUE when the user cancelled.
    BOOL (*pfnCheckProgress)() = nullptr;
    void (*pfnEndProgress)() = nullptr;
    // Offers to show the message log after an error (the question's string number).
    void (*pfnOfferLog)(UINT nQuestion) = nullptr;
    // Reads a hierarchical design's tree again from its file for an export
    // (CAltFormatDocument::ReloadStoredHierarchy); the front end finds its sheets' instances
    // again afterwards. Without the hook the design reloads on its own.
    void (*pfnReloadDesign)(CAltFormatDocument* pDesign, CStatus& status) = nullptr;
};

// Installs the hooks and returns those they replace.
CConverterHooks SetConverterHooks(const CConverterHooks& hooks);
const CConverterHooks& GetConverterHooks();

// --- The design check's options ---

// Pin classes of the design check's rule matrix: 0..6 the pins' own classes, 7..13 the types 0..6
// of pin groups and net elements, 14 a named point; column 15 rules a pin left unconnected.
constexpr int WD_CHECK_CLASS_COUNT = 16;
constexpr int WD_CHECK_UNCONNECTED = 15;

// What the design check's options sheet (text export options, caption 4818) gives the check.
struct CDesignCheckOptions {
    int nScope = 0;               // 5397: 0 whole design, 1 current part
    BOOL bUnusedNames = TRUE;     // 5274
    BOOL bDefinitionPins = TRUE;  // 5273
    BOOL bSymbolRules = TRUE;     // 5276
    BOOL bDuplicateRefs = TRUE;   // 5630
    BOOL bReferenceNames = TRUE;  // 5631
    BOOL bConnections = TRUE;     // 5275
    BOOL bMarkWarnings = FALSE;   // 5269
    BOOL bAliases = FALSE;        // 5278
    BOOL bOffGrid = FALSE;        // 5277
    BOOL bIndex = FALSE;          // 5279
    CString outputPath;           // 5401
    int nRemoveOnly = 0;          // 5404: 1 removes the old markers and writes no report
    BOOL bOpenAfterwards = FALSE; // 5741
    // The design's path, for the sheet (the output path's browse starts beside it).
    CString designPath;
    // The matrix's sixteen items, by id 0..15: each item's name (the class name is the part
    // before the first '|') and its text value, the row (any text: the check reads it with
    // ReadCheckRuleRow).
    CString ruleNames[WD_CHECK_CLASS_COUNT];
    CString ruleRows[WD_CHECK_CLASS_COUNT];
};

// Asks for the options: comes in with the check's presets (output path, design path, radio
// 5404), returns FALSE when the user cancelled. The front end shows its options sheet and hands
// back the application's matrix set; without a hook the defaults below are taken as confirmed.
using PFN_GET_CHECK_OPTIONS = BOOL (*)(CDesignCheckOptions& options);
// Installs the hook and returns the one it replaces (null: the defaults).
PFN_GET_CHECK_OPTIONS SetCheckOptionsHook(PFN_GET_CHECK_OPTIONS pfnHook);
BOOL GetDesignCheckOptions(CDesignCheckOptions& options);

// The rows' reader, for both the matrix set when it loads and the check when it copies: the text
// brought to 16 characters (cut, or filled with '-'), every character but '-', 'W' and 'E' read as
// '-'.
CString ReadCheckRuleRow(const CString& text);
// The default matrix, one table (the matrix set seeds itself from these): row i's item name and
// row.
CString GetDefaultCheckRuleName(int nRow);
CString GetDefaultCheckRuleRow(int nRow);
// Fills the sixteen names and rows with the defaults.
void SetDefaultCheckRules(CDesignCheckOptions& options);
