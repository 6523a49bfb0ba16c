// The design tree's transfer blocks: records written by a copy read back whole, their identities
// resolve only in the copy that wrote them, and any block that is not one of ours is refused as
// a whole before anything reaches a design.
#include "documents/tree/tree_transfer.h"

#include "dbcore/model_engine.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/record_io.h"
#include "documents/tree/tree_node.h"
#include "foundation/app_exception.h"
#include "platform/afx/files/mem_file.h"
#include "storage/stored_item_container.h"
#include "tests/documents/transfer_design.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <memory>
#include <set>
#include <string>

using wd_test::TransferBlock;

namespace {

// A new engine and a filled design are built for each test. The tests keep raw pointers to the
// design's objects and use them both as the source of a copy and as the expected result of a token
// lookup.
class TreeTransferTest : public ::testing::Test {
protected:
    // An ASSERT that fails in here makes googletest skip the test body, so the tests use the four
    // design pointers without testing them again.
    void SetUp() override {
        CStatus status;
        m_pDocument = m_engine.CreateModelDocument("mem:transfer", status);
        ASSERT_NE(m_pDocument, nullptr);
        m_design = wd_test::FillTransferDesign(m_pDocument);
        ASSERT_TRUE(m_design.pBoard && m_design.pPower && m_design.pGate && m_design.pLogic);
    }

    // Hands the vector's bytes to the block as pointer and length. An empty vector is a valid
    // argument: its data pointer may be null, but the size is then 0.
    CStatus Parse(CTreeTransferBlock& block, int nFormat, const std::vector<BYTE>& bytes) {
        return block.Parse(nFormat, bytes.data(), bytes.size(), &m_engine);
    }

