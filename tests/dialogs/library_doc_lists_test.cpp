// The library document lists: start-up with and without stored entries, the program's parts
// library as the default and where it is found, documents that no longer open and their warning,
// the exit's store, and stored counts that no list can hold.
#include "dbcore/document/document_storage.h"
#include "dbcore/document/model_document.h"
#include "dbcore/model_engine.h"
#include "dialogs/library_doc_lists.h"
#include "foundation/named_collection.h"
#include "platform/win/dialogs/message_box.h"
#include "platform/win/profile/profile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/file.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Design files that open when they exist; what opened is counted.
class CExistingFileStorage : public CDocumentStorage {
public:
    CStatus Open(CModelDocument& document) override {
        if (!fs::exists(document.GetPathName().GetString()))
            return CStatus(0x80050c8f);
        m_opened.push_back(document.GetPathName().GetString());
        return CStatus();
    }
    CStatus Save(CModelDocument&) override { return CStatus(); }
    CStatus SaveAs(CModelDocument&, LPCSTR) override { return CStatus(); }
    CModelObject* LoadElement(CModelDocument&, int, LPCSTR, CStatus& status) override {
        status = 0x80050c92;
        return nullptr;
    }
    std::vector<std::string> m_opened;
};

std::vector<std::string> m_noticed;

// The library beside the test program is one file for every test process: the tests that need it
// absent or present take turns (ctest runs tests side by side).
class CProgramLibraryTurn {
public:
    CProgramLibraryTurn() : m_fd(open(WD_TEST_OUTPUT_DIR "/program-library.lock", O_RDWR | O_CREAT, 0644)) {
        if (m_fd >= 0)
            flock(m_fd, LOCK_EX);
    }
    ~CProgramLibraryTurn() {
        if (m_fd >= 0)
            close(m_fd); // ends the turn
    }
    CProgramLibraryTurn(const CProgramLibraryTurn&) = delete;
    CProgramLibraryTurn& operator=(const CProgramLibraryTurn&) = delete;

private:
    int m_fd;
};

class LibraryListsTest : public ::testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/wd-dialogs-XXXXXX";
        m_dir = mkdtemp(pattern);
        const char* old = std::getenv("XDG_CONFIG_HOME");
        m_hadOld = old != nullptr;
        if (m_hadOld)
            m_old = old;
        setenv("XDG_CONFIG_HOME", m_dir.c_str(), 1);
        m_engine.SetStorage(&m_storage);
        g_drawingLibraryPaths.RemoveAll();
        m_noticed.clear();
        WdResetMessageBoxScript();
        m_pfnOld = SetCollectionAttachedHandler([](LPCSTR lpszName) { m_noticed.push_back(lpszName); });
    }
    void TearDown() override {
        SetCollectionAttachedHandler(m_pfnOld);
        g_drawingLibraryPaths.RemoveAll();
        if (m_hadOld)
            setenv("XDG_CONFIG_HOME", m_old.c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        std::error_code ignored;
        fs::remove_all(m_dir, ignored);
    }

    std::string File(const char* name) {
        const std::string path = m_dir + "/" + name;
        std::ofstream(path) << "design";
        return path;
    }
    static std::vector<std::string> Listed() {
        std::vector<std::string> paths;
        for (POSITION pos = g_drawingLibraryPaths.GetHeadPosition(); pos != nullptr;)
            paths.emplace_back(g_drawingLibraryPaths.GetNext(pos).GetString());
        return paths;
    }
    static void Store(const char* entry, const char* value) {
        WriteProfileStringA("Drawing Libraries", entry, value);
    }

    std::string m_dir;
    std::string m_old;
    bool m_hadOld = false;
    CExistingFileStorage m_storage;
    CModelEngine m_engine;
    CollectionAttachedProc m_pfnOld = nullptr;
};

TEST_F(LibraryListsTest, WithoutStoredEntriesAndWithoutTheProgramsLibraryNothingIsListed) {
    const CProgramLibraryTurn turn;
    const std::string path = DefaultDocumentPath().GetString();
    ASSERT_FALSE(fs::exists(path)) << "no library beside the test program";
    EXPECT_NE(path.find("library/parts.wdd"), std::string::npos) << path;
    EXPECT_EQ(path.front(), '/');
    OpenStartupDocuments(&m_engine);
    EXPECT_TRUE(Listed().empty()) << "a fresh profile names no file that does not exist";
    EXPECT_TRUE(WdShownMessageBoxes().empty());
    // The read stores the set again, and tells the application.
    EXPECT_EQ(m_noticed, std::vector<std::string>{"Drawing Libraries"});
}

