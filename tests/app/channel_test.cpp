// The channel between running programs on its named memory blocks: attaching, the slot of each
// participant, the refusals, posting and dispatching notices.
#include "app/shared_mem_channel.h"
#include "platform/win/kernel/sync.h"
#include "tests/app/editor_fixture.h"

#include "platform/afx/frames/frame_wnd.h"
#include "platform/win/kernel/file_mapping.h"
#include "platform/win/kernel/handle.h"
#include "platform/win/user/message_queue.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <string>
#include <vector>

namespace wd::test {
namespace {

class TestChannel : public CSharedMemChannel {
public:
    TestChannel(int nSlot, HWND hWindow) : m_nSlot(nSlot), m_hWindow(hWindow) {}
    ~TestChannel() override { Close(); }
    int GetSlotIndex() override { return m_nSlot; }
    BOOL UsesRecordBlock() override { return TRUE; }
    BOOL UsesObjectBlock() override { return TRUE; }
    HWND GetOwnWindow() override { return m_hWindow; }
    void ReportProblem(const CString& text) override { problems.push_back(static_cast<LPCSTR>(text)); }
    void OnRecordsNotice() override { calls.push_back(3); }
    void OnNotice0() override { calls.push_back(0); }
    void OnObjectListNotice() override { calls.push_back(1); }
    void OnValuesNotice() override { calls.push_back(2); }
    void OnNameNotice() override { calls.push_back(4); }

    std::vector<std::string> problems;
    std::vector<int> calls;

private:
    int m_nSlot;
    HWND m_hWindow;
};

HWND Handle(uintptr_t nValue) {
    return reinterpret_cast<HWND>(nValue);
}

class Channel : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        static int s_nCount = 0;
        m_prefix = "Local\\wdtest-" + std::to_string(::getpid()) + "-" + std::to_string(++s_nCount);
        ::setenv(kChannelPrefixVariable, m_prefix.c_str(), 1);
        ASSERT_TRUE(Start());
        m_hLive = MainFrame()->m_hWnd;
    }
    void TearDown() override {
        ::unsetenv(kChannelPrefixVariable);
        EditorTest::TearDown();
    }
    // The notices the main window has waiting, as (message, code) pairs.
    std::vector<int> TakePosted(UINT nMessage) {
        std::vector<int> codes;
        MSG msg;
        while (::PeekMessageA(&msg, m_hLive, nMessage, nMessage, PM_REMOVE))
            codes.push_back(static_cast<int>(msg.wParam));
        return codes;
    }

    std::string m_prefix;
    HWND m_hLive = nullptr;
};

TEST_F(Channel, DispatchCallsTheHandlerOfEachCodeAndNothingElse) {
    TestChannel channel(0, Handle(0x70001));
    for (int nCode : {3, 0, 1, 2, 4, 5, -1}) {
        channel.calls.clear();
        EXPECT_EQ(channel.Dispatch(static_cast<WPARAM>(nCode), 0), static_cast<LRESULT>(nCode));
        if (nCode >= 0 && nCode <= 4)
            EXPECT_EQ(channel.calls, std::vector<int>{nCode});
        else
            EXPECT_TRUE(channel.calls.empty());
    }
}

