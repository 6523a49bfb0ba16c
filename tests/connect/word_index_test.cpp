// The net index of a definition over pages drawn through the real connectivity: port, local and
// global names, nets joined across pages, pins with global names, the names the nets compute and
// the walks over a net's lists.
#include "connect/definition_container.h"
#include "connect/net_objects.h"
#include "connect/word_index.h"
#include "connect_fixture.h"
#include "dbcore/objects/mirrored_child.h"
#include "elements/pages/edit_session.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

using wd_test::ConnectTest;

namespace {

// The definition's side of the index: the fixture's pages in order.
class CTestDefinitionContainer : public CDefinitionContainer {
public:
    explicit CTestDefinitionContainer(CModelDocument* pDocument) : m_pDocument(pDocument) {}
    CModelObject* GetContainerObject() override { return nullptr; }
    CModelDocument* GetOwnerDocument(CStatus& status) override {
        status = 0;
        return m_pDocument;
    }
    int GetPageCount() const override { return static_cast<int>(m_pages.size()); }
    // The checked at() throws on an index outside the page list, so an index that asks for more
    // pages than GetPageCount gave fails the test at once instead of reading past the vector.
    CDrawingPage* LoadPageAt(int nIndex, CStatus& status) override {
        status = 0;
        return m_pages.at(static_cast<size_t>(nIndex));
    }
    // The increment comes first, so the first id is 1001. The counter is not reset between builds,
    // which keeps ids unique over repeated builds of one fixture.
    int32_t TakeElementId() override { return ++m_nIds; }
    void BuildWordIndex(CStatus& status, BOOL) override { m_index.Build(status); }
    // Drops only the generations kept from earlier builds. The nets and entries of the current
    // build stay usable afterwards.
    void ClearIndex(CStatus& status) override { m_index.ReleaseOld(status); }
    CWordIndex& GetWordIndex() override { return m_index; }
    CModelObject* FindCopyOf(int32_t, CStatus& status) override {
        status = WD_E_NOT_FOUND;
        return nullptr;
    }

    CModelDocument* m_pDocument;
    // Read in order by LoadPageAt. A test may append a page or replace the whole list, but the
    // change reaches the index only with the next Build().
    std::vector<CDrawingPage*> m_pages;
    int32_t m_nIds = 1000;
    // Declared last, so the members it may reach through the container pointer are constructed
    // before it and destroyed after it.
    CWordIndex m_index{this};
};

class WordIndexTest : public ConnectTest {
protected:
    // The page belongs to the base fixture, which is already constructed here. Every test
    // therefore starts with that page at index 0.
    WordIndexTest() { m_definition.m_pages.push_back(&m_page); }

    // Brings the connections of every listed page up to date first and indexes them last, since
    // the index is made from what the pages hold at that moment. Anything a test draws afterwards
    // needs another call. The returned reference is the same object each time, but nets and
    // entries taken from it belong to the build that made them.
    CWordIndex& Build() {
        Rebuild(TRUE);
        for (CDrawingPage* pPage : m_definition.m_pages) {
            CStatus status;
            CEditSession::Rebuild(pPage, status, TRUE);
        }
        CStatus status;
        m_definition.BuildWordIndex(status, FALSE);
        EXPECT_EQ(status.GetCode(), 0u);
        return m_definition.m_index;
    }
    // Looks only in the current build: after another Build() the same wire gives a different net
    // object, so a test that compares builds must keep the earlier pointer itself.
    CNameValueItem* NetOf(CPolylineElement* pList) {
        CStatus status;
        return m_definition.m_index.FindNetOfElement(pList, status);
    }
    // The words a walk gives, in its order.
    static std::vector<std::string> Words(CDbIterator&& iter) {
        std::vector<std::string> words;
        CStatus status;
        // The cast is unchecked, so only walks that give word entries may be passed in; a walk
        // over nets or pins would be misread.
        while (CModelObject* p = iter.Next(status))
            words.emplace_back(static_cast<CWordIndexEntry*>(p)->GetNameRef().GetString());
        // A null result alone could also be an error, so the walk must have stopped with the end
        // status for the collected words to count as complete.
        EXPECT_EQ(status.GetCode(), WD_E_END_OF_ITERATION);
        return words;
    }
    // For walks whose order is not part of the expectation. A set also swallows duplicates, so a
    // word given twice goes unnoticed here; tests that care compare the vector from Words
    // directly.
    static std::set<std::string> Sorted(const std::vector<std::string>& words) {
        return {words.begin(), words.end()};
    }
    // Appends after the pages already listed, so it is indexed after them. Call it before Build(),
    // or the new page is not in the index.
    CDrawingPage* SecondPage() {
        CDrawingPage* pPage = NewPage("p2");
        m_definition.m_pages.push_back(pPage);
        return pPage;
    }
    static CPolylineElement* WireOn(CDrawingPage* pPage, POINT a, POINT b) {
        CStatus status;
        POINT points[] = {a, b};
        return static_cast<CPolylineElement*>(pPage->AddWireFromPoints(status, points, 2, 48));
    }

