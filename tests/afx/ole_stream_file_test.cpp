// COleStreamFile on a compound file: what it writes reads back, an opened stream is released with
// the object while an attached one stays the caller's, and failures carry the file causes.
#include "platform/afx/ole/ole_stream_file.h"
#include "platform/ole/storage.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// Exclusive sharing lets a stream be opened only once at a time, so whether a second open succeeds
// tells the tests if the first was released.
constexpr DWORD kReadWrite = STGM_READWRITE | STGM_SHARE_EXCLUSIVE;
constexpr DWORD kRead = STGM_READ | STGM_SHARE_EXCLUSIVE;

class OleStreamFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp overwrites the six X's in place, so the string must be writable and holds the
        // real directory name afterwards.
        std::string pattern = (std::filesystem::temp_directory_path() / "wd-afxstream-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_dir = pattern;
        ASSERT_EQ(StgCreateDocfile((m_dir + "/f.cfb").c_str(), STGM_CREATE | kReadWrite, 0, &m_root), S_OK);
    }
    void TearDown() override {
        // TearDown also runs when an ASSERT in SetUp failed, and then m_root may still be null.
        // The storage is released before its directory is removed.
        if (m_root)
            m_root->Release();
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    // The cause of the file exception that fn throws, or -1.
    template <typename Fn>
    static int Cause(Fn fn) {
        // The exception is thrown as a pointer and freed by Delete, so the cause is copied out
        // first. Other exception types pass through and fail the test.
        try {
            fn();
        } catch (CFileException* e) {
            int cause = e->m_cause;
            e->Delete();
            return cause;
        }
        return -1;
    }
    std::string m_dir;
    IStorage* m_root = nullptr;
};

TEST_F(OleStreamFileTest, WhatIsWrittenReadsBackAndAnOpenedStreamGoesWithTheObject) {
    {
        COleStreamFile file;
        ASSERT_TRUE(file.CreateStream(m_root, "notes", kReadWrite | STGM_CREATE));
        file.Write("wire", 4);
        file.Write(nullptr, 0); // nothing to write
        EXPECT_EQ(file.GetLength(), 4u);
    } // released here, so it opens again
    COleStreamFile file;
    ASSERT_TRUE(file.OpenStream(m_root, "notes", kRead));
    // Zero-filled and longer than the text: the 4 bytes read are followed by a terminator, which
    // EXPECT_STREQ needs.
    char back[8] = {};
    EXPECT_EQ(file.Read(back, 0), 0u);
    EXPECT_EQ(file.GetPosition(), 0u);
    // Asking for 8 bytes when 4 are left is no failure; the count returned tells how many came.
    EXPECT_EQ(file.Read(back, sizeof back), 4u);
    EXPECT_STREQ(back, "wire");
    EXPECT_EQ(Cause([&] { file.Write("x", 1); }), CFileException::accessDenied) << "opened for reading";
}

TEST_F(OleStreamFileTest, AnAttachedStreamStaysTheCallers) {
    IStream* stream = nullptr;
    ASSERT_EQ(m_root->CreateStream(u"held", STGM_CREATE | kReadWrite, 0, 0, &stream), S_OK);
    {
        COleStreamFile file;
        file.Attach(stream);
        file.Write("ab", 2);
    }
    {
        // This works only if the first object left the stream open when it was destroyed. Here the
        // constructor attaches it instead of Attach, so both ways are covered.
        COleStreamFile file(stream);
        EXPECT_EQ(file.GetLength(), 2u);
    }
    IStream* again = nullptr;
    // The refusal shows that neither destructor gave up the caller's reference, which is released
    // next.
    EXPECT_EQ(m_root->OpenStream(u"held", nullptr, kRead, 0, &again), STG_E_ACCESSDENIED) << "still open";
    stream->Release();
}

TEST_F(OleStreamFileTest, FailedOpensSayWhy) {
    COleStreamFile file;
    CFileException error;
    // With an error object passed in, the failure comes back as FALSE and a filled-in cause.
    EXPECT_FALSE(file.OpenStream(m_root, "missing", kRead, &error));
    EXPECT_EQ(error.m_cause, CFileException::fileNotFound);
    EXPECT_EQ(error.m_strFileName, "missing");
    EXPECT_FALSE(file.OpenStream(nullptr, "any", kRead, &error)) << "no storage";
    // The same error object is used again, so the earlier fileNotFound must be overwritten.
    EXPECT_EQ(error.m_cause, CFileException::genericException);
    EXPECT_EQ(file.GetStream(), nullptr);
}

} // namespace
