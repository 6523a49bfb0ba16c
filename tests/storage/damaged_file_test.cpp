// Files that are not, or no longer, what the storage wrote: each gives its status, crashes
// nothing and registers nothing; registries that cannot be trusted are rebuilt from the storages.
#include "storage_fixture.h"

#include "dbcore/record_io.h"
#include "storage/design_file_layout.h"
#include "storage/design_file_storage.h"
#include "storage/stored_item_container.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>

using namespace wd_design_file;

namespace {

class DamagedFileTest : public StorageTest {
protected:
    void SetUp() override {
        StorageTest::SetUp();
        SaveAndClose(MakeDesign(Path("board.dsn")));
        m_header = StreamBytes(Path("board.dsn"), "Header");
    }
    // The storage's own status for the file (the engine would only say it is no document).
    CStatus OpenStatus() {
        m_pDocument = std::make_unique<CModelDocument>(&m_engine, Path("board.dsn").c_str());
        return CDesignFileStorage::Instance().Open(*m_pDocument);
    }
    std::vector<BYTE> HeaderWith(size_t nOffset, std::vector<BYTE> bytes) const {
        std::vector<BYTE> header = m_header;
        std::copy(bytes.begin(), bytes.end(), header.begin() + static_cast<std::ptrdiff_t>(nOffset));
        return header;
    }