    // Declared first and therefore destroyed last, after the members that refer to the document
    // made from it.
    CModelEngine m_engine;
    CModelDocument* m_pDocument = nullptr;
    wd_test::CTransferDesign m_design;
};

// Taking ints lets the byte lists mix characters, small numbers and values such as 0xff without a
// cast at each place; only the low eight bits of a value are kept.
std::vector<BYTE> Bytes(std::initializer_list<int> values) {
    std::vector<BYTE> bytes;
    for (int v : values)
        bytes.push_back(static_cast<BYTE>(v));
    return bytes;
}

void Append(std::vector<BYTE>& bytes, const std::vector<BYTE>& more) {
    bytes.insert(bytes.end(), more.begin(), more.end());
}

// Whether the call raised an exception of the class (deleted here either way).
template <class E, class F>
bool Raises(F&& f) {
    // Exceptions are thrown as pointers here, so the handler that catches one must delete it. The
    // handler for E has to stand before the one for CException: the base class handler would
    // otherwise take E as well and the result would be FALSE. An exception not derived from
    // CException passes through to the test framework.
    try {
        f();
    } catch (E* pException) {
        pException->Delete();
        return true;
    } catch (CException* pException) {
        pException->Delete();
    }
    return false;
}

// The end marker has the shape of a record head: four bytes of identity, four of name length and
// one kind byte, all zero.
const std::vector<BYTE> kEnd = Bytes({0, 0, 0, 0, 0, 0, 0, 0, 0});

TEST_F(TreeTransferTest, ContainersReadBackWithNamesKindsAndTheirObjects) {
    // Forgets the tokens of earlier copies, so the identities looked up below can only come from
    // the block written next.
    wd_transfer::ResetTokens();
    const std::vector<BYTE> bytes = TransferBlock({m_design.pBoard, m_design.pPower});
    CTreeTransferBlock block;
    ASSERT_EQ(Parse(block, WD_TREE_CONTAINERS, bytes).GetCode(), 0u);
    ASSERT_EQ(block.GetCount(), 2);
    EXPECT_STREQ(block.GetRecord(0).name, "BOARD");
    EXPECT_STREQ(block.GetRecord(1).name, "POWER");
    EXPECT_EQ(block.GetRecord(0).nKind, WD_KIND_ITEM_CONTAINER);
    // The identity in a record is a token, not an address. Looking it up must give the very object
    // the record was written from, hence the comparison of pointers.
    EXPECT_EQ(wd_transfer::ResolveToken(block.GetRecord(0).nIdentity), m_design.pBoard);
    EXPECT_EQ(wd_transfer::ResolveToken(block.GetRecord(1).nIdentity), m_design.pPower);

    // Each record's file stands at its object: the container reads there with its pages.
    std::unique_ptr<CFile> pFile(block.OpenRecord(1));
    // The record is loaded into a container of a second document, so the design it was copied from
    // takes no part in the load.
    CModelDocument other(&m_engine, "mem:other");
    CStoredItemContainer copy(&other);
    CStatus status;
    copy.LoadTransfer(status, pFile.get(), TRUE);
    ASSERT_EQ(status.GetCode(), 0u);
    EXPECT_STREQ(copy.Name(), "POWER");
    ASSERT_EQ(copy.GetOrder().GetSize(), 1);
    EXPECT_STREQ(copy.GetOrder()[0], "Supply");
    // The load must consume the object exactly: a position short of nEnd or beyond it would mean
    // that reading and writing disagree about the record's length.
    EXPECT_EQ(pFile->GetPosition(), block.GetRecord(1).nEnd);
}

TEST_F(TreeTransferTest, ItemsListsAndDrawingsReadBackInTheirFormats) {
    CStatus status;
    // The page is looked up by name because the fixture's design keeps no pointer to it that the
    // tests use.
    CDrawingPage* pIo = m_design.pBoard->FindItem("IO", status);
    ASSERT_NE(pIo, nullptr);
    CTreeTransferBlock items;
    ASSERT_EQ(Parse(items, WD_TREE_ITEMS, TransferBlock({pIo})).GetCode(), 0u);
    ASSERT_EQ(items.GetCount(), 1);
    EXPECT_STREQ(items.GetRecord(0).name, "IO");

    // A named list carries its item's drawings and the item before its own record, and its
    // member names after it.
    CTreeTransferBlock lists;
    ASSERT_EQ(Parse(lists, WD_TREE_NAMED_LISTS, TransferBlock({m_design.pLogic})).GetCode(), 0u);
    ASSERT_EQ(lists.GetCount(), 1);
    const CTransferRecord& list = lists.GetRecord(0);
    EXPECT_STREQ(list.name, "Logic");
    // Several objects stand in one list record, so it has two kinds: nKind is that of the first
    // object, the drawing, and nLastKind that of the list itself, which comes last.
    EXPECT_EQ(list.nKind, WD_KIND_TITLED_DRAWING);
    EXPECT_EQ(list.nLastKind, WD_KIND_NAMED_LIST);
    // Gathered in a set so that the comparison does not depend on the order in which the members
    // were written.
    std::set<std::string> members;
    for (const CString& member : list.members)
        members.insert(member.GetString());
    EXPECT_EQ(members, (std::set<std::string>{"CLK", "RST"}));

    CTreeTransferBlock drawings;
    ASSERT_EQ(Parse(drawings, WD_TREE_DRAWINGS, TransferBlock({m_design.pGate})).GetCode(), 0u);
    ASSERT_EQ(drawings.GetCount(), 1);
    EXPECT_STREQ(drawings.GetRecord(0).name, "Gate");
    EXPECT_EQ(drawings.GetRecord(0).nKind, WD_KIND_DRAWING33);
}

TEST_F(TreeTransferTest, TokensResolveOnlyUntilTheNextCopy) {
    wd_transfer::ResetTokens();
    const uint32_t nBoard = wd_transfer::IssueToken(m_design.pBoard);
    const uint32_t nGate = wd_transfer::IssueToken(m_design.pGate);
    // Zero must not be given out as a token: it is the identity in the end marker, and looking it
    // up yields null.
    EXPECT_NE(nBoard, 0u);
    EXPECT_NE(nBoard, nGate);
    EXPECT_EQ(wd_transfer::ResolveToken(nGate), m_design.pGate);
    EXPECT_EQ(wd_transfer::ResolveToken(0), nullptr);
    // The gate's token was the last one issued since the reset, so the number after it belongs to
    // nothing yet.
    EXPECT_EQ(wd_transfer::ResolveToken(nGate + 1), nullptr);
    wd_transfer::ResetTokens();
    EXPECT_EQ(wd_transfer::ResolveToken(nBoard), nullptr);
    EXPECT_EQ(wd_transfer::ResolveToken(nGate), nullptr);
}

TEST(TreeTransferFormats, SixDistinctFormatsAndTheKindsEachCarries) {
    for (int i = 0; i < WD_TREE_FORMAT_COUNT; ++i) {
        EXPECT_NE(GetTreeClipboardFormat(i), 0);
        // Comparing only with the formats before i covers each pair once and never compares a
        // format with itself.
        for (int j = 0; j < i; ++j)
            EXPECT_NE(GetTreeClipboardFormat(i), GetTreeClipboardFormat(j));
    }
    // Indexes just outside the range and at the limits of int give 0, which is no clipboard
    // format, instead of reaching outside the table of formats.
    for (int nFormat : {-1, int{WD_TREE_FORMAT_COUNT}, INT_MIN, INT_MAX})
        EXPECT_EQ(GetTreeClipboardFormat(nFormat), 0) << nFormat;
    EXPECT_TRUE(IsTreeRecordKind(WD_TREE_CONTAINERS, 9));
    EXPECT_FALSE(IsTreeRecordKind(WD_TREE_CONTAINERS, 10));
    EXPECT_FALSE(IsTreeRecordKind(WD_TREE_ITEMS, 9));
    EXPECT_TRUE(IsTreeRecordKind(WD_TREE_DRAWINGS, 76));
    EXPECT_FALSE(IsTreeRecordKind(WD_TREE_DRAWINGS, 31));
    EXPECT_TRUE(IsTreeRecordKind(WD_TREE_NAMED_LISTS, 6));
    EXPECT_FALSE(IsTreeRecordKind(WD_TREE_NAMED_LISTS, 9));
    // A document format takes no record of this kind, and in the other direction a kind that no
    // tree format carries gives -1, as kind 5 does below.
    EXPECT_FALSE(IsTreeRecordKind(WD_TREE_MODEL_DOCUMENTS, 5));
    EXPECT_EQ(GetTreeFormatOfKind(64), WD_TREE_DRAWINGS);
    EXPECT_EQ(GetTreeFormatOfKind(5), -1);
}

TEST_F(TreeTransferTest, RecordHeadsReadNamesOfEveryLengthField) {
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
        const char* name;
        int nKind;
        ULONGLONG nPosition;
    };
    // The position shows that the kind byte is only looked at and left for the object's own load.
    // In the first case the head takes 4 + 4 + 3 = 11 bytes and the file stands at 11, on the 9.
    // An end marker is consumed whole: its position is 9, past the kind byte, and the kind is
    // reported as 0, also when the byte was 85.
    const Case cases[] = {
        {"a name and its zero byte", Bytes({7, 0, 0, 0, 3, 0, 0, 0, 'A', 'B', 0, 9}), "AB", 9, 11},
        {"the empty name", Bytes({7, 0, 0, 0, 1, 0, 0, 0, 0, 10}), "", 10, 9},
        {"length 0 reads no bytes", Bytes({7, 0, 0, 0, 0, 0, 0, 0, 31}), "", 31, 8},
        {"a negative length reads no bytes", Bytes({7, 0, 0, 0, 0xff, 0xff, 0xff, 0xff, 33}), "", 33, 8},
        {"the text before the first zero", Bytes({7, 0, 0, 0, 4, 0, 0, 0, 'A', 0, 'B', 0, 9}), "A", 9, 12},
        {"the end marker", kEnd, "", 0, 9},
        {"a kind byte above 84 ends the list", Bytes({0, 0, 0, 0, 0, 0, 0, 0, 85}), "", 0, 9},
    };
    for (const Case& c : cases) {
        std::vector<BYTE> bytes = c.bytes;
        // The file works directly on the vector's bytes and does not own them, so the vector is
        // declared before it and outlives it. The copy is needed because the file wants a buffer
        // it may write to.
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        // The outputs start with values that no case expects, so a reader that left the name or
        // the kind untouched would be noticed, above all where the expected name is empty.
        CString name("old");
        int nKind = -1;
        uint32_t nIdentity = 1;
        // The kind comes back twice, as the return value and through the parameter, and both must
        // agree.
        EXPECT_EQ(ReadRecordHeader(name, nKind, nIdentity, &file), c.nKind) << c.what;
        EXPECT_EQ(nKind, c.nKind) << c.what;
        EXPECT_STREQ(name, c.name) << c.what;
        EXPECT_EQ(file.GetPosition(), c.nPosition) << c.what;
    }
}

