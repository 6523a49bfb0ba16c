// The reader on files laid out by hand: shapes of sibling trees other writers do not make, edge
// sizes, both sector sizes, and a table of broken files that must be refused cleanly.
#include "tests/ole/cfb_builder.h"
#include "tests/ole/ole_test_util.h"

#include <cstdio>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Entry types are the format's numbers: 2 a stream, 1 a storage, 5 the root. The tree links are
// set later, by LinkBalanced or by hand.
CfbNode Stream(std::u16string name, std::vector<uint8_t> data) {
    CfbNode n;
    n.name = std::move(name);
    n.type = 2;
    n.data = std::move(data);
    return n;
}

CfbNode Storage(std::u16string name) {
    CfbNode n;
    n.name = std::move(name);
    n.type = 1;
    // The two times differ by one, so a reader that mixed them up would fail the check of mtime.
    n.ctime = 130000000000000000ull;
    n.mtime = 130000000000000001ull;
    return n;
}

// Goes first in each node list: the tests link children to index 0 as the root.
CfbNode Root() {
    CfbNode n;
    n.name = u"Root Entry";
    n.type = 5;
    return n;
}

class ReaderTest : public OleTest {
protected:
    HRESULT OpenImage(const CfbImage& img, IStorage** root, DWORD mode = kOpenRead) {
        // Each call writes the image over the same file, so an earlier storage on it has to be
        // released first. The file stays after the open, and tests read it again to see what a
        // writer left.
        WriteFileBytes(Path("h.cfb"), img.bytes);
        return StgOpenStorage(Path("h.cfb").c_str(), nullptr, mode, nullptr, 0, root);
    }
};

