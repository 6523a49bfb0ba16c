// Posts between our processes: two or three peer programs (tests/win/user/peer) sharing a segment
// of their own and a socket folder of their own.
#include "platform/win/user/window_channel.h"

#include "tests/support/peer_process.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using wd::user::WindowDatagram;

// A run of peers: their segment, socket folder and error logs are this test's alone.
class Peers : public ::testing::Test {
protected:
    // The process id keeps test programs running side by side apart. Tests of one program use the
    // same name in turn, so each relies on the peers before it having ended.
    void SetUp() override {
        m_name = "channel-" + std::to_string(getpid());
        m_runtime = std::filesystem::temp_directory_path() / ("wd-" + m_name);
        std::filesystem::create_directories(m_runtime);
        chmod(m_runtime.c_str(), 0700);
    }
    // The peers go first, since their sockets and logs lie in the folder. With an error code
    // passed in, a removal that fails does not throw.
    void TearDown() override {
        m_peers.clear();
        std::error_code ignored;
        std::filesystem::remove_all(m_runtime, ignored);
    }

    // Peers are numbered in the order of their start, so Log(0) reads the first one's log. They
    // are held by pointer, which keeps a returned reference valid when a later Start grows the
    // vector.
    PeerProcess& Start() {
        std::string log = (m_runtime / ("peer" + std::to_string(m_peers.size()) + ".log")).string();
        m_logs.push_back(log);
        m_peers.push_back(std::make_unique<PeerProcess>(
            WD_WINDOW_PEER,
            std::vector<std::pair<std::string, std::string>>{{"WIREDRAW_SHARED_SEGMENT", m_name},
                                                             {"WIREDRAW_DISPLAY", "headless"},
                                                             {"XDG_RUNTIME_DIR", m_runtime.string()}},
            log));
        return *m_peers.back();
    }
    // Reads the file as it is now, so call it after an answer that the peer gives later than the
    // line looked for.
    std::string Log(size_t peer) const {
        std::ifstream in(m_logs[peer]);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // Must spell the folder as the channel does, because tests plant files in it and count what it
    // holds.
    std::filesystem::path Sockets() const { return m_runtime / ("wiredraw-" + std::to_string(geteuid())); }
    // Counts each entry, socket or not, so a test that plants a file removes it before counting.
    // The folder has to exist, or the iterator throws.
    size_t SocketCount() const {
        size_t n = 0;
        for ([[maybe_unused]] auto& entry : std::filesystem::directory_iterator(Sockets()))
            ++n;
        return n;
    }

    std::string m_name;
    std::filesystem::path m_runtime;
    std::vector<std::unique_ptr<PeerProcess>> m_peers;
    // Clearing m_peers leaves these paths in place.
    std::vector<std::string> m_logs;
};

// One entry of a peer's "received" answer, in decimal: window 131076, message 49152 and the values
// 3 and 4 give 131076:49152:3:4.
std::string Post(const std::string& window, const std::string& message, int w, int l) {
    return window + ":" + message + ":" + std::to_string(w) + ":" + std::to_string(l);
}

TEST_F(Peers, WindowHandlesAreUniqueAndForeignWindowsAreKnownWhileTheirProcessRuns) {
    PeerProcess& a = Start();
    PeerProcess& b = Start();
    std::string baseA = a.Ask("base"), baseB = b.Ask("base");
    // "none" is what a peer without a channel answers, and then the rest of the test would say
    // nothing about sharing.
    ASSERT_NE(baseA, "none");
    EXPECT_NE(baseA, baseB);
    std::string wa = a.Ask("window"), wb = b.Ask("window");
    EXPECT_NE(wa, wb);
    EXPECT_LT(std::stoull(wb), 1ull << 32);
    EXPECT_EQ(a.Ask("iswindow " + wb), "1");
    EXPECT_EQ(a.Ask("owner " + wb), b.Ask("pid"));
    EXPECT_EQ(b.Ask("owner " + wa), a.Ask("pid"));
    // Handles go up in steps of 4, so this is the next number b would give. Lying in a running
    // process's range is not enough to be a window.
    EXPECT_EQ(a.Ask("iswindow " + std::to_string(std::stoull(wb) + 4)), "0"); // never made
    EXPECT_EQ(a.Ask("entries"), "2");

    EXPECT_EQ(b.Ask("destroy " + wb), "1");
    EXPECT_EQ(a.Ask("iswindow " + wb), "0");
    // The answer is the result and the error: 1400 is ERROR_INVALID_WINDOW_HANDLE. 49152 is
    // 0xC000, where registered messages begin, so the message number is not what is refused.
    EXPECT_EQ(a.Ask("post " + wb + " 49152 1 2"), "0 1400");
}

TEST_F(Peers, PostsArriveInOrderWithTheirValuesAndBroadcastsReachEveryProcess) {
    PeerProcess& a = Start();
    PeerProcess& b = Start();
    std::string ping = a.Ask("message WdChannelPing");
    // A post carries the number and not the name, so both processes must get the same number for
    // it.
    ASSERT_EQ(b.Ask("message WdChannelPing"), ping);
    std::string wa = a.Ask("window"), wb = b.Ask("window");

    // More than the kernel queues for a socket at once: the sender waits while the receiver's loop
    // takes them into its queue.
    ASSERT_TRUE(b.Send("received 200"));
    std::string expected;
    // wParam runs from 0 to 199 and lParam from 1000 down to 801, so swapped values or a changed
    // order would show.
    for (int i = 0; i < 200; ++i) {
        // A loaded machine may keep the receiver from its loop longer than a post waits for room:
        // the post that found the queue full was not delivered and goes again.
        const std::string post =
            "post " + wb + " " + ping + " " + std::to_string(i) + " " + std::to_string(1000 - i);
        std::string answer = a.Ask(post);
        // 1816 is ERROR_NOT_ENOUGH_QUOTA. Only this failure is tried again, at most 100 times;
        // another one goes straight to the assertion.
        for (int tries = 0; answer == "0 1816" && tries < 100; ++tries)
            answer = a.Ask(post);
        ASSERT_EQ(answer, "1");
        expected += (i ? " " : "") + Post(wb, ping, i, 1000 - i);
    }
    EXPECT_EQ(b.Read(), expected);
    std::string fromA = a.Ask("pid"), senders = fromA;
    for (int i = 1; i < 200; ++i)
        senders += " " + fromA;
    EXPECT_EQ(b.Ask("senders"), senders);                      // what the window procedure learns of each
    EXPECT_EQ(b.Ask("post " + wb + " " + ping + " 3 4"), "1"); // of its own, for itself
    EXPECT_EQ(b.Ask("received 1"), Post(wb, ping, 3, 4));
    // For a post from its own process the procedure is told 0, not its own pid.
    EXPECT_EQ(b.Ask("senders"), "0");

    std::string wb2 = b.Ask("window");
    EXPECT_EQ(a.Ask("broadcast " + ping + " 5 6"), "1");
    EXPECT_EQ(a.Ask("received 1"), Post(wa, ping, 5, 6));
    // b has two windows by now and a broadcast reaches both. Which comes first is not promised, so
    // either order passes.
    std::string got = b.Ask("received 2");
    EXPECT_TRUE(got == Post(wb2, ping, 5, 6) + " " + Post(wb, ping, 5, 6) ||
                got == Post(wb, ping, 5, 6) + " " + Post(wb2, ping, 5, 6))
        << got;
    EXPECT_EQ(b.Ask("notify " + ping + " 7 8"), "1"); // b's own windows had it sent at once
    // Waiting for no message is enough, as both calls were made before notify answered. The order
    // is fixed here, unlike for the broadcast: wb2 before wb.
    EXPECT_EQ(b.Ask("received 0"), Post(wb2, ping, 7, 8) + " " + Post(wb, ping, 7, 8));
    EXPECT_EQ(a.Ask("received 1"), Post(wa, ping, 7, 8));

    // A stopped receiver takes nothing: once the kernel's queue for it is full, a post waits a
    // moment and fails as a full queue does; the ones taken arrive when it goes on.
    kill(b.Pid(), SIGSTOP);
    std::string last;
    int queued = 0;
    // Ends at the first refusal, or after 40 posts. queued counts only those accepted; if none
    // were refused, last is still 1 and the next check fails.
    for (; queued < 40 && (last = a.Ask("post " + wb + " " + ping + " 9 9")) == "1"; ++queued) {
    }
    EXPECT_EQ(last, "0 1816");
    EXPECT_GT(queued, 0);
    kill(b.Pid(), SIGCONT);
    std::string nines = Post(wb, ping, 9, 9);
    // Starts at 1, because nines already holds the first entry.
    for (int i = 1; i < queued; ++i)
        nines += " " + Post(wb, ping, 9, 9);
    EXPECT_EQ(b.Ask("received " + std::to_string(queued)), nines);

    // Only registered messages leave the process; the sender says so.
    EXPECT_EQ(a.Ask("post " + wb + " 1026 1 2"), "0 5");
    // Nothing is waiting, so neither this message nor the post refused by the full queue has
    // turned up after all.
    EXPECT_EQ(b.Ask("received 0"), "-");
    EXPECT_NE(Log(0).find("message 0x402 is not a registered one; not posted"), std::string::npos) << Log(0);
}

// A post rings its receiver's doorbell once it is queued, so that a loop asks its socket only when
// something came; a datagram that never rang still arrives, in a loop that only peeks too.
TEST_F(Peers, APostRingsTheReceiversDoorbellAndOneThatNeverRangStillArrives) {
    PeerProcess& a = Start();
    PeerProcess& b = Start();
    std::string ping = a.Ask("message WdChannelPing");
    std::string wb = b.Ask("window");
    // Read beforehand, so that the test checks the increase and does not depend on rings from
    // start-up.
    const unsigned long rung = std::stoul(b.Ask("doorbell"));
    EXPECT_EQ(a.Ask("post " + wb + " " + ping + " 1 2"), "1");
    EXPECT_EQ(b.Ask("doorbell"), std::to_string(rung + 1));
    EXPECT_EQ(b.Ask("received 1"), Post(wb, ping, 1, 2));

    // "raw" sends a datagram of the given size and version without ringing, with 7 and 8 as its
    // values. The last argument is the sender's handle to claim; 0 leaves one the receiver
    // accepts.
    EXPECT_EQ(a.Ask("raw " + wb + " " + ping + " " + std::to_string(WindowDatagram::kBytes) + " " +
                    std::to_string(WindowDatagram::kVersion) + " 0"),
              "1");
    // Still the old count, which shows that the message received next came without a ring.
    EXPECT_EQ(b.Ask("doorbell"), std::to_string(rung + 1));
    EXPECT_EQ(b.Ask("received 1"), Post(wb, ping, 7, 8));
    // Rung again, it takes posts as before.
    EXPECT_EQ(a.Ask("post " + wb + " " + ping + " 3 4"), "1");
    EXPECT_EQ(b.Ask("received 1"), Post(wb, ping, 3, 4));
}

// A sender keeps a socket to each receiver: posts to two processes reach each its own; a post to
// one that was killed since fails as to a window that is gone, and the others' go on.
TEST_F(Peers, PostsToSeveralProcessesReachEachAndOneToAKilledProcessFails) {
    PeerProcess& a = Start();
    PeerProcess& b = Start();
    PeerProcess& c = Start();
    std::string ping = a.Ask("message WdChannelPing");
    std::string wb = b.Ask("window"), wc = c.Ask("window");
    // Two rounds, so the second goes out after a has already posted to both. The first value names
    // the receiver and the second the round, so a mix-up between the sockets would show.
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(a.Ask("post " + wb + " " + ping + " 1 " + std::to_string(i)), "1");
        EXPECT_EQ(a.Ask("post " + wc + " " + ping + " 2 " + std::to_string(i)), "1");
        EXPECT_EQ(b.Ask("received 1"), Post(wb, ping, 1, i));
        EXPECT_EQ(c.Ask("received 1"), Post(wc, ping, 2, i));
    }
    // With true the process is also reaped, so not even a zombie is left of it.
    c.Kill(true);
    EXPECT_EQ(a.Ask("post " + wc + " " + ping + " 3 3"), "0 1400");
    EXPECT_EQ(a.Ask("entries"), "2") << "the killed one's entry is free again";
    EXPECT_EQ(a.Ask("post " + wb + " " + ping + " 4 4"), "1");
    // The failed post to c must not have harmed what a keeps for b.
    EXPECT_EQ(b.Ask("received 1"), Post(wb, ping, 4, 4));
}