// A head cut short raises the cut status, a name up to the block's end the end of the stream; a
// name length past the block is a damaged record.
TEST_F(TreeTransferTest, RecordHeadsThatRunPastTheBlockRaise) {
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
        DWORD nCode;
    };
    // The length is compared with the bytes that remain before anything is read: 3 with one byte
    // left and 0x7fffffff are both damage. In the last case the name fits exactly, 4 + 4 + 2 = 10
    // bytes, and only the kind byte is missing, which is the end of the stream and not damage.
    const Case cases[] = {
        {"identity cut", Bytes({7, 0, 0}), WD_E_RECORD_CUT},
        {"name past the end", Bytes({7, 0, 0, 0, 3, 0, 0, 0, 'A'}), WD_E_BAD_RECORD},
        {"a huge length", Bytes({7, 0, 0, 0, 0xff, 0xff, 0xff, 0x7f, 'A'}), WD_E_BAD_RECORD},
        {"a name up to the end and no kind byte", Bytes({7, 0, 0, 0, 2, 0, 0, 0, 'A', 0}), WD_E_STREAM_END},
    };
    for (const Case& c : cases) {
        std::vector<BYTE> bytes = c.bytes;
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        CString name;
        int nKind = 0;
        uint32_t nIdentity = 0;
        // Stays 0 when nothing is raised. As no case expects 0, a head that is wrongly accepted
        // fails the comparison below.
        DWORD nCode = 0;
        try {
            ReadRecordHeader(name, nKind, nIdentity, &file);
        } catch (CStatusException* pException) {
            nCode = pException->GetStatus().GetCode();
            pException->Delete();
        }
        EXPECT_EQ(nCode, c.nCode) << c.what;
    }
}

