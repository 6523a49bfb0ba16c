#include "page_fixture.h"

#include "dbcore/objects/attribute.h"
#include "elements/wires/point_node.h"
#include "property_rows.h"

#include <set>

using ConnectionItemTest = PageTest;

TEST_F(ConnectionItemTest, MembersByKind) {
    CGraphicItemA item(page.AsPage(), 1);
    CWireElement* w = NewWire({0, 0}, {100, 0});
    CTestElement pin(16), net23(23), net37(37), net38(38), label(49);
    EXPECT_TRUE(item.AddMember(w));
    EXPECT_TRUE(item.AddMember(w)); // already there: nothing changes
    EXPECT_EQ(item.GetWires().GetSize(), 1);
    EXPECT_FALSE(item.AddMember(&label));
    for (CTestElement* p : {&pin, &net23, &net37, &net38})
        EXPECT_TRUE(item.AddMember(p));
    EXPECT_EQ(item.GetPins().GetSize(), 1);
    EXPECT_EQ(item.GetKind23Members().GetSize(), 1);
    EXPECT_EQ(item.GetKind37Members().GetSize(), 1);
    EXPECT_EQ(item.GetKind38Members().GetSize(), 1);
    EXPECT_TRUE(item.RemoveMember(&net37));
    EXPECT_FALSE(item.RemoveMember(&net37));
    EXPECT_FALSE(item.RemoveMember(&label));

    CStatus status;
    CIndexedIter wires(&item);
    EXPECT_EQ(wires.GetIteratorKind(), 58);
    EXPECT_EQ(wires.Next(status), static_cast<CModelObject*>(w));
    EXPECT_EQ(wires.Next(status), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_END_OF_ITERATION);
    EXPECT_EQ(item.Kind(), WD_KIND_CONNECTION);
}

TEST_F(ConnectionItemTest, PinsLinkedToAWireComeThroughTheWire) {
    CGraphicItemA item(page.AsPage(), 1);
    CWireElement* w = NewWire({0, 0}, {100, 0});
    CTestElement linked(16), loose(17);
    connectivity.LinkPin(&linked, w, 100, 0);
    item.AddWire(w);
    EXPECT_TRUE(item.AddMember(&linked));
    EXPECT_TRUE(item.GetPins().IsEmpty());
    item.AddPin(&loose);

    CLinkIter pins(&item);
    CStatus status;
    std::vector<CModelObject*> got;
    while (CModelObject* p = pins.Next(status))
        got.push_back(p);
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0], static_cast<CModelObject*>(&loose)); // own pins first
    EXPECT_EQ(got[1], static_cast<CModelObject*>(&linked));
    DetachAtPoint(page.root, 100, 0, &linked);
}

TEST_F(ConnectionItemTest, Unused) {
    CGraphicItemA item(page.AsPage(), 1);
    EXPECT_TRUE(item.IsUnused());
    CTestElement pin(16, "P1"), other(16);
    item.AddPin(&pin);
    EXPECT_TRUE(item.IsUnused());
    pin.m_bNamesConnection = true;
    EXPECT_FALSE(item.IsUnused());
    pin.m_bNamesConnection = false;
    item.AddPin(&other);
    EXPECT_FALSE(item.IsUnused());
    CGraphicItemA withNet(page.AsPage(), 2);
    CTestElement net(38, "N");
    withNet.AddKind38Member(&net);
    EXPECT_FALSE(withNet.IsUnused());
    // On a page that connects nothing no pin names a connection: one pin leaves an item unused.
    CPageConnectivity::Install(&CPageConnectivity::Base());
    CGraphicItemA lone(page.AsPage(), 3);
    pin.m_bNamesConnection = true;
    lone.AddPin(&pin);
    EXPECT_TRUE(lone.IsUnused());
    CPageConnectivity::Install(&connectivity);
}

