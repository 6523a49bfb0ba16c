#include "app/design_export.h"

#include "app/app_base.h"
#include "app/design_app.h"
#include "app/log_doc.h"
#include "app/wait_cursor_guard.h"
#include "dbcore/document/alt_format_document.h"
#include "dialogs/text_dialogs.h"
#include "documents/design/design_doc.h"
#include "export/jobs/block_netlist_job.h"
#include "export/jobs/keyword_netlist_job.h"
#include "export/jobs/parts_nets_job.h"
#include "export/jobs/separated_netlist_job.h"
#include "export/jobs/structured_export_job.h"
#include "export/jobs/vhdl_netlist_job.h"
#include "foundation/error_report.h"
#include "foundation/path_name.h"
#include "params/sheets/converter_pages.h"
#include "params/sheets/converter_sheet.h"
#include "platform/afx/core/win_app.h"
#include "platform/win/kernel/file.h"
#include "platform/win/kernel/module.h"
#include "platform/win/kernel/program_launch.h"
#include "platform/win/shell/shell.h"
#include "platform/win/user/window.h"

#include <memory>

namespace {

// Messages.
constexpr UINT kNoCurrentFolder = 2807;
constexpr UINT kCannotChangeFolder = 2808;
constexpr UINT kCannotRestoreFolder = 2810;
constexpr UINT kJobStopped = 2816;
constexpr UINT kNoDesign = 2817;
constexpr UINT kAskReadOnlyFirst = 2818;
constexpr UINT kAskReadOnlySecond = 2820;
constexpr UINT kNoOutputNamed = 2821;
constexpr UINT kTreeModeRefused = 2822;
constexpr UINT kOpenNoMemory = 2823;
constexpr UINT kOpenNoProgram = 2824;
constexpr UINT kOpenFailed = 2825;
constexpr UINT kBackupFailed = 2798;
constexpr UINT kModuleNotLoaded = 6520;
constexpr UINT kModuleNoEntry = 6521;
constexpr UINT kCompanionMissing = 6291;
constexpr UINT kModuleError = 7099;
constexpr UINT kModuleDone = 7100;
// Log lines: the kinds (2800 + kind), the design's and module's lines, the module's outcome.
constexpr UINT kKindLineFirst = 2800;
constexpr UINT kDesignLine = 2812;
constexpr UINT kModuleLine = 2813;
constexpr UINT kModuleSucceeded = 2814;
constexpr UINT kModuleFailed = 2815;

constexpr char kDefaultExtension[] = ".net";
constexpr char kBackupSuffix[] = ".bak";
constexpr char kModuleEntry[] = "WdExportModule";
constexpr char kDesignModuleEntry[] = "WdExportDesignModule";
constexpr char kOpenVerb[] = "open";
// What the text block page shows before each of its line breaks.
constexpr char kLineBreakMark[] = "\xC2\xB6";

using ModuleLog = void (*)(const char*);
using ModuleEntry = int (*)(const char*, const char*, const char*, const char*, ModuleLog, void*);
using DesignModuleEntry = int (*)(const char*, const char*, int, ModuleLog, void*, const char*);

CString LoadText(UINT nID) {
    CString text;
    text.LoadString(nID);
    return text;
}

void ShowErrorWith(UINT nID, const CString& argument) {
    CString text;
    AfxFormatString1(text, nID, argument);
    ShowError(text, TRUE, nullptr);
}

void EndStatus() {
    if (CDesignApp* pApp = GetDesignApp())
        pApp->SetStatusText("", 100);
}

void LogFromModule(const char* pszText) {
    if (pszText != nullptr)
        AddLogText(pszText);
}

// The current folder of the program while the export runs: the design's folder, and the one
// before it back on every way out.
class CCurrentFolderScope {
public:
    CCurrentFolderScope() = default;
    ~CCurrentFolderScope() { Restore(); }
    CCurrentFolderScope(const CCurrentFolderScope&) = delete;
    CCurrentFolderScope& operator=(const CCurrentFolderScope&) = delete;

