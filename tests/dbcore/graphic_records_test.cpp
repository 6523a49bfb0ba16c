/*
 * Checks how graphic elements are written to and read back from byte records, in a first and a
 * second layout. Sample builds a populated element of a kind, while FixedBytes and GroupBytes
 * spell out by hand the bytes it should give; SaveBytes and LoadBytes from the fixture carry data
 * between the two. The failure tests take an element's saved bytes before a bad load and compare
 * them afterwards, so a load has to be all or nothing. The elements of a test share one owner and
 * one document, so the notice count and the font table build up within it.
 */
#include "graphic_fixture.h"

#include "dbcore/record_io.h"

#include <functional>
#include <random>

namespace {

class GraphicRecordTest : public GraphicTest {
protected:
    // One element of every kind with every field set, as a factory would make it.
    std::unique_ptr<CGraphicElement> Sample(int nKind) {
        // Kinds whose content is more than a run of 32-bit values get a case of their own; the
        // others fall through to Fixed. An unlisted kind added to s_kinds would therefore be built
        // from its ValueCount alone.
        switch (nKind) {
        case 44:
        case 45: {
            auto p = Fixed(nKind);
            p->InsertPoint(m_status, 3, 5, 0);
            // 65535 fills all 16 bits of a coordinate. The two points are recorded as 0x00030005
            // and 0xFFFF0000, the first coordinate in the high half and the second in the low
            // half.
            p->InsertPoint(m_status, 65535, 0, 1);
            return p;
        }
        case 46:
            return std::make_unique<CGraphicElement>(&m_owner, RECT{-1, 2, 300, 4}, 5, -6,
                                                     m_pDocument->AddFont(TestFont("Serif", 12)),
                                                     CString("Hi"));
        case 47: {
            const BYTE data[] = {0x28, 0, 0, 0, 0xFF};
            return std::make_unique<CGraphicElement>(&m_owner, RECT{1, 2, 3, 4}, 5, 6, 7, 8, 5, data);
        }
        case 48: {
            auto p = Make(48);
            // The group is built by loading its own expected record, so the save check for kind 48
            // is a round trip rather than an independent build.
            EXPECT_EQ(LoadBytes(*p, GroupBytes()), 0);
            return p;
        }
        default:
            return Fixed(nKind);
        }
    }
    // Values 100, -101, 102, ... in the kind's order.
    std::unique_ptr<CGraphicElement> Fixed(int nKind) {
        std::vector<int32_t> values;
        for (int i = 0; i < CGraphicElement::ValueCount(nKind); ++i)
            values.push_back(i % 2 ? -(100 + i) : 100 + i);
        return std::make_unique<CGraphicElement>(&m_owner, nKind, values);
    }
    // Must produce the same numbers as Fixed, since the tests compare an element made there with
    // the bytes made here. For four values that is 100, -101, 102, -103, each as four
    // little-endian bytes.
    static CRecordBytes FixedBytes(int nKind) {
        CRecordBytes r;
        for (int i = 0; i < CGraphicElement::ValueCount(nKind); ++i)
            r.I32(i % 2 ? -(100 + i) : 100 + i);
        return r;
    }
    // A group at (-2, 3) named "G" holding a line and an empty group named "in".
    static Bytes GroupBytes() {
        // After the kind byte and the -1 come the two offsets and the child count, then each child
        // as a 16-bit kind followed by its record. A group's name stands after its children, so
        // the inner "in" is written before the outer "G".
        return CRecordBytes()
            .U8(48)
            .I16(-1)
            .I16(-2)
            .I16(3)
            .I16(2)
            .I16(41)
            .Raw(FixedBytes(41).bytes)
            .I16(48)
            .U8(48)
            .I16(-1)
            .I16(0)
            .I16(0)
            .I16(0)
            .Text("in")
            .Text("G")
            .bytes;
    }
};

// Kind 83 is saved and loaded on its own like the rest, but it is refused as a child of a group.
const int s_kinds[] = {40, 41, 42, 43, 44, 45, 46, 47, 48, 83};

TEST_F(GraphicRecordTest, EveryKindWritesItsFieldsInOrder) {
    // Sample(46) adds an equal font later. The expected record holds this index, so the case
    // relies on AddFont giving the same index for an equal font instead of a second entry.
    const int nSerif = m_pDocument->AddFont(TestFont("Serif", 12));
    struct Case {
        int nKind;
        Bytes expected;
    };
    const std::vector<Case> cases = {
        {40, FixedBytes(40).bytes},
        {41, FixedBytes(41).bytes},
        {42, FixedBytes(42).bytes},
        {43, FixedBytes(43).bytes},
        {83, FixedBytes(83).bytes},
        {44, FixedBytes(44).I16(2).I32(0x00030005).I32(0xFFFF0000).bytes},
        {45, FixedBytes(45).I16(2).I32(0x00030005).I32(0xFFFF0000).bytes},
        {46,
         CRecordBytes().I32(-1).I32(2).I32(300).I32(4).I32(5).I32(-6).I16(nSerif).I16(0).Text("Hi").bytes},
        {47, CRecordBytes()
                 .I32(1)
                 .I32(2)
                 .I32(3)
                 .I32(4)
                 .I32(5)
                 .I32(6)
                 .I32(7)
                 .I32(8)
                 .I32(5)
                 .Raw({0x28, 0, 0, 0, 0xFF})
                 .bytes},
        {48, GroupBytes()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.nKind);
        auto p = Sample(c.nKind);
        // Counted after Sample, so that notices sent while the element was being built do not
        // enter the comparison.
        const int nBefore = Notices();
        EXPECT_EQ(SaveBytes(*p), c.expected);
        // Read back into an empty element, the record is the same; reading does not notify.
        auto pBack = Make(c.nKind);
        EXPECT_EQ(LoadBytes(*pBack, c.expected), 0);
        EXPECT_EQ(SaveBytes(*pBack), c.expected);
        EXPECT_EQ(Notices(), nBefore);
    }
}

TEST_F(GraphicRecordTest, SecondLayoutDiffersOnlyForATextWithItsOwnFont) {
    for (int nKind : s_kinds) {
        SCOPED_TRACE(nKind);
        auto p = Sample(nKind);
        const Bytes first = SaveBytes(*p);
        const Bytes second = SaveBytes(*p, true);
        if (nKind != 46) {
            EXPECT_EQ(second, first);
            auto pBack = Make(nKind);
            EXPECT_EQ(LoadBytes(*pBack, second, true), 0);
            EXPECT_EQ(SaveBytes(*pBack), first);
            continue;
        }
        // The extra 60 bytes are a LOGFONT: 28 bytes of numeric fields, then the 32-byte face
        // name. For "Hi" the first layout takes 28 + 2 + 3 = 33 bytes, so the second takes 93 and
        // the face name starts at byte 61.
        ASSERT_EQ(second.size(), first.size() + 60);
        EXPECT_TRUE(std::equal(first.begin(), first.end(), second.begin()));
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(&second[first.size() + 28])), "Serif");
    }
    // A text with the default font carries no font.
    CGraphicElement text(&m_owner, RECT{}, 0, 0, 0, CString());
    EXPECT_EQ(SaveBytes(text, true), SaveBytes(text));
}

