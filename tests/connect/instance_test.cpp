/*
 * Unfolds a small design into a tree of instances and mirrors and checks the tree's shape,
 * look-ups, iteration, naming, properties and its carry-over through a rebuild. Tests change the
 * placed elements before BuildTop when the shape of the tree is at stake, and change the nodes
 * afterwards when names or user data are. The rebuild tests go one step further: they put data on
 * the old tree, alter the design, and compare the new tree's numbers and properties with values
 * noted beforehand. MID is placed twice, so a change to it or to X1 shows below both U1 and U2.
 */
#include "dbcore/named_lists/named_list.h"
#include "dbcore/objects/attribute.h"
#include "elements/blocks/kind65_element.h"
#include "elements/instances/instance_element.h"
#include "hierarchy_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace wd_test {
namespace {

// Copies the characters, so the result may outlive a temporary CString and failed comparisons
// print readable text.
std::string Text(const CString& text) {
    return std::string(text.GetString());
}

// TOP places U1 and U2, both of MID; MID places X1 of LEAF and a kind-65 element.
class InstanceTest : public HierarchyTest {
protected:
    InstanceTest() {
        m_pTop = NewDefinition("TOP");
        m_pMid = NewDefinition("MID");
        m_pLeaf = NewDefinition("LEAF");
        // The top instance has no master to name its definition, so it takes the document's top
        // definition; this must be set before BuildTop.
        m_pDocument->m_pTop = m_pTop;
        m_pU1 = Place(m_pTop, "U1", "MID", 100, 100);
        m_pU2 = Place(m_pTop, "U2", "MID", 300, 100);
        m_pX1 = Place(m_pMid, "X1", "LEAF");
        CStatus status;
        m_pInfo = Page(m_pMid)->AddKind65Element(status, nullptr, "info");
    }

    // The name must match in case too, and a child that is not found gives null, so tests that
    // might lose a child assert on the result first.
    CInstanceItem* Child(CInstanceItem* pParent, const char* pszMaster) {
        CStatus status;
        return pParent->FindChildByMasterName(pszMaster, status);
    }

    CStoredItemContainer* m_pTop;
    CStoredItemContainer* m_pMid;
    CStoredItemContainer* m_pLeaf;
    CKind13Element* m_pU1;
    CKind13Element* m_pU2;
    CKind13Element* m_pX1;
    CModelObject* m_pInfo;
};

TEST_F(InstanceTest, ATreeOfDefinitionsUnfoldsIntoInstancesAndMirrors) {
    CStatus status;
    auto pRoot = BuildTop(status);
    ASSERT_EQ(status, 0);
    ASSERT_EQ(pRoot->GetChildCount(), 2);
    EXPECT_EQ(pRoot->GetPinMirrorCount(), 0); // the top has no master
    CInstanceItem* pU1 = Child(pRoot.get(), "U1");
    ASSERT_NE(pU1, nullptr);
    ASSERT_EQ(pU1->GetChildCount(), 1);
    ASSERT_EQ(pU1->GetElementMirrorCount(), 1);
    EXPECT_EQ(pU1->GetElementMirror(0)->GetMirrored(), m_pInfo);
    CInstanceItem* pX1 = pU1->GetChild(0);
    // A, B and the two members of D[0:1], in pin order.
    ASSERT_EQ(pX1->GetPinMirrorCount(), 4);
    std::vector<std::string> names, kinds;
    for (int i = 0; i < pX1->GetPinMirrorCount(); ++i) {
        names.push_back(Text(pX1->GetPinMirror(i)->GetFullName(status, '/')));
        kinds.push_back(std::to_string(pX1->GetPinMirror(i)->Kind()));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"U1/X1/A", "U1/X1/B", "U1/X1/D0", "U1/X1/D1"}));
    // The single pins A and B get mirrors of kind 68, the members D0 and D1 of the range pin get
    // kind 69.
    EXPECT_EQ(kinds, (std::vector<std::string>{"68", "68", "69", "69"}));
    EXPECT_STREQ(pX1->GetMasterPath(status, '.'), "U1.X1");
    EXPECT_STREQ(pX1->GetInstancePath(status, '.'), "U1.X1");
    EXPECT_EQ(pX1->GetDepth(status), 2);
    EXPECT_EQ(pX1->GetPlacementContainer(status), m_pMid);
    EXPECT_EQ(pX1->GetDefinition(status), m_pLeaf);
    EXPECT_EQ(pRoot->GetDefinition(status), m_pTop);
    EXPECT_EQ(pX1->IsRecursive(status), FALSE);
    EXPECT_EQ(pX1->IsUnresolved(status), FALSE);
    EXPECT_EQ(pRoot->IsUnresolved(status), FALSE) << "the top stands for the document's top definition";
    // Every node numbered once, from 1; the top keeps 0.
    EXPECT_EQ(m_pDocument->m_items.size(), static_cast<size_t>(m_pDocument->m_nCounter) + 1);
    EXPECT_EQ(m_pDocument->m_items.at(0), pRoot.get());
}

