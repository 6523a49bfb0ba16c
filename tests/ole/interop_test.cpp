// Interoperability with independent implementations: python3-olefile (strict), 7-Zip and libgsf read
// what we write; we read what libgsf writes, with 512- and 4096-byte sectors.
#include "tests/ole/ole_test_util.h"

#include "platform/ole/ole_string.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>

namespace {

// The tests fill this by position, so the order of the fields matters. The class id, times and
// state bits are compared for storages only.
struct Node {
    std::u16string path; // components joined by '/'
    bool storage = false;
    std::vector<uint8_t> data;
    CLSID clsid{};
    uint64_t ctime = 0;
    uint64_t mtime = 0;
    uint32_t state = 0;
};
using Model = std::vector<Node>; // parents before their children

// Leaves the metadata at zero, which suits models that ExpectModel checks with meta off.
Node StorageNode(std::u16string path) {
    Node n;
    n.path = std::move(path);
    n.storage = true;
    return n;
}

std::vector<std::u16string> Split(const std::u16string& path) {
    std::vector<std::u16string> parts;
    size_t start = 0;
    // Runs one step past the end so that the last component is stored too: "nest/deeper/leaf"
    // gives three parts, and a path without a slash gives one.
    for (size_t i = 0; i <= path.size(); ++i)
        if (i == path.size() || path[i] == u'/') {
            parts.push_back(path.substr(start, i - start));
            start = i + 1;
        }
    return parts;
}

FILETIME Ft(uint64_t t) {
    return FILETIME{static_cast<DWORD>(t), static_cast<DWORD>(t >> 32)};
}

// Each node is reached by opening its parent storages again from the root, which is why the model
// must list parents first. A failing ASSERT leaves only this helper; the calling test goes on.
void WriteModel(IStorage* root, const Model& model) {
    for (const Node& n : model) {
        auto parts = Split(n.path);
        // Holds the root and every storage opened on the way, so back() is the direct parent of
        // the new element.
        std::vector<IStorage*> chain{root};
        for (size_t i = 0; i + 1 < parts.size(); ++i) {
            IStorage* sub = nullptr;
            ASSERT_EQ(chain.back()->OpenStorage(parts[i].c_str(), nullptr, kOpenRW, nullptr, 0, &sub), S_OK);
            chain.push_back(sub);
        }
        if (n.storage) {
            IStorage* sub = nullptr;
            ASSERT_EQ(chain.back()->CreateStorage(parts.back().c_str(), kCreateRW, 0, 0, &sub), S_OK);
            EXPECT_EQ(sub->SetClass(n.clsid), S_OK);
            EXPECT_EQ(sub->SetStateBits(n.state, 0xFFFFFFFF), S_OK);
            sub->Release();
            const FILETIME c = Ft(n.ctime), m = Ft(n.mtime);
            // Times are set through the parent, by name. ExpectModel later compares them exactly,
            // so the test also demands that children added afterwards leave them unchanged.
            EXPECT_EQ(chain.back()->SetElementTimes(parts.back().c_str(), &c, nullptr, &m), S_OK);
        } else {
            MakeStream(chain.back(), parts.back(), n.data)->Release();
        }
        // Releases the innermost storage first and stops before index 0, because the root belongs
        // to the caller.
        for (size_t i = chain.size(); i-- > 1;)
            chain[i]->Release();
    }
}

// Walks the tree depth first and stores every element under its full path, so the order of
// enumeration has no influence on the result.
void Collect(IStorage* storage, const std::u16string& prefix, std::map<std::u16string, Node>& out) {
    IEnumSTATSTG* en = nullptr;
    ASSERT_EQ(storage->EnumElements(0, nullptr, 0, &en), S_OK);
    STATSTG st{};
    while (en->Next(1, &st, nullptr) == S_OK) {
        Node n;
        n.path = prefix + st.pwcsName;
        n.storage = st.type == STGTY_STORAGE;
        n.clsid = st.clsid;
        n.ctime = (uint64_t(st.ctime.dwHighDateTime) << 32) | st.ctime.dwLowDateTime;
        n.mtime = (uint64_t(st.mtime.dwHighDateTime) << 32) | st.mtime.dwLowDateTime;
        n.state = st.grfStateBits;
        if (n.storage) {
            IStorage* sub = nullptr;
            // Only an EXPECT, with a null check after it, so that a storage that fails to open
            // still lets the name and the enumerator be released.
            EXPECT_EQ(storage->OpenStorage(st.pwcsName, nullptr, kOpenRead, nullptr, 0, &sub), S_OK);
            if (sub) {
                Collect(sub, n.path + u"/", out);
                sub->Release();
            }
        } else {
            n.data = ReadStream(storage, st.pwcsName);
            // The size reported by the enumeration must agree with the number of bytes actually
            // read.
            EXPECT_EQ(n.data.size(), st.cbSize.QuadPart);
        }
        // The caller owns the name returned by Next, and it is still needed for the opening and
        // reading above.
        CoTaskMemFree(st.pwcsName);
        out[n.path] = n;
    }
    en->Release();
}

// Our reader finds exactly the model; metadata too when asked.
void ExpectModel(const std::string& file, const Model& model, bool meta) {
    IStorage* root = nullptr;
    ASSERT_EQ(StgOpenStorage(file.c_str(), nullptr, kOpenRead, nullptr, 0, &root), S_OK) << file;
    std::map<std::u16string, Node> found;
    Collect(root, u"", found);
    root->Release();
    // Equal counts together with a successful lookup of each model path also rule out extra
    // elements.
    EXPECT_EQ(found.size(), model.size());
    for (const Node& n : model) {
        auto it = found.find(n.path);
        ASSERT_NE(it, found.end()) << Utf8(n.path);
        EXPECT_EQ(it->second.storage, n.storage) << Utf8(n.path);
        // Compared inside EXPECT_TRUE so that a mismatch in a large stream does not print its
        // contents.
        EXPECT_TRUE(it->second.data == n.data) << Utf8(n.path);
        if (meta && n.storage) {
            EXPECT_EQ(it->second.clsid, n.clsid) << Utf8(n.path);
            EXPECT_EQ(it->second.ctime, n.ctime) << Utf8(n.path);
            EXPECT_EQ(it->second.mtime, n.mtime) << Utf8(n.path);
            EXPECT_EQ(it->second.state, n.state) << Utf8(n.path);
        }
    }
}

std::string ClsidText(const CLSID& c) {
    if (c == GUID_NULL)
        return "-";
    // The fields are printed as numbers, not in their stored byte order: kClassB becomes
    // DEADBEEF-0102-0304-0102-030405060708.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X", c.Data1, c.Data2,
                  c.Data3, c.Data4[0], c.Data4[1], c.Data4[2], c.Data4[3], c.Data4[4], c.Data4[5], c.Data4[6],
                  c.Data4[7]);
    return buf;
}

