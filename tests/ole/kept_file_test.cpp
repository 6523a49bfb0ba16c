// A file kept open between the opens of one reader: each open holds its share locks only while its
// storage lives, another file at the path is opened afresh, and the descriptor goes with Close.
#include "tests/ole/ole_test_util.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class KeptFileTest : public OleTest {
protected:
    void SetUp() override {
        OleTest::SetUp();
        m_path = Path("design.dsn");
        Write(m_path, 1);
    }
    // A file of one stream "a" of the seed's bytes.
    static void Write(const std::string& path, uint32_t seed) {
        IStorage* root = nullptr;
        ASSERT_EQ(StgCreateDocfile(path.c_str(), kCreateRW, 0, &root), S_OK);
        MakeStream(root, u"a", Pattern(6000, seed))->Release();
        root->Release();
    }
    std::vector<uint8_t> ReadA(DWORD mode = kOpenReadDenyWrite) {
        IStorage* root = nullptr;
        EXPECT_EQ(m_kept.OpenStorage(m_path.c_str(), mode, &root), S_OK);
        if (root == nullptr)
            return {};
        std::vector<uint8_t> bytes = ReadStream(root, u"a");
        root->Release();
        return bytes;
    }
    HRESULT OpenForWriting() {
        IStorage* root = nullptr;
        const HRESULT hr = StgOpenStorage(m_path.c_str(), nullptr, kOpenRW, nullptr, 0, &root);
        if (root != nullptr)
            root->Release();
        return hr;
    }
    // How many of the process's descriptors have the file at the path open.
    int DescriptorsOfFile() const {
        struct stat wanted {};
        if (::stat(m_path.c_str(), &wanted) != 0)
            return -1;
        int nCount = 0;
        DIR* pDir = ::opendir("/proc/self/fd");
        while (dirent* pEntry = ::readdir(pDir)) {
            struct stat st {};
            if (::fstatat(dirfd(pDir), pEntry->d_name, &st, 0) == 0 && st.st_dev == wanted.st_dev &&
                st.st_ino == wanted.st_ino)
                ++nCount;
        }
        ::closedir(pDir);
        return nCount;
    }

    std::string m_path;
    WdKeptFile m_kept;
};

TEST_F(KeptFileTest, AnOpenHoldsItsShareLocksOnlyWhileItsStorageLives) {
    for (DWORD mode : {kOpenReadDenyWrite, kOpenRead}) {
        IStorage* root = nullptr;
        ASSERT_EQ(m_kept.OpenStorage(m_path.c_str(), mode, &root), S_OK);
        EXPECT_EQ(ReadStream(root, u"a"), Pattern(6000, 1));
        EXPECT_EQ(OpenForWriting(), STG_E_SHAREVIOLATION) << std::hex << mode;
        root->Release();
        EXPECT_EQ(DescriptorsOfFile(), 1);
        EXPECT_EQ(OpenForWriting(), S_OK) << std::hex << mode;
    }
    // A writer's open refuses the kept file's, and once it has gone the kept file opens again.
    IStorage* writer = nullptr;
    ASSERT_EQ(StgOpenStorage(m_path.c_str(), nullptr, kOpenRW, nullptr, 0, &writer), S_OK);
    IStorage* root = nullptr;
    EXPECT_EQ(m_kept.OpenStorage(m_path.c_str(), kOpenReadDenyWrite, &root), STG_E_SHAREVIOLATION);
    EXPECT_EQ(root, nullptr);
    writer->Release();
    EXPECT_EQ(ReadA(), Pattern(6000, 1));
    // Modes other than reading are the path's, as StgOpenStorage gives them.
    ASSERT_EQ(m_kept.OpenStorage(m_path.c_str(), kOpenRW, &root), S_OK);
    EXPECT_EQ(OpenForWriting(), STG_E_SHAREVIOLATION);
    root->Release();
}