TEST_F(Channel, ParticipantsShareTheBlocksUnderNamesWithColonsForBackslashes) {
    TestChannel first(0, Handle(0x70001));
    TestChannel second(1, m_hLive);
    first.Open(TRUE, TRUE);
    second.Open(TRUE, TRUE);
    ASSERT_TRUE(first.HasRecordBlock() && first.HasObjectBlock());
    ASSERT_TRUE(second.HasRecordBlock() && second.HasObjectBlock());
    EXPECT_TRUE(first.problems.empty());
    EXPECT_TRUE(second.problems.empty());

    // The mapping is known by the name with a colon for the backslash.
    std::string mapped = m_prefix + ".Names";
    mapped[mapped.find('\\')] = ':';
    HANDLE hMapping = ::OpenFileMappingA(FILE_MAP_ALL_ACCESS, FALSE, mapped.c_str());
    EXPECT_NE(hMapping, nullptr);
    ::CloseHandle(hMapping);

    EXPECT_EQ(first.GetRecordBlock().GetWindow(0), 0x70001u);
    EXPECT_EQ(first.GetRecordBlock().GetWindow(1), ChannelWindowValue(m_hLive));
    first.AddRecord("top.U1", 2, TRUE, FALSE);
    first.SetText("design");
    const auto records = second.ReadRecords();
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].text, "top.U1");
    EXPECT_EQ(second.GetText(), "design");
    EXPECT_TRUE(second.problems.empty()) << "a sound text is no problem";
    ASSERT_TRUE(first.GetObjectBlock().AddObjectRecord(7, 0, 1, "U1", "top", "10"));
    EXPECT_EQ(second.ReadObjectRecords().size(), 1u);
    EXPECT_TRUE(second.problems.empty()) << "nor is a sound object list";
    // Reset, the list of records is empty for every participant.
    first.ResetRecords(FALSE);
    EXPECT_EQ(second.GetRecordCount(), 0);
    EXPECT_TRUE(second.ReadRecords().empty());
    // A text that fills its field without an end reads as empty and is told once.
    std::memset(first.GetRecordBlock().GetBase() + kOffsetText, 'x', kTextFieldSize);
    EXPECT_EQ(second.GetText(), "");
    ASSERT_EQ(second.problems.size(), 1u);
    EXPECT_EQ(second.problems[0].rfind("Channel: ", 0), 0u) << second.problems[0];

    // Only another participant's window may wake us.
    EXPECT_TRUE(first.IsParticipantWindow(m_hLive));
    EXPECT_FALSE(first.IsParticipantWindow(Handle(0x70001)));
    EXPECT_FALSE(first.IsParticipantWindow(Handle(0x70099)));
    EXPECT_FALSE(first.IsParticipantWindow(nullptr));
    // A post the platform verified: the process must own another participant's window.
    EXPECT_TRUE(first.IsParticipantProcess(::GetCurrentProcessId())) << "the live window's process";
    EXPECT_FALSE(first.IsParticipantProcess(0)) << "a post of this process names none";
    EXPECT_FALSE(first.IsParticipantProcess(::GetCurrentProcessId() + 1));
    EXPECT_FALSE(second.IsParticipantProcess(::GetCurrentProcessId()))
        << "the other slot's window is no live one";

    // Close frees our slot only.
    first.Close();
    EXPECT_EQ(second.GetObjectBlock().GetWindow(0), 0u);
    EXPECT_EQ(second.GetObjectBlock().GetWindow(1), ChannelWindowValue(m_hLive));
}

// A participant maps the blocks it asks for, each once however often it opens.
TEST_F(Channel, AParticipantMapsOnlyTheBlocksItAsksForAndEachOnce) {
    TestChannel channel(0, Handle(0x70001));
    channel.Open(FALSE, TRUE);
    EXPECT_FALSE(channel.HasRecordBlock());
    ASSERT_TRUE(channel.HasObjectBlock());
    const unsigned char* pObjects = channel.GetObjectBlock().GetBase();
    channel.Open(TRUE, TRUE);
    ASSERT_TRUE(channel.HasRecordBlock());
    const unsigned char* pRecords = channel.GetRecordBlock().GetBase();
    channel.Open(TRUE, TRUE);
    EXPECT_EQ(channel.GetRecordBlock().GetBase(), pRecords);
    EXPECT_EQ(channel.GetObjectBlock().GetBase(), pObjects);
    EXPECT_TRUE(channel.problems.empty());
}

TEST_F(Channel, PostsGoToTheOtherSlotsButNeverToOurOwnWindowOrAnEmptySlot) {
    TestChannel first(0, Handle(0x70001));
    TestChannel second(1, m_hLive);
    first.Open(TRUE, TRUE);
    second.Open(TRUE, TRUE);
    const UINT nMessage = first.GetChannelMessage();
    ASSERT_NE(nMessage, 0u);
    EXPECT_TRUE(first.PostThroughRecordBlock(3, 0));
    EXPECT_TRUE(first.PostNotice1());
    EXPECT_EQ(TakePosted(nMessage), (std::vector<int>{3, 1}));
    // Its own window is the only live one: the other slot's cannot be posted to, and says so.
    EXPECT_FALSE(second.PostNotice1());
    EXPECT_TRUE(TakePosted(nMessage).empty());
    // Without its blocks a participant has no one to post to, which is no failure.
    TestChannel alone(0, Handle(0x70005));
    EXPECT_TRUE(alone.PostNotice1());
    EXPECT_TRUE(alone.PostThroughRecordBlock(3, 0));
}