    // Built from the base fixture's document, so it is constructed after that document and
    // destroyed before it.
    CTestDefinitionContainer m_definition{&m_document};
};

} // namespace

// Both ports sit on the ends of one wire, and lookup ignores case: "a" finds the entry that was
// created for "A" and kept that spelling.
TEST_F(WordIndexTest, OnePortNameInTwoSpellingsIsOneEntryUnderItsFirstSpelling) {
    CPolylineElement* pWire = Wire({{0, 0}, {100, 0}});
    CNetElement* pFirst = NetElement(23, "A", 0, 0);
    CNetElement* pSecond = NetElement(23, "a", 100, 0);
    CWordIndex& index = Build();
    CStatus status;
    CWordIndexEntry* pEntry = index.Find("a", status);
    ASSERT_NE(pEntry, nullptr);
    EXPECT_EQ(pEntry->Kind(), WD_KIND_PORT_WORD_ENTRY);
    EXPECT_EQ(pEntry->GetNameRef(), CString("A"));
    ASSERT_EQ(pEntry->GetElementCount(), 2);
    // The elements keep the order in which they were placed, so the one whose spelling was taken
    // comes first.
    EXPECT_EQ(pEntry->GetElements().GetAt(0), pFirst);
    EXPECT_EQ(pEntry->GetElements().GetAt(1), pSecond);
    CNameValueItem* pNet = NetOf(pWire);
    ASSERT_NE(pNet, nullptr);
    // The link is held on both sides: the entry points at its net, and the net lists the entry.
    // Two ports of one name must still give a single listing there.
    EXPECT_EQ(pEntry->GetNet(), pNet);
    EXPECT_EQ(pEntry->GetDocument(status), &m_document);
    EXPECT_EQ(pNet->GetDocument(status), &m_document);
    EXPECT_EQ(pNet->GetKind23Entries().GetSize(), 1) << "an entry is listed once";
    EXPECT_EQ(pNet->GetNameRef(), CString("A"));
    EXPECT_EQ(index.Find("B", status), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_NOT_FOUND);
}

// A range name is split into one entry per member plus one for the whole: D[0:2] gives D0, D1, D2
// and D[0:2]. Mode 0 walks all four, mode 2 the three members and mode 4 the whole name. GetState
// tells them apart, 1 for the whole range and 0 for a member.
TEST_F(WordIndexTest, ARangePortGivesItsMembersAsPortsAndItsWholeNameApart) {
    Bus({{0, 0}, {0, 100}});
    NetElement(23, "D[0:2]", 0, 0);
    CWordIndex& index = Build();
    EXPECT_EQ(Sorted(Words(CIndexIter(&index, 0))), (std::set<std::string>{"D0", "D1", "D2", "D[0:2]"}));
    EXPECT_EQ(Sorted(Words(CIndexIter(&index, 2))), (std::set<std::string>{"D0", "D1", "D2"})) << "the ports";
    EXPECT_EQ(Words(CIndexIter(&index, 4)), std::vector<std::string>{"D[0:2]"});
    EXPECT_TRUE(Words(CIndexIter(&index, 1)).empty()) << "another mode walks nothing";
    CStatus status;
    EXPECT_EQ(index.Find("D[0:2]", status)->GetState(), 1);
    EXPECT_EQ(index.Find("D1", status)->GetState(), 0);
}

