/*
 * Checks a binary object archive in both directions: the bytes it writes are compared with
 * sequences spelled out by hand, and hand-made, cut or damaged bytes are read back to see which
 * exception cause comes out. Store runs a callback on a storing archive over a memory file and
 * returns the bytes, Loader opens a loading archive over such bytes, and ArchiveCause turns a
 * thrown archive exception into a number to compare. The serial classes at global scope are the
 * payloads: a plain value, a versioned one, an owning graph, one that throws and one with a very
 * long name. Writer and reader number classes and objects in one shared sequence, so both must
 * meet them in the same order, and many expected bytes below are such numbers.
 */
#include "platform/afx/afx.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;

// The cause of the CArchiveException that f raises, or -1 when it raises none.
int ArchiveCause(const std::function<void()>& f) {
    // Other exception types pass through and fail the test. The cause is copied before Delete,
    // since the exception object may be gone afterwards.
    try {
        f();
    } catch (CArchiveException* e) {
        int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    return -1;
}

// Leaves the file positioned at its end, so a caller that wants to read the file again has to seek
// first.
Bytes Contents(CMemFile& file) {
    Bytes bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// Runs write on a storing archive and returns the bytes it produced.
Bytes Store(const std::function<void(CArchive&)>& write, int nBufSize = 4096) {
    // The archive lives in an inner scope and is closed before the file is read; until then the
    // last bytes may still sit in its buffer and would be missing from the result.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store, nBufSize);
        write(ar);
        ar.Close();
    }
    return Contents(file);
}

// A loading archive over a copy of the bytes.
struct Loader {
    // The archive is attached while the file is still empty and the bytes are written afterwards.
    // That works because nothing is extracted before the body has filled the file and rewound it.
    explicit Loader(const Bytes& bytes, int nBufSize = 4096) : m_ar(&m_file, CArchive::load, nBufSize) {
        m_file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        m_file.SeekToBegin();
    }
    // Must stay declared before m_ar: members are built in this order and destroyed in reverse, so
    // the archive has its file for its whole life.
    CMemFile m_file;
    CArchive m_ar;
};

// Takes ints so that expressions such as unit >> 8 can be listed directly; each value is cut to
// its low byte.
void Append(Bytes& bytes, std::initializer_list<int> values) {
    for (int v : values)
        bytes.push_back(static_cast<BYTE>(v));
}

// The terminating zero is left out, because the archive stores names and texts with a length in
// front.
void AppendText(Bytes& bytes, const char* text) {
    bytes.insert(bytes.end(), text, text + std::strlen(text));
}

} // namespace

// The serial classes stand outside the unnamed namespace because DECLARE_SERIAL declares an
// archive operator that must not be local to the file. Reading creates the object first and fills
// it through Serialize, hence the default constructor.
class CArchiveTestNode : public CObject {
    DECLARE_SERIAL(CArchiveTestNode)
public:
    CArchiveTestNode() = default;
    explicit CArchiveTestNode(WORD value) : m_value(value) {}
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring())
            ar << m_value;
        else
            ar >> m_value;
    }
    WORD m_value = 0;
};
// The 1 is the schema number, which shows up as the bytes 01 00 after the tag of a new class.
IMPLEMENT_SERIAL(CArchiveTestNode, CObject, 1)

// Reads schema 1 (one WORD) and schema 2 (a WORD and a string).
class CArchiveTestVersioned : public CObject {
    DECLARE_SERIAL(CArchiveTestVersioned)
public:
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            ar << m_value << m_text;
            return;
        }
        // The schema can be fetched once per object; a second call gives -1, as SchemaChecks
        // shows. It is therefore kept in a member, both for the test below and for the tests to
        // inspect.
        m_nSchemaRead = ar.GetObjectSchema();
        ar >> m_value;
        if (m_nSchemaRead >= 2)
            ar >> m_text;
    }
    WORD m_value = 0;
    CString m_text;
    UINT m_nSchemaRead = 0;
};
// With the flag the archive hands an older schema to Serialize; for a class without it, a
// differing schema raises badSchema.
IMPLEMENT_SERIAL(CArchiveTestVersioned, CObject, VERSIONABLE_SCHEMA | 2)

// Holds children it owns and a link it does not: a graph with shared and cyclic references.
class CArchiveTestGroup : public CObject {
    DECLARE_SERIAL(CArchiveTestGroup)
public:
    // Deletes the children but not the link. An object may therefore be the child of one group at
    // most, while any number of links may point to it.
    ~CArchiveTestGroup() override {
        for (CObject* p : m_children)
            delete p;
    }
    void Serialize(CArchive& ar) override {
        if (ar.IsStoring()) {
            // The count comes first, then the children, then the link; the loading branch has to
            // follow the same order.
            ar.WriteCount(m_children.size());
            for (CObject* p : m_children)
                ar << p;
            ar << m_pLink;
        } else {
            DWORD_PTR n = ar.ReadCount();
            for (DWORD_PTR i = 0; i < n; ++i) {
                CObject* p;
                ar >> p;
                // Each child is stored as soon as it is read, so the destructor can free those
                // already read if a later one throws.
                m_children.push_back(p);
            }
            ar >> m_pLink;
        }
    }
    std::vector<CObject*> m_children;
    CObject* m_pLink = nullptr;
};
IMPLEMENT_SERIAL(CArchiveTestGroup, CObject, 1)