TEST_F(GraphicRecordTest, SecondLayoutTextTakesTheFontIntoAnotherDocument) {
    auto p = Sample(46);
    const Bytes second = SaveBytes(*p, true);
    CModelDocument other(&m_engine, "mem:other");
    // A different font goes in first, so the other document's font table is not simply a copy of
    // the one the sample was built with.
    other.AddFont(TestFont("Mono", 9));
    CTestObject otherOwner(2, FALSE, &other);
    const int nFonts = other.GetFontCount();
    auto pBack = CGraphicElement::CreateForLoad(&otherOwner, 46);
    EXPECT_EQ(LoadBytes(*pBack, second, true), 0);
    EXPECT_EQ(other.GetFontCount(), nFonts + 1);
    // A new font goes to the end of the table: with nFonts fonts before the load, indices 0 to
    // nFonts - 1 are taken and the added one gets nFonts.
    EXPECT_EQ(pBack->GetFontIndex(), nFonts);
    EXPECT_STREQ(pBack->GetFont(m_status)->lfFaceName, "Serif");
    // Read again, the equal font is found, not added.
    auto pAgain = CGraphicElement::CreateForLoad(&otherOwner, 46);
    EXPECT_EQ(LoadBytes(*pAgain, second, true), 0);
    EXPECT_EQ(pAgain->GetFontIndex(), nFonts);
    EXPECT_EQ(other.GetFontCount(), nFonts + 1);
    // The first layout keeps the stored index as it is.
    auto pFirst = CGraphicElement::CreateForLoad(&otherOwner, 46);
    EXPECT_EQ(LoadBytes(*pFirst, SaveBytes(*p)), 0);
    EXPECT_EQ(pFirst->GetFontIndex(), p->GetFontIndex());
}