// The names differ in case and sit on different pages, yet they are one port name, so the two
// connections must end in one net. That net has two members, one connection from each page, and
// only one number remains in the net map.
TEST_F(WordIndexTest, OnePortNameOnTwoPagesJoinsTheirNetsAndTheAbsorbedNumberGoes) {
    CPolylineElement* pFirst = Wire({{0, 0}, {100, 0}});
    NetElement(23, "CLK", 0, 0);
    CDrawingPage* pPage = SecondPage();
    CPolylineElement* pSecond = WireOn(pPage, {0, 0}, {100, 0});
    CStatus status;
    pPage->AddKind23Element(status, "clk", nullptr, 100, 0, 0, 0);
    CWordIndex& index = Build();
    CNameValueItem* pNet = NetOf(pFirst);
    ASSERT_NE(pNet, nullptr);
    // Both wires must lead to the same object, not just to nets of equal name. Equal names alone
    // do not join pages, as the label test further down shows.
    EXPECT_EQ(NetOf(pSecond), pNet);
    EXPECT_EQ(pNet->GetMembers().GetSize(), 2);
    EXPECT_EQ(index.GetNetMap().GetCount(), 1);
    EXPECT_EQ(index.FindNetByNumber(pNet->GetNumber(), status), pNet);
    // The first page's net was made first and absorbed by the second page's.
    EXPECT_EQ(index.FindNetByNumber(pNet->GetNumber() - 1, status), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_NOT_FOUND);
    EXPECT_EQ(index.FindNetByName("CLK", status), pNet);
}

// Both names sit on one wire. The local name takes the net, and the global element is withdrawn
// from its entry. The entry can still be found by name, so code that looks up a global word must
// be ready for zero elements and a null net.
TEST_F(WordIndexTest, ALocalNameKeepsTheGlobalNamesOfItsConnectionOut) {
    CPolylineElement* pWire = Wire({{0, 0}, {100, 0}});
    NetElement(38, "LOCAL", 0, 0);
    CNetElement* pGlobal = NetElement(37, "VCC", 100, 0);
    CWordIndex& index = Build();
    CNameValueItem* pNet = NetOf(pWire);
    ASSERT_NE(pNet, nullptr);
    CStatus status;
    EXPECT_EQ(index.FindKind38Word("local", status)->GetNet(), pNet);
    CWordIndexEntry* pVcc = index.FindKind37Word("VCC", status);
    ASSERT_NE(pVcc, nullptr) << "the entry stays";
    EXPECT_EQ(pVcc->GetElementCount(), 0) << "without the element";
    EXPECT_EQ(pVcc->GetNet(), nullptr);
    EXPECT_TRUE(pNet->GetKind37Entries().IsEmpty());
    (void)pGlobal;
}

TEST_F(WordIndexTest, GlobalNamesJoinConnectionsAcrossPages) {
    CPolylineElement* pFirst = Wire({{0, 0}, {100, 0}});
    NetElement(37, "GND", 0, 0);
    CDrawingPage* pPage = SecondPage();
    CPolylineElement* pSecond = WireOn(pPage, {0, 0}, {100, 0});
    CStatus status;
    pPage->AddKind37Element(status, "GND", nullptr, 0, 0, 0, 0);
    CWordIndex& index = Build();
    // Checked before the comparison below, because two failed lookups would both be null and
    // compare equal.
    ASSERT_NE(NetOf(pFirst), nullptr);
    EXPECT_EQ(NetOf(pFirst), NetOf(pSecond));
    CWordIndexEntry* pEntry = index.FindKind37Word("gnd", status);
    ASSERT_NE(pEntry, nullptr);
    EXPECT_EQ(pEntry->GetElementCount(), 2);
    // Two elements carry the name, but the walk gives the word once, since both belong to one
    // entry.
    EXPECT_EQ(Words(CIndexIter2(&index, 0)), std::vector<std::string>{"GND"});
}