// The kept descriptor is lent to one open at a time: a second open while the first one's storage
// lives opens the path, and each keeps its own locks.
TEST_F(KeptFileTest, AnOpenWhileAnotherLivesHasLocksOfItsOwn) {
    IStorage* first = nullptr;
    ASSERT_EQ(m_kept.OpenStorage(m_path.c_str(), kOpenReadDenyWrite, &first), S_OK);
    IStorage* second = nullptr;
    ASSERT_EQ(m_kept.OpenStorage(m_path.c_str(), kOpenReadDenyWrite, &second), S_OK);
    EXPECT_EQ(ReadStream(second, u"a"), Pattern(6000, 1));
    second->Release();
    EXPECT_EQ(OpenForWriting(), STG_E_SHAREVIOLATION);
    EXPECT_EQ(ReadStream(first, u"a"), Pattern(6000, 1));
    first->Release();
    EXPECT_EQ(OpenForWriting(), S_OK);
    // The first one's storage gone, the next open through it works as before.
    EXPECT_EQ(ReadA(), Pattern(6000, 1));
    EXPECT_EQ(DescriptorsOfFile(), 1);
}

// Another program's change between two opens, with the file's size and times kept as they were:
// a new file renamed over the path (only its inode tells) or the bytes written in place.
TEST_F(KeptFileTest, AFileReplacedOrRewrittenBetweenTwoOpensIsReadAfresh) {
    const std::string other = Path("other.dsn");
    uint32_t nSeed = 1;
    for (bool bRename : {true, false}) {
        EXPECT_EQ(ReadA(), Pattern(6000, nSeed));
        EXPECT_EQ(ReadA(), Pattern(6000, nSeed)); // through the kept descriptor
        struct stat before {};
        ASSERT_EQ(::stat(m_path.c_str(), &before), 0);
        Write(other, ++nSeed);
        if (bRename) {
            const timespec times[2] = {before.st_atim, before.st_mtim};
            ASSERT_EQ(::utimensat(AT_FDCWD, other.c_str(), times, 0), 0);
            ASSERT_EQ(::rename(other.c_str(), m_path.c_str()), 0);
        } else {
            WriteFileBytes(m_path, ReadFileBytes(other));
            const timespec times[2] = {before.st_atim, before.st_mtim};
            ASSERT_EQ(::utimensat(AT_FDCWD, m_path.c_str(), times, 0), 0);
        }
        EXPECT_EQ(ReadA(), Pattern(6000, nSeed)) << (bRename ? "renamed over" : "written in place");
        EXPECT_EQ(DescriptorsOfFile(), 1);
    }
    // A path that holds no file any more fails as an open by it does, and the old file is let go.
    ASSERT_EQ(::rename(m_path.c_str(), other.c_str()), 0);
    IStorage* root = nullptr;
    EXPECT_EQ(m_kept.OpenStorage(m_path.c_str(), kOpenReadDenyWrite, &root), STG_E_FILENOTFOUND);
    ASSERT_EQ(::rename(other.c_str(), m_path.c_str()), 0);
    EXPECT_EQ(DescriptorsOfFile(), 0);
    EXPECT_EQ(ReadA(), Pattern(6000, nSeed));
}

TEST_F(KeptFileTest, TheDescriptorGoesWithCloseOrWithTheLastStorageOpenedThroughIt) {
    EXPECT_EQ(ReadA(), Pattern(6000, 1));
    EXPECT_EQ(DescriptorsOfFile(), 1);
    m_kept.Close();
    EXPECT_EQ(DescriptorsOfFile(), 0);
    IStorage* root = nullptr;
    ASSERT_EQ(m_kept.OpenStorage(m_path.c_str(), kOpenReadDenyWrite, &root), S_OK);
    m_kept.Close();
    EXPECT_EQ(ReadStream(root, u"a"), Pattern(6000, 1));
    EXPECT_EQ(OpenForWriting(), STG_E_SHAREVIOLATION);
    root->Release();
    EXPECT_EQ(DescriptorsOfFile(), 0);
    EXPECT_EQ(OpenForWriting(), S_OK);
    // A file that is no compound file fails as StgOpenStorage says, and nothing stays open.
    WriteFileBytes(m_path, std::vector<uint8_t>(1000, 7));
    EXPECT_EQ(m_kept.OpenStorage(m_path.c_str(), kOpenReadDenyWrite, &root), STG_E_FILEALREADYEXISTS);
    EXPECT_EQ(DescriptorsOfFile(), 0);
}

} // namespace
