/*
 * Builds a small design hierarchy, saves its instance tree to bytes and reads those bytes back,
 * checking what survives. The fixture sets up the definitions and placements; SavedTree builds a
 * tree, hangs data on several kinds of node and hands it to Save, and Load reads the bytes into a
 * new top item. Between saving and loading, tests change the design or the bytes, so a stored
 * record may no longer match the element or pin it refers to. Further tests write streams by hand
 * with the wd_record functions to reach nesting depths and numbers that the built tree does not
 * have.
 */
#include "dbcore/record_io.h"
#include "elements/instances/instance_element.h"
#include "hierarchy_fixture.h"
#include "platform/afx/files/mem_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace wd_test {
namespace {

using Bytes = std::vector<BYTE>;

// Writing leaves the file position at the end, so the length is taken first and the file is
// rewound before the bytes are copied out. A failed save shows only in status, which the caller
// has to check; the bytes written up to then are still returned.
Bytes Save(CInstanceItem& top, CStatus& status) {
    CMemFile file;
    top.SaveTree(status, &file);
    const auto nLength = static_cast<size_t>(file.GetLength());
    Bytes bytes(nLength);
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(nLength));
    return bytes;
}

// TOP places U1 and U2 of MID; MID places X1 of LEAF and a kind-65 element.
class InstanceTreeTest : public HierarchyTest {
protected:
    InstanceTreeTest() {
        m_pTop = NewDefinition("TOP");
        m_pMid = NewDefinition("MID");
        NewDefinition("LEAF");
        m_pDocument->m_pTop = m_pTop;
        // U1 and U2 share the definition MID, so the tree holds two separate instances of it, each
        // with its own X1 below. Tests that damage U1 use U2 to see that its neighbour still
        // reads.
        m_pU1 = Place(m_pTop, "U1", "MID", 100, 100);
        m_pU2 = Place(m_pTop, "U2", "MID", 300, 100);
        Place(m_pMid, "X1", "LEAF");
        CStatus status;
        Page(m_pMid)->AddKind65Element(status, nullptr, "info");
    }

    // A built tree with user data on its nodes, saved.
    Bytes SavedTree() {
        CStatus status;
        auto pTop = BuildTop(status);
        // EXPECT rather than ASSERT, because the fatal macros return without a value and cannot be
        // used in a function that returns Bytes.
        EXPECT_EQ(status, 0);
        CInstanceItem* pU1 = pTop->FindChildByMasterName("U1", status);
        pU1->AddUserProperty("value", "22k", status);
        // The override changes what GetName returns, not the name of the element the instance
        // stands for. The tests therefore go on finding this node as "U1" after it has become
        // "Alu".
        pU1->SetNameOverride(status, "Alu");
        pU1->GetPinMirror(1)->AddUserProperty("swap", "1", status);
        pU1->GetPinMirror(3)->AddUserProperty("member", "D1", status);
        pU1->GetElementMirror(0)->AddUserProperty("rev", "C", status);
        pU1->GetChild(0)->AddUserProperty("deep", "yes", status);
        pTop->FindChildByMasterName("U2", status)->AddUserProperty("value", "1k", status);
        m_numbers.clear();
        for (auto& [nNumber, pItem] : m_pDocument->m_items)
            m_numbers.push_back(nNumber);
        return Save(*pTop, status);
    }

