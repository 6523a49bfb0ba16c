// The save protocol under failures: a write, sync, link or rename that fails reports its status
// and leaves the design file, its backup and the registry entries as they were; a save killed at
// any of those points leaves at the path a file that opens as the old or the new design; no
// temporary or backup file stays behind under a fresh save-as name.
#include "storage_fixture.h"

#include "dbcore/document/alt_format_document.h"
#include "dbcore/drawings/drawing.h"
#include "storage/design_file_layout.h"
#include "storage/stored_item_container.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <dlfcn.h>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;
using namespace wd_design_file;

namespace {

// The file operations a save makes, counted while armed; at the chosen one the process ends
// (bExit) or the call fails with EIO; with bInterrupt only the reads and writes are counted and
// the chosen one is interrupted (EINTR) before it moved a byte.
struct CFaultPlan {
    bool bArmed = false;
    bool bExit = false;
    int nFailAt = 0;
    int nCalls = 0;
    std::string struck; // the operation that failed: its name, "fsync folder" for a folder's sync
    bool bInterrupt = false;
};
CFaultPlan g_plan;
// While set, every link fails (as across file systems) and, from the first, so does every open
// for reading: the old design can become the backup neither by a link nor by a copy.
bool g_bNoBackup = false;
bool g_bLinkRefused = false;
// The folders synced while the plan is armed.
std::vector<std::string> g_syncedFolders;

bool Strike(const char* pszOperation, bool bInterruptible = false) {
    if (!g_plan.bArmed || (g_plan.bInterrupt && !bInterruptible))
        return false;
    if (++g_plan.nCalls != g_plan.nFailAt)
        return false;
    if (g_plan.bExit)
        ::_exit(0);
    g_plan.struck = pszOperation;
    errno = g_plan.bInterrupt ? EINTR : EIO;
    return true;
}

bool IsFolder(int fd) {
    struct stat st {};
    return ::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode);
}

// The name of the synced descriptor when it is a folder: "fsync folder", its path noted.
const char* SyncedName(int fd, const char* pszFile, const char* pszFolder) {
    if (!IsFolder(fd))
        return pszFile;
    if (g_plan.bArmed) {
        char path[4096] = {};
        const std::string link = "/proc/self/fd/" + std::to_string(fd);
        if (::readlink(link.c_str(), path, sizeof path - 1) > 0)
            g_syncedFolders.emplace_back(path);
    }
    return pszFolder;
}
bool IsFile(int fd) {
    struct stat st {};
    return g_plan.bArmed && ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

template <class Fn>
Fn Next(const char* pszName) {
    return reinterpret_cast<Fn>(::dlsym(RTLD_NEXT, pszName));
}

} // namespace

// The program's own calls of these resolve here first: this test program interposes them.
extern "C" {
ssize_t pwrite(int fd, const void* buf, size_t count, off_t offset) {
    static auto next = Next<ssize_t (*)(int, const void*, size_t, off_t)>("pwrite");
    return Strike("pwrite") ? -1 : next(fd, buf, count, offset);
}
// Only the reads of files (not the platform's watch of the folder) and the writes of files
// (the test's own output goes to the terminal and pipes).
ssize_t read(int fd, void* buf, size_t count) {
    static auto next = Next<ssize_t (*)(int, void*, size_t)>("read");
    return IsFile(fd) && Strike("read", true) ? -1 : next(fd, buf, count);
}
ssize_t write(int fd, const void* buf, size_t count) {
    static auto next = Next<ssize_t (*)(int, const void*, size_t)>("write");
    return fd > 2 && Strike("write", true) ? -1 : next(fd, buf, count);
}
int fdatasync(int fd) {
    static auto next = Next<int (*)(int)>("fdatasync");
    return Strike(SyncedName(fd, "fdatasync", "fdatasync folder")) ? -1 : next(fd);
}
int fsync(int fd) {
    static auto next = Next<int (*)(int)>("fsync");
    return Strike(SyncedName(fd, "fsync", "fsync folder")) ? -1 : next(fd);
}
int rename(const char* from, const char* to) {
    static auto next = Next<int (*)(const char*, const char*)>("rename");
    return Strike("rename") ? -1 : next(from, to);
}
int link(const char* from, const char* to) {
    static auto next = Next<int (*)(const char*, const char*)>("link");
    if (g_bNoBackup) {
        g_bLinkRefused = true;
        errno = EXDEV;
        return -1;
    }
    return Strike("link") ? -1 : next(from, to);
}
int open(const char* path, int flags, ...) {
    static auto next = Next<int (*)(const char*, int, ...)>("open");
    va_list args;
    va_start(args, flags);
    const mode_t mode = (flags & (O_CREAT | O_TMPFILE)) != 0 ? va_arg(args, mode_t) : 0;
    va_end(args);
    if (g_bLinkRefused && (flags & O_ACCMODE) == O_RDONLY) {
        errno = EACCES;
        return -1;
    }
    return next(path, flags, mode);
}
}