TEST_F(InstanceTest, ADefinitionThatContainsItselfFailsAtTheFirstRepetition) {
    struct Case {
        const char* name;
        CStoredItemContainer* pWhere;
        const char* pszInner;
    };
    for (const Case& c : {Case{"directly", nullptr, "LEAF"}, Case{"through another", nullptr, "MID"}}) {
        SCOPED_TRACE(c.name);
        // LEAF places LEAF, or LEAF places MID which places LEAF.
        CKind13Element* pLoop = Place(m_pLeaf, "R", c.pszInner, 500, 500);
        CStatus status;
        auto pRoot = BuildTop(status);
        EXPECT_EQ(status, WD_E_RECURSIVE_DEFINITION);
        // What was built before the repetition stays; its last node repeats an ancestor.
        CInstanceItem* pDeepest = pRoot.get();
        // The build stops at the repetition, so the node it stopped on is found by following the
        // last child down each level. With LEAF inside LEAF that path is U1, X1, R.
        while (pDeepest->GetChildCount() > 0)
            pDeepest = pDeepest->GetChild(pDeepest->GetChildCount() - 1);
        EXPECT_EQ(pDeepest->IsRecursive(status), TRUE);
        // U1 is the ancestor side of the loop at most: being above a repetition does not make a
        // node recursive itself.
        EXPECT_EQ(pRoot->GetChild(0)->IsRecursive(status), FALSE);
        // LEAF must be empty again before the next case, or two loops would be in play. Removing
        // the element only detaches it from the page, so it is deleted here as well.
        Page(m_pLeaf)->RemoveInstanceElement(pLoop);
        delete pLoop;
    }
}

TEST_F(InstanceTest, AMasterInItsOwnStateIsALeafWithMirrorsButNoChildren) {
    CStatus status;
    // The state belongs to the placed element, not to MID, so U2 still unfolds the same definition
    // and keeps its child.
    m_pU1->SetState(status, 1);
    auto pRoot = BuildTop(status);
    ASSERT_EQ(status, 0);
    CInstanceItem* pU1 = Child(pRoot.get(), "U1");
    // Expanded does not mean that there are children: the definition was found and its element
    // mirrored, but the state keeps the placed parts from unfolding.
    EXPECT_TRUE(pU1->IsExpanded());
    EXPECT_EQ(pU1->GetChildCount(), 0);
    EXPECT_EQ(pU1->GetPinMirrorCount(), 4);
    EXPECT_EQ(pU1->GetElementMirrorCount(), 1);
    EXPECT_EQ(pU1->IsUnresolved(status), TRUE);
    EXPECT_EQ(Child(pRoot.get(), "U2")->GetChildCount(), 1);
}

TEST_F(InstanceTest, AMasterWithoutAContainerDefinitionIsNotExpanded) {
    CStatus status;
    // No container has this name. The pin mirrors come from the master's own pins and stay at
    // four, while element mirrors come from the definition and so drop to none.
    m_pX1->SetDefinitionName(status, "NOSUCH");
    auto pRoot = BuildTop(status);
    ASSERT_EQ(status, 0);
    CInstanceItem* pX1 = Child(pRoot.get(), "U1")->GetChild(0);
    EXPECT_FALSE(pX1->IsExpanded());
    EXPECT_EQ(pX1->GetPinMirrorCount(), 4);
    EXPECT_EQ(pX1->GetElementMirrorCount(), 0);
    EXPECT_EQ(pX1->IsUnresolved(status), TRUE);
    // Look-ups on collections that do not exist: null with status 0.
    EXPECT_EQ(pX1->FindChildByNumber(1, status), nullptr);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(pX1->FindNetMirrorByName("N", status), nullptr);
    EXPECT_EQ(status, 0);
}