// The part stands at (2000, 2000), far from the wire, so nothing drawn connects the two. Only the
// pin's name P1, equal to the wire's global name, can bring them into one net.
TEST_F(WordIndexTest, AGlobalPinAloneAtItsPointJoinsTheEntryOfItsName) {
    CKind13Element* pPart = Part("U1", 2000, 2000, {{0, 0}}, WD_SIGNAL_GLOBAL_NAME);
    CPolylineElement* pWire = Wire({{0, 0}, {100, 0}});
    NetElement(37, "P1", 0, 0);
    CWordIndex& index = Build();
    CStatus status;
    CNameValueItem* pNet = index.FindNetOfPin(PinOf(pPart, 0), status);
    ASSERT_NE(pNet, nullptr);
    EXPECT_EQ(pNet, NetOf(pWire)) << "the pin's name is the wire's global name";
    CWordIndexEntry* pEntry = index.FindKind37Word("P1", status);
    ASSERT_NE(pEntry, nullptr);
    EXPECT_EQ(pEntry->GetElementCount(), 1) << "the pin joins the net, not the entry's elements";
}

// With no name element placed anywhere, the pin has no entry to join. It becomes the first and
// only element of a new one, whereas in the test above the entry kept just the placed name.
TEST_F(WordIndexTest, AGlobalPinWithoutANamedNetMakesTheEntryItself) {
    CKind13Element* pPart = Part("U1", 2000, 2000, {{0, 0}}, WD_SIGNAL_GLOBAL_NAME);
    CWordIndex& index = Build();
    CStatus status;
    CWordIndexEntry* pEntry = index.FindKind37Word("P1", status);
    ASSERT_NE(pEntry, nullptr);
    ASSERT_EQ(pEntry->GetElementCount(), 1);
    EXPECT_EQ(pEntry->GetElements().GetAt(0), PinOf(pPart, 0));
    EXPECT_EQ(pEntry->GetNet(), index.FindNetOfPin(PinOf(pPart, 0), status));
}

TEST_F(WordIndexTest, GlobalPinsThatMeetAtOnePointAreLeftToWhatTheyMeet) {
    // Two global pins at one point, no wire: neither stands alone, so neither names a global net.
    Part("U1", 2000, 2000, {{0, 0}}, WD_SIGNAL_GLOBAL_NAME);
    // Same position and same pin offset as the first part, so the pins coincide. One of these
    // parts alone would have produced the P1 entry, as the previous test shows.
    Part("U2", 2000, 2000, {{0, 0}}, WD_SIGNAL_GLOBAL_NAME);
    CWordIndex& index = Build();
    CStatus status;
    EXPECT_EQ(index.FindKind37Word("P1", status), nullptr);
}

// Both parts are placed from one definition, so their range pins carry the same global range
// R[0:2]. The first pin creates the entries for R0, R1 and R2. The second finds them and joins the
// net without adding itself, which is why R1 has one element and not two.
TEST_F(WordIndexTest, TwoRangePinsOfOneGlobalRangeNameEndInOneNet) {
    wd_test::CTestDefinition* pDefinition = NewDefinition("G");
    pDefinition->AddSignal(27, "R[0:2]", {0, 0}, WD_SIGNAL_GLOBAL_NAME);
    CKind13Element* pFirst = Place(m_page, "U1", 1000, 1000, pDefinition);
    CKind13Element* pSecond = Place(m_page, "U2", 3000, 1000, pDefinition);
    CWordIndex& index = Build();
    CStatus status;
    CNameValueItem* pNet = index.FindNetOfPin(PinOf(pFirst, 0), status);
    ASSERT_NE(pNet, nullptr);
    EXPECT_EQ(index.FindNetOfPin(PinOf(pSecond, 0), status), pNet);
    EXPECT_EQ(Sorted(Words(CArrayIterB(pNet))), (std::set<std::string>{"R0", "R1", "R2"}));
    EXPECT_EQ(index.FindKind37Word("R1", status)->GetElementCount(), 1) << "made by the first pin only";
}

