/*
 * Checks a drawing page from its stored settings record up to the elements placed on it. The
 * record tests work on raw bytes and need no page; the fixture tests then run a page against a
 * test owner that supplies the page names and the element id counter. Values written through the
 * page's setters or straight into its record feed the same getters, so unit, margin and point
 * index results are checked against the record's fields. The creation, lookup and removal tests
 * share one pattern: the status tells the outcome, and a refused call must leave ids, lists and
 * record as they were. The last test covers the static table of operations per kind, which
 * outlives a single test and is therefore restored.
 */
#include "page_test_fixture.h"

#include "dbcore/objects/kind_table.h"
#include "dbcore/properties/property_desc.h"
#include "elements/wires/point_node.h"
#include "elements/wires/quad_node.h"

#include <gtest/gtest.h>

#include <cstring>

using wd_test::AsTest;
using wd_test::CTestElement;
using wd_test::CTestOwner;

// --- Settings record ---

TEST(PageRecordTest, RoundTripsFieldByFieldAtTheirOffsets) {
    PageRecord r;
    r.created = 0x01020304;
    r.width = 9700;
    r.height = 7200;
    r.unitLength = 250;
    r.zoneColumns = 8;
    r.zoneRows = 6;
    r.reserved42 = 0xBEEF;
    r.verticalMargin = 500;
    r.horizontalMargin = 700;
    r.metric = 1;
    r.display[6] = 7;
    uint8_t bytes[PageRecord::kSize];
    r.ToBytes(bytes);
    // Puts four bytes together lowest first, so 0x01020304 is stored as 04 03 02 01. Reading the
    // buffer by hand keeps the layout check independent of the record's own reader, which could
    // otherwise hide an offset wrong in both directions.
    auto u32 = [&](int off) {
        return static_cast<uint32_t>(bytes[off] | bytes[off + 1] << 8 | bytes[off + 2] << 16 |
                                     bytes[off + 3] << 24);
    };
    EXPECT_EQ(u32(0), 0x01020304u);
    EXPECT_EQ(u32(24), 9700u);
    EXPECT_EQ(u32(28), 7200u);
    EXPECT_EQ(u32(32), 250u);
    EXPECT_EQ(bytes[38], 8);
    EXPECT_EQ(bytes[40], 6);
    EXPECT_EQ(u32(44), 500u); // the vertical margin first, as every file written so far holds it
    EXPECT_EQ(u32(48), 700u);
    EXPECT_EQ(u32(52), 48u); // default display choice
    EXPECT_EQ(u32(92), 1u);
    EXPECT_EQ(u32(124), 1u);
    // The display values are four bytes each and start at offset 128, so display[6] sits at 128 +
    // 6 * 4 = 152 and fills the last four of the record's 156 bytes.
    EXPECT_EQ(u32(152), 7u);

    CMemFile file;
    CStatus status;
    r.Write(status, &file);
    ASSERT_EQ(status.GetCode(), 0u);
    EXPECT_EQ(file.GetLength(), 156u);
    file.SeekToBegin();
    PageRecord back;
    back.Read(status, &file);
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_EQ(back, r);
}

TEST(PageRecordTest, RefusesZeroUnitLengthAndCutRecords) {
    PageRecord r;
    r.width = 1234;
    uint8_t bytes[PageRecord::kSize];
    r.ToBytes(bytes);
    // Offsets 32 to 35 hold the unit length. Page sizes are divided by it, so a record with zero
    // there must not reach a page.
    bytes[32] = bytes[33] = bytes[34] = bytes[35] = 0;
    PageRecord target;
    target.width = 42;
    EXPECT_EQ(target.FromBytes(bytes).GetCode(), WD_E_BAD_RECORD);
    EXPECT_EQ(target.width, 42u) << "a refused record leaves the page's as it was";

    // Only 100 of the 156 bytes are there, and they still contain the zero unit length. The
    // expected code is the one for a cut record, so the missing length has to be noticed before
    // the values are judged.
    CMemFile cut;
    cut.Write(bytes, 100);
    cut.SeekToBegin();
    CStatus status;
    target.Read(status, &cut);
    EXPECT_EQ(status.GetCode(), WD_E_RECORD_CUT);
    EXPECT_EQ(target.width, 42u);
}

