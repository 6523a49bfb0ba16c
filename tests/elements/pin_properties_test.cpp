// The pins' built-in property table: its rows, the values it reads from the pin and its signal,
// range members answering through their parent, the name and mirror setters and the net name.
#include "instance_fixture.h"
#include "property_rows.h"

#include "dbcore/objects/attribute.h"
#include "elements/blocks/net_element.h"
#include "elements/instances/instance_pin.h"
#include "elements/pages/page_connectivity.h"
#include "elements/wires/connection_item.h"
#include "elements/wires/polyline_element.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using wd_test::InstanceTest;

namespace {

// Checks the built-in rows of pins, looked up by the resource ids of their names. Row and
// AppendedRow read a value in the two ways a row offers, and the tests compare these with reading
// by name. Many values come from the signals of the fixture's definition, where the signal at an
// index serves the pin at that index, and CPinItems supplies the connection items behind the net
// names. Writes go through the pin and are checked in its user properties, its number or the edit
// capture.
CString NameOf(UINT nId) {
    CString name;
    name.LoadString(nId);
    return name;
}

// The value of a built-in row as text, with the row's status.
std::string Row(CModelObject* pPin, UINT nId, CStatus& status) {
    const CPropertyDesc* pDesc = pPin->FindBuiltinProperty(NameOf(nId), status);
    EXPECT_NE(pDesc, nullptr) << nId;
    // A missing row gives a text that no case expects, so the comparison fails as well.
    if (pDesc == nullptr)
        return "?";
    return std::string(static_cast<LPCSTR>(pDesc->GetAsText(pPin, status)));
}

// The same row as the readers that append many values into one text take it.
std::string AppendedRow(CModelObject* pPin, UINT nId, CStatus& status) {
    std::string text;
    // A missing row gives an empty text and no failure of its own; Row is called first on the same
    // id and reports it.
    if (const CPropertyDesc* pDesc = pPin->FindBuiltinProperty(NameOf(nId), status))
        pDesc->AppendAsText(pPin, text, status);
    return text;
}

// Pins belong to the connection items this stand-in hands out.
class CPinItems : public CPageConnectivity {
public:
    explicit CPinItems(CDrawingPage* pPage) : m_single(pPage, 1), m_bus(pPage, 2), m_member(pPage, 3) {
        // The bus gets a single member item, at index 0, which is why only the first range member
        // has a net. The item is a field of this class, so it lives as long as the bus does.
        m_bus.AddMemberItem(&m_member);
    }
    CGraphicItem* ResolveOwner(CDrawingPage*, CModelObject* pObject, CStatus& status) override {
        status = 0;
        // Clearing m_bSingle leaves the plain pin without an item, the case of an unconnected pin.
        if (pObject->Kind() == WD_KIND_INSTANCE_PIN && m_bSingle)
            return &m_single;
        if (pObject->Kind() == WD_KIND_RANGE_PIN)
            return &m_bus;
        // A range member pin ends here too, so its net has to be found through the range pin's
        // item and the member item at its own index.
        status = WD_E_NOT_FOUND;
        return nullptr;
    }
    CString ResolveConnectionName(CDrawingPage*, CGraphicItem* pItem, CStatus& status) override {
        status = 0;
        return pItem == &m_single ? "CLK" : pItem == &m_bus ? "D[0:3]" : "D0";
    }
    CGraphicItemA m_single;
    CGraphicItemB m_bus;
    CGraphicItemA m_member;
    bool m_bSingle = true;
};

} // namespace

TEST(PinPropertyTable, EveryPinKindHasTheRows) {
    // The last field is true for 3495 and 3827 only, the two rows the write test below sets; 3828,
    // marked false, refuses a write with WD_E_READ_ONLY_PROPERTY.
    const std::vector<ExpectedPropertyRow> rows = {
        {3495, WD_TYPE_TEXT, 1, true},   {3496, WD_TYPE_TEXT, 1, false},  {3497, WD_TYPE_ENUM7, 1, false},
        {3816, WD_TYPE_TEXT, 1, false},  {3828, WD_TYPE_INT_B, 1, false}, {3827, WD_TYPE_BOOL, 1, true},
        {3471, WD_TYPE_INT_B, 0, false}, {3472, WD_TYPE_INT_B, 0, false}, {3461, WD_TYPE_INT_B, 0, false},
        {3462, WD_TYPE_INT_B, 0, false}, {3498, WD_TYPE_BOOL, 0, false},  {3499, WD_TYPE_BOOL, 0, false},
        {3500, WD_TYPE_BOOL, 0, false},  {3501, WD_TYPE_BOOL, 0, false},  {3502, WD_TYPE_BOOL, 0, false},
        {3835, WD_TYPE_BOOL, 0, false},
    };
    for (int nKind : {WD_KIND_PIN, WD_KIND_INSTANCE_PIN, WD_KIND_RANGE_PIN, WD_KIND_RANGE_MEMBER_PIN})
        ExpectPropertyRows(nKind, rows);

    // An object of a pin kind that is no pin is neither read nor written as one.
    wd_test::CTestElement standIn(nullptr, WD_KIND_INSTANCE_PIN, 1, "P");
    CStatus status;
    // The row is found by kind, or Row would give "?"; it is reading the value that is refused,
    // because the object's class is not a pin.
    EXPECT_EQ(Row(&standIn, 3495, status), "");
    EXPECT_EQ(status.GetCode(), WD_E_NOT_AVAILABLE);
    standIn.SetPropertyText(status, NameOf(3827), "1");
    EXPECT_EQ(status.GetCode(), WD_E_NOT_AVAILABLE);
}