TEST_F(GraphicRecordTest, EdgeRecords) {
    // An empty text: length 0 and one zero byte.
    CGraphicElement text(&m_owner, RECT{}, 0, 0, 0, CString());
    const Bytes textBytes = SaveBytes(text);
    // Six 32-bit values and two 16-bit ones make 28 bytes; the 16-bit length and the closing zero
    // byte add three.
    ASSERT_EQ(textBytes.size(), 31u);
    EXPECT_EQ(Bytes(textBytes.begin() + 28, textBytes.end()), (Bytes{0, 0, 0}));
    // An empty point list: the attributes and a zero count.
    EXPECT_EQ(SaveBytes(*Make(45)), CRecordBytes().I32(0).I32(0).I16(0).bytes);
    // A picture of no bytes still owns a block and records 36 bytes.
    CGraphicElement picture(&m_owner, RECT{1, 2, 3, 4}, 5, 6, 7, 8, 0, nullptr);
    EXPECT_TRUE(picture.HasPictureBlock());
    // Eight 32-bit values and the 32-bit length: 9 * 4 = 36, with no data after them.
    EXPECT_EQ(SaveBytes(picture).size(), 36u);
    auto pPicture = Make(47);
    // A newly made picture has no block at all, which is a different state from a block of size
    // zero. Loading a record of length zero must lead to the second.
    EXPECT_FALSE(pPicture->HasPictureBlock());
    EXPECT_EQ(LoadBytes(*pPicture, SaveBytes(picture)), 0);
    EXPECT_TRUE(pPicture->HasPictureBlock());
    EXPECT_EQ(pPicture->GetPictureSize(), 0u);
    // An empty group: base part, offset, no children, its name.
    auto pGroup = Make(48);
    pGroup->SetPosition(m_status, 70000, -40000);
    EXPECT_EQ(SaveBytes(*pGroup), CRecordBytes().U8(48).I16(-1).I16(70000).I16(-40000).I16(0).Text("").bytes);
    // Only the low 16 bits of the offset survive.
    auto pBack = Make(48);
    EXPECT_EQ(LoadBytes(*pBack, SaveBytes(*pGroup)), 0);
    // 70000 is 0x11170, whose low 16 bits are 4464. The low bits of -40000 are 25536. Both are
    // below 32768, so they come back positive when read as signed 16-bit values.
    EXPECT_EQ(pBack->GetValue(0), 70000 - 65536);
    EXPECT_EQ(pBack->GetValue(1), -40000 + 65536);
}

TEST_F(GraphicRecordTest, AGroupReadsItsNestedChildren) {
    auto p = Sample(48);
    EXPECT_EQ(p->GetName(m_status), "G");
    EXPECT_EQ(m_status, 0);
    ASSERT_EQ(p->GetChildCount(), 2);
    EXPECT_EQ(p->GetChild(0)->Kind(), 41);
    EXPECT_EQ(p->GetChild(0)->GetValue(1), -101);
    CGraphicElement* pInner = p->GetChild(1);
    EXPECT_EQ(pInner->Kind(), 48);
    EXPECT_EQ(pInner->GetName(m_status), "in");
    // The inner group is owned by the outer one, not by the object that owns the outer group, yet
    // it still reaches the same document.
    EXPECT_EQ(pInner->GetOwnerObject(m_status), p.get());
    EXPECT_EQ(pInner->GetDocument(m_status), m_pDocument.get());
}

