// The storage calls as callers use them: create, open, read back, the modes and results.
#include "tests/ole/ole_test_util.h"

#include <algorithm>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The tests drive storages, streams and enumerators on real files in the fixture's folder and
// check both the result codes and the bytes. Most of them build a file, release the root and open
// it again, so that what they compare has gone through the file and not just through objects in
// memory. Pattern rebuilds the expected bytes from a size and a number, so no copy has to be kept.
// Opens for writing are exclusive, so a root must be released before its file is opened again. The
// tests that need a full disk fork first, because the limit they set holds for the whole process.
std::u16string Num(int i) {
    // Two digits give names of one length, which therefore sort by number: 7 becomes s07 and 59
    // becomes s59. The argument must lie in 0 to 99, since at 100 the first character would be a
    // colon, which names may not contain.
    return u"s" + std::u16string(1, char16_t(u'0' + i / 10)) + std::u16string(1, char16_t(u'0' + i % 10));
}

std::u16string Dir(int d) {
    // One digit, so d must lie in 0 to 9.
    return u"dir" + std::u16string(1, char16_t(u'0' + d));
}

// A failed open is recorded without ending the test, since a function that returns a value cannot
// use ASSERT. Callers that go on to use the result therefore check it for null first. The caller
// owns the reference.
IStorage* OpenSub(IStorage* parent, const std::u16string& name, DWORD mode) {
    IStorage* sub = nullptr;
    EXPECT_EQ(parent->OpenStorage(name.c_str(), nullptr, mode, nullptr, 0, &sub), S_OK) << Utf8(name);
    return sub;
}

// Create and Open hand the caller a reference to release, and a failure is recorded here without
// stopping the test. Create uses STGM_CREATE, so calling it again with the same name replaces the
// earlier file, which some tests do in a loop.
class StorageTest : public OleTest {
protected:
    IStorage* Create(const std::string& name = "t.cfb") {
        IStorage* root = nullptr;
        EXPECT_EQ(StgCreateDocfile(Path(name).c_str(), kCreateRW, 0, &root), S_OK);
        return root;
    }
    IStorage* Open(DWORD mode, const std::string& name = "t.cfb") {
        IStorage* root = nullptr;
        EXPECT_EQ(StgOpenStorage(Path(name).c_str(), nullptr, mode, nullptr, 0, &root), S_OK);
        return root;
    }
    // Callers ask for the size after releasing the root, when the file has its final length. The
    // zeroed structure makes a failed stat read as size 0.
    uint64_t FileSize(const std::string& name = "t.cfb") {
        struct stat st {};
        stat(Path(name).c_str(), &st);
        return static_cast<uint64_t>(st.st_size);
    }
};

// The sizes sit on both sides of each boundary: 64 is a mini sector, 512 a sector, and 4096 the
// cutoff. A stream of 4095 bytes still lives in the mini stream, one of 4096 has sectors of its
// own, and one of 0 bytes needs neither.
TEST_F(StorageTest, StreamsOfEverySizeClassRoundTrip) {
    // Sizes around the mini-stream cutoff and around sector boundaries.
    const std::vector<size_t> sizes = {0, 1, 63, 64, 65, 511, 512, 513, 4095, 4096, 4097, 100000};
    IStorage* root = Create();
    for (size_t i = 0; i < sizes.size(); ++i)
        MakeStream(root, Num(i), Pattern(sizes[i], uint32_t(i)))->Release();
    root->Release();

    root = Open(kOpenReadDenyWrite);
    for (size_t i = 0; i < sizes.size(); ++i)
        EXPECT_EQ(ReadStream(root, Num(i)), Pattern(sizes[i], uint32_t(i))) << sizes[i];
    root->Release();
}

// A file opened for reading keeps the mini stream by blocks: streams across a block's end, read
// whole, in pieces and in any order, give their own bytes.
TEST_F(StorageTest, SmallStreamsAcrossTheMiniStreamsBlocks) {
    // The largest stream has 3000 + 59 * 17 = 4003 bytes, below the 4096 cutoff, so all sixty
    // share the mini stream, about 210000 bytes in total. The uneven sizes make their starts fall
    // at varying places within its blocks.
    IStorage* root = Create();
    for (int i = 0; i < 60; ++i)
        MakeStream(root, Num(i), Pattern(3000 + size_t(i) * 17, uint32_t(i)))->Release();
    root->Release();
    for (DWORD mode : {kOpenRead, kOpenRW}) {
        root = Open(mode);
        for (int i = 59; i >= 0; i -= 2)
            EXPECT_EQ(ReadStream(root, Num(i)), Pattern(3000 + size_t(i) * 17, uint32_t(i))) << i;
        for (int i = 0; i < 60; i += 7) {
            IStream* s = nullptr;
            ASSERT_EQ(root->OpenStream(Num(i).c_str(), nullptr, kOpenRead, 0, &s), S_OK);
            const auto whole = Pattern(3000 + size_t(i) * 17, uint32_t(i));
            // The piece covers bytes 1000 to 2499. The shortest stream has 3000 bytes, so the read
            // must be a full 1500, and building the vector from got makes a short read fail the
            // comparison.
            LARGE_INTEGER at{};
            at.QuadPart = 1000;
            s->Seek(at, STREAM_SEEK_SET, nullptr);
            uint8_t piece[1500] = {};
            ULONG got = 0;
            ASSERT_EQ(s->Read(piece, sizeof piece, &got), S_OK);
            EXPECT_EQ(std::vector<uint8_t>(piece, piece + got),
                      std::vector<uint8_t>(whole.begin() + 1000, whole.begin() + 2500))
                << i;
            s->Release();
        }
        root->Release();
    }
}

TEST_F(StorageTest, NamesFollowTheFormatsOrderAndLimits) {
    IStorage* root = Create();
    // A directory entry has room for 32 UTF-16 units including the terminating zero, so 31 is the
    // longest name and 32 is refused below.
    const std::u16string longest(31, u'x');
    const std::vector<std::u16string> names = {u"b", u"A", u"ccc", u"Ab", longest, u"Größe", u"Ζήτα", u"дом"};
    for (const auto& n : names)
        MakeStream(root, n, Pattern(10, 1))->Release();
    IStream* s = nullptr;
    EXPECT_EQ(root->CreateStream(std::u16string(32, u'x').c_str(), kCreateRW, 0, 0, &s), STG_E_INVALIDNAME);
    for (const char16_t* bad : {u"", u"a/b", u"a\\b", u"a:b", u"a!b"})
        EXPECT_EQ(root->CreateStream(bad, kCreateRW, 0, 0, &s), STG_E_INVALIDNAME);
    // Case is ignored when names are looked up or compared.
    EXPECT_EQ(root->CreateStream(u"GRÖSSE", STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &s), S_OK);
    s->Release();
    // GRÖSSE was accepted beside Größe because the sharp s is not turned into SS, so the two
    // differ even in length. In lower case it is the same name again, and without STGM_CREATE a
    // taken name is an error.
    EXPECT_EQ(root->CreateStream(u"grösse", STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &s),
              STG_E_FILEALREADYEXISTS);
    EXPECT_EQ(ReadStream(root, u"дОм"), Pattern(10, 1));
    root->Release();

    root = Open(kOpenRead);
    // Shorter names first, then by upper-cased code units.
    const std::vector<std::u16string> expected = {u"A",    u"b",     u"Ab",     u"ccc", u"дом",
                                                  u"Ζήτα", u"Größe", u"GRÖSSE", longest};
    // The lengths run 1, 1, 2, 3, 3, 4, 5, 6, 31. Within one length the upper-cased units decide:
    // A comes before b although b was added first, and ccc before дом because C is U+0043 and Д is
    // U+0414.
    EXPECT_EQ(ListNames(root), expected);
    root->Release();
}