namespace {

class SaveProtocolTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        CModelDocument* pDocument = MakeDesign(File());
        CStatus status;
        CString name = "SHEETS";
        ASSERT_NE(pDocument->CreateItemContainer(status, name), nullptr) << std::hex << status.GetCode();
        ASSERT_EQ(m_engine.SaveDocument(pDocument), 0);
        // A second save, so that the design has a backup to keep.
        ChangeDrawing(pDocument, "OLD");
        ASSERT_EQ(m_engine.SaveDocument(pDocument), 0);
        m_oldRecords = Records(pDocument);
        m_engine.CloseDocument(pDocument);
        m_oldFile = FileBytes(File());
        m_oldBackup = FileBytes(Backup());
    }
    void TearDown() override {
        g_plan = CFaultPlan();
        g_bNoBackup = g_bLinkRefused = false;
        StorageTest::TearDown();
    }
    std::string File() const { return Path("board.dsn"); }
    std::string Backup() const { return Path("board.bak"); }
    static void ChangeDrawing(CModelDocument* pDocument, const char* pszSignal) {
        CStatus status;
        auto* pDrawing = static_cast<CDrawing*>(pDocument->LoadDrawing("Gate/A:1", status));
        ASSERT_NE(pDrawing, nullptr);
        pDrawing->AddSignal(status, pszSignal, 1, 0, 20, 10, 20, 1, -1);
        pDocument->TouchElement(status, pDrawing);
        // And a new page in the container.
        auto* pContainer = static_cast<CStoredItemContainer*>(pDocument->LoadItemContainer("SHEETS", status));
        ASSERT_NE(pContainer, nullptr);
        CString pageName = pszSignal;
        CDrawingPage* pPage = pContainer->InsertItem(status, pageName, -1);
        ASSERT_NE(pPage, nullptr);
        pContainer->CommitItem(status, pPage);
    }
    void RestoreFiles() {
        WriteFile(File(), m_oldFile);
        WriteFile(Backup(), m_oldBackup);
        for (const char* pszLeft : {"board.tmp", "board.bak~"})
            fs::remove(Path(pszLeft));
    }
    // The design of the files as they were, opened and changed ("NEW"); its records in rRecords.
    CModelDocument* OpenChanged(std::map<std::string, std::vector<BYTE>>& rRecords) {
        RestoreFiles();
        CStatus status;
        CModelDocument* pDocument = Open(File(), status);
        EXPECT_NE(pDocument, nullptr) << std::hex << status.GetCode();
        if (pDocument != nullptr) {
            ChangeDrawing(pDocument, "NEW");
            rRecords = Records(pDocument);
        }
        return pDocument;
    }
    std::map<std::string, std::vector<BYTE>> RecordsAt(const std::string& path) {
        CStatus status;
        CModelDocument* pDocument = Open(path, status);
        EXPECT_NE(pDocument, nullptr) << std::hex << status.GetCode();
        if (pDocument == nullptr)
            return {};
        auto records = Records(pDocument);
        m_engine.CloseDocument(pDocument);
        return records;
    }

    std::map<std::string, std::vector<BYTE>> m_oldRecords;
    std::vector<BYTE> m_oldFile;
    std::vector<BYTE> m_oldBackup;
};

