// The channel between two running programs: this test's editor (participant 0) and the peer
// program (participant 1, tests/app/peer/channel_peer.cpp), each a process of its own sharing a
// segment and the channel's blocks of names unique to the test.
#include "app/instance_channel.h"
#include "tests/app/editor_fixture.h"
#include "tests/support/peer_process.h"

#include "app/log_doc.h"
#include "connect/instance_item.h"
#include "dbcore/drawings/drawing.h"
#include "dbcore/drawings/signal_item.h"
#include "documents/design/design_doc.h"
#include "documents/drawing/type_map.h"
#include "documents/sheet/sheet_doc.h"
#include "elements/blocks/net_element.h"
#include "elements/instances/instance_element.h"
#include "elements/instances/instance_pin.h"
#include "graphics/shapes/instance_pin_shape.h"
#include "graphics/shapes/instance_shape.h"
#include "graphics/shapes/symbol_name_text.h"
#include "graphics/shapes/symbol_shape.h"
#include "graphics/text/text_item.h"
#include "params/sets/general_settings.h"
#include "platform/win/user/message_queue.h"
#include "platform/win/user/window_channel.h"
#include "tests/generator/hierarchy_generator.h"

#include <unistd.h>

#include <chrono>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>

namespace wd::test {
namespace {

class ChannelProcesses : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        const std::string tag = "wdcp-" + std::to_string(::getpid());
        m_environment = {{"WIREDRAW_SHARED_SEGMENT", tag}, {kChannelPrefixVariable, "Local\\" + tag}};
        for (const auto& [name, value] : m_environment)
            ::setenv(name.c_str(), value.c_str(), 1);
        // The tests before this one in the process may have run without a segment.
        wd::user::WindowChannel::Reopen();
    }
    void TearDown() override {
        ::setenv("WIREDRAW_SHARED_SEGMENT", "off", 1);
        ::unsetenv(kChannelPrefixVariable);
        EditorTest::TearDown();
        wd::user::WindowChannel::Reopen();
    }
    std::unique_ptr<PeerProcess> Peer() {
        return std::make_unique<PeerProcess>(WD_CHANNEL_PEER, m_environment, TempPath("peer.log"));
    }
    // Runs the editor's message loop for a moment, so that what the peer posted arrives; with a
    // condition, until it holds (then true) or the time is up.
    bool Pump(int nMilliseconds = 200, const std::function<bool()>& done = nullptr) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(nMilliseconds);
        while (std::chrono::steady_clock::now() < until) {
            MSG msg;
            while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
                ::DispatchMessageA(&msg);
            if (done && done())
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done && done();
    }
    // A command whose answer waits for the editor: its loop runs until the answer comes.
    std::string AskPumping(PeerProcess& peer, const std::string& command) {
        if (!peer.Send(command))
            return "(not sent)";
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!peer.HasAnswer(0) && std::chrono::steady_clock::now() < until)
            Pump(5);
        return peer.Read();
    }
    void SwitchOn() {
        m_app->GetEditSettings()->SetBoolSetting3(1);
        m_app->GetInstanceChannel()->Reconnect();
    }

    std::vector<std::pair<std::string, std::string>> m_environment;
};