// The listing ole_dump.py prints for a file holding the model.
std::string ExpectedDump(const Model& model, const CLSID& rootClsid) {
    std::vector<std::string> lines;
    lines.push_back("R " + ClsidText(rootClsid) + " 0");
    for (const Node& n : model) {
        // Only the fields after the path go through the buffer, so long paths cannot be cut off. A
        // storage needs at most 90 characters: 36 for the class id, 20 for each time, 10 for the
        // state and 4 spaces.
        char buf[128];
        if (n.storage) {
            std::snprintf(buf, sizeof buf, " %s %llu %llu %u", ClsidText(n.clsid).c_str(),
                          static_cast<unsigned long long>(n.ctime), static_cast<unsigned long long>(n.mtime),
                          n.state);
            lines.push_back("S " + Utf8(n.path) + buf);
        } else {
            std::snprintf(buf, sizeof buf, " %zu %08x", n.data.size(), Crc32(n.data.data(), n.data.size()));
            lines.push_back("F " + Utf8(n.path) + buf);
        }
    }
    // The whole dump is compared as one string, so both sides need the same order. Sorting makes
    // the model's order irrelevant and puts F lines before R and S lines.
    std::sort(lines.begin(), lines.end());
    std::string out;
    for (const auto& l : lines)
        out += l + "\n";
    return out + "TREE OK\n";
}