// Letters count without a zero digit: 26 labels of one letter, 676 of two and 17576 of three. AA
// is therefore index 26, AAA is 26 + 676 = 702 and ZZZ is 18278 - 1 = 18277. When not counted from
// the origin, the index is mirrored first: 0 of 4 becomes 3, which is D, and 0 of 10 becomes 9,
// shown as 10.
TEST(PageRecordTest, ZoneLabels) {
    struct Case {
        int index, count;
        BOOL lettered, fromOrigin;
        const char* text;
    } cases[] = {{0, 10, TRUE, TRUE, "A"},
                 {25, 30, TRUE, TRUE, "Z"},
                 {26, 30, TRUE, TRUE, "AA"},
                 {53, 60, TRUE, TRUE, "BB"},
                 {0, 10, FALSE, TRUE, "1"},
                 {0, 10, FALSE, FALSE, "10"},
                 {0, 4, TRUE, FALSE, "D"},
                 {51, 60, TRUE, TRUE, "AZ"},
                 {701, 800, TRUE, TRUE, "ZZ"},
                 // Past ZZ the letters go on (AAA), never into the punctuation after Z.
                 {702, 800, TRUE, TRUE, "AAA"},
                 {727, 800, TRUE, TRUE, "AAZ"},
                 {728, 800, TRUE, TRUE, "ABA"},
                 {18277, 20000, TRUE, TRUE, "ZZZ"}};
    for (const Case& c : cases)
        EXPECT_STREQ(FormatZoneLabel(c.index, c.count, c.lettered, c.fromOrigin), c.text) << c.index;
}

// --- Units ---

class DrawingPageTest : public ::testing::Test {
protected:
    // The page takes the second of the owner's two names, which is what makes its page number 2 in
    // the tests below.
    DrawingPageTest() {
        m_owner.m_names = {"one", "two"};
        m_pPage = std::make_unique<CDrawingPage>(&m_owner, "two");
    }
    // The order of these members matters: they are destroyed from the last to the first, so the
    // page goes while the owner it points to and the kinds still exist.
    wd_test::CTestKinds m_kinds;
    CTestOwner m_owner;
    std::unique_ptr<CDrawingPage> m_pPage;
};

TEST_F(DrawingPageTest, InchAndMillimetreUnits) {
    // A reference into the page, not a copy: writing a field here changes what the getters answer
    // at once, without a setter in between.
    PageRecord& r = m_pPage->GetRecord();
    CStatus status;
    m_pPage->SetPaperSize(status, 9700, 7200);
    // Paper sizes are ten times finer than the unit length: 9700 * 10 / 100 = 970, with 100 being
    // the unit length of a fresh record.
    EXPECT_EQ(m_pPage->GetPrintableArea(false).cx, 970);
    EXPECT_EQ(m_pPage->GetPrintableArea(false).cy, 720);
    EXPECT_DOUBLE_EQ(m_pPage->GetUnitsPerInch(), 100.0);
    EXPECT_DOUBLE_EQ(m_pPage->GetUnitsFactor(), 100.0);
    EXPECT_DOUBLE_EQ(m_pPage->GetRoundedScale(), 1.0);
    r.metric = 1;
    EXPECT_DOUBLE_EQ(m_pPage->GetUnitsPerInch(), 2540.0);
    EXPECT_DOUBLE_EQ(m_pPage->GetUnitsFactor(), 100.0);
    EXPECT_DOUBLE_EQ(m_pPage->GetRoundedScale(), 25.4);
    r.metric = 0;
    r.unitLength = 300;
    // 100 / 300 is rounded to two decimals here, while the printable area below divides by the
    // full unit length and not by this rounded scale.
    EXPECT_DOUBLE_EQ(m_pPage->GetRoundedScale(), 0.33);
    EXPECT_EQ(m_pPage->GetPrintableArea(false).cx, 323); // 97000 / 300, truncated
    r.width = 1000000000;
    r.unitLength = 1000;
    // The product in between is 1000000000 * 10, which needs more than 32 bits although the
    // result, after dividing by 1000, fits again.
    EXPECT_EQ(m_pPage->GetPrintableArea(false).cx, 10000000) << "no 32-bit overflow";
}

