// COleStreamFile: the class library's file over a stream, as the buffered element files use it.
#include "platform/afx/ole/ole_stream_file.h"
#include "tests/ole/ole_test_util.h"

namespace {

// SetUp makes a new compound file in the test's folder, and its root storage stays open until
// TearDown or until a test releases it early.
class OleStreamFileTest : public OleTest {
protected:
    void SetUp() override {
        OleTest::SetUp();
        ASSERT_EQ(StgCreateDocfile(Path("f.cfb").c_str(), kCreateRW, 0, &m_root), S_OK);
    }
    void TearDown() override {
        // Null after a test that released the root itself. The root goes before the folder that
        // holds its file.
        if (m_root)
            m_root->Release();
        OleTest::TearDown();
    }
    IStorage* m_root = nullptr;
};

TEST_F(OleStreamFileTest, CreateWriteReopenAndRead) {
    const auto data = Pattern(20000, 1);
    {
        COleStreamFile file;
        ASSERT_TRUE(file.CreateStream(m_root, "Größe", 0x1012));
        file.Write(data.data(), 15000);
        file.Write(data.data() + 15000, 5000);
        EXPECT_EQ(file.GetLength(), 20000u);
        EXPECT_EQ(file.GetFilePath(), CString("Größe"));
        // The cut to 19000 bytes is what makes the later read of 20000 come back short.
        file.SetLength(19000);
    } // the destructor releases the stream
    COleStreamFile file;
    CFileException error;
    // The stream was created as "Größe", so this open also shows that the lookup ignores case, for
    // the ö too.
    ASSERT_TRUE(file.OpenStream(m_root, "GRÖßE", 0x10, &error));
    std::vector<uint8_t> back(20000);
    EXPECT_EQ(file.Read(back.data(), 20000), 19000u);
    back.resize(19000);
    EXPECT_EQ(back, std::vector<uint8_t>(data.begin(), data.begin() + 19000));
    // The read left the position at 19000, so one step back is 18999, the place of the last byte.
    EXPECT_EQ(file.Seek(-1, CFile::current), 18999u);
    uint8_t last = 0;
    EXPECT_EQ(file.Read(&last, 1), 1u);
    EXPECT_EQ(last, data[18999]);
    EXPECT_EQ(file.GetPosition(), 19000u);
    // A read-only stream refuses writes with an exception of the storage's cause.
    try {
        file.Write("x", 1);
        ADD_FAILURE() << "no exception";
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_cause, CFileException::accessDenied);
        // The exception comes by pointer and belongs to the catcher, which must delete it.
        e->Delete();
    }
}

TEST_F(OleStreamFileTest, FailedOpensFillTheException) {
    struct Case {
        const char* name;
        DWORD flags;
        int cause;
        // The low 16 bits of the storage error: STG_E_INVALIDNAME is 0x800300FC, which gives 252.
        LONG osError;
    };
    MakeStream(m_root, u"busy", {})->Release();
    IStream* held = nullptr;
    // A stream opens for one holder at a time, so the "busy" case is denied while this pointer
    // lives.
    ASSERT_EQ(m_root->OpenStream(u"busy", nullptr, kOpenRead, 0, &held), S_OK);
    const Case cases[] = {
        {"missing", 0x10, CFileException::fileNotFound, 2},
        {"bad:name", 0x10, CFileException::genericException, 252}, // STG_E_INVALIDNAME
        {"a name of thirty-two characters.", 0x10, CFileException::genericException, 252},
        {"busy", 0x10, CFileException::accessDenied, 5},
        {"any", 0x20, CFileException::genericException, 1}, // STG_E_INVALIDFUNCTION: not exclusive
    };
    for (const Case& c : cases) {
        COleStreamFile file;
        CFileException error;
        EXPECT_FALSE(file.OpenStream(m_root, c.name, c.flags, &error)) << c.name;
        EXPECT_EQ(error.m_cause, c.cause) << c.name;
        EXPECT_EQ(error.m_lOsError, c.osError) << c.name;
        EXPECT_EQ(file.GetStream(), nullptr);
    }
    held->Release();
    COleStreamFile file;
    CFileException error;
    EXPECT_FALSE(file.CreateStream(m_root, "busy", 0x12, &error)); // exists, no modeCreate
    EXPECT_EQ(error.m_lOsError, 0x50);
}

TEST_F(OleStreamFileTest, AnAttachedStreamStaysTheCallers) {
    IStream* stream = MakeStream(m_root, u"s", Pattern(100, 2));
    {
        COleStreamFile file(stream);
        EXPECT_EQ(file.GetLength(), 100u);
        EXPECT_EQ(file.Detach(), stream);
        // Attached again so that the destructor runs with a stream in hand and has to leave it
        // open.
        file.Attach(stream);
    } // not released: the stream is still open
    IStream* again = nullptr;
    EXPECT_EQ(m_root->OpenStream(u"s", nullptr, kOpenRead, 0, &again), STG_E_ACCESSDENIED);
    COleStreamFile file;
    file.Attach(stream);
    // Releasing the root reverts the streams still open under it, so the read below must throw.
    // The null pointer keeps TearDown from releasing the root twice.
    m_root->Release();
    m_root = nullptr;
    uint8_t b[4];
    try {
        file.Read(b, 4);
        ADD_FAILURE() << "no exception";
    } catch (CFileException* e) {
        EXPECT_EQ(e->m_lOsError, 0x102); // STG_E_REVERTED
        e->Delete();
    }
    file.Close(); // Close releases it
    EXPECT_EQ(file.GetStream(), nullptr);
}

} // namespace