TEST_F(InstanceTest, PinRowsReadThePinAndItsSignal) {
    CStatus status;
    int nPosition = 0;
    // The first value of the entry, so it belongs to the pin at index 0; the second pin has none.
    m_pEntry->AddValue(status, "7", nPosition, 0);
    CKind13Element* p = Place(m_page, "U1");
    CPin* pPin = p->GetPin(0);
    auto* pRange = static_cast<CRangePin*>(p->GetPin(1));
    ASSERT_EQ(pRange->Kind(), WD_KIND_RANGE_PIN);
    CRangeMemberPin* pMember = pRange->GetMember(2, status);
    ASSERT_NE(pMember, nullptr);
    pRange->SetMirrorFlag(status, TRUE);
    // Changed after the instance was placed: the rows read the signal when asked and hold no copy
    // from placement.
    wd_test::CTestSignal& range = *m_pDefinition->m_signals[1];
    range.m_first = {-5, 6};
    range.m_nType = 3;
    // 0x0015 is 1 + 4 + 16, so rows 3498, 3500 and 3502 give "1" while 3499 and 3501 give "0". The
    // added flag turns row 3835 to "0", where the first pin shows "1".
    range.m_nFlags = 0x0015 | WD_SIGNAL_NO_ATTACH; // bits 0, 2 and 4
    // Taken after the mirror flag is set, so the position rows are compared with the pin in its
    // final state.
    const POINT at = pRange->GetConnectionPoint(status);

    struct Case {
        CPin* pPin;
        UINT nId;
        std::string text;
    } cases[] = {
        {pPin, 3495, "A"},
        {pPin, 3496, "7"},
        {pPin, 3828, "0"},
        {pPin, 3827, "0"},
        {pPin, 3835, "1"},
        {pRange, 3495, "D[0:3]"},
        {pRange, 3828, "1"},
        {pRange, 3827, "1"},
        {pRange, 3471, "-5"},
        {pRange, 3472, "6"},
        {pRange, 3461, std::to_string(at.x)},
        {pRange, 3462, std::to_string(at.y)},
        {pRange, 3498, "1"},
        {pRange, 3499, "0"},
        {pRange, 3500, "1"},
        {pRange, 3501, "0"},
        {pRange, 3502, "1"},
        {pRange, 3835, "0"},
        // A range member names itself; every other row is its parent's.
        {pMember, 3495, "D2"},
        {pMember, 3828, "1"},
        {pMember, 3827, "1"},
        {pMember, 3471, "-5"},
        {pMember, 3461, std::to_string(at.x)},
        {pMember, 3500, "1"},
        {pMember, 3835, "0"},
    };
    for (const Case& c : cases) {
        CStatus rowStatus;
        EXPECT_EQ(Row(c.pPin, c.nId, rowStatus), c.text) << c.pPin->Kind() << " " << c.nId;
        EXPECT_EQ(rowStatus.GetCode(), 0u) << c.pPin->Kind() << " " << c.nId;
        EXPECT_EQ(AppendedRow(c.pPin, c.nId, rowStatus), c.text)
            << c.pPin->Kind() << " " << c.nId << " appended";
        EXPECT_EQ(std::string(static_cast<LPCSTR>(c.pPin->GetPropertyText(NameOf(c.nId), rowStatus))), c.text)
            << c.pPin->Kind() << " " << c.nId << " by name";
    }
    const CPropertyDesc* pType = pRange->FindBuiltinProperty(NameOf(3497), status);
    ASSERT_NE(pType, nullptr);
    // Read as a number, since the text of an enumeration row is a name.
    EXPECT_EQ(pType->GetEnum(WD_TYPE_ENUM7, pRange, status), 3);

    // The number text is the owner's entry value at the pin's index: none for the second pin.
    Row(pRange, 3496, status);
    EXPECT_TRUE(status.IsFailure());
}

