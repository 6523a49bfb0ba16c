#include "platform/afx/afx.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// A named namespace: the archive operator that DECLARE_SERIAL declares must not be file-local.
namespace collections_serialize_test {

class CTag : public CObject {
    DECLARE_SERIAL(CTag)
public:
    CTag() { ++s_nLive; }
    explicit CTag(WORD value) : m_value(value) { ++s_nLive; }
    ~CTag() override { --s_nLive; }
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring())
            ar << m_value;
        else
            ar >> m_value;
    }
    WORD m_value = 0;
    static inline int s_nLive = 0; // tags in existence
};

IMPLEMENT_SERIAL(CTag, CObject, 1)

// Names another object without owning it.
class CLink : public CObject {
    DECLARE_SERIAL(CLink)
public:
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring())
            ar << m_pTarget;
        else
            ar >> m_pTarget;
    }
    CObject* m_pTarget = nullptr;
};

IMPLEMENT_SERIAL(CLink, CObject, 1)

} // namespace collections_serialize_test

namespace {

using collections_serialize_test::CLink;
using collections_serialize_test::CTag;

// Stores with store into a memory file, checks the bytes when expected is given, and loads them
// back with load.
void RoundTrip(const std::function<void(CArchive&)>& store, const std::function<void(CArchive&)>& load,
               const std::vector<BYTE>* expected = nullptr) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        store(ar);
        ar.Close();
    }
    if (expected != nullptr) {
        std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
        file.SeekToBegin();
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
        EXPECT_EQ(bytes, *expected);
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    load(ar);
}

// The archive exception cause that reading bytes into the collection raises, or -1.
int LoadCause(const std::vector<BYTE>& bytes, CObject& collection) {
    CMemFile file;
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    try {
        collection.Serialize(ar);
    } catch (CArchiveException* e) {
        const int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    return -1;
}

template <class MAP>
std::vector<std::string> WalkKeys(const MAP& map) {
    std::vector<std::string> keys;
    for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
        CString key, value;
        map.GetNextAssoc(pos, key, value);
        keys.emplace_back(key);
    }
    return keys;
}

} // namespace

TEST(CollectionSerialize, StringArrayAndListBytes) {
    CStringArray strings;
    strings.Add("a");
    strings.Add("bc");
    const std::vector<BYTE> expected{0x02, 0x00, 0x01, 'a', 0x02, 'b', 'c'};
    CStringArray loaded;
    loaded.Add("old");
    RoundTrip([&](CArchive& ar) { strings.Serialize(ar); }, [&](CArchive& ar) { loaded.Serialize(ar); },
              &expected);
    ASSERT_EQ(loaded.GetSize(), 2);
    EXPECT_EQ(loaded[0], "a");
    EXPECT_EQ(loaded[1], "bc");

    CStringList list;
    list.AddTail("a");
    list.AddTail("bc");
    CStringList loadedList;
    RoundTrip([&](CArchive& ar) { list.Serialize(ar); }, [&](CArchive& ar) { loadedList.Serialize(ar); },
              &expected);
    ASSERT_EQ(loadedList.GetCount(), 2);
    EXPECT_EQ(loadedList.GetHead(), "a");
    EXPECT_EQ(loadedList.GetTail(), "bc");
}

TEST(CollectionSerialize, ObjectListKeepsSharedObjectsShared) {
    CTag first(7), second(9);
    CObList list;
    list.AddTail(&first);
    list.AddTail(&second);
    list.AddTail(&first);
    list.AddTail(static_cast<CObject*>(nullptr));
    CObList loaded;
    RoundTrip([&](CArchive& ar) { ar << &list; },
              [&](CArchive& ar) {
                  CObList* pLoaded = nullptr;
                  ar >> pLoaded;
                  ASSERT_NE(pLoaded, nullptr);
                  loaded.AddTail(pLoaded);
                  pLoaded->RemoveAll();
                  delete pLoaded;
              });
    ASSERT_EQ(loaded.GetCount(), 4);
    POSITION pos = loaded.GetHeadPosition();
    CTag* a = DYNAMIC_DOWNCAST(CTag, loaded.GetNext(pos));
    CTag* b = DYNAMIC_DOWNCAST(CTag, loaded.GetNext(pos));
    CObject* c = loaded.GetNext(pos);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->m_value, 7);
    EXPECT_EQ(b->m_value, 9);
    EXPECT_EQ(c, a);
    EXPECT_EQ(loaded.GetTail(), nullptr);
    delete a;
    delete b;
}

