// The draw-object archive records: hand-computed bytes, round trips with fresh ids, and every
// truncation an archive error.
#include "archive_bytes.h"
#include "graphics/objects/group.h"
#include "graphics/objects/line.h"
#include "graphics/objects/link.h"
#include "graphics/objects/poly.h"
#include "graphics/objects/rect.h"
#include "graphics_fixture.h"
#include "platform/afx/archive/archive.h"
#include "platform/afx/files/mem_file.h"

#include <string>

namespace {

// Writes all the objects through one archive, unlike StoreObject, so a class that occurs twice is
// written in full once and then by reference.
std::vector<BYTE> Store(const std::vector<const CObject*>& objects) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        for (const CObject* pObject : objects)
            ar.WriteObject(pObject);
        // Close flushes the archive's buffer into the file; the length read below would otherwise
        // miss bytes.
        ar.Close();
    }
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// Accepts CDrawObj and the classes derived from it, and gives null with the cause set when the
// archive throws.
std::unique_ptr<CObject> Load(std::vector<BYTE> bytes, int* pCause = nullptr) {
    return LoadObject(std::move(bytes), RUNTIME_CLASS(CDrawObj), pCause);
}

// Little-endian bytes, field by field.
struct Bytes {
    std::vector<BYTE> v;
    // Writes the low 16 bits, low byte first: 0x8001 becomes 01 80, and higher bits are dropped.
    // Like the other methods it returns the object, so that a record can be written as one chain.
    Bytes& W(int n) {
        v.push_back(static_cast<BYTE>(n));
        v.push_back(static_cast<BYTE>(n >> 8));
        return *this;
    }
    Bytes& D(int n) {
        // The cast to unsigned comes before the shift, so negative coordinates give their two's
        // complement bytes: -10 becomes F6 FF FF FF.
        for (int i = 0; i < 4; ++i)
            v.push_back(static_cast<BYTE>(static_cast<uint32_t>(n) >> (8 * i)));
        return *this;
    }
    Bytes& S(const std::string& s) {
        v.insert(v.end(), s.begin(), s.end());
        return *this;
    }
    // The head of an object whose class is new to the archive: the tag FFFF, schema 1, the length
    // of the name and the name without a terminator. For CDrawLine that is 6 bytes and then 9
    // characters.
    Bytes& NewClass(const std::string& name) {
        return W(0xFFFF).W(1).W(static_cast<int>(name.size())).S(name);
    }
    Bytes& Rect(int l, int t, int r, int b) { return D(l).D(t).D(r).D(b); }
};

// Tries each length from 0 up to one byte short of the record. The cause is tested as well as the
// null result, because a null object read without an error would also give null.
void ExpectEveryTruncationFails(const std::vector<BYTE>& bytes) {
    for (size_t n = 0; n < bytes.size(); ++n) {
        int nCause = 0;
        EXPECT_EQ(
            Load(std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(n)), &nCause),
            nullptr)
            << "cut at " << n;
        EXPECT_NE(nCause, 0) << "cut at " << n;
    }
}

} // namespace

using ArchiveTest = GraphicsTest;

TEST_F(ArchiveTest, LinesWriteClassRecordThenReference) {
    CDrawLine first(CPoint(0, 0), CPoint(100, 0), 9, 1, 2);
    CDrawLine second(CPoint(-1, 2), CPoint(3, 4), 300, 0, 0);
    Bytes expected;
    expected.NewClass("CDrawLine").Rect(0, 0, 100, 0).W(9).D(0).D(0).D(100).D(0).W(1).W(2);
    // 0x8001 is the class flag 0x8000 with index 1, the first thing this archive stored: the class
    // CDrawLine. The object that followed it took index 2.
    expected.W(0x8001).Rect(-1, 2, 3, 4).W(300).D(-1).D(2).D(3).D(4).W(0).W(0);
    EXPECT_EQ(Store({&first, &second}), expected.v);
}