// Unlike the port walk, where mode 2 gives the members and mode 4 the whole range, these two walks
// give whole ranges in both modes. Members such as L0 and L1, and the single name X, appear only
// in mode 0. The drawings are 500 units apart so that they stay separate nets.
TEST_F(WordIndexTest, TheLocalAndGlobalWalksGiveTheSameEntriesInModesTwoAndFour) {
    Bus({{0, 0}, {0, 100}});
    NetElement(37, "G[0:1]", 0, 0);
    Bus({{500, 0}, {500, 100}});
    NetElement(38, "L[0:1]", 500, 0);
    Wire({{1000, 0}, {1100, 0}});
    NetElement(38, "X", 1000, 0);
    CWordIndex& index = Build();
    EXPECT_EQ(Words(CIndexIter2(&index, 2)), std::vector<std::string>{"G[0:1]"});
    EXPECT_EQ(Words(CIndexIter2(&index, 4)), std::vector<std::string>{"G[0:1]"});
    EXPECT_EQ(Words(CWordEntryIter(&index, 2)), std::vector<std::string>{"L[0:1]"});
    EXPECT_EQ(Words(CWordEntryIter(&index, 4)), std::vector<std::string>{"L[0:1]"});
    EXPECT_EQ(Sorted(Words(CWordEntryIter(&index, 0))), (std::set<std::string>{"L0", "L1", "L[0:1]", "X"}));
}

// The mode picks nets by kind: 2 gives the wire's single net, 4 the bus net, and 3 nothing. Each
// walk is read once past its only net to show that it ends there.
TEST_F(WordIndexTest, TheNetWalkSeparatesSingleFromBusNets) {
    CPolylineElement* pWire = Wire({{0, 0}, {100, 0}});
    CPolylineElement* pBus = Bus({{500, 0}, {500, 100}});
    CWordIndex& index = Build();
    CStatus status;
    CIndexIter3 wires(&index, 2);
    EXPECT_EQ(wires.Next(status), NetOf(pWire));
    EXPECT_EQ(wires.Next(status), nullptr);
    CIndexIter3 buses(&index, 4);
    EXPECT_EQ(buses.Next(status), NetOf(pBus));
    EXPECT_EQ(NetOf(pBus)->Kind(), WD_KIND_BUS_NAME_VALUE);
    EXPECT_EQ(buses.Next(status), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_END_OF_ITERATION);
    CIndexIter3 none(&index, 3);
    EXPECT_EQ(none.Next(status), nullptr);
}