// Names equal under Unicode's simple upper-case mapping are one name, whatever the script.
TEST_F(StorageTest, NamesDifferingOnlyInCaseAreOneNameInEveryScript) {
    const std::pair<std::u16string, std::u16string> pairs[] = {
        {u"x\u0180", u"X\u0243"}, {u"\u1F00\u03B1", u"\u1F08\u0391"},
        {u"\u24D0", u"\u24B6"},   {u"\u2170", u"\u2160"},
        {u"\u01C6", u"\u01C4"},   {u"\u01C5z", u"\u01C6Z"},
        {u"\u0562", u"\u0532"},   {u"\u10D0", u"\u1C90"},
        {u"\uFF41", u"\uFF21"},
    };
    // In most pairs the second name is the upper-case form of the first. In the pair with U+01C5
    // and U+01C6 both first letters map to U+01C4, so a lookup that mapped just one side of the
    // comparison would miss it.
    IStorage* root = Create();
    for (size_t i = 0; i < std::size(pairs); ++i) {
        const auto& [lower, upper] = pairs[i];
        MakeStream(root, lower, Pattern(10, uint32_t(i)))->Release();
        IStream* s = nullptr;
        EXPECT_EQ(root->CreateStream(upper.c_str(), STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &s),
                  STG_E_FILEALREADYEXISTS)
            << Utf8(lower);
        EXPECT_EQ(ReadStream(root, upper), Pattern(10, uint32_t(i))) << Utf8(lower);
    }
    // Names compare unit by unit: a mapping to two units (sharp s) or beyond the first plane (the
    // surrogates of Deseret) does not apply.
    MakeStream(root, u"\u00DF", Pattern(5, 90))->Release();
    // S must not be taken for the sharp s, nor U+10400 for U+10428. Those two are stored as D801
    // DC00 and D801 DC28, and surrogates have no upper-case form of their own, so the second units
    // stay different.
    MakeStream(root, u"S", Pattern(5, 91))->Release();
    MakeStream(root, u"\U00010428", Pattern(5, 92))->Release();
    MakeStream(root, u"\U00010400", Pattern(5, 93))->Release();
    EXPECT_EQ(ReadStream(root, u"\U00010428"), Pattern(5, 92));
    root->Release();
    root = Open(kOpenRead);
    // Nine pairs give one name each and the four streams above one each, 13 in all. Had two of
    // them counted as one name, the later would have taken the earlier one's place and the count
    // would be lower.
    EXPECT_EQ(ListNames(root).size(), std::size(pairs) + 4);
    root->Release();
}

// Moves are checked before they are added to the position: nothing overflows, and a refused
// seek leaves the position where it was.
TEST_F(StorageTest, SeeksNearTheLimitsOfThePosition) {
    IStorage* root = Create();
    IStream* s = MakeStream(root, u"s", Pattern(100, 1));
    struct SeekCase {
        int64_t move;
        DWORD origin;
        HRESULT expected;
        uint64_t position; // afterwards
    };
    // The rows are one sequence: each starts at the position the previous row left, so their order
    // matters. The stream has 100 bytes, so INT64_MAX - 100 from the end lands exactly on
    // INT64_MAX and one more is refused. INT64_MIN from there would give -1, which is refused as
    // well. The last row has an origin that does not exist, and fails although 7 would be a valid
    // position.
    const SeekCase cases[] = {
        {INT64_MAX, STREAM_SEEK_SET, S_OK, uint64_t(INT64_MAX)},
        {1, STREAM_SEEK_CUR, STG_E_INVALIDFUNCTION, uint64_t(INT64_MAX)},
        {INT64_MAX, STREAM_SEEK_CUR, STG_E_INVALIDFUNCTION, uint64_t(INT64_MAX)},
        {0, STREAM_SEEK_CUR, S_OK, uint64_t(INT64_MAX)},
        {-INT64_MAX, STREAM_SEEK_CUR, S_OK, 0},
        {INT64_MAX - 100, STREAM_SEEK_END, S_OK, uint64_t(INT64_MAX)},
        {INT64_MAX - 99, STREAM_SEEK_END, STG_E_INVALIDFUNCTION, uint64_t(INT64_MAX)},
        {INT64_MIN, STREAM_SEEK_CUR, STG_E_INVALIDFUNCTION, uint64_t(INT64_MAX)},
        {INT64_MIN, STREAM_SEEK_SET, STG_E_INVALIDFUNCTION, uint64_t(INT64_MAX)},
        {-100, STREAM_SEEK_END, S_OK, 0},
        {-101, STREAM_SEEK_END, STG_E_INVALIDFUNCTION, 0},
        {-1, STREAM_SEEK_SET, STG_E_INVALIDFUNCTION, 0},
        {7, 3, STG_E_INVALIDFUNCTION, 0},
    };
    for (const SeekCase& c : cases) {
        LARGE_INTEGER move{};
        move.QuadPart = c.move;
        ULARGE_INTEGER pos{};
        EXPECT_EQ(s->Seek(move, c.origin, nullptr), c.expected) << c.move << " from " << c.origin;
        // A move of 0 from the current position reads the position without changing it. This is a
        // call of its own because a refused seek cannot be relied on to report where the stream
        // stands.
        ASSERT_EQ(s->Seek(LARGE_INTEGER{}, STREAM_SEEK_CUR, &pos), S_OK);
        EXPECT_EQ(pos.QuadPart, c.position) << c.move << " from " << c.origin;
    }
    // A write at a position past the largest stream is refused and changes nothing.
    LARGE_INTEGER far{};
    far.QuadPart = INT64_MAX;
    s->Seek(far, STREAM_SEEK_SET, nullptr);
    ULONG n = 0;
    EXPECT_EQ(s->Write("x", 1, &n), STG_E_MEDIUMFULL);
    STATSTG st{};
    ASSERT_EQ(s->Stat(&st, STATFLAG_NONAME), S_OK);
    EXPECT_EQ(st.cbSize.QuadPart, 100u);
    s->Release();
    root->Release();
}