// The editor on a generated hierarchical design in tree mode 2, with the peer as participant 1:
// DEF0 places U1 of DEF1, which places the blocks U1 to U5 of DEF2, each with the pins A, Y, P
// and D[0:3] shown on the sheets and the ports A, Y and D[0:3] inside.
class ChannelDesign : public ChannelProcesses {
protected:
    void SetUp() override {
        ChannelProcesses::SetUp();
        wd_gen::CHierarchyShape shape;
        shape.nLevels = 3;
        shape.nInstances = 7;
        shape.bPinsShown = true;
        ASSERT_EQ(wd_gen::CGeneratedHierarchy::Save(shape, TempPath("hier.dsn").c_str()), 0);
        ASSERT_TRUE(Start());
        m_project = OpenInstanceTree(TempPath("hier.dsn"));
        ASSERT_NE(m_project, nullptr);
        m_peer = Peer();
        ASSERT_EQ(m_peer->Ask("attach 1"), "ok");
        SwitchOn();
        ASSERT_TRUE(m_app->GetInstanceChannel()->HasObjectBlock());
        ASSERT_EQ(m_peer->Ask("wait 4"), "1");
    }
    void TearDown() override {
        m_peer.reset();
        ChannelProcesses::TearDown();
    }
    CSheetDoc* Sheet(int nIndex) const {
        const CObArray& sheets = m_project->GetSheetDocuments();
        return nIndex < sheets.GetSize() ? dynamic_cast<CSheetDoc*>(sheets.GetAt(nIndex)) : nullptr;
    }
    // The selected shapes of the first sheet, as "type:element" (the owning element's name for a
    // pin).
    std::vector<std::string> Selected(CSheetDoc* pSheet) const {
        std::vector<std::string> selected;
        CStatus status;
        for (CDrawObj* pShape : pSheet->GetSelection()) {
            std::string name;
            if (auto* pInstance = dynamic_cast<CInstanceShape*>(pShape))
                name = static_cast<LPCSTR>(pInstance->GetElement()->GetName(status));
            else if (auto* pPin = dynamic_cast<CGroupShapeEx*>(pShape))
                name = std::string(static_cast<LPCSTR>(
                           dynamic_cast<CModelObject*>(pPin->GetPin()->GetOwner())->GetName(status))) +
                       "." + static_cast<LPCSTR>(pPin->GetPin()->GetName(status));
            selected.push_back(name);
        }
        return selected;
    }
    // The peer's object records, one string each.
    std::vector<std::string> Objects() {
        std::vector<std::string> records;
        std::istringstream in(m_peer->Ask("objects"));
        for (std::string record; std::getline(in, record, ';');)
            if (record != "-")
                records.push_back(record);
        return records;
    }
    static int IndexOf(const std::vector<std::string>& records, const std::string& prefix) {
        for (size_t i = 0; i < records.size(); ++i)
            if (records[i].starts_with(prefix))
                return static_cast<int>(i);
        return -1;
    }
    // The value texts the pins of a sheet show, by "element.pin" ("" for none).
    static std::map<std::string, std::string> PinValues(CSheetDoc* pSheet) {
        std::map<std::string, std::string> values;
        CStatus status;
        CObList& shapes = pSheet->GetTypeList(kListInstance);
        for (POSITION position = shapes.GetHeadPosition(); position != nullptr;) {
            auto* pShape = dynamic_cast<CInstanceShape*>(shapes.GetNext(position));
            auto* pElement = pShape != nullptr ? dynamic_cast<CElementItem*>(pShape->GetElement()) : nullptr;
            for (int i = 0; pElement != nullptr && i < pElement->GetPinCount(); ++i)
                if (CGroupShapeEx* pPin = pShape->FindPinShape(pElement->GetPin(i)))
                    values[std::string(static_cast<LPCSTR>(pElement->GetName(status))) + "." +
                           static_cast<LPCSTR>(pElement->GetPin(i)->GetName(status))] =
                        pPin->GetNetName() != nullptr ? static_cast<LPCSTR>(pPin->GetNetName()->m_strText)
                                                      : "";
        }
        return values;
    }
    // The value texts the symbols of a sheet's drawing show, by name ("" for none).
    static std::map<std::string, std::string> SymbolValues(CSheetDoc* pSheet) {
        std::map<std::string, std::string> values;
        CStatus status;
        CObList& shapes = pSheet->GetTypeList(kListSymbol23);
        for (POSITION position = shapes.GetHeadPosition(); position != nullptr;)
            if (auto* pShape = dynamic_cast<CSymbolShape239*>(shapes.GetNext(position)))
                values[static_cast<LPCSTR>(pShape->GetElement()->GetName(status))] =
                    pShape->GetValueText() != nullptr ? static_cast<LPCSTR>(pShape->GetValueText()->m_strText)
                                                      : "";
        return values;
    }

    CDesignDoc* m_project = nullptr;
    std::unique_ptr<PeerProcess> m_peer;
};