TEST_F(InstanceTest, LookupsOfAnInstance) {
    CStatus status;
    auto pRoot = BuildTop(status);
    CInstanceItem* pU1 = Child(pRoot.get(), "U1");
    CInstanceItem* pX1 = pU1->GetChild(0);
    // The override makes two name searches distinguishable: with TRUE the child answers to
    // \"reg\", with FALSE only to its master's text \"x1\". Both ignore case, unlike the search by
    // master name, which refuses \"x1\".
    pX1->SetNameOverride(status, "Reg");
    // Pin 2 is D[0:1], whose members have the mirrors 2 and 3. Member 1 is therefore mirror 3, and
    // asking for member 2 goes past the end, which gives null with status 0. An instance without
    // pin mirrors gives null with WD_E_NOT_FOUND instead.
    auto* pRange = static_cast<CRangePin*>(m_pX1->GetPin(2));
    using Find = std::function<CModelObject*(CStatus&)>;
    struct Case {
        const char* what;
        Find find;
        CModelObject* pExpected;
        DWORD code;
    };
    // Each look-up is kept as a lambda so that it runs in the loop below with a status of its own;
    // the captured references stay valid because the loop is in the same scope.
    const Case cases[] = {
        {"child by element id", [&](CStatus& s) { return pU1->FindChildByNumber(m_pX1->GetElementId(), s); },
         pX1, 0},
        {"missing child id", [&](CStatus& s) { return pU1->FindChildByNumber(-5, s); }, nullptr,
         WD_E_NOT_FOUND},
        {"child by master", [&](CStatus& s) { return pU1->FindInMapByMaster(m_pX1, s); }, pX1, 0},
        {"child by master name", [&](CStatus& s) { return pU1->FindChildByMasterName("X1", s); }, pX1, 0},
        {"master name is exact", [&](CStatus& s) { return pU1->FindChildByMasterName("x1", s); }, nullptr,
         WD_E_NOT_FOUND},
        {"child by override", [&](CStatus& s) { return pU1->FindChildByName("reg", TRUE, s); }, pX1, 0},
        {"override not used", [&](CStatus& s) { return pU1->FindChildByName("reg", FALSE, s); }, nullptr,
         WD_E_NOT_FOUND},
        {"master text", [&](CStatus& s) { return pU1->FindChildByName("x1", FALSE, s); }, pX1, 0},
        {"mirror by name", [&](CStatus& s) { return pX1->FindMirrorByName("d1", s); }, pX1->GetPinMirror(3),
         0},
        {"mirror of pin", [&](CStatus& s) { return pX1->FindOwnedByMaster(m_pX1->GetPin(1), s); },
         pX1->GetPinMirror(1), 0},
        {"nth mirror of a range pin", [&](CStatus& s) { return pX1->FindNthMirrorOf(pRange, 1, s); },
         pX1->GetPinMirror(3), 0},
        {"past the last member", [&](CStatus& s) { return pX1->FindNthMirrorOf(pRange, 2, s); }, nullptr, 0},
        {"no pin mirrors", [&](CStatus& s) { return pRoot->FindNthMirrorOf(pRange, 0, s); }, nullptr,
         WD_E_NOT_FOUND},
        {"element mirror", [&](CStatus& s) { return pU1->FindInListByMaster(m_pInfo, s); },
         pU1->GetElementMirror(0), 0},
        {"no element mirror", [&](CStatus& s) { return pU1->FindInListByMaster(m_pX1, s); }, nullptr,
         WD_E_NOT_FOUND},
    };
    for (const Case& c : cases) {
        // Starting from a nonzero status shows that a look-up which succeeds sets it to 0 itself
        // instead of leaving the caller's value.
        CStatus s(1);
        EXPECT_EQ(c.find(s), c.pExpected) << c.what;
        EXPECT_EQ(s.GetCode(), c.code) << c.what;
    }
}

TEST_F(InstanceTest, TypedIteratorWalksBySelector) {
    CStatus status;
    auto pRoot = BuildTop(status);
    CInstanceItem* pU1 = Child(pRoot.get(), "U1");
    // U1 holds four pin mirrors, one element mirror and one child. A selector with nothing to walk
    // still yields an iterator, one that ends on its first step, so callers need no separate case
    // for it.
    for (auto [nSelector, nCount] : {std::pair{8, 4}, std::pair{19, 1}, std::pair{20, 0}, std::pair{7, 0}}) {
        std::unique_ptr<CDbIterator> pIter(pU1->CreateTypedIterator(nSelector, status));
        ASSERT_EQ(pIter->GetIteratorKind(), 67);
        int n = 0;
        while (pIter->Next(status) != nullptr)
            ++n;
        EXPECT_EQ(n, nCount) << nSelector;
        // The end is told by the null and by the status together; stepping on after the end must
        // keep giving null.
        EXPECT_EQ(status, WD_E_END_OF_ITERATION);
        EXPECT_EQ(pIter->Next(status), nullptr);
    }
}

