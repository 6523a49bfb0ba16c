// Stored item containers, kind-36 containers and kind-8 items made through the engine, saved
// with the design-file storage, opened again and compared object by object.
#include "storage_fixture.h"

#include "dbcore/objects/kind8_item.h"
#include "elements/instances/instance_element.h"
#include "elements/pages/page_connectivity.h"
#include "storage/kind36_container.h"

#include <gtest/gtest.h>

namespace {

// The tests share one document, built by MakeContainers, and most follow the same path: save it,
// open the file again, then check both the objects in memory and the raw streams on disk. An entry
// whose object is null stands for something still unread, and many checks rest on that. The byte
// offsets in the damaged-header test depend on the page names and their order here, so a change to
// either has to be carried over there.
class ContainerEngineTest : public StorageTest {
protected:
    // The design's own content plus a kind-9 container of two pages (wires and a bus), a
    // kind-36 container holding a copy of one wire, and two kind-8 items.
    CModelDocument* MakeContainers(const std::string& path) {
        CModelDocument* pDocument = MakeDesign(path);
        CStatus status;
        CString name("BOARD");
        auto* pBoard = dynamic_cast<CStoredItemContainer*>(pDocument->CreateItemContainer(status, name));
        EXPECT_NE(pBoard, nullptr);
        // The slash in the second page name is deliberate: a slash separates storages in a stream
        // path, so this page shows that such a name is stored under a substitute character and
        // still found by its real name.
        for (const char* pszPage : {"Main", "IO/Ports"}) {
            CString page(pszPage);
            // The index -1 puts the page at the end, giving the order Main, IO/Ports that the
            // later tests count on.
            CDrawingPage* pPage = pBoard->InsertItem(status, page, -1);
            pPage->AddLineElement(status, POINT{100, 100}, POINT{300, 100}, 48);
            pPage->AddLineElement(status, POINT{300, 100}, POINT{300, 200}, 48);
            pPage->AddNamedBus(status, "D[0:7]", POINT{100, 300}, POINT{400, 300}, 48);
            // Connectivity is rebuilt once the wires and the bus are all in place, and before the
            // page is committed.
            CPageConnectivity::Get().Rebuild(pPage, TRUE, status);
            pBoard->CommitItem(status, pPage);
        }
        auto* pStore = dynamic_cast<CKind36Container*>(pDocument->CreateKind36Element(status, "STORE"));
        EXPECT_NE(pStore, nullptr);
        // Index 0 is Main, the first page inserted above, so the polyline copied into STORE is one
        // of its two wires.
        CDrawingPage* pMain = pBoard->LoadItem(0, status);
        pStore->CopyIn20(static_cast<CModelObject*>(pMain->GetList(CDrawingPage::kPolylines).GetAt(0)),
                         status);
        EXPECT_EQ(status.GetCode(), 0u);
        CPageConnectivity::Get().Rebuild(pStore->LoadItem(0, status), TRUE, status);
        for (const char* pszItem : {"PART1", "PART2"}) {
            CModelObject* pItem = pDocument->CreateKind8Item(status, pszItem, "first text", pszItem);
            pDocument->MarkContainerChanged(status, pItem);
        }
        return pDocument;
    }