// One copy of a participant at a time; a killed one leaves its slot to the next.
TEST_F(ChannelProcesses, ASecondCopyIsRefusedUntilTheFirstIsGone) {
    auto first = Peer();
    ASSERT_EQ(first->Ask("attach 0"), "ok");
    auto second = Peer();
    EXPECT_EQ(second->Ask("attach 0"), "in use");

    // The editor, participant 0 too, logs the refusal and runs on without the channel.
    ASSERT_TRUE(Start());
    SwitchOn();
    EXPECT_FALSE(m_app->GetInstanceChannel()->HasRecordBlock());
    CLogDoc* pLog = GetLogDocument();
    ASSERT_NE(pLog, nullptr);
    bool bLogged = false;
    for (int i = 0; i < pLog->GetCount(); ++i)
        bLogged = bLogged || pLog->GetLine(i)->GetText().Find(kRefusalInUse) >= 0;
    EXPECT_TRUE(bLogged);

    first->Kill(true);
    m_app->GetInstanceChannel()->Reconnect();
    EXPECT_TRUE(m_app->GetInstanceChannel()->HasRecordBlock()) << "the killed copy's slot is taken over";
    EXPECT_EQ(second->Ask("attach 0"), "in use");
}

// The design name reaches the partner after notice 4; an instance notice of the partner arrives
// in the editor's main frame; when the channel goes, the partner sees an empty object list.
TEST_F(ChannelProcesses, NoticesCrossBetweenTheTwoPrograms) {
    ASSERT_TRUE(Start());
    auto peer = Peer();
    ASSERT_EQ(peer->Ask("attach 1"), "ok");
    SwitchOn();
    ASSERT_TRUE(m_app->GetInstanceChannel()->HasObjectBlock());
    EXPECT_EQ(peer->Ask("wait 4"), "1");
    EXPECT_EQ(peer->Ask("text"), "");

    // Switched off in the options: the editor leaves the blocks; switched on again, it attaches
    // and announces itself anew.
    for (const int nSwitch : {0, 1}) {
        WhenIdle([&] {
            m_app->GetEditSettings()->SetBoolSetting3(static_cast<BYTE>(nSwitch));
            Key(VK_ESCAPE);
        });
        m_app->OnOptions();
        EXPECT_EQ(m_app->GetInstanceChannel()->HasObjectBlock(), nSwitch == 1);
    }
    EXPECT_EQ(peer->Ask("wait 4"), "1");
    // Left with the switch as it was, the options announce nothing anew.
    WhenIdle([this] { Key(VK_ESCAPE); });
    m_app->OnOptions();
    EXPECT_EQ(peer->Ask("wait 4 500"), "0");

    // The partner's instance notice arrives in the editor's main frame (no project: it opens
    // nothing), and the editor's exit tells the partner that the object list is empty.
    EXPECT_EQ(peer->Ask("notice 1 5"), "1");
    Pump();
    Stop();
    EXPECT_EQ(peer->Ask("wait 1"), "1");
    EXPECT_EQ(peer->Ask("objects"), "-");
}

