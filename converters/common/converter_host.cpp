#include "converters/common/converter_host.h"

#include <filesystem>
#include <utility>

namespace {

CConverterHooks s_hooks;
PFN_GET_CHECK_OPTIONS s_pfnCheckOptions = nullptr;

// The default pin-class matrix, symmetric: row i, column j is the severity of a pin of class i on
// a connection that already has a pin of class j ('E' error, 'W' warning, '-' none); column 15 is
// that of a pin of class i left unconnected. The groups' types (7..13) follow the pins' classes
// (0..6): outputs fight outputs and power, a bidirectional pin or an open collector against them
// is suspect, and an input or power pin left open is an error.
//
//                          pins    groups  14 15
//                          UIOBPWC UIOBPWC
const char* const s_defaultRules[WD_CHECK_CLASS_COUNT] = {
    "---------------W", // 0  Unspecified
    "---------------E", // 1  Input
    "--EW-EW--EW-EW-W", // 2  Output
    "--W--W---W--W--W", // 3  Bidirectional
    "---------------W", // 4  Passive
    "--EW--W--EW--W-E", // 5  Power
    "--W--W---W--W--W", // 6  Open collector
    "---------------W", // 7  Group Unspecified
    "---------------E", // 8  Group Input
    "--EW-EW--EW-EW-W", // 9  Group Output
    "--W--W---W--W--W", // 10 Group Bidirectional
    "---------------W", // 11 Group Passive
    "--EW--W--EW--W-E", // 12 Group Power
    "--W--W---W--W--W", // 13 Group Open collector
    "---------------W", // 14 Named point
    "WEWWWEWWEWWWEWW-", // 15 Not connected (column 15 mirrored)
};

const char* const s_defaultNames[WD_CHECK_CLASS_COUNT] = {
    "Unspecified",
    "Input",
    "Output",
    "Bidirectional",
    "Passive",
    "Power",
    "Open collector",
    "Group Unspecified",
    "Group Input",
    "Group Output",
    "Group Bidirectional",
    "Group Passive",
    "Group Power",
    "Group Open collector",
    "Named point",
    "Not connected",
};

} // namespace

CString CanonicalDesignKey(const CString& path) {
    if (path.IsEmpty())
        return path;
    std::error_code error;
    std::filesystem::path resolved =
        std::filesystem::weakly_canonical(std::filesystem::absolute(path.GetString(), error), error);
    if (error)
        return path;
    return CString(resolved.string().c_str());
}

CConverterHooks SetConverterHooks(const CConverterHooks& hooks) {
    CConverterHooks old = s_hooks;
    s_hooks = hooks;
    return old;
}

const CConverterHooks& GetConverterHooks() {
    return s_hooks;
}

PFN_GET_CHECK_OPTIONS SetCheckOptionsHook(PFN_GET_CHECK_OPTIONS pfnHook) {
    return std::exchange(s_pfnCheckOptions, pfnHook);
}

BOOL GetDesignCheckOptions(CDesignCheckOptions& options) {
    if (s_pfnCheckOptions != nullptr)
        return s_pfnCheckOptions(options);
    SetDefaultCheckRules(options);
    return TRUE;
}

CString ReadCheckRuleRow(const CString& text) {
    char row[WD_CHECK_CLASS_COUNT + 1];
    const int nLength = text.GetLength();
    for (int i = 0; i < WD_CHECK_CLASS_COUNT; ++i) {
        const char ch = i < nLength ? text[i] : '-';
        row[i] = ch == 'E' || ch == 'W' ? ch : '-';
    }
    row[WD_CHECK_CLASS_COUNT] = '\0';
    return CString(row);
}

CString GetDefaultCheckRuleName(int nRow) {
    return nRow >= 0 && nRow < WD_CHECK_CLASS_COUNT ? CString(s_defaultNames[nRow]) : CString();
}

CString GetDefaultCheckRuleRow(int nRow) {
    return ReadCheckRuleRow(nRow >= 0 && nRow < WD_CHECK_CLASS_COUNT ? CString(s_defaultRules[nRow])
                                                                     : CString());
}

void SetDefaultCheckRules(CDesignCheckOptions& options) {
    for (int i = 0; i < WD_CHECK_CLASS_COUNT; ++i) {
        options.ruleNames[i] = GetDefaultCheckRuleName(i);
        options.ruleRows[i] = GetDefaultCheckRuleRow(i);
    }
}
