// Writes the seed corpus of the compound-file fuzz target:
//   fuzz_ole_reader_seeds <folder>
// Version-3 files come from our own writer; version-4 files (4096-byte sectors, which our writer
// only changes, never creates) are laid out by the reader tests' independent builder, and one of
// them is then changed by our writer in its own version.
#include "platform/ole/storage.h"
#include "tests/ole/cfb_builder.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Writes compound files by two routes: some through the storage interfaces, the others as whole
// images from BuildCfb. One of the built images is then opened through the storage interfaces and
// edited in place, so it has to be on disk first. The stream sizes lie on both sides of 4096
// bytes, where a compound file moves a stream from 64-byte mini sectors to ordinary ones. Failures
// in the built and edited files make the exit code 1; those in the first group do not reach it.
constexpr DWORD kCreate = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
constexpr DWORD kReadWrite = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;

std::vector<uint8_t> Bytes(size_t size, uint8_t fill) {
    std::vector<uint8_t> bytes(size);
    // The sum is cut to a byte, so fill 1 gives 1, 8, 15 and the pattern repeats every 256 bytes.
    // Size 0 gives an empty vector.
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(fill + i * 7);
    return bytes;
}

void Put(IStorage* parent, const char16_t* name, size_t size, uint8_t fill) {
    IStream* stream = nullptr;
    // kCreate includes STGM_CREATE, so a stream that already has this name is replaced;
    // ChangeVersion4 relies on that. If the call fails, the stream is left out.
    if (parent->CreateStream(name, kCreate, 0, 0, &stream) != S_OK)
        return;
    const std::vector<uint8_t> bytes = Bytes(size, fill);
    ULONG put = 0;
    stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &put);
    stream->Release();
}

// The caller owns the returned reference and must release it; a null result means no file, which
// is why the callers test it.
IStorage* Make(const std::string& path) {
    IStorage* root = nullptr;
    StgCreateDocfile(path.c_str(), kCreate, 0, &root);
    return root;
}

CfbNode Node(std::u16string name, uint8_t type, size_t size = 0, uint8_t fill = 0) {
    CfbNode n;
    n.name = std::move(name);
    n.type = type;
    n.data = Bytes(size, fill);
    return n;
}

bool WriteImage(const std::string& path, const CfbImage& image) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return false;
    const bool ok = std::fwrite(image.bytes.data(), 1, image.bytes.size(), f) == image.bytes.size();
    return std::fclose(f) == 0 && ok;
}

// Our writer's files: version 3.
void WriteOurs(const std::string& dir) {
    if (IStorage* root = Make(dir + "/empty.cfb"))
        root->Release();
    if (IStorage* root = Make(dir + "/mini.cfb")) {
        Put(root, u"a", 10, 1);
        Put(root, u"b", 100, 2);
        // 4095 is the largest size still kept in mini sectors, and it fills 64 of them; the 4096
        // bytes of "edge" below are the first to take ordinary sectors.
        Put(root, u"c", 4095, 3);
        root->Release();
    }
    if (IStorage* root = Make(dir + "/mixed.cfb")) {
        Put(root, u"small", 300, 4);
        Put(root, u"edge", 4096, 5);
        Put(root, u"large", 9000, 6);
        IStorage* sub = nullptr;
        if (root->CreateStorage(u"dir", kCreate, 0, 0, &sub) == S_OK) {
            Put(sub, u"inner", 70, 7);
            IStorage* deep = nullptr;
            if (sub->CreateStorage(u"deep", kCreate, 0, 0, &deep) == S_OK)
                deep->Release();
            sub->Release();
        }
        root->Release();
    }
    if (IStorage* root = Make(dir + "/many.cfb")) {
        for (char16_t c = u'a'; c <= u'z'; ++c) {
            const char16_t name[] = {u'n', c, 0};
            // Sizes run from 0 for "na" to 25 * 40 = 1000 for "nz". Destroying "nc" afterwards
            // removes an entry of 80 bytes from among the others.
            Put(root, name, size_t(c - u'a') * 40, static_cast<uint8_t>(c));
        }
        root->DestroyElement(u"nc");
        root->Release();
    }
}

// Laid out by the builder: both sector sizes, a balanced tree and the list other writers make.
bool WriteBuilt(const std::string& dir) {
    std::vector<CfbNode> nodes{
        Node(u"Root Entry", 5),           Node(u"small", 2, 300, 1), Node(u"edge", 2, 4096, 2),
        Node(u"large", 2, 10000, 3),      Node(u"dir", 1),           Node(u"inner", 2, 70, 4),
        Node(u"\u0180\u1F00", 2, 5000, 5)};
    // The numbers are positions in nodes: the root holds 1, 2, 3, 4 and 6, while 5, "inner",
    // belongs to the storage at 4.
    LinkBalanced(nodes, 0, {1, 2, 3, 4, 6});
    LinkBalanced(nodes, 4, {5});
    std::vector<CfbNode> list{Node(u"Root Entry", 5)};
    for (int i = 0; i < 40; ++i)
        list.push_back(Node(u"s" + std::u16string(1, char16_t(u'A' + i)), 2, size_t(i) * 100, uint8_t(i)));
    // The root points at entry 1 and each entry's right link at the next, so the tree is a plain
    // chain; entry 40 is the last and gets kNoSid.
    list[0].child = 1;
    for (uint32_t i = 1; i < list.size(); ++i)
        list[i].right = i + 1 < list.size() ? i + 1 : kNoSid;
    return WriteImage(dir + "/v4_mixed.cfb", BuildCfb(nodes, 4096)) &&
           WriteImage(dir + "/v4_list.cfb", BuildCfb(list, 4096)) &&
           WriteImage(dir + "/v3_list.cfb", BuildCfb(list, 512)) &&
           WriteImage(dir + "/v4_changed.cfb", BuildCfb(nodes, 4096));
}

// A version-4 file changed by our writer: destroyed, replaced, renamed and added elements.
bool ChangeVersion4(const std::string& path) {
    IStorage* root = nullptr;
    if (StgOpenStorage(path.c_str(), nullptr, kReadWrite, nullptr, 0, &root) != S_OK)
        return false;
    root->DestroyElement(u"edge");
    root->RenameElement(u"small", u"renamed");
    // Replaces the 10000-byte stream with 2000 bytes, which takes it from ordinary sectors to mini
    // sectors.
    Put(root, u"large", 2000, 8);
    Put(root, u"added", 30000, 9);
    IStorage* sub = nullptr;
    if (root->OpenStorage(u"dir", nullptr, kReadWrite, nullptr, 0, &sub) == S_OK) {
        Put(sub, u"more", 100, 10);
        sub->Release();
    }
    const bool ok = root->Commit(STGC_DEFAULT) == S_OK;
    root->Release();
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    const std::string dir = argv[1];
    WriteOurs(dir);
    // The order matters: WriteBuilt makes the file that ChangeVersion4 opens, and a failure there
    // skips the change.
    if (!WriteBuilt(dir) || !ChangeVersion4(dir + "/v4_changed.cfb"))
        return 1;
    return 0;
}