TEST_F(Peers, DatagramsThatFailTheReceiversChecksAreDroppedWithALogLine) {
    PeerProcess& a = Start();
    PeerProcess& b = Start();
    PeerProcess& c = Start();
    std::string ping = a.Ask("message WdChannelPing");
    std::string wb = b.Ask("window");
    std::string baseC = c.Ask("base");
    // The right size and version, so that each case below can be wrong in one respect only.
    std::string size = std::to_string(WindowDatagram::kBytes),
                version = std::to_string(WindowDatagram::kVersion);
    // raw holds target, message, size, version and claimed sender. 50000 lies in the registered
    // range, which starts at 49152, but no name was given that number; baseC is a real handle
    // base, but of a third process.
    struct Case {
        std::string raw, logged;
    } cases[] = {
        {wb + " " + ping + " 39 " + version + " 0",
         "of 39 bytes from pid " + a.Ask("pid") + " dropped: not of the"},
        {wb + " " + ping + " 48 " + version + " 0", "of 48 bytes"},
        {wb + " " + ping + " " + size + " 2 0", "of another version"},
        {wb + " 1026 " + size + " " + version + " 0", "its message is not a registered one"},
        {wb + " 50000 " + size + " " + version + " 0", "its message is not a registered one"},
        {wb + " " + ping + " " + size + " " + version + " " + baseC,
         "its sender's handle is not the sending"},
        {wb + " " + ping + " " + size + " " + version + " 12345", "its sender's handle is not the sending"},
        {std::to_string(std::stoull(wb) + 4) + " " + ping + " " + size + " " + version + " 0",
         "its target is not a window of this process"},
    };
    // Sending succeeds even for a bad datagram: it is the receiver that drops it, so the sender
    // hears nothing of it.
    for (const Case& one : cases)
        EXPECT_EQ(a.Ask("raw " + one.raw), "1") << one.raw;
    // Taking on another user id needs root, so this case runs only there.
    if (geteuid() == 0) {
        EXPECT_EQ(a.Ask("raw-as 65534 " + wb + " " + ping), "1");
    }
    // A good one after them: it alone arrives, and every bad one was logged before it.
    EXPECT_EQ(a.Ask("raw " + wb + " " + ping + " " + size + " " + version + " 0"), "1");
    EXPECT_EQ(b.Ask("received 1"), Post(wb, ping, 7, 8));
    // Peer 1 is b, the receiver, which is the one that logs a drop.
    std::string log = Log(1);
    for (const Case& one : cases)
        EXPECT_NE(log.find(one.logged), std::string::npos) << one.logged << "\n" << log;
    if (geteuid() == 0) {
        EXPECT_NE(log.find("dropped: from another user"), std::string::npos) << log;
    }
}