TEST_F(ArchiveTest, EachClassMatchesItsHandComputedRecord) {
    // The stored bounds are those of the quarter drawn, 0, -10, 10, 0, while the full ellipse's
    // box, -10 to 10 both ways, follows later in the record.
    CDrawArc arc(CRect(-10, -10, 10, 10), CPoint(10, 0), CPoint(0, -10), 7, 0, 1);
    CDrawRectObj rect(CPoint(1, 2), CPoint(3, 4), 5, 1, 2, 1, 3);
    CDrawEllipse ellipse(CPoint(1, 2), CPoint(3, 4), 5, 0, 0, 0, 0);
    CDrawFilledArea area(CPoint(7, 8), 6, 40, 2, 4);
    CDrawPolyline poly(CPoint(1, 1), 40, 0, 3);
    poly.AddPoint(CPoint(5, 1));
    // Unlike the polyline, the polygon has two more words after its points, here 1 and 2, so its
    // points do not end the record.
    CDrawPolygon polygon(CPoint(0, 0), 40, 0, 0, 1, 2);
    // The link holds its segment as a nested object. The line therefore brings its own class
    // record, and the word 1 before it counts the segments.
    CDrawLinkObj link(CPoint(0, 0), 40, 1, 0);
    link.AddPoint(CPoint(10, 0));
    CDrawObj base;
    base.m_rect.SetRect(1, 2, 3, 4);
    struct Case {
        const CObject* pObject;
        Bytes bytes;
    } cases[] = {
        {&arc, Bytes()
                   .NewClass("CDrawArc")
                   .Rect(0, -10, 10, 0)
                   .W(7)
                   .Rect(-10, -10, 10, 10)
                   .D(10)
                   .D(0)
                   .D(0)
                   .D(-10)
                   .W(0)
                   .W(1)},
        {&rect, Bytes().NewClass("CDrawRectObj").Rect(1, 2, 3, 4).W(5).W(1).W(2).W(1).W(3)},
        {&ellipse, Bytes().NewClass("CDrawEllipse").Rect(1, 2, 3, 4).W(5).W(0).W(0).W(0).W(0)},
        {&area, Bytes().NewClass("CDrawFilledArea").Rect(7, 8, 7, 8).W(6).W(40).W(2).W(4)},
        {&poly, Bytes().NewClass("CDrawPolyline").Rect(1, 1, 5, 1).W(40).W(0).W(3).W(2).D(1).D(1).D(5).D(1)},
        {&polygon,
         Bytes().NewClass("CDrawPolygon").Rect(0, 0, 0, 0).W(40).W(0).W(0).W(1).D(0).D(0).W(1).W(2)},
        {&link, Bytes()
                    .NewClass("CDrawLinkObj")
                    .Rect(0, 0, 10, 0)
                    .W(40)
                    .D(10)
                    .D(0)
                    .W(1)
                    .W(0)
                    .W(1)
                    .NewClass("CDrawLine")
                    .Rect(0, 0, 10, 0)
                    .W(40)
                    .D(0)
                    .D(0)
                    .D(10)
                    .D(0)
                    .W(1)
                    .W(0)},
        {&base, Bytes().NewClass("CDrawObj").Rect(1, 2, 3, 4).W(40)},
    };
    for (const Case& c : cases) {
        // Each object gets an archive of its own, so its class is written in full and no index
        // depends on the cases before it.
        const std::vector<BYTE> bytes = Store({c.pObject});
        EXPECT_EQ(bytes, c.bytes.v) << c.pObject->GetRuntimeClass()->m_lpszClassName;
        std::unique_ptr<CObject> loaded = Load(bytes);
        ASSERT_NE(loaded, nullptr);
        // Storing the loaded object again compares the state through the record itself, which
        // covers each stored field without naming it.
        EXPECT_EQ(Store({loaded.get()}), bytes) << "reads back to the same record";
        ExpectEveryTruncationFails(bytes);
    }
}

TEST_F(ArchiveTest, GroupRoundTripsWithFreshIdsAndNoSelection) {
    CDrawGroup group;
    auto* pLine = new CDrawLine(CPoint(0, 0), CPoint(100, 0), 9, 0, 0);
    group.AddChild(pLine);
    group.AddChild(new CDrawRectObj(CPoint(0, 0), CPoint(50, 50), 3, 0, 0, 1, 0));
    // Selected before it is stored, so the zeros expected below show that the selection is not
    // carried over, rather than that it was never set.
    group.SetSelection(2, nullptr);
    const std::vector<BYTE> bytes = Store({&group});
    std::unique_ptr<CObject> loaded = Load(bytes);
    auto* pGroup = dynamic_cast<CDrawGroup*>(loaded.get());
    ASSERT_NE(pGroup, nullptr);
    ASSERT_EQ(pGroup->GetChildCount(), 2);
    EXPECT_EQ(pGroup->m_nSelect, 0);
    EXPECT_EQ(pGroup->GetChild(0)->m_nSelect, 0);
    EXPECT_NE(pGroup->GetChild(0)->m_nId, pLine->m_nId);
    // The union of the line's 0, 0, 100, 0 and the rectangle's 0, 0, 50, 50.
    EXPECT_EQ(pGroup->m_rect, CRect(0, 0, 100, 50));
    EXPECT_EQ(static_cast<CDrawLine*>(pGroup->GetChild(0))->m_ptEnd, CPoint(100, 0));
    ExpectEveryTruncationFails(bytes);
}