// Throws from its Serialize after one value, to see that a failed read leaks nothing.
class CArchiveTestFailing : public CObject {
    DECLARE_SERIAL(CArchiveTestFailing)
public:
    // The constructor and destructor keep s_nLive equal to the number of existing objects, which
    // is how a leaked or doubly deleted one is noticed.
    CArchiveTestFailing() { ++s_nLive; }
    ~CArchiveTestFailing() override { --s_nLive; }
    void Serialize(CArchive& ar) override {
        WORD w = 0;
        if (ar.IsStoring()) {
            ar << w;
        } else {
            ar >> w;
            // Thrown when the object has been created and its value read, so the archive is left
            // holding a half-read object.
            AfxThrowArchiveException(CArchiveException::genericException);
        }
    }
    static int s_nLive;
};
int CArchiveTestFailing::s_nLive = 0;
IMPLEMENT_SERIAL(CArchiveTestFailing, CObject, 1)

// Its name is 63 characters long, the longest a class reference in an archive may give.
class CArchiveTestClassWithTheLongestNameThatAnArchiveReadsBackWholly : public CObject {
    DECLARE_SERIAL(CArchiveTestClassWithTheLongestNameThatAnArchiveReadsBackWholly)
public:
    // Writes no data, so a stored object of this class consists of its class reference alone.
    void Serialize(CArchive&) override {}
};
IMPLEMENT_SERIAL(CArchiveTestClassWithTheLongestNameThatAnArchiveReadsBackWholly, CObject, 1)

TEST(Archive, ObjectGraphBytesAndReadBack) {
    CArchiveTestNode first(0x1234);
    CArchiveTestNode second(0x5678);
    Bytes bytes =
        Store([&](CArchive& ar) { ar << &first << &second << static_cast<CObject*>(nullptr) << &first; });

    Bytes expected;
    Append(expected, {0xFF, 0xFF, 0x01, 0x00, 0x10, 0x00}); // new class, schema 1, name of 16 bytes
    AppendText(expected, "CArchiveTestNode");
    Append(expected, {0x34, 0x12}); // first object (index 2; the class is 1)
    // A tag with the high bit set names a class: 0x8001 is class 1. Without that bit it names an
    // object, so the 0x0002 further down is the first node. Null has tag 0 and takes no index.
    Append(expected, {0x01, 0x80}); // class 1 again
    Append(expected, {0x78, 0x56}); // second object (index 3)
    Append(expected, {0x00, 0x00}); // null object
    Append(expected, {0x02, 0x00}); // back-reference to the first object
    EXPECT_EQ(bytes, expected);

    Loader loader(bytes);
    CObject* p1 = nullptr;
    CObject* p2 = nullptr;
    // Starts non-null so that the check below proves the read has overwritten it.
    CObject* pNull = &first;
    CArchiveTestNode* p3 = nullptr;
    loader.m_ar >> p1 >> p2 >> pNull >> p3;
    // p3 gets no owner: it is the same object as p1 and would be deleted twice.
    std::unique_ptr<CObject> own1(p1), own2(p2);
    ASSERT_TRUE(p1 != nullptr && p1->IsKindOf(RUNTIME_CLASS(CArchiveTestNode)));
    ASSERT_TRUE(p2 != nullptr && p2->IsKindOf(RUNTIME_CLASS(CArchiveTestNode)));
    EXPECT_NE(p1, p2);
    EXPECT_EQ(static_cast<CArchiveTestNode*>(p1)->m_value, 0x1234);
    EXPECT_EQ(static_cast<CArchiveTestNode*>(p2)->m_value, 0x5678);
    EXPECT_EQ(pNull, nullptr);
    EXPECT_EQ(p3, p1);
    // The reader must have used up exactly the bytes that were written.
    EXPECT_TRUE(loader.m_ar.IsBufferEmpty());
}