    // A fresh top instance read from the bytes.
    std::unique_ptr<CInstanceItem> Load(const Bytes& bytes, CStatus& status, ULONGLONG* pPosition = nullptr) {
        auto pTop = std::make_unique<CInstanceItem>(m_pDocument.get());
        // CMemFile takes a non-const buffer, hence the cast. The file works on the caller's bytes,
        // which have to stay alive until this function returns.
        CMemFile file(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
        pTop->LoadTree(status, &file);
        // The end position lets a test tell a stream that was consumed to its last byte from one
        // where reading stopped early.
        if (pPosition != nullptr)
            *pPosition = file.GetPosition();
        return pTop;
    }

    CStoredItemContainer* m_pTop;
    CStoredItemContainer* m_pMid;
    // The placed elements that the saved child records refer to. Tests alter them after SavedTree
    // and before Load to make stored records outdated.
    CKind13Element* m_pU1;
    CKind13Element* m_pU2;
    std::vector<int32_t> m_numbers;
};

TEST_F(InstanceTreeTest, AStoredHierarchyReadsBackAndWritesTheSameBytes) {
    const Bytes saved = SavedTree();
    CStatus status;
    auto pTop = Load(saved, status);
    ASSERT_EQ(status, 0);
    CInstanceItem* pU1 = pTop->FindChildByMasterName("U1", status);
    ASSERT_NE(pU1, nullptr);
    EXPECT_STREQ(pU1->GetName(status), "Alu");
    EXPECT_STREQ(pU1->GetUserPropertyText("value", status), "22k");
    // Three pins give four mirrors: A and B have one each, and D[0:1] has one for each of its two
    // members. Mirrors 2 and 3 thus both come from pin 2, and mirror indexes stop matching pin
    // indexes from there on.
    ASSERT_EQ(pU1->GetPinMirrorCount(), 4);
    EXPECT_STREQ(pU1->GetPinMirror(1)->GetUserPropertyText("swap", status), "1");
    EXPECT_EQ(pU1->GetPinMirror(1)->GetMaster(), m_pU1->GetPin(1));
    // A member's mirror is stored under its pin's index and comes back as the mirror of the
    // member in its place.
    EXPECT_EQ(pU1->GetPinMirror(3)->Kind(), WD_KIND_NAMED_MIRROR_CHILD);
    auto* pRange = static_cast<CRangePin*>(m_pU1->GetPin(2));
    EXPECT_EQ(pU1->GetPinMirror(2)->GetMaster(), pRange->GetMember(0, status));
    EXPECT_EQ(pU1->GetPinMirror(3)->GetMaster(), pRange->GetMember(1, status));
    EXPECT_STREQ(pU1->GetPinMirror(3)->GetMirroredName(status), "D1");
    EXPECT_STREQ(pU1->GetPinMirror(3)->GetUserPropertyText("member", status), "D1");
    ASSERT_EQ(pU1->GetElementMirrorCount(), 1);
    EXPECT_STREQ(pU1->GetElementMirror(0)->GetUserPropertyText("rev", status), "C");
    ASSERT_EQ(pU1->GetChildCount(), 1);
    EXPECT_STREQ(pU1->GetChild(0)->GetUserPropertyText("deep", status), "yes");
    EXPECT_EQ(Save(*pTop, status), saved);

    // Carried over to a fresh build, as the document does after reading its stream.
    auto pBuilt = Rebuild(*pTop, status);
    ASSERT_EQ(status, 0);
    CInstanceItem* pNewU1 = pBuilt->FindChildByMasterName("U1", status);
    EXPECT_STREQ(pNewU1->GetName(status), "Alu");
    // pBuilt is a separate tree with nodes of its own, so equal numbers here mean that the rebuild
    // carried the number over rather than handing out a new one.
    EXPECT_EQ(pNewU1->GetNumber(), pU1->GetNumber());
    EXPECT_STREQ(pNewU1->GetChild(0)->GetUserPropertyText("deep", status), "yes");
    // The members' mirrors keep their data across the save and the rebuild.
    EXPECT_STREQ(pNewU1->GetPinMirror(3)->GetUserPropertyText("member", status), "D1");
    EXPECT_EQ(pNewU1->GetPinMirror(3)->GetNumber(), pU1->GetPinMirror(3)->GetNumber());
    EXPECT_STREQ(pNewU1->GetPinMirror(1)->GetUserPropertyText("swap", status), "1");
}

TEST_F(InstanceTreeTest, AStoredChildWhoseElementIsGoneIsSkippedWholeAndTheRestReadsInStep) {
    const Bytes saved = SavedTree();
    Page(m_pTop)->RemoveInstanceElement(m_pU1);
    // The element is freed here, so m_pU1 must not be used in the rest of this test.
    delete m_pU1;
    CStatus status;
    ULONGLONG nPosition = 0;
    auto pTop = Load(saved, status, &nPosition);
    ASSERT_EQ(status, 0);
    // The record of U1 has its own pins, element and child below it, and all of them must be
    // passed over to the exact byte. Stopping short or running over would make the record of U2
    // start in the wrong place.
    EXPECT_EQ(nPosition, saved.size());
    ASSERT_EQ(pTop->GetChildCount(), 1);
    EXPECT_STREQ(pTop->GetChild(0)->GetUserPropertyText("value", status), "1k");
}

TEST_F(InstanceTreeTest, ABodyOfAnotherDefinitionKeepsItsOwnFieldsAndPinsButNothingBelow) {
    const Bytes saved = SavedTree();
    CStatus status;
    // The saved body of U1 names MID, while its element now names LEAF. What was stored for the
    // inside of MID has no counterpart in LEAF, but the pins belong to the placed element and
    // stay.
    m_pU1->SetDefinitionName(status, "LEAF");
    auto pTop = Load(saved, status);
    ASSERT_EQ(status, 0);
    CInstanceItem* pU1 = pTop->FindChildByMasterName("U1", status);
    ASSERT_NE(pU1, nullptr);
    EXPECT_STREQ(pU1->GetName(status), "Alu");
    EXPECT_EQ(pU1->GetPinMirrorCount(), 4);
    EXPECT_EQ(pU1->GetChildCount(), 0);
    EXPECT_EQ(pU1->GetElementMirrorCount(), 0);
    // U2 still uses MID, and it is stored after U1, so its child also shows that the dropped part
    // of U1 was read past correctly.
    EXPECT_EQ(pTop->FindChildByMasterName("U2", status)->GetChildCount(), 1);
}

TEST_F(InstanceTreeTest, APinRecordWhosePinIsGoneIsDroppedAndTheNextRead) {
    const Bytes saved = SavedTree();
    CStatus status;
    m_pU1->RemovePin(status, m_pU1->GetPin(1)); // B; D[0:1] is now the second pin
    auto pTop = Load(saved, status);
    ASSERT_EQ(status, 0);
    CInstanceItem* pU1 = pTop->FindChildByMasterName("U1", status);
    // A by its index 0; B's index 1 finds nothing; the members' index 2 no longer exists either.
    ASSERT_GE(pU1->GetPinMirrorCount(), 1);
    EXPECT_EQ(pU1->GetPinMirror(0)->GetMaster(), m_pU1->GetPin(0));
    // "swap" was stored on the mirror of B. It must vanish with B and not land on whichever mirror
    // now holds that position.
    for (int i = 0; i < pU1->GetPinMirrorCount(); ++i)
        EXPECT_STRNE(pU1->GetPinMirror(i)->GetUserPropertyText("swap", status), "1");
    EXPECT_EQ(pU1->GetChildCount(), 1);
}

// Copies the value in the machine's own byte order, without needing an aligned offset. The caller
// must leave two bytes at nOffset, since nothing is checked here.
void PutI16(Bytes& bytes, size_t nOffset, int16_t value) {
    std::memcpy(&bytes[nOffset], &value, 2);
}

TEST_F(InstanceTreeTest, EveryDamageOfTheStreamReadsAsACutStream) {
    const Bytes saved = SavedTree();
    // The top body: "TOP" (6 bytes), the empty override (3), the suffix at 9, then the counts of
    // pins (11), nets (13), elements (15) and children (17); the first child's record at 19 and
    // its body ("MID", its override "Alu", its suffix) after its user property.
    ASSERT_EQ(saved[2], 'T');
    // These assertions tie the fixed offsets to the real layout. If the format changes, the test
    // stops here instead of damaging some unrelated byte.
    ASSERT_EQ(saved[19], WD_KIND_INSTANCE);
    const std::string text(saved.begin(), saved.end());
    // The explicit length 5 is needed because the second byte is zero and would otherwise end the
    // literal. The pattern is the two-byte length 3, low byte first, followed by the letters.
    const size_t nMid = text.find(std::string("\x03\x00MID", 5));
    ASSERT_NE(nMid, std::string::npos);
    // "MID" takes 2 + 3 + 1 = 6 bytes, for length, letters and zero byte, and so does "Alu". Its
    // letters start at nOverride + 2 and its zero byte is at nOverride + 5.
    const size_t nOverride = nMid + 6, nSuffix = nOverride + 6;
    ASSERT_EQ(saved[nOverride + 2], 'A');
    // One change to the saved bytes. For example, offset 0 with 0x7000 turns the length 3 of "TOP"
    // into 28672, while offset 5 with bByte replaces only the zero byte behind the letters.
    struct Case {
        const char* what;
        size_t nOffset;
        int16_t value; // written as int16 unless bByte
        bool bByte = false;
    };
    const Case cases[] = {
        {"negative name length", 0, -2},
        {"name longer than the stream", 0, 0x7000},
        {"name without its zero byte", 5, 'X', true},
        {"name with a zero inside", 3, 0, true},
        {"negative suffix index", 9, -1},
        {"suffix index past the atoms", 9, 0x7fff},
        {"negative pin count", 11, -1},
        {"pin count past the bytes left", 11, 0x7fff},
        {"net count past the bytes left", 13, 0x4000},
        {"element count past the bytes left", 15, 0x4000},
        {"child count past the bytes left", 17, 0x2000},
        {"a child's override without its zero byte", nOverride + 5, 'Y', true},
        {"a child's suffix past the atoms", nSuffix, 0x7ffe},
    };
    for (const Case& c : cases) {
        // Each case starts from an intact copy, so exactly one damage is present at a time.
        Bytes damaged = saved;
        if (c.bByte)
            damaged[c.nOffset] = static_cast<BYTE>(c.value);
        else
            PutI16(damaged, c.nOffset, c.value);
        CStatus status;
        auto pTop = Load(damaged, status);
        EXPECT_EQ(status.GetCode(), WD_E_RECORD_CUT) << c.what;
        CInstanceItem skipper(m_pDocument.get());
        CMemFile file(damaged.data(), static_cast<UINT>(damaged.size()));
        skipper.SkipTree(status, &file);
        EXPECT_EQ(status.GetCode(), WD_E_RECORD_CUT) << c.what << " (skipped)";
    }
    // Cut anywhere.
    for (size_t n = 0; n < saved.size(); ++n) {
        // Takes the first n bytes, from none up to all but the last. Even the shortest cut has to
        // be reported, so no trailing part of the stream is optional.
        Bytes cut(saved.begin(), saved.begin() + static_cast<std::ptrdiff_t>(n));
        CStatus status;
        auto pTop = Load(cut, status);
        ASSERT_EQ(status.GetCode(), WD_E_RECORD_CUT) << n;
    }
}

// A body of one child, whose body has one child, and so on.
Bytes NestedBodies(int nDepth, int16_t nSuffix) {
    CMemFile file;
    for (int i = 0; i <= nDepth; ++i) {
        wd_record::WriteString(&file, "TOP");
        wd_record::WriteString(&file, "");
        wd_record::WriteI16(&file, nSuffix);
        for (int nGroup = 0; nGroup < 3; ++nGroup)
            wd_record::WriteI16(&file, 0);
        // The innermost body has no child and ends the chain. A depth of 2 writes three bodies and
        // two child records.
        wd_record::WriteI16(&file, i < nDepth ? 1 : 0);
        if (i < nDepth) {
            wd_record::WriteU8(&file, WD_KIND_INSTANCE);
            wd_record::WriteI16(&file, 0);
            wd_record::WriteI32(&file, i + 1);
            wd_record::WriteI32(&file, 999); // no element has this id: every level is skipped
        }
    }
    Bytes bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

TEST_F(InstanceTreeTest, NestingIsBounded) {
    CStatus status;
    // The suffix must be a valid atom index. A bad one is reported with the same code as excessive
    // nesting, and the test could not tell the two apart.
    const int16_t nSuffix = static_cast<int16_t>(m_pDocument->FindNameAtom("", status));
    ASSERT_GE(nSuffix, 0);
    // The limit is inclusive: kMaxTreeDepth levels below the top still read, and one more is
    // refused. As no child matches an element, this shows the limit holds while skipping too.
    auto pTop = Load(NestedBodies(CInstanceItem::kMaxTreeDepth, nSuffix), status);
    EXPECT_EQ(status, 0);
    pTop = Load(NestedBodies(CInstanceItem::kMaxTreeDepth + 1, nSuffix), status);
    EXPECT_EQ(status.GetCode(), WD_E_RECORD_CUT);
    // Far beyond the limit, reading has to give up early; a walk that goes one call deeper per
    // level could otherwise exhaust the stack.
    pTop = Load(NestedBodies(100000, nSuffix), status);
    EXPECT_EQ(status.GetCode(), WD_E_RECORD_CUT);
}

// Only a negative number marks a port record: a pin mirror of number 0 reads as a pin.
TEST_F(InstanceTreeTest, AMirrorNumberedZeroIsAPinRecord) {
    CStatus status;
    auto pBuilt = BuildTop(status);
    CInstanceItem* pU1 = pBuilt->FindChildByMasterName("U1", status);
    pU1->GetPinMirror(0)->SetNumber(status, 0);
    const Bytes saved = Save(*pBuilt, status);
    ASSERT_EQ(status, 0);
    auto pTop = Load(saved, status);
    ASSERT_EQ(status, 0);
    CInstanceItem* pLoaded = pTop->FindChildByMasterName("U1", status);
    ASSERT_EQ(pLoaded->GetPinMirrorCount(), 4);
    EXPECT_EQ(pLoaded->GetPinMirror(0)->GetNumber(), 0);
    EXPECT_EQ(pLoaded->GetPinMirror(0)->GetMaster(), m_pU1->GetPin(0));
    // The following record still pairs with the second pin, so the record numbered 0 was read at
    // its proper length.
    EXPECT_EQ(pLoaded->GetPinMirror(1)->GetMaster(), m_pU1->GetPin(1));
}

TEST_F(InstanceTreeTest, ANodeOutsideADocumentHasNoSuffixToStore) {
    CInstanceItem orphan(nullptr);
    CMemFile file;
    CStatus status;
    orphan.SaveTree(status, &file);
    EXPECT_EQ(status.GetCode(), WD_E_NOT_FOUND);
    orphan.LoadTree(status, &file);
    EXPECT_TRUE(status.IsFailure());
}

TEST_F(InstanceTreeTest, AMirrorNumberThatCannotBeNegatedIsDamage) {
    CMemFile file;
    CStatus status;
    const int16_t nSuffix = static_cast<int16_t>(m_pDocument->FindNameAtom("", status));
    wd_record::WriteString(&file, "TOP");
    wd_record::WriteString(&file, "");
    wd_record::WriteI16(&file, nSuffix);
    wd_record::WriteI16(&file, 1);
    wd_record::WriteU8(&file, WD_KIND_MIRROR_CHILD);
    wd_record::WriteI16(&file, 0);
    // A negative number marks a port record. INT32_MIN has no positive counterpart, as 2147483648
    // is one more than an int32 can hold, so it has to be refused before it is negated.
    wd_record::WriteI32(&file, INT32_MIN);
    wd_record::WriteString(&file, "P");
    for (int nGroup = 0; nGroup < 3; ++nGroup)
        wd_record::WriteI16(&file, 0);
    // The writes left the position at the end, and LoadTree reads from the current position.
    file.SeekToBegin();
    CInstanceItem top(m_pDocument.get());
    top.LoadTree(status, &file);
    EXPECT_EQ(status.GetCode(), WD_E_RECORD_CUT);
}

} // namespace
} // namespace wd_test
