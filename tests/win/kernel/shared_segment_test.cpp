/*
 * Tests the table of names that processes share, first on plain memory and then between real
 * processes. The first group builds the table in a local buffer and writes its raw bytes, to reach
 * states that the normal calls would not produce. The second group starts peer programs that
 * attach to a segment named by an environment variable, sends them one command at a time and
 * compares their answers. Segment names contain the process id, so test processes running at the
 * same time do not meet in one table.
 */
#include "platform/win/kernel/shared_segment.h"

#include "platform/win/kernel/atom.h"
#include "platform/win/kernel/error.h"
#include "tests/support/peer_process.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Names = WdSharedNames;

// A zero-filled table in local memory, with access to its raw bytes. The order of the members
// matters: names is built from bytes.data(), so bytes must be initialised first.
struct Table {
    std::vector<unsigned char> bytes = std::vector<unsigned char>(Names::kBytes);
    Names names{bytes.data()};
    // The layout starts with a 4-byte slot count, followed by slots of equal size. Each slot holds
    // a 4-byte reference count, one length byte and then the name.
    unsigned char* Slot(size_t i) { return bytes.data() + 4 + i * Names::kSlotBytes; }
    void SetCount(uint32_t n) { std::memcpy(bytes.data(), &n, 4); }
    uint32_t Count() const {
        uint32_t n;
        std::memcpy(&n, bytes.data(), 4);
        return n;
    }
    // Writes a slot as another process might have left it.
    void Put(size_t i, uint32_t references, unsigned char length, const char* name) {
        // The length is stored as given, while only the bytes up to the first NUL are copied, so
        // the two may disagree. For "Pi\0ng" with length 6 just "Pi" is written, and the zeroes
        // already in the slot supply the NUL inside. The slot count is left alone; a test sets it
        // separately.
        std::memcpy(Slot(i), &references, 4);
        Slot(i)[4] = length;
        std::memcpy(Slot(i) + 5, name, std::strlen(name));
    }
};

TEST(SharedNames, NamesAreFoundIgnoringCaseAndCountedOnlyWhenAsked) {
    Table t;
    EXPECT_EQ(t.names.Find("Ping"), -1);
    EXPECT_EQ(t.names.Add("Ping", false), 0);
    EXPECT_EQ(t.names.Add("Atom", true), 1);
    EXPECT_EQ(t.names.Add("PING", false), 0);
    EXPECT_EQ(t.names.Add("atom", true), 1);
    EXPECT_EQ(t.names.Find("pInG"), 0);
    std::string name;
    ASSERT_TRUE(t.names.Name(1, &name));
    EXPECT_EQ(name, "Atom");
    EXPECT_EQ(t.Count(), 2u);

    // "Atom" was added twice with counting on, so it takes two releases to free the slot.
    EXPECT_TRUE(t.names.Release(1));
    EXPECT_EQ(t.names.Find("Atom"), 1); // one reference left
    EXPECT_TRUE(t.names.Release(1));
    EXPECT_EQ(t.names.Find("Atom"), -1);
    EXPECT_FALSE(t.names.Release(1));
    EXPECT_FALSE(t.names.Name(1, &name));
    EXPECT_EQ(t.names.Add("Other", true), 1); // the free slot is taken again
    // The count covers slots in use up to now, free ones included: reusing slot 1 leaves it at 2.
    EXPECT_EQ(t.Count(), 2u);

    EXPECT_EQ(t.names.Add("", true), -1);
    EXPECT_EQ(t.names.Add(std::string(256, 'n').c_str(), true), -1);
    // 255 is the largest length that one byte can hold. Slots 0 and 1 are taken, so the name lands
    // in slot 2.
    EXPECT_EQ(t.names.Add(std::string(255, 'n').c_str(), true), 2);
    EXPECT_FALSE(t.names.Release(-1));
    EXPECT_FALSE(t.names.Name(Names::kSlots, &name));
}

TEST(SharedNames, AFullTableRefusesANewName) {
    Table t;
    for (uint32_t i = 0; i < Names::kSlots; ++i)
        ASSERT_EQ(t.names.Add(("n" + std::to_string(i)).c_str(), true), static_cast<int>(i));
    testing::internal::CaptureStderr();
    EXPECT_EQ(t.names.Add("one more", true), -1);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), ""); // a full count is a good one
    // A name already present needs no new slot, so a full table still accepts it. This adds a
    // second reference, which is why two releases follow.
    EXPECT_EQ(t.names.Add("N7", true), 7);
    ASSERT_TRUE(t.names.Release(7) && t.names.Release(7));
    EXPECT_EQ(t.names.Add("one more", true), 7);
}