TEST_F(StorageTest, OpenAndCreateReportTheStorageResults) {
    // Stays null through the refused calls below. The check further down shows that none of them
    // left a pointer behind.
    IStorage* root = nullptr;
    EXPECT_EQ(StgOpenStorage(Path("none.cfb").c_str(), nullptr, kOpenRead, nullptr, 0, &root),
              STG_E_FILENOTFOUND);
    // Here the folder itself is missing, which has its own result. When just the last part of the
    // path is missing, the result is that the file was not found.
    EXPECT_EQ(StgOpenStorage(Path("no/dir.cfb").c_str(), nullptr, kOpenRead, nullptr, 0, &root),
              STG_E_PATHNOTFOUND);
    EXPECT_EQ(StgOpenStorage(u"no-such-file-here.cfb", nullptr, kOpenRead, nullptr, 0, &root),
              STG_E_FILENOTFOUND); // relative, in the current folder
    // none.cfb does not exist, yet the result is an invalid flag: the mode is checked before the
    // file is looked for.
    EXPECT_EQ(StgOpenStorage(Path("none.cfb").c_str(), nullptr, 3 | STGM_SHARE_EXCLUSIVE, nullptr, 0, &root),
              STG_E_INVALIDFLAG); // read and write bits both set
    EXPECT_EQ(
        StgOpenStorage(Path("none.cfb").c_str(), nullptr, kOpenRead | STGM_TRANSACTED, nullptr, 0, &root),
        STG_E_INVALIDFLAG);
    // Five sharing modes exist; the other values of their bits are refused.
    for (DWORD share : {0x50u, 0x60u, 0x70u})
        EXPECT_EQ(StgOpenStorage(Path("none.cfb").c_str(), nullptr, STGM_READ | share, nullptr, 0, &root),
                  STG_E_INVALIDFLAG)
            << share;
    EXPECT_EQ(StgOpenStorage(m_dir.c_str(), nullptr, kOpenRead, nullptr, 0, &root), STG_E_ACCESSDENIED);
    WriteFileBytes(Path("plain.txt"), Pattern(2000, 3));
    EXPECT_EQ(StgOpenStorage(Path("plain.txt").c_str(), nullptr, kOpenRead, nullptr, 0, &root),
              STG_E_FILEALREADYEXISTS);
    // A file that is not a storage gives S_FALSE, which is a success code. Callers have to compare
    // with S_OK, since a test for failure alone would take the file for a storage. An empty file
    // gives the same answer.
    EXPECT_EQ(StgIsStorageFile(Path("plain.txt").c_str()), S_FALSE);
    WriteFileBytes(Path("empty.txt"), {});
    EXPECT_EQ(StgIsStorageFile(Path("empty.txt").c_str()), S_FALSE);
    EXPECT_EQ(StgIsStorageFile(Path("none.cfb").c_str()), STG_E_FILENOTFOUND);
    // Without STGM_CREATE an existing file is never replaced, whatever it holds.
    EXPECT_EQ(StgCreateDocfile(Path("plain.txt").c_str(), STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &root),
              STG_E_FILEALREADYEXISTS);
    EXPECT_EQ(root, nullptr);
    // Only direct mode, and writers must be exclusive.
    EXPECT_EQ(StgCreateDocfile(Path("x.cfb").c_str(), kCreateRW | STGM_TRANSACTED, 0, &root),
              STG_E_INVALIDFLAG);
    EXPECT_EQ(StgCreateDocfile(Path("x.cfb").c_str(), STGM_CREATE | STGM_READWRITE | STGM_SHARE_DENY_WRITE, 0,
                               &root),
              STG_E_INVALIDFLAG);

    root = Create();
    EXPECT_EQ(StgIsStorageFile(Path("t.cfb").c_str()), S_OK);
    IStorage* sub = nullptr;
    ASSERT_EQ(root->CreateStorage(u"sub", kCreateRW, 0, 0, &sub), S_OK);
    sub->Release();
    IStream* s = nullptr;
    EXPECT_EQ(root->OpenStream(u"missing", nullptr, kOpenRead, 0, &s), STG_E_FILENOTFOUND);
    // The name exists but belongs to a storage. Asking for it as a stream gives the same result as
    // a name that is not there.
    EXPECT_EQ(root->OpenStream(u"sub", nullptr, kOpenRead, 0, &s), STG_E_FILENOTFOUND);
    EXPECT_EQ(root->OpenStorage(u"missing", nullptr, kOpenRead, nullptr, 0, &sub), STG_E_FILENOTFOUND);
    // Elements inside a storage can only be opened exclusively. A wrong sharing mode gives a
    // different result from the transacted flag on the next call, so callers can tell the two
    // apart.
    EXPECT_EQ(root->CreateStream(u"x", STGM_READWRITE | STGM_SHARE_DENY_WRITE, 0, 0, &s),
              STG_E_INVALIDFUNCTION);
    EXPECT_EQ(root->CreateStream(u"x", kCreateRW | STGM_TRANSACTED, 0, 0, &s), STG_E_INVALIDFLAG);
    MakeStream(root, u"once", Pattern(5, 5))->Release();
    ASSERT_EQ(root->OpenStream(u"once", nullptr, kOpenRW, 0, &s), S_OK);
    IStream* again = nullptr;
    // An element can be open once at a time. While s holds it, a second open is refused even for
    // reading, and so is destroying it, because s would be left without its data.
    EXPECT_EQ(root->OpenStream(u"once", nullptr, kOpenRead, 0, &again), STG_E_ACCESSDENIED);
    EXPECT_EQ(root->DestroyElement(u"once"), STG_E_ACCESSDENIED);
    s->Release();
    root->Release();

    // A read-only open refuses every change.
    root = Open(kOpenReadDenyWrite);
    EXPECT_EQ(root->CreateStream(u"new", kCreateRW, 0, 0, &s), STG_E_ACCESSDENIED);
    EXPECT_EQ(root->OpenStream(u"once", nullptr, kOpenRW, 0, &s), STG_E_ACCESSDENIED);
    EXPECT_EQ(root->DestroyElement(u"once"), STG_E_ACCESSDENIED);
    // Opening for reading is allowed here, so the refusal of the write comes from the stream
    // itself, which has taken over the read-only mode.
    ASSERT_EQ(root->OpenStream(u"once", nullptr, kOpenRead, 0, &s), S_OK);
    ULONG n = 0;
    EXPECT_EQ(s->Write("x", 1, &n), STG_E_ACCESSDENIED);
    s->Release();
    root->Release();
}

TEST_F(StorageTest, StreamSeekSizeCloneAndCopy) {
    IStorage* root = Create();
    IStream* s = MakeStream(root, u"s", Pattern(100, 1));
    LARGE_INTEGER to{};
    ULARGE_INTEGER pos{};
    to.QuadPart = -10;
    ASSERT_EQ(s->Seek(to, STREAM_SEEK_END, &pos), S_OK);
    EXPECT_EQ(pos.QuadPart, 90u);
    // The position is 90 after the seek before, so -91 would end at -1. Reaching 0 would have been
    // allowed.
    to.QuadPart = -91;
    EXPECT_EQ(s->Seek(to, STREAM_SEEK_CUR, &pos), STG_E_INVALIDFUNCTION);
    // A write past the end leaves zeros in between, across the cutoff.
    to.QuadPart = 5000;
    // The seek alone does not change the size; the write does. The stream goes from 100 to 5003
    // bytes and so has to move from the mini stream to sectors of its own, carrying its 100 bytes
    // along.
    s->Seek(to, STREAM_SEEK_SET, nullptr);
    ULONG n = 0;
    ASSERT_EQ(s->Write("end", 3, &n), S_OK);
    auto expect = Pattern(100, 1);
    expect.resize(5000, 0);
    expect.insert(expect.end(), {'e', 'n', 'd'});
    EXPECT_EQ(ReadAll(s), expect);
    // Shrinking below the cutoff keeps the front; growing again gives zeros, not the old bytes.
    ULARGE_INTEGER size{};
    size.QuadPart = 50;
    // At 50 bytes the stream goes back into the mini stream, and at 6000 it leaves it again. No
    // write lies between the two calls, so bytes 50 to 5999 must be zeros, including the places
    // where the old data and the word end stood.
    ASSERT_EQ(s->SetSize(size), S_OK);
    size.QuadPart = 6000;
    ASSERT_EQ(s->SetSize(size), S_OK);
    expect.resize(50);
    expect.resize(6000, 0);
    EXPECT_EQ(ReadAll(s), expect);
    // A clone has its own position over the same bytes.
    to.QuadPart = 10;
    s->Seek(to, STREAM_SEEK_SET, nullptr);
    IStream* clone = nullptr;
    ASSERT_EQ(s->Clone(&clone), S_OK);
    uint8_t b[4] = {};
    s->Read(b, 4, &n);
    // The clone began at position 10, where s stood when it was cloned. It overwrites the first
    // two bytes of b, so b[0] must again be byte 10. The original stays at 14, after its own four
    // bytes, whatever the clone reads.
    clone->Read(b, 2, &n);
    EXPECT_EQ(b[0], expect[10]);
    EXPECT_EQ(s->Seek(LARGE_INTEGER{}, STREAM_SEEK_CUR, &pos), S_OK);
    EXPECT_EQ(pos.QuadPart, 14u);
    clone->Release();
    // CopyTo from the current position.
    IStream* copy = MakeStream(root, u"copy", {});
    ULARGE_INTEGER cb{}, read{}, written{};
    cb.QuadPart = 1000;
    // Starting at 14, the copy covers bytes 14 to 1013, so the end iterator below is 1014. The
    // copy uses and moves the stream's own position.
    ASSERT_EQ(s->CopyTo(copy, cb, &read, &written), S_OK);
    EXPECT_EQ(read.QuadPart, 1000u);
    EXPECT_EQ(ReadAll(copy), std::vector<uint8_t>(expect.begin() + 14, expect.begin() + 1014));
    // Reading at the end delivers nothing and succeeds.
    s->Seek(LARGE_INTEGER{}, STREAM_SEEK_END, nullptr);
    // The end of the stream shows in the count and not in the result, so read loops have to test
    // n. It was 2 after the clone's read, so the 0 below was really written by this call.
    EXPECT_EQ(s->Read(b, 4, &n), S_OK);
    EXPECT_EQ(n, 0u);
    STATSTG st{};
    // STATFLAG_DEFAULT returns an allocated name that the caller must free with CoTaskMemFree.
    // STATFLAG_NONAME, used where the name is not needed, avoids that.
    ASSERT_EQ(s->Stat(&st, STATFLAG_DEFAULT), S_OK);
    EXPECT_EQ(std::u16string(st.pwcsName), u"s");
    EXPECT_EQ(st.type, STGTY_STREAM);
    EXPECT_EQ(st.cbSize.QuadPart, 6000u);
    CoTaskMemFree(st.pwcsName);
    copy->Release();
    s->Release();
    root->Release();
}