TEST_F(LibraryListsTest, TheDefaultDocumentIsListedAndOpenedWhenItExists) {
    const CProgramLibraryTurn turn;
    const fs::path path = DefaultDocumentPath().GetString();
    std::error_code error;
    const bool bFolderWasThere = fs::exists(path.parent_path());
    fs::create_directories(path.parent_path(), error);
    std::ofstream(path) << "design";
    OpenStartupDocuments(&m_engine);
    EXPECT_EQ(Listed(), std::vector<std::string>{path.string()});
    EXPECT_EQ(m_storage.m_opened, std::vector<std::string>{path.string()});
    fs::remove(path, error);
    if (!bFolderWasThere)
        fs::remove(path.parent_path(), error);
}

// An installation keeps the library in the program's library folder; the build folder keeps it
// above app/, where the program is.
TEST_F(LibraryListsTest, TheProgramsLibraryIsFoundInItsLibraryFolderElseInTheFolderAbove) {
    struct Case {
        bool bInstalled, bBuilt;
        const char* found;
    };
    for (const Case& c :
         {Case{true, false, "app/library/parts.wdd"}, Case{false, true, "parts.wdd"},
          Case{true, true, "app/library/parts.wdd"}, Case{false, false, "app/library/parts.wdd"}}) {
        const fs::path root = fs::path(m_dir) / "layout";
        std::error_code error;
        fs::remove_all(root, error);
        fs::create_directories(root / "app" / "library");
        if (c.bInstalled)
            std::ofstream(root / "app" / "library" / "parts.wdd") << "design";
        if (c.bBuilt)
            std::ofstream(root / "parts.wdd") << "design";
        const CString programFolder = (root.string() + "/app/").c_str();
        EXPECT_EQ(std::string(FindDefaultLibrary(programFolder).GetString()), (root / c.found).string())
            << c.bInstalled << c.bBuilt;
    }
    // The library the build writes is the one a program of the build folder finds, and it opens
    // as a design with its parts.
    const std::string built = fs::path(WD_BINARY_DIR "/parts.wdd").lexically_normal().string();
    ASSERT_EQ(std::string(FindDefaultLibrary(WD_BINARY_DIR "/app/").GetString()), built);
    CModelEngine engine;
    CStatus status;
    CModelDocument* pLibrary = engine.OpenDocument(built.c_str(), status);
    ASSERT_NE(pLibrary, nullptr) << std::hex << status.GetCode();
    EXPECT_NE(pLibrary->LoadNamedList("RES", status), nullptr);
    engine.CloseDocument(pLibrary);
}

TEST_F(LibraryListsTest, StoredEntriesStayListedAndOpenWhenTheyExist) {
    const std::string a = File("a.wdd");
    const std::string c = File("c.wdd");
    Store("Count", "3");
    Store("Document0", a.c_str());
    Store("Document1", (m_dir + "/gone.wdd").c_str());
    Store("Document2", c.c_str());
    WdScriptMessageBoxAnswers({IDOK});
    OpenStartupDocuments(&m_engine);
    EXPECT_EQ(Listed(), (std::vector<std::string>{a, m_dir + "/gone.wdd", c}));
    EXPECT_EQ(m_storage.m_opened, (std::vector<std::string>{a, c}));
    // One warning names the list and the file that did not open, and no other.
    const std::vector<WdShownMessageBox> boxes = WdShownMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_NE(boxes[0].text.find("Drawing Libraries"), std::string::npos) << boxes[0].text;
    EXPECT_NE(boxes[0].text.find(m_dir + "/gone.wdd"), std::string::npos) << boxes[0].text;
    EXPECT_EQ(boxes[0].text.find(a), std::string::npos) << boxes[0].text;
}