TEST(SharedNames, SlotsAndCountsLeftBadByOthersAreNeverFollowed) {
    struct Case {
        const char* what;
        uint32_t references;
        unsigned char length;
        const char* name;
    } cases[] = {
        {"no reference", 0, 4, "Ping"},
        {"length 0", 1, 0, "Ping"},
        {"a NUL inside", 1, 6, "Pi\0ng"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Table t;
        t.Put(0, c.references, c.length, c.name);
        t.SetCount(1);
        std::string name;
        EXPECT_EQ(t.names.Find("Ping"), -1);
        EXPECT_FALSE(t.names.Name(0, &name));
        EXPECT_FALSE(t.names.Release(0));
        EXPECT_EQ(t.names.Add("Ping", true), 0); // a bad slot is a free one
        EXPECT_TRUE(t.names.Name(0, &name));
        EXPECT_EQ(name, "Ping");
    }

    Table t;
    std::string name;
    t.Put(3, 0xFFFFFFFFu, 3, "Top");
    t.SetCount(4);
    // Adding one to 0xFFFFFFFF would give 0, the mark of a free slot, and the name would be lost
    // while still in use.
    EXPECT_EQ(t.names.Add("top", true), 3); // a reference count never wraps to free
    EXPECT_EQ(t.names.Find("Top"), 3);
    t.Put(Names::kSlots - 1, 1, 4, "Last");
    t.SetCount(0xFFFFFFFFu);
    testing::internal::CaptureStderr();
    // The count is cut to the 1024 slots there are, so the search still reaches the last one,
    // 1023. The correction is reported on stderr and written back to the table.
    EXPECT_EQ(t.names.Find("last"), static_cast<int>(Names::kSlots - 1));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("counts 4294967295 slots of 1024"),
              std::string::npos);
    EXPECT_EQ(t.Count(), Names::kSlots);
    t.Put(2, 1, 4, "Hide"); // beyond the count: not a name
    t.SetCount(2);
    EXPECT_EQ(t.names.Find("Hide"), -1);
    EXPECT_FALSE(t.names.Name(2, &name));
    // Slots 0 and 1 lie within the count but hold no reference, so the first of them is taken.
    EXPECT_EQ(t.names.Add("New", true), 0);
}

// A peer program answering commands line by line (tests/win/kernel/peer).
class Peer : public PeerProcess {
public:
    // The segment name travels in the peer's environment, so each peer can use a different one.
    // Its error output is dropped unless a test names a file to read it from.
    explicit Peer(const std::string& segment, const std::string& errors = "/dev/null")
        : PeerProcess(WD_SEGMENT_PEER, {{"WIREDRAW_SHARED_SEGMENT", segment}}, errors) {}
};

std::string UniqueSegment() {
    return "test-" + std::to_string(getpid());
}

TEST(SharedSegment, TheVariableNamesTheSegmentOrTurnsItOff) {
    const char* before = std::getenv("WIREDRAW_SHARED_SEGMENT");
    // The value is copied because the pointer from getenv may not survive the setenv and unsetenv
    // calls below; afterwards the pointer serves only to tell unset from empty.
    std::string saved = before != nullptr ? before : "";
    std::string user = "wiredraw-" + std::to_string(geteuid());
    unsetenv("WIREDRAW_SHARED_SEGMENT");
    EXPECT_EQ(WdSharedSegmentName(), user);
    // An empty value counts as unset, "off" gives an empty name, and other text is appended to the
    // user's own name.
    for (auto [value, name] : {std::pair{"", user}, {"off", std::string()}, {"run7", user + "-run7"}}) {
        setenv("WIREDRAW_SHARED_SEGMENT", value, 1);
        EXPECT_EQ(WdSharedSegmentName(), name) << value;
    }
    if (before != nullptr)
        setenv("WIREDRAW_SHARED_SEGMENT", saved.c_str(), 1);
    else
        unsetenv("WIREDRAW_SHARED_SEGMENT");
}