TEST_F(DrawingPageTest, MarginsConvertBothWaysAndOnlyPaperSizeMarksModified) {
    PageRecord& r = m_pPage->GetRecord();
    CStatus status;
    r.width = 9700;
    r.height = 7200;
    r.verticalMargin = 500;
    EXPECT_EQ(m_pPage->GetVerticalMargin(status), 50);
    // The vertical margin is taken off at both ends, 720 - 2 * 50 = 620. It leaves the width
    // alone, which only the horizontal margin, still 0 here, would reduce.
    EXPECT_EQ(m_pPage->GetPrintableArea(true).cy, 620);
    EXPECT_EQ(m_pPage->GetPrintableArea(true).cx, 970);

    // The way back multiplies by the unit length and divides by ten: 50 * 100 / 10 = 500 and 33 *
    // 100 / 10 = 330. Reading the 330 again must give 33, so a margin survives being read and
    // stored.
    m_pPage->SetVerticalMargin(status, 50);
    m_pPage->SetHorizontalMargin(status, 33);
    EXPECT_EQ(r.verticalMargin, 500u);
    EXPECT_EQ(r.horizontalMargin, 330u);
    EXPECT_EQ(m_pPage->GetHorizontalMargin(status), 33);
    EXPECT_FALSE(m_pPage->IsModified());
    m_pPage->SetPaperSize(status, 11000, 8500);
    EXPECT_TRUE(m_pPage->IsModified());
    EXPECT_EQ(m_pPage->GetPaperSize(status).cx, 11000);
}

TEST_F(DrawingPageTest, PageNumberIsThePositionOfItsName) {
    CStatus status;
    EXPECT_EQ(m_pPage->GetPageNumber(status), 2);
    // Renaming the page does not touch the owner's list of names. The new name has no position
    // there, and 0 together with the status marks that, since real page numbers start at 1.
    m_pPage->SetPageName("gone");
    EXPECT_EQ(m_pPage->GetPageNumber(status), 0);
    EXPECT_EQ(status.GetCode(), WD_E_NOT_FOUND);
}

// --- Creation, ids, lookups ---

TEST_F(DrawingPageTest, CreatorsListElementsWithIdsFromTheOwner) {
    CStatus status;
    // A second page of the same owner. Ids come from the owner's one counter, so an element placed
    // here takes the next number and ids do not repeat between the pages of an owner.
    CDrawingPage other(&m_owner, "one");
    CModelObject* p1 = m_pPage->AddKind78Element(status, "n", nullptr, 10, 20, 1, 1);
    ASSERT_NE(p1, nullptr);
    CModelObject* p2 = other.AddKind78Element(status, "n", nullptr, 0, 0, 0, 0);
    EXPECT_EQ(wd_elem::GetElementId(p1), 1);
    EXPECT_EQ(wd_elem::GetElementId(p2), 2);
    EXPECT_EQ(AsTest(p1)->m_args.nOrientation, 1);
    EXPECT_EQ(AsTest(p1)->m_x, 10);

    struct Creator {
        const char* what;
        std::function<CModelObject*()> make;
        CDrawingPage::EList list;
    } creators[] = {
        {"65", [&] { return m_pPage->AddKind65Element(status, nullptr, "d"); }, CDrawingPage::kKind65List},
        {"12", [&] { return m_pPage->AddKind12Element(status, "i"); }, CDrawingPage::kInstances},
        {"wire",
         [&] {
             return m_pPage->AddLineElement(status, {0, 0}, {10, 0}, 48);
         },
         CDrawingPage::kPolylines},
        {"bus", [&] { return m_pPage->AddBusLine(status, 0, 0, 0, 10, 3); }, CDrawingPage::kPolylines},
        {"23", [&] { return m_pPage->AddKind23Element(status, "a", nullptr, 0, 0, 0, 0); },
         CDrawingPage::kKind23List},
        {"77", [&] { return m_pPage->AddKind77Element(status, "", "x", "y", "z", nullptr, 0, 0, 0, 0); },
         CDrawingPage::kKind77List},
        {"37", [&] { return m_pPage->AddKind37Element(status, "b", nullptr, 0, 0, 0, 0); },
         CDrawingPage::kKind37List},
        {"38", [&] { return m_pPage->AddKind38Element(status, "c", nullptr, 0, 0, 0, 0); },
         CDrawingPage::kKind38List},
        {"30", [&] { return m_pPage->AddKind30Element(status, 5, 6, 2); }, CDrawingPage::kBlockElements},
        {"57",
         [&] {
             int32_t values[3] = {1, 2, 3};
             return m_pPage->AddBlockElementOfKind(status, 57, values, 3, 0, 0, 0);
         },
         CDrawingPage::kBlockElements},
    };
    // The two kind-78 elements above have used up ids 1 and 2, so the first creator in the table
    // must receive 3. Each later one takes exactly one more, which makes the order of the table
    // irrelevant to the ids but not the number of creators run.
    int32_t nExpectedId = 2;
    // Has to be asked before the loop: it shows that placing the kind-78 elements did not mark the
    // page, so the mark found at the end comes from the creators in the table.
    EXPECT_FALSE(m_pPage->IsModified());
    for (auto& c : creators) {
        CModelObject* p = c.make();
        ASSERT_NE(p, nullptr) << c.what;
        EXPECT_EQ(status.GetCode(), 0u) << c.what;
        EXPECT_EQ(wd_elem::GetElementId(p), ++nExpectedId) << c.what;
        const CShortPtrArray& list = m_pPage->GetList(c.list);
        // Looks at the tail of the list because some creators share one: the wire and the bus both
        // go to the polylines, kinds 30 and 57 both to the block elements. New elements are
        // appended, so the latest is the last.
        EXPECT_EQ(list.GetAt(list.GetSize() - 1), p) << c.what;
    }
    EXPECT_EQ(m_owner.GetElementIdCounter(), nExpectedId);
    EXPECT_TRUE(m_pPage->IsModified()) << "a kind-65 element placed marks its page changed";
}