void ExpectReadByOthers(const std::string& file, const Model& model, const CLSID& rootClsid) {
    // olefile, strict: the same tree, names, bytes, class ids, times; valid red-black trees.
    const CommandResult dump = RunCommand({"/usr/bin/python3", OLE_DUMP_SCRIPT, file});
    EXPECT_EQ(dump.status, 0) << dump.out;
    EXPECT_EQ(dump.out, ExpectedDump(model, rootClsid));

    // 7-Zip lists every element and tests the archive clean.
    const CommandResult test = RunCommand({"7zz", "t", file});
    EXPECT_EQ(test.status, 0) << test.out;
    EXPECT_NE(test.out.find("Everything is Ok"), std::string::npos) << test.out;
    const CommandResult list = RunCommand({"7zz", "l", "-slt", file});
    ASSERT_EQ(list.status, 0) << list.out;
    // The newline is part of the search text; without it "Path = nest" would also be found in the
    // line for "nest/deeper".
    for (const Node& n : model)
        EXPECT_NE(list.out.find("Path = " + Utf8(n.path) + "\n"), std::string::npos) << Utf8(n.path);

    // gsf lists every stream with its size and gives its bytes back unchanged.
    const CommandResult gsfList = RunCommand({"gsf", "list", file});
    ASSERT_EQ(gsfList.status, 0) << gsfList.out;
    for (const Node& n : model) {
        if (n.storage)
            continue;
        const std::string path = Utf8(n.path);
        std::istringstream lines(gsfList.out);
        std::string line;
        bool listed = false;
        // A line belongs to the path if it ends with it and has a space just before it, so "leaf"
        // would not match a line ending in "nest/deeper/leaf". The length check keeps the index of
        // that space in range.
        while (std::getline(lines, line))
            if (line.size() > path.size() &&
                line.compare(line.size() - path.size(), path.size(), path) == 0 &&
                line[line.size() - path.size() - 1] == ' ') {
                // The spaces on both sides keep a size of 77 from matching inside 1777.
                listed = line.find(" " + std::to_string(n.data.size()) + " ") != std::string::npos;
                break;
            }
        EXPECT_TRUE(listed) << path << "\n" << gsfList.out;
        const CommandResult cat = RunCommand({"gsf", "cat", file, path});
        EXPECT_EQ(cat.status, 0) << path << cat.err;
        EXPECT_TRUE(std::vector<uint8_t>(cat.out.begin(), cat.out.end()) == n.data)
            << path << " " << cat.out.size() << " " << cat.err;
    }
}

const CLSID kClassA{0x0a0b0c0d, 0x1111, 0x2222, {0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xaa}};
// Data2 and Data3 change when their bytes are swapped, 0x0102 to 0x0201, which kClassA's 0x1111
// and 0x2222 would not reveal.
const CLSID kClassB{0xdeadbeef, 0x0102, 0x0304, {1, 2, 3, 4, 5, 6, 7, 8}};

Model RichModel() {
    Model m;
    auto stream = [&](std::u16string path, size_t size, uint32_t seed) {
        m.push_back(Node{std::move(path), false, Pattern(size, seed)});
    };
    auto storage = [&](std::u16string path, CLSID clsid, uint64_t t, uint32_t state) {
        // The two times differ, so swapping creation and modification time would be noticed.
        m.push_back(Node{std::move(path), true, {}, clsid, t, t + 12345, state});
    };
    stream(u"empty", 0, 0);
    stream(u"one", 1, 1);
    // The next three sizes lie around the 4096-byte cutoff: 4095 belongs in the mini stream, 4096
    // and 4097 in regular sectors.
    stream(u"mini4095", 4095, 2);
    stream(u"cut4096", 4096, 3);
    stream(u"big4097", 4097, 4);
    stream(u"large", 150000, 5);
    // 31 code units is the longest name a directory entry can hold beside its terminator.
    stream(std::u16string(31, u'N'), 77, 6);
    stream(u"MiXeD CaSe", 300, 7);
    stream(u"Größe µ", 64, 8);
    stream(u"дом", 65, 9);
    stream(u"Ζήτα", 4000, 10);
    // Case beyond the common scripts: the sibling order must be the others' order too.
    for (const char16_t* name :
         {u"\u0180", u"\u01C6", u"\u2170", u"\u24D0\u24D1", u"\u1F00\u03C1\u03C7\u03AE", u"\u0243a"})
        stream(name, 40, 12);
    // The times need more than 32 bits, so both halves of FILETIME are exercised.
    storage(u"vacant", GUID_NULL, 132000000000000000ull, 0);
    storage(u"nest", kClassB, 131000000000000000ull, 0x55);
    storage(u"nest/deeper", GUID_NULL, 130000000000000000ull, 1);
    stream(u"nest/deeper/leaf", 9000, 11);
    // Together with "deeper" this makes 24 siblings, which cannot form an all-black tree because
    // 24 is not one less than a power of two. Name lengths run from 2 to 6, and sizes from 0 to
    // 4642, so the last three streams pass the mini cutoff.
    for (int i = 0; i < 23; ++i) // enough siblings for red nodes in the tree
        stream(u"nest/k" + std::u16string(1, char16_t(u'a' + i)) + std::u16string(size_t(i % 5), u'x'),
               size_t(i) * 211, uint32_t(20 + i));
    return m;
}