// Indices in the stream: group class 1, root 2, inner 3, node class 4, shared 5, the last node 6.
// The inner link is then written as 2 and the root's link as 5.
TEST(Archive, NestedGraphWithCycleReadsBackShared) {
    auto* shared = new CArchiveTestNode(7);
    // The root is on the stack because no group owns it; inner merely links to it. The other
    // objects are on the heap, as their groups delete them.
    CArchiveTestGroup root;
    auto* inner = new CArchiveTestGroup;
    inner->m_children = {shared};
    inner->m_pLink = &root; // back to the root: a cycle
    root.m_children = {inner, new CArchiveTestNode(8)};
    root.m_pLink = shared;
    Bytes bytes = Store([&](CArchive& ar) { ar << &root; });

    Loader loader(bytes, 128);
    CArchiveTestGroup* pRoot = nullptr;
    loader.m_ar >> pRoot;
    std::unique_ptr<CArchiveTestGroup> own(pRoot);
    ASSERT_NE(pRoot, nullptr);
    ASSERT_EQ(pRoot->m_children.size(), 2u);
    ASSERT_TRUE(pRoot->m_children[0]->IsKindOf(RUNTIME_CLASS(CArchiveTestGroup)));
    auto* pInner = static_cast<CArchiveTestGroup*>(pRoot->m_children[0]);
    // Holds only if the reader enters an object in its map before reading its contents: the root
    // is still being read when the inner group refers back to it.
    EXPECT_EQ(pInner->m_pLink, pRoot);
    ASSERT_EQ(pInner->m_children.size(), 1u);
    EXPECT_EQ(pRoot->m_pLink, pInner->m_children[0]);
    EXPECT_EQ(static_cast<CArchiveTestNode*>(pRoot->m_children[1])->m_value, 8);
}

TEST(Archive, FixedWidthValuesAreLittleEndian) {
    Bytes bytes = Store([](CArchive& ar) {
        // The static type of each operand picks the width written, so the casts decide the layout.
        // No padding or type mark goes between the values.
        ar << static_cast<BYTE>(0xAB) << static_cast<WORD>(0x1234) << static_cast<int16_t>(-2)
           << static_cast<DWORD>(0x89ABCDEF) << static_cast<LONG>(-1)
           << static_cast<int64_t>(0x0102030405060708) << static_cast<uint64_t>(0xF0E0D0C0B0A09080) << 1.5f
           << -2.0 << 'z';
    });
    Bytes expected;
    Append(expected, {0xAB, 0x34, 0x12, 0xFE, 0xFF, 0xEF, 0xCD, 0xAB, 0x89, 0xFF, 0xFF, 0xFF, 0xFF});
    Append(expected,
           {0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01, 0x80, 0x90, 0xA0, 0xB0, 0xC0, 0xD0, 0xE0, 0xF0});
    // 1.5f is 0x3FC00000 and gives 00 00 C0 3F; -2.0 is seven zero bytes followed by C0.
    Append(expected, {0x00, 0x00, 0xC0, 0x3F, 0, 0, 0, 0, 0, 0, 0x00, 0xC0, 'z'});
    EXPECT_EQ(bytes, expected);

    Loader loader(bytes);
    BYTE b;
    WORD w;
    int16_t s;
    DWORD dw;
    LONG l;
    int64_t i64;
    uint64_t u64;
    float f;
    double d;
    char c;
    // The variables must have the same types in the same order as the values stored, since the
    // bytes do not say what they are.
    loader.m_ar >> b >> w >> s >> dw >> l >> i64 >> u64 >> f >> d >> c;
    EXPECT_EQ(b, 0xAB);
    EXPECT_EQ(w, 0x1234);
    EXPECT_EQ(s, -2);
    EXPECT_EQ(dw, 0x89ABCDEFu);
    EXPECT_EQ(l, -1);
    EXPECT_EQ(i64, 0x0102030405060708);
    EXPECT_EQ(u64, 0xF0E0D0C0B0A09080u);
    EXPECT_EQ(f, 1.5f);
    EXPECT_EQ(d, -2.0);
    EXPECT_EQ(c, 'z');
}

// A length below 255 takes one byte. Otherwise FF is followed by a 16-bit length, and if that is
// FFFF too, by a 32-bit one.
TEST(Archive, StringLengthEscapes) {
    struct Case {
        int nLength;
        Bytes prefix;
    };
    // 65534 already needs the 32-bit form: as a 16-bit length it would give FF FE FF, the marker
    // of a UTF-16 text. 70000 is 0x00011170, hence 70 11 01 00.
    const Case cases[] = {
        {0, {0x00}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {65533, {0xFF, 0xFD, 0xFF}},
        {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {65535, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nLength);
        CString text(std::string(static_cast<size_t>(c.nLength), 'q'));
        // With a buffer of 128 bytes the longer texts do not fit in it, so this also covers texts
        // that span many buffers.
        Bytes bytes = Store([&](CArchive& ar) { ar << text; }, 128);
        ASSERT_EQ(bytes.size(), c.prefix.size() + static_cast<size_t>(c.nLength));
        EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(c.prefix.size())), c.prefix);
        Loader loader(bytes, 128);
        CString back;
        loader.m_ar >> back;
        EXPECT_TRUE(back == text);
    }
    // The widest form, for texts of 4 GiB and more: a 32-bit length of all ones says a 64-bit one
    // follows.
    Bytes widest;
    // Seven FF bytes are the 8-, 16- and 32-bit escapes in a row (1 + 2 + 4); the eight bytes
    // after them hold the length 3.
    Append(widest, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 3, 0, 0, 0, 0, 0, 0, 0, 'a', 'b', 'c'});
    Loader loader(widest);
    CString back;
    loader.m_ar >> back;
    EXPECT_STREQ(back, "abc");
}

