// What a pin answers of its properties: its own user properties, its class's built-in ones and
// its signal's; its number text and code, and its signal's point on the page.
#include "connect_fixture.h"
#include "dbcore/named_lists/named_list.h"
#include "dbcore/objects/attribute.h"
#include "elements/pages/drawing_page.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

using wd_test::ConnectTest;

namespace {

// Looks a built-in property's name up in the string table by its id, so the tests ask under the
// name the resources give and not under a literal.
CString Text(UINT nId) {
    CString text;
    text.LoadString(nId);
    return text;
}

} // namespace

TEST_F(ConnectTest, APinAnswersItsOwnThenItsClassesThenItsSignalsProperties) {
    // Replaced before the part is placed, so that pin 0 stands on a signal named "A", the text
    // expected below of the class's property.
    m_pDefinition->m_signals[0] = std::make_unique<wd_test::CPlainSignal>(26, "A", POINT{0, 10});
    CKind13Element* pPart = Place(m_page, "U1", 100, 200);
    CPin* pPin = PinOf(pPart, 0);
    CStatus status;
    auto* pSignal = m_pDefinition->m_signals[0].get();
    pSignal->AddUserProperty("VOLTAGE", "3V3", status);
    pSignal->AddUserProperty("ROLE", "signal", status);
    // ROLE is on both the pin and its signal with different values, which shows who is asked
    // first; VOLTAGE is on the signal alone and is reached only when the pin and its class have no
    // answer.
    pPin->AddUserProperty("ROLE", "clock", status);

    EXPECT_EQ(pPin->GetPropertyText("ROLE", status), CString("clock")) << "the pin's own first";
    EXPECT_EQ(pPin->GetPropertyText(Text(3495), status), CString("A")) << "then its class's";
    EXPECT_EQ(pPin->GetPropertyText("VOLTAGE", status), CString("3V3")) << "then its signal's";
    EXPECT_EQ(status.GetCode(), 0u);
    pPin->GetPropertyText("NONE", status);
    EXPECT_EQ(status.GetCode(), WD_E_NOT_FOUND);

    std::map<std::string, std::string> seen;
    std::unique_ptr<CPropertyEnumerator> pEnum(pPin->CreatePropertyEnumerator(status));
    CString name, value;
    int nType = 0;
    BOOL bSettable = FALSE, bUser = FALSE;
    int nRole = 0;
    // Next answers 0 for as long as it gives a property. ROLE is counted apart from the map,
    // because a second ROLE would only overwrite the first there and go unseen.
    while (pEnum->Next(name, value, nType, bSettable, bUser) == 0) {
        nRole += name == CString("ROLE");
        seen[std::string(name)] = std::string(value);
    }
    EXPECT_EQ(nRole, 1) << "a name is given once";
    EXPECT_EQ(seen["ROLE"], "clock");
    EXPECT_EQ(seen["VOLTAGE"], "3V3");
    EXPECT_EQ(seen[std::string(Text(3495))], "A");
}

TEST_F(ConnectTest, NumberTextCodeAndSignalPoint) {
    CKind13Element* pPart = Place(m_page, "U1", 100, 200);
    CPin* pPin = PinOf(pPart, 0);
    CStatus status;
    pPin->SetNumberText(status, "7");
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_EQ(pPin->GetPropertyText(Text(3496), status), CString("7")) << "the user property is found first";
    // The second call has to replace the value: a further property of the same name behind the
    // first would leave the lookup at "7".
    pPin->SetNumberText(status, "8");
    EXPECT_EQ(pPin->GetPropertyText(Text(3496), status), CString("8"));

    int nPosition = 0;
    m_pEntry->AddValue(status, "R7", nPosition, 5);
    ASSERT_EQ(nPosition, 0);
    EXPECT_EQ(pPin->GetDefinitionCode(status), 5);
    EXPECT_EQ(pPin->GetDefinitionText(status), CString("R7"));

    POINT first = m_pDefinition->m_signals[0]->m_first;
    POINT point = pPin->GetSignalPoint(status);
    EXPECT_EQ(point, pPart->GetAnchor(first.x, first.y, status));
    // The static getter repeats the point of the latest GetSignalPoint call, so it is read right
    // after one.
    EXPECT_EQ(CPin::GetLastSignalPoint(), point);
}

TEST_F(ConnectTest, ARangeMemberAnswersItsMemberNameAndAsksItsParentTheRest) {
    CKind13Element* pPart = Place(m_page, "U1", 100, 200);
    auto* pRange = dynamic_cast<CRangePin*>(PinOf(pPart, 1));
    ASSERT_NE(pRange, nullptr);
    ASSERT_EQ(pRange->GetMemberCount(), 4);
    CStatus status;
    CRangeMemberPin* pMember = pRange->GetMember(2, status);
    // Added to the range after the member was fetched, so the member has to ask its parent at the
    // time of the lookup.
    pRange->AddUserProperty("ROLE", "bus", status);
    EXPECT_EQ(pMember->GetPropertyText(Text(3495), status), CString("D2"));
    EXPECT_EQ(pMember->GetPropertyText("ROLE", status), CString("bus"));
}