class InteropTest : public OleTest {};

TEST_F(InteropTest, OurFilesAreReadByOlefileSevenZipAndGsf) {
    const std::string file = Path("ours.cfb");
    // The model is edited below in step with the file, so each change to one needs its counterpart
    // in the other.
    Model model = RichModel();
    IStorage* root = nullptr;
    ASSERT_EQ(StgCreateDocfile(file.c_str(), kCreateRW, 0, &root), S_OK);
    ASSERT_EQ(root->SetClass(kClassA), S_OK);
    WriteModel(root, model);
    // The file is closed before other programs open it.
    root->Release();
    ExpectReadByOthers(file, model, kClassA);
    ExpectModel(file, model, true);

    // Edits of an existing file: removals, renames, replacements and a stream that needs the DIFAT;
    // the others must still accept the file after our free-space handling and compaction.
    ASSERT_EQ(StgOpenStorage(file.c_str(), nullptr, kOpenRW, nullptr, 0, &root), S_OK);
    ASSERT_EQ(root->DestroyElement(u"large"), S_OK);
    ASSERT_EQ(root->DestroyElement(u"vacant"), S_OK);
    ASSERT_EQ(root->RenameElement(u"one", u"uno"), S_OK);
    IStorage* nest = nullptr;
    ASSERT_EQ(root->OpenStorage(u"nest", nullptr, kOpenRW, nullptr, 0, &nest), S_OK);
    // Removes every third stream, 8 of the 23. The name is built by the same formula as in
    // RichModel, and both must change together.
    for (int i = 0; i < 23; i += 3)
        ASSERT_EQ(
            nest->DestroyElement(
                (u"k" + std::u16string(1, char16_t(u'a' + i)) + std::u16string(size_t(i % 5), u'x')).c_str()),
            S_OK);
    nest->Release();
    // The replacement is only 100 bytes, so this stream moves from regular sectors to the mini
    // stream.
    MakeStream(root, u"cut4096", Pattern(100, 99))->Release();
    // In 512-byte sectors this takes 14258 sectors and so at least 112 FAT sectors, more than the
    // 109 that the header can list.
    MakeStream(root, u"huge", Pattern(7300000, 98))->Release();
    root->Release();
    model.erase(std::remove_if(model.begin(), model.end(),
                               [](const Node& n) {
                                   if (n.path == u"large" || n.path == u"vacant")
                                       return true;
                                   if (n.path.rfind(u"nest/k", 0) == 0) {
                                       // Index 6 is the letter after "nest/k". For 'd' it gives 3,
                                       // so that node goes, as in the loop above.
                                       const int i = n.path[6] - u'a';
                                       return i % 3 == 0;
                                   }
                                   return false;
                               }),
                model.end());
    for (Node& n : model) {
        if (n.path == u"one")
            n.path = u"uno";
        if (n.path == u"cut4096")
            n.data = Pattern(100, 99);
    }
    model.push_back(Node{u"huge", false, Pattern(7300000, 98)});
    ExpectReadByOthers(file, model, kClassA);
    ExpectModel(file, model, true);
}