// Every record cut short fails with the cut-record status and leaves the element as the
// earlier complete record made it.
TEST_F(GraphicRecordTest, ACutRecordChangesNothing) {
    for (bool bSecond : {false, true}) {
        for (int nKind : s_kinds) {
            SCOPED_TRACE(testing::Message() << "kind " << nKind << (bSecond ? " second layout" : ""));
            const Bytes full = SaveBytes(*Sample(nKind), bSecond);
            auto pTarget = Make(nKind);
            // Points and children are given to the target beforehand, so a load that cleared them
            // before the whole record had been read would show up in the byte comparison.
            if (nKind == 44 || nKind == 45)
                pTarget->InsertPoint(m_status, 9, 9, 0);
            if (nKind == 48)
                pTarget->AddLine(m_status, 1, 2, 3, 4, 5, 6);
            const Bytes before = SaveBytes(*pTarget);
            const int nNotices = Notices();
            const int nFonts = m_pDocument->GetFontCount();
            // Runs from an empty stream to one byte short of the record. The same target takes
            // every cut, so a change left by an earlier one would also be caught.
            for (size_t n = 0; n < full.size(); ++n) {
                const CStatus status = LoadBytes(*pTarget, Bytes(full.begin(), full.begin() + n), bSecond);
                // A cut inside a picture's bytes leaves its length past the stream's end.
                ASSERT_TRUE(status.GetCode() == WD_E_RECORD_CUT || status.GetCode() == WD_E_BAD_RECORD)
                    << "cut at " << n << ": " << std::hex << status.GetCode();
                ASSERT_EQ(SaveBytes(*pTarget), before) << "cut at " << n;
            }
            EXPECT_EQ(Notices(), nNotices);
            EXPECT_EQ(m_pDocument->GetFontCount(), nFonts);
        }
    }
}

TEST_F(GraphicRecordTest, MalformedCountsKindsAndLengthsAreRefused) {
    struct Case {
        const char* what;
        int nKind;
        Bytes bytes;
        DWORD expected;
    };
    // Writes a group's head up to its child count. Children and name are left to the caller, so
    // the count can disagree with what follows.
    auto group = [](int nCount) { return CRecordBytes().U8(48).I16(-1).I16(0).I16(0).I16(nCount); };
    // The length 0xFFFFFFF0 lies near the top of the 32-bit range: added to the 36 bytes before
    // the data it would wrap to 20, so a bounds check must not rely on a 32-bit sum. An unsuitable
    // child kind gives WD_E_BAD_KIND_TAG, while a wrong kind byte in the base part gives
    // WD_E_BAD_RECORD. The last case shows an error two levels down coming out as the status of
    // the outer load.
    const std::vector<Case> cases = {
        {"negative point count", 44, FixedBytes(44).I16(-1).bytes, WD_E_BAD_RECORD},
        {"negative text length", 46, CRecordBytes().Raw(Bytes(24, 0)).I16(0).I16(0).I16(-1).U8(0).bytes,
         WD_E_BAD_RECORD},
        {"picture larger than its stream", 47,
         CRecordBytes().Raw(Bytes(32, 0)).I32(0xFFFFFFF0).Raw(Bytes(8, 1)).bytes, WD_E_BAD_RECORD},
        {"negative child count", 48, group(-2).Text("").bytes, WD_E_BAD_RECORD},
        {"fill point in a group", 48, group(1).I16(83).Raw(FixedBytes(83).bytes).Text("").bytes,
         WD_E_BAD_KIND_TAG},
        {"child kind below the graphics", 48, group(1).I16(39).Text("").bytes, WD_E_BAD_KIND_TAG},
        {"child kind far out", 48, group(1).I16(-32768).Text("").bytes, WD_E_BAD_KIND_TAG},
        {"negative name length", 48, group(0).I16(-1).bytes, WD_E_BAD_RECORD},
        {"another kind's base part", 48, CRecordBytes().U8(40).I16(-1).I16(0).I16(0).I16(0).Text("").bytes,
         WD_E_BAD_RECORD},
        {"user properties on a group", 48, CRecordBytes().U8(48).I16(1).Text("a").Text("b").bytes,
         WD_E_BAD_RECORD},
        {"a bad child inside a good one", 48,
         group(1).I16(48).Raw(group(1).I16(44).Raw(FixedBytes(44).I16(-5).bytes).bytes).bytes,
         WD_E_BAD_RECORD},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto p = Sample(c.nKind);
        const Bytes before = SaveBytes(*p);
        EXPECT_EQ(LoadBytes(*p, c.bytes).GetCode(), c.expected);
        EXPECT_EQ(SaveBytes(*p), before);
    }
}