    BOOL Change(const CString& folder) {
        char buf[4096];
        const DWORD n = GetCurrentDirectoryA(sizeof buf, buf);
        if (n == 0 || n >= sizeof buf) {
            ShowErrorId(kNoCurrentFolder, TRUE, nullptr);
            return FALSE;
        }
        m_saved = buf;
        m_bSaved = TRUE;
        if (!SetCurrentDirectoryA(folder)) {
            ShowErrorWith(kCannotChangeFolder, folder);
            return FALSE;
        }
        return TRUE;
    }
    void Restore() {
        if (!m_bSaved)
            return;
        m_bSaved = FALSE;
        if (!SetCurrentDirectoryA(m_saved))
            ShowErrorWith(kCannotRestoreFolder, m_saved);
    }

private:
    CString m_saved;
    BOOL m_bSaved = FALSE;
};

// A loaded module, unloaded on every way out.
class CLoadedModule {
public:
    explicit CLoadedModule(HMODULE hModule) : m_hModule(hModule) {}
    ~CLoadedModule() {
        if (m_hModule != nullptr)
            FreeLibrary(m_hModule);
    }
    CLoadedModule(const CLoadedModule&) = delete;
    CLoadedModule& operator=(const CLoadedModule&) = delete;
    HMODULE Get() const { return m_hModule; }

private:
    HMODULE m_hModule;
};

// The module's entry point of that name as the function it is declared to be; null when the module
// did not load (reported as it was loaded), or after message 6521 when it has no such entry. (The
// generic function type in between is the one a cast between function types may pass.)
template <class Entry>
Entry EntryPoint(const CLoadedModule& module, const char* pszName) {
    if (module.Get() == nullptr)
        return nullptr;
    auto pEntry =
        reinterpret_cast<Entry>(reinterpret_cast<void (*)()>(GetProcAddress(module.Get(), pszName)));
    if (pEntry == nullptr)
        ShowErrorId(kModuleNoEntry, TRUE, nullptr);
    return pEntry;
}

// The module of the name in the folder, or null after message 6520 (a name that is no plain file
// name is refused the same way, and never joined to the folder).
HMODULE LoadExportModule(const CString& folder, const CString& name) {
    CString path = folder;
    if (!path.IsEmpty() && path.Right(1) != "/" && path.Right(1) != "\\")
        path += '/';
    path += name;
    if (!IsPlainModuleName(name)) {
        ShowErrorWith(kModuleNotLoaded, path);
        return nullptr;
    }
    HMODULE hModule = LoadLibraryA(path);
    if (hModule == nullptr)
        ShowErrorWith(kModuleNotLoaded, path);
    return hModule;
}

// An old output moved aside to its backup; FALSE when it stays (the user kept a read-only one, or
// it could not be moved: reported), and the export must not go on.
BOOL MoveOldOutputAside(const CString& path, UINT nQuestion) {
    const DWORD attributes = GetFileAttributesA(path);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return TRUE;
    if (attributes & FILE_ATTRIBUTE_READONLY) {
        CString question;
        AfxFormatString1(question, nQuestion, path);
        if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES) {
            EndStatus();
            return FALSE;
        }
        SetFileAttributesA(path, attributes & ~static_cast<DWORD>(FILE_ATTRIBUTE_READONLY));
    }
    const CString backup = ExportBackupName(path);
    if (MoveFileExA(path, backup, MOVEFILE_REPLACE_EXISTING))
        return TRUE;
    CString text;
    AfxFormatString2(text, kBackupFailed, path, backup);
    ShowError(text, TRUE, nullptr);
    return FALSE;
}

// A relative output name is the design folder's: the same file for the deletion, the job, the
// module and the opening, whatever the current folder is at each.
CString InFolder(const CString& path, const CString& folder) {
    if (path.IsEmpty() || path[0] == '/' || path[0] == '\\' || (path.GetLength() > 1 && path[1] == ':'))
        return path;
    return folder + "/" + path;
}

// Opens an output with the desktop's program; FALSE after its message.
BOOL OpenOutput(const CString& path, const CString& folder) {
    const auto nResult = static_cast<int>(
        reinterpret_cast<intptr_t>(ShellExecuteA(nullptr, kOpenVerb, path, nullptr, folder, SW_SHOW)));
    if (nResult > 32)
        return TRUE;
    ShowErrorWith(nResult == SE_ERR_OOM       ? kOpenNoMemory
                  : nResult == SE_ERR_NOASSOC ? kOpenNoProgram
                                              : kOpenFailed,
                  path);
    return FALSE;
}

