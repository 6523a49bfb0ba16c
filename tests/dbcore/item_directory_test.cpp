/*
 * Exercises the directory that keeps copies of objects taken from other documents, and the lookup
 * of the source files behind such copies. Entries are told apart by name, source path and kind; a
 * directory is saved to bytes and loaded into a second one to check its record, and damaged
 * records must leave the target as it was. The path tests build a small folder tree and a storage
 * that fills each source document it opens, then follow a stored path through resolution, opening,
 * copying and caching. A last test alters the records of lists, items, properties and the
 * directory byte by byte and feeds them to their readers.
 */
#include "dbcore/document/external_copy.h"
#include "dbcore/document/item_directory.h"
#include "dbcore/objects/typed_value.h"
#include "dbcore/properties/property_item.h"
#include "dbcore/record_io.h"
#include "list_fixture.h"
#include "tests/support/stub_storage.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

namespace fs = std::filesystem;

namespace {

class ItemDirectoryTest : public ListFixture {
protected:
    // This is the document's own cache, shared by everything that asks the same document for it.
    // Tests that need an empty target construct a separate CItemDirectory instead.
    CItemDirectory& Cache() { return *Doc().GetCopyCache(WD_KIND_STRING_LIST_ITEM); }
    // Returns a bare pointer. Once added, the object stays with the directory until it is
    // displaced or removed, and then the test has to delete it.
    CStringListItem* NewItem(const char* name) { return new CStringListItem(&Doc(), name); }
};

TEST_F(ItemDirectoryTest, EntriesBySourceAndKind) {
    CItemDirectory& dir = Cache();
    // Two copies of the same name from different sources: the directory counts one name but keeps
    // two entries under it.
    CStringListItem* pFromA = NewItem("P");
    CStringListItem* pFromB = NewItem("P");
    dir.Add(m_status, "P", "/a.dsn", pFromA);
    dir.Add(m_status, "P", "/b.dsn", pFromB);
    EXPECT_EQ(dir.GetNameCount(), 1);
    EXPECT_EQ(dir.Lookup("P", "/a.dsn", 6, m_status), pFromA);
    EXPECT_EQ(dir.Lookup("P", "/A.dsn", 6, m_status), nullptr); // paths compare exactly
    EXPECT_EQ(m_status.GetCode(), 0x80050c92u);
    // The name and path match here, but the kind does not, and that alone makes the lookup fail.
    EXPECT_EQ(dir.Lookup("P", "/a.dsn", 31, m_status), nullptr);
    EXPECT_EQ(dir.FindSource("P", pFromB, m_status), "/b.dsn");
    dir.FindSource("P", nullptr, m_status);
    EXPECT_EQ(m_status.GetCode(), 0x80050c92u);

    // A second copy from A takes the entry's place; the previous object is the caller's.
    std::unique_ptr<CStringListItem> pOld(pFromA);
    CStringListItem* pAgain = NewItem("P");
    dir.Add(m_status, "P", "/a.dsn", pAgain);
    EXPECT_EQ(dir.Lookup("P", "/a.dsn", 6, m_status), pAgain);

    // The list keeps the newest first.
    const Bytes bytes = WriteToBytes([&](CFile* f) { dir.Save(m_status, f); });
    ASSERT_EQ(m_status, 0);
    // Reads as one name, "P" with its length and closing zero, two entries, then a path of six
    // characters beginning "/b.d". The entry for B was added after A's and still comes first, so
    // replacing A's object did not move A to the front.
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 14),
              (Bytes{1, 0, 1, 0, 'P', 0, 2, 0, 6, 0, '/', 'b', '.', 'd'}));

    dir.Remove(m_status, "P", "/b.dsn");
    EXPECT_EQ(m_status, 0);
    // Remove takes out the entry but does not delete the object, so it is deleted here. The second
    // Remove then finds no entry.
    delete pFromB;
    dir.Remove(m_status, "P", "/b.dsn");
    EXPECT_EQ(m_status.GetCode(), 0x80050c92u);
    // Replace needs an existing entry: nothing is stored under "Q", so it fails and pAgain stays
    // where it was, under "P".
    dir.Replace(m_status, "Q", pAgain, "/a.dsn", 6);
    EXPECT_EQ(m_status.GetCode(), 0x80050c92u);
}