TEST_F(StorageTest, DestroyRenameAndReplace) {
    IStorage* root = Create();
    IStorage* sub = nullptr;
    ASSERT_EQ(root->CreateStorage(u"dir", kCreateRW, 0, 0, &sub), S_OK);
    MakeStream(sub, u"inner", Pattern(9000, 2))->Release();
    sub->Release();
    MakeStream(root, u"a", Pattern(10, 3))->Release();
    MakeStream(root, u"b", Pattern(10, 4))->Release();

    // Renaming never replaces another element, unlike creating with STGM_CREATE. The refused calls
    // leave the names as they were, which the successful rename of a below depends on.
    EXPECT_EQ(root->RenameElement(u"a", u"b"), STG_E_FILEALREADYEXISTS);
    EXPECT_EQ(root->RenameElement(u"zz", u"c"), STG_E_FILENOTFOUND);
    EXPECT_EQ(root->RenameElement(u"a", u"bad/name"), STG_E_INVALIDNAME);
    EXPECT_EQ(root->RenameElement(nullptr, u"c"), STG_E_INVALIDPOINTER);
    EXPECT_EQ(root->RenameElement(u"a", nullptr), STG_E_INVALIDPOINTER);
    ASSERT_EQ(root->RenameElement(u"a", u"renamed"), S_OK);
    ASSERT_EQ(root->RenameElement(u"dir", u"DIR2"), S_OK);
    EXPECT_EQ(root->DestroyElement(u"missing"), STG_E_FILENOTFOUND);
    ASSERT_EQ(root->DestroyElement(u"b"), S_OK);
    // STGM_CREATE replaces a stream by a storage and back.
    IStream* s = nullptr;
    EXPECT_EQ(root->CreateStream(u"renamed", STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, 0, &s),
              STG_E_FILEALREADYEXISTS);
    ASSERT_EQ(root->CreateStorage(u"renamed", kCreateRW, 0, 0, &sub), S_OK);
    sub->Release();
    root->Release();

    root = Open(kOpenRW);
    // DIR2 has four units and renamed has seven, so the shorter comes first. Its contents are
    // still found after the rename, because what lies below a storage does not depend on the
    // storage's name.
    EXPECT_EQ(ListNames(root), (std::vector<std::u16string>{u"DIR2", u"renamed"}));
    ASSERT_EQ(root->OpenStorage(u"dir2", nullptr, kOpenRead, nullptr, 0, &sub), S_OK);
    EXPECT_EQ(ReadStream(sub, u"inner"), Pattern(9000, 2));
    sub->Release();
    // Destroying a storage takes everything below it.
    ASSERT_EQ(root->DestroyElement(u"DIR2"), S_OK);
    EXPECT_EQ(ListNames(root), (std::vector<std::u16string>{u"renamed"}));
    root->Release();
}

TEST_F(StorageTest, ClassStateBitsAndTimesPersist) {
    const CLSID clsid{0x12345678, 0x9abc, 0xdef0, {1, 2, 3, 4, 5, 6, 7, 8}};
    const FILETIME ctime{0x11111111, 0x01d00000};
    const FILETIME mtime{0x22222222, 0x01d10000};
    IStorage* root = Create();
    IStorage* sub = nullptr;
    ASSERT_EQ(root->CreateStorage(u"sub", kCreateRW, 0, 0, &sub), S_OK);
    ASSERT_EQ(sub->SetClass(clsid), S_OK);
    // The second argument is a mask: just the bits set in it are changed. 0xF0F0 under the mask
    // 0xFF00 stores 0xF000, which is the value expected after the file is opened again.
    ASSERT_EQ(sub->SetStateBits(0xF0F0, 0xFF00), S_OK);
    sub->Release();
    ASSERT_EQ(root->SetElementTimes(u"sub", &ctime, nullptr, &mtime), S_OK);
    ASSERT_EQ(root->SetClass(clsid), S_OK);
    root->Release();

    root = Open(kOpenRead);
    STATSTG st{};
    ASSERT_EQ(root->Stat(&st, STATFLAG_NONAME), S_OK);
    EXPECT_EQ(st.clsid, clsid);
    IEnumSTATSTG* en = nullptr;
    ASSERT_EQ(root->EnumElements(0, nullptr, 0, &en), S_OK);
    ULONG got = 0;
    ASSERT_EQ(en->Next(1, &st, &got), S_OK);
    EXPECT_EQ(std::u16string(st.pwcsName), u"sub");
    EXPECT_EQ(st.type, STGTY_STORAGE);
    EXPECT_EQ(st.clsid, clsid);
    EXPECT_EQ(st.grfStateBits, 0xF000u);
    EXPECT_EQ(st.ctime.dwLowDateTime, ctime.dwLowDateTime);
    EXPECT_EQ(st.mtime.dwHighDateTime, mtime.dwHighDateTime);
    CoTaskMemFree(st.pwcsName);
    // The root has a single element, so a second call finds nothing: S_FALSE, with the count set
    // to 0 and no name to free.
    EXPECT_EQ(en->Next(1, &st, &got), S_FALSE);
    EXPECT_EQ(got, 0u);
    en->Release();
    root->Release();
}

TEST_F(StorageTest, EnumeratorNextSkipResetAndClone) {
    IStorage* root = Create();
    for (const char16_t* name : {u"a", u"b", u"c", u"d", u"e"})
        MakeStream(root, name, Pattern(10, 1))->Release();
    IEnumSTATSTG* en = nullptr;
    ASSERT_EQ(root->EnumElements(0, nullptr, 0, &en), S_OK);
    STATSTG st[5] = {};
    ULONG got = 0;
    // The refused calls must not move the enumerator, since the next successful one still starts
    // at a.
    EXPECT_EQ(en->Next(2, st, nullptr), STG_E_INVALIDPOINTER); // more than one needs the count
    EXPECT_EQ(en->Next(1, nullptr, &got), STG_E_INVALIDPOINTER);
    // Joins the names of the last Next and frees them, as the caller of Next must. It may run once
    // after each Next, because a second run would use freed names.
    auto names = [&](ULONG count) {
        std::u16string out;
        for (ULONG i = 0; i < count; ++i) {
            out += st[i].pwcsName;
            CoTaskMemFree(st[i].pwcsName);
        }
        return out;
    };
    ASSERT_EQ(en->Next(2, st, &got), S_OK);
    EXPECT_EQ(names(got), u"ab");
    EXPECT_EQ(en->Skip(1), S_OK);
    IEnumSTATSTG* clone = nullptr;
    // The clone takes over the position, which is now in front of d after a and b were read and c
    // was skipped. From here the two move independently.
    ASSERT_EQ(en->Clone(&clone), S_OK);
    // Five are asked for and two are left. S_FALSE still comes with two valid entries, so the
    // count decides how many names have to be freed.
    EXPECT_EQ(en->Next(5, st, &got), S_FALSE);
    EXPECT_EQ(names(got), u"de");
    EXPECT_EQ(en->Skip(1), S_FALSE);
    ASSERT_EQ(en->Reset(), S_OK);
    ASSERT_EQ(en->Next(1, st, nullptr), S_OK);
    EXPECT_EQ(names(1), u"a");
    EXPECT_EQ(clone->Skip(3), S_FALSE); // two were left
    ASSERT_EQ(clone->Reset(), S_OK);
    EXPECT_EQ(clone->Skip(4), S_OK);
    ASSERT_EQ(clone->Next(1, st, &got), S_OK);
    EXPECT_EQ(names(got), u"e");
    clone->Release();
    en->Release();
    root->Release();
}