// In this process: under ctest each test has a process of its own, so the segment named here is
// the first this process attaches; run in one process with others, the tables may stay local,
// which must answer the same.
TEST(SharedSegment, AtomNamesAreCopiedIntoTheCallersBufferAsBefore) {
    setenv("WIREDRAW_SHARED_SEGMENT", UniqueSegment().c_str(), 1);
    ATOM atom = GlobalAddAtomA("Design One");
    ASSERT_GE(atom, MAXINTATOM);
    char name[8] = "x";
    for (auto [buffer, size] : {std::pair{static_cast<char*>(nullptr), 8}, {name, 0}, {name, -1}}) {
        // Clearing the error first keeps the code left by one round from satisfying the check in
        // the next.
        SetLastError(0);
        EXPECT_EQ(GlobalGetAtomNameA(atom, buffer, size), 0u);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    }
    EXPECT_EQ(GlobalGetAtomNameA(atom, name, 4), 3u);
    EXPECT_STREQ(name, "Des");
    EXPECT_EQ(GlobalDeleteAtom(atom), 0);
    EXPECT_EQ(GlobalGetAtomNameA(atom, name, sizeof name), 0u);
    EXPECT_EQ(GlobalDeleteAtom(atom), atom);
    setenv("WIREDRAW_SHARED_SEGMENT", "off", 1);
}

TEST(SharedSegment, AMessageNameHasOneNumberAndAnAtomReadsBackInTheOtherProcess) {
    std::string segment = UniqueSegment();
    Peer first(segment), second(segment);
    std::string ping = first.Ask("message WdSegmentPing");
    // Registered message numbers lie between 0xC000 and 0xFFFF, so both top bits must be set.
    EXPECT_EQ(std::stoul(ping) & 0xC000u, 0xC000u);
    // The next number in a row, though another process asked for it: both draw from one table.
    EXPECT_EQ(second.Ask("message WdSegmentOther"), std::to_string(std::stoul(ping) + 1));
    EXPECT_EQ(second.Ask("message wdsegmentping"), ping);

    std::string atom = first.Ask("add Design One");
    EXPECT_EQ(second.Ask("name " + atom), "Design One");
    EXPECT_EQ(second.Ask("find DESIGN one"), atom);
    // Each process now holds one reference, so the atom outlives the first delete and goes with
    // the second.
    EXPECT_EQ(second.Ask("add Design One"), atom);
    EXPECT_EQ(first.Ask("delete " + atom), "0");
    EXPECT_EQ(first.Ask("name " + atom), "Design One"); // the second still holds it
    EXPECT_EQ(second.Ask("delete " + atom), "0");
    EXPECT_EQ(first.Ask("find Design One"), "0");

    // Integer atoms never reach the segment.
    EXPECT_EQ(first.Ask("add #12"), "12");
}

TEST(SharedSegment, SegmentsOfOtherNamesAndOffKeepApart) {
    Peer first(UniqueSegment() + "-a"), second(UniqueSegment() + "-b"), off("off");
    EXPECT_NE(first.Ask("add Apart"), "0");
    EXPECT_EQ(second.Ask("find Apart"), "0");
    EXPECT_EQ(off.Ask("find Apart"), "0");
    // With sharing off the atoms still work, but within one process: this peer finds its own name,
    // while another peer started with "off" does not.
    std::string own = off.Ask("add Apart");
    EXPECT_EQ(off.Ask("find apart"), own);
    Peer alsoOff("off");
    EXPECT_EQ(alsoOff.Ask("find Apart"), "0");
}

TEST(SharedSegment, AProcessThatDiesHoldingTheLockLeavesItToTheOthers) {
    std::string segment = UniqueSegment();
    std::string errors = "/tmp/wd-segment-test-" + std::to_string(getpid()) + ".log";
    // Only the holder writes to a log file, since it is the survivor that reports the takeover.
    Peer holder(segment, errors), dying(segment);
    std::string atom = holder.Ask("add Survives");
    // The peer ends while it holds the lock. The holder's next request must then take the lock
    // over instead of waiting for a process that is gone.
    ASSERT_EQ(dying.ExitAfter("die-locked"), 0);
    EXPECT_EQ(holder.Ask("name " + atom), "Survives");
    // The following number shows that the table's contents came through the takeover and that new
    // names can still be added.
    EXPECT_EQ(holder.Ask("add Next"), std::to_string(std::stoul(atom) + 1));
    std::ifstream log(errors);
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_NE(text.str().find("a process died holding its lock; taken over"), std::string::npos)
        << text.str();
    std::remove(errors.c_str());
}

} // namespace