TEST_F(SaveProtocolTest, AFailedWriteSyncOrRenameLeavesFileBackupAndEntriesAsTheyWere) {
    int nOperations = 0;
    for (int n = 1;; ++n) {
        std::map<std::string, std::vector<BYTE>> newRecords;
        CModelDocument* pDocument = OpenChanged(newRecords);
        ASSERT_NE(pDocument, nullptr);
        g_plan = CFaultPlan{true, false, n, 0, {}};
        const CStatus saved = m_engine.SaveDocument(pDocument);
        const int nCalls = g_plan.nCalls;
        const std::string struck = g_plan.struck;
        g_plan = CFaultPlan();
        if (saved >= 0) {
            // The save went through: past its last operation, or at one after the new file was
            // in place (the backup's rename, the folder's sync), which leaves the backup older,
            // or at the backup's link, which a copy replaces. Any other failed write, sync or
            // rename must fail the save.
            EXPECT_TRUE(struck.empty() || struck == "rename" || struck == "link" ||
                        struck == "fsync folder" || struck == "fdatasync folder")
                << n << ": a failed " << struck << " went unnoticed";
            m_engine.CloseDocument(pDocument);
            ExpectSameRecords(RecordsAt(File()), newRecords);
            EXPECT_FALSE(fs::exists(Path("board.tmp"))) << n;
            EXPECT_FALSE(fs::exists(Path("board.bak~"))) << n;
            if (n <= nCalls)
                continue;
            EXPECT_EQ(FileBytes(Backup()), m_oldFile);
            nOperations = nCalls;
            break;
        }
        // A failure the design survives: the same files, and the next save writes the change.
        EXPECT_EQ(FileBytes(File()), m_oldFile) << n;
        EXPECT_EQ(FileBytes(Backup()), m_oldBackup) << n;
        EXPECT_FALSE(fs::exists(Path("board.tmp"))) << n;
        EXPECT_FALSE(fs::exists(Path("board.bak~"))) << n;
        EXPECT_EQ(pDocument->GetDrawings()->Lookup("Gate/A:1")->touched, 1) << n;
        ASSERT_EQ(m_engine.SaveDocument(pDocument), 0) << n;
        // A container commits its pages again after a failed save (their times are new).
        const auto written = Records(pDocument);
        m_engine.CloseDocument(pDocument);
        ExpectSameRecords(RecordsAt(File()), written);
        EXPECT_EQ(written.at("33/Gate/A:1"), newRecords.at("33/Gate/A:1")) << n;
        CStatus reopened;
        CModelDocument* pAgain = Open(File(), reopened);
        auto* pContainer = static_cast<CStoredItemContainer*>(pAgain->LoadItemContainer("SHEETS", reopened));
        ASSERT_NE(pContainer, nullptr) << n;
        EXPECT_EQ(pContainer->GetPageCount(), 2) << n;
        m_engine.CloseDocument(pAgain);
    }
    EXPECT_GT(nOperations, 5);
}

// A failed save gives back what it took from the containers it wrote; a container the design
// only read is left as it was, with nothing to write.
TEST_F(SaveProtocolTest, AFailedSaveLeavesAContainerItOnlyReadUnchanged) {
    ASSERT_NO_FATAL_FAILURE(AddStoredContainer(File(), "SPARE"));
    CStatus status;
    CModelDocument* pDocument = Open(File(), status);
    ASSERT_NE(pDocument, nullptr) << std::hex << status.GetCode();
    auto* pSpare = static_cast<CStoredItemContainer*>(pDocument->LoadItemContainer("SPARE", status));
    ASSERT_NE(pSpare, nullptr) << std::hex << status.GetCode();
    ASSERT_NE(pSpare->LoadItem(0, status), nullptr);
    ChangeDrawing(pDocument, "NEW");
    g_plan = CFaultPlan{true, false, 1, 0, {}};
    const CStatus saved = m_engine.SaveDocument(pDocument);
    g_plan = CFaultPlan();
    EXPECT_LT(saved, 0);
    EXPECT_EQ(pDocument->GetCollection(WD_KIND_ITEM_CONTAINER)->Lookup("SPARE")->touched, 0);
    EXPECT_FALSE(pSpare->HasChangedItems(status));
    m_engine.CloseDocument(pDocument);
}

// A failed save of a hierarchy design that had no unsaved instance data leaves it with none.
TEST_F(SaveProtocolTest, AFailedSaveMarksNoInstanceDataChanged) {
    CStatus status;
    CAltFormatDocument* pDocument = m_engine.CreateDocument(status, Path("top.dsn").c_str(), "TOP", 9);
    ASSERT_NE(pDocument, nullptr) << std::hex << status.GetCode();
    ASSERT_EQ(m_engine.SaveDocument(pDocument), 0);
    CString name = "MORE";
    ASSERT_NE(pDocument->CreateItemContainer(status, name), nullptr);
    ASSERT_FALSE(pDocument->IsInstanceDataChanged());
    g_plan = CFaultPlan{true, false, 1, 0, {}};
    const CStatus saved = m_engine.SaveDocument(pDocument);
    g_plan = CFaultPlan();
    EXPECT_LT(saved, 0);
    EXPECT_FALSE(pDocument->IsInstanceDataChanged());
    m_engine.CloseDocument(pDocument);
}

// The old design that can be neither linked nor copied to the backup fails the save, which
// leaves the design and its backup as they were.
TEST_F(SaveProtocolTest, ASaveThatCannotKeepTheBackupFailsAndChangesNothing) {
    std::map<std::string, std::vector<BYTE>> newRecords;
    CModelDocument* pDocument = OpenChanged(newRecords);
    ASSERT_NE(pDocument, nullptr);
    g_bNoBackup = true;
    const CStatus saved = m_engine.SaveDocument(pDocument);
    const bool bRefused = g_bLinkRefused;
    g_bNoBackup = g_bLinkRefused = false;
    ASSERT_TRUE(bRefused);
    EXPECT_EQ(saved.GetCode(), WD_E_FILE_NOT_REPLACED);
    EXPECT_EQ(FileBytes(File()), m_oldFile);
    EXPECT_EQ(FileBytes(Backup()), m_oldBackup);
    EXPECT_FALSE(fs::exists(Path("board.tmp")));
    EXPECT_FALSE(fs::exists(Path("board.bak~")));
    m_engine.CloseDocument(pDocument);
}