TEST_F(StorageTest, CopyToAndMoveElementTo) {
    IStorage* src = Create("src.cfb");
    IStorage* sub = nullptr;
    ASSERT_EQ(src->CreateStorage(u"sub", kCreateRW, 0, 0, &sub), S_OK);
    IStorage* deep = nullptr;
    ASSERT_EQ(sub->CreateStorage(u"deep", kCreateRW, 0, 0, &deep), S_OK);
    MakeStream(deep, u"leaf", Pattern(70000, 7))->Release();
    deep->Release();
    MakeStream(src, u"top", Pattern(300, 8))->Release();
    MakeStream(src, u"skip", Pattern(300, 9))->Release();

    // A storage cannot be copied into itself.
    EXPECT_EQ(src->CopyTo(0, nullptr, nullptr, sub), STG_E_ACCESSDENIED);
    sub->Release();

    IStorage* dst = Create("dst.cfb");
    MakeStream(dst, u"top", Pattern(5, 1))->Release(); // replaced by the copy
    OLECHAR skip[] = u"SKIP";
    // The list of excluded names ends with a null pointer. SKIP leaves out the stream skip, since
    // case is ignored here as in other lookups.
    OLECHAR* exclude[] = {skip, nullptr};
    ASSERT_EQ(src->CopyTo(0, nullptr, exclude, dst), S_OK);
    EXPECT_EQ(ListNames(dst), (std::vector<std::u16string>{u"sub", u"top"}));
    EXPECT_EQ(ReadStream(dst, u"top"), Pattern(300, 8));
    // Excluding an interface leaves out every element of that kind.
    for (const IID& iid : {IID_IStorage, IID_IStream}) {
        IStorage* part = Create("part.cfb");
        // The first argument is the number of interface IDs. The file part.cfb is created anew in
        // each round, so nothing from the first round can be mistaken for a result of the second.
        ASSERT_EQ(src->CopyTo(1, &iid, nullptr, part), S_OK);
        EXPECT_EQ(ListNames(part), iid == IID_IStorage ? (std::vector<std::u16string>{u"top", u"skip"})
                                                       : (std::vector<std::u16string>{u"sub"}));
        part->Release();
    }

    // A move takes the element out of the source and a copy leaves it there, so src keeps sub and
    // skip while top is gone.
    ASSERT_EQ(src->MoveElementTo(u"top", dst, u"moved", STGMOVE_MOVE), S_OK);
    ASSERT_EQ(src->MoveElementTo(u"sub", dst, u"subcopy", STGMOVE_COPY), S_OK);
    EXPECT_EQ(ListNames(src), (std::vector<std::u16string>{u"sub", u"skip"}));
    src->Release();

    // Within one file: a sub-storage's contents copied up into the root, many elements at once.
    IStorage* box = nullptr;
    ASSERT_EQ(dst->CreateStorage(u"box", kCreateRW, 0, 0, &box), S_OK);
    for (int i = 0; i < 60; ++i)
        MakeStream(box, Num(i), Pattern(size_t(i) * 100, uint32_t(i)))->Release();
    // The source lies below the destination here, which is allowed, while a destination below the
    // source is not. The directory grows by sixty entries while it is being read from, and the
    // sizes, 0 to 5900 bytes, fall on both sides of the cutoff.
    ASSERT_EQ(box->CopyTo(0, nullptr, nullptr, dst), S_OK);
    box->Release();
    EXPECT_EQ(ReadStream(dst, Num(59)), Pattern(5900, 59));
    dst->Release();

    dst = Open(kOpenRead, "dst.cfb");
    EXPECT_EQ(ReadStream(dst, u"moved"), Pattern(300, 8));
    ASSERT_EQ(dst->OpenStorage(u"subcopy", nullptr, kOpenRead, nullptr, 0, &sub), S_OK);
    ASSERT_EQ(sub->OpenStorage(u"deep", nullptr, kOpenRead, nullptr, 0, &deep), S_OK);
    EXPECT_EQ(ReadStream(deep, u"leaf"), Pattern(70000, 7));
    deep->Release();
    sub->Release();
    dst->Release();
}

// Moving within one storage renames by copy and destroy: the old name goes, the bytes stay, and
// a move onto the same name is nothing to do.
TEST_F(StorageTest, MoveElementToWithinOneStorage) {
    IStorage* root = Create();
    MakeStream(root, u"a", Pattern(5000, 1))->Release();
    MakeStream(root, u"m", Pattern(100, 2))->Release();
    IStorage* box = nullptr;
    ASSERT_EQ(root->CreateStorage(u"box", kCreateRW, 0, 0, &box), S_OK);
    MakeStream(box, u"inner", Pattern(9000, 3))->Release();
    IStorage* lid = nullptr;
    ASSERT_EQ(box->CreateStorage(u"lid", kCreateRW, 0, 0, &lid), S_OK);
    // lid is inside box, so moving box there would cut both off from the root.
    EXPECT_EQ(root->MoveElementTo(u"box", lid, u"x", STGMOVE_MOVE), STG_E_ACCESSDENIED); // into itself
    lid->Release();
    box->Release();

    ASSERT_EQ(root->MoveElementTo(u"a", root, u"b", STGMOVE_MOVE), S_OK);
    ASSERT_EQ(root->MoveElementTo(u"box", root, u"crate", STGMOVE_MOVE), S_OK);
    ASSERT_EQ(root->MoveElementTo(u"m", root, u"m2", STGMOVE_COPY), S_OK);
    // b and B are one name, so the move has nothing to do. Copying first and destroying afterwards
    // would lose the stream. As a copy the same call is refused, since two elements cannot share a
    // name.
    EXPECT_EQ(root->MoveElementTo(u"b", root, u"B", STGMOVE_MOVE), S_OK);
    EXPECT_EQ(root->MoveElementTo(u"b", root, u"B", STGMOVE_COPY), STG_E_ACCESSDENIED);
    EXPECT_EQ(root->MoveElementTo(u"a", root, u"c", STGMOVE_MOVE), STG_E_FILENOTFOUND);
    EXPECT_EQ(root->MoveElementTo(u"b", root, u"c", 7), STG_E_INVALIDFLAG);
    EXPECT_EQ(root->MoveElementTo(u"b", root, u"bad/name", STGMOVE_MOVE), STG_E_INVALIDNAME);
    root->Release();

    root = Open(kOpenRW);
    // The stream is still listed as b, so the move onto B did not change even the case of the
    // name. The refused calls left no trace either: there is no c and no x.
    EXPECT_EQ(ListNames(root), (std::vector<std::u16string>{u"b", u"m", u"m2", u"crate"}));
    EXPECT_EQ(ReadStream(root, u"b"), Pattern(5000, 1));
    EXPECT_EQ(ReadStream(root, u"m"), Pattern(100, 2));
    EXPECT_EQ(ReadStream(root, u"m2"), Pattern(100, 2));
    IStorage* crate = OpenSub(root, u"crate", kOpenRead);
    ASSERT_TRUE(crate);
    EXPECT_EQ(ListNames(crate), (std::vector<std::u16string>{u"lid", u"inner"}));
    EXPECT_EQ(ReadStream(crate, u"inner"), Pattern(9000, 3));
    crate->Release();
    // Onto an existing name, the moved element replaces it; a storage is not merged into another.
    ASSERT_EQ(root->MoveElementTo(u"m2", root, u"b", STGMOVE_MOVE), S_OK);
    // The name b held 5000 bytes before. It now has the 100 bytes of m2, and the name m2 is gone.
    EXPECT_EQ(ReadStream(root, u"b"), Pattern(100, 2));
    IStorage* other = nullptr;
    ASSERT_EQ(root->CreateStorage(u"other", kCreateRW, 0, 0, &other), S_OK);
    MakeStream(other, u"kept", Pattern(10, 4))->Release();
    other->Release();
    ASSERT_EQ(root->MoveElementTo(u"other", root, u"crate", STGMOVE_MOVE), S_OK);
    EXPECT_EQ(ListNames(root), (std::vector<std::u16string>{u"b", u"m", u"crate"}));
    crate = OpenSub(root, u"crate", kOpenRead);
    ASSERT_TRUE(crate);
    // The old crate held lid and inner. Neither is left beside kept, which shows that the target
    // was destroyed and not filled up.
    EXPECT_EQ(ListNames(crate), (std::vector<std::u16string>{u"kept"}));
    crate->Release();
    root->Release();
}