// Which name a net takes, by what it carries.
TEST_F(WordIndexTest, ANetIsNamedByChosenNamesThenPortsThenLocalsThenGlobals) {
    struct Case {
        const char* pszPort;
        const char* pszLocal;
        const char* pszGlobal;
        const char* pszExpected;
    } const cases[] = {
        {"ZP", "ML", "AG", "ZP"},    // a port name wins over smaller local and global names
        {nullptr, "ML", "AG", "ML"}, // then the local name
        {nullptr, nullptr, "ag", "AG"},
    };
    // Gives every case a page name of its own, as the pages of earlier cases are not removed from
    // the document.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszExpected);
        CString name;
        name.Format("case%d", ++n);
        CDrawingPage* pPage = NewPage(name);
        // Replaces the list instead of appending, so the names of earlier cases take no part in
        // this build.
        m_definition.m_pages = {pPage};
        // Long enough to hold the three names at x = 0, 100 and 300, all on one connection. They
        // compete for the same net.
        CPolylineElement* pWire = WireOn(pPage, {0, 0}, {300, 0});
        CStatus status;
        if (c.pszPort != nullptr)
            pPage->AddKind23Element(status, c.pszPort, nullptr, 0, 0, 0, 0);
        if (c.pszLocal != nullptr)
            pPage->AddKind38Element(status, c.pszLocal, nullptr, 100, 0, 0, 0);
        if (c.pszGlobal != nullptr)
            pPage->AddKind37Element(status, c.pszGlobal, nullptr, 300, 0, 0, 0);
        Build();
        ASSERT_NE(NetOf(pWire), nullptr);
        // Net names come out in upper case: the global name placed as "ag" is expected as "AG".
        EXPECT_EQ(NetOf(pWire)->GetNameRef(), CString(c.pszExpected));
    }
}

TEST_F(WordIndexTest, ANetWhoseNameIsTakenGetsItsSmallestItemNumber) {
    // Labels name a connection on its own page only: two nets of one name.
    CPolylineElement* pFirst = Wire({{0, 0}, {100, 0}});
    Label(pFirst, "n");
    CDrawingPage* pPage = SecondPage();
    CPolylineElement* pSecond = WireOn(pPage, {0, 0}, {100, 0});
    CStatus status;
    pSecond->AddLabel(status, "n", 0, 0, nullptr, 0, 48);
    Build();
    CNameValueItem* pA = NetOf(pFirst);
    CNameValueItem* pB = NetOf(pSecond);
    ASSERT_NE(pA, nullptr);
    ASSERT_NE(pB, nullptr);
    auto suffixed = [](CNameValueItem* pNet) {
        CString text;
        // Each of these nets has a single member, so the first is also the one with the smallest
        // number. A net with several members would need a search here.
        text.Format("N_%d", static_cast<CGraphicItem*>(pNet->GetMembers().GetAt(0))->GetNumber());
        return text;
    };
    const std::set<std::string> names{pA->GetNameRef().GetString(), pB->GetNameRef().GetString()};
    // Which of the two nets gets the plain name is left open. The test finds out and expects the
    // suffix on the other, so a connection numbered 12 would make it N_12.
    const bool bFirstPlain = pA->GetNameRef() == CString("N");
    CNameValueItem* pPlain = bFirstPlain ? pA : pB;
    CNameValueItem* pOther = bFirstPlain ? pB : pA;
    EXPECT_EQ(names, (std::set<std::string>{"N", std::string(suffixed(pOther))}));
    // Named again, a net finds its own name and takes the suffix too.
    EXPECT_EQ(pPlain->UpdateName(status), suffixed(pPlain));
}

// Three builds leave one current generation and two old ones. Pointers taken from the first build
// must still read correctly after the third, in both directions between net and entry.
TEST_F(WordIndexTest, EveryBuildKeepsTheNetsOfTheBuildsBeforeItUntilTheyAreReleased) {
    CPolylineElement* pWire = Wire({{0, 0}, {100, 0}});
    NetElement(23, "A", 0, 0);
    CWordIndex& index = Build();
    CNameValueItem* pFirstNet = NetOf(pWire);
    CStatus status;
    CWordIndexEntry* pFirstPort = index.Find("A", status);
    ASSERT_NE(pFirstNet, nullptr);
    Build();
    Build();
    EXPECT_NE(NetOf(pWire), pFirstNet);
    EXPECT_EQ(index.GetOldGenerationCount(), 2) << "the first build outlives the second";
    // What mirrors of the first build point at is still there.
    EXPECT_EQ(pFirstNet->GetNameRef(), CString("A"));
    EXPECT_EQ(pFirstPort->GetNet(), pFirstNet);
    EXPECT_EQ(pFirstNet->GetKind23Entries().GetAt(0), pFirstPort);
    // From here on the pointers taken from the first build must not be used. Only nets looked up
    // again, as below, are valid.
    m_definition.ClearIndex(status);
    EXPECT_EQ(index.GetOldGenerationCount(), 0);
    EXPECT_EQ(NetOf(pWire)->GetNameRef(), CString("A")) << "the current build stays";
}