    // Gives the raw bytes of one page as a string, zeros included, so that two states of the file
    // can be compared with a plain equality check. The page name has to be given as it is stored,
    // with \x02 in place of a slash.
    static std::string PageStream(const std::string& file, const char* pszContainer, const char* pszPage) {
        const std::vector<BYTE> bytes =
            StreamBytes(file, std::string("ItemContainers/") + pszContainer + "/Items/" + pszPage);
        return std::string(bytes.begin(), bytes.end());
    }
};

TEST_F(ContainerEngineTest, ContainersAndKind8ItemsComeBackEqual) {
    CModelDocument* pDocument = MakeContainers(Path("board.dsn"));
    // The records are taken before the save, so the reopened document is measured against what was
    // built in memory.
    const auto before = Records(pDocument);
    ASSERT_EQ(before.count("9/BOARD"), 1u);
    ASSERT_EQ(before.count("36/STORE"), 1u);
    // The kind-8 items are expected under the prefix 9, the same one that BOARD has.
    ASSERT_EQ(before.count("9/PART2"), 1u);
    ASSERT_EQ(m_engine.SaveDocument(pDocument), 0);
    CModelDocument* pOpened = Reopen(pDocument);
    ASSERT_NE(pOpened, nullptr);
    // Nothing is read before it is asked for: the containers and their pages stay in the file.
    CStatus status;
    // This has to stay ahead of the record comparison, which needs the contents of the containers
    // and so would have them loaded.
    EXPECT_EQ(pOpened->GetItemContainers()->Find("BOARD", status)->object, nullptr);
    ExpectSameRecords(Records(pOpened), before);
    // The lower-case name finds PART2, so lookup ignores case.
    auto* pItem = dynamic_cast<CKind8Item*>(pOpened->LoadItemContainer("part2", status));
    ASSERT_NE(pItem, nullptr);
    EXPECT_STREQ(pItem->GetFirstText(), "first text");
    EXPECT_STREQ(pItem->GetSecond(), "PART2");
}

// Whether a stored container holds pages is answered from the file's directory: the container
// stays unread, and the answer holds for the open's whole life.
TEST_F(ContainerEngineTest, WhetherAContainerHoldsPagesIsAskedWithoutReadingIt) {
    CModelDocument* pDocument = MakeContainers(Path("board.dsn"));
    CStatus status;
    CString spare("SPARE");
    // SPARE gets no pages, which provides the negative case next to BOARD with its two.
    CModelObject* pSpare = pDocument->CreateItemContainer(status, spare);
    ASSERT_NE(pSpare, nullptr);
    pDocument->MarkContainerChanged(status, pSpare);
    SaveOnly(pDocument);
    CModelDocument* pOpened = Reopen(pDocument);
    ASSERT_NE(pOpened, nullptr);
    // The second round asks the same questions again, to show that the first answers changed
    // nothing.
    for (int nAttempt = 0; nAttempt < 2; ++nAttempt) {
        EXPECT_TRUE(pOpened->ContainerHasItems("board", status)) << nAttempt;
        EXPECT_FALSE(pOpened->ContainerHasItems("SPARE", status)) << nAttempt;
        EXPECT_EQ(status.GetCode(), 0u);
    }
    for (const char* pszName : {"BOARD", "SPARE"})
        EXPECT_EQ(pOpened->GetItemContainers()->Lookup(pszName)->object, nullptr) << pszName;
}

TEST_F(ContainerEngineTest, PagesLoadOnFirstUseAndUnloadedOnesSurviveASave) {
    SaveAndClose(MakeContainers(Path("board.dsn")));
    const std::string file = Path("board.dsn");
    // The escape ends after 02 because P is not a hex digit; a page name going on with a letter
    // from A to F would be swallowed into it.
    const std::string ports = PageStream(file, "BOARD", "IO\x02Ports");
    ASSERT_FALSE(ports.empty());

    CStatus status;
    CModelDocument* pOpened = Open(file, status);
    ASSERT_NE(pOpened, nullptr);
    auto* pBoard = dynamic_cast<CStoredItemContainer*>(pOpened->LoadItemContainer("BOARD", status));
    ASSERT_NE(pBoard, nullptr) << std::hex << status.GetCode();
    // The page order is already known here although no page has been read, as the next check
    // shows.
    EXPECT_EQ(pBoard->GetOrder().GetSize(), 2);
    EXPECT_EQ(pBoard->GetItemRegistry().Lookup("Main")->object, nullptr);
    CDrawingPage* pMain = pBoard->FindItem("Main", status);
    ASSERT_NE(pMain, nullptr) << std::hex << status.GetCode();
    const int nWires = pMain->GetList(CDrawingPage::kPolylines).GetSize();
    // The new wire runs from 100,200 to 200,200 and touches neither existing wire, so the list
    // should grow by exactly one.
    pMain->AddLineElement(status, POINT{100, 200}, POINT{200, 200}, 48);
    ASSERT_EQ(status.GetCode(), 0u);
    pBoard->CommitItem(status, pMain);
    EXPECT_EQ(pMain->GetList(CDrawingPage::kPolylines).GetSize(), nWires + 1);
    // The edit is committed but not yet saved, so this still captures the old stream for the
    // comparison after the save.
    const std::string main = PageStream(file, "BOARD", "Main");
    EXPECT_TRUE(pOpened->IsModified());
    ASSERT_EQ(m_engine.SaveDocument(pOpened), 0);
    EXPECT_NE(PageStream(file, "BOARD", "Main"), main);
    // Still null after the save: the untouched page was kept in the file without being loaded, and
    // its bytes must match those read at the start.
    EXPECT_EQ(pBoard->GetItemRegistry().Lookup("IO/Ports")->object, nullptr);
    EXPECT_EQ(PageStream(file, "BOARD", "IO\x02Ports"), ports);

    CModelDocument* pAgain = Reopen(pOpened);
    auto* pRead = dynamic_cast<CStoredItemContainer*>(pAgain->LoadItemContainer("BOARD", status));
    ASSERT_NE(pRead, nullptr);
    CDrawingPage* pPage = pRead->FindItem("Main", status);
    ASSERT_NE(pPage, nullptr);
    EXPECT_EQ(pPage->GetList(CDrawingPage::kPolylines).GetSize(), nWires + 1);
}

TEST_F(ContainerEngineTest, ADeletedContainerLeavesTheFile) {
    CModelDocument* pDocument = MakeContainers(Path("board.dsn"));
    // The first save puts BOARD into the file, so the deletion has to remove stored streams and
    // not just an object in memory.
    ASSERT_EQ(m_engine.SaveDocument(pDocument), 0);
    CStatus status;
    pDocument->DeleteItemContainer(status, pDocument->LoadItemContainer("BOARD", status));
    ASSERT_EQ(m_engine.SaveDocument(pDocument), 0);
    EXPECT_TRUE(StreamBytes(Path("board.dsn"), "ItemContainers/BOARD/Header").empty());
    CModelDocument* pOpened = Reopen(pDocument);
    EXPECT_EQ(pOpened->LoadItemContainer("BOARD", status), nullptr);
    EXPECT_NE(pOpened->LoadItemContainer("PART1", status), nullptr);
}

// A damaged container header fails the load with a status, registers nothing and leaves the
// entry unloaded, so that the container can be read once the file is mended.
TEST_F(ContainerEngineTest, ADamagedContainerHeaderFailsItsLoadAndNothingElse) {
    const std::string file = Path("board.dsn");
    SaveAndClose(MakeContainers(file));
    const std::vector<BYTE> header = StreamBytes(file, "ItemContainers/BOARD/Header");
    ASSERT_FALSE(header.empty());
    std::vector<std::vector<BYTE>> damaged;
    // Every proper prefix is tried, from the empty header up to one that lacks just its last byte.
    for (size_t n = 0; n < header.size(); ++n)
        damaged.emplace_back(header.begin(), header.begin() + static_cast<long>(n));
    // A name count far beyond the names there.
    std::vector<BYTE> counted = header;
    // Each name takes a two-byte length, its characters and a zero: 2 + 5 for Main and 2 + 9 for
    // IO/Ports, 18 bytes in all. The two-byte count sits right before them, 20 bytes from the end.
    const size_t nCountAt = header.size() - (2 + 5 + 2 + 9) - 2; // before "Main" and "IO/Ports"
    counted[nCountAt] = 0xFF;
    counted[nCountAt + 1] = 0xFF;
    damaged.push_back(counted);
    // A name length past the end.
    std::vector<BYTE> length = header;
    // Two bytes past the count is the length of Main. With 0xF0 it claims at least 240 bytes where
    // 16 remain.
    length[nCountAt + 2] = 0xF0;
    damaged.push_back(length);
    // A name without its terminating zero.
    std::vector<BYTE> unterminated = header;
    // The last byte of the header is the zero that ends IO/Ports.
    unterminated.back() = 'X';
    damaged.push_back(unterminated);
    // A header that names another container.
    std::vector<BYTE> other = header;
    other[6] = 'X';
    damaged.push_back(other);

    for (size_t i = 0; i < damaged.size(); ++i) {
        ReplaceStream(file, "ItemContainers/BOARD/Header", damaged[i]);
        CStatus status;
        CModelDocument* pOpened = Open(file, status);
        // The document itself must still open, since a container header is not read until its
        // container is asked for.
        ASSERT_NE(pOpened, nullptr) << i;
        EXPECT_EQ(pOpened->LoadItemContainer("BOARD", status), nullptr) << i;
        EXPECT_TRUE(status.IsFailure()) << i;
        EXPECT_EQ(pOpened->GetItemContainers()->Find("BOARD", status)->object, nullptr) << i;
        // A neighbour loads through the same status object that has just reported the failure.
        EXPECT_NE(pOpened->LoadItemContainer("PART1", status), nullptr) << i;
        // The document is closed before the next round replaces the stream in the same file.
        m_engine.CloseDocument(pOpened);
    }
    ReplaceStream(file, "ItemContainers/BOARD/Header", header);
    CStatus status;
    CModelDocument* pOpened = Open(file, status);
    EXPECT_NE(pOpened->LoadItemContainer("board", status), nullptr) << std::hex << status.GetCode();
}

TEST_F(ContainerEngineTest, ADamagedPageFailsItsLoadAndIsTriedAgain) {
    const std::string file = Path("board.dsn");
    SaveAndClose(MakeContainers(file));
    const std::vector<BYTE> page = StreamBytes(file, "ItemContainers/BOARD/Items/Main");
    ASSERT_FALSE(page.empty());
    // The header stays intact and only Main is cut, to its first 40 bytes, so the container loads
    // and the failure shows up at the page.
    ReplaceStream(file, "ItemContainers/BOARD/Items/Main",
                  std::vector<BYTE>(page.begin(), page.begin() + 40));
    CStatus status;
    CModelDocument* pOpened = Open(file, status);
    auto* pBoard = dynamic_cast<CStoredItemContainer*>(pOpened->LoadItemContainer("BOARD", status));
    ASSERT_NE(pBoard, nullptr);
    EXPECT_EQ(pBoard->FindItem("Main", status), nullptr);
    EXPECT_TRUE(status.IsFailure());
    // The entry stays empty after the failure, so no half-read page can be handed out later.
    EXPECT_EQ(pBoard->GetItemRegistry().Lookup("Main")->object, nullptr);
    EXPECT_NE(pBoard->FindItem("IO/Ports", status), nullptr);
}

TEST_F(ContainerEngineTest, AHeaderNameWithoutItsStreamLeavesTheOrder) {
    const std::string file = Path("board.dsn");
    SaveAndClose(MakeContainers(file));
    // The header still lists Main, but its stream is gone; the order built on loading must drop
    // that name and keep the other.
    RemoveElement(file, "ItemContainers/BOARD/Items/Main");
    CStatus status;
    CModelDocument* pOpened = Open(file, status);
    auto* pBoard = dynamic_cast<CStoredItemContainer*>(pOpened->LoadItemContainer("BOARD", status));
    ASSERT_NE(pBoard, nullptr);
    ASSERT_EQ(pBoard->GetOrder().GetSize(), 1);
    EXPECT_STREQ(pBoard->GetOrder()[0], "IO/Ports");
}

TEST_F(ContainerEngineTest, ARenamedContainerIsSavedWholeUnderItsNewName) {
    const std::string file = Path("board.dsn");
    SaveAndClose(MakeContainers(file));
    CStatus status;
    CModelDocument* pOpened = Open(file, status);
    // Only the container is loaded and neither page is asked for, so the save has to bring both
    // over from the streams under the old name.
    CModelObject* pBoard = pOpened->LoadItemContainer("BOARD", status);
    ASSERT_NE(pBoard, nullptr);
    pOpened->RenameElement(status, pBoard, "MAINBOARD");
    ASSERT_EQ(status.GetCode(), 0u);
    ASSERT_EQ(m_engine.SaveDocument(pOpened), 0);
    EXPECT_TRUE(StreamBytes(file, "ItemContainers/BOARD/Header").empty());
    CModelDocument* pAgain = Reopen(pOpened);
    auto* pRead = dynamic_cast<CStoredItemContainer*>(pAgain->LoadItemContainer("MAINBOARD", status));
    ASSERT_NE(pRead, nullptr) << std::hex << status.GetCode();
    ASSERT_EQ(pRead->GetOrder().GetSize(), 2);
    // Loading both pages proves that their contents moved too, which the order alone would not
    // show.
    for (int i = 0; i < 2; ++i)
        EXPECT_NE(pRead->LoadItem(i, status), nullptr) << i;
}

} // namespace