// A storage opened for reading inside a file opened for writing refuses every change through it
// and through what is opened below it; reading and copying out of it still work.
TEST_F(StorageTest, AReadOnlySubStorageOfAWritableFileRefusesWrites) {
    IStorage* root = Create();
    IStorage* sub = nullptr;
    ASSERT_EQ(root->CreateStorage(u"sub", kCreateRW, 0, 0, &sub), S_OK);
    MakeStream(sub, u"inner", Pattern(300, 1))->Release();
    IStorage* deeper = nullptr;
    ASSERT_EQ(sub->CreateStorage(u"deeper", kCreateRW, 0, 0, &deeper), S_OK);
    deeper->Release();
    sub->Release();

    // The root is open for writing, so the refusals that follow come from the mode of this one
    // open.
    IStorage* ro = OpenSub(root, u"sub", kOpenRead);
    ASSERT_TRUE(ro);
    const CLSID clsid{1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11}};
    const FILETIME t{1, 2};
    IStream* s = nullptr;
    IStorage* st = nullptr;
    EXPECT_EQ(ro->CreateStream(u"new", kCreateRW, 0, 0, &s), STG_E_ACCESSDENIED);
    EXPECT_EQ(ro->CreateStream(u"inner", kCreateRW, 0, 0, &s), STG_E_ACCESSDENIED);
    EXPECT_EQ(ro->CreateStorage(u"new", kCreateRW, 0, 0, &st), STG_E_ACCESSDENIED);
    EXPECT_EQ(ro->OpenStream(u"inner", nullptr, kOpenRW, 0, &s), STG_E_ACCESSDENIED);
    EXPECT_EQ(ro->OpenStorage(u"deeper", nullptr, kOpenRW, nullptr, 0, &st), STG_E_ACCESSDENIED);
    EXPECT_EQ(ro->DestroyElement(u"inner"), STG_E_ACCESSDENIED);
    EXPECT_EQ(ro->RenameElement(u"inner", u"other"), STG_E_ACCESSDENIED);
    // A move has to destroy its source, which ro does not permit, although root could take the
    // element. The same call as a copy succeeds further down because it only reads from ro.
    EXPECT_EQ(ro->MoveElementTo(u"inner", root, u"out", STGMOVE_MOVE), STG_E_ACCESSDENIED);
    EXPECT_EQ(ro->SetClass(clsid), STG_E_ACCESSDENIED);
    EXPECT_EQ(ro->SetStateBits(1, 1), STG_E_ACCESSDENIED);
    EXPECT_EQ(ro->SetElementTimes(nullptr, &t, nullptr, &t), STG_E_ACCESSDENIED);
    EXPECT_EQ(ro->SetElementTimes(u"inner", &t, nullptr, &t), STG_E_ACCESSDENIED);
    // Nothing can be pending in a read-only storage, so a commit has nothing to do and succeeds.
    EXPECT_EQ(ro->Commit(STGC_DEFAULT), S_OK);

    ASSERT_EQ(ro->OpenStream(u"inner", nullptr, kOpenRead, 0, &s), S_OK);
    ULONG n = 0;
    EXPECT_EQ(s->Write("x", 1, &n), STG_E_ACCESSDENIED);
    ULARGE_INTEGER size{};
    // size is zero here, so the call would empty the stream if it went through. The full read
    // after it shows that nothing was cut.
    EXPECT_EQ(s->SetSize(size), STG_E_ACCESSDENIED);
    EXPECT_EQ(ReadAll(s), Pattern(300, 1));
    s->Release();
    IStorage* below = OpenSub(ro, u"deeper", kOpenRead);
    ASSERT_TRUE(below);
    // below was itself opened for reading from ro, so it refuses changes in the same way.
    EXPECT_EQ(below->CreateStream(u"new", kCreateRW, 0, 0, &s), STG_E_ACCESSDENIED);
    below->Release();
    ASSERT_EQ(ro->MoveElementTo(u"inner", root, u"copied", STGMOVE_COPY), S_OK);
    ro->Release();
    root->Release();

    root = Open(kOpenRead);
    EXPECT_EQ(ReadStream(root, u"copied"), Pattern(300, 1));
    sub = OpenSub(root, u"sub", kOpenRead);
    ASSERT_TRUE(sub);
    EXPECT_EQ(ListNames(sub), (std::vector<std::u16string>{u"inner", u"deeper"}));
    EXPECT_EQ(ReadStream(sub, u"inner"), Pattern(300, 1));
    STATSTG stat{};
    ASSERT_EQ(sub->Stat(&stat, STATFLAG_NONAME), S_OK);
    // The class and the state bits are still at the values of a new storage, so the refused
    // SetClass and SetStateBits calls did not reach the file.
    EXPECT_EQ(stat.clsid, GUID_NULL);
    EXPECT_EQ(stat.grfStateBits, 0u);
    sub->Release();
    root->Release();
}

TEST_F(StorageTest, ReleasingTheRootRevertsWhatIsStillOpen) {
    IStorage* root = Create();
    IStream* s = MakeStream(root, u"s", Pattern(10, 1));
    // The root's count drops to 0 although s is still held: an open stream does not keep its root
    // alive. Whoever needs the stream has to keep the root as well.
    EXPECT_EQ(root->Release(), 0u);
    ULONG n = 0;
    uint8_t b[4];
    EXPECT_EQ(s->Read(b, 4, &n), STG_E_REVERTED);
    EXPECT_EQ(s->Write(b, 4, &n), STG_E_REVERTED);
    // The stream object outlives the file. Its calls fail, but its own reference still has to be
    // released, and doing so after the root is allowed.
    s->Release();
    // The file was flushed and closed by the root's release.
    root = Open(kOpenRead);
    EXPECT_EQ(ReadStream(root, u"s"), Pattern(10, 1));
    root->Release();
}

TEST_F(StorageTest, AddRefAndQueryInterfaceKeepObjectsAlive) {
    IStorage* root = Create();
    void* unk = nullptr;
    ASSERT_EQ(root->QueryInterface(IID_IUnknown, &unk), S_OK);
    // A failed query sets the output to null and adds no reference. This overwrites the pointer
    // from the first query, but the reference that it took still counts and is given back through
    // root at the end.
    EXPECT_EQ(root->QueryInterface(IID_IStream, &unk), E_NOINTERFACE);
    EXPECT_EQ(unk, nullptr);
    EXPECT_EQ(root->Release(), 1u); // the query's reference keeps it open
    IStream* s = nullptr;
    EXPECT_EQ(root->CreateStream(u"s", kCreateRW, 0, 0, &s), S_OK);
    void* seq = nullptr;
    ASSERT_EQ(s->QueryInterface(IID_ISequentialStream, &seq), S_OK);
    EXPECT_EQ(s->Release(), 1u);
    // Both interfaces belong to one object with one count, so this release through the queried
    // pointer is the one that brings it to 0.
    EXPECT_EQ(static_cast<IStream*>(seq)->Release(), 0u);
    EXPECT_EQ(root->Release(), 0u);
}

TEST_F(StorageTest, FreedSpaceIsReusedZeroedAndGivenBack) {
    IStorage* root = Create();
    MakeStream(root, u"keep", Pattern(20000, 1))->Release();
    MakeStream(root, u"big", std::vector<uint8_t>(300000, 0xA5))->Release();
    MakeStream(root, u"small", std::vector<uint8_t>(3000, 0x5A))->Release();
    MakeStream(root, u"tail", Pattern(20000, 2))->Release();
    root->Release();
    // The four streams hold 343000 bytes together, so the file must be larger than 340000. This
    // makes sure that the later limit of 50000 measures a file that has really shrunk.
    const uint64_t full = FileSize();
    EXPECT_GT(full, 340000u);

    root = Open(kOpenRW);
    ASSERT_EQ(root->DestroyElement(u"big"), S_OK);
    ASSERT_EQ(root->DestroyElement(u"small"), S_OK);
    // A replaced stream takes freed space rather than growing the file.
    IStream* s = MakeStream(root, u"keep", Pattern(30000, 3));
    ULARGE_INTEGER size{};
    size.QuadPart = 1000; // the tail of the last sector is zeroed too
    s->SetSize(size);
    s->Release();
    ASSERT_EQ(root->Commit(STGC_DEFAULT), S_OK);
    root->Release();
    // About 21000 bytes are still in use. The space of big, 300000 bytes, must therefore have been
    // cut off the end of the file or moved there first, and not just marked as free.
    EXPECT_LT(FileSize(), 50000u);

    const auto bytes = ReadFileBytes(Path("t.cfb"));
    // Bytes 2000 to 2099 lie in the part of keep that was cut off at 1000. They must not be found
    // anywhere in the raw file, not even in a free sector, and the same goes for the two destroyed
    // streams.
    const auto keepTail = Pattern(30000, 3);
    EXPECT_EQ(std::search(bytes.begin(), bytes.end(), keepTail.begin() + 2000, keepTail.begin() + 2100),
              bytes.end());
    // Asks for 64 equal bytes in a row, the length of a mini sector, because single bytes of this
    // value can occur in other data.
    EXPECT_EQ(std::search_n(bytes.begin(), bytes.end(), 64, uint8_t(0xA5)), bytes.end());
    EXPECT_EQ(std::search_n(bytes.begin(), bytes.end(), 64, uint8_t(0x5A)), bytes.end());

    root = Open(kOpenRead);
    EXPECT_EQ(ReadStream(root, u"tail"), Pattern(20000, 2));
    auto keep = Pattern(30000, 3);
    keep.resize(1000);
    EXPECT_EQ(ReadStream(root, u"keep"), keep);
    root->Release();
}