TEST_F(Peers, WithoutAUsableSocketFolderWindowsStayInTheProcess) {
    // A folder path too long for a socket address.
    std::filesystem::path deep = m_runtime / std::string(100, 'd');
    // A Unix socket address on Linux holds a path of 108 bytes. The 100 characters here, with the
    // folders above and the socket's name below, go past that.
    std::filesystem::create_directories(deep);
    // Started directly and not through Start, as it needs a runtime folder other than the
    // fixture's.
    PeerProcess alone(WD_WINDOW_PEER,
                      {{"WIREDRAW_SHARED_SEGMENT", m_name},
                       {"WIREDRAW_DISPLAY", "headless"},
                       {"XDG_RUNTIME_DIR", deep.string()}},
                      (m_runtime / "alone.log").string());
    EXPECT_EQ(alone.Ask("base"), "none");
    std::string ping = alone.Ask("message WdChannelPing"), w = alone.Ask("window");
    // With no range of its own from the table, the process numbers from kFirstHandle, and its
    // first window is one step of 4 above.
    EXPECT_EQ(w, std::to_string(WdProcessTable::kFirstHandle + 4)); // numbered as before
    // A broadcast still succeeds without a socket and reaches the process's own window.
    EXPECT_EQ(alone.Ask("broadcast " + ping + " 1 2"), "1");
    EXPECT_EQ(alone.Ask("received 1"), Post(w, ping, 1, 2));
    std::ifstream in(m_runtime / "alone.log");
    std::stringstream log;
    log << in.rdbuf();
    EXPECT_NE(log.str().find("window messages: no socket; windows stay in this process"), std::string::npos)
        << log.str();

    // A socket folder others may enter is not used.
    std::filesystem::path open = m_runtime / "open";
    std::filesystem::create_directories(open / ("wiredraw-" + std::to_string(geteuid())));
    // Set explicitly, because the mode create_directories leaves depends on the umask. The folder
    // is there before the peer starts, so the peer meets it with this mode.
    chmod((open / ("wiredraw-" + std::to_string(geteuid()))).c_str(), 0755);
    PeerProcess exposed(WD_WINDOW_PEER,
                        {{"WIREDRAW_SHARED_SEGMENT", m_name},
                         {"WIREDRAW_DISPLAY", "headless"},
                         {"XDG_RUNTIME_DIR", open.string()}},
                        (m_runtime / "open.log").string());
    EXPECT_EQ(exposed.Ask("base"), "none");
    std::ifstream in2(m_runtime / "open.log");
    std::stringstream log2;
    log2 << in2.rdbuf();
    EXPECT_NE(log2.str().find("is not a folder of this user alone; not used"), std::string::npos)
        << log2.str();
}

