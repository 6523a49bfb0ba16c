// The channel between two running programs: this test's editor (participant 0) and the peer
// program (participant 1, tests/app/peer/channel_peer.cpp), each a process of its own sharing a
// segment and the channel's blocks of names unique to the test.
#include "app/instance_channel.h"
#include "tests/app/editor_fixture.h"
#include "tests/support/peer_process.h"

#include "app/log_doc.h"
#include "graphics/text/text_item.h"
#include "params/sets/general_settings.h"
#include "platform/win/user/message_queue.h"

#include <unistd.h>

#include <chrono>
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
    }
    void TearDown() override {
        ::setenv("WIREDRAW_SHARED_SEGMENT", "off", 1);
        ::unsetenv(kChannelPrefixVariable);
        EditorTest::TearDown();
    }
    std::unique_ptr<PeerProcess> Peer() {
        return std::make_unique<PeerProcess>(WD_CHANNEL_PEER, m_environment, TempPath("peer.log"));
    }
    // Runs the editor's message loop for a moment, so that what the peer posted arrives.
    void Pump(int nMilliseconds = 200) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(nMilliseconds);
        while (std::chrono::steady_clock::now() < until) {
            MSG msg;
            while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
                ::DispatchMessageA(&msg);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    void SwitchOn() {
        m_app->GetEditSettings()->SetBoolSetting3(1);
        m_app->GetInstanceChannel()->Reconnect();
    }

    std::vector<std::pair<std::string, std::string>> m_environment;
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

    // The partner's instance notice arrives in the editor's main frame (no project: it opens
    // nothing), and the editor's exit tells the partner that the object list is empty.
    EXPECT_EQ(peer->Ask("notice 1 5"), "1");
    Pump();
    Stop();
    EXPECT_EQ(peer->Ask("wait 1"), "1");
    EXPECT_EQ(peer->Ask("objects"), "-");
}

} // namespace
} // namespace wd::test