TEST_F(ItemDirectoryTest, StreamRoundTripAndDamage) {
    CItemDirectory empty(&Doc());
    EXPECT_EQ(WriteToBytes([&](CFile* f) { empty.Save(m_status, f); }), (Bytes{0, 0}));

    CItemDirectory& dir = Cache();
    CStringListItem* pItem = NewItem("S");
    // The property lets the test see after loading that the object's own content was saved with
    // the entry, not just its name and path.
    pItem->AddUserProperty("k", "v", m_status);
    dir.Add(m_status, "S", "lib/x.dsn", pItem);
    auto* pList = new CNamedList(&Doc(), "L");
    dir.Add(m_status, "L", "lib/x.dsn", pList);
    const Bytes bytes = WriteToBytes([&](CFile* f) { dir.Save(m_status, f); });
    ASSERT_EQ(m_status, 0);

    CItemDirectory back(&Doc());
    CBytesFile file(bytes);
    back.Load(m_status, &file);
    ASSERT_EQ(m_status, 0);
    EXPECT_EQ(back.GetNameCount(), 2);
    CModelObject* pRead = back.Lookup("S", "lib/x.dsn", 6, m_status);
    ASSERT_NE(pRead, nullptr);
    EXPECT_NE(pRead->FindUserProperty("k", m_status), nullptr);
    EXPECT_EQ(back.GetCopyTime("S", "lib/x.dsn", 6, m_status).GetTime32(),
              dir.GetCopyTime("S", "lib/x.dsn", 6, m_status).GetTime32());
    // Saving the loaded directory again must give identical bytes, which covers the copy times and
    // the order of the names as well.
    EXPECT_EQ(WriteToBytes([&](CFile* f) { back.Save(m_status, f); }), bytes);

    CItemDirectory target(&Doc());
    // One target serves all the cuts, so names left behind by a failed load would show in the
    // count.
    ExpectEveryCutFails(
        bytes, [&](CStatus& s, CFile* f) { target.Load(s, f); },
        [&] { EXPECT_EQ(target.GetNameCount(), 0); });

    // An entry of a kind the directory does not keep.
    const Bytes kind8 = {1, 0, 1, 0, 'X', 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 0};
    CBytesFile file8(kind8);
    target.Load(m_status, &file8);
    EXPECT_EQ(m_status.GetCode(), 0x80050c83u);
    // Counts are signed 16-bit values: FF FF is -1 names, and FE FF after the name "X" is -2
    // entries.
    for (const Bytes& bad : {Bytes{0xFF, 0xFF}, Bytes{1, 0, 1, 0, 'X', 0, 0xFE, 0xFF}}) {
        CBytesFile badFile(bad);
        target.Load(m_status, &badFile);
        EXPECT_EQ(m_status.GetCode(), WD_E_BAD_RECORD);
        EXPECT_EQ(target.GetNameCount(), 0);
    }
}

TEST_F(ItemDirectoryTest, NamesOfOneBucketSaveAgainInTheirOrder) {
    // "a" and "r" share one of the map's 17 buckets.
    CItemDirectory& dir = Cache();
    // The character codes 97 and 114 differ by exactly 17, which puts both names in one bucket. If
    // a map puts new keys at the head of a bucket, entering names in record order would reverse
    // them on every round trip.
    dir.Add(m_status, "a", "/x.dsn", NewItem("a"));
    dir.Add(m_status, "r", "/x.dsn", NewItem("r"));
    const Bytes bytes = WriteToBytes([&](CFile* f) { dir.Save(m_status, f); });
    CItemDirectory back(&Doc());
    CBytesFile file(bytes);
    back.Load(m_status, &file);
    ASSERT_EQ(m_status, 0);
    EXPECT_EQ(WriteToBytes([&](CFile* f) { back.Save(m_status, f); }), bytes);
}