// Root with mixed colours in a balanced tree of names at the edges of the format.
std::vector<CfbNode> EdgeNodes() {
    // Tests use these nodes by index, so their order matters: 6 and 10 are storages, and 11 lies
    // inside 10. The longest name the format allows has 31 units. The sizes 4095, 4096 and 4097
    // stand around the cutoff of 4096, below which a stream lives in the mini stream.
    std::vector<CfbNode> nodes{Root()};
    nodes.push_back(Stream(std::u16string(31, u'L'), Pattern(10, 1)));
    nodes.push_back(Stream(u"Mini4095", Pattern(4095, 2)));
    nodes.push_back(Stream(u"cut4096", Pattern(4096, 3)));
    nodes.push_back(Stream(u"big4097", Pattern(4097, 4)));
    nodes.push_back(Stream(u"empty", {}));
    nodes.push_back(Storage(u"hollow"));
    nodes.push_back(Stream(u"Größe", Pattern(100, 5)));
    nodes.push_back(Stream(u"дом", Pattern(200, 6)));
    nodes.push_back(Stream(u"ΑΒΓ", Pattern(300, 7)));
    nodes.push_back(Storage(u"dir"));
    nodes.push_back(Stream(u"inside", Pattern(70000, 8)));
    LinkBalanced(nodes, 0, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    LinkBalanced(nodes, 10, {11});
    return nodes;
}

TEST_F(ReaderTest, BalancedTreesWithMixedColoursAndEdgeSizes) {
    for (uint32_t sectorSize : {512u, 4096u}) {
        const auto nodes = EdgeNodes();
        IStorage* root = nullptr;
        ASSERT_EQ(OpenImage(BuildCfb(nodes, sectorSize), &root), S_OK) << sectorSize;
        // Shorter names first, then by upper-cased code units.
        const std::vector<std::u16string> expected = {
            u"dir",    u"ΑΒΓ",     u"дом",     u"empty",    u"Größe",
            u"hollow", u"big4097", u"cut4096", u"Mini4095", std::u16string(31, u'L')};
        // Length decides first: the three-letter names come before "empty", and "big4097" before
        // "Mini4095". Among the three-letter names D is U+0044, the Greek letter U+0391 and the
        // Cyrillic one U+0414, which gives their order.
        EXPECT_EQ(ListNames(root), expected);
        for (uint32_t i : {1, 2, 3, 4, 5, 7, 8, 9})
            EXPECT_EQ(ReadStream(root, nodes[i].name), nodes[i].data) << Utf8(nodes[i].name);
        IStorage* dir = nullptr;
        ASSERT_EQ(root->OpenStorage(u"DIR", nullptr, kOpenRead, nullptr, 0, &dir), S_OK);
        EXPECT_EQ(ReadStream(dir, u"inside"), nodes[11].data);
        STATSTG st{};
        ASSERT_EQ(dir->Stat(&st, STATFLAG_NONAME), S_OK);
        EXPECT_EQ(st.mtime.dwLowDateTime, static_cast<DWORD>(nodes[10].mtime));
        dir->Release();
        root->Release();
    }
}

TEST_F(ReaderTest, HandPickedTreeShapes) {
    // Seven names, by order a < b < ... < g: a red inner node with black children, and a list.
    std::vector<CfbNode> nodes{Root()};
    // Node 1 is a and node 7 is g: the order of the indices is the order of the names.
    for (char16_t c = u'a'; c <= u'g'; ++c)
        nodes.push_back(Stream(std::u16string(1, c), Pattern(50, c)));
    // A color of 0 is red and 1 is black.
    auto link = [&](uint32_t id, uint32_t left, uint32_t right, uint8_t color) {
        nodes[id].left = left;
        nodes[id].right = right;
        nodes[id].color = color;
    };
    // d(black) -> b(red) -> a, c (black); f(black) -> e, g (red)
    nodes[0].child = 4;
    // Each way down from d meets two black nodes, for example d and a, or d and f, and no red node
    // has a red child, so the tree is a valid red-black one.
    link(4, 2, 6, 1);
    link(2, 1, 3, 0);
    link(1, kNoSid, kNoSid, 1);
    link(3, kNoSid, kNoSid, 1);
    link(6, 5, 7, 1);
    link(5, kNoSid, kNoSid, 0);
    link(7, kNoSid, kNoSid, 0);
    IStorage* root = nullptr;
    ASSERT_EQ(OpenImage(BuildCfb(nodes), &root), S_OK);
    EXPECT_EQ(ListNames(root), (std::vector<std::u16string>{u"a", u"b", u"c", u"d", u"e", u"f", u"g"}));
    root->Release();

    // What libgsf writes: every node black, each the right child of the one before.
    nodes[0].child = 1;
    // Node 1 links to 2, 2 to 3 and so on to 7, a list seven deep. The names still rise to the
    // right, so the order holds and only the balance is missing.
    for (uint32_t i = 1; i <= 7; ++i)
        link(i, kNoSid, i < 7 ? i + 1 : kNoSid, 1);
    ASSERT_EQ(OpenImage(BuildCfb(nodes), &root, kOpenRW), S_OK);
    EXPECT_EQ(ReadStream(root, u"e"), Pattern(50, u'e'));
    root->Release();
    // The tree checker of the interoperability tests tells the list apart from a red-black tree.
    WriteFileBytes(Path("list.cfb"), BuildCfb(nodes).bytes);
    const CommandResult dump = RunCommand({"/usr/bin/python3", OLE_DUMP_SCRIPT, Path("list.cfb")});
    EXPECT_NE(dump.out.find("TREE BAD"), std::string::npos) << dump.out;

    // Opened for writing and changed, the file gets balanced trees of its own.
    ASSERT_EQ(OpenImage(BuildCfb(nodes), &root, kOpenRW), S_OK);
    // One change is enough to make the writer store balanced trees, and the release must come
    // before the script reads the file.
    ASSERT_EQ(root->DestroyElement(u"c"), S_OK);
    root->Release();
    const CommandResult again = RunCommand({"/usr/bin/python3", OLE_DUMP_SCRIPT, Path("h.cfb")});
    EXPECT_NE(again.out.find("TREE OK"), std::string::npos) << again.out;
}

TEST_F(ReaderTest, StreamPastTheHeadersFatList) {
    // One DIFAT sector, then two: the second's place is the last entry of the first.
    for (const auto& [size, difatSectors] : {std::pair<size_t, uint32_t>{7300000, 1}, {16000000, 2}}) {
        std::vector<CfbNode> nodes{Root(), Stream(u"huge", Pattern(size, 9)),
                                   Stream(u"small", Pattern(10, 10))};
        LinkBalanced(nodes, 0, {1, 2});
        const CfbImage img = BuildCfb(nodes);
        // Checks the image before the reader does: with smaller sizes the test would no longer
        // reach the DIFAT. The header lists 109 FAT sectors, each for 128 sectors of 512 bytes, so
        // it covers 7143424 bytes, less than 7300000. One DIFAT sector adds 127 more, up to
        // 15466496 bytes, less than 16000000.
        ASSERT_EQ(img.Get32(72), difatSectors);
        IStorage* root = nullptr;
        ASSERT_EQ(OpenImage(img, &root), S_OK) << size;
        EXPECT_TRUE(ReadStream(root, u"huge") == nodes[1].data) << size;
        EXPECT_EQ(ReadStream(root, u"small"), nodes[2].data);
        root->Release();
    }
}

// What the broken files are made from: a mini stream, a regular one, and a storage holding one.
std::vector<CfbNode> BrokenCaseNodes() {
    // The cases reach the nodes by index: 1 mini, 2 regular, 3 dir, 4 inner. The 300 bytes of mini
    // fill five mini sectors of 64 bytes, and the 10000 of regular twenty sectors of 512.
    std::vector<CfbNode> nodes{Root(), Stream(u"mini", Pattern(300, 1)),
                               Stream(u"regular", Pattern(10000, 2)), Storage(u"dir"),
                               Stream(u"inner", Pattern(5000, 3))};
    LinkBalanced(nodes, 0, {1, 2, 3});
    LinkBalanced(nodes, 3, {4});
    return nodes;
}

struct BrokenCase {
    const char* what;
    std::function<void(CfbImage&)> damage;
    HRESULT expected;
};

TEST_F(ReaderTest, BrokenFilesGiveAStorageErrorAndNothingElse) {
    const CfbImage base = BuildCfb(BrokenCaseNodes());
    // Offsets into the header: 28 the byte order, 30 the sector shift, 44 the number of FAT
    // sectors, 48 the directory's start, 56 the mini cutoff, 68 and 72 the start and number of
    // DIFAT sectors, 76 the first entry of the FAT list. Offsets into an entry: 64 the name's
    // length in bytes, 66 the type, 68 and 72 the siblings, 76 the child, 120 the size. A length
    // of 66 stands for 32 units and a terminator.
    const BrokenCase cases[] = {
        {"empty file", [](CfbImage& i) { i.bytes.clear(); }, STG_E_FILEALREADYEXISTS},
        {"not a compound file", [](CfbImage& i) { i.bytes[0] = 'M'; }, STG_E_FILEALREADYEXISTS},
        {"truncated header", [](CfbImage& i) { i.bytes.resize(300); }, STG_E_INVALIDHEADER},
        {"truncated to half", [](CfbImage& i) { i.bytes.resize(i.bytes.size() / 2); }, STG_E_DOCFILECORRUPT},
        {"header only", [](CfbImage& i) { i.bytes.resize(512); }, STG_E_DOCFILECORRUPT},
        {"wrong byte order", [](CfbImage& i) { i.Put16(28, 0xFEFF); }, STG_E_INVALIDHEADER},
        {"sector shift 10", [](CfbImage& i) { i.Put16(30, 10); }, STG_E_INVALIDHEADER},
        {"mini cutoff changed", [](CfbImage& i) { i.Put32(56, 8192); }, STG_E_INVALIDHEADER},
        {"FAT loop in the directory chain", [&](CfbImage& i) { i.SetFat(i.dirSectors[0], i.dirSectors[0]); },
         STG_E_DOCFILECORRUPT},
        {"FAT sector count past the file", [](CfbImage& i) { i.Put32(44, 0x00FFFFFF); },
         STG_E_DOCFILECORRUPT},
        {"no FAT sector", [](CfbImage& i) { i.Put32(44, 0); }, STG_E_DOCFILECORRUPT},
        {"FAT sector index past the end", [](CfbImage& i) { i.Put32(76, 0x7FFFFFF0); }, STG_E_DOCFILECORRUPT},
        {"second FAT sector just past the end",
         [](CfbImage& i) {
             // Two FAT sectors are claimed, and the second gets the first number after the file's
             // last sector, where a bound off by one would let it through.
             i.Put32(44, 2);
             i.Put32(80, i.fatSectors[0] + 1);
         },
         STG_E_DOCFILECORRUPT},
        {"DIFAT chain into a FAT sector",
         [](CfbImage& i) {
             // One more FAT sector than the 109 of the header's list, so the reader has to follow
             // the DIFAT chain, which here leads into the FAT itself.
             i.Put32(44, 110);
             i.Put32(72, 1);
             i.Put32(68, i.fatSectors[0]);
         },
         STG_E_DOCFILECORRUPT},
        {"directory start past the end", [](CfbImage& i) { i.Put32(48, 5000000); }, STG_E_DOCFILECORRUPT},
        {"root entry of the wrong type", [](CfbImage& i) { i.bytes[i.EntryOffset(0) + 66] = 1; },
         STG_E_DOCFILECORRUPT},
        {"sibling link to itself", [](CfbImage& i) { i.Put32(i.EntryOffset(1) + 68, 1); },
         STG_E_DOCFILECORRUPT},
        {"child link back to the root", [](CfbImage& i) { i.Put32(i.EntryOffset(3) + 76, 0); },
         STG_E_DOCFILECORRUPT},
        {"child link to an ancestor", [](CfbImage& i) { i.Put32(i.EntryOffset(4) + 72, 3); },
         STG_E_DOCFILECORRUPT},
        {"sibling index past the directory", [](CfbImage& i) { i.Put32(i.EntryOffset(1) + 72, 4000); },
         STG_E_DOCFILECORRUPT},
        {"reachable entry of unknown type", [](CfbImage& i) { i.bytes[i.EntryOffset(1) + 66] = 7; },
         STG_E_DOCFILECORRUPT},
        {"name of 32 units", [](CfbImage& i) { i.Put16(i.EntryOffset(1) + 64, 66); }, STG_E_DOCFILECORRUPT},
        {"name length past the field", [](CfbImage& i) { i.Put16(i.EntryOffset(1) + 64, 200); },
         STG_E_DOCFILECORRUPT},
        {"name without terminator", [](CfbImage& i) { i.Put16(i.EntryOffset(1) + 64, 4); },
         STG_E_DOCFILECORRUPT},
        {"mini stream larger than its sectors", [](CfbImage& i) { i.Put32(i.EntryOffset(0) + 120, 1000000); },
         STG_E_DOCFILECORRUPT},

    };
    for (const BrokenCase& c : cases) {
        CfbImage img = base;
        c.damage(img);
        for (DWORD mode : {kOpenRead, kOpenRW}) {
            IStorage* root = nullptr;
            EXPECT_EQ(OpenImage(img, &root, mode), c.expected) << c.what;
            EXPECT_EQ(root, nullptr) << c.what;
            if (root)
                root->Release();
            // A refused file is left as it was, also by an open for writing.
            EXPECT_TRUE(ReadFileBytes(Path("h.cfb")) == img.bytes) << c.what;
        }
    }
    // The undamaged file opens.
    IStorage* root = nullptr;
    ASSERT_EQ(OpenImage(base, &root), S_OK);
    EXPECT_EQ(ReadStream(root, u"regular"), Pattern(10000, 2));
    root->Release();
}

// A file opened for reading follows a stream's chain when the stream is opened: one broken chain
// fails the open of its stream, every time, and nothing else; an open for writing refuses the file.
TEST_F(ReaderTest, ABrokenStreamChainFailsTheOpenOfThatStreamOnly) {
    const std::vector<CfbNode> nodes = BrokenCaseNodes();
    const CfbImage base = BuildCfb(nodes);
    // The builder lays a stream's sectors in a row, so regular + 3 is the fourth of its twenty.
    const uint32_t regular = base.start[2];
    struct Case {
        const char* what;
        std::function<void(CfbImage&)> damage;
        const char16_t* broken; // "mini", "regular" or "inner" (in "dir")
    };
    // A FAT entry names the next sector of the chain, while 0xFFFFFFFF marks a free sector and
    // 0xFFFFFFFE the end of a chain. In the first case the eleventh sector leads back to the
    // third.
    const Case cases[] = {
        {"FAT loop", [&](CfbImage& i) { i.SetFat(regular + 10, regular + 2); }, u"regular"},
        {"chain into a free sector", [&](CfbImage& i) { i.SetFat(regular + 3, 0xFFFFFFFF); }, u"regular"},
        {"chain ends early", [&](CfbImage& i) { i.SetFat(regular + 3, 0xFFFFFFFE); }, u"regular"},
        {"start sector past the end", [](CfbImage& i) { i.Put32(i.EntryOffset(2) + 116, 100000); },
         u"regular"},
        // The stream read first keeps the sectors; the other is refused.
        {"two streams share sectors",
         [](CfbImage& i) { i.Put32(i.EntryOffset(4) + 116, i.Get32(i.EntryOffset(2) + 116)); }, u"inner"},
        {"mini chain past the mini stream", [&](CfbImage& i) { i.SetMiniFat(base.start[1], 5000); }, u"mini"},
        {"mini chain loop", [&](CfbImage& i) { i.SetMiniFat(base.start[1] + 1, base.start[1]); }, u"mini"},
        {"a mini chain to repair before a broken chain",
         [&](CfbImage& i) {
             // The 300 bytes end in mini sector 4 of the stream, counted from 0, but its entry now
             // goes on to 6 instead of ending. The reader lives with that mistake, so "mini" must
             // still read in full while "regular" is refused.
             i.SetMiniFat(base.start[1] + 4, base.start[1] + 6);
             i.SetFat(regular + 3, 0xFFFFFFFF);
         },
         u"regular"},
    };
    // The order counts: "regular" comes before "inner" so that, when the two share sectors, it has
    // claimed them first and "inner" is the one refused.
    const std::pair<const char16_t*, uint32_t> streams[] = {{u"mini", 1}, {u"regular", 2}, {u"inner", 4}};
    for (const Case& c : cases) {
        CfbImage img = base;
        c.damage(img);
        IStorage* root = nullptr;
        ASSERT_EQ(OpenImage(img, &root), S_OK) << c.what;
        IStorage* dir = nullptr;
        ASSERT_EQ(root->OpenStorage(u"dir", nullptr, kOpenRead, nullptr, 0, &dir), S_OK) << c.what;
        for (const auto& [name, node] : streams) {
            IStorage* parent = node == 4 ? dir : root;
            if (name != std::u16string_view(c.broken)) {
                EXPECT_EQ(ReadStream(parent, name), nodes[node].data) << c.what << ": " << Utf8(name);
                continue;
            }
            // The second try shows that a failed open leaves nothing behind that would let the
            // stream through.
            for (int attempt = 0; attempt < 2; ++attempt) {
                IStream* pStream = nullptr;
                EXPECT_EQ(parent->OpenStream(name, nullptr, kOpenRead, 0, &pStream), STG_E_DOCFILECORRUPT)
                    << c.what;
                EXPECT_EQ(pStream, nullptr) << c.what;
            }
        }
        // A copy reads the broken stream too, and fails alike.
        IStorage* copy = nullptr;
        ASSERT_EQ(StgCreateDocfile(Path("copy.cfb").c_str(), kCreateRW, 0, &copy), S_OK);
        EXPECT_EQ(root->CopyTo(0, nullptr, nullptr, copy), STG_E_DOCFILECORRUPT) << c.what;
        copy->Release();
        // These must go before the open below, which rewrites the file and wants it to itself.
        dir->Release();
        root->Release();
        // Opened for writing, every chain is checked first: the file is refused and left as it was.
        EXPECT_EQ(OpenImage(img, &root, kOpenRW), STG_E_DOCFILECORRUPT) << c.what;
        // The variable still held the pointer released above, so a null here shows that a failed
        // open clears it.
        EXPECT_EQ(root, nullptr) << c.what;
        EXPECT_TRUE(ReadFileBytes(Path("h.cfb")) == img.bytes) << c.what;
    }
}

TEST_F(ReaderTest, TheCheckOfABrokenFileNamesThePartThatFailed) {
    const CfbImage base = BuildCfb(BrokenCaseNodes());
    struct Case {
        const char* what;
        std::function<void(CfbImage&)> damage;
        HRESULT expected;
        // None both for an intact file and for one that is no compound file at all: only the
        // returned code tells the two apart.
        WdStoragePart part;
        // Names from the root down, as in "dir", "inner"; empty unless the part is a stream.
        std::vector<std::string> streamPath;
    };
    const Case cases[] = {
        {"intact", [](CfbImage&) {}, S_OK, WdStoragePart::None, {}},
        {"not a compound file",
         [](CfbImage& i) { i.bytes[0] = 'M'; },
         STG_E_FILEALREADYEXISTS,
         WdStoragePart::None,
         {}},
        {"wrong byte order",
         [](CfbImage& i) { i.Put16(28, 0xFEFF); },
         STG_E_INVALIDHEADER,
         WdStoragePart::Header,
         {}},
        {"FAT sector past the end",
         [](CfbImage& i) { i.Put32(76, 0x7FFFFFF0); },
         STG_E_DOCFILECORRUPT,
         WdStoragePart::AllocationTable,
         {}},
        {"directory start past the end",
         [](CfbImage& i) { i.Put32(48, 5000000); },
         STG_E_DOCFILECORRUPT,
         WdStoragePart::Directory,
         {}},
        {"sibling link to itself",
         [](CfbImage& i) { i.Put32(i.EntryOffset(1) + 68, 1); },
         STG_E_DOCFILECORRUPT,
         WdStoragePart::Directory,
         {}},
        {"mini stream larger than its sectors",
         [](CfbImage& i) { i.Put32(i.EntryOffset(0) + 120, 1000000); },
         STG_E_DOCFILECORRUPT,
         WdStoragePart::MiniStream,
         {}},
        {"chain ends early",
         [&](CfbImage& i) { i.SetFat(base.start[2] + 3, 0xFFFFFFFE); },
         STG_E_DOCFILECORRUPT,
         WdStoragePart::Stream,
         {"regular"}},
        {"inner stream's start past the end",
         [](CfbImage& i) { i.Put32(i.EntryOffset(4) + 116, 100000); },
         STG_E_DOCFILECORRUPT,
         WdStoragePart::Stream,
         {"dir", "inner"}},
    };
    for (const Case& c : cases) {
        CfbImage img = base;
        c.damage(img);
        WriteFileBytes(Path("h.cfb"), img.bytes);
        WdStorageDamage damage;
        damage.part = WdStoragePart::Stream; // what an earlier check left must not show through
        EXPECT_EQ(WdCheckStorageFile(Path("h.cfb").c_str(), damage), c.expected) << c.what;
        EXPECT_EQ(damage.part, c.part) << c.what;
        EXPECT_EQ(damage.streamPath, c.streamPath) << c.what;
        EXPECT_TRUE(ReadFileBytes(Path("h.cfb")) == img.bytes) << c.what;
    }
}

// Sizes in the directory that the file cannot hold, in both versions (a version-3 size keeps only
// its low half), are refused before anything is reserved for them: the opens run in a child
// whose address space has room for the files and little more.
TEST_F(ReaderTest, SizesPastWhatTheFileHoldsAreRefusedBeforeAnythingIsReserved) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "an address-space limit leaves no room for the sanitizer's shadow memory";
#else
    struct SizeCase {
        uint32_t sectorSize;
        uint32_t entry; // 0 the root, 2 the regular stream
        uint64_t size;
    };
    // The 60000 is a near miss: the stream's 10000 bytes take three sectors of 4096, which hold
    // 12288 bytes. In the last case the low half 0x2710 is 10000, the stream's true size. That
    // case has to stay last, since the child expects the last file alone to open.
    const SizeCase cases[] = {
        {4096, 2, uint64_t(1) << 40}, {4096, 2, uint64_t(1) << 50},
        {4096, 2, UINT64_MAX},        {4096, 2, 60000},
        {4096, 0, uint64_t(1) << 50}, {512, 2, 0xFFFFFFFFu},
        {512, 2, 0xFFFFFFFF00002710}, // the low half is the size, and it fits
    };
    std::vector<CfbNode> nodes{Root(), Stream(u"mini", Pattern(300, 1)),
                               Stream(u"regular", Pattern(10000, 2))};
    LinkBalanced(nodes, 0, {1, 2});
    std::vector<std::string> files;
    for (size_t i = 0; i < std::size(cases); ++i) {
        CfbImage img = BuildCfb(nodes, cases[i].sectorSize);
        const size_t at = img.EntryOffset(cases[i].entry) + 120;
        img.Put32(at, static_cast<uint32_t>(cases[i].size));
        img.Put32(at + 4, static_cast<uint32_t>(cases[i].size >> 32));
        files.push_back(Path("size" + std::to_string(i) + ".cfb"));
        WriteFileBytes(files.back(), img.bytes);
    }
    // The limit set below holds for the whole process and could not simply be raised again, so it
    // is set in a child that ends with the test. The files are written before, so the child only
    // opens them.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        unsigned long pages = 0;
        FILE* statm = std::fopen("/proc/self/statm", "r");
        // Exit code 100 is no case number, so it stands for a set-up that failed.
        if (!statm || std::fscanf(statm, "%lu", &pages) != 1)
            _exit(100);
        std::fclose(statm);
        // The first number of statm is the process's size in pages. The child gets 256 MiB on top,
        // so reserving the 4 GiB of the 0xFFFFFFFF case, or more, must fail.
        const rlim_t room = rlim_t(pages) * rlim_t(sysconf(_SC_PAGESIZE)) + (rlim_t(256) << 20);
        const rlimit limit{room, room};
        setrlimit(RLIMIT_AS, &limit);
        for (size_t i = 0; i < files.size(); ++i) {
            IStorage* root = nullptr;
            HRESULT hr = StgOpenStorage(files[i].c_str(), nullptr, kOpenRead, nullptr, 0, &root);
            const bool last = i + 1 == files.size();
            if (root) {
                // A stream's size is checked when the stream is opened.
                IStream* pStream = nullptr;
                // The result now tells of whichever open failed: a bad size of the root is refused
                // by the storage's open, one of the stream by this one.
                hr = root->OpenStream(u"regular", nullptr, kOpenRead, 0, &pStream);
                if (pStream)
                    pStream->Release();
                root->Release();
            }
            // Codes start at 1 so that 0 is left for success, and the first failing case ends the
            // run.
            if (hr != (last ? S_OK : STG_E_DOCFILECORRUPT))
                _exit(static_cast<int>(i + 1));
        }
        // _exit skips the exit handlers and the buffered output that the child copied from the
        // test program.
        _exit(0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // An uncaught allocation failure would abort the child, which shows here as a signal and not
    // as an exit code.
    ASSERT_TRUE(WIFEXITED(status)) << "the child ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "case " << WEXITSTATUS(status) << " (1-based) was not refused";
#endif
}

// Two siblings whose names differ only in case are one name twice, which the format forbids,
// in every script Unicode gives case to.
TEST_F(ReaderTest, SiblingsDifferingOnlyInCaseAreRefused) {
    // Beside plain letters there are circled ones, Roman numerals and U+01C5, a title-case letter
    // that is neither the lower nor the upper form and still folds to U+01C4.
    const std::pair<std::u16string, std::u16string> pairs[] = {
        {u"x\u0180", u"X\u0243"}, {u"\u1F00", u"\u1F08"}, {u"\u24D0\u24D1", u"\u24B6\u24B7"},
        {u"\u2170", u"\u2160"},   {u"\u01C6", u"\u01C4"}, {u"\u01C5", u"\u01C4"},
        {u"a\u00FF", u"A\u0178"}, {u"\u10D0", u"\u1C90"}, {u"\uA7C3", u"\uA7C2"},
    };
    for (const auto& [lower, upper] : pairs) {
        std::vector<CfbNode> nodes{Root(), Stream(lower, Pattern(10, 1)), Stream(upper, Pattern(20, 2))};
        nodes[0].child = 1;
        // The second name hangs to the right, where only a greater one belongs, so an equal name
        // must count as out of order.
        nodes[1].right = 2;
        IStorage* root = nullptr;
        EXPECT_EQ(OpenImage(BuildCfb(nodes), &root), STG_E_DOCFILECORRUPT) << Utf8(lower);
        if (root)
            root->Release();
    }
}

// Mistakes of other writers that a reader can live with must not lead our writer to hand out
// sectors still in use when it changes such a file.
TEST_F(ReaderTest, ForeignFatMistakesAreRepairedNotSpread) {
    std::vector<CfbNode> nodes{Root(), Stream(u"mini", Pattern(300, 1)),
                               Stream(u"regular", Pattern(10000, 2))};
    LinkBalanced(nodes, 0, {1, 2});
    const CfbImage base = BuildCfb(nodes);
    // The last sector of "regular" is start + 19, as 10000 / 512 is 19, and the last mini sector
    // of "mini" is start + 4. The chains still lead to them, which tells that they are in use
    // although marked free. Mini FAT entry 100 lies past the five mini sectors that hold data.
    const BrokenCase cases[] = {
        {"FAT sector marked free", [](CfbImage& i) { i.SetFat(i.fatSectors[0], 0xFFFFFFFF); }, S_OK},
        {"last sector of a stream marked free",
         [&](CfbImage& i) { i.SetFat(base.start[2] + 10000 / 512, 0xFFFFFFFF); }, S_OK},
        {"last mini sector marked free", [&](CfbImage& i) { i.SetMiniFat(base.start[1] + 4, 0xFFFFFFFF); },
         S_OK},
        {"mini FAT entry past the mini stream", [](CfbImage& i) { i.SetMiniFat(100, 7); }, S_OK},
    };
    for (const BrokenCase& c : cases) {
        CfbImage img = base;
        c.damage(img);
        IStorage* root = nullptr;
        ASSERT_EQ(OpenImage(img, &root, kOpenRW), S_OK) << c.what;
        // 20000 bytes need forty regular sectors and 700 bytes eleven mini sectors, so both kinds
        // are handed out anew. A sector wrongly taken for free would be overwritten here, and the
        // old streams would read wrong below.
        MakeStream(root, u"added", Pattern(20000, 3))->Release();
        MakeStream(root, u"small", Pattern(700, 4))->Release();
        root->Release();
        ASSERT_EQ(StgOpenStorage(Path("h.cfb").c_str(), nullptr, kOpenRead, nullptr, 0, &root), S_OK)
            << c.what;
        EXPECT_EQ(ReadStream(root, u"mini"), nodes[1].data) << c.what;
        EXPECT_EQ(ReadStream(root, u"regular"), nodes[2].data) << c.what;
        EXPECT_EQ(ReadStream(root, u"added"), Pattern(20000, 3)) << c.what;
        EXPECT_EQ(ReadStream(root, u"small"), Pattern(700, 4)) << c.what;
        root->Release();
        const CommandResult dump = RunCommand({"/usr/bin/python3", OLE_DUMP_SCRIPT, Path("h.cfb")});
        EXPECT_EQ(dump.status, 0) << c.what << dump.err;
    }
}

} // namespace