TEST_F(ConnectionItemTest, NamesCarriedChosenAndListed) {
    CGraphicItemA item(page.AsPage(), 3);
    CWireElement* w1 = NewWire({0, 0}, {100, 0});
    CWireElement* w2 = NewWire({100, 0}, {100, 100}, 2);
    CStatus status;
    ASSERT_NE(w1->AddLabel(status, "CLK", 10, 0, nullptr, 0, 0), nullptr);
    ASSERT_NE(w2->AddLabel(status, "CLK", 100, 50, nullptr, 0, 0), nullptr);
    ASSERT_NE(w2->AddLabel(status, "SYSCLK", 100, 60, nullptr, 0, 0), nullptr);
    CTestElement net23(23, "TP1"), net37(37, "A[0:3]"), pin(16, "PIN_NAME");
    pin.m_bNamesConnection = true;
    item.AddWire(w1);
    item.AddWire(w2);
    item.AddKind23Member(&net23);
    item.AddKind37Member(&net37);
    item.AddPin(&pin);
    w1->SetConnectionItem(&item);

    for (const char* name : {"CLK", "SYSCLK", "TP1", "A[0:3]", "PIN_NAME"})
        EXPECT_TRUE(item.HasName(name)) << name;
    EXPECT_FALSE(item.HasName("clk")); // case-sensitive
    EXPECT_FALSE(item.HasName("OTHER"));

    EXPECT_EQ(item.GetText(status), CString());
    EXPECT_EQ(status.GetCode(), WD_E_NO_CHOSEN_NAME);
    item.SetName(status, "OTHER");
    EXPECT_EQ(status.GetCode(), WD_E_NAME_NOT_CARRIED);
    EXPECT_EQ(item.GetChosenName(), nullptr);
    w1->SetConnectionName(status, "SYSCLK");
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_EQ(item.GetText(status), CString("SYSCLK"));
    EXPECT_EQ(w1->GetConnectionName(status), CString("SYSCLK"));
    EXPECT_EQ(item.GetName(status), CString("SYSCLK"));
    EXPECT_EQ(item.GetObjectNameRef(status), CString("SYSCLK"));
    item.SetName(status, "");
    EXPECT_EQ(item.GetChosenName(), nullptr);

    // Each name once; a single connection leaves out the range-named net element.
    CObjectQuery query(&item);
    std::vector<CString> names;
    CString name;
    for (query.Run(status, name); !status.IsFailure(); query.Run(status, name))
        names.push_back(name);
    EXPECT_EQ(status.GetCode(), WD_E_END_OF_ITERATION);
    EXPECT_TRUE(name.IsEmpty());
    ASSERT_EQ(names.size(), 3u);
    EXPECT_EQ(names[0], CString("TP1"));
    EXPECT_EQ(names[1], CString("CLK"));
    EXPECT_EQ(names[2], CString("SYSCLK"));
    EXPECT_TRUE(item.MatchesName("SYS*", TRUE));
    EXPECT_FALSE(item.MatchesName("A*", TRUE));
}

TEST_F(ConnectionItemTest, BusItemsHoldTheirMemberItems) {
    CGraphicItemB bus(page.AsPage(), 10);
    CGraphicItemA a(page.AsPage(), 11), b(page.AsPage(), 12);
    EXPECT_EQ(bus.Kind(), WD_KIND_BUS_CONNECTION);
    EXPECT_FALSE(bus.HasMember(&a));
    CBusMemberIter none(&bus);
    CStatus status;
    EXPECT_EQ(none.Next(status), nullptr);
    bus.AddMemberItem(&a);
    bus.AddMemberItem(&b);
    bus.AddMemberItem(&a);
    EXPECT_TRUE(bus.HasMember(&b));
    CBusMemberIter members(&bus);
    EXPECT_EQ(members.Next(status), static_cast<CModelObject*>(&a));
    EXPECT_EQ(members.Next(status), static_cast<CModelObject*>(&b));
    EXPECT_EQ(members.Next(status), nullptr);
    bus.RemoveMemberItem(&b);
    EXPECT_EQ(bus.GetMember(0), &a);
    EXPECT_EQ(bus.GetMember(1), nullptr) << "the slot it left";

    // A bus connection gives range names and bus labels too.
    CBusElement* wire = NewBus({0, 0}, {100, 0});
    ASSERT_NE(wire->AddLabel(status, "D[0:7]", 0, 0, nullptr, 0, 0), nullptr);
    ASSERT_NE(wire->AddLabel(status, "A[0:3]", 50, 0, nullptr, 0, 0), nullptr);
    CTestElement net(37, "D[0:7]");
    bus.AddWire(wire);
    bus.AddKind37Member(&net);
    CObjectQuery query(&bus);
    CString name;
    for (const char* pszName : {"D[0:7]", "A[0:3]"}) {
        query.Run(status, name);
        EXPECT_EQ(name, CString(pszName));
    }
    query.Run(status, name);
    EXPECT_EQ(status.GetCode(), WD_E_END_OF_ITERATION);
}