TEST_F(TreeTransferTest, ListEntriesOfNoNamesAreTheClosingZeroAlone) {
    CStatus status;
    CModelObject* pEmpty = m_pDocument->CreateNamedList(status, "Empty");
    ASSERT_NE(pEmpty, nullptr);
    CMemFile file;
    WriteListEntries(pEmpty, &file);
    // The closing zero is a 16-bit length, hence two bytes for a list without names.
    EXPECT_EQ(file.GetLength(), 2u);
    // Written right behind the empty list in the same file. The first read must stop at its own
    // closing zero and leave the file where the second list begins.
    WriteListEntries(m_design.pLogic, &file);
    file.SeekToBegin();
    CStringArray names;
    ReadListEntries(names, &file);
    EXPECT_EQ(names.GetSize(), 0);
    ReadListEntries(names, &file);
    ASSERT_EQ(names.GetSize(), 2);
    EXPECT_STRNE(names[0], names[1]);

    // A member without a name is no element's: it is left out of the copy.
    m_pDocument->AddNamedString(status, pEmpty, "");
    ASSERT_FALSE(status.IsFailure());
    CMemFile blank;
    WriteListEntries(pEmpty, &blank);
    // Still only the closing zero. An empty name must not be written as an entry, since it adds
    // nothing to the two bytes.
    EXPECT_EQ(blank.GetLength(), 2u);
}

