/*
 * Checks the table in which processes register to get a range of handle values, a socket name, a
 * list of windows and a doorbell counter. The table works on plain bytes and asks a callback
 * whether a process runs, so the tests decide who is alive and can damage entries by hand. A
 * Process returned by Enter acts as a ticket: later calls take it and must do nothing once its
 * entry belongs to someone else. The last test uses real processes to check where start times come
 * from.
 */
#include "platform/win/kernel/process_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using Table = WdProcessTable;
using Process = WdProcessTable::Process;

// Which (pid, start time) pairs run, for the table's liveness question.
std::set<std::pair<uint32_t, uint64_t>> g_running;
// The pair decides, not the pid alone, because the system hands pids out again.
bool Running(uint32_t pid, uint64_t start) {
    return g_running.contains({pid, start});
}

// A table on its own zeroed memory. bytes must stay declared before table: members are initialised
// in that order, and table takes the address of the buffer. The constructor empties g_running so
// that no process of an earlier test seems alive.
struct Bytes {
    Bytes() { g_running.clear(); }
    std::vector<unsigned char> bytes = std::vector<unsigned char>(Table::kBytes);
    Table table{bytes.data(), Running};
    // The entries follow a header of 64 bytes; the offsets given to Put count from the start of
    // the entry.
    unsigned char* Entry(int i) { return bytes.data() + 64 + static_cast<size_t>(i) * Table::kEntryBytes; }
    template <typename T>
    void Put(int entry, size_t at, T value) {
        std::memcpy(Entry(entry) + at, &value, sizeof value);
    }
    // Marks the process as running before it enters, since an entering process makes the table
    // look for entries whose process is gone.
    Process Enter(uint32_t pid, uint64_t start = 1000, std::vector<std::string>* gone = nullptr) {
        g_running.insert({pid, start});
        Process p;
        EXPECT_TRUE(table.Enter(pid, start, "s" + std::to_string(pid), &p, gone)) << pid;
        return p;
    }
};

TEST(ProcessTable, HandleRangesAreAllBelowFourGigabytes) {
    EXPECT_EQ(Table::RangeOf(Table::kFirstHandle - 1), -1);
    EXPECT_EQ(Table::RangeOf(Table::kFirstHandle), 0);
    // Handles go up in steps of 4, so 4 below the next base is the last one of the range.
    EXPECT_EQ(Table::RangeOf(Table::RangeBase(1) - 4), 0);
    EXPECT_EQ(Table::RangeOf(Table::RangeBase(1)), 1);
    EXPECT_EQ(Table::RangeOf(Table::RangeBase(Table::kRanges - 1) + Table::kRangeHandles - 4),
              static_cast<int>(Table::kRanges - 1));
    // Added in pointer width so that the sum just past the last range cannot wrap round to a small
    // 32-bit value.
    EXPECT_EQ(
        Table::RangeOf(static_cast<uintptr_t>(Table::RangeBase(Table::kRanges - 1)) + Table::kRangeHandles),
        -1);
    EXPECT_EQ(Table::RangeOf(0x100000000ull), -1);
}

TEST(ProcessTable, EachProcessTakesTheNextFreeRangeAndLeavesOnlyItsOwnEntry) {
    Bytes t;
    Process a = t.Enter(10), b = t.Enter(11), c = t.Enter(12);
    EXPECT_EQ(a.range, 0u);
    EXPECT_EQ(b.range, 1u);
    EXPECT_EQ(c.range, 2u);
    t.table.Leave(b);
    Process d = t.Enter(13);
    EXPECT_EQ(d.range, 3u); // a range is not handed out again at once
    // Entries and ranges are given out separately: the freed entry is used again at once while the
    // range moves on, so old handles of b do not lead to d.
    EXPECT_EQ(d.entry, b.entry);
    t.table.Leave(b); // the entry holds another process now
    Process owner;
    ASSERT_TRUE(t.table.OwnerOf(Table::RangeBase(3) + 8, &owner));
    EXPECT_EQ(owner.pid, 13u);
    EXPECT_EQ(owner.socket, "s13");
    EXPECT_FALSE(t.table.OwnerOf(Table::RangeBase(1), &owner));
    // 10, 12 and 13 are in the table; without 10 itself two remain.
    EXPECT_EQ(t.table.Others(10).size(), 2u);

    // At the end of the ranges the count starts over, past those still held.
    uint32_t last = Table::kRanges - 1; // the next range, in the table's header
    std::memcpy(t.bytes.data(), &last, 4);
    EXPECT_EQ(t.Enter(14).range, Table::kRanges - 1);
    // The count wraps round to 0, which a still holds, and goes on to 1, free since b left.
    EXPECT_EQ(t.Enter(15).range, 1u); // 0 is a's
}