TEST_F(DrawingPageTest, RejectedNamesTakeNoId) {
    CStatus status;
    ASSERT_NE(m_pPage->AddKind12ElementAt(status, "U1", {1, 2, 3, 4}, 0, 0, 0, 0, 48), nullptr);
    // Read after U1 is placed and before the refusals. Every case below must fail before it draws
    // an id; one drawn too early would leave a gap in the numbering and show up in the comparison
    // after the loop.
    int32_t nCounter = m_owner.GetElementIdCounter();
    struct Case {
        const char* what;
        std::function<CModelObject*()> make;
        DWORD code;
    } cases[] = {
        {"duplicate instance", [&] { return m_pPage->AddKind12ElementAt(status, "U1", {}, 0, 0, 0, 0, 48); },
         WD_E_INSTANCE_NAME_TAKEN},
        {"plain duplicate",
         [&] { return m_pPage->AddInstanceElementPlain(status, "x", "U1", nullptr, nullptr); },
         WD_E_INSTANCE_NAME_TAKEN},
        {"no list entry",
         [&] { return m_pPage->AddInstanceElement(status, "U2", "", nullptr, nullptr, 0, 0, 0, 0, 48); },
         WD_E_DEFINITION_NOT_IN_LIST},
        {"23 unnamed", [&] { return m_pPage->AddKind23Element(status, "", nullptr, 0, 0, 0, 0); },
         WD_E_NET_NAME_EMPTY},
        {"37 unnamed", [&] { return m_pPage->AddKind37Element(status, "", nullptr, 0, 0, 0, 0); },
         WD_E_NET_NAME_EMPTY},
        {"38 unnamed", [&] { return m_pPage->AddKind38Element(status, "", nullptr, 0, 0, 0, 0); },
         WD_E_NET_NAME_EMPTY},
        {"bus not a range",
         [&] {
             return m_pPage->AddNamedBus(status, "D", {0, 0}, {0, 5}, 48);
         },
         WD_E_NOT_A_RANGE_NAME},
        {"one point",
         [&] {
             POINT pt{1, 1};
             return m_pPage->AddWireFromPoints(status, &pt, 1, 48);
         },
         WD_E_INVALID_ARG},
        {"block kind 54", [&] { return m_pPage->AddBlockElementOfKind(status, 54, nullptr, 0, 0, 0, 0); },
         WD_E_INVALID_ARG},
        {"block kind 64", [&] { return m_pPage->AddBlockElementOfKind(status, 64, nullptr, 0, 0, 0, 0); },
         WD_E_INVALID_ARG},
        {"11 block values",
         [&] {
             // One more than the ten values a block element holds; the call with exactly ten,
             // further down, must pass.
             int32_t values[11] = {};
             return m_pPage->AddBlockElementOfKind(status, 62, values, 11, 0, 0, 0);
         },
         WD_E_INVALID_ARG},
        {"block values missing",
         [&] { return m_pPage->AddBlockElementOfKind(status, 62, nullptr, 2, 0, 0, 0); }, WD_E_INVALID_ARG},
    };
    for (auto& c : cases) {
        EXPECT_EQ(c.make(), nullptr) << c.what;
        EXPECT_EQ(status.GetCode(), c.code) << c.what;
    }
    EXPECT_EQ(m_owner.GetElementIdCounter(), nCounter);
    // An empty name is never a duplicate.
    EXPECT_NE(m_pPage->AddKind12ElementAt(status, "", {}, 0, 0, 0, 0, 48), nullptr);
    EXPECT_NE(m_pPage->AddKind12ElementAt(status, "", {}, 0, 0, 0, 0, 48), nullptr);
    EXPECT_NE(m_pPage->AddNamedBus(status, "D[0:7]", {0, 0}, {0, 5}, 48), nullptr);
    // A block element takes up to ten values, of kinds 55 to 63.
    const int32_t values[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    EXPECT_NE(m_pPage->AddBlockElementOfKind(status, 62, values, 10, 0, 0, 0), nullptr);
    // A null pointer is accepted together with a count of 0. It is refused above with a count of
    // 2, where values are promised but not given. Kinds 55 and 63 are the outermost ones allowed,
    // next to the refused 54 and 64.
    EXPECT_NE(m_pPage->AddBlockElementOfKind(status, 55, nullptr, 0, 0, 0, 0), nullptr);
    EXPECT_NE(m_pPage->AddBlockElementOfKind(status, 63, nullptr, 0, 0, 0, 0), nullptr);
}

TEST_F(DrawingPageTest, FindsByIdNameAndKind) {
    CStatus status;
    // The order of these six calls fixes the ids used below: the instance is 1, then kind 38 is 2,
    // kind 23 is 3, kind 65 is 4, kind 61 is 5 and the wire is 6.
    CModelObject* pInstance = m_pPage->AddKind12Element(status, "U7");
    CModelObject* p38 = m_pPage->AddKind38Element(status, "gnd", nullptr, 0, 0, 0, 0);
    CModelObject* p23 = m_pPage->AddKind23Element(status, "vcc", nullptr, 0, 0, 0, 0);
    CModelObject* p65 = m_pPage->AddKind65Element(status, nullptr, "t");
    CModelObject* p61 = m_pPage->AddBlockElementOfKind(status, 61, nullptr, 0, 0, 0, 0);
    CModelObject* pWire = m_pPage->AddLineElement(status, {0, 0}, {1, 0}, 48);

    EXPECT_EQ(m_pPage->FindInstanceByName("U7", status), pInstance);
    EXPECT_EQ(m_pPage->FindInstanceByName("u7", status), nullptr) << "case-sensitive";
    EXPECT_EQ(status.GetCode(), WD_E_NOT_FOUND);
    EXPECT_EQ(m_pPage->FindInstanceById(1, status), pInstance);
    EXPECT_EQ(m_pPage->FindElement23ByName("vcc", status), p23);
    EXPECT_EQ(m_pPage->FindElement65ById(4, status), p65);
    EXPECT_EQ(m_pPage->FindElementById(6, status), pWire);
    // Id 1 exists, but it belongs to the instance, and this search does not cover instances. They
    // have a lookup of their own, as used above.
    EXPECT_EQ(m_pPage->FindElementById(1, status), nullptr);

    // Kind 0 leaves the kind open, so id 2 is found with 0 as well as with 38 but not with 37. The
    // instance answers to kind 13. Kind 65 and the wire are outside this search: ids 4 and 6 exist
    // and are still reported as not found.
    struct Case {
        int32_t id;
        int kind;
        CModelObject* expected;
    } cases[] = {{2, 0, p38},  {2, 38, p38},     {2, 37, nullptr}, {1, 13, pInstance}, {3, 23, p23},
                 {5, 61, p61}, {5, 60, nullptr}, {4, 65, nullptr}, {6, 0, nullptr}};
    for (const Case& c : cases) {
        EXPECT_EQ(m_pPage->FindElementByIdAndKind(c.id, c.kind, status), c.expected) << c.id << "/" << c.kind;
        // A hit must also clear the code left by a miss before it, as when id 1 follows the failed
        // search for id 2 with kind 37.
        EXPECT_EQ(status.GetCode(), c.expected != nullptr ? 0u : WD_E_NOT_FOUND) << c.id << "/" << c.kind;
    }
}

TEST_F(DrawingPageTest, ChildItemAtPoint) {
    CStatus status;
    CTestElement pin1(m_pPage.get(), 16, 0, ""), pin2(m_pPage.get(), 84, 0, ""),
        wire(m_pPage.get(), 20, 0, "");
    CPointNode node(10, 10), lone(20, 20);
    // The wire is put in before the pin, so the child item has to be picked by its kind and not by
    // being first at the point. Kinds 16 and 84 count as child items here, kind 20 does not.
    node.GetObjects().Add(&wire);
    node.GetObjects().Add(&pin1);
    lone.GetObjects().Add(&wire);
    m_pPage->GetPointIndex().AddPoint(10, 10, &node);
    m_pPage->GetPointIndex().AddPoint(20, 20, &lone);

    // An arbitrary value that no lookup sets, so that a status left untouched can be told from one
    // reset to 0.
    status = 7;
    EXPECT_EQ(m_pPage->FindChildItemAtPoint(5, 5, status), nullptr);
    EXPECT_EQ(status.GetCode(), 7u) << "no node: the status is left alone";
    EXPECT_EQ(m_pPage->FindChildItemAtPoint(10, 10, status), &pin1);
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_EQ(m_pPage->FindChildItemAtPoint(20, 20, status), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_NOT_FOUND);
    // The index refers to this very node, so an object added now is seen by the next query. With
    // two child items at the point the lookup picks neither and reports that there are several.
    node.GetObjects().Add(&pin2);
    EXPECT_EQ(m_pPage->FindChildItemAtPoint(10, 10, status), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_SEVERAL_CHILD_ITEMS);
    EXPECT_EQ(m_pPage->CountObjectsAtPoint(10, 10), 3);
    EXPECT_EQ(m_pPage->CountObjectsAtPoint(1, 1), 0);
    // The nodes are locals while the page belongs to the fixture and lives longer. Both points
    // have to leave the index before this function ends, or it would keep pointers to destroyed
    // nodes.
    m_pPage->GetPointIndex().RemovePoint(10, 10);
    m_pPage->GetPointIndex().RemovePoint(20, 20);
}

// --- Removal ---

TEST_F(DrawingPageTest, RemoversTakeElementsOffWithoutDeleting) {
    CStatus status;
    CDrawingPage other(&m_owner, "one");
    CModelObject* p65 = m_pPage->AddKind65Element(status, nullptr, "t");
    CModelObject* p77 = other.AddKind77Element(status, "n", "", "", "", nullptr, 0, 0, 0, 0);
    CModelObject* pWire = other.AddLineElement(status, {0, 0}, {5, 0}, 48);
    CModelObject* p23 = m_pPage->AddKind23Element(status, "vcc", nullptr, 0, 0, 0, 0);

    CTestElement stranger(m_pPage.get(), 65, 99, "");
    EXPECT_EQ(m_pPage->RemoveElement65(&stranger).GetCode(), 0u) << "kind 65 answers 0 also when absent";
    EXPECT_EQ(m_pPage->RemoveElement77(p77).GetCode(), WD_E_NOT_FOUND);
    // A polyline of another page keeps its labels and points.
    EXPECT_EQ(m_pPage->RemovePolylineElement(pWire).GetCode(), WD_E_NOT_FOUND);
    // The detach count stays 0 because the page must find the polyline in its own list before it
    // detaches anything. Detaching first would strip an element that stays on the other page.
    EXPECT_EQ(AsTest(pWire)->m_nDetached, 0);
    EXPECT_EQ(other.GetList(CDrawingPage::kPolylines).GetSize(), 1);

    // Taken after the stranger was created, so the only thing that could change the number before
    // it is compared is a remover deleting its element.
    int nLive = CTestElement::s_nLive;
    EXPECT_EQ(m_pPage->RemoveElement65(p65).GetCode(), 0u);
    EXPECT_EQ(m_pPage->RemoveElementOfKind(p23).GetCode(), 0u);
    EXPECT_EQ(AsTest(p23)->m_nDetached, 1);
    EXPECT_EQ(CTestElement::s_nLive, nLive) << "the caller owns what a remover hands back";
    EXPECT_TRUE(m_pPage->GetList(CDrawingPage::kKind65List).IsEmpty());
    EXPECT_TRUE(m_pPage->GetList(CDrawingPage::kKind23List).IsEmpty());
    // The elements are in no list of the page any more, so nothing else frees them and deleting
    // them here leaves no stale entry behind.
    delete p65;
    delete p23;
}

TEST_F(DrawingPageTest, PropertyTableReadsAndSetsTheRecord) {
    CStatus status;
    m_pPage->SetPropertyText(status, "Width", "11000");
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_EQ(m_pPage->GetRecord().width, 11000u);
    EXPECT_TRUE(m_pPage->IsModified()) << "the width goes through SetPaperSize";
    // The width above marked the page as modified. The mark is cleared through the owner so that
    // the check further down speaks only of the settings stored in between.
    m_owner.ClearModified();
    m_pPage->SetBuiltinPropertyValue(status, "Zone columns", CTypedValue::MakeWord(WD_TYPE_INT_B, 70000));
    // The field has 16 bits: 70000 - 65536 = 4464. The value is cut down, not refused.
    EXPECT_EQ(m_pPage->GetRecord().zoneColumns, 4464) << "the low 16 bits";
    m_pPage->SetBuiltinPropertyValue(status, "Rows lettered", CTypedValue::MakeWord(WD_TYPE_BOOL, 0));
    EXPECT_EQ(m_pPage->GetRecord().zoneRowsLettered, 0);
    // The property names count from 1 and the array from 0, so setting 3 is element 2. The
    // negative value shows that the sign is kept.
    m_pPage->SetBuiltinPropertyValue(status, "Setting 3", CTypedValue::MakeWord(WD_TYPE_INT_B, -5));
    EXPECT_EQ(m_pPage->GetRecord().integerSettings[2], -5);
    EXPECT_FALSE(m_pPage->IsModified()) << "the other settings are stored silently";
    EXPECT_STREQ(m_pPage->GetPropertyText("Page number", status), "2");
    m_pPage->SetPropertyText(status, "Page number", "3");
    EXPECT_EQ(status.GetCode(), WD_E_READ_ONLY_PROPERTY);
    // Switches 1 to 6 pass over the slot at offset 136 (switch 3 sits at offset 140); others are
    // refused and change nothing.
    const int slots[] = {0, 1, 3, 4, 5, 6};
    // Runs one past each end of the valid range 1 to 6. The stored value differs for each switch,
    // so a write to the wrong slot shows: switch 3 puts 12 into display[3], at offset 128 + 3 * 4
    // = 140. Comparing the whole record also catches a change to any other compared field.
    for (int nSwitch = 0; nSwitch <= 7; ++nSwitch) {
        const PageRecord before = m_pPage->GetRecord();
        m_pPage->SetDisplaySwitch(status, nSwitch, 9 + nSwitch);
        PageRecord expected = before;
        if (nSwitch >= 1 && nSwitch <= 6)
            expected.display[slots[nSwitch - 1]] = 9 + nSwitch;
        EXPECT_EQ(status.GetCode(), nSwitch >= 1 && nSwitch <= 6 ? 0u : WD_E_INVALID_ARG) << nSwitch;
        EXPECT_EQ(m_pPage->GetRecord(), expected) << nSwitch;
    }
    // No switch in the loop may have reached the slot that is passed over, so it still holds the
    // value of a fresh record.
    EXPECT_EQ(m_pPage->GetRecord().display[2], PageRecord().display[2]);
}

TEST(PageDefaultsTest, ANewPageStartsFromItsDocumentsDefaultRecord) {
    wd_test::CDocumentOwner owner;
    CStatus status;
    // A reference to the document's own record: the changes below alter the defaults themselves
    // and have to be made before the page is built, since the page takes them over in its
    // constructor.
    PageRecord& defaults = owner.m_document.GetPageDefaults(status);
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_EQ(defaults, PageRecord()) << "a new document's defaults are the record's own";
    EXPECT_EQ(defaults.verticalMargin, 0u);
    EXPECT_EQ(defaults.display[6], 0);
    defaults.width = 11000;
    defaults.height = 8500;
    defaults.metric = 1;
    defaults.zoneColumns = 8;
    defaults.verticalMargin = 250;
    defaults.display[6] = 1;

    // The creation time cannot be known in advance, so the clock is read on both sides of the
    // constructor and the page's time has to lie between the two, ends included.
    const auto nBefore = static_cast<uint32_t>(CTime::GetCurrentTime().GetTime32());
    CDrawingPage page(&owner, "P1");
    const auto nAfter = static_cast<uint32_t>(CTime::GetCurrentTime().GetTime32());
    PageRecord expected = defaults;
    // The page puts its own time in place of the one in the defaults, and uses the same one for
    // created and modified. Copying it into the expected record lets all the other fields be
    // compared in one step.
    expected.created = expected.modified = page.GetRecord().created;
    EXPECT_EQ(page.GetRecord(), expected);
    EXPECT_GE(page.GetRecord().created, nBefore);
    EXPECT_LE(page.GetRecord().created, nAfter);
    EXPECT_EQ(page.GetPointIndex().GetRect().right, 11000);
    EXPECT_EQ(page.GetPointIndex().GetRect().bottom, 8500);

    defaults.width = 1;
    EXPECT_EQ(page.GetRecord().width, 11000u) << "the page holds a copy";

    CTestOwner plain;
    CDrawingPage loose(&plain, "P2");
    EXPECT_EQ(loose.GetRecord().width, 0u) << "without a document: a fresh record";
    EXPECT_EQ(loose.GetRecord().unitLength, 100u);
}

// The point index is bounded by the page: an index of one leaf answers every query by a scan.
TEST_F(DrawingPageTest, ThePointIndexFollowsThePageSize) {
    auto rectIs = [](const RECT& r, RECT e) {
        return r.left == e.left && r.top == e.top && r.right == e.right && r.bottom == e.bottom;
    };
    // The reference is kept across every change of size below, so the page has to rebuild its
    // index in place; a new object would leave this one dangling.
    CQuadNode& index = m_pPage->GetPointIndex();
    EXPECT_TRUE(rectIs(index.GetRect(), {-32768, -32768, 32767, 32767})) << "a record without a size";
    EXPECT_FALSE(index.IsLeaf());

    CStatus status;
    int nObject = 0;
    // The point is attached while the index still spans the full 16-bit range, and it lies inside
    // the later, smaller page too. Each rebuild must carry the same node over, as the pointer
    // comparisons show.
    CPointNode* pNode = AttachAtPoint(index, 3000, 100, &nObject, false);
    m_pPage->SetPaperSize(status, 4000, 2500);
    EXPECT_TRUE(rectIs(index.GetRect(), {0, 0, 4000, 2500}));
    EXPECT_EQ(index.FindPoint(3000, 100), pNode) << "the rebuilt index keeps its points";

    ASSERT_EQ(m_pPage->GetRecord().height, 2500u);
    // Setting one dimension leaves the other as it was: the height stays 2500 in the new bounds.
    // The width of 90000 is beyond what a 16-bit coordinate can hold, so the bound stops at 32767.
    m_pPage->SetPropertyText(status, "Width", "90000");
    EXPECT_TRUE(rectIs(index.GetRect(), {0, 0, 32767, 2500})) << "kept to 16-bit coordinates";
    m_pPage->SetPropertyText(status, "Height", "3000");
    EXPECT_TRUE(rectIs(index.GetRect(), {0, 0, 32767, 3000})) << "the height alone";
    EXPECT_EQ(index.FindPoint(3000, 100), pNode);
}

// --- The table of the kinds' page operations ---

namespace {

// Serves as a recognisable entry for the table: the test compares its address and does not call
// it.
CModelObject* CopyNothing(CDrawingPage*, CModelObject*, CStatus& status) {
    status = 0;
    return nullptr;
}

} // namespace

// Every kind up to the last takes operations; a number outside the kinds has none and keeps none.
TEST(PageElementTableTest, TheLastKindTakesOperationsAndNoNumberBeyondTheKindsDoes) {
    CPageElementOps ops;
    ops.pfnCopy = &CopyNothing;
    // Emptying the entry first makes sure that the function found after the merge came from the
    // merge. The table is static, so the former operations are kept and put back at the end;
    // otherwise later tests in the same process would meet this one's entry.
    const CPageElementOps saved = CPageElementTable::Replace(WD_MAX_KIND, CPageElementOps());
    CPageElementTable::Merge(WD_MAX_KIND, ops);
    EXPECT_EQ(CPageElementTable::Get(WD_MAX_KIND).pfnCopy, &CopyNothing);
    CPageElementTable::Replace(WD_MAX_KIND, saved);

    for (int nKind : {-1, WD_MAX_KIND + 1}) {
        CPageElementTable::Merge(nKind, ops);
        EXPECT_EQ(CPageElementTable::Get(nKind).pfnCopy, nullptr) << nKind;
        // Replace hands back what was stored before. The first call shows that the merge left
        // nothing, and the second, that the first call's own operations were not kept either.
        EXPECT_EQ(CPageElementTable::Replace(nKind, ops).pfnCopy, nullptr) << nKind;
        EXPECT_EQ(CPageElementTable::Replace(nKind, CPageElementOps()).pfnCopy, nullptr)
            << nKind << ": nothing was kept";
    }
}