TEST_F(Peers, AKilledProcessCountsAsGoneAndItsEntryIsReclaimed) {
    // A killed process that nobody has waited for keeps its pid as a zombie, so a check that the
    // pid exists would still count it as running. Both states must read as gone.
    for (bool reap : {false, true}) {
        SCOPED_TRACE(reap ? "reaped" : "a zombie");
        // What a process killed earlier left in the folder goes when the next one starts.
        std::filesystem::create_directories(Sockets());
        // An open folder would not be used, as the test above shows, and the peers would then have
        // no channel.
        chmod(Sockets().c_str(), 0700);
        // 999999999 is above the highest pid Linux hands out, so no running process can own this
        // file. "notes" doesn't have the form of a socket name.
        std::ofstream(Sockets() / "999999999-1").put('x');
        std::ofstream(Sockets() / "notes").put('x');
        PeerProcess& a = Start();
        PeerProcess& b = Start();
        std::string ping = a.Ask("message WdChannelPing");
        std::string wb = b.Ask("window");
        ASSERT_EQ(a.Ask("iswindow " + wb), "1");
        ASSERT_EQ(a.Ask("entries"), "2");
        b.Kill(reap);
        // Nobody tells a that b died; it has to find out when it is asked.
        EXPECT_EQ(a.Ask("iswindow " + wb), "0");
        EXPECT_EQ(a.Ask("entries"), "1");
        EXPECT_FALSE(std::filesystem::exists(Sockets() / "999999999-1"));
        std::filesystem::remove(Sockets() / "notes");
        EXPECT_EQ(SocketCount(), 1u); // the dead one's socket went with its entry
        EXPECT_EQ(a.Ask("post " + wb + " " + ping + " 1 2"), "0 1400");
        EXPECT_EQ(a.Ask("broadcast " + ping + " 1 2"), "1");
        // Ends a, and also leaves the second round to start with no peers.
        m_peers.clear();
        EXPECT_EQ(SocketCount(), 0u); // and the live one's when it ended
    }
}

} // namespace