// The part's pins lie at (100, 210) and (200, 210), where the wire and the bus meet them. The
// second wire starts at (50, 210), in the middle of the first, so both wires form one connection
// and the net has to give both.
TEST_F(WordIndexTest, TheWalksOverANetGiveItsWiresAndItsPins) {
    CKind13Element* pPart = Place(m_page, "U1", 100, 200);
    CPolylineElement* pWire = Wire({{0, 210}, {100, 210}});
    CPolylineElement* pOther = Wire({{50, 210}, {50, 500}});
    CPolylineElement* pBus = Bus({{200, 210}, {200, 400}});
    Build();
    CNameValueItem* pNet = NetOf(pWire);
    ASSERT_NE(pNet, nullptr);
    CStatus status;
    std::set<CModelObject*> wires;
    CNestedIter nested(pNet);
    while (CModelObject* p = nested.Next(status))
        wires.insert(p);
    EXPECT_EQ(wires, (std::set<CModelObject*>{pWire, pOther}));
    CCompositeIter single(pNet, 2);
    // The part has two pins, but only the one on this net may appear; the next call must already
    // be the end.
    EXPECT_EQ(single.Next(status), PinOf(pPart, 0));
    EXPECT_EQ(single.Next(status), nullptr);
    CCompositeIter bus(NetOf(pBus), 2);
    EXPECT_EQ(bus.Next(status), PinOf(pPart, 1)) << "a bus net gives its range pins";
}

TEST_F(WordIndexTest, ASingleNetPassesOverRangePinsAndGivesItsExtraObjectsFirst) {
    CKind13Element* pPart = Place(m_page, "U1", 100, 200);
    CGraphicItemA item(&m_page, 7);
    // The range pin goes in before the single pin, so that a single net has to skip an entry and
    // carry on. If it stopped at the range pin, PinOf(pPart, 0) would be missing from the result.
    item.AddPin(PinOf(pPart, 1));
    item.AddPin(PinOf(pPart, 0));
    CStatus status;
    auto* pRange = static_cast<CRangePin*>(PinOf(pPart, 1));
    for (int nKind : {WD_KIND_NAME_VALUE, WD_KIND_BUS_NAME_VALUE}) {
        // The nets are made by hand and not by a build, so the same item can be walked once as a
        // single net and once as a bus net with nothing else differing.
        std::unique_ptr<CNameValueItem> pNet(nKind == WD_KIND_NAME_VALUE
                                                 ? new CNameValueItem(&m_definition, 1)
                                                 : new CBusNameValueItem(&m_definition, 1));
        pNet->AddUnique(&item);
        // Added after the item, yet expected first in both walks. It is one member of the range
        // pin, and the single net gives it even though it passes over the range pin itself.
        pNet->AddExtraObject(pRange->GetMember(2, status));
        std::vector<CModelObject*> seen;
        CCompositeIter iter(pNet.get(), 2);
        while (CModelObject* p = iter.Next(status))
            seen.push_back(p);
        if (nKind == WD_KIND_NAME_VALUE)
            EXPECT_EQ(seen, (std::vector<CModelObject*>{pRange->GetMember(2, status), PinOf(pPart, 0)}));
        else
            EXPECT_EQ(seen,
                      (std::vector<CModelObject*>{pRange->GetMember(2, status), pRange, PinOf(pPart, 0)}));
    }
}