TEST(CollectionSerialize, NumberArrays) {
    CWordArray words;
    words.Add(0x1234);
    words.Add(0xFFFF);
    const std::vector<BYTE> wordBytes{0x02, 0x00, 0x34, 0x12, 0xFF, 0xFF};
    CWordArray loadedWords;
    RoundTrip([&](CArchive& ar) { words.Serialize(ar); }, [&](CArchive& ar) { loadedWords.Serialize(ar); },
              &wordBytes);
    ASSERT_EQ(loadedWords.GetSize(), 2);
    EXPECT_EQ(loadedWords[1], 0xFFFF);

    CDWordArray dwords;
    dwords.Add(0x01020304);
    const std::vector<BYTE> dwordBytes{0x01, 0x00, 0x04, 0x03, 0x02, 0x01};
    CDWordArray loadedDwords;
    RoundTrip([&](CArchive& ar) { dwords.Serialize(ar); }, [&](CArchive& ar) { loadedDwords.Serialize(ar); },
              &dwordBytes);
    EXPECT_EQ(loadedDwords[0], 0x01020304u);

    // More than one read step, and a count that takes the long form.
    CByteArray bytes;
    bytes.SetSize(200000);
    for (int i = 0; i < bytes.GetSize(); ++i)
        bytes[i] = static_cast<BYTE>(i * 7);
    CByteArray loadedBytes;
    RoundTrip([&](CArchive& ar) { bytes.Serialize(ar); }, [&](CArchive& ar) { loadedBytes.Serialize(ar); });
    ASSERT_EQ(loadedBytes.GetSize(), 200000);
    EXPECT_EQ(loadedBytes[199999], static_cast<BYTE>(199999 * 7));
}

TEST(CollectionSerialize, MapsStoreInWalkOrderAndLoadThroughSetAt) {
    // "a" and "r" share bucket 12: the map walks r, a and stores them so; loading pushes each
    // at its bucket's front, so the loaded map walks a, r.
    CMapStringToString names;
    names["a"] = "1";
    names["r"] = "2";
    names["b"] = "3";
    EXPECT_EQ(WalkKeys(names), (std::vector<std::string>{"r", "a", "b"}));
    const std::vector<BYTE> expected{0x03, 0x00, 0x01, 'r',  0x01, '2',  0x01,
                                     'a',  0x01, '1',  0x01, 'b',  0x01, '3'};
    CMapStringToString loaded;
    RoundTrip([&](CArchive& ar) { names.Serialize(ar); }, [&](CArchive& ar) { loaded.Serialize(ar); },
              &expected);
    EXPECT_EQ(WalkKeys(loaded), (std::vector<std::string>{"a", "r", "b"}));
    CString value;
    ASSERT_TRUE(loaded.Lookup("r", value));
    EXPECT_EQ(value, "2");

    CTag tag(5);
    CMapWordToOb byNumber;
    byNumber[0x20] = &tag;
    byNumber[0x30] = nullptr;
    CMapStringToOb byName;
    byName["t"] = &tag;
    CMapWordToOb loadedByNumber;
    CMapStringToOb loadedByName;
    RoundTrip(
        [&](CArchive& ar) {
            byNumber.Serialize(ar);
            byName.Serialize(ar);
        },
        [&](CArchive& ar) {
            loadedByNumber.Serialize(ar);
            loadedByName.Serialize(ar);
        });
    CObject* pNumber = nullptr;
    CObject* pName = nullptr;
    ASSERT_TRUE(loadedByNumber.Lookup(0x20, pNumber));
    ASSERT_TRUE(loadedByName.Lookup("t", pName));
    EXPECT_EQ(pNumber, pName); // one object, written once
    EXPECT_EQ(static_cast<CTag*>(pNumber)->m_value, 5);
    ASSERT_TRUE(loadedByNumber.Lookup(0x30, pNumber));
    EXPECT_EQ(pNumber, nullptr);
    delete pName;
}