// A list's entries end at a zero length; a block that stops after a whole name is cut short, and
// a length past the block or a name without its zero byte is damaged.
TEST_F(TreeTransferTest, ListEntriesTellACutBlockFromADamagedOne) {
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
        DWORD nCode;
        int nNames;
    };
    // A length counts the zero byte, so "AB" has length 3. A cut after a whole name still leaves
    // that name in the array, which is why one case expects an error and one name. Length 4 with
    // three bytes left is refused before the name is added, and so is length 2 over 'A', 'B',
    // whose last byte is not zero.
    const Case cases[] = {
        {"a name and the closing zero", Bytes({3, 0, 'A', 'B', 0, 0, 0}), 0, 1},
        {"nothing at all", {}, WD_E_RECORD_CUT, 0},
        {"a whole name and no closing zero", Bytes({3, 0, 'A', 'B', 0}), WD_E_RECORD_CUT, 1},
        {"a length one past the block", Bytes({4, 0, 'A', 'B', 0}), WD_E_BAD_RECORD, 0},
        {"a name without its zero byte", Bytes({2, 0, 'A', 'B', 0, 0}), WD_E_BAD_RECORD, 0},
    };
    for (const Case& c : cases) {
        std::vector<BYTE> bytes = c.bytes;
        CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
        CStringArray names;
        DWORD nCode = 0;
        try {
            ReadListEntries(names, &file);
        } catch (CStatusException* pException) {
            nCode = pException->GetStatus().GetCode();
            pException->Delete();
        }
        EXPECT_EQ(nCode, c.nCode) << c.what;
        EXPECT_EQ(names.GetSize(), c.nNames) << c.what;
    }
}

TEST_F(TreeTransferTest, OnlyTransferableKindsAreWrittenAndAnEmptyBlockIsNeverCached) {
    CMemFile file;
    // A whole document has no record form in a tree block, so writing one raises instead of
    // producing bytes.
    EXPECT_TRUE(Raises<CAppException>([&] { WriteObjectRecord(m_pDocument, &file); }));
    COleDataSource source;
    CTreeBlockWriter empty(WD_TREE_CONTAINERS);
    // With no record written there is nothing to offer: the call returns FALSE and the source gets
    // no container format, as the test further down confirms.
    EXPECT_FALSE(empty.CacheOn(&source));
    CTreeBlockWriter drawings(WD_TREE_DRAWINGS);
    drawings.Write(m_design.pGate);
    EXPECT_TRUE(drawings.CacheOn(&source));
    EXPECT_FALSE(source.HasFormat(GetTreeClipboardFormat(WD_TREE_CONTAINERS)));
    ASSERT_TRUE(source.HasFormat(GetTreeClipboardFormat(WD_TREE_DRAWINGS)));

    COleDataObject data;
    // The data object reads straight from the source, so the test does not touch the system
    // clipboard.
    data.Attach(&source);
    CTreeTransferBlock block;
    ASSERT_EQ(block.ParseDataObject(WD_TREE_DRAWINGS, &data, &m_engine).GetCode(), 0u);
    EXPECT_EQ(block.GetCount(), 1);
    // The block still holds the drawing from the parse before. A format that is not offered, or no
    // data object at all, is reported as not found, and the old record is dropped too, so a caller
    // cannot take it for the result of the failed parse.
    EXPECT_EQ(block.ParseDataObject(WD_TREE_ITEMS, &data, &m_engine).GetCode(), WD_E_NOT_FOUND);
    EXPECT_EQ(block.ParseDataObject(WD_TREE_DRAWINGS, nullptr, &m_engine).GetCode(), WD_E_NOT_FOUND);
    EXPECT_EQ(block.GetCount(), 0);
}

