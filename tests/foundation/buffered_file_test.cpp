/*
 * Exercises a buffered file over one stream of a compound file, with a buffer of 16000 bytes. The
 * fixture creates a temporary storage, fills the stream through an unbuffered file and measures it
 * the same way afterwards. Because the buffered file reports the position and length of the
 * underlying stream, the tests can tell which bytes are still held in the buffer. Streams are
 * opened for exclusive use, so one must be closed before the next is opened on the same name.
 */
#include "foundation/buffered_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr DWORD kReadWrite = CFile::modeReadWrite | CFile::shareExclusive;
constexpr DWORD kReadOnly = CFile::modeRead | CFile::shareExclusive;

// A compound file with one stream "data" holding bytes 0, 1, 2, ... (mod 251).
class BufferedFileTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time from sharing a file.
        m_path = (fs::temp_directory_path() / ("wd_buffered_" + std::to_string(getpid()) + ".cfb")).string();
        ASSERT_EQ(StgCreateDocfile(m_path.c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0,
                                   &m_pStorage),
                  S_OK);
    }
    void TearDown() override {
        // The storage is released before the file is removed; the pointer is still null if
        // creating it failed.
        if (m_pStorage != nullptr)
            m_pStorage->Release();
        fs::remove(m_path);
    }
    // 251 does not divide the buffer size: Pattern(0) is 0 but Pattern(16000) is 187, so data that
    // is off by one whole buffer is detected.
    static BYTE Pattern(size_t i) { return static_cast<BYTE>(i % 251); }
    void MakeStream(size_t nBytes) {
        COleStreamFile file;
        ASSERT_TRUE(file.CreateStream(m_pStorage, "data", kReadWrite | CFile::modeCreate));
        std::vector<BYTE> bytes(nBytes);
        for (size_t i = 0; i < nBytes; ++i)
            bytes[i] = Pattern(i);
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        file.Close();
    }
    // Opens the stream anew, so a writer must have been closed or destroyed before this is called.
    ULONGLONG StreamLength() {
        COleStreamFile file;
        EXPECT_TRUE(file.OpenStream(m_pStorage, "data", kReadOnly));
        return file.GetLength();
    }

    std::string m_path;
    IStorage* m_pStorage = nullptr;
};

TEST_F(BufferedFileTest, ALargeReadGoesStraightToTheCallerThenTheBufferFills) {
    MakeStream(50000);
    CBufferedFile file;
    ASSERT_TRUE(file.Open(m_pStorage, "data", kReadOnly, nullptr));
    std::vector<BYTE> bytes(20000);
    EXPECT_EQ(file.Read(bytes.data(), 20000), 20000u);
    for (size_t i = 0; i < bytes.size(); ++i)
        ASSERT_EQ(bytes[i], Pattern(i)) << i;
    // 20000 bytes exceed the buffer and are read directly, then 16000 more are read ahead: 20000 +
    // 16000 = 36000. The 3-byte read below is served from the buffer and leaves the position
    // alone.
    EXPECT_EQ(file.GetPosition(), 36000u); // the stream is 16000 bytes ahead
    BYTE b[3] = {};
    EXPECT_EQ(file.Read(b, 3), 3u);
    EXPECT_EQ(b[0], Pattern(20000));
    EXPECT_EQ(b[2], Pattern(20002));
    EXPECT_EQ(file.GetPosition(), 36000u);
    EXPECT_EQ(file.Read(nullptr, 3), 0u);
}

TEST_F(BufferedFileTest, ReadsAcrossTheBufferAndStopsAtTheEnd) {
    MakeStream(16010);
    CBufferedFile file;
    ASSERT_TRUE(file.Open(m_pStorage, "data", kReadOnly, nullptr));
    std::vector<BYTE> bytes(16005);
    // Loads bytes 0 to 15999 and leaves 10 of them. The next read takes those and 5 of the final
    // 10, so the request for 100 gets the 5 that remain.
    EXPECT_EQ(file.Read(bytes.data(), 15990), 15990u);
    EXPECT_EQ(file.Read(bytes.data(), 15), 15u); // 10 from the buffer, 5 after a refill
    for (size_t i = 0; i < 15; ++i)
        EXPECT_EQ(bytes[i], Pattern(15990 + i));
    EXPECT_EQ(file.Read(bytes.data(), 100), 5u);
    EXPECT_EQ(bytes[4], Pattern(16009));
    EXPECT_EQ(file.Read(bytes.data(), 1), 0u);
}

TEST_F(BufferedFileTest, StepBackPutsBackAPeekedByte) {
    MakeStream(40000);
    CBufferedFile file;
    ASSERT_TRUE(file.Open(m_pStorage, "data", kReadOnly, nullptr));
    BYTE b = 0;
    file.Read(&b, 1);
    // Steps back one byte even with an offset of 0, just as -1 does further down. Without the step
    // the next read would give Pattern(1), which is 1 and not 0.
    file.Seek(0, CFile::current);
    BYTE again = 0xFF;
    file.Read(&again, 1);
    EXPECT_EQ(again, b);
    EXPECT_EQ(file.Seek(5, CFile::begin), 0u); // other origins do nothing

    // Across a refill: the byte put back is the last one delivered.
    std::vector<BYTE> bytes(16999);
    // Starts at byte 1, since byte 0 was read twice: 15999 bytes up to the end of the first buffer
    // and 1000 beyond it, ending with byte 16999.
    EXPECT_EQ(file.Read(bytes.data(), 16999), 16999u);
    file.Seek(-1, CFile::current);
    file.Read(&again, 1);
    EXPECT_EQ(again, Pattern(16999));
}