TEST_F(ArchiveTest, CountsBeyondTheDataAreFormatErrors) {
    // A polyline that claims 65534 points and holds one, a group that claims 60000 children.
    Bytes poly;
    // The claimed 65534 points would take 524272 bytes, but only the 8 bytes of one point follow.
    poly.NewClass("CDrawPolyline").Rect(0, 0, 0, 0).W(40).W(0).W(0).W(65534).D(1).D(1);
    EXPECT_EQ(Load(poly.v), nullptr);
    Bytes group;
    // The final zero word is a null object, which stands for the first child; the data ends where
    // the second should begin.
    group.NewClass("CDrawGroup").Rect(0, 0, 0, 0).W(40).W(60000).W(0);
    int nCause = 0;
    EXPECT_EQ(Load(group.v, &nCause), nullptr);
    EXPECT_NE(nCause, 0);
    Bytes link;
    link.NewClass("CDrawLinkObj").Rect(0, 0, 0, 0).W(40).D(0).D(0).W(0).W(0).W(40000);
    nCause = 0;
    EXPECT_EQ(Load(link.v, &nCause), nullptr);
    EXPECT_NE(nCause, 0);
    // A link object whose segment is not a line.
    Bytes wrong;
    // CDrawObj passes the check that Load makes on the outermost object, so this case reaches the
    // stricter check on a link's segments.
    wrong.NewClass("CDrawLinkObj")
        .Rect(0, 0, 0, 0)
        .W(40)
        .D(0)
        .D(0)
        .W(0)
        .W(0)
        .W(1)
        .NewClass("CDrawObj")
        .Rect(0, 0, 0, 0)
        .W(40);
    EXPECT_EQ(Load(wrong.v, &nCause), nullptr);
    EXPECT_EQ(nCause, CArchiveException::badClass);
}

TEST_F(ArchiveTest, GroupsNestedThousandsDeepAreFormatErrors) {
    // Each level: a new group whose one child is the next level; the class once, then references.
    Bytes deep;
    // The last word of each level is its child count, 1, and the next level is that child. The
    // closing zero word is a null child for the innermost group.
    deep.NewClass("CDrawGroup").Rect(0, 0, 0, 0).W(40).W(1);
    for (int i = 0; i < 5000; ++i)
        deep.W(0x8001).Rect(0, 0, 0, 0).W(40).W(1);
    deep.W(0);
    int nCause = 0;
    EXPECT_EQ(Load(deep.v, &nCause), nullptr);
    EXPECT_EQ(nCause, CArchiveException::badIndex);

    // The same layout with 21 groups instead of 5001 must load, which shows that the depth is what
    // is refused and not the null child or the references.
    Bytes shallow;
    shallow.NewClass("CDrawGroup").Rect(0, 0, 0, 0).W(40).W(1);
    for (int i = 0; i < 20; ++i)
        shallow.W(0x8001).Rect(0, 0, 0, 0).W(40).W(1);
    shallow.W(0);
    EXPECT_NE(Load(shallow.v), nullptr) << "drawings nest a few levels";
}

TEST_F(ArchiveTest, AnObjectHandedOutTwiceIsAFormatError) {
    // A group whose second child refers back to the first (two owners), and one that holds itself.
    Bytes twice;
    twice.NewClass("CDrawGroup").Rect(0, 0, 0, 0).W(40).W(2);
    twice.NewClass("CDrawLine").Rect(0, 0, 1, 1).W(40).D(0).D(0).D(1).D(1).W(0).W(0);
    twice.W(4); // object 4: the line (1 group class, 2 group, 3 line class, 4 line)
    int nCause = 0;
    EXPECT_EQ(Load(twice.v, &nCause), nullptr);
    EXPECT_EQ(nCause, CArchiveException::badIndex);
    Bytes itself;
    // The word 2 refers to object 2, the group itself, which is still being read at that point;
    // index 1 is its class.
    itself.NewClass("CDrawGroup").Rect(0, 0, 0, 0).W(40).W(1).W(2);
    EXPECT_EQ(Load(itself.v, &nCause), nullptr);
    EXPECT_EQ(nCause, CArchiveException::badIndex);
}