// A read or write interrupted by a signal before it moved a byte is made again: the save goes
// through whichever of them is interrupted.
TEST_F(SaveProtocolTest, AnInterruptedReadOrWriteIsMadeAgain) {
    int nOperations = 0;
    for (int n = 1; n < 1000 && nOperations == 0; ++n) {
        std::map<std::string, std::vector<BYTE>> newRecords;
        CModelDocument* pDocument = OpenChanged(newRecords);
        ASSERT_NE(pDocument, nullptr);
        g_plan = CFaultPlan{true, false, n, 0, {}, true};
        const CStatus saved = m_engine.SaveDocument(pDocument);
        if (g_plan.nCalls < n)
            nOperations = g_plan.nCalls;
        const std::string struck = g_plan.struck;
        g_plan = CFaultPlan();
        EXPECT_EQ(saved.GetCode(), 0u) << n << ": an interrupted " << struck;
        m_engine.CloseDocument(pDocument);
        ExpectSameRecords(RecordsAt(File()), newRecords);
        EXPECT_EQ(FileBytes(Backup()), m_oldFile) << n;
    }
    // The save copies the old file through read and write.
    EXPECT_GE(nOperations, 2);
}

// The rename that puts the new file in place is made lasting by a sync of the file's folder.
TEST_F(SaveProtocolTest, ASaveSyncsTheFolderOfTheDesignFile) {
    std::map<std::string, std::vector<BYTE>> newRecords;
    CModelDocument* pDocument = OpenChanged(newRecords);
    ASSERT_NE(pDocument, nullptr);
    g_syncedFolders.clear();
    g_plan = CFaultPlan{true, false, 0, 0, {}};
    ASSERT_EQ(m_engine.SaveDocument(pDocument), 0);
    g_plan = CFaultPlan();
    std::vector<std::string> synced;
    synced.swap(g_syncedFolders);
    m_engine.CloseDocument(pDocument);
    EXPECT_NE(std::find(synced.begin(), synced.end(), fs::canonical(m_dir).string()), synced.end());
    for (const std::string& folder : synced)
        EXPECT_EQ(folder, fs::canonical(m_dir).string());
}

TEST_F(SaveProtocolTest, ASaveKilledAtAnyPointLeavesTheOldOrTheNewDesign) {
    int nOld = 0, nNew = 0;
    for (int n = 1; n < 1000; ++n) {
        // The new page's times are those of this round: the child saves this very state.
        std::map<std::string, std::vector<BYTE>> newRecords;
        CModelDocument* pDocument = OpenChanged(newRecords);
        ASSERT_NE(pDocument, nullptr);
        ASSERT_NE(newRecords, m_oldRecords);
        std::fflush(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            g_plan = CFaultPlan{true, true, n, 0, {}};
            m_engine.SaveDocument(pDocument);
            ::_exit(3); // the save finished before the n-th operation
        }
        int nWait = 0;
        ASSERT_EQ(::waitpid(pid, &nWait, 0), pid);
        ASSERT_TRUE(WIFEXITED(nWait));
        m_engine.CloseDocument(pDocument);
        const auto records = RecordsAt(File());
        const bool bOld = records == m_oldRecords;
        const bool bNew = records == newRecords;
        EXPECT_TRUE(bOld || bNew) << "killed at operation " << n;
        nOld += bOld;
        nNew += bNew;
        if (WEXITSTATUS(nWait) == 3)
            break;
    }
    EXPECT_GT(nOld, 3);
    EXPECT_GT(nNew, 0);
}

TEST_F(SaveProtocolTest, AFailedSaveAsLeavesNothingBesideTheTarget) {
    for (int n = 1; n < 200; ++n) {
        CStatus status;
        CModelDocument* pDocument = Open(File(), status);
        ChangeDrawing(pDocument, "NEW");
        g_plan = CFaultPlan{true, false, n, 0, {}};
        const CStatus saved = m_engine.SaveDocumentAs(pDocument, Path("copy.dsn").c_str(), FALSE);
        g_plan = CFaultPlan();
        std::vector<std::string> files;
        for (const auto& entry : fs::directory_iterator(m_dir))
            files.push_back(entry.path().filename().string());
        std::sort(files.begin(), files.end());
        if (saved >= 0) {
            EXPECT_EQ(files, (std::vector<std::string>{"board.bak", "board.dsn", "copy.dsn"}));
            m_engine.CloseDocument(pDocument);
            break;
        }
        EXPECT_EQ(files, (std::vector<std::string>{"board.bak", "board.dsn"})) << n;
        EXPECT_EQ(pDocument->GetPathName(), File().c_str()) << n;
        m_engine.CloseDocument(pDocument);
    }
}

} // namespace