TEST_F(InstanceTest, NamesSuffixesAndTheQualifiedName) {
    CStatus status;
    auto pRoot = BuildTop(status);
    CInstanceItem* pU1 = Child(pRoot.get(), "U1");
    EXPECT_STREQ(pU1->GetName(status), "U1");
    // Without an override an instance is named by its master; the top has none and takes the name
    // of its definition.
    EXPECT_STREQ(pRoot->GetName(status), "TOP");
    // No suffix chosen: the master's current list entry names it.
    EXPECT_STREQ(pU1->GetQualifiedName(status), "U1PART");
    // The override replaces only the first half of the qualified name; the entry name behind it
    // stays.
    pU1->SetNameOverride(status, "Alu");
    EXPECT_STREQ(pU1->GetQualifiedName(status), "AluPART");

    pU1->SetSuffix(status, "NOSUCH");
    EXPECT_EQ(status, WD_E_ENTRY_NOT_IN_LIST);
    // PART is a valid entry name, yet the top refuses it: with no master there is no list to look
    // in. That is a different error from a name which the list does not hold.
    pRoot->SetSuffix(status, "PART");
    EXPECT_EQ(status, WD_E_NO_LIST_FOR_SUFFIX);

    // Choosing an entry puts its pin values on the pin mirrors.
    m_pList->InsertEntryNamed("OTHER", -1, m_pEntry->GetTargetName(), status);
    CListEntry* pOther = m_pList->FindByName("OTHER", status);
    ASSERT_NE(pOther, nullptr);
    // Values are matched to pins by position: 7 goes to A and 8 to B.
    for (const char* pszValue : {"7", "8"}) {
        int nPosition = -1;
        pOther->AddValue(status, pszValue, nPosition, 0);
    }
    pU1->SetSuffix(status, "OTHER");
    ASSERT_EQ(status, 0);
    EXPECT_STREQ(pU1->GetSuffix(status), "OTHER");
    EXPECT_STREQ(pU1->GetQualifiedName(status), "AluOTHER");
    CString number;
    number.LoadString(3496);
    EXPECT_STREQ(pU1->GetPinMirror(0)->GetUserPropertyText(number, status), "7");
    EXPECT_STREQ(pU1->GetPinMirror(1)->GetUserPropertyText(number, status), "8");
    // The document has to learn that data held on its instances, outside the definitions, has
    // changed.
    EXPECT_TRUE(m_pDocument->m_bInstanceDataChanged);
}

TEST_F(InstanceTest, PropertiesComeFromTheNodeThenItsMasterThenTheDocument) {
    CStatus status;
    auto pRoot = BuildTop(status);
    CInstanceItem* pU1 = Child(pRoot.get(), "U1");
    // The value is first set on the master alone, so the instance can only answer 10k by asking
    // it; once the instance has its own 22k, that one wins.
    m_pU1->AddUserProperty("value", "10k", status);
    pRoot->AddUserProperty("level", "top", status);
    EXPECT_STREQ(pU1->GetPropertyText("value", status), "10k");
    pU1->AddUserProperty("value", "22k", status);
    EXPECT_STREQ(pU1->GetPropertyText("value", status), "22k");
    CString qualified;
    // The qualified name is a built-in property, looked up by the text of its string resource and
    // answered by the instance.
    qualified.LoadString(3600);
    EXPECT_STREQ(pU1->GetPropertyText(qualified, status), "U1PART");
    // The document answers for the top instance what the top does not hold itself.
    CString option;
    option.LoadString(3814);
    CStatus documentStatus;
    EXPECT_STREQ(pRoot->GetPropertyText(option, status),
                 m_pDocument->GetPropertyText(option, documentStatus));
    // Two empty texts would also be equal, so this makes sure that the comparison above compared
    // something.
    EXPECT_FALSE(m_pDocument->GetPropertyText(option, documentStatus).IsEmpty());

    // Mirrors: their own user property, else the master's property.
    CMirrorChild* pA = pU1->GetPinMirror(0);
    m_pU1->GetPin(0)->AddUserProperty("swap", "1", status);
    EXPECT_STREQ(pA->GetPropertyText("swap", status), "1");
    pA->AddUserProperty("swap", "2", status);
    EXPECT_STREQ(pA->GetPropertyText("swap", status), "2");
    CString pinName;
    pinName.LoadString(3495);
    // Mirror 3 stands for one member of the range pin and answers with that member's name, not
    // with the range D[0:1].
    EXPECT_STREQ(pU1->GetPinMirror(3)->GetPropertyText(pinName, status), "D1");
}