TEST(ProcessTable, GoneProcessesLeaveAtTheNextEntryAndAReusedPidIsNotTheProcess) {
    Bytes t;
    Process a = t.Enter(20), b = t.Enter(21);
    g_running.erase({21, 1000});
    g_running.insert({21, 2000}); // the pid runs again, as another process
    Process owner;
    // OwnerOf only reads the entry and does not ask whether the process runs; ReclaimIfGone does,
    // with the start time.
    ASSERT_TRUE(t.table.OwnerOf(Table::RangeBase(b.range), &owner)); // the entry alone does not know
    EXPECT_FALSE(t.table.ReclaimIfGone(a));
    EXPECT_TRUE(t.table.ReclaimIfGone(b));
    EXPECT_FALSE(t.table.OwnerOf(Table::RangeBase(b.range), &owner));

    Process c = t.Enter(22);
    g_running.clear();
    std::vector<std::string> gone;
    t.Enter(23, 1000, &gone);
    // s21 is not among them because b was already reclaimed above. The names tell the caller whose
    // sockets are left over.
    EXPECT_EQ(gone, (std::vector<std::string>{"s20", "s22"}));
    EXPECT_EQ(t.table.Others(23).size(), 0u);
    // c's entry was freed, so its old ticket can no longer write to the table.
    EXPECT_FALSE(t.table.SetWindows(c, {Table::RangeBase(c.range)}));
}

// A ring counts on the doorbell of the entry while it holds the process; a successor in the entry
// starts from 0 and gets no ring meant for the one before.
TEST(ProcessTable, ARingCountsOnlyOnTheDoorbellOfTheProcessItIsFor) {
    Bytes t;
    Process a = t.Enter(30), b = t.Enter(31);
    // Points into the table itself, so later rings show through it without asking again.
    const uint32_t* pA = t.table.Doorbell(a);
    ASSERT_NE(pA, nullptr);
    t.table.Ring(a);
    t.table.Ring(a);
    EXPECT_EQ(*pA, 2u);
    EXPECT_EQ(*t.table.Doorbell(b), 0u);
    t.table.Leave(b);
    Process c = t.Enter(32);
    ASSERT_EQ(c.entry, b.entry);
    t.table.Ring(b);
    // Right entry and pid but another start time: the ring must still be dropped.
    Process stale = c;
    stale.startTime = 999;
    t.table.Ring(stale);
    EXPECT_EQ(*t.table.Doorbell(c), 0u);
    t.table.Ring(c);
    EXPECT_EQ(*t.table.Doorbell(c), 1u);
    // An entry number outside the table names no doorbell.
    for (int nEntry : {-1, static_cast<int>(Table::kEntries)}) {
        Process outside = a;
        outside.entry = nEntry;
        t.table.Ring(outside);
        EXPECT_EQ(t.table.Doorbell(outside), nullptr) << nEntry;
    }
    EXPECT_EQ(*pA, 2u);
}

TEST(ProcessTable, AFullTableTakesNoOneUntilAProcessIsGone) {
    Bytes t;
    for (uint32_t i = 0; i < Table::kEntries; ++i)
        t.Enter(100 + i);
    Process p;
    g_running.insert({999, 1});
    EXPECT_FALSE(t.table.Enter(999, 1, "s999", &p, nullptr));
    g_running.erase({150, 1000});
    EXPECT_TRUE(t.table.Enter(999, 1, "s999", &p, nullptr));
    // Pid 150 was the one at i = 50, so its entry is the one that comes free.
    EXPECT_EQ(p.entry, 50);
}

TEST(ProcessTable, OnlyAProcessWithAStartTimeAndASocketNameEnters) {
    Bytes t;
    Process p;
    // Pid 0 and start time 0 both mean "no process"; 0 is also what WdProcessStartTime returns for
    // one that has ended.
    EXPECT_FALSE(t.table.Enter(0, 1, "s0", &p, nullptr));
    EXPECT_FALSE(t.table.Enter(998, 0, "s998", &p, nullptr));
    for (const char* bad : {"", ".", "..", "../x", "a/b", "a b", "a\\b"}) {
        EXPECT_FALSE(WdProcessTable::IsSocketName(bad)) << bad;
        EXPECT_FALSE(t.table.Enter(998, 1, bad, &p, nullptr)) << bad;
    }
    // kSocketBytes counts the closing NUL, so the longest name is one character shorter.
    std::string longest(Table::kSocketBytes - 1, 'n');
    EXPECT_FALSE(t.table.Enter(998, 1, longest + "n", &p, nullptr)); // no room for its NUL
    for (const std::string& good :
         {std::string("123-456"), std::string("a_b.Z9"), std::string("AZaz09"), longest}) {
        EXPECT_TRUE(WdProcessTable::IsSocketName(good)) << good;
        ASSERT_TRUE(t.table.Enter(998, 1, good, &p, nullptr)) << good;
        Process owner;
        ASSERT_TRUE(t.table.OwnerOf(Table::RangeBase(p.range), &owner));
        EXPECT_EQ(owner.socket, good);
        t.table.Leave(p);
    }
    Process owner;
    EXPECT_FALSE(t.table.OwnerOf(Table::kFirstHandle - 4, &owner)); // in no range
}