// A node alone goes out as its object's transfer form and a zero byte, under the format of its
// kind: a container line as its container, the others as their objects; a line of no
// transferable kind or without its object puts nothing out.
TEST_F(TreeTransferTest, ANodeAloneIsItsObjectsRecordAndAZeroByte) {
    CContainerNode board("Board", "Board", kNodeContainer, nullptr, 0, m_design.pBoard, FALSE);
    CNamedListNode logic(nullptr, "Logic", "Logic", kNodeNamedList, nullptr, 0, m_design.pLogic, FALSE);
    CDrawingNode gate(nullptr, "Gate", "Gate", kNodeDrawing33, nullptr, 0, m_design.pGate, FALSE);
    // This line stands over the board, an object that could be transferred. It still puts nothing
    // out, because the kind of the node counts as well as the object.
    CTreeNode plain("Plain", "Plain", kNodePlainObject, nullptr, 0, m_design.pBoard, FALSE);
    const struct {
        CTreeNode* pNode;
        CModelObject* pObject;
        int nFormat;
    } cases[] = {
        {&board, m_design.pBoard, WD_TREE_CONTAINERS},
        {&logic, m_design.pLogic, WD_TREE_NAMED_LISTS},
        {&gate, m_design.pGate, WD_TREE_DRAWINGS},
    };
    for (const auto& c : cases) {
        CMemFile expected;
        CStatus status;
        // The expected bytes come from the object's own save, so the test holds whatever that form
        // contains; only the closing zero byte is added by hand.
        c.pObject->Save2(status, &expected);
        const BYTE end = 0;
        expected.Write(&end, 1);
        const ULONGLONG nLength = expected.GetLength();
        std::vector<BYTE> want(static_cast<size_t>(nLength));
        expected.SeekToBegin();
        expected.Read(want.data(), static_cast<UINT>(nLength));

        COleDataSource source;
        ASSERT_TRUE(c.pNode->RenderData(&source)) << c.nFormat;
        COleDataObject data;
        data.Attach(&source);
        // The file returned is the caller's to delete.
        std::unique_ptr<CFile> pFile(data.GetFileData(GetTreeClipboardFormat(c.nFormat)));
        ASSERT_NE(pFile, nullptr) << c.nFormat;
        // The buffer is 16 bytes longer than needed so that surplus bytes would be read as well.
        // Cutting it to the count actually read then makes the two vectors differ in length as
        // well as in content.
        std::vector<BYTE> got(want.size() + 16);
        got.resize(pFile->Read(got.data(), static_cast<UINT>(got.size())));
        EXPECT_EQ(got, want) << c.nFormat;
    }
    COleDataSource source;
    EXPECT_FALSE(plain.RenderData(&source));
    // A line over an object of no tree format, such as a list's entry.
    CStatus status;
    // The reverse of the plain line above: the node has a drawing's kind, but its object is one
    // that no tree format carries.
    CModelObject* pEntry = static_cast<CNamedList*>(m_design.pLogic)->GetItem(0, status);
    ASSERT_NE(pEntry, nullptr);
    CDrawingNode entry(nullptr, "U1", "U1", kNodeDrawing33, nullptr, 0, pEntry, FALSE);
    EXPECT_FALSE(entry.RenderData(&source)) << "an object of no tree format";
    CContainerNode empty("Empty", "Empty", kNodeContainer, nullptr, 0, nullptr, FALSE);
    EXPECT_FALSE(empty.RenderData(&source)) << "a line without its object";
    EXPECT_FALSE(board.RenderData(nullptr)) << "nowhere to put it";
}