// Records with bytes changed at random either read whole or change nothing.
TEST_F(GraphicRecordTest, DamagedBytesNeverHalfLoad) {
    // The fixed seed gives the same damage on every run, so a failure can be repeated.
    std::mt19937 random(7);
    for (bool bSecond : {false, true}) {
        for (int nKind : s_kinds) {
            SCOPED_TRACE(testing::Message() << "kind " << nKind << (bSecond ? " second layout" : ""));
            const Bytes full = SaveBytes(*Sample(nKind), bSecond);
            for (int nTry = 0; nTry < 200; ++nTry) {
                Bytes damaged = full;
                for (int i = 0; i < 3; ++i)
                    damaged[random() % damaged.size()] = static_cast<BYTE>(random());
                auto p = Make(nKind);
                const Bytes before = SaveBytes(*p);
                // A successful load is not checked further, because a changed coordinate, for
                // example, still makes a valid record.
                if (LoadBytes(*p, damaged, bSecond).IsFailure()) {
                    ASSERT_EQ(SaveBytes(*p), before);
                }
            }
        }
    }
}

TEST_F(GraphicRecordTest, GroupsNestedTooDeepAreRefused) {
    // Each outer level announces one child of kind 48, and the innermost announces none. The names
    // then follow together, one per level, because each group's name comes after its child has
    // ended.
    auto nest = [](int nDepth) {
        CRecordBytes head;
        for (int i = 0; i < nDepth - 1; ++i)
            head.U8(48).I16(-1).I16(0).I16(0).I16(1).I16(48);
        head.U8(48).I16(-1).I16(0).I16(0).I16(0);
        for (int i = 0; i < nDepth; ++i)
            head.Text("");
        return head.bytes;
    };
    auto p = Make(48);
    EXPECT_EQ(LoadBytes(*p, nest(64)), 0);
    auto pDeep = Make(48);
    EXPECT_EQ(LoadBytes(*pDeep, nest(65)).GetCode(), WD_E_BAD_RECORD);
    EXPECT_EQ(pDeep->GetChildCount(), 0);
    // What the factories and copies build can be read back.
    CGraphicElement* pInnermost = p.get();
    while (pInnermost->GetChildCount() > 0)
        pInnermost = pInnermost->GetChild(0);
    // p is 64 levels deep, the most that is accepted, so a group added to the innermost one would
    // be level 65.
    EXPECT_EQ(pInnermost->AddGroup(m_status, 0, 0), nullptr);
    EXPECT_EQ(m_status.GetCode(), WD_E_INVALID_ARG);
    auto pHolder = Make(48);
    // The new group sits at level 2, so 64 levels copied into it would reach 65 and are refused.
    // Copied into pHolder itself at level 1 they end at 64, and that call must also clear the
    // error left in m_status.
    pHolder->AddGroup(m_status, 0, 0)->CopyFrom(m_status, p.get());
    EXPECT_EQ(m_status.GetCode(), WD_E_INVALID_ARG);
    pHolder->CopyFrom(m_status, p.get());
    EXPECT_EQ(m_status, 0);
}

TEST_F(GraphicRecordTest, APictureLoadReplacesItsBlock) {
    auto p = Sample(47);
    const BYTE other[] = {1, 2, 3};
    CGraphicElement source(&m_owner, RECT{}, 0, 0, 1, 1, 3, other);
    EXPECT_EQ(LoadBytes(*p, SaveBytes(source)), 0);
    // The old block held five bytes. The result is exactly the three new ones, with no tail of the
    // old data.
    EXPECT_EQ(p->GetPicture(), (Bytes{1, 2, 3}));
}

} // namespace