TEST_F(ItemDirectoryTest, NamesWithAZeroByteAreRefusedWhole) {
    // "a\0b" and "a\0c": one name to the map, two to a byte comparison. Refused, the first
    // entry is neither entered nor left behind.
    // Source "", two times, kind 6, then an empty string-list item.
    const Bytes entry = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 6, 0, 6, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    // The length 3 counts the zero inside the name, and the closing zero comes after 'b'. The
    // entry that follows is complete, so the name is the only reason to refuse the record.
    Bytes record = {2, 0, 3, 0, 'a', 0, 'b', 0, 1, 0};
    record.insert(record.end(), entry.begin(), entry.end());
    record.insert(record.end(), {3, 0, 'a', 0, 'c', 0, 1, 0});
    record.insert(record.end(), entry.begin(), entry.end());
    CItemDirectory target(&Doc());
    CBytesFile file(record);
    target.Load(m_status, &file);
    EXPECT_EQ(m_status.GetCode(), WD_E_BAD_RECORD);
    EXPECT_EQ(target.GetNameCount(), 0);
}

TEST_F(ItemDirectoryTest, ANameStoredTwiceOrHeldAlreadyIsRefusedAndOneWithoutEntriesLoads) {
    // Names with no entries: what a directory whose copies were all removed saves.
    const Bytes twoEmpty = {2, 0, 1, 0, 'a', 0, 0, 0, 1, 0, 'b', 0, 0, 0};
    CItemDirectory target(&Doc());
    CBytesFile file(twoEmpty);
    target.Load(m_status, &file);
    // A name with an entry count of zero is valid and still counts as a name, so the target now
    // holds "a" and "b".
    EXPECT_EQ(m_status.GetCode(), 0u);
    EXPECT_EQ(target.GetNameCount(), 2);
    // "a" again, and "a" that the directory holds now.
    for (const Bytes& bad :
         {Bytes{2, 0, 1, 0, 'c', 0, 0, 0, 1, 0, 'c', 0, 0, 0}, Bytes{1, 0, 1, 0, 'a', 0, 0, 0}}) {
        CBytesFile badFile(bad);
        target.Load(m_status, &badFile);
        EXPECT_EQ(m_status.GetCode(), WD_E_BAD_RECORD);
        // Still two, not three: the first "c" was acceptable when read, but the repeat refuses the
        // record and neither is kept. The failed loads do not clear the names held before either.
        EXPECT_EQ(target.GetNameCount(), 2);
    }
}

// A copy whose record cannot be written.
class CUnwritable : public CTestObject {
public:
    // Given kind 6, the same as a string-list item, so that the directory takes it as an ordinary
    // copy and the failure comes only when saving.
    CUnwritable() : CTestObject(6) {}
    void Save(CStatus& result, CFile*) override { result = 0x80050c8d; }
};

TEST_F(ItemDirectoryTest, SaveStopsAtTheFirstFailingObject) {
    CItemDirectory dir(&Doc());
    dir.Add(m_status, "B", "/s", new CUnwritable);
    dir.Add(m_status, "A", "/s", NewItem("A"));
    const Bytes bytes = WriteToBytes([&](CFile* f) { dir.Save(m_status, f); });
    // Whichever of the two names is written first, the failing object's code must be the final
    // status; the good save of "A" must not overwrite it.
    EXPECT_EQ(m_status.GetCode(), 0x80050c8du);
    // What was written before the failure stays in the stream, so a caller has to go by the status
    // and not by whether there are bytes.
    EXPECT_FALSE(bytes.empty());
}

// Design files in a folder of their own; the storage fills a source document with one item.
class CSourceStorage : public CStubStorage {
public:
    // Never reads the file, so the content of the files on disk does not matter. Each document
    // gets an "Item" whose "from" property holds its path, which lets a test tell which source a
    // copy came from.
    CStatus Open(CModelDocument& document) override {
        ++m_nOpens;
        m_opened.push_back(document.GetPathName().GetString());
        CString name("Item");
        CStringListItem* pItem = static_cast<CStringListItem*>(document.CreateStringListItem(m_status, name));
        pItem->AddUserProperty("from", document.GetPathName(), m_status);
        return CStatus();
    }
    int m_nOpens = 0;
    std::vector<std::string> m_opened;
    CStatus m_status;
};

