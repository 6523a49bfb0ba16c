// Writes the seed corpus of the compound-file fuzz target with our own writer:
//   fuzz_ole_seeds <folder>
#include "platform/ole/storage.h"

#include <string>
#include <vector>

namespace {

constexpr DWORD kCreate = STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE;

void Put(IStorage* parent, const char16_t* name, size_t size, uint8_t fill) {
    IStream* stream = nullptr;
    if (parent->CreateStream(name, kCreate, 0, 0, &stream) != S_OK)
        return;
    std::vector<uint8_t> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<uint8_t>(fill + i * 7);
    ULONG put = 0;
    stream->Write(bytes.data(), static_cast<ULONG>(bytes.size()), &put);
    stream->Release();
}

IStorage* Make(const std::string& path) {
    IStorage* root = nullptr;
    StgCreateDocfile(path.c_str(), kCreate, 0, &root);
    return root;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    const std::string dir = argv[1];
    if (IStorage* root = Make(dir + "/empty.cfb"))
        root->Release();
    if (IStorage* root = Make(dir + "/mini.cfb")) {
        Put(root, u"a", 10, 1);
        Put(root, u"b", 100, 2);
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
            Put(root, name, size_t(c - u'a') * 40, static_cast<uint8_t>(c));
        }
        root->DestroyElement(u"nc");
        root->Release();
    }
    return 0;
}