TEST_F(ConnectionItemTest, UserPropertiesLiveOnTheMembers) {
    CGraphicItemA item(page.AsPage(), 4);
    CStatus status;
    EXPECT_FALSE(item.TakesUserProperties());
    item.SetUserPropertyValue(status, "Class", "X");
    EXPECT_EQ(status.GetCode(), WD_E_NO_MEMBER_FOR_PROPERTY);

    CWireElement* w1 = NewWire({0, 0}, {100, 0});
    CWireElement* w2 = NewWire({100, 0}, {200, 0}, 2);
    item.AddWire(w1);
    item.AddWire(w2);
    ASSERT_NE(w1->AddUserProperty("Class", "B", status), nullptr);
    ASSERT_NE(w2->AddUserProperty("Class", "A", status), nullptr);
    EXPECT_EQ(item.GetUserPropertyText("Class", status), CString("A"));
    EXPECT_EQ(status.GetCode(), 0u);

    item.SetUserPropertyValue(status, "Class", "C");
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_EQ(w1->GetUserPropertyText("Class", status), CString("C"));
    EXPECT_EQ(w2->GetUserPropertyText("Class", status), CString("A"));

    // A new property goes to the first member.
    item.SetUserPropertyValue(status, "Width", "2");
    EXPECT_EQ(status.GetCode(), 0u);
    EXPECT_NE(w1->FindUserProperty("Width", status), nullptr);
    EXPECT_EQ(w2->FindUserProperty("Width", status), nullptr);

    item.GetUserPropertyText("Missing", status);
    EXPECT_EQ(status.GetCode(), WD_E_NOT_FOUND);

    // The enumeration: each member property once with its lowest value, then the built-in ones.
    std::unique_ptr<CPropertyEnumerator> props(item.CreatePropertyEnumerator(status));
    std::map<CString, CString> user;
    int builtin = 0, builtinSettable = 0;
    CString name, value;
    int type = 0;
    BOOL settable = FALSE, isUser = FALSE;
    while (!props->Next(name, value, type, settable, isUser).IsFailure()) {
        if (isUser) {
            user[name] = value;
            EXPECT_TRUE(settable) << static_cast<LPCSTR>(name) << ": set through the members";
            EXPECT_EQ(type, WD_TYPE_TEXT) << static_cast<LPCSTR>(name);
        } else {
            ++builtin;
            builtinSettable += settable ? 1 : 0;
        }
    }
    EXPECT_EQ(user.size(), 2u);
    EXPECT_EQ(user["Class"], CString("A"));
    EXPECT_EQ(user["Width"], CString("2"));
    EXPECT_EQ(builtin, 3);
    EXPECT_EQ(builtinSettable, 0) << "the built-in rows are read-only";
}

TEST(ConnectionItemTable, RowsOfKinds52And53) {
    // The chosen name is reachable by name only; the number prints in the second integer form.
    for (int nKind : {WD_KIND_CONNECTION, WD_KIND_BUS_CONNECTION})
        ExpectPropertyRows(nKind, {{3402, WD_TYPE_TEXT, 0, false},
                                   {3816, WD_TYPE_TEXT, 1, false},
                                   {3508, WD_TYPE_INT_B, 1, false}});
}