// Two streams grown in turn lie in interleaved runs of sectors; cutting one frees and zeroes its
// runs only, and the cut across the cutoff keeps its front from every run.
TEST_F(StorageTest, ShrinkingAFragmentedStreamKeepsItsNeighbours) {
    const auto a = Pattern(60000, 1);
    const auto b = Pattern(60000, 2);
    IStorage* root = Create();
    IStream* sa = MakeStream(root, u"a", {});
    IStream* sb = MakeStream(root, u"b", {});
    // Twenty rounds of 3000 bytes fill both streams exactly. The first round stays in the mini
    // stream, and the second, at 6000 bytes, passes the cutoff. From then on each stream takes new
    // sectors behind the other's, which produces the interleaving.
    for (size_t at = 0; at < a.size(); at += 3000) {
        ULONG put = 0;
        ASSERT_EQ(sa->Write(a.data() + at, 3000, &put), S_OK);
        ASSERT_EQ(sb->Write(b.data() + at, 3000, &put), S_OK);
    }
    MakeStream(root, u"c", Pattern(20000, 3))->Release();
    ULARGE_INTEGER size{};
    // 10300 is 20 * 512 + 60, so the last sector that is kept holds 60 bytes of the stream and the
    // rest of it has to be cleared.
    size.QuadPart = 10300; // inside a run
    ASSERT_EQ(sa->SetSize(size), S_OK);
    EXPECT_EQ(ReadAll(sb), b);
    EXPECT_EQ(ReadStream(root, u"c"), Pattern(20000, 3));
    EXPECT_EQ(ReadAll(sa), std::vector<uint8_t>(a.begin(), a.begin() + 10300));
    size.QuadPart = 4000; // into the mini stream
    // The stream falls below the cutoff, so its first 4000 bytes, which lie in more than one run,
    // have to be copied into the mini stream before its sectors are freed.
    ASSERT_EQ(sb->SetSize(size), S_OK);
    EXPECT_EQ(ReadAll(sb), std::vector<uint8_t>(b.begin(), b.begin() + 4000));
    // Grown again, the stream reads zeros past its old end, not what its freed sectors held.
    size.QuadPart = 30000;
    ASSERT_EQ(sa->SetSize(size), S_OK);
    auto grown = std::vector<uint8_t>(a.begin(), a.begin() + 10300);
    grown.resize(30000, 0);
    EXPECT_EQ(ReadAll(sa), grown);
    sa->Release();
    sb->Release();
    root->Release();

    root = Open(kOpenRead);
    EXPECT_EQ(ReadStream(root, u"a"), grown);
    EXPECT_EQ(ReadStream(root, u"b"), std::vector<uint8_t>(b.begin(), b.begin() + 4000));
    EXPECT_EQ(ReadStream(root, u"c"), Pattern(20000, 3));
    root->Release();
}

// Mini sectors a destroyed stream gave back are taken by the next small stream: the mini stream,
// and with it the file, does not grow.
TEST_F(StorageTest, FreedMiniSectorsAreReused) {
    // This file is the yardstick: two streams of 2000 bytes, each taking 32 mini sectors of 64
    // bytes. The files below hold three streams in turn but never more than two at once, so they
    // must end up at the same size.
    IStorage* root = Create("two.cfb");
    MakeStream(root, u"first", Pattern(2000, 1))->Release();
    MakeStream(root, u"second", Pattern(2000, 2))->Release();
    root->Release();
    // The first round frees and reuses the mini sectors within one open. The second opens the file
    // again in between, so the free places have to be found from what the file records.
    for (bool reopen : {false, true}) {
        root = Create();
        MakeStream(root, u"first", Pattern(2000, 1))->Release();
        MakeStream(root, u"second", Pattern(2000, 2))->Release();
        if (reopen) {
            root->Release();
            root = Open(kOpenRW);
        }
        ASSERT_EQ(root->DestroyElement(u"first"), S_OK);
        MakeStream(root, u"third", Pattern(2000, 3))->Release();
        root->Release();
        EXPECT_EQ(FileSize(), FileSize("two.cfb")) << reopen;
        root = Open(kOpenRead);
        EXPECT_EQ(ReadStream(root, u"second"), Pattern(2000, 2));
        EXPECT_EQ(ReadStream(root, u"third"), Pattern(2000, 3));
        root->Release();
    }
}

TEST_F(StorageTest, StreamPastTheHeadersFatListNeedsTheDifat) {
    // 109 FAT sectors in the header cover 6.8 MB of 512-byte sectors.
    const auto data = Pattern(7500000, 11);
    // One FAT sector describes 128 sectors, or 65536 bytes, so 109 of them cover 7143424 bytes.
    // The 7500000 bytes of big take 14649 sectors and need 115 FAT sectors, six more than the
    // header can list.
    IStorage* root = Create();
    MakeStream(root, u"big", data)->Release();
    MakeStream(root, u"after", Pattern(5000, 12))->Release();
    root->Release();
    auto bytes = ReadFileBytes(Path("t.cfb"));
    // The header keeps the number of DIFAT sectors at offset 72, low byte first. The two low bytes
    // are enough for a file of this size.
    const uint32_t difatSectors = bytes[72] | (bytes[73] << 8);
    EXPECT_GE(difatSectors, 1u);

    root = Open(kOpenRW);
    EXPECT_EQ(ReadStream(root, u"big"), data);
    // Shrinking it again gives the DIFAT back.
    ASSERT_EQ(root->DestroyElement(u"big"), S_OK);
    root->Release();
    bytes = ReadFileBytes(Path("t.cfb"));
    // With big gone the header's own list is enough again, so the count must return to 0 and the
    // file shrink to little more than the 5000 bytes of after.
    EXPECT_EQ(bytes[72] | (bytes[73] << 8), 0);
    EXPECT_LT(bytes.size(), 10000u);
    root = Open(kOpenRead);
    EXPECT_EQ(ReadStream(root, u"after"), Pattern(5000, 12));
    root->Release();
}

TEST_F(StorageTest, ManyStreamsInNestedStoragesSurviveEdits) {
    IStorage* root = Create();
    for (int d = 0; d < 5; ++d) {
        IStorage* sub = nullptr;
        ASSERT_EQ(root->CreateStorage(Dir(d).c_str(), kCreateRW, 0, 0, &sub), S_OK);
        // The sizes run from 0 to 11700 bytes and pass the cutoff at i = 14, with 4200. The number
        // of the storage goes into the pattern, so data that ended up in the wrong storage would
        // be noticed.
        for (int i = 0; i < 40; ++i)
            MakeStream(sub, Num(i), Pattern(size_t(i) * 300, uint32_t(d * 100 + i)))->Release();
        sub->Release();
    }
    root->Release();

    // Reopen, change every other stream, drop some, reopen and check all.
    root = Open(kOpenRW);
    for (int d = 0; d < 5; ++d) {
        IStorage* sub = OpenSub(root, Dir(d), kOpenRW);
        ASSERT_TRUE(sub);
        for (int i = 0; i < 40; i += 2)
            MakeStream(sub, Num(i), Pattern(size_t(i) * 500, uint32_t(7 + i)))->Release();
        // Destroys 1, 5, 9 and so on up to 37, ten streams in each storage, none of them among the
        // even ones that were just replaced. That leaves the 30 names counted below.
        for (int i = 1; i < 40; i += 4)
            ASSERT_EQ(sub->DestroyElement((Num(i)).c_str()), S_OK);
        sub->Release();
    }
    root->Release();

    root = Open(kOpenRead);
    for (int d = 0; d < 5; ++d) {
        IStorage* sub = OpenSub(root, Dir(d), kOpenRead);
        ASSERT_TRUE(sub);
        EXPECT_EQ(ListNames(sub).size(), 30u);
        for (int i = 0; i < 40; ++i) {
            const std::u16string name = Num(i);
            // These are the destroyed streams. Of the rest, even numbers have the second contents,
            // and 3, 7, 11 and so on still have the first.
            if (i % 4 == 1)
                continue;
            const auto want = i % 2 == 0 ? Pattern(size_t(i) * 500, uint32_t(7 + i))
                                         : Pattern(size_t(i) * 300, uint32_t(d * 100 + i));
            EXPECT_EQ(ReadStream(sub, name), want) << d << " " << i;
        }
        sub->Release();
    }
    root->Release();
}

