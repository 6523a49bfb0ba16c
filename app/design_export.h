// The project's export command: one of the seven export kinds of the converter options sheet,
// run on the project's design. Kinds 0 to 4 are the export jobs; kind 5 writes the parts and nets
// files and hands them to an outside export module, kind 6 hands the design itself to one. Old
// outputs are moved aside as backups first, the current folder is the design's folder while the
// export runs (and is restored on every way out), every step is written to the message log, and
// the outputs can be opened afterwards with the programs the desktop associates with them.
//
// An export module is a shared library loaded from the converters folder the options name, by a
// plain file name only (no separator, no "..": a name never leads out of that folder), and only
// when it is a regular file. A module answers through one entry point:
//
//     kind 5: int WdExportModule(const char* title, const char* first, const char* second,
//                                const char* value, void (*log)(const char*), void* module)
//     kind 6: int WdExportDesignModule(const char* design, const char* first, int flag,
//                                      void (*log)(const char*), void* module, const char* value)
//
// Result 1 is success; a greater one an error the module has logged.
#pragma once

#include "platform/afx/core/string.h"
#include "platform/win/types.h"

#include <array>
#include <string>
#include <vector>

class CConverterPage;
class CDesignDoc;

// What the export reads of the active page of the options sheet.
struct CExportTarget {
    int nKind = -1;
    CString firstPath;
    CString secondPath;
    BOOL bSecondEnabled = FALSE;
    CString moduleName;
    CString moduleFolder;
    BOOL bOpenFirst = FALSE;
    BOOL bOpenSecond = FALSE;
    CString moduleValue;
    CString firstOption;
    CString secondOption;
    std::array<int, 6> furtherOptions{};
    // The block netlist with name rewriting: escape mode, the header of every block, the suffix
    // of every declaration.
    int nEscapeMode = 0;
    CString headerText;
    CString suffixText;
    BOOL bBroadcast = FALSE;

    static CExportTarget FromPage(const CConverterPage& page);
};

// How an export ended, for the caller (the command shows it all itself).
enum class ExportOutcome {
    kCancelled, // stopped before anything ran: no design, no output, an old output kept
    kDone,      // every step ran
    kFailed,    // a job, a module or an open failed (the log was offered)
};

// The export of the design with the target (steps after the sheet).
ExportOutcome RunDesignExport(CDesignDoc& project, const CExportTarget& target);
// The command: the options sheet, then the export with its active page.
void OnDesignExportCommand(CDesignDoc& project);

// The module's file name as typed: a plain file name (no separator, not "." or "..").
bool IsPlainModuleName(const CString& name);
// Loads the module of that name from the folder and calls its entry point (messages 6520 and
// 6521 when it does not load or has none, 7099 for an error it answers). TRUE when the module ran
// and answered 1; the caller offers the log otherwise.
BOOL RunExportModule(const CString& title, const CString& folder, const CString& name, const CString& first,
                     const CString& second, const CString& value);
BOOL RunExportModuleForDesign(const CString& designPath, const CString& folder, const CString& name,
                              const CString& first, int nFlag, const CString& value);

// The companion program: <program folder>/<fixed name> with the application's profile switch as
// its one argument (none without a switch); message 6291 when it cannot be started.
constexpr const char* kCompanionProgramName = "wiredraw-companion";
std::vector<std::string> CompanionCommandLine(const CString& folder, const CString& profileSwitch);
BOOL StartCompanionProgram(const CString& folder, const CString& profileSwitch);

// The backup an old output is moved to before the export writes its name.
CString ExportBackupName(const CString& path);