class SourcePathTest : public ListFixture {
protected:
    void SetUp() override {
        ListFixture::SetUp();
        // The process id keeps runs going on at the same time apart, and the folder is emptied
        // first in case an earlier process with that id left files behind.
        m_dir = fs::temp_directory_path() / ("dbcore2_sources_" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
        fs::create_directories(m_dir / "design");
        fs::create_directories(m_dir / "lib");
        // A folder with a design file's name: it exists, but it must not be taken for a source.
        fs::create_directories(m_dir / "design" / "folder.dsn");
        std::ofstream(m_dir / "design" / "near.dsn") << "x";
        std::ofstream(m_dir / "lib" / "far.dsn") << "x";
        m_engine.SetStorage(&m_storage);
        // main.dsn itself is never created; the document only needs the path, whose folder is
        // where relative sources are looked for.
        m_pDesign = std::make_unique<CModelDocument>(&m_engine, (m_dir / "design" / "main.dsn").c_str());
        CStringArray folders;
        folders.Add((m_dir / "lib").c_str());
        SetSourceLibraryFolders(folders);
    }
    void TearDown() override {
        // The library folders are set through a free function and not on the document, so they
        // have to be emptied here or they would carry over into later tests.
        SetSourceLibraryFolders(CStringArray());
        m_pDesign.reset();
        fs::remove_all(m_dir);
        ListFixture::TearDown();
    }
    CString Resolve(const char* stored) {
        // Starts empty on each call, so a refused path gives back an empty string along with the
        // failing status.
        CString resolved;
        m_status = ResolveSourceDocumentPath(*m_pDesign, stored, resolved);
        return resolved;
    }

    fs::path m_dir;
    CSourceStorage m_storage;
    std::unique_ptr<CModelDocument> m_pDesign;
};

TEST_F(SourcePathTest, StoredPathsResolveToRegularFilesOnly) {
    const std::string near = (m_dir / "design" / "near.dsn").string();
    const std::string far = (m_dir / "lib" / "far.dsn").string();
    EXPECT_EQ(std::string(Resolve("near.dsn")), near);
    EXPECT_EQ(std::string(Resolve("far.dsn")), far); // from the library folder
    // The Windows folder does not exist here, so only the file name is of use, and it is found in
    // the library folder.
    EXPECT_EQ(std::string(Resolve("C:\\old\\place\\far.dsn")), far);
    EXPECT_EQ(std::string(Resolve(near.c_str())), near);
    // These fail for different reasons: "folder.dsn" and "../design" are folders, "missing.dsn" is
    // nowhere, and "/dev/null" exists but is a device, not a regular file.
    for (const char* refused : {"folder.dsn", "missing.dsn", "", "/dev/null", "../design"}) {
        EXPECT_EQ(Resolve(refused), "") << refused;
        EXPECT_EQ(m_status.GetCode(), 0x80050c92u) << refused;
    }
}

TEST_F(SourcePathTest, ExternalCopiesOpenOnlyResolvedSources) {
    CModelDocument& design = *m_pDesign;
    CModelObject* pCopy = design.ResolveExternalStringListItem("near.dsn", "Item");
    ASSERT_NE(pCopy, nullptr);
    // The copy belongs to the design, not to the source document, and so outlives the closing of
    // the source.
    EXPECT_EQ(pCopy->GetDocument(m_status), &design);
    EXPECT_EQ(static_cast<CStringListItem*>(pCopy)->GetSourceDocument(),
              (m_dir / "design" / "near.dsn").c_str());
    ASSERT_EQ(m_storage.m_opened.size(), 1u);
    EXPECT_EQ(m_storage.m_opened[0], (m_dir / "design" / "near.dsn").string());
    EXPECT_EQ(m_engine.GetModelDocuments().GetCount(), 0); // the source was closed again
    // Cached: the second look-up opens nothing.
    EXPECT_EQ(design.ResolveExternalStringListItem("near.dsn", "Item"), pCopy);
    EXPECT_EQ(m_storage.m_nOpens, 1);

    EXPECT_EQ(design.ResolveExternalStringListItem("folder.dsn", "Item"), nullptr);
    // The count has not moved, so the path was refused before the storage was asked to open
    // anything.
    EXPECT_EQ(m_storage.m_nOpens, 1);

    // A list whose source document is elsewhere resolves its entries there.
    CNamedList list(&design, "L");
    list.SetSourceDocument("far.dsn");
    list.InsertEntryNamed("e", -1, "Item", m_status);
    CStringListItem* pTarget = list.GetItem(0, m_status)->GetTarget(m_status);
    ASSERT_NE(pTarget, nullptr);
    // Both sources hold an "Item", and the one from near.dsn is already cached. The "from" text
    // shows that the list's own source decides, and that the cached copy of the same name was not
    // used.
    EXPECT_EQ(pTarget->GetUserPropertyText("from", m_status), (m_dir / "lib" / "far.dsn").c_str());
}

} // namespace