TEST_F(Channel, ASecondCopyOfAParticipantIsRefusedWhileTheFirstsWindowLives) {
    TestChannel first(1, m_hLive);
    first.Open(TRUE, TRUE);
    TestChannel second(1, Handle(0x70002));
    second.Open(TRUE, TRUE);
    EXPECT_FALSE(second.HasRecordBlock());
    EXPECT_FALSE(second.HasObjectBlock());
    EXPECT_EQ(second.problems, (std::vector<std::string>{kRefusalInUse, kRefusalInUse}));
    EXPECT_EQ(first.GetRecordBlock().GetWindow(1), ChannelWindowValue(m_hLive));

    // A slot that holds a window that is gone is taken over.
    TestChannel gone(0, Handle(0x70003));
    gone.Open(TRUE, FALSE);
    TestChannel next(0, Handle(0x70004));
    next.Open(TRUE, FALSE);
    EXPECT_TRUE(next.HasRecordBlock());
    EXPECT_EQ(first.GetRecordBlock().GetWindow(0), 0x70004u);
    // The copy whose slot was taken over leaves it to the new one when it closes.
    gone.Close();
    EXPECT_EQ(first.GetRecordBlock().GetWindow(0), 0x70004u);
}

TEST_F(Channel, ABlockWithoutTheMagicIsRefusedAndLeftAsItWas) {
    std::string mapped = m_prefix + ".Names";
    mapped[mapped.find('\\')] = ':';
    HANDLE hMapping = ::CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0,
                                           static_cast<DWORD>(kRecordBlockSize), mapped.c_str());
    ASSERT_NE(hMapping, nullptr);
    auto* pView = static_cast<unsigned char*>(::MapViewOfFile(hMapping, FILE_MAP_ALL_ACCESS, 0, 0, 0));
    ASSERT_NE(pView, nullptr);
    std::memset(pView, 0x5A, kChannelHeaderSize);

    TestChannel channel(0, Handle(0x70001));
    channel.Open(TRUE, TRUE);
    EXPECT_FALSE(channel.HasRecordBlock());
    EXPECT_TRUE(channel.HasObjectBlock());
    ASSERT_EQ(channel.problems.size(), 1u);
    EXPECT_EQ(channel.problems[0], kRefusalNotChannel);
    for (size_t i = 0; i < kChannelHeaderSize; ++i)
        ASSERT_EQ(pView[i], 0x5A) << i;
    // Every operation on the missing block does nothing and answers the detached values.
    channel.AddRecord("x", 0, TRUE, TRUE);
    EXPECT_EQ(channel.GetRecordCount(), 0);
    EXPECT_EQ(channel.GetState(), kNamingOff);
    EXPECT_EQ(channel.SetStateIfIdle(0), kNamingOff);
    EXPECT_EQ(channel.GetSeparator(), '\0');
    EXPECT_EQ(channel.GetText(), "");
    ::UnmapViewOfFile(pView);
    ::CloseHandle(hMapping);
}

TEST_F(Channel, APrefixThatMakesTooLongANameAttachesNothing) {
    EXPECT_EQ(CSharedMemChannel::RecordBlockName(CString(std::string(253, 'p').c_str())).GetLength(), 259);
    EXPECT_TRUE(CSharedMemChannel::RecordBlockName(CString(std::string(254, 'p').c_str())).IsEmpty());
    ::setenv(kChannelPrefixVariable, std::string(300, 'p').c_str(), 1);
    TestChannel channel(0, Handle(0x70001));
    channel.Open(TRUE, TRUE);
    EXPECT_FALSE(channel.HasRecordBlock());
    EXPECT_EQ(channel.problems.size(), 2u);
    // Detached blocks read as empty.
    EXPECT_TRUE(channel.ReadRecords().empty());
    EXPECT_TRUE(channel.ReadObjectRecords().empty());
    EXPECT_EQ(channel.problems.size(), 2u);
}

// A block that others of the group may write is not trusted: refused with a log line, left as it
// was.
TEST_F(Channel, AGroupWritableBlockIsRefused) {
    std::string mapped = m_prefix + ".Objects";
    mapped[mapped.find('\\')] = ':';
    const std::string object = "/" + mapped;
    const int fd = ::shm_open(object.c_str(), O_CREAT | O_EXCL | O_RDWR, 0600);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::ftruncate(fd, static_cast<off_t>(kObjectBlockSize)), 0);
    ASSERT_EQ(::fchmod(fd, 0660), 0);
    TestChannel channel(0, Handle(0x70001));
    channel.Open(TRUE, TRUE);
    EXPECT_TRUE(channel.HasRecordBlock());
    EXPECT_FALSE(channel.HasObjectBlock());
    ASSERT_EQ(channel.problems.size(), 1u);
    EXPECT_NE(channel.problems[0].find(mapped), std::string::npos) << channel.problems[0];
    struct stat info {};
    ASSERT_EQ(::fstat(fd, &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0660u);
    ::close(fd);
    ::shm_unlink(object.c_str());
}

} // namespace
} // namespace wd::test
