// The library document lists: start-up with and without stored entries, documents that no longer
// open, the exit's store, and stored counts that no list can hold.
#include "dbcore/document_storage.h"
#include "dbcore/model_document.h"
#include "dbcore/model_engine.h"
#include "dialogs/library_doc_lists.h"
#include "foundation/named_collection.h"
#include "platform/win/profile/profile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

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

TEST_F(LibraryListsTest, WithoutStoredEntriesTheDefaultDocumentIsListedAndOpened) {
    OpenStartupDocuments(&m_engine);
    EXPECT_EQ(Listed(), std::vector<std::string>{DefaultDocumentPath().GetString()});
    const std::string path = DefaultDocumentPath().GetString();
    EXPECT_NE(path.find("library/drawings.wdd"), std::string::npos) << path;
    EXPECT_EQ(path.front(), '/');
    // The read stores the set again, and tells the application.
    EXPECT_EQ(m_noticed, std::vector<std::string>{"Drawing Libraries"});
}

TEST_F(LibraryListsTest, TheDefaultDocumentOpensWhenItExists) {
    const fs::path path = DefaultDocumentPath().GetString();
    std::error_code error;
    const bool bFolderWasThere = fs::exists(path.parent_path());
    fs::create_directories(path.parent_path(), error);
    std::ofstream(path) << "design";
    OpenStartupDocuments(&m_engine);
    EXPECT_EQ(m_storage.m_opened, std::vector<std::string>{path.string()});
    fs::remove(path, error);
    if (!bFolderWasThere)
        fs::remove(path.parent_path(), error);
}

TEST_F(LibraryListsTest, StoredEntriesStayListedAndOpenWhenTheyExist) {
    const std::string a = File("a.wdd");
    const std::string c = File("c.wdd");
    Store("Count", "3");
    Store("Document0", a.c_str());
    Store("Document1", (m_dir + "/gone.wdd").c_str());
    Store("Document2", c.c_str());
    OpenStartupDocuments(&m_engine);
    EXPECT_EQ(Listed(), (std::vector<std::string>{a, m_dir + "/gone.wdd", c}));
    EXPECT_EQ(m_storage.m_opened, (std::vector<std::string>{a, c}));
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
    EXPECT_TRUE(RemoveLibraryDocumentName("/X/two.WDD"));
    EXPECT_FALSE(RemoveLibraryDocumentName("/x/three.wdd"));
    EXPECT_EQ(Listed(), std::vector<std::string>{"/x/One.wdd"});

    // A shorter list leaves the profile's older entries behind its count: they are not read.
    SaveStartupDocuments();
    {
        CStartupDocParamSet set;
        set.RefreshStartupNameList(FALSE, &m_engine);
        EXPECT_EQ(set.GetCount(), 2); // the count and one entry
    }
    EXPECT_EQ(Listed(), std::vector<std::string>{"/x/One.wdd"});

    // An empty list stores a count of 0: the next start lists the default document again.
    g_drawingLibraryPaths.RemoveAll();
    SaveStartupDocuments();
    char count[16] = {};
    GetProfileStringA("Drawing Libraries", "Count", "", count, sizeof count);
    EXPECT_STREQ(count, "0");
    OpenStartupDocuments(&m_engine);
    EXPECT_EQ(Listed(), std::vector<std::string>{DefaultDocumentPath().GetString()});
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
    CStartupDocParamSet set;
    set.RefreshStartupNameList(TRUE, &m_engine);
    EXPECT_EQ(Listed(), std::vector<std::string>{"/x/b.wdd"});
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