TEST(Archive, Utf16StringIsReadAsUtf8) {
    struct Case {
        const char* what;
        std::u16string units;
        const char* text;
    };
    // A proper pair becomes one four-byte sequence: D83D DE00 is U+1F600, F0 9F 98 80. A surrogate
    // without its partner becomes U+FFFD, EF BF BD, and the unit after it is still converted by
    // itself.
    const Case cases[] = {
        {"plain, the euro sign, a pair, a lone high surrogate", u"a\u20AC\U0001F600\xD800",
         "a\xE2\x82\xAC\xF0\x9F\x98\x80\xEF\xBF\xBD"},
        {"the highest pair", u"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
        {"the lowest pair", u"\U00010000", "\xF0\x90\x80\x80"},
        {"the last two-byte and the first three-byte code points", u"\u07FF\u0800", "\xDF\xBF\xE0\xA0\x80"},
        {"a high surrogate before a unit past the low ones", u"\xDBFF\uE000", "\xEF\xBF\xBD\xEE\x80\x80"},
        {"a lone low surrogate", u"\xDC00x", "\xEF\xBF\xBDx"},
        {"the last lone low surrogate", u"\xDFFF", "\xEF\xBF\xBD"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bytes;
        // After the marker comes the length in 16-bit units, not in characters or bytes. The first
        // case counts 5: a, the euro sign, two for the pair and one lone surrogate.
        Append(bytes, {0xFF, 0xFE, 0xFF, static_cast<int>(c.units.size())});
        for (char16_t unit : c.units)
            Append(bytes, {unit & 0xFF, unit >> 8});
        Loader loader(bytes);
        CString text;
        loader.m_ar >> text;
        EXPECT_STREQ(text, c.text);
    }
    // A wide text of 255 units has its length in the 16-bit form after the marker.
    Bytes wide;
    Append(wide, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00});
    for (int i = 0; i < 255; ++i)
        Append(wide, {'w', 0});
    Loader loader(wide);
    CString text;
    loader.m_ar >> text;
    EXPECT_TRUE(text == CString(std::string(255, 'w')));
}

TEST(Archive, TextLengthsBeyondTheStringLimitAreRefusedBeforeReading) {
    struct Case {
        Bytes bytes;
        int cause;
    };
    // The cause tells how far the read got: endOfFile means the length was accepted and the data
    // ran out, badIndex that the length itself was refused. The limits are 0x7FFFFFFF bytes and
    // 0x3FFFFFFF wide units; one unit more, 0x40000000, would be 0x80000000 bytes.
    const Case cases[] = {
        {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F},
         CArchiveException::endOfFile}, // INT_MAX: read, then short
        {{0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x80}, CArchiveException::badIndex},
        {{0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x3F}, CArchiveException::endOfFile},
        {{0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x40}, CArchiveException::badIndex},
    };
    for (const Case& c : cases) {
        Loader loader(c.bytes);
        CString text;
        EXPECT_EQ(ArchiveCause([&] { loader.m_ar >> text; }), c.cause);
    }
}

TEST(Archive, ValuesAcrossBufferRefillsReadBack) {
    // Seven bytes per round through a buffer of 128: values keep straddling its end.
    Bytes bytes = Store(
        [](CArchive& ar) {
            // Eighteen rounds take 126 of the 128 bytes, so in the nineteenth the BYTE fits and
            // the DWORD has room for one of its four bytes.
            for (DWORD i = 0; i < 100; ++i)
                ar << static_cast<BYTE>(i) << i * 0x01020304u << static_cast<WORD>(i * 7);
        },
        128);
    Loader loader(bytes, 128);
    for (DWORD i = 0; i < 100; ++i) {
        BYTE b = 0;
        DWORD dw = 0;
        WORD w = 0;
        loader.m_ar >> b >> dw >> w;
        ASSERT_EQ(b, static_cast<BYTE>(i));
        ASSERT_EQ(dw, i * 0x01020304u) << i;
        ASSERT_EQ(w, static_cast<WORD>(i * 7));
    }
}

// A channel that hands out its bytes a few at a time, as a peer sends them, and counts the reads.
class CPieceFile : public CMemFile {
public:
    // At most two bytes per call, whatever was asked for. A short count above zero is not the end
    // of the data, so the archive has to call again for the rest.
    UINT Read(void* lpBuf, UINT nCount) override {
        ++m_nReads;
        return CMemFile::Read(lpBuf, std::min<UINT>(nCount, 2));
    }
    int m_nReads = 0;
};