// The steps of one export, between the sheet and the end.
class CDesignExportRun {
public:
    CDesignExportRun(CDesignDoc& project, const CExportTarget& target)
        : m_project(project), m_target(target) {}

    ExportOutcome Run();

private:
    void RunKind(CAltFormatDocument* pDesign);
    // A job run whole while it is made; FALSE (2816) when it did not finish.
    BOOL Finished(CJob& job);
    void LogKind();

    CDesignDoc& m_project;
    CExportTarget m_target;
    CString m_designPath;
    CString m_folder;
    int m_nModeFlag = 0;
    BOOL m_bFailed = FALSE;
};

ExportOutcome CDesignExportRun::Run() {
    CAltFormatDocument* pDesign = m_project.GetAltDocument();
    if (pDesign == nullptr || m_project.GetTreeMode() == 3) {
        ShowErrorId(kNoDesign, TRUE, nullptr);
        return ExportOutcome::kCancelled;
    }
    m_designPath = pDesign->GetPathName();
    const CPathName design(m_designPath);
    m_folder = design.m_strDrive + design.m_strDirectory;
    if (m_folder.GetLength() > 1 && (m_folder.Right(1) == "/" || m_folder.Right(1) == "\\"))
        m_folder = m_folder.Left(m_folder.GetLength() - 1);
    if (m_folder.IsEmpty())
        m_folder = ".";
    m_target.firstPath = InFolder(m_target.firstPath, m_folder);
    m_target.secondPath = InFolder(m_target.secondPath, m_folder);

    if (m_target.firstPath.IsEmpty()) {
        ShowErrorId(kNoOutputNamed, TRUE, nullptr);
        return ExportOutcome::kCancelled;
    }
    if (!MoveOldOutputAside(m_target.firstPath, kAskReadOnlyFirst))
        return ExportOutcome::kCancelled;
    if (m_target.bSecondEnabled && !m_target.secondPath.IsEmpty() &&
        !MoveOldOutputAside(m_target.secondPath, kAskReadOnlySecond))
        return ExportOutcome::kCancelled;

    AddLogLines(LoadText(CConverterSheet::kCaption));
    CCurrentFolderScope folder;
    if (!folder.Change(m_folder)) {
        ConfirmAndActivateFrame();
        return ExportOutcome::kFailed;
    }
    CWaitCursorScope wait(&m_project);
    EndStatus();
    const int nTreeMode = m_project.GetTreeMode();
    if (nTreeMode != 1 && nTreeMode != 2) {
        ShowErrorId(kTreeModeRefused, TRUE, nullptr);
        return ExportOutcome::kCancelled;
    }
    m_nModeFlag = nTreeMode == 1 ? 1 : 0;

    m_project.BeginChange(4, 0);
    try {
        RunKind(pDesign);
    } catch (CException* pException) {
        pException->Delete();
        m_project.EndChange(4, 0);
        ConfirmAndActivateFrame();
        return ExportOutcome::kFailed;
    }
    m_project.EndChange(4, 0);
    folder.Restore();

    if (m_target.bOpenFirst && !OpenOutput(m_target.firstPath, m_folder))
        m_bFailed = TRUE;
    if (m_target.bOpenSecond && m_target.bSecondEnabled && !m_target.secondPath.IsEmpty() &&
        !OpenOutput(m_target.secondPath, m_folder))
        m_bFailed = TRUE;
    if (m_bFailed) {
        ConfirmAndActivateFrame();
        return ExportOutcome::kFailed;
    }
    return ExportOutcome::kDone;
}

void CDesignExportRun::LogKind() {
    AddLogText(LoadText(kKindLineFirst + static_cast<UINT>(m_target.nKind)));
    AddLogText(LoadText(kDesignLine) + m_designPath);
}

BOOL CDesignExportRun::Finished(CJob& job) {
    if (job.PollCancel())
        return TRUE;
    ShowErrorId(kJobStopped, TRUE, nullptr);
    m_bFailed = TRUE;
    return FALSE;
}