TEST_F(InteropTest, FilesOfGsfCreateoleAreReadByUs) {
    namespace fs = std::filesystem;
    const std::string src = Path("tree");
    fs::create_directories(src + "/sub/inner");
    // An empty directory, which has to turn up as a storage without elements.
    fs::create_directories(src + "/hollow");
    Model model;
    auto put = [&](const std::string& rel, size_t size, uint32_t seed) {
        const auto data = Pattern(size, seed);
        WriteFileBytes(src + "/" + rel, data);
        std::u16string p;
        Utf8ToUtf16(rel, p);
        model.push_back(Node{p, false, data});
    };
    put("a.bin", 10, 1);
    put("mini.bin", 4095, 2);
    put("edge.bin", 4096, 3);
    put("sub/b.bin", 70000, 4);
    put("sub/inner/c.bin", 5, 5);
    // Storages may follow their children here, since this model is only looked up by path and
    // never passed to WriteModel.
    model.push_back(StorageNode(u"sub"));
    model.push_back(StorageNode(u"sub/inner"));
    model.push_back(StorageNode(u"hollow"));
    const std::string file = Path("gsf.cfb");
    // Only the top-level names are passed, so b.bin and inner reach the file through sub.
    const CommandResult made = RunCommand({"gsf", "createole", file, src + "/a.bin", src + "/mini.bin",
                                           src + "/edge.bin", src + "/sub", src + "/hollow"});
    ASSERT_EQ(made.status, 0) << made.out;
    ExpectModel(file, model, false);
}

#ifdef OLE_GSF_WRITER
TEST_F(InteropTest, GsfFilesWithBothSectorSizesAreReadAndEditedByUs) {
    for (const char* sectorSize : {"512", "4096"}) {
        const std::string file = Path(std::string("gsf") + sectorSize + ".cfb");
        // Sizes and seeds must match the Pattern calls in the model below, and the entries under
        // dir stay together as the writer requires.
        const CommandResult made = RunCommand({OLE_GSF_WRITER, file, sectorSize, "alpha:100:1", "beta:5000:2",
                                               "gamma:0:3", "dir/delta:4095:4", "dir/epsilon:300000:5"});
        ASSERT_EQ(made.status, 0) << made.out;
        Model model = {
            Node{u"alpha", false, Pattern(100, 1)},    {u"beta", false, Pattern(5000, 2)},
            {u"gamma", false, std::vector<uint8_t>{}}, StorageNode(u"dir"),
            {u"dir/delta", false, Pattern(4095, 4)},   {u"dir/epsilon", false, Pattern(300000, 5)}};
        ExpectModel(file, model, false);

        // Our writer keeps the file's version and sector size when it changes it.
        IStorage* root = nullptr;
        ASSERT_EQ(StgOpenStorage(file.c_str(), nullptr, kOpenRW, nullptr, 0, &root), S_OK);
        ASSERT_EQ(root->DestroyElement(u"beta"), S_OK);
        MakeStream(root, u"added", Pattern(20000, 6))->Release();
        root->Release();
        const auto bytes = ReadFileBytes(file);
        // Stops before bytes[30], the header's sector shift, is read from a file that is too
        // short.
        ASSERT_GT(bytes.size(), 32u);
        EXPECT_EQ(bytes[30], std::string(sectorSize) == "512" ? 9 : 12);
        // Index 1 is beta, so this depends on the order of the list above.
        model.erase(model.begin() + 1);
        model.push_back(Node{u"added", false, Pattern(20000, 6)});
        ExpectModel(file, model, false);
        const CommandResult dump = RunCommand({"/usr/bin/python3", OLE_DUMP_SCRIPT, file});
        EXPECT_EQ(dump.status, 0) << dump.out;
        // Looks for name and size only; the contents of the new stream were already compared by
        // ExpectModel.
        EXPECT_NE(dump.out.find("F added 20000"), std::string::npos) << dump.out;
        const CommandResult test = RunCommand({"7zz", "t", file});
        EXPECT_NE(test.out.find("Everything is Ok"), std::string::npos) << test.out;
    }
}
#endif

} // namespace