namespace {

// Every byte of each record set to a few telling values: the readers may refuse, never crash
// (the sanitizer build checks what they touch).
TEST_F(ItemDirectoryTest, DamagedRecordsAreRefusedOrReadSafely) {
    CNamedList* pList = List("L");
    CStringListItem* pItem = Item("I", {"D"});
    pList->AddUserProperty("k", "v", m_status);
    CListEntry* pEntry = pList->InsertEntry("e", -1, pItem, m_status);
    int nPos = 1;
    pEntry->AddValue(m_status, "x", nPos, 7);
    CTestObject owner(40, TRUE, &Doc());
    LOGFONT font = DefaultLogFont();
    std::strcpy(font.lfFaceName, "Face");
    CPropertyItem prop("Name", &owner, 1, 2, font, 1, 3);
    Cache().Add(m_status, "I", "/src", new CStringListItem(&Doc(), "I"));

    struct Reader {
        Bytes record;
        std::function<void(CStatus&, CFile*)> load;
    };
    std::vector<Reader> readers;
    // Saves the record once and keeps it beside its reader. Each reader builds a new object on
    // every call, so damage from one load cannot affect the next.
    auto add = [&](const std::function<void(CFile*)>& save, std::function<void(CStatus&, CFile*)> load) {
        readers.push_back({WriteToBytes(save), std::move(load)});
    };
    add([&](CFile* f) { pList->Save(m_status, f); },
        [&](CStatus& s, CFile* f) { CNamedList(&Doc()).Load(s, f); });
    add([&](CFile* f) { pItem->Save2(m_status, f); },
        [&](CStatus& s, CFile* f) { CStringListItem(&Doc()).Load2(s, f); });
    add([&](CFile* f) { prop.Save(m_status, f); },
        [&](CStatus& s, CFile* f) { CPropertyItem(&owner).Load(s, f); });
    add([&](CFile* f) { prop.Save2(m_status, f); },
        [&](CStatus& s, CFile* f) { CPropertyItem(&owner).Load2(s, f); });
    add([&](CFile* f) { Cache().Save(m_status, f); },
        [&](CStatus& s, CFile* f) { CItemDirectory(&Doc()).Load(s, f); });
    for (const Reader& reader : readers) {
        // An empty record would skip the loop below and let the test pass without checking
        // anything.
        ASSERT_FALSE(reader.record.empty());
        for (size_t i = 0; i < reader.record.size(); ++i) {
            // 0x7F and 0x80 lie on either side of the sign bit, and 0xFE or 0xFF in the high byte
            // of a 16-bit count makes it negative: 01 00 becomes 01 FF, which is -255.
            for (BYTE b : {BYTE{0x00}, BYTE{0x01}, BYTE{0x7F}, BYTE{0x80}, BYTE{0xFE}, BYTE{0xFF}}) {
                Bytes damaged = reader.record;
                damaged[i] = b;
                CBytesFile file(damaged);
                CStatus status;
                // The status is not checked, because some of the changed records are still valid
                // and may load.
                reader.load(status, &file);
            }
        }
    }
}

} // namespace
