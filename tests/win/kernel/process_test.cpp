/*
 * Checks locks, interlocked arithmetic, time conversions, atom tables and module queries against
 * the results a Win32 caller expects. The tests call the API directly, with real threads, the
 * running clock and the test binary itself, and no fixture in between. The atom tests work on
 * tables that outlive a single test, so the string atoms they create are deleted again before the
 * test ends.
 */
#include "platform/win/kernel/atom.h"
#include "platform/win/kernel/error.h"
#include "platform/win/kernel/module.h"
#include "platform/win/kernel/sync.h"
#include "platform/win/kernel/system_time.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>
#include <vector>

namespace {

TEST(Sync, CriticalSectionIsRecursiveAndExcludesOtherThreads) {
    CRITICAL_SECTION section;
    InitializeCriticalSection(&section);
    EnterCriticalSection(&section);
    EnterCriticalSection(&section);
    EXPECT_EQ(section.RecursionCount, 2);
    bool otherGotIn = true;
    // The probe has to run on another thread, since the owner would simply enter a third time.
    // Joining before the check also makes the plain bool fit to read.
    std::thread([&] { otherGotIn = TryEnterCriticalSection(&section); }).join();
    EXPECT_FALSE(otherGotIn);
    // Two enters need two leaves: after only one, the section would still belong to this thread
    // and the next probe would be turned away.
    LeaveCriticalSection(&section);
    LeaveCriticalSection(&section);
    std::thread([&] {
        otherGotIn = TryEnterCriticalSection(&section);
        LeaveCriticalSection(&section);
    }).join();
    EXPECT_TRUE(otherGotIn);

    // A plain LONG, so only the section keeps increments from getting lost: 4 threads times 10000
    // rounds must give exactly 40000.
    LONG counter = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 10000; ++i) {
                EnterCriticalSection(&section);
                ++counter;
                LeaveCriticalSection(&section);
            }
        });
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_EQ(counter, 40000);
    DeleteCriticalSection(&section);
}

// Increment and decrement return the new value, the other calls the value from before. The
// variable runs through 5, 6, 5, 9, 12, 12 and 1, so each line depends on the ones above it.
TEST(Sync, InterlockedOperationsReturnWin32Values) {
    LONG v = 5;
    EXPECT_EQ(InterlockedIncrement(&v), 6);
    EXPECT_EQ(InterlockedDecrement(&v), 5);
    EXPECT_EQ(InterlockedExchange(&v, 9), 5);
    EXPECT_EQ(InterlockedExchangeAdd(&v, 3), 9);
    EXPECT_EQ(InterlockedCompareExchange(&v, 1, 7), 12); // no match: unchanged
    EXPECT_EQ(v, 12);
    EXPECT_EQ(InterlockedCompareExchange(&v, 1, 12), 12);
    EXPECT_EQ(v, 1);
    EXPECT_NE(GetCurrentThreadId(), 0u);
    DWORD before = GetTickCount();
    Sleep(20);
    // Unsigned subtraction gives the right distance even if the tick count wraps between the two
    // readings.
    EXPECT_GE(GetTickCount() - before, 19u);
}

TEST(Time, SystemAndFileTimesRoundTrip) {
    // The third field is the day of the week and must be right here, because the memcmp below
    // compares it with the computed one: 29 February 2000 was a Tuesday, hence 2.
    const SYSTEMTIME cases[] = {
        {1601, 1, 1, 1, 0, 0, 0, 0},       {1970, 1, 4, 1, 0, 0, 0, 0},
        {2000, 2, 2, 29, 23, 59, 59, 999}, {2024, 12, 2, 31, 12, 30, 15, 5},
        {2107, 12, 6, 31, 23, 59, 58, 0},  {30827, 12, 5, 31, 23, 59, 59, 999},
    };
    for (const SYSTEMTIME& st : cases) {
        FILETIME ft;
        ASSERT_TRUE(SystemTimeToFileTime(&st, &ft)) << st.wYear;
        SYSTEMTIME back;
        ASSERT_TRUE(FileTimeToSystemTime(&ft, &back));
        EXPECT_EQ(std::memcmp(&st, &back, sizeof st), 0) << st.wYear << "-" << st.wMonth << "-" << st.wDay;
    }
    FILETIME epoch;
    // Weekday 0 is not the true one (1 January 1970 was a Thursday, 4), yet the conversion
    // succeeds: the field is ignored on input.
    SYSTEMTIME unixEpoch{1970, 1, 0, 1, 0, 0, 0, 0};
    ASSERT_TRUE(SystemTimeToFileTime(&unixEpoch, &epoch));
    // From 1601 to 1970 there are 134774 days; times 86400 seconds and 10000000 steps of 100 ns,
    // that gives this number.
    EXPECT_EQ(WdFileTimeToQuad(epoch), 116444736000000000ull);
    EXPECT_EQ(WdFileTimeToTime(epoch), 0);
    EXPECT_EQ(WdFileTimeToTime(WdTimeToFileTime(1700000000)), 1700000000);

    // 2023 has no 29 February: the date is refused, not rolled over to 1 March.
    SYSTEMTIME bad{2023, 2, 0, 29, 0, 0, 0, 0};
    FILETIME ft;
    EXPECT_FALSE(SystemTimeToFileTime(&bad, &ft));
    FILETIME tooLate = WdQuadToFileTime(0x8000000000000000ull);
    EXPECT_FALSE(FileTimeToSystemTime(&tooLate, &bad));
}

