// A file opened for reading again, unchanged, reuses the structure its last reader read; any change
// between two opens is read afresh, and what a closed open left alive stays closed.
#include "tests/ole/cfb_builder.h"
#include "tests/ole/ole_test_util.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class ParsedFilesTest : public OleTest {
protected:
    // A file of two streams, "a" of a's bytes and "b".
    void Write(const std::string& path, uint32_t seed, size_t nSize = 100) {
        IStorage* root = nullptr;
        ASSERT_EQ(StgCreateDocfile(path.c_str(), kCreateRW, 0, &root), S_OK);
        MakeStream(root, u"a", Pattern(nSize, seed))->Release();
        MakeStream(root, u"b", Pattern(5000, seed + 1))->Release();
        root->Release();
    }
    // The bytes of "a" through a new read open.
    static std::vector<uint8_t> ReadA(const std::string& path) {
        IStorage* root = nullptr;
        EXPECT_EQ(StgOpenStorage(path.c_str(), nullptr, kOpenReadDenyWrite, nullptr, 0, &root), S_OK);
        if (root == nullptr)
            return {};
        std::vector<uint8_t> bytes = ReadStream(root, u"a");
        root->Release();
        return bytes;
    }
};

// Another program's write: the file replaced in place by another file's bytes, its times set back
// as they were, so that only its size tells.
TEST_F(ParsedFilesTest, AFileChangedBetweenTwoOpensIsReadAfresh) {
    const std::string path = Path("design.dsn"), other = Path("other.dsn");
    Write(path, 1);
    Write(other, 7, 9000);
    EXPECT_EQ(ReadA(path), Pattern(100, 1));
    EXPECT_EQ(ReadA(path), Pattern(100, 1)); // through the kept structure
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    WriteFileBytes(path, ReadFileBytes(other));
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    EXPECT_EQ(ReadA(path), Pattern(9000, 7));
}

// Another program's write while a reader still holds the file: the release keeps the structure,
// and the next open must find the change and read the file afresh.
TEST_F(ParsedFilesTest, AFileChangedWhileAReaderHeldItIsReadAfreshByTheNextOpen) {
    const std::string path = Path("design.dsn"), other = Path("other.dsn");
    Write(path, 1);
    Write(other, 7); // the same size
    struct stat before {};
    ASSERT_EQ(::stat(path.c_str(), &before), 0);
    IStorage* root = nullptr;
    ASSERT_EQ(StgOpenStorage(path.c_str(), nullptr, kOpenReadDenyWrite, nullptr, 0, &root), S_OK);
    EXPECT_EQ(ReadStream(root, u"a"), Pattern(100, 1));
    WriteFileBytes(path, ReadFileBytes(other));
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
    root->Release();
    EXPECT_EQ(ReadA(path), Pattern(100, 7));
}

// The kept structure has only the chains of the streams read so far: a stream first read after
// the file changed on disk is read by the file's new allocation table, and its chain checked by it.
TEST_F(ParsedFilesTest, AStreamFirstReadAfterTheFileChangedFollowsTheNewTable) {
    const std::string path = Path("design.dsn");
    auto image = [](uint32_t seed) {
        std::vector<CfbNode> nodes(3);
        nodes[0].name = u"Root Entry";
        nodes[0].type = 5;
        nodes[1].name = u"a";
        nodes[1].data = Pattern(100, 1);
        nodes[2].name = u"b";
        nodes[2].data = Pattern(5000, seed);
        LinkBalanced(nodes, 0, {1, 2});
        return BuildCfb(nodes);
    };
    const CfbImage first = image(2);
    CfbImage intact = image(3), broken = image(4);
    broken.SetFat(broken.start[2] + 3, 0xFFFFFFFF);
    for (const CfbImage* pNow : {&intact, &broken}) {
        WriteFileBytes(path, first.bytes);
        EXPECT_EQ(ReadA(path), Pattern(100, 1)); // "b" not read: its chain is not followed
        struct stat before {};
        ASSERT_EQ(::stat(path.c_str(), &before), 0);
        // Another program's write in place, of the same size, its times set back.
        ASSERT_EQ(pNow->bytes.size(), first.bytes.size());
        WriteFileBytes(path, pNow->bytes);
        const timespec times[2] = {before.st_atim, before.st_mtim};
        ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
        IStorage* root = nullptr;
        ASSERT_EQ(StgOpenStorage(path.c_str(), nullptr, kOpenReadDenyWrite, nullptr, 0, &root), S_OK);
        if (pNow == &intact) {
            EXPECT_EQ(ReadStream(root, u"b"), Pattern(5000, 3));
        } else {
            IStream* pStream = nullptr;
            EXPECT_EQ(root->OpenStream(u"b", nullptr, kOpenRead, 0, &pStream), STG_E_DOCFILECORRUPT);
            EXPECT_EQ(ReadStream(root, u"a"), Pattern(100, 1));
        }
        root->Release();
    }
}

// A writer's open drops what was kept, and a stream left open past its root's release stays
// reverted when the file is opened again.
TEST_F(ParsedFilesTest, WritersAndObjectsLeftOpenNeverSeeAKeptStructure) {
    const std::string path = Path("design.dsn");
    Write(path, 1);
    EXPECT_EQ(ReadA(path), Pattern(100, 1));
    IStorage* root = nullptr;
    ASSERT_EQ(StgOpenStorage(path.c_str(), nullptr, kOpenRW, nullptr, 0, &root), S_OK);
    IStream* pStream = nullptr;
    ASSERT_EQ(root->OpenStream(u"a", nullptr, kOpenRW, 0, &pStream), S_OK);
    const std::vector<uint8_t> changed = Pattern(100, 5);
    ULONG n = 0;
    ASSERT_EQ(pStream->Write(changed.data(), 100, &n), S_OK);
    pStream->Release();
    root->Release();
    EXPECT_EQ(ReadA(path), changed);

    ASSERT_EQ(StgOpenStorage(path.c_str(), nullptr, kOpenReadDenyWrite, nullptr, 0, &root), S_OK);
    IStream* pLeft = nullptr;
    ASSERT_EQ(root->OpenStream(u"a", nullptr, kOpenRead, 0, &pLeft), S_OK);
    root->Release();
    EXPECT_EQ(ReadA(path), changed);
    uint8_t b[4];
    EXPECT_EQ(pLeft->Read(b, 4, &n), STG_E_REVERTED);
    EXPECT_EQ(ReadA(path), changed);
    EXPECT_EQ(pLeft->Read(b, 4, &n), STG_E_REVERTED);
    pLeft->Release();
    EXPECT_EQ(ReadA(path), changed);
}

} // namespace