TEST_F(BufferedFileTest, StepBackAfterADirectReadReadsTheSameByteAgain) {
    MakeStream(40000);
    CBufferedFile file;
    ASSERT_TRUE(file.Open(m_pStorage, "data", kReadOnly, nullptr));
    std::vector<BYTE> bytes(20000);
    EXPECT_EQ(file.Read(bytes.data(), 20000), 20000u); // the buffer holds what follows, nothing of this
    // Byte 19999 went directly to the caller, so stepping back cannot just move an index within
    // the buffer. The two reads after it must give 19999 and then 20000, with nothing skipped or
    // repeated.
    file.Seek(-1, CFile::current);
    BYTE again = 0;
    file.Read(&again, 1);
    EXPECT_EQ(again, Pattern(19999));
    file.Read(&again, 1);
    EXPECT_EQ(again, Pattern(20000));
}

TEST_F(BufferedFileTest, WritesWaitUntilTheBufferIsFull) {
    {
        // The inner scope ends the file's life, which writes the last bytes and frees the stream
        // for StreamLength.
        CBufferedFile file;
        ASSERT_TRUE(file.OpenEx(m_pStorage, "data", kReadWrite | CFile::modeCreate, nullptr));
        BYTE ten[10];
        for (int n = 0; n < 1600; ++n) {
            for (int i = 0; i < 10; ++i)
                ten[i] = Pattern(n * 10 + i);
            file.Write(ten, 10);
        }
        // 1600 writes of 10 bytes fill the buffer exactly, and still nothing is written. It takes
        // the next write, which no longer fits, to push out the 16000.
        EXPECT_EQ(file.GetLength(), 0u);
        for (int i = 0; i < 10; ++i)
            ten[i] = Pattern(16000 + i);
        file.Write(ten, 10);
        EXPECT_EQ(file.GetLength(), 16000u);
        std::vector<BYTE> big(17000);
        for (size_t i = 0; i < big.size(); ++i)
            big[i] = Pattern(16010 + i);
        // The 10 waiting bytes must go out before the large block, or the stream would be out of
        // order.
        file.Write(big.data(), static_cast<UINT>(big.size())); // too big to buffer: straight through
        EXPECT_EQ(file.GetLength(), 16000u + 10u + 17000u);
        // Neither an empty write nor one from a null pointer may add to the length; the total
        // checked below is 33010 + 3.
        file.Write(ten, 0);
        file.Write(nullptr, 5);
        file.Write(ten, 3); // waits; the destructor writes it
        for (int i = 0; i < 3; ++i)
            ten[i] = Pattern(33010 + i);
    }
    EXPECT_EQ(StreamLength(), 33013u);
    CBufferedFile file;
    ASSERT_TRUE(file.Open(m_pStorage, "data", kReadOnly, nullptr));
    std::vector<BYTE> bytes(33013);
    ASSERT_EQ(file.Read(bytes.data(), 33013), 33013u);
    for (size_t i = 0; i < 33010; ++i)
        ASSERT_EQ(bytes[i], Pattern(i)) << i;
}

TEST_F(BufferedFileTest, FlushAndCloseWriteWhatWaits) {
    CBufferedFile file;
    ASSERT_TRUE(file.OpenEx(m_pStorage, "data", kReadWrite | CFile::modeCreate, nullptr));
    file.Write("abc", 3);
    file.Flush();
    EXPECT_EQ(file.GetLength(), 3u);
    file.Write("de", 2);
    // The object is still alive when the length is checked, so Close itself must write the 2 bytes
    // and let go of the stream.
    file.Close();
    EXPECT_EQ(StreamLength(), 5u);
}

TEST_F(BufferedFileTest, AReadOnlyFileNeverWritesItsBuffer) {
    MakeStream(100);
    {
        CBufferedFile file;
        ASSERT_TRUE(file.Open(m_pStorage, "data", kReadOnly, nullptr));
        BYTE b[10];
        file.Read(b, 10);
        // The bytes may enter the buffer, but neither Flush nor the destructor may write them. The
        // content is compared as well as the length, because an overwrite within the 100 bytes
        // would not change the length.
        file.Write("xyz", 3); // buffered only: nothing may reach the stream
        file.Flush();
    }
    EXPECT_EQ(StreamLength(), 100u);
    COleStreamFile check;
    ASSERT_TRUE(check.OpenStream(m_pStorage, "data", kReadOnly));
    BYTE b[100];
    ASSERT_EQ(check.Read(b, 100), 100u);
    for (size_t i = 0; i < 100; ++i)
        EXPECT_EQ(b[i], Pattern(i));
}

TEST_F(BufferedFileTest, AMissingStreamFailsToOpen) {
    CBufferedFile file;
    CFileException error;
    // Failure is reported through the return value and the error object, not by an exception.
    EXPECT_FALSE(file.Open(m_pStorage, "absent", kReadOnly, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
}

} // namespace