// Without an engine nothing is opened, so nothing fails to open: the entries are listed unwarned.
TEST_F(LibraryListsTest, WithoutAnEngineTheStoredEntriesAreListedWithoutAWarning) {
    const std::string a = File("a.wdd");
    Store("Count", "2");
    Store("Document0", a.c_str());
    Store("Document1", (m_dir + "/gone.wdd").c_str());
    OpenStartupDocuments(nullptr);
    EXPECT_EQ(Listed(), (std::vector<std::string>{a, m_dir + "/gone.wdd"}));
    EXPECT_TRUE(WdShownMessageBoxes().empty());
}

TEST_F(LibraryListsTest, SavedListComesBackAtTheNextStart) {
    AddLibraryDocumentName("/x/One.wdd");
    AddLibraryDocumentName("/x/two.wdd");
    AddLibraryDocumentName("/X/ONE.WDD"); // the same name
    EXPECT_EQ(Listed().size(), 2u);
    SaveStartupDocuments();
    g_drawingLibraryPaths.RemoveAll();
    {
        CStartupDocParamSet set;
        set.RefreshStartupNameList(FALSE, &m_engine);
        EXPECT_EQ(set.GetEntryCount(), 2);
    }
    EXPECT_EQ(Listed(), (std::vector<std::string>{"/x/One.wdd", "/x/two.wdd"}));
    EXPECT_TRUE(m_storage.m_opened.empty());
    CStartupDocParamSet longer;
    longer.RefreshStartupNameList(FALSE, &m_engine);
    EXPECT_TRUE(RemoveLibraryDocumentName("/X/two.WDD"));
    EXPECT_FALSE(RemoveLibraryDocumentName("/x/three.wdd"));
    EXPECT_EQ(Listed(), std::vector<std::string>{"/x/One.wdd"});

    // A shorter list leaves the profile's older entries behind its count: they are not read, also
    // by a set that read the longer list before.
    SaveStartupDocuments();
    {
        CStartupDocParamSet set;
        set.RefreshStartupNameList(FALSE, &m_engine);
        EXPECT_EQ(set.GetCount(), 2); // the count and one entry
    }
    EXPECT_EQ(Listed(), std::vector<std::string>{"/x/One.wdd"});
    longer.RefreshStartupNameList(FALSE, &m_engine);
    EXPECT_EQ(Listed(), std::vector<std::string>{"/x/One.wdd"});

    // An empty list stores a count of 0.
    g_drawingLibraryPaths.RemoveAll();
    SaveStartupDocuments();
    char count[16] = {};
    GetProfileStringA("Drawing Libraries", "Count", "", count, sizeof count);
    EXPECT_STREQ(count, "0");
}

TEST_F(LibraryListsTest, StoredCountsThatNoListCanHoldAreBounded) {
    struct Case {
        const char* count;
        int nEntries;
    };
    for (const Case& c : {Case{"-4", 0}, Case{"2000000000", CStringListParamSet::kMaxEntries},
                          Case{"many", 0}, Case{"2", 2}}) {
        Store("Count", c.count);
        CStartupDocParamSet set;
        set.Load();
        EXPECT_EQ(set.GetEntryCount(), c.nEntries) << c.count;
    }
    // Entries the count names but the profile lacks name no document.
    Store("Count", "2");
    Store("Document0", nullptr);
    Store("Document1", "/x/b.wdd");
    WdScriptMessageBoxAnswers({IDOK});
    CStartupDocParamSet set;
    set.RefreshStartupNameList(TRUE, &m_engine);
    EXPECT_EQ(Listed(), std::vector<std::string>{"/x/b.wdd"});
    EXPECT_EQ(WdShownMessageBoxes().size(), 1u) << "the file that does not open";
}

TEST_F(LibraryListsTest, TheSymbolLibrariesHaveASetOfTheirOwn) {
    g_libraryPaths.RemoveAll();
    g_libraryPaths.AddTail("/lib/symbols.wdd");
    {
        CSingleItemParamSet set;
        set.FillChildList();
    }
    g_libraryPaths.RemoveAll();
    CSingleItemParamSet set;
    set.RefreshStartupNameList(FALSE, nullptr);
    ASSERT_EQ(g_libraryPaths.GetCount(), 1);
    EXPECT_STREQ(g_libraryPaths.GetHead(), "/lib/symbols.wdd");
    EXPECT_TRUE(g_drawingLibraryPaths.IsEmpty());
    g_libraryPaths.RemoveAll();
}

} // namespace