// A number text set on a pin is a user property of the number's name: added the first time, set
// after, and read before the entry's value.
TEST_F(InstanceTest, ANumberTextSetOnAPinIsOneUserPropertyReadFirst) {
    CStatus status;
    int nPosition = 0;
    m_pEntry->AddValue(status, "7", nPosition, 0);
    CPin* pPin = Place(m_page, "U1")->GetPin(0);
    // The first pass adds the property and the second sets it. Both must read back in place of the
    // entry's "7", and the count of 1 afterwards shows that no second property was added.
    for (const char* text : {"9", "10"}) {
        pPin->SetNumberText(status, text);
        EXPECT_EQ(status.GetCode(), 0u) << text;
        EXPECT_EQ(std::string(static_cast<LPCSTR>(pPin->GetPropertyText(NameOf(3496), status))), text);
    }
    EXPECT_EQ(pPin->CountUserProperties(status), 1);
}

// The readers that append a pin's number take its entry's value, else the number its signal
// answers, else nothing.
TEST_F(InstanceTest, APinsAppendedNumberIsItsEntrysValueElseItsSignals) {
    CStatus status;
    int nPosition = 0;
    m_pEntry->AddValue(status, "7", nPosition, 0);
    CKind13Element* p = Place(m_page, "U1");
    wd_test::CTestSignal* pFirst = m_pDefinition->m_signals[0].get();
    wd_test::CTestSignal* pSecond = m_pDefinition->m_signals[1].get();
    // Both signals answer "12", so the first case shows the entry's "7" winning over a signal that
    // has a number too, and the second shows the signal used where the entry has no value.
    for (wd_test::CTestSignal* pSignal : {pFirst, pSecond})
        pSignal->AddUserProperty(NameOf(3496), "12", status);
    struct Case {
        CPin* pPin;
        CModelObject* pSignal;
        std::string text;
    } cases[] = {
        {p->GetPin(0), pFirst, "x7"},
        {p->GetPin(1), pSecond, "x12"},
        {p->GetPin(1), nullptr, "x"},
    };
    for (const Case& c : cases) {
        // The text starts with "x" to show that the number is appended and, with no entry value
        // and no signal, that the text stays as it was.
        std::string text = "x";
        c.pPin->AppendNumberText(text, c.pSignal);
        EXPECT_EQ(text, c.text);
    }
}

// A pin lists its own properties, then those of its signal it does not give itself; the property
// sheet shows the signal's as texts that can be set and removed on the pin.
TEST_F(InstanceTest, APinListsItsSignalsPropertiesAfterItsOwnAsRemovableTexts) {
    // Replaced before Place, so that the pin is made with this signal.
    m_pDefinition->m_signals[0] = std::make_unique<wd_test::CPlainSignal>(26, "A", POINT{0, 10});
    CKind13Element* p = Place(m_page, "U1");
    CPin* pPin = p->GetPin(0);
    CStatus status;
    wd_test::CTestSignal& signal = *m_pDefinition->m_signals[0];
    signal.AddUserProperty("VOLTAGE", "3V3", status);
    signal.AddUserProperty("ROLE", "signal", status);
    // ROLE is on both the pin and its signal, so the pin's "clock" must hide "signal"; VOLTAGE is
    // on the signal alone and must come through.
    pPin->AddUserProperty("ROLE", "clock", status);

    struct Listed {
        std::string name, value;
        int nType;
        BOOL bSettable, bUser;
    };
    std::vector<Listed> listed;
    // The enumerator belongs to the caller, so it is held by a pointer that deletes it.
    std::unique_ptr<CPropertyEnumerator> pEnum(pPin->CreatePropertyEnumerator(status));
    ASSERT_NE(pEnum, nullptr);
    CString name, value;
    int nType = 0;
    BOOL bSettable = FALSE, bUser = FALSE;
    while (pEnum->Next(name, value, nType, bSettable, bUser) == 0)
        listed.push_back({std::string(name), std::string(value), nType, bSettable, bUser});
    // Stops the test before front and back are used on an empty list. Three entries mean ROLE,
    // VOLTAGE and at least one further row of the pin.
    ASSERT_GE(listed.size(), 3u);
    EXPECT_EQ(listed.front().name + "=" + listed.front().value, "ROLE=clock") << "the pin's own first";
    EXPECT_EQ(std::count_if(listed.begin(), listed.end(), [](const Listed& l) { return l.name == "ROLE"; }),
              1)
        << "a name is given once";
    const Listed& last = listed.back();
    EXPECT_EQ(last.name + "=" + last.value, "VOLTAGE=3V3") << "the signal's after all the pin's";
    EXPECT_EQ(last.nType, 0);
    EXPECT_TRUE(last.bSettable);
    EXPECT_TRUE(last.bUser);
}