void CDesignExportRun::RunKind(CAltFormatDocument* pDesign) {
    const CExportTarget& t = m_target;
    const CString secondPath = t.bSecondEnabled ? t.secondPath : CString();
    switch (t.nKind) {
    case 0: {
        LogKind();
        const std::array<int, 6>& f = t.furtherOptions;
        CExportJobF job(pDesign, t.firstPath, t.firstOption, t.secondOption, f[0], f[1], f[2], f[3], f[4],
                        f[5], m_nModeFlag);
        Finished(job);
        break;
    }
    case 1: {
        LogKind();
        CExportJobE job(pDesign, t.firstPath, secondPath, t.firstOption, t.secondOption, t.furtherOptions[0],
                        secondPath.IsEmpty() ? 1 : 0, m_nModeFlag);
        Finished(job);
        break;
    }
    case 2: {
        LogKind();
        CExportJobD job(pDesign, t.firstPath, t.firstOption, t.secondOption, t.nEscapeMode, t.headerText,
                        t.suffixText, m_nModeFlag);
        Finished(job);
        break;
    }
    case 3: {
        LogKind();
        CExportJobC job(pDesign, t.firstPath, t.firstOption, t.secondOption, m_nModeFlag);
        Finished(job);
        break;
    }
    case 4: {
        LogKind();
        CExportJobB job(pDesign, t.firstPath, t.firstOption, t.secondOption, m_nModeFlag);
        Finished(job);
        break;
    }
    case 5: {
        AddLogText(LoadText(kModuleLine) + t.moduleName);
        AddLogText(LoadText(kDesignLine) + m_designPath);
        {
            // The module reads the parts as their masters number them (the reload mode).
            CExportJobA job(pDesign, t.firstOption, t.secondOption, m_nModeFlag, 1);
            if (!Finished(job))
                break;
        }
        const CString title = CPathName(m_designPath).m_strTitle;
        if (!RunExportModule(title, t.moduleFolder, t.moduleName, t.firstPath, secondPath, t.moduleValue))
            m_bFailed = TRUE;
        break;
    }
    case 6:
        AddLogText(LoadText(kModuleLine) + t.moduleName);
        AddLogText(LoadText(kDesignLine) + m_designPath);
        if (!RunExportModuleForDesign(m_designPath, t.moduleFolder, t.moduleName, t.firstPath,
                                      m_project.GetTreeMode() == 1 ? 0 : 1, t.secondOption))
            m_bFailed = TRUE;
        else if (t.bBroadcast)
            BroadcastName(t.firstPath);
        break;
    default:
        break;
    }
}

} // namespace

CExportTarget CExportTarget::FromPage(const CConverterPage& page) {
    CExportTarget target;
    target.nKind = page.GetKind();
    target.firstPath = page.GetFileName();
    target.secondPath = page.GetSecondFileName();
    target.bSecondEnabled = !target.secondPath.IsEmpty();
    target.moduleName = page.GetProgramName();
    target.moduleFolder = page.GetProgramFolder();
    target.bOpenFirst = page.GetSwitch1() != 0;
    target.bOpenSecond = page.GetSwitch2() != 0;
    target.moduleValue = page.GetExtraText();
    target.firstOption = page.GetText1();
    target.secondOption = page.GetText2();
    target.bBroadcast = target.nKind == 6 && page.GetExtraNumber() != 0;
    if (const auto* pCheck = dynamic_cast<const CCheckOptionsPage*>(&page)) {
        for (size_t i = 0; i < target.furtherOptions.size(); ++i)
            target.furtherOptions[i] = pCheck->m_anSwitches[i];
    } else if (const auto* pBlock = dynamic_cast<const CTextBlockOptionsPage*>(&page)) {
        // "Framed" names are extended identifiers; the block's line-break marks are not the header's.
        target.nEscapeMode = pBlock->m_nChoice == 1 ? 1 : 0;
        target.headerText = pBlock->m_strBlock;
        target.headerText.Replace(kLineBreakMark, "");
        target.suffixText = pBlock->m_strNote;
    } else if (const auto* pTwoFile = dynamic_cast<const CTwoFileOptionsPage*>(&page)) {
        // Numbering, and the single file (the name table not written, so its old file stays).
        target.furtherOptions[0] = pTwoFile->m_nSwitchA;
        target.furtherOptions[1] = pTwoFile->m_nSwitchB;
        if (pTwoFile->m_nSwitchB != 0)
            target.bSecondEnabled = FALSE;
    }
    return target;
}