TEST(CollectionSerialize, DamagedCountsFailCleanly) {
    // 0x7FFFFFFF elements announced, two bytes present: refused before anything is allocated.
    CObArray objects;
    EXPECT_EQ(LoadCause({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0x00, 0x00}, objects),
              CArchiveException::badIndex);
    CByteArray bytes;
    EXPECT_EQ(LoadCause({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F, 0x01, 0x02}, bytes),
              CArchiveException::badIndex);
    // A short count whose elements are missing.
    CWordArray words;
    EXPECT_EQ(LoadCause({0x03, 0x00, 0x01, 0x00}, words), CArchiveException::endOfFile);
    // A count that cannot be a size at all.
    CStringList strings;
    EXPECT_EQ(LoadCause({0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 0, 1, 0, 0, 0}, strings),
              CArchiveException::badIndex);
    CMapStringToString map;
    EXPECT_EQ(LoadCause({0x02, 0x00, 0x01, 'k'}, map), CArchiveException::endOfFile);
    EXPECT_EQ(LoadCause({0x00, 0x00}, map), -1);
    EXPECT_TRUE(map.IsEmpty());
}

TEST(CollectionSerialize, ObjectMapsThatFailDeleteTheObjectsTheyRead) {
    CTag first(1);
    CTag second(2);
    const auto store = [](CMapStringToOb& map) {
        CMemFile file;
        {
            CArchive ar(&file, CArchive::store);
            map.Serialize(ar);
            ar.Close();
        }
        std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
        file.SeekToBegin();
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
        return bytes;
    };
    CMapStringToOb map;
    map["a"] = &first;
    map["b"] = &second;
    const std::vector<BYTE> bytes = store(map);
    const int nLive = CTag::s_nLive;

    // Cut inside the second object: the first one read goes with the map.
    std::vector<BYTE> cut(bytes.begin(), bytes.end() - 1);
    CMapStringToOb loaded;
    EXPECT_EQ(LoadCause(cut, loaded), CArchiveException::endOfFile);
    EXPECT_TRUE(loaded.IsEmpty());
    EXPECT_EQ(CTag::s_nLive, nLive);

    // One key twice: no stored map has that, and neither object is kept.
    std::vector<BYTE> twice = bytes;
    for (size_t i = 0; i + 1 < twice.size(); ++i)
        if (twice[i] == 0x01 && twice[i + 1] == 'b')
            twice[i + 1] = 'a';
    EXPECT_EQ(LoadCause(twice, loaded), CArchiveException::badIndex);
    EXPECT_TRUE(loaded.IsEmpty());
    EXPECT_EQ(CTag::s_nLive, nLive);

    // A null value is no object: the failed read passes it by.
    CMapStringToOb withNull;
    withNull["a"] = &first;
    withNull["n"] = nullptr;
    std::vector<BYTE> nulls = store(withNull);
    ASSERT_EQ(nulls[0], 0x02);
    nulls[0] = 0x03;
    EXPECT_EQ(LoadCause(nulls, loaded), CArchiveException::endOfFile);
    EXPECT_TRUE(loaded.IsEmpty());
    EXPECT_EQ(CTag::s_nLive, nLive);

    // A map read among the values holds what it read without owning it: that goes too, when a
    // third value that is not there fails the read.
    CMapStringToOb inner;
    inner["t"] = &first;
    CMapStringToOb outer;
    outer["a"] = &inner;
    outer["b"] = &second;
    std::vector<BYTE> nested = store(outer);
    ASSERT_EQ(nested[0], 0x02);
    nested[0] = 0x03;
    EXPECT_EQ(LoadCause(nested, loaded), CArchiveException::endOfFile);
    EXPECT_TRUE(loaded.IsEmpty());
    EXPECT_EQ(CTag::s_nLive, nLive);

    // Named again beside that map: still made by the read, and deleted once.
    outer["b"] = &first;
    std::vector<BYTE> again = store(outer);
    again[0] = 0x03;
    EXPECT_EQ(LoadCause(again, loaded), CArchiveException::endOfFile);
    EXPECT_EQ(CTag::s_nLive, nLive);

    // Named again under a key given twice: the value read with that key is in no map, but it
    // holds the object all the same, which goes with the nested map.
    std::vector<BYTE> named = store(outer);
    for (size_t i = 0; i + 1 < named.size(); ++i)
        if (named[i] == 0x01 && named[i + 1] == 'b')
            named[i + 1] = 'a';
    EXPECT_EQ(LoadCause(named, loaded), CArchiveException::badIndex);
    EXPECT_TRUE(loaded.IsEmpty());
    EXPECT_EQ(CTag::s_nLive, nLive);

    // A map two levels down that holds itself, and so is handed out once more than its place in
    // the map above explains: nothing outside holds it, and it goes with what it holds.
    CMapStringToOb selfHolding;
    selfHolding["t"] = &first;
    selfHolding["self"] = &selfHolding;
    CMapStringToOb middle;
    middle["s"] = &selfHolding;
    CMapStringToOb holder;
    holder["a"] = &middle;
    holder["b"] = &second;
    std::vector<BYTE> cycle = store(holder);
    ASSERT_EQ(cycle[0], 0x02);
    cycle[0] = 0x03;
    EXPECT_EQ(LoadCause(cycle, loaded), CArchiveException::endOfFile);
    EXPECT_TRUE(loaded.IsEmpty());
    EXPECT_EQ(CTag::s_nLive, nLive);

    // A map two levels down named again in a later map whose own read fails: that map's hold
    // goes with it, and the first map's failure then takes the nested map as its own.
    CMapStringToOb inside;
    inside["t"] = &first;
    CMapStringToOb above;
    above["s"] = &inside;
    CMapStringToOb failing;
    failing["r"] = &inside;
    failing["z"] = &second;
    CMapStringToOb top;
    top["a"] = &above;
    top["b"] = &failing;
    POSITION pos = top.GetStartPosition();
    CString firstKey;
    CObject* pFirst = nullptr;
    top.GetNextAssoc(pos, firstKey, pFirst);
    ASSERT_EQ(pFirst, &above); // the nested map is made before the failing map names it again
    std::vector<BYTE> released = store(top);
    bool bFound = false;
    for (size_t i = 0; i + 4 < released.size() && !bFound; ++i)
        if (released[i] == 0x01 && released[i + 1] == 'b' && released[i + 4] == 0x02) {
            released[i + 4] = 0x03; // the failing map's count: one more than it holds
            bFound = true;
        }
    ASSERT_TRUE(bFound);
    EXPECT_EQ(LoadCause(released, loaded), CArchiveException::endOfFile);
    EXPECT_TRUE(loaded.IsEmpty());
    EXPECT_EQ(CTag::s_nLive, nLive);

    // A value named again by a later value that only links to it: no map's hold explains that
    // name, and the object is still the read's own, deleted once.
    CLink link;
    link.m_pTarget = &first;
    CMapStringToOb linked;
    linked["a"] = &first;
    linked["b"] = &link;
    pos = linked.GetStartPosition();
    linked.GetNextAssoc(pos, firstKey, pFirst);
    ASSERT_EQ(pFirst, &first); // the tag is made before the link names it
    std::vector<BYTE> linkedBytes = store(linked);
    ASSERT_EQ(linkedBytes[0], 0x02);
    linkedBytes[0] = 0x03;
    EXPECT_EQ(LoadCause(linkedBytes, loaded), CArchiveException::endOfFile);
    EXPECT_TRUE(loaded.IsEmpty());
    EXPECT_EQ(CTag::s_nLive, nLive);
}