namespace {

TEST(WindowDatagrams, OnlyWholeDatagramsOfThisVersionAreRead) {
    // The bytes of wParam all differ, so a wrong byte order would show, and lParam uses all 64
    // bits, so a shortened field would.
    WindowDatagram sent{0x120000, 0x20004, 0xC001, 0x1122334455667788ull, 0xFFFFFFFFFFFFFFFFull};
    // One byte longer than a datagram, so the case with a size one too large stays inside the
    // array.
    unsigned char bytes[WindowDatagram::kBytes + 1] = {};
    sent.Write(bytes);
    WindowDatagram read;
    // Read returns null for a good datagram and otherwise the reason as text.
    ASSERT_EQ(WindowDatagram::Read(bytes, WindowDatagram::kBytes, &read), nullptr);
    EXPECT_EQ(read.sender, sent.sender);
    EXPECT_EQ(read.target, sent.target);
    EXPECT_EQ(read.message, sent.message);
    EXPECT_EQ(read.wParam, sent.wParam);
    EXPECT_EQ(read.lParam, sent.lParam);

    // The byte at the given place is replaced and the size is passed to Read. Places 4 and 7 both
    // lie in the version, so a change in its first byte or its last is noticed.
    struct Case {
        size_t at;
        unsigned char value;
        size_t size;
        const char* why;
    } cases[] = {
        {0, 0, WindowDatagram::kBytes - 1, "not of the datagram's size"},
        {0, 0, WindowDatagram::kBytes + 1, "not of the datagram's size"},
        {0, 0, 0, "not of the datagram's size"},
        {0, 'X', WindowDatagram::kBytes, "not a window message"},
        {4, 2, WindowDatagram::kBytes, "of another version"},
        {7, 1, WindowDatagram::kBytes, "of another version"},
    };
    for (const Case& c : cases) {
        unsigned char copy[sizeof bytes];
        // A fresh copy for each case, so that changes do not add up.
        std::memcpy(copy, bytes, sizeof bytes);
        copy[c.at] = c.value;
        const char* why = WindowDatagram::Read(copy, c.size, &read);
        EXPECT_STREQ(why, c.why) << c.at << " " << c.size;
    }
}

// Tells the table that each process is running; otherwise the made-up pids 100 and 200 could count
// as dead.
bool AllRun(uint32_t, uint64_t) {
    return true;
}

TEST(WindowDatagrams,
     TheReceiverBelievesOnlyOurUserTheSendersOwnHandleOurListedWindowsAndRegisteredMessages) {
    // Zeroed memory of this process takes the place of the shared segment, so the checks can be
    // tried without a peer. The vectors must outlive the table and the names built on them.
    std::vector<unsigned char> tableBytes(WdProcessTable::kBytes), nameBytes(WdSharedNames::kBytes);
    WdProcessTable table(tableBytes.data(), AllRun);
    WdSharedNames names(nameBytes.data());
    // The place in the list gives the message number: "Ping" at 0 is 0xC000. "Gone" at 1 would be
    // 0xC001, but it is released again, and 0xC002 was never given out.
    ASSERT_EQ(names.Add("Ping", false), 0);
    ASSERT_EQ(names.Add("Gone", true), 1);
    ASSERT_TRUE(names.Release(1));
    WdProcessTable::Process us, sender;
    ASSERT_TRUE(table.Enter(100, 5, "us", &us, nullptr));
    ASSERT_TRUE(table.Enter(200, 6, "sender", &sender, nullptr));
    uint32_t ours = WdProcessTable::RangeBase(us.range), theirs = WdProcessTable::RangeBase(sender.range);
    // Only base + 4 is listed for each process. The cases use the bare base as a sender, which
    // passes without being a listed window, and ours + 8 as a target, which does not.
    ASSERT_TRUE(table.SetWindows(us, {ours + 4}));
    ASSERT_TRUE(table.SetWindows(sender, {theirs + 4}));

    // A null reason means accepted. Our own user id is 7, so even user 0 is refused. Our own
    // handle sent from our own pid is refused too. 0x1C000 has 0xC000 in its low 16 bits, so it
    // would slip through if the number were cut to 16 bits.
    struct Case {
        uint32_t sender, target, message, pid, uid;
        const char* why;
    } cases[] = {
        {theirs, ours + 4, 0xC000, 200, 7, nullptr},
        {theirs + 4, WindowDatagram::kBroadcast, 0xC000, 200, 7, nullptr},
        {theirs, ours + 4, 0xC000, 200, 0, "from another user"},
        {theirs, ours + 4, 0xC000, 201, 7, "its sender's handle is not the sending process's"},
        {ours, ours + 4, 0xC000, 100, 7, "its sender's handle is not the sending process's"},
        {0x10000, ours + 4, 0xC000, 200, 7, "its sender's handle is not the sending process's"},
        {theirs, ours + 8, 0xC000, 200, 7, "its target is not a window of this process"},
        {theirs, theirs + 4, 0xC000, 200, 7, "its target is not a window of this process"},
        {theirs, ours + 4, 0x402, 200, 7, "its message is not a registered one"},
        {theirs, ours + 4, 0xC001, 200, 7, "its message is not a registered one"},
        {theirs, ours + 4, 0xC002, 200, 7, "its message is not a registered one"},
        {theirs, ours + 4, 0x1C000, 200, 7, "its message is not a registered one"},
    };
    for (const Case& c : cases) {
        WindowDatagram datagram{c.sender, c.target, c.message, 1, 2};
        const char* why = wd::user::CheckDatagram(datagram, c.pid, c.uid, 7, table, us, names);
        EXPECT_STREQ(why, c.why) << std::hex << c.sender << " " << c.target << " " << c.message << std::dec
                                 << " " << c.pid << " " << c.uid;
    }
}

} // namespace