TEST_F(InstanceTest, PinNameAndMirrorRowsWriteThroughThePin) {
    CKind13Element* p = Place(m_page, "U1");
    CPin* pPin = p->GetPin(0);
    CPin* pRange = p->GetPin(1);
    CStatus status;
    // A session must be open for the change to be captured. What the capture lists is the placed
    // instance, not the pin.
    ASSERT_EQ(CEditSession::Begin(&m_page, status).GetCode(), 0u);
    pPin->SetPropertyText(status, NameOf(3495), "CLK");
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_TRUE(CEditSession::GetCapture(&m_page).changed.Contains(p)) << "the owner is noted";
    // Setting the name row gives the pin a user property under the row's name. The pointer is kept
    // so that the second write can be seen to land in the same attribute.
    CAttribute* pName = pPin->FindUserProperty(NameOf(3495), status);
    ASSERT_NE(pName, nullptr);
    EXPECT_STREQ(pName->GetValue(status), "CLK");
    pPin->SetPropertyText(status, NameOf(3495), "CLK2");
    EXPECT_STREQ(pName->GetValue(status), "CLK2") << "the same property is set again";
    CEditSession::End(&m_page, status);

    // A plain pin refuses a range name, while a range pin takes one, even of another width: Q[0:7]
    // on a pin named D[0:3].
    struct Case {
        CPin* pPin;
        const char* name;
        DWORD nStatus;
    } cases[] = {
        {pPin, "B[0:1]", WD_E_RANGE_NAME},
        {pRange, "Q[0:7]", 0},
    };
    for (const Case& c : cases) {
        c.pPin->SetName(status, c.name);
        EXPECT_EQ(status.GetCode(), c.nStatus) << c.name;
    }
    // The refused name must leave the earlier one in place.
    EXPECT_STREQ(pPin->FindUserProperty(NameOf(3495), status)->GetValue(status), "CLK2");

    pPin->SetPropertyText(status, NameOf(3827), "1");
    EXPECT_EQ(status.GetCode(), 0u);
    // The mirror state is the sign of the pin's number. Since 0 has no negative, the number of the
    // pin at index 0 cannot be the bare index, and code that needs the index must call GetIndex.
    EXPECT_LT(pPin->GetNumber(), 0);
    EXPECT_EQ(pPin->GetIndex(status), 0) << "the signal index is kept";
    pPin->SetPropertyText(status, NameOf(3828), "4");
    EXPECT_EQ(status.GetCode(), WD_E_READ_ONLY_PROPERTY);
}

TEST_F(InstanceTest, PinNetNameIsItsConnectionItemsName) {
    CKind13Element* p = Place(m_page, "U1");
    CPin* pPin = p->GetPin(0);
    auto* pRange = static_cast<CRangePin*>(p->GetPin(1));
    CPinItems items(&m_page);
    // Installed for the whole program, not for this page alone, so it has to be taken out again at
    // the end of the test.
    CPageConnectivity::Install(&items);
    CStatus status;
    for (CGraphicItem* pItem :
         {static_cast<CGraphicItem*>(&items.m_single), static_cast<CGraphicItem*>(&items.m_bus),
          static_cast<CGraphicItem*>(&items.m_member)})
        pItem->GetName(status); // the names as the page resolves them
    // Members 0 and 1 of the range: the first matches the bus's one member item, the second finds
    // none at its index.
    CRangeMemberPin* pFirst = pRange->GetMember(0, status);
    CRangeMemberPin* pSecond = pRange->GetMember(1, status);
    struct Case {
        CPin* pPin;
        std::string text;
        DWORD nStatus;
    } cases[] = {
        {pPin, "CLK", 0},
        {pRange, "D[0:3]", 0},
        {pFirst, "D0", 0},
        {pSecond, "", WD_E_NO_NET}, // the bus has one member item only
    };
    for (const Case& c : cases) {
        CStatus rowStatus;
        EXPECT_EQ(Row(c.pPin, 3816, rowStatus), c.text) << c.pPin->Kind();
        EXPECT_EQ(rowStatus.GetCode(), c.nStatus) << c.pPin->Kind();
    }
    // The same pin that answered "CLK" must now report no net, so the earlier name may not linger
    // in it.
    items.m_bSingle = false;
    EXPECT_STREQ(pPin->GetNetName(status), "");
    EXPECT_EQ(status.GetCode(), WD_E_NO_NET);
    // Done before items goes out of scope, or the installed pointer would be left pointing at a
    // destroyed object.
    CPageConnectivity::Install(nullptr);
}