// The partner's side across the two processes: its name records and instance notices open the
// sheets and select there, its request gets the object records, its value texts show on the
// shapes and forged tokens change nothing; the editor's exit leaves it an empty list.
TEST_F(ChannelDesign, ThePartnersRequestsOpenSheetsSelectAndShowValues) {
    EXPECT_EQ(m_peer->Ask("text"), "def0");

    // Three levels, of which the first names nothing, then a second record (not the block's
    // first), which extends the selection.
    EXPECT_EQ(m_peer->Ask("name 1 def0.U1.U2.A;1 U1.U1.Y"), "1");
    ASSERT_TRUE(Pump(3000, [&] { return Sheet(0) != nullptr && Sheet(0)->GetSelectionCount() == 2; }));
    CSheetDoc* pSheet = Sheet(0);
    EXPECT_EQ(Selected(pSheet), (std::vector<std::string>{"U2.A", "U1.Y"}));
    EXPECT_EQ(m_peer->Ask("wait 1"), "1") << "the opened sheet is published";

    // The partner's request: everything again.
    EXPECT_EQ(m_peer->Ask("post 0"), "1");
    EXPECT_EQ(AskPumping(*m_peer, "wait 1"), "1");
    std::vector<std::string> records = Objects();
    const int nPin = IndexOf(records, "1|U1.U2|A|");
    const int nPort = IndexOf(records, "0|U1|Y|");
    ASSERT_GE(nPin, 0);
    ASSERT_GE(nPort, 0);
    EXPECT_EQ(records[static_cast<size_t>(nPin)], "1|U1.U2|A|-");

    // A value text shows on its pin, and one on a symbol of the drawing.
    EXPECT_EQ(m_peer->Ask("value " + std::to_string(nPin) + " 3V3"), "1");
    EXPECT_TRUE(Pump(3000, [&] { return PinValues(pSheet)["U2.A"] == "3V3"; })) << PinValues(pSheet)["U2.A"];
    EXPECT_EQ(m_peer->Ask("value " + std::to_string(nPort) + " GND"), "1");
    EXPECT_TRUE(Pump(3000, [&] { return SymbolValues(pSheet)["Y"] == "GND"; })) << SymbolValues(pSheet)["Y"];

    // Forged tokens name nothing: no shape takes their texts.
    const int nOther = IndexOf(records, "1|U1.U1|Y|");
    ASSERT_GE(nOther, 0);
    const std::map<std::string, std::string> before = PinValues(pSheet), symbols = SymbolValues(pSheet);
    for (const char* pszToken : {"0xFFFFFFFF", "0", "0x7FFF0001"}) {
        EXPECT_EQ(m_peer->Ask("forge " + std::to_string(nOther) + " " + pszToken + " BAD"), "1");
        Pump(300);
        EXPECT_EQ(PinValues(pSheet), before) << pszToken;
        EXPECT_EQ(SymbolValues(pSheet), symbols) << pszToken;
    }

    // An instance notice of kind 1: the block U1 of the top sheet, which opens through the top.
    auto* pTop = dynamic_cast<CInstanceItem*>(m_project->GetAltDocument()->GetTopInstance());
    ASSERT_NE(pTop, nullptr);
    ASSERT_GE(pTop->GetChildCount(), 1);
    EXPECT_EQ(m_peer->Ask("notice 1 " + std::to_string(pTop->GetChild(0)->GetNumber())), "1");
    ASSERT_TRUE(Pump(3000, [&] { return Sheet(1) != nullptr && Sheet(1)->GetSelectionCount() == 1; }));
    EXPECT_EQ(Selected(Sheet(1)), std::vector<std::string>{"U1"});
    EXPECT_EQ(AskPumping(*m_peer, "wait 1"), "1");
    records = Objects();
    EXPECT_GE(IndexOf(records, "1|U1|A|-"), 0) << "the top sheet's blocks, without a path";
    EXPECT_GE(IndexOf(records, "1|U1.U2|A|"), 0);

    // The editor's exit tells the partner that the object list is empty.
    Stop();
    EXPECT_EQ(m_peer->Ask("wait 1"), "1");
    EXPECT_EQ(m_peer->Ask("objects"), "-");
}

// The sender of a channel notice is the process the kernel names: one that maps the blocks but
// owns no participant's window is ignored, whatever it wrote or posts.
TEST_F(ChannelDesign, AProcessThatIsNoParticipantIsIgnored) {
    auto stranger = Peer();
    ASSERT_EQ(stranger->Ask("look"), "ok");
    EXPECT_EQ(stranger->Ask("name 1 U1.U2.A"), "1");
    Pump(300);
    EXPECT_EQ(m_project->GetSheetDocuments().GetSize(), 0) << "no sheet opened";
    // The participant's own notice acts on the same records.
    EXPECT_EQ(m_peer->Ask("post 3"), "1");
    ASSERT_TRUE(Pump(3000, [&] { return Sheet(0) != nullptr && Sheet(0)->GetSelectionCount() == 1; }));
    EXPECT_EQ(m_peer->Ask("wait 1"), "1");

    // The stranger's request and values change nothing.
    EXPECT_EQ(stranger->Ask("post 0"), "1");
    EXPECT_EQ(AskPumping(*m_peer, "wait 1 300"), "0") << "nothing published for the stranger";
    const std::vector<std::string> records = Objects();
    const int nPin = IndexOf(records, "1|U1.U2|A|");
    ASSERT_GE(nPin, 0);
    EXPECT_EQ(stranger->Ask("value " + std::to_string(nPin) + " 5V"), "1");
    Pump(300);
    EXPECT_EQ(PinValues(Sheet(0))["U2.A"], "");
    // What it wrote into the block shows only when the participant says the values changed.
    EXPECT_EQ(m_peer->Ask("post 2"), "1");
    EXPECT_TRUE(Pump(3000, [&] { return PinValues(Sheet(0))["U2.A"] == "5V"; }));
}

} // namespace
} // namespace wd::test
