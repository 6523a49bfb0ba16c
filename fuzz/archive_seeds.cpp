// Writes the seed corpus of the archive fuzz target: archive_seeds <folder>
#include "fuzz/archive_items.h"

#include <cstdio>
#include <string>

namespace {

using wd_fuzz::Bytes;
using wd_fuzz::CFuzzNode;
using wd_fuzz::CItem;
using wd_fuzz::CItems;

void Put(const std::string& path, const Bytes& bytes) {
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
        std::fwrite(bytes.data(), 1, bytes.size(), f);
        std::fclose(f);
    }
}

CItem Item(uint8_t nItem, CObject* pObject = nullptr) {
    CItem item;
    item.nItem = nItem;
    item.pObject.reset(pObject);
    return item;
}

CItem Text(const CString& text) {
    CItem item = Item(wd_fuzz::kString);
    item.text = text;
    return item;
}

CFuzzNode* Node(WORD value, const char* text) {
    auto* p = new CFuzzNode;
    p->m_value = value;
    p->m_text = text;
    return p;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 2)
        return 2;
    const std::string dir = std::string(argv[1]) + "/";

    // Strings of every length form: one byte, a word, a double word.
    {
        CItems items;
        items.m_items.push_back(Text(""));
        items.m_items.push_back(Text("wire"));
        items.m_items.push_back(Text(CString(std::string(300, 'n'))));
        items.m_items.push_back(Text(CString(std::string(70000, 'w'))));
        Put(dir + "strings", items.Store());
    }
    // A UTF-16 string (0xFF 0xFFFE, then the units), as other writers store it.
    Put(dir + "wide-string", Bytes{wd_fuzz::kString, 0xFF, 0xFE, 0xFF, 3, 'p', 0, 0xE9, 0, 0x3C, 0xD8});

    // Counts of every form, each with the bytes it counts.
    {
        CItems items;
        for (uint64_t n : {0ull, 7ull, 0xFFFEull, 0xFFFFull, 0x10000ull}) {
            CItem item = Item(wd_fuzz::kCount);
            item.nCount = n;
            item.counted.assign(static_cast<size_t>(n), 'c');
            items.m_items.push_back(std::move(item));
        }
        Put(dir + "counts", items.Store());
    }

    // A tree of nodes with collections inside, a class tag, then objects of known classes named
    // by their class index and back-references to them.
    {
        CItems items;
        CFuzzNode* pRoot = Node(1, "root");
        CFuzzNode* pChild = Node(2, "child");
        auto* pStrings = new CStringArray;
        pStrings->Add("A");
        pStrings->Add("B[0:3]");
        pChild->m_children.emplace_back(pStrings);
        pChild->m_children.emplace_back(nullptr);
        pRoot->m_children.emplace_back(pChild);
        auto* pMap = new CMapStringToString;
        pMap->SetAt("net", "N1");
        pMap->SetAt("pin", "3");
        pRoot->m_children.emplace_back(pMap);
        pRoot->m_children.emplace_back(Node(3, ""));
        items.m_items.push_back(Item(wd_fuzz::kNode, pRoot));
        CItem tag = Item(wd_fuzz::kClass);
        tag.pClass = RUNTIME_CLASS(CWordArray);
        items.m_items.push_back(std::move(tag));
        auto* pWords = new CWordArray;
        pWords->Add(0x1234);
        items.m_items.push_back(Item(wd_fuzz::kObject, pWords));
        CItem again = Item(wd_fuzz::kObject);
        again.pReference = pWords;
        items.m_items.push_back(std::move(again));
        CItem node = Item(wd_fuzz::kObject);
        node.pReference = pChild;
        items.m_items.push_back(std::move(node));
        items.m_items.push_back(Item(wd_fuzz::kObject, Node(4, "last")));
        Put(dir + "objects", items.Store());
    }

    // Each collection read in place.
    {
        CItems items;
        auto* pStrings = new CStringArray;
        pStrings->Add("x");
        items.m_items.push_back(Item(wd_fuzz::kStringArray, pStrings));
        auto* pBytes = new CByteArray;
        for (int i = 0; i < 70; ++i)
            pBytes->Add(static_cast<BYTE>(i * 3));
        items.m_items.push_back(Item(wd_fuzz::kByteArray, pBytes));
        auto* pWords = new CWordArray;
        pWords->Add(0xFFFF);
        items.m_items.push_back(Item(wd_fuzz::kWordArray, pWords));
        auto* pDwords = new CDWordArray;
        pDwords->Add(0x80000000u);
        pDwords->Add(5);
        items.m_items.push_back(Item(wd_fuzz::kDWordArray, pDwords));
        auto* pList = new CStringList;
        pList->AddTail("first");
        pList->AddTail("second");
        items.m_items.push_back(Item(wd_fuzz::kStringList, pList));
        auto* pMap = new CMapStringToString;
        for (const char* key : {"a", "b", "c", "r", "s"}) // "b" and "s" share a bucket
            pMap->SetAt(key, key);
        items.m_items.push_back(Item(wd_fuzz::kStringMap, pMap));
        Put(dir + "collections", items.Store());
    }
    return 0;
}