TEST(Archive, ValueArrivingInPiecesIsReadNoFurtherThanItNeeds) {
    // On a channel a read past the value would wait for bytes the peer has not sent yet.
    CPieceFile file;
    // Four bytes for the DWORD and two more that must stay unread.
    const BYTE bytes[] = {0x78, 0x56, 0x34, 0x12, 0xAA, 0xBB};
    file.Write(bytes, sizeof(bytes));
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    DWORD dw = 0;
    ar >> dw;
    EXPECT_EQ(dw, 0x12345678u);
    // Two reads of two bytes complete the value; a third would mean the archive had tried to fill
    // its buffer further.
    EXPECT_EQ(file.m_nReads, 2);
}

TEST(Archive, CountEscapes) {
    struct Case {
        DWORD_PTR nCount;
        Bytes bytes;
    };
    // A count up to 0xFFFE takes one WORD. 0xFFFF is the escape itself, so that count and larger
    // ones follow it as a DWORD.
    const Case cases[] = {
        {0, {0x00, 0x00}},
        {0xFFFE, {0xFE, 0xFF}},
        {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {0x12345, {0xFF, 0xFF, 0x45, 0x23, 0x01, 0x00}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nCount);
        EXPECT_EQ(Store([&](CArchive& ar) { ar.WriteCount(c.nCount); }), c.bytes);
        // A count is followed by at least a byte per element.
        Bytes bytes = c.bytes;
        // The zero bytes stand in for the elements; without them the long counts would be refused,
        // as the check further down shows.
        bytes.resize(bytes.size() + c.nCount);
        Loader loader(bytes, 128);
        EXPECT_EQ(loader.m_ar.ReadCount(), c.nCount);
    }

    // A count of 0xFFFFFFFF and more follows its two escapes in eight bytes.
    EXPECT_EQ(Store([](CArchive& ar) { ar.WriteCount(0xFFFFFFFE); }),
              (Bytes{0xFF, 0xFF, 0xFE, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(Store([](CArchive& ar) { ar.WriteCount(0xFFFFFFFF); }),
              (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00}));

    // A long count that the data cannot hold is refused; a short one is left to the reader.
    Bytes tooMany = {0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00};
    // Announces 0x10000 elements and supplies 0xFFFF bytes, one too few.
    tooMany.resize(tooMany.size() + 0xFFFF);
    Loader loader(tooMany);
    EXPECT_EQ(ArchiveCause([&] { loader.m_ar.ReadCount(); }), CArchiveException::badIndex);
    // No element follows, yet the count is returned; reading the missing elements is what would
    // fail.
    Loader shortCount(Bytes{0x05, 0x00});
    EXPECT_EQ(shortCount.m_ar.ReadCount(), 5u);
}

TEST(Archive, BigIndexEscape) {
    // Enough objects to push the shared index space past 0x7FFE.
    constexpr int nNodes = 32800;
    // The nodes are all kept alive together, since the archive recognises an object by its address
    // and a reused address would pass for a back-reference.
    std::vector<std::unique_ptr<CArchiveTestNode>> nodes;
    for (int i = 0; i < nNodes; ++i)
        nodes.push_back(std::make_unique<CArchiveTestNode>(static_cast<WORD>(i)));
    CArchiveTestVersioned late1, late2;
    // Node i has index i + 2; the late class gets nNodes + 2, its objects nNodes + 3 and + 4.
    Bytes bytes = Store([&](CArchive& ar) {
        for (auto& node : nodes)
            ar << node.get();
        ar << &late1 << &late2;
        ar << nodes[0x7FFC].get() << nodes[0x7FFD].get() << &late1;
    });

    Bytes tail;
    // The expected tail begins at late2, whose class is already known. The class index 32802 is
    // 0x8022, too big for the short tag, so 0x7FFF is followed by a DWORD whose top bit marks a
    // class: 22 80 00 80.
    const DWORD nClass = nNodes + 2;
    Append(tail,
           {0xFF, 0x7F, static_cast<int>(nClass & 0xFF), static_cast<int>((nClass >> 8) & 0xFF), 0x00, 0x80});
    Append(tail, {0x00, 0x00, 0x00}); // late2: its WORD and empty string
    Append(tail, {0xFE, 0x7F});       // index 0x7FFE still fits the short form
    // Node 0x7FFD has index 0x7FFF, the first that needs the long form because that value is the
    // escape word.
    Append(tail, {0xFF, 0x7F, 0xFF, 0x7F, 0x00, 0x00});
    const DWORD nLate1 = nNodes + 3;
    Append(tail,
           {0xFF, 0x7F, static_cast<int>(nLate1 & 0xFF), static_cast<int>((nLate1 >> 8) & 0xFF), 0x00, 0x00});
    // Guards the subtraction from end() in the next check.
    ASSERT_GT(bytes.size(), tail.size());
    EXPECT_EQ(Bytes(bytes.end() - static_cast<long>(tail.size()), bytes.end()), tail);

    Loader loader(bytes);
    std::vector<std::unique_ptr<CObject>> loaded;
    // The nodes and the two late objects are new and get an owner each. The three references after
    // them name existing objects and must not be owned again.
    for (int i = 0; i < nNodes + 2; ++i) {
        CObject* p;
        loader.m_ar >> p;
        loaded.emplace_back(p);
    }
    CObject *pA, *pB, *pC;
    loader.m_ar >> pA >> pB >> pC;
    EXPECT_EQ(pA, loaded[0x7FFC].get());
    EXPECT_EQ(pB, loaded[0x7FFD].get());
    EXPECT_EQ(pC, loaded[nNodes].get());
    EXPECT_EQ(static_cast<CArchiveTestNode*>(pB)->m_value, 0x7FFD);
    EXPECT_TRUE(loaded[nNodes + 1]->IsKindOf(RUNTIME_CLASS(CArchiveTestVersioned)));
}

TEST(Archive, SchemaChecks) {
    // Builds the introduction of a new class: tag FFFF, schema, name length, name. The length's
    // high byte is fixed at zero, so names must stay below 256 characters.
    auto newClass = [](WORD wSchema, const char* name) {
        Bytes b;
        Append(b, {0xFF, 0xFF, wSchema & 0xFF, wSchema >> 8, static_cast<int>(std::strlen(name)), 0x00});
        AppendText(b, name);
        return b;
    };
    // A versionable class reads an older schema and is told which one.
    Bytes old = newClass(1, "CArchiveTestVersioned");
    Append(old, {0x09, 0x00});
    // Tag 0x8001 followed by the value 10. No string follows either object, so reading them as
    // schema 2 would go wrong.
    Append(old, {0x01, 0x80, 0x0A, 0x00}); // a second object of the class keeps schema 1
    {
        Loader loader(old);
        CArchiveTestVersioned *p1, *p2;
        loader.m_ar >> p1 >> p2;
        std::unique_ptr<CObject> own1(p1), own2(p2);
        EXPECT_EQ(p1->m_nSchemaRead, 1u);
        EXPECT_EQ(p1->m_value, 9);
        EXPECT_EQ(p2->m_nSchemaRead, 1u);
        EXPECT_EQ(p2->m_value, 10);
    }
    // The current schema is written without the versionable flag.
    CArchiveTestVersioned current;
    Bytes stored = Store([&](CArchive& ar) { ar << &current; });
    EXPECT_EQ(Bytes(stored.begin(), stored.begin() + 4), (Bytes{0xFF, 0xFF, 0x02, 0x00}));

    // CArchiveTestNode has schema 1 and is not versionable, so 2 is refused.
    Bytes wrongSchema = newClass(2, "CArchiveTestNode");
    Append(wrongSchema, {0x00, 0x00});
    EXPECT_EQ(ArchiveCause([&] {
                  Loader loader(wrongSchema);
                  loader.m_ar.ReadObject(nullptr);
              }),
              CArchiveException::badSchema);

    // The longest class name reads back; one character more is refused before it is read.
    CArchiveTestClassWithTheLongestNameThatAnArchiveReadsBackWholly longest;
    Bytes longName = Store([&](CArchive& ar) { ar << &longest; });
    {
        Loader loader(longName);
        // ReadObject with a null class accepts an object of any class.
        std::unique_ptr<CObject> back(loader.m_ar.ReadObject(nullptr));
        EXPECT_TRUE(
            back->IsKindOf(RUNTIME_CLASS(CArchiveTestClassWithTheLongestNameThatAnArchiveReadsBackWholly)));
    }
    Bytes tooLong = newClass(1, "CArchiveTestClassWithTheLongestNameThatAnArchiveReadsBackWhollyX");
    EXPECT_EQ(ArchiveCause([&] {
                  Loader loader(tooLong);
                  loader.m_ar.ReadObject(nullptr);
              }),
              CArchiveException::badClass);

    // SerializeClass reads the class back and leaves its schema for GetObjectSchema.
    Bytes classOnly = Store([](CArchive& ar) { ar.SerializeClass(RUNTIME_CLASS(CArchiveTestVersioned)); });
    Loader loader(classOnly);
    loader.m_ar.SerializeClass(RUNTIME_CLASS(CArchiveTestVersioned));
    EXPECT_EQ(loader.m_ar.GetObjectSchema(), 2u);
    // The first call has taken the schema, so the second finds none.
    EXPECT_EQ(loader.m_ar.GetObjectSchema(), static_cast<UINT>(-1));
}

TEST(Archive, MalformedInputGivesArchiveExceptions) {
    // A valid first object put in front of each bad tail. It fills class index 1 and object index
    // 2, so the next free index is 3 and the tails can be wrong by exactly one.
    Bytes node;
    Append(node, {0xFF, 0xFF, 0x01, 0x00, 0x10, 0x00});
    AppendText(node, "CArchiveTestNode");
    Append(node, {0x01, 0x00});

    struct Case {
        const char* what;
        Bytes tail;
        int cause;
    };
    // Without the high bit a tag must name an object, with it a class. So 0x0001 and 0x8002 fail
    // although both indices exist, and 0x0003 fails because nothing has that index yet.
    const Case cases[] = {
        {"unknown class name",
         {0xFF, 0xFF, 0x01, 0x00, 0x03, 0x00, 'C', 'Z', 'Z'},
         CArchiveException::badClass},
        {"class name with a zero byte",
         {0xFF, 0xFF, 0x01, 0x00, 0x03, 0x00, 'C', 0x00, 'Z'},
         CArchiveException::badClass},
        {"overlong class name", {0xFF, 0xFF, 0x01, 0x00, 0xFF, 0x00}, CArchiveException::badClass},
        {"object index past the map", {0x05, 0x00}, CArchiveException::badIndex},
        {"object index just past the map", {0x03, 0x00}, CArchiveException::badIndex},
        {"object tag naming a class", {0x01, 0x00}, CArchiveException::badIndex},
        {"class tag naming an object", {0x02, 0x80, 0x00, 0x00}, CArchiveException::badIndex},
        {"class index 0", {0x00, 0x80}, CArchiveException::badIndex},
        {"big object index past the map", {0xFF, 0x7F, 0x00, 0x00, 0x01, 0x00}, CArchiveException::badIndex},
        {"big class index past the map", {0xFF, 0x7F, 0x09, 0x00, 0x00, 0x80}, CArchiveException::badIndex},
        {"class that cannot be created",
         {0xFF, 0xFF, 0xFF, 0xFF, 0x05, 0x00, 'C', 'F', 'i', 'l', 'e'},
         CArchiveException::badClass},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bytes = node;
        bytes.insert(bytes.end(), c.tail.begin(), c.tail.end());
        Loader loader(bytes);
        CObject* pFirst = loader.m_ar.ReadObject(nullptr);
        std::unique_ptr<CObject> own(pFirst);
        // The delete frees the object if the read succeeds against expectation; when it throws, as
        // it should, there is nothing to delete.
        EXPECT_EQ(ArchiveCause([&] { delete loader.m_ar.ReadObject(nullptr); }), c.cause);
    }

    // A class index just past the map, which has no room beyond its end after two objects.
    Bytes full = node;
    // A second node of class 1 with the value 2 takes index 3, so class tag 0x8004 points one past
    // the last entry.
    Append(full, {0x01, 0x80, 0x02, 0x00, 0x04, 0x80});
    Loader fullMap(full);
    std::unique_ptr<CObject> one(fullMap.m_ar.ReadObject(nullptr));
    std::unique_ptr<CObject> two(fullMap.m_ar.ReadObject(nullptr));
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(ArchiveCause([&] { delete fullMap.m_ar.ReadObject(nullptr); }), CArchiveException::badIndex);

    // An object of a class other than the one asked for.
    Loader wrongKind(node);
    EXPECT_EQ(ArchiveCause([&] { delete wrongKind.m_ar.ReadObject(RUNTIME_CLASS(CArchiveTestGroup)); }),
              CArchiveException::badClass);

    // A back-reference to an object of the wrong kind.
    Bytes again = node;
    Append(again, {0x02, 0x00});
    Loader backRef(again);
    std::unique_ptr<CObject> first(backRef.m_ar.ReadObject(RUNTIME_CLASS(CArchiveTestNode)));
    // No delete here, unlike above: a successful read would return the object that first already
    // owns.
    EXPECT_EQ(ArchiveCause([&] { backRef.m_ar.ReadObject(RUNTIME_CLASS(CArchiveTestVersioned)); }),
              CArchiveException::badClass);
}

TEST(Archive, FailedObjectReadDeletesTheObject) {
    CArchiveTestFailing failing;
    Bytes bytes = Store([&](CArchive& ar) { ar << &failing; });
    // Taken while the stored object is still alive, so the expected count is 1, not 0.
    int nLive = CArchiveTestFailing::s_nLive;
    Loader loader(bytes);
    EXPECT_EQ(ArchiveCause([&] { loader.m_ar.ReadObject(nullptr); }), CArchiveException::genericException);
    EXPECT_EQ(CArchiveTestFailing::s_nLive, nLive);
}

TEST(Archive, TruncatedArchiveAtEveryByte) {
    CArchiveTestNode a(1), b(2);
    CArchiveTestVersioned v;
    // 300 characters need the escaped length and exceed the 128-byte buffer, so some cuts fall
    // inside the length and others after a refill.
    v.m_text = CString(std::string(300, 'x'));
    auto write = [&](CArchive& ar) {
        ar << &a << &b << &v << &a;
        ar << CString("text") << 3.25 << static_cast<DWORD>(77);
        ar.WriteCount(2);
        ar << static_cast<BYTE>(1) << static_cast<BYTE>(2);
    };
    Bytes bytes = Store(write);
    // Must mirror write step by step; the objects go to the caller's vector so that they are freed
    // even when a later read throws.
    auto read = [](CArchive& ar, std::vector<std::unique_ptr<CObject>>& owned) {
        for (int i = 0; i < 4; ++i) {
            CObject* p;
            ar >> p;
            // The fourth object is a again, a back-reference to the first, and must not get a
            // second owner.
            if (i < 3)
                owned.emplace_back(p);
        }
        CString s;
        double d;
        DWORD dw;
        ar >> s >> d >> dw;
        for (DWORD_PTR n = ar.ReadCount(); n > 0; --n) {
            BYTE b;
            ar >> b;
        }
    };
    {
        // The uncut bytes have to load first; that shows the failures below come from the cut
        // alone.
        Loader whole(bytes, 128);
        std::vector<std::unique_ptr<CObject>> owned;
        read(whole.m_ar, owned);
    }
    // Runs from the empty file to one byte short of the whole. Each of these prefixes must end in
    // endOfFile, not in another cause or a normal return.
    for (size_t cut = 0; cut < bytes.size(); ++cut) {
        SCOPED_TRACE(cut);
        Loader loader(Bytes(bytes.begin(), bytes.begin() + static_cast<long>(cut)), 128);
        std::vector<std::unique_ptr<CObject>> owned;
        EXPECT_EQ(ArchiveCause([&] { read(loader.m_ar, owned); }), CArchiveException::endOfFile);
    }
}

TEST(Archive, ModesBuffersAndFilePosition) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        EXPECT_TRUE(ar.IsStoring());
        EXPECT_EQ(ar.GetFile(), &file);
        WORD w;
        EXPECT_EQ(ArchiveCause([&] { ar >> w; }), CArchiveException::writeOnly);
        ar << static_cast<DWORD>(1);
        EXPECT_EQ(file.GetLength(), 0u); // still in the buffer
        ar.Flush();
        EXPECT_EQ(file.GetLength(), 4u);
        // A write larger than the buffer goes straight through, in order.
        std::vector<BYTE> big(10000, 0x5A);
        // This byte is still buffered when the large block arrives and has to reach the file
        // before it; the loading part below checks the order.
        ar << static_cast<BYTE>(0x11);
        ar.Write(big.data(), static_cast<UINT>(big.size()));
        ar << static_cast<WORD>(0x2233);
        ar.Close();
    }
    EXPECT_EQ(file.GetLength(), 4u + 1 + 10000 + 2);

    file.SeekToBegin();
    {
        // The buffer takes in more than the four bytes asked for, so the file position runs ahead
        // of the archive until Close.
        CArchive ar(&file, CArchive::load, 256);
        EXPECT_EQ(ArchiveCause([&] { ar << static_cast<BYTE>(0); }), CArchiveException::readOnly);
        DWORD dw;
        ar >> dw;
        // Close gives back what was read ahead: the file stands right after the DWORD.
        ar.Close();
        EXPECT_EQ(file.GetPosition(), 4u);
    }
    {
        // Starts at offset 4 because the archive before it put the position back; its first byte
        // is the 0x11.
        CArchive ar(&file, CArchive::load, 256);
        BYTE b;
        ar >> b;
        std::vector<BYTE> big(10000);
        // The block is far larger than the 256-byte buffer: what is buffered comes first, the rest
        // from the file.
        EXPECT_EQ(ar.Read(big.data(), static_cast<UINT>(big.size())), 10000u);
        EXPECT_EQ(big, std::vector<BYTE>(10000, 0x5A));
        BYTE rest[8];
        // Read reports how much it got, whereas the extraction operators raise endOfFile when
        // bytes are missing.
        EXPECT_EQ(ar.Read(rest, sizeof(rest)), 2u); // a short read at the end is no error
        // 0x2233 is stored low byte first.
        EXPECT_EQ(rest[0], 0x33);
    }

    // Abort writes nothing.
    CMemFile other;
    {
        CArchive ar(&other, CArchive::store);
        ar << static_cast<DWORD>(5);
        // The DWORD is still in the buffer and is dropped, where Close would have written it.
        ar.Abort();
    }
    EXPECT_EQ(other.GetLength(), 0u);
}

TEST(Archive, MapObjectMakesLaterReferencesBackReferences) {
    CArchiveTestNode known(3);
    Bytes bytes = Store([&](CArchive& ar) {
        // Gives the object index 1 without writing anything, so the reference after it is just 01
        // 00, with neither class nor contents.
        ar.MapObject(&known);
        ar << &known;
    });
    EXPECT_EQ(bytes, (Bytes{0x01, 0x00}));
    Loader loader(bytes);
    // The reader must map its object at the same point as the writer did, or the indices would not
    // agree.
    loader.m_ar.MapObject(&known);
    // The result is the stack object itself, not a new one, so it must not be deleted.
    EXPECT_EQ(loader.m_ar.ReadObject(RUNTIME_CLASS(CArchiveTestNode)), &known);
}