TEST(Time, DosDatesAndLocalTimes) {
    SYSTEMTIME st{2019, 7, 0, 14, 18, 45, 37, 250};
    FILETIME ft;
    ASSERT_TRUE(SystemTimeToFileTime(&st, &ft));
    WORD date, time;
    ASSERT_TRUE(FileTimeToDosDateTime(&ft, &date, &time));
    EXPECT_EQ(date, ((2019 - 1980) << 9) | (7 << 5) | 14);
    // Seconds are stored halved: 37 / 2 gives 18, which reads back as 36.
    EXPECT_EQ(time, (18 << 11) | (45 << 5) | 18);
    FILETIME back;
    ASSERT_TRUE(DosDateTimeToFileTime(date, time, &back));
    SYSTEMTIME st2;
    FileTimeToSystemTime(&back, &st2);
    EXPECT_EQ(st2.wSecond, 36); // two-second steps
    EXPECT_EQ(st2.wMilliseconds, 0);
    // DOS years count from 1980, so the last day of 1979 cannot be expressed.
    SYSTEMTIME old{1979, 12, 0, 31, 0, 0, 0, 0};
    SystemTimeToFileTime(&old, &ft);
    EXPECT_FALSE(FileTimeToDosDateTime(&ft, &date, &time));

    FILETIME local, utc;
    ASSERT_TRUE(FileTimeToLocalFileTime(&back, &local));
    ASSERT_TRUE(LocalFileTimeToFileTime(&local, &utc));
    EXPECT_EQ(CompareFileTime(&utc, &back), 0);
    FILETIME later = WdQuadToFileTime(WdFileTimeToQuad(back) + 1);
    EXPECT_EQ(CompareFileTime(&back, &later), -1);
    EXPECT_EQ(CompareFileTime(&later, &back), 1);
}

TEST(Atoms, ReferenceCountedAndMatchedIgnoringCase) {
    ATOM a = AddAtomA("Wire\xc3\xa9");
    ASSERT_GE(a, MAXINTATOM);
    // Bytes C3 89 are the capital of C3 A9, so case is ignored beyond ASCII too. This second add
    // also takes a second reference, which the two deletes below use up.
    EXPECT_EQ(AddAtomA("WIRE\xc3\x89"), a);
    EXPECT_EQ(FindAtomA("wire\xc3\xa9"), a);
    char buf[32];
    EXPECT_EQ(GetAtomNameA(a, buf, sizeof buf), 6u);
    EXPECT_STREQ(buf, "Wire\xc3\xa9");      // first spelling kept
    EXPECT_EQ(GetAtomNameA(a, buf, 6), 4u); // the é is not cut
    EXPECT_EQ(DeleteAtom(a), 0);
    EXPECT_EQ(FindAtomA("wire\xc3\xa9"), a); // one reference left
    EXPECT_EQ(DeleteAtom(a), 0);
    EXPECT_EQ(FindAtomA("wire\xc3\xa9"), 0);
    // A failed delete returns the atom itself, a successful one 0.
    EXPECT_EQ(DeleteAtom(a), a);
    EXPECT_EQ(GlobalFindAtomA("Wire\xc3\xa9"), 0); // the tables are separate
}

TEST(Atoms, IntegerAtoms) {
    EXPECT_EQ(AddAtomA(MAKEINTATOM(42)), 42);
    EXPECT_EQ(AddAtomA("#42"), 42);
    EXPECT_EQ(GlobalFindAtomA(MAKEINTATOM(0xBFFF)), 0xBFFF);
    EXPECT_EQ(AddAtomA(MAKEINTATOM(0xC000)), 0);
    EXPECT_EQ(AddAtomA(MAKEINTATOM(0)), 0);
    // 49152 is 0xC000, so the decimal spelling meets the same upper limit as MAKEINTATOM.
    EXPECT_EQ(AddAtomA("#49152"), 0);
    char buf[8];
    EXPECT_EQ(GetAtomNameA(42, buf, sizeof buf), 3u);
    EXPECT_STREQ(buf, "#42");
    EXPECT_EQ(DeleteAtom(42), 0);
    // Not all digits after the #, so this is an ordinary string atom, numbered from MAXINTATOM up.
    ATOM g = GlobalAddAtomA("#4x");
    EXPECT_GE(g, MAXINTATOM);
    EXPECT_EQ(GlobalDeleteAtom(g), 0);
    EXPECT_EQ(AddAtomA(""), 0);
    EXPECT_EQ(AddAtomA(std::string(256, 'x').c_str()), 0);
}

TEST(Module, FileNameAndInstance) {
    char buf[4096];
    DWORD n = GetModuleFileNameA(nullptr, buf, sizeof buf);
    ASSERT_GT(n, 0u);
    EXPECT_EQ(buf[0], '/');
    EXPECT_NE(std::string(buf).find("win_kernel_tests"), std::string::npos);
    EXPECT_EQ(WdModuleFolder() + "win_kernel_tests", std::string(buf));
    char small[5];
    // On truncation the result is the buffer size, not the text length: 5 here, for four
    // characters and the NUL.
    EXPECT_EQ(GetModuleFileNameA(nullptr, small, sizeof small), 5u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INSUFFICIENT_BUFFER));
    EXPECT_EQ(std::strlen(small), 4u);
    EXPECT_EQ(GetModuleHandleA(nullptr), WdGetInstance());
    EXPECT_EQ(GetModuleHandleA("WIN_KERNEL_TESTS.EXE"), WdGetInstance());
    EXPECT_EQ(GetModuleHandleA("other.dll"), nullptr);
}

} // namespace