#include "platform/win/user/window_manager.h"

namespace {

LRESULT CALLBACK PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

TEST(WindowHandles, PastTheEndOfTheRangeNumberingStartsOverPastTheHandlesInUse) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = PlainProc;
    wc.lpszClassName = "WdHandleWrap";
    RegisterClassA(&wc);
    auto make = [] {
        return CreateWindowExA(0, "WdHandleWrap", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr,
                               nullptr);
    };
    HWND first = make();
    wd::user::State& s = wd::user::S();
    EXPECT_EQ(s.handleBase, WdProcessTable::kFirstHandle); // no segment: the whole range is ours
    EXPECT_EQ(s.handleLimit, 0x100000000ull);
    // Leaves one number before the end: the next window takes it, and the one after has to start
    // over from the base.
    s.nextHandle = s.handleLimit - 4;
    HWND last = make();
    EXPECT_EQ(reinterpret_cast<uintptr_t>(last), s.handleLimit - 4);
    HWND wrapped = make();
    auto handle = reinterpret_cast<uintptr_t>(wrapped);
    EXPECT_GE(handle, s.handleBase);
    EXPECT_NE(wrapped, GetDesktopWindow());
    EXPECT_NE(wrapped, first);
    EXPECT_TRUE(IsWindow(first) && IsWindow(last) && IsWindow(wrapped));
    // Starting over, the search passes the numbers still in use, so wrapped lands one step above
    // first instead of on it.
    EXPECT_EQ(reinterpret_cast<uintptr_t>(first) + 4,
              handle); // the first free one after the desktop and first
    DWORD pid = 0;
    EXPECT_EQ(GetWindowThreadProcessId(wrapped, &pid), static_cast<DWORD>(getpid()));
    EXPECT_EQ(pid, static_cast<DWORD>(getpid()));
    // No window has this number. pid held our own id before the call, so the 0 checked next shows
    // that the call wrote it.
    EXPECT_EQ(GetWindowThreadProcessId(reinterpret_cast<HWND>(handle + 4), &pid), 0u);
    EXPECT_EQ(pid, 0u);
    for (HWND h : {first, last, wrapped})
        DestroyWindow(h);
}