struct Listed {
    std::string name, value;
    BOOL bUser;
};

// Takes ownership of the enumerator and reads it to its end, which is the first nonzero result of
// Next.
std::vector<Listed> List(CPropertyEnumerator* p) {
    std::unique_ptr<CPropertyEnumerator> pEnum(p);
    std::vector<Listed> rows;
    CString name, value;
    int nType = 0;
    BOOL bSettable = FALSE, bUser = FALSE;
    while (pEnum->Next(name, value, nType, bSettable, bUser) == 0)
        rows.push_back({Text(name), Text(value), bUser});
    return rows;
}

TEST_F(InstanceTest, EnumeratorsListEachNameOnceOwnFirst) {
    CStatus status;
    auto pRoot = BuildTop(status);
    CInstanceItem* pU1 = Child(pRoot.get(), "U1");
    // Three layers hold overlapping names: value is on the instance and the master, tolerance on
    // the master and the drawing, footprint on the drawing only. The nearest layer has to win,
    // giving 22k, 5% and 0805.
    pU1->AddUserProperty("value", "22k", status);
    m_pU1->AddUserProperty("value", "10k", status);
    m_pU1->AddUserProperty("tolerance", "5%", status);
    // The drawing the master shows (the document's copy of the part).
    CModelObject* pDrawing = m_pU1->GetDefinition();
    pDrawing->AddUserProperty("tolerance", "1%", status);
    pDrawing->AddUserProperty("footprint", "0805", status);
    std::vector<std::string> seen;
    for (const Listed& row : List(pU1->CreatePropertyEnumerator(status))) {
        seen.push_back(row.name);
        if (row.name == "value" || row.name == "tolerance") {
            EXPECT_EQ(row.value, row.name == "value" ? "22k" : "5%");
        }
        // Only what the instance holds itself is reported as a user property; the rows from its
        // master and from the drawing come with the flag cleared.
        EXPECT_EQ(row.bUser, row.name == "value") << row.name;
    }
    EXPECT_EQ(seen.front(), "value");
    // A set drops repeated names, so equal sizes prove that no name was listed twice.
    EXPECT_EQ(std::set<std::string>(seen.begin(), seen.end()).size(), seen.size());
    EXPECT_EQ(seen.back(), "footprint");
    // The order follows the layers: the instance's own value leads, and the drawing's footprint
    // comes after the master's tolerance.
    EXPECT_EQ(seen[seen.size() - 2], "tolerance");

    CMirrorChild* pA = pU1->GetPinMirror(0);
    pA->AddUserProperty("swap", "2", status);
    m_pU1->GetPin(0)->AddUserProperty("swap", "1", status);
    m_pU1->GetPin(0)->AddUserProperty("pinonly", "x", status);
    const auto rows = List(pA->CreatePropertyEnumerator(status));
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front().name, "swap");
    EXPECT_EQ(rows.front().value, "2");
    int nSwaps = 0, nPinOnly = 0;
    for (const Listed& row : rows) {
        // The comparison adds 1 or 0. Although swap is on both the mirror and the pin, it must be
        // counted once.
        nSwaps += row.name == "swap";
        nPinOnly += row.name == "pinonly";
    }
    EXPECT_EQ(nSwaps, 1);
    EXPECT_EQ(nPinOnly, 1); // what the pin lists follows
}