    std::vector<BYTE> m_header;
    std::unique_ptr<CModelDocument> m_pDocument;
};

// Little-endian int16.
std::vector<BYTE> I16(int16_t n) {
    return {static_cast<BYTE>(n & 0xFF), static_cast<BYTE>((n >> 8) & 0xFF)};
}

TEST_F(DamagedFileTest, HeadersAreCheckedForSignatureVersionAndCounts) {
    // Offsets: signature 0, versions 32 and 34, font count 48 (one font: the tables follow).
    struct Case {
        const char* what;
        std::function<std::vector<BYTE>(const std::vector<BYTE>&)> make;
        DWORD status;
    };
    const Case cases[] = {
        {"as written", [](const std::vector<BYTE>& h) { return h; }, 0},
        {"other signature", [&](const std::vector<BYTE>&) { return HeaderWith(0, {'X'}); },
         WD_E_NOT_A_DESIGN_FILE},
        {"signature without a zero byte",
         [&](const std::vector<BYTE>&) { return HeaderWith(0, std::vector<BYTE>(32, 'W')); },
         WD_E_NOT_A_DESIGN_FILE},
        {"shorter than a signature",
         [](const std::vector<BYTE>& h) { return std::vector<BYTE>(h.begin(), h.begin() + 20); },
         WD_E_NOT_A_DESIGN_FILE},
        {"version 0/18", [&](const std::vector<BYTE>&) { return HeaderWith(34, I16(18)); },
         WD_E_NOT_A_DESIGN_FILE},
        {"version 1/0",
         [&](const std::vector<BYTE>&) {
             return HeaderWith(32, {1, 0, 0, 0});
         },
         WD_E_NOT_A_DESIGN_FILE},
        {"version 0/17",
         [&](const std::vector<BYTE>&) {
             return HeaderWith(32, {0, 0, 17, 0});
         },
         0},
        {"version -1/-3",
         [&](const std::vector<BYTE>&) {
             return HeaderWith(32, {0xFF, 0xFF, 0xFD, 0xFF});
         },
         0},
        {"cut in the font slots",
         [](const std::vector<BYTE>& h) { return std::vector<BYTE>(h.begin(), h.begin() + 60); },
         WD_E_RECORD_CUT},
        {"cut in the page record",
         [](const std::vector<BYTE>& h) { return std::vector<BYTE>(h.begin(), h.end() - 100); },
         WD_E_RECORD_CUT},
        {"no font", [&](const std::vector<BYTE>&) { return HeaderWith(48, I16(0)); }, WD_E_BAD_RECORD},
        {"more fonts than bytes", [&](const std::vector<BYTE>&) { return HeaderWith(48, I16(30000)); },
         WD_E_BAD_RECORD},
        {"negative atom count",
         [&](const std::vector<BYTE>& h) {
             // The atom count sits before the atoms "" (3 bytes) and the named-string count.
             return HeaderWith(h.size() - 2 - 3 - 2, I16(-2));
         },
         WD_E_BAD_RECORD},
        {"more named strings than bytes",
         [&](const std::vector<BYTE>& h) { return HeaderWith(h.size() - 2, I16(100)); }, WD_E_BAD_RECORD},
    };
    for (const Case& c : cases) {
        ReplaceStream(Path("board.dsn"), "Header", c.make(m_header));
        EXPECT_EQ(OpenStatus().GetCode(), c.status) << c.what;
    }
    ReplaceStream(Path("board.dsn"), "Header", HeaderWith(32, {0xFF, 0xFF, 0xFD, 0xFF}));
    ASSERT_EQ(OpenStatus(), 0);
    EXPECT_EQ(m_pDocument->GetFormatVersionMajor(), -1);
    EXPECT_EQ(m_pDocument->GetFormatVersionMinor(), -3);
}

TEST_F(DamagedFileTest, AFileWithoutHeaderOrItemDirectoryDoesNotOpen) {
    RemoveElement(Path("board.dsn"), "ItemDirectory");
    EXPECT_EQ(OpenStatus().GetCode(), 0x80050c8f);
    RemoveElement(Path("board.dsn"), "Header");
    EXPECT_EQ(OpenStatus().GetCode(), 0x80050c8f);
    WriteFile(Path("board.dsn"), {'n', 'o', 't', ' ', 'a', ' ', 'd', 'e', 's', 'i', 'g', 'n'});
    EXPECT_LT(OpenStatus(), 0);
    CStatus status;
    EXPECT_EQ(m_engine.OpenDocument(Path("board.dsn").c_str(), status), nullptr);
    EXPECT_EQ(status.GetCode(), WD_E_NOT_FOUND);
}

TEST_F(DamagedFileTest, MissingOrStaleRegistriesAreRebuiltFromTheStorages) {
    const auto expected = [&] {
        CStatus status;
        CModelDocument* pDocument = Open(Path("board.dsn"), status);
        auto records = Records(pDocument);
        m_engine.CloseDocument(pDocument);
        return records;
    }();
    struct Case {
        const char* what;
        std::function<void()> damage;
    };
    const std::vector<BYTE> drawings = StreamBytes(Path("board.dsn"), "Reg.Drawings");
    const Case cases[] = {
        {"no drawing registry", [&] { RemoveElement(Path("board.dsn"), "Reg.Drawings"); }},
        {"a stale drawing registry",
         [&] {
             std::vector<BYTE> stale = drawings;
             stale[0] = 0; // a save stamp before the header's save time
             stale[1] = 0;
             ReplaceStream(Path("board.dsn"), "Reg.Drawings", stale);
         }},
        {"a registry count past its records",
         [&] {
             std::vector<BYTE> wrong = drawings;
             wrong[4] = 0x40;
             ReplaceStream(Path("board.dsn"), "Reg.Drawings", wrong);
         }},
        {"no registry at all",
         [&] {
             for (const char* pszName : kRegistryStreams)
                 RemoveElement(Path("board.dsn"), pszName);
         }},
    };
    const std::vector<BYTE> saved = FileBytes(Path("board.dsn"));
    for (const Case& c : cases) {
        WriteFile(Path("board.dsn"), saved);
        c.damage();
        ASSERT_EQ(OpenStatus(), 0) << c.what;
        // The rebuild reads every named list at once; the drawings get their kinds from the list.
        EXPECT_NE(m_pDocument->GetNamedLists()->Lookup("Logic")->object, nullptr) << c.what;
        EXPECT_EQ(m_pDocument->GetDrawings()->Lookup("Gate/A:1")->kind, WD_KIND_DRAWING33) << c.what;
        m_pDocument.reset();
        CStatus status;
        CModelDocument* pOpened = Open(Path("board.dsn"), status);
        ASSERT_NE(pOpened, nullptr) << c.what;
        ExpectSameRecords(Records(pOpened), expected);
        m_engine.CloseDocument(pOpened);
    }
}

// The item containers' storage holds containers as storages: a rebuilt registry gives them
// their kind.
TEST_F(DamagedFileTest, ARebuiltRegistryKnowsAContainerByItsStorage) {
    ASSERT_NO_FATAL_FAILURE(AddStoredContainer(Path("board.dsn"), "SHEETS"));
    for (const char* pszName : kRegistryStreams)
        RemoveElement(Path("board.dsn"), pszName);

    ASSERT_EQ(OpenStatus(), 0);
    ASSERT_NE(m_pDocument->GetItemContainers()->Lookup("SHEETS"), nullptr);
    EXPECT_EQ(m_pDocument->GetItemContainers()->Lookup("SHEETS")->kind, WD_KIND_ITEM_CONTAINER);
    CStatus status;
    auto* pContainer = static_cast<CStoredItemContainer*>(m_pDocument->LoadItemContainer("SHEETS", status));
    ASSERT_NE(pContainer, nullptr) << std::hex << status.GetCode();
    EXPECT_EQ(pContainer->GetPageCount(), 1);
}

TEST_F(DamagedFileTest, KindListsAreCheckedAndNamesTheStorageDoesNotHoldChangeNothing) {
    for (const char* pszName : kRegistryStreams)
        RemoveElement(Path("board.dsn"), pszName);
    const std::vector<BYTE> kinds = StreamBytes(Path("board.dsn"), "Drawings/\x05Kinds");
    const std::vector<BYTE> saved = FileBytes(Path("board.dsn"));
    // A line for a drawing that is not there, after the real one.
    std::vector<BYTE> extra = kinds;
    for (BYTE b : std::vector<BYTE>{5, 0, 'G', 'h', 'o', 's', 't', 0, 34, 0})
        extra.push_back(b);
    ReplaceStream(Path("board.dsn"), "Drawings/\x05Kinds", extra);
    ASSERT_EQ(OpenStatus(), 0);
    EXPECT_EQ(m_pDocument->GetDrawings()->GetCount(), 1);
    // A name longer than what follows it.
    WriteFile(Path("board.dsn"), saved);
    std::vector<BYTE> cut = kinds;
    cut[0] = 200;
    ReplaceStream(Path("board.dsn"), "Drawings/\x05Kinds", cut);
    EXPECT_EQ(OpenStatus().GetCode(), WD_E_BAD_RECORD);
    // A line whose kind lacks its last byte, one that ends after its length.
    for (const std::vector<BYTE>& line :
         {std::vector<BYTE>{5, 0, 'G', 'h', 'o', 's', 't', 0, 34}, std::vector<BYTE>{5, 0}}) {
        WriteFile(Path("board.dsn"), saved);
        std::vector<BYTE> cutLine = kinds;
        cutLine.insert(cutLine.end(), line.begin(), line.end());
        ReplaceStream(Path("board.dsn"), "Drawings/\x05Kinds", cutLine);
        EXPECT_EQ(OpenStatus().GetCode(), WD_E_BAD_RECORD) << line.size();
    }
    // A name whose terminating byte is not zero.
    WriteFile(Path("board.dsn"), saved);
    std::vector<BYTE> unterminated = kinds;
    unterminated[2 + kinds[0]] = 'x';
    ReplaceStream(Path("board.dsn"), "Drawings/\x05Kinds", unterminated);
    EXPECT_EQ(OpenStatus().GetCode(), WD_E_BAD_RECORD);
    // No kind list at all.
    WriteFile(Path("board.dsn"), saved);
    RemoveElement(Path("board.dsn"), "Drawings/\x05Kinds");
    EXPECT_EQ(OpenStatus().GetCode(), 0x80050c8f);
}

TEST_F(DamagedFileTest, ADrawingListedWithAnotherKindFailsItsLoad) {
    for (const char* pszName : kRegistryStreams)
        RemoveElement(Path("board.dsn"), pszName);
    // The one line of "Gate/A:1": its kind is the last two bytes.
    std::vector<BYTE> kinds = StreamBytes(Path("board.dsn"), "Drawings/\x05Kinds");
    ASSERT_EQ(kinds[kinds.size() - 2], WD_KIND_DRAWING33);
    for (int nKind : {WD_KIND_GRAPHIC_CONTAINER, WD_KIND_ITEM_CONTAINER, WD_KIND_NAMED_LIST}) {
        kinds[kinds.size() - 2] = static_cast<BYTE>(nKind);
        ReplaceStream(Path("board.dsn"), "Drawings/\x05Kinds", kinds);
        CStatus status;
        CModelDocument* pDocument = Open(Path("board.dsn"), status);
        ASSERT_NE(pDocument, nullptr) << nKind;
        EXPECT_EQ(pDocument->LoadDrawing("Gate/A:1", status), nullptr) << nKind;
        EXPECT_EQ(status.GetCode(), WD_E_GENERAL) << nKind;
        EXPECT_EQ(pDocument->GetDrawings()->Lookup("Gate/A:1")->object, nullptr) << nKind;
        EXPECT_NE(pDocument->LoadGraphicContainer("Frame", status), nullptr) << nKind;
        m_engine.CloseDocument(pDocument);
    }
    // A drawing the kind list leaves out is of no kind, not taken for a stream or a storage.
    ReplaceStream(Path("board.dsn"), "Drawings/\x05Kinds", {});
    CStatus status;
    CModelDocument* pDocument = Open(Path("board.dsn"), status);
    ASSERT_NE(pDocument, nullptr);
    EXPECT_EQ(pDocument->GetDrawings()->Lookup("Gate/A:1")->kind, 0);
    EXPECT_EQ(pDocument->LoadDrawing("Gate/A:1", status), nullptr);
    m_engine.CloseDocument(pDocument);
}

TEST_F(DamagedFileTest, ANamedListStreamWithWrongCountsLoadsNothing) {
    const std::vector<BYTE> list = StreamBytes(Path("board.dsn"), "NamedLists/Logic");
    struct Case {
        const char* what;
        std::vector<BYTE> bytes;
        DWORD status;
    };
    std::vector<BYTE> manyGroups = list, manyDrawings = list;
    manyGroups[0] = 0x30;
    // The item record of NAND ends with its names; the drawing count follows.
    const std::string needle("NAND-B", 7);
    const auto it = std::search(list.begin(), list.end(), needle.begin(), needle.end());
    ASSERT_NE(it, list.end());
    manyDrawings[static_cast<size_t>(it - list.begin()) + needle.size()] = 0x50;
    const Case cases[] = {
        {"more groups than bytes", manyGroups, WD_E_BAD_RECORD},
        {"more drawings than bytes", manyDrawings, WD_E_BAD_RECORD},
        {"cut short", std::vector<BYTE>(list.begin(), list.end() - 5), WD_E_RECORD_CUT},
        {"negative group count", {0xFF, 0xFF}, WD_E_BAD_RECORD},
    };
    const std::vector<BYTE> saved = FileBytes(Path("board.dsn"));
    for (const Case& c : cases) {
        WriteFile(Path("board.dsn"), saved);
        ReplaceStream(Path("board.dsn"), "NamedLists/Logic", c.bytes);
        CStatus status;
        CModelDocument* pDocument = Open(Path("board.dsn"), status);
        ASSERT_NE(pDocument, nullptr) << c.what;
        EXPECT_EQ(pDocument->LoadNamedList("Logic", status), nullptr) << c.what;
        EXPECT_EQ(status.GetCode(), c.status) << c.what;
        // Nothing of the list came in, and asking again tries again.
        EXPECT_EQ(pDocument->GetNamedLists()->Lookup("Logic")->object, nullptr) << c.what;
        EXPECT_EQ(pDocument->GetTitledDrawings()->Lookup("NAND-A")->object, nullptr) << c.what;
        EXPECT_EQ(pDocument->GetStringListItems()->Lookup("NAND")->object, nullptr) << c.what;
        m_engine.CloseDocument(pDocument);
    }
}

// The compound file checks a stream's chain when the stream is read: a design whose drawing's
// chain is broken opens, the drawing's load fails with the status the open of such a file gave,
// every time, and the rest of the design loads.
TEST_F(DamagedFileTest, ABrokenChainFailsTheLoadOfItsElementNotTheOpen) {
    const std::vector<std::string> names = ElementNames(Path("board.dsn"), "Drawings");
    const auto drawing = std::find_if(names.begin(), names.end(), [](const std::string& name) {
        return name.find("Gate") != std::string::npos;
    });
    ASSERT_NE(drawing, names.end());
    // Its directory entry (128-byte aligned, named in UTF-16 with its terminator, a stream), given
    // a first sector past the end of the file.
    std::vector<BYTE> bytes = FileBytes(Path("board.dsn"));
    std::vector<BYTE> name;
    for (char c : *drawing + '\0')
        name.insert(name.end(), {static_cast<BYTE>(c), 0});
    size_t nEntry = 0;
    for (size_t at = 512; at + 128 <= bytes.size() && nEntry == 0; at += 128)
        if (std::equal(name.begin(), name.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at)) &&
            bytes[at + 64] == name.size() && bytes[at + 66] == 2)
            nEntry = at;
    ASSERT_NE(nEntry, 0u);
    std::fill_n(bytes.begin() + static_cast<std::ptrdiff_t>(nEntry + 116), 4, BYTE{0xF0});
    WriteFile(Path("board.dsn"), bytes);

    CStatus status;
    CModelDocument* pDocument = Open(Path("board.dsn"), status);
    ASSERT_NE(pDocument, nullptr) << std::hex << status.GetCode();
    const DWORD nDamaged = CStatus().FromStorageError(STG_E_DOCFILECORRUPT).GetCode();
    for (int nAttempt = 0; nAttempt < 2; ++nAttempt) {
        EXPECT_EQ(pDocument->LoadDrawing("Gate/A:1", status), nullptr);
        EXPECT_EQ(status.GetCode(), nDamaged);
    }
    EXPECT_NE(pDocument->LoadGraphicContainer("Frame", status), nullptr);
    EXPECT_NE(pDocument->LoadNamedList("Logic", status), nullptr);
    m_engine.CloseDocument(pDocument);
    // The check that tells the user where the file is damaged names the stream.
    WdStorageDamage damage;
    EXPECT_EQ(WdCheckStorageFile(Path("board.dsn").c_str(), damage), STG_E_DOCFILECORRUPT);
    EXPECT_EQ(damage.part, WdStoragePart::Stream);
    EXPECT_EQ(damage.streamPath, (std::vector<std::string>{"Drawings", *drawing}));
}

} // namespace