// A test program runs what needs no segment and what shares one in one process: a reopen takes
// the segment named then, with an entry, a socket and a range of handles of its own, and the next
// lets go of them all.
TEST_F(Peers, AReopenedProcessTakesTheSegmentNamedThenAndLetsGoOfItAgain) {
    // This test switches the channel of its own process, so it must begin without one for the last
    // checks to mean a return to that state.
    ASSERT_EQ(wd::user::WindowChannel::Get(), nullptr); // the test programs run without a segment
    const char* pszRuntime = std::getenv("XDG_RUNTIME_DIR");
    // Copied, because the setenv below may invalidate the pointer that getenv returned. Later the
    // pointer is only compared with null.
    const std::string runtime = pszRuntime != nullptr ? pszRuntime : "";
    // Both variables must be set before Reopen, which goes by what they name at that moment.
    setenv("WIREDRAW_SHARED_SEGMENT", m_name.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", m_runtime.c_str(), 1);
    wd::user::WindowChannel::Reopen();
    wd::user::WindowChannel* pChannel = wd::user::WindowChannel::Get();
    ASSERT_NE(pChannel, nullptr);
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "WdReopened";
    RegisterClassA(&wc);
    // Made after the reopen, so its handle comes from the range the channel got, which IsOwn
    // confirms.
    HWND hwnd =
        CreateWindowExA(0, "WdReopened", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    const std::string window = std::to_string(reinterpret_cast<uintptr_t>(hwnd));
    EXPECT_TRUE(pChannel->IsOwn(reinterpret_cast<uintptr_t>(hwnd)));

    // Start passes the same segment name and runtime folder, so the peer and this process meet in
    // one table.
    PeerProcess& peer = Start();
    EXPECT_EQ(peer.Ask("owner " + window), std::to_string(getpid()));
    // Both processes register the name separately and must come out with the same number.
    EXPECT_EQ(peer.Ask("message WdReopenedPing"), std::to_string(RegisterWindowMessageA("WdReopenedPing")));
    EXPECT_EQ(peer.Ask("entries"), "2");
    EXPECT_EQ(SocketCount(), 2u);

    // "off" names no segment, so this reopen only lets go. The peer keeps running, which lets it
    // report what disappeared.
    setenv("WIREDRAW_SHARED_SEGMENT", "off", 1);
    wd::user::WindowChannel::Reopen();
    EXPECT_EQ(wd::user::WindowChannel::Get(), nullptr);
    EXPECT_EQ(peer.Ask("entries"), "1");
    EXPECT_EQ(peer.Ask("iswindow " + window), "0");
    EXPECT_EQ(SocketCount(), 1u);
    EXPECT_TRUE(IsWindow(hwnd)) << "the window stays the process's own";
    DestroyWindow(hwnd);
    // A variable that was not set before is removed again, since an empty value is not the same as
    // none.
    if (pszRuntime != nullptr)
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    else
        unsetenv("XDG_RUNTIME_DIR");
}

} // namespace