// The objects are made by hand, without an index, so that the net and the entry's link to it can
// be set to disagree.
TEST_F(WordIndexTest, EntriesAreListedOnceAndRemovedOnlyWhenListed) {
    CNameValueItem net(&m_definition, 5);
    CNameValueItem other(&m_definition, 6);
    CWordIndexEntry entry(&m_definition, "X");
    CStatus status;
    // An entry without a net answers 0 and also reports not found, so 0 is not to be read as a
    // net's number.
    EXPECT_EQ(entry.GetNetNumber(status), 0);
    EXPECT_EQ(status.GetCode(), WD_E_NOT_FOUND);
    EXPECT_TRUE(net.AddKind37Entry(&entry));
    // Points the entry elsewhere on purpose. If the second add wrote the link again, the entry
    // would be back on net and the check after it would fail.
    entry.SetNet(status, &other);
    EXPECT_TRUE(net.AddKind37Entry(&entry)) << "already listed";
    EXPECT_EQ(entry.GetNet(), &other) << "the net is not set again";
    EXPECT_EQ(net.GetKind37Entries().GetSize(), 1);
    // The entry is in the kind 37 list only. Each list is searched by itself, and a miss returns
    // false without touching the entry's link.
    EXPECT_FALSE(net.RemoveKind23Entry(&entry));
    EXPECT_EQ(entry.GetNet(), &other) << "an entry not listed is left alone";
    // Removing a listed entry clears its link even though the link pointed at the other net: being
    // listed is what counts, not where the entry points.
    EXPECT_TRUE(net.RemoveKind37Entry(&entry));
    EXPECT_EQ(entry.GetNet(), nullptr);
    EXPECT_EQ(entry.GetNetNumber(status), 0);
}

// Taking a member out must also end the way back from the connection to the net, or the lookup
// would return a net that no longer lists it. A second removal reports false, and adding the item
// again restores the lookup without a new build.
TEST_F(WordIndexTest, AConnectionTakenOutOfItsNetIsFoundInNoNet) {
    CPolylineElement* pWire = Wire({{0, 0}, {100, 0}});
    NetElement(23, "A", 0, 0);
    CWordIndex& index = Build();
    CNameValueItem* pNet = NetOf(pWire);
    ASSERT_NE(pNet, nullptr);
    CGraphicItem* pItem = pWire->GetConnectionItem();
    EXPECT_TRUE(pNet->RemoveMember(pItem));
    EXPECT_FALSE(pNet->RemoveMember(pItem));
    CStatus status;
    EXPECT_EQ(index.FindNetOfConnection(pItem, status), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_NOT_FOUND);
    EXPECT_TRUE(pNet->AddUnique(pItem));
    EXPECT_EQ(index.FindNetOfConnection(pItem, status), pNet);
}

TEST_F(WordIndexTest, ANetMirrorMatchesTheNamesItsNetsConnectionsCarry) {
    CPolylineElement* pWire = Wire({{0, 0}, {100, 0}});
    NetElement(23, "CLOCK", 0, 0);
    Build();
    ASSERT_NE(NetOf(pWire), nullptr);
    CMirroredValue mirror(&m_document, NetOf(pWire), 1);
    // The pattern is a wildcard, so "CLO*" has to match the net name CLOCK. "RESET" shows that a
    // mirror does not simply match everything.
    EXPECT_TRUE(mirror.AnyPropertyValueMatches("CLO*", TRUE));
    EXPECT_FALSE(mirror.AnyPropertyValueMatches("RESET", TRUE));
    // A name on the net's wire that the net is not called by is found through its members.
    NetElement(38, "TICK", 100, 0);
    Build();
    // A new mirror is made because the first one was given the net of the build before.
    CMirroredValue renamed(&m_document, NetOf(pWire), 2);
    // Makes sure the next check proves something: the port name still wins over the new local one,
    // so TICK cannot be matched through the net's own name.
    ASSERT_STRNE(NetOf(pWire)->GetNameRef(), "TICK");
    EXPECT_TRUE(renamed.AnyPropertyValueMatches("TIC*", TRUE));
}