ExportOutcome RunDesignExport(CDesignDoc& project, const CExportTarget& target) {
    return CDesignExportRun(project, target).Run();
}

void OnDesignExportCommand(CDesignDoc& project) {
    CAltFormatDocument* pDesign = project.GetAltDocument();
    if (pDesign == nullptr || project.GetTreeMode() == 3) {
        ShowErrorId(kNoDesign, TRUE, nullptr);
        return;
    }
    const CString designPath = pDesign->GetPathName();
    const CPathName design(designPath);
    const CString defaultFile =
        design.m_strDrive + design.m_strDirectory + design.m_strTitle + kDefaultExtension;
    CExportTarget target;
    {
        CConverterSheet sheet(defaultFile, designPath, nullptr);
        if (sheet.DoModal() != IDOK)
            return;
        const CConverterPage* pPage = sheet.GetActiveConverterPage();
        if (pPage == nullptr)
            return;
        target = CExportTarget::FromPage(*pPage);
    }
    RunDesignExport(project, target);
}

bool IsPlainModuleName(const CString& name) {
    if (name.IsEmpty() || name == "." || name == "..")
        return false;
    for (int i = 0; i < name.GetLength(); ++i) {
        const char c = name[i];
        if (c == '/' || c == '\\' || c == ':' || static_cast<unsigned char>(c) < 0x20)
            return false;
    }
    return true;
}

BOOL RunExportModule(const CString& title, const CString& folder, const CString& name, const CString& first,
                     const CString& second, const CString& value) {
    EndStatus();
    CWaitCursor wait;
    CLoadedModule module(LoadExportModule(folder, name));
    auto pEntry = EntryPoint<ModuleEntry>(module, kModuleEntry);
    if (pEntry == nullptr)
        return FALSE;
    const int nResult = pEntry(title, first, second, value, &LogFromModule, module.Get());
    if (nResult == 1)
        ShowNoticeId(kModuleDone, TRUE, nullptr);
    else if (nResult > 1)
        ShowErrorId(kModuleError, TRUE, nullptr);
    return nResult == 1;
}

BOOL RunExportModuleForDesign(const CString& designPath, const CString& folder, const CString& name,
                              const CString& first, int nFlag, const CString& value) {
    CWaitCursor wait;
    CLoadedModule module(LoadExportModule(folder, name));
    auto pEntry = EntryPoint<DesignModuleEntry>(module, kDesignModuleEntry);
    if (pEntry == nullptr)
        return FALSE;
    const int nResult = pEntry(designPath, first, nFlag, &LogFromModule, module.Get(), value);
    if (nResult == 1) {
        AddLogText(LoadText(kModuleSucceeded));
        return TRUE;
    }
    AddLogText(LoadText(kModuleFailed));
    ShowErrorId(kModuleError, TRUE, nullptr);
    return FALSE;
}

std::vector<std::string> CompanionCommandLine(const CString& folder, const CString& profileSwitch) {
    std::string program(folder.GetString());
    if (!program.empty() && program.back() != '/' && program.back() != '\\')
        program += '/';
    program += kCompanionProgramName;
    std::vector<std::string> argv{program};
    if (!profileSwitch.IsEmpty())
        argv.emplace_back(profileSwitch.GetString());
    return argv;
}

BOOL StartCompanionProgram(const CString& folder, const CString& profileSwitch) {
    const UINT nResult = WinExecArgv(CompanionCommandLine(folder, profileSwitch), SW_SHOW);
    if (nResult == 2 || nResult == 3 || nResult == 11) {
        ShowErrorId(kCompanionMissing, TRUE, nullptr);
        return FALSE;
    }
    return nResult > 31;
}

CString ExportBackupName(const CString& path) {
    return path + kBackupSuffix;
}