// Blocks from any program: each is refused whole and the block keeps no record.
TEST_F(TreeTransferTest, MalformedBlocksAreRefusedWhole) {
    // The board's head is 14 bytes long: 4 of identity, 4 of name length and 6 for "BOARD" with
    // its zero byte. Its object begins there with the kind byte, and the last 9 bytes of the block
    // are the end marker. The offsets below rest on this layout and change with the container's
    // name.
    const std::vector<BYTE> board = TransferBlock({m_design.pBoard});
    const std::vector<BYTE> gate = TransferBlock({m_design.pGate});
    // Puts a handmade head in front of other bytes, so a case can spoil one field of the head and
    // keep what follows.
    auto withHead = [](std::initializer_list<int> head, const std::vector<BYTE>& rest) {
        std::vector<BYTE> bytes = Bytes(head);
        Append(bytes, rest);
        return bytes;
    };
    // The board's record without its head and end marker.
    const std::vector<BYTE> boardRecord(board.begin() + 14, board.end() - 9);
    std::vector<BYTE> twoThenCut = board;
    twoThenCut.resize(board.size() - 9);
    Append(twoThenCut, std::vector<BYTE>(board.begin(), board.begin() + 20));
    std::vector<BYTE> badEnd = board;
    // The lowest byte of the marker's identity. The kind byte alone does not make an end marker:
    // the identity must be zero too.
    badEnd[badEnd.size() - 9] = 1;
    std::vector<BYTE> badEndLength = board;
    // The lowest byte of the marker's name length, which follows the four bytes of identity.
    // Length 1 turns the last zero into the byte of an empty name, and no kind byte is left.
    badEndLength[badEndLength.size() - 5] = 1;
    std::vector<BYTE> damaged = board;
    // The container's page count (after its named-item record) made negative.
    damaged[14 + 12] = 0xff;
    // Together the two bytes read as a 16-bit -1.
    damaged[14 + 13] = 0xff;

    struct Case {
        const char* what;
        int nFormat;
        std::vector<BYTE> bytes;
    };
    const Case cases[] = {
        {"nothing at all", WD_TREE_CONTAINERS, {}},
        {"no end marker", WD_TREE_CONTAINERS, std::vector<BYTE>(board.begin(), board.end() - 9)},
        {"the end marker cut short", WD_TREE_CONTAINERS, std::vector<BYTE>(board.begin(), board.end() - 1)},
        {"a second record cut inside its head", WD_TREE_CONTAINERS, twoThenCut},
        {"an end marker with an identity", WD_TREE_CONTAINERS, badEnd},
        {"an end marker with a name length", WD_TREE_CONTAINERS, badEndLength},
        {"name length 0", WD_TREE_CONTAINERS, withHead({1, 0, 0, 0, 0, 0, 0, 0}, board)},
        {"a negative name length", WD_TREE_CONTAINERS, withHead({1, 0, 0, 0, 0xfe, 0xff, 0xff, 0xff}, board)},
        {"a name past the block", WD_TREE_CONTAINERS, withHead({1, 0, 0, 0, 0, 0, 1, 0, 'B'}, {})},
        {"an empty name", WD_TREE_CONTAINERS,
         [&] {
             // The object and the end marker are those of a good block, so the empty name is the
             // only reason to refuse it. Reading a head accepts an empty name; the parse of a
             // block is stricter.
             std::vector<BYTE> b = withHead({1, 0, 0, 0, 1, 0, 0, 0, 0}, boardRecord);
             Append(b, kEnd);
             return b;
         }()},
        {"a container under the item format", WD_TREE_ITEMS, board},
        {"a drawing under the container format", WD_TREE_CONTAINERS, gate},
        {"a container under the named-list format", WD_TREE_NAMED_LISTS, board},
        {"a record that does not read", WD_TREE_CONTAINERS, damaged},
        {"a block of a document format", WD_TREE_MODEL_DOCUMENTS, board},
    };
    for (const Case& c : cases) {
        // A new block for each case, so the count of 0 cannot be left over from another one.
        CTreeTransferBlock block;
        EXPECT_TRUE(Parse(block, c.nFormat, c.bytes).IsFailure()) << c.what;
        EXPECT_EQ(block.GetCount(), 0) << c.what;
    }
    // Every shorter prefix of a good block is refused.
    const std::vector<BYTE> list = TransferBlock({m_design.pLogic});
    // Runs from no bytes at all to one byte short of the block. A prefix that ended neatly between
    // two fields and was accepted would show up here with its length n.
    for (size_t n = 0; n < list.size(); ++n) {
        CTreeTransferBlock block;
        EXPECT_TRUE(block.Parse(WD_TREE_NAMED_LISTS, list.data(), n, &m_engine).IsFailure()) << n;
    }
    // Bytes after the end marker are not read (a block may be rounded up).
    std::vector<BYTE> padded = board;
    Append(padded, Bytes({0xcc, 0xcc, 0xcc}));
    CTreeTransferBlock block;
    EXPECT_EQ(Parse(block, WD_TREE_CONTAINERS, padded).GetCode(), 0u);
}

TEST_F(TreeTransferTest, AParseLeavesTheDesignAsItWas) {
    const std::vector<BYTE> bytes = TransferBlock({m_design.pBoard, m_design.pPower});
    CStatus status;
    const int nContainers = m_pDocument->GetItemContainers()->GetCount();
    // Building the design may have marked the document as modified. Clearing the flag first makes
    // the test at the end speak of the parse alone.
    m_pDocument->SetModifiedFlag(FALSE);
    CTreeTransferBlock block;
    ASSERT_EQ(Parse(block, WD_TREE_CONTAINERS, bytes).GetCode(), 0u);
    EXPECT_EQ(m_pDocument->GetItemContainers()->GetCount(), nContainers);
    EXPECT_FALSE(m_pDocument->IsModified());
}

} // namespace