TEST_F(InstanceTest, ARebuildCarriesNumbersAndUserDataOver) {
    CStatus status;
    auto pOld = BuildTop(status);
    CInstanceItem* pU1 = Child(pOld.get(), "U1");
    pU1->AddUserProperty("value", "22k", status);
    pU1->SetNameOverride(status, "Alu");
    pU1->GetPinMirror(1)->AddUserProperty("swap", "1", status);
    pU1->GetElementMirror(0)->AddUserProperty("rev", "C", status);
    pU1->GetChild(0)->AddUserProperty("deep", "yes", status);
    // The numbers are noted before the rebuild, so the checks below need nothing from the old
    // tree.
    const int32_t nU1 = pU1->GetNumber(), nB = pU1->GetPinMirror(1)->GetNumber(),
                  nInfo = pU1->GetElementMirror(0)->GetNumber(), nX1 = pU1->GetChild(0)->GetNumber();
    // The first tree used the numbers up to 22, which makes 22 the mark that new nodes have to
    // exceed.
    const int32_t nBefore = m_pDocument->m_nCounter;

    // The definitions change: a new part on TOP, U2 goes.
    Place(m_pTop, "U3", "LEAF", 500, 100);
    // The old tree still has its U2 instance at this point, so the merge meets an old node without
    // a counterpart in the new tree.
    Page(m_pTop)->RemoveInstanceElement(m_pU2);
    delete m_pU2;
    auto pNew = Rebuild(*pOld, status);
    ASSERT_EQ(status, 0);
    CInstanceItem* pNewU1 = Child(pNew.get(), "U1");
    ASSERT_NE(pNewU1, nullptr);
    EXPECT_EQ(pNewU1->GetNumber(), nU1);
    EXPECT_STREQ(pNewU1->GetUserPropertyText("value", status), "22k");
    EXPECT_STREQ(pNewU1->GetName(status), "Alu");
    EXPECT_EQ(pNewU1->GetPinMirror(1)->GetNumber(), nB);
    EXPECT_STREQ(pNewU1->GetPinMirror(1)->GetUserPropertyText("swap", status), "1");
    EXPECT_EQ(pNewU1->GetElementMirror(0)->GetNumber(), nInfo);
    EXPECT_STREQ(pNewU1->GetElementMirror(0)->GetUserPropertyText("rev", status), "C");
    EXPECT_EQ(pNewU1->GetChild(0)->GetNumber(), nX1);
    EXPECT_STREQ(pNewU1->GetChild(0)->GetUserPropertyText("deep", status), "yes");
    // What is new takes numbers above every earlier one.
    CInstanceItem* pU3 = Child(pNew.get(), "U3");
    ASSERT_NE(pU3, nullptr);
    EXPECT_GT(pU3->GetNumber(), nBefore);
    for (int i = 0; i < pU3->GetPinMirrorCount(); ++i)
        EXPECT_GT(pU3->GetPinMirror(i)->GetNumber(), nBefore);
    // Every node of the new tree is registered under its number, and only those.
    std::set<int32_t> numbers;
    // The map was cleared at the start of the rebuild, so an entry here was put in for the new
    // tree; key and node number must agree.
    for (auto& [nNumber, pItem] : m_pDocument->m_items) {
        EXPECT_EQ(pItem->GetNumber(), nNumber);
        numbers.insert(nNumber);
    }
    // That makes 17 nodes. The numbers have gaps, since those of U2 and its subtree are not handed
    // out again.
    EXPECT_EQ(numbers.size(), 1u + (1 + 4 + 1) + (1 + 4) + (1 + 4)); // top, U1 with X1, U3
}

TEST_F(InstanceTest, APinReplacedUnderTheSameNameKeepsItsMirrorsData) {
    CStatus status;
    auto pOld = BuildTop(status);
    CInstanceItem* pU1 = Child(pOld.get(), "U1");
    pU1->GetPinMirror(0)->AddUserProperty("swap", "1", status);
    const int32_t nA = pU1->GetPinMirror(0)->GetNumber();
    // U1 is placed anew under the same element id: new pin objects, same names.
    const int32_t nId = m_pU1->GetElementId();
    Page(m_pTop)->RemoveInstanceElement(m_pU1);
    delete m_pU1;
    CKind13Element* pAgain = Place(m_pTop, "U1", "MID", 100, 100);
    pAgain->SetIdChecked(status, nId);
    // The rebuild relies on the id, so the test stops here if it was refused.
    ASSERT_EQ(status, 0);
    auto pNew = Rebuild(*pOld, status);
    ASSERT_EQ(status, 0);
    CInstanceItem* pNewU1 = Child(pNew.get(), "U1");
    ASSERT_NE(pNewU1, nullptr);
    // The mirror points at the new pin object while number and swap come from the old mirror, so
    // the pairing cannot rest on the pin's address; it goes by the name A.
    EXPECT_EQ(pNewU1->GetPinMirror(0)->GetMaster(), pAgain->GetPin(0));
    EXPECT_EQ(pNewU1->GetPinMirror(0)->GetNumber(), nA);
    EXPECT_STREQ(pNewU1->GetPinMirror(0)->GetUserPropertyText("swap", status), "1");
}

} // namespace
} // namespace wd_test