// A full disk (here a file-size limit) is reported as STG_E_MEDIUMFULL, not as success.
TEST_F(StorageTest, AFullDiskIsReported) {
    // The limit is set in a child because it holds for a whole process and would otherwise also
    // stop the tests that follow.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // By default this signal ends the process when a write passes the limit. Ignored, the
        // write fails with an error instead, which the storage code can report.
        signal(SIGXFSZ, SIG_IGN);
        rlimit limit{100000, 100000};
        setrlimit(RLIMIT_FSIZE, &limit);
        IStorage* root = nullptr;
        if (StgCreateDocfile(Path("full.cfb").c_str(), kCreateRW, 0, &root) != S_OK)
            _exit(2);
        IStream* s = nullptr;
        root->CreateStream(u"big", kCreateRW, 0, 0, &s);
        const auto data = Pattern(1000000, 1);
        ULONG written = 0;
        // The write is ten times larger than the limit. It must fail as a whole: nothing counted
        // as written and the stream still empty, although part of the data would have fitted.
        const HRESULT hr = s->Write(data.data(), static_cast<ULONG>(data.size()), &written);
        STATSTG st{};
        s->Stat(&st, STATFLAG_NONAME);
        s->Release();
        root->Release();
        // The child reports through its exit status, since a failed EXPECT in it would not reach
        // the parent. 2 means that the file could not be created at all, and 1 that the results
        // were wrong.
        _exit(hr == STG_E_MEDIUMFULL && written == 0 && st.cbSize.QuadPart == 0 ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // Checked first because the exit status has a meaning only if the child was not ended by a
    // signal.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A file that cannot even be started is not left behind when it was new, and an old file that
// was to be replaced stays as it was.
TEST_F(StorageTest, ACreateThatCannotStartLeavesNoFileAndTheOldOneAlone) {
    const auto old = Pattern(300, 5);
    WriteFileBytes(Path("old.cfb"), old);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        // 100 bytes are less than the 512-byte header, so the very first part of a new file cannot
        // be written.
        rlimit limit{100, 100};
        setrlimit(RLIMIT_FSIZE, &limit);
        IStorage* root = nullptr;
        // Without STGM_CREATE the file has to be new, so this call covers the file that must not
        // be left behind. The next one, with the flag, covers the old file that must survive.
        const HRESULT fresh = StgCreateDocfile(Path("new.cfb").c_str(), kCreateRW & ~STGM_CREATE, 0, &root);
        const HRESULT replaced = StgCreateDocfile(Path("old.cfb").c_str(), kCreateRW, 0, &root);
        _exit(fresh == STG_E_MEDIUMFULL && replaced == STG_E_MEDIUMFULL && !root ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(access(Path("new.cfb").c_str(), F_OK), 0);
    EXPECT_EQ(ReadFileBytes(Path("old.cfb")), old);
    // Creating needs write access.
    IStorage* root = nullptr;
    // STGM_READ is 0, so the first mode asks for reading alone, which is no use for a new file. 3
    // has both the write and the read-write bit set.
    for (DWORD access : {DWORD(STGM_READ), DWORD(3)})
        EXPECT_EQ(
            StgCreateDocfile(Path("x.cfb").c_str(), STGM_CREATE | STGM_SHARE_EXCLUSIVE | access, 0, &root),
            STG_E_INVALIDFLAG)
            << access;
}

// The save of a design file: copy the old file into a new one, rewrite some elements there,
// commit, release, and put it in place of the old one.
TEST_F(StorageTest, SaveThroughACopyOfTheOldFile) {
    IStorage* root = Create("design.cfb");
    IStorage* items = nullptr;
    ASSERT_EQ(root->CreateStorage(u"items", kCreateRW, 0, 0, &items), S_OK);
    for (int i = 0; i < 20; ++i)
        MakeStream(items, Num(i), Pattern(size_t(i) * 1000, uint32_t(i)))->Release();
    items->Release();
    MakeStream(root, u"header", Pattern(300, 99))->Release();
    root->Release();

    IStorage* current = Open(kOpenRW, "design.cfb");
    IStorage* temp = nullptr;
    ASSERT_EQ(StgCreateDocfile(Path("design.tmp").c_str(),
                               STGM_CREATE | STGM_READWRITE | STGM_SHARE_EXCLUSIVE, 0, &temp),
              S_OK);
    ASSERT_EQ(current->CopyTo(0, nullptr, nullptr, temp), S_OK);
    // current is released before the rename, so no open storage is left on the file that is about
    // to be replaced.
    current->Release();
    MakeStream(temp, u"header", Pattern(310, 98))->Release();
    ASSERT_EQ(temp->OpenStorage(u"items", nullptr, kOpenRW, nullptr, 0, &items), S_OK);
    MakeStream(items, Num(3), Pattern(7000, 97))->Release();
    ASSERT_EQ(items->DestroyElement(Num(4).c_str()), S_OK);
    // The inner storage is committed and released before the root, so that its changes are part of
    // what the root then commits.
    ASSERT_EQ(items->Commit(STGC_OVERWRITE | STGC_ONLYIFCURRENT), S_OK);
    items->Release();
    ASSERT_EQ(temp->Commit(STGC_OVERWRITE | STGC_ONLYIFCURRENT), S_OK);
    temp->Release();
    // temp has been released by now, so the new file is complete when it takes the name. rename
    // replaces the old file in one step, and a reader finds either the old design or the new one.
    ASSERT_EQ(rename(Path("design.tmp").c_str(), Path("design.cfb").c_str()), 0);

    root = Open(kOpenReadDenyWrite, "design.cfb");
    EXPECT_EQ(ReadStream(root, u"header"), Pattern(310, 98));
    items = OpenSub(root, u"items", kOpenRead);
    ASSERT_TRUE(items);
    // Twenty streams were copied and s04 was destroyed. s03 has its new contents, and s19 shows
    // that an untouched stream came through the copy unchanged.
    EXPECT_EQ(ListNames(items).size(), 19u);
    EXPECT_EQ(ReadStream(items, Num(3)), Pattern(7000, 97));
    EXPECT_EQ(ReadStream(items, Num(19)), Pattern(19000, 19));
    items->Release();
    root->Release();
}

// Many small writes are gathered before they reach the file; interleaved writes elsewhere and
// reads in between must still see every byte in its place.
TEST_F(StorageTest, SmallWritesComeBackWhole) {
    const auto a = Pattern(2500000, 1);
    const auto b = Pattern(300000, 2);
    IStorage* root = Create();
    IStream* sa = MakeStream(root, u"a", {});
    IStream* sb = MakeStream(root, u"b", {});
    size_t at = 0;
    size_t bt = 0;
    // Takes 358 rounds: 357 writes of 7000 bytes and a last one of 1000. Stream b gets its 3000
    // bytes in the ten rounds whose number divides by 37, so it ends at 30000 of the 300000 bytes
    // prepared.
    for (int i = 0; at < a.size(); ++i) {
        const size_t n = std::min<size_t>(7000, a.size() - at);
        ULONG put = 0;
        ASSERT_EQ(sa->Write(a.data() + at, static_cast<ULONG>(n), &put), S_OK);
        at += n;
        if (i % 37 == 0 && bt < b.size()) {
            const size_t m = std::min<size_t>(3000, b.size() - bt);
            ASSERT_EQ(sb->Write(b.data() + bt, static_cast<ULONG>(m), &put), S_OK);
            bt += m;
        }
        if (i % 101 == 0) {
            uint8_t first = 0;
            ULONG got = 0;
            // The read goes through a clone because a seek on sa would move the position at which
            // the next write has to continue. The byte it fetches was written in the first round,
            // long before most of the reads.
            IStream* peek = nullptr;
            ASSERT_EQ(sa->Clone(&peek), S_OK);
            peek->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr);
            ASSERT_EQ(peek->Read(&first, 1, &got), S_OK);
            EXPECT_EQ(first, a[0]);
            peek->Release();
        }
    }
    EXPECT_EQ(ReadAll(sa), a);
    sa->Release();
    sb->Release();
    root->Release();
    root = Open(kOpenRead);
    EXPECT_EQ(ReadStream(root, u"a"), a);
    // Compared up to bt, since b was only partly written.
    EXPECT_EQ(ReadStream(root, u"b"), std::vector<uint8_t>(b.begin(), b.begin() + bt));
    root->Release();
}

} // namespace