TEST(ProcessTable, EntriesLeftIllFormedAreNoProcessAndAreFreedAtTheNextEntry) {
    // at is an offset within the entry: the range at 4, the start time at 8, the socket name at 24
    // with room for 40 bytes. The bytes are written past the checks that Enter makes, as if the
    // memory had been damaged.
    struct Case {
        const char* what;
        size_t at;
        std::vector<unsigned char> bytes;
    } cases[] = {
        {"no start time", 8, std::vector<unsigned char>(8, 0)},
        {"a range past the last", 4, {0xFF, 0x0F, 0, 0}},
        {"a socket name without its NUL", 24, std::vector<unsigned char>(40, 'a')},
        {"a socket name with a slash", 24, {'a', '/', 'b', 0}},
        {"a socket name of dots", 24, {'.', '.', 0}},
        {"an empty socket name", 24, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes t;
        Process a = t.Enter(30);
        std::memcpy(t.Entry(a.entry) + c.at, c.bytes.data(), c.bytes.size());
        Process owner;
        EXPECT_FALSE(t.table.OwnerOf(Table::RangeBase(0), &owner));
        EXPECT_TRUE(t.table.Others(0).empty());
        EXPECT_FALSE(t.table.Lists(a, Table::RangeBase(0)));
        std::vector<std::string> gone;
        // The bad entry is cleared within the same call, so the newcomer can take it straight
        // away. No socket is reported as gone for it.
        EXPECT_EQ(t.Enter(31, 1000, &gone).entry, a.entry);
        EXPECT_TRUE(gone.empty());
    }

    // Two entries that claim one range: neither is believed, and the second goes.
    Bytes t;
    Process a = t.Enter(40), b = t.Enter(41);
    // Gives b the range of a. With two claimants OwnerOf names neither; the next Enter drops the
    // later entry, and a is the owner again.
    t.Put<uint32_t>(b.entry, 4, a.range);
    Process owner;
    EXPECT_FALSE(t.table.OwnerOf(Table::RangeBase(a.range), &owner));
    std::vector<std::string> gone;
    Process c = t.Enter(42, 1000, &gone);
    EXPECT_EQ(c.entry, b.entry);
    EXPECT_TRUE(gone.empty()); // b runs: its socket stays
    ASSERT_TRUE(t.table.OwnerOf(Table::RangeBase(a.range), &owner));
    EXPECT_EQ(owner.pid, 40u);
}

TEST(ProcessTable, TopLevelWindowsAreListedUpToTheCapacityAndABadCountListsNone) {
    Bytes t;
    Process a = t.Enter(50);
    uint32_t base = Table::RangeBase(a.range);
    EXPECT_TRUE(t.table.SetWindows(a, {base, base + 4}));
    EXPECT_TRUE(t.table.Lists(a, base + 4));
    EXPECT_FALSE(t.table.Lists(a, base + 8));
    // The low 32 bits equal a listed handle, so cutting the value down would give a false match.
    EXPECT_FALSE(t.table.Lists(a, 0x100000000ull + base)); // not cut to 32 bits

    std::vector<uint32_t> many;
    for (uint32_t i = 0; i < Table::kWindows + 1; ++i)
        many.push_back(base + 4 * i);
    // One window too many returns false, yet the list is filled up to its capacity: window 112 is
    // listed and window 113 is not.
    EXPECT_FALSE(t.table.SetWindows(a, many));
    EXPECT_TRUE(t.table.Lists(a, many[Table::kWindows - 1]));
    EXPECT_FALSE(t.table.Lists(a, many.back()));

    // The count field now says 113 where 112 fit. Such a count is not trimmed; the whole list is
    // ignored, even the valid handle at its start.
    t.Put<uint32_t>(a.entry, 16, Table::kWindows + 1);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(t.table.Lists(a, base));
    EXPECT_NE(testing::internal::GetCapturedStderr().find("lists 113 windows of 112; none is taken"),
              std::string::npos);
}

TEST(ProcessTable, TheStartTimeIsTheKernelsAndEndsWithTheProcess) {
    uint64_t mine = WdProcessStartTime(static_cast<uint32_t>(getpid()));
    EXPECT_NE(mine, 0u);
    EXPECT_EQ(WdProcessStartTime(static_cast<uint32_t>(getpid())), mine);
    EXPECT_TRUE(Table::IsAlive(static_cast<uint32_t>(getpid()), mine));
    // The same pid with another start time counts as a different process.
    EXPECT_FALSE(Table::IsAlive(static_cast<uint32_t>(getpid()), mine + 1));
    EXPECT_EQ(WdProcessStartTime(0), 0u);

    pid_t child = fork();
    if (child == 0)
        _exit(0);
    siginfo_t info;
    // WNOWAIT waits for the child to end but leaves it as a zombie, so its pid still exists at the
    // next check. The waitpid after that removes it.
    waitid(P_PID, static_cast<id_t>(child), &info, WEXITED | WNOWAIT);
    EXPECT_EQ(WdProcessStartTime(static_cast<uint32_t>(child)), 0u); // a zombie has ended
    waitpid(child, nullptr, 0);
    EXPECT_EQ(WdProcessStartTime(static_cast<uint32_t>(child)), 0u);
}

} // namespace
